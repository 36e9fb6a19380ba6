// Umvari's neutral special on the port fixture: the egg's tuning values,
// the entries and catches, the situation swaps, the catch and swallow
// states, the physics and collision rows and the release callbacks.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_umvari_neutral_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Walks the unit's routines by address, from the getters through the entries, catches and ground
// and air swaps to the swallow, physics and collision callbacks. The fixture builds a small web of
// pointers in emulated memory, and each test fills in the attributes, held objects and flag words
// its routines read. Results are checked in registers, in fighter fields and in the log of planted
// callees. Fighter memory lasts from one loop to the next within a test, so fields that an earlier
// case changed are set again wherever a later check depends on them.
constexpr char kUnit[] = "vantor/ft/kinds/ftUmvari/ftumvarispecialn";

// The slot is a fixed global address holding a pointer to the kind data, whose word at +4 points
// on to the kind attributes; getters that take this path need no fighter.
constexpr u32 kKindDataSlot = 0x804598F0, kKindData = 0x80672000, kKindAttrs = 0x80673000;
constexpr u32 kAttrs = 0x80674000, kParts = 0x80675000, kJoint = 0x80676000;

constexpr u32 kAnimReset = 0x8006EBA4, kFramesLeft = 0x8006F238, kCatch = 0x8007E2D0, kCatchMask = 0x8007E2F4,
              kZeroVel = 0x8007E2FC, kOnTongue = 0x802F2BFC, kItemRelease = 0x802F2CE0, kEggItem = 0x802F2F34,
              kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kWait = 0x8008A2BC, kFall = 0x800CC730, kBone = 0x8007500C,
              kJointPos = 0x8000B1CC, kRelease = 0x800DE2CC, kMark = 0x800BBC88, kToEgg = 0x800BBED4,
              kGroundPhys = 0x80084F3C, kAirPhys = 0x80084EEC, kGroundColl = 0x8008403C, kAirColl = 0x80082C74,
              kCleanUp = 0x8012DF00, kVictimCapture = 0x800BBB8C;

struct UmvariNeutral : ft_state_test::FighterStateFixture {
  UmvariNeutral() {
    f.register_unit(kUnit);
    // Two attribute blocks are in play: this one hangs off the fighter at 0x2D4, the other is
    // reached through the global slot.
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kKindDataSlot, kKindData);
    f.set_u32(kKindData + 4, kKindAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // Entries of the parts table are 16 bytes apart, so index 9 lies at 0x90. Tests that look up
    // this joint must make kBone answer 9.
    f.set_u32(kParts + 16 * 9, kJoint);
    // This is the current frame that the catches and swaps are expected to carry over; 7.5 comes
    // back as the frame of their state changes.
    set_field(0x894, 7.5f);
  }
};

TEST_F(UmvariNeutral, TuningValues) {
  plant(0x8012CC6C, {kBone});
  // The routine asks for bone 52 and hands the answer back unchanged in r3.
  answer(kBone, 9);
  run(0x8012CC6C);
  EXPECT_EQ(f.cpu().regs.gpr[3], 9u);
  EXPECT_EQ(f.calls_to(kBone).at(0).arg(4), 52u);

  set_field(0x2C, 1.0f);
  f.set_f32(kAttrs + 0x10, 2.5f);
  f.set_f32(kAttrs + 0x14, 3.0f);
  // The output vector's address is the second argument, so it is put in r4 by hand before the run.
  // With 1.0 in field 0x2C and 2.5 in the attribute, the first component becomes -2.5.
  f.cpu().regs.gpr[4] = 0x80680000;
  run(0x8012CC94);
  EXPECT_EQ(single(0x80680000), -2.5f);
  EXPECT_EQ(single(0x80680004), 3.0f);
  EXPECT_EQ(single(0x80680008), 0.0f);

  set_field(0x2C, -1.0f);
  run(0x8012CCC4);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, -1.0);
  for (const auto& [fn, off] :
       {std::pair{0x8012CCD0u, 0x18u}, {0x8012CCE0u, 0x1Cu}, {0x8012CCF0u, 0x20u}, {0x8012CD00u, 0x24u}}) {
    // The value is derived from the offset so that a read from a neighbouring field shows: 0x18 is
    // 24 and gives 6.0, while 0x1C is 28 and gives 7.0.
    f.set_f32(kAttrs + off, 0.25f * f32(off));
    run(fn);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.25f * f32(off)) << std::hex << fn;
  }
  for (const auto& [fn, off] :
       {std::pair{0x8012CD10u, 0x28u}, {0x8012CD28u, 0x2Cu}, {0x8012CD40u, 0x30u}, {0x8012CD58u, 0x34u}}) {
    f.set_f32(kKindAttrs + off, 0.5f * f32(off));
    // The odd first argument shows that these getters do not read through it; their values come by
    // way of the global slot.
    run(fn, 0x12345678);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.5f * f32(off)) << std::hex << fn;
  }
  f.set_u32(kKindAttrs + 0x38, 0x90);
  run(0x8012CD70);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x90u);
  f.set_f32(kKindAttrs + 0x3C, 4.0f);
  f.set_f32(kKindAttrs + 0x40, 5.0f);
  // Here the output vector is the first argument, so the components at +4 and +8 land at
  // 0x80680014 and 0x80680018.
  run(0x8012CD88, 0x80680010);
  EXPECT_EQ(single(0x80680014), 5.0f);
  EXPECT_EQ(single(0x80680018), 0.0f);
  // The getter divides the attribute at 0x44 by the one at 0x18: 3.0 / 4.0 = 0.75.
  f.set_f32(kKindAttrs + 0x44, 3.0f);
  f.set_f32(kKindAttrs + 0x18, 4.0f);
  run(0x8012CDB4);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.75);
  // Three reads in a row: the pointer at fighter + 0x10C, the pointer at +0x48 of that block, then
  // the word at +0xC.
  f.set_u32(kFighter + 0x10C, 0x80677000);
  f.set_u32(0x80677048, 0x80678000);
  f.set_u32(0x8067800C, 0xABCD);
  run(0x8012CDD4);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xABCDu);
}

TEST_F(UmvariNeutral, EntriesCatchesAndSwaps) {
  struct Entry {
    u32 fn, state;
    std::pair<u32, u32> callbacks;
  };
  const Entry entries[] = {{0x8012CDE8, 346, {0x8012CF7C, 0x8012CEE0}}, {0x8012CE64, 351, {0x8012D0A0, 0x8012D004}}};
  for (const auto& [entry, state, callbacks] : entries) {
    plant(entry, {kChangeMotionState, kAnimReset, kCatch});
    f.set_u32(kFighter + 0x2200, 1);
    f.clear_calls();
    run(entry);
    EXPECT_EQ(word(0x2200), 0u);
    const auto arm = f.calls_to(kCatch).at(0);
    EXPECT_EQ(arm.arg(4), 4u);
    EXPECT_EQ(arm.arg(5), callbacks.first);
    EXPECT_EQ(arm.arg(6), callbacks.second);
    EXPECT_EQ(arm.arg(7), kVictimCapture);
    EXPECT_EQ(state_changes().at(0).state, state);
  }

  f.set_u32(kFighter + 0x1A60, 0x80690000);
  const std::pair<u32, u32> item_catches[] = {{0x8012CEE0, 348}, {0x8012D004, 353}};
  for (const auto& [fn, state] : item_catches) {
    // The clean-up is planted and also named in the last set, which lets it run for real; the
    // check of 0x21DC below relies on the store it makes.
    plant(fn, {kOnTongue, kChangeMotionState, kCleanUp, kCatchMask, kZeroVel}, {kCleanUp});
    f.clear_calls();
    run(fn);
    EXPECT_EQ(state_changes().at(0).state, state);
    EXPECT_EQ(state_changes().at(0).flags, 0x81092u);
    EXPECT_EQ(state_changes().at(0).frame, 7.5);
    EXPECT_EQ(f.calls_to(kOnTongue).at(0).arg(3), 0x80690000u);
    // The top bit of byte 0x2340 tells the two kinds of catch apart: set for an item, clear for a
    // fighter.
    EXPECT_EQ(byte(0x2340) & 0x80, 0x80);
    EXPECT_EQ(word(0x21DC), 0x8012BA8Cu);
    EXPECT_EQ(f.calls_to(kCatchMask).at(0).arg(4), 511u);
  }
  const std::pair<u32, u32> fighter_catches[] = {{0x8012CF7C, 347}, {0x8012D0A0, 352}};
  for (const auto& [fn, state] : fighter_catches) {
    plant(fn, {kChangeMotionState, kCatchMask, kZeroVel});
    f.clear_calls();
    run(fn);
    EXPECT_EQ(state_changes().at(0).state, state);
    // The item catches above left this bit set, so the first fighter case also shows that it is
    // actively cleared.
    EXPECT_EQ(byte(0x2340) & 0x80, 0);
    EXPECT_EQ(byte(0x2222) & 0x20, 0x20);
  }

  plant(0x8012D128, {kToAir, kChangeMotionState, kCatch});
  plant(0x8012D1AC, {kToGround, kChangeMotionState, kCatch});
  // The log is emptied once for both runs, so index 0 below belongs to the airborne switch and
  // index 1 to the grounded one.
  f.clear_calls();
  run(0x8012D128);
  run(0x8012D1AC);
  EXPECT_EQ(state_changes().at(0).state, 351u);
  EXPECT_EQ(state_changes().at(0).flags, 0x0C4C509Au);
  EXPECT_EQ(state_changes().at(1).state, 346u);
  EXPECT_EQ(f.calls_to(kCatch).at(0).arg(5), 0x8012D0A0u);
  EXPECT_EQ(f.calls_to(kCatch).at(1).arg(5), 0x8012CF7Cu);

  struct Swap {
    u32 fn, state;
    bool to_air, item;
  };
  // An airborne state is its grounded partner plus five: 348 pairs with 353, 347 with 352, 350
  // with 355 and 349 with 354.
  const Swap swaps[] = {{0x8012D230, 353, true, true},   {0x8012D298, 352, true, false}, {0x8012D2F8, 348, false, true},
                        {0x8012D360, 347, false, false}, {0x8012D3C0, 355, true, true},  {0x8012D428, 354, true, false},
                        {0x8012D488, 350, false, true},  {0x8012D4F0, 349, false, false}};
  for (const Swap& s : swaps) {
    plant(s.fn, {s.to_air ? kToAir : kToGround, kChangeMotionState, kCleanUp}, {kCleanUp});
    // An item swap leaves the callback stored here, so without this reset the next fighter swap
    // would fail its check for zero.
    f.set_u32(kFighter + 0x21DC, 0);
    f.clear_calls();
    run(s.fn);
    EXPECT_EQ(state_changes().at(0).state, s.state) << std::hex << s.fn;
    EXPECT_EQ(state_changes().at(0).flags, 0x0C4C5092u);
    EXPECT_EQ(state_changes().at(0).frame, 7.5);
    EXPECT_EQ(word(0x21DC), s.item ? 0x8012BA8Cu : 0u) << std::hex << s.fn;
  }
}

TEST_F(UmvariNeutral, CatchAndSwallowStates) {
  plant(0x8012D550, {kFramesLeft, kWait});
  plant(0x8012D58C, {kFramesLeft, kFall});
  // No answer is set for kFramesLeft, so the expected order depends on its default counting as an
  // animation that is over.
  run(0x8012D550);
  run(0x8012D58C);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kWait, kFramesLeft, kFall}));

  struct Catch {
    u32 fn, held, next;
    bool item;
  };
  const Catch catches[] = {{0x8012D5C8, 0x1A60, 350, true},
                           {0x8012D658, 0x1A58, 349, false},
                           {0x8012D6D0, 0x1A60, 355, true},
                           {0x8012D760, 0x1A58, 354, false}};
  for (const Catch& k : catches) {
    plant(k.fn, {kChangeMotionState, kCleanUp, kCatchMask}, {kCleanUp});
    // With both held slots empty the flag word alone must not start the swallow: no state change
    // is made and the word stays 1.
    f.set_u32(kFighter + 0x1A58, 0);
    f.set_u32(kFighter + 0x1A60, 0);
    f.set_u32(kFighter + 0x2200, 1);
    f.clear_calls();
    run(k.fn);
    EXPECT_TRUE(f.calls_to(kChangeMotionState).empty());
    EXPECT_EQ(word(0x2200), 1u);
    f.set_u32(kFighter + k.held, 0x80690000);
    f.set_u32(kFighter + 0x21DC, 0);
    // The second run differs only in the held slot now being filled. The log needs no clearing,
    // because the first run recorded no state change.
    run(k.fn);
    EXPECT_EQ(state_changes().at(0).state, k.next) << std::hex << k.fn;
    EXPECT_EQ(state_changes().at(0).flags, 0x80012u);
    EXPECT_EQ(word(0x2200), 0u);
    EXPECT_EQ(word(0x21DC), k.item ? 0x8012BA8Cu : 0u);
  }

  for (const auto& [fn, ending] : {std::pair{0x8012D948u, kWait}, {0x8012DB74u, kFall}}) {
    plant(fn, {kMark, kCatchMask, kRelease, kToEgg, kFramesLeft, ending});
    f.set_u32(kFighter + 0x1A58, 0x80691000);
    // Both words are set, so both groups of calls happen in one run: 0x2204 brings kMark, 0x2200
    // the three calls after it.
    f.set_u32(kFighter + 0x2200, 1);
    f.set_u32(kFighter + 0x2204, 1);
    f.clear_calls();
    run(fn);
    EXPECT_EQ(order(), (std::vector<u32>{kMark, kCatchMask, kRelease, kToEgg, kFramesLeft, ending}));
    EXPECT_EQ(f.calls_to(kToEgg).at(0).arg(3), 0x80691000u);
    EXPECT_EQ(f.calls_to(kToEgg).at(0).arg(4), kGObj);
  }

  f.set_u32(kFighter + 0x10C, kKindData);
  // These inputs reappear in the egg's descriptor: 6.0 at 0x18, field 0x2C's -1.0 at 0x1C, the
  // ratio 1.0 / 4.0 = 0.25 at 0x20, and 2.0 at 0x24.
  f.set_f32(kAttrs + 0x24, 6.0f);
  f.set_f32(kAttrs + 0x18, 2.0f);
  f.set_f32(kKindAttrs + 0x44, 1.0f);
  f.set_f32(kKindAttrs + 0x18, 4.0f);
  set_field(0x2C, -1.0f);
  for (const auto& [fn, ending] : {std::pair{0x8012D7D8u, kWait}, {0x8012DA04u, kFall}}) {
    plant(fn, {kItemRelease, kCatchMask, kBone, kJointPos, kEggItem, kFramesLeft, ending});
    answer(kBone, 9);
    f.set_u32(kFighter + 0x1A60, 0x80692000);
    f.set_u32(kFighter + 0x2200, 1);
    f.set_u32(kFighter + 0x2204, 1);
    // The item mark is set beforehand so that its removal can be seen after the item has been
    // released.
    f.set_u8(kFighter + 0x2340, 0x80);
    f.clear_calls();
    run(fn);
    EXPECT_EQ(f.calls_to(kItemRelease).at(0).arg(4), 0u);
    EXPECT_EQ(word(0x1A60), 0u);
    EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), kJoint);
    // The descriptor's address is taken from the recorded call and read after the routine has
    // returned, so its memory must still be unchanged by then.
    const u32 desc = f.calls_to(kEggItem).at(0).arg(4);
    EXPECT_EQ(single(desc + 0x18), 6.0f);
    EXPECT_EQ(single(desc + 0x1C), -1.0f);
    EXPECT_EQ(single(desc + 0x20), 0.25f);
    EXPECT_EQ(single(desc + 0x24), 2.0f);
    EXPECT_EQ(rt::read32(f.cpu(), desc + 0x28), 87u);
    EXPECT_EQ(byte(0x2340) & 0x80, 0);
    EXPECT_EQ(word(0x2200), 0u);
    EXPECT_EQ(order().back(), ending);
  }
}

TEST_F(UmvariNeutral, PhysicsCollisionAndCleanUp) {
  const u32 ground_phys[] = {0x8012DC30, 0x8012DC70, 0x8012DC90, 0x8012DCF0, 0x8012DD10};
  const u32 air_phys[] = {0x8012DC50, 0x8012DCB0, 0x8012DCD0, 0x8012DD30, 0x8012DD50};
  for (const u32 fn : ground_phys) {
    plant(fn, {kGroundPhys});
    f.clear_calls();
    run(fn);
    EXPECT_EQ(order(), std::vector<u32>{kGroundPhys}) << std::hex << fn;
  }
  for (const u32 fn : air_phys) {
    plant(fn, {kAirPhys});
    f.clear_calls();
    run(fn);
    EXPECT_EQ(order(), std::vector<u32>{kAirPhys}) << std::hex << fn;
  }
  // A ground collision passes on the switch that goes to the air, and an air collision the one
  // that lands: 0x8012DD70 hands on 0x8012D128, which enters state 351.
  const std::pair<u32, u32> ground_coll[] = {{0x8012DD70, 0x8012D128},
                                             {0x8012DDC0, 0x8012D230},
                                             {0x8012DDE8, 0x8012D298},
                                             {0x8012DE60, 0x8012D3C0},
                                             {0x8012DE88, 0x8012D428}};
  const std::pair<u32, u32> air_coll[] = {{0x8012DD98, 0x8012D1AC},
                                          {0x8012DE10, 0x8012D2F8},
                                          {0x8012DE38, 0x8012D360},
                                          {0x8012DEB0, 0x8012D488},
                                          {0x8012DED8, 0x8012D4F0}};
  for (const auto& [fn, swap] : ground_coll) {
    plant(fn, {kGroundColl});
    f.clear_calls();
    run(fn);
    EXPECT_EQ(f.calls_to(kGroundColl).at(0).arg(4), swap) << std::hex << fn;
  }
  for (const auto& [fn, swap] : air_coll) {
    plant(fn, {kAirColl});
    f.clear_calls();
    run(fn);
    EXPECT_EQ(f.calls_to(kAirColl).at(0).arg(4), swap) << std::hex << fn;
  }
  // Run directly here, the routine stores the same callback address in both fighter slots, 0x21DC
  // and 0x21E4.
  run(kCleanUp);
  EXPECT_EQ(word(0x21DC), 0x8012BA8Cu);
  EXPECT_EQ(word(0x21E4), 0x8012BA8Cu);
}

}  // namespace
}  // namespace korv::game::ft_umvari_neutral_smoke
