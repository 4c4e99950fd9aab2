// tools/screenshot, which refreshes the README's picture, still works: run on
// this build's program it writes a picture of the whole client area.

#include "toolrun.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class TestScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void picturesTheWindow();
};

void TestScreenshot::picturesTheWindow()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("screenshot.png"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY_RUN"), QStringLiteral(KOLBRIN_DISPLAY_RUN));
    const ProcessRun shot = runProcess(QStringLiteral(KOLBRIN_SOURCE_DIR "/tools/screenshot"),
                                       {QStringLiteral(KOLBRIN_PROGRAM), png}, {.environment = env});
    QVERIFY2(shot.started && shot.exitCode == 0, shot.report());

    const QImage image(png);
    QVERIFY2(!image.isNull(), qPrintable(png));
    QCOMPARE(image.size(), QSize(395, 420));
    // Something was drawn: the Arrow swatch stands out from the window's face.
    QVERIFY(image.pixel(110, 55) != image.pixel(2, 40));
}

QTEST_GUILESS_MAIN(TestScreenshot)
#include "tst_screenshot.moc"
