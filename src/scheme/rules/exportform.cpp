/*
 * Maps each export form to its --format word, dialog title, file filter and suffix, and turns a
 * document into the text of a chosen form. parseExportForm and exportFormChoices both walk
 * allExportForms through exportFormName, so the parser and the list of choices follow the same
 * words. exportText dispatches on the form. Css and vars go through modernStyleRules. Scss and
 * tailwind also need a mixin or utility name, which exportName derives from the file name. Tokens
 * needs only the document.
 */
#include "exportform.h"

#include "scssform.h"
#include "stylerules.h"
#include "tailwindform.h"
#include "tokensform.h"

#include <QFileInfo>

QLatin1StringView exportFormName(ExportForm form)
{
    switch (form) {
    case ExportForm::Css: return QLatin1StringView("css");
    case ExportForm::Vars: return QLatin1StringView("vars");
    case ExportForm::Scss: return QLatin1StringView("scss");
    case ExportForm::Tailwind: return QLatin1StringView("tailwind");
    case ExportForm::Tokens: return QLatin1StringView("tokens");
    }
    Q_UNREACHABLE();
}

std::optional<ExportForm> parseExportForm(QStringView text)
{
    // Compares case-insensitively and returns the first match; empty or unknown text gives
    // nullopt.
    for (ExportForm form : allExportForms) {
        if (text.compare(exportFormName(form), Qt::CaseInsensitive) == 0)
            return form;
    }
    return std::nullopt;
}

QString exportFormChoices()
{
    QString text;
    const qsizetype count = std::size(allExportForms);
    // With five forms, ", " goes before items 1 to 3 and " oder " before the last, giving "css,
    // vars, scss, tailwind oder tokens"; a single form would get no separator.
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            text += i + 1 == count ? QStringLiteral(" oder ") : QStringLiteral(", ");
        text += exportFormName(allExportForms[i]);
    }
    return text;
}

QString exportFormTitle(ExportForm form)
{
    switch (form) {
    case ExportForm::Css: return QStringLiteral("CSS");
    case ExportForm::Vars: return QStringLiteral("CSS-Variablen");
    case ExportForm::Scss: return QStringLiteral("SCSS");
    case ExportForm::Tailwind: return QStringLiteral("Tailwind");
    case ExportForm::Tokens: return QStringLiteral("Tokens");
    }
    Q_UNREACHABLE();
}

QString exportFormFilter(ExportForm form)
{
    switch (form) {
    case ExportForm::Css: return QStringLiteral("CSS-Datei (*.css)");
    case ExportForm::Vars: return QStringLiteral("CSS-Datei mit Variablen (*.css)");
    case ExportForm::Scss: return QStringLiteral("SCSS-Datei (*.scss)");
    case ExportForm::Tailwind: return QStringLiteral("Tailwind-CSS-Datei (*.css)");
    case ExportForm::Tokens: return QStringLiteral("Design-Tokens (*.tokens.json *.json)");
    }
    Q_UNREACHABLE();
}

QLatin1StringView exportFormSuffix(ExportForm form)
{
    switch (form) {
    case ExportForm::Css:
    case ExportForm::Vars:
    // Three forms share ".css", so a suffix alone cannot tell which form a file holds.
    case ExportForm::Tailwind: return QLatin1StringView(".css");
    case ExportForm::Scss: return QLatin1StringView(".scss");
    case ExportForm::Tokens: return QLatin1StringView(".tokens.json");
    }
    Q_UNREACHABLE();
}

QString exportName(const QString &fileName)
{
    // QFileInfo drops the directory part; the ".kwm" ending is matched in any letter case and its
    // four characters chopped.
    QString base = QFileInfo(fileName).fileName();
    if (base.endsWith(QStringLiteral(".kwm"), Qt::CaseInsensitive))
        base.chop(4);
    // "-" names standard input, which has no usable name; an empty base falls through to the
    // default below.
    if (fileName == u"-")
        base.clear();
    QString name;
    bool gap = false;
    // A hyphen is added only between kept letters, so leading and trailing runs add nothing and a
    // run of several characters counts once. Example: "My Scheme (2).kwm" lowers to "my scheme
    // (2)"; the space, the "(" and the ")" set gap, giving "my-scheme-2".
    const auto add = [&](QStringView letters) {
        if (gap && !name.isEmpty())
            name += u'-';
        gap = false;
        name += letters;
    };
    // Lowering first lets an upper-case umlaut meet the lower-case comparisons below and be spelt
    // out as two letters.
    for (const QChar c : base.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            add(QStringView(&c, 1));
        else if (c == u'ä')
            add(u"ae");
        else if (c == u'ö')
            add(u"oe");
        else if (c == u'ü')
            add(u"ue");
        else if (c == u'ß')
            add(u"ss");
        else
            gap = true;
    }
    // A name left empty, for instance "-" or a base of only punctuation, falls back to "kolbrin".
    return name.isEmpty() ? QStringLiteral("kolbrin") : name;
}

QString exportText(ExportForm form, const SchemeDocument &document, const QString &fileName)
{
    switch (form) {
    case ExportForm::Css: return modernStyleRules(document);
    case ExportForm::Vars: {
        // Works on a copy so the caller's options stay unchanged; a prefix the scheme already has
        // is kept, and only an empty one gets defaultVarsPrefix.
        SchemeDocument withVars = document;
        if (withVars.options.vars.isEmpty())
            withVars.options.vars = defaultVarsPrefix();
        return modernStyleRules(withVars);
    }
    case ExportForm::Scss: return scssForm(document, exportName(fileName));
    case ExportForm::Tailwind: return tailwindForm(document, exportName(fileName));
    case ExportForm::Tokens: return tokensForm(document);
    }
    Q_UNREACHABLE();
}
