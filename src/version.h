#pragma once

#include <QString>

namespace version {
// The application version shown in the window title and the help drawer.
QString getVersion();
} // namespace version
