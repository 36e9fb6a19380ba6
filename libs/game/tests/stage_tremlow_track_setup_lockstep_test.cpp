// The race-track stage's track set-up in lockstep against guest code written
// from its steps, in both floating-point modes: the model hidden and scaled,
// each segment's span from its two markers (joint indices read signed), the
// segment fields written by their widths over assorted old bits, each stage
// scale used where it is fetched, the dirty marks steered by the joint flags,
// and the two models shown and placed end to end.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_tremlow_track_setup_lockstep();

namespace korv::game::stage_tremlow_track_setup_lockstep {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kSetup = 0x801EB004, kHide = 0x80371D9C, kShow = 0x80371F9C, kDirty = 0x803732E8,
              kAssert = 0x80388220, kScale = 0x801C0498, kJointAt = 0x801C3FA4, kWorld = 0x8000B1CC,
              kDiff = 0x8000D4F8;
constexpr u32 kEntries = 0x803E2ED8, kParamGlobal = 0x804D69C8;
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A01000, kParams = 0x80A02000, kRoot = 0x80A03000;
constexpr u32 kScales = 0x80A04000;  // index word, then the stage scale of each call
constexpr u32 joint(u32 n) { return 0x80A10000 + 0x80 * (n & 0x3F); }

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

void scale(rt::Cpu& c) {
  lk::stand_in<kScale, 0>(c);
  const u32 i = rt::read32(c, kScales);
  rt::write32(c, kScales, i + 1);
  const f32 s = single(c, kScales + 4 + 4 * (i < 5 ? i : 4));
  c.regs.fpr[1] = {f64(s), f64(s)};
}
void joint_at(rt::Cpu& c) {
  const u32 n = c.regs.gpr[4];
  lk::stand_in<kJointAt, 2>(c);
  c.regs.gpr[3] = joint(n);
}
// A marker's world position, from its joint's address.
void world(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3], out = c.regs.gpr[5];
  lk::stand_in<kWorld, 3>(c);
  const f32 n = f32((j >> 7) & 0x3F);
  rt::write32(c, out, bits(n * 1.3f + 0.1f));
  rt::write32(c, out + 4, bits(n * -0.7f));
  rt::write32(c, out + 8, bits(1.0f / (n + 3.0f)));
}
void diff(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], out = c.regs.gpr[5];
  lk::stand_in<kDiff, 3>(c);
  for (u32 o = 0; o < 12; o += 4) rt::write32(c, out + o, bits(single(c, a + o) - single(c, b + o)));
}

struct Entry {
  u16 model, start, end;
};
struct Case {
  std::string what;
  u32 segment_bits;
  std::vector<f32> scales;
  u32 root_flags;
  std::vector<u32> joint_flags;  // by joint number, repeating
  std::vector<Entry> entries;    // the first entries; the rest as the default table
};

struct TremlowTrackSetupLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TremlowTrackSetupLockstep() {
    bench.load(guest_code_stage_tremlow_track_setup_lockstep());
    bench.register_unit("vantor/gr/grtremlow");
    bench.register_port(kHide, lk::stand_in<kHide, 2>, rk::none);
    bench.register_port(kShow, lk::stand_in<kShow, 2>, rk::none);
    bench.register_port(kDirty, lk::stand_in<kDirty, 1>, rk::none);
    bench.register_port(kAssert, lk::stand_in<kAssert, 3>, rk::none);
    bench.register_port(kScale, scale, rk::f1);
    bench.register_port(kJointAt, joint_at, rk::r3);
    bench.register_port(kWorld, world, rk::none);
    bench.register_port(kDiff, diff, rk::none);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, bits(v)); }
  void word(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void run(const Case& k) {
    word(kGObj + 0x28, kRoot);
    word(kGObj + 0x2C, kGround);
    word(kGround + 0x14, 7);
    word(kGround + 0xC4, k.segment_bits);
    for (u32 o = 0xC8; o < 0xFC; o += 4) word(kGround + o, 0x7F7F7F7F);
    word(kParamGlobal, kParams);
    put(kParams, 3.3f);
    put(0x804DB2F0, 1.7f);
    put(0x804DB2F4, 0.3f);
    put(0x804DB3A4, 5.1f);
    put(0x804DB308, -6.2f);
    word(kScales, 0);
    for (u32 i = 0; i < 5; ++i) put(kScales + 4 + 4 * i, k.scales[i]);
    word(kRoot + 0x14, k.root_flags);
    for (u32 n = 0; n < 64; ++n) {
      word(joint(n) + 0x14, k.joint_flags[n % k.joint_flags.size()]);
      for (u32 o = 0x2C; o < 0x44; o += 4) word(joint(n) + o, 0x11111111 * (n % 7 + 1));
    }
    for (u32 e = 0; e < 12; ++e) {
      const Entry d = e < k.entries.size() ? k.entries[e] : Entry{u16(10 + e), u16(30 + e), u16(50 + 2 * e)};
      rt::write16(cpu(), kEntries + 20 * e, d.model);
      rt::write16(cpu(), kEntries + 20 * e + 2, d.start);
      rt::write16(cpu(), kEntries + 20 * e + 4, d.end);
      rt::write16(cpu(), kEntries + 20 * e + 6, 0xBEEF);
      for (u32 o = 8; o < 20; o += 4) word(kEntries + 20 * e + o, 0x22222222);
    }
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kSetup, {kGObj});
  }
};

TEST_F(TremlowTrackSetupLockstep, MeasuresAndPlacesTheSegments) {
  const std::vector<Case> cases = {
      {"plain", 0x00000000, {2.0f, 3.0f, 5.0f, 7.0f, 11.0f}, 0, {0}, {}},
      {"every old bit set", 0xFFFFFFFF, {1.1f, 0.9f, 1.3f, 0.7f, 1.7f}, 0x40, {0x40, 0x00800040, 0x02000000, 0},
       {}},
      {"alternating bits, frozen root", 0xA5A5A5A5, {0.5f, 0.25f, 0.125f, 2.0f, 1e-20f}, 0x02000000,
       {0x00800000, 0x40}, {}},
      {"indices read signed", 0x5A5A5A5A, {1.5f, 1.5f, 1.5f, 1.5f, 1.5f}, 0x00800040, {0},
       {{0xFFFF, 0xFFFE, 0x8001}, {0x8000, 3, 0xFFC0}, {5, 0x80FF, 6}}},
      {"a huge scale", 0x12345678, {3.0e38f, 3.0e38f, -3.0e38f, 1.0f, 3.0e38f}, 0, {0x40}, {}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { run(k); });
}

}  // namespace
}  // namespace korv::game::stage_tremlow_track_setup_lockstep
