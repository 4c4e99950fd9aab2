/*
 * Decoding helpers shared by the page and style sheet readers. They detect and strip a UTF-8 or
 * UTF-16 byte-order mark, decode UTF-8 with a fallback to Windows-1252 when any sequence is
 * invalid, and map Windows-1252 bytes one to one into UTF-16. They also tell whether an encoding
 * label means Windows-1252 on a page or in a style sheet.
 */
#include "textdecoding.h"

#include <QStringDecoder>

bool startsWithByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

std::optional<QString> decodeByteOrderMark(QByteArrayView bytes)
{
    // The mark's bytes are sliced off before decoding, so the text never starts with a U+FEFF
    // taken from the mark.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // Which of the two UTF-16 marks is present decides the byte order of the decoder.
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return QString(utf16.decode(bytes.sliced(2)));
    }
    return std::nullopt;
}

QString decodeUtf8ElseWindows1252(QByteArrayView bytes)
{
    // Stateless: the single call gets the whole text and nothing is held back for a later call.
    // hasError then tells whether any sequence was invalid, and one such sequence sends the whole
    // text to Windows-1252.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

QString decodeWindows1252(QByteArrayView bytes)
{
    // 0x80 to 0x9F; the five holes stay as the C1 controls of Latin-1.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    // One character per byte, so the text has exactly as many characters as there are bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const uchar b = uchar(byte);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b));
    }
    return text;
}

bool namesWindows1252(QByteArrayView label, LabelSource source)
{
    struct Label {
        QByteArrayView name;
        bool page;
        bool styleSheet;
    };
    // x-user-defined keeps the bytes as Windows-1252 does for ASCII, as the
    // Encoding standard has it for a page.
    static const Label labels[] = {
        {"ansi_x3.4-1968", true, false}, {"ascii", true, false},
        {"cp1252", true, false},         {"cp819", true, false},
        {"csisolatin1", true, false},    {"ibm819", true, false},
        {"iso-8859-1", true, true},      {"iso-8859-15", false, true},
        {"iso-ir-100", true, false},     {"iso8859-1", true, false},
        {"iso88591", true, false},       {"iso_8859-1", true, false},
        {"iso_8859-1:1987", true, false}, {"l1", true, false},
        {"latin1", true, true},          {"us-ascii", true, true},
        {"windows-1252", true, true},    {"x-cp1252", true, false},
        {"x-user-defined", true, false},
    };
    // Exact comparison, so "Latin1" or " latin1" match nothing. For example, "iso-8859-15" gives
    // false for a page and true for a style sheet, "ascii" the reverse, and an unknown label is
    // false for both.
    for (const Label &entry : labels)
        if (label == entry.name)
            return source == LabelSource::Page ? entry.page : entry.styleSheet;
    return false;
}
