// The window on screens of more device pixels per logical pixel and at other
// font DPIs, each started afresh by the probe: the same design, text of the
// right size at normal letter spacing, and the double-size pictures at 2.

#include "processrun.h"

#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

struct ProbeRun {
    qreal ratio = 0;
    QSize window;
    int line = 0;
    QString family;
    QMap<QString, QRect> controls; // logical pixels
    QImage grab;                   // device pixels
    QImage captions;               // the same with the pictures blanked out
};

// Runs the probe offscreen with `settings` added to a clean environment.
bool runProbe(const QMap<QString, QString> &settings, ProbeRun &run, QByteArray &failure)
{
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING",
                             "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto it = settings.begin(); it != settings.end(); ++it)
        env.insert(it.key(), it.value());
    const QString grab = dir.filePath(QStringLiteral("grab.png"));
    const QString captions = dir.filePath(QStringLiteral("captions.png"));
    const ProcessRun probe =
        runProcess(QStringLiteral(SCALING_PROBE), {grab, captions}, {.environment = env, .timeoutMs = 60000});
    if (!probe.exitedNormally() || probe.exitCode != 0) {
        failure = probe.report();
        return false;
    }
    for (const QString &line : QString::fromUtf8(probe.out).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u' ');
        if (f.at(0) == u"dpr")
            run.ratio = f.at(1).toDouble();
        else if (f.at(0) == u"window")
            run.window = QSize(f.at(1).toInt(), f.at(2).toInt());
        else if (f.at(0) == u"line")
            run.line = f.at(1).toInt();
        else if (f.at(0) == u"family")
            run.family = line.section(u' ', 1);
        else if (f.at(0) == u"control" && f.size() == 6)
            run.controls.insert(f.at(1), QRect(f.at(2).toInt(), f.at(3).toInt(), f.at(4).toInt(), f.at(5).toInt()));
    }
    run.grab = QImage(grab).convertToFormat(QImage::Format_RGB32);
    run.captions = QImage(captions).convertToFormat(QImage::Format_RGB32);
    if (run.ratio <= 0 || run.grab.isNull() || run.captions.isNull()) {
        failure = "the probe gave no figures or no pictures\n" + probe.report();
        return false;
    }
    return true;
}

bool isInk(QRgb pixel)
{
    // The window's text is black on a light face; the threshold keeps the
    // grey edges of thin strokes, so a narrow letter leaves no false gap.
    return qGray(pixel) < 170;
}

// The device pixels under a control, `inset` logical pixels in from its edges
// (a button's bevel and frame are dark too).
QRect deviceArea(const ProbeRun &run, const QString &control, qreal insetX, qreal insetY)
{
    const QRectF logical = QRectF(run.controls.value(control)).adjusted(insetX, insetY, -insetX, -insetY);
    const QRectF device(logical.topLeft() * run.ratio, logical.size() * run.ratio);
    return device.toAlignedRect() & run.captions.rect();
}

struct Ink {
    QRect box;
    int widestGap = 0; // the widest run of inkless columns between inked ones
    int wideGaps = 0;  // gaps wider than allowed within a word
};

Ink inkIn(const QImage &image, const QRect &area, int allowedGap)
{
    Ink ink;
    QList<int> inkedColumns;
    for (int x = area.left(); x <= area.right(); ++x) {
        bool inked = false;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (isInk(image.pixel(x, y))) {
                inked = true;
                ink.box |= QRect(x, y, 1, 1);
            }
        }
        if (inked)
            inkedColumns << x;
    }
    for (qsizetype i = 1; i < inkedColumns.size(); ++i) {
        const int gap = inkedColumns.at(i) - inkedColumns.at(i - 1) - 1;
        ink.widestGap = std::max(ink.widestGap, gap);
        if (gap > allowedGap)
            ++ink.wideGaps;
    }
    return ink;
}

struct Caption {
    const char *control;
    int spaces; // gaps between words, which may be wider than those within one
    qreal insetX, insetY;
};

// Two labels and two buttons; "Neues Schema" would carry the focus frame.
const Caption captions[] = {
    {"Label17", 0, 0, 0}, // 3DLight
    {"Label19", 0, 0, 0}, // Darkshadow
    {"Label20", 0, 0, 0}, // Shadow
    {"BitBtn2", 1, 3, 3}, // Schema Laden
    {"BitBtn3", 1, 3, 3}, // Schema Speichern
};

const struct {
    const char *control;
    const char *picture;
} buttonPictures[] = {{"BitBtn1", "new"},  {"BitBtn2", "open"}, {"BitBtn3", "save"},
                      {"BitBtn20", "code"}, {"BitBtn4", "page"}, {"BitBtn5", "web"}};

// Whether the picture appears unchanged, pixel for pixel, somewhere inside
// `area`; its magenta is the transparent colour and shows the button.
bool pictureWithin(const QImage &image, const QRect &area, const QImage &picture)
{
    const QRgb magenta = qRgb(255, 0, 255);
    for (int top = area.top(); top + picture.height() <= area.bottom() + 1; ++top) {
        for (int left = area.left(); left + picture.width() <= area.right() + 1; ++left) {
            bool same = true;
            for (int y = 0; same && y < picture.height(); ++y)
                for (int x = 0; same && x < picture.width(); ++x) {
                    const QRgb p = picture.pixel(x, y) | 0xff000000;
                    same = p == magenta || p == image.pixel(left + x, top + y);
                }
            if (same)
                return true;
        }
    }
    return false;
}

} // namespace

class TestScaling : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void designAtOne();
    void scaled_data();
    void scaled();

private:
    ProbeRun m_one; // 96 dpi, one device pixel per logical pixel
};

void TestScaling::initTestCase()
{
    QByteArray failure;
    QVERIFY2(runProbe({}, m_one, failure), failure.constData());
}

// The design font's bitmaps, the design's positions and the 16 x 16 pictures
// as drawn: the picture the other window tests check.
void TestScaling::designAtOne()
{
    QCOMPARE(m_one.ratio, 1.0);
    QCOMPARE(m_one.family, QStringLiteral("MS Sans Serif"));
    QCOMPARE(m_one.line, 13);
    QCOMPARE(m_one.window, QSize(395, 420));
    QCOMPARE(m_one.grab.size(), QSize(395, 420));
    QCOMPARE(m_one.controls.value(QStringLiteral("Label19")), QRect(30, 148, 60, 13));
    QCOMPARE(m_one.controls.value(QStringLiteral("BitBtn2")), QRect(134, 6, 127, 25));
    for (const auto &button : buttonPictures) {
        const QImage picture(QStringLiteral(KOLBRIN_SOURCE_DIR "/res/pictures/%1.png").arg(QLatin1String(button.picture)));
        QCOMPARE(picture.size(), QSize(16, 16));
        QVERIFY2(pictureWithin(m_one.grab, deviceArea(m_one, QLatin1String(button.control), 0, 0),
                               picture.convertToFormat(QImage::Format_RGB32)),
                 button.control);
    }
}

void TestScaling::scaled_data()
{
    QTest::addColumn<QString>("scaleFactor"); // QT_SCALE_FACTOR, empty for none
    QTest::addColumn<int>("fontDpi");         // QT_FONT_DPI with Qt's own scaling off, 0 for none
    QTest::addColumn<qreal>("ratio");          // device pixels per logical pixel

    for (const char *factor : {"1", "1.25", "1.5", "1.75", "2"})
        QTest::addRow("device pixel ratio %s", factor) << QString::fromLatin1(factor) << 0 << QString::fromLatin1(factor).toDouble();
    QTest::newRow("font DPI 120") << QString() << 120 << 1.0;
    QTest::newRow("font DPI 144") << QString() << 144 << 1.0;
}

void TestScaling::scaled()
{
    QFETCH(QString, scaleFactor);
    QFETCH(int, fontDpi);
    QFETCH(qreal, ratio);

    QMap<QString, QString> settings;
    if (!scaleFactor.isEmpty())
        settings.insert(QStringLiteral("QT_SCALE_FACTOR"), scaleFactor);
    if (fontDpi) {
        settings.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
        settings.insert(QStringLiteral("QT_FONT_DPI"), QString::number(fontDpi));
    }
    ProbeRun run;
    QByteArray failure;
    QVERIFY2(runProbe(settings, run, failure), failure.constData());
    QCOMPARE(run.ratio, ratio);

    // How much larger the text is than at 1: the device pixels per logical
    // one, or the font DPI over 96.
    qreal growth = ratio;
    if (fontDpi) {
        // The design's rule: the font grows with the DPI, then every
        // position and size with the line height over the design's 13.
        growth = fontDpi / 96.0;
        QVERIFY2(run.line > 13, qPrintable(QString::number(run.line)));
        const qreal layout = run.line / 13.0;
        QCOMPARE(run.window, QSize(qRound(395 * layout), qRound(420 * layout)));
    } else {
        QCOMPARE(run.window, QSize(395, 420));
    }
    QCOMPARE(run.grab.size(), run.window * ratio);

    for (const Caption &caption : captions) {
        const QString name = QLatin1String(caption.control);
        // Letters sit at most a couple of logical pixels apart; the bitmap
        // font drawn unscaled at 2 leaves 6 device pixels and more.
        const int allowedGap = int(std::ceil(2.5 * growth));
        const Ink one = inkIn(m_one.captions, deviceArea(m_one, name, caption.insetX, caption.insetY),
                              3);
        const Ink ink = inkIn(run.captions, deviceArea(run, name, caption.insetX, caption.insetY), allowedGap);
        const QString figures = QStringLiteral("%1: ink %2 x %3 (at 1: %4 x %5), widest gap %6, %7 too wide")
                                    .arg(name)
                                    .arg(ink.box.width())
                                    .arg(ink.box.height())
                                    .arg(one.box.width())
                                    .arg(one.box.height())
                                    .arg(ink.widestGap)
                                    .arg(ink.wideGaps);
        qInfo("%s", qPrintable(figures));
        QVERIFY2(!ink.box.isEmpty(), qPrintable(figures));
        QVERIFY2(std::abs(ink.box.height() - growth * one.box.height()) <= 3, qPrintable(figures));
        QVERIFY2(std::abs(ink.box.width() - growth * one.box.width()) <= 3 + 0.06 * growth * one.box.width(),
                 qPrintable(figures));
        QVERIFY2(ink.wideGaps <= caption.spaces, qPrintable(figures));
    }

    // At 2 the double-size drawings: a 16 x 16 picture blown up would show
    // its pixels as blocks and fail.
    if (ratio == 2.0) {
        for (const auto &button : buttonPictures) {
            const QImage picture(
                QStringLiteral(KOLBRIN_SOURCE_DIR "/res/pictures/%1@2x.png").arg(QLatin1String(button.picture)));
            QCOMPARE(picture.size(), QSize(32, 32));
            QVERIFY2(pictureWithin(run.grab, deviceArea(run, QLatin1String(button.control), 0, 0),
                                   picture.convertToFormat(QImage::Format_RGB32)),
                     button.control);
        }
    }
}

QTEST_GUILESS_MAIN(TestScaling)
#include "tst_scaling.moc"
