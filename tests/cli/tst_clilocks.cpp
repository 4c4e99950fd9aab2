// kolbrin-cli set run many times at once on one file, and a save that meets
// a file another process holds locked. Each set reads the file, changes one
// value and writes it back; none may write from a copy read before another
// one's change. A save that waits says so on standard error, and one that
// gives up has waited as long as its message says. Every process runs under
// a deadline that only guards against a hang; nothing here measures time.
#include "processrun.h"
#include "testfiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The dark file of --dark: only a face of its own, the rest black.
const QByteArray darkFile("[Vorlind Kolbrin Farbschema]\r\nFace=5649426\r\n");

// One flag for each value a scheme file holds, each set by a run of its own.
const QList<QStringList> everyField = {
    {"--arrow", "#010101"},      {"--track", "#020202"},   {"--3dlight", "#030303"},
    {"--highlight", "#040404"},  {"--darkshadow", "#050505"}, {"--shadow", "#060606"},
    {"--face", "#070707"},       {"--background", "#080808"}, {"--look", "flat"},
    {"--width", "20"},           {"--radius", "3"},        {"--gap", "2"},
    {"--hover", "#0A0B0C"},      {"--active", "#0D0E0F"},  {"--dark", "d.kwm"},
    {"--scope", ".a, pre"},      {"--height", "9"},        {"--dark-switch", "both"},
    {"--dark-selector", ".d"},   {"--light-selector", ".l"}, {"--vars", "sb"},
    {"--more-contrast", "auto"}, {"--gutter", "stable"},
};

// show after every run of everyField has set its value.
const QByteArray everyFieldShown("Arrow=65793 #010101\n"
                                 "Scrollbar=131586 #020202\n"
                                 "DLight=197379 #030303\n"
                                 "Highlight=263172 #040404\n"
                                 "Darkshadow=328965 #050505\n"
                                 "Shadow=394758 #060606\n"
                                 "Face=460551 #070707\n"
                                 "Background=526344 #080808\n"
                                 "Look=flat\n"
                                 "Width=20\n"
                                 "Radius=3\n"
                                 "Gap=2\n"
                                 "Hover=789258 #0A0B0C\n"
                                 "Active=986637 #0D0E0F\n"
                                 "Dark=file\n"
                                 "DarkFile=d.kwm\n"
                                 "Scope=.a, pre\n"
                                 "Height=9\n"
                                 "DarkSwitch=both\n"
                                 "DarkSelector=.d\n"
                                 "LightSelector=.l\n"
                                 "Vars=sb\n"
                                 "MoreContrast=auto\n"
                                 "Gutter=stable\n"
                                 "Dark.Arrow=0 #000000\n"
                                 "Dark.Scrollbar=0 #000000\n"
                                 "Dark.DLight=0 #000000\n"
                                 "Dark.Highlight=0 #000000\n"
                                 "Dark.Darkshadow=0 #000000\n"
                                 "Dark.Shadow=0 #000000\n"
                                 "Dark.Face=5649426 #123456\n"
                                 "Dark.Background=0 #000000\n");

const QString waitLine = QStringLiteral("kolbrin-cli: Warte bis zu 5 Sekunden auf einen anderen Vorgang, der die "
                                        "Datei \"t.kwm\" gerade speichert \u2026\n");
const QString busyLine = QStringLiteral("kolbrin-cli: Die Datei \"t.kwm\" wird gerade von einem anderen Vorgang "
                                        "gespeichert; nach 5 Sekunden Warten wurde sie nicht angefasst.\n");

} // namespace

class TestCliLocks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void concurrentSetsLoseNothing();
    void waitAgreesWithItsMessage_data();
    void waitAgreesWithItsMessage();

private:
    ProcessRun run(const QStringList &arguments) const;
    std::unique_ptr<QProcess> start(const QStringList &arguments) const;
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCliLocks::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(writeContent(path(QStringLiteral("d.kwm")), darkFile));
}

void TestCliLocks::cleanup()
{
    removeTreeNative(m_dir->path());
    m_dir.reset();
}

ProcessRun TestCliLocks::run(const QStringList &arguments) const
{
    ProcessOptions options;
    options.environment.insert(QStringLiteral("XDG_STATE_HOME"), path(QStringLiteral("state")));
    options.workingDirectory = m_dir->path();
    options.timeoutMs = 60000;
    return runProcess(QStringLiteral(KOLBRIN_CLI), arguments, options);
}

std::unique_ptr<QProcess> TestCliLocks::start(const QStringList &arguments) const
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), path(QStringLiteral("state")));
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(m_dir->path());
    process->start(QStringLiteral(KOLBRIN_CLI), arguments);
    return process;
}

// Every field set by a run of its own, all of them at once, in two rounds
// of a fresh file each: every run succeeds, and every value is in the file.
// A set that read the file before it held the lock would write the others'
// fields back as it found them.
void TestCliLocks::concurrentSetsLoseNothing()
{
    for (int round = 0; round < 2; ++round) {
        const ProcessRun fresh = run({QStringLiteral("new"), QStringLiteral("t.kwm")});
        QVERIFY2(fresh.exitCode == 0, fresh.report().constData());
        std::vector<std::unique_ptr<QProcess>> sets;
        for (const QStringList &field : everyField)
            sets.push_back(start(QStringList{QStringLiteral("set"), QStringLiteral("t.kwm")} + field));
        for (std::size_t i = 0; i < sets.size(); ++i) {
            QProcess &set = *sets[i];
            QVERIFY(set.waitForFinished(60000));
            const QByteArray err = set.readAllStandardError();
            QVERIFY2(set.exitStatus() == QProcess::NormalExit && set.exitCode() == 0,
                     qPrintable(everyField.at(qsizetype(i)).join(u' ') + u'\n' + QString::fromUtf8(err)));
        }
        const ProcessRun shown = run({QStringLiteral("show"), QStringLiteral("t.kwm")});
        QCOMPARE(shown.err, QByteArray());
        QCOMPARE(shown.out, everyFieldShown);
    }
}

void TestCliLocks::waitAgreesWithItsMessage_data()
{
    QTest::addColumn<bool>("letGo"); // the lock is let go once the run says it waits
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QByteArray>("face"); // the face in show's output afterwards

    QTest::newRow("held longer than the wait") << false << 1 << waitLine + busyLine
                                               << QByteArray("Face=-16777201 #C0C0C0\n");
    QTest::newRow("let go while it waits") << true << 0 << waitLine << QByteArray("Face=460551 #070707\n");
}

// Another process holds the lock of the file, as a save of its own does:
// the run says on standard error that it waits and for how long at most;
// held past that, it gives up with a message naming the same bound and
// leaves the file as it was; let go, the run saves after all.
void TestCliLocks::waitAgreesWithItsMessage()
{
    QFETCH(bool, letGo);
    QFETCH(int, exit);
    QFETCH(QString, err);
    QFETCH(QByteArray, face);
    const ProcessRun fresh = run({QStringLiteral("new"), QStringLiteral("t.kwm")});
    QVERIFY2(fresh.exitCode == 0, fresh.report().constData());
    const int held = ::open(QFile::encodeName(path(QStringLiteral("t.kwm"))).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    QVERIFY(::flock(held, LOCK_EX) == 0);

    // Started before the run: it gives up no sooner than its message says,
    // a bound on the wait from below that no load on the machine shortens.
    QElapsedTimer waited;
    waited.start();
    const auto set = start({QStringLiteral("set"), QStringLiteral("t.kwm"), QStringLiteral("--face"),
                            QStringLiteral("#070707")});
    QByteArray said;
    if (letGo) {
        set->setReadChannel(QProcess::StandardError);
        while (!said.contains('\n') && set->state() != QProcess::NotRunning && set->waitForReadyRead(60000))
            said += set->readAllStandardError();
        ::close(held);
        QVERIFY(set->waitForFinished(60000));
    } else {
        const bool finished = set->waitForFinished(60000);
        const qint64 elapsed = waited.elapsed();
        ::close(held);
        QVERIFY(finished);
        QVERIFY2(elapsed >= 5000, qPrintable(QStringLiteral("gave up after %1 ms").arg(elapsed)));
    }
    said += set->readAllStandardError();
    QCOMPARE(QString::fromUtf8(said), err);
    QCOMPARE(set->exitStatus(), QProcess::NormalExit);
    QCOMPARE(set->exitCode(), exit);
    const ProcessRun shown = run({QStringLiteral("show"), QStringLiteral("t.kwm")});
    QVERIFY2(shown.out.contains(face), shown.out.constData());
}

QTEST_GUILESS_MAIN(TestCliLocks)
#include "tst_clilocks.moc"
