#include "rulespane.h"

#include "stylerules.h"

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
    , m_css(new QPlainTextEdit(this))
    , m_copy(new QPushButton(QStringLiteral("CSS &kopieren"), this))
    , m_confirmation(new QLabel(this))
{
    m_css->setReadOnly(true);
    m_css->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_css->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_css->setAccessibleName(QStringLiteral("Stilregeln f\u00FCr heutige Browser"));
    m_tabs->addTab(m_css, QStringLiteral("CSS"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_copy);
    buttons->addWidget(m_confirmation, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    connect(m_copy, &QPushButton::clicked, this, &RulesPane::copyShown);
}

void RulesPane::showDocument(const SchemeDocument &document)
{
    const QString rules = modernStyleRules(document);
    if (rules != m_cssText) {
        m_cssText = rules;
        m_css->setPlainText(rules);
    }
    m_confirmation->clear();
}

QString RulesPane::shownText() const
{
    return m_cssText;
}

void RulesPane::copyShown()
{
    QApplication::clipboard()->setText(shownText());
    m_confirmation->setText(QStringLiteral("In die Zwischenablage kopiert."));
}
