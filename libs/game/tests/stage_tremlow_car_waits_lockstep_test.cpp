// The race-track stage's car process in lockstep against guest code written
// from its steps, over the frames in which no car enters or runs: the
// prologue's saves and kept constants, the dispatch by the signed state, the
// idle draw, state 1 falling back without request word 0, the waiting
// count-down by the busy cars (the car's own joint left out, forced waiting
// not counted) and the collision update after the third slot.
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

const korv::testing::GuestCode& guest_code_stage_tremlow_car_waits_lockstep();

namespace korv::game::stage_tremlow_car_waits_lockstep {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kProcess = 0x801E6C60, kRequest = 0x801E89DC, kRandi = 0x80380580, kAssert = 0x80388220,
              kCamRight = 0x80224A68, kCamLeft = 0x80224A54, kUpdateColl = 0x801C2FE0;
constexpr u32 kParamGlobal = 0x804D69C8;
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A01000, kParams = 0x80A02000, kRequests = 0x80A03000;
constexpr u32 kDraw = 1;
constexpr u32 joint(u32 i) { return 0x80A10000 + 0x100 * i; }
// Slots lie 84 (0x54) bytes apart, so slot 2 starts at ground + 0x18C.
constexpr u32 slot(u32 i) { return kGround + 0xE4 + 84 * i; }

void request(rt::Cpu& c) {
  const u32 n = c.regs.gpr[3];
  lk::stand_in<kRequest, 1>(c);
  c.regs.gpr[3] = rt::read32(c, kRequests + 4 * n);
}
// The answer is kept in guest memory as a single, widened here and put in both halves of f1, so a
// reader of either half gets the same bound.
template <u32 Target, u32 Bound>
void bound(rt::Cpu& c) {
  lk::stand_in<Target, 0>(c);
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kRequests + Bound)));
  c.regs.fpr[1] = {v, v};
}

struct TremlowCarWaitsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TremlowCarWaitsLockstep() {
    bench.load(guest_code_stage_tremlow_car_waits_lockstep());
    bench.register_unit("vantor/gr/grtremlow");
    bench.register_port(kRequest, request, rk::r3);
    bench.register_port(kRandi, lk::stand_in<kRandi, 1, kDraw>, rk::r3);
    bench.register_port(kAssert, lk::stand_in<kAssert, 3>, rk::none);
    bench.register_port(kCamRight, bound<kCamRight, 0x20>, rk::f1);
    bench.register_port(kCamLeft, bound<kCamLeft, 0x24>, rk::f1);
    bench.register_port(kUpdateColl, lk::stand_in<kUpdateColl, 1>, rk::r3);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kParamGlobal, kParams);
    u32 bits = 0x3F8CCCCD;
    // Each of the 26 words gets a different value, all ordinary numbers between 1.1 and 1.33, so a
    // constant loaded from the wrong address gives a different result.
    for (u32 a = 0x804DB2F0; a < 0x804DB358; a += 4, bits += 0x00012345) rt::write32(cpu(), a, bits);
    rt::write64(cpu(), 0x804DB358, 0x4330000080000000ull);
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(cpu(), kGround + 0xD4 + 4 * i, joint(i));
      // The bits encode both joint and offset, as in 0x4000103C for joint 1 at +0x3C, so a
      // mixed-up joint or axis shows in the comparison.
      for (u32 o = 0x38; o < 0x44; o += 4) rt::write32(cpu(), joint(i) + o, 0x40000000 + 0x1000 * i + o);
    }
    rt::write32(cpu(), kParams + 0x88, 40);
    put(kRequests + 0x20, 50.0f);
    put(kRequests + 0x24, -50.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(TremlowCarWaitsLockstep, IdleAndWaitingFrames) {
  // The state is stored as a byte but dispatched as signed: 0x80 is -128, 0xFF is -1 and 0x7F is
  // 127, which puts values on both sides of zero.
  struct Slot {
    u8 joint_index, state;
    i32 timer;
  };
  struct Case {
    std::string what;
    u32 request0, range, draw;
    Slot s[3];
  };
  // Joint indices need not follow slot order or be unique: "own joint left out" gives slots 0 and
  // 1 the same index. In the last case the draw 0xFFFFFFF0 is -16 as a signed word.
  const std::vector<Case> cases = {
      {"idle cars draw", 1, 5, 3, {{0, 0, 9}, {1, 0, 9}, {2, 0, 9}}},
      {"idle cars, no range", 1, 0, 3, {{2, 0, 9}, {0, 0, 9}, {1, 0, 9}}},
      {"idle cars wait for request 0", 0, 5, 3, {{0, 0, 9}, {1, 0, 9}, {2, 0, 9}}},
      {"two busy", 0, 5, 3, {{0, 2, 5}, {1, 1, 0}, {2, 1, 0}}},
      {"one busy", 0, 5, 3, {{0, 2, 5}, {1, 1, 0}, {2, 0x80, 0}}},
      {"forced waiting not counted", 0, 5, 3, {{0, 2, 5}, {1, 2, 7}, {2, 2, 7}}},
      {"own joint left out", 0, 5, 3, {{1, 2, 5}, {1, 1, 0}, {2, 1, 0}}},
      {"waiting with request 0", 1, 5, 3, {{0, 1, 6}, {1, 0, 0}, {2, 4, 0}}},
      {"negative wait base", 1, 7, 0xFFFFFFF0, {{0, 0, 0}, {1, 0x7F, 0}, {2, 0xFF, 0}}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kRequests, k.request0);
    rt::write32(cpu(), kParams + 0x8C, k.range);
    lk::set_answer(cpu(), kDraw, k.draw);
    for (u32 i = 0; i < 3; ++i) {
      rt::write8(cpu(), slot(i), k.s[i].joint_index);
      rt::write8(cpu(), slot(i) + 1, k.s[i].state);
      rt::write32(cpu(), slot(i) + 4, u32(k.s[i].timer));
      // Slot 0 is filled with 0x11111111 and slot 2 with 0x33333333, up to the slot's end at 0x54.
      // Refilling for each case removes what the previous frame stored there.
      for (u32 o = 0x18; o < 0x54; o += 4) rt::write32(cpu(), slot(i) + o, 0x11111111 * (i + 1));
    }
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
  });
}

}  // namespace
}  // namespace korv::game::stage_tremlow_car_waits_lockstep
