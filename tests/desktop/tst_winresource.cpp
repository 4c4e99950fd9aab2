// The Windows version resource, checked on Linux: the configured kolbrin.rc is
// compiled with the MinGW resource compiler and decompiled again, and the
// version block that a Windows build would carry is compared in full.

#include "toolrun.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString windres = QStringLiteral("x86_64-w64-mingw32-windres");

// The rc text windres gives back for the compiled resource file.
QString decompiled(const QTemporaryDir &dir)
{
    // The binary resource lives inside dir, so dir must outlive this call for the second windres
    // run to find it.
    const QString res = dir.filePath(QStringLiteral("kolbrin.res"));
    // The host's C preprocessor suffices: the file includes no SDK header.
    const ProcessRun compile = runProcess(windres, {QStringLiteral("--preprocessor=cpp"), QStringLiteral("-i"),
                                                 QStringLiteral(KOLBRIN_RC_FILE), QStringLiteral("-O"),
                                                 QStringLiteral("res"), QStringLiteral("-o"), res});
    // On a failed compile the run's report is returned in place of rc text, so the callers'
    // searches fail and print it as their message.
    if (compile.exitCode != 0)
        return QString::fromUtf8(compile.report());
    // The input is binary this time, so -J res names its format; -O rc sends the text to standard
    // output.
    const ProcessRun back = runProcess(windres, {QStringLiteral("-J"), QStringLiteral("res"), QStringLiteral("-i"), res,
                                              QStringLiteral("-O"), QStringLiteral("rc")});
    return back.exitCode == 0 ? QString::fromUtf8(back.out) : QString::fromUtf8(back.report());
}

} // namespace

// Each case compiles the resource afresh into its own temporary directory, so the two cases share
// no files or state.
class TestWinResource : public QObject
{
    Q_OBJECT

private slots:
    void versionBlock();
    void mainIcon();
};

void TestWinResource::versionBlock()
{
    REQUIRE_TOOL("x86_64-w64-mingw32-windres");
    REQUIRE_TOOL("cpp");
    QTemporaryDir dir;
    // Left non-const because the LANGUAGE lines are cut out of it below.
    QString rc = decompiled(dir);

    // windres names the language once and again only where it changes: every
    // resource is German (Germany).
    static const QRegularExpression language(QStringLiteral("^LANGUAGE .*\n"), QRegularExpression::MultilineOption);
    QStringList languages;
    // With MultilineOption, ^ matches at every line start, so each LANGUAGE line windres wrote is
    // collected, not just one at the top.
    for (const QRegularExpressionMatch &match : language.globalMatch(rc))
        languages << match.captured();
    QCOMPARE(languages, QStringList{QStringLiteral("LANGUAGE 7, 1\n")});
    // Removing them keeps the compared block independent of where windres chose to put the
    // language line.
    rc.remove(language);

    const qsizetype start = rc.indexOf(QLatin1String("/* Type: version"));
    QVERIFY2(start >= 0, qPrintable(rc));
    // Inner blocks close with an indented "  END", so "\nEND\n" can only match the outer END of
    // the version block that begins at start.
    const qsizetype end = rc.indexOf(QLatin1String("\nEND\n"), start);
    QVERIFY2(end >= 0, qPrintable(rc));
    // Adding 5 keeps the whole "\nEND\n" in the slice. The string block key 040704E4 pairs
    // language 0x407 with code page 0x4E4, which is the 1252 in Translation.
    QCOMPARE(rc.mid(start, end + 5 - start),
             QStringLiteral("/* Type: version\n"
                            "\n"
                            "   Name: 1.  */\n"
                            "\n"
                            "1 VERSIONINFO\n"
                            " FILEVERSION 2, 5, 0, 0\n"
                            " PRODUCTVERSION 1, 0, 0, 0\n"
                            " FILEFLAGSMASK 0x3f\n"
                            " FILEOS 0x40004\n"
                            " FILETYPE 0x1\n"
                            "BEGIN\n"
                            "  BLOCK \"StringFileInfo\"\n"
                            "  BEGIN\n"
                            "    BLOCK \"040704E4\"\n"
                            "    BEGIN\n"
                            "      VALUE \"CompanyName\", \"\"\n"
                            "      VALUE \"FileDescription\", \"\"\n"
                            "      VALUE \"FileVersion\", \"2.5.0.0\"\n"
                            "      VALUE \"InternalName\", \"\"\n"
                            "      VALUE \"LegalCopyright\", \"\"\n"
                            "      VALUE \"LegalTrademarks\", \"\"\n"
                            "      VALUE \"OriginalFilename\", \"\"\n"
                            "      VALUE \"ProductName\", \"\"\n"
                            "      VALUE \"ProductVersion\", \"1.0.0.0\"\n"
                            "      VALUE \"Comments\", \"\"\n"
                            "    END\n"
                            "  END\n"
                            "  BLOCK \"VarFileInfo\"\n"
                            "  BEGIN\n"
                            "    VALUE \"Translation\", 0x407, 1252\n"
                            "  END\n"
                            "END\n"));
}

void TestWinResource::mainIcon()
{
    REQUIRE_TOOL("x86_64-w64-mingw32-windres");
    REQUIRE_TOOL("cpp");
    QTemporaryDir dir;
    const QString rc = decompiled(dir);
    // Icon group 1 is the one Explorer shows: the program's picture at
    // 16, 24, 32, 48, 64 and 128 pixels in 32-bit colour.
    const qsizetype group = rc.indexOf(QLatin1String("/* Type: group icon\n\n   Name: 1.  */\n"));
    // Only the first 2000 characters are printed, to keep the failure message readable.
    QVERIFY2(group >= 0, qPrintable(rc.left(2000)));
    const QString block = rc.mid(group, rc.indexOf(QLatin1String("\nEND\n"), group) - group);
    QVERIFY2(block.contains(QLatin1String("Has 6 elements")), qPrintable(block));
    // Octal escapes for 16, 24, 32, 48, 64 and 128, each given twice as width and height, followed
    // by the zero colour count and reserved bytes, then 1 plane and 32 bits per pixel.
    for (const char *size : {"\\020\\020", "\\030\\030", "\\040\\040", "\\060\\060", "\\100\\100", "\\200\\200"})
        QVERIFY2(block.contains(QStringLiteral("\"%1\\000\\000\", 1, 32,").arg(QLatin1String(size))), qPrintable(block));
}

// Only processes and strings are used, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestWinResource)
#include "tst_winresource.moc"
