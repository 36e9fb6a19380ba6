// Drazen's fire breath on the port fixture: a flame's position, pattern,
// group and sound; the fuel regained and its maxima; the entries, the
// start, loop and end callbacks, the ground/air switches; and the up
// special's hurt-capsule switch.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_drazen_neutral_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Addresses of the functions the tests run. kFlame is also a call target further down, where the
// breath loop is tested and the flame itself is not.
constexpr u32 kFlame = 0x80134ACC, kRegain = 0x80134D78, kMaxA = 0x80134DE0, kMaxB = 0x80134E1C;
constexpr u32 kEnter = 0x80134E58, kAirEnter = 0x80134ED0, kStartAnim = 0x80134F48, kLoopAnim = 0x80134F9C;
constexpr u32 kEndAnim = 0x80135040, kAirStartAnim = 0x8013507C, kAirLoopAnim = 0x801350D0;
constexpr u32 kAirEndAnim = 0x80135174, kLoop = 0x801351B4, kAirLoop = 0x801352F8, kBodySwitch = 0x80135780;
constexpr u32 kNoOps[] = {0x801351B0, 0x801352F0, 0x801352F4, 0x80135434};
constexpr u32 kGroundPhysFns[] = {0x80135438, 0x80135458, 0x80135478};
constexpr u32 kAirPhysFns[] = {0x80135498, 0x801354B8, 0x801354D8};
constexpr u32 kGroundColls[] = {0x801354F8, 0x80135564, 0x801355D0};
constexpr u32 kAirColls[] = {0x8013563C, 0x801356A8, 0x80135714};

// Call targets of the functions above. plant() lists them in the order of the call sites, so a
// function that calls one target from two places lists it twice.
constexpr u32 kJointPosition = 0x8000B1CC, kRandom = 0x80380580, kSpawn = 0x802ACBA0, kGroup = 0x8026AE60;
constexpr u32 kNewAttack = 0x80089824, kAttack = 0x800892A0, kPlaySfx = 0x80088148, kQuake = 0x80030E44;
constexpr u32 kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730, kGroundPhysics = 0x80084F3C;
constexpr u32 kAirPhysics = 0x80084DB0, kOnGround = 0x80082708, kLanded = 0x80081D0C, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kParts = 0x80074B0C, kHurtBone = 0x8007B128, kHurtAll = 0x8007B0C0;
constexpr u32 kShowItem = 0x8007F5CC;

constexpr u32 kAttrs = 0x80630000, kPartTable = 0x80640000;
constexpr u32 kSelector = 0x803CF2A0, kTableC = 0x803CF320, kTableB = 0x803CF3A0;

struct DrazenNeutral : ft_state_test::FighterStateFixture {
  DrazenNeutral() {
    f.register_unit("vantor/ft/kinds/ftDrazen/ftdrazenspecialn");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kPartTable);
    // The flame starts from part 48, and entries of 16 bytes put that part at 48 * 16 = 0x300 in
    // the table.
    f.set_u32(kPartTable + 0x300, 0x80650000);
    f.set_u32(kAttrs + 0x04, 3);
    // +0x08 and +0x0C are what one recovery call adds to the two fuels, +0x10 and +0x18 their
    // maxima, +0x14 and +0x1C their minima. +0x24 and +0x28 scale the flame's offset in x and y.
    for (const auto& [o, v] : {std::pair{0x08u, 0.5f},
                               {0x0Cu, 0.25f},
                               {0x10u, 40.0f},
                               {0x14u, 2.0f},
                               {0x18u, 30.0f},
                               {0x1Cu, 3.0f},
                               {0x24u, 2.0f},
                               {0x28u, 1.5f}})
      f.set_f32(kAttrs + o, v);
    f.set_u32(kAttrs + 0x20, 4);
    for (u32 i = 0; i < 32; ++i) {
      // A table value tells both the table and the index, so 0x204 can only be entry 4 of table B.
      // The selector holds 1 at odd indices, which picks table B, and 0 at even ones, which picks
      // table C.
      f.set_u32(kSelector + 4 * i, i & 1);
      f.set_u32(kTableC + 4 * i, 0x100 + i);
      f.set_u32(kTableB + 4 * i, 0x200 + i);
    }
    set_field(0x2C, -1.0f);
    set_field(0x38, 2.0f);
    set_field(0x222C, 10.5f);
    set_field(0x2230, 12.0f);
  }
};

TEST_F(DrazenNeutral, FlameFromPart48WithPatternGroupAndSound) {
  plant(kFlame, {kJointPosition, kRandom, kRandom, kSpawn, kGroup, kNewAttack, kAttack, kPlaySfx});
  // Each draw answers one more than the last, so the result shows where it was used: 3 goes to the
  // selector, 4 to the table, and 5 is left for the second run.
  u32 draw = 3;
  stand_in(kRandom, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = draw++; });
  answer(kGroup, 0x80660000);
  run(kFlame);
  const auto spawn = f.calls_to(kSpawn).at(0);
  EXPECT_EQ(single(spawn.arg(4)), -4.0f);  // 2.0 * (2.0 * -1.0) from 0
  EXPECT_EQ(single(spawn.arg(4) + 4), 3.0f);
  EXPECT_EQ(spawn.arg(6), 0x204u);  // selector 3 is odd: table B, second draw 4
  // The fuel is handed over truncated, so 10.5 arrives as 10.
  EXPECT_EQ(spawn.arg(7), 10u);
  EXPECT_EQ(spawn.arg(8), 12u);
  EXPECT_EQ(spawn.arg(9), 100u);
  EXPECT_EQ(spawn.farg(1), -1.0);
  EXPECT_EQ(word(0x2344), 0x80660000u);
  EXPECT_EQ(f.calls_to(kPlaySfx).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kPlaySfx).at(0).arg(4), 120048u);  // (12 - 3) / 27: the middle third
  EXPECT_EQ(word(0x2354), 1u);
  // A last pattern of 1 draws once, from table C.
  f.set_u32(kFighter + 0x2348, 1);
  run(kFlame);
  EXPECT_EQ(f.calls_to(kSpawn).at(1).arg(6), 0x105u);
  EXPECT_EQ(f.calls_to(kRandom).size(), 3u);
}

TEST_F(DrazenNeutral, FuelRegainAndMaxima) {
  plant(kRegain, {});
  f.set_u32(kFighter + 0x10, 340);
  // 39.75 + 0.5 is 40.25 and is cut to the maximum of 40, while 12 + 0.25 stays below 30. State
  // 346 belongs to the move, so the second run adds nothing.
  set_field(0x222C, 39.75f);
  run(kRegain);
  EXPECT_EQ(field(0x222C), 40.0f);
  EXPECT_EQ(field(0x2230), 12.25f);
  f.set_u32(kFighter + 0x10, 346);
  run(kRegain);
  EXPECT_EQ(field(0x2230), 12.25f);

  plant(kMaxA, {});
  plant(kMaxB, {});
  run(kMaxA);
  EXPECT_EQ(f.cpu().regs.gpr[3], 40u);
  // A null GObj gives the default 2; the fixture's own maximum would have given 30.
  run(kMaxB, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 2u);
}

// The runs share one fighter, so their order matters: the entry grants one restart in +0x2350, the
// ground loop callback spends it, and only without a pending restart can the air loop stop later
// on.
TEST_F(DrazenNeutral, EntriesStartLoopAndEnd) {
  plant(kEnter, {kChangeMotionState, kGroup});
  plant(kAirEnter, {kChangeMotionState, kGroup});
  run(kEnter);
  run(kAirEnter);
  EXPECT_EQ(state_changes()[0].state, 341u);
  EXPECT_EQ(state_changes()[1].state, 344u);
  EXPECT_EQ(word(0x2350), 1u);

  for (const u32 fn : {kStartAnim, kAirStartAnim}) plant(fn, {kFramesLeft, kChangeMotionState});
  run(kStartAnim);
  run(kAirStartAnim);
  EXPECT_EQ(state_changes()[2].state, 342u);
  EXPECT_EQ(state_changes()[3].state, 345u);

  for (const u32 fn : {kLoopAnim, kAirLoopAnim}) plant(fn, {kQuake});
  run(kLoopAnim);
  EXPECT_EQ(word(0x2350), 0u);
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(4), kFighter + 0xB0);
  // Away from frame 0 no restart is spent. The run before moved the quake counter from 0 to 1, so
  // this one only counts it to 2 and no second quake follows.
  set_field(0x894, 2.0f);
  run(kAirLoopAnim);
  EXPECT_EQ(word(0x2358), 2u);
  EXPECT_EQ(f.calls_to(kQuake).size(), 1u);

  for (const u32 fn : {kLoop, kAirLoop}) plant(fn, {kChangeMotionState, kFlame}, {});
  stand_in(kFlame);
  run(kLoop);
  EXPECT_EQ(f.calls_to(kFlame).size(), 1u);
  EXPECT_EQ(field(0x222C), 9.5f);
  EXPECT_EQ(word(0x234C), 1u);
  // 3 is the minimum in +0x04 of the attributes, so with no restart pending and no button held the
  // breath ends. The count would reach 4 and is held at 3, while the phase in +0x2340 still
  // advances from 1 to 2.
  f.set_u32(kFighter + 0x234C, 3);
  run(kAirLoop);
  EXPECT_EQ(state_changes().back().state, 346u);
  EXPECT_EQ(word(0x234C), 3u);
  EXPECT_EQ(word(0x2340), 2u);

  plant(kEndAnim, {kFramesLeft, kIdle});
  plant(kAirEndAnim, {kFramesLeft, kFall});
  run(kEndAnim);
  run(kAirEndAnim);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  for (const u32 fn : kNoOps) {
    plant(fn, {});
    run(fn);
  }
}

TEST_F(DrazenNeutral, PhysicsSwitchesAndBodySwitch) {
  for (const u32 fn : kGroundPhysFns) plant(fn, {kGroundPhysics});
  for (const u32 fn : kAirPhysFns) plant(fn, {kAirPhysics});
  for (const u32 fn : kGroundColls) plant(fn, {kOnGround, kToAir, kChangeMotionState});
  for (const u32 fn : kAirColls) plant(fn, {kLanded, kToGround, kChangeMotionState});
  // A landing is any non-zero answer, and 2 shows that the callbacks do not compare with 1.
  // kOnGround gets no answer, which the ground callbacks take as ground lost.
  answer(kLanded, 2);
  for (const u32 fn : kGroundPhysFns) run(fn);
  for (const u32 fn : kAirPhysFns) run(fn);
  for (const u32 fn : kGroundColls) run(fn);
  for (const u32 fn : kAirColls) run(fn);
  EXPECT_EQ(f.calls_to(kGroundPhysics).size(), 3u);
  EXPECT_EQ(f.calls_to(kAirPhysics).size(), 3u);
  std::vector<u32> states, flags;
  for (const auto& c : state_changes()) {
    states.push_back(c.state);
    flags.push_back(c.flags);
  }
  // A ground state and its air twin are 3 apart, from 341 and 344 to 343 and 346. The loop's flags
  // differ from the start's by the bit 0x800.
  EXPECT_EQ(states, (std::vector<u32>{344, 345, 346, 341, 342, 343}));
  EXPECT_EQ(flags[1], 0x0C4C5880u);
  EXPECT_EQ(flags[3], 0x0C4C5080u);

  // The list covers both branches: the first 14 sites switch the hurt capsules bone by bone, and
  // the last three belong to the other branch, which makes one call to kHurtAll instead.
  std::vector<u32> body = {kParts};
  for (u32 i = 0; i < 12; ++i) body.push_back(kHurtBone);
  for (const u32 c : {kShowItem, kParts, kHurtAll, kShowItem}) body.push_back(c);
  plant(kBodySwitch, body);
  f.set_u32(kFighter + 0x2208, 1);
  run(kBodySwitch);
  const auto bones = f.calls_to(kHurtBone);
  ASSERT_EQ(bones.size(), 12u);
  EXPECT_EQ(bones[0].arg(4), 55u);
  EXPECT_EQ(bones[11].arg(4), 10u);
  EXPECT_EQ(f.calls_to(kShowItem).at(0).arg(4), 0u);
  // In the air the flag comes from +0x2204 instead of +0x2208. Nothing has set that word, so the 1
  // still in +0x2208 no longer counts and the other branch runs.
  f.set_u32(kFighter + 0xE0, 1);
  run(kBodySwitch);
  EXPECT_EQ(f.calls_to(kHurtAll).size(), 1u);
  EXPECT_EQ(byte(0x221E) & 0x08, 0x08);
}

}  // namespace
}  // namespace korv::game::ft_drazen_neutral_smoke
