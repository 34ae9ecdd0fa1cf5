/*
 * Judges sites taken from another program's list and builds host records from those that pass.
 * evaluate() settles the encrypted passwords first, because check() relies on masterPassword_ and
 * decrypted_, then checks the sites in list order and compares each importable one with the hosts
 * and sites before it. check() leaves record-ready bytes in fields_, and record() later builds
 * from those bytes without checking again, so evaluate() has to run before it. candidates_,
 * fields_ and decrypted_ run parallel to list_.sites: one index means the same site in all of
 * them. When list_.hosts is set, the field checks are bypassed and records are copied whole.
 */
#include "SiteImport.h"

#include "Cp932.h"
#include "FfftpPassword.h"
#include "FixedText.h"
#include "SiteFields.h"
#include "SiteReasons.h"

#include <QHash>

#include <cassert>

namespace tpconf {

namespace {

const char kAnonymousPassword[] = "anonymous@";

// Host names are compared without regard to ASCII case, as DNS does; user and folder as
// stored.
char AsciiLower(char c);

// The NUL between the parts keeps them from running together: host "ab" with user "c" and host "a"
// with user "bc" would otherwise both begin "abc". Only the host is lowered.
std::string DuplicateKey(std::string_view host, std::string_view user, std::string_view folder) {
    std::string key(host);
    for (char& c : key) {
        c = AsciiLower(c);
    }
    key += '\0';
    key += user;
    key += '\0';
    key += folder;
    return key;
}

// Works on the ASCII range alone, so the result does not depend on the locale: 'Q' (81) becomes 81
// - 65 + 97 = 113, 'q'.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

// Folders "A" and "B" with the name "C" give "A/B/C"; a site outside any folder shows just its
// name.
QString PathOf(const SourceSite& site) {
    return site.folders.isEmpty()
               ? site.name.text
               : site.folders.join(QLatin1Char('/')) + QLatin1Char('/') + site.name.text;
}

} // namespace

// Prepares what stays the same across evaluations: the encoded extensions, the table limit and the
// candidates' display texts. States and reasons are left to evaluate().
SiteImport::SiteImport(SiteList list) : list_(std::move(list)) {
    // The extensions were checked by the reader; the default table may hold some of them.
    auto probe = NewHostRecord();
    int added = 0;
    // Every record built from a site gets the same extensions, so whether they fit is worked out
    // once, against the table of a fresh record.
    for (const QString& ext : list_.asciiExtensions) {
        std::string bytes;
        if (!Cp932::encode(ext, &bytes)) {
            continue;
        }
        bool known = false;
        for (int i = 0; i < probe->Exts.count(); ++i) {
            known = known || EqualsIgnoringAsciiCase(FieldText(probe->Exts[i].ExtName), bytes);
        }
        added += known ? 0 : 1;
        asciiExtensions_.push_back(std::move(bytes));
    }
    // Extensions the default table already holds take no new entry. With 10 defaults and 3 listed
    // extensions, one of them known, the table would need 10 + 2 = 12 entries.
    tooManyExtensions_ = probe->Exts.count() + added > kMaxListItems;

    const std::size_t n = list_.sites.size();
    candidates_.resize(n);
    fields_.resize(n);
    decrypted_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const SourceSite& site = list_.sites[i];
        SiteCandidate& c = candidates_[i];
        c.path = PathOf(site);
        c.name = site.name.text;
        c.host = site.host.text;
        c.user = site.user.text;
    }
}

void SiteImport::readEncryptedPasswords(const QString& masterPassword) {
    // Indexes into list_.sites, which also serve as indexes into decrypted_.
    std::vector<int> encrypted;
    for (std::size_t i = 0; i < list_.sites.size(); ++i) {
        if (list_.sites[i].password.kind == SitePassword::Kind::FfftpEncrypted) {
            encrypted.push_back(static_cast<int>(i));
        }
    }
    if (encrypted.empty()) {
        masterPassword_ = MasterPassword::NotUsed;
        return;
    }
    // A wrong key gives bytes that now and then look like a password; every password of
    // the file decrypting to text is what tells the right key.
    auto readAll = [&](const QByteArray& master) {
        const QByteArray key = FfftpPassword::key(master);
        // Results are collected here first, so a key that fails on the third of five passwords
        // leaves decrypted_ untouched and the next key can be tried.
        std::vector<SiteText> texts(encrypted.size());
        for (std::size_t k = 0; k < encrypted.size(); ++k) {
            const SitePassword& p = list_.sites[static_cast<std::size_t>(encrypted[k])].password;
            if (!FfftpPassword::decrypt(key, p.iv, p.cipher, list_.textIsUtf8, &texts[k])) {
                return false;
            }
        }
        for (std::size_t k = 0; k < encrypted.size(); ++k) {
            decrypted_[static_cast<std::size_t>(encrypted[k])] = std::move(texts[k]);
        }
        return true;
    };
    // An earlier evaluation may have filled these with another master password; its texts must not
    // outlive a failed attempt now.
    for (SiteText& text : decrypted_) {
        text = SiteText();
    }
    if (!masterPassword.isEmpty()) {
        QByteArray master;
        // The key is made from bytes, so the master password is encoded the way the file's text
        // is. UTF-8 encoding yields true through the comma expression; a password that CP932
        // cannot express skips the attempt and falls through to the default.
        const bool encoded = list_.textIsUtf8 ? (master = masterPassword.toUtf8(), true)
                                              : Cp932::encode(masterPassword, &master);
        if (encoded && readAll(master)) {
            masterPassword_ = MasterPassword::Given;
            return;
        }
    }
    // Tried even after a given password has failed, so a mistyped one does no harm to a file that
    // the default reads; the state is then Default, not Wrong.
    if (readAll(FfftpPassword::kDefaultMasterPassword)) {
        masterPassword_ = MasterPassword::Default;
        return;
    }
    masterPassword_ = masterPassword.isEmpty() ? MasterPassword::Needed : MasterPassword::Wrong;
}

// Tests run from the site's own verdict through its password to its fields, and the first that
// fails supplies the reason. Called from evaluate() after the passwords are settled.
SiteCandidate::State SiteImport::check(int index, QString* reason) {
    const SourceSite& site = list_.sites[static_cast<std::size_t>(index)];
    Fields& f = fields_[static_cast<std::size_t>(index)];
    // Drops the bytes of the previous evaluation, so a site that is now left out keeps none.
    f = Fields();
    if (list_.hosts) {
        // A host of a host data file is a record already: it is taken as it stands.
        const HostRecord& host = (*list_.hosts)[index];
        // These three are what the duplicate key needs; record() copies the host itself and does
        // not read fields_ for such a list.
        f.host = FieldText(host.Host);
        f.user = FieldText(host.UserID);
        f.initDir = FieldText(host.InitDirectry);
        return SiteCandidate::State::Importable;
    }
    if (!site.leftOut.isEmpty()) {
        *reason = site.leftOut;
        return SiteCandidate::State::LeftOut;
    }
    // Whatever its source, the password ends up here, so the tests for emptiness and length below
    // treat the kinds alike.
    SiteText password;
    switch (site.password.kind) {
    case SitePassword::Kind::Stored:
        password = site.password.text;
        break;
    case SitePassword::Kind::Anonymous:
        password = SiteText::unicode(QString::fromLatin1(kAnonymousPassword));
        break;
    case SitePassword::Kind::Missing:
    case SitePassword::Kind::Unreadable:
        *reason = site.password.reason;
        return SiteCandidate::State::LeftOut;
    case SitePassword::Kind::FfftpEncrypted:
        if (masterPassword_ == MasterPassword::Needed) {
            *reason = QStringLiteral("パスワードを読むには FFFTP のマスターパスワードが要ります");
            return SiteCandidate::State::LeftOut;
        }
        if (masterPassword_ == MasterPassword::Wrong) {
            *reason = QStringLiteral("FFFTP のマスターパスワードが違います");
            return SiteCandidate::State::LeftOut;
        }
        // Needed and Wrong have returned above, and NotUsed cannot occur while a site has an
        // encrypted password, so this slot was filled by a key that read them all.
        password = decrypted_[static_cast<std::size_t>(index)];
        break;
    }
    if (site.name.isEmpty()) {
        *reason = QStringLiteral("名称がありません");
        return SiteCandidate::State::LeftOut;
    }
    if (site.host.isEmpty()) {
        *reason = SiteReasons::noHost();
        return SiteCandidate::State::LeftOut;
    }
    if (site.user.isEmpty()) {
        *reason = SiteReasons::noUser();
        return SiteCandidate::State::LeftOut;
    }
    if (password.isEmpty()) {
        *reason = SiteReasons::noPassword();
        return SiteCandidate::State::LeftOut;
    }
    // Serves to give FieldCapacity the record's field types; no text is put into it.
    HostBlock block;
    // Ties each text to the field it must fit and to the string that receives its bytes. The
    // entries hold references and pointers to site, password and f, which outlive the table.
    const struct {
        const SiteText& text;
        std::size_t capacity;
        const char* label;
        bool secret;
        std::string* bytes;
    } texts[] = {
        {site.name, FieldCapacity(block.Name), "名称", false, &f.name},
        {site.host, FieldCapacity(block.Host), "ホスト名", false, &f.host},
        {site.user, FieldCapacity(block.UserID), "ユーザーID", false, &f.user},
        {password, FieldCapacity(block.Password), "パスワード", true, &f.password},
        {site.remoteDir, FieldCapacity(block.InitDirectry), "初期ディレクトリー", false,
         &f.initDir},
        {site.localDir, FieldCapacity(block.LocalDirectry), "ローカルフォルダー", false,
         &f.localDir},
    };
    for (const auto& t : texts) {
        if (SiteFields::fit(t.text, t.capacity, QString::fromUtf8(t.label), t.secret, t.bytes,
                            reason) != FieldStore::Stored) {
            // Fields before the failing one are already stored: if the password does not fit,
            // name, host and user are filled. Clearing them all avoids a half-filled entry.
            f = Fields();
            return SiteCandidate::State::LeftOut;
        }
    }
    // This applies to the whole list, so it comes last and a site with a problem of its own
    // reports that instead.
    if (tooManyExtensions_) {
        *reason =
            QStringLiteral("拡張子の設定が 255 件を超えます（テキストファイルの指定が多すぎます）");
        return SiteCandidate::State::LeftOut;
    }
    return SiteCandidate::State::Importable;
}

void SiteImport::evaluate(const HostList& existing, const QString& masterPassword) {
    readEncryptedPasswords(masterPassword);

    QHash<QByteArray, QString> seen; // duplicate key -> what it duplicates
    auto bytesOf = [](const std::string& key) {
        return QByteArray(key.data(), static_cast<qsizetype>(key.size()));
    };
    for (int i = 0; i < existing.count(); ++i) {
        const HostRecord& host = existing[i];
        const QByteArray key = bytesOf(DuplicateKey(FieldText(host.Host), FieldText(host.UserID),
                                                    FieldText(host.InitDirectry)));
        // When existing hosts share a key, the first of them is the one named in the message.
        if (!seen.contains(key)) {
            seen.insert(key, QStringLiteral("重複しています（既にあるホスト「%1」と同じホスト名・"
                                            "ユーザーID・初期ディレクトリー）")
                                 .arg(Cp932::fromField(host.Name)));
        }
    }
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        SiteCandidate& c = candidates_[i];
        // Candidates are reused between evaluations, so an old reason would otherwise stay beside
        // a site that now passes.
        c.reason.clear();
        c.state = check(static_cast<int>(i), &c.reason);
        if (c.state != SiteCandidate::State::Importable) {
            continue;
        }
        const Fields& f = fields_[i];
        // Built from the bytes check() stored, the same form as the fields of the existing hosts,
        // so both kinds of key can be compared.
        const QByteArray key = bytesOf(DuplicateKey(f.host, f.user, f.initDir));
        const auto earlier = seen.constFind(key);
        // The first of several equal sites stays importable and later ones name it. Sites that
        // were left out never reach this point, so they cannot turn a later site into a duplicate.
        if (earlier != seen.constEnd()) {
            c.state = SiteCandidate::State::Duplicate;
            c.reason = *earlier;
        } else {
            seen.insert(
                key, QStringLiteral(
                         "重複しています（「%1」と同じホスト名・ユーザーID・初期ディレクトリー）")
                         .arg(c.path.left(200)));
        }
    }
}

int SiteImport::count(SiteCandidate::State state) const {
    int n = 0;
    for (const SiteCandidate& c : candidates_) {
        n += c.state == state ? 1 : 0;
    }
    return n;
}

// The preconditions are asserted and nothing more: in a build with NDEBUG the caller alone has to
// keep the index in range and the candidate importable.
std::unique_ptr<HostRecord> SiteImport::record(int index) const {
    assert(index >= 0 && static_cast<std::size_t>(index) < candidates_.size());
    assert(candidates_[static_cast<std::size_t>(index)].canImport());
    if (list_.hosts) {
        return CopyHostRecord((*list_.hosts)[index]);
    }
    const Fields& f = fields_[static_cast<std::size_t>(index)];
    auto host = NewHostRecord();
    StoreText(host->Name, f.name);
    StoreText(host->Host, f.host);
    StoreText(host->UserID, f.user);
    StoreText(host->Password, f.password);
    StoreText(host->InitDirectry, f.initDir);
    StoreText(host->LocalDirectry, f.localDir);
    host->AutoOpen = 0;
    host->TransMode = 0;
    // Marks the list's extensions as not binary. All matching entries are changed, not just the
    // first; an extension without a match gets a new entry. Appended entries are searched too, so
    // an extension listed twice is added once.
    for (const std::string& ext : asciiExtensions_) {
        bool found = false;
        for (int i = 0; i < host->Exts.count(); ++i) {
            if (EqualsIgnoringAsciiCase(FieldText(host->Exts[i].ExtName), ext)) {
                host->Exts[i].Binary = 0;
                found = true;
            }
        }
        if (!found) {
            auto entry = std::make_unique<ExtEntry>();
            StoreText(entry->ExtName, ext);
            entry->Binary = 0;
            entry->ConvOff = 1;
            host->Exts.append(std::move(entry));
        }
    }
    return host;
}

// A repeated index yields a separate record each time, since record() builds or copies anew.
HostList SiteImport::records(const std::vector<int>& indexes) const {
    HostList hosts;
    hosts.reserve(static_cast<int>(indexes.size()));
    for (int index : indexes) {
        hosts.append(record(index));
    }
    return hosts;
}

HostList SiteImport::importableRecords() const {
    std::vector<int> indexes;
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        if (candidates_[i].state == SiteCandidate::State::Importable) {
            indexes.push_back(static_cast<int>(i));
        }
    }
    return records(indexes);
}

// A list already at or over the limit gives 0 rather than a negative number; one three hosts short
// of it gives 3.
int SiteImport::room(const HostList& existing) {
    return std::max(0, kMaxListItems - existing.count());
}

} // namespace tpconf
