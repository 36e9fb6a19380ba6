// The CPU's capsule threat tests in lockstep against guest code written from
// their steps, in both floating-point modes: the capsule filter, the ends
// extended by a constant factor or by the look-ahead, the owner and kind
// drops of the item test, its random look-ahead by level and its kind-8
// loops with the flagged capsule.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_capsule_threat_lockstep();

namespace korv::game::cpu_capsule_threat_lockstep_test {
namespace cpu_capsule_threat_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kFighterTest = 0x800BB104;
constexpr u32 kItemTest = 0x800BB220;
constexpr u32 kCpu = 0x80A00000, kOther = 0x80A10000, kItem = 0x80A20000, kOwner = 0x80A30000;
constexpr u32 kOwnerFighter = 0x80A34000, kCentre = 0x80A38000, kOwnGObj = 0x80A3C000;
constexpr u32 kDraw = 0x80B4F800;  // the draw the random stand-in answers
constexpr u32 kHitSlot = 1, kContactSlot = 2, kFighterSlot = 3, kAllySlot = 4, kRejectSlot = 5;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The draw is read as raw float bits, so a NaN reaches the caller unchanged, and both halves of f1
// receive it.
void randf(rt::Cpu& c) {
  testing::log_guest_registers(c, lk::kLog, 0x80380528, 0, 0);
  const f32 v = std::bit_cast<f32>(rt::read32(c, kDraw));
  c.regs.fpr[1] = {f64(v), f64(v)};
}

struct CapsuleThreatLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  CapsuleThreatLockstep() {
    bench.load(guest_code_cpu_capsule_threat_lockstep());
    bench.register_unit("vantor/ft/ftcpuattack");
    bench.register_port(0x8000ACFC, lk::stand_in<0x8000ACFC, 2, kHitSlot>, rk::r3);
    bench.register_port(0x80006094, lk::stand_in<0x80006094, 6, kContactSlot, 2, false, 4>, rk::r3);
    bench.register_port(0x80086960, lk::stand_in<0x80086960, 1, kFighterSlot>, rk::r3);
    bench.register_port(0x800A3844, lk::stand_in<0x800A3844, 2, kAllySlot>, rk::r3);
    bench.register_port(0x800A5980, lk::stand_in<0x800A5980, 1, kRejectSlot>, rk::r3);
    bench.register_port(0x80380528, randf, rk::f1);
    put(0x804D8B58, 1.0f / 3.0f);
    put(0x804D8A28, 20.0f);
    put(0x804D8A30, 32.0f);
    put(0x804D8A34, 6.5f);
    // These bits are the double 2^52 + 2^31, the bias that the usual PowerPC conversion of a
    // signed integer to floating point subtracts.
    rt::write64(cpu(), 0x804D8A10, std::bit_cast<u64>(u64(0x4330000080000000)));
    rt::write32(cpu(), kCpu, kOwnGObj);
    rt::write32(cpu(), kOwner + 0x2C, kOwnerFighter);
    put(kCentre, 100.0f);
    put(kCentre + 4, 16777216.0f);
    put(kCentre + 8, -2.0f);
    put(kCpu + 0xC8, 0.1f);
    put(kCpu + 0xCC, -1.5f);
    put(kCpu + 0xD0, 0.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  // Capsule i of `base` with stride `stride`: state, flag bytes, attribute,
  // radius, current and previous positions.
  void capsule(u32 base, u32 stride, u32 i, u32 state, u8 byte42, u8 byte43, u32 attribute, f32 x, f32 px) {
    const u32 c = base + stride * i;
    rt::write32(cpu(), c, state);
    rt::write8(cpu(), c + 0x42, byte42);
    rt::write8(cpu(), c + 0x43, byte43);
    rt::write32(cpu(), c + 0x30, attribute);
    // Radii of 2.5, 3.5, 4.5 and 5.5 tell the four capsules apart.
    put(c + 0x1C, 2.5f + f32(i));
    put(c + 0x4C, x);
    put(c + 0x50, 16777216.0f);
    put(c + 0x54, -0.3f);
    put(c + 0x58, px);
    // With 16777216 now, the step is 3. Three times the float nearest to one third is just over 1:
    // rounded first it becomes 1, and the sum falls back to 16777216, while a fused multiply-add
    // rounds up to 16777218. The values therefore show which rounding was used.
    put(c + 0x5C, 16777213.0f);
    put(c + 0x60, 0.7f);
  }
  void answers(u32 hit, u32 contact) {
    lk::set_answer(cpu(), kHitSlot, hit);
    lk::set_answer(cpu(), kContactSlot, contact);
  }
};

TEST_F(CapsuleThreatLockstep, FighterCapsules) {
  struct Case {
    std::string what;
    std::vector<u32> states;
    u8 byte43;
    u32 attribute;
    u32 hit, contact;
    f32 x, px;
  };
  // States 0 and 1 are the inactive ones, and 0x80000000 stands among the tested ones, so the
  // state is no signed number compared with a minimum. The attribute 8 case sets each bit of
  // byte43 except the flag 0x20, which leaves the attribute as the only reason to drop the
  // capsule. In the last case 1.0e-38 is below the smallest normal float, about 1.18e-38, so
  // flushing such values to zero would alter it.
  const std::vector<Case> cases = {
      {"all four tested, no contact", {2, 3, 4, 0x80000000u}, 0, 11, 0, 0, 16777216.0f, 16777213.0f},
      {"contact on the first", {2, 2, 2, 2}, 0, 0, 0, 1, 1.0f, 0.5f},
      {"inactive states", {0, 1, 0, 1}, 0, 0, 0, 1, 1.0f, 0.5f},
      {"flagged byte", {2, 2, 2, 2}, 0x20, 0, 0, 1, 1.0f, 0.5f},
      {"attribute 8", {2, 2, 2, 2}, 0xDF, 8, 0, 1, 1.0f, 0.5f},
      {"already hit", {2, 2, 2, 2}, 0, 0, 1, 1, 1.0f, 0.5f},
      {"NaN positions", {2, 2, 2, 2}, 0, 0, 0, 0, kNaN, 0.5f},
      {"tiny movement", {2, 2, 2, 2}, 0, 0, 0, 0, 1.0e-38f, -1.0e-38f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 i = 0; i < 4; ++i) capsule(kOther + 0x914, 0x138, i, k.states[i], 0, k.byte43, k.attribute, k.x, k.px);
    answers(k.hit, k.contact);
    // The look-ahead travels in f1, which the integer argument list of the check cannot set.
    cpu().regs.fpr[1] = {6.25, 6.25};
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kFighterTest, {kCpu, kOther, kCentre});
  });
}

TEST_F(CapsuleThreatLockstep, ItemCapsules) {
  struct Case {
    std::string what;
    u32 owner, is_fighter, ally, item_kind, rejected;
    u32 cpu_kind;
    i32 level;
    f32 draw;
    u8 byte42;
    u32 attribute;
    u32 contact;
  };
  // Neighbouring rows differ in little, so that one input explains a change. The first two kind 8
  // rows at level 4 differ only in the draw, 0.47 against 0.5. The next differs from its
  // predecessor only in byte42: 0x80 sets the top bit alone, 0x7F all the others. Levels run from
  // -4 to 9.
  const std::vector<Case> cases = {
      {"own item", kOwnGObj, 1, 0, 7, 0, 2, 4, 0.5f, 0, 8, 1},
      {"ally's item", kOwner, 1, 1, 7, 0, 2, 4, 0.5f, 0, 8, 1},
      {"kind 158", kOwner, 0, 0, 158, 0, 2, 4, 0.5f, 0, 8, 1},
      {"kind 10", 0, 0, 0, 10, 0, 2, 4, 0.5f, 0, 8, 1},
      {"rejected kind", kOwner, 1, 0, 43, 1, 2, 4, 0.5f, 0, 8, 1},
      {"level 0", kOwner, 1, 0, 7, 0, 2, 0, 0.73f, 0, 8, 1},
      {"level -4", 0, 0, 0, 7, 0, 2, -4, 0.99f, 0, 8, 0},
      {"level 5", kOwner, 0, 0, 7, 0, 2, 5, 0.31f, 0, 8, 1},
      {"level 8", kOwner, 0, 0, 7, 0, 2, 8, 0.999f, 0, 11, 1},
      {"level 9", kOwner, 0, 0, 7, 0, 2, 9, 0.5f, 0, 8, 1},
      {"kind 8, level 3", kOwner, 0, 0, 7, 0, 8, 3, 0.5f, 0x80, 8, 1},
      {"kind 8, n 20", kOwner, 0, 0, 7, 0, 8, 4, 0.47f, 0x80, 8, 1},
      {"kind 8, n 21, flagged", kOwner, 0, 0, 7, 0, 8, 4, 0.5f, 0x80, 8, 1},
      {"kind 8, n 21, unflagged", kOwner, 0, 0, 7, 0, 8, 4, 0.5f, 0x7F, 8, 1},
      {"kind 8, n 21, no contact", kOwner, 0, 0, 7, 0, 8, 5, 0.5f, 0x80, 8, 0},
      {"NaN draw", kOwner, 0, 0, 7, 0, 2, 6, kNaN, 0, 8, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kItem + 0x518, k.owner);
    rt::write32(cpu(), kItem + 0x10, k.item_kind);
    rt::write32(cpu(), kCpu + 0x4, k.cpu_kind);
    // The level is signed: -4 is stored as 0xFFFFFFFC.
    rt::write32(cpu(), kCpu + 0x1A98, u32(k.level));
    put(kDraw, k.draw);
    lk::set_answer(cpu(), kFighterSlot, k.is_fighter);
    lk::set_answer(cpu(), kAllySlot, k.ally);
    lk::set_answer(cpu(), kRejectSlot, k.rejected);
    // Capsule 1 is inactive between active ones, so a loop that stops there instead of passing
    // over it would miss capsules 2 and 3.
    for (u32 i = 0; i < 4; ++i)
      capsule(kItem + 0x5D4, 0x13C, i, i == 1 ? 1 : 2, k.byte42, 0, k.attribute, 16777216.0f, 16777213.0f);
    answers(0, k.contact);
    cpu().regs.fpr[1] = {3.75, 3.75};
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kItemTest, {kCpu, kItem, kCentre});
  });
}

}  // namespace
}  // namespace cpu_capsule_threat_lockstep_test
}  // namespace korv::game::cpu_capsule_threat_lockstep_test
