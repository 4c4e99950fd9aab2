/*
 * Edits a scheme's options through a form and announces each change with optionsChanged. Edits
 * flow from the controls through takeControls into the working copy m_options. They flow back
 * through showOptions, which re-applies the width-dependent limits and the enabled states.
 * m_showing keeps the controls' own change signals from re-entering takeControls while the panel
 * writes them. The text fields and the choices that switch them are written only by showAllFields,
 * at construction or when showDocument brings different options. fault checks the fields in form
 * order, and the colour and dark-file choices open dialogs through the DialogHost.
 */
#include "modernoptionspanel.h"

#include "errordisplay.h"
#include "filename.h"
#include "kolbrinerrors.h"
#include "schemefile.h"
#include "schemevariants.h"
#include "selectorlist.h"
#include "swatchicon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace {

// No range is set here, so QSpinBox's default of 0 to 99 holds until the caller or showOptions
// sets one.
QSpinBox *pixelBox(const char *name, const QString &accessibleName)
{
    auto *box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessibleName);
    box->setSuffix(QStringLiteral(" px"));
    return box;
}

QComboBox *choiceBox(const char *name, const QString &accessibleName, std::initializer_list<const char *> entries)
{
    auto *box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessibleName);
    // Entries keep their order, so each entry's index is the number that takeControls and
    // showOptions convert to and from the option enums.
    for (const char *entry : entries)
        box->addItem(QString::fromUtf8(entry));
    return box;
}

QLineEdit *textField(const char *name, const QString &accessibleName, const QString &placeholder)
{
    auto *field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    field->setAccessibleName(accessibleName);
    field->setPlaceholderText(placeholder);
    // Wide enough for a typical root selector in the field's own font, plus 12 pixels.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("[data-theme=\"dark\"] ")) + 12);
    return field;
}

QHBoxLayout *pair(QWidget *first, QWidget *second)
{
    auto *row = new QHBoxLayout;
    row->addWidget(first);
    // Stretch 1 gives the second control the row's spare width, while the choice box keeps its
    // natural size.
    row->addWidget(second, 1);
    return row;
}

// The trial options that hold only `set` beside the defaults: optionsFault
// of them is the sentence for that one field.
template<typename Set>
QString fieldFault(Set set)
{
    // Default options, so any fault found comes from the one field that `set` changes.
    SchemeOptions trial;
    set(trial);
    // A text the scheme file could not hold is refused here, not when
    // "Schema Speichern" would fail on it.
    const QString fault = optionsFault(trial);
    // optionTextFault runs only when optionsFault finds nothing, so the first sentence found is
    // the one shown.
    return fault.isEmpty() ? optionTextFault(trial) : fault;
}

} // namespace

ModernOptionsPanel::ModernOptionsPanel(DialogHost &host, const TModernOptionsDialog &request, QWidget *parent)
    : QWidget(parent), m_host(host), m_request(request), m_options(request.document.options)
{
    setObjectName(QStringLiteral("ModernOptionsPanel"));
    // The chain and the field values are set before any connect, so filling the controls cannot
    // reach takeControls. The closing showOptions in showAllFields fills the remaining controls.
    buildForm();
    setTabChain();

    showAllFields();

    // Every control leads to takeControls, which re-reads all of them, so one slot serves every
    // field.
    for (QComboBox *box : {m_look, m_heightKind, m_darkSwitch, m_scopeKind, m_varsKind, m_moreContrast, m_gutter})
        connect(box, &QComboBox::currentIndexChanged, this, &ModernOptionsPanel::takeControls);
    for (QSpinBox *box : {m_width, m_height, m_radius, m_gap})
        connect(box, &QSpinBox::valueChanged, this, &ModernOptionsPanel::takeControls);
    for (QLineEdit *field : {m_darkSelector, m_lightSelector, m_scope, m_vars})
        connect(field, &QLineEdit::textChanged, this, &ModernOptionsPanel::takeControls);
    connect(m_hoverAutomatic, &QCheckBox::toggled, this, &ModernOptionsPanel::takeControls);
    connect(m_activeAutomatic, &QCheckBox::toggled, this, &ModernOptionsPanel::takeControls);
    // Each colour button opens a dialog; the member pointer says which option receives the colour.
    connect(m_hoverColor, &QPushButton::clicked, this, [this] { pickColor(&SchemeOptions::hover); });
    connect(m_activeColor, &QPushButton::clicked, this, [this] { pickColor(&SchemeOptions::active); });
    // Activated, not changed: choosing the file entry again picks another file.
    connect(m_dark, &QComboBox::activated, this, &ModernOptionsPanel::chooseDark);
}

void ModernOptionsPanel::buildForm()
{
    m_look = choiceBox("look", QStringLiteral("Aussehen"),
                       {"Klassisch: 3D-Kanten und Pfeilkn\u00F6pfe", "Flach: Schieber auf der Leiste, ohne Kn\u00F6pfe"});
    m_width = pixelBox("width", QStringLiteral("Breite"));
    // The width and the own height share the same limits.
    m_width->setRange(minimumBarWidth, maximumBarWidth);
    m_heightKind = choiceBox("heightKind", QStringLiteral("H\u00F6he der waagerechten Leiste"),
                             {"Wie die Breite", "Eigene H\u00F6he:"});
    m_height = pixelBox("height", QStringLiteral("Eigene H\u00F6he der waagerechten Leiste"));
    m_height->setRange(minimumBarWidth, maximumBarWidth);
    m_radius = pixelBox("radius", QStringLiteral("Rundung"));
    m_gap = pixelBox("gap", QStringLiteral("Abstand zur Leiste"));

    // Assigns through the reference parameters, so the caller's members point at the new check box
    // and button. Their object names become, for example, "hoverAutomatic" and "hoverColor".
    const auto colorRow = [](const char *name, const QString &what, QCheckBox *&automatic, QPushButton *&button) {
        auto *row = new QHBoxLayout;
        automatic = new QCheckBox(QStringLiteral("automatisch"));
        automatic->setObjectName(QLatin1String(name) + QStringLiteral("Automatic"));
        automatic->setAccessibleName(what + QStringLiteral(": automatisch"));
        button = new QPushButton(QStringLiteral("Farbe \u2026"));
        button->setObjectName(QLatin1String(name) + QStringLiteral("Color"));
        button->setAccessibleName(what + QStringLiteral(": Farbe w\u00E4hlen"));
        // Room for any colour's text beside its swatch.
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("#DDDDDD \u2026"))
                                + button->iconSize().width() + 24);
        row->addWidget(automatic);
        row->addWidget(button);
        row->addStretch();
        return row;
    };
    QHBoxLayout *hoverRow = colorRow("hover", QStringLiteral("Unter dem Zeiger"), m_hoverAutomatic, m_hoverColor);
    QHBoxLayout *activeRow = colorRow("active", QStringLiteral("Beim Dr\u00FCcken"), m_activeAutomatic, m_activeColor);

    m_dark = choiceBox("dark", QStringLiteral("Dunkle Variante"),
                       {"Keine", "Automatisch aus diesem Schema", "Aus einer Schemadatei \u2026"});
    m_darkFile = new QLabel;
    m_darkFile->setObjectName(QStringLiteral("darkFile"));
    // Plain text, so a file name is never read as markup.
    m_darkFile->setTextFormat(Qt::PlainText);
    m_darkSwitch = choiceBox("darkSwitch", QStringLiteral("Dunkel umschalten"),
                             {"Systemeinstellung (prefers-color-scheme)", "Selektor am Wurzelelement",
                              "Beides: Selektor, sonst Systemeinstellung"});
    m_darkSelector = textField("darkSelector", QStringLiteral("Dunkel-Selektor"), defaultDarkSelector());
    m_lightSelector = textField("lightSelector", QStringLiteral("Hell-Selektor"), defaultLightSelector());
    m_scopeKind = choiceBox("scopeKind", QStringLiteral("Bereich"), {"Die ganze Seite", "Nur diese Elemente:"});
    m_scope = textField("scope", QStringLiteral("Selektoren des Bereichs"), QStringLiteral(".sidebar, pre"));
    m_varsKind = choiceBox("varsKind", QStringLiteral("Farben als CSS-Variablen"),
                           {"Aus: feste Farbwerte", "Mit dem Pr\u00E4fix:"});
    m_vars = textField("vars", QStringLiteral("Pr\u00E4fix der CSS-Variablen"), QStringLiteral("scrollbar"));
    m_moreContrast = choiceBox("moreContrast", QStringLiteral("Mehr Kontrast"),
                               {"Keiner", "Automatisch (prefers-contrast: more)"});
    m_gutter = choiceBox("gutter", QStringLiteral("scrollbar-gutter"), {"auto", "stable", "stable both-edges"});

    // Constructed on this, the form becomes the panel's layout, and every widget added to it is
    // reparented to the panel.
    auto *form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Aussehe&n:"), m_look);
    form->addRow(QStringLiteral("Br&eite:"), m_width);
    QHBoxLayout *heightRow = pair(m_heightKind, m_height);
    form->addRow(QStringLiteral("H\u00F6he der &waagerechten Leiste:"), heightRow);
    form->addRow(QStringLiteral("&Rundung:"), m_radius);
    form->addRow(QStringLiteral("Ab&stand zur Leiste:"), m_gap);
    form->addRow(QStringLiteral("Unter dem &Zeiger:"), hoverRow);
    form->addRow(QStringLiteral("Beim Dr&\u00FCcken:"), activeRow);
    form->addRow(QStringLiteral("Dunkle &Variante:"), m_dark);
    form->addRow(QString(), m_darkFile);
    form->addRow(QStringLiteral("Dunkel &umschalten:"), m_darkSwitch);
    form->addRow(QStringLiteral("Dunkel-Se&lektor:"), m_darkSelector);
    form->addRow(QStringLiteral("Hell-Selek&tor:"), m_lightSelector);
    QHBoxLayout *scopeRow = pair(m_scopeKind, m_scope);
    form->addRow(QStringLiteral("Berei&ch:"), scopeRow);
    QHBoxLayout *varsRow = pair(m_varsKind, m_vars);
    form->addRow(QStringLiteral("Farben als CSS-Var&iablen:"), varsRow);
    form->addRow(QStringLiteral("&Mehr Kontrast:"), m_moreContrast);
    form->addRow(QStringLiteral("scrollbar-&gutter:"), m_gutter);
    // addRow makes each field its label's buddy; the rows that are layouts
    // lead to their first control.
    const std::pair<QLayout *, QWidget *> leads[] = {{heightRow, m_heightKind},   {hoverRow, m_hoverAutomatic},
                                                     {activeRow, m_activeAutomatic}, {scopeRow, m_scopeKind},
                                                     {varsRow, m_varsKind}};
    // qobject_cast gives null when a row's label is not a QLabel, and that row is skipped.
    for (const auto &[row, first] : leads) {
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(row)))
            label->setBuddy(first);
    }
}

// Top to bottom, and within a row left to right.
void ModernOptionsPanel::setTabChain()
{
    // m_darkFile is left out because it is a label. The const_cast is needed because setTabOrder
    // takes non-const pointers.
    const QWidget *chain[] = {m_look,         m_width,          m_heightKind,    m_height,     m_radius,
                              m_gap,          m_hoverAutomatic, m_hoverColor,    m_activeAutomatic,
                              m_activeColor,  m_dark,           m_darkSwitch,    m_darkSelector,
                              m_lightSelector, m_scopeKind,     m_scope,         m_varsKind,   m_vars,
                              m_moreContrast, m_gutter};
    // Links each control to the next: the 20 entries give 19 calls.
    for (std::size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(const_cast<QWidget *>(chain[i - 1]), const_cast<QWidget *>(chain[i]));
}

// The controls' values become the options; a width changes what the radius
// and the gap may be, and the controls follow.
void ModernOptionsPanel::takeControls()
{
    // Set while showOptions or showAllFields writes the controls. Without it, every setValue would
    // re-enter here and read controls that are only half updated.
    if (m_showing)
        return;
    // Only the second entry is Flat; any other index, including -1, is Classic.
    m_options.look = m_look->currentIndex() == 1 ? SchemeLook::Flat : SchemeLook::Classic;
    m_options.width = m_width->value();
    // Clamped to the limits of the new width. If a narrower width lowers maximumRadius below the
    // radius shown, the radius becomes that maximum, and showOptions then narrows the spin box to
    // match.
    m_options.radius = std::min(m_radius->value(), maximumRadius(m_options.width));
    m_options.gap = std::min(m_gap->value(), maximumGap(m_options.width));
    // Index 0, "like the width", stores nullopt. The spin box keeps its number for when the own
    // height is switched back on.
    m_options.height = m_heightKind->currentIndex() == 1 ? std::optional<int>(m_height->value()) : std::nullopt;
    // Unticking "automatisch" keeps the colour shown until another is chosen.
    const auto take = [this](ColorChoice SchemeOptions::*choice, QCheckBox *automatic) {
        // Only a change of the tick alters the choice. Otherwise any edit of another control would
        // overwrite a chosen colour.
        if (automatic->isChecked() == (m_options.*choice).automatic)
            return;
        // shownColor still reads the automatic choice here, so unticking keeps the derived colour
        // as the chosen one.
        m_options.*choice = automatic->isChecked() ? ColorChoice::derived() : ColorChoice::chosen(shownColor(choice));
    };
    take(&SchemeOptions::hover, m_hoverAutomatic);
    take(&SchemeOptions::active, m_activeAutomatic);
    // These casts rely on each choice box listing its entries in the enum's order.
    m_options.darkSwitch = DarkSwitch(m_darkSwitch->currentIndex());
    m_options.darkSelector = m_darkSelector->text();
    m_options.lightSelector = m_lightSelector->text();
    // Switched off, the option is empty while the typed text stays in the field.
    m_options.scope = m_scopeKind->currentIndex() == 1 ? m_scope->text() : QString();
    m_options.vars = m_varsKind->currentIndex() == 1 ? m_vars->text() : QString();
    m_options.moreContrast = MoreContrast(m_moreContrast->currentIndex());
    m_options.gutter = ScrollbarGutter(m_gutter->currentIndex());
    // Re-shows clamped values and enabled states and emits optionsChanged.
    showOptions();
}

// The texts and the choices that switch them are set from the options only
// here: afterwards they are what the user typed, whether their option is on
// or not. A text that already reads so keeps its cursor.
void ModernOptionsPanel::showAllFields()
{
    const SchemeOptions &o = m_options;
    m_showing = true;
    const auto showText = [](QLineEdit *field, const QString &text) {
        if (field->text() != text)
            field->setText(text);
    };
    // The choice follows whether a height is stored; the spin box shows horizontalHeight() in
    // either case.
    m_heightKind->setCurrentIndex(o.height ? 1 : 0);
    m_height->setValue(o.horizontalHeight());
    m_darkSwitch->setCurrentIndex(int(o.darkSwitch));
    showText(m_darkSelector, o.darkSelector);
    showText(m_lightSelector, o.lightSelector);
    m_scopeKind->setCurrentIndex(o.scope.isEmpty() ? 0 : 1);
    // An empty scope or prefix leaves the field's old text, so switching back on brings it back.
    if (!o.scope.isEmpty())
        showText(m_scope, o.scope);
    m_varsKind->setCurrentIndex(o.vars.isEmpty() ? 0 : 1);
    if (!o.vars.isEmpty())
        showText(m_vars, o.vars);
    m_moreContrast->setCurrentIndex(int(o.moreContrast));
    m_gutter->setCurrentIndex(int(o.gutter));
    // Cleared before showOptions, which sets the flag again itself and emits at its end.
    m_showing = false;
    showOptions();
}

void ModernOptionsPanel::showDocument(const SchemeDocument &document)
{
    // Kept even when the options match, because shownColor derives the hover and active colours
    // from this document's colours.
    m_request.document = document;
    // The form's own change coming back: the fields are right already, and
    // the one being typed in keeps its text and cursor.
    if (m_options == document.options) {
        // Still needed, so the colour buttons follow colours that may have changed.
        showOptions();
        return;
    }
    m_options = document.options;
    showAllFields();
}

void ModernOptionsPanel::showOptions()
{
    m_showing = true;
    m_look->setCurrentIndex(m_options.look == SchemeLook::Flat ? 1 : 0);
    m_width->setValue(m_options.width);
    m_height->setEnabled(m_heightKind->currentIndex() == 1);
    // Each range is set before its value: setValue clamps to the current range, so the old limits
    // could cut the value.
    m_radius->setRange(0, maximumRadius(m_options.width));
    m_radius->setValue(m_options.radius);
    m_gap->setRange(0, maximumGap(m_options.width));
    m_gap->setValue(m_options.gap);
    // The classic bevel fills the thumb to its edges; a gap is the flat look's.
    m_gap->setEnabled(m_options.look == SchemeLook::Flat);

    const auto showChoice = [this](ColorChoice SchemeOptions::*choice, QCheckBox *automatic, QPushButton *button) {
        const TColor color = shownColor(choice);
        automatic->setChecked((m_options.*choice).automatic);
        // A 14-pixel swatch drawn at the widget's device pixel ratio.
        button->setIcon(swatchIcon(color, 14, devicePixelRatioF()));
        button->setText(ColorToHtml(color) + QStringLiteral(" \u2026"));
    };
    showChoice(&SchemeOptions::hover, m_hoverAutomatic, m_hoverColor);
    showChoice(&SchemeOptions::active, m_activeAutomatic, m_activeColor);

    // setCurrentIndex does not emit activated, so this never starts chooseDark.
    m_dark->setCurrentIndex(int(m_options.dark.kind));
    m_darkFile->setVisible(m_options.dark.kind == DarkVariant::FromFile);
    // Only the file's name is shown; the tooltip holds the full path.
    m_darkFile->setText(QFileInfo(m_options.dark.fileName).fileName());
    m_darkFile->setToolTip(m_options.dark.fileName);
    // The dark selector is used unless switching follows the system setting alone; the light
    // selector is used only with Both.
    m_darkSelector->setEnabled(m_options.darkSwitch != DarkSwitch::Media);
    m_lightSelector->setEnabled(m_options.darkSwitch == DarkSwitch::Both);
    // Read from the choice boxes, not the options: a scope switched on but still empty is an empty
    // option, yet its field must stay editable.
    m_scope->setEnabled(m_scopeKind->currentIndex() == 1);
    m_vars->setEnabled(m_varsKind->currentIndex() == 1);
    m_showing = false;
    // Emitted on every call, even when nothing changed.
    emit optionsChanged();
}

QString ModernOptionsPanel::fault(QWidget **field) const
{
    const QString scope = m_scope->text(), prefix = m_vars->text();
    // Checked in form order, and the first non-empty sentence is returned. Each field check runs
    // on trial options that hold only that field, so the sentence concerns it. An empty field that
    // is switched on goes to the text checks directly, because empty options would pass as "off".
    // The last entry checks all the options and names no field.
    const std::pair<QWidget *, QString> checks[] = {
        {m_darkSelector, m_darkSwitch->currentIndex() == int(DarkSwitch::Media)
                             ? QString()
                             : fieldFault([&](SchemeOptions &o) {
                                   o.darkSwitch = DarkSwitch::Selector;
                                   o.darkSelector = m_darkSelector->text();
                               })},
        {m_lightSelector, m_darkSwitch->currentIndex() != int(DarkSwitch::Both)
                              ? QString()
                              : fieldFault([&](SchemeOptions &o) {
                                    o.darkSwitch = DarkSwitch::Both;
                                    o.lightSelector = m_lightSelector->text();
                                })},
        // A field switched on but left empty would quietly mean "off".
        {m_scope, m_scopeKind->currentIndex() == 0 ? QString()
                  : scope.isEmpty()                ? readSelectorList(scope, QStringLiteral("Der Bereich")).fault
                                                   : fieldFault([&](SchemeOptions &o) { o.scope = scope; })},
        {m_vars, m_varsKind->currentIndex() == 0 ? QString()
                 : prefix.isEmpty()              ? customPropertyPrefixFault(prefix)
                                                 : fieldFault([&](SchemeOptions &o) { o.vars = prefix; })},
        {nullptr, optionsFault(m_options)},
    };
    for (const auto &[where, sentence] : checks) {
        if (sentence.isEmpty())
            continue;
        // `field` may be null when the caller wants only the sentence.
        if (field)
            *field = where;
        return sentence;
    }
    // An empty string means no fault.
    return {};
}

TColor ModernOptionsPanel::shownColor(ColorChoice SchemeOptions::*choice) const
{
    const TColorScheme &colors = m_request.document.colors;
    // An automatic choice is derived from the document's colours, so it follows the scheme as it
    // changes.
    return choice == &SchemeOptions::hover ? hoverColor(m_options.hover, colors)
                                           : activeColor(m_options.active, colors);
}

void ModernOptionsPanel::pickColor(ColorChoice SchemeOptions::*choice)
{
    // Dereferences the request's dialog pointer, so it must be set. The dialog object persists
    // between picks.
    TColorDialog &dialog = *m_request.colorDialog;
    dialog.color = shownColor(choice);
    // Cancelling leaves the option as it was.
    if (!m_host.runColorDialog(dialog))
        return;
    // Picking a colour always turns "automatisch" off for it, and showOptions shows that.
    m_options.*choice = ColorChoice::chosen(dialog.color);
    showOptions();
}

void ModernOptionsPanel::chooseDark(int index)
{
    // Indexes other than the file entry map straight to kinds in the combo box's order.
    if (index != DarkVariant::FromFile) {
        m_options.dark.kind = DarkVariant::Kind(index);
        showOptions();
        return;
    }
    // Same dereference precondition as for the colour dialog.
    TFileDialog &dialog = *m_request.schemeDialog;
    // Qt lets no exception out of a slot; a file that cannot be read is
    // told here and leaves the variant as it was.
    try {
        // On cancel, m_options.dark stays unchanged. The showOptions below then moves the combo
        // box, which already shows the file entry, back to the current kind.
        if (m_host.runFileDialog(dialog)) {
            requireUnambiguousFileName(dialog.fileName);
            // The name is checked and the file loaded before anything is assigned, so a throw from
            // either leaves the old variant whole.
            m_options.dark = {DarkVariant::FromFile, dialog.fileName, LoadSchemeFile(dialog.fileName)};
        }
    } catch (const KolbrinError &error) {
        // completeErrorMessage adds the closing period the error display expects.
        m_host.showError(completeErrorMessage(error.message()));
    }
    // Runs after success, cancel and error alike, resetting the combo box and file label from the
    // options.
    showOptions();
}
