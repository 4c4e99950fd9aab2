/*
 * Shows a small page in a grid, with a Blink row and a Firefox row and one column each for light,
 * dark and more contrast. setDocument builds a document for each column: the document itself,
 * darkDocument's variant, and a more-contrast copy only when that option is Automatic. It hands
 * each one to showColumn, which hides a column that has no document. With a non-empty scope, the
 * page previews take a fixed grey system bar, while a smaller scoped preview in a grey frame on
 * each page shows the scheme under a caption. setShownState passes one state to all twelve
 * previews, hidden ones included.
 */
#include "studiopreview.h"

#include "firefoxpreview.h"
#include "qtcolor.h"
#include "schemevariants.h"
#include "scrollbarpreview.h"
#include "themepalette.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Where the scoped box sits on the page, below its caption.
constexpr QPoint captionAt(8, 3);
// The frame sits one pixel up and left of this point, and the scoped preview sits at (1, 1) inside
// the frame, so the box lands exactly here with a one-pixel grey line around it; the caption at y
// 3 stays above it.
constexpr QPoint scopedBoxAt(8, 22);

// Smaller than the page, so that it stays clear of the page's bars.
QSize scopedBoxSize(const SchemeOptions &options)
{
    // The box is sized from the thicker bar; for example, a bar of 17 gives a box of 134 x 74.
    const int bar = ScrollbarPreview::barSize(options);
    return QSize(100 + 2 * bar, 40 + 2 * bar);
}

// The document as the rules draw it under prefers-contrast: more, the
// thumb's colours and the arrows' from the rules' own theme.
SchemeDocument moreContrastDocument(const SchemeDocument &document)
{
    // Only the thumb and arrow colours are replaced; every other colour stays the document's.
    const ThemeThumb theme = themeThumb(document.colors, document.options, true);
    SchemeDocument shown = document;
    shown.colors.Face = theme.thumb.thumb;
    shown.colors.Arrow = theme.arrow;
    // Hover and active are replaced only where the thumb shows them, so a choice the look does not
    // use keeps its old value.
    if (document.options.thumbShowsHover())
        shown.options.hover = ColorChoice::chosen(theme.thumb.hover);
    if (document.options.thumbShowsActive())
        shown.options.active = ColorChoice::chosen(theme.thumb.active);
    return shown;
}

// A line around the scoped box, which has the page's background: grey,
// seen on a light page and a dark one.
QWidget *scopeFrame(QWidget *page)
{
    // The frame is a child of the page preview, so it moves and hides with it; showColumn gives it
    // its size.
    auto *frame = new QWidget(page);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    frame->setPalette(palette);
    frame->move(scopedBoxAt - QPoint(1, 1));
    return frame;
}

QLabel *scopeCaption(QWidget *page)
{
    auto *label = new QLabel(page);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    // The caption's font is 85% of the label's default point size.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    label->move(captionAt);
    return label;
}

// The caption in black or white, whichever stands out on the page.
void showScopeCaption(QLabel *label, const QString &scope, TColor background)
{
    const QColor page = resolvedColor(background);
    QPalette palette = label->palette();
    // For example, a background of 0x202020 has a lightness well under 0.5 and gets white text.
    palette.setColor(QPalette::WindowText, page.lightnessF() < 0.5 ? Qt::white : Qt::black);
    label->setPalette(palette);
    // This reads the page's width after showColumn's setScheme has fixed it. For example, a page
    // 194 wide leaves 194 - 16 - 16 = 146 px, and a longer text ends in an ellipsis.
    const int room = label->parentWidget()->width() - 2 * captionAt.x() - 16;
    label->setText(label->fontMetrics().elidedText(QStringLiteral("Bereich: ") + scope, Qt::ElideRight, room));
    // The label's size is refitted to the new, possibly shorter text.
    label->adjustSize();
}

} // namespace

TColorScheme StudioPreview::systemColors(const TColorScheme &page, bool dark)
{
    // Only the track and the thumb are replaced with greys, so the page keeps its own background.
    TColorScheme colors = page;
    colors.Scrollbar = dark ? 0x2B2B2B : 0xF1F1F1;
    colors.Face = dark ? 0x6B6B6B : 0xC1C1C1;
    return colors;
}

SchemeOptions StudioPreview::systemOptions(bool dark)
{
    // The other fields keep their defaults. The active colour is darker than hover in light and
    // lighter in dark.
    SchemeOptions options;
    options.look = SchemeLook::Flat;
    options.width = 15;
    options.hover = ColorChoice::chosen(dark ? 0x939393 : 0xA8A8A8);
    options.active = ColorChoice::chosen(dark ? 0xB0B0B0 : 0x787878);
    return options;
}

StudioPreview::StudioPreview(QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    m_blinkRow = new QLabel(QStringLiteral("Blink"));
    m_blinkRow->setToolTip(QStringLiteral("Chromium, Edge"));
    m_firefoxRow = new QLabel(QStringLiteral("Firefox"));
    grid->addWidget(m_blinkRow, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_firefoxRow, 2, 0, Qt::AlignLeft | Qt::AlignTop);

    // Both arrays are indexed in the order of Column.
    const QString captions[columnCount] = {QStringLiteral("Hell"), QStringLiteral("Dunkel"),
                                           QStringLiteral("Mehr Kontrast")};
    const QString names[columnCount] = {QStringLiteral("hell"), QStringLiteral("dunkel"),
                                        QStringLiteral("mehr Kontrast")};
    for (int k = 0; k < columnCount; ++k) {
        Cell &c = m_cells[size_t(k)];
        c.caption = new QLabel(captions[k]);
        c.pageBlink = new ScrollbarPreview;
        c.pageBlink->setAccessibleName(QStringLiteral("Blink, %1, Seite").arg(names[k]));
        c.pageFirefox = new FirefoxScrollbarPreview;
        c.pageFirefox->setAccessibleName(QStringLiteral("Firefox, %1, Seite").arg(names[k]));
        // Each scoped preview is a child of its frame, and each frame is a child of a page
        // preview, so the scoped box is drawn over the page.
        c.blinkScopeFrame = scopeFrame(c.pageBlink);
        c.firefoxScopeFrame = scopeFrame(c.pageFirefox);
        c.scopedBlink = new ScrollbarPreview(c.blinkScopeFrame);
        c.scopedBlink->setAccessibleName(QStringLiteral("Blink, %1, Bereich").arg(names[k]));
        c.scopedFirefox = new FirefoxScrollbarPreview(c.firefoxScopeFrame);
        c.scopedFirefox->setAccessibleName(QStringLiteral("Firefox, %1, Bereich").arg(names[k]));
        // The one-pixel offset leaves the frame's grey showing as the line around the box.
        for (QWidget *scoped : std::initializer_list<QWidget *>{c.scopedBlink, c.scopedFirefox})
            scoped->move(1, 1);
        c.blinkScopeCaption = scopeCaption(c.pageBlink);
        c.firefoxScopeCaption = scopeCaption(c.pageFirefox);
        grid->addWidget(c.caption, 0, k + 1, Qt::AlignLeft | Qt::AlignBottom);
        grid->addWidget(c.pageBlink, 1, k + 1, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(c.pageFirefox, 2, k + 1, Qt::AlignLeft | Qt::AlignTop);
    }
    // The empty column after the last one takes the spare width.
    grid->setColumnStretch(columnCount + 1, 1);

    m_note = new QLabel;
    // Lines broken by hand: a wrapped label is laid out again for every
    // width the window's layout tries.
    m_note->setTextFormat(Qt::PlainText);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addWidget(m_note);
    // Gives every column, the note and the scope widgets a defined visibility before the first
    // real document arrives.
    setDocument(SchemeDocument{});
}

bool StudioPreview::columnShown(Column column) const
{
    // isHidden is used, not isVisible, because isVisible is false while the window itself is not
    // yet shown.
    return !cell(column).pageBlink->isHidden();
}

bool StudioPreview::scopeShown() const
{
    // The light column always has a document, so its frame always reflects the latest scope.
    return !m_cells[0].blinkScopeFrame->isHidden();
}

void StudioPreview::showColumn(Cell &c, const std::optional<SchemeDocument> &shown, bool dark, const QString &scope)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{c.caption, c.pageBlink, c.pageFirefox})
        widget->setVisible(shown.has_value());
    // For a hidden column, the scope widgets are left untouched; they are children of the hidden
    // page previews, so they stay out of sight anyway.
    if (!shown)
        return;
    const bool scoped = !scope.isEmpty();
    if (scoped) {
        const TColorScheme system = systemColors(shown->colors, dark);
        const SchemeOptions options = systemOptions(dark);
        c.pageBlink->setScheme(system, options);
        c.pageFirefox->setScheme(system, options);
        // The box size is set before the scheme, so setScheme keeps this size instead of the one
        // the bar would give. Each frame is two pixels larger, one on each side.
        const QSize box = scopedBoxSize(shown->options);
        c.scopedBlink->setBoxSize(box);
        c.scopedFirefox->setBoxSize(box);
        c.blinkScopeFrame->resize(box + QSize(2, 2));
        c.firefoxScopeFrame->resize(box + QSize(2, 2));
        c.scopedBlink->setScheme(shown->colors, shown->options);
        c.scopedFirefox->setScheme(shown->colors, shown->options);
        // The caption's colour is taken against the scheme's background, which systemColors also
        // left on the page.
        showScopeCaption(c.blinkScopeCaption, scope, shown->colors.Background);
        showScopeCaption(c.firefoxScopeCaption, scope, shown->colors.Background);
    } else {
        c.pageBlink->setScheme(shown->colors, shown->options);
        c.pageFirefox->setScheme(shown->colors, shown->options);
    }
    // The scoped previews show and hide with their frames.
    for (QWidget *widget : std::initializer_list<QWidget *>{c.blinkScopeFrame, c.firefoxScopeFrame, c.blinkScopeCaption,
                                                            c.firefoxScopeCaption})
        widget->setVisible(scoped);
}

void StudioPreview::setDocument(const SchemeDocument &document)
{
    // Trimming makes a scope of only spaces count as no scope.
    const QString scope = document.options.scope.trimmed();
    const std::optional<SchemeDocument> dark = darkDocument(document);
    std::optional<SchemeDocument> more;
    if (document.options.moreContrast == MoreContrast::Automatic)
        more = moreContrastDocument(document);
    // The light column is always given a document, so it is never hidden.
    showColumn(m_cells[size_t(Column::Light)], document, false, scope);
    showColumn(m_cells[size_t(Column::Dark)], dark, true, scope);
    showColumn(m_cells[size_t(Column::MoreContrast)], more, false, scope);
    // The line breaks are in the text itself, because the note does not wrap.
    m_note->setText(scope.isEmpty()
                        ? QStringLiteral("In CSS-Pixeln, wie die Browser zeichnen; Zeiger und Maustaste wirken wie "
                                         "dort.\nFirefox \u00FCbernimmt nur die Farben und zeichnet seine eigene "
                                         "Leiste.")
                        : QStringLiteral("Die Seite beh\u00E4lt die graue Leiste des Browsers;\ndas Schema gilt nur "
                                         "im Bereich \u201E%1\u201C.")
                              .arg(scope));
}

void StudioPreview::setShownState(PreviewState state)
{
    // Hidden previews get the state too, so a column that appears later already matches it.
    m_shown = state;
    for (Cell &c : m_cells) {
        c.pageBlink->setShownState(state);
        c.pageFirefox->setShownState(state);
        c.scopedBlink->setShownState(state);
        c.scopedFirefox->setShownState(state);
    }
}
