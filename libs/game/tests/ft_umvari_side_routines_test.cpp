// Umvari's side-special routines from their steps: the model-part sequence
// driver (action-script variable 0 rewinding, advancing and clearing it, the
// table entry handed to the part setter and the flag from it), the shared
// state-358 physics pair, the end-state switch, the two restore slots and
// the end states' Anim callbacks.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_umvari_side_routines_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kGObj;

constexpr char kUnit[] = "vantor/ft/kinds/ftUmvari/ftumvarispecials";
constexpr u32 kSequence = 0x8012EB48, kPhysPair = 0x8012EFC0;
constexpr u32 kSetPart = 0x80074B0C, kMaterialReset = 0x8012B918, kSetVisible = 0x8007F5CC;
// Start of the sequence table, fourteen words long; the step at 0x2344 is the index into it.
constexpr u32 kTable = 0x803CED48;

struct UmvariSideRoutines : ft_state_test::FighterStateFixture {
  UmvariSideRoutines() { f.register_unit(kUnit); }
};

TEST_F(UmvariSideRoutines, SequenceDriverStepsThroughThePartTable) {
  plant(kSequence, {kSetPart, kMaterialReset, kSetVisible});
  // Filler values name their own index, so 0x8003 can only be entry 3. Entries 4 and 13 hold 1,
  // the value that triggers the material reset, and entry 0 holds 0xFFFFFF81, which would come out
  // changed if the driver narrowed it to a byte or halfword.
  for (u32 i = 0; i < 14; ++i) f.set_u32(kTable + 4 * i, 0x8000 + i);
  f.set_u32(kTable + 4 * 4, 1);
  f.set_u32(kTable + 4 * 0, 0xFFFFFF81);
  f.set_u32(kTable + 4 * 13, 1);
  // Variable 2 sets the step to -1, adds one to the count, clears the variable and shows entry 0
  // in the same call. Variable 1 adds one to the step first and stays 1 while the result is within
  // 0 to 13. Other values leave the step alone. If the step then lies outside the table, the
  // variable is cleared, nothing is shown and the flag byte keeps its value: step 13 advances to
  // 14 and ends that way, and -2 advances to -1 with the same result.
  struct Case {
    const char* what;
    u32 var, step, count;
    u8 flags;
    u32 var_after, step_after, count_after;
    bool shown;
    u32 value;
    bool reset;
    u8 flags_after;
  } const cases[] = {
      {"rewind", 2, 9, 7, 0x00, 0, 0xFFFFFFFF, 8, true, 0xFFFFFF81, false, 0x08},
      {"rewind from none", 2, 0xFFFFFFFF, 0xFFFFFFFF, 0xF7, 0, 0xFFFFFFFF, 0, true, 0xFFFFFF81, false, 0xFF},
      {"advance", 1, 2, 7, 0x80, 1, 3, 7, true, 0x8003, false, 0x88},
      {"advance onto a reset entry", 1, 3, 7, 0xFF, 1, 4, 7, true, 1, true, 0xF7},
      {"advance to the last", 1, 12, 7, 0x08, 1, 13, 7, true, 1, true, 0x00},
      {"advance past the last", 1, 13, 7, 0x5A, 0, 14, 7, false, 0, false, 0x5A},
      {"advance from none", 1, 0xFFFFFFFF, 7, 0x00, 1, 0, 7, true, 0xFFFFFF81, false, 0x08},
      {"advance from below", 1, 0xFFFFFFFE, 7, 0x00, 0, 0xFFFFFFFF, 7, false, 0, false, 0x00},
      {"hold", 0, 5, 7, 0x00, 0, 5, 7, true, 0x8005, false, 0x08},
      {"other word holds", 0x80000002, 6, 7, 0x00, 0x80000002, 6, 7, true, 0x8006, false, 0x08},
      {"none", 0, 0xFFFFFFFF, 7, 0xA5, 0, 0xFFFFFFFF, 7, false, 0, false, 0xA5},
      {"negative step", 3, 0x80000000, 7, 0x00, 0, 0x80000000, 7, false, 0, false, 0x00},
      {"far step", 0, 14, 7, 0x00, 0, 14, 7, false, 0, false, 0x00},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The cases share one fixture, so the recorded calls are dropped and the four inputs written
    // again before each run.
    f.clear_calls();
    f.set_u32(ft_state_test::kFighter + 0x2200, k.var);
    f.set_u32(ft_state_test::kFighter + 0x2344, k.step);
    f.set_u32(ft_state_test::kFighter + 0x2204, k.count);
    f.set_u8(ft_state_test::kFighter + 0x221E, k.flags);
    run(kSequence);
    EXPECT_EQ(word(0x2200), k.var_after);
    EXPECT_EQ(word(0x2344), k.step_after);
    EXPECT_EQ(word(0x2204), k.count_after);
    EXPECT_EQ(byte(0x221E), k.flags_after);
    if (!k.shown) {
      EXPECT_TRUE(order().empty());
      continue;
    }
    // An entry of 1 adds the material reset between the part setter and the visibility call, and
    // turns both visibility and flag bit 0x08 off. Other entries turn both on, so 0x80 becomes
    // 0x88 for entry 3, while 0xFF becomes 0xF7 for entry 4.
    const std::vector<u32> calls =
        k.reset ? std::vector<u32>{kSetPart, kMaterialReset, kSetVisible} : std::vector<u32>{kSetPart, kSetVisible};
    ASSERT_EQ(order(), calls);
    const auto part = f.calls_to(kSetPart).at(0);
    EXPECT_EQ(part.arg(3), kGObj);
    EXPECT_EQ(part.arg(4), 0u);
    EXPECT_EQ(part.arg(5), k.value);
    EXPECT_EQ(part.lr, site(kSequence, 0));
    if (k.reset) {
      EXPECT_EQ(f.calls_to(kMaterialReset).at(0).arg(3), kGObj);
    }
    const auto vis = f.calls_to(kSetVisible).at(0);
    EXPECT_EQ(vis.arg(3), kGObj);
    EXPECT_EQ(vis.arg(4), k.reset ? 0u : 1u);
  }
}

// Both steps must get the object, so it has to survive the first call, and the pair itself stores
// nothing into the fighter.
TEST_F(UmvariSideRoutines, PhysicsPairRunsBothCommonStepsInOrder) {
  constexpr u32 kFirst = 0x80089824, kSecond = 0x800892A0;
  plant(kPhysPair, {kFirst, kSecond});
  run(kPhysPair);
  ASSERT_EQ(order(), (std::vector<u32>{kFirst, kSecond}));
  EXPECT_EQ(f.calls_to(kFirst).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSecond).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSecond).at(0).lr, site(kPhysPair, 1));
  EXPECT_TRUE(fighter_stores().empty());
}

TEST_F(UmvariSideRoutines, EndSwitchPicksTheEndStateScalesTheSpeedsAndRestores) {
  constexpr u32 kEndSwitch = 0x8012F0DC, kColl = 0x8007AFF8, kAssert = 0x80388220, kDirty = 0x803732E8;
  constexpr u32 kRotY = 0x80075AF0, kRotZ = 0x80075CB4;
  constexpr u32 kAttrs = 0x80640000, kJoint = 0x80641000;
  constexpr u32 kF = ft_state_test::kFighter;
  // The air change's site first, as the steps give them; the restore's turns,
  // then the switch's own.
  plant(kEndSwitch, {kColl, ft_state_test::kChangeMotionState, ft_state_test::kChangeMotionState, kSetPart, kAssert,
                     kAssert, kDirty, kRotY, kRotZ, kSetVisible, kRotY, kRotZ});
  stand_in(ft_state_test::kChangeMotionState, state_change_stand_ins::change_fighter_state);
  f.set_u32(kF + 0x2D4, kAttrs);
  f.set_u32(kGObj + 0x28, kJoint);
  // This joint flag keeps kDirty from being called when the scale is written back, which is why
  // the case can expect no such call.
  f.set_u32(kJoint + 0x14, 0x02000000);
  // Different factors, one of them negative, so that swapping them or losing the sign changes a
  // result.
  f.set_f32(kAttrs + 0xD0, 0.75f);
  f.set_f32(kAttrs + 0xD4, -0.5f);
  // The air argument is tested as a whole word: 0x80000000 picks 363 just as 1 does. The last row
  // starts in 359 already and still changes state once.
  struct Case {
    const char* what;
    u32 air, state;
    f32 pending;
  } const cases[] = {
      {"ground", 0, 357, 0.0f},
      {"air", 1, 362, -1.0f},
      {"air word", 0x80000000, 363, 0.0f},
      {"ground end", 0, 359, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kF + 0x10, k.state);
    set_field(0x2C, 1.0f);
    set_field(0x80, 3.0f);
    set_field(0x84, 5.0f);
    set_field(0x78, 7.0f);
    set_field(0xE4, 9.0f);
    set_field(0xEC, -2.0f);
    set_field(0x2364, k.pending);
    set_field(0x222C, 1.5f);
    set_field(0x2230, -2.5f);
    set_field(0x2234, 0.25f);
    f.set_u8(kF + 0x221E, 0x81);
    for (const u32 o : {0x21E4u, 0x21DCu, 0x21C0u, 0x21F8u}) f.set_u32(kF + o, 0x80808080);
    // The air choice, the change flags and the start frame go in as arguments. The flags and the
    // frame must reach the state change unaltered, the flags including their top bit.
    f.cpu().regs.gpr[4] = k.air;
    f.cpu().regs.gpr[5] = 0x80000043;
    f.cpu().regs.fpr[1].ps0 = 4.5;
    run(kEndSwitch);
    const auto changes = state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, k.air ? 363u : 359u);
    EXPECT_EQ(changes[0].flags, 0x80000043u);
    EXPECT_EQ(changes[0].frame, 4.5);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    EXPECT_EQ(changes[0].partner, 0u);
    // Numbers given to site() are positions in the planted list, counted from 0: 1 is the air
    // change, 2 the ground one, 7 and 8 the restore's turns, 10 and 11 the switch's own. Adding or
    // moving an entry there shifts them all.
    EXPECT_EQ(changes[0].lr, site(kEndSwitch, k.air ? 1 : 2));
    EXPECT_EQ(f.calls_to(kColl).at(0).arg(3), kGObj);
    // In the air 0x80 becomes 3 * 0.75 = 2.25 and 0x84 becomes 5 * -0.5 = -2.5, while 0xE4 and
    // 0xEC are zeroed. On the ground 0xEC becomes -2 * 0.75 = -1.5 and 0x78 and 0x84 are zeroed.
    // The speeds a branch does not use keep their start values.
    if (k.air) {
      EXPECT_EQ(field(0x80), 3.0f * 0.75f);
      EXPECT_EQ(field(0x84), 5.0f * -0.5f);
      EXPECT_EQ(word(0xE4), 0u);
      EXPECT_EQ(word(0xEC), 0u);
      EXPECT_EQ(field(0x78), 7.0f);
    } else {
      EXPECT_EQ(field(0xEC), -2.0f * 0.75f);
      EXPECT_EQ(word(0x78), 0u);
      EXPECT_EQ(word(0x84), 0u);
      EXPECT_EQ(field(0x80), 3.0f);
      EXPECT_EQ(field(0xE4), 9.0f);
    }
    // The first two slots receive the two restore routines that the next test runs directly.
    EXPECT_EQ(word(0x21E4), 0x8012EC7Cu);
    EXPECT_EQ(word(0x21DC), 0x8012EDE8u);
    EXPECT_EQ(word(0x21C0), 0x8012EFF4u);
    EXPECT_EQ(word(0x21F8), 0x8013295Cu);
    const std::vector<std::string> stores = fighter_stores();
    // Gives a store's position in the list, so that the four slots can be shown to be filled back
    // to back, in this order.
    const auto at = [&](u32 o, u32 v) {
      return std::find(stores.begin(), stores.end(), fmt::format("{:08X}: {:08X}", kF + o, v)) - stores.begin();
    };
    const long s0 = at(0x21E4, 0x8012EC7C);
    EXPECT_EQ(at(0x21DC, 0x8012EDE8), s0 + 1);
    EXPECT_EQ(at(0x21C0, 0x8012EFF4), s0 + 2);
    EXPECT_EQ(at(0x21F8, 0x8013295C), s0 + 3);
    EXPECT_EQ(single(kJoint + 0x2C), 1.5f);
    EXPECT_EQ(single(kJoint + 0x30), -2.5f);
    EXPECT_EQ(single(kJoint + 0x34), 0.25f);
    // The restore reads the state the change has just set, an end state,
    // whatever the state before: it skips the part reset.
    EXPECT_EQ(word(0x10), k.air ? 363u : 359u);
    EXPECT_TRUE(f.calls_to(kSetPart).empty());
    // A pending facing other than zero replaces the current one and is then cleared; zero leaves
    // the facing at 1.
    const f32 facing = k.pending != 0.0f ? k.pending : 1.0f;
    EXPECT_EQ(field(0x2C), facing);
    EXPECT_EQ(word(0x2364), 0u);
    const auto ys = f.calls_to(kRotY), zs = f.calls_to(kRotZ);
    ASSERT_EQ(ys.size(), 2u);
    ASSERT_EQ(zs.size(), 2u);
    // The restore turns part 0 before it takes the pending facing; the second turn sees it.
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(ys[i].arg(3), kF);
      EXPECT_EQ(ys[i].arg(4), 0u);
      // The angle is worked out in double precision and rounded to single once. In the air row the
      // first turn gets a positive quarter turn from the old facing and the second a negative one
      // from the facing just taken.
      EXPECT_EQ(f32(ys[i].farg(1)), f32((3.141592653589793 / 2.0) * f64(i == 0 ? 1.0f : facing)));
      EXPECT_EQ(ys[i].lr, site(kEndSwitch, i == 0 ? 7 : 10));
      EXPECT_EQ(zs[i].lr, site(kEndSwitch, i == 0 ? 8 : 11));
    }
    for (const auto& z : zs) {
      EXPECT_EQ(z.arg(3), kF);
      EXPECT_EQ(z.arg(4), 2u);
      EXPECT_EQ(z.farg(1), 0.0);
    }
    const auto vis = f.calls_to(kSetVisible).at(0);
    EXPECT_EQ(vis.arg(3), kGObj);
    EXPECT_EQ(vis.arg(4), 1u);
    EXPECT_EQ(byte(0x221E), 0x89u);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
    EXPECT_TRUE(f.calls_to(kDirty).empty());
  }
}

TEST_F(UmvariSideRoutines, RestoreSlotsPutBackScaleTurnAndPendingFacing) {
  constexpr u32 kRestore = 0x8012EC7C, kEffectRestore = 0x8012EDE8;
  constexpr u32 kAssert = 0x80388220, kDirty = 0x803732E8, kRotY = 0x80075AF0, kRotZ = 0x80075CB4;
  constexpr u32 kWorldPos = 0x8000B1CC, kSpawn = 0x8005FDDC, kSound = 0x80088148;
  constexpr u32 kJoint = 0x80641000, kParts = 0x80642000, kPart0 = 0x80643000;
  constexpr u32 kF = ft_state_test::kFighter;
  const std::vector<u32> restore = {kSetPart, kAssert, kAssert, kDirty, kRotY, kRotZ, kSetVisible};
  plant(kRestore, restore);
  std::vector<u32> effect = {kWorldPos, kSpawn, kSound};
  // The effect variant makes the same restore calls after three of its own, so both share one list
  // and cannot drift apart.
  effect.insert(effect.end(), restore.begin(), restore.end());
  plant(kEffectRestore, effect);
  f.set_u32(kGObj + 0x28, kJoint);
  f.set_u32(kJoint + 0x14, 0x02000000);
  f.set_u32(kF + 0x5E8, kParts);
  f.set_u32(kParts, kPart0);
  const f32 nan = std::bit_cast<f32>(0x7FC00000u);
  // Facing values are kept as bits because two rows need it: negative zero equals zero and leaves
  // the facing at -1, while a NaN is unequal to zero and is taken over. As a float, the NaN would
  // never compare equal to itself.
  struct Case {
    const char* what;
    u32 state;
    u32 pending;  // bits
    u32 facing_after;
  } const cases[] = {
      {"rolling, nothing pending", 357, 0, bits(-1.0f)},
      {"rolling, negative zero counts as none", 362, 0x80000000, bits(-1.0f)},
      {"ground end, pending", 359, bits(1.0f), bits(1.0f)},
      {"air end, not a number pending", 363, bits(nan), bits(nan)},
  };
  for (const u32 fn : {kRestore, kEffectRestore}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << fn << " " << k.what);
      f.clear_calls();
      f.set_u32(kF + 0x10, k.state);
      set_field(0x2C, -1.0f);
      f.set_u32(kF + 0x2364, k.pending);
      set_field(0x222C, 0.5f);
      set_field(0x2230, 2.0f);
      set_field(0x2234, -4.0f);
      f.set_u8(kF + 0x221E, 0xF0);
      run(fn);
      // In the two end states the restore leaves the part alone; in the other states tried it puts
      // part 0 back to 0. The same test also decides whether the effect variant spawns anything.
      const bool ending = k.state == 359 || k.state == 363;
      EXPECT_EQ(single(kJoint + 0x2C), 0.5f);
      EXPECT_EQ(single(kJoint + 0x30), 2.0f);
      EXPECT_EQ(single(kJoint + 0x34), -4.0f);
      const auto parts = f.calls_to(kSetPart);
      ASSERT_EQ(parts.size(), ending ? 0u : 1u);
      if (!ending) {
        EXPECT_EQ(parts[0].arg(3), kGObj);
        EXPECT_EQ(parts[0].arg(4), 0u);
        EXPECT_EQ(parts[0].arg(5), 0u);
      }
      const auto y = f.calls_to(kRotY).at(0);
      EXPECT_EQ(y.arg(3), kF);
      EXPECT_EQ(y.arg(4), 0u);
      // The turn uses the old facing of -1 even where 1 is pending, because the facing is taken
      // afterwards. Called alone, the restore does not turn again, unlike the end switch.
      EXPECT_EQ(f32(y.farg(1)), f32((3.141592653589793 / 2.0) * -1.0));
      const auto z = f.calls_to(kRotZ).at(0);
      EXPECT_EQ(z.arg(3), kF);
      EXPECT_EQ(z.arg(4), 2u);
      EXPECT_EQ(z.farg(1), 0.0);
      EXPECT_EQ(word(0x2C), k.facing_after);
      EXPECT_EQ(word(0x2364), 0u);
      const auto vis = f.calls_to(kSetVisible).at(0);
      EXPECT_EQ(vis.arg(3), kGObj);
      EXPECT_EQ(vis.arg(4), 1u);
      EXPECT_EQ(byte(0x221E), 0xF8u);
      const auto spawns = f.calls_to(kSpawn);
      // The plain restore never spawns, and the effect variant stays silent in an end state, so
      // the remaining checks apply to the two other states.
      if (fn == kRestore || ending) {
        EXPECT_TRUE(spawns.empty());
        EXPECT_TRUE(f.calls_to(kSound).empty());
        EXPECT_TRUE(f.calls_to(kWorldPos).empty());
        continue;
      }
      const auto pos = f.calls_to(kWorldPos).at(0);
      EXPECT_EQ(pos.arg(3), kPart0);
      EXPECT_EQ(pos.arg(4), 0u);
      EXPECT_EQ(pos.arg(5), pos.sp + 0x18);
      ASSERT_EQ(spawns.size(), 1u);
      EXPECT_EQ(spawns[0].arg(3), 1231u);
      EXPECT_EQ(spawns[0].arg(4), kGObj);
      // The spawn gets the same address the world position was written to, so the position has to
      // be computed first.
      EXPECT_EQ(spawns[0].arg(5), pos.arg(5));
      EXPECT_EQ(spawns[0].arg(6), kF + 0x1CC);
      const auto sound = f.calls_to(kSound).at(0);
      EXPECT_EQ(sound.arg(3), kF);
      EXPECT_EQ(sound.arg(4), 0x44618u);
      EXPECT_EQ(sound.arg(5), 0x7Fu);
      EXPECT_EQ(sound.arg(6), 0x40u);
      EXPECT_EQ(order().front(), kWorldPos);
    }
  }
}

TEST_F(UmvariSideRoutines, EndAnimsSpawnOnceAndLeaveWhenTheAnimationIsOver) {
  constexpr u32 kEndAnim = 0x8012FFF4, kLandingAnim = 0x80130A24;
  constexpr u32 kAssert = 0x80388220, kDirty = 0x803732E8, kRotY = 0x80075AF0, kRotZ = 0x80075CB4;
  constexpr u32 kWorldPos = 0x8000B1CC, kSpawn = 0x8005FDDC, kFrames = 0x8006F238;
  constexpr u32 kIdle = 0x8008A2BC, kFall = 0x800CC730, kAirLand = 0x80096900;
  constexpr u32 kAttrs = 0x80640000, kJoint = 0x80641000, kParts = 0x80642000, kPart4 = 0x80643000;
  constexpr u32 kF = ft_state_test::kFighter;
  // Both routines share these first seventeen calls and differ in how they leave. The sequence
  // driver is planted as a stub here, so it neither advances the step nor touches the count.
  const std::vector<u32> head = {kWorldPos, kSpawn,   kSequence, kAssert, kAssert, kDirty, kAssert, kAssert,    kDirty,
                                 kFrames,   kSetPart, kAssert,   kAssert, kDirty,  kRotY,  kRotZ,   kSetVisible};
  std::vector<u32> end = head, landing = head;
  end.push_back(kIdle);
  landing.push_back(kFall);
  landing.push_back(kAirLand);
  plant(kEndAnim, end);
  plant(kLandingAnim, landing);
  f.set_u32(kF + 0x2D4, kAttrs);
  f.set_u32(kGObj + 0x28, kJoint);
  f.set_u32(kJoint + 0x14, 0x02000000);
  f.set_u32(kF + 0x5E8, kParts);
  f.set_u32(kParts + 0x40, kPart4);
  // A count of exactly 1 spawns the effect and moves on to 2; 2, 3 and 0x80000001 spawn nothing
  // and stay as they are. With no frames left, the end routine goes to kIdle. The landing one
  // looks at attribute 0xE8: zero, negative zero included, leads to kFall, and 2.5 leads to
  // kAirLand, which also receives that value.
  struct Case {
    const char* what;
    u32 fn, count, frames;
    f32 e8;
    u32 leave;  // 0: stays
  } const cases[] = {
      {"end, first frame", kEndAnim, 1, 1, 0.0f, 0},       {"end, later", kEndAnim, 2, 1, 0.0f, 0},
      {"end, over", kEndAnim, 0x80000001, 0, 0.0f, kIdle}, {"landing, first frame", kLandingAnim, 1, 1, 0.0f, 0},
      {"landing, over", kLandingAnim, 3, 0, -0.0f, kFall}, {"landing, over, lands", kLandingAnim, 1, 0, 2.5f, kAirLand},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kF + 0x10, k.fn == kEndAnim ? 359 : 363);
    f.set_u32(kF + 0x2204, k.count);
    set_field(0x2364, 3.0f);
    f.set_u32(kF + 0x2370, 0x80000000);
    f.set_f32(kAttrs + 0xE8, k.e8);
    answer(kFrames, k.frames);
    run(k.fn);
    // The pending facing is cleared on every run, also when the state stays, so a value left at
    // 0x2364 does not last past this callback.
    EXPECT_EQ(word(0x2364), 0u);
    if (k.fn == kLandingAnim) {
      EXPECT_EQ(word(0x2370), 0u);
    }
    EXPECT_EQ(word(0x2204), k.count == 1 ? 2u : k.count);
    const auto spawns = f.calls_to(kSpawn);
    ASSERT_EQ(spawns.size(), k.count == 1 ? 1u : 0u);
    if (k.count == 1) {
      const auto pos = f.calls_to(kWorldPos).at(0);
      // Entry 4 of the parts table, at 4 * 16 = 0x40 bytes, supplies the joint for the spawn
      // position.
      EXPECT_EQ(pos.arg(3), kPart4);
      EXPECT_EQ(pos.arg(4), 0u);
      EXPECT_EQ(pos.arg(5), pos.sp + (k.fn == kEndAnim ? 0x2Cu : 0x30u));
      EXPECT_EQ(spawns[0].arg(3), 1231u);
      EXPECT_EQ(spawns[0].arg(4), kGObj);
      EXPECT_EQ(spawns[0].arg(5), pos.arg(5));
      EXPECT_EQ(spawns[0].arg(6), kF + 0x1CC);
    }
    EXPECT_EQ(f.calls_to(kSequence).at(0).arg(3), kGObj);
    // The visibility call belongs to the restore, so counting it shows that the restore runs on
    // leaving and not on frames that stay.
    EXPECT_EQ(f.calls_to(kSetVisible).size(), k.leave ? 1u : 0u);
    for (const u32 out : {kIdle, kFall, kAirLand}) {
      const auto calls = f.calls_to(out);
      ASSERT_EQ(calls.size(), out == k.leave ? 1u : 0u) << out;
      if (calls.empty()) continue;
      EXPECT_EQ(calls[0].arg(3), kGObj);
      if (out == kAirLand) {
        EXPECT_EQ(calls[0].arg(4), 1u);
        EXPECT_EQ(calls[0].arg(5), 0u);
        EXPECT_EQ(calls[0].arg(6), 1u);
        EXPECT_EQ(calls[0].farg(1), 1.0);
        EXPECT_EQ(calls[0].farg(2), 2.5);
      }
    }
  }
  // The squash step's two scale setters mark the root joint from the first
  // site (the saved scale back) or the second (a squash frame); the restore's
  // setter from the third.
  f.set_u32(kJoint + 0x14, 0);
  // Zero again, since the last case left 2.5 here; the landing rows below then leave through
  // kFall.
  f.set_f32(kAttrs + 0xE8, 0.0f);
  struct Mark {
    u32 fn;
    i32 step;
    u32 frames;
    std::vector<u32> sites;
  };
  // Steps 0, 2 and 3 take the squash setter, while -1, 4 and 5 put the saved scale back. Offsets
  // grow by four bytes per planted call: the sixth entry, the first kDirty, returns at 24, the
  // ninth at 36 and the fourteenth at 56. Rows with no frames left add 56, because leaving runs
  // the restore.
  const Mark marks[] = {
      {kEndAnim, -1, 1, {24}},          {kEndAnim, 4, 1, {24}},          {kEndAnim, 0, 1, {36}},
      {kEndAnim, 3, 0, {36, 56}},       {kLandingAnim, 2, 1, {36}},      {kLandingAnim, 5, 0, {24, 56}},
  };
  for (const Mark& m : marks) {
    SCOPED_TRACE(::testing::Message() << std::hex << m.fn << " " << std::dec << m.step);
    f.clear_calls();
    f.set_u32(kF + 0x10, m.fn == kEndAnim ? 359 : 363);
    // A count of 2 keeps the spawn out of these runs.
    f.set_u32(kF + 0x2204, 2);
    f.set_u32(kF + 0x2348, u32(m.step));
    answer(kFrames, m.frames);
    run(m.fn);
    EXPECT_EQ(testing::return_offsets(f, m.fn, kDirty), m.sites);
    for (const testing::StubCall& d : f.calls_to(kDirty)) EXPECT_EQ(d.arg(3), kJoint);
  }
  // Without a root joint the squash step stops at the joint check of the
  // setter it runs: the saved scale's (the first of the six sites) or a
  // squash frame's (the third); the restore's setter is never reached.
  f.set_u32(kGObj + 0x28, 0);
  // Throwing ends the run at the assert, as a call that does not return would; a stub that came
  // back would let the routine carry on with the null joint.
  stand_in(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  struct Stop {
    u32 fn;
    i32 step;
    u32 site;
  };
  for (const Stop& s :
       {Stop{kEndAnim, -1, 16}, Stop{kEndAnim, 0, 28}, Stop{kLandingAnim, 4, 16}, Stop{kLandingAnim, 3, 28}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << s.fn << " " << std::dec << s.step);
    f.clear_calls();
    f.set_u32(kF + 0x10, s.fn == kEndAnim ? 359 : 363);
    f.set_u32(kF + 0x2204, 2);
    f.set_u32(kF + 0x2348, u32(s.step));
    EXPECT_THROW(run(s.fn), std::runtime_error);
    const std::vector<testing::StubCall> stops = f.calls_to(kAssert);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].arg(3), 0x804D3E68u);
    EXPECT_EQ(stops[0].arg(4), 760u);
    EXPECT_EQ(stops[0].arg(5), 0x804D3E70u);
    // Tells which setter stopped: 16 is the return offset of the fourth planted call and 28 that
    // of the seventh, the first assert of each of the two scale setters.
    EXPECT_EQ(stops[0].lr, s.fn + s.site);
    // At the stop the step still has its old value, and the frame question that follows the squash
    // step has not been asked.
    EXPECT_EQ(word(0x2348), u32(s.step));
    EXPECT_TRUE(f.calls_to(kFrames).empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_umvari_side_routines_test
