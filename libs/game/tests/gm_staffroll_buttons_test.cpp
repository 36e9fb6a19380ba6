// The staff roll's buttons on the port fixture: which button counts, the
// shot, the information panel (its lines' places, scales, colours and
// messages by language, the special lines of entries 75, 172 and 175, a
// locked entry), and A's hit (count, burst, hit colour, meter), each against
// the pause and the cool-down after a resume.
#include <array>

#include "gm_staffroll_roll_fixture.h"

namespace korv::game::gm_staffroll {
namespace {

constexpr u32 kGeneratorObject = 0x80C9C000, kApp = 0x80C9D000, kCondition = 0x80A90000;

struct StaffRollButtons : ::testing::Test, RollFixture {
  StaffRollButtons() {
    stub(kCondition);
    f.set_f32(kColumns + 8, 100.0f);
    answers[kGenerator] = {kGeneratorObject};
    // Gives the generator object its transform record in advance, so that a hit finds one at + 84
    // and does not have to request it.
    f.set_u32(kGeneratorObject + 84, kApp);
  }
  // Entry n under the centred cursor, in column 2.
  void target(u32 n) {
    list(0, n, 0.0f, 0.0f, -1.0f);
    f.set_u8(credit(n), 2);
  }
  u32 panel(u32 i) { return rt::read32(f.cpu(), kPanel + 4 * i); }
  std::vector<u32> sounds() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kSound)) out.push_back(c.arg(3));
    return out;
  }
  std::vector<u32> messages() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kSetMessage)) out.push_back(c.arg(4));
    return out;
  }
};

TEST_F(StaffRollButtons, OneButtonCountsAndItsReactionDependsOnPauseAndCoolDown) {
  struct Case {
    const char* what;
    u32 buttons, paused, cool_down;
    bool on_target;
    std::vector<u32> sounds;
    bool panel, hit;
  };
  // Sound 500013 goes with the shot, 500010 with the panel. During the cool-down A shows the panel
  // without a shot or a hit. Paused, A does nothing at all, while B still shows the panel.
  const Case cases[] = {
      {"A and B: A", 0x300, 0, 0, true, {500013, 500010}, true, true},
      {"B", 0x200, 0, 0, true, {500010}, true, false},
      {"A, nothing aimed at", 0x100, 0, 0, false, {500013}, false, false},
      {"A paused", 0x100, 1, 0, true, {}, false, false},
      {"B paused", 0x200, 1, 0, true, {500010}, true, false},
      {"A cooling down", 0x100, 0, 12, true, {500010}, true, false},
      {"START", 0x1010, 0, 0, true, {}, false, false},
      {"Z", 0x10, 0, 0, true, {}, false, false},
      {"none", 0, 0, 0, true, {}, false, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kCount, 0);
    // Hits, aimed entries, pause and speed outlast a frame, and the START case leaves the speed at
    // 6, so they are put back before each case.
    for (u32 i = 0; i < 198; ++i) f.set_u32(info(i) + 8, 0);
    f.set_u32(kPaused, c.paused);
    f.set_u32(kCoolDown, c.cool_down);
    f.set_u32(kSpeed, 1);
    pad(0, 0, c.buttons);
    if (c.on_target) target(40);
    answers[kGenerator] = {kGeneratorObject};
    frame();
    EXPECT_EQ(sounds(), c.sounds) << c.what;
    EXPECT_EQ(calls_of(kNewText) != 0, c.panel) << c.what;
    EXPECT_EQ(rt::read32(f.cpu(), info(40) + 8), c.hit ? 1u : 0u) << c.what;
    for (const auto& s : f.calls_to(kSound)) {
      EXPECT_EQ(s.arg(4), 127u);
      EXPECT_EQ(s.arg(5), 64u);
    }
  }
}

TEST_F(StaffRollButtons, TheButtonTestsAskThePortAgainEachTime) {
  struct Case {
    u32 buttons, asked;
  };
  // The buttons are tested in the order A, B, START, Z, ending at the first match, with one port
  // query per test: B costs two, Z four, and no button at all also four.
  for (const Case c : {Case{0x100, 1}, Case{0x200, 2}, Case{0x1000, 3}, Case{0x10, 4}, Case{0, 4}}) {
    f.clear_calls();
    pad(0, 0, c.buttons);
    frame();
    // Two for the stick first.
    EXPECT_EQ(calls_of(kPort), 2 + c.asked) << std::hex << c.buttons;
  }
}

TEST_F(StaffRollButtons, TheShotStartsJoint5AndThePanelJoint8) {
  pad(0, 0, 0x100);
  target(40);
  frame();
  const auto one = f.calls_to(kReqAnim);
  // With A on a target both reactions fall in one frame, so the single-joint request and the
  // whole-tree request must each appear exactly once.
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].arg(3), joint(5));
  EXPECT_EQ(one[0].farg(1), 0.0);
  const auto all = f.calls_to(kReqAnimAll);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].arg(3), joint(8));
}

TEST_F(StaffRollButtons, ThePanelLinesTakeTheirPlacesScalesColoursAndMessages) {
  for (const u32 jp : {1u, 0u}) {
    f.clear_calls();
    texts_made = 0;
    f.set_u32(kCount, 0);
    pad(0, 0, 0x200);
    target(40);
    effects[kSavedJP] = [jp](rt::Cpu& c) { c.regs.gpr[3] = jp; };
    frame();
    const auto made = f.calls_to(kNewText);
    ASSERT_EQ(made.size(), 6u);
    const f64 xs[6] = {110.0, 120.0, 110.0, 110.0, 110.0, 110.0};
    const f64 ys[6] = {-2.5, -2.5, 1.0, -0.5, -2.0, -3.5};
    for (u32 i = 0; i < 6; ++i) {
      EXPECT_EQ(made[i].farg(1), xs[i]) << i;
      EXPECT_EQ(made[i].farg(2), ys[i]) << i;
      EXPECT_EQ(made[i].farg(3), 0.0);
      EXPECT_EQ(made[i].farg(5), 3.5);
      EXPECT_EQ(made[i].arg(5), kCredits + 8);
      const u32 t = panel(i);
      EXPECT_EQ(rt::read8(f.cpu(), t + 0x49), 1u);
      EXPECT_EQ(f32_at(t + 0x24), 0.0625f);
      EXPECT_EQ(f32_at(t + 0x28), 0.125f);
    }
    const std::array<u8, 3> colours[3] = {{195, 195, 195}, {232, 55, 224}, {255, 180, 0}};
    for (u32 i = 0; i < 6; ++i) {
      const u32 t = panel(i);
      const auto& want = colours[i < 2 ? i : 2];
      EXPECT_EQ((std::array<u8, 3>{rt::read8(f.cpu(), t + 0x30), rt::read8(f.cpu(), t + 0x31),
                                   rt::read8(f.cpu(), t + 0x32)}),
                want)
          << i;
    }
    // Messages are numbered in steps of 15 per entry, so entry 40 starts from 600. One language
    // takes 605, 607 and 609 to 612, the other 606, 608 and 613 to 616.
    const u32 b = 15 * 40;
    const std::vector<u32> want =
        jp ? std::vector<u32>{b + 5, b + 7, b + 9, b + 10, b + 11, b + 12}
           : std::vector<u32>{b + 6, b + 8, b + 13, b + 14, b + 15, b + 16};
    EXPECT_EQ(messages(), want) << jp;
    EXPECT_EQ(rt::read32(f.cpu(), kColumn), 2u);
  }
}

TEST_F(StaffRollButtons, ANewPanelFreesTheLinesOfTheOldOne) {
  // Empty slots lie between used ones: the nonzero handles must be freed in slot order and the
  // zeros skipped, unlike at the finish, where the zeros are passed on too.
  const u32 old[6] = {0x80EE0000, 0, 0x80EE0200, 0, 0, 0x80EE0500};
  for (u32 i = 0; i < 6; ++i) f.set_u32(kPanel + 4 * i, old[i]);
  pad(0, 0, 0x200);
  target(40);
  frame();
  std::vector<u32> freed;
  for (const auto& c : f.calls_to(kFreeText)) freed.push_back(c.arg(3));
  EXPECT_EQ(freed, (std::vector<u32>{0x80EE0000, 0x80EE0200, 0x80EE0500}));
}

TEST_F(StaffRollButtons, Entry75ShowsItsKindMessageOnLine2) {
  struct Case {
    u32 kind22, kind7, message;
  };
  // The message is 3052 + 2 * kind22 + kind7. Both kinds are asked for, 22 first, whatever the
  // first answer is.
  for (const Case c : {Case{0, 0, 3052}, Case{0, 1, 3053}, Case{1, 0, 3054}, Case{1, 1, 3055}}) {
    f.clear_calls();
    f.set_u32(kCount, 0);
    pad(0, 0, 0x200);
    target(75);
    effects[kKindUnlocked] = [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 22 ? c.kind22 : c.kind7; };
    frame();
    const auto m = messages();
    ASSERT_EQ(m.size(), 6u);
    EXPECT_EQ(m[2], c.message);
    std::vector<u32> asked;
    for (const auto& k : f.calls_to(kKindUnlocked)) asked.push_back(k.arg(3));
    EXPECT_EQ(asked, (std::vector<u32>{22, 7}));
  }
}

TEST_F(StaffRollButtons, Entries172And175ShiftLine1) {
  struct Case {
    u32 n;
    f64 x;
  };
  for (const Case c : {Case{172, 121.25}, Case{175, 120.75}, Case{174, 120.0}}) {
    f.clear_calls();
    f.set_u32(kCount, 0);
    pad(0, 0, 0x200);
    target(c.n);
    frame();
    EXPECT_EQ(f.calls_to(kNewText).at(1).farg(1), c.x) << c.n;
  }
}

TEST_F(StaffRollButtons, ALockedEntryHidesItsNameLinesAndShowsItsLockedLine) {
  struct Case {
    u8 flag;
    u32 answer;
    std::vector<u32> messages;
  };
  const u32 b = 15 * 40;
  // An answer of 0 means locked: 2903, the entry's own 2900 plus 3, replaces the first line after
  // the names. The flag then decides whether the two name lines go as well, leaving four messages
  // with 1 and six with 0. With a nonzero answer the usual six appear even though the flag is 1.
  const Case cases[] = {
      {1, 0, {2903, b + 14, b + 15, b + 16}},
      {0, 0, {b + 6, b + 8, 2903, b + 14, b + 15, b + 16}},
      {1, 7, {b + 6, b + 8, b + 13, b + 14, b + 15, b + 16}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kCount, 0);
    pad(0, 0, 0x200);
    target(40);
    // Although the low bit of this word is set, the call has to land on kCondition itself.
    f.set_u32(credit(40) + 4, kCondition | 1);
    // Read as a signed halfword, so the condition receives 0xFFFF8001.
    f.set_u16(credit(40) + 8, 0x8001);
    f.set_u32(credit(40) + 12, 2900);
    f.set_u8(credit(40) + 16, c.flag);
    answers[kCondition] = {c.answer};
    frame();
    EXPECT_EQ(messages(), c.messages) << int(c.flag) << " " << c.answer;
    const auto cond = f.calls_to(kCondition);
    ASSERT_EQ(cond.size(), 1u);
    EXPECT_EQ(cond[0].arg(3), 0xFFFF8001u);
    EXPECT_EQ(cond[0].lr, 0x801ABAC8u);
  }
}

TEST_F(StaffRollButtons, AHitCountsBurstsAtTheAnchorPaintsAndBoostsTheMeter) {
  pad(0, 0, 0x100);
  target(40);
  f.set_u32(kHitColour, 0xE1E2E3E4);
  f.set_f32(kMeterTarget, 2.0f);
  const u32 anchor = 0x80B40000;
  const f32 world[3] = {5.0f, 6.0f, 7.0f}, scale[3] = {0.5f, 2.0f, -1.0f};
  // The world position is one column of a matrix stored in 16-byte rows, hence the stride of 16,
  // while the scale is three adjacent floats. The burst takes the scale tripled: 0.5, 2 and -1
  // become 1.5, 6 and -3.
  for (u32 k = 0; k < 3; ++k) {
    f.set_f32(anchor + 80 + 16 * k, world[k]);
    f.set_f32(anchor + 44 + 4 * k, scale[k]);
  }
  frame();
  EXPECT_EQ(rt::read32(f.cpu(), info(40) + 8), 1u);
  const auto gen = f.calls_to(kGenerator).at(0);
  EXPECT_EQ((std::array<u32, 3>{gen.arg(3), gen.arg(4), gen.arg(5)}), (std::array<u32, 3>{0, 0, 39}));
  EXPECT_EQ(calls_of(kAppSrt), 0u);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(f32_at(kApp + 8 + 4 * k), world[k]);
    EXPECT_EQ(f32_at(kApp + 36 + 4 * k), 3.0f * scale[k]);
  }
  for (u32 line = 0; line < 2; ++line)
    EXPECT_EQ(rt::read32(f.cpu(), rt::read32(f.cpu(), info(40) + 4 * line) + 0x8C), 0xE1E2E3E4u);
  // 0.5 * 2 + 7, then the frame's decay of 0.25.
  EXPECT_EQ(f32_at(kMeterTarget), 7.75f);

  // Again on the same entry: all of it again; a generator without its
  // transform record gets one.
  f.clear_calls();
  // A zero at + 84 takes the other path: a record is requested for the object, and the address
  // answered, kApp + 0x100, has to receive the position.
  f.set_u32(kGeneratorObject + 84, 0);
  answers[kGenerator] = {kGeneratorObject};
  answers[kAppSrt] = {kApp + 0x100};
  frame();
  EXPECT_EQ(rt::read32(f.cpu(), info(40) + 8), 2u);
  const auto srt = f.calls_to(kAppSrt).at(0);
  EXPECT_EQ(srt.arg(3), kGeneratorObject);
  EXPECT_EQ(srt.arg(4), 1u);
  EXPECT_EQ(f32_at(kApp + 0x100 + 8), 5.0f);
}

}  // namespace
}  // namespace korv::game::gm_staffroll
