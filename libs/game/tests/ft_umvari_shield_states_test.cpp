// Umvari's own shield, what the guard-hit and dodge tables leave: the
// start and reflect animations (the single-precision frame count, the break
// turning the shield body off, the display update until the end), the
// release animation, the held and release entries with their call order and
// arguments, the fresh reflect entry (its flags, timers, start values and
// the placed joint), and the callbacks that only forward.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <tuple>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_umvari_shield_states_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Entry points of the routines under test. The two that raise the shield, kStartAnim and
// kReflectAnim, share one case table below because the expected calls differ only by kTimers,
// which the reflect one makes first.
constexpr u32 kStartAnim = 0x8012C030, kHeldEntry = 0x8012C1D4, kReleaseEntry = 0x8012C49C;
constexpr u32 kReleaseAnim = 0x8012C54C, kFreshReflect = 0x8012C914, kReflectCallback = 0x8012CACC;
constexpr u32 kReflectAnim = 0x8012CAD0;
constexpr u32 kPartsFlag = 0x80074B0C, kHurtState = 0x8007B0C0, kBoneIndex = 0x8007500C, kHurtInit = 0x8007B5AC;
constexpr u32 kSpawn = 0x800676F0, kGuardColl = 0x80092450, kShieldSize = 0x80091D58, kRelease = 0x80092BCC;
constexpr u32 kShieldUpdate = 0x800925A4, kToHeld = 0x800928CC, kShieldValue = 0x8012B8A4;
constexpr u32 kTimers = 0x80093BC0, kFramesLeft = 0x8006F238, kWait = 0x8008A2BC, kAnimStep = 0x8006EBA4;
constexpr u32 kAnimSetup = 0x8006FA58, kReflectSetup = 0x8009370C, kSound = 0x80088148, kDirty = 0x803732E8;
constexpr u32 kAssert = 0x80388220;
// Addresses picked for the records the fixture links together. kShieldJoint is the joint the code
// must find through them: byte 0x9A in the kind record selects entry 0x9A of the parts table, and
// the constructor gives entry i the joint 0x80700000 + 0x100 * i, here 0x80709A00. If the byte or
// that formula changes, this constant has to follow.
constexpr u32 kKindData = 0x80640000, kKindRecord = 0x80641000, kParts = 0x80642000, kAnimRecord = 0x80643000;
constexpr u32 kShieldJoint = 0x80700000 + 0x100 * 0x9A;

// Builds the text fighter_stores() gives for a full-word store: the absolute address, then eight
// hex digits. Whole lists are compared as text, so a byte store, which shows two digits, or a
// change of order fails the match.
std::string store(u32 offset, u32 value) { return fmt::format("{:08X}: {:08X}", kFighter + offset, value); }

struct UmvariShieldStates : ft_state_test::FighterStateFixture {
  UmvariShieldStates() {
    f.register_unit("vantor/ft/kinds/ftUmvari/ftumvariguard");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 8, kKindRecord);
    f.set_u8(kKindRecord + 0x11, 0x9A);
    f.set_u32(kFighter + 0x5E8, kParts);
    // Entries are 16 bytes apart with the joint pointer in their first word. Giving every entry a
    // different joint makes a wrong index show up as a wrong pointer.
    for (u32 i = 0; i < 0x100; ++i) f.set_u32(kParts + 16 * i, 0x80700000 + 0x100 * i);
    // Three different values, so a swapped component shows in the description the held entry
    // builds. 1e-38f lies below the smallest normal single, about 1.18e-38, so the bit comparison
    // there would also catch it being flushed to zero.
    f.set_f32(0x803B75C0, -0.5f);
    f.set_f32(0x803B75C4, 3.25f);
    f.set_f32(0x803B75C8, 1e-38f);
  }
  // googletest leaves TestBody pure virtual; defining it here lets the tests create the fixture as
  // a plain local, one per case, while TEST_F still overrides it in its own subclass.
  void TestBody() override {}
  // The list holds the calls of every path, not of one run: break, display update and end are all
  // planted, and the answers given to kShieldUpdate and kFramesLeft decide which are reached.
  void plant_raising(u32 fn) {
    std::vector<u32> calls = {kRelease, kShieldUpdate, kPartsFlag,   kHurtState, kBoneIndex,
                              kSpawn,   kFramesLeft,   kShieldValue, kToHeld};
    if (fn == kReflectAnim) calls.insert(calls.begin(), kTimers);
    plant(fn, calls);
  }
};

TEST_F(UmvariShieldStates, TheRaisingAnimationsCountBreakOrHoldTheDisplayUntilTheEnd) {
  // The odd words show that whole values are tested: 0x100 from the shield update has an empty low
  // byte yet still breaks, and 0x80000000 frames left still counts as time remaining. 16777216 is
  // 2^24, where adding one in single precision rounds back to the same number, so the count stands
  // still. The break rows answer 1 and 0 frames left, and neither matters, because a break returns
  // before kFramesLeft is asked.
  struct Case {
    f32 count, counted;
    u32 broke, left;
    std::vector<u32> after;
  } const cases[] = {
      {0.0f, 1.0f, 0, 1, {kFramesLeft, kShieldValue}},
      {0.1f, f32(0.1f + 1.0f), 0, 0x80000000, {kFramesLeft, kShieldValue}},
      {16777216.0f, 16777216.0f, 0, 0, {kFramesLeft, kToHeld}},
      {-1.0f, 0.0f, 1, 1, {kPartsFlag, kHurtState, kBoneIndex, kSpawn}},
      {3.0f, 4.0f, 0x100, 0, {kPartsFlag, kHurtState, kBoneIndex, kSpawn}},
  };
  for (const u32 fn : {kStartAnim, kReflectAnim}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << c.count << " " << c.broke << " " << c.left);
      UmvariShieldStates t;
      t.plant_raising(fn);
      t.answer(kShieldUpdate, c.broke);
      t.answer(kFramesLeft, c.left);
      t.answer(kBoneIndex, 0x11);
      t.set_field(0x2340, c.count);
      t.run(fn);
      std::vector<u32> expected = {kRelease, kShieldUpdate};
      if (fn == kReflectAnim) expected.insert(expected.begin(), kTimers);
      expected.insert(expected.end(), c.after.begin(), c.after.end());
      EXPECT_EQ(t.order(), expected);
      for (const auto& call : t.f.calls()) {
        // kBoneIndex is left out because it takes the fighter, not the object, as its first
        // argument; the release entry test checks that.
        if (call.target != kBoneIndex) {
          EXPECT_EQ(call.arg(3), kGObj) << std::hex << call.target;
        }
      }
      // Compared as bits so that -1 plus 1 must give positive zero, and the 0.1 row must match the
      // single-precision sum exactly. The next check makes this the one direct store into the
      // fighter, on the break path too.
      EXPECT_EQ(bits(t.field(0x2340)), bits(c.counted));
      EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{store(0x2340, bits(c.counted))}));
      if (c.broke) {
        const auto flag = t.f.calls_to(kPartsFlag).at(0);
        EXPECT_EQ(flag.arg(3), kGObj);
        EXPECT_EQ(flag.arg(4), 0u);
        EXPECT_EQ(flag.arg(5), 0u);
        EXPECT_EQ(t.f.calls_to(kHurtState).at(0).arg(4), 0u);
        const auto spawn = t.f.calls_to(kSpawn).at(0);
        EXPECT_EQ(spawn.arg(6), 1231u);
        // The answered index 0x11 leads through the parts table to 0x80700000 + 0x11 * 0x100, so
        // the effect is placed on the joint that was looked up.
        EXPECT_EQ(spawn.arg(7), 0x80700000u + 0x1100);
        EXPECT_FALSE(spawn.float_args());
      }
    }
  }
}

TEST_F(UmvariShieldStates, TheReleaseAnimationCountsAndEndsStanding) {
  // The count goes from 7 to 8 whether or not frames are left; only the answer 0 leads on to
  // kWait.
  for (const u32 left : {1u, 0u}) {
    UmvariShieldStates t;
    t.plant(kReleaseAnim, {kFramesLeft, kWait});
    t.answer(kFramesLeft, left);
    t.set_field(0x2340, 7.0f);
    t.run(kReleaseAnim);
    EXPECT_EQ(t.field(0x2340), 8.0f);
    ASSERT_EQ(t.f.calls_to(kWait).size(), left ? 0u : 1u);
    if (!left) {
      EXPECT_EQ(t.f.calls_to(kWait)[0].arg(3), kGObj);
    }
    EXPECT_EQ(t.f.calls_to(kFramesLeft).at(0).arg(3), kGObj);
  }
}

TEST_F(UmvariShieldStates, TheHeldEntryBuildsTheShieldCapsule) {
  plant(kHeldEntry,
        {kChangeMotionState, kAnimSetup, kPartsFlag, kHurtState, kHurtInit, kGuardColl, kShieldValue, kShieldSize});
  f.set_u32(kFighter + 0x108, kAnimRecord);
  f.set_u32(kAnimRecord + 8, 0x80ABCDEF);
  // Starting from all bits set shows that the entry clears bit 0x08 and keeps the other seven,
  // which leaves 0xF7.
  f.set_u8(kFighter + 0x221E, 0xFF);
  std::vector<u32> desc;
  // The description lives in the routine's own frame, so its ten words are copied while kHurtInit
  // is being called; after the run that memory may hold something else.
  stand_in(kHurtInit, [&desc](rt::Cpu& c) {
    for (u32 i = 0; i < 10; ++i) desc.push_back(rt::read32(c, c.regs.gpr[5] + 4 * i));
  });
  run(kHeldEntry);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kAnimSetup, kPartsFlag, kHurtState, kHurtInit, kGuardColl,
                                       kShieldValue, kShieldSize}));
  const auto changes = state_changes();
  EXPECT_EQ(changes.at(0).state, 342u);
  EXPECT_EQ(changes[0].flags, 0u);
  EXPECT_EQ(changes[0].frame, 0.0);
  EXPECT_EQ(changes[0].rate, 1.0);
  EXPECT_EQ(changes[0].blend, 0.0);
  EXPECT_EQ(changes[0].partner, 0u);
  const auto setup = f.calls_to(kAnimSetup).at(0);
  EXPECT_EQ(setup.arg(3), kFighter);
  EXPECT_EQ(setup.arg(4), 1u);
  EXPECT_EQ(setup.arg(5), 0x80ABCDEFu);
  const auto flag = f.calls_to(kPartsFlag).at(0);
  EXPECT_EQ(flag.arg(3), kGObj);
  EXPECT_EQ(flag.arg(4), 0u);
  EXPECT_EQ(flag.arg(5), 1u);
  EXPECT_EQ(f.calls_to(kHurtState).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kHurtState).at(0).arg(4), 2u);
  const auto init = f.calls_to(kHurtInit).at(0);
  EXPECT_EQ(init.arg(3), kFighter);
  EXPECT_EQ(init.arg(4), kFighter + 0x11A0);
  EXPECT_EQ(init.arg(5), init.sp + 0x34);
  // The part index from the kind record comes first, then two ones, the three planted constants
  // twice over, and 1.0.
  EXPECT_EQ(desc, (std::vector<u32>{0x9A, 1, 1, bits(-0.5f), bits(3.25f), bits(1e-38f), bits(-0.5f), bits(3.25f),
                                    bits(1e-38f), bits(1.0f)}));
  EXPECT_EQ(f.calls_to(kGuardColl).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kShieldValue).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kShieldSize).at(0).arg(3), kFighter);
  EXPECT_EQ(byte(0x221E), 0xF7);
  // The 16 cleared bytes below the description, then their first byte again.
  const u32 area = init.sp + 0x24;
  // Stores are broken up into byte offsets, so the check does not depend on their width. The area
  // runs from 0x24 to 0x34, where the description starts; 16 bytes and the repeated first one make
  // the 17 expected below.
  std::vector<u32> cleared;
  for (const auto& e : log)
    if (e.addr >= area && e.addr < area + 0x10)
      for (u32 k = 0; k < e.data.size(); ++k) {
        EXPECT_EQ(e.data[k], 0u);
        cleared.push_back(e.addr - area + k);
      }
  ASSERT_EQ(cleared.size(), 17u);
  EXPECT_EQ(cleared.back(), 0u);
}

TEST_F(UmvariShieldStates, TheReleaseEntryTurnsTheShieldBodyOffAfterTheChange) {
  plant(kReleaseEntry, {kChangeMotionState, kPartsFlag, kHurtState, kBoneIndex, kSpawn});
  // A different index from the one in the animation test, so the joint expected below, 0x80702200,
  // can only come from this answer.
  answer(kBoneIndex, 0x22);
  run(kReleaseEntry);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kPartsFlag, kHurtState, kBoneIndex, kSpawn}));
  EXPECT_EQ(state_changes().at(0).state, 343u);
  EXPECT_EQ(state_changes()[0].flags, 0u);
  EXPECT_EQ(state_changes()[0].frame, 0.0);
  EXPECT_EQ(f.calls_to(kPartsFlag).at(0).arg(5), 0u);
  EXPECT_EQ(f.calls_to(kHurtState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kBoneIndex).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kBoneIndex).at(0).arg(4), 4u);
  const auto spawn = f.calls_to(kSpawn).at(0);
  EXPECT_EQ(spawn.arg(3), kGObj);
  EXPECT_EQ(spawn.arg(4), kFighter + 0x60C);
  EXPECT_EQ(spawn.arg(5), 4u);
  EXPECT_EQ(spawn.arg(6), 1231u);
  EXPECT_EQ(spawn.arg(7), 0x80702200u);
  EXPECT_EQ(spawn.arg(8), kFighter + 0x1CC);
  EXPECT_FALSE(spawn.float_args());
}

TEST_F(UmvariShieldStates, TheFreshReflectEntrySetsUpAShieldFromTheStart) {
  // The joint flags decide whether kDirty is called after the joint is placed. Bit 0x40 alone
  // holds the call back and no flags at all let it through. With 0x00800000 set, 0x40 no longer
  // counts and the call returns, while 0x02000000 suppresses it even beside 0x00800000.
  struct Case {
    u32 flags;
    bool dirty;
  } const cases[] = {{0x40, false}, {0, true}, {0x00800040, true}, {0x02800000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    UmvariShieldStates t;
    t.plant(kFreshReflect, {kChangeMotionState, kAnimStep, kReflectSetup, kHurtState, kAssert, kAssert, kDirty,
                            kShieldValue, kShieldSize, kSound});
    t.common(0x268, -6.5f);
    t.common(0x2A4, 30.0f);
    t.common(0x2B4, 0.75f);
    // Of this byte the entry sets bits 0x70 and keeps 0x81, giving 0xF1. The byte at 0x221A must
    // not be stored to at all: the exact store list further down would show it.
    t.f.set_u8(kFighter + 0x221C, 0x81);
    t.f.set_u8(kFighter + 0x221A, 0x01);
    t.f.set_u32(kShieldJoint + 0x14, c.flags);
    // Junk goes into the joint's three words and the four timers first, so the zeros found later
    // must have been written by the entry.
    for (const u32 o : {0x38u, 0x3Cu, 0x40u}) t.f.set_u32(kShieldJoint + o, 0x7F7F7F7F);
    for (const u32 o : {0x234Cu, 0x2340u, 0x2364u, 0x2360u}) t.f.set_u32(kFighter + o, 0x80808080);
    t.run(kFreshReflect);
    EXPECT_EQ(t.order(), (c.dirty ? std::vector<u32>{kChangeMotionState, kAnimStep, kReflectSetup, kHurtState, kDirty,
                                                     kShieldValue, kShieldSize, kSound}
                                  : std::vector<u32>{kChangeMotionState, kAnimStep, kReflectSetup, kHurtState,
                                                     kShieldValue, kShieldSize, kSound}));
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, 345u);
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(change.frame, 0.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(t.f.calls_to(kAnimStep).at(0).arg(3), kGObj);
    const auto setup = t.f.calls_to(kReflectSetup).at(0);
    EXPECT_EQ(setup.arg(3), kGObj);
    EXPECT_EQ(setup.arg(4), kReflectCallback);
    EXPECT_EQ(t.f.calls_to(kHurtState).at(0).arg(3), kGObj);
    EXPECT_EQ(t.f.calls_to(kHurtState).at(0).arg(4), 1u);
    if (c.dirty) {
      EXPECT_EQ(t.f.calls_to(kDirty).at(0).arg(3), kShieldJoint);
    }
    for (const u32 o : {0x38u, 0x3Cu, 0x40u}) EXPECT_EQ(rt::read32(t.f.cpu(), kShieldJoint + o), 0u);
    const auto sound = t.f.calls_to(kSound).at(0);
    EXPECT_EQ(sound.arg(3), kFighter);
    EXPECT_EQ(sound.arg(4), 110u);
    EXPECT_EQ(sound.arg(5), 127u);
    EXPECT_EQ(sound.arg(6), 64u);
    EXPECT_EQ(t.f.calls_to(kShieldSize).at(0).arg(3), kFighter);
    EXPECT_EQ(t.byte(0x672), 254u);
    EXPECT_EQ(t.byte(0x221C), 0xF1u);
    EXPECT_EQ(t.byte(0x221A), 0x01u);
    std::vector<std::string> stores;
    // Stores to the flag byte at 0x221C are dropped from the list, so the number of steps used to
    // set its bits stays open; its final value is checked above. The rest must match in order,
    // with the common values 30, 0.75 and -6.5 going to 0x2354, 0x2358 and 0x2350.
    for (const auto& s : t.fighter_stores())
      if (s.rfind(fmt::format("{:08X}", kFighter + 0x221C), 0) != 0) stores.push_back(s);
    EXPECT_EQ(stores, (std::vector<std::string>{fmt::format("{:08X}: FE", kFighter + 0x672), store(0x2354, bits(30.0f)),
                                                store(0x2358, bits(0.75f)), store(0x234C, 0), store(0x2340, 0),
                                                store(0x2350, bits(-6.5f)), store(0x2364, 0), store(0x2360, 0)}));
    // The zero vector of the placed joint at its own place in the frame.
    const u32 v = t.f.calls_to(kShieldValue).at(0).sp + 0x08;
    // Just the store offsets are collected here, and they must run from the last component down to
    // the first. That the values are zero is shown by the joint words checked earlier.
    std::vector<u32> zeros;
    for (const auto& e : t.log)
      if (e.addr >= v && e.addr < v + 12) zeros.push_back(e.addr - v);
    EXPECT_EQ(zeros, (std::vector<u32>{8, 4, 0}));
  }
}

TEST_F(UmvariShieldStates, TheReflectCallbackAndTheHitStatesInputDoNothing) {
  for (const u32 fn : {kReflectCallback, 0x8012C80Cu}) {
    UmvariShieldStates t;
    // With a null object, a routine that read through its argument would go astray; these two must
    // return without a store or a call.
    t.f.cpu().regs.gpr[3] = 0;
    t.run(fn, 0);
    EXPECT_TRUE(t.log.empty());
    EXPECT_TRUE(t.f.calls().empty());
  }
}

TEST_F(UmvariShieldStates, TheForwardingCallbacksCallTheCommonOnes) {
  const std::pair<u32, u32> forwards[] = {
      {0x8012C194, 0x80092870}, {0x8012C1B4, 0x800928AC}, {0x8012C45C, 0x80092B70}, {0x8012C47C, 0x80092BAC},
      {0x8012C59C, 0x80099794}, {0x8012C5C0, 0x80092E10}, {0x8012C5E0, 0x80092E30}, {0x8012C810, 0x80093628},
      {0x8012C830, 0x8009365C}, {0x8012CBBC, 0x80093EC0}, {0x8012CBDC, 0x8009403C}, {0x8012CBFC, 0x80094078},
  };
  for (const auto& [fn, target] : forwards) {
    SCOPED_TRACE(::testing::Message() << std::hex << fn);
    UmvariShieldStates t;
    t.plant(fn, {target});
    // Taken before the run, so the check below can pin the forwarder's frame at exactly 8 bytes.
    const u32 sp = t.f.cpu().regs.gpr[1];
    t.run(fn);
    ASSERT_EQ(t.f.calls().size(), 1u);
    const auto call = t.f.calls_to(target).at(0);
    EXPECT_EQ(call.arg(3), kGObj);
    EXPECT_EQ(call.lr, t.site(fn, 0));
    EXPECT_EQ(call.sp, sp - 8);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_umvari_shield_states_test
