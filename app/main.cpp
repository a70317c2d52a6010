#include "resources/resources.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Valvorix");
    initValvorixResources();
    QLabel window("Valvorix");
    window.show();
    return app.exec();
}
