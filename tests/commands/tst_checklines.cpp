// "Kontrast prüfen" in the window and kolbrin-cli check say the same: for
// every preset, in both looks, with and without a dark variant, the box
// shows exactly the lines check prints, and its icon is an error exactly
// when check ends with status 3.

#include "fakedialoghost.h"
#include "schemecheck.h"
#include "processrun.h"
#include "testcolortable.h"

#include "schemefile.h"
#include "tform1.h"

#include <QDir>
#include <QtTest>

#include <memory>

// Each row pairs one preset file with a look and a dark setting, and runs the window's contrast
// check against the command-line check on the same file with the same options.
class TestCheckLines : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowShowsWhatCheckPrints_data();
    void windowShowsWhatCheckPrints();

private:
    std::unique_ptr<FakeDialogHost> m_host;
    std::unique_ptr<TForm1> m_form;
};

// StoredScheme is reset first because it outlives a single test. The test colour table goes in
// after the window is built, so every row resolves system colours from the same table.
void TestCheckLines::init()
{
    StoredScheme = TColorScheme{};
    m_host = std::make_unique<FakeDialogHost>();
    m_form = std::make_unique<TForm1>(*m_host);
    installSystemColorTable(testColorTable());
}

void TestCheckLines::cleanup()
{
    // Any queued answer left unused, or any dialog the host did not expect, fails the row and
    // lists what was unexpected. The window, built on the host, is released before the host.
    QVERIFY2(m_host->allAnswered(), qPrintable(m_host->unexpected.join(u',')));
    m_form.reset();
    m_host.reset();
}

void TestCheckLines::windowShowsWhatCheckPrints_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("dark");

    const QDir presets(QStringLiteral(KOLBRIN_SOURCE_DIR "/res/schemes"));
    const QStringList names = presets.entryList({QStringLiteral("*.kwm")}, QDir::Files, QDir::Name);
    // The count is pinned so that a preset added or removed shows up here. With two looks and two
    // dark settings, eight presets give 32 rows.
    QCOMPARE(names.size(), 8);
    for (const QString &name : names) {
        for (const char *look : {"classic", "flat"}) {
            for (const char *dark : {"none", "auto"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2, dark %3").arg(name, QLatin1String(look), QLatin1String(dark))))
                    << presets.filePath(name) << QString::fromLatin1(look) << QString::fromLatin1(dark);
        }
    }
}

void TestCheckLines::windowShowsWhatCheckPrints()
{
    QFETCH(QString, scheme);
    QFETCH(QString, look);
    QFETCH(QString, dark);

    // The file is loaded from disk and then given the row's look and dark setting. The window
    // therefore checks exactly the options the command line receives through --look and --dark.
    SchemeDocument document = LoadSchemeDocument(scheme).document;
    document.options.look = *parseLook(look);
    document.options.dark.kind = dark == u"auto" ? DarkVariant::Automatic : DarkVariant::None;
    m_form->scheme().setDocument(document);
    // The check reports through one message box, so one Ok is queued; an unused answer would fail
    // in cleanup.
    m_host->messageAnswers.push_back(MessageAnswer::Ok);
    m_form->runCommand(&TForm1::checkContrast);
    QCOMPARE(m_host->messages.size(), 1);
    const FakeDialogHost::Message &box = m_host->messages.first();

    const ProcessRun check = runProcess(QStringLiteral(KOLBRIN_CLI), {QStringLiteral("check"), scheme,
                                                                      QStringLiteral("--look"), look,
                                                                      QStringLiteral("--dark"), dark});
    // Exit 0 means every line passed and 3 means at least one failed; any other code is a broken
    // run, and its report is shown.
    QVERIFY2(check.exitCode == 0 || check.exitCode == 3, check.report());
    QCOMPARE(check.err, QByteArray());
    // The command line ends its output with a newline that the box text lacks, so one is added
    // before comparing.
    QCOMPARE(box.text + u'\n', QString::fromUtf8(check.out));
    QCOMPARE(box.icon, check.exitCode == 3 ? MessageIcon::Error : MessageIcon::Information);
    // The flat look draws no arrow and no bevel, and the check names none.
    const bool classic = look == u"classic";
    QCOMPARE(box.text.contains(QStringLiteral("Pfeil (Arrow")), classic);
    QCOMPARE(box.text.contains(QStringLiteral("Kanten (")), classic);

    // Each line's mark, as the Studio shows it, says what the line says.
    const SchemeCheck lines = checkScheme(document);
    // linePassed runs in parallel with lines, one mark for each printed line.
    QCOMPARE(lines.linePassed.size(), lines.lines.size());
    for (qsizetype i = 0; i < lines.lines.size(); ++i) {
        const QString &line = lines.lines.at(i);
        // A line counts as failed exactly when it says "zu gering" or "nicht erhaben"; its mark
        // must be the opposite of that.
        const bool failed = line.contains(QStringLiteral("zu gering")) || line.contains(QStringLiteral("nicht erhaben"));
        QVERIFY2(lines.linePassed.at(i) != failed, qPrintable(line));
    }
    // The overall verdict is the conjunction of the line marks, and it must match exit code 0 from
    // the command line.
    QCOMPARE(lines.passed, !lines.linePassed.contains(false));
    QCOMPARE(lines.passed, check.exitCode == 0);
}

QTEST_MAIN(TestCheckLines)
#include "tst_checklines.moc"
