// The push-on stage's light settings and appended lights in lockstep against
// guest code written from their steps, in both floating-point modes: chains
// of none to eleven lights after the first, lights of the wrong kind, scales
// and settings with NaNs in either operand, overflow and rounding, and the
// appended lights without an object, a light or a descriptor's light.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_pushon_rig_lockstep();
const korv::testing::GuestCode& guest_code_stage_pushon_rig_init_lockstep();

namespace korv::game::stage_pushon_rig_lockstep_test {
namespace stage_pushon_rig_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kLightGObj = 0x80A00000, kLights = 0x80A10000, kScale = 0x80A20000;
constexpr u32 kConfigs = 0x803E7BAC, kAimStart = 0x803B8458, kMirrorStart = 0x803B8464;
constexpr u32 kAddAim = 0x80218ED4, kAddMirror = 0x80218FC0, kConfigure = 0x802190D0, kOnInit = 0x802187A8;
constexpr u32 kGObj = 0x80A50000, kGround = 0x80A60000, kLinkHead = 0x804D7824, kLinkArray = 0x80A70000;

// Lights lie 0x100 bytes apart. The longest chain here has twenty, so its last light starts at
// 0x80A11300, well below kScale at 0x80A20000.
constexpr u32 light(u32 i) { return kLights + 0x100 * i; }

// Answers with the single planted at kScale, read at call time so that a case changes the scale
// with one store. Both halves of the register get it, as a single load would leave them.
void stage_scale(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  const f64 s = std::bit_cast<f32>(rt::read32(c, kScale));
  c.regs.fpr[1] = {s, s};
}
// The light keeps what it is given, where both runs' memory shows it.
void set_colour(rt::Cpu& c) {
  const u32 l = c.regs.gpr[3], colour = c.regs.gpr[4];
  lk::stand_in<0x80366CA4, 2>(c);
  rt::write32(c, l + 0x10, rt::read32(c, colour));
}
void set_position(rt::Cpu& c) {
  const u32 l = c.regs.gpr[3], v = c.regs.gpr[4];
  lk::stand_in<0x80366CE8, 2>(c);
  // The words are copied as bits, without a float in between, so NaN payloads and the sign of zero
  // reach the light unchanged.
  for (u32 k = 0; k < 3; ++k) rt::write32(c, l + 0x40 + 4 * k, rt::read32(c, v + 4 * k));
}

void get_flags(rt::Cpu& c) {
  const u32 l = c.regs.gpr[3];
  lk::stand_in<0x8036539C, 1>(c);
  c.regs.gpr[3] = rt::read16(c, l + 8);
}

// Registers the callees once for every test. Answer slot 1 belongs to 0x803672DC, the call that
// makes a light from a descriptor; tests set it with set_answer.
struct PushOnRigLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  PushOnRigLockstep() {
    bench.load(guest_code_stage_pushon_rig_lockstep());
    bench.load(guest_code_stage_pushon_rig_init_lockstep());
    bench.register_unit("vantor/gr/grpushon");
    bench.register_port(0x801C0498, stage_scale, rk::f1);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x80366CA4, set_colour, rk::none);
    bench.register_port(0x80366CE8, set_position, rk::none);
    bench.register_port(0x80366CD0, lk::stand_in<0x80366CD0, 2, 0, 2, true>, rk::none);
    bench.register_port(0x803672DC, lk::stand_in<0x803672DC, 1, 1>, rk::r3);
    bench.register_port(0x803653B4, lk::stand_in<0x803653B4, 2>, rk::none);
    bench.register_port(0x8036539C, get_flags, rk::r3);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Links count lights from the object's +0x28 through each +0xC and ends with a zero link, so a
  // longer chain from an earlier case is cut off. Every fourth light (3, 7, 11 and so on) gets the
  // given flags; a chain of fewer than four has no such light.
  void set_chain(u32 count, u16 flags) {
    rt::write32(cpu(), kLightGObj + 0x28, count ? light(0) : 0);
    for (u32 i = 0; i < count; ++i) {
      rt::write32(cpu(), light(i) + 0xC, i + 1 < count ? light(i + 1) : 0);
      rt::write16(cpu(), light(i) + 8, i % 4 == 3 ? flags : 0x0002);
    }
  }
};

constexpr f32 kNan = std::numeric_limits<f32>::quiet_NaN();

TEST_F(PushOnRigLockstep, Settings) {
  // Two quiet NaNs with different payloads, so the result shows which operand's NaN was carried
  // through.
  const f32 nan_a = std::bit_cast<f32>(0x7FC0A000u), nan_b = std::bit_cast<f32>(0x7FC0B000u);
  struct Case {
    std::string what;
    u32 count;
    u16 odd_flags;
    f32 scale, value;
  };
  const std::vector<Case> cases = {
      {"no light", 0, 2, 1.0f, 1.0f},
      {"first light only", 1, 2, 1.0f, 1.0f},
      {"three lights", 4, 2, 1.5f, 0.1f},
      {"twelve lights, some of another kind", 12, 0xFFF1, 1.0000001f, 3.3333333f},
      {"a light of kind 0", 5, 0x8000, 2.0f, -7.0f},
      {"overflowing", 6, 2, 3.0e38f, 3.0e38f},
      {"NaN scale", 4, 2, nan_a, 2.0f},
      {"NaN settings", 4, 2, 2.0f, nan_b},
      {"NaN both", 4, 3, nan_a, nan_b},
      {"tiny", 4, 2, 1.0e-30f, 1.0e-20f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_chain(k.count, k.odd_flags);
    rt::write32(cpu(), kScale, std::bit_cast<u32>(k.scale));
    for (u32 i = 0; i < 9; ++i) {
      const u32 e = kConfigs + 28 * i;
      rt::write32(cpu(), e, 0x10203040 + 0x01010101 * i);
      rt::write32(cpu(), e + 4, std::bit_cast<u32>(k.value));
      // Some products overflow while being planted: for 3.0e38 the first entry holds a finite
      // -3.0e38, but the second is already minus infinity. Finite overflow and infinite input are
      // thus both covered.
      rt::write32(cpu(), e + 8, std::bit_cast<u32>(-k.value * f32(i + 1)));
      rt::write32(cpu(), e + 0xC, std::bit_cast<u32>(0.5f + f32(i)));
      rt::write32(cpu(), e + 0x10, std::bit_cast<u32>(k.value + 1.0f));
      rt::write32(cpu(), e + 0x14, std::bit_cast<u32>(k.value * 3.0f));
      rt::write32(cpu(), e + 0x18, 0x80000000 + i);
    }
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kConfigure, {kLightGObj});
  });
}

TEST_F(PushOnRigLockstep, AppendedLights) {
  struct Case {
    std::string what;
    u32 object, count, made;
  };
  const std::vector<Case> cases = {
      {"no light object", 0, 3, 0x80A30000},
      {"no light", kLightGObj, 0, 0x80A30000},
      {"no light from the descriptor", kLightGObj, 3, 0},
      {"after one light", kLightGObj, 1, 0x80A30000},
      {"after five lights", kLightGObj, 5, 0x80A30000},
  };
  // The first three go to kAimStart and the last three to kMirrorStart, 12 bytes further on.
  const f32 start[] = {1.5f, -2.5f, kNan, 1.0e20f, 0.0f, -0.0f};
  for (u32 k = 0; k < 3; ++k) {
    rt::write32(cpu(), kAimStart + 4 * k, std::bit_cast<u32>(start[k]));
    rt::write32(cpu(), kMirrorStart + 4 * k, std::bit_cast<u32>(start[3 + k]));
  }
  for (const u32 fn : {kAddAim, kAddMirror})
    for (const Case& k : cases) {
      set_chain(k.count, 2);
      lk::set_answer(cpu(), 1, k.made);
      // The made light must start without a successor, since an earlier case may have linked it.
      rt::write32(cpu(), 0x80A30000 + 0xC, 0);
      lk::clear_log(cpu());
      testing::expect_clean_check(bench, checked, k.what, fn, {k.object});
    }
}

TEST_F(PushOnRigLockstep, OnInit) {
  // The process that the on-init runs last is stood in for: it has tests of its own.
  bench.register_port(0x80218888, lk::stand_in<0x80218888, 1>, rk::none);
  rt::write32(cpu(), kGObj + 0x2C, kGround);
  rt::write32(cpu(), kLinkHead, kLinkArray);
  rt::write32(cpu(), kLinkArray + 0x10, kLightGObj);
  rt::write32(cpu(), kScale, std::bit_cast<u32>(1.5f));
  // Twenty is the most that fits: the lights recorded from +0xC8 take 80 bytes and end exactly at
  // +0x118, where the recorded flags begin.
  for (const u32 count : {1u, 3u, 6u, 20u}) {
    set_chain(count, 0x8003);
    // A stale count, so the on-init has to write its own rather than build on zero.
    rt::write32(cpu(), kGround + 0x168, 0x77);
    // One slot answers both descriptor loads, so the two appended lights are the same one here;
    // its link is cleared below to give each new chain an end.
    lk::set_answer(cpu(), 1, 0x80A30000);
    rt::write32(cpu(), 0x80A30000 + 0xC, 0);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, std::to_string(count) + " lights", kOnInit, {kGObj});
  }
}

}  // namespace
}  // namespace stage_pushon_rig_lockstep_test
}  // namespace korv::game::stage_pushon_rig_lockstep_test
