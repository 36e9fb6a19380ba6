#pragma once
// The one way a run fails: every fatal condition is raised through `vozaz`
// (or one of the typed raises here and in base/payloads.h), which first calls
// the process-wide fatal-error hook (base/fatal_hook.h) and then unwinds with
// a payload of its own type. The payload types derive from nothing, so no
// generic handler swallows them. This header is what raisers need and stays
// light; catchers include base/payloads.h.
#include "base/ints.h"

namespace korv {

// Where a vozaz was raised. (std::source_location is not in every compiler
// this builds with; these builtins are.)
struct SourcePlace {
  const char* file = "";
  unsigned line = 0;
  static constexpr SourcePlace current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
    return SourcePlace{file, line};
  }
  const char* file_name() const { return file; }
};

// A fatal error with a message text (a FatalText payload).
[[noreturn, gnu::cold]] void vozaz(const char* message, SourcePlace where = SourcePlace::current());

// Ends the run without an error (a QuietStop payload).
[[noreturn, gnu::cold]] void stop_quietly(SourcePlace where = SourcePlace::current());

// A guest access outside every mapped region (an UnmappedAccess payload).
[[noreturn, gnu::cold]] void unmapped_access(u32 addr, u32 size, bool is_write,
                                             SourcePlace where = SourcePlace::current());

// Ends a lockstep check cleanly ("made too many calls", ...); outside a check
// it ends the run like any fatal error (a CheckStop payload).
[[noreturn, gnu::cold]] void check_stop(const char* message, SourcePlace where = SourcePlace::current());

}  // namespace korv
