/*
 * Checks the colour scheme model. A scheme holds one int per role, reached either by member name
 * or by subscript with a TColorRole. allColorRoles lists the roles in a fixed order, colorRoleName
 * gives their names, and DefaultScheme gives their starting colours.
 */
#include "colorscheme.h"

#include <QTest>

// Lets addColumn and QFETCH carry TColorRole values as test data.
Q_DECLARE_METATYPE(TColorRole)

class TestColorScheme : public QObject
{
    Q_OBJECT

private slots:
    void storedSchemeStartsAllZero();
    void roles_data();
    void roles();
    void subscriptReachesTheNamedMember();
};

void TestColorScheme::storedSchemeStartsAllZero()
{
    // A value-initialised TColorScheme is all zero, so StoredScheme must start all zero; the loop
    // then checks each role by subscript.
    QCOMPARE(StoredScheme, TColorScheme{});
    for (TColorRole role : allColorRoles)
        QCOMPARE(StoredScheme[role], 0);
}

void TestColorScheme::roles_data()
{
    QTest::addColumn<TColorRole>("role");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("defaultColor");

    QTest::newRow("Arrow") << TColorRole::Arrow << 0 << "Arrow" << 0xFF000012u;
    QTest::newRow("Scrollbar") << TColorRole::Scrollbar << 1 << "Scrollbar" << 0xFF000000u;
    QTest::newRow("DLight") << TColorRole::DLight << 2 << "DLight" << 0xFF000016u;
    QTest::newRow("Highlight") << TColorRole::Highlight << 3 << "Highlight" << 0xFF000014u;
    QTest::newRow("Darkshadow") << TColorRole::Darkshadow << 4 << "Darkshadow" << 0xFF000015u;
    QTest::newRow("Shadow") << TColorRole::Shadow << 5 << "Shadow" << 0xFF000010u;
    QTest::newRow("Face") << TColorRole::Face << 6 << "Face" << 0xFF00000Fu;
    QTest::newRow("Background") << TColorRole::Background << 7 << "Background" << 0x00FFFFFFu;
}

void TestColorScheme::roles()
{
    QFETCH(TColorRole, role);
    QFETCH(int, order);
    QFETCH(QString, name);
    QFETCH(quint32, defaultColor);

    // The row's order must match the role's place in allColorRoles, so Scrollbar must sit at index
    // 1.
    QCOMPARE(allColorRoles[std::size_t(order)], role);
    QCOMPARE(QString(colorRoleName(role)), name);
    QCOMPARE(quint32(DefaultScheme[role]), defaultColor);
}

void TestColorScheme::subscriptReachesTheNamedMember()
{
    TColorScheme scheme;
    for (TColorRole role : allColorRoles)
        scheme[role] = 100 + int(role);
    // Aggregate initialisation follows member order, so Scrollbar written as 101 must land in the
    // second member. This ties each role's integer value to its member's position.
    const TColorScheme expected = {100, 101, 102, 103, 104, 105, 106, 107};
    QCOMPARE(scheme, expected);
    QCOMPARE(scheme.Scrollbar, 101);
    QCOMPARE(scheme.Background, 107);
}

QTEST_GUILESS_MAIN(TestColorScheme)
#include "tst_colorscheme.moc"
