/*
 * Searches a flat list of folded host texts, which the first find with a text to look for fills
 * and later finds reuse. The document's signals empty it before the hosts change, so a find run
 * between such a signal and the change itself would store the old texts again.
 */
#include "HostSearch.h"

#include "Cp932.h"

namespace tpconf {

namespace {
constexpr int kTextsPerHost = 3;
} // namespace

HostSearch::HostSearch(const HostDocument& document, QObject* parent)
    : QObject(parent), document_(document) {
    // Texts of other hosts, or other texts, from here on.
    connect(&document, &HostDocument::aboutToEdit, this,
            [this](const HostDocument::ListEdit& edit) {
                // Edits of a host's files or extension settings leave its three searched texts as
                // they were, so the list stays.
                if (edit.list == HostDocument::Area::Hosts) {
                    texts_.clear();
                }
            });
    connect(&document, &HostDocument::aboutToReplaceHosts, this, [this] { texts_.clear(); });
}

QString HostSearch::folded(const QString& text) {
    return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

QList<int> HostSearch::find(const QString& text) {
    const QString wanted = folded(text);
    if (wanted.isEmpty()) {
        return {};
    }
    const HostList& hosts = document_.hosts();
    if (texts_.isEmpty()) {
        texts_.reserve(hosts.count() * kTextsPerHost);
        for (int i = 0; i < hosts.count(); ++i) {
            texts_ << folded(Cp932::fromField(hosts[i].Name))
                   << folded(Cp932::fromField(hosts[i].Host))
                   << folded(Cp932::fromField(hosts[i].UserID));
        }
    }
    QList<int> found;
    for (int i = 0; i < hosts.count(); ++i) {
        for (int t = 0; t < kTextsPerHost; ++t) {
            // Host i owns three texts from i * 3 on: host 2 has 6, 7 and 8. The first match ends
            // the loop, so a host is listed once.
            if (texts_[i * kTextsPerHost + t].contains(wanted)) {
                found << i;
                break;
            }
        }
    }
    return found;
}

} // namespace tpconf
