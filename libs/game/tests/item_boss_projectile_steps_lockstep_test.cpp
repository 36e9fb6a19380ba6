// The boss bullet's state entries and animation callback and the boss bomb's
// flight physics in lockstep against guest code written from their steps, in
// both floating-point modes: the bullet's lifetime loaded and counted down
// (zero, whole frames, NaN), its model turned to its facing through the
// rotation copy with its asserts and dirty marking, and the bomb's gravity
// call, the random axis and the fused turn by its vertical speed.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "item_kind_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_boss_projectile_steps();

namespace korv::game::item_boss_projectile_steps_lockstep_test {
namespace item_boss_projectile_steps_lockstep_test {
namespace {

namespace si = testing::item_stand_ins;

constexpr u32 kBulletEnter0 = 0x802F0BE8, kBulletEnter1 = 0x802F0D2C, kBulletAnim = 0x802F0E70;
constexpr u32 kBombPhys = 0x802F1170;
constexpr u32 kEnter = 0x80268E5C, kFaceModel = 0x80274C60, kEffect = 0x8005FDDC, kGravity = 0x80272860;
constexpr u32 kRandi = 0x80380580, kAssert = 0x80388220, kDirty = 0x803732E8;
constexpr u32 kPool = 0x802F1400;

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kJoint = 0x80A20000, kKindData = 0x80A30000;
constexpr u32 kAttrs = 0x80A31000;
constexpr u32 kRandiAnswer = 0x00;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

struct Bench {
  Bench() {
    bench.load(guest_code_item_boss_projectile_steps());
    bench.register_unit("vantor/it/kinds/itvastrumbullet");
    bench.register_unit("vantor/it/kinds/itskarrumbomb");
    const auto stand_in = [&](u32 addr, rt::HostFn fn, rt::ReturnKind kind) { bench.register_port(addr, fn, kind); };
    stand_in(kEnter, state_change_lockstep::changes_item_state<si::logged<kEnter, 3, 0>>, rt::return_kind::none);
    stand_in(kFaceModel, si::logged<kFaceModel, 1, 0>, rt::return_kind::none);
    stand_in(kEffect, si::logged<kEffect, 3, 0, 5>, rt::return_kind::r3);
    stand_in(kGravity, si::logged<kGravity, 1, 2>, rt::return_kind::none);
    stand_in(kRandi, si::answering<kRandi, 1, kRandiAnswer>, rt::return_kind::r3);
    stand_in(kAssert, si::logged<kAssert, 3, 0>, rt::return_kind::none);
    stand_in(kDirty, si::logged<kDirty, 1, 0>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    put(c, kPool, 0.0f);
    put(c, kPool + 4, 0.0f);
    // The pool mixes widths: singles at offsets 0, 4, 24 and 28, doubles at 8 and 16. A double
    // written as a single would shift what the guest code loads from its fixed offsets.
    rt::write64(c, kPool + 8, std::bit_cast<u64>(1.0));
    rt::write64(c, kPool + 16, std::bit_cast<u64>(1.5707963267948966));
    put(c, kPool + 24, 10.0f);
    put(c, kPool + 28, f32(0.01745329238474369));
    // These four pointers are the whole path to the data: the object leads to its joint and item,
    // the item to its kind data, and the kind data's second word to the attributes. The cases
    // write straight to the ends of that chain.
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Hands back the function's result so that a test can also hold it against a known value, as the
  // lifetime test does; agreement alone would not show a mistake that both sides share.
  u32 check(const std::string& what, u32 fn) {
    rt::write32(cpu(), si::kLog, 0);
    // Gives every register from r14 to r31 its own pattern, 0x0E0E0E0E for r14 up to 0x1F1F1F1F
    // for r31, so one that is lost or swapped with a neighbour cannot pass for another.
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    // The two halves differ, so a save and restore that keeps just the first half of the pair
    // leaves a visible change.
    cpu().regs.fpr[31] = {-31.5, 31.25};
    // Floating-point status bits are sticky, so a NaN case would otherwise leave its exception
    // bits set for the next run.
    cpu().regs.fpscr = 0;
    return testing::expect_clean_check(bench, counts, what, fn, {kGObj, 0x5A5A0004});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct BossProjectileLockstep : ::testing::Test {
  Bench b;
  rt::Cpu& c = b.cpu();
};

TEST_F(BossProjectileLockstep, BulletStateEntryTurnsTheModelToItsFacing) {
  struct Case {
    const char* what;
    f32 facing, lifetime;
    u32 flags;
  };
  const Case cases[] = {
      {"facing left", -1.0f, 90.0f, 0},
      {"facing right, marked joint", 1.0f, 0.5f, 0x02000000},
      {"odd facing, dirty joint", 0.3f, kNaN, 0x00000040},
      {"odd facing, joint with its own matrix", -0.7f, -3.0f, 0x00800040},
      {"facing negative zero", -0.0f, 0.0f, 0},
      {"facing NaN", kNaN, 1.0f, 0},
      {"quaternion flags make no assert here", 1.0f, 1.0f, 0x00020000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kItem + 0x2C, k.facing);
    put(c, kAttrs, k.lifetime);
    rt::write32(c, kJoint + 0x14, k.flags);
    // Fills the four rotation words, 0x1C to 0x28, with a pattern no case uses as an input, so it
    // shows which of them an entry wrote.
    for (u32 off = 0x1C; off < 0x2C; off += 4) rt::write32(c, kJoint + off, 0xA5A5A5A5);
    for (const u32 fn : {kBulletEnter0, kBulletEnter1}) b.check(k.what, fn);
  });
}

TEST_F(BossProjectileLockstep, BulletLifetimeCountsDownAndEndsBelowZero) {
  struct Case {
    const char* what;
    f32 lifetime;
    u32 result;
  };
  // The results fit one being taken off before a strict test against zero: 1.0 leaves 0.0 and
  // gives 0, while 0.999 leaves about -0.001 and gives 1. A NaN fails the comparison and so gives
  // 0.
  const Case cases[] = {
      {"zero ends at once", 0.0f, 1},   {"one frame left", 1.0f, 0}, {"a fraction", 0.999f, 1},
      {"negative zero", -0.0f, 1},      {"NaN never ends", kNaN, 0}, {"large", 1.0e8f, 0},
      {"below zero already", -5.0f, 1}, {"tiny", 1e-40f, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kItem + 0xDD4, k.lifetime);
    EXPECT_EQ(b.check(k.what, kBulletAnim), k.result);
  });
}

TEST_F(BossProjectileLockstep, BombTumblesAboutARandomAxisByItsVerticalSpeed) {
  struct Case {
    const char* what;
    u32 axis;
    f32 speed;
    u32 flags;
  };
  const Case cases[] = {
      {"x", 0, -3.7f, 0},
      {"y", 1, 2.25f, 0x00800040},
      {"z", 2, 0.3f, 0x40},
      {"at rest the component is rewritten", 1, 0.0f, 0},
      {"falling fast", 2, -123.456f, 0x02000000},
      {"speed NaN", 0, kNaN, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, si::kAnswers + kRandiAnswer, k.axis);
    put(c, kItem + 0x44, k.speed);
    put(c, kAttrs + 4, -0.65f);
    put(c, kAttrs + 8, -13.5f);
    rt::write32(c, kJoint + 0x14, k.flags);
    // Four different values, so a turn applied to the wrong component shows. The cases draw axes 0
    // to 2; the fourth word is there to reveal a write beyond them.
    const f32 rotation[4] = {0.1f, -2.9f, 3.3f, 0.77f};
    for (u32 i = 0; i < 4; ++i) put(c, kJoint + 0x1C + 4 * i, rotation[i]);
    b.check(k.what, kBombPhys);
  });
}

}  // namespace
}  // namespace item_boss_projectile_steps_lockstep_test
}  // namespace korv::game::item_boss_projectile_steps_lockstep_test
