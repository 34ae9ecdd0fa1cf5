#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class LinkLabel;
class QTimer;

namespace Ui {
class frmHelp;
}

// The usage-help window: where the manual is, with a link to it, and a small character
// walking in the lower left corner. The walking frames lie in the picture's lower band,
// below the visible part, and are copied one by one into the visible part.
class TfrmHelp : public QWidget {
    Q_OBJECT

public:
    // Where the frames lie and where they are drawn.
    static constexpr int kFrameWidth = 45;
    static constexpr int kFrameHeight = 48;
    static constexpr int kFrameCount = 5;
    static constexpr int kBandTop = 160;
    static constexpr int kDrawLeft = 16;
    static constexpr int kDrawTop = 108;

    explicit TfrmHelp(QWidget* parent = nullptr);
    ~TfrmHelp() override;

    // The frame the next tick draws (0..4) and the direction the animation runs (+1, -1).
    int AnimFrame = 0;
    int AnimStep = 1;

    // The picture as it is shown now, frame band included.
    const QImage& Bitmap() const { return bitmap_; }
    // The 100 ms animation timer; tests stop it and call Timer1Timer themselves.
    QTimer* Timer1 = nullptr;

    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void FormClose();
    void FormClick();
    void JumpClick(LinkLabel* label);
    void JumpMouseMove(LinkLabel* label);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<Ui::frmHelp> ui;
    QImage bitmap_;
};

extern TfrmHelp* frmHelp;
