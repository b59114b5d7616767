/*
 * Supplies the program's version and title from build macros, and its file name from the running
 * process.
 */
#include "app_info.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace App {

int Major() { return QUINTAVO_VERSION_MAJOR; }
int Minor() { return QUINTAVO_VERSION_MINOR; }
int Revision() { return QUINTAVO_VERSION_PATCH; }

QString Version()
{
    return QStringLiteral("%1.%2.%3").arg(Major()).arg(Minor()).arg(Revision());
}

QString EXEName()
{
    const QString path = QCoreApplication::applicationFilePath();
    // Only the last suffix is cut: tool.1.bin gives tool.1.
    return path.isEmpty() ? Title() : QFileInfo(path).completeBaseName();
}

QString Title()
{
    return QStringLiteral(QUINTAVO_NAME);
}

} // namespace App
