#include "platform/app_info.h"
#include "slip_window/form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(App::Title());
    QApplication::setApplicationVersion(App::Version());

    Form1::instance().show();
    return app.exec();
}
