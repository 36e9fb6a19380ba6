// The title screen on the port fixture: the caption's two-byte text, the
// scene's wait, time-out and button exits, and the opening hand-over's
// frame request from the opening's counter.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_title_smoke {
namespace {

constexpr u32 kOnFrame = 0x801A1C18;
constexpr u32 kToText = 0x801A1D38;
constexpr u32 kModelProc = 0x801A1498;
constexpr u32 kTriggered = 0x801A36A0;
constexpr u32 kExitData = 0x801A4B9C;
constexpr u32 kEndScene = 0x801A4B60;
constexpr u32 kSound = 0x80024030;
constexpr u32 kReqAnim = 0x8036F8BC;
constexpr u32 kAnim = 0x80370928;
constexpr u32 kLoop = 0x8022ED6C;
constexpr u32 kFrameOf = 0x8022F298;
constexpr u32 kExitWord = 0x80500000;

// Writes one branch-and-link word per callee, the nth (from 0) at function + 8 + 4 * n. The word
// depends on its own address because the branch is relative. A callee may be listed repeatedly,
// once for each call site.
void plant(testing::PortFixture& f, u32 function, const std::vector<u32>& callees) {
  u32 at = function + 8;
  for (const u32 callee : callees) {
    f.set_u32(at, bl_word(at, callee));
    at += 4;
  }
}

TEST(GmTitleSmoke, CaptionTextPairs) {
  testing::PortFixture f;
  f.register_unit("vantor/gm/gmtitle");
  f.set_bytes(0x80500000, {0x32, 0x30, 0x30, 0x31, 0x20, 0x41, 0x62, 0x2E, 0x00});
  f.cpu().regs.gpr[3] = 0x80500000;
  f.cpu().regs.gpr[4] = 0x80500100;
  f.call(kToText);
  // Eight one-byte characters become eight two-byte codes, 16 bytes, so the returned address is
  // 0x80500100 + 0x10, that of the closing zero and not the byte after it.
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80500110u);
  const std::vector<u8> expected = {0x82, 0x51, 0x82, 0x4F, 0x82, 0x4F, 0x82, 0x50, 0x81,
                                    0x40, 0x82, 0x60, 0x82, 0x82, 0x81, 0x44, 0x00};
  for (u32 i = 0; i < expected.size(); ++i) EXPECT_EQ(rt::read8(f.cpu(), 0x80500100 + i), expected[i]) << i;
  f.set_u8(0x80500200, 0);
  f.cpu().regs.gpr[3] = 0x80500200;
  f.cpu().regs.gpr[4] = 0x80500300;
  // For empty text the result is the start of the output. The 0x77 put there first proves that the
  // terminator is still written.
  f.set_u8(0x80500300, 0x77);
  f.call(kToText);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80500300u);
  EXPECT_EQ(rt::read8(f.cpu(), 0x80500300), 0u);
}

struct TitleFrames : ::testing::Test {
  testing::PortFixture f;
  u32 buttons = 0;
  void SetUp() override {
    f.register_unit("vantor/gm/gmtitle");
    plant(f, kOnFrame,
          {kTriggered, kExitData, kEndScene, 0x80026F2C, 0x8002702C, 0x80027168, 0x80027648, kSound, 0x8015ECBC,
           kExitData, kEndScene, kSound, kExitData, kEndScene});
    // The buttons come back as a 64-bit value with the low half in r4. The 0xFFFF in the high half
    // would show up in the exit word if the wrong register were read.
    f.stub(kTriggered, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = 0xFFFF;
      cpu.regs.gpr[4] = buttons;
    });
    f.stub(kExitData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kExitWord; });
    for (const u32 c : {kEndScene, 0x80026F2Cu, 0x8002702Cu, 0x80027168u, 0x80027648u, kSound, 0x8015ECBCu})
      f.stub(c);
    f.set_u32(0x804D6714, 20);
    f.set_u32(0x804D6718, 0);
  }
  // Runs OnFrame until the scene ends; gives the call that ended it (from 1).
  u32 run_until_end(u32 press_from, u32 press) {
    for (u32 n = 1; n <= 700; ++n) {
      buttons = n >= press_from ? press : 0;
      f.call(kOnFrame);
      if (!f.calls_to(kEndScene).empty()) return n;
    }
    return 0;
  }
};

TEST_F(TitleFrames, WaitTimeOutAndButtons) {
  struct Case {
    i32 level;
    u32 press_from, press, ended_at, exit_word;
    size_t sounds, full_sequences;
  };
  // The first 20 calls wait, so call 21 is the earliest that a button can end. The time-out comes
  // at 621 and wins over a press first made on that call: exit word 0 and no sound. At level 2 the
  // press of 0x0800 is ignored, while at level 3 0x0400 is accepted without the full sequence.
  const Case cases[] = {
      {0, 1, 0, 621, 0, 0, 0},             {0, 5, 0x1000, 0, 0, 0, 0},  // a press while waiting only
      {0, 21, 0x1001, 21, 0x1001, 1, 1},   {0, 621, 0x1000, 621, 0, 0, 0},
      {2, 30, 0x0800, 621, 0, 0, 0},       {3, 30, 0x0400, 30, 0x0400, 1, 0},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(0x804D6714, 20);
    f.set_u32(0x804D6718, 0);
    f.set_u32(0x804D4A08, u32(c.level));
    // A nonzero start value shows that the time-out really stores 0 in the exit word.
    f.set_u32(kExitWord, 0x55);
    u32 ended = 0;
    // A first press at call 5 marks the waiting case. It stops after call 20, since the button is
    // still held and the next call would act on it; its other expected values are not used.
    if (c.press_from == 5) {
      for (u32 n = 1; n <= 20; ++n) {
        buttons = n >= 5 ? c.press : 0;
        f.call(kOnFrame);
      }
      EXPECT_TRUE(f.calls_to(kEndScene).empty());
      continue;
    }
    ended = run_until_end(c.press_from, c.press);
    EXPECT_EQ(ended, c.ended_at) << c.level << " " << c.press;
    EXPECT_EQ(rt::read32(f.cpu(), kExitWord), c.exit_word) << c.level << " " << c.press;
    EXPECT_EQ(f.calls_to(kSound).size(), c.sounds) << c.level << " " << c.press;
    EXPECT_EQ(f.calls_to(0x8015ECBC).size(), c.full_sequences);
  }
}

TEST(GmTitleSmoke, OpeningCounterPicksTheModelFrame) {
  testing::PortFixture f;
  f.register_unit("vantor/gm/gmtitle");
  plant(f, kModelProc, {kReqAnim, kAnim, kLoop, kFrameOf});
  for (const u32 c : {kReqAnim, kAnim, kLoop}) f.stub(c);
  f.stub(kFrameOf, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = 12.0; });
  constexpr u32 kGObj = 0x80500000, kJoint = 0x80500100;
  f.set_u32(kGObj + 0x28, kJoint);
  struct Case {
    u32 counter;
    f64 frame;  // < 0: looped instead
  };
  // The frame is the counter minus 5130, up to 5400, which gives 270; 5401 loops instead. For 5129
  // the subtraction wraps to 4294967295, which single precision rounds to 4294967296.
  for (const Case c : {Case{5130, 0.0}, Case{5400, 270.0}, Case{5401, -1}, Case{5129, 4294967296.0}}) {
    f.clear_calls();
    f.set_u32(0x804D67EC, c.counter);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kModelProc);
    if (c.frame < 0) {
      ASSERT_EQ(f.calls_to(kLoop).size(), 1u);
      EXPECT_EQ(f.calls_to(kLoop)[0].arg(4), 0x803DA4F0u);
      EXPECT_TRUE(f.calls_to(kReqAnim).empty());
    } else {
      ASSERT_EQ(f.calls_to(kReqAnim).size(), 1u) << c.counter;
      EXPECT_EQ(f.calls_to(kReqAnim)[0].farg(1), c.frame) << c.counter;
      EXPECT_EQ(f.calls_to(kReqAnim)[0].arg(3), kJoint);
    }
    EXPECT_EQ(f.calls_to(kFrameOf).size(), 1u);  // below frame 270: no second model yet
  }
}

}  // namespace
}  // namespace korv::game::gm_title_smoke
