// A page for today's browsers saved from the window with "HTML-Seite
// speichern" keeps its umlauts: Chromium reads the saved file back with the
// text as it was typed. The same text in the classic page's 8-bit bytes
// does not read so, which shows the check can fail.

#include "browsertest.h"
#include "fakedialoghost.h"

#include "tform1.h"
#include "tmemo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>
#include <QtTest>

namespace {

const QString typed = QStringLiteral("Sch\u00F6ne Gr\u00FC\u00DFe");

// The page as Chromium has parsed it, from --dump-dom; empty after a failure.
QString chromiumDom(const QString &folder, const QString &page)
{
    const QDir dir(folder);
    if (!QDir().mkpath(dir.filePath(QStringLiteral("home"))))
        return {};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const QStringList arguments = {
        QStringLiteral("--headless"),
        QStringLiteral("--no-sandbox"), // root in CI; the page is our own local file
        QStringLiteral("--disable-gpu"),
        QStringLiteral("--no-first-run"),
        QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"),
        QStringLiteral("--disable-sync"),
        QStringLiteral("--proxy-server=127.0.0.1:9"),
        QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile")),
        QStringLiteral("--dump-dom"),
        QUrl::fromLocalFile(page).toString(),
    };
    ProcessRun chromium;
    if (!runBounded(QStringLiteral("chromium"), arguments, 90, &chromium, env))
        return {};
    return QString::fromUtf8(chromium.out);
}

} // namespace

class TestChromiumUmlauts : public QObject
{
    Q_OBJECT

private slots:
    void savedModernPageReadsAsTyped();
};

void TestChromiumUmlauts::savedModernPageReadsAsTyped()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    FakeDialogHost host;
    TForm1 form(host);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.runCommand(&TForm1::generateModernCode);

    // Typed into the body, as a user adds a line of text to the page.
    TMemo *code = form.Codefenster;
    QTextCursor body = code->document()->find(QStringLiteral("<body>"));
    QVERIFY(!body.isNull());
    body.clearSelection(); // the cursor after the tag
    code->setTextCursor(body);
    code->setFocus();
    for (QChar c : QStringLiteral("<p>") + typed + QStringLiteral("</p>")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(code, &press);
    }
    QVERIFY2(code->text().contains(QStringLiteral("<body><p>") + typed + QStringLiteral("</p>")), qPrintable(code->text()));

    const QString saved = QDir(folder.path()).filePath(QStringLiteral("seite.html"));
    host.fileAnswers.push_back(FakeDialogHost::confirmFile(saved));
    form.runCommand(&TForm1::BitBtn4Click);
    QVERIFY2(host.messages.isEmpty(), host.messages.isEmpty() ? "" : qPrintable(host.messages.first().text));
    QVERIFY(QFile::exists(saved));

    const QString dom = chromiumDom(folder.path(), saved);
    QVERIFY2(dom.contains(QStringLiteral("<p>") + typed + QStringLiteral("</p>")), qPrintable(dom));

    // The same text in 8-bit bytes under its UTF-8 declaration: Chromium
    // shows replacement characters, not what was typed.
    const QString eightBit = QDir(folder.path()).filePath(QStringLiteral("achtbit.html"));
    QFile file(eightBit);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(code->text().toLatin1()) > 0);
    file.close();
    const QString wrong = chromiumDom(folder.path(), eightBit);
    QVERIFY2(wrong.contains(QStringLiteral("<p>Sch")) && !wrong.contains(typed), qPrintable(wrong));
}

QTEST_MAIN(TestChromiumUmlauts)
#include "tst_chromiumumlauts.moc"
