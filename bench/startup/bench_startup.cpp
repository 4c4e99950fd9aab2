// Start-up to the first painted window and peak memory of the program against
// a bare QWidget window, measured alternately under one Xvfb. Prints the
// medians and the ratios program / bare.

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int runs = 21;

struct Sample {
    double milliseconds;
    long peakKilobytes;
};

long long monotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

bool measure(const QString &program, Sample &sample)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long started = monotonicNow();
    process.start(program, {});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return false;
    long long painted = 0;
    long peak = 0;
    const QByteArray line = process.readAllStandardOutput().trimmed();
    if (std::sscanf(line.constData(), "painted %lld %ld", &painted, &peak) != 2)
        return false;
    sample = {double(painted - started) / 1e6, peak};
    return true;
}

template <typename T>
T median(QList<T> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

int inner()
{
    const QString kolbrin = QStringLiteral(STARTUP_KOLBRIN);
    const QString bare = QStringLiteral(STARTUP_BARE);
    QList<double> kolbrinTimes, bareTimes;
    QList<long> kolbrinPeaks, barePeaks;
    // One warm-up each, so both start with the same files in the page cache.
    Sample sample{};
    if (!measure(kolbrin, sample) || !measure(bare, sample)) {
        std::fprintf(stderr, "bench_startup: a start-up program failed\n");
        return 1;
    }
    for (int i = 0; i < runs; ++i) {
        if (!measure(i % 2 ? bare : kolbrin, sample))
            return 1;
        (i % 2 ? bareTimes : kolbrinTimes) << sample.milliseconds;
        (i % 2 ? barePeaks : kolbrinPeaks) << sample.peakKilobytes;
        if (!measure(i % 2 ? kolbrin : bare, sample))
            return 1;
        (i % 2 ? kolbrinTimes : bareTimes) << sample.milliseconds;
        (i % 2 ? kolbrinPeaks : barePeaks) << sample.peakKilobytes;
    }
    const double kt = median(kolbrinTimes), bt = median(bareTimes);
    const long km = median(kolbrinPeaks), bm = median(barePeaks);
    std::printf("start-up to first paint, median of %d: kolbrin %.1f ms, bare QWidget %.1f ms, ratio %.2f\n", runs,
                kt, bt, kt / bt);
    std::printf("peak resident memory, median of %d:    kolbrin %ld KiB, bare QWidget %ld KiB, ratio %.2f\n", runs,
                km, bm, double(km) / double(bm));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("KOLBRIN_BENCH_INNER"))
        return inner();
    // Always a fresh X server of its own, so the desktop in use plays no part.
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()) {
        std::fprintf(stderr, "bench_startup: xvfb-run is missing (Debian: xvfb)\n");
        return 1;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOLBRIN_BENCH_INNER"), QStringLiteral("1"));
    QProcess xvfb;
    xvfb.setProcessEnvironment(env);
    xvfb.setProcessChannelMode(QProcess::ForwardedChannels);
    xvfb.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral("-s"),
                                           QStringLiteral("-screen 0 1024x768x24"),
                                           QCoreApplication::applicationFilePath()});
    if (!xvfb.waitForFinished(600000))
        return 1;
    return xvfb.exitCode();
}
