/*
 * Builds the ::-webkit-scrollbar rules for one theme in the classic or flat look. webkitLookRules
 * wraps the palette, the selector function and themedOnly in a Builder; classicRules or flatRules
 * then call rule() in a fixed order, and the blocks keep that order. Sizes come out as pixels, or,
 * with parameters set, as Sass parameters and kolbrin-glyph calls. Which rules exist still depends
 * on the numeric values, such as a positive radius or unequal width and height.
 */
#include "lookrules.h"

namespace {

QString px(int value)
{
    // Zero is written bare and any other value in pixels, e.g. 12 gives "12px" and 0 gives "0".
    return value == 0 ? QStringLiteral("0") : QString::number(value) + QStringLiteral("px");
}

QString at(int x)
{
    // Gives both background-position coordinates the same value, e.g. 3 gives "3px 3px".
    return px(x) + u' ' + px(x);
}

// The 16-pixel glyph sits in the middle of a wider or narrower button, on
// whole pixels so that it stays sharp; pressed, one pixel down and right.
int glyphOffset(int thickness)
{
    // Integer division truncates towards zero: thickness 20 gives 2, 17 gives 0, 15 gives 0
    // (-1/2), 10 gives -3. The Sass function below reproduces this with ceil for negative offsets
    // and floor otherwise.
    return (thickness - 16) / 2;
}

// A size as the rules write it, or its parameter.
QString size(const LookShape &shape, int value, const char *parameter)
{
    // With parameters, the value becomes the parameter's name, e.g. "$width"; otherwise it is
    // written through px.
    return shape.parameters ? u'$' + QLatin1StringView(parameter) : px(value);
}

// The glyph's place in a button as thick as the bar's `parameter`.
QString glyphAt(const LookShape &shape, int thickness, const char *parameter, int shift)
{
    // Example without parameters: thickness 20 and shift 1 give offset 2+1, so "3px 3px".
    if (!shape.parameters)
        return at(glyphOffset(thickness) + shift);
    // With parameters, both coordinates get the same call, e.g. "kolbrin-glyph($width, 1)
    // kolbrin-glyph($width, 1)", so Sass computes the offset from the parameter's value.
    const QString call = QStringLiteral("kolbrin-glyph($") + QLatin1StringView(parameter) + QStringLiteral(", ")
        + QString::number(shift) + u')';
    return call + u' ' + call;
}

// Sizes and layout declarations go through here without the themed argument that color() passes as
// true.
StyleDeclaration plain(const char *name, const QString &value)
{
    return cssDeclaration(QLatin1StringView(name), value);
}

// Collects the rules of one theme in call order. It holds references to the palette and the
// selector function, so both must outlive it; webkitLookRules keeps the builder within its own
// call.
class Builder
{
public:
    Builder(const ThemePalette &colors, const PseudoSelectors &selectors, bool themedOnly)
        : m_colors(colors), m_selectors(selectors), m_themedOnly(themedOnly)
    {
    }

    // Looks the colour up in the palette by name and marks the declaration themed, so themedOnly
    // keeps it.
    StyleDeclaration color(const char *property, const char *name) const
    {
        return cssDeclaration(QLatin1StringView(property), m_colors(QLatin1StringView(name)), true);
    }

    void rule(std::initializer_list<const char *> pseudos, const QList<StyleDeclaration> &declarations)
    {
        // With themedOnly, only themed declarations survive; otherwise every declaration is kept.
        QList<StyleDeclaration> kept;
        for (const StyleDeclaration &declaration : declarations) {
            if (declaration.themed || !m_themedOnly)
                kept << declaration;
        }
        // A rule left without declarations is skipped, so a later theme writing only themed values
        // produces no empty blocks.
        if (kept.isEmpty())
            return;
        QStringList selectors;
        // Each pseudo-element may expand to several selectors, e.g. one for the element and one
        // for its descendants, and all of them share one rule.
        for (const char *pseudo : pseudos)
            selectors << m_selectors(QString::fromLatin1(pseudo));
        m_blocks << cssRule(selectors, kept);
    }

    const ThemePalette &colors() const { return m_colors; }
    QList<CssBlock> blocks() const { return m_blocks; }

private:
    const ThemePalette &m_colors;
    const PseudoSelectors &m_selectors;
    bool m_themedOnly;
    QList<CssBlock> m_blocks;
};

void barRules(Builder &b, const LookShape &shape)
{
    // The bar's width applies to vertical bars and its height to horizontal ones; the track colour
    // is set on both the bar and the track.
    b.rule({"::-webkit-scrollbar"}, {plain("width", size(shape, shape.width, "width")),
                                     plain("height", size(shape, shape.height, "height")),
                                     b.color("background-color", "track")});
    b.rule({"::-webkit-scrollbar-track"}, {b.color("background-color", "track")});
}

void thumbStateRules(Builder &b, const LookShape &shape)
{
    if (shape.showHover)
        b.rule({"::-webkit-scrollbar-thumb:hover"}, {b.color("background-color", "thumb-hover")});
    if (shape.showActive)
        b.rule({"::-webkit-scrollbar-thumb:active"}, {b.color("background-color", "thumb-active")});
}

void classicRules(Builder &b, const LookShape &shape)
{
    barRules(b, shape);
    // The first shadow in the list lies on top: the dark shadow's right
    // column and bottom row cover the ends of the light's top row and left
    // column, and the inner pair likewise, as on a classic raised button.
    const ThemePalette &c = b.colors();
    StyleDeclaration raised{QStringLiteral("box-shadow"),
                          {QStringLiteral("inset -1px -1px ") + c(QLatin1StringView("dark-shadow")),
                           QStringLiteral("inset 1px 1px ") + c(QLatin1StringView("light")),
                           QStringLiteral("inset -2px -2px ") + c(QLatin1StringView("shadow")),
                           QStringLiteral("inset 2px 2px ") + c(QLatin1StringView("highlight"))},
                          true};
    // Thumb and buttons share the face colour and the raised edge, written as one themed
    // box-shadow declaration with four values.
    b.rule({"::-webkit-scrollbar-thumb", "::-webkit-scrollbar-button"},
           {b.color("background-color", "thumb"), raised});
    // Only a positive radius writes border-radius; with 0 the thumb keeps square corners.
    if (shape.radius > 0)
        b.rule({"::-webkit-scrollbar-thumb"}, {plain("border-radius", size(shape, shape.radius, "radius"))});
    thumbStateRules(b, shape);
    // Buttons are squares as thick as the vertical bar: both sides use width, and the glyph is
    // centred for that thickness.
    b.rule({"::-webkit-scrollbar-button"},
           {plain("display", QStringLiteral("block")), plain("width", size(shape, shape.width, "width")),
            plain("height", size(shape, shape.width, "width")), plain("background-repeat", QStringLiteral("no-repeat")),
            plain("background-position", glyphAt(shape, shape.width, "width", 0))});
    // Hiding these leaves one button at each end of a bar, the decrement at the start and the
    // increment at the end.
    b.rule({"::-webkit-scrollbar-button:start:increment", "::-webkit-scrollbar-button:end:decrement"},
           {plain("display", QStringLiteral("none"))});
    // A pressed button swaps the raised edge for a one-pixel inset ring in the shadow colour, and
    // its glyph moves one pixel down and right.
    b.rule({"::-webkit-scrollbar-button:active"},
           {cssDeclaration(QStringLiteral("box-shadow"), QStringLiteral("inset 0 0 0 1px ") + c(QLatin1StringView("shadow")),
                           true),
            plain("background-position", glyphAt(shape, shape.width, "width", 1))});
    // Horizontal buttons get their own size and glyph place only when the heights differ; with
    // equal sizes, the general button rule already fits them.
    if (shape.height != shape.width) {
        b.rule({"::-webkit-scrollbar-button:horizontal"},
               {plain("width", size(shape, shape.height, "height")), plain("height", size(shape, shape.height, "height")),
                plain("background-position", glyphAt(shape, shape.height, "height", 0))});
        b.rule({"::-webkit-scrollbar-button:horizontal:active"},
               {plain("background-position", glyphAt(shape, shape.height, "height", 1))});
    }
    // Each direction's image comes from its own palette entry; as a themed declaration, it is
    // written again for each later theme.
    b.rule({"::-webkit-scrollbar-button:vertical:decrement"}, {b.color("background-image", "arrow-up")});
    b.rule({"::-webkit-scrollbar-button:vertical:increment"}, {b.color("background-image", "arrow-down")});
    b.rule({"::-webkit-scrollbar-button:horizontal:decrement"}, {b.color("background-image", "arrow-left")});
    b.rule({"::-webkit-scrollbar-button:horizontal:increment"}, {b.color("background-image", "arrow-right")});
    // The corner takes the thumb colour in the classic look; flatRules uses the track colour
    // instead.
    b.rule({"::-webkit-scrollbar-corner"}, {b.color("background-color", "thumb")});
}

void flatRules(Builder &b, const LookShape &shape)
{
    barRules(b, shape);
    QList<StyleDeclaration> thumb{b.color("background-color", "thumb")};
    if (shape.radius > 0)
        thumb << plain("border-radius", size(shape, shape.radius, "radius"));
    // Example: gap 2 writes "2px solid transparent", and padding-box clipping keeps the thumb
    // colour off that border, so the thumb sits 2 pixels in from the track's edges.
    if (shape.gap > 0)
        thumb << plain("border", size(shape, shape.gap, "gap") + QStringLiteral(" solid transparent"))
              << plain("background-clip", QStringLiteral("padding-box"));
    b.rule({"::-webkit-scrollbar-thumb"}, thumb);
    thumbStateRules(b, shape);
    // The flat look has no arrow buttons at all.
    b.rule({"::-webkit-scrollbar-button"}, {plain("display", QStringLiteral("none"))});
    b.rule({"::-webkit-scrollbar-corner"}, {b.color("background-color", "track")});
}

} // namespace

// As glyphOffset: half the difference to the glyph's 16 pixels, cut
// towards zero, and a bare 0 as the rules write it.
const char sassGlyphFunction[] = "@function kolbrin-glyph($size, $shift) {\n"
                                 "  $offset: math.div($size - 16px, 2);\n"
                                 "  @if $offset < 0 {\n"
                                 "    $offset: math.ceil($offset);\n"
                                 "  } @else {\n"
                                 "    $offset: math.floor($offset);\n"
                                 "  }\n"
                                 "  $offset: $offset + $shift * 1px;\n"
                                 "  @if math.div($offset, 1px) == 0 {\n"
                                 "    @return 0;\n"
                                 "  }\n"
                                 "  @return $offset;\n"
                                 "}\n";

LookShape LookShape::of(const SchemeOptions &options)
{
    // The seven values fill the members in order; parameters keeps its default of false, and the
    // scssForm path sets it separately.
    return {options.look,           options.width, options.horizontalHeight(), options.radius, options.gap,
            options.thumbShowsHover(), options.thumbShowsActive()};
}

QList<CssBlock> webkitLookRules(const LookShape &shape, const ThemePalette &colors, const PseudoSelectors &selectors,
                                bool themedOnly)
{
    Builder builder(colors, selectors, themedOnly);
    // Any look other than Flat gets the classic rules.
    if (shape.look == SchemeLook::Flat)
        flatRules(builder, shape);
    else
        classicRules(builder, shape);
    return builder.blocks();
}
