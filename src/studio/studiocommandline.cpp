/*
 * Turns the arguments into one action for main: help, the version, a wrong call with its German
 * reason, or the window with at most one file. The scan stops at the first help, version or
 * unknown option, so "--help --bogus" gives help and "--bogus --help" gives an error. The two
 * texts are what main prints for those actions.
 */
#include "studiocommandline.h"

#include "kolbrinversion.h"

StudioCommandLine parseStudioCommandLine(const QStringList &arguments)
{
    StudioCommandLine line;
    bool onlyFiles = false;
    for (const QString &argument : arguments) {
        // A lone "-" names standard input and so counts as a file, and after "--" every argument
        // is a file, "--help" too.
        if (onlyFiles || !argument.startsWith(u'-') || argument == u"-") {
            line.files << argument;
        } else if (argument == u"--") {
            onlyFiles = true;
        } else if (argument == u"--help" || argument == u"-h") {
            return {StudioCommandLine::Help, {}, {}};
        } else if (argument == u"--version") {
            return {StudioCommandLine::Version, {}, {}};
        } else {
            return {StudioCommandLine::Wrong, {},
                    QStringLiteral("Unbekannte Option \"%1\"; \"kolbrin-studio --help\" nennt alle").arg(argument)};
        }
    }
    // The files are counted only after the scan, so "a b --help" still gives help, while "a b" is
    // a wrong call with the count 2.
    if (line.files.size() > 1)
        return {StudioCommandLine::Wrong, {},
                QStringLiteral("Es kann nur eine Datei ge\u00F6ffnet werden, nicht %1").arg(line.files.size())};
    return line;
}

QString studioHelpText()
{
    return QStringLiteral("Aufruf: kolbrin-studio [DATEI]\n"
                          "       kolbrin-studio --help | --version\n"
                          "\n"
                          "MyKolbrin Studio stellt Bildlaufleisten f\u00FCr heutige Browser zusammen: die Farben,\n"
                          "die Optionen und eine Vorschau, wie Blink und Firefox sie zeichnen, mit den\n"
                          "Stilregeln zum Kopieren.\n"
                          "\n"
                          "DATEI ist ein Schema (.kwm), das ge\u00F6ffnet wird, oder eine Seite (.html, .htm,\n"
                          ".css), deren Farben \u00FCbernommen werden; \"-\" liest ein Schema von der\n"
                          "Standardeingabe, als ungespeichertes Dokument.\n"
                          "\n"
                          "Optionen:\n"
                          "  -h, --help  diese Hilfe zeigen\n"
                          "  --version   die Version zeigen\n"
                          "  --          alles danach ist ein Dateiname\n");
}

QString studioVersionText()
{
    return QStringLiteral("kolbrin-studio " KOLBRIN_FILE_VERSION "\n");
}
