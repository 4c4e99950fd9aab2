#pragma once

// Waiting in a test for what another process does: a window that opens or
// closes, a file that is written, a picture that is painted. A wait asks
// again and again and ends as soon as the thing has happened; its bound only
// keeps a test from hanging when it never does. The bound is generous: a
// two-core machine at a load of 6 to 9 takes many times a quiet one's time.
// No test measures time with it.

#include <QDeadlineTimer>
#include <QString>
#include <QTest>

inline constexpr int waitBoundMs = 60000;

// Asks `done` every tenth of a second, with the test's own events handled in
// between, until it holds; false when `boundMs` passed first.
template <typename Predicate>
[[nodiscard]] bool waitUntil(Predicate done, int boundMs = waitBoundMs)
{
    const QDeadlineTimer deadline(boundMs);
    for (;;) {
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        QTest::qWait(int(qMin<qint64>(100, deadline.remainingTime())));
    }
}

// The failure of a wait that ran out, naming what it waited for and how long:
// "waited 60 s for a visible window titled ^Farbauswahl, in vain".
inline QString waitedInVain(const QString &what, int boundMs = waitBoundMs)
{
    return QStringLiteral("waited %1 s for %2, in vain").arg(boundMs / 1000).arg(what);
}
