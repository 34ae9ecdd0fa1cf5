#include "Application.h"

#include "Platform.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("TPConf"));
    setApplicationVersion(QStringLiteral(TPCONF_VERSION));
    setOrganizationName(QStringLiteral("TPConf"));
    // Qt's own texts (file dialogs, the buttons of message boxes) speak Japanese like the
    // rest of the program, whatever the user's locale.
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load(QStringLiteral("qtbase_ja"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(qtTexts);
    }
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
