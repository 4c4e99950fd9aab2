#pragma once

#include <QByteArray>
#include <QList>

// Old pages as authors wrote them for the browsers that knew the
// scrollbar-*-color properties, for the tests that modernise them and
// look at the result in a checker or a browser. Each names its colours in
// the old properties and nowhere else.
struct OldPage {
    const char *name; // a file name
    QByteArray bytes;
};

inline const QList<OldPage> &oldPages()
{
    static const QList<OldPage> pages = {
        // What the classic window has always written: quirks mode, CR LF.
        {"klassisch.html",
         QByteArray("<html>\r\n<head>\r\n<style type=\"text/css\">\r\nBODY {\r\n"
                    "  scrollbar-arrow-color: #000000;\r\n  scrollbar-track-color: #C0C0C0;\r\n"
                    "  scrollbar-3dlight-color: #DFDFDF;\r\n  scrollbar-highlight-color: #FFFFFF;\r\n"
                    "  scrollbar-darkshadow-color: #404040;\r\n  scrollbar-shadow-color: #808080;\r\n"
                    "  scrollbar-face-color: #D4D0C8;\r\n}\r\n</style>\r\n</head>\r\n<body>\r\n</body>\r\n</html>")},
        // Today's doctype, two style elements, a scope of its own and the
        // body's attribute; the page's bar and the comments' differ.
        {"kommentare.html",
         QByteArray("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>Kommentare</title>\n"
                    "<style>\nbody { margin: 0; scrollbar-face-color: #336699; scrollbar-track-color: #DDEEFF; }\n"
                    "p { margin: 0 0 4px }\n</style>\n<style>\n"
                    "div.comments {\n  height: 120px;\n  overflow: auto;\n  scrollbar-face-color: #CC6600;\n"
                    "  scrollbar-track-color: #FFEEDD;\n  scrollbar-arrow-color: #663300;\n}\n</style>\n</head>\n"
                    "<body style=\"scrollbar-arrow-color: #FFFFFF\">\n<div class=\"comments\">\n"
                    "<p>Sch\xc3\xb6ne Gr\xc3\xbc\xc3\x9f" "e</p><p>2</p><p>3</p><p>4</p><p>5</p><p>6</p><p>7</p><p>8</p>\n"
                    "</div>\n<div style=\"height: 3000px\"></div>\n</body>\n</html>\n")},
        // Windows-1252, the body's attribute alone, HTML 4.01.
        {"koeln.html",
         QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<HTML lang=\"de\"><HEAD>\n"
                    "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\n"
                    "<TITLE>Gr\xfc\xdf" "e aus K\xf6ln</TITLE>\n</HEAD>\n"
                    "<BODY style=\"scrollbar-face-color: #669933; scrollbar-track-color: #EEFFDD\">\n"
                    "<P>\x84Sch\xf6ne\x93 Seite \x80 5</P>\n<DIV style=\"height: 3000px\"></DIV>\n</BODY></HTML>\n")},
        // EUC-KR, inside @media and an HTML comment in the sheet.
        {"hanguk.html",
         QByteArray("<!DOCTYPE html>\n<html lang=\"ko\">\n<head>\n<meta charset=\"euc-kr\">\n"
                    "<title>\xc7\xd1\xb1\xb9\xbe\xee</title>\n<style>\n<!--\n/* \xc7\xd1\xb1\xb9 */\n@media screen {\n"
                    "  a { color: #003399 }\n  body {\n    scrollbar-face-color: #993366;\n"
                    "    scrollbar-track-color: #FFDDEE;\n  }\n}\n-->\n</style>\n</head>\n"
                    "<body><p>\xbe\xc8\xb3\xe7\xc7\xcf\xbc\xbc\xbf\xe4</p><div style=\"height: 3000px\"></div></body>\n</html>\n")},
    };
    return pages;
}
