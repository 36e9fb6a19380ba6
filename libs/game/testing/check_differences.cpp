#include "game/testing/check_differences.h"

#include <algorithm>
#include <bit>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/testing/unread_arguments.h"
#include "ppc/fp_bits.h"
#include "ppc/interp.h"
#include "rt/bl_scan.h"
#include "rt/cpu_host.h"

namespace korv::game::testing {

namespace {

// Which call site of the checked function a return address follows.
std::string site_of(rt::Cpu& cpu, u32 lo, u32 hi, const SeenCall& call) {
  const u32 target = call.target;
  const u32 return_address = call.return_address;
  if (call.no_site_found) return " (no site found: its caller's LR passed on)";
  if (call.port_setjmp) return " (the port's own setjmp)";
  if (return_address == ppc::kSentinel) return " (its caller's: a tail call)";
  if (return_address <= lo || return_address > hi) return " (outside the function's code)";
  const u32 sites = rt::scan_bl(cpu, lo, hi, target, 0).count;
  for (u32 k = 0; k < sites; ++k)
    if (rt::scan_bl(cpu, lo, hi, target, k).return_address == return_address)
      return fmt::format(" (site {} of {})", k, sites);
  const u32 pointer_sites = rt::scan_indirect_calls(cpu, lo, hi, 0).count;
  for (u32 k = 0; k < pointer_sites; ++k)
    if (rt::scan_indirect_calls(cpu, lo, hi, k).return_address == return_address)
      return fmt::format(" (call through a pointer {} of {})", k, pointer_sites);
  return sites == 0 ? " (no site)" : fmt::format(" (none of its {} sites)", sites);
}

// Addresses in the bench's stack, the top's first words (the argument area
// a caller keeps there) included.
bool on_stack(u32 value) { return value < kStackTop + 0x100 && value >= kStackTop - 0x100000; }

// A stack address as its offset from the checked function's entry r1.
std::string stack_text(u32 value, u32 entry_sp) {
  if (value == entry_sp) return "entry r1";
  return value < entry_sp ? fmt::format("entry r1 - {:#x}", entry_sp - value)
                          : fmt::format("entry r1 + {:#x}", value - entry_sp);
}

// Two NaNs that differ in their quiet bit alone: a port that hands on a
// NaN unchanged where the guest's conversion quiets it.
bool same_but_quiet_bit(u64 a, u64 b) {
  constexpr u64 kQuiet = u64(1) << 51;
  return (a ^ b) == kQuiet && ppc::is_nan(std::bit_cast<f64>(a));
}

// r1 at a call of the port, from the reference's frame: a tail call hands
// on the entry r1 with the caller's LR.
void r1_difference(std::vector<std::string>& out, const std::string& call, const SeenCall& g, const SeenCall& p,
                   u32 entry_sp, const FrameReference& reference) {
  if (!reference.from_tables) {
    if (g.sp != p.sp) out.push_back(fmt::format("{}: r1 port {:#010x}, guest {:#010x}", call, p.sp, g.sp));
    return;
  }
  if (!reference.frame) return;
  const u32 expected = p.return_address == ppc::kSentinel ? entry_sp : entry_sp - *reference.frame;
  if (p.sp != expected)
    out.push_back(fmt::format("{}: r1 port {:#010x}, with the guest tables' frame {:#010x}", call, p.sp, expected));
}

// r1 and the argument registers the guest tables give the callee and it
// reads; both sides entered the function with one r1.
void argument_differences(std::vector<std::string>& out, std::size_t i, const std::string& callee, const SeenCall& g,
                          const SeenCall& p, u32 entry_sp, const OpenStackSlots& open,
                          const FrameReference& reference) {
  const std::string call = fmt::format("call {} to {}", i, callee);
  r1_difference(out, call, g, p, entry_sp, reference);
  const u32 unread = unread_int_arguments(callee);
  for (u32 k = 0; k < g.int_count; ++k) {
    const u32 guest = g.int_args[k], port = p.int_args[k];
    if (guest == port || (unread >> k & 1)) continue;
    if (on_stack(guest) && on_stack(port)) {
      if (!open.covers(g.target, 3 + k))
        out.push_back(fmt::format("{}: r{} port {}, guest {}", call, 3 + k, stack_text(port, entry_sp),
                                  stack_text(guest, entry_sp)));
    } else {
      out.push_back(fmt::format("{}: r{} port {:#010x}, guest {:#010x}", call, 3 + k, port, guest));
    }
  }
  for (u32 k = 0; k < g.fp_count; ++k) {
    const u64 guest = g.fp_args[k], port = p.fp_args[k];
    if (guest != port && !same_but_quiet_bit(guest, port))
      out.push_back(fmt::format("{}: f{} port {:#018x}, guest {:#018x}", call, 1 + k, port, guest));
  }
}

std::string call_text(rt::Cpu& cpu, u32 lo, u32 hi, const SeenCall& call) {
  return fmt::format("{} returning to {:#010x}{}", rt::describe_address(cpu, call.target), call.return_address,
                     site_of(cpu, lo, hi, call));
}

// What a caller may rely on after a call: CR fields 2 to 4, and FPSCR but
// for the flags of its last operation's result (FR, FI, FPRF); the other CR
// fields and those flags are the callee's scratch.
constexpr u32 kKeptCrFields = 0x00FFF000;
constexpr u32 kKeptFpscrBits = ~0x0007F000u;

void compare_register(std::vector<std::string>& out, const char* name, u32 kept, u32 original, u32 port) {
  if ((original ^ port) & kept)
    out.push_back(fmt::format("{} at return: port {:#010x}, guest {:#010x} (bits {:#010x} differ)", name, port,
                              original, (original ^ port) & kept));
}

std::string frame_size_text(const SeenRun& run) {
  return run.frame_sp ? fmt::format("{} bytes", run.entry_sp - *run.frame_sp) : "no frame";
}

// The port's frame against the one the guest tables give.
void tables_frame_differences(std::vector<std::string>& out, const SeenRun& original, const SeenRun& port,
                              const FrameReference& reference) {
  if (!reference.frame) return;
  const u32 size = *reference.frame;
  const std::optional<u32> expected = size ? std::optional<u32>(port.entry_sp - size) : std::nullopt;
  if (port.frame_sp != expected)
    out.push_back(fmt::format("frame: port opens {}, the guest tables give {}", frame_size_text(port),
                              size ? fmt::format("{} bytes", size) : "none"));
  else if (expected && port.back_chain != port.entry_sp)
    out.push_back(fmt::format("back chain: port {:#010x}, its caller's r1 {:#010x}", port.back_chain, port.entry_sp));
  if (reference.lr_saved && original.lr_save != port.lr_save)
    out.push_back(fmt::format("LR save word: port {:#010x}, guest {:#010x}", port.lr_save, original.lr_save));
}

}  // namespace

SeenRun without_entry_area(const SeenRun& port) {
  SeenRun run = port;
  if (!port.frame_sp || port.frame_base >= port.entry_sp) return run;
  const u32 area = port.entry_sp - port.frame_base;
  const auto moved = [&](u32 value) { return on_stack(value) && value < port.frame_base ? value + area : value; };
  *run.frame_sp += area;
  if (run.back_chain == port.frame_base) run.back_chain = port.entry_sp;
  run.frame_base = port.entry_sp;
  for (SeenCall& call : run.calls) {
    call.sp = moved(call.sp);
    for (u32 k = 0; k < call.int_count; ++k) call.int_args[k] = moved(call.int_args[k]);
  }
  return run;
}

bool OpenStackSlots::covers(u32 callee, u32 reg) const {
  return every_call || std::find(arguments.begin(), arguments.end(), std::pair{callee, reg}) != arguments.end();
}

std::vector<std::string> call_differences(rt::Cpu& cpu, u32 lo, u32 hi, const SeenRun& original, const SeenRun& port,
                                          const OpenStackSlots& open, const FrameReference& reference) {
  std::vector<std::string> out;
  // A port may compute the guest's calls of the function itself in place;
  // when it makes none, the guest's are not compared.
  const auto calls_itself = [lo](const SeenCall& call) { return call.target == lo; };
  std::vector<SeenCall> guest = original.calls;
  if (std::none_of(port.calls.begin(), port.calls.end(), calls_itself)) std::erase_if(guest, calls_itself);
  // A bl to code the guest tables do not know is a call only when the port
  // calls that code too.
  std::erase_if(guest, [&](const SeenCall& call) {
    return call.unknown_target && std::none_of(port.calls.begin(), port.calls.end(),
                                               [&](const SeenCall& p) { return p.target == call.target; });
  });
  const std::vector<SeenCall>& ported = port.calls;
  for (std::size_t i = 0; i < std::max(guest.size(), ported.size()); ++i) {
    if (i >= guest.size()) {
      out.push_back(fmt::format("call {}: port calls {}, guest made {} calls", i, call_text(cpu, lo, hi, ported[i]),
                                guest.size()));
      break;
    }
    if (i >= ported.size()) {
      out.push_back(fmt::format("call {}: guest calls {}, port made {} calls", i, call_text(cpu, lo, hi, guest[i]),
                                ported.size()));
      break;
    }
    const SeenCall& g = guest[i];
    const SeenCall& p = ported[i];
    if (g.target != p.target) {
      out.push_back(fmt::format("call {}: port calls {}, guest calls {}", i, call_text(cpu, lo, hi, p),
                                call_text(cpu, lo, hi, g)));
      break;
    }
    if (g.return_address != p.return_address && !p.port_setjmp)
      out.push_back(fmt::format("call {} to {}: port {:#010x}{}, guest {:#010x}{}", i,
                                rt::describe_address(cpu, g.target), p.return_address, site_of(cpu, lo, hi, p),
                                g.return_address, site_of(cpu, lo, hi, g)));
    argument_differences(out, i, rt::describe_address(cpu, g.target), g, p, original.entry_sp, open, reference);
  }
  return out;
}

std::vector<std::string> frame_differences(const SeenRun& original, const SeenRun& port,
                                           const FrameReference& reference) {
  std::vector<std::string> out;
  if (reference.from_tables) {
    tables_frame_differences(out, original, port, reference);
    return out;
  }
  if (original.frame_sp != port.frame_sp)
    out.push_back(
        fmt::format("frame: port opens {}, guest opens {}", frame_size_text(port), frame_size_text(original)));
  else if (original.frame_sp && original.back_chain != port.back_chain)
    out.push_back(fmt::format("back chain: port {:#010x}, guest {:#010x}", port.back_chain, original.back_chain));
  if (original.lr_save != port.lr_save)
    out.push_back(fmt::format("LR save word: port {:#010x}, guest {:#010x}", port.lr_save, original.lr_save));
  return out;
}

std::vector<std::string> register_differences(const SeenRun& original, const SeenRun& port) {
  std::vector<std::string> out;
  if (original.failed || port.failed) return out;
  compare_register(out, "cr", kKeptCrFields, original.cr, port.cr);
  compare_register(out, "fpscr", kKeptFpscrBits, original.fpscr, port.fpscr);
  return out;
}

}  // namespace korv::game::testing
