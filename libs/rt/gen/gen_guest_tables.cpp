// Build-time generator: turns the guest manifest (data/guest-functions.tsv and
// data/guest-data.tsv) into the built-in guest symbol table and guest
// function table, sorted by address.
//
//   gen_guest_tables FUNCTIONS.tsv DATA.tsv OUT.cpp
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Symbol {
  std::string name;
  std::uint32_t addr;
  std::uint32_t size;
  int kind;   // 1 function, 0 data
  int order;  // aliases before the main name, data before functions
};

struct Args {
  std::uint32_t addr;
  std::uint32_t flags;
};

std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, sep)) cells.push_back(cell);
  if (!line.empty() && line.back() == sep) cells.emplace_back();
  return cells;
}

std::optional<std::uint32_t> number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  try {
    std::size_t used = 0;
    const unsigned long value = std::stoul(text, &used, 0);
    if (used != text.size() || value > 0xFFFFFFFFul) return std::nullopt;
    return std::uint32_t(value);
  } catch (...) {
    return std::nullopt;
  }
}

struct Table {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  std::size_t column(const std::string& name) const {
    auto it = std::find(header.begin(), header.end(), name);
    if (it == header.end()) {
      std::cerr << "gen_guest_tables: no column " << name << "\n";
      std::exit(1);
    }
    return std::size_t(it - header.begin());
  }
};

Table read_table(const char* path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "gen_guest_tables: cannot read " << path << "\n";
    std::exit(1);
  }
  Table table;
  std::string line;
  std::getline(in, line);
  table.header = split(line, '\t');
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    auto cells = split(line, '\t');
    cells.resize(table.header.size());
    table.rows.push_back(std::move(cells));
  }
  return table;
}

std::string literal(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}

void add_names(std::vector<Symbol>& symbols, const std::string& name, const std::string& aliases,
               std::uint32_t addr, std::uint32_t size, int kind) {
  int order = kind * 2;
  for (const auto& alias : split(aliases, ','))
    if (!alias.empty() && alias != name) symbols.push_back({alias, addr, size, kind, order});
  if (!name.empty()) symbols.push_back({name, addr, size, kind, order + 1});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: gen_guest_tables FUNCTIONS.tsv DATA.tsv OUT.cpp\n";
    return 1;
  }
  std::vector<Symbol> symbols;
  std::vector<Args> args;

  const Table functions = read_table(argv[1]);
  const auto f_addr = functions.column("addr"), f_name = functions.column("name"),
             f_aliases = functions.column("aliases"), f_size = functions.column("size"),
             f_derived = functions.column("size_derived"), f_int = functions.column("int_args"),
             f_fp = functions.column("fp_args");
  for (const auto& row : functions.rows) {
    const auto addr = number(row[f_addr]);
    if (!addr) continue;
    const std::uint32_t size = number(row[f_size]).value_or(number(row[f_derived]).value_or(0));
    add_names(symbols, row[f_name], row[f_aliases], *addr, size, 1);
    if (const auto ints = number(row[f_int])) {
      const std::uint32_t fps = number(row[f_fp]).value_or(0);
      args.push_back({*addr, (*ints & 0xFF) | ((fps & 0xFF) << 8)});
    }
  }

  const Table data = read_table(argv[2]);
  const auto d_addr = data.column("addr"), d_name = data.column("name"), d_aliases = data.column("aliases"),
             d_size = data.column("size");
  for (const auto& row : data.rows) {
    const auto addr = number(row[d_addr]);
    if (!addr) continue;
    add_names(symbols, row[d_name], row[d_aliases], *addr, number(row[d_size]).value_or(0), 0);
  }

  std::stable_sort(symbols.begin(), symbols.end(), [](const Symbol& a, const Symbol& b) {
    return a.addr != b.addr ? a.addr < b.addr : a.order < b.order;
  });
  std::stable_sort(args.begin(), args.end(), [](const Args& a, const Args& b) { return a.addr < b.addr; });

  std::ofstream out(argv[3]);
  out << "// Generated from the guest manifest in data/; do not edit.\n"
         "#include \"rt/symbols.h\"\n\nnamespace korv::rt {\n\nnamespace {\n"
         "const GuestSymbol kSymbols[] = {\n";
  char line[64];
  for (const auto& s : symbols) {
    std::snprintf(line, sizeof line, ", 0x%08Xu, %uu, %d},\n", s.addr, s.size, s.kind);
    // An explicit length keeps the table cheap for compilers to evaluate.
    out << "    {{" << literal(s.name) << ", " << s.name.size() << "}" << line;
  }
  out << "};\nconst GuestFunctionArgs kFunctionArgs[] = {\n";
  for (const auto& a : args) {
    std::snprintf(line, sizeof line, "    {0x%08Xu, 0x%04Xu},\n", a.addr, a.flags);
    out << line;
  }
  out << "};\n}  // namespace\n\n"
         "const SymbolTable& builtin_symbols() {\n"
         "  static const SymbolTable table{kSymbols};\n  return table;\n}\n\n"
         "std::span<const GuestFunctionArgs> builtin_function_args() { return kFunctionArgs; }\n\n"
         "}  // namespace korv::rt\n";
  return out ? 0 : 1;
}
