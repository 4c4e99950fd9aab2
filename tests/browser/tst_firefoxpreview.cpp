// The options dialog's Firefox picture beside Debian's Firefox ESR. For a
// table of option sets and two schemes, the dialog's Firefox box and
// Firefox's screenshot of a scroll box of the same size, content and
// background under the style rules of kolbrin-cli modern are compared pixel
// by pixel: at rest, with the pointer on a thumb and while it is pressed.
//
// The tolerance: every channel of every pixel of the box within
// `channelTolerance` of Firefox's, except in the end zones of the thumbs
// (the rounded end and one device pixel around it, across the whole bar),
// where it is `endTolerance`: Firefox blends the curve of a rounded end
// more sharply than Qt's rasteriser. Measured: no difference at all
// outside the zones, channel differences of at most 19 inside them; the
// thumbs' lengths and thicknesses agree to the pixel.
#include "browsertest.h"
#include "firefoxwindow.h"

#include "fakedialoghost.h"
#include "firefoxpreview.h"
#include "modernoptionsdialog.h"
#include "qtcolor.h"
#include "schemefile.h"
#include "schemepreview.h"
#include "testfiles.h"

#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int channelTolerance = 8;
constexpr int endTolerance = 24;

// A light thumb, #3080D0 on a grey track #E0E0E0, which Firefox darkens
// under the pointer; the forest preset's dark green one it lightens.
const QByteArray skyScheme("[Vorlind Kolbrin Farbschema]\r\n"
                           "Arrow=0\r\nScrollbar=14737632\r\nDLight=15790320\r\nHighlight=16777215\r\n"
                           "Darkshadow=2105376\r\nShadow=8421504\r\nFace=13664304\r\nBackground=16777215\r\n");

using Part = FirefoxScrollbarPreview::Part;

// The two ends of each thumb, across the whole bar.
QList<QRect> endZones(const FirefoxScrollbarPreview &preview)
{
    QList<QRect> zones;
    const int t = preview.thickness();
    for (const Part thumb : {Part::VerticalThumb, Part::HorizontalThumb}) {
        const QRectF r = preview.thumbRect(thumb);
        const int half = int(std::ceil(std::min(r.width(), r.height()) / 2));
        if (thumb == Part::VerticalThumb) {
            const int left = preview.verticalTrack().left();
            zones << QRect(left, int(r.top()) - 1, t, half + 2)
                  << QRect(left, int(std::ceil(r.bottom())) - half - 1, t, half + 2);
        } else {
            const int top = preview.horizontalTrack().top();
            zones << QRect(int(r.left()) - 1, top, half + 2, t)
                  << QRect(int(std::ceil(r.right())) - half - 1, top, half + 2, t);
        }
    }
    return zones;
}

struct Comparison {
    int differing = 0;     // beyond the tolerance where they lie
    int worstOutside = 0;  // the largest channel differences outside the end zones
    int worstInZones = 0;  // and inside them
    QPoint first{-1, -1};
};

Comparison compare(const QImage &drawn, const QImage &shot, const QList<QRect> &zones)
{
    Comparison result;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = shot.pixel(x, y);
            const int apart = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
            const bool inZone = std::any_of(zones.begin(), zones.end(), [&](const QRect &z) { return z.contains(x, y); });
            int &worst = inZone ? result.worstInZones : result.worstOutside;
            worst = std::max(worst, apart);
            if (apart > (inZone ? endTolerance : channelTolerance) && result.differing++ == 0)
                result.first = QPoint(x, y);
        }
    }
    return result;
}

QImage render(FirefoxScrollbarPreview &preview)
{
    QImage image(preview.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    preview.render(&image);
    return image;
}

QString hexAt(const QImage &image, const QPoint &at)
{
    return QStringLiteral("#%1").arg(image.pixel(at) & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

void sendMouse(FirefoxScrollbarPreview &preview, QEvent::Type type, const QPoint &at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, preview.mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(&preview, &event);
}

} // namespace

Q_DECLARE_METATYPE(FirefoxScrollbarPreview::Part)

class TestFirefoxPreview : public QObject
{
    Q_OBJECT

private slots:
    void previewMatchesFirefox_data();
    void previewMatchesFirefox();
};

void TestFirefoxPreview::previewMatchesFirefox_data()
{
    QTest::addColumn<QByteArray>("scheme");
    QTest::addColumn<QStringList>("options"); // of kolbrin-cli set
    QTest::addColumn<int>("height");          // the horizontal bar's own, 0 for none
    QTest::addColumn<int>("thickness");       // Firefox's bar
    QTest::addColumn<Part>("part");           // where the pointer goes

    const struct {
        const char *name;
        const char *options;
        int height;
        int thickness;
        Part part;
    } sets[] = {
        {"classic 16: auto", "", 0, 12, Part::VerticalThumb},
        {"flat 12, radius 6: auto", "--look flat --width 12 --radius 6", 0, 12, Part::HorizontalThumb},
        {"flat 8, own height 20: thin", "--look flat --width 8", 20, 6, Part::VerticalThumb},
        {"flat 4: thin", "--look flat --width 4", 0, 6, Part::HorizontalThumb},
    };
    for (const auto &set : sets) {
        for (const auto &[schemeName, scheme] : {std::pair{"forest", forestScheme}, std::pair{"sky", skyScheme}}) {
            QTest::addRow("%s, %s", set.name, schemeName)
                << scheme << QString::fromLatin1(set.options).split(u' ', Qt::SkipEmptyParts) << set.height
                << set.thickness << set.part;
        }
    }
}

void TestFirefoxPreview::previewMatchesFirefox()
{
    QFETCH(QByteArray, scheme);
    QFETCH(QStringList, options);
    QFETCH(int, height);
    QFETCH(int, thickness);
    QFETCH(Part, part);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString schemeFile = dir.filePath(QStringLiteral("options.kwm"));
    QVERIFY(writeContent(schemeFile, scheme));
    if (!options.isEmpty()) {
        ProcessRun cli;
        if (!runBounded(QStringLiteral(KOLBRIN_CLI), QStringList{QStringLiteral("set"), schemeFile} + options, 30, &cli))
            return;
        QVERIFY2(cli.exitCode == 0, cli.report().constData());
    }

    // The dialog on the same file: its own Firefox box gives the size, the
    // content and the background of the page's box.
    // Firefox has no height of its own: a height for Blink only makes the
    // box and its content taller.
    SchemeRead read = ReadSchemeDocument(schemeFile);
    QVERIFY2(read.warnings.isEmpty(), qPrintable(read.warnings.join(u'\n')));
    if (height > 0)
        read.document.options.height = height;
    FakeDialogHost host;
    TColorDialog colorDialog;
    TFileDialog fileDialog;
    ModernOptionsDialog dialog(host, {read.document, &colorDialog, &fileDialog});
    FirefoxScrollbarPreview &preview = *dialog.preview()->lightFirefox();
    QCOMPARE(preview.thickness(), thickness);
    const QSize box = preview.size();
    const QSize content = preview.contentSize();
    const QColor background = resolvedColor(read.document.colors.Background);
    const QColor track = resolvedColor(read.document.colors.Scrollbar);

    const QString page = makeTestPage(
        dir.path(), contentOf(schemeFile), {},
        QStringLiteral("<body style=\"margin: 0; background: #FF00FF\">\r\n"
                       "<div style=\"overflow: scroll; width: %1px; height: %2px; background: %3\">"
                       "<div style=\"width: %4px; height: %5px\"></div></div>\r\n</body>")
            .arg(box.width())
            .arg(box.height())
            .arg(background.name())
            .arg(content.width())
            .arg(content.height())
            .toUtf8());
    if (page.isEmpty())
        return;

    // Ready: the box is there in its background, and its vertical track in
    // the track colour near the bottom.
    const QPoint inside(5, 5);
    const QPoint lowTrack(box.width() - thickness / 2 - 1, box.height() - thickness - 3);
    const auto boxShown = [&](const QImage &shot) {
        return shot.pixelColor(inside) == background && shot.pixelColor(lowTrack) == track;
    };
    FirefoxWindow firefox;
    QVERIFY2(firefox.open(dir.path(), page, boxShown), qPrintable(firefox.error()));

    const QPoint pointer = preview.slotRect(part).center();
    const QColor face = resolvedColor(read.document.colors.Face);
    for (const char *state : {"rest", "hover", "active"}) {
        QImage shot;
        if (qstrcmp(state, "rest") == 0) {
            QVERIFY2(firefox.settledShot(boxShown, &shot), qPrintable(firefox.error()));
        } else {
            const bool hover = qstrcmp(state, "hover") == 0;
            sendMouse(preview, hover ? QEvent::MouseMove : QEvent::MouseButtonPress, pointer);
            QVERIFY2(firefox.pointer(hover ? FirefoxWindow::Pointer::Move : FirefoxWindow::Pointer::Press, pointer),
                     qPrintable(firefox.error()));
            // The thumb has taken its new colour.
            const QColor before = hover ? face : firefox::thumbColor(face, firefox::ThumbState::Hover);
            QVERIFY2(firefox.settledShot([&](const QImage &s) { return s.pixelColor(pointer) != before; }, &shot),
                     qPrintable(firefox.error()));
        }
        const QImage browser = shot.copy(QRect(QPoint(0, 0), box)).convertToFormat(QImage::Format_RGB32);
        const QImage drawn = render(preview);
        const Comparison result = compare(drawn, browser, endZones(preview));
        if (result.differing > 0) {
            const QString name = QStringLiteral("firefoxpreview-") + QLatin1StringView(state);
            const QString keptShot = keepScreenshot(browser, name + QStringLiteral("-firefox"));
            const QString keptDrawn = keepScreenshot(drawn, name);
            QFAIL(qPrintable(QStringLiteral("%1: %2 pixels beyond the tolerance (%3, at a thumb's end %4), the first "
                                            "at (%5, %6): preview %7, Firefox %8; see %9 and %10")
                                 .arg(QLatin1StringView(state))
                                 .arg(result.differing)
                                 .arg(channelTolerance)
                                 .arg(endTolerance)
                                 .arg(result.first.x())
                                 .arg(result.first.y())
                                 .arg(hexAt(drawn, result.first), hexAt(browser, result.first), keptDrawn, keptShot)));
        }
        qInfo("%s: largest channel difference %d, at the thumbs' ends %d", state, result.worstOutside,
              result.worstInZones);
    }
    QVERIFY2(firefox.pointer(FirefoxWindow::Pointer::Release, pointer), qPrintable(firefox.error()));
}

QTEST_MAIN(TestFirefoxPreview)
#include "tst_firefoxpreview.moc"
