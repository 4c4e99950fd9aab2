// tools/screenshot, which refreshes the README's pictures, still works: run on
// this build's program it writes a picture of the whole client area, with
// a scheme file loaded first when it is given one.

#include "testfiles.h"
#include "toolrun.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class TestScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void picturesTheWindow_data();
    void picturesTheWindow();
};

void TestScreenshot::picturesTheWindow_data()
{
    QTest::addColumn<QByteArray>("scheme"); // empty: none loaded
    QTest::addColumn<QRgb>("face");        // the Face swatch; 0: not checked
    QTest::newRow("as it starts") << QByteArray() << QRgb(0);
    QTest::newRow("a scheme loaded") << QByteArray("[Vorlind Kolbrin Farbschema]\r\nArrow=16777215\r\n"
                                                   "Scrollbar=16761762\r\nDLight=16754552\r\nHighlight=16771549\r\n"
                                                   "Darkshadow=2098432\r\nShadow=8727040\r\nFace=13395507\r\n"
                                                   "Background=16777215\r\n")
                                     << QRgb(0xFF3366CC);
}

void TestScreenshot::picturesTheWindow()
{
    QFETCH(QByteArray, scheme);
    QFETCH(QRgb, face);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("screenshot.png"));
    QStringList arguments{QStringLiteral(KOLBRIN_PROGRAM), png};
    if (!scheme.isEmpty()) {
        const QString file = dir.filePath(QStringLiteral("marke.kwm"));
        QVERIFY(writeContent(file, scheme));
        arguments << file;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY_RUN"), QStringLiteral(KOLBRIN_DISPLAY_RUN));
    const ProcessRun shot = runProcess(QStringLiteral(KOLBRIN_SOURCE_DIR "/tools/screenshot"), arguments,
                                       {.environment = env});
    QVERIFY2(shot.started && shot.exitCode == 0, shot.report());

    const QImage image(png);
    QVERIFY2(!image.isNull(), qPrintable(png));
    QCOMPARE(image.size(), QSize(395, 420));
    // Something was drawn: the Arrow swatch stands out from the window's face.
    QVERIFY(image.pixel(110, 55) != image.pixel(2, 40));
    if (face != 0)
        QCOMPARE(image.pixel(110, 205), face);
}

QTEST_GUILESS_MAIN(TestScreenshot)
#include "tst_screenshot.moc"
