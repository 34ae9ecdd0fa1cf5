// Draws the program's pictures: the splash, About, advertisement and usage-help pictures,
// the usage-help panel picture and the application icon. The results are committed under
// src/gui/resources; run scripts/make-artwork.sh after changing anything here.
//
//   tpconf_artwork OUTPUT_FOLDER

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cstdio>

namespace {

const QColor kDeepSea(12, 52, 110);
const QColor kSea(22, 110, 170);
const QColor kShallow(72, 190, 210);
const QColor kFoam(235, 250, 255);
const QColor kSand(250, 232, 180);

QFont gothic(int pixelSize, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// A band of water whose upper edge is a sum of two sine waves.
QPainterPath wave(qreal width, qreal baseY, qreal bottom, qreal amp, qreal length, qreal phase,
                  qreal amp2 = 0, qreal length2 = 1) {
    QPainterPath path;
    path.moveTo(0, bottom);
    for (int x = 0; x <= width; x += 2) {
        const qreal y = baseY + amp * qSin(2 * M_PI * x / length + phase) +
                        amp2 * qSin(2 * M_PI * x / length2 + phase * 1.7);
        path.lineTo(x, y);
    }
    path.lineTo(width, bottom);
    path.closeSubpath();
    return path;
}

void fillVertical(QPainter& p, const QRectF& rect, const QList<QPair<qreal, QColor>>& stops) {
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    for (const auto& s : stops) {
        g.setColorAt(s.first, s.second);
    }
    p.fillRect(rect, g);
}

// Layered tide: several translucent waves with a foam line on each crest.
void drawTide(QPainter& p, qreal width, qreal top, qreal bottom, qreal scale, int layers = 4) {
    for (int i = 0; i < layers; ++i) {
        const qreal t = qreal(i) / (layers - 1);
        const qreal baseY = top + (bottom - top) * 0.22 * i;
        QColor c1 =
            QColor::fromRgbF(kShallow.redF() * (1 - t) + kDeepSea.redF() * t,
                             kShallow.greenF() * (1 - t) + kDeepSea.greenF() * t,
                             kShallow.blueF() * (1 - t) + kDeepSea.blueF() * t, 0.55 + 0.45 * t);
        QColor c2 = c1.darker(130);
        const QPainterPath path = wave(width, baseY, bottom + 2, 5 * scale + 2 * i,
                                       150 * scale + 40 * i, 0.9 * i, 2 * scale, 57 * scale);
        QLinearGradient g(0, baseY - 8, 0, bottom);
        g.setColorAt(0, c1);
        g.setColorAt(1, c2);
        p.fillPath(path, g);
        QPen foam(QColor(255, 255, 255, 150 - 25 * i), 1.6 * scale);
        p.strokePath(wave(width, baseY, baseY, 5 * scale + 2 * i, 150 * scale + 40 * i, 0.9 * i,
                          2 * scale, 57 * scale),
                     foam);
    }
}

void drawGlow(QPainter& p, QPointF centre, qreal radius, QColor colour) {
    QRadialGradient g(centre, radius);
    g.setColorAt(0, colour);
    QColor edge = colour;
    edge.setAlpha(0);
    g.setColorAt(1, edge);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

// Text with a soft shadow and a vertical gradient fill.
void drawTitle(QPainter& p, const QString& text, const QFont& font, QPointF at, QColor top,
               QColor bottom, QColor outline) {
    QPainterPath path;
    path.addText(at, font, text);
    const QRectF box = path.boundingRect();
    for (int i = 3; i >= 1; --i) {
        p.fillPath(path.translated(i * 0.8, i * 0.8), QColor(0, 20, 60, 40));
    }
    p.strokePath(path, QPen(outline, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(path, g);
}

void drawBubbles(QPainter& p, const QRectF& area, int count, int seed) {
    unsigned s = static_cast<unsigned>(seed);
    auto next = [&s]() {
        s = s * 1103515245u + 12345u;
        return (s >> 16) & 0x7fff;
    };
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < count; ++i) {
        const qreal x = area.left() + next() % int(area.width());
        const qreal y = area.top() + next() % int(area.height());
        const qreal r = 1.5 + next() % 5;
        p.setPen(QPen(QColor(255, 255, 255, 90 + next() % 80), 1));
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

// The drop's two eyes, `apart` left and right of the middle at height `y`: whites with
// their radii, and pupils looking a little to the right and down by `look`.
void drawEyes(QPainter& p, qreal apart, qreal y, QSizeF white, QSizeF pupil, QPointF look) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(-apart, y), white.width(), white.height());
    p.drawEllipse(QPointF(apart, y), white.width(), white.height());
    p.setBrush(QColor(20, 30, 60));
    p.drawEllipse(QPointF(-apart, y) + look, pupil.width(), pupil.height());
    p.drawEllipse(QPointF(apart, y) + look, pupil.width(), pupil.height());
}

// The mascot: a round sea-drop with big eyes, walking. `phase` runs 0..4 and swings the
// legs from one stride to the other, so the frames can be played forwards and back.
void drawMascot(QPainter& p, QPointF foot, qreal scale, int phase) {
    constexpr qreal kLegLength = 4;
    p.save();
    p.translate(foot);
    p.scale(scale, scale);
    const qreal swing = (phase - 2) / 2.0;          // -1 .. 1
    const qreal bob = -2.0 * (1 - qAbs(swing)) + 0; // higher in mid-stride
    p.setRenderHint(QPainter::Antialiasing);

    // shadow
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 60, 0, 50));
    p.drawEllipse(QPointF(0, 0), 13, 3);

    // legs: the front foot lifts a little while it swings through
    const qreal legTop = -10 - kLegLength + bob;
    QPen leg(QColor(20, 70, 140), 3.2, Qt::SolidLine, Qt::RoundCap);
    p.setPen(leg);
    const qreal leftFoot = -4 + 8 * swing, rightFoot = 4 - 8 * swing;
    const qreal lift = 1.5 * (1 - qAbs(swing));
    p.drawLine(QPointF(-4, legTop), QPointF(leftFoot, -1 - (swing < 0 ? lift : 0)));
    p.drawLine(QPointF(4, legTop), QPointF(rightFoot, -1 - (swing > 0 ? lift : 0)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 140, 90));
    p.drawEllipse(QPointF(leftFoot + 1, -1 - (swing < 0 ? lift : 0)), 3.4, 2.3);
    p.drawEllipse(QPointF(rightFoot + 1, -1 - (swing > 0 ? lift : 0)), 3.4, 2.3);

    // body: a drop, pointed at the top, waddling from side to side
    p.translate(0, bob - kLegLength);
    p.rotate(4 * swing);
    QPainterPath body;
    body.moveTo(0, -40);
    body.cubicTo(6, -32, 16, -24, 16, -16);
    body.cubicTo(16, -7, 9, -4, 0, -4);
    body.cubicTo(-9, -4, -16, -7, -16, -16);
    body.cubicTo(-16, -24, -6, -32, 0, -40);
    QRadialGradient bg(QPointF(-5, -22), 20);
    bg.setColorAt(0, QColor(150, 225, 255));
    bg.setColorAt(0.6, QColor(60, 160, 230));
    bg.setColorAt(1, QColor(30, 105, 190));
    p.setBrush(bg);
    p.setPen(QPen(QColor(20, 70, 140), 1.4));
    p.drawPath(body);

    // arms, swinging against the legs
    p.setPen(QPen(QColor(20, 70, 140), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-14, -15), QPointF(-19, -10 - 4 * swing));
    p.drawLine(QPointF(14, -15), QPointF(19, -10 + 4 * swing));

    // face
    drawEyes(p, 5.5, -18, QSizeF(4.2, 5), QSizeF(2.3, 3), QPointF(0.7, 0.8));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(-4, -18.5), 0.9, 0.9);
    p.drawEllipse(QPointF(7, -18.5), 0.9, 0.9);
    p.setBrush(QColor(255, 120, 150, 160));
    p.drawEllipse(QPointF(-10.5, -11.5), 2.6, 1.6);
    p.drawEllipse(QPointF(10.5, -11.5), 2.6, 1.6);
    p.setPen(QPen(QColor(20, 30, 60), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-3, -13.5, 6, 4), 200 * 16, 140 * 16);
    // highlight
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(-8, -28), 2.5, 4);
    p.restore();
}

void drawLogoMark(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = r.width() * 0.22;
    QPainterPath frame;
    frame.addRoundedRect(r, radius, radius);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(90, 205, 235));
    g.setColorAt(0.55, kSea);
    g.setColorAt(1, kDeepSea);
    p.fillPath(frame, g);
    p.setClipPath(frame);
    const qreal w = r.width();
    p.translate(r.topLeft());
    drawGlow(p, QPointF(w * 0.72, w * 0.28), w * 0.32, QColor(255, 244, 200, 200));
    p.setBrush(QColor(255, 248, 220));
    p.drawEllipse(QPointF(w * 0.72, w * 0.28), w * 0.1, w * 0.1);
    for (int i = 0; i < 3; ++i) {
        const qreal base = w * (0.52 + 0.13 * i);
        QColor c = QColor::fromRgbF(1, 1, 1, 0.95 - 0.25 * i);
        p.fillPath(wave(w, base, w + 2, w * 0.05, w * 0.55, 1.3 * i + 0.5), c);
        QColor fill = i == 2 ? kDeepSea : kSea;
        p.fillPath(wave(w, base + w * 0.045, w + 2, w * 0.05, w * 0.55, 1.3 * i + 0.5),
                   fill.lighter(120 - 10 * i));
    }
    p.setClipping(false);
    p.setPen(QPen(QColor(255, 255, 255, 120), qMax<qreal>(1, w / 64)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0, 0, w, w).adjusted(w / 64, w / 64, -w / 64, -w / 64), radius,
                      radius);
    p.restore();
}

QImage splash() {
    QImage img(480, 240, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fillVertical(p, img.rect(),
                 {{0, QColor(18, 40, 96)},
                  {0.45, QColor(60, 120, 190)},
                  {0.7, QColor(250, 190, 150)},
                  {1, QColor(255, 225, 180)}});
    drawGlow(p, QPointF(360, 150), 120, QColor(255, 220, 160, 200));
    p.setBrush(QColor(255, 240, 200));
    p.drawEllipse(QPointF(360, 150), 22, 22);
    // stars
    unsigned s = 7;
    for (int i = 0; i < 40; ++i) {
        s = s * 1103515245u + 12345u;
        const int x = (s >> 8) % 480;
        s = s * 1103515245u + 12345u;
        const int y = (s >> 8) % 80;
        p.setBrush(QColor(255, 255, 255, 90 + (s >> 20) % 120));
        p.drawEllipse(QPointF(x, y), 0.9, 0.9);
    }
    drawTide(p, 480, 150, 240, 1.2, 4);
    drawBubbles(p, QRectF(100, 186, 150, 48), 14, 3); // clear of the credit line
    drawLogoMark(p, QRectF(28, 36, 72, 72));
    drawTitle(p, QStringLiteral("Tidepull!"), gothic(62, true), QPointF(112, 96),
              QColor(255, 255, 255), QColor(190, 235, 255), QColor(10, 40, 90));
    p.setFont(gothic(17));
    p.setPen(QColor(235, 245, 255));
    p.drawText(QPointF(116, 126), QStringLiteral("ダウンロードホストの設定"));
    p.setFont(gothic(12));
    p.setPen(QColor(255, 255, 255, 220));
    p.drawText(QRectF(0, 214, 468, 20), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("TPConf " TPCONF_VERSION "  ―  TPConf プロジェクト"));
    drawMascot(p, QPointF(60, 214), 1.0, 1);
    return img;
}

// The light, wave-trimmed background the About and advertisement windows share.
void lightBackground(QPainter& p, const QRect& rect, int seed) {
    fillVertical(p, rect, {{0, QColor(225, 245, 255)}, {0.6, QColor(245, 252, 255)}, {1, kSand}});
    drawGlow(p, QPointF(rect.width() * 0.85, 30), 90, QColor(255, 246, 210, 230));
    p.save();
    p.translate(0, 0);
    drawTide(p, rect.width(), rect.height() - 26, rect.height(), 0.8, 3);
    p.restore();
    drawBubbles(p, QRectF(0, rect.height() - 20, rect.width(), 16), 14, seed);
}

void whitePanel(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(120, 180, 220, 160), 1));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(r, 10, 10);
}

QImage about() {
    QImage img(400, 240, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    lightBackground(p, img.rect(), 11);
    whitePanel(p, QRectF(102, 80, 288, 156));
    drawLogoMark(p, QRectF(20, 22, 72, 72));
    drawTitle(p, QStringLiteral("Tidepull!"), gothic(42, true), QPointF(106, 62),
              QColor(60, 170, 230), QColor(14, 70, 150), QColor(255, 255, 255));
    p.setFont(gothic(11));
    p.setPen(QColor(40, 90, 140));
    p.drawText(QPointF(300, 62), QStringLiteral("version " TPCONF_VERSION));
    drawMascot(p, QPointF(54, 196), 1.3, 2);
    return img;
}

QImage advertisement() {
    QImage img(400, 240, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    lightBackground(p, img.rect(), 23);
    whitePanel(p, QRectF(12, 14, 376, 120));
    // a speech-bubble tag for the contact links
    whitePanel(p, QRectF(132, 184, 256, 52));
    p.setFont(gothic(12, true));
    p.setPen(QColor(14, 90, 160));
    p.drawText(QPointF(22, 196), QStringLiteral("お問い合わせ"));
    p.setPen(QPen(QColor(14, 90, 160), 1.5));
    p.drawLine(QPointF(22, 202), QPointF(120, 202));
    p.drawLine(QPointF(114, 197), QPointF(124, 202));
    p.drawLine(QPointF(114, 207), QPointF(124, 202));
    drawMascot(p, QPointF(62, 180), 1.0, 3);
    drawLogoMark(p, QRectF(346, 144, 34, 34));
    return img;
}

// The usage-help picture: the visible 320 x 160 background on top, the five walking
// frames in the band below it. Each frame is drawn on exactly the background that lies
// under the drawing rectangle (16, 108)-(61, 156), so the copies blend in.
QImage usageHelp() {
    const QColor green(160, 255, 160);
    QImage img(320, 208, QImage::Format_RGB32);
    img.fill(green);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    auto background = [&](const QRectF& target, qreal sourceTop) {
        // vertical-only gradient: the same rows look the same at every column
        QLinearGradient g(0, target.top() - sourceTop, 0, target.top() - sourceTop + 160);
        g.setColorAt(0, green.lighter(112));
        g.setColorAt(0.7, green);
        g.setColorAt(0.85, QColor(120, 220, 120));
        g.setColorAt(1, QColor(96, 196, 110));
        p.fillRect(target, g);
        // the ground line the mascot walks on
        p.fillRect(QRectF(target.left(), target.top() - sourceTop + 152, target.width(), 2),
                   QColor(70, 160, 90));
    };
    background(QRectF(0, 0, 320, 160), 0);
    // soft ripples in the corners, away from the panel and the drawing rectangle
    p.setPen(QPen(QColor(255, 255, 255, 120), 1.4));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        p.drawEllipse(QPointF(300, 140), 8 + 7 * i, 3 + 2.5 * i);
        p.drawEllipse(QPointF(36, 36), 6 + 6 * i, 2.5 + 2 * i);
    }
    p.setPen(QPen(QColor(60, 150, 80), 1));
    p.setFont(gothic(11));
    p.drawText(QRectF(72, 120, 232, 18), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Tidepull! 使用方法"));
    for (int n = 0; n < 5; ++n) {
        const QRectF cell(45 * n, 160, 45, 48);
        p.save();
        p.setClipRect(cell);
        background(cell, 108);
        drawMascot(p, QPointF(cell.left() + 22.5, 160 + (152 - 108)), 0.9, n);
        p.restore();
    }
    // frame 0 already stands in the drawing rectangle before the first tick
    p.end();
    QPainter copy(&img);
    copy.drawImage(QRect(16, 108, 45, 48), img.copy(0, 160, 45, 48));
    return img;
}

QImage panel() {
    QImage img(229, 97, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fillVertical(p, img.rect(), {{0, QColor(255, 255, 214)}, {1, QColor(255, 250, 186)}});
    p.setPen(QPen(QColor(230, 215, 150), 1, Qt::DotLine));
    for (int y = 23; y < 97; y += 20) {
        p.drawLine(4, y, 221, y);
    }
    // a little shell and tide in the lower right corner
    p.setPen(QPen(QColor(240, 170, 120), 1.2));
    p.setBrush(QColor(255, 214, 180));
    QPainterPath shell;
    shell.moveTo(196, 88);
    shell.arcTo(QRectF(184, 66, 28, 28), 200, -220);
    shell.closeSubpath();
    p.drawPath(shell);
    for (int i = 0; i < 4; ++i) {
        p.drawLine(QPointF(198, 86), QPointF(186 + 8 * i, 70 + (i == 0 || i == 3 ? 6 : 0)));
    }
    p.setPen(QPen(QColor(110, 190, 220, 170), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave(229, 93, 93, 2, 28, 0.4).translated(0, 0));
    p.setPen(QPen(QColor(200, 180, 110), 1));
    p.drawRect(QRectF(0.5, 0.5, 224, 96));
    return img;
}

// The mark for menus, title bars and file lists (16 to 32 pixels). Scaling the big mark
// down blurs its thin foam lines and glow into a smudge, so this one is laid on whole
// pixels: a dark rim that holds on light and dark panels alike, a plain sun, two waves
// whose foam is a full pixel, and from 32 pixels on the drop with its two eyes.
void drawSmallMark(QPainter& p, int size) {
    const qreal s = size;
    const QRectF frameRect(0.5, 0.5, s - 1, s - 1);
    const qreal radius = qMax<qreal>(2, s * 0.2);
    QPainterPath frame;
    frame.addRoundedRect(frameRect, radius, radius);
    QLinearGradient g(0, 0, s, s);
    g.setColorAt(0, QColor(110, 215, 245));
    g.setColorAt(0.6, kSea);
    g.setColorAt(1, kDeepSea);
    p.fillPath(frame, g);

    p.save();
    p.setClipPath(frame);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 170));
    const qreal sun = qMax<qreal>(1.6, s * 0.12);
    p.drawEllipse(QPointF(s * 0.7, s * 0.3), sun, sun);
    const qreal foam = qMax<qreal>(1, qRound(s / 16.0));
    const qreal amp = qMax<qreal>(0.8, s * 0.05);
    // Below 32 pixels a smoothed crest spreads over three rows; stepped, it stays a line.
    p.setRenderHint(QPainter::Antialiasing, size >= 32);
    for (int i = 0; i < 2; ++i) {
        const qreal base = qRound(s * (0.55 + 0.2 * i));
        p.fillPath(wave(s, base, s + 2, amp, s * 0.75, 1.6 * i + 0.4), QColor(250, 255, 255));
        p.fillPath(wave(s, base + foam, s + 2, amp, s * 0.75, 1.6 * i + 0.4),
                   i == 0 ? kSea.lighter(115) : kDeepSea.lighter(115));
    }
    p.restore();

    if (size >= 32) {
        // the drop, standing in the front wave
        p.save();
        p.translate(s * 0.36, s * 0.83);
        const qreal k = s / 40.0;
        p.scale(k, k);
        QPainterPath body;
        body.moveTo(0, -26);
        body.cubicTo(4, -20, 10, -15, 10, -9);
        body.cubicTo(10, -3, 5, 0, 0, 0);
        body.cubicTo(-5, 0, -10, -3, -10, -9);
        body.cubicTo(-10, -15, -4, -20, 0, -26);
        p.setPen(QPen(QColor(15, 55, 120), 1.6));
        p.setBrush(QColor(120, 205, 250));
        p.drawPath(body);
        drawEyes(p, 3.6, -10, QSizeF(2.8, 3.4), QSizeF(1.6, 2.1), QPointF(0.6, 0.6));
        p.restore();
    }

    p.setPen(QPen(QColor(8, 40, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frameRect, radius, radius);
}

QImage icon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (size < 48) {
        drawSmallMark(p, size);
        return img;
    }
    const qreal m = size / 16.0;
    drawLogoMark(p, QRectF(m, m, size - 2 * m, size - 2 * m));
    drawMascot(p, QPointF(size * 0.34, size * 0.86), size / 96.0, 2);
    return img;
}

bool save(const QImage& image, const QString& path) {
    const bool jpeg = path.endsWith(QLatin1String(".jpg"));
    if (!image.save(path, jpeg ? "JPEG" : "PNG", jpeg ? 92 : -1)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tpconf_artwork OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        return 1;
    }
    bool ok = save(splash(), out.filePath(QStringLiteral("splash.jpg")));
    ok = save(about(), out.filePath(QStringLiteral("about.jpg"))) && ok;
    ok = save(advertisement(), out.filePath(QStringLiteral("advertisement.jpg"))) && ok;
    ok = save(usageHelp(), out.filePath(QStringLiteral("usage-help.jpg"))) && ok;
    ok = save(panel(), out.filePath(QStringLiteral("usage-help-panel.jpg"))) && ok;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        ok = save(icon(size), out.filePath(QStringLiteral("tpconf-%1.png").arg(size))) && ok;
    }
    return ok ? 0 : 1;
}
