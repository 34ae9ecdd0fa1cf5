// The baseline of the memory measurement (bench/rss.sh): a Qt window saying hello, shown,
// painted once and closed again.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel hello(QStringLiteral("Hello"));
    hello.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
