// Lattik's side special on the port fixture, from its steps: the hammer's
// setup waiting for the script, its two bone look-ups, the food drop of
// number 6 and the hooks written without a look; the hammer's members and
// its state range; the entries' constants and stores; the two physics
// steps over the swing word and the boost flag; the switches at the current
// frame with the callbacks put back in order.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"
#include "testing/fatal_text.h"

namespace korv::game::ft_lattik_side_special {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kSetup = 0x8014C46C, kDetach = 0x8014C590, kDestroy = 0x8014C5CC, kEnterHitlag = 0x8014C62C;
constexpr u32 kExitHitlag = 0x8014C65C, kCheck = 0x8014C68C, kDraw = 0x8014C6B4, kEnter = 0x8014C7A0;
constexpr u32 kAirEnter = 0x8014C828, kAnim = 0x8014C8BC, kAirAnim = 0x8014C8F8, kPhys = 0x8014C93C;
constexpr u32 kAirPhys = 0x8014C974, kColl = 0x8014CA10, kAirColl = 0x8014CA4C, kToAir = 0x8014CA88;
constexpr u32 kToGround = 0x8014CB44, kIasa = 0x8014C934, kAirIasa = 0x8014C938;

constexpr u32 kOnDamage = 0x8014A4CC, kJointPosition = 0x8000B1CC, kBone = 0x8007500C, kRandi = 0x80380580;
constexpr u32 kSpawn = 0x802C7774, kRemoval = 0x802C7A84, kItemEnter = 0x802C7AD0, kItemExit = 0x802C7AF0;
constexpr u32 kFoodDrop = 0x8028FAF4, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC;
constexpr u32 kFall = 0x800CC730, kGroundPhysics = 0x80084F3C, kAttrFall = 0x8007D494, kFallBasic = 0x8007D4B8;
constexpr u32 kDecel = 0x8007CE94, kCommonToAir = 0x8007D5D4, kCommonToGround = 0x8007D7FC;
constexpr u32 kGroundColl = 0x800827A0, kAerialColl = 0x80081D0C;

constexpr u32 kAttrs = 0x80630000, kParts = 0x80644000, kJoint = 0x80645000, kProp = 0x80A10000;
constexpr u32 kOther = 0x80123450, kR2 = 0x80700000;
// The base of the setup's stack frame of 56 bytes. The position vector sits at 0x20 in it and the
// food's offset vector at 0x14, so the tests can check pointers into the frame and read the offset
// back.
constexpr u32 kFrame = testing::kStackTop - 56;

struct LattikSideSpecial : ft_state_test::FighterStateFixture {
  LattikSideSpecial() {
    f.register_unit("vantor/ft/kinds/ftLattik/ftlattikspecials");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // Joints lie 0x100 apart, so the address in a call gives its part: kJoint + 0x200 is part 2.
    for (u32 i = 0; i < 8; ++i) f.set_u32(kParts + 16 * i, kJoint + 0x100 * i);
    set_field(0x2C, -1.0f);
    f.cpu().regs.gpr[2] = kR2;
    // Neither constant is a plain 0 or 1, so a value that was read from here can be told from one
    // that was cleared or built in.
    f.set_f32(kR2 - 0x5C00, 0.375f);
    f.set_f32(kR2 - 0x5BF8, 1.25f);
  }
  // Turns the logged stores into field offsets and keeps their order. Each entry starts with the
  // address as eight hex digits, which is why just that much is parsed.
  std::vector<u32> store_offsets() const {
    std::vector<u32> out;
    for (const std::string& s : fighter_stores()) out.push_back(std::stoul(s.substr(0, 8), nullptr, 16) - kFighter);
    return out;
  }
};

TEST_F(LattikSideSpecial, SetupWaitsForTheScriptThenSpawnsAtPart49) {
  plant(kSetup, {kBone, kJointPosition, kBone, kSpawn, kBone, kJointPosition, kFoodDrop});
  u32 looks = 0;
  // The two look-ups of part 49 answer apart, so that the second is the one
  // handed to the spawn.
  stand_in(kBone, [&looks](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[4] == 49 ? 2 + looks++ : 4; });
  answer(kSpawn, kProp);
  f.set_u32(kFighter + 0x21BC, kSetup);
  f.set_u32(kFighter + 0x2204, 0);
  run(kSetup);
  EXPECT_TRUE(order().empty());
  EXPECT_TRUE(fighter_stores().empty());
  // Food belongs to number 6 alone. 5 and 7 are its neighbours, and 0x80000006 shows that the
  // whole word is compared, not its low part.
  for (const u32 number : {0u, 5u, 6u, 7u, 0x80000006u}) {
    f.clear_calls();
    looks = 0;
    // Only the top bit is set, so a test for a positive value would miss this signal; any nonzero
    // word has to count.
    f.set_u32(kFighter + 0x2204, 0x80000000);
    f.set_u32(kFighter + 0x222C, number);
    // The hooks already hold another function, to show that a successful spawn overwrites them
    // without checking for an earlier value.
    f.set_u32(kFighter + 0x21E4, kOther);
    f.set_u32(kFighter + 0x21DC, kOther);
    f.set_u32(kFighter + 0x21BC, kSetup);
    run(kSetup);
    const bool food = number == 6;
    std::vector<u32> want{kBone, kJointPosition, kBone, kSpawn};
    if (food) want.insert(want.end(), {kBone, kJointPosition, kFoodDrop});
    EXPECT_EQ(order(), want) << number;
    // The calls take the planted sites in turn: the k-th call returns after the k-th site.
    for (u32 k = 0; k < f.calls().size(); ++k) EXPECT_EQ(f.calls()[k].lr, site(kSetup, k)) << number << " " << k;
    const auto bones = f.calls_to(kBone);
    for (const auto& b : bones) EXPECT_EQ(b.arg(3), kFighter);
    EXPECT_EQ(bones.at(0).arg(4), 49u);
    EXPECT_EQ(bones.at(1).arg(4), 49u);
    const auto joint = f.calls_to(kJointPosition).at(0);
    EXPECT_EQ(joint.arg(3), kJoint + 0x200);
    EXPECT_EQ(joint.arg(4), 0u);
    EXPECT_EQ(joint.arg(5), kFrame + 0x20);
    const auto spawn = f.calls_to(kSpawn).at(0);
    EXPECT_EQ(spawn.arg(3), kGObj);
    EXPECT_EQ(spawn.arg(4), kFrame + 0x20);
    EXPECT_EQ(spawn.arg(5), 3u);
    EXPECT_EQ(spawn.arg(6), number);
    EXPECT_EQ(spawn.farg(1), -1.0);
    if (food) {
      EXPECT_EQ(bones.at(2).arg(4), 31u);
      const auto point = f.calls_to(kJointPosition).at(1);
      // The food's position starts from joint 4 with an offset of (0, 5, 0), and the result goes
      // into the same vector the spawn used, which is free again by then.
      EXPECT_EQ(point.arg(3), kJoint + 0x400);
      EXPECT_EQ(point.arg(4), kFrame + 0x14);
      EXPECT_EQ(point.arg(5), kFrame + 0x20);
      EXPECT_EQ(single(kFrame + 0x14), 0.0f);
      EXPECT_EQ(single(kFrame + 0x18), 5.0f);
      EXPECT_EQ(single(kFrame + 0x1C), 0.0f);
      const auto drop = f.calls_to(kFoodDrop).at(0);
      EXPECT_EQ(drop.arg(3), kGObj);
      EXPECT_EQ(drop.arg(4), kFrame + 0x20);
      // The offset's stores: z, x, then y.
      std::vector<u32> offsets;
      for (const auto& e : log)
        if (e.addr >= kFrame + 0x14 && e.addr < kFrame + 0x20) offsets.push_back(e.addr - kFrame);
      EXPECT_EQ(offsets, (std::vector<u32>{0x1C, 0x14, 0x18}));
    }
    EXPECT_EQ(word(0x2204), 0u);
    EXPECT_EQ(word(0x2264), kProp);
    EXPECT_EQ(word(0x21E4), kOnDamage);
    EXPECT_EQ(word(0x21DC), kOnDamage);
    EXPECT_EQ(word(0x21D4), kEnterHitlag);
    EXPECT_EQ(word(0x21D8), kExitHitlag);
    EXPECT_EQ(word(0x21BC), 0u);
    std::vector<u32> tail;
    for (const u32 off : store_offsets())
      if (off >= 0x21BC && off <= 0x21E4) tail.push_back(off);
    // The callback at 0x21BC is cleared last, after the hooks and the hit-lag pair are in place.
    EXPECT_EQ(tail, (std::vector<u32>{0x21E4, 0x21DC, 0x21D4, 0x21D8, 0x21BC}));
  }
  // No hammer made: the hooks keep what they held.
  f.clear_calls();
  answer(kSpawn, 0);
  f.set_u32(kFighter + 0x2204, 1);
  f.set_u32(kFighter + 0x222C, 2);
  f.set_u32(kFighter + 0x21E4, kOther);
  f.set_u32(kFighter + 0x21DC, 0);
  run(kSetup);
  EXPECT_EQ(word(0x2264), 0u);
  EXPECT_EQ(word(0x21E4), kOther);
  EXPECT_EQ(word(0x21DC), 0u);
  // The hit-lag pair is written even without a hammer, and the setup callback is still cleared, so
  // a failed spawn is not tried again.
  EXPECT_EQ(word(0x21D4), kEnterHitlag);
  EXPECT_EQ(word(0x21BC), 0u);
}

TEST_F(LattikSideSpecial, HammerMembers) {
  plant(kEnterHitlag, {kItemEnter});
  plant(kExitHitlag, {kItemExit});
  plant(kDestroy, {kRemoval, kExitHitlag}, {kExitHitlag});
  plant(kDetach, {kExitHitlag}, {kExitHitlag});
  // 0x80 is not a usable pointer, but the members only compare the word with 0 and pass it on, so
  // it counts as a hammer.
  for (const u32 prop : {0u, 0x80u}) {
    f.clear_calls();
    f.set_u32(kFighter + 0x2264, prop);
    f.set_u32(kFighter + 0x21E4, kOther);
    f.set_u32(kFighter + 0x21DC, kOther);
    run(kEnterHitlag);
    run(kExitHitlag);
    run(kDestroy);
    if (prop == 0) {
      EXPECT_TRUE(order().empty());
      // Without a hammer the destroy returns early and leaves the hooks alone, unlike the detach
      // below.
      EXPECT_EQ(word(0x21E4), kOther);
    } else {
      // The removal leaves the word as it was here, so the exit hitlag
      // still sees the hammer.
      EXPECT_EQ(order(), (std::vector<u32>{kItemEnter, kItemExit, kRemoval, kItemExit}));
      for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), prop);
      EXPECT_EQ(f.calls_to(kRemoval).at(0).lr, site(kDestroy, 0));
      EXPECT_EQ(word(0x2264), 0u);
      EXPECT_EQ(word(0x21E4), 0u);
      EXPECT_EQ(word(0x21DC), 0u);
    }
  }
  for (const u32 prop : {0u, kProp}) {
    f.clear_calls();
    f.set_u32(kFighter + 0x2264, prop);
    f.set_u32(kFighter + 0x21E4, kOther);
    f.set_u32(kFighter + 0x21DC, kOther);
    run(kDetach);
    EXPECT_EQ(f.calls_to(kItemExit).size(), prop ? 1u : 0u);
    // The detach clears the hammer word and both hooks even when there was no hammer; only the
    // call to the item depends on it.
    EXPECT_EQ(store_offsets(), (std::vector<u32>{0x2264, 0x21E4, 0x21DC}));
    EXPECT_EQ(word(0x21DC), 0u);
  }
  // 363 and 364 are where the ground states meet the air states, and both are inside. 0x80000163
  // is 355 with the top bit set, which is outside the range whether it is read as signed or
  // unsigned.
  const struct {
    u32 state, out;
  } states[] = {{354, 1}, {355, 0}, {363, 0}, {364, 0}, {372, 0}, {373, 1}, {0, 1}, {0x80000163, 1}};
  for (const auto& s : states) {
    f.set_u32(kFighter + 0x10, s.state);
    run(kCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], s.out) << s.state;
  }
}

TEST_F(LattikSideSpecial, EntriesTakeTheConstantsOfTheSmallData) {
  plant(kEnter, {kDraw, kChangeMotionState, kFirstFrame}, {kDraw});
  plant(kAirEnter, {kDraw, kChangeMotionState, kFirstFrame}, {kDraw});
  plant(kDraw, {kRandi});
  // Equal weights make the answer a plain index. With 1 and 0 barred, the numbers 2 to 8 remain,
  // so answer 0 gives 2 and answer 6 gives 8.
  for (u32 n = 0; n < 9; ++n) f.set_u32(kAttrs + 0x34 + 4 * n, 1);
  f.set_f32(kAttrs + 0x20, 4.0f);
  for (const u32 fn : {kEnter, kAirEnter}) {
    const bool ground = fn == kEnter;
    for (const u32 draw : {0u, 6u}) {
      f.clear_calls();
      answer(kRandi, draw);
      // The draw shifts this pair, so it is reset for each pass; otherwise the next pass would bar
      // other numbers.
      f.set_u32(kFighter + 0x222C, 1);
      f.set_u32(kFighter + 0x2230, 0);
      set_field(0x80, 6.0f);
      set_field(0x84, 5.0f);
      for (const u32 off : {0x2200u, 0x2204u}) f.set_u32(kFighter + off, 0x80808080);
      run(fn);
      const u32 n = 2 + draw;
      EXPECT_EQ(word(0x222C), n);
      EXPECT_EQ(word(0x2230), 1u);
      // The ground entry takes its 0x84 from the constant at r2 - 0x5C00, so 0.375 appears here;
      // the air entry keeps the 5.0. The air entry divides 0x80 instead, 6.0 / 4.0 = 1.5.
      EXPECT_EQ(field(0x84), ground ? 0.375f : 5.0f);
      EXPECT_EQ(field(0x80), ground ? 6.0f : 1.5f);
      const auto change = state_changes().at(0);
      EXPECT_EQ(change.gobj, kGObj);
      // Number 8 reaches the last state of each group: 355 + 8 = 363 and 364 + 8 = 372.
      EXPECT_EQ(change.state, (ground ? 355u : 364u) + n);
      EXPECT_EQ(change.flags, 0u);
      EXPECT_EQ(change.frame, 0.375);
      EXPECT_EQ(change.rate, 1.25);
      EXPECT_EQ(change.blend, 0.375);
      EXPECT_EQ(change.partner, 0u);
      EXPECT_EQ(f.calls_to(kFirstFrame).at(0).arg(3), kGObj);
      std::vector<u32> tail;
      for (const u32 off : store_offsets())
        if (off == 0x2200 || off == 0x2204 || off == 0x21BC) tail.push_back(off);
      // The setup callback is stored after the two script words have been written.
      EXPECT_EQ(tail, (std::vector<u32>{0x2204, 0x2200, 0x21BC}));
      EXPECT_EQ(word(0x21BC), kSetup);
    }
  }
}

TEST_F(LattikSideSpecial, PhysicsTurnTheSwingAndGiveTheBoostOnce) {
  plant(kPhys, {kGroundPhysics});
  plant(kAirPhys, {kAttrFall, kFallBasic, kDecel});
  // The four attributes differ, so each argument below shows which one it came from: 0x24 the
  // deceleration, 0x28 the boost, 0x2C and 0x30 the two values of the attribute fall.
  f.set_f32(kAttrs + 0x24, 0.125f);
  f.set_f32(kAttrs + 0x28, 4.0f);
  f.set_f32(kAttrs + 0x2C, 0.5f);
  f.set_f32(kAttrs + 0x30, 2.25f);
  // Only a word of exactly 1 is turned into 2. 0x80000001 shares its low bit and must stay as it
  // is.
  for (const u32 v : {0u, 1u, 2u, 0x80000001u}) {
    f.clear_calls();
    f.set_u32(kFighter + 0x2200, v);
    run(kPhys);
    EXPECT_EQ(word(0x2200), v == 1 ? 2u : v);
    EXPECT_EQ(f.calls_to(kGroundPhysics).at(0).arg(3), kGObj);
  }
  // Each row gives the swing word, the boost flag, the resulting vertical speed and the flag
  // afterwards. A swing of 1 with a used boost still stops the fall, from -3.0 to 0.0, and any
  // nonzero flag counts as used and is kept, as 0x80 shows. The other swing words leave speed and
  // flag alone.
  const struct {
    u32 v, boost;
    f32 vy;
    u32 boost_after;
  } cases[] = {{1, 0, 4.0f, 1},  {1, 1, 0.0f, 1},  {1, 0x80, 0.0f, 0x80},
               {2, 0, -3.0f, 0}, {0, 0, -3.0f, 0}, {0x80000000, 0, -3.0f, 0}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u32(kFighter + 0x2200, c.v);
    f.set_u32(kFighter + 0x2234, c.boost);
    set_field(0x84, -3.0f);
    run(kAirPhys);
    EXPECT_EQ(word(0x2200), c.v == 1 ? 2u : c.v);
    EXPECT_EQ(word(0x2234), c.boost_after);
    EXPECT_EQ(field(0x84), c.vy) << c.v << " " << c.boost;
    // The choice of fall depends on the word being nonzero, not on it being 1, so 2 and 0x80000000
    // also take the attribute fall.
    if (c.v != 0) {
      EXPECT_EQ(order(), (std::vector<u32>{kAttrFall, kDecel}));
      const auto fall = f.calls_to(kAttrFall).at(0);
      EXPECT_EQ(fall.arg(3), kFighter);
      EXPECT_EQ(fall.farg(1), 0.5);
      EXPECT_EQ(fall.farg(2), 2.25);
    } else {
      EXPECT_EQ(order(), (std::vector<u32>{kFallBasic, kDecel}));
      EXPECT_EQ(f.calls_to(kFallBasic).at(0).arg(3), kFighter);
    }
    const auto decel = f.calls_to(kDecel).at(0);
    EXPECT_EQ(decel.arg(3), kFighter);
    EXPECT_EQ(decel.farg(1), 0.125);
  }
  for (const u32 fn : {kIasa, kAirIasa}) {
    f.clear_calls();
    run(fn);
    EXPECT_TRUE(order().empty());
    EXPECT_TRUE(fighter_stores().empty());
  }
  plant(kAnim, {kFramesLeft, kIdle});
  plant(kAirAnim, {kFramesLeft, kFall});
  // While frames are left, the animation callbacks do nothing more; at 0 the ground one goes to
  // idle and the air one to the fall.
  for (const u32 left : {1u, 0u}) {
    f.clear_calls();
    answer(kFramesLeft, left);
    run(kAnim);
    run(kAirAnim);
    if (left) {
      EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kFramesLeft}));
    } else {
      EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kIdle, kFramesLeft, kFall}));
    }
  }
}

TEST_F(LattikSideSpecial, SwitchesKeepTheNumberAndFrameAndPutTheCallbacksBack) {
  plant(kColl, {kGroundColl, kToAir}, {kToAir});
  plant(kAirColl, {kAerialColl, kToGround}, {kToGround});
  plant(kToAir, {kCommonToAir, kChangeMotionState});
  plant(kToGround, {kCommonToGround, kChangeMotionState});
  set_field(0x894, 11.75f);
  // The switches are run directly here, with and without a hammer and for each swing word. The
  // recorded state change clears nothing, so a field that still holds kOther was not written by
  // the switch.
  for (const u32 fn : {kToAir, kToGround}) {
    for (const u32 prop : {0u, kProp}) {
      for (const u32 v : {0u, 1u, 2u}) {
        f.clear_calls();
        f.set_u32(kFighter + 0x222C, 8);
        f.set_u32(kFighter + 0x2200, v);
        f.set_u32(kFighter + 0x2234, 1);
        f.set_u32(kFighter + 0x2264, prop);
        for (const u32 off : {0x21E4u, 0x21DCu, 0x21D4u, 0x21D8u, 0x21BCu}) f.set_u32(kFighter + off, kOther);
        run(fn);
        const bool air = fn == kToAir;
        EXPECT_EQ(order(), (std::vector<u32>{air ? kCommonToAir : kCommonToGround, kChangeMotionState}));
        EXPECT_EQ(f.calls().at(0).arg(3), kFighter);
        const auto change = state_changes().at(0);
        EXPECT_EQ(change.state, air ? 372u : 363u);
        EXPECT_EQ(change.flags, 0x0C4C509Cu);
        EXPECT_EQ(change.frame, 11.75);
        // Rate and blend are 1.0 and 0.0 although the constants the entries read are set to 1.25
        // and 0.375, so the switches do not take them from there.
        EXPECT_EQ(change.rate, 1.0);
        EXPECT_EQ(change.blend, 0.0);
        EXPECT_EQ(change.partner, 0u);
        // Going into the air uses up a swing word of 1, while landing keeps it. The boost flag is
        // the other way round: kept in the air, cleared on the ground.
        EXPECT_EQ(word(0x2200), air && v == 1 ? 2u : v);
        EXPECT_EQ(word(0x2234), air ? 1u : 0u);
        EXPECT_EQ(word(0x21E4), prop ? kOnDamage : kOther);
        EXPECT_EQ(word(0x21DC), prop ? kOnDamage : kOther);
        EXPECT_EQ(word(0x21D4), kEnterHitlag);
        EXPECT_EQ(word(0x21D8), kExitHitlag);
        EXPECT_EQ(word(0x21BC), kSetup);
        std::vector<u32> tail;
        for (const u32 off : store_offsets())
          if (off >= 0x21BC && off <= 0x21E4) tail.push_back(off);
        if (prop) {
          EXPECT_EQ(tail, (std::vector<u32>{0x21E4, 0x21DC, 0x21D4, 0x21D8, 0x21BC}));
        } else {
          // Without a hammer the two damage hooks are not stored at all; the hit-lag pair and the
          // setup callback always are.
          EXPECT_EQ(tail, (std::vector<u32>{0x21D4, 0x21D8, 0x21BC}));
        }
      }
    }
  }
  // The collision callbacks switch only on their answers.
  for (const u32 answer_ground : {1u, 0u}) {
    f.clear_calls();
    answer(kGroundColl, answer_ground);
    run(kColl);
    EXPECT_EQ(f.calls_to(kChangeMotionState).size(), answer_ground ? 0u : 1u);
  }
  for (const u32 answer_air : {0u, 0x80u}) {
    f.clear_calls();
    answer(kAerialColl, answer_air);
    run(kAirColl);
    EXPECT_EQ(f.calls_to(kChangeMotionState).size(), answer_air ? 1u : 0u);
  }
}

// With the change clearing the callback words, as it does in the game: the
// switches put the hit-lag pair and the setup back after it, and the damage
// hook only while the hammer is out.
TEST_F(LattikSideSpecial, CallbacksOutlastTheStateChange) {
  plant(kToAir, {kCommonToAir, kChangeMotionState});
  plant(kToGround, {kCommonToGround, kChangeMotionState});
  stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
  for (const u32 fn : {kToAir, kToGround}) {
    for (const u32 prop : {0u, kProp}) {
      // The sum may wrap past 32 bits, but it differs in each of the four passes and so serves as
      // a label.
      SCOPED_TRACE(fn + prop);
      f.set_u32(kFighter + 0x222C, 3);
      f.set_u32(kFighter + 0x2264, prop);
      for (const u32 off : {0x21E4u, 0x21DCu, 0x21D4u, 0x21D8u, 0x21BCu}) f.set_u32(kFighter + off, kOther);
      run(fn);
      EXPECT_EQ(word(0x10), fn == kToAir ? 367u : 358u);
      // Without a hammer the hook ends at 0 rather than kOther: the change cleared it and the
      // switch did not put it back.
      EXPECT_EQ(word(0x21E4), prop ? kOnDamage : 0u);
      EXPECT_EQ(word(0x21DC), prop ? kOnDamage : 0u);
      EXPECT_EQ(word(0x21D4), kEnterHitlag);
      EXPECT_EQ(word(0x21D8), kExitHitlag);
      EXPECT_EQ(word(0x21BC), kSetup);
    }
  }
}

// With every weight at 0 no number can win, so the draw reports whatever r30 held on entry. The
// marker 0x30303030 makes that visible both in the result and in 0x222C, and the history still
// shifts.
TEST_F(LattikSideSpecial, DrawWithoutAPositiveTotalReportsTheUnsetNumber) {
  plant(kDraw, {kRandi});
  for (u32 n = 0; n < 9; ++n) f.set_u32(kAttrs + 0x34 + 4 * n, 0);
  // The frame's unfilled slots as a caller left them: none exceeds the draw.
  for (u32 k = 0; k < 9; ++k) f.set_u32(testing::kStackTop - 120 + 0x18 + 4 * k, 0x80000000);
  f.set_u32(kFighter + 0x222C, 1);
  f.set_u32(kFighter + 0x2230, 0);
  answer(kRandi, 0);
  f.cpu().regs.gpr[30] = 0x30303030;
  // With strict off the read of r30 is let through, so the outcome can be checked; with it on, the
  // same run must stop with the message about an unset register.
  f.cpu().strict = 0;
  run(kDraw);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 0u);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x30303030u);
  EXPECT_EQ(word(0x222C), 0x30303030u);
  EXPECT_EQ(word(0x2230), 1u);
  // The first run stored the marker as the last number, so the pair is put back to give the strict
  // run the same start.
  f.set_u32(kFighter + 0x222C, 1);
  f.set_u32(kFighter + 0x2230, 0);
  f.cpu().strict = 1;
  EXPECT_NE(korv::testing::fatal_text_of([&] { run(kDraw); }).find("read a register no one set"), std::string::npos);
  f.cpu().strict = 0;
}

}  // namespace
}  // namespace korv::game::ft_lattik_side_special
