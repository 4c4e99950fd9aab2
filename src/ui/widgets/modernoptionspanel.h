#pragma once

#include "dialoghost.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Every option of the page for today's browsers as one form: the look, the
// bars' sizes, the hover and active colours, the dark variant and how it is
// switched, the scope, custom properties, more contrast and the gutter. The
// hover and active colours and a dark variant's scheme file come through
// the dialog host. A text field keeps what was typed while its option is
// switched off, so switching it on again loses nothing.
class ModernOptionsPanel : public QWidget
{
    Q_OBJECT

public:
    ModernOptionsPanel(DialogHost &host, const TModernOptionsDialog &request, QWidget *parent = nullptr);

    // The options as the form shows them now, typed texts included.
    SchemeOptions options() const { return m_options; }

    // Empty when the options may be taken, else the German sentence of the
    // first field in the form that cannot be, and that field in `*field`.
    QString fault(QWidget **field = nullptr) const;

    // Shows a document changed from outside (an undo, a file opened): every
    // field takes its option, and the colour buttons its colours.
    void showDocument(const SchemeDocument &document);

signals:
    void optionsChanged();

private:
    void buildForm();
    void setTabChain();
    void takeControls();
    void showOptions();
    void showAllFields();
    TColor shownColor(ColorChoice SchemeOptions::*choice) const;
    void pickColor(ColorChoice SchemeOptions::*choice);
    void chooseDark(int index);

    DialogHost &m_host;
    TModernOptionsDialog m_request;
    SchemeOptions m_options;

    QComboBox *m_look = nullptr;
    QSpinBox *m_width = nullptr;
    QComboBox *m_heightKind = nullptr;
    QSpinBox *m_height = nullptr;
    QSpinBox *m_radius = nullptr;
    QSpinBox *m_gap = nullptr;
    QCheckBox *m_hoverAutomatic = nullptr;
    QPushButton *m_hoverColor = nullptr;
    QCheckBox *m_activeAutomatic = nullptr;
    QPushButton *m_activeColor = nullptr;
    QComboBox *m_dark = nullptr;
    QLabel *m_darkFile = nullptr;
    QComboBox *m_darkSwitch = nullptr;
    QLineEdit *m_darkSelector = nullptr;
    QLineEdit *m_lightSelector = nullptr;
    QComboBox *m_scopeKind = nullptr;
    QLineEdit *m_scope = nullptr;
    QComboBox *m_varsKind = nullptr;
    QLineEdit *m_vars = nullptr;
    QComboBox *m_moreContrast = nullptr;
    QComboBox *m_gutter = nullptr;
    bool m_showing = false;
};
