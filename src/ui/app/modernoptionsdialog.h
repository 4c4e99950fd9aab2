#pragma once

#include "dialoghost.h"

#include <QDialog>

class ModernOptionsPanel;
class SchemePreview;
class ScrollbarPreview;

// "Heutige Browser einstellen": the options form beside the preview of the
// bars as Blink and Firefox draw them. Nothing reaches the document before
// OK, and OK takes only options that the core accepts: else the fault is
// told through the dialog host and the dialog stays as it was. The caller
// takes options().
class ModernOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    ModernOptionsDialog(DialogHost &host, const TModernOptionsDialog &request, QWidget *parent = nullptr);

    // The options as the dialog shows them now.
    SchemeOptions options() const;

    ModernOptionsPanel *panel() const { return m_panel; }
    SchemePreview *preview() const { return m_preview; }
    // Blink's pictures, light and dark.
    ScrollbarPreview *lightPreview() const;
    ScrollbarPreview *darkPreview() const;

    void accept() override;

private:
    DialogHost &m_host;
    TColorScheme m_colors;
    ModernOptionsPanel *m_panel = nullptr;
    SchemePreview *m_preview = nullptr;
};
