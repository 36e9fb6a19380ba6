// The carry throws on the port fixture: the throw chosen from the throw
// buttons and the stick, the entry of the ground or air form with the carried
// fighter's thrown state, the switches between the forms that change state
// under the state-entry facing and give the facing back, the damaged carry
// state, the drop through a platform and the callbacks that hand on.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "ft_carry_forwarding.h"
#include "rt/access.h"

namespace korv::game::ft_carry_throws_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The fighter's word at 0x2CC points at this block, and the word at its offset 4 is the base that
// the throw state ids are counted from. Expected ids are therefore written as kBase plus an
// offset.
constexpr u32 kCargo = 0x80630000;
constexpr u32 kPartnerGObj = 0x80640000;
// The ground throws sit at base + 10 (forward), + 11 (back), + 12 (up) and + 13 (down), and the
// air form of each is four higher. With 341 the forward throw is 351 on the ground and 355 in the
// air.
constexpr u32 kBase = 341;
// Equality and ordered comparisons with a NaN are false, so the NaN rows show which branch a
// failed comparison falls into.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Entry addresses the tests run from. ThrowEnter, Drop, ToAir and ToGround play two parts: each
// has a test of its own and is also an expected callee in the tests of the routines that lead to
// it.
constexpr u32 Wait2Anim = 0x8009BE54, Wait2Phys = 0x8009BEB8, Wait2Coll = 0x8009BED8, ThrowCheck = 0x8009BF3C,
              ThrowEnter = 0x8009C02C, FAnim = 0x8009C0EC, FIasa = 0x8009C130, FPhys = 0x8009C150, ToAir = 0x8009C170,
              FColl = 0x8009C20C, BAnim = 0x8009C234, BIasa = 0x8009C254, BPhys = 0x8009C274, BColl = 0x8009C294,
              HiAnim = 0x8009C2BC, HiIasa = 0x8009C2DC, HiPhys = 0x8009C2FC, HiColl = 0x8009C31C, LwAnim = 0x8009C344,
              LwIasa = 0x8009C364, LwPhys = 0x8009C384, LwColl = 0x8009C3A4, AirAnim = 0x8009C3CC, AirIasa = 0x8009C410,
              AirPhys = 0x8009C414, AirColl = 0x8009C434, ToGround = 0x8009C45C, DropCheck = 0x8009C4F8,
              Drop = 0x8009C540;
constexpr u32 Carried = 0x8009C5A4, CarryWait = 0x8009B518, CarryFall = 0x8009BC58, StunStep = 0x8008F744,
              DamagePhys = 0x8008FB18, Landed = 0x80081D0C, OnFloor = 0x80082708, Airborne = 0x8007D5D4,
              Grounded = 0x8007D7FC, ScriptStep = 0x8006EBA4, GrabImmune = 0x8007E2F4, Thrown = 0x800DE3FC,
              ThrowUpdate = 0x800DD724, FramesLeft = 0x8006F238, FallOrWait = 0x8007D92C, DropInput = 0x80099F1C,
              DropEnter = 0x8009A184, SetAnimRate = 0x8006F190, GroundColl = 0x8008403C, AirCollStep = 0x80082C74,
              AirPhysStep = 0x80084DB0;

// GoogleTest builds a new fixture for each test, so memory set in one does not reach the next. The
// rows of a table inside a test do share one machine and one growing call record, so the size of
// that record is noted before a run and the checks start from there.
class CarryThrows : public ft_state_test::FighterStateFixture {
 protected:
  CarryThrows() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CargoThrow");
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_09C4");
    f.set_u32(kFighter + 0x2CC, kCargo);
    f.set_u32(kCargo + 0x4, kBase);
    // The carried fighter's GObj, expected as the first argument when Thrown or Carried is called.
    f.set_u32(kFighter + 0x1A58, kPartnerGObj);
    // The stick thresholds: 0x98 for sideways reach, 0xAC for up, 0xB0 for down. The three values
    // are exact in binary, so the "exactly" rows test equality without rounding. Up and down
    // differ in size, so using one threshold for both directions would fail a row.
    common(0x98, 0.625f);
    common(0xAC, 0.5625f);
    common(0xB0, -0.4375f);
  }
  // The stores of the last run in the n bytes at r1+8 of a frame of `size`,
  // as offsets; `sp` is r1 before the run.
  std::vector<u32> scratch_offsets(u32 sp, u32 size, u32 n) const {
    std::vector<u32> out;
    // The run lowers r1 by the frame size, so r1+8 inside the frame is sp - size + 8. For a
    // 48-byte frame that is sp - 40.
    const u32 base = sp - size + 8;
    // Stores are kept in log order and must be single zero bytes. A clear done in whole words
    // would leave the list empty and fail the comparison.
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= base && e.addr < base + n && e.data.size() == 1 && e.data[0] == 0) out.push_back(e.addr - base);
    return out;
  }
  // The expected clear walks the n bytes upwards and then clears the first one again, so n = 8
  // gives 0 to 7 followed by 0, nine stores in all.
  static std::vector<u32> cleared(u32 n) {
    std::vector<u32> out;
    for (u32 i = 0; i < n; ++i) out.push_back(i);
    out.push_back(0);
    return out;
  }
};

// The sideways test comes first, then up, then down. Sideways compares the size of x with the
// reach, and the throw is forward when x and the facing have the same sign. A stick at (0.7, 0.9)
// facing right therefore throws forward, although 0.9 is also past the up threshold.
TEST_F(CarryThrows, ThrowCheckChoosesFromTheButtonsAndTheStick) {
  plant(ThrowCheck, {ThrowEnter});
  struct Case {
    const char* what;
    // Bits 0x100 and 0x200 each allow a throw and do not influence which one: the stick alone
    // picks it. 0x0C00 holds neither bit, so that row gets no throw even with the stick at full
    // tilt.
    u32 pressed;
    f32 x, y, facing;
    u32 state;  // the state entered, 0 for none
    // A throw is refused when its ground id equals the running state. Running base + 12 blocks the
    // up throw, while running base + 14, the air form of forward, does not block base + 10.
    u32 current = kBase;
    // Written to 0x98 for each row. Lowering it to zero or below lets a resting stick pass the
    // sideways test, which is how the rows with x at zero show that a zero x counts as back, not
    // forward.
    f32 reach = 0.625f;
  };
  // The dead zone rows miss each threshold narrowly: 0.62 against 0.625, 0.56 against 0.5625 and
  // -0.43 against -0.4375. A NaN x fails the sideways test but leaves the vertical ones to decide,
  // so y = 0.9 still throws up.
  const Case cases[] = {
      {"no throw button", 0x0C00, 1.0f, 1.0f, 1.0f, 0},
      {"forward", 0x100, 0.75f, 0.0f, 1.0f, kBase + 10},
      {"back", 0x200, -0.75f, 0.0f, 1.0f, kBase + 11},
      {"back facing left", 0x300, 0.75f, 0.0f, -1.0f, kBase + 11},
      {"forward facing left", 0x100, -0.75f, 0.0f, -1.0f, kBase + 10},
      {"reach exactly", 0x100, -0.625f, 0.0f, -1.0f, kBase + 10},
      {"diagonal goes sideways", 0x100, 0.7f, 0.9f, 1.0f, kBase + 10},
      {"down diagonal goes sideways", 0x100, -0.7f, -0.9f, 1.0f, kBase + 11},
      {"up exactly", 0x100, 0.6f, 0.5625f, 1.0f, kBase + 12},
      {"down exactly", 0x200, -0.6f, -0.4375f, 1.0f, kBase + 13},
      {"dead zone", 0x100, 0.62f, 0.56f, 1.0f, 0},
      {"dead zone below", 0x100, -0.62f, -0.43f, 1.0f, 0},
      {"NaN x falls to the vertical tests", 0x100, kNaN, 0.9f, 1.0f, kBase + 12},
      {"NaN y", 0x100, 0.1f, kNaN, 1.0f, 0},
      {"the throw already running", 0x100, 0.0f, 0.9f, 1.0f, 0, kBase + 12},
      {"the same id from another state", 0x100, 0.9f, 0.0f, 1.0f, kBase + 10, kBase + 14},
      {"zero reach: stick at rest throws back", 0x100, 0.0f, 0.0f, 1.0f, kBase + 11, kBase, 0.0f},
      {"negative zero x", 0x100, -0.0f, 0.0f, 1.0f, kBase + 11, kBase, -1.0f},
      {"other bits with a throw button", 0xFFFFF1FF, 0.0f, -0.9f, 1.0f, kBase + 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x668, c.pressed);
    set_field(0x620, c.x);
    set_field(0x624, c.y);
    set_field(0x2C, c.facing);
    f.set_u32(kFighter + 0x10, c.current);
    common(0x98, c.reach);
    const std::size_t before = f.calls().size();
    run(ThrowCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.state ? 1u : 0u);
    ASSERT_EQ(f.calls().size() - before, c.state ? 1u : 0u);
    if (c.state) {
      const testing::StubCall& e = f.calls()[before];
      EXPECT_EQ(e.arg(3), kGObj);
      EXPECT_EQ(e.arg(4), c.state);
      // The link register ties the call to its site in ThrowCheck. The four throws share this one
      // site, so the chosen id is the only thing that differs between them.
      EXPECT_EQ(e.lr, site(ThrowCheck, 0));
    }
    // The check leaves the fighter untouched whether or not it throws; changing the state is
    // ThrowEnter's work.
    EXPECT_TRUE(fighter_stores().empty());
  }
}

// The air form is only for air state 1; the carried fighter's thrown state is
// the same in both forms.
TEST_F(CarryThrows, ThrowEntryEntersTheFormOfTheAirStateAndThrowsTheCarriedFighter) {
  // The order matters to the check below: the state change, the script step, the grab immunity,
  // and the carried fighter's throw last.
  plant(ThrowEnter, {kChangeMotionState, ScriptStep, GrabImmune, Thrown});
  struct Case {
    u32 airborne, throw_state, entered, flags;
  };
  // Air state 2 is treated like the ground here: throw base + 12 stays base + 12 with flags 0,
  // while air state 1 turns it into base + 16 with flags 1.
  const Case cases[] = {{0, kBase + 10, kBase + 10, 0},
                        {1, kBase + 11, kBase + 15, 1},
                        {1, kBase + 12, kBase + 16, 1},
                        {0, kBase + 13, kBase + 13, 0},
                        {2, kBase + 12, kBase + 12, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("air {} throw {}", c.airborne, c.throw_state - kBase));
    f.set_u32(kFighter + 0xE0, c.airborne);
    f.cpu().regs.gpr[4] = c.throw_state;
    // A leftover 7.0 in f1 makes a forgotten argument visible, since the state change must receive
    // 0.0 there.
    f.cpu().regs.fpr[1] = {7.0, 7.0};
    const u32 sp = f.cpu().regs.gpr[1];
    const std::size_t before = f.calls().size();
    run(ThrowEnter);
    EXPECT_EQ(scratch_offsets(sp, 48, 16), cleared(16));
    ASSERT_EQ(targets_since(before), (std::vector<u32>{kChangeMotionState, ScriptStep, GrabImmune, Thrown}));
    const auto& calls = f.calls();
    EXPECT_EQ(calls[before].arg(3), kGObj);
    EXPECT_EQ(calls[before].arg(4), c.entered);
    EXPECT_EQ(calls[before].arg(5), c.flags);
    EXPECT_EQ(calls[before].arg(6), 0u);
    EXPECT_EQ(calls[before].farg(1), 0.0);
    EXPECT_EQ(calls[before].farg(2), 1.0);
    EXPECT_EQ(calls[before].farg(3), 0.0);
    EXPECT_EQ(calls[before + 1].arg(3), kGObj);
    EXPECT_EQ(calls[before + 2].arg(3), kFighter);
    EXPECT_EQ(calls[before + 2].arg(4), 511u);
    EXPECT_EQ(calls[before + 3].arg(3), kPartnerGObj);
    // The carried fighter's id is derived from the requested ground throw, not from the form
    // entered. Base + 10 to base + 13 become 271 to 274, so the up throw passes 273 both on the
    // ground and in the air.
    EXPECT_EQ(calls[before + 3].arg(4), c.throw_state - kBase + 261);
    EXPECT_EQ(calls[before + 3].farg(1), 1.0);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(calls[before + i].lr, site(ThrowEnter, i));
    }
  }
}

// The state changes under the facing the throw began with, at the animation
// frame, and the facing of the moment is stored back after it.
TEST_F(CarryThrows, FormSwitchesChangeStateUnderTheEntryFacingAndGiveTheFacingBack) {
  struct Case {
    const char* what;
    u32 fn, land_or_lift, current, next;
    f32 facing, entry_facing;
  };
  // Going to the air adds four to the current id and landing takes four away, as in base + 11 to
  // base + 15 and base + 17 to base + 13. The NaN facing carries a payload so that a store which
  // altered its bits would show.
  const Case cases[] = {
      {"floor gone, same facing", ToAir, Airborne, kBase + 11, kBase + 15, 1.0f, 1.0f},
      {"floor gone, turned", ToAir, Airborne, kBase + 10, kBase + 14, -1.0f, 1.0f},
      {"landing, turned", ToGround, Grounded, kBase + 17, kBase + 13, 1.0f, -1.0f},
      {"landing, same facing", ToGround, Grounded, kBase + 16, kBase + 12, -1.0f, -1.0f},
      {"landing, NaN facing", ToGround, Grounded, kBase + 14, kBase + 10, std::bit_cast<f32>(0x7FC12345u), -1.0f},
      {"floor gone, NaN entry facing", ToAir, Airborne, kBase + 12, kBase + 16, 1.0f, kNaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f32 facing_at_change = 0;
    stand_in(kChangeMotionState, [&](rt::Cpu&) { facing_at_change = field(0x2C); });
    plant(c.fn, {c.land_or_lift, kChangeMotionState, GrabImmune});
    f.set_u32(kFighter + 0x10, c.current);
    set_field(0x2C, c.facing);
    set_field(0x30, c.entry_facing);
    // A distinctive frame shows that the new form continues from where the old one was, unlike the
    // throw entry, which starts at 0.
    set_field(0x894, 23.75f);
    const u32 sp = f.cpu().regs.gpr[1];
    const std::size_t before = f.calls().size();
    run(c.fn);
    EXPECT_EQ(scratch_offsets(sp, 48, 8), cleared(8));
    ASSERT_EQ(targets_since(before), (std::vector<u32>{c.land_or_lift, kChangeMotionState, GrabImmune}));
    const auto& calls = f.calls();
    EXPECT_EQ(calls[before].arg(3), kFighter);
    const testing::StubCall& change = calls[before + 1];
    EXPECT_EQ(change.arg(3), kGObj);
    EXPECT_EQ(change.arg(4), c.next);
    EXPECT_EQ(change.arg(5), 0x0C4C5080u);
    EXPECT_EQ(change.arg(6), 0u);
    EXPECT_EQ(change.farg(1), 23.75);
    EXPECT_EQ(change.farg(2), 1.0);
    EXPECT_EQ(change.farg(3), 0.0);
    // The comparison is made on bits because a NaN would not equal itself even when it was stored
    // exactly.
    EXPECT_EQ(bits(facing_at_change), bits(c.entry_facing == c.facing ? c.facing : c.entry_facing));
    EXPECT_EQ(bits(field(0x2C)), bits(c.facing));
    EXPECT_EQ(calls[before + 2].arg(3), kFighter);
    EXPECT_EQ(calls[before + 2].arg(4), 511u);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(calls[before + i].lr, site(c.fn, i));
    }
    // The entry facing only when it differs, then the facing of the moment.
    std::vector<std::string> want;
    const std::string at = fmt::format("{:08X}: ", kFighter + 0x2C);
    // The negated equality is also true for a NaN on either side, so those rows expect the extra
    // store. Facing -1 with entry facing 1 gives 3F800000 then BF800000, while equal facings give
    // a single store of the same value.
    if (!(c.entry_facing == c.facing)) want.push_back(at + fmt::format("{:08X}", bits(c.entry_facing)));
    want.push_back(at + fmt::format("{:08X}", bits(c.facing)));
    EXPECT_EQ(fighter_stores(), want);
  }
}

TEST_F(CarryThrows, DamagedCarryReturnsToTheCarryWhenTheStunIsOver) {
  plant(Wait2Anim, {StunStep, CarryFall, CarryWait});
  struct Case {
    const char* what;
    u8 flag;
    bool step_clears;
    u32 airborne;
    u32 next;  // 0: none
  };
  // Bit 0x02 of the byte at 0x221C means the stun is still running. 0xFD sets every other bit and
  // must still leave the state. Air state 1 leads to CarryFall, and both 0 and 2 lead to
  // CarryWait.
  const Case cases[] = {
      {"stun runs on", 0x02, false, 0, 0},
      {"stun ends on the ground", 0x02, true, 0, CarryWait},
      {"stun ends in the air", 0x02, true, 1, CarryFall},
      {"no stun, air state 2", 0x00, false, 2, CarryWait},
      {"other bits only", 0xFD, false, 1, CarryFall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stand_in(StunStep, [&](rt::Cpu&) {
      if (c.step_clears) f.set_u8(kFighter + 0x221C, u8(byte(0x221C) & ~0x02));
    });
    f.set_u8(kFighter + 0x221C, c.flag);
    f.set_u32(kFighter + 0xE0, c.airborne);
    const std::size_t before = f.calls().size();
    run(Wait2Anim);
    std::vector<u32> want = {StunStep};
    if (c.next) want.push_back(c.next);
    ASSERT_EQ(targets_since(before), want);
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(f.calls()[before + i].arg(3), kGObj);
    }
    if (c.next) {
      // The site index follows the planted list, where CarryFall is 1 and CarryWait is 2.
      EXPECT_EQ(f.calls().back().lr, site(Wait2Anim, c.next == CarryFall ? 1 : 2));
    }
  }

  plant(Wait2Coll, {Landed, Grounded, OnFloor, Airborne});
  struct Coll {
    u32 airborne, answer;
    std::vector<u32> calls;
  };
  // Here air state 2 goes with the air, unlike in Wait2Anim. A nonzero air state asks Landed and
  // grounds the fighter on any nonzero answer, such as 5; air state 0 asks OnFloor and lifts the
  // fighter when the answer is 0.
  const Coll colls[] = {{1, 1, {Landed, Grounded}},
                        {1, 0, {Landed}},
                        {2, 5, {Landed, Grounded}},
                        {0, 0, {OnFloor, Airborne}},
                        {0, 1, {OnFloor}}};
  for (const Coll& c : colls) {
    SCOPED_TRACE(fmt::format("coll air {} answer {}", c.airborne, c.answer));
    f.set_u32(kFighter + 0xE0, c.airborne);
    // Both queries get the same answer, so the list of calls shows which one was asked.
    answer(Landed, c.answer);
    answer(OnFloor, c.answer);
    const std::size_t before = f.calls().size();
    run(Wait2Coll);
    ASSERT_EQ(targets_since(before), c.calls);
    EXPECT_EQ(f.calls()[before].arg(3), kGObj);
    if (c.calls.size() == 2) {
      EXPECT_EQ(f.calls()[before + 1].arg(3), kFighter);
    }
    // Landing or losing the floor switches the air state but does not leave the damaged carry
    // state.
    EXPECT_TRUE(state_changes().empty());
  }
}

TEST_F(CarryThrows, PlatformDropCheckAnswersOneAfterTheDrop) {
  plant(DropCheck, {DropInput, Drop});
  // 0x10000 has its low half zero, so the answer must be tested as a whole word. The result is
  // still 1, not the answer passed through.
  for (const u32 given : {0u, 1u, 0x10000u}) {
    SCOPED_TRACE(given);
    answer(DropInput, given);
    const std::size_t before = f.calls().size();
    run(DropCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], given ? 1u : 0u);
    ASSERT_EQ(f.calls().size() - before, given ? 2u : 1u);
    EXPECT_EQ(f.calls()[before].arg(3), kGObj);
    if (given) {
      EXPECT_EQ(f.calls()[before + 1].target, Drop);
      EXPECT_EQ(f.calls()[before + 1].arg(3), kGObj);
      EXPECT_EQ(f.calls()[before + 1].lr, site(DropCheck, 1));
    }
  }
}

TEST_F(CarryThrows, PlatformDropFallsThroughWithAStillAnimation) {
  // The animation rate is set after the drop is entered, and the carried fighter is told last,
  // through Carried and not through Thrown as in a throw.
  plant(Drop, {DropEnter, SetAnimRate, Carried});
  // Both floating-point arguments must be set to 0.0 by the routine; the leftover 3.0 would show
  // if one were not.
  f.cpu().regs.fpr[1] = {3.0, 3.0};
  const u32 sp = f.cpu().regs.gpr[1];
  const std::size_t before = f.calls().size();
  run(Drop);
  EXPECT_EQ(scratch_offsets(sp, 40, 16), cleared(16));
  ASSERT_EQ(targets_since(before), (std::vector<u32>{DropEnter, SetAnimRate, Carried}));
  const auto& calls = f.calls();
  EXPECT_EQ(calls[before].arg(3), kGObj);
  // Base + 6 is state 347, outside the range of the throw states.
  EXPECT_EQ(calls[before].arg(4), kBase + 6);
  EXPECT_EQ(calls[before].arg(5), 0u);
  EXPECT_EQ(calls[before].farg(1), 0.0);
  EXPECT_EQ(calls[before + 1].arg(3), kGObj);
  EXPECT_EQ(calls[before + 1].farg(1), 0.0);
  EXPECT_EQ(calls[before + 2].arg(3), kPartnerGObj);
  EXPECT_EQ(calls[before + 2].arg(4), 266u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[before + i].lr, site(Drop, i));
  }
}

TEST_F(CarryThrows, ForwardAndAirAnimationsEndInFallOrWait) {
  for (const u32 fn : {FAnim, AirAnim}) {
    plant(fn, {ThrowUpdate, FramesLeft, FallOrWait});
    // The throw update runs first in both cases. With no frames left a third call, FallOrWait,
    // ends the throw; with frames left the callback stops after asking.
    for (const u32 left : {0u, 1u}) {
      SCOPED_TRACE(fmt::format("{:#x} frames left {}", fn, left));
      answer(FramesLeft, left);
      const std::size_t before = f.calls().size();
      run(fn);
      std::vector<u32> want = {ThrowUpdate, FramesLeft};
      if (!left) want.push_back(FallOrWait);
      ASSERT_EQ(targets_since(before), want);
      for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(f.calls()[before + i].arg(3), kGObj);
        EXPECT_EQ(f.calls()[before + i].lr, site(fn, u32(i)));
      }
    }
  }
}

TEST_F(CarryThrows, OtherCallbacksHandTheGObjOn) {
  // Each row is the callback, the routine it hands on to and the form switch that goes with it, or
  // 0 for none. The ground collisions pair with ToAir and the air collision with ToGround, so a
  // switch always leads to the opposite form.
  const ft_carry_test::Forward cases[] = {
      {BAnim, 0x800DDA10, 0},      {HiAnim, 0x800DDB40, 0},     {LwAnim, 0x800DDCB4, 0},
      {FIasa, 0x800DD92C, 0},      {BIasa, 0x800DDA5C, 0},      {HiIasa, 0x800DDB8C, 0},
      {LwIasa, 0x800DDD00, 0},     {FPhys, 0x800DD930, 0},      {BPhys, 0x800DDA60, 0},
      {HiPhys, 0x800DDB90, 0},     {LwPhys, 0x800DDD04, 0},     {AirPhys, AirPhysStep, 0},
      {Wait2Phys, DamagePhys, 0},  {FColl, GroundColl, ToAir},  {BColl, GroundColl, ToAir},
      {HiColl, GroundColl, ToAir}, {LwColl, GroundColl, ToAir}, {AirColl, AirCollStep, ToGround},
  };
  for (const ft_carry_test::Forward& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.fn));
    ft_carry_test::expect_forward(*this, c);
  }
  // AirIasa does nothing at all, so there must be no new call and no store anywhere in the log,
  // not just none in the fighter.
  const std::size_t before = f.calls().size();
  run(AirIasa);
  EXPECT_EQ(f.calls().size(), before);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace korv::game::ft_carry_throws_test
