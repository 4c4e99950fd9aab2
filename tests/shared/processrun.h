#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

// Running a program to its end from a test: the command-line tool, the fault
// writer, the outside validators.

struct ProcessOptions {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QByteArray input = {};           // all of standard input; it is closed after these bytes
    QString standardInputFile = {};  // non-empty: standard input is this file instead of input
    QString workingDirectory = {};   // empty: the test's own
    QString standardOutputFile = {}; // empty: standard output is captured
    // Run in the child between fork and exec, for what only the child can set
    // on itself, such as a resource limit.
    std::function<void()> childSetup = {};
    // Only a guard against a hang, so a stuck program fails the test instead
    // of the whole run; no test measures time with it. A test of what a
    // killed program leaves behind sets it to the moment of the kill.
    int timeoutMs = 300000;
};

struct ProcessRun {
    bool started = false;
    bool timedOut = false; // killed after ProcessOptions::timeoutMs
    bool crashed = false;
    int exitCode = -1;     // -1 unless the program ended normally
    QByteArray out;
    QByteArray err;
    QString error;         // why it did not start, end or exit normally

    bool exitedNormally() const { return started && !timedOut && !crashed; }

    // For failure messages: everything the program said.
    QByteArray report() const
    {
        QByteArray text = "exit " + QByteArray::number(exitCode);
        if (!error.isEmpty())
            text += " (" + error.toUtf8() + ')';
        return text + "\nstdout:\n" + out + "\nstderr:\n" + err;
    }
};

inline ProcessRun runProcess(const QString &program, const QStringList &arguments,
                             const ProcessOptions &options = {})
{
    ProcessRun run;
    QProcess process;
    process.setProcessEnvironment(options.environment);
    if (!options.workingDirectory.isEmpty())
        process.setWorkingDirectory(options.workingDirectory);
    if (!options.standardInputFile.isEmpty())
        process.setStandardInputFile(options.standardInputFile);
    if (!options.standardOutputFile.isEmpty())
        process.setStandardOutputFile(options.standardOutputFile);
    if (options.childSetup)
        process.setChildProcessModifier(options.childSetup);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        run.error = process.errorString();
        return run;
    }
    run.started = true;
    if (options.standardInputFile.isEmpty()) {
        if (!options.input.isEmpty())
            process.write(options.input);
        process.closeWriteChannel();
    }

    if (!process.waitForFinished(options.timeoutMs)) {
        run.timedOut = true;
        run.error = QStringLiteral("did not finish within %1 ms").arg(options.timeoutMs);
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() != QProcess::NormalExit) {
        run.crashed = true;
        run.error = process.errorString();
    } else {
        run.exitCode = process.exitCode();
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
