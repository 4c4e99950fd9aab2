/*
 * Tests modernizeOldPage and modernizeSummary. Each keepsEveryOtherByte row is one marked
 * template. expand turns it into the page given to the modernizer and the page it must return,
 * calling modernStyleRules for each rules mark with a scheme built by with or grey and the row's
 * scope. The test then compares the reported count, the scopes and the bytes. The other slots
 * check three things: pages with nothing old to cut, or no page at all, come back unchanged and
 * without error; a UTF-16 page is refused; and the summary text follows the count and the scopes.
 */
#include "oldpagemodernizer.h"
#include "schemetesting.h"
#include "stylerules.h"

#include <QRegularExpression>
#include <QTest>

// Each page is written once, as a template: "@@-...-@@" marks what the
// modernizer is to cut, "@@+N.I@@" where the rules for the row's scope N go
// at column I (with their last line break), "@@=N.I@@" the same without it,
// "@@^...^@@" what else the modernizer is to insert.
// The page before is the template with the cuts kept and the rules left
// out; the page after has the cuts gone and the rules in. So everything
// outside the marks, in whatever encoding, must come through byte for byte.

namespace {

// Packs red into the low byte, green into the next and blue above it, so rgb(0x33, 0x66, 0x99) is
// TColor(0x996633).
TColor rgb(int r, int g, int b) { return TColor(r | g << 8 | b << 16); }

// The two byte strings expand derives from one template: before is what the modernizer is given,
// after is what it must return.
struct Expected {
    QByteArray before;
    QByteArray after;
};

// Walks the template's marks in order, copying the text between them into both pages and sending
// each mark's content to one page or the other.
Expected expand(const QByteArray &page, const QList<TColorScheme> &colours, const QStringList &scopes)
{
    // Read from the template itself: if the page has any CR LF, the inserted text and the rules
    // get CR LF too, because they are written with bare line feeds.
    const bool crlf = page.contains("\r\n");
    // Lazy groups with DotMatchesEverything let a cut or an insertion span several lines yet end
    // at its first closing mark; the third alternative captures the sign, the scope index and the
    // column.
    static const QRegularExpression mark(QStringLiteral("@@-(.*?)-@@|@@\\^(.*?)\\^@@|@@([+=])(\\d+)\\.(\\d+)@@"),
                                         QRegularExpression::DotMatchesEverythingOption);
    // Latin-1 maps each byte to one character and back, so text outside the marks survives byte
    // for byte whatever the page's real encoding, UTF-8 and EUC-KR included.
    const QString text = QString::fromLatin1(page);
    Expected expected;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = mark.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Bytes between the previous mark and this one go unchanged into both pages.
        const QByteArray between = text.mid(at, match.capturedStart() - at).toLatin1();
        expected.before += between;
        expected.after += between;
        at = match.capturedEnd();
        // A cut: only the before page keeps it.
        if (match.capturedStart(1) >= 0) {
            expected.before += match.captured(1).toLatin1();
            continue;
        }
        // An insertion: only the after page gets it.
        if (match.capturedStart(2) >= 0) {
            QString inserted = match.captured(2);
            if (crlf)
                inserted.replace(u'\n', QStringLiteral("\r\n"));
            expected.after += inserted.toLatin1();
            continue;
        }
        // A rules mark, e.g. @@+1.0@@: index 1 picks colours[1] and scopes[1], and 0 is the column
        // passed to modernStyleRules. QList::value gives a default-constructed scheme or scope for
        // an index past the end.
        const int index = match.captured(4).toInt();
        SchemeDocument document;
        document.colors = colours.value(index);
        // The selector as the page's bytes, one character each.
        document.options.scope = QString::fromLatin1(scopes.value(index).toUtf8());
        QString rules = modernStyleRules(document, match.captured(5).toInt());
        // An '=' mark drops the rules' last character, for a place where the page already supplies
        // the line break.
        if (match.captured(3) == u"=")
            rules.chop(1);
        if (crlf)
            rules.replace(u'\n', QStringLiteral("\r\n"));
        expected.after += rules.toLatin1();
    }
    // What follows the last mark is shared by both pages; with no marks at all, this is the whole
    // page.
    const QByteArray rest = text.mid(at).toLatin1();
    expected.before += rest;
    expected.after += rest;
    return expected;
}

// A scheme from DefaultScheme with the roles the page names.
TColorScheme with(std::initializer_list<std::pair<TColorRole, TColor>> roles)
{
    // Roles the call does not name keep DefaultScheme's colours; a role named twice takes the
    // later colour.
    TColorScheme scheme = DefaultScheme;
    for (const auto &[role, colour] : roles)
        scheme[role] = colour;
    return scheme;
}

// The first seven values are, in order, the values of the classic row's seven properties; the
// eighth, clWhite, is not set by any property there.
const TColorScheme grey = {rgb(0, 0, 0),       rgb(0xC0, 0xC0, 0xC0), rgb(0xDF, 0xDF, 0xDF), rgb(0xFF, 0xFF, 0xFF),
                           rgb(0x40, 0x40, 0x40), rgb(0x80, 0x80, 0x80), rgb(0xD4, 0xD0, 0xC8), clWhite};

} // namespace

class TestOldPageModernizer : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot fills the table that its namesake reads row by row with QFETCH.
    void keepsEveryOtherByte_data();
    void keepsEveryOtherByte();
    void leavesPagesWithNothingToDo_data();
    void leavesPagesWithNothingToDo();
    void refusesPagesItCannotSplice();
    void summary_data();
    void summary();
};

void TestOldPageModernizer::keepsEveryOtherByte_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QList<TColorScheme>>("colours");
    QTest::addColumn<QStringList>("scopes");
    // replaced is the number of old properties the modernizer must report as cut, e.g. seven in
    // the classic row and three in the row with two style elements (one in the page's rule, two in
    // the scoped one).
    QTest::addColumn<int>("replaced");

    // The page this program's classic window has always written, CR LF.
    QTest::newRow("classic page, quirks mode")
        << QByteArray("<html>\r\n<head>\r\n<title>MyKolbrin</title>\r\n<style type=\"text/css\">\r\n"
                      "@@-BODY {\r\n"
                      "  scrollbar-arrow-color: #000000;\r\n  scrollbar-track-color: #C0C0C0;\r\n"
                      "  scrollbar-3dlight-color: #DFDFDF;\r\n  scrollbar-highlight-color: #FFFFFF;\r\n"
                      "  scrollbar-darkshadow-color: #404040;\r\n  scrollbar-shadow-color: #808080;\r\n"
                      "  scrollbar-face-color: #D4D0C8;\r\n}\r\n-@@@@+0.0@@"
                      "</style>\r\n</head>\r\n<body>\r\n</body>\r\n</html>")
        << QList<TColorScheme>{grey} << QStringList{QString()} << 7;

    // The page has no style element, so the @@^ marks expect one to be added around the rules.
    // Only the old properties' attribute is cut from body, and bgcolor stays.
    QTest::newRow("body style attribute alone, windows-1252 text around")
        << QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<HTML><HEAD>\n"
                      "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\n"
                      "<TITLE>Gr\xfc\xdf" "e aus K\xf6ln</TITLE>\n@@^<style>\n^@@@@+0.0@@@@^</style>\n^@@</HEAD>\n"
                      "<BODY bgcolor=white@@- style=\"scrollbar-face-color: #336699; scrollbar-arrow-color: white\"-@@>\n"
                      "<P>\x84Sch\xf6ne\x93 Seite \x80 5</P>\n</BODY></HTML>\n")
        << QList<TColorScheme>{with({{TColorRole::Face, rgb(0x33, 0x66, 0x99)},
                                     {TColorRole::Arrow, rgb(0xFF, 0xFF, 0xFF)}})}
        << QStringList{QString()} << 2;

    // The '=' mark puts the page's rules where a line break already follows them. The scoped
    // rule's replacement goes where its cut was, ahead of the h1 rule, built from the second
    // scheme and the div.comments scope.
    QTest::newRow("several style elements, a scoped rule beneath the page's")
        << QByteArray("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>Kommentare</title>\n"
                      "<style>\nbody { margin: 0; @@-scrollbar-face-color: #808000; -@@}@@^\n^@@@@=0.0@@\n</style>\n"
                      "<link rel=\"stylesheet\" href=\"site.css\">\n<style>\np { color: navy }\n"
                      "@@-div.comments {\n  scrollbar-face-color: #ff8800;\n  scrollbar-track-color: #ffeedd;\n}\n-@@"
                      "@@+1.0@@h1 { font-size: 2em }\n</style>\n</head>\n<body>\n"
                      "<div class=\"comments\">Sch\xc3\xb6ne Gr\xc3\xbc\xc3\x9f" "e</div>\n</body>\n</html>\n")
        << QList<TColorScheme>{with({{TColorRole::Face, rgb(0x80, 0x80, 0)}}),
                               with({{TColorRole::Face, rgb(0xFF, 0x88, 0)},
                                     {TColorRole::Scrollbar, rgb(0xFF, 0xEE, 0xDD)}})}
        << QStringList{QString(), QStringLiteral("div.comments")} << 3;

    // The rules are expected at column 2 inside the @media block, where the cut body rule stood,
    // and the HTML comment around the block stays.
    QTest::newRow("EUC-KR, inside @media and an HTML comment")
        << QByteArray("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=euc-kr\">\n"
                      "<title>\xc7\xd1\xb1\xb9\xbe\xee</title>\n<style type=\"text/css\">\n<!--\n/* \xc7\xd1\xb1\xb9 */\n"
                      "@media screen {\n  a { color: #003399 }\n@@-  body {\n    scrollbar-face-color: #6699cc;\n"
                      "    scrollbar-arrow-color: #ffffff;\n  }\n-@@@@+0.2@@}\n-->\n</style>\n</head>\n"
                      "<body>\xbe\xc8\xb3\xe7\xc7\xcf\xbc\xbc\xbf\xe4</body>\n</html>\n")
        << QList<TColorScheme>{with({{TColorRole::Face, rgb(0x66, 0x99, 0xCC)},
                                     {TColorRole::Arrow, rgb(0xFF, 0xFF, 0xFF)}})}
        << QStringList{QString()} << 2;

    // The old properties come from two places, the root's attribute and a selector list naming the
    // page, and give the page and the .größe scope the same two colours. expand turns that scope
    // into UTF-8 bytes to match this page.
    QTest::newRow("UTF-8, a selector list with the page in it, the root's attribute")
        << QByteArray("<!DOCTYPE html>\n<html lang=\"de\"@@- style=\"scrollbar-arrow-color: red\"-@@>\n<head>\n"
                      "<meta charset=\"utf-8\">\n<title>Gr\xc3\xb6\xc3\x9f" "e</title>\n<style>\n"
                      "@@-.gr\xc3\xb6\xc3\x9f" "e, body { scrollbar-face-color: lime }\n-@@@@+0.0@@@@^\n^@@@@+1.0@@"
                      "</style>\n</head>\n<body><p class=\"gr\xc3\xb6\xc3\x9f" "e\">Ma\xc3\x9f" "e</p></body>\n</html>\n")
        << QList<TColorScheme>{with({{TColorRole::Face, rgb(0, 0xFF, 0)}, {TColorRole::Arrow, rgb(0xFF, 0, 0)}}),
                               with({{TColorRole::Face, rgb(0, 0xFF, 0)}, {TColorRole::Arrow, rgb(0xFF, 0, 0)}})}
        << QStringList{QString(), QStringLiteral(".größe")} << 2;

    // A value written without # still counts. Only the old property leaves the attribute, and with
    // no head the style element is expected right after <HTML>.
    QTest::newRow("quirks mode: hexadecimal without #, an attribute keeping others, no head")
        << QByteArray("<HTML>@@^\n<style>\n^@@@@+0.0@@@@^</style>\n^@@<BODY STYLE=\"margin: 0; @@-SCROLLBAR-TRACK-COLOR: E0E0E0; -@@color: black\">\n"
                      "<TABLE><TR><TD>Gr\xfc\xdf" "e</TD></TR></TABLE>\n</BODY></HTML>\n")
        << QList<TColorScheme>{with({{TColorRole::Scrollbar, rgb(0xE0, 0xE0, 0xE0)}})}
        << QStringList{QString()} << 1;
}

void TestOldPageModernizer::keepsEveryOtherByte()
{
    QFETCH(QByteArray, page);
    QFETCH(QList<TColorScheme>, colours);
    QFETCH(QStringList, scopes);
    QFETCH(int, replaced);

    // Both pages come from the one template, so any byte the modernizer changes outside the marks
    // shows up as a mismatch.
    const Expected expected = expand(page, colours, scopes);
    const ModernizedPage result = modernizeOldPage(expected.before);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.replaced, replaced);
    // Scopes are compared in order, and an empty string stands for the whole page.
    QCOMPARE(result.scopes, scopes);
    // From the first byte that differs, so that the message shows where.
    qsizetype same = 0;
    // same stops at the first differing byte or at the end of the shorter string; comparing up to
    // 300 bytes from there puts the difference into the failure message.
    while (same < result.bytes.size() && same < expected.after.size() && result.bytes[same] == expected.after[same])
        ++same;
    QCOMPARE(result.bytes.mid(same, 300), expected.after.mid(same, 300));
    // Lengths are compared last, after the content check has shown where the pages part.
    QCOMPARE(result.bytes.size(), expected.after.size());
}

void TestOldPageModernizer::leavesPagesWithNothingToDo_data()
{
    QTest::addColumn<QByteArray>("page");
    // Only scrollbar-color and ::-webkit-scrollbar rules are here, so there is nothing old to cut.
    QTest::newRow("today's page")
        << QByteArray("<!DOCTYPE html>\n<html><head><style>\nhtml { scrollbar-color: #d4d0c8 #c0c0c0; }\n"
                      "::-webkit-scrollbar-thumb { background-color: #d4d0c8; }\n</style></head><body></body></html>\n");
    // The test expects another element's attribute to stay, even with old properties in it.
    QTest::newRow("old properties on another element's attribute")
        << QByteArray("<html><body><div style=\"scrollbar-face-color: red\">x</div></body></html>");
    // Old property names inside CSS comments, CSS strings, script text, HTML comments, textarea
    // content and body text are expected to stay untouched.
    QTest::newRow("in comments, strings, scripts and text")
        << QByteArray("<html><head><style>/* scrollbar-face-color: red; */\np::after { content: \"scrollbar-face-color: red\" }\n"
                      "</style><script>var s = '<style>body{scrollbar-face-color:red}</style>';</script></head>\n"
                      "<body><!-- <style>body{scrollbar-face-color:red}</style> -->\n"
                      "<textarea><style>body{scrollbar-face-color:red}</style></textarea>\n"
                      "<p>body { scrollbar-face-color: red }</p></body></html>");
    // Unlike @media in the keepsEveryOtherByte rows, @font-face and @page blocks are expected to
    // keep their old properties.
    QTest::newRow("other at-rules' blocks")
        << QByteArray("<style>@font-face { scrollbar-face-color: red }\n@page { scrollbar-face-color: red }</style>");
    // The second rule's other selector cannot be a scope: its properties
    // stay, and so do the page's in the first, or they would be cut
    // without the rules in their place.
    QTest::newRow("a rule shared with a selector that cannot be a scope")
        << QByteArray("<style>\nbody { scrollbar-track-color: blue }\n"
                      "p::first-line, body { scrollbar-face-color: red }\n</style>");
    // An empty input must come back empty, without error.
    QTest::newRow("no page at all") << QByteArray();
}

void TestOldPageModernizer::leavesPagesWithNothingToDo()
{
    QFETCH(QByteArray, page);
    const ModernizedPage result = modernizeOldPage(page);
    QCOMPARE(result.error, QString());
    // Nothing may change: changed() is false and the bytes equal the input exactly.
    QVERIFY(!result.changed());
    QCOMPARE(result.scopes, QStringList());
    QCOMPARE(result.bytes, page);
}

void TestOldPageModernizer::refusesPagesItCannotSplice()
{
    // The old property sits in body's attribute, where it would be cut in a single-byte page, so
    // only the encoding stops it here.
    const QString text = QStringLiteral("<html><body style=\"scrollbar-face-color: red\"></body></html>");
    // A FF FE byte-order mark followed by the text's UTF-16 code units written as raw bytes, in
    // host byte order.
    QByteArray page("\xFF\xFE");
    page.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    const ModernizedPage result = modernizeOldPage(page);
    // Refused with a message naming UTF-16, and the page handed back as it was.
    QVERIFY(result.error.contains(u"UTF-16"));
    QVERIFY(!result.changed());
    QCOMPARE(result.bytes, page);
}

void TestOldPageModernizer::summary_data()
{
    QTest::addColumn<int>("replaced");
    QTest::addColumn<QStringList>("scopes");
    QTest::addColumn<QString>("summary");
    // A count of zero with no scopes gives the fixed nothing-to-do text.
    QTest::newRow("nothing") << 0 << QStringList() << QStringLiteral("nichts zu modernisieren");
    // A count of one takes the singular noun, and an empty scope is named as the whole page.
    QTest::newRow("one, the page") << 1 << QStringList{QString()}
                                   << QStringLiteral("1 alte Eigenschaft ersetzt, Regeln für die ganze Seite eingefügt");
    // Nine takes the plural; the named scopes follow the page in German quotation marks, and the
    // last one is joined with "und für".
    QTest::newRow("the page and two scopes")
        << 9 << QStringList{QString(), QStringLiteral("div.comments"), QStringLiteral("pre, .log")}
        << QStringLiteral("9 alte Eigenschaften ersetzt, Regeln für die ganze Seite, „div.comments“ und für "
                          "„pre, .log“ eingefügt");
}

void TestOldPageModernizer::summary()
{
    QFETCH(int, replaced);
    QFETCH(QStringList, scopes);
    QFETCH(QString, summary);
    // A ModernizedPage made by hand, with only replaced and scopes set.
    ModernizedPage page;
    page.replaced = replaced;
    page.scopes = scopes;
    QCOMPARE(modernizeSummary(page), summary);
}

QTEST_GUILESS_MAIN(TestOldPageModernizer)
#include "tst_oldpagemodernizer.moc"
