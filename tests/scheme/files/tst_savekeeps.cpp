// A save changes nothing of the old file but its content: owner, group,
// mode with its special bits, access control list, extended attributes and
// hard links are compared before and after, on the path that replaces the
// file (a new inode) and on the one that writes it in place (the same
// inode). Each save runs in a child process (faultwriter), as the test's own
// user or, as root, as the user nobody through setpriv.
#include "expectedtexts.h"
#include "processrun.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

const QByteArray oldContent("[Other]\r\nx=1\r\n");
const uid_t nobody = 65534;

// Everything of a file but its content.
struct Properties {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    nlink_t links = 0;
    ino_t inode = 0;
    QStringList attributes; // "name=hex of the value", sorted
};

Properties propertiesOf(const QString &fileName)
{
    Properties p;
    const QByteArray native = QFile::encodeName(fileName);
    struct stat st;
    if (::stat(native.constData(), &st) != 0)
        return p;
    p = {st.st_uid, st.st_gid, st.st_mode & 07777, st.st_nlink, st.st_ino, {}};
    char names[4096];
    const ssize_t size = ::listxattr(native.constData(), names, sizeof names);
    for (ssize_t i = 0; i < size; i += ssize_t(qstrlen(names + i)) + 1) {
        char value[4096];
        const ssize_t length = ::getxattr(native.constData(), names + i, value, sizeof value);
        p.attributes << QString::fromLatin1(names + i) + u'=' + QString::fromLatin1(QByteArray(value, int(length)).toHex());
    }
    p.attributes.sort();
    return p;
}

// system.posix_acl_access as the kernel keeps it: the owner, one named user
// and the mask read-write, the owning group and others nothing.
QByteArray accessListFor(uid_t user)
{
    QByteArray acl;
    const auto put = [&acl](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl.append(char((value >> (8 * i)) & 0xFF));
    };
    put(2, 4); // version
    const quint32 none = 0xFFFFFFFF;
    const quint32 entries[][3] = {{0x01, 6, none}, {0x02, 6, user}, {0x04, 0, none}, {0x10, 6, none}, {0x20, 0, none}};
    for (const auto &entry : entries) {
        put(entry[0], 2);
        put(entry[1], 2);
        put(entry[2], 4);
    }
    return acl;
}

} // namespace

class TestSaveKeeps : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keepsEverythingButContent_data();
    void keepsEverythingButContent();
    void killedSaveLeavesOneWholeVersion_data();
    void killedSaveLeavesOneWholeVersion();
    void keepsInodeFlags_data();
    void keepsInodeFlags();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSaveKeeps::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("f")));
    // As root the writer may be nobody, who has to reach and use the folder.
    QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(m_dir->filePath(QStringLiteral("f"))).constData(), 0777) == 0);
}

void TestSaveKeeps::cleanup()
{
    ::chmod(QFile::encodeName(m_dir->filePath(QStringLiteral("f"))).constData(), 0777);
    m_dir.reset();
}

void TestSaveKeeps::keepsEverythingButContent_data()
{
    QTest::addColumn<QString>("kind");       // scheme or page
    QTest::addColumn<QString>("writer");     // self, nobody, or nobody in the group users
    QTest::addColumn<QString>("owner");      // of the file: self, nobody or root
    QTest::addColumn<QString>("group");      // self, nobody or users
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("accessList");    // an entry giving nobody read and write
    QTest::addColumn<bool>("attribute");     // user.origin
    QTest::addColumn<bool>("hardLink");      // a second name in the folder
    QTest::addColumn<bool>("closedFolder");  // no new file can be made in the folder
    QTest::addColumn<bool>("inPlace");       // the same inode afterwards

    QTest::newRow("plain own file") << "scheme" << "self" << "self" << "self" << 0640 << false << false
                                    << false << false << false;
    QTest::newRow("set-user-ID, set-group-ID, sticky")
        << "page" << "self" << "self" << "self" << 07755 << false << false << false << false << false;
    QTest::newRow("access control list") << "scheme" << "self" << "self" << "self" << 0600 << true << false
                                         << false << false << false;
    QTest::newRow("user attribute") << "page" << "self" << "self" << "self" << 0644 << false << true << false
                                    << false << false;
    QTest::newRow("second hard link, with list and attribute")
        << "scheme" << "self" << "self" << "self" << 0660 << true << true << true << false << true;
    QTest::newRow("closed folder, with list and set-user-ID")
        << "page" << "self" << "self" << "self" << 04744 << true << false << false << true << true;

    // These need a second user; as root the writer or the file is nobody's.
    QTest::newRow("root saves nobody's file")
        << "scheme" << "self" << "nobody" << "nobody" << 0664 << true << true << false << false << false;
    QTest::newRow("nobody saves a file of a group of theirs")
        << "scheme" << "nobody in users" << "nobody" << "users" << 02664 << false << true << false << false
        << false;
    QTest::newRow("nobody saves a file of a group not theirs")
        << "page" << "nobody" << "nobody" << "users" << 0664 << false << false << false << false << true;
    QTest::newRow("nobody saves root's writable file")
        << "scheme" << "nobody" << "root" << "root" << 0666 << true << false << false << false << true;
}

void TestSaveKeeps::keepsEverythingButContent()
{
    QFETCH(QString, kind);
    QFETCH(QString, writer);
    QFETCH(QString, owner);
    QFETCH(QString, group);
    QFETCH(int, mode);
    QFETCH(bool, accessList);
    QFETCH(bool, attribute);
    QFETCH(bool, hardLink);
    QFETCH(bool, closedFolder);
    QFETCH(bool, inPlace);

    const bool root = ::geteuid() == 0;
    if (!root && (writer != u"self" || owner != u"self" || group != u"self"))
        QSKIP("needs a second user (a file of nobody, or saving as nobody), which takes root; runs as root (CI)");
    const struct group *users = ::getgrnam("users");
    if (group == u"users" && !users)
        QSKIP("the system has no group \"users\"");
    if (writer != u"self" && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("setpriv (package util-linux) is missing");

    const QString folder = m_dir->filePath(QStringLiteral("f"));
    const QString path = folder + (kind == u"scheme" ? QStringLiteral("/s.kwm") : QStringLiteral("/p.html"));
    const QByteArray native = QFile::encodeName(path);
    QVERIFY(writeContent(path, oldContent));
    const auto idOf = [&](const QString &who, bool isGroup) -> uint {
        if (who == u"nobody")
            return nobody;
        if (who == u"root")
            return 0;
        if (who == u"users")
            return users->gr_gid;
        return isGroup ? ::getegid() : ::geteuid();
    };
    QVERIFY(::chown(native.constData(), idOf(owner, false), idOf(group, true)) == 0);
    if (attribute && ::setxattr(native.constData(), "user.origin", "kept", 4, 0) != 0)
        QSKIP("the file system of the temporary folder takes no user.* attributes");
    const QByteArray acl = accessListFor(nobody);
    if (accessList && ::setxattr(native.constData(), "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0) != 0)
        QSKIP("the file system of the temporary folder takes no access control lists");
    QVERIFY(::chmod(native.constData(), mode_t(mode)) == 0); // after the list, which sets the group bits
    const QString link = folder + QStringLiteral("/link");
    if (hardLink)
        QVERIFY(::link(native.constData(), QFile::encodeName(link).constData()) == 0);

    const Properties before = propertiesOf(path);
    QCOMPARE(before.mode, mode_t(mode));
    QCOMPARE(before.attributes.size(), int(accessList) + int(attribute));

    bool closed = closedFolder;
    if (closedFolder && root && writer == u"self") {
        writer = QStringLiteral("nobody"); // root may create files in any folder
        QVERIFY(::chown(native.constData(), nobody, nobody) == 0);
        QVERIFY(::chmod(native.constData(), mode_t(mode)) == 0);
    }
    if (closed)
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    const Properties expected = propertiesOf(path);

    QString program = QStringLiteral(FAULTWRITER);
    QStringList arguments = {kind, path};
    if (writer != u"self") {
        const QString groups = writer == u"nobody in users"
            ? QStringLiteral("--groups=%1").arg(users->gr_gid)
            : QStringLiteral("--clear-groups");
        arguments = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), groups,
                                QStringLiteral("--"), program}
            + arguments;
        program = QStringLiteral("setpriv");
    }
    const ProcessRun save = runProcess(program, arguments, {.timeoutMs = 30000});
    QVERIFY2(save.started && !save.timedOut, save.report().constData());
    QCOMPARE(save.err, QByteArray());
    QCOMPARE(save.out, QByteArray("ok\n"));

    QCOMPARE(contentOf(path), kind == u"scheme" ? oldContent + defaultSchemeFile : QByteArray(4096, 'p'));
    const Properties after = propertiesOf(path);
    QCOMPARE(after.owner, expected.owner);
    QCOMPARE(after.group, expected.group);
    QCOMPARE(QString::number(after.mode, 8), QString::number(expected.mode, 8));
    QCOMPARE(after.attributes, expected.attributes);
    QCOMPARE(after.links, expected.links);
    QCOMPARE(after.inode == expected.inode, inPlace);
    if (hardLink)
        QCOMPARE(propertiesOf(link).inode, after.inode);

    // Neither the temporary file nor the copy of the old content is left.
    QStringList names = {QFileInfo(path).fileName()};
    if (hardLink)
        names << QStringLiteral("link");
    names.sort();
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
}

void TestSaveKeeps::killedSaveLeavesOneWholeVersion_data()
{
    QTest::addColumn<bool>("hardLink");  // written in place, with the old content copied first
    QTest::addColumn<QString>("folder"); // shared (0777), own (0755) or closed (0555)
    QTest::addColumn<bool>("shorter");   // the new content shorter than the old
    QTest::newRow("replaced") << false << "shared" << false;
    QTest::newRow("in place") << true << "shared" << false;
    QTest::newRow("in place, in a folder of one's own") << true << "own" << false;
    QTest::newRow("in place, closed folder, longer content") << false << "closed" << false;
    QTest::newRow("in place, closed folder, shorter content") << false << "closed" << true;
}

// A save killed at a random moment leaves the old or the new file whole and
// no temporary file; written in place, a cut-off file is possible, but a
// copy then holds the old content whole: beside the file in a folder of the
// user's own, else in the state folder. Any copy left is whole, the file's
// owner's and no more open than the file. As root the file is nobody's, and
// in the closed folder nobody saves it.
void TestSaveKeeps::killedSaveLeavesOneWholeVersion()
{
    QFETCH(bool, hardLink);
    QFETCH(QString, folder);
    QFETCH(bool, shorter);
    const bool root = ::geteuid() == 0;
    if (root && folder == u"closed" && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("setpriv (package util-linux) is missing");

    const QString dir = m_dir->filePath(QStringLiteral("f"));
    const QByteArray nativeDir = QFile::encodeName(dir);
    const QString path = dir + QStringLiteral("/p.html");
    const QByteArray native = QFile::encodeName(path);
    const QString state = m_dir->filePath(QStringLiteral("state"));
    const QString copies = state + QStringLiteral("/mykolbrin");
    QVERIFY(QDir().mkpath(copies));
    const uid_t owner = root ? nobody : ::geteuid();
    QVERIFY(::chown(QFile::encodeName(state).constData(), owner, owner) == 0);
    QVERIFY(::chown(QFile::encodeName(copies).constData(), owner, owner) == 0);
    QVERIFY(writeContent(path, {}));
    QVERIFY(::chown(native.constData(), owner, owner) == 0);
    QVERIFY(::chmod(native.constData(), 0640) == 0);
    if (hardLink)
        QVERIFY(::link(native.constData(), QFile::encodeName(dir + QStringLiteral("/link")).constData()) == 0);
    QVERIFY(::chmod(nativeDir.constData(), folder == u"own" ? 0755 : folder == u"closed" ? 0555 : 0777) == 0);

    const QByteArray old(shorter ? 8 * 1024 * 1024 : 4 * 1024 * 1024, 'o');
    const QByteArray fresh(shorter ? 4 * 1024 * 1024 : 8 * 1024 * 1024, 'p');
    QString program = QStringLiteral(FAULTWRITER);
    QStringList arguments = shorter ? QStringList{QStringLiteral("fill"), path, QStringLiteral("p"), QString::number(fresh.size())}
                                    : QStringList{QStringLiteral("bigpage"), path};
    if (root && folder == u"closed") {
        arguments = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                QStringLiteral("--clear-groups"), QStringLiteral("--"), program}
            + arguments;
        program = QStringLiteral("setpriv");
    }
    ProcessOptions options;
    options.environment.insert(QStringLiteral("XDG_STATE_HOME"), state);

    for (int round = 0; round < 8; ++round) {
        // Truncated in place: keeps the inode, its owner and its link.
        const int fd = ::open(native.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, old.constData(), size_t(old.size())), ssize_t(old.size()));
        ::close(fd);
        // The deadline is the random moment of the kill, over the whole
        // save: the start, the copy, the writing and the syncs.
        options.timeoutMs = int(QRandomGenerator::global()->bounded(600));
        const ProcessRun save = runProcess(program, arguments, options);
        QVERIFY2(save.started, save.report().constData());

        QStringList left;
        for (const QString &name : QDir(dir).entryList(QDir::Files | QDir::Hidden)) {
            if (name != u"p.html" && name != u"link")
                left << dir + u'/' + name;
        }
        for (const QString &name : QDir(copies).entryList(QDir::Files | QDir::Hidden))
            left << copies + u'/' + name;
        const QByteArray content = contentOf(path);
        const QString what = QStringLiteral("round %1, killed after %2 ms: ").arg(round).arg(options.timeoutMs);
        if (content != old && content != fresh)
            QVERIFY2(!left.isEmpty(), qPrintable(what + QStringLiteral("a cut-off file of %1 bytes and no copy").arg(content.size())));
        for (const QString &copy : left) {
            QVERIFY2(copy.endsWith(u'~') && (hardLink || folder == u"closed"), qPrintable(what + QStringLiteral("left behind: ") + copy));
            QVERIFY2(QFileInfo(copy).fileName().startsWith(folder == u"own" ? QStringLiteral("p.html.") : QStringLiteral("%")),
                     qPrintable(what + QStringLiteral("a copy in the wrong place: ") + copy));
            QVERIFY2(contentOf(copy) == old, qPrintable(what + QStringLiteral("a copy that is not whole: ") + copy));
            struct stat st;
            QVERIFY(::stat(QFile::encodeName(copy).constData(), &st) == 0);
            QCOMPARE(st.st_uid, owner);
            QVERIFY2((st.st_mode & 07777 & ~mode_t(0640)) == 0, qPrintable(what + QString::number(st.st_mode & 07777, 8)));
            QVERIFY(::unlink(QFile::encodeName(copy).constData()) == 0);
        }
    }
}

void TestSaveKeeps::keepsInodeFlags_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("flags"); // as chattr sets them
    QTest::newRow("page: synchronous, no dump, no access time (chattr +S +d +A)")
        << "page" << int(FS_SYNC_FL | FS_NODUMP_FL | FS_NOATIME_FL);
    QTest::newRow("scheme: no dump (chattr +d)") << "scheme" << int(FS_NODUMP_FL);
}

// The flags live in the inode; a replacement has to be given them.
void TestSaveKeeps::keepsInodeFlags()
{
    QFETCH(QString, kind);
    QFETCH(int, flags);
    const QString path = m_dir->filePath(QStringLiteral("f/file"));
    QVERIFY(writeContent(path, oldContent));
    const auto flagsOf = [&path](int *value) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        const bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, value) == 0;
        if (fd >= 0)
            ::close(fd);
        return ok;
    };
    int before = 0;
    if (!flagsOf(&before))
        QSKIP("the file system of the temporary folder has no inode flags");
    before |= flags;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const bool set = ::ioctl(fd, FS_IOC_SETFLAGS, &before) == 0;
    ::close(fd);
    if (!set)
        QSKIP("the file system of the temporary folder takes none of these inode flags");

    const ProcessRun save = runProcess(QStringLiteral(FAULTWRITER), {kind, path}, {.timeoutMs = 30000});
    QCOMPARE(save.out, QByteArray("ok\n"));
    QCOMPARE(contentOf(path), kind == u"scheme" ? oldContent + defaultSchemeFile : QByteArray(4096, 'p'));
    int after = 0;
    QVERIFY(flagsOf(&after));
    QCOMPARE(QString::number(after & flags, 16), QString::number(flags, 16));
}

QTEST_GUILESS_MAIN(TestSaveKeeps)
#include "tst_savekeeps.moc"
