#pragma once

#include "dialoghost.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class ScrollbarPreview;

// "Heutige Browser einstellen": every option of the page for today's
// browsers, and a live preview of the bars in light and, when there is one,
// dark colours. The hover and active colours and a dark variant's scheme
// file come through the dialog host, with the window's own colour dialog.
// Nothing reaches the document before OK; the caller takes options().
class ModernOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    ModernOptionsDialog(DialogHost &host, const TModernOptionsDialog &request, QWidget *parent = nullptr);

    // The options as the dialog shows them now.
    SchemeOptions options() const { return m_options; }

    ScrollbarPreview *lightPreview() const { return m_lightView; }
    ScrollbarPreview *darkPreview() const { return m_darkView; }

private:
    void takeControls();
    void showOptions();
    // The colour the hover or the active choice gives now, chosen or derived.
    TColor shownColor(ColorChoice SchemeOptions::*choice) const;
    void pickColor(ColorChoice SchemeOptions::*choice);
    void chooseDark(int index);

    DialogHost &m_host;
    TModernOptionsDialog m_request;
    SchemeOptions m_options;

    QComboBox *m_look = nullptr;
    QSpinBox *m_width = nullptr;
    QSpinBox *m_radius = nullptr;
    QSpinBox *m_gap = nullptr;
    QCheckBox *m_hoverAutomatic = nullptr;
    QPushButton *m_hoverColor = nullptr;
    QCheckBox *m_activeAutomatic = nullptr;
    QPushButton *m_activeColor = nullptr;
    QComboBox *m_dark = nullptr;
    QLabel *m_darkFile = nullptr;
    QLabel *m_darkCaption = nullptr;
    ScrollbarPreview *m_lightView = nullptr;
    ScrollbarPreview *m_darkView = nullptr;
    bool m_showing = false;
};
