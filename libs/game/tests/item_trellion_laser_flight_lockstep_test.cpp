// The ship laser's flight in lockstep against guest code written from its
// steps, in both floating-point modes: the physics of the along-x and the
// aimed shots (speed times facing or direction, the scale set with its
// asserts and dirty marking, the stage's displacement), the along-x
// collision's contact step, and the reflection and shield bounce with their
// signed compares (zero, negative zero, NaN) and the model's turn.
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
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_trellion_laser_flight();

namespace korv::game::item_trellion_laser_flight_lockstep_test {
namespace item_trellion_laser_flight_lockstep_test {
namespace {

namespace si = testing::item_stand_ins;

constexpr u32 kPhys2 = 0x802E7B40, kPhys3 = 0x802E7C90, kColl2 = 0x802E7E44, kReflect = 0x802E8420;
constexpr u32 kBounce = 0x802E85F4;
constexpr u32 kLb = 0x8000B1CC, kAssert = 0x80388220, kDirty = 0x803732E8, kStage = 0x80225194;
constexpr u32 kStageKind = 0x8022519C, kShift = 0x801DDCF0, kSweep = 0x8026EA20, kSpeed = 0x800567C0;
constexpr u32 kEffect = 0x8005FDDC, kSound = 0x8026AE84, kFacingDir = 0x800865C0, kMirror = 0x8000DC6C;
constexpr u32 kPool = 0x802E8800;

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kRoot = 0x80A20000, kKindData = 0x80A30000;
constexpr u32 kAttrs = 0x80A31000, kSpeedBlock = 0x80A32000, kJoints = 0x80A40000, kTip = 0x80A41000;
constexpr u32 kShip = 0x80A50000;

// Answer slots.
constexpr u32 kStageAnswer = 0x00, kKindAnswer = 0x04, kSweepAnswer = 0x08, kFacingAnswer = 0x0C;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void put3(rt::Cpu& c, u32 a, f32 x, f32 y, f32 z) {
  put(c, a, x);
  put(c, a + 4, y);
  put(c, a + 8, z);
}

// Copies the words as integers, so a NaN position arrives with its bits unchanged. The clobber
// exposes a caller that expects a float to survive the call in a scratch register.
void position_stand_in(rt::Cpu& c) {
  si::logged<kLb, 3, 0>(c);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[5] + k, rt::read32(c, c.regs.gpr[3] + 0x38 + k));
  si::clobber_floats(c);
}
void shift_stand_in(rt::Cpu& c) {
  si::logged<kShift, 1, 0>(c);
  put3(c, c.regs.gpr[3], 0.3f, -7.7f, 0.0f);
  si::clobber_floats(c);
}
void sweep_stand_in(rt::Cpu& c) {
  si::logged<kSweep, 6, 0, 4>(c);
  const u32 answer = rt::read32(c, si::kAnswers + kSweepAnswer);
  // Only x and y of the end point move; z stays as the caller had it. With an answer of zero,
  // neither the end point nor the line word is written.
  if (answer != 0) {
    put(c, c.regs.gpr[5], -11.3f);
    put(c, c.regs.gpr[5] + 4, 17.9f);
    rt::write32(c, c.regs.gpr[7], 0x80C01230);
  }
  si::clobber_floats(c);
  c.regs.gpr[3] = answer;
}
// The surface's speed becomes the velocity.
void speed_stand_in(rt::Cpu& c) {
  si::logged<kSpeed, 3, 0>(c);
  put3(c, c.regs.gpr[5], 2.5f, -0.5f, 0.0f);
}
void facing_stand_in(rt::Cpu& c) {
  si::logged<kFacingDir, 1, 0>(c);
  // The clobber has to come before the answer goes into f1, or it could overwrite it.
  si::clobber_floats(c);
  const f64 v = si::single_at(c, si::kAnswers + kFacingAnswer);
  c.regs.fpr[1] = {v, v};
}
void mirror_stand_in(rt::Cpu& c) {
  si::mirror_stand_in(c);
  si::clobber_floats(c);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_trellion_laser_flight());
    bench.register_unit("vantor/it/kinds/ittrellionlaser");
    const auto stand_in = [&](u32 addr, rt::HostFn fn, rt::ReturnKind kind) { bench.register_port(addr, fn, kind); };
    stand_in(kLb, position_stand_in, rt::return_kind::none);
    stand_in(kAssert, si::logged<kAssert, 3, 0>, rt::return_kind::none);
    stand_in(kDirty, si::logged<kDirty, 1, 0>, rt::return_kind::none);
    stand_in(kStage, si::answering<kStage, 0, kStageAnswer>, rt::return_kind::r3);
    stand_in(kStageKind, si::answering<kStageKind, 1, kKindAnswer>, rt::return_kind::r3);
    stand_in(kShift, shift_stand_in, rt::return_kind::none);
    stand_in(kSweep, sweep_stand_in, rt::return_kind::r3);
    stand_in(kSpeed, speed_stand_in, rt::return_kind::none);
    stand_in(kEffect, si::logged<kEffect, 3, 0, 5>, rt::return_kind::r3);
    stand_in(kSound, si::logged<kSound, 4, 0>, rt::return_kind::none);
    stand_in(kFacingDir, facing_stand_in, rt::return_kind::f1);
    stand_in(kMirror, mirror_stand_in, rt::return_kind::none);
    rt::Cpu& c = cpu();
    put(c, kPool, 0.0f);
    put(c, kPool + 4, 1.0f);
    put(c, kPool + 8, -1.0f);
    rt::write64(c, kPool + 16, std::bit_cast<u64>(1.5707963267948966));
    // The records hang together by pointers: the object leads to the item at 0x2C, the item to its
    // kind data at 0xC4, that to the attributes at 4, and their first word to the speed block.
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kAttrs, kSpeedBlock);
    rt::write32(c, kItem + 0xBBC, kJoints);
    rt::write32(c, kJoints + 0x10, kTip);
    rt::write32(c, kItem + 0xDF8, kShip);
    rt::write32(c, kItem + 0x518, 0x80A60000);
    rt::write32(c, kItem + 0xC64, 0x80A61000);
    put3(c, kTip + 0x38, -14.7f, 22.1f, 5.3f);
    put3(c, kShip + 0x38, 31.3f, -8.9f, 44.4f);
    put3(c, kItem + 0xC58, 0.6f, 0.8f, 0.0f);
    rt::write32(c, si::kAnswers + kStageAnswer, 0x80690000);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 check(const std::string& what, u32 fn) {
    rt::write32(cpu(), si::kLog, 0);
    // r14 to r31 each hold their own number in all four bytes, such as 0x0E0E0E0E for r14, and f31
    // has two different halves. A register that is not restored, or is restored from another's
    // slot, then differs.
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    cpu().regs.fpr[31] = {-31.5, 31.25};
    cpu().regs.fpscr = 0;
    return testing::expect_clean_check(bench, counts, what, fn, {kGObj, 0x5A5A0004});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct TrellionFlightLockstep : ::testing::Test {
  // b must stay declared before c, because members are initialized in declaration order and c
  // binds to b's processor.
  Bench b;
  rt::Cpu& c = b.cpu();
};

TEST_F(TrellionFlightLockstep, PhysicsByTypeSpeedsAndScale) {
  struct Case {
    const char* what;
    u32 type;
    u16 launched;
    f32 s, f, g, facing, stage_scale, size;
    u32 stage, flags;
  };
  // Launch word 0x8001 and stage 0x8000000E match 1 and 14 in their low bits, so a compare on too
  // few bits shows. In the tiny row s times f is 1e-40, below the smallest normal single of about
  // 1.18e-38, where rounding and the floating-point mode matter.
  const Case cases[] = {
      {"along x, launched", 0, 1, 6.3f, 0.7f, 1.3f, -1.0f, 1.1f, 0.37f, 14, 0},
      {"along x, following", 2, 0, 6.3f, 0.7f, 1.3f, 1.0f, 1.1f, 0.37f, 14, 0x00800040},
      {"along x, other launch word", 2, 0x8001, 6.3f, 0.7f, 1.3f, 1.0f, 1.1f, 0.37f, 14, 0x40},
      {"aimed on the ship stage", 1, 0, 9.1f, 0.33f, 1.7f, -1.0f, 0.9f, 2.3f, 14, 0},
      {"aimed elsewhere", 3, 1, 9.1f, 0.33f, 1.7f, 1.0f, 0.9f, 2.3f, 0x8000000E, 0x02000000},
      {"child scale only", 4, 1, 9.1f, 0.33f, 1.7f, 1.0f, 0.9f, 2.3f, 14, 0},
      {"NaN speed", 1, 1, kNaN, 0.33f, kNaN, 1.0f, 0.9f, kNaN, 14, 0},
      {"tiny factors", 3, 1, 1e-20f, 1e-20f, 1e-30f, 1.0f, 1e-20f, 1e-20f, 14, 0},
      {"quaternion flags do not assert a scale", 0, 1, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 14, 0x00020000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kItem + 0xE38, k.type);
    rt::write16(c, kItem + 0xE30, k.launched);
    put(c, kSpeedBlock + 4, k.s);
    put(c, kAttrs + 4, k.f);
    put(c, kAttrs + 8, k.g);
    put(c, kItem + 0x2C, k.facing);
    put(c, kItem + 0xDFC, k.stage_scale);
    put(c, kItem + 0xE34, k.size);
    // 0.28 squared plus 0.96 squared is 1, so x and y form a unit direction, while the small z
    // makes any use of the third part show.
    put3(c, kItem + 0xE0C, 0.28f, -0.96f, 0.0123f);
    rt::write32(c, si::kAnswers + kKindAnswer, k.stage);
    rt::write32(c, kRoot + 0x14, k.flags);
    // Both physics routines run for every type. Velocity and position are written again before
    // each, so the second does not start from the first one's result.
    for (const u32 fn : {kPhys2, kPhys3}) {
      put3(c, kItem + 0x40, 3.1f, 4.1f, 5.9f);
      put3(c, kItem + 0x4C, 7.3f, 8.3f, 9.7f);
      b.check(k.what, fn);
    }
  });
}

TEST_F(TrellionFlightLockstep, AlongXCollisionMovesByTheContact) {
  struct Case {
    const char* what;
    u32 met;
    f32 tip_x, pos_x;
  };
  // 0x80000000 is negative as a signed word, yet it must count as a contact and come back as 1. At
  // 1e7 neighbouring singles are 1 apart, so adding -3.3e-5 changes nothing and the rounding of
  // each sum shows.
  const Case cases[] = {
      {"no contact", 0, -14.7f, 7.3f},
      {"contact", 1, -14.7f, 7.3f},
      {"contact, any nonzero answer", 0x80000000, -14.7f, 7.3f},
      {"contact, far position", 1, 1.0e7f, -3.3e-5f},
      {"contact, NaN tip", 1, kNaN, 7.3f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, si::kAnswers + kSweepAnswer, k.met);
    put(c, kTip + 0x38, k.tip_x);
    put3(c, kItem + 0xE24, -13.1f, 21.9f, 6.7f);
    put3(c, kItem + 0x40, 3.1f, 4.1f, 5.9f);
    put3(c, kItem + 0x4C, k.pos_x, 8.3f, 9.7f);
    EXPECT_EQ(b.check(k.what, kColl2), k.met != 0 ? 1u : 0u);
  });
  put(c, kTip + 0x38, -14.7f);
}

TEST_F(TrellionFlightLockstep, ReflectionAndShieldBounce) {
  struct Case {
    const char* what;
    u32 type;
    u8 flags;
    f32 vel_x, facing, reflector;
    bool level = false;  // the bounce's normal straight up: x keeps its sign
  };
  // The flag bytes have bit 0x40 alone, clear, set among all the others and as the only one
  // missing (0xBF), so a change to a neighbouring bit shows.
  const Case cases[] = {
      {"aimed, head on", 1, 0x40, 3.3f, 1.0f, -1.0f},
      {"aimed, same way", 3, 0x00, 3.3f, 1.0f, 1.0f},
      {"aimed, zero product keeps the facing", 1, 0xFF, 0.0f, -1.0f, -1.0f},
      {"aimed, negative zero product", 3, 0x40, -0.0f, -1.0f, 1.0f},
      {"aimed, NaN", 1, 0x40, kNaN, -1.0f, 1.0f},
      {"along x", 0, 0x40, 3.3f, -1.0f, 1.0f},
      {"along x, zero facing", 2, 0xBF, -3.3f, 0.0f, 1.0f},
      {"along x, NaN facing", 2, 0x00, -3.3f, kNaN, 1.0f},
      {"child", 4, 0x40, 3.3f, 1.0f, -1.0f},
      {"child 5", 5, 0x40, 3.3f, 1.0f, -1.0f},
      {"other type", 0x80000000, 0x40, 3.3f, 1.0f, -1.0f},
      {"along x, level bounce at zero", 0, 0x40, 0.0f, -1.0f, 1.0f, true},
      {"along x, level bounce at negative zero", 2, 0x40, -0.0f, -1.0f, 1.0f, true},
      {"along x, level bounce at NaN", 2, 0x40, kNaN, -1.0f, 1.0f, true},
      {"along x, level bounce left", 0, 0x40, -2.0f, 1.0f, 1.0f, true},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kItem + 0xE38, k.type);
    rt::write8(c, kItem + 0xDCC, k.flags);
    put(c, si::kAnswers + kFacingAnswer, k.reflector);
    // The slanted normal would hide a zero x: velocity (0, 4.1) has a dot product of 3.28 with
    // (0.6, 0.8), and its mirror image has x = -2 * 3.28 * 0.6 = -3.936. Straight up, x stays 0
    // for the sign compare.
    put3(c, kItem + 0xC58, k.level ? 0.0f : 0.6f, k.level ? 1.0f : 0.8f, 0.0f);
    for (const u32 fn : {kReflect, kBounce})
      for (const u32 flags : {0u, 0x00800040u, 0x00020000u}) {
        rt::write32(c, kRoot + 0x14, flags);
        // Refilled in the innermost loop because the handlers change velocity and facing; all six
        // runs of a case, two handlers by three joint flags, start alike.
        put3(c, kItem + 0x40, k.vel_x, 4.1f, 5.9f);
        put3(c, kItem + 0x4C, 7.3f, 8.3f, 9.7f);
        put(c, kItem + 0x2C, k.facing);
        EXPECT_EQ(b.check(k.what, fn), 0u);
      }
  });
}

}  // namespace
}  // namespace item_trellion_laser_flight_lockstep_test
}  // namespace korv::game::item_trellion_laser_flight_lockstep_test
