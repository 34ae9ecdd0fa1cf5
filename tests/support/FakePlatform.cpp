/*
 * Takes the desktop's place by registering itself as the Platform instance. Requests for boxes,
 * dialogs and links are recorded first; questions and file or folder dialogs then take the next
 * reply the test has queued, or that of a user who closes them. Replies must therefore be queued
 * before the code under test runs, since nothing here waits for one. The clipboard is different:
 * it passes through to the application's own.
 */
#include "FakePlatform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

FakePlatform::FakePlatform() {
    tpconf::Platform::setInstance(this);
}

FakePlatform::~FakePlatform() {
    tpconf::Platform::setInstance(nullptr);
}

QStringList FakePlatform::messages() const {
    QStringList texts;
    for (const Shown& s : shown) {
        if (s.kind == Shown::Message) {
            texts << s.text;
        }
    }
    return texts;
}

QStringList FakePlatform::questions() const {
    QStringList texts;
    for (const Shown& s : shown) {
        if (s.kind == Shown::Question) {
            texts << s.text;
        }
    }
    return texts;
}

QString FakePlatform::lastMessage() const {
    const QStringList texts = messages();
    return texts.isEmpty() ? QString() : texts.constLast();
}

// Also drops queued replies, so queue them after clearing. The known type names, the clipboard
// switch and the count of clipboard reads are kept.
void FakePlatform::clear() {
    shown.clear();
    fileRequests.clear();
    folderPreselections.clear();
    browseTitles.clear();
    openedUrls.clear();
    beeps = 0;
    answers_.clear();
    fileNames_.clear();
    folders_.clear();
}

void FakePlatform::showMessage(const QString& text) {
    shown.append({Shown::Message, text, QString(), Buttons::OkCancel});
}

tpconf::Platform::Answer FakePlatform::messageBox(QWidget*, const QString& text,
                                                  const QString& caption, Buttons buttons,
                                                  Answer defaultAnswer) {
    shown.append({Shown::Question, text, caption, buttons, defaultAnswer});
    if (!answers_.isEmpty()) {
        return answers_.dequeue();
    }
    // A box closed unanswered: Cancel, or No where there is no Cancel button.
    return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

QString FakePlatform::openFileName(QWidget*, const FileDialogOptions& options) {
    fileRequests.append({false, options});
    return fileNames_.isEmpty() ? QString() : fileNames_.dequeue();
}

QString FakePlatform::saveFileName(QWidget*, const FileDialogOptions& options) {
    fileRequests.append({true, options});
    // Open and save dialogs take from one queue, so a test that uses both queues the paths in the
    // order the dialogs appear.
    return fileNames_.isEmpty() ? QString() : fileNames_.dequeue();
}

QString FakePlatform::browseFolder(QWidget*, const QString& title, const QString& preselect) {
    browseTitles << title;
    folderPreselections << preselect;
    return folders_.isEmpty() ? QString() : folders_.dequeue();
}

QString FakePlatform::fileTypeName(const QString& extension) {
    return typeNames.value(extension);
}

bool FakePlatform::openUrl(const QUrl& url) {
    openedUrls << url;
    return true;
}

void FakePlatform::setClipboard(std::unique_ptr<QMimeData> data) {
    // QClipboard takes ownership of the data, hence release().
    QGuiApplication::clipboard()->setMimeData(data.release());
}

tpconf::Platform::ClipboardRead FakePlatform::readClipboard(const QString& format) {
    // Counted before the check, so a read that gets no answer counts too.
    ++clipboardReads;
    ClipboardRead read;
    if (!clipboardAnswers) {
        read.answered = false;
        return read;
    }
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    read.formats = data ? data->formats() : QStringList();
    if (read.formats.contains(format)) {
        read.data = data->data(format);
    }
    return read;
}
