/*
 * Checks the lookup of guest symbols by address, the listing of functions in a range, and the code
 * range of a function. The first two run on a small table written in address order, which the
 * lookups rely on. The built-in tables are tested mostly by properties that their users need, such
 * as sorted addresses, so those tests hold when entries are added.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "rt/symbols.h"

namespace korv::rt {
namespace {

// Equal addresses, a zero-size label, a nested symbol and a gap.
constexpr GuestSymbol kFixture[] = {
    {"memset", 0x80003100, 0x30, 1},      {"__fill_mem", 0x80003130, 0xC4, 1},
    {"memcpy", 0x800031F4, 0x50, 1},      {"label", 0x80003300, 0, 0},
    {"outer", 0x80003400, 0x100, 1},      {"inner", 0x80003410, 0x10, 1},
    {"table", 0x80004000, 0x40, 0},       {"alias", 0x80005000, 8, 1},
    {"main_name", 0x80005000, 8, 1},
};

TEST(Symbols, NameAt) {
  const SymbolTable table(kFixture);
  EXPECT_EQ(table.symbol_name_at(0x80003100), "memset");
  EXPECT_EQ(table.symbol_name_at(0x80003104), "memset+0x4");
  // 0x80003210 - 0x800031F4 = 0x1C. The symbol is 0x50 bytes long, so 0x80003244 is the first
  // address after it.
  EXPECT_EQ(table.symbol_name_at(0x80003210), "memcpy+0x1c");
  EXPECT_EQ(table.symbol_name_at(0x80003244), std::nullopt);  // the gap after memcpy
  EXPECT_EQ(table.symbol_name_at(0x80003300), "label");       // a zero-size symbol counts as one byte
  EXPECT_EQ(table.symbol_name_at(0x80003301), std::nullopt);
  EXPECT_EQ(table.symbol_name_at(0x80005004), "main_name+0x4");  // the last of equal addresses
  EXPECT_EQ(table.symbol_name_at(0x80000000), std::nullopt);
  // outer covers this address, but the last entry that starts at or before it is inner, which ends
  // at 0x80003420. The search does not go back to the enclosing symbol.
  EXPECT_EQ(table.symbol_name_at(0x80003430), std::nullopt);  // only the last entry at or before counts
  const auto containing = table.symbol_containing(0x80003418);
  ASSERT_TRUE(containing);
  EXPECT_EQ(containing->first, 0x80003410u);
  EXPECT_EQ(containing->second, "inner");
}

TEST(Symbols, FunctionsInRange) {
  const SymbolTable table(kFixture);
  // Length 0 is treated as one byte, so a function that starts at the address is still found.
  EXPECT_EQ(table.functions_in_range(0x80003100, 0), std::vector<std::uint32_t>{0x80003100});
  // The range ends at 0x80003140, and a function that merely starts inside it is listed.
  EXPECT_EQ(table.functions_in_range(0x80003100, 0x40), (std::vector<std::uint32_t>{0x80003100, 0x80003130}));
  EXPECT_TRUE(table.functions_in_range(0x80004010, 8).empty());  // inside a data object
  // In 32 bits the end would wrap to 0x80003FFF, below the start. Kept at the top instead, the
  // range takes in both names at 0x80005000, and table is left out because its kind is 0.
  EXPECT_EQ(table.functions_in_range(0x80004000, 0xFFFFFFFF),
            (std::vector<std::uint32_t>{0x80005000, 0x80005000}));  // the end saturates
}

TEST(Symbols, BuiltInTablesAreSorted) {
  const auto entries = builtin_symbols().entries();
  ASSERT_FALSE(entries.empty());
  // Equal addresses pass this check, as several symbols may share one. The argument table below is
  // strictly ascending, so an address occurs there once.
  EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                             [](const GuestSymbol& a, const GuestSymbol& b) { return a.addr < b.addr; }));
  EXPECT_EQ(builtin_symbols().symbol_name_at(0x80003100), "memset");
  const auto args = builtin_function_args();
  ASSERT_FALSE(args.empty());
  for (std::size_t i = 1; i < args.size(); ++i) ASSERT_LT(args[i - 1].addr, args[i].addr);
  // Only the low 16 bits of flags may be used.
  for (const auto& a : args) ASSERT_EQ(a.flags & 0xFFFF0000u, 0u);
}

// Call sites are found in these ranges: a function of unknown size is taken
// to end where the next symbol begins.
TEST(Symbols, FunctionCodeRanges) {
  const auto entries = builtin_symbols().entries();
  // A zero-size entry will not do if another symbol at the same address has a size, since that
  // size could give the range.
  const auto unsized = std::find_if(entries.begin(), entries.end(), [&](const GuestSymbol& s) {
    return s.kind == 1 && s.size == 0 && std::none_of(entries.begin(), entries.end(), [&](const GuestSymbol& o) {
             return o.addr == s.addr && o.size != 0;
           });
  });
  ASSERT_NE(unsized, entries.end());
  // upper_bound steps over further symbols at the same address. Taking the next entry as it comes
  // could give an empty range.
  const auto next = std::upper_bound(entries.begin(), entries.end(), unsized->addr,
                                     [](std::uint32_t a, const GuestSymbol& s) { return a < s.addr; });
  ASSERT_NE(next, entries.end());
  EXPECT_EQ(function_code_range(unsized->addr), std::make_pair(unsized->addr, next->addr));
  const auto sized =
      std::find_if(entries.begin(), entries.end(), [](const GuestSymbol& s) { return s.kind == 1 && s.size != 0; });
  ASSERT_NE(sized, entries.end());
  EXPECT_EQ(function_code_range(sized->addr), std::make_pair(sized->addr, sized->addr + sized->size));
  // An address inside a function has no range; it has to be the start.
  EXPECT_FALSE(function_code_range(sized->addr + 4));
}

}  // namespace
}  // namespace korv::rt
