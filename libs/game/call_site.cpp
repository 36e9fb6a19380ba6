/*
 * Finds call and branch addresses by scanning guest code and stores them in the caller's site
 * record. Each finder gets the function's bounds from code_range, runs an rt scan over them, and
 * stops through vozaz when there is no range or no acceptable match. The site is filled last,
 * together with cpu.serial, so the header's templates can skip the scan until a Cpu with another
 * serial comes along.
 */
#include "game/call_site.h"

#include <fmt/format.h>
#include <optional>

#include "base/payloads.h"
#include "rt/bl_scan.h"
#include "rt/cpu_host.h"

namespace korv::game {

namespace {

// An absent resolver and a resolver that knows no range end in the same fatal message. A target of
// 0 means there is no address to append to it.
std::pair<u32, u32> code_range(rt::Cpu& cpu, u32 function, const char* what, u32 target) {
  const std::optional<std::pair<u32, u32>> range =
      cpu.host->return_resolver ? cpu.host->return_resolver(function) : std::nullopt;
  if (!range)
    vozaz(fmt::format("{}: no code range to find its {}{}", rt::describe_address(cpu, function), what,
                      target != 0 ? rt::describe_address(cpu, target) : ""));
  return *range;
}

}  // namespace

u32 find_call_site(rt::Cpu& cpu, CallSite& site, u32 function, u32 target, u32 k, bool or_last) {
  const std::pair<u32, u32> range = code_range(cpu, function, "call to ", target);
  rt::BlScan scan = rt::scan_bl(cpu, range.first, range.second, target, k);
  // Positions count from 0, so k is found only when count exceeds it. With 2 calls and k = 3,
  // or_last scans again for position 1. The test for 0 keeps count - 1 from wrapping and sends
  // that case to the fatal branch.
  if (or_last && scan.count != 0 && scan.count <= k)
    scan = rt::scan_bl(cpu, range.first, range.second, target, scan.count - 1);
  else if (scan.count <= k)
    vozaz(fmt::format("{}: its guest code holds {} calls to {}, not {}", rt::describe_address(cpu, function),
                      scan.count, rt::describe_address(cpu, target), k + 1));
  site = CallSite{cpu.serial, scan.return_address};
  return scan.return_address;
}

u32 find_indirect_call_site(rt::Cpu& cpu, CallSite& site, u32 function, u32 k) {
  const std::pair<u32, u32> range = code_range(cpu, function, "calls through a pointer", 0);
  rt::BlScan scan = rt::scan_indirect_calls(cpu, range.first, range.second, k);
  if (scan.count == 0)
    vozaz(fmt::format("{}: its guest code holds no call through a pointer", rt::describe_address(cpu, function)));
  // Falls back to the last call without being asked: 3 calls and k = 5 give position 2.
  if (scan.count <= k) scan = rt::scan_indirect_calls(cpu, range.first, range.second, scan.count - 1);
  site = CallSite{cpu.serial, scan.return_address};
  return scan.return_address;
}

void find_tail_branch(rt::Cpu& cpu, BranchSite& site, u32 function) {
  const std::pair<u32, u32> range = code_range(cpu, function, "tail branch", 0);
  const u32 target = rt::last_branch_target(cpu, range.first, range.second);
  if (target == 0) vozaz(fmt::format("{}: its guest code holds no tail branch", rt::describe_address(cpu, function)));
  // A tail branch has no return address of its own, so that field stays 0.
  site = BranchSite{cpu.serial, target, 0};
}

void find_call_before(rt::Cpu& cpu, BranchSite& site, u32 function, u32 anchor) {
  const std::pair<u32, u32> range = code_range(cpu, function, "call before ", anchor);
  const rt::BlBefore call = rt::call_before(cpu, range.first, range.second, anchor);
  if (call.count == 0)
    vozaz(fmt::format("{}: its guest code holds no call before {}", rt::describe_address(cpu, function),
                      rt::describe_address(cpu, anchor)));
  // Target and return address come from the same call, since call_guest_before passes them on as a
  // pair.
  site = BranchSite{cpu.serial, call.target, call.return_address};
}

void find_call_outside(rt::Cpu& cpu, BranchSite& site, u32 function, const u32* known, std::size_t count) {
  const std::pair<u32, u32> range = code_range(cpu, function, "call outside its known callees", 0);
  const rt::BlBefore call = rt::first_call_outside(cpu, range.first, range.second, {known, count});
  if (call.count == 0)
    vozaz(
        fmt::format("{}: its guest code holds no call outside its known callees", rt::describe_address(cpu, function)));
  site = BranchSite{cpu.serial, call.target, call.return_address};
}

}  // namespace korv::game
