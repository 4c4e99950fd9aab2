// Saves that meet links, another user in a shared folder, and each other.
// A save writes the file that the kernel finds under the name (links whose
// targets are no UTF-8, ".." after a linked folder), stops without a change
// when the name leads to another file once it holds the lock, and never
// mixes with a second save of the same file, on the path that replaces the
// file and on the one that writes it in place. Saves run in child processes
// (faultwriter) where they meet something else.
#include "expectedtexts.h"
#include "kolbrinerrors.h"
#include "processrun.h"
#include "schemefile.h"
#include "testfiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray oldContent("[Other]\r\nx=1\r\n");
// Every pre-made file starts with this text; a save into an existing file keeps it and adds the
// scheme section after it, so the test expects oldContent followed by defaultSchemeFile there.
const uid_t saver = 65534;      // nobody
const uid_t folderOwner = 65533; // any other number will do; setpriv needs no account

// Creates a new file with the given bytes and exact mode. O_EXCL makes it fail on any existing
// name, a link included, instead of writing through it. The mode is set by fchmod after the write,
// so umask cannot narrow it, and a file meant to be 0444 can still be filled first. Returns false
// on a failed open, a short write or a failed fchmod.
bool makeFile(const QByteArray &path, const QByteArray &content, mode_t mode)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, content.constData(), size_t(content.size())) == content.size()
        && ::fchmod(fd, mode) == 0;
    ::close(fd);
    return ok;
}

// Gives the bytes a symbolic link holds, unresolved; it also reads the /proc fd entries, which are
// links to the path of the opened file. For a name that is no link, or is missing, it returns a
// marker text, so a comparison with an expected target fails.
QByteArray linkTarget(const QByteArray &path)
{
    char target[4096];
    const ssize_t got = ::readlink(path.constData(), target, sizeof target);
    return got < 0 ? QByteArray("<no link>") : QByteArray(target, int(got));
}

// Permission, setuid, setgid and sticky bits of the name itself, since lstat does not follow a
// link; a file made 0644 gives 0644 whatever its type bits. A missing name gives 0.
mode_t modeOf(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The names in a folder, as bytes, sorted.
QByteArrayList entriesOf(const QByteArray &folder)
{
    QByteArrayList names;
    DIR *dir = ::opendir(folder.constData());
    // A missing folder gives a one-name marker list, so comparing it with an expected listing
    // fails and shows why.
    if (!dir)
        return {"<no folder>"};
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(dir);
    // Sorted, so comparisons do not depend on the order readdir returns names in.
    std::sort(names.begin(), names.end());
    return names;
}

// Whether the process has the file open, as it has once it waits for the
// lock on it.
bool holdsOpen(qint64 pid, const QByteArray &path)
{
    // Each entry of /proc/<pid>/fd is a link to the path of a file the process has open, so an
    // entry whose target equals path means the child has opened the file.
    const QByteArray fds = "/proc/" + QByteArray::number(pid) + "/fd";
    for (const QByteArray &fd : entriesOf(fds)) {
        if (linkTarget(fds + '/' + fd) == path)
            return true;
    }
    return false;
}

} // namespace

// QTest runs init before and cleanup after each test function, once per data row, so every row
// gets a fresh temporary folder.
class TestSaveRaces : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writesWhatTheKernelFinds_data();
    void writesWhatTheKernelFinds();
    void stopsWhenTheNameLeadsElsewhere_data();
    void stopsWhenTheNameLeadsElsewhere();
    void oneSaveAtATime_data();
    void oneSaveAtATime();
    void givesUpOnAHeldLock_data();
    void givesUpOnAHeldLock();

private:
    // Builds a byte path in the local file name encoding: only the folder is converted, and the
    // name is appended as bytes, so names that are no UTF-8 reach the system calls unchanged.
    QByteArray native(const QByteArray &name) const { return QFile::encodeName(m_dir->path()) + '/' + name; }
    // Child saves inherit the test's environment with XDG_STATE_HOME moved into the temporary
    // folder, so whatever they keep there stays inside it; oneSaveAtATime checks that
    // state/mykolbrin holds no file after each round.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_STATE_HOME"), m_dir->filePath(QStringLiteral("state")));
        return env;
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSaveRaces::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Opened to 0755 so that a child running as another user can get through the temporary folder
    // to the shared and home folders made inside it.
    QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755) == 0);
}

void TestSaveRaces::cleanup()
{
    removeTreeNative(m_dir->path());
    m_dir.reset();
}

void TestSaveRaces::writesWhatTheKernelFinds_data()
{
    QTest::addColumn<QByteArrayList>("folders");
    QTest::addColumn<QByteArrayList>("links"); // "name>target"; %D is the temporary folder
    QTest::addColumn<QByteArrayList>("files"); // "name:mode", each holding the old content
    QTest::addColumn<QByteArray>("name");      // saved through
    QTest::addColumn<QByteArray>("written");   // the file that gets the scheme; empty: refused

    // The link names a file whose name is no UTF-8, and a file with a look-alike name lies beside
    // it; the save must write the first and leave the look-alike byte for byte as it was.
    QTest::newRow("link target that is no UTF-8, beside its look-alike")
        << QByteArrayList{} << QByteArrayList{"link.kwm>caf\xE9.kwm"}
        << QByteArrayList{"caf\xE9.kwm:644", "caf\xEF\xBF\xBD.kwm:644"} << QByteArray("link.kwm")
        << QByteArray("caf\xE9.kwm");
    // The link leads nowhere, so the save creates the file under the link's exact target bytes,
    // holding the scheme alone.
    QTest::newRow("dangling link whose target is no UTF-8")
        << QByteArrayList{} << QByteArrayList{"link.kwm>neu\xE9.kwm"} << QByteArrayList{}
        << QByteArray("link.kwm") << QByteArray("neu\xE9.kwm");
    // work/d leads to real/sub, so the kernel takes work/d/.. to real, while trimming the text of
    // the name would give work; real/s.kwm and work/s.kwm both exist, so a save into the wrong one
    // shows.
    const QByteArrayList linkedFolder = {"work/d>../real/sub", "work/link.kwm>d/../s.kwm"};
    const QByteArrayList folders = {"work", "real", "real/sub"};
    QTest::newRow(".. after a linked folder")
        << folders << linkedFolder << QByteArrayList{"real/s.kwm:644", "work/s.kwm:644"}
        << QByteArray("work/link.kwm") << QByteArray("real/s.kwm");
    QTest::newRow(".. after a linked folder, the look-alike read-only")
        << folders << linkedFolder << QByteArrayList{"real/s.kwm:644", "work/s.kwm:444"}
        << QByteArray("work/link.kwm") << QByteArray("real/s.kwm");
    // Here the file the kernel finds is read-only, so the save is refused, although the look-alike
    // in work is writable; an empty written column means an exception is expected.
    QTest::newRow(".. after a linked folder, the file it leads to read-only")
        << folders << linkedFolder << QByteArrayList{"real/s.kwm:444", "work/s.kwm:644"}
        << QByteArray("work/link.kwm") << QByteArray();
    // %D becomes the temporary folder, so the link is absolute; work/neu.kwm exists, and the new
    // file must appear as real/neu.kwm instead.
    QTest::newRow(".. after a linked folder, absolute, to a new file")
        << folders << QByteArrayList{"work/d>../real/sub", "abs.kwm>%D/work/d/../neu.kwm"}
        << QByteArrayList{"work/neu.kwm:644"} << QByteArray("abs.kwm") << QByteArray("real/neu.kwm");
    // The second link's target is taken from the folder that holds it, work, so ../real/sub/c.kwm
    // leads to the one file of mode 0600.
    QTest::newRow("chain of links across folders")
        << folders << QByteArrayList{"a.kwm>work/b.kwm", "work/b.kwm>../real/sub/c.kwm"}
        << QByteArrayList{"real/sub/c.kwm:600"} << QByteArray("a.kwm") << QByteArray("real/sub/c.kwm");
}

void TestSaveRaces::writesWhatTheKernelFinds()
{
    QFETCH(QByteArrayList, folders);
    QFETCH(QByteArrayList, links);
    QFETCH(QByteArrayList, files);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, written);

    for (const QByteArray &folder : folders)
        QVERIFY(::mkdir(native(folder).constData(), 0755) == 0);
    for (const QByteArray &link : links) {
        const QList<QByteArray> parts = link.split('>');
        // The same replacement is made when the targets are checked after the save, so each link
        // must still hold exactly this text.
        const QByteArray target = QByteArray(parts.at(1)).replace("%D", QFile::encodeName(m_dir->path()));
        QVERIFY(::symlink(target.constData(), native(parts.at(0)).constData()) == 0);
    }
    for (const QByteArray &file : files) {
        const QList<QByteArray> parts = file.split(':');
        // The mode text is octal: "644" gives 0644, "444" gives 0444.
        QVERIFY(makeFile(native(parts.at(0)), oldContent, mode_t(parts.at(1).toUInt(nullptr, 8))));
    }
    // The empty name means the temporary folder itself, so its own entries are listed beside those
    // of each made folder.
    QByteArrayList listed = QByteArrayList{""} + folders;
    QMap<QByteArray, QByteArrayList> before;
    for (const QByteArray &folder : listed)
        before[folder] = entriesOf(native(folder));

    const QString fileName = QFile::decodeName(native(name));
    try {
        WriteSchemeFile(fileName, DefaultScheme);
        QVERIFY2(!written.isEmpty(), "saved, though the file it leads to is read-only");
    } catch (const EIniFileException &error) {
        // The message quotes the name as passed, the link, not the file it leads to.
        QCOMPARE(error.message(), QStringLiteral("In %1 kann nicht geschrieben werden").arg(fileName));
        QVERIFY2(written.isEmpty(), qPrintable(error.message()));
    }

    bool existed = false;
    for (const QByteArray &file : files) {
        const QList<QByteArray> parts = file.split(':');
        // existed tells whether the written file was made beforehand; then it must hold the old
        // text followed by the scheme, else the scheme alone.
        existed = existed || parts.at(0) == written;
        // Every made file keeps its mode, the written one included.
        QCOMPARE(modeOf(native(parts.at(0))), mode_t(parts.at(1).toUInt(nullptr, 8)));
        if (parts.at(0) != written)
            QCOMPARE(contentOfNative(native(parts.at(0))), oldContent);
    }
    if (!written.isEmpty())
        QCOMPARE(contentOfNative(native(written)), existed ? oldContent + defaultSchemeFile : defaultSchemeFile);
    for (const QByteArray &link : links) {
        const QList<QByteArray> parts = link.split('>');
        QCOMPARE(linkTarget(native(parts.at(0))),
                 QByteArray(parts.at(1)).replace("%D", QFile::encodeName(m_dir->path())));
    }
    // Nothing else appeared: no look-alike, no temporary file.
    for (const QByteArray &folder : listed) {
        QByteArrayList expected = before.value(folder);
        // For written "real/neu.kwm" the slash is at 4, the folder is "real" and "neu.kwm" joins
        // its expected names; a name without a slash belongs to the empty name, the temporary
        // folder. Only a file that did not exist before is added.
        const qsizetype slash = written.lastIndexOf('/');
        if (!existed && !written.isEmpty() && (slash < 0 ? QByteArray() : written.left(slash)) == folder)
            expected << written.mid(slash + 1);
        std::sort(expected.begin(), expected.end());
        QCOMPARE(entriesOf(native(folder)), expected);
    }
}

void TestSaveRaces::stopsWhenTheNameLeadsElsewhere_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // %1 stands for the file's path
    const QString moved = QStringLiteral("Der Name \"%1\" führt während des Speicherns zu einer anderen Datei als "
                                         "der gelesenen; es wurde nichts geändert");
    // The expected output begins with the type of the exception, which differs for a page save and
    // a scheme save; the rest of the message is shared.
    QTest::newRow("page") << "page" << QStringLiteral("EFCreateError: ") + moved;
    QTest::newRow("scheme") << "scheme" << QStringLiteral("EIniFileException: ") + moved;
}

// In a shared folder (sticky, another user's), that user swaps the saver's
// file for a link to the saver's private notes while the save waits for
// the lock; the save then finds a link where it read a file, and stops.
void TestSaveRaces::stopsWhenTheNameLeadsElsewhere()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    // Making files for other users and starting the save as one of them take root.
    if (::geteuid() != 0)
        QSKIP("needs a second and a third user (the saver and the shared folder's owner), which takes root; "
              "runs as root (CI)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty(),
             "setpriv (package util-linux) is missing");

    const QByteArray shared = native("shared");
    const QByteArray home = native("home");
    // The shared folder belongs to the other user and is world-writable with the sticky bit, so
    // anyone may add names there, while only root, a file's owner or the folder's owner may remove
    // one.
    QVERIFY(::mkdir(shared.constData(), 0755) == 0);
    QVERIFY(::chown(shared.constData(), folderOwner, folderOwner) == 0);
    QVERIFY(::chmod(shared.constData(), 01777) == 0);
    // The saver's home is 0700, so its notes are reachable only by the saver and root.
    QVERIFY(::mkdir(home.constData(), 0700) == 0);
    QVERIFY(::chown(home.constData(), saver, saver) == 0);
    const QByteArray notes = home + "/notes.txt";
    QVERIFY(makeFile(notes, "my notes\n", 0600));
    QVERIFY(::chown(notes.constData(), saver, saver) == 0);
    const QByteArray file = shared + (kind == u"page" ? "/page.html" : "/s.kwm");
    QVERIFY(makeFile(file, oldContent, 0644));
    QVERIFY(::chown(file.constData(), saver, saver) == 0);

    // Another save of the file holds it for now.
    const int held = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    QVERIFY(::flock(held, LOCK_EX) == 0);

    QProcess save;
    save.setProcessEnvironment(environment());
    // setpriv sets real and effective uid and gid to the saver and drops root's other groups
    // before it runs faultwriter with the kind and the file's name.
    save.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                           QStringLiteral("--clear-groups"), QStringLiteral("--"),
                                           QStringLiteral(FAULTWRITER), kind, QFile::decodeName(file)});
    QVERIFY(save.waitForStarted());
    // Polls every 2 ms until the child has the file open, which it has while it waits for the
    // lock, or it exits, or 20 seconds pass. The swap below must come after that opening, so the
    // child holds the old file while its name already leads to the link.
    const QDeadlineTimer guard(20000); // against a hang only
    while (!holdsOpen(save.processId(), file) && !guard.hasExpired() && save.state() == QProcess::Running)
        ::usleep(2000);
    const bool waited = holdsOpen(save.processId(), file);

    // The test, as root, makes the change the folder's owner could make: in a sticky folder that
    // user may remove the saver's file, and lchown gives the new link to that user.
    QVERIFY(::unlink(file.constData()) == 0);
    QVERIFY(::symlink(notes.constData(), file.constData()) == 0);
    QVERIFY(::lchown(file.constData(), folderOwner, folderOwner) == 0);
    ::close(held);
    QVERIFY(save.waitForFinished(30000));
    QVERIFY2(waited, "the save did not wait for the lock");

    QCOMPARE(QString::fromUtf8(save.readAllStandardOutput()).trimmed(),
             message.arg(QFile::decodeName(file)));
    // The notes the link leads to keep content and mode, the link stays as it was, and neither
    // folder holds any other name.
    QCOMPARE(contentOfNative(notes), QByteArray("my notes\n"));
    QCOMPARE(modeOf(notes), mode_t(0600));
    QCOMPARE(linkTarget(file), notes);
    // file.mid(shared.size() + 1) is the bare name, such as "s.kwm".
    QCOMPARE(entriesOf(shared), QByteArrayList{file.mid(shared.size() + 1)});
    QCOMPARE(entriesOf(home), QByteArrayList{"notes.txt"});
}

void TestSaveRaces::oneSaveAtATime_data()
{
    QTest::addColumn<bool>("hardLink"); // written in place
    // Without a second link the save replaces the file; with one it writes into the file itself,
    // and both names stay one file.
    QTest::newRow("replaced") << false;
    QTest::newRow("in place, through a hard link") << true;
}

// Four saves of different lengths started at once: the file ends as one of
// them, whole, every save reports success, and nothing is left over.
void TestSaveRaces::oneSaveAtATime()
{
    QFETCH(bool, hardLink);
    const QString path = m_dir->filePath(QStringLiteral("p.html"));
    QVERIFY(writeContent(path, "old"));
    if (hardLink)
        QVERIFY(::link(native("p.html").constData(), native("link.html").constData()) == 0);
    // Each save fills the file with one letter: 3 MiB of a, 1 MiB of b, 2 MiB of c, 512 KiB of d.
    // The lengths differ, so a mix or a cut-off save equals none of them.
    const QList<std::pair<char, int>> fills = {{'a', 3 << 20}, {'b', 1 << 20}, {'c', 2 << 20}, {'d', 1 << 19}};

    // Four rounds repeat the race, each on the file the round before left.
    for (int round = 0; round < 4; ++round) {
        std::vector<std::unique_ptr<QProcess>> saves;
        for (const auto &[letter, count] : fills) {
            saves.push_back(std::make_unique<QProcess>());
            saves.back()->setProcessEnvironment(environment());
            // With the hard link every save goes through link.html while the check reads p.html,
            // the same file under another name.
            saves.back()->start(QStringLiteral(FAULTWRITER), {QStringLiteral("fill"), hardLink ? m_dir->filePath(QStringLiteral("link.html")) : path,
                                                              QString(QLatin1Char(letter)), QString::number(count)});
        }
        for (const auto &save : saves) {
            QVERIFY(save->waitForFinished(60000));
            // Every save must print ok: the saves wait for one another rather than fail.
            QCOMPARE(save->readAllStandardOutput(), QByteArray("ok\n"));
        }
        const QByteArray content = contentOf(path);
        bool whole = false;
        // whole holds only once the content equals one fill in full.
        for (const auto &[letter, count] : fills)
            whole = whole || content == QByteArray(count, letter);
        QVERIFY2(whole, qPrintable(QStringLiteral("round %1: a mix of %2 bytes").arg(round).arg(content.size())));
        const QStringList left = hardLink ? QStringList{u"link.html"_s, u"p.html"_s} : QStringList{u"p.html"_s};
        // QDir sorts by name by default, so the hard-link case expects link.html before p.html;
        // Hidden also lists names that begin with a dot, so a leftover temporary file would add a
        // name.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), left);
        QCOMPARE(QDir(m_dir->filePath(QStringLiteral("state/mykolbrin"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList());
    }
}

void TestSaveRaces::givesUpOnAHeldLock_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("hardLink");
    QTest::addColumn<QString>("message"); // %1 stands for the file's path
    const QString busy = QStringLiteral("Die Datei \"%1\" wird gerade von einem anderen Vorgang gespeichert; "
                                        "nach 5 Sekunden Warten wurde sie nicht angefasst");
    // Each row pairs a kind with a path: the scheme is replaced, the page, having a second link,
    // is written in place.
    QTest::newRow("scheme, replaced") << "scheme" << false << QStringLiteral("EIniFileException: ") + busy;
    QTest::newRow("page, in place") << "page" << true << QStringLiteral("EFCreateError: ") + busy;
}

// A save that never ends holds the lock; the next one waits its time and
// fails, with the file as it was.
void TestSaveRaces::givesUpOnAHeldLock()
{
    QFETCH(QString, kind);
    QFETCH(bool, hardLink);
    QFETCH(QString, message);
    const QString path = m_dir->filePath(kind == u"page" ? QStringLiteral("p.html") : QStringLiteral("s.kwm"));
    QVERIFY(writeContent(path, oldContent));
    if (hardLink)
        QVERIFY(::link(QFile::encodeName(path).constData(), native("link").constData()) == 0);
    // The test holds the lock for the child's whole run, so the child must give up by itself;
    // runProcess allows it 60 seconds.
    const int held = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    QVERIFY(::flock(held, LOCK_EX) == 0);
    const ProcessRun save = runProcess(QStringLiteral(FAULTWRITER), {kind, path},
                                       {.environment = environment(), .timeoutMs = 60000});
    ::close(held);
    // On failure the run's report is shown.
    QVERIFY2(save.exitedNormally(), save.report().constData());
    QCOMPARE(QString::fromUtf8(save.out).trimmed(), message.arg(path));
    // The file keeps the old text, and no name appears beside it and its link.
    QCOMPARE(contentOf(path), oldContent);
    const QStringList left = hardLink ? QStringList{u"link"_s, QFileInfo(path).fileName()}
                                      : QStringList{QFileInfo(path).fileName()};
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), left);
}

QTEST_GUILESS_MAIN(TestSaveRaces)
#include "tst_saveraces.moc"
