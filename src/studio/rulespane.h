#pragma once

#include "schemedocument.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The style rules, live and read-only, one tab per form the project
// writes, with a button that copies the shown form and says that it did.
class RulesPane : public QWidget
{
    Q_OBJECT

public:
    explicit RulesPane(QWidget *parent = nullptr);

    void showDocument(const SchemeDocument &document);
    // The text of the tab in view, as the copy button takes it.
    QString shownText() const;
    QPushButton *copyButton() const { return m_copy; }
    QLabel *confirmation() const { return m_confirmation; }

public slots:
    void copyShown();

private:
    QTabWidget *m_tabs = nullptr;
    QPlainTextEdit *m_css = nullptr;
    QPushButton *m_copy = nullptr;
    QLabel *m_confirmation = nullptr;
    // The text as the core wrote it: the text pane would give its own line
    // ends back.
    QString m_cssText;
};
