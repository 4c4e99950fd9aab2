#pragma once

#include "schemedocument.h"

#include <QWidget>

class FirefoxScrollbarPreview;
class QLabel;
class ScrollbarPreview;

// The bars of a document as the browsers draw them: a scroll box as Blink
// (Chromium, Edge) and one as Firefox draws it, in the light colours and,
// when the document has a dark variant, in the dark ones beside them, each
// under the pointer and pressed as in its browser.
class SchemePreview : public QWidget
{
    Q_OBJECT

public:
    explicit SchemePreview(QWidget *parent = nullptr);

    void setDocument(const SchemeDocument &document);

    ScrollbarPreview *lightBlink() const { return m_lightBlink; }
    ScrollbarPreview *darkBlink() const { return m_darkBlink; }
    FirefoxScrollbarPreview *lightFirefox() const { return m_lightFirefox; }
    FirefoxScrollbarPreview *darkFirefox() const { return m_darkFirefox; }

private:
    ScrollbarPreview *m_lightBlink = nullptr;
    ScrollbarPreview *m_darkBlink = nullptr;
    FirefoxScrollbarPreview *m_lightFirefox = nullptr;
    FirefoxScrollbarPreview *m_darkFirefox = nullptr;
    QLabel *m_darkCaption = nullptr;
};
