#include "headplaces.h"

#include <QByteArrayList>

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <memory>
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

const GumboNode *childElement(const GumboNode *parent, GumboTag tag);

// Whether the tree of a prefix of the page has entered its body with a
// token that lies whole in the prefix: from there on the parser puts
// nothing into head any more, so head is as the whole page has it.
bool bodyBegun(const GumboNode *document, qsizetype length)
{
    const GumboNode *html = childElement(document, GUMBO_TAG_HTML);
    const GumboNode *body = html ? childElement(html, GUMBO_TAG_BODY) : nullptr;
    if (!body)
        return false;
    const GumboElement &element = body->v.element;
    if (element.original_tag.length > 0)
        return qsizetype(element.start_pos.offset + element.original_tag.length) < length;
    for (unsigned i = 0; i < element.children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(element.children.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT || child->type == GUMBO_NODE_TEMPLATE) {
            if (child->v.element.original_tag.length > 0)
                return qsizetype(child->v.element.start_pos.offset + child->v.element.original_tag.length) < length;
        } else if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) {
            if (child->v.text.original_text.length > 0)
                return qsizetype(child->v.text.start_pos.offset) + 1 < length;
        }
    }
    return false;
}

// Start tags less end tags in the bytes, a bound of how deep they can nest.
// Void elements and those of head, which never hold others, do not count.
qsizetype openTags(QByteArrayView bytes)
{
    static const QByteArrayList flat = {"meta", "link", "base", "title", "style", "script", "br", "img",
                                        "input", "hr", "wbr", "source", "area", "col", "embed", "param",
                                        "track", "html", "head", "body"};
    qsizetype open = 0;
    for (qsizetype at = bytes.indexOf('<'); at >= 0 && at + 1 < bytes.size(); at = bytes.indexOf('<', at + 1)) {
        const bool closing = bytes.at(at + 1) == '/';
        qsizetype from = at + (closing ? 2 : 1);
        qsizetype to = from;
        while (to < bytes.size() && (isalnum(static_cast<unsigned char>(bytes.at(to)))))
            ++to;
        if (to == from || !isalpha(static_cast<unsigned char>(bytes.at(from))))
            continue;
        const QByteArray name = bytes.sliced(from, to - from).toByteArray().toLower();
        if (!flat.contains(name))
            open += closing ? -1 : 1;
    }
    return open;
}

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

// Visits `root` and its descendants in tree order until `visit` returns
// true, and says whether it did. An explicit walk: a hostile page, or a
// <template> in head, may nest far deeper than the stack would take.
template <typename Visit>
bool walkTree(const GumboNode *root, Visit visit)
{
    std::vector<const GumboNode *> open{root};
    while (!open.empty()) {
        const GumboNode *at = open.back();
        open.pop_back();
        if (visit(at))
            return true;
        const GumboVector *children = nullptr;
        if (at->type == GUMBO_NODE_DOCUMENT)
            children = &at->v.document.children;
        else if (at->type == GUMBO_NODE_ELEMENT || at->type == GUMBO_NODE_TEMPLATE)
            children = &at->v.element.children;
        // Backwards onto the stack, so that the first child comes off first.
        if (children)
            for (unsigned i = children->length; i-- > 0;)
                open.push_back(static_cast<const GumboNode *>(children->data[i]));
    }
    return false;
}

bool isElement(const GumboNode *node)
{
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
}

// Where the node's bytes end in the page, its descendants included; -1 for
// a node the parser made up with nothing of it in the page.
qsizetype sourceEnd(const GumboNode *node)
{
    qsizetype end = -1;
    walkTree(node, [&end](const GumboNode *at) {
        if (at->type == GUMBO_NODE_DOCUMENT)
            return false;
        if (!isElement(at)) {
            if (at->v.text.original_text.length > 0)
                end = std::max(end, qsizetype(at->v.text.start_pos.offset + at->v.text.original_text.length));
            return false;
        }
        const GumboElement &element = at->v.element;
        if (element.original_tag.length > 0)
            end = std::max(end, qsizetype(element.start_pos.offset + element.original_tag.length));
        if (element.original_end_tag.length > 0)
            end = std::max(end, qsizetype(element.end_pos.offset + element.original_end_tag.length));
        return false;
    });
    return end;
}

bool hasWrittenElement(const GumboNode *node)
{
    return walkTree(node, [](const GumboNode *at) { return isElement(at) && at->v.element.original_tag.length > 0; });
}

// The first <base href> in tree order: where its value's bytes lie in
// `parsed`, the buffer the tree was built from.
std::optional<QByteArray> firstBaseHref(const GumboNode *root, QByteArrayView parsed, QByteArrayView page)
{
    std::optional<QByteArray> found;
    walkTree(root, [&](const GumboNode *at) {
        if (at->type != GUMBO_NODE_ELEMENT || at->v.element.tag != GUMBO_TAG_BASE)
            return false;
        const GumboAttribute *href = gumbo_get_attribute(&at->v.element.attributes, "href");
        if (!href)
            return false;
        const GumboStringPiece &value = href->original_value;
        const qsizetype from = value.data - parsed.data();
        if (value.data && from >= 0 && from + qsizetype(value.length) <= page.size())
            found = page.sliced(from, qsizetype(value.length)).toByteArray();
        else
            found = QByteArray();
        return true;
    });
    return found;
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

// gumbo's tree builder takes time quadratic in the depth of nesting, so
// it reads no more of the page than it takes to reach the body: a first
// stretch, then four times as much, until the body has begun. Before it
// only a <template> can nest elements, which a bound on the tags left open
// keeps from growing deep; null where they would. `bytes` gets what was
// parsed, which the tree points into.
std::unique_ptr<Parsed> parseThroughHead(const QByteArray &all, QByteArray *bytes)
{
    for (qsizetype length = parsedStretch;; length *= 4) {
        length = std::min(length, all.size());
        if (length > parsedStretch && openTags(QByteArrayView(all).first(length)) > maximumOpenTags)
            return nullptr;
        *bytes = all.first(length);
        auto parsed = std::make_unique<Parsed>(*bytes);
        if (length == all.size() || bodyBegun(parsed->output->document, length))
            return parsed;
    }
}

// A start tag as the HTML tokenizer opens one: "<" and an ASCII letter.
bool hasStartTag(QByteArrayView bytes)
{
    for (qsizetype at = bytes.indexOf('<'); at >= 0 && at + 1 < bytes.size(); at = bytes.indexOf('<', at + 1))
        if (isalpha(static_cast<unsigned char>(bytes.at(at + 1))))
            return true;
    return false;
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

std::optional<HeadPlaces> findHeadPlaces(QByteArrayView page, HeadFault *fault)
{
    const auto refuse = [fault](HeadFault why) -> std::optional<HeadPlaces> {
        if (fault)
            *fault = why;
        return std::nullopt;
    };
    const QByteArray all = bytesForParser(page);
    QByteArray bytes;
    std::unique_ptr<Parsed> parsed = parseThroughHead(all, &bytes);
    if (!parsed)
        return refuse(HeadFault::TooDeep);
    const GumboNode *document = parsed->output->document;
    const GumboNode *html = childElement(document, GUMBO_TAG_HTML);
    const GumboNode *head = html ? childElement(html, GUMBO_TAG_HEAD) : nullptr;
    // An element may come after the stretch read.
    if (!head || (!hasWrittenElement(document) && !hasStartTag(QByteArrayView(all).sliced(bytes.size()))))
        return refuse(HeadFault::NoElement);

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

bool headEndsWithStyleAt(QByteArrayView page, qsizetype style, qsizetype base)
{
    QByteArray bytes;
    const std::unique_ptr<Parsed> parsed = parseThroughHead(bytesForParser(page), &bytes);
    const GumboNode *html = parsed ? childElement(parsed->output->document, GUMBO_TAG_HTML) : nullptr;
    const GumboNode *head = html ? childElement(html, GUMBO_TAG_HEAD) : nullptr;
    if (!head)
        return false;
    bool styleLast = false;
    bool baseFirst = base < 0;
    bool baseSeen = false;
    const GumboVector &children = head->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(children.data[i]);
        if (child->type != GUMBO_NODE_ELEMENT || child->v.element.original_tag.length == 0)
            continue;
        const GumboElement &element = child->v.element;
        const qsizetype at = qsizetype(element.start_pos.offset);
        if (element.tag == GUMBO_TAG_STYLE || element.tag == GUMBO_TAG_LINK)
            styleLast = element.tag == GUMBO_TAG_STYLE && at == style;
        if (element.tag == GUMBO_TAG_BASE && !baseSeen) {
            baseSeen = true;
            baseFirst = baseFirst || at == base;
        }
    }
    return styleLast && baseFirst;
}
