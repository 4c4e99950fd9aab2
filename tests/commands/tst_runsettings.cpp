// Nothing of a run survives it: Qt's dialogs would keep their custom colours
// and file history in the user's QtProject.conf unless told otherwise.

#include "processrun.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestRunSettings : public QObject
{
    Q_OBJECT

private slots:
    void nothingLeftInHome_data();
    void nothingLeftInHome();
};

void TestRunSettings::nothingLeftInHome_data()
{
    QTest::addColumn<bool>("confined");
    QTest::newRow("confined to the run") << true;
    // Without it Qt writes into the home folder: the probe does show the leak.
    QTest::newRow("Qt left alone") << false;
}

void TestRunSettings::nothingLeftInHome()
{
    QFETCH(bool, confined);

    QTemporaryDir home, temp, runtime, files;
    QVERIFY(home.isValid() && temp.isValid() && runtime.isValid() && files.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("TMPDIR"), temp.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QStringList args;
    if (confined)
        args << QStringLiteral("--confined");
    args << files.path();
    const ProcessRun probe =
        runProcess(QStringLiteral(RUNSETTINGS_PROBE), args, {.environment = env, .timeoutMs = 60000});
    QVERIFY2(!probe.timedOut, "the probe did not end");
    QVERIFY2(probe.exitCode == 0, probe.err.constData());

    const QStringList left = everythingIn(home.path());
    if (confined) {
        QCOMPARE(left, QStringList());
        // The run's own folder went with it.
        QCOMPARE(everythingIn(temp.path()), QStringList());
        QCOMPARE(everythingIn(runtime.path()), QStringList());
    } else {
        QVERIFY2(left.contains(QStringLiteral(".config/QtProject.conf")), qPrintable(left.join(u' ')));
        QVERIFY(contentOf(home.filePath(QStringLiteral(".config/QtProject.conf"))).contains("customColors"));
    }
}

QTEST_GUILESS_MAIN(TestRunSettings)
#include "tst_runsettings.moc"
