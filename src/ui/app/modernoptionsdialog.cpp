#include "modernoptionsdialog.h"

#include "errordisplay.h"
#include "filename.h"
#include "kolbrinerrors.h"
#include "swatchicon.h"
#include "schemefile.h"
#include "schemevariants.h"
#include "scrollbarpreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QSpinBox *pixelBox(const char *name)
{
    auto *box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setSuffix(QStringLiteral(" px"));
    return box;
}

// The dark variant's entries, in the order of DarkVariant::Kind.
const char *const darkEntries[] = {"Keine", "Automatisch aus diesem Schema", "Aus einer Schemadatei \u2026"};

} // namespace

ModernOptionsDialog::ModernOptionsDialog(DialogHost &host, const TModernOptionsDialog &request, QWidget *parent)
    : QDialog(parent), m_host(host), m_request(request), m_options(request.document.options)
{
    setObjectName(QStringLiteral("ModernOptions"));
    setWindowTitle(QStringLiteral("Heutige Browser einstellen"));

    m_look = new QComboBox;
    m_look->setObjectName(QStringLiteral("look"));
    m_look->addItem(QStringLiteral("Klassisch: 3D-Kanten und Pfeilkn\u00F6pfe"));
    m_look->addItem(QStringLiteral("Flach: Schieber auf der Leiste, ohne Kn\u00F6pfe"));
    m_width = pixelBox("width");
    m_width->setRange(minimumBarWidth, maximumBarWidth);
    m_radius = pixelBox("radius");
    m_gap = pixelBox("gap");

    const auto colorRow = [this](const char *name, QCheckBox *&automatic, QPushButton *&button) {
        auto *row = new QHBoxLayout;
        automatic = new QCheckBox(QStringLiteral("automatisch"));
        automatic->setObjectName(QLatin1String(name) + QStringLiteral("Automatic"));
        button = new QPushButton(QStringLiteral("Farbe \u2026"));
        button->setObjectName(QLatin1String(name) + QStringLiteral("Color"));
        // Room for any colour's text beside its swatch.
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("#DDDDDD \u2026"))
                                + button->iconSize().width() + 24);
        row->addWidget(automatic);
        row->addWidget(button);
        row->addStretch();
        return row;
    };
    QHBoxLayout *hoverRow = colorRow("hover", m_hoverAutomatic, m_hoverColor);
    QHBoxLayout *activeRow = colorRow("active", m_activeAutomatic, m_activeColor);

    m_dark = new QComboBox;
    m_dark->setObjectName(QStringLiteral("dark"));
    for (const char *entry : darkEntries)
        m_dark->addItem(QString::fromUtf8(entry));
    m_darkFile = new QLabel;
    m_darkFile->setObjectName(QStringLiteral("darkFile"));
    m_darkFile->setTextFormat(Qt::PlainText);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Aussehen:"), m_look);
    form->addRow(QStringLiteral("&Breite:"), m_width);
    form->addRow(QStringLiteral("&Rundung:"), m_radius);
    form->addRow(QStringLiteral("Ab&stand zur Leiste:"), m_gap);
    form->addRow(QStringLiteral("Unter dem &Zeiger:"), hoverRow);
    form->addRow(QStringLiteral("Beim &Dr\u00FCcken:"), activeRow);
    form->addRow(QStringLiteral("Dun&kle Variante:"), m_dark);
    form->addRow(QString(), m_darkFile);
    // addRow makes each field its label's buddy; the two rows that are
    // layouts lead to their check boxes.
    if (auto *label = qobject_cast<QLabel *>(form->labelForField(hoverRow)))
        label->setBuddy(m_hoverAutomatic);
    if (auto *label = qobject_cast<QLabel *>(form->labelForField(activeRow)))
        label->setBuddy(m_activeAutomatic);

    m_lightView = new ScrollbarPreview;
    m_lightView->setObjectName(QStringLiteral("lightPreview"));
    m_darkView = new ScrollbarPreview;
    m_darkView->setObjectName(QStringLiteral("darkPreview"));
    auto *previews = new QGridLayout;
    previews->addWidget(new QLabel(QStringLiteral("Hell")), 0, 0);
    m_darkCaption = new QLabel(QStringLiteral("Dunkel"));
    previews->addWidget(m_darkCaption, 0, 1);
    previews->addWidget(m_lightView, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    previews->addWidget(m_darkView, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    previews->setColumnStretch(2, 1);
    previews->setRowStretch(2, 1);

    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto *hint = new QLabel(QStringLiteral("Vorschau, in CSS-Pixeln wie im Browser (Zeiger und Maustaste "
                                           "wirken wie dort):"));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addLayout(previews, 1);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    showOptions();

    connect(m_look, &QComboBox::currentIndexChanged, this, &ModernOptionsDialog::takeControls);
    for (QSpinBox *box : {m_width, m_radius, m_gap})
        connect(box, &QSpinBox::valueChanged, this, &ModernOptionsDialog::takeControls);
    connect(m_hoverAutomatic, &QCheckBox::toggled, this, &ModernOptionsDialog::takeControls);
    connect(m_activeAutomatic, &QCheckBox::toggled, this, &ModernOptionsDialog::takeControls);
    connect(m_hoverColor, &QPushButton::clicked, this, [this] { pickColor(&SchemeOptions::hover); });
    connect(m_activeColor, &QPushButton::clicked, this, [this] { pickColor(&SchemeOptions::active); });
    // Activated, not changed: choosing the file entry again picks another file.
    connect(m_dark, &QComboBox::activated, this, &ModernOptionsDialog::chooseDark);
}

// The controls' values become the options; a width changes what the radius
// and the gap may be, and the controls follow.
void ModernOptionsDialog::takeControls()
{
    if (m_showing)
        return;
    m_options.look = m_look->currentIndex() == 1 ? SchemeLook::Flat : SchemeLook::Classic;
    m_options.width = m_width->value();
    m_options.radius = std::min(m_radius->value(), maximumRadius(m_options.width));
    m_options.gap = std::min(m_gap->value(), maximumGap(m_options.width));
    // Unticking "automatisch" keeps the colour shown until another is chosen.
    const auto take = [this](ColorChoice SchemeOptions::*choice, QCheckBox *automatic) {
        if (automatic->isChecked() == (m_options.*choice).automatic)
            return;
        m_options.*choice = automatic->isChecked() ? ColorChoice::derived() : ColorChoice::chosen(shownColor(choice));
    };
    take(&SchemeOptions::hover, m_hoverAutomatic);
    take(&SchemeOptions::active, m_activeAutomatic);
    showOptions();
}

void ModernOptionsDialog::showOptions()
{
    m_showing = true;
    const TColorScheme &colors = m_request.document.colors;
    m_look->setCurrentIndex(m_options.look == SchemeLook::Flat ? 1 : 0);
    m_width->setValue(m_options.width);
    m_radius->setRange(0, maximumRadius(m_options.width));
    m_radius->setValue(m_options.radius);
    m_gap->setRange(0, maximumGap(m_options.width));
    m_gap->setValue(m_options.gap);
    // The classic bevel fills the thumb to its edges; a gap is the flat look's.
    m_gap->setEnabled(m_options.look == SchemeLook::Flat);

    const auto showChoice = [this](ColorChoice SchemeOptions::*choice, QCheckBox *automatic, QPushButton *button) {
        const TColor color = shownColor(choice);
        automatic->setChecked((m_options.*choice).automatic);
        button->setIcon(swatchIcon(color, 14, devicePixelRatioF()));
        button->setText(ColorToHtml(color) + QStringLiteral(" \u2026"));
    };
    showChoice(&SchemeOptions::hover, m_hoverAutomatic, m_hoverColor);
    showChoice(&SchemeOptions::active, m_activeAutomatic, m_activeColor);

    m_dark->setCurrentIndex(int(m_options.dark.kind));
    m_darkFile->setVisible(m_options.dark.kind == DarkVariant::FromFile);
    m_darkFile->setText(QFileInfo(m_options.dark.fileName).fileName());
    m_darkFile->setToolTip(m_options.dark.fileName);

    m_lightView->setScheme(colors, m_options);
    const std::optional<SchemeDocument> dark = darkDocument({colors, m_options});
    m_darkView->setVisible(dark.has_value());
    m_darkCaption->setVisible(dark.has_value());
    if (dark)
        m_darkView->setScheme(dark->colors, dark->options);
    m_showing = false;
}

TColor ModernOptionsDialog::shownColor(ColorChoice SchemeOptions::*choice) const
{
    const TColorScheme &colors = m_request.document.colors;
    return choice == &SchemeOptions::hover ? hoverColor(m_options.hover, colors)
                                           : activeColor(m_options.active, colors);
}

void ModernOptionsDialog::pickColor(ColorChoice SchemeOptions::*choice)
{
    TColorDialog &dialog = *m_request.colorDialog;
    dialog.color = shownColor(choice);
    if (!m_host.runColorDialog(dialog))
        return;
    m_options.*choice = ColorChoice::chosen(dialog.color);
    showOptions();
}

void ModernOptionsDialog::chooseDark(int index)
{
    if (index != DarkVariant::FromFile) {
        m_options.dark.kind = DarkVariant::Kind(index);
        showOptions();
        return;
    }
    TFileDialog &dialog = *m_request.schemeDialog;
    // Qt lets no exception out of a slot; a file that cannot be read is
    // told here and leaves the variant as it was.
    try {
        if (m_host.runFileDialog(dialog)) {
            requireUnambiguousFileName(dialog.fileName);
            m_options.dark = {DarkVariant::FromFile, dialog.fileName, LoadSchemeFile(dialog.fileName)};
        }
    } catch (const KolbrinError &error) {
        m_host.showError(completeErrorMessage(error.message()));
    }
    showOptions();
}
