/*
 * Builds and writes the HTML test pages whose scrollbars the browser suite photographs. The page
 * text is assembled in a fixed order: the site's base style, then the style rules of each scheme
 * document in list order, then any extra site rules, and finally a body chosen by the layout.
 * Because later rules of equal specificity win, that order decides which colours show.
 * writeSitePage returns the path of the written file, or an empty string when it cannot be
 * written.
 */
#include "optionpages.h"

#include "stylerules.h"
#include "testfiles.h"

namespace {

const char siteStyle[] = R"(body {
  margin: 0;
  background: #ff00ff;
}
.sidebar {
  position: absolute;
  top: 0;
  width: 200px;
  height: 240px;
  overflow-x: hidden;
  background: #00ff00;
}
#side {
  left: 0;
  overflow-y: scroll;
}
#code {
  position: absolute;
  left: 0;
  top: 260px;
  width: 300px;
  height: 80px;
  margin: 0;
  overflow-x: scroll;
  overflow-y: hidden;
  background: #00ffff;
}
#banner {
  position: absolute;
  left: 0;
  right: 0;
  top: 360px;
  height: 40px;
  background: #ffff00;
}
#left, #right {
  overflow-y: auto;
}
#left {
  left: 0;
}
#right {
  left: 240px;
}
.strip {
  height: 40px;
  background: #ffff00;
}
)";

// Returns the body markup for a layout. Tall and Short share the sidebar, code block and banner,
// and differ only in a trailing 2000 px spacer that makes the page itself overflow. TwoSidebars
// has no code block and no banner. The left sidebar holds only a strip. The right one adds a 960
// px block, so only it gets a bar.
QByteArray bodyOf(SiteLayout layout)
{
    switch (layout) {
    case SiteLayout::Tall:
    case SiteLayout::Short:
        return QByteArray("<div class=\"sidebar\" id=\"side\"><div style=\"height: 960px\"></div></div>\n"
                          "<pre class=\"code\" id=\"code\"><div style=\"width: 1200px; height: 10px\"></div></pre>\n"
                          "<div id=\"banner\"></div>\n")
            + (layout == SiteLayout::Tall ? "<div style=\"height: 2000px\"></div>\n" : "");
    case SiteLayout::TwoSidebars:
        return "<div class=\"sidebar\" id=\"left\"><div class=\"strip\"></div></div>\n"
               "<div class=\"sidebar\" id=\"right\"><div class=\"strip\"></div><div style=\"height: 960px\"></div>"
               "</div>\n";
    }
    // Reached only for a value outside the enum; such a page gets an empty body.
    return {};
}

} // namespace

TColor schemeColour(QRgb rgb)
{
    // Packs red into the low byte, green into the next and blue above it. For example, 0x3E6B32
    // becomes 0x326B3E.
    return TColor(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16);
}

SchemeDocument flatScheme(QRgb face, QRgb track)
{
    SchemeDocument document;
    // The track sits in the second slot and the face in the seventh. The other slots hold distinct
    // values that differ from each other and from the face and track.
    document.colors = {schemeColour(0x000001), schemeColour(track), schemeColour(0x000002), schemeColour(0x000003),
                       schemeColour(0x000004), schemeColour(0x000005), schemeColour(face), schemeColour(0xFFFFFF)};
    document.options.look = SchemeLook::Flat;
    return document;
}

QString writeSitePage(const QString &folder, const QString &name, const QList<SchemeDocument> &documents,
                      SiteLayout layout, const QString &rootAttributes, const QByteArray &siteRules)
{
    QString rules;
    // Each document's rules follow the previous one's, so a scoped document listed after the
    // page's scheme can override it at equal specificity.
    for (const SchemeDocument &document : documents)
        rules += modernStyleRules(document) + u'\n';
    const QByteArray page = "<!DOCTYPE html>\n<html lang=\"de\"" + rootAttributes.toUtf8()
        + ">\n<head>\n<meta charset=\"utf-8\">\n<title>Testseite</title>\n<style>\n" + siteStyle + rules.toUtf8() + siteRules
        + "</style>\n</head>\n<body>\n" + bodyOf(layout) + "</body>\n</html>\n";
    const QString path = folder + u'/' + name + QStringLiteral(".html");
    // Returns an empty path, not a partial one, when writeContent fails; callers test isEmpty.
    return writeContent(path, page) ? path : QString();
}
