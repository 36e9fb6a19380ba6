// The pindleby blocks in lockstep against guest code written from their
// steps, in both floating-point modes: the damage callback's hand-off and
// sum, the contact callback by the reporter's kind (items, fighters in and
// out of their entry states) and joint, and the blocks' per-frame step over
// damage and contact breaks (overshoots, the start-frame limit and its two
// end-frame reads, NaNs), the countdown, the broken state's room check and
// report, and the wait for room, each callee at its own call site.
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

const korv::testing::GuestCode& guest_code_stage_pindleby_blocks_lockstep();

namespace korv::game::stage_pindleby_blocks_lockstep_test {
namespace stage_pindleby_blocks_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kJoints = 0x80A40000;
constexpr u32 kColl = 0x80A50000, kEndFrame = 0x80B50000, kScale = 0x80B50004, kDelta = 0x80B50010;
constexpr u32 kParamGlobal = 0x804D6A20;
constexpr u32 kDamage = 0x80202428, kContact = 0x802024F0, kFrame = 0x8020266C;
constexpr u32 kFighter = 1, kEntry = 2, kOccupied = 3, kAnimEnded = 4;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr u32 block(u32 i) { return kGround + 0xC8 + 32 * i; }
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

f64 single_at(rt::Cpu& c, u32 a) { return f64(std::bit_cast<f32>(rt::read32(c, a))); }
// Gives the same end frame at each read until a test changes kEndFrame, so the two reads for one
// break agree.
void end_frame(rt::Cpu& c) {
  lk::stand_in<0x8000BE40, 1>(c);
  const f64 v = single_at(c, kEndFrame);
  c.regs.fpr[1] = {v, v};
}
void scale(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  const f64 v = single_at(c, kScale);
  c.regs.fpr[1] = {v, v};
}
// Adds 100 to the number asked for, so 0 to 8 give 100 to 108, the range the contact cases draw
// on, and 99 belongs to none of them.
void collision_joint(rt::Cpu& c) {
  const u32 n = c.regs.gpr[4];
  lk::stand_in<0x801C32D4, 2>(c);
  c.regs.gpr[3] = 100 + n;
}
// Copies raw words, not floats, so a NaN in y reaches the caller with its bits unchanged.
void pos_delta(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80086BEC, 2>(c);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, out + k, rt::read32(c, kDelta + k));
}

struct PindlebyBlocksLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  PindlebyBlocksLockstep() {
    bench.load(guest_code_stage_pindleby_blocks_lockstep());
    bench.register_unit("vantor/gr/grpindleby");
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x80086960, lk::stand_in<0x80086960, 1, kFighter>, rk::r3);
    bench.register_port(0x80086A4C, lk::stand_in<0x80086A4C, 1, 0, 1>, rk::none);
    bench.register_port(0x80086BEC, pos_delta, rk::none);
    bench.register_port(0x800873F4, lk::stand_in<0x800873F4, 1, kEntry>, rk::r3);
    bench.register_port(0x8026B718, lk::stand_in<0x8026B718, 1, 0, 1>, rk::none);
    bench.register_port(0x801C32D4, collision_joint, rk::r3);
    bench.register_port(0x8000BE40, end_frame, rk::f1);
    bench.register_port(0x801C8E28, lk::stand_in<0x801C8E28, 1>, rk::none);
    bench.register_port(0x801C8E08, lk::stand_in<0x801C8E08, 1>, rk::none);
    bench.register_port(0x801C53EC, lk::stand_in<0x801C53EC, 1>, rk::none);
    bench.register_port(0x801C7FF8, lk::stand_in<0x801C7FF8, 4, 0, 2>, rk::none);
    bench.register_port(0x80057BC0, lk::stand_in<0x80057BC0, 1>, rk::none);
    bench.register_port(0x80057638, lk::stand_in<0x80057638, 1>, rk::none);
    bench.register_port(0x801C0498, scale, rk::f1);
    bench.register_port(0x801C9EE8, lk::stand_in<0x801C9EE8, 1, kOccupied, 1, false, 3>, rk::r3);
    bench.register_port(0x801C84A4, lk::stand_in<0x801C84A4, 3, kAnimEnded>, rk::r3);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 2>, rk::none);
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0x14, 1);
    // The hit parameter is negative as a signed word here; the break test puts in 1 instead.
    params(30.0f, 2.5f, 50.0f, 20.0f, 3, 0x80000001, 4, 200);
    blocks();
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void params(f32 contact, f32 contact_scale, f32 damage, f32 damage_scale, u32 landing, u32 hit, u32 delay,
              u32 max_frame) {
    put(kParams + 0x00, contact);
    put(kParams + 0x04, contact_scale);
    put(kParams + 0x08, damage);
    put(kParams + 0x0C, damage_scale);
    rt::write32(cpu(), kParams + 0x10, landing);
    rt::write32(cpu(), kParams + 0x14, hit);
    rt::write32(cpu(), kParams + 0x18, delay);
    rt::write32(cpu(), kParams + 0x1C, max_frame);
  }
  // Puts the blocks back to state 0 with empty sums, each with an item and a joint address of its
  // own so that a lookup can match just one.
  void blocks() {
    for (u32 i = 0; i < 9; ++i) {
      rt::write8(cpu(), block(i), u8(i));
      rt::write8(cpu(), block(i) + 1, 0);
      put(block(i) + 4, 0.0f);
      put(block(i) + 8, 0.0f);
      // Marker values in the two counters, so that a step which sets them can be told from one
      // which leaves them.
      rt::write32(cpu(), block(i) + 0xC, 0x11111111);
      rt::write32(cpu(), block(i) + 0x10, 0x22222222);
      rt::write32(cpu(), block(i) + 0x14, 10 + i);
      rt::write32(cpu(), block(i) + 0x18, joint(10 + i));
      rt::write32(cpu(), block(i) + 0x1C, 0x80A70000 + 0x100 * i);
      // Bit patterns at 2.0, -8.0 and 0.5 that are raised by i in the last bits, so each block has
      // a position of its own and a copy from the wrong joint shows.
      rt::write32(cpu(), joint(10 + i) + 0x38, 0x40000000 + i);
      rt::write32(cpu(), joint(10 + i) + 0x3C, 0xC1000000 + i);
      rt::write32(cpu(), joint(10 + i) + 0x40, 0x3F000000 + i);
    }
  }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(PindlebyBlocksLockstep, DamageCallback) {
  struct Case {
    std::string what;
    u32 item, fighter;
    f32 total, damage;
  };
  // 16777216 is 2 to the 24th, above which a single cannot hold odd numbers: adding 1 gives
  // 16777217 in double but 16777216 once rounded to single. The fighter answers 2 and 0x80000000
  // tell a test for non-zero from one for exactly 1 or for above zero.
  const std::vector<Case> cases = {
      {"fighter hits block 0", 0x80A70000, 1, 1.5f, 12.25f},
      {"non-fighter hits block 8", 0x80A70800, 0, 1.5f, 3.0f},
      {"zero damage", 0x80A70300, 1, 7.0f, 0.0f},
      {"no block's item", 0x80A7FF00, 1, 7.0f, 3.0f},
      {"NaN damage", 0x80A70400, 0, 7.0f, kNaN},
      {"rounded sum", 0x80A70500, 0, 16777216.0f, 1.0f},
      {"fighter answer 2", 0x80A70100, 2, 1.5f, 4.0f},
      {"fighter answer the sign bit", 0x80A70200, 0x80000000, 1.5f, 4.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    blocks();
    // Written over the zeroes from blocks(). All nine start alike, so the one that changes is the
    // one that was added to.
    for (u32 i = 0; i < 9; ++i) put(block(i) + 4, k.total);
    lk::set_answer(cpu(), kFighter, k.fighter);
    cpu().regs.fpr[1] = {f64(k.damage), f64(k.damage)};
    cpu().regs.gpr[6] = 0x80C00000;
    check(k.what, kDamage, {k.item, kGround, 0x80B00000, 0x80C00000});
  });
}

TEST_F(PindlebyBlocksLockstep, ContactCallback) {
  struct Case {
    std::string what;
    u8 kind_byte;
    u32 joint, entry;
    f32 value, dy;
  };
  // The kind sits in bits 3 to 6 and the other bits are noise: (3 << 3) | 0x87 is 0x9F, and (0x9F
  // >> 3) & 15 is 3 again. A value of 30.0 equals the contact parameter from the constructor, and
  // 29.5 lies just under it.
  const std::vector<Case> cases = {
      {"item at the threshold", 2 << 3, 103, 0, 30.0f, 0.0f},
      {"item below the threshold", (3 << 3) | 0x87, 108, 0, 29.5f, 0.0f},
      {"item on no block", 3 << 3, 99, 0, 40.0f, 0.0f},
      {"fighter moving up", 1 << 3, 100, 0, 99.0f, 31.0f},
      {"fighter moving down", (1 << 3) | 0x80, 104, 0, 99.0f, -12.5f},
      {"fighter in an entry state", 1 << 3, 104, 1, 99.0f, 31.0f},
      {"fighter in an entry state, answered 2", 1 << 3, 104, 2, 99.0f, 31.0f},
      {"fighter in an entry state, the sign bit", 1 << 3, 104, 0x80000000, 99.0f, 31.0f},
      {"fighter on no block", 1 << 3, 0xFFFFFFFF, 0, 99.0f, 31.0f},
      {"fighter, NaN movement", 1 << 3, 101, 0, 99.0f, kNaN},
      {"kind 0", 0x07, 101, 0, 99.0f, 31.0f},
      {"kind 4", 4 << 3, 101, 0, 99.0f, 31.0f},
      {"kind 15", 0x78, 101, 0, 99.0f, 31.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    blocks();
    // A non-zero start tells adding to the contact sum from overwriting it.
    for (u32 i = 0; i < 9; ++i) put(block(i) + 8, 0.75f);
    rt::write32(cpu(), kColl, 0x80C10000);
    rt::write8(cpu(), kColl + 0x34, k.kind_byte);
    lk::set_answer(cpu(), kEntry, k.entry);
    // x and z are fixed and differ from dy in each case, so code that took the wrong component
    // would be noticed.
    put(kDelta, 5.0f);
    put(kDelta + 4, k.dy);
    put(kDelta + 8, -5.0f);
    cpu().regs.fpr[1] = {f64(k.value), f64(k.value)};
    check(k.what, kContact, {kGround, k.joint, kColl, 0x5A5A, 3});
  });
}

TEST_F(PindlebyBlocksLockstep, BreaksAndTheirStartFrames) {
  struct Case {
    std::string what;
    f32 damage, contact, end_frame;
    u32 max_frame;
  };
  // With a damage threshold of 50 and a scale of 20, 75.0 is 25 over, more than the scale, while
  // 57.3 is just 7.3 over. For contact the two are 30 and 2.5, so 61.0 is 31 over and 90.0 is 60
  // over. The limit 0xFFFFFF00 is -256 as a signed word, below even an end frame of 10.
  const std::vector<Case> cases = {
      {"damage and contact both over", 60.0f, 45.0f, 150.0f, 200},
      {"damage overshoot past its scale", 75.0f, 0.0f, 150.0f, 200},
      {"small damage overshoot", 57.3f, 0.0f, 150.0f, 200},
      {"damage at the threshold", 50.0f, 0.0f, 150.0f, 200},
      {"end frame at the limit", 51.0f, 0.0f, 200.0f, 200},
      {"end frame past the limit", 51.0f, 0.0f, 250.0f, 200},
      {"NaN end frame", 51.0f, 0.0f, kNaN, 200},
      {"negative limit", 51.0f, 0.0f, 10.0f, 0xFFFFFF00},
      {"contact at the threshold", 0.0f, 30.0f, 150.0f, 200},
      {"contact past its floor", 0.0f, 61.0f, 150.0f, 200},
      {"contact overshoot past its scale", 0.0f, 90.0f, 150.0f, 200},
      {"contact just under", 0.0f, 29.99f, 150.0f, 200},
      {"NaN damage", kNaN, 40.0f, 150.0f, 200},
      {"NaN contact", 0.0f, kNaN, 150.0f, 200},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    blocks();
    params(30.0f, 2.5f, 50.0f, 20.0f, 3, 1, 4, k.max_frame);
    put(kEndFrame, k.end_frame);
    for (u32 i = 0; i < 9; ++i) {
      // Even blocks start in state 0 and odd ones in state 1, so one call tries both states with
      // the same sums.
      rt::write8(cpu(), block(i) + 1, u8(i % 2));
      put(block(i) + 4, k.damage);
      put(block(i) + 8, k.contact);
    }
    check(k.what, kFrame, {kGObj});
  });
}

TEST_F(PindlebyBlocksLockstep, CountdownBrokenAndWaiting) {
  struct Case {
    std::string what;
    u32 occupied, anim_ended;
    f32 scale;
  };
  // The answers 2 and 0x80000000 are non-zero values other than 1, the second negative when
  // signed. A scale of 3.0e38 is close to the largest single, about 3.4e38, so multiplying it by
  // 1.2 would already overflow.
  const std::vector<Case> cases = {
      {"spots free", 0, 0, 1.0f}, {"spots taken", 1, 0, 1.25f}, {"animations ended", 0, 1, 0.3f},
      {"taken, animations ended", 1, 1, 3.0e38f}, {"NaN scale", 0, 0, kNaN},
      {"animations ended, answered 2", 0, 2, 0.3f}, {"animations ended, the sign bit", 0, 0x80000000, 0.3f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    blocks();
    lk::set_answer(cpu(), kOccupied, k.occupied);
    lk::set_answer(cpu(), kAnimEnded, k.anim_ended);
    put(kScale, k.scale);
    struct Block {
      u8 state;
      u32 timer, frame;
    };
    // Timers come in neighbouring pairs so that a limit between or at them shows: 0 and 1 in state
    // 2, 322 and 323 in state 3, 24 and 25 in state 4. 0x80000000 adds a timer that is negative
    // when signed.
    const Block states[] = {{2, 0, 17}, {2, 1, 0xFFFFFFFF}, {2, 0x80000000, 3}, {3, 322, 5},   {3, 323, 5},
                            {3, 400, 500}, {4, 24, 0},    {4, 25, 0},          {5, 7, 7}};
    for (u32 i = 0; i < 9; ++i) {
      rt::write8(cpu(), block(i) + 1, states[i].state);
      rt::write32(cpu(), block(i) + 0xC, states[i].timer);
      rt::write32(cpu(), block(i) + 0x10, states[i].frame);
      // Both sums are non-zero yet below their thresholds of 50 and 30, so clearing them shows.
      put(block(i) + 4, 9.0f);
      put(block(i) + 8, 4.0f);
    }
    // Nothing is reset between the four frames, so each carries on from the records the last one
    // left and a timer can cross its limit on the way.
    for (int frame = 0; frame < 4; ++frame) check(k.what + ", frame " + std::to_string(frame), kFrame, {kGObj});
  });
}

}  // namespace
}  // namespace stage_pindleby_blocks_lockstep_test
}  // namespace korv::game::stage_pindleby_blocks_lockstep_test
