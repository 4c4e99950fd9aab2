// kolbrin-cli modernize as a script sees it: the report on standard output,
// the notes and errors on standard error, the pages and their metadata, the
// exit status.
#include "processrun.h"
#include "safesave.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <utime.h>

namespace {

// Runs the built tool, whose path comes from the KOLBRIN_CLI macro, with the given arguments and a
// 30-second limit, so a hanging call fails the test instead of stalling the whole run.
ProcessRun runCli(const QStringList &arguments)
{
    return runProcess(QStringLiteral(KOLBRIN_CLI), arguments, {.timeoutMs = 30000});
}

// Old-style fixture with CR LF line ends, non-ASCII title bytes written as escapes, and seven
// scrollbar-*-color properties in one BODY rule; the seven is the count the expected report names.
const QByteArray oldPage("<html>\r\n<head>\r\n<title>Gr\xfc\xdf" "e</title>\r\n<style type=\"text/css\">\r\nBODY {\r\n"
                         "  scrollbar-arrow-color: #000000;\r\n  scrollbar-track-color: #C0C0C0;\r\n"
                         "  scrollbar-3dlight-color: #DFDFDF;\r\n  scrollbar-highlight-color: #FFFFFF;\r\n"
                         "  scrollbar-darkshadow-color: #404040;\r\n  scrollbar-shadow-color: #808080;\r\n"
                         "  scrollbar-face-color: #D4D0C8;\r\n}\r\n</style>\r\n</head>\r\n<body>\r\n</body>\r\n</html>");
// A page that is already modern: one scrollbar-color rule and no old properties, so the tool must
// report nothing to do and leave its bytes, time and inode alone.
const QByteArray todaysPage("<!DOCTYPE html>\n<html><head><style>html { scrollbar-color: #d4d0c8 #c0c0c0; }</style>"
                            "</head><body></body></html>\n");

// What the old page keeps: its head before the style and everything after it.
bool keepsTheRest(const QByteArray &page)
{
    // Three checks at once: the bytes before the style body and after it are exactly the old
    // page's, so CR LF ends and the escaped title bytes survive; the style now opens with an
    // @media block; and the face and track colours come back lower-cased as one scrollbar-color
    // value, face #D4D0C8 first and then track #C0C0C0, with no old property left.
    return page.startsWith("<html>\r\n<head>\r\n<title>Gr\xfc\xdf" "e</title>\r\n<style type=\"text/css\">\r\n@media")
        && page.endsWith("}\r\n</style>\r\n</head>\r\n<body>\r\n</body>\r\n</html>")
        && page.contains("scrollbar-color: #d4d0c8 #c0c0c0;") && !page.contains("scrollbar-face-color");
}

// Compared whole with the defaulted ==, so a rewrite with identical bytes still shows, as a newer
// mtime or, if the save goes through a new file, as a different inode.
struct FileState {
    QByteArray bytes;
    // Nanoseconds since the epoch: 2 s and 5 ns become 2000000005.
    qint64 mtime = 0;
    ino_t inode = 0;
    // Only the permission bits, as masked in stateOf.
    mode_t mode = 0;
    friend bool operator==(const FileState &, const FileState &) = default;
};

FileState stateOf(const QString &name)
{
    struct stat st{};
    // A path that cannot be stat'ed yields the default state, with empty bytes and zero fields, so
    // it equals only another missing file's state.
    if (::stat(QFile::encodeName(name).constData(), &st) != 0)
        return {};
    // Masking st_mode with 07777 drops the file-type bits, so only the permission, setuid, setgid
    // and sticky bits are compared.
    return {contentOf(name), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, st.st_ino,
            mode_t(st.st_mode & 07777)};
}

// An hour ago, so that any write would show in the time.
bool backdate(const QString &name)
{
    // Sets the access time and modification time alike. The two time() calls may fall in different
    // seconds, which does not matter for an hour's margin.
    const struct utimbuf times{::time(nullptr) - 3600, ::time(nullptr) - 3600};
    // utime returns 0 on success, so a failed backdate fails the caller's QVERIFY.
    return ::utime(QFile::encodeName(name).constData(), &times) == 0;
}

// The report text for the old page. An expected output line is the page's encoded path, then ": ",
// then this text.
const QByteArray replacedAll("7 alte Eigenschaften ersetzt, Regeln f\xc3\xbcr die ganze Seite eingef\xc3\xbcgt\n");

} // namespace

// init gives each slot a fresh temporary folder, so the fixtures and outputs of one test never
// reach the next.
class TestModernizeCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void folderInPlace();
    void severalPagesIntoFolder();
    void onePageToFile();
    void failedSaveLeavesThePage();
    void usageErrors_data();
    void usageErrors();
    void errors_data();
    void errors();

private:
    QString write(const QString &name, const QByteArray &bytes);
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Replaced in init before every test; dropping the old pointer removes the previous folder and
    // its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestModernizeCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestModernizeCli::write(const QString &name, const QByteArray &bytes)
{
    // Creates missing parent folders first, so fixtures may sit in subfolders such as site/unter.
    QDir().mkpath(QFileInfo(path(name)).path());
    // A fixture that cannot be written aborts the whole run, since no test can go on without it.
    if (!writeContent(path(name), bytes))
        qFatal("cannot write the fixture %s", qPrintable(name));
    return path(name);
}

void TestModernizeCli::folderInPlace()
{
    // The upper-case .HTM extension still counts as a page, while notiz.txt with the same old
    // content is skipped.
    const QString old = write(QStringLiteral("site/alt.HTM"), oldPage);
    const QString today = write(QStringLiteral("site/heute.html"), todaysPage);
    // A page one folder down: the expected output lists only the two top-level pages, and its
    // state must not change, so the folder is not walked into.
    const QString deeper = write(QStringLiteral("site/unter/tief.html"), oldPage);
    const QString other = write(QStringLiteral("site/notiz.txt"), oldPage);
    // Mode 0640, so a save that wrote a fresh file with default permissions would show in the mode
    // comparison below.
    QVERIFY(QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    for (const QString &name : {old, today, deeper, other})
        QVERIFY(backdate(name));
    // Taken after backdating, so any later write, even of the same bytes, changes the compared
    // mtime.
    const FileState todayBefore = stateOf(today), deeperBefore = stateOf(deeper), otherBefore = stateOf(other);
    const FileState oldBefore = stateOf(old);

    // Here the option follows the folder; the second call puts it before the page, so both orders
    // are tested.
    const ProcessRun run = runCli({QStringLiteral("modernize"), path(QStringLiteral("site")), QStringLiteral("--in-place")});
    QVERIFY2(run.exitedNormally() && run.exitCode == 0, run.report().constData());
    // One line for each page handled, alt.HTM first and heute.html second, and nothing for the
    // text file or the subfolder.
    QCOMPARE(run.out, QFile::encodeName(old) + ": " + replacedAll + QFile::encodeName(today)
                          + ": nichts zu modernisieren\n");
    QCOMPARE(run.err, QByteArray());
    const FileState oldAfter = stateOf(old);
    QVERIFY(keepsTheRest(oldAfter.bytes));
    QCOMPARE(oldAfter.mode, oldBefore.mode); // the save keeps the mode
    // The page was backdated an hour, so its rewrite must carry a different time.
    QVERIFY(oldAfter.mtime != oldBefore.mtime);
    // Untouched: not written at all, not even its time.
    QVERIFY(stateOf(today) == todayBefore);
    QVERIFY(stateOf(deeper) == deeperBefore);
    QVERIFY(stateOf(other) == otherBefore);

    // Once more: nothing left to do anywhere, and that is no failure.
    const FileState modernised = stateOf(old);
    // A single page instead of a folder, with --in-place first.
    const ProcessRun again = runCli({QStringLiteral("modernize"), QStringLiteral("--in-place"), old});
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(again.out, QFile::encodeName(old) + ": nichts zu modernisieren\n");
    // Exit 0 and an unchanged state: a page with nothing left to do is neither written nor treated
    // as an error.
    QVERIFY(stateOf(old) == modernised);
}

void TestModernizeCli::severalPagesIntoFolder()
{
    // Pages from two different folders; the output folder takes each one under its base name.
    const QString old = write(QStringLiteral("a/alt.html"), oldPage);
    const QString today = write(QStringLiteral("b/heute.html"), todaysPage);
    // The output folder has to exist beforehand; errors() shows that a missing one fails the call.
    QVERIFY(QDir().mkpath(path(QStringLiteral("neu"))));
    const ProcessRun run = runCli({QStringLiteral("modernize"), old, today, QStringLiteral("-o"), path(QStringLiteral("neu"))});
    QVERIFY2(run.exitCode == 0, run.report().constData());
    QCOMPARE(run.out, QFile::encodeName(old) + ": " + replacedAll + QFile::encodeName(today)
                          + ": nichts zu modernisieren\n");
    // With -o the originals keep their bytes.
    QCOMPARE(contentOf(old), oldPage);
    QCOMPARE(contentOf(today), todaysPage);
    QVERIFY(keepsTheRest(contentOf(path(QStringLiteral("neu/alt.html")))));
    // The folder holds every page, the one with nothing to do as it was.
    QCOMPARE(contentOf(path(QStringLiteral("neu/heute.html"))), todaysPage);
}

void TestModernizeCli::onePageToFile()
{
    const QString old = write(QStringLiteral("alt.html"), oldPage);
    // -o comes before the page here; a name that is not an existing folder is taken as the name of
    // the output file.
    const ProcessRun run = runCli({QStringLiteral("modernize"), QStringLiteral("-o"), path(QStringLiteral("neu.html")), old});
    QVERIFY2(run.exitCode == 0, run.report().constData());
    QCOMPARE(contentOf(old), oldPage);
    QVERIFY(keepsTheRest(contentOf(path(QStringLiteral("neu.html")))));
    // -o naming the page itself changes nothing where there is nothing to do.
    const QString today = write(QStringLiteral("heute.html"), todaysPage);
    // Backdated so that even an identical rewrite would change the mtime and fail the comparison
    // below.
    QVERIFY(backdate(today));
    const FileState before = stateOf(today);
    const ProcessRun itself = runCli({QStringLiteral("modernize"), today, QStringLiteral("-o"), today});
    QCOMPARE(itself.exitCode, 0);
    QVERIFY(stateOf(today) == before);
    // An existing folder takes the page under its own name.
    QVERIFY(QDir().mkpath(path(QStringLiteral("ziel"))));
    // ziel exists as a folder, so the page lands at ziel/alt.html.
    const ProcessRun into = runCli({QStringLiteral("modernize"), old, QStringLiteral("-o"), path(QStringLiteral("ziel"))});
    QCOMPARE(into.exitCode, 0);
    QVERIFY(keepsTheRest(contentOf(path(QStringLiteral("ziel/alt.html")))));
}

void TestModernizeCli::failedSaveLeavesThePage()
{
    // A file without write permission is refused to every user, root
    // included (safesave.h), so this fails the save as root too.
    const QString locked = write(QStringLiteral("site/a.html"), oldPage);
    const QString open = write(QStringLiteral("site/b.html"), oldPage);
    // Mode 0444 while the folder stays writable, so only the page itself lacks write permission.
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(backdate(locked));
    const FileState before = stateOf(locked);
    const ProcessRun run = runCli({QStringLiteral("modernize"), QStringLiteral("--in-place"), path(QStringLiteral("site"))});
    // Exit 1 because one page could not be saved, even though the other one was.
    QCOMPARE(run.exitCode, 1);
    // Only the start is compared, so the message may go on after its first sentence.
    QVERIFY2(run.err.startsWith("kolbrin-cli: Datei \"" + QFile::encodeName(locked) + "\" kann nicht erstellt werden."),
             run.err.constData());
    QVERIFY(stateOf(locked) == before);
    // The other page of the call is done all the same.
    QCOMPARE(run.out, QFile::encodeName(open) + ": " + replacedAll);
    QVERIFY(keepsTheRest(contentOf(open)));
    // The failed save must not leave any backup copy beside the page.
    QCOMPARE(backupCopies(locked).size(), 0);
}

void TestModernizeCli::usageErrors_data()
{
    // Each row holds the arguments after "modernize" and the first line of the expected error,
    // without the tool's prefix and the closing full stop.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("no page") << QStringList{QStringLiteral("--in-place")} << QByteArray("Die Seite fehlt");
    QTest::newRow("neither -o nor --in-place")
        << QStringList{QStringLiteral("a.html")} << QByteArray("Es fehlt -o AUSGABE oder --in-place");
    QTest::newRow("both") << QStringList{QStringLiteral("a.html"), QStringLiteral("-o"), QStringLiteral("b.html"),
                                         QStringLiteral("--in-place")}
                          << QByteArray("-o und --in-place schlie\xc3\x9f" "en einander aus");
    QTest::newRow("-o without a name") << QStringList{QStringLiteral("a.html"), QStringLiteral("-o")}
                                       << QByteArray("Nach -o fehlt der Name der Seite oder des Ordners");
    QTest::newRow("-o twice") << QStringList{QStringLiteral("a.html"), QStringLiteral("-o"), QStringLiteral("b"),
                                             QStringLiteral("-o"), QStringLiteral("c")}
                              << QByteArray("-o ist doppelt angegeben");
    // A near miss of --in-place is refused as an option, not taken as the name of a page.
    QTest::newRow("unknown option") << QStringList{QStringLiteral("a.html"), QStringLiteral("--inplace")}
                                    << QByteArray("Unbekannte Option \"--inplace\"");
    // An empty argument where a page belongs, which is a different case from no page at all.
    QTest::newRow("empty page name") << QStringList{QString(), QStringLiteral("--in-place")}
                                     << QByteArray("Der Name einer Seite ist leer");
}

void TestModernizeCli::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    // The named pages do not exist, and the usage errors still win, so they are found before any
    // file is looked at.
    const ProcessRun run = runCli(QStringList{QStringLiteral("modernize")} + arguments);
    // Exit 2 marks usage errors, apart from the 1 of pages that fail.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    // Only the first line is compared; if stderr holds no newline, indexOf gives -1 and left(-1)
    // keeps all of it.
    QCOMPARE(run.err.left(run.err.indexOf('\n')), "kolbrin-cli: " + message + ".");
}

void TestModernizeCli::errors_data()
{
    QTest::addColumn<QStringList>("pages"); // below the test's folder
    QTest::addColumn<QString>("output");   // below it too; empty: --in-place
    QTest::addColumn<QByteArray>("message");
    // "@" in a message stands for the test folder and is replaced in errors(); a page named fehlt…
    // is never written.
    QTest::newRow("missing page") << QStringList{QStringLiteral("fehlt.html")} << QString()
                                  << QByteArray("Die Seite \"@/fehlt.html\" gibt es nicht.\n");
    QTest::newRow("output folder missing for several pages")
        << QStringList{QStringLiteral("a/alt.html"), QStringLiteral("b/alt2.html")} << QStringLiteral("nirgends")
        << QByteArray("Den Ordner \"@/nirgends\" f\xc3\xbcr die Seiten gibt es nicht.\n");
    // Two pages with the same base name from two folders would both land at neu/alt.html, so the
    // call is refused before anything is written.
    QTest::newRow("two pages of one name into a folder")
        << QStringList{QStringLiteral("a/alt.html"), QStringLiteral("b/alt.html")} << QStringLiteral("neu")
        << QByteArray("Zwei Seiten hei\xc3\x9f" "en \"alt.html\"; in \"@/neu\" f\xc3\xa4nde nur eine Platz.\n");
}

void TestModernizeCli::errors()
{
    QFETCH(QStringList, pages);
    QFETCH(QString, output);
    QFETCH(QByteArray, message);
    QStringList arguments{QStringLiteral("modernize")};
    for (const QString &page : pages)
        arguments << (page.startsWith(u"fehlt") ? path(page) : write(page, oldPage));
    // neu exists in every row, even where no row names it, so the final check that it holds no
    // file means something in each case.
    QVERIFY(QDir().mkpath(path(QStringLiteral("neu"))));
    if (output.isEmpty())
        arguments << QStringLiteral("--in-place");
    else
        arguments << QStringLiteral("-o") << path(output);
    const ProcessRun run = runCli(arguments);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "kolbrin-cli: " + QByteArray(message).replace("@", QFile::encodeName(m_dir->path())));
    // Nothing was written anywhere.
    for (const QString &page : pages)
        if (!page.startsWith(u"fehlt"))
            QCOMPARE(contentOf(path(page)), oldPage);
    // In the name-clash row neu was the target, and it must still hold no file.
    QCOMPARE(QDir(path(QStringLiteral("neu"))).entryList(QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(TestModernizeCli)
#include "tst_modernizecli.moc"
