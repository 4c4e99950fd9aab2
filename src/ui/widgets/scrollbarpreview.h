#pragma once

#include "previewstate.h"
#include "schemedocument.h"

#include <QRect>
#include <QWidget>

#include <algorithm>

// One scroll box as Blink draws it with the style rules for today's
// browsers (stylerules.h): a vertical bar on the right, a horizontal one of
// the horizontal height at the bottom, the corner between them, in the
// given colours and options.
// One widget pixel is one CSS pixel, so at the screen's pixel ratio the bar
// has as many device pixels as the browser's. The thumb under the pointer
// and the one held down take the hover and active colours, as in the
// browser: in the classic look only when they are chosen.
class ScrollbarPreview : public QWidget
{
    Q_OBJECT

public:
    // The box in CSS pixels, bars included, grows with the bar so that a
    // track stays between the buttons; its content is three times as long
    // each way, scrolled to the start.
    static QSize boxSize(int barWidth) { return QSize(160 + 2 * barWidth, 110 + 2 * barWidth); }
    // The bar that sizes the box: the thicker of the two.
    static int barSize(const SchemeOptions &options) { return std::max(options.width, options.horizontalHeight()); }
    static constexpr int contentFactor = 3;

    explicit ScrollbarPreview(QWidget *parent = nullptr);

    // The colours and options to draw; `options.hover` and `options.active`
    // as the rules take them for these colours.
    void setScheme(const TColorScheme &colors, const SchemeOptions &options);

    // A box of this size instead of the one the bar sizes; an empty size
    // goes back to that.
    void setBoxSize(const QSize &size);
    // Every thumb in this state; at rest the pointer decides.
    void setShownState(PreviewState state);
    PreviewState shownState() const { return m_shown; }

    // Where the parts lie, in widget pixels.
    enum class Part { None, VerticalThumb, HorizontalThumb, UpButton, DownButton, LeftButton, RightButton };
    QRect partRect(Part part) const;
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
    Part partAt(const QPoint &point) const;
    bool buttons() const { return m_options.look == SchemeLook::Classic; }

    TColorScheme m_colors = DefaultScheme;
    SchemeOptions m_options;
    Part m_hovered = Part::None;
    Part m_pressed = Part::None;
    PreviewState m_shown = PreviewState::Rest;
    QSize m_boxSize;
};
