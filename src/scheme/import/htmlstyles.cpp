/*
 * Turns an HTML page into the stream of style sources that htmlstyles.h describes. The page is
 * first brought to UTF-8, and a quirks-mode marker goes out if the page calls for one. The Reducer
 * then walks the tags once: its style elements go straight to the receiver, while its link tags
 * are gathered into small documents that gumbo parses a batch at a time. The html and body tags it
 * returns are parsed last, as one document whose merged style attributes close the stream. Waiting
 * links are flushed before every style element, so the two kinds keep their relative order.
 */
#include "htmlstyles.h"

#include "htmlencoding.h"
#include "htmlquirks.h"
#include "htmlreducer.h"

#include <gumbo.h>

#include <QRegularExpression>

#include <memory>
#include <utility>

using namespace HtmlStylesPrivate;

namespace {

// Tests the rel tokens without regard to case or runs of blanks: rel="StyleSheet" passes,
// rel="alternate stylesheet" does not, and a link with no rel is never a style sheet.
bool isStyleSheetLink(const GumboElement &element)
{
    const GumboAttribute *rel = gumbo_get_attribute(&element.attributes, "rel");
    if (!rel)
        return false;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList tokens = QString::fromUtf8(rel->value).toLower().split(blanks, Qt::SkipEmptyParts);
    return tokens.contains(QStringLiteral("stylesheet")) && !tokens.contains(QStringLiteral("alternate"));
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
    // Parses the waiting link tags as one document and hands on the href of each style sheet link
    // among them; with nothing waiting it parses nothing at all.
    auto takeLinks = [&] {
        if (waiting == 0)
            return;
        const Tree output = parse(links);
        links.clear();
        waiting = 0;
        // A stack walk: children are pushed last to first, so the first child is popped next and
        // the hrefs leave in the order their tags came.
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
    // Checked on the UTF-8 bytes before the reducer runs, so the marker precedes every other
    // source.
    if (isQuirksModePage(utf8))
        take(HtmlStyleSource{HtmlStyleSource::QuirksMode, {}});

    Reducer reducer(
        utf8,
        [&](QByteArrayView text) {
            // Links met before this style element are flushed first, so a sheet linked ahead of it
            // still reaches the receiver ahead of it.
            takeLinks();
            take(HtmlStyleSource{HtmlStyleSource::StyleElement, QString::fromUtf8(text)});
        },
        [&](const QByteArray &tag) {
            links += tag;
            // Once 1024 tags are waiting, the batch is parsed at once, which keeps each gumbo tree
            // to that size.
            if (++waiting == batch)
                takeLinks();
        });
    const QByteArray skeletonTags = reducer.run();
    // Links after the last style element go out before the attributes do.
    takeLinks();

    // The style attributes of <html> and <body>, which gumbo merged.
    const Tree skeleton = parse(skeletonTags);
    // Breadth first from the root; only html and body elements are checked for a style attribute,
    // and every other element is just walked through.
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
