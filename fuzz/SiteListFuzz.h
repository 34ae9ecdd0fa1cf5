/*
 * Drives one input through reading, evaluation and import, then sends the resulting hosts through
 * the FileZilla writer and reader once more. A refused input ends the check early, once its error
 * text is known not to be empty. Hosts that were accepted are checked field by field before they
 * are written. The closing byte comparison runs only if the writer left no notes and every host
 * text survives Unicode; otherwise the check stops after counting the sites read back.
 */
#pragma once

// The one fuzz function behind the three site-list targets. Any input must be refused
// with a reason or give candidates whose records are sound; records that FileZilla's
// format can hold exactly must come back the same from it.
#include "Cp932.h"
#include "FileZillaWriter.h"
#include "FixedText.h"
#include "SiteImport.h"
#include "SiteListReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tpconf::fuzz {

// Unlike assert, this stays active when NDEBUG is defined. The abort is what makes libFuzzer
// record the input as a failure.
inline void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "site list fuzz: %s\n", what);
        std::abort();
    }
}

// Taking the array by reference keeps its real size N, so the search ends at the field's last byte
// even if there is no NUL.
template <std::size_t N> bool HasNul(const char (&field)[N]) {
    return std::memchr(field, '\0', N) != nullptr;
}

// CP932 is not one-to-one (NEC and IBM duplicates): only texts that decode and encode
// back to the same bytes can be compared after a trip through Unicode.
template <std::size_t N> bool SurvivesUnicode(const char (&field)[N]) {
    std::string bytes;
    return Cp932::encode(Cp932::fromField(field), &bytes) && bytes == FieldText(field);
}

// One text that does not survive is enough to rule out the exact comparison for the whole run, not
// just for its host.
inline bool SurvivesUnicode(const HostBlock& b) {
    return SurvivesUnicode(b.Name) && SurvivesUnicode(b.Host) && SurvivesUnicode(b.UserID) &&
           SurvivesUnicode(b.Password) && SurvivesUnicode(b.InitDirectry) &&
           SurvivesUnicode(b.LocalDirectry);
}

inline void CheckSiteList(const std::uint8_t* data, std::size_t size, SiteListFormat format) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    SiteList list;
    QString error;
    if (SiteListReader::read(bytes, format, &list, &error) != SiteListReader::Result::Ok) {
        Require(!error.isEmpty(), "a refusal without a reason");
        return;
    }
    SiteImport import(std::move(list));
    // The same import is evaluated twice, first without a master password and then with one. The
    // records fetched after the loop reflect the second pass.
    for (const QString& masterPassword : {QString(), QStringLiteral("x")}) {
        import.evaluate(HostList(), masterPassword);
        for (const SiteCandidate& c : import.candidates()) {
            // Checks both directions: an importable candidate has no reason, and any other state
            // must give one.
            Require((c.state == SiteCandidate::State::Importable) == c.reason.isEmpty(),
                    "a reason does not match the state");
        }
    }
    const HostList hosts = import.importableRecords();
    Require(hosts.count() == import.count(SiteCandidate::State::Importable), "records missing");
    for (int i = 0; i < hosts.count(); ++i) {
        const HostRecord& h = hosts[i];
        Require(HasNul(h.Name) && HasNul(h.Host) && HasNul(h.UserID) && HasNul(h.Password) &&
                    HasNul(h.InitDirectry) && HasNul(h.LocalDirectry),
                "a text field without its NUL");
        Require(!FieldText(h.Host).empty() && !FieldText(h.UserID).empty() &&
                    !FieldText(h.Password).empty(),
                "a host without host name, user or password");
        Require(h.Exts.count() >= 21 && h.Exts.count() <= kMaxListItems, "extension count");
    }

    QStringList notes;
    const QByteArray xml = FileZillaWriter::write(hosts, true, &notes);
    SiteList again;
    Require(SiteListReader::read(xml, SiteListFormat::FileZilla, &again, &error) ==
                SiteListReader::Result::Ok,
            "written XML cannot be read");
    // A host may be missing from the XML only if a note accounts for it. With 5 hosts and 1 note,
    // 4 sites pass and 3 fail.
    Require(again.sites.size() + static_cast<std::size_t>(notes.size()) >=
                static_cast<std::size_t>(hosts.count()),
            "hosts lost in writing");
    bool exact = notes.isEmpty();
    for (int i = 0; i < hosts.count(); ++i) {
        exact = exact && SurvivesUnicode(hosts[i].block());
    }
    if (!exact) {
        return;
    }
    SiteImport reimport(std::move(again));
    reimport.evaluate(HostList());
    const HostList back = reimport.importableRecords();
    // Must come before the loop, which indexes both lists with the same i.
    Require(back.count() == hosts.count(), "written hosts do not all read back");
    for (int i = 0; i < hosts.count(); ++i) {
        // Compares the raw block, so bytes behind a text's NUL count as well: equal texts with
        // different leftovers would fail.
        Require(std::memcmp(&hosts[i].block(), &back[i].block(), sizeof(HostBlock)) == 0,
                "a host read back differs");
    }
}

} // namespace tpconf::fuzz
