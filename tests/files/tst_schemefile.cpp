/*
 * Tests the scheme file reader and writer against real files, using a fresh temporary folder for
 * each test. A new file must match the expected text byte for byte. An existing file must be
 * edited in place, keeping everything outside the scheme's eight keys. Almost every write is
 * followed by a read of the same file, so writer and reader are checked as a round trip. Missing
 * files, empty paths, folders and files without the section read as the all-zero scheme. Writes
 * with nowhere to land throw EIniFileException and leave the folder as it was.
 */
#include "expectedtexts.h"
#include "kolbrinerrors.h"
#include "schemefile.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Eight distinct colours, one of each kind the file has to carry.
const TColorScheme mixedScheme = {
    clRed, clBtnFace, TColor(0x80000000), TColor(0x7FFFFFFF), 0, clSkyBlue, TColor(-1), clWhite,
};

} // namespace

class TestSchemeFile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>(); // a fresh folder for each test
        // If init fails, Qt Test skips the test function, so no test runs against a folder that is
        // not there.
        QVERIFY(m_dir->isValid());
    }
    void newFileIsTheWorkedExample();
    void editsExistingFile_data();
    void editsExistingFile();
    void readsKeysInAnyOrder();
    void readsWhatItWrote();
    void readsMissingFileAsBlackAndCreatesNothing();
    void writesThroughLinkAndKeepsPermissions();
    void refusesWhereNothingCanBeWritten_data();
    void refusesWhereNothingCanBeWritten();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Replaced in init, so the previous test's QTemporaryDir is destroyed, and with it, by
    // default, its folder and contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The file does not exist beforehand. The written text must equal defaultSchemeFile exactly and
// read back as DefaultScheme.
void TestSchemeFile::newFileIsTheWorkedExample()
{
    const QString file = path(QStringLiteral("neu.kwm"));
    WriteSchemeFile(file, DefaultScheme);
    QCOMPARE(contentOf(file), defaultSchemeFile);
    QCOMPARE(ReadSchemeFile(file), DefaultScheme);
}

void TestSchemeFile::editsExistingFile_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<TColor>("face"); // written over the mixed scheme's Face
    QTest::addColumn<QByteArray>("after");

    // Only the scheme section's keys change. The header and keys match ignoring case and spaces,
    // and each value, whatever its spelling ($FF, 0x10, quoted), becomes its decimal. The spacing
    // around '=' and after the value, unknown keys, comments, LF endings, other sections and their
    // same-named keys all stay. Face and Shadow both become clSkyBlue, written as 15780518.
    QTest::newRow("other sections, comments, odd spacing, LF")
        << QByteArray("; my colours\n"
                      "[Other]\n"
                      "Face=1\n"
                      "\n"
                      "  [ vorlind kolbrin farbschema ]  \n"
                      "face = 5\n"
                      "ARROW=$FF\n"
                      "Extra=keep me\n"
                      "Scrollbar   =\t0x10 \n"
                      "DLight=1\n"
                      "Highlight=2\n"
                      "Darkshadow=3\n"
                      "Shadow=4\n"
                      "Background=\"6\"\n"
                      "\n"
                      "[Last]\n"
                      "Arrow=9\n")
        << clSkyBlue
        << QByteArray("; my colours\n"
                      "[Other]\n"
                      "Face=1\n"
                      "\n"
                      "  [ vorlind kolbrin farbschema ]  \n"
                      "face = 15780518\n"
                      "ARROW=255\n"
                      "Extra=keep me\n"
                      "Scrollbar   =\t-16777201 \n"
                      "DLight=-2147483648\n"
                      "Highlight=2147483647\n"
                      "Darkshadow=0\n"
                      "Shadow=15780518\n"
                      "Background=16777215\n"
                      "\n"
                      "[Last]\n"
                      "Arrow=9\n");
    // Without the section, a header and all eight keys are appended with CRLF in field order:
    // Arrow, Scrollbar, DLight, Highlight, Darkshadow, Shadow, Face, Background. Face here is
    // TColor(-1), written as -1.
    QTest::newRow("section missing: added at the end")
        << QByteArray("[Other]\r\nx=1\r\n") << mixedScheme.Face
        << QByteArray("[Other]\r\nx=1\r\n"
                      "[Vorlind Kolbrin Farbschema]\r\n"
                      "Arrow=255\r\n"
                      "Scrollbar=-16777201\r\n"
                      "DLight=-2147483648\r\n"
                      "Highlight=2147483647\r\n"
                      "Darkshadow=0\r\n"
                      "Shadow=15780518\r\n"
                      "Face=-1\r\n"
                      "Background=16777215\r\n");
    // Face and Arrow are rewritten where they stand. The six missing keys go right after Arrow,
    // the section's last key, in field order and with CRLF even in an LF file, so the blank line
    // and [Next] stay after them.
    QTest::newRow("some keys missing: added after the last key")
        << QByteArray("[Vorlind Kolbrin Farbschema]\nFace=1\nArrow=2\n\n[Next]\n") << mixedScheme.Face
        << QByteArray("[Vorlind Kolbrin Farbschema]\nFace=-1\nArrow=255\n"
                      "Scrollbar=-16777201\r\n"
                      "DLight=-2147483648\r\n"
                      "Highlight=2147483647\r\n"
                      "Darkshadow=0\r\n"
                      "Shadow=15780518\r\n"
                      "Background=16777215\r\n"
                      "\n[Next]\n");
}

void TestSchemeFile::editsExistingFile()
{
    QFETCH(QByteArray, before);
    QFETCH(TColor, face);
    QFETCH(QByteArray, after);
    TColorScheme scheme = mixedScheme;
    scheme.Face = face;
    const QString file = path(QStringLiteral("edit.kwm"));
    QVERIFY(writeContent(file, before));
    WriteSchemeFile(file, scheme);
    QCOMPARE(contentOf(file), after);
    // Reading the edited file back shows that the edited text, not only a freshly written one,
    // parses to the scheme passed in.
    QCOMPARE(ReadSchemeFile(file), scheme);
}

void TestSchemeFile::readsKeysInAnyOrder()
{
    const QString file = path(QStringLiteral("order.kwm"));
    // Keys are out of field order, and each number uses a different spelling.
    QVERIFY(writeContent(file, "[Vorlind Kolbrin Farbschema]\r\n"
                       "Background=16777215\r\n"
                       "Face=15780518\r\n"
                       "Shadow=$FF000010\r\n"
                       "Darkshadow=-16777195\r\n"
                       "Highlight=0x00FF0000\r\n"
                       "DLight=-$1\r\n"
                       "Scrollbar=2147483648\r\n"
                       "Arrow=+42\r\n"));
    // Traced: +42 gives 42; 2147483648, one past the int range, gives 0; -$1 gives 0xFFFFFFFF;
    // 0x00FF0000 is clBlue; -16777195 and $FF000010 equal cl3DDkShadow and clBtnShadow; 15780518
    // is clSkyBlue; 16777215 is clWhite.
    const TColorScheme expected = {42, 0, TColor(0xFFFFFFFF), clBlue, cl3DDkShadow, clBtnShadow, clSkyBlue, clWhite};
    QCOMPARE(ReadSchemeFile(file), expected);
}

void TestSchemeFile::readsWhatItWrote()
{
    const QString file = path(QStringLiteral("sweep.kwm"));
    // The fixed seed gives the same 64 schemes on every run, so a failure repeats. Each round
    // writes over the previous round's file, so every write after the first edits an existing
    // section.
    QRandomGenerator random(4711);
    for (int round = 0; round < 64; ++round) {
        TColorScheme scheme;
        for (TColorRole role : allColorRoles)
            scheme[role] = TColor(random.generate());
        WriteSchemeFile(file, scheme);
        QCOMPARE(ReadSchemeFile(file), scheme);
    }
    // mixedScheme goes last, so its edge values such as 0x80000000 and -1 also survive an edit of
    // a file that already holds a scheme.
    WriteSchemeFile(file, mixedScheme);
    QCOMPARE(ReadSchemeFile(file), mixedScheme);
}

void TestSchemeFile::readsMissingFileAsBlackAndCreatesNothing()
{
    const QString file = path(QStringLiteral("missing.kwm"));
    // Reading a missing file gives the all-zero scheme and must not create the file.
    QCOMPARE(ReadSchemeFile(file), TColorScheme{});
    QVERIFY(!QFileInfo::exists(file));
    // An empty path and the folder's own path fall back the same way.
    QCOMPARE(ReadSchemeFile(QString()), TColorScheme{});
    QCOMPARE(ReadSchemeFile(m_dir->path()), TColorScheme{});

    const QString other = path(QStringLiteral("other.txt"));
    QVERIFY(writeContent(other, "no scheme at all\n"));
    // A readable file without the section reads as zero too.
    QCOMPARE(ReadSchemeFile(other), TColorScheme{});
}

void TestSchemeFile::writesThroughLinkAndKeepsPermissions()
{
    const QString target = path(QStringLiteral("target.kwm"));
    const QString link = path(QStringLiteral("link.kwm"));
    QVERIFY(writeContent(target, "[Other]\r\n"));
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(target, permissions));
    // WriteSchemeFile is handed the link path, not the target.
    QVERIFY(QFile::link(target, link));

    WriteSchemeFile(link, DefaultScheme);
    // The write must follow the link: the link stays a symbolic link, and the target gains the
    // section after its own [Other] line.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contentOf(target), "[Other]\r\n" + defaultSchemeFile);
    // The mask 0x7077 keeps the Owner, Group and Other flags and drops the User flags (0x0700),
    // which depend on the current user, so only the mode set above is compared.
    QCOMPARE(QFile::permissions(target) & 0x7077, permissions);

    // A link whose target does not exist yet gets the file made there.
    const QString dangling = path(QStringLiteral("dangling.kwm"));
    QVERIFY(QFile::link(path(QStringLiteral("later.kwm")), dangling));
    WriteSchemeFile(dangling, DefaultScheme);
    QVERIFY(QFileInfo(dangling).isSymLink());
    QCOMPARE(contentOf(path(QStringLiteral("later.kwm"))), defaultSchemeFile);
}

void TestSchemeFile::refusesWhereNothingCanBeWritten_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("folder does not exist") << QStringLiteral("no-such-folder/neu.kwm");
    QTest::newRow("a file stands for the folder") << QStringLiteral("plain.txt/neu.kwm");
    QTest::newRow("a folder") << QStringLiteral("folder");
}

void TestSchemeFile::refusesWhereNothingCanBeWritten()
{
    QFETCH(QString, name);
    // Both fixtures exist in every row: one row finds a file where a folder is needed, another
    // finds a folder where a file is needed.
    QVERIFY(writeContent(path(QStringLiteral("plain.txt")), "plain\n"));
    QDir(m_dir->path()).mkdir(QStringLiteral("folder"));
    const QString file = path(name);
    try {
        WriteSchemeFile(file, DefaultScheme);
        // QFAIL ends the row if the write returns normally.
        QFAIL("no exception");
    } catch (const EIniFileException &error) {
        // The message is compared whole, with the exact path passed in embedded in the fixed text.
        QCOMPARE(error.message(), QStringLiteral("In ") + file + QStringLiteral(" kann nicht geschrieben werden"));
    }
    // After the failure plain.txt is unchanged, and the folder, hidden entries included, holds
    // only the two fixtures; entryList sorts by name, so the expected order is fixed.
    QCOMPARE(contentOf(path(QStringLiteral("plain.txt"))), QByteArray("plain\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({QStringLiteral("folder"), QStringLiteral("plain.txt")}));
}

QTEST_GUILESS_MAIN(TestSchemeFile)
#include "tst_schemefile.moc"
