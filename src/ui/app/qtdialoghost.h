#pragma once

#include "dialoghost.h"

// The program's dialogs: Qt's real colour, file and message dialogs.
class QtDialogHost : public DialogHost
{
public:
    bool runColorDialog(TColorDialog &dialog) override;
    bool runFileDialog(TFileDialog &dialog) override;
    MessageAnswer messageBox(const QString &text, const QString &caption,
                             MessageButtons buttons, MessageIcon icon) override;
    void showError(const QString &message) override;
    bool runModernOptionsDialog(TModernOptionsDialog &dialog) override;
    bool openUrl(const QUrl &url) override;
    void runBusy(const QString &label, const std::function<void()> &work, std::atomic<bool> &cancelled) override;
    SaveAnswer askToSaveChanges(const QString &documentName) override;
    std::optional<int> chooseItem(const QString &title, const QString &label, const QStringList &items) override;

    // How long work runs before its progress dialog shows.
    static constexpr int busyDialogDelay = 400; // ms
};
