// tools/screenshot, which refreshes the README's pictures, still works: run on
// this build's program it writes a picture of the whole client area, with
// a scheme file loaded first when it is given one. tools/studio-screenshot
// does the same for MyKolbrin Studio at each scale and palette: the window
// with its scheme open, as large as the scale makes it, light or dark.

#include "testfiles.h"
#include "toolrun.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class TestScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void picturesTheWindow_data();
    void picturesTheWindow();
    void picturesTheStudio_data();
    void picturesTheStudio();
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

void TestScreenshot::picturesTheStudio_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("palette");
    QTest::newRow("1x") << 1 << QStringLiteral("light");
    QTest::newRow("2x") << 2 << QStringLiteral("light");
    QTest::newRow("dark") << 1 << QStringLiteral("dark");
}

void TestScreenshot::picturesTheStudio()
{
    QFETCH(int, scale);
    QFETCH(QString, palette);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("studio.png"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY_RUN"), QStringLiteral(KOLBRIN_DISPLAY_RUN));
    const ProcessRun shot =
        runProcess(QStringLiteral(KOLBRIN_SOURCE_DIR "/tools/studio-screenshot"),
                   {QString::number(scale), palette, QStringLiteral(KOLBRIN_STUDIO_PROGRAM), png}, {.environment = env});
    QVERIFY2(shot.started && shot.exitCode == 0, shot.report());

    const QImage image(png);
    QVERIFY2(!image.isNull(), qPrintable(png));
    // The window as it first opens, in device pixels.
    QVERIFY2(image.width() >= 800 * scale && image.height() >= 500 * scale,
             qPrintable(QStringLiteral("%1x%2").arg(image.width()).arg(image.height())));
    // Wald is open: its Face (#3E6B32) fills the Schieber swatch and the
    // preview's thumbs, at least a swatch's worth of pixels.
    qsizetype face = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            face += image.pixel(x, y) == QRgb(0xFF3E6B32);
    QVERIFY2(face >= 100 * scale * scale, qPrintable(QString::number(face)));
    // The window's own face (the bottom left corner, below the colour
    // fields) follows the palette.
    const int lightness = QColor(image.pixel(4 * scale, image.height() - 4 * scale)).lightness();
    if (palette == u"dark")
        QVERIFY2(lightness < 96, qPrintable(QString::number(lightness)));
    else
        QVERIFY2(lightness > 160, qPrintable(QString::number(lightness)));
}

QTEST_GUILESS_MAIN(TestScreenshot)
#include "tst_screenshot.moc"
