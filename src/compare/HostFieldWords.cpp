/*
 * Translates field bits and list parts into the Japanese words used in change reports. The words
 * follow the order of the code here, not the order in which changes were found, and bits without a
 * word are skipped. No matching bits give an empty list.
 */
#include "HostFieldWords.h"

namespace tpconf {

QStringList HostFieldWords::hostFields(unsigned fields) {
    // The row order is the order of the words on screen. HostChangeText finds the password's place
    // by its word, so that word must stay unique in this table.
    static const struct {
        unsigned bit;
        const char* word;
    } kWords[] = {
        {kHostName, "名称"},
        {kHostHost, "ホスト名"},
        {kHostUserID, "ユーザーID"},
        {kHostPassword, "パスワード"},
        {kHostInitDirectry, "初期ディレクトリー"},
        {kHostLocalDirectry, "ファイル保存フォルダー"},
        {kHostAutoOpen, "ダウンロード後自動的にこのフォルダを開く"},
        {kHostTransMode, "標準の転送モード"},
    };
    QStringList words;
    for (const auto& word : kWords) {
        if (fields & word.bit) {
            words << QString::fromUtf8(word.word);
        }
    }
    return words;
}

QStringList HostFieldWords::entryFields(HostListPart part, unsigned fields) {
    QStringList words;
    // The part decides which bits are tested, so fields must come from a change of that same part.
    if (part == HostListPart::Files) {
        if (fields & kFileFollowLinks) {
            words << QStringLiteral("シンボリックリンク");
        }
        return words;
    }
    if (fields & kExtBinary) {
        words << QStringLiteral("モード");
    }
    if (fields & kExtConvOff) {
        words << QStringLiteral("文字コード変換");
    }
    return words;
}

QString HostFieldWords::partName(HostListPart part) {
    switch (part) {
    case HostListPart::Files:
        return QStringLiteral("対象ファイル");
    case HostListPart::Exts:
        return QStringLiteral("拡張子");
    case HostListPart::Hosts:
        break;
    }
    return QStringLiteral("ホスト");
}

} // namespace tpconf
