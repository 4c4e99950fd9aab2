// The Debian package: CPack builds it from this build tree, its file list and
// control fields are those a desktop needs, and the programs unpacked from it
// into a scratch root run: kolbrin-cli reports its version, kolbrin opens
// its window on a private X server, and an ordinary user, who cannot write
// to the installed program's folder, saves a scheme under the proposed name.

#include "displaysession.h"
#include "toolrun.h"
#include "waiting.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The process is asked to end first and only killed if it has not finished within
// waitForFinished's default wait, so a failed check does not leave it running.
void stopProgram(QProcess &program)
{
    program.terminate();
    if (!program.waitForFinished())
        program.kill();
}

} // namespace

// initTestCase builds and unpacks the package once; every later slot reads m_deb or m_root, and
// those that run a program start a private X server of their own.
class TestPackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileList();
    void control_data();
    void control();
    void installedTreeValidates();
    void programsReportTheirVersion_data();
    void programsReportTheirVersion();
    void schemeOpensInStudioByFileType();
    void windowOpens();
    void schemeSavedWhereUserCanWrite_data();
    void schemeSavedWhereUserCanWrite();

private:
    QString field(const QString &name) const;

    // This scratch folder holds CPack's output and the unpacked tree, and is removed with the test
    // object.
    QTemporaryDir m_work;
    // This is the path of the one package that CPack wrote.
    QString m_deb;
    // dpkg -x unpacks into this folder, which stands in for the root of an installed system.
    QString m_root;
};

void TestPackage::initTestCase()
{
    REQUIRE_TOOL("dpkg");
    REQUIRE_TOOL("dpkg-deb");
    REQUIRE_TOOL("dpkg-shlibdeps"); // CPack's shlibdeps step; without it Depends stays short
    REQUIRE_TOOL("file");           // CPack finds the ELF files to examine with it
    QVERIFY(m_work.isValid());

    const QString out = m_work.filePath(QStringLiteral("out"));
    // CPack runs with the build tree's config and writes into out through -B, so the package files
    // land in the scratch folder.
    const ProcessRun cpack = runProcess(QStringLiteral(KOLBRIN_CPACK_COMMAND),
                                     {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                      QStringLiteral(KOLBRIN_CPACK_CONFIG), QStringLiteral("-B"), out});
    QVERIFY2(cpack.started && cpack.exitCode == 0, cpack.report());
    const QStringList debs = QDir(out).entryList({QStringLiteral("*.deb")}, QDir::Files);
    // The file name pins the package name, version, revision and architecture; a change to any of
    // them must be made here too.
    QCOMPARE(debs, QStringList{QStringLiteral("mykolbrin_2.5.0.0-1_amd64.deb")});
    m_deb = QDir(out).filePath(debs.first());

    m_root = m_work.filePath(QStringLiteral("root"));
    // dpkg -x only unpacks files and runs no maintainer scripts or triggers, which is why
    // schemeOpensInStudioByFileType runs the cache updates itself.
    const ProcessRun unpack = runProcess(QStringLiteral("dpkg"), {QStringLiteral("-x"), m_deb, m_root});
    QVERIFY2(unpack.started && unpack.exitCode == 0, unpack.report());
}

void TestPackage::fileList()
{
    const ProcessRun list = runProcess(QStringLiteral("dpkg"), {QStringLiteral("-c"), m_deb});
    QVERIFY2(list.started && list.exitCode == 0, list.report());

    // "-rw-r--r-- root/root  591 2026-12-15 21:58 ./usr/share/..."
    static const QRegularExpression line(QStringLiteral("^(\\S+) (\\S+) +\\d+ \\S+ \\S+ \\./(.*)$"));
    QStringList files;
    for (const QString &text : QString::fromUtf8(list.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = line.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        // Every entry, directories included, must belong to root.
        QCOMPARE(match.captured(2), QStringLiteral("root/root"));
        const QString mode = match.captured(1);
        const QString path = match.captured(3);
        // Directories are checked for their mode and then skipped, so files holds regular files
        // only.
        if (mode.startsWith(QLatin1Char('d'))) {
            QCOMPARE(mode, QStringLiteral("drwxr-xr-x"));
            continue;
        }
        // Only files under usr/bin may be executable: usr/bin/kolbrin must be -rwxr-xr-x, an icon
        // -rw-r--r--.
        QCOMPARE(mode, path.startsWith(QLatin1String("usr/bin/")) ? QStringLiteral("-rwxr-xr-x")
                                                                   : QStringLiteral("-rw-r--r--"));
        files << path;
    }

    // The list must match exactly, so a file added to or dropped from the package must be added to
    // or dropped from it here.
    QStringList expected = {
        QStringLiteral("usr/bin/kolbrin"),
        QStringLiteral("usr/bin/kolbrin-cli"),
        QStringLiteral("usr/bin/kolbrin-studio"),
        QStringLiteral("usr/share/applications/de.vorlind.mykolbrin.desktop"),
        QStringLiteral("usr/share/applications/de.vorlind.mykolbrin.studio.desktop"),
        QStringLiteral("usr/share/metainfo/de.vorlind.mykolbrin.metainfo.xml"),
        QStringLiteral("usr/share/mime/packages/de.vorlind.mykolbrin.xml"),
        QStringLiteral("usr/share/icons/hicolor/scalable/apps/de.vorlind.mykolbrin.svg"),
        QStringLiteral("usr/share/icons/hicolor/scalable/mimetypes/application-x-kolbrin-scheme.svg"),
        QStringLiteral("usr/share/man/man1/kolbrin.1.gz"),
        QStringLiteral("usr/share/man/man1/kolbrin-cli.1.gz"),
        QStringLiteral("usr/share/man/man1/kolbrin-studio.1.gz"),
        QStringLiteral("usr/share/bash-completion/completions/kolbrin-cli"),
        QStringLiteral("usr/share/zsh/vendor-completions/_kolbrin-cli"),
        QStringLiteral("usr/share/fish/vendor_completions.d/kolbrin-cli.fish"),
        QStringLiteral("usr/share/doc/mykolbrin/copyright"),
        QStringLiteral("usr/share/doc/mykolbrin/changelog.Debian.gz"),
        QStringLiteral("usr/share/lintian/overrides/mykolbrin"),
    };
    for (const char *preset : {"dunkel", "flieder", "hoher-kontrast", "klassisch-grau", "nachtblau", "ozean",
                               "sand", "wald"})
        expected << QStringLiteral("usr/share/mykolbrin/schemes/%1.kwm").arg(QLatin1String(preset));
    // Each of the seven sizes gives two PNG files, the application icon and the file-type icon.
    for (const char *size : {"16", "22", "24", "32", "48", "64", "128"}) {
        const QString folder = QStringLiteral("usr/share/icons/hicolor/%1x%1/").arg(QLatin1String(size));
        expected << folder + QStringLiteral("apps/de.vorlind.mykolbrin.png")
                 << folder + QStringLiteral("mimetypes/application-x-kolbrin-scheme.png");
    }
    // Both lists are sorted, so the order of dpkg's listing does not matter.
    files.sort();
    expected.sort();
    QCOMPARE(files, expected);
}

QString TestPackage::field(const QString &name) const
{
    // dpkg-deb -f prints the named control field, and trimmed drops its final newline; a missing
    // field gives empty text, which fails every pattern below.
    return QString::fromUtf8(runProcess(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_deb, name}).out).trimmed();
}

void TestPackage::control_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern"); // a regular expression the whole field must match

    QTest::newRow("package") << "Package" << "mykolbrin";
    QTest::newRow("version") << "Version" << "2\\.5\\.0\\.0-1";
    QTest::newRow("section") << "Section" << "web";
    // shlibdeps found the Qt libraries; the platform plugin is named by hand.
    QTest::newRow("depends")
        << "Depends"
        << "(?=.*\\bqt6-wayland\\b)(?=.*\\bfonts-dejavu-extra\\b)(?=.*\\blibqt6widgets6 \\(>= [^)]+\\))(?=.*\\blibqt6gui6\\b)"
           "(?=.*\\blibqt6core6\\b)(?=.*\\blibc6 \\(>= [^)]+\\)).*";
    // The field must be a name followed by an address in angle brackets.
    QTest::newRow("maintainer") << "Maintainer" << ".+ <.+@.+>";
}

void TestPackage::control()
{
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    const QString value = field(name);
    // anchoredPattern makes the whole field match; in the Depends pattern each lookahead scans the
    // field from its start, so the packages may appear in any order and the final .* then has to
    // reach the end.
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(value).hasMatch(),
             qPrintable(name + QStringLiteral(": ") + value));
}

void TestPackage::installedTreeValidates()
{
    REQUIRE_TOOL("appstreamcli");
    REQUIRE_TOOL("desktop-file-validate");
    // The metainfo, its desktop entry and icons checked together, as installed.
    const ProcessRun tree = runProcess(QStringLiteral("appstreamcli"),
                                    {QStringLiteral("validate-tree"), QStringLiteral("--no-net"),
                                     QStringLiteral("--strict"), QStringLiteral("--no-color"), m_root});
    // validate-tree checks the unpacked root as it would be installed, with no network and with
    // warnings failing too.
    QVERIFY2(tree.started && tree.exitCode == 0, tree.report());
    const ProcessRun entry = runProcess(QStringLiteral("desktop-file-validate"),
                                     {m_root + QStringLiteral("/usr/share/applications/de.vorlind.mykolbrin.desktop")});
    // The output must also be empty, so a finding printed with exit code 0 still fails.
    QVERIFY2(entry.started && entry.exitCode == 0 && entry.out.isEmpty(), entry.report());
}

void TestPackage::programsReportTheirVersion_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("kolbrin-cli") << QStringLiteral("kolbrin-cli");
    QTest::newRow("kolbrin-studio") << QStringLiteral("kolbrin-studio");
}

// Without a display: the answer needs none.
void TestPackage::programsReportTheirVersion()
{
    QFETCH(QString, program);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With both display variables gone, a passing run shows that --version answers without any
    // display.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const ProcessRun version = runProcess(m_root + QStringLiteral("/usr/bin/") + program, {QStringLiteral("--version")},
                                          {.environment = environment});
    QVERIFY2(version.started && version.exitCode == 0, version.report());
    // The output must be exactly the program's name, a space, the version and a single newline.
    QCOMPARE(QString::fromUtf8(version.out), program + QStringLiteral(" 2.5.0.0\n"));
}

// A scheme opened by its file type, as a file manager opens it: xdg-open on
// a GNOME desktop hands it to gio, which finds the type in the package's
// MIME file and the program in its desktop entry. The Studio's window then
// names the file.
void TestPackage::schemeOpensInStudioByFileType()
{
    REQUIRE_TOOL("xdotool");
    REQUIRE_TOOL("xdg-open");
    REQUIRE_TOOL("gio");
    REQUIRE_TOOL("update-mime-database");
    REQUIRE_TOOL("update-desktop-database");
    const QString share = m_root + QStringLiteral("/usr/share");
    // What the dpkg triggers of shared-mime-info and desktop-file-utils do
    // when the package is installed.
    const ProcessRun mime = runProcess(QStringLiteral("update-mime-database"), {share + QStringLiteral("/mime")});
    QVERIFY2(mime.started && mime.exitCode == 0, mime.report());
    const ProcessRun entries = runProcess(QStringLiteral("update-desktop-database"),
                                          {share + QStringLiteral("/applications")});
    QVERIFY2(entries.started && entries.exitCode == 0, entries.report());

    QTemporaryDir home;
    // The scheme file lives in the scratch home, so gio and the Studio see no file of the
    // tester's.
    const QString scheme = home.filePath(QStringLiteral("marke.kwm"));
    QFile file(scheme);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Vorlind Kolbrin Farbschema]\r\nFace=3304254\r\n");
    file.close();

    DisplaySession display;
    QVERIFY2(display.start(), qPrintable(display.error()));
    QProcessEnvironment environment = display.clientEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    // The package's share comes first, so its MIME cache and desktop entries are found, and the
    // system's share after it for the base types.
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), share + QStringLiteral(":/usr/share"));
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    // The scratch usr/bin goes ahead of PATH, so the command named by the desktop entry resolves
    // to the unpacked Studio.
    environment.insert(QStringLiteral("PATH"), m_root + QStringLiteral("/usr/bin:") + environment.value(QStringLiteral("PATH")));
    const ProcessRun type = runProcess(QStringLiteral("gio"), {QStringLiteral("info"), QStringLiteral("-a"),
                                                               QStringLiteral("standard::content-type"), scheme},
                                       {.environment = environment});
    // The type is checked before anything is opened, so a failure here points at the MIME data
    // rather than at the launch.
    QVERIFY2(type.out.contains("application/x-kolbrin-scheme"), type.report());

    // The program that gio starts inherits xdg-open's output: a pipe that
    // closes with xdg-open would end it at its first message.
    QProcess open;
    open.setProcessEnvironment(environment);
    open.setStandardOutputFile(QProcess::nullDevice());
    open.setStandardErrorFile(QProcess::nullDevice());
    open.start(QStringLiteral("xdg-open"), {scheme});
    // This waits up to 60 seconds for xdg-open itself; the Studio it starts keeps running after
    // it.
    QVERIFY2(open.waitForFinished(60000), qPrintable(open.errorString()));
    QCOMPARE(open.exitStatus(), QProcess::NormalExit);
    QCOMPARE(open.exitCode(), 0);
    const auto findWindow = [&environment] {
        const ProcessRun search = runProcess(
            QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^marke\\.kwm \u2013 MyKolbrin Studio$")},
            {.environment = environment});
        return QString::fromUtf8(search.out).trimmed();
    };
    QString window;
    // This lists the title of every window the search finds ("%@" stands for all of them), and is
    // used only in the failure message.
    const auto windowNames = [&environment] {
        return QString::fromUtf8(runProcess(QStringLiteral("xdotool"),
                                            {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("."),
                                             QStringLiteral("getwindowname"), QStringLiteral("%@")},
                                            {.environment = environment})
                                     .out);
    };
    // The assignment inside the condition keeps the last non-empty result in window for the checks
    // below.
    QVERIFY2(waitUntil([&] { return !(window = findWindow()).isEmpty(); }),
             qPrintable(waitedInVain(QStringLiteral("the Studio's window for marke.kwm")) + QStringLiteral("; windows: ")
                        + windowNames()));
    const ProcessRun pid = runProcess(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), window},
                                      {.environment = environment});
    const qint64 studio = QString::fromUtf8(pid.out).trimmed().toLongLong();
    QVERIFY2(studio > 0, pid.report());
    // /proc/PID/exe shows which binary owns the window, so a Studio found elsewhere on PATH would
    // fail here.
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(studio)).symLinkTarget(),
             m_root + QStringLiteral("/usr/bin/kolbrin-studio"));
    ::kill(pid_t(studio), SIGTERM);
}

void TestPackage::windowOpens()
{
    REQUIRE_TOOL("xdotool");

    DisplaySession display;
    QVERIFY2(display.start(), qPrintable(display.error()));
    const QProcessEnvironment environment = display.clientEnvironment();

    QProcess kolbrin;
    kolbrin.setProcessEnvironment(environment);
    // Merged channels let the failure message show everything the program printed, in order.
    kolbrin.setProcessChannelMode(QProcess::MergedChannels);
    kolbrin.start(m_root + QStringLiteral("/usr/bin/kolbrin"), {});
    QVERIFY2(kolbrin.waitForStarted(), qPrintable(kolbrin.errorString()));
    // The guard is declared after display and so runs before display's destructor, ending kolbrin
    // even when a check returns early.
    auto stopKolbrin = qScopeGuard([&kolbrin] {
        kolbrin.terminate();
        if (!kolbrin.waitForFinished())
            kolbrin.kill();
    });

    const auto findWindow = [&environment] {
        const ProcessRun search = runProcess(
            QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Vorlind MyKolbrin$")},
            {.environment = environment});
        return QString::fromUtf8(search.out).trimmed();
    };
    QString window;
    // The wait also ends when kolbrin exits, so a crash at start costs no full wait; the next
    // check then reports its exit status and output.
    QVERIFY2(waitUntil([&] { return !(window = findWindow()).isEmpty() || kolbrin.state() != QProcess::Running; }),
             qPrintable(waitedInVain(QStringLiteral("the installed program's window"))));
    QVERIFY2(kolbrin.state() == QProcess::Running,
             qPrintable(QStringLiteral("kolbrin ended with status %1 (%2):\n%3")
                            .arg(kolbrin.exitCode())
                            .arg(kolbrin.exitStatus() == QProcess::NormalExit ? QStringLiteral("exit")
                                                                              : QStringLiteral("crash"))
                            .arg(QString::fromUtf8(kolbrin.readAll()))));
    // A newline would mean more than one window with this title.
    QVERIFY2(!window.isEmpty() && !window.contains(QLatin1Char('\n')), qPrintable(window));

    // The window belongs to the program from the scratch root.
    const ProcessRun pid = runProcess(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), window},
                                     {.environment = environment});
    // The window must belong to the process started here, not to another kolbrin.
    QCOMPARE(QString::fromUtf8(pid.out).trimmed(), QString::number(kolbrin.processId()));

    // Its class is the desktop entry's StartupWMClass, so docks show the entry's icon.
    REQUIRE_TOOL("xprop");
    const ProcessRun wmClass = runProcess(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_CLASS")},
                                       {.environment = environment});
    // This is xprop's exact line, instance name first and class second.
    QCOMPARE(QString::fromUtf8(wmClass.out), QStringLiteral("WM_CLASS(STRING) = \"kolbrin\", \"MyKolbrin\"\n"));
}

void TestPackage::schemeSavedWhereUserCanWrite_data()
{
    QTest::addColumn<bool>("documentsFolder"); // whether $HOME/Documents exists
    QTest::newRow("documents folder") << true;
    // Without a Documents folder, the proposed name must resolve to home itself.
    QTest::newRow("no documents folder: home") << false;
}

// The installed program's folder is root's. Run as an ordinary user, its first
// "Schema Speichern" with the proposed name lands where that user may write.
void TestPackage::schemeSavedWhereUserCanWrite()
{
    QFETCH(bool, documentsFolder);
    REQUIRE_TOOL("xdotool");

    // A separate home, TMPDIR and XDG_RUNTIME_DIR keep the program from writing into the tester's
    // own folders.
    QTemporaryDir home, temp, runtime;
    QVERIFY(home.isValid() && temp.isValid() && runtime.isValid());
    const QString documents = home.filePath(QStringLiteral("Documents"));
    if (documentsFolder)
        QVERIFY(QDir().mkdir(documents));

    const QString program = m_root + QStringLiteral("/usr/bin/kolbrin");
    // By default the program is started directly; as root, runner becomes setpriv and runnerArgs
    // name the program.
    QString runner = program;
    QStringList runnerArgs;
    QByteArray readOnlyBin;
    // The guard gives the scratch bin its write permission back at the end, so the temporary
    // folder can be removed; it stays empty on the root path, where nothing was changed.
    auto restoreBin = qScopeGuard([&readOnlyBin] {
        if (!readOnlyBin.isEmpty())
            ::chmod(readOnlyBin.constData(), 0755);
    });
    if (geteuid() == 0) {
        // Root may write anywhere: the program runs as nobody instead, in a
        // home of its own. The scratch root stays root's, open to read.
        REQUIRE_TOOL("setpriv");
        const passwd *nobody = getpwnam("nobody");
        QVERIFY2(nobody, "there is no user nobody");
        // Only these folders pass to nobody; Documents is included only when this row creates it.
        QStringList owned = {home.path(), temp.path(), runtime.path()};
        if (documentsFolder)
            owned << documents;
        for (const QString &folder : owned)
            QVERIFY(::chown(QFile::encodeName(folder).constData(), nobody->pw_uid, nobody->pw_gid) == 0);
        // QTemporaryDir makes its folder owner-only, so without this nobody could not reach
        // root/usr/bin to run the program.
        QVERIFY(::chmod(QFile::encodeName(m_work.path()).constData(), 0755) == 0);
        runner = QStringLiteral("setpriv");
        // --reuid and --regid set both real and effective IDs, --clear-groups drops root's
        // supplementary groups, and -- ends setpriv's own options.
        runnerArgs = {QStringLiteral("--reuid=%1").arg(nobody->pw_uid), QStringLiteral("--regid=%1").arg(nobody->pw_gid),
                      QStringLiteral("--clear-groups"), QStringLiteral("--"), program};
    } else {
        // An ordinary user already: the program's folder is made read-only
        // for the run, as an installed one is.
        const QByteArray bin = QFile::encodeName(m_root + QStringLiteral("/usr/bin"));
        // 0555 gives read and execute to everyone and write to no one.
        QVERIFY(::chmod(bin.constData(), 0555) == 0);
        // The path is recorded only after chmod succeeded, so the guard restores only a change
        // that was made.
        readOnlyBin = bin;
        QVERIFY2(!QFileInfo(m_root + QStringLiteral("/usr/bin")).isWritable(), "the program's folder is still writable");
    }

    DisplaySession display;
    QVERIFY2(display.start(), qPrintable(display.error()));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these variables gone, the program derives its folders from HOME alone; an inherited
    // XDG_DOCUMENTS_DIR could send the save elsewhere.
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                             "XDG_DOCUMENTS_DIR"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // clientEnvironment adds the private display's variables on top of this environment.
    environment = display.clientEnvironment(environment);
    const auto xdotool = [&environment](const QStringList &args) {
        const ProcessRun run = runProcess(QStringLiteral("xdotool"), args,
                                          {.environment = environment, .timeoutMs = waitBoundMs});
        // Any failure gives empty text, and several matches give the first id; callers read empty
        // as "not there yet".
        return run.exitCode == 0 ? QString::fromUtf8(run.out).trimmed().section(u'\n', 0, 0) : QString();
    };
    // search answers at once; its --sync would wait without a bound of its own.
    const auto waitForWindow = [&xdotool](const QString &title) {
        QString window;
        const bool shown = waitUntil([&] {
            window = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title});
            return !window.isEmpty();
        });
        // The result is empty when waitUntil gave up.
        return shown ? window : QString();
    };

    QProcess kolbrin;
    kolbrin.setProcessEnvironment(environment);
    kolbrin.setProcessChannelMode(QProcess::MergedChannels);
    kolbrin.start(runner, runnerArgs);
    QVERIFY2(kolbrin.waitForStarted(), qPrintable(kolbrin.errorString()));
    auto stopKolbrin = qScopeGuard([&kolbrin] { stopProgram(kolbrin); });
    // This reads what the program has printed so far, for the failure messages.
    const auto said = [&kolbrin] { return QString::fromUtf8(kolbrin.readAll()); };

    const QString window = waitForWindow(QStringLiteral("^Vorlind MyKolbrin$"));
    QVERIFY2(!window.isEmpty(),
             qPrintable(waitedInVain(QStringLiteral("a visible window titled ^Vorlind MyKolbrin$")) + u'\n' + said()));
    // "Schema Speichern", then Enter on the proposed name. Without a window
    // manager the dialog gets the focus only when given it.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("325"),
             QStringLiteral("18"), QStringLiteral("click"), QStringLiteral("1")});
    // The pattern anchors only the start, so the dialog's title may go on after these words.
    const QString dialog = waitForWindow(QStringLiteral("^Speichern unter"));
    QVERIFY2(!dialog.isEmpty(),
             qPrintable(waitedInVain(QStringLiteral("a visible window titled ^Speichern unter")) + u'\n' + said()));
    xdotool({QStringLiteral("windowfocus"), dialog});
    // Return is sent only once the dialog really has the focus; sent earlier, it would go to the
    // main window.
    QVERIFY2(waitUntil([&] { return xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("-f")}) == dialog; }),
             qPrintable(waitedInVain(QStringLiteral("the focus on the save dialog"))));
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});

    const QString expected = (documentsFolder ? documents : home.path()) + QStringLiteral("/neu.kwm");
    // The check waits for a non-empty file, not merely an existing one, since the file may appear
    // before its contents are written.
    QVERIFY2(waitUntil([&] { return QFile(expected).size() > 0; }),
             qPrintable(waitedInVain(expected + QStringLiteral(" with a scheme in it")) + u'\n' + said()));
    QFile saved(expected);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The file must start with the scheme section header, ended by CRLF.
    QVERIFY(saved.readAll().startsWith("[Vorlind Kolbrin Farbschema]\r\n"));
    // Not elsewhere as well, and nothing in the program's folder.
    QCOMPARE(QFileInfo::exists(home.filePath(QStringLiteral("neu.kwm"))), !documentsFolder);
    QVERIFY(!QFileInfo::exists(m_root + QStringLiteral("/usr/bin/neu.kwm")));
    // The program must still be running after the save.
    QVERIFY2(kolbrin.state() == QProcess::Running, qPrintable(said()));
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
