// The Nu HTML Checker on the pages kolbrin-cli makes, for every look: all it
// may say of the page for today's browsers is that it does not know the
// vendor pseudo-classes of ::-webkit-scrollbar-button, and of the demo page
// also the classic scrollbar-*-color properties, and note the slash that
// prettier's form puts on void elements. The classic page, kept as
// it always was, shows what the checker finds in an old page. An old page
// modernised may have no complaint it did not have before but those
// pseudo-classes.
#include "expectedtexts.h"
#include "oldpages.h"
#include "processrun.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// These six messages are allowed on the modern pages with the classic look. They are also the only
// complaints a modernised page may add to those its old form already had.
const QStringList vendorPseudoClasses = {
    QStringLiteral("error: CSS: Unknown pseudo-element or pseudo-class \u201C:decrement\u201D"),
    QStringLiteral("error: CSS: Unknown pseudo-element or pseudo-class \u201C:end\u201D"),
    QStringLiteral("error: CSS: Unknown pseudo-element or pseudo-class \u201C:horizontal\u201D"),
    QStringLiteral("error: CSS: Unknown pseudo-element or pseudo-class \u201C:increment\u201D"),
    QStringLiteral("error: CSS: Unknown pseudo-element or pseudo-class \u201C:start\u201D"),
    QStringLiteral("error: CSS: Unknown pseudo-element or pseudo-class \u201C:vertical\u201D"),
};

// prettier writes void elements with a closing slash (<meta ... />), which
// the checker only notes.
const QStringList voidSlash = {
    QStringLiteral("info: Trailing slash on void elements has no effect and interacts badly with unquoted "
                   "attribute values."),
};

// One error message for each of seven classic scrollbar-*-color properties. For example, "face"
// gives the message about scrollbar-face-color.
QStringList legacyProperties()
{
    QStringList lines;
    for (const char *name : {"3dlight", "arrow", "darkshadow", "face", "highlight", "shadow", "track"})
        lines << QStringLiteral("error: CSS: \u201Cscrollbar-%1-color\u201D: Property \u201Cscrollbar-%1-color\u201D "
                                "doesn't exist.")
                     .arg(QLatin1StringView(name));
    return lines;
}

} // namespace

// initTestCase makes every page and every old page's before and after forms, and checks them all
// in one run of the checker. The slots then compare the sorted complaints it stored for each file.
class TestValidator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pages_data();
    void pages();
    void modernisedPages_data();
    void modernisedPages();

private:
    // A page's output file name, and its kolbrin-cli arguments without the scheme or the output
    // option.
    struct Page {
        QString name;
        QStringList arguments;
    };
    static QList<Page> pageList();
    // Holds the scheme, the pages and the old pages for the whole run.
    QTemporaryDir m_dir;
    // The key is the file's path inside the temporary directory, built the same way the slots look
    // it up.
    QMap<QString, QStringList> m_complaints; // page file name: sorted, each once
};

QList<TestValidator::Page> TestValidator::pageList()
{
    // Each entry is the output file and the command with its options. initTestCase adds the scheme
    // as the second argument and "-o" with the file.
    return {
        {QStringLiteral("modern-classic.html"), {"modern"}},
        {QStringLiteral("modern-classic-options.html"),
         {"modern", "--width", "24", "--radius", "6", "--hover", "#F00", "--dark", "auto"}},
        {QStringLiteral("modern-flat.html"),
         {"modern", "--look", "flat", "--width", "8", "--radius", "4", "--gap", "1", "--dark", "auto"}},
        {QStringLiteral("demo-classic.html"), {"demo"}},
        {QStringLiteral("demo-flat.html"), {"demo", "--look", "flat", "--dark", "auto"}},
        {QStringLiteral("classic.html"), {"html"}},
    };
}

// One run of the checker for every page: each start of Java costs seconds.
void TestValidator::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFileInfo::exists(QStringLiteral(VNU_JAR)),
             "the Nu HTML Checker is missing: make test installs it (tools/install-npm-deps)");
    // Every page is made from this one scheme file.
    const QString scheme = m_dir.filePath(QStringLiteral("schema.kwm"));
    QVERIFY(writeContent(scheme, workedSchemeFile));
    QStringList files;
    for (const Page &page : pageList()) {
        const QString file = m_dir.filePath(page.name);
        QStringList arguments = page.arguments;
        // Worked through for {"demo"}: the arguments become demo, the scheme file, -o and the
        // page's path.
        arguments.insert(1, scheme);
        arguments << QStringLiteral("-o") << file;
        const ProcessRun cli = runProcess(QStringLiteral(KOLBRIN_CLI), arguments, {.timeoutMs = 30000});
        QVERIFY2(cli.exitCode == 0, cli.report().constData());
        files << file;
        // Every file gets an entry before the checker runs, even one that draws no complaints.
        m_complaints[file] = {};
    }
    for (const OldPage &old : oldPages()) {
        // Each old page is written as "alt-" plus its name, and its modernised form as "neu-" plus
        // the same name.
        const QString before = m_dir.filePath(QStringLiteral("alt-") + QLatin1StringView(old.name));
        const QString after = m_dir.filePath(QStringLiteral("neu-") + QLatin1StringView(old.name));
        QVERIFY(writeContent(before, old.bytes));
        const ProcessRun cli = runProcess(QStringLiteral(KOLBRIN_CLI),
                                          {QStringLiteral("modernize"), before, QStringLiteral("-o"), after},
                                          {.timeoutMs = 30000});
        // Besides the exit code, the run's output must not contain "nichts".
        QVERIFY2(cli.exitCode == 0 && !cli.out.contains("nichts"), cli.report().constData());
        files << before << after;
        m_complaints[before] = {};
        m_complaints[after] = {};
    }

    // One Java start for every file. The GNU format puts one complaint on a line, with the file
    // and position first.
    const ProcessRun vnu = runProcess(QStringLiteral("java"),
                                      QStringList{QStringLiteral("-jar"), QStringLiteral(VNU_JAR),
                                                  QStringLiteral("--also-check-css"), QStringLiteral("--format"),
                                                  QStringLiteral("gnu")}
                                          + files,
                                      {.timeoutMs = 240000});
    // Only that the checker ran to its end is required, not its exit code, because complaints are
    // expected on several files.
    QVERIFY2(vnu.exitedNormally(), vnu.report().constData());
    // "file:/path/page.html":31.28-31.32: error: CSS: ...
    static const QRegularExpression line(QStringLiteral("^\"file:([^\"]+)\":[0-9.-]+: (.*)$"));
    for (const QString &text : QString::fromUtf8(vnu.out + vnu.err).split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = line.match(text);
        // Any line the pattern does not match fails the test, so no output is lost unread.
        QVERIFY2(match.hasMatch(), qPrintable(text));
        // The path the checker reports may differ from the temporary directory's own spelling.
        // Only the file name is kept and joined back onto m_dir, giving the same key that was used
        // when the file was written.
        const QString file = QFileInfo(match.captured(1)).canonicalFilePath();
        QStringList &complaints = m_complaints[QDir(m_dir.path()).filePath(QFileInfo(file).fileName())];
        // A message repeated for several places in a file is kept once.
        if (!complaints.contains(match.captured(2)))
            complaints << match.captured(2);
    }
    // Sorted, so a comparison depends neither on the checker's order nor on positions.
    for (QStringList &complaints : m_complaints)
        complaints.sort();
}

void TestValidator::pages_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("complaints");

    // The modern page with the classic look has the vendor pseudo-classes and the slash note.
    QTest::newRow("modern, classic look") << "modern-classic.html" << (vendorPseudoClasses + voidSlash);
    QTest::newRow("modern, classic look, options and dark")
        << "modern-classic-options.html" << (vendorPseudoClasses + voidSlash);
    // The flat look draws only the slash note.
    QTest::newRow("modern, flat look, dark") << "modern-flat.html" << voidSlash;
    QTest::newRow("demo, classic look") << "demo-classic.html"
                                        << (legacyProperties() + vendorPseudoClasses + voidSlash);
    // The demo pages add the classic colour properties to what their look draws.
    QTest::newRow("demo, flat look, dark") << "demo-flat.html" << (legacyProperties() + voidSlash);
    // The checker does find faults: the classic page, which stays as it was.
    QTest::newRow("classic page")
        << "classic.html"
        << (QStringList{QStringLiteral("error: CSS: Parse Error.")} + legacyProperties()
            + QStringList{
                QStringLiteral("error: Element \u201Chead\u201D is missing a required instance of child element "
                               "\u201Ctitle\u201D."),
                QStringLiteral("error: Start tag seen without seeing a doctype first. Expected \u201C<!DOCTYPE "
                               "html>\u201D."),
                QStringLiteral("info warning: Consider adding a \u201Clang\u201D attribute to the \u201Chtml\u201D "
                               "start tag to declare the language of this document."),
                QStringLiteral("info warning: The \u201Ctype\u201D attribute for the \u201Cstyle\u201D element is "
                               "not needed and should be omitted."),
            });
}

// Compares the whole sorted list, so a complaint missing or added fails the row.
void TestValidator::pages()
{
    QFETCH(QString, page);
    QFETCH(QStringList, complaints);
    // The expected list is sorted the same way as the stored one.
    complaints.sort();
    QCOMPARE(m_complaints.value(m_dir.filePath(page)), complaints);
}

void TestValidator::modernisedPages_data()
{
    QTest::addColumn<QString>("name");
    for (const OldPage &old : oldPages())
        QTest::newRow(old.name) << QString::fromLatin1(old.name);
}

// Checks that modernising adds no complaint except the vendor pseudo-classes, and removes every
// complaint about a scrollbar property.
void TestValidator::modernisedPages()
{
    QFETCH(QString, name);
    const QStringList before = m_complaints.value(m_dir.filePath(QStringLiteral("alt-") + name));
    QStringList added;
    for (const QString &complaint : m_complaints.value(m_dir.filePath(QStringLiteral("neu-") + name)))
        if (!before.contains(complaint) && !vendorPseudoClasses.contains(complaint))
            added << complaint;
    QCOMPARE(added, QStringList());
    // The old properties were what the checker had against the page's CSS.
    for (const QString &complaint : m_complaints.value(m_dir.filePath(QStringLiteral("neu-") + name)))
        QVERIFY2(!complaint.contains(u"scrollbar-"), qPrintable(complaint));
    // The old page must have drawn the scrollbar-face-color complaint, so the check above shows a
    // complaint that was removed, not one that was never there.
    QVERIFY(before.contains(legacyProperties().filter(u"face").front()));
}

QTEST_GUILESS_MAIN(TestValidator)
#include "tst_validator.moc"
