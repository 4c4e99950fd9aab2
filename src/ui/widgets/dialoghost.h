#pragma once

#include "colorvalues.h"
#include "schemedocument.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>
#include <atomic>
#include <functional>
#include <optional>

// The design settings and the remembered state of one file dialog. The window
// owns one of these per dialog for the whole run; running the dialog reads the
// settings and, when the user confirms, stores the chosen full path and filter.
struct TFileDialog {
    enum class Kind { Open, Save };

    Kind kind = Kind::Open;
    QStringList filters;        // in order, e.g. "HTML-Dokumente (*.html)"
    int filterIndex = 0;        // the filter selected when last confirmed
    QString fileName;           // the design-time name, then the last confirmed full path
    QString defaultExt;         // without the dot; appended to a name typed without one
    QString initialDir;         // empty: the file dialog chooses
    bool overwritePrompt = false;
    bool pathMustExist = false; // the folder of the typed name must exist
    QString placesFolder;       // a folder for the side bar, shown as placesLabel; empty for none
    QString placesLabel;
    // For a save dialog: where it starts instead when the folder it would
    // start in cannot be written (an installed presets' folder).
    QString writableFallbackDir;
};

// The colour dialog's state: the colour it opens with and returns, and its
// sixteen custom colours (direct colours; unset slots hold nullopt).
struct TColorDialog {
    TColor color = 0;
    std::array<std::optional<TColor>, 16> customColors{};
};

// What the dialog "Heutige Browser einstellen" works on: the document on the
// screen, whose options it shows and on OK replaces (its colours it only
// shows), and the colour and file dialogs it runs for the hover and active
// colours and for a dark variant from a scheme file.
struct TModernOptionsDialog {
    SchemeDocument document;
    TColorDialog *colorDialog = nullptr;
    TFileDialog *schemeDialog = nullptr;
};

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { Question, Error, Information };
enum class MessageAnswer { Ok, Yes, No };
enum class SaveAnswer { Save, Discard, Cancel };

// The window's one door to dialogs, message boxes and the browser. The
// program uses Qt's real dialogs; tests answer them.
class DialogHost
{
public:
    virtual ~DialogHost() = default;

    // Runs the colour dialog preset with dialog.color resolved. On OK stores
    // the chosen direct colour and the custom colours and returns true; on
    // cancel changes nothing and returns false.
    virtual bool runColorDialog(TColorDialog &dialog) = 0;

    // Runs a file dialog. On confirm stores the full path and the filter and
    // returns true; on cancel changes nothing and returns false.
    virtual bool runFileDialog(TFileDialog &dialog) = 0;

    // A message box without an owner window; the main window stays enabled.
    virtual MessageAnswer messageBox(const QString &text, const QString &caption,
                                     MessageButtons buttons, MessageIcon icon) = 0;

    // The program-wide error display: `message` is shown as given (the period
    // rule is applied before), caption "MyKolbrin", OK, error icon, modal to
    // the whole program.
    virtual void showError(const QString &message) = 0;

    // Runs "Heutige Browser einstellen". On OK stores the chosen options in
    // dialog.document and returns true; on Abbrechen the options stay as
    // they were (the colour dialog may have kept new custom colours) and it
    // returns false.
    virtual bool runModernOptionsDialog(TModernOptionsDialog &dialog) = 0;

    // Hands an address to the desktop's default browser; false when no
    // opener took it.
    virtual bool openUrl(const QUrl &url) = 0;

    // Runs `work` off the event loop, so that the window keeps drawing, and
    // returns when it has ended. When it takes longer than a moment a
    // progress dialog shows `label` with Abbrechen, modal to the program;
    // Abbrechen sets `cancelled`, which the work looks at to end early.
    virtual void runBusy(const QString &label, const std::function<void()> &work,
                         std::atomic<bool> &cancelled) = 0;

    // Asks "Möchten Sie die Änderungen an „NAME“ speichern?" with Speichern,
    // Verwerfen and Abbrechen, modal to the program; closing the box is
    // Abbrechen, so that nothing is lost by a slip.
    virtual SaveAnswer askToSaveChanges(const QString &documentName) = 0;

    // Asks for one of `items` (non-empty) in a list, the first one chosen at
    // the start, with OK and Abbrechen, modal to the program: the index of
    // the one taken, nothing for Abbrechen or a closed box.
    virtual std::optional<int> chooseItem(const QString &title, const QString &label, const QStringList &items) = 0;
};
