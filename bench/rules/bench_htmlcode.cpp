#include "colorscheme.h"
#include "htmlcode.h"

#include <QTest>

// Run with `-tickcounter` or `-callgrind` for counts that do not depend on
// the machine's load.
class BenchHtmlCode : public QObject
{
    Q_OBJECT

private slots:
    void buildHtmlCode()
    {
        const TColorScheme s = DefaultScheme;
        QBENCHMARK {
            const QString page = BuildHtmlCode(s.Arrow, s.Scrollbar, s.DLight, s.Highlight,
                                               s.Darkshadow, s.Shadow, s.Face);
            Q_UNUSED(page);
        }
    }

    void colorToHtml()
    {
        TColor color = clSkyBlue;
        QBENCHMARK {
            const QString html = ColorToHtml(color);
            Q_UNUSED(html);
        }
    }
};

QTEST_GUILESS_MAIN(BenchHtmlCode)
#include "bench_htmlcode.moc"
