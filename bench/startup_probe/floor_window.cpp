// The floor of the start-up measurement: the least a Qt Widgets program does to put a window on
// the screen, a window with one label.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("floor"));
    label.setWindowTitle(QStringLiteral("floor"));
    label.resize(400, 264);
    label.show();
    return application.exec();
}
