#include "Application.h"

#include "Platform.h"

#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("TPConf"));
    setApplicationVersion(QStringLiteral(TPCONF_VERSION));
    setOrganizationName(QStringLiteral("TPConf"));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showException(QStringLiteral("不明なエラーが発生しました"));
    }
    return false;
}

void Application::showException(const QString& text) {
    tpconf::ShowMessage(text);
}
