/*
 * Finds the return address of a guest call counted from the end of its function, scanning the code
 * twice: first for the number of matching calls, then for the chosen one.
 */
#include "game/shared/call_site_from_end.h"

#include <fmt/format.h>
#include <optional>

#include "base/payloads.h"
#include "rt/bl_scan.h"
#include "rt/cpu_host.h"

namespace korv::game {

u32 find_call_site_from_end(rt::Cpu& cpu, CallSite& site, u32 function, u32 target, u32 k) {
  const std::optional<std::pair<u32, u32>> range =
      cpu.host->return_resolver ? cpu.host->return_resolver(function) : std::nullopt;
  if (!range)
    vozaz(fmt::format("{}: no code range to find its call to {}", rt::describe_address(cpu, function),
                      rt::describe_address(cpu, target)));
  const u32 count = rt::scan_bl(cpu, range->first, range->second, target, 0).count;
  if (count <= k)
    vozaz(fmt::format("{}: its guest code holds {} calls to {}, not {}", rt::describe_address(cpu, function), count,
                      rt::describe_address(cpu, target), k + 1));
  // Turns k into an index from the front: with 5 calls, k = 0 gives 4, the last. The count check
  // above keeps this unsigned subtraction from wrapping.
  const rt::BlScan scan = rt::scan_bl(cpu, range->first, range->second, target, count - 1 - k);
  site = CallSite{cpu.serial, scan.return_address};
  return scan.return_address;
}

}  // namespace korv::game
