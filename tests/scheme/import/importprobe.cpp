// Imports one page and tells how much memory the import took on top of
// what the process held before it: "<KiB> ok <face>" with the imported
// face colour as eight hexadecimal digits, or "<KiB> error: <text>".
#include "pageimport.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The process's peak resident memory in KiB. Not getrusage(): its maximum
// outlives exec and so starts at the size of the process that started this
// one.
long peakKiB()
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long peak = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            peak = std::atol(line + 6);
    std::fclose(status);
    return peak;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const QString page = QFile::decodeName(argv[1]);
    const long before = peakKiB();
    const PageImport imported = importPage(page);
    const long after = peakKiB();
    if (before < 0 || after < 0)
        return 3;
    const long grown = after - before;
    if (imported.ok())
        std::printf("%ld ok %08X\n", grown, unsigned(imported.scheme.Face));
    else
        std::printf("%ld error: %s\n", grown, imported.error.toUtf8().constData());
    return 0;
}
