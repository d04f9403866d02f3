// The main of the GUI test binaries: offscreen platform and software Quick
// backend (set here, since test discovery runs the binary outside ctest),
// one QGuiApplication, then GoogleTest.
#include <QGuiApplication>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// Qt 5.15 leaks at exit in its offscreen screen and paint engines; leaks are
// checked in the binaries without Qt GUI.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
