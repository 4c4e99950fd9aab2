// Runs one file write in a process of its own, so that a test can run it as
// another user or under a file size limit:
//     faultwriter scheme|page|bigpage FILE [MAX-FILE-SIZE]
//     faultwriter fill FILE CHARACTER COUNT
// (bigpage: 8 MiB, long enough to be killed while it is written; fill: a
// page of COUNT times CHARACTER, so that saves running at once can be told
// apart)
// Prints "ok", or the error's class and message, on standard output.
#include "colorscheme.h"
#include "kolbrinerrors.h"
#include "pagefile.h"
#include "schemefile.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3 || argc > 5)
        return 2;
    const bool fill = std::strcmp(argv[1], "fill") == 0;
    if (fill != (argc == 5))
        return 2;
    if (argc == 4) {
        // Writing beyond the limit then fails with EFBIG instead of killing
        // the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = rlim_t(std::strtoull(argv[3], nullptr, 10));
        const rlimit fsize = {limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &fsize) != 0)
            return 2;
    }
    const QString fileName = QString::fromLocal8Bit(argv[2]);
    try {
        if (std::strcmp(argv[1], "scheme") == 0)
            WriteSchemeFile(fileName, DefaultScheme);
        else if (fill)
            WritePageFile(fileName, QString(qsizetype(std::strtoull(argv[4], nullptr, 10)), QLatin1Char(argv[3][0])));
        else if (std::strcmp(argv[1], "bigpage") == 0)
            WritePageFile(fileName, QString(8 * 1024 * 1024, u'p'));
        else
            WritePageFile(fileName, QString(4096, u'p'));
    } catch (const EIniFileException &error) {
        std::printf("EIniFileException: %s\n", error.what());
        return 1;
    } catch (const EFCreateError &error) {
        std::printf("EFCreateError: %s\n", error.what());
        return 1;
    } catch (const EWriteError &error) {
        std::printf("EWriteError: %s\n", error.what());
        return 1;
    }
    std::printf("ok\n");
    return 0;
}
