/*
 * Decides which units a run takes as host code by matching their names against selectors,
 * registers them with the cpu, and finds the newly added addresses by comparing the registered
 * ones before and after.
 */
#include "run/units.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "rt/cpu.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"

namespace korv::run {

bool selector_covers(std::string_view selector, std::string_view unit) {
  if (selector == "all" || selector == unit) return true;
  while (selector.ends_with('/')) selector.remove_suffix(1);
  // The selector has to end at a directory border: a/b covers a/b/c but not a/bc. The size test
  // comes first so that the index stays inside the name.
  return unit.size() > selector.size() && unit.starts_with(selector) && unit[selector.size()] == '/';
}

bool unit_selected(std::string_view unit, std::span<const std::string> selectors) {
  const auto is_exclusion = [](std::string_view s) { return s.starts_with('-'); };
  const bool chosen = std::any_of(selectors.begin(), selectors.end(), [&](const std::string& s) {
    return !is_exclusion(s) && selector_covers(s, unit);
  });
  // An empty selector list ends here, as does a list of exclusions alone.
  if (!chosen) return false;
  return std::none_of(selectors.begin(), selectors.end(), [&](const std::string& s) {
    return is_exclusion(s) && selector_covers(std::string_view(s).substr(1), unit);
  });
}

std::uint64_t select_ported_units(rt::Cpu& cpu, std::span<const game::Unit> table,
                                  std::span<const std::string> selectors) {
  std::uint64_t count = 0;
  for (const game::Unit& unit : table) {
    if (!unit_selected(unit.name, selectors)) continue;
    unit.register_tu(cpu);
    ++count;
  }
  return count;
}

PortedUnits register_ported_units(rt::Cpu& cpu, std::span<const game::Unit> table,
                                  std::span<const std::string> selectors) {
  const std::vector<std::uint32_t> before = rt::registered_addresses(cpu);
  PortedUnits ported;
  ported.units = select_ported_units(cpu, table, selectors);
  const std::vector<std::uint32_t> after = rt::registered_addresses(cpu);
  // set_difference needs both lists in ascending order. An address that already had an entry is
  // left out even if a unit registered it again.
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::back_inserter(ported.new_addresses));
  if (!selectors.empty())
    fmt::print(stderr, "ported: {} units, {} functions\n", ported.units, ported.new_addresses.size());
  return ported;
}

}  // namespace korv::run
