/*
 * Turns error numbers into the system's message, trimmed of trailing dots and blanks, and ignores
 * SIGXFSZ so that oversized writes fail.
 */
#include "systemerrors.h"

#include <csignal>
#include <cstring>

QString systemReason(int error)
{
    QString reason = QString::fromLocal8Bit(std::strerror(error));
    qsizetype end = reason.size();
    while (end > 0 && (reason.at(end - 1) == u'.' || reason.at(end - 1).unicode() <= 0x20))
        --end;
    reason.truncate(end);
    return reason;
}

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
