#include "runsettings.h"

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

void confineQtSettingsToThisRun()
{
    // A function-local static, so it is built before the first dialog creates
    // Qt's program-wide dialog data and is therefore torn down after it: the
    // colour dialog writes its custom colours when that data is destroyed at
    // exit, and the folder must still be there to take them. QSettings would
    // re-create a folder removed earlier and leave it behind.
    static QTemporaryDir runFolder;

    // Without a temporary folder the settings go to a path no one can create:
    // Qt's writes then fail quietly and nothing leaks into the home folder.
    const QString folder = runFolder.isValid() ? runFolder.path()
                                               : QStringLiteral("/dev/null/kolbrin");

    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, folder);
        QSettings::setPath(format, QSettings::SystemScope, folder);
    }
}
