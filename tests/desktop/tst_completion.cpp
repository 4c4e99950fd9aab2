// The shell completions of kolbrin-cli as the build writes them: bash's is
// driven the way bash itself calls it (COMP_WORDS, COMP_CWORD, then the
// function, then COMPREPLY) over a folder of scheme files, pages and others;
// fish's through its own `complete -C`; zsh's is read by zsh. The commands
// offered are those of `kolbrin-cli --help`.

#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// These tests drive the installed completion scripts inside m_folder, which initTestCase fills
// with sample files and must prepare before any other test function runs. Bash checks go through
// bashComplete, which both bash() and bashOffersTheHelpsCommands use. It builds a driver script
// per line, runs it in a fresh bash and returns the offered words sorted, so each data row must
// list its expected words in that same sorted order. Fish is run per row in its own process, and
// zsh only parses the file.
const QString bashScript = QStringLiteral(KOLBRIN_MAN_DIR "/kolbrin-cli.bash");
const QString zshScript = QStringLiteral(KOLBRIN_MAN_DIR "/_kolbrin-cli");
const QString fishScript = QStringLiteral(KOLBRIN_MAN_DIR "/kolbrin-cli.fish");
// Every bash driver sources this library before the kolbrin-cli script, and initTestCase fails the
// whole run when it is missing.
const QString bashCompletionLibrary = QStringLiteral("/usr/share/bash-completion/bash_completion");

// A word of the line for bash, quoted for the driver script.
QString quoted(const QString &word)
{
    // Wraps the word in single quotes and turns each inner quote into '\'' (close, escaped quote,
    // reopen), so it's becomes 'it'\''s' and an empty word becomes '', which still counts as one
    // word in COMP_WORDS.
    return u'\'' + QString(word).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

} // namespace

class TestCompletion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bash_data();
    void bash();
    void bashOffersTheHelpsCommands();
    void fish_data();
    void fish();
    void zshReadsIt();

private:
    QStringList bashComplete(const QString &line);

    // Working directory for every shell the tests start; the files and folder made by initTestCase
    // live here until the test object is destroyed.
    QTemporaryDir m_folder;
};

void TestCompletion::initTestCase()
{
    REQUIRE_TOOL("bash");
    QVERIFY2(QFile::exists(bashCompletionLibrary), "bash-completion is missing (deps/test.txt)");
    QVERIFY(m_folder.isValid());
    const QDir folder(m_folder.path());
    // The names cover the filtering cases: an upper-case extension, a scheme name starting with a
    // dash, two page types, and notiz.txt, which no expected list contains. Each file is created
    // empty and closed when its QFile goes out of scope at the end of the iteration.
    for (const char *name : {"a.kwm", "b.KWM", "seite.html", "stil.css", "notiz.txt", "-x.kwm"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The folder appears in both the scheme and the page lists, so every file completion is
    // expected to offer folders for descending into.
    QVERIFY(folder.mkdir(QStringLiteral("ordner")));
}

// The words bash would offer for `line`; the word under the cursor is the
// text after the last blank, empty when the line ends in one.
QStringList TestCompletion::bashComplete(const QString &line)
{
    // Splitting on single blanks gives a trailing empty word when the line ends in a blank:
    // "kolbrin-cli html " becomes three words, so COMP_CWORD is 2 and the current word is empty.
    QStringList words = line.split(u' ');
    QStringList quotedWords;
    for (const QString &word : words)
        quotedWords << quoted(word);
    // The function gets the command, the current word and the previous word, as bash passes them.
    // COMP_POINT puts the cursor at the end of the line. Any failed source or cd exits with 9, a
    // non-zero code that the check below turns into a failure.
    const QString driver = QStringLiteral("source %1 || exit 9\n"
                                          "source %2 || exit 9\n"
                                          "cd %3 || exit 9\n"
                                          "COMP_WORDS=(%4)\n"
                                          "COMP_CWORD=%5\n"
                                          "COMP_LINE=%6\n"
                                          "COMP_POINT=${#COMP_LINE}\n"
                                          "COMPREPLY=()\n"
                                          "_kolbrin_cli kolbrin-cli %7 %8\n"
                                          "printf '%s\\n' \"${COMPREPLY[@]}\"\n")
                               .arg(bashCompletionLibrary, quoted(bashScript), quoted(m_folder.path()),
                                    quotedWords.join(u' '), QString::number(words.size() - 1), quoted(line),
                                    quoted(words.last()), quoted(words.size() > 1 ? words.at(words.size() - 2) : QString()));
    // --norc keeps the user's own bashrc from adding or changing completions.
    const ProcessRun run = runProcess(QStringLiteral("bash"), {QStringLiteral("--norc"), QStringLiteral("-c"), driver});
    if (!run.exitedNormally() || run.exitCode != 0) {
        qWarning("%s", run.report().constData());
        // The marker word makes the comparison in the caller fail and show it, while the full
        // report has already gone to the warning log.
        return {QStringLiteral("<bash failed>")};
    }
    // When COMPREPLY is empty, printf still prints one newline; skipping empty parts turns that
    // into an empty list, which is what the "nothing for" rows expect.
    QStringList offered = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    // The sort is case-sensitive, so "-x.kwm" comes before "a.kwm", and "a.kwm" comes before
    // "auto" because '.' sorts before 'u'.
    offered.sort();
    return offered;
}

void TestCompletion::bash_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("offered"); // sorted

    // Schemes are offered with no extension filter visible here beyond what the script applies:
    // both .kwm spellings and the folder, but never the pages or notiz.txt.
    const QStringList schemes = {QStringLiteral("-x.kwm"), QStringLiteral("a.kwm"), QStringLiteral("b.KWM"),
                                 QStringLiteral("ordner")};
    const QStringList pages = {QStringLiteral("ordner"), QStringLiteral("seite.html"), QStringLiteral("stil.css")};
    QTest::newRow("command by its start") << "kolbrin-cli mo" << QStringList{QStringLiteral("modern"), QStringLiteral("modernize")};
    QTest::newRow("program options") << "kolbrin-cli --" << QStringList{QStringLiteral("--help"), QStringLiteral("--version")};
    QTest::newRow("scheme for html") << "kolbrin-cli html " << schemes;
    QTest::newRow("scheme for check") << "kolbrin-cli check " << schemes;
    QTest::newRow("scheme by its start") << "kolbrin-cli show a" << QStringList{QStringLiteral("a.kwm")};
    QTest::newRow("page after -o") << "kolbrin-cli html a.kwm -o " << pages;
    QTest::newRow("page after -o, before the scheme") << "kolbrin-cli modern -o " << pages;
    QTest::newRow("scheme after -o and its page") << "kolbrin-cli demo -o seite.html " << schemes;
    QTest::newRow("options of html")
        << "kolbrin-cli html -" << QStringList{QStringLiteral("--"), QStringLiteral("--help"), QStringLiteral("-o")};
    QTest::newRow("options of show: no -o") << "kolbrin-cli show -" << QStringList{QStringLiteral("--"), QStringLiteral("--help")};
    QTest::newRow("after --, a name with a dash") << "kolbrin-cli new -- -" << QStringList{QStringLiteral("-x.kwm")};
    QTest::newRow("nothing after the one scheme") << "kolbrin-cli show a.kwm " << QStringList{};
    QTest::newRow("unknown command") << "kolbrin-cli nichts " << QStringList{};
    // A value's placeholder: its words, the files it names, or nothing
    // where the user types a number or a colour.
    QTest::newRow("the look's words") << "kolbrin-cli modern a.kwm --look "
                                      << QStringList{QStringLiteral("classic"), QStringLiteral("flat")};
    QTest::newRow("dark: words and schemes") << "kolbrin-cli check a.kwm --dark "
                                             << QStringList{QStringLiteral("-x.kwm"), QStringLiteral("a.kwm"),
                                                            QStringLiteral("auto"), QStringLiteral("b.KWM"),
                                                            QStringLiteral("none"), QStringLiteral("ordner")};
    QTest::newRow("hover: the one word, not its placeholder")
        << "kolbrin-cli demo a.kwm --hover " << QStringList{QStringLiteral("auto")};
    QTest::newRow("nothing for a width") << "kolbrin-cli modern a.kwm --width " << QStringList{};
    // A flag whose text the help puts on the line below.
    QTest::newRow("the gutter's words") << "kolbrin-cli set a.kwm --gutter "
                                        << QStringList{QStringLiteral("auto"), QStringLiteral("both-edges"),
                                                       QStringLiteral("stable")};
    QTest::newRow("the dark switch's words") << "kolbrin-cli check a.kwm --dark-switch "
                                             << QStringList{QStringLiteral("both"), QStringLiteral("media"),
                                                            QStringLiteral("selector")};
    QTest::newRow("scope: the one word") << "kolbrin-cli modern a.kwm --scope " << QStringList{QStringLiteral("page")};
    QTest::newRow("nothing for a selector") << "kolbrin-cli demo a.kwm --dark-selector " << QStringList{};
    QTest::newRow("nothing for a colour of set") << "kolbrin-cli set a.kwm --face " << QStringList{};
    QTest::newRow("nothing for derive's colour") << "kolbrin-cli derive " << QStringList{};
    QTest::newRow("a page for import") << "kolbrin-cli import " << pages;
    QTest::newRow("after derive's colour, -o") << "kolbrin-cli derive '#3366CC' -" <<
        QStringList{QStringLiteral("--"), QStringLiteral("--help"), QStringLiteral("-o")};
}

void TestCompletion::bash()
{
    QFETCH(QString, line);
    QFETCH(QStringList, offered);
    QCOMPARE(bashComplete(line), offered);
}

void TestCompletion::bashOffersTheHelpsCommands()
{
    const ProcessRun help = runProcess(QStringLiteral(KOLBRIN_CLI), {QStringLiteral("--help")});
    QVERIFY2(help.exitedNormally() && help.exitCode == 0, help.report());
    const QString text = QString::fromUtf8(help.out);
    QStringList commands = {QStringLiteral("--help"), QStringLiteral("--version")};
    // Matches lines that start with exactly two blanks followed by a word, capturing that word;
    // for example "  html ..." yields html. Only the text after the first "Befehle:" heading is
    // searched.
    static const QRegularExpression commandLine(QStringLiteral("^  (\\S+) "), QRegularExpression::MultilineOption);
    for (auto it = commandLine.globalMatch(text.section(QStringLiteral("\nBefehle:\n"), 1)); it.hasNext();)
        commands << it.next().captured(1);
    commands.sort();
    // If the heading were missing, the list would hold only the two options; requiring html
    // catches that before the comparison.
    QVERIFY(commands.contains(QStringLiteral("html")));
    // The trailing blank makes the current word empty, so bash must offer every command and both
    // program options.
    QCOMPARE(bashComplete(QStringLiteral("kolbrin-cli ")), commands);
}

void TestCompletion::fish_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("offered"); // sorted, without descriptions

    QTest::newRow("scheme") << "kolbrin-cli check " << QStringList{QStringLiteral("-x.kwm"), QStringLiteral("a.kwm"),
                                                                   QStringLiteral("b.KWM"), QStringLiteral("ordner/")};
    QTest::newRow("page after -o") << "kolbrin-cli html a.kwm -o "
                                   << QStringList{QStringLiteral("ordner/"), QStringLiteral("seite.html"),
                                                  QStringLiteral("stil.css")};
    QTest::newRow("command by its start") << "kolbrin-cli ht" << QStringList{QStringLiteral("html")};
    QTest::newRow("dark: words and schemes")
        << "kolbrin-cli modern a.kwm --dark "
        << QStringList{QStringLiteral("-x.kwm"), QStringLiteral("a.kwm"), QStringLiteral("auto"),
                       QStringLiteral("b.KWM"), QStringLiteral("none"), QStringLiteral("ordner/")};
    QTest::newRow("nothing for a width") << "kolbrin-cli modern a.kwm --width " << QStringList{};
    // A flag whose text the help puts on the line below.
    QTest::newRow("the gutter's words") << "kolbrin-cli set a.kwm --gutter "
                                        << QStringList{QStringLiteral("auto"), QStringLiteral("both-edges"),
                                                       QStringLiteral("stable")};
    QTest::newRow("the dark switch's words") << "kolbrin-cli check a.kwm --dark-switch "
                                             << QStringList{QStringLiteral("both"), QStringLiteral("media"),
                                                            QStringLiteral("selector")};
    QTest::newRow("scope: the one word") << "kolbrin-cli modern a.kwm --scope " << QStringList{QStringLiteral("page")};
    QTest::newRow("nothing for a selector") << "kolbrin-cli demo a.kwm --dark-selector " << QStringList{};
}

void TestCompletion::fish()
{
    QFETCH(QString, line);
    QFETCH(QStringList, offered);
    REQUIRE_TOOL("fish");
    // complete -C prints each candidate the way fish would offer it for the line, with an optional
    // tab and description after it.
    const QString script = QStringLiteral("source %1; or exit 9; cd %2; or exit 9; complete -C %3")
                               .arg(quoted(fishScript), quoted(m_folder.path()), quoted(line));
    const ProcessRun run = runProcess(QStringLiteral("fish"), {QStringLiteral("--no-config"), QStringLiteral("-c"), script});
    QVERIFY2(run.exitedNormally() && run.exitCode == 0, run.report());
    QStringList got;
    for (const QString &entry : QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts))
        got << entry.section(u'\t', 0, 0);
    // The same candidate can come back more than once, so duplicates are removed before comparing
    // with the sorted data.
    got.removeDuplicates();
    got.sort();
    QCOMPARE(got, offered);
}

void TestCompletion::zshReadsIt()
{
    REQUIRE_TOOL("zsh");
    // -n makes zsh parse the file without running it. Output on stderr counts as a failure even
    // with exit code 0.
    const ProcessRun parse = runProcess(QStringLiteral("zsh"), {QStringLiteral("-n"), zshScript});
    QVERIFY2(parse.exitedNormally() && parse.exitCode == 0 && parse.err.isEmpty(), parse.report());
    // The first line tells compinit which command the file completes.
    QFile file(zshScript);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readLine(), QByteArray("#compdef kolbrin-cli\n"));
}

QTEST_GUILESS_MAIN(TestCompletion)
#include "tst_completion.moc"
