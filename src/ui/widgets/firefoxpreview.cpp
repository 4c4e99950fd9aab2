/*
 * Draws a scroll box with two bars and their corner in the scheme's Background, Scrollbar and Face
 * colours. It sizes and colours the thumbs through the firefox:: helpers. setScheme and setBoxSize
 * fix the widget's size. Every track, slot and thumb rectangle is derived on each call from
 * width(), height() and thickness(), so it follows that size. The mouse handlers keep m_hovered
 * and m_pressed, which paintEvent uses unless setShownState forces one state on every thumb.
 */
#include "firefoxpreview.h"

#include "qtcolor.h"
#include "scrollbarpreview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

FirefoxScrollbarPreview::FirefoxScrollbarPreview(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, mouseMoveEvent arrives only while a button is held, and hover would never
    // show.
    setMouseTracking(true);
    // Sized for the default options until setScheme brings the real ones.
    setFixedSize(ScrollbarPreview::boxSize(ScrollbarPreview::barSize(m_options)));
    // paintEvent fills the whole rect with the background first, so Qt need not clear it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FirefoxScrollbarPreview::setScheme(const TColorScheme &colors, const SchemeOptions &options)
{
    m_colors = colors;
    m_options = options;
    // An empty m_boxSize (the default QSize) lets the options' bar size decide the box.
    setFixedSize(m_boxSize.isEmpty() ? ScrollbarPreview::boxSize(ScrollbarPreview::barSize(options)) : m_boxSize);
    update();
}

void FirefoxScrollbarPreview::setBoxSize(const QSize &size)
{
    m_boxSize = size;
    // Re-runs setScheme with the current scheme only so the fixed size is set again.
    setScheme(m_colors, m_options);
}

void FirefoxScrollbarPreview::setShownState(PreviewState state)
{
    m_shown = state;
    update();
}

QSize FirefoxScrollbarPreview::contentSize() const
{
    // The inside of the box, scaled by contentFactor. It is measured with the options' own bar
    // width and height, not thickness(), so every bar style scrolls the same content.
    return QSize(ScrollbarPreview::contentFactor * (width() - m_options.width),
                 ScrollbarPreview::contentFactor * (height() - m_options.horizontalHeight()));
}

QRect FirefoxScrollbarPreview::verticalTrack() const
{
    const int t = thickness();
    // Down the right edge, stopping above the corner; horizontalTrack mirrors it along the bottom.
    return QRect(width() - t, 0, t, height() - t);
}

QRect FirefoxScrollbarPreview::horizontalTrack() const
{
    const int t = thickness();
    return QRect(0, height() - t, width() - t, t);
}

QRect FirefoxScrollbarPreview::corner() const
{
    const int t = thickness();
    return QRect(width() - t, height() - t, t, t);
}

// Each track is as long as the box's inside is that way.
double FirefoxScrollbarPreview::slotLength(Part thumb) const
{
    const QSize content = contentSize();
    if (thumb == Part::VerticalThumb) {
        const int track = verticalTrack().height();
        // The visible length passed in is the track itself. For example, thumbSlot(188, 188, 552)
        // takes a step of 188 − min(37.6, 57) = 150.4 and a range of 364. That gives
        // 188·150.4/514.4 ≈ 54.968, which rounds to 3298/60 ≈ 54.97, above the 40 minimum.
        return firefox::thumbSlot(track, track, content.height());
    }
    const int track = horizontalTrack().width();
    return firefox::thumbSlot(track, track, content.width());
}

QRect FirefoxScrollbarPreview::slotRect(Part thumb) const
{
    if (thumb == Part::None)
        return {};
    // Truncated to whole pixels. The slot starts at its track's start, where thumbRect also places
    // the thumb.
    const int length = int(slotLength(thumb));
    if (thumb == Part::VerticalThumb)
        return QRect(verticalTrack().topLeft(), QSize(thickness(), length));
    return QRect(horizontalTrack().topLeft(), QSize(length, thickness()));
}

QRectF FirefoxScrollbarPreview::thumbRect(Part thumb, double devicePixelRatio) const
{
    if (thumb == Part::None)
        return {};
    const int t = thickness();
    const double slot = slotLength(thumb);
    if (thumb == Part::VerticalThumb)
        return firefox::verticalThumb(verticalTrack().left(), 0, t, slot, devicePixelRatio);
    // The horizontal thumb is computed as a vertical one with the track's top as the bar's left
    // edge. It is then transposed by swapping x with y and width with height.
    const QRectF across = firefox::verticalThumb(horizontalTrack().top(), 0, t, slot, devicePixelRatio);
    return QRectF(across.y(), across.x(), across.height(), across.width());
}

FirefoxScrollbarPreview::Part FirefoxScrollbarPreview::partAt(const QPoint &point) const
{
    // Only the two slots are hit areas; the tracks and the corner give None.
    for (const Part part : {Part::VerticalThumb, Part::HorizontalThumb}) {
        if (slotRect(part).contains(point))
            return part;
    }
    return Part::None;
}

void FirefoxScrollbarPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor track = resolvedColor(m_colors.Scrollbar);
    painter.fillRect(rect(), resolvedColor(m_colors.Background));
    painter.fillRect(verticalTrack(), track);
    painter.fillRect(horizontalTrack(), track);
    painter.fillRect(corner(), track);

    // Read from the painter's device, so the thumb edges snap to whole device pixels at the
    // screen's ratio.
    const double ratio = painter.device()->devicePixelRatioF();
    const QColor face = resolvedColor(m_colors.Face);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Part thumb : {Part::VerticalThumb, Part::HorizontalThumb}) {
        // A forced Pressed or Hover state applies to both thumbs. Otherwise the held thumb is
        // Active. Hover shows only while nothing is held, so dragging across the other thumb does
        // not light it.
        firefox::ThumbState state = firefox::ThumbState::Rest;
        if (m_shown == PreviewState::Pressed)
            state = firefox::ThumbState::Active;
        else if (m_shown == PreviewState::Hover)
            state = firefox::ThumbState::Hover;
        else if (m_pressed == thumb)
            state = firefox::ThumbState::Active;
        else if (m_pressed == Part::None && m_hovered == thumb)
            state = firefox::ThumbState::Hover;
        const QRectF box = thumbRect(thumb, ratio);
        // Half the shorter side rounds both ends fully.
        const double radius = std::min(box.width(), box.height()) / 2;
        QPainterPath path;
        path.addRoundedRect(box, radius, radius);
        painter.fillPath(path, firefox::thumbColor(face, state));
    }
}

void FirefoxScrollbarPreview::mouseMoveEvent(QMouseEvent *event)
{
    const Part part = partAt(event->position().toPoint());
    if (part != m_hovered) {
        m_hovered = part;
        update();
    }
}

void FirefoxScrollbarPreview::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A press outside both slots stores None, which clears any earlier held thumb.
    m_pressed = partAt(event->position().toPoint());
    update();
}

void FirefoxScrollbarPreview::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = Part::None;
    // Taken from the release point, so the thumb under the pointer shows hover at once.
    m_hovered = partAt(event->position().toPoint());
    update();
}

void FirefoxScrollbarPreview::leaveEvent(QEvent *)
{
    // Repaints only if a thumb was shown hovered.
    if (m_hovered != Part::None) {
        m_hovered = Part::None;
        update();
    }
}
