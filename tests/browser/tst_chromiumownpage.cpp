// kolbrin-cli demo --on in Debian's Chromium: an author's page, with its
// own style sheet and picture in its folder, copied with the scheme's rules
// into another folder. The copy still shows the site's layout (its header
// in the site's colour and width, its picture), since its base leads back
// to the page's folder, and the page's scrollbar in the scheme's colours;
// the page itself stays byte for byte as it was.
#include "browsertest.h"
#include "testfiles.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr QRgb headerColour = 0x1E90FF;   // the site's header
constexpr QRgb siteBackground = 0xFFF8DC; // the site's page
constexpr QRgb pictureColour = 0xFFA500;  // the site's picture

// The forest preset as the browser draws it.
const SchemeColours forest{0xFFFFFF, 0xD9E6CF, 0x6FA35C, 0x9CC78C, 0x14260F, 0x2B4D22, 0x3E6B32};

// The site: a page in Windows-1252 whose layout comes from css/site.css and
// whose picture lies beside it, both named relative to the page.
const QByteArray sitePage("<!DOCTYPE html>\r\n<html lang=\"de\">\r\n<head>\r\n"
                          "<meta charset=\"windows-1252\">\r\n<title>Gr\xFC\xDF" "e</title>\r\n"
                          "<link rel=\"stylesheet\" href=\"css/site.css\">\r\n</head>\r\n<body>\r\n"
                          "<header>K\xF6pfe</header>\r\n<img src=\"bilder/punkt.png\" alt=\"\">\r\n"
                          "<main>\xC4pfel und Birnen</main>\r\n</body>\r\n</html>\r\n");
const QByteArray siteSheet("body { margin: 0; background: #fff8dc; }\n"
                           "header { width: 300px; height: 80px; background: #1e90ff; color: #1e90ff; }\n"
                           "img { display: block; width: 40px; height: 40px; margin: 10px 0 0 0; }\n"
                           "main { height: 3000px; color: #fff8dc; }\n");

QRgb pixelAt(const QImage &shot, int x, int y)
{
    return shot.pixel(x, y) & 0xFFFFFF;
}

} // namespace

class TestChromiumOwnPage : public QObject
{
    Q_OBJECT

private slots:
    void siteLayoutWithTheSchemesBars();
};

void TestChromiumOwnPage::siteLayoutWithTheSchemesBars()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("website/css")));
    QVERIFY(root.mkpath(QStringLiteral("website/bilder")));
    QVERIFY(root.mkpath(QStringLiteral("anderswo")));
    const QString page = root.filePath(QStringLiteral("website/index.html"));
    QVERIFY(writeContent(page, sitePage));
    QVERIFY(writeContent(root.filePath(QStringLiteral("website/css/site.css")), siteSheet));
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(QColor::fromRgb(pictureColour));
    QVERIFY(picture.save(root.filePath(QStringLiteral("website/bilder/punkt.png"))));
    const QString scheme = root.filePath(QStringLiteral("wald.kwm"));
    QVERIFY(writeContent(scheme, forestScheme));

    // The copy lies in another folder, where no relative name of the page
    // would find anything without the base.
    const QString copy = root.filePath(QStringLiteral("anderswo/kopie.html"));
    ProcessRun cli;
    if (!runBounded(QStringLiteral(KOLBRIN_CLI),
                    {QStringLiteral("demo"), scheme, QStringLiteral("--on"), page, QStringLiteral("-o"), copy}, 30,
                    &cli))
        return;
    QVERIFY2(cli.exitCode == 0, (cli.out + cli.err).constData());
    QCOMPARE(contentOf(page), sitePage);

    const QImage shot = chromiumScreenshot(dir.path(), copy);
    if (shot.isNull())
        return;
    QCOMPARE(shot.size(), QSize(640, 480));
    const QString kept = keepScreenshot(shot, QStringLiteral("chromium-ownpage"));
    const QByteArray where = kept.toLocal8Bit();

    // The site's style sheet: the header in its colour, 300 pixels wide and
    // 80 high, on the site's background.
    QVERIFY2(pixelAt(shot, 250, 5) == headerColour, where.constData());
    QVERIFY2(pixelAt(shot, 0, 79) == headerColour, where.constData());
    QVERIFY2(pixelAt(shot, 299, 79) == headerColour, where.constData());
    QVERIFY2(pixelAt(shot, 300, 40) == siteBackground, where.constData());
    QVERIFY2(pixelAt(shot, 100, 85) == siteBackground, where.constData());
    // The site's picture below it, 10 pixels down.
    QVERIFY2(pixelAt(shot, 20, 110) == pictureColour, where.constData());

    // The page's own scrollbar at the window's right edge, in the scheme's
    // colours with the classic raised edges.
    ScrollbarSpot bar;
    bar.left = shot.width() - 16;
    bar.right = shot.width() - 1;
    bar.top = 0;
    bar.bottom = shot.height() - 1;
    QString fault = checkThumbAndTrack(shot, bar, forest);
    QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral(" (") + kept + u')'));
    fault = checkClassicEdges(shot, bar, forest);
    QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral(" (") + kept + u')'));

    // Chromium only read the page.
    QCOMPARE(contentOf(page), sitePage);
}

QTEST_GUILESS_MAIN(TestChromiumOwnPage)
#include "tst_chromiumownpage.moc"
