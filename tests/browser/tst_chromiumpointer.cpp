// The thumb under the pointer and while pressed, in Debian's Chromium
// driven through the DevTools protocol (puppeteer-core from npm, see
// tests/validate/pointer.mjs): the page of kolbrin-cli modern shows the
// hover and active colours of the options, derived or chosen.
#include "browsertest.h"
#include "expectedtexts.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class TestChromiumPointer : public QObject
{
    Q_OBJECT

private slots:
    void hoverAndActive_data();
    void hoverAndActive();
};

void TestChromiumPointer::hoverAndActive_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("x"); // a point on the scroll box's thumb
    QTest::addColumn<int>("y");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("flat, automatic") << QStringList{"--look", "flat"} << 192 << 20
                                     << QByteArray("rest #A6CAF0\nhover #556B84\nactive #3F546C\n");
    QTest::newRow("flat 8, radius 4, chosen")
        << QStringList{"--look", "flat", "--width", "8", "--radius", "4", "--hover", "#F00", "--active", "#800000"}
        << 196 << 20 << QByteArray("rest #A6CAF0\nhover #FF0000\nactive #800000\n");
    // Below the 16-pixel button, inside the bevel.
    QTest::newRow("classic, chosen") << QStringList{"--hover", "#00F", "--active", "#000080"} << 192 << 30
                                     << QByteArray("rest #A6CAF0\nhover #0000FF\nactive #000080\n");
    QTest::newRow("classic, automatic: no change") << QStringList{} << 192 << 30
                                                   << QByteArray("rest #A6CAF0\nhover #A6CAF0\nactive #A6CAF0\n");
}

void TestChromiumPointer::hoverAndActive()
{
    QFETCH(QStringList, options);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QByteArray, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString page = makeTestPage(dir.path(), workedSchemeFile, options);
    if (page.isEmpty())
        return;
    ProcessRun node;
    if (!runDevToolsScript(QStringLiteral("pointer.mjs"),
                           {QUrl::fromLocalFile(page).toString(), QString::number(x), QString::number(y)}, dir.path(),
                           &node))
        return;
    QCOMPARE(node.out, expected);
}

QTEST_GUILESS_MAIN(TestChromiumPointer)
#include "tst_chromiumpointer.moc"
