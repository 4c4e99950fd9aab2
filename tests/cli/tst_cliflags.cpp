// kolbrin-cli's flags for the scope, the horizontal bar, the dark switch,
// the custom properties, more contrast and the gutter: each good value goes
// into the file through set and comes back through show; each bad one is a
// wrong call (status 2) that names the flag and what it takes and writes
// nothing.
#include "expectedtexts.h"
#include "processrun.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Header of the options section; set writes it, followed by oldKeys, only when a flag's value
// differs from the default.
const QByteArray optionsHead("[Vorlind Kolbrin Optionen]\r\n");
// The keys set puts between the header and the new key when it adds the options section to a
// default file. For example, "--height 64" must give the default file, this header, these seven
// lines and then "Height=64\r\n".
const QByteArray oldKeys("Look=classic\r\nWidth=16\r\nRadius=0\r\nGap=0\r\nHover=auto\r\nActive=auto\r\nDark=none\r\n");

// A file with options of its own, which a refused call must leave as it is.
const QByteArray keptFile = workedSchemeFile + optionsHead
    + "Look=flat\r\nWidth=8\r\nRadius=0\r\nGap=0\r\nHover=auto\r\nActive=auto\r\nDark=none\r\nScope=.alt\r\n"
      "Gutter=stable\r\n";

// The commands that take the option flags. set is first because goodValuesRoundTrip runs it on its
// own and loops over the rest with sliced(1), while badValuesWriteNothing loops over all four.
const QStringList documentCommands = {QStringLiteral("set"), QStringLiteral("modern"), QStringLiteral("demo"),
                                      QStringLiteral("check")};

} // namespace

// Starts kolbrin-cli as a child process in a temporary folder that is new for each row, so the
// bare names a.kwm, b.kwm, bleibt.kwm and seite.html all resolve inside it and nothing one row
// writes is seen by the next.
class TestCliFlags : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void goodValuesRoundTrip_data();
    void goodValuesRoundTrip();
    void badValuesWriteNothing_data();
    void badValuesWriteNothing();
    void hostileSelectorsWriteNothing_data();
    void hostileSelectorsWriteNothing();

private:
    // Gives each call a 30-second deadline and starts it in the temporary folder. The returned
    // ProcessRun holds the exit code and both outputs for the checks.
    ProcessRun run(const QStringList &arguments)
    {
        return runProcess(QStringLiteral(KOLBRIN_CLI), arguments, {.workingDirectory = m_dir->path(), .timeoutMs = 30000});
    }
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Replaced in init before every row, which drops the previous folder together with everything
    // written into it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls init before each data row of each slot, so every row starts from an empty folder.
void TestCliFlags::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Each row holds a flag, a value, the line set must append after oldKeys and the line show must
// print. An empty key means the value is the default and the file must stay byte for byte the
// default scheme.
void TestCliFlags::goodValuesRoundTrip_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("key"); // the line set adds to the options; none: the file stays the default
    QTest::addColumn<QByteArray>("shown"); // show's line

    // "page" is the default scope, so set adds no key, yet show still prints it.
    QTest::newRow("scope page") << "--scope" << "page" << QByteArray() << QByteArray("Scope=page");
    QTest::newRow("scope class") << "--scope" << ".seitenleiste" << QByteArray("Scope=.seitenleiste")
                                 << QByteArray("Scope=.seitenleiste");
    QTest::newRow("scope list") << "--scope" << "pre, .log" << QByteArray("Scope=pre, .log")
                                << QByteArray("Scope=pre, .log");
    // The value is given as Unicode text, and the key and shown columns hold its UTF-8 bytes. set
    // must therefore write UTF-8 and show must print the same bytes back.
    QTest::newRow("scope with umlauts") << "--scope" << QStringLiteral(".men\u00FC > .gr\u00FC\u00DFe")
                                        << QByteArray("Scope=.men\xC3\xBC > .gr\xC3\xBC\xC3\x9F" "e")
                                        << QByteArray("Scope=.men\xC3\xBC > .gr\xC3\xBC\xC3\x9F" "e");
    // 2 and 64 are the ends of the accepted range; badValuesWriteNothing checks that 1 and 65 are
    // refused.
    QTest::newRow("height 2") << "--height" << "2" << QByteArray("Height=2") << QByteArray("Height=2");
    QTest::newRow("height 64") << "--height" << "64" << QByteArray("Height=64") << QByteArray("Height=64");
    QTest::newRow("height auto") << "--height" << "auto" << QByteArray() << QByteArray("Height=auto");
    // The words in any letter case, as the file reads them: never a
    // selector PAGE or a prefix NONE that would read back as the word.
    QTest::newRow("height AUTO") << "--height" << "AUTO" << QByteArray() << QByteArray("Height=auto");
    QTest::newRow("scope PAGE") << "--scope" << "PAGE" << QByteArray() << QByteArray("Scope=page");
    QTest::newRow("vars NONE") << "--vars" << "NONE" << QByteArray() << QByteArray("Vars=none");
    // Unlike the other upper-case rows, "stable" is not the default, so the file gains a key,
    // written in lower case.
    QTest::newRow("gutter STABLE") << "--gutter" << "STABLE" << QByteArray("Gutter=stable") << QByteArray("Gutter=stable");
    // media, [data-theme="dark"], none for --vars and --more-contrast, and auto for --gutter are
    // the defaults here, which is why their rows expect an empty key.
    QTest::newRow("dark switch media") << "--dark-switch" << "media" << QByteArray() << QByteArray("DarkSwitch=media");
    QTest::newRow("dark switch selector") << "--dark-switch" << "selector" << QByteArray("DarkSwitch=selector")
                                          << QByteArray("DarkSwitch=selector");
    QTest::newRow("dark switch both") << "--dark-switch" << "both" << QByteArray("DarkSwitch=both")
                                      << QByteArray("DarkSwitch=both");
    QTest::newRow("dark selector, the default") << "--dark-selector" << "[data-theme=\"dark\"]" << QByteArray()
                                                << QByteArray("DarkSelector=[data-theme=\"dark\"]");
    QTest::newRow("dark selector, an attribute") << "--dark-selector" << "html[data-modus='nacht']"
                                                 << QByteArray("DarkSelector=html[data-modus='nacht']")
                                                 << QByteArray("DarkSelector=html[data-modus='nacht']");
    QTest::newRow("light selector, a class") << "--light-selector" << ".hell" << QByteArray("LightSelector=.hell")
                                             << QByteArray("LightSelector=.hell");
    QTest::newRow("vars none") << "--vars" << "none" << QByteArray() << QByteArray("Vars=none");
    QTest::newRow("vars prefix") << "--vars" << "scrollbar" << QByteArray("Vars=scrollbar")
                                 << QByteArray("Vars=scrollbar");
    QTest::newRow("more contrast none") << "--more-contrast" << "none" << QByteArray() << QByteArray("MoreContrast=none");
    QTest::newRow("more contrast auto") << "--more-contrast" << "auto" << QByteArray("MoreContrast=auto")
                                        << QByteArray("MoreContrast=auto");
    QTest::newRow("gutter auto") << "--gutter" << "auto" << QByteArray() << QByteArray("Gutter=auto");
    QTest::newRow("gutter stable") << "--gutter" << "stable" << QByteArray("Gutter=stable")
                                   << QByteArray("Gutter=stable");
    // "both-edges" is accepted as one word, while "both" on its own is refused in
    // badValuesWriteNothing.
    QTest::newRow("gutter both edges") << "--gutter" << "both-edges" << QByteArray("Gutter=both-edges")
                                       << QByteArray("Gutter=both-edges");
}

// set writes the value, show prints it, what show prints is taken back by
// set, and every command with the option flags takes it.
void TestCliFlags::goodValuesRoundTrip()
{
    QFETCH(QString, flag);
    QFETCH(QString, value);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, shown);

    // a.kwm does not exist before this call, so the expected bytes show that set starts from the
    // default scheme file.
    const ProcessRun set = run({QStringLiteral("set"), QStringLiteral("a.kwm"), flag, value});
    QVERIFY2(set.exitCode == 0 && set.err.isEmpty(), set.report());
    // Worked case: "--light-selector .hell" must give defaultSchemeFile + optionsHead + oldKeys +
    // "LightSelector=.hell\r\n", whereas "--vars none" must give exactly defaultSchemeFile.
    const QByteArray expected = key.isEmpty() ? defaultSchemeFile : defaultSchemeFile + optionsHead + oldKeys + key + "\r\n";
    QCOMPARE(contentOf(path(QStringLiteral("a.kwm"))), expected);

    const ProcessRun show = run({QStringLiteral("show"), QStringLiteral("a.kwm")});
    QVERIFY2(show.exitCode == 0 && show.err.isEmpty(), show.report());
    // The output is split on '\n', so show must print the whole line; a longer line that merely
    // contains it does not count.
    QVERIFY2(show.out.split('\n').contains(shown), show.out.constData());

    // indexOf finds the first '=', so "DarkSelector=[data-theme=\"dark\"]" gives back
    // [data-theme="dark"] with its own '=' intact. b.kwm must then match a.kwm's expected bytes.
    const QString given = QString::fromUtf8(shown.mid(shown.indexOf('=') + 1));
    const ProcessRun again = run({QStringLiteral("set"), QStringLiteral("b.kwm"), flag, given});
    QVERIFY2(again.exitCode == 0, again.report());
    QCOMPARE(contentOf(path(QStringLiteral("b.kwm"))), expected);

    // modern, demo and check run on a.kwm with the same flag and value. check may end with status
    // 3, but no command may write anything to standard error.
    for (const QString &command : documentCommands.sliced(1)) {
        const ProcessRun other = run({command, QStringLiteral("a.kwm"), flag, value});
        QVERIFY2((other.exitCode == 0 || (command == u"check" && other.exitCode == 3)) && other.err.isEmpty(),
                 other.report());
    }
}

// The messages quote the value escaped, so the line break in ".a,\n.b" must appear as a backslash
// followed by n.
void TestCliFlags::badValuesWriteNothing_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message"); // after "kolbrin-cli: ", before ".\n"

    const QString height = QStringLiteral("--height nimmt auto oder eine ganze Zahl von 2 bis 64 (Pixel), nicht \"%1\"");
    // 1 and 65 lie just outside 2 to 64. "8px" and the empty value get the same message, with the
    // value quoted.
    QTest::newRow("height one below") << "--height" << "1" << height.arg(QStringLiteral("1"));
    QTest::newRow("height one above") << "--height" << "65" << height.arg(QStringLiteral("65"));
    QTest::newRow("height with a unit") << "--height" << "8px" << height.arg(QStringLiteral("8px"));
    QTest::newRow("height empty") << "--height" << "" << height.arg(QString());
    QTest::newRow("dark switch unknown") << "--dark-switch" << "attribute"
                                         << "--dark-switch nimmt media, selector oder both, nicht \"attribute\"";
    QTest::newRow("more contrast unknown") << "--more-contrast" << "more"
                                           << "--more-contrast nimmt none oder auto, nicht \"more\"";
    QTest::newRow("gutter half") << "--gutter" << "both" << "--gutter nimmt auto, stable oder both-edges, nicht \"both\"";
    QTest::newRow("empty scope") << "--scope" << ""
                                 << "--scope nimmt page oder eine Selektorliste, nicht \"\": Der Bereich ist leer; erwartet wird eine Selektorliste wie \u201E.seitenleiste, pre\u201C";
    QTest::newRow("scope with a line break")
        << "--scope" << ".a,\n.b"
        << "--scope nimmt page oder eine Selektorliste, nicht \".a,\\n.b\": Der Bereich enth\u00E4lt einen "
           "Zeilenumbruch, den die Schemadatei nicht halten kann";
    QTest::newRow("dark selector with a line break, even with the system switch")
        << "--dark-selector" << ".a\r"
        << "--dark-selector nimmt eine Selektorliste, nicht \".a\\r\": Der Dunkel-Selektor enth\u00E4lt einen "
           "Zeilenumbruch, den die Schemadatei nicht halten kann";
    QTest::newRow("empty light selector") << "--light-selector" << ""
                                          << "--light-selector nimmt eine Selektorliste, nicht \"\": Der "
                                             "Hell-Selektor ist leer; erwartet wird eine Selektorliste wie \u201E.seitenleiste, pre\u201C";
    QTest::newRow("empty prefix") << "--vars" << ""
                                  << "--vars nimmt none oder einen Namen wie scrollbar, nicht \"\": Der Name der "
                                     "Farbvariablen ist leer";
    // 3000 characters exceed the 2046 bytes a value can hold. The message quotes only the first 60
    // characters, followed by an ellipsis and the full count.
    QTest::newRow("a scope longer than the file holds")
        << "--scope" << QString(3000, u'a')
        << QStringLiteral("--scope nimmt page oder eine Selektorliste, nicht \"") + QString(60, u'a')
               + QStringLiteral("\u2026 (3000 Zeichen)\": Der Bereich ist l\u00E4nger als die 2046 Bytes, die die "
                                "Schemadatei f\u00FCr einen Wert h\u00E4lt");
}

// Refused by every command that takes the flag, before anything is read or
// written: set leaves the file byte for byte, modern writes no page.
void TestCliFlags::badValuesWriteNothing()
{
    QFETCH(QString, flag);
    QFETCH(QString, value);
    QFETCH(QString, message);

    // keptFile has options of its own, so a refused call that rewrote the file, even with
    // defaults, would show up in the comparison.
    const QString file = path(QStringLiteral("bleibt.kwm"));
    QVERIFY(writeContent(file, keptFile));
    for (const QString &command : documentCommands) {
        QStringList arguments = {command, QStringLiteral("bleibt.kwm"), flag, value};
        // modern and demo get an output name so that the check below can tell that no page was
        // created.
        if (command == u"modern" || command == u"demo")
            arguments << QStringLiteral("-o") << QStringLiteral("seite.html");
        const ProcessRun refused = run(arguments);
        QCOMPARE(refused.exitCode, 2);
        QCOMPARE(refused.out, QByteArray());
        // left cuts standard error at the usage text. If "\nAufruf: " is absent, indexOf gives -1,
        // left returns everything including the trailing newline, and the comparison fails, so the
        // usage text must follow the message.
        QCOMPARE(QString::fromUtf8(refused.err.left(refused.err.indexOf("\nAufruf: "))),
                 QStringLiteral("kolbrin-cli: ") + message + u'.');
        // Checked after each command, not once at the end, so a failure names the command that
        // wrote.
        QCOMPARE(contentOf(file), keptFile);
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("seite.html"))));
    }
    // A flag without its value.
    const ProcessRun missing = run({QStringLiteral("set"), QStringLiteral("bleibt.kwm"), flag});
    // Only set is tried without a value. The message naming the flag must be the first line of
    // standard error.
    QCOMPARE(missing.exitCode, 2);
    QVERIFY2(missing.err.startsWith("kolbrin-cli: Nach " + flag.toUtf8() + " fehlt der Wert.\n"), missing.report());
    QCOMPARE(contentOf(file), keptFile);
}

// Text that could end the rule or start another never reaches a file or a
// style sheet, whichever selector flag brings it.
void TestCliFlags::hostileSelectorsWriteNothing_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("value");

    // Each value pairs with the name at the same index in names; the loop reads names.at(i) for
    // every i of hostile, so both lists must have the same length.
    const QStringList hostile = {QStringLiteral("a{}b"),     QStringLiteral("a;b"),
                                 QStringLiteral("a/*"),      QStringLiteral("::before"),
                                 QStringLiteral("@media"),   QStringLiteral("[title=\"x]"),
                                 QStringLiteral("a}html{x"), QStringLiteral("a,,b"),
                                 QString(10000, u',')};
    const QStringList names = {QStringLiteral("a brace block"),   QStringLiteral("a semicolon"),
                               QStringLiteral("a comment"),       QStringLiteral("a pseudo-element"),
                               QStringLiteral("an at-keyword"),   QStringLiteral("an unclosed string"),
                               QStringLiteral("a closing brace"), QStringLiteral("an empty selector in the list"),
                               QStringLiteral("10,000 commas")};
    // Every hostile value is tried with each of the three selector flags, giving 3 × 9 = 27 rows
    // named like "--scope a semicolon".
    for (const char *flag : {"--scope", "--dark-selector", "--light-selector"}) {
        for (qsizetype i = 0; i < hostile.size(); ++i)
            QTest::newRow(qPrintable(QString::fromLatin1(flag) + u' ' + names.at(i)))
                << QString::fromLatin1(flag) << hostile.at(i);
    }
}

void TestCliFlags::hostileSelectorsWriteNothing()
{
    QFETCH(QString, flag);
    QFETCH(QString, value);

    const QString file = path(QStringLiteral("bleibt.kwm"));
    QVERIFY(writeContent(file, keptFile));
    const ProcessRun set = run({QStringLiteral("set"), QStringLiteral("bleibt.kwm"), flag, value});
    QCOMPARE(set.exitCode, 2);
    // Only the start is fixed: the flag and "nimmt", whatever reason follows.
    QVERIFY2(set.err.startsWith("kolbrin-cli: " + flag.toUtf8() + " nimmt "), set.report());
    QCOMPARE(contentOf(file), keptFile);

    // modern runs with --css and without -o. Status 2 and an empty standard output show that no
    // style sheet was printed.
    const ProcessRun modern = run({QStringLiteral("modern"), QStringLiteral("bleibt.kwm"), flag, value, QStringLiteral("--css")});
    QCOMPARE(modern.exitCode, 2);
    QCOMPARE(modern.out, QByteArray());
}

QTEST_GUILESS_MAIN(TestCliFlags)
#include "tst_cliflags.moc"
