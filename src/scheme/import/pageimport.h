#pragma once

#include "colorscheme.h"
#include "schemedocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

// A scheme read back from a web page or a style sheet: the seven scrollbar
// colours of the old browsers' properties (scrollbar-face-color and its
// siblings, scrollbar-base-color deriving the rest as deriveScheme does),
// of scrollbar-color, of the ::-webkit-scrollbar pseudo-elements (with the
// bevel out of the thumb's inset box shadows and the arrow out of the
// buttons' glyphs, as the page for today's browsers writes them), and the
// page's background, in the cascade's order: !important first, then
// specificity, then the later one. var() is resolved with the custom
// properties the page defines on its root (html, :root, *) and, for a
// scope, on the scope's elements; a declaration with a var() that cannot be
// resolved gives nothing. Rules under prefers-contrast: more count for
// none of the colours; that they are there is more contrast.
//
// A page has one scheme for the whole page (rules for html, body, :root, *
// and the bare pseudo-elements) and one for each scope: the elements that
// a rule's selector list names on their own (".sidebar { scrollbar-face-
// color: … }") or before a scrollbar pseudo-element
// ("pre::-webkit-scrollbar, pre ::-webkit-scrollbar, .log::-webkit-scrollbar"
// is the scope "pre, .log"), as the rules for today's browsers write a
// scheme with SchemeOptions::scope. A scope's scheme takes what its own
// rules do not say from the page's. In a page without a doctype of today's
// standards (quirks mode) the old properties' colours may be hexadecimal
// without "#", as the old browsers read them.

// To learn which scopes a page has, any import will do: `scopes` names them
// whenever the page could be read, whatever scope was asked for;
// PageScope::page() asks for no choice.

// Which of a page's schemes to read.
struct PageScope {
    enum Kind {
        Automatic, // the whole page's where it has scrollbar colours, else the one scope that has
        Page,      // the whole page's
        Selectors, // the scope of `selectors`
    };
    Kind kind = Automatic;
    QString selectors; // a selector list as SchemeOptions::scope holds it

    static PageScope automatic() { return {}; }
    static PageScope page() { return {Page, {}}; }
    static PageScope of(const QString &selectors) { return {Selectors, selectors}; }
};

struct PageImport {
    // DefaultScheme where the page says nothing that can be used; on an
    // error DefaultScheme throughout.
    TColorScheme scheme = DefaultScheme;
    // German, one line per role left at its default with the reason, per
    // colour laid over the background, per style sheet not read.
    QStringList report;
    // Non-empty when nothing can be taken: the page cannot be read, or no
    // scrollbar colour is in it. Nothing is to change then.
    QString error;

    // For today's browsers' options, where the page has them.
    // The dark scheme: under the root's condition (a site's theme toggle)
    // where the page has one, else under prefers-color-scheme: dark.
    std::optional<TColorScheme> dark;
    std::optional<TColor> thumbHover; // ::-webkit-scrollbar-thumb:hover
    std::optional<TColor> thumbActive;
    std::optional<int> width;  // ::-webkit-scrollbar width, in px
    // The thumb's border-radius, in px; above half the bar's width (the
    // page's, else the default) half of it, the pill the browsers draw,
    // with a line in the report.
    std::optional<int> radius;
    // Flat where ::-webkit-scrollbar-button has display: none (no buttons,
    // as the flat look writes it), classic where it has another display.
    std::optional<SchemeLook> look;
    std::optional<int> gap; // the thumb's transparent border, its background clipped inside it
    std::optional<int> height; // ::-webkit-scrollbar height, in px
    std::optional<ScrollbarGutter> gutter; // scrollbar-gutter on the scope's elements
    // The prefix P where the thumb's and the track's colours are
    // var(--P-thumb) and var(--P-track), as the rules with custom
    // properties write them; empty for none.
    QString vars;
    // Rules of their own under prefers-contrast: more.
    bool moreContrast = false;
    // How the dark scheme is switched on: by the system setting alone, by
    // a condition on the root (html:is(SEL), :root[data-theme="dark"]), or
    // both (the condition, and the system setting under html:not(LIGHT)).
    DarkSwitch darkSwitch = DarkSwitch::Media;
    QString darkSelector = defaultDarkSelector();
    QString lightSelector = defaultLightSelector();

    // The scope that was read: empty for the whole page, else its selector
    // list (", " between the selectors), as SchemeOptions::scope takes it.
    QString scope;
    // Every scope on the page with scrollbar colours of its own, in the
    // order in which they first appear, the whole page first (as an empty
    // string) where it has them; filled on a scope's error too.
    QStringList scopes;
    // The error is that the page has several scopes and none was asked for
    // (PageScope::Automatic), or that the one asked for is not among them,
    // the whole page too: `scopes` names those to choose from.
    bool scopeNeeded = false;

    bool ok() const { return error.isEmpty(); }
};

// A scope as a list to choose from shows it: "Die ganze Seite" for the page
// (an empty string), else the selector list, control characters escaped
// and cut where it is very long.
QString scopeCaption(const QString &scope);

// Reads `fileName`: CSS when it ends in .css, HTML otherwise. The reading
// follows the rules of scheme files (saferead.h: regular files only, at
// most maxSchemeFileSize bytes, names that survive the file name encoding),
// and a linked style sheet is read only where its address is a relative
// path to a file in the page's folder or below it; no address on the page
// can make it open anything else, nor anything on the network. The page's
// folder is opened once; the page is read beneath that descriptor and each
// sheet is opened once below it, so that no rename while the page is read
// can lead outside the folder or bring in the sheets of another one. `cancelled`, where
// given, is looked at all along; once set, the import ends early with an
// error. Never throws; may run on a thread of its own.
PageImport importPage(const QString &fileName, const std::atomic<bool> *cancelled = nullptr,
                      const PageScope &scope = {});

// The same for a text already read, without its linked sheets, which have no
// folder to be looked for in. `shownName` names the page in messages.
PageImport importPageText(const QByteArray &bytes, bool isCss, const QString &shownName,
                          const PageScope &scope = {});

// The import as a scheme document: its colours; a dark scheme as the
// automatic dark variant where its colours are those that the automatic
// one makes of the page's, else as a dark variant from a file, named
// `fileName` (the page it came from, so that the written scheme file says
// where the colours were found), switched as the page switches it; the
// thumb's hover and active colours as chosen colours, but for the flat
// look's colours that are the automatic ones; width, radius, the
// horizontal bar's height (where it is not the width) and (in the flat
// look) the gap where they lie in their ranges, else their defaults; the
// look where the page's buttons show it, else classic; the scope that was
// read, the gutter, the prefix of custom properties and more contrast.
SchemeDocument importedDocument(const PageImport &page, const QString &fileName);
