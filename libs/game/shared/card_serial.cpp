/*
 * Advances a 64-bit serial state by calling the guest's own shift helper from the places where a
 * guest function calls it. find_shift_calls must run first: it scans the code for the helper's
 * address and return addresses, which serial_step then uses by call index.
 */
#include "game/shared/card_serial.h"

#include <fmt/format.h>

#include "base/payloads.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/cpu_host.h"

namespace korv::game::card {

namespace {

constexpr u32 kHelpersFirst = 0x80322A08;
constexpr u32 kHelpersEnd = 0x80323000;
// The helpers of that range whose addresses are known, none of them the shift.
constexpr u32 kKnownHelpers[] = {0x80322A08, 0x80322C24, 0x80322D30, 0x80322D54, 0x80322DA0, 0x80322E54};

bool known_helper(u32 target) {
  for (u32 known : kKnownHelpers)
    if (target == known) return true;
  return false;
}

}  // namespace

const ShiftCalls& find_shift_calls(rt::Cpu& cpu, u32 function, ShiftCalls& calls) {
  const std::optional<std::pair<u32, u32>> range =
      cpu.host->return_resolver ? cpu.host->return_resolver(function) : std::nullopt;
  ShiftCalls found;
  if (range) {
    for (u32 addr = range->first; addr < range->second && found.count < found.return_addresses.size(); addr += 4) {
      const u32 word = rt::read32(cpu, addr);
      if ((word & 0xFC000003) != 0x48000001) continue;
      // Shifting up by 6 and back as signed extends the 26-bit displacement's sign: 0x03FFFFFC
      // becomes -4, so backward calls resolve too.
      const u32 target = addr + u32(i32((word & 0x03FFFFFC) << 6) >> 6);
      if (target < kHelpersFirst || target >= kHelpersEnd || known_helper(target)) continue;
      // The first helper not in the known list fixes the target; calls to a different one are
      // passed over, so every recorded site shares one callee.
      if (found.target != 0 && target != found.target) continue;
      found.target = target;
      found.return_addresses[found.count++] = addr + 4;
    }
  }
  if (found.count == 0)
    vozaz(fmt::format("{}: its guest code holds no call of the 64-bit shift", rt::describe_address(cpu, function)));
  found.cpu_serial = cpu.serial;
  calls = found;
  return calls;
}

u64 serial_step(rt::Cpu& cpu, const ShiftCalls& calls, u32 k, u64 state) {
  if (k >= calls.count) [[unlikely]]
    vozaz(fmt::format("the guest code holds {} calls of the 64-bit shift at {:#x}, not {}", calls.count,
                      calls.target, k + 1));
  // The product and sum wrap modulo 2^64; the high word then goes in r3 and the low word in r4.
  const u64 next = state * kSerialMultiplier + kSerialIncrement;
  cpu.regs.gpr[3] = u32(next >> 32);
  cpu.regs.gpr[4] = u32(next);
  cpu.regs.gpr[5] = kSerialShift;
  rt::call_guest(cpu, calls.target, calls.return_addresses[k]);
  return (u64(cpu.regs.gpr[3]) << 32) | cpu.regs.gpr[4];
}

}  // namespace korv::game::card
