#pragma once

#include <QByteArray>
#include <QString>

// A throw-away Firefox profile for the browser tests: it starts straight into
// the page, with classic (not overlay) scrollbars at one device pixel per CSS
// pixel, no colour management, and talks to no one; the proxy at the discard
// port stops whatever a pref misses. `morePrefs` are further user_pref lines.
// Returns false when the folder or its user.js cannot be written.
bool writeFirefoxProfile(const QString &folder, const QByteArray &morePrefs = {});
