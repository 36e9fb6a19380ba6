// The psychic orb and its explosion on the port fixture: the orb's creation
// and launch, its growth, hold test and steering, the stage contact ahead of
// it, the release count that sets the explosion off, the reflection and the
// fighter's queries; the explosion's set-up, size, damage and shake.
#include <gtest/gtest.h>

#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_brisko_zu_flash_smoke_test {
namespace item_brisko_zu_flash_smoke_test {
namespace {

namespace it = item;

// Drives both units on one port fixture, so an orb that explodes runs straight into the
// explosion's real spawn and set-up. The stubbed spawn returns the same object each time, which
// means the explosion's item is also the orb's, and its values overwrite or join those the orb
// left. The tests follow the orb from its creation through charging, release and stopping, then
// take the remaining callbacks one by one. Within a test the calls share that item, so their order
// matters.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kOwner = 0x80690000, kVecA = 0x806A0000;

constexpr u32 kQuake = 0x80030E44, kLStick = 0x800865D8, kPvHold = 0x800FEC78, kPvForget = 0x800FECBC;
constexpr u32 kHold = 0x80116EBC, kForgetFlash = 0x80116F00, kDb = 0x80225DD8, kSpawn = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kApplyAnim = 0x802694CC, kSound = 0x8026AE84, kStopSound = 0x8026B074;
constexpr u32 kOffFloor = 0x8026B3A8, kForget = 0x8026B894, kCollBox = 0x8026BB68, kStageStep = 0x8026DA08;
constexpr u32 kDamage = 0x80272460, kHitboxesOff = 0x802725D4, kShowModel = 0x80272940, kAnimRuns = 0x80272C6C;
constexpr u32 kLife = 0x80273130, kRumble = 0x80273598, kSetLife = 0x80275158, kToUnsigned = 0x803228C0;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4, kMarkSub = 0x803732E8;

constexpr u32 kOwnerQuery = 0x802AA7E4, kStillQuery = 0x802AA7F0, kContact = 0x802AA810, kCreate = 0x802AA8C0;
constexpr u32 kDestroyed = 0x802AA9CC, kLetGo = 0x802AAA50, kStart = 0x802AAA80, kAnim0 = 0x802AAB70;
constexpr u32 kAnim1 = 0x802AAD48, kAnim2 = 0x802AAEE4, kPhys0 = 0x802AAFDC, kPhys1 = 0x802AB128;
constexpr u32 kPhys2 = 0x802AB140, kColl0 = 0x802AB158, kColl1 = 0x802AB29C, kColl2 = 0x802AB2A4;
constexpr u32 kReflected = 0x802AB2AC, kClanked = 0x802AB3C0, kAbsorbed = 0x802AB3C8, kEvtUnk = 0x802AB3D0;
constexpr u32 kExSpawn = 0x802AF940, kExDestroyed = 0x802AFA2C, kExSetUp = 0x802AFA70, kExAnim = 0x802AFBA4;
constexpr u32 kExPhys = 0x802AFD2C, kExColl = 0x802AFD44, kExClanked = 0x802AFD4C, kExAbsorbed = 0x802AFD54;
constexpr u32 kExShieldBounced = 0x802AFD5C, kExHitShield = 0x802AFD64, kExEvtUnk = 0x802AFD6C;

// Offsets of the orb's own variables in the item. The explosion keeps its charge at 0xDD4, just
// before the growth, so both can be read from the shared item.
constexpr u32 kReleasedFrames = 0xDAC, kGrowth = 0xDD8, kReflectedVar = 0xDDC, kFighter = 0xDE0;

struct BriskoZuFlash : ::testing::Test {
  BriskoZuFlash() {
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_u32(kItem + it::kind, 68);
    f.set_u32(kItem + it::owner, kOwner);
    f.set_u32(kItem + kFighter, kOwner);
    f.set_f32(kItem + it::facing, 1.0f);
    // In order: life, growth limit, smallest and largest scale, launch angle and speed, steering,
    // gravity, sideways limit, fall limit and release life. The explosion reads the same block in
    // its own way: 30 is the full charge, and 4 and 1 are the ends of its size range.
    const f32 attrs[] = {30, 4, 1, 3, 0, 2.5f, 0.5f, 0.25f, 1.5f, 2, 5};
    for (u32 n = 0; n < 11; ++n) f.set_f32(kAttrs + 4 * n, attrs[n]);
    f.set_f32(0x804DCE7C, 1.0f);   // growth per frame
    f.set_f32(0x804DCE70, 0.0f);   // sign reference
    f.set_f32(0x804DCE80, 0.25f);  // dead zone
    f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    // Stores the requested state in the item, since the tests read it back to follow the orb from
    // state to state.
    f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kItem + it::state, c.regs.gpr[4]); });
    // Reads the member at each call, so a test can let go of the button halfway through by setting
    // hold to 0.
    f.stub(kHold, [this](rt::Cpu& c) { c.regs.gpr[3] = hold; });
    f.stub(kLStick, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x3F800000); });  // stick x 1.0
    f.stub(kAnimRuns, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kLife, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // The cosine is fixed at 0 and the sine at 1 whatever the angle, so the launch speed goes
    // entirely into y.
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {0.0, 0.0}; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
    f.stub(kToUnsigned, [](rt::Cpu& c) { c.regs.gpr[3] = u32(c.regs.fpr[1].ps0); });
    for (const u32 callee :
         {kQuake, kPvHold, kPvForget, kForgetFlash, kDb, kApplyAnim, kSound, kStopSound, kOffFloor, kForget, kCollBox,
          kStageStep, kDamage, kHitboxesOff, kShowModel, kRumble, kSetLife, kMarkSub})
      f.stub(callee);
    f.register_unit("vantor/it/kinds/itbriskozuflash");
    f.register_unit("vantor/it/kinds/itbriskozuflashexplode");
  }
  u32 run(u32 function, u32 r3 = kGObj) { return item_smoke::run(f, function, r3); }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Widening a single to a double is exact, so the results can be compared with plain literals.
  f64 fl(u32 addr) { return ppc::single_to_double(w(addr)); }

  u32 hold = 1;
  testing::PortFixture f;
};

TEST_F(BriskoZuFlash, CreationLaunchesStraightUp) {
  f.cpu().regs.gpr[4] = kVecA;
  f.cpu().regs.gpr[5] = 145;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  EXPECT_EQ(run(kCreate, kOwner), kGObj);
  // The life is set twice, once right after the spawn and again after the launch has entered its
  // state.
  EXPECT_EQ(targets(), (std::vector<u32>{kCollBox, kSpawn, kSetLife, kOffFloor, kShowModel, kEnterState, kSetLife, kCos,
                                         kSin, kDb}));
  EXPECT_EQ(w(kItem + kFighter), kOwner);
  EXPECT_EQ(fl(kItem + it::vel + 4), 2.5);
  EXPECT_EQ(fl(kItem + kGrowth), 0.0);
}

TEST_F(BriskoZuFlash, ChargingGrowsSteersAndReleases) {
  EXPECT_EQ(run(kAnim0), 0u);
  EXPECT_EQ(fl(kItem + kGrowth), 1.0);
  EXPECT_EQ(fl(kRoot + 0x2C), 1.5);  // 1 + 1 x (3 - 1) / 4
  run(kPhys0);
  // A full stick times the steering of 0.5 gives 0.5, below the limit of 1.5. One step of gravity
  // takes y from 0 to -0.25.
  EXPECT_EQ(fl(kItem + it::vel), 0.5);
  EXPECT_EQ(fl(kItem + it::vel + 4), -0.25);
  // With the button let go, the next frame callback moves the orb to state 1 and gives it the
  // release life of 5 instead of its charging life.
  hold = 0;
  run(kAnim0);
  EXPECT_EQ(w(kItem + it::state), 1u);
  EXPECT_EQ(fl(kItem + it::life_timer), 5.0);
  f.set_u32(kItem + it::coll + 0x134, 0x10000);  // floor below a still orb
  EXPECT_EQ(run(kColl0), 0u);
  EXPECT_EQ(w(kItem + it::state), 2u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 134u);
  f.cpu().regs.gpr[4] = kItem + it::coll;
  EXPECT_EQ(run(kContact), 1u);
  EXPECT_EQ(run(kStillQuery), 1u);
  EXPECT_EQ(run(kOwnerQuery), kOwner);
}

TEST_F(BriskoZuFlash, ReleaseCountSetsTheExplosionOff) {
  // The spawn's frame lies below the 48 bytes of the frame callback and is 144 bytes long, with
  // the descriptor at 0x28. Nothing overwrites it after the return, so it can still be read there.
  constexpr u32 kExDesc = testing::kStackTop - 48 - 144 + 0x28;
  f.set_f32(kItem + kGrowth, 15.0f);
  f.set_f32(kItem + it::pos, 6.0f);
  // The count is raised before it is compared. The explosion comes at the release life less 2,
  // here 5 - 2 = 3, so starting from 2 this frame is the one.
  f.set_u32(kItem + kReleasedFrames, 2);  // release life 5: n = 3
  EXPECT_EQ(run(kAnim1), 1u);
  EXPECT_EQ(w(kExDesc + 0x08), 78u);
  EXPECT_EQ(w(kExDesc + 0x04), kGObj);
  EXPECT_EQ(fl(kExDesc + 0x20), 6.0);
  EXPECT_EQ(fl(kItem + 0xDD4), 15.0);  // the explosion reuses the fixture item: its charge
  // Charge 15 of full 30: a ratio of one half, the weak rumble.
  EXPECT_EQ(f.calls_to(kRumble).at(0).arg(4), 12u);
  // Half a charge gives the rumble but no shake; the test with a full charge expects both.
  EXPECT_TRUE(f.calls_to(kQuake).empty());
}

TEST_F(BriskoZuFlash, StillStatesReflectionAndEnd) {
  // A reflected orb must still count its frames.
  f.set_u32(kItem + kReflectedVar, 1);
  EXPECT_EQ(run(kAnim1), 0u);
  EXPECT_EQ(w(kItem + kReleasedFrames), 1u);
  EXPECT_EQ(run(kAnim2), 0u);
  f.set_f32(kItem + it::vel, 3.0f);
  for (const u32 fn : {kPhys1, kPhys2}) run(fn);
  // Read as a word, so only a positive zero passes.
  EXPECT_EQ(w(kItem + it::vel), 0u);
  EXPECT_EQ(run(kColl1), 0u);
  EXPECT_EQ(run(kColl2), 0u);
  EXPECT_EQ(run(kClanked), 1u);
  EXPECT_EQ(run(kAbsorbed), 1u);
  EXPECT_EQ(run(kReflected), 0u);
  EXPECT_EQ(fl(kItem + it::facing), -1.0);
  run(kDestroyed);
  EXPECT_EQ(f.calls_to(kForgetFlash).at(0).arg(3), kOwner);
  EXPECT_EQ(w(kItem + kFighter), 0u);
  // The call before has cleared the fighter, so it is set again; otherwise letting go would have
  // nothing to clear.
  f.set_u32(kItem + kFighter, kOwner);
  run(kLetGo);
  EXPECT_EQ(w(kItem + it::owner), 0u);
  EXPECT_EQ(w(kItem + kFighter), 0u);
  f.cpu().regs.gpr[4] = kOwner;
  run(kEvtUnk);
  run(kStart);
}

TEST_F(BriskoZuFlash, ExplosionCallbacks) {
  f.set_f32(kItem + 0xDD4, 30.0f);  // full charge
  f.set_u32(kItem + it::hitboxes, 1);
  f.set_f32(kItem + it::hitboxes + 0x1C, 2.0f);
  run(kExSetUp);
  // A full charge shakes with strength 3 and rumbles with 14, where half a charge gave 12.
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(3), 3u);
  EXPECT_EQ(f.calls_to(kRumble).at(0).arg(4), 14u);
  // The tolerance leaves room for rounding in the division and the product.
  EXPECT_NEAR(fl(kRoot + 0x2C), 1.0, 1e-6);  // the size at full charge: 4 + 30 x (1 - 4) / 30
  EXPECT_EQ(run(kExAnim), 0u);
  f.set_f32(kItem + it::vel, 3.0f);
  f.set_f32(kItem + it::vel + 4, 3.0f);
  run(kExPhys);
  // The explosion keeps its sideways speed and loses only its vertical one, while the orb's two
  // still states clear x.
  EXPECT_EQ(fl(kItem + it::vel), 3.0);
  EXPECT_EQ(fl(kItem + it::vel + 4), 0.0);
  EXPECT_EQ(run(kExColl), 0u);
  for (const u32 fn : {kExClanked, kExAbsorbed, kExShieldBounced, kExHitShield}) EXPECT_EQ(run(fn), 1u);
  f.cpu().regs.gpr[4] = kOwner;
  run(kExEvtUnk);
  run(kExDestroyed);
  EXPECT_EQ(w(kItem + it::owner), 0u);
  f.cpu().regs.gpr[4] = kOwner;
  // The spawn takes the owner, the position and the kind in r3 to r5 and r6, and returns the new
  // object.
  f.cpu().regs.gpr[5] = kVecA;
  f.cpu().regs.gpr[6] = 146;
  EXPECT_EQ(run(kExSpawn, kOwner), kGObj);
}

}  // namespace
}  // namespace item_brisko_zu_flash_smoke_test
}  // namespace korv::game::item_brisko_zu_flash_smoke_test
