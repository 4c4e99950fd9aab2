// Old pages as they are found: hexadecimal colours without "#" in quirks
// mode, custom properties, a thumb rounded past half its width, colours
// for one part of the page alone (scopes), and pages in the encodings of
// their time, quoted back as they were written.

#include "pageimport.h"
#include "schemetesting.h"
#include "testfiles.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

// Registered so PageScope and std::optional<TColor> can be used as test data columns.
Q_DECLARE_METATYPE(PageScope)
Q_DECLARE_METATYPE(std::optional<TColor>)

namespace {

// Reads the bytes as a page (false) called "alt.html" in every message, which is the name the
// expected error texts quote.
PageImport importHtml(const QByteArray &html, const PageScope &scope = {})
{
    return importPageText(html, false, QStringLiteral("\"alt.html\""), scope);
}

// `text` in the named encoding, for a page written in it; empty where this
// Qt cannot write it.
QByteArray encoded(const char *encoding, const QString &text)
{
    QStringEncoder encoder(encoding);
    // QStringEncoder is invalid when this Qt build has no codec of that name.
    if (!encoder.isValid())
        return {};
    QByteArray bytes = encoder.encode(text);
    // A character that the encoding cannot hold sets hasError; the empty result then makes callers
    // skip the row instead of testing bytes that have been mangled.
    return encoder.hasError() ? QByteArray() : bytes;
}

// Joins the report into one text for failure messages.
QString shownLines(const QStringList &lines)
{
    return lines.join(u'\n');
}

} // namespace

// Each test imports a page from bytes or from files and checks the resulting scheme, the report
// lines, the scopes or the error text.
class TestOldPages : public QObject
{
    Q_OBJECT

private slots:
    void hashlessColours_data();
    void hashlessColours();
    void hashlessOnlyInTheStandards();
    void customProperties_data();
    void customProperties();
    void roundedPastHalfTheWidth_data();
    void roundedPastHalfTheWidth();
    void scopes_data();
    void scopes();
    void encodedPages_data();
    void encodedPages();
    void linkedSheetInThePagesEncoding();
};

// The shared styles write most body colours without "#"; the TD rule is for another element, and
// the darkshadow carries its "#", so it reads the same in every mode.
void TestOldPages::hashlessColours_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<TColor>("face");  // DefaultScheme's where the digits are dropped
    QTest::addColumn<TColor>("track");
    QTest::addColumn<QString>("line"); // a line the report must hold

    const QByteArray styles = "<style type=\"text/css\">\n"
                              "BODY { scrollbar-face-color: D8D8D8; scrollbar-track-color: 00ff00;"
                              " scrollbar-arrow-color: 0000FF; scrollbar-shadow-color: 808080;"
                              " scrollbar-3dlight-color: abc }\n"
                              "TD { scrollbar-face-color: red }\n"
                              "BODY { scrollbar-darkshadow-color: #000000 }\n"
                              "</style>\n<body>Willkommen</body>";
    // The report line when the hashless face is read in quirks mode.
    const QString read = QStringLiteral("Face: \"D8D8D8\" ohne #, gelesen als #D8D8D8, wie die alten Browser eine "
                                        "Seite ohne Doctype lasen");
    // The report line when a standards page drops the hashless face.
    const QString dropped = QStringLiteral("Face: \"D8D8D8\" ohne # ist eine Farbe nur in einer Seite ohne Doctype "
                                           "(Quirks-Modus), diese hat einen heutigen; bleibt beim Standard");
    QTest::newRow("no doctype") << "<html><head><title>Alt</title>" + styles << web(0xD8D8D8) << web(0x00FF00) << read;
    QTest::newRow("a comment, then no doctype")
        << "<!-- Erstellt mit FrontPage -->\n<html>" + styles << web(0xD8D8D8) << web(0x00FF00) << read;
    // An HTML 4.01 Transitional doctype without its system identifier puts the page in quirks
    // mode.
    QTest::newRow("HTML 4.01 Transitional without its address: quirks")
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n" + styles << web(0xD8D8D8)
        << web(0x00FF00) << QStringLiteral("Arrow: \"0000FF\" ohne #, gelesen als #0000FF, wie die alten Browser "
                                           "eine Seite ohne Doctype lasen");
    // "abc" has three digits, each doubled, which gives #AABBCC.
    QTest::newRow("HTML 3.2: quirks") << "<!doctype html public \"-//W3C//DTD HTML 3.2 Final//EN\">" + styles
                                      << web(0xD8D8D8) << web(0x00FF00)
                                      << QStringLiteral("3DLight: \"abc\" ohne #, gelesen als #AABBCC, wie die alten "
                                                        "Browser eine Seite ohne Doctype lasen");
    // Under the standards the hashless track is dropped too, so both parts keep DefaultScheme's
    // values.
    QTest::newRow("HTML5 doctype: the standards")
        << "<!DOCTYPE html>\n" + styles << DefaultScheme.Face << DefaultScheme.Scrollbar << dropped;
    QTest::newRow("a comment before the HTML5 doctype: the standards still")
        << "<!-- Kopf -->\n<!DOCTYPE html>\n" + styles << DefaultScheme.Face << DefaultScheme.Scrollbar << dropped;
    // With its system identifier, this doctype gives limited quirks mode, which is read here as
    // the standards.
    QTest::newRow("HTML 4.01 Transitional with its address: limited quirks, the standards")
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
           "\"http://www.w3.org/TR/html4/loose.dtd\">\n" + styles
        << DefaultScheme.Face << DefaultScheme.Scrollbar << dropped;
    // This page has no doctype and so is in quirks mode; D8D8 is dropped only because four digits
    // are neither three nor six, while "#eee" still reads as EEEEEE.
    QTest::newRow("four digits are no colour")
        << QByteArray("<style>body { scrollbar-face-color: D8D8; scrollbar-track-color: #eee }</style>")
        << DefaultScheme.Face << web(0xEEEEEE) << QStringLiteral("Face: nicht gefunden, bleibt beim Standard");
    // Beige reads as the named colour 0xF5F5DC, while "bad" is no colour name and is read as the
    // hex digits B, A, D doubled.
    QTest::newRow("a name that is hexadecimal as well stays the name")
        << QByteArray("<style>body { scrollbar-face-color: Beige; scrollbar-track-color: bad }</style>")
        << web(0xF5F5DC) << web(0xBBAADD)
        << QStringLiteral("Track: \"bad\" ohne #, gelesen als #BBAADD, wie die alten Browser eine Seite ohne "
                          "Doctype lasen");
}

// In quirks mode the old properties take three or six hexadecimal digits
// without "#", whatever token CSS makes of them, and the report says so;
// in the standards they are dropped, and the report says why.
void TestOldPages::hashlessColours()
{
    QFETCH(QByteArray, page);
    QFETCH(TColor, face);
    QFETCH(TColor, track);
    QFETCH(QString, line);
    const PageImport imported = importHtml(page);
    QVERIFY2(imported.ok(), qPrintable(imported.error));
    QCOMPARE(imported.scheme.Face, face);
    QCOMPARE(imported.scheme.Scrollbar, track);
    QVERIFY2(imported.report.contains(line), qPrintable(shownLines(imported.report)));
}

// A page in the standards whose only colours are digits without "#" gives
// no scheme, and the error says why.
void TestOldPages::hashlessOnlyInTheStandards()
{
    const PageImport imported = importHtml("<!DOCTYPE html><style>body { scrollbar-face-color: D8D8D8 }</style>");
    QCOMPARE(imported.error, QStringLiteral("In \"alt.html\" steht keine Farbe für die Bildlaufleiste; \"D8D8D8\" "
                                            "ohne # ist eine Farbe nur in einer Seite ohne Doctype (Quirks-Modus)"));
}

// Faces are read from scrollbar-color's first value, from scrollbar-face-color or from the thumb's
// background, and tracks from the second value or from the track's background; where face is none,
// track is unused.
void TestOldPages::customProperties_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<std::optional<TColor>>("face"); // none: no scrollbar colour on the page
    QTest::addColumn<TColor>("track");

    const std::optional<TColor> none;
    // The var() leaves the whole scrollbar-color declaration without a value, so the valid
    // "transparent" is lost with it.
    QTest::newRow("a variable defined nowhere gives nothing, transparent neither")
        << QByteArray("<!DOCTYPE html><style>html { scrollbar-color: var(--scrollbar) transparent; }</style>")
        << none << TColor(0);
    QTest::newRow("defined on :root")
        << QByteArray("<!DOCTYPE html><style>:root { --scrollbar: #3366cc; --bahn: #eeeeee }\n"
                      "html { scrollbar-color: var(--scrollbar) var(--bahn); }</style>")
        << std::optional<TColor>(web(0x3366CC)) << web(0xEEEEEE);
    QTest::newRow("a later sheet redefines it")
        << QByteArray("<!DOCTYPE html><style>html { --s: #111111; scrollbar-color: var(--s) #eeeeee }</style>"
                      "<style>:root { --s: #222222 }</style>")
        << std::optional<TColor>(web(0x222222)) << web(0xEEEEEE);
    // The !important declaration wins over the later :root one, although :root comes after it and
    // has the higher specificity.
    QTest::newRow("!important before a later one")
        << QByteArray("<!DOCTYPE html><style>html { --s: #111111 !important }\n:root { --s: #222222 }\n"
                      "html { scrollbar-color: var(--s) #eeeeee }</style>")
        << std::optional<TColor>(web(0x111111)) << web(0xEEEEEE);
    // The fallbacks nest: --bahn and --grund are both undefined, so the track ends at #ddd.
    QTest::newRow("the fallback of an undefined one")
        << QByteArray("<!DOCTYPE html><style>::-webkit-scrollbar-thumb { background: var(--daumen, #abc) }\n"
                      "::-webkit-scrollbar-track { background-color: var(--bahn,var(--grund, #ddd)) }</style>")
        << std::optional<TColor>(web(0xAABBCC)) << web(0xDDDDDD);
    QTest::newRow("a variable through another")
        << QByteArray("<!DOCTYPE html><style>:root { --marke: #cc6633; --daumen: var(--marke) }\n"
                      "body { scrollbar-face-color: var(--daumen); scrollbar-track-color: var(--bahn, #f0f0f0) }"
                      "</style>")
        << std::optional<TColor>(web(0xCC6633)) << web(0xF0F0F0);
    // Variables that refer to each other in a cycle are invalid, so var(--a) takes its fallback.
    QTest::newRow("a cycle is invalid: the fallback")
        << QByteArray("<!DOCTYPE html><style>:root { --a: var(--b); --b: var(--a) }\n"
                      "html { scrollbar-color: var(--a, #123456) #eeeeee }</style>")
        << std::optional<TColor>(web(0x123456)) << web(0xEEEEEE);
    QTest::newRow("a cycle without a fallback gives nothing")
        << QByteArray("<!DOCTYPE html><style>:root { --a: var(--b); --b: 1px var(--a) }\n"
                      "html { scrollbar-color: var(--a) #eeeeee }</style>")
        << none << TColor(0);
    // Only the root element's custom properties count, so one defined on .karte leaves var(--s)
    // unresolved.
    QTest::newRow("defined on another element only")
        << QByteArray("<!DOCTYPE html><style>.karte { --s: #3366cc }\nhtml { scrollbar-color: var(--s) #eee }"
                      "</style>")
        << none << TColor(0);
    // A style attribute on the html element defines a custom property of the root, as a rule
    // would.
    QTest::newRow("a style attribute's variable")
        << QByteArray("<!DOCTYPE html><html style=\"--s: #3366cc\"><style>html { scrollbar-color: var(--s) #eee }"
                      "</style>")
        << std::optional<TColor>(web(0x3366CC)) << web(0xEEEEEE);
}

// var() takes the custom properties of the page's root in the cascade's
// order, with fallbacks and through each other; a declaration whose var()
// cannot be resolved gives nothing at all, as in the browser.
void TestOldPages::customProperties()
{
    QFETCH(QByteArray, page);
    QFETCH(std::optional<TColor>, face);
    QFETCH(TColor, track);
    const PageImport imported = importHtml(page);
    // With no resolvable colour the error must be exactly the plain no-colour text, with no reason
    // appended, unlike the hashless case.
    if (!face) {
        QCOMPARE(imported.error, QStringLiteral("In \"alt.html\" steht keine Farbe für die Bildlaufleiste"));
        return;
    }
    QVERIFY2(imported.ok(), qPrintable(imported.error));
    QCOMPARE(imported.scheme.Face, *face);
    QCOMPARE(imported.scheme.Scrollbar, track);
}

// Each row gives the bar's declarations, the thumb's radius, the width the document must get, the
// radius that must be read and the expected report line.
void TestOldPages::roundedPastHalfTheWidth_data()
{
    QTest::addColumn<QByteArray>("bar"); // the declarations of ::-webkit-scrollbar
    QTest::addColumn<QByteArray>("radius");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("read");
    QTest::addColumn<QString>("line"); // empty: no line about the radius

    // Builds the report line for a radius that goes past half the width; width / 2 is integer
    // division, so a width of 9 gives 4.
    const auto pill = [](int radius, int width) {
        return QStringLiteral("Rundung: %1px ist mehr als die halbe Breite von %2px, gilt als Pille: %3px")
            .arg(radius)
            .arg(width)
            .arg(width / 2);
    };
    QTest::newRow("10 px, radius 6") << QByteArray("width: 10px") << QByteArray("6px") << 10 << 5 << pill(6, 10);
    QTest::newRow("4 px, radius 50") << QByteArray("width: 4px") << QByteArray("50px") << 4 << 2 << pill(50, 4);
    QTest::newRow("8 px, radius 10") << QByteArray("width: 8px") << QByteArray("10px") << 8 << 4 << pill(10, 8);
    QTest::newRow("10 px, radius 14") << QByteArray("width: 10px") << QByteArray("14px") << 10 << 5 << pill(14, 10);
    QTest::newRow("odd width 9, radius 5") << QByteArray("width: 9px") << QByteArray("5px") << 9 << 4 << pill(5, 9);
    // With no width given, the bar counts as 16px wide, so the radius of 20 is cut to 8.
    QTest::newRow("no width: against 16") << QByteArray("height: 8px") << QByteArray("20px") << 16 << 8
                                          << pill(20, 16);
    // A radius of exactly half the width is kept as it is, and no line is written about it.
    QTest::newRow("exactly half") << QByteArray("width: 12px") << QByteArray("6px") << 12 << 6 << QString();
    QTest::newRow("below half") << QByteArray("width: 12px") << QByteArray("3px") << 12 << 3 << QString();
}

// A thumb rounded past half the bar's width is drawn as a pill: it reads
// as half the width, the largest radius the scheme has, and the report
// says so.
void TestOldPages::roundedPastHalfTheWidth()
{
    QFETCH(QByteArray, bar);
    QFETCH(QByteArray, radius);
    QFETCH(int, width);
    QFETCH(int, read);
    QFETCH(QString, line);
    const PageImport imported = importHtml("<!DOCTYPE html><style>\n::-webkit-scrollbar { " + bar
                                           + " }\n::-webkit-scrollbar-thumb { background: #888; border-radius: "
                                           + radius + " }\n</style>");
    QVERIFY2(imported.ok(), qPrintable(imported.error));
    QCOMPARE(imported.radius, std::optional<int>(read));
    // The imported result, turned into a document, must carry the width and the radius, and the
    // options check must raise no fault about them.
    const SchemeDocument document = importedDocument(imported, QStringLiteral("alt.html"));
    QCOMPARE(document.options.width, width);
    QCOMPARE(document.options.radius, read);
    QVERIFY(optionsFault(document.options).isEmpty());
    // Exactly the one expected line about the radius, or none at all, may appear in the report.
    QStringList radiusLines = imported.report.filter(QStringLiteral("Rundung"));
    QCOMPARE(radiusLines, line.isEmpty() ? QStringList() : QStringList{line});
}

// `scopes` lists every scope that has colours, with "" for the whole page; `scope` is the one that
// must be read, and a null QString means the import must fail.
void TestOldPages::scopes_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<PageScope>("asked");
    QTest::addColumn<QStringList>("scopes"); // every scope with colours, "" the whole page
    QTest::addColumn<QString>("scope");      // the one read; null: an error naming the scopes
    QTest::addColumn<TColor>("face");
    QTest::addColumn<TColor>("track");

    const TColor noColour = 0;
    const QByteArray sidebarOnly = "<!DOCTYPE html><style>\n"
                                   ".sidebar::-webkit-scrollbar { width: 8px }\n"
                                   ".sidebar::-webkit-scrollbar-thumb { background: #3366cc; border-radius: 4px }\n"
                                   ".sidebar::-webkit-scrollbar-track { background: #e8eef8 }\n"
                                   "</style><div class=\"sidebar\">Navigation</div>";
    // With the page's rules all under .sidebar, asking automatically takes that only scope.
    QTest::newRow("only a sidebar's rules: that scope") << sidebarOnly << PageScope::automatic()
                                                        << QStringList{QStringLiteral(".sidebar")}
                                                        << QStringLiteral(".sidebar") << web(0x3366CC) << web(0xE8EEF8);
    // Asking for the whole page fails, because the page has no colours outside .sidebar.
    QTest::newRow("only a sidebar's rules, the page asked for")
        << sidebarOnly << PageScope::page() << QStringList{QStringLiteral(".sidebar")} << QString() << noColour
        << noColour;
    // The TEXTAREA.x rule sets no scrollbar colour, so it is not a scope.
    QTest::newRow("the old properties for one element")
        << QByteArray("<style>div.comments { scrollbar-face-color: #cc6633; scrollbar-track-color: #ffffee }\n"
                      "TEXTAREA.x { color: red }</style>")
        << PageScope::automatic() << QStringList{QStringLiteral("div.comments")} << QStringLiteral("div.comments")
        << web(0xCC6633) << web(0xFFFFEE);
    // The four thumb selectors and the pre, .log rules form one scope named "pre, .log"; the rule
    // for the dark theme adds no third scope.
    const QByteArray two = "<!DOCTYPE html><style>\n"
                           ".sidebar::-webkit-scrollbar-thumb { background: #3366cc }\n"
                           "pre::-webkit-scrollbar-thumb,\npre ::-webkit-scrollbar-thumb,\n"
                           ".log::-webkit-scrollbar-thumb,\n.log ::-webkit-scrollbar-thumb { background: #cc6633 }\n"
                           "pre, .log { scrollbar-color: #cc6633 #222222 }\n"
                           "pre, pre *, .log, .log * { scrollbar-width: thin }\n"
                           "html:is([data-theme=\"dark\"]) .sidebar::-webkit-scrollbar-thumb { background: #000 }\n"
                           "</style>";
    const QStringList twoScopes{QStringLiteral(".sidebar"), QStringLiteral("pre, .log")};
    // With two scopes and none asked for, the import must fail and name both of them.
    QTest::newRow("two scopes, none asked for") << two << PageScope::automatic() << twoScopes << QString() << noColour
                                                << noColour;
    QTest::newRow("two scopes, one as the list is written")
        << two << PageScope::of(QStringLiteral("pre, .log")) << twoScopes << QStringLiteral("pre, .log")
        << web(0xCC6633) << web(0x222222);
    // The asked selector list is matched whatever the spacing around its commas.
    QTest::newRow("two scopes, one in other spacing")
        << two << PageScope::of(QStringLiteral("  pre,.log ")) << twoScopes << QStringLiteral("pre, .log")
        << web(0xCC6633) << web(0x222222);
    // .sidebar sets no track, so the track keeps DefaultScheme's value, and the face stays
    // #3366cc, not the dark theme's #000.
    QTest::newRow("two scopes, the other") << two << PageScope::of(QStringLiteral(".sidebar")) << twoScopes
                                           << QStringLiteral(".sidebar") << web(0x3366CC) << DefaultScheme.Scrollbar;
    // ".log" is only part of the "pre, .log" list, so it names no scope.
    QTest::newRow("two scopes, one not on the page") << two << PageScope::of(QStringLiteral(".log"))
                                                     << twoScopes << QString() << noColour << noColour;
    const QByteArray pageAndScope = "<!DOCTYPE html><style>\n"
                                    "::-webkit-scrollbar-track { background: #eeeeee }\n"
                                    "::-webkit-scrollbar-thumb { background: #999999 }\n"
                                    "#main > .log::-webkit-scrollbar-thumb { background: #3366cc }\n"
                                    "</style>";
    // The empty QString() stands for the whole page, which is listed first.
    const QStringList both{QString(), QStringLiteral("#main > .log")};
    // QStringLiteral("") is empty but not null, so it means that the whole page was read, not that
    // the import failed.
    QTest::newRow("the page and a scope: the page's") << pageAndScope << PageScope::automatic() << both
                                                      << QStringLiteral("") << web(0x999999) << web(0xEEEEEE);
    // The thumb comes from the scope, while the track falls back to the whole page's #eeeeee.
    QTest::newRow("the page and a scope: the scope's over the page's")
        << pageAndScope << PageScope::of(QStringLiteral("#main>.log")) << both << QStringLiteral("#main > .log")
        << web(0x3366CC) << web(0xEEEEEE);
}

// Rules for some elements alone are the scheme of that scope, grouped as
// the rules name them; the whole page's comes first, one scope alone is
// taken, and of several one must be asked for.
void TestOldPages::scopes()
{
    QFETCH(QByteArray, page);
    QFETCH(PageScope, asked);
    QFETCH(QStringList, scopes);
    QFETCH(QString, scope);
    QFETCH(TColor, face);
    QFETCH(TColor, track);
    const PageImport imported = importHtml(page, asked);
    QCOMPARE(imported.scopes, scopes);
    // Failure rows check the error; when the whole page was asked for, no scope is required and
    // scopeNeeded is not checked.
    if (scope.isNull()) {
        QVERIFY(!imported.ok());
        if (asked.kind != PageScope::Page) {
            QVERIFY(imported.scopeNeeded);
            for (const QString &each : std::as_const(scopes))
                QVERIFY2(imported.error.contains(u'"' + each + u'"'), qPrintable(imported.error));
        }
        return;
    }
    QVERIFY2(imported.ok(), qPrintable(imported.error));
    QCOMPARE(imported.scope, scope);
    QCOMPARE(imported.scheme.Face, face);
    QCOMPARE(imported.scheme.Scrollbar, track);
    // The chosen scope must carry over into the options of the document made from the import.
    QCOMPARE(importedDocument(imported, QStringLiteral("alt.html")).options.scope, scope);
}

// Each row's page declares its encoding or not, has text in its own script around the styles and
// uses a class name written in that script too.
void TestOldPages::encodedPages_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("scopes");
    QTest::addColumn<QString>("line"); // a line the report quotes the page in

    // Around the styles, text in the page's own letters; in them, a class
    // name and an undefined variable written in them too.
    const auto page = [](const char *encoding, const QString &meta, const QString &words, const QString &name) {
        return encoded(encoding, QStringLiteral("<html><head>") + meta + QStringLiteral("<title>") + words
                                     + QStringLiteral("</title>\n<style>\n/* ") + words + QStringLiteral(" */\n"
                                     "body { scrollbar-face-color: #cc6633; scrollbar-arrow-color: var(--")
                                     + name + QStringLiteral(") }\n.") + name
                                     + QStringLiteral("::-webkit-scrollbar-thumb { background: #3366cc }\n"
                                                      "</style></head><body>")
                                     + words + QStringLiteral("</body></html>"));
    };
    // An empty encoding result skips the row, so a Qt without the codec only runs fewer rows.
    const auto row = [&](const char *tag, const char *encoding, const QString &meta, const QString &words,
                         const QString &name) {
        const QByteArray bytes = page(encoding, meta, words, name);
        if (bytes.isEmpty())
            return; // this Qt cannot write the encoding: nothing to read either
        // The whole page and the class are the two scopes; the report line quotes the undefined
        // variable, so the name must come out as it was written.
        QTest::newRow(tag) << bytes << QStringList{QString(), u'.' + name}
                           << QStringLiteral("Arrow: \"var(--%1)\" ist nicht auflösbar, bleibt beim Standard").arg(name);
    };
    // The en dash and the low and high quotes are in Windows-1252 but not in Latin-1.
    row("Windows-1252 by its meta", "windows-1252", QStringLiteral("<meta charset=\"windows-1252\">"),
        QStringLiteral("Grüße aus Köln – „Bildlaufleisten“"), QStringLiteral("größe"));
    // Undeclared, this page is not valid UTF-8, so it must fall back to Windows-1252.
    row("Windows-1252 with no declaration", "windows-1252", QString(), QStringLiteral("Grüße aus Köln"),
        QStringLiteral("straße"));
    row("EUC-KR", "EUC-KR", QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=euc-kr\">"),
        QStringLiteral("환영합니다, 홈페이지"), QStringLiteral("사이드바"));
    // The gb2312 label is read as GBK, as the HTML encoding labels map it.
    row("GBK under the label gb2312", "GBK", QStringLiteral("<meta charset=gb2312>"),
        QStringLiteral("欢迎光临我的主页"), QStringLiteral("侧栏"));
    row("Big5", "Big5", QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=big5\">"),
        QStringLiteral("歡迎光臨我的首頁"), QStringLiteral("側欄"));
}

// A page in the encoding of its time is read in it, and what the report
// and the scopes quote of it comes out as it was written.
void TestOldPages::encodedPages()
{
    QFETCH(QByteArray, page);
    QFETCH(QStringList, scopes);
    QFETCH(QString, line);
    const PageImport imported = importHtml(page);
    QVERIFY2(imported.ok(), qPrintable(imported.error));
    QCOMPARE(imported.scopes, scopes);
    QCOMPARE(imported.scheme.Face, web(0xCC6633));
    QVERIFY2(imported.report.contains(line), qPrintable(shownLines(imported.report)));
    // Asking for the class scope by its decoded name must find it, which gives the thumb's colour.
    const PageImport scoped = importHtml(page, PageScope::of(scopes.last()));
    QVERIFY2(scoped.ok(), qPrintable(scoped.error));
    QCOMPARE(scoped.scheme.Face, web(0x3366CC));
}

// A sheet that names no encoding of its own, and is no UTF-8, is read in
// the encoding of the page that links it.
void TestOldPages::linkedSheetInThePagesEncoding()
{
    // The sheet has no @charset and its bytes are not UTF-8, so only the page's meta can say how
    // to read it.
    const QByteArray sheet = encoded("EUC-KR", QStringLiteral("/* 스크롤바 */\n.메뉴 { scrollbar-face-color: #3366cc }\n"));
    if (sheet.isEmpty())
        QSKIP("this Qt has no EUC-KR");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeContent(folder.filePath(QStringLiteral("stil.css")), sheet));
    QVERIFY(writeContent(folder.filePath(QStringLiteral("alt.html")),
                         "<html><head><meta charset=\"euc-kr\"><link rel=\"stylesheet\" href=\"stil.css\"></head></html>"));
    const PageImport imported = importPage(folder.filePath(QStringLiteral("alt.html")));
    QVERIFY2(imported.ok(), qPrintable(imported.error));
    // The sheet's one rule is for the class, so it is the only scope and is taken without being
    // asked for.
    QCOMPARE(imported.scopes, QStringList{QStringLiteral(".메뉴")});
    QCOMPARE(imported.scope, QStringLiteral(".메뉴"));
    QCOMPARE(imported.scheme.Face, web(0x3366CC));
}

QTEST_GUILESS_MAIN(TestOldPages)
#include "tst_oldpages.moc"
