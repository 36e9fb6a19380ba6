#pragma once
// The guest translation units built in as host code, and which of them a run
// registers.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korv::rt {
struct Cpu;
}

namespace korv::run {

struct Unit {
  std::string_view name;            // guest source path without extension, such as "vantor/ft/fighter"
  void (*register_tu)(rt::Cpu&);    // registers every guest function of the unit
};

// Every unit of the program in ascending byte order of the names. Generated
// at build time from the unit files and linked into the executable.
std::span<const Unit> unit_table();

// True when the unit selector (from --port) covers the unit: "all", the
// unit's exact name, or a directory of it (trailing "/" optional).
bool selector_covers(std::string_view selector, std::string_view unit);

// A unit is registered when a selector not beginning with "-" covers it and
// no "-" selector covers it, wherever that stands in the list.
bool unit_selected(std::string_view unit, std::span<const std::string> selectors);

// Registers the selected units in table order; gives how many there were.
std::uint64_t select_ported_units(rt::Cpu& cpu, std::span<const Unit> table,
                                  std::span<const std::string> selectors);

struct PortedUnits {
  std::uint64_t units = 0;
  std::vector<std::uint32_t> new_addresses;  // ascending: entries the selection added
};

// The registration step of the run set-up: registers the selected units and
// notes the guest addresses that had no entry before. Prints "ported: {}
// units, {} functions" unless the selection list is empty.
PortedUnits register_ported_units(rt::Cpu& cpu, std::span<const Unit> table,
                                  std::span<const std::string> selectors);

}  // namespace korv::run
