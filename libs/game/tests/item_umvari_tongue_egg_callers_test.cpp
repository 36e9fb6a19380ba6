// The fighter kind's own states with the tongue item's and the laid egg's
// ports behind them, no stand-in between: the egg request the swallow state
// builds reaches the egg's descriptor, countdown, factor and value as the
// egg reads them, the release the state asks for reads the holder and the
// bone the kind's own getter gives, and a catch callback of the neutral special
// attaches the item to that bone.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::item_umvari_tongue_egg_callers_test {
namespace item_umvari_tongue_egg_callers_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kSwallowItem = 0x8012D7D8, kAirSwallowItem = 0x8012DA04, kBoneGetter = 0x8012CC6C;
constexpr u32 kBoneIndex = 0x8007500C, kGrabTimer = 0x8007E2F4, kJointPos = 0x8000B1CC, kLetGo = 0x802F2CE0;
constexpr u32 kLayEgg = 0x802F2F34, kFramesLeft = 0x8006F238, kWait = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kAttach = 0x802F2BFC, kArmRelease = 0x8012DF00, kGrabDone = 0x8007E2FC;
constexpr u32 kAttrs = 0x80640000, kKindData = 0x80641000, kKindAttrs = 0x80642000, kParts = 0x80643000;

// The egg and tongue items' callees.
constexpr u32 kSpawn = 0x80268B18, kEnter = 0x80268E5C, kOffFloor = 0x8026B3A8, kLife = 0x80275158;
constexpr u32 kFalling = 0x802F3020, kUnbind = 0x80275070, kPartJoint = 0x80086630, kStats0 = 0x8027B4A4;
constexpr u32 kStats1 = 0x8027B378, kSlot = 0x8027CE44, kRemove = 0x8026A8EC, kPlayer = 0x8026C220;
constexpr u32 kBind = 0x80274F48, kAirborne = 0x802762BC, k56D0 = 0x802756D0, k4ECC = 0x80274ECC;
constexpr u32 k4C88 = 0x80274C88, kBD54 = 0x8026BD54, kStill = 0x80273408;

// The item: its GObj, record, kind data and the record naming its joint.
constexpr u32 kItem = 0x80E10000, kItemRecord = 0x80E20000, kItemKind = 0x80E30000, kJointRecord = 0x80E38000;
constexpr u32 kEgg = 0x80E40000, kEggRecord = 0x80E50000;

// Wires the fighter's state code to the item code. The third list of plant names the callees that
// run as real ports; those do not show up in order(), but the calls they make do. The rest are
// stubs that record their arguments.
struct Umvari : ft_state_test::FighterStateFixture {
  Umvari() {
    f.register_unit("vantor/ft/kinds/ftUmvari/ftumvarispecialn");
    f.register_unit("vantor/it/kinds/itumvaritongue");
    f.register_unit("vantor/it/kinds/itumvariegglay");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(0x804598F0, kKindData);
    f.set_u32(kKindData + 4, kKindAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // Entries are 16 bytes apart and each points at a joint of its own, so the index shows in the
    // address: entry 0x21 holds 0x80702100. The 0x40 entries cover the bone 0x21 answered below.
    for (u32 i = 0; i < 0x40; ++i) f.set_u32(kParts + 16 * i, 0x80700000 + 0x100 * i);
    f.set_f32(kAttrs + 0x10, 2.5f);
    f.set_f32(kAttrs + 0x14, 1.1f);
    f.set_f32(kAttrs + 0x18, 33.0f);
    f.set_f32(kAttrs + 0x24, -4.75f);
    f.set_f32(kAttrs + 0x44, 100.0f);
    // The two attribute blocks use the same offsets with different values. A read from the wrong
    // block shows up at once, for instance as 9.0 where 2.5 or 1.1 is expected.
    f.set_f32(kKindAttrs + 0x10, 9.0f);
    f.set_f32(kKindAttrs + 0x14, 9.0f);
    f.set_f32(kKindAttrs + 0x18, 3.0f);
    f.set_f32(kKindAttrs + 0x24, 9.0f);
    f.set_f32(kKindAttrs + 0x44, 1.0f);
    // The item's joint is found through a chain of pointers: object, record, kind data, joint
    // record, then the word at 8. Its top bit is set so that a narrowed or masked joint number
    // would be noticed.
    f.set_u32(kItem + 0x2C, kItemRecord);
    f.set_u32(kItemRecord + 0xC4, kItemKind);
    f.set_u32(kItemKind + 0x10, kJointRecord);
    f.set_u32(kJointRecord + 8, 0x80000005);
    f.set_u32(kEgg + 0x2C, kEggRecord);
    f.set_u32(kEgg + 0x28, 0x80E58000);
    plant(kBoneGetter, {kBoneIndex});
    answer(kBoneIndex, 0x21);
    plant(kLayEgg, {kSpawn, kLife, kFalling}, {kFalling});
    plant(kFalling, {kOffFloor, kEnter});
    plant(kLetGo, {kUnbind, kBoneGetter, kPartJoint, kJointPos, kStats0, kStats1, kSlot, kRemove}, {kBoneGetter});
    plant(kAttach, {kPlayer, kBoneGetter, kBind, kEnter, kAirborne, k56D0, k4ECC, k4C88, kBD54, kStill}, {kBoneGetter});
    answer(kPartJoint, 0x80E60000);
  }
  // The base class leaves this pure virtual. An empty body lets the tests build the fixture as a
  // local and start each combination with fresh memory.
  void TestBody() override {}
  // The ground version ends in kWait and the air version in kFall, so the planted list depends on
  // the function. One frame left means neither is reached, and the call order stops at
  // kFramesLeft.
  void plant_swallow(u32 fn) {
    plant(fn, {kLetGo, kGrabTimer, kBoneIndex, kJointPos, kLayEgg, kFramesLeft, fn == kSwallowItem ? kWait : kFall},
          {kLetGo, kLayEgg});
    answer(kFramesLeft, 1);
    stand_in(kJointPos, [](rt::Cpu& cpu) {
      // Writes 10, 11 and 12 through the output pointer. The nonzero z matters: the egg's
      // descriptor must show 0 there, which proves the depth was cleared on the way.
      for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[5] + 4 * i, bits(10.0f + f32(i)));
    });
  }
};

TEST(UmvariEggFromItsLayer, TheRequestReachesTheEggAsItReadsIt) {
  for (const u32 fn : {kSwallowItem, kAirSwallowItem}) {
    for (const f32 facing : {1.0f, -1.0f}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << facing);
      Umvari t;
      t.plant_swallow(fn);
      t.set_field(0x2C, facing);
      t.f.set_u32(kFighter + 0x2200, 3);
      t.f.set_u8(kFighter + 0x2340, 0xC5);
      std::vector<u32> desc;
      // All 18 words are copied during the call, because the descriptor need not outlive it.
      // Answering kEgg lets the laying code go on to fill the egg's record.
      t.stand_in(kSpawn, [&desc](rt::Cpu& cpu) {
        for (u32 i = 0; i < 0x48; i += 4) desc.push_back(rt::read32(cpu, cpu.regs.gpr[3] + i));
        cpu.regs.gpr[3] = kEgg;
      });
      // Starting from all ones shows exactly which bits the entry changes: the result 0xFE means
      // bit 0 was cleared and the other seven were kept.
      rt::write8(t.f.cpu(), kEggRecord + 0xDCE, 0xFF);
      t.run(fn);
      // kLayEgg and kFalling run for real and are absent here. Their work appears as kSpawn and
      // kLife from the first, then kOffFloor and kEnter from the second.
      EXPECT_EQ(t.order(),
                (std::vector<u32>{kGrabTimer, kBoneIndex, kJointPos, kSpawn, kLife, kOffFloor, kEnter, kFramesLeft}));
      ASSERT_EQ(desc.size(), 18u);
      EXPECT_EQ(desc[0x08 / 4], 87u);
      for (const u32 at : {0x14u, 0x20u}) {
        EXPECT_EQ(desc[at / 4], bits(10.0f));
        EXPECT_EQ(desc[at / 4 + 1], bits(11.0f));
        EXPECT_EQ(desc[at / 4 + 2], bits(0.0f));
      }
      // The egg leaves against the facing: a fighter with facing 1.0 gives it -2.5, one with -1.0
      // gives it 2.5. The descriptor's own facing at 0x38 is not negated.
      EXPECT_EQ(desc[0x2C / 4], bits(-facing * 2.5f));
      EXPECT_EQ(desc[0x30 / 4], bits(1.1f));
      EXPECT_EQ(desc[0x34 / 4], 0u);
      EXPECT_EQ(desc[0x38 / 4], bits(facing));
      EXPECT_EQ(desc[0x00 / 4], 0u);
      EXPECT_EQ(desc[0x04 / 4], 0u);
      EXPECT_EQ(t.f.calls_to(kLife)[0].arg(3), kEgg);
      EXPECT_EQ(t.f.calls_to(kLife)[0].farg(1), -4.75);
      // The factor comes from the kind's block, which holds 3.0 and 1.0. The fighter's 33.0 and
      // 100.0 would give 0.33 or 1/33, and neither equals 1.0f / 3.0f.
      EXPECT_EQ(std::bit_cast<f32>(rt::read32(t.f.cpu(), kEggRecord + 0xDD4)), 1.0f / 3.0f);
      EXPECT_EQ(std::bit_cast<f32>(rt::read32(t.f.cpu(), kEggRecord + 0xC98)), 33.0f);
      const auto enter = t.f.calls_to(kEnter)[0];
      EXPECT_EQ(enter.arg(3), kEgg);
      EXPECT_EQ(enter.arg(4), 1u);
      EXPECT_EQ(enter.arg(5), 2u);
      EXPECT_EQ(rt::read8(t.f.cpu(), kEggRecord + 0xDCE), 0xFE);
    }
  }
}

TEST(UmvariTongueFromItsHolder, ReleaseReadsTheHolderAndTheKindsBone) {
  for (const u32 fn : {kSwallowItem, kAirSwallowItem}) {
    SCOPED_TRACE(fn);
    Umvari t;
    t.plant_swallow(fn);
    t.f.set_u32(kFighter + 0x2204, 1);
    t.f.set_u32(kFighter + 0x1A60, kItem);
    // Both words start as the holder, which the release must still read to find the bone. Being
    // nonzero, they also make the clearing checked at the end visible.
    t.f.set_u32(kItemRecord + 0xD00, kGObj);
    t.f.set_u32(kItemRecord + 0xD04, kGObj);
    t.f.set_u32(kItemRecord + 0xD60, 0xCAFE);
    t.f.set_u8(kFighter + 0x2340, 0x7F);
    t.run(fn);
    // kBoneGetter runs for real and so shows only as kBoneIndex. It asks for bone 52 on the
    // fighter, and the 0x21 it gets back goes on to kPartJoint with the holder's object.
    EXPECT_EQ(t.order(), (std::vector<u32>{kUnbind, kBoneIndex, kPartJoint, kJointPos, kStats0, kStats1, kSlot, kRemove,
                                           kFramesLeft}));
    EXPECT_EQ(t.f.calls_to(kUnbind)[0].arg(3), kItem);
    EXPECT_EQ(t.f.calls_to(kUnbind)[0].arg(4), 0x80000005u);
    EXPECT_EQ(t.f.calls_to(kBoneIndex)[0].arg(3), kFighter);
    EXPECT_EQ(t.f.calls_to(kBoneIndex)[0].arg(4), 52u);
    EXPECT_EQ(t.f.calls_to(kPartJoint)[0].arg(3), kGObj);
    EXPECT_EQ(t.f.calls_to(kPartJoint)[0].arg(4), 0x21u);
    const auto place = t.f.calls_to(kJointPos)[0];
    EXPECT_EQ(place.arg(3), 0x80E60000u);
    EXPECT_EQ(place.arg(4), 0u);
    // The output pointer is the item's own position, so the joint's place lands in the record
    // directly, without a copy afterwards.
    EXPECT_EQ(place.arg(5), kItemRecord + 0x4C);
    for (const u32 stats : {kStats0, kStats1}) {
      EXPECT_EQ(t.f.calls_to(stats)[0].arg(3), kGObj);
      EXPECT_EQ(t.f.calls_to(stats)[0].arg(4), kItem);
    }
    EXPECT_EQ(t.f.calls_to(kStats1)[0].farg(1), 0.0);
    EXPECT_EQ(t.f.calls_to(kRemove)[0].arg(3), kItem);
    // The state's release flag is 0: the end reason stays.
    EXPECT_EQ(rt::read32(t.f.cpu(), kItemRecord + 0xD60), 0xCAFEu);
    EXPECT_EQ(rt::read32(t.f.cpu(), kItemRecord + 0xD00), 0u);
    EXPECT_EQ(rt::read32(t.f.cpu(), kItemRecord + 0xD04), 0u);
  }
}

TEST(UmvariTongueFromItsHolder, TheCatchAttachesTheItemToTheKindsBone) {
  Umvari t;
  // The catch callback runs with the real arming and attaching code, so the fighter's change of
  // motion and the item's own setup are seen in one sequence.
  t.plant(0x8012CEE0, {kAttach, kChangeMotionState, kArmRelease, kGrabTimer, kGrabDone}, {kArmRelease, kAttach});
  t.f.set_u32(kFighter + 0x1A60, kItem);
  t.f.set_u8(kFighter + 0x2222, 0x41);
  t.f.set_u8(kFighter + 0x2340, 0x01);
  t.f.set_u32(kFighter + 0x21DC, 0);
  t.set_field(0x894, 3.25f);
  rt::write8(t.f.cpu(), kItemRecord + 0xDD0, 0xFF);
  t.run(0x8012CEE0);
  // The item is fully attached before the fighter changes motion: the ten calls from kPlayer to
  // kStill are the attach's, and the fighter's own three follow.
  EXPECT_EQ(t.order(), (std::vector<u32>{kPlayer, kBoneIndex, kBind, kEnter, kAirborne, k56D0, k4ECC, k4C88, kBD54,
                                         kStill, kChangeMotionState, kGrabTimer, kGrabDone}));
  EXPECT_EQ(t.f.calls_to(kPlayer)[0].arg(3), kItem);
  EXPECT_EQ(t.f.calls_to(kPlayer)[0].arg(4), kGObj);
  const auto bind = t.f.calls_to(kBind)[0];
  EXPECT_EQ(bind.arg(3), kItem);
  EXPECT_EQ(bind.arg(4), 0x80000005u);
  EXPECT_EQ(bind.arg(5), kGObj);
  EXPECT_EQ(bind.arg(6), 0x21u);
  EXPECT_EQ(t.f.calls_to(kAirborne)[0].arg(3), kItemRecord);
  EXPECT_EQ(rt::read32(t.f.cpu(), kItemRecord + 0xBC), 0x803F9480u);
  // These are the two holder words that the release reads and clears, so attaching has to fill
  // both before the item can be let go.
  EXPECT_EQ(rt::read32(t.f.cpu(), kItemRecord + 0xD00), kGObj);
  EXPECT_EQ(rt::read32(t.f.cpu(), kItemRecord + 0xD04), kGObj);
  // Only the 0x40 bit is cleared; the remaining bits of 0xFF survive.
  EXPECT_EQ(rt::read8(t.f.cpu(), kItemRecord + 0xDD0), 0xBF);
}

}  // namespace
}  // namespace item_umvari_tongue_egg_callers_test
}  // namespace korv::game::item_umvari_tongue_egg_callers_test
