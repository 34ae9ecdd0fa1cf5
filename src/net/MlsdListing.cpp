/*
 * Turns the text of an MLSD reply into RemoteEntry records. parse() cuts the listing into lines
 * and parseLine() splits each into facts and name, reading the type, size and modify facts and
 * passing over others. No state is kept between calls, and malformed text is not reported as an
 * error: a size or time that cannot be read becomes -1, and a line that cannot be split is
 * dropped.
 */
#include "MlsdListing.h"

#include <cctype>

namespace tpconf::MlsdListing {

namespace {

// Compares byte by byte. The casts matter because tolower() is undefined for negative values,
// which bytes above 0x7F would be where char is signed.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}

// The digits of text[from, from + count) as a number; -1 when one is no digit.
int digits(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the year before, so a leap day falls at
    // the end of its year and shifts no later month.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March. For 2024-01-02, y is 2023, era 5 and yoe 23; doy is
    // 1532 / 5 + 1 = 307, doe 8707, and the result 730485 + 8707 - 719468 = 19724.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::int64_t parseSize(std::string_view text) {
    // Eighteen digits stay below 10^18 and so fit in 64 bits; longer text is turned away before
    // the sum could overflow.
    if (text.empty() || text.size() > 18) {
        return -1;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// One line without its line end; false when it is no entry to keep.
bool parseLine(std::string_view line, RemoteEntry* entry) {
    // Only the first space separates, so a name may hold spaces itself: "type=file; a b.txt" gives
    // the name "a b.txt".
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos || space + 1 >= line.size()) {
        return false;
    }
    std::string_view facts = line.substr(0, space);
    entry->name.assign(line.substr(space + 1));
    bool typed = false;
    while (!facts.empty()) {
        const std::size_t end = facts.find(';');
        const std::string_view fact = facts.substr(0, end);
        facts = end == std::string_view::npos ? std::string_view() : facts.substr(end + 1);
        // The first '=' splits the fact, so "type=OS.unix=symlink" keeps "OS.unix=symlink" whole
        // as its value.
        const std::size_t eq = fact.find('=');
        if (eq == std::string_view::npos) {
            continue;
        }
        const std::string_view name = fact.substr(0, eq);
        const std::string_view value = fact.substr(eq + 1);
        if (equalsNoCase(name, "type")) {
            typed = true;
            if (equalsNoCase(value, "cdir") || equalsNoCase(value, "pdir")) {
                // The entry is half filled by now; parse() discards it on false.
                return false;
            }
            if (equalsNoCase(value, "file")) {
                entry->kind = RemoteEntry::Kind::File;
            } else if (equalsNoCase(value, "dir")) {
                entry->kind = RemoteEntry::Kind::Folder;
            } else if (equalsNoCase(value, "OS.unix=symlink") ||
                       startsWithNoCase(value, "OS.unix=slink")) {
                entry->kind = RemoteEntry::Kind::Link;
            } else {
                entry->kind = RemoteEntry::Kind::Other;
            }
        } else if (equalsNoCase(name, "size")) {
            entry->size = parseSize(value);
        } else if (equalsNoCase(name, "modify")) {
            entry->modified = parseTime(value);
        }
    }
    // Without a type nothing tells a file from a folder.
    if (!typed) {
        entry->kind = RemoteEntry::Kind::Other;
    }
    return true;
}

} // namespace

std::int64_t parseTime(std::string_view text) {
    // This check must come first, since digits() indexes the text without looking at its length.
    // Anything after the '.' is ignored.
    if (text.size() < 14 || (text.size() > 14 && text[14] != '.')) {
        return -1;
    }
    const int year = digits(text, 0, 4);
    const int month = digits(text, 4, 2);
    const int day = digits(text, 6, 2);
    const int hour = digits(text, 8, 2);
    const int minute = digits(text, 10, 2);
    const int second = digits(text, 12, 2);
    // A field with a non-digit came back as -1 and fails its lower bound here. Second 60 is let
    // through for leap seconds and counts as the first second of the next minute.
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 60) {
        return -1;
    }
    // The day count is 64 bits wide, so the product is too. "20240102030405" gives 19724 * 86400 +
    // 11045 = 1704164645.
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           hour * 3600 + minute * 60 + second;
}

std::vector<RemoteEntry> parse(std::string_view listing) {
    std::vector<RemoteEntry> entries;
    while (!listing.empty()) {
        const std::size_t end = listing.find('\n');
        std::string_view line = listing.substr(0, end);
        listing = end == std::string_view::npos ? std::string_view() : listing.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // A new entry for each line, so that facts missing from this line keep their defaults and
        // take nothing from the line before.
        RemoteEntry entry;
        if (parseLine(line, &entry)) {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

} // namespace tpconf::MlsdListing
