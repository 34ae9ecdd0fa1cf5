/*
 * Builds one compact JSON document in memory from a list of host changes and returns it as a
 * string with a line end. The changes are written in the order given; names and passwords are
 * looked up in the older and newer lists through the positions each change holds. Small helpers
 * turn kinds, list parts and field bits into fixed words. The writer does not sort, so the members
 * come out in name order only because the calls are made in that order.
 */
#include "HostChangesJson.h"

#include "HostChangeText.h"
#include "HostFieldWords.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace tpconf {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void String(Writer& writer, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    writer.String(utf8.constData(), static_cast<rapidjson::SizeType>(utf8.size()));
}

// An index counts from 0 and the JSON from 1, so index 4 is written as 5. A negative index writes
// neither key nor value, which keeps the member out of the object.
void Position(Writer& writer, const char* key, int index) {
    if (index >= 0) {
        writer.Key(key);
        writer.Int(index + 1);
    }
}

const char* KindName(HostChange::Kind kind) {
    switch (kind) {
    case HostChange::Kind::Added:
        return "added";
    case HostChange::Kind::Removed:
        return "removed";
    case HostChange::Kind::Changed:
        return "changed";
    case HostChange::Kind::Moved:
        break;
    }
    return "moved";
}

const char* ListName(HostListPart part) {
    switch (part) {
    case HostListPart::Files:
        return "files";
    case HostListPart::Exts:
        return "exts";
    case HostListPart::Hosts:
        break;
    }
    return "hosts";
}

// A bit is tested only together with its list part, so a bit of one list is never read as a field
// of another. Names follow the table's order, not the alphabet: kHostName and kHostPassword
// together give ["name","password"].
void Fields(Writer& writer, const HostChange& change) {
    static const struct {
        HostListPart part;
        unsigned bit;
        const char* name;
    } kNames[] = {
        {HostListPart::Hosts, kHostName, "name"},
        {HostListPart::Hosts, kHostHost, "host"},
        {HostListPart::Hosts, kHostUserID, "user_id"},
        {HostListPart::Hosts, kHostPassword, "password"},
        {HostListPart::Hosts, kHostInitDirectry, "init_directory"},
        {HostListPart::Hosts, kHostLocalDirectry, "local_directory"},
        {HostListPart::Hosts, kHostAutoOpen, "auto_open"},
        {HostListPart::Hosts, kHostTransMode, "trans_mode"},
        {HostListPart::Files, kFileFollowLinks, "follow_links"},
        {HostListPart::Exts, kExtBinary, "binary"},
        {HostListPart::Exts, kExtConvOff, "conv_off"},
    };
    writer.Key("fields");
    writer.StartArray();
    for (const auto& name : kNames) {
        if (name.part == change.part && (change.fields & name.bit)) {
            writer.String(name.name);
        }
    }
    writer.EndArray();
}

} // namespace

std::string HostChangesJson::write(const std::vector<HostChange>& changes, const HostList& older,
                                   const HostList& newer, bool revealPasswords) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("changes");
    writer.StartArray();
    for (const HostChange& change : changes) {
        const bool entry = change.part != HostListPart::Hosts;
        writer.StartObject();
        writer.Key("change");
        writer.String(KindName(change.kind));
        if (entry) {
            writer.Key("entry");
            String(writer, HostChangeText::entryName(change, older, newer));
            Position(writer, "entry_new_position", change.entryNew);
            Position(writer, "entry_old_position", change.entryOld);
        }
        if (change.kind == HostChange::Kind::Changed) {
            Fields(writer, change);
        }
        writer.Key("host");
        String(writer, HostFieldWords::text(HostChangeText::host(change, older, newer).Name));
        writer.Key("list");
        writer.String(ListName(change.part));
        Position(writer, "new_position", change.hostNew);
        Position(writer, "old_position", change.hostOld);
        // Both lists are indexed without a check here, so a changed host must have a valid place
        // in each. The test on entry keeps the password bit from being applied to a file or
        // extension change.
        if (revealPasswords && !entry && change.kind == HostChange::Kind::Changed &&
            (change.fields & kHostPassword)) {
            writer.Key("password");
            writer.StartObject();
            writer.Key("new");
            String(writer, HostFieldWords::text(newer[change.hostNew].Password));
            writer.Key("old");
            String(writer, HostFieldWords::text(older[change.hostOld].Password));
            writer.EndObject();
        }
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    // Put straight into the buffer, since the writer would only take JSON values; GetSize then
    // counts it too.
    buffer.Put('\n');
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace tpconf
