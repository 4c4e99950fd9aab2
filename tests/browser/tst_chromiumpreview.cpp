// The options dialog's preview beside Debian's Chromium. For a table of
// option sets, at scale 1 and 2, light and with the dark scheme forced, the
// preview's picture and Chromium's screenshot of a scroll box of the same
// size under the style rules of kolbrin-cli modern are compared pixel by
// pixel: at rest, with the pointer on a part and while it is pressed there.
// Both sides come from one scheme file, written by kolbrin-cli set; the
// preview is the options dialog's own, light or dark, as it opens on that
// file's document.
//
// The tolerance: every channel of every pixel within `channelTolerance` of
// Chromium's, except in the corner squares of a rounded thumb (radius by
// radius CSS pixels), where the two renderers blend the curve's edge
// differently: there within `curveTolerance`. Measured: 0 outside the
// squares, at most 46 inside.
#include "browsertest.h"

#include "fakedialoghost.h"
#include "modernoptionsdialog.h"
#include "schemefile.h"
#include "schemevariants.h"
#include "scrollbarpreview.h"
#include "testfiles.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cstdlib>

Q_DECLARE_METATYPE(ScrollbarPreview::Part)

namespace {

constexpr int channelTolerance = 8;
constexpr int curveTolerance = 64;

// For a dark variant from a file: a red thumb on a black track.
const QByteArray nightScheme("[Vorlind Kolbrin Farbschema]\r\n"
                             "Arrow=16777215\r\nScrollbar=0\r\nDLight=4210752\r\nHighlight=8421504\r\n"
                             "Darkshadow=0\r\nShadow=1052688\r\nFace=2237627\r\nBackground=1315860\r\n");

using Part = ScrollbarPreview::Part;

struct Comparison {
    int differing = 0; // beyond the tolerance where they lie
    int worstOutside = 0, worstInCorners = 0; // the largest channel differences
    QPoint first{-1, -1};
};

// `corners`: the corner squares, in device pixels.
Comparison compare(const QImage &preview, const QImage &browser, const QList<QRect> &corners)
{
    Comparison result;
    for (int y = 0; y < preview.height(); ++y) {
        for (int x = 0; x < preview.width(); ++x) {
            const QRgb a = preview.pixel(x, y), b = browser.pixel(x, y);
            const int apart = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
            const bool inCorner = std::any_of(corners.begin(), corners.end(),
                                              [&](const QRect &square) { return square.contains(x, y); });
            int &worst = inCorner ? result.worstInCorners : result.worstOutside;
            worst = std::max(worst, apart);
            if (apart > (inCorner ? curveTolerance : channelTolerance) && result.differing++ == 0)
                result.first = QPoint(x, y);
        }
    }
    return result;
}

// The corner squares of both thumbs at `ratio`.
QList<QRect> cornerSquares(const ScrollbarPreview &preview, int radius, int ratio)
{
    QList<QRect> squares;
    if (radius <= 0)
        return squares;
    for (const Part thumb : {Part::VerticalThumb, Part::HorizontalThumb}) {
        const QRect box = preview.partRect(thumb);
        const QSize square(radius, radius);
        for (const QPoint &corner : {box.topLeft(), QPoint(box.right() - radius + 1, box.top()),
                                     QPoint(box.left(), box.bottom() - radius + 1),
                                     QPoint(box.right() - radius + 1, box.bottom() - radius + 1)})
            squares << QRect(corner * ratio, square * ratio);
    }
    return squares;
}

QString hexAt(const QImage &image, const QPoint &at)
{
    return QStringLiteral("#%1").arg(image.pixel(at) & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// The preview's picture at `ratio` device pixels per CSS pixel.
QImage render(ScrollbarPreview &preview, qreal ratio)
{
    QImage image(preview.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    preview.render(&image);
    image.setDevicePixelRatio(1);
    return image;
}

// Straight to the widget: the pointer's state between test rows, which
// QTest's mouse functions keep, must not decide what the preview shows.
void sendMouse(ScrollbarPreview &preview, QEvent::Type type, const QPoint &at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, preview.mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(&preview, &event);
}

} // namespace

class TestChromiumPreview : public QObject
{
    Q_OBJECT

private slots:
    void previewMatchesChromium_data();
    void previewMatchesChromium();
};

void TestChromiumPreview::previewMatchesChromium_data()
{
    QTest::addColumn<QStringList>("options"); // of kolbrin-cli set
    QTest::addColumn<bool>("dark");           // the dark colour scheme forced, the dark preview
    QTest::addColumn<Part>("part");           // where the pointer goes
    QTest::addColumn<int>("ratio");

    const struct {
        const char *name;
        const char *options; // split at spaces
        bool dark;
        Part part;
    } sets[] = {
        {"flat 8, radius 4, chosen hover and active",
         "--look flat --width 8 --radius 4 --hover #F00 --active #800000", false,
         Part::VerticalThumb},
        {"flat 12, gap 2, radius 6", "--look flat --width 12 --gap 2 --radius 6", false,
         Part::HorizontalThumb},
        {"flat 16, square", "--look flat", false, Part::VerticalThumb},
        {"classic 16, thumb", "", false, Part::VerticalThumb},
        {"classic 16, up button", "", false, Part::UpButton},
        {"classic 24, chosen hover", "--width 24 --hover #00F", false, Part::VerticalThumb},
        {"classic 24, left button", "--width 24", false, Part::LeftButton},
        {"flat 10, radius 5, automatic dark variant", "--look flat --width 10 --radius 5 --dark auto",
         true, Part::VerticalThumb},
        {"classic 16, dark variant from a file", "--dark %1/nacht.kwm", true, Part::LeftButton},
        // The horizontal bar's own thickness, thinner and thicker than the width.
        {"flat 12, horizontal 6", "--look flat --width 12 --height 6 --radius 3", false, Part::HorizontalThumb},
        {"classic 16, horizontal 24, left button", "--height 24", false, Part::LeftButton},
    };
    for (const auto &set : sets) {
        for (const int ratio : {1, 2}) {
            QTest::addRow("%s, scale %d", set.name, ratio)
                << QString::fromLatin1(set.options).split(u' ', Qt::SkipEmptyParts) << set.dark << set.part << ratio;
        }
    }
}

void TestChromiumPreview::previewMatchesChromium()
{
    QFETCH(QStringList, options);
    QFETCH(bool, dark);
    QFETCH(Part, part);
    QFETCH(int, ratio);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString scheme = dir.filePath(QStringLiteral("options.kwm"));
    QVERIFY(writeContent(scheme, forestScheme));
    QVERIFY(writeContent(dir.filePath(QStringLiteral("nacht.kwm")), nightScheme));
    for (QString &option : options)
        option.replace(QStringLiteral("%1"), dir.path());

    ProcessRun cli;
    if (!runBounded(QStringLiteral(KOLBRIN_CLI), QStringList{QStringLiteral("set"), scheme} + options, 30, &cli))
        return;
    QVERIFY2(cli.exitCode == 0, cli.report().constData());

    // The options dialog on the same file; the page's box takes the size,
    // the width and the background of the document its preview shows.
    const SchemeRead read = ReadSchemeDocument(scheme);
    QVERIFY2(read.warnings.isEmpty(), qPrintable(read.warnings.join(u'\n')));
    std::optional<SchemeDocument> shown = read.document;
    if (dark)
        shown = darkDocument(read.document);
    QVERIFY(shown);
    FakeDialogHost host;
    TColorDialog colorDialog;
    TFileDialog fileDialog;
    ModernOptionsDialog dialog(host, {read.document, &colorDialog, &fileDialog});
    ScrollbarPreview &preview = dark ? *dialog.darkPreview() : *dialog.lightPreview();
    const QSize box = preview.size();
    const int bar = shown->options.width, horizontalBar = shown->options.horizontalHeight();
    QCOMPARE(box, ScrollbarPreview::boxSize(std::max(bar, horizontalBar)));
    const QPoint pointer = preview.partRect(part).center();

    // A scroll box of the preview's size, both bars shown, the content three
    // times the box's inside each way and in Background, as the preview has it.
    const QString testPage = makeTestPage(
        dir.path(), contentOf(scheme), {},
        QStringLiteral("<body style=\"margin: 0\">\r\n"
                       "<div style=\"overflow: scroll; width: %1px; height: %2px; background: %3\">"
                       "<div style=\"width: %4px; height: %5px\"></div></div>\r\n</body>")
            .arg(box.width())
            .arg(box.height())
            .arg(ColorToHtml(shown->colors.Background))
            .arg(ScrollbarPreview::contentFactor * (box.width() - bar))
            .arg(ScrollbarPreview::contentFactor * (box.height() - horizontalBar))
            .toUtf8());
    if (testPage.isEmpty())
        return;

    const QString prefix = dir.filePath(QStringLiteral("chromium"));
    ProcessRun node;
    if (!runDevToolsScript(QStringLiteral("boxshots.mjs"),
                           {QUrl::fromLocalFile(testPage).toString(), QString::number(box.width()),
                            QString::number(box.height()), QString::number(ratio),
                            dark ? QStringLiteral("dark") : QStringLiteral("light"), QString::number(pointer.x()),
                            QString::number(pointer.y()), prefix},
                           dir.path(), &node))
        return;

    const QList<QRect> corners = cornerSquares(preview, shown->options.radius, ratio);
    for (const char *state : {"rest", "hover", "active"}) {
        if (qstrcmp(state, "hover") == 0)
            sendMouse(preview, QEvent::MouseMove, pointer);
        else if (qstrcmp(state, "active") == 0)
            sendMouse(preview, QEvent::MouseButtonPress, pointer);
        const QImage drawn = render(preview, ratio);
        const QImage shot = QImage(prefix + u'-' + QLatin1StringView(state) + QStringLiteral(".png"))
                                .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), drawn.size());
        const Comparison result = compare(drawn, shot, corners);
        if (result.differing > 0) {
            const QString name = QStringLiteral("preview-") + QLatin1StringView(state);
            const QString keptShot = keepScreenshot(shot, name + QStringLiteral("-chromium"));
            const QString keptDrawn = keepScreenshot(drawn, name);
            QFAIL(qPrintable(QStringLiteral("%1: %2 pixels beyond the tolerance (%3, in a rounded corner %4), the "
                                            "first at (%5, %6): preview %7, Chromium %8; see %9 and %10")
                                 .arg(QLatin1StringView(state))
                                 .arg(result.differing)
                                 .arg(channelTolerance)
                                 .arg(curveTolerance)
                                 .arg(result.first.x())
                                 .arg(result.first.y())
                                 .arg(hexAt(drawn, result.first), hexAt(shot, result.first), keptDrawn, keptShot)));
        }
        qInfo("%s: largest channel difference %d, in rounded corners %d", state, result.worstOutside,
              result.worstInCorners);
    }
}

QTEST_MAIN(TestChromiumPreview)
#include "tst_chromiumpreview.moc"
