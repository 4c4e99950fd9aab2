// The Windows version resource, checked on Linux: the configured kolbrin.rc is
// compiled with the MinGW resource compiler and decompiled again, and the
// version block that a Windows build would carry is compared in full.

#include "toolrun.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QString windres = QStringLiteral("x86_64-w64-mingw32-windres");

// The rc text windres gives back for the compiled resource file.
QString decompiled(const QTemporaryDir &dir)
{
    const QString res = dir.filePath(QStringLiteral("kolbrin.res"));
    // The host's C preprocessor suffices: the file includes no SDK header.
    const ToolResult compile = runTool(windres, {QStringLiteral("--preprocessor=cpp"), QStringLiteral("-i"),
                                                 QStringLiteral(KOLBRIN_RC_FILE), QStringLiteral("-O"),
                                                 QStringLiteral("res"), QStringLiteral("-o"), res});
    if (compile.exitCode != 0)
        return QString::fromUtf8(compile.report());
    const ToolResult back = runTool(windres, {QStringLiteral("-J"), QStringLiteral("res"), QStringLiteral("-i"), res,
                                              QStringLiteral("-O"), QStringLiteral("rc")});
    return back.exitCode == 0 ? back.out : QString::fromUtf8(back.report());
}

} // namespace

class TestWinResource : public QObject
{
    Q_OBJECT

private slots:
    void versionBlock();
};

void TestWinResource::versionBlock()
{
    REQUIRE_TOOL("x86_64-w64-mingw32-windres");
    REQUIRE_TOOL("cpp");
    QTemporaryDir dir;
    const QString rc = decompiled(dir);

    const qsizetype start = rc.indexOf(QLatin1String("/* Type: version"));
    QVERIFY2(start >= 0, qPrintable(rc));
    const qsizetype end = rc.indexOf(QLatin1String("\nEND\n"), start);
    QVERIFY2(end >= 0, qPrintable(rc));
    QCOMPARE(rc.mid(start, end + 5 - start),
             QStringLiteral("/* Type: version\n"
                            "\n"
                            "   Name: 1.  */\n"
                            "LANGUAGE 7, 1\n"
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

QTEST_GUILESS_MAIN(TestWinResource)
#include "tst_winresource.moc"
