// The fighter's creation under the playback code, in lockstep with its guest
// code in both floating-point modes: the calls in their order with the
// stage scale, the bone measures, the kind's own set-up, the animation
// lengths and the first action state, and under the code (loaded twice for
// its site) the new record cleared over the pool's record size.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

// Runs the guest function at kEntry for each case, in each floating-point mode and with both forms
// of the word at kSite, then checks the object, the record and the call counts it leaves. The
// callees are replaced by small stubs that pass data through registers and guest memory: kTemplate
// feeds the record and the player flag, kLog counts calls. The bench keeps its memory between
// runs, so each run first writes the site, the record's filling, the inputs and the counters
// again, and only then enters the guest code.
const korv::testing::GuestCode& guest_code_patched_fighter_create();

namespace korv::game::patched_fighter_create {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x80068E98, kSite = 0x80068EEC;
constexpr u32 kSpawn = 0x80470000, kGObj = 0x80471000, kAttributes = 0x80472000, kJoint = 0x80473000;
constexpr u32 kParts = 0x80474000, kBone1 = 0x80475000, kBone2 = 0x80475100, kCommon = 0x80476000;
constexpr u32 kCostumes = 0x80477000, kFighter = 0x80480000;
constexpr u32 kTemplate = 0x80490000;  // what the load step puts in the record: costume, flags, slot
constexpr u32 kLog = 0x80491000;       // calls by callee (see Logged)
constexpr u32 kOnLoad = 0x80123400;    // kind 2's own set-up
constexpr u32 kPoolSize = 0x80458FF0;
constexpr u32 kCode = 0x80700000;
constexpr u8 kLeftOver = 0xAB;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Each value is the index of one counter word at kLog; kLogged stays last, because the reset loop
// of each run takes it as the number of counters.
enum Logged : u32 { kBossA, kBossB, kSkipped, kPlayer, kCommonState, kKindSetup, kProcs, kLogged };
template <Logged N>
void logged(rt::Cpu& c) {
  rt::write32(c, kLog + 4 * N, rt::read32(c, kLog + 4 * N) + 1);
}
void nothing(rt::Cpu&) {}
void create(rt::Cpu& c) { c.regs.gpr[3] = kGObj; }
// Tells the record pool by its address in r3, 0x80458FD0; a request to another pool gets the
// attributes block, which the test finds again at +0x2D8 of the record.
void alloc(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x80458FD0 ? kFighter : kAttributes; }
// Clears for real, r4 bytes from r3, because the test looks at the bytes on both sides of the
// pool's size.
void memzero(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
}
void user_data(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); }
// Finds the record through the object's word at +0x2C, so user_data must have stored it there
// first. The kind comes from the spawn data in r4, the slot is fixed at 3, and the part table hung
// in at +0x5E8 is the one that holds the two bones.
void init_load(rt::Cpu& c) {
  const u32 fp = rt::read32(c, c.regs.gpr[3] + 0x2C);
  rt::write32(c, fp + 4, rt::read32(c, c.regs.gpr[4]));
  rt::write8(c, fp + 0x619, rt::read8(c, kTemplate));
  rt::write8(c, fp + 0x2228, rt::read8(c, kTemplate + 1));
  rt::write8(c, fp + 0x2229, rt::read8(c, kTemplate + 2));
  rt::write8(c, fp + 0xC, 3);
  rt::write32(c, fp + 0x5E8, kParts);
}
void load_joint(rt::Cpu& c) { c.regs.gpr[3] = kJoint; }
void bone_index(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4]; }
void anim(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4]; }
void anim_length(rt::Cpu& c) { c.regs.fpr[1] = {f64(c.regs.gpr[3]), f64(c.regs.gpr[3])}; }
void camera_box(rt::Cpu& c) { c.regs.gpr[3] = 0x80478000; }
void player_flag(rt::Cpu& c) { c.regs.gpr[3] = rt::read8(c, kTemplate + 3); }

struct Case {
  const char* what;
  u32 kind, stage;
  u8 costume, flags_2228, flags_2229, player_flag, spawn_flags;
  u32 pool_size;
  // expected
  u32 stage_scale;
  Logged first_state;
  // all_lengths covers +0x2DC and +0x2E8, some_length covers +0x2EC; where one is false the field
  // must still hold the filling, or zero under the code.
  bool kind_setup, all_lengths, some_length;
};

TEST(PatchedFighterCreate, TheCreationAndTheClearedRecord) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  bench.load(guest_code_patched_fighter_create());
  const u32 quiet[] = {0x8000ED54, 0x8006737C, 0x80068354, 0x8006FE48, 0x80070308, 0x8007077C, 0x80073758, 0x80074148,
                       0x80074170, 0x800743E0, 0x800749CC, 0x80074E58, 0x8007B320, 0x8008572C, 0x80085820, 0x80085B10,
                       0x800867E8, 0x8009CF84, 0x8009F578, 0x800C884C, 0x8039069C, 0x80390A70};
  for (const u32 a : quiet) bench.register_port(a, nothing, rt::return_kind::none);
  bench.register_port(0x803901F0, create, rt::return_kind::r3);
  bench.register_port(0x8037ABC8, alloc, rt::return_kind::r3);
  bench.register_port(0x8000C160, memzero, rt::return_kind::none);
  bench.register_port(0x80390B68, user_data, rt::return_kind::none);
  bench.register_port(0x80068914, init_load, rt::return_kind::none);
  bench.register_port(0x80370E44, load_joint, rt::return_kind::r3);
  bench.register_port(0x8007500C, bone_index, rt::return_kind::r3);
  bench.register_port(0x80085E50, anim, rt::return_kind::r3);
  bench.register_port(0x8001E8F8, anim_length, rt::return_kind::f1);
  bench.register_port(0x80029020, camera_box, rt::return_kind::r3);
  bench.register_port(0x800357C8, player_flag, rt::return_kind::r3);
  bench.register_port(0x8014FE10, logged<kBossA>, rt::return_kind::none);
  bench.register_port(0x80155FCC, logged<kBossB>, rt::return_kind::none);
  bench.register_port(0x800BFD04, logged<kSkipped>, rt::return_kind::none);
  bench.register_port(0x800C61B0, logged<kPlayer>, rt::return_kind::none);
  bench.register_port(0x8007D92C, logged<kCommonState>, rt::return_kind::none);
  bench.register_port(kOnLoad, logged<kKindSetup>, rt::return_kind::none);
  bench.register_port(0x8038FD54, logged<kProcs>, rt::return_kind::none);
  const patched::PatchedFunction& row = patched_fixture::row("Fighter_Create");
  bench.register_port(row.guest_address, row.host, rt::return_kind::r3);

  rt::write32(c, 0x804D8250, bits(1.0f));
  rt::write32(c, 0x804D8268, bits(8.55f));
  rt::write32(c, 0x804D6554, kCommon);
  rt::write32(c, kCommon + 0x7E4, bits(0.8f));
  rt::write32(c, 0x803C1154 + 4 * 2, kOnLoad);
  for (u32 kind = 0; kind < 33; ++kind) rt::write32(c, 0x803C0EC0 + 8 * kind, kCostumes + 0x100 * kind);
  // The eight costume entries are 24 bytes apart and numbered in their low half, so costume 2 must
  // give 0xDE5C0002. They sit in kind 2's list; each run points the kind under test there.
  for (u32 i = 0; i < 8; ++i) rt::write32(c, kCostumes + 0x200 + 24 * i, 0xDE5C0000 + i);
  rt::write32(c, kGObj + 0x28, kJoint);
  rt::write32(c, kParts + 16 * 1, kBone1);
  rt::write32(c, kParts + 16 * 2, kBone2);
  // 17.1 is the height that must come back divided by the 8.55 above, which makes +0x1A6C about
  // 2.0.
  const f32 bone1[] = {1.0f, 20.0f, -3.0f}, bone2[] = {0.5f, 17.1f, 2.0f};
  for (u32 k = 0; k < 3; ++k) {
    rt::write32(c, kBone1 + 0x38 + 4 * k, bits(bone1[k]));
    rt::write32(c, kBone2 + 0x38 + 4 * k, bits(bone2[k]));
  }
  // The bone vectors the stub of the bone position leaves as the joints'.
  bench.register_port(
      0x8000B1CC,
      [](rt::Cpu& c) {
        for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, rt::read32(c, c.regs.gpr[3] + 0x38 + 4 * k));
      },
      rt::return_kind::none);
  // Index 1 picks the clearing code's site among the row's sites; site_code throws if the
  // assembled words are not what that site accepts.
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_fighter_create(), "clear_record", row, 1);

  // The boss cases also set the player's flag and the spawn flag 0x40, and still expect the kind's
  // own first state; the two rows before them show each of those flags working alone.
  const Case cases[] = {
      {"kind 0 on stage 3", 0, 3, 1, 0, 0, 0, 0, 0x23EC, bits(1.0f), kCommonState, false, true, true},
      {"kind 2: its own set-up", 2, 3, 0, 0, 0, 0, 0, 0x2600, bits(1.0f), kCommonState, true, true, true},
      {"stage 27's scale", 5, 27, 2, 0, 0, 0, 0, 0x2600, bits(0.8f), kCommonState, false, true, true},
      {"one length only", 5, 3, 0, 0x20, 0, 0, 0, 0x2600, bits(1.0f), kCommonState, false, false, true},
      {"the entry skipped", 5, 3, 0, 0, 0, 0, 0x40, 0x2600, bits(1.0f), kSkipped, false, true, true},
      {"the player's flag", 5, 3, 0, 0, 0, 1, 0, 0x2600, bits(1.0f), kPlayer, false, true, true},
      {"boss kind 27", 27, 3, 0, 0, 0x04, 1, 0x40, 0x2600, bits(1.0f), kBossA, false, false, false},
      {"boss kind 28", 28, 3, 0, 0, 0x04, 1, 0x40, 0x2600, bits(1.0f), kBossB, false, false, false},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const bool patched : {false, true}) {
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      if (patched)
        patched_fixture::place_code(c, kSite, code, kCode);
      else
        rt::write32(c, kSite, 0x3C808046);
      // Fills 0x10 bytes past the largest pool size, 0x2600, so that a clear running too far
      // shows.
      for (u32 i = 0; i < 0x2610; i += 4) rt::write32(c, kFighter + i, 0xABABABAB);
      rt::write32(c, kSpawn, k.kind);
      rt::write8(c, kSpawn + 6, k.spawn_flags);
      rt::write8(c, kTemplate, k.costume);
      rt::write8(c, kTemplate + 1, k.flags_2228);
      rt::write8(c, kTemplate + 2, k.flags_2229);
      rt::write8(c, kTemplate + 3, k.player_flag);
      rt::write32(c, 0x8049E6C8 + 0x88, k.stage);
      rt::write32(c, kPoolSize, k.pool_size);
      rt::write32(c, 0x803C0EC0 + 8 * k.kind, kCostumes + 0x200);
      for (u32 n = 0; n < kLogged; ++n) rt::write32(c, kLog + 4 * n, 0);
      // Distinct patterns, 0x1C1C1C1C for r28 and so on, show a callee-saved register that is not
      // restored.
      for (u32 n = 28; n < 32; ++n) c.regs.gpr[n] = 0x01010101 * n;
      EXPECT_EQ(testing::expect_clean_check(bench, checked, k.what, kEntry, {kSpawn}), kGObj);
      for (u32 n = 28; n < 32; ++n) EXPECT_EQ(c.regs.gpr[n], 0x01010101 * n);
      EXPECT_EQ(rt::read32(c, kFighter + 0x2D8), kAttributes);
      EXPECT_EQ(rt::read32(c, kFighter + 0x108), 0xDE5C0000 + k.costume);
      EXPECT_EQ(rt::read32(c, kFighter + 0x3C), k.stage_scale);
      EXPECT_EQ(rt::read32(c, kFighter + 0x1A6C), bits(17.1f / 8.55f));
      EXPECT_EQ(rt::read32(c, kFighter + 0x1A70), bits(0.5f));
      EXPECT_EQ(rt::read32(c, kFighter + 0x890), 0x80478000u);
      EXPECT_EQ(rt::read32(c, kLog + 4 * kProcs), 15u);
      EXPECT_EQ(rt::read32(c, kLog + 4 * kKindSetup), k.kind_setup ? 1u : 0u);
      EXPECT_EQ(rt::read32(c, kLog + 4 * k.first_state), 1u);
      const u8 cleared = patched ? 0 : kLeftOver;
      // Multiplying by 0x01010101 spreads the byte over a word: 0xAB becomes 0xABABABAB, and 0
      // stays 0.
      const u32 left = u32(cleared) * 0x01010101;
      EXPECT_EQ(rt::read32(c, kFighter + 0x2EC), k.some_length ? bits(35.0f) : left);
      EXPECT_EQ(rt::read32(c, kFighter + 0x2DC), k.all_lengths ? bits(7.0f) : left);
      EXPECT_EQ(rt::read32(c, kFighter + 0x2E8), k.all_lengths ? bits(37.0f) : left);
      // Bytes the creation does not write: left as the allocation gave them,
      // or cleared by the code over the pool's size (and no further).
      EXPECT_EQ(rt::read8(c, kFighter + 0x10), cleared);
      // Last byte within the smaller pool size, 0x23EC. The first case, which has that size, must
      // leave the later +0x25FF alone, and +0x2600 lies past both sizes.
      EXPECT_EQ(rt::read8(c, kFighter + 0x23EB), cleared);
      EXPECT_EQ(rt::read8(c, kFighter + 0x25FF), k.pool_size == 0x2600 ? cleared : kLeftOver);
      EXPECT_EQ(rt::read8(c, kFighter + 0x2600), kLeftOver);
    }
  });
}

}  // namespace
}  // namespace korv::game::patched_fighter_create
