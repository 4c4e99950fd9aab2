#pragma once

#include "dialoghost.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <functional>
#include <optional>

// Answers the window's dialogs from queues the test fills beforehand and
// records what the window asked. A dialog with no queued answer is cancelled
// (a Yes/No box answered No, any other box OK), so a test never hangs on it.
class FakeDialogHost : public DialogHost
{
public:
    // Whether a dialog with no queued answer is a fault the test wants to
    // see (noted in `unexpected`), or the answer the test relies on, as for
    // tests that only look at what the window asked.
    enum class Unqueued { Unexpected, Cancel };

    explicit FakeDialogHost(Unqueued unqueued = Unqueued::Unexpected)
        : m_unqueued(unqueued)
    {
    }

    using ColorAnswer = std::function<bool(TColorDialog &)>;
    using FileAnswer = std::function<bool(TFileDialog &)>;
    using OptionsAnswer = std::function<bool(TModernOptionsDialog &)>;

    struct Message {
        QString text;
        QString caption;
        MessageButtons buttons;
        MessageIcon icon;
    };

    // The user confirms `color` (always a direct colour, as the real dialog
    // gives it).
    static ColorAnswer confirmColor(TColor color)
    {
        return [color](TColorDialog &dialog) {
            dialog.color = color;
            return true;
        };
    }
    // The user presses OK without touching anything: the preset comes back
    // resolved to a direct colour.
    static ColorAnswer confirmUnchanged()
    {
        return [](TColorDialog &dialog) {
            dialog.color = TColor(ColorToRGB(dialog.color));
            return true;
        };
    }
    static ColorAnswer cancelColor()
    {
        return [](TColorDialog &) { return false; };
    }

    // The user confirms `path` as typed into the file dialog (the real dialog
    // hands back the full path, default extension added).
    static FileAnswer confirmFile(const QString &path)
    {
        return [path](TFileDialog &dialog) {
            dialog.fileName = path;
            return true;
        };
    }
    static FileAnswer cancelFile()
    {
        return [](TFileDialog &) { return false; };
    }

    // The user sets `options` in "Heutige Browser einstellen" and presses
    // OK, or presses Abbrechen after changing them.
    static OptionsAnswer confirmOptions(const SchemeOptions &options)
    {
        return [options](TModernOptionsDialog &dialog) {
            dialog.document.options = options;
            return true;
        };
    }
    static OptionsAnswer cancelOptions(const SchemeOptions &changedTo)
    {
        return [changedTo](TModernOptionsDialog &dialog) {
            dialog.document.options = changedTo;
            return false;
        };
    }

    std::deque<ColorAnswer> colorAnswers;
    std::deque<FileAnswer> fileAnswers;
    std::deque<MessageAnswer> messageAnswers;
    std::deque<OptionsAnswer> optionsAnswers;
    std::deque<SaveAnswer> saveAnswers;
    // The index each list question takes; nothing: Abbrechen.
    std::deque<std::optional<int>> itemAnswers;
    struct ItemQuestion {
        QString title;
        QString label;
        QStringList items;
    };
    QList<ItemQuestion> itemQuestions;
    QStringList saveQuestions; // the document name each close question named

    QList<TColor> colorPresets;            // dialog.color as each colour dialog opened
    QList<const TFileDialog *> fileDialogs; // which file dialog ran, in order
    QList<SchemeDocument> optionsOffered;  // the document each options dialog opened with
    QStringList fileNamesOffered;          // its file name as it opened
    QList<Message> messages;
    QStringList errors;
    QList<QUrl> urls;
    QStringList unexpected;            // only with Unqueued::Unexpected

    bool runColorDialog(TColorDialog &dialog) override
    {
        colorPresets.append(dialog.color);
        if (colorAnswers.empty()) {
            noteUnexpected(QStringLiteral("colour dialog"));
            return false;
        }
        ColorAnswer answer = std::move(colorAnswers.front());
        colorAnswers.pop_front();
        return answer(dialog);
    }

    bool runFileDialog(TFileDialog &dialog) override
    {
        fileDialogs.append(&dialog);
        fileNamesOffered.append(dialog.fileName);
        if (fileAnswers.empty()) {
            noteUnexpected(QStringLiteral("file dialog"));
            return false;
        }
        FileAnswer answer = std::move(fileAnswers.front());
        fileAnswers.pop_front();
        return answer(dialog);
    }

    MessageAnswer messageBox(const QString &text, const QString &caption, MessageButtons buttons,
                             MessageIcon icon) override
    {
        messages.append({text, caption, buttons, icon});
        if (messageAnswers.empty()) {
            noteUnexpected(QStringLiteral("message box: ") + text);
            return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
        }
        const MessageAnswer answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }

    SaveAnswer askToSaveChanges(const QString &documentName) override
    {
        saveQuestions.append(documentName);
        if (saveAnswers.empty()) {
            noteUnexpected(QStringLiteral("save question: ") + documentName);
            return SaveAnswer::Cancel;
        }
        const SaveAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }

    std::optional<int> chooseItem(const QString &title, const QString &label, const QStringList &items) override
    {
        itemQuestions.append({title, label, items});
        if (itemAnswers.empty()) {
            noteUnexpected(QStringLiteral("list question: ") + label);
            return std::nullopt;
        }
        const std::optional<int> answer = itemAnswers.front();
        itemAnswers.pop_front();
        return answer;
    }

    bool runModernOptionsDialog(TModernOptionsDialog &dialog) override
    {
        optionsOffered.append(dialog.document);
        if (optionsAnswers.empty()) {
            noteUnexpected(QStringLiteral("options dialog"));
            return false;
        }
        OptionsAnswer answer = std::move(optionsAnswers.front());
        optionsAnswers.pop_front();
        return answer(dialog);
    }

    void showError(const QString &message) override { errors.append(message); }

    // How a busy dialog is answered: the work runs to its end, the user
    // presses Abbrechen before the work starts, or as it has just ended.
    enum class Busy { Wait, CancelAtOnce, CancelAtEnd };
    Busy busyAnswer = Busy::Wait;
    QStringList busyLabels; // each busy dialog's text, in order

    void runBusy(const QString &label, const std::function<void()> &work, std::atomic<bool> &cancelled) override
    {
        busyLabels.append(label);
        if (busyAnswer == Busy::CancelAtOnce)
            cancelled = true;
        work();
        if (busyAnswer == Busy::CancelAtEnd)
            cancelled = true;
    }

    // Whether the desktop had an opener for the addresses.
    bool urlsOpen = true;

    bool openUrl(const QUrl &url) override
    {
        urls.append(url);
        return urlsOpen;
    }

    // Every queued answer used and nothing asked that was not expected.
    bool allAnswered() const
    {
        return colorAnswers.empty() && fileAnswers.empty() && messageAnswers.empty() && optionsAnswers.empty()
            && itemAnswers.empty() && unexpected.isEmpty();
    }

private:
    void noteUnexpected(const QString &what)
    {
        if (m_unqueued == Unqueued::Unexpected)
            unexpected.append(what);
    }

    Unqueued m_unqueued;
};
