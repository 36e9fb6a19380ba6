// The first boss kind's attack states on the port fixture: every shared
// callback shape at each address that carries it, and the sweep, walk,
// strike, drill, rock-crush and paper-crush callbacks of their own, with the
// arguments handed to each callee and the order of their stores.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ft_skeleton_guest_code.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_vastrum_attack_states_test {
namespace ft_vastrum_attack_states_test {
namespace {

using skeleton_test::heap_stores;
using skeleton_test::plant_calls;

// The code under test reaches its data by pointers: GObj + 0x2C gives the fighter, fighter + 0x10C
// the kind data, and kind data + 4 the attributes. The expected store strings below spell out
// addresses based on kFp, so "80610080" is kFp + 0x80; moving kFp means rewriting those strings
// too.
constexpr u32 kGObj = 0x80600000, kFp = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kOpponent = 0x80660000;

constexpr u32 kChange = 0x800693AC, kPrime = 0x8006EBA4, kFramesLeft = 0x8006F238, kAnimVel = 0x80085134,
              kSlotType = 0x8003241C, kUserInput = 0x8015BD20, kFloorLeft = 0x80054158, kApproach = 0x8015BE40,
              kChase = 0x8015C010, kClamp = 0x8015C190, kNearest = 0x8015C244, kBonePos = 0x800866DC,
              kDiff = 0x8000D4F8;
// Kept apart from the callees above because the fixture does not stub it. It is itself a possible
// next entry, so the test that reaches it stubs it with stub_port().
constexpr u32 kGoHome = 0x80151018;

const char* const kUnits[] = {"ftvastrumsweep", "ftvastrumsweepwait", "ftvastrumslap", "ftvastrumwalk",
                              "ftvastrumdrill", "ftvastrumrockcrush", "ftvastrumpapercrush", "ftvastrumpoke",
                              "ftvastrumwait10", "ftvastrumentry", "ftvastrum"};

// Builds the pointer chain and replaces the callees, so that one callback runs alone and its calls
// and stores can be read back. The answering stubs capture this and read the members at call time,
// so a test changes an answer by assigning frames_left, slot_type, nearest or floor_x before
// run(). A test that needs a callee to observe or write memory stubs the same address again.
struct VastrumAttackStates : ::testing::Test {
  VastrumAttackStates() {
    for (const char* unit : kUnits) f.register_unit(std::string("vantor/ft/kinds/ftVastrum/") + unit);
    f.set_u32(kGObj + 0x2C, kFp);
    f.set_u32(kFp + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    // These stubs write nothing to memory, so a store seen in a run's log comes from the function
    // under test and not from a callee.
    for (const u32 c : {kChange, kPrime, kAnimVel, kUserInput, kApproach, kChase, kClamp, kBonePos, kDiff})
      f.stub(c);
    // Zero means the animation has ended; a nonzero answer means it is still playing.
    f.stub(kFramesLeft, [this](rt::Cpu& c) { c.regs.gpr[3] = frames_left; });
    f.stub(kSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = slot_type; });
    f.stub(kNearest, [this](rt::Cpu& c) { c.regs.gpr[3] = nearest; });
    // The callee returns its result through the pointer in r4, as three consecutive floats. Only
    // the first comes from floor_x; the second is -3.0, a value that differs from the x used in
    // the rows, so reading the wrong component would change the outcome.
    f.stub(kFloorLeft, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(floor_x));
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(-3.0f));
      rt::write32(c, c.regs.gpr[4] + 8, 0);
    });
  }
  // A stand-in for a port of these units that the function under test calls.
  void stub_port(u32 addr) { f.stub(addr); }
  // Clears the recorded calls first, so targets() and calls_to() describe this run only. Guest
  // memory and the other registers carry over from the run before, which is why table tests set
  // their fields again for each row.
  mem::WriteLog run(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    return f.call(function);
  }
  // Keeps order and repeats, so comparing the result with a list checks which callees ran, how
  // often and in what order, and also that no other recorded call was made.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Reinterprets the bits without converting the number: the word 0x40200000 reads as 2.5.
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  // Checks the call shape shared by the state entries: the change with the state number in r4,
  // zeros in r5 and r6 and 0, 1, 0 in f1 to f3, then the priming call on the same GObj. A failed
  // ASSERT leaves only this helper, so the calling test goes on with its own checks.
  void expect_entry(u32 state) {
    ASSERT_EQ(targets(), (std::vector<u32>{kChange, kPrime}));
    const auto c = f.calls().at(0);
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), state);
    EXPECT_EQ(c.arg(5), 0u);
    EXPECT_EQ(c.arg(6), 0u);
    EXPECT_EQ(c.farg(1), 0.0);
    EXPECT_EQ(c.farg(2), 1.0);
    EXPECT_EQ(c.farg(3), 0.0);
    EXPECT_EQ(f.calls().at(1).arg(3), kGObj);
  }
  testing::PortFixture f;
  // The defaults are the quiet case: the animation is running, the slot type is not 0, and an
  // opponent exists.
  u32 frames_left = 1, slot_type = 1, nearest = kOpponent;
  f32 floor_x = -50.0f;
};

TEST_F(VastrumAttackStates, AnimationEndCallbacksCallTheirNextEntryOnce) {
  struct Row {
    u32 callback, next;
  };
  const Row rows[] = {
      {0x80151D20, kGoHome},    {0x80151C04, kGoHome}, {0x80151B14, kGoHome}, {0x80152138, kGoHome},
      {0x8015223C, kGoHome},    {0x80152634, kGoHome}, {0x80152738, kGoHome}, {0x801529D0, kGoHome},
      {0x80151E10, 0x80151EB4}, {0x80151874, 0x80151918},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.callback);
    plant_calls(f, row.callback, {kFramesLeft, row.next});
    // The next entry is a port as well. Stubbing it stops the run at the hand-over, so its own
    // calls do not mix with those of the callback.
    stub_port(row.next);
    // 0x80000000 is negative as a signed word yet still counts as running, so the callback has to
    // compare with zero and not test for a value above it.
    for (const u32 frames : {1u, 0x80000000u, 0u}) {
      frames_left = frames;
      const auto log = run(row.callback);
      EXPECT_EQ(targets(), frames ? std::vector<u32>{kFramesLeft} : (std::vector<u32>{kFramesLeft, row.next}));
      for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
      EXPECT_TRUE(heap_stores(log).empty());
    }
  }
}

// The callback must add nothing of its own. As the kAnimVel stub writes nothing, a single heap
// store in the log would fail the row.
TEST_F(VastrumAttackStates, AnimationPhysicsOnlyAppliesTheRootMotion) {
  for (const u32 phys : {0x80150870u, 0x801518F4u, 0x80151B50u, 0x80151C84u, 0x80151DA0u, 0x80151E90u, 0x801521B8u,
                         0x80152458u, 0x801526B4u}) {
    SCOPED_TRACE(phys);
    plant_calls(f, phys, {kAnimVel});
    const auto log = run(phys);
    EXPECT_EQ(targets(), (std::vector<u32>{kAnimVel}));
    EXPECT_EQ(f.calls().at(0).arg(3), kGObj);
    EXPECT_TRUE(heap_stores(log).empty());
  }
}

TEST_F(VastrumAttackStates, InputHooksCallTheEmptyHookOnlyForAHumanSlot) {
  // The byte has its top bit set. The slot type query must receive 0x85, so the load is
  // zero-extended; a sign-extended byte would arrive as 0xFFFFFF85.
  f.set_u8(kFp + 0x0C, 0x85);
  for (const u32 iasa : {0x801511B0u, 0x801517B0u, 0x801518B0u, 0x80151A44u, 0x80151B70u, 0x80151C40u, 0x80151D5Cu,
                         0x80151E4Cu, 0x8015204Cu, 0x80152174u, 0x80152278u, 0x80152414u, 0x80152544u, 0x80152670u,
                         0x80152774u, 0x80152A0Cu}) {
    SCOPED_TRACE(iasa);
    plant_calls(f, iasa, {kSlotType, kUserInput});
    // Type 0x100 has a low byte of zero, so a comparison of that byte alone would take it for type
    // 0 and call the hook.
    for (const u32 type : {0u, 1u, 4u, 0x100u}) {
      slot_type = type;
      run(iasa);
      EXPECT_EQ(targets(), type == 0 ? (std::vector<u32>{kSlotType, kUserInput}) : std::vector<u32>{kSlotType});
      EXPECT_EQ(f.calls().at(0).arg(3), 0x85u);
      if (type == 0) { EXPECT_EQ(f.calls().at(1).arg(3), kGObj); }
    }
  }
}

TEST_F(VastrumAttackStates, EmptyCallbacksDoNothing) {
  for (const u32 empty : {0x8014FC68u, 0x8014FE58u, 0x80150890u, 0x801511F4u, 0x801511F8u, 0x80151824u, 0x80151914u,
                          0x80151AC4u, 0x80151BB4u, 0x80151CA4u, 0x80151DC0u, 0x80151EB0u, 0x801520D4u, 0x801521D8u,
                          0x8015236Cu, 0x80152478u, 0x801525DCu, 0x801526D4u, 0x8015287Cu}) {
    SCOPED_TRACE(empty);
    // The word is the PowerPC blr instruction, a bare return, placed as the guest code at the
    // callback's address.
    f.set_u32(empty, 0x4E800020);
    const u32 r1 = f.cpu().regs.gpr[1];
    const auto log = run(empty);
    EXPECT_TRUE(f.calls().empty());
    // The whole log must be empty here, not just the part heap_stores() picks out. With r1 and r3
    // unchanged as well, the callback leaves no trace in memory or in these registers.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(f.cpu().regs.gpr[1], r1);
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  }
}

TEST_F(VastrumAttackStates, PlainEntriesEnterTheirStateAndWriteNothing) {
  struct Row {
    u32 entry, state;
  };
  // Several of these entries come back in the loop tests: 0x80151AC8 ends the sweep, state 351 is
  // the one the walk loop enters again, and 356 is the one the rock-crush wait restarts.
  const Row rows[] = {{0x80151828, 346}, {0x80151AC8, 348}, {0x80151BB8, 349}, {0x80151DC4, 350},
                      {0x80151EB4, 351}, {0x80152370, 355}, {0x8015247C, 356}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entry);
    plant_calls(f, row.entry, {kChange, kPrime});
    const auto log = run(row.entry);
    expect_entry(row.state);
    EXPECT_TRUE(heap_stores(log).empty());
  }
}

TEST_F(VastrumAttackStates, StoppingEntriesZeroTheVelocityInTheirOrder) {
  struct Row {
    u32 entry, state;
    bool velocity_first;
    bool sets_height;
  };
  // The order differs by entry. The first two change state while the old velocity is still in
  // place and zero it afterwards, the second also copying the height from attributes + 0x50 before
  // that. The last one zeroes the velocity before the change.
  const Row rows[] = {{0x801520D8, 352, false, false}, {0x80151CA8, 353, false, true}, {0x801525E0, 357, true, false}};
  f.set_f32(kAttrs + 0x50, -6.75f);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entry);
    plant_calls(f, row.entry, {kChange, kPrime});
    f.set_f32(kFp + 0x80, 9.5f);
    f.set_f32(kFp + 0xB4, 44.0f);
    f32 velocity_at_change = 0.0f;
    // Records the velocity at the moment of the change: 9.5 means it was not zeroed yet, 0 means
    // it was. The lambda refers to a local of this loop pass, so the stub has to be set again in
    // each pass before run().
    f.stub(kChange, [&](rt::Cpu& c) { velocity_at_change = std::bit_cast<f32>(rt::read32(c, kFp + 0x80)); });
    const auto log = run(row.entry);
    expect_entry(row.state);
    EXPECT_EQ(velocity_at_change, row.velocity_first ? 0.0f : 9.5f);
    std::vector<std::string> expect;
    // C0D80000 is the float -6.75 set at attributes + 0x50 above; the store replaces the 44.0 put
    // in the height field.
    if (row.sets_height) expect.push_back("806100B4: C0D80000");
    expect.push_back("80610080: 00000000");
    EXPECT_EQ(heap_stores(log), expect);
  }
}

TEST_F(VastrumAttackStates, FirstSweepStepAimsOneStepLeftThenEnters) {
  plant_calls(f, 0x80151918, {kChange, kPrime});
  f.set_f32(kFp + 0xB0, 0.1f);
  f.set_f32(kAttrs + 0x3C, 0.2f);
  f.set_f32(kAttrs + 0x38, -1.0e-3f);
  // A nonzero start value makes the cleared word visible. The entry fills three words in ascending
  // order: the target x, a copy of attributes + 0x38, and zero.
  f.set_f32(kFp + 0x2354, 5.0f);
  const auto log = run(0x80151918);
  expect_entry(347);
  // Worked out in single precision, as the stored word must match bit for bit; a sum kept at
  // higher precision could differ in the last place.
  const f32 x = 0.1f - 0.2f;
  EXPECT_EQ(single(kFp + 0x234C), x);
  EXPECT_EQ(heap_stores(log),
            (std::vector<std::string>{fmt::format("8061234C: {:08X}", std::bit_cast<u32>(x)),
                                      fmt::format("80612350: {:08X}", std::bit_cast<u32>(-1.0e-3f)),
                                      "80612354: 00000000"}));
}

TEST_F(VastrumAttackStates, SweepStrokeEndsOnlyWhenAnAnimationEndsLeftOfTheFloor) {
  constexpr u32 kAnim = 0x8015198C, kEnd = 0x80151AC8;
  plant_calls(f, kAnim, {kFramesLeft, kFloorLeft, kEnd, kChange, kPrime});
  stub_port(kEnd);
  f.set_f32(kAttrs + 0x38, 12.5f);
  f.set_f32(kAttrs + 0x3C, 7.25f);
  struct Row {
    u32 frames;
    f32 x, floor;
    std::vector<u32> calls;
  };
  // A running animation returns before the floor is queried, even with x at -80. Once it ends, x
  // equal to the floor still starts another stroke, while -50.000004, one float step further left,
  // ends the sweep. A NaN floor makes the comparison false, so the sweep goes on; a test written
  // the other way round, as "not right of the floor", would end it.
  const Row rows[] = {
      {1, -80.0f, -50.0f, {kFramesLeft}},
      {0, -50.0f, -50.0f, {kFramesLeft, kFloorLeft, kChange, kPrime}},
      {0, -50.000004f, -50.0f, {kFramesLeft, kFloorLeft, kEnd}},
      {0, 10.0f, std::numeric_limits<f32>::quiet_NaN(), {kFramesLeft, kFloorLeft, kChange, kPrime}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.x);
    frames_left = row.frames;
    floor_x = row.floor;
    f.set_f32(kFp + 0xB0, row.x);
    f.set_f32(kFp + 0x234C, 1.0f);
    run(kAnim);
    EXPECT_EQ(targets(), row.calls);
    if (row.calls.back() == kPrime) {
      EXPECT_EQ(f.calls_to(kChange).at(0).arg(4), 347u);
      // Another stroke aims one step left of the present position, not of the old target: from x =
      // -50 with a step of 7.25 the new target is -57.25. In the other rows the target keeps the
      // 1.0 set above.
      EXPECT_EQ(single(kFp + 0x234C), row.x - 7.25f);
      EXPECT_EQ(single(kFp + 0x2350), 12.5f);
    } else {
      EXPECT_EQ(single(kFp + 0x234C), 1.0f);
    }
    for (const auto& c : f.calls_to(kFloorLeft)) {
      EXPECT_EQ(c.arg(3), 0u);
      // The query writes to a buffer in the callback's own 40-byte stack frame. Three floats from
      // sp + 0x14 take bytes 20 to 31, so they stay inside the frame.
      EXPECT_EQ(c.arg(4), c.sp + 0x14);
      EXPECT_EQ(c.sp, testing::kStackTop - 40);
    }
  }
}

// The callee gets pointers into the fighter, not values: the target that the sweep entry stores at
// 0x234C, and the words at 0x2358. The two factors are passed in the reverse of their order in
// memory, 0x2C in f1 and 0x28 in f2, so swapping them is an easy slip.
TEST_F(VastrumAttackStates, SweepSteeringPassesTheTargetAndTheKindsFactors) {
  plant_calls(f, 0x80151A88, {kApproach});
  f.set_f32(kAttrs + 0x28, 0.375f);
  f.set_f32(kAttrs + 0x2C, 2.5f);
  run(0x80151A88);
  ASSERT_EQ(targets(), (std::vector<u32>{kApproach}));
  const auto c = f.calls().at(0);
  EXPECT_EQ(c.arg(3), kGObj);
  EXPECT_EQ(c.arg(4), kFp + 0x234C);
  EXPECT_EQ(c.arg(5), kFp + 0x2358);
  EXPECT_EQ(c.farg(1), 2.5);
  EXPECT_EQ(c.farg(2), 0.375);
}

TEST_F(VastrumAttackStates, DefeatDriftAddsToTheVerticalAndDepthVelocity) {
  f.set_f32(kFp + 0x80, 3.0f);
  f.set_f32(kFp + 0x84, 1.0f);
  f.set_f32(kFp + 0x88, 1.0e8f);
  f.set_f32(kAttrs + 0x150, 0.5f);
  f.set_f32(kAttrs + 0x158, 3.0f);
  const auto log = run(0x801517F4);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(single(kFp + 0x80), 3.0f);
  EXPECT_EQ(single(kFp + 0x84), 1.5f);
  // Floats near 1.0e8 are 8 apart, so adding 3 rounds back to 1.0e8 and this value looks
  // untouched. The count of two stores below is what shows that the depth velocity was written.
  EXPECT_EQ(single(kFp + 0x88), f32(1.0e8f + 3.0f));
  EXPECT_EQ(heap_stores(log).size(), 2u);
  EXPECT_EQ(heap_stores(log).at(0).substr(0, 8), "80610084");
}

TEST_F(VastrumAttackStates, WalkPhysOverwritesOnlyTheHorizontalVelocity) {
  plant_calls(f, 0x80152090, {kAnimVel});
  f.set_f32(kAttrs + 0x48, -2.125f);
  // The stub leaves 8.0 and -4.0 as the root motion would. Ending with -2.125 and -4.0 shows that
  // the horizontal store comes after the call and that the vertical part is kept; a store made
  // before the call would be lost.
  f.stub(kAnimVel, [](rt::Cpu& c) {
    rt::write32(c, kFp + 0x80, std::bit_cast<u32>(8.0f));
    rt::write32(c, kFp + 0x84, std::bit_cast<u32>(-4.0f));
  });
  run(0x80152090);
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimVel}));
  EXPECT_EQ(single(kFp + 0x80), -2.125f);
  EXPECT_EQ(single(kFp + 0x84), -4.0f);
}

TEST_F(VastrumAttackStates, WalkLoopWithoutAnOpponentStillTestsTheFloorAndTheLoop) {
  constexpr u32 kAnim = 0x80151F00, kStrike = 0x80151CA8, kStop = 0x801520D8;
  plant_calls(f, kAnim, {kNearest, kBonePos, kDiff, kStrike, kFloorLeft, kStop, kFramesLeft, kChange, kPrime});
  stub_port(kStrike);
  stub_port(kStop);
  // Without an opponent the bone position, the difference and the strike are all skipped, but the
  // callback does not return early. With x = -60 left of the floor at -50 it calls the stop entry,
  // and then still asks for the frames left and enters state 351 again in the same run.
  nearest = 0;
  frames_left = 0;
  f.set_f32(kAttrs + 0x4C, 1.0e30f);
  f.set_f32(kFp + 0xB0, -60.0f);
  run(kAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kNearest, kFloorLeft, kStop, kFramesLeft, kChange, kPrime}));
  EXPECT_EQ(f.calls_to(kNearest).at(0).arg(4), kFp + 0xB0);
  EXPECT_EQ(f.calls_to(kChange).at(0).arg(4), 351u);
}

TEST_F(VastrumAttackStates, TrackingEntriesSetTheirCounters) {
  struct Row {
    u32 entry, state;
    f32 counter;
  };
  // The two counters run in opposite directions: the drill starts at 107 and its physics counts
  // down, the paper crush starts at 0 and counts up. Both are written after the state change,
  // which still sees the old -5.0.
  const Row rows[] = {{0x801521DC, 354, 107.0f}, {0x801526D8, 358, 0.0f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entry);
    plant_calls(f, row.entry, {kChange, kPrime});
    f.set_f32(kFp + 0x2340, -5.0f);
    u32 counter_at_change = 0;
    f.stub(kChange, [&](rt::Cpu& c) { counter_at_change = rt::read32(c, kFp + 0x2340); });
    const auto log = run(row.entry);
    expect_entry(row.state);
    EXPECT_EQ(counter_at_change, std::bit_cast<u32>(-5.0f));
    EXPECT_EQ(heap_stores(log),
              (std::vector<std::string>{fmt::format("80612340: {:08X}", std::bit_cast<u32>(row.counter))}));
  }
}

TEST_F(VastrumAttackStates, DrillTracksFromTheWindowDownToZero) {
  constexpr u32 kPhys = 0x801522BC;
  plant_calls(f, kPhys, {kAnimVel, kChase, kClamp});
  f.set_u32(kAttrs + 0x84, 40);
  f.set_f32(kAttrs + 0x80, 3.5f);
  struct Row {
    f32 before;
    bool tracks;
  };
  // The counter is lowered first and the new value is tested, with both ends included: 41 becomes
  // 40 and tracks, 41.5 becomes 40.5 and does not, 1 becomes 0 and tracks, 0.5 becomes -0.5 and
  // does not. From the entry's 107 with a window of 40, runs 67 to 107 track.
  const Row rows[] = {{107.0f, false}, {41.0f, true}, {41.5f, false}, {1.0f, true}, {0.5f, false}, {0.0f, false},
                      {-3.0f, false}, {20.0f, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.before);
    f.set_f32(kFp + 0x2340, row.before);
    f.set_f32(kFp + 0x80, 9.0f);
    run(kPhys);
    EXPECT_EQ(single(kFp + 0x2340), row.before - 1.0f);
    EXPECT_EQ(targets(), row.tracks ? (std::vector<u32>{kAnimVel, kChase, kClamp})
                                    : (std::vector<u32>{kAnimVel, kClamp}));
    // Outside the window the horizontal velocity is zeroed in place of the chase. Inside it the
    // 9.0 stays only because the chase is a stub. The clamp runs last in both cases.
    EXPECT_EQ(single(kFp + 0x80), row.tracks ? 9.0f : 0.0f);
    for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
    for (const auto& c : f.calls_to(kChase)) EXPECT_EQ(c.farg(1), 3.5);
  }
  // The window is a signed word: below zero nothing tracks.
  f.set_u32(kAttrs + 0x84, 0xFFFFFFF6);
  // The step leaves 0, which is above the window of -10. Read as unsigned, the same word would be
  // 4294967286 and the row would track.
  f.set_f32(kFp + 0x2340, 1.0f);
  run(kPhys);
  EXPECT_TRUE(f.calls_to(kChase).empty());
}

TEST_F(VastrumAttackStates, PaperCrushTracksStrictlyInsideItsWindow) {
  constexpr u32 kPhys = 0x801527B8;
  plant_calls(f, kPhys, {kAnimVel, kChase, kClamp});
  f.set_u32(kAttrs + 0xB0, 10);
  f.set_f32(kAttrs + 0xB8, -0.75f);
  struct Row {
    u32 end;
    f32 before;
    bool tracks;
  };
  // Here the counter is raised before the test and both ends are excluded: 9 becomes 10 and does
  // not track, 9.5 becomes 10.5 and does, 19 becomes 20 and does not. Counting from the entry's 0,
  // the values 11 to 19 track. The last row needs a signed end; an unsigned one would be far above
  // 13 and would track.
  const Row rows[] = {{20, 9.0f, false},  {20, 9.5f, true},   {20, 10.0f, true}, {20, 18.0f, true},
                      {20, 19.0f, false}, {20, 25.0f, false}, {0x80000014, 12.0f, false}};  // the last end is far below the start
  for (const Row& row : rows) {
    SCOPED_TRACE(row.before);
    f.set_u32(kAttrs + 0xB4, row.end);
    f.set_f32(kFp + 0x2340, row.before);
    f.set_f32(kFp + 0x80, 9.0f);
    run(kPhys);
    EXPECT_EQ(single(kFp + 0x2340), row.before + 1.0f);
    EXPECT_EQ(targets(), row.tracks ? (std::vector<u32>{kAnimVel, kChase, kClamp})
                                    : (std::vector<u32>{kAnimVel, kClamp}));
    EXPECT_EQ(single(kFp + 0x80), row.tracks ? 9.0f : 0.0f);
    for (const auto& c : f.calls_to(kChase)) EXPECT_EQ(c.farg(1), -0.75);
  }
}

TEST_F(VastrumAttackStates, RockCrushUpSetsTheWaitCountAfterEntering) {
  constexpr u32 kAnim = 0x801523BC, kWaitEntry = 0x8015247C;
  plant_calls(f, kAnim, {kFramesLeft, kWaitEntry});
  // With its top bit set, the count shows that the word is copied as it is, with no conversion or
  // range check.
  f.set_u32(kAttrs + 0xA0, 0x80000003);
  u32 count_at_entry = 0;
  // The count must still be 77 while the wait entry runs; the copy from the attributes follows it.
  // A port that stored the count first would show the new value here.
  f.stub(kWaitEntry, [&](rt::Cpu& c) { count_at_entry = rt::read32(c, kFp + 0x2348); });
  f.set_u32(kFp + 0x2348, 77);
  frames_left = 1;
  run(kAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kFramesLeft}));
  EXPECT_EQ(word(kFp + 0x2348), 77u);
  frames_left = 0;
  run(kAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kFramesLeft, kWaitEntry}));
  EXPECT_EQ(count_at_entry, 77u);
  EXPECT_EQ(word(kFp + 0x2348), 0x80000003u);
}

TEST_F(VastrumAttackStates, RockCrushWaitCountsDownAcrossRestarts) {
  constexpr u32 kAnim = 0x801524C8, kDown = 0x801525E0;
  plant_calls(f, kAnim, {kDown, kFramesLeft, kChange, kPrime});
  struct Row {
    u32 count, frames;
    std::vector<u32> calls;
    u32 after;
  };
  // Only a step that lands exactly on 0 calls the next entry: 1 does, while 0 wraps to 0xFFFFFFFF
  // and passes by. The animation check follows in each row, even after that call, and a restart of
  // state 356 leaves the lowered count alone, so the wait may span several loops of the animation.
  const Row rows[] = {
      {2, 1, {kFramesLeft}, 1},
      {1, 1, {kDown, kFramesLeft}, 0},
      {2, 0, {kFramesLeft, kChange, kPrime}, 1},
      {0, 1, {kFramesLeft}, 0xFFFFFFFF},
      {0x80000000, 1, {kFramesLeft}, 0x7FFFFFFF},
  };
  stub_port(kDown);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.count);
    f.set_u32(kFp + 0x2348, row.count);
    frames_left = row.frames;
    run(kAnim);
    EXPECT_EQ(targets(), row.calls);
    EXPECT_EQ(word(kFp + 0x2348), row.after);
    for (const auto& c : f.calls_to(kChange)) EXPECT_EQ(c.arg(4), 356u);
  }
}

// Unlike the drill and the paper crush, this state has no window: the chase is called on each run
// with the factor from attributes + 0xA4, and the clamp comes after it.
TEST_F(VastrumAttackStates, RockCrushWaitChasesWithinTheFloor) {
  constexpr u32 kPhys = 0x80152588;
  plant_calls(f, kPhys, {kAnimVel, kChase, kClamp});
  f.set_f32(kAttrs + 0xA4, 0.625f);
  run(kPhys);
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimVel, kChase, kClamp}));
  for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kChase).at(0).farg(1), 0.625);
}

}  // namespace
}  // namespace ft_vastrum_attack_states_test
}  // namespace korv::game::ft_vastrum_attack_states_test
