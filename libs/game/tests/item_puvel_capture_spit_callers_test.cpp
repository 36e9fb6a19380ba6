// The copying kind's inhale states with the inhaled item's and the spat
// object's ports behind them, no stand-in between: the catch callbacks hand
// the capture the item, the fighter and the facing as it is, and the
// capture keeps what the kind's own readers give; the spit state's record
// reaches the spat object's life and slowdown, and the reach it answers
// reaches the release's statistics call.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::item_puvel_capture_spit_callers_test {
namespace item_puvel_capture_spit_callers_test {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kJoint3;
using puvel_special_test::kParts;

constexpr u32 kKindData = 0x80660000, kKindAttrs = 0x80668000;
constexpr u32 kItemCaught = 0x800F6178, kAirItemCaught = 0x800F6280, kArm = 0x800F9070, kMouthWord = 0x8007E2F4;
constexpr u32 kPair = 0x800F5B20, kMouth = 0x800F5B5C, kKeep = 0x800F5AF0, kDepth = 0x800F5B3C, kRadius = 0x800F5B4C;
constexpr u32 kBoneIndex = 0x8007500C, kJointPosition = 0x8000B1CC, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC;
constexpr u32 kFall = 0x800CC730;

constexpr u32 kCapture = 0x802F23EC, kRelease = 0x802F28C8, kSpit = 0x802F295C, kFly = 0x802F2A58;
constexpr u32 kPlayer = 0x8026C220, kEnter = 0x80268E5C, kAirborne = 0x802762BC, kAssert = 0x80388220;
constexpr u32 k56D0 = 0x802756D0, k4ECC = 0x80274ECC, k4C88 = 0x80274C88, kBD54 = 0x8026BD54, kStill = 0x80273408;
constexpr u32 kSpawn = 0x80268B18, kLife = 0x80275158, kReach = 0x802758D4, kOffFloor = 0x8026B3A8;
constexpr u32 kStats0 = 0x8027B4A4, kStats1 = 0x8027B378, kSlot = 0x8027CE44, kRemove = 0x8026A8EC;

// The caught item and the spat object: GObj, record and root joint.
constexpr u32 kItem = 0x80690000, kItemRecord = 0x806B0000, kItemRoot = 0x806C0000;
constexpr u32 kSpat = 0x806D0000, kSpatRecord = 0x806E0000;

// Reads a guest word and views its bits as a single, for comparing stored floats by value.
f32 single_at(rt::Cpu& c, u32 addr) { return std::bit_cast<f32>(rt::read32(c, addr)); }

// Registers the item units beside the fighter's, so calls from one reach the other's real ports.
// It links the caught item and the spat object to their records, and plants the calls inside the
// capture, spit and release, which both tests share.
struct Inhale : puvel_special_test::PuvelSpecialFixture {
  Inhale() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialn") {
    f.register_unit("vantor/it/kinds/itpuvel_2F23");
    f.register_unit("vantor/it/kinds/it_2F28");
    f.set_u32(kFighter + 0x4, 4);
    f.set_u32(kFighter + 0x2238, 4);
    // The kind's data hangs off a global: that word leads to kKindData, whose word at +4 leads to
    // the attributes.
    f.set_u32(0x804598C8, kKindData);
    f.set_u32(kKindData + 4, kKindAttrs);
    f.set_u32(kItem + 0x2C, kItemRecord);
    f.set_u32(kItem + 0x28, kItemRoot);
    f.set_u32(kSpat + 0x2C, kSpatRecord);
    // The first list gives the call sites in code order, so a callee called twice stands twice.
    // The second names those left to run as real ports; they do not appear in order().
    plant(kCapture,
          {kPlayer, kEnter, kAirborne, kRadius, kDepth, kMouth, kPair, kKeep, kAssert, kAssert, k56D0, k4ECC, k4C88,
           kBD54, kStill},
          {kRadius, kDepth, kMouth, kPair, kKeep});
    plant(kSpit, {kSpawn, kLife, kFly, kReach}, {kFly});
    plant(kFly, {kOffFloor, kEnter});
    plant(kRelease, {kStats0, kStats1, kSlot, kRemove});
  }
};

TEST(PuvelCaptureFromItsCatch, TheFacingAndTheKindsValuesReachTheItem) {
  for (const u32 callback : {kItemCaught, kAirItemCaught}) {
    for (const f32 facing : {1.0f, -1.0f}) {
      SCOPED_TRACE(::testing::Message() << std::hex << callback << " " << facing);
      Inhale t;
      t.plant(callback, {kCapture, kChangeMotionState, kArm, kMouthWord}, {kCapture, kArm});
      t.f.set_u32(kFighter + 0x1A60, kItem);
      t.f.set_u8(kFighter + 0x2320, 0x00);
      t.set_field(0x2C, facing);
      // Every number from here on is different, so a reader that takes the wrong field puts a
      // recognisable value into the item.
      t.set_field(0xB0, 100.0f);
      t.set_field(0xB4, 20.0f);
      t.set_field(0xB8, 1.5f);
      t.attr(0x38, 8.0f);
      t.attr(0x3C, 6.0f);
      t.attr(0x40, 30.0f);
      t.attr(0x44, 0.25f);
      t.attr(0x48, 3.0f);
      t.attr(0x4C, 2.0f);
      t.attr(0x5C, -9.5f);
      t.f.set_f32(kItemRecord + 0x4C, 90.0f);
      t.f.set_f32(kItemRecord + 0x50, 40.0f);
      t.f.set_f32(kItemRoot + 0x2C, 1.25f);
      t.run(callback);
      // The five readers run for real and so are absent from this list. The assertion call is
      // stood in for and absent too, which shows that neither of its two sites was reached.
      EXPECT_EQ(t.order(), (std::vector<u32>{kPlayer, kEnter, kAirborne, k56D0, k4ECC, k4C88, kBD54, kStill,
                                             kChangeMotionState, kMouthWord}));
      rt::Cpu& c = t.f.cpu();
      EXPECT_EQ(single_at(c, kItemRecord + 0x2C), facing);
      EXPECT_EQ(rt::read32(c, kItemRecord + 0xD00), kGObj);
      EXPECT_EQ(rt::read32(c, kItemRecord + 0xD04), kGObj);
      EXPECT_EQ(single_at(c, kItemRecord + 0xFA4), 30.0f);
      EXPECT_EQ(single_at(c, kItemRecord + 0xFA8), 0.25f);
      // The item's distance from a point 8 in front of the fighter: facing 1 gives 90 - 108 = -18,
      // facing -1 gives 90 - 92 = -2. A capture that ignored the facing would fail one of the two.
      EXPECT_EQ(single_at(c, kItemRecord + 0xF9C), 90.0f - (100.0f + 8.0f * facing));
      // The vertical distance does not depend on the facing: 40 - 26 = 14 in both runs.
      EXPECT_EQ(single_at(c, kItemRecord + 0xFA0), 40.0f - (20.0f + 6.0f));
      EXPECT_EQ(single_at(c, kItemRecord + 0xFAC), 3.0f);
      EXPECT_EQ(single_at(c, kItemRecord + 0xFB0), 2.0f);
      EXPECT_EQ(single_at(c, kItemRecord + 0xFC8), -9.5f);
      EXPECT_EQ(single_at(c, kItemRecord + 0xFBC), 1.25f);
      // The capture installs a guest function in the item's hook at +0xD20, the word from which
      // the per-frame process takes its first hook.
      EXPECT_EQ(rt::read32(c, kItemRecord + 0xD20), 0x802F258Cu);
      EXPECT_EQ(t.f.calls_to(kPlayer)[0].arg(3), kItem);
      EXPECT_EQ(t.f.calls_to(kPlayer)[0].arg(4), kGObj);
    }
  }
}

TEST(PuvelSpitFromItsState, TheRecordReachesTheSpatObjectAndItsReachTheRelease) {
  for (const u32 anim : {0x800F7700u, 0x800F78B8u}) {
    // The second value stands for a spawn that makes no object; the release must still follow.
    for (const u32 made : {kSpat, 0u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << anim << " " << made);
      Inhale t;
      const bool air = anim == 0x800F78B8u;
      t.plant(anim, {kMouthWord, kBoneIndex, kJointPosition, kSpit, kRelease, kFramesLeft, air ? kFall : kIdle},
              {kSpit, kRelease});
      t.answer(kBoneIndex, 2);
      t.f.set_u32(kParts + 0x20, kJoint3);
      t.attr(0x88, 4.0f);
      t.attr(0x8C, 5.0f);
      t.attr(0x68, 6.0f);
      t.set_field(0x2C, -1.0f);
      t.f.set_u32(kFighter + 0x1A60, kItem);
      t.f.set_u32(kFighter + 0x1A64, 9);
      t.f.set_u32(kFighter + 0x2200, 1);
      t.f.set_u32(kItemRecord + 0xD00, kGObj);
      t.f.set_u32(kItemRecord + 0xD60, 0xCAFE);
      std::vector<u32> desc;
      // Copies the 0x48 bytes of the spawn record while the call is being made, and before r3,
      // which points to it, is overwritten with the answer.
      t.stand_in(kSpawn, [&desc, made](rt::Cpu& cpu) {
        for (u32 i = 0; i < 0x48; i += 4) desc.push_back(rt::read32(cpu, cpu.regs.gpr[3] + i));
        cpu.regs.gpr[3] = made;
      });
      // One third has no exact single, so the check on the statistics call can see whether the
      // reach was rounded on its way.
      t.stand_in(kReach, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {1.0 / 3.0, 1.0 / 3.0}; });
      t.run(anim);
      std::vector<u32> calls = {kMouthWord, kBoneIndex, kJointPosition, kSpawn};
      // Only a spawned object gets its life, its state change and the reach query. With a null
      // answer the spit goes straight to the release.
      if (made) calls.insert(calls.end(), {kLife, kOffFloor, kEnter, kReach});
      calls.insert(calls.end(), {kStats0, kStats1, kSlot, kRemove, kFramesLeft, air ? kFall : kIdle});
      EXPECT_EQ(t.order(), calls);
      // 0x48 / 4 = 18 words. A second spawn would make it 36 and a missing one 0, and the indexing
      // below needs the words to be there.
      ASSERT_EQ(desc.size(), 18u);
      EXPECT_EQ(desc[0x08 / 4], 53u);
      // The attribute 4 times the facing -1 gives -4.
      EXPECT_EQ(desc[0x2C / 4], ft_state_test::bits(-4.0f));
      EXPECT_EQ(desc[0x30 / 4], 0u);
      EXPECT_EQ(desc[0x38 / 4], ft_state_test::bits(-1.0f));
      EXPECT_EQ(desc[0x00 / 4], kGObj);
      rt::Cpu& c = t.f.cpu();
      const auto stats = t.f.calls_to(kStats1)[0];
      EXPECT_EQ(stats.arg(3), kGObj);
      EXPECT_EQ(stats.arg(4), kItem);
      if (made) {
        EXPECT_EQ(t.f.calls_to(kLife)[0].arg(3), kSpat);
        EXPECT_EQ(t.f.calls_to(kLife)[0].farg(1), 6.0);
        EXPECT_EQ(single_at(c, kSpatRecord + 0xDD4), 5.0f);
        EXPECT_EQ(stats.farg(1), f64(f32(1.0 / 3.0)));
      } else {
        // Without an object no reach was asked for, and the release reports zero.
        EXPECT_EQ(stats.farg(1), 0.0);
      }
      // The spit state releases with flag 0: the end reason stays.
      EXPECT_EQ(rt::read32(c, kItemRecord + 0xD60), 0xCAFEu);
      // The release clears the link to the fighter that was set to kGObj above.
      EXPECT_EQ(rt::read32(c, kItemRecord + 0xD00), 0u);
      EXPECT_EQ(t.f.calls_to(kRemove)[0].arg(3), kItem);
    }
  }
}

}  // namespace
}  // namespace item_puvel_capture_spit_callers_test
}  // namespace korv::game::item_puvel_capture_spit_callers_test
