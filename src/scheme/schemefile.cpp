#include "schemefile.h"

// Placeholder until the profile-file layer lands.
void WriteSchemeFile(const QString &, const TColorScheme &) {}

TColorScheme ReadSchemeFile(const QString &)
{
    return {};
}
