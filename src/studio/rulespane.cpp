/*
 * Shows each export form's text in a read-only tab of its own and copies the tab in view to the
 * clipboard. The constructor makes one pane per entry of allExportForms, in that order, so a tab
 * index names the same form in m_tabs, m_panes, m_texts and allExportForms. showDocument works out
 * every form again but writes only to the panes whose text changed, and copying takes the kept
 * text rather than the pane's. The confirmation stays until the tab or the document changes.
 */
#include "rulespane.h"

#include "exportform.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

RulesPane::RulesPane(QWidget *parent)
    : QWidget(parent)
    , m_tabs(new QTabWidget(this))
    , m_copy(new QPushButton(QStringLiteral("CSS &kopieren"), this))
    , m_confirmation(new QLabel(this))
{
    for (ExportForm form : allExportForms) {
        auto *pane = new QPlainTextEdit(this);
        pane->setReadOnly(true);
        pane->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        pane->setLineWrapMode(QPlainTextEdit::NoWrap);
        pane->setAccessibleName(form == ExportForm::Css
                                    ? QStringLiteral("Stilregeln f\u00FCr heutige Browser")
                                    : QStringLiteral("Stilregeln als ") + exportFormTitle(form));
        m_tabs->addTab(pane, exportFormTitle(form));
        m_panes << pane;
        m_texts << QString();
    }

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_copy);
    buttons->addWidget(m_confirmation, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    connect(m_copy, &QPushButton::clicked, this, &RulesPane::copyShown);
    // The button names what it copies; what was copied was another tab's text.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        m_copy->setText(exportFormTitle(allExportForms[index]) + QStringLiteral(" &kopieren"));
        m_confirmation->clear();
    });
}

void RulesPane::showDocument(const SchemeDocument &document, const QString &fileName)
{
    for (qsizetype i = 0; i < m_panes.size(); ++i) {
        const QString text = exportText(allExportForms[i], document, fileName);
        // Unchanged texts are not set again, so a pane keeps its scroll place and selection while
        // other edits arrive.
        if (text != m_texts[i]) {
            m_texts[i] = text;
            m_panes[i]->setPlainText(text);
        }
    }
    m_confirmation->clear();
}

QString RulesPane::shownText() const
{
    // value gives an empty text for the index -1 that a tab widget without tabs reports.
    return m_texts.value(m_tabs->currentIndex());
}

void RulesPane::copyShown()
{
    QApplication::clipboard()->setText(shownText());
    m_confirmation->setText(QStringLiteral("In die Zwischenablage kopiert."));
}
