#pragma once

#include "colorvalues.h"
#include "fakedialoghost.h"
#include "tform1.h"

#include <QTest>

#include <memory>

// The main window of a widget test: a fresh TForm1 with a stand-in for its
// dialogs, shown, under the classic system colours. A test class derives
// from it beside QObject, opens the window in init() and closes it in
// cleanup(), so no case sees what another left behind.
class WindowFixture
{
protected:
    // Makes the host and the window and shows it; false when the window was
    // not exposed.
    [[nodiscard]] bool openWindow(FakeDialogHost::Unqueued unqueued = FakeDialogHost::Unqueued::Cancel)
    {
        installSystemColorTable(classicSystemColorTable());
        m_host = std::make_unique<FakeDialogHost>(unqueued);
        m_form = std::make_unique<TForm1>(*m_host);
        m_form->show();
        return QTest::qWaitForWindowExposed(m_form.get());
    }

    // The window goes before the host it refers to.
    void closeWindow()
    {
        m_form.reset();
        m_host.reset();
    }

    std::unique_ptr<FakeDialogHost> m_host;
    std::unique_ptr<TForm1> m_form;
};
