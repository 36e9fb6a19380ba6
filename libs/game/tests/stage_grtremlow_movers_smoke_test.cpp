// The race-track stage's block-dispatched movers on the port fixture: the
// crossing object's idle, armed and moving frames, the centre-stop
// runner's spawn, stop and hand-over, and the track update's contact frame
// and gate phase.
#include <gtest/gtest.h>

#include <vector>

#include "stage_grtremlow_objects_fixture.h"

namespace korv::game::stage_grtremlow_objects::movers {
namespace {


// Lists the callee addresses in call order, so comparing the whole vector checks the sequence as
// well as the set of calls.
std::vector<u32> targets_of(const testing::PortFixture& f) {
  std::vector<u32> out;
  for (const auto& c : f.calls()) out.push_back(c.target);
  return out;
}
// Lists where each call returns to. Two calls of the same callee look alike by target, so this is
// what ties a call to its site in the port.
std::vector<u32> return_addresses(const testing::PortFixture& f) {
  std::vector<u32> out;
  for (const auto& c : f.calls()) out.push_back(c.lr);
  return out;
}

// ---- The crossing object ----

struct TremlowCrossing : TremlowObjects {
  // The first two parameters set the height range: in the tests below a draw of 0 gives an offset
  // of 2.0 and a draw of 1 gives 3.0.
  TremlowCrossing() {
    param(0xF4, 2.0f);
    param(0xF8, 4.5f);
    param(0x12C, 2.0f);
    param(0x130, 0.5f);
    param(0x124, 4.0f);
    param(0x128, 1.0f);
  }
  u8 state() { return rt::read8(cpu, kGround + 0xC4); }
};

TEST_F(TremlowCrossing, IdleWithoutRequestRunsOnlyThePreludeAndTheCollision) {
  // Kept to check at the end that the port gives back the stack it took.
  const u32 sp = cpu.regs.gpr[1];
  run(kCrossing);
  EXPECT_EQ(targets_of(f), (std::vector<u32>{kFloor, kAtan2, kScale, kEuler, kVecAdd, kScale, kEuler, kVecAdd,
                                             kMapGObj, kUpdateColl}));
  EXPECT_EQ(return_addresses(f), (std::vector<u32>{0x801EA0D4, 0x801EA110, 0x801EA118, 0x801EA144, 0x801EA150,
                                                   0x801EA154, 0x801EA184, 0x801EA190, 0x801EA1C4, 0x801EAB20}));
  EXPECT_EQ(state(), 0);
  EXPECT_EQ(cpu.regs.gpr[1], sp);
  const auto euler = f.calls_to(kEuler);
  const u32 frame = euler[0].sp;
  EXPECT_EQ(euler[0].arg(3), frame + 132);
  EXPECT_EQ(euler[1].arg(3), frame + 120);
  EXPECT_EQ(f32_of(cpu, frame + 132), 8.0f);   // 8 x s x 0.5
  EXPECT_EQ(f32_of(cpu, frame + 120), -8.0f);
  EXPECT_EQ(f.calls_to(kUpdateColl)[0].arg(3), kGObj);
  // The fixture's map lookup answers 32 with the car object, which is where the port finds the
  // request word.
  EXPECT_EQ(f.calls_to(kMapGObj)[0].arg(3), 32u);
}

TEST_F(TremlowCrossing, IdleWithRequestArmsAndKeepsTheRequest) {
  f.set_u32(kCarGround + 0xD0, 1);
  // Nonzero values are planted so that the zeros checked below must come from stores made while
  // arming.
  for (const u32 off : {0xC8u, 0xCCu, 0xD0u}) f.set_u32(kGround + off, 9);
  run(kCrossing);
  EXPECT_EQ(state(), 1);
  for (const u32 off : {0xC8u, 0xCCu, 0xD0u}) EXPECT_EQ(rt::read32(cpu, kGround + off), 0u) << off;
  // Arming reads the request but leaves it standing. It is cleared when the crossing ends, as the
  // moving test checks.
  EXPECT_EQ(rt::read32(cpu, kCarGround + 0xD0), 1u);
}

TEST_F(TremlowCrossing, ArmedDelayOnlyCountsDown) {
  // State 1 is the armed state. With a delay of 2 this frame only brings it to 1, and the absence
  // of a memzero call shows that no entry was attempted.
  f.set_u8(kGround + 0xC4, 1);
  f.set_u32(kGround + 0xC8, 2);
  run(kCrossing);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xC8), 1u);
  EXPECT_TRUE(f.calls_to(kMemzero).empty());
  EXPECT_EQ(state(), 1);
}

TEST_F(TremlowCrossing, EntryAttemptPlacesAndShowsTheJointAtTheRightEdge) {
  // The delay word is left at zero, so the attempt happens in this same frame. The height draw of
  // 1 gives offset 3, and floor 5 + 3 = 8 is the joint's height; the direction draw of 0 is stored
  // as 0xFF, a signed -1, and starts the object at the right blast line, x = 200.
  f.set_u8(kGround + 0xC4, 1);
  draws = {1, 0};  // the height draw, then the direction: right edge, toward -x
  run(kCrossing);
  EXPECT_EQ(state(), 2);
  EXPECT_EQ(rt::read8(cpu, kGround + 0xC5), 0xFF);
  EXPECT_EQ(ground_f32(0xD4), 3.0f);
  EXPECT_EQ(joint_f32(0x38), 200.0f);
  EXPECT_EQ(joint_f32(0x3C), 8.0f);
  EXPECT_EQ(ground_f32(0xDC), 8.0f);
  const auto randi = f.calls_to(kRandi);
  ASSERT_EQ(randi.size(), 2u);
  EXPECT_EQ(randi[0].arg(3), 2u);
  EXPECT_EQ(randi[1].arg(3), 2u);
  EXPECT_EQ(randi[0].lr, 0x801EA29Cu);
  EXPECT_EQ(randi[1].lr, 0x801EA34Cu);
  const auto show = f.calls_to(kClearFlagsAll);
  ASSERT_EQ(show.size(), 1u);
  EXPECT_EQ(show[0].arg(3), kJoint);
  // The same 0x10 flag is cleared here to show the joint and set again to hide it when the object
  // leaves.
  EXPECT_EQ(show[0].arg(4), 0x10u);
  const auto slot_test = f.calls_to(kVehicleBlock).at(0);
  EXPECT_EQ(slot_test.arg(3), kJoint);
  EXPECT_EQ(slot_test.arg(5), 0u);
  EXPECT_EQ(f32(slot_test.farg(1)), 20.0f);  // 1.25 x (8 x s)
  EXPECT_EQ(f32(slot_test.farg(2)), 12.0f);  // 6 x s
}

TEST_F(TremlowCrossing, BlockedEntryKeepsTheDrawsAndStaysArmed) {
  f.set_u8(kGround + 0xC4, 1);
  // Both draws are stored before the blocker test, so a refused entry still leaves its direction
  // (1) and height offset (2.0) in the record. The state stays 1 and the joint stays hidden.
  blocked = 1;
  draws = {0, 1};
  run(kCrossing);
  EXPECT_EQ(state(), 1);
  EXPECT_EQ(rt::read8(cpu, kGround + 0xC5), 1);
  EXPECT_EQ(ground_f32(0xD4), 2.0f);
  EXPECT_TRUE(f.calls_to(kClearFlagsAll).empty());
  EXPECT_TRUE(f.calls_to(kCamRight).empty());
}

TEST_F(TremlowCrossing, MovingFrameStepsDownDriftsAndLeavesPastTheFarEdge) {
  f.set_u8(kGround + 0xC4, 2);
  // Direction 1 is toward +x, so the edge that ends this crossing is the right blast line at 200.
  f.set_u8(kGround + 0xC5, 1);
  // Both countdowns start above zero, so the frame only decrements them and keeps the planted
  // speeds. That is why no random draw is expected at the end.
  f.set_u32(kGround + 0xCC, 5);
  f.set_u32(kGround + 0xD0, 5);
  f.set_f32(kGround + 0xD4, 1.0f);
  f.set_f32(kGround + 0xE4, 10.0f);
  f.set_f32(kGround + 0xE8, 0.25f);
  f.set_u32(kCarGround + 0xD0, 1);
  // The height starts at 8 above a target of 6. One step down of 0.5 gives 7.5 and the planted
  // drift of 0.25 makes it 7.75, while x goes from 195 to 205, past the line at 200.
  set_translation(195.0f, 8.0f, 0.0f);
  run(kCrossing);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xCC), 4u);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xD0), 4u);
  EXPECT_EQ(ground_f32(0xDC), 6.0f);     // floor 5 + height offset 1
  EXPECT_EQ(joint_f32(0x3C), 7.75f);     // 8 - 0.5, then the drift
  EXPECT_EQ(joint_f32(0x38), 205.0f);
  EXPECT_EQ(state(), 0);
  // Leaving clears the request in the car's record, so the idle state does not arm again on its
  // own next frame.
  EXPECT_EQ(rt::read32(cpu, kCarGround + 0xD0), 0u);
  EXPECT_EQ(ground_f32(0xE4), 0.0f);
  const auto hide = f.calls_to(kSetFlagsAll);
  ASSERT_EQ(hide.size(), 1u);
  EXPECT_EQ(hide[0].arg(4), 0x10u);
  EXPECT_EQ(f.calls_to(kVehicleQuery).at(0).lr, 0x801EA5F8u);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
}

TEST_F(TremlowCrossing, RunOutCountdownsDrawBothSpeeds) {
  // Both countdown words are left at zero, so this one frame redraws the two countdowns and the
  // two speeds.
  f.set_u8(kGround + 0xC4, 2);
  f.set_u8(kGround + 0xC5, 0xFF);
  param(0xFC, 1.0f);
  param(0x100, 3.0f);    // 8 quanta
  param(0x104, 0.5f);
  param(0x108, 1.5f);    // 4 quanta
  // The countdown limits 10 and 30 give a draw of 20. An answer of 7 makes the first countdown 10
  // + 7 = 17, and an answer of 5 makes the second 10 + 5 = 15.
  param_s32(0x10C, 10);
  param_s32(0x110, 30);
  // Answers are handed out in call order, so a swapped pair of draws would change the stored
  // values. With quanta of 0.25, the 3 gives 0.75 toward -x, and the 2 gives 0.5, which times 1.5
  // is 0.75.
  draws = {7, 3, 5, 2, 1};
  set_translation(0.0f, 8.0f, 0.0f);
  run(kCrossing);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xCC), 17u);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xD0), 15u);
  EXPECT_EQ(ground_f32(0xE4), -0.75f);  // 3 quanta toward -x
  EXPECT_EQ(ground_f32(0xE8), 0.75f);   // 2 quanta, boosted by 1.5
  std::vector<u32> counts;
  for (const auto& c : f.calls_to(kRandi)) counts.push_back(c.arg(3));
  EXPECT_EQ(counts, (std::vector<u32>{20, 8, 20, 4, 2}));
}

// ---- The centre-stop runner ----

struct TremlowRunner : TremlowObjects {
  // The tests below show three of these at work: 3.0 is the riding height above the floor, 1.5 the
  // forward speed and 40 the length of the stop in frames.
  TremlowRunner() {
    param(0xCC, 3.0f);
    param(0xD0, 1.5f);
    param(0xD4, 0.5f);
    param(0xD8, 40.0f);
    param(0xE4, 4.0f);
    param(0xE8, 1.0f);
    param(0xEC, 4.0f);
    param(0xF0, 1.0f);
  }
  u8 state() { return rt::read8(cpu, kGround + 0xC4); }
  // Car records are 0x54 bytes apart. The tests treat the byte at +1 as the slot's state, where
  // zero means free.
  u32 car_slot(u32 i) { return kCarGround + 0xE4 + 0x54 * i; }
};

TEST_F(TremlowRunner, IdleSpawnsBeyondTheLeftEdgeAtRidingHeight) {
  // A spawn needs this request word. One running car, planted in slot 1, does not hold it back.
  f.set_u32(kCarGround + 0xCC, 1);
  f.set_u8(car_slot(1) + 1, 3);
  run(kRunner);
  EXPECT_EQ(state(), 1);
  // The spawn point is 12 beyond the left blast line at -210. The height of 8 checked next is
  // floor 5 plus the riding height of 3.
  EXPECT_EQ(joint_f32(0x38), -222.0f);
  EXPECT_EQ(joint_f32(0x3C), 8.0f);
  EXPECT_EQ(ground_f32(0xD0), 8.0f);
  EXPECT_EQ(ground_f32(0xD8), 1.5f);
  const auto show = f.calls_to(kClearFlagsAll);
  ASSERT_EQ(show.size(), 1u);
  EXPECT_EQ(show[0].lr, 0x801E9780u);
  // The runner passes 1 here where the crossing object passes 0, so the two ports' blocker tests
  // differ in this argument.
  EXPECT_EQ(f.calls_to(kVehicleBlock).at(0).arg(5), 1u);
  EXPECT_EQ(f.calls_to(kCarJointBlock).at(0).lr, 0x801E964Cu);
  // The spawning frame runs no motion step: one camera box only.
  EXPECT_EQ(f.calls_to(kCamRight).size(), 1u);
}

TEST_F(TremlowRunner, IdleWaitsWhileTwoCarsRun) {
  f.set_u32(kCarGround + 0xCC, 1);
  // Two slots with a nonzero state are enough to hold the spawn back even though the request is
  // set. The collision update still runs in such a waiting frame.
  f.set_u8(car_slot(0) + 1, 3);
  f.set_u8(car_slot(2) + 1, 1);
  run(kRunner);
  EXPECT_EQ(state(), 0);
  EXPECT_TRUE(f.calls_to(kMemzero).empty());
  EXPECT_EQ(f.calls_to(kUpdateColl).at(0).lr, 0x801E9F18u);
}

TEST_F(TremlowRunner, BlockedSpawnGoesAboveTheCamera) {
  f.set_u32(kCarGround + 0xCC, 1);
  // A blocked runner still enters state 1, but high above the view instead of at riding height 8.
  // The first blocker answers the question, so the second test is not made.
  blocked = 1;
  run(kRunner);
  EXPECT_EQ(state(), 1);
  EXPECT_EQ(joint_f32(0x3C), 127.0f);  // camera top 120 + 7
  EXPECT_TRUE(f.calls_to(kCarJointBlock).empty());
}

TEST_F(TremlowRunner, StopEndClaimsTheFirstFreeCarSlotAndDrivesOn) {
  // State 2 with its countdown at zero is the last frame of the stop.
  f.set_u8(kGround + 0xC4, 2);
  f.set_u32(kGround + 0xC8, 0);
  // Slot 0 is in use, so slot 1 is the first free one. Its word at +4 is planted with 77 to show
  // that claiming clears it, and slot 2 must stay free because one slot is claimed.
  f.set_u8(car_slot(0) + 1, 3);
  f.set_u32(car_slot(1) + 4, 77);
  run(kRunner);
  EXPECT_EQ(state(), 3);
  EXPECT_EQ(rt::read8(cpu, car_slot(1) + 1), 2);
  EXPECT_EQ(rt::read32(cpu, car_slot(1) + 4), 0u);
  EXPECT_EQ(rt::read8(cpu, car_slot(2) + 1), 0);
  // The motion step: tilt eased toward the slope, one bounded rise, the move.
  EXPECT_EQ(ground_f32(0xCC), 0.25f);
  EXPECT_EQ(joint_f32(0x24), 0.0625f);
  EXPECT_EQ(ground_f32(0xD0), 8.0f);
  // The target height is 8, but the joint starts at 0 and climbs just 1.0 in this frame.
  EXPECT_EQ(joint_f32(0x3C), 1.0f);
  EXPECT_EQ(joint_f32(0x38), 1.5f);
}

TEST_F(TremlowRunner, EnteringPastTheCentreStops) {
  f.set_u8(kGround + 0xC4, 1);
  // Just right of the centre at x = 0 is enough to end the entry. The countdown is loaded with 40
  // and the speed drops to zero at once.
  set_translation(0.5f, 0.0f, 0.0f);
  run(kRunner);
  EXPECT_EQ(state(), 2);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xC8), 40u);
  EXPECT_EQ(ground_f32(0xD8), 0.0f);
}

TEST_F(TremlowRunner, LeavingPastTheRightEdgeHandsTheJointOver) {
  f.set_u8(kGround + 0xC4, 3);
  f.set_u32(kCarGround + 0xCC, 1);
  // This x lies past the right blast line at 200, so the run ends in this frame.
  set_translation(213.0f, 0.0f, 0.0f);
  f.set_f32(kJoint + 0x24, 0.5f);
  run(kRunner);
  EXPECT_EQ(state(), 0);
  EXPECT_EQ(rt::read32(cpu, kCarGround + 0xCC), 0u);
  EXPECT_EQ(rt::read32(cpu, kCarGround + 0xC8), 1u);
  // The hand-over leaves the joint's address in the car's record, next to a flag set to 1, and
  // clears the request that started the run.
  EXPECT_EQ(rt::read32(cpu, kCarGround + 0xE0), kJoint);
  EXPECT_EQ(f.calls_to(kSetFlagsAll).at(0).lr, 0x801E9910u);
  EXPECT_EQ(ground_f32(0xD8), 0.0f);
}

// ---- The track update ----

struct TremlowTrack : TremlowObjects {
  static constexpr u32 kEntries = 0x803E2ED8;
  TremlowTrack() {
    param(0x00, 3.0f);
    param(0x6C, 0.5f);
    param(0x70, 100.0f);
    param(0x74, 0.5f);
    f.stub(kVecSub, [](rt::Cpu& c) { combine(c, -1.0f); });
    f.stub(kVecAdd, [](rt::Cpu& c) { combine(c, 1.0f); });
    // The world position goes to the address in r5 and is the same for any joint, so the expected
    // contact point does not depend on a real joint tree.
    f.stub(kLocalToWorld, [](rt::Cpu& c) {
      const f32 p[3] = {50.0f, 0.0f, 0.25f};
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, std::bit_cast<u32>(p[k]));
    });
    // Twelve entries of 20 bytes each. Two fields get values and the others stay zero, which is
    // why the end joint read in the contact test is 0.
    for (u32 i = 0; i < 12; ++i) {
      f.set_f32(kEntries + 20 * i + 8, 10.0f);
      f.set_f32(kEntries + 20 * i + 16, 1.0f);
    }
    f.set_f32(kGround + 0xC8, 10.0f);
    f.set_f32(kGround + 0xCC, 20.0f);
    f.set_f32(kGround + 0xD0, 0.0f);
  }
  // Adds sign times the vector at r4 to the one at r3, in place. The sum is formed in double and
  // rounded once to single, like a single-precision add on the guest.
  static void combine(rt::Cpu& c, f32 sign) {
    for (u32 k = 0; k < 12; k += 4) {
      const f32 a = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + k));
      const f32 b = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + k));
      rt::write32(c, c.regs.gpr[3] + k, std::bit_cast<u32>(f32(f64(a) + sign * f64(b))));
    }
  }
  // The index starts at bit 15 of the word at 0xC4, and the gate byte is that word's low byte. The
  // word is written first because it zeroes the gate byte. It also clears the flags in byte 0xC4,
  // so a test that needs one sets it after this call.
  void set_segment(u32 index, u8 gate_byte) {
    f.set_u32(kGround + 0xC4, index << 15);
    f.set_u8(kGround + 0xC7, gate_byte);
  }
};

TEST_F(TremlowTrack, ContactFrameRestsOnTheFloorScrollsAndFollowsZ) {
  // The upper half of the gate byte is zero here, so no joint is switched and the byte asks for no
  // gate work.
  set_segment(4, 0x05);
  run(kTrackUpdate);
  EXPECT_EQ(ground_f32(0xC8), 9.0f);      // 10, then 0.5 x s to the left
  EXPECT_EQ(ground_f32(0xCC), 21.0f);     // lifted by pivot y 6 - floor 5
  EXPECT_EQ(ground_f32(0xD0), -0.0125f);  // toward the plane by the limit
  EXPECT_EQ(joint_f32(0x38), 9.0f);
  EXPECT_EQ(joint_f32(0x3C), 21.0f);
  EXPECT_EQ(joint_f32(0x40), -0.0125f);
  // The record keeps the position from before the step, 10 and 20, beside the new one.
  EXPECT_EQ(ground_f32(0xD4), 10.0f);
  EXPECT_EQ(ground_f32(0xD8), 20.0f);
  // These three checks rule out the other paths: no take-off, no gate switching and no advance to
  // another segment.
  EXPECT_TRUE(f.calls_to(kSin).empty());
  EXPECT_TRUE(f.calls_to(kJointListAdd).empty());
  EXPECT_TRUE(f.calls_to(kAdvance).empty());
  EXPECT_EQ(rt::read8(cpu, kGround + 0xC4) & 0x40, 0);
  EXPECT_EQ(f.calls_to(kModelJoint).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kModelJoint).at(0).arg(4), 0u);  // end joint of entry 4 (zero here)
  EXPECT_EQ(f.calls_to(kMapGObj).at(0).lr, 0x801EC308u);
  EXPECT_EQ(f.calls_to(kMapGObj).at(1).lr, 0x801EC434u);
  EXPECT_EQ(f32_of(cpu, kCompanionJoint + 0x40), 0.0f);
}

TEST_F(TremlowTrack, GatePhaseOneSwitchesTheJointsInTheGuestsOrder) {
  set_segment(11, 0x15);
  run(kTrackUpdate);
  // Additions and removals go into one list, since collecting them per callee would lose their
  // order relative to each other. Joint 48 is expected twice, so repeated calls count.
  std::vector<std::pair<u32, u32>> gates;
  for (const auto& c : f.calls())
    if (c.target == kJointListAdd || c.target == kJointListRemove) gates.push_back({c.target, c.arg(3)});
  const std::vector<std::pair<u32, u32>> want = {
      {kJointListAdd, 41},    {kJointListAdd, 42},    {kJointListAdd, 43},    {kJointListRemove, 44},
      {kJointListRemove, 45}, {kJointListRemove, 46}, {kJointListRemove, 47}, {kJointListRemove, 48},
      {kJointListRemove, 48}};
  EXPECT_EQ(gates, want);
  // The upper half of the byte moves from 1 to 2 and the lower half keeps its 5.
  EXPECT_EQ(rt::read8(cpu, kGround + 0xC7), 0x25);
  EXPECT_NE(rt::read8(cpu, kGround + 0xC4) & 0x20, 0);  // slope following set on segment 11
}

TEST_F(TremlowTrack, NoFloorTakesOff) {
  set_segment(4, 0x00);
  // The probe's answer equals the constant the port holds for a missing floor, so this counts as
  // no floor rather than a very low one.
  floor_y = kNoFloor;
  f.set_f32(kGround + 0xF8, 0.0f);
  param(0x7C, 4.0f);
  param(0x78, 0.5f);
  run(kTrackUpdate);
  EXPECT_NE(rt::read8(cpu, kGround + 0xC4) & 0x40, 0);
  EXPECT_EQ(f.calls_to(kVecDiff).size(), 1u);
  // Worked out: 0.5 x 8 = 4 of upward speed, less 0.5 x 2 = 1 of gravity in the same frame, leaves
  // 3.
  EXPECT_EQ(ground_f32(0xEC), 3.0f);  // sin 0.5 x (4 x s), then 0.5 x s of gravity
}

TEST_F(TremlowTrack, AirborneOverAFloorBelowThePivotStaysAirborne) {
  set_segment(4, 0x00);
  // Bit 0x40 marks the airborne state. It is set after the segment, whose word write would clear
  // it.
  f.set_u8(kGround + 0xC4, 0x40);
  floor_y = 5.5f;  // below pivot_out y 6
  f.set_f32(kGround + 0xEC, 1.0f);
  param(0x78, 0.5f);
  run(kTrackUpdate);
  EXPECT_NE(rt::read8(cpu, kGround + 0xC4) & 0x40, 0);
  EXPECT_TRUE(f.calls_to(kVecDiff).empty());
  // Gravity in the air is a quarter of 0.5 x 2, so the speed falls from 1 to 0.75. No take-off is
  // computed again.
  EXPECT_EQ(ground_f32(0xEC), 0.75f);  // 1 - 0.25 x (0.5 x s)
  EXPECT_EQ(f32(f.calls_to(kFloor).at(0).farg(1)), 10.0f);  // the air probe, 5 x s
}

TEST_F(TremlowTrack, TiltStepsAndWrapsWithinOneTurn) {
  set_segment(4, 0x00);
  f.set_u8(kGround + 0xC4, 0x20);  // slope following: no stop at the constant
  // The fixture's turn bounds are 3.5 and -3.5, so 3.6 and -3.6 start just outside them.
  f.set_f32(kGround + 0xF8, 3.6f);
  run(kTrackUpdate);
  // The candidate -3.6, damped by 0.5: 3.6 - 1.8 stays inside the turn.
  EXPECT_EQ(ground_f32(0xF8), f32(f64(3.6f) + f64(-1.8f)));
  // Only the tilt is rewritten, so the second run works on the record the first one left. Adding a
  // turn to -3.6 gives about 2.683.
  f.set_f32(kGround + 0xF8, -3.6f);
  run(kTrackUpdate);
  // A positive candidate becomes the constant 0; -3.6 is below the bound and gains one turn.
  EXPECT_EQ(ground_f32(0xF8), f32(f64(-3.6f) + 6.283185307179586));
  EXPECT_TRUE(f.calls_to(kSin).empty());
}

}  // namespace
}  // namespace korv::game::stage_grtremlow_objects::movers
