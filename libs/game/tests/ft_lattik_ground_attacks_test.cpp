// Lattik's jab, rapid jab, forward strong attack and down tilt on the port
// fixture: each entry's stores in order around its state change, the
// pick-up that stops the jab and the down tilt, the rapid jab's Setup kept
// after a pick-up, the loop and end entries without the animation start,
// the down tilt's twelve interrupt checks stopping at the first taken, and
// the one collision callback at all six addresses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_lattik_ground_attacks_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Each group holds one state's callbacks, and the tests reach them by address. An expectation
// compares the order of calls, the arguments in registers 3 and 4, and the text of each store into
// the fighter, so a changed store order fails as surely as a wrong value.
constexpr u32 kJabEnter = 0x8014C07C, kJabAnim = 0x8014C138, kJabIasa = 0x8014C174, kJabPhys = 0x8014C194;
constexpr u32 kStartEnter = 0x8014C1E8, kStartAnim = 0x8014C224, kStartIasa = 0x8014C260, kStartPhys = 0x8014C264;
constexpr u32 kLoopEnter = 0x8014C2B8, kLoopAnim = 0x8014C308, kLoopIasa = 0x8014C330, kLoopPhys = 0x8014C350;
constexpr u32 kEndEnter = 0x8014C3A4, kEndAnim = 0x8014C3F4, kEndIasa = 0x8014C414, kEndPhys = 0x8014C418;
constexpr u32 kS4Enter = 0x8014AA10, kS4Anim = 0x8014AA88, kS4Iasa = 0x8014AAC4, kS4Phys = 0x8014AAF4;
constexpr u32 kLw3Enter = 0x8014ADB8, kLw3Anim = 0x8014AE3C, kLw3Iasa = 0x8014AE78, kLw3Phys = 0x8014AF6C;
// In order, these belong to the jab, the rapid jab's start, loop and end, the forward strong
// attack and the down tilt.
constexpr u32 kColls[] = {0x8014C1B4, 0x8014C284, 0x8014C370, 0x8014C438, 0x8014AB14, 0x8014AF8C};

constexpr u32 kJabSetup = 0x8014BDB0, kJabRetarget = 0x8014BE84, kTorchSetup = 0x8014A848, kDrunnelSetup = 0x8014AB48;
constexpr u32 kPickUp = 0x80094790, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC;
constexpr u32 kCommonStart = 0x800D6B00, kLoopStep = 0x800D6C60, kCrouch = 0x800D638C, kWaitIasa = 0x8008A4D4;
constexpr u32 kCommonJabIasa = 0x8008ACD8, kCommonLoopIasa = 0x800D6E70, kCommonEndAnim = 0x800D6E34;
constexpr u32 kAttackPhysics = 0x80084FA8, kGroundPhysics = 0x80084F3C, kGroundStep = 0x80084104;
constexpr u32 kOnDamageInAir = 0x8014A538;
constexpr u32 kChecks[] = {0x8008BFC4, 0x8008C830, 0x8008CB44, 0x8008B658, 0x8008B980, 0x8008BB44,
                           0x8008A9F8, 0x800CAED0, 0x800CA094, 0x800D5F58, 0x800C97DC, 0x800C9468};

// Builds the same text as a `fighter_stores()` entry, with an absolute address and then the bytes
// in hex. Byte stores must use this overload with two digits, since the word overload pads to
// eight and would not match.
std::string at(u32 offset, const std::string& bytes) { return fmt::format("{:08X}: {}", kFighter + offset, bytes); }
// For word stores: 44 becomes 0000002C. A literal 0 as the value also lands here, because an
// integer conversion is preferred over building a string from a null pointer.
std::string at(u32 offset, u32 value) { return at(offset, fmt::format("{:08X}", value)); }

struct LattikGround : ft_state_test::FighterStateFixture {
  LattikGround() {
    for (const char* unit : {"ftlattikattack11", "ftlattikattack100", "ftlattikattacks4", "ftlattikattacklw3"})
      f.register_unit(std::string("vantor/ft/kinds/ftLattik/") + unit);
  }
  // Expects exactly one state change since the last `clear_calls()`, starting at frame 0 at normal
  // rate with no flags. The `ASSERT_EQ` leaves only this helper when it fails, so the calling test
  // carries on with its other expectations.
  void expect_fresh_change(u32 state) {
    const auto changes = state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].gobj, kGObj);
    EXPECT_EQ(changes[0].state, state);
    EXPECT_EQ(changes[0].flags, 0u);
    EXPECT_EQ(changes[0].partner, 0u);
    EXPECT_EQ(changes[0].frame, 0.0);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
  }
};

TEST_F(LattikGround, JabEntryStoresInOrderAroundTheStateChange) {
  plant(kJabEnter, {kPickUp, kChangeMotionState, kFirstFrame});
  f.set_u8(kFighter + 0x2218, 0xFF);
  // A signalling NaN pattern: a single load and store keeps its bits.
  f.set_u32(kFighter + 0x18C, 0x7F800001);
  run(kJabEnter);
  EXPECT_EQ(order(), (std::vector<u32>{kPickUp, kChangeMotionState, kFirstFrame}));
  expect_fresh_change(341);
  // The flag byte is written three times, once per cleared bit: 0xFF to 0x7F, to 0x3F and, only
  // after the words at 0x196C and 0x1970, to 0x1F. Merging these into one store would give the
  // same final byte and still fail.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{at(0x2218, "7F"), at(0x2218, "3F"), at(0x196C, 0x7F800001), at(0x1970, 44),
                                      at(0x2218, "1F"), at(0x2340, 0), at(0x1A54, 0), at(0x21BC, kJabSetup)}));
}

TEST_F(LattikGround, APickUpStopsTheJabAndTheDownTilt) {
  for (const u32 entry : {kJabEnter, kLw3Enter}) {
    plant(entry, {kPickUp, kChangeMotionState, kFirstFrame});
    // Any nonzero word has to count as a pick-up. 0x100 has a zero low byte and 0x80000000 is
    // negative as a signed number, so a byte test or a greater-than-zero test would miss one of
    // them.
    for (const u32 picked : {1u, 0x80000000u, 0x100u}) {
      f.clear_calls();
      answer(kPickUp, picked);
      // The presets are values that a normal entry would overwrite. An empty store list shows that
      // the early return comes before the first write.
      f.set_u8(kFighter + 0x2218, 0xFF);
      f.set_u32(kFighter + 0x21BC, 0x80111110);
      run(entry);
      EXPECT_EQ(order(), (std::vector<u32>{kPickUp})) << fmt::format("{:#x} {:#x}", entry, picked);
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
      EXPECT_TRUE(fighter_stores().empty());
    }
  }
}

TEST_F(LattikGround, ForwardStrongAndDownTiltEntries) {
  plant(kS4Enter, {kChangeMotionState, kFirstFrame});
  plant(kLw3Enter, {kPickUp, kChangeMotionState, kFirstFrame});
  // The low bit and 0x40 must survive: 0xC1 becomes 0x41, so only the top bit is cleared here,
  // unlike the jab's three.
  f.set_u8(kFighter + 0x2218, 0xC1);
  f.set_u32(kFighter + 0x2200, 0x80000001);
  run(kS4Enter);
  expect_fresh_change(346);
  EXPECT_EQ(f.calls_to(kFirstFrame).at(0).arg(3), kGObj);
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{at(0x2218, "41"), at(0x2200, 0), at(0x21BC, kTorchSetup)}));
  f.clear_calls();
  f.set_u8(kFighter + 0x2218, 0xA0);
  // The down tilt does not touch this word, while the forward strong attack zeroes it. A nonzero
  // preset and the exact store list below pin that difference.
  f.set_u32(kFighter + 0x2200, 5);
  run(kLw3Enter);
  expect_fresh_change(345);
  EXPECT_EQ(order(), (std::vector<u32>{kPickUp, kChangeMotionState, kFirstFrame}));
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{at(0x2218, "20"), at(0x21BC, kDrunnelSetup)}));
}

TEST_F(LattikGround, RapidJabStartKeepsTheJabSetupWhateverTheCommonEntryDid) {
  plant(kStartEnter, {kCommonStart});
  // The setup word is stored for both results, so the start entry must not make it depend on what
  // the common entry returned.
  for (const u32 result : {0u, 1u}) {
    f.clear_calls();
    answer(kCommonStart, result);
    run(kStartEnter);
    const auto start = f.calls_to(kCommonStart);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].arg(3), kGObj);
    EXPECT_EQ(start[0].arg(4), 342u);
    EXPECT_EQ(fighter_stores(), (std::vector<std::string>{at(0x21BC, kJabSetup)}));
  }
}

TEST_F(LattikGround, LoopAndEndEntriesRetargetWithoutRestartingTheAnimation) {
  for (const auto& [entry, state] : {std::pair{kLoopEnter, 343u}, {kEndEnter, 344u}}) {
    // `kFirstFrame` is planted although it must not be called. A call to it would then show up in
    // the order and fail the comparison.
    plant(entry, {kChangeMotionState, kFirstFrame});
    f.clear_calls();
    f.set_u32(kFighter + 0x21BC, 0);
    run(entry);
    EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState}));
    expect_fresh_change(state);
    EXPECT_EQ(fighter_stores(), (std::vector<std::string>{at(0x21BC, kJabRetarget)}));
  }
}

// The state change clears the per-state callback words: the loop and end
// entries name the retarget after it.
TEST_F(LattikGround, RetargetOutlastsTheStateChange) {
  for (const auto& [entry, state] : {std::pair{kLoopEnter, 343u}, {kEndEnter, 344u}}) {
    plant(entry, {kChangeMotionState, kFirstFrame});
    stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
    // A marker that is neither 0 nor the retarget address, so an untouched word cannot pass for a
    // stored one.
    f.set_u32(kFighter + 0x21BC, 0x80808080);
    run(entry);
    EXPECT_EQ(word(0x10), state);
    EXPECT_EQ(word(0x21BC), kJabRetarget);
  }
}

TEST_F(LattikGround, AnimationCallbacks) {
  plant(kStartAnim, {kFramesLeft, kLoopEnter});
  plant(kJabAnim, {kFramesLeft, kIdle});
  plant(kS4Anim, {kFramesLeft, kIdle});
  plant(kLw3Anim, {kFramesLeft, kCrouch});
  plant(kLoopAnim, {kLoopStep});
  plant(kEndAnim, {kCommonEndAnim});
  const struct {
    u32 anim, then;
  } ends[] = {{kStartAnim, kLoopEnter}, {kJabAnim, kIdle}, {kS4Anim, kIdle}, {kLw3Anim, kCrouch}};
  for (const auto& e : ends) {
    // Any nonzero result means that frames remain and the callback stops there. Only 0 leads to
    // the second call, and 0x80000000 guards against reading the result as a signed count.
    for (const u32 left : {1u, 0x80000000u, 0u}) {
      f.clear_calls();
      answer(kFramesLeft, left);
      run(e.anim);
      EXPECT_EQ(order(), (left ? std::vector<u32>{kFramesLeft} : std::vector<u32>{kFramesLeft, e.then}))
          << fmt::format("{:#x} {:#x}", e.anim, left);
      for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), kGObj);
    }
  }
  f.clear_calls();
  run(kLoopAnim);
  const auto step = f.calls_to(kLoopStep).at(0);
  EXPECT_EQ(step.arg(3), kGObj);
  // The end entry travels as an argument for the common loop step to use, so the callback by
  // itself causes no move to the end state.
  EXPECT_EQ(step.arg(4), kEndEnter);
  run(kEndAnim);
  EXPECT_EQ(f.calls_to(kCommonEndAnim).at(0).arg(3), kGObj);
}

TEST_F(LattikGround, InterruptAndPhysicsCallbacks) {
  plant(kJabIasa, {kCommonJabIasa});
  plant(kLoopIasa, {kCommonLoopIasa});
  plant(kS4Iasa, {kWaitIasa});
  for (const u32 phys : {kJabPhys, kStartPhys, kLoopPhys, kEndPhys, kS4Phys}) plant(phys, {kAttackPhysics});
  plant(kLw3Phys, {kGroundPhysics});
  const struct {
    u32 fn, callee;
  } forwards[] = {{kJabIasa, kCommonJabIasa},   {kLoopIasa, kCommonLoopIasa}, {kJabPhys, kAttackPhysics},
                  {kStartPhys, kAttackPhysics}, {kLoopPhys, kAttackPhysics},  {kEndPhys, kAttackPhysics},
                  {kS4Phys, kAttackPhysics},    {kLw3Phys, kGroundPhysics}};
  for (const auto& fw : forwards) {
    f.clear_calls();
    // A pointer other than `kGObj` shows that each callback hands on the one it was given.
    run(fw.fn, 0x80654320);
    EXPECT_EQ(order(), (std::vector<u32>{fw.callee})) << fmt::format("{:#x}", fw.fn);
    EXPECT_EQ(f.calls()[0].arg(3), 0x80654320u);
  }
  // The top bit of the flag byte alone decides: 0x7F has every other bit set and still gives no
  // interrupt, while 0x80 is enough.
  for (const auto& [flags, interrupts] : {std::pair{0x7Fu, false}, {0x80u, true}, {0xFFu, true}}) {
    f.clear_calls();
    f.set_u8(kFighter + 0x2218, u8(flags));
    run(kS4Iasa);
    EXPECT_EQ(order(), (interrupts ? std::vector<u32>{kWaitIasa} : std::vector<u32>{})) << flags;
  }
  // The two empty interrupt callbacks.
  f.clear_calls();
  run(kStartIasa);
  run(kEndIasa);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(LattikGround, DownTiltInterruptsStopAtTheFirstCheckTaken) {
  plant(kLw3Iasa, std::vector<u32>(std::begin(kChecks), std::end(kChecks)));
  f.set_u8(kFighter + 0x2218, 0x7F);
  run(kLw3Iasa);
  EXPECT_TRUE(order().empty());
  f.set_u8(kFighter + 0x2218, 0x80);
  // The last round, with `taken` equal to 12, matches no check and so calls all twelve. In the
  // others the call count is `taken` + 1, for example 4 when the check at index 3 is taken.
  for (u32 taken = 0; taken <= 12; ++taken) {
    f.clear_calls();
    // Every answer is set again in each round, because the check taken in the round before would
    // otherwise still stop the sequence early.
    for (u32 i = 0; i < 12; ++i) answer(kChecks[i], i == taken ? 0x80000000u : 0u);
    run(kLw3Iasa);
    const u32 called = taken < 12 ? taken + 1 : 12;
    EXPECT_EQ(order(), std::vector<u32>(std::begin(kChecks), std::begin(kChecks) + called)) << taken;
    for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), kGObj);
    EXPECT_TRUE(fighter_stores().empty());
  }
}

TEST_F(LattikGround, OneCollisionCallbackAtSixAddresses) {
  for (const u32 coll : kColls) {
    // The same two calls in the same order are required at each address, and both must receive the
    // pointer passed to `run`.
    plant(coll, {kGroundStep, kOnDamageInAir});
    f.clear_calls();
    run(coll, 0x80654320);
    EXPECT_EQ(order(), (std::vector<u32>{kGroundStep, kOnDamageInAir})) << fmt::format("{:#x}", coll);
    for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), 0x80654320u);
    EXPECT_EQ(testing::return_offsets(f, coll, kOnDamageInAir), (std::vector<u32>{8}));
  }
}

}  // namespace
}  // namespace korv::game::ft_lattik_ground_attacks_test
