#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class QMimeData;
class QWidget;

namespace tpconf {

// Everything the program asks of the desktop goes through here: message boxes, file
// dialogs, the folder picker, file-type names and opening links. The program uses the
// Qt implementation; tests install a double that records what was shown and answers as
// told, so no test ever waits on a modal box.
class Platform {
public:
    enum class Buttons { OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    // A filter is "description|*.EXT" or, as Qt writes it, "description (*.EXT name.ext)";
    // either way its patterns match names in any mix of case.
    struct FileDialogOptions {
        QString filter;        // the filter chosen when the dialog opens
        QString defaultSuffix; // added when the user types a name without one
        QString initialFolder;
        QStringList moreFilters; // further ones the user can switch to, in this order
    };

    virtual ~Platform() = default;

    // A plain notice with an OK button, titled with the application title.
    virtual void showMessage(const QString& text) = 0;

    // A question owned by `owner`, with the given caption and no icon. Enter answers
    // `defaultAnswer`, which must be one of the buttons. Esc and the close box answer
    // Cancel, or No where there is no Cancel button.
    virtual Answer messageBox(QWidget* owner, const QString& text, const QString& caption,
                              Buttons buttons, Answer defaultAnswer) = 0;
    // The same with the first button (OK or Yes) as the default.
    Answer messageBox(QWidget* owner, const QString& text, const QString& caption,
                      Buttons buttons) {
        return messageBox(owner, text, caption, buttons,
                          buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes);
    }

    // The chosen path, or empty when the user cancelled. The open dialog accepts only an
    // existing file; the save dialog asks before overwriting one.
    virtual QString openFileName(QWidget* owner, const FileDialogOptions& options) = 0;
    virtual QString saveFileName(QWidget* owner, const FileDialogOptions& options) = 0;

    // The chosen folder, or empty when the user cancelled. `preselect` is shown selected
    // when it exists.
    virtual QString browseFolder(QWidget* owner, const QString& title,
                                 const QString& preselect) = 0;

    // The desktop's name for files with this extension (no dot), in the user's language;
    // empty when the desktop knows no type for it.
    virtual QString fileTypeName(const QString& extension) = 0;

    // Hands the address to the desktop's handler (browser, mail program). False when
    // there is none.
    virtual bool openUrl(const QUrl& url) = 0;

    // The desktop's warning sound, as an edit box gives when input is refused.
    virtual void beep() = 0;

    // What one read of the system clipboard found.
    struct ClipboardRead {
        // False when the clipboard's owner did not answer within the system's wait; then
        // nothing else is known.
        bool answered = true;
        QStringList formats; // the types it offers
        QByteArray data;     // the bytes of the type asked for, empty when not offered
    };

    // The program's rows go on the system clipboard.
    virtual void setClipboard(std::unique_ptr<QMimeData> data) = 0;
    // Reads what the clipboard offers and the bytes of `format`. The program that owns the
    // clipboard is asked, and may never answer: this is called only for a paste the user
    // chose, never to decide whether a command can be chosen.
    virtual ClipboardRead readClipboard(const QString& format) = 0;

    static Platform& instance();
    // Tests install their double; nullptr restores the Qt implementation.
    static void setInstance(Platform* platform);
};

// The names the rest of the program knows these by.
inline void ShowMessage(const QString& text) {
    Platform::instance().showMessage(text);
}

} // namespace tpconf
