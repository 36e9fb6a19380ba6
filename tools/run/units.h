#pragma once
// The guest translation units built in as host code, and which of them a run
// registers.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/unit_table.h"

namespace korv::run {

// True when the unit selector (from --port) covers the unit: "all", the
// unit's exact name, or a directory of it (trailing "/" optional).
bool selector_covers(std::string_view selector, std::string_view unit);

// A unit is registered when a selector not beginning with "-" covers it and
// no "-" selector covers it, wherever that stands in the list.
bool unit_selected(std::string_view unit, std::span<const std::string> selectors);

// Registers the selected units in table order; gives how many there were.
std::uint64_t select_ported_units(rt::Cpu& cpu, std::span<const game::Unit> table,
                                  std::span<const std::string> selectors);

struct PortedUnits {
  std::uint64_t units = 0;
  std::vector<std::uint32_t> new_addresses;  // ascending: entries the selection added
};

// The registration step of the run set-up: registers the selected units and
// notes the guest addresses that had no entry before. Prints "ported: {}
// units, {} functions" unless the selection list is empty.
PortedUnits register_ported_units(rt::Cpu& cpu, std::span<const game::Unit> table,
                                  std::span<const std::string> selectors);

}  // namespace korv::run
