#include "htmlstyles.h"

#include "htmlencoding.h"
#include "htmlreducer.h"

#include <gumbo.h>

#include <QRegularExpression>

#include <memory>
#include <utility>

using namespace HtmlStylesPrivate;

namespace {

bool isStyleSheetLink(const GumboElement &element)
{
    const GumboAttribute *rel = gumbo_get_attribute(&element.attributes, "rel");
    if (!rel)
        return false;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList tokens = QString::fromUtf8(rel->value).toLower().split(blanks, Qt::SkipEmptyParts);
    return tokens.contains(QStringLiteral("stylesheet")) && !tokens.contains(QStringLiteral("alternate"));
}

bool startsWithCaseless(QByteArrayView text, qsizetype at, QByteArrayView prefix)
{
    return text.size() - at >= prefix.size() && text.sliced(at, prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

// Whether the page is in quirks mode: what comes before its doctype may only
// be blanks and comments, and gumbo weighs the doctype's identifiers by the
// HTML standard's list.
bool inQuirksMode(const QByteArray &utf8, const GumboOptions &options)
{
    qsizetype at = 0;
    for (;;) {
        while (at < utf8.size() && (utf8[at] == ' ' || utf8[at] == '\t' || utf8[at] == '\n' || utf8[at] == '\r'
                                    || utf8[at] == '\f'))
            ++at;
        if (startsWithCaseless(utf8, at, "<!--")) {
            const qsizetype end = utf8.indexOf("-->", at + 4);
            if (end < 0)
                return true;
            at = end + 3;
        } else if (startsWithCaseless(utf8, at, "<?")) {
            const qsizetype end = utf8.indexOf('>', at);
            if (end < 0)
                return true;
            at = end + 1;
        } else {
            break;
        }
    }
    if (!startsWithCaseless(utf8, at, "<!doctype"))
        return true;
    const qsizetype end = utf8.indexOf('>', at);
    const QByteArray doctype = utf8.mid(at, end < 0 ? -1 : end + 1 - at);
    GumboOutput *output = gumbo_parse_with_options(&options, doctype.constData(), std::size_t(doctype.size()));
    const bool quirks = output->document->v.document.doc_type_quirks_mode == GUMBO_DOCTYPE_QUIRKS;
    gumbo_destroy_output(&options, output);
    return quirks;
}

} // namespace

void readHtmlStyleSources(const QByteArray &html, const std::function<void(HtmlStyleSource &&)> &take)
{
    // gumbo reads UTF-8. A page that is UTF-8 as it lies goes as it is.
    const QByteArray utf8 = isUtf8AsItLies(html) ? html : decodeHtmlBytes(html).toUtf8();

    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0; // gumbo would keep one record per repeated tag
    // The receiver may throw (the import cancelled): the tree goes anyway.
    auto destroy = [&options](GumboOutput *output) { gumbo_destroy_output(&options, output); };
    using Tree = std::unique_ptr<GumboOutput, decltype(destroy)>;
    auto parse = [&](const QByteArray &bytes) {
        return Tree(gumbo_parse_with_options(&options, bytes.constData(), std::size_t(bytes.size())), destroy);
    };

    // Links go to gumbo a batch at a time, so that its tree stays small.
    constexpr int batch = 1024;
    QByteArray links;
    int waiting = 0;
    auto takeLinks = [&] {
        if (waiting == 0)
            return;
        const Tree output = parse(links);
        links.clear();
        waiting = 0;
        QList<const GumboNode *> nodes{output->root};
        while (!nodes.isEmpty()) {
            const GumboNode *node = nodes.takeLast();
            if (node->type != GUMBO_NODE_ELEMENT)
                continue;
            const GumboElement &element = node->v.element;
            if (element.tag == GUMBO_TAG_LINK && isStyleSheetLink(element)) {
                if (const GumboAttribute *href = gumbo_get_attribute(&element.attributes, "href"))
                    take(HtmlStyleSource{HtmlStyleSource::LinkedSheet, QString::fromUtf8(href->value)});
            }
            for (unsigned k = element.children.length; k > 0; --k)
                nodes << static_cast<const GumboNode *>(element.children.data[k - 1]);
        }
    };
    if (inQuirksMode(utf8, options))
        take(HtmlStyleSource{HtmlStyleSource::QuirksMode, {}});

    Reducer reducer(
        utf8,
        [&](QByteArrayView text) {
            takeLinks();
            take(HtmlStyleSource{HtmlStyleSource::StyleElement, QString::fromUtf8(text)});
        },
        [&](const QByteArray &tag) {
            links += tag;
            if (++waiting == batch)
                takeLinks();
        });
    const QByteArray skeletonTags = reducer.run();
    takeLinks();

    // The style attributes of <html> and <body>, which gumbo merged.
    const Tree skeleton = parse(skeletonTags);
    QList<const GumboNode *> pending{skeleton->root};
    while (!pending.isEmpty()) {
        const GumboNode *node = pending.takeFirst();
        if (node->type != GUMBO_NODE_ELEMENT)
            continue;
        const GumboElement &element = node->v.element;
        if (element.tag == GUMBO_TAG_HTML || element.tag == GUMBO_TAG_BODY) {
            if (const GumboAttribute *style = gumbo_get_attribute(&element.attributes, "style"))
                take(HtmlStyleSource{HtmlStyleSource::StyleAttribute, QString::fromUtf8(style->value)});
        }
        for (unsigned i = 0; i < element.children.length; ++i)
            pending << static_cast<const GumboNode *>(element.children.data[i]);
    }
}
