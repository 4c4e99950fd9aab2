#pragma once

// Running the outside tools (validators, dpkg, Xvfb) from the desktop tests.
// A missing tool is a failure, never a skip: the tests exist to prove that the
// installed files pass these tools.

#include "processrun.h"

#include <QStandardPaths>
#include <QString>
#include <QTest>

inline QString findTool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

// Fails the calling test function when the tool is not on PATH.
#define REQUIRE_TOOL(name)                                                                         \
    QVERIFY2(!findTool(QStringLiteral(name)).isEmpty(),                                            \
             "the tool " name " is missing (deps/test.txt or deps/package.txt lists its Debian package)")
