// The common shield on the port fixture: the guard input test's choice of
// entry, the per-frame drain and the break in its order, the release test
// before the actions out of the shield, the stun length and pushback, the
// reflect windows closing, the effect's transparency, and the stick nudge.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_guard_smoke_test {
namespace {

// Made-up guest addresses for the objects a test needs. The fighter is the one object at
// 0x8061xxxx, and fighter_stores relies on that prefix to pick its writes out of the log, so a new
// object placed in that range would show up in the expected store lists.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kCommonData = 0x80620000;
constexpr u32 kKindData = 0x80630000;
constexpr u32 kBones = 0x80630100;
constexpr u32 kParts = 0x80631000;
constexpr u32 kJoint = 0x80640000;
constexpr u32 kColours = 0x80650000;
constexpr u32 kCommonDataPointer = 0x804D6554;
constexpr u32 kColourTablePointer = 0x804D650C;
constexpr u32 kUnit = 0;

constexpr u32 kChangeState = 0x800693AC;
constexpr u32 kPlayerColour = 0x80036538;
constexpr u32 kEffectSpawn = 0x8005FDDC;
constexpr u32 kShieldBubble = 0x8007B1B8;
constexpr u32 kMarkDirty = 0x803732E8;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kPlaySfx = 0x80088148;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Encodes a PowerPC bl: the opcode with the link bit, plus the byte distance cut to 26 bits with
// the low two clear. From 0x80091A4C to 0x800939B4 the distance is 0x1F68, giving 0x48001F69. A
// backward call wraps in u32 and the mask leaves the right two's complement field. The target must
// lie within 32 MB.
u32 bl(u32 from, u32 to) { return 0x48000001u | ((to - from) & 0x03FFFFFCu); }

struct Guard : ::testing::Test {
  Guard() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Guard");
    f.set_u32(kGObj + 0x2C, kFighter);
    // The links go both ways: the object leads to the fighter at 0x2C, and the fighter's first
    // word leads back. Routines entered with either pointer can then reach the other.
    f.set_u32(kFighter, kGObj);
    f.set_u32(kCommonDataPointer, kCommonData);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 8, kBones);
    // Part number 2 selects the entry 2 x 16 = 32 bytes into the part table, which is why kJoint
    // is stored at kParts + 32. The effect and bubble checks later expect this joint and this
    // number.
    f.set_u8(kBones + 0x11, 2);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts + 32, kJoint);
    f.set_u32(kColourTablePointer, kColours);
    // Entry 1 of a table of four-byte colours. The effect test answers 1 for the player's colour
    // and expects 0x112233, so the fourth byte must not reach the effect.
    f.set_bytes(kColours + 4, {0x11, 0x22, 0x33, 0x44});
  }
  // The function's guest code: a bl to each callee in turn; the callees not
  // of the unit become stand-ins that return `result`.
  void plant(u32 function, const std::vector<u32>& callees, u32 result = 0) {
    // The order of the list matters: the call at position i sits at function + 4 * i and so
    // returns to function + 4 * i + 4. Tests that compare LR depend on this, and a callee used at
    // two sites has to be listed twice.
    for (u32 i = 0; i < callees.size(); ++i) f.set_u32(function + 4 * i, bl(function + 4 * i, callees[i]));
    f.set_u32(function + 4 * u32(callees.size()), 0x4E800020);
    for (const u32 c : callees)
      if (c != kUnit) f.stub(c, [result](rt::Cpu& cpu) { cpu.regs.gpr[3] = result; });
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  // The fighter's writes from the last run in the order they were made, as "address: value" text.
  // The number of hex digits shows the width, two for a byte and eight for a word, so a comparison
  // checks order, size and value together.
  std::vector<std::string> fighter_stores() const {
    std::vector<std::string> out;
    for (const std::string& s : testing::store_texts(log))
      if (s.rfind("8061", 0) == 0) out.push_back(s);
    return out;
  }
  // Replaces the log on each run, while f.calls() keeps growing over the whole test. That is why
  // tests that loop note the call count first and look only at what was added.
  void run(u32 addr, u32 r3 = kGObj) {
    f.cpu().regs.gpr[3] = r3;
    log = f.call(addr);
  }
  testing::PortFixture f;
  mem::WriteLog log;
};

TEST_F(Guard, InputTestPicksTheReflectingGuardTheGuardOrNothing) {
  constexpr u32 kTest = 0x80091A4C, kTestStoring = 0x80091AD8;
  constexpr u32 kReflect = 0x800939B4, kGuardOn = 0x800923B4;
  plant(kTest, {kReflect, kGuardOn});
  plant(kTestStoring, {kReflect, kGuardOn});
  // The limit for the counter at 0x672. The first case stays below it with 2, and the next two sit
  // exactly on it with 3.
  f.set_u32(kCommonData + 0x2A0, 3);
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 pressed;
    u8 counter;
    u32 held;
    f32 health;
    u32 entered;  // 0 none
  };
  // The first case enters the reflecting guard with nothing held and a health of 0, so that path
  // looks at neither. The plain guard needs the held bit and a health that is not equal to zero:
  // both zeros refuse, while -1 and NaN pass. A test for "greater than zero" would get those last
  // two wrong.
  for (const Case c : {Case{0x20, 2, 0, 0.0f, kReflect}, Case{0x40, 3, 0x80000000, 5.0f, kGuardOn},
                       Case{0x40, 3, 0, 5.0f, 0}, Case{0, 0, 0x80000000, 0.0f, 0}, Case{0, 0, 0x80000000, -0.0f, 0},
                       Case{0, 0, 0x80000000, -1.0f, kGuardOn}, Case{0, 0, 0x80000000, nan, kGuardOn}}) {
    for (const u32 fn : {kTest, kTestStoring}) {
      f.set_u32(kFighter + 0x668, c.pressed);
      f.set_u8(kFighter + 0x672, c.counter);
      f.set_u32(kFighter + 0x65C, c.held);
      f.set_u32(kFighter + 0x1998, bits(c.health));
      // A marker that must survive unless the storing variant really enters a guard. Then r4's
      // 0x1234 replaces it.
      f.set_u32(kFighter + 0x2360, 0xAAAA);
      const size_t before = f.calls().size();
      f.cpu().regs.gpr[4] = 0x1234;
      run(fn);
      const std::string what =
          fmt::format("{:#x} pressed {:#x} counter {} health {}", fn, c.pressed, c.counter, c.health);
      EXPECT_EQ(f.cpu().regs.gpr[3], c.entered != 0 ? 1u : 0u) << what;
      ASSERT_EQ(f.calls().size() - before, c.entered != 0 ? 1u : 0u) << what;
      if (c.entered != 0) {
        EXPECT_EQ(f.calls().back().target, c.entered) << what;
      }
      const u32 stored = fn == kTestStoring && c.entered != 0 ? 0x1234 : 0xAAAA;
      EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2360), stored) << what;
    }
  }
}

TEST_F(Guard, DrainCountsTheHoldDownAndABreakLaunchesInOrder) {
  constexpr u32 kUpdate = 0x800925A4, kBreakStats = 0x8003E0E8, kLaunch = 0x80098B20;
  plant(kUpdate, {kBreakStats, kLaunch, kPlaySfx});
  // The depth is (0.625 - 0.25) / (1 - 0.25) = 0.5, and halfway between 2 and 4 the drain factor
  // is 3. It uses the new depth, as the old 0.75 would not give 3. All values are exact in binary,
  // so the checks can use equality.
  f.set_u32(kCommonData + 0x10, bits(0.25f));
  f.set_u32(kCommonData + 0x2EC, bits(2.0f));
  f.set_u32(kCommonData + 0x2F0, bits(4.0f));
  f.set_u32(kCommonData + 0x278, bits(0.25f));
  f.set_u8(kFighter + 0x221B, 0x80);
  f.set_u8(kFighter + 0x221A, 0x01);
  f.set_u8(kFighter + 0xC, 3);
  f.set_u8(kFighter + 0x221F, 0x08);
  f.set_u32(kFighter + 0x650, bits(0.625f));  // press depth 0.5
  f.set_u32(kFighter + 0x199C, bits(0.75f));
  f.set_u32(kFighter + 0x1998, bits(10.0f));
  f.set_u32(kFighter + 0x2350, bits(0.5f));
  run(kUpdate);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(single(kFighter + 0x236C), 0.75f);
  EXPECT_EQ(single(kFighter + 0x199C), 0.5f);
  EXPECT_EQ(single(kFighter + 0x1998), 9.25f);  // 10 - 0.25 x 3
  // The old depth is saved to 0x236C before the new one overwrites it. The hold goes from 0.5 to
  // -0.5 and is stored that way before a second store sets it to 0, so both writes have to appear.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"8061236C: 3F400000", "8061199C: 3F000000", "80611998: 41140000",
                                      "80612350: BF000000", "80612350: 00000000"}));
  EXPECT_TRUE(f.calls().empty());

  // Below the dead zone the previous depth stays; a drain to below zero breaks.
  f.set_u32(kFighter + 0x650, bits(0.125f));
  f.set_u32(kFighter + 0x1998, bits(0.25f));
  run(kUpdate);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  // The kept depth of 0.5 drains 0.75 again, so 0.25 falls to -0.5. That value is written before
  // the zero, and the flag bits at 0x221A and 0x221B are cleared after it. The hold at 0x2350 is
  // already 0 and gets no store.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"8061236C: 3F000000", "8061199C: 3F000000", "80611998: BF000000",
                                      "80611998: 00000000", "8061221A: 00", "8061221B: 00"}));
  // The first run made no calls, so indices 0 to 2 are the break's own. Argument 3 of the first
  // call is the byte at fighter + 0xC, and argument 4 is the 0x08 bit of 0x221F reduced to 1.
  ASSERT_EQ(f.calls().size(), 3u);
  EXPECT_EQ(f.calls()[0].target, kBreakStats);
  EXPECT_EQ(f.calls()[0].arg(3), 3u);
  EXPECT_EQ(f.calls()[0].arg(4), 1u);
  EXPECT_EQ(f.calls()[1].target, kLaunch);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[2].target, kPlaySfx);
  EXPECT_EQ(f.calls()[2].arg(3), kFighter);
  EXPECT_EQ(f.calls()[2].arg(4), 129u);

  // Without the shield bubble nothing happens at all.
  f.set_u8(kFighter + 0x221B, 0);
  run(kUpdate);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(fighter_stores().empty());
}

TEST_F(Guard, HeldShieldReleaseTestComesBeforeItsActions) {
  constexpr u32 kIasa = 0x80092A78, kLeave = 0x80092BE8, kRoll = 0x8009917C;
  const std::vector<u32> checks = {0x8009515C, 0x8009980C, kRoll, 0x800D8990, 0x800CB024, 0x8009A080};
  // Slot 0 is the unit's own latch, slots 1 and 2 both call kLeave, and the six action checks
  // follow from slot 3. The LR checks below count from that slot.
  std::vector<u32> code = {kUnit, kLeave, kLeave};
  code.insert(code.end(), checks.begin(), checks.end());
  plant(kIasa, code);
  f.set_u32(kIasa, bl(kIasa, 0x80092BCC));  // the latch is the unit's own
  struct Case {
    u32 held;
    f32 min_hold;
    u8 bubbles;  // 0x221B
    bool drops;
  };
  // The shield drops when the button is released and the minimum hold equals zero, -0.0 included,
  // or when the bubble bit is gone. The last case shows that a missing bubble outweighs both a
  // held button and 2 frames of hold left.
  for (const Case c : {Case{0x80000000, 0.0f, 0x80, false}, Case{0, 0.0f, 0x80, true}, Case{0, -0.0f, 0x80, true},
                       Case{0, 2.0f, 0x80, false}, Case{0x80000000, 2.0f, 0, true}}) {
    f.set_u32(kFighter + 0x65C, c.held);
    f.set_u32(kFighter + 0x234C, 0);
    f.set_u32(kFighter + 0x2350, bits(c.min_hold));
    f.set_u8(kFighter + 0x221B, c.bubbles);
    f.set_u32(kFighter + 0x235C, 3);
    const size_t before = f.calls().size();
    run(kIasa);
    const std::vector<testing::StubCall> calls(f.calls().begin() + before, f.calls().end());
    // The latch records the release even while the minimum hold still keeps the shield up, as in
    // the case with a hold of 2.
    EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x234C), c.held ? 0u : 1u);
    if (c.drops) {
      ASSERT_EQ(calls.size(), 1u) << c.min_hold;
      EXPECT_EQ(calls[0].target, kLeave);
      EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x235C), 3u);
    } else {
      ASSERT_EQ(calls.size(), checks.size()) << c.min_hold;
      for (u32 i = 0; i < checks.size(); ++i) {
        EXPECT_EQ(calls[i].target, checks[i]);
        EXPECT_EQ(calls[i].lr, kIasa + 4 * (3 + i) + 4);
      }
      EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x235C), 2u);
    }
  }
  // The first action that acts ends the chain.
  f.stub(kRoll, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.set_u32(kFighter + 0x65C, 0x80000000);
  f.set_u8(kFighter + 0x221B, 0x80);
  const size_t before = f.calls().size();
  run(kIasa);
  // kRoll is third in the list, so the two checks before it run and the three after it do not.
  EXPECT_EQ(f.calls().size() - before, 3u);
  EXPECT_EQ(f.calls().back().target, kRoll);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80092A78u, 0x80092BE8u), (std::vector<u32>{8, 8, 12}));
}

TEST_F(Guard, StunLengthRetimesTheAnimationAndCapsThePushback) {
  constexpr u32 kStun = 0x80092ED8, kEnter = 0x80092F2C;
  constexpr u32 kEndFrame = 0x8000BE40, kRate = 0x8006F190;
  // Halfway between 0.25 and 0.75 the reduction is 0.5, so the length is 0.5 x 10 x 0.5 + 2 = 4.5.
  // The entry below uses the same damage and depth and so gets the same 4.5.
  f.set_u32(kCommonData + 0x2E4, bits(0.25f));
  f.set_u32(kCommonData + 0x2E8, bits(0.75f));
  f.set_u32(kCommonData + 0x28C, bits(0.5f));
  f.set_u32(kCommonData + 0x290, bits(2.0f));
  f.cpu().regs.gpr[3] = 10;
  f.cpu().regs.fpr[1] = {0.5, 0.5};
  f.call(kStun);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 4.5);  // 0.5 x 10 x (1 - 0.5) + 2

  plant(kEnter,
        {kChangeState, kPlayerColour, kEffectSpawn, kEndFrame, kRate, kShieldBubble, kAssert, kAssert, kMarkDirty});
  f.stub(kPlayerColour, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.stub(kEndFrame, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {19.9f, 19.9f}; });
  f.set_u32(kCommonData + 0x294, bits(0.5f));
  f.set_u32(kCommonData + 0x2BC, bits(2.0f));
  f.set_u32(kCommonData + 0x298, bits(4.0f));
  f.set_u32(kGObj + 0x28, 0x80660000);
  f.set_u32(kFighter + 0x19A4, 10);
  f.set_u32(kFighter + 0x199C, bits(0.5f));
  struct Case {
    u8 precise;  // 0x221C
    f32 side;
    f32 pushback;
    u32 effects;
  };
  // The push is 4.5 x 0.5 = 2.25. Without the 0x20 bit it is doubled to 4.5 and then capped at 4;
  // with the bit the doubling and the effect are both left out. A side of 0 pushes in the negative
  // direction, a side of -1 in the positive.
  for (const Case c : {Case{0, 0.0f, -4.0f, 1}, Case{0x20, -1.0f, 2.25f, 0}}) {
    f.set_u8(kFighter + 0x221C, c.precise);
    f.set_u32(kFighter + 0x19AC, bits(c.side));
    const size_t before = f.calls_to(kEffectSpawn).size();
    f.cpu().regs.gpr[4] = 0;
    run(kEnter);
    EXPECT_EQ(single(kFighter + 0xEC), c.pushback) << int(c.precise);
    ASSERT_EQ(f.calls_to(kEffectSpawn).size() - before, c.effects);
    const auto rate = f.calls_to(kRate).back();
    // The sum and the quotient are formed in single precision and only then widened, because the
    // argument register holds a double. About 20 frames are played in 4.5, a rate near 4.44.
    EXPECT_EQ(rate.farg(1), f64(f32(0.1f + 19.9f) / 4.5f));
    // These two words are the stick nudge routines that the last test of this fixture calls
    // directly. The 254 in 0x670 is also what a used flick leaves, so a flick made before the hit
    // cannot count.
    EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x21D0), 0x80093240u);
    EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x21D8), 0x800932DCu);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x670), 254u);
  }
  const auto spawn = f.calls_to(kEffectSpawn)[0];
  EXPECT_EQ(spawn.arg(3), 1049u);
  EXPECT_EQ(spawn.arg(5), kJoint);
  EXPECT_EQ(spawn.arg(6), 0x112233u);
  EXPECT_FALSE(spawn.float_args());
  const auto bubble = f.calls_to(kShieldBubble).back();
  EXPECT_EQ(bubble.arg(5), 0x80092E50u);
  // Argument 4 is the address of a record in guest memory, and its first word is the part number
  // set up at kBones + 0x11.
  EXPECT_EQ(rt::read32(f.cpu(), bubble.arg(4)), 2u);
}

TEST_F(Guard, ReflectWindowClosesBelowZeroAndTradesItsBubble) {
  constexpr u32 kUpdate = 0x80093BC0;
  plant(kUpdate, {kShieldBubble});
  struct Case {
    f32 length;
    u32 updates_open;
  };
  // A length of 0 closes in the first update, so reaching zero is not yet the end. A length of 1.5
  // survives one update and closes in the second.
  for (const Case c : {Case{0.0f, 0}, Case{1.5f, 1}}) {
    f.set_u8(kFighter + 0x221C, 0x70);
    f.set_u8(kFighter + 0x2218, 0x10);
    f.set_u8(kFighter + 0x221A, 0);
    f.set_u32(kFighter + 0x2354, bits(c.length));
    f.set_u32(kFighter + 0x2358, bits(c.length));
    for (u32 i = 0; i < c.updates_open; ++i) {
      run(kUpdate);
      // Only the 0x10 bit goes in the first update. The 0x40 and 0x20 bits stay for as long as
      // their windows are open.
      EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x221C), 0x60u);
    }
    const size_t before = f.calls_to(kShieldBubble).size();
    run(kUpdate);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x221C), 0u) << c.length;
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2218), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x221A), 1u);
    EXPECT_EQ(f.calls_to(kShieldBubble).size() - before, 1u);
    // The reflect window's flag, then the reflect bubble's, then the new bubble.
    const std::vector<std::string> stores = fighter_stores();
    // With both lengths equal the windows close in the same update, yet 0x40 is cleared on its own
    // first, leaving 0x20. The two bubble stores must follow directly, before the last bit goes.
    const auto closed = std::find(stores.begin(), stores.end(), "8061221C: 20");
    ASSERT_LT(closed + 2, stores.end());
    EXPECT_EQ(closed[1], "80612218: 00");
    EXPECT_EQ(closed[2], "8061221A: 01");
  }
}

TEST_F(Guard, EffectTransparencyFollowsThePressDepth) {
  constexpr u32 kDisplay = 0x80091E78, kTilt = 0x80091BC4, kAlpha = 0x8005F864;
  constexpr u32 kUntiltedBlend = 0x80070010, kUnblended = 0x8006FA58;
  plant(kDisplay, {kTilt, kUntiltedBlend, kUnblended, kAssert, kAssert, kMarkDirty, kAlpha});
  // A chain of three pointers: the kind data at 0x20, the first word of that block, then offset 8
  // of the next. It ends at 0x80670200, which the blend must receive as argument 5.
  f.set_u32(kKindData + 0x20, 0x80670000);
  f.set_u32(0x80670000, 0x80670100);
  f.set_u32(0x80670108, 0x80670200);
  f.set_u8(kFighter + 0x221B, 0x80);
  f.set_u32(kCommonData + 0x2F4, bits(100.0f));
  f.set_u32(kJoint + 0x14, 0x02000000);
  struct Case {
    u32 kind;
    f32 depth;
    u32 alpha;  // 0: no call
  };
  // The alpha runs from 100 at depth 0 to 255 at depth 1. Half depth gives 100 + 0.5 x 155 =
  // 177.5, and the fraction is cut off, not rounded. Kind 14 makes no alpha call even at full
  // depth.
  for (const Case c : {Case{2, 0.0f, 100}, Case{2, 1.0f, 255}, Case{2, 0.5f, 177}, Case{14, 1.0f, 0}}) {
    f.set_u32(kFighter + 4, c.kind);
    f.set_u32(kFighter + 0x199C, bits(c.depth));
    const size_t before = f.calls_to(kAlpha).size();
    f.cpu().regs.fpr[1] = {0.25, 0.25};
    run(kDisplay);
    ASSERT_EQ(f.calls_to(kAlpha).size() - before, c.alpha != 0 ? 1u : 0u) << c.depth;
    if (c.alpha != 0) {
      EXPECT_EQ(f.calls_to(kAlpha).back().arg(4), c.alpha) << c.depth;
    }
  }
  const auto blend = f.calls_to(kUntiltedBlend).back();
  EXPECT_EQ(blend.arg(5), 0x80670200u);
  EXPECT_EQ(blend.farg(1), 0.25);
  EXPECT_EQ(blend.farg(2), 0.75);
  EXPECT_TRUE(f.calls_to(kUnblended).empty());
}

TEST_F(Guard, TiltEasingWrapsTheShorterWayAndKeepsTheGuestFrame) {
  constexpr u32 kTilt = 0x80091BC4, kAngle = 0x8000D008;
  plant(kTilt, {kAngle});
  f.stub(kAngle, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {-10.0, -10.0}; });
  // The easing's constants: lower bound, angle wrap, frames per angle, upper
  // clamp, frame offset, wrap limits and period, the root's two, the cap.
  const std::vector<std::pair<u32, f32>> constants = {{0x804D8538, 0.0f},   {0x804D853C, 360.0f}, {0x804D8540, 0.5f},
                                                      {0x804D8544, 100.0f}, {0x804D8548, 10.0f},  {0x804D854C, 90.0f},
                                                      {0x804D8550, 180.0f}, {0x804D8554, -90.0f}, {0x804D8568, 1.0f}};
  for (const auto& [addr, value] : constants) f.set_u32(addr, bits(value));
  f.set_f64(0x804D8558, 0.5);
  f.set_f64(0x804D8560, 3.0);
  f.set_u32(kCommonData + 0x44C, bits(0.5f));
  f.set_u32(kFighter + 0x620, bits(0.8f));
  f.set_u32(kFighter + 0x624, bits(0.6f));
  f.set_u32(kFighter + 0x2C, bits(-1.0f));
  f.set_u32(kFighter + 0x2348, bits(10.0f));
  f.set_u32(kFighter + 0x2344, bits(0.0f));
  rt::Regs& r = f.cpu().regs;
  r.gpr[31] = 0x12345678;
  const u32 sp = r.gpr[1];
  run(kTilt, kFighter);
  const auto angle = f.calls_to(kAngle).at(0);
  // The vertical axis comes first, and the horizontal one is multiplied by the facing, so 0.8 with
  // a facing of -1 arrives as -0.8.
  EXPECT_EQ(angle.farg(1), f64(0.6f));
  EXPECT_EQ(angle.farg(2), f64(-0.8f));
  EXPECT_EQ(angle.lr, kTilt + 4);
  // Angle -10 wraps to 350, the target frame 175 is clamped to 100, the
  // difference 100 goes the other way round (-80), half of it eased in
  // (-40) wraps to 140, stored with the offset.
  EXPECT_EQ(single(kFighter + 0x2348), 150.0f);
  // The weight starts at 0 and eases by the same factor of 0.5 towards a magnitude of 1.
  EXPECT_EQ(single(kFighter + 0x2344), 0.5f);  // the magnitude capped at 1
  // The routine's frame is 24 bytes below the caller's stack pointer, and the root is left in its
  // slot at offset 12. It is compared with a tolerance because 0.8 and 0.6 are not exact in single
  // precision.
  EXPECT_NEAR(single(sp - 24 + 12), 1.0f, 1e-6f);
  // The stack is checked as the guest would leave it: the return address in the caller's frame at
  // sp + 4, and r31 saved at offset 20 of the routine's own frame. Both r31 and the stack pointer
  // must be restored, and r3 still holds the common data's address.
  EXPECT_EQ(rt::read32(f.cpu(), sp + 4), testing::kReturnAddress);
  EXPECT_EQ(rt::read32(f.cpu(), sp - 24 + 20), 0x12345678u);
  EXPECT_EQ(r.gpr[31], 0x12345678u);
  EXPECT_EQ(r.gpr[3], kCommonData);
  EXPECT_EQ(r.gpr[1], sp);
}

TEST_F(Guard, ReflectingGuardFromARaiseKeepsTheFrameAndLimitsByTheHealth) {
  constexpr u32 kEnter = 0x8009388C, kReflectHit = 0x8007B23C;
  plant(kEnter, {kChangeState, kReflectHit});
  f.set_u32(kFighter + 0x894, bits(3.0f));
  f.set_u32(kCommonData + 0x2A4, bits(4.5f));
  f.set_u32(kCommonData + 0x2B4, bits(2.5f));
  f.set_u32(kCommonData + 0x2A8, bits(7.0f));
  f.set_u32(kCommonData + 0x2AC, bits(0.25f));
  f.set_u32(kCommonData + 0x2B0, bits(0.75f));
  struct Case {
    f32 health;
    u32 limit;
  };
  // The limit is the health converted as PowerPC does it: cut towards zero, so -0.5 gives 0, with
  // NaN becoming 0x80000000 and values too large for 32 bits stopping at 0x7FFFFFFF. A plain C++
  // cast is undefined for the last two cases.
  for (const Case c : {Case{37.9f, 37}, Case{-0.5f, 0}, Case{std::numeric_limits<f32>::quiet_NaN(), 0x80000000},
                       Case{3e9f, 0x7FFFFFFF}}) {
    f.set_u32(kFighter + 0x1998, bits(c.health));
    // The extra bits, 0x20 here and 0x01 in the next byte, must survive when their neighbours are
    // cleared.
    f.set_u8(kFighter + 0x221A, 0x21);
    f.set_u8(kFighter + 0x221B, 0x81);
    f.set_u8(kFighter + 0x221C, 0x00);
    f.set_u32(kFighter + 0x235C, 9);
    run(kEnter);
    const auto change = f.calls_to(kChangeState).back();
    EXPECT_EQ(change.arg(4), 182u);
    EXPECT_EQ(change.arg(5), 0x20000002u);
    EXPECT_EQ(change.farg(1), 3.0);
    // The three bits of 0x221C are set by separate stores, so 10, 50 and 70 must each appear. The
    // last two words are 4.5 and 2.5, the window lengths taken from the common data.
    EXPECT_EQ(fighter_stores(), (std::vector<std::string>{
                                    "80610672: FE", "8061221A: 20", "8061221B: 01", "8061221C: 10", "8061221C: 50",
                                    "8061221C: 70", "8061235C: 00000000", "80612354: 40900000", "80612358: 40200000"}));
    const auto hit = f.calls_to(kReflectHit).back();
    EXPECT_EQ(hit.arg(5), 0x80093790u);
    const u32 d = hit.arg(4);
    // The record lies in the caller's stack frame, and its words are read back after the run has
    // ended. This works as long as nothing reuses that stack area in between.
    EXPECT_EQ(d, hit.sp + 0x14);
    EXPECT_EQ(rt::read32(f.cpu(), d), 2u);
    EXPECT_EQ(rt::read32(f.cpu(), d + 4), c.limit) << c.health;
    EXPECT_EQ(single(d + 0x14), 7.0f);
    EXPECT_EQ(single(d + 0x1C), 0.75f);
    EXPECT_EQ(rt::read8(f.cpu(), d + 0x20), 1u);
  }
}

TEST_F(Guard, StickNudgeMovesAlongTheFloorOnce) {
  constexpr u32 kDuring = 0x80093240, kAtEnd = 0x800932DC;
  f.set_u32(kCommonData + 0x4B0, bits(0.5f));
  f.set_u32(kCommonData + 0x4B4, 4);
  f.set_u32(kCommonData + 0x4B8, bits(2.0f));
  f.set_u32(kCommonData + 0x4BC, bits(4.0f));
  f.set_u32(kCommonData + 0x4C0, bits(0.5f));
  // The floor's normal points straight up, so moving along the floor changes x alone and the y of
  // 1 has to stay.
  f.set_u32(kFighter + 0x844, bits(0.0f));
  f.set_u32(kFighter + 0x848, bits(1.0f));
  f.set_u32(kFighter + 0x620, bits(-0.5f));
  f.set_u8(kFighter + 0x221A, 0x20);
  // The counter of 3 is below the limit of 4, so the flick still counts. The run then writes 254,
  // which lies above the limit and makes the second run do nothing.
  f.set_u8(kFighter + 0x670, 3);
  f.set_u32(kFighter + 0xB0, bits(10.0f));
  f.set_u32(kFighter + 0xB4, bits(1.0f));
  run(kDuring);
  EXPECT_EQ(single(kFighter + 0xB0), 9.5f);
  EXPECT_EQ(single(kFighter + 0xB4), 1.0f);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x670), 254u);
  run(kDuring);  // the flick is used up
  EXPECT_TRUE(log.empty());
  run(kAtEnd);  // needs none
  EXPECT_EQ(single(kFighter + 0xB0), 8.5f);
  // A nonzero word at 0xE0 turns the nudge off, even for the routine that needs no flick.
  f.set_u32(kFighter + 0xE0, 1);
  run(kAtEnd);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace korv::game::ft_guard_smoke_test
