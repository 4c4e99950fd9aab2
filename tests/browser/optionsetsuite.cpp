/*
 * A Qt Test suite, run once per browser engine, that renders generated pages in a real browser and
 * checks the pixels of their scrollbars. initTestCase must run first: it starts the BrowserShooter
 * that every test uses through siteShot. siteShot writes a page via writeSitePage into m_pages,
 * shoots it under the requested media, saves the PNG and records its path in m_kept, which failure
 * messages append. Each test then locates bars in the shot (pageBar, sidebarBar, codeBar) and
 * compares their colours. barFault demands exact scheme colours; foreignFault demands that neither
 * colour appears.
 */
#include "optionsetsuite.h"

#include "colormeasures.h"
#include "sitereading.h"

#include <QDir>
#include <QTest>

#include <cmath>

// Registering these types lets QTest::addColumn and QFETCH carry them in data rows.
Q_DECLARE_METATYPE(SchemeDocument)
Q_DECLARE_METATYPE(ScrollbarGutter)

namespace {

// The page's scheme: a green thumb on a pale track; the sidebar's: a red
// thumb on a dark blue track; the dark colours: amber on near black.
constexpr QRgb pageFace = 0x3E6B32, pageTrack = 0xD9E6CF;
constexpr QRgb sideFace = 0xC04020, sideTrack = 0x203040;
constexpr QRgb darkFace = 0xE0B040, darkTrack = 0x101828;

// A thumb that barely stands out: sky blue on silver, about 1.2:1.
constexpr QRgb paleFace = 0xA6CAF0, paleTrack = 0xC0C0C0;
// Its dark counterpart: slate on near black, about 1.4:1.
constexpr QRgb dimFace = 0x303848, dimTrack = 0x202830;

// The thumb and track colours a bar must show, or, when passed to foreignFault, must not show.
struct Expected {
    QRgb face, track;
};

} // namespace

// Placed at global scope because the macro specialises a template in the global namespace.
// Expected itself stays in the anonymous namespace.
Q_DECLARE_METATYPE(Expected)

namespace {

SchemeDocument pageScheme()
{
    return flatScheme(pageFace, pageTrack);
}

// Takes the document by value, so the caller's copy keeps its own scope.
SchemeDocument scoped(SchemeDocument document, const QString &scope)
{
    document.options.scope = scope;
    return document;
}

// The dark colours are taken from a flat scheme, so they use the same slot layout as the light
// ones. The default switch follows the system preference through the media query.
SchemeDocument withDark(SchemeDocument document, QRgb face, QRgb track, DarkSwitch darkSwitch = DarkSwitch::Media)
{
    document.options.dark.kind = DarkVariant::FromFile;
    document.options.dark.fileName = QStringLiteral("nacht.kwm");
    document.options.dark.colors = flatScheme(face, track).colors;
    document.options.darkSwitch = darkSwitch;
    return document;
}

SchemeDocument classic(SchemeDocument document)
{
    document.options.look = SchemeLook::Classic;
    return document;
}

// Used only to prefix saved screenshot names. An unknown engine yields an empty prefix.
QString engineName(Engine engine)
{
    switch (engine) {
    case Engine::Chromium:
        return QStringLiteral("chromium");
    case Engine::Firefox:
        return QStringLiteral("firefox");
    case Engine::WebKit:
        return QStringLiteral("webkit");
    }
    return {};
}

// Empty when the bar shows `expected`, else what it shows.
QString barFault(const QImage &shot, const BarLine &line, const Expected &expected, const char *which)
{
    // A bar that cannot be located fails with the locator's own reason, before any colour is read.
    if (!line.found())
        return QStringLiteral("%1: %2").arg(QLatin1StringView(which), line.fault);
    const BarColours seen = barColours(shot, line);
    // Both colours must match exactly. A near miss from anti-aliasing or colour management counts
    // as a fault, and its description is returned.
    if (seen.found && seen.thumb == expected.face && seen.track == expected.track)
        return {};
    return QStringLiteral("%1: not the thumb %2 on the track %3; %4")
        .arg(QLatin1StringView(which), hexColour(expected.face), hexColour(expected.track), describeBar(shot, line));
}

// Empty when the bar shows neither colour anywhere.
QString foreignFault(const QImage &shot, const BarLine &line, const Expected &scheme, const char *which)
{
    if (!line.found())
        return QStringLiteral("%1: %2").arg(QLatin1StringView(which), line.fault);
    // Passes only when neither colour shows anywhere on the bar. This is how a bar is shown to be
    // the browser's own and not the scheme's.
    if (!barShows(shot, line, scheme.face) && !barShows(shot, line, scheme.track))
        return {};
    return QStringLiteral("%1: shows the scheme's %2 or %3; %4")
        .arg(QLatin1StringView(which), hexColour(scheme.face), hexColour(scheme.track), describeBar(shot, line));
}

double oklabHue(QRgb rgb)
{
    const OkLab lab = srgbToOklab(schemeColour(rgb));
    // The hue angle in degrees from atan2, in the range -180 to 180. It is compared with
    // hueDistance, which handles the wrap-around.
    return std::atan2(lab.b, lab.a) * 180.0 / M_PI;
}

double oklabChroma(QRgb rgb)
{
    const OkLab lab = srgbToOklab(schemeColour(rgb));
    // Distance from the grey axis in OKLab. Near zero, the hue is too unstable to compare.
    return std::hypot(lab.a, lab.b);
}

// Where the yellow content of a scrolling box starts and how wide it is,
// measured from the box's own left edge (the first pixel of the box in the
// row, whatever its colour, up to the canvas).
struct ContentSpot {
    int inset = -1, width = -1;
};

// Walks one row left to right. Each run of non-canvas pixels is one box. Within a box, the first
// and last yellow pixels give the content's start and width. For example, a box starting at x 240
// with yellow from 240 to 424 gives inset 0 and width 185. A box without yellow adds no spot, and
// yellow is assumed to be contiguous.
QList<ContentSpot> stripsInRow(const QImage &shot, int y)
{
    QList<ContentSpot> spots;
    int x = 0;
    while (x < shot.width()) {
        // The mask drops alpha so the colour compares against the 24-bit canvas constant.
        while (x < shot.width() && (shot.pixel(x, y) & 0xFFFFFF) == siteCanvas)
            ++x;
        const int boxStart = x;
        int yellowStart = -1, yellowEnd = -1;
        while (x < shot.width() && (shot.pixel(x, y) & 0xFFFFFF) != siteCanvas) {
            if ((shot.pixel(x, y) & 0xFFFFFF) == siteBanner) {
                if (yellowStart < 0)
                    yellowStart = x;
                yellowEnd = x;
            }
            ++x;
        }
        if (yellowStart >= 0)
            spots << ContentSpot{yellowStart - boxStart, yellowEnd - yellowStart + 1};
    }
    return spots;
}

} // namespace

OptionSetSuite::OptionSetSuite(Engine engine)
    : m_engine(engine)
{
}

// The shooter is created once and reused by every test. If it fails to start, the remaining tests
// do not run.
void OptionSetSuite::initTestCase()
{
    QVERIFY(m_pages.isValid());
    m_shooter = std::make_unique<BrowserShooter>(m_engine);
    QVERIFY2(m_shooter->start(), qPrintable(m_shooter->error()));
}

void OptionSetSuite::cleanupTestCase()
{
    m_shooter.reset();
}

// Each call writes a fresh page name from a running counter, so two shots within one test never
// overwrite each other's file. On failure it records a test failure and returns a null image;
// every caller must check isNull and return.
QImage OptionSetSuite::siteShot(const QList<SchemeDocument> &documents, SiteLayout layout, const ShotMedia &media,
                                const QString &rootAttributes, const QString &suffix, ShotMedia *seen,
                                const QByteArray &siteRules)
{
    const QString page = writeSitePage(m_pages.path(), QStringLiteral("seite-%1").arg(++m_pageCount), documents,
                                       layout, rootAttributes, siteRules);
    if (page.isEmpty()) {
        QTest::qFail("cannot write the test page", __FILE__, __LINE__);
        return {};
    }
    const QImage shot = m_shooter->shoot(page, media, seen);
    if (shot.isNull()) {
        QTest::qFail(qPrintable(m_shooter->error()), __FILE__, __LINE__);
        return {};
    }
    // The name combines engine, function, data tag and suffix. Spaces become hyphens, and commas
    // and quotes are dropped. For example, "media, system dark, no theme" becomes
    // "media-system-dark-no-theme". m_kept is overwritten by every shot.
    m_kept = QDir::currentPath() + u'/' + engineName(m_engine) + u'-'
        + QLatin1StringView(QTest::currentTestFunction()) + u'-'
        + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u',').remove(u'"') + suffix
        + QStringLiteral(".png");
    shot.save(m_kept);
    return shot;
}

// The page's scheme everywhere, the sidebar's on the sidebar alone: rules
// for a scope reach its elements and no others, and win over the page's.
void OptionSetSuite::scopedSidebar_data()
{
    QTest::addColumn<QList<SchemeDocument>>("documents");
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("pageSchemed"); // the page and code bars in the page's colours, else the browser's
    QTest::addColumn<Expected>("sidebar");
    QTest::addColumn<bool>("codeLikeSidebar");

    const SchemeDocument side = flatScheme(sideFace, sideTrack);
    // The page's scheme comes first so the scoped sidebar rules after it can win on the sidebar.
    QTest::newRow("page and sidebar") << QList{pageScheme(), scoped(side, QStringLiteral(".sidebar"))} << QString()
                                      << true << Expected{sideFace, sideTrack} << false;
    QTest::newRow("sidebar alone") << QList{scoped(side, QStringLiteral(".sidebar"))} << QString() << false
                                   << Expected{sideFace, sideTrack} << false;
    // A selector list scopes the rules to the code block as well. That block then shows the
    // sidebar's colours and no page scheme applies.
    QTest::newRow("selector list") << QList{scoped(side, QStringLiteral("#code, .sidebar"))} << QString() << false
                                   << Expected{sideFace, sideTrack} << true;
    // A classic look for the scoped document beside a flat page must not change the page's bars.
    QTest::newRow("classic sidebar beside a flat page")
        << QList{pageScheme(), scoped(classic(side), QStringLiteral(".sidebar"))} << QString() << true
        << Expected{sideFace, sideTrack} << false;
    // The root carries the dark selector, so only the sidebar's document switches to dark. The
    // page's scheme has no dark variant and stays in its light colours.
    QTest::newRow("sidebar dark by the root's selector")
        << QList{pageScheme(), scoped(withDark(side, darkFace, darkTrack, DarkSwitch::Selector), QStringLiteral(".sidebar"))}
        << QStringLiteral(" data-theme=\"dark\"") << true << Expected{darkFace, darkTrack} << false;
}

void OptionSetSuite::scopedSidebar()
{
    QFETCH(QList<SchemeDocument>, documents);
    QFETCH(QString, root);
    QFETCH(bool, pageSchemed);
    QFETCH(Expected, sidebar);
    QFETCH(bool, codeLikeSidebar);

    // The Tall layout gives the page its own bar beside those of the sidebar and code block.
    const QImage shot = siteShot(documents, SiteLayout::Tall, {}, root);
    if (shot.isNull())
        return;
    QString fault = barFault(shot, sidebarBar(shot), sidebar, "sidebar");
    QVERIFY2(fault.isEmpty(), qPrintable(fault + u' ' + m_kept));

    const Expected page{pageFace, pageTrack};
    // Without a page scheme the page bar is the browser's, which is checked only for not showing
    // the sidebar's colours.
    fault = pageSchemed ? barFault(shot, pageBar(shot), page, "page")
                        : foreignFault(shot, pageBar(shot), sidebar, "page");
    QVERIFY2(fault.isEmpty(), qPrintable(fault + u' ' + m_kept));
    // The code block follows the sidebar when the scope reaches it. Otherwise it follows the
    // page's scheme if there is one, else the browser's.
    fault = codeLikeSidebar ? barFault(shot, codeBar(shot), sidebar, "code block")
        : pageSchemed       ? barFault(shot, codeBar(shot), page, "code block")
                            : foreignFault(shot, codeBar(shot), sidebar, "code block");
    QVERIFY2(fault.isEmpty(), qPrintable(fault + u' ' + m_kept));
}

// Six states for each kind of switch: the system light or dark, and the
// root without a theme, with the light or with the dark selector.
void OptionSetSuite::darkSwitch_data()
{
    QTest::addColumn<SchemeDocument>("document");
    QTest::addColumn<bool>("systemDark");
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("dark");

    // Three switch kinds × two system states × three root states give 18 rows.
    const struct {
        DarkSwitch kind;
        const char *name;
    } kinds[] = {{DarkSwitch::Media, "media"}, {DarkSwitch::Selector, "selector"}, {DarkSwitch::Both, "both"}};
    const struct {
        const char *attribute, *name;
        bool darkSelector, lightSelector;
    } roots[] = {{"", "no theme", false, false},
                 {" data-theme=\"light\"", "light theme", false, true},
                 {" data-theme=\"dark\"", "dark theme", true, false}};
    for (const auto &kind : kinds) {
        for (const bool systemDark : {false, true}) {
            for (const auto &root : roots) {
                // Media follows the system alone, and Selector follows the dark selector alone.
                // Both turns dark on the dark selector, or on a dark system unless the light
                // selector overrides it. For example, "both, system dark, light theme" gives false
                // || (true && !true), which is false.
                const bool dark = kind.kind == DarkSwitch::Media      ? systemDark
                    : kind.kind == DarkSwitch::Selector               ? root.darkSelector
                                                                      : root.darkSelector || (systemDark && !root.lightSelector);
                QTest::addRow("%s, system %s, %s", kind.name, systemDark ? "dark" : "light", root.name)
                    << withDark(pageScheme(), darkFace, darkTrack, kind.kind) << systemDark
                    << QString::fromLatin1(root.attribute) << dark;
            }
        }
    }
    // The author's own selectors, a class each.
    SchemeDocument classes = withDark(pageScheme(), darkFace, darkTrack, DarkSwitch::Both);
    // Replacing the selectors means the default data-theme attributes no longer count.
    classes.options.darkSelector = QStringLiteral(".dark");
    classes.options.lightSelector = QStringLiteral(".light");
    QTest::newRow("both, own classes, system dark, light class")
        << classes << true << QStringLiteral(" class=\"light\"") << false;
    QTest::newRow("both, own classes, system light, dark class")
        << classes << false << QStringLiteral(" class=\"dark\"") << true;
    // data-theme="light" is not the ".light" class here, so nothing overrides the dark system and
    // the bar is dark.
    QTest::newRow("both, own classes, system dark, the default light selector is no light class")
        << classes << true << QStringLiteral(" data-theme=\"light\"") << true;
}

void OptionSetSuite::darkSwitch()
{
    QFETCH(SchemeDocument, document);
    QFETCH(bool, systemDark);
    QFETCH(QString, root);
    QFETCH(bool, dark);

    ShotMedia seen;
    // seen reports the media the browser actually ran under.
    const QImage shot = siteShot({document}, SiteLayout::Tall, {.dark = systemDark}, root, {}, &seen);
    if (shot.isNull())
        return;
    // Checked first so a browser that ignored the dark emulation fails here instead of producing a
    // misleading colour fault.
    QCOMPARE(seen.dark, systemDark);
    const Expected expected = dark ? Expected{darkFace, darkTrack} : Expected{pageFace, pageTrack};
    QString fault = barFault(shot, pageBar(shot), expected, "page");
    QVERIFY2(fault.isEmpty(), qPrintable(fault + u' ' + m_kept));
    // Below the root too: an element's own bar.
    fault = barFault(shot, codeBar(shot), expected, "code block");
    QVERIFY2(fault.isEmpty(), qPrintable(fault + u' ' + m_kept));
}

// The colours read from custom properties draw the very pixels of the
// plain values.
void OptionSetSuite::customProperties_data()
{
    QTest::addColumn<QList<SchemeDocument>>("documents");
    QTest::addColumn<bool>("systemDark");
    QTest::addColumn<QString>("root");
    QTest::addColumn<Expected>("expected");

    const Expected light{pageFace, pageTrack}, dark{darkFace, darkTrack};
    QTest::newRow("flat") << QList{pageScheme()} << false << QString() << light;
    SchemeDocument rounded = classic(pageScheme());
    rounded.options.radius = 4;
    QTest::newRow("classic, rounded") << QList{rounded} << false << QString() << light;
    QTest::newRow("dark variant, system dark") << QList{withDark(pageScheme(), darkFace, darkTrack)} << true
                                               << QString() << dark;
    QTest::newRow("both, dark theme, system light")
        << QList{withDark(pageScheme(), darkFace, darkTrack, DarkSwitch::Both)} << false
        << QStringLiteral(" data-theme=\"dark\"") << dark;
    QTest::newRow("page and sidebar")
        << QList{pageScheme(), scoped(flatScheme(sideFace, sideTrack), QStringLiteral(".sidebar"))} << false
        << QString() << light;
}

void OptionSetSuite::customProperties()
{
    QFETCH(QList<SchemeDocument>, documents);
    QFETCH(bool, systemDark);
    QFETCH(QString, root);
    QFETCH(Expected, expected);

    const QImage plain = siteShot(documents, SiteLayout::Tall, {.dark = systemDark}, root, QStringLiteral("-plain"));
    if (plain.isNull())
        return;
    // Kept because the second shot overwrites m_kept.
    const QString plainKept = m_kept;
    QList<SchemeDocument> withVars = documents;
    for (SchemeDocument &document : withVars)
        document.options.vars = QStringLiteral("scrollbar");
    const QImage vars = siteShot(withVars, SiteLayout::Tall, {.dark = systemDark}, root, QStringLiteral("-vars"));
    if (vars.isNull())
        return;
    const QString fault = barFault(plain, pageBar(plain), expected, "page, plain values");
    QVERIFY2(fault.isEmpty(), qPrintable(fault + u' ' + plainKept));
    // The page alone, from its top row down: a browser's toolbar above it
    // names the page's file.
    const int top = areaOf(plain, siteSidebar).top();
    // The sidebar sits at the page's top with top 0, so its first green row is the page's first
    // row. A missing sidebar gives no valid top.
    QVERIFY2(top >= 0, qPrintable(plainKept));
    const QRect page(0, top, plain.width(), plain.height() - top);
    // The two rendered pages must be identical pixel for pixel below that row, not merely show the
    // expected colours.
    QVERIFY2(plain.copy(page) == vars.copy(page), qPrintable(QStringLiteral("the custom properties draw other pixels: %1, %2\npage %3\n%4")
                                           .arg(plainKept, m_kept, describeBar(vars, pageBar(vars)),
                                                describeBar(vars, sidebarBar(vars)))));
}

// What the custom properties are for: a theme of the site's own redefines
// them, and the bars follow, below the root too.
void OptionSetSuite::themeThroughProperties_data()
{
    QTest::addColumn<SchemeDocument>("document");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QByteArray>("siteRules");
    QTest::addColumn<bool>("sidebar"); // the sidebar's bar changes, else the page's and the code block's

    SchemeDocument page = pageScheme();
    page.options.vars = QStringLiteral("scrollbar");
    // The site's rule on the themed root redefines the properties named with the document's
    // prefix. The bars must then take the sepia colours instead of the scheme's own.
    QTest::newRow("the page's theme on the root")
        << page << QStringLiteral(" data-theme=\"sepia\"")
        << QByteArray("html[data-theme=\"sepia\"] {\n  --scrollbar-thumb: #8b4513;\n  --scrollbar-track: #f4ecd8;\n}\n")
        << false;
    SchemeDocument classicPage = classic(page);
    QTest::newRow("classic, the page's theme on the root")
        << classicPage << QStringLiteral(" data-theme=\"sepia\"")
        << QByteArray("html[data-theme=\"sepia\"] {\n  --scrollbar-thumb: #8b4513;\n  --scrollbar-track: #f4ecd8;\n}\n")
        << false;
    SchemeDocument side = scoped(flatScheme(sideFace, sideTrack), QStringLiteral(".sidebar"));
    side.options.vars = QStringLiteral("side");
    // Redefining the sidebar's own properties on #side must change only the sidebar's bar.
    QTest::newRow("the sidebar's own")
        << side << QString()
        << QByteArray("#side {\n  --side-thumb: #8b4513;\n  --side-track: #f4ecd8;\n}\n") << true;
}

void OptionSetSuite::themeThroughProperties()
{
    QFETCH(SchemeDocument, document);
    QFETCH(QString, root);
    QFETCH(QByteArray, siteRules);
    QFETCH(bool, sidebar);

    const QImage shot = siteShot({document}, SiteLayout::Tall, {}, root, {}, nullptr, siteRules);
    if (shot.isNull())
        return;
    // The same two colours the site rules above assign.
    const Expected sepia{0x8B4513, 0xF4ECD8};
    // Only the bars the redefinition should reach are checked.
    const QList<BarLine> lines = sidebar ? QList{sidebarBar(shot)} : QList{pageBar(shot), codeBar(shot)};
    for (const BarLine &line : lines) {
        const QString fault = barFault(shot, line, sepia, line.vertical ? "vertical bar" : "code block");
        QVERIFY2(fault.isEmpty(), qPrintable(fault + u' ' + m_kept));
    }
}

// The horizontal bar in a thickness of its own, the vertical one keeping the width.
void OptionSetSuite::horizontalThickness_data()
{
    QTest::addColumn<int>("width");
    // A height of 0 leaves the option unset, so the horizontal bar takes the width.
    QTest::addColumn<int>("height"); // 0: none, the width
    QTest::addColumn<int>("expected");

    QTest::newRow("16 wide, 8 high") << 16 << 8 << 8;
    // The horizontal bar may be thicker than the vertical one; here the code block's bar is 20
    // high while the sidebar's stays 10 wide.
    QTest::newRow("10 wide, 20 high") << 10 << 20 << 20;
    QTest::newRow("12 wide, no height of its own") << 12 << 0 << 12;
}

void OptionSetSuite::horizontalThickness()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, expected);
    if (m_engine == Engine::Firefox)
        QSKIP("Firefox draws no thickness of the page's choosing: scrollbar-width knows auto and thin, for both bars");

    SchemeDocument document = pageScheme();
    document.options.width = width;
    // Only a positive height is set; otherwise the option keeps its default.
    if (height > 0)
        document.options.height = height;
    const QImage shot = siteShot({document}, SiteLayout::Tall, {});
    if (shot.isNull())
        return;
    const BarLine code = codeBar(shot);
    QVERIFY2(code.found(), qPrintable(code.fault + u' ' + m_kept));
    // The code block's bar is horizontal, so its height is its thickness.
    QVERIFY2(code.bar.height() == expected,
             qPrintable(QStringLiteral("the horizontal bar is %1 px high, not %2: %3 %4")
                            .arg(code.bar.height())
                            .arg(expected)
                            .arg(describeBar(shot, code), m_kept)));
    const BarLine side = sidebarBar(shot);
    // The vertical bar must keep the plain width whatever the height option says.
    QVERIFY2(side.found() && side.bar.width() == width,
             qPrintable(QStringLiteral("the vertical bar is %1 px wide, not %2 %3")
                            .arg(side.bar.width())
                            .arg(width)
                            .arg(m_kept)));
    // A thickness option must not cost the bar its colours.
    const QString fault = barFault(shot, code, {pageFace, pageTrack}, "code block");
    QVERIFY2(fault.isEmpty(), qPrintable(fault + u' ' + m_kept));
}

// With a stable gutter the content stays where it is when the bar appears;
// with auto it gives the bar room.
void OptionSetSuite::gutter_data()
{
    QTest::addColumn<ScrollbarGutter>("gutter");
    QTest::addColumn<bool>("sidebars"); // the two sidebars, else the page with and without overflow

    // The page and sidebar cases each get auto, stable and both-edges rows, six in all.
    for (const bool sidebars : {false, true}) {
        const char *where = sidebars ? "sidebars" : "page";
        QTest::addRow("%s, auto", where) << ScrollbarGutter::Auto << sidebars;
        QTest::addRow("%s, stable", where) << ScrollbarGutter::Stable << sidebars;
        QTest::addRow("%s, both edges", where) << ScrollbarGutter::BothEdges << sidebars;
    }
}

void OptionSetSuite::gutter()
{
    QFETCH(ScrollbarGutter, gutter);
    QFETCH(bool, sidebars);

    SchemeDocument document = pageScheme();
    document.options.gutter = gutter;
    ContentSpot fits, overflows;
    if (sidebars) {
        // Scoping to .sidebar gives both sidebars the gutter option. The left one never overflows
        // and the right one does, so one shot compares both cases.
        document.options.scope = QStringLiteral(".sidebar");
        const QImage shot = siteShot({document}, SiteLayout::TwoSidebars, {});
        if (shot.isNull())
            return;
        // The strips share the banner's yellow, which locates their row.
        const QRect strips = areaOf(shot, siteBanner);
        QVERIFY2(!strips.isNull(), qPrintable(m_kept));
        const QList<ContentSpot> spots = stripsInRow(shot, strips.center().y());
        // Fewer or more than two boxes in the row means the layout did not render as expected.
        QVERIFY2(spots.size() == 2, qPrintable(QStringLiteral("%1 strips, not 2 %2").arg(spots.size()).arg(m_kept)));
        fits = spots[0];
        overflows = spots[1];
    } else {
        // The Short page has no page bar and the Tall page has one. The full-width banner's left
        // edge and width show any gutter, measured from the image's left.
        const QImage shortPage = siteShot({document}, SiteLayout::Short, {}, {}, QStringLiteral("-short"));
        if (shortPage.isNull())
            return;
        const QImage tallPage = siteShot({document}, SiteLayout::Tall, {}, {}, QStringLiteral("-tall"));
        if (tallPage.isNull())
            return;
        const QRect shortBanner = areaOf(shortPage, siteBanner), tallBanner = areaOf(tallPage, siteBanner);
        QVERIFY2(!shortBanner.isNull() && !tallBanner.isNull(), qPrintable(m_kept));
        fits = {shortBanner.left(), shortBanner.width()};
        overflows = {tallBanner.left(), tallBanner.width()};
    }
    const QString where = QStringLiteral("content without overflow at %1, %2 px wide; with overflow at %3, %4 px "
                                         "wide (%5)")
                              .arg(fits.inset)
                              .arg(fits.width)
                              .arg(overflows.inset)
                              .arg(overflows.width)
                              .arg(m_kept);
    // Any change in start or width counts as the content moving.
    const bool moved = fits.inset != overflows.inset || fits.width != overflows.width;
    // Continue lets the checks after this expected failure still run.
    if (m_engine == Engine::WebKit && sidebars && gutter != ScrollbarGutter::Auto)
        QEXPECT_FAIL("", "WebKitGTK 2.50 keeps the gutter of a box without overflow as wide as its own GTK bar, not "
                         "as the ::-webkit-scrollbar width: the content moves by the difference", Continue);
    // Only auto may move the content. Stable and both-edges must reserve the same room with or
    // without overflow.
    QVERIFY2(moved == (gutter == ScrollbarGutter::Auto), qPrintable(where));
    // Both edges also reserves room on the left, so the content of the fitting box starts right of
    // the box edge. The other gutters keep it flush left.
    if (gutter == ScrollbarGutter::BothEdges) {
        if (m_engine == Engine::WebKit && !sidebars)
            QEXPECT_FAIL("", "WebKitGTK 2.50 keeps no gutter at the page's left edge, only at its right", Continue);
        QVERIFY2(fits.inset > 0, qPrintable(QStringLiteral("no gutter on the left: ") + where));
    } else
        QVERIFY2(fits.inset == 0, qPrintable(QStringLiteral("a gutter on the left: ") + where));
}

// Under forced colours the bars are the browser's own in the system
// colours: none of the scheme's colours shows on any bar. Without forced
// colours the same page shows them, so the test page is known to work.
void OptionSetSuite::forcedColours_data()
{
    QTest::addColumn<QList<SchemeDocument>>("documents");
    QTest::addColumn<bool>("systemDark");
    QTest::addColumn<QString>("root");
    QTest::addColumn<Expected>("scheme"); // the colours the page bar shows without forced colours

    const Expected page{pageFace, pageTrack};
    QTest::newRow("flat") << QList{pageScheme()} << false << QString() << page;
    QTest::newRow("classic") << QList{classic(pageScheme())} << false << QString() << page;
    SchemeDocument vars = pageScheme();
    vars.options.vars = QStringLiteral("scrollbar");
    QTest::newRow("custom properties") << QList{vars} << false << QString() << page;
    QTest::newRow("page and sidebar")
        << QList{pageScheme(), scoped(flatScheme(sideFace, sideTrack), QStringLiteral(".sidebar"))} << false
        << QString() << page;
    QTest::newRow("both, dark theme")
        << QList{withDark(pageScheme(), darkFace, darkTrack, DarkSwitch::Both)} << true
        << QStringLiteral(" data-theme=\"dark\"") << Expected{darkFace, darkTrack};
}

void OptionSetSuite::forcedColours()
{
    QFETCH(QList<SchemeDocument>, documents);
    QFETCH(bool, systemDark);
    QFETCH(QString, root);
    QFETCH(Expected, scheme);

    // The normal shot proves the scheme takes effect and gives the bar positions used for the
    // forced shot.
    const QImage normal = siteShot(documents, SiteLayout::Tall, {.dark = systemDark}, root, QStringLiteral("-normal"));
    if (normal.isNull())
        return;
    QString fault = barFault(normal, pageBar(normal), scheme, "page without forced colours");
    QVERIFY2(fault.isEmpty(), qPrintable(fault + u' ' + m_kept));

    ShotMedia seen;
    const QImage forced = siteShot(documents, SiteLayout::Tall, {.dark = systemDark, .forced = true}, root,
                                   QStringLiteral("-forced"), &seen);
    if (forced.isNull())
        return;
    // The forced check is meaningless if the browser did not apply forced colours, so the test is
    // skipped instead of failed.
    if (!seen.forced)
        QSKIP("the browser cannot be made to use forced colours here");
    // The page's own colours are forced too, so the bars are where the
    // normal picture showed them.
    const Expected sidebar = documents.size() > 1 ? Expected{sideFace, sideTrack} : scheme;
    const struct {
        BarLine line;
        Expected colours;
        const char *which;
    } bars[] = {{pageBar(normal), scheme, "page"},
                {codeBar(normal), scheme, "code block"},
                {sidebarBar(normal), sidebar, "sidebar"}};
    for (const auto &bar : bars) {
        QVERIFY2(bar.line.found(), qPrintable(QLatin1StringView(bar.which) + u' ' + bar.line.fault));
        // A little into the box as well, should the browser's bar be wider.
        BarLine around = bar.line;
        // The vertical bar is widened at its left edge and the horizontal one at its top edge,
        // each by 4 px.
        around.bar = bar.line.vertical ? bar.line.bar.adjusted(-4, 0, 0, 0) : bar.line.bar.adjusted(0, -4, 0, 0);
        // Checked on the forced shot but at the positions found in the normal one.
        fault = foreignFault(forced, around, bar.colours, bar.which);
        QVERIFY2(fault.isEmpty(), qPrintable(fault + u' ' + m_kept));
        // And a bar to see: a thumb apart from its track.
        QVERIFY2(barVisible(forced, bar.line),
                 qPrintable(QStringLiteral("%1: no thumb on a track under forced colours; %2 %3")
                                .arg(QLatin1StringView(bar.which), describeBar(forced, bar.line), m_kept)));
    }
}

// Under prefers-contrast: more the thumb keeps its hue and stands out at
// least 4.5:1 against the unchanged track; without the option, or without
// the preference, the colours stay as they are.
void OptionSetSuite::moreContrast_data()
{
    QTest::addColumn<QList<SchemeDocument>>("documents");
    QTest::addColumn<bool>("systemDark");
    QTest::addColumn<bool>("emulated");
    QTest::addColumn<bool>("raised");  // the thumb raised to 4.5:1, else in the plain colours
    QTest::addColumn<Expected>("plain"); // the page bar's plain colours
    QTest::addColumn<bool>("sidebarOnly"); // the option on the sidebar's scheme alone

    // The option is set on a copy; the lambda returns a scheme that asks for more contrast
    // automatically.
    const auto pale = [](SchemeDocument document) {
        document.options.moreContrast = MoreContrast::Automatic;
        return document;
    };
    const SchemeDocument flat = pale(flatScheme(paleFace, paleTrack));
    const Expected light{paleFace, paleTrack};
    QTest::newRow("flat") << QList{flat} << false << true << true << light << false;
    QTest::newRow("classic") << QList{classic(flat)} << false << true << true << light << false;
    QTest::newRow("dark variant, system dark") << QList{withDark(flat, dimFace, dimTrack)} << true << true << true
                                               << Expected{dimFace, dimTrack} << false;
    // The page keeps its plain scheme and only the sidebar's pale scheme carries the option.
    QTest::newRow("sidebar") << QList{pageScheme(), scoped(flat, QStringLiteral(".sidebar"))} << false << true << true
                             << light << true;
    // The option is on but no preference is emulated, so the colours must stay plain.
    QTest::newRow("no preference: plain") << QList{flat} << false << false << false << light << false;
    // The preference is emulated but the option is off, which must change nothing.
    QTest::newRow("option off: plain") << QList{flatScheme(paleFace, paleTrack)} << false << true << false << light
                                       << false;
}

void OptionSetSuite::moreContrast()
{
    QFETCH(QList<SchemeDocument>, documents);
    QFETCH(bool, systemDark);
    QFETCH(bool, emulated);
    QFETCH(bool, raised);
    QFETCH(Expected, plain);
    QFETCH(bool, sidebarOnly);

    ShotMedia seen;
    // emulated asks the browser to report prefers-contrast: more.
    const QImage shot = siteShot(documents, SiteLayout::Tall, {.dark = systemDark, .more = emulated}, {}, {}, &seen);
    if (shot.isNull())
        return;
    // Without the emulated preference there is nothing to test, so this skips instead of failing.
    if (emulated && !seen.more)
        QSKIP("the browser cannot be made to prefer more contrast here (without forced colours)");
    // Forced colours would replace the bars entirely, so they must be off for this check to mean
    // anything.
    QCOMPARE(seen.forced, false);

    const BarLine line = sidebarOnly ? sidebarBar(shot) : pageBar(shot);
    // Rows that expect no raising need the exact plain colours on the bar.
    if (!raised) {
        const QString fault = barFault(shot, line, plain, "page");
        QVERIFY2(fault.isEmpty(), qPrintable(fault + u' ' + m_kept));
        return;
    }
    const BarColours colours = barColours(shot, line);
    QVERIFY2(colours.found, qPrintable(describeBar(shot, line) + u' ' + m_kept));
    const QString seenText = QStringLiteral("thumb %1 on %2, %3:1; %4 %5")
                                 .arg(hexColour(colours.thumb), hexColour(colours.track))
                                 .arg(contrastRatio(colours.thumb, colours.track), 0, 'f', 2)
                                 .arg(describeBar(shot, line), m_kept);
    // Only the thumb may change; the track must be exactly the plain one.
    QVERIFY2(colours.track == plain.track, qPrintable(QStringLiteral("the track changed: ") + seenText));
    QVERIFY2(contrastRatio(colours.thumb, colours.track) >= 4.5, qPrintable(QStringLiteral("below 4.5:1: ") + seenText));
    // The hue is compared only when the plain face has chroma above 0.03. Below that its hue angle
    // says little, so a near-grey face skips the check.
    if (oklabChroma(plain.face) > 0.03)
        QVERIFY2(hueDistance(oklabHue(colours.thumb), oklabHue(plain.face)) <= 20.0,
                 qPrintable(QStringLiteral("another hue than %1: ").arg(hexColour(plain.face)) + seenText));
    // With the option on the sidebar alone, the page's bar must keep its own plain scheme.
    if (sidebarOnly) {
        const QString fault = barFault(shot, pageBar(shot), {pageFace, pageTrack}, "page beside the sidebar");
        QVERIFY2(fault.isEmpty(), qPrintable(fault + u' ' + m_kept));
    }
}
