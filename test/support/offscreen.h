#pragma once

// Test binaries run offscreen with the software Quick backend unless the
// environment names others. Set in the binaries' own main, before the
// application object: test discovery runs them outside ctest's environment.

#include <QByteArray>
#include <QtGlobal>

inline void selectOffscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
}
