#include "pageencoding.h"

#include "htmlencoding.h"

#include <QStringEncoder>

namespace {

bool isAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

QByteArray pageEncodingName(const QByteArray &page)
{
    return htmlEncodingName(page);
}

bool isSpliceableEncoding(const QByteArray &name)
{
    const QByteArray lower = name.toLower();
    // These write ASCII as ASCII in their first state, but switch to
    // another one where a byte below 0x80 is half of a character.
    if (lower.contains("2022") || lower.contains("hz"))
        return false;
    QStringEncoder encoder(name.constData());
    if (!encoder.isValid())
        return false;
    QString ascii = QStringLiteral("\t\n\r");
    for (char16_t c = 0x20; c < 0x7F; ++c)
        ascii += QChar(c);
    const QByteArray bytes = encoder.encode(ascii);
    return !encoder.hasError() && bytes == ascii.toLatin1();
}

std::optional<QByteArray> encodeForPage(const QString &text, const QByteArray &name, QString *missing)
{
    if (isAscii(text))
        return text.toLatin1();
    // One character at a time, so that the message can name the first
    // that the encoding lacks.
    QStringEncoder encoder(name.constData(), QStringConverter::Flag::Stateless);
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        const QByteArray encoded = encoder.encode(character);
        if (encoder.hasError() || !encoder.isValid() || (text.at(i).isSurrogate() && length == 1)) {
            if (missing)
                *missing = character;
            return std::nullopt;
        }
        bytes += encoded;
        i += length - 1;
    }
    return bytes;
}
