#pragma once

// One real browser for many screenshots: a driver under node
// (tests/validate/shoot-<engine>.mjs) that keeps the browser open and takes a
// page a line. Chromium runs headless; Firefox and WebKitGTK show a window on
// an Xvfb display of the shooter's own, which is photographed, so the
// pictures of those two are the whole 640 x 480 screen with the page
// somewhere on it.
//
// Every wait is bounded; a driver that overruns is killed with all it
// started (it runs in a process group of its own).

#include "displaysession.h"

#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include <sys/types.h>

enum class Engine { Chromium, Firefox, WebKit };

// The media features a page is shown under.
struct ShotMedia {
    bool dark = false;   // prefers-color-scheme: dark
    bool forced = false; // forced-colors: active
    bool more = false;   // prefers-contrast: more
};

class BrowserShooter
{
public:
    explicit BrowserShooter(Engine engine);
    BrowserShooter(const BrowserShooter &) = delete;
    BrowserShooter &operator=(const BrowserShooter &) = delete;
    ~BrowserShooter();

    // Starts the display (for Firefox and WebKit), the driver and the
    // browser. False with error() when any of them does not come up.
    [[nodiscard]] bool start();
    void stop();

    // Shows `page` under `asked` and returns the screenshot as RGB32; a null
    // image with error() when the browser did not show it. `*seen`: the
    // media features as the page matched them, which tells what the browser
    // could not be made to emulate.
    QImage shoot(const QString &page, const ShotMedia &asked, ShotMedia *seen = nullptr);

    Engine engine() const { return m_engine; }
    QString error() const { return m_error; }

private:
    bool readAnswer(QByteArray *answer, int timeoutMs);
    void killGroup();
    bool fail(const QString &message);

    Engine m_engine;
    QTemporaryDir m_folder;
    std::unique_ptr<DisplaySession> m_display;
    QProcess m_driver;
    pid_t m_group = 0;    // the driver's process group, the browser's too
    QByteArray m_pending; // what the driver said past the last whole line
    int m_shots = 0;
    QString m_error;
};
