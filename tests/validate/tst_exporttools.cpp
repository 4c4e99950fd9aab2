// The forms of kolbrin-cli export through their authors' own tools (npm's
// sass, Style Dictionary and the Tailwind CLI), for the table of
// formcases.h: sass compiles the SCSS form to the very rules of the css
// form, Style Dictionary builds variables in the scheme's colours from the
// tokens, and the Tailwind CLI builds the utility for a page that uses it,
// with the css form's declarations. exportforms.mjs runs every job in one
// start of node, which costs seconds; the rows read its results.
#include "formcases.h"
#include "processrun.h"
#include "testfiles.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Root of the installed npm packages: initTestCase requires sass, the Tailwind CLI and Style
// Dictionary beneath it before it writes any job.
const QString nodeModules = QStringLiteral(NODE_MODULES);
// kolbrin-cli serves twice: writeExports makes each case's files with it, and shownColours reads a
// scheme's colours from its show command.
const QString cli = QStringLiteral(KOLBRIN_CLI);

// Builds one entry of the jobs file that exportforms.mjs reads: kind and name, then one string per
// file under its own key. For example, job("flatten", "a/css", {{"css", p}}) gives {"kind":
// "flatten", "name": "a/css", "css": p}. The name is also the key under which the result comes
// back, so resultOf must be given the same string.
QJsonObject job(const char *kind, const QString &name, std::initializer_list<std::pair<const char *, QString>> files)
{
    QJsonObject object{{QStringLiteral("kind"), QString::fromLatin1(kind)}, {QStringLiteral("name"), name}};
    for (const auto &[key, path] : files)
        object.insert(QString::fromLatin1(key), path);
    return object;
}

// A value that is no array gives an empty list, and an item that is no string gives an empty
// string, so a result without "rules" gives no rules rather than an error.
QStringList stringsOf(const QJsonValue &value)
{
    QStringList strings;
    for (const QJsonValue &item : value.toArray())
        strings << item.toString();
    return strings;
}

// The declarations of flattened rules ("sel { a: b; c: d }"), each once.
QSet<QString> declarationsOf(const QStringList &rules)
{
    // Because this is a set, a declaration written in several rules, or under both light and dark
    // selectors, counts once, and the selector and media query are dropped.
    QSet<QString> declarations;
    for (const QString &rule : rules) {
        // Worked through for "sel { a: b; c: d }": open is 3, mid(6) leaves "a: b; c: d }",
        // chopped(2) removes " }", and the split gives "a: b" and "c: d". A rule without " { "
        // gives an open of -1, and then the text from its third character.
        const qsizetype open = rule.indexOf(QStringLiteral(" { "));
        for (const QString &line : rule.mid(open + 3).chopped(2).split(QStringLiteral("; ")))
            declarations.insert(line);
    }
    return declarations;
}

// The colours kolbrin-cli show writes (ROLE=VALUE #RRGGBB), lower case: the
// scheme's eight, or with `dark` the dark variant's (Dark.ROLE=...).
QSet<QString> shownColours(const QString &scheme, bool dark)
{
    // The exit code is not checked: a failed show writes nothing that matches, so the set comes
    // back empty and the callers' size and superset checks then fail.
    const ProcessRun shown = runProcess(cli, {QStringLiteral("show"), scheme});
    QSet<QString> colours;
    // Anchored at the line's end, so only a colour that closes a line counts.
    static const QRegularExpression hex(QStringLiteral("#[0-9A-Fa-f]{6}$"));
    for (const QString &line : QString::fromUtf8(shown.out).split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = hex.match(line);
        // Each line's "Dark." prefix must agree with the flag, so the light set never takes a dark
        // colour and the dark set takes no other. Lower case is used so the colours compare with
        // the lower-case hex that styleDictionaryBuildsTheColours matches.
        if (match.hasMatch() && line.startsWith(QStringLiteral("Dark.")) == dark)
            colours.insert(match.captured().toLower());
    }
    return colours;
}

} // namespace

// initTestCase writes every case's exports and the comparison fixtures, then runs node once over
// all jobs. The data-driven slots only read m_results and m_exportFaults, so every one of them
// depends on initTestCase having succeeded.
class TestExportTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // The three case tests share the same rows, one per entry of formCases(), with its name and
    // dark switch.
    void sassCompilesToTheCssRules_data() { addCaseRows(); }
    void sassCompilesToTheCssRules();
    void styleDictionaryBuildsTheColours_data() { addCaseRows(); }
    void styleDictionaryBuildsTheColours();
    void tailwindBuildsTheUtility_data() { addCaseRows(); }
    void tailwindBuildsTheUtility();
    void theComparisonTellsRulesApart_data();
    void theComparisonTellsRulesApart();

private:
    // Adds the name and darkSwitch columns and one row per form case, named after the case.
    static void addCaseRows();
    // Each case has its own folder, named after the case, inside the temporary directory. The
    // comparison's fixtures use "fixtures".
    QString folderOf(const QString &name) const { return m_dir.filePath(name); }
    // A job that has no result gives an empty object. The tests then fail on a missing "equal", an
    // empty rule list or an absent utility.
    QJsonObject resultOf(const QString &jobName) const { return m_results.value(jobName).toObject(); }

    // A member, so the written files last through every slot and are removed only with the test
    // object.
    QTemporaryDir m_dir;
    // A case with a fault gets no jobs at all, so each of its rows fails first on this map with
    // the tool's own message.
    QHash<QString, QByteArray> m_exportFaults; // a case's name: what kolbrin-cli said
    QJsonObject m_results;                     // a job's name: its result
};

void TestExportTools::addCaseRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("darkSwitch");
    for (const FormCase &formCase : formCases())
        QTest::newRow(formCase.name) << QString::fromLatin1(formCase.name) << formCase.darkSwitch;
}

void TestExportTools::initTestCase()
{
    // The folders, the jobs file and the fixtures all live under this directory.
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFileInfo::exists(nodeModules + QStringLiteral("/sass/package.json"))
                 && QFileInfo::exists(nodeModules + QStringLiteral("/@tailwindcss/cli/package.json"))
                 && QFileInfo::exists(nodeModules + QStringLiteral("/style-dictionary/package.json")),
             "sass, the Tailwind CLI or Style Dictionary is missing: make test installs them (tools/install-npm-deps)");

    QJsonArray jobs;
    for (const FormCase &formCase : formCases()) {
        const QString name = QString::fromLatin1(formCase.name);
        const QString folder = folderOf(name);
        // A non-empty return is what kolbrin-cli reported. The case is noted and skipped, so one
        // failing case does not stop the others' jobs.
        const QByteArray fault = writeExports(cli, folder, formCase);
        if (!fault.isEmpty()) {
            m_exportFaults.insert(name, fault);
            continue;
        }
        // The css form is the reference: the scss job compares against it, and the flatten job
        // gives the rules that the Style Dictionary and Tailwind tests read.
        const QString css = folder + QStringLiteral("/css.css");
        jobs << job("scss", name + QStringLiteral("/scss"), {{"scss", folder + QStringLiteral("/scrollbar.scss")}, {"css", css}});
        jobs << job("flatten", name + QStringLiteral("/css"), {{"css", css}});
        // The tokens job writes Style Dictionary's output into its own folder, "dictionary",
        // inside the case folder.
        jobs << job("tokens", name + QStringLiteral("/tokens"),
                    {{"tokens", folder + QStringLiteral("/tokens.json")}, {"out", folder + QStringLiteral("/dictionary")}});
        // The same utility name is derived again in tailwindBuildsTheUtility, so both slots check
        // the same class.
        const QString utility = tailwindUtility(contentOf(folder + QStringLiteral("/tailwind.css")));
        const QString tailwind = folder + QStringLiteral("/tailwind");
        QVERIFY(QDir().mkpath(tailwind));
        // The page uses the utility, so the Tailwind build has a use of it to find in the page
        // that input.css names.
        QVERIFY(writeContent(tailwind + QStringLiteral("/page.html"),
                             exportTestPage(QStringLiteral("built.css"), utility, formCase.scoped())));
        QVERIFY(writeContent(tailwind + QStringLiteral("/input.css"),
                             tailwindInput(QStringLiteral("../tailwind.css"), QStringLiteral("./page.html"))));
        jobs << job("tailwind", name + QStringLiteral("/tailwind"),
                    {{"input", tailwind + QStringLiteral("/input.css")}, {"out", tailwind + QStringLiteral("/built.css")}});
    }

    // The comparison's own fixtures: the same rules nested and flat, and
    // rules a value or a selector apart.
    const QString fixtures = folderOf(QStringLiteral("fixtures"));
    // The fixtures test the comparison itself, apart from any case.
    QVERIFY(QDir().mkpath(fixtures));
    // The single flat reference that all four scss fixtures are compared against.
    const QByteArray flat = ".s::-webkit-scrollbar { width: 12px; }\n"
                            "@media (prefers-color-scheme: dark) { html:not([data-theme=\"light\"]) .s { color: #FFF; } }\n"
                            "@media (forced-colors: none) and (prefers-color-scheme: dark) { .s { color: #000; } }\n";
    // "nested" differs from flat.css only in its form: nesting, a mixin, an unquoted attribute,
    // lower-case #fff against #FFF, and a media query inside a media query. Its row expects these
    // to count as equal. "value" changes the width to 14px, "selector" drops .s from the dark
    // rule, and "media" drops the media query.
    const QList<std::pair<const char *, QByteArray>> scssFixtures = {
        {"nested", ".s {\n  &::-webkit-scrollbar { width: 12px; }\n}\n@mixin d { color: #fff; }\n"
                   "@media (prefers-color-scheme: dark) { html:not([data-theme=light]) .s { @include d; } }\n"
                   "@media (forced-colors: none) { @media (prefers-color-scheme: dark) { .s { color: #000; } } }\n"},
        {"value", ".s { &::-webkit-scrollbar { width: 14px; } }\n"
                  "@media (prefers-color-scheme: dark) { html:not([data-theme=\"light\"]) .s { color: #fff; } }\n"},
        {"selector", ".s { &::-webkit-scrollbar { width: 12px; } }\n"
                     "@media (prefers-color-scheme: dark) { html:not([data-theme=\"light\"]) { color: #fff; } }\n"},
        {"media", ".s { &::-webkit-scrollbar { width: 12px; } }\n"
                  "html:not([data-theme=\"light\"]) .s { color: #fff; }\n"},
    };
    QVERIFY(writeContent(fixtures + QStringLiteral("/flat.css"), flat));
    for (const auto &[name, text] : scssFixtures) {
        const QString scss = fixtures + u'/' + QString::fromLatin1(name) + QStringLiteral(".scss");
        QVERIFY(writeContent(scss, text));
        jobs << job("scss", QStringLiteral("fixture/") + QString::fromLatin1(name),
                    {{"scss", scss}, {"css", fixtures + QStringLiteral("/flat.css")}});
    }

    // The whole job list goes to node in a file, as one argument.
    const QString jobFile = m_dir.filePath(QStringLiteral("jobs.json"));
    QVERIFY(writeContent(jobFile, QJsonDocument(jobs).toJson()));
    // A single node start for every job, with 240 s allowed for all of them.
    const ProcessRun run = runProcess(QStringLiteral("node"),
                                      {QStringLiteral(EXPORTFORMS_SCRIPT), jobFile}, {.timeoutMs = 240000});
    QVERIFY2(run.exitCode == 0, run.report().constData());
    // Output that is not a JSON object parses to an empty object, which the next check catches
    // with node's report.
    m_results = QJsonDocument::fromJson(run.out).object();
    QVERIFY2(!m_results.isEmpty(), run.report().constData());
}

void TestExportTools::sassCompilesToTheCssRules()
{
    QFETCH(QString, name);
    // The export fault is checked first, because a skipped case has no result to look up.
    QVERIFY2(!m_exportFaults.contains(name), m_exportFaults.value(name).constData());
    const QJsonObject result = resultOf(name + QStringLiteral("/scss"));
    QVERIFY2(!result.contains(QStringLiteral("error")), qPrintable(result.value(QStringLiteral("error")).toString()));
    // On inequality, the message shows the comparison's own difference and everything sass
    // compiled.
    QVERIFY2(result.value(QStringLiteral("equal")).toBool(),
             qPrintable(result.value(QStringLiteral("difference")).toString() + QStringLiteral("\nsass wrote:\n")
                        + result.value(QStringLiteral("compiled")).toString()));
}

// Checks that the variables Style Dictionary builds from the tokens, split into dark and light by
// key, are the scheme's colours. It also checks that the sizes agree with the css form's
// declarations.
void TestExportTools::styleDictionaryBuildsTheColours()
{
    QFETCH(QString, name);
    QFETCH(QString, darkSwitch);
    QVERIFY2(!m_exportFaults.contains(name), m_exportFaults.value(name).constData());
    const QJsonObject result = resultOf(name + QStringLiteral("/tokens"));
    QVERIFY2(!result.contains(QStringLiteral("error")), qPrintable(result.value(QStringLiteral("error")).toString()));
    const QJsonObject variables = result.value(QStringLiteral("variables")).toObject();
    const QString built = result.value(QStringLiteral("css")).toString();
    // Lower-case only: the colours from show are lowered to match, and the word boundary keeps an
    // eight-digit value from matching in full.
    static const QRegularExpression hex(QStringLiteral("#[0-9a-f]{6}\\b"));
    // Every size variable must be a whole number of pixels, such as "12px".
    static const QRegularExpression length(QStringLiteral("^\\d+px$"));

    // The colours as Style Dictionary names them, the dark group's
    // (--scrollbar-dark-color-...) apart; the sizes, as the rules have them.
    QSet<QString> light, dark;
    // The css form's rules come from this case's flatten job.
    const QStringList cssRules = stringsOf(resultOf(name + QStringLiteral("/css")).value(QStringLiteral("rules")));
    const QSet<QString> cssDeclarations = declarationsOf(cssRules);
    for (auto it = variables.begin(); it != variables.end(); ++it) {
        const QString value = it.value().toString();
        // The message for any failure in the loop is the variable, its value and the whole built
        // CSS.
        const QString what = it.key() + QStringLiteral(": ") + value + u'\n' + built;
        if (it.key().contains(QStringLiteral("-size-"))) {
            QVERIFY2(length.match(value).hasMatch(), qPrintable(what));
            // The last dash-separated part of the key, so a key ending in "-size-width" gives
            // "width". Only width and height are checked against the css declarations, for example
            // "width: 12px". Other sizes are only checked to be in pixels.
            const QString size = it.key().section(u'-', -1);
            if (size == QLatin1String("width") || size == QLatin1String("height"))
                QVERIFY2(cssDeclarations.contains(size + QStringLiteral(": ") + value), qPrintable(what));
            continue;
        }
        // Any variable that is not a size must be a colour. It goes to the dark set when its key
        // contains "-dark-", and to the light set otherwise.
        QVERIFY2(it.key().contains(QStringLiteral("-color-")) && hex.match(value).hasMatch(), qPrintable(what));
        (it.key().contains(QStringLiteral("-dark-")) ? dark : light).insert(hex.match(value).captured());
    }

    // The colours are the scheme's own, as show gives them, the dark
    // variant's in a group of their own and only there.
    const QString scheme = folderOf(name) + QStringLiteral("/scheme.kwm");
    const QSet<QString> shownLight = shownColours(scheme, false);
    const QSet<QString> shownDark = shownColours(scheme, true);
    // A floor, so the superset check below cannot pass on a show run that gave almost nothing.
    QVERIFY(shownLight.size() >= 4);
    // QSet::contains with a set checks for a superset: the tokens may hold more colours than show
    // prints, but none of show's may be missing.
    QVERIFY2(light.contains(shownLight), qPrintable(built));
    QVERIFY2(dark.contains(shownDark), qPrintable(built));
    // A dark group must exist exactly when the case has a dark switch.
    QCOMPARE(dark.isEmpty(), darkSwitch.isEmpty());

    // Every colour the css form writes comes out of the tokens, a dark one
    // (under prefers-color-scheme: dark or the dark selector) from the dark
    // group, any other from the light colours.
    for (const QString &rule : cssRules) {
        // A rule counts as dark under the dark media query or the dark selector, and its colours
        // must then come from the dark group.
        const bool inDark = rule.contains(QStringLiteral("prefers-color-scheme: dark"))
            || rule.contains(QStringLiteral("[data-theme=dark]"));
        const QString group = inDark ? QStringLiteral("dark") : QStringLiteral("light");
        // Only the text after the first " { " is searched, so the selector is left out of the
        // colour check.
        for (const QRegularExpressionMatch &match : hex.globalMatch(rule.section(QStringLiteral(" { "), 1)))
            QVERIFY2((inDark ? dark : light).contains(match.captured()),
                     qPrintable(match.captured() + QStringLiteral(" is no ") + group + QStringLiteral(" token's, in ")
                                + rule + u'\n' + built));
    }
}

// Checks that the Tailwind CLI emits the case's utility class, and that its rules have the same
// set of declarations as the css form.
void TestExportTools::tailwindBuildsTheUtility()
{
    QFETCH(QString, name);
    QVERIFY2(!m_exportFaults.contains(name), m_exportFaults.value(name).constData());
    const QString utility = tailwindUtility(contentOf(folderOf(name) + QStringLiteral("/tailwind.css")));
    // Checks the derived name before it is used, so an empty or odd name fails here with the name
    // itself shown.
    QVERIFY2(utility.startsWith(QStringLiteral("scrollbar-")), qPrintable(utility));
    const QJsonObject result = resultOf(name + QStringLiteral("/tailwind"));
    QVERIFY2(!result.contains(QStringLiteral("error")), qPrintable(result.value(QStringLiteral("error")).toString()));
    const QStringList rules = stringsOf(result.value(QStringLiteral("rules")));
    const QString built = result.value(QStringLiteral("css")).toString();
    // The utility must appear as a class selector in the build, not only as a name.
    QVERIFY2(built.contains(u'.' + utility), qPrintable(built));

    // The same declarations as the css form, none lost and none added.
    const QSet<QString> css
        = declarationsOf(stringsOf(resultOf(name + QStringLiteral("/css")).value(QStringLiteral("rules"))));
    // Both sides go through declarationsOf, so selectors and duplicates are ignored and only the
    // declarations themselves must match.
    const QSet<QString> tailwind = declarationsOf(rules);
    const QSet<QString> onlyCss = css - tailwind;
    const QSet<QString> onlyTailwind = tailwind - css;
    QStringList lost(onlyCss.begin(), onlyCss.end());
    QStringList added(onlyTailwind.begin(), onlyTailwind.end());
    // Sorted, so the failure message lists the differences in the same order on every run.
    lost.sort();
    added.sort();
    QVERIFY2(lost.isEmpty() && added.isEmpty(),
             qPrintable(QStringLiteral("only in the css form: ") + lost.join(QStringLiteral("; "))
                        + QStringLiteral("\nonly in the Tailwind build: ") + added.join(QStringLiteral("; "))
                        + QStringLiteral("\nbuilt:\n") + built));
}

// Each row names a fixture, whether the comparison must find it equal, and a piece of text its
// difference report must contain. The equal row gives no text to look for.
void TestExportTools::theComparisonTellsRulesApart_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<QString>("reported");
    // The nested fixture holds the same rules in another form, so it must compare equal.
    QTest::newRow("nested, unquoted, media within media") << QStringLiteral("nested") << true << QString();
    QTest::newRow("a value") << QStringLiteral("value") << false << QStringLiteral("width: 14px");
    QTest::newRow("a selector") << QStringLiteral("selector") << false << QStringLiteral("html:not([data-theme=light]) {");
    // The media fixture drops only the media query, so the expected text is the start of the
    // report's compiled line.
    QTest::newRow("a media query") << QStringLiteral("media") << false << QStringLiteral("compiled: html:not");
}

// Checks the comparison in exportforms.mjs itself against the fixtures, so a comparison that calls
// everything equal would fail here.
void TestExportTools::theComparisonTellsRulesApart()
{
    QFETCH(QString, fixture);
    QFETCH(bool, equal);
    QFETCH(QString, reported);
    const QJsonObject result = resultOf(QStringLiteral("fixture/") + fixture);
    const QString difference = result.value(QStringLiteral("difference")).toString();
    // An error from the job is reported before the equality check, so a broken fixture is not
    // taken for a wrong answer.
    QVERIFY2(!result.contains(QStringLiteral("error")), qPrintable(result.value(QStringLiteral("error")).toString()));
    // The difference text is the message, whichever way the flag goes.
    QVERIFY2(result.value(QStringLiteral("equal")).toBool() == equal, qPrintable(difference));
    QVERIFY2(difference.contains(reported), qPrintable(difference));
}

QTEST_GUILESS_MAIN(TestExportTools)
#include "tst_exporttools.moc"
