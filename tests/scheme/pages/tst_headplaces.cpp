/*
 * Checks two byte-level page helpers. findHeadPlaces finds where new content goes first and last
 * in a page's head, and finds the raw href of the first base element that has one. spliceBytes
 * applies a set of byte-range edits. Expected offsets are written into test pages as marks that
 * unmark removes, so each row shows the places it expects. Pages are raw bytes in several
 * encodings, and every offset counts bytes of the unmarked page.
 */
#include "headplaces.h"
#include "pagesplice.h"

#include <QTest>

// A page is written with two marks, "{F}" where the first thing in head
// goes and "{L}" where the last goes (the same place where both are one);
// the marks are taken out to give the page's bytes and the offsets.
struct MarkedPage {
    QByteArray bytes;
    // Byte offset of {F} in the unmarked bytes; it stays -1 when the page has no such mark.
    qsizetype first = -1;
    qsizetype last = -1;
};

// Always removes the earlier mark first, so a later mark's offset is measured after the earlier
// mark is gone. "ab{F}c{L}" gives first 2 and last 3, and "{F}{L}" gives 0 for both. A repeated
// mark overwrites the offset found before it.
static MarkedPage unmark(QByteArray marked)
{
    MarkedPage page;
    for (;;) {
        const qsizetype f = marked.indexOf("{F}");
        const qsizetype l = marked.indexOf("{L}");
        if (f < 0 && l < 0)
            break;
        if (f >= 0 && (l < 0 || f < l)) {
            page.first = f;
            marked.remove(f, 3);
        } else {
            page.last = l;
            marked.remove(l, 3);
        }
    }
    page.bytes = marked;
    return page;
}

class TestHeadPlaces : public QObject
{
    Q_OBJECT

private slots:
    void splice_data();
    void splice();
    void refusedEdits();
    void places_data();
    void places();
    void baseHref_data();
    void baseHref();
    void noElementAtAll_data();
    void noElementAtAll();
};

void TestHeadPlaces::splice_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QList<qsizetype>>("ranges"); // from, to, from, to, ...
    QTest::addColumn<QByteArrayList>("replacements");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("nothing") << QByteArray("abc") << QList<qsizetype>{} << QByteArrayList{} << QByteArray("abc");
    // Edits apply at their offsets in the original, whatever their order in the list. The insert
    // at 3 is listed first, yet ">" still lands at the start.
    QTest::newRow("insert at the start and the end")
        << QByteArray("abc") << QList<qsizetype>{3, 3, 0, 0} << QByteArrayList{"<", ">"} << QByteArray(">abc<");
    // Two inserts at the same offset come out in list order.
    QTest::newRow("two at one place keep their order")
        << QByteArray("ab") << QList<qsizetype>{1, 1, 1, 1} << QByteArrayList{"1", "2"} << QByteArray("a12b");
    // An empty replacement deletes its range: 0..5 becomes HALLO, and 5..6, the blank, is removed.
    QTest::newRow("replace and delete")
        << QByteArray("hello world") << QList<qsizetype>{0, 5, 5, 6} << QByteArrayList{"HALLO", ""}
        << QByteArray("HALLOworld");
    // The explicit length keeps the zero byte; the bytes pass through with no text decoding.
    QTest::newRow("bytes that are no text stay")
        << QByteArray("\xFC\x00\xE4", 3) << QList<qsizetype>{1, 1} << QByteArrayList{"\xA4"}
        << QByteArray("\xFC\xA4\x00\xE4", 4);
}

void TestHeadPlaces::splice()
{
    QFETCH(QByteArray, original);
    QFETCH(QList<qsizetype>, ranges);
    QFETCH(QByteArrayList, replacements);
    QFETCH(QByteArray, expected);
    QList<ByteEdit> edits;
    // Builds one edit per replacement, taking its from and to from the flat list at 2i and 2i+1.
    for (qsizetype i = 0; i < replacements.size(); ++i)
        edits.append({ranges.at(2 * i), ranges.at(2 * i + 1), replacements.at(i)});
    QCOMPARE(spliceBytes(original, edits), std::optional<QByteArray>(expected));
}

void TestHeadPlaces::refusedEdits()
{
    // One bad edit refuses the whole list, giving nullopt and no partial result.
    QCOMPARE(spliceBytes("abc", {{2, 4, "x"}}), std::nullopt);                 // past the end
    QCOMPARE(spliceBytes("abc", {{2, 1, "x"}}), std::nullopt);                 // backwards
    // Ranges 1..4 and 3..5 share byte 3.
    QCOMPARE(spliceBytes("abcdef", {{1, 4, "x"}, {3, 5, "y"}}), std::nullopt); // overlapping
    QCOMPARE(spliceBytes("abc", {{-1, 0, "x"}}), std::nullopt);
}

void TestHeadPlaces::places_data()
{
    QTest::addColumn<QByteArray>("marked");

    // With a head start tag, first is right after it and last is right before its end tag, after
    // any trailing newline.
    QTest::newRow("head with its end tag")
        << QByteArray("<!doctype html><html><head>{F}<title>t</title>\n{L}</head><body>x</body></html>");
    QTest::newRow("upper case, attributes")
        << QByteArray("<HTML><HEAD lang=de>{F}<TITLE>t</TITLE>{L}</HEAD><BODY>");
    // Without </head>, last falls right before the body start tag.
    QTest::newRow("no end tag: after the last element")
        << QByteArray("<!doctype html><head>{F}<title>t</title><link rel=stylesheet href=a.css>\n{L}<body>");
    // Without head tags, first is after the doctype and its newline, and last follows the final
    // head element, before the first body content.
    QTest::newRow("no head tags at all")
        << QByteArray("<!doctype html>\n{F}<title>t</title><style>p{}</style>{L}<p>text");
    QTest::newRow("empty head, implied")
        << QByteArray("<!doctype html>{F}{L}<p>Nur ein Absatz");
    QTest::newRow("empty head written")
        << QByteArray("<html><head>{F}{L}</head><body></body></html>");
    QTest::newRow("head opened, body closes it")
        << QByteArray("<html><head>{F}{L}<body>x");
    // The replace puts {F} at offset 0; the text is body content, so last falls before it.
    QTest::newRow("text closes the implied head")
        << QByteArray("<title>t</title>{L}Hallo <b>Welt</b>").replace("<title>", "{F}<title>");
    // An end tag inside a script, a comment or a title is text and does not end the head.
    QTest::newRow("\"</head>\" in a script")
        << QByteArray("<head>{F}<script>var s = \"</head>\";</script>{L}</head><body>");
    QTest::newRow("\"</head>\" in a comment")
        << QByteArray("<head>{F}<!-- </head> --><title>t</title>{L}</head>");
    QTest::newRow("\"</head>\" in a title")
        << QByteArray("<head>{F}<title></head></title>{L}</head>");
    // An element between </head> and the body still counts as head content, so last moves past it.
    QTest::newRow("a style after </head> lands in head")
        << QByteArray("<head>{F}<title>t</title></head>\n<style>h1{}</style>{L}\n<body>");
    // Only the first </head> ends the head; last stays before it.
    QTest::newRow("a second </head> is ignored")
        << QByteArray("<head>{F}<title>t</title>{L}</head></head><body>");
    // After a charset meta, first moves behind it.
    QTest::newRow("charset first, base after it")
        << QByteArray("<head><meta charset=\"utf-8\">{F}<link rel=icon href=i.png>{L}</head>");
    QTest::newRow("http-equiv content-type first")
        << QByteArray("<head>\n<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">{F}\n"
                      "<meta name=x content=y>{L}</head>");
    // A viewport meta and a title before the charset do not stop first from moving behind it.
    QTest::newRow("charset after a viewport and a title")
        << QByteArray("<head><meta name=viewport content=width=device-width><title>t</title>"
                      "<meta charset=utf-8>{F}<script src=a.js></script>{L}</head>");
    // A link before the charset leaves first at the start of the head.
    QTest::newRow("a link before the charset: base first")
        << QByteArray("<head>{F}<link rel=icon href=i.png><meta charset=utf-8>{L}</head>");
    // An http-equiv refresh is not a charset declaration, and it also keeps first at the start of
    // the head.
    QTest::newRow("a refresh is no charset")
        << QByteArray("<head>{F}<meta http-equiv=refresh content=\"5; url=a.html\"><meta charset=utf-8>{L}</head>");
    // The three byte-order-mark bytes count in the offsets.
    QTest::newRow("UTF-8 byte-order mark")
        << QByteArray("\xEF\xBB\xBF<!doctype html><html><head>{F}<title>\xC3\xA4</title>{L}</head>");
    QTest::newRow("windows-1252 in the head")
        << QByteArray("<head>{F}<title>Gr\xFC\xDF" "e</title>{L}</head><body>\xE4</body>");
    QTest::newRow("EUC-KR")
        << QByteArray("<html><head><meta charset=euc-kr>{F}<title>\xC7\xD1\xB1\xB9</title>{L}</head>");
    QTest::newRow("Shift_JIS trail bytes that look like ASCII")
        << QByteArray("<head><meta charset=shift_jis>{F}<title>\x83\x5C\x83\x7C</title>{L}</head>");
    // With CR LF line ends, last falls after the final CR LF, before </head>.
    QTest::newRow("CR LF")
        << QByteArray("<html>\r\n<head>{F}\r\n<title>t</title>\r\n{L}</head>\r\n");
    // With an html start tag but no head tags, first goes after "<html>" and its newline.
    QTest::newRow("comment and doctype before")
        << QByteArray("<!-- oben -->\n<!DOCTYPE html>\n<html>\n{F}<meta name=a content=b>\n{L}<body>");
}

void TestHeadPlaces::places()
{
    QFETCH(QByteArray, marked);
    const MarkedPage page = unmark(marked);
    // The offsets are byte positions in the given page, the same measure unmark uses.
    const std::optional<HeadPlaces> places = findHeadPlaces(page.bytes);
    QVERIFY(places);
    QCOMPARE(places->first, page.first);
    QCOMPARE(places->last, page.last);
}

void TestHeadPlaces::baseHref_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("source"); // the value's bytes as they stand; null: no base with an href
    QTest::addColumn<QByteArray>("value");

    QTest::newRow("none") << QByteArray("<head><title>t</title></head>") << QByteArray() << QByteArray();
    QTest::newRow("only a target") << QByteArray("<head><base target=_blank></head>") << QByteArray() << QByteArray();
    // source keeps the quotes and the character reference as written; attributeValue strips the
    // quotes and decodes &amp; to &.
    QTest::newRow("quoted, with a reference")
        << QByteArray("<head><base href=\"https://example.org/?a=1&amp;b=2\"></head>")
        << QByteArray("\"https://example.org/?a=1&amp;b=2\"") << QByteArray("https://example.org/?a=1&b=2");
    QTest::newRow("unquoted, relative") << QByteArray("<base href=../site/><p>") << QByteArray("../site/")
                                        << QByteArray("../site/");
    // A base without an href is skipped, and only the first base with one counts.
    QTest::newRow("the first with an href counts")
        << QByteArray("<head><base target=x><base href='a/'><base href='b/'></head>") << QByteArray("'a/'")
        << QByteArray("a/");
    // A base inside the body is still found.
    QTest::newRow("in the body too") << QByteArray("<head></head><body><base href=\"k/\">") << QByteArray("\"k/\"")
                                     << QByteArray("k/");
}

void TestHeadPlaces::baseHref()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, value);
    const std::optional<HeadPlaces> places = findHeadPlaces(page);
    QVERIFY(places);
    // A null source means no href is expected; this is distinct from an empty one.
    QCOMPARE(places->baseHref.has_value(), !source.isNull());
    if (!source.isNull()) {
        QCOMPARE(*places->baseHref, source);
        QCOMPARE(attributeValue(source), value);
    }
}

// findHeadPlaces gives no result when the page has no element at all: empty input, plain text,
// only a doctype and a comment, or "<" not followed by a tag.
void TestHeadPlaces::noElementAtAll_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("plain text") << QByteArray("Nur Text, ohne ein einziges Element.\n");
    QTest::newRow("a comment and a doctype") << QByteArray("<!doctype html><!-- leer -->");
    // A "<" followed by a blank or a digit does not start an element.
    QTest::newRow("text that looks like markup") << QByteArray("a < b und c > d, 1 <2");
}

void TestHeadPlaces::noElementAtAll()
{
    QFETCH(QByteArray, page);
    QCOMPARE(findHeadPlaces(page).has_value(), false);
}

QTEST_GUILESS_MAIN(TestHeadPlaces)
#include "tst_headplaces.moc"
