/*
 * Builds the dialog that pairs a ModernOptionsPanel with a SchemePreview. The panel edits only
 * options. Each optionsChanged redraws the preview from the colours copied at construction plus
 * the panel's current options. OK closes only when the panel's fault check comes back empty. The
 * caller then reads options(), and the two preview getters reach Blink's light and dark pictures.
 */
#include "modernoptionsdialog.h"

#include "errordisplay.h"
#include "modernoptionspanel.h"
#include "schemepreview.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ModernOptionsDialog::ModernOptionsDialog(DialogHost &host, const TModernOptionsDialog &request, QWidget *parent)
    : QDialog(parent), m_host(host), m_colors(request.document.colors)
{
    setObjectName(QStringLiteral("ModernOptions"));
    setWindowTitle(QStringLiteral("Heutige Browser einstellen"));

    m_panel = new ModernOptionsPanel(host, request);
    m_preview = new SchemePreview;
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setDocument(request.document);
    connect(m_panel, &ModernOptionsPanel::optionsChanged, this,
            [this] { m_preview->setDocument({m_colors, m_panel->options()}); });

    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *columns = new QHBoxLayout;
    columns->addWidget(m_panel, 0, Qt::AlignTop);
    columns->addSpacing(12);
    columns->addWidget(m_preview, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

SchemeOptions ModernOptionsDialog::options() const
{
    return m_panel->options();
}

ScrollbarPreview *ModernOptionsDialog::lightPreview() const
{
    return m_preview->lightBlink();
}

ScrollbarPreview *ModernOptionsDialog::darkPreview() const
{
    return m_preview->darkBlink();
}

// The dialog stays open on a fault, every field as the user left it, and
// the field at fault takes the focus.
void ModernOptionsDialog::accept()
{
    QWidget *field = nullptr;
    // fault() returns the message text and may point field at the widget at fault; field can stay
    // null, which the focus step checks.
    const QString fault = m_panel->fault(&field);
    if (fault.isEmpty()) {
        QDialog::accept();
        return;
    }
    m_host.showError(completeErrorMessage(fault));
    if (field)
        field->setFocus(Qt::OtherFocusReason);
}
