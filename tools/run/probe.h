#pragma once
// PROBES=FILE: sampled lockstep checks of listed ported functions, the least
// that a probe list, a seed, a rate and a limit ask for.
//
// The probe list names one guest function per line: its first word is a
// hexadecimal address (the form the lockstep ledgers and STAND_INS lists
// write) or else a guest symbol name; blank lines are skipped. From field 1
// on a probe step runs at every field, except while a lockstep check runs.
// It first ends the probe in progress: its function goes back to the mode it
// had, and one line tells what the lockstep statistics counted for it during
// the probe, "field {}: {name}: {} checks, {} with mismatches". Then, while
// fewer than PROBE_LIMIT (default 20) probes have been started, it starts one
// with a chance of one in PROBE_RATE (default 8; 0 counts as 1): it draws a
// function among the listed ones that have an unpinned port and puts it in
// lockstep mode, so that each of its calls is checked until the next step.
// Every draw comes from PROBE_SEED (default 1). The lines go to the file that
// PROBE_LOG names (made anew, written line by line), else to standard error
// after "probe: ".
#include <string>

namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

// Reads the list and the settings and schedules the first step. An unreadable
// list or log is fatal "{path}: {error}", an unknown name as the symbol
// table says, a bad number "PROBE_SEED=SEED: ...", "PROBE_RATE=N: ...",
// "PROBE_LIMIT=N: ...".
void start_probes(sdk::Sdk& sdk, const std::string& list_path);

// start_probes with the list that PROBES names, when its value is not empty.
void start_probes_setting(sdk::Sdk& sdk);

}  // namespace korv::run
