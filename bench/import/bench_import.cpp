#include "hostileshapes.h"
#include "pageimport.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <time.h>

// Reading a scheme back from pages of growing size, up to 10 MB, each shape
// at a quarter and at the full size: a time that grows as the size does
// shows the reader linear, one that grows sixteenfold would show it
// quadratic. The shapes are those that make a careless parser slow: deep
// nesting of elements and of CSS blocks, long runs of one token, and many
// rules for the cascade to weigh.
class BenchImport : public QObject
{
    Q_OBJECT

private slots:
    void importPage_data();
    void importPage();
    void growsLinearly_data();
    void growsLinearly();
};

namespace {

constexpr qsizetype full = 10 * 1000 * 1000;

QByteArray page(const QByteArray &start, const QByteArray &unit, const QByteArray &end, qsizetype size)
{
    QByteArray bytes = start;
    bytes.reserve(size + end.size());
    while (bytes.size() + unit.size() + end.size() <= size)
        bytes += unit;
    return bytes + end;
}

const QByteArray wanted = "<style>body{scrollbar-face-color:#336699}</style>";

} // namespace

void BenchImport::importPage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isCss");

    for (const qsizetype size : {full / 4, full}) {
        const QByteArray mb = QByteArray::number(size / 1000000.0, 'f', 1) + " MB";
        QTest::newRow("nested elements, " + mb) << page("<html><body>", "<div>", wanted, size) << false;
        QTest::newRow("repeated body tags, " + mb)
            << page("<html>", "<body a=1>", wanted, size) << false;
        QTest::newRow("one long text, " + mb) << page("<p>", "x", wanted, size) << false;
        const qsizetype depth = size / 2 - 32;
        QTest::newRow("nested CSS blocks, " + mb)
            << "a{b:" + QByteArray(depth, '(') + QByteArray(depth, ')') + "}body{scrollbar-face-color:#336699}"
            << true;
        QTest::newRow("many rules, " + mb)
            << page("", "body{scrollbar-face-color:#336699!important}", "", size) << true;
        QTest::newRow("one long comment, " + mb)
            << page("body{scrollbar-face-color:#336699}/*", "*", "*/", size) << true;
    }
}

void BenchImport::importPage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isCss);
    PageImport imported;
    QBENCHMARK_ONCE {
        imported = importPageText(bytes, isCss, QStringLiteral("\"bench\""));
    }
    QVERIFY2(imported.ok(), qPrintable(imported.error));
}

void BenchImport::growsLinearly_data()
{
    QTest::addColumn<int>("index");
    const QList<HostileShapeMaker> shapes = hostileShapes();
    for (int i = 0; i < shapes.size(); ++i)
        QTest::newRow(shapes[i].name.constData()) << i;
}

// Every hostile shape, read from its file as the window and kolbrin-cli
// read it, at 1 MB and at 8 MB: the larger may take at most ten times as
// long, which time linear in the size keeps and a quadratic one breaks.
void BenchImport::growsLinearly()
{
    QFETCH(int, index);
    auto seconds = [index](qsizetype size) {
        const HostileShape shape = hostileShapes().at(index).make(size);
        QTemporaryDir dir;
        const QString page = dir.filePath(shape.isCss ? QStringLiteral("seite.css") : QStringLiteral("seite.html"));
        bool written = writeContent(page, shape.page);
        for (const auto &[name, content] : shape.files)
            written = writeContent(dir.filePath(name), content) && written;
        if (!written)
            return -1.0;
        // The processor time of this thread, the best of three, so that
        // other work on the machine does not count.
        auto now = [] {
            timespec t = {};
            ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            return double(t.tv_sec) + t.tv_nsec / 1e9;
        };
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            const double start = now();
            (void)::importPage(page);
            best = std::min(best, now() - start);
        }
        return best;
    };
    const double small = seconds(1000 * 1000), large = seconds(8 * 1000 * 1000);
    QVERIFY(small >= 0 && large >= 0);
    qInfo("1 MB: %.3f s, 8 MB: %.3f s", small, large);
    // Below a few milliseconds the clock and the caches say more than the
    // reader does.
    QVERIFY2(large <= 10 * std::max(small, 0.005), qPrintable(QStringLiteral("%1 s against %2 s").arg(large).arg(small)));
}

QTEST_GUILESS_MAIN(BenchImport)
#include "bench_import.moc"
