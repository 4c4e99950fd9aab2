/*
 * Finds the studio program and starts it detached, with a scheme document's bytes on its standard
 * input. studioProgram() prefers an executable kolbrin-studio in this program's own folder and
 * otherwise searches PATH; an empty result means neither was found. openInStudio() writes the
 * document into a temporary file, points the child's standard input at that file and its output at
 * the null device, and turns each failing step into a KolbrinError with a German message.
 */
#include "studiolauncher.h"

#include "kolbrinerrors.h"
#include "schemefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

QString studioProgram()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kolbrin-studio"));
    // isExecutable() is false for a missing file too, so an absent copy beside the program falls
    // through to the PATH search.
    if (QFileInfo(beside).isExecutable())
        return beside;
    // An empty string here is what openInStudio() reports as not installed.
    return QStandardPaths::findExecutable(QStringLiteral("kolbrin-studio"));
}

void openInStudio(const SchemeDocument &document)
{
    const QString program = studioProgram();
    if (program.isEmpty())
        throw KolbrinError(QStringLiteral("MyKolbrin Studio ist nicht installiert (kolbrin-studio fehlt)"));
    // The file is the child's standard input, opened before it starts; it
    // may go as soon as the child runs. Only the user can read it.
    QTemporaryFile input(QDir::tempPath() + QStringLiteral("/kolbrin-XXXXXX.kwm"));
    const QByteArray bytes = SchemeDocumentBytes(document);
    // The child reads the file by name, so every byte must be written and flushed before it
    // starts; a short write counts as a failure.
    if (!input.open() || input.write(bytes) != bytes.size() || !input.flush())
        throw KolbrinError(QStringLiteral("Das Schema kann MyKolbrin Studio nicht \u00FCbergeben werden: %1")
                               .arg(input.errorString()));
    QProcess studio;
    studio.setProgram(program);
    studio.setArguments({QStringLiteral("-")});
    studio.setStandardInputFile(input.fileName());
    studio.setStandardOutputFile(QProcess::nullDevice());
    // The program, argument and both redirections set above are used only by this call.
    if (!studio.startDetached())
        throw KolbrinError(QStringLiteral("MyKolbrin Studio l\u00E4sst sich nicht starten: %1").arg(studio.errorString()));
}
