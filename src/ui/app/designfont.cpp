#include "designfont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {

QString loadedFamily()
{
    // The file lies outside fontconfig's search path, so it is added by name.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(KOLBRIN_DESIGN_FONT_FILE));
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

} // namespace

QFont designFont()
{
    QStringList families;
    const QString family = loadedFamily();
    if (!family.isEmpty())
        families << family;
    families << QStringLiteral("DejaVu Sans Condensed") << QStringLiteral("DejaVu Sans");
    QFont font;
    font.setFamilies(families);
    font.setPointSize(8);
    font.setStyleHint(QFont::SansSerif);
    // The Wine font joins "TM" into a trademark sign ("HTML" would read
    // "H\u2122L"). Qt shapes without ligatures once any letter spacing is set;
    // this one is too small to move a glyph by even a fraction of a pixel.
    font.setLetterSpacing(QFont::PercentageSpacing, 100.02);
    return font;
}

void installDesignFont()
{
    QApplication::setFont(designFont());
}
