#pragma once

#include "schemedocument.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The style rules, live and read-only, one tab per export form (CSS,
// CSS-Variablen, SCSS, Tailwind, Tokens: exportform.h), with a button that
// copies the shown form and says that it did.
class RulesPane : public QWidget
{
    Q_OBJECT

public:
    explicit RulesPane(QWidget *parent = nullptr);

    // `fileName` names the scheme for the Sass mixin and the Tailwind
    // utility; empty for an unsaved one.
    void showDocument(const SchemeDocument &document, const QString &fileName = {});
    // The text of the tab in view, as the copy button takes it.
    QString shownText() const;
    QPushButton *copyButton() const { return m_copy; }
    QLabel *confirmation() const { return m_confirmation; }

public slots:
    void copyShown();

private:
    QTabWidget *m_tabs = nullptr;
    QList<QPlainTextEdit *> m_panes; // one per form, in the forms' order
    QPushButton *m_copy = nullptr;
    QLabel *m_confirmation = nullptr;
    // The texts as the core wrote them: a text pane would give its own line
    // ends back.
    QStringList m_texts;
};
