// The Enter functions of the movement, landing, entry and respawn states: the
// state change each one makes (state, flags, start frame, rate, blend), the
// per-state words it sets and in which order, and the calls around the change.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::ft_movement_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::StateChange;

// Guest addresses of callees, used in the tests as identities: the target of each logged call is
// compared with one of these, so a constant has to equal the address that the code under test
// really branches to.
constexpr u32 kAnimRefresh = 0x8006EBA4, kClampAirDrift = 0x8007D468, kAirborne = 0x8007D5D4;
constexpr u32 kGrounded = 0x8007D7FC, kGetKind = 0x800872A4, kDamageFall = 0x80090780, kHammer = 0x800C5240;
constexpr u32 kHammerFall = 0x800C5D34, kBossVt = 0x80151018, kBossSr = 0x8015BC88, kPlaySfx = 0x80088148;
// Guest memory for the two-step lookup in the teeter wait test: the record's word at 0x10C points
// at the first, whose word at 0x4C points at the second.
constexpr u32 kKindData = 0x80640000, kSoundRecord = 0x80641000;

// Helpers shared by the tests below. The logs of calls and state changes grow over all runs of one
// test, while the store log covers the last run alone. A test that runs several cases therefore
// notes the log size first, or looks at the last entry, and can read stores only before it runs
// again.
class Enters : public ft_state_test::FighterStateFixture {
 protected:
  // The one state change so far.
  StateChange change() {
    // This log spans every run of the test, so change() suits tests that make one change in total;
    // looping tests take state_changes().back() instead.
    const auto changes = state_changes();
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_EQ(changes.size(), 1u);
    // With nothing logged, the caller gets a default value to compare, so the test goes on to
    // report mismatches instead of indexing an empty vector.
    return changes.empty() ? StateChange{} : changes[0];
  }
  // Checks a whole change at once. The object is the fixture's own and the partner 0 in every
  // enter tested here, so neither is a parameter.
  static void expect_change(const StateChange& c, u32 state, u32 flags, f64 frame, f64 rate, f64 blend) {
    EXPECT_EQ(c.gobj, kGObj);
    EXPECT_EQ(c.state, state);
    EXPECT_EQ(c.flags, flags);
    EXPECT_EQ(c.partner, 0u);
    // The floats are compared as bit patterns: plain equality would accept -0.0 for 0.0, and would
    // reject a NaN that matches bit for bit.
    EXPECT_EQ(std::bit_cast<u64>(c.frame), std::bit_cast<u64>(frame));
    EXPECT_EQ(std::bit_cast<u64>(c.rate), std::bit_cast<u64>(rate));
    EXPECT_EQ(std::bit_cast<u64>(c.blend), std::bit_cast<u64>(blend));
  }
  // The stores the last run made at one offset of the record, in order.
  std::vector<std::string> stores_at(u32 offset) const {
    // The prefix holds all eight digits and the colon, so it finds stores that begin exactly at
    // this address. A wider store that begins lower and covers the offset is not listed.
    const std::string prefix = fmt_addr(kFighter + offset);
    std::vector<std::string> out;
    for (const std::string& s : fighter_stores())
      if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
  }
  // Index in the last run's stores of the first store at the offset.
  std::size_t store_index(u32 offset) const {
    // Same matching as stores_at, but it gives a position, so that two offsets can be compared for
    // order.
    const std::string prefix = fmt_addr(kFighter + offset);
    const auto all = fighter_stores();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].rfind(prefix, 0) == 0) return i;
    // An offset that was not stored ranks after every real store. An EXPECT_LT thus fails when its
    // first offset has no store; the second offset's store has to be shown by a value check of its
    // own.
    return all.size();
  }
  // Writes an address as the store log does, in eight uppercase digits and a colon: 0x80612219
  // becomes "80612219:".
  static std::string fmt_addr(u32 a) {
    static const char* hex = "0123456789ABCDEF";
    std::string s(8, '0');
    // Fills from the right, one hex digit per step. The address is a by-value parameter, so
    // shifting it away leaves the caller's copy alone.
    for (int i = 7; i >= 0; --i, a >>= 4) s[i] = hex[a & 15];
    return s + ":";
  }
};

// Checks the two flag bits through the store log and not just by the final byte, which would be
// the same after a single combined store.
TEST_F(Enters, DemoStateSetsItsTwoBitsAfterTheChangeOneWriteEach) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DemoCallback0");
  constexpr u32 kEnter = 0x800C6150;
  plant(kEnter, {kChangeMotionState});
  // Starts with both target bits clear and two unrelated bits set, so the test also shows that the
  // other bits survive.
  f.set_u8(kFighter + 0x2219, 0x05);
  run(kEnter);
  const StateChange c = change();
  expect_change(c, 12, 0, 0.0, 1.0, 0.0);
  EXPECT_EQ(c.lr, site(kEnter, 0));
  // 0x05 with 0x20 added is 0x25, and with 0x40 added after that 0x65. Merging the two writes
  // would leave one entry and fail here.
  EXPECT_EQ(stores_at(0x2219), (std::vector<std::string>{"80612219: 25", "80612219: 65"}));
}

TEST_F(Enters, TeeterStopsTheFighterInItsOrder) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Ottotto");
  constexpr u32 kEnter = 0x8009A410;
  plant(kEnter, {kChangeMotionState});
  // The nonzero start values mean that a zero found later has to come from a store of this run.
  for (const u32 o : {0x80u, 0x84u, 0x88u, 0xECu}) set_field(o, 3.5f);
  run(kEnter);
  expect_change(change(), 245, 0, 0.0, 1.0, 0.0);
  // This compares the complete store list of the record, so it fixes the order 0x88, 0x84, 0x80,
  // 0xEC and also rules out any further store to the record.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80610088: 00000000", "80610084: 00000000",
                                                        "80610080: 00000000", "806100EC: 00000000"}));
}

// Follows the sound number from the record through two pointers into the last call's r4, and
// checks that the calls after the state change keep their order.
TEST_F(Enters, TeeterWaitPlaysTheKindsTeeterSound) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Ottotto");
  constexpr u32 kEnter = 0x8009A6B8, kA = 0x80088770, kB = 0x800887CC, kSound = 0x80088328;
  // The position in this list is the index that site() takes, so the list has to follow the order
  // of the call instructions.
  plant(kEnter, {kChangeMotionState, kA, kB, kSound});
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 0x4C, kSoundRecord);
  f.set_u32(kSoundRecord + 0x18, 0x0001E2F1);
  run(kEnter);
  expect_change(change(), 246, 0, 0.0, 1.0, 0.0);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kA, kB, kSound}));
  // Starts at 1 because call 0 is the state change, which takes the object; the other three take
  // the fighter record.
  for (u32 i = 1; i < 4; ++i) {
    EXPECT_EQ(f.calls()[i].arg(3), kFighter);
    EXPECT_EQ(f.calls()[i].lr, site(kEnter, i));
  }
  const auto& sound = f.calls()[3];
  EXPECT_EQ(sound.arg(4), 0x0001E2F1u);
  // r5 and r6 carry the same fixed pair, 127 and 64, as the sound of the running turn further
  // down.
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
}

TEST_F(Enters, JumpSquatKeepsItsInputSourceAndClearsTheShortHop) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_KneeBend");
  constexpr u32 kEnter = 0x800CB4E0;
  plant(kEnter, {kChangeMotionState});
  // Set beforehand so that the clear can be seen.
  f.set_u32(kFighter + 0x2340, 1);
  // The second argument, which the enter has to store unchanged at 0x2344.
  f.cpu().regs.gpr[4] = 2;
  run(kEnter);
  expect_change(change(), 24, 0, 0.0, 1.0, 0.0);
  EXPECT_EQ(word(0x2344), 2u);
  EXPECT_EQ(word(0x2340), 0u);
  // The values alone would not reveal a swap of these two stores, so their order is checked
  // separately.
  EXPECT_LT(store_index(0x2344), store_index(0x2340));
}

// Runs three entry points through one table. The general form takes state, flags, marker, frames
// and start frame from its arguments; the other two supply their own values.
TEST_F(Enters, TurnFormsSetTheirWordsThenChangeAndRefresh) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Turn");
  constexpr u32 kGeneral = 0x800C9840, kBasic = 0x800C98AC, kVorsh = 0x800C9C74;
  for (const u32 fn : {kGeneral, kBasic, kVorsh}) plant(fn, {kChangeMotionState, kAnimRefresh});
  set_field(0x2C, -1.0f);
  set_field(0x194, 7.0f);  // the basic turn's frames before the flip
  // marker is expected at 0x2348 and frames at 0x2350; frame is the start frame given to the state
  // change.
  struct Case {
    u32 fn;
    u32 state, flags;
    f32 marker, frames;
    f64 frame;
  };
  const Case cases[] = {
      {kGeneral, 0x1234, 0x20, 2.5f, 3.25f, f64(f32(1.0 / 3.0))},
      {kBasic, 18, 0, 0.0f, 7.0f, 0.0},
      {kVorsh, 18, 0, -1.0f, 0.0f, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    // Stale values in the three words that each form has to clear, put back for every case because
    // the run before has zeroed them.
    for (const u32 o : {0x2340u, 0x2358u, 0x235Cu}) f.set_u32(kFighter + o, 0x11);
    const std::size_t before = state_changes().size();
    // All three forms get the same arguments. The basic and kVorsh rows expect none of them back,
    // which shows that these forms ignore what the caller left in the registers.
    f.cpu().regs.gpr[4] = 0x1234;
    f.cpu().regs.gpr[5] = 0x20;
    f.cpu().regs.fpr[1].ps0 = 2.5;
    f.cpu().regs.fpr[2].ps0 = 3.25;
    f.cpu().regs.fpr[3].ps0 = 1.0 / 3.0;  // rounded to single on the way
    run(c.fn);
    const auto changes = state_changes();
    // Fatal, because changes.back() below is this run's change only if exactly one was added.
    ASSERT_EQ(changes.size(), before + 1);
    expect_change(changes.back(), c.state, c.flags, c.frame, 1.0, 0.0);
    EXPECT_EQ(changes.back().lr, site(c.fn, 0));
    EXPECT_EQ(word(0x2340), 0u);
    EXPECT_EQ(word(0x2358), 0u);
    EXPECT_EQ(word(0x235C), 0u);
    // The opposite of the current facing: -1 in the record, 1 here.
    EXPECT_EQ(field(0x2344), 1.0f);
    EXPECT_EQ(field(0x2348), c.marker);
    EXPECT_EQ(field(0x2350), c.frames);
    EXPECT_EQ(field(0x2C), -1.0f);  // the facing flips later, at the countdown's end
    const auto refresh = f.calls_to(kAnimRefresh);
    ASSERT_FALSE(refresh.empty());
    EXPECT_EQ(refresh.back().arg(3), kGObj);
    EXPECT_EQ(refresh.back().lr, site(c.fn, 1));
    // The refresh has to come last, after the new state is in place.
    EXPECT_EQ(order().back(), kAnimRefresh);
  }
}

TEST_F(Enters, RunEntriesTestTheStickAndKeepLockAndSpeed) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Run");
  constexpr u32 kFromDash = 0x800CA5F0, kFromTurn = 0x800CA644, kKeepFrame = 0x800CA698;
  constexpr u32 kEnter = 0x800CA6F4, kFull = 0x800CA71C;
  // The dash and turn entries go through kEnter to kFull, the frame-keeping entry straight to
  // kFull. Those inner functions run for real here, and the state change is the call at the end of
  // the chain.
  for (const u32 fn : {kFromDash, kFromTurn}) plant_sites(fn, {kEnter});
  plant_sites(kKeepFrame, {kFull});
  plant_sites(kEnter, {kFull});
  plant(kFull, {kChangeMotionState});
  f.set_u32(kCommonData + 0x58, bits(0.5f));
  // The lock that only the entry from a turn hands on; the rows for the other two entries expect
  // 0.
  f.set_u32(kCommonData + 0x430, bits(2.5f));
  set_field(0x2C, -1.0f);
  set_field(0xEC, -1.75f);
  // Frame and rate that the frame-keeping entry carries over; its row expects 6.0 and 0.625 where
  // the others start at 0.0 and 1.0.
  set_field(0x894, 6.0f);
  set_field(0x89C, 0.625f);
  struct Case {
    u32 fn;
    f32 stick;
    bool enters;
    f32 lock;
    f64 frame, rate;
  };
  // The two dash rows bracket the threshold: -0.5 gives exactly 0.5 and enters, the next single
  // towards zero gives 0.49999997 and does not.
  const Case cases[] = {
      {kFromDash, -0.5f, true, 0.0f, 0.0, 1.0},       // exactly at the threshold
      {kFromDash, -0.49999997f, false, 0, 0, 0},
      {kFromTurn, -0.8f, true, 2.5f, 0.0, 1.0},
      {kFromTurn, 0.8f, false, 0, 0, 0},
      {kFromDash, std::numeric_limits<f32>::quiet_NaN(), false, 0, 0, 0},  // a NaN product fails every entry
      {kFromTurn, -std::numeric_limits<f32>::quiet_NaN(), false, 0, 0, 0},
      {kKeepFrame, -1.0f, true, 0.0f, 6.0, 0.625},
      {kKeepFrame, std::numeric_limits<f32>::quiet_NaN(), false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fn << " " << c.stick);
    set_field(0x620, c.stick);
    // Reset to a value that no row expects, so a lock or speed left by an earlier case cannot pass
    // for a new one.
    set_field(0x2340, 9.0f);
    set_field(0x2344, 9.0f);
    const std::size_t before = state_changes().size();
    run(c.fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.enters ? 1u : 0u);
    const auto changes = state_changes();
    // A refused entry has to leave the change log as it was, besides returning 0.
    ASSERT_EQ(changes.size(), before + (c.enters ? 1 : 0));
    if (!c.enters) continue;
    expect_change(changes.back(), 21, 0, c.frame, c.rate, 0.0);
    EXPECT_EQ(field(0x2340), c.lock);
    EXPECT_EQ(field(0x2344), -1.75f);
  }
}

// Pins the moment at which the ground speed is read, by having the state change itself alter it.
TEST_F(Enters, RunTakesTheGroundSpeedAfterTheChange) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Run");
  constexpr u32 kFull = 0x800CA71C;
  stand_in(kChangeMotionState, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0xEC, bits(4.5f)); });
  plant(kFull, {kChangeMotionState});
  set_field(0xEC, 1.0f);
  // f1 is the lock, f2 the start frame and f3 the rate. 1/3 and 1/7 have no exact single, so the
  // way each one is narrowed shows in the result.
  f.cpu().regs.fpr[1].ps0 = 1.0 / 3.0;
  f.cpu().regs.fpr[2].ps0 = 2.0;
  f.cpu().regs.fpr[3].ps0 = 1.0 / 7.0;
  run(kFull);
  expect_change(change(), 21, 0, f64(f32(2.0)), f64(f32(1.0 / 7.0)), 0.0);
  // A single store cuts the extra bits off without rounding: 1/3 is stored as 0x3EAAAAAA, where
  // rounding would give 0x3EAAAAAB. The frame and rate above are rounded instead.
  EXPECT_EQ(word(0x2340), ppc::stfs_bits(1.0 / 3.0));  // stored as the single store leaves it
  EXPECT_EQ(field(0x2344), 4.5f);
}

// Runs the enter twice, with the word at 0x197C zero and nonzero; the state change and the words
// it sets must be the same both times.
TEST_F(Enters, TurnWhileRunningRemembersTheFacingAndPlaysItsSoundOnlyWhenMarked) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_TurnRun");
  constexpr u32 kEnter = 0x800C9D94;
  plant(kEnter, {kChangeMotionState, kPlaySfx});
  set_field(0x2C, -1.0f);
  // The nonzero value has just its top bit set. A test of the low bits, or a signed test for more
  // than 0, would take it for unmarked.
  for (const u32 marked : {0u, 0x80000000u}) {
    SCOPED_TRACE(marked);
    f.set_u32(kFighter + 0x2204, 7);
    f.set_u32(kFighter + 0x2354, 7);
    f.set_u32(kFighter + 0x197C, marked);
    // Sounds from the earlier pass stay in the log, so the check below is on the increase.
    const std::size_t sounds = f.calls_to(kPlaySfx).size();
    f.cpu().regs.fpr[1].ps0 = 11.1;
    run(kEnter);
    expect_change(state_changes().back(), 19, 0x20, f64(f32(11.1)), 1.0, 0.0);
    EXPECT_EQ(word(0x2204), 0u);
    EXPECT_EQ(field(0x234C), -1.0f);
    EXPECT_EQ(word(0x2354), 0u);
    EXPECT_LT(store_index(0x2204), store_index(0x234C));
    const auto played = f.calls_to(kPlaySfx);
    ASSERT_EQ(played.size(), sounds + (marked ? 1 : 0));
    if (marked) {
      EXPECT_EQ(played.back().arg(3), kFighter);
      EXPECT_EQ(played.back().arg(4), 0x119u);
      EXPECT_EQ(played.back().arg(5), 127u);
      EXPECT_EQ(played.back().arg(6), 64u);
      EXPECT_EQ(played.back().lr, site(kEnter, 1));
    }
  }
}

// Covers the order of the early exits: kind 27, kind 28, the damage flag, the hammer, and then the
// ordinary fall. A run that leaves early makes no state change of its own.
TEST_F(Enters, FallDivertsBossesDamageFallAndHammerBeforeChanging) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Fall");
  constexpr u32 kEnter = 0x800CC730;
  u32 kind = 0, hammer = 0;
  stand_in(kGetKind, [&kind](rt::Cpu& cpu) { cpu.regs.gpr[3] = kind; });
  stand_in(kHammer, [&hammer](rt::Cpu& cpu) { cpu.regs.gpr[3] = hammer; });
  // kGetKind is listed twice because there are two call instructions, at sites 0 and 2. Kind 27
  // leaves after the first, and every other kind reaches the second.
  plant(kEnter, {kGetKind, kBossVt, kGetKind, kBossSr, kDamageFall, kHammer, kHammerFall, kChangeMotionState,
                 kClampAirDrift, kAirborne});
  // The ordinary fall loads these from memory: 0.375 serves as start frame, as blend and as the
  // value at 0x2344, and 1.25 as the rate. Unusual values show that they are loaded and not built
  // in.
  f.set_u32(0x804D8EE0, bits(0.375f));
  f.set_u32(0x804D8EE4, bits(1.25f));
  struct Case {
    u32 kind;
    u8 damage_flag;
    u32 hammer, airborne;
    std::vector<u32> calls;  // besides the kind and hammer queries
  };
  // The flag is bit 0x20. 0xDF is every other bit, so that row goes on to the hammer. The kind 28
  // row sets flag and hammer as well, to show that the kind is tested before both.
  const Case cases[] = {
      {27, 0, 0, 1, {kBossVt}},
      {28, 0x20, 1, 1, {kBossSr}},
      {5, 0xFF, 1, 1, {kDamageFall}},  // the flag wins over the hammer
      {5, 0x20, 0, 0, {kDamageFall}},
      {5, 0xDF, 1, 1, {kHammerFall}},
      {5, 0x00, 0, 1, {kChangeMotionState, kClampAirDrift}},
      {5, 0x00, 0, 0, {kChangeMotionState, kClampAirDrift, kAirborne}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << int(c.damage_flag) << " " << c.hammer);
    kind = c.kind;
    hammer = c.hammer;
    f.set_u8(kFighter + 0x2224, c.damage_flag);
    f.set_u32(kFighter + 0xE0, c.airborne);
    f.set_u32(kFighter + 0x2340, 0x99);
    f.set_u32(kFighter + 0x2344, 0x99);
    const std::size_t before = f.calls().size();
    run(kEnter);
    std::vector<u32> got;
    // The queries are left out, since their number depends on the path; the last part of the test
    // checks the two kind queries directly.
    for (std::size_t i = before; i < f.calls().size(); ++i)
      if (f.calls()[i].target != kGetKind && f.calls()[i].target != kHammer) got.push_back(f.calls()[i].target);
    EXPECT_EQ(got, c.calls);
    for (std::size_t i = before; i < f.calls().size(); ++i) {
      const auto& call = f.calls()[i];
      // These two callees work on the fighter record, all others on the object.
      const bool record = call.target == kClampAirDrift || call.target == kAirborne;
      EXPECT_EQ(call.arg(3), record ? kFighter : kGObj) << call.target;
    }
    if (c.calls.front() == kChangeMotionState) {
      expect_change(state_changes().back(), 29, 1, 0.375, 1.25, 0.375);
      EXPECT_EQ(word(0x2340), 20u);
      EXPECT_EQ(field(0x2344), 0.375f);
    } else {
      // A diverted fall leaves the word alone; its contents belong to the path that took over.
      EXPECT_EQ(word(0x2340), 0x99u);
    }
  }
  // The second kind query is a call of its own.
  kind = 28;
  f.set_u8(kFighter + 0x2224, 0);
  const std::size_t before = f.calls_to(kGetKind).size();
  run(kEnter);
  const auto kinds = f.calls_to(kGetKind);
  ASSERT_EQ(kinds.size(), before + 2);
  EXPECT_EQ(kinds[before].lr, site(kEnter, 0));
  EXPECT_EQ(kinds[before + 1].lr, site(kEnter, 2));
}

// Both egg entries ask about the hammer but make no kind query, and they use fixed values: flags
// 0x40 and a blend of -1.0.
TEST_F(Enters, EggFallsChangeWithTheirOwnFlagsAndNoClamp) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Fall");
  for (const u32 fn : {0x800CC830u, 0x800CC8DCu}) {
    SCOPED_TRACE(fn);
    // Callees that should stay silent are planted too, so that an unwanted call would turn up in
    // the list compared below.
    plant(fn, {kDamageFall, kHammer, kHammerFall, kChangeMotionState, kClampAirDrift, kAirborne});
    f.set_u8(kFighter + 0x2224, 0);
    // The fighter counts as grounded, the case in which the ordinary fall calls kAirborne. The
    // expected list shows that the egg falls leave that out as well as the clamp.
    f.set_u32(kFighter + 0xE0, 0);
    set_field(0x2344, 5.0f);
    const std::size_t before = f.calls().size();
    run(fn);
    std::vector<u32> got;
    for (std::size_t i = before; i < f.calls().size(); ++i) got.push_back(f.calls()[i].target);
    EXPECT_EQ(got, (std::vector<u32>{kHammer, kChangeMotionState}));
    expect_change(state_changes().back(), 29, 0x40, 0.0, 1.0, -1.0);
    EXPECT_EQ(word(0x2340), 20u);
    EXPECT_EQ(field(0x2344), 0.0f);
  }
}

// The word at 0xE0 is 0 on the ground and nonzero in the air; only the grounded pass may add the
// last call.
TEST_F(Enters, MissedFootingClampsThenMakesAGroundedFighterAirborne) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_MissFoot");
  constexpr u32 kEnter = 0x8009F39C;
  plant(kEnter, {kChangeMotionState, kClampAirDrift, kAirborne});
  for (const u32 airborne : {0u, 1u}) {
    SCOPED_TRACE(airborne);
    // Nonzero before each pass, so the clear at 0x90 is seen both times.
    set_field(0x90, 2.0f);
    f.set_u32(kFighter + 0xE0, airborne);
    const std::size_t before = f.calls().size();
    run(kEnter);
    std::vector<u32> got;
    for (std::size_t i = before; i < f.calls().size(); ++i) got.push_back(f.calls()[i].target);
    std::vector<u32> expected = {kChangeMotionState, kClampAirDrift};
    if (!airborne) expected.push_back(kAirborne);
    EXPECT_EQ(got, expected);
    expect_change(state_changes().back(), 251, 0, 0.0, 1.0, 0.0);
    EXPECT_EQ(f.calls_to(kClampAirDrift).back().arg(3), kFighter);
    EXPECT_EQ(field(0x90), 0.0f);
  }
}

// Runs the collision test and the enter behind it, first with the bit clear and then with it set.
TEST_F(Enters, CeilingBumpCorrectsTheHeightOnceInItsOrder) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_StopCeil");
  constexpr u32 kTest = 0x8009EF68, kEnter = 0x8009EFA4, kEffect = 0x800F1F1C, kRecollide = 0x80082D40;
  plant_sites(kTest, {kEnter});
  u32 vector = 0;
  stand_in(kEffect, [&vector](rt::Cpu& cpu) { vector = cpu.regs.gpr[4]; });
  plant(kEnter, {kEffect, kChangeMotionState, kRecollide});
  // Every bit except 0x4000, so a test of a wrong or wider mask would enter here.
  f.set_u32(kFighter + 0x824, ~0x4000u);
  run(kTest);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls().empty());

  f.set_u32(kFighter + 0x824, 0x4000);
  f.set_u32(kFighter + 0x2210, 0xFFFFFFFF);
  // The height 1, the box top 2^-24 and the offset -1 are chosen so that the order of the single
  // additions decides the result.
  set_field(0xB4, 1.0f);
  set_field(0x798, 0x1p-24f);
  set_field(0x690, -1.0f);
  set_field(0x84, -3.0f);
  set_field(0x88, 3.0f);
  run(kTest);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(order(), (std::vector<u32>{kEffect, kChangeMotionState, kRecollide}));
  // change() expects one change over the whole test, so it also confirms that the first run made
  // none.
  expect_change(change(), 250, 0, 0.0, 1.0, 0.0);
  EXPECT_EQ(f.calls_to(kEffect)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kEffect)[0].lr, site(kEnter, 0));
  // The vector: (0, box top, 0) in the frame, 0x10 above the callee's r1 base.
  EXPECT_EQ(vector, f.calls_to(kEffect)[0].sp + 0x10);
  // The frame has been popped by now, but its words can still be read in guest memory.
  EXPECT_EQ(single(vector), 0.0f);
  EXPECT_EQ(single(vector + 4), 0x1p-24f);
  EXPECT_EQ(single(vector + 8), 0.0f);
  // (1 + 2^-24) rounds to 1 first; a sum in the other order would give 2^-24.
  EXPECT_EQ(field(0xB4), 0.0f);
  const auto again = f.calls_to(kRecollide);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].arg(3), kGObj);
  EXPECT_EQ(again[0].farg(1), 1.0);
  EXPECT_EQ(word(0x2210), 0u);
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(field(0x88), 0.0f);
  // Both end at zero, so only the store log can tell which was cleared first.
  EXPECT_LT(store_index(0x88), store_index(0x84));
}

// Goes through the switch on the kind, the word at offset 4. Each row names the words its kind
// clears, in store order; kinds outside the switch clear nothing.
TEST_F(Enters, LandingClearsTheKindsWordsAndKeepsItsInterruptibility) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Landing");
  constexpr u32 kEnter = 0x800D5AEC, kQsLanding = 0x8011D598;
  plant(kEnter, {kGrounded, kChangeMotionState, kQsLanding});
  // Every word that some kind clears. All are watched in every row, so clearing another kind's
  // word fails as well.
  const std::vector<u32> words = {0x222C, 0x2234, 0x2238, 0x223C, 0x2240, 0x224C, 0x2290, 0x22F0, 0x22F8};
  struct Case {
    u32 kind;
    u32 interruptible;
    std::vector<u32> cleared;  // in order
    bool qs;
  };
  // The two kind 9 rows show that the extra call needs a value of exactly 1: 2 is stored at 0x2340
  // like any other but does not trigger it. Kind 0x80000000 checks that a value far outside the
  // table falls through.
  const Case cases[] = {
      {0, 1, {0x2234, 0x2238}, false},   {21, 1, {0x2234, 0x2238}, false},
      {4, 1, {0x22F8, 0x22F0, 0x2290}, false}, {9, 1, {0x2240}, true},
      {9, 2, {0x2240}, false},           {10, 0, {0x224C}, false},
      {11, 0, {0x224C}, false},          {16, 0, {0x223C}, false},
      {18, 0, {0x222C}, false},          {26, 0, {0x222C}, false},
      {24, 0, {0x2234}, false},          {1, 1, {}, false},
      {25, 1, {}, false},                {27, 1, {}, false},
      {0x80000000, 1, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " r5 " << c.interruptible);
    f.set_u32(kFighter + 4, c.kind);
    for (const u32 w : words) f.set_u32(kFighter + w, 0xA5A5A5A5);
    const std::size_t qs = f.calls_to(kQsLanding).size();
    f.cpu().regs.gpr[4] = 0x1ABC;
    f.cpu().regs.gpr[5] = c.interruptible;
    f.cpu().regs.gpr[6] = 0x00400010;
    f.cpu().regs.fpr[1].ps0 = 0.1;
    // An infinite rate has to pass through unchanged; the special landing makes one when it
    // divides by 0 frames.
    f.cpu().regs.fpr[2].ps0 = std::numeric_limits<f64>::infinity();
    run(kEnter);
    expect_change(state_changes().back(), 0x1ABC, 0x00400010, f64(0.1f), std::numeric_limits<f64>::infinity(), 0.0);
    EXPECT_EQ(f.calls_to(kGrounded).back().arg(3), kFighter);
    EXPECT_EQ(word(0x2340), c.interruptible);
    std::vector<std::string> expected;
    for (const u32 w : c.cleared) expected.push_back(fmt_addr(kFighter + w) + " 00000000");
    std::vector<std::string> got;
    // The outer loop follows the stores, which keeps their order; the inner one drops stores to
    // other offsets, such as 0x2340.
    for (const std::string& s : fighter_stores())
      for (const u32 w : words)
        if (s.rfind(fmt_addr(kFighter + w), 0) == 0) got.push_back(s);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(f.calls_to(kQsLanding).size(), qs + (c.qs ? 1 : 0));
    if (c.qs) {
      EXPECT_EQ(f.calls_to(kQsLanding).back().arg(3), kGObj);
    }
  }
}

// Runs each wrapper first with the hammer held and then without. The general landing behind them
// runs for real, so the wrappers are judged by the state change that comes out.
TEST_F(Enters, LandingWrappersCheckTheHammerFirst) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Landing");
  constexpr u32 kEnter = 0x800D5AEC, kBasic = 0x800D5BF8, kSpecialBasic = 0x800D5C54, kSpecial = 0x800D5CB0;
  constexpr u32 kHammerLanding = 0x800C5F88;
  u32 hammer = 1;
  stand_in(kHammer, [&hammer](rt::Cpu& cpu) { cpu.regs.gpr[3] = hammer; });
  stand_in(kHammerLanding);
  for (const u32 fn : {kBasic, kSpecialBasic, kSpecial}) plant_sites(fn, {kHammer, kHammerLanding, kEnter});
  plant(kEnter, {kGrounded, kChangeMotionState});
  // Kind 1 clears no words of its own in the general landing.
  f.set_u32(kFighter + 4, 1);
  // The special landing adds this to 0.1 to get the length that it divides by the requested
  // frames.
  set_field(0x2EC, 0.4f);
  for (const u32 fn : {kBasic, kSpecialBasic, kSpecial}) {
    SCOPED_TRACE(fn);
    const std::size_t changes = state_changes().size();
    run(fn);
    EXPECT_EQ(state_changes().size(), changes);
    EXPECT_EQ(f.calls_to(kHammerLanding).back().arg(3), kGObj);
  }
  hammer = 0;
  run(kBasic);
  expect_change(state_changes().back(), 42, 0, 0.0, 1.0, 0.0);
  EXPECT_EQ(word(0x2340), 1u);
  run(kSpecialBasic);
  expect_change(state_changes().back(), 43, 0, 0.0, 1.0, 0.0);
  EXPECT_EQ(word(0x2340), 0u);
  struct Case {
    f32 frames;
    u32 interruptible;
  };
  // The count of 5 shows that the argument is stored as given, not reduced to 0 or 1. The two
  // zeros check the sign of the division by zero.
  for (const Case c : {Case{3.0f, 5}, Case{0.0f, 1}, Case{-0.0f, 0}}) {
    SCOPED_TRACE(c.frames);
    f.cpu().regs.gpr[4] = c.interruptible;
    f.cpu().regs.fpr[1].ps0 = c.frames;
    run(kSpecial);
    // Done in single precision throughout: the sum is 0.5, so 3 frames give 0.16666667, 0 gives
    // infinity and -0 gives minus infinity.
    const f32 rate = (0.1f + 0.4f) / c.frames;
    expect_change(state_changes().back(), 43, 0, 0.0, f64(rate), 0.0);
    EXPECT_EQ(word(0x2340), c.interruptible);
  }
}

// Both drops share the order of calls and the stores; the first takes state, flags and start frame
// from its caller, the second uses 244, 0 and 0.
TEST_F(Enters, PlatformDropsGoAirborneWithTheDropSpeed) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Pass");
  constexpr u32 kInto = 0x8009A184, kDrop = 0x8009A228, kSkip = 0x8004CBE8;
  // The fighter has to be airborne, with its drift clamped, before the state changes, and kSkip
  // comes last.
  for (const u32 fn : {kInto, kDrop}) plant(fn, {kAirborne, kClampAirDrift, kChangeMotionState, kSkip});
  f.set_u32(kCommonData + 0x46C, bits(2.75f));
  struct Case {
    u32 fn, state, flags;
    f64 frame;
  };
  for (const Case c : {Case{kInto, 0x155, 0x8000, f64(f32(0.3))}, Case{kDrop, 244, 0, 0.0}}) {
    SCOPED_TRACE(c.fn);
    // A small value that differs from the expected 254, so the store can be seen in each pass.
    f.set_u8(kFighter + 0x671, 3);
    set_field(0x84, -9.0f);
    const std::size_t before = f.calls().size();
    // Passed to both functions; the second one's row expects its own constants, so it must ignore
    // these.
    f.cpu().regs.gpr[4] = 0x155;
    f.cpu().regs.gpr[5] = 0x8000;
    f.cpu().regs.fpr[1].ps0 = 0.3;
    run(c.fn);
    std::vector<u32> got;
    for (std::size_t i = before; i < f.calls().size(); ++i) got.push_back(f.calls()[i].target);
    EXPECT_EQ(got, (std::vector<u32>{kAirborne, kClampAirDrift, kChangeMotionState, kSkip}));
    expect_change(state_changes().back(), c.state, c.flags, c.frame, 1.0, 0.0);
    // This callee gets the address of a part inside the record, not the record itself.
    EXPECT_EQ(f.calls_to(kSkip).back().arg(3), kFighter + 0x6F0);
    EXPECT_EQ(f.calls_to(kAirborne).back().arg(3), kFighter);
    EXPECT_EQ(field(0x84), 2.75f);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x671), 254);
    EXPECT_LT(store_index(0x84), store_index(0x671));
  }
}

// Covers the choice between states a and b. b is taken if the facing is exactly -1 and the
// animation entry found for b has a nonzero word at 8; in every other case the result is a, here
// 264.
TEST_F(Enters, TauntPicksTheLeftStateOnlyFacingExactlyLeftWithItsAnimation) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_AppealS");
  constexpr u32 kChange = 0x800DEAE8, kAnim = 0x80085FD4;
  constexpr u32 kCommonTable = 0x80650000, kKindTable = 0x80660000, kAnimEntry = 0x80670000;
  u32 seen_index = 0;
  stand_in(kAnim, [&seen_index](rt::Cpu& cpu) {
    seen_index = cpu.regs.gpr[4];
    cpu.regs.gpr[3] = kAnimEntry;
  });
  plant(kChange, {kAnim, kChangeMotionState});
  // The first state number that belongs to the kind's own table. Below 300 the common table is
  // indexed directly, and from 300 on the kind's table is indexed from its start.
  f.set_u32(kFighter + 0x18, 300);
  f.set_u32(kFighter + 0x1C, kCommonTable);
  f.set_u32(kFighter + 0x20, kKindTable);
  // Rows are 32 bytes and begin with the animation index: state 265 lies at 0x2120 in the common
  // table, state 341 is row 41 at 0x520 in the kind's.
  f.set_u32(kCommonTable + 32 * 265, 0x1111);
  f.set_u32(kKindTable + 32 * (341 - 300), 0x2222);
  struct Case {
    f32 facing;
    u32 b;
    u32 present;
    u32 state;
    u32 index;  // the animation index looked up, 0 when none
  };
  // The second row does the lookup but finds no animation, so it falls back to 264. A facing of
  // -0.5 or NaN is not equal to -1 and skips the lookup.
  const Case cases[] = {
      {-1.0f, 265, 1, 265, 0x1111}, {-1.0f, 265, 0, 264, 0x1111}, {1.0f, 265, 1, 264, 0},
      {-0.5f, 265, 1, 264, 0},      {std::numeric_limits<f32>::quiet_NaN(), 265, 1, 264, 0},
      {-1.0f, 341, 7, 341, 0x2222},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.facing << " " << c.b << " " << c.present);
    set_field(0x2C, c.facing);
    f.set_u32(kAnimEntry + 8, c.present);
    // All bits set, so the expected 0x7F shows that the top bit alone is cleared, whichever state
    // is chosen.
    f.set_u8(kFighter + 0x2218, 0xFF);
    seen_index = 0;
    const std::size_t lookups = f.calls_to(kAnim).size();
    f.cpu().regs.gpr[4] = 264;
    f.cpu().regs.gpr[5] = c.b;
    run(kChange);
    expect_change(state_changes().back(), c.state, 0, 0.0, 1.0, 0.0);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2218), 0x7F);
    EXPECT_EQ(f.calls_to(kAnim).size(), lookups + (c.index ? 1 : 0));
    if (c.index) {
      EXPECT_EQ(seen_index, c.index);
      EXPECT_EQ(f.calls_to(kAnim).back().arg(3), kFighter);
    }
  }
}

// Checks which hooks each kind runs before the statistics call, which comes last in every row.
TEST_F(Enters, TauntEntryRunsTheKindsHooksAndTheStatisticsCall) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_AppealS");
  constexpr u32 kEnter = 0x800DEA28, kOwn = 0x800DEBD0, kJointPos = 0x8000B1CC, kEffect = 0x800119DC;
  constexpr u32 kFd = 0x80149910, kDv = 0x80149318, kStats = 0x80040120, kParts = 0x80680000;
  // Replaced here although it belongs to the same unit; the next test runs it for real.
  stand_in(kOwn);
  // kOwn has two sites: 2 follows the effect of kind 25, and 5 is the general one.
  plant(kEnter, {kJointPos, kEffect, kOwn, kFd, kDv, kOwn, kStats});
  // The record points to a table whose first word is the joint handed to the position query.
  f.set_u32(kFighter + 0x5E8, kParts);
  f.set_u32(kParts, 0x80690000);
  f.set_u8(kFighter + 0xC, 3);
  struct Case {
    u32 kind;
    u8 follower;
    std::vector<u32> calls;
  };
  // Kind 25 goes on from its own branch to the general call, so kOwn appears twice. Kinds 20 and
  // 21 call their own function in its place. 0xF7 has every bit except 0x08 and must count as no
  // follower.
  const Case cases[] = {
      {25, 0x08, {kJointPos, kEffect, kOwn, kOwn, kStats}},
      {21, 0x00, {kFd, kStats}},
      {20, 0xF7, {kDv, kStats}},
      {9, 0xFF, {kOwn, kStats}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    f.set_u32(kFighter + 4, c.kind);
    f.set_u8(kFighter + 0x221F, c.follower);
    const std::size_t before = f.calls().size();
    run(kEnter);
    std::vector<u32> got;
    for (std::size_t i = before; i < f.calls().size(); ++i) {
      got.push_back(f.calls()[i].target);
      // The other three take a player number, a joint and a vector, so only the hooks are checked
      // for the object.
      if (f.calls()[i].target != kStats && f.calls()[i].target != kJointPos && f.calls()[i].target != kEffect) {
        EXPECT_EQ(f.calls()[i].arg(3), kGObj);
      }
    }
    EXPECT_EQ(got, c.calls);
    const auto stats = f.calls_to(kStats).back();
    EXPECT_EQ(stats.arg(3), 3u);
    EXPECT_EQ(stats.arg(4), (c.follower & 0x08) ? 1u : 0u);
    EXPECT_EQ(stats.lr, site(kEnter, 6));
  }
  // Of the four rows only kind 25 asks for a joint position, so entry 0 is that row's call.
  const auto pos = f.calls_to(kJointPos).at(0);
  EXPECT_EQ(pos.arg(3), 0x80690000u);
  EXPECT_EQ(pos.arg(4), 0u);
  EXPECT_EQ(pos.arg(5), pos.sp + 0x10);
  const auto fx = f.calls_to(kEffect).at(0);
  // The effect reads the same local vector that the position query was given to fill.
  EXPECT_EQ(fx.arg(3), pos.arg(5));
  EXPECT_EQ(fx.arg(4), 80u);
  EXPECT_EQ(fx.farg(1), 1.0);
  // Compared by bits. The low 29 bits are zero in both, so each is a single widened to double.
  EXPECT_EQ(std::bit_cast<u64>(fx.farg(2)), 0x3F689374C0000000ull);
  EXPECT_EQ(std::bit_cast<u64>(fx.farg(3)), 0x3FF0C15240000000ull);
  const auto own = f.calls_to(kOwn);
  EXPECT_EQ(own.at(0).lr, site(kEnter, 2));
  // Entry 1 is the second call of kind 25 and entry 2 the one call of kind 9; both leave from the
  // general site.
  EXPECT_EQ(own.at(1).lr, site(kEnter, 5));
  EXPECT_EQ(own.at(2).lr, site(kEnter, 5));
}

// Runs the function that the previous test replaced. Kinds 9 and 19 call their hook from debug
// level 3 up, while kind 4 calls its hook even at level 0.
TEST_F(Enters, TauntStateChangeRunsTheDebugAndKindHooksFirst) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_AppealS");
  constexpr u32 kOwn = 0x800DEBD0, kAnim = 0x80085FD4, kDbLevel = 0x804D4A08;
  constexpr u32 kQs = 0x8011B93C, kQr = 0x801395C8, kPv = 0x800F5D04;
  plant(kOwn, {kQs, kQr, kPv, kAnim, kChangeMotionState});
  f.set_u32(kFighter + 0x18, 341);
  f.set_u32(kFighter + 0x1C, 0x80650000);
  // Facing right ends the choice at state 264 without an animation lookup, so the expected lists
  // hold only hooks and the change.
  set_field(0x2C, 1.0f);
  struct Case {
    u32 kind;
    i32 db_level;
    std::vector<u32> calls;
  };
  // Level -1 checks that the comparison is signed: read as unsigned it would be far above 3 and
  // kind 19 would call its hook.
  const Case cases[] = {
      {9, 3, {kQs, kChangeMotionState}},  {9, 2, {kChangeMotionState}},     {19, 3, {kQr, kChangeMotionState}},
      {19, -1, {kChangeMotionState}},     {4, 0, {kPv, kChangeMotionState}}, {1, 9, {kChangeMotionState}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.db_level);
    f.set_u32(kFighter + 4, c.kind);
    f.set_u32(kDbLevel, u32(c.db_level));
    const std::size_t before = f.calls().size();
    run(kOwn);
    std::vector<u32> got;
    for (std::size_t i = before; i < f.calls().size(); ++i) got.push_back(f.calls()[i].target);
    EXPECT_EQ(got, c.calls);
    expect_change(state_changes().back(), 264, 0, 0.0, 1.0, 0.0);
    if (c.kind == 4) {
      EXPECT_EQ(f.calls_to(kPv).back().arg(3), kGObj);
      EXPECT_EQ(f.calls_to(kPv).back().arg(4), 1u);
    }
  }
}

// Compares the plain enter with the one that keeps its hold: the second passes flags 0x8000 and
// leaves out kStore. The stick check in front of the plain enter is run first.
TEST_F(Enters, SquatWaitEntriesDifferInFlagsAndTheHoldStore) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_SquatWait");
  constexpr u32 kCheck = 0x800D627C, kPlain = 0x800D62C4, kKeep = 0x800D638C;
  constexpr u32 kHolds = 0x8008A698, kAnim = 0x80085FD4, kApply = 0x8008A6D8, kStore = 0x8007EFC0;
  constexpr u32 kHt = 0x800EB3BC, kDv = 0x8014919C, kAnimEntry = 0x80670000;
  // The answer of the kHolds query, changed by each row through the captured reference.
  u32 holds = 0;
  stand_in(kHolds, [&holds](rt::Cpu& cpu) { cpu.regs.gpr[3] = holds; });
  stand_in(kAnim, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kAnimEntry; });
  plant_sites(kCheck, {kPlain});
  for (const u32 fn : {kPlain, kKeep}) plant(fn, {kChangeMotionState, kHolds, kAnim, kApply, kStore, kHt, kDv});
  // Handed to kStore as a whole word, so the upper half has to survive.
  f.set_u32(kCommonData + 0x5F0, 0x00051234);
  f.set_u32(kCommonData + 0x90, bits(0.5f));
  // The stick test: strictly below minus the threshold.
  for (const f32 y : {-0.5f, std::numeric_limits<f32>::quiet_NaN()}) {
    set_field(0x624, y);
    run(kCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
  // Neither refused check may have called anything.
  EXPECT_TRUE(f.calls().empty());
  // The first single below -0.5, so the smallest step past the threshold already enters.
  set_field(0x624, -0.50000006f);
  f.set_u32(kFighter + 4, 1);
  run(kCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  expect_change(state_changes().back(), 40, 0, 0.0, 1.0, 0.0);
  struct Case {
    u32 fn;
    u32 kind, holds, present;
    std::vector<u32> calls;
  };
  // The rows build up the optional calls: a positive hold query adds the lookup of animation 33, a
  // nonzero word at 8 in the entry adds kApply, and kinds 6 and 20 end with a hook of their own.
  const Case cases[] = {
      {kPlain, 1, 0, 0, {kChangeMotionState, kHolds, kStore}},
      {kKeep, 1, 0, 0, {kChangeMotionState, kHolds}},
      {kPlain, 6, 1, 0, {kChangeMotionState, kHolds, kAnim, kStore, kHt}},
      {kKeep, 20, 1, 1, {kChangeMotionState, kHolds, kAnim, kApply, kDv}},
      {kPlain, 20, 1, 1, {kChangeMotionState, kHolds, kAnim, kApply, kStore, kDv}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fn << " kind " << c.kind);
    f.set_u32(kFighter + 4, c.kind);
    holds = c.holds;
    f.set_u32(kAnimEntry + 8, c.present);
    f.set_u16(kFighter + 0x209A, 0);
    const std::size_t before = f.calls().size();
    run(c.fn);
    std::vector<u32> got;
    for (std::size_t i = before; i < f.calls().size(); ++i) got.push_back(f.calls()[i].target);
    EXPECT_EQ(got, c.calls);
    expect_change(state_changes().back(), 40, c.fn == kKeep ? 0x8000 : 0, 0.0, 1.0, 0.0);
    EXPECT_EQ(f.calls_to(kHolds).back().arg(3), kFighter);
    if (c.holds) {
      EXPECT_EQ(f.calls_to(kAnim).back().arg(3), kFighter);
      EXPECT_EQ(f.calls_to(kAnim).back().arg(4), 33u);
    }
    if (c.present) {
      EXPECT_EQ(f.calls_to(kApply).back().arg(3), kGObj);
      EXPECT_EQ(f.calls_to(kApply).back().arg(4), 33u);
    }
    if (c.fn == kPlain) {
      EXPECT_EQ(f.calls_to(kStore).back().arg(3), kFighter);
      EXPECT_EQ(f.calls_to(kStore).back().arg(4), 0x00051234u);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_movement_test
