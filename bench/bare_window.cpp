// The yardstick of the start-up measurement: a bare Qt Quick window of the
// program's size and background colour, with nothing in it.
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(QByteArrayLiteral("import QtQuick 2.0\n"
                                      "import QtQuick.Window 2.0\n"
                                      "Window { visible: true; width: 800; height: 1000; title: \"bare\";"
                                      " color: \"#81909f\" }\n"));
    return app.exec();
}
