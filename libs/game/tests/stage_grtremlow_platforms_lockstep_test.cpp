// The race track's platform slots in lockstep against guest code written
// from their steps at their guest addresses, in both floating-point modes:
// the next-mode choice over modes, limits, redraws and overrides, the
// acceleration and sound level over modes, speeds, timers and a zero
// acceleration, the frame step's spacing passes up to their cap, and the
// drift vector.
#include <gtest/gtest.h>

#include <array>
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

const korv::testing::GuestCode& guest_code_stage_grtremlow_platforms_lockstep();

namespace korv::game::stage_grtremlow_platforms_lockstep_test {
namespace stage_grtremlow_platforms_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

// The records lie 0x10000 bytes apart, so the offsets written below stay inside their own record
// and cannot run into the next one.
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kOut = 0x80A30000;
constexpr u32 kObject34 = 0x80A40000, kParamGlobal = 0x804D69C8;
constexpr u32 kNextMode = 0x801EDF44, kControl = 0x801EEF00, kStep = 0x801EF424, kDrift = 0x801EF7D8;
// Answers kept in guest memory: the draws in turn, and each float callee's f1.
constexpr u32 kDraws = 0x80B50000, kScaleAt = 0x80B50100, kBlastRightAt = 0x80B50104, kBlastLeftAt = 0x80B50108,
              kCamRightAt = 0x80B5010C, kCamLeftAt = 0x80B50110;
constexpr u32 kMapAnswer = 1;

// Serves a queue held at kDraws: the first word counts the draws taken and the values follow it.
// With n = 0 it stores 1 and returns the word at kDraws + 4; with n = 1 it returns the one at
// kDraws + 8. There is no end check, so a case must list as many draws as it consumes.
void randi(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  const u32 n = rt::read32(c, kDraws);
  rt::write32(c, kDraws, n + 1);
  c.regs.gpr[3] = rt::read32(c, kDraws + 4 + 4 * n);
}
// Answers with the single stored at At, widened to double and written to both halves of f1. The
// address is a template argument, so one body serves five callees whose answers can be changed
// separately between checks.
template <u32 Target, u32 At>
void f1_answer(rt::Cpu& c) {
  lk::stand_in<Target, 0>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, At)));
  c.regs.fpr[1] = {x, x};
}
// Slot records start 0xD4 into the ground record and are 0x40 bytes apart, so slot 2 begins at
// kGround + 0x154.
u32 slot(u32 i) { return kGround + 0xD4 + 0x40 * i; }

// Inputs of one slot in the order used by the positional initialisers below, which is not a memory
// layout: set_slots gives each field its guest offset. The mode must fit in six bits because it is
// shifted left by two inside one byte.
struct Slot {
  u8 mode;
  f32 anchor, offset, x, y, volume;
  i32 timer;
  f32 speed;
};

struct TremlowPlatformsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  // Handed to each check of a test. The test framework builds a new fixture for each test, so
  // nothing collected here carries over to the next one.
  std::map<u32, u64> checked;

  TremlowPlatformsLockstep() {
    bench.load(guest_code_stage_grtremlow_platforms_lockstep());
    bench.register_unit("vantor/gr/grtremlow");
    bench.register_port(0x80380580, randi, rk::r3);
    bench.register_port(0x801C0498, f1_answer<0x801C0498, kScaleAt>, rk::f1);
    bench.register_port(0x80224B38, f1_answer<0x80224B38, kBlastRightAt>, rk::f1);
    bench.register_port(0x80224B50, f1_answer<0x80224B50, kBlastLeftAt>, rk::f1);
    bench.register_port(0x80224A68, f1_answer<0x80224A68, kCamRightAt>, rk::f1);
    bench.register_port(0x80224A54, f1_answer<0x80224A54, kCamLeftAt>, rk::f1);
    bench.register_port(0x801C5630, lk::stand_in<0x801C5630, 2, 0, 1>, rk::none);
    bench.register_port(0x801ECB50, lk::stand_in<0x801ECB50, 1>, rk::none);
    bench.register_port(0x801ED694, lk::stand_in<0x801ED694, 2>, rk::none);
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kMapAnswer>, rk::r3);
    // The parameters are reached through a pointer stored at a fixed address and the ground record
    // through the object's word at 0x2C, so both links must be in place before a check runs.
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    put(kScaleAt, 2.0f);
    put(kBlastRightAt, 200.0f);
    put(kBlastLeftAt, -210.0f);
    put(kCamRightAt, 150.0f);
    put(kCamLeftAt, -150.0f);
    // This margin is multiplied by the scale and added to the blast zone: with scale 2 the right
    // limit is 200 + 10 x 2 = 220 and the left one is -210 - 20 = -230. The leaving cases are
    // placed around these two numbers.
    put(kParams + 0x68, 10.0f);
    put(kParams + 0x28, 0.5f);
    rt::write32(cpu(), kParams + 0x20, 10);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void set_slots(const std::array<Slot, 4>& slots) {
    for (u32 i = 0; i < 4; ++i) {
      const Slot& s = slots[i];
      // The mode sits in the upper six bits. The lower two are seeded with binary 10 so that a
      // store which disturbs them can be noticed: mode 7 becomes 0x1E and mode 63 becomes 0xFE.
      rt::write8(cpu(), slot(i), u8(s.mode << 2 | 0x2));
      // A nonzero pattern in the neighbouring byte makes a store that is wider than the mode byte
      // visible.
      rt::write8(cpu(), slot(i) + 1, 0xA5);
      put(slot(i) + 0x04, s.anchor);
      put(slot(i) + 0x08, s.offset);
      put(slot(i) + 0x0C, s.x);
      put(slot(i) + 0x10, s.y);
      put(slot(i) + 0x18, s.volume);
      rt::write32(cpu(), slot(i) + 0x1C, u32(s.timer));
      put(slot(i) + 0x28, s.speed);
      // The acceleration starts at a value no case would produce, which separates a mode that
      // leaves it alone from one that writes zero.
      put(slot(i) + 0x2C, 77.0f);
    }
  }
  // Rewinds the counter as well as storing the values; without that, the next check would continue
  // where the last one stopped in the queue.
  void set_draws(const std::vector<u32>& draws) {
    rt::write32(cpu(), kDraws, 0);
    for (u32 k = 0; k < draws.size(); ++k) rt::write32(cpu(), kDraws + 4 + 4 * k, draws[k]);
  }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

// Mode 1 fills the places a case does not need, because a parked slot takes no part in the spacing
// or in the choices of the others.
const Slot kParked{1, 0, 0, 0, 0, 0, 0, 0};

TEST_F(TremlowPlatformsLockstep, NextMode) {
  struct Case {
    std::string what;
    std::array<Slot, 4> slots;
    u32 index;
    std::vector<u32> draws;
  };
  // Limit cases come in pairs around an edge: at scale 2, 220.5 is past the right limit and 220.0
  // lies on it, while -230.5 is past the left one and -229.9 is short of it. The most negative
  // timer has no lower value to count down to, so subtracting one wraps to 0x7FFFFFFF. The volume
  // 1e-40f is subnormal, nonzero but below the smallest normal single.
  const Case cases[] = {
      {"mode 0", {Slot{0, 0, 0, 0, 0, 0, 5, 0}, kParked, kParked, kParked}, 0, {}},
      {"mode 11", {Slot{11, 0, 0, 0, 0, 0, 5, 0}, kParked, kParked, kParked}, 0, {}},
      {"timer running", {Slot{2, 0, 0, 0, 0, 0, 5, 0}, kParked, kParked, kParked}, 0, {}},
      {"timer at the most negative", {Slot{3, 0, 0, 0, 0, 0, i32(0x80000000), 0}, kParked, kParked, kParked}, 0, {1}},
      {"redraws until below three",
       {Slot{4, 0, 0, 0, 0, 0, -1, 0}, Slot{7, 0, 0, -5, 0, 0, 0, 0}, kParked, kParked},
       0,
       {3, 9, 3, 2}},
      {"others right: leave left",
       {Slot{5, 0, 0, 0.3f, 0, 0, -1, 0}, Slot{2, 0, 0, 5.7f, 0, 0, 0, 0}, Slot{10, 0, 0, -3, 0, 0, 0, 0}, kParked},
       0,
       {3}},
      {"both sides: a toss",
       {Slot{6, 0, 0, 0, 0, 0, -1, 0}, Slot{2, 0, 0, 5, 0, 0, 0, 0}, Slot{0, 0, 0, -5, 0, 0, 0, 0}, kParked},
       0,
       {3, 1}},
      {"both sides with short movers",
       {Slot{6, 0, 0, 0, 0, 0, -1, 0}, Slot{2, 0, 0, 5, 0, 0, 0, 0}, Slot{10, 0, 0, 6, 0, 0, 0, 0},
        Slot{9, 0, 0, -5, 0, 0, 0, 0}},
       0,
       {3}},
      {"slot 2 among leaving slots",
       {Slot{8, 0, 0, 9, 0, 0.5f, 0, 0}, Slot{7, 0, 0, -9, 0, 0.5f, 0, 0}, Slot{2, 0, 0, 1, 0, 0, 4, 0}, kParked},
       2,
       {}},
      {"fallen", {Slot{10, 0, 0, 0, -2000.5f, 0, 3, 0}, Slot{8, 0, 0, 5, 0, 0, 0, 0}, kParked, kParked}, 0, {}},
      {"at the depth", {Slot{10, 0, 0, 0, -2000.0f, 0, 3, 0}, kParked, kParked, kParked}, 0, {}},
      {"leaving right past the limit", {Slot{7, 0, 0, 220.5f, 0, 0.25f, 3, 0}, kParked, kParked, kParked}, 0, {}},
      {"leaving right on the limit", {Slot{7, 0, 0, 220.0f, 0, 0.25f, 3, 0}, kParked, kParked, kParked}, 0, {}},
      {"leaving left past, silent", {Slot{8, 0, 0, -230.5f, 0, -0.0f, 3, 0}, kParked, kParked, kParked}, 0, {}},
      {"leaving left short of it", {Slot{8, 0, 0, -229.9f, 0, 0.0f, 3, 0}, kParked, kParked, kParked}, 0, {}},
      {"fading", {Slot{9, 0, 0, 0, 0, 1e-40f, 3, 0}, kParked, kParked, kParked}, 0, {}},
      {"faded", {Slot{9, 0, 0, 0, 0, 0.0f, 3, 0}, kParked, kParked, kParked}, 0, {}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The second scale moves the limits to 200 + 7 = 207 and -210 - 7 = -217, so the positions
    // that sat on or short of the limit at scale 2 are now past it. Slots and draws are written
    // again for each scale because a run changes the timer and the draw counter.
    for (const f32 s : {2.0f, 0.7f}) {
      put(kScaleAt, s);
      set_slots(k.slots);
      set_draws(k.draws);
      check(k.what, kNextMode, {kGObj, k.index});
    }
  });
}

TEST_F(TremlowPlatformsLockstep, AccelerationAndSoundLevel) {
  struct Case {
    std::string what;
    Slot s;
    f32 accel_param;
  };
  // The effective acceleration is the parameter times the scale, 0.5 x 2 = 1 in many cases. Speeds
  // of -3.1 and -4.1 then need 3.1 and 4.1 frames to cancel, one on each side of the timer value
  // 4. Zero parameters cover the case where no such time can be computed by division.
  const Case cases[] = {
      {"parked", Slot{1, 0, 0, 0, 0, 0, 0, 0}, 0.5f},
      {"mode 0", Slot{0, 0, 0, 0, 0, 0, 0, 0}, 0.5f},
      {"mode 63", Slot{63, 0, 0, 0, 0, 0, 0, 0}, 0.5f},
      {"right, time left", Slot{2, 0, 0, 0.3f, 0, 0, 4, -3.1f}, 0.5f},
      {"right, no time", Slot{2, 0, 0, 0.3f, 0, 0, 4, -4.1f}, 0.5f},
      {"right, at the camera", Slot{2, 0, 0, 150.0f, 0, 0, 4, 0.7f}, 0.5f},
      {"right, negative timer", Slot{2, 0, 0, 0, 0, 0, -1, 0}, 0.5f},
      {"right, no acceleration", Slot{2, 0, 0, 0, 0, 0, 4, 1.0f}, 0.0f},
      {"left, time left", Slot{3, 0, 0, 0, 0, 0, 4, 3.3f}, 0.37f},
      {"left, at the camera", Slot{3, 0, 0, -150.0f, 0, 0, 4, 0.1f}, 0.37f},
      {"back, anchor right, away", Slot{4, 10.0f, 0, 0, 0, 0, 0, -1.0f}, 0.5f},
      {"back, anchor right, far", Slot{4, 10.0f, 0, 0.1f, 0, 0, 0, 1.3f}, 0.37f},
      {"back, anchor right, close", Slot{4, 0.4f, 0, 0, 0, 0, 0, 1.0f}, 0.5f},
      {"back, anchor left, away", Slot{4, -10.0f, 0, 0, 0, 0, 0, 1.0f}, 0.5f},
      {"back, anchor left, close", Slot{4, -0.4f, 0, 0, 0, 0, 0, -1.0f}, 0.5f},
      {"back, at the anchor", Slot{4, 3.0f, 0, 3.0f, 0, 0, 0, 0}, 0.5f},
      {"back, odd values", Slot{4, 1.9166666f, 0, 1.1f, 0, 0, 0, 0.7f}, 0.3f},
      {"entering", Slot{5, 0, 0, 0, 0, 0.5f, 0, 3.0f}, 0.5f},
      {"entering, clamped", Slot{6, 0, 0, 0, 0, 0.99f, 0, 3.0f}, 0.5f},
      {"leaving right", Slot{7, 0, 0, 0, 0, 0, 0, 0}, 0.37f},
      {"leaving left", Slot{8, 0, 0, 0, 0, 0, 0, 0}, 0.37f},
      {"leaving left, no acceleration", Slot{8, 0, 0, 0, 0, 0, 0, 0}, 0.0f},
      {"fading", Slot{9, 0, 0, 0, 0, 0.5f, 0, 0}, 0.5f},
      {"faded", Slot{9, 0, 0, 0, 0, 0.01f, 0, 0}, 0.5f},
      {"short move right, time left", Slot{10, 0, 0, 1.0f, 0, 0, 3, 2.0f}, 0.5f},
      {"short move right, no time", Slot{10, 0, 0, 1.0f, 0, 0, 3, 3.0f}, 0.5f},
      {"short move at centre", Slot{10, 0, 0, 0.0f, 0, 0, 3, 2.0f}, 0.5f},
      {"short move left, no time", Slot{10, 0, 0, -1.0f, 0, 0, 2, 2.0f}, 0.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The first and last slot get the same input, so an index that is ignored or scaled wrongly
    // would touch a parked neighbour instead.
    for (const u32 index : {0u, 3u}) {
      std::array<Slot, 4> slots{kParked, kParked, kParked, kParked};
      slots[index] = k.s;
      set_slots(slots);
      put(kParams + 0x28, k.accel_param);
      put(kScaleAt, 2.0f);
      check(k.what, kControl, {kGObj, index});
      put(kScaleAt, 0.7f);
      // The first check may have stepped the sound level or the acceleration, so the slots are
      // restored before the same case runs at scale 0.7.
      set_slots(slots);
      check(k.what + ", odd scale", kControl, {kGObj, index});
    }
  });
}

TEST_F(TremlowPlatformsLockstep, FrameStepSpacing) {
  struct Case {
    std::string what;
    std::array<Slot, 4> slots;
    i32 spacing;
    f32 scale;
  };
  // Takes x before offset, the reverse of their order in Slot, and leaves anchor, timer and speed
  // at zero. Mode 2 is the default so that a slot counts for spacing unless a case passes 1.
  const auto at = [](f32 x, f32 offset, u8 mode = 2) { return Slot{mode, 0, offset, x, 0, 0, 0, 0}; };
  // The minimum distance is spacing times scale. At 10 x 2 = 20 the first row's gaps of 40 need no
  // push. The row that keeps pushing needs 3 x 25 = 75 units for four slots but spans only 50,
  // from -24 to 26, so parting one pair presses on another.
  const Case cases[] = {
      {"none overlapping", {at(-60, 0), at(-20, 0), at(20, 0), at(60, 0)}, 10, 2.0f},
      {"a pair at one x", {at(4, 1), at(4, -1), kParked, kParked}, 10, 2.0f},
      {"a parked slot in the way", {at(4, 1), at(0, -1, 1), at(-3, 0), kParked}, 10, 2.0f},
      {"three piled", {at(0, 1), at(0, 2), at(0, 3), kParked}, 10, 2.5f},
      {"four that keep pushing", {at(3, 0), at(26, 0), at(1, 0), at(-24, 0)}, 10, 2.5f},
      {"odd spacing", {at(0.3f, 0.1f), at(9, 0.2f), at(-0.7f, 0.3f), at(1.1f, 0.4f)}, 3, 0.7f},
      {"negative spacing", {at(0, 0), at(0, 0), kParked, kParked}, -10, 2.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_slots(k.slots);
    // The spacing is stored as an integer, unlike the float parameters around it; -10 goes in as
    // 0xFFFFFFF6.
    rt::write32(cpu(), kParams + 0x20, u32(k.spacing));
    put(kScaleAt, k.scale);
    check(k.what, kStep, {kGObj});
  });
}

TEST_F(TremlowPlatformsLockstep, DriftVector) {
  struct Case {
    std::string what;
    u32 gobj, user_data;
  };
  const Case cases[] = {{"present", kObject34, kGround}, {"absent", 0, kGround}, {"without its record", kObject34, 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // An answer of 0 stands for an object that is not there. The third case returns the object but
    // clears its word at 0x2C, so the two null tests are reached separately.
    lk::set_answer(cpu(), kMapAnswer, k.gobj);
    rt::write32(cpu(), kObject34 + 0x2C, k.user_data);
    // All bits set reads as NaN, so a component that is left unwritten cannot pass for a zero.
    for (u32 w = 0; w < 3; ++w) rt::write32(cpu(), kOut + 4 * w, 0xFFFFFFFF);
    check(k.what, kDrift, {kOut});
  });
}

}  // namespace
}  // namespace stage_grtremlow_platforms_lockstep_test
}  // namespace korv::game::stage_grtremlow_platforms_lockstep_test
