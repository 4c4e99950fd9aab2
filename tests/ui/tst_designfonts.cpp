// The fonts the window asks for must be the ones fontconfig hands out. A
// missing font package does not fail on its own: Qt silently takes the
// nearest family, and the fixed-size window then clips its captions. This
// suite names the package to install instead.

#include "designfont.h"

#include <QFont>
#include <QFontInfo>
#include <QtTest>

class TestDesignFonts : public QObject
{
    Q_OBJECT

private slots:
    void familyIsInstalled_data();
    void familyIsInstalled();
};

void TestDesignFonts::familyIsInstalled_data()
{
    QTest::addColumn<qreal>("devicePixelRatio");
    QTest::addColumn<qreal>("logicalDpi");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("package");

    // The bitmap design font, loaded from its file.
    QTest::newRow("1x, 96 dpi") << 1.0 << 96.0 << QStringLiteral("MS Sans Serif") << QStringLiteral("fonts-wine");
    // The scalable stand-in on high-DPI screens and at other font DPIs.
    QTest::newRow("1.25x") << 1.25 << 96.0 << QStringLiteral("DejaVu Sans Condensed")
                           << QStringLiteral("fonts-dejavu-extra");
    QTest::newRow("2x") << 2.0 << 96.0 << QStringLiteral("DejaVu Sans Condensed")
                        << QStringLiteral("fonts-dejavu-extra");
    QTest::newRow("144 dpi") << 1.0 << 144.0 << QStringLiteral("DejaVu Sans Condensed")
                             << QStringLiteral("fonts-dejavu-extra");
}

void TestDesignFonts::familyIsInstalled()
{
    QFETCH(qreal, devicePixelRatio);
    QFETCH(qreal, logicalDpi);
    QFETCH(QString, family);
    QFETCH(QString, package);

    const QString given = QFontInfo(designFont(devicePixelRatio, logicalDpi)).family();
    if (given != family) {
        const QByteArray message = QStringLiteral("the window asks for \"%1\" but gets \"%2\": install the "
                                                  "Debian package %3 (sudo apt-get install %3)")
                                       .arg(family, given, package)
                                       .toUtf8();
        QFAIL(message.constData());
    }
}

QTEST_MAIN(TestDesignFonts)
#include "tst_designfonts.moc"
