#pragma once

// Test pages for the style rules of whole scheme documents: the rules of
// each document (modernStyleRules) one after another in one style element,
// as an author pastes them, around a site of known colours. The page's
// canvas is magenta; a sidebar (class "sidebar") in green scrolls
// vertically, a code block (class "code") in cyan sideways, and a banner in
// yellow runs across the page to its scrollbar.

#include "schemedocument.h"

#include <QList>
#include <QRgb>
#include <QString>

constexpr QRgb siteCanvas = 0xFF00FF;
constexpr QRgb siteSidebar = 0x00FF00;
constexpr QRgb siteCode = 0x00FFFF;
constexpr QRgb siteBanner = 0xFFFF00;

enum class SiteLayout {
    // Sidebar at the top left (200 x 240, content four times as tall), the
    // code block below it (300 x 80, content four times as wide), the banner
    // below that, and the page far taller than the window.
    Tall,
    // The same, with a page that fits the window: no bar for the page.
    Short,
    // Two sidebars side by side, 200 x 240 each, scrolling only when their
    // content needs it: the left one's content fits, the right one's does
    // not. Each has a yellow strip across its content's width at the top.
    TwoSidebars,
};

// Writes the page as <folder>/<name>.html and returns its path; empty when
// it cannot be written. `rootAttributes` stand in the html start tag as
// they are (` data-theme="dark"`); `siteRules`, the site's own style rules,
// follow the schemes' rules.
QString writeSitePage(const QString &folder, const QString &name, const QList<SchemeDocument> &documents,
                      SiteLayout layout, const QString &rootAttributes = {}, const QByteArray &siteRules = {});

// #RRGGBB as the scheme's colour value.
TColor schemeColour(QRgb rgb);

// A flat scheme, square and without a gap, its thumb in `face` on `track`;
// its other roles in colours of their own that no check looks for.
SchemeDocument flatScheme(QRgb face, QRgb track);
