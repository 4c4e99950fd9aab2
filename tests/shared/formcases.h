#pragma once

// The schemes and option sets whose exported forms go through their authors'
// tools (tests/validate/tst_exporttools) and into Chromium
// (tests/browser/tst_chromiumexport): the page and a scope, plain and with
// variables, every dark switch, flat and classic. writeExports() puts a
// case's scheme and every form of it into a folder, through kolbrin-cli.

#include "processrun.h"
#include "testfiles.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

struct FormCase {
    const char *name;
    QByteArray scheme;   // the scheme file's colours
    QStringList options; // for kolbrin-cli set
    // How the dark variant switches: "" (no dark variant), "media",
    // "selector" or "both", with the default selectors.
    QString darkSwitch;
    bool scoped() const { return options.contains(QStringLiteral("--scope")); }
};

// A green thumb #3E6B32 on a pale track #D9E6CF, a white arrow.
inline const QByteArray exportForest("[Vorlind Kolbrin Farbschema]\r\n"
                                     "Arrow=16777215\r\nScrollbar=13625049\r\nDLight=6071151\r\nHighlight=9226140\r\n"
                                     "Darkshadow=992788\r\nShadow=2247979\r\nFace=3304254\r\nBackground=15660786\r\n");
// Every role in a colour of its own: #102030 arrow, #E0D0C0 track, ...
inline const QByteArray exportDistinct("[Vorlind Kolbrin Farbschema]\r\n"
                                       "Arrow=3154448\r\nScrollbar=12636384\r\nDLight=15790320\r\nHighlight=16777215\r\n"
                                       "Darkshadow=1052688\r\nShadow=8421504\r\nFace=6316160\r\nBackground=16316664\r\n");

inline QList<FormCase> formCases()
{
    const QString scope = QStringLiteral("--scope");
    const QString sidebar = QStringLiteral(".sidebar");
    const QStringList flat = {QStringLiteral("--look"), QStringLiteral("flat"), QStringLiteral("--width"),
                              QStringLiteral("12"), QStringLiteral("--radius"), QStringLiteral("6"),
                              QStringLiteral("--gap"), QStringLiteral("2")};
    const QStringList classic = {QStringLiteral("--look"), QStringLiteral("classic")};
    const QStringList vars = {QStringLiteral("--vars"), QStringLiteral("kb")};
    auto dark = [](const char *how) {
        return QStringList{QStringLiteral("--dark"), QStringLiteral("auto"), QStringLiteral("--dark-switch"),
                           QString::fromLatin1(how)};
    };
    return {
        {"classic-page", exportForest, classic, {}},
        {"flat-page", exportDistinct, flat, {}},
        {"classic-scoped", exportDistinct, classic + QStringList{scope, sidebar}, {}},
        {"flat-scoped-vars", exportForest, flat + vars + QStringList{scope, sidebar}, {}},
        {"flat-page-media", exportForest, flat + dark("media"), QStringLiteral("media")},
        {"classic-page-vars-selector", exportDistinct, classic + vars + dark("selector"), QStringLiteral("selector")},
        {"flat-page-vars-both", exportDistinct, flat + vars + dark("both"), QStringLiteral("both")},
        {"classic-scoped-media", exportForest, classic + dark("media") + QStringList{scope, sidebar},
         QStringLiteral("media")},
        {"flat-scoped-selector", exportDistinct, flat + dark("selector") + QStringList{scope, sidebar},
         QStringLiteral("selector")},
        {"classic-scoped-vars-both", exportForest, classic + vars + dark("both") + QStringList{scope, sidebar},
         QStringLiteral("both")},
    };
}

// The forms of kolbrin-cli export and the file name each is written to.
inline const QStringList exportForms = {QStringLiteral("css"), QStringLiteral("vars"), QStringLiteral("scss"),
                                        QStringLiteral("tailwind"), QStringLiteral("tokens")};

inline QString exportFileName(const QString &form)
{
    if (form == QLatin1String("tokens"))
        return QStringLiteral("tokens.json");
    if (form == QLatin1String("scss"))
        return QStringLiteral("scrollbar.scss");
    if (form == QLatin1String("tailwind"))
        return QStringLiteral("tailwind.css");
    return form + QStringLiteral(".css");
}

// Writes the case's scheme (scheme.kwm, its options set by kolbrin-cli set)
// and every form of kolbrin-cli export into `folder`. Empty when all went
// well, else what kolbrin-cli said.
inline QByteArray writeExports(const QString &cli, const QString &folder, const FormCase &formCase)
{
    const QString scheme = folder + QStringLiteral("/scheme.kwm");
    if (!QDir().mkpath(folder) || !writeContent(scheme, formCase.scheme))
        return "cannot write " + scheme.toUtf8();
    const ProcessRun set = runProcess(cli, QStringList{QStringLiteral("set"), scheme} + formCase.options);
    if (set.exitCode != 0)
        return "set: " + set.report();
    for (const QString &form : exportForms) {
        const ProcessRun run = runProcess(cli, {QStringLiteral("export"), scheme, QStringLiteral("--format"), form,
                                                QStringLiteral("-o"), folder + u'/' + exportFileName(form)});
        if (run.exitCode != 0)
            return "export --format " + form.toUtf8() + ": " + run.report();
    }
    return {};
}

// The utility the tailwind form defines (@utility scrollbar-NAME), empty
// when there is none.
inline QString tailwindUtility(const QByteArray &tailwindForm)
{
    const qsizetype at = tailwindForm.indexOf("@utility ");
    if (at < 0)
        return {};
    qsizetype end = at + 9;
    while (end < tailwindForm.size()
           && (QChar::isLetterOrNumber(uchar(tailwindForm[end])) || tailwindForm[end] == '-' || tailwindForm[end] == '_'))
        ++end;
    return QString::fromUtf8(tailwindForm.mid(at + 9, end - at - 9));
}

// A page for the exported rules: a green box of 200 x 240 pixels at the top
// left that scrolls both ways, with a cyan one of 150 x 100 inside it that
// scrolls too, on a magenta page far taller than the window.
// The utility's class sits where the rules apply: on the box for a scope
// (.sidebar), else on the root, so that the Tailwind build and the css form
// style the same elements of the same markup. `sheet`: the style sheet's
// address; `rootAttributes` such as ` data-theme="dark"`.
inline QByteArray exportTestPage(const QString &sheet, const QString &utility, bool scoped,
                                 const QString &rootAttributes = {})
{
    const QByteArray onRoot = scoped ? QByteArray() : " class=\"" + utility.toUtf8() + '"';
    const QByteArray onBox = scoped ? ' ' + utility.toUtf8() : QByteArray();
    return "<!DOCTYPE html>\n<html lang=\"de\"" + onRoot + rootAttributes.toUtf8()
        + ">\n<head>\n<meta charset=\"utf-8\">\n<title>Testseite</title>\n"
          "<style>\nbody { margin: 0; background: #ff00ff; }\n"
          ".sidebar { width: 200px; height: 240px; overflow: scroll; background: #00ff00; }\n"
          "</style>\n<link rel=\"stylesheet\" href=\""
        + sheet.toUtf8()
        + "\">\n</head>\n<body>\n<div class=\"sidebar" + onBox
        + "\"><div style=\"width: 150px; height: 100px; overflow: scroll; background: #00ffff\">"
          "<div style=\"width: 400px; height: 400px\"></div></div><div style=\"width: 600px; height: 860px\"></div>"
          "</div>\n"
          "<div style=\"height: 2000px\"></div>\n</body>\n</html>\n";
}

// The input of the Tailwind CLI: its utilities, the tailwind form from
// `form` and `content` as the only page to look at for classes (without
// source(none) it would search the working folder too).
inline QByteArray tailwindInput(const QString &form, const QString &content)
{
    return "@import \"tailwindcss/utilities\" source(none);\n@import \"" + form.toUtf8() + "\";\n@source \""
        + content.toUtf8() + "\";\n";
}
