#pragma once

#include <QStringList>

inline constexpr qsizetype maximumRecentFiles = 8;

// The list of recently opened files with `fileName` first, once, and at
// most maximumRecentFiles long.
QStringList withRecentFile(QStringList files, const QString &fileName);
