/*
 * Writes the SCSS form: a mixin named "scrollbar-" plus the given name, whose parameters are every
 * theme's colours and the four sizes and whose body is the modern sheet indented two spaces. The
 * mixin is followed by an @include at top level for the page, or inside a rule of the formatted
 * scope selectors. modernStyleSheet fills themes, and parameters reads them, so the sheet must be
 * built first.
 */
#include "scssform.h"

#include "cssblocks.h"
#include "lookrules.h"
#include "rulescope.h"
#include "selectorformat.h"
#include "selectorlist.h"
#include "stylerules.h"
#include "themepalette.h"

#include <QStringList>

namespace {

QString px(int value)
{
    return value == 0 ? QStringLiteral("0") : QString::number(value) + QStringLiteral("px");
}

QStringList parameters(const SchemeOptions &options, const QList<Theme> &themes)
{
    QStringList list;
    for (const Theme &theme : themes) {
        // Each theme contributes one parameter per palette value, named by its palette's
        // parameterName.
        for (const auto &[name, value] : theme.palette.values())
            list << theme.palette.parameterName(name) + QStringLiteral(": ") + value;
    }
    list << QStringLiteral("$width: ") + px(options.width) << QStringLiteral("$height: ") + px(options.horizontalHeight())
         << QStringLiteral("$radius: ") + px(options.radius) << QStringLiteral("$gap: ") + px(options.gap);
    return list;
}

} // namespace

QString scssForm(const SchemeDocument &document, const QString &name)
{
    const SchemeOptions &options = document.options;
    // A scope makes the sheet nest under "&", so the mixin body applies to whatever rule includes
    // it.
    const bool page = RuleScope(options).isPage();
    QList<Theme> themes;
    const QList<CssBlock> sheet =
        modernStyleSheet(document, {page ? ScopeWriting::Literal : ScopeWriting::Nested, true}, &themes);
    const QString mixin = QStringLiteral("scrollbar-") + name;

    QString out = QStringLiteral("// Bildlaufleisten aus MyKolbrin: die Regeln für heutige Browser als Mixin,\n"
                                 "// Farben und Größen als Parameter.\n");
    // The math module and kolbrin-glyph are written only for the classic look, whose arrow buttons
    // place their glyphs with it.
    if (options.look == SchemeLook::Classic)
        out += QStringLiteral("@use \"sass:math\";\n\n") + QString::fromLatin1(sassGlyphFunction);
    out += u'\n';
    out += QStringLiteral("@mixin ") + mixin + QStringLiteral("(\n  ")
        + parameters(options, themes).join(QStringLiteral(",\n  ")) + QStringLiteral("\n) {\n");
    out += formatCss(sheet, 2);
    out += QStringLiteral("}\n\n");
    // For the page, the mixin is included once at top level.
    if (page)
        return out + QStringLiteral("@include ") + mixin + QStringLiteral(";\n");
    QStringList selectors;
    // The scope selectors are reformatted one per line, and the rule that includes the mixin lists
    // them all.
    for (const QString &selector : readSelectorList(options.scope, {}).selectors)
        selectors << formattedSelector(selector);
    return out + selectors.join(QStringLiteral(",\n")) + QStringLiteral(" {\n  @include ") + mixin
        + QStringLiteral(";\n}\n");
}
