#pragma once

#include "schemedocument.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The forms a scheme is exported in, for the author's own tool chain:
//  - css: the rules for today's browsers, as stylerules.h writes them;
//  - vars: the same with the colours as custom properties, under the
//    scheme's prefix or defaultVarsPrefix;
//  - scss: a Sass mixin of those rules (scssform.h);
//  - tailwind: a utility for Tailwind CSS 4 (tailwindform.h);
//  - tokens: design tokens as JSON (tokensform.h), which import reads back.
enum class ExportForm { Css, Vars, Scss, Tailwind, Tokens };

inline constexpr ExportForm allExportForms[] = {ExportForm::Css, ExportForm::Vars, ExportForm::Scss,
                                                ExportForm::Tailwind, ExportForm::Tokens};

// The prefix of the vars form when the scheme has none of its own.
inline QString defaultVarsPrefix() { return QStringLiteral("kolbrin"); }

// The word of --format ("css", "vars", "scss", "tailwind", "tokens"), and
// back, in any letter case.
QLatin1StringView exportFormName(ExportForm form);
std::optional<ExportForm> parseExportForm(QStringView text);
// "css, vars, scss, tailwind oder tokens", for messages.
QString exportFormChoices();

// What a file dialog shows for the form: its German title ("CSS",
// "CSS-Variablen", "SCSS", "Tailwind", "Tokens") and its filter
// ("SCSS-Datei (*.scss)"); the suffix a name without one gets (".css",
// ".scss", ".tokens.json").
QString exportFormTitle(ExportForm form);
QString exportFormFilter(ExportForm form);
QLatin1StringView exportFormSuffix(ExportForm form);

// The name a scheme's Sass mixin and Tailwind utility get from its file
// name: the base name without ".kwm", in lower case, umlauts spelt out,
// every run of other characters than a-z and 0-9 one "-"; "kolbrin" for a
// name that leaves nothing (standard input, an unsaved scheme).
QString exportName(const QString &fileName);

// The text of the document in `form`; `fileName` gives the name above.
// UTF-8 when written, LF line ends, a final newline.
QString exportText(ExportForm form, const SchemeDocument &document, const QString &fileName);
