#include "Cp932Validator.h"

#include "Cp932.h"
#include "Platform.h"

#include <QLineEdit>

#include <climits>

using tpconf::Cp932;

namespace {

// The width of a text in CP932 bytes; a character CP932 cannot hold (damaged bytes shown
// as U+FFFD) counts one.
int widthOf(const QString& text) {
    return Cp932::fit(text, INT_MAX, Cp932::Unheld::CountOneByte).bytes;
}

// How a change turned one text into another: `prefix` characters at the front and
// `suffix` at the end stayed, and what lay between was replaced.
struct Change {
    qsizetype prefix = 0;
    qsizetype suffix = 0;
};

// An edit leaves its cursor after what it inserted. A change that does not have that
// shape (an undo, say) is taken as what the two texts do not share at their ends.
Change changeBetween(const QString& before, const QString& after, int cursor) {
    Change change;
    const qsizetype shorter = qMin(before.size(), after.size());
    const qsizetype tail = after.size() - cursor;
    if (cursor >= 0 && tail >= 0 && tail <= shorter &&
        QStringView(before).right(tail) == QStringView(after).right(tail)) {
        change.suffix = tail;
    } else {
        while (change.suffix < shorter && before.at(before.size() - 1 - change.suffix) ==
                                              after.at(after.size() - 1 - change.suffix)) {
            ++change.suffix;
        }
    }
    while (change.prefix < shorter - change.suffix &&
           before.at(change.prefix) == after.at(change.prefix)) {
        ++change.prefix;
    }
    return change;
}

// A tab or a line break pasted into a one-line field would be stored in the record, and
// the download tool reads a path or a name with one as another path or name. Control
// characters are left out as the characters CP932 cannot hold are; true when any was.
bool leaveOutControls(QString* text) {
    const qsizetype before = text->size();
    text->removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text->size() != before;
}

} // namespace

Cp932Validator::Cp932Validator(int maxBytes, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State Cp932Validator::validate(QString& input, int& pos) const {
    auto* edit = qobject_cast<QLineEdit*>(parent());
    if (!edit) {
        QString held = input;
        return leaveOutControls(&held) ||
                       Cp932::fit(held, maxBytes_, Cp932::Unheld::LeaveOut).leftOut
                   ? Invalid
                   : Acceptable;
    }
    // A text the program put there (the edit is not modified then) may be longer than
    // what can be typed, or hold bytes CP932 does not define: a file or the folder picker
    // can bring one. It is taken as it is; the user may shorten it but not make it longer.
    if (!edit->isModified()) {
        accept(input);
        return Acceptable;
    }
    const Change change = changeBetween(lastText_, input, pos);
    QString inserted = input.mid(change.prefix, input.size() - change.prefix - change.suffix);
    const bool controls = leaveOutControls(&inserted);
    const int kept = widthOf(input.left(change.prefix) + input.right(change.suffix));
    const Cp932::Fitted fitted =
        Cp932::fit(inserted, qMax(maxBytes_, lastBytes_) - kept, Cp932::Unheld::LeaveOut);
    if (!fitted.leftOut && !controls) {
        accept(input);
        return Acceptable;
    }
    tpconf::Platform::instance().beep();
    // The edit takes back a change refused here. What fits then goes in as an edit of
    // its own, so that the edit keeps its undo steps and its modified state, which
    // fixing the text in place would reset.
    const qsizetype replaced = lastText_.size() - change.prefix - change.suffix;
    if (!fitted.text.isEmpty() || replaced > 0) {
        QMetaObject::invokeMethod(
            edit,
            [edit, before = lastText_, at = change.prefix, replaced, text = fitted.text] {
                if (edit->text() != before) {
                    return; // something else came first
                }
                edit->setSelection(static_cast<int>(at), static_cast<int>(replaced));
                edit->insert(text);
            },
            Qt::QueuedConnection);
    }
    return Invalid;
}

void Cp932Validator::accept(const QString& text) const {
    lastText_ = text;
    lastBytes_ = widthOf(text);
}

void Cp932Validator::install(QLineEdit* edit, int maxBytes) {
    edit->setMaxLength(32767);
    auto* validator = new Cp932Validator(maxBytes, edit);
    validator->accept(edit->text());
    edit->setValidator(validator);
}
