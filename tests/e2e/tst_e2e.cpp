// The real program on a real X server, used through its real dialogs the way
// a user does, with xdotool for mouse and keyboard: load a scheme, pick a
// colour, generate the code, save the page and the scheme to typed paths,
// start a new scheme and load a saved one back. Each case runs a program of
// its own on the shared X server. Every wait is for a window or a file;
// nothing sleeps for a fixed time. A case stops at its first failed step:
// the steps after it would only wait in vain.

#include "schemefixture.h"
#include "testfiles.h"
#include "xsession.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The fixture with Face picked as #123456.
const QByteArray savedScheme = "[Vorlind Kolbrin Farbschema]\r\n"
                               "Arrow=255\r\n"
                               "Scrollbar=65280\r\n"
                               "DLight=16711680\r\n"
                               "Highlight=8421504\r\n"
                               "Darkshadow=12632256\r\n"
                               "Shadow=15780518\r\n"
                               "Face=5649426\r\n"
                               "Background=8388608\r\n";

const QByteArray savedPage = "<html>\r\n<head>\r\n<style type=\"text/css\">\r\n<!--\r\nBODY {\r\n"
                             "scrollbar-arrow-color: #FF0000;\r\n"
                             "scrollbar-track-color: #00FF00;\r\n"
                             "scrollbar-3dlight-color: #0000FF;\r\n"
                             "scrollbar-highlight-color: #808080;\r\n"
                             "scrollbar-darkshadow-color: #C0C0C0;\r\n"
                             "scrollbar-shadow-color: #A6CAF0;\r\n"
                             "scrollbar-face-color: #123456;\r\n"
                             "}\r\n// -->\r\n</style>\r\n</head>\r\n<body>\r\n</body>\r\n</html>";

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadPickGenerateSave();
    void newSchemeThenLoadBack();
    void closeLeavesNothing();

private:
    XSession m_x;
    std::unique_ptr<KolbrinProgram> m_program;
    QString m_main;
    std::unique_ptr<QTemporaryDir> m_files;
};

void TestEndToEnd::initTestCase()
{
    m_x.start();
}

void TestEndToEnd::init()
{
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
    m_program = std::make_unique<KolbrinProgram>();
    m_program->start(m_x);
    m_main = m_program->mainWindow();
}

void TestEndToEnd::cleanup()
{
    m_program.reset();
    m_x.waitUntilGone(mainTitlePattern);
}

void TestEndToEnd::loadPickGenerateSave()
{
    const QString scheme = m_files->filePath(QStringLiteral("vorlage.kwm"));
    QVERIFY(writeContent(scheme, fixture));
    m_x.openThrough(m_main, scheme);
    if (QTest::currentTestFailed())
        return;

    // Face as #123456, typed into the colour dialog's HTML field.
    m_x.chooseColourThrough(m_main, faceSwatch, QStringLiteral("#123456"));
    if (QTest::currentTestFailed())
        return;

    m_x.click(m_main, generateCode);
    // Typed without an extension: the dialog adds ".html".
    m_x.saveThrough(m_main, savePage, m_files->filePath(QStringLiteral("seite-e2e")));
    waitForFile(m_files->filePath(QStringLiteral("seite-e2e.html")), savedPage);
    if (QTest::currentTestFailed())
        return;

    m_x.saveThrough(m_main, saveScheme, m_files->filePath(QStringLiteral("gespeichert")));
    waitForFile(m_files->filePath(QStringLiteral("gespeichert.kwm")), savedScheme);
}

void TestEndToEnd::newSchemeThenLoadBack()
{
    m_x.keys(m_x.clickForWindow(m_main, newScheme, questionTitle), {QStringLiteral("j")}); // "&Ja"
    m_x.waitUntilGone(questionTitle);
    if (QTest::currentTestFailed())
        return;

    // The desktop's colours now; a saved scheme brings its own back.
    const QString saved = m_files->filePath(QStringLiteral("gespeichert.kwm"));
    QVERIFY(writeContent(saved, savedScheme));
    m_x.openThrough(m_main, saved);
    if (QTest::currentTestFailed())
        return;
    m_x.click(m_main, generateCode);
    m_x.saveThrough(m_main, savePage, m_files->filePath(QStringLiteral("wieder.html")));
    waitForFile(m_files->filePath(QStringLiteral("wieder.html")), savedPage);
}

// The file dialogs would keep a history, the colour dialog its custom colours.
void TestEndToEnd::closeLeavesNothing()
{
    const QString scheme = m_files->filePath(QStringLiteral("vorlage.kwm"));
    QVERIFY(writeContent(scheme, fixture));
    m_x.openThrough(m_main, scheme);
    if (QTest::currentTestFailed())
        return;
    m_x.chooseColourThrough(m_main, faceSwatch, QStringLiteral("#123456"));
    if (QTest::currentTestFailed())
        return;
    m_x.saveThrough(m_main, saveScheme, m_files->filePath(QStringLiteral("gespeichert")));
    waitForFile(m_files->filePath(QStringLiteral("gespeichert.kwm")), savedScheme);
    if (QTest::currentTestFailed())
        return;

    m_x.sendClose(m_main);
    m_program->waitForCleanExit();
    QCOMPARE(m_program->leftovers(), QStringList());
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
