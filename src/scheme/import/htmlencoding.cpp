#include "htmlencoding.h"

#include "cssreader.h"
#include "htmlprescan.h"
#include "textdecoding.h"

#include <QByteArrayView>
#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace {

enum class Encoding { Utf8, Utf16LE, Utf16BE, Windows1252, Other };

struct Label {
    Encoding encoding = Encoding::Other;
    QByteArray name; // for Other: the label as Qt's decoder takes it
};

// The decoder of the Encoding standard's encoding that a label of the old
// East Asian pages means: browsers read "euc-kr" as its superset
// windows-949, "gb2312" as GBK and "big5" with the Hong Kong additions, so
// that the characters the old pages used beyond the strict sets come out
// as in the browser.
QByteArray eastAsianDecoder(const QByteArray &label)
{
    static const char *const korean[] = {"csksc56011987", "euc-kr", "iso-ir-149", "korean", "ks_c_5601-1987",
                                         "ks_c_5601-1989", "ksc5601", "ksc_5601", "windows-949"};
    static const char *const chinese[] = {"chinese", "csgb2312", "csiso58gb231280", "gb2312", "gb_2312",
                                          "gb_2312-80", "gbk", "iso-ir-58", "x-gbk"};
    static const char *const big5[] = {"big5", "big5-hkscs", "cn-big5", "csbig5", "x-x-big5"};
    auto among = [&label](const auto &labels) {
        return std::any_of(std::begin(labels), std::end(labels), [&](const char *l) { return label == l; });
    };
    const char *decoder = among(korean) ? "windows-949" : among(chinese) ? "GBK" : among(big5) ? "Big5-HKSCS" : nullptr;
    if (decoder && QStringDecoder(decoder).isValid())
        return decoder;
    return label;
}

// An encoding label as the Encoding standard names them; nothing where the
// label is none that can be decoded here.
std::optional<Label> encodingOf(QByteArray label)
{
    label = label.trimmed().toLower();
    if (labelMeansUtf8(label))
        return Label{Encoding::Utf8, {}};
    if (namesWindows1252(label, LabelSource::Page))
        return Label{Encoding::Windows1252, {}};
    label = eastAsianDecoder(label);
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

QByteArray declaredPageEncoding(const QByteArray &html)
{
    if (startsWithByteOrderMark(html))
        return {};
    const std::optional<Label> declared = declaredEncoding(html);
    if (!declared || declared->encoding == Encoding::Utf8)
        return {};
    return declared->encoding == Encoding::Windows1252 ? QByteArray("windows-1252") : declared->name;
}

QString decodeLinkedCssBytes(const QByteArray &bytes, const QByteArray &pageEncoding)
{
    if (pageEncoding.isEmpty() || startsWithByteOrderMark(bytes) || bytes.startsWith("@charset \"")
        || QByteArrayView(bytes).isValidUtf8())
        return decodeCssBytes(bytes);
    if (pageEncoding == "windows-1252")
        return decodeWindows1252(bytes);
    QStringDecoder decoder(pageEncoding.constData());
    return decoder.decode(bytes);
}
