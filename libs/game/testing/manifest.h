#pragma once
// The guest manifest (data/guest-*.tsv) as the registration checks read it,
// and the checks themselves: every registered port against the manifest's
// address, ReturnKind and unit, every `at::` constant of the unit sources
// against the manifest's address for its name, and the record of where the
// hand-filled frame and ReturnKind cells come from against the rows.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ints.h"
#include "game/unit_table.h"

namespace korv::game::testing {

struct ManifestFunction {
  std::string name;
  std::string unit;  // empty when the manifest does not say
  std::optional<u8> return_kind;
  // The guest frame in bytes, or that it opens none; neither when the
  // manifest does not say.
  std::optional<u32> frame;
  bool no_frame = false;
  std::string refs;  // the sections that give the row
};

// A row of cell-sources.tsv: the section whose table or sentence states a
// hand-filled cell of guest-functions.tsv.
struct CellSource {
  u32 addr = 0;
  std::string name;
  std::string column;  // "frame" or "return_kind"
  std::string value;   // the cell as the row should hold it
  std::string section;
};

struct Manifest {
  std::map<u32, ManifestFunction> functions;
  std::multimap<std::string, u32> addresses;  // function and data names and aliases
  std::vector<CellSource> cell_sources;
};

// Reads guest-functions.tsv, guest-data.tsv and cell-sources.tsv from `dir`.
Manifest read_manifest(const std::string& dir);

// One text per registration the manifest contradicts.
std::vector<std::string> registration_problems(const Manifest& manifest, std::span<const Unit> units);

// One text per row of the cell record that does not hold: its function is a
// row of the manifest under the same name, its value is that row's cell, and
// its section is a guest-unit section (first number 5 to 89) that the row's
// refs list.
std::vector<std::string> cell_source_problems(const Manifest& manifest);

// One text per `constexpr u32 NAME = 0x...;` inside a `namespace at` block of
// `source` whose address differs from the manifest's for NAME (or, for a name
// the manifest does not hold, from the address NAME ends in).
std::vector<std::string> at_constant_problems(const Manifest& manifest, std::string_view file, std::string_view source);

}  // namespace korv::game::testing
