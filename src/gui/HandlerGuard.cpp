/*
 * Shows an escaped exception's text, or a general message when empty.
 */
#include "HandlerGuard.h"

#include "Platform.h"

namespace tpconf {

void ShowHandlerException(const QString& text) {
    ShowMessage(text.isEmpty() ? QStringLiteral("不明なエラーが発生しました") : text);
}

} // namespace tpconf
