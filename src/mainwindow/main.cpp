/*
 * Creates the application, builds the main window from the executable's folder, shows it when
 * showAtStart agrees, and runs the event loop.
 */
#include "mainwindow/unitmain.h"

#include <QApplication>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"ZP Pictora Viewer"_s);
    Pictora::TFormMain window(QCoreApplication::applicationDirPath());
    if (window.showAtStart())
        window.show();
    return app.exec();
}
