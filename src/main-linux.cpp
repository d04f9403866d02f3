/*
 * Starts the shared application with the Linux main window from the Qt resources.
 */
#include "application.h"

int main(int argc, char** argv)
{
    return runApplication(argc, argv, QUrl(QStringLiteral("qrc:/qml/MainLinuxWindow.qml")));
}
