// The falling tools on the port fixture: the creation's descriptor and the
// order of its stores, the asserts of the falling spin and the reflection,
// the resting entries' values and order, the flicker, and the received
// hit's arguments to its callees.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_kind_port.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_tools_rest_and_hit_test {
namespace item_tools_rest_and_hit_test {
namespace {

// Exercises the falling tools by planting parameters, running one entry point, and then reading
// the call log and the ordered log of memory writes. ToolsPort prepares an item whose type is 4
// and fills the matching row of the parameter table, so the expected speeds and timers follow from
// the values in its constructor. Most callees are recorded stubs, and some of them check memory
// while the caller is still running, which fixes the order of a store against a call. Later steps
// in a test often start from what earlier ones left behind.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kP = 0x80630000;
constexpr u32 kJoint = 0x80650000, kFighter = 0x80660000, kPlace = 0x80670000;

constexpr u32 kBonePos = 0x800866DC, kIsFighter = 0x80086960, kSpawn = 0x80268B18, kEnter = 0x80268E5C,
              kOffFloor = 0x8026B3A8, kShow = 0x8026BB20, kHide = 0x8026BB44, kStageStep = 0x8026DAA8,
              kSetDamage = 0x80272460, kAccelerate = 0x80272860, kReverse = 0x80273030, kPose = 0x80273670,
              kLife = 0x80275158, kHitboxesOff = 0x802756D0, kToUnsigned = 0x803228C0, kDirty = 0x803732E8,
              kAssert = 0x80388220;
constexpr u32 kCreate = 0x802EEFA8, kSetUp = 0x802EF098, kAnim4 = 0x802EF128, kRest = 0x802EF320, kAnim9 = 0x802EF3C4,
              kColl9 = 0x802EF46C, kLaunch = 0x802EF548, kClanked = 0x802EF724, kHitShield = 0x802EF7CC,
              kAbsorbed = 0x802EF874, kReflected = 0x802EF944;

// Thrown by the assert stub to unwind out of the guest call, since code after a failed assertion
// must not run on.
struct AssertStop {};

struct ToolsPort : ::testing::Test, item_kind_port::KindPort {
  ToolsPort() {
    f.register_unit("vantor/it/kinds/ittools");
    for (const u32 s :
         {kBonePos, kEnter, kOffFloor, kShow, kHide, kAccelerate, kReverse, kPose, kLife, kHitboxesOff, kDirty, kSetUp})
      f.stub(s);
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kP);
    f.set_f32(kP + 0x00, 240.0f);
    // The resting life: 7.9 is cut to 7 and then made even, which gives the 6.0 expected in the
    // tests below.
    f.set_f32(kP + 0x04, 7.9f);
    f.set_f32(kP + 0x08, 0.5f);
    f.set_u32(kP + 0x0C, 0xFFFFFFF0);
    f.set_u32(kItem + 0xDD4, 4);
    // Rows are 28 bytes long and start 0x10 into the parameters, so type 4, planted in the item
    // above, has its row at 0x10 + 112 = 0x80.
    const u32 e = kP + 0x10 + 28 * 4;
    // The upward speed of a launch.
    f.set_f32(e + 0x00, 6.0f);
    // The angle added by each step of the falling spin.
    f.set_f32(e + 0x0C, 0.25f);
    // The limit on sideways speed up to which a hit still launches the tool.
    f.set_f32(e + 0x14, 3.0f);
    f.set_f32(e + 0x18, 0.5f);
    f.set_f32(kItem + 0x2C, 1.0f);
  }
  // Runs a routine that must end in an assertion. sites lists its callees in the order of its call
  // sites, with repeats, so the same assert can appear several times.
  u32 run_stopped(u32 fn, std::initializer_list<u32> sites) {
    item_smoke::plant(f, fn, sites);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_THROW(f.call(fn), AssertStop);
    return f.cpu().regs.gpr[1];
  }
  // Expects exactly one assertion and compares its line and text. The first argument is the same
  // for all the assertions checked here.
  void expect_assert(u32 line, u32 text) {
    const auto calls = f.calls_to(kAssert);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), 0x804D5718u);
    EXPECT_EQ(calls[0].arg(4), line);
    EXPECT_EQ(calls[0].arg(5), text);
  }
};

TEST_F(ToolsPort, CreationWritesItsDescriptorInOrder) {
  f.set_f32(kPlace, 1.5f);
  f.set_f32(kPlace + 4, -2.5f);
  f.set_f32(kPlace + 8, 3.5f);
  u32 desc = 0;
  // The descriptor lives in the creation's stack frame, so its address is caught here, while the
  // call is running.
  f.stub(kSpawn, [&desc](rt::Cpu& c) {
    desc = c.regs.gpr[3];
    c.regs.gpr[3] = kGObj;
  });
  // The flag byte's other bits are kept.
  f.set_u8(testing::kStackTop - 120 + 0x20 + 0x44, 0x35);
  item_smoke::plant(f, kCreate, {kSpawn, kSetUp});
  f.clear_calls();
  f.cpu().regs.gpr[3] = kPlace;
  f.cpu().regs.gpr[4] = 0x83;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  log = f.call(kCreate);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  // The frame is 120 bytes and the descriptor starts 0x20 into it, which is also where the flag
  // byte was planted before the call.
  ASSERT_EQ(desc, testing::kStackTop - 120 + 0x20);
  EXPECT_EQ(u32_at(desc + 0x08), 230u);
  EXPECT_EQ(f32_at(desc + 0x14), 1.5f);
  EXPECT_EQ(f32_at(desc + 0x20), 1.5f);
  EXPECT_EQ(f32_at(desc + 0x28), 3.5f);
  EXPECT_EQ(f32_at(desc + 0x38), -1.0f);
  EXPECT_EQ(rt::read16(f.cpu(), desc + 0x3C), 0u);
  // 0x35 with the top bit set is 0xB5, so the creation sets one bit and leaves the others.
  EXPECT_EQ(u8_at(desc + 0x44), 0xB5u);
  EXPECT_EQ(f.calls_to(kSetUp).at(0).arg(4), 0x83u);
  // kind, second position, position, facing, the halfword, velocity z y x,
  // owner, the word read back, the flag byte, +0x40.
  const std::vector<u32> want = {0x08, 0x20, 0x24, 0x28, 0x14, 0x18, 0x1C, 0x38,
                                 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40};
  // The offsets come in the order of the stores. Comparing the whole list also catches a store
  // that is extra, repeated or left out.
  std::vector<u32> got;
  for (const u32 o : stores_within(desc, 0x48)) got.push_back(o);
  EXPECT_EQ(got, want);
}

TEST_F(ToolsPort, FallingSpinAssertsWithoutAJointOrOnALockedOne) {
  f.stub(kRest);
  f.set_u32(kGObj + 0x28, 0);
  run_stopped(kAnim4, {kAssert, kAssert, kAssert, kDirty, kRest});
  expect_assert(745, 0x804D5720);

  f.set_u32(kGObj + 0x28, kJoint);
  f.set_u32(kJoint + 0x14, 0x00020000);
  run_stopped(kAnim4, {kAssert, kAssert, kAssert, kDirty, kRest});
  expect_assert(682, 0x803F9300);
  // A PowerPC call is four bytes long, so a return offset of 12 is the word after the third one:
  // the last of the three assert sites is the one that stopped.
  EXPECT_EQ(testing::return_offsets(f, kAnim4, kAssert), (std::vector<u32>{12}));

  f.set_u32(kGObj + 0x28, 0);
  run_stopped(kReflected, {kReverse, kAssert, kAssert, kDirty});
  expect_assert(660, 0x804D5720);
  // The reversal runs before the joint is looked at, so it is in the log even though the routine
  // then stops.
  EXPECT_EQ(f.calls_to(kReverse).size(), 1u);

  // The joint still holds the 0x00020000 flag planted above, and this second stop depends on it.
  f.set_u32(kGObj + 0x28, kJoint);
  run_stopped(kReflected, {kReverse, kAssert, kAssert, kDirty});
  expect_assert(661, 0x803F9300);
}

TEST_F(ToolsPort, FallingSpinLastFrameStillTurns) {
  f.stub(kRest);
  f.set_f32(kJoint + 0x24, 1.0f);
  f.set_f32(kItem + 0xD44, 1.0f);
  // With 0x40 set, the turned joint is not handed to kDirty, so the rest is the only call
  // expected.
  f.set_u32(kJoint + 0x14, 0x40);
  EXPECT_EQ(call(kAnim4, {kAssert, kAssert, kAssert, kDirty, kRest}, kGObj), 0u);
  // The timer runs out on this step, yet the angle still goes from 1.0 to 1.25 before the rest is
  // entered.
  EXPECT_EQ(f32_at(kJoint + 0x24), 1.25f);
  // The stubbed rest does not load a new life, so the zero left by the countdown can be seen.
  EXPECT_EQ(f32_at(kItem + 0xD44), 0.0f);
  EXPECT_EQ(targets(), (std::vector<u32>{kRest}));
}

TEST_F(ToolsPort, RestingEntriesZeroTheVelocityAndMakeTheLifeEven) {
  struct Case {
    f32 life, want;
  };
  for (const u32 fn : {kRest, kClanked, kHitShield, kAbsorbed}) {
    // The life is cut to an integer, limited to the signed 32-bit range, reduced to 16 bits and
    // made even. So -3.5 becomes -3, then 0xFFFC or 65532; 3e9 stops at 0x7FFFFFFF and gives
    // 65534; -3e9 stops at 0x80000000 and gives 0.
    for (const Case k :
         {Case{7.9f, 6.0f}, Case{-3.5f, 65532.0f}, Case{3e9f, 65534.0f}, Case{-3e9f, 0.0f}, Case{1.0f, 0.0f}}) {
      SCOPED_TRACE(fn);
      SCOPED_TRACE(k.life);
      f.set_f32(kP + 0x04, k.life);
      f.set_f32(kItem + 0x40, 5.0f);
      f.set_f32(kItem + 0x44, -5.0f);
      f32 seen = -1.0f;
      // Reads the timer from inside the state entry, which proves that the life is stored before
      // the call and not after it.
      f.stub(kEnter, [this, &seen](rt::Cpu& c) {
        EXPECT_EQ(c.regs.gpr[4], 9u);
        EXPECT_EQ(c.regs.gpr[5], 2u);
        seen = f32_at(kItem + 0xD44);
      });
      const u32 r3 = call(fn, {kHitboxesOff, kOffFloor, kEnter}, kGObj);
      // The rest's own r3 is left unchecked; the three event handlers must give 0 so that the item
      // stays.
      if (fn != kRest) {
        EXPECT_EQ(r3, 0u);
      }
      EXPECT_EQ(targets(), (std::vector<u32>{kHitboxesOff, kOffFloor, kEnter}));
      EXPECT_EQ(seen, k.want);
      // The absorbed handler clears the timer again after entering the state, while the others
      // keep the life.
      EXPECT_EQ(f32_at(kItem + 0xD44), fn == kAbsorbed ? 0.0f : k.want);
      const std::vector<u32> item = stores_within(kItem, 0x1000);
      // Guards the three-element range taken below. The required order is y velocity, x velocity,
      // then timer.
      ASSERT_GE(item.size(), 3u);
      EXPECT_EQ(std::vector<u32>(item.begin(), item.begin() + 3), (std::vector<u32>{0x44, 0x40, 0xD44}));
    }
  }
}

TEST_F(ToolsPort, RestingContactReentersOnlyWhileMoving) {
  answer(kStageStep, 2);
  f.set_f32(kItem + 0x40, 0.0f);
  // This is minus zero, which compares equal to zero. A test of the bits would take the tool for
  // moving.
  f.set_u32(kItem + 0x44, 0x80000000);
  EXPECT_EQ(call(kColl9, {kStageStep, kHitboxesOff, kOffFloor, kEnter}, kGObj), 0u);
  // A tool at rest does not even ask for the stage step.
  EXPECT_TRUE(f.calls().empty());
  f.set_f32(kItem + 0x40, -0.5f);
  EXPECT_EQ(call(kColl9, {kStageStep, kHitboxesOff, kOffFloor, kEnter}, kGObj), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kStageStep, kHitboxesOff, kOffFloor, kEnter}));
  EXPECT_EQ(f32_at(kItem + 0xD44), 6.0f);
  answer(kStageStep, 4);
  // Entering the rest has just cleared the speed, so it is planted again; otherwise the early
  // return would hide the effect of answer 4.
  f.set_f32(kItem + 0x40, -0.5f);
  call(kColl9, {kStageStep, kHitboxesOff, kOffFloor, kEnter}, kGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kStageStep}));
}

TEST_F(ToolsPort, FlickerAndRemoval) {
  struct Case {
    f32 timer;
    u32 result;
    std::vector<u32> calls;
  };
  // Counted down by one, the first four timers read 3, 2, 1 and 4. The bit worth 2 is set in 3 and
  // 2, which are shown, and clear in 1 and 4, which are hidden, so the tool changes every two
  // steps.
  for (const Case& k : {Case{4.0f, 0, {kShow, kPose}}, Case{3.0f, 0, {kShow, kPose}}, Case{2.0f, 0, {kHide}},
                        Case{5.0f, 0, {kHide}}, Case{1.0f, 1, {}}, Case{0.25f, 1, {}}}) {
    SCOPED_TRACE(k.timer);
    f.set_f32(kItem + 0xD44, k.timer);
    EXPECT_EQ(call(kAnim9, {kShow, kPose, kHide}, kGObj), k.result);
    EXPECT_EQ(targets(), k.calls);
    if (k.result == 1) {
      // A timer of 0.25 ends at exactly zero and does not go negative.
      EXPECT_EQ(f32_at(kItem + 0xD44), 0.0f);
    }
    if (!f.calls_to(kPose).empty()) {
      EXPECT_EQ(f.calls_to(kPose)[0].arg(4), 9u);
      EXPECT_EQ(f.calls_to(kPose)[0].farg(1), 0.0);
    }
  }
}

TEST_F(ToolsPort, ReceivedHitHandsItsCalleesTheirArguments) {
  f.set_f32(kItem + 0x40, -3.0f);  // at the limit: still launched
  f.set_f32(kItem + 0xD48, 123.0f);
  f.set_u32(kItem + 0xCEC, kFighter);
  f.set_u32(kItem + 0xCA0, 0xFFFFFFFE);  // -2
  f.set_f32(kItem + 0x5E0, 11.0f);
  f.set_f32(kItem + 0x4C, 4.0f);
  answer(kIsFighter, 1);
  f.stub(kBonePos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x40A00000); });  // x 5.0
  f.stub(kToUnsigned, [](rt::Cpu& c) {
    EXPECT_EQ(c.regs.fpr[1].ps0, 10.0);
    c.regs.gpr[3] = 10;
  });
  // This is the field at 0x5E0, planted as 11.0 above. The launch has to read it again after this
  // call: 13.0 gives a speed of 2.0, while the old 11.0 would give 1.0.
  f.stub(kSetDamage, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x0C, 0x41500000); });  // 13.0
  call(kLaunch, {kIsFighter, kBonePos, kToUnsigned, kSetDamage}, kGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kIsFighter, kBonePos, kToUnsigned, kSetDamage}));
  EXPECT_EQ(f.calls_to(kIsFighter)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kBonePos)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kBonePos)[0].arg(4), f.calls_to(kBonePos)[0].sp + 0x10);
  // The call is made from a 72-byte frame, and the bone's position is written 0x10 into it.
  EXPECT_EQ(f.calls_to(kBonePos)[0].sp, testing::kStackTop - 72);
  const auto damage = f.calls_to(kSetDamage)[0];
  EXPECT_EQ(damage.arg(3), kItem + 0x5D4);
  EXPECT_EQ(damage.arg(4), 10u);
  EXPECT_EQ(damage.arg(5), kGObj);
  EXPECT_EQ(f32_at(kItem + 0xD44), 123.0f);
  // The fighter on the right: launched left, by (1 + 13 - 10) * 0.5.
  EXPECT_EQ(f32_at(kItem + 0x40), -2.0f);
  EXPECT_EQ(f32_at(kItem + 0x44), 6.0f);

  // The next single above the limit of 3.0. It is refused before any call, and the timer keeps its
  // 1.0.
  f.set_f32(kItem + 0x40, 3.0000002f);
  f.set_f32(kItem + 0xD44, 1.0f);
  call(kLaunch, {kIsFighter, kBonePos, kToUnsigned, kSetDamage}, kGObj);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(f32_at(kItem + 0xD44), 1.0f);

  f.set_f32(kItem + 0x40, 0.0f);
  answer(kIsFighter, 0);
  call(kLaunch, {kIsFighter, kBonePos, kToUnsigned, kSetDamage}, kGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kIsFighter}));
  // A hit by something other than a fighter still renews the timer but leaves the speed as it was.
  EXPECT_EQ(f32_at(kItem + 0xD44), 123.0f);
  EXPECT_EQ(f32_at(kItem + 0x40), 0.0f);

  // Any nonzero answer is a fighter attacker.
  answer(kIsFighter, 0x80000000);
  // The damage field still holds the 13.0 written by the earlier stub, so this one no longer
  // insists on an argument of 10.0.
  f.stub(kToUnsigned, [](rt::Cpu& c) { c.regs.gpr[3] = 10; });
  call(kLaunch, {kIsFighter, kBonePos, kToUnsigned, kSetDamage}, kGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kIsFighter, kBonePos, kToUnsigned, kSetDamage}));
  EXPECT_EQ(f.calls_to(kBonePos)[0].arg(3), kFighter);
}

// With the fighter library's own classifier test in place of a stand-in:
// only a GObj whose halfword classifier is 4 counts as the attacker.
TEST_F(ToolsPort, ReceivedHitWithTheFighterTest) {
  // Registering this unit runs the real classifier test in place of a stub, so kIsFighter does not
  // appear among the recorded calls.
  f.register_unit("vantor/ft/ftlib");
  f.stub(kBonePos);
  f.stub(kToUnsigned, [](rt::Cpu& c) { c.regs.gpr[3] = 7; });
  f.stub(kSetDamage);
  struct Case {
    u16 classifier;
    bool fighter;
  };
  // The rejected values each catch a narrower reading: 0x8004 and 0x0104 have 4 in the low byte,
  // 0x0400 has it in the high byte, and 6 has the bit for 4 set.
  for (const Case k : {Case{4, true}, Case{0x8004, false}, Case{0x0104, false}, Case{0x0400, false}, Case{6, false}}) {
    SCOPED_TRACE(k.classifier);
    f.set_u16(kFighter, k.classifier);
    // The next halfword holds 4 in each case, so reading from the wrong offset would accept them
    // all.
    f.set_u16(kFighter + 2, 4);
    f.set_u32(kItem + 0xCEC, kFighter);
    f.set_f32(kItem + 0x40, 0.0f);
    f.set_f32(kItem + 0xD48, 50.0f);
    call(kLaunch, {kIsFighter, kBonePos, kToUnsigned, kSetDamage}, kGObj);
    EXPECT_EQ(targets(), k.fighter ? (std::vector<u32>{kBonePos, kToUnsigned, kSetDamage}) : std::vector<u32>{});
    // The timer is renewed whether or not the attacker is a fighter.
    EXPECT_EQ(f32_at(kItem + 0xD44), 50.0f);
  }
}

}  // namespace
}  // namespace item_tools_rest_and_hit_test
}  // namespace korv::game::item_tools_rest_and_hit_test
