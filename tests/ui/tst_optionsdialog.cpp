// "Heutige Browser einstellen": its controls set the options, its colour and
// file dialogs come through the dialog host, and its preview draws the bars
// as the rules have them, under the pointer and while pressed too.

#include "designfont.h"
#include "fakedialoghost.h"
#include "modernoptionsdialog.h"
#include "schemevariants.h"
#include "scrollbarpreview.h"
#include "testcolortable.h"
#include "testfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The sky-blue thumb on a light grey track, every colour direct.
TColorScheme skyScheme()
{
    TColorScheme s;
    s.Arrow = 0x00000000;
    s.Scrollbar = 0x00E0E0E0;
    s.DLight = 0x00F0F0F0;
    s.Highlight = 0x00FFFFFF;
    s.Darkshadow = 0x00202020;
    s.Shadow = 0x00808080;
    s.Face = 0x00D08030; // #3080D0
    s.Background = 0x00FFFFFF;
    return s;
}

QString hexAt(const QImage &image, const QPoint &point)
{
    return image.pixelColor(point).name(QColor::HexRgb).toUpper();
}

QImage grab(ScrollbarPreview *preview)
{
    return preview->grab().toImage();
}

// Straight to the widget, so that a preview that is not on screen takes the
// pointer as the dialog's does.
void sendMouse(ScrollbarPreview *preview, QEvent::Type type, const QPoint &at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, preview->mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(preview, &event);
}

} // namespace

Q_DECLARE_METATYPE(SchemeOptions)

class TestOptionsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsSetOptions();
    void rangesFollowTheWidth();
    void hoverColorThroughTheHost_data();
    void hoverColorThroughTheHost();
    void darkFromFile();
    void unreadableDarkFileChangesNothing();
    void previewFlat();
    void previewClassic();
    void previewDark();
    void darkPreviewIsTheDarkDocument_data();
    void darkPreviewIsTheDarkDocument();

private:
    ModernOptionsDialog *open(const SchemeOptions &options);

    FakeDialogHost *m_host = nullptr;
    TColorDialog m_colorDialog;
    TFileDialog m_fileDialog;
    ModernOptionsDialog *m_dialog = nullptr;
};

void TestOptionsDialog::initTestCase()
{
    installDesignFont();
}

void TestOptionsDialog::init()
{
    installSystemColorTable(testColorTable());
    m_host = new FakeDialogHost;
    m_colorDialog = {};
    m_fileDialog = {};
}

void TestOptionsDialog::cleanup()
{
    QVERIFY2(m_host->allAnswered(), qPrintable(m_host->unexpected.join(u',')));
    delete m_dialog;
    delete m_host;
    m_dialog = nullptr;
    m_host = nullptr;
}

ModernOptionsDialog *TestOptionsDialog::open(const SchemeOptions &options)
{
    delete m_dialog;
    m_dialog = new ModernOptionsDialog(*m_host, {{skyScheme(), options}, &m_colorDialog, &m_fileDialog});
    m_dialog->show();
    if (!QTest::qWaitForWindowExposed(m_dialog))
        return nullptr;
    return m_dialog;
}

// Every control reaches its option; what is not touched stays.
void TestOptionsDialog::controlsSetOptions()
{
    ModernOptionsDialog *dialog = open({});
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Heutige Browser einstellen"));
    QVERIFY(dialog->options() == SchemeOptions{});

    dialog->findChild<QComboBox *>(QStringLiteral("look"))->setCurrentIndex(1);
    dialog->findChild<QSpinBox *>(QStringLiteral("width"))->setValue(12);
    dialog->findChild<QSpinBox *>(QStringLiteral("radius"))->setValue(6);
    dialog->findChild<QSpinBox *>(QStringLiteral("gap"))->setValue(2);
    dialog->findChild<QCheckBox *>(QStringLiteral("activeAutomatic"))->setChecked(false);
    auto *dark = dialog->findChild<QComboBox *>(QStringLiteral("dark"));
    dark->setCurrentIndex(1);
    emit dark->activated(1);

    SchemeOptions expected;
    expected.look = SchemeLook::Flat;
    expected.width = 12;
    expected.radius = 6;
    expected.gap = 2;
    // Unticked, the active colour keeps the automatic one it showed.
    expected.active = ColorChoice::chosen(dialog->options().active.color);
    expected.dark.kind = DarkVariant::Automatic;
    QVERIFY(dialog->options() == expected);
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("activeColor"))->text(),
             ColorToHtml(expected.active.color) + QStringLiteral(" \u2026"));
    QVERIFY(!expected.active.automatic && expected.active.color != 0);
}

// A narrower bar takes the radius and the gap down with it; the gap is the
// flat look's alone.
void TestOptionsDialog::rangesFollowTheWidth()
{
    SchemeOptions options;
    options.look = SchemeLook::Flat;
    options.width = 24;
    options.radius = 12;
    options.gap = 11;
    ModernOptionsDialog *dialog = open(options);
    QVERIFY(dialog);
    auto *gap = dialog->findChild<QSpinBox *>(QStringLiteral("gap"));
    QVERIFY(gap->isEnabled());
    dialog->findChild<QSpinBox *>(QStringLiteral("width"))->setValue(8);
    QCOMPARE(dialog->options().radius, 4);
    QCOMPARE(dialog->options().gap, 3);
    QCOMPARE(gap->maximum(), 3);
    dialog->findChild<QComboBox *>(QStringLiteral("look"))->setCurrentIndex(0);
    QVERIFY(!gap->isEnabled());
}

void TestOptionsDialog::hoverColorThroughTheHost_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

// The window's colour dialog, preset with the colour the thumb has now.
void TestOptionsDialog::hoverColorThroughTheHost()
{
    QFETCH(bool, confirmed);
    SchemeOptions options;
    options.hover = ColorChoice::chosen(0x00102030);
    ModernOptionsDialog *dialog = open(options);
    QVERIFY(dialog);
    m_host->colorAnswers.push_back(confirmed ? FakeDialogHost::confirmColor(0x00405060)
                                             : FakeDialogHost::cancelColor());
    dialog->findChild<QPushButton *>(QStringLiteral("hoverColor"))->click();
    QCOMPARE(m_host->colorPresets, QList<TColor>{0x00102030});
    QVERIFY(dialog->options().hover == ColorChoice::chosen(confirmed ? 0x00405060 : 0x00102030));
    QCOMPARE(dialog->findChild<QCheckBox *>(QStringLiteral("hoverAutomatic"))->isChecked(), false);
    dialog->findChild<QCheckBox *>(QStringLiteral("hoverAutomatic"))->setChecked(true);
    QVERIFY(dialog->options().hover == ColorChoice::derived());
}

void TestOptionsDialog::darkFromFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("nacht.kwm"));
    QVERIFY(writeContent(file, "[Vorlind Kolbrin Farbschema]\r\nArrow=16777215\r\nScrollbar=2105376\r\nDLight=4210752\r\n"
                       "Highlight=3158064\r\nDarkshadow=0\r\nShadow=1052688\r\nFace=8421504\r\nBackground=0\r\n"));
    ModernOptionsDialog *dialog = open({});
    QVERIFY(dialog);
    QVERIFY(!dialog->darkPreview()->isVisible());
    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(file));
    auto *dark = dialog->findChild<QComboBox *>(QStringLiteral("dark"));
    dark->setCurrentIndex(2);
    emit dark->activated(2);

    QCOMPARE(m_host->fileDialogs, QList<const TFileDialog *>{&m_fileDialog});
    const DarkVariant variant = dialog->options().dark;
    QCOMPARE(variant.kind, DarkVariant::FromFile);
    QCOMPARE(variant.fileName, file);
    QCOMPARE(variant.colors.Face, TColor(8421504));
    QCOMPARE(variant.colors.Scrollbar, TColor(2105376));
    QVERIFY(dialog->darkPreview()->isVisible());
    // The dark box shows the file's track.
    const QImage image = grab(dialog->darkPreview());
    QCOMPARE(hexAt(image, dialog->darkPreview()->verticalTrack().bottomLeft()), QStringLiteral("#202020"));

    // Another file cancelled keeps the first.
    m_host->fileAnswers.push_back(FakeDialogHost::cancelFile());
    emit dark->activated(2);
    QVERIFY(dialog->options().dark == variant);
}

void TestOptionsDialog::unreadableDarkFileChangesNothing()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString missing = folder.filePath(QStringLiteral("fehlt.kwm"));
    ModernOptionsDialog *dialog = open({});
    QVERIFY(dialog);
    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(missing));
    auto *dark = dialog->findChild<QComboBox *>(QStringLiteral("dark"));
    dark->setCurrentIndex(2);
    emit dark->activated(2);
    QCOMPARE(m_host->errors, QStringList{QStringLiteral("Die Schemadatei \"%1\" gibt es nicht.").arg(missing)});
    QCOMPARE(dialog->options().dark.kind, DarkVariant::None);
    QCOMPARE(dark->currentIndex(), 0);
}

// The flat pill: the thumb in Face, its corner showing the track, the gap
// leaving track around it, the hover colour under the pointer and the
// active one while the button is down.
void TestOptionsDialog::previewFlat()
{
    SchemeOptions options;
    options.look = SchemeLook::Flat;
    options.width = 12;
    options.radius = 6;
    options.gap = 2;
    options.hover = ColorChoice::chosen(0x00000080); // #800000
    options.active = ColorChoice::chosen(0x00008000); // #008000
    ModernOptionsDialog *dialog = open(options);
    QVERIFY(dialog);
    ScrollbarPreview *preview = dialog->lightPreview();
    QCOMPARE(preview->size(), QSize(184, 134));
    const QRect thumb = preview->partRect(ScrollbarPreview::Part::VerticalThumb);
    QCOMPARE(thumb, QRect(172, 0, 12, 41));
    const QPoint middle = thumb.center();

    QImage image = grab(preview);
    QCOMPARE(hexAt(image, middle), QStringLiteral("#3080D0"));
    QCOMPARE(hexAt(image, thumb.topLeft() + QPoint(1, 1)), QStringLiteral("#E0E0E0")); // the gap
    QCOMPARE(hexAt(image, thumb.topLeft() + QPoint(2, 2)), QStringLiteral("#E0E0E0")); // the rounded corner
    QCOMPARE(hexAt(image, QPoint(5, 5)), QStringLiteral("#FFFFFF"));                 // the content
    QCOMPARE(hexAt(image, preview->corner().center()), QStringLiteral("#E0E0E0"));

    QTest::mouseMove(preview, middle);
    QTRY_COMPARE(hexAt(grab(preview), middle), QStringLiteral("#800000"));
    const QPoint horizontal = preview->partRect(ScrollbarPreview::Part::HorizontalThumb).center();
    QCOMPARE(hexAt(grab(preview), horizontal), QStringLiteral("#3080D0"));
    QTest::mousePress(preview, Qt::LeftButton, {}, middle);
    QCOMPARE(hexAt(grab(preview), middle), QStringLiteral("#008000"));
    QTest::mouseRelease(preview, Qt::LeftButton, {}, middle);
    QCOMPARE(hexAt(grab(preview), middle), QStringLiteral("#800000"));
}

// The classic look: buttons with the raised edge and the arrow, a thumb that
// keeps Face under the pointer unless a hover colour is chosen.
void TestOptionsDialog::previewClassic()
{
    ModernOptionsDialog *dialog = open({});
    QVERIFY(dialog);
    ScrollbarPreview *preview = dialog->lightPreview();
    const QRect up = preview->partRect(ScrollbarPreview::Part::UpButton);
    QCOMPARE(up, QRect(176, 0, 16, 16));
    QImage image = grab(preview);
    QCOMPARE(hexAt(image, up.topLeft()), QStringLiteral("#F0F0F0"));                   // 3D light
    QCOMPARE(hexAt(image, up.topLeft() + QPoint(1, 1)), QStringLiteral("#FFFFFF"));    // highlight
    QCOMPARE(hexAt(image, up.bottomRight()), QStringLiteral("#202020"));               // dark shadow
    QCOMPARE(hexAt(image, up.bottomRight() - QPoint(1, 1)), QStringLiteral("#808080")); // shadow
    QCOMPARE(hexAt(image, up.topLeft() + QPoint(7, 6)), QStringLiteral("#000000"));    // the arrow's tip
    QCOMPARE(hexAt(image, up.topLeft() + QPoint(6, 6)), QStringLiteral("#3080D0"));
    const QRect thumb = preview->partRect(ScrollbarPreview::Part::VerticalThumb);
    QCOMPARE(thumb.top(), 16);
    QTest::mouseMove(preview, thumb.center());
    QTest::mousePress(preview, Qt::LeftButton, {}, thumb.center());
    QCOMPARE(hexAt(grab(preview), thumb.center()), QStringLiteral("#3080D0"));
    QTest::mouseRelease(preview, Qt::LeftButton, {}, thumb.center());
}

// On, the dark box stands below the light one in the derived colours.
void TestOptionsDialog::previewDark()
{
    SchemeOptions options;
    options.look = SchemeLook::Flat;
    options.dark.kind = DarkVariant::Automatic;
    ModernOptionsDialog *dialog = open(options);
    QVERIFY(dialog);
    ScrollbarPreview *dark = dialog->darkPreview();
    QVERIFY(dark->isVisible());
    QVERIFY(dark->y() > dialog->lightPreview()->y());
    const QImage image = grab(dark);
    const QPoint thumb = dark->partRect(ScrollbarPreview::Part::VerticalThumb).center();
    QCOMPARE(hexAt(image, thumb), QStringLiteral("#0864B2"));
    QCOMPARE(hexAt(image, dark->verticalTrack().bottomLeft()), QStringLiteral("#0D0D0D"));
    QTest::mouseMove(dark, thumb);
    QTRY_COMPARE(hexAt(grab(dark), thumb), QStringLiteral("#2C7CCC"));
}

void TestOptionsDialog::darkPreviewIsTheDarkDocument_data()
{
    QTest::addColumn<SchemeOptions>("options"); // the dark variant derived
    QTest::addColumn<QString>("restThumb");     // the dark box's thumb at rest,
    QTest::addColumn<QString>("hoverThumb");    // under the pointer
    QTest::addColumn<QString>("activeThumb");   // and held down

    // The light choices were made against the light track; the dark box
    // derives its own, and the classic look then keeps its thumb in Face.
    SchemeOptions flat;
    flat.look = SchemeLook::Flat;
    flat.width = 12;
    flat.radius = 6;
    flat.hover = ColorChoice::chosen(0x00000080); // #800000
    flat.active = ColorChoice::chosen(0x00008000); // #008000
    flat.dark.kind = DarkVariant::Automatic;
    QTest::newRow("flat, chosen hover and active") << flat << "#0864B2" << "#2C7CCC" << "#4795E7";
    SchemeOptions classic = flat;
    classic.look = SchemeLook::Classic;
    classic.width = 16;
    classic.radius = 0;
    QTest::newRow("classic, chosen hover and active") << classic << "#0864B2" << "#0864B2" << "#0864B2";
}

// The dialog's own dark box, at rest, under the pointer and held down, is
// the picture of darkDocument(): its colours and its options, not the light
// options with the dark colours.
void TestOptionsDialog::darkPreviewIsTheDarkDocument()
{
    QFETCH(SchemeOptions, options);
    QFETCH(QString, restThumb);
    QFETCH(QString, hoverThumb);
    QFETCH(QString, activeThumb);
    ModernOptionsDialog *dialog = open(options);
    QVERIFY(dialog);
    ScrollbarPreview *dark = dialog->darkPreview();
    QVERIFY(dark->isVisible());

    const std::optional<SchemeDocument> expected = darkDocument({skyScheme(), options});
    QVERIFY(expected);
    ScrollbarPreview reference;
    reference.setScheme(expected->colors, expected->options);
    QCOMPARE(dark->size(), reference.size());

    const QPoint thumb = dark->partRect(ScrollbarPreview::Part::VerticalThumb).center();
    const struct {
        const char *state;
        QEvent::Type event;
        QString thumb;
    } states[] = {{"rest", QEvent::None, restThumb},
                  {"hover", QEvent::MouseMove, hoverThumb},
                  {"active", QEvent::MouseButtonPress, activeThumb}};
    for (const auto &step : states) {
        if (step.event != QEvent::None) {
            sendMouse(dark, step.event, thumb);
            sendMouse(&reference, step.event, thumb);
        }
        const QImage shown = grab(dark);
        QCOMPARE(hexAt(shown, thumb), step.thumb);
        QVERIFY2(shown == grab(&reference), step.state);
    }
    sendMouse(dark, QEvent::MouseButtonRelease, thumb);
}

QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
