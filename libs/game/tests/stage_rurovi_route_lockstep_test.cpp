// The rurovi route in lockstep against guest code written from its steps at
// its guest addresses, in both floating-point modes: the set-up's four
// creations, the camera start's single sum, the barrier switch's joint lists
// and item walk, the block-broken callback, the above-joint test, the
// map-object creation with its on-init called through a
// pointer, the follower on-init's offsets and widened bounds, the block items'
// arguments, the follower process's quotient and products over stage scales
// at and around its threshold (NaN, zero, denormal), the joints' dirty rule,
// the splash device's strict tests at the water line and its quotient, the
// scaled stage effect, and the camera value's one half of f1.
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

// Declared at global scope, outside korv, because the definition it links to has that name. The
// constructor loads its result into the bench before registering the unit to compare with it.
const korv::testing::GuestCode& guest_code_stage_rurovi_route_lockstep();

namespace korv::game::stage_rurovi_route_lockstep_test {
namespace stage_rurovi_route_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kJoints = 0x80A40000, kGen = 0x80A50000;
constexpr u32 kScaleVec = 0x80A60000, kFighter = 0x80A70000;
constexpr u32 kPosData = 0x80B50000, kPrevData = 0x80B50010, kScaleData = 0x80B50020, kSizeData = 0x80B50024;
constexpr u32 kP1 = 1, kGenAnswer = 2, kStageGObj = 3, kItemAnswer = 4;
constexpr u32 kObj = 0x80A80000, kObjGround = 0x80A81000, kTable = 0x803E57F0, kMissing = 0x80B50030;
constexpr u32 kParamAnswer = 5, kMapAnswer = 6, kKindAnswer = 7;
constexpr u32 kSetUp = 0x80207420, kBarrier = 0x8020836C, kBroken = 0x802084B4, kAboveJoint = 0x8020875C;
constexpr u32 kItems = 0x80A90000, kLists = 0x80AA0000, kJointPos = 0x80B50060;
constexpr u32 kBounds = 0x80B50040, kCamData = 0x80B50050, kCreate = 0x8020754C, kFollowerInit = 0x80207634,
              kBlocks = 0x80208564;
constexpr u32 kCameraStart = 0x80207490, kFollowers = 0x802078F0, kSplash = 0x80208660, kScaled = 0x802086EC,
              kCameraValue = 0x802087B0;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
// Below the smallest normal single, about 1.18e-38, yet an ordinary value once widened to a
// double, so it shows where a step flushes or rounds differently.
constexpr f32 kDenormal = 1.0e-40f;

// Copies whole words as integers, so NaN and denormal bits arrive unchanged.
void vector_from(rt::Cpu& c, u32 out, u32 data) {
  for (u32 i = 0; i < 3; ++i) rt::write32(c, out + 4 * i, rt::read32(c, data + 4 * i));
}
void get_pos(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80086644, 2>(c);
  vector_from(c, out, kPosData);
}
void get_prev_pos(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80086684, 2>(c);
  vector_from(c, out, kPrevData);
}
// Widens the stored single to double and fills both halves of f1. Callers use it after stand_in,
// so that the answer is the last thing written to f1.
void single_answer(rt::Cpu& c, u32 data) {
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, data)));
  c.regs.fpr[1] = {x, x};
}
void stage_scale(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  single_answer(c, kScaleData);
}
void fighter_size(rt::Cpu& c) {
  lk::stand_in<0x80086B80, 1>(c);
  single_answer(c, kSizeData);
}

// Two ids can be missing at once, and they are compared before the mask. Id 148 (0x94) otherwise
// answers kJoints + 0x9400; the mask keeps the last record below kGen.
void stage_position(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  lk::stand_in<0x801C2CF4, 1>(c);
  const bool missing = id == rt::read32(c, kMissing) || id == rt::read32(c, kMissing + 4);
  c.regs.gpr[3] = missing ? 0 : kJoints + 0x100 * (id & 0xFF);
}
// The number comes in r4 here, and just the first kMissing cell is compared, so a test of missing
// model joints has to use that one.
void model_joint(rt::Cpu& c) {
  const u32 n = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  c.regs.gpr[3] = n == rt::read32(c, kMissing) ? 0 : kJoints + 0x100 * (n & 0xFF);
}
// Takes x and y from kCamData; z is written as 0 in every case.
void camera_offset(rt::Cpu& c) {
  const u32 out = c.regs.gpr[3];
  lk::stand_in<0x80224BF8, 1>(c);
  rt::write32(c, out, rt::read32(c, kCamData));
  rt::write32(c, out + 4, rt::read32(c, kCamData + 4));
  rt::write32(c, out + 8, 0);
}
// One body serves the four camera edges. Slot picks the cell: 0 top, 1 bottom, 2 left, 3 right, so
// the left edge reads kBounds + 8. FollowerOnInit fills the cells in the same order.
template <u32 Target, u32 Slot>
void bound(rt::Cpu& c) {
  lk::stand_in<Target, 0>(c);
  single_answer(c, kBounds + 4 * Slot);
}
// Items of kind 160 but for the second one.
void item_kind(rt::Cpu& c) {
  const u32 it = c.regs.gpr[3];
  lk::stand_in<0x8026B300, 1>(c);
  // The odd one sits in the middle of the chain, so a walk that stops at the first item of another
  // kind never reaches the third and shows up as a difference.
  c.regs.gpr[3] = it == kItems + 0x100 ? 7 : 160;
}
// The same position is given for every joint, written to r5; which joint was asked for shows in
// the call's arguments, not in the result.
void joint_world(rt::Cpu& c) {
  const u32 out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, out + 4 * i, rt::read32(c, kJointPos + 4 * i));
}
// Subtracts in place, and storing each result in an f32 rounds it to single before it is written,
// as the unit's later arithmetic expects to find it.
void vector_sub(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4];
  lk::stand_in<0x8000D4C4, 2>(c);
  for (u32 i = 0; i < 3; ++i) {
    const f32 x = std::bit_cast<f32>(rt::read32(c, a + 4 * i)) - std::bit_cast<f32>(rt::read32(c, b + 4 * i));
    rt::write32(c, a + 4 * i, std::bit_cast<u32>(x));
  }
}

struct RuroviLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  RuroviLockstep() {
    bench.load(guest_code_stage_rurovi_route_lockstep());
    bench.register_unit("vantor/gr/grruroviroute");
    bench.register_port(0x801C57A4, lk::stand_in<0x801C57A4, 0, kP1>, rk::r3);
    bench.register_port(0x80086644, get_pos, rk::none);
    bench.register_port(0x80086684, get_prev_pos, rk::none);
    bench.register_port(0x80086B80, fighter_size, rk::f1);
    bench.register_port(0x801C0498, stage_scale, rk::f1);
    bench.register_port(0x801C38BC, lk::stand_in<0x801C38BC, 0, 0, 2, true>, rk::none);
    bench.register_port(0x8002F3AC, lk::stand_in<0x8002F3AC, 0>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x801C96F8, lk::stand_in<0x801C96F8, 3, kGenAnswer, 0, false, 5>, rk::r3);
    bench.register_port(0x801C53EC, lk::stand_in<0x801C53EC, 1>, rk::none);
    bench.register_port(0x801C14D0, lk::stand_in<0x801C14D0, 1, kStageGObj>, rk::r3);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 4>, rk::none);
    bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::r3);
    // Not a callee by name: this is the on-init address that MapObjectCreation puts in the table,
    // reached through a pointer.
    bench.register_port(0x80700000, lk::stand_in<0x80700000, 1>, rk::none);
    bench.register_port(0x801C2CF4, stage_position, rk::r3);
    bench.register_port(0x801C3FA4, model_joint, rk::r3);
    bench.register_port(0x8000D4C4, vector_sub, rk::none);
    bench.register_port(0x801C39C0, lk::stand_in<0x801C39C0, 0>, rk::none);
    bench.register_port(0x801C3BB4, lk::stand_in<0x801C3BB4, 0>, rk::none);
    bench.register_port(0x80224BF8, camera_offset, rk::none);
    bench.register_port(0x80224A80, bound<0x80224A80, 0>, rk::f1);
    bench.register_port(0x80224A98, bound<0x80224A98, 1>, rk::f1);
    bench.register_port(0x80224A54, bound<0x80224A54, 2>, rk::f1);
    bench.register_port(0x80224A68, bound<0x80224A68, 3>, rk::f1);
    // The loop variable is a run-time value and cannot be a template argument, so the four share
    // one instance made with 0 as its target.
    for (const u32 t : {0x801C3880u, 0x801C3890u, 0x801C38A0u, 0x801C38ACu})
      bench.register_port(t, lk::stand_in<0, 0, 0, 1>, rk::none);
    bench.register_port(0x801C8CFC, lk::stand_in<0x801C8CFC, 6, kItemAnswer>, rk::r3);
    bench.register_port(0x801C8DE0, lk::stand_in<0x801C8DE0, 1>, rk::none);
    bench.register_port(0x801C8E08, lk::stand_in<0x801C8E08, 1>, rk::none);
    bench.register_port(0x801C8E68, lk::stand_in<0x801C8E68, 2>, rk::none);
    bench.register_port(0x801C49F8, lk::stand_in<0x801C49F8, 0, kParamAnswer>, rk::r3);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x80057638, lk::stand_in<0x80057638, 1>, rk::none);
    bench.register_port(0x80057BC0, lk::stand_in<0x80057BC0, 1>, rk::none);
    bench.register_port(0x8026B300, item_kind, rk::r3);
    bench.register_port(0x801C8E28, lk::stand_in<0x801C8E28, 1>, rk::none);
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kMapAnswer>, rk::r3);
    bench.register_port(0x8000B1CC, joint_world, rk::none);
    bench.register_port(0x8005FDDC, lk::stand_in<0x8005FDDC, 3>, rk::none);
    bench.register_port(0x80030E44, lk::stand_in<0x80030E44, 2>, rk::none);
    bench.register_port(0x801C5414, lk::stand_in<0x801C5414, 2>, rk::none);
    bench.register_port(0x801C8CDC, lk::stand_in<0x801C8CDC, 1>, rk::none);
    // Builds the list the barrier switch walks: the global leads to kLists, whose +0x24 holds the
    // first item, and +8 of each item leads to the next. The 0 in the third ends the walk.
    rt::write32(cpu(), 0x804D782C, kLists);
    rt::write32(cpu(), kLists + 0x24, kItems);
    rt::write32(cpu(), kItems + 8, kItems + 0x100);
    rt::write32(cpu(), kItems + 0x100 + 8, kItems + 0x200);
    rt::write32(cpu(), kItems + 0x200 + 8, 0);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kObj + 0x2C, kObjGround);
    // The generator answered by 0x801C96F8 leads from here to the scale vector, whose components
    // the splash test sets at kScaleVec + 36.
    rt::write32(cpu(), kGen + 84, kScaleVec);
    // The guest code's constants below r2.
    const u32 k = cpu().regs.gpr[2] - 0x100;
    // The guest code loads these by offset from r2, so their places are fixed. The first is a
    // double and takes eight bytes, which is why the singles start at +0x08.
    rt::write64(cpu(), k, std::bit_cast<u64>(10.0));
    put(k + 0x08, 20.0f);
    // Written as bits, about 1.0e-4, so that it is exactly the number the \"scale at the
    // threshold\" case uses.
    rt::write32(cpu(), k + 0x0C, 0x38D1B717);
    put(k + 0x10, 1.0f);
    // The height of the water line in the splash cases.
    put(k + 0x14, 5.5f);
    put(k + 0x18, 10.0f);
    put(k + 0x1C, 1.5f);
    put(k + 0x20, 0.0f);
    put(k + 0x24, 7.0f);
    // No id used in these tests equals 0xFFFFFFFF, so nothing is missing by default. A cell left
    // at 0 would make id 0 missing.
    rt::write32(cpu(), kMissing, 0xFFFFFFFF);
    rt::write32(cpu(), kMissing + 4, 0xFFFFFFFF);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void put3(u32 a, f32 x, f32 y, f32 z) {
    put(a, x);
    put(a + 4, y);
    put(a + 8, z);
  }
  // The log is cleared first, so the calls compared belong to this case alone. Memory, answers and
  // floating-point registers must be set before this runs; args covers just the integer registers.
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(RuroviLockstep, CameraStart) {
  struct Case {
    std::string what;
    u32 fighter;
    f32 x, y;
  };
  // 0.1f has no exact binary value and 3.0e38f lies near the top of the single range, so a sum
  // kept in double, or rounded at another step, would come out with other bits.
  const std::vector<Case> cases = {
      {"no fighter", 0, 1, 2},        {"plain", kFighter, 100.5f, 40.25f}, {"single sum", kFighter, 3, 0.1f},
      {"large", kFighter, -7, 3.0e38f}, {"NaN", kFighter, kNaN, kNaN},      {"denormal", kFighter, kDenormal, kDenormal},
      {"infinite", kFighter, kInf, -kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kP1, k.fighter);
    put3(kPosData, k.x, k.y, 9.0f);
    // The two halves of each register start out different, so a half that one side overwrites and
    // the other leaves alone can be told apart.
    cpu().regs.fpr[1] = {1.25, -3.5};
    cpu().regs.fpr[2] = {7.0, 8.0};
    check(k.what, kCameraStart, {});
  });
}

TEST_F(RuroviLockstep, FollowerProcess) {
  struct Case {
    std::string what;
    f32 s;
    u32 fighter;
  };
  // 0x38D1B717 is the threshold itself and 0x38D1B718 the next single above it, so the pair
  // settles whether equality counts. Zero, negative and NaN scales test the same comparison from
  // its other side.
  const std::vector<Case> cases = {
      {"no fighter", 2.0f, 0},
      {"scale 2", 2.0f, kFighter},
      {"scale 3", 3.0f, kFighter},
      {"scale at the threshold", std::bit_cast<f32>(0x38D1B717u), kFighter},
      {"scale just above", std::bit_cast<f32>(0x38D1B718u), kFighter},
      {"scale 0", 0.0f, kFighter},
      {"negative scale", -2.0f, kFighter},
      {"NaN scale", kNaN, kFighter},
      {"infinite scale", kInf, kFighter},
      {"denormal scale", kDenormal, kFighter},
      {"tiny scale above", 1.0e-3f, kFighter},
  };
  const u32 flags[] = {0x00000000, 0x00000040, 0x00800040, 0x02000000};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kP1, k.fighter);
    put(kScaleData, k.s);
    put3(kPosData, 30.0f, 6.1f, -1.0f);
    for (u32 n = 0; n < 4; ++n) {
      // An entry is 16 bytes, three singles and then a joint pointer at +12, so entry 3 starts at
      // kGround + 0xF4. Entry 2 gets a null pointer, so the process meets one between valid
      // joints.
      const u32 e = kGround + 0xC4 + 16 * n, j = kJoints + 0x100 * n;
      put3(e, 10.3f * f32(n + 1), 4.0e-7f - f32(n), 99.0f);
      rt::write32(cpu(), e + 12, n == 2 ? 0 : j);
      rt::write32(cpu(), j + 0x14, flags[n]);
      // The translation starts at values the process is not expected to compute, so a joint it
      // skips is distinguishable from one it moves. It is set again for every case, since an
      // earlier run may have changed it.
      put3(j + 0x38, -1.0f, -2.0f, -3.0f);
    }
    check(k.what, kFollowers, {kGObj});
  });
}

TEST_F(RuroviLockstep, SplashAndScaledEffect) {
  struct Case {
    std::string what;
    f32 y, prev_y, size;
    u32 gen;
  };
  // A drop counts when the previous height is above 5.5 and the present one below it. 5.4999995f
  // and 5.5000005f are the singles on either side of 5.5, the smallest crossing possible, while a
  // height of exactly 5.5 on either side tests that the comparisons are strict. A NaN height makes
  // its comparison false.
  const std::vector<Case> cases = {
      {"dropping through", 5.0f, 6.0f, 25.0f, kGen},
      {"dropping through, no generator", 5.0f, 6.0f, 25.0f, 0},
      {"size 1", 5.4999995f, 5.5000005f, 1.0f, kGen},
      {"NaN size", 5.0f, 6.0f, kNaN, kGen},
      {"denormal size", 5.0f, 6.0f, kDenormal, kGen},
      {"negative size", -100.0f, 1.0e30f, -3.0f, kGen},
      {"at the line now", 5.5f, 6.0f, 25.0f, kGen},
      {"at the line before", 5.0f, 5.5f, 25.0f, kGen},
      {"rising", 6.0f, 5.0f, 25.0f, kGen},
      {"NaN now", kNaN, 6.0f, 25.0f, kGen},
      {"NaN before", 5.0f, kNaN, 25.0f, kGen},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put3(kPosData, 8.0f, k.y, -9.0f);
    put3(kPrevData, 7.0f, k.prev_y, -8.0f);
    put(kSizeData, k.size);
    lk::set_answer(cpu(), kGenAnswer, k.gen);
    // The last component is a denormal single, so its product differs if an input or result is
    // flushed to zero.
    put3(kScaleVec + 36, 1.0f, 0.3f, -7.0e-39f);
    // r4 holds the fighter. r3 and r5 carry patterns instead of addresses of test data, so using
    // either by mistake leaves a visible trace.
    check(k.what, kSplash, {0x5A5A5A5A, kFighter, 0x12345678});
    // Written again because the call above may have scaled the vector in place, and the second
    // check needs the same starting point.
    put3(kScaleVec + 36, 1.0f, 0.3f, -7.0e-39f);
    // The effect takes its size in f1, so this call hands it over directly, without the quotient
    // the splash path forms first. The second half is -1 to differ from it.
    cpu().regs.fpr[1] = {f64(k.size), -1.0};
    check(k.what + ", effect alone", kScaled, {kPosData});
  });
}

TEST_F(RuroviLockstep, CameraValue) {
  struct Case {
    std::string what;
    f64 ps1;
  };
  const std::vector<Case> cases = {{"ps1 kept", 2.0}, {"NaN ps1 kept", f64(kNaN)}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The first half starts at 1.0 and is the one to be replaced; the second must come out as it
    // went in, even when it is a NaN.
    cpu().regs.fpr[1] = {1.0, k.ps1};
    check(k.what, kCameraValue, {});
  });
}

TEST_F(RuroviLockstep, MapObjectCreation) {
  struct Case {
    std::string what;
    u32 gobj, id, on_init, proc, remove;
  };
  const std::vector<Case> cases = {
      {"no object", 0, 3, 0x80700000, 0x80710002, 0x80720001},
      {"full entry, on-init with low bits", kObj, 3, 0x80700002, 0x80710003, 0x80720001},
      {"empty entry", kObj, 0, 0, 0, 0},
      {"an id past the table", kObj, 9, 0x80700000, 0, 0x80720000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Table entries are 20 bytes, with the on-init at +0, the process at +8 and the removal
    // callback at +12. Id 3 starts at 0x803E582C; id 9 starts at 0x803E58A4, so that case plants
    // its entry beyond the table proper.
    rt::write32(cpu(), kTable + 20 * k.id, k.on_init);
    rt::write32(cpu(), kTable + 20 * k.id + 8, k.proc);
    rt::write32(cpu(), kTable + 20 * k.id + 12, k.remove);
    // A mixed pattern of bits, so that both setting and clearing a bit in this word can change it.
    rt::write32(cpu(), kObjGround + 0x1C, 0x33);
    lk::set_answer(cpu(), kStageGObj, k.gobj);
    check(k.what, kCreate, {k.id});
  });
}

TEST_F(RuroviLockstep, FollowerOnInit) {
  struct Case {
    std::string what;
    u32 missing0, missing1;
    f32 cx, cy, top, bottom, left, right;
  };
  // up is 1 + 2^-23 and tiny is 2^-24. Their difference, 1 + 2^-24, lies halfway between two
  // singles and rounds to the even one, 1.0; a difference kept in double would hold the extra bit
  // and could end up elsewhere.
  const f32 up = std::bit_cast<f32>(0x3F800001u), tiny = std::bit_cast<f32>(0x33800000u);
  const std::vector<Case> cases = {
      {"plain", 0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 80, -40, -100, 100},
      {"offset camera", 0xFFFFFFFF, 129, 10.3f, 20.7f, 100.1f, -20.2f, -90.3f, 110.4f},
      {"rounded difference", 0xFFFFFFFF, 0xFFFFFFFF, tiny, tiny, up, -up, up, -up},
      {"no position 148", 148, 0xFFFFFFFF, 1, 2, 3, 4, 5, 6},
      {"NaN bounds", 127, 130, kNaN, 0, kNaN, kInf, -kInf, kDenormal},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kMissing, k.missing0);
    rt::write32(cpu(), kMissing + 4, k.missing1);
    // Ids 127 to 130 are the four followers' positions, with x running from about 177.1 to 180.1,
    // so a mix-up between them changes the result.
    for (u32 id = 127; id <= 130; ++id) put3(kJoints + 0x100 * id + 0x38, 50.1f + f32(id), -1.3f, 3.0f);
    put3(kJoints + 0x100 * 148 + 0x38, 40.7f, 2.0f, 1.1f);
    // Preset so that an entry left unwritten, because its position is missing, still has a known
    // content to compare.
    for (u32 n = 0; n < 4; ++n) put3(kGround + 0xC4 + 16 * n, 7.0f, 8.0f, 9.0f);
    put(kCamData, k.cx);
    put(kCamData + 4, k.cy);
    put(kBounds, k.top);
    put(kBounds + 4, k.bottom);
    put(kBounds + 8, k.left);
    put(kBounds + 12, k.right);
    check(k.what, kFollowerInit, {kGObj});
    rt::write32(cpu(), kMissing, 0xFFFFFFFF);
    rt::write32(cpu(), kMissing + 4, 0xFFFFFFFF);
  });
}

TEST_F(RuroviLockstep, BlockItems) {
  struct Case {
    std::string what;
    u32 item, missing;
  };
  const std::vector<Case> cases = {{"items made", 0x80C00000, 0xFFFFFFFF},
                                   {"a joint missing", 0x80C00000, 7},
                                   {"no items", 0, 0xFFFFFFFF}};
  // Every value differs, running 1, 4, 7 up to 151, so a wrong index shows in the arguments. Entry
  // 9 alone has its top bit set: sign extension makes it -2, zero extension 65534.
  for (u32 i = 0; i < 51; ++i) rt::write16(cpu(), 0x803B82F4 + 2 * i, u16(i == 9 ? 0xFFFE : 3 * i + 1));
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kItemAnswer, k.item);
    rt::write32(cpu(), kMissing, k.missing);
    // Unequal halves left in f2 before the call, so that any use of stale register contents shows
    // up.
    cpu().regs.fpr[2] = {5.0, 6.0};
    check(k.what, kBlocks, {kGObj});
    rt::write32(cpu(), kMissing, 0xFFFFFFFF);
  });
}

TEST_F(RuroviLockstep, SetUp) {
  struct Case {
    std::string what;
    u8 flags;
    u32 gobj;
  };
  // 0x0B and 0xF4 have no bit in common and together make 0xFF, so each flag bit is seen both set
  // and clear.
  const std::vector<Case> cases = {{"no objects", 0x0B, 0}, {"objects", 0xF4, kObj}, {"all flags", 0xFF, kObj}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), 0x8049E754, k.flags);
    // Clears 80 bytes, the entries for ids 0 to 3, so that each has a null on-init and no pointer
    // call is made on creation.
    for (u32 o = 0; o < 80; o += 4) rt::write32(cpu(), kTable + o, 0);
    lk::set_answer(cpu(), kStageGObj, k.gobj);
    lk::set_answer(cpu(), kParamAnswer, 0x80A20000);
    check(k.what, kSetUp, {});
  });
}

TEST_F(RuroviLockstep, BarrierAndBrokenBlock) {
  struct Case {
    std::string what;
    u32 s, missing, controller, record;
  };
  // 0x80000000 is nonzero but has its low bits clear, so a switch that looked at the low byte or
  // bit would take it for off. The null controllers and null records are for the broken-block half
  // of each case.
  const std::vector<Case> cases = {
      {"on", 1, 0xFFFFFFFF, kObj, kObjGround},   {"on, any value", 0x80000000, 0xFFFFFFFF, 0, 0},
      {"off", 0, 0xFFFFFFFF, kObj, 0},           {"no barrier joint", 1, 83, kObj, kObjGround},
      {"no barrier joint, off", 0, 83, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kMissing, k.missing);
    check(k.what + ", barrier", kBarrier, {kGObj, k.s});
    // Makes the joint present again before the second check, so that the missing one affects the
    // barrier alone.
    rt::write32(cpu(), kMissing, 0xFFFFFFFF);
    // The item leads through +0x2C to its data, and that through +0xDD8 to a joint, the chain the
    // callback follows to find where the block stood.
    rt::write32(cpu(), kItems + 0x2C, kItems + 0x1000);
    rt::write32(cpu(), kItems + 0x1000 + 0xDD8, kJoints + 0x900);
    lk::set_answer(cpu(), kMapAnswer, k.controller);
    rt::write32(cpu(), kObj + 0x2C, k.record);
    rt::write8(cpu(), kObjGround + 0xC4, 0x15);
    put3(kJointPos, 1.5f, -2.5f, 3.25f);
    check(k.what + ", broken block", kBroken, {kItems});
    // Restores the link the constructor made, since some cases null it and the next case's barrier
    // check runs before it is set again.
    rt::write32(cpu(), kObj + 0x2C, kObjGround);
  });
}

TEST_F(RuroviLockstep, AboveJoint) {
  struct Case {
    std::string what;
    f32 y, joint_y;
  };
  // The equal pair settles whether touching counts as above. A comparison with a NaN on either
  // side is false, which a test written the other way round would turn into true.
  const std::vector<Case> cases = {{"above", 10.5f, 10.0f},  {"equal", 10.0f, 10.0f}, {"below", 9.0f, 10.0f},
                                   {"NaN", kNaN, 10.0f},      {"NaN joint", 1.0f, kNaN}, {"infinite", kInf, 1e38f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put3(kJointPos, 1.0f, k.joint_y, 2.0f);
    put3(kPosData, 0.0f, k.y, 0.0f);
    // The position goes in r3 and the joint in r5, with filler in r4. The joint's height comes
    // from kJointPos through joint_world, whatever joint is passed.
    check(k.what, kAboveJoint, {kPosData, 0x5A5A5A5A, kJoints + 0x300});
  });
}

}  // namespace
}  // namespace stage_rurovi_route_lockstep_test
}  // namespace korv::game::stage_rurovi_route_lockstep_test
