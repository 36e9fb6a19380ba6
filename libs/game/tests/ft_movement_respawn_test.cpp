// The run brake, the bosses' shared input callback, the capture check, the
// collision follow-up, the taunt-button test, the respawn platform, the
// knock-out support of the respawn unit and the blast-zone test: their
// guards, the values they hand on and the order of their stores.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fighter_state_fixture.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_movement_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Ordered comparisons with a NaN are false, so a row using it shows which way a branch is written:
// "less than" and "not greater or equal" agree on ordinary numbers and part here.
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr u32 kWait = 0x8008A2BC, kFramesLeft = 0x8006F238, kRate = 0x8006F190;

// Adds nothing to the shared fixture. The routines tested here come from several units, so each
// test registers its own before it plants call sites.
class Respawn : public ft_state_test::FighterStateFixture {};

// --- Run brake ----------------------------------------------------------

TEST_F(Respawn, RunBrakeStartsNearTheCentreAndSetsItsWords) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_RunBrake");
  constexpr u32 kCheck = 0x800CABC4, kEnter = 0x800CAC18, kPlaySfx = 0x80088148;
  // The check is followed through into the entry here: an accepted stick must add one recorded
  // state change, and that change is made from the entry's own call sites.
  plant_sites(kCheck, {kEnter});
  plant(kEnter, {kChangeMotionState, kPlaySfx});
  common(0x58, 0.5f);
  set_field(0x140, 7.5f);
  struct Case {
    f32 stick;
    u32 result;
  };
  // The stick is compared by magnitude and strictly against the 0.5 limit, so 0.4999 starts the
  // brake in both directions and 0.5 does not. A NaN counts as not near the centre.
  for (const Case c : {Case{0.4999f, 1}, Case{-0.4999f, 1}, Case{0.5f, 0}, Case{-0.5f, 0}, Case{kNaN, 0}}) {
    SCOPED_TRACE(c.stick);
    set_field(0x620, c.stick);
    const std::size_t changes = state_changes().size();
    run(kCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(state_changes().size(), changes + c.result);
  }
  // These words start nonzero so that the zeros in the store log must come from the entry. The
  // last logged store, 0x40F00000, is the 7.5 put into field 0x140, copied to 0x2344 as the
  // brake's time.
  f.set_u32(kFighter + 0x2200, 5);
  f.set_u32(kFighter + 0x2204, 6);
  f.set_u32(kFighter + 0x2340, 7);
  f.set_u32(kFighter + 0x197C, 1);
  run(kEnter);
  EXPECT_EQ(state_changes().back().state, 23u);
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612200: 00000000", "80612204: 00000000",
                                                        "80612340: 00000000", "80612344: 40F00000"}));
  const auto sound = f.calls_to(kPlaySfx).back();
  EXPECT_EQ(sound.arg(3), kFighter);
  EXPECT_EQ(sound.arg(4), 0x119u);
  EXPECT_EQ(sound.arg(5), 0x7Fu);
  EXPECT_EQ(sound.arg(6), 0x40u);
}

TEST_F(Respawn, RunBrakeCountsDownAndEnds) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_RunBrake");
  constexpr u32 kAnim = 0x800CAC9C;
  u32 left = 1;
  stand_in(kFramesLeft, [&left](rt::Cpu& cpu) { cpu.regs.gpr[3] = left; });
  plant(kAnim, {kRate, kRate, kFramesLeft, kWait});
  f.set_u32(kFighter + 0x2204, 0);
  struct Case {
    f32 time;
    std::vector<f32> after;  // per callback
    std::size_t ends_at;     // the callback that enters the wait
  };
  // Each callback takes 1 from the time and stops at zero, and reaching zero enters the wait. A
  // time of 2.5 goes 1.5, 0.5, 0 and ends at index 2. A start at zero or below ends in the first
  // callback and is stored as 0, not as a negative number.
  const Case cases[] = {
      {0.0f, {0.0f}, 0}, {-3.0f, {0.0f}, 0}, {2.5f, {1.5f, 0.5f, 0.0f}, 2}, {2.0f, {1.0f, 0.0f}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    set_field(0x2344, c.time);
    for (std::size_t i = 0; i < c.after.size(); ++i) {
      const std::size_t waits = f.calls_to(kWait).size();
      run(kAnim);
      EXPECT_EQ(field(0x2344), c.after[i]) << i;
      EXPECT_EQ(f.calls_to(kWait).size(), waits + (i == c.ends_at ? 1 : 0)) << i;
    }
  }
  // The second way out: with time still on the clock, an answer of 0 from kFramesLeft enters the
  // wait as well.
  set_field(0x2344, 5.0f);
  left = 0;
  const std::size_t waits = f.calls_to(kWait).size();
  run(kAnim);
  EXPECT_EQ(f.calls_to(kWait).size(), waits + 1);
}

TEST_F(Respawn, RunBrakeFreezesAndReleasesItsAnimationBySpeed) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_RunBrake");
  constexpr u32 kAnim = 0x800CAC9C;
  stand_in(kFramesLeft, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  plant(kAnim, {kRate, kRate, kFramesLeft, kWait});
  common(0x42C, 1.0f);
  // A long time keeps the countdown from ending the state while the six steps run, so the calls to
  // kRate depend on the flag and the speed alone.
  set_field(0x2344, 100.0f);
  struct Step {
    u32 flag;
    f32 speed;
    u32 paused_after;
    u32 flag_after;
    int rate;  // -1 none
  };
  // The steps form a sequence. The paused word at 0x2340 is set once before the loop and carried
  // from step to step, so the order matters: the third step freezes, the next two stay frozen and
  // the last releases. The speed counts by magnitude, which is why -1.0 meets the threshold. The
  // release clears the script's flag but leaves the paused word at 1.
  const Step steps[] = {
      {0, 5.0f, 0, 0, -1},  // the script has not asked
      {1, 0.5f, 0, 1, -1},  // too slow to freeze
      {1, -1.0f, 1, 1, 0},  // exactly the threshold freezes
      {1, 2.0f, 1, 1, -1},  // still fast
      {1, kNaN, 1, 1, -1},
      {1, 1.0f, 1, 0, 1},   // exactly the threshold releases
  };
  f.set_u32(kFighter + 0x2340, 0);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.speed);
    f.set_u32(kFighter + 0x2204, s.flag);
    set_field(0xEC, s.speed);
    const std::size_t rates = f.calls_to(kRate).size();
    run(kAnim);
    EXPECT_EQ(word(0x2340), s.paused_after);
    EXPECT_EQ(word(0x2204), s.flag_after);
    ASSERT_EQ(f.calls_to(kRate).size(), rates + (s.rate >= 0 ? 1 : 0));
    if (s.rate >= 0) {
      EXPECT_EQ(f.calls_to(kRate).back().farg(1), f64(s.rate));
      // The same callee is called from two sites: the first in code order restores rate 1 and the
      // second sets rate 0. The return address shows which branch made the call.
      EXPECT_EQ(f.calls_to(kRate).back().lr, site(kAnim, s.rate == 1 ? 0 : 1));
    }
  }
}

TEST_F(Respawn, RunBrakeInputsAndFriction) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_RunBrake");
  constexpr u32 kIasa = 0x800CADB0, kPhys = 0x800CAE18, kJump = 0x800CAF78, kTurn = 0x800C9CEC, kSquat = 0x800D5FB0;
  constexpr u32 kDeaccel = 0x8007C930, kSelf = 0x8007CB74;
  u32 acting = 0;
  for (const u32 s : {kJump, kTurn, kSquat})
    stand_in(s, [&acting, s](rt::Cpu& cpu) { cpu.regs.gpr[3] = s == acting ? 1 : 0; });
  plant(kIasa, {kJump, kTurn, kSquat});
  struct Case {
    u32 flag, acting;
    std::vector<u32> calls;
  };
  // The turn is asked about only when the word at 0x2200 is nonzero, and the first check that
  // answers 1 ends the chain. In the third row the turn acts, so the squat is not asked.
  const Case cases[] = {{0, 0, {kJump, kSquat}}, {1, 0, {kJump, kTurn, kSquat}}, {1, kTurn, {kJump, kTurn}},
                        {1, kJump, {kJump}}};
  for (const Case& c : cases) {
    f.set_u32(kFighter + 0x2200, c.flag);
    acting = c.acting;
    const std::size_t before = f.calls().size();
    run(kIasa);
    EXPECT_EQ(targets_since(before), c.calls);
  }
  plant(kPhys, {kDeaccel, kSelf});
  common(0x60, 0.75f);
  set_field(0x128, 0.5f);
  run(kPhys);
  EXPECT_EQ(f.calls_to(kDeaccel).back().arg(3), kFighter);
  // The friction handed on is the product 0.5 * 0.75. Both factors and the result are exact in
  // binary, so plain equality is enough here.
  EXPECT_EQ(f.calls_to(kDeaccel).back().farg(1), 0.375);
  EXPECT_EQ(f.calls_to(kSelf).back().arg(3), kGObj);
}

// --- Boss input callback --------------------------------------------------

TEST_F(Respawn, BossesActOnlyWhenHumanControlled) {
  constexpr u32 kSlotType = 0x8003241C, kNext = 0x8015BD20;
  struct Boss {
    const char* unit;
    u32 fn;
  };
  // These callbacks live in different units but have to behave alike, so one table runs them
  // through the same checks. The same unit name may repeat with another entry address.
  const Boss bosses[] = {
      {"vantor/ft/kinds/ftVastrum/ftvastrumpapercrush", 0x80152670},
      {"vantor/ft/kinds/ftVastrum/ftvastrumpapercrush", 0x80152774},
      {"vantor/ft/kinds/ftVastrum/ftvastrumbackairplane1", 0x801538A8},
      {"vantor/ft/kinds/ftVastrum/ftvastrumslam", 0x8015512C},
      {"vantor/ft/kinds/ftSkarrum/ftskarrumwalk", 0x8015798C},
      {"vantor/ft/kinds/ftSkarrum/ftskarrumwalk", 0x80157ABC},
      {"vantor/ft/kinds/ftSkarrum/ftskarrumwalk", 0x80157BE8},
      {"vantor/ft/kinds/ftSkarrum/ftskarrumdrill", 0x80157CEC},
      {"vantor/ft/kinds/ftSkarrum/ftskarrumrockcrush1", 0x801581E0},
      {"vantor/ft/kinds/ftSkarrum/ftskarrumbackairplane3", 0x80159788},
      {"vantor/ft/kinds/ftSkarrum/ftskarrumbackdisappear", 0x80159A08},
  };
  u32 type = 0;
  stand_in(kSlotType, [&type](rt::Cpu& cpu) { cpu.regs.gpr[3] = type; });
  f.set_u8(kFighter + 0xC, 2);
  for (const Boss& b : bosses) {
    SCOPED_TRACE(b.fn);
    f.register_unit(b.unit);
    plant(b.fn, {kSlotType, kNext});
    // Only type 0 goes on to the shared follow-up; 1 and 2 stop after the question. The question
    // itself gets the slot byte from 0xC, not the object pointer.
    for (const u32 t : {0u, 1u, 2u}) {
      type = t;
      const std::size_t before = f.calls().size();
      run(b.fn);
      const auto got = targets_since(before);
      EXPECT_EQ(got, t == 0 ? (std::vector<u32>{kSlotType, kNext}) : (std::vector<u32>{kSlotType}));
      EXPECT_EQ(f.calls()[before].arg(3), 2u);
      if (t == 0) {
        EXPECT_EQ(f.calls().back().arg(3), kGObj);
        EXPECT_EQ(f.calls().back().lr, site(b.fn, 1));
      }
      const u32 sp = f.calls()[before].sp;
      // The frame is 24 bytes below the top of the stack for each entry, so the shared follow-up
      // has to be called from that same frame.
      EXPECT_EQ(sp, testing::kStackTop - 24);
    }
  }
}

// --- Capture check, follow-up, taunt button ----------------------------

TEST_F(Respawn, CaptureCheckTestsInOrderAndAsksTheItemLast) {
  f.register_unit("vantor/ft/ftCo_800C7434");
  constexpr u32 kCheck = 0x800C74F4, kItemBusy = 0x802EAF28, kCapture = 0x800C7590;
  u32 busy = 0;
  stand_in(kItemBusy, [&busy](rt::Cpu& cpu) { cpu.regs.gpr[3] = busy; });
  plant(kCheck, {kItemBusy, kCapture});
  f.set_u32(kFighter + 0x1868, 0x80AC0000);
  struct Case {
    u32 code, other, state, busy;
    std::vector<u32> calls;
  };
  // Each row after the first spoils one condition: the code is 15 instead of 16, the word at
  // 0x2108 is set, the state is 333, or the item is busy. Only the busy row gets as far as asking
  // the item, which fixes that question as the last test before the capture.
  const Case cases[] = {
      {16, 0, 20, 0, {kItemBusy, kCapture}}, {15, 0, 20, 0, {}},           {16, 1, 20, 0, {}},
      {16, 0, 333, 0, {}},                    {16, 0, 20, 1, {kItemBusy}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.code << " " << c.other << " " << c.state << " " << c.busy);
    f.set_u32(kFighter + 0x1860, c.code);
    f.set_u32(kFighter + 0x2108, c.other);
    f.set_u32(kFighter + 0x10, c.state);
    busy = c.busy;
    const std::size_t before = f.calls().size();
    run(kCheck);
    EXPECT_EQ(targets_since(before), c.calls);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.calls.size() == 2 ? 1u : 0u);
    // The store log must be empty for accepted captures too. The check only decides and passes the
    // object on.
    EXPECT_TRUE(fighter_stores().empty());
    if (!c.calls.empty()) {
      EXPECT_EQ(f.calls()[before].arg(3), 0x80AC0000u);
    }
  }
  EXPECT_EQ(f.calls_to(kCapture).back().arg(3), kGObj);
}

TEST_F(Respawn, CollisionFollowUpCopiesAndStartsBothCounters) {
  f.register_unit("vantor/ft/ftCo_800C703C");
  constexpr u32 kFollowUp = 0x800C703C;
  f.set_u32(kFighter + 0x80, 0xFFC00001);  // a NaN keeps its bits
  common(0x6D0, 3.5f);
  f.set_u32(kCommonData + 0x6CC, 0x00000021);
  run(kFollowUp);
  // The log fixes the order as well as the values: the word from 0x80 goes to 0xA4, the limit 3.5
  // (0x40600000) to 0xA8, zero to 0xAC, and then the count 0x21 to 0x194C before 0x1948.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"806100A4: FFC00001", "806100A8: 40600000",
                                                        "806100AC: 00000000", "8061194C: 00000021",
                                                        "80611948: 00000021"}));
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Respawn, TauntButtonTest) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_AppealS");
  constexpr u32 kTest = 0x800DE9B8, kCheck = 0x800DE9D8, kEnter = 0x800DEA28;
  stand_in(kEnter);
  plant(kCheck, {kEnter});
  // Bit 0x08 decides, whatever else is pressed: 0xFFFFFFFF passes and 0xFFFFFFF7, every bit but
  // that one, fails. The answer has to be exactly 1, so returning the masked value 8 would not do.
  for (const u32 pressed : {0x08u, 0xFFFFFFFFu, 0xFFFFFFF7u, 0u}) {
    SCOPED_TRACE(pressed);
    f.set_u32(kFighter + 0x668, pressed);
    run(kTest);
    const u32 expected = pressed & 0x08 ? 1u : 0u;
    EXPECT_EQ(f.cpu().regs.gpr[3], expected);
    const std::size_t entries = f.calls_to(kEnter).size();
    run(kCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], expected);
    EXPECT_EQ(f.calls_to(kEnter).size(), entries + expected);
  }
}

// --- Knock-out support -----------------------------------------------------

TEST_F(Respawn, BottomCheckStopsTheFighterBelowTheCameraBounds) {
  f.register_unit("vantor/ft/ft_0D4D");
  constexpr u32 kCheck = 0x800D4DD4, kBottom = 0x80224A98, kStill = 0x8007E2FC, kCam = 0x800D4E30;
  constexpr u32 kCamera = 0x80076320;
  stand_in(kBottom, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = -100.0; });
  plant(kCheck, {kBottom, kStill});
  struct Case {
    u32 state;
    f32 y;
    std::vector<u32> calls;
  };
  // The comparison is strict, so a height equal to the bound of -100 stays as it is, and so does a
  // NaN. With the state word at 2 the bound is not even asked for, however low the fighter is.
  const Case cases[] = {{3, -100.5f, {kBottom, kStill}}, {3, -100.0f, {kBottom}}, {2, -500.0f, {}},
                        {3, kNaN, {kBottom}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    f.set_u32(kFighter + 0x2344, c.state);
    set_field(0xB4, c.y);
    const std::size_t before = f.calls().size();
    run(kCheck);
    EXPECT_EQ(targets_since(before), c.calls);
  }
  EXPECT_EQ(f.calls_to(kStill).back().arg(3), kGObj);
  plant(kCam, {kCamera});
  run(kCam);
  EXPECT_EQ(f.calls_to(kCamera).back().arg(3), kGObj);
}

TEST_F(Respawn, CoinLossHalvesTowardZeroAndCapsTheItems) {
  f.register_unit("vantor/ft/ft_0D4D");
  constexpr u32 kLose = 0x800D4E50, kCoinMatch = 0x8016B0B4, kGetCoins = 0x80033D60, kSetCoins = 0x80033DD0;
  constexpr u32 kGetTotal = 0x80034024, kSetTotal = 0x80034094, kSpawn = 0x802E5F8C;
  u32 coin_match = 1, coins = 0;
  stand_in(kCoinMatch, [&coin_match](rt::Cpu& cpu) { cpu.regs.gpr[3] = coin_match; });
  stand_in(kGetCoins, [&coins](rt::Cpu& cpu) { cpu.regs.gpr[3] = coins; });
  stand_in(kGetTotal, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1000; });
  plant(kLose, {kCoinMatch, kGetCoins, kSetCoins, kGetTotal, kSetTotal, kSpawn});
  f.set_u8(kFighter + 0xC, 1);
  f.set_u32(kCommonData + 0x5C8, 5);
  common(0x5CC, 0.75f);
  struct Case {
    u32 coins;
    u32 kept, lost, items;
  };
  // The loss is half the coins rounded toward zero and the rest is kept: 7 loses 3 and keeps 4,
  // and -7 loses -3 and keeps -4, where an arithmetic shift would lose -4. The items follow the
  // loss up to the cap of 5, so 15 lost coins spawn 5. The cap compares as signed, which lets -3
  // through unchanged.
  const Case cases[] = {{7, 4, 3, 3}, {30, 15, 15, 5}, {0, 0, 0, 0}, {u32(-7), u32(-4), u32(-3), u32(-3)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(i32(c.coins));
    coins = c.coins;
    // The position pointer, a direction word and an angle arrive in r4, r5 and f1 and have to
    // reach the spawn call unchanged. They are set again for each row because a run may overwrite
    // these registers.
    f.cpu().regs.gpr[4] = 0x80AD0000;
    f.cpu().regs.gpr[5] = 1;
    f.cpu().regs.fpr[1].ps0 = 1.5707964;
    run(kLose, kFighter);
    EXPECT_EQ(f.calls_to(kSetCoins).back().arg(3), 1u);
    EXPECT_EQ(f.calls_to(kSetCoins).back().arg(4), c.kept);
    // The sum is unsigned and wraps, so a loss of -3 lowers the total to 997.
    EXPECT_EQ(f.calls_to(kSetTotal).back().arg(4), 1000u + c.lost);
    const auto spawn = f.calls_to(kSpawn).back();
    EXPECT_EQ(spawn.arg(3), kGObj);
    EXPECT_EQ(spawn.arg(4), 0x80AD0000u);
    EXPECT_EQ(spawn.arg(5), c.items);
    EXPECT_EQ(spawn.arg(6), 1u);
    EXPECT_EQ(spawn.farg(1), 1.5707964);
    EXPECT_EQ(spawn.farg(2), 0.75);
  }
  // Not a coin match, or a sub-fighter: nothing is lost.
  const std::size_t spawns = f.calls_to(kSpawn).size();
  coin_match = 0;
  run(kLose, kFighter);
  coin_match = 1;
  f.set_u8(kFighter + 0x221F, 0x08);
  run(kLose, kFighter);
  EXPECT_EQ(f.calls_to(kSpawn).size(), spawns);
  // One read per row of the table. The two extra runs must leave before they look at the coins, so
  // skipping the spawn alone would not satisfy this.
  EXPECT_EQ(f.calls_to(kGetCoins).size(), 4u);
}

TEST_F(Respawn, OutOfPlayCleansUpSetsItsBitsAndEnds) {
  f.register_unit("vantor/ft/ft_0D4D");
  constexpr u32 kOut = 0x800D4F24, kEffect = 0x8005FDDC, kCleanUp = 0x800D331C, kStopSound = 0x800880D8;
  constexpr u32 kOutState = 0x800BFD04, kKindData = 0x80640000, kBlock = 0x80642000;
  plant(kOut, {kEffect, kCleanUp, kStopSound, kOutState});
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData, kBlock);
  f.set_f32(kBlock + 0x168, 1.5f);
  set_field(0x38, 2.0f);
  struct Case {
    u8 out, sound;
    u32 effect;
    std::vector<u32> calls;
  };
  // In the first row the 0x10 bit at 0x221F is already set, and the routine must leave without a
  // call or a store although the effect is requested. In the others the effect depends on r4, and
  // the sound stop depends on bit 0x02 at 0x221D.
  const Case cases[] = {
      {0x10, 0x02, 1, {}},
      {0x00, 0x00, 0, {kCleanUp, kOutState}},
      {0x00, 0x02, 1, {kEffect, kCleanUp, kStopSound, kOutState}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.out) << " " << int(c.sound) << " " << c.effect);
    f.set_u8(kFighter + 0x221F, c.out);
    f.set_u8(kFighter + 0x221D, c.sound);
    f.set_u8(kFighter + 0x2219, 0);
    f.set_u8(kFighter + 0x221E, 0);
    // A recognisable value: it must survive when there is no sound to stop and become 0 when there
    // is.
    f.set_u32(kFighter + 0x2004, 0x99);
    f.cpu().regs.gpr[4] = c.effect;
    const std::size_t before = f.calls().size();
    run(kOut);
    EXPECT_EQ(targets_since(before), c.calls);
    if (c.calls.empty()) {
      EXPECT_TRUE(fighter_stores().empty());
      continue;
    }
    std::vector<std::string> bits_written;
    for (const std::string& s : fighter_stores())
      if (s.rfind("80612219:", 0) == 0 || s.rfind("8061221E:", 0) == 0) bits_written.push_back(s);
    // The bits go in one at a time. 0x221E passes through 0x40 before 0x60, and both stores are
    // expected in the log.
    EXPECT_EQ(bits_written, (std::vector<std::string>{"80612219: 40", "8061221E: 40", "8061221E: 60"}));
    EXPECT_EQ(word(0x2004), c.sound ? 0u : 0x99u);
    if (c.effect) {
      const auto fx = f.calls_to(kEffect).back();
      EXPECT_EQ(fx.arg(3), 1087u);
      EXPECT_EQ(fx.arg(4), 0u);
      EXPECT_EQ(fx.arg(5), kFighter + 0xB0);
      EXPECT_EQ(fx.arg(6), fx.sp + 0x14);
      // The effect's size is 1.5 from the kind's block times the fighter's own 2.0. It is passed
      // by address in the routine's frame, so the call carries no floating-point argument.
      EXPECT_EQ(single(fx.sp + 0x14), 3.0f);
      EXPECT_FALSE(fx.float_args());
      EXPECT_EQ(f.calls_to(kStopSound).back().arg(3), kFighter);
    }
  }
}

// --- Respawn platform -----------------------------------------------------

constexpr u32 kEntity = 0x8003418C, kIsRebirth = 0x800873CC, kInvincible = 0x8007B7A4, kFall = 0x800CC730;
constexpr u32 kPartnerGObj = 0x80AE0000, kPartner = 0x80AF0000;

TEST_F(Respawn, RebirthCountersWrapAndEndTheirStates) {
  f.register_unit("vantor/ft/ft_0D4D");
  constexpr u32 kAnim = 0x800D52F8, kWaitAnim = 0x800D56EC, kIdle = 0x8008A7A8, kWaitEnter = 0x800D5600;
  constexpr u32 kKindData = 0x80640000;
  // The real wait entry stores a new count at 0x2340. Replacing it keeps the zero left by the
  // countdown visible to the check below.
  stand_in(kWaitEnter);
  plant(kAnim, {kIdle, kWaitEnter});
  plant(kWaitAnim, {kIdle, kInvincible, kFall});
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 0x24, 0x80641234);
  f.set_u32(kCommonData + 0x5D8, 90);
  struct Case {
    u32 fn, count, after;
    std::vector<u32> calls;
  };
  // The count is lowered first and then compared with exactly zero. Going from 1 to 0 ends the
  // state, while 0 wraps to 0xFFFFFFFF and the state goes on, so a "zero or less" test would be
  // wrong here.
  const Case cases[] = {
      {kAnim, 2, 1, {kIdle}},           {kAnim, 1, 0, {kIdle, kWaitEnter}},
      {kAnim, 0, 0xFFFFFFFF, {kIdle}},  {kWaitAnim, 1, 0, {kIdle, kInvincible, kFall}},
      {kWaitAnim, 0, 0xFFFFFFFF, {kIdle}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fn << " " << c.count);
    f.set_u32(kFighter + 0x2340, c.count);
    const std::size_t before = f.calls().size();
    run(c.fn);
    EXPECT_EQ(targets_since(before), c.calls);
    EXPECT_EQ(word(0x2340), c.after);
    EXPECT_EQ(f.calls()[before].arg(4), 0x80641234u);
  }
  EXPECT_EQ(f.calls_to(kInvincible).back().arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kInvincible).back().arg(4), 90u);
}

TEST_F(Respawn, RebirthWaitEntrySetsItsFlagsAndCallback) {
  f.register_unit("vantor/ft/ft_0D4D");
  constexpr u32 kEnter = 0x800D5600, kCollPos = 0x80043680;
  plant(kEnter, {kCollPos, kChangeMotionState, kCollPos});
  // The change clears the callback words: the wait's callback comes after it.
  stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
  f.set_u32(kCommonData + 0x5D4, 300);
  struct Case {
    u8 sub, point;
    u32 callback;
    std::size_t moves;
  };
  // The plain fighter gets the callback at 0x800D54A4 and one collision update. The sub-fighter
  // with a stage point gets the one at 0x800D55B4 and a second update after the state change.
  for (const Case c : {Case{0x00, 255, 0x800D54A4, 1}, Case{0x08, 3, 0x800D55B4, 2}}) {
    SCOPED_TRACE(int(c.point));
    f.set_u8(kFighter + 0x221F, c.sub);
    f.set_u8(kFighter + 0x2135, c.point);
    for (const u32 o : {0x2219u, 0x221Du, 0x221Eu}) f.set_u8(kFighter + o, 0);
    set_field(0x84, -4.0f);
    const std::size_t before = f.calls_to(kCollPos).size();
    run(kEnter);
    const auto change = state_changes().back();
    EXPECT_EQ(change.state, 13u);
    EXPECT_EQ(change.flags, 0xB002u);
    EXPECT_EQ(field(0x84), 0.0f);
    EXPECT_EQ(word(0x2340), 300u);
    EXPECT_EQ(word(0x21B0), c.callback);
    EXPECT_EQ(f.calls_to(kCollPos).size(), before + c.moves);
    EXPECT_EQ(f.calls_to(kCollPos).back().arg(3), kFighter + 0x6F0);
    EXPECT_EQ(f.calls_to(kCollPos).back().arg(4), kFighter + 0xB0);
    std::vector<std::string> flags;
    for (const std::string& s : fighter_stores())
      if (s.rfind("80612219:", 0) == 0 || s.rfind("8061221D:", 0) == 0 || s.rfind("8061221E:", 0) == 0)
        flags.push_back(s);
    EXPECT_EQ(flags, (std::vector<std::string>{"8061221E: 20", "80612219: 40", "8061221E: 60", "8061221D: 04"}));
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800D5600u, 0x80043680u), (std::vector<u32>{4, 4, 12}));
}

TEST_F(Respawn, RebirthWaitLeavesOnInputReleaseOrAPartnerThatLeft) {
  f.register_unit("vantor/ft/ft_0D4D");
  constexpr u32 kIasa = 0x800D575C, kForward = 0x800DFC70, kNotify = 0x80040374;
  // Both lists are in the order the routine asks, and the case table depends on it: the number of
  // checks expected in a row is the position of the callee that acts.
  const std::vector<u32> actions = {0x8009665C, 0x800D7100, 0x800C3B10, 0x80099A58, 0x8008CD68, 0x800D705C, 0x800CB870};
  const std::vector<u32> releases = {0x80091A2C, 0x800DE9B8, 0x800D5F84, 0x800C97A8};
  u32 acting = 0, partner = 0, rebirth = 1;
  // The sub-fighter's look at entity 0 comes first, then the other's at entity 1.
  std::vector<u32> sites = {kEntity, kIsRebirth, kEntity, kIsRebirth};
  sites.insert(sites.end(), actions.begin(), actions.end());
  sites.insert(sites.end(), releases.begin(), releases.end());
  sites.insert(sites.end(), {kForward, kFall, kInvincible, kNotify});
  for (const u32 s : sites)
    stand_in(s, [&, s](rt::Cpu& cpu) {
      // The answer depends on the entity index in r4. Entity 0 is present in every row, while
      // entity 1 is whatever the row says and may be null. The address s is captured by value
      // because the loop variable is gone by the time the guest code runs.
      if (s == kEntity) cpu.regs.gpr[3] = cpu.regs.gpr[4] == 0 ? kPartnerGObj : partner;
      else if (s == kIsRebirth) cpu.regs.gpr[3] = rebirth;
      else cpu.regs.gpr[3] = s == acting ? 1 : 0;
    });
  plant(kIasa, sites);
  f.set_u32(kPartnerGObj + 0x2C, kPartner);
  f.set_u8(kFighter + 0xC, 2);
  f.set_u32(kCommonData + 0x5D8, 90);
  struct Case {
    u8 sub;
    u32 partner;
    u8 partner_out;
    u32 rebirth, acting;
    bool falls, notifies;
    std::size_t checks;  // action and release checks made
  };
  // There are 7 action checks and 4 release checks, so 11 means that none of them acted. The
  // action 0x800D7100 is second in its list and stops after 2; the release 0x800DE9B8 is second in
  // its list and stops after 7 + 2 = 9. An action that acts gives notice without a fall, since it
  // has chosen the next state itself. The waiting sub-fighter makes no checks at all, even with an
  // action ready.
  const Case cases[] = {
      {0x00, kPartnerGObj, 0x00, 1, 0, false, false, 11},  // partner still waiting: keep waiting
      {0x00, 0, 0x00, 0, 0, false, false, 11},             // no partner: keep waiting
      {0x00, kPartnerGObj, 0x10, 0, 0, false, false, 11},  // partner out of play: keep waiting
      {0x00, kPartnerGObj, 0x00, 0, 0, true, true, 11},    // partner left: fall
      {0x00, 0, 0x00, 0, 0x800D7100, false, true, 2},      // an action handled its input
      {0x00, 0, 0x00, 0, 0x800DE9B8, true, true, 9},       // a release input
      {0x08, 0, 0x00, 1, 0x800D7100, false, false, 0},     // sub-fighter while entity 0 waits
      {0x08, 0, 0x00, 0, 0, true, true, 11},               // sub-fighter after entity 0 left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.sub) << " " << c.partner << " " << c.rebirth << " " << c.acting);
    f.set_u8(kFighter + 0x221F, c.sub);
    partner = c.partner;
    f.set_u8(kPartner + 0x221F, c.partner_out);
    rebirth = c.rebirth;
    acting = c.acting;
    const std::size_t falls = f.calls_to(kFall).size(), notes = f.calls_to(kNotify).size();
    const std::size_t before = f.calls().size();
    run(kIasa);
    std::size_t checks = 0;
    for (std::size_t i = before; i < f.calls().size(); ++i) {
      const u32 t = f.calls()[i].target;
      for (const u32 a : actions) checks += t == a;
      for (const u32 r : releases) checks += t == r;
    }
    EXPECT_EQ(checks, c.checks);
    EXPECT_EQ(f.calls_to(kFall).size(), falls + (c.falls ? 1 : 0));
    EXPECT_EQ(f.calls_to(kNotify).size(), notes + (c.notifies ? 1 : 0));
    if (c.notifies) {
      EXPECT_EQ(f.calls_to(kNotify).back().arg(3), 2u);
      // The second argument tells the sub-fighter from the main one, while the slot in the first
      // is the same for both.
      EXPECT_EQ(f.calls_to(kNotify).back().arg(4), c.sub ? 1u : 0u);
      EXPECT_EQ(f.calls_to(kInvincible).back().arg(4), 90u);
    }
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800D575Cu, 0x8003418Cu), (std::vector<u32>{12, 12, 12, 12, 12, 12, 4, 4}));
  // The partner's respawn is asked only when there is a partner in play; the
  // sub-fighter asks about entity 0 from the first site.
  EXPECT_EQ(testing::return_offsets(f, 0x800D575Cu, kIsRebirth), (std::vector<u32>{16, 16, 8, 8}));
}

TEST_F(Respawn, RebirthCollisionLandingAndTheSubFightersHeight) {
  f.register_unit("vantor/ft/ft_0D4D");
  constexpr u32 kColl = 0x800D5470, kWaitColl = 0x800D5A08, kLanding = 0x800D5A30, kSub = 0x800D55B4;
  plant(kColl, {0x80083DCC});
  plant(kWaitColl, {0x80083844});
  plant(kLanding, {kInvincible, kWait});
  stand_in(kEntity, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kPartnerGObj; });
  plant(kSub, {kEntity});
  f.set_u32(kPartnerGObj + 0x2C, kPartner);
  // With the point byte at 255 the collision routine makes its one call, and with 0 it makes none.
  for (const u8 point : {u8(255), u8(0)}) {
    f.set_u8(kFighter + 0x2135, point);
    const std::size_t before = f.calls().size();
    run(kColl);
    ASSERT_EQ(f.calls().size(), before + (point == 255 ? 1 : 0));
  }
  EXPECT_EQ(f.calls_to(0x80083DCC).back().arg(4), kFighter);
  run(kWaitColl);
  // The landing routine is handed over as a callback address and is not called here, so it gets a
  // run of its own below.
  EXPECT_EQ(f.calls_to(0x80083844).back().arg(4), kLanding);
  f.set_u32(kCommonData + 0x5D8, 45);
  run(kLanding);
  EXPECT_EQ(f.calls_to(kInvincible).back().arg(4), 45u);
  EXPECT_EQ(order().back(), kWait);
  struct Case {
    f32 own, leader, after;
  };
  // The sub-fighter's height becomes the larger of its own and that of entity 0: 1.0 rises to 2.0,
  // and 3.0 stays. It is raised but not pulled down.
  for (const Case c : {Case{1.0f, 2.0f, 2.0f}, Case{3.0f, 2.0f, 3.0f}, Case{2.0f, 2.0f, 2.0f}}) {
    set_field(0xB4, c.own);
    f.set_f32(kPartner + 0xB4, c.leader);
    run(kSub);
    EXPECT_EQ(field(0xB4), c.after);
    EXPECT_EQ(f.calls_to(kEntity).back().arg(4), 0u);
  }
}

// --- Blast-zone test -------------------------------------------------------

TEST_F(Respawn, BlastZoneTestPicksTheKnockOutByEdgeInItsOrder) {
  f.register_unit("vantor/ft/ft_0D31");
  constexpr u32 kTest = 0x800D3158, kRight = 0x80224B38, kLeft = 0x80224B50, kTop = 0x80224B68;
  constexpr u32 kBottom = 0x80224B80, kPlainTop = 0x8003491C, kRandom = 0x80380580, kCameraMode = 0x8003010C;
  constexpr u32 kOutLeft = 0x800D3680, kOutRight = 0x800D3950, kOutBottom = 0x800D3BC8, kOutTop = 0x800D3E40;
  constexpr u32 kStar = 0x800D40B8, kFrozenStar = 0x800D41C4, kScreen = 0x800D4780, kFrozenScreen = 0x800D47B8;
  const struct {
    u32 addr;
    f64 edge;
  } edges[] = {{kRight, 100.0}, {kLeft, -100.0}, {kTop, 80.0}, {kBottom, -60.0}};
  for (const auto& e : edges) stand_in(e.addr, [edge = e.edge](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = edge; });
  u32 plain_top = 1, random = 0, camera = 0;
  stand_in(kPlainTop, [&plain_top](rt::Cpu& cpu) { cpu.regs.gpr[3] = plain_top; });
  stand_in(kRandom, [&random](rt::Cpu& cpu) { cpu.regs.gpr[3] = random; });
  stand_in(kCameraMode, [&camera](rt::Cpu& cpu) { cpu.regs.gpr[3] = camera; });
  plant(kTest, {kRight, kOutRight, kLeft, kOutLeft, kTop, kBottom, kOutBottom, kPlainTop, kOutTop, kRandom,
                kCameraMode, kFrozenStar, kStar, kFrozenScreen, kScreen});
  // Two limits steer the upward exits: the upward speed has to be above 3.0 when the fighter is
  // airborne, and 30 is the bound for the random answer.
  common(0x4F0, 3.0f);
  f.set_u32(kCommonData + 0x520, 30);
  f.set_u8(kFighter + 0xC, 1);
  struct Case {
    f32 x, y;
    u32 airborne;
    u8 upward_bit;
    f32 knock;
    u32 plain, rnd, cam, state;
    u32 entry;
  };
  // An edge counts only when it is passed, so x at exactly 100 stays in play, and the sides are
  // tested before top and bottom. Above the top, an airborne fighter needs a speed over 3.0 or the
  // 0x10 bit. After that a plain-top answer of 0 opens the star and screen exits: the camera
  // answer 1 forces the star even with random 0, and state 325 picks the frozen variant of either.
  const Case cases[] = {
      {100.0f, 0.0f, 0, 0, 0, 1, 0, 0, 0, 0},            // exactly on the edge
      {100.5f, 90.0f, 0, 0, 0, 1, 0, 0, 0, kOutRight},   // right wins over top
      {-100.5f, -90.0f, 0, 0, 0, 1, 0, 0, 0, kOutLeft},
      {0.0f, -60.5f, 1, 0, 0, 1, 0, 0, 0, kOutBottom},
      {0.0f, 80.5f, 0, 0, 0, 1, 0, 0, 0, kOutTop},       // grounded: upward whatever the speed
      {0.0f, 80.5f, 1, 0, 3.0f, 1, 0, 0, 0, 0},          // airborne, speed equal: stays in play
      {0.0f, 80.5f, 1, 0x10, 0, 1, 0, 0, 0, kOutTop},
      {0.0f, 80.5f, 1, 0, 3.5f, 0, 29, 0, 0, kScreen},   // 29 + 1 is not above 30
      {0.0f, 80.5f, 1, 0, 3.5f, 0, 30, 0, 0, kStar},
      {0.0f, 80.5f, 1, 0, 3.5f, 0, 0, 1, 0, kStar},      // camera mode 5
      {0.0f, 80.5f, 1, 0, 3.5f, 0, 0, 1, 325, kFrozenStar},
      {0.0f, 80.5f, 1, 0, 3.5f, 0, 0, 0, 325, kFrozenScreen},
      {kNaN, kNaN, 0, 0, 0, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << " " << c.y << " " << c.airborne << " " << c.knock << " " << c.rnd);
    set_field(0xB0, c.x);
    set_field(0xB4, c.y);
    f.set_u32(kFighter + 0xE0, c.airborne);
    f.set_u8(kFighter + 0x2222, c.upward_bit);
    set_field(0x90, c.knock);
    f.set_u32(kFighter + 0x10, c.state);
    plain_top = c.plain;
    random = c.rnd;
    camera = c.cam;
    const std::size_t before = f.calls().size();
    run(kTest);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.entry ? 1u : 0u);
    // The tested callees include questions as well as knock-outs, so the log is searched for the
    // known entry addresses. Zero means that no knock-out was entered.
    u32 entered = 0;
    for (std::size_t i = before; i < f.calls().size(); ++i)
      for (const u32 e : {kOutLeft, kOutRight, kOutBottom, kOutTop, kStar, kFrozenStar, kScreen, kFrozenScreen})
        if (f.calls()[i].target == e) entered = e;
    EXPECT_EQ(entered, c.entry);
    if (c.entry) {
      EXPECT_EQ(f.calls().back().arg(3), kGObj);
    }
  }
  // The random range asked for is 100, so the bound of 30 reads as a percentage. The plain-top
  // question gets the slot number.
  EXPECT_EQ(f.calls_to(kRandom).back().arg(3), 100u);
  EXPECT_EQ(f.calls_to(kPlainTop).back().arg(3), 1u);
  // Any suppression bit: nothing at all.
  set_field(0xB0, 500.0f);
  // The fighter sits far past the right edge, so without a suppression bit each of these runs
  // would knock it out. The bits are set one at a time and cleared again, which shows that each is
  // enough by itself.
  for (const auto& [offset, mask] : {std::pair{0x222Au, 0x40}, {0x2228u, 0x04}, {0x2228u, 0x20}, {0x2219u, 0x20},
                                     {0x2219u, 0x40}}) {
    SCOPED_TRACE(offset);
    f.set_u8(kFighter + offset, u8(mask));
    const std::size_t before = f.calls().size();
    run(kTest);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    // No call at all means that the suppression bits are looked at before the first edge is asked
    // for.
    EXPECT_EQ(f.calls().size(), before);
    EXPECT_TRUE(fighter_stores().empty());
    f.set_u8(kFighter + offset, 0);
  }
}

// --- Entry states -----------------------------------------------------------

TEST_F(Respawn, EntryEntersWithTheSlotsDelayAndTheSquashedScale) {
  f.register_unit("vantor/ft/ft_0C31");
  constexpr u32 kEnter = 0x800C61B0, kDelay = 0x80035F6C, kBox = 0x80084CB0, kDirtySub = 0x803732E8;
  constexpr u32 kRoot = 0x80A30000;
  stand_in(kDelay, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 17; });
  plant(kEnter, {kDelay, kDirtySub, kChangeMotionState, kBox});
  f.set_u32(kGObj + 0x28, kRoot);
  // The joint's flag word starts at zero, a value with which the dirty call is made, so the check
  // on kDirtySub has something to find.
  f.set_u32(kRoot + 0x14, 0);
  f.set_f32(kRoot + 0x2C, 1.25f);
  f.set_f32(kRoot + 0x30, 1.5f);
  f.set_f32(kRoot + 0x34, 1.75f);
  common(0x6C4, 0.125f);
  set_field(0xB4, 33.0f);
  f.set_u8(kFighter + 0xC, 3);
  for (const u32 o : {0x2219u, 0x221Eu, 0x221Fu}) f.set_u8(kFighter + o, 0);
  run(kEnter);
  EXPECT_EQ(f.calls_to(kDelay).back().arg(3), 3u);
  EXPECT_EQ(word(0x2340), 17u);
  // Two copies of the root's scale are kept. The first holds it as found, 1.25, 1.5, 1.75, and the
  // second has its height replaced by the 0.125 from the common data. The joint itself takes the
  // flattened height at once.
  EXPECT_EQ(field(0x2348), 1.25f);
  EXPECT_EQ(field(0x234C), 1.5f);
  EXPECT_EQ(field(0x2350), 1.75f);
  EXPECT_EQ(field(0x2354), 1.25f);
  EXPECT_EQ(field(0x2358), 0.125f);
  EXPECT_EQ(field(0x235C), 1.75f);
  EXPECT_EQ(single(kRoot + 0x30), 0.125f);
  EXPECT_EQ(field(0x2344), 33.0f);
  EXPECT_EQ(f.calls_to(kDirtySub).back().arg(3), kRoot);
  const auto change = state_changes().back();
  EXPECT_EQ(change.state, 322u);
  EXPECT_EQ(change.flags, 0u);
  EXPECT_EQ(change.blend, 0.0);
  const auto box = f.calls_to(kBox).back();
  EXPECT_EQ(box.arg(3), kFighter);
  EXPECT_EQ(box.arg(4), kFighter + 0x236C);
  std::vector<std::string> flags;
  for (const std::string& t : fighter_stores())
    if (t.rfind("80612219:", 0) == 0 || t.rfind("8061221E:", 0) == 0 || t.rfind("8061221F:", 0) == 0)
      flags.push_back(t);
  // The byte at 0x221E grows one bit per store, 0x80, 0xC0, 0xE0, and the store to 0x2219 falls
  // after the first of them.
  EXPECT_EQ(flags, (std::vector<std::string>{"8061221E: 80", "80612219: 40", "8061221E: C0", "8061221E: E0",
                                             "8061221F: 40"}));
  EXPECT_EQ(order().back(), kBox);
}

TEST_F(Respawn, EntryCountersDecrementAroundTheirStateChanges) {
  f.register_unit("vantor/ft/ft_0C31");
  constexpr u32 kAnim = 0x800C6370, kStartAnim = 0x800C6700, kEndAnim = 0x800C6CC8;
  constexpr u32 kStart = 0x800C6408, kEnd = 0x800C6B6C, kBit4 = 0x800358C0, kInvincible = 0x8007B760;
  constexpr u32 kFallOrWait = 0x8007D92C;
  stand_in(kStart, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x2340, 50); });
  stand_in(kEnd);
  u32 bit4 = 0;
  stand_in(kBit4, [&bit4](rt::Cpu& cpu) { cpu.regs.gpr[3] = bit4; });
  plant(kAnim, {kStart});
  plant(kStartAnim, {kEnd});
  plant(kEndAnim, {kBit4, kInvincible, kFallOrWait});
  f.set_u32(kCommonData + 0x6C8, 120);
  f.set_u8(kFighter + 0xC, 2);
  struct Case {
    u32 fn, count, after;
    std::vector<u32> calls;
  };
  // kAnim looks at the count before it lowers it: 0 starts the next state, and the new 50 is then
  // lowered to 49 in the same callback. The other two lower first and act when the result is zero,
  // so their count of 1 acts and a count of 0 in kStartAnim merely wraps.
  const Case cases[] = {
      {kAnim, 0, 49, {kStart}},  // entered, then counted from the new value
      {kAnim, 3, 2, {}},
      {kStartAnim, 1, 0, {kEnd}},
      {kStartAnim, 2, 1, {}},
      {kStartAnim, 0, 0xFFFFFFFF, {}},
      {kEndAnim, 2, 1, {}},
      {kEndAnim, 1, 0, {kBit4, kFallOrWait}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fn << " " << c.count);
    f.set_u32(kFighter + 0x2340, c.count);
    const std::size_t before = f.calls().size();
    run(c.fn);
    EXPECT_EQ(targets_since(before), c.calls);
    EXPECT_EQ(word(0x2340), c.after);
  }
  // Any nonzero flag answer makes the fighter invincible.
  for (const u32 flag : {1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(flag);
    bit4 = flag;
    f.set_u32(kFighter + 0x2340, 1);
    const std::size_t before = f.calls().size();
    run(kEndAnim);
    EXPECT_EQ(targets_since(before), (std::vector<u32>{kBit4, kInvincible, kFallOrWait}));
    EXPECT_EQ(f.calls_to(kBit4).back().arg(3), 2u);
    const auto inv = f.calls_to(kInvincible).back();
    EXPECT_EQ(inv.arg(3), kGObj);
    EXPECT_EQ(inv.arg(4), 120u);
    EXPECT_EQ(order().back(), kFallOrWait);
  }
}

// --- Blast-zone knock-out states ---------------------------------------------

TEST_F(Respawn, LeftKnockOutCountsAtOnceAndFlashesInsideTheEdges) {
  f.register_unit("vantor/ft/ft_0D31");
  constexpr u32 kEnter = 0x800D3680, kCleanUp = 0x800D331C, kStats = 0x8003DF44, kQuake = 0x80030E44;
  constexpr u32 kRumble = 0x800D35FC, kCount = 0x800D34E0, kVoiceA = 0x80088C5C, kVoice = 0x800D38B8;
  constexpr u32 kPlaySfx = 0x80088148, kSfxB = 0x8008805C, kTop = 0x80224B68, kBottom = 0x80224B80;
  constexpr u32 kLeft = 0x80224B50, kColour = 0x80036538, kFlashKind = 0x801693BC, kFlash = 0x8005FDDC;
  constexpr u32 kCoins = 0x800D4E50, kKindData = 0x80640000, kSounds = 0x80641000;
  constexpr u32 kTableA = 0x80650000, kTableB = 0x80651000;
  // The left edge is a double with no exact single form. The drop position checked at the end
  // therefore depends on how the guest's single store converts it.
  const struct {
    u32 addr;
    f64 edge;
  } edges[] = {{kTop, 80.0}, {kBottom, -60.0}, {kLeft, -100.000001}};
  for (const auto& e : edges) stand_in(e.addr, [edge = e.edge](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = edge; });
  stand_in(kColour, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 2; });
  stand_in(kFlashKind, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  std::vector<f32> flash_at;
  // The position is copied out during the call because it lies in the routine's frame. The coin
  // drop later uses the same buffer at sp + 0x2C, so reading it after the run would show the left
  // edge instead of the flash's x.
  stand_in(kFlash, [&flash_at](rt::Cpu& cpu) {
    for (u32 i = 0; i < 3; ++i) flash_at.push_back(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[5] + 4 * i)));
  });
  // The list holds each site in code order, including 0x800880D8, which is missing from the calls
  // expected below because this run does not reach it.
  const std::vector<u32> sites = {kCleanUp, kChangeMotionState, 0x800880D8, kStats, kQuake, kRumble, kCount,
                                  kVoiceA,  kVoice,             kVoice,     kPlaySfx, kSfxB, kTop,  kBottom,
                                  kColour,  kFlashKind,         kFlash,     kLeft,  kCoins};
  plant(kEnter, sites);
  f.set_u32(kCommonData + 0x500, 90);
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 0x4C, kSounds);
  f.set_u32(kSounds + 4, 0x111);
  f.set_u32(kSounds + 8, 0x222);
  f.set_u32(0x804D650C, kTableA);
  f.set_u32(0x804D6508, kTableB);
  // The colour answer 2 selects the third word of each table, at byte offset 8. The low byte is
  // shifted out: 0x123456FF is passed as 0x123456 and 0xABCDEF00 as 0xABCDEF.
  f.set_u32(kTableA + 8, 0x123456FF);
  f.set_u32(kTableB + 8, 0xABCDEF00);
  f.set_u8(kFighter + 0xC, 3);
  // The sub-fighter bit is set beforehand to show that the byte is updated and not overwritten:
  // the log below expects 0x48, which is 0x08 with 0x40 added.
  f.set_u8(kFighter + 0x221F, 0x08);
  set_field(0xB0, -150.0f);
  // Far above the top edge of 80, so the flash has to be pulled down to 80, while x stays at -150
  // although that is past the left edge.
  set_field(0xB4, 500.0f);
  set_field(0xB8, 1.0f);
  run(kEnter);
  EXPECT_EQ(order(), (std::vector<u32>{kCleanUp, kChangeMotionState, kStats, kQuake, kRumble, kCount, kVoiceA, kVoice,
                                       kVoice, kPlaySfx, kSfxB, kTop, kBottom, kColour, kFlashKind, kFlash, kLeft,
                                       kCoins}));
  const auto change = state_changes().back();
  EXPECT_EQ(change.state, 1u);
  EXPECT_EQ(word(0x2340), 90u);
  EXPECT_EQ(f.calls_to(kStats).back().arg(3), 3u);
  EXPECT_EQ(f.calls_to(kStats).back().arg(4), 1u);
  EXPECT_EQ(f.calls_to(kQuake).back().arg(3), 4u);
  EXPECT_EQ(f.calls_to(kQuake).back().arg(4), kFighter + 0xB0);
  EXPECT_EQ(f.calls_to(kRumble).back().arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kCount).back().arg(3), kGObj);
  const auto voices = f.calls_to(kVoice);
  EXPECT_EQ(voices[0].arg(4), 0x111u);
  EXPECT_EQ(voices[1].arg(4), 0x222u);
  EXPECT_EQ(f.calls_to(kPlaySfx).back().arg(4), 136u);
  EXPECT_EQ(f.calls_to(kSfxB).back().arg(4), 136u);
  // The flash at the position with y pulled inside the top edge.
  EXPECT_EQ(flash_at, (std::vector<f32>{-150.0f, 80.0f, 1.0f}));
  const auto flash = f.calls_to(kFlash).back();
  EXPECT_EQ(flash.arg(3), 1068u);
  EXPECT_EQ(flash.arg(4), kGObj);
  EXPECT_EQ(flash.arg(5), flash.sp + 0x2C);
  EXPECT_EQ(flash.arg(6), flash.sp + 0x24);
  // The angle is minus half of the single nearest to pi, and it is passed by address. The bits are
  // compared so that a slightly different constant would show.
  EXPECT_EQ(rt::read32(f.cpu(), flash.sp + 0x24), bits(-(3.1415927410125732f / 2.0f)));
  EXPECT_EQ(flash.arg(7), kCommonData + 0x4F4);
  EXPECT_EQ(flash.arg(8), 0x123456u);
  EXPECT_EQ(flash.arg(9), 0xABCDEFu);
  EXPECT_FALSE(flash.float_args());
  // The coins drop from the left edge, rounded as the single store leaves it.
  const auto coins = f.calls_to(kCoins).back();
  EXPECT_EQ(coins.arg(3), kFighter);
  EXPECT_EQ(coins.arg(4), coins.sp + 0x2C);
  EXPECT_EQ(coins.arg(5), 1u);
  EXPECT_EQ(coins.farg(1), 0.0);
  // The expected bits come from the helper that models the guest's store, not from a cast in host
  // code, since the two need not agree for every double.
  EXPECT_EQ(rt::read32(f.cpu(), coins.sp + 0x2C), ppc::stfs_bits(-100.000001));
  std::vector<std::string> marks;
  for (const std::string& t : fighter_stores())
    if (t.rfind("8061221E:", 0) == 0 || t.rfind("8061221F:", 0) == 0) marks.push_back(t);
  EXPECT_EQ(marks, (std::vector<std::string>{"8061221E: 40", "8061221E: 60", "8061221E: E0", "8061221F: 48"}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800D3680u, 0x800D38B8u), (std::vector<u32>{36, 40}));
}

TEST_F(Respawn, KnockOutTimerEndsTheStateAtZero) {
  f.register_unit("vantor/ft/ft_0D31");
  constexpr u32 kEnd = 0x800BFD9C;
  // Four state callbacks at different addresses share one rule, so each gets the same three
  // counts.
  for (const u32 fn : {0x800D3910u, 0x800D3B88u, 0x800D3E00u, 0x800D4078u}) {
    SCOPED_TRACE(fn);
    plant(fn, {kEnd});
    // Only the step from 1 to 0 ends the state. A count that is already 0 wraps to 0xFFFFFFFF and
    // does not end it, so the count must be at least 1 when such a state is entered.
    for (const auto& [count, after, ends] : {std::tuple{2u, 1u, false}, {1u, 0u, true}, {0u, 0xFFFFFFFFu, false}}) {
      f.set_u32(kFighter + 0x2340, count);
      const std::size_t before = f.calls_to(kEnd).size();
      run(fn);
      EXPECT_EQ(word(0x2340), after);
      EXPECT_EQ(f.calls_to(kEnd).size(), before + (ends ? 1 : 0));
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_movement_test
