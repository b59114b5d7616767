/*
 * Starts Qt first, because the windows that Program builds need the application object, then runs
 * events.
 */
#include "app/program.h"
#include "platform/app_info.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(App::Title());
    QApplication::setApplicationVersion(App::Version());

    Program program;
    program.start();
    return app.exec();
}
