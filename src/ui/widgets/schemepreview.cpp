/*
 * Lays out four scroll-bar previews in a grid, with a Blink and a Firefox column and a light and a
 * dark row, a hint above the grid and a note on how Firefox draws below it. setDocument hands the
 * light row the document's own colours and options, and hands the dark row what darkDocument
 * derives from the document. When there is no dark variant, the dark row and its caption are
 * hidden and are not given new colours, so they keep what they showed last until a later document
 * has a dark variant again.
 */
#include "schemepreview.h"

#include "firefoxpreview.h"
#include "schemevariants.h"
#include "scrollbarpreview.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

SchemePreview::SchemePreview(QWidget *parent)
    : QWidget(parent)
{
    m_lightBlink = new ScrollbarPreview;
    m_lightBlink->setObjectName(QStringLiteral("lightPreview"));
    m_lightBlink->setAccessibleName(QStringLiteral("Blink, hell"));
    m_darkBlink = new ScrollbarPreview;
    m_darkBlink->setObjectName(QStringLiteral("darkPreview"));
    m_darkBlink->setAccessibleName(QStringLiteral("Blink, dunkel"));
    m_lightFirefox = new FirefoxScrollbarPreview;
    m_lightFirefox->setObjectName(QStringLiteral("lightFirefox"));
    m_lightFirefox->setAccessibleName(QStringLiteral("Firefox, hell"));
    m_darkFirefox = new FirefoxScrollbarPreview;
    m_darkFirefox->setObjectName(QStringLiteral("darkFirefox"));
    m_darkFirefox->setAccessibleName(QStringLiteral("Firefox, dunkel"));

    auto *hint = new QLabel(QStringLiteral("Vorschau in CSS-Pixeln, wie die Browser zeichnen (Zeiger und "
                                           "Maustaste wirken wie dort)."));
    hint->setWordWrap(true);
    auto *firefoxNote = new QLabel(QStringLiteral(
        "Firefox unter Linux \u00FCbernimmt nur die Farben von Schieber und Leiste und zeichnet seine eigene Leiste: "
        "12 px breit, bei einer Breite unter 12 px schmal mit 6 px, der Schieber halb so dick und rund. "
        "Unter dem Zeiger und beim Dr\u00FCcken f\u00E4rbt er ihn selbst dunkler (einen dunklen heller)."));
    firefoxNote->setObjectName(QStringLiteral("firefoxNote"));
    firefoxNote->setWordWrap(true);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Blink (Chromium, Edge)")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Firefox")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Hell")), 1, 0, Qt::AlignLeft | Qt::AlignTop);
    // Kept as a member so that setDocument can hide this caption together with the dark row.
    m_darkCaption = new QLabel(QStringLiteral("Dunkel"));
    grid->addWidget(m_darkCaption, 2, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_lightBlink, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_lightFirefox, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_darkBlink, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_darkFirefox, 2, 2, Qt::AlignLeft | Qt::AlignTop);
    // The empty fourth column takes all spare width, so the fixed-size previews stay packed at the
    // left instead of spreading apart.
    grid->setColumnStretch(3, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(hint);
    layout->addLayout(grid);
    layout->addWidget(firefoxNote);
    // The stretch takes the spare height, so the content stays at the top.
    layout->addStretch(1);
}

void SchemePreview::setDocument(const SchemeDocument &document)
{
    m_lightBlink->setScheme(document.colors, document.options);
    m_lightFirefox->setScheme(document.colors, document.options);
    // An empty optional means the document has no dark variant.
    const std::optional<SchemeDocument> dark = darkDocument(document);
    for (QWidget *shown : std::initializer_list<QWidget *>{m_darkBlink, m_darkFirefox, m_darkCaption})
        shown->setVisible(dark.has_value());
    // Hidden dark previews are skipped and keep their previous scheme.
    if (dark) {
        m_darkBlink->setScheme(dark->colors, dark->options);
        m_darkFirefox->setScheme(dark->colors, dark->options);
    }
}
