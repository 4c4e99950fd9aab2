/*
 * Tests ownPageCopy, readOwnPageCopy and ownPageCopyName, which produce a copy of a local page
 * with a base element for its folder and a style element holding the scheme's rules. splitCopy
 * cuts a copy at those two insertions so that rows can check each piece. refusal turns a thrown
 * KolbrinError into its message so that refused rows can compare text. initTestCase installs the
 * test colour table before the other slots run, and readsThePageOnly works on real files in a
 * temporary folder, including a FIFO and a folder made unreadable with chmod.
 */
#include "kolbrinerrors.h"
#include "ownpage.h"
#include "testcolortable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QUrl siteFolder = QUrl::fromLocalFile(QStringLiteral("/seiten/ort/"));

// All eight colours are 0x00336699, which the packing shown in rgb reads as red 0x99, green 0x66,
// blue 0x33; copy expects this as #963.
SchemeDocument schemeWithScope(const QString &scope)
{
    SchemeDocument document;
    document.colors = {0x00336699, 0x00336699, 0x00336699, 0x00336699,
                       0x00336699, 0x00336699, 0x00336699, 0x00336699};
    document.options.scope = scope;
    return document;
}

// Returns the message of the KolbrinError thrown by ownPageCopy, or an empty string when the copy
// succeeds, so a row expecting a refusal then fails on the message.
QString refusal(const QByteArray &page, const SchemeDocument &document)
{
    try {
        ownPageCopy(page, QStringLiteral("seite.html"), siteFolder, document);
    } catch (const KolbrinError &error) {
        return error.message();
    }
    return QString();
}

// The copy split at the two insertions: what comes before the base, the
// base, the page up to the style element, the style element, the rest.
struct CopyParts {
    // base and middle stay empty when no inserted base is found; style runs from its opening tag
    // through its closing tag.
    QByteArray before, base, middle, style, after;
};

std::optional<CopyParts> splitCopy(const QByteArray &copy)
{
    CopyParts parts;
    // The inserted style element is found by its opening tag followed by a line break and a
    // two-space indent; the first closing tag after it ends it.
    const qsizetype style = copy.indexOf("<style>\n  ");
    const qsizetype styleEnd = copy.indexOf("\n</style>", style);
    // Without the inserted style there is nothing to split, and the callers' QVERIFY(parts) fails.
    if (style < 0 || styleEnd < 0)
        return std::nullopt;
    // The base is searched for only ahead of the style; 4 is the length of the closing quote,
    // space, slash and bracket.
    const qsizetype base = copy.left(style).indexOf("<base href=\"file:");
    const qsizetype baseEnd = base < 0 ? -1 : copy.indexOf("\" />", base) + 4;
    // Without a base, everything before the style counts as before and middle stays empty.
    parts.before = copy.left(base < 0 ? style : base);
    parts.base = base < 0 ? QByteArray() : copy.mid(base, baseEnd - base);
    parts.middle = base < 0 ? QByteArray() : copy.mid(baseEnd, style - baseEnd);
    // 9 is the length of a line feed plus </style>, so after starts just past the style element.
    parts.style = copy.mid(style, styleEnd + 9 - style);
    parts.after = copy.mid(styleEnd + 9);
    return parts;
}

} // namespace

class TestOwnPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installSystemColorTable(testColorTable()); }
    void copy_data();
    void copy();
    void rulesInThePagesEncoding_data();
    void rulesInThePagesEncoding();
    void refused_data();
    void refused();
    void readsThePageOnly_data();
    void readsThePageOnly();
    void deepNesting();
    void copyName();
};

void TestOwnPage::copy_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QUrl>("folder");
    // The page split where base and style go in; a null base: none is put in.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<QByteArray>("middle");
    QTest::addColumn<QByteArray>("after");

    // The base is expected right after <head> and the style right before </head>, with the link
    // and image left as they are.
    QTest::newRow("a whole page")
        << QByteArray("<!doctype html>\n<html><head><title>t</title>\n<link rel=stylesheet href=site.css>\n</head>"
                      "<body><img src=bild.png></body></html>\n")
        << siteFolder << QByteArray("<!doctype html>\n<html><head>")
        << QByteArray("<base href=\"file:///seiten/ort/\" />")
        << QByteArray("<title>t</title>\n<link rel=stylesheet href=site.css>\n")
        << QByteArray("</head><body><img src=bild.png></body></html>\n");
    // The page has no head at all, so base and style are expected at the very start. The folder is
    // percent-encoded as UTF-8 and the ampersand is written as &amp; inside the attribute.
    QTest::newRow("a folder with a space, an umlaut and an ampersand")
        << QByteArray("<p>x") << QUrl::fromLocalFile(QStringLiteral("/home/a b/M\u00FCller & S\u00F6hne/"))
        << QByteArray() << QByteArray("<base href=\"file:///home/a%20b/M%C3%BCller%20&amp;%20S%C3%B6hne/\" />")
        << QByteArray() << QByteArray("<p>x");
    // The page's own base with an absolute href is left alone, so no base goes in (the base column
    // is null) and only the style is added.
    QTest::newRow("an absolute base of its own stays alone")
        << QByteArray("<head><base href=\"https://example.org/\"><title>t</title></head>") << siteFolder
        << QByteArray("<head><base href=\"https://example.org/\"><title>t</title>") << QByteArray()
        << QByteArray() << QByteArray("</head>");
    // ../bilder/ resolved against /seiten/ort/ gives /seiten/bilder/, written ahead of the page's
    // own base, which stays.
    QTest::newRow("a relative base of its own, resolved from the page's folder ahead of it")
        << QByteArray("<head><base href=\"../bilder/\"></head>") << siteFolder << QByteArray("<head>")
        << QByteArray("<base href=\"file:///seiten/bilder/\" />") << QByteArray("<base href=\"../bilder/\">")
        << QByteArray("</head>");
    // A base with no href does not stop the inserted one, which goes ahead of it.
    QTest::newRow("a base with a target only")
        << QByteArray("<head><base target=_top></head>") << siteFolder << QByteArray("<head>")
        << QByteArray("<base href=\"file:///seiten/ort/\" />") << QByteArray("<base target=_top>")
        << QByteArray("</head>");
    // The byte-order mark stays first, and the base is expected after the meta charset rather than
    // directly after <head>.
    QTest::newRow("byte-order mark and windows-1252 bytes around")
        << QByteArray("\xEF\xBB\xBF<head><meta charset=utf-8><title>\xC3\xA4</title></head>\xE4") << siteFolder
        << QByteArray("\xEF\xBB\xBF<head><meta charset=utf-8>") << QByteArray("<base href=\"file:///seiten/ort/\" />")
        << QByteArray("<title>\xC3\xA4</title>") << QByteArray("</head>\xE4");
    // The inserted lines must use CR LF, as the page's lines do.
    QTest::newRow("CR LF lines")
        << QByteArray("<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n") << siteFolder
        << QByteArray("<html>\r\n<head>") << QByteArray("<base href=\"file:///seiten/ort/\" />")
        << QByteArray("\r\n<title>t</title>\r\n") << QByteArray("</head>\r\n");
}

void TestOwnPage::copy()
{
    QFETCH(QByteArray, page);
    QFETCH(QUrl, folder);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, base);
    QFETCH(QByteArray, middle);
    QFETCH(QByteArray, after);
    QByteArray copy = ownPageCopy(page, QStringLiteral("seite.html"), folder, schemeWithScope(QString()));
    // For CR LF pages, each line feed in the copy must belong to a CR LF pair. Every piece is then
    // cut down to bare line feeds, so splitCopy's searches and the expected parts match.
    const bool crlf = page.contains("\r\n");
    if (crlf) {
        QVERIFY(copy.count("\r\n") > copy.count("\n\n"));
        QCOMPARE(copy.count('\n'), copy.count("\r\n"));
        copy.replace("\r\n", "\n");
        before.replace("\r\n", "\n");
        middle.replace("\r\n", "\n");
        after.replace("\r\n", "\n");
    }
    const std::optional<CopyParts> parts = splitCopy(copy);
    QVERIFY(parts);
    QCOMPARE(parts->before, before);
    QCOMPARE(parts->base, base);
    QCOMPARE(parts->middle, middle);
    QCOMPARE(parts->after, after);
    // #963 is the short form of #996633, the colour schemeWithScope gives each role; the webkit
    // rule is expected at a four-space indent.
    QVERIFY(parts->style.contains("scrollbar-face-color: #963;"));
    QVERIFY(parts->style.contains("    ::-webkit-scrollbar {\n"));
}

void TestOwnPage::rulesInThePagesEncoding_data()
{
    QTest::addColumn<QByteArray>("page");
    // scope is the selector as text; scopeBytes is what it must look like in a page of that
    // encoding.
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QByteArray>("scopeBytes");

    QTest::newRow("windows-1252")
        << QByteArray("<head><meta charset=windows-1252><title>Gr\xFC\xDF" "e</title></head><body>\xE4\xF6")
        << QStringLiteral(".men\u00FC") << QByteArray(".men\xFC");
    // With no charset declared and bytes that are not valid UTF-8, the selector is expected in
    // windows-1252, its non-ASCII character as a single byte.
    QTest::newRow("no declaration and no UTF-8: windows-1252")
        << QByteArray("<title>Gr\xFC\xDF" "e</title>") << QStringLiteral(".\u00E4") << QByteArray(".\xE4");
    // The same selector as in the windows-1252 row, but its last character takes two bytes in
    // UTF-8.
    QTest::newRow("UTF-8") << QByteArray("<meta charset=utf-8><title>\xC3\xA4</title>")
                           << QStringLiteral(".men\u00FC") << QByteArray(".men\xC3\xBC");
    // Two non-ASCII characters become two bytes each in EUC-KR.
    QTest::newRow("EUC-KR") << QByteArray("<meta charset=\"euc-kr\"><title>\xC7\xD1</title>")
                            << QStringLiteral(".\uD55C\uAD6D") << QByteArray(".\xC7\xD1\xB1\xB9");
    QTest::newRow("ISO-8859-2") << QByteArray("<meta charset=iso-8859-2><title>\xB1</title>")
                                << QStringLiteral(".\u0105") << QByteArray(".\xB1");
}

void TestOwnPage::rulesInThePagesEncoding()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, scope);
    QFETCH(QByteArray, scopeBytes);
    const QByteArray copy = ownPageCopy(page, QStringLiteral("seite.html"), siteFolder, schemeWithScope(scope));
    // The scoped selector must appear in the page's own encoding right before the webkit thumb
    // pseudo-element.
    QVERIFY(copy.contains(scopeBytes + "::-webkit-scrollbar-thumb,"));
    // Every byte of the page is there, in order, around what came in.
    const std::optional<CopyParts> parts = splitCopy(copy);
    QVERIFY(parts);
    // Taking out the inserted base and style must leave exactly the original page, so none of it
    // is re-encoded.
    QCOMPARE(parts->before + parts->middle + parts->after, page);
}

void TestOwnPage::refused_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QString>("message");

    // The length is given so that the PNG signature's null bytes are kept; the message expected
    // for them is the one about binary content.
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << QString()
                               << QStringLiteral("Die Seite \"seite.html\" ist keine HTML-Seite: Sie enth\u00E4lt "
                                                 "Nullbytes wie ein Bild oder ein Programm");
    // Text without a single HTML element is refused as well.
    QTest::newRow("plain text") << QByteArray("Liebe Leser,\nhier steht nur Text.\n") << QString()
                                << QStringLiteral("Die Seite \"seite.html\" ist keine HTML-Seite: Sie enth\u00E4lt "
                                                  "kein einziges HTML-Element");
    // The tail shared by the encoding refusals, listing encodings that write each ASCII character
    // as one byte.
    const QString ascii = QStringLiteral(". Regeln lassen sich nur in Seiten einf\u00FCgen, deren Kodierung jedes "
                                         "ASCII-Zeichen als ein Byte schreibt, etwa UTF-8, Windows-1252, ISO-8859-1 "
                                         "bis -15, EUC-KR, GBK, Big5 oder Shift_JIS");
    // The length is given so the zero bytes stay. Byte-order mark FF FE gives UTF-16LE in the
    // message, and FE FF, in the next row, gives UTF-16BE.
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE<\0p\0>\0", 8) << QString()
                            << QStringLiteral("Die Seite \"seite.html\" ist in UTF-16LE geschrieben") + ascii;
    QTest::newRow("UTF-16 big endian") << QByteArray("\xFE\xFF\0<\0p\0>", 8) << QString()
                                       << QStringLiteral("Die Seite \"seite.html\" ist in UTF-16BE geschrieben") + ascii;
    // A declared iso-2022-jp page is refused, and the message names the label in the case the page
    // wrote it.
    QTest::newRow("ISO-2022-JP") << QByteArray("<meta charset=iso-2022-jp><title>\x1B$B$3\x1B(B</title>")
                                 << QString()
                                 << QStringLiteral("Die Seite \"seite.html\" ist in iso-2022-jp geschrieben") + ascii;
    // An unclosed title swallows the rest of the page, so head never ends and there is no place
    // left for the rules.
    QTest::newRow("a title never closed")
        << QByteArray("<html><head><title>Alles ist Titel\n<body>x") << QString()
        << QStringLiteral("In die Seite \"seite.html\" lassen sich die Regeln nicht so einf\u00FCgen, dass sie als "
                          "letzte Stilregeln in ihrem Kopf (head) stehen: Er endet nicht, bevor die Seite endet, "
                          "etwa weil ein <title> oder <script> nicht geschlossen ist");
    // A scope character the page's encoding cannot write is refused, and the message quotes it in
    // German quotation marks.
    QTest::newRow("a scope windows-1252 lacks")
        << QByteArray("<title>Gr\xFC\xDF" "e</title>") << QStringLiteral(".\u03BA")
        << QStringLiteral("Die Regeln des Schemas enthalten das Zeichen \u201E\u03BA\u201C, das die Kodierung "
                          "windows-1252 der Seite \"seite.html\" nicht kennt. Erlaubt sind dort nur Zeichen dieser "
                          "Kodierung, etwa im Bereich");
    QTest::newRow("a scope Shift_JIS lacks")
        << QByteArray("<meta charset=shift_jis><title>t</title>") << QStringLiteral(".caf\u00E9")
        << QStringLiteral("Die Regeln des Schemas enthalten das Zeichen \u201E\u00E9\u201C, das die Kodierung "
                          "shift_jis der Seite \"seite.html\" nicht kennt. Erlaubt sind dort nur Zeichen dieser "
                          "Kodierung, etwa im Bereich");
}

void TestOwnPage::refused()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, scope);
    QFETCH(QString, message);
    QCOMPARE(refusal(page, schemeWithScope(scope)), message);
}

void TestOwnPage::readsThePageOnly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fault"); // empty: read and copied
    QTest::newRow("a page") << "page" << QString();
    QTest::newRow("missing") << "missing" << "gibt es nicht";
    QTest::newRow("a folder") << "folder" << "ist ein Ordner";
    QTest::newRow("a FIFO") << "fifo" << "ist eine Pipe";
    // The message gives the limit as 16 MiB, 16777216 bytes; the large file is made one byte
    // bigger.
    QTest::newRow("too large") << "large" << "ist gr\u00F6\u00DFer als 16 MiB (16777216 Bytes)";
    QTest::newRow("in a folder that cannot be read")
        << "unreadable" << "kann nicht gelesen werden: Zugriff verweigert";
}

void TestOwnPage::readsThePageOnly()
{
    QFETCH(QString, kind);
    QFETCH(QString, fault);
    // Root is not held back by the folder's permissions, so the unreadable case could not fail
    // there.
    if (kind == u"unreadable" && ::geteuid() == 0)
        QSKIP("root reads every folder");
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath(QStringLiteral("site"));
    QVERIFY(QDir().mkdir(folder));
    const QString page = folder + QStringLiteral("/seite.html");
    const QByteArray bytes("<head><title>t</title></head>");
    QFile file(page);
    // The page, large and unreadable cases all write the same small page first.
    if (kind == u"page" || kind == u"large" || kind == u"unreadable") {
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        if (kind == u"large")
            QVERIFY(file.resize(16 * 1024 * 1024 + 1));
        file.close();
    } else if (kind == u"folder") {
        // A folder under the page's name.
        QVERIFY(QDir().mkdir(page));
    } else if (kind == u"fifo") {
        // A FIFO under the page's name, which the copy must refuse as a pipe.
        QCOMPARE(::mkfifo(QFile::encodeName(page).constData(), 0644), 0);
    }
    // Mode 0 on the folder keeps the page inside it from being read.
    if (kind == u"unreadable")
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0), 0);
    QString message;
    QByteArray copy;
    try {
        copy = readOwnPageCopy(page, schemeWithScope(QString()));
    } catch (const KolbrinError &error) {
        message = error.message();
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    if (fault.isEmpty()) {
        QVERIFY2(message.isEmpty(), qPrintable(message));
        // The expected base is the folder's file URL with a trailing slash.
        const QByteArray base = "<base href=\"" + QUrl::fromLocalFile(folder + u'/').toEncoded() + "\" />";
        QVERIFY(copy.startsWith("<head>" + base + "<title>t</title><style>"));
        QVERIFY(copy.endsWith("</style></head>"));
        // The file on disk must still hold exactly the bytes written, so readOwnPageCopy only
        // returns a copy.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    } else {
        // Each fault's message is "Die Seite", the page's path in quotes, and then the row's text.
        QCOMPARE(message, QStringLiteral("Die Seite \"%1\" %2").arg(page, fault));
    }
}

// gumbo takes time quadratic in the depth of nesting: a body nested deep
// is not read beyond its start, and a template in head nested as deep is
// refused before it is parsed.
void TestOwnPage::deepNesting()
{
    // 400000 unclosed divs, 2000000 bytes of opening tags.
    const QByteArray divs = QByteArray("<div>").repeated(400000);
    const QByteArray body = "<head><title>t</title></head><body>" + divs;
    const QByteArray copy = ownPageCopy(body, QStringLiteral("seite.html"), siteFolder, schemeWithScope(QString()));
    QVERIFY(copy.startsWith("<head><base href=\"file:///seiten/ort/\" /><title>t</title><style>\n"));
    // The whole nested body must still follow the head, byte for byte.
    QVERIFY(copy.endsWith("\n</style></head><body>" + divs));

    // The same nesting inside a template in head goes past the 10000-level limit the message
    // names.
    QCOMPARE(refusal("<head><template>" + divs + "</template></head>", schemeWithScope(QString())),
             QStringLiteral("Der Kopf (head) der Seite \"seite.html\" verschachtelt Elemente tiefer als 10000 "
                            "Ebenen; so tief liest das Programm keine Seite"));
}

void TestOwnPage::copyName()
{
    // In all four cases the stem is eigene-seite; .XHTML and .xht give a lowercase .xhtml, while
    // .html and .txt give .html.
    QCOMPARE(ownPageCopyName(QStringLiteral("/a/index.html")), QStringLiteral("eigene-seite.html"));
    QCOMPARE(ownPageCopyName(QStringLiteral("/a/seite.XHTML")), QStringLiteral("eigene-seite.xhtml"));
    QCOMPARE(ownPageCopyName(QStringLiteral("/a/seite.xht")), QStringLiteral("eigene-seite.xhtml"));
    QCOMPARE(ownPageCopyName(QStringLiteral("/a/seite.txt")), QStringLiteral("eigene-seite.html"));
}

QTEST_GUILESS_MAIN(TestOwnPage)
#include "tst_ownpage.moc"
