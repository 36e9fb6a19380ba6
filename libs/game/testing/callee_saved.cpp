#include "game/testing/callee_saved.h"

#include <bit>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "game/patched/rows.h"
#include "game/testing/return_check.h"
#include "rt/call.h"
#include "rt/cpu.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"

namespace korv::game::testing {

namespace {

constexpr u32 kFirst = 14;

// Functions whose guest code hands its caller some of these registers other
// than it found them: which (bit n for rn and fn), and why. `variant` names
// the one implementation the row holds for, where the ordinary port at the
// same address keeps them all.
struct SetsCalleeSaved {
  u32 addr;
  const patched::PatchedFunction* variant;
  u32 gprs;
  u32 fprs;
  const char* why;
};
constexpr u32 kFrom14 = 0xFFFFC000;
constexpr SetsCalleeSaved kSetsCalleeSaved[] = {
    // __init_hardware
    {0x8000541C, nullptr, 1u << 31, 0, "keeps its LR in r31 across its two calls and does not put r31 back"},
    // fn_802FCC44, the name-tag process: its replay variant only
    {0x802FCC44, &patched::rows::fn_802FCC44, 1u << 18, 0x7u << 15,
     "the box-width code a replay inserts leaves r18 and f15-f17 as it set them"},
    // __OSLoadFPUContext, OSLoadFPUContext
    {0x80344E30, nullptr, 0, kFrom14, "loads the floating-point registers from a saved context"},
    {0x8034507C, nullptr, 0, kFrom14, "tail-calls __OSLoadFPUContext"},
    // Run
    {0x803480F8, nullptr, 1u << 31, 0, "comes back only to its caller's return address, with r31 holding it"},
};

// The registers the function registered at addr may hand back changed.
std::pair<u32, u32> set_for_the_caller(rt::Cpu& cpu, u32 addr) {
  for (const SetsCalleeSaved& f : kSetsCalleeSaved) {
    if (f.addr != addr) continue;
    if (f.variant) {
      const std::optional<rt::FnEntry> registered = rt::lookup_fn(cpu, addr);
      if (!registered || registered->host != f.variant->host) continue;
    }
    return {f.gprs, f.fprs};
  }
  return {0, 0};
}

}  // namespace

CalleeSaved callee_saved(const rt::Regs& regs) {
  CalleeSaved saved;
  for (u32 i = 0; i < saved.gpr.size(); ++i) saved.gpr[i] = regs.gpr[kFirst + i];
  for (u32 i = 0; i < saved.fpr.size(); ++i) saved.fpr[i] = std::bit_cast<u64>(regs.fpr[kFirst + i].ps0);
  return saved;
}

void seed_callee_saved(rt::Regs& regs) {
  for (u32 n = kFirst; n < 32; ++n) {
    regs.gpr[n] = 0x5EED0000 | n;
    regs.fpr[n] = {4096.0 + n, 4096.0 + n};
  }
}

std::vector<std::string> callee_saved_differences(rt::Cpu& cpu, u32 addr, const char* side, const CalleeSaved& entry,
                                                  const CalleeSaved& at_return) {
  std::vector<std::string> out;
  const auto [gprs, fprs] = set_for_the_caller(cpu, addr);
  for (u32 i = 0; i < entry.gpr.size(); ++i)
    if (entry.gpr[i] != at_return.gpr[i] && !(gprs >> (kFirst + i) & 1))
      out.push_back(fmt::format("r{} at return: {} leaves {:#010x}, entry {:#010x}", kFirst + i, side, at_return.gpr[i],
                                entry.gpr[i]));
  for (u32 i = 0; i < entry.fpr.size(); ++i)
    if (entry.fpr[i] != at_return.fpr[i] && !(fprs >> (kFirst + i) & 1))
      out.push_back(fmt::format("f{} at return: {} leaves {:#018x}, entry {:#018x}", kFirst + i, side, at_return.fpr[i],
                                entry.fpr[i]));
  return out;
}

void call_keeping_callee_saved(rt::Cpu& cpu, u32 addr, u32 return_address) {
  const ReturnsChecked checked(cpu);
  rt::call_guest(cpu, addr, return_address);
}

}  // namespace korv::game::testing
