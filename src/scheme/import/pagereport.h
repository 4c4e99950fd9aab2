#pragma once

#include "pageresolve.h"

#include <QStringList>

namespace PageImportPrivate {

// The German lines of the import's report about its colours: the page's
// background when it is left white, each role left at its default with the
// reason, each colour laid over the background. `linksSkipped` says that a
// missing colour may stand in a style sheet that was not read.
QStringList colourReport(const PageColours &colours, bool linksSkipped);

} // namespace PageImportPrivate
