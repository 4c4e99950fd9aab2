/*
 * Holds one scheme document in m_model and keeps the colour fields, options form, preview,
 * contrast and rules in step with it. Edits push a changed copy through changeDocument as a
 * DocumentChange, so they reach m_model by way of m_undo, and the model's changed signal repaints
 * the views. The stack's clean state marks the saved document, and mayReplaceDocument asks before
 * unsaved work is replaced. File commands run inside guarded, which turns KolbrinError and memory
 * failures into dialogs.
 */
#include "studiowindow.h"

#include "colorfields.h"
#include "contrastpane.h"
#include "derive.h"
#include "documentchange.h"
#include "exportsave.h"
#include "kolbrinerrors.h"
#include "modernoptionspanel.h"
#include "pagemodernizing.h"
#include "pagereading.h"
#include "presetfolder.h"
#include "recentfiles.h"
#include "rulespane.h"
#include "schemefile.h"
#include "studiopreview.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString schemeFilter = QStringLiteral("Farbschemata (*.kwm)");

// A preset's name for the menu: "hoher-kontrast.kwm" as "Hoher Kontrast".
QString presetLabel(const QString &fileName)
{
    // SkipEmptyParts drops the pieces around doubled or edge hyphens, so every word has a first
    // letter to raise; only that letter changes, and "a--b.kwm" gives "A B".
    QStringList words = QFileInfo(fileName).completeBaseName().split(u'-', Qt::SkipEmptyParts);
    for (QString &word : words)
        word[0] = word[0].toUpper();
    return words.join(u' ');
}

} // namespace

StudioWindow::StudioWindow(DialogHost &dialogs, QWidget *parent)
    : QMainWindow(parent)
    , m_dialogs(dialogs)
{
    // The descriptions live as members: runFileDialog returns whether the user chose, and the
    // chosen name is then read from the description's fileName.
    m_openDialog.kind = TFileDialog::Kind::Open;
    m_openDialog.filters = {schemeFilter};
    m_saveDialog.kind = TFileDialog::Kind::Save;
    m_saveDialog.filters = {schemeFilter};
    m_saveDialog.defaultExt = QStringLiteral("kwm");
    m_saveDialog.overwritePrompt = true;
    m_saveDialog.pathMustExist = true;
    m_darkDialog.kind = TFileDialog::Kind::Open;
    m_darkDialog.filters = {schemeFilter};
    prepareExportDialog(m_exportDialog);
    m_pageDialog.kind = TFileDialog::Kind::Open;
    m_pageDialog.filters = {QStringLiteral("Webseiten und Stilvorlagen (*.html *.htm *.css)")};
    m_ownPageDialog.kind = TFileDialog::Kind::Open;
    m_ownPageDialog.filters = {QStringLiteral("HTML-Seiten (*.html *.htm *.xhtml)"),
                               QStringLiteral("Alle Dateien (*)")};
    const QString presets = presetFolder();
    for (TFileDialog *dialog : {&m_openDialog, &m_saveDialog, &m_darkDialog}) {
        dialog->placesFolder = presets;
        dialog->placesLabel = QStringLiteral("Vorlagen");
    }

    setAcceptDrops(true);
    // buildContent comes first because buildMenus connects the copy action to m_rules, which
    // buildContent creates.
    buildContent();
    buildMenus();
    // From here on each setDocument on the model repaints the views, while the document the model
    // already holds is shown directly below.
    connect(&m_model, &SchemeModel::changed, this, &StudioWindow::showDocument);
    connect(&m_undo, &QUndoStack::cleanChanged, this, &StudioWindow::updateTitle);
    showDocument();
    updateTitle();
    // A first start takes a good part of the screen, as much as the preview,
    // the contrast and a screenful of rules want; later ones their last size.
    const QSize wanted(1200, 860);
    // The size is nine tenths of the free area, bounded by the wanted size: a free 1280×800 gives
    // 1152×720, and with no screen the wanted size stands.
    const QSize room = screen() ? screen()->availableSize() * 9 / 10 : wanted;
    resize(wanted.boundedTo(room));
    // A stored geometry replaces that size; on a first start the value is empty and
    // restoreGeometry changes nothing.
    restoreGeometry(QSettings().value(QStringLiteral("Fenster/Geometrie")).toByteArray());
}

// Runs a command and turns KolbrinError and std::bad_alloc into an error dialog, while other
// exceptions pass on.
template<typename Command>
auto StudioWindow::guarded(Command command) -> decltype(command())
{
    try {
        return command();
    } catch (const KolbrinError &error) {
        m_dialogs.showError(error.message());
    } catch (const std::bad_alloc &) {
        m_dialogs.showError(QStringLiteral("Daf\u00FCr reicht der Speicher nicht"));
    }
    // Reached only after a caught error: a value-made result, which is false for the bool
    // commands, so callers such as openFile report failure.
    return decltype(command())();
}

void StudioWindow::buildContent()
{
    m_colors = new ColorFields(this);
    m_rules = new RulesPane(this);
    m_contrast = new ContrastPane(this);
    m_preview = new StudioPreview(this);
    m_optionsFault = new QLabel(this);
    m_optionsFault->setWordWrap(true);
    m_optionsFault->setTextFormat(Qt::PlainText);
    // Typed colours name the role as the field, so typing in one colour field merges into one undo
    // step; a colour from the dialog (chooseColor) names no field and stays its own step.
    connect(m_colors, &ColorFields::colorTyped, this, [this](TColorRole role, TColor color) {
        SchemeDocument changed = document();
        changed.colors[role] = color;
        changeDocument(changed, ColorFields::roleLabel(role) + QStringLiteral(" \u00E4ndern"),
                       QString::fromLatin1(colorRoleName(role)));
    });
    connect(m_colors, &ColorFields::swatchClicked, this, &StudioWindow::chooseColor);

    // Colours and options on the left, a tab each, so that each page's
    // letters are its own beside the menu bar's; the preview, the contrast
    // and the rules on the right, always in view.
    // A column that scrolls when the window is smaller than what it holds,
    // rather than squeezing its widgets over each other.
    const auto scrolling = [this](QWidget *inner) {
        auto *scroll = new QScrollArea(this);
        scroll->setWidget(inner);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        return scroll;
    };
    auto *colorsPage = new QWidget(this);
    auto *colorsLayout = new QVBoxLayout(colorsPage);
    colorsLayout->addWidget(m_colors);
    colorsLayout->addStretch(1);
    // The options form is built when its tab is first shown: twenty fields
    // the window need not make before its first paint.
    m_optionsPage = new QWidget(this);
    auto *optionsLayout = new QVBoxLayout(m_optionsPage);
    // The fault label sits first for now; optionsPanel later inserts the panel at index 0, above
    // it.
    optionsLayout->addWidget(m_optionsFault);
    optionsLayout->addStretch(1);
    m_formTabs = new QTabWidget(this);
    m_formTabs->addTab(scrolling(colorsPage), QStringLiteral("&Farben"));
    m_formTabs->addTab(scrolling(m_optionsPage), QStringLiteral("&Optionen"));
    connect(m_formTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            optionsPanel();
    });

    auto *results = new QWidget(this);
    auto *resultsLayout = new QVBoxLayout(results);
    resultsLayout->addWidget(m_preview);
    resultsLayout->addWidget(m_contrast);
    resultsLayout->addWidget(m_rules, 1);
    // Room for a screenful of rules, whatever the preview takes.
    m_rules->setMinimumHeight(fontMetrics().lineSpacing() * 16);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_formTabs);
    splitter->addWidget(scrolling(results));
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({fontMetrics().averageCharWidth() * 48, fontMetrics().averageCharWidth() * 110});
    setCentralWidget(splitter);
}

ModernOptionsPanel *StudioWindow::optionsPanel()
{
    // Built from the document of that moment; later documents reach it through showDocument, which
    // passes it by while it is null.
    if (!m_options) {
        m_options = new ModernOptionsPanel(m_dialogs, {document(), &m_colorDialog, &m_darkDialog}, m_optionsPage);
        static_cast<QVBoxLayout *>(m_optionsPage->layout())->insertWidget(0, m_options);
        connect(m_options, &ModernOptionsPanel::optionsChanged, this, &StudioWindow::takeOptions);
    }
    return m_options;
}

void StudioWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Datei"));
    // Commands that read or write files run inside guarded, so a failure shows a dialog instead of
    // leaving the slot by exception.
    file->addAction(QStringLiteral("&Neu"), QKeySequence::New, this, [this] { guarded([this] { newDocument(); }); });
    file->addAction(QStringLiteral("\u00D6&ffnen\u2026"), QKeySequence::Open, this,
                    [this] { guarded([this] { openDocument(); }); });
    m_recentMenu = file->addMenu(QStringLiteral("&Zuletzt ge\u00F6ffnet"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &StudioWindow::fillRecentMenu);
    // Save and save-as need no guarded of their own, because saveTo runs its write inside one.
    file->addAction(QStringLiteral("&Speichern"), QKeySequence::Save, this, [this] { save(); });
    file->addAction(QStringLiteral("Speichern &unter\u2026"), QKeySequence::SaveAs, this, [this] { saveAs(); });
    file->addAction(QStringLiteral("E&xportieren\u2026"), this,
                    [this] { guarded([this] { return exportWithDialog(m_dialogs, m_exportDialog, document(), m_fileName); }); });
    file->addSeparator();
    file->addAction(QStringLiteral("Aus &Webseite \u00FCbernehmen\u2026"), this, &StudioWindow::importFromPage);
    file->addAction(QStringLiteral("A&lte Seite modernisieren\u2026"), this,
                    [this] { guarded([this] { modernizeOldPageFile(m_dialogs, m_oldPageDialogs); }); });
    file->addAction(QStringLiteral("Schema aus einer F&arbe\u2026"), this, &StudioWindow::deriveFromColor);
    m_presetMenu = file->addMenu(QStringLiteral("&Vorlagen"));
    connect(m_presetMenu, &QMenu::aboutToShow, this, &StudioWindow::fillPresetMenu);
    file->addAction(QStringLiteral("Im &Browser ansehen"), this, [this] { guarded([this] { showInBrowser(); }); });
    file->addAction(QStringLiteral("Auf ei&gener Seite ansehen\u2026"), this,
                    [this] { guarded([this] { showOnOwnPage(); }); });
    file->addSeparator();
    file->addAction(QStringLiteral("B&eenden"), QKeySequence::Quit, this, &QWidget::close);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    QAction *undo = m_undo.createUndoAction(this, QStringLiteral("&R\u00FCckg\u00E4ngig"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_undo.createRedoAction(this, QStringLiteral("&Wiederholen"));
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    // Ctrl+Shift+C copies the whole tab in view, leaving plain Ctrl+C to a selection inside a
    // pane.
    edit->addAction(QStringLiteral("CSS &kopieren"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), m_rules,
                    &RulesPane::copyShown);

    QMenu *view = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    auto *states = new QActionGroup(this);
    const std::pair<QString, PreviewState> entries[] = {{QStringLiteral("In &Ruhe"), PreviewState::Rest},
                                                        {QStringLiteral("Unter dem &Zeiger"), PreviewState::Hover},
                                                        {QStringLiteral("&Gedr\u00FCckt"), PreviewState::Pressed}};
    for (const auto &[text, state] : entries) {
        QAction *action = view->addAction(text, this, [this, state] { m_preview->setShownState(state); });
        action->setCheckable(true);
        action->setChecked(state == PreviewState::Rest);
        states->addAction(action);
        m_stateActions << action;
    }

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    help->addAction(QStringLiteral("\u00DCber MyKolbrin &Studio"), this, [this] {
        m_dialogs.messageBox(QStringLiteral("MyKolbrin Studio %1\n\nBildlaufleisten f\u00FCr heutige Browser.")
                                 .arg(QApplication::applicationVersion()),
                             QStringLiteral("\u00DCber MyKolbrin Studio"), MessageButtons::Ok,
                             MessageIcon::Information);
    });
}

QString StudioWindow::documentName() const
{
    return m_fileName.isEmpty() ? QStringLiteral("Unbenannt") : QFileInfo(m_fileName).fileName();
}

void StudioWindow::showDocument()
{
    // The options panel is passed by until it exists, and optionsPanel gives it the document of
    // that moment when it builds it.
    m_colors->showScheme(document().colors);
    if (m_options)
        m_options->showDocument(document());
    m_preview->setDocument(document());
    m_rules->showDocument(document(), m_fileName);
    m_contrast->showDocument(document());
}

void StudioWindow::updateTitle()
{
    setWindowTitle(documentName() + QStringLiteral("[*] \u2013 MyKolbrin Studio"));
    setWindowModified(!m_undo.isClean());
    // The Sass mixin and the Tailwind utility are named after the file.
    m_rules->showDocument(document(), m_fileName);
}

void StudioWindow::changeDocument(const SchemeDocument &changed, const QString &text, const QString &field)
{
    // An equal document pushes no step, so picking the colour already set adds nothing to undo and
    // marks nothing modified.
    if (changed == document())
        return;
    // The command takes the model's current document as its before; push runs redo at once, which
    // sets the model, and the model's changed signal repaints the views.
    m_undo.push(new DocumentChange(m_model, changed, text, field));
}

bool StudioWindow::mayReplaceDocument()
{
    // Clean means the document is the saved or opened one, also after undoing back to it, so
    // nothing is asked.
    if (m_undo.isClean())
        return true;
    switch (m_dialogs.askToSaveChanges(documentName())) {
    // Saving can fail or be cancelled in its dialog; save then returns false and the document is
    // not replaced.
    case SaveAnswer::Save: return save();
    case SaveAnswer::Discard: return true;
    case SaveAnswer::Cancel: break;
    }
    return false;
}

void StudioWindow::newDocument()
{
    if (!mayReplaceDocument())
        return;
    // setDocument repaints the rules with the old file name before it is cleared, and updateTitle
    // below writes them again with the new one.
    m_model.setDocument(SchemeDocument{});
    m_fileName.clear();
    m_undo.clear();
    updateTitle();
}

void StudioWindow::openDocument()
{
    // The save question comes before the file dialog, and cancelling either leaves the document as
    // it was.
    if (!mayReplaceDocument() || !m_dialogs.runFileDialog(m_openDialog))
        return;
    openFile(m_openDialog.fileName);
}

bool StudioWindow::openFile(const QString &fileName)
{
    // The read comes first: when it throws, guarded returns false and the document, file name and
    // stack stay as they were.
    const bool opened = guarded([&] {
        const SchemeRead read = LoadSchemeDocument(fileName);
        m_model.setDocument(read.document);
        // The name is stored absolute, so a relative name and its full path make one entry in the
        // recent list.
        m_fileName = QFileInfo(fileName).absoluteFilePath();
        m_undo.clear();
        updateTitle();
        rememberRecent(m_fileName);
        if (!read.warnings.isEmpty())
            m_dialogs.messageBox(QStringLiteral("In \u201E%1\u201C lie\u00DFen sich nicht alle Werte lesen:\n\n%2")
                                     .arg(QDir::toNativeSeparators(fileName), read.warnings.join(u'\n')),
                                 QStringLiteral("\u00D6ffnen"), MessageButtons::Ok, MessageIcon::Information);
        return true;
    });
    return opened;
}

void StudioWindow::openUnsaved(const SchemeDocument &handedOver)
{
    // The stack is cleared on an empty document and the handed-over one is pushed as a step, so it
    // counts as unsaved and one undo gives the empty scheme.
    m_model.setDocument(SchemeDocument{});
    m_fileName.clear();
    m_undo.clear();
    changeDocument(handedOver, QStringLiteral("Schema aus dem klassischen Fenster"));
    updateTitle();
}

bool StudioWindow::openStandardInput()
{
    // Reading comes before openUnsaved, so a failing read leaves the current document alone.
    return guarded([&] {
        openUnsaved(LoadSchemeDocumentFromStandardInput().document);
        return true;
    });
}

bool StudioWindow::isPageFileName(const QString &fileName)
{
    // The suffix is compared in lower case, so "Seite.HTML" counts; every other suffix, .kwm or
    // not, is opened as a scheme.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == u"html" || suffix == u"htm" || suffix == u"css";
}

bool StudioWindow::openOrImport(const QString &fileName)
{
    return isPageFileName(fileName) ? importPageFile(fileName) : openFile(fileName);
}

bool StudioWindow::importPageFile(const QString &fileName)
{
    return guarded([&] {
        // A scheme given to the callback becomes one undoable step on the current document and
        // keeps its file name and stack, so no question is needed first.
        return readSchemeFromPage(m_dialogs, fileName, [this](const SchemeDocument &document) {
            changeDocument(document, QStringLiteral("Aus Webseite \u00FCbernehmen"));
        });
    });
}

bool StudioWindow::save()
{
    return m_fileName.isEmpty() ? saveAs() : saveTo(m_fileName);
}

bool StudioWindow::saveAs()
{
    m_saveDialog.fileName = m_fileName;
    if (!m_dialogs.runFileDialog(m_saveDialog))
        return false;
    return saveTo(m_saveDialog.fileName);
}

bool StudioWindow::saveTo(const QString &fileName)
{
    return guarded([&] {
        // The file is written before any state changes, so a failed write keeps the old name and
        // the modified mark.
        WriteSchemeDocument(fileName, document());
        m_fileName = QFileInfo(fileName).absoluteFilePath();
        // This step becomes the saved one: undoing past it shows the document modified again, and
        // redoing back to it shows it clean.
        m_undo.setClean();
        updateTitle();
        rememberRecent(m_fileName);
        return true;
    });
}

// Every change of the form is a step; one that the form cannot take yet (a
// selector half typed) waits with its sentence in view and changes nothing.
void StudioWindow::takeOptions()
{
    const QString fault = m_options->fault();
    m_optionsFault->setText(fault);
    if (!fault.isEmpty())
        return;
    SchemeDocument changed = document();
    changed.options = m_options->options();
    // Typing in one field undoes as one step.
    const QWidget *field = QApplication::focusWidget();
    // The field is "option:" followed by the focused widget's objectName, which keeps it apart
    // from colour role names; with no focus widget the field is empty and the step never merges.
    changeDocument(changed, QStringLiteral("Optionen \u00E4ndern"),
                   field ? QStringLiteral("option:") + field->objectName() : QString());
}

void StudioWindow::chooseColor(TColorRole role)
{
    m_colorDialog.color = document().colors[role];
    if (!m_dialogs.runColorDialog(m_colorDialog))
        return;
    SchemeDocument changed = document();
    changed.colors[role] = m_colorDialog.color;
    changeDocument(changed, ColorFields::roleLabel(role) + QStringLiteral(" \u00E4ndern"));
}

void StudioWindow::rememberRecent(const QString &fileName)
{
    // A default QSettings uses the organisation and application names that main sets, the same
    // store fillRecentMenu reads.
    QSettings settings;
    settings.setValue(QStringLiteral("Zuletzt"), withRecentFile(settings.value(QStringLiteral("Zuletzt")).toStringList(),
                                                                fileName));
}

void StudioWindow::fillRecentMenu()
{
    m_recentMenu->clear();
    const QStringList files = QSettings().value(QStringLiteral("Zuletzt")).toStringList();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString fileName = files.at(i);
        // Numbers as the letters: file names may hold any character.
        const QString label = QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(fileName).replace(
            u'&', QStringLiteral("&&")));
        // A file gone since then fails in openFile's guarded read: the error shows, the document
        // stays, and the name stays in the list.
        m_recentMenu->addAction(label, this, [this, fileName] {
            if (mayReplaceDocument())
                openFile(fileName);
        });
    }
    m_recentMenu->setEnabled(true);
    if (files.isEmpty())
        m_recentMenu->addAction(QStringLiteral("(keine)"))->setEnabled(false);
}

void StudioWindow::importFromPage()
{
    if (m_dialogs.runFileDialog(m_pageDialog))
        importPageFile(m_pageDialog.fileName);
}

// The colours from one, the face's; the options stay the author's.
void StudioWindow::deriveFromColor()
{
    m_colorDialog.color = document().colors.Face;
    if (!m_dialogs.runColorDialog(m_colorDialog))
        return;
    SchemeDocument changed = document();
    changed.colors = deriveScheme(m_colorDialog.color);
    changeDocument(changed, QStringLiteral("Schema aus einer Farbe"));
}

void StudioWindow::applyPreset(const QString &fileName)
{
    // The preset is applied as a change to the current document rather than opened: the file name
    // stays, so saving writes the current file, not the preset.
    guarded([&] {
        const SchemeRead read = LoadSchemeDocument(fileName);
        changeDocument(read.document, QStringLiteral("Vorlage ") + presetLabel(fileName));
    });
}

void StudioWindow::showInBrowser()
{
    m_browserPreview.show(document(), m_dialogs);
}

void StudioWindow::showOnOwnPage()
{
    if (m_dialogs.runFileDialog(m_ownPageDialog))
        m_browserPreview.showOwnPage(m_ownPageDialog.fileName, document(), m_dialogs);
}

void StudioWindow::fillPresetMenu()
{
    m_presetMenu->clear();
    const QString folder = presetFolder();
    // An empty folder gives no presets instead of listing a QDir of an empty path, which is the
    // working directory; the files are sorted by name.
    const QStringList names =
        folder.isEmpty() ? QStringList() : QDir(folder).entryList({QStringLiteral("*.kwm")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const QString fileName = QDir(folder).filePath(name);
        m_presetMenu->addAction(presetLabel(fileName).replace(u'&', QStringLiteral("&&")), this,
                                [this, fileName] { applyPreset(fileName); });
    }
    if (names.isEmpty())
        m_presetMenu->addAction(QStringLiteral("(keine gefunden)"))->setEnabled(false);
}

void StudioWindow::closeEvent(QCloseEvent *event)
{
    // A cancelled save question keeps the window open, and the geometry is stored only when the
    // window really closes.
    if (!mayReplaceDocument()) {
        event->ignore();
        return;
    }
    QSettings().setValue(QStringLiteral("Fenster/Geometrie"), saveGeometry());
    event->accept();
}

void StudioWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().size() == 1
        && event->mimeData()->urls().front().isLocalFile())
        event->acceptProposedAction();
}

void StudioWindow::dropEvent(QDropEvent *event)
{
    // Only drops that dragEnterEvent accepted arrive here, and those hold exactly one local URL.
    const QString fileName = event->mimeData()->urls().front().toLocalFile();
    event->acceptProposedAction();
    // An import is an undoable step and asks nothing, while opening a scheme replaces the document
    // and asks first.
    if (isPageFileName(fileName))
        importPageFile(fileName);
    else if (mayReplaceDocument())
        openFile(fileName);
}
