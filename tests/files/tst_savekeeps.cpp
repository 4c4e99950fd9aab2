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
    QTest::addColumn<bool>("hardLink"); // written in place, with the old content copied beside
    QTest::newRow("replaced") << false;
    QTest::newRow("in place") << true;
}

// A save killed at a random moment leaves the old or the new file whole and
// no temporary file; written in place, a cut-off file is possible, but the
// copy beside then holds the old content whole.
void TestSaveKeeps::killedSaveLeavesOneWholeVersion()
{
    QFETCH(bool, hardLink);
    const QString folder = m_dir->filePath(QStringLiteral("f"));
    const QString path = folder + QStringLiteral("/p.html");
    const QByteArray old(4 * 1024 * 1024, 'o');
    const QByteArray fresh(8 * 1024 * 1024, 'p');
    if (hardLink) {
        QVERIFY(writeContent(path, {}));
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(folder + QStringLiteral("/link")).constData()) == 0);
    }

    for (int round = 0; round < 12; ++round) {
        QVERIFY(writeContent(path, old)); // truncates in place: keeps the inode and its link
        // The deadline is the random moment of the kill.
        const int killAfterMs = int(QRandomGenerator::global()->bounded(120));
        const ProcessRun save = runProcess(QStringLiteral(FAULTWRITER), {QStringLiteral("bigpage"), path},
                                           {.timeoutMs = killAfterMs});
        QVERIFY2(save.started, save.report().constData());

        const QByteArray content = contentOf(path);
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral("p.html"));
        left.removeAll(QStringLiteral("link"));
        if (content != old && content != fresh) {
            QVERIFY2(hardLink, qPrintable(QStringLiteral("round %1: a cut-off file of %2 bytes").arg(round).arg(content.size())));
            QCOMPARE(left.size(), 1);
            QCOMPARE(contentOf(folder + u'/' + left.first()), old);
        }
        for (const QString &name : left) {
            QVERIFY2(hardLink && name.endsWith(u'~'), qPrintable(QStringLiteral("left behind: ") + name));
            QVERIFY(QFile::remove(folder + u'/' + name));
        }
    }
}

QTEST_GUILESS_MAIN(TestSaveKeeps)
#include "tst_savekeeps.moc"
