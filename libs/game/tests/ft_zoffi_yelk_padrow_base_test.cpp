// The base units of Zoffi, the two Yelk kinds and Padrow on the port
// fixture: the loads (flag bits around the attribute copy, the item kinds
// read through the live pointer after it, the copies' sizes), the forwarding
// and knockback hooks with their frames and return addresses, Padrow's
// sixteen joint constraints with their angles in both floating-point modes,
// its turn into the kind state from the air and from the ground, and the
// WaitReverse callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::ft_zoffi_yelk_padrow_base {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kFileItem = 0x8026B3F8, kPartValue = 0x800704F0, kModelPart = 0x80074A4C;
constexpr u32 kKindData = 0x80650000, kTemplate = 0x80651000, kItems = 0x80652000, kBuffer = 0x80653000;
// kDecoy is where the live pointer starts in the load tests, so that reading or writing through
// the old pointer can be told from using the new one.
constexpr u32 kLive = 0x80654000, kDecoy = 0x80657000, kPartsTable = 0x80658000;

struct BaseUnits : ft_state_test::FighterStateFixture {
  BaseUnits() {
    for (const char* unit : {"vantor/ft/kinds/ftZoffi/ftzoffi", "vantor/ft/kinds/ftYelkBoy/ftboy",
                             "vantor/ft/kinds/ftYelkGirl/ftgirl", "vantor/ft/kinds/ftPadrow/ftpadrow"})
      f.register_unit(unit);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    for (u32 i = 0; i < 4; ++i) f.set_u32(kItems + 4 * i, 0x80660000 + i);
    // Sixteen different bytes: 0x81, 0x92 and so on to 0xF8 at index 7, then 0x09 at index 8,
    // where the sum 0x109 wraps. A copy that is shifted or too long therefore shows up.
    for (u32 i = 0; i < 16; ++i) f.set_u8(kTemplate + i, u8(0x81 + 0x11 * i));
  }
  // Read before a run, this gives the base from which the callee's stack pointer is measured, and
  // so the size of the hook's frame.
  u32 sp() { return f.cpu().regs.gpr[1]; }
};

TEST_F(BaseUnits, ZoffiLoadSetsTheFlagThenCopiesThenFilesItsThreeItems) {
  constexpr u32 kOnLoad = 0x80149E34, kLoadFor = 0x801243AC;
  plant(kOnLoad, {kLoadFor, kFileItem, kFileItem, kFileItem});
  u8 flags_at_copy = 0;
  stand_in(kLoadFor, [&](rt::Cpu& c) {
    // The flag has to be set by the time the copy starts; the value after the run could not show
    // that order.
    flags_at_copy = rt::read8(c, kFighter + 0x2224);
    rt::write32(c, c.regs.gpr[3] + 0x2D4, kLive);
  });
  f.set_u32(kFighter + 0x2D4, kDecoy);
  // A bit that is already set has to survive: 0x80 becomes 0x81, so the load adds its bit and does
  // not overwrite the byte.
  f.set_u8(kFighter + 0x2224, 0x80);
  f.set_u32(kLive + 0xDC, 0x800000DC);
  f.set_u32(kLive + 0x14, 0x80000014);
  f.set_u32(kLive + 0x18, 0x80000018);
  const u32 entry_sp = sp();
  run(kOnLoad);
  EXPECT_EQ(flags_at_copy, 0x81);
  EXPECT_EQ(byte(0x2224), 0x81);
  const auto copy = f.calls_to(kLoadFor).at(0);
  EXPECT_EQ(copy.arg(3), kFighter);
  EXPECT_EQ(copy.lr, site(kOnLoad, 0));
  EXPECT_EQ(copy.sp, entry_sp - 32);
  const auto files = f.calls_to(kFileItem);
  ASSERT_EQ(files.size(), 3u);
  const u32 kinds[] = {0x800000DC, 0x80000014, 0x80000018};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(files[i].arg(3), 0x80660000 + i);
    EXPECT_EQ(files[i].arg(4), kinds[i]);
    EXPECT_EQ(files[i].lr, site(kOnLoad, 1 + i));
  }
}

TEST_F(BaseUnits, ZoffiReloadAndKnockbackHooks) {
  constexpr u32 kReload = 0x8014A1A8, kZvReload = 0x80124704, kEnter = 0x8014A1C8, kExit = 0x8014A20C;
  plant(kReload, {kZvReload});
  const u32 entry_sp = sp();
  run(kReload);
  const auto reload = f.calls_to(kZvReload).at(0);
  EXPECT_EQ(reload.arg(3), kGObj);
  EXPECT_EQ(reload.lr, site(kReload, 0));
  EXPECT_EQ(reload.sp, entry_sp - 8);
  for (const auto& [hook, value] : {std::pair{kEnter, 3.0}, std::pair{kExit, 0.0}}) {
    SCOPED_TRACE(hook);
    f.clear_calls();
    plant(hook, {kPartValue, kPartValue});
    run(hook);
    const auto values = f.calls_to(kPartValue);
    ASSERT_EQ(values.size(), 2u);
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(values[i].arg(3), kGObj);
      // Part 1 comes first, then part 0.
      EXPECT_EQ(values[i].arg(4), 1 - i);
      // The bits are compared so that an exit value of -0.0 would not pass for 0.0.
      EXPECT_EQ(std::bit_cast<u64>(values[i].farg(1)), std::bit_cast<u64>(value));
      EXPECT_EQ(values[i].lr, site(hook, i));
      EXPECT_EQ(values[i].sp, entry_sp - 24);
    }
  }
}

TEST_F(BaseUnits, YelkLoadsCopyOneWordAndDeathResetsGroupZeroOnly) {
  struct Kind {
    const char* name;
    u32 death, load, reload;
  } const kinds[] = {{"YelkBoy", 0x8014F1F0, 0x8014F3DC, 0x8014F3FC}, {"YelkGirl", 0x8014F418, 0x8014F440, 0x8014F624}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    f.clear_calls();
    f.set_u32(kFighter + 0x2D4, kLive);
    f.set_u32(kLive, 0);
    // A guard word right behind the copied one; a copy longer than four bytes would overwrite it.
    f.set_u32(kLive + 4, 0x5A5A5A5A);
    run(k.reload);
    EXPECT_EQ(rt::read32(f.cpu(), kLive), rt::read32(f.cpu(), kTemplate));
    EXPECT_EQ(rt::read32(f.cpu(), kLive + 4), 0x5A5A5A5Au);
    // The reload makes one store, the copied word. The load further down makes two, since it also
    // moves the live pointer to the buffer.
    EXPECT_EQ(log.size(), 1u);
    f.set_u32(kBuffer, 0);
    f.set_u32(kBuffer + 4, 0x5A5A5A5A);
    run(k.load);
    EXPECT_EQ(rt::read32(f.cpu(), kBuffer), rt::read32(f.cpu(), kTemplate));
    EXPECT_EQ(rt::read32(f.cpu(), kBuffer + 4), 0x5A5A5A5Au);
    EXPECT_EQ(word(0x2D4), kBuffer);
    EXPECT_EQ(log.size(), 2u);
    plant(k.death, {kModelPart});
    const u32 entry_sp = sp();
    run(k.death);
    const auto calls = f.calls_to(kModelPart);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].arg(4), 0u);
    EXPECT_EQ(calls[0].arg(5), 0u);
    EXPECT_EQ(calls[0].sp, entry_sp - 8);
    EXPECT_TRUE(fighter_stores().empty());
  }
}

constexpr u32 kFollow = 0x8000C1C0, kTie = 0x8000C228, kTurn = 0x8000C420;
constexpr u32 kPadrowLoad = 0x8014F9D0, kConstraints = 0x8014FA30, kPadrowReload = 0x8014FB78;
constexpr u32 kTurnAround = 0x8014FBA4, kLand = 0x8007D7FC, kCountdown = 0x8007EFC0;

TEST_F(BaseUnits, PadrowLoadCopiesEightBytesSetsTwoBitsThenTiesTheJoints) {
  plant_sites(kPadrowLoad, {kConstraints});
  // Both flag bytes are taken while the constraints are being called, which shows that the bits
  // are set before the joints are tied.
  std::vector<u8> flags_at_call;
  stand_in(kConstraints, [&](rt::Cpu& c) {
    flags_at_call = {rt::read8(c, kFighter + 0x2228), rt::read8(c, kFighter + 0x2226)};
  });
  f.set_u32(kFighter + 0x2D4, kDecoy);
  // Each byte starts with other bits set, and they must be kept: 0x41 | 0x20 is 0x61, and 0x01 |
  // 0x80 is 0x81.
  f.set_u8(kFighter + 0x2228, 0x41);
  f.set_u8(kFighter + 0x2226, 0x01);
  // Guards the byte after the eight that are copied; a ninth copied byte would turn it into 0x09.
  f.set_u8(kBuffer + 8, 0x77);
  run(kPadrowLoad);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(rt::read8(f.cpu(), kBuffer + i), rt::read8(f.cpu(), kTemplate + i)) << i;
  EXPECT_EQ(rt::read8(f.cpu(), kBuffer + 8), 0x77);
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_EQ(flags_at_call, (std::vector<u8>{0x61, 0x81}));
  const auto stores = fighter_stores();
  // The first store is the live pointer, followed by the byte at 0x2228 and then the one at
  // 0x2226. The order is fixed by index.
  ASSERT_EQ(stores.size(), 3u);
  EXPECT_EQ(stores[1], fmt::format("{:08X}: 61", kFighter + 0x2228));
  EXPECT_EQ(stores[2], fmt::format("{:08X}: 81", kFighter + 0x2226));
  const auto tie = f.calls_to(kConstraints).at(0);
  EXPECT_EQ(tie.arg(3), kFighter);
  EXPECT_EQ(tie.lr, site(kPadrowLoad, 0));

  // The reload has to follow the live pointer, so it is moved away from the buffer that the load
  // left there.
  f.set_u32(kFighter + 0x2D4, kLive);
  run(kPadrowReload);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(rt::read8(f.cpu(), kLive + i), rt::read8(f.cpu(), kTemplate + i)) << i;
  // Eight bytes in words of four are two stores, with no room for a write to the pointer or the
  // flags.
  EXPECT_EQ(log.size(), 8u / 4u);
}

TEST_F(BaseUnits, PadrowConstraintsCallsInOrderWithTheirAngles) {
  plant(kConstraints, {kFollow, kFollow, kFollow, kFollow, kTie, kTie, kTurn, kTurn, kTurn, kTurn, kTie, kTie, kTurn,
                       kTurn, kTurn, kTurn});
  // The table is read anew for each call: each callee moves it on.
  f.set_u32(kFighter + 0x5E8, kPartsTable);
  // One table for each of the sixteen calls, and one more that the pointer reaches after the last.
  // An entry is 16 bytes long, and 40 of them fit in the 0x400 step and cover part 37, the highest
  // one used.
  for (u32 t = 0; t < 17; ++t)
    for (u32 n = 0; n < 40; ++n) {
      // The value tells its table and its part: call 5 takes the second words of parts 7 and 37
      // and must pass 0x80710507 and 0x80710525.
      f.set_u32(kPartsTable + 0x400 * t + 16 * n, 0x80700000 + 0x100 * t + n);
      f.set_u32(kPartsTable + 0x400 * t + 16 * n + 4, 0x80710000 + 0x100 * t + n);
    }
  for (const u32 callee : {kFollow, kTie, kTurn})
    stand_in(callee, [](rt::Cpu& c) {
      rt::write32(c, kFighter + 0x5E8, rt::read32(c, kFighter + 0x5E8) + 0x400);
      // f1 is volatile in the PowerPC calling convention. With 9.0 left in it by each callee, the
      // angle has to be loaded again before the next turn.
      c.regs.fpr[1] = {9.0, 9.0};
    });
  // The two angles as single-precision bits: kA goes with part 7 and kB with part 6.
  const u32 kA = 0xBFC90FDB, kB = 0xBFC02037;
  struct Call {
    u32 target;
    bool second;  // the entry's second word
    u32 part, r4, angle;
  } const calls[] = {
      {kFollow, false, 5, 12, 0}, {kFollow, true, 5, 12, 0}, {kFollow, false, 5, 17, 0}, {kFollow, true, 5, 17, 0},
      {kTie, false, 7, 37, 0},    {kTie, true, 7, 37, 0},    {kTurn, false, 7, 1, kA},   {kTurn, false, 7, 2, kA},
      {kTurn, true, 7, 1, kA},    {kTurn, true, 7, 2, kA},   {kTie, false, 6, 5, 0},     {kTie, true, 6, 5, 0},
      {kTurn, false, 6, 1, kB},   {kTurn, false, 6, 2, kB},  {kTurn, true, 6, 1, kB},    {kTurn, true, 6, 2, kB},
  };
  // The calls, joints and angles must be the same in both modes, so one table of expectations
  // serves for both.
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    SCOPED_TRACE(mode == ppc::kConsoleSemantics ? "console floating point" : "host floating point");
    ppc::set_fp_mode(mode);
    f.clear_calls();
    f.set_u32(kFighter + 0x5E8, kPartsTable);
    // Puts the stack pointer back to a known top, so the 24-byte frame is measured from the same
    // place in each mode.
    f.cpu().regs.gpr[1] = testing::kStackTop;
    // The constraints take the fighter in r3, not the GObj that the other hooks get.
    run(kConstraints, kFighter);
    const auto& seen = f.calls();
    ASSERT_EQ(seen.size(), 16u);
    for (u32 i = 0; i < 16; ++i) {
      SCOPED_TRACE(i);
      const Call& k = calls[i];
      const u32 base = (k.second ? 0x80710000 : 0x80700000) + 0x100 * i;
      EXPECT_EQ(seen[i].target, k.target);
      EXPECT_EQ(seen[i].arg(3), base + k.part);
      // For a turn, r4 is a plain number, 1 or 2. For the other two callees it is a second joint
      // from the same table and the same word of the entry.
      EXPECT_EQ(seen[i].arg(4), k.target == kTurn ? k.r4 : base + k.r4);
      if (k.target == kTurn) {
        EXPECT_EQ(std::bit_cast<u32>(f32(seen[i].farg(1))), k.angle);
        // Rounding to single must change nothing: the angle arrives as a single value and not as a
        // longer double.
        EXPECT_EQ(f64(f32(seen[i].farg(1))), seen[i].farg(1));
      }
      EXPECT_EQ(seen[i].lr, site(kConstraints, i));
      EXPECT_EQ(seen[i].sp, testing::kStackTop - 24);
    }
  }
  // The mode is not set through this fixture, so it is put back for whatever runs afterwards.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST_F(BaseUnits, PadrowTurnLandsOnlyFromTheAirThenEntersItsState) {
  plant(kTurnAround, {kLand, kChangeMotionState, kCountdown});
  // The top bit is set so that a countdown value cut to 16 bits, or loaded as a shorter field,
  // would not match.
  f.set_u32(kCommonData + 0x5F0, 0x8000ABCD);
  // Only the exact word 1 lands first. 2 is nonzero but not 1, and 0x101 and 0x80000001 agree with
  // 1 in the low byte or the low half, so a narrower test would land by mistake.
  for (const u32 airborne : {1u, 0u, 2u, 0x101u, 0x80000001u}) {
    SCOPED_TRACE(airborne);
    f.clear_calls();
    f.set_u32(kFighter + 0xE0, airborne);
    run(kTurnAround);
    std::vector<u32> expected = {kChangeMotionState, kCountdown};
    if (airborne == 1) expected.insert(expected.begin(), kLand);
    EXPECT_EQ(order(), expected);
    if (airborne == 1) {
      EXPECT_EQ(f.calls_to(kLand).at(0).arg(3), kFighter);
      EXPECT_EQ(f.calls_to(kLand).at(0).lr, site(kTurnAround, 0));
    }
    const auto change = state_changes().at(0);
    EXPECT_EQ(change.gobj, kGObj);
    EXPECT_EQ(change.state, 341u);
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(change.partner, 0u);
    EXPECT_EQ(change.frame, 0.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
    // Sites are numbered by their place in the code, not by the calls made: the change keeps site
    // 1 even when the landing at site 0 is skipped.
    EXPECT_EQ(change.lr, site(kTurnAround, 1));
    const auto countdown = f.calls_to(kCountdown).at(0);
    EXPECT_EQ(countdown.arg(3), kFighter);
    EXPECT_EQ(countdown.arg(4), 0x8000ABCDu);
    EXPECT_EQ(countdown.lr, site(kTurnAround, 2));
  }
}

TEST_F(BaseUnits, PadrowWaitReverseCallbacksAndEmptyHooks) {
  constexpr u32 kPhys = 0x8014FC28, kColl = 0x8014FC48, kFriction = 0x80084F3C, kGroundColl = 0x80083F88;
  plant(kPhys, {kFriction});
  plant(kColl, {kGroundColl});
  const u32 entry_sp = sp();
  run(kPhys);
  run(kColl);
  EXPECT_EQ(order(), (std::vector<u32>{kFriction, kGroundColl}));
  for (const auto& c : f.calls()) {
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.sp, entry_sp - 8);
  }
  EXPECT_EQ(f.calls_to(kFriction).at(0).lr, site(kPhys, 0));
  EXPECT_EQ(f.calls_to(kGroundColl).at(0).lr, site(kColl, 0));
  f.clear_calls();
  for (const u32 nothing : {0x8014F9CCu, 0x8014FB9Cu, 0x8014FBA0u, 0x8014FC20u, 0x8014FC24u}) {
    SCOPED_TRACE(nothing);
    // A snapshot from before the hook, so that r31, which a callee must preserve, and r4 can be
    // compared with what they held on entry.
    const rt::Regs before = f.cpu().regs;
    run(nothing);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(f.cpu().regs.gpr[31], before.gpr[31]);
    EXPECT_EQ(f.cpu().regs.gpr[4], before.gpr[4]);
  }
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace korv::game::ft_zoffi_yelk_padrow_base
