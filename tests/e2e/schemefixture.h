#pragma once

#include <QByteArray>

// The scheme the end-to-end runs load: direct colours only, none of them the
// desktop's, so every colour on the screen shows where it came from.
inline const QByteArray fixture = "[Vorlind Kolbrin Farbschema]\r\n"
                                  "Arrow=255\r\n"
                                  "Scrollbar=65280\r\n"
                                  "DLight=16711680\r\n"
                                  "Highlight=8421504\r\n"
                                  "Darkshadow=12632256\r\n"
                                  "Shadow=15780518\r\n"
                                  "Face=15793151\r\n"
                                  "Background=8388608\r\n";
