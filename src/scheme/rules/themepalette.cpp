/*
 * Computes each theme's colours and what a rule writes for them. The ThemePalette constructor
 * fills an ordered list of names and values: four colours for both looks, plus four more colours
 * and four SVG arrow images for the classic look. operator() then answers a name with a var()
 * reference when a prefix is set, a Sass parameter after nameAsParameters, or else the stored
 * value. documentThemes builds the light theme and, with automatic contrast, its more-contrast
 * twin. When darkDocument yields a document, it adds the dark theme and its twin, each with the
 * places the dark switch gives them.
 */
#include "themepalette.h"

#include "morecontrast.h"
#include "oklab.h"
#include "rulescope.h"
#include "schemevariants.h"

namespace {

// Colour as it may stand inside a data: URL, where "#" starts the fragment.
QString urlColor(TColor color)
{
    // Drops the first character of ColorToHtml's text, the "#", and writes its percent-encoding in
    // front instead.
    return QStringLiteral("%23") + ColorToHtml(color).mid(1);
}

// One classic 16 x 16 arrow glyph (rows of 1, 3, 5 and 7 pixels) as an SVG
// data URL. The markup characters are percent-encoded so that the URL is
// plain ASCII that every browser takes without complaint.
QString arrowImage(TColor arrow, const char *path)
{
    // %3C and %3E encode "<" and ">". The SVG's attributes use single quotes, so the whole URL can
    // stand inside double quotes.
    return QStringLiteral("url(\"data:image/svg+xml,"
                          "%3Csvg xmlns='http://www.w3.org/2000/svg' width='16' height='16'%3E"
                          "%3Cpath fill='")
        + urlColor(arrow) + QStringLiteral("' d='") + QLatin1StringView(path)
        + QStringLiteral("'/%3E%3C/svg%3E\")");
}

// The glyph paths, pixel-exact on the 16 x 16 grid: the tip of the up arrow
// in column 7 of row 6, its base from column 4 to 10 in row 9; the others are
// its mirror image and transpositions.
constexpr const char *upArrow = "M7 6h1v1h1v1h1v1h1v1H4V9h1V8h1V7h1z";
constexpr const char *downArrow = "M4 6h7v1h-1v1h-1v1h-1v1H7V9H6V8H5V7H4z";
constexpr const char *leftArrow = "M6 7v1h1v1h1v1h1v1h1V4H9v1H8v1H7v1z";
constexpr const char *rightArrow = "M6 4v7h1v-1h1v-1h1v-1h1V7H9V6H8V5H7V4z";

} // namespace

QString cssColor(TColor color)
{
    // The short form is used only when every channel repeats its digit: "#aabbcc" becomes "#abc",
    // while "#a6caf0" stays long.
    QString hex = ColorToHtml(color).toLower();
    if (hex[1] == hex[2] && hex[3] == hex[4] && hex[5] == hex[6])
        hex = u'#' + hex[1] + hex[3] + hex[5];
    return hex;
}

ThemeThumb themeThumb(const TColorScheme &s, const SchemeOptions &options, bool moreContrast)
{
    // Hover and active fall back to the face colour where the options say the thumb does not
    // change.
    ThumbColors thumb{s.Face, options.thumbShowsHover() ? hoverColor(options.hover, s) : s.Face,
                      options.thumbShowsActive() ? activeColor(options.active, s) : s.Face};
    TColor arrow = s.Arrow;
    if (moreContrast) {
        thumb = moreContrastThumb(thumb, s.Scrollbar);
        // The arrow keeps its standing on the buttons' new face.
        arrow = TColor(reachContrast(ColorToRGB(arrow) & 0xFFFFFF, ColorToRGB(thumb.thumb) & 0xFFFFFF,
                                     moreContrastMinimum));
    }
    return {thumb, arrow};
}

ThemePalette::ThemePalette(const TColorScheme &s, const SchemeOptions &options, bool moreContrast)
    : m_prefix(options.vars)
{
    const auto [thumb, arrow] = themeThumb(s, options, moreContrast);
    // The order matters: definitions writes the properties in this order, and operator() searches
    // this list front to back.
    m_values = {
        {QLatin1StringView("thumb"), cssColor(thumb.thumb)},
        {QLatin1StringView("track"), cssColor(s.Scrollbar)},
        {QLatin1StringView("thumb-hover"), cssColor(thumb.hover)},
        {QLatin1StringView("thumb-active"), cssColor(thumb.active)},
    };
    if (options.look == SchemeLook::Classic) {
        m_values << std::pair{QLatin1StringView("light"), cssColor(s.DLight)}
                 << std::pair{QLatin1StringView("highlight"), cssColor(s.Highlight)}
                 << std::pair{QLatin1StringView("shadow"), cssColor(s.Shadow)}
                 << std::pair{QLatin1StringView("dark-shadow"), cssColor(s.Darkshadow)}
                 << std::pair{QLatin1StringView("arrow-up"), arrowImage(arrow, upArrow)}
                 << std::pair{QLatin1StringView("arrow-down"), arrowImage(arrow, downArrow)}
                 << std::pair{QLatin1StringView("arrow-left"), arrowImage(arrow, leftArrow)}
                 << std::pair{QLatin1StringView("arrow-right"), arrowImage(arrow, rightArrow)};
    }
}

QString ThemePalette::parameterName(QLatin1StringView name) const
{
    // Example: key "dark-mode-" and name "thumb" give "$dark-mode-thumb"; the light theme's empty
    // key gives "$thumb".
    return u'$' + m_parameterKey + name;
}

QString ThemePalette::operator()(QLatin1StringView name) const
{
    // A prefix takes precedence over parameters. A palette with both writes var() in rules, and
    // its parameters appear only in definitions.
    if (usesVariables())
        return QStringLiteral("var(--") + m_prefix + u'-' + name + u')';
    if (m_parameters)
        return parameterName(name);
    for (const auto &[key, value] : m_values) {
        if (key == name)
            return value;
    }
    // Callers may ask only for names the constructor filled for the look; "arrow-up", for example,
    // exists only in the classic look.
    Q_UNREACHABLE();
}

QList<StyleDeclaration> ThemePalette::definitions() const
{
    QList<StyleDeclaration> list;
    // Sass takes a custom property's value as it stands, so a parameter
    // there has to be interpolated.
    for (const auto &[key, value] : m_values)
        list << cssDeclaration(QStringLiteral("--") + m_prefix + u'-' + key,
                               m_parameters ? QStringLiteral("#{") + parameterName(key) + u'}' : value, true);
    return list;
}

QList<Theme> documentThemes(const SchemeDocument &document)
{
    const SchemeOptions &options = document.options;
    // More-contrast themes are made only when contrast is set to Automatic.
    const bool more = options.moreContrast == MoreContrast::Automatic;
    const QString contrast = QStringLiteral("(prefers-contrast: more)");
    // The light theme has one place with an empty media query and root condition, so it applies
    // everywhere.
    QList<Theme> themes{{ThemePalette(document.colors, options, false), {{}}, QLatin1StringView("")}};
    if (more)
        themes << Theme{ThemePalette(document.colors, options, true), {{contrast, {}}}, QLatin1StringView("contrast-")};
    const std::optional<SchemeDocument> dark = darkDocument(document);
    if (!dark)
        return themes;
    QList<ThemePlace> places;
    const QString system = QStringLiteral("(prefers-color-scheme: dark)");
    switch (options.darkSwitch) {
    case DarkSwitch::Media: places << ThemePlace{system, {}}; break;
    case DarkSwitch::Selector: places << ThemePlace{{}, rootMatching(options.darkSelector)}; break;
    case DarkSwitch::Both:
        // With both switches, the system setting counts only for a root that does not match the
        // light selector, and the dark selector's place follows it.
        places << ThemePlace{system, rootNotMatching(options.lightSelector)}
               << ThemePlace{{}, rootMatching(options.darkSelector)};
        break;
    }
    themes << Theme{ThemePalette(dark->colors, dark->options, false), places, QLatin1StringView("dark-mode-")};
    if (more) {
        QList<ThemePlace> contrastPlaces;
        for (const ThemePlace &place : places)
            contrastPlaces << ThemePlace{place.media.isEmpty() ? contrast : place.media + QStringLiteral(" and ") + contrast,
                                         place.rootCondition};
        themes << Theme{ThemePalette(dark->colors, dark->options, true), contrastPlaces,
                        QLatin1StringView("dark-mode-contrast-")};
    }
    return themes;
}
