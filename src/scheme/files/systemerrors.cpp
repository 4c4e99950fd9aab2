#include "systemerrors.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// German whatever the locale: a system without German messages installed
// would give English ones in the middle of German sentences.
const char *germanReason(int error)
{
    switch (error) {
    case EACCES:
        return "Zugriff verweigert";
    case EPERM:
        return "Vorgang nicht erlaubt";
    case ENOENT:
        return "Datei oder Ordner nicht gefunden";
    case ENOSPC:
        return "Kein Platz mehr auf dem Datenträger";
    case EDQUOT:
        return "Das Speicherkontingent ist ausgeschöpft";
    case EROFS:
        return "Das Dateisystem ist schreibgeschützt";
    case EISDIR:
        return "Ist ein Ordner";
    case ENOTDIR:
        return "Ist kein Ordner";
    case ELOOP:
        return "Zu viele Ebenen symbolischer Verknüpfungen";
    case ENAMETOOLONG:
        return "Der Dateiname ist zu lang";
    case EBUSY:
        return "Gerät oder Ressource belegt";
    case ETXTBSY:
        return "Die Programmdatei wird gerade ausgeführt";
    case EIO:
        return "Ein-/Ausgabefehler";
    case ENXIO:
        return "Kein Gerät oder niemand, der liest";
    case EFBIG:
        return "Die Datei wird zu groß";
    case EILSEQ:
        return "Ungültige Zeichenfolge";
    case EMFILE:
    case ENFILE:
        return "Zu viele offene Dateien";
    case ENOMEM:
        return "Der Arbeitsspeicher reicht nicht";
    case EXDEV:
        return "Verweis über Dateisystemgrenzen hinweg";
    case EINVAL:
        return "Ungültiges Argument";
    case EAGAIN:
        return "Die Ressource ist zur Zeit nicht verfügbar";
    }
    return nullptr;
}

} // namespace

QString systemReason(int error)
{
    if (const char *german = germanReason(error))
        return QString::fromUtf8(german);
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

void openClosedStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is this one, as the lower ones are open.
        // Standard input is opened for writing only, so that reading it
        // fails (EBADF) as reading the closed one would, instead of giving
        // an empty input.
        const int opened = ::open("/dev/null", O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}
