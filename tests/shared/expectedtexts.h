#pragma once

#include <QByteArray>

// Expected texts that several tests compare against, written out byte for byte.

// The scheme file for the window's design colours: seven system colours and a
// white background, each line ending in CR LF.
inline const QByteArray defaultSchemeFile(
    "[Vorlind Kolbrin Farbschema]\r\n"
    "Arrow=-16777198\r\n"
    "Scrollbar=-16777216\r\n"
    "DLight=-16777194\r\n"
    "Highlight=-16777196\r\n"
    "Darkshadow=-16777195\r\n"
    "Shadow=-16777200\r\n"
    "Face=-16777201\r\n"
    "Background=16777215\r\n");

// The worked example's scheme as a scheme file: a light blue thumb #A6CAF0 on
// a silver track, the values as signed decimals.
inline const QByteArray workedSchemeFile("[Vorlind Kolbrin Farbschema]\r\n"
                                         "Arrow=0\r\n"
                                         "Scrollbar=12632256\r\n"
                                         "DLight=15793151\r\n"
                                         "Highlight=16777215\r\n"
                                         "Darkshadow=8388608\r\n"
                                         "Shadow=8421504\r\n"
                                         "Face=15780518\r\n"
                                         "Background=128\r\n");

// What "kolbrin-cli show" prints after the colours for a file without
// options: every option at its default.
inline const QByteArray defaultOptionsShowText("Look=classic\n"
                                               "Width=16\n"
                                               "Radius=0\n"
                                               "Gap=0\n"
                                               "Hover=auto\n"
                                               "Active=auto\n"
                                               "Dark=none\n"
                                               "Scope=page\n"
                                               "Height=auto\n"
                                               "DarkSwitch=media\n"
                                               "DarkSelector=[data-theme=\"dark\"]\n"
                                               "LightSelector=[data-theme=\"light\"]\n"
                                               "Vars=none\n"
                                               "MoreContrast=none\n"
                                               "Gutter=auto\n");

// What "kolbrin-cli show" prints for that file: each role's value and colour,
// then the options.
inline const QByteArray defaultShowText("Arrow=-16777198 #000000\n"
                                        "Scrollbar=-16777216 #C0C0C0\n"
                                        "DLight=-16777194 #DFDFDF\n"
                                        "Highlight=-16777196 #FFFFFF\n"
                                        "Darkshadow=-16777195 #000000\n"
                                        "Shadow=-16777200 #808080\n"
                                        "Face=-16777201 #C0C0C0\n"
                                        "Background=16777215 #FFFFFF\n"
                                        + defaultOptionsShowText);

// The page for the window's design colours under testColorTable().
inline const char designPageText[] =
    "<html>\r\n"
    "<head>\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    "BODY {\r\n"
    "scrollbar-arrow-color: #563412;\r\n"
    "scrollbar-track-color: #A0A0A4;\r\n"
    "scrollbar-3dlight-color: #E2E1E0;\r\n"
    "scrollbar-highlight-color: #FFFFFE;\r\n"
    "scrollbar-darkshadow-color: #030405;\r\n"
    "scrollbar-shadow-color: #818080;\r\n"
    "scrollbar-face-color: #D4D0C8;\r\n"
    "}\r\n"
    "// -->\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "<body>\r\n"
    "</body>\r\n"
    "</html>";
