/*
 * Reads a PNG with Qt's built-in reader alone, giving a null QImage when it fails.
 */
#include "pictures.h"

#include <QImageReader>

QImage loadPng(const QString &fileName)
{
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
