#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types `text` into the widget one character at a time, as a keyboard or input method
// would deliver it. QTest::keyClicks only knows ASCII; Japanese and other characters go
// in as key events that carry just their text.
inline void TypeText(QWidget* widget, const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
        const QString character = text.mid(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
        if (character.size() == 1 && character.at(0).unicode() < 0x80) {
            QTest::keyClicks(widget, character);
        } else {
            QTest::sendKeyEvent(QTest::KeyAction::Click, widget, Qt::Key_unknown, character,
                                Qt::NoModifier);
        }
    }
}
