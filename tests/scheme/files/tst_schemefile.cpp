/*
 * Checks the scheme file code from outside: WriteSchemeFile and ReadSchemeFile handle the eight
 * colours of the first section, while WriteSchemeDocument, ReadSchemeDocument, LoadSchemeDocument
 * and SchemeDocumentFromText handle the whole document with options and dark colours. init gives
 * each test, and each data row, a fresh temporary folder. A test writes a file's bytes, calls the
 * code, then compares the exact bytes written, the values read back and the warnings with fixed
 * expected texts. Writing changes an existing file's section in place and leaves other lines
 * alone; reading falls back to defaults, with a warning for each unreadable value.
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

#include <functional>
#include <memory>

// QTest data columns and QFETCH need these types registered as metatypes.
Q_DECLARE_METATYPE(SchemeDocument)
Q_DECLARE_METATYPE(ColorChoice)

namespace {

// The colours of the worked example: a document holding them with default options is written as
// workedSchemeFile, as the round-trip and preset rows expect.
const TColorScheme workedScheme = {clBlack, clSilver, clCream, clWhite, clNavy, clGray, clSkyBlue, clMaroon};

// Starts from default options, lets the row's function change them and pairs them with
// workedScheme, so each row states only what differs.
SchemeDocument workedDocument(const std::function<void(SchemeOptions &)> &change)
{
    SchemeDocument document;
    document.colors = workedScheme;
    change(document.options);
    return document;
}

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
    void documentRoundTrips_data();
    void documentRoundTrips();
    void defaultOptionsWriteNothing();
    void presetsAndOldFilesStayByteIdentical_data();
    void presetsAndOldFilesStayByteIdentical();
    void optionsBackToDefaultsAreWritten();
    void unreadableValuesFallBack_data();
    void unreadableValuesFallBack();
    void optionEndsRead_data();
    void optionEndsRead();
    void optionBeyondItsEndFallsBack_data();
    void optionBeyondItsEndFallsBack();
    void readsHoverAndActive_data();
    void readsHoverAndActive();
    void refusesHoverAndActive_data();
    void refusesHoverAndActive();

private:
    // Names inside this test's own fresh folder.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// A new file holds just the colour section, byte for byte the worked example text, and reads back
// as the scheme written.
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

    // The section header and keys are found whatever their case and the blanks around them. Each
    // value is replaced where it stands, keeping the key's spelling, the blanks around the value
    // and the LF line ends, so "$FF" becomes 255 and a quoted "6" becomes 16777215 unquoted. Face
    // in [Other] and Arrow in [Last] are left alone.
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
    // Without the section, it is added after the last line with CRLF ends and the keys in the
    // writer's fixed order, Arrow first and Background last.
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
    // Face and Arrow change in place with the file's LF; the six missing keys follow Arrow with
    // CRLF, ahead of the blank line and [Next].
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
    // All eight colours read back, whatever spelling and spacing the file kept.
    QCOMPARE(ReadSchemeFile(file), scheme);
}

void TestSchemeFile::readsKeysInAnyOrder()
{
    const QString file = path(QStringLiteral("order.kwm"));
    // The keys come in reverse order and in every number form the reader takes: $ and 0x hex, and
    // a sign before decimal or $ hex.
    QVERIFY(writeContent(file, "[Vorlind Kolbrin Farbschema]\r\n"
                       "Background=16777215\r\n"
                       "Face=15780518\r\n"
                       "Shadow=$FF000010\r\n"
                       "Darkshadow=-16777195\r\n"
                       "Highlight=0x00FF0000\r\n"
                       "DLight=-$1\r\n"
                       "Scrollbar=2147483648\r\n"
                       "Arrow=+42\r\n"));
    // Read as written: Arrow=+42 gives 42; Scrollbar=2147483648 does not fit 32 signed bits and
    // gives 0; DLight=-$1 gives -1, the bits 0xFFFFFFFF; Shadow=$FF000010 has the bits of
    // clBtnShadow.
    const TColorScheme expected = {42, 0, TColor(0xFFFFFFFF), clBlue, cl3DDkShadow, clBtnShadow, clSkyBlue, clWhite};
    QCOMPARE(ReadSchemeFile(file), expected);
}

void TestSchemeFile::readsWhatItWrote()
{
    const QString file = path(QStringLiteral("sweep.kwm"));
    // A fixed seed makes each run write the same 64 schemes, so a failure repeats.
    QRandomGenerator random(4711);
    for (int round = 0; round < 64; ++round) {
        TColorScheme scheme;
        // Every role gets a full 32-bit value, the system-colour and sign-bit ranges included.
        for (TColorRole role : allColorRoles)
            scheme[role] = TColor(random.generate());
        WriteSchemeFile(file, scheme);
        QCOMPARE(ReadSchemeFile(file), scheme);
    }
    WriteSchemeFile(file, mixedScheme);
    QCOMPARE(ReadSchemeFile(file), mixedScheme);
}

void TestSchemeFile::readsMissingFileAsBlackAndCreatesNothing()
{
    const QString file = path(QStringLiteral("missing.kwm"));
    // A missing file, an empty name, a folder and a file without the section all read as eight
    // zeros, and reading the missing file does not create it.
    QCOMPARE(ReadSchemeFile(file), TColorScheme{});
    QVERIFY(!QFileInfo::exists(file));
    QCOMPARE(ReadSchemeFile(QString()), TColorScheme{});
    QCOMPARE(ReadSchemeFile(m_dir->path()), TColorScheme{});

    const QString other = path(QStringLiteral("other.txt"));
    QVERIFY(writeContent(other, "no scheme at all\n"));
    QCOMPARE(ReadSchemeFile(other), TColorScheme{});
}

void TestSchemeFile::writesThroughLinkAndKeepsPermissions()
{
    const QString target = path(QStringLiteral("target.kwm"));
    const QString link = path(QStringLiteral("link.kwm"));
    QVERIFY(writeContent(target, "[Other]\r\n"));
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(target, permissions));
    QVERIFY(QFile::link(target, link));

    // The write goes through the link: the link stays a link and the target gets the section after
    // its own line.
    WriteSchemeFile(link, DefaultScheme);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contentOf(target), "[Other]\r\n" + defaultSchemeFile);
    // 0x7077 keeps the owner, group and other bits and drops Qt's bits for the current user, which
    // depend on who runs the test.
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

    // Each name is one where no file can be made or written; the write must throw, and the folder
    // must still hold just folder and plain.txt, so nothing half-written is left.
    QTest::newRow("folder does not exist") << QStringLiteral("no-such-folder/neu.kwm");
    QTest::newRow("a file stands for the folder") << QStringLiteral("plain.txt/neu.kwm");
    QTest::newRow("a folder") << QStringLiteral("folder");
}

void TestSchemeFile::refusesWhereNothingCanBeWritten()
{
    QFETCH(QString, name);
    // Both are made for every row, so each row's listing check expects the same two names.
    QVERIFY(writeContent(path(QStringLiteral("plain.txt")), "plain\n"));
    QDir(m_dir->path()).mkdir(QStringLiteral("folder"));
    const QString file = path(name);
    try {
        WriteSchemeFile(file, DefaultScheme);
        QFAIL("no exception");
    } catch (const EIniFileException &error) {
        QCOMPARE(error.message(), QStringLiteral("In ") + file + QStringLiteral(" kann nicht geschrieben werden"));
    }
    QCOMPARE(contentOf(path(QStringLiteral("plain.txt"))), QByteArray("plain\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({QStringLiteral("folder"), QStringLiteral("plain.txt")}));
}

void TestSchemeFile::documentRoundTrips_data()
{
    QTest::addColumn<SchemeDocument>("document");
    QTest::addColumn<QByteArray>("file"); // written into a new file

    // The options section as the writer spells out the defaults; once any option differs, all
    // seven keys are written, the defaults too.
    const QByteArray defaults("Look=classic\r\nWidth=16\r\nRadius=0\r\nGap=0\r\nHover=auto\r\nActive=auto\r\n"
                              "Dark=none\r\n");
    QTest::newRow("flat")
        << workedDocument([](SchemeOptions &o) { o.look = SchemeLook::Flat; })
        << workedSchemeFile + "[Vorlind Kolbrin Optionen]\r\nLook=flat\r\nWidth=16\r\nRadius=0\r\nGap=0\r\n"
                           "Hover=auto\r\nActive=auto\r\nDark=none\r\n";
    QTest::newRow("width, radius, gap")
        << workedDocument([](SchemeOptions &o) {
               o.look = SchemeLook::Flat;
               o.width = 12;
               o.radius = 6;
               o.gap = 2;
           })
        << workedSchemeFile + "[Vorlind Kolbrin Optionen]\r\nLook=flat\r\nWidth=12\r\nRadius=6\r\nGap=2\r\n"
                           "Hover=auto\r\nActive=auto\r\nDark=none\r\n";
    // Only Width differs, so the section is the defaults text with Width=16 made Width=24 and the
    // header put first.
    QTest::newRow("width alone")
        << workedDocument([](SchemeOptions &o) { o.width = 24; })
        << workedSchemeFile + QByteArray(defaults).replace("Width=16", "Width=24").prepend("[Vorlind Kolbrin Optionen]\r\n");
    // A chosen colour is written in decimal like the colour keys: clRed as 255, the system colour
    // clBtnShadow as -16777200.
    QTest::newRow("chosen hover and active, a system colour too")
        << workedDocument([](SchemeOptions &o) {
               o.hover = ColorChoice::chosen(clRed);
               o.active = ColorChoice::chosen(clBtnShadow);
           })
        << workedSchemeFile + "[Vorlind Kolbrin Optionen]\r\nLook=classic\r\nWidth=16\r\nRadius=0\r\nGap=0\r\n"
                           "Hover=255\r\nActive=-16777200\r\nDark=none\r\n";
    QTest::newRow("automatic dark variant")
        << workedDocument([](SchemeOptions &o) { o.dark.kind = DarkVariant::Automatic; })
        << workedSchemeFile + "[Vorlind Kolbrin Optionen]\r\nLook=classic\r\nWidth=16\r\nRadius=0\r\nGap=0\r\n"
                           "Hover=auto\r\nActive=auto\r\nDark=auto\r\n";
    // A dark variant from a file adds DarkFile, written as given, relative and with its blank, and
    // a third section with the dark colours in the same key order as the first.
    QTest::newRow("dark variant from a file")
        << workedDocument([](SchemeOptions &o) {
               o.dark.kind = DarkVariant::FromFile;
               o.dark.fileName = QStringLiteral("../nacht blau.kwm");
               o.dark.colors = {clWhite, clBlack, clGray, clSilver, clBlack, clNavy, clBtnFace, clBlack};
           })
        << workedSchemeFile + "[Vorlind Kolbrin Optionen]\r\nLook=classic\r\nWidth=16\r\nRadius=0\r\nGap=0\r\n"
                           "Hover=auto\r\nActive=auto\r\nDark=file\r\nDarkFile=../nacht blau.kwm\r\n"
                           "[Vorlind Kolbrin Dunkles Farbschema]\r\nArrow=16777215\r\nScrollbar=0\r\n"
                           "DLight=8421504\r\nHighlight=12632256\r\nDarkshadow=0\r\nShadow=8388608\r\n"
                           "Face=-16777201\r\nBackground=0\r\n";
}

void TestSchemeFile::documentRoundTrips()
{
    QFETCH(SchemeDocument, document);
    QFETCH(QByteArray, file);
    const QString name = path(QStringLiteral("dokument.kwm"));
    WriteSchemeDocument(name, document);
    QCOMPARE(contentOf(name), file);
    const SchemeRead read = ReadSchemeDocument(name);
    // A file the writer made reads without warnings and gives back the same document.
    QCOMPARE(read.warnings, QStringList());
    QVERIFY(read.document == document);
    // A reader that knows only the first section finds the eight colours.
    QCOMPARE(ReadSchemeFile(name), document.colors);
    // Written again onto itself, nothing changes.
    WriteSchemeDocument(name, read.document);
    QCOMPARE(contentOf(name), file);
}

void TestSchemeFile::defaultOptionsWriteNothing()
{
    const QString name = path(QStringLiteral("neu.kwm"));
    // Default options add no section, so the file equals the colours-only text.
    WriteSchemeDocument(name, SchemeDocument{});
    QCOMPARE(contentOf(name), defaultSchemeFile);
    const SchemeRead read = ReadSchemeDocument(name);
    QVERIFY(read.document == SchemeDocument{});
    QCOMPARE(read.warnings, QStringList());

    // A missing file: eight times 0 and the default options, no file made.
    const SchemeRead missing = ReadSchemeDocument(path(QStringLiteral("fehlt.kwm")));
    QCOMPARE(missing.document.colors, TColorScheme{});
    QVERIFY(missing.document.options.isDefault());
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("fehlt.kwm"))));
}

void TestSchemeFile::presetsAndOldFilesStayByteIdentical_data()
{
    QTest::addColumn<QByteArray>("file");
    // The shipped presets, in name order so the rows keep their order; the count check makes a
    // lost or added preset fail here.
    const QDir presets(QStringLiteral(KOLBRIN_SOURCE_DIR "/res/schemes"));
    const QStringList names = presets.entryList({QStringLiteral("*.kwm")}, QDir::Files, QDir::Name);
    QCOMPARE(names.size(), 8);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << contentOf(presets.filePath(name));
    QTest::newRow("worked example") << workedSchemeFile;
    // Look and Width in [Other] belong to that section and must not be taken as options.
    QTest::newRow("with a section of its own before, keys of a like name in it")
        << "; mine\r\n[Other]\r\nLook=flat\r\nWidth=3\r\n" + workedSchemeFile;
}

void TestSchemeFile::presetsAndOldFilesStayByteIdentical()
{
    QFETCH(QByteArray, file);
    const QString name = path(QStringLiteral("alt.kwm"));
    QVERIFY(writeContent(name, file));
    const SchemeRead read = LoadSchemeDocument(name);
    // Every one of these files must load with default options, no warnings and the colours the
    // one-section reader finds.
    QVERIFY(read.document.options.isDefault());
    QCOMPARE(read.warnings, QStringList());
    QCOMPARE(read.document.colors, ReadSchemeFile(name));
    // Writing back what was loaded must leave every byte as it was, so opening and saving an old
    // file changes nothing.
    WriteSchemeDocument(name, read.document);
    QCOMPARE(contentOf(name), file);
}

void TestSchemeFile::optionsBackToDefaultsAreWritten()
{
    // A file that has options keeps its section, with the defaults in it, so
    // that loading it again gives the defaults and not the old options.
    const QString name = path(QStringLiteral("optionen.kwm"));
    SchemeDocument document;
    document.options.look = SchemeLook::Flat;
    document.options.width = 8;
    document.options.dark.kind = DarkVariant::FromFile;
    document.options.dark.fileName = QStringLiteral("nacht.kwm");
    WriteSchemeDocument(name, document);
    // The second write keeps both sections the first one made, now holding defaults: DarkFile
    // empty and eight zeros.
    WriteSchemeDocument(name, SchemeDocument{});
    QCOMPARE(contentOf(name), defaultSchemeFile
                                  + "[Vorlind Kolbrin Optionen]\r\nLook=classic\r\nWidth=16\r\nRadius=0\r\n"
                                    "Gap=0\r\nHover=auto\r\nActive=auto\r\nDark=none\r\nDarkFile=\r\n"
                                    "[Vorlind Kolbrin Dunkles Farbschema]\r\nArrow=0\r\nScrollbar=0\r\n"
                                    "DLight=0\r\nHighlight=0\r\nDarkshadow=0\r\nShadow=0\r\nFace=0\r\n"
                                    "Background=0\r\n");
    QVERIFY(ReadSchemeDocument(name).document == SchemeDocument{});
}

void TestSchemeFile::unreadableValuesFallBack_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<SchemeDocument>("document");
    QTest::addColumn<QStringList>("warnings");

    SchemeDocument blackFace;
    blackFace.colors = DefaultScheme;
    // An unreadable colour reads as 0 with one warning while the other seven keep their values;
    // the hash form, which Hover takes, is refused for a colour key.
    blackFace.colors.Face = 0;
    QTest::newRow("colour with a hash")
        << QByteArray(defaultSchemeFile).replace("Face=-16777201", "Face=#3366CC") << blackFace
        << QStringList{QStringLiteral("Face=\"#3366CC\": keine Zahl, es gilt 0 (Schwarz)")};
    QTest::newRow("empty colour")
        << QByteArray(defaultSchemeFile).replace("Face=-16777201", "Face=") << blackFace
        << QStringList{QStringLiteral("Face=\"\": keine Zahl, es gilt 0 (Schwarz)")};

    SchemeDocument wide;
    wide.options.width = 24;
    // Width=24 is valid and kept; the others fall back with one warning each, in key order. Radius
    // 13 is over 24 / 2 = 12, and Gap -1 is under the range 0 to 12 - 1 = 11.
    QTest::newRow("every option unreadable, the width kept")
        << defaultSchemeFile
               + "[Vorlind Kolbrin Optionen]\r\nLook=rund\r\nWidth=24\r\nRadius=13\r\nGap=-1\r\nHover=blau\r\n"
                 "Active=#12345\r\nDark=ja\r\n"
        << wide
        << QStringList{
               QStringLiteral("[Vorlind Kolbrin Optionen] Look=\"rund\": classic oder flat erwartet, es gilt classic"),
               QStringLiteral("[Vorlind Kolbrin Optionen] Radius=\"13\": eine Rundung von 0 bis 12 Pixeln erwartet, es gilt 0"),
               QStringLiteral("[Vorlind Kolbrin Optionen] Gap=\"-1\": ein Abstand von 0 bis 11 Pixeln erwartet, es gilt 0"),
               QStringLiteral("[Vorlind Kolbrin Optionen] Hover=\"blau\": auto oder eine Farbe erwartet, es gilt auto"),
               QStringLiteral("[Vorlind Kolbrin Optionen] Active=\"#12345\": auto oder eine Farbe erwartet, es gilt auto"),
               QStringLiteral("[Vorlind Kolbrin Optionen] Dark=\"ja\": none, auto oder file erwartet, es gilt none"),
           };

    // The radius is measured against the width that holds after reading.
    SchemeDocument narrowed;
    narrowed.options.radius = 8;
    narrowed.options.hover = ColorChoice::chosen(TColor(0x00CC6633));
    narrowed.options.active = ColorChoice::chosen(TColor(0x00112233));
    // Width=100 is outside 2 to 64 and becomes 16, so the radius range is 0 to 16 / 2 = 8 and
    // Radius=8 stays. #3366CC gives TColor 0x00CC6633, the byte order reversed, and #321 doubles
    // each digit to 0x00112233; neither colour warns.
    QTest::newRow("width out of range, radius against the default width, hand-made colours")
        << defaultSchemeFile
               + "[Vorlind Kolbrin Optionen]\r\nWidth=100\r\nRadius=8\r\nHover=#3366CC\r\nActive=#321\r\n"
        << narrowed
        << QStringList{QStringLiteral(
               "[Vorlind Kolbrin Optionen] Width=\"100\": eine Breite von 2 bis 64 Pixeln erwartet, es gilt 16")};

    SchemeDocument fromFile;
    fromFile.options.dark.kind = DarkVariant::FromFile;
    fromFile.options.dark.colors.Face = clWhite;
    // Dark is matched without regard to case. Arrow=x warns and gives 0, keys missing from the
    // dark section give 0 with no warning, and Face is read.
    QTest::newRow("dark colours unreadable or missing")
        << defaultSchemeFile
               + "[Vorlind Kolbrin Optionen]\r\nDark=FILE\r\n[Vorlind Kolbrin Dunkles Farbschema]\r\nArrow=x\r\n"
                 "Face=16777215\r\n"
        << fromFile
        << QStringList{QStringLiteral("[Vorlind Kolbrin Dunkles Farbschema] Arrow=\"x\": keine Zahl, es gilt 0 (Schwarz)")};
}

void TestSchemeFile::unreadableValuesFallBack()
{
    QFETCH(QByteArray, file);
    QFETCH(SchemeDocument, document);
    QFETCH(QStringList, warnings);
    const QString name = path(QStringLiteral("kaputt.kwm"));
    QVERIFY(writeContent(name, file));
    const SchemeRead read = ReadSchemeDocument(name);
    QCOMPARE(read.warnings, warnings);
    QCOMPARE(read.document.colors, document.colors);
    QVERIFY(read.document.options == document.options);
}

void TestSchemeFile::optionEndsRead_data()
{
    QTest::addColumn<QByteArray>("options"); // the options section's keys
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("gap");

    // Each row sits at an end of a range: radius up to width / 2 and gap up to width / 2 - 1,
    // halved in whole numbers, so width 13 allows 6 and 5 and width 2 allows 1 and 0.
    QTest::newRow("narrowest") << QByteArray("Width=2\r\nRadius=1\r\nGap=0\r\n") << 2 << 1 << 0;
    QTest::newRow("widest, largest radius and gap") << QByteArray("Width=64\r\nRadius=32\r\nGap=31\r\n") << 64 << 32
                                                    << 31;
    QTest::newRow("radius and gap 0") << QByteArray("Width=8\r\nRadius=0\r\nGap=0\r\n") << 8 << 0 << 0;
    QTest::newRow("odd width, largest radius and gap") << QByteArray("Width=13\r\nRadius=6\r\nGap=5\r\n") << 13 << 6
                                                       << 5;
}

void TestSchemeFile::optionEndsRead()
{
    QFETCH(QByteArray, options);
    QFETCH(int, width);
    QFETCH(int, radius);
    QFETCH(int, gap);
    // SchemeDocumentFromText reads the text directly, with no file.
    const SchemeRead read = SchemeDocumentFromText(defaultSchemeFile + "[Vorlind Kolbrin Optionen]\r\n" + options);
    QCOMPARE(read.warnings, QStringList());
    QCOMPARE(read.document.options.width, width);
    QCOMPARE(read.document.options.radius, radius);
    QCOMPARE(read.document.options.gap, gap);
}

void TestSchemeFile::optionBeyondItsEndFallsBack_data()
{
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<int>("width"); // as read
    QTest::addColumn<QString>("warning");

    const auto warning = [](const char *text) {
        return QStringLiteral("[Vorlind Kolbrin Optionen] ") + QString::fromUtf8(text);
    };
    // Each row steps one past an end; the warning states the range for the width read, and the
    // value falls back, the width to 16, the radius and gap to 0.
    QTest::newRow("width one below") << QByteArray("Width=1\r\n") << 16
                                     << warning("Width=\"1\": eine Breite von 2 bis 64 Pixeln erwartet, es gilt 16");
    QTest::newRow("width one above") << QByteArray("Width=65\r\n") << 16
                                     << warning("Width=\"65\": eine Breite von 2 bis 64 Pixeln erwartet, es gilt 16");
    QTest::newRow("radius below 0") << QByteArray("Width=64\r\nRadius=-1\r\n") << 64
                                    << warning("Radius=\"-1\": eine Rundung von 0 bis 32 Pixeln erwartet, es gilt 0");
    QTest::newRow("radius one above the widest's") << QByteArray("Width=64\r\nRadius=33\r\n") << 64
                                                   << warning("Radius=\"33\": eine Rundung von 0 bis 32 Pixeln erwartet, "
                                                              "es gilt 0");
    QTest::newRow("radius one above an odd width's") << QByteArray("Width=13\r\nRadius=7\r\n") << 13
                                                     << warning("Radius=\"7\": eine Rundung von 0 bis 6 Pixeln erwartet, "
                                                                "es gilt 0");
    QTest::newRow("gap below 0") << QByteArray("Width=64\r\nGap=-1\r\n") << 64
                                 << warning("Gap=\"-1\": ein Abstand von 0 bis 31 Pixeln erwartet, es gilt 0");
    QTest::newRow("gap one above the widest's") << QByteArray("Width=64\r\nGap=32\r\n") << 64
                                                << warning("Gap=\"32\": ein Abstand von 0 bis 31 Pixeln erwartet, es gilt 0");
    QTest::newRow("gap one above an odd width's") << QByteArray("Width=13\r\nGap=6\r\n") << 13
                                                  << warning("Gap=\"6\": ein Abstand von 0 bis 5 Pixeln erwartet, es gilt 0");
    // At width 2 the gap range is 0 to 2 / 2 - 1 = 0, so even 1 is refused.
    QTest::newRow("any gap at the narrowest width") << QByteArray("Width=2\r\nGap=1\r\n") << 2
                                                    << warning("Gap=\"1\": ein Abstand von 0 bis 0 Pixeln erwartet, es gilt 0");
}

// The value falls back to its default with one warning; the others stay.
void TestSchemeFile::optionBeyondItsEndFallsBack()
{
    QFETCH(QByteArray, options);
    QFETCH(int, width);
    QFETCH(QString, warning);
    const SchemeRead read = SchemeDocumentFromText(defaultSchemeFile + "[Vorlind Kolbrin Optionen]\r\n" + options);
    QCOMPARE(read.warnings, QStringList{warning});
    QCOMPARE(read.document.options.width, width);
    // Radius and gap are 0 in every row, fallen back or not given.
    QCOMPARE(read.document.options.radius, 0);
    QCOMPARE(read.document.options.gap, 0);
}

// Hover and Active take "auto or a colour" as kolbrin-cli's --hover and
// --active do (tests/cli); the rows below the first five are what the file
// has always read and the flags refused before they shared the parser.
void TestSchemeFile::readsHoverAndActive_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<ColorChoice>("choice");

    // Case does not matter for auto.
    QTest::newRow("auto") << QByteArray("auto") << ColorChoice::derived();
    QTest::newRow("AUTO") << QByteArray("AUTO") << ColorChoice::derived();
    // #RRGGBB is stored with the byte order reversed, so #abcdef gives 0x00EFCDAB; #RGB doubles
    // each digit first.
    QTest::newRow("#RRGGBB") << QByteArray("#3366CC") << ColorChoice::chosen(TColor(0x00CC6633));
    QTest::newRow("#rrggbb") << QByteArray("#abcdef") << ColorChoice::chosen(TColor(0x00EFCDAB));
    QTest::newRow("#RGB") << QByteArray("#321") << ColorChoice::chosen(TColor(0x00112233));
    QTest::newRow("decimal, as written") << QByteArray("3355443") << ColorChoice::chosen(TColor(0x00333333));
    QTest::newRow("negative: a system colour") << QByteArray("-16777200") << ColorChoice::chosen(clBtnShadow);
    QTest::newRow("$ hex") << QByteArray("$FF0000") << ColorChoice::chosen(TColor(0x00FF0000));
    QTest::newRow("0x hex") << QByteArray("0x0000FF") << ColorChoice::chosen(TColor(0x000000FF));
    QTest::newRow("+decimal") << QByteArray("+255") << ColorChoice::chosen(TColor(0x000000FF));
    QTest::newRow("blanks before a number, quoted") << QByteArray("\"  255\"") << ColorChoice::chosen(TColor(0x000000FF));
    // The smallest 32-bit int is taken, while 2147483648, one above the largest, is refused in the
    // next table.
    QTest::newRow("int min") << QByteArray("-2147483648") << ColorChoice::chosen(TColor(0x80000000));
}

void TestSchemeFile::readsHoverAndActive()
{
    QFETCH(QByteArray, text);
    QFETCH(ColorChoice, choice);
    // Both keys get the same text, so each row checks the one parser for both.
    const SchemeRead read =
        SchemeDocumentFromText(defaultSchemeFile + "[Vorlind Kolbrin Optionen]\r\nHover=" + text + "\r\nActive=" + text + "\r\n");
    QCOMPARE(read.warnings, QStringList());
    QCOMPARE(read.document.options.hover, choice);
    QCOMPARE(read.document.options.active, choice);
}

void TestSchemeFile::refusesHoverAndActive_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("shown"); // as the warning quotes it

    // An empty value leaves nothing between the quote marks in the warning.
    QTest::newRow("empty") << QByteArray("") << QString();
    QTest::newRow("a word") << QByteArray("blau") << QStringLiteral("blau");
    QTest::newRow("auto and more") << QByteArray("automatic") << QStringLiteral("automatic");
    QTest::newRow("five digits") << QByteArray("#12345") << QStringLiteral("#12345");
    QTest::newRow("no hex digit") << QByteArray("#GG0000") << QStringLiteral("#GG0000");
    // The quotes are dropped before parsing and the warning shows the value without them; a blank
    // after the value is refused, while blanks before a number are taken.
    QTest::newRow("blank after a colour, quoted") << QByteArray("\"#123 \"") << QStringLiteral("#123 ");
    QTest::newRow("blank after a number, quoted") << QByteArray("\"255 \"") << QStringLiteral("255 ");
    QTest::newRow("beyond 32 bits") << QByteArray("2147483648") << QStringLiteral("2147483648");
    QTest::newRow("a number and more") << QByteArray("255px") << QStringLiteral("255px");
}

void TestSchemeFile::refusesHoverAndActive()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, shown);
    const SchemeRead read =
        SchemeDocumentFromText(defaultSchemeFile + "[Vorlind Kolbrin Optionen]\r\nHover=" + text + "\r\nActive=" + text + "\r\n");
    // One warning per key, Hover's first, and both keys fall back to auto.
    QCOMPARE(read.warnings,
             QStringList({QStringLiteral("[Vorlind Kolbrin Optionen] Hover=\"%1\": auto oder eine Farbe erwartet, es gilt auto").arg(shown),
                          QStringLiteral("[Vorlind Kolbrin Optionen] Active=\"%1\": auto oder eine Farbe erwartet, es gilt auto").arg(shown)}));
    QCOMPARE(read.document.options.hover, ColorChoice::derived());
    QCOMPARE(read.document.options.active, ColorChoice::derived());
}

QTEST_GUILESS_MAIN(TestSchemeFile)
#include "tst_schemefile.moc"
