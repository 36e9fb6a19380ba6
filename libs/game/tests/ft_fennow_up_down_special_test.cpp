// Fennow's up and down specials: the state pairs by the exact facing, the up
// special's one-time stage check and its mark on hitbox 0, the order of the
// entries' and switches' stores, and the per-frame step each installs.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_fennow_up_down_special {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Checks the up and down specials over tables of facings, answers and field values, so each choice
// the guest makes is pinned to an exact condition. Entries change the state, run the first frame,
// clear 0x2200 and install a step; the up entries then settle the flag at 0x2340. The up animation
// reads that flag to mark hitbox 0 before it asks whether frames are left. The switches keep the
// frame and leave these words alone, apart from the step that the up special installs again.
constexpr u32 kHiEnter = 0x8013C9C8, kAirHiEnter = 0x8013CA98, kHiAnim = 0x8013CB68, kAirHiAnim = 0x8013CBE4;
constexpr u32 kHiColl = 0x8013CCA8, kAirHiColl = 0x8013CCE4, kHiToAir = 0x8013CD34, kHiToGround = 0x8013CDD8;
constexpr u32 kClearStep = 0x8013CE7C, kEffectStep = 0x8013C94C;
constexpr u32 kLwEnter = 0x8013CE8C, kAirLwEnter = 0x8013CF2C, kLwColl = 0x8013D08C, kAirLwColl = 0x8013D0C8;
constexpr u32 kLwToAir = 0x8013D104, kLwToGround = 0x8013D19C;
constexpr u32 kHiIasa = 0x8013CC60, kAirHiIasa = 0x8013CC64, kHiPhys = 0x8013CC68, kAirHiPhys = 0x8013CC88;
constexpr u32 kLwAnim = 0x8013CFCC, kAirLwAnim = 0x8013D008, kLwIasa = 0x8013D044, kAirLwIasa = 0x8013D048;
constexpr u32 kLwPhys = 0x8013D04C, kAirLwPhys = 0x8013D06C, kFriction = 0x80084F3C, kAirPhysics = 0x80084EEC;

constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kGroundStep = 0x800827A0, kAirStep = 0x80081D0C, kGroundAndLedge = 0x800822A4;
constexpr u32 kLedge = 0x80081298, kAirborne = 0x8007D5D4, kGrounded = 0x8007D7FC;
constexpr u32 kRules = 0x8016B1D8, kStage = 0x801D4FF8;

struct FennowUpDownSpecial : ft_state_test::FighterStateFixture {
  FennowUpDownSpecial() {
    f.register_unit("vantor/ft/kinds/ftFennow/ftfennowspecialhi");
    f.register_unit("vantor/ft/kinds/ftFennow/ftfennowspeciallw");
  }
};

struct Facing {
  const char* name;
  f32 value;
  bool left;
};
// Left means exactly -1.0. The value -0.99999994 is the next float towards zero, so a test of the
// sign or with a tolerance would send it left; minus zero guards against reading the sign bit, and
// a NaN equals nothing and falls to the other state.
const Facing kFacings[] = {
    {"left", -1.0f, true},
    {"right", 1.0f, false},
    {"nearly left", -0.99999994f, false},
    {"minus zero", -0.0f, false},
    {"nan", std::numeric_limits<f32>::quiet_NaN(), false},
};

struct Entry {
  u32 fn;
  u32 left_state, other_state;
  u32 step;
};

TEST_F(FennowUpDownSpecial, EntriesPickTheStateByTheExactFacing) {
  // Within each row the second state is the left one plus 2, and ground and air differ by 1.
  const Entry entries[] = {{kHiEnter, 365, 367, kEffectStep},
                           {kAirHiEnter, 366, 368, kEffectStep},
                           {kLwEnter, 369, 371, kClearStep},
                           {kAirLwEnter, 370, 372, kClearStep}};
  for (const Entry& e : entries) {
    // The installed step tells the two specials apart: the up entries share kEffectStep and the
    // down entries kClearStep.
    const bool up = e.step == kEffectStep;
    plant(e.fn, up ? std::vector<u32>{kChangeMotionState, kFirstFrame, kRules, kStage}
                   : std::vector<u32>{kChangeMotionState, kFirstFrame});
    for (const Facing& facing : kFacings) {
      SCOPED_TRACE(fmt::format("{:08X} {}", e.fn, facing.name));
      f.clear_calls();
      set_field(0x2C, facing.value);
      // Both words start nonzero so that the entry's clearing has something to replace.
      f.set_u32(kFighter + 0x2200, 0x80000000u);
      f.set_u32(kFighter + 0x2340, 0x80000000u);
      run(e.fn);
      const auto changes = state_changes();
      ASSERT_EQ(changes.size(), 1u);
      EXPECT_EQ(changes[0].gobj, kGObj);
      EXPECT_EQ(changes[0].state, facing.left ? e.left_state : e.other_state);
      EXPECT_EQ(changes[0].flags, 0u);
      EXPECT_EQ(changes[0].partner, 0u);
      EXPECT_EQ(changes[0].frame, 0.0);
      EXPECT_EQ(changes[0].rate, 1.0);
      EXPECT_EQ(changes[0].blend, 0.0);
      EXPECT_EQ(f.calls_to(kFirstFrame).at(0).arg(3), kGObj);
      // The store order is checked along with the values: 0x2200 is cleared first, then the step
      // is installed, and for the up special the flag comes last.
      std::vector<std::string> stores = {"80612200: 00000000", fmt::format("806121BC: {:08X}", e.step)};
      if (up) stores.push_back("80612340: 00000000");  // the rules flag is clear
      EXPECT_EQ(fighter_stores(), stores);
      EXPECT_TRUE(f.calls_to(kStage).empty());
    }
  }
}

// The state change clears the per-state callback words: the entries and the
// up special's switches name their step after it.
TEST_F(FennowUpDownSpecial, StepsOutlastTheStateChange) {
  struct Case {
    u32 fn;
    std::vector<u32> callees;
    u32 state, step;
  } const cases[] = {
      {kHiEnter, {kChangeMotionState, kFirstFrame, kRules, kStage}, 367, kEffectStep},
      {kAirHiEnter, {kChangeMotionState, kFirstFrame, kRules, kStage}, 368, kEffectStep},
      {kLwEnter, {kChangeMotionState, kFirstFrame}, 371, kClearStep},
      {kAirLwEnter, {kChangeMotionState, kFirstFrame}, 372, kClearStep},
      {kHiToAir, {kAirborne, kChangeMotionState}, 368, kEffectStep},
      {kHiToGround, {kGrounded, kChangeMotionState}, 367, kEffectStep},
  };
  for (const Case& c : cases) plant(c.fn, c.callees);
  stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
  set_field(0x2C, 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    // A filler that is neither 0 nor a step, so a routine that never wrote the slot cannot pass.
    f.set_u32(kFighter + 0x21BC, 0x80808080);
    run(c.fn);
    EXPECT_EQ(word(0x10), c.state);
    EXPECT_EQ(word(0x21BC), c.step);
  }
}

TEST_F(FennowUpDownSpecial, TheStageCheckSetsTheAttributeFlag) {
  struct Case {
    u32 rules, stage;
    u32 flag;
    bool asked;
  };
  // Each row gives the answers of kRules and kStage, the flag expected and whether kStage is
  // asked. Any nonzero answer counts, and the flag is stored as exactly 1: 0x100 from the stage
  // check must neither be copied as it is nor be lost by looking at the low byte alone.
  const Case cases[] = {
      {0, 1, 0, false}, {1, 0, 0, true}, {1, 1, 1, true}, {0x80000000u, 0x100, 1, true}, {0x100, 0xFFFFFFFFu, 1, true}};
  for (const u32 fn : {kHiEnter, kAirHiEnter}) {
    plant(fn, {kChangeMotionState, kFirstFrame, kRules, kStage});
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X} rules {:X} stage {:X}", fn, c.rules, c.stage));
      f.clear_calls();
      // The top bit of this byte is set, so it must reach kStage widened without sign, as 0x83 and
      // not as 0xFFFFFF83.
      f.set_u8(kFighter + 0xC, 0x83);
      // This filler makes a stored 0 visible in the cases where the flag ends up clear.
      f.set_u32(kFighter + 0x2340, 0x5A5A5A5Au);
      answer(kRules, c.rules);
      answer(kStage, c.stage);
      run(fn);
      EXPECT_EQ(word(0x2340), c.flag);
      ASSERT_EQ(f.calls_to(kStage).size(), c.asked ? 1u : 0u);
      if (c.asked) {
        EXPECT_EQ(f.calls_to(kStage)[0].arg(3), 0x83u);
      }
      // The stage question comes after the state change and the first frame, so it or the rules
      // check is the last call made.
      EXPECT_EQ(order().back(), c.asked ? kStage : kRules);
    }
  }
}

TEST_F(FennowUpDownSpecial, AnimMarksHitboxZeroOnceBeforeTheEndTest) {
  struct Case {
    const char* name;
    u32 flag;
    u8 marker_byte;
    u32 state;
    bool marks;
  };
  // The mark needs all three conditions, so the first three rows each break one. 0x5F has bit 0x20
  // clear among many set bits and 0xA0 has it set; the last row shows that any nonzero flag and
  // state will do.
  const Case cases[] = {
      {"flag clear", 0, 0x5F, 1, false},
      {"marker set", 1, 0xA0, 1, false},
      {"hitbox inactive", 1, 0x5F, 0, false},
      {"marks", 1, 0x5F, 2, true},
      {"high flag, high state", 0x80000000u, 0x80, 0x80000000u, true},
  };
  const std::pair<u32, u32> anims[] = {{kHiAnim, kIdle}, {kAirHiAnim, kFall}};
  for (const auto& [fn, end] : anims) {
    plant(fn, {kFramesLeft, end});
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X} {}", fn, c.name));
      f.clear_calls();
      f.set_u32(kFighter + 0x2340, c.flag);
      f.set_u8(kFighter + 0x957, c.marker_byte);
      f.set_u32(kFighter + 0x914, c.state);
      f.set_u32(kFighter + 0x944, 0x13);
      u32 seen = 0;
      // Reads the attribute at the moment the guest asks for the frames left, which proves that
      // the mark came first. Returning 0 in register 3 then lets the animation end.
      stand_in(kFramesLeft, [&](rt::Cpu& cpu) {
        seen = rt::read32(cpu, kFighter + 0x944);
        cpu.regs.gpr[3] = 0;
      });
      run(fn);
      const u32 attribute = c.marks ? 7u : 0x13u;
      EXPECT_EQ(seen, attribute);
      EXPECT_EQ(word(0x944), attribute);
      if (c.marks) {
        // The marker bit is stored before the attribute, and the byte's other bits are kept: 0x5F
        // becomes 0x7F and 0x80 becomes 0xA0.
        EXPECT_EQ(fighter_stores(), (std::vector<std::string>{
                                        fmt::format("80610957: {:02X}", c.marker_byte | 0x20),
                                        "80610944: 00000007",
                                    }));
      } else {
        EXPECT_TRUE(fighter_stores().empty());
      }
      EXPECT_EQ(f.calls_to(kFramesLeft).at(0).arg(3), kGObj);
      // The animation ends whether or not the hitbox was marked, as the two steps are independent.
      ASSERT_EQ(f.calls_to(end).size(), 1u);
      EXPECT_EQ(f.calls_to(end)[0].arg(3), kGObj);
    }
  }
}

TEST_F(FennowUpDownSpecial, AnimWithFramesLeftDoesNotEnd) {
  plant(kHiAnim, {kFramesLeft, kIdle});
  plant(kAirHiAnim, {kFramesLeft, kFall});
  // The top bit alone is nonzero, so frames remain; a test for zero or less would end both
  // animations here.
  answer(kFramesLeft, 0x80000000u);
  run(kHiAnim);
  run(kAirHiAnim);
  EXPECT_TRUE(f.calls_to(kIdle).empty());
  EXPECT_TRUE(f.calls_to(kFall).empty());
}

TEST_F(FennowUpDownSpecial, UpCollisionsSwitchOrCatchTheLedge) {
  plant(kHiColl, {kGroundStep, kHiToAir}, {kHiToAir});
  plant(kHiToAir, {kAirborne, kChangeMotionState});
  plant(kAirHiColl, {kGroundAndLedge, kHiToGround, kLedge}, {kHiToGround});
  plant(kHiToGround, {kGrounded, kChangeMotionState});
  // 0x100 has an empty low byte, so the floor answer has to be tested as a whole word. It is
  // nonzero, and the routine stops after the one step.
  answer(kGroundStep, 0x100);
  run(kHiColl);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundStep}));
  answer(kGroundAndLedge, 0);
  run(kAirHiColl);
  EXPECT_EQ(f.calls_to(kGroundAndLedge).at(0).arg(3), kGObj);
  // The second argument is a plain 0, while the GObj travels in the first.
  EXPECT_EQ(f.calls_to(kGroundAndLedge).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kLedge).at(0).arg(3), kGObj);
  EXPECT_TRUE(state_changes().empty());
  answer(kGroundAndLedge, 0x80000000u);
  const std::size_t before = order().size();
  run(kAirHiColl);
  // A landing leaves out the ledge check: kLedge is missing from the calls made since the mark.
  EXPECT_EQ(targets_since(before), (std::vector<u32>{kGroundAndLedge, kGrounded, kChangeMotionState}));
}

struct Switch {
  u32 fn;
  u32 side;  // the ground or air step
  u32 left_state, other_state;
  u32 flags;
  // True where the switch writes its step again after the state change; the down special's
  // switches write nothing to the fighter.
  bool installs;
};

TEST_F(FennowUpDownSpecial, SwitchesKeepTheFrameByTheExactFacing) {
  const Switch switches[] = {{kHiToAir, kAirborne, 366, 368, 0x0C4C508A, true},
                             {kHiToGround, kGrounded, 365, 367, 0x0C4C508A, true},
                             {kLwToAir, kAirborne, 370, 372, 0x0C4C508E, false},
                             {kLwToGround, kGrounded, 369, 371, 0x0C4C508E, false}};
  for (const Switch& s : switches) {
    plant(s.fn, {s.side, kChangeMotionState});
    for (const Facing& facing : kFacings) {
      SCOPED_TRACE(fmt::format("{:08X} {}", s.fn, facing.name));
      f.clear_calls();
      set_field(0x2C, facing.value);
      set_field(0x894, 33.375f);
      // These two words must keep their values, since the move goes on across the switch. The up
      // special would otherwise lose its hitbox flag between ground and air.
      f.set_u32(kFighter + 0x2200, 0x80000000u);
      f.set_u32(kFighter + 0x2340, 0x80000000u);
      run(s.fn);
      // The fighter is made airborne or grounded before its state changes.
      EXPECT_EQ(order(), (std::vector<u32>{s.side, kChangeMotionState}));
      EXPECT_EQ(f.calls_to(s.side).at(0).arg(3), kFighter);
      const auto changes = state_changes();
      ASSERT_EQ(changes.size(), 1u);
      EXPECT_EQ(changes[0].gobj, kGObj);
      EXPECT_EQ(changes[0].state, facing.left ? s.left_state : s.other_state);
      EXPECT_EQ(changes[0].flags, s.flags);
      EXPECT_EQ(changes[0].frame, 33.375);
      EXPECT_EQ(changes[0].rate, 1.0);
      EXPECT_EQ(changes[0].blend, 0.0);
      EXPECT_EQ(changes[0].partner, 0u);
      if (s.installs) {
        EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"806121BC: 8013C94C"}));
      } else {
        EXPECT_TRUE(fighter_stores().empty());
      }
    }
  }
}

TEST_F(FennowUpDownSpecial, DownCollisions) {
  plant(kLwColl, {kGroundStep, kLwToAir}, {kLwToAir});
  plant(kLwToAir, {kAirborne, kChangeMotionState});
  // The down special lands through kAirStep and has no ledge check among its callees, unlike the
  // up special.
  plant(kAirLwColl, {kAirStep, kLwToGround}, {kLwToGround});
  plant(kLwToGround, {kGrounded, kChangeMotionState});
  // With a floor below and no landing in the air, both routines stop after their own step. The
  // second pair of answers reverses this.
  answer(kGroundStep, 1);
  answer(kAirStep, 0);
  run(kLwColl);
  run(kAirLwColl);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundStep, kAirStep}));
  EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(3), kGObj);
  answer(kGroundStep, 0);
  answer(kAirStep, 0x80000000u);
  run(kLwColl);
  run(kAirLwColl);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 2u);
  // The facing was never set to -1, so both switches take the other state of their pair.
  EXPECT_EQ(changes[0].state, 372u);
  EXPECT_EQ(changes[1].state, 371u);
}

TEST_F(FennowUpDownSpecial, TheClearStepOnlyClearsTheSlot) {
  plant(kClearStep, {});
  // Puts the step's own address in the slot, as the down entries do, so the routine removes itself
  // when it runs and is good for one call.
  f.set_u32(kFighter + 0x21BC, kClearStep);
  run(kClearStep);
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"806121BC: 00000000"}));
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(FennowUpDownSpecial, SharedStepsHandOnTheGObj) {
  struct Step {
    u32 fn;
    std::vector<u32> callees;
    u32 end;  // the callee that must get the GObj (0: none)
  };
  // An end of 0 stands for a routine that must do nothing at all, with no calls and no stores.
  const Step steps[] = {
      {kHiPhys, {kFriction}, kFriction},
      {kAirHiPhys, {kAirPhysics}, kAirPhysics},
      {kLwPhys, {kFriction}, kFriction},
      {kAirLwPhys, {kAirPhysics}, kAirPhysics},
      {kLwAnim, {kFramesLeft, kIdle}, kIdle},
      {kAirLwAnim, {kFramesLeft, kFall}, kFall},
      {kHiIasa, {}, 0},
      {kAirHiIasa, {}, 0},
      {kLwIasa, {}, 0},
      {kAirLwIasa, {}, 0},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(fmt::format("{:08X}", st.fn));
    plant(st.fn, st.callees);
    for (const u32 left : {0u, 0x80000000u}) {
      f.clear_calls();
      answer(kFramesLeft, left);
      run(st.fn);
      EXPECT_TRUE(fighter_stores().empty());
      if (st.end == 0) {
        EXPECT_TRUE(f.calls().empty());
        continue;
      }
      // Physics callees run whatever kFramesLeft reports, as their routines never ask it; the two
      // animation ends need exactly 0.
      const bool ends = st.end != kIdle && st.end != kFall ? true : left == 0;
      ASSERT_EQ(f.calls_to(st.end).size(), ends ? 1u : 0u);
      if (ends) {
        EXPECT_EQ(f.calls_to(st.end)[0].arg(3), kGObj);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_fennow_up_down_special
