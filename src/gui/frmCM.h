#pragma once

#include <QList>
#include <QWidget>

#include <memory>

class LinkLabel;

namespace Ui {
class frmCM;
}

// The advertisement window: the maker's promotional text and two link labels.
class TfrmCM : public QWidget {
    Q_OBJECT

public:
    explicit TfrmCM(QWidget* owner = nullptr);
    ~TfrmCM() override;

    // Creates the window hidden, owned (and later destroyed) by `owner`, and stores it in
    // the global frmCM.
    static TfrmCM* create(QWidget* owner);

    // Its two link labels, which a hover over any link resets to black.
    QList<LinkLabel*> linkLabels() const;

    void FormShow();
    void FormClick();
    void JumpClick(LinkLabel* label);
    void MailClick(LinkLabel* label);
    void JumpMouseMove(LinkLabel* label);

protected:
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<Ui::frmCM> ui;
};

extern TfrmCM* frmCM;
