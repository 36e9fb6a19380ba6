// The krossik scroll objects 9 and 10: their set-up, start callbacks and
// reset, object 9's frame, the scroll speed controller and the speed handed
// to the background layer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/tests/stage_krossik_reader_fixture.h"
#include "ppc/fp.h"

namespace korv::game::stage_krossik_reader::scroll_objects_test {
namespace {


// Runs the set-up, start, reset, frame and speed code of scroll objects 9 and 10 on guest memory,
// with stubs for callees, and compares stores, call order and arguments. Set-up chooses two
// segments, places them and leaves object 9 held until its start callback releases it. Each frame
// the controller then writes a speed word, whose negation goes to the mover; the segment code
// follows, and the publisher hands the reloaded word to object 8's record. The controller keeps
// its state in the object's own record, so tests fill that record before the call.
struct KrossikScrollObjects : KrossikReader {
  KrossikScrollObjects() {
    // memzero clears as the guest's does, so that a skipped clear shows.
    f.stub(kMemzero, [](rt::Cpu& c) {
      for (u32 k = 0; k < c.regs.gpr[4]; ++k) rt::write8(c, c.regs.gpr[3] + k, 0);
    });
    f.stub(kPlace);
  }
};

// The table at +0xF4 holds a cool-down halfword per field entry, and an entry whose halfword is
// not zero is refused. Draw 4 takes entry 4 and stores 0x8007 at +0xF4 + 8; the next two draws of
// 4 are refused, and draw 2 takes entry 2, so four draws choose two segments.
TEST_F(KrossikScrollObjects, ObjectNineDrawsTwoFreshSegmentsAndHoldsTheScroll) {
  const u32 gp = record(9);
  for (u32 k = 0; k < 24; ++k) f.set_u8(gp + 0xDC + k, 0xAA);
  for (u32 k = 0; k < 20; ++k) f.set_u8(gp + 0xF4 + k, 0x55);
  f.set_u8(gp + 0xF4 + 20, 0x77);                // after the cleared range
  f.set_u32(kField + 12 * 4, 0xABCD0005);        // only the low halfword is the id
  f.set_u32(kField + 12 * 2, 0x00010083);
  f.set_u16(kParams + 0, 0x8007);                // a negative cool-down is stored as it is
  draws = {4, 4, 4, 2};
  const mem::WriteLog log = call(kOnInit9, {object(9)});
  EXPECT_EQ(args_of(kMemzero, 3), (std::vector<u32>{gp + 0xDC, gp + 0xF4}));
  EXPECT_EQ(args_of(kMemzero, 4), (std::vector<u32>{24, 20}));
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{6, 6, 6, 6}));
  // Each clear from its own site; the first segment's one draw, the second's three from the second loop.
  EXPECT_EQ(sites(kOnInit9, kMemzero), (std::vector<u32>{4, 8}));
  EXPECT_EQ(sites(kOnInit9, kRandi), (std::vector<u32>{12, 16, 16, 16}));
  EXPECT_EQ(half(gp + 0xC4), 0x0005u);
  EXPECT_EQ(half(gp + 0xC6), 0x0083u);
  EXPECT_EQ(half(gp + 0xF4 + 8), 0x8007u);
  EXPECT_EQ(half(gp + 0xF4 + 4), 0x8007u);
  EXPECT_EQ(half(gp + 0xF4), 0u);
  EXPECT_EQ(byte(gp + 0xF4 + 20), 0x77u);
  EXPECT_EQ(args_of(kPlace, 3), std::vector<u32>{gp + 0xC4});
  EXPECT_EQ(args_of(kAtStart, 3), std::vector<u32>{object(9)});
  EXPECT_EQ(args_of(kAtStart, 4), std::vector<u32>{kStartCb9});
  // The controller's fields after the segments are placed, in the guest's order.
  const std::vector<std::string> stores = stores_in(log, gp + 0xC8, gp + 0xDC);
  // The controller begins at +0xC8: phase, hold, ramp frames left, override frames, target (-1
  // here) and, at +0xD4, the speed. Phase 0 makes the first step a holding one. The 1 at +0xD8 is
  // the held halfword, which stops the frame until the start callback clears it.
  EXPECT_EQ(stores, (std::vector<std::string>{store(gp + 0xDA, "0000"), store(gp + 0xC8, "0000"),
                                                store(gp + 0xCE, "0000"), store(gp + 0xCA, "0000"),
                                                store(gp + 0xCC, "0000"), store(gp + 0xD0, "FFFF"),
                                                store(gp + 0xD4, "00000000"), store(gp + 0xD8, "0001")}));
  EXPECT_EQ(targets().back(), kAtStart);
}

// A cool-down of 0 leaves the drawn entry's halfword at zero, so nothing refuses it the second
// time: both draws of 3 are taken, and both slots get id 4.
TEST_F(KrossikScrollObjects, ObjectNineWithoutCoolDownMayDrawOneSegmentTwice) {
  const u32 gp = record(9);
  f.set_u16(kParams + 0, 0);
  draws = {3, 3};
  call(kOnInit9, {object(9)});
  EXPECT_EQ(args_of(kRandi, 3).size(), 2u);
  EXPECT_EQ(half(gp + 0xC4), 4u);
  EXPECT_EQ(half(gp + 0xC6), 4u);
}

// 0x0101 has to become 0 in both bytes, because the frame stops on a nonzero halfword. The byte at
// +0xDA keeps 0x3C, which bounds the store to two bytes.
TEST_F(KrossikScrollObjects, TheStartCallbackOfObjectNineReleasesTheScroll) {
  f.set_u16(record(9) + 0xD8, 0x0101);
  f.set_u8(record(9) + 0xDA, 0x3C);
  call(kStartCb9, {object(9)});
  EXPECT_EQ(half(record(9) + 0xD8), 0u);
  EXPECT_EQ(byte(record(9) + 0xDA), 0x3Cu);
}

// The slot at +0xC4 takes the sequence's second entry and the slot at +0xC6 its first: 5 leads to
// field entry 5 and id 6, 2 to field entry 2 and id 0x93. +0xE0 is left at 2, past the two entries
// used.
TEST_F(KrossikScrollObjects, ObjectTenStartsFromTheSecondSequenceEntry) {
  const u32 gp = record(10);
  f.set_u16(kSequence + 0, 2);
  f.set_u16(kSequence + 2, 5);
  f.set_u32(kField + 12 * 5, 0xABCD0006);
  f.set_u32(kField + 12 * 2, 0x12340093);
  f.set_u8(gp + 0xD8, 0x7F);
  const mem::WriteLog log = call(kOnInit10, {object(10)});
  EXPECT_EQ(half(gp + 0xC4), 0x0006u);
  EXPECT_EQ(half(gp + 0xC6), 0x0093u);
  EXPECT_EQ(args_of(kPlace, 3), std::vector<u32>{gp + 0xC4});
  EXPECT_EQ(args_of(kAtStart, 4), std::vector<u32>{kStartCb10});
  EXPECT_EQ(targets().back(), kAtStart);
  // Each flag alone, the low three bits kept; then the controller, then held.
  EXPECT_EQ(stores_in(log, gp + 0xC8, gp + 0xE8),
            (std::vector<std::string>{store(gp + 0xDC, "0000"), store(gp + 0xE0, "0002"), store(gp + 0xDE, "0000"),
                                      store(gp + 0xD8, "3F"), store(gp + 0xD8, "1F"), store(gp + 0xD8, "0F"),
                                      store(gp + 0xD8, "07"), store(gp + 0xDA, "0000"), store(gp + 0xE4, "00000000"),
                                      store(gp + 0xC8, "0000"), store(gp + 0xCE, "0000"), store(gp + 0xCA, "0000"),
                                      store(gp + 0xCC, "0000"), store(gp + 0xD0, "FFFF"), store(gp + 0xD4, "00000000"),
                                      store(gp + 0xD8, "87")}));
}

// Each of the 217 ids is asked for its callback, and kTouch is installed, with the Ground record
// as its data, just where the answer is null, so a callback already in place is not replaced. Here
// the even ids answer null, 109 in all.
TEST_F(KrossikScrollObjects, ObjectTensStartCallbackWatchesOnlyJointsWithoutACallback) {
  const u32 gp = record(10);
  // Joint ids -300, -297, ...: the list is read sign-extended.
  for (u32 i = 0; i < 217; ++i) f.set_u16(kJointList + 2 * i, u16(3 * i - 300));
  f.set_u16(kJointList + 2 * 217, 0x0777);  // past the list
  f.stub(kGetCb1, [](rt::Cpu& c) {
    const u32 j = c.regs.gpr[3];
    rt::write32(c, c.regs.gpr[4], j % 2 == 0 ? 0 : 0x80123450);
    rt::write32(c, c.regs.gpr[5], 0x9999);
  });
  f.set_u8(gp + 0xD8, 0xFF);
  call(kStartCb10, {object(10)});
  EXPECT_EQ(byte(gp + 0xD8), 0x7Fu);
  const auto gets = f.calls_to(kGetCb1);
  ASSERT_EQ(gets.size(), 217u);
  std::vector<u32> expected_set;
  for (u32 i = 0; i < 217; ++i) {
    const u32 j = u32(i32(3 * i) - 300);
    EXPECT_EQ(gets[i].arg(3), j);
    EXPECT_EQ(gets[i].arg(4), gets[i].sp + 8);
    EXPECT_EQ(gets[i].arg(5), gets[i].sp + 16);
    if (j % 2 == 0) expected_set.push_back(j);
  }
  EXPECT_EQ(args_of(kSetCb1, 3), expected_set);
  for (const auto& c : f.calls_to(kSetCb1)) {
    EXPECT_EQ(c.arg(4), gp);
    EXPECT_EQ(c.arg(5), kTouch);
  }
}

// Set-up is reduced to raising the top bit at +0xD8. With that the test can tell that the reset
// clears the bit after set-up; a clear before it would leave the bit set.
struct KrossikObjectTenReset : KrossikScrollObjects {
  KrossikObjectTenReset() {
    f.stub(kOnInit10, [](rt::Cpu& c) {
      const u32 gp = rt::read32(c, c.regs.gpr[3] + 0x2C);
      rt::write8(c, gp + 0xD8, rt::read8(c, gp + 0xD8) | 0x80);
    });
  }
};

// 0xFFFF marks an empty slot, which is neither looked up nor ended. A filled slot's id becomes an
// object through kMapGObj, and that object goes to kEnd before set-up runs and chooses new
// segments for the slots.
TEST_F(KrossikObjectTenReset, EndsTheSegmentsInPlayAndRunsAtOnce) {
  struct Case {
    u16 upper, lower;
    std::vector<u32> ended;
  };
  for (const Case& c : {Case{3, 0xFFFF, {object(3)}}, Case{0xFFFF, 5, {object(5)}}, Case{2, 6, {object(2), object(6)}},
                        Case{0xFFFF, 0xFFFF, {}}}) {
    f.clear_calls();
    const u32 gp = record(10);
    f.set_u16(gp + 0xC4, c.upper);
    f.set_u16(gp + 0xC6, c.lower);
    f.set_u8(gp + 0xD8, 0x05);
    f.cpu().regs.gpr[3] = 0x1234;
    call(kReset10, {object(10)});
    EXPECT_EQ(args_of(kEnd, 3), c.ended) << c.upper << " " << c.lower;
    // The first segment's look-up and end from the first sites, the second's from the second.
    std::vector<u32> looked, ended;
    // Return offsets grow by 4 per call site. Between the look-up (4) and the end (12) lies the
    // null assert at 8; the second slot has 16, 20 and 24 in the same way.
    if (c.upper != 0xFFFF) {
      looked.push_back(4);
      ended.push_back(12);
    }
    if (c.lower != 0xFFFF) {
      looked.push_back(16);
      ended.push_back(24);
    }
    EXPECT_EQ(sites(kReset10, kMapGObj), looked);
    EXPECT_EQ(sites(kReset10, kEnd), ended);
    EXPECT_EQ(args_of(kOnInit10, 3), std::vector<u32>{object(10)});
    // Set-up turns 0x05 into 0x85 and the reset clears the top bit again, the same bit the start
    // callback would clear.
    EXPECT_EQ(byte(gp + 0xD8), 0x05u);
    EXPECT_EQ(r3(), 0u);
    EXPECT_EQ(targets().back(), kOnInit10);
  }
}

TEST_F(KrossikObjectTenReset, AMissingSegmentObjectStopsInItsAssert) {
  f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u16(record(10) + 0xC4, 3);
  f.set_u16(record(10) + 0xC6, 4);
  expect_assert(kReset10, {object(10)}, kFile, 1141, kNoObject);
  EXPECT_EQ(f.calls_to(kAssert).back().lr - kReset10, 8u);
  f.set_u16(record(10) + 0xC4, 0xFFFF);
  expect_assert(kReset10, {object(10)}, kFile, 1146, kNoObject);
  EXPECT_EQ(f.calls_to(kAssert).back().lr - kReset10, 20u);
  EXPECT_TRUE(f.calls_to(kEnd).empty());
}

struct KrossikObjectNineFrame : KrossikScrollObjects {
  static constexpr u32 gp = record(9);
  KrossikObjectNineFrame() {
    f.stub(kSpeedCtl, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(1.5f));
      c.regs.gpr[3] = 0;
    });
    // The mover leaves a double in f1 that the segment code gets rounded.
    f.stub(kMover, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0 + std::ldexp(1.0, -40), 7.0}; });
    // The segment code overwrites the frame's speed word: the publisher sees the word reloaded.
    f.stub(kAdvance, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[1] + 16, bits(9.25f)); });
    f.stub(kPublish);
  }
};

TEST_F(KrossikObjectNineFrame, HeldDoesNothing) {
  for (const u16 held : {u16(1), u16(0x0100), u16(0x8000)}) {
    f.clear_calls();
    f.set_u16(gp + 0xD8, held);
    const mem::WriteLog log = call(kProc9, {object(9)});
    EXPECT_TRUE(f.calls().empty()) << held;
    EXPECT_LE(log.size(), 1u) << held;  // the back chain at most
  }
}

TEST_F(KrossikObjectNineFrame, RunsTheControllerMoverSegmentsAndPublisher) {
  f.set_u16(gp + 0xD8, 0);
  call(kProc9, {object(9)});
  EXPECT_EQ(targets(), (std::vector<u32>{kSpeedCtl, kMover, kAdvance, kPublish}));
  const auto ctl = f.calls_to(kSpeedCtl)[0];
  EXPECT_EQ(ctl.arg(3), gp + 0xC8);
  // The controller writes into the frame's stack word at sp + 16, the same word the segment stub
  // later overwrites with 9.25.
  EXPECT_EQ(ctl.arg(4), ctl.sp + 16);
  EXPECT_EQ(ctl.arg(5), kRandomTarget);
  EXPECT_EQ(ctl.arg(6), object(9));
  const auto mover = f.calls_to(kMover)[0];
  EXPECT_EQ(mover.arg(3), gp + 0xC4);
  EXPECT_EQ(mover.farg(1), -1.5);
  const auto advance = f.calls_to(kAdvance)[0];
  EXPECT_EQ(advance.arg(3), gp + 0xC4);
  EXPECT_EQ(advance.arg(4), kRandomSegment);
  EXPECT_EQ(advance.arg(5), object(9));
  // 1 + 2^-40 rounds to 1.0, as singles just above 1 lie 2^-23 apart; an f1 passed on unrounded
  // would fail here.
  EXPECT_EQ(advance.farg(1), 1.0);
  EXPECT_EQ(f.calls_to(kPublish)[0].farg(1), 9.25);
}

// The negation has to flip the sign bit and keep the payload, 0x7FC12345 to 0xFFC12345.
// Subtracting from zero would not do, as a NaN operand keeps its own sign.
TEST_F(KrossikObjectNineFrame, ANaNSpeedReachesTheMoverWithItsSignFlipped) {
  f.set_u16(gp + 0xD8, 0);
  f.stub(kSpeedCtl, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x7FC12345); });
  f.stub(kMover);
  in_both_fp_modes([&] {
    f.clear_calls();
    call(kProc9, {object(9)});
    const f64 m = f.calls_to(kMover)[0].farg(1);
    EXPECT_TRUE(std::isnan(m));
    EXPECT_TRUE(std::signbit(m));
    EXPECT_EQ(ppc::stfs_bits(m), 0xFFC12345u);
  });
}

// The controller at Ground +0xC8 of object 9, its output word in kOut.
struct KrossikSpeedController : KrossikReader {
  static constexpr u32 ctl = record(9) + 0xC8;
  KrossikSpeedController() {
    // Entry k of the speed list at +4 is 10 + 3k, so target 2 means a speed of 16.
    for (u32 k = 0; k < 12; ++k) f.set_f32(kParams + 4 + 4 * k, 10.0f + 3 * k);
    f.set_u16(kParams + 0x34, 6);
    f.set_f32(kParams + 0x3C, 1.75f);
    scale(3.0);
    f.stub(kRandomTarget, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], 0xABCD0010);
      c.regs.gpr[3] = 0x12340003;
    });
  }
  void state(u16 phase, u16 hold, u16 left, u16 override_frames, u16 target, f32 speed) {
    f.set_u16(ctl + 0, phase);
    f.set_u16(ctl + 2, hold);
    f.set_u16(ctl + 4, left);
    f.set_u16(ctl + 6, override_frames);
    f.set_u16(ctl + 8, target);
    f.set_f32(ctl + 12, speed);
  }
  // The chooser is an argument and is called through a register. Its low two bits are set here; a
  // PowerPC register branch ignores them, so the call still lands on kRandomTarget.
  mem::WriteLog step() { return call(kSpeedCtl, {ctl, kOut, kRandomTarget + 3, object(9)}); }
};

// The sign is taken before the decrement: hold 0 goes to 0xFFFF without choosing, and the next
// frame chooses. 0x8000 chooses although its decrement is 0x7FFF. A hold of 5 therefore lasts six
// frames, and the seventh chooses.
TEST_F(KrossikSpeedController, HoldingCountsDownAndChoosesAfterTheHold) {
  struct Case {
    u16 hold;
    bool chooses;
    u16 hold_after;
  };
  for (const Case& c : {Case{5, false, 4}, Case{0, false, 0xFFFF}, Case{0xFFFF, true, 0x0010},
                        Case{0x8000, true, 0x0010}}) {
    f.clear_calls();
    state(0, c.hold, 9, 0, 2, 4.5f);
    const mem::WriteLog log = step();
    EXPECT_EQ(r3(), 1u) << c.hold;
    EXPECT_EQ(half(ctl + 2), c.hold_after) << c.hold;
    EXPECT_EQ(single(kOut), 4.5f) << c.hold;  // the choosing frame still reports the old speed
    EXPECT_EQ(single(ctl + 12), 4.5f);
    ASSERT_EQ(f.calls_to(kRandomTarget).size(), c.chooses ? 1u : 0u) << c.hold;
    if (!c.chooses) {
      EXPECT_EQ(half(ctl + 0), 0u);
      continue;
    }
    const auto pick = f.calls_to(kRandomTarget)[0];
    EXPECT_EQ(pick.arg(3), object(9));
    EXPECT_EQ(pick.arg(4), pick.sp + 24);
    EXPECT_EQ(half(ctl + 8), 3u);
    EXPECT_EQ(half(ctl + 0), 1u);
    EXPECT_EQ(half(ctl + 4), 6u);
    // The decrement, then target, hold, phase and ramp length in this order.
    const std::vector<std::string> stores = stores_in(log, ctl, ctl + 16);
    ASSERT_GE(stores.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(stores.end() - 4, stores.end()),
              (std::vector<std::string>{store(ctl + 8, "0003"), store(ctl + 2, "0010"), store(ctl + 0, "0001"),
                                        store(ctl + 4, "0006")}));
  }
}

// The count is lowered first and then divides the rest of the way: 4 left becomes 3, and 4.1 moves
// by (16 - 4.1) / 3 to about 8.07. When the count reaches 0 the target speed itself is stored, the
// phase returns to 0 and the result is 1.
TEST_F(KrossikSpeedController, RampingStepsTowardTheTargetAndLandsOnIt) {
  struct Case {
    u16 left;
    u16 target;
    f32 speed;
    u32 result;
    f32 expected;
    u16 phase_after;
  };
  const f64 t2 = 16.0, s = 4.1f;
  const f32 frac3 = f32(ppc::fadds(s, ppc::fdivs(ppc::fsubs(t2, s), 3.0)));
  const f32 back = f32(ppc::fadds(s, ppc::fdivs(ppc::fsubs(t2, s), -1.0)));
  in_both_fp_modes([&] {
  for (const Case& c : {Case{4, 2, 4.1f, 0, frac3, 1}, Case{1, 2, 4.1f, 1, 16.0f, 0},
                        // ramp_left 0 counts to -1, a step away from the target
                        Case{0, 2, 4.1f, 0, back, 1},
                        // index -1 reads the word before the speed list
                        Case{1, 0xFFFF, 4.1f, 1, 3.0f, 0}}) {
    f.set_f32(kParams + 0, 3.0f);
    state(1, 0x4444, c.left, 0, c.target, c.speed);
    step();
    EXPECT_EQ(r3(), c.result) << c.left;
    EXPECT_EQ(bits(single(ctl + 12)), bits(c.expected)) << c.left;
    EXPECT_EQ(bits(single(kOut)), bits(c.expected)) << c.left;
    EXPECT_EQ(half(ctl + 0), c.phase_after) << c.left;
    EXPECT_EQ(half(ctl + 4), u16(c.left - 1)) << c.left;
    // The hold chosen before the ramp has to survive it, since the holding phase counts it down
    // next.
    EXPECT_EQ(half(ctl + 2), 0x4444u);
    EXPECT_TRUE(f.calls_to(kRandomTarget).empty());
  }
  });
}

TEST_F(KrossikSpeedController, OtherPhasesOnlyReport) {
  state(2, 0, 3, 0, 1, 7.0f);
  const mem::WriteLog log = step();
  EXPECT_EQ(r3(), 1u);
  EXPECT_EQ(single(kOut), 7.0f);
  EXPECT_TRUE(stores_in(log, ctl, ctl + 16).empty());
}

// The override replaces just the reported word: 1.75 * 3.0 = 5.25 goes out while the stored speed
// stays 7 and the hold still falls from 5 to 4. The count is tested against zero, not for sign, so
// 0xFFFF is active and becomes 0xFFFE.
TEST_F(KrossikSpeedController, TheOverrideReportsTheFactorTimesTheScaleAndCountsDown) {
  for (const u16 frames : {u16(2), u16(0xFFFF)}) {
    f.clear_calls();
    state(0, 5, 0, frames, 1, 7.0f);
    step();
    EXPECT_EQ(single(kOut), 5.25f) << frames;
    EXPECT_EQ(half(ctl + 6), u16(frames - 1)) << frames;
    EXPECT_EQ(single(ctl + 12), 7.0f);
    EXPECT_EQ(half(ctl + 2), 4u);
    EXPECT_EQ(f.calls_to(kScale).size(), 1u);
  }
  f.clear_calls();
  state(0, 5, 0, 0, 1, 7.0f);
  step();
  EXPECT_TRUE(f.calls_to(kScale).empty());
  EXPECT_EQ(single(kOut), 7.0f);
}

TEST_F(KrossikSpeedController, TheScriptedChoiceIsKeptToItsLowHalfwords) {
  // The ported scripted chooser hands back a sign-extended target and hold word.
  const u32 gp = record(10), ctl10 = gp + 0xC8, targets = 0x80690000, holds = 0x80690100;
  f.set_u32(kParams + 0xB0, targets);
  f.set_u32(kParams + 0xB4, holds);
  f.set_u16(targets + 2, 0xFFFE);
  f.set_u16(holds + 2, 0x8010);
  // Position 1 picks the second halfword of both lists and is then raised to 2. The answers are
  // negative words, of which the controller stores the low halves.
  f.set_u16(gp + 0xDE, 1);
  f.set_u16(ctl10 + 0, 0);
  f.set_u16(ctl10 + 2, 0xFFFF);
  f.set_f32(ctl10 + 12, 2.0f);
  call(kSpeedCtl, {ctl10, kOut, kScriptedTarget, object(10)});
  EXPECT_EQ(r3(), 1u);
  EXPECT_EQ(half(ctl10 + 8), 0xFFFEu);
  EXPECT_EQ(half(ctl10 + 2), 0x8010u);
  EXPECT_EQ(half(ctl10 + 0), 1u);
  EXPECT_EQ(half(gp + 0xDE), 2u);
  EXPECT_EQ(single(kOut), 2.0f);
}

// The double is stored as a single: 1 + 2^-30 becomes 1.0, and the NaN 0x7FF8000020000000 becomes
// 0x7FC00001, because bit 29 of the double is bit 0 of the single.
TEST_F(KrossikReader, ThePublisherStoresTheSpeedInTheBackgroundRecord) {
  for (const auto& [in, out] : std::vector<std::pair<f64, u32>>{{1.0 + std::ldexp(1.0, -30), bits(1.0f)},
                                                                  {-2.5, bits(-2.5f)},
                                                                  {std::bit_cast<f64>(0x7FF8000020000000ull),
                                                                   0x7FC00001u}}) {
    f.clear_calls();
    f.cpu().regs.fpr[1] = {in, in};
    call(kPublish);
    EXPECT_EQ(word(record(8) + 0xC4), out);
    EXPECT_EQ(args_of(kMapGObj, 3), std::vector<u32>{8});
  }
}

TEST_F(KrossikReader, ThePublisherAssertsWithoutTheBackgroundObject) {
  result(kMapGObj, 0);
  expect_assert(kPublish, {}, kFile, 2615, 0x804D4734);
  result(kMapGObj, object(8));
  f.set_u32(object(8) + 0x2C, 0);
  expect_assert(kPublish, {}, kFile, 2616, 0x804D473C);
}

}  // namespace
}  // namespace korv::game::stage_krossik_reader::scroll_objects_test
