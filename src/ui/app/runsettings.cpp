#include "runsettings.h"

// Placeholder until the run-scoped settings land.
void confineQtSettingsToThisRun() {}
