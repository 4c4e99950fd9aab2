// The export forms against the rules for today's browsers: css the same
// bytes, vars the same with custom properties, the Sass mixin and the
// Tailwind utility the same rules once their parameters and "&" are put in
// by hand, the tokens the colours and sizes the rules draw with.
#include "exportcases.h"
#include "exportform.h"
#include "rulescope.h"
#include "sheetreader.h"
#include "stylerules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

// Lets the shared data column carry a whole SchemeDocument through QFETCH.
Q_DECLARE_METATYPE(SchemeDocument)

namespace {

// Every run of blanks one space: Sass and the formatter break long
// selectors at other places.
QString simplified(const QString &text)
{
    // Dropping the blank after each comma makes "a,\n  b" and "a, b" both come out as "a,b", on
    // both sides of a comparison.
    return text.simplified().replace(QStringLiteral(", "), QStringLiteral(","));
}

// The text between the line `opening` and its closing brace at the start
// of a line, without either.
QString blockAfter(const QString &text, const QString &opening)
{
    const qsizetype start = text.indexOf(opening);
    if (start < 0)
        return {};
    const qsizetype bodyStart = start + opening.size();
    // Only a brace at the start of a line ends the block, so indented closing braces of nested
    // rules stay inside it; the result keeps the LF of the last body line.
    const qsizetype end = text.indexOf(QStringLiteral("\n}\n"), bodyStart);
    return text.mid(bodyStart, end - bodyStart + 1);
}

// The mixin's parameters with their defaults.
QList<std::pair<QString, QString>> mixinParameters(const QString &scss)
{
    const qsizetype open = scss.indexOf(QStringLiteral("@mixin "));
    // The parameter list runs from the mixin's '(' to the line holding only ") {".
    const qsizetype from = scss.indexOf(u'(', open) + 1;
    const qsizetype to = scss.indexOf(QStringLiteral("\n) {\n"), from);
    QList<std::pair<QString, QString>> list;
    for (QString line : scss.mid(from, to - from).split(u'\n', Qt::SkipEmptyParts)) {
        line = line.trimmed();
        if (line.endsWith(u','))
            line.chop(1);
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        // Names keep their '$': the line "  $width: 14px," gives ("$width", "14px").
        list << std::pair{line.left(colon), line.mid(colon + 2)};
    }
    return list;
}

QString px(int value)
{
    // A zero is written without a unit, any other value with one: px(-3) gives "-3px".
    return value == 0 ? QStringLiteral("0") : QString::number(value) + QStringLiteral("px");
}

// What Sass makes of the mixin's body with its defaults, for a scope of
// one selector: the parameters' values, the glyph's place, the selector for
// "&".
QString compiledByHand(const QString &scss, const QString &scope)
{
    QString body = blockAfter(scss, QStringLiteral("\n) {\n"));
    QList<std::pair<QString, QString>> parameters = mixinParameters(scss);
    // The longer names first, so that $thumb does not eat $thumb-hover.
    std::sort(parameters.begin(), parameters.end(),
              [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    QMap<QString, int> sizes;
    for (const auto &[name, value] : parameters)
        sizes[name] = value == u"0" ? 0 : value.chopped(2).toInt();
    static const QRegularExpression glyph(QStringLiteral("kolbrin-glyph\\((\\$\\w+), (-?\\d+)\\)"));
    // Each pass matches from the start of the current text, and the loop stops when no call is
    // left. For example, "kolbrin-glyph($width, -1)" with $width 20px gives (20 - 16) / 2 - 1 = 1,
    // so "1px". The division truncates, so 17px gives the same as 16px.
    for (QRegularExpressionMatch m = glyph.match(body); m.hasMatch(); m = glyph.match(body)) {
        const int offset = (sizes.value(m.captured(1)) - 16) / 2 + m.captured(2).toInt();
        body.replace(m.capturedStart(), m.capturedLength(), px(offset));
    }
    for (const auto &[name, value] : parameters) {
        // Interpolations "#{$name}" are filled in before bare "$name", so that the braces do not
        // stay around the value.
        body.replace(QStringLiteral("#{") + name + u'}', value);
        body.replace(name, value);
    }
    if (!scope.isEmpty())
        body.replace(QStringLiteral("& {"), scope + QStringLiteral(" {")).replace(u'&', scope);
    return body;
}

// Whether the selector gives a part of the bar a pseudo-class: the
// tailwind form writes such rules after its utility, as plain rules.
bool givesBarPartState(const QString &selector)
{
    // The pattern matches ".x::-webkit-scrollbar-thumb:hover" and
    // "::-webkit-scrollbar-button:single-button", but not ".x::-webkit-scrollbar-thumb", because a
    // letter must follow the single colon.
    static const QRegularExpression state(QStringLiteral("::-webkit-scrollbar[-a-z]*:[a-z]"));
    return state.match(selector).hasMatch();
}

// Takes the rules that give a part of the bar a pseudo-class out of
// `nodes`, each under the at-rules it stood in; an at-rule left empty goes.
QList<SheetNode> takeBarPartStates(QList<SheetNode> &nodes)
{
    QList<SheetNode> taken;
    QList<SheetNode> kept;
    // Each node is a copy, so the recursive call below changes only that copy's children; nodes is
    // replaced as a whole at the end.
    for (SheetNode node : nodes) {
        if (node.isAtRule()) {
            // For example, an "@media (prefers-color-scheme: dark)" holding a thumb rule and a
            // thumb :hover rule yields an @media holding only the :hover rule. The kept @media
            // then holds only the thumb rule.
            const QList<SheetNode> inner = takeBarPartStates(node.children);
            if (!inner.isEmpty())
                taken << SheetNode{node.selectors, {}, inner};
            if (!node.children.isEmpty() || !node.declarations.isEmpty())
                kept << node;
        } else if (std::any_of(node.selectors.cbegin(), node.selectors.cend(), givesBarPartState)) {
            taken << node;
        } else {
            kept << node;
        }
    }
    // Both lists keep the order the rules had.
    nodes = kept;
    return taken;
}

// The tree on one line, for comparing.
QString dumped(const QList<SheetNode> &nodes)
{
    QString out;
    for (const SheetNode &node : nodes) {
        // Selectors are joined without blanks and children are nested inside the braces, so order,
        // nesting and values must all match for two dumps to be equal.
        out += node.selectors.join(u',') + QStringLiteral(" { ");
        for (const auto &[name, value] : node.declarations)
            out += name + QStringLiteral(": ") + value + QStringLiteral("; ");
        out += dumped(node.children) + QStringLiteral("} ");
    }
    return out;
}

} // namespace

class TestExportForms : public QObject
{
    Q_OBJECT

private slots:
    void formWords();
    void exportNames_data();
    void exportNames();
    void cssAndVars_data();
    void cssAndVars();
    void scssComesToTheRules_data();
    void scssComesToTheRules();
    void scssScopeOfSeveralSelectors();
    void tailwindComesToTheRules_data();
    void tailwindComesToTheRules();
    void tailwindDarkVariant_data();
    void tailwindDarkVariant();
    void tokensHoldColoursAndSizes_data();
    void tokensHoldColoursAndSizes();
};

void TestExportForms::formWords()
{
    // Each form's name must parse back to the form, also in upper case, and its file filter must
    // name its suffix.
    for (ExportForm form : allExportForms) {
        QCOMPARE(parseExportForm(QString(exportFormName(form))), form);
        QCOMPARE(parseExportForm(exportFormName(form).toString().toUpper()), form);
        QVERIFY(exportFormFilter(form).contains(u'*' + exportFormSuffix(form)));
    }
    // Unknown words, an empty word and a word with a leading blank are all rejected.
    QCOMPARE(parseExportForm(u"less"), std::nullopt);
    QCOMPARE(parseExportForm(u""), std::nullopt);
    QCOMPARE(parseExportForm(u" css"), std::nullopt);
    QCOMPARE(exportFormChoices(), QStringLiteral("css, vars, scss, tailwind oder tokens"));
}

void TestExportForms::exportNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("name");
    // The rows expect the following: the folder and a ".kwm" suffix in any case are dropped, and
    // umlauts and ß are spelt out. Any other run of characters becomes one '-', edges are trimmed,
    // and "kolbrin" stands in when nothing is left, for "-" and for an empty name.
    QTest::newRow("plain") << "wald.kwm" << "wald";
    QTest::newRow("folder and blanks") << "/tmp/x.y/Hoher Kontrast.kwm" << "hoher-kontrast";
    QTest::newRow("umlauts, upper-case suffix") << "Grün_Äpfel große.KWM" << "gruen-aepfel-grosse";
    QTest::newRow("other suffix kept") << "a.b.ini" << "a-b-ini";
    QTest::newRow("digits, edges") << "--3d--.kwm" << "3d";
    QTest::newRow("nothing left") << "äöü" << "aeoeue";
    QTest::newRow("only signs") << "+++.kwm" << "kolbrin";
    QTest::newRow("standard input") << "-" << "kolbrin";
    QTest::newRow("unsaved") << "" << "kolbrin";
}

void TestExportForms::exportNames()
{
    QFETCH(QString, fileName);
    QFETCH(QString, name);
    QCOMPARE(exportName(fileName), name);
}

// One row per entry of exportCases, named by the case, so that the css, scss, tailwind and token
// tests all run over the same documents.
static void addCases()
{
    QTest::addColumn<SchemeDocument>("document");
    for (const ExportCase &c : exportCases())
        QTest::newRow(qPrintable(c.name)) << c.document;
}

void TestExportForms::cssAndVars_data()
{
    addCases();
}

void TestExportForms::cssAndVars()
{
    QFETCH(SchemeDocument, document);
    // The css form must be byte for byte the rules themselves; the file name plays no part in it.
    QCOMPARE(exportText(ExportForm::Css, document, QStringLiteral("a.kwm")), modernStyleRules(document));
    const QString vars = exportText(ExportForm::Vars, document, QStringLiteral("a.kwm"));
    SchemeDocument withVars = document;
    // A document without a prefix gets "kolbrin" in the vars form. One with its own prefix must
    // not fall back to "kolbrin".
    if (withVars.options.vars.isEmpty()) {
        withVars.options.vars = QStringLiteral("kolbrin");
        QVERIFY(vars.contains(QStringLiteral("--kolbrin-thumb: ")));
    } else {
        QVERIFY(!vars.contains(QStringLiteral("--kolbrin-")));
    }
    QCOMPARE(vars, modernStyleRules(withVars));
    // In the vars form the colours reach scrollbar-color through custom properties, never as
    // literal hex.
    QVERIFY(!vars.contains(QStringLiteral("scrollbar-color: #")));
}

void TestExportForms::scssComesToTheRules_data()
{
    addCases();
}

void TestExportForms::scssComesToTheRules()
{
    QFETCH(SchemeDocument, document);
    const QString scss = exportText(ExportForm::Scss, document, QStringLiteral("Wald.kwm"));
    // The scoped cases in exportCases use ".seitenleiste", which the checks below write out.
    const bool page = document.options.scope.isEmpty();
    // The mixin's name comes from the file name "Wald.kwm", lower-cased.
    QVERIFY2(scss.contains(QStringLiteral("@mixin scrollbar-wald(\n  $thumb: ")), qPrintable(scss));
    QVERIFY(scss.contains(QStringLiteral("\n  $width: %1px,\n  $height: %2px,\n  $radius: 4px,\n  $gap: ")
                              .arg(document.options.width)
                              .arg(document.options.horizontalHeight())));
    // Without a scope the mixin is included at the top level; with a scope it is included inside
    // the scope's rule.
    QVERIFY(scss.endsWith(page ? QStringLiteral("}\n\n@include scrollbar-wald;\n")
                               : QStringLiteral("}\n\n.seitenleiste {\n  @include scrollbar-wald;\n}\n")));
    // "sass:math" is expected only for the Classic look.
    QCOMPARE(scss.contains(QStringLiteral("@use \"sass:math\";")), document.options.look == SchemeLook::Classic);
    // The page's rules name the page's elements; a scope's only "&".
    QCOMPARE(blockAfter(scss, QStringLiteral("\n) {\n")).contains(QStringLiteral(".seitenleiste")), false);
    QCOMPARE(blockAfter(scss, QStringLiteral("\n) {\n")).contains(u'&'), !page);

    // Replacing the parameters by hand must leave no '$', and the result must match the rules up
    // to blanks.
    const QString compiled = compiledByHand(scss, page ? QString() : QStringLiteral(".seitenleiste"));
    QVERIFY2(!compiled.contains(u'$'), qPrintable(compiled));
    QCOMPARE(simplified(compiled), simplified(modernStyleRules(document)));
}

void TestExportForms::scssScopeOfSeveralSelectors()
{
    SchemeDocument document;
    document.colors = workedScheme;
    // The extra blanks in the scope test that it is written one selector a line with single
    // blanks. The mixin is named after "a.kwm".
    document.options.scope = QStringLiteral("pre,  .log >  code");
    const QString scss = exportText(ExportForm::Scss, document, QStringLiteral("a.kwm"));
    QVERIFY(scss.endsWith(QStringLiteral("}\n\npre,\n.log > code {\n  @include scrollbar-a;\n}\n")));
}

void TestExportForms::tailwindComesToTheRules_data()
{
    addCases();
}

void TestExportForms::tailwindComesToTheRules()
{
    QFETCH(SchemeDocument, document);
    const QString tailwind = exportText(ExportForm::Tailwind, document, QStringLiteral("Wald.kwm"));
    // The header comment names the class to use, taken from the file name.
    QVERIFY(tailwind.startsWith(QStringLiteral("/* Bildlaufleisten aus MyKolbrin: class=\"scrollbar-wald\" ")));
    const qsizetype utilityAt = tailwind.indexOf(QStringLiteral("@utility scrollbar-wald {\n"));
    QVERIFY2(utilityAt >= 0, qPrintable(tailwind));

    // On an element .x the utility and the plain rules after it, on the
    // class, are the rules scoped to .x, whatever the scheme's own scope:
    // those that give a part of the bar a pseudo-class after the utility,
    // the others in it.
    SchemeDocument scoped = document;
    scoped.options.scope = QStringLiteral(".x");
    // Everything from the utility on is kept, so the header and any @custom-variant are left out.
    // The class is turned back into "&".
    QString rules = tailwind.mid(utilityAt).replace(QStringLiteral(".scrollbar-wald"), QStringLiteral("&"));
    const QString dark = rootMatching(document.options.darkSelector);
    const QString notLight = rootNotMatching(document.options.lightSelector);
    // "&:is(root, root *)" in the variant form becomes "root &", the descendant form the scoped
    // rules use for the dark and not-light roots.
    for (const QString &root : {dark, notLight})
        rules.replace(QStringLiteral("&:is(%1, %1 *)").arg(root), root + QStringLiteral(" &"));
    rules.replace(u'&', QStringLiteral(".x"));
    // The rewritten text must still have the strict layout, with the utility as its first node.
    Sheet written = readSheet(rules);
    QVERIFY2(written.fault.isEmpty(), qPrintable(written.fault));
    QCOMPARE(written.nodes.first().selectors, QStringList{QStringLiteral("@utility scrollbar-wald")});
    const SheetNode utility = written.nodes.takeFirst();
    // The element's own declarations stand in the utility itself.
    QList<SheetNode> inUtility = utility.children;
    // Declarations written directly in the utility belong to the element itself, so they are
    // compared as a ".x" rule ahead of its nested rules.
    if (!utility.declarations.isEmpty())
        inUtility.prepend(SheetNode{{QStringLiteral(".x")}, utility.declarations, {}});

    Sheet expected = readSheet(modernStyleRules(scoped));
    QVERIFY2(expected.fault.isEmpty(), qPrintable(expected.fault));
    // The expected rules are split into those with a bar part's pseudo-class, which must exist and
    // match the plain rules after the utility, and the rest, which must match the utility's
    // content.
    const QList<SheetNode> afterUtility = takeBarPartStates(expected.nodes);
    QVERIFY(!afterUtility.isEmpty());
    QCOMPARE(dumped(inUtility), dumped(expected.nodes));
    QCOMPARE(dumped(written.nodes), dumped(afterUtility));
}

void TestExportForms::tailwindDarkVariant_data()
{
    // The switch is stored as an int and turned back into a DarkSwitch in the test.
    QTest::addColumn<int>("darkSwitch");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("variant");
    QTest::newRow("no dark variant") << int(DarkSwitch::Selector) << false << QString();
    QTest::newRow("media: Tailwind's own") << int(DarkSwitch::Media) << true << QString();
    // The darkSelector ".a,.b" below is written as "html:is(.a, .b)".
    QTest::newRow("selector") << int(DarkSwitch::Selector) << true
                              << "@custom-variant dark (&:where(html:is(.a, .b), html:is(.a, .b) *));\n\n";
    // With both switches, the not-light form uses the document's default light selector inside the
    // media query.
    QTest::newRow("both") << int(DarkSwitch::Both) << true
                          << "@custom-variant dark {\n"
                             "  &:where(html:is(.a, .b), html:is(.a, .b) *) {\n"
                             "    @slot;\n"
                             "  }\n\n"
                             "  @media (prefers-color-scheme: dark) {\n"
                             "    &:where(html:not([data-theme=\"light\"]), html:not([data-theme=\"light\"]) *) {\n"
                             "      @slot;\n"
                             "    }\n"
                             "  }\n"
                             "}\n\n";
}

void TestExportForms::tailwindDarkVariant()
{
    QFETCH(int, darkSwitch);
    QFETCH(bool, dark);
    QFETCH(QString, variant);
    SchemeDocument document;
    document.options.dark.kind = dark ? DarkVariant::Automatic : DarkVariant::None;
    document.options.darkSwitch = DarkSwitch(darkSwitch);
    document.options.darkSelector = QStringLiteral(".a,.b");
    const QString tailwind = exportText(ExportForm::Tailwind, document, {});
    const qsizetype header = tailwind.indexOf(QStringLiteral("*/\n\n")) + 4;
    QCOMPARE(tailwind.mid(header, tailwind.indexOf(QStringLiteral("@utility scrollbar-kolbrin {")) - header), variant);
}

void TestExportForms::tokensHoldColoursAndSizes_data()
{
    addCases();
}

void TestExportForms::tokensHoldColoursAndSizes()
{
    QFETCH(SchemeDocument, document);
    const QString tokens = exportText(ExportForm::Tokens, document, {});
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(tokens.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject scrollbar = root.value(u"scrollbar").toObject();
    const auto token = [&](const QJsonObject &group, const char *name, const char *type) {
        const QJsonObject t = group.value(QLatin1StringView(name)).toObject();
        // QCOMPARE returns from the function it is in on failure, and token returns a QString, so
        // the check sits in its own void lambda; after a failed check token still returns the
        // value.
        [&] { QCOMPARE(t.value(u"$type").toString(), QLatin1StringView(type)); }();
        return t.value(u"$value").toString();
    };
    const QJsonObject colors = scrollbar.value(u"color").toObject();
    // Every case is expected to carry the worked scheme's colours, in ten colour tokens.
    QCOMPARE(colors.size(), 10);
    QCOMPARE(token(colors, "face", "color"), QStringLiteral("#a6caf0"));
    QCOMPARE(token(colors, "track", "color"), QStringLiteral("#c0c0c0"));
    QCOMPARE(token(colors, "background", "color"), ColorToHtml(workedScheme.Background).toLower());
    // The thumb's states as the rules draw them in the light theme.
    const QString rules = modernStyleRules(document);
    // Only the flat look without custom properties writes the hover colour as a literal. The
    // token's six digits are shortened where each pair repeats, as the rules write them: "#ffcc00"
    // becomes "#fc0", while "#a6caf0" stays.
    if (document.options.vars.isEmpty() && document.options.look == SchemeLook::Flat)
        QVERIFY(rules.contains(QStringLiteral(":hover {\n    background-color: ") + token(colors, "hover", "color")
                                   .replace(QRegularExpression(QStringLiteral("^#(.)\\1(.)\\2(.)\\3$")),
                                            QStringLiteral("#\\1\\2\\3"))));
    const QJsonObject size = scrollbar.value(u"size").toObject();
    QCOMPARE(token(size, "width", "dimension"), QString::number(document.options.width) + QStringLiteral("px"));
    QCOMPARE(token(size, "height", "dimension"),
             QString::number(document.options.horizontalHeight()) + QStringLiteral("px"));
    QCOMPARE(token(size, "radius", "dimension"), QStringLiteral("4px"));
    // The dark group exists exactly when the document has a dark variant, and then it holds ten
    // colours as well.
    QCOMPARE(scrollbar.contains(u"dark"), document.options.dark.kind != DarkVariant::None);
    if (document.options.dark.kind != DarkVariant::None)
        QCOMPARE(scrollbar.value(u"dark").toObject().value(u"color").toObject().size(), 10);
    // The program's own extension group mirrors the look's name and the scope.
    const QJsonObject own = root.value(u"$extensions").toObject().value(u"de.vorlind.mykolbrin").toObject();
    QCOMPARE(own.value(u"look").toString(), QString(lookName(document.options.look)));
    QCOMPARE(own.value(u"scope").toString(), document.options.scope);
    QVERIFY(root.value(u"$description").isString());
}

QTEST_GUILESS_MAIN(TestExportForms)
#include "tst_exportforms.moc"
