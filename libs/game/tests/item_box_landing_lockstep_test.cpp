// The box's compares in lockstep against guest code written from their
// steps, in both floating-point modes: the flat-floor test's strict angle
// compare, the resting warning at a lifetime of at most 1.0, the dropped
// landing's absolute speed (negated only below 0.0) against the attribute,
// and the damage threshold with the damage converted through the stack;
// each at, around and beyond its limit, with NaNs, infinities and -0.0.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_box_landing();

namespace korv::game::item_box_landing_lockstep_test {
namespace item_box_landing_lockstep_test {
namespace {

constexpr u32 kFlatFloor = 0x802863BC, kRestAnim = 0x802864D8, kDroppedColl = 0x802869A0,
              kDmgReceived = 0x80286F04;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
// One word each: the touch word at +0, the angle at +4 as the bits of a single, the draw at +8.
constexpr u32 kAnswers = 0x80A40000;  // what the stand-ins answer: touch word, angle, draw
constexpr u32 kMarks = 0x80A50000;    // the stand-ins count their calls here
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

void mark(rt::Cpu& c, u32 slot) { rt::write32(c, kMarks + 4 * slot, rt::read32(c, kMarks + 4 * slot) + 1); }

// The slot is a template argument, so each callee gets a plain function of its own with nothing
// captured.
template <u32 Slot>
void counted(rt::Cpu& c) {
  mark(c, Slot);
}
void touch(rt::Cpu& c) {
  mark(c, 20);
  c.regs.gpr[3] = rt::read32(c, kAnswers);
}
void angle(rt::Cpu& c) {
  mark(c, 21);
  c.regs.fpr[1].ps0 = f64(std::bit_cast<f32>(rt::read32(c, kAnswers + 4)));
}
void normal(rt::Cpu& c) {
  mark(c, 22);
  rt::write32(c, c.regs.gpr[5], 0x3E800000);
  rt::write32(c, c.regs.gpr[5] + 4, 0x3F400000);
  rt::write32(c, c.regs.gpr[5] + 8, 0);
}
void draw(rt::Cpu& c) {
  mark(c, 23);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 8);
}

struct BoxLandingLockstep : ::testing::TestWithParam<u8> {
  BoxLandingLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_box_landing());
    bench.register_unit("vantor/it/kinds/itbox");
    namespace rk = rt::return_kind;
    // The return kind names the register that carries an answer: f1 for the angle, r3 for the
    // touch word and the draw. The normal counts as none because it answers through memory.
    bench.register_port(0x80276408, normal, rk::none);
    bench.register_port(0x8000D790, angle, rk::f1);
    bench.register_port(0x802787B4, counted<0>, rk::none);
    bench.register_port(0x8026DA08, touch, rk::r3);
    bench.register_port(0x8005FDDC, counted<1>, rk::none);
    bench.register_port(0x80286340, draw, rk::r3);
    bench.register_port(0x80286BA0, counted<2>, rk::none);
    bench.register_port(0x80286AA4, counted<3>, rk::none);
    bench.register_port(0x802762B0, counted<4>, rk::none);
    bench.register_port(0x8026B390, counted<5>, rk::none);
    bench.register_port(0x80268E5C, counted<6>, rk::none);
    rt::Cpu& c = bench.cpu();
    // The routines start from the GObj alone, so the chain must be whole: GObj +0x2C to the Item,
    // Item +0xC4 to the kind data, and its +4 to the attributes.
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    // The weights 3, 5, 7 and 9 all differ, so one read in place of another can show.
    for (u32 i = 0; i < 4; ++i) rt::write32(c, kAttrs + 4 * i, 3 + 2 * i);
    // Fills Item +0x7C to +0xA8 with 1.0 to 12.0, distinct and nonzero, so that a clear or a copy
    // among them changes a value.
    for (u32 i = 0; i < 12; ++i) put(kItem + 0x7C + 4 * i, 1.0f + f32(i));
    put(kItem + 0x40, 0.75f);
    put(kItem + 0x48, -0.5f);
  }
  // Stores the bits unchanged, which keeps the sign of -0.0 and the NaN pattern.
  void put(u32 a, f32 v) { rt::write32(bench.cpu(), a, std::bit_cast<u32>(v)); }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_P(BoxLandingLockstep, FlatFloorTestIsStrict) {
  rt::Cpu& c = bench.cpu();
  struct Case {
    u32 contact;
    f32 angle, limit;
  };
  // Contact 0x7FFF has neither floor bit; 0x8000, 0x10000 and 0x18000 have one or both. An angle
  // equal to the limit is not flat, and 0.50000006 is the next single above 0.5. Zero against -0.0
  // is also equal, hence not below.
  const Case cases[] = {
      {0x00007FFF, 0.1f, 0.5f}, {0x00008000, 0.1f, 0.5f}, {0x00010000, 0.5f, 0.5f}, {0x00018000, 0.50000006f, 0.5f},
      {0x00008000, kNaN, 0.5f}, {0x00008000, 0.1f, kNaN}, {0x00008000, -kInf, 0.5f}, {0x00008000, 0.0f, -0.0f},
  };
  for (const Case& k : cases) {
    rt::write32(c, kItem + 0x4AC, k.contact);
    put(kAnswers + 4, k.angle);
    put(kAttrs + 0x18, k.limit);
    // Seeded anew with 7 for each case, so a store to this field can be told from none.
    rt::write32(c, kItem + 0xD5C, 7);
    testing::expect_clean_check(bench, checked,
                                fmt::format("contact {:x} angle {} limit {} (mode {})", k.contact, k.angle, k.limit,
                                            GetParam()),
                                kFlatFloor, {kGObj});
  }
}

TEST_P(BoxLandingLockstep, RestingWarnsAtALifetimeOfAtMostOne) {
  // 1.0000001 and 0.99999994 are the singles next to 1.0 on either side.
  for (const f32 life : {1.0f, 1.0000001f, 0.99999994f, -0.0f, -kInf, kInf, kNaN}) {
    put(kItem + 0xD44, life);
    testing::expect_clean_check(bench, checked, fmt::format("lifetime {} (mode {})", life, GetParam()), kRestAnim,
                                {kGObj});
  }
}

TEST_P(BoxLandingLockstep, DroppedBoxBreaksAboveTheLandingSpeed) {
  rt::Cpu& c = bench.cpu();
  struct Case {
    u32 touched;
    f32 vy, limit;
    u32 opens;
  };
  // With limit 3.0, a speed of -3.0 is equal and does not break, while -3.0000002, one single
  // further, does. -0.0 is not below 0.0, so it is not negated. Any landing exceeds the limit
  // -1.0, and the first case touches nothing, so its speed does not count.
  const Case cases[] = {
      {0, -9.0f, 3.0f, 1},     {1, -3.0f, 3.0f, 1},  {1, -3.0000002f, 3.0f, 1}, {1, 3.0000002f, 3.0f, 0},
      {1, -0.0f, 0.0f, 1},     {1, kNaN, 3.0f, 1},   {1, -kInf, 3.0f, 0},       {1, 1.0f, kNaN, 1},
      {1, -2.0f, -1.0f, 1},
  };
  for (const Case& k : cases) {
    rt::write32(c, kAnswers, k.touched);
    rt::write32(c, kAnswers + 8, k.opens);
    put(kItem + 0x44, k.vy);
    put(kAttrs + 0x1C, k.limit);
    testing::expect_clean_check(bench, checked,
                                fmt::format("touch {} vy {} limit {} (mode {})", k.touched, k.vy, k.limit, GetParam()),
                                kDroppedColl, {kGObj});
  }
}

TEST_P(BoxLandingLockstep, DamageBreaksAtTheThreshold) {
  rt::Cpu& c = bench.cpu();
  struct Case {
    u32 broken;
    i32 damage;
    f32 limit;
  };
  // Damage equal to the limit breaks: 13 against 13.0 does, 12 does not. 16777217 has no exact
  // single and rounds to 16777216, which still meets its limit. The case with broken set has ample
  // damage but must not break again.
  const Case cases[] = {
      {0, 12, 13.0f},  {0, 13, 13.0f}, {0, 14, 13.0f},          {0, -20, -20.5f},      {1, 500, 13.0f},
      {0, 16777217, 16777216.0f},      {0, 0x7FFFFFFF, kInf},   {0, i32(0x80000000), -kInf},
      {0, 5, kNaN},    {0, 0, -0.0f},
  };
  for (const Case& k : cases)
    for (const u32 opens : {0u, 1u}) {
      rt::write32(c, kItem + 0xDD4, k.broken);
      rt::write32(c, kItem + 0xC9C, u32(k.damage));
      rt::write32(c, kAnswers + 8, opens);
      put(kAttrs + 0x14, k.limit);
      testing::expect_clean_check(
          bench, checked, fmt::format("broken {} damage {} limit {} opens {} (mode {})", k.broken, k.damage, k.limit,
                                      opens, GetParam()),
          kDmgReceived, {kGObj});
    }
}

INSTANTIATE_TEST_SUITE_P(FloatModes, BoxLandingLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_box_landing_lockstep_test
}  // namespace korv::game::item_box_landing_lockstep_test
