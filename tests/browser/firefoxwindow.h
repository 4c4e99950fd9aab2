#pragma once

// Debian's Firefox ESR as a user sees it: an ordinary window on an Xvfb
// display of its own (its headless screenshot leaves the scrollbars out),
// in a throw-away profile with overlay scrollbars off, one device pixel per
// CSS pixel, no colour management and every network service off; the
// pointer is moved and pressed with xdotool.

#include "displaysession.h"

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QString>

#include <functional>

class FirefoxWindow
{
public:
    FirefoxWindow();
    FirefoxWindow(const FirefoxWindow &) = delete;
    FirefoxWindow &operator=(const FirefoxWindow &) = delete;
    ~FirefoxWindow();

    // Opens `page` with its profile and home under `folder` and waits until
    // the screen stands still with `ready` true of it.
    [[nodiscard]] bool open(const QString &folder, const QString &page, const std::function<bool(const QImage &)> &ready);

    // Moves the pointer to `at` on the screen, or presses or releases the
    // left button there.
    enum class Pointer { Move, Press, Release };
    [[nodiscard]] bool pointer(Pointer action, const QPoint &at);

    // The screen once it stands still with `ready` true of it, within 20 s.
    [[nodiscard]] bool settledShot(const std::function<bool(const QImage &)> &ready, QImage *shot);

    QString error() const { return m_error; }

private:
    bool fail(const QString &message);

    DisplaySession m_display;
    QProcess m_firefox;
    QString m_error;
};
