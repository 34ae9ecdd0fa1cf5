#pragma once

#include "Cp932.h"
#include "SiteText.h"

#include <QString>

#include <string>

namespace tpconf {

// Checks that a site's text fits a record field in CP932 bytes, without cutting or
// changing anything: the text either goes in whole or the site is left out with the
// reason this gives.
class SiteFields {
public:
    // The CP932 bytes of `text` in `bytes` when they fit `capacity` (the field's width less
    // its NUL). Otherwise the reason, naming the field by `label`; `secret` keeps the
    // text and its length out of the reason.
    static FieldStore fit(const SiteText& text, std::size_t capacity, const QString& label,
                          bool secret, std::string* bytes, QString* reason);
};

} // namespace tpconf
