#pragma once

// Qt's own dialogs keep custom colours and file history in the user's
// QtProject.conf. The program keeps nothing between runs, so those settings
// are pointed where nothing can be written. Call once, after the application
// object exists and before any dialog runs.
void confineQtSettingsToThisRun();
