#include "runsettings.h"

#include <QSettings>
#include <QString>

void confineQtSettingsToThisRun()
{
    // A path below a device can never be created, so Qt's writes fail
    // quietly: nothing reaches the home folder, and there is no folder of
    // the run that a killed program would leave behind. The dialogs lose
    // nothing by it; the custom colours are handed to the colour dialog
    // before every run.
    const QString nowhere = QStringLiteral("/dev/null/kolbrin");
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, nowhere);
        QSettings::setPath(format, QSettings::SystemScope, nowhere);
    }
}
