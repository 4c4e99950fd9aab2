#pragma once

#include "cssblocks.h"
#include "morecontrast.h"
#include "schemedocument.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <utility>

// The colours of one theme (light, dark, each with more contrast) by the
// names of their custom properties, and what a rule writes for one: the
// colour itself, or var(--PREFIX-name) when the document asks for custom
// properties.
//
// Both looks: thumb (Face), track (Scrollbar), thumb-hover, thumb-active (the
// thumb's own colour where it does not change). The classic look adds the
// edges light (DLight), highlight, shadow, dark-shadow and the arrow glyphs
// arrow-up, arrow-down, arrow-left, arrow-right: images, as a data URL's
// colour cannot come from var().
// The thumb's colours of one theme (hover and active the thumb's own where
// the look does not change it) and the classic arrows' colour: with more
// contrast, as far from the track as moreContrastThumb moves them, and the
// arrow as far from the new thumb.
struct ThemeThumb {
    ThumbColors thumb;
    TColor arrow = 0;
};
ThemeThumb themeThumb(const TColorScheme &colors, const SchemeOptions &options, bool moreContrast);

class ThemePalette
{
public:
    ThemePalette(const TColorScheme &colors, const SchemeOptions &options, bool moreContrast);

    // What a rule writes for the colour `name`.
    QString operator()(QLatin1StringView name) const;
    // The custom properties that define the theme, for its root or scope.
    QList<StyleDeclaration> definitions() const;
    bool usesVariables() const { return !m_prefix.isEmpty(); }

    // Sass's names instead of the values: a rule writes $KEYname, a custom
    // property's definition #{$KEYname}; `key` tells the themes apart
    // ("", "dark-", ...). What the parameters stand for by default stays in
    // values().
    void nameAsParameters(QLatin1StringView key) { m_parameterKey = key; m_parameters = true; }
    QString parameterName(QLatin1StringView name) const;
    const QList<std::pair<QLatin1StringView, QString>> &values() const { return m_values; }

private:
    QList<std::pair<QLatin1StringView, QString>> m_values;
    QString m_prefix;
    QLatin1StringView m_parameterKey;
    bool m_parameters = false;
};

// A colour as CSS, in the shortest hex form, lower case: "#fff", "#a6caf0".
QString cssColor(TColor color);

// Where a theme applies: under a media query (empty for none), and for a
// root that meets a condition (empty for any root).
struct ThemePlace {
    QString media;
    QString rootCondition;
};

struct Theme {
    ThemePalette palette;
    QList<ThemePlace> places;
    // Which theme it is, as it leads the names of its Sass parameters: "",
    // "contrast-", "dark-mode-", "dark-mode-contrast-" (not "dark-": the
    // light theme has a dark-shadow of its own).
    QLatin1StringView key;
};

// The document's themes in cascade order, the light one first at every
// place: then its more-contrast colours, the dark colours where the dark
// switch puts them, their more-contrast colours. Each later theme wins
// where it applies, by its place in the sheet or by the root condition's
// weight.
QList<Theme> documentThemes(const SchemeDocument &document);
