#pragma once
// The process-wide fatal-error hook: told of every raise on the failing
// thread before the unwinding starts, so that a run can print or show the
// failure (and flush what it must) wherever the unwind is caught.
#include <functional>
#include <string>
#include <string_view>

#include "base/fatal.h"

namespace korv {

// What the fatal-error hook is told.
struct VozazInfo {
  bool quiet;                // the payload is QuietStop
  std::string_view message;  // empty for QuietStop
  SourcePlace where;
  bool text_payload;  // the payload is a message text (FatalText, CheckStop)
};

// "file:line: message", the standard report of a vozaz.
std::string standard_report(const VozazInfo& info);

using FatalHook = std::function<void(const VozazInfo&)>;

// Replaces the process-wide hook and returns the one it replaces, so that a
// new hook can chain to it. The initial hook prints "vozaz at " and the
// standard report to standard error for every vozaz but a quiet stop.
FatalHook set_fatal_hook(FatalHook hook);

// Replaces the hook with `wrap(hook in force)` in one step, so that a vozaz
// on another thread meanwhile meets one hook or the other, never a half-made
// chain. `wrap` runs with the hook slot held and must not raise.
void wrap_fatal_hook(const std::function<FatalHook(FatalHook)>& wrap);

}  // namespace korv
