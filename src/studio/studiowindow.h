#pragma once

#include "browserpreview.h"
#include "dialoghost.h"
#include "pagemodernizing.h"
#include "schememodel.h"

#include <QMainWindow>
#include <QUndoStack>

class ColorFields;
class ContrastPane;
class ModernOptionsPanel;
class QLabel;
class QMenu;
class QTabWidget;
class RulesPane;
class StudioPreview;

// MyKolbrin Studio's main window: the scheme's colours, the style rules for
// today's browsers, live, and their contrast, with undo of every change and
// a question before unsaved changes would go.
class StudioWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit StudioWindow(DialogHost &dialogs, QWidget *parent = nullptr);

    // Opens a scheme file; a fault is shown as a German box naming the file,
    // and the document stays as it was. False when it did not open.
    bool openFile(const QString &fileName);
    // Reads a page's colours (.html, .htm, .css) as one change of the
    // document, as "Aus Webseite übernehmen" does.
    bool importPageFile(const QString &fileName);
    // A scheme opens, a page is read: by the name's ending.
    bool openOrImport(const QString &fileName);
    static bool isPageFileName(const QString &fileName);
    // A document handed over by another window: unsaved, "Unbenannt", one
    // step to undo back to the default.
    void openUnsaved(const SchemeDocument &document);
    // The scheme on standard input ("kolbrin-studio -"), as openUnsaved.
    bool openStandardInput();

    const SchemeDocument &document() const { return m_model.document(); }
    QUndoStack &undoStack() { return m_undo; }
    const QString &fileName() const { return m_fileName; }
    // "Unbenannt" before the first save, else the file's name.
    QString documentName() const;

    ColorFields *colorFields() const { return m_colors; }
    RulesPane *rulesPane() const { return m_rules; }
    ContrastPane *contrastPane() const { return m_contrast; }
    // Made when first asked for, or when its tab is first shown.
    ModernOptionsPanel *optionsPanel();
    StudioPreview *preview() const { return m_preview; }
    // The "Ansicht" menu's entries, one for each state of the preview.
    QList<QAction *> previewStateActions() const { return m_stateActions; }
    // The sentence of an option the form cannot take yet; empty when none.
    QLabel *optionsFaultLine() const { return m_optionsFault; }
    QTabWidget *formTabs() const { return m_formTabs; }

    void newDocument();
    void openDocument();
    bool save();
    bool saveAs();
    void importFromPage();
    void deriveFromColor();
    // A preset's colours and options as one change; the file stays.
    void applyPreset(const QString &fileName);
    void showInBrowser();
    // The rules in a copy of a page of the author's own site.
    void showOnOwnPage();

    // A change as one step on the undo stack; `field` lets a run of typing
    // in one field undo as one.
    void changeDocument(const SchemeDocument &document, const QString &text, const QString &field = {});

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildMenus();
    void buildContent();
    void showDocument();
    void updateTitle();
    // Whether the document may be replaced: no unsaved changes, or the
    // author saved or discarded them when asked.
    bool mayReplaceDocument();
    bool saveTo(const QString &fileName);
    void chooseColor(TColorRole role);
    void takeOptions();
    void rememberRecent(const QString &fileName);
    void fillRecentMenu();
    void fillPresetMenu();
    // Runs a command and shows what it throws as the German error box.
    template<typename Command>
    auto guarded(Command command) -> decltype(command());

    DialogHost &m_dialogs;
    SchemeModel m_model;
    QUndoStack m_undo;
    QString m_fileName;
    TFileDialog m_openDialog;
    TFileDialog m_saveDialog;
    TFileDialog m_pageDialog;
    TFileDialog m_exportDialog;
    OldPageDialogs m_oldPageDialogs;
    TFileDialog m_ownPageDialog;
    BrowserPreview m_browserPreview;
    TColorDialog m_colorDialog;
    TFileDialog m_darkDialog;
    ColorFields *m_colors = nullptr;
    RulesPane *m_rules = nullptr;
    ContrastPane *m_contrast = nullptr;
    ModernOptionsPanel *m_options = nullptr;
    StudioPreview *m_preview = nullptr;
    QList<QAction *> m_stateActions;
    QLabel *m_optionsFault = nullptr;
    QTabWidget *m_formTabs = nullptr;
    QWidget *m_optionsPage = nullptr;
    QMenu *m_recentMenu = nullptr;
    QMenu *m_presetMenu = nullptr;
};
