// What is no scheme file: the strict reader refuses each kind at once with
// its message, the lenient one gives eight times black, neither waits on a
// pipe or reads a device; and the text forms editors write (a byte-order
// mark, lone CRs) read and save as schemes.
#include "expectedtexts.h"
#include "filename.h"
#include "kolbrinerrors.h"
#include "saferead.h"
#include "schemefile.h"
#include "schemetesting.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The three bytes that the rows below call the byte-order mark. Kept as raw bytes, they can also
// be placed in the middle of a file, where they are no mark.
const QByteArray mark("\xEF\xBB\xBF");

} // namespace

// Feeds the scheme reader and writer what is no plain scheme file: special files, a device, a file
// too large or unreadable, the text forms editors write, and file names that can't be told apart.
// Each case checks the exact message and that nothing was changed.
class TestHostileInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void refusesWhatIsNoScheme_data();
    void refusesWhatIsNoScheme();
    void readsEditorForms_data();
    void readsEditorForms();
    void savingKeepsByteOrderMark();
    void savingRefusesWhatCannotBeKept_data();
    void savingRefusesWhatCannotBeKept();
    void tellsAmbiguousNames_data();
    void tellsAmbiguousNames();
    void savesOnlyWhatLoadsAgain_data();
    void savesOnlyWhatLoadsAgain();

private:
    // Makes the named kind of input in the temporary folder; gives its path,
    // or an empty one when a file could not be written.
    QString make(const QString &kind);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestHostileInput::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestHostileInput::make(const QString &kind)
{
    // Each input is named after its kind inside the temporary folder, so that a row's %1 can be
    // compared against this very path.
    const QString path = m_dir->filePath(kind);
    const QByteArray native = QFile::encodeName(path);
    if (kind == u"folder") {
        QDir().mkdir(path);
    } else if (kind == u"fifo") {
        ::mkfifo(native.constData(), 0644);
    } else if (kind == u"socket") {
        // Zeroed, so sun_path is terminated wherever qstrncpy stops. bind then leaves a socket
        // file at the path, which stays after the descriptor is closed.
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, native.constData(), sizeof address.sun_path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        ::close(fd); // the socket file stays
    } else if (kind == u"large") {
        // One byte above the limit, sparse: the size alone refuses it.
        if (!writeContent(path, defaultSchemeFile))
            return {};
        ::truncate(native.constData(), maxSchemeFileSize + 1);
    } else if (kind == u"unreadable") {
        // Written readable first, then every permission bit is cleared. Root still reads such a
        // file, so the test skips this kind when run as root.
        if (!writeContent(path, defaultSchemeFile))
            return {};
        ::chmod(native.constData(), 0);
    } else if (kind.startsWith(u"/dev/")) {
        // A device path is used as it is and nothing is made. The kind "missing" falls through to
        // the end and yields a path that no file has.
        return kind;
    }
    return path;
}

void TestHostileInput::refusesWhatIsNoScheme_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // %1 stands for the path

    QTest::newRow("missing") << "missing" << "Die Schemadatei \"%1\" gibt es nicht";
    QTest::newRow("folder") << "folder" << "\"%1\" ist ein Ordner und keine Schemadatei";
    QTest::newRow("pipe without writer") << "fifo" << "\"%1\" ist eine Pipe und keine Schemadatei";
    QTest::newRow("socket") << "socket" << "\"%1\" ist ein Socket und keine Schemadatei";
    QTest::newRow("endless device") << "/dev/zero" << "\"%1\" ist ein Gerät und keine Schemadatei";
    // make puts the "large" file one byte past maxSchemeFileSize, and the strict reader reports
    // that limit as 16 MiB.
    QTest::newRow("above the limit")
        << "large" << "\"%1\" ist größer als 16 MiB (16777216 Bytes) und damit keine Schemadatei";
    QTest::newRow("unreadable") << "unreadable"
                                << "Die Schemadatei \"%1\" kann nicht gelesen werden: Zugriff verweigert";
}

void TestHostileInput::refusesWhatIsNoScheme()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    if (kind == u"unreadable" && ::geteuid() == 0)
        QSKIP("root reads a file without read permission; runs as an ordinary user");
    const QString path = make(kind);
    QVERIFY(!path.isEmpty());

    // The lenient reader gives the empty scheme instead of throwing. The strict one must throw
    // ESchemeReadError, so reaching QFAIL means it returned.
    QCOMPARE(ReadSchemeFile(path), TColorScheme{});
    try {
        LoadSchemeFile(path);
        QFAIL("no error");
    } catch (const ESchemeReadError &error) {
        // replace edits the fetched copy in place, turning the row's %1 into the path that make
        // gave.
        QCOMPARE(error.message(), message.replace(QStringLiteral("%1"), path));
    }
    // Failing to find the file must not create it.
    if (kind == u"missing")
        QVERIFY(!QFile::exists(path));
}

void TestHostileInput::readsEditorForms_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<TColorScheme>("scheme");

    // Each editor form must still yield DefaultScheme from the canonical CRLF text: the mark in
    // front, lone CRs, or LF-only lines.
    QTest::newRow("byte-order mark") << mark + defaultSchemeFile << DefaultScheme;
    QTest::newRow("lone CR line ends")
        << QByteArray(defaultSchemeFile).replace("\r\n", "\r") << DefaultScheme;
    QTest::newRow("mark and LF line ends") << mark + QByteArray(defaultSchemeFile).replace("\r\n", "\n")
                                           << DefaultScheme;
    // Only a mark at the very start is one; elsewhere it is part of a name.
    QTest::newRow("mark before the second line")
        << QByteArray("[Vorlind Kolbrin Farbschema]\r\n" + mark + "Arrow=5\r\nFace=7\r\n")
        << TColorScheme{0, 0, 0, 0, 0, 0, 7, 0};
    // A key before any section belongs to none, so even Arrow=5 gives all zeros.
    QTest::newRow("no section") << QByteArray("Arrow=5\r\n") << TColorScheme{};
}

void TestHostileInput::readsEditorForms()
{
    QFETCH(QByteArray, content);
    QFETCH(TColorScheme, scheme);
    const QString path = m_dir->filePath(QStringLiteral("s.kwm"));
    QVERIFY(writeContent(path, content));
    QCOMPARE(LoadSchemeFile(path), scheme);
    QCOMPARE(ReadSchemeFile(path), scheme);
}

void TestHostileInput::savingKeepsByteOrderMark()
{
    // A file that began with the mark gets the mark back in front of the canonical text, and its
    // old Arrow=1 is replaced.
    const QString path = m_dir->filePath(QStringLiteral("s.kwm"));
    QVERIFY(writeContent(path, mark + "[Vorlind Kolbrin Farbschema]\r\nArrow=1\r\n"));
    WriteSchemeFile(path, DefaultScheme);
    QCOMPARE(contentOf(path), mark + defaultSchemeFile);

    // Even a file holding nothing but the mark keeps it, with the whole section written after it.
    QVERIFY(writeContent(path, mark));
    WriteSchemeFile(path, DefaultScheme);
    QCOMPARE(contentOf(path), mark + defaultSchemeFile);
}

void TestHostileInput::savingRefusesWhatCannotBeKept_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe without reader") << "fifo";
    QTest::newRow("full device") << "/dev/full";
    QTest::newRow("file above the limit") << "large";
}

void TestHostileInput::savingRefusesWhatCannotBeKept()
{
    QFETCH(QString, kind);
    const QString path = make(kind);
    QVERIFY(!path.isEmpty());
    // Size and modification time are taken before the write and compared after it. That shows the
    // target was not touched, not even cut short.
    QFileInfo info(path);
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    try {
        WriteSchemeFile(path, DefaultScheme);
        QFAIL("no error");
    } catch (const EIniFileException &error) {
        QCOMPARE(error.message(), QStringLiteral("In %1 kann nicht geschrieben werden").arg(path));
    }
    // refresh drops the values QFileInfo cached, so the second read sees the file as it is now.
    info.refresh();
    QCOMPARE(info.size(), size);
    QCOMPARE(info.lastModified(), modified);
}

void TestHostileInput::tellsAmbiguousNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("unambiguous");
    QTest::newRow("plain") << "neu.kwm" << true;
    QTest::newRow("umlaut") << QStringLiteral("grün.kwm") << true;
    // From a dialog, a byte that is no UTF-8 arrives as U+FFFD.
    QTest::newRow("replacement character") << QStringLiteral("real\uFFFD.kwm") << false;
    QTest::newRow("lone surrogate") << QStringLiteral("real") + QChar(0xD800) + QStringLiteral(".kwm") << false;
}

void TestHostileInput::tellsAmbiguousNames()
{
    QFETCH(QString, name);
    QFETCH(bool, unambiguous);
    // The predicate and the throwing check must agree row by row: a throw happens exactly when the
    // name is not unambiguous.
    QCOMPARE(isUnambiguousFileName(name), unambiguous);
    bool thrown = false;
    try {
        requireUnambiguousFileName(name);
    } catch (const EFileNameError &error) {
        thrown = true;
        // The message quotes the name, so for both refused rows it begins with their common prefix
        // "real".
        QVERIFY2(error.message().startsWith(QStringLiteral("Der Dateiname \"real")), qPrintable(error.message()));
    }
    QCOMPARE(thrown, !unambiguous);
}

void TestHostileInput::savesOnlyWhatLoadsAgain_data()
{
    QTest::addColumn<qsizetype>("size"); // of a file without the section, which adds 184 bytes
    QTest::addColumn<bool>("saved");
    QTest::newRow("grows to exactly 16 MiB") << qsizetype(16 * 1024 * 1024 - 184) << true;
    QTest::newRow("would grow one byte past 16 MiB") << qsizetype(16 * 1024 * 1024 - 183) << false;
}

// What is saved has to load again: a file that the added section would
// take past the reader's limit is not written.
void TestHostileInput::savesOnlyWhatLoadsAgain()
{
    QFETCH(qsizetype, size);
    QFETCH(bool, saved);
    const QString file = m_dir->filePath(QStringLiteral("big.kwm"));
    // The 10 bytes of "[Other]\r\n;" plus size-12 filler plus a 2-byte CRLF make exactly size. For
    // the first row that is 16777216-184 = 16777032 bytes, which the added section takes to
    // 16777216.
    QByteArray content = "[Other]\r\n;" + QByteArray(size - 12, 'x') + "\r\n";
    QCOMPARE(content.size(), size);
    QVERIFY(writeContent(file, content));
    try {
        WriteSchemeFile(file, DefaultScheme);
        QVERIFY2(saved, "saved a file the reader refuses");
    } catch (const EIniFileException &error) {
        QVERIFY2(!saved, qPrintable(error.message()));
        // The refusal names the 16 MiB limit and says the file was left alone; the else branch
        // below checks that byte for byte.
        QCOMPARE(error.message(),
                 QStringLiteral("In %1 kann nicht geschrieben werden: die Schemadatei würde größer als 16 MiB "
                                "(16777216 Bytes) und ließe sich nicht wieder laden; sie wurde nicht angefasst")
                     .arg(file));
    }
    if (saved) {
        // A file of exactly the limit is still loadable, so it must load back as DefaultScheme.
        QCOMPARE(QFileInfo(file).size(), qint64(16 * 1024 * 1024));
        QCOMPARE(LoadSchemeFile(file), DefaultScheme);
    } else {
        QCOMPARE(contentOf(file), content);
    }
}

QTEST_GUILESS_MAIN(TestHostileInput)
#include "tst_hostileinput.moc"
