/*
 * Finds the ranges of a page that may hold old scrollbar properties by walking the tree gumbo
 * builds from the page's bytes: the text of each HTML <style> element, and the style attributes of
 * <html> and <body> that hold old declarations. findOldStylePlaces parses once, notes the quirks
 * mode, then walks every element. A style element yields the range from its start tag's end to its
 * end tag. html and body go to readStyleAttribute, which scans the attribute's value and moves the
 * declarations' cut ranges to page offsets. All offsets come from gumbo's pointers into the parsed
 * buffer, so they hold only for that buffer.
 */
#include "oldstyleplaces.h"

#include "headplaces.h"

#include <gumbo.h>

#include <algorithm>
#include <memory>

namespace {

// Valid only for a pointer gumbo returned into this same buffer.
qsizetype offsetIn(const QByteArray &page, const char *data)
{
    return qsizetype(data - page.constData());
}

// `page` is the buffer gumbo parsed and `text` the same bytes one character each, so an offset
// into one indexes the other.
void readStyleAttribute(const QByteArray &page, QStringView text, const GumboElement &element,
                        OldStylePlaces *places)
{
    const GumboAttribute *style = gumbo_get_attribute(&element.attributes, "style");
    // Skips missing attributes, and those without text read from the source.
    if (!style || !style->original_value.data || !style->original_name.data)
        return;
    qsizetype start = offsetIn(page, style->original_value.data);
    qsizetype end = start + qsizetype(style->original_value.length);
    if (end <= start || end > page.size())
        return;
    // The raw value includes its quotes. The opening quote is dropped; the closing one only where
    // it matches, so an unclosed value keeps its last character. Example: `"a:b"` at 10..15
    // becomes 11..14.
    const QChar quote = text.at(start);
    if (quote == u'"' || quote == u'\'') {
        ++start;
        if (end > start && text.at(end - 1) == quote)
            --end;
    }
    OldPropertyHolder holder;
    holder.attribute = true;
    holder.forPage = true;
    bool keepsOthers = false;
    holder.rule.declarations = findOldAttributeDeclarations(text.sliced(start, end - start), &keepsOthers);
    holder.rule.keepsOthers = keepsOthers;
    if (holder.rule.declarations.isEmpty())
        return;
    // Declarations were found in the slice, so each cut range is shifted by the value's start: a
    // cutStart of 0 in a value starting at 11 becomes 11.
    for (OldDeclaration &declaration : holder.rule.declarations) {
        declaration.cutStart += start;
        declaration.cutEnd += start;
    }
    // Walks back over spaces, tabs, CR and LF before the name, so that cutting
    // attributeStart..attributeEnd also takes the blank that set the attribute apart.
    holder.attributeStart = offsetIn(page, style->original_name.data);
    while (holder.attributeStart > 0 && (text.at(holder.attributeStart - 1) == u' '
                                         || text.at(holder.attributeStart - 1) == u'\t'
                                         || text.at(holder.attributeStart - 1) == u'\n'
                                         || text.at(holder.attributeStart - 1) == u'\r'))
        --holder.attributeStart;
    // Measured from the raw value again, so the closing quote lies inside the range.
    holder.attributeEnd = offsetIn(page, style->original_value.data) + qsizetype(style->original_value.length);
    places->attributes << std::move(holder);
}

} // namespace

OldStylePlaces findOldStylePlaces(const QByteArray &page, QStringView text)
{
    OldStylePlaces places;
    // gumbo reads the bytes as the head's places are found (headplaces.h),
    // at the same offsets as the page's own.
    const QByteArray parsed = bytesForParser(page);
    GumboOptions options = kGumboDefaultOptions;
    // gumbo records no parse errors; the tree is built as before.
    options.max_errors = 0;
    // The output is freed with the options it was parsed with, on every way out, including an
    // exception.
    auto destroy = [&options](GumboOutput *output) { gumbo_destroy_output(&options, output); };
    const std::unique_ptr<GumboOutput, decltype(destroy)> output(
        gumbo_parse_with_options(&options, parsed.constData(), std::size_t(parsed.size())), destroy);
    const GumboDocument &document = output->document->v.document;
    // Limited quirks counts as quirks too: only no-quirks leaves it false.
    places.quirks = document.doc_type_quirks_mode != GUMBO_DOCTYPE_NO_QUIRKS;
    // Depth first in document order, children pushed last to first.
    QList<const GumboNode *> pending{output->root};
    while (!pending.isEmpty()) {
        const GumboNode *node = pending.takeLast();
        // Text, comments and other nodes are skipped. Template elements are walked like others,
        // their children included.
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
            continue;
        const GumboElement &element = node->v.element;
        // gumbo's own implied elements have no source tag; their tagEnd is -1.
        const bool fromSource = element.original_tag.length > 0 && element.original_tag.data;
        const qsizetype tagEnd = fromSource
            ? offsetIn(parsed, element.original_tag.data) + qsizetype(element.original_tag.length)
            : -1;
        switch (element.tag) {
        case GUMBO_TAG_STYLE:
            // A style in SVG or MathML is left out.
            if (fromSource && element.tag_namespace == GUMBO_NAMESPACE_HTML) {
                // Without an end tag, the sheet runs to the page's end.
                const qsizetype end = element.original_end_tag.length > 0
                    ? offsetIn(parsed, element.original_end_tag.data)
                    : page.size();
                // An empty <style></style> gives no range.
                if (end > tagEnd)
                    places.sheets.append({tagEnd, end});
            }
            break;
        case GUMBO_TAG_HTML:
        case GUMBO_TAG_BODY:
            readStyleAttribute(parsed, text, element, &places);
            break;
        default:
            break;
        }
        for (unsigned i = element.children.length; i > 0; --i)
            pending << static_cast<const GumboNode *>(element.children.data[i - 1]);
    }
    // Pairs sort by start, then end, so the sheets come in page order.
    std::sort(places.sheets.begin(), places.sheets.end());
    return places;
}
