// The patched-function table's lookups: which loaded codes a row fits, the
// injected-code blocks a code list brings, the branch reading at a site and
// the block loader's registration.
#include <gtest/gtest.h>

#include "game/patched/table.h"
#include "game/testing/port_fixture.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"

namespace korv::game::patched_table {
namespace {

using patched::PatchCode;
using patched_fixture::insert_code;
using patched_fixture::write_code;

// This site is also the routine's own address, so here a row's address and its code's address are
// the same. For a code placed inside a function, such as kCreateSite, they differ.
constexpr u32 kGetFighterNum = 0x8000569C;
// Two instructions, li r3, 0x21 and blr, then a filler word and the branch back. The cases change
// one word at a time to show which of them a row cares about.
const std::vector<u32> kGetFighterNumCode = {0x38600021, 0x4E800020, 0x00000000, 0x4BFFFFF4};

// Its row has two separate word writes, at 0x8015D94C and 0x8015D968, and both must be present.
constexpr u32 kSpecial = 0x8015D94C;

// The creation's record-clearing code, whose row lists its site twice.
constexpr u32 kFighterCreate = 0x80068E98, kCreateSite = 0x80068EEC;
const std::vector<u32> kClearRecordCode = {0x7C7E1B78, 0x3C808045, 0x60848FD0, 0x80840020, 0x3D808000, 0x618CC160,
                                           0x7D8903A6, 0x4E800421, 0x7FC3F378, 0x3C808046, 0x60000000, 0x4BFFFFD4};

// Address and value stay those of a word write and only the type differs, so a mismatch can come
// from nothing but the type.
PatchCode byte_code(u32 address, u32 value) {
  PatchCode code = write_code(address, value);
  code.type = 0x00;
  return code;
}

// Works on its own copy, so the shared code constant stays intact and calls can be nested to
// change two words. An index past the end throws and does not lengthen the code.
std::vector<u32> with(std::vector<u32> words, std::size_t i, u32 w) {
  words.at(i) = w;
  return words;
}

// A row fits when its sites and the given codes pair up one to one, whatever their order. A
// missing code, an extra one or a repeated one leaves something unpaired, and the lookup then
// returns null.
TEST(PatchedTable, RowsFitExactlyTheirCodes) {
  struct Case {
    const char* what;
    u32 address;
    std::vector<PatchCode> codes;
    const char* row;  // nullptr: none
  };
  // Length counts as well as content: codes of six and of two words fail the four-word row
  // although both listed instructions are right. One write given twice has the right number of
  // codes for the two-site row but leaves the second site bare. Fighter_Create lists its site
  // twice, so there two copies are required and one is too few.
  const Case cases[] = {
      {"its insert", kGetFighterNum, {insert_code(kGetFighterNum, kGetFighterNumCode)}, "stub_8000569C"},
      {"another branch back and filler (unlisted)",
       kGetFighterNum,
       {insert_code(kGetFighterNum, with(with(kGetFighterNumCode, 3, 0x12345678), 2, 0x60000000))},
       "stub_8000569C"},
      {"a listed word differs",
       kGetFighterNum,
       {insert_code(kGetFighterNum, with(kGetFighterNumCode, 0, 0x38600020))},
       nullptr},
      {"two lines more",
       kGetFighterNum,
       {insert_code(kGetFighterNum, {0x38600021, 0x4E800020, 0, 0, 0, 0x4BFFFFF4})},
       nullptr},
      {"one line fewer", kGetFighterNum, {insert_code(kGetFighterNum, {0x38600021, 0x4E800020})}, nullptr},
      {"the insert twice for one site",
       kGetFighterNum,
       {insert_code(kGetFighterNum, kGetFighterNumCode), insert_code(kGetFighterNum, kGetFighterNumCode)},
       nullptr},
      {"a word write at the site", kGetFighterNum, {write_code(kGetFighterNum, 0x38600021)}, nullptr},
      {"its insert at another address", kGetFighterNum, {insert_code(kGetFighterNum + 4, kGetFighterNumCode)}, nullptr},
      {"its insert asked for another address",
       kGetFighterNum + 4,
       {insert_code(kGetFighterNum, kGetFighterNumCode)},
       nullptr},
      {"no codes for a row with sites", kGetFighterNum, {}, nullptr},
      {"both writes of a function, in either order",
       kSpecial,
       {write_code(0x8015D968, 0x38600001), write_code(0x8015D94C, 0x4E800020)},
       "gmMainLib_8015D94C"},
      {"one of its two writes", kSpecial, {write_code(0x8015D94C, 0x4E800020)}, nullptr},
      {"a word write and a byte write",
       kSpecial,
       {write_code(0x8015D94C, 0x4E800020), byte_code(0x8015D968, 1)},
       nullptr},
      {"one write twice", kSpecial, {write_code(0x8015D94C, 0x4E800020), write_code(0x8015D94C, 0x4E800020)}, nullptr},
      {"both writes and a third",
       kSpecial,
       {write_code(0x8015D94C, 0x4E800020), write_code(0x8015D968, 0x38600001), write_code(0x8015D950, 0)},
       nullptr},
      {"another value written", 0x8015EDD4, {write_code(0x8015EDDC, 0x38600002)}, nullptr},
      {"a write", 0x8015EDD4, {write_code(0x8015EDDC, 0x38600001)}, "gmMainLib_8015EDD4"},
      {"one copy of a code listed twice", kFighterCreate, {insert_code(kCreateSite, kClearRecordCode)}, nullptr},
      {"both copies of a code listed twice",
       kFighterCreate,
       {insert_code(kCreateSite, kClearRecordCode), insert_code(kCreateSite, kClearRecordCode)},
       "Fighter_Create"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lookup takes the function's address, not the site's: Fighter_Create is asked for at
    // 0x80068E98 while its code goes in at 0x80068EEC.
    const patched::PatchedFunction* found = patched::find_patched_version(c.address, c.codes);
    if (!c.row) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->name, c.row);
    EXPECT_EQ(found->guest_address, c.address);
  }
}

TEST(PatchedTable, APairOutsideItsCodeFailsThatCodeOnly) {
  // The code below has two words, offsets 0 and 4, so the pair at offset 8 points just past its
  // end. It must count as a mismatch and not be read from beyond the vector.
  constexpr patched::CodeWord kPairs[] = {{0x0, 0x38600021}, {0x8, 0x4E800020}};
  const patched::PatchSite site = patched::insert_site(kGetFighterNum, 2, kPairs);
  EXPECT_FALSE(patched::code_matches_site(insert_code(kGetFighterNum, {0x38600021, 0x4E800020}), site));
  // The same two instructions with the second pair at its true offset, which shows that the offset
  // alone caused the failure above.
  constexpr patched::CodeWord kInside[] = {{0x0, 0x38600021}, {0x4, 0x4E800020}};
  EXPECT_TRUE(patched::code_matches_site(insert_code(kGetFighterNum, {0x38600021, 0x4E800020}),
                                         patched::insert_site(kGetFighterNum, 2, kInside)));
  // A write site is matched by its word written at its address alone.
  const patched::PatchSite write = patched::write_site(0x8015FF60, 0x38800006);
  EXPECT_TRUE(patched::code_matches_site(write_code(0x8015FF60, 0x38800006), write));
  EXPECT_FALSE(patched::code_matches_site(write_code(0x8015FF60, 0x38800005), write));
  PatchCode byte = write_code(0x8015FF60, 0x38800006);
  // Address and value still agree with the site, so this fails on the type alone.
  byte.type = 0x00;
  EXPECT_FALSE(patched::code_matches_site(byte, write));
}

TEST(PatchedTable, TablesAreInNameOrderWithDistinctAddresses) {
  const auto table = patched::patched_function_table();
  ASSERT_FALSE(table.empty());
  // The strict comparison also rules out two rows with one name. Making the left side a
  // std::string compares the text; two bare char pointers would compare addresses.
  for (std::size_t i = 1; i < table.size(); ++i) EXPECT_LT(std::string(table[i - 1]->name), table[i]->name);
  for (std::size_t i = 0; i < table.size(); ++i)
    for (std::size_t j = i + 1; j < table.size(); ++j) EXPECT_NE(table[i]->guest_address, table[j]->guest_address);
  // Sites within a row may be equal but not descend, because a row can list one site twice, as
  // Fighter_Create does.
  for (const patched::PatchedFunction* row : table)
    for (std::size_t s = 1; s < row->sites.size(); ++s) EXPECT_LE(row->sites[s - 1].address, row->sites[s].address);
}

// A plain relative branch gives its target. Another word gives found as false with the word itself
// as the value, so a caller can report it; an address that can't be read gives found as false.
TEST(PatchedTable, BranchTargetAt) {
  testing::PortFixture fx;
  rt::Cpu& cpu = fx.cpu();
  rt::write32(cpu, 0x80346314, 0x48000058);
  rt::write32(cpu, 0x80375380, 0x4BFCF161);
  rt::write32(cpu, 0x80001000, 0x4BFFFF38);
  rt::write32(cpu, 0xE0000100, 0x48000010);
  // The largest backward branch: the signed displacement is -0x02000000, so from 0x817FFFFC it
  // reaches 0x7F7FFFFC. The target is outside RAM and is still returned, since only the branch
  // word has to be readable.
  rt::write32(cpu, 0x817FFFFC, 0x4A000000);
  struct Case {
    u32 address;
    bool found;
    u32 value;
  };
  // 0x817FFFFE and 0xE0003FFE lie inside their memory ranges, but a four-byte read there would run
  // two bytes over the end, so the whole word has to fit. The backward case adds -0xC8 to
  // 0x80001000 and gives 0x80000F38.
  const Case cases[] = {
      {0x80346314, true, 0x8034636C}, {0x80375380, false, 0x4BFCF161},  // a bl
      {0x80001000, true, 0x80000F38}, {0xE0000100, true, 0xE0000110},   // the locked-cache window
      {0x817FFFFC, true, 0x7F7FFFFC}, {0x817FFFFE, false, 0},           // past RAM's end
      {0x00001000, false, 0},         {0xE0003FFE, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.address);
    const patched::BranchTarget b = patched::branch_target_at(cpu, c.address);
    EXPECT_EQ(b.found, c.found);
    // For unreadable addresses the value is left unchecked; found being false is the whole result
    // there.
    if (c.found || c.value) {
      EXPECT_EQ(b.value, c.value);
    }
  }
}

// Its body doesn't matter here: the test only compares its address with the registered host
// function.
void block_host(rt::Cpu&) {}

// A block is known by its site and an entry offset, not by a fixed address. The loader reads the
// branch now at the site, adds the offset to its target and registers the host function only if
// the sum is the address asked for.
TEST(PatchedTable, TheBlockLoaderFollowsTheLiveBranch) {
  testing::PortFixture fx;
  rt::Cpu& cpu = fx.cpu();
  constexpr u32 kSite = 0x801A45A0;
  // The insert has 14 words and the host function stands for the code from offset 0x1C, the eighth
  // word.
  const patched::InjectedBlock block{patched::insert_site(kSite, 14, {}), block_host, 0x1C};
  const patched::InjectedBlock* blocks[] = {&block};
  EXPECT_FALSE(patched::load_injected_block(cpu, blocks, 0x80400000 + 0x1C, false));  // nothing placed yet
  rt::write32(cpu, kSite, patched_fixture::branch(kSite, 0x80400000));
  // The start of the inserted code is not the block's entry, so the address must match with the
  // offset included.
  EXPECT_FALSE(patched::load_injected_block(cpu, blocks, 0x80400000, false));
  ASSERT_TRUE(patched::load_injected_block(cpu, blocks, 0x8040001C, false));
  const std::optional<rt::FnEntry> entry = rt::lookup_fn(cpu, 0x8040001C);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->host, &block_host);
  // The loader chooses the return kind itself, since the block given to it carries none. The last
  // argument sets the mode: false registers a plain port, true a lockstep one.
  EXPECT_EQ(entry->kind, rt::return_kind::r3_r4_f1);
  EXPECT_EQ(entry->mode, rt::fn_mode::port);
  // The code moved: the block is found at its new place, in lockstep once
  // checking has begun.
  rt::write32(cpu, kSite, patched_fixture::branch(kSite, 0x80500000));
  // Nothing from the first load may be reused: with the branch rewritten to 0x80500000, the same
  // block has to answer at 0x8050001C.
  ASSERT_TRUE(patched::load_injected_block(cpu, blocks, 0x8050001C, true));
  EXPECT_EQ(rt::lookup_fn(cpu, 0x8050001C)->mode, rt::fn_mode::lockstep);
}

TEST(PatchedTable, LoadedBlocksAreThoseACodeMatches) {
  // With no codes loaded, no block may be reported, whatever the table holds.
  EXPECT_TRUE(patched::loaded_injected_blocks({}).empty());
  for (const patched::InjectedBlock* block : patched::injected_block_table()) {
    SCOPED_TRACE(block->site.address);
    // The loader finds a block through the branch an insert leaves at its site. A word write
    // leaves no such branch, so each block in the table has to have an insert site.
    EXPECT_EQ(block->site.kind, patched::site_kind::insert);
  }
}

}  // namespace
}  // namespace korv::game::patched_table
