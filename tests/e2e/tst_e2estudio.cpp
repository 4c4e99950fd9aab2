// MyKolbrin Studio as a user meets it under Xvfb: a scheme named on the
// command line opens with its name in the title, a colour typed into its
// field marks the document changed, Strg+S saves it in place; and the
// classic window's "In MyKolbrin Studio öffnen" hands its scheme over.

#include "schemefixture.h"
#include "testfiles.h"
#include "waiting.h"
#include "xsession.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

// The Studio's window titles, as xdotool matches them.
QString studioTitle(const QString &name, bool modified)
{
    return QStringLiteral("^") + QRegularExpression::escape(name) + (modified ? QStringLiteral("\\*") : QString())
        + QStringLiteral(" \u2013 MyKolbrin Studio$");
}

} // namespace

class TestStudioOnDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void typedColourSavedInPlace();
    void classicWindowHandsItsSchemeOver();

private:
    // A run of the Studio of its own: its own home, nothing remembered.
    QProcessEnvironment studioEnvironment() const;
    void stopStudio(const QString &window);

    XSession m_x;
    std::unique_ptr<QTemporaryDir> m_files;
    QProcess m_studio;
};

void TestStudioOnDesktop::initTestCase()
{
    m_x.start();
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
}

QProcessEnvironment TestStudioOnDesktop::studioEnvironment() const
{
    QProcessEnvironment environment = m_x.session().clientEnvironment();
    environment.insert(QStringLiteral("HOME"), m_files->path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_files->filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_files->path());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    // The classic window looks for the Studio beside itself, then on PATH.
    environment.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(KOLBRIN_STUDIO)).absolutePath() + u':'
                                                   + qEnvironmentVariable("PATH"));
    return environment;
}

void TestStudioOnDesktop::stopStudio(const QString &window)
{
    const QString pid = m_x.xdo({QStringLiteral("getwindowpid"), window});
    if (pid.toLongLong() > 0)
        ::kill(pid_t(pid.toLongLong()), SIGTERM);
}

void TestStudioOnDesktop::cleanup()
{
    if (m_studio.state() != QProcess::NotRunning) {
        m_studio.terminate();
        if (!m_studio.waitForFinished(10000))
            m_studio.kill();
    }
}

void TestStudioOnDesktop::typedColourSavedInPlace()
{
    const QString scheme = m_files->filePath(QStringLiteral("marke.kwm"));
    QVERIFY(writeContent(scheme, fixture));
    m_studio.setProcessEnvironment(studioEnvironment());
    m_studio.setProcessChannelMode(QProcess::ForwardedChannels);
    m_studio.start(QStringLiteral(KOLBRIN_STUDIO), {scheme});
    QVERIFY2(m_studio.waitForStarted(), qPrintable(m_studio.errorString()));
    const QString window = m_x.waitForWindow(studioTitle(QStringLiteral("marke.kwm"), false));
    if (QTest::currentTestFailed())
        return;

    // Alt+C goes to the thumb's field ("S&chieber"), the author types over it.
    m_x.keys(window, {QStringLiteral("alt+c"), QStringLiteral("ctrl+a")});
    m_x.xdo({QStringLiteral("type"), QStringLiteral("#36c")});
    m_x.waitForWindow(studioTitle(QStringLiteral("marke.kwm"), true));
    m_x.keys(window, {QStringLiteral("ctrl+s")});
    m_x.waitForWindow(studioTitle(QStringLiteral("marke.kwm"), false));
    if (QTest::currentTestFailed())
        return;
    // #3366CC as the file writes it: blue, green, red from the high byte down.
    QVERIFY2(contentOf(scheme).contains("\r\nFace=" + QByteArray::number(0xCC6633) + "\r\n"),
             contentOf(scheme).constData());
    stopStudio(window);
    QVERIFY(m_studio.waitForFinished(30000));
    QCOMPARE(m_studio.exitStatus(), QProcess::NormalExit);
}

void TestStudioOnDesktop::classicWindowHandsItsSchemeOver()
{
    KolbrinProgram classic;
    classic.start(m_x, {}, studioEnvironment());
    if (QTest::currentTestFailed())
        return;
    const QString main = classic.mainWindow();
    const QString scheme = m_files->filePath(QStringLiteral("klassisch.kwm"));
    QVERIFY(writeContent(scheme, fixture));
    m_x.openThrough(main, scheme);

    const QString menu = m_x.clickForNewWindow(main, faceSwatch, 3);
    m_x.xdo({QStringLiteral("key"), QStringLiteral("m")}); // "In &MyKolbrin Studio öffnen"
    m_x.waitUntilClosed(menu);
    const QString studio = m_x.waitForWindow(studioTitle(QStringLiteral("Unbenannt"), true));
    if (QTest::currentTestFailed())
        return;

    // Saved from the Studio, the scheme is the classic window's.
    const QString saved = m_files->filePath(QStringLiteral("uebergeben.kwm"));
    m_x.keys(studio, {QStringLiteral("ctrl+s")});
    m_x.typeInto(m_x.waitForWindow(saveTitle), saved);
    m_x.waitForWindow(studioTitle(QStringLiteral("uebergeben.kwm"), false));
    waitForFile(saved, fixture);
    stopStudio(studio);
    // The classic window stays as it was.
    QVERIFY(classic.running());
    QCOMPARE(m_x.windowName(main), QStringLiteral("Vorlind MyKolbrin"));
}

QTEST_MAIN(TestStudioOnDesktop)
#include "tst_e2estudio.moc"
