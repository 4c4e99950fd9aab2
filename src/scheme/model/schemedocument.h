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

struct SchemeOptions {
    SchemeLook look = SchemeLook::Classic;
    int width = defaultBarWidth;
    int radius = 0;
    int gap = 0;
    ColorChoice hover;
    ColorChoice active;
    DarkVariant dark;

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
