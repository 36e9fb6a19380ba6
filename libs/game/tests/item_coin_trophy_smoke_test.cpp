// The trophy coin on the port fixture: every registered function run once
// with plausible state, then the main paths of its creation by mode, its
// drawing's choice of sub-model, a hit's launch, the count at destruction,
// the air entry's facing and the stage's stop.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_coin_trophy_smoke_test {
namespace item_coin_trophy_smoke_test {
namespace {

// Gives a quick pass over the coin's functions, with broader checks than exact call and store
// lists. The fixture builds one item in emulated memory and stubs the services the coin calls;
// tests set item words or fixture fields, call run() or create(), and read back states, velocities
// and arguments. Both helpers clear the recorded calls first, so results belong to the latest run.
// Item memory is not cleared between runs within a test, and several tests build on that.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kParams = 0x80630000;
constexpr u32 kCommonAttrs = 0x80640000;
constexpr u32 kRoot = 0x80660000;
constexpr u32 kSubA = 0x80661000, kSubB = 0x80662000;
constexpr u32 kModel = 0x80670000;
constexpr u32 kOwner = 0x80680000;
constexpr u32 kPos = 0x80690000;

constexpr u32 kEnterState = 0x80268E5C;
constexpr u32 kCreateItem = 0x80268B18;
constexpr u32 kDisplayModel = 0x8031C5E4;
constexpr u32 kWorldScale = 0x801C0498;
constexpr u32 kCamera = 0x80031144;
constexpr u32 kPauseFlag = 0x801A45E8;
constexpr u32 kOwnerShown = 0x80219C50, kOwnerCount = 0x80219C34;
constexpr u32 kTrophyCount = 0x8017E280;
constexpr u32 kSetFlags = 0x80371D9C, kClearFlags = 0x80371F9C;
constexpr u32 kHitDamage = 0x8027CBFC, kLaunchVector = 0x8027B798;
constexpr u32 kSetFacingDir = 0x800436D8;
constexpr u32 kSound = 0x800237A8;
constexpr u32 kFall = 0x80272860;
constexpr u32 kStillData = 0x804DD9B8;

// Callees replaced by stubs for these tests. A service the coin newly calls belongs in this list,
// and one whose result steers a branch also needs a case in the fixture's lambda, since the
// default there is simply 0 in r3.
constexpr u32 kServices[] = {
    0x8000D2EC,  kSound,      kCamera,       kSetFacingDir, kTrophyCount, kPauseFlag, kWorldScale,   0x801C1D84,
    kOwnerCount, kOwnerShown, 0x80267454,    kCreateItem,   kEnterState,  0x8026B390, 0x8026B3A8,    0x8026B894,
    0x8026D62C,  0x8026E15C,  0x8026E414,    0x8026E8C4,    0x8026EECC,   0x8027163C, kFall,         0x802756D0,
    0x802756E0,  0x802762BC,  kLaunchVector, kHitDamage,    0x8027CE44,   0x8027C8B0, kDisplayModel, kSetFlags,
    kClearFlags, 0x80388220,  0x80390A70,    0x80390B0C,    0x803732E8};

constexpr u32 kFunctions[] = {0x802F13B4, 0x802F14E4, 0x802F1518, 0x802F1588, 0x802F15B0, 0x802F15B8, 0x802F1604,
                              0x802F1630, 0x802F1850, 0x802F1858, 0x802F185C, 0x802F1888, 0x802F18E4, 0x802F18EC,
                              0x802F18F0, 0x802F1910, 0x802F1C68, 0x802F1C70, 0x802F1CB4, 0x802F1CE0, 0x802F1EE4,
                              0x802F1EEC, 0x802F1F1C, 0x802F1F48, 0x802F1FD4, 0x802F1FDC, 0x802F1FE0, 0x802F2014,
                              0x802F2020, 0x802F202C, 0x802F2094};

// Owns the machine and the values that the stubs return. Those are read when a stub is called, so
// changing a field takes effect from the next run.
struct CoinSmoke : ::testing::Test {
  CoinSmoke() {
    f.register_unit("vantor/it/kinds/itcoin");
    for (const u32 s : kServices)
      f.stub(s, [this, s](rt::Cpu& c) {
        // Only kOwnerShown follows owner_shown; 0x801C1D84 takes the default branch and answers 0.
        // The normalising callee 0x8000D2EC also gets the default, which leaves the vector in
        // memory as it was.
        if (s == kCreateItem)
          c.regs.gpr[3] = created;
        else if (s == kDisplayModel)
          c.regs.gpr[3] = kModel;
        else if (s == kWorldScale)
          c.regs.fpr[1] = {2.0, 2.0};
        else if (s == kCamera)
          c.regs.fpr[1] = {camera, camera};
        else if (s == kPauseFlag)
          c.regs.gpr[3] = paused;
        else if (s == kOwnerShown)
          c.regs.gpr[3] = owner_shown;
        else if (s == kHitDamage)
          c.regs.fpr[1] = {hit, hit};
        else if (s == kLaunchVector)
          for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, std::bit_cast<u32>(launch[i]));
        else
          c.regs.gpr[3] = 0;
      });
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kParams);
    // The drawing finds sub-model A at +0x10 of the root and sub-model B at +0x08 of A.
    f.set_u32(kRoot + 0x10, kSubA);
    f.set_u32(kSubA + 0x08, kSubB);
    f.set_u32(kItem + item::attrs, kCommonAttrs);
    f.set_f32(kCommonAttrs + item_attrs::gravity, 0.125f);
    f.set_f32(kCommonAttrs + item_attrs::fall_speed_limit, 2.5f);
    f.set_f32(kStillData, 0.0f);
    for (u32 g = 0; g < 3; ++g) {
      f.set_f32(kParams + 12 * g, 0.5f + g);      // fall acceleration
      f.set_f32(kParams + 12 * g + 4, 4.0f + g);  // fall limit
      // The amount a hit adds to the fall acceleration of its group: 0.25, 0.5 and 0.75 for groups
      // 0, 1 and 2.
      f.set_f32(kParams + 12 * g + 8, 0.25f * (g + 1));
    }
    f.set_f32(kParams + 0x24, 1.0f);
    f.set_f32(kParams + 0x28, 2.0f);
    f.set_f32(kParams + 0x2C, 3.0f);
    f.set_f32(kParams + 0x30, 5.0f);
    f.set_f32(kParams + 0x34, 0.5f);
    f.set_f32(kParams + 0x38, 0.5f);
    f.set_f32(kParams + 0x3C, 100.0f);
    f.set_f32(kParams + 0x40, 100.0f);
    f.set_f32(kParams + 0x44, 1.5f);
    f.set_f32(kParams + 0x48, 10.0f);
  }
  u32 run(u32 function) {
    f.clear_calls();
    return item_smoke::run(f, function, kGObj);
  }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  u32 u32_at(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Collects the second argument of each kEnterState call since the last clear, in call order.
  // Comparing the whole vector therefore also proves that no extra state was entered.
  std::vector<u32> states_entered() const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kEnterState)) out.push_back(c.arg(4));
    return out;
  }
  // Fills the creation's registers: position in r4, the trophy word in r5, the mode in r6 and the
  // owner in r3. It can't go through run(), which passes the GObj in r3.
  u32 create(u32 mode) {
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = 0x00012345;
    f.cpu().regs.gpr[6] = mode;
    f.clear_calls();
    return item_smoke::run(f, 0x802F2094, kOwner);
  }
  testing::PortFixture f;
  u32 created = kGObj, paused = 0, owner_shown = 1;
  f64 camera = 20.0, hit = 0.0;
  f32 launch[3] = {0.0f, 0.0f, 0.0f};
};

TEST_F(CoinSmoke, EveryFunctionRunsWithItsFrameClosed) {
  // The functions run in address order on the same item, so later ones start from the state
  // earlier ones left. The check is that r1 is back at the top of the stack, meaning that any
  // frame a function opened was closed again.
  for (const u32 function : kFunctions) {
    SCOPED_TRACE(::testing::Message() << std::hex << function);
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = 7;
    f.cpu().regs.gpr[6] = 1;
    run(function);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(CoinSmoke, CreationTakesTheFallValuesOfTheModesGroup) {
  struct Case {
    u32 mode;
    u32 group;
  };
  // Modes 1 to 3 use groups 0 to 2, and 4 and 0xFFFFFFFF fall back to group 0. Mode 3, for
  // example, gives 0.5 + 2 = 2.5 and 4.0 + 2 = 6.0.
  for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 0}, Case{0xFFFFFFFF, 0}}) {
    SCOPED_TRACE(c.mode);
    f.set_f32(kPos, 1.0f);
    EXPECT_EQ(create(c.mode), kGObj);
    EXPECT_EQ(u32_at(kItem + 0xDD4), 0x00012345u);
    EXPECT_EQ(u32_at(kItem + 0xDD8), c.mode);
    EXPECT_EQ(u32_at(kItem + 0xDE8), kOwner);
    EXPECT_EQ(f32_at(kItem + 0xDDC), 0.5f + c.group);
    EXPECT_EQ(f32_at(kItem + 0xDE0), 4.0f + c.group);
    EXPECT_EQ(f.calls_to(0x802756E0).size(), 1u);
    EXPECT_EQ(f.calls_to(kDisplayModel).at(0).arg(3), 0x00012345u);
    EXPECT_EQ(f.calls_to(0x80390A70).at(0).arg(5), kModel);
    // The kWorldScale stub's 2.0 ends up as 3.0, in the item and on each axis of the root,
    // whatever the mode.
    EXPECT_EQ(f32_at(kItem + item::scale), 3.0f);
    for (u32 axis = 0; axis < 3; ++axis) EXPECT_EQ(f32_at(kRoot + 0x2C + 4 * axis), 3.0f);
    const u32 desc = f.calls_to(kCreateItem).at(0).arg(3);
    EXPECT_EQ(u32_at(desc + 0x08), 159u);
    // The position's x is written twice in the descriptor, at +0x14 and at +0x20.
    EXPECT_EQ(f32_at(desc + 0x14), 1.0f);
    EXPECT_EQ(f32_at(desc + 0x20), 1.0f);
  }
}

TEST_F(CoinSmoke, ModeZeroCoinIsMarkedForTheFloorAndLeavesTheFallValues) {
  // 9.0 belongs to no group, so finding it afterwards proves that mode 0 left the fall value
  // alone. The landing guard starts at 5 so that its clearing is visible.
  f.set_f32(kItem + 0xDDC, 9.0f);
  f.set_u32(kItem + item::landing_guard, 5);
  EXPECT_EQ(create(0), kGObj);
  EXPECT_EQ(f32_at(kItem + 0xDDC), 9.0f);
  EXPECT_EQ(u32_at(kItem + item::landing_guard), 0u);
  EXPECT_EQ(f.calls_to(0x802756D0).size(), 1u);
  EXPECT_EQ(f.calls_to(0x8026B390).size(), 1u);
  EXPECT_TRUE(f.calls_to(0x802756E0).empty());

  // A failed creation returns 0 and ends right there: the creation request is the only call, so no
  // record word is written through a null GObj's item.
  created = 0;
  EXPECT_EQ(create(0), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kCreateItem});
}

TEST_F(CoinSmoke, DrawingShowsOneSubModel) {
  struct Case {
    u32 mode, paused, owner_shown;
    f64 camera;
    bool shows_b;
  };
  for (const Case c :
       {Case{1, 1, 0, 20.0, true}, Case{1, 0, 0, 10.0, false}, Case{1, 0, 0, 5.0, true}, Case{1, 0, 1, 5.0, false},
        Case{0, 0, 0, 5.0, true}, Case{0, 1, 0, 20.0, true}, Case{0, 0, 0, 10.0, false}}) {
    SCOPED_TRACE(c.camera);
    f.set_u32(kItem + 0xDD8, c.mode);
    paused = c.paused;
    owner_shown = c.owner_shown;
    camera = c.camera;
    f.cpu().regs.gpr[4] = 2;
    run(0x802F13B4);
    // The flag is set on the sub-model to hide and cleared on the one to show, so exactly one is
    // left visible.
    EXPECT_EQ(f.calls_to(kSetFlags).at(0).arg(3), c.shows_b ? kSubA : kSubB);
    EXPECT_EQ(f.calls_to(kClearFlags).at(0).arg(3), c.shows_b ? kSubB : kSubA);
    EXPECT_EQ(f.calls_to(0x8026EECC).at(0).arg(4), 2u);
  }
}

TEST_F(CoinSmoke, HitWithoutALaunchIsNudgedAgainstItsDirection) {
  f.set_f32(kItem + item::pos, 0.0f);
  f.set_f32(kItem + item::xCCC, 1.0f);
  f.set_u32(kItem + item::damage_total, 0);
  f.set_u32(kItem + 0xDD8, 2);
  f.set_f32(kItem + 0xDDC, 1.0f);
  // Launch x and y are zero, which triggers the nudge; z is 7.0 to show that it neither prevents
  // the nudge nor survives into the velocity.
  launch[2] = 7.0f;
  EXPECT_EQ(run(0x802F1910), 0u);
  // The nudge (-0.1, 0.1) goes to the normalisation; the stub leaves it.
  EXPECT_EQ(f.calls_to(0x8000D2EC).at(0).arg(3), kItem + item::vel);
  // The hit direction is 1, so the nudge is -0.1, scaled by the 5.0 at +0x30 to -0.5. Mode 2 then
  // adds 0.5 to the acceleration of 1.0, giving 1.5.
  EXPECT_EQ(f32_at(kItem + item::vel), -5.0f * 0.1f);
  EXPECT_EQ(f32_at(kItem + item::vel + 8), 0.0f);
  EXPECT_EQ(u32_at(kItem + item::damage_total), 0u);
  EXPECT_EQ(f32_at(kItem + 0xDDC), 1.5f);
  EXPECT_EQ(states_entered(), std::vector<u32>{3});
}

TEST_F(CoinSmoke, DestructionCountsForTheOwnerOrTheTrophy) {
  f.set_u32(kItem + 0xDD4, 0x00012345);
  f.set_u32(kItem + 0xDE8, kOwner);
  f.set_u32(kItem + 0xDD8, 2);
  run(0x802F1518);
  EXPECT_EQ(f.calls_to(kOwnerCount).at(0).arg(3), kOwner);
  // Mode 0 ignores the owner and counts the trophy, but only with bit 0x1000 set. The count is
  // given 0x2345, the low half of 0x00012345. With the bit cleared, the closing call to 0x8027C8B0
  // is all that remains.
  f.set_u32(kItem + 0xDD8, 0);
  f.set_u32(kItem + item::flags_dc8, 0x1000);
  run(0x802F1518);
  EXPECT_EQ(f.calls_to(kTrophyCount).at(0).arg(3), 0x2345u);
  EXPECT_EQ(f.calls_to(kTrophyCount).at(0).arg(4), 1u);
  f.set_u32(kItem + item::flags_dc8, 0);
  run(0x802F1518);
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{0x8027C8B0});
}

TEST_F(CoinSmoke, AirEntryFacesAlongTheSummedMotion) {
  struct Case {
    f32 vx;
    f32 facing;
    u32 dir;
  };
  // Negative zero counts as not negative and faces right; -0.5 faces left, and its direction
  // argument is -1 as an unsigned word.
  for (const Case c : {Case{-0.0f, 1.0f, 1}, Case{-0.5f, -1.0f, 0xFFFFFFFF}, Case{2.0f, 1.0f, 1}}) {
    SCOPED_TRACE(c.vx);
    f.set_f32(kItem + item::vel, c.vx);
    run(0x802F1F48);
    EXPECT_EQ(states_entered(), std::vector<u32>{5});
    EXPECT_EQ(f32_at(kItem + item::facing), c.facing);
    EXPECT_EQ(f.calls_to(kSetFacingDir).at(0).arg(4), c.dir);
  }
}

TEST_F(CoinSmoke, StopCapsTheFallAndQueriesGiveTheirWords) {
  f.set_f32(kItem + item::vel, 3.0f);
  // -2.0 lies below the cap and is raised to -1.5, while the sideways speed is dropped completely.
  f.set_f32(kItem + item::vel + 4, -2.0f);
  run(0x802F202C);
  EXPECT_EQ(f32_at(kItem + item::vel), 0.0f);
  EXPECT_EQ(f32_at(kItem + item::vel + 4), -1.5f);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 170u);

  f.set_u32(kItem + 0xDD4, 0x00012345);
  EXPECT_EQ(run(0x802F2020), 0x00012345u);
  // The word is stored as given, with its high bit kept.
  f.cpu().regs.gpr[4] = 0x8000ABCD;
  run(0x802F2014);
  EXPECT_EQ(u32_at(kItem + 0x3C4), 0x8000ABCDu);
}

TEST_F(CoinSmoke, LandingStopsAndStraightensTheCoin) {
  f.set_f32(kItem + item::vel, 3.0f);
  // A nonzero rotation is needed at the start, as the check for zero afterwards would otherwise
  // pass without any straightening.
  f.set_f32(kRoot + 0x20, 1.0f);
  run(0x802F1630);
  EXPECT_EQ(f32_at(kItem + item::vel), 0.0f);
  EXPECT_EQ(f32_at(kRoot + 0x20), 0.0f);
  EXPECT_EQ(states_entered(), std::vector<u32>{1});
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 1u);
}

}  // namespace
}  // namespace item_coin_trophy_smoke_test
}  // namespace korv::game::item_coin_trophy_smoke_test
