/*
 * Raises fatal errors and lets catchers identify them later. Each raise first passes a VozazInfo
 * to one process-wide hook, then throws a payload of its own type. The hook sits in a slot guarded
 * by a mutex, which the setters and the raises share. On the catching side, classify_payload and
 * payload_text rethrow a stored exception to find its type.
 */
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

#include "base/fatal.h"
#include "base/fatal_hook.h"
#include "base/payloads.h"

namespace korv {

namespace {

struct HookSlot {
  std::mutex lock;
  std::shared_ptr<const FatalHook> hook = std::make_shared<const FatalHook>([](const VozazInfo& info) {
    if (!info.quiet) std::fprintf(stderr, "vozaz at %s\n", standard_report(info).c_str());
  });
};

HookSlot& hook_slot() {
  // Built on first use, so a raise during static initialization already finds the default hook.
  static HookSlot slot;
  return slot;
}

// The hook runs on the failing thread with the slot released, so it may
// itself replace the hook.
void call_fatal_hook(const VozazInfo& info) noexcept {
  // The shared copy keeps the hook alive if it is replaced while running.
  std::shared_ptr<const FatalHook> hook;
  {
    std::lock_guard guard(hook_slot().lock);
    hook = hook_slot().hook;
  }
  if (hook && *hook) {
    // An exception leaving this noexcept function would end the process; caught here, the raise
    // goes on to throw its payload.
    try {
      (*hook)(info);
    } catch (...) {
      std::fprintf(stderr, "the fatal-error hook failed\n");
    }
  }
}

}  // namespace

std::string standard_report(const VozazInfo& info) {
  return std::string(info.where.file_name()) + ":" + std::to_string(info.where.line) + ": " + std::string(info.message);
}

FatalHook set_fatal_hook(FatalHook hook) {
  auto next = std::make_shared<const FatalHook>(std::move(hook));
  std::lock_guard guard(hook_slot().lock);
  auto previous = std::exchange(hook_slot().hook, std::move(next));
  return previous ? *previous : FatalHook{};
}

void wrap_fatal_hook(const std::function<FatalHook(FatalHook)>& wrap) {
  // Held across wrap, so no other change slips in between. The mutex is not recursive: wrap must
  // not set a hook or raise.
  std::lock_guard guard(hook_slot().lock);
  std::shared_ptr<const FatalHook>& slot = hook_slot().hook;
  FatalHook next = wrap(slot ? *slot : FatalHook{});
  slot = std::make_shared<const FatalHook>(std::move(next));
}

namespace detail {

void notify_fatal_hook(std::string_view message, SourcePlace where, bool text_payload) noexcept {
  call_fatal_hook(VozazInfo{false, message, where, text_payload});
}

}  // namespace detail

std::string UnmappedAccess::text() const {
  // "0x", eight digits and the terminating zero make 11.
  char addr_text[11];
  std::snprintf(addr_text, sizeof addr_text, "0x%08X", unsigned(addr));
  return std::string("unmapped ") + (is_write ? "write" : "read") + " of " + std::to_string(size) + " bytes at " +
         addr_text;
}

void vozaz(std::string message, SourcePlace where) {
  // The hook sees only a view of the message, so it must run before the move below.
  detail::notify_fatal_hook(message, where, true);
  throw FatalText{std::move(message)};
}

void vozaz(const char* message, SourcePlace where) { vozaz(std::string(message), where); }

void stop_quietly(SourcePlace where) {
  call_fatal_hook(VozazInfo{true, {}, where, false});
  throw QuietStop{};
}

void unmapped_access(u32 addr, u32 size, bool is_write, SourcePlace where) {
  UnmappedAccess payload{addr, size, is_write};
  const std::string message = payload.text();
  detail::notify_fatal_hook(message, where, false);
  throw payload;
}

void check_stop(const char* message, SourcePlace where) {
  detail::notify_fatal_hook(message, where, true);
  throw CheckStop{message};
}

// The pointer must not be null, as rethrowing a null one is undefined; the same holds for
// payload_text.
PayloadKind classify_payload(const std::exception_ptr& payload) noexcept {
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

std::string payload_text(const std::exception_ptr& payload) noexcept {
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

}  // namespace korv
