// The rules' options read back through the tests' own reader of the
// formatted text (sheetreader.h) and a small cascade for the page's root:
// the form on every option set, the dark colours in all six states of each
// switch, custom properties against plain values, scoped lists, the
// horizontal height, the gutter, forced colours and more contrast.
#include "sheetreader.h"
#include "stylerules.h"
#include "workedpage.h"

#include <QTest>

#include <optional>

// SchemeOptions is registered as a metatype so that data rows can carry whole option sets into
// QFETCH.
Q_DECLARE_METATYPE(SchemeOptions)
Q_DECLARE_METATYPE(ScrollbarGutter)

namespace {

// These are the thumb colours expected for the light and dark themes. darkInSixStates compares
// both the Blink thumb and the first word of Firefox's scrollbar-color against them.
const QString lightThumb = QStringLiteral("#a6caf0");
const QString darkThumb = QStringLiteral("#466688");
// These are the two selectors a State's root may match; sixStates pairs each, and no selector at
// all, with either system theme.
const QString darkSelector = QStringLiteral("[data-theme=\"dark\"]");
const QString lightSelector = QStringLiteral("[data-theme=\"light\"]");

// What the page's root carries and what the reader's system asks for.
struct State {
    // Stands for the system asking for a dark scheme; it makes a (prefers-color-scheme: dark)
    // query hold.
    bool systemDark = false;
    QString root; // the selector the root matches, or empty
    // Makes a (prefers-contrast: more) query hold.
    bool moreContrast = false;
    // Chooses which of (forced-colors: none) and (forced-colors: active) holds; exactly one of
    // them does.
    bool forcedColors = false;
};

// Under Blink the ::-webkit pseudo-element rules count. Under Firefox they are skipped, and only
// Firefox passes the "@supports not selector(::-webkit-scrollbar-thumb)" block.
enum class Engine { Blink, Firefox };

// A prelude beginning with that @supports test holds only for Firefox. Any other prelude loses its
// "@media " prefix and is split at " and ", and each of the four known features is checked against
// the state. Parts it does not know always hold, so "@media (prefers-color-scheme: dark) and
// (prefers-contrast: more)" holds only when both systemDark and moreContrast are set.
bool mediaHolds(const QString &prelude, const State &state, Engine engine)
{
    if (prelude.startsWith(QStringLiteral("@supports not selector(::-webkit-scrollbar-thumb)")))
        return engine == Engine::Firefox;
    const QString query = prelude.mid(QStringLiteral("@media ").size());
    for (const QString &part : query.split(QStringLiteral(" and "))) {
        if (part == u"(prefers-color-scheme: dark)" && !state.systemDark)
            return false;
        if (part == u"(prefers-contrast: more)" && !state.moreContrast)
            return false;
        if (part == u"(forced-colors: none)" && state.forcedColors)
            return false;
        if (part == u"(forced-colors: active)" && !state.forcedColors)
            return false;
    }
    return true;
}

// Whether `selector` names the root itself followed by `pseudo` (empty for
// the root element), and its weight: the root condition counts one class.
std::optional<int> rootWeight(const QString &selector, const QString &pseudo, const State &state)
{
    // An empty pseudo matches the end of any selector, so a plain root lookup passes this check
    // for every selector.
    if (!selector.endsWith(pseudo))
        return std::nullopt;
    const QString prefix = selector.chopped(pseudo.size());
    // A selector made only of the pseudo-element, such as "::-webkit-scrollbar", reaches the
    // root's pseudo with weight 1. An empty selector with an empty pseudo names nothing.
    if (prefix.isEmpty())
        return pseudo.isEmpty() ? std::nullopt : std::optional<int>(1);
    // "html" weighs 1 and "html::-webkit-scrollbar" weighs 2, both below the 100 of a themed root.
    // So a themed rule wins over these whatever its place in the sheet.
    if (prefix == u"html")
        return 1 + !pseudo.isEmpty();
    // The text inside "html:is(" (8 characters) and the closing parenthesis must equal the state's
    // root exactly.
    if (prefix.startsWith(QStringLiteral("html:is(")) && prefix.endsWith(u')'))
        return prefix.mid(8).chopped(1) == state.root ? std::optional<int>(100) : std::nullopt;
    // "html:not(" (9 characters) holds whenever the root differs, including a plain root with an
    // empty selector.
    if (prefix.startsWith(QStringLiteral("html:not(")) && prefix.endsWith(u')'))
        return prefix.mid(9).chopped(1) != state.root ? std::optional<int>(100) : std::nullopt;
    // Scoped, descendant or other selectors never name the root, so they never take part in these
    // lookups.
    return std::nullopt;
}

// Holds the best weight found so far and its value. Starting at -1 lets any matching declaration
// win, and an empty value means no rule set the property.
struct Winner {
    int weight = -1;
    QString value;
};

// Walks the nodes in sheet order and descends into at-rules whose prelude holds. A style rule
// takes the highest weight among its selectors. Each declaration of the property replaces the
// winner when its weight is at least the winner's, so of equal weights the later one wins, as in
// CSS source order, and within one rule the last declaration wins.
void cascade(const QList<SheetNode> &nodes, const QString &pseudo, const QString &property, const State &state,
             Engine engine, Winner &winner)
{
    for (const SheetNode &node : nodes) {
        // An at-rule's prelude is kept as the node's first selector.
        if (node.isAtRule()) {
            if (mediaHolds(node.selectors.first(), state, engine))
                cascade(node.children, pseudo, property, state, engine, winner);
            continue;
        }
        // The pseudo is the same for the whole walk, so under Firefox every ::-webkit lookup comes
        // back empty.
        if (engine == Engine::Firefox && pseudo.contains(QStringLiteral("::-webkit")))
            continue;
        int weight = -1;
        for (const QString &selector : node.selectors)
            weight = std::max(weight, rootWeight(selector, pseudo, state).value_or(-1));
        if (weight < 0)
            continue;
        for (const auto &[name, value] : node.declarations) {
            if (name == property && weight >= winner.weight)
                winner = {weight, value};
        }
    }
}

// The value of `property` for the root's `pseudo`, custom properties
// resolved from the root.
QString rootValue(const Sheet &sheet, const QString &pseudo, const QString &property, const State &state,
                  Engine engine = Engine::Blink)
{
    // The outer lookup may find a var(--…) reference; custom properties are looked up on the root
    // itself (empty pseudo), not on the pseudo-element.
    Winner winner;
    cascade(sheet.nodes, pseudo, property, state, engine, winner);
    QString value = winner.value;
    // The search restarts from the front after each replacement, so a reference inside a custom
    // property's value is resolved too. A custom property with no value is replaced by nothing.
    for (qsizetype at = value.indexOf(QStringLiteral("var(--")); at >= 0; at = value.indexOf(QStringLiteral("var(--"))) {
        const qsizetype end = value.indexOf(u')', at);
        // Skipping the four characters of "var(" keeps the leading "--". For "var(--x)" at 0, end
        // is 7, the name is "--x", and the 8 characters from 0 to 7 are replaced.
        const QString name = value.mid(at + 4, end - at - 4);
        Winner custom;
        cascade(sheet.nodes, {}, name, state, engine, custom);
        value.replace(at, end - at + 1, custom.value);
    }
    return value;
}

// Gives the three root forms (plain, light, dark) under a light system first, then under a dark
// one. moreContrast and forcedColors stay false.
QList<State> sixStates()
{
    QList<State> states;
    for (const bool dark : {false, true}) {
        for (const QString &root : {QString(), lightSelector, darkSelector})
            states << State{dark, root};
    }
    return states;
}

// Builds the data row names, such as "system dark, root plain".
QString stateName(const State &state)
{
    return QStringLiteral("system %1, root %2")
        .arg(state.systemDark ? QStringLiteral("dark") : QStringLiteral("light"),
             state.root.isEmpty() ? QStringLiteral("plain") : state.root);
}

// A flat look with the automatic dark variant, the given dark switch, and vars passed through
// unchanged.
SchemeOptions flatDark(DarkSwitch darkSwitch, const QString &vars = {})
{
    SchemeOptions options;
    options.look = SchemeLook::Flat;
    options.dark.kind = DarkVariant::Automatic;
    options.darkSwitch = darkSwitch;
    options.vars = vars;
    return options;
}

// Renders the modern rules for the worked scheme and parses them with the tests' reader; the
// Sheet's fault holds the reader's complaint, if any.
Sheet sheetOf(const SchemeOptions &options)
{
    return readSheet(modernStyleRules(SchemeDocument{workedScheme, options}));
}

} // namespace

// Registered so that darkInSixStates can fetch a State from its data rows.
Q_DECLARE_METATYPE(State)

class TestRuleOptions : public QObject
{
    Q_OBJECT

private slots:
    void formOnEveryOptionSet_data();
    void formOnEveryOptionSet();
    void darkInSixStates_data();
    void darkInSixStates();
    void variablesDrawAsPlainValues_data();
    void variablesDrawAsPlainValues();
    void scopedLists();
    void horizontalHeight();
    void gutter_data();
    void gutter();
    void forcedColoursGiveTheBrowsersBars();
};

// The rows run from the defaults to every option at once, the last two differing only in vars. The
// long scope holds a combinator, a descendant and a top-level list.
void TestRuleOptions::formOnEveryOptionSet_data()
{
    QTest::addColumn<SchemeOptions>("options");
    QTest::newRow("defaults") << SchemeOptions{};
    QTest::newRow("flat, dark both, vars") << flatDark(DarkSwitch::Both, QStringLiteral("bar"));
    SchemeOptions everything = flatDark(DarkSwitch::Both);
    everything.look = SchemeLook::Classic;
    everything.scope = QStringLiteral(".a-very-long-sidebar-name > .and-its-list-of-entries li, pre");
    everything.moreContrast = MoreContrast::Automatic;
    everything.height = 10;
    everything.gutter = ScrollbarGutter::BothEdges;
    QTest::newRow("classic, scope, more contrast, height, gutter") << everything;
    everything.vars = QStringLiteral("kb");
    QTest::newRow("the same with vars") << everything;
}

void TestRuleOptions::formOnEveryOptionSet()
{
    QFETCH(SchemeOptions, options);
    // The options must pass their own check first, so a failure below points at the rule builder,
    // not at the row.
    QVERIFY(optionsFault(options).isEmpty());
    const Sheet sheet = sheetOf(options);
    QVERIFY2(sheet.fault.isEmpty(), qPrintable(sheet.fault));
    QVERIFY(!sheet.nodes.isEmpty());
}

// Each of the 36 rows pairs one of two forms, one of six states and one of three switches with
// whether the dark colours should win.
void TestRuleOptions::darkInSixStates_data()
{
    QTest::addColumn<SchemeOptions>("options");
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("dark");

    for (const QString &vars : {QString(), QStringLiteral("bar")}) {
        for (const State &state : sixStates()) {
            const QString form = vars.isEmpty() ? QStringLiteral("plain") : QStringLiteral("vars");
            // With the media switch only the system decides, whatever the root carries.
            const bool byMedia = state.systemDark;
            const bool bySelector = state.root == darkSelector;
            // With both switches a root marked dark forces dark and a root marked light forces
            // light; a plain root follows the system. So "system dark, root light" expects light.
            const bool byBoth = bySelector || (state.systemDark && state.root != lightSelector);
            QTest::newRow(qPrintable(QStringLiteral("media, %1, %2").arg(form, stateName(state))))
                << flatDark(DarkSwitch::Media, vars) << state << byMedia;
            QTest::newRow(qPrintable(QStringLiteral("selector, %1, %2").arg(form, stateName(state))))
                << flatDark(DarkSwitch::Selector, vars) << state << bySelector;
            QTest::newRow(qPrintable(QStringLiteral("both, %1, %2").arg(form, stateName(state))))
                << flatDark(DarkSwitch::Both, vars) << state << byBoth;
        }
    }
}

void TestRuleOptions::darkInSixStates()
{
    QFETCH(SchemeOptions, options);
    QFETCH(State, state);
    QFETCH(bool, dark);
    const Sheet sheet = sheetOf(options);
    QVERIFY2(sheet.fault.isEmpty(), qPrintable(sheet.fault));
    // Every row checks three lookups against the expected theme: the Blink thumb, Firefox's
    // scrollbar-color, and the hover colour.
    const QString thumb = dark ? darkThumb : lightThumb;
    // The viewport's bars, drawn from the root's own pseudo-elements.
    QCOMPARE(rootValue(sheet, QStringLiteral("::-webkit-scrollbar-thumb"), QStringLiteral("background-color"), state),
             thumb);
    // The first word of scrollbar-color is the thumb colour, so Firefox must agree with Blink's
    // thumb.
    QCOMPARE(rootValue(sheet, {}, QStringLiteral("scrollbar-color"), state, Engine::Firefox).section(u' ', 0, 0), thumb);
    // Hover follows the theme too, never the light one's under a dark thumb.
    const QString hover = rootValue(sheet, QStringLiteral("::-webkit-scrollbar-thumb:hover"),
                                    QStringLiteral("background-color"), state);
    // Each theme has its own hover colour, and a row fails if the light hover shows under a dark
    // thumb.
    QCOMPARE(hover, dark ? QStringLiteral("#5d7da1") : QStringLiteral("#556b84"));
}

// The rows cover both looks, all three dark switches, a chosen hover, more contrast and a gap, so
// the var form is compared across the rules each of these adds.
void TestRuleOptions::variablesDrawAsPlainValues_data()
{
    QTest::addColumn<SchemeOptions>("options");
    SchemeOptions classic = flatDark(DarkSwitch::Both);
    classic.look = SchemeLook::Classic;
    classic.hover = ColorChoice::chosen(clRed);
    QTest::newRow("classic, chosen hover, both") << classic;
    classic.moreContrast = MoreContrast::Automatic;
    QTest::newRow("classic, more contrast") << classic;
    SchemeOptions flat = flatDark(DarkSwitch::Selector);
    flat.moreContrast = MoreContrast::Automatic;
    flat.gap = 2;
    QTest::newRow("flat, more contrast, selector") << flat;
    QTest::newRow("flat, media") << flatDark(DarkSwitch::Media);
}

void TestRuleOptions::variablesDrawAsPlainValues()
{
    QFETCH(SchemeOptions, options);
    // The same options are rendered twice, plain and with vars, and must resolve to equal values
    // in every state.
    const Sheet plain = sheetOf(options);
    options.vars = QStringLiteral("scrollbar");
    const Sheet vars = sheetOf(options);
    QVERIFY2(plain.fault.isEmpty() && vars.fault.isEmpty(), qPrintable(plain.fault + vars.fault));
    // These are the drawn pseudo-element and property pairs compared between the two sheets.
    const QList<std::pair<const char *, const char *>> drawn = {
        {"::-webkit-scrollbar", "background-color"},
        {"::-webkit-scrollbar-track", "background-color"},
        {"::-webkit-scrollbar-thumb", "background-color"},
        {"::-webkit-scrollbar-thumb", "box-shadow"},
        {"::-webkit-scrollbar-button", "box-shadow"},
        {"::-webkit-scrollbar-thumb:hover", "background-color"},
        {"::-webkit-scrollbar-thumb:active", "background-color"},
        {"::-webkit-scrollbar-button:active", "box-shadow"},
        {"::-webkit-scrollbar-button:vertical:decrement", "background-image"},
        {"::-webkit-scrollbar-button:horizontal:increment", "background-image"},
        {"::-webkit-scrollbar-corner", "background-color"},
    };
    // Counts the states whose joined values differ from the first state's, so that equal results
    // cannot come from sheets that ignore the state.
    int differentStates = 0;
    QString first;
    // The state is taken by value so that moreContrast can be set on it, making twelve states in
    // all.
    for (State state : sixStates()) {
        for (const bool more : {false, true}) {
            state.moreContrast = more;
            QString all;
            for (const auto &[pseudo, property] : drawn) {
                const QString p = QLatin1StringView(pseudo), name = QLatin1StringView(property);
                const QString value = rootValue(plain, p, name, state);
                QCOMPARE(rootValue(vars, p, name, state), value);
                all += value;
            }
            QCOMPARE(rootValue(vars, {}, QStringLiteral("scrollbar-color"), state, Engine::Firefox),
                     rootValue(plain, {}, QStringLiteral("scrollbar-color"), state, Engine::Firefox));
            if (first.isEmpty())
                first = all;
            differentStates += all != first;
        }
    }
    // The states do draw differently: the comparison saw the themes.
    QVERIFY(differentStates > 0);
}

void TestRuleOptions::scopedLists()
{
    SchemeOptions options;
    options.look = SchemeLook::Flat;
    options.width = 8;
    // The scope is written with a comma inside the attribute string, odd spacing, a comma inside
    // :is() and a newline after the top-level comma.
    options.scope = QStringLiteral("[data-x=\"a, b\"]  >li:is(.a,.b),\n.log");
    const Sheet sheet = sheetOf(options);
    QVERIFY2(sheet.fault.isEmpty(), qPrintable(sheet.fault));
    // Expected after normalising: one space around ">", a space after the comma inside :is(), and
    // the attribute string untouched. The list is split only at the top-level comma, and the
    // newline is dropped.
    const QStringList scope{QStringLiteral("[data-x=\"a, b\"] > li:is(.a, .b)"), QStringLiteral(".log")};
    // One rule a pseudo-element: each selector with it, and what lies below.
    const SheetNode &bars = sheet.nodes[0];
    // The first top-level node is the (forced-colors: none) block that holds the bars.
    QCOMPARE(bars.selectors.first(), QStringLiteral("@media (forced-colors: none)"));
    // Its second child is the ::-webkit-scrollbar rule. Each scope selector carries the
    // pseudo-element both directly and on its descendants (" ::-webkit-scrollbar").
    QCOMPARE(bars.children[1].selectors,
             (QStringList{scope[0] + QStringLiteral("::-webkit-scrollbar"), scope[0] + QStringLiteral(" ::-webkit-scrollbar"),
                          scope[1] + QStringLiteral("::-webkit-scrollbar"), scope[1] + QStringLiteral(" ::-webkit-scrollbar")}));
    // Firefox: the colour on the scope (it inherits), the width on all.
    const SheetNode &standard = bars.children[0];
    // The Firefox block's first rule names only the scope, and its second adds " *" after each
    // scope selector.
    QCOMPARE(standard.children[0].selectors, scope);
    QCOMPARE(standard.children[1].selectors,
             (QStringList{scope[0], scope[0] + QStringLiteral(" *"), scope[1], scope[1] + QStringLiteral(" *")}));
    // The second top-level node's first rule also names only the scope.
    QCOMPARE(sheet.nodes[1].children[0].selectors, scope);
    // Nothing of the page is touched.
    const QString text = modernStyleRules(SchemeDocument{workedScheme, options});
    // Every unscoped selector would start a line after its indent, so finding neither "\nhtml" nor
    // "  ::-webkit" shows the root and the viewport got no rules.
    QVERIFY(!text.contains(QStringLiteral("\nhtml")) && !text.contains(QStringLiteral("  ::-webkit")));
}

void TestRuleOptions::horizontalHeight()
{
    SchemeOptions options;
    // Width and height differ so that each lookup shows which of the two it took.
    options.width = 16;
    options.height = 24;
    const Sheet sheet = sheetOf(options);
    QVERIFY2(sheet.fault.isEmpty(), qPrintable(sheet.fault));
    const State light;
    QCOMPARE(rootValue(sheet, QStringLiteral("::-webkit-scrollbar"), QStringLiteral("width"), light), QStringLiteral("16px"));
    QCOMPARE(rootValue(sheet, QStringLiteral("::-webkit-scrollbar"), QStringLiteral("height"), light), QStringLiteral("24px"));
    // The horizontal bar's buttons are squares of its thickness, the glyph
    // in their middle; the vertical ones keep the width.
    QCOMPARE(rootValue(sheet, QStringLiteral("::-webkit-scrollbar-button"), QStringLiteral("height"), light),
             QStringLiteral("16px"));
    // The horizontal buttons take the height of 24px in both directions.
    QCOMPARE(rootValue(sheet, QStringLiteral("::-webkit-scrollbar-button:horizontal"), QStringLiteral("width"), light),
             QStringLiteral("24px"));
    QCOMPARE(rootValue(sheet, QStringLiteral("::-webkit-scrollbar-button:horizontal"), QStringLiteral("height"), light),
             QStringLiteral("24px"));
    // The glyph is set 4px in; active moves it one pixel right and down, to 5px 5px.
    QCOMPARE(rootValue(sheet, QStringLiteral("::-webkit-scrollbar-button:horizontal"),
                       QStringLiteral("background-position"), light),
             QStringLiteral("4px 4px"));
    QCOMPARE(rootValue(sheet, QStringLiteral("::-webkit-scrollbar-button:horizontal:active"),
                       QStringLiteral("background-position"), light),
             QStringLiteral("5px 5px"));
    // Without a height of its own, no rule for it.
    QVERIFY(!modernStyleRules(SchemeDocument{workedScheme, {}}).contains(QStringLiteral(":horizontal {")));
}

void TestRuleOptions::gutter_data()
{
    QTest::addColumn<ScrollbarGutter>("gutter");
    QTest::addColumn<QString>("value");
    // Auto expects an empty value, which means no rule sets scrollbar-gutter on the root.
    QTest::newRow("auto") << ScrollbarGutter::Auto << QString();
    QTest::newRow("stable") << ScrollbarGutter::Stable << "stable";
    QTest::newRow("both edges") << ScrollbarGutter::BothEdges << "stable both-edges";
}

void TestRuleOptions::gutter()
{
    QFETCH(ScrollbarGutter, gutter);
    QFETCH(QString, value);
    SchemeOptions options;
    options.gutter = gutter;
    const Sheet sheet = sheetOf(options);
    QVERIFY2(sheet.fault.isEmpty(), qPrintable(sheet.fault));
    // On the root, in every engine and under forced colours too.
    for (const bool forced : {false, true}) {
        State state;
        state.forcedColors = forced;
        QCOMPARE(rootValue(sheet, {}, QStringLiteral("scrollbar-gutter"), state, Engine::Firefox), value);
        QCOMPARE(rootValue(sheet, {}, QStringLiteral("scrollbar-gutter"), state, Engine::Blink), value);
    }
}

void TestRuleOptions::forcedColoursGiveTheBrowsersBars()
{
    // The vars given here are overwritten by the loop, which renders both the plain form and the
    // var form.
    SchemeOptions options = flatDark(DarkSwitch::Both, QStringLiteral("bar"));
    options.moreContrast = MoreContrast::Automatic;
    for (const QString &vars : {QString(), QStringLiteral("bar")}) {
        options.vars = vars;
        const Sheet sheet = sheetOf(options);
        // All six states are tried with forced colours on; moreContrast stays false even though
        // the options enable it.
        for (State state : sixStates()) {
            state.forcedColors = true;
            // Under forced colours no Blink width or thumb colour reaches the root, and Firefox's
            // scrollbar-color resolves to auto.
            QCOMPARE(rootValue(sheet, QStringLiteral("::-webkit-scrollbar"), QStringLiteral("width"), state), QString());
            QCOMPARE(rootValue(sheet, QStringLiteral("::-webkit-scrollbar-thumb"), QStringLiteral("background-color"),
                               state),
                     QString());
            QCOMPARE(rootValue(sheet, {}, QStringLiteral("scrollbar-color"), state, Engine::Firefox),
                     QStringLiteral("auto"));
        }
    }
}

QTEST_GUILESS_MAIN(TestRuleOptions)
#include "tst_ruleoptions.moc"
