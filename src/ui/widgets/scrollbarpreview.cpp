#include "scrollbarpreview.h"

#include "qtcolor.h"
#include "schemevariants.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// A rounded rectangle as the browser clips a box with border-radius; the
// radius shrinks where the box is too small for it.
QPainterPath roundedBox(const QRectF &box, qreal radius)
{
    QPainterPath path;
    const qreal fitting = std::min({radius, box.width() / 2, box.height() / 2});
    if (fitting <= 0)
        path.addRect(box);
    else
        path.addRoundedRect(box, fitting, fitting);
    return path;
}

// The classic raised edge: four inset box shadows, the first in the list on
// top (the dark shadow's right column covers the end of the light's top row).
void paintRaisedEdge(QPainter &painter, const QRect &box, const TColorScheme &s)
{
    const int x = box.x(), y = box.y(), w = box.width(), h = box.height();
    const auto band = [&](int width, TColor color, bool topLeft) {
        const QColor c = resolvedColor(color);
        if (topLeft) {
            painter.fillRect(QRect(x, y, w, std::min(width, h)), c);
            painter.fillRect(QRect(x, y, std::min(width, w), h), c);
        } else {
            painter.fillRect(QRect(x, y + h - std::min(width, h), w, std::min(width, h)), c);
            painter.fillRect(QRect(x + w - std::min(width, w), y, std::min(width, w), h), c);
        }
    };
    band(2, s.Highlight, true);
    band(2, s.Shadow, false);
    band(1, s.DLight, true);
    band(1, s.Darkshadow, false);
}

enum class Direction { Up, Down, Left, Right };

// The 16 x 16 glyph of the rules' SVG arrows, row by row: rows (or columns)
// of 1, 3, 5 and 7 pixels from the tip.
void paintArrow(QPainter &painter, const QPoint &origin, Direction direction, TColor color)
{
    const QColor c = resolvedColor(color);
    for (int k = 0; k < 4; ++k) {
        switch (direction) {
        case Direction::Up: painter.fillRect(QRect(origin + QPoint(7 - k, 6 + k), QSize(2 * k + 1, 1)), c); break;
        case Direction::Down: painter.fillRect(QRect(origin + QPoint(4 + k, 6 + k), QSize(7 - 2 * k, 1)), c); break;
        case Direction::Left: painter.fillRect(QRect(origin + QPoint(6 + k, 7 - k), QSize(1, 2 * k + 1)), c); break;
        case Direction::Right: painter.fillRect(QRect(origin + QPoint(6 + k, 4 + k), QSize(1, 7 - 2 * k)), c); break;
        }
    }
}

} // namespace

ScrollbarPreview::ScrollbarPreview(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setFixedSize(boxSize(barSize(m_options)));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScrollbarPreview::setScheme(const TColorScheme &colors, const SchemeOptions &options)
{
    m_colors = colors;
    m_options = options;
    setFixedSize(m_boxSize.isEmpty() ? boxSize(barSize(options)) : m_boxSize);
    update();
}

void ScrollbarPreview::setBoxSize(const QSize &size)
{
    m_boxSize = size;
    setScheme(m_colors, m_options);
}

void ScrollbarPreview::setShownState(PreviewState state)
{
    m_shown = state;
    update();
}

QRect ScrollbarPreview::verticalTrack() const
{
    const int w = m_options.width;
    const int h = m_options.horizontalHeight();
    const int button = buttons() ? w : 0;
    return QRect(width() - w, button, w, height() - h - 2 * button);
}

// The horizontal bar's buttons are squares of its own thickness.
QRect ScrollbarPreview::horizontalTrack() const
{
    const int w = m_options.width;
    const int h = m_options.horizontalHeight();
    const int button = buttons() ? h : 0;
    return QRect(button, height() - h, width() - w - 2 * button, h);
}

QRect ScrollbarPreview::corner() const
{
    const int w = m_options.width;
    const int h = m_options.horizontalHeight();
    return QRect(width() - w, height() - h, w, h);
}

QRect ScrollbarPreview::partRect(Part part) const
{
    const int w = m_options.width;
    const int h = m_options.horizontalHeight();
    // The thumb's share of the track is the box's share of its content; it
    // is never shorter than its bar is thick.
    const auto thumbLength = [&](int track, int thickness) {
        return std::min(track, std::max(thickness, qRound(track / double(contentFactor))));
    };
    const QRect vertical = verticalTrack();
    const QRect horizontal = horizontalTrack();
    switch (part) {
    case Part::VerticalThumb: return QRect(vertical.x(), vertical.y(), w, thumbLength(vertical.height(), w));
    case Part::HorizontalThumb: return QRect(horizontal.x(), horizontal.y(), thumbLength(horizontal.width(), h), h);
    case Part::UpButton: return buttons() ? QRect(width() - w, 0, w, w) : QRect();
    case Part::DownButton: return buttons() ? QRect(width() - w, vertical.bottom() + 1, w, w) : QRect();
    case Part::LeftButton: return buttons() ? QRect(0, height() - h, h, h) : QRect();
    case Part::RightButton: return buttons() ? QRect(horizontal.right() + 1, height() - h, h, h) : QRect();
    case Part::None: break;
    }
    return {};
}

ScrollbarPreview::Part ScrollbarPreview::partAt(const QPoint &point) const
{
    for (const Part part : {Part::VerticalThumb, Part::HorizontalThumb, Part::UpButton, Part::DownButton,
                            Part::LeftButton, Part::RightButton}) {
        if (partRect(part).contains(point))
            return part;
    }
    return Part::None;
}

void ScrollbarPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TColorScheme &s = m_colors;
    const QColor track = resolvedColor(s.Scrollbar);
    painter.fillRect(rect(), resolvedColor(s.Background));
    painter.fillRect(verticalTrack(), track);
    painter.fillRect(horizontalTrack(), track);
    painter.fillRect(corner(), buttons() ? resolvedColor(s.Face) : track);

    const bool classic = buttons();
    for (const Part thumb : {Part::VerticalThumb, Part::HorizontalThumb}) {
        // A held thumb is still under the pointer: where the active colour
        // does not show, it keeps the hover colour.
        TColor color = s.Face;
        const bool atRest = m_shown == PreviewState::Rest;
        const bool pressed = m_shown == PreviewState::Pressed || (atRest && m_pressed == thumb);
        const bool underPointer = pressed || m_shown == PreviewState::Hover
                                  || (atRest && m_pressed == Part::None && m_hovered == thumb);
        if (pressed && m_options.thumbShowsActive())
            color = activeColor(m_options.active, s);
        else if (underPointer && m_options.thumbShowsHover())
            color = hoverColor(m_options.hover, s);

        QRect box = partRect(thumb);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(roundedBox(box, m_options.radius));
        if (classic) {
            painter.fillRect(box, resolvedColor(color));
            paintRaisedEdge(painter, box, s);
        } else {
            // The gap is a transparent border that the background leaves
            // out; the inner corner's radius is what the border leaves.
            const int gap = std::min(m_options.gap, (std::min(box.width(), box.height()) - 1) / 2);
            const QRect inner = box.adjusted(gap, gap, -gap, -gap);
            painter.setClipping(false);
            painter.fillPath(roundedBox(inner, std::max(0, m_options.radius - gap)), resolvedColor(color));
        }
        painter.restore();
    }

    if (!classic)
        return;
    const struct {
        Part part;
        Direction direction;
    } arrows[] = {{Part::UpButton, Direction::Up},
                  {Part::DownButton, Direction::Down},
                  {Part::LeftButton, Direction::Left},
                  {Part::RightButton, Direction::Right}};
    for (const auto &arrow : arrows) {
        const QRect box = partRect(arrow.part);
        const bool pressed = m_pressed == arrow.part;
        painter.save();
        painter.setClipRect(box);
        painter.fillRect(box, resolvedColor(s.Face));
        if (pressed) {
            // A frame one CSS pixel wide at any pixel ratio, as the inset
            // shadow of the rules draws it.
            const QColor shadow = resolvedColor(s.Shadow);
            painter.fillRect(box.x(), box.y(), box.width(), 1, shadow);
            painter.fillRect(box.x(), box.bottom(), box.width(), 1, shadow);
            painter.fillRect(box.x(), box.y(), 1, box.height(), shadow);
            painter.fillRect(box.right(), box.y(), 1, box.height(), shadow);
        } else {
            paintRaisedEdge(painter, box, s);
        }
        // The 16 x 16 glyph in the middle of the button.
        const QPoint at = QPoint((box.width() - 16) / 2, (box.height() - 16) / 2) + QPoint(pressed, pressed);
        paintArrow(painter, box.topLeft() + at, arrow.direction, s.Arrow);
        painter.restore();
    }
}

void ScrollbarPreview::mouseMoveEvent(QMouseEvent *event)
{
    const Part part = partAt(event->position().toPoint());
    if (part != m_hovered) {
        m_hovered = part;
        update();
    }
}

void ScrollbarPreview::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = partAt(event->position().toPoint());
    update();
}

void ScrollbarPreview::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = Part::None;
    m_hovered = partAt(event->position().toPoint());
    update();
}

void ScrollbarPreview::leaveEvent(QEvent *)
{
    if (m_hovered != Part::None) {
        m_hovered = Part::None;
        update();
    }
}
