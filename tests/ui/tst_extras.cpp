// The extras beside the design: the context menu on the window's surface,
// from the keyboard and below the code window's edit menu; its commands; the
// shapes as a screen reader meets them; the start folder of the scheme
// dialogs.

#include "contrast.h"
#include "designfont.h"
#include "modernpage.h"
#include "startfolder.h"
#include "testcolortable.h"
#include "tbitbtn.h"
#include "testfiles.h"
#include "tform1.h"
#include "tjvshape.h"
#include "tmemo.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

namespace {

const QStringList surfaceEntries = {
    QStringLiteral("&Farbe w\u00E4hlen"),
    QStringLiteral("Code f\u00FCr &heutige Browser erzeugen"),
    QStringLiteral("Im &Browser ansehen"),
    QStringLiteral("&Kontrast pr\u00FCfen"),
};

const QStringList roleEntries = {
    QStringLiteral("Arrow"),  QStringLiteral("Track"),      QStringLiteral("3DLight"), QStringLiteral("Highlight"),
    QStringLiteral("Darkshadow"), QStringLiteral("Shadow"), QStringLiteral("Face"),    QStringLiteral("Hintergrund"),
};

QStringList textsOf(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts << (action->isSeparator() ? QStringLiteral("---") : action->text());
    return texts;
}

// The popup menu that is open now, closed after its entries are read.
QStringList takeOpenPopup()
{
    QMenu *menu = nullptr;
    if (!QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }, 5000))
        return {QStringLiteral("<no menu open>")};
    const QStringList texts = textsOf(menu->actions());
    menu->close();
    return texts;
}

QAction *entry(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

class TestExtras : public QObject, protected WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void surfaceMenu_data();
    void surfaceMenu();
    void menuFromTheKeyboard();
    void codeWindowMenu();
    void pickByMenu_data();
    void pickByMenu();
    void modernCode();
    void browserPreview();
    void browserPreviewWithoutBrowser();
    void contrastCheck();
    void accessibleShapes_data();
    void accessibleShapes();
    void startFolder_data();
    void startFolder();
    void saveStartFolder_data();
    void saveStartFolder();

};

void TestExtras::initTestCase()
{
    installDesignFont();
}

void TestExtras::init()
{
    QVERIFY(openWindow());
}

void TestExtras::cleanup()
{
    closeWindow();
}

void TestExtras::surfaceMenu_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::newRow("background") << QPoint(180, 40);
    QTest::newRow("swatch") << QPoint(110, 200);
    QTest::newRow("label") << QPoint(70, 203);
    QTest::newRow("preview") << QPoint(300, 110);
    QTest::newRow("preview margin") << QPoint(230, 110);
    QTest::newRow("bevel") << QPoint(5, 20);
}

void TestExtras::surfaceMenu()
{
    QFETCH(QPoint, at);
    QTest::mouseClick(m_form->windowHandle(), Qt::RightButton, {}, at);
    QCOMPARE(takeOpenPopup(), surfaceEntries);
    QCOMPARE(textsOf(m_form->extrasMenu()->actions().first()->menu()->actions()), roleEntries);
    QVERIFY(m_host->colorPresets.isEmpty());
}

void TestExtras::menuFromTheKeyboard()
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->BitBtn3->setFocus();
    QTest::keyClick(m_form->BitBtn3, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(takeOpenPopup(), surfaceEntries);
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->BitBtn1->setFocus();
    QTest::keyClick(m_form->BitBtn1, Qt::Key_Menu);
    QCOMPARE(takeOpenPopup(), surfaceEntries);
}

void TestExtras::codeWindowMenu()
{
    std::unique_ptr<QMenu> menu(m_form->Codefenster->createContextMenu());
    const QStringList texts = textsOf(menu->actions());
    const QStringList edit = textsOf(std::unique_ptr<QMenu>(m_form->Codefenster->createStandardContextMenu())->actions());
    QVERIFY(edit.size() > 4);
    QCOMPARE(texts, edit + QStringList{QStringLiteral("---")} + surfaceEntries);
}

void TestExtras::pickByMenu_data()
{
    QTest::addColumn<int>("entryIndex");
    QTest::addColumn<int>("role");
    for (int i = 0; i < colorRoleCount; ++i)
        QTest::newRow(qPrintable(roleEntries.at(i))) << i << i;
}

// Each entry runs the pick of its role: preset from its swatch (Shape2 for
// the background), and on OK the swatch and every shape of the role change.
void TestExtras::pickByMenu()
{
    QFETCH(int, entryIndex);
    QFETCH(int, role);
    const auto picked = TColorRole(role);
    QMenu *roles = m_form->extrasMenu()->actions().first()->menu();
    m_host->colorAnswers.push_back(FakeDialogHost::confirmColor(0x00123456));
    roles->actions().at(entryIndex)->trigger();

    TJvShape *swatch = m_form->swatchOf(picked);
    QCOMPARE(m_host->colorPresets, QList<TColor>{DefaultScheme[picked]});
    if (swatch)
        QCOMPARE(swatch->brushColor(), TColor(0x00123456));
    for (TJvShape *shape : m_form->previewShapesOf(picked))
        QCOMPARE(shape->brushColor(), TColor(0x00123456));
}

void TestExtras::modernCode()
{
    m_host->colorAnswers.push_back(FakeDialogHost::confirmColor(0x00336699));
    m_form->FaceSClick();
    m_form->Codefenster->setText(QStringLiteral("von Hand"));
    entry(m_form->extrasMenu(), surfaceEntries.at(1))->trigger();

    TColorScheme expected = DefaultScheme;
    expected.Face = 0x00336699;
    QCOMPARE(m_form->Codefenster->text(), BuildModernPage(expected));
    QVERIFY(m_form->Codefenster->text().contains(QStringLiteral("#996633")));
}

void TestExtras::browserPreview()
{
    m_host->colorAnswers.push_back(FakeDialogHost::confirmColor(0x00336699));
    m_form->FaceSClick();
    entry(m_form->extrasMenu(), surfaceEntries.at(2))->trigger();

    QCOMPARE(m_host->urls.size(), 1);
    QVERIFY(m_host->urls.first().isLocalFile());
    QVERIFY(m_host->messages.isEmpty());
    const QString page = m_host->urls.first().toLocalFile();
    const QByteArray text = contentOf(page);
    QVERIFY2(text.contains("scrollbar-face-color: #996633"), text.constData());
    QVERIFY(text.contains("::-webkit-scrollbar-thumb"));

    // The page goes with the window.
    m_form.reset();
    QVERIFY(!QFile::exists(page));
}

// No xdg-open and no browser: the user is told, and where the page lies.
void TestExtras::browserPreviewWithoutBrowser()
{
    m_host->urlsOpen = false;
    entry(m_form->extrasMenu(), surfaceEntries.at(2))->trigger();

    QCOMPARE(m_host->urls.size(), 1);
    const QString page = m_host->urls.first().toLocalFile();
    QVERIFY(page.endsWith(QStringLiteral("/vorschau.html")));
    QVERIFY(contentOf(page).contains("::-webkit-scrollbar-thumb"));
    QCOMPARE(m_host->messages.size(), 1);
    const FakeDialogHost::Message &shown = m_host->messages.first();
    QCOMPARE(shown.text, QStringLiteral("Die Vorschau kann nicht im Browser ge\u00F6ffnet werden: Auf diesem Rechner "
                                        "ist kein Browser eingerichtet (xdg-open). Die Seite liegt unter ")
                             + page + u'.');
    QCOMPARE(shown.caption, QStringLiteral("Im Browser ansehen"));
    QCOMPARE(shown.buttons, MessageButtons::Ok);
    QCOMPARE(shown.icon, MessageIcon::Error);
    QVERIFY(m_host->errors.isEmpty());
}

void TestExtras::contrastCheck()
{
    entry(m_form->extrasMenu(), surfaceEntries.at(3))->trigger();
    QCOMPARE(m_host->messages.size(), 1);
    const FakeDialogHost::Message &shown = m_host->messages.first();
    QCOMPARE(shown.text, checkSchemeContrast(DefaultScheme).text.trimmed());
    QVERIFY(shown.text.startsWith(QStringLiteral("Schieber (Face #C0C0C0) gegen Leiste (Track #C0C0C0): 1,00:1")));
    QCOMPARE(shown.caption, QStringLiteral("Kontrast"));
    QCOMPARE(shown.buttons, MessageButtons::Ok);
    // The classic grey thumb on its grey track is too weak.
    QCOMPARE(shown.icon, MessageIcon::Error);
}

void TestExtras::accessibleShapes_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const QString swatchHint = QStringLiteral("W\u00E4hlen Sie den gew\u00FCnschten Farbwert");
    QTest::newRow("ArrowS") << "ArrowS" << "Arrow" << swatchHint;
    QTest::newRow("ScrollbarS") << "ScrollbarS" << "Track" << swatchHint;
    QTest::newRow("FaceS") << "FaceS" << "Face" << swatchHint;
    QTest::newRow("Scrollbar") << "Scrollbar" << "Track" << "Track (Scrollbar)";
    QTest::newRow("DLight2") << "DLight2" << "3DLight" << "3DLight";
    QTest::newRow("fill4") << "fill4" << "Face" << "Face";
    QTest::newRow("Shape2") << "Shape2" << "Hintergrund" << "";
}

void TestExtras::accessibleShapes()
{
    QFETCH(QString, shape);
    QFETCH(QString, name);
    QFETCH(QString, description);
    auto *widget = m_form->findChild<TJvShape *>(shape);
    QVERIFY(widget);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), description);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // Pressing it is the click: the colour dialog opens for the role.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_host->colorPresets.size(), 1);
}

void TestExtras::startFolder_data()
{
    QTest::addColumn<QString>("program"); // writable, read-only or gone
    QTest::addColumn<bool>("haveDocuments");
    QTest::addColumn<QString>("expected"); // program, documents or home

    QTest::newRow("build folder") << "writable" << true << "program";
    QTest::newRow("installed, documents") << "read-only" << true << "documents";
    QTest::newRow("installed, no documents") << "read-only" << false << "home";
    QTest::newRow("program folder gone, documents") << "gone" << true << "documents";
    QTest::newRow("program folder gone, no documents") << "gone" << false << "home";
}

void TestExtras::startFolder()
{
    QFETCH(QString, program);
    QFETCH(bool, haveDocuments);
    QFETCH(QString, expected);
    if (program == u"read-only" && geteuid() == 0)
        QSKIP("root may write into every folder; this row runs for an ordinary user");

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString programFolder = root.filePath(QStringLiteral("bin"));
    const QString home = root.filePath(QStringLiteral("home"));
    const QString documents = home + QStringLiteral("/Dokumente");
    QVERIFY(QDir().mkpath(home));
    if (program != u"gone")
        QVERIFY(QDir().mkpath(programFolder));
    if (haveDocuments)
        QVERIFY(QDir().mkpath(documents));
    if (program == u"read-only")
        QVERIFY(QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::ExeOwner));

    const QString folder = schemeStartFolder(programFolder, documents, home);
    QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString wanted = expected == u"program" ? programFolder : expected == u"documents" ? documents : home;
    QCOMPARE(folder, wanted + u'/');
}

void TestExtras::saveStartFolder_data()
{
    QTest::addColumn<QString>("proposed"); // writable, read-only or gone
    QTest::addColumn<bool>("haveFallback");
    QTest::addColumn<bool>("fallsBack");

    QTest::newRow("writable folder") << "writable" << true << false;
    QTest::newRow("presets' folder, read-only") << "read-only" << true << true;
    QTest::newRow("folder gone") << "gone" << true << true;
    QTest::newRow("no fallback given") << "gone" << false << false;
}

// A save dialog starts where the user may create the file.
void TestExtras::saveStartFolder()
{
    QFETCH(QString, proposed);
    QFETCH(bool, haveFallback);
    QFETCH(bool, fallsBack);
    if (proposed == u"read-only" && geteuid() == 0)
        QSKIP("root may write into every folder; this row runs for an ordinary user");

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath(QStringLiteral("schemes"));
    const QString fallback = haveFallback ? root.filePath(QStringLiteral("home/")) : QString();
    if (proposed != u"gone")
        QVERIFY(QDir().mkpath(folder));
    if (proposed == u"read-only")
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const QString start = ::saveStartFolder(folder, fallback);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(start, fallsBack ? fallback : folder);
}

QTEST_MAIN(TestExtras)
#include "tst_extras.moc"
