#include "pagefile.h"

// Placeholder until the page file lands.
void WritePageFile(const QString &, const QString &) {}
