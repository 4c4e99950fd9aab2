// Linked into every start-up program: once the first window has painted,
// prints the monotonic clock, the peak resident memory and the processor
// time used so far, and ends the run.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

void report()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long long cpuMicroseconds = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL
                                      + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    std::printf("painted %lld %ld %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                usage.ru_maxrss, cpuMicroseconds);
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

class FirstPaintWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window's paint event starts one pass that paints the children
        // and flushes to the screen; the queued report runs after that pass.
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            m_seen = true;
            QMetaObject::invokeMethod(qApp, &report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_seen = false;
};

void installWatcher()
{
    qApp->installEventFilter(new FirstPaintWatcher(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installWatcher)
