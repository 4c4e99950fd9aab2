// kolbrin-cli demo --on: the scheme's rules in a copy of an author's page,
// as a script sees it: the bytes on standard output and in -o, the page
// itself untouched, and the pages and calls refused with nothing written.
#include "processrun.h"
#include "testfiles.h"
#include "workedpage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The tool from KOLBRIN_CLI with a 30-second limit, so a call that blocks fails instead of hanging
// the run.
ProcessRun runCli(const QStringList &arguments)
{
    return runProcess(QStringLiteral(KOLBRIN_CLI), arguments, {.timeoutMs = 30000});
}

// An author's page in Windows-1252, with its own style sheet beside it.
const QByteArray ownPage("<!DOCTYPE html>\r\n<html lang=\"de\">\r\n<head>\r\n"
                         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
                         "<title>Gr\xFC\xDF" "e aus K\xF6ln</title>\r\n"
                         "<link rel=\"stylesheet\" href=\"site.css\">\r\n</head>\r\n"
                         "<body><div class=\"men\xFC\">\xC4pfel</div></body>\r\n</html>\r\n");

// The rules indented as the copy holds them, its lines ending in CR LF.
QByteArray indentedRules(const QByteArray &css)
{
    // Example: "a {\n}\n" splits into "a {", "}" and "", becomes "  a {", "  }" and "", and joins
    // to "  a {\r\n  }\r\n"; the empty last piece keeps the trailing line end without being
    // indented.
    QByteArrayList lines = css.split('\n');
    for (QByteArray &line : lines)
        if (!line.isEmpty())
            line.prepend("  ");
    return lines.join("\r\n");
}

} // namespace

class TestOwnPageCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void copyOnStandardOutputAndAsPage();
    void refused_data();
    void refused();

private:
    QString write(const QString &name, const QByteArray &bytes);
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Set anew in init for every test, which removes the previous folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOwnPageCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestOwnPageCli::write(const QString &name, const QByteArray &bytes)
{
    QFile file(path(name));
    // Parent folders are not created here, so callers make subfolders such as site themselves; a
    // short write also counts as failure and stops the run.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(file.fileName()));
    return file.fileName();
}

// The page's bytes around the base after its charset and the rules of
// demo --css last in its head, in the page's encoding; -o the same bytes.
void TestOwnPageCli::copyOnStandardOutputAndAsPage()
{
    // workedSchemeFile from workedpage.h is the scheme for every call in this test.
    const QString scheme = write(QStringLiteral("a.kwm"), workedSchemeFile);
    // write() makes no folders, so site must exist before the page goes in.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("site")));
    const QString page = write(QStringLiteral("site/index.html"), ownPage);
    // The scope is a class with a non-ASCII letter that the page's body uses, so the inserted
    // rules hold a character whose bytes differ between UTF-8 and the page's encoding.
    const QStringList flags{QStringLiteral("--look"), QStringLiteral("flat"), QStringLiteral("--scope"),
                            QStringLiteral(".men\u00FC")};
    // demo --css with the same flags supplies the expected rule text, in UTF-8.
    const ProcessRun css = runCli(QStringList{QStringLiteral("demo"), scheme, QStringLiteral("--css")} + flags);
    QCOMPARE(css.exitCode, 0);

    const ProcessRun out =
        runCli(QStringList{QStringLiteral("demo"), scheme, QStringLiteral("--on"), page} + flags);
    QCOMPARE(out.err, QByteArray());
    QCOMPARE(out.exitCode, 0);
    // 14 is the length of windows-1252"> (12 characters, the quote and the >), so charsetEnd
    // points just past the charset meta tag.
    const qsizetype charsetEnd = ownPage.indexOf("windows-1252\">") + 14;
    // The rules go just before </head>, after the page's own stylesheet link.
    const qsizetype headEnd = ownPage.indexOf("</head>");
    // The page's folder as a file URL with a trailing slash, so relative links such as site.css
    // still resolve from a copy written anywhere.
    const QByteArray base =
        "<base href=\"" + QUrl::fromLocalFile(m_dir->path() + QStringLiteral("/site/")).toEncoded() + "\" />";
    QByteArray rules = indentedRules(css.out);
    rules.replace(".men\xC3\xBC", ".men\xFC"); // the page's encoding, not UTF-8
    // Expected copy: the head up to the charset meta, the base tag, the rest of the head, a style
    // block of the indented rules between CR LF ends, then </head> and everything after it
    // unchanged.
    QCOMPARE(out.out, ownPage.left(charsetEnd) + base + ownPage.mid(charsetEnd, headEnd - charsetEnd)
                          + "<style>\r\n" + rules + "\r\n</style>" + ownPage.mid(headEnd));
    // A spot check that a scoped scrollbar rule arrived, with the scope in the page's encoding.
    QVERIFY(out.out.contains(".men\xFC::-webkit-scrollbar-thumb,"));

    const QString copy = path(QStringLiteral("kopie.html"));
    const ProcessRun saved =
        runCli(QStringList{QStringLiteral("demo"), scheme, QStringLiteral("--on"), page, QStringLiteral("-o"), copy}
               + flags);
    QCOMPARE(saved.err, QByteArray());
    QCOMPARE(saved.exitCode, 0);
    // With -o nothing goes to standard output, and the file must hold the very bytes the earlier
    // call printed.
    QCOMPARE(saved.out, QByteArray());
    QCOMPARE(contentOf(copy), out.out);
    // The author's page itself is never written.
    QCOMPARE(contentOf(page), ownPage);
}

void TestOwnPageCli::refused_data()
{
    QTest::addColumn<QString>("kind"); // what stands at %1/seite.html
    QTest::addColumn<QStringList>("tail"); // after the scheme; %P the page, %1 the test folder; empty: --on %P -o kopie
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("error"); // %1: the test folder

    const QStringList none; // --on %P -o kopie.html
    // Rows with an empty tail use --on, the page and -o kopie.html.
    QTest::newRow("missing") << "missing" << none << 1
                             << QByteArray("kolbrin-cli: Die Seite \"%1/seite.html\" gibt es nicht.\n");
    QTest::newRow("a folder") << "folder" << none << 1
                              << QByteArray("kolbrin-cli: Die Seite \"%1/seite.html\" ist ein Ordner.\n");
    QTest::newRow("a FIFO") << "fifo" << none << 1
                            << QByteArray("kolbrin-cli: Die Seite \"%1/seite.html\" ist eine Pipe.\n");
    // refused() grows the page to 16 MiB plus one byte, 16777217, one past the 16777216 named in
    // the message.
    QTest::newRow("too large") << "large" << none << 1
                               << QByteArray("kolbrin-cli: Die Seite \"%1/seite.html\" ist gr\xC3\xB6\xC3\x9F" "er als "
                                             "16 MiB (16777216 Bytes).\n");
    // refused() skips this row when run as root.
    QTest::newRow("in a folder that cannot be read")
        << "unreadable" << none << 1
        << QByteArray("kolbrin-cli: Die Seite \"%1/seite.html\" kann nicht gelesen werden: Zugriff verweigert.\n");
    // 20 bytes with NULs inside; the length argument keeps them, where a plain C string would stop
    // at the first NUL.
    QTest::newRow("a picture")
        << "png" << none << 1
        << QByteArray("kolbrin-cli: Die Seite \"%1/seite.html\" ist keine HTML-Seite: Sie enth\xC3\xA4lt Nullbytes wie "
                      "ein Bild oder ein Programm.\n");
    QTest::newRow("plain text")
        << "text" << none << 1
        << QByteArray("kolbrin-cli: Die Seite \"%1/seite.html\" ist keine HTML-Seite: Sie enth\xC3\xA4lt kein einziges "
                      "HTML-Element.\n");
    // A byte-order mark and two bytes for each ASCII character, 14 bytes in all.
    QTest::newRow("UTF-16")
        << "utf16" << none << 1
        << QByteArray("kolbrin-cli: Die Seite \"%1/seite.html\" ist in UTF-16LE geschrieben. Regeln lassen sich nur in "
                      "Seiten einf\xC3\xBCgen, deren Kodierung jedes ASCII-Zeichen als ein Byte schreibt, etwa UTF-8, "
                      "Windows-1252, ISO-8859-1 bis -15, EUC-KR, GBK, Big5 oder Shift_JIS.\n");
    // A scope character that windows-1252 cannot hold; the message quotes the character and names
    // the page's encoding.
    QTest::newRow("a scope the page's encoding lacks")
        << "page"
        << QStringList{"--on", "%P", "--scope", QStringLiteral(".\u03BA"), "-o", "%1/kopie.html"} << 1
        << QByteArray("kolbrin-cli: Die Regeln des Schemas enthalten das Zeichen \xE2\x80\x9E\xCE\xBA\xE2\x80\x9C, das "
                      "die Kodierung windows-1252 der Seite \"%1/seite.html\" nicht kennt. Erlaubt sind dort nur "
                      "Zeichen dieser Kodierung, etwa im Bereich.\n");
    // Appended to every status-2 message: usage errors repeat the usage lines, while pages that
    // fail do not.
    const QByteArray usage("Aufruf: kolbrin-cli demo SCHEMA [OPTIONEN] [--css] [--on HTML] [-o SEITE]\n"
                           "Mehr dazu: kolbrin-cli demo --help\n");
    // --on stands last with nothing after it.
    QTest::newRow("--on without a page") << "page" << QStringList{"-o", "%1/kopie.html", "--on"} << 2
                                         << "kolbrin-cli: Nach --on fehlt die HTML-Seite.\n" + usage;
    QTest::newRow("--on twice") << "page" << QStringList{"--on", "%P", "--on", "b.html", "-o", "%1/kopie.html"} << 2
                                << "kolbrin-cli: --on ist doppelt angegeben.\n" + usage;
    QTest::newRow("--on with --css") << "page" << QStringList{"--on", "%P", "--css", "-o", "%1/kopie.html"} << 2
                                     << "kolbrin-cli: --on und --css schlie\xC3\x9F" "en einander aus.\n" + usage;
    // The "./" in the path means the check must see that both names reach the same file, not just
    // compare the strings.
    QTest::newRow("-o names the page itself")
        << "page" << QStringList{"--on", "%P", "-o", "%1/./seite.html"} << 2
        << "kolbrin-cli: -o nennt die Seite selbst; die Kopie mit den Regeln braucht einen anderen Namen, "
           "die Seite bleibt, wie sie ist.\n" + usage;
}

// A clear message, the status of such errors, no copy written and the page
// as it was.
void TestOwnPageCli::refused()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, tail);
    QFETCH(int, status);
    QFETCH(QByteArray, error);
    // Root can enter a folder of mode 0, so the unreadable case would not fail there.
    if (kind == u"unreadable" && ::geteuid() == 0)
        QSKIP("root reads every folder");
    const QString folder = m_dir->path();
    const QString scheme = write(QStringLiteral("a.kwm"), workedSchemeFile);
    const QString page = path(QStringLiteral("seite.html"));
    // Left empty for the missing, folder and fifo rows, which then write nothing at seite.html.
    QByteArray bytes;
    if (kind == u"page" || kind == u"unreadable" || kind == u"large")
        bytes = ownPage;
    else if (kind == u"png")
        bytes = QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x01", 20);
    else if (kind == u"text")
        bytes = "Nur ein paar Zeilen Text,\nohne ein Element.\n";
    else if (kind == u"utf16")
        bytes = QByteArray("\xFF\xFE<\0h\0t\0m\0l\0>\0", 14);
    if (!bytes.isEmpty())
        write(QStringLiteral("seite.html"), bytes);
    // resize pads the page to one byte past the limit.
    if (kind == u"large")
        QVERIFY(QFile::resize(page, 16 * 1024 * 1024 + 1));
    if (kind == u"folder")
        QVERIFY(QDir(folder).mkdir(QStringLiteral("seite.html")));
    // A named pipe with no writer; the expected message shows the tool names it a pipe instead of
    // reading from it.
    if (kind == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(page).constData(), 0644), 0);
    if (kind == u"unreadable") {
        // The page in a folder of its own that the user may not enter.
        QVERIFY(QDir(folder).mkdir(QStringLiteral("zu")));
        QVERIFY(QFile::rename(page, path(QStringLiteral("zu/seite.html"))));
        // Mode 0 on zu forbids entering it, so zu/seite.html cannot be read.
        QCOMPARE(::chmod(QFile::encodeName(path(QStringLiteral("zu"))).constData(), 0), 0);
        // The message has to name the page at its new place.
        error.replace("%1/seite.html", "%1/zu/seite.html");
    }
    const QString named = kind == u"unreadable" ? path(QStringLiteral("zu/seite.html")) : page;
    // Rows with no tail get the default call.
    if (tail.isEmpty())
        tail = QStringList{"--on", "%P", "-o", "%1/kopie.html"};
    QStringList arguments{QStringLiteral("demo"), scheme};
    // %P becomes the page path as named; %1 in any other argument becomes the test folder.
    for (const QString &argument : tail)
        arguments << (argument == u"%P" ? named : QString(argument).replace(QStringLiteral("%1"), folder));
    const QString copy = path(QStringLiteral("kopie.html"));
    const ProcessRun run = runCli(arguments);
    ::chmod(QFile::encodeName(path(QStringLiteral("zu"))).constData(), 0755);
    // Once %1 becomes the folder's encoded path, stderr must match the message exactly.
    QCOMPARE(run.err, error.replace("%1", QFile::encodeName(folder)));
    QCOMPARE(run.exitCode, status);
    QCOMPARE(run.out, QByteArray());
    // No row leaves a copy, not even the usage errors whose calls name -o.
    QVERIFY(!QFile::exists(copy));
    // For the readable-page rows the page must still hold exactly the bytes written.
    if (kind == u"page")
        QCOMPARE(contentOf(page), bytes);
}

QTEST_GUILESS_MAIN(TestOwnPageCli)
#include "tst_ownpagecli.moc"
