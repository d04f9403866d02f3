#pragma once

#include <QUrl>

// Runs the program with the given main document: the event loop's exit
// code, or -1 when the document fails to load.
int runApplication(int& argc, char** argv, const QUrl& mainDocument);
