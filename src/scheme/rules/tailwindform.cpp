#include "tailwindform.h"

#include "cssblocks.h"
#include "rulescope.h"
#include "stylerules.h"

namespace {

QString where(const QString &rootCondition)
{
    return QStringLiteral("&:where(") + rootCondition + QStringLiteral(", ") + rootCondition + QStringLiteral(" *)");
}

QString darkVariant(const SchemeOptions &options)
{
    if (options.dark.kind == DarkVariant::None || options.darkSwitch == DarkSwitch::Media)
        return {};
    const QString dark = where(rootMatching(options.darkSelector));
    if (options.darkSwitch == DarkSwitch::Selector)
        return QStringLiteral("@custom-variant dark (") + dark + QStringLiteral(");\n\n");
    return QStringLiteral("@custom-variant dark {\n  ") + dark
        + QStringLiteral(" {\n    @slot;\n  }\n\n  @media (prefers-color-scheme: dark) {\n    ")
        + where(rootNotMatching(options.lightSelector)) + QStringLiteral(" {\n      @slot;\n    }\n  }\n}\n\n");
}

} // namespace

QString tailwindForm(const SchemeDocument &document, const QString &name)
{
    QList<CssBlock> sheet = modernStyleSheet(document, {ScopeWriting::NestedOrRoot, false});
    // The elements' own declarations stand in the utility itself.
    QList<StyleDeclaration> own;
    if (!sheet.isEmpty() && sheet.first().selectors == QStringList{QStringLiteral("&")}) {
        own = sheet.first().declarations;
        sheet.removeFirst();
    }
    const CssBlock utility{{QStringLiteral("@utility scrollbar-") + name}, own, sheet};
    return QStringLiteral("/* Bildlaufleisten aus MyKolbrin: class=\"scrollbar-") + name
        + QStringLiteral("\" an den Elementen, für die ganze Seite an html. */\n\n") + darkVariant(document.options)
        + formatCss({utility});
}
