#pragma once

// The browsers' test content (browsertest.h) as an old page would carry it,
// its colours in the old browsers' scrollbar-*-color properties: the page's
// on body, the scroll box's on a rule of its own class, which the
// modernised page has to keep apart.

#include "browsertest.h"

#include <QByteArray>

// A sky blue thumb on a silver track for the page, a red one on a dark
// track for the box.
inline const SchemeColours oldPageColours{0x000000, 0xC0C0C0, 0xFFFBF0, 0xFFFFFF, 0x000080, 0x808080, 0xA6CAF0};
inline const SchemeColours oldBoxColours{0xFFD700, 0x203040, 0x5080B0, 0x90C0F0, 0x000010, 0x102030, 0xC04020};

inline QByteArray oldDeclarations(const SchemeColours &c, const char *indent)
{
    auto line = [indent](const char *role, QRgb rgb) {
        return QByteArray(indent) + "scrollbar-" + role + "-color: #"
            + QByteArray::number(rgb & 0xFFFFFF, 16).rightJustified(6, '0').toUpper() + ";\r\n";
    };
    return line("arrow", c.arrow) + line("track", c.track) + line("3dlight", c.dlight)
        + line("highlight", c.highlight) + line("darkshadow", c.darkshadow) + line("shadow", c.shadow)
        + line("face", c.face);
}

// `quirks`: without a doctype, as the classic window wrote its pages.
inline QByteArray oldTestPage(const SchemeColours &page, const SchemeColours &box, bool quirks)
{
    return QByteArray(quirks ? "" : "<!DOCTYPE html>\r\n") + "<html>\r\n<head>\r\n<title>Alt</title>\r\n"
        + "<style type=\"text/css\">\r\nBODY {\r\n" + oldDeclarations(page, "  ") + "}\r\n.box {\r\n"
        + "  overflow-y: scroll;\r\n  overflow-x: hidden;\r\n  width: 200px;\r\n  height: 240px;\r\n"
        + "  background: #00FF00;\r\n" + oldDeclarations(box, "  ") + "}\r\n</style>\r\n</head>\r\n"
        + "<body style=\"margin: 0; background: #FF00FF\">\r\n"
        + "<div class=\"box\"><div style=\"height: 960px\"></div></div>\r\n"
        + "<div style=\"height: 2000px\"></div>\r\n</body>\r\n</html>\r\n";
}

// The old page written into `folder` and modernised in place by kolbrin-cli;
// its path, or an empty string after a test failure.
QString modernisedTestPage(const QString &folder, const QByteArray &old);
