/*
 * Drives TIniFile on byte strings held in memory, with no file involved. readString finds a key in
 * a section or returns the given default. writeString changes the text in place, and content gives
 * the edited bytes back. Table rows pin down parsing rules, such as case, blanks, quotes,
 * duplicates and stray lines, and show which bytes an edit keeps. The last tests mix writes and
 * reads on one object, cut an overlong value, and feed large or binary input through both calls.
 */
#include "inifile.h"

#include <QTest>

namespace {

// A default value that no row stores, so that getting it back means the key was not found.
const QByteArray missing("<missing>");

// A byte string literal with its NUL bytes, without the terminating one.
template <qsizetype N>
QByteArray bytes(const char (&literal)[N])
{
    // N counts the literal's terminating NUL, so N - 1 drops only that one. NUL bytes inside the
    // literal are kept, which a plain char pointer would cut off at the first.
    return QByteArray(literal, N - 1);
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void readsKey_data();
    void readsKey();
    void editsInPlace_data();
    void editsInPlace();
    void readsBackWhatItWrote();
    void cutsLongValues();
    void readsAnyBytes_data();
    void readsAnyBytes();
};

void TestIniFile::readsKey_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray s("S");
    QTest::newRow("CR LF") << QByteArray("[S]\r\nk=1\r\n") << s << QByteArray("k") << QByteArray("1");
    QTest::newRow("LF") << QByteArray("[S]\nk=1\n") << s << QByteArray("k") << QByteArray("1");
    QTest::newRow("no line end at the end") << QByteArray("[S]\nk=1") << s << QByteArray("k") << QByteArray("1");
    // Section and key names match regardless of letter case; the value keeps its own.
    QTest::newRow("letter case of names") << QByteArray("[vorlind KOLBRIN]\r\nFACE=7\r\n")
                                          << QByteArray("Vorlind Kolbrin") << QByteArray("face") << QByteArray("7");
    QTest::newRow("blanks around names and value")
        << QByteArray(" [ S ] \r\n \t k \t=  a b \t\r\n") << s << QByteArray("k") << QByteArray("a b");
    QTest::newRow("value keeps a second =") << QByteArray("[S]\nk=a=b\n") << s << QByteArray("k") << QByteArray("a=b");
    QTest::newRow("double quotes stripped") << QByteArray("[S]\nk=\" 5 \"\n") << s << QByteArray("k") << QByteArray(" 5 ");
    QTest::newRow("single quotes stripped") << QByteArray("[S]\nk='5'\n") << s << QByteArray("k") << QByteArray("5");
    QTest::newRow("unmatched quote kept") << QByteArray("[S]\nk=\"5\n") << s << QByteArray("k") << QByteArray("\"5");
    QTest::newRow("empty value") << QByteArray("[S]\nk=\n") << s << QByteArray("k") << QByteArray("");
    QTest::newRow("key in a later section") << QByteArray("[A]\nk=1\n[S]\nk=2\n[B]\nk=3\n") << s << QByteArray("k")
                                            << QByteArray("2");
    QTest::newRow("first of two keys") << QByteArray("[S]\nk=1\nk=2\n") << s << QByteArray("k") << QByteArray("1");
    // Only the first [S] section is searched. A key in a second section of the same name is not
    // found.
    QTest::newRow("first of two sections") << QByteArray("[S]\nj=1\n[S]\nk=2\n") << s << QByteArray("k") << missing;
    // A section line [a]b] names "a]b", because the name runs up to the last closing bracket.
    QTest::newRow("name up to the last ]") << QByteArray("[a]b]\nk=1\n") << QByteArray("a]b") << QByteArray("k")
                                           << QByteArray("1");
    QTest::newRow("comment line is no key") << QByteArray("[S]\n;k=1\n") << s << QByteArray("k") << missing;
    QTest::newRow("line without =") << QByteArray("[S]\nk\n") << s << QByteArray("k") << missing;
    QTest::newRow("key before any section") << QByteArray("k=1\n[S]\n") << s << QByteArray("k") << missing;
    // A line that opens a bracket but never closes it does not start a section, so k still belongs
    // to S.
    QTest::newRow("unclosed section line") << QByteArray("[S]\n[T\nk=1\n") << s << QByteArray("k") << QByteArray("1");
    QTest::newRow("key of another section") << QByteArray("[T]\nk=1\n") << s << QByteArray("k") << missing;
    QTest::newRow("key name is a prefix") << QByteArray("[S]\nkk=1\n") << s << QByteArray("k") << missing;
    QTest::newRow("section name is a prefix") << QByteArray("[SS]\nk=1\n") << s << QByteArray("k") << missing;
    QTest::newRow("empty text") << QByteArray() << s << QByteArray("k") << missing;
}

void TestIniFile::readsKey()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    QCOMPARE(TIniFile(content).readString(section, key, missing), expected);
}

void TestIniFile::editsInPlace_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("after");

    // Every edit writes value 9 into section S.
    QTest::newRow("new text") << QByteArray() << QByteArray("k") << QByteArray("[S]\r\nk=9\r\n");
    QTest::newRow("section added after other content")
        << QByteArray("; note\n[T]\nk=1\n") << QByteArray("k") << QByteArray("; note\n[T]\nk=1\n[S]\r\nk=9\r\n");
    QTest::newRow("section added after a last line without line end")
        << QByteArray("[T]\nk=1") << QByteArray("k") << QByteArray("[T]\nk=1\r\n[S]\r\nk=9\r\n");
    QTest::newRow("value replaced, LF kept")
        << QByteArray("[S]\nk=1\nj=2\n") << QByteArray("k") << QByteArray("[S]\nk=9\nj=2\n");
    // Only the value's own characters are swapped: the key's case, the blanks around = and the
    // trailing tab all stay.
    QTest::newRow("value replaced, spacing and case kept")
        << QByteArray("[s]\r\n  K =  1234 \t\r\n") << QByteArray("k") << QByteArray("[s]\r\n  K =  9 \t\r\n");
    // Text after the value, a comment included, counts as part of the value and is replaced with
    // it.
    QTest::newRow("no comments after values")
        << QByteArray("[S]\nk=1 ; one\n") << QByteArray("k") << QByteArray("[S]\nk=9\n");
    QTest::newRow("empty value filled")
        << QByteArray("[S]\nk=\nj=2\n") << QByteArray("k") << QByteArray("[S]\nk=9\nj=2\n");
    // A value made only of blanks has its 9 put right after =, and the blanks stay behind it.
    QTest::newRow("blank value filled after =")
        << QByteArray("[S]\nk=   \n") << QByteArray("k") << QByteArray("[S]\nk=9   \n");
    QTest::newRow("quoted value replaced whole")
        << QByteArray("[S]\nk=\"1\"\n") << QByteArray("k") << QByteArray("[S]\nk=9\n");
    QTest::newRow("last line without line end")
        << QByteArray("[S]\nk=1") << QByteArray("k") << QByteArray("[S]\nk=9");
    // The new key goes right after S's last key, before the comment and blank line that stand
    // above [T]. Added lines always end in CRLF, even in an LF file.
    QTest::newRow("key added after the section's last key")
        << QByteArray("[S]\nj=2\n; about T\n\n[T]\nk=1\n") << QByteArray("k")
        << QByteArray("[S]\nj=2\nk=9\r\n; about T\n\n[T]\nk=1\n");
    QTest::newRow("key added to an empty section")
        << QByteArray("[S]\n[T]\n") << QByteArray("k") << QByteArray("[S]\nk=9\r\n[T]\n");
    // A last line without a line end first gets a CRLF, so that the added key starts on its own
    // line.
    QTest::newRow("key added after a last line without line end")
        << QByteArray("[S]\nj=2") << QByteArray("k") << QByteArray("[S]\nj=2\r\nk=9\r\n");
    QTest::newRow("key added after a section line without line end")
        << QByteArray("[S]") << QByteArray("k") << QByteArray("[S]\r\nk=9\r\n");
    // Bytes before the first section and every other section keep their exact bytes, NUL and 0xff
    // included.
    QTest::newRow("other sections and binary bytes untouched")
        << bytes("\xff\x00[x]\r\n[S]\nk=1\n[U]\nk=1\n") << QByteArray("k")
        << bytes("\xff\x00[x]\r\n[S]\nk=9\n[U]\nk=1\n");
}

void TestIniFile::editsInPlace()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, after);
    TIniFile ini(before);
    ini.writeString("S", key, "9");
    QCOMPARE(ini.content(), after);
}

void TestIniFile::readsBackWhatItWrote()
{
    // Section T comes first, so writing to it moves S.
    TIniFile ini(QByteArray("[T]\n[S]\nb=old\n"));
    QCOMPARE(ini.readString("S", "b"), QByteArray("old"));
    ini.writeString("S", "a", "1");
    ini.writeString("T", "a", "3");
    QCOMPARE(ini.readString("S", "b"), QByteArray("old"));
    ini.writeString("S", "b", "-2");
    ini.writeString("S", "c", "");
    QCOMPARE(ini.readString("U", "a", missing), missing);
    ini.writeString("U", "a", "4");
    QCOMPARE(ini.readString("S", "a"), QByteArray("1"));
    QCOMPARE(ini.readString("S", "b"), QByteArray("-2"));
    QCOMPARE(ini.readString("S", "c", missing), QByteArray(""));
    QCOMPARE(ini.readString("T", "a"), QByteArray("3"));
    QCOMPARE(ini.readString("U", "a"), QByteArray("4"));
    // Trace of the calls: a=1 goes after b in S, a=3 under [T], b changes to -2 in place, c= is
    // added empty, and U is appended as a new section. Only added lines end in CRLF.
    QCOMPARE(ini.content(), QByteArray("[T]\na=3\r\n[S]\nb=-2\na=1\r\nc=\r\n[U]\r\na=4\r\n"));
}

void TestIniFile::cutsLongValues()
{
    const QByteArray value(5000, '7');
    const TIniFile ini("[S]\nk=" + value + "\n");
    // A 5000-byte value is read back cut to its first 2047 bytes.
    QCOMPARE(ini.readString("S", "k"), QByteArray(2047, '7'));
}

void TestIniFile::readsAnyBytes_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("expected");

    QByteArray binary(2 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7919) >> 3);
    QTest::newRow("2 MiB of binary") << binary << missing;
    QTest::newRow("NUL bytes around the key")
        << bytes("\0\0\n[S]\nk=\0\0x\n\0") << bytes("\0\0x");
    // Each 2 MiB row is one line, or only line ends, with no S section. The read must still end
    // and return the default, and the write must still add S.
    QTest::newRow("one 2 MiB line") << QByteArray(2 * 1024 * 1024, '[') << missing;
    QTest::newRow("2 MiB of line ends") << QByteArray(2 * 1024 * 1024, '\n') << missing;
    QTest::newRow("2 MiB of CR") << QByteArray(2 * 1024 * 1024, '\r') << missing;
    QTest::newRow("key after a 2 MiB line")
        << QByteArray(2 * 1024 * 1024, '=') + "\n[S]\nk=5\n" << QByteArray("5");
    QTest::newRow("key after 100000 sections")
        << QByteArray("[T]\nk=1\n").repeated(100000) + "[S]\nk=5\n" << QByteArray("5");
}

void TestIniFile::readsAnyBytes()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, expected);
    TIniFile ini(content);
    QCOMPARE(ini.readString("S", "k", missing), expected);
    // Whatever came before, writing the key and reading it back must give the new value.
    ini.writeString("S", "k", "1");
    QCOMPARE(ini.readString("S", "k"), QByteArray("1"));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
