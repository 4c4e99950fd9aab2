#pragma once

#include "colorscheme.h"

#include <QString>
#include <QStringView>

#include <optional>

// The scheme as a document: the eight colours and everything that today's
// browsers can do beyond them. A plain value; copying copies all of it. The
// window holds one, the command-line tool reads and writes it, and the style
// rule builders (stylerules.h) take it whole.

// How the bar looks in Blink and WebKit: the classic raised bevels with arrow
// buttons, or a flat thumb on the track without buttons, as sites draw today.
enum class SchemeLook { Classic, Flat };

// A colour that is either derived from the scheme (automatic) or chosen.
struct ColorChoice {
    bool automatic = true;
    TColor color = 0; // only when not automatic

    static ColorChoice derived() { return {}; }
    static ColorChoice chosen(TColor color) { return {false, color}; }

    friend bool operator==(const ColorChoice &a, const ColorChoice &b)
    {
        return a.automatic == b.automatic && (a.automatic || a.color == b.color);
    }
};

// The colours for a page in dark mode, under prefers-color-scheme: dark.
struct DarkVariant {
    enum Kind { None, Automatic, FromFile };
    Kind kind = None;
    // FromFile: the scheme file the colours came from, as the user named it,
    // and its eight colours as they were read then. The document keeps the
    // colours, so a page never depends on that file still being there.
    QString fileName;
    TColorScheme colors = {};

    friend bool operator==(const DarkVariant &a, const DarkVariant &b)
    {
        if (a.kind != b.kind)
            return false;
        return a.kind != FromFile || (a.fileName == b.fileName && a.colors == b.colors);
    }
};

// What each option may be. Width is the bar's thickness in CSS pixels for
// Blink and WebKit; Firefox knows only auto and thin and gets thin below
// firefoxThinBelow. The radius rounds the thumb up to a pill (half the
// width); the gap, in the flat look, keeps the thumb off the track's edges
// and leaves it at least two pixels thick.
inline constexpr int minimumBarWidth = 2;
inline constexpr int maximumBarWidth = 64;
inline constexpr int defaultBarWidth = 16;
inline constexpr int firefoxThinBelow = 12;
inline constexpr int maximumRadius(int width) { return width / 2; }
inline constexpr int maximumGap(int width) { return (width - 2) / 2; }

// How the dark colours are switched on: by the system setting
// (prefers-color-scheme), by a selector on the page's root that the site's
// own theme toggle sets, or both: the selector, and the system setting
// unless the root carries the light selector.
enum class DarkSwitch { Media, Selector, Both };

// Under prefers-contrast: more, automatic gives the thumb, hover and active
// colours of the same hues at least 4.5:1 against the track.
enum class MoreContrast { None, Automatic };

// scrollbar-gutter: auto, stable, stable both-edges.
enum class ScrollbarGutter { Auto, Stable, BothEdges };

inline QString defaultDarkSelector() { return QStringLiteral("[data-theme=\"dark\"]"); }
inline QString defaultLightSelector() { return QStringLiteral("[data-theme=\"light\"]"); }

struct SchemeOptions {
    SchemeLook look = SchemeLook::Classic;
    int width = defaultBarWidth;
    int radius = 0;
    int gap = 0;
    ColorChoice hover;
    ColorChoice active;
    DarkVariant dark;
    // The elements the rules are for: empty for the whole page, else a
    // selector list as the author typed it (".sidebar", "pre, .log").
    QString scope;
    // The horizontal bar's thickness in CSS pixels; none: the width.
    std::optional<int> height;
    DarkSwitch darkSwitch = DarkSwitch::Media;
    QString darkSelector = defaultDarkSelector();
    QString lightSelector = defaultLightSelector();
    // The prefix of the colours' custom properties (--PREFIX-thumb, ...);
    // empty: the rules carry the colours as plain values.
    QString vars;
    MoreContrast moreContrast = MoreContrast::None;
    ScrollbarGutter gutter = ScrollbarGutter::Auto;

    int horizontalHeight() const { return height.value_or(width); }

    bool isDefault() const { return *this == SchemeOptions{}; }
    // Whether the thumb takes another colour under the pointer and while
    // pressed: always in the flat look; in the classic one only for a chosen
    // colour, as classic bars did.
    bool thumbShowsHover() const { return look == SchemeLook::Flat || !hover.automatic; }
    bool thumbShowsActive() const { return look == SchemeLook::Flat || !active.automatic; }
    friend bool operator==(const SchemeOptions &, const SchemeOptions &) = default;
};

struct SchemeDocument {
    TColorScheme colors = DefaultScheme;
    SchemeOptions options;

    friend bool operator==(const SchemeDocument &, const SchemeDocument &) = default;
};

// Empty when every option lies in its range (width, then radius and gap
// against that width), else a German sentence naming the first that does
// not, and what it accepts.
QString optionsFault(const SchemeOptions &options);

// The words of the scheme file and the command line, and back; the words
// are read without regard to letter case.
QLatin1StringView lookName(SchemeLook look); // "classic", "flat"
std::optional<SchemeLook> parseLook(QStringView text);
QLatin1StringView darkKindName(DarkVariant::Kind kind); // "none", "auto", "file"
QLatin1StringView darkSwitchName(DarkSwitch value); // "media", "selector", "both"
std::optional<DarkSwitch> parseDarkSwitch(QStringView text);
QLatin1StringView moreContrastName(MoreContrast value); // "none", "auto"
std::optional<MoreContrast> parseMoreContrast(QStringView text);
QLatin1StringView gutterName(ScrollbarGutter value); // "auto", "stable", "both-edges"
std::optional<ScrollbarGutter> parseGutter(QStringView text);
