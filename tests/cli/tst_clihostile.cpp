// kolbrin-cli given what a hostile user would give it: devices, pipes and
// folders as schemes, names that are no UTF-8 or hold control characters,
// names that look like options, a file size limit, a full standard output.
// Each run is a child process under a deadline and, outside the sanitizer
// build (whose shadow memory needs terabytes of address space), a bound on
// its memory, so that a read without limit fails the test instead of taking
// the machine; the times are a guard against hanging, not a measure.
#include "expectedtexts.h"
#include "processrun.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Read by the lambda in run; when false, no RLIMIT_AS bound is set for the child.
constexpr bool boundMemory = false;
#else
constexpr bool boundMemory = true;
#endif

// A file with another section only. Written as old.kwm and old.html, it must survive a failed
// write unchanged, and it is the start that new extends in namesAndDescriptors.
const QByteArray oldContent("[Other]\r\nx=1\r\n");

} // namespace

// Runs kolbrin-cli through /bin/sh so that rows can pass raw bytes, extra shell commands and
// redirections. Each row gets a new folder holding scheme files, an oversized file, a folder and a
// FIFO, and the checks compare exit code, both outputs and the files left behind.
class TestCliHostile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void refusesAtOnce_data();
    void refusesAtOnce();
    void succeeds_data();
    void succeeds();
    void touchesOnlyTheNamedFile();
    void reportsFileSizeLimit_data();
    void reportsFileSizeLimit();
    void failsWhenOutputIsFull_data();
    void failsWhenOutputIsFull();
    void helpListsEveryStatus();
    void importReportShowsControlCharactersEscaped();
    void namesAndDescriptors_data();
    void namesAndDescriptors();
    void showNamesLeftoverCopy_data();
    void showNamesLeftoverCopy();
    void textFromFilesIsEscaped_data();
    void textFromFilesIsEscaped();
    void setWarnsOfItsDarkFileAsShowDoes();

private:
    // Runs the program with the arguments given to the shell's printf, so
    // that a row can hold any bytes ("\351"). `input` goes to standard
    // input through a pipe, or a file named "<file:NAME>" is opened as it.
    ProcessRun run(const QStringList &arguments, const QByteArray &input = {}, rlim_t fileSizeLimit = 0,
                   const QString &output = {});
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
    // Set from the row in namesAndDescriptors and cleared in init. A value like "cd dir && "
    // changes the folder the program starts in.
    QString m_before;   // shell commands run first, each ending in "&&"
    // Placed after the arguments; for example, "<&-" closes standard input for the program.
    QString m_redirect; // redirections of the program's descriptors
};

// Qt Test calls init before each row, so every row gets its own folder and both shell strings
// start empty.
void TestCliHostile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_before.clear();
    m_redirect.clear();
    QVERIFY(writeContent(path(QStringLiteral("default.kwm")), defaultSchemeFile));
    // The default scheme preceded by the three bytes of a UTF-8 byte-order mark.
    QVERIFY(writeContent(path(QStringLiteral("bom.kwm")), "\xEF\xBB\xBF" + defaultSchemeFile));
    QVERIFY(writeContent(path(QStringLiteral("old.kwm")), oldContent));
    QVERIFY(writeContent(path(QStringLiteral("old.html")), oldContent));
    QVERIFY(writeContent(path(QStringLiteral("large.kwm")), defaultSchemeFile));
    // truncate extends large.kwm to 16 × 1024 × 1024 + 1 = 16777217 bytes, one byte over the limit
    // named in the refusal; the added bytes read as zeros.
    QVERIFY(::truncate(QFile::encodeName(path(QStringLiteral("large.kwm"))).constData(), 16 * 1024 * 1024 + 1) == 0);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    // A FIFO with no writer: opening it for reading would block, and a write with no reader cannot
    // proceed, which the rows aimed at it rely on.
    QVERIFY(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo"))).constData(), 0644) == 0);
}

void TestCliHostile::cleanup()
{
    // Removes the folder tree before the QTemporaryDir is dropped.
    removeTreeNative(m_dir->path());
    m_dir.reset();
}

ProcessRun TestCliHostile::run(const QStringList &arguments, const QByteArray &input,
                               rlim_t fileSizeLimit, const QString &output)
{
    // The shell receives KOLBRIN_CLI as $0, the argument after the script, and exec replaces the
    // shell with it. The exit code, descriptors and limits are therefore the program's own.
    QString script = m_before + QStringLiteral("exec \"$0\"");
    for (const QString &argument : arguments)
        script += QStringLiteral(" \"$(printf -- '%1')\"").arg(argument);
    script += u' ' + m_redirect;
    ProcessOptions options;
    // Moves the state folder into the temporary folder, so state/mykolbrin is where
    // showNamesLeftoverCopy plants a copy and namesAndDescriptors looks for leftovers.
    options.environment.insert(QStringLiteral("XDG_STATE_HOME"), path(QStringLiteral("state")));
    options.workingDirectory = m_dir->path();
    options.standardOutputFile = output;
    if (input.startsWith("<file:"))
        options.standardInputFile = path(QString::fromUtf8(input.mid(6, input.size() - 7)));
    else
        options.input = input;
    // Captures the limit by value; the shell, and the program through exec, run under the limits
    // set here.
    options.childSetup = [fileSizeLimit] {
        if (boundMemory) {
            // 1 << 30 bytes is 1 GiB of address space, so reading /dev/zero or the oversized file
            // without bound fails inside it instead of filling memory.
            const rlimit memory = {rlim_t(1) << 30, rlim_t(1) << 30};
            ::setrlimit(RLIMIT_AS, &memory);
        }
        // Zero means no file size limit; reportsFileSizeLimit passes 100 bytes.
        if (fileSizeLimit) {
            const rlimit size = {fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &size);
        }
    };
    options.timeoutMs = 10000;
    const QStringList shell = {QStringLiteral("-c"), script, QStringLiteral(KOLBRIN_CLI)};
    // The shell's result is the program's, because the script ends in exec.
    ProcessRun result = runProcess(QStringLiteral("/bin/sh"), shell, options);
    if (!result.exitedNormally()) // the first comparison of the output then says why
        result.err.prepend(result.error.toUtf8() + ": ");
    return result;
}

void TestCliHostile::refusesAtOnce_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("err"); // %1 stands for the temporary folder

    QTest::newRow("pipe as scheme") << QStringList{"show", "fifo"} << QByteArray()
                                    << "kolbrin-cli: \"fifo\" ist eine Pipe und keine Schemadatei.\n";
    QTest::newRow("endless device") << QStringList{"show", "/dev/zero"} << QByteArray()
                                    << "kolbrin-cli: \"/dev/zero\" ist ein Gerät und keine Schemadatei.\n";
    QTest::newRow("folder") << QStringList{"check", "folder"} << QByteArray()
                            << "kolbrin-cli: \"folder\" ist ein Ordner und keine Schemadatei.\n";
    // html is given -o p.html, and refusesAtOnce then checks that p.html was not created.
    QTest::newRow("above the limit")
        << QStringList{"html", "large.kwm", "-o", "p.html"} << QByteArray()
        << "kolbrin-cli: \"large.kwm\" ist größer als 16 MiB (16777216 Bytes) und damit keine Schemadatei.\n";
    // The pipe can be read once only; "-" reads it.
    QTest::newRow("standard input as a file name")
        << QStringList{"show", "/dev/stdin"} << defaultSchemeFile
        << "kolbrin-cli: \"/dev/stdin\" ist eine Pipe und keine Schemadatei.\n";
    // /dev/full can be opened, but every write to it fails.
    QTest::newRow("new onto a full device") << QStringList{"new", "/dev/full"} << QByteArray()
                                            << "kolbrin-cli: In /dev/full kann nicht geschrieben werden.\n";
    QTest::newRow("new onto a pipe nobody reads") << QStringList{"new", "fifo"} << QByteArray()
                                                  << "kolbrin-cli: In fifo kann nicht geschrieben werden.\n";
    // new must refuse the oversized file without writing to it; refusesAtOnce checks that its size
    // is unchanged afterwards.
    QTest::newRow("new onto a file above the limit")
        << QStringList{"new", "large.kwm"} << QByteArray()
        << "kolbrin-cli: In large.kwm kann nicht geschrieben werden.\n";
    // printf turns \033, \t and \177 into bytes, and the message must show them as \x1B, \t and
    // \x7F.
    QTest::newRow("control characters are shown escaped")
        << QStringList{"show", "a\\033[31m\\tb\\177.kwm"} << QByteArray()
        << "kolbrin-cli: Die Schemadatei \"a\\x1B[31m\\tb\\x7F.kwm\" gibt es nicht.\n";
    QTest::newRow("name that is no UTF-8")
        << QStringList{"show", "real\\351.kwm"} << QByteArray()
        << "kolbrin-cli: Der Dateiname \"real\\xE9.kwm\" ist in der Zeichenkodierung des Systems nicht "
           "eindeutig und könnte eine andere Datei bezeichnen; die Datei wurde nicht angefasst.\n";
}

void TestCliHostile::refusesAtOnce()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, err);
    const ProcessRun result = run(arguments, input);
    // replace changes only the fetched copy, putting the temporary folder in for %1.
    QCOMPARE(QString::fromUtf8(result.err), err.replace(QStringLiteral("%1"), m_dir->path()));
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.exitCode, 1);
    // No refusal, including the one for new, may shorten or rewrite the oversized file.
    QCOMPARE(contentOf(path(QStringLiteral("large.kwm"))).size(), 16 * 1024 * 1024 + 1);
    QVERIFY(!QFile::exists(path(QStringLiteral("p.html"))));
}

// The report quotes what the page wrote; a CSS escape can make that an
// escape sequence of the terminal.
void TestCliHostile::importReportShowsControlCharactersEscaped()
{
    // In CSS, a single space after a hex escape such as \1b belongs to the escape, so the report
    // must show x, the escaped byte \x1B and y with no space between them.
    QVERIFY(writeContent(path(QStringLiteral("alt.css")),
                         "html { scrollbar-face-color: #3366cc; scrollbar-arrow-color: var(--x\\1b y); }"));
    const ProcessRun result = run({QStringLiteral("import"), QStringLiteral("alt.css"), QStringLiteral("-o"),
                                   QStringLiteral("alt.kwm")},
                                  {});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.contains("Arrow: \"var(--x\\x1By)\" ist nicht aufl\xC3\xB6sbar, bleibt beim Standard\n"),
             result.err.constData());
    // The raw escape byte must appear nowhere on standard error, not only in the line checked
    // above.
    QVERIFY(!result.err.contains('\x1B'));
}

void TestCliHostile::succeeds_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QString>("file"); // written by the call, or empty
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("scheme from a pipe") << QStringList{"show", "-"} << defaultSchemeFile << defaultShowText
                                        << QString() << QByteArray();
    QTest::newRow("scheme from a file as standard input")
        << QStringList{"show", "-"} << QByteArray("<file:bom.kwm>") << defaultShowText << QString() << QByteArray();
    // old.kwm has only an [Other] section. Read through standard input, it shows every colour as 0
    // #000000 and the options at their defaults.
    QTest::newRow("standard input without the section is black")
        << QStringList{"show", "-"} << QByteArray("<file:old.kwm>")
        << QByteArray("Arrow=0 #000000\nScrollbar=0 #000000\nDLight=0 #000000\nHighlight=0 #000000\n"
                      "Darkshadow=0 #000000\nShadow=0 #000000\nFace=0 #000000\nBackground=0 #000000\n")
               + defaultOptionsShowText
        << QString() << QByteArray();
    QTest::newRow("byte-order mark") << QStringList{"show", "bom.kwm"} << QByteArray() << defaultShowText
                                     << QString() << QByteArray();
    // bom.kwm already holds the default scheme; new keeps the mark in front and adds no second
    // section.
    QTest::newRow("new keeps the mark, one section")
        << QStringList{"new", "bom.kwm"} << QByteArray() << QByteArray() << "bom.kwm"
        << "\xEF\xBB\xBF" + defaultSchemeFile;
    // After "--", "-x.kwm" is a file name, not an option.
    QTest::newRow("-- ends the options") << QStringList{"new", "--", "-x.kwm"} << QByteArray() << QByteArray()
                                         << "-x.kwm" << defaultSchemeFile;
    QTest::newRow("--help after -- is a name")
        << QStringList{"new", "--", "--help"} << QByteArray() << QByteArray() << "--help" << defaultSchemeFile;
}

void TestCliHostile::succeeds()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, out);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    const ProcessRun result = run(arguments, input);
    // Standard error is compared first, so that a warning is what a failing row reports.
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.out, out);
    QCOMPARE(result.exitCode, 0);
    if (!file.isEmpty())
        QCOMPARE(contentOf(path(file)), content);
}

// "real\351.kwm" decodes to the same text as "real\357\277\275.kwm"; the
// first is refused and neither is touched, the second works as itself.
void TestCliHostile::touchesOnlyTheNamedFile()
{
    const QByteArray folder = QFile::encodeName(m_dir->path());
    const QByteArray latin = folder + "/real\xE9.kwm";
    const QByteArray replacement = folder + "/real\xEF\xBF\xBD.kwm";
    const QByteArray mixed("[Vorlind Kolbrin Farbschema]\r\nArrow=255\r\n");
    // O_EXCL makes the test fail if either name already exists. The names are passed as bytes
    // because the first one has no UTF-8 form.
    for (const auto &[name, content] : {std::pair{latin, defaultSchemeFile}, {replacement, mixed}}) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
        ::close(fd);
    }

    // Both show and new must refuse with status 1, and both files must keep their bytes after each
    // call; new in particular must not write to the other file whose name decodes to the same
    // text.
    for (const QString &command : {QStringLiteral("show"), QStringLiteral("new")}) {
        const ProcessRun refused = run({command, QStringLiteral("real\\351.kwm")});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.startsWith("kolbrin-cli: Der Dateiname \"real\\xE9.kwm\" "), refused.err.constData());
        QCOMPARE(refused.out, QByteArray());
        QCOMPARE(contentOfNative(latin), defaultSchemeFile);
        QCOMPARE(contentOfNative(replacement), mixed);
    }

    // Given as its own bytes, this name is valid UTF-8. show reads that file, printing its
    // Arrow=255 as 255 #FF0000 and its missing keys as 0.
    const ProcessRun shown = run({QStringLiteral("show"), QStringLiteral("real\\357\\277\\275.kwm")});
    QCOMPARE(shown.err, QByteArray());
    QVERIFY2(shown.out.startsWith("Arrow=255 #FF0000\nScrollbar=0 #000000\n"), shown.out.constData());
    QCOMPARE(shown.exitCode, 0);
}

void TestCliHostile::reportsFileSizeLimit_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("scheme") << QStringList{"new", "old.kwm"} << "old.kwm"
                            << QByteArray("kolbrin-cli: In old.kwm kann nicht geschrieben werden.\n");
    QTest::newRow("page") << QStringList{"html", "default.kwm", "-o", "old.html"} << "old.html"
                          << QByteArray("kolbrin-cli: Stream-Schreibfehler.\n");
}

// The limit is set in the child with SIGXFSZ at its default, which would end
// the program without a word unless it ignores the signal itself.
void TestCliHostile::reportsFileSizeLimit()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QByteArray, err);
    // Calls with a file size limit of 100 bytes; the write must fail with status 1 and leave the
    // old content in place.
    const ProcessRun result = run(arguments, {}, 100);
    QCOMPARE(result.err, err);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(contentOf(path(file)), oldContent);
    // The six entries are the five files written in init plus the FIFO, which QDir::System lists;
    // a seventh would be a copy left behind by the failed write.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 6);
}

void TestCliHostile::failsWhenOutputIsFull_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("help") << QStringList{"--help"};
    QTest::newRow("version") << QStringList{"--version"};
    QTest::newRow("help of a command") << QStringList{"show", "--help"};
    QTest::newRow("show") << QStringList{"show", "default.kwm"};
}

void TestCliHostile::failsWhenOutputIsFull()
{
    QFETCH(QStringList, arguments);
    // Standard output goes to /dev/full, and 0 means no file size limit.
    const ProcessRun result = run(arguments, {}, 0, QStringLiteral("/dev/full"));
    // Even --help and --version must report the failed write and end with status 1.
    QCOMPARE(result.err, QByteArray("kolbrin-cli: Stream-Schreibfehler.\n"));
    QCOMPARE(result.exitCode, 1);
}

void TestCliHostile::helpListsEveryStatus()
{
    const ProcessRun help = run({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    const QString text = QString::fromUtf8(help.out);
    // Only the presence of each status line is checked, not its wording.
    for (const QString &status : {QStringLiteral("Status 1"), QStringLiteral("Status 2"), QStringLiteral("Status 3")})
        QVERIFY2(text.contains(status), qPrintable(status));
}

void TestCliHostile::namesAndDescriptors_data()
{
    QTest::addColumn<QString>("before"); // shell commands, each ending in "&&"
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("redirect");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QString>("err");      // %1 stands for the temporary folder
    QTest::addColumn<QByteArray>("file");  // relative to the temporary folder, in bytes
    QTest::addColumn<QByteArray>("content"); // its start; noFileContent: it must not exist

    // The start of every page html writes, with CRLF line ends.
    const QByteArray page("<html>\r\n<head>\r\n<style type=\"text/css\">\r\n");
    // -o takes the next argument as the page's name even when it looks like an option.
    QTest::newRow("-h after -o is the page's name")
        << QString() << QStringList{"html", "default.kwm", "-o", "-h"} << QString() << 0 << QByteArray() << QString()
        << QByteArray("-h") << page;
    // "-" as the target sends the scheme to standard output, and no file named "-" may exist
    // afterwards.
    QTest::newRow("new - writes standard output")
        << QString() << QStringList{"new", "-"} << QString() << 0 << defaultSchemeFile << QString()
        << QByteArray("-") << noFileContent;
    const QString noInput = QStringLiteral("kolbrin-cli: Die Schemadatei \"-\" (die Standardeingabe) kann nicht "
                                           "gelesen werden: Die Standardeingabe ist geschlossen oder nicht zum Lesen "
                                           "geöffnet.\n");
    // "<&-" closes descriptor 0 and "0>/dev/null" opens it for writing only; both must give the
    // same message and status 1.
    QTest::newRow("closed standard input is no input")
        << QString() << QStringList{"show", "-"} << "<&-" << 1 << QByteArray() << noInput << QByteArray()
        << QByteArray();
    QTest::newRow("standard input open for writing only")
        << QString() << QStringList{"html", "-"} << "0>/dev/null" << 1 << QByteArray() << noInput << QByteArray()
        << QByteArray();
    // With descriptor 1 closed, new must still write s.kwm, print nothing and end with status 0.
    QTest::newRow("closed standard output is no file")
        << QString() << QStringList{"new", "s.kwm"} << ">&-" << 0 << QByteArray() << QString()
        << QByteArray("s.kwm") << defaultSchemeFile;

    // 251 'n' + ".kwm" makes a 255-byte name, the most a single name may hold on common Linux file
    // systems.
    const QByteArray longName = QByteArray(251, 'n') + ".kwm";
    const QString shellName = QString::fromLatin1(longName);
    QTest::newRow("name of 255 bytes, new")
        << QString() << QStringList{"new", shellName} << QString() << 0 << QByteArray() << QString() << longName
        << defaultSchemeFile;
    // The content check uses startsWith, so the file must begin with its old content followed by
    // the default scheme.
    QTest::newRow("name of 255 bytes, replaced")
        << QStringLiteral("cp old.kwm %1 && ").arg(shellName) << QStringList{"new", shellName} << QString() << 0
        << QByteArray() << QString() << longName << oldContent + defaultSchemeFile;
    // h is a hard link to the same file. If the new content had been written to a fresh file and
    // renamed over the name, h would still hold only the old bytes, so h showing the new start
    // proves the write happened in place.
    QTest::newRow("name of 255 bytes, in place through a hard link")
        << QStringLiteral("cp old.kwm %1 && ln %1 h && ").arg(shellName) << QStringList{"new", shellName}
        << QString() << 0 << QByteArray() << QString() << QByteArray("h") << oldContent + defaultSchemeFile;

    // Creates and enters a folder whose name holds the byte 0xE9 before exec, so the program
    // starts inside it.
    const QString intoOddFolder = QStringLiteral("mkdir \"$(printf 'dir\\351')\" && cd \"$(printf 'dir\\351')\" && "
                                                 "cp ../default.kwm . && ");
    QTest::newRow("working folder that is no UTF-8, new")
        << intoOddFolder << QStringList{"new", "x.kwm"} << QString() << 0 << QByteArray() << QString()
        << QByteArray("dir\xE9/x.kwm") << defaultSchemeFile;
    QTest::newRow("working folder that is no UTF-8, page")
        << intoOddFolder << QStringList{"html", "default.kwm", "-o", "p.html"} << QString() << 0 << QByteArray()
        << QString() << QByteArray("dir\xE9/p.html") << page;
    // The message must show the full path with the byte written as \xE9, and the missing folder
    // must not be created.
    QTest::newRow("working folder that is no UTF-8, its bytes in a message")
        << intoOddFolder << QStringList{"html", "default.kwm", "-o", "missing/p.html"} << QString() << 1
        << QByteArray()
        << "kolbrin-cli: Datei \"%1/dir\\xE9/missing/p.html\" kann nicht erstellt werden. Datei oder Ordner "
           "nicht gefunden.\n"
        << QByteArray("dir\xE9/missing") << noFileContent;
}

void TestCliHostile::namesAndDescriptors()
{
    QFETCH(QString, before);
    QFETCH(QStringList, arguments);
    QFETCH(QString, redirect);
    QFETCH(int, exit);
    QFETCH(QByteArray, out);
    QFETCH(QString, err);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, content);
    m_before = before;
    m_redirect = redirect;
    const ProcessRun result = run(arguments);
    QCOMPARE(QString::fromUtf8(result.err), err.replace(QStringLiteral("%1"), m_dir->path()));
    QCOMPARE(result.out, out);
    QCOMPARE(result.exitCode, exit);
    if (!file.isEmpty()) {
        // Built from bytes, since file may hold the folder name that has no UTF-8 form.
        const QByteArray written = contentOfNative(QFile::encodeName(m_dir->path()) + '/' + file);
        QVERIFY2(written.startsWith(content), written.left(200).constData());
    }
    // No copy is left in the folder or the state folder.
    QCOMPARE(QDir(path(QStringLiteral("state/mykolbrin"))).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestCliHostile::showNamesLeftoverCopy_data()
{
    QTest::addColumn<QString>("copy"); // %1: the temporary folder, %2: it with "%" for "/"
    QTest::addColumn<bool>("named");
    // A copy's name is the file's name, a dot, six characters and '~'.
    QTest::newRow("beside the file") << "%1/default.kwm.Ab12Cd~" << true;
    QTest::newRow("in the state folder") << "%1/state/mykolbrin/%2%default.kwm.xY34zW~" << true;
    QTest::newRow("a name one letter short is no copy") << "%1/default.kwm.Ab12C~" << false;
    QTest::newRow("a copy of another file") << "%1/old.kwm.Ab12Cd~" << false;
}

// A save killed while writing in place leaves its copy of the old content;
// show says where it is, on standard error, after the colours.
void TestCliHostile::showNamesLeftoverCopy()
{
    QFETCH(QString, copy);
    QFETCH(bool, named);
    QString folded = m_dir->path();
    // For example, "/tmp/x" becomes "%tmp%x", so the copy in the state folder is
    // "state/mykolbrin/%tmp%x%default.kwm.xY34zW~".
    folded.replace(u'/', u'%');
    copy.replace(QStringLiteral("%2"), folded).replace(QStringLiteral("%1"), m_dir->path());
    QVERIFY(QDir().mkpath(path(QStringLiteral("state/mykolbrin"))));
    QVERIFY(writeContent(copy, oldContent));
    const ProcessRun result = run({QStringLiteral("show"), QStringLiteral("default.kwm")});
    // The colours on standard output are unchanged; the notice goes to standard error only.
    QCOMPARE(result.out, defaultShowText);
    QCOMPARE(QString::fromUtf8(result.err),
             named ? QStringLiteral("kolbrin-cli: Hinweis: Ein abgebrochenes Speichern hat eine Kopie des alten "
                                    "Inhalts hinterlassen: ") + copy + u'\n'
                   : QString());
    QCOMPARE(result.exitCode, 0);
}

void TestCliHostile::textFromFilesIsEscaped_data()
{
    QTest::addColumn<QByteArray>("name"); // a file to write first, in bytes
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QByteArray>("out"); // a line that standard output holds, or empty
    QTest::addColumn<QByteArray>("err"); // a line that standard error holds, or empty

    // An empty scheme section and an options section that ends in "DarkFile="; each row appends
    // the value to it.
    const QByteArray options("[Vorlind Kolbrin Farbschema]\r\n[Vorlind Kolbrin Optionen]\r\nDark=file\r\nDarkFile=");
    // A page with a light colour and a dark one inside a prefers-color-scheme media block.
    const QByteArray darkPage("html { scrollbar-face-color: #3366cc }\n"
                              "@media (prefers-color-scheme: dark) { html { scrollbar-face-color: #112233 } }\n");
    // An arrow colour whose var(-- reference each row completes with its own text.
    const QByteArray unresolvable("html { scrollbar-face-color: #3366cc; scrollbar-arrow-color: var(--");
    const QByteArray eightMegabytes(8 * 1024 * 1024, 'a');

    // The raw escape and bell bytes in the value must print as \x1B and \x07.
    QTest::newRow("show: a dark file of escape sequences")
        << QByteArray("e.kwm") << options + "\x1B]0;PWNED\x07\x1B[2J\r\n" << QStringList{"show", "e.kwm"} << 0
        << QByteArray("DarkFile=\\x1B]0;PWNED\\x07\\x1B[2J\n") << QByteArray();
    QTest::newRow("show: a dark file with bidirectional controls")
        << QByteArray("b.kwm") << options + "a\xE2\x80\xAE" "b\xE2\x81\xA6" "c\xE2\x80\xAA" "d\xE2\x81\xA9" "e\r\n"
        << QStringList{"show", "b.kwm"} << 0 << QByteArray("DarkFile=a\\u202Eb\\u2066c\\u202Ad\\u2069e\n")
        << QByteArray();
    // The page's own name holds an escape sequence and a bidirectional control. Without -o, import
    // prints the scheme with CRLF lines on standard output, naming the page as DarkFile.
    QTest::newRow("import without -o: the page's name as the dark file")
        << QByteArray("p\x1B[2J\xE2\x80\xAE.css") << darkPage << QStringList{"import", "p\\033[2J\\342\\200\\256.css"}
        << 0 << QByteArray("DarkFile=p\\x1B[2J\\u202E.css\r\n") << QByteArray();
    QTest::newRow("import: bidirectional controls in a value")
        << QByteArray("v.css") << unresolvable + "x\xE2\x80\xAEy) }" << QStringList{"import", "v.css", "-o", "v.kwm"}
        << 0 << QByteArray()
        << QByteArray("Arrow: \"var(--x\\u202Ey)\" ist nicht aufl\xC3\xB6sbar, bleibt beim Standard\n");
    // "var(--" + 8388608 'a' + ")" is 8388615 characters. The message keeps the first 60, "var(--"
    // plus 54 'a', followed by an ellipsis and the count.
    QTest::newRow("import: a value of 8 MB")
        << QByteArray("l.css") << unresolvable + eightMegabytes + ") }" << QStringList{"import", "l.css", "-o", "l.kwm"}
        << 0 << QByteArray()
        << "Arrow: \"var(--" + QByteArray(54, 'a') + "\xE2\x80\xA6 (8388615 Zeichen)\" ist nicht aufl\xC3\xB6sbar, "
           "bleibt beim Standard\n";
    // "../" + 8388608 'a' is 8388611 characters; "../" plus 57 'a' again makes 60.
    QTest::newRow("import: a link address of 8 MB")
        << QByteArray("l.html")
        << "<link rel=stylesheet href=\"../" + eightMegabytes
           + "\"><style>html { scrollbar-face-color: #3366cc }</style>"
        << QStringList{"import", "l.html", "-o", "l.kwm"} << 0 << QByteArray()
        << "Stilvorlage \"../" + QByteArray(57, 'a')
           + "\xE2\x80\xA6 (8388611 Zeichen)\" \xC3\xBC" "bersprungen: nur Dateien im Ordner der Seite oder darunter "
             "werden gelesen\n";
    // A 100-character value is likewise cut to 60 characters, with its length given.
    QTest::newRow("show: a long value in a warning")
        << QByteArray("w.kwm") << "[Vorlind Kolbrin Farbschema]\r\nFace=" + QByteArray(100, 'x') + "\r\n"
        << QStringList{"show", "w.kwm"} << 0 << QByteArray()
        << "kolbrin-cli: w.kwm: Face=\"" + QByteArray(60, 'x')
           + "\xE2\x80\xA6 (100 Zeichen)\": keine Zahl, es gilt 0 (Schwarz)\n";
    QTest::newRow("an error: bidirectional controls in a name")
        << QByteArray() << QByteArray() << QStringList{"show", "x\\342\\200\\256y.kwm"} << 1 << QByteArray()
        << QByteArray("kolbrin-cli: Die Schemadatei \"x\\u202Ey.kwm\" gibt es nicht.\n");
}

// Whatever a file or a page holds reaches the terminal as text: control
// characters and bidirectional controls escaped on both outputs, and a long
// value or address in a message cut, with its length.
void TestCliHostile::textFromFilesIsEscaped()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, arguments);
    QFETCH(int, exit);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    if (!name.isEmpty())
        QVERIFY(writeContent(QFile::decodeName(QFile::encodeName(m_dir->path()) + '/' + name), content));
    const ProcessRun result = run(arguments);
    // Cut to 2000 characters so that a failure does not print megabytes.
    QVERIFY2(result.exitCode == exit, result.report().left(2000).constData());
    QVERIFY2(result.out.contains(out), result.out.left(2000).constData());
    QVERIFY2(result.err.contains(err), result.err.left(2000).constData());
    // Neither output may hold the escape or bell byte, or the UTF-8 bytes of the four
    // bidirectional controls the rows use.
    for (const QByteArray &text : {result.out, result.err}) {
        QVERIFY(!text.contains('\x1B'));
        QVERIFY(!text.contains('\x07'));
        for (const char *bidi : {"\xE2\x80\xAA", "\xE2\x80\xAE", "\xE2\x81\xA6", "\xE2\x81\xA9"})
            QVERIFY(!text.contains(bidi));
    }
    // Under 4096 bytes, so no 8 MB value reaches standard error whole.
    QVERIFY2(result.err.size() < 4096, result.err.left(2000).constData());
}

// A dark file whose colours cannot be read: set names the same values as
// show does for that file.
void TestCliHostile::setWarnsOfItsDarkFileAsShowDoes()
{
    // "#3366CC" is not a number, so show falls back to 0 and warns.
    QVERIFY(writeContent(path(QStringLiteral("d.kwm")), "[Vorlind Kolbrin Farbschema]\r\nFace=#3366CC\r\n"));
    const QByteArray warning("kolbrin-cli: d.kwm: Face=\"#3366CC\": keine Zahl, es gilt 0 (Schwarz)\n");
    const ProcessRun show = run({QStringLiteral("show"), QStringLiteral("d.kwm")});
    QCOMPARE(show.err, warning);
    // d.kwm is given to set as its dark file, and set must read it and print the same warning
    // line, naming d.kwm.
    const ProcessRun set = run({QStringLiteral("set"), QStringLiteral("default.kwm"), QStringLiteral("--dark"),
                                QStringLiteral("d.kwm")});
    QCOMPARE(set.err, warning);
    QCOMPARE(set.exitCode, 0);
}

QTEST_GUILESS_MAIN(TestCliHostile)
#include "tst_clihostile.moc"
