#pragma once

// A display server of a test's own, for real programs to show their windows
// on: an X server (Xvfb) or a headless Wayland compositor (weston with its
// pixman renderer, so its screenshooter can read the pixels back). Every
// suite that runs a real window starts its display here.
//
// The functions return what happened and say why in error(); the test
// asserts: QVERIFY2(session.start(), qPrintable(session.error())).

#include <QImage>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A window as the Wayland compositor holds it.
struct WaylandView {
    QString role;  // "xdg_toplevel", "xdg_popup", ...
    QString title; // a top-level window's title, empty for others
    QString appId;
    qint64 pid = 0; // the client's process
    QRect bounds;  // on the screen, the client's own decorations included
    QRect opaque;  // the part the client declared opaque: the window's content
};

class DisplaySession
{
public:
    enum class Kind { X11, Wayland };

    explicit DisplaySession(Kind kind = Kind::X11, QSize screen = QSize(1024, 768));
    DisplaySession(const DisplaySession &) = delete;
    DisplaySession &operator=(const DisplaySession &) = delete;
    ~DisplaySession();

    // Starts the server and waits until clients can connect.
    [[nodiscard]] bool start();
    // Ends the server; the destructor does it too.
    void stop();
    bool running() const { return m_server.state() == QProcess::Running; }

    Kind kind() const { return m_kind; }
    QSize screenSize() const { return m_screen; }
    // ":3" for X; the compositor's socket as an absolute path for Wayland,
    // so that a client may keep an XDG_RUNTIME_DIR of its own.
    QString display() const { return m_display; }
    QString error() const { return m_error; }

    // `base` made a client of this display and of no other: DISPLAY or
    // WAYLAND_DISPLAY set, the other one removed, and Qt's platform plugin
    // chosen without a fallback.
    QProcessEnvironment clientEnvironment(
        QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;

    // The whole screen as RGB32: ImageMagick's import of the root window on
    // X, weston-screenshooter on Wayland. A null image after a failure.
    QImage screenshot();

    // Wayland only: the clients' windows in the compositor's scene, from
    // weston-debug; `ok` tells whether the scene could be read.
    QList<WaylandView> waylandViews(bool *ok = nullptr);

    // Everything the server said, for a failure message.
    QString log();

private:
    bool fail(const QString &message);
    bool startX();
    bool startWayland();

    Kind m_kind;
    QSize m_screen;
    QProcess m_server;
    std::unique_ptr<QTemporaryDir> m_folder; // the compositor's runtime folder and log
    QString m_display;
    QString m_error;
};
