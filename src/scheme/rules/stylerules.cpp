/*
 * Builds the scrollbar style sheets. classicStyleRules writes a fixed BODY block from the scheme's
 * seven colours. modernStyleSheet assembles CssBlocks from documentThemes, a RuleScope and the
 * look rules, and modernStyleRules formats them with formatCss. placed wraps each theme after the
 * first under its media query, and its rules are written for its root condition. When the light
 * palette uses custom properties, later themes only redefine the variables, and the bar rules are
 * written once.
 */
#include "stylerules.h"

#include "cssblocks.h"
#include "lookrules.h"
#include "rulescope.h"
#include "themepalette.h"

#include <QStringList>

namespace {

QString property(const char *name, const QString &value)
{
    // Writes "name: value;" as one line of the classic block.
    return QLatin1StringView(name) + QStringLiteral(": ") + value + QLatin1Char(';');
}

// A theme's blocks where it applies: under its media query, if any.
QList<CssBlock> placed(const ThemePlace &place, const QList<CssBlock> &blocks)
{
    if (place.media.isEmpty())
        return blocks;
    // All blocks go into one at-rule; the root condition is already part of their selectors.
    return {cssAtRule(QStringLiteral("@media ") + place.media, blocks)};
}

StyleDeclaration scrollbarColor(const ThemePalette &colors)
{
    // The thumb colour comes before the track colour, the order scrollbar-color takes them in.
    return cssDeclaration(QStringLiteral("scrollbar-color"),
                          colors(QLatin1StringView("thumb")) + u' ' + colors(QLatin1StringView("track")), true);
}

QList<StyleDeclaration> scopeDeclarations(const SchemeOptions &options, const ThemePalette &colors)
{
    QList<StyleDeclaration> declarations;
    // With custom properties, the light theme's definitions come first and scrollbar-gutter
    // follows them.
    if (colors.usesVariables())
        declarations = colors.definitions();
    if (options.gutter != ScrollbarGutter::Auto)
        declarations << cssDeclaration(QStringLiteral("scrollbar-gutter"),
                                       options.gutter == ScrollbarGutter::Stable ? QStringLiteral("stable")
                                                                                 : QStringLiteral("stable both-edges"));
    return declarations;
}

// The standard properties, for browsers without the pseudo-elements.
CssBlock standardRules(const SchemeOptions &options, const RuleScope &scope, const QList<Theme> &themes)
{
    QList<CssBlock> rules{cssRule(scope.elements(), {scrollbarColor(themes.first().palette)})};
    // Unlike scrollbar-color, scrollbar-width is not inherited: every
    // element that scrolls needs it.
    if (options.width < firefoxThinBelow)
        rules << cssRule(scope.everyScroller(),
                         {cssDeclaration(QStringLiteral("scrollbar-width"), QStringLiteral("thin"))});
    // With plain values, each further theme repeats scrollbar-color at each of its places. With
    // variables, the redefinitions written by modernStyleSheet already change what var() resolves
    // to.
    if (!themes.first().palette.usesVariables()) {
        for (qsizetype i = 1; i < themes.size(); ++i) {
            for (const ThemePlace &place : themes[i].places)
                rules << placed(place, {cssRule(scope.elements(place.rootCondition),
                                                {scrollbarColor(themes[i].palette)})});
        }
    }
    return cssAtRule(QStringLiteral("@supports not selector(::-webkit-scrollbar-thumb)"), rules);
}

QList<CssBlock> webkitRules(const SchemeOptions &options, const RuleScope &scope, const QList<Theme> &themes,
                            bool parameters)
{
    LookShape shape = LookShape::of(options);
    // The shape is taken from the options, and `parameters` is then set so that the look rules
    // write Sass names for the sizes.
    shape.parameters = parameters;
    const auto at = [&](const QString &rootCondition) {
        // The inner lambda copies rootCondition because the outer lambda only borrows it, and the
        // returned callback outlives that call.
        return PseudoSelectors([&scope, rootCondition](QStringView pseudo) { return scope.pseudo(rootCondition, pseudo); });
    };
    QList<CssBlock> rules = webkitLookRules(shape, themes.first().palette, at({}), false);
    // Variables make one set of rules serve every theme.
    if (themes.first().palette.usesVariables())
        return rules;
    for (qsizetype i = 1; i < themes.size(); ++i) {
        for (const ThemePlace &place : themes[i].places)
            rules << placed(place, webkitLookRules(shape, themes[i].palette, at(place.rootCondition), true));
    }
    return rules;
}

} // namespace

QString classicStyleRules(const TColorScheme &s)
{
    const QStringList lines = {
        QStringLiteral("BODY {"),
        property("scrollbar-arrow-color", ColorToHtml(s.Arrow)),
        property("scrollbar-track-color", ColorToHtml(s.Scrollbar)),
        property("scrollbar-3dlight-color", ColorToHtml(s.DLight)),
        property("scrollbar-highlight-color", ColorToHtml(s.Highlight)),
        property("scrollbar-darkshadow-color", ColorToHtml(s.Darkshadow)),
        property("scrollbar-shadow-color", ColorToHtml(s.Shadow)),
        property("scrollbar-face-color", ColorToHtml(s.Face)),
        QStringLiteral("}"),
    };
    // Joined with CR LF, with no line break after the closing brace.
    return lines.join(QStringLiteral("\r\n"));
}

QString modernStyleRules(const SchemeDocument &document, int indent)
{
    return formatCss(modernStyleSheet(document, {}), indent);
}

QList<CssBlock> modernStyleSheet(const SchemeDocument &document, const RuleWriting &writing, QList<Theme> *themesUsed)
{
    const SchemeOptions &options = document.options;
    const RuleScope scope(options, writing.scope);
    QList<Theme> themes = documentThemes(document);
    if (writing.parameters) {
        // The palettes are renamed before themesUsed is filled, so the caller sees the same
        // parameter names the rules use.
        for (Theme &theme : themes)
            theme.palette.nameAsParameters(theme.key);
    }
    if (themesUsed)
        *themesUsed = themes;
    const ThemePalette &light = themes.first().palette;

    QList<CssBlock> sheet;
    // No scope rule is written without custom properties and with the gutter at Auto.
    if (const QList<StyleDeclaration> own = scopeDeclarations(options, light); !own.isEmpty())
        sheet << cssRule(scope.elements(), own);
    if (light.usesVariables()) {
        for (qsizetype i = 1; i < themes.size(); ++i) {
            for (const ThemePlace &place : themes[i].places)
                sheet << placed(place, {cssRule(scope.elements(place.rootCondition), themes[i].palette.definitions())});
        }
    }
    const QList<CssBlock> bars =
        QList<CssBlock>{standardRules(options, scope, themes)} + webkitRules(options, scope, themes, writing.parameters);
    sheet << cssAtRule(QStringLiteral("@media (forced-colors: none)"), bars);
    sheet << cssAtRule(QStringLiteral("@media (forced-colors: active)"),
                       {cssRule(scope.elements(), {cssDeclaration(QStringLiteral("scrollbar-color"), QStringLiteral("auto"))})});
    return sheet;
}
