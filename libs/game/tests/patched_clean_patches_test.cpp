// The versus scene's exit under Playback/Core/CleanDynamicPatches, in
// lockstep with its guest code: with the game's word at 0x8016E9E4 nothing
// is put back; with the code every span of the backup list is put back from
// the last record to the first (so overlapping spans end as before the
// first code), records at unaligned addresses included, and the exit's own
// work follows; an empty list allocates nothing and puts nothing back.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_clean_patches();

namespace korv::game::patched_clean_patches {
namespace {

constexpr u32 kExit = 0x8016E9C8, kSite = 0x8016E9E4, kWords = 58;
constexpr u32 kController = 0x8046B6A0, kRecord = 0x80700000;
constexpr u32 kState = 0x80710000, kList = 0x80720000, kPatched = 0x80730000, kArray = 0x80740000;

u32 g_mode = 3;
void alloc(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0 ? 0 : kArray; }
void copy(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, rt::read8(c, c.regs.gpr[4] + i));
}
void mode(rt::Cpu& c) { c.regs.gpr[3] = g_mode; }
void zero(rt::Cpu& c) { c.regs.gpr[3] = 0; }
void value(rt::Cpu& c) { c.regs.gpr[3] = 0x1234; }
void same(rt::Cpu&) {}

struct PatchedCleanPatches : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 code() { return guest_code_patched_clean_patches().symbol("clean_dynamic_patches"); }
  PatchedCleanPatches() {
    bench.load(guest_code_patched_clean_patches());
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(0x8037F1E4, alloc, r3);                       // TUL_MemAlloc
    bench.register_port(0x800031F4, copy, r3);                        // memcpy
    bench.register_port(0x80328F50, same, none);                      // TRK_flush_cache
    bench.register_port(0x801A4310, mode, rt::return_kind::r3_byte);  // gm_GetCurrentGameMode
    bench.register_port(0x8003241C, zero, r3);                        // Player_GetPlayerSlotType: all human
    bench.register_port(0x80032330, same, r3);                        // Player_GetPlayerCharacter: the slot
    bench.register_port(0x80164024, same, rt::return_kind::r3_byte);  // gm_CKindToSelKind
    bench.register_port(0x8017F294, value, r3);
    bench.register_port(0x801C5ABC, value, r3);
    for (const u32 a : {0x80166378u, 0x8016C46Cu, 0x8016C4F4u, 0x8015D00Cu}) bench.register_port(a, same, none);
    const patched::PatchedFunction& row = patched_fixture::row("gm_Scene_Vs_OnExit");
    bench.register_port(row.guest_address, row.host, none);
    bench.add_inline_code(code(), code() + 4 * kWords);
    rt::Cpu& c = cpu();
    for (u32 i = 0; i < 0x2278; i += 4) rt::write32(c, kController + 0x24C + i, 0x01010101 * (i & 0xFF));
    rt::write32(c, 0x804D6660, kState);
    rt::write32(c, kState + 0x10, kList);
    for (u32 i = 0; i < 16; ++i) rt::write8(c, kPatched + i, u8(0xC0 + i));  // the codes' bytes
  }
  u32 list_at = kList;
  void record(u32 address, std::vector<u8> saved) {
    rt::write32(cpu(), list_at, address);
    rt::write32(cpu(), list_at + 4, u32(saved.size()));
    for (u32 i = 0; i < saved.size(); ++i) rt::write8(cpu(), list_at + 8 + i, saved[i]);
    list_at += 8 + u32(saved.size());
    rt::write32(cpu(), list_at, 0);
  }
  std::vector<u8> patched_bytes() {
    std::vector<u8> b;
    for (u32 i = 0; i < 16; ++i) b.push_back(rt::read8(cpu(), kPatched + i));
    return b;
  }
  void exit(const char* what) { testing::expect_clean_check(bench, checked, what, kExit, {kRecord}); }
};

TEST_F(PatchedCleanPatches, TheRowIsItsCode) {
  const std::vector<u32> words =
      patched_fixture::code_words(guest_code_patched_clean_patches(), "clean_dynamic_patches", kWords);
  EXPECT_EQ(patched::find_patched_version(kExit, std::vector{patched_fixture::insert_code(kSite, words)}),
            &patched_fixture::row("gm_Scene_Vs_OnExit"));
}

TEST_F(PatchedCleanPatches, TheGamesWordPutsNothingBack) {
  record(kPatched, {1, 2, 3, 4});
  for (const u32 m : {3u, 7u}) {
    g_mode = m;
    rt::write8(cpu(), kController + 0x0E, 0);
    exit(m == 3 ? "a mode with marks" : "a mode without");
    EXPECT_EQ(rt::read8(cpu(), kPatched), 0xC0u);
    EXPECT_EQ(rt::read8(cpu(), kController + 0x0E), 1u);
  }
}

TEST_F(PatchedCleanPatches, TheSpansArePutBackLastFirst) {
  patched_fixture::place_insert(cpu(), kSite, code(), kWords);
  g_mode = 3;
  // Five bytes (the next record unaligned), then an overlap written after
  // the first code, then a span of its own.
  record(kPatched, {1, 2, 3, 4, 5});
  record(kPatched + 2, {0x33, 0x44, 0x55, 0x66});
  record(kPatched + 10, {0xAA, 0xBB});
  exit("three spans");
  EXPECT_EQ(patched_bytes(),
            (std::vector<u8>{1, 2, 3, 4, 5, 0x66, 0xC6, 0xC7, 0xC8, 0xC9, 0xAA, 0xBB, 0xCC, 0xCD, 0xCE, 0xCF}));
  EXPECT_EQ(rt::read32(cpu(), kArray + 8), kList + 13 + 12) << "the addresses, in list order";
  EXPECT_EQ(rt::read32(cpu(), kRecord + 12 + 0x10), 0x10101010u) << "the exit's own work";
  // A second exit puts the same bytes back again.
  for (u32 i = 0; i < 16; ++i) rt::write8(cpu(), kPatched + i, 0xEE);
  exit("again");
  EXPECT_EQ(rt::read8(cpu(), kPatched), 1u);
}

TEST_F(PatchedCleanPatches, AnEmptyListPutsNothingBack) {
  patched_fixture::place_insert(cpu(), kSite, code(), kWords);
  rt::write32(cpu(), kList, 0);
  rt::write32(cpu(), kArray, 0xABCDABCD);
  exit("empty");
  EXPECT_EQ(rt::read8(cpu(), kPatched), 0xC0u);
  EXPECT_EQ(rt::read32(cpu(), kArray), 0xABCDABCDu);
}

TEST_F(PatchedCleanPatches, AnotherWordAtTheSiteStops) {
  rt::write32(cpu(), kSite, 0);
  cpu().regs.lr = testing::kReturnAddress;
  cpu().regs.gpr[3] = kRecord;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { patched_fixture::row("gm_Scene_Vs_OnExit").host(cpu()); }),
            "gm_Scene_Vs_OnExit: unknown word 0x00000000 at 0x8016e9e4");
}

}  // namespace
}  // namespace korv::game::patched_clean_patches
