#pragma once

#include <QtGlobal>

#include <future>
#include <thread>

// Prepares the fonts on a thread of its own while the application sets itself
// up: first fontconfig reads its configuration files and caches, the longest
// single step before the window can paint text, and one that needs nothing
// from Qt; once prepareApplication() names the screen, the same thread reads
// the design font's file and fills Qt's font database. The window's first
// text then finds them ready. Created before the application object, it
// starts reading at once; the destructor waits for the thread.
class FontPreparation
{
public:
    FontPreparation();
    FontPreparation(const FontPreparation &) = delete;
    FontPreparation &operator=(const FontPreparation &) = delete;
    ~FontPreparation();

    // Hands the thread the screen the design font is for.
    void matchDesignFont(qreal devicePixelRatio, qreal logicalDpi);
    // Returns once the thread is done.
    void wait();

private:
    struct Screen {
        qreal devicePixelRatio;
        qreal logicalDpi;
    };
    // Declared before the promise, so that the promise, destroyed first,
    // releases a thread that still waits for the screen.
    std::jthread m_thread;
    std::promise<Screen> m_screen;
    bool m_screenGiven = false;
};

// Everything the program sets up between creating the application object and
// creating its window: Qt's settings for the run alone, German dialogs, the
// classic style, the design font for the screen and the palette's system
// colours. The fonts come from the FontPreparation's thread. The window icon
// follows once the first window has painted. Shared by the program and the
// probes that test its start; the overload without fonts prepares them from
// here on.
void prepareApplication(FontPreparation &fonts);
void prepareApplication();

// The standard dialogs and message box buttons speak German.
void installGermanDialogs();
// The program's icon on its windows, once the first window has painted.
void setWindowIconAfterFirstPaint();
