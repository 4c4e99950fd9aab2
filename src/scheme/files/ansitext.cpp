#include "ansitext.h"

#include "kolbrinerrors.h"

#include <QStringEncoder>

namespace {

// One character of the text: a code unit, or a surrogate pair as one.
struct CodePoint {
    char32_t value;
    qsizetype length;
};

CodePoint codePointAt(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text.at(i + 1)), 2};
    return {c.unicode(), 1};
}

bool encodable(const QString &text, qsizetype i, const CodePoint &cp)
{
    if (cp.length == 1 && QChar(char16_t(cp.value)).isSurrogate())
        return false; // a lone half of a pair, which the encoder would drop silently
    QStringEncoder windows1252("windows-1252");
    const QByteArray bytes = windows1252.encode(QStringView(text).mid(i, cp.length));
    return !windows1252.hasError() && bytes.size() == 1;
}

[[noreturn]] void refuse(const QString &text, qsizetype at, const CodePoint &cp)
{
    int line = 1;
    int column = 1;
    for (qsizetype i = 0; i < at; i += codePointAt(text, i).length) {
        if (text.at(i) == u'\n') {
            ++line;
            column = 1;
        } else if (text.at(i) != u'\r') {
            ++column;
        }
    }
    const QString shown = cp.length == 2 || !QChar(char16_t(cp.value)).isSurrogate()
        ? text.mid(at, cp.length)
        : QString(QChar(0xFFFD));
    throw EEncodeError(QStringLiteral("Das Zeichen \"%1\" (U+%2) in Zeile %3, Spalte %4 gibt es in "
                                      "Windows-1252 nicht; die Datei wurde nicht geschrieben")
                           .arg(shown, QString::number(cp.value, 16).toUpper().rightJustified(4, u'0'),
                                QString::number(line), QString::number(column)));
}

} // namespace

QByteArray toWindows1252(const QString &text)
{
    QStringEncoder windows1252("windows-1252");
    if (!windows1252.isValid())
        throw EEncodeError(QStringLiteral("Die Zeichentabelle Windows-1252 steht nicht zur Verf\u00fcgung"));
    QByteArray bytes = windows1252.encode(text);
    if (!windows1252.hasError() && bytes.size() == text.size())
        return bytes;

    // Something did not fit: find the first such character to name it.
    for (qsizetype i = 0; i < text.size();) {
        const CodePoint cp = codePointAt(text, i);
        if (!encodable(text, i, cp))
            refuse(text, i, cp);
        i += cp.length;
    }
    // Every character fits on its own yet the whole did not come out one
    // byte per character; never hand out such bytes.
    throw EEncodeError(QStringLiteral("Der Text l\u00e4sst sich nicht in Windows-1252 schreiben"));
}
