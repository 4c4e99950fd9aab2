/*
 * Writes pages with WritePageFile and checks the bytes on disk. The text is saved in UTF-8 when
 * declaredPageEncoding finds a UTF-8 declaration, and otherwise one byte a character in
 * Windows-1252. A character the chosen encoding lacks raises EEncodeError, with its line and
 * column, and the old file stays. A path that can't be created raises EFCreateError, with the
 * cleaned full path and a German reason from systemReason, and leaves the folder as it was. Each
 * test works in a fresh temporary folder. The color table is installed once before any test.
 */
#include "colorscheme.h"
#include "expectedtexts.h"
#include "htmlcode.h"
#include "kolbrinerrors.h"
#include "pagefile.h"
#include "systemerrors.h"
#include "testcolortable.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <clocale>
#include <memory>

class TestPageFile : public QObject
{
    Q_OBJECT

private slots:
    void reasonsAreGerman_data();
    void reasonsAreGerman();
    // Installed once for the whole run, before any test builds a page.
    void initTestCase() { installSystemColorTable(testColorTable()); }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void writesGeneratedPage();
    void writesTextByteForByte_data();
    void writesTextByteForByte();
    void savesInTheDeclaredEncoding_data();
    void savesInTheDeclaredEncoding();
    void refusesCharacterOutsideCodePage_data();
    void refusesCharacterOutsideCodePage();
    void refusesWhatCannotBeCreated_data();
    void refusesWhatCannotBeCreated();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPageFile::writesGeneratedPage()
{
    const TColorScheme s = DefaultScheme;
    const QString file = path(QStringLiteral("seite.html"));
    // The page is built from seven of the scheme's values in this order. The whole file must equal
    // the expected design page byte for byte.
    WritePageFile(file, BuildHtmlCode(s.Arrow, s.Scrollbar, s.DLight, s.Highlight, s.Darkshadow, s.Shadow, s.Face));
    QCOMPARE(contentOf(file), QByteArray(designPageText));
}

void TestPageFile::writesTextByteForByte_data()
{
    QTest::addColumn<QByteArray>("before"); // "<none>" for no file
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray none("<none>");
    QTest::newRow("ends with a line break") << none << QStringLiteral("</html>\r\n") << QByteArray("</html>\r\n");
    QTest::newRow("one line break only") << none << QStringLiteral("\r\n") << QByteArray("\r\n");
    // Both the string and the expected bytes are built with an explicit length of 5, so the NUL in
    // the middle is kept on both sides.
    QTest::newRow("LF alone and NUL kept") << none << QString::fromUtf16(u"a\nb\0c", 5) << QByteArray("a\nb\0c", 5);
    // In Windows-1252 each character becomes one byte: ä, ö, ü and ß give E4, F6, FC and DF, and
    // the euro sign gives 80.
    QTest::newRow("umlauts and euro, one byte each")
        << none << QString::fromUtf8("\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f \xe2\x82\xac") << QByteArray("\xe4\xf6\xfc\xdf \x80");
    // A longer old file is cut to the new text, so nothing of its 10000 bytes stays behind.
    QTest::newRow("longer file cut to the new text")
        << QByteArray(10000, 'x') << QStringLiteral("short") << QByteArray("short");
}

void TestPageFile::writesTextByteForByte()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    const QString file = path(QStringLiteral("seite.html"));
    if (before != "<none>")
        QVERIFY(writeContent(file, before));
    WritePageFile(file, text);
    QCOMPARE(contentOf(file), expected);
}

// A page that declares UTF-8 where a browser finds the declaration is saved
// in UTF-8; any other text one byte a character, as the classic page.
void TestPageFile::savesInTheDeclaredEncoding_data()
{
    // Each row keeps %1 in place so that the same umlaut text is filled in for every row before
    // the check.
    QTest::addColumn<QString>("text"); // "%1" stands for "Sch\u00F6ne Gr\u00FC\u00DFe"
    QTest::addColumn<bool>("utf8");

    const QString head = QStringLiteral("<!DOCTYPE html>\r\n<html lang=\"de\">\r\n<head>\r\n");
    const QString rest = QStringLiteral("<title>t</title>\r\n</head>\r\n<body>\r\n%1\r\n</body>\r\n</html>");
    QTest::newRow("the page for today's browsers") << head + QStringLiteral("<meta charset=\"utf-8\">\r\n") + rest << true;
    QTest::newRow("capitals, no quotation marks") << head + QStringLiteral("<META CHARSET=UTF-8>") + rest << true;
    QTest::newRow("single quotation marks, blanks, another label")
        << head + QStringLiteral("<meta  charset = ' utf8 ' />") + rest << true;
    QTest::newRow("http-equiv") << head
            + QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">") + rest
                                << true;
    // A page that names UTF-16 is still saved in UTF-8, the encoding the row's name says it means.
    QTest::newRow("UTF-16 named by a page means UTF-8")
        << head + QStringLiteral("<meta charset=\"utf-16\">") + rest << true;
    // A label the detector doesn't know is passed over, and the next declaration decides.
    QTest::newRow("an unknown label passed over for the next")
        << head + QStringLiteral("<meta charset=\"kolbrin\"><meta charset=\"utf-8\">") + rest << true;
    // A declaration in the head is found even after 3000 blanks of style.
    QTest::newRow("late in a long head")
        << head + QStringLiteral("<style>") + QString(3000, u' ') + QStringLiteral("</style><meta charset=utf-8>") + rest
        << true;
    // Inside the first kilobyte a declaration counts even after body content. The last row shows
    // that past that kilobyte it no longer does.
    QTest::newRow("in the first kilobyte, after the body began")
        << QStringLiteral("<p>%1</p><meta charset=\"utf-8\">") << true;

    QTest::newRow("the classic page") << QStringLiteral("<html>\r\n<head>\r\n</head>\r\n<body>%1</body></html>")
                                      << false;
    QTest::newRow("Windows-1252 declared") << head + QStringLiteral("<meta charset=\"windows-1252\">") + rest << false;
    // The first declaration that is found decides, so a later utf-8 can't override iso-8859-1.
    QTest::newRow("the first declaration counts")
        << head + QStringLiteral("<meta charset=\"iso-8859-1\"><meta charset=\"utf-8\">") + rest << false;
    QTest::newRow("content without http-equiv")
        << head + QStringLiteral("<meta content=\"text/html; charset=utf-8\">") + rest << false;
    QTest::newRow("inside a comment") << head + QStringLiteral("<!-- <meta charset=\"utf-8\"> -->") + rest << false;
    QTest::newRow("as text, not as a tag")
        << head + rest.arg(QStringLiteral("&lt;meta charset=\"utf-8\"&gt; %1")) << false;
    QTest::newRow("in the body, past the first kilobyte")
        << head + rest.arg(QString(2000, u'x') + QStringLiteral("<meta charset=\"utf-8\"> %1")) << false;
}

void TestPageFile::savesInTheDeclaredEncoding()
{
    QFETCH(QString, text);
    QFETCH(bool, utf8);
    text = text.arg(QStringLiteral("Sch\u00F6ne Gr\u00FC\u00DFe"));
    // The detector is checked on its own first, so that a wrong encoding shows up there and not
    // only in the saved bytes.
    QCOMPARE(declaredPageEncoding(text), utf8 ? PageEncoding::Utf8 : PageEncoding::Windows1252);
    const QString file = path(QStringLiteral("seite.html"));
    WritePageFile(file, text);
    const QByteArray saved = contentOf(file);
    QVERIFY(saved.contains(utf8 ? QByteArray("Sch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F" "e") : QByteArray("Sch\xF6ne Gr\xFC\xDF" "e")));
    // ö is C3 B6 in UTF-8 and the single byte F6 otherwise. toLatin1 serves for the Windows-1252
    // case because the text's characters (ö, ü, ß) have the same byte in both.
    QCOMPARE(saved, utf8 ? text.toUtf8() : text.toLatin1());
}

void TestPageFile::refusesCharacterOutsideCodePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("arrow")
        << QString::fromUtf8("<html>\r\n<p>\xc3\xa4 \xe2\x86\x92 x")
        << QString::fromUtf8("Das Zeichen \"\xe2\x86\x92\" (U+2192) in Zeile 2, Spalte 6 gibt es in Windows-1252 "
                             "nicht; die Datei wurde nicht geschrieben");
    // The surrogate pair counts as one character in column 3, and the message names its full code
    // point U+1F600.
    QTest::newRow("emoji, a surrogate pair")
        << QString::fromUtf8("ab\xf0\x9f\x98\x80")
        << QString::fromUtf8("Das Zeichen \"\xf0\x9f\x98\x80\" (U+1F600) in Zeile 1, Spalte 3 gibt es in "
                             "Windows-1252 nicht; die Datei wurde nicht geschrieben");
    // The message shows a lone surrogate as the replacement character but still names its own
    // code, here U+D800.
    QTest::newRow("lone surrogate")
        << QString::fromUtf16(u"a\xd800", 2)
        << QString::fromUtf8("Das Zeichen \"\xef\xbf\xbd\" (U+D800) in Zeile 1, Spalte 2 gibt es in Windows-1252 "
                             "nicht; die Datei wurde nicht geschrieben");
    QTest::newRow("lone surrogate in a page that declares UTF-8")
        << QString::fromUtf16(u"<meta charset=\"utf-8\">\n\u00FC\xdc00", 25)
        << QString::fromUtf8("Das Zeichen \"\xef\xbf\xbd\" (U+DC00) in Zeile 2, Spalte 2 gibt es in UTF-8 "
                             "nicht; die Datei wurde nicht geschrieben");
    QTest::newRow("C1 control the code page uses for the euro sign")
        << QString::fromUtf16(u"\n\n\u0080", 3)
        << QString::fromUtf8("Das Zeichen \"\xc2\x80\" (U+0080) in Zeile 3, Spalte 1 gibt es in Windows-1252 "
                             "nicht; die Datei wurde nicht geschrieben");
}

void TestPageFile::refusesCharacterOutsideCodePage()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    const QString file = path(QStringLiteral("seite.html"));
    QVERIFY(writeContent(file, "old page"));
    try {
        WritePageFile(file, text);
        QFAIL("no exception");
    } catch (const EEncodeError &error) {
        QCOMPARE(error.message(), message);
    }
    // The refusal comes before the file is touched, so the old page stays as it was.
    QCOMPARE(contentOf(file), QByteArray("old page"));
}

void TestPageFile::refusesWhatCannotBeCreated_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shownPath"); // relative to the folder
    QTest::addColumn<QString>("reason");

    QTest::newRow("folder does not exist")
        << QStringLiteral("no-such-folder/seite.html") << QStringLiteral("no-such-folder/seite.html")
        << QStringLiteral("Datei oder Ordner nicht gefunden");
    // The message shows the path cleaned as a full path: folder/.. and /. are gone, even though
    // folder exists.
    QTest::newRow("path cleaned as a full path")
        << QStringLiteral("folder/../no-such-folder/./seite.html") << QStringLiteral("no-such-folder/seite.html")
        << QStringLiteral("Datei oder Ordner nicht gefunden");
    QTest::newRow("a file stands for the folder")
        << QStringLiteral("plain.txt/seite.html") << QStringLiteral("plain.txt/seite.html")
        << QStringLiteral("Ist kein Ordner");
    QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("folder")
                              << QStringLiteral("Ist ein Ordner");
}

void TestPageFile::refusesWhatCannotBeCreated()
{
    QFETCH(QString, name);
    QFETCH(QString, shownPath);
    QFETCH(QString, reason);
    QVERIFY(writeContent(path(QStringLiteral("plain.txt")), "plain\n"));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    try {
        WritePageFile(path(name), QStringLiteral("<html>"));
        QFAIL("no exception");
    } catch (const EFCreateError &error) {
        QCOMPARE(error.message(), QStringLiteral("Datei \"") + path(shownPath)
                                      + QStringLiteral("\" kann nicht erstellt werden. ") + reason);
    }
    // Neither the file nor the folder that the bad path ran through is changed, and the entry list
    // shows no leftover file.
    QCOMPARE(contentOf(path(QStringLiteral("plain.txt"))), QByteArray("plain\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({QStringLiteral("folder"), QStringLiteral("plain.txt")}));
}

void TestPageFile::reasonsAreGerman_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("EACCES") << EACCES << QStringLiteral("Zugriff verweigert");
    QTest::newRow("EPERM") << EPERM << QStringLiteral("Vorgang nicht erlaubt");
    QTest::newRow("ENOENT") << ENOENT << QStringLiteral("Datei oder Ordner nicht gefunden");
    QTest::newRow("ENOSPC") << ENOSPC << QStringLiteral("Kein Platz mehr auf dem Datenträger");
    QTest::newRow("EDQUOT") << EDQUOT << QStringLiteral("Das Speicherkontingent ist ausgeschöpft");
    QTest::newRow("EROFS") << EROFS << QStringLiteral("Das Dateisystem ist schreibgeschützt");
    QTest::newRow("EISDIR") << EISDIR << QStringLiteral("Ist ein Ordner");
    QTest::newRow("ENOTDIR") << ENOTDIR << QStringLiteral("Ist kein Ordner");
    QTest::newRow("ELOOP") << ELOOP << QStringLiteral("Zu viele Ebenen symbolischer Verknüpfungen");
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << QStringLiteral("Der Dateiname ist zu lang");
    QTest::newRow("EBUSY") << EBUSY << QStringLiteral("Gerät oder Ressource belegt");
    QTest::newRow("ETXTBSY") << ETXTBSY << QStringLiteral("Die Programmdatei wird gerade ausgeführt");
    QTest::newRow("EIO") << EIO << QStringLiteral("Ein-/Ausgabefehler");
}

// German under the C locale too, where the system's own texts are English.
void TestPageFile::reasonsAreGerman()
{
    QFETCH(int, error);
    QFETCH(QString, reason);
    // The C locale makes the system's own texts English, so a German reason has to come from
    // systemReason's own table.
    std::setlocale(LC_ALL, "C");
    QCOMPARE(systemReason(error), reason);
}

QTEST_GUILESS_MAIN(TestPageFile)
#include "tst_pagefile.moc"
