// Start-up to the first painted window and peak memory of a program against
// its yardsticks, bare Qt windows with the same kinds of widgets, measured in
// turn under one Xvfb. Prints the medians and the ratios program / yardstick.
// STARTUP_PROGRAMS names them, "name=path" separated by "|" and "_" for a
// blank in a name, the measured program first: kolbrin against a bare QWidget and a button with a text box
// (bench_startup), kolbrin-studio against a bare QMainWindow with a menu
// bar, a form and a text pane (bench_studiostartup).

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int runs = 21;

struct Sample {
    double milliseconds;
    long peakKilobytes;
    double cpuMilliseconds;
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
    long long cpu = 0;
    const QByteArray line = process.readAllStandardOutput().trimmed();
    if (std::sscanf(line.constData(), "painted %lld %ld %lld", &painted, &peak, &cpu) != 3)
        return false;
    sample = {double(painted - started) / 1e6, peak, double(cpu) / 1e3};
    return true;
}

template <typename T>
T median(QList<T> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

struct Program {
    QByteArray name;
    QString path;
    QList<double> times;
    QList<long> peaks;
    QList<double> cpuTimes;
};

int inner()
{
    QList<Program> programs;
    for (const QByteArray &entry : QByteArray(STARTUP_PROGRAMS).split('|')) {
        const qsizetype equals = entry.indexOf('=');
        programs.append({entry.left(equals).replace('_', ' '), QString::fromUtf8(entry.mid(equals + 1)), {}, {}, {}});
    }
    const int count = int(programs.size());
    // One warm-up each, so all start with the same files in the page cache.
    Sample sample{};
    for (const Program &program : programs) {
        if (!measure(program.path, sample)) {
            std::fprintf(stderr, "bench_startup: %s failed to start\n", program.name.constData());
            return 1;
        }
    }
    // Each round starts with another program, so none always comes first
    // after the others have warmed the caches.
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < count; ++k) {
            Program &program = programs[(i + k) % count];
            if (!measure(program.path, sample))
                return 1;
            program.times << sample.milliseconds;
            program.peaks << sample.peakKilobytes;
            program.cpuTimes << sample.cpuMilliseconds;
        }
    }
    const Program &kolbrin = programs[0];
    const char *name = kolbrin.name.constData();
    const double kt = median(kolbrin.times);
    const long km = median(kolbrin.peaks);
    std::printf("median of %d runs each\n", runs);
    std::printf("start-up to first paint: %s %.1f ms\n", name, kt);
    for (int k = 1; k < count; ++k) {
        const double t = median(programs[k].times);
        std::printf("    %-20s %.1f ms, ratio %.2f\n", programs[k].name.constData(), t, kt / t);
    }
    // The processor time of all its threads up to the first paint: what the
    // program itself spends, steadier than the clock while others use the
    // machine.
    const double kc = median(kolbrin.cpuTimes);
    std::printf("processor time to first paint: %s %.1f ms\n", name, kc);
    for (int k = 1; k < count; ++k) {
        const double c = median(programs[k].cpuTimes);
        std::printf("    %-20s %.1f ms, ratio %.2f\n", programs[k].name.constData(), c, kc / c);
    }
    std::printf("peak resident memory:    %s %ld KiB\n", name, km);
    for (int k = 1; k < count; ++k) {
        const long m = median(programs[k].peaks);
        std::printf("    %-20s %ld KiB, ratio %.2f\n", programs[k].name.constData(), m, double(km) / double(m));
    }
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
    // Qt wants a private runtime folder and warns on every start without one.
    QTemporaryDir runtime;
    if (!env.contains(QStringLiteral("XDG_RUNTIME_DIR")) && runtime.isValid())
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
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
