#pragma once
// The updater as the program runs it: the platform starts the installer and ends the
// process, or the running program's file is replaced, and packages come over the HTTP
// client. Kept apart from the flows, whose suites inject their own.
#include "updater/installation.hpp"
#include "updater/transport.hpp"

namespace brisalen::updater {

InstallEnvironment system_install_environment();
// GETs over the HTTP client with its usual stall limit.
Fetch system_fetch();

}  // namespace brisalen::updater
