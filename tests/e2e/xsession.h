#pragma once

// What every test of the real program under Xvfb shares: the X server, the
// xdotool calls that stand in for the user's mouse and keyboard, the window
// manager's close message, screenshots, and the program itself started with
// a home, temporary and runtime folder of its own.
//
// The helpers fail the calling test through QTest and return an empty value
// then; a test checks QTest::currentTestFailed() where it must stop early.
// A wait asks until what it waits for has happened, within waiting.h's
// generous bound, and its failure names what it waited for and how long.

#include "displaysession.h"
#include "processrun.h"

#include <functional>

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// An X server of its own and the user's hands on it.
class XSession
{
public:
    XSession() = default;
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;
    ~XSession();

    // Starts the X server of the shared display session.
    void start();
    QString display() const { return m_session.display(); }
    const DisplaySession &session() const { return m_session; }

    // Runs xdotool and gives its output; a failure or a hang fails the test.
    QString xdo(const QStringList &args);
    ProcessRun runXdotool(const QStringList &args) const;

    // The first visible window whose title matches the regular expression;
    // empty when there is none.
    QString visibleWindow(const QString &title) const;
    // The same, once there is one.
    QString waitForWindow(const QString &title);
    bool windowExists(const QString &title);
    void waitUntilGone(const QString &title);
    // The window's name exactly as the X server holds it.
    QString windowName(const QString &window);
    // Position and size of the client area, as xdotool reports them.
    QRect windowGeometry(const QString &window);

    // The program's visible windows, menus included: a menu has no title to
    // be found by.
    QStringList programWindows();
    // The topmost of the program's visible windows that is not in `before`,
    // once there is one.
    QString waitForNewWindow(const QStringList &before);
    void waitUntilClosed(const QString &window);

    // Mouse button `button` at a client point of `window`.
    void click(const QString &window, QPoint at, int button = 1);
    // A click that opens a window titled `title`, and that window once it is
    // there. A click taken in the moment a dialog before it closes can be
    // lost to the program, so one that brings no window within a few seconds
    // is given again, all within the one bound of waiting.h.
    QString clickForWindow(const QString &window, QPoint at, const QString &title);
    // The same for a click that opens a window without a title, a menu: the
    // first of the program's windows that was not there before.
    QString clickForNewWindow(const QString &window, QPoint at, int button = 1);
    // The same for keys or clicks of the caller's (`act`), given again in
    // the same way: only for an act that, given twice, does no more than once.
    QString actForNewWindow(const std::function<void()> &act);
    // Moves the pointer out of every window's way: no hover, no tooltip.
    void parkPointer();
    // Gives `window` the focus (a bare server has no window manager to do it)
    // and presses the keys one after the other.
    void keys(const QString &window, const QStringList &keys);
    // Focuses the dialog, replaces the text of its focused field and presses Enter.
    void typeInto(const QString &window, const QString &text);
    // What a window manager sends when the user clicks the close button.
    void sendClose(const QString &window);

    // The open colour dialog takes `html` (#RRGGBB) in its HTML field and OK.
    void chooseColour(const QString &html);
    // The same, for the colour dialog that a click at `at` of `main` opens.
    void chooseColourThrough(const QString &main, QPoint at, const QString &html);
    // `button` of the main window opens a save dialog, which saves to `path`.
    void saveThrough(const QString &main, QPoint button, const QString &path);
    // "Schema Laden" loads `path` through the open dialog.
    void openThrough(const QString &main, const QString &path);

    // The window's pixels (`import -window`); a null image after a failure.
    QImage screenshot(const QString &window);
    // The screen's pixels within `area`.
    QImage screenshot(const QRect &area);

private:
    // Gives `window` the focus and waits until the server has it there.
    bool focus(const QString &window);
    QImage importImage(const QStringList &args);
    // The topmost of the program's visible windows not in `before`, or none.
    QString newWindow(const QStringList &before);
    // Does `act` until `opened` holds, again after a few seconds without it.
    void repeatUntil(const std::function<void()> &act, const std::function<bool()> &opened, const QString &what);

    DisplaySession m_session{DisplaySession::Kind::X11};
};

// The real program, started with folders nobody else uses, so a test can see
// everything it leaves behind.
class KolbrinProgram
{
public:
    KolbrinProgram() = default;
    KolbrinProgram(const KolbrinProgram &) = delete;
    KolbrinProgram &operator=(const KolbrinProgram &) = delete;
    ~KolbrinProgram();

    // Starts the program on the session's display with `arguments` and
    // waits for its main window. `extra` is added to its environment.
    void start(XSession &x, const QStringList &arguments = {},
               const QProcessEnvironment &extra = QProcessEnvironment());
    // Starts it on any display and waits for nothing; false when it cannot
    // start. Its standard input and output are the test's to use.
    [[nodiscard]] bool launch(const DisplaySession &display, const QStringList &arguments = {},
                              const QProcessEnvironment &extra = QProcessEnvironment());
    QString mainWindow() const { return m_main; }
    QProcess &process() { return m_process; }

    // Waits for the end of a run that was asked to end; fails the test if it
    // does not end normally with exit code 0.
    void waitForCleanExit();
    void kill();
    bool running() const { return m_process.state() != QProcess::NotRunning; }

    QString home() const { return m_home->path(); }
    QString temp() const { return m_temp->path(); }
    QString runtime() const { return m_runtime->path(); }
    // Everything below the three folders, as paths relative to each; empty
    // when the run left nothing.
    QStringList leftovers() const;

private:
    QProcess m_process;
    QString m_main;
    std::unique_ptr<QTemporaryDir> m_home, m_temp, m_runtime;
};

// Waits until the file holds exactly `bytes`; a failure shows what it holds.
void waitForFile(const QString &path, const QByteArray &bytes);

// Window titles as patterns for XSession::waitForWindow, as Qt's German
// dialogs and the program give them.
inline const QString mainTitlePattern = QStringLiteral("^Vorlind MyKolbrin$");
inline const QString saveTitle = QStringLiteral("^Speichern unter");
inline const QString openTitle = QStringLiteral("ffnen"); // "Öffnen"
inline const QString colourTitle = QStringLiteral("^Farbauswahl");
inline const QString questionTitle = QStringLiteral("^Altes Schema verwerfen");

// Client-area points of the controls, from the window's fixed layout.
inline const QPoint newScheme(70, 18);
inline const QPoint loadScheme(197, 18);
inline const QPoint saveScheme(325, 18);
inline const QPoint generateCode(102, 243);
inline const QPoint savePage(294, 243);
inline const QPoint faceSwatch(114, 205);
