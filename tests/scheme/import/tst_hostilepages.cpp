// Pages made to mislead the import: a link swapped for a way out of the
// folder while the page is read, a folder whose name is no UTF-8 beside its
// look-alike, old pages' encodings with a decoy that a wrong decoding would
// find, and numbers beyond a double in a colour.
#include "pageimport.h"
#include "schemetesting.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Builds one body rule setting only the face colour; the colour text goes in unchanged, so it may
// be any CSS value.
QByteArray faceRule(const char *colour)
{
    return QByteArray("body{scrollbar-face-color:") + colour + "}";
}

// Writes the byte order mark for the chosen order, then each 16-bit QChar unit as two bytes: "<"
// (0x003C) becomes 00 3C big-endian and 3C 00 little-endian.
QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}

// Makes a folder in the system's bytes below `root`.
bool makeFolder(const QByteArray &path) { return ::mkdir(path.constData(), 0755) == 0; }

// Writes through open() with the path's raw bytes, so names that are not valid UTF-8 reach the
// file system as they are; it returns false if the open fails, if fewer bytes are written than
// asked, or if the close fails.
bool writeNative(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool whole = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && whole;
}

// Changes the working folder for a scope.
class WorkingFolder
{
public:
    // The current folder is opened with O_PATH before chdir so the destructor can return to it
    // with fchdir; if that open fails, m_before is -1 and the old folder is not restored.
    explicit WorkingFolder(const QByteArray &path) : m_before(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC))
    {
        m_changed = ::chdir(path.constData()) == 0;
    }
    ~WorkingFolder()
    {
        if (m_before >= 0) {
            // The result of fchdir is discarded, since a destructor has no way to pass a failure
            // on.
            [[maybe_unused]] const int back = ::fchdir(m_before);
            ::close(m_before);
        }
    }
    bool changed() const { return m_changed; }

private:
    // The descriptor of the folder in use before the change, or -1 if it could not be opened.
    int m_before;
    bool m_changed = false;
};

} // namespace

// Each test builds files in a temporary folder and checks that the import reads exactly the sheet
// the page means and never a look-alike.
class TestHostilePages : public QObject
{
    Q_OBJECT

private slots:
    void readsOldPagesEncodings_data();
    void readsOldPagesEncodings();
    void folderNameIsBytes();
    void swappedLinkNeverLeadsOut();
    void hugeNumbersClamp_data();
    void hugeNumbersClamp();
};

// Each page links "stil-<byte(s)>.css"; the sheet column names that file as the page's encoding
// decodes it.
void TestHostilePages::readsOldPagesEncodings_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("sheet"); // the linked sheet's name as the page means it; empty: none
    QTest::addColumn<TColor>("face");

    const QByteArray link = "<html><head><link rel=\"stylesheet\" href=\"stil-";
    // The lone byte FC is not valid UTF-8, so an undeclared page falls back to Windows-1252, where
    // it is "ü".
    QTest::newRow("Windows-1252 page, undeclared")
        << link + "\xFC.css\"></head><body></body></html>" << QStringLiteral("stil-\u00FC.css") << web(0x123456);
    // C3 BC is valid UTF-8 for "ü", but the declared Windows-1252 must win, which makes it the two
    // characters U+00C3 U+00BC.
    QTest::newRow("meta charset, bytes that would pass as UTF-8")
        << "<meta charset=\"windows-1252\">" + link + "\xC3\xBC.css\">" << QStringLiteral("stil-\u00C3\u00BC.css")
        << web(0x123456);
    // The meta inside the comment must be ignored; only the real http-equiv after it declares the
    // encoding.
    QTest::newRow("http-equiv Content-Type, after a comment")
        << "<!-- <meta charset=utf-8> --><META HTTP-EQUIV=content-type CONTENT='text/html; charset=ISO-8859-1'>"
               + link + "\xE4.css\">"
        << QStringLiteral("stil-\u00E4.css") << web(0x123456);
    // In Windows-1252 the byte 0x80 is the euro sign, U+20AC, not a control character as in
    // Latin-1.
    QTest::newRow("Windows-1252 beyond Latin-1")
        << link + "\x80.css\">" << QStringLiteral("stil-\u20AC.css") << web(0x123456);
    QTest::newRow("UTF-8 page, undeclared")
        << link + "\xC3\xBC.css\">" << QStringLiteral("stil-\u00FC.css") << web(0x123456);
    // No sheet is linked here; the colour comes from the inline style, and the decoy alone is
    // written to the folder.
    QTest::newRow("UTF-16LE with its mark")
        << utf16(QStringLiteral("<html><style>body{scrollbar-face-color:#123456}</style>"), false) << QString()
        << web(0x123456);
    QTest::newRow("UTF-16BE with its mark, linking")
        << utf16(QStringLiteral("<link rel=stylesheet href=\"stil-\u00FC.css\">"), true) << QStringLiteral("stil-\u00FC.css")
        << web(0x123456);
}

// A page gives what its encoding says; the decoy, named as a wrong decoding
// would name the sheet, is never read.
void TestHostilePages::readsOldPagesEncodings()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, sheet);
    QFETCH(TColor, face);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeContent(dir.filePath(QStringLiteral("seite.html")), page));
    // The decoy carries red and is named with U+FFFD, the character a decoding that replaced an
    // undecodable byte would produce; reading it shows up as a red face.
    QVERIFY(writeContent(dir.filePath(QStringLiteral("stil-\uFFFD.css")), faceRule("#FF0000")));
    if (!sheet.isEmpty())
        QVERIFY(writeContent(dir.filePath(sheet), faceRule("#123456")));
    const PageImport imported = importPage(dir.filePath(QStringLiteral("seite.html")));
    QVERIFY2(imported.ok(), qPrintable(imported.error));
    QCOMPARE(imported.scheme.Face, face);
}

// "w\xE9" holds the page and its sheet; "w\xEF\xBF\xBD", the name's lossy
// decoding, holds a decoy.
void TestHostilePages::folderNameIsBytes()
{
    // The page and its sheet sit in a folder whose name is the single byte E9 after "w", which is
    // not UTF-8; beside it is a folder named with the UTF-8 bytes of U+FFFD, holding a red decoy.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray root = QFile::encodeName(dir.path());
    QVERIFY(makeFolder(root + "/w\xE9"));
    QVERIFY(makeFolder(root + "/w\xEF\xBF\xBD"));
    QVERIFY(writeNative(root + "/w\xE9/seite.html", "<link rel=stylesheet href=s.css>"));
    QVERIFY(writeNative(root + "/w\xE9/s.css", faceRule("#111111")));
    QVERIFY(writeNative(root + "/w\xEF\xBF\xBD/s.css", faceRule("#FF0000")));

    // The working folder moves into the byte-named folder until the end of the test, and the page
    // is imported by its relative name, so the sheet must be found through the real bytes of the
    // path.
    const WorkingFolder inside(root + "/w\xE9");
    QVERIFY(inside.changed());
    const PageImport imported = importPage(QStringLiteral("seite.html"));
    QVERIFY2(imported.ok(), qPrintable(imported.error));
    QCOMPARE(imported.scheme.Face, web(0x111111));
    // The report must hold no line with the word "übersprungen", so the linked sheet must not have
    // been passed over.
    QVERIFY2(!imported.report.join(u'\n').contains(QStringLiteral("übersprungen")), qPrintable(imported.report.join(u'\n')));
}

// While pages are read, another thread swaps the sheet's folder and a link
// out of the page's folder, back and forth: no read ever takes the sheet
// outside.
void TestHostilePages::swappedLinkNeverLeadsOut()
{
    // The layout is seite/css/s.css (inside, #123456), draussen/s.css (outside, red) and the link
    // seite/weg, which leads to ../draussen.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("seite/css")));
    QVERIFY(root.mkpath(QStringLiteral("draussen")));
    QVERIFY(writeContent(root.filePath(QStringLiteral("seite/css/s.css")), faceRule("#123456")));
    QVERIFY(writeContent(root.filePath(QStringLiteral("draussen/s.css")), faceRule("#FF0000")));
    QVERIFY(QFile::link(QStringLiteral("../draussen"), root.filePath(QStringLiteral("seite/weg"))));
    const QString page = root.filePath(QStringLiteral("seite/seite.html"));
    // The page links css/s.css and also sets an arrow colour of its own, so it holds a scrollbar
    // colour even when the sheet is not read.
    QVERIFY(writeContent(page, "<link rel=stylesheet href=\"css/s.css\"><body style=\"scrollbar-arrow-color:#010101\">"));

    const QByteArray css = QFile::encodeName(root.filePath(QStringLiteral("seite/css")));
    const QByteArray away = QFile::encodeName(root.filePath(QStringLiteral("seite/weg")));
    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    // RENAME_EXCHANGE swaps the two names atomically, so "seite/css" keeps switching between the
    // real folder and the link that leads outside; the loop ends after 2000000 tries or when stop
    // is set.
    std::thread swapper([&] {
        for (int i = 0; i < 2000000 && !stop; ++i)
            if (::renameat2(AT_FDCWD, css.constData(), AT_FDCWD, away.constData(), RENAME_EXCHANGE) == 0)
                ++swaps;
    });
    int inside = 0, outside = 0;
    // Faces other than the two known colours, such as a default when the sheet was not read, count
    // as neither.
    for (int i = 0; i < 1500; ++i) {
        const TColor face = importPage(page).scheme.Face;
        if (face == web(0xFF0000))
            ++outside;
        else if (face == web(0x123456))
            ++inside;
    }
    stop = true;
    swapper.join();
    // More than 100 swaps make sure the race really happened while the pages were read, and inside
    // > 0 rules out an import that simply never reads the sheet.
    QVERIFY(swaps > 100);
    QVERIFY2(inside > 0, "the sheet inside was never read");
    QCOMPARE(outside, 0);
}

// Each rule sets only the face, so the report must be exactly the seven lines for the parts left
// unset, in this order, with nothing about the huge numbers.
void TestHostilePages::hugeNumbersClamp_data()
{
    QTest::addColumn<QByteArray>("css");
    QTest::addColumn<TColor>("face");
    QTest::addColumn<QStringList>("report");

    const QStringList defaults = {
        QStringLiteral("Background: nicht gefunden, bleibt Weiß (#FFFFFF)"),
        QStringLiteral("Arrow: nicht gefunden, bleibt beim Standard"),
        QStringLiteral("Track: nicht gefunden, bleibt beim Standard"),
        QStringLiteral("3DLight: nicht gefunden, bleibt beim Standard"),
        QStringLiteral("Highlight: nicht gefunden, bleibt beim Standard"),
        QStringLiteral("Darkshadow: nicht gefunden, bleibt beim Standard"),
        QStringLiteral("Shadow: nicht gefunden, bleibt beim Standard"),
    };
    // 1e999 overflows a double to infinity and is clamped to 255.
    QTest::newRow("rgb channel beyond a double") << faceRule("rgb(1e999,0,0)") << web(0xFF0000) << defaults;
    // An alpha beyond a double clamps to 1, so the blue stays opaque and is not blended.
    QTest::newRow("rgba alpha beyond a double, opaque") << faceRule("rgba(0,0,255,1e999)") << web(0x0000FF) << defaults;
    // 1e999 and 1E400 clamp to 255 and -1e999 to 0, which gives 0xFF00FF.
    QTest::newRow("rgb, all three beyond, minus one") << faceRule("rgb(1e999 -1e999 1E400)") << web(0xFF00FF) << defaults;
}

void TestHostilePages::hugeNumbersClamp()
{
    QFETCH(QByteArray, css);
    QFETCH(TColor, face);
    QFETCH(QStringList, report);
    // The text is read as a sheet (true, where importHtml passes false for pages), and the quoted
    // name is what the messages call it.
    const PageImport imported = importPageText(css, true, QStringLiteral("\"stil.css\""));
    QVERIFY2(imported.ok(), qPrintable(imported.error));
    QCOMPARE(imported.scheme.Face, face);
    QCOMPARE(imported.report, report);
}

QTEST_GUILESS_MAIN(TestHostilePages)
#include "tst_hostilepages.moc"
