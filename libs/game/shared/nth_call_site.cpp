/*
 * Scans a guest function's code range for its bl instructions to one target and stores their
 * return addresses in order, stopping fatally when there is no range or no such call.
 */
#include "game/shared/nth_call_site.h"

#include <fmt/format.h>
#include <optional>

#include "base/payloads.h"
#include "rt/bl_scan.h"
#include "rt/cpu_host.h"

namespace korv::game {

void find_nth_call_sites(rt::Cpu& cpu, NthCallSites& sites, u32 function, u32 target) {
  const std::optional<std::pair<u32, u32>> range =
      cpu.host->return_resolver ? cpu.host->return_resolver(function) : std::nullopt;
  if (!range)
    vozaz(fmt::format("{}: no code range to find its call to {}", rt::describe_address(cpu, function),
                      rt::describe_address(cpu, target)));
  const u32 count = rt::scan_bl(cpu, range->first, range->second, target, 0).count;
  if (count == 0)
    vozaz(fmt::format("{}: its guest code holds no call to {}", rt::describe_address(cpu, function),
                      rt::describe_address(cpu, target)));
  // Sites past the 32nd are dropped; count stays at least 1, which keeps the header's count - 1
  // from wrapping.
  sites.count = count < NthCallSites::kMax ? count : NthCallSites::kMax;
  for (u32 k = 0; k < sites.count; ++k)
    sites.return_addresses[k] = rt::scan_bl(cpu, range->first, range->second, target, k).return_address;
  // Marks the table as filled for this Cpu, so later lookups skip the scan.
  sites.cpu_serial = cpu.serial;
}

}  // namespace korv::game
