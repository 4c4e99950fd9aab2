#pragma once

// Running the outside tools (validators, dpkg, Xvfb) from the desktop tests.
// A missing tool is a failure, never a skip: the tests exist to prove that the
// installed files pass these tools.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

struct ToolResult
{
    bool started = false;
    int exitCode = -1;
    QString out;
    QString err;

    // For failure messages: everything the tool said.
    QByteArray report() const
    {
        return QStringLiteral("exit %1\nstdout:\n%2\nstderr:\n%3").arg(exitCode).arg(out, err).toUtf8();
    }
};

inline QString findTool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

inline ToolResult runTool(const QString &program, const QStringList &arguments,
                          const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                          int timeoutMs = 300000)
{
    ToolResult result;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        result.err = process.errorString();
        return result;
    }
    result.started = true;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("timed out; ") + QString::fromUtf8(process.readAllStandardError());
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err += QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Fails the calling test function when the tool is not on PATH.
#define REQUIRE_TOOL(name)                                                                         \
    QVERIFY2(!findTool(QStringLiteral(name)).isEmpty(),                                            \
             "the tool " name " is missing (deps/test.txt lists its Debian package)")
