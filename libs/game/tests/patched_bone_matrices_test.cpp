// The fighter's dynamic-bone step under the playback code, in lockstep with
// its guest code: the chain steps by fighter kind, the stage's root scale
// and the set-up of each chain's last joint with the site's own word, and
// under the code the walk of the whole skeleton that leaves no joint dirty.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_bone_matrices();

namespace korv::game::patched_bone_matrices {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x8009DD94, kSite = 0x8009E090;
constexpr u32 kGObj = 0x80480000, kFighter = 0x80481000;
constexpr u32 kJoints = 0x80488000;  // joint n at kJoints + 0x80 * n
constexpr u32 kChains = 0x8048C000;
constexpr u32 kLog = 0x80494000;  // set-ups (by joint), dirty marks, chain steps
constexpr u32 kStageInfo = 0x8049E6C8;
constexpr u32 kCode = 0x80700000;
constexpr u32 kDirty = 0x40, kUser = 0x00800000;

constexpr u32 joint(u32 n) { return kJoints + 0x80 * n; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void nothing(rt::Cpu&) {}
void set_up(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  rt::write32(c, j + 0x14, rt::read32(c, j + 0x14) & ~kDirty);
  rt::write32(c, kLog + 4 * ((j - kJoints) / 0x80), rt::read32(c, kLog + 4 * ((j - kJoints) / 0x80)) + 1);
}
void mark_dirty(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  rt::write32(c, j + 0x14, rt::read32(c, j + 0x14) | kDirty);
  rt::write32(c, kLog + 0x80, rt::read32(c, kLog + 0x80) + 1);
}
// The chain step notes its set, mode, G and the root's scale it saw.
void chain_step(rt::Cpu& c) {
  auto& r = c.regs.gpr;
  const u32 n = rt::read32(c, kLog + 0x84);
  const u32 entry = kLog + 0x100 + 16 * n;
  rt::write32(c, entry, r[3]);
  rt::write32(c, entry + 4, r[8] << 8 | r[9] << 4 | (r[5] & 0xF));
  rt::write32(c, entry + 8, rt::read32(c, joint(0) + 0x2C));
  rt::write32(c, entry + 12, std::bit_cast<u32>(f32(c.regs.fpr[1].ps0)));
  rt::write32(c, kLog + 0x84, n + 1);
}

struct PatchedBoneMatrices : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();

  PatchedBoneMatrices() {
    bench.load(guest_code_patched_bone_matrices());
    bench.register_port(0x80373078, set_up, rt::return_kind::none);
    bench.register_port(0x803732E8, mark_dirty, rt::return_kind::none);
    bench.register_port(0x8001044C, chain_step, rt::return_kind::none);
    bench.register_port(0x8007AF60, nothing, rt::return_kind::none);
    bench.register_port(0x8009E614, nothing, rt::return_kind::none);
    const patched::PatchedFunction& row = patched_fixture::row("ftCo_8009DD94");
    bench.register_port(row.guest_address, row.host, rt::return_kind::r3_r4_f1);
    rt::write32(c, 0x804D876C, bits(1.0f));
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kGObj + 0x28, joint(0));
    rt::write32(c, kFighter + 0xB4, bits(-12.5f));
    rt::write8(c, kFighter + 0x166C, 0x5A);
  }
  // The skeleton: 0 has children 1 (children 3, 4) and 2 (child 5); the
  // three chains end at 4 (from 1), 5 (from 2) and 5 (from 5).
  void skeleton(u32 dirty, u32 user) {
    const u32 links[6][2] = {{1, 0}, {3, 2}, {5, 0}, {0, 4}, {0, 0}, {0, 0}};  // child, next
    for (u32 n = 0; n < 6; ++n) {
      rt::write32(c, joint(n) + 0x10, links[n][0] ? joint(links[n][0]) : 0);
      rt::write32(c, joint(n) + 0x08, links[n][1] ? joint(links[n][1]) : 0);
      rt::write32(c, joint(n) + 0x14, (dirty >> n & 1 ? kDirty : 0) | (user >> n & 1 ? kUser : 0) | 0x8);
      rt::write32(c, joint(n) + 0x2C, bits(2.0f));
    }
    // Chain records, first word the first joint; joint 3 heads the first
    // chain through 4 (its sibling is not followed).
    const u32 heads[3] = {3, 2, 5};
    for (u32 s = 0; s < 3; ++s) {
      rt::write32(c, kChains + 16 * s, joint(heads[s]));
      rt::write32(c, kFighter + 0x2F0 + 24 * s, 0x100 + s);
      rt::write32(c, kFighter + 0x2F0 + 24 * s + 4, kChains + 16 * s);
    }
    rt::write32(c, joint(3) + 0x10, joint(4));  // 3's child is 4 here
    for (u32 i = 0; i < 0x100 / 4; ++i) rt::write32(c, kLog + 4 * i, 0);
  }
  u32 set_ups(u32 n) { return rt::read32(c, kLog + 4 * n); }
  u32 steps() { return rt::read32(c, kLog + 0x84); }
  u32 step_mode_g(u32 i) { return rt::read32(c, kLog + 0x100 + 16 * i + 4); }
};

struct Case {
  const char* what;
  u32 kind, state, airborne, count, stage;
  f32 scale;
  u32 modes_g[3];  // per step: mode << 8 | G << 4 | 0xA
  u32 step_count;
};

TEST_F(PatchedBoneMatrices, ChainStepsAndTheJointsSetUp) {
  const Case cases[] = {
      {"another kind", 2, 0, 0, 3, 0, 1.0f, {0x01A, 0x01A, 0x01A}, 3},
      {"kind 9", 9, 0, 0, 3, 0, 1.0f, {0x31A, 0x31A, 0x01A}, 3},
      {"kind 9 without sets", 9, 0, 0, 0, 0, 1.0f, {0x01A}, 1},
      {"kind 16", 16, 0, 0, 2, 0, 1.0f, {0x81A, 0x81A}, 2},
      {"airborne", 2, 0, 1, 1, 0, 1.0f, {0x00A}, 1},
      {"kind 16 in its special state, airborne", 16, 232, 1, 1, 0, 1.0f, {0x81A}, 1},
      {"kind 16 past it, airborne", 16, 233, 1, 1, 0, 1.0f, {0x80A}, 1},
      {"kind 5", 5, 0, 0, 1, 0, 1.0f, {0x00A}, 1},
      {"another scale", 2, 0, 0, 1, 0, 1.5f, {0x00A}, 1},
      {"the root scale on stage 27", 2, 0, 0, 2, 27, 1.5f, {0x00A, 0x00A}, 2},
  };
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_bone_matrices(), "skeleton_setup",
                                                           patched_fixture::row("ftCo_8009DD94"), 0);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const bool patched : {false, true}) {
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      if (patched)
        patched_fixture::place_code(c, kSite, code, kCode);
      else
        rt::write32(c, kSite, 0xBB010028);
      skeleton(0b111111, 0b000010);  // every joint dirty, 1's matrix user-supplied
      rt::write32(c, kFighter + 4, k.kind);
      rt::write32(c, kFighter + 0x10, k.state);
      rt::write32(c, kFighter + 0xE0, k.airborne);
      rt::write32(c, kFighter + 0x3E0, k.count);
      rt::write32(c, kStageInfo + 0x88, k.stage);
      rt::write32(c, kFighter + 0x38, bits(k.scale));
      for (u32 n = 24; n < 32; ++n) c.regs.gpr[n] = 0x01010101 * n;
      c.regs.fpr[31] = {3.25, 1.0};
      testing::expect_clean_check(bench, checked, k.what, kEntry, {kGObj, 1});
      ASSERT_EQ(steps(), k.step_count);
      for (u32 i = 0; i < k.step_count; ++i) EXPECT_EQ(step_mode_g(i), k.modes_g[i]) << i;
      if (k.stage == 27) {
        EXPECT_EQ(rt::read32(c, kLog + 0x100 + 8), bits(k.scale));
        EXPECT_EQ(rt::read32(c, joint(0) + 0x2C), bits(2.0f));
      }
      for (u32 n = 24; n < 32; ++n) EXPECT_EQ(c.regs.gpr[n], 0x01010101 * n) << n;
      EXPECT_EQ(c.regs.fpr[31].ps0, 3.25);
      // The chain ends (4 and 5) are set up by the function itself; the
      // code sets up every other dirty joint but the user-supplied one.
      const u32 ends = k.kind == 9 && k.count == 0 ? 0 : k.count;
      EXPECT_EQ(set_ups(4), ends >= 1 ? 1u : patched ? 1u : 0u);
      EXPECT_EQ(set_ups(1), 0u);
      for (const u32 n : {0u, 2u, 3u}) EXPECT_EQ(set_ups(n), patched ? 1u : 0u) << n;
      EXPECT_EQ(rt::read32(c, joint(1) + 0x14) & kDirty, kDirty);
    }
  });
}

TEST_F(PatchedBoneMatrices, AnyOtherWordAtTheSiteStops) {
  const patched::PatchedFunction& row = patched_fixture::row("ftCo_8009DD94");
  skeleton(0, 0);
  rt::write32(c, kFighter + 0x3E0, 0);
  rt::write32(c, kFighter + 4, 2);
  for (const u32 word : {0xBB010029u, patched_fixture::branch(kSite, kCode) | 1}) {
    rt::write32(c, kSite, word);
    c.regs.gpr[3] = kGObj;
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
              fmt::format("ftCo_8009DD94: unknown word 0x{:08x} at 0x8009e090", word));
  }
}

}  // namespace
}  // namespace korv::game::patched_bone_matrices
