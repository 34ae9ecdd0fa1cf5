/*
 * Splits the bytes into lines and files each key under the section last opened. Names are
 * lower-cased on storing and again on lookup, which is how the match ignores case. Comments, blank
 * lines and keys before the first section are dropped.
 */
#include "IniFile.h"

namespace tpconf {

// Nothing means the key is absent; "key=" gives an empty value.
std::optional<QByteArray> IniFile::Section::value(const QByteArray& key) const {
    const auto it = values.constFind(key.toLower());
    if (it == values.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

IniFile IniFile::parse(const QByteArray& bytes) {
    IniFile ini;
    // An index, not a pointer: adding a section may move the others.
    std::optional<std::size_t> current;
    qsizetype pos = 0;
    // Left in place, a UTF-8 byte order mark would hide the "[" of a header on the first line.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        pos = 3;
    }
    while (pos < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0) {
            end = bytes.size();
        }
        QByteArray line = bytes.mid(pos, end - pos);
        pos = end + 1;
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        // Used for the tests and the section name; values come from the untrimmed line and keep
        // their spaces.
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#')) {
            continue;
        }
        if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
            const QByteArray name = trimmed.mid(1, trimmed.size() - 2);
            const QByteArray key = name.toLower();
            const auto found = ini.index_.constFind(key);
            if (found != ini.index_.constEnd()) {
                current = *found;
            } else {
                current = ini.sections_.size();
                ini.index_.insert(key, *current);
                ini.sections_.push_back(Section{name, {}});
            }
            continue;
        }
        // The first "=" splits, so "a=b=c" stores "b=c" under "a".
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0 || !current) {
            continue; // neither a section, a key nor a comment: nothing to keep
        }
        ini.sections_[*current].values.insert(line.left(equals).trimmed().toLower(),
                                              line.mid(equals + 1));
    }
    return ini;
}

// The pointer leads into sections_, so it is valid no longer than this IniFile.
const IniFile::Section* IniFile::section(const QByteArray& name) const {
    const auto it = index_.constFind(name.toLower());
    return it == index_.constEnd() ? nullptr : &sections_[*it];
}

} // namespace tpconf
