// Reading a file below a folder: what lies in it is read, and no name, no
// link and no "..", however it is written, reaches a file outside; both by
// the kernel's resolution and by the walk that stands in where the kernel
// lacks it (which follows no link at all).
#include "saferead.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class TestReadBeneath : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsOnlyBelow_data();
    void readsOnlyBelow();
    void folderHandle();

private:
    // The temporary folder lives as long as the test object, so the tree built in initTestCase is
    // shared by every row; all reads start at its "seite" subfolder, and geheim.css and draussen
    // lie beside that folder, as targets that must never be read.
    QTemporaryDir m_root;
};

namespace {

// What a read gave: the bytes, "outside", or the fault's name.
QByteArray outcome(FileBeneath file)
{
    // Checked before any read, so a name that escapes never reaches readAll; "outside" is kept
    // apart from every fault name.
    if (file.outside)
        return "outside";
    ReadResult read = file.readAll();
    switch (read.fault) {
    case ReadResult::None: return "read: " + read.bytes;
    case ReadResult::Missing: return "missing";
    case ReadResult::Unreadable: return "unreadable";
    case ReadResult::Folder: return "folder";
    case ReadResult::Pipe: return "pipe";
    case ReadResult::Device: return "device";
    case ReadResult::Socket: return "socket";
    case ReadResult::TooLarge: return "too large";
    case ReadResult::OutOfMemory: return "out of memory";
    }
    // Reached only if the fault holds a value none of the cases name; the empty result then
    // matches no expected column.
    return {};
}

} // namespace

void TestReadBeneath::initTestCase()
{
    QVERIFY(m_root.isValid());
    const QDir root(m_root.path());
    // One mkpath makes both "seite" and "seite/sub".
    QVERIFY(root.mkpath(QStringLiteral("seite/sub")));
    QVERIFY(root.mkpath(QStringLiteral("draussen")));
    QVERIFY(writeContent(root.filePath(QStringLiteral("geheim.css")), "geheim"));
    QVERIFY(writeContent(root.filePath(QStringLiteral("draussen/x.css")), "draussen"));
    QVERIFY(writeContent(root.filePath(QStringLiteral("seite/a.css")), "a"));
    QVERIFY(writeContent(root.filePath(QStringLiteral("seite/sub/b.css")), "b"));
    // The target is stored as given, so a relative target resolves from the link's own folder:
    // "../../geheim.css" placed in seite/sub climbs to the root and reaches geheim.css.
    auto link = [&](const char *target, const char *name) {
        return ::symlink(target, QFile::encodeName(root.filePath(QLatin1StringView(name))).constData()) == 0;
    };
    QVERIFY(link(QFile::encodeName(root.filePath(QStringLiteral("geheim.css"))).constData(), "seite/absolut.css"));
    QVERIFY(link("../../geheim.css", "seite/sub/hinauf.css"));
    QVERIFY(link("a.css", "seite/innen.css"));
    // A folder link, so the escape happens midway through "ordner/x.css" and not at its last part.
    QVERIFY(link("../draussen", "seite/ordner"));
    // Through /proc/self/root the target resolves from the file system's root, outside "seite",
    // even though the link never names ".." or the folder above.
    QVERIFY(link("/proc/self/root/etc/hostname", "seite/magisch.css"));
    // A named pipe with no writer; its row expects "pipe", so a read that opened it and waited
    // would hang the test.
    QVERIFY(::mkfifo(QFile::encodeName(root.filePath(QStringLiteral("seite/pipe.css"))).constData(), 0644) == 0);
    QVERIFY(writeContent(root.filePath(QStringLiteral("seite/gross.css")), "x"));
    // Truncate grows the file to one byte over the limit without writing its bytes.
    QVERIFY(::truncate(QFile::encodeName(root.filePath(QStringLiteral("seite/gross.css"))).constData(),
                       maxSchemeFileSize + 1) == 0);
    // The same at exactly the limit, which folderHandle expects to be read whole.
    QVERIFY(writeContent(root.filePath(QStringLiteral("seite/genau.css")), "x"));
    QVERIFY(::truncate(QFile::encodeName(root.filePath(QStringLiteral("seite/genau.css"))).constData(),
                       maxSchemeFileSize) == 0);
}

void TestReadBeneath::readsOnlyBelow_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("byKernel");
    QTest::addColumn<QByteArray>("byWalk");

    QTest::newRow("in the folder") << QByteArray("a.css") << QByteArray("read: a") << QByteArray("read: a");
    QTest::newRow("below it") << QByteArray("sub/b.css") << QByteArray("read: b") << QByteArray("read: b");
    QTest::newRow("blanks in the way") << QByteArray("./sub//b.css") << QByteArray("read: b") << QByteArray("read: b");
    QTest::newRow("missing") << QByteArray("fehlt.css") << QByteArray("missing") << QByteArray("missing");
    // a.css is a regular file, so descending through it yields "missing", not some other fault.
    QTest::newRow("through a file") << QByteArray("a.css/b.css") << QByteArray("missing") << QByteArray("missing");
    QTest::newRow("a folder") << QByteArray("sub") << QByteArray("folder") << QByteArray("folder");
    QTest::newRow("a pipe, not waited on") << QByteArray("pipe.css") << QByteArray("pipe") << QByteArray("pipe");
    QTest::newRow("above the limit") << QByteArray("gross.css") << QByteArray("too large") << QByteArray("too large");
    QTest::newRow("up and out") << QByteArray("../geheim.css") << QByteArray("outside") << QByteArray("outside");
    QTest::newRow("down, then up and out") << QByteArray("sub/../../geheim.css") << QByteArray("outside")
                                           << QByteArray("outside");
    QTest::newRow("absolute") << QByteArray("/etc/hostname") << QByteArray("outside") << QByteArray("outside");
    // An empty name counts as outside; it never opens the folder itself.
    QTest::newRow("empty") << QByteArray() << QByteArray("outside") << QByteArray("outside");
    QTest::newRow("absolute link out") << QByteArray("absolut.css") << QByteArray("outside") << QByteArray("outside");
    QTest::newRow("relative link out") << QByteArray("sub/hinauf.css") << QByteArray("outside")
                                       << QByteArray("outside");
    QTest::newRow("folder link out") << QByteArray("ordner/x.css") << QByteArray("outside") << QByteArray("outside");
    QTest::newRow("link through /proc") << QByteArray("magisch.css") << QByteArray("outside") << QByteArray("outside");
    // The walk follows no link, not even one that stays inside.
    QTest::newRow("link inside") << QByteArray("innen.css") << QByteArray("read: a") << QByteArray("outside");
    // The path never leaves "seite", yet the walk reports it as outside because it contains "..".
    QTest::newRow("down and up, inside") << QByteArray("sub/../a.css") << QByteArray("read: a") << QByteArray("outside");
}

void TestReadBeneath::readsOnlyBelow()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, byKernel);
    QFETCH(QByteArray, byWalk);
    // The folder is opened anew for each row, and both resolutions below get the same handle and
    // name.
    const FolderHandle folder(QFile::encodeName(m_root.filePath(QStringLiteral("seite"))));
    QVERIFY(folder.isOpen());
    QCOMPARE(outcome(openFileBeneath(folder, name)), byKernel);
    QCOMPARE(outcome(openFileBeneathByWalk(folder, name)), byWalk);
}

void TestReadBeneath::folderHandle()
{
    // A file of exactly the limit is read whole; each file says which it is.
    const FolderHandle folder(QFile::encodeName(m_root.filePath(QStringLiteral("seite"))));
    FileBeneath exact = openFileBeneath(folder, "genau.css");
    QVERIFY(exact.isOpen());
    QCOMPARE(exact.readAll().bytes.size(), maxSchemeFileSize);
    // "./a.css" names the same file as "a.css", so the inode and device must match, while
    // sub/b.css must differ.
    const FileBeneath a = openFileBeneath(folder, "a.css"), again = openFileBeneath(folder, "./a.css");
    const FileBeneath b = openFileBeneath(folder, "sub/b.css");
    QVERIFY(a.inode != 0);
    QCOMPARE(again.inode, a.inode);
    QCOMPARE(again.device, a.device);
    QVERIFY(b.inode != a.inode);

    // A regular file and a missing path both leave the handle closed.
    QVERIFY(!FolderHandle(QFile::encodeName(m_root.filePath(QStringLiteral("seite/a.css")))).isOpen());
    QVERIFY(!FolderHandle("/gibt/es/nicht").isOpen());
    // A default handle is never open; opening through it reports "missing", not "outside".
    QCOMPARE(outcome(openFileBeneath(FolderHandle(), "a.css")), QByteArray("missing"));
    // Both "/" and "/." count as the root, while "seite" does not.
    QVERIFY(FolderHandle("/").isRoot());
    QVERIFY(FolderHandle("/.").isRoot());
    QVERIFY(!folder.isRoot());
}

QTEST_GUILESS_MAIN(TestReadBeneath)
#include "tst_readbeneath.moc"
