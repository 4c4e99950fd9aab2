// The real message boxes behind the window's dialog door: the error display
// and the owner-less question and notice boxes.

#include "qtdialoghost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Returns the first visible message box among the top-level widgets, or null while none is up.
QMessageBox *shownMessageBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// Runs `inspect` on the box once it is up; the box itself blocks the caller.
void whenBoxShows(std::function<void(QMessageBox *)> inspect)
{
    // The box runs its own event loop and blocks the call that shows it, so a timer polling every
    // 10 ms is what reaches the box from inside that loop.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, inspect] {
        if (QMessageBox *box = shownMessageBox()) {
            // Stopping and freeing the timer before inspect means it acts on one box only, even if
            // another appears later.
            timer->stop();
            timer->deleteLater();
            inspect(box);
        }
    });
    timer->start();
}

} // namespace

class TestQtMessages : public QObject
{
    Q_OBJECT

private slots:
    void errorDisplay();
    void questionLeavesWindowEnabled_data();
    void questionLeavesWindowEnabled();
    void notice();
};

void TestQtMessages::errorDisplay()
{
    QtDialogHost host;
    QWidget window;
    window.show();
    QString title, text;
    QMessageBox::Icon icon{};
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality{};
    bool windowBlocked = false;
    // The lambda captures locals by reference; showError returns only after it has read the box
    // and clicked Ok.
    whenBoxShows([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        modality = box->windowModality();
        // The box being the active modal widget shows that the window behind it is blocked.
        windowBlocked = QApplication::activeModalWidget() == box;
        box->button(QMessageBox::Ok)->click();
    });
    host.showError(QStringLiteral("Stream-Schreibfehler."));
    QCOMPARE(title, QStringLiteral("MyKolbrin"));
    QCOMPARE(text, QStringLiteral("Stream-Schreibfehler."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(modality, Qt::ApplicationModal);
    QVERIFY(windowBlocked);
}

void TestQtMessages::questionLeavesWindowEnabled_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Ja") << true;
    QTest::newRow("Nein") << false;
}

void TestQtMessages::questionLeavesWindowEnabled()
{
    QFETCH(bool, yes);
    QtDialogHost host;
    QWidget window;
    window.show();
    QString title, text;
    QMessageBox::Icon icon{};
    QMessageBox::StandardButtons buttons;
    bool ownerless = false;
    bool windowFree = false;
    whenBoxShows([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        ownerless = box->parentWidget() == nullptr;
        // The window counts as free when no modal widget is active and the box itself is
        // non-modal.
        windowFree = QApplication::activeModalWidget() == nullptr && box->windowModality() == Qt::NonModal;
        // The row decides the button, and messageBox must return the matching answer.
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    const MessageAnswer answer = host.messageBox(QStringLiteral("Wollen Sie das aktuelle Schema verwerfen?"),
                                                 QStringLiteral("Altes Schema verwerfen"), MessageButtons::YesNo,
                                                 MessageIcon::Question);
    QCOMPARE(answer, yes ? MessageAnswer::Yes : MessageAnswer::No);
    QCOMPARE(title, QStringLiteral("Altes Schema verwerfen"));
    QCOMPARE(text, QStringLiteral("Wollen Sie das aktuelle Schema verwerfen?"));
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(ownerless);
    QVERIFY(windowFree);
}

void TestQtMessages::notice()
{
    QtDialogHost host;
    QMessageBox::Icon icon{};
    QMessageBox::StandardButtons buttons;
    whenBoxShows([&](QMessageBox *box) {
        icon = box->icon();
        buttons = box->standardButtons();
        // Escape closes a box whose only button is Ok, and the answer must still be Ok.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    const MessageAnswer answer = host.messageBox(QStringLiteral("Es ist noch kein Quelltext zur Speicherung vorhanden"),
                                                 QStringLiteral("Kein Code vorhanden"), MessageButtons::Ok,
                                                 MessageIcon::Error);
    QCOMPARE(answer, MessageAnswer::Ok);
    // MessageIcon::Error must show as the Critical icon.
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

QTEST_MAIN(TestQtMessages)
#include "tst_qtmessages.moc"
