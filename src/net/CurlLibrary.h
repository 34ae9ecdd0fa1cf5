#pragma once

namespace tpconf {

// Starts libcurl once for the process, from whichever thread asks first. False when it
// could not start (then no request can be made).
bool EnsureCurl();

} // namespace tpconf
