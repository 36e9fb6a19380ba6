#pragma once
// The payloads a fatal unwind carries, the raises that need more than a
// plain text, and how a catcher tells the payloads apart.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "base/fatal.h"

namespace korv {

// The run is over and is to be reported normally (not an error).
struct QuietStop {};

// A fatal error with a message text.
struct FatalText {
  std::string text;
};

// A guest access outside every mapped region.
struct UnmappedAccess {
  u32 addr;
  u32 size;
  bool is_write;
  // "unmapped read of {size} bytes at 0x{addr:08X}" ("write" for a store)
  std::string text() const;
};

// Ends a lockstep check cleanly; outside a check it ends the run like any
// fatal error.
struct CheckStop {
  const char* message;
};

// A guest longjmp that must cross host frames.
struct GuestLongjmp {
  u32 buf;
  u32 value;
};

// A nested lockstep check was dropped.
struct NestedDrop {};

// A guest function that never returns was called.
struct NeverReturns {
  u32 target;
  std::string args;
};

// Strict mode reached one of the stop addresses.
struct StopAtAddress {
  u32 addr;
  std::vector<std::string> args;
};

// A fatal error with a message text built at run time.
[[noreturn, gnu::cold]] void vozaz(std::string message, SourcePlace where = SourcePlace::current());

namespace detail {
// Tells the process-wide hook of a raise (never the quiet stop).
[[gnu::cold]] void notify_fatal_hook(std::string_view message, SourcePlace where, bool text_payload) noexcept;
}  // namespace detail

// Calls the hook, then unwinds with `payload`.
template <class Payload>
[[noreturn, gnu::cold, gnu::noinline]] void raise(Payload payload, std::string_view message,
                                                  SourcePlace where = SourcePlace::current()) {
  detail::notify_fatal_hook(message, where, false);
  throw std::move(payload);
}

// Unwinds with a control payload without calling the hook (a guest longjmp,
// a dropped nested check).
template <class Payload>
[[noreturn]] void resume_unwind(Payload payload) {
  throw std::move(payload);
}

// The kinds of payload a guarded section tells apart, in this order.
enum class PayloadKind : u8 { quiet_stop, text, unmapped, other };

PayloadKind classify_payload(const std::exception_ptr& payload) noexcept;

// The message of a fatal payload: its text, the unmapped-access text, or
// "vozaz" for anything else (empty for a quiet stop).
std::string payload_text(const std::exception_ptr& payload) noexcept;

}  // namespace korv
