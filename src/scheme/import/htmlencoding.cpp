#include "htmlencoding.h"

#include "htmlprescan.h"
#include "textdecoding.h"

#include <QByteArrayView>
#include <QList>
#include <QStringDecoder>

#include <optional>
#include <utility>

namespace {

enum class Encoding { Utf8, Utf16LE, Utf16BE, Windows1252, Other };

struct Label {
    Encoding encoding = Encoding::Other;
    QByteArray name; // for Other: the label as Qt's decoder takes it
};

// An encoding label as the Encoding standard names them; nothing where the
// label is none that can be decoded here.
std::optional<Label> encodingOf(QByteArray label)
{
    label = label.trimmed().toLower();
    if (labelMeansUtf8(label))
        return Label{Encoding::Utf8, {}};
    if (namesWindows1252(label, LabelSource::Page))
        return Label{Encoding::Windows1252, {}};
    if (label.isEmpty() || !QStringDecoder(label.constData()).isValid())
        return std::nullopt;
    return Label{Encoding::Other, label};
}

// The encoding declared in the page's first 1024 bytes.
std::optional<Label> declaredEncoding(const QByteArray &html)
{
    const std::optional<QByteArray> label = prescanCharset(
        html, PrescanReach::FirstKilobyte, [](const QByteArray &l) { return encodingOf(l).has_value(); });
    return label ? encodingOf(*label) : std::nullopt;
}

} // namespace


QString decodeHtmlBytes(const QByteArray &html)
{
    if (std::optional<QString> marked = decodeByteOrderMark(html))
        return std::move(*marked);
    if (const std::optional<Label> declared = declaredEncoding(html)) {
        switch (declared->encoding) {
        case Encoding::Utf8: return QString::fromUtf8(html);
        case Encoding::Windows1252: return decodeWindows1252(html);
        default: {
            QStringDecoder decoder(declared->name.constData());
            return decoder.decode(html);
        }
        }
    }
    // No declaration: UTF-8 where every byte fits it, as browsers take a
    // page from the disk, else the old browsers' code page.
    return decodeUtf8ElseWindows1252(html);
}

bool isUtf8AsItLies(const QByteArray &html)
{
    if (startsWithByteOrderMark(html) || !QByteArrayView(html).isValidUtf8())
        return false;
    const std::optional<Label> declared = declaredEncoding(html);
    return !declared || declared->encoding == Encoding::Utf8;
}

QByteArray htmlEncodingName(const QByteArray &html)
{
    if (html.startsWith("\xEF\xBB\xBF"))
        return QByteArrayLiteral("UTF-8");
    if (html.startsWith("\xFF\xFE"))
        return QByteArrayLiteral("UTF-16LE");
    if (html.startsWith("\xFE\xFF"))
        return QByteArrayLiteral("UTF-16BE");
    if (const std::optional<Label> declared = declaredEncoding(html)) {
        switch (declared->encoding) {
        case Encoding::Utf8: return QByteArrayLiteral("UTF-8");
        case Encoding::Windows1252: return QByteArrayLiteral("windows-1252");
        default: return declared->name;
        }
    }
    return QByteArrayView(html).isValidUtf8() ? QByteArrayLiteral("UTF-8") : QByteArrayLiteral("windows-1252");
}
