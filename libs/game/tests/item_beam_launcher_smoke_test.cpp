// The beam launcher on the port fixture: its spawn at rest, the level of a
// charge, the cost of a level and the level the ammunition affords, paying
// and firing, and the plain item's callbacks with the removal of an empty
// launcher on its first floor contact.
#include <gtest/gtest.h>

#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_beam_launcher_smoke_test {
namespace item_beam_launcher_smoke_test {
namespace {

namespace it = item;

// Calls the launcher's functions one at a time on a hand-built item and compares the results with
// fixed numbers. The fixture links GObj, item and attributes in guest memory and stubs the
// callees, whose recorded calls show what was asked, in which order and with which arguments.
// Tests steer the spawn and the floor check through created and touched, and give other arguments
// through the registers before run. Loops clear the call record on each pass, so that index 0
// means the current call.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80640000, kCommonAttrs = 0x80650000, kTuning = 0x80660000;
constexpr u32 kOwner = 0x80690000, kVector = 0x806A0000, kOther = 0x806B0000;

// Callees.
constexpr u32 kSpawn = 0x80268B5C, kEnterState = 0x80268E5C, kOnFloor = 0x8026B390, kForget = 0x8026B894;
constexpr u32 kGroundStep = 0x8026D62C, kAirFloor = 0x8026DF34, kFlightStep = 0x8026E15C, kSlideStep = 0x8026E8C4;
constexpr u32 kGravity = 0x80272860, kBounceVictim = 0x80272DB0, kReflect = 0x80273030;
constexpr u32 kShieldBounce = 0x80273078, kSpin = 0x80274658, kBeam = 0x80298DEC;

// The launcher's functions.
constexpr u32 kCreate = 0x80291BE0, kSpawned = 0x80291C98, kFiringPoint = 0x80291CCC, kLevel = 0x80291CF4;
constexpr u32 kCost = 0x80291D38, kAfford = 0x80291DAC, kPay = 0x80291F14, kFire = 0x80291FA8;
constexpr u32 kRest = 0x80292030, kAnim0 = 0x80292080, kPhys0 = 0x80292088, kColl0 = 0x8029208C;
constexpr u32 kFall = 0x802920B8, kAnim3 = 0x802920E0, kPhys1 = 0x802920E8, kColl3 = 0x80292118;
constexpr u32 kPickedUp = 0x8029215C, kAnim2 = 0x80292184, kPhys2 = 0x8029218C, kDropped = 0x80292190;
constexpr u32 kThrown = 0x802921B8, kPhys3 = 0x802921E0, kDmgDealt = 0x8029222C, kClanked = 0x80292250;
constexpr u32 kHitShield = 0x80292274, kReflected = 0x80292298, kShieldBounced = 0x802922B8;
constexpr u32 kEnteredAir = 0x802922D8, kAnim4 = 0x80292300, kPhys4 = 0x80292308, kColl4 = 0x8029230C;
constexpr u32 kEvtUnk = 0x80292340;

// The launcher keeps its ammunition in the item record's general use counter.
constexpr u32 kAmmo = it::uses_left;

// The stubs capture this and read created and touched when they are called, so a test may change
// either one between two runs.
struct BeamLauncher : ::testing::Test {
  BeamLauncher() {
    item_smoke::link_item(f, kGObj, kItem, kKindData, kAttrs);
    f.set_u32(kItem + it::attrs, kCommonAttrs);
    f.set_u32(kItem + it::owner, kOwner);
    // The tuning block is reached through a pointer at this fixed address, not through the item.
    f.set_u32(0x804D6D28, kTuning);
    // The full ammunition, which kSpawned copies into the item. The next two words are the charge
    // threshold and the highest level.
    f.set_u32(kAttrs + 0x00, 40);
    f.set_u32(kAttrs + 0x04, 10);
    f.set_u32(kAttrs + 0x08, 9);
    // The fraction .75 must be dropped: level 0 costs 1, level 2 costs 5 and level 9, at 19.75,
    // costs 19.
    for (u32 n = 0; n < 10; ++n) f.set_f32(kAttrs + 0x0C + 4 * n, 1.75f + 2.0f * f32(n));  // 1, 3, ... 19
    f.set_f32(kAttrs + 0x34, 1.5f);
    f.set_f32(kAttrs + 0x38, -2.5f);
    f.set_f32(kAttrs + 0x3C, 4.0f);
    f.set_f32(kCommonAttrs + 0x10, 0.125f);
    f.set_f32(kCommonAttrs + 0x14, 2.75f);
    f.set_f32(kTuning + 0x68, 6.5f);
    // Records the state in the item, so that code running after the change finds it there.
    f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kItem + it::state, c.regs.gpr[4]); });
    f.stub(kSpawn, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
    f.stub(kAirFloor, [this](rt::Cpu& c) { c.regs.gpr[3] = touched; });
    for (const u32 callee :
         {kOnFloor, kForget, kGroundStep, kFlightStep, kSlideStep, kGravity, kBounceVictim, kSpin, kBeam})
      f.stub(callee);
    // The two reactions answer 0, as the item core's do.
    for (const u32 callee : {kReflect, kShieldBounce}) f.stub(callee, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.register_unit("vantor/it/kinds/itvarlunt");
  }
  u32 run(u32 function, u32 r3 = kGObj) { return item_smoke::run(f, function, r3); }
  // r4 is set first and run fills in r3, so both arguments are in place when the function starts.
  u32 with_r4(u32 function, u32 r4) {
    f.cpu().regs.gpr[4] = r4;
    return run(function);
  }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Widens the raw single to a double, so a stored float can be compared with a plain literal.
  f64 fl(u32 addr) { return ppc::single_to_double(w(addr)); }
  void set_cost(u32 level, f32 cost) { f.set_f32(kAttrs + 0x0C + 4 * level, cost); }

  u32 created = kGObj, touched = 0;
  testing::PortFixture f;
};

TEST_F(BeamLauncher, SpawnBuildsTheDescriptorAndRestsWhatWasCreated) {
  // The creator's frame is 96 bytes and its descriptor begins 12 into it. The memory can still be
  // read after the return, which lets the test inspect what was built there.
  constexpr u32 kDesc = testing::kStackTop - 96 + 12;
  for (const u32 made : {kGObj, 0u}) {
    f.clear_calls();
    created = made;
    f.set_f32(kVector, 1.5f);
    f.set_f32(kVector + 4, -2.5f);
    f.set_f32(kVector + 8, 7.0f);
    // A nonzero vertical speed, so that the zero expected below proves the launcher was stopped.
    f.set_f32(kItem + it::vel + 4, 3.0f);
    EXPECT_EQ(run(kCreate, kVector), made);
    EXPECT_EQ(f.calls_to(kSpawn).at(0).arg(3), kDesc);
    EXPECT_EQ(w(kDesc + 0x08), 21u);
    // The descriptor holds two positions, at 0x14 and 0x20, and the depth is the third float of
    // each.
    for (const u32 pos : {0x14u, 0x20u}) EXPECT_EQ(fl(kDesc + pos + 8), 7.0);  // the depth is kept
    EXPECT_EQ(fl(kDesc + 0x38), -1.0);
    EXPECT_EQ(fl(kVector + 8), 7.0);
    // When nothing was created, the function must return 0 without touching an item, so the spawn
    // is the only call.
    if (made == 0) {
      EXPECT_EQ(targets(), (std::vector<u32>{kSpawn}));
      continue;
    }
    // At rest: stopped, on the floor, state 0.
    EXPECT_EQ(targets(), (std::vector<u32>{kSpawn, kOnFloor, kEnterState}));
    EXPECT_EQ(w(kItem + it::vel + 4), 0u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  }
}

TEST_F(BeamLauncher, RestZeroesTheVelocityBeforeTheFloorMark) {
  f.cpu().regs.gpr[3] = kGObj;
  const auto log = f.call(kRest);
  // Stores come back as text in the order they were made. Entry 0 belongs to the stack frame, so
  // the velocity starts at entry 1.
  const auto stores = testing::store_texts(log);
  // The frame's back chain, then velocity z, y, x.
  ASSERT_GE(stores.size(), 4u);
  // 0x48 is the item's z velocity; the code clears from z down to x.
  EXPECT_EQ(stores[1], "80610048: 00000000");
  EXPECT_EQ(stores[2], "80610044: 00000000");
  EXPECT_EQ(stores[3], "80610040: 00000000");
  EXPECT_EQ(targets(), (std::vector<u32>{kOnFloor, kEnterState}));
}

TEST_F(BeamLauncher, SpawnedLoadsTheAmmunitionAndFalls) {
  run(kSpawned);
  EXPECT_EQ(w(kItem + kAmmo), 40u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
}

TEST_F(BeamLauncher, FiringPointIsCopiedToTheHolder) {
  f.cpu().regs.gpr[4] = kVector;
  run(kFiringPoint);
  EXPECT_EQ(fl(kVector), 1.5);
  EXPECT_EQ(fl(kVector + 4), -2.5);
  EXPECT_EQ(fl(kVector + 8), 4.0);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(BeamLauncher, LevelOfACharge) {
  struct Case {
    i32 charge;
    u32 level;
  };
  // The threshold is 10 and must be exceeded, so 10 gives 0 while 11 / 8 gives 1. 71 / 8 is 8, and
  // from 9 * 8 = 72 on the level stays at 9.
  for (const Case c : {Case{10, 0}, Case{11, 1}, Case{16, 2}, Case{71, 8}, Case{72, 9}, Case{1000, 9}, Case{-5, 0}}) {
    EXPECT_EQ(with_r4(kLevel, u32(c.charge)), c.level) << c.charge;
  }
  // With the threshold this low, a negative charge passes it and reaches the division.
  f.set_u32(kAttrs + 0x04, u32(-100));
  EXPECT_EQ(with_r4(kLevel, u32(-20)), u32(-2));  // an eighth, toward zero
}

TEST_F(BeamLauncher, CostOfALevelThroughTheFrameSlot) {
  // The slot lies 24 into a 32-byte frame, 8 bytes below the stack top.
  constexpr u32 kSlot = testing::kStackTop - 32 + 24;
  EXPECT_EQ(with_r4(kCost, 0), 1u);
  EXPECT_EQ(with_r4(kCost, 9), 19u);
  // The converted number is stored as a whole 8-byte register: the integer sits in the low word,
  // and the high word is part of what the frame must hold.
  EXPECT_EQ(w(kSlot), 0xFFF80000u);
  EXPECT_EQ(w(kSlot + 4), 19u);
  // For a level outside 0 to 9 no cost is loaded, and r3 comes back as the GObj it held on entry.
  for (const i32 outside : {-1, 10}) EXPECT_EQ(with_r4(kCost, u32(outside)), kGObj) << outside;
}

TEST_F(BeamLauncher, LevelTheAmmunitionAffords) {
  struct Case {
    const char* name;
    i32 ammo, charge;
    u32 result;
  };
  // Charge 80 means level 9, which costs 19. With 4 left the search goes down to level 1, whose
  // cost 3 is below 4, and answers the level above it, 2, although that costs 5. With 3 left,
  // level 1 is met exactly and is itself the answer.
  const Case cases[] = {
      {"empty", 0, 80, u32(-1)},
      {"negative", -3, 80, u32(-1)},
      {"covers the charge's level", 40, 80, 9},
      {"exactly the charge's cost", 5, 19, 2},
      {"the level above the one below the ammunition", 4, 80, 2},
      {"a cost equal to the ammunition", 3, 80, 1},
      {"a large count covers level 0", 0x7FFFFFFF, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.set_u32(kItem + kAmmo, u32(c.ammo));
    EXPECT_EQ(with_r4(kAfford, u32(c.charge)), c.result);
  }
  // Below every cost down to level 1: r3 stays the GObj.
  set_cost(0, 0.0f);
  f.set_u32(kItem + kAmmo, 1);
  EXPECT_EQ(with_r4(kAfford, 80), kGObj);
  // Charge 0 starts at level 0, which costs 5 against 1, and there is no lower level to try.
  set_cost(0, 5.0f);
  EXPECT_EQ(with_r4(kAfford, 0), kGObj);
}

TEST_F(BeamLauncher, PayingLowersTheAmmunitionNeverBelowZero) {
  struct Case {
    i32 ammo, level, after;
  };
  // Level 2 costs 5: 40 leaves 35, and 4 is held at 0. A level outside the table is charged as its
  // own number, so 12 leaves 28 and -3 raises the count to 43.
  for (const Case c : {Case{40, 2, 35}, Case{4, 2, 0}, Case{40, 12, 28}, Case{40, -3, 43}}) {
    f.set_u32(kItem + kAmmo, u32(c.ammo));
    with_r4(kPay, u32(c.level));
    EXPECT_EQ(i32(w(kItem + kAmmo)), c.after) << c.level;
  }
}

TEST_F(BeamLauncher, FiringPaysThenSpawnsTheBeamForTheOwner) {
  // Level 3 costs 7, one more than is left. The shot is still fired at the full level, and the
  // count ends at 0.
  f.set_u32(kItem + kAmmo, 6);
  f.cpu().regs.gpr[4] = kVector;
  f.cpu().regs.gpr[5] = 3;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  run(kFire);
  EXPECT_EQ(w(kItem + kAmmo), 0u);  // 6 - 7, kept at 0
  const auto beam = f.calls_to(kBeam).at(0);
  // The beam belongs to the owner stored in the item, not to the launcher.
  EXPECT_EQ(beam.arg(3), kOwner);
  EXPECT_EQ(beam.arg(4), kVector);
  EXPECT_EQ(beam.arg(5), 3u);
  EXPECT_EQ(beam.farg(1), -1.0);
  EXPECT_EQ(targets(), (std::vector<u32>{kBeam}));
}

TEST_F(BeamLauncher, FlightCollisionRemovesAnEmptyLauncherOnTheFloor) {
  struct Case {
    i32 ammo;
    u32 touched, result;
    u32 step;
  };
  // With ammunition left, the ordinary flight step runs and the floor answer 1 has no effect.
  // Without any, the floor check replaces it, and its answer decides whether 1 is returned to
  // remove the launcher.
  for (const Case c : {Case{3, 1, 0, kFlightStep}, Case{0, 1, 1, kAirFloor}, Case{0, 0, 0, kAirFloor}}) {
    f.clear_calls();
    f.set_u32(kItem + kAmmo, u32(c.ammo));
    touched = c.touched;
    EXPECT_EQ(run(kColl3), c.result);
    EXPECT_EQ(targets(), (std::vector<u32>{c.step}));
    if (c.step == kFlightStep) {
      // The flight step is handed the function to call on landing.
      EXPECT_EQ(f.calls()[0].arg(4), kRest);
    }
  }
}

TEST_F(BeamLauncher, PlainItemCallbacks) {
  struct Case {
    u32 function, callee, r4, r5;
  };
  // The step functions receive the next state's functions as callbacks: the ground step gets the
  // fall, and the slide step gets rest and fall. A zero in r5 means that the argument is not
  // compared.
  const Case steps[] = {{kColl0, kGroundStep, kFall, 0}, {kColl4, kSlideStep, kRest, kFall}};
  for (const Case& c : steps) {
    f.clear_calls();
    EXPECT_EQ(run(c.function), 0u);
    const auto call = f.calls_to(c.callee).at(0);
    EXPECT_EQ(call.arg(4), c.r4);
    if (c.r5 != 0) {
      EXPECT_EQ(call.arg(5), c.r5);
    }
  }
  struct Entry {
    u32 function, state, options;
  };
  // Dropping and throwing enter the same state 3 and pass option 6, where the other entries pass
  // 2.
  for (const Entry e : {Entry{kFall, 1, 2}, Entry{kPickedUp, 2, 2}, Entry{kDropped, 3, 6}, Entry{kThrown, 3, 6},
                        Entry{kEnteredAir, 4, 2}}) {
    f.clear_calls();
    run(e.function);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), e.state) << e.function;
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), e.options) << e.function;
  }
  for (const u32 fn : {kAnim0, kAnim2, kAnim3, kAnim4, kDmgDealt, kClanked, kHitShield, kReflected, kShieldBounced}) {
    f.clear_calls();
    EXPECT_EQ(run(fn), 0u) << fn;
  }
  for (const u32 fn : {kDmgDealt, kClanked, kHitShield}) {
    f.clear_calls();
    run(fn);
    EXPECT_EQ(targets(), (std::vector<u32>{kBounceVictim})) << fn;
  }
  // These must do nothing at all: no callee and no store, not even one for a stack frame.
  for (const u32 fn : {kPhys0, kPhys2, kPhys4}) {
    f.clear_calls();
    EXPECT_TRUE(testing::store_texts(f.call(fn)).empty());
    EXPECT_TRUE(f.calls().empty());
  }
  f.clear_calls();
  run(kPhys1);
  EXPECT_EQ(targets(), (std::vector<u32>{kGravity}));
  f.clear_calls();
  // The thrown launcher gets gravity first and then its spin, at the 6.5 stored at 0x68 of the
  // tuning block; the plain fall above has gravity alone.
  run(kPhys3);
  EXPECT_EQ(targets(), (std::vector<u32>{kGravity, kSpin}));
  EXPECT_EQ(f.calls_to(kSpin).at(0).farg(1), 6.5);
  f.clear_calls();
  // The second argument is the object to forget, and it must reach the callee unchanged in r4.
  with_r4(kEvtUnk, kOther);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOther);
}

}  // namespace
}  // namespace item_beam_launcher_smoke_test
}  // namespace korv::game::item_beam_launcher_smoke_test
