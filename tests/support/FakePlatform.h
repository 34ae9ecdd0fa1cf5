#pragma once

#include "Platform.h"

#include <QList>
#include <QMap>
#include <QQueue>
#include <QStringList>
#include <QUrl>

// Stands in for the desktop in tests: records every box, dialog and link the program
// asks for, and answers as the test said beforehand. It installs itself for its lifetime.
class FakePlatform : public tpconf::Platform {
public:
    struct Shown {
        enum Kind { Message, Question } kind;
        QString text;
        QString caption;
        Buttons buttons = Buttons::OkCancel;
        Answer defaultAnswer = Answer::Ok; // what Enter answers
    };
    struct FileRequest {
        bool save = false;
        FileDialogOptions options;
    };

    FakePlatform();
    ~FakePlatform() override;

    // Answers used in order; with none queued a question answers Cancel (No when it has
    // no Cancel button) and a dialog is cancelled, which is what a user closing the box
    // would do.
    void setNextAnswer(Answer answer) { answers_.enqueue(answer); }
    void setNextFileName(const QString& path) { fileNames_.enqueue(path); }
    void setNextFolder(const QString& path) { folders_.enqueue(path); }
    // File-type names the fake desktop knows, by extension (no dot).
    QMap<QString, QString> typeNames;

    QList<Shown> shown;
    QList<FileRequest> fileRequests;
    QStringList folderPreselections;
    QList<QUrl> openedUrls;
    int beeps = 0;

    QStringList messages() const;  // texts of plain notices, in order
    QStringList questions() const; // texts of questions, in order
    QString lastMessage() const;
    void clear();

    void showMessage(const QString& text) override;
    using Platform::messageBox;
    Answer messageBox(QWidget* owner, const QString& text, const QString& caption, Buttons buttons,
                      Answer defaultAnswer) override;
    QString openFileName(QWidget* owner, const FileDialogOptions& options) override;
    QString saveFileName(QWidget* owner, const FileDialogOptions& options) override;
    QString browseFolder(QWidget* owner, const QString& title, const QString& preselect) override;
    QString fileTypeName(const QString& extension) override;
    bool openUrl(const QUrl& url) override;
    void beep() override { ++beeps; }

    // The clipboard is the application's own (in-process on the offscreen platform); a test
    // can make its owner stop answering, and count how often it was read.
    void setClipboard(std::unique_ptr<QMimeData> data) override;
    ClipboardRead readClipboard(const QString& format) override;
    bool clipboardAnswers = true;
    int clipboardReads = 0;

    QStringList browseTitles;

private:
    QQueue<Answer> answers_;
    QQueue<QString> fileNames_;
    QQueue<QString> folders_;
};
