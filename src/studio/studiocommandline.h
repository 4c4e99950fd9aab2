#pragma once

#include <QString>
#include <QStringList>

// What kolbrin-studio was asked for on its command line: help or the
// version (answered on standard output without a window), or the window
// with the files named, or a wrong call with its German reason.
struct StudioCommandLine {
    enum Action { Window, Help, Version, Wrong };
    Action action = Window;
    QStringList files; // as given; the first is opened
    QString fault;     // for Wrong
};

// `arguments` without the program's name. Qt's own options are not taken:
// they would be file names here.
StudioCommandLine parseStudioCommandLine(const QStringList &arguments);

QString studioHelpText();
QString studioVersionText();
