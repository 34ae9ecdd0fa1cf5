#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class HostFind;
}

class QLabel;
class QLineEdit;
class QPushButton;

// The modeless box in which the user finds a host by a text. It only asks: as the text is
// typed it asks for the first host found, and Enter, F3 or "次を検索" for the next one,
// Shift+F3 or "前を検索" for the one before. Whoever shows the host says how the find went,
// which the box shows ("N 件中 M 件目", "見つかりません"). Closing it only hides it, so it
// comes back where the user left it, with its text.
class THostFind : public QDialog {
    Q_OBJECT

public:
    explicit THostFind(QWidget* parent = nullptr);
    ~THostFind() override;

    QString text() const;
    void setStatus(const QString& status);

    // Shows the box, in front, with its text selected for typing over.
    void showForTyping();

    QLineEdit* FindText() const;
    QLabel* Status() const;
    QPushButton* FindPrevious() const;

signals:
    void findFirst(const QString& text);
    void findNext(const QString& text);
    void findPrevious(const QString& text);

private:
    std::unique_ptr<Ui::HostFind> ui;
};
