/*
 * Reads the manifest's tab-separated tables into one Manifest and checks other sources against it.
 * The functions are keyed by address, while names and aliases of functions and data share one
 * index from name to address. The three checks only read that result and return one text per
 * problem, so an empty list means agreement: one holds recorded cell sources against their rows,
 * one the units' registrations, and one the address constants in a source text.
 */
#include "game/testing/manifest.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "rt/cpu.h"
#include "rt/cpu_host.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"

namespace korv::game::testing {

namespace {

std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, sep)) out.push_back(field);
  // getline reports no empty field after a final separator, so it is added here: "a,b," gives "a",
  // "b" and "". Without it a row whose last cell is empty would lack that column. An empty line
  // gives no fields at all.
  if (!line.empty() && line.back() == sep) out.emplace_back();
  return out;
}

// Rows of a manifest table by column name (the header line).
std::vector<std::map<std::string, std::string>> read_table(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> columns = split(line, '\t');
  std::vector<std::map<std::string, std::string>> rows;
  while (std::getline(in, line)) {
    const std::vector<std::string> cells = split(line, '\t');
    std::map<std::string, std::string>& row = rows.emplace_back();
    // Cells beyond the header are dropped, and a row with too few cells lacks the later columns,
    // on which at() in read_manifest throws.
    for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) row[columns[i]] = cells[i];
  }
  return rows;
}

void add_names(Manifest& manifest, const std::string& name, const std::string& aliases, u32 addr) {
  if (!name.empty()) manifest.addresses.emplace(name, addr);
  for (const std::string& alias : split(aliases, ','))
    if (!alias.empty()) manifest.addresses.emplace(alias, addr);
}

// The cell of `column` as guest-functions.tsv writes it ("" when empty);
// nothing for a column other than frame and return_kind.
std::optional<std::string> cell_text(const ManifestFunction& f, const std::string& column) {
  // The result is compared as text with the recorded value, so the writing counts: a frame of 32
  // matches "32" but not "0x20", and a frame of 0 is "0", not "none".
  if (column == "frame") return f.no_frame ? "none" : f.frame ? std::to_string(*f.frame) : "";
  if (column == "return_kind") return f.return_kind ? std::to_string(*f.return_kind) : "";
  return std::nullopt;
}

bool is_guest_unit_section(const std::string& section) {
  static const std::regex number(R"(([0-9]+)\.[0-9]+)");
  std::smatch match;
  // The whole string has to match, and only the number before the dot is judged: "5.12" and "89.1"
  // pass, while "4.2", "90.1" and a bare "5" do not.
  if (!std::regex_match(section, match, number)) return false;
  const unsigned long first = std::stoul(match[1]);
  return first >= 5 && first <= 89;
}

}  // namespace

Manifest read_manifest(const std::string& dir) {
  Manifest manifest;
  for (const auto& row : read_table(dir + "/guest-functions.tsv")) {
    const u32 addr = u32(std::stoul(row.at("addr"), nullptr, 16));
    ManifestFunction& f = manifest.functions[addr];
    f.name = row.at("name");
    f.unit = row.at("unit");
    // An empty cell leaves the optional unset, which registration_problems takes as no claim about
    // the kind.
    if (const std::string& kind = row.at("return_kind"); !kind.empty()) f.return_kind = u8(std::stoul(kind));
    // The cell has three states: "none" says that the guest opens no frame, a number gives its
    // size, and an empty cell says nothing, so that check_frame_table passes the row over.
    if (const std::string& frame = row.at("frame"); frame == "none")
      f.no_frame = true;
    else if (!frame.empty())
      f.frame = u32(std::stoul(frame));
    f.refs = row.at("refs");
    add_names(manifest, f.name, row.at("aliases"), addr);
  }
  for (const auto& row : read_table(dir + "/guest-data.tsv"))
    add_names(manifest, row.at("name"), row.at("aliases"), u32(std::stoul(row.at("addr"), nullptr, 16)));
  for (const auto& row : read_table(dir + "/cell-sources.tsv"))
    manifest.cell_sources.push_back({u32(std::stoul(row.at("addr"), nullptr, 16)), row.at("name"), row.at("column"),
                                     row.at("value"), row.at("section")});
  return manifest;
}

// One source can bring several problems. The loop moves on early only where there is no row to
// compare with, or where the section is no guest-unit section and looking for it in the refs would
// add nothing.
std::vector<std::string> cell_source_problems(const Manifest& manifest) {
  std::vector<std::string> problems;
  std::set<std::pair<u32, std::string>> seen;
  for (const CellSource& source : manifest.cell_sources) {
    const std::string who = fmt::format("{} (0x{:08X})", source.name, source.addr);
    const std::string claim = fmt::format("{} {} from {}", source.column, source.value, source.section);
    const auto it = manifest.functions.find(source.addr);
    if (it == manifest.functions.end()) {
      problems.push_back(fmt::format("{}: {} is recorded for no function of the manifest", who, claim));
      continue;
    }
    const ManifestFunction& f = it->second;
    if (f.name != source.name)
      problems.push_back(fmt::format("{}: {} is recorded under a name the manifest gives as {}", who, claim, f.name));
    // The key is address and column without the value, so a second record for the same cell is
    // told even when both agree.
    if (!seen.emplace(source.addr, source.column).second)
      problems.push_back(fmt::format("{}: {} is recorded a second time", who, claim));
    const std::optional<std::string> cell = cell_text(f, source.column);
    if (!cell)
      problems.push_back(
          fmt::format("{}: {} is recorded for a column that is neither frame nor return_kind", who, claim));
    else if (*cell != source.value)
      problems.push_back(fmt::format("{}: {} is recorded, the row holds {}", who, claim,
                                     cell->empty() ? std::string("nothing") : *cell));
    if (!is_guest_unit_section(source.section)) {
      problems.push_back(fmt::format("{}: {} is recorded, {} is no guest-unit section", who, claim, source.section));
      continue;
    }
    // The refs are split so that whole entries are compared: a search in the text would find "5.1"
    // inside "5.12".
    const std::vector<std::string> refs = split(f.refs, ',');
    if (std::find(refs.begin(), refs.end(), source.section) == refs.end())
      problems.push_back(fmt::format("{}: {} is recorded, the row's refs ({}) lack {}", who, claim,
                                     f.refs.empty() ? "none" : f.refs, source.section));
  }
  return problems;
}

std::vector<std::string> registration_problems(const Manifest& manifest, std::span<const Unit> units) {
  std::vector<std::string> problems;
  for (const Unit& unit : units) {
    // A fresh Cpu for each unit keeps the registered addresses to that unit's own, so a problem is
    // told under the right unit name.
    const std::unique_ptr<rt::Cpu> cpu = rt::new_cpu();
    unit.register_tu(*cpu);
    for (const u32 addr : rt::registered_addresses(*cpu)) {
      const rt::FnEntry entry = *rt::lookup_fn(*cpu, addr);
      const auto it = manifest.functions.find(addr);
      if (it == manifest.functions.end()) {
        problems.push_back(fmt::format("{}: 0x{:08X} is no guest function of the manifest", unit.name, addr));
        continue;
      }
      const ManifestFunction& f = it->second;
      if (f.return_kind && *f.return_kind != entry.kind)
        problems.push_back(fmt::format("{}: {} (0x{:08X}) registered with ReturnKind {}, the manifest gives {}",
                                       unit.name, f.name, addr, entry.kind, *f.return_kind));
      // A row without a unit makes no claim, so whichever unit registers the function is accepted.
      if (!f.unit.empty() && f.unit != unit.name)
        problems.push_back(fmt::format("{}: {} (0x{:08X}) belongs to {}", unit.name, f.name, addr, f.unit));
    }
  }
  return problems;
}

std::vector<std::string> at_constant_problems(const Manifest& manifest, std::string_view file,
                                              std::string_view source) {
  // The body runs up to the first closing brace, and a text may hold several such blocks, each of
  // which is gone through.
  static const std::regex block(R"(namespace at \{([^}]*)\})");
  static const std::regex address_suffix(R"(_([0-9A-Fa-f]{8})$)");
  static const std::regex constant(R"(constexpr u32 ([A-Za-z_][A-Za-z0-9_]*) = 0x([0-9A-Fa-f]{8});)");
  std::vector<std::string> problems;
  // The regex iterators point into the string they search, so the text is copied once and kept
  // until the loops end. The same holds for body in the inner loop.
  const std::string text(source);
  for (auto b = std::sregex_iterator(text.begin(), text.end(), block); b != std::sregex_iterator(); ++b) {
    const std::string body = (*b)[1];
    for (auto c = std::sregex_iterator(body.begin(), body.end(), constant); c != std::sregex_iterator(); ++c) {
      const std::string name = (*c)[1];
      const u32 addr = u32(std::stoul((*c)[2], nullptr, 16));
      const auto [first, last] = manifest.addresses.equal_range(name);
      bool found = false;
      // A name can stand for more than one address, and a match with one of them is enough. When
      // none matches, the message gives the first.
      for (auto it = first; it != last; ++it) found = found || it->second == addr;
      if (found) continue;
      if (first != last) {
        problems.push_back(
            fmt::format("{}: at::{} is 0x{:08X}, the manifest gives 0x{:08X}", file, name, addr, first->second));
        continue;
      }
      // A name the manifest does not hold can still carry its address.
      std::smatch suffix;
      // For example, fn_80012340 set to 0x80012344 is told, while an unknown name without eight
      // hex digits after a final underscore passes without a text.
      if (std::regex_search(name, suffix, address_suffix) && u32(std::stoul(suffix[1], nullptr, 16)) != addr)
        problems.push_back(fmt::format("{}: at::{} is 0x{:08X}", file, name, addr));
    }
  }
  return problems;
}

}  // namespace korv::game::testing
