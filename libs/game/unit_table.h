#pragma once
// The guest translation units built in as host code: one entry per unit file
// of libs/game/tu, generated at build time and sorted by unit name.
#include <span>
#include <string_view>

namespace korv::rt {
struct Cpu;
}

namespace korv::game {

struct Unit {
  std::string_view name;          // guest source path without extension, such as "vantor/ft/fighter"
  void (*register_tu)(rt::Cpu&);  // registers every guest function of the unit
};

// Every unit of the program in ascending byte order of the names.
std::span<const Unit> unit_table();

}  // namespace korv::game
