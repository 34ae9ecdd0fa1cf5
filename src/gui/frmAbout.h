#pragma once

#include <QWidget>

#include <memory>

class LinkLabel;
class QLabel;

namespace Ui {
class frmAbout;
}

// The About window. It also holds the link behaviours every information window uses:
// highlighting a link under the cursor and opening a web or mail address.
class TfrmAbout : public QWidget {
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget* parent = nullptr);
    ~TfrmAbout() override;

    // Turns the six link labels of the About and advertisement windows black and `label`
    // red; the label turns black again by itself when the cursor leaves it.
    void LinkLabelHover(LinkLabel* label);
    // Opens the label's caption (a web address) in the browser.
    void OpenUrlInBrowser(QLabel* label);
    // Opens the mail program for the label's caption (a mail address).
    void OpenMailLink(QLabel* label);

    void FormCreate();
    void FormClick();
    void JumpClick(LinkLabel* label);
    void MailClick(LinkLabel* label);
    void JumpMouseMove(LinkLabel* label);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<Ui::frmAbout> ui;
};

extern TfrmAbout* frmAbout;
