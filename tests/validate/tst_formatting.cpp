// The texts for today's browsers as authors commit them: prettier --check
// (its defaults, no configuration of its own) passes and stylelint with
// stylelint-config-standard (stylelint.config.json; the README says why two
// of its rules are off) reports nothing, for every option set writesheets
// writes. Both tools run once over all files: each start of node costs
// seconds. A text each tool refuses shows that the check can fail.
#include "processrun.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString nodeModules = QStringLiteral(NODE_MODULES);

ProcessRun prettier(const QString &folder, const QStringList &files)
{
    return runProcess(QStringLiteral("node"),
                      QStringList{nodeModules + QStringLiteral("/prettier/bin/prettier.cjs"), QStringLiteral("--check"),
                                  QStringLiteral("--no-config"), QStringLiteral("--no-editorconfig")}
                          + files,
                      {.workingDirectory = folder, .timeoutMs = 240000});
}

ProcessRun stylelint(const QString &folder, const QStringList &files)
{
    return runProcess(QStringLiteral("node"),
                      QStringList{nodeModules + QStringLiteral("/stylelint/bin/stylelint.mjs"), QStringLiteral("--config"),
                                  QStringLiteral(STYLELINT_CONFIG), QStringLiteral("--max-warnings"),
                                  QStringLiteral("0")}
                          + files,
                      {.workingDirectory = folder, .timeoutMs = 240000});
}

} // namespace

class TestFormatting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void prettierPasses();
    void stylelintReportsNothing();
    void theToolsDoRefuse();

private:
    QTemporaryDir m_dir;
    QStringList m_formatted; // the rules and the pages
    QStringList m_sheets;    // every style sheet, the pages' too
};

void TestFormatting::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFileInfo::exists(nodeModules + QStringLiteral("/prettier/package.json"))
                 && QFileInfo::exists(nodeModules + QStringLiteral("/stylelint-config-standard/package.json")),
             "prettier or stylelint is missing: make test installs them (tools/install-npm-deps)");
    const ProcessRun written = runProcess(QStringLiteral(WRITESHEETS), {m_dir.path()});
    QVERIFY2(written.exitCode == 0, written.report().constData());
    const QDir folder(m_dir.path());
    m_formatted = folder.entryList({QStringLiteral("*.css"), QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    m_sheets = folder.entryList({QStringLiteral("*.css")}, QDir::Files, QDir::Name);
    for (const QString &inPage : QDir(folder.filePath(QStringLiteral("inpage"))).entryList({QStringLiteral("*.css")}))
        m_sheets << QStringLiteral("inpage/") + inPage;
    // Seven option sets, each with its rules, the demo's rules and two pages.
    QCOMPARE(m_formatted.size(), 28);
    QCOMPARE(m_sheets.size(), 28);
}

void TestFormatting::prettierPasses()
{
    const ProcessRun run = prettier(m_dir.path(), m_formatted);
    QVERIFY2(run.exitCode == 0, run.report().constData());
}

void TestFormatting::stylelintReportsNothing()
{
    const ProcessRun run = stylelint(m_dir.path(), m_sheets);
    QVERIFY2(run.exitCode == 0 && (run.out + run.err).trimmed().isEmpty(), run.report().constData());
}

void TestFormatting::theToolsDoRefuse()
{
    // The old form of the rules: CR LF, no indentation, no final newline.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeContent(dir.filePath(QStringLiteral("old.css")),
                         "::-webkit-scrollbar {\r\nwidth: 16px;\r\n}\r\n::-webkit-scrollbar-thumb {\r\n"
                         "background-color: #FFFFFF;\r\n}"));
    QCOMPARE(prettier(dir.path(), {QStringLiteral("old.css")}).exitCode, 1);
    const ProcessRun lint = stylelint(dir.path(), {QStringLiteral("old.css")});
    QCOMPARE(lint.exitCode, 2);
    const QByteArray report = lint.out + lint.err;
    QVERIFY2(report.contains("rule-empty-line-before") && report.contains("color-hex-length"), report.constData());
}

QTEST_GUILESS_MAIN(TestFormatting)
#include "tst_formatting.moc"
