#include "QtPlatform.h"

#include "SystemDesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>

namespace tpconf {

namespace {

// A filter to Qt's "description (*.[Ee][Xx][Tt])". Files of another program are known by
// their names in any mix of case, and Linux file names are case sensitive, so every letter
// of a pattern matches both cases; the dialog shows only the description.
QString qtFilter(const QString& filter) {
    QString description;
    QString patterns;
    const int bar = static_cast<int>(filter.indexOf(QLatin1Char('|')));
    const int open = static_cast<int>(filter.lastIndexOf(QLatin1String(" (")));
    if (bar >= 0) {
        description = filter.left(bar);
        patterns = filter.mid(bar + 1);
    } else if (open >= 0 && filter.endsWith(QLatin1Char(')'))) {
        description = filter.left(open);
        patterns = filter.mid(open + 2, filter.size() - open - 3);
    } else {
        return filter;
    }
    QString pattern;
    for (const QChar c : patterns) {
        if (c.isLetter() && c.toLower() != c.toUpper()) {
            pattern += QLatin1Char('[') + c.toUpper() + c.toLower() + QLatin1Char(']');
        } else {
            pattern += c;
        }
    }
    return QStringLiteral("%1 (%2)").arg(description, pattern);
}

QString runFileDialog(QWidget* owner, const Platform::FileDialogOptions& options,
                      QFileDialog::AcceptMode mode) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    QStringList filters{qtFilter(options.filter)};
    for (const QString& filter : options.moreFilters) {
        filters << qtFilter(filter);
    }
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(options.defaultSuffix);
    dialog.setDirectory(options.initialFolder);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

void QtPlatform::showMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Host names and paths are shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

Platform::Answer QtPlatform::messageBox(QWidget* owner, const QString& text, const QString& caption,
                                        Buttons buttons, Answer defaultAnswer) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText);
    switch (buttons) {
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Esc and the close box answer No, the answer that changes nothing.
        box.setEscapeButton(QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    switch (defaultAnswer) {
    case Answer::Ok:
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case Answer::Cancel:
        box.setDefaultButton(QMessageBox::Cancel);
        break;
    case Answer::Yes:
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case Answer::No:
        box.setDefaultButton(QMessageBox::No);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

QString QtPlatform::openFileName(QWidget* owner, const FileDialogOptions& options) {
    return runFileDialog(owner, options, QFileDialog::AcceptOpen);
}

QString QtPlatform::saveFileName(QWidget* owner, const FileDialogOptions& options) {
    // QFileDialog asks before overwriting an existing file unless told otherwise.
    return runFileDialog(owner, options, QFileDialog::AcceptSave);
}

QString QtPlatform::browseFolder(QWidget* owner, const QString& title, const QString& preselect) {
    QFileDialog dialog(owner, title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (QFileInfo(preselect).isDir()) {
        dialog.setDirectory(QFileInfo(preselect).absolutePath());
        dialog.selectFile(QFileInfo(preselect).fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

QString QtPlatform::fileTypeName(const QString& extension) {
    // A lookup in the desktop's database costs tens of microseconds, and the extension list
    // asks for every row on every refill; the desktop's names do not change while the
    // program runs, so each is looked up once.
    static QHash<QString, QString> names;
    const auto known = names.constFind(extension);
    if (known != names.constEnd()) {
        return *known;
    }
    const QString name = systemdesktop::FileTypeName(extension);
    names.insert(extension, name);
    return name;
}

bool QtPlatform::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

void QtPlatform::beep() {
    QApplication::beep();
}

void QtPlatform::setClipboard(std::unique_ptr<QMimeData> data) {
    QGuiApplication::clipboard()->setMimeData(data.release());
}

namespace {

// Qt's X11 clipboard waits up to 5 s for each answer of the clipboard's owner and then
// gives up with nothing, just as an owner that holds nothing. An empty answer that took
// most of that wait is an owner that did not answer: a real one answers in milliseconds.
constexpr qint64 kNoAnswerAfterMs = 4000;

} // namespace

Platform::ClipboardRead QtPlatform::readClipboard(const QString& format) {
    ClipboardRead read;
    QElapsedTimer waited;
    waited.start();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    read.formats = data ? data->formats() : QStringList();
    if (read.formats.isEmpty()) {
        read.answered = waited.elapsed() < kNoAnswerAfterMs;
        return read;
    }
    if (read.formats.contains(format)) {
        // The owner is asked again, for the bytes, and may stop answering in between.
        waited.restart();
        read.data = data->data(format);
        read.answered = !read.data.isEmpty() || waited.elapsed() < kNoAnswerAfterMs;
    }
    return read;
}

} // namespace tpconf
