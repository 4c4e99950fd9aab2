// The reader of the selector lists an author types for the scope and the
// theme switch: what it accepts, how it splits a list, and what it refuses
// with which place named.
#include "selectorlist.h"

#include <QTest>

class TestSelectorList : public QObject
{
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void faultNamesThePlace_data();
    void faultNamesThePlace();
    void longListsAreRefusedAtTheirFirstFault();
    void prefixes_data();
    void prefixes();
};

void TestSelectorList::accepted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("selectors");

    // Names each row after its own input and reads the expected selectors as UTF-8, so rows like
    // ".größe" keep their non-ASCII letters.
    const auto row = [](const char *text, std::initializer_list<const char *> selectors) {
        QStringList expected;
        for (const char *selector : selectors)
            expected << QString::fromUtf8(selector);
        QTest::newRow(text) << QString::fromUtf8(text) << expected;
    };
    row(".sidebar", {".sidebar"});
    // Blanks of any kind around an entry are dropped, and the list splits only at commas outside
    // brackets and strings.
    row("  pre ,\t.log\n", {"pre", ".log"});
    row("*", {"*"});
    row("html", {"html"});
    row("svg|rect, *|*, |a", {"svg|rect", "*|*", "|a"});
    // Combinators stay within one selector, and the text comes back as typed, with its blanks not
    // normalised.
    row("#main > .list li + li ~ p", {"#main > .list li + li ~ p"});
    row("a>b+c~d", {"a>b+c~d"});
    row("[data-theme=\"dark\"]", {"[data-theme=\"dark\"]"});
    row("[ data-theme = dark i ]", {"[ data-theme = dark i ]"});
    row("[lang|=de], [class~=x], [href^='http'], [href$=\".pdf\"], [title*=a s], [hidden]",
        {"[lang|=de]", "[class~=x]", "[href^='http']", "[href$=\".pdf\"]", "[title*=a s]", "[hidden]"});
    // A comma, semicolon or brace inside a quoted value neither splits the list nor refuses it.
    row("[title=\"a, b; {c}\"]", {"[title=\"a, b; {c}\"]"});
    // Commas inside a function's parentheses belong to its argument, so ":is(a, b) c" stays one
    // selector. The next row splits only at its top-level comma.
    row(":is(a, b) c", {":is(a, b) c"});
    row(":where(.a, .b), :not(.c, .d)", {":where(.a, .b)", ":not(.c, .d)"});
    row("section:has(> img, + p)", {"section:has(> img, + p)"});
    row("li:nth-child(2n+1 of .x), li:nth-last-child(-n + 3)", {"li:nth-child(2n+1 of .x)", "li:nth-last-child(-n + 3)"});
    row("p:lang(de):hover:focus-visible", {"p:lang(de):hover:focus-visible"});
    // Escaped characters pass as typed. This includes an escaped digit, which unescaped is refused
    // as the start of a class or ID.
    row(".\\31 23, .a\\:b, #\\7B x", {".\\31 23", ".a\\:b", "#\\7B x"});
    row(".größe", {".größe"});
    row("html.dark", {"html.dark"});
    row(":root[data-theme=\"dark\" i]", {":root[data-theme=\"dark\" i]"});
}

void TestSelectorList::accepted()
{
    QFETCH(QString, text);
    QFETCH(QStringList, selectors);
    // The second argument is the place name that every fault message starts with.
    const SelectorList list = readSelectorList(text, QStringLiteral("Der Bereich"));
    QVERIFY2(list.isValid(), qPrintable(list.fault));
    QCOMPARE(list.selectors, selectors);
}

void TestSelectorList::refused_data()
{
    QTest::addColumn<QString>("text");

    // Takes a QString so rows can hold control characters and text built by repetition.
    const auto row = [](const char *name, const QString &text) { QTest::newRow(name) << text; };
    row("rule end and start", QStringLiteral("a{}b"));
    row("a closing brace", QStringLiteral("a}"));
    row("a brace in a function", QStringLiteral(":is(a{)"));
    row("a semicolon", QStringLiteral("a;b"));
    row("a comment", QStringLiteral("a/*"));
    // A comment is refused even when it is closed; it is not skipped.
    row("a closed comment", QStringLiteral("a /* x */ b"));
    row("an at-rule", QStringLiteral("@media"));
    row("an at-keyword after a selector", QStringLiteral("a @import"));
    row("a pseudo-element", QStringLiteral("::before"));
    row("a pseudo-element after a class", QStringLiteral(".a::after"));
    row("a webkit pseudo-element", QStringLiteral("div::-webkit-scrollbar"));
    row("a pseudo-element inside :is()", QStringLiteral(":is(::marker)"));
    // The old single-colon forms of these four pseudo-elements count as pseudo-elements in any
    // letter case.
    row("legacy :before", QStringLiteral("p:before"));
    row("legacy :AFTER", QStringLiteral("p:AFTER"));
    row("legacy :first-line", QStringLiteral("p:first-line"));
    row("legacy :first-letter", QStringLiteral("p:first-letter"));
    row("an unclosed string", QStringLiteral("[title=\"abc]"));
    row("a string over a line end", QStringLiteral("[title=\"a\nb\"]"));
    row("an unclosed bracket", QStringLiteral("[title"));
    row("an unclosed function", QStringLiteral(":is(a"));
    row("a closing parenthesis alone", QStringLiteral("a)"));
    row("crossed brackets", QStringLiteral(":is([a)]"));
    row("a backslash at the end", QStringLiteral("a\\"));
    row("a backslash at the end of a string", QStringLiteral("[a=\"b\\"));
    // These rows refuse markup that could end or comment out a style block in a page, even inside
    // a quoted value.
    row("an HTML comment start", QStringLiteral("<!-- a"));
    row("an HTML comment end", QStringLiteral("a -->"));
    row("an end tag in a string", QStringLiteral("[title=\"</style><script>\"]"));
    // Every comma needs a selector on both sides, so empty, leading and trailing entries are
    // refused, and so is text of blanks only.
    row("an empty entry", QStringLiteral("a,,b"));
    row("a leading comma", QStringLiteral(",a"));
    row("a trailing comma", QStringLiteral("a,"));
    row("a comma alone", QStringLiteral(","));
    row("blanks only", QStringLiteral(" \t\n"));
    row("a dangling combinator", QStringLiteral("a >"));
    row("a leading combinator", QStringLiteral("> a"));
    row("two combinators", QStringLiteral("a > > b"));
    row("a dot alone", QStringLiteral("."));
    row("a number as class", QStringLiteral(".1a"));
    row("a number as ID", QStringLiteral("#1a"));
    row("a bare number", QStringLiteral("12"));
    row("an empty :is()", QStringLiteral(":is()"));
    row("an empty :nth-child()", QStringLiteral(":nth-child( )"));
    row("a colon alone", QStringLiteral("a:"));
    row("a bad attribute operator", QStringLiteral("[a==b]"));
    row("an attribute without value", QStringLiteral("[a=]"));
    row("a bad attribute flag", QStringLiteral("[a=b x]"));
    row("an empty attribute", QStringLiteral("[]"));
    row("a declaration", QStringLiteral("color: red"));
    row("an address", QStringLiteral(":nth-child(url(x))"));
    row("a bang", QStringLiteral("a !important"));
    row("a control character", QStringLiteral("a\x01"));
    // These long inputs check that the fault stays under the length limit that refused() checks.
    row("10,000 commas", QString(10000, u','));
    row("10,000 selectors and a brace", QStringLiteral("a,").repeated(10000) + QStringLiteral("{"));
}

void TestSelectorList::refused()
{
    QFETCH(QString, text);
    const SelectorList list = readSelectorList(text, QStringLiteral("Der Bereich"));
    // A refusal never comes with a partly read list; the selectors must be empty.
    QVERIFY2(!list.isValid(), qPrintable(list.selectors.join(u'|')));
    QVERIFY(list.selectors.isEmpty());
    // Every fault starts with the place name and a space. It stays under 300 characters even for
    // the 10,000-character rows, because the quoted input is cut.
    QVERIFY2(list.fault.startsWith(QStringLiteral("Der Bereich ")), qPrintable(list.fault));
    QVERIFY2(list.fault.size() < 300, qPrintable(list.fault));
}

void TestSelectorList::faultNamesThePlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fault");

    // Places count characters from 1: the brace in "a{}b" is character 2, and the @ in "a, @media"
    // is character 4.
    QTest::newRow("brace") << "a{}b"
                           << "Der Bereich \u201Ea{}b\u201C: an Zeichen 2 steht \u201E{\u201C, das eine Regel "
                              "beenden oder beginnen k\u00F6nnte";
    QTest::newRow("at-keyword") << "a, @media"
                                << "Der Bereich \u201Ea, @media\u201C: an Zeichen 4 steht \u201E@media\u201C, das "
                                   "eine At-Regel beginnen k\u00F6nnte";
    QTest::newRow("comment") << "a/*"
                             << "Der Bereich \u201Ea/*\u201C: an Zeichen 2 steht \u201E/*\u201C, das einen "
                                "Kommentar beginnt";
    QTest::newRow("pseudo-element") << "p::before"
                                    << "Der Bereich \u201Ep::before\u201C: an Zeichen 2 steht das Pseudo-Element "
                                       "\u201E::before\u201C; der Bereich ist f\u00FCr Elemente, die Regeln setzen "
                                       "die Pseudo-Elemente selbst";
    // A legacy pseudo-element is quoted with its single colon, as typed.
    QTest::newRow("legacy pseudo-element") << "p:after"
                                           << "Der Bereich \u201Ep:after\u201C: an Zeichen 2 steht das Pseudo-Element "
                                              "\u201E:after\u201C; der Bereich ist f\u00FCr Elemente, die Regeln "
                                              "setzen die Pseudo-Elemente selbst";
    // An open string is named at its opening quote, here the apostrophe at character 4.
    QTest::newRow("open string") << "[a='b"
                                 << "Der Bereich \u201E[a='b\u201C: die Zeichenkette an Zeichen 4 endet nicht";
    QTest::newRow("empty entry") << "a,,b"
                                 << "Der Bereich \u201Ea,,b\u201C: an Zeichen 3 steht ein Komma ohne Selektor davor";
    // A trailing blank does not count as a selector, so "a, " still lacks one after its comma.
    QTest::newRow("trailing comma") << "a, "
                                    << "Der Bereich \u201Ea, \u201C: nach dem letzten Komma fehlt ein Selektor";
    QTest::newRow("unclosed") << ".a:not(.b"
                              << "Der Bereich \u201E.a:not(.b\u201C: die Klammer an Zeichen 4 wird nicht geschlossen";
    QTest::newRow("end tag") << "[a=\"</style>\"]"
                             << "Der Bereich \u201E[a=\"</style>\"]\u201C: an Zeichen 5 steht \u201E</\u201C, das in "
                                "einer Seite den Stilbereich beenden oder auskommentieren k\u00F6nnte";
    // The input is 60 characters of "a," with a semicolon at 61. The quote keeps the first 40
    // characters and ends with an ellipsis, while the place still counts through the whole text.
    QTest::newRow("long text is cut") << QStringLiteral("a,").repeated(30) + QStringLiteral(";")
                                      << "Der Bereich \u201Ea,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,\u2026\u201C: an "
                                         "Zeichen 61 steht \u201E;\u201C, das eine Regel beenden oder beginnen "
                                         "k\u00F6nnte";
    // Empty text gets its own message with an example, in place of a quote and a position.
    QTest::newRow("empty") << "" << "Der Bereich ist leer; erwartet wird eine Selektorliste wie "
                                    "\u201E.seitenleiste, pre\u201C";
}

void TestSelectorList::faultNamesThePlace()
{
    QFETCH(QString, text);
    QFETCH(QString, fault);
    QCOMPARE(readSelectorList(text, QStringLiteral("Der Bereich")).fault, fault);
}

void TestSelectorList::longListsAreRefusedAtTheirFirstFault()
{
    // A long valid list is read whole; its first fault ends the reading.
    const SelectorList valid = readSelectorList(QStringLiteral(".a, ").repeated(10000) + QStringLiteral(".b"),
                                                QStringLiteral("Der Bereich"));
    QVERIFY(valid.isValid());
    // All 10,000 ".a" entries are kept, plus the final ".b".
    QCOMPARE(valid.selectors.size(), 10001);
    // Reading stops at the first comma, and the quote is cut to 40 commas, as in the long-text
    // row.
    QCOMPARE(readSelectorList(QString(10000, u','), QStringLiteral("Der Bereich")).fault,
             QStringLiteral("Der Bereich \u201E,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\u2026\u201C: an Zeichen 1 "
                            "steht ein Komma ohne Selektor davor"));
    // Deep nesting is no recursion the stack runs out of: the brackets are
    // paired first, and an unclosed one refuses the text at once.
    QVERIFY(!readSelectorList(QStringLiteral(":is(").repeated(100000), QStringLiteral("Der Bereich")).isValid());
}

// customPropertyPrefixFault checks a colour variable name; an empty fault means the name is
// accepted.
void TestSelectorList::prefixes_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("fault");

    QTest::newRow("word") << "scrollbar" << QString();
    QTest::newRow("letters, digits, - and _") << "Kb_2-x" << QString();
    // A digit may come first here, unlike in a class or ID selector.
    QTest::newRow("digit first") << "2x" << QString();
    QTest::newRow("empty") << "" << "Der Name der Farbvariablen ist leer";
    // The fault names the first character that is not an ASCII letter, digit, - or _, counting
    // from 1, so the blank in "a b" is character 2.
    QTest::newRow("a blank") << "a b"
                             << "Der Name der Farbvariablen \u201Ea b\u201C: an Zeichen 2 steht \u201E \u201C; erlaubt "
                                "sind ASCII-Buchstaben, Ziffern, \u201E-\u201C und \u201E_\u201C, wie in "
                                "\u201Escrollbar\u201C";
    QTest::newRow("a colon") << "a:b" << "Der Name der Farbvariablen \u201Ea:b\u201C: an Zeichen 2 steht \u201E:\u201C; "
                                         "erlaubt sind ASCII-Buchstaben, Ziffern, \u201E-\u201C und \u201E_\u201C, "
                                         "wie in \u201Escrollbar\u201C";
    // Non-ASCII letters are refused, so the ü is named at character 3.
    QTest::newRow("an umlaut") << "gr\u00FCn" << "Der Name der Farbvariablen \u201Egr\u00FCn\u201C: an Zeichen 3 steht "
                                                 "\u201E\u00FC\u201C; erlaubt sind ASCII-Buchstaben, Ziffern, "
                                                 "\u201E-\u201C und \u201E_\u201C, wie in \u201Escrollbar\u201C";
}

void TestSelectorList::prefixes()
{
    QFETCH(QString, prefix);
    QFETCH(QString, fault);
    // QCOMPARE treats QString() and an empty string as equal, so an accepted name passes with
    // either.
    QCOMPARE(customPropertyPrefixFault(prefix), fault);
}

QTEST_GUILESS_MAIN(TestSelectorList)
#include "tst_selectorlist.moc"
