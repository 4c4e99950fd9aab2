// The preview: the picture its stacked shapes make, the routing of clicks to
// the roles, and Farbwechsel.

#include "designfont.h"
#include "palettecolors.h"
#include "schemetesting.h"
#include "tform1.h"
#include "tjvshape.h"
#include "windowfixture.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

using R = TColorRole;

// Eight colours that no band shares with another, none black like the frame.
constexpr TColorScheme distinctScheme = {
    0x00102030, 0x00405060, 0x00708090, 0x00A0B0C0, 0x00D0E0F0, 0x00113355, 0x00557799, 0x0099BBDD,
};

// Unpacks a TColor whose low byte is red, the next green and the third blue, ignoring the top
// byte; 0x00102030 gives red 0x30, green 0x20, blue 0x10.
QRgb rgbOf(TColor direct)
{
    const auto v = std::uint32_t(direct);
    return qRgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// The picture as designed: nullopt is the black frame.
std::optional<TColorRole> designedBand(int x, int y)
{
    // The checked area spans x 225 to 388 and y 45 to 215, and its outermost row and column on
    // each side are the black frame.
    if (x == 225 || x == 388 || y == 45 || y == 215)
        return std::nullopt;
    // Everything outside the scrollbar rectangle, x 274 to 337 by y 62 to 198, is the background
    // field.
    if (x < 274 || x > 337 || y < 62 || y > 198)
        return R::Background;
    // The lambdas give the colour across one row of a bevelled box: lighter edges on the left,
    // darker ones on the right, with x 334 to 337 Darkshadow in each of them.
    auto outerTop = [x] { return x <= 333 ? R::DLight : R::Darkshadow; };
    auto innerTop = [x] {
        if (x <= 277) return R::DLight;
        if (x <= 329) return R::Highlight;
        if (x <= 333) return R::Shadow;
        return R::Darkshadow;
    };
    auto body = [x] {
        if (x <= 277) return R::DLight;
        if (x <= 280) return R::Highlight;
        if (x <= 329) return R::Face;
        if (x <= 333) return R::Shadow;
        return R::Darkshadow;
    };
    // Rows are tested from the top down: 62 to 68 are the button's top bevel, 69 to 117 its body
    // with the arrow, 118 to 125 its bottom bevel, 126 to 162 the track, and from 163 the thumb,
    // which repeats the top bevel and body down to 198.
    if (y <= 65) return outerTop();
    if (y <= 68) return innerTop();
    if (y <= 117) {
        struct Step { int top, bottom, left, right; };
        // Four arrow steps of four rows each, every step four pixels wider on both sides; at y 90,
        // for example, x 298 to 309 is Arrow and the pixels beside it are Face.
        constexpr Step arrowSteps[] = {{86, 89, 302, 305}, {90, 93, 298, 309}, {94, 97, 294, 313}, {98, 101, 290, 317}};
        for (const Step &s : arrowSteps)
            if (y >= s.top && y <= s.bottom && x >= s.left && x <= s.right)
                return R::Arrow;
        return body();
    }
    if (y <= 121) {
        if (x <= 277) return R::DLight;
        return x <= 333 ? R::Shadow : R::Darkshadow;
    }
    if (y <= 125) return R::Darkshadow;
    if (y <= 162) return R::Scrollbar;
    if (y <= 166) return outerTop();
    if (y <= 169) return innerTop();
    return body();
}

// Where a click lands by the full bounds of the shapes, topmost first.
TColorRole roleByBounds(int x, int y)
{
    // Each entry is a shape's rectangle; later entries lie above earlier ones, so the thumb's
    // shapes and the small Face pieces around the arrow cover what is beneath them.
    struct Bounds { int left, top, width, height; TColorRole role; };
    constexpr Bounds stack[] = {
        {274, 62, 65, 138, R::Scrollbar}, {274, 62, 65, 65, R::Darkshadow}, {274, 62, 61, 61, R::DLight},
        {278, 66, 57, 57, R::Shadow},     {278, 66, 53, 53, R::Highlight},  {281, 69, 50, 50, R::Face},
        {290, 86, 29, 17, R::Arrow},      {283, 86, 12, 13, R::Face},       {285, 82, 14, 13, R::Face},
        {289, 78, 14, 13, R::Face},       {306, 78, 14, 13, R::Face},       {310, 82, 14, 13, R::Face},
        {314, 86, 12, 13, R::Face},       {274, 163, 65, 37, R::Darkshadow}, {274, 163, 61, 37, R::DLight},
        {278, 167, 57, 33, R::Shadow},    {278, 167, 53, 33, R::Highlight}, {281, 170, 50, 30, R::Face},
    };
    // Searching from the end returns the topmost shape holding the point, right and bottom edges
    // exclusive; (302, 90) lies inside the Arrow bounds but also inside the later Face {289, 78,
    // 14, 13}, so it routes to Face.
    for (int i = int(std::size(stack)) - 1; i >= 0; --i) {
        const Bounds &b = stack[i];
        if (x >= b.left && x < b.left + b.width && y >= b.top && y < b.top + b.height)
            return b.role;
    }
    // Points on no shape, the frame among them, go to Background.
    return R::Background;
}

QString describe(std::optional<TColorRole> role)
{
    // An empty optional is the frame, which designedBand reports as no role.
    return role ? QString::fromLatin1(colorRoleName(*role)) : QStringLiteral("frame");
}

} // namespace

// Each test gets a freshly opened window, fills StoredScheme, calls Farbwechsel to apply it, then
// checks the grabbed pixels, the presets the host received from clicks, or the shapes' brush
// colours.
class TestPreview : public QObject, protected WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bandTable();
    void oneColour_data();
    void oneColour();
    void clickRoutingByBounds();
    void clickSpots_data();
    void clickSpots();
    void clickNeedsPressAndReleaseOnOneShape();
    void farbwechselSetsEveryShapeUnresolved();
    void shapesOfRole_data();
    void shapesOfRole();
    void systemColoursResolveWhenPainted();
    void paletteChangeRepaintsSystemColours();

private:
    // Converting to RGB32 makes every pixel opaque, so pixel() can be compared directly with qRgb
    // values.
    QImage render();
    // Maps a colour handed to the colour dialog back to its role; this works only while each role
    // has its own colour, as in distinctScheme, and aborts the run otherwise.
    TColorRole roleOfPreset(TColor preset) const;
};

void TestPreview::initTestCase()
{
    installDesignFont();
}

void TestPreview::init()
{
    QVERIFY(openWindow());
}

void TestPreview::cleanup()
{
    // Restoring the stored scheme and the classic system colours after every test keeps one test's
    // colours out of the next.
    closeWindow();
    StoredScheme = TColorScheme{};
    installSystemColorTable(classicSystemColorTable());
}

QImage TestPreview::render()
{
    return m_form->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TColorRole TestPreview::roleOfPreset(TColor preset) const
{
    for (const TColorRole role : allColorRoles)
        if (distinctScheme[role] == preset)
            return role;
    qFatal("colour dialog preset 0x%08x belongs to no role", unsigned(preset));
}

void TestPreview::bandTable()
{
    // Every pixel is compared with designedBand; mismatches are counted and only the first is
    // described, so a shifted band gives one readable message.
    StoredScheme = distinctScheme;
    m_form->Farbwechsel();
    const QImage image = render();

    int wrong = 0;
    QString first;
    for (int y = 45; y <= 215; ++y) {
        for (int x = 225; x <= 388; ++x) {
            const std::optional<TColorRole> band = designedBand(x, y);
            const QRgb expected = band ? rgbOf(distinctScheme[*band]) : qRgb(0, 0, 0);
            if (image.pixel(x, y) != expected) {
                if (wrong++ == 0)
                    first = QStringLiteral("(%1, %2) should be %3 but is #%4")
                                .arg(x).arg(y).arg(describe(band)).arg(image.pixel(x, y) & 0xFFFFFF, 6, 16);
            }
        }
    }
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 wrong pixels; first %2").arg(wrong).arg(first)));
}

void TestPreview::oneColour_data()
{
    QTest::addColumn<TColor>("scrollbar");
    QTest::addColumn<TColor>("background");
    QTest::newRow("bar on a white field") << TColor(0x00336699) << TColor(0x00FFFFFF);
    QTest::newRow("bar and field alike") << TColor(0x00336699) << TColor(0x00336699);
}

void TestPreview::oneColour()
{
    QFETCH(TColor, scrollbar);
    QFETCH(TColor, background);
    // With every role in one colour the bands merge, so the picture must collapse to one rectangle
    // on the field; the second row gives the field that colour too, leaving only the frame
    // distinct.
    for (const TColorRole role : allColorRoles)
        StoredScheme[role] = scrollbar;
    StoredScheme.Background = background;
    m_form->Farbwechsel();
    const QImage image = render();

    int wrong = 0;
    for (int y = 45; y <= 215; ++y) {
        for (int x = 225; x <= 388; ++x) {
            QRgb expected;
            if (x == 225 || x == 388 || y == 45 || y == 215)
                expected = qRgb(0, 0, 0);
            else if (x >= 274 && x <= 337 && y >= 62 && y <= 198)
                expected = rgbOf(scrollbar); // one plain rectangle 64 x 137
            else
                expected = rgbOf(background);
            wrong += image.pixel(x, y) != expected;
        }
    }
    QCOMPARE(wrong, 0);
}

void TestPreview::clickRoutingByBounds()
{
    StoredScheme = distinctScheme;
    m_form->Farbwechsel();
    QWindow *window = m_form->windowHandle();

    int wrong = 0;
    QString first;
    for (int y = 45; y <= 215; ++y) {
        for (int x = 225; x <= 388; ++x) {
            // Clearing before each click means a size of 1 proves that this click alone opened the
            // colour dialog, once.
            m_host->colorPresets.clear();
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(x, y));
            const TColorRole expected = roleByBounds(x, y);
            const bool ok = m_host->colorPresets.size() == 1 && roleOfPreset(m_host->colorPresets.first()) == expected;
            if (!ok && wrong++ == 0)
                first = QStringLiteral("(%1, %2) should pick %3").arg(x).arg(y).arg(describe(expected));
        }
    }
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 misrouted clicks; first %2").arg(wrong).arg(first)));
}

void TestPreview::clickSpots_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("role");
    auto row = [](const char *name, int x, int y, TColorRole role) { QTest::newRow(name) << QPoint(x, y) << int(role); };
    // These spots sit where drawn bands and shape bounds differ: column 338 is background in the
    // picture but inside the Darkshadow bounds, so a click there picks Darkshadow.
    row("column 338 beside the button, top", 338, 62, R::Darkshadow);
    row("column 338 beside the button, bottom", 338, 126, R::Darkshadow);
    row("row 127 under the button", 300, 127, R::Scrollbar);
    row("arrow second step, left end", 303, 90, R::Arrow);
    row("arrow second step, right end", 305, 90, R::Arrow);
    row("arrow second step, left of it", 302, 90, R::Face);
    row("arrow second step, right of it", 306, 90, R::Face);
    row("arrow third step, left end", 299, 94, R::Arrow);
    row("arrow third step, right end", 309, 94, R::Arrow);
    row("arrow third step, left of it", 298, 94, R::Face);
    row("arrow third step, right of it", 310, 94, R::Face);
    row("arrow fourth step, left end", 295, 98, R::Arrow);
    row("arrow fourth step, right end", 313, 98, R::Arrow);
    row("arrow fourth step, left of it", 294, 98, R::Face);
    row("arrow fourth step, right of it", 314, 98, R::Face);
    row("face corner beside the arrow", 284, 80, R::Face);
    row("white margin", 230, 100, R::Background);
    row("frame", 225, 45, R::Background);
    row("thumb face", 300, 190, R::Face);
}

void TestPreview::clickSpots()
{
    QFETCH(QPoint, point);
    QFETCH(int, role);
    StoredScheme = distinctScheme;
    m_form->Farbwechsel();
    QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {}, point);
    QCOMPARE(m_host->colorPresets.size(), 1);
    QCOMPARE(colorRoleName(roleOfPreset(m_host->colorPresets.first())), colorRoleName(TColorRole(role)));
}

void TestPreview::clickNeedsPressAndReleaseOnOneShape()
{
    StoredScheme = distinctScheme;
    m_form->Farbwechsel();
    QWindow *window = m_form->windowHandle();

    // Pressed on the face, released on the white margin: no shape was clicked.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(300, 110));
    // Press and release fall on different shapes, so no click is reported and no preset recorded.
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(230, 110));
    QVERIFY(m_host->colorPresets.isEmpty());

    // The right button picks nothing; it opens the extras menu instead.
    QTest::mouseClick(window, Qt::RightButton, {}, QPoint(300, 110));
    QVERIFY(m_host->colorPresets.isEmpty());
    // QTRY_VERIFY waits for the menu to show; closing it keeps it from catching the next click.
    QTRY_VERIFY(QApplication::activePopupWidget());
    QApplication::activePopupWidget()->close();

    // A swatch reacts like the preview shapes of its role.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(110, 200));
    // (110, 200) is the FaceS swatch, so the dialog must get Face's stored colour, once.
    QCOMPARE(m_host->colorPresets, QList<TColor>{distinctScheme.Face});
}

void TestPreview::farbwechselSetsEveryShapeUnresolved()
{
    // The default scheme with Face set to an explicit colour mixes system colours with a direct
    // one.
    StoredScheme = DefaultScheme;
    StoredScheme.Face = 0x00ABCDEF;
    m_form->Farbwechsel();
    const QList<TJvShape *> shapes = m_form->findChildren<TJvShape *>();
    // The window holds 26 shapes; each swatch and preview shape must carry the stored value
    // itself, not a colour resolved from it.
    QCOMPARE(shapes.size(), 26);
    for (const TColorRole role : allColorRoles) {
        if (TJvShape *swatch = m_form->swatchOf(role))
            QCOMPARE(swatch->brushColor(), StoredScheme[role]);
        for (TJvShape *shape : m_form->previewShapesOf(role))
            QCOMPARE(shape->brushColor(), StoredScheme[role]);
    }
    // System colours stay system colours: clScrollBar is not black.
    QCOMPARE(m_form->Scrollbar->brushColor(), TColor(0xFF000000));
}

void TestPreview::shapesOfRole_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<QStringList>("shapes");
    QTest::newRow("Arrow") << int(R::Arrow) << u"ArrowS"_s << QStringList{u"Arrow"_s};
    QTest::newRow("Scrollbar") << int(R::Scrollbar) << u"ScrollbarS"_s << QStringList{u"Scrollbar"_s};
    QTest::newRow("DLight") << int(R::DLight) << u"DLightS"_s << QStringList{u"DLight"_s, u"DLight2"_s};
    QTest::newRow("Highlight") << int(R::Highlight) << u"HighlightS"_s << QStringList{u"Highlight"_s, u"Highlight2"_s};
    QTest::newRow("Darkshadow") << int(R::Darkshadow) << u"DarkshadowS"_s << QStringList{u"Darkshadow"_s, u"Darkshadow2"_s};
    QTest::newRow("Shadow") << int(R::Shadow) << u"ShadowS"_s << QStringList{u"Shadow"_s, u"Shadow2"_s};
    QTest::newRow("Face") << int(R::Face) << u"FaceS"_s
                          << QStringList{u"Face"_s, u"Face2"_s, u"fill1"_s, u"fill2"_s, u"fill3"_s, u"fill4"_s, u"fill5"_s, u"fill6"_s};
    // Background has no swatch: swatchOf returns null, and the empty QString compared then equals
    // this empty string.
    QTest::newRow("Background") << int(R::Background) << u""_s << QStringList{u"Shape2"_s};
}

void TestPreview::shapesOfRole()
{
    QFETCH(int, role);
    QFETCH(QString, swatch);
    QFETCH(QStringList, shapes);
    TJvShape *found = m_form->swatchOf(TColorRole(role));
    QCOMPARE(found ? found->objectName() : QString(), swatch);
    QStringList names;
    for (TJvShape *shape : m_form->previewShapesOf(TColorRole(role)))
        names << shape->objectName();
    QCOMPARE(names, shapes);
}

void TestPreview::systemColoursResolveWhenPainted()
{
    // The design colours are system colours; what they paint follows the table
    // in force at the time of painting.
    SystemColorTable table = classicSystemColorTable();
    table[15] = 0x00224466; // button face
    installSystemColorTable(table);
    QCOMPARE(render().pixel(300, 110), rgbOf(0x00224466));
    QCOMPARE(render().pixel(110, 200), rgbOf(0x00224466)); // FaceS

    // A second table must change the next picture while the brush keeps the constant clBtnFace.
    table[15] = 0x00886644;
    installSystemColorTable(table);
    QCOMPARE(render().pixel(300, 110), rgbOf(0x00886644));
    QCOMPARE(m_form->Face->brushColor(), clBtnFace);
}

void TestPreview::paletteChangeRepaintsSystemColours()
{
    const QPalette original = QApplication::palette();
    // From here on the test expects GetSysColor to follow the application palette.
    followApplicationPalette();

    QPalette changed = original;
    changed.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    changed.setColor(QPalette::Dark, QColor(0x65, 0x43, 0x21));
    QApplication::setPalette(changed);
    QCoreApplication::processEvents();

    // The palette colour comes back in TColor order, red in the low byte: Button 12 34 56 gives
    // 0x00563412.
    QCOMPARE(GetSysColor(15), std::uint32_t(0x00563412));
    QCOMPARE(GetSysColor(16), std::uint32_t(0x00214365));
    QCOMPARE(GetSysColor(2), classicSystemColorTable()[2]); // no palette role: classic
    const QImage image = render();
    QCOMPARE(image.pixel(300, 110), qRgb(0x12, 0x34, 0x56)); // Face
    // (300, 120) lies in the Shadow band of rows 118 to 121, which must paint the palette's Dark
    // colour.
    QCOMPARE(image.pixel(300, 120), qRgb(0x65, 0x43, 0x21)); // Shadow
    QApplication::setPalette(original);
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
