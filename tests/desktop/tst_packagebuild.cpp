// The Debian package as packaging/build-package makes it for publishing,
// built twice from copies of this source tree in two different folders, one
// after the other and in different time zones, with SOURCE_DATE_EPOCH from
// the last commit: the two packages are the same bytes, lintian reports no
// error and no warning, hardening-check finds the hardening of Debian's
// flags in both programs, and no file in the package names a folder of the
// build, neither as UTF-8 nor as the UTF-16 that Qt keeps its strings in.
//
// ccache may serve the compiler's output, but only to the same folder: the
// builds run with the folder hashed, so the second is compiled for itself.

#include "toolrun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString sourceDir = QStringLiteral(KOLBRIN_SOURCE_DIR);
const QString workDir = QStringLiteral(KOLBRIN_WORK_DIR);

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPackageBuild : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameBytes();
    void lintianClean();
    void hardened_data();
    void hardened();
    void noBuildFolderInside();

private:
    bool build(const QString &folder, const QString &timeZone, QString &deb);

    QString m_epoch;
    QStringList m_folders; // the two source copies and their build folders
    QString m_first, m_second; // the .deb files
    QString m_root;
};

// Copies the source tree's files (what git tracks or would track) to
// <folder>/src, builds in <folder>/build and packs into <folder>/out.
bool TestPackageBuild::build(const QString &folder, const QString &timeZone, QString &deb)
{
    QDir(folder).removeRecursively();
    const QString source = folder + QStringLiteral("/src");
    const ProcessRun files = runProcess(QStringLiteral("git"), {QStringLiteral("-C"), sourceDir, QStringLiteral("ls-files"),
                                                                QStringLiteral("-z"), QStringLiteral("--cached"),
                                                                QStringLiteral("--others"), QStringLiteral("--exclude-standard")});
    if (!files.exitedNormally() || files.exitCode != 0) {
        qWarning("%s", files.report().constData());
        return false;
    }
    for (const QByteArray &name : files.out.split('\0')) {
        const QString path = QString::fromUtf8(name);
        const QString from = sourceDir + u'/' + path;
        if (path.isEmpty() || !QFileInfo(from).isFile())
            continue; // a deleted file, or a folder of a submodule
        const QString to = source + u'/' + path;
        if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(from, to)) {
            qWarning("cannot copy %s", qPrintable(path));
            return false;
        }
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), m_epoch);
    environment.insert(QStringLiteral("TZ"), timeZone);
    environment.remove(QStringLiteral("CCACHE_BASEDIR"));
    environment.remove(QStringLiteral("CCACHE_NOHASHDIR"));
    environment.insert(QStringLiteral("CCACHE_HASHDIR"), QStringLiteral("1"));
    const ProcessRun run = runProcess(QStringLiteral("sh"),
                                      {source + QStringLiteral("/packaging/build-package"), folder + QStringLiteral("/build"),
                                       folder + QStringLiteral("/out")},
                                      {.environment = environment, .timeoutMs = 3000000});
    if (!run.exitedNormally() || run.exitCode != 0) {
        qWarning("%s", run.report().right(20000).constData());
        return false;
    }
    const QStringList debs = QDir(folder + QStringLiteral("/out")).entryList({QStringLiteral("*.deb")}, QDir::Files);
    if (debs != QStringList{QStringLiteral("mykolbrin_2.5.0.0-1_amd64.deb")}) {
        qWarning("packages: %s", qPrintable(debs.join(u' ')));
        return false;
    }
    deb = folder + QStringLiteral("/out/") + debs.first();
    m_folders << source << folder + QStringLiteral("/build");
    return true;
}

void TestPackageBuild::initTestCase()
{
    for (const char *tool : {"git", "cmake", "cpack", "dpkg-deb", "dpkg-shlibdeps", "file", "lintian", "hardening-check"})
        QVERIFY2(!findTool(QLatin1String(tool)).isEmpty(), tool);
    const ProcessRun epoch = runProcess(QStringLiteral("git"), {QStringLiteral("-C"), sourceDir, QStringLiteral("log"),
                                                                QStringLiteral("-1"), QStringLiteral("--format=%ct")});
    QVERIFY2(epoch.exitedNormally() && epoch.exitCode == 0, epoch.report());
    m_epoch = QString::fromUtf8(epoch.out).trimmed();

    QVERIFY(build(workDir + QStringLiteral("/first"), QStringLiteral("UTC"), m_first));
    QVERIFY(build(workDir + QStringLiteral("/second/in/another/folder"), QStringLiteral("Pacific/Kiritimati"), m_second));

    m_root = workDir + QStringLiteral("/root");
    QDir(m_root).removeRecursively();
    const ProcessRun unpack = runProcess(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_first, m_root});
    QVERIFY2(unpack.exitedNormally() && unpack.exitCode == 0, unpack.report());
}

void TestPackageBuild::sameBytes()
{
    // The listings first: a difference there says which file differs.
    const auto listing = [](const QString &deb) {
        return QString::fromUtf8(runProcess(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb}).out);
    };
    QCOMPARE(listing(m_second), listing(m_first));
    const QByteArray first = readAll(m_first);
    QVERIFY(!first.isEmpty());
    QVERIFY2(readAll(m_second) == first, "the two packages differ in their bytes");
}

void TestPackageBuild::lintianClean()
{
    const ProcessRun lintian = runProcess(QStringLiteral("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("error,warning"),
                                                                     QStringLiteral("--no-tag-display-limit"), m_first});
    QVERIFY2(lintian.exitedNormally() && lintian.exitCode == 0, lintian.report());
    static const QRegularExpression complaint(QStringLiteral("^[EW]: "), QRegularExpression::MultilineOption);
    QVERIFY2(!complaint.match(QString::fromUtf8(lintian.out)).hasMatch(), lintian.report());
}

void TestPackageBuild::hardened_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("kolbrin") << "usr/bin/kolbrin";
    QTest::newRow("kolbrin-cli") << "usr/bin/kolbrin-cli";
}

void TestPackageBuild::hardened()
{
    QFETCH(QString, program);
    const ProcessRun check = runProcess(QStringLiteral("hardening-check"), {m_root + u'/' + program});
    const QString report = QString::fromUtf8(check.out);
    for (const char *line : {" Position Independent Executable: yes\n", " Stack protected: yes\n",
                             " Read-only relocations: yes\n", " Immediate binding: yes\n"})
        QVERIFY2(report.contains(QLatin1String(line)), qPrintable(QLatin1String(line) + report));
    QVERIFY2(report.contains(QLatin1String(" Fortify Source functions: yes")), qPrintable(report));
    const QByteArray commands = readAll(workDir + QStringLiteral("/first/build/compile_commands.json"));
    QVERIFY(commands.contains("-D_FORTIFY_SOURCE=2"));
}

void TestPackageBuild::noBuildFolderInside()
{
    int checked = 0;
    for (QDirIterator it(m_root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext(); ++checked) {
        const QString file = it.next();
        const QByteArray bytes = readAll(file);
        for (const QString &folder : std::as_const(m_folders) + QStringList{workDir}) {
            const QByteArray utf8 = folder.toUtf8();
            const QByteArray utf16(reinterpret_cast<const char *>(folder.utf16()), folder.size() * 2);
            QVERIFY2(!bytes.contains(utf8) && !bytes.contains(utf16), qPrintable(file + QStringLiteral(" names ") + folder));
        }
    }
    QVERIFY(checked > 30);
}

QTEST_GUILESS_MAIN(TestPackageBuild)
#include "tst_packagebuild.moc"
