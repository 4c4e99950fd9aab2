// The scheme file's keys for the scope, the horizontal bar, the dark switch,
// the custom properties, more contrast and the gutter: what is written, what
// is read back, what falls back and what is refused.
#include "expectedtexts.h"
#include "inifile.h"
#include "kolbrinerrors.h"
#include "schemefile.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// Registers SchemeOptions as a metatype, which QTest::addColumn and QFETCH need before a data
// column can carry it.
Q_DECLARE_METATYPE(SchemeOptions)

namespace {

// The section line as the writer emits it, with a CRLF ending. Every expected section in these
// tests starts with it, right after the colour part.
const QByteArray optionsHead("[Vorlind Kolbrin Optionen]\r\n");
// The older options at their default words, in the order the writer puts them. A newly written
// section always carries these lines before any newer key, even when every old option is at its
// default.
const QByteArray oldKeys("Look=classic\r\nWidth=16\r\nRadius=0\r\nGap=0\r\nHover=auto\r\nActive=auto\r\nDark=none\r\n");

// Starts from a default SchemeOptions and lets the lambda change only the fields a row is about.
// Everything else stays equal to SchemeOptions{}, so the fallback rows can compare against plain
// defaults.
SchemeOptions optionsWith(const std::function<void(SchemeOptions &)> &change)
{
    SchemeOptions options;
    change(options);
    return options;
}

// Builds the text the reader gives for a warning from this section: the bracketed section name,
// one space, then the message.
QString warning(const char *text)
{
    return QStringLiteral("[Vorlind Kolbrin Optionen] ") + QString::fromUtf8(text);
}

} // namespace

class TestSchemeFileOptions : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and each of its data rows, so every row writes into a fresh
    // directory. Reassigning the unique_ptr destroys the previous QTemporaryDir, which removes its
    // files.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void roundTrips_data();
    void roundTrips();
    void backToDefaultsKeepsTheKeys();
    void oldSectionGrowsOnlyByWhatChanged();
    void readsEnds_data();
    void readsEnds();
    void unreadableFallsBack_data();
    void unreadableFallsBack();
    void hostileSelectorsFallBack_data();
    void hostileSelectorsFallBack();
    void refusesWhatTheFileCannotHold_data();
    void refusesWhatTheFileCannotHold();

private:
    // Only valid after init() has created m_dir.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSchemeFileOptions::roundTrips_data()
{
    QTest::addColumn<SchemeOptions>("options");
    QTest::addColumn<QByteArray>("section"); // after the colours of a new file

    // A new file gets a newer key only when its value differs from the default. Here only Scope
    // follows the old keys.
    QTest::newRow("scope alone")
        << optionsWith([](SchemeOptions &o) { o.scope = QStringLiteral("pre, .log"); })
        << optionsHead + oldKeys + "Scope=pre, .log\r\n";
    // The expected bytes are the UTF-8 forms of ü (C3 BC) and ß (C3 9F). The literal is split
    // after \x9F so the hex escape does not swallow the following 'e'. Quotation marks inside
    // selectors are written bare, without quoting the value.
    QTest::newRow("every new option, umlauts and quotation marks in the selectors")
        << optionsWith([](SchemeOptions &o) {
               o.scope = QStringLiteral(".men\u00FC, .gr\u00FC\u00DFe > ul");
               o.height = 8;
               o.darkSwitch = DarkSwitch::Both;
               o.darkSelector = QStringLiteral("[data-modus=\"dunkel\"]");
               o.lightSelector = QStringLiteral("html[data-modus='hell'] body");
               o.vars = QStringLiteral("scrollbar");
               o.moreContrast = MoreContrast::Automatic;
               o.gutter = ScrollbarGutter::BothEdges;
           })
        << optionsHead + oldKeys
               + "Scope=.men\xC3\xBC, .gr\xC3\xBC\xC3\x9F" "e > ul\r\nHeight=8\r\nDarkSwitch=both\r\n"
                 "DarkSelector=[data-modus=\"dunkel\"]\r\nLightSelector=html[data-modus='hell'] body\r\n"
                 "Vars=scrollbar\r\nMoreContrast=auto\r\nGutter=both-edges\r\n";
    // With the selector switch, the selectors still hold their defaults, so a new file gets only
    // the DarkSwitch line.
    QTest::newRow("the default selectors with the selector switch")
        << optionsWith([](SchemeOptions &o) { o.darkSwitch = DarkSwitch::Selector; })
        << optionsHead + oldKeys + "DarkSwitch=selector\r\n";
    // Blanks or a tab at either end make the writer quote the whole value so that reading keeps
    // them. The tab inside stays as it is.
    QTest::newRow("blanks at a text's ends, kept inside quotation marks")
        << optionsWith([](SchemeOptions &o) { o.scope = QStringLiteral("  .a,\t.b "); })
        << optionsHead + oldKeys + "Scope=\"  .a,\t.b \"\r\n";
    // minimumBarWidth is written as 2, and the expected bytes in the next row show maximumBarWidth
    // as 64.
    QTest::newRow("the ends of the height, with the stable gutter")
        << optionsWith([](SchemeOptions &o) {
               o.height = minimumBarWidth;
               o.gutter = ScrollbarGutter::Stable;
           })
        << optionsHead + oldKeys + "Height=2\r\nGutter=stable\r\n";
    QTest::newRow("the widest height")
        << optionsWith([](SchemeOptions &o) { o.height = maximumBarWidth; })
        << optionsHead + oldKeys + "Height=64\r\n";
    // Changed old options alter their own lines in place. Vars is the only newer key that differs
    // from the default, so it alone is appended.
    QTest::newRow("with the old options")
        << optionsWith([](SchemeOptions &o) {
               o.look = SchemeLook::Flat;
               o.width = 8;
               o.vars = QStringLiteral("sb");
           })
        << optionsHead + "Look=flat\r\nWidth=8\r\nRadius=0\r\nGap=0\r\nHover=auto\r\nActive=auto\r\nDark=none\r\n"
                         "Vars=sb\r\n";
}

// Writes the options, checks the exact bytes, reads them back, then writes what was read and
// expects the same bytes again. This proves the reader keeps everything the writer needs.
void TestSchemeFileOptions::roundTrips()
{
    QFETCH(SchemeOptions, options);
    QFETCH(QByteArray, section);
    const QString name = path(QStringLiteral("optionen.kwm"));
    // DefaultScheme makes the colour part equal defaultSchemeFile, so only the options section
    // varies between rows.
    WriteSchemeDocument(name, SchemeDocument{DefaultScheme, options});
    QCOMPARE(contentOf(name), defaultSchemeFile + section);
    const SchemeRead read = ReadSchemeDocument(name);
    QCOMPARE(read.warnings, QStringList());
    QVERIFY(read.document.options == options);
    // The separate string comparisons make a failure print the differing text, which the bare
    // operator== in QVERIFY would not show.
    QCOMPARE(read.document.options.scope, options.scope);
    QCOMPARE(read.document.options.darkSelector, options.darkSelector);
    QCOMPARE(read.document.options.lightSelector, options.lightSelector);
    WriteSchemeDocument(name, read.document);
    QCOMPARE(contentOf(name), defaultSchemeFile + section);
}

// A file that had a new key keeps it, at the default's word, so that loading
// it again gives the default and not the old value.
void TestSchemeFileOptions::backToDefaultsKeepsTheKeys()
{
    const QString name = path(QStringLiteral("zurueck.kwm"));
    const SchemeOptions all = optionsWith([](SchemeOptions &o) {
        o.scope = QStringLiteral(".seitenleiste");
        o.height = 10;
        o.darkSwitch = DarkSwitch::Selector;
        o.darkSelector = QStringLiteral(".dunkel");
        o.lightSelector = QStringLiteral(".hell");
        o.vars = QStringLiteral("leiste");
        o.moreContrast = MoreContrast::Automatic;
        o.gutter = ScrollbarGutter::Stable;
    });
    WriteSchemeDocument(name, SchemeDocument{DefaultScheme, all});
    WriteSchemeDocument(name, SchemeDocument{});
    QCOMPARE(contentOf(name), defaultSchemeFile + optionsHead + oldKeys
                                  + "Scope=page\r\nHeight=auto\r\nDarkSwitch=media\r\n"
                                    "DarkSelector=[data-theme=\"dark\"]\r\nLightSelector=[data-theme=\"light\"]\r\n"
                                    "Vars=none\r\nMoreContrast=none\r\nGutter=auto\r\n");
    const SchemeRead read = ReadSchemeDocument(name);
    QCOMPARE(read.warnings, QStringList());
    QVERIFY(read.document == SchemeDocument{});
}

// A file of before these options, with its own section, gains only the key
// that changed, in its place after the section's last key.
void TestSchemeFileOptions::oldSectionGrowsOnlyByWhatChanged()
{
    const QString name = path(QStringLiteral("alt.kwm"));
    // A section from before the newer keys, with only Look and Width, a comment line and a foreign
    // section after it. The test checks that the comment and the foreign section survive
    // rewriting.
    const QByteArray old = workedSchemeFile + optionsHead + "Look=flat\r\nWidth=8\r\n; mine\r\n[Anderes]\r\nx=1\r\n";
    QVERIFY(writeContent(name, old));
    SchemeDocument document = LoadSchemeDocument(name).document;
    WriteSchemeDocument(name, document);
    // The first rewrite only fills in the missing old keys after Width, before the '; mine' line.
    // No newer key is added, because all of them are at their defaults.
    const QByteArray rewritten = workedSchemeFile + optionsHead
        + "Look=flat\r\nWidth=8\r\nRadius=0\r\nGap=0\r\nHover=auto\r\nActive=auto\r\nDark=none\r\n; mine\r\n"
          "[Anderes]\r\nx=1\r\n";
    QCOMPARE(contentOf(name), rewritten);
    // Changing one newer option adds exactly one line, after Dark=none and still ahead of the
    // comment line.
    document.options.gutter = ScrollbarGutter::Stable;
    WriteSchemeDocument(name, document);
    QCOMPARE(contentOf(name), QByteArray(rewritten).replace("Dark=none\r\n", "Dark=none\r\nGutter=stable\r\n"));
}

void TestSchemeFileOptions::readsEnds_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<SchemeOptions>("options");

    // Key words are matched without regard to case, including the mixed-case Both-Edges.
    QTest::newRow("the words in capitals")
        << QByteArray("Scope=PAGE\r\nHeight=AUTO\r\nDarkSwitch=BOTH\r\nVars=NONE\r\nMoreContrast=AUTO\r\n"
                      "Gutter=Both-Edges\r\n")
        << optionsWith([](SchemeOptions &o) {
               o.darkSwitch = DarkSwitch::Both;
               o.moreContrast = MoreContrast::Automatic;
               o.gutter = ScrollbarGutter::BothEdges;
           });
    // An empty Scope or Vars reads as its default without any warning. An empty DarkSelector, in
    // contrast, draws a warning in unreadableFallsBack.
    QTest::newRow("empty scope and prefix: the whole page, no properties")
        << QByteArray("Scope=\r\nVars=\r\n") << SchemeOptions{};
    QTest::newRow("height 2")
        << QByteArray("Height=2\r\n") << optionsWith([](SchemeOptions &o) { o.height = 2; });
    QTest::newRow("height 64") << QByteArray("Height=64\r\n") << optionsWith([](SchemeOptions &o) { o.height = 64; });
    // Outer quotation marks around a value are stripped, and those inside the selector are kept.
    QTest::newRow("quoted selector") << QByteArray("DarkSelector=\"[data-theme=\"nacht\"]\"\r\n")
                                     << optionsWith([](SchemeOptions &o) {
                                            o.darkSelector = QStringLiteral("[data-theme=\"nacht\"]");
                                        });
    QTest::newRow("a scope of the longest text the file holds")
        << "Scope=" + QByteArray(TIniFile::maxValueLength - 1, 'a') + "\r\n"
        << optionsWith([](SchemeOptions &o) { o.scope = QString(TIniFile::maxValueLength - 1, u'a'); });
}

void TestSchemeFileOptions::readsEnds()
{
    QFETCH(QByteArray, keys);
    QFETCH(SchemeOptions, options);
    const SchemeRead read = SchemeDocumentFromText(defaultSchemeFile + optionsHead + keys);
    QCOMPARE(read.warnings, QStringList());
    QVERIFY(read.document.options == options);
}

void TestSchemeFileOptions::unreadableFallsBack_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<SchemeOptions>("options");
    QTest::addColumn<QStringList>("warnings");

    // Each bad key gives its own warning, in file order, and falls back to its own default.
    // Vars=none is valid and adds nothing. Only the exact word both-edges is accepted for the
    // gutter, so "both" is refused.
    QTest::newRow("height below, words unknown")
        << QByteArray("Height=1\r\nDarkSwitch=attribut\r\nMoreContrast=ja\r\nGutter=both\r\nVars=none\r\n")
        << SchemeOptions{}
        << QStringList{warning("Height=\"1\": auto oder eine H\u00F6he von 2 bis 64 Pixeln erwartet, es gilt auto"),
                       warning("DarkSwitch=\"attribut\": media, selector oder both erwartet, es gilt media"),
                       warning("MoreContrast=\"ja\": none oder auto erwartet, es gilt none"),
                       warning("Gutter=\"both\": auto, stable oder both-edges erwartet, es gilt auto")};
    // 65 is one above the widest height. The invalid height does not disturb the valid Gutter key
    // after it.
    QTest::newRow("height above and no number, the others kept")
        << QByteArray("Height=65\r\nGutter=stable\r\n")
        << optionsWith([](SchemeOptions &o) { o.gutter = ScrollbarGutter::Stable; })
        << QStringList{warning("Height=\"65\": auto oder eine H\u00F6he von 2 bis 64 Pixeln erwartet, es gilt auto")};
    // Only a bare number or auto is accepted, so a unit suffix makes the whole value fall back.
    QTest::newRow("height with a unit") << QByteArray("Height=8px\r\n") << SchemeOptions{}
                                        << QStringList{warning("Height=\"8px\": auto oder eine H\u00F6he von 2 bis 64 "
                                                               "Pixeln erwartet, es gilt auto")};
    QTest::newRow("an empty dark selector")
        << QByteArray("DarkSelector=\r\n") << SchemeOptions{}
        << QStringList{warning("DarkSelector=\"\": Der Dunkel-Selektor ist leer; erwartet wird eine Selektorliste wie \u201E.seitenleiste, pre\u201C, es gilt [data-theme=\"dark\"]")};
    // The warning quotes the first 60 characters, then an ellipsis and the length the reader got,
    // which is 2047 even though the line is longer. Anything over 2046 bytes falls back to page.
    QTest::newRow("a scope that may have been cut")
        << "Scope=" + QByteArray(TIniFile::maxValueLength + 10, 'a') + "\r\n" << SchemeOptions{}
        << QStringList{warning("Scope=\"") + QString(60, u'a')
                       + QStringLiteral("\u2026 (2047 Zeichen)\": l\u00E4nger als 2046 Bytes, es gilt page")};
    // A lone \xFC byte is not valid UTF-8. The warning shows it as U+FFFD and the scope falls back
    // to page.
    QTest::newRow("a scope that is no UTF-8")
        << QByteArray("Scope=.men\xFC\r\n") << SchemeOptions{}
        << QStringList{warning("Scope=\".men\uFFFD\": kein UTF-8, es gilt page")};
}

void TestSchemeFileOptions::unreadableFallsBack()
{
    QFETCH(QByteArray, keys);
    QFETCH(SchemeOptions, options);
    QFETCH(QStringList, warnings);
    const SchemeRead read = SchemeDocumentFromText(defaultSchemeFile + optionsHead + keys);
    QCOMPARE(read.warnings, warnings);
    QVERIFY(read.document.options == options);
}

// A hand-edited file whose selector could end the rule or start another:
// the reader names it, and the default holds.
void TestSchemeFileOptions::hostileSelectorsFallBack_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("fallback");

    // Every value is tried against all three selector keys, which gives 21 rows. The values
    // include braces, a semicolon, a comment opener, a pseudo-element, an at-rule, an unclosed
    // quotation mark and an empty list item.
    for (const char *value : {"a{}b", "a;b", "a/*", "::before", "@media", "[title=\"x]", "a,,b"}) {
        QTest::newRow(qPrintable(QStringLiteral("Scope ") + QLatin1String(value)))
            << QByteArray("Scope") << QByteArray(value) << QStringLiteral("page");
        QTest::newRow(qPrintable(QStringLiteral("DarkSelector ") + QLatin1String(value)))
            << QByteArray("DarkSelector") << QByteArray(value) << defaultDarkSelector();
        QTest::newRow(qPrintable(QStringLiteral("LightSelector ") + QLatin1String(value)))
            << QByteArray("LightSelector") << QByteArray(value) << defaultLightSelector();
    }
}

void TestSchemeFileOptions::hostileSelectorsFallBack()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QString, fallback);
    // Key and value form the only line of the options section.
    const SchemeRead read = SchemeDocumentFromText(defaultSchemeFile + optionsHead + key + '=' + value + "\r\n");
    QVERIFY(read.document.options == SchemeOptions{});
    QCOMPARE(read.warnings.size(), 1);
    // fromLatin1 matches the reader's quoting here because every value in the data is ASCII. Only
    // the start and the fallback at the end are checked, so the reason text in between may vary.
    const QString start = QStringLiteral("[Vorlind Kolbrin Optionen] ") + QString::fromLatin1(key + "=\"" + value + "\": ");
    QVERIFY2(read.warnings.first().startsWith(start), qPrintable(read.warnings.first()));
    QVERIFY2(read.warnings.first().endsWith(QStringLiteral(", es gilt ") + fallback), qPrintable(read.warnings.first()));
}

void TestSchemeFileOptions::refusesWhatTheFileCannotHold_data()
{
    QTest::addColumn<SchemeOptions>("options");
    QTest::addColumn<QString>("fault");

    // The shared tail of the fault for a value that contains CR or LF.
    const QString lineBreak = QStringLiteral(" enth\u00E4lt einen Zeilenumbruch, den die Schemadatei nicht halten kann");
    QTest::newRow("LF in the scope") << optionsWith([](SchemeOptions &o) { o.scope = QStringLiteral(".a,\n.b"); })
                                     << QStringLiteral("Der Bereich") + lineBreak;
    // The dark selector is checked even when the switch stays at its default media, where the
    // selector is not used.
    QTest::newRow("CR in the dark selector, even with the system switch")
        << optionsWith([](SchemeOptions &o) { o.darkSelector = QStringLiteral(".a\r"); })
        << QStringLiteral("Der Dunkel-Selektor") + lineBreak;
    QTest::newRow("CR LF in the light selector")
        << optionsWith([](SchemeOptions &o) { o.lightSelector = QStringLiteral(".a\r\n.b"); })
        << QStringLiteral("Der Hell-Selektor") + lineBreak;
    QTest::newRow("LF in the prefix") << optionsWith([](SchemeOptions &o) { o.vars = QStringLiteral("a\nb"); })
                                      << QStringLiteral("Der Name der Farbvariablen") + lineBreak;
    // A dot plus 1023 ü comes to 1 + 1023 × 2 = 2047 UTF-8 bytes, one over the 2046 the file
    // holds.
    QTest::newRow("a scope one byte too long, in umlauts")
        << optionsWith([](SchemeOptions &o) { o.scope = u'.' + QString(1023, u'\u00FC'); })
        << QStringLiteral("Der Bereich ist l\u00E4nger als die 2046 Bytes, die die Schemadatei f\u00FCr einen Wert "
                          "h\u00E4lt");
}

void TestSchemeFileOptions::refusesWhatTheFileCannotHold()
{
    QFETCH(SchemeOptions, options);
    QFETCH(QString, fault);
    // optionTextFault names the first fault in the options, and the write must fail with exactly
    // that text.
    QCOMPARE(optionTextFault(options), fault);
    const QString name = path(QStringLiteral("bleibt.kwm"));
    const QByteArray old = workedSchemeFile + optionsHead + oldKeys;
    QVERIFY(writeContent(name, old));
    // The write must throw. If it returns, QFAIL ends the row, and the exception message wraps the
    // fault together with the file name.
    try {
        WriteSchemeDocument(name, SchemeDocument{DefaultScheme, options});
        QFAIL("written");
    } catch (const EIniFileException &e) {
        QCOMPARE(e.message(), QStringLiteral("In %1 kann nicht geschrieben werden: %2").arg(name, fault));
    }
    // The earlier content must stay byte for byte, so the refusal happens before the file is
    // touched.
    QCOMPARE(contentOf(name), old);
    // Building the bytes in memory refuses the same options with the same exception type.
    QVERIFY_THROWS_EXCEPTION(EIniFileException, SchemeDocumentBytes(SchemeDocument{DefaultScheme, options}));
}

QTEST_GUILESS_MAIN(TestSchemeFileOptions)
#include "tst_schemefileoptions.moc"
