// Faults of the file system for real: another user's rights, a missing
// folder, a file size limit. Each write runs in a child process
// (faultwriter); the rights cases run it as an unprivileged user: as root
// the test switches to "nobody" through setpriv, since root is stopped by no
// permission bit; as any other user it runs as itself, and only the cases
// that need a file of another owner are skipped.
#include "expectedtexts.h"
#include "processrun.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray oldContent("[Other]\r\nx=1\r\n");
const uid_t nobody = 65534;

} // namespace

class TestFileFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keepsOldFileOnFault_data();
    void keepsOldFileOnFault();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFileFaults::initTestCase()
{
    if (geteuid() == 0)
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty(),
                 "setpriv (package util-linux) is missing");
    QVERIFY(QFile::exists(QStringLiteral(FAULTWRITER)));
}

void TestFileFaults::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // "open" may be written by the unprivileged writer, "closed" not.
    const QDir dir(m_dir->path());
    QVERIFY(dir.mkdir(QStringLiteral("open")));
    QVERIFY(dir.mkdir(QStringLiteral("closed")));
    QVERIFY(chmod(QFile::encodeName(m_dir->path()).constData(), 0755) == 0);
    if (geteuid() == 0)
        QVERIFY(chown(QFile::encodeName(dir.filePath(QStringLiteral("open"))).constData(), nobody, nobody) == 0);
    else
        QVERIFY(chmod(QFile::encodeName(dir.filePath(QStringLiteral("closed"))).constData(), 0555) == 0);
}

void TestFileFaults::cleanup()
{
    // A folder without write permission would keep its files from removal.
    chmod(QFile::encodeName(m_dir->filePath(QStringLiteral("closed"))).constData(), 0755);
    m_dir.reset();
}

void TestFileFaults::keepsOldFileOnFault_data()
{
    QTest::addColumn<QString>("kind");      // scheme or page
    QTest::addColumn<QString>("file");      // in the temporary folder
    QTest::addColumn<QString>("owner");     // of an existing file: root, nobody, or none for no file
    QTest::addColumn<int>("mode");          // its permission bits
    QTest::addColumn<bool>("asNobody");     // run the write as nobody
    QTest::addColumn<int>("sizeLimit");     // RLIMIT_FSIZE in bytes, 0 for none
    QTest::addColumn<QString>("message");   // %1 stands for the file's path
    QTest::addColumn<QByteArray>("after");  // "<old>" for the content before, noFileContent for none

    const QByteArray old("<old>");
    const QString schemeRefused = QStringLiteral("EIniFileException: In %1 kann nicht geschrieben werden");
    const QString pageDenied =
        QStringLiteral("EFCreateError: Datei \"%1\" kann nicht erstellt werden. Zugriff verweigert");
    const QString writeError = QStringLiteral("EWriteError: Stream-Schreibfehler");

    QTest::newRow("scheme: read-only file of one's own")
        << "scheme" << "open/s.kwm" << "nobody" << 0444 << true << 0 << schemeRefused << old;
    QTest::newRow("scheme: another's file in one's own folder")
        << "scheme" << "open/s.kwm" << "root" << 0644 << true << 0 << schemeRefused << old;
    QTest::newRow("scheme: new file in a closed folder")
        << "scheme" << "closed/s.kwm" << "none" << 0 << true << 0 << schemeRefused << noFileContent;
    QTest::newRow("scheme: missing folder")
        << "scheme" << "missing/s.kwm" << "none" << 0 << false << 0 << schemeRefused << noFileContent;
    QTest::newRow("scheme: file size limit")
        << "scheme" << "open/s.kwm" << "root" << 0644 << false << 100 << schemeRefused << old;
    QTest::newRow("scheme: file size limit, new file")
        << "scheme" << "open/s.kwm" << "none" << 0 << false << 100 << schemeRefused << noFileContent;
    QTest::newRow("scheme: own file in a closed folder is written in place")
        << "scheme" << "closed/s.kwm" << "nobody" << 0644 << true << 0 << "ok" << oldContent + defaultSchemeFile;

    QTest::newRow("page: read-only file of one's own")
        << "page" << "open/p.html" << "nobody" << 0444 << true << 0 << pageDenied << old;
    QTest::newRow("page: another's file in one's own folder")
        << "page" << "open/p.html" << "root" << 0644 << true << 0 << pageDenied << old;
    QTest::newRow("page: new file in a closed folder")
        << "page" << "closed/p.html" << "none" << 0 << true << 0 << pageDenied << noFileContent;
    QTest::newRow("page: missing folder")
        << "page" << "missing/p.html" << "none" << 0 << false << 0
        << QStringLiteral("EFCreateError: Datei \"%1\" kann nicht erstellt werden. Datei oder Ordner nicht gefunden")
        << noFileContent;
    QTest::newRow("page: file size limit") << "page" << "open/p.html" << "root" << 0644 << false << 1000
                                           << writeError << old;
    QTest::newRow("page: file size limit, new file")
        << "page" << "open/p.html" << "none" << 0 << false << 1000 << writeError << noFileContent;
    QTest::newRow("page: own file in a closed folder is written in place")
        << "page" << "closed/p.html" << "nobody" << 0644 << true << 0 << "ok" << QByteArray(4096, 'p');
    // Written in place, the old content is kept aside and put back.
    QTest::newRow("page: file size limit, written in place")
        << "page" << "closed/p.html" << "nobody" << 0644 << true << 1000 << writeError << old;
    QTest::newRow("scheme: file size limit, written in place")
        << "scheme" << "closed/s.kwm" << "nobody" << 0644 << true << 100 << schemeRefused << old;
    // Root may write every file, but not one that nobody may write.
    QTest::newRow("scheme: read-only file, as the owner or root")
        << "scheme" << "open/s.kwm" << "nobody" << 0444 << false << 0 << schemeRefused << old;
    QTest::newRow("page: read-only file, as the owner or root")
        << "page" << "open/p.html" << "nobody" << 0400 << false << 0 << pageDenied << old;
    QTest::newRow("page: read-only executable, as the owner or root")
        << "page" << "open/p.html" << "nobody" << 0555 << false << 0 << pageDenied << old;
}

void TestFileFaults::keepsOldFileOnFault()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QString, owner);
    QFETCH(int, mode);
    QFETCH(bool, asNobody);
    QFETCH(int, sizeLimit);
    QFETCH(QString, message);
    QFETCH(QByteArray, after);

    const bool root = geteuid() == 0;
    if (owner == u"root" && asNobody && !root)
        QSKIP("needs a file of another owner, which only root can make; runs as root (CI)");
    if (!root && file.startsWith(u"closed/") && owner != u"none")
        QVERIFY(chmod(QFile::encodeName(m_dir->filePath(QStringLiteral("closed"))).constData(), 0755) == 0);

    const QString path = m_dir->filePath(file);
    const QByteArray native = QFile::encodeName(path);
    if (owner != u"none") {
        QVERIFY(writeContent(path, oldContent));
        if (root) {
            const uid_t id = owner == u"nobody" ? nobody : 0;
            QVERIFY(chown(native.constData(), id, id) == 0);
        }
        QVERIFY(chmod(native.constData(), mode_t(mode)) == 0);
        if (!root && file.startsWith(u"closed/"))
            QVERIFY(chmod(QFile::encodeName(m_dir->filePath(QStringLiteral("closed"))).constData(), 0555) == 0);
    }
    const QStringList before = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);

    QStringList arguments = {kind, path};
    if (sizeLimit > 0)
        arguments << QString::number(sizeLimit);
    QString program = QStringLiteral(FAULTWRITER);
    if (asNobody && root) {
        arguments = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                QStringLiteral("--clear-groups"), QStringLiteral("--"), program}
            + arguments;
        program = QStringLiteral("setpriv");
    }
    const ProcessRun writer = runProcess(program, arguments, {.timeoutMs = 30000});
    QVERIFY2(writer.exitedNormally(), writer.report().constData());
    QCOMPARE(writer.err, QByteArray());
    QCOMPARE(QString::fromUtf8(writer.out).trimmed(), QString(message).replace(QStringLiteral("%1"), path));
    QCOMPARE(contentOf(path), after == "<old>" ? oldContent : after);

    // No temporary file is left behind.
    QStringList expected = before;
    if (after != noFileContent && !expected.contains(QFileInfo(path).fileName()))
        expected << QFileInfo(path).fileName();
    if (QFileInfo(path).absoluteDir().exists())
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), expected);
}

QTEST_GUILESS_MAIN(TestFileFaults)
#include "tst_filefaults.moc"
