/*
 * Scans a guest function's PowerPC code for relative calls to addresses where no known symbol
 * starts, and groups their return addresses by target. The finished table is stamped with the
 * Cpu's serial, which lets the header's accessor reuse it. call_unnamed then picks a target and
 * site from it, so the callee sees the return address of a real call site.
 */
#include "game/shared/unnamed_callee.h"

#include <fmt/format.h>
#include <optional>

#include "base/payloads.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/cpu_host.h"
#include "rt/symbols.h"

namespace korv::game {

namespace {

// The function's extent, or from it to the next known function.
std::pair<u32, u32> code_range(u32 function) {
  if (const std::optional<std::pair<u32, u32>> range = rt::function_code_range(function)) return *range;
  // Takes the first match in table order, so this gives the nearest function only if entries
  // ascend by address.
  for (const rt::GuestSymbol& s : rt::builtin_symbols().entries())
    if (s.kind == 1 && s.addr > function) return {function, s.addr};
  return {function, function};
}

bool known_function(u32 target) {
  const auto found = rt::builtin_symbols().symbol_containing(target);
  return found && found->first == target;
}

}  // namespace

const UnnamedCallees& find_unnamed_callees(rt::Cpu& cpu, u32 function, UnnamedCallees& callees) {
  const auto [lo, hi] = code_range(function);
  UnnamedCallees found;
  found.function = function;
  for (u32 addr = lo; addr < hi; addr += 4) {
    const u32 word = rt::read32(cpu, addr);
    // Opcode 18 with AA clear and LK set: only a relative bl passes.
    if ((word & 0xFC000003) != 0x48000001) continue;
    // Sign-extends the 26-bit displacement: 0x4BFFFFFD gives -4, so the target is addr - 4.
    const u32 target = addr + u32(i32((word & 0x03FFFFFC) << 6) >> 6);
    if (known_function(target)) continue;
    u32 n = 0;
    while (n < found.count && found.targets[n] != target) ++n;
    if (n == found.count) {
      // A fifth distinct target is dropped, but later sites of the four held still count.
      if (found.count == UnnamedCallees::kTargets) continue;
      found.targets[found.count++] = target;
    }
    if (found.site_count[n] < UnnamedCallees::kSites) found.return_addresses[n][found.site_count[n]++] = addr + 4;
  }
  found.cpu_serial = cpu.serial;
  callees = found;
  return callees;
}

void call_unnamed(rt::Cpu& cpu, const UnnamedCallees& callees, u32 n, u32 k) {
  if (n >= callees.count || k >= callees.site_count[n]) [[unlikely]]
    vozaz(fmt::format("{}: its guest code holds no call {} of an unnamed callee {}",
                      rt::describe_address(cpu, callees.function), k + 1, n + 1));
  rt::call_guest(cpu, callees.targets[n], callees.return_addresses[n][k]);
}

}  // namespace korv::game
