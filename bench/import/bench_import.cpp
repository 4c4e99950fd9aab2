#include "pageimport.h"

#include <QTest>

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
        imported = importPageText(bytes, isCss, QString(), QStringLiteral("\"bench\""));
    }
    QVERIFY2(imported.ok(), qPrintable(imported.error));
}

QTEST_GUILESS_MAIN(BenchImport)
#include "bench_import.moc"
