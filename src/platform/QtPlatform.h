/*
 * Carries out Platform's requests through Qt; the class has no fields of its own.
 */
#pragma once

#include "Platform.h"

namespace tpconf {

// The real desktop, through Qt's own dialogs and services.
class QtPlatform : public Platform {
public:
    void showMessage(const QString& text) override;
    using Platform::messageBox;
    // Overriding this one hides both inherited overloads, so the using line above keeps the
    // four-argument form callable on a QtPlatform.
    Answer messageBox(QWidget* owner, const QString& text, const QString& caption, Buttons buttons,
                      Answer defaultAnswer) override;
    QString openFileName(QWidget* owner, const FileDialogOptions& options) override;
    QString saveFileName(QWidget* owner, const FileDialogOptions& options) override;
    QString browseFolder(QWidget* owner, const QString& title, const QString& preselect) override;
    // Keeps the first answer for each extension, even an empty one.
    QString fileTypeName(const QString& extension) override;
    bool openUrl(const QUrl& url) override;
    void beep() override;
    // Gives up ownership: Qt's clipboard deletes the data.
    void setClipboard(std::unique_ptr<QMimeData> data) override;
    ClipboardRead readClipboard(const QString& format) override;
};

} // namespace tpconf
