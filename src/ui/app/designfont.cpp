#include "designfont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QScreen>
#include <QStringList>

namespace {

constexpr int designLineHeight = 13;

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

QFont designFont(qreal devicePixelRatio, qreal logicalDpi)
{
    // The bitmap strikes are drawn unscaled whatever the painter's scale, so
    // only a screen of whole logical pixels at 96 dpi can use them.
    const bool bitmapsFit = qFuzzyCompare(devicePixelRatio, 1.0) && qFuzzyCompare(logicalDpi, 96.0);

    QStringList families;
    const QString family = bitmapsFit ? loadedFamily() : QString();
    if (!family.isEmpty())
        families << family;
    families << QStringLiteral("DejaVu Sans Condensed") << QStringLiteral("DejaVu Sans");
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    if (family.isEmpty()) {
        // 11 pixels at 96 dpi give DejaVu Sans Condensed the design's
        // 13-pixel lines; another font DPI scales the height with it, and
        // designScale() then scales the layout.
        font.setPixelSize(qRound(11 * logicalDpi / 96.0));
    } else {
        font.setPointSize(8);
    }
    // The Wine font joins "TM" into a trademark sign ("HTML" would read
    // "H\u2122L"). Without shaping, Latin text gets no ligatures.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QFont screenDesignFont()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    QFont font = screen ? designFont(screen->devicePixelRatio(), screen->logicalDotsPerInchY()) : designFont();
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

void preloadDesignFont(qreal devicePixelRatio, qreal logicalDpi)
{
    // The matched engine stays with this thread; the database and the
    // fallback list are shared.
    QFontMetrics(designFont(devicePixelRatio, logicalDpi)).height();
}

void installDesignFont()
{
    QApplication::setFont(screenDesignFont());
}

qreal designScale(const QFont &font)
{
    const int line = QFontMetrics(font).height();
    return line == designLineHeight ? 1.0 : qreal(line) / designLineHeight;
}
