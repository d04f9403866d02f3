// The main of the GUI test binaries: offscreen platform and software Quick
// backend (set here, since test discovery runs the binary outside ctest),
// one QGuiApplication, then GoogleTest.
#include "offscreen.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// Qt 5.15 leaks at exit in its offscreen screen and paint engines; leaks are
// checked in the binaries without Qt GUI.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

int main(int argc, char** argv)
{
    selectOffscreenUnlessSet();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
