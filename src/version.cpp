/*
 * Supplies the application version as a fixed string literal.
 */
#include "version.h"

namespace version {

QString getVersion() { return QStringLiteral("1.1"); }

} // namespace version
