// The presets as a user meets them: each file loads into the colours it was
// designed with, in exactly the bytes the program's own writer makes, passes
// kolbrin-cli check and keeps the raised look; and the window finds their
// folder both installed and from the build tree.
#include "colorscheme.h"
#include "contrast.h"
#include "presetfolder.h"
#include "raisededges.h"
#include "schemefile.h"
#include "schemetesting.h"
#include "testfiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString sourcePresets = QStringLiteral(KOLBRIN_SOURCE_DIR "/res/schemes");

} // namespace

class TestPresets : public QObject
{
    Q_OBJECT

private slots:
    void loadsIntoDesignedColours_data() { addPresetRows(); }
    void loadsIntoDesignedColours();
    void passesContrastCheck_data() { addPresetRows(); }
    void passesContrastCheck();
    void edgesLookRaised_data() { addPresetRows(); }
    void edgesLookRaised();
    void folderHoldsEveryPresetOnce();
    void presetFolderFromBuildTree();
    void findPresetFolder_data();
    void findPresetFolder();

private:
    static void addPresetRows();
};

void TestPresets::addPresetRows()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<TColorScheme>("scheme"); // direct colours, 0x00BBGGRR

    // Arrow, Scrollbar, DLight, Highlight, Darkshadow, Shadow, Face, Background.
    QTest::newRow("klassisch-grau") << QStringLiteral("klassisch-grau.kwm")
                                    << TColorScheme{0x000000, 0x5F5F5F, 0xDFDFDF, 0xFFFFFF,
                                                    0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF};
    QTest::newRow("hoher-kontrast") << QStringLiteral("hoher-kontrast.kwm")
                                    << TColorScheme{0x000000, 0x000000, 0x99FFFF, 0xFFFFFF,
                                                    0x004040, 0x008080, 0x00FFFF, 0x000000};
    QTest::newRow("dunkel") << QStringLiteral("dunkel.kwm")
                            << TColorScheme{0xF0F0F0, 0x1E1E1E, 0x8A8A8A, 0xA8A8A8,
                                            0x0A0A0A, 0x4A4A4A, 0x6E6E6E, 0x202020};
    QTest::newRow("nachtblau") << QStringLiteral("nachtblau.kwm")
                               << TColorScheme{0xFFFFFF, 0x30150B, 0xD69678, 0xEEBCA3,
                                               0x180A05, 0x6A3822, 0xBA6F4A, 0x331A10};
    QTest::newRow("wald") << QStringLiteral("wald.kwm")
                          << TColorScheme{0xFFFFFF, 0xCFE6D9, 0x5CA36F, 0x8CC79C,
                                          0x0F2614, 0x224D2B, 0x326B3E, 0xEEF6F2};
    QTest::newRow("sand") << QStringLiteral("sand.kwm")
                          << TColorScheme{0x142A3B, 0x25445C, 0xAED3E8, 0xD5EBF7,
                                          0x142A3B, 0x547F9C, 0x88B8D2, 0xE9F5FB};
    QTest::newRow("flieder") << QStringLiteral("flieder.kwm")
                             << TColorScheme{0xFFFFFF, 0xF7E6EE, 0xCB8BA9, 0xE4B8CD,
                                             0x451A2E, 0x70344E, 0xA3577A, 0xFDF7FA};
    QTest::newRow("ozean") << QStringLiteral("ozean.kwm")
                           << TColorScheme{0xFFFFFF, 0xF2EED6, 0xB6A33F, 0xD8CA7F,
                                           0x3B3206, 0x62530C, 0x8A7516, 0xFBFAF0};
}

void TestPresets::loadsIntoDesignedColours()
{
    QFETCH(QString, fileName);
    QFETCH(TColorScheme, scheme);
    const QString preset = sourcePresets + u'/' + fileName;
    QCOMPARE(ReadSchemeFile(preset), scheme);

    // Byte for byte what Save scheme writes for these colours into a new
    // file, so a preset saved again unchanged stays the same file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saved = dir.filePath(fileName);
    WriteSchemeFile(saved, scheme);
    QCOMPARE(contentOf(preset), contentOf(saved));
}

void TestPresets::passesContrastCheck()
{
    QFETCH(QString, fileName);
    QFETCH(TColorScheme, scheme);
    QVERIFY2(meetsUiContrast(contrastRatio(scheme.Face, scheme.Scrollbar)), "thumb against track");
    QVERIFY2(meetsUiContrast(contrastRatio(scheme.Arrow, scheme.Face)), "arrow against face");

    QProcess check;
    check.start(QStringLiteral(KOLBRIN_CLI), {QStringLiteral("check"), sourcePresets + u'/' + fileName});
    QVERIFY(check.waitForFinished(30000));
    QCOMPARE(check.exitStatus(), QProcess::NormalExit);
    QVERIFY2(check.exitCode() == 0, check.readAll().constData());
}

void TestPresets::edgesLookRaised()
{
    QFETCH(TColorScheme, scheme);
    // The core's one rule, the one kolbrin-cli check applies.
    QVERIFY2(::edgesLookRaised(scheme), qPrintable(raisedEdgesLine(scheme)));
}

void TestPresets::folderHoldsEveryPresetOnce()
{
    // A preset added without a row above, or a row whose file was renamed,
    // shows here.
    QStringList rows;
    for (const char *name : {"dunkel", "flieder", "hoher-kontrast", "klassisch-grau", "nachtblau", "ozean", "sand",
                             "wald"})
        rows << QLatin1String(name) + QStringLiteral(".kwm");
    const QStringList files = QDir(sourcePresets).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QCOMPARE(files, rows);
}

void TestPresets::presetFolderFromBuildTree()
{
    // This test runs from the build tree, where nothing is installed.
    QCOMPARE(presetFolder(), QDir::cleanPath(sourcePresets));
}

void TestPresets::findPresetFolder_data()
{
    QTest::addColumn<QString>("program");   // the program's folder, under the fixture
    QTest::addColumn<QStringList>("folders"); // made under the fixture before the call
    QTest::addColumn<QString>("file");      // a plain file made there, or empty
    QTest::addColumn<QString>("expected");  // under the fixture; empty for none

    // The fixture always holds the build tree "build", whose top holds the
    // file naming the source tree's presets "source/res/schemes".
    QTest::newRow("installed") << "usr/bin" << QStringList{QStringLiteral("usr/share/mykolbrin/schemes")} << ""
                               << "usr/share/mykolbrin/schemes";
    QTest::newRow("installed, though in the build tree")
        << "build/bin" << QStringList{QStringLiteral("build/share/mykolbrin/schemes"), QStringLiteral("source/res/schemes")} << ""
        << "build/share/mykolbrin/schemes";
    QTest::newRow("build tree") << "build/src/ui" << QStringList{QStringLiteral("source/res/schemes")} << ""
                                << "source/res/schemes";
    QTest::newRow("outside the build tree") << "opt/bin" << QStringList{QStringLiteral("source/res/schemes")} << "" << "";
    QTest::newRow("beside the build tree, same prefix")
        << "build-old/bin" << QStringList{QStringLiteral("source/res/schemes")} << "" << "";
    QTest::newRow("build tree, no source") << "build/src/ui" << QStringList{} << "" << "";
    QTest::newRow("a file where the installed folder belongs")
        << "usr/bin" << QStringList{QStringLiteral("usr/share/mykolbrin")} << "usr/share/mykolbrin/schemes" << "";
}

void TestPresets::findPresetFolder()
{
    QFETCH(QString, program);
    QFETCH(QStringList, folders);
    QFETCH(QString, file);
    QFETCH(QString, expected);

    QTemporaryDir fixture;
    QVERIFY(fixture.isValid());
    const QDir root(fixture.path());
    QVERIFY(root.mkpath(program));
    QVERIFY(root.mkpath(QStringLiteral("build")));
    QVERIFY(writeContent(root.filePath(QStringLiteral("build/kolbrin-presets-folder")),
                 QFile::encodeName(root.filePath(QStringLiteral("source/res/schemes"))) + '\n'));
    for (const QString &folder : folders)
        QVERIFY(root.mkpath(folder));
    if (!file.isEmpty())
        QVERIFY(writeContent(root.filePath(file), "[Vorlind Kolbrin Farbschema]\r\n"));

    const QString found = ::findPresetFolder(root.filePath(program), QStringLiteral("../share/mykolbrin/schemes"),
                                             QStringLiteral("kolbrin-presets-folder"));
    QCOMPARE(found, expected.isEmpty() ? QString() : root.filePath(expected));
}

QTEST_GUILESS_MAIN(TestPresets)
#include "tst_presets.moc"
