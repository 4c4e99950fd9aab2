#pragma once

#include <QImage>
#include <QString>

// A PNG from the program's resources, read by Qt's built-in PNG reader alone.
// Left to guess, QImageReader loads every image format plugin to ask whether
// it knows the file, which costs start-up time and memory for nothing.
QImage loadPng(const QString &fileName);
