#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// Pages shaped to make a careless reader slow or greedy: long selector
// lists over long values, deep nesting in a media query, one link many
// times, masses of tiny tokens, long strings, deep blocks, and the shapes
// that once made the HTML side slow. Each comes at about the size asked
// for, so that one shape at several sizes shows how time and memory grow.
struct HostileShape {
    QByteArray name;
    QByteArray page;
    bool isCss = true;
    // Files beside the page that it links: name, content.
    QList<QPair<QString, QByteArray>> files;
};

namespace HostileShapes {

// `unit` repeated to fill what `start` and `end` leave of `size`.
inline QByteArray filled(const QByteArray &start, const QByteArray &unit, const QByteArray &end, qsizetype size)
{
    const qsizetype count = qMax<qsizetype>(0, (size - start.size() - end.size()) / unit.size());
    return start + unit.repeated(count) + end;
}

inline const QByteArray face = "body{scrollbar-face-color:#336699}";

} // namespace HostileShapes

// Each shape by its name, made at a size when asked: the pages of all of
// them at the limit would take some hundred megabytes together.
struct HostileShapeMaker {
    QByteArray name;
    std::function<HostileShape(qsizetype size)> make;
};

inline QList<HostileShapeMaker> hostileShapes()
{
    using namespace HostileShapes;
    QList<HostileShapeMaker> shapes;
    auto css = [&](const char *name, std::function<QByteArray(qsizetype)> page) {
        shapes.append({name, [name, page](qsizetype size) { return HostileShape{name, page(size), true, {}}; }});
    };
    auto html = [&](const char *name, std::function<QByteArray(qsizetype)> page) {
        shapes.append({name, [name, page](qsizetype size) { return HostileShape{name, page(size), false, {}}; }});
    };

    // Each selector once weighed against a value as long as the list.
    css("selector list over a long value", [](qsizetype size) {
        const qsizetype quarter = (size - 64) / 4;
        return QByteArray("*,").repeated(quarter) + "*{scrollbar-face-color:red" + QByteArray(" a").repeated(quarter)
            + "}" + face;
    });
    css("63 parentheses in @media around a long query", [](qsizetype size) {
        return filled(face + "@media " + QByteArray(63, '(') + "prefers-color-scheme:dark ", "a ",
                      QByteArray(63, ')') + "{body{scrollbar-face-color:#000000}}", size);
    });
    shapes.append({"one link many times", [](qsizetype size) {
                       return HostileShape{"one link many times",
                                           filled("", "<link rel=stylesheet href=s.css>", "", size), false,
                                           {{QStringLiteral("s.css"), face}}};
                   }});
    shapes.append({"many links, each once", [](qsizetype size) {
                       QByteArray page;
                       page.reserve(size);
                       for (int i = 0; page.size() + 48 < size; ++i)
                           page += "<link rel=stylesheet href=s" + QByteArray::number(i) + ".css>";
                       return HostileShape{"many links, each once", page, false, {{QStringLiteral("s0.css"), face}}};
                   }});
    css("tiny tokens, one block",
        [](qsizetype size) { return filled("body{scrollbar-face-color:#336699;", "b:c;", "}", size); });
    css("tiny tokens, one value", [](qsizetype size) { return filled(face + "a{b:", "1,", "}", size); });
    css("tiny tokens, one selector", [](qsizetype size) { return filled(face, "a ", "{b:c}", size); });
    css("tiny rules", [](qsizetype size) { return filled("", "a{}", face, size); });
    css("one long string", [](qsizetype size) { return filled(face + "a{b:\"", "x", "\"}", size); });
    css("an open url", [](qsizetype size) { return filled(face + "a{b:url(", "x", "", size); });
    css("deep open blocks", [](qsizetype size) { return filled(face, "{[(", "", size); });
    css("deep parentheses in a value", [](qsizetype size) {
        return "a{b:" + QByteArray(size / 2 - 32, '(') + QByteArray(size / 2 - 32, ')') + "}" + face;
    });
    css("pseudo-classes without end", [](qsizetype size) {
        return filled(face + "::-webkit-scrollbar-button", ":a", "{background:red}", size);
    });
    css("many rules",
        [](qsizetype size) { return filled("", "body{scrollbar-face-color:#336699!important}", "", size); });
    // Every rule a scope of its own, and every property a name of its own,
    // each with a value as long as a value may be.
    css("many scopes with long values", [](qsizetype size) {
        const QByteArray value = QByteArray(" a").repeated(4000);
        QByteArray page = face;
        page.reserve(size);
        for (int i = 0; page.size() + value.size() + 64 < size; ++i)
            page += ".s" + QByteArray::number(i) + "::-webkit-scrollbar-thumb{box-shadow:" + value + "}";
        return page;
    });
    css("many custom properties with long values", [](qsizetype size) {
        const QByteArray value = QByteArray(" a").repeated(4000);
        QByteArray page = face + ":root{";
        page.reserve(size);
        for (int i = 0; page.size() + value.size() + 32 < size; ++i)
            page += "--p" + QByteArray::number(i) + ":" + value + ";";
        return page + "}";
    });
    css("one long comment", [](qsizetype size) { return filled(face + "/*", "*", "*/", size); });
    html("a long style attribute", [](qsizetype size) {
        return filled("<body style=\"scrollbar-face-color:#336699;", "b:c;", "\">", size);
    });
    html("many style elements",
         [](qsizetype size) { return filled("", "<style>a{}</style>", "<style>" + face + "</style>", size); });
    html("nested elements",
         [](qsizetype size) { return filled("<html><body>", "<div>", "<style>" + face + "</style>", size); });
    html("repeated body tags",
         [](qsizetype size) { return filled("<html>", "<body a=1>", "<style>" + face + "</style>", size); });
    html("one long text", [](qsizetype size) { return filled("<p>", "x", "<style>" + face + "</style>", size); });
    return shapes;
}
