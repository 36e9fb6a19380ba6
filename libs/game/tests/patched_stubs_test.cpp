// The low-memory routines of the playback codes, in lockstep with their
// assembled code placed where a code list would put it: their table rows
// against the assembled words, the stops before their codes are placed, and
// each routine's cases.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "testing/fatal_text.h"

// Checks seven low-memory routines three ways: their table rows against the assembled words, their
// refusal to run while the site holds no usable branch, and their results on chosen input. The
// fixture registers the host versions at the sites, and a test must then place the assembled code
// before calling a routine normally. Each check runs a host version and the guest code on the same
// arguments and returns r3, while callbacks and driver calls are logged in host globals. Those
// logs hold both runs back to back, so they are cleared first and their second half is compared.
const korv::testing::GuestCode& guest_code_patched_stubs();

namespace korv::game::patched_stubs {
namespace {

using korv::testing::fatal_text_of;

// The word count covers the whole insert, with its filler and the closing branch back. It must
// equal the row's site value, and it also sets how many words are placed.
struct Stub {
  const char* name;
  u32 site;
  const char* code;
  u32 words;
};
constexpr Stub kStubs[] = {
    {"stub_800055F0", 0x800055F0, "exi_transfer_buffer", 88}, {"stub_800055F8", 0x800055F8, "get_is_follower", 30},
    {"stub_800055FC", 0x800055FC, "process_code_list", 66},   {"stub_80005604", 0x80005604, "should_record", 22},
    {"stub_8000569C", 0x8000569C, "get_fighter_num", 4},      {"stub_800056A0", 0x800056A0, "get_ssm_index", 14},
    {"stub_800056A8", 0x800056A8, "request_ssm_load", 10},
};

TEST(PatchedStubRows, EachRowIsItsAssembledCode) {
  const korv::testing::GuestCode& code = guest_code_patched_stubs();
  for (const Stub& s : kStubs) {
    SCOPED_TRACE(s.name);
    const patched::PatchedFunction& row = patched_fixture::row(s.name);
    EXPECT_EQ(row.guest_address, s.site);
    ASSERT_EQ(row.sites.size(), 1u);
    const patched::PatchSite& site = row.sites[0];
    EXPECT_EQ(site.kind, patched::site_kind::insert);
    EXPECT_EQ(site.address, s.site);
    EXPECT_EQ(site.value, s.words);
    // Every instruction is listed; the rest of the code is filler before the
    // branch back.
    const std::vector<u32> words = patched_fixture::code_words(code, s.code, s.words);
    // Words the row doesn't list stay zero, so an unlisted word passes only if the assembled
    // filler is zero as well. The vector is one word short of the code, and at() throws if a row
    // lists the branch back or something past it.
    std::vector<u32> listed(s.words - 1, 0);
    for (const patched::CodeWord& pair : site.pairs) listed.at(pair.offset / 4) = pair.word;
    EXPECT_EQ(listed, std::vector<u32>(words.begin(), words.end() - 1));
    EXPECT_TRUE(patched::code_matches_site(patched_fixture::insert_code(s.site, words), site));
    // Compares addresses, so the lookup has to return this very row and not another one that fits
    // the same code.
    EXPECT_EQ(patched::find_patched_version(s.site, std::vector{patched_fixture::insert_code(s.site, words)}), &row);
  }
}

struct PatchedStubs : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  PatchedStubs() {
    bench.load(guest_code_patched_stubs());
    for (const Stub& s : kStubs) {
      const patched::PatchedFunction& row = patched_fixture::row(s.name);
      // The return kind names r4 and f1 as well as r3, since some of these routines leave a second
      // result in r4, as the small hooks show.
      bench.register_port(row.guest_address, row.host, rt::return_kind::r3_r4_f1);
    }
  }
  void place(const Stub& s) {
    patched_fixture::place_insert(cpu(), s.site, guest_code_patched_stubs().symbol(s.code), s.words);
  }
  void place_all() {
    for (const Stub& s : kStubs) place(s);
  }
};

// The host version looks at the word at its own site before it runs. Zero means the code was not
// placed; another word that isn't a plain branch is reported with its value and address.
TEST_F(PatchedStubs, StopUntilTheirCodeIsPlaced) {
  for (const Stub& s : kStubs) {
    SCOPED_TRACE(s.name);
    rt::write32(cpu(), s.site, 0);
    EXPECT_EQ(fatal_text_of([&] { rt::call_guest(cpu(), s.site, testing::kReturnAddress); }),
              std::string(s.name) + ": called before playback set it up");
    // Opcode 18 like a plain branch, but with the two low bits set, so a test of the opcode alone
    // would wrongly accept it.
    rt::write32(cpu(), s.site, 0x4800000B);  // a branch with LK and AA
    EXPECT_EQ(fatal_text_of([&] { rt::call_guest(cpu(), s.site, testing::kReturnAddress); }),
              fmt::format("{}: unknown word 0x4800000b at 0x{:08x}", s.name, s.site));
  }
}

u32 g_character = 0;
void player_character(rt::Cpu& c) { c.regs.gpr[3] = g_character; }

TEST_F(PatchedStubs, GetIsFollower) {
  bench.register_port(0x80032330, player_character, rt::return_kind::r3);
  place_all();
  constexpr u32 kFighter = 0x80460000;
  // Entries are 3 bytes long and the third byte is what counts here: 0 for even characters, 1 for
  // odd ones. The 33 entries reach character 32, the highest one used below.
  for (u32 k = 0; k < 33; ++k) rt::write8(cpu(), 0x803BCDE0 + 3 * k + 2, u8(k % 2));
  struct Case {
    u8 flags, slot;
    u32 character, result;
  };
  // The result is 1 only when flag 0x08 is set and the character's table byte is 0. 0xF7 has each
  // bit but 0x08 and gives 0 for character 4; 0xFF has the flag, but character 5 is odd and gives
  // 0.
  const Case cases[] = {{0xF7, 2, 4, 0}, {0x08, 2, 4, 1}, {0xFF, 3, 5, 0}, {0x08, 1, 32, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.flags) << " " << c.character);
    rt::write8(cpu(), kFighter + 0x221F, c.flags);
    rt::write8(cpu(), kFighter + 0xC, c.slot);
    g_character = c.character;
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "follower", 0x800055F8, {kFighter}), c.result);
  }
}

TEST_F(PatchedStubs, ShouldRecordInTheRecordedScenes) {
  place_all();
  struct Case {
    u32 word, result;
  };
  // The top and bottom bytes decide, and the FFFF and AAAA fillers show that the middle ones are
  // ignored. The same bottom byte can count differently by top byte: 2 gives 1 under 0x02 and 0x08
  // but 0 under 0x0E. In 0x01000E00 the 0E sits in a middle byte and has no effect.
  const Case cases[] = {
      {0x02FFFF02, 1}, {0x02000004, 0}, {0x02000003, 1}, {0x08AAAA02, 1}, {0x0F000001, 1},
      {0x20000001, 1}, {0x0E000001, 1}, {0x0E000002, 0}, {0x01000E00, 0}, {0x00000000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.word);
    rt::write32(cpu(), 0x80479D30, c.word);
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "should record", 0x80005604, {}), c.result);
  }
}

TEST_F(PatchedStubs, TheSmallHooks) {
  place_all();
  for (u32 i = 0; i < 64; ++i) rt::write8(cpu(), 0x803BB6B0 + i, u8(0x80 + i));
  // This table runs over the first one: entries 47 to 50 land on its bytes 0, 16, 32 and 48. The
  // lookup below reads byte 6, which keeps the value from the first loop.
  for (u32 i = 0; i < 64; ++i) rt::write8(cpu(), 0x803BB3C0 + 16 * i, u8(0x40 + i));
  // r4 goes in as 9 and must come out as 9, because this routine sets r3 alone.
  EXPECT_EQ(testing::expect_clean_check(bench, checked, "fighters", 0x8000569C, {9, 9}), 0x21u);
  EXPECT_EQ(cpu().regs.gpr[4], 9u);
  // A first argument of 1 selects the table with 3-byte entries: entry 2 is at offset 6 and holds
  // 0x86. With 0 or 7 the 16-byte table is used, where entry 2 is at offset 32 and holds 0x42. The
  // offset is left in r4.
  EXPECT_EQ(testing::expect_clean_check(bench, checked, "bank", 0x800056A0, {1, 2}), 0x86u);
  EXPECT_EQ(cpu().regs.gpr[4], 6u);
  EXPECT_EQ(testing::expect_clean_check(bench, checked, "bank", 0x800056A0, {0, 2}), 0x42u);
  EXPECT_EQ(cpu().regs.gpr[4], 32u);
  EXPECT_EQ(testing::expect_clean_check(bench, checked, "bank", 0x800056A0, {7, 3}), 0x43u);
  for (u32 i = 0; i < 57; ++i) rt::write32(cpu(), 0x804337C4 + 4 * i, 0);
  // Index 0x37 is 55, the first one refused, so the table must stay zero. It is cleared and read
  // two words past the last accepted index, 54, to catch a write just beyond the limit.
  testing::expect_clean_check(bench, checked, "load", 0x800056A8, {0x37, 5});
  for (u32 i = 0; i < 57; ++i) EXPECT_EQ(rt::read32(cpu(), 0x804337C4 + 4 * i), 0u) << i;
  testing::expect_clean_check(bench, checked, "load", 0x800056A8, {0, 5});
  testing::expect_clean_check(bench, checked, "load", 0x800056A8, {54, 5});
  EXPECT_EQ(rt::read32(cpu(), 0x804337C4), 1u);
  EXPECT_EQ(rt::read32(cpu(), 0x804337C4 + 4 * 54), 1u);
  // r3 is left holding the byte offset of the last word written, 216 for index 54.
  EXPECT_EQ(cpu().regs.gpr[3], 54u * 4);
}

struct Seen {
  u32 type, address, size;
  bool operator==(const Seen&) const = default;
};
std::vector<Seen> g_seen;
// The visitor receives the code type in r3, the code's address in the list in r4 and a size in r5.
void record_code(rt::Cpu& c) { g_seen.push_back({c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]}); }

// The routine walks a code list and returns its length in bytes without the end code. A callback
// of 0 only measures; otherwise the callback is called for each code, and the length must come out
// the same.
TEST_F(PatchedStubs, ProcessCodeListMeasuresAndVisits) {
  constexpr u32 kCallback = 0x80420000, kList = 0x80430000;
  bench.register_port(kCallback, record_code, rt::return_kind::none);
  place_all();
  struct Case {
    const char* what;
    std::vector<u32> words;
    u32 length;
    std::vector<Seen> seen;  // with the callback, at kList + offset
  };
  // The low bit of a type is dropped, so C3 is reported as C2 and 07 as 06. The size is 4 for a
  // write or an insert, the byte count for a string and 0 for the other types here. String data is
  // padded to 8 bytes: in the mixed list the codes take 8, 24, 16 and 16 bytes, which makes 0x40.
  const Case cases[] = {
      {"the end at once", {0xF0000000, 0}, 0, {}},
      {"the other end code", {0xFF000000, 0}, 0, {}},
      {"an end word with a value is a code", {0xF0000000, 1, 0xF0000000, 0}, 8, {{0xF0, 0, 0}}},
      {"a write, an insert of two lines, a string of 5 and of 8",
       {0x04001000, 7, 0xC3002000, 2, 1, 2, 3, 4, 0x06003000, 5, 0xA, 0xB, 0x07003000, 8, 0xC, 0xD, 0xFF000000, 0},
       0x40,
       {{0x04, 0, 4}, {0xC2, 8, 4}, {0x06, 0x20, 5}, {0x06, 0x30, 8}}},
      {"a slide and a condition",
       {0x08001000, 1, 2, 3, 0x20001000, 9, 0xF0000000, 0},
       0x18,
       {{0x08, 0, 0}, {0x20, 16, 0}}},
      {"a run code", {0xC0000000, 1, 0x4E800020, 0, 0xF0000000, 0}, 16, {{0xC0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Words of a longer earlier case stay in memory behind the new list, so each case has to bring
    // its own end code to stop the walk.
    for (std::size_t i = 0; i < c.words.size(); ++i) rt::write32(cpu(), kList + 4 * u32(i), c.words[i]);
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "measure", 0x800055FC, {kList, 0}), c.length);
    g_seen.clear();
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "visit", 0x800055FC, {kList, kCallback}), c.length);
    std::vector<Seen> expected;
    for (const Seen& s : c.seen) expected.push_back({s.type, kList + s.address, s.size});
    // Each side of the check visits the list once.
    ASSERT_EQ(g_seen.size(), 2 * expected.size());
    EXPECT_EQ(std::vector<Seen>(g_seen.begin() + long(expected.size()), g_seen.end()), expected);
  }
}

std::vector<std::string> g_exi;
void exi_call(rt::Cpu& c) {
  g_exi.push_back(
      fmt::format("{:#x} {} {:#x} {} {}", c.regs.lr, c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6]));
  // A marker value that can be followed: it turns up as an argument of the last driver call and as
  // the routine's own result.
  c.regs.gpr[3] = 0x77;
}

TEST_F(PatchedStubs, TheTransferRoutineCallsTheExiDriver) {
  for (const u32 addr : {0x80347364u, 0x803464C0u, 0x80346D80u, 0x80346688u, 0x80345E60u, 0x80345F4Cu, 0x803467B4u,
                         0x80346E74u, 0x803465CCu, 0x8034738Cu})
    bench.register_port(addr, exi_call, rt::return_kind::r3);
  place_all();
  const u32 code = guest_code_patched_stubs().symbol("exi_transfer_buffer");
  // An odd buffer address, a length of 0, lengths that are no multiple of 32 and a direction of 2
  // must reach the driver unchanged, with no rounding by the routine.
  for (const u32 direction : {1u, 0u, 2u}) {
    for (const u32 length : {0u, 5u, 0x221u}) {
      SCOPED_TRACE(::testing::Message() << "direction " << direction << " length " << length);
      g_exi.clear();
      EXPECT_EQ(testing::expect_clean_check(bench, checked, "transfer", 0x800055F0, {0x80440001, length, direction}),
                0x77u);
      // Ten driver calls per run. Indexes 0 to 9 belong to the first run and 10 to 19 to the
      // second, so 10 + 4 is the fifth call of the interpreted code.
      ASSERT_EQ(g_exi.size(), 20u);
      // The interpreted run's calls: each returns to the word after it.
      EXPECT_EQ(g_exi[10 + 4], fmt::format("{:#x} 1 0x80440001 {} {}", code + 0xC0, length, direction));
      // The first argument is the marker from an earlier driver call, printed in decimal as 119.
      EXPECT_EQ(g_exi[10 + 9], fmt::format("{:#x} {} 0x80440001 {} {}", code + 0x148, 0x77, length, direction));
    }
  }
}

}  // namespace
}  // namespace korv::game::patched_stubs
