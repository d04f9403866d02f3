#pragma once

// Runs start-up as the program does, with a QML document of the test's own
// in place of the main window, written to a temporary folder under the given
// file name (qsTr takes its context from the file's base name).

#include "application.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

inline int runDocument(const QString& document, const QString& fileName = QStringLiteral("main.qml"))
{
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -100;
    file.write(document.toUtf8());
    file.close();
    int argc = 1;
    char name[] = "korvantis";
    char* argv[] = {name, nullptr};
    return runApplication(argc, argv, QUrl::fromLocalFile(path));
}
