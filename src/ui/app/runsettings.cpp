#include "runsettings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace {

// The user's private runtime folder, which the desktop empties at logout, so
// not even a run that is killed leaves its folder behind for long.
QString runFolderTemplate()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : runtime + QStringLiteral("/kolbrin-XXXXXX");
}

} // namespace

void confineQtSettingsToThisRun()
{
    // A function-local static, so it is built before the first dialog creates
    // Qt's program-wide dialog data and is therefore torn down after it: the
    // colour dialog writes its custom colours when that data is destroyed at
    // exit, and the folder must still be there to take them. QSettings would
    // re-create a folder removed earlier and leave it behind.
    static const QString pattern = runFolderTemplate();
    static QTemporaryDir runFolder = pattern.isEmpty() ? QTemporaryDir() : QTemporaryDir(pattern);

    // Without a folder of its own the settings go to a path no one can create:
    // Qt's writes then fail quietly and nothing leaks into the home folder.
    const QString folder = runFolder.isValid() ? runFolder.path()
                                               : QStringLiteral("/dev/null/kolbrin");

    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, folder);
        QSettings::setPath(format, QSettings::SystemScope, folder);
    }
}
