#include "headplaces.h"

#include <gumbo.h>

#include <algorithm>
#include <vector>

namespace {

struct Parsed {
    explicit Parsed(const QByteArray &bytes)
        : output(gumbo_parse_with_options(&kGumboDefaultOptions, bytes.constData(), size_t(bytes.size())))
    {
    }
    ~Parsed() { gumbo_destroy_output(&kGumboDefaultOptions, output); }
    Parsed(const Parsed &) = delete;
    Parsed &operator=(const Parsed &) = delete;
    GumboOutput *output;
};

const GumboNode *childElement(const GumboNode *parent, GumboTag tag)
{
    const GumboVector &children = parent->type == GUMBO_NODE_DOCUMENT ? parent->v.document.children
                                                                      : parent->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(children.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == tag)
            return child;
    }
    return nullptr;
}

// Where the node's bytes end in the page, its descendants included; -1 for
// a node the parser made up with nothing of it in the page.
qsizetype sourceEnd(const GumboNode *node)
{
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) {
        if (node->type == GUMBO_NODE_DOCUMENT || node->v.text.original_text.length == 0)
            return -1;
        return qsizetype(node->v.text.start_pos.offset + node->v.text.original_text.length);
    }
    const GumboElement &element = node->v.element;
    qsizetype end = -1;
    if (element.original_tag.length > 0)
        end = qsizetype(element.start_pos.offset + element.original_tag.length);
    if (element.original_end_tag.length > 0)
        end = std::max(end, qsizetype(element.end_pos.offset + element.original_end_tag.length));
    // The depth of a tree gumbo built is bounded by its own limit on open
    // elements; a head holds little.
    for (unsigned i = 0; i < element.children.length; ++i)
        end = std::max(end, sourceEnd(static_cast<const GumboNode *>(element.children.data[i])));
    return end;
}

bool hasWrittenElement(const GumboNode *node)
{
    // An explicit walk: a hostile page may nest far deeper than the stack.
    std::vector<const GumboNode *> open{node};
    while (!open.empty()) {
        const GumboNode *at = open.back();
        open.pop_back();
        const GumboVector *children = nullptr;
        if (at->type == GUMBO_NODE_DOCUMENT) {
            children = &at->v.document.children;
        } else if (at->type == GUMBO_NODE_ELEMENT || at->type == GUMBO_NODE_TEMPLATE) {
            if (at->v.element.original_tag.length > 0)
                return true;
            children = &at->v.element.children;
        }
        if (children)
            for (unsigned i = 0; i < children->length; ++i)
                open.push_back(static_cast<const GumboNode *>(children->data[i]));
    }
    return false;
}

// The first <base href> in tree order: where its value's bytes lie in
// `parsed`, the buffer the tree was built from.
std::optional<QByteArray> firstBaseHref(const GumboNode *root, QByteArrayView parsed, QByteArrayView page)
{
    std::vector<const GumboNode *> open{root};
    while (!open.empty()) {
        const GumboNode *at = open.back();
        open.pop_back();
        const GumboVector *children = nullptr;
        if (at->type == GUMBO_NODE_DOCUMENT) {
            children = &at->v.document.children;
        } else if (at->type == GUMBO_NODE_ELEMENT || at->type == GUMBO_NODE_TEMPLATE) {
            const GumboElement &element = at->v.element;
            if (element.tag == GUMBO_TAG_BASE && at->type == GUMBO_NODE_ELEMENT) {
                if (const GumboAttribute *href = gumbo_get_attribute(&element.attributes, "href")) {
                    const GumboStringPiece &value = href->original_value;
                    const qsizetype from = value.data - parsed.data();
                    if (value.data && from >= 0 && from + qsizetype(value.length) <= page.size())
                        return page.sliced(from, qsizetype(value.length)).toByteArray();
                    return QByteArray();
                }
            }
            children = &element.children;
        }
        // Backwards onto the stack, so that the first child comes off first.
        if (children)
            for (unsigned i = children->length; i-- > 0;)
                open.push_back(static_cast<const GumboNode *>(children->data[i]));
    }
    return std::nullopt;
}

// A <meta> that declares the page's encoding, which must stay within the
// page's first kilobyte to be found: the base goes after it.
bool declaresEncoding(const GumboNode *node)
{
    if (node->type != GUMBO_NODE_ELEMENT || node->v.element.tag != GUMBO_TAG_META
        || node->v.element.original_tag.length == 0)
        return false;
    const GumboVector *attributes = &node->v.element.attributes;
    const GumboAttribute *httpEquiv = gumbo_get_attribute(attributes, "http-equiv");
    return gumbo_get_attribute(attributes, "charset")
        || (httpEquiv && QByteArrayView(httpEquiv->value).compare("content-type", Qt::CaseInsensitive) == 0);
}

// A <title>, or a <meta> other than a refresh, written in the page: the
// base may come after it, since it resolves no address.
bool usesNoAddress(const GumboNode *node)
{
    const GumboElement &element = node->v.element;
    if (element.original_tag.length == 0)
        return false;
    if (element.tag == GUMBO_TAG_TITLE)
        return true;
    if (element.tag != GUMBO_TAG_META)
        return false;
    const GumboAttribute *httpEquiv = gumbo_get_attribute(&element.attributes, "http-equiv");
    return !httpEquiv || QByteArrayView(httpEquiv->value).compare("refresh", Qt::CaseInsensitive) != 0;
}

} // namespace

QByteArray bytesForParser(QByteArrayView page)
{
    QByteArray bytes = page.toByteArray();
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.replace(0, 3, "   ");
        i = 3;
    }
    for (; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes.at(i)) >= 0x80)
            bytes[i] = 'x';
    return bytes;
}

std::optional<HeadPlaces> findHeadPlaces(QByteArrayView page)
{
    const QByteArray bytes = bytesForParser(page);
    const Parsed parsed(bytes);
    const GumboNode *document = parsed.output->document;
    const GumboNode *html = childElement(document, GUMBO_TAG_HTML);
    const GumboNode *head = html ? childElement(html, GUMBO_TAG_HEAD) : nullptr;
    if (!head || !hasWrittenElement(document))
        return std::nullopt;

    const GumboElement &element = head->v.element;
    HeadPlaces places;
    places.first = qsizetype(element.start_pos.offset) + qsizetype(element.original_tag.length);
    for (unsigned i = 0; i < element.children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(element.children.data[i]);
        if (declaresEncoding(child))
            places.first = qsizetype(child->v.element.start_pos.offset + child->v.element.original_tag.length);
        else if (child->type == GUMBO_NODE_ELEMENT && !usesNoAddress(child))
            break;
    }
    qsizetype last = places.first;
    if (element.original_end_tag.length > 0)
        last = std::max(last, qsizetype(element.end_pos.offset));
    for (unsigned i = 0; i < element.children.length; ++i)
        last = std::max(last, sourceEnd(static_cast<const GumboNode *>(element.children.data[i])));
    places.last = std::clamp(last, places.first, page.size());
    places.first = std::min(places.first, page.size());
    // The value's bytes from the page itself, not the parser's letters.
    places.baseHref = firstBaseHref(document, QByteArrayView(bytes), page);
    return places;
}

QByteArray attributeValue(QByteArrayView utf8Source)
{
    const QByteArray probe = QByteArray("<base href=") + utf8Source.toByteArray() + '>';
    const Parsed parsed(probe);
    const GumboNode *html = childElement(parsed.output->document, GUMBO_TAG_HTML);
    const GumboNode *head = html ? childElement(html, GUMBO_TAG_HEAD) : nullptr;
    const GumboNode *base = head ? childElement(head, GUMBO_TAG_BASE) : nullptr;
    const GumboAttribute *href = base ? gumbo_get_attribute(&base->v.element.attributes, "href") : nullptr;
    return href ? QByteArray(href->value) : QByteArray();
}
