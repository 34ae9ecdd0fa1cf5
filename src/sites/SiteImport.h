#pragma once

#include "HostRecord.h"
#include "SiteCandidate.h"
#include "SourceSite.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace tpconf {

// Turns a site list read from another program into candidate hosts. It checks every site
// against the fields of a host record and against the hosts already there, and builds
// the records of the sites the user picks. Nothing is cut or changed: a site whose text
// does not fit, or that a record cannot express, is left out with its reason.
//
// A dialog evaluates once when the file is read, and again with the master password the
// user types (FFFTP) or when the host list changes; the candidates keep their order.
class SiteImport {
public:
    // FFFTP's encrypted passwords and the master password they need.
    enum class MasterPassword {
        NotUsed, // no password in the file needs one
        Default, // FFFTP's default master password reads them
        Given,   // the master password given reads them
        Needed,  // none was given and the default does not read them
        Wrong    // the one given does not read them (nor does the default)
    };

    explicit SiteImport(SiteList list);

    // Checks every site again against `existing` (the hosts the import adds to), reading
    // FFFTP's encrypted passwords with `masterPassword` (empty: not given).
    void evaluate(const HostList& existing, const QString& masterPassword = QString());

    SiteListFormat format() const { return list_.format; }
    const std::vector<SiteCandidate>& candidates() const { return candidates_; }
    MasterPassword masterPassword() const { return masterPassword_; }
    // True when a field for the master password is worth showing.
    bool asksForMasterPassword() const {
        return masterPassword_ == MasterPassword::Needed ||
               masterPassword_ == MasterPassword::Wrong || masterPassword_ == MasterPassword::Given;
    }
    // Lines about parts of the file no host takes over.
    const QStringList& notes() const { return list_.notes; }

    int count(SiteCandidate::State state) const;

    // The record of candidate `index`, which must be able to be imported.
    std::unique_ptr<HostRecord> record(int index) const;
    // The records of the candidates at `indexes`, in that order.
    HostList records(const std::vector<int>& indexes) const;
    // The records of every importable candidate (duplicates left out), in list order.
    HostList importableRecords() const;

    // How many more hosts fit beside `existing` in a host data file.
    static int room(const HostList& existing);

private:
    struct Fields {
        std::string name, host, user, password, initDir, localDir;
    };

    void readEncryptedPasswords(const QString& masterPassword);
    SiteCandidate::State check(int index, QString* reason);

    SiteList list_;
    std::vector<std::string> asciiExtensions_; // CP932
    bool tooManyExtensions_ = false;
    MasterPassword masterPassword_ = MasterPassword::NotUsed;
    std::vector<SiteText> decrypted_; // per site, FFFTP's passwords once read
    std::vector<SiteCandidate> candidates_;
    std::vector<Fields> fields_;
};

} // namespace tpconf
