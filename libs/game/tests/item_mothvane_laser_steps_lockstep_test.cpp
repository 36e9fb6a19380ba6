// The mother-ship laser in lockstep against guest code written from its
// steps, in both floating-point modes: the creation (descriptor, the stage
// scale rounded to single, the root joint's three scale components, the
// variant halfword and its damage through the unsigned conversion), the
// animation holding or driving the shot and counting its frames, the turn
// after a reflection, and the reflection's distance with its signed compare.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "item_kind_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_mothvane_laser_steps();

namespace korv::game::item_mothvane_laser_steps_lockstep_test {
namespace item_mothvane_laser_steps_lockstep_test {
namespace {

namespace si = testing::item_stand_ins;

constexpr u32 kCreate = 0x802EAF34, kAnim = 0x802EB2C0, kPhys = 0x802EB3C0, kReflected = 0x802EB45C;
constexpr u32 kLb = 0x8000B1CC, kAssert = 0x80388220, kDirty = 0x803732E8, kSpawn = 0x80268B18;
constexpr u32 kGround = 0x801C0498, kToUnsigned = 0x803228C0, kDamage = 0x80272460, kRunning = 0x80272C6C;
constexpr u32 kTurn = 0x8027C56C, kOffFloor = 0x8026B3A8, kEnter = 0x80268E5C, kGetPos = 0x80086644;
// The constructor of Bench stores 0.0 and -1.0 here, the two constants at this address and the
// next word.
constexpr u32 kPool = 0x802EB600;

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kRoot = 0x80A20000, kKindData = 0x80A30000;
constexpr u32 kAttrs = 0x80A31000, kJoints = 0x80A40000, kJoint2 = 0x80A41000, kOwner = 0x80A50000;
constexpr u32 kOwnerRoot = 0x80A51000, kOffset = 0x80A52000, kFighter = 0x80A60000;

// Answer slots.
constexpr u32 kSpawnAnswer = 0x00, kRunningAnswer = 0x04, kGroundAnswer = 0x08, kFighterX = 0x10;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void put3(rt::Cpu& c, u32 a, f32 x, f32 y, f32 z) {
  put(c, a, x);
  put(c, a + 4, y);
  put(c, a + 8, z);
}

// A point r4 (none: the origin) in a joint's frame: the joint's translation
// plus the point.
void position_stand_in(rt::Cpu& c) {
  si::logged<kLb, 3, 0, 4>(c);
  // The arguments are read out before the floats are clobbered at the end, so the clobbering can
  // only affect the caller, which must not rely on floats it kept in scratch registers across the
  // call.
  const u32 j = c.regs.gpr[3], p = c.regs.gpr[4], out = c.regs.gpr[5];
  for (u32 k = 0; k < 12; k += 4)
    put(c, out + k, si::single_at(c, j + 0x38 + k) + (p == 0 ? 0.0f : si::single_at(c, p + k)));
  si::clobber_floats(c);
}
void ground_stand_in(rt::Cpu& c) {
  si::logged<kGround, 0, 0>(c);
  // Clobbering comes before the answer is stored in f1, or it could wipe out the answer.
  si::clobber_floats(c);
  // The answer is kept as a full double, which leaves the rounding to single to the code being
  // compared.
  const f64 v = std::bit_cast<f64>(rt::read64(c, si::kAnswers + kGroundAnswer));
  c.regs.fpr[1] = {v, v};
}
// The run-time library's conversion as its callers see it.
void to_unsigned_stand_in(rt::Cpu& c) {
  si::logged<kToUnsigned, 0, 1>(c);
  const f64 v = c.regs.fpr[1].ps0;
  // The range tests come before the cast, because casting a NaN or a value out of range is
  // undefined in C++. So NaN and 5e9 give 0xFFFFFFFF, -4.5 gives 0, and 21.3 is cut to 21.
  c.regs.gpr[3] = std::isnan(v) || v >= 4294967296.0 ? 0xFFFFFFFFu : v < 0.0 ? 0u : u32(v);
  si::clobber_floats(c);
}
void get_pos_stand_in(rt::Cpu& c) {
  si::logged<kGetPos, 2, 0>(c);
  // The fighter's x comes from an answer slot, so a case can place the fighter at, before or
  // beyond the firing point.
  put3(c, c.regs.gpr[4], si::single_at(c, si::kAnswers + kFighterX), -3.1f, 0.7f);
  si::clobber_floats(c);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_mothvane_laser_steps());
    bench.register_unit("vantor/it/kinds/itmothvanelaser");
    // The return kind names the register in which the caller finds the answer. The functions
    // marked none are compared through the log and their effects on memory.
    const auto stand_in = [&](u32 addr, rt::HostFn fn, rt::ReturnKind kind) { bench.register_port(addr, fn, kind); };
    stand_in(kLb, position_stand_in, rt::return_kind::none);
    stand_in(kAssert, si::logged<kAssert, 3, 0>, rt::return_kind::none);
    stand_in(kDirty, si::logged<kDirty, 1, 0>, rt::return_kind::none);
    stand_in(kSpawn, si::create_stand_in<kSpawnAnswer>, rt::return_kind::r3);
    stand_in(kGround, ground_stand_in, rt::return_kind::f1);
    stand_in(kToUnsigned, to_unsigned_stand_in, rt::return_kind::r3);
    stand_in(kDamage, si::logged<kDamage, 3, 0>, rt::return_kind::none);
    stand_in(kRunning, si::answering<kRunning, 1, kRunningAnswer>, rt::return_kind::r3);
    stand_in(kTurn, si::logged<kTurn, 1, 1>, rt::return_kind::none);
    stand_in(kOffFloor, si::logged<kOffFloor, 1, 0>, rt::return_kind::none);
    stand_in(kEnter, si::logged<kEnter, 3, 0>, rt::return_kind::none);
    stand_in(kGetPos, get_pos_stand_in, rt::return_kind::none);
    rt::Cpu& c = cpu();
    put(c, kPool, 0.0f);
    put(c, kPool + 4, -1.0f);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xBBC, kJoints);
    rt::write32(c, kJoints + 8, kJoint2);
    rt::write32(c, kOwner + 0x28, kOwnerRoot);
    rt::write32(c, kItem + 0xC64, kFighter);
    // These coordinates and the offset below have no exact binary form, so an addition done in
    // another order or precision is likely to show in the result.
    put3(c, kOwnerRoot + 0x38, 100.3f, 20.7f, -5.1f);
    for (u32 k = 0; k < 4; ++k) put(c, kOwnerRoot + 0x1C + 4 * k, 0.1f * f32(k + 1));
    put3(c, kOffset, -8.7f, 3.3f, 1.1f);
    rt::write32(c, si::kAnswers + kSpawnAnswer, kGObj);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Each check starts from an emptied log and a cleared floating-point status. Registers 14 to 31,
  // which the calling convention requires a function to preserve, get a pattern of their own
  // number, such as 0x0E0E0E0E for r14, so that a lost or swapped one can be recognized.
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    rt::write32(cpu(), si::kLog, 0);
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    cpu().regs.fpscr = 0;
    return testing::expect_clean_check(bench, counts, what, fn, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

// The member c refers into b, so b must stay declared first: members are built in the order of
// their declaration.
struct MothvaneLockstep : ::testing::Test {
  Bench b;
  rt::Cpu& c = b.cpu();
};

TEST_F(MothvaneLockstep, CreationScaleVariantAndDamage) {
  struct Case {
    const char* what;
    f64 ground;
    u32 variant;
    f32 damage, variant_damage;
    u32 flags, made;
  };
  // The variant is the low half alone: 0x12348001 selects the variant's damage, 0x00010000 the
  // plain one. The damages cover the conversion's branches, with -4.5 below zero, 5e9 above the
  // 32-bit range and a NaN. The ground factor 1e300 is too large for a single and rounds to
  // infinity.
  const Case cases[] = {
      {"a third", 1.0 / 3.0, 0, 13.7f, 21.3f, 0, kGObj},
      {"variant in the low half", 1.0 / 3.0, 0x12348001, 13.7f, 21.3f, 0x00800040, kGObj},
      {"variant only in the high half", 1.1, 0x00010000, 13.7f, 21.3f, 0x40, kGObj},
      {"negative damage", 0.5, 1, 13.7f, -4.5f, 0x02000000, kGObj},
      {"NaN damage", std::nan(""), 0, kNaN, 21.3f, 0, kGObj},
      {"huge damage", 1e300, 0, 5e9f, 21.3f, 0, kGObj},
      {"no item made", 1.0, 0, 13.7f, 21.3f, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write64(c, si::kAnswers + kGroundAnswer, std::bit_cast<u64>(k.ground));
    rt::write32(c, si::kAnswers + kSpawnAnswer, k.made);
    put(c, kAttrs, k.damage);
    put(c, kAttrs + 8, k.variant_damage);
    rt::write32(c, kRoot + 0x14, k.flags);
    // Creation answers with the object the spawn returned, including 0 when none was made.
    EXPECT_EQ(b.check(k.what, kCreate, {kOwner, kOffset, k.variant}), k.made);
  });
}

TEST_F(MothvaneLockstep, AnimationPhysicsAndReflection) {
  struct Case {
    const char* what;
    u32 running;
    u16 variant, frames, pending;
    u32 state;
    f32 facing, fighter_x;
  };
  // The cases place the fighter on both sides of the firing point at about 91.6, exactly on it,
  // and at NaN, where the signed comparison of the distance is false. State 0x80000000 shows that
  // the whole state word is compared.
  const Case cases[] = {
      {"held at the firing point", 1, 0, 60, 0, 0, -1.0f, 80.3f},
      {"driven, first pair", 0, 0, 1, 1, 0, -1.0f, 95.1f},
      {"driven, second pair", 0, 0x8000, 0, 1, 0, 1.0f, 91.6f},
      {"driven, odd facing", 0, 1, 0xFFFF, 0x8000, 1, 0.3f, 91.6f},
      {"fighter at the firing point", 0, 0, 5, 1, 0, -1.0f, 100.3f - 8.7f},
      {"fighter NaN", 0, 0, 5, 1, 0, -0.0f, kNaN},
      {"second reflection ignored", 0, 0, 5, 0, 1, 1.0f, 80.3f},
      {"any other state ignored", 0, 0, 5, 0, 0x80000000, 1.0f, 80.3f},
  };
  put(c, kAttrs, 13.7f);
  put(c, kAttrs + 4, 2.3f);
  put(c, kAttrs + 8, 21.3f);
  put(c, kAttrs + 12, 4.9f);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, si::kAnswers + kRunningAnswer, k.running);
    put(c, si::kAnswers + kFighterX, k.fighter_x);
    // The item's fields are written anew for each case because the functions change them: the
    // animation counts the frames, the physics clears the pending mark and the reflection moves
    // the offset.
    rt::write32(c, kItem + 0xDF4, kOwner);
    put3(c, kItem + 0xDFC, -8.7f, 3.3f, 1.1f);
    rt::write16(c, kItem + 0xE0C, k.variant);
    rt::write16(c, kItem + 0xE0A, k.frames);
    rt::write16(c, kItem + 0xE08, k.pending);
    rt::write32(c, kItem + 0x24, k.state);
    put(c, kItem + 0x2C, k.facing);
    rt::write32(c, kJoint2 + 0x14, 0);
    // The state change is only logged, so the word at 0x24 still holds the case's state when the
    // reflection is checked after the physics step.
    b.check(k.what, kAnim, {kGObj});
    b.check(k.what, kPhys, {kGObj});
    EXPECT_EQ(b.check(k.what, kReflected, {kGObj}), 0u);
  });
}

}  // namespace
}  // namespace item_mothvane_laser_steps_lockstep_test
}  // namespace korv::game::item_mothvane_laser_steps_lockstep_test
