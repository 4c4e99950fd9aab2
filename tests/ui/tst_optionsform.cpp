// The options form of "Heutige Browser einstellen" for a site: the scope,
// the horizontal bar, the dark switch and its selectors, custom properties,
// more contrast and the gutter reach the options; OK with a fault tells it
// through the dialog host and keeps every field; the keyboard reaches every
// control by its letter and by Tab; the preview shows Firefox's bars
// beside Blink's.

#include "designfont.h"
#include "fakedialoghost.h"
#include "firefoxpreview.h"
#include "firefoxscrollbar.h"
#include "modernoptionsdialog.h"
#include "modernoptionspanel.h"
#include "schemepreview.h"
#include "scrollbarpreview.h"
#include "testcolortable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

namespace {

// The sky-blue thumb #3080D0 on a light grey track #E0E0E0.
TColorScheme skyScheme()
{
    TColorScheme s;
    s.Arrow = 0x00000000;
    s.Scrollbar = 0x00E0E0E0;
    s.DLight = 0x00F0F0F0;
    s.Highlight = 0x00FFFFFF;
    s.Darkshadow = 0x00202020;
    s.Shadow = 0x00808080;
    // The pixel checks below expect this Face as #3080D0, so these values hold red in the lowest
    // byte: 0x30 red, 0x80 green, 0xD0 blue.
    s.Face = 0x00D08030;
    s.Background = 0x00FFFFFF;
    return s;
}

// "name=value": a combo box takes the index, a spin box the number, a text
// field is cleared and the value typed into it.
QString apply(QWidget *dialog, const QStringList &steps)
{
    // Steps run in order, so a later step can undo an earlier one. The first failure returns at
    // once, and the steps before it stay applied.
    for (const QString &step : steps) {
        // The name is the text before the first '='. The value is everything after it, so a value
        // may hold '=' itself. "darkSelector=" gives an empty value, which clears the field and
        // types nothing.
        const QString name = step.section(u'=', 0, 0);
        const QString value = step.section(u'=', 1);
        // findChild searches every descendant by objectName and takes the first match, so each
        // name must be unique in the dialog.
        QWidget *control = dialog->findChild<QWidget *>(name);
        if (!control)
            return QStringLiteral("no control ") + name;
        // toInt() turns text that is not a number into 0, so a mistyped index silently selects the
        // first entry.
        if (auto *box = qobject_cast<QComboBox *>(control))
            box->setCurrentIndex(value.toInt());
        else if (auto *spin = qobject_cast<QSpinBox *>(control))
            spin->setValue(value.toInt());
        else if (auto *field = qobject_cast<QLineEdit *>(control)) {
            // Keys sent to a disabled field would do nothing, so the step reports the field
            // instead of passing quietly.
            if (!field->isEnabled())
                return name + QStringLiteral(" is disabled");
            // The value is typed key by key after clearing, so the field sees the same input a
            // user's typing would give.
            field->clear();
            QTest::keyClicks(field, value);
        } else {
            return QStringLiteral("cannot set ") + name;
        }
    }
    // An empty string means every step took; callers check isEmpty() and print anything else as
    // the failure.
    return {};
}

// "a=1|b=2" as a list.
QStringList split(const char *text)
{
    // A value can hold commas but never '|'. For example, "scopeKind=1|scope=.sidebar, pre" gives
    // two steps, and the second keeps its comma.
    return QString::fromUtf8(text).split(u'|');
}

// Returns the first button in the first QDialogButtonBox that has AcceptRole, or nullptr; callers
// click the result directly.
QAbstractButton *okButton(QWidget *dialog)
{
    auto *box = dialog->findChild<QDialogButtonBox *>();
    for (QAbstractButton *button : box->buttons()) {
        if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
            return button;
    }
    return nullptr;
}

QString hexAt(const QImage &image, const QPoint &point)
{
    // Uppercase #RRGGBB without alpha, so results compare directly with literals such as
    // "#3080D0".
    return image.pixelColor(point).name(QColor::HexRgb).toUpper();
}

template<class Preview>
void sendMouse(Preview *preview, QEvent::Type type, const QPoint &at)
{
    // A move carries no button, while a press or release carries the left button as both the
    // button and the held buttons.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, preview->mapToGlobal(at), button, button, Qt::NoModifier);
    // sendEvent delivers at once, so a grab() on the next line already sees the state the event
    // left.
    QCoreApplication::sendEvent(preview, &event);
}

} // namespace

// Needed so SchemeOptions can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(SchemeOptions)

class TestOptionsForm : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls initTestCase once, and calls init and cleanup around every data row of every
    // test.
    void initTestCase();
    void init();
    void cleanup();

    void fieldsReachOptions_data();
    void fieldsReachOptions();
    void faultKeepsTheDialogOpen_data();
    void faultKeepsTheDialogOpen();
    void fieldsFollowTheirSwitch_data();
    void fieldsFollowTheirSwitch();
    void lettersAndNames();
    void tabOrder();
    void firefoxBesideBlink();
    void blinkHorizontalHeight_data();
    void blinkHorizontalHeight();

private:
    // Builds a fresh dialog for the given options, shows it, and returns nullptr if the window is
    // never exposed.
    ModernOptionsDialog *open(const SchemeOptions &options);

    // Created anew for each row in init, so shown errors and expectations never carry over to the
    // next row.
    FakeDialogHost *m_host = nullptr;
    // Both dialogs are passed by address to every options dialog and live as long as the test
    // object.
    TColorDialog m_colorDialog;
    TFileDialog m_fileDialog;
    // Owned here: deleted by the next open() and in cleanup.
    ModernOptionsDialog *m_dialog = nullptr;
};

void TestOptionsForm::initTestCase()
{
    installDesignFont();
}

void TestOptionsForm::init()
{
    // Installed before each row, so every row starts from the same system colors.
    installSystemColorTable(testColorTable());
    m_host = new FakeDialogHost;
}

void TestOptionsForm::cleanup()
{
    // Fails the row when the host was left unanswered, listing the unexpected entries.
    QVERIFY2(m_host->allAnswered(), qPrintable(m_host->unexpected.join(u',')));
    // The dialog goes first because it was built on *m_host.
    delete m_dialog;
    delete m_host;
    // Reset so a later open() or cleanup never deletes freed memory.
    m_dialog = nullptr;
    m_host = nullptr;
}

ModernOptionsDialog *TestOptionsForm::open(const SchemeOptions &options)
{
    // Deleting nullptr does nothing, so the first call needs no check.
    delete m_dialog;
    // The sky scheme paired with the options under test, plus the two dialogs the form may open.
    m_dialog = new ModernOptionsDialog(*m_host, {{skyScheme(), options}, &m_colorDialog, &m_fileDialog});
    m_dialog->show();
    // Callers QVERIFY the result, so a window that never appears ends the row instead of crashing
    // it.
    if (!QTest::qWaitForWindowExposed(m_dialog))
        return nullptr;
    return m_dialog;
}

void TestOptionsForm::fieldsReachOptions_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<SchemeOptions>("expected"); // from the defaults

    // Starts from default options and changes only the fields a row covers, so every other field
    // is expected at its default.
    const auto with = [](auto set) {
        SchemeOptions options;
        set(options);
        return options;
    };
    QTest::newRow("scope: a selector list") << split("scopeKind=1|scope=.sidebar, pre")
                                            << with([](SchemeOptions &o) { o.scope = QStringLiteral(".sidebar, pre"); });
    // Switching back to the whole page drops the typed scope from the options, so the expected
    // options are the defaults.
    QTest::newRow("scope: typed, then the whole page")
        << split("scopeKind=1|scope=.log|scopeKind=0") << SchemeOptions{};
    // The field keeps ".log" while its scope is off, so switching back on restores it without
    // retyping.
    QTest::newRow("scope: off and on again keeps the text")
        << split("scopeKind=1|scope=.log|scopeKind=0|scopeKind=1")
        << with([](SchemeOptions &o) { o.scope = QStringLiteral(".log"); });
    // This row and the next set the ends 2 and 64, which must reach the options unchanged.
    QTest::newRow("height: its own, least") << split("heightKind=1|height=2")
                                            << with([](SchemeOptions &o) { o.height = 2; });
    QTest::newRow("height: its own, most") << split("heightKind=1|height=64")
                                           << with([](SchemeOptions &o) { o.height = 64; });
    // Returning heightKind to 0 gives back the default height, even though 6 was typed.
    QTest::newRow("height: its own, then the width again")
        << split("heightKind=1|height=6|heightKind=0") << SchemeOptions{};
    QTest::newRow("dark switch: a selector of the author's")
        << split("darkSwitch=1|darkSelector=.dark") << with([](SchemeOptions &o) {
               o.darkSwitch = DarkSwitch::Selector;
               o.darkSelector = QStringLiteral(".dark");
           });
    QTest::newRow("dark switch: both, with a light selector")
        << split("darkSwitch=2|darkSelector=html.dunkel|lightSelector=html.hell")
        << with([](SchemeOptions &o) {
               o.darkSwitch = DarkSwitch::Both;
               o.darkSelector = QStringLiteral("html.dunkel");
               o.lightSelector = QStringLiteral("html.hell");
           });
    // Back to index 0, both selectors drop out and the options equal the defaults.
    QTest::newRow("dark switch: the system setting again")
        << split("darkSwitch=2|darkSwitch=0") << SchemeOptions{};
    QTest::newRow("custom properties: a prefix") << split("varsKind=1|vars=scrollbar")
                                                 << with([](SchemeOptions &o) { o.vars = QStringLiteral("scrollbar"); });
    QTest::newRow("custom properties: off again") << split("varsKind=1|vars=sb|varsKind=0")
                                                  << SchemeOptions{};
    // Each combo index maps to one enum value: 1 gives Automatic here, and the gutter rows use 1
    // for Stable and 2 for BothEdges.
    QTest::newRow("more contrast: automatic") << split("moreContrast=1")
                                              << with([](SchemeOptions &o) { o.moreContrast = MoreContrast::Automatic; });
    QTest::newRow("gutter: stable") << split("gutter=1")
                                    << with([](SchemeOptions &o) { o.gutter = ScrollbarGutter::Stable; });
    QTest::newRow("gutter: stable both-edges") << split("gutter=2")
                                               << with([](SchemeOptions &o) { o.gutter = ScrollbarGutter::BothEdges; });
}

// Each field, set as a user sets it, is the option after OK; the dialog
// closes accepted and tells nothing.
void TestOptionsForm::fieldsReachOptions()
{
    QFETCH(QStringList, steps);
    QFETCH(SchemeOptions, expected);
    ModernOptionsDialog *dialog = open({});
    QVERIFY(dialog);
    const QString fault = apply(dialog, steps);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // okButton returning nullptr would crash here; every form under test has an accept button.
    okButton(dialog)->click();
    // The host showed no message at all.
    QCOMPARE(m_host->errors, QStringList());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // Compared whole, so a field the steps did not touch must still hold its default.
    QVERIFY(dialog->options() == expected);
}

void TestOptionsForm::faultKeepsTheDialogOpen_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("field");   // that takes the focus
    QTest::addColumn<QString>("message"); // as the host shows it
    QTest::addColumn<QStringList>("fix"); // after which OK closes

    QTest::newRow("scope switched on, left empty")
        << split("scopeKind=1") << "scope" << "Der Bereich ist leer; erwartet wird eine Selektorliste wie \u201E.seitenleiste, pre\u201C." << split("scope=.sidebar");
    // The fix switches the scope off instead of typing a selector; that alone must let OK close.
    QTest::newRow("scope of blanks") << split("scopeKind=1|scope=   ") << "scope" << "Der Bereich ist leer; erwartet wird eine Selektorliste wie \u201E.seitenleiste, pre\u201C."
                                     << split("scopeKind=0");
    QTest::newRow("dark selector emptied") << split("darkSwitch=1|darkSelector=") << "darkSelector"
                                           << "Der Dunkel-Selektor ist leer; erwartet wird eine Selektorliste wie \u201E.seitenleiste, pre\u201C." << split("darkSelector=.dark");
    // With the switch back on the selector alone, the empty light selector no longer counts as a
    // fault.
    QTest::newRow("light selector emptied, both switches")
        << split("darkSwitch=2|lightSelector=") << "lightSelector" << "Der Hell-Selektor ist leer; erwartet wird eine Selektorliste wie \u201E.seitenleiste, pre\u201C."
        << split("darkSwitch=1");
    QTest::newRow("prefix switched on, left empty") << split("varsKind=1") << "vars"
                                                    << "Der Name der Farbvariablen ist leer." << split("vars=sb");
    // A list the selector reader takes, but longer than a scheme file's value.
    QString longScope = QStringLiteral(".a");
    // Starting at 2 characters and growing by 4, the loop stops at the first size above 2046.
    // After 2 + 4·511 = 2046 it adds once more, which gives 2050.
    while (longScope.size() <= 2046)
        longScope += QStringLiteral(", .a");
    QTest::newRow("scope longer than the scheme file holds")
        << QStringList{QStringLiteral("scopeKind=1"), QStringLiteral("scope=") + longScope} << "scope"
        << "Der Bereich ist l\u00E4nger als die 2046 Bytes, die die Schemadatei f\u00FCr einen Wert h\u00E4lt."
        << split("scope=.sidebar");
}

// OK with a field at fault: the host shows the sentence, the dialog stays
// open with every field as it was, the field at fault takes the focus; once
// it is right, OK closes.
void TestOptionsForm::faultKeepsTheDialogOpen()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, field);
    QFETCH(QString, message);
    QFETCH(QStringList, fix);
    ModernOptionsDialog *dialog = open({});
    QVERIFY(dialog);
    // Width 10 and more contrast are set first, so the final check of the width shows that fields
    // not at fault survive the refused OK.
    QString fault = apply(dialog, QStringList{QStringLiteral("width=10"), QStringLiteral("moreContrast=1")} + steps);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Snapshot of the options and of every line edit's text, disabled ones included, to compare
    // after the refused OK.
    const SchemeOptions before = dialog->options();
    QStringList texts;
    for (const QLineEdit *edit : dialog->findChildren<QLineEdit *>(Qt::FindChildrenRecursively))
        texts << edit->objectName() + u'=' + edit->text();

    okButton(dialog)->click();
    // Exactly one message, and it is the expected sentence.
    QCOMPARE(m_host->errors, QStringList{message});
    QVERIFY(dialog->isVisible());
    // The dialog has not been finished, so result() still holds QDialog::Rejected.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(dialog->options() == before);
    QStringList textsAfter;
    for (const QLineEdit *edit : dialog->findChildren<QLineEdit *>(Qt::FindChildrenRecursively))
        textsAfter << edit->objectName() + u'=' + edit->text();
    QCOMPARE(textsAfter, texts);
    // Focus has moved to the field at fault, not merely stayed where the click left it.
    QCOMPARE(dialog->focusWidget(), dialog->findChild<QWidget *>(field));

    fault = apply(dialog, fix);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    okButton(dialog)->click();
    // The second OK added no message.
    QCOMPARE(m_host->errors.size(), 1);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->options().width, 10);
}

void TestOptionsForm::fieldsFollowTheirSwitch_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");

    // Each row names a combo box, the index to select, and the fields that must then be enabled or
    // disabled.
    QTest::newRow("dark switch: system setting") << "darkSwitch" << 0 << QStringList{}
                                                 << split("darkSelector|lightSelector");
    QTest::newRow("dark switch: selector") << "darkSwitch" << 1 << split("darkSelector")
                                           << split("lightSelector");
    QTest::newRow("dark switch: both") << "darkSwitch" << 2 << split("darkSelector|lightSelector")
                                       << QStringList{};
    QTest::newRow("scope: whole page") << "scopeKind" << 0 << QStringList{} << split("scope");
    QTest::newRow("scope: elements") << "scopeKind" << 1 << split("scope") << QStringList{};
    QTest::newRow("height: the width") << "heightKind" << 0 << QStringList{} << split("height");
    QTest::newRow("height: its own") << "heightKind" << 1 << split("height") << QStringList{};
    QTest::newRow("custom properties: off") << "varsKind" << 0 << QStringList{} << split("vars");
    QTest::newRow("custom properties: prefix") << "varsKind" << 1 << split("vars") << QStringList{};
}

// A field is enabled exactly when its option applies, switched either way.
void TestOptionsForm::fieldsFollowTheirSwitch()
{
    QFETCH(QString, control);
    QFETCH(int, index);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);
    ModernOptionsDialog *dialog = open({});
    QVERIFY(dialog);
    auto *box = dialog->findChild<QComboBox *>(control);
    QVERIFY(box);
    // First selects a different index so the real one is a change, and the form reacts to it. For
    // example, index 0 goes via 1, and index 2 goes via 0. Setting the current index again would
    // test only the opening state.
    box->setCurrentIndex(index == 0 ? 1 : 0);
    box->setCurrentIndex(index);
    for (const QString &name : enabled)
        QVERIFY2(dialog->findChild<QWidget *>(name)->isEnabled(), qPrintable(name));
    for (const QString &name : disabled)
        QVERIFY2(!dialog->findChild<QWidget *>(name)->isEnabled(), qPrintable(name));
}

// Every label's letter is its own in the dialog and leads to its field;
// every control has a name for a screen reader.
void TestOptionsForm::lettersAndNames()
{
    ModernOptionsDialog *dialog = open({});
    QVERIFY(dialog);
    QString letters;
    // Captures the character after an '&' that is not itself followed by '&'.
    const QRegularExpression mark(QStringLiteral("&([^&])"));
    for (const QLabel *label : dialog->findChildren<QLabel *>()) {
        const QRegularExpressionMatch found = mark.match(label->text());
        if (!found.hasMatch())
            continue;
        // Lowercased, so "&S" and "&s" count as the same letter.
        const QChar letter = found.captured(1).at(0).toLower();
        QVERIFY2(!letters.contains(letter), qPrintable(QStringLiteral("%1 twice: %2").arg(letter).arg(label->text())));
        letters += letter;
        // The letter must lead somewhere: the buddy must exist and take focus.
        QVERIFY2(label->buddy() && label->buddy()->focusPolicy() != Qt::NoFocus, qPrintable(label->text()));
        // The buddy must sit in the options panel.
        QVERIFY2(dialog->panel()->isAncestorOf(label->buddy()), qPrintable(label->text()));
    }
    // Buttons share the same letter set as the labels, including the button box's buttons.
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        const QRegularExpressionMatch found = mark.match(button->text());
        if (found.hasMatch()) {
            const QChar letter = found.captured(1).at(0).toLower();
            QVERIFY2(!letters.contains(letter), qPrintable(button->text()));
            letters += letter;
        }
    }
    // None of the Studio's menu bar (D, B, A, H), its tabs (F, O) or its copy
    // button (K), beside which the same form stands there.
    std::sort(letters.begin(), letters.end());
    QCOMPARE(letters, QStringLiteral("cegilmnrstuvwz\u00FC"));

    int named = 0;
    // Counts every control in the panel that Tab can reach on its own.
    for (const QWidget *control : dialog->panel()->findChildren<QWidget *>()) {
        // A spin box's own text field is a part of it.
        if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy())
            continue;
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        ++named;
    }
    // Twenty, the same count that tabOrder walks.
    QCOMPARE(named, 20);
}

// Tab walks the form top to bottom, each row left to right, then the
// buttons.
void TestOptionsForm::tabOrder()
{
    // Every switch is set so that each dependent field is enabled and lies on the Tab path.
    SchemeOptions everythingOn;
    everythingOn.look = SchemeLook::Flat;
    everythingOn.height = 8;
    everythingOn.darkSwitch = DarkSwitch::Both;
    everythingOn.scope = QStringLiteral(".sidebar");
    everythingOn.vars = QStringLiteral("sb");
    ModernOptionsDialog *dialog = open(everythingOn);
    QVERIFY(dialog);
    QWidget *at = dialog->findChild<QWidget *>(QStringLiteral("look"));
    QStringList walked;
    // Records twenty stops. Afterwards, `at` is the twenty-first stop, which must be a button.
    for (int i = 0; i < 20; ++i) {
        walked << at->objectName();
        // Skips what Tab skips: widgets without tab focus, hidden or disabled ones, and widgets
        // that hand focus to a proxy.
        do
            at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisibleTo(dialog) || !at->isEnabled() || at->focusProxy());
    }
    QCOMPARE(walked, (split("look|width|heightKind|height|radius|gap|hoverAutomatic|hoverColor|activeAutomatic|activeColor|dark|darkSwitch|darkSelector|lightSelector|scopeKind|scope|varsKind|vars|moreContrast|gutter")));
    // After the last form control, Tab reaches the dialog's buttons.
    QVERIFY(qobject_cast<QAbstractButton *>(at));
}

// The preview shows Blink's box and Firefox's side by side, each labelled;
// Firefox draws its own thin bar with a thumb half as thick, ignores the
// horizontal height, and darkens the light thumb itself under the pointer
// and pressed.
void TestOptionsForm::firefoxBesideBlink()
{
    SchemeOptions options;
    options.look = SchemeLook::Flat;
    options.width = 8;
    // A horizontal height of 20 beside a width of 8 shows which preview honours the height.
    options.height = 20;
    ModernOptionsDialog *dialog = open(options);
    QVERIFY(dialog);
    ScrollbarPreview *blink = dialog->preview()->lightBlink();
    FirefoxScrollbarPreview *firefox = dialog->preview()->lightFirefox();
    QVERIFY(firefox->isVisible());
    // Same top edge as Blink, and entirely to its right.
    QCOMPARE(firefox->y(), blink->y());
    QVERIFY(firefox->x() > blink->x() + blink->width());
    QStringList captions;
    for (const QLabel *label : dialog->preview()->findChildren<QLabel *>())
        captions << label->text();
    QVERIFY(captions.contains(QStringLiteral("Blink (Chromium, Edge)")));
    QVERIFY(captions.contains(QStringLiteral("Firefox")));

    // Both boxes match in size, but only Blink's horizontal track takes the height of 20.
    // Firefox's tracks stay 6 thick in its thin mode.
    QCOMPARE(firefox->size(), blink->size());
    QCOMPARE(blink->horizontalTrack().height(), 20);
    QCOMPARE(firefox->thickness(), firefox::thinThickness);
    QCOMPARE(firefox->horizontalTrack().height(), 6);
    QCOMPARE(firefox->verticalTrack().width(), 6);
    const QRectF thumb = firefox->thumbRect(FirefoxScrollbarPreview::Part::VerticalThumb);
    // The thumb starts 2 in and is 3 wide. From the track's left edge, x+1 is track, x+2 to x+4
    // are thumb, and x+5 is track again.
    QCOMPARE(thumb.left() - firefox->verticalTrack().left(), 2.0);
    QCOMPARE(thumb.width(), 3.0);

    const QPoint middle = thumb.center().toPoint();
    // 40 below the track's middle, this point is off the thumb, so it must show the bare track
    // color.
    const QPoint track = firefox->verticalTrack().center() + QPoint(0, 40);
    QImage image = firefox->grab().toImage();
    QCOMPARE(hexAt(image, middle), QStringLiteral("#3080D0"));
    const int left = firefox->verticalTrack().left();
    QCOMPARE(hexAt(image, QPoint(left + 1, middle.y())), QStringLiteral("#E0E0E0"));
    QCOMPARE(hexAt(image, QPoint(left + 2, middle.y())), QStringLiteral("#3080D0"));
    QCOMPARE(hexAt(image, QPoint(left + 4, middle.y())), QStringLiteral("#3080D0"));
    QCOMPARE(hexAt(image, QPoint(left + 5, middle.y())), QStringLiteral("#E0E0E0"));
    QCOMPARE(hexAt(image, track), QStringLiteral("#E0E0E0"));
    // The corner is painted in the track color.
    QCOMPARE(hexAt(image, firefox->corner().center()), QStringLiteral("#E0E0E0"));
    // Hovering darkens the thumb, and pressing darkens it further.
    sendMouse(firefox, QEvent::MouseMove, middle);
    QCOMPARE(hexAt(firefox->grab().toImage(), middle), QStringLiteral("#1167AE"));
    sendMouse(firefox, QEvent::MouseButtonPress, middle);
    QCOMPARE(hexAt(firefox->grab().toImage(), middle), QStringLiteral("#003A78"));
    // After release the pointer is still over the thumb, so the hover color returns rather than
    // the plain one.
    sendMouse(firefox, QEvent::MouseButtonRelease, middle);
    QCOMPARE(hexAt(firefox->grab().toImage(), middle), QStringLiteral("#1167AE"));

    // A width of 12 is auto: 12 wide, the thumb 6 from 3 in.
    dialog->findChild<QSpinBox *>(QStringLiteral("width"))->setValue(12);
    QCOMPARE(firefox->thickness(), firefox::autoThickness);
    const QRectF wide = firefox->thumbRect(FirefoxScrollbarPreview::Part::HorizontalThumb);
    QCOMPARE(wide.top() - firefox->horizontalTrack().top(), 3.0);
    QCOMPARE(wide.height(), 6.0);
}

void TestOptionsForm::blinkHorizontalHeight_data()
{
    QTest::addColumn<SchemeOptions>("options");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QRect>("horizontalThumb");
    QTest::addColumn<QRect>("leftButton");
    QTest::addColumn<QRect>("corner");

    // Default width (16 per the row name), horizontal height 24.
    SchemeOptions classic;
    classic.height = 24;
    // Square buttons of the bar's own thickness; the box sized by the
    // thicker bar.
    QTest::newRow("classic 16, height 24") << classic << QSize(208, 158) << QRect(24, 134, 48, 24)
                                           << QRect(0, 134, 24, 24) << QRect(192, 134, 16, 24);
    // Flat with width 12 and height 6.
    SchemeOptions flat;
    flat.look = SchemeLook::Flat;
    flat.width = 12;
    flat.radius = 6;
    flat.height = 6;
    // The null left button means the flat bar has no buttons, so the thumb starts at x 0. The
    // corner (172,128) sized 12×6 ends at 184×134.
    QTest::newRow("flat 12, height 6") << flat << QSize(184, 134) << QRect(0, 128, 57, 6) << QRect()
                                       << QRect(172, 128, 12, 6);
}

// Blink's picture gives the horizontal bar its own thickness: its track,
// its thumb, its buttons and the corner.
void TestOptionsForm::blinkHorizontalHeight()
{
    QFETCH(SchemeOptions, options);
    QFETCH(QSize, box);
    QFETCH(QRect, horizontalThumb);
    QFETCH(QRect, leftButton);
    QFETCH(QRect, corner);
    ModernOptionsDialog *dialog = open(options);
    QVERIFY(dialog);
    ScrollbarPreview *blink = dialog->lightPreview();
    QCOMPARE(blink->size(), box);
    QCOMPARE(blink->partRect(ScrollbarPreview::Part::HorizontalThumb), horizontalThumb);
    QCOMPARE(blink->partRect(ScrollbarPreview::Part::LeftButton), leftButton);
    QCOMPARE(blink->corner(), corner);
    // The horizontal height leaves the vertical thumb at the bar's own width.
    QCOMPARE(blink->partRect(ScrollbarPreview::Part::VerticalThumb).width(), options.width);
    const QImage image = blink->grab().toImage();
    // A point 10 past the thumb's right edge lies on the bare track: 71 + 10 = 81 for classic, and
    // 56 + 10 = 66 for flat.
    const int trackX = horizontalThumb.right() + 10;
    // The top row of the horizontal bar, for example 158 − 24 = 134, is track color. The row just
    // above it is the white background, which shows the bar is no thicker than its height.
    QCOMPARE(hexAt(image, QPoint(trackX, box.height() - corner.height())), QStringLiteral("#E0E0E0"));
    QCOMPARE(hexAt(image, QPoint(trackX, box.height() - corner.height() - 1)), QStringLiteral("#FFFFFF"));
}

// QTEST_MAIN builds the application and runs every slot. The .moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestOptionsForm)
#include "tst_optionsform.moc"
