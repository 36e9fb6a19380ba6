#pragma once
// The run's vozaz hook. Outside a lockstep check it passes every fatal error
// on to the hook it replaced (the standard message) and keeps quiet about
// the quiet stop. Inside a check, where a port's fault only becomes the
// check's outcome, it prints nothing unless asked: LOCKSTEP_TRACE_DEEP names
// a function whose faulting port frames are shown, LOCKSTEP_TRACE shows every
// vozaz with the interpreter's last jumps.
#include <optional>
#include <string>

#include "base/payloads.h"
#include "base/fatal_hook.h"

namespace korv::run {

struct VozazReportSettings {
  std::optional<std::string> pattern;  // "::" and the value of LOCKSTEP_TRACE_DEEP
  bool trace = false;                  // LOCKSTEP_TRACE is set
};

// LOCKSTEP_TRACE (a switch) and LOCKSTEP_TRACE_DEEP (valid Unicode text).
VozazReportSettings read_vozaz_report_settings();

// The report, chaining to `previous` for failures outside a check.
FatalHook vozaz_report(VozazReportSettings settings, FatalHook previous);

// Replaces the hook in force by the report wrapped around it.
void install_vozaz_report(VozazReportSettings settings);

}  // namespace korv::run
