#pragma once

class QFont;

namespace tpconf {

// The program's face: "ＭＳ Ｐゴシック" where the desktop has it, else IPAPGothic, at a
// size in pixels (the windows are laid out in pixels), laying texts out unshaped: the
// face draws the program's Japanese and Latin glyph for glyph (see GlyphForGlyph).
QFont UiFont(int pixelSize);

} // namespace tpconf
