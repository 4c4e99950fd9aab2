#include "oldpagemodernizer.h"

#include "headplaces.h"
#include "oldstyleplaces.h"
#include "pageencoding.h"
#include "pagesplice.h"
#include "pageimport.h"
#include "selectorlist.h"
#include "stylerules.h"
#include "textdecoding.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>

namespace {

// One cut or insertion, in the page's bytes (its Latin-1 text).
struct Edit {
    qsizetype start;
    qsizetype end;
    QString text;
};

// The elements a set of old properties is for, and what they say.
struct Target {
    QString scope; // empty: the page
    QStringList sheetDeclarations;
    QStringList attributeDeclarations;
    int lastRule = -1; // the holder the rules go after; -1: only attributes
    bool handled = false;
    SchemeDocument document;
};

// A selector list that is none the selector reader takes, at its commas
// outside brackets and strings, so that its page selectors still count.
QStringList splitAtCommas(const QString &selectors)
{
    QStringList parts;
    int depth = 0;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < selectors.size(); ++i) {
        const QChar c = selectors.at(i);
        if (!quote.isNull()) {
            if (c == u'\\')
                ++i;
            else if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(' || c == u'[') {
            ++depth;
        } else if ((c == u')' || c == u']') && depth > 0) {
            --depth;
        } else if (c == u',' && depth == 0) {
            parts << selectors.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    parts << selectors.mid(start).trimmed();
    return parts;
}

bool namesPage(const QString &selector)
{
    const QString s = selector.toLower();
    return s == u"html" || s == u"body" || s == u":root" || s == u"*";
}

// The scheme the declarations give, read as the importer reads a page: in
// a page of the same mode, so that colours without '#' count where a page
// in quirks mode has them.
PageImport readColours(const Target &page, const Target &scope, bool quirks)
{
    QString html = quirks ? QString() : QStringLiteral("<!DOCTYPE html>");
    html += QStringLiteral("<style>");
    for (const Target *each : {&page, &scope}) {
        html += QStringLiteral("html{");
        for (const QString &declaration : each->sheetDeclarations + each->attributeDeclarations)
            html += declaration + u';';
        html += u'}';
        if (&page == &scope)
            break;
    }
    html += QStringLiteral("</style>");
    return importPageText(html.toLatin1(), false, QStringLiteral("der Seite"));
}

// Text taken from the page's bytes (one character each) in the page's own
// encoding.
QString decoded(const QString &latin1, const QByteArray &encoding)
{
    const QByteArray bytes = latin1.toLatin1();
    if (encoding == "UTF-8")
        return QString::fromUtf8(bytes);
    if (encoding == "windows-1252")
        return decodeWindows1252(bytes);
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid())
        return decodeUtf8ElseWindows1252(bytes);
    return decoder.decode(bytes);
}

// The scheme of the page or of a scope as the page reader reads it; where
// the reader makes out the scope otherwise, the old declarations alone
// (readColours).
PageImport readScheme(const QByteArray &page, const QByteArray &encoding, const Target &pageTarget,
                      const Target &target, bool quirks)
{
    const PageScope scope = target.scope.isEmpty() ? PageScope::page()
                                                   : PageScope::of(decoded(target.scope, encoding));
    PageImport read = importPageText(page, false, QStringLiteral("der Seite"), scope);
    if (!read.ok() && read.scopeNeeded)
        read = readColours(pageTarget, target, quirks);
    return read;
}

QString lineEnds(QString rules, bool crlf)
{
    if (crlf)
        rules.replace(u'\n', QStringLiteral("\r\n"));
    return rules;
}

} // namespace

ModernizedPage modernizeOldPage(const QByteArray &page)
{
    ModernizedPage result;
    result.bytes = page;
    const QByteArray encoding = pageEncodingName(page);
    if (!isSpliceableEncoding(encoding)) {
        result.error = QStringLiteral("Die Seite ist in %1 geschrieben; modernisiert werden nur Seiten in einer "
                                      "Kodierung, die ASCII unverändert lässt (etwa UTF-8 oder Windows-1252)")
                           .arg(QString::fromLatin1(encoding));
        return result;
    }
    const QString text = QString::fromLatin1(page);
    const OldStylePlaces places = findOldStylePlaces(page, text);

    QList<OldPropertyHolder> holders;
    for (const auto &[start, end] : places.sheets) {
        for (OldPropertyRule &rule : findOldPropertyRules(QStringView(text).sliced(start, end - start))) {
            rule.start += start;
            rule.end += start;
            rule.lineStart += start;
            rule.lineEnd += start;
            for (OldDeclaration &declaration : rule.declarations) {
                declaration.cutStart += start;
                declaration.cutEnd += start;
            }
            OldPropertyHolder holder;
            const SelectorList list = readSelectorList(rule.selectors, QStringLiteral("Der Selektor"));
            QStringList others;
            for (const QString &selector : list.isValid() ? list.selectors : splitAtCommas(rule.selectors)) {
                if (namesPage(selector))
                    holder.forPage = true;
                else
                    others << selector;
            }
            holder.scope = others.join(QStringLiteral(", "));
            holder.rule = std::move(rule);
            holders << std::move(holder);
        }
    }
    holders += places.attributes;

    // The targets in the order their first old property stands.
    QList<Target> targets;
    auto targetFor = [&targets](const QString &scope) -> Target & {
        for (Target &target : targets)
            if (target.scope == scope)
                return target;
        targets << Target{scope, {}, {}, -1, false, {}};
        return targets.back();
    };
    targetFor(QString()); // first, so that the page's rules come first
    for (int h = 0; h < holders.size(); ++h) {
        const OldPropertyHolder &holder = holders.at(h);
        QStringList texts;
        for (const OldDeclaration &declaration : holder.rule.declarations)
            texts << declaration.text;
        QStringList scopes;
        if (holder.forPage)
            scopes << QString();
        if (!holder.scope.isEmpty())
            scopes << holder.scope;
        for (const QString &scope : scopes) {
            Target &target = targetFor(scope);
            if (holder.attribute) {
                target.attributeDeclarations += texts;
            } else {
                target.sheetDeclarations += texts;
                target.lastRule = h;
            }
        }
    }

    const Target page0 = targets.front();
    for (Target &target : targets) {
        if (target.sheetDeclarations.isEmpty() && target.attributeDeclarations.isEmpty())
            continue;
        const QString name = target.scope.isEmpty() ? QStringLiteral("die ganze Seite")
                                                    : u'\u201E' + decoded(target.scope, encoding) + u'\u201C';
        if (!target.scope.isEmpty()) {
            const SelectorList list = readSelectorList(target.scope, QStringLiteral("Der Bereich"));
            if (!list.isValid()) {
                result.notes << QStringLiteral("Regeln für %1 bleiben, wie sie sind: %2").arg(name, list.fault);
                continue;
            }
        }
        const PageImport read = readScheme(page, encoding, page0, target, places.quirks);
        if (!read.ok()) {
            result.notes << QStringLiteral("Regeln für %1 bleiben, wie sie sind: %2").arg(name, read.error);
            continue;
        }
        for (const QString &line : read.report)
            // The background is never written, and an old page names only
            // the colours it changes: the others stay the desktop's.
            if (!line.startsWith(u"Background:") && !line.contains(u"nicht gefunden"))
                result.notes << QStringLiteral("Für %1: %2").arg(name, line);
        target.document.colors = read.scheme;
        target.document.options.scope = target.scope;
        target.handled = true;
    }

    auto targetOf = [&](const QString &scope) -> Target & {
        for (Target &target : targets)
            if (target.scope == scope)
                return target;
        Q_UNREACHABLE();
    };
    auto handled = [&](const QString &scope) { return targetOf(scope).handled; };
    // A rule for the page and a scope at once is cut only where both get
    // their rules; a scope one of whose rules stays keeps all of them, so
    // that no rule of it is cut without the new ones in its place.
    for (bool again = true; again;) {
        again = false;
        for (const OldPropertyHolder &holder : std::as_const(holders)) {
            const bool page = holder.forPage, scope = !holder.scope.isEmpty();
            if ((!page || handled(QString())) && (!scope || handled(holder.scope)))
                continue;
            for (Target *target : {page ? &targetOf(QString()) : nullptr, scope ? &targetOf(holder.scope) : nullptr})
                if (target && target->handled) {
                    target->handled = false;
                    result.notes << QStringLiteral("Regeln für %1 bleiben, wie sie sind: Eine ihrer Regeln gilt auch "
                                                   "für Elemente, deren Farben sich nicht lesen lassen")
                                        .arg(target->scope.isEmpty()
                                                 ? QStringLiteral("die ganze Seite")
                                                 : u'\u201E' + decoded(target->scope, encoding) + u'\u201C');
                    again = true;
                }
        }
    }
    const bool crlf = page.contains("\r\n");
    const QString eol = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QList<Edit> edits;
    QString headRules;
    for (int h = 0; h < holders.size(); ++h) {
        const OldPropertyHolder &holder = holders.at(h);
        // A rule without selectors matches nothing; it stays as it is.
        if ((!holder.forPage && holder.scope.isEmpty()) || (holder.forPage && !handled(QString()))
            || (!holder.scope.isEmpty() && !handled(holder.scope)))
            continue;
        result.replaced += int(holder.rule.declarations.size());
        const OldPropertyRule &rule = holder.rule;
        // The rules of the scopes whose last old rule this is, at its column.
        QStringList rules;
        for (const Target &target : targets)
            if (target.handled && target.lastRule == h)
                rules << modernStyleRules(target.document, rule.column);
        const QString inserted = lineEnds(rules.join(u'\n'), crlf);
        if (holder.attribute) {
            if (!rule.keepsOthers) {
                edits << Edit{holder.attributeStart, holder.attributeEnd, {}};
                continue;
            }
        } else if (!rule.keepsOthers) {
            // Nothing else in the rule: the new rules take its place, on
            // lines of their own.
            if (rules.isEmpty())
                edits << Edit{rule.lineStart, rule.lineEnd, {}};
            else if (rule.ownLines)
                edits << Edit{rule.lineStart, rule.lineEnd, inserted};
            else
                edits << Edit{rule.start, rule.end, eol + inserted};
            continue;
        }
        for (const OldDeclaration &declaration : rule.declarations)
            edits << Edit{declaration.cutStart, declaration.cutEnd, {}};
        if (!rules.isEmpty()) {
            QString after = inserted;
            after.chop(eol.size());
            edits << Edit{rule.end, rule.end, eol + after};
        }
    }
    for (const Target &target : targets)
        if (target.handled) {
            result.scopes << decoded(target.scope, encoding);
            if (target.lastRule < 0)
                headRules += modernStyleRules(target.document);
        }
    if (!headRules.isEmpty()) {
        // After everything else in head, so that these rules come after
        // every sheet there, as the attribute's properties beat them all.
        const std::optional<HeadPlaces> head = findHeadPlaces(page);
        const qsizetype at = head ? head->last : 0;
        const QString element = QStringLiteral("<style>") + eol + lineEnds(headRules, crlf) + QStringLiteral("</style>");
        const bool lineBefore = at == 0 || page.at(at - 1) == '\n';
        const bool lineAfter = at < page.size() && (page.at(at) == '\n' || page.at(at) == '\r');
        edits << Edit{at, at, (lineBefore ? QString() : eol) + element + (lineAfter ? QString() : eol)};
    }
    if (result.replaced == 0)
        return result;
    QList<ByteEdit> byteEdits;
    for (const Edit &edit : edits)
        byteEdits << ByteEdit{edit.start, edit.end, edit.text.toLatin1()};
    std::optional<QByteArray> spliced = spliceBytes(page, byteEdits);
    if (!spliced) {
        result = ModernizedPage{page, 0, {}, {}, QStringLiteral("Die Stellen der alten Eigenschaften überlappen sich")};
        return result;
    }
    result.bytes = std::move(*spliced);
    return result;
}

QString modernizeSummary(const ModernizedPage &page)
{
    if (!page.changed())
        return QStringLiteral("nichts zu modernisieren");
    QStringList names;
    for (const QString &scope : page.scopes)
        names << (scope.isEmpty() ? QStringLiteral("die ganze Seite") : u'\u201E' + scope + u'\u201C');
    QString list = names.join(QStringLiteral(", "));
    if (names.size() > 1)
        list = QStringList(names.mid(0, names.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" und für ")
            + names.back();
    const QString count = page.replaced == 1 ? QStringLiteral("1 alte Eigenschaft ersetzt")
                                             : QStringLiteral("%1 alte Eigenschaften ersetzt").arg(page.replaced);
    return QStringLiteral("%1, Regeln für %2 eingefügt").arg(count, list);
}
