#pragma once
// The one way a run fails: every fatal condition is raised through `vozaz`
// (or one of the typed raises below), which first calls the process-wide
// fatal-error hook and then unwinds with a payload of its own type. The
// payload types derive from nothing, so no generic handler swallows them.
//
// Header-only on purpose: guest memory (libs/mem) raises from below the
// runtime library, which in turn holds the memory.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korv::rt {

// The run is over and is to be reported normally (not an error).
struct QuietStop {};

// A fatal error with a message text.
struct FatalText {
  std::string text;
};

// A guest access outside every mapped region.
struct UnmappedAccess {
  std::uint32_t addr;
  std::uint32_t size;
  bool is_write;
  std::string text() const;
};

// Ends a lockstep check cleanly ("made too many calls", "read a saved
// register", ...); outside a check it ends the run like any fatal error.
struct CheckStop {
  const char* message;
};

// A guest longjmp that must cross host frames.
struct GuestLongjmp {
  std::uint32_t buf;
  std::uint32_t value;
};

// A nested lockstep check was dropped.
struct NestedDrop {};

// A guest function that never returns was called.
struct NeverReturns {
  std::uint32_t target;
  std::string args;
};

// Strict mode reached one of the stop addresses.
struct StopAtAddress {
  std::uint32_t addr;
  std::vector<std::string> args;
};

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

// What the fatal-error hook is told, before the unwinding starts.
struct VozazInfo {
  bool quiet;                 // the payload is QuietStop
  std::string_view message;   // empty for QuietStop
  SourcePlace where;
  bool text_payload;          // the payload is a message text (FatalText, CheckStop)
};

// "file:line: message", the standard report of a vozaz.
inline std::string standard_report(const VozazInfo& info) {
  return std::string(info.where.file_name()) + ":" + std::to_string(info.where.line) + ": " +
         std::string(info.message);
}

using FatalHook = std::function<void(const VozazInfo&)>;

namespace detail {

struct HookSlot {
  std::mutex lock;
  std::shared_ptr<const FatalHook> hook = std::make_shared<const FatalHook>([](const VozazInfo& info) {
    if (!info.quiet) std::fprintf(stderr, "vozaz at %s\n", standard_report(info).c_str());
  });
};

inline HookSlot& hook_slot() {
  static HookSlot slot;
  return slot;
}

// The hook runs on the failing thread with the slot released, so it may
// itself replace the hook.
[[gnu::cold]] inline void call_fatal_hook(const VozazInfo& info) noexcept {
  std::shared_ptr<const FatalHook> hook;
  {
    std::lock_guard guard(hook_slot().lock);
    hook = hook_slot().hook;
  }
  if (hook && *hook) {
    try {
      (*hook)(info);
    } catch (...) {
      std::fprintf(stderr, "the fatal-error hook failed\n");
    }
  }
}

inline std::string hex_address(std::uint32_t addr) {
  char text[11];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(addr));
  return text;
}

}  // namespace detail

inline std::string UnmappedAccess::text() const {
  return std::string("unmapped ") + (is_write ? "write" : "read") + " of " + std::to_string(size) +
         " bytes at " + detail::hex_address(addr);
}

// Replaces the process-wide hook and returns the one it replaces, so that a
// new hook can chain to it. The initial hook prints the standard report to
// standard error for every vozaz but a quiet stop.
inline FatalHook set_fatal_hook(FatalHook hook) {
  auto next = std::make_shared<const FatalHook>(std::move(hook));
  std::lock_guard guard(detail::hook_slot().lock);
  auto previous = std::exchange(detail::hook_slot().hook, std::move(next));
  return previous ? *previous : FatalHook{};
}

// Replaces the hook with `wrap(hook in force)` in one step, so that a vozaz
// on another thread meanwhile meets one hook or the other, never a half-made
// chain. `wrap` runs with the slot held and must not raise.
template <class Wrap>
void wrap_fatal_hook(Wrap&& wrap) {
  std::lock_guard guard(detail::hook_slot().lock);
  std::shared_ptr<const FatalHook>& slot = detail::hook_slot().hook;
  FatalHook next = std::forward<Wrap>(wrap)(slot ? *slot : FatalHook{});
  slot = std::make_shared<const FatalHook>(std::move(next));
}

// Calls the hook, then unwinds with `payload`.
template <class Payload>
[[noreturn, gnu::cold, gnu::noinline]] void raise(
    Payload payload, std::string_view message,
    SourcePlace where = SourcePlace::current()) {
  detail::call_fatal_hook(VozazInfo{false, message, where, false});
  throw std::move(payload);
}

// A fatal error with a message text.
[[noreturn, gnu::cold, gnu::noinline]] inline void vozaz(
    std::string message, SourcePlace where = SourcePlace::current()) {
  detail::call_fatal_hook(VozazInfo{false, message, where, true});
  throw FatalText{std::move(message)};
}

// Ends the run without an error.
[[noreturn, gnu::cold, gnu::noinline]] inline void stop_quietly(
    SourcePlace where = SourcePlace::current()) {
  detail::call_fatal_hook(VozazInfo{true, {}, where, false});
  throw QuietStop{};
}

[[noreturn, gnu::cold, gnu::noinline]] inline void unmapped_access(
    std::uint32_t addr, std::uint32_t size, bool is_write,
    SourcePlace where = SourcePlace::current()) {
  UnmappedAccess payload{addr, size, is_write};
  std::string message = payload.text();
  detail::call_fatal_hook(VozazInfo{false, message, where, false});
  throw payload;
}

[[noreturn, gnu::cold, gnu::noinline]] inline void check_stop(
    const char* message, SourcePlace where = SourcePlace::current()) {
  detail::call_fatal_hook(VozazInfo{false, message, where, true});
  throw CheckStop{message};
}

// Unwinds with a control payload without calling the hook (a guest longjmp,
// a dropped nested check).
template <class Payload>
[[noreturn]] void resume_unwind(Payload payload) {
  throw std::move(payload);
}

// The kinds of payload a guarded section tells apart, in this order.
enum class PayloadKind : std::uint8_t { quiet_stop, text, unmapped, other };

inline PayloadKind classify_payload(const std::exception_ptr& payload) noexcept {
  try {
    std::rethrow_exception(payload);
  } catch (const QuietStop&) {
    return PayloadKind::quiet_stop;
  } catch (const FatalText&) {
    return PayloadKind::text;
  } catch (const CheckStop&) {
    return PayloadKind::text;
  } catch (const UnmappedAccess&) {
    return PayloadKind::unmapped;
  } catch (...) {
    return PayloadKind::other;
  }
}

// The message of a fatal payload: its text, the unmapped-access text, or
// "vozaz" for anything else (empty for a quiet stop).
inline std::string payload_text(const std::exception_ptr& payload) noexcept {
  try {
    std::rethrow_exception(payload);
  } catch (const QuietStop&) {
    return {};
  } catch (const FatalText& e) {
    return e.text;
  } catch (const CheckStop& e) {
    return e.message;
  } catch (const UnmappedAccess& e) {
    return e.text();
  } catch (...) {
    return "vozaz";
  }
}

}  // namespace korv::rt
