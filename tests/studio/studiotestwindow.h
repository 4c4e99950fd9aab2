#pragma once

// The Studio's window as its offscreen suites open it: the remembered files
// and the window's size in a folder of the suite's own, every dialog answered
// by the stand-in host.

#include "fakedialoghost.h"
#include "studiowindow.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Once per suite, before the first window: the settings go to `folder`.
inline void keepStudioSettingsIn(const QTemporaryDir &folder)
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.filePath(QStringLiteral("config")));
    QApplication::setOrganizationName(QStringLiteral("MyKolbrin"));
    QApplication::setApplicationName(QStringLiteral("kolbrin-studio-test"));
}

// Each case: a window shown with nothing remembered.
inline void openStudioWindow(std::unique_ptr<FakeDialogHost> &dialogs, std::unique_ptr<StudioWindow> &window)
{
    QSettings().clear();
    dialogs = std::make_unique<FakeDialogHost>();
    window = std::make_unique<StudioWindow>(*dialogs);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// The window goes without a question unless the case left changes, and it
// asked nothing the case did not answer.
inline void closeStudioWindow(std::unique_ptr<FakeDialogHost> &dialogs, std::unique_ptr<StudioWindow> &window)
{
    window->undoStack().setClean();
    window.reset();
    QCOMPARE(dialogs->unexpected, QStringList());
    dialogs.reset();
}
