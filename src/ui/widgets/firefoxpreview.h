#pragma once

#include "firefoxscrollbar.h"
#include "previewstate.h"
#include "schemedocument.h"

#include <QRect>
#include <QRectF>
#include <QWidget>

// The scroll box of ScrollbarPreview as Firefox draws it under the same
// rules (firefoxscrollbar.h): the same CSS size and content, Firefox's own
// bars in the scheme's Face and Scrollbar colours. One widget pixel is one
// CSS pixel. The thumb under the pointer and the one held down darken as
// Firefox darkens them; the hover and active colours of the rules are
// Blink's alone.
class FirefoxScrollbarPreview : public QWidget
{
    Q_OBJECT

public:
    explicit FirefoxScrollbarPreview(QWidget *parent = nullptr);

    void setScheme(const TColorScheme &colors, const SchemeOptions &options);

    // A box of this size instead of the one the bar sizes; an empty size
    // goes back to that.
    void setBoxSize(const QSize &size);
    // Every thumb in this state; at rest the pointer decides.
    void setShownState(PreviewState state);
    PreviewState shownState() const { return m_shown; }

    // Firefox's bar thickness for these options, 12 or 6 CSS pixels.
    int thickness() const { return firefox::barThickness(m_options.width); }
    // The content the box scrolls, as the page for Blink's picture has it.
    QSize contentSize() const;

    enum class Part { None, VerticalThumb, HorizontalThumb };
    // The slot of a thumb, in widget pixels: where the pointer makes it
    // hover.
    QRect slotRect(Part thumb) const;
    // The thumb as drawn, at `devicePixelRatio`.
    QRectF thumbRect(Part thumb, double devicePixelRatio = 1) const;
    QRect verticalTrack() const;
    QRect horizontalTrack() const;
    QRect corner() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    double slotLength(Part thumb) const;
    Part partAt(const QPoint &point) const;

    TColorScheme m_colors = DefaultScheme;
    SchemeOptions m_options;
    Part m_hovered = Part::None;
    Part m_pressed = Part::None;
    PreviewState m_shown = PreviewState::Rest;
    QSize m_boxSize;
};
