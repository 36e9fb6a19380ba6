/*
 * Decides what a fatal error prints, depending on whether it happens inside a lockstep check.
 * install_vozaz_report wraps the hook in force, and outside a check the error goes on to that one.
 * Inside a check, the optional port frames and the optional jump trace are gathered into one text
 * and printed together.
 */
#include "run/vozaz_report.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <vector>

#include "ppc/interp.h"
#include "rt/event_log.h"
#include "rt/symbols.h"
#include "run/environment.h"
#include "run/game_interpreter.h"
#include "run/host_backtrace.h"

namespace korv::run {
namespace {

constexpr std::size_t kJumpsShown = 24;

// The report runs without a Cpu: addresses are named from the guest symbol
// table alone.
std::string guest_address_text(korv::u32 addr) {
  if (auto name = rt::builtin_symbols().symbol_name_at(addr)) return *std::move(name);
  return fmt::format("0x{:08X}", addr);
}

// "port fault: {}" and "  in {}" when a game frame of the host stack holds
// the pattern.
std::string port_fault_text(const std::string& pattern, std::string_view message) {
  const std::vector<std::string> frames = game_frames(host_backtrace());
  // One matching frame anywhere in the stack selects the whole list of frames. The match is a
  // plain substring, so "::foo" also finds "::foobar".
  const bool named = std::any_of(frames.begin(), frames.end(),
                                 [&](const std::string& frame) { return frame.find(pattern) != std::string::npos; });
  if (!named) return {};
  return fmt::format("port fault: {}\n  in {}\n", message, fmt::join(frames, " < "));
}

std::string lockstep_vozaz_text(const VozazInfo& info) {
  std::string text = fmt::format("lockstep vozaz: {}\n", standard_report(info));
  // A thread without an interpreter gets the report line alone.
  if (const std::shared_ptr<const ppc::Interpreter> interp = thread_interpreter()) {
    const std::vector<ppc::TakenBranch> branches = interp->recent_branches();
    // Skips all but the last 24 jumps: with 30 recorded, printing starts at index 6. The
    // comparison keeps the unsigned subtraction from wrapping when fewer are recorded.
    const std::size_t first = branches.size() > kJumpsShown ? branches.size() - kJumpsShown : 0;
    for (std::size_t i = first; i < branches.size(); ++i)
      text +=
          fmt::format("  jump {} -> {}\n", guest_address_text(branches[i].from), guest_address_text(branches[i].to));
  }
  return text;
}

}  // namespace

VozazReportSettings read_vozaz_report_settings() {
  VozazReportSettings settings;
  // The leading "::" ties the value to the start of a scoped name: "foo" finds "port::foo" but not
  // "port::barfoo".
  if (const std::optional<std::string> deep = env_text("LOCKSTEP_TRACE_DEEP")) settings.pattern = "::" + *deep;
  settings.trace = switch_setting("LOCKSTEP_TRACE");
  return settings;
}

FatalHook vozaz_report(VozazReportSettings settings, FatalHook previous) {
  return [settings = std::move(settings), previous = std::move(previous)](const VozazInfo& info) {
    // The quiet stop is no fault, inside a check or not.
    if (info.quiet) return;
    if (!rt::in_lockstep_check()) {
      if (previous) previous(info);
      return;
    }
    std::string text;
    if (settings.pattern && info.text_payload) text += port_fault_text(*settings.pattern, info.message);
    if (settings.trace) text += lockstep_vozaz_text(info);
    if (!text.empty()) fmt::print(stderr, "{}", text);
  };
}

void install_vozaz_report(VozazReportSettings settings) {
  // The lambda moves the settings out of this function's parameter, so it has to run once, and
  // before this function returns.
  wrap_fatal_hook([&](FatalHook previous) { return vozaz_report(std::move(settings), std::move(previous)); });
}

}  // namespace korv::run
