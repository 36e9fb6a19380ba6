// The prize scene on the port fixture: the message numbers of the event
// table (the last match wins, the two-message event), the showing phase
// stepping along the entry list and closing after the last, the teardown
// order, and the music choice that never repeats.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::prize_scene_smoke {
namespace {

constexpr u32 kState = 0x803F9D48;
constexpr u32 kUnsignedBias = 0x804DDBD8;
constexpr u32 kEvents = 0x803F9B30;
constexpr u32 kReturn = 0x4E800020;
constexpr u32 kFrame = 0x802FE470, kShow = 0x802FE918, kClose = 0x802FE8CC;
constexpr u32 kButtons = 0x801A36A0, kFree = 0x80390228, kDObjAnim = 0x8035DFD8;
constexpr u32 kGObj = 0x80500000, kJoint = 0x80500100, kChild = 0x80500200;

struct PrizeScene : ::testing::Test {
  testing::PortFixture f;
  PrizeScene() {
    f.register_unit("vantor/if/ifprize");
    // event, index: 5 twice (the last wins), 62 once, then the end entry
    const std::vector<std::pair<u32, u16>> events = {{5, 10}, {62, 20}, {5, 30}, {66, 0}};
    // An entry takes 8 bytes: the event as a word at +0 and its index as a halfword at +4.
    for (u32 e = 0; e < events.size(); ++e) {
      f.set_u32(kEvents + 8 * e, events[e].first);
      f.set_u16(kEvents + 8 * e + 4, events[e].second);
    }
  }
  // Lays down one bl after another and closes with a return. The order of the targets matters: a
  // callee named several times gets its sites in that order, as the check of kShow's return
  // address needs.
  void plant_calls(u32 addr, const std::vector<u32>& targets) {
    for (u32 k = 0; k < targets.size(); ++k) f.set_u32(addr + 4 * k, bl_word(addr + 4 * k, targets[k]));
    f.set_u32(addr + 4 * u32(targets.size()), kReturn);
  }
  // Covers the calls of both the showing and the teardown phase. kButtons is planted but not
  // stubbed, so a test whose phase reads the buttons must stub it. kClose is not stubbed either:
  // the real port runs and makes the planted call to 0x803A5F50.
  void plant_frame() {
    plant_calls(kFrame, {kShow, kButtons, kShow, kClose, kFree, kFree, kFree, 0x80016EFC, 0x801A4B60, 0x8036F8BC,
                         kDObjAnim, kDObjAnim, 0x80370928});
    plant_calls(kClose, {0x803A5F50});
    for (const u32 callee : {kShow, kFree, 0x80016EFCu, 0x801A4B60u, 0x8036F8BCu, kDObjAnim, 0x80370928u, 0x803A5F50u})
      f.stub(callee);
    // The state points to a joint and the joint to its child at +0x10. Each has its own marker at
    // +0x18, so the two animation calls can be told apart and their order checked.
    f.set_u32(kGObj + 0x28, 0x80500300);
    f.set_u32(kState + 0x10, kJoint);
    f.set_u32(kJoint + 0x10, kChild);
    f.set_u32(kJoint + 0x18, 0xD0B10001);
    f.set_u32(kChild + 0x18, 0xD0B10002);
  }
  u16 half(u32 addr) { return rt::read16(f.cpu(), addr); }
};

TEST_F(PrizeScene, MessageNumbersFollowTheLastMatch) {
  struct Case {
    u32 event, p, q;
    u16 at_p, at_q;
  };
  constexpr u32 kP = 0x80400000, kQ = 0x80400002;
  // Event 5 takes the later index, 30 + 2 = 32, not 10 + 2. Event 62 writes 22 and 23, or only 22
  // when the second pointer is null. Event 7 is not in the table, so neither output is written and
  // both keep the 0x7777 planted before the call.
  const std::vector<Case> cases = {{5, kP, kQ, 32, 0x7777}, {62, kP, kQ, 22, 23}, {62, kP, 0, 22, 0x7777},
                                   {7, kP, kQ, 0x7777, 0x7777}};
  for (const Case& c : cases) {
    f.set_u16(kP, 0x7777);
    f.set_u16(kQ, 0x7777);
    f.cpu().regs.gpr[3] = c.event;
    f.cpu().regs.gpr[4] = 2;
    f.cpu().regs.gpr[5] = c.p;
    f.cpu().regs.gpr[6] = c.q;
    f.call(0x802FE3F8);
    EXPECT_EQ(half(kP), c.at_p) << c.event;
    EXPECT_EQ(half(kQ), c.at_q) << c.event;
  }
}

TEST_F(PrizeScene, ShowingStepsAlongTheListThenCloses) {
  plant_frame();
  constexpr u32 kSecond = 0x80410000, kThird = 0x80410010;
  f.set_u16(kSecond, 41);
  f.set_u16(kSecond + 2, 7);
  f.set_u32(kSecond + 4, 0x1234);
  f.set_u32(kSecond + 8, kThird);
  f.set_u32(kThird + 8, 0);
  f.set_u8(kState + 0, 0x11);
  // The byte at +1 is the phase: 1 shows, 2 closes, 3 tears down and 4 is finished.
  f.set_u8(kState + 1, 1);
  f.set_u32(kState + 0x2C, kSecond);
  // The button mask goes in r4, where the PowerPC convention puts the low word of a 64-bit result.
  f.stub(kButtons, [](rt::Cpu& cpu) { cpu.regs.gpr[4] = 0x0100; });
  // This is 2 to the 52nd, the constant PowerPC code subtracts when it turns an unsigned integer
  // into a double. With it, picture 0x8003 becomes 32771.0; read as signed it would be -32765.
  f.set_f64(kUnsignedBias, 4503599627370496.0);
  f.set_u16(kState + 4, 0x8003);  // the picture, unsigned
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kFrame);
  auto shown = f.calls_to(kShow);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].arg(3), 41u);
  EXPECT_EQ(shown[0].arg(4), 7u);
  EXPECT_EQ(shown[0].arg(5), 0x1234u);
  // kShow is planted as the first and third call. Returning at +12 means the third was used, the
  // one that steps to the next entry.
  EXPECT_EQ(shown[0].lr, kFrame + 12);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x2C), kThird);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 2), 10);
  const auto anims = f.calls_to(kDObjAnim);
  ASSERT_EQ(anims.size(), 2u);
  EXPECT_EQ(anims[0].arg(3), 0xD0B10001u);
  EXPECT_EQ(anims[1].arg(3), 0xD0B10002u);
  for (const auto& anim : anims) EXPECT_EQ(anim.farg(1), 32771.0) << "the picture's frame";
  // A null entry pointer marks the end of the list: the next press shows nothing and moves the
  // phase on to closing.
  f.set_u32(kState + 0x2C, 0);
  f.clear_calls();
  f.call(kFrame);
  EXPECT_TRUE(f.calls_to(kShow).empty());
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 2);  // closing
  ASSERT_EQ(f.calls_to(0x803A5F50).size(), 1u);
}

TEST_F(PrizeScene, TeardownFreesInOrderAndThenNothingRuns) {
  plant_frame();
  f.set_u8(kState + 0, 0x11);
  f.set_u8(kState + 1, 3);
  // Three distinct values make the order of the frees visible: +0x18, then +0x1C, then +0x14,
  // which is not their order in memory.
  f.set_u32(kState + 0x18, 0xCA);
  f.set_u32(kState + 0x1C, 0x11);
  f.set_u32(kState + 0x14, 0x30);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kFrame);
  const auto frees = f.calls_to(kFree);
  ASSERT_EQ(frees.size(), 3u);
  EXPECT_EQ(frees[0].arg(3), 0xCAu);
  EXPECT_EQ(frees[1].arg(3), 0x11u);
  EXPECT_EQ(frees[2].arg(3), 0x30u);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 0), 0);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 4);
  EXPECT_TRUE(f.calls_to(kDObjAnim).empty());
  // With the phase at 4, another frame must make no call at all, so nothing is freed twice.
  f.clear_calls();
  f.call(kFrame);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(PrizeScene, MusicChoiceNeverRepeats) {
  std::vector<u32> row = {0x800236DC, 0x80023F28, 0x80380580, 0x8015D8B0};
  // plant_frame is not used here, because it would stub kShow, the very function under test.
  plant_calls(kShow, row);
  u32 random = 0;
  f.stub(0x80380580, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = random; });
  for (const u32 callee : {0x800236DCu, 0x80023F28u, 0x8015D8B0u, 0x803A6368u, 0x801692E8u, 0x8000AE90u, 0x80323CF4u,
                           0x803A7664u, 0x803A6B98u})
    f.stub(callee);
  struct Case {
    u8 previous;
    u32 random;
    u8 next;
  };
  // The random number, 0 or 1, picks from the two choices other than the previous one, in rising
  // order. After 1 the candidates are 0 and 2, so 0 gives 0 and 1 gives 2.
  const std::vector<Case> cases = {{0, 0, 1}, {0, 1, 2}, {1, 0, 0}, {1, 1, 2}, {2, 0, 0}, {2, 1, 1}};
  for (const Case& c : cases) {
    f.set_u8(kState + 3, c.previous);
    random = c.random;
    f.cpu().regs.gpr[3] = 5;
    f.call(kShow);
    EXPECT_EQ(rt::read8(f.cpu(), kState + 3), c.next) << int(c.previous) << " " << c.random;
  }
  EXPECT_EQ(half(kState + 6), 32);  // the last match's index + 2
}

}  // namespace
}  // namespace korv::game::prize_scene_smoke
