#pragma once

#include <QByteArray>
#include <QHash>

#include <optional>
#include <vector>

namespace tpconf {

// An INI file read line by line, keeping every byte of names and values as stored:
// QSettings would apply its own unescaping, and these files have escapings of their own
// (WinSCP's %XX, FFFTP's \XX) that the readers undo themselves.
//
// Sections keep their file order. Section and key names are matched without regard to
// ASCII case, as Windows does; a key given twice keeps its last value, and a section given
// twice is one section.
class IniFile {
public:
    struct Section {
        QByteArray name;                      // as written, between the brackets
        QHash<QByteArray, QByteArray> values; // keyed by the lower-cased key name

        std::optional<QByteArray> value(const QByteArray& key) const;
    };

    static IniFile parse(const QByteArray& bytes);

    const std::vector<Section>& sections() const { return sections_; }
    const Section* section(const QByteArray& name) const;

private:
    std::vector<Section> sections_;
    QHash<QByteArray, std::size_t> index_; // lower-cased name -> position in sections_
};

} // namespace tpconf
