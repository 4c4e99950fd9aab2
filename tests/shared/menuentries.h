#pragma once

#include <QStringList>

// The entries of the window's context menu in their order, as the
// window names them ("&" before the shortcut's letter). The window's tests
// hold the menu to them, the manual page's tests the manual and the README.
inline const QStringList contextMenuEntries = {
    QStringLiteral("&Farbe w\u00E4hlen"),
    QStringLiteral("Code f\u00FCr heutige Browser &erzeugen"),
    QStringLiteral("Im &Browser ansehen"),
    QStringLiteral("Auf ei&gener Seite ansehen\u2026"),
    QStringLiteral("Kontrast &pr\u00FCfen"),
    QStringLiteral("Heutige Browser ei&nstellen\u2026"),
    QStringLiteral("&CSS kopieren"),
    QStringLiteral("E&xportieren\u2026"),
    QStringLiteral("&Schema aus einer Farbe\u2026"),
    QStringLiteral("Aus &Webseite \u00FCbernehmen\u2026"),
    QStringLiteral("A&lte Seite modernisieren\u2026"),
    QStringLiteral("In &MyKolbrin Studio \u00F6ffnen"),
};
