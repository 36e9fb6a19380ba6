// The mother-ship stage's conversations on the port fixture: the line
// display's set-up, render callback, line start and per-frame states, the
// table lookups, the taunting fighter's start, query and stop functions by
// stage, the runner's walk through the lines and the selector.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grpelvorn_conversation_test {
namespace {

// Plays the conversation code piece by piece against stubbed callees, checking arguments, order
// and return sites from the call log. A start function or the selector creates a runner and
// prepares it with a conversation number; the runner's frame function looks for a line display
// and, when there is none, creates one and starts the next line from the table. The display's own
// frame function then steps the line record through entering, subtitle and leaving until the
// display is removed. Tests stub the neighbouring functions, so each stage is entered with planted
// state and not through the one before it.
constexpr u32 kStageId = 0x8049E750, kTable = 0x803E2204, kSpeakers = 0x803E21F0;
constexpr u32 kGetMap = 0x801C2BA4, kCreate = 0x801DD534, kJointOf = 0x801C3FA4, kRemove = 0x801C4A08;
constexpr u32 kRandi = 0x80380580, kAssert = 0x80388220, kReport = 0x803456A8;
constexpr u32 kSetAll = 0x80371D9C, kAnimJoint = 0x801C8098, kAnimEnded = 0x801C83D0, kAnimAll = 0x80370928;
constexpr u32 kMaterial = 0x801C87D0, kFlagOn = 0x801C787C, kFlagOff = 0x801C7980, kVoiceActive = 0x801C54DC;
constexpr u32 kVoice = 0x801C5440, kVoiceStop = 0x801C5544, kSound = 0x801C53EC, kArchive = 0x801C6324;
constexpr u32 kTextSetup = 0x803A611C, kPublic = 0x80380358, kText = 0x803A5ACC, kTextMessage = 0x803A6368;
constexpr u32 kTextClear = 0x803A5F50, kHudA = 0x802F6898, kHudB = 0x802FF570, kPause = 0x801A45E8;
constexpr u32 kCameraMode5 = 0x8003010C, kDraw = 0x801C5DB0, kUnitScale = 0x801C11AC;
constexpr u32 kDrennicStart = 0x80206BF0, kDrennicStop = 0x80206CB0, kPrepare = 0x801E0F34;
constexpr u32 kLineStart = 0x801E25C4, kLineOfTable = 0x801E2738, kLineExists = 0x801E2598;

constexpr u32 kObj = 0x81000000, kRec = 0x81001000, kRoot = 0x81002000;
// The line record sits inside the display's data. As used below it holds the state at +0, the
// timer at +2, speaker and message at +4 and +6, the voice word at +8, three joints from +0x0C,
// their indices from +0x18 and the text object at +0x20. A runner uses the same place in its own
// data for other fields.
constexpr u32 kLine = kRec + 0xC4;
constexpr u32 kTextObj = 0x81500000;

// Invents a distinct address per joint: index 11 of 0x81000000 gives 0x81040B00. The mask makes
// 0x8021 and its sign-extended form 0xFFFF8021 name the same joint, so the address checks do not
// depend on the widening; the argument checks do.
u32 joint_of(u32 gobj, u32 index) { return gobj + 0x40000 + 0x100 * (index & 0xFFFF); }

struct PelvornConversation : ::testing::Test {
  testing::PortFixture f;
  PelvornConversation() {
    f.register_unit("vantor/gr/grpelvorn");
    f.set_u32(kObj + 0x2C, kRec);
    f.set_u32(kObj + 0x28, kRoot);
    // Joint n of the display's model: its own address, none for index 31.
    f.stub(kJointOf,
           [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 31 ? 0 : joint_of(c.regs.gpr[3], c.regs.gpr[4]); });
    // These callees are only recorded. Those whose result steers the code, such as the map object
    // look-up or the animation's end, get an answer in each test.
    for (const u32 a : {kSetAll,    kAnimJoint, kAnimAll,   kMaterial,    kFlagOn,    kFlagOff,     kVoice,
                        kVoiceStop, kSound,     kTextSetup, kTextMessage, kTextClear, kHudA,        kHudB,
                        kDraw,      kUnitScale, kRemove,    kAssert,      kReport,    kDrennicStop, kPrepare})
      f.stub(a);
    // Speakers 0..4: portrait joint indices, speaker 2's first one at 0x8021.
    const u16 speakers[5][2] = {{1, 2}, {11, 12}, {0x8021, 22}, {31, 32}, {41, 42}};
    // An entry is two halfwords, so five speakers fill the 20 bytes from kSpeakers up to kTable.
    // The value 0x8021 has its top bit set and reaches the callees as 0xFFFF8021, which tells a
    // sign-extending load from a zero-extending one.
    for (u32 s = 0; s < 5; ++s) {
      f.set_u16(kSpeakers + 4 * s, speakers[s][0]);
      f.set_u16(kSpeakers + 4 * s + 2, speakers[s][1]);
    }
  }
  // Tests call this again for the same address to change the answer midway, so the latest stub has
  // to be the one in force.
  void answer(u32 addr, u32 r3) {
    f.stub(addr, [r3](rt::Cpu& c) { c.regs.gpr[3] = r3; });
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  void run(u32 addr, std::vector<u32> args = {}) {
    // Arguments go into r3 and upwards in order. Registers not named keep what the previous call
    // left in them.
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  // Gives the order across different callees, which calls_to cannot show because it picks out one
  // target.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

// ---- line display ----

TEST_F(PelvornConversation, LineStartHidesTheOtherSpeakersAndStartsTheEntry) {
  f.set_u32(kLine + 0x20, 0x12345678);
  // The start's calls in step order: the hiding loop's look-up and hide of
  // joint a, then of joint b; the three kept look-ups; the three entries.
  plant_calls(f, kLineStart,
              {kJointOf, kSetAll, kJointOf, kSetAll, kJointOf, kJointOf, kJointOf, kAnimJoint, kAnimJoint, kAnimJoint,
               kAnimAll});
  // The upper halves of speaker and message are set to show that the record keeps halfwords:
  // 0xABCD0002 is stored as 2 and 0xFFFF8005 as 0x8005. The voice word is kept whole.
  run(kLineStart, {kObj, kLine, 0xABCD0002, 0xFFFF8005, 0x00055555});
  std::vector<u32> lookup_sites, hide_sites, entry_sites;
  for (const auto& c : f.calls_to(kJointOf)) lookup_sites.push_back(c.lr - kLineStart);
  for (const auto& c : f.calls_to(kSetAll)) hide_sites.push_back(c.lr - kLineStart);
  for (const auto& c : f.calls_to(kAnimJoint)) entry_sites.push_back(c.lr - kLineStart);
  // Offsets 4 and 12 come three times, once for each speaker being hidden (1, 3 and 4), so they
  // belong to a loop. The three kept look-ups that follow have a site each.
  EXPECT_EQ(lookup_sites, (std::vector<u32>{4, 12, 4, 12, 4, 12, 20, 24, 28}));
  EXPECT_EQ(hide_sites, (std::vector<u32>{8, 16, 16, 8, 16}));  // 31 has no joint to hide
  EXPECT_EQ(entry_sites, (std::vector<u32>{32, 36, 40}));
  EXPECT_EQ(half(kLine + 4), 2);
  EXPECT_EQ(half(kLine + 6), 0x8005);
  EXPECT_EQ(word(kLine + 8), 0x00055555u);
  // Speakers 1, 3, 4 are hidden, joint by joint; 31 has no joint.
  std::vector<u32> asked;
  for (const auto& c : f.calls_to(kJointOf)) asked.push_back(c.arg(4));
  // The loop passes over speaker 2, whose joints are looked up last, to be kept. The third kept
  // index, 5, is not in the speaker table.
  EXPECT_EQ(asked, (std::vector<u32>{11, 12, 31, 32, 41, 42, 0xFFFF8021, 22, 5}));
  std::vector<u32> hidden;
  for (const auto& c : f.calls_to(kSetAll)) {
    hidden.push_back(c.arg(3));
    EXPECT_EQ(c.arg(4), 0x10u);
  }
  EXPECT_EQ(hidden, (std::vector<u32>{joint_of(kObj, 11), joint_of(kObj, 12), joint_of(kObj, 32), joint_of(kObj, 41),
                                      joint_of(kObj, 42)}));
  EXPECT_EQ(word(kLine + 0x0C), joint_of(kObj, 0x8021));
  EXPECT_EQ(word(kLine + 0x10), joint_of(kObj, 22));
  EXPECT_EQ(word(kLine + 0x14), joint_of(kObj, 5));
  EXPECT_EQ(half(kLine + 0x18), 0x8021);
  EXPECT_EQ(half(kLine + 0x1A), 22);
  EXPECT_EQ(half(kLine + 0x1C), 5);
  EXPECT_EQ(half(kLine + 0x00), 0);
  // A new line starts in state 0 with a timer of 10. As the frame function counts down and plays
  // the opening sound when it finds 0, the sound falls on the eleventh frame if the entry
  // animation is still running then.
  EXPECT_EQ(half(kLine + 0x02), 10);
  const auto anims = f.calls_to(kAnimJoint);
  ASSERT_EQ(anims.size(), 3u);
  const u32 want[] = {0xFFFF8021, 22, 5};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(anims[i].arg(3), kObj);
    EXPECT_EQ(anims[i].arg(4), want[i]);
    // The fifth and sixth register arguments pick the animation: 7 throughout, then 0 for
    // entering. The frame function uses 1 for speaking and 2 for leaving.
    EXPECT_EQ(anims[i].arg(5), 7u);
    EXPECT_EQ(anims[i].arg(6), 0u);
    EXPECT_EQ(anims[i].farg(1), 0.0);
    EXPECT_EQ(anims[i].farg(2), 1.0);
  }
  ASSERT_EQ(f.calls_to(kAnimAll).size(), 1u);
  EXPECT_EQ(f.calls_to(kAnimAll)[0].arg(3), kRoot);
  EXPECT_EQ(targets().back(), kAnimAll);
}

TEST_F(PelvornConversation, SpeakerZerosJointsAreNeverHidden) {
  for (const u32 speaker : {0u, 1u, 4u}) {
    f.clear_calls();
    run(kLineStart, {kObj, kLine, speaker, 3, 4});
    std::vector<u32> hidden;
    for (const auto& c : f.calls_to(kSetAll)) hidden.push_back(c.arg(3));
    for (const u32 j : hidden) {
      EXPECT_NE(j, joint_of(kObj, 1)) << speaker;
      EXPECT_NE(j, joint_of(kObj, 2)) << speaker;
    }
    // Of speakers 1..4, the three others' joints (31 has none).
    const size_t expected = speaker == 0 ? 7 : 5;
    EXPECT_EQ(hidden.size(), expected) << speaker;
  }
}

TEST_F(PelvornConversation, LineOfTheTableHandsItsThreeWordsOn) {
  f.stub(kLineStart);
  struct Case {
    u32 row, line;
  };
  for (const Case c : {Case{0, 0}, Case{19, 4}, Case{3, 2}, Case{2, 5}}) {
    f.clear_calls();
    const u32 e = kTable + 60 * c.row + 12 * c.line;
    // Values with the top bit set would change if a word were narrowed on the way, so all three
    // have to be passed on at full width.
    f.set_u32(e, 0x80000000 + c.row);
    f.set_u32(e + 4, 0x8000 + c.line);
    f.set_u32(e + 8, 0xFFFFFFF0);
    run(kLineOfTable, {kObj, kLine, c.row, c.line});
    const auto start = f.calls_to(kLineStart);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].arg(3), kObj);
    EXPECT_EQ(start[0].arg(4), kLine);
    EXPECT_EQ(start[0].arg(5), 0x80000000 + c.row);
    EXPECT_EQ(start[0].arg(6), 0x8000 + c.line);
    EXPECT_EQ(start[0].arg(7), 0xFFFFFFF0u);
  }
}

TEST_F(PelvornConversation, ALineExistsWhenItsSpeakerWordIsSet) {
  struct Case {
    u32 row, line, speaker;
    u32 exists;
  };
  // The words 0x80000000 and 0x100 both count as set and both give exactly 1, so the test is on
  // the whole word, not on its sign or its low byte, and the word itself is not returned.
  const Case cases[] = {{0, 0, 1, 1}, {0, 1, 0, 0}, {19, 4, 0x80000000, 1}, {4, 5, 0x100, 1}, {7, 3, 0, 0}};
  for (const Case& c : cases) {
    f.set_u32(kTable + 60 * c.row + 12 * c.line, c.speaker);
    f.set_u32(kTable + 60 * c.row + 12 * c.line + 4, 9);  // other words do not count
    run(kLineExists, {c.row, c.line});
    EXPECT_EQ(f.cpu().regs.gpr[3], c.exists) << c.row << "/" << c.line;
  }
}

TEST_F(PelvornConversation, DisplaySetUpAndCallbacksUseTheLineRecord) {
  // The two callees have tests of their own below, so here they are stubbed and only the hand-over
  // is checked: the object, and its data plus 0xC4.
  f.stub(0x801E2550);
  f.stub(0x801E277C);
  run(0x801E0DE4, {kObj});
  ASSERT_EQ(f.calls_to(0x801E2550).size(), 1u);
  EXPECT_EQ(f.calls_to(0x801E2550)[0].arg(3), kObj);
  EXPECT_EQ(f.calls_to(0x801E2550)[0].arg(4), kLine);
  run(0x801E0E14, {kObj});
  ASSERT_EQ(f.calls_to(0x801E277C).size(), 1u);
  EXPECT_EQ(f.calls_to(0x801E277C)[0].arg(3), kObj);
  EXPECT_EQ(f.calls_to(0x801E277C)[0].arg(4), kLine);
}

TEST_F(PelvornConversation, DisplaySetUpClearsTheTextAndInstallsTheRenderCallback) {
  // Nonzero beforehand, so that the clearing of the text word shows.
  f.set_u32(kLine + 0x20, 0xFFFFFFFF);
  f.set_u32(kObj + 0x1C, 0);
  run(0x801E2550, {kObj, kLine});
  EXPECT_EQ(word(kLine + 0x20), 0u);
  // The address stored at +0x1C of the object is the render callback that the next test calls
  // directly.
  EXPECT_EQ(word(kObj + 0x1C), 0x801E24ACu);
  EXPECT_EQ(targets(), (std::vector<u32>{kUnitScale, kHudA, kHudB}));
  EXPECT_EQ(f.calls_to(kUnitScale)[0].arg(3), kObj);
}

TEST_F(PelvornConversation, RenderHidesTheSubtitleWhilePausedOrInCameraModeFive) {
  struct Case {
    u32 pause1, pause2, camera;
    u32 text;
    bool drawn;
    size_t asked;  // pause flag 1, pause flag 2, camera: the calls made
  };
  // The questions stop at the first yes. With 0x100 as flag 1 a single call is made; flag 2 is
  // asked after a 0, and the camera after two. The 0x100 also shows that an answer counts when its
  // low byte is 0.
  const Case cases[] = {
      {0, 0, 0, kTextObj, true, 3},  {0x100, 0, 0, kTextObj, false, 1},
      {0, 1, 0, kTextObj, false, 2}, {0, 0, 1, kTextObj, false, 3},
      {0, 0, 0, 0, true, 3},         {1, 1, 1, 0, false, 1},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    const u32 p1 = c.pause1, p2 = c.pause2;
    f.stub(kPause, [p1, p2](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 1 ? p1 : p2; });
    answer(kCameraMode5, c.camera);
    // This is the text word of the line record under another base: 0xE4 is 0xC4 + 0x20.
    f.set_u32(kRec + 0xE4, c.text);
    f.set_u8(kTextObj + 0x4D, 0x77);
    plant_calls(f, 0x801E24AC, {kPause, kPause, kCameraMode5, kDraw});
    run(0x801E24AC, {kObj, 0x8000ABCD});
    const auto pauses = f.calls_to(kPause);
    const size_t asked = pauses.size() + f.calls_to(kCameraMode5).size();
    EXPECT_EQ(asked, c.asked);
    for (u32 k = 0; k < pauses.size(); ++k) {
      EXPECT_EQ(pauses[k].arg(3), k + 1);
      EXPECT_EQ(pauses[k].lr - 0x801E24AC, 4 * k + 4);  // flag 1 from the first site, flag 2 from the second
    }
    // The byte at +0x4D becomes 1 to hide the subtitle and 0 to show it. Without a text object the
    // marker 0x77 has to survive, while the model is still drawn if nothing forbids it.
    EXPECT_EQ(rt::read8(f.cpu(), kTextObj + 0x4D), c.text ? (c.drawn ? 0 : 1) : 0x77);
    const auto draw = f.calls_to(kDraw);
    ASSERT_EQ(draw.size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
      EXPECT_EQ(draw[0].arg(3), kObj);
      EXPECT_EQ(draw[0].arg(4), 0x8000ABCDu);
    }
  }
}

struct PelvornLineFrame : PelvornConversation {
  PelvornLineFrame() {
    f.set_u32(kLine + 0x0C, 0x81200000);
    // The middle joint is missing although its index 8 is set. The material step goes by the
    // pointers and skips it; the animation and flag steps go by the indices and still make three
    // calls.
    f.set_u32(kLine + 0x10, 0);
    f.set_u32(kLine + 0x14, 0x81220000);
    f.set_u16(kLine + 0x18, 0x8007);
    f.set_u16(kLine + 0x1A, 0x0008);
    f.set_u16(kLine + 0x1C, 0x0005);
    f.set_u16(kLine + 0x06, 0x9001);
    f.set_u32(kLine + 0x08, 0x00055AA5);
    // The frame's calls in step order: the three materials, then states 2, 1
    // and 0, each step over the three portrait joints a call per joint.
    plant_calls(f, kFrame, {kMaterial,  kMaterial,  kMaterial,  kAnimEnded, kRemove,      kVoiceActive, kAnimJoint,
                            kAnimJoint, kAnimJoint, kFlagOff,   kFlagOff,   kFlagOff,     kTextClear,   kSound,
                            kAnimEnded, kAnimJoint, kAnimJoint, kAnimJoint, kFlagOn,      kFlagOn,      kFlagOn,
                            kArchive,   kTextSetup, kPublic,    kText,      kTextMessage, kVoice});
  }
  // The constructor above can use this constant because member function bodies are compiled as if
  // they came after the whole class.
  static constexpr u32 kFrame = 0x801E277C;
  void state(u16 s, u16 timer) {
    f.set_u16(kLine + 0, s);
    f.set_u16(kLine + 2, timer);
  }
  void frame() { run(0x801E277C, {kObj, kLine}); }
  void expect_three(u32 target, u32 kind, bool with_anim) {
    const auto calls = f.calls_to(target);
    ASSERT_EQ(calls.size(), 3u) << std::hex << target;
    // Indices are stored as halfwords and passed sign-extended, so 0x8007 arrives as 0xFFFF8007.
    // The kind is compared only for animation calls; the flag calls pass a dummy 0.
    const u32 idx[] = {0xFFFF8007, 8, 5};
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(calls[i].arg(3), kObj);
      EXPECT_EQ(calls[i].arg(4), idx[i]);
      EXPECT_EQ(calls[i].arg(5), 7u);
      if (with_anim) {
        EXPECT_EQ(calls[i].arg(6), kind);
        EXPECT_EQ(calls[i].farg(1), 0.0);
        EXPECT_EQ(calls[i].farg(2), 1.0);
      }
    }
  }
};

TEST_F(PelvornLineFrame, EveryStateFirstRefreshesThePortraitMaterials) {
  for (const u16 s : {u16{0}, u16{1}, u16{2}, u16{3}, u16{0xFFFF}}) {
    f.clear_calls();
    state(s, 5);
    // With the animation running and the voice active, states 0 to 2 stay where they are, so the
    // material step can be checked without a transition mixed in.
    answer(kAnimEnded, 0);
    answer(kVoiceActive, 1);
    frame();
    const auto mats = f.calls_to(kMaterial);
    ASSERT_EQ(mats.size(), 2u) << s;
    EXPECT_EQ(mats[0].arg(3), 0x81200000u);
    EXPECT_EQ(mats[1].arg(3), 0x81220000u);
    for (const auto& m : mats) EXPECT_EQ(m.arg(4), 0x08000000u);
    EXPECT_EQ(testing::return_offsets(f, kFrame, kMaterial), (std::vector<u32>{4, 12}));  // joints 0 and 2
    EXPECT_EQ(f.calls().front().target, kMaterial);
    // States from 3 up, 0xFFFF included, do nothing after the materials and leave the timer at 5.
    if (s >= 3) {
      EXPECT_EQ(f.calls().size(), 2u) << s;
      EXPECT_EQ(half(kLine + 2), 5) << s;
    }
  }
}

TEST_F(PelvornLineFrame, LeavingPortraitRemovesTheDisplayWhenItsAnimationEnds) {
  // Any nonzero answer ends the display, including 2 and the negative 0x80000000, so the test is
  // against zero and not for 1 or for a positive value.
  for (const u32 ended : {0u, 1u, 2u, 0x80000000u}) {
    f.clear_calls();
    state(2, 0);
    answer(kAnimEnded, ended);
    frame();
    const auto end = f.calls_to(kAnimEnded);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].arg(3), kObj);
    // The end of the animation is asked of the first portrait joint alone, not of all three.
    EXPECT_EQ(end[0].arg(4), 0xFFFF8007u);
    EXPECT_EQ(end[0].arg(5), 2u);
    EXPECT_EQ(end[0].lr - kFrame, 16u);  // the leaving state's end test
    EXPECT_EQ(f.calls_to(kRemove).size(), ended != 0 ? 1u : 0u) << ended;
    if (ended) {
      EXPECT_EQ(f.calls_to(kRemove)[0].arg(3), kObj);
    }
  }
}

TEST_F(PelvornLineFrame, SubtitleStateWaitsForItsTimerAndTheVoice) {
  struct Case {
    u16 timer;
    u32 voice;
    u16 timer_after;
    bool leaves;
  };
  // The timer is lowered first and then tested as a signed halfword. From 60 it goes negative on
  // the 61st frame, and the voice is first asked about then. 0x8000 wraps to 0x7FFF, which is
  // positive, so the line goes on waiting without a question.
  const Case cases[] = {{60, 1, 59, false},        {0, 1, 0xFFFF, false},      {0, 0, 0xFFFF, true},
                        {0xFFF0, 0, 0xFFEF, true}, {0x8000, 0, 0x7FFF, false}, {1, 0, 0, false},
                        {0, 2, 0xFFFF, false},     {0, 0x80000000, 0xFFFF, false}};
  for (const Case& c : cases) {
    f.clear_calls();
    state(1, c.timer);
    answer(kVoiceActive, c.voice);
    frame();
    EXPECT_EQ(half(kLine + 2), c.timer_after) << c.timer;
    // Repeats the signed test on the lowered value, so the row 1 to 0 expects no voice question
    // yet.
    const bool tested = static_cast<i16>(c.timer_after) < 0;
    ASSERT_EQ(f.calls_to(kVoiceActive).size(), tested ? 1u : 0u) << c.timer;
    if (tested) {
      EXPECT_EQ(f.calls_to(kVoiceActive)[0].arg(3), kRec);
      EXPECT_EQ(f.calls_to(kVoiceActive)[0].arg(4), 0u);
    }
    EXPECT_EQ(half(kLine), c.leaves ? 2 : 1) << c.timer;
    if (!c.leaves) {
      EXPECT_TRUE(f.calls_to(kAnimJoint).empty());
      continue;
    }
    expect_three(kAnimJoint, 2, true);
    // Sites 6, 7 and 8 of the planted list return at 28, 32 and 36. The entering state starts its
    // animations from later sites, so a mixed-up branch would show here.
    EXPECT_EQ(testing::return_offsets(f, kFrame, kAnimJoint), (std::vector<u32>{28, 32, 36}));  // the exit
    expect_three(kFlagOff, 0, false);
    ASSERT_EQ(f.calls_to(kTextClear).size(), 1u);
    EXPECT_EQ(f.calls_to(kTextClear)[0].arg(3), 1u);
    std::vector<u32> order;
    // Drops the unrelated calls to compare the grouping: three animations, then three flags, then
    // the text, and not animation and flag joint by joint.
    for (const u32 t : targets())
      if (t == kAnimJoint || t == kFlagOff || t == kTextClear) order.push_back(t);
    EXPECT_EQ(order, (std::vector<u32>{kAnimJoint, kAnimJoint, kAnimJoint, kFlagOff, kFlagOff, kFlagOff, kTextClear}));
  }
}

TEST_F(PelvornLineFrame, EnteringPortraitPlaysTheOpeningSoundOnlyWhenTheTimerWasZero) {
  struct Case {
    u16 timer;
    u16 after;
    bool sound;
  };
  // The sound depends on the timer as it was before the decrement. 0 plays it and leaves 0xFFFF,
  // so the following frame lowers that to 0xFFFE and stays silent; the sound is not repeated while
  // the animation runs on.
  for (const Case c : {Case{10, 9, false}, Case{1, 0, false}, Case{0, 0xFFFF, true}, Case{0xFFFF, 0xFFFE, false}}) {
    f.clear_calls();
    state(0, c.timer);
    answer(kAnimEnded, 0);
    frame();
    EXPECT_EQ(half(kLine + 2), c.after);
    ASSERT_EQ(f.calls_to(kSound).size(), c.sound ? 1u : 0u) << c.timer;
    if (c.sound) {
      EXPECT_EQ(f.calls_to(kSound)[0].arg(3), 178u);
    }
    const auto end = f.calls_to(kAnimEnded);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].arg(4), 0xFFFF8007u);
    EXPECT_EQ(end[0].arg(5), 2u);
    // The entry animation has not ended, so the state stays 0 whatever the timer reads.
    EXPECT_EQ(half(kLine), 0);
  }
}

TEST_F(PelvornLineFrame, EnteredPortraitShowsTheSubtitleAndStartsTheVoice) {
  state(0, 4);
  answer(kAnimEnded, 1);
  constexpr u32 kArchiveWord = 0x81600000, kLoaded = 0x81610000, kMessages = 0x81620000;
  // The archive look-up returns the address of a word, and the loaded archive is read from that
  // word. Separate addresses show a missing or an extra dereference.
  f.set_u32(kArchiveWord, kLoaded);
  answer(kArchive, kArchiveWord);
  answer(kPublic, kMessages);
  f.set_bytes(0x804DB24C, {0xF1, 0x82, 0x03, 0x94});
  std::vector<u8> colour_at_text;
  f.stub(kText, [](rt::Cpu& c) { c.regs.gpr[3] = kTextObj; });
  // Reads the colour at the moment of the message call, so the four bytes have to be in the text
  // object by then and not merely when the frame ends.
  f.stub(kTextMessage, [&colour_at_text](rt::Cpu& c) {
    for (u32 i = 0; i < 4; ++i) colour_at_text.push_back(rt::read8(c, kTextObj + 0x30 + i));
  });
  frame();
  EXPECT_EQ(half(kLine), 1);
  // The timer starts afresh at 60 for the subtitle state; what was left of the entry's 4 is
  // dropped.
  EXPECT_EQ(half(kLine + 2), 60);
  expect_three(kAnimJoint, 1, true);
  EXPECT_EQ(testing::return_offsets(f, kFrame, kAnimJoint), (std::vector<u32>{64, 68, 72}));  // speaking
  EXPECT_EQ(testing::return_offsets(f, kFrame, kAnimEnded), std::vector<u32>{60});            // the entry's end test
  expect_three(kFlagOn, 0, false);
  const auto setup = f.calls_to(kTextSetup);
  ASSERT_EQ(setup.size(), 1u);
  // Eight arguments fill r3 to r10, the whole set of integer argument registers.
  const u32 want[] = {1, 0, 9, 13, 0, 1, 0, 7};
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(setup[0].arg(3 + i), want[i]) << i;
  const auto pub = f.calls_to(kPublic);
  ASSERT_EQ(pub.size(), 1u);
  EXPECT_EQ(pub[0].arg(3), kLoaded);
  EXPECT_EQ(pub[0].arg(4), 0x803E26DCu);
  // The looked-up messages are also stored in this global word, apart from the line record.
  EXPECT_EQ(word(0x804D1128), kMessages);
  const auto text = f.calls_to(kText);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].arg(3), 1u);
  EXPECT_EQ(text[0].arg(4), 0u);
  const f64 box[] = {140.0, 380.0, 0.0, 288.0, 96.0};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(text[0].farg(i + 1), box[i]) << i;
  EXPECT_EQ(colour_at_text, (std::vector<u8>{0xF1, 0x82, 0x03, 0x94}));
  const auto msg = f.calls_to(kTextMessage);
  ASSERT_EQ(msg.size(), 1u);
  EXPECT_EQ(msg[0].arg(3), kTextObj);
  // The message halfword 0x9001 is widened with its sign.
  EXPECT_EQ(msg[0].arg(4), 0xFFFF9001u);
  EXPECT_EQ(word(kLine + 0x20), kTextObj);
  const auto voice = f.calls_to(kVoice);
  ASSERT_EQ(voice.size(), 1u);
  EXPECT_EQ(voice[0].arg(3), kRec);
  EXPECT_EQ(voice[0].arg(4), 0u);
  EXPECT_EQ(voice[0].arg(5), 0x00055AA5u);
  EXPECT_EQ(targets().back(), kVoice);
  // The opening sound belongs to a timer of 0 only.
  EXPECT_TRUE(f.calls_to(kSound).empty());
}

TEST_F(PelvornLineFrame, AnyNonzeroEndOfTheEntryShowsTheSubtitle) {
  // Values other than 1 have to count as ended too. The archive word and the three answers are
  // needed because the same path looks up the messages and creates the text.
  for (const u32 ended : {2u, 0x80000000u}) {
    f.clear_calls();
    state(0, 4);
    answer(kAnimEnded, ended);
    f.set_u32(0x81600000, 0x81610000);
    answer(kArchive, 0x81600000);
    answer(kPublic, 0x81620000);
    f.stub(kText, [](rt::Cpu& c) { c.regs.gpr[3] = kTextObj; });
    frame();
    EXPECT_EQ(half(kLine), 1) << ended;
    EXPECT_EQ(half(kLine + 2), 60) << ended;
    expect_three(kAnimJoint, 1, true);
    EXPECT_EQ(word(kLine + 0x20), kTextObj) << ended;
    EXPECT_EQ(f.calls_to(kVoice).size(), 1u) << ended;
  }
}

// ---- the taunting fighter's control ----

TEST_F(PelvornConversation, StartsByStage) {
  struct Case {
    u32 fn, base, code;
  };
  // The two functions differ in the base added to the draw and in the code given to the other
  // unit. With the draw stubbed to 4 the conversations are 8 + 4 = 12 and 13 + 4 = 17, both within
  // the 0 to 19 that the preparation accepts.
  for (const Case g : {Case{0x801E2B80, 8, 2}, Case{0x801E2C34, 13, 20}}) {
    // Stage 14, free: a runner with the group base plus the draw.
    f.clear_calls();
    f.set_u32(kStageId, 14);
    answer(kGetMap, 0);
    answer(kRandi, 4);
    answer(kCreate, 0x81300000);
    run(g.fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(f.calls_to(kGetMap).at(0).arg(3), 12u);
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 5u);
    EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), 12u);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
    ASSERT_EQ(f.calls_to(kPrepare).size(), 1u);
    EXPECT_EQ(f.calls_to(kPrepare)[0].arg(3), 0x81300000u);
    EXPECT_EQ(f.calls_to(kPrepare)[0].arg(4), g.base + 4);
    // A failed creation asserts.
    f.clear_calls();
    // The stubbed assert returns, so the function runs on afterwards; this part checks only the
    // assert's arguments.
    answer(kCreate, 0);
    run(g.fn);
    ASSERT_EQ(f.calls_to(kAssert).size(), 1u);
    EXPECT_EQ(f.calls_to(kAssert)[0].arg(3), 0x803E1F60u);
    EXPECT_EQ(f.calls_to(kAssert)[0].arg(4), 3598u);
    EXPECT_EQ(f.calls_to(kAssert)[0].arg(5), 0x804D4670u);
    // Running already: refused.
    f.clear_calls();
    // An existing map object 12 means a runner is at work. The refusal comes before the draw and
    // the creation, so neither is called.
    answer(kGetMap, 0x81310000);
    run(g.fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_TRUE(f.calls_to(kRandi).empty());
    EXPECT_TRUE(f.calls_to(kCreate).empty());
    // Stage 15: the other unit answers.
    f.clear_calls();
    f.set_u32(kStageId, 15);
    answer(kDrennicStart, 0x80000007);
    run(g.fn);
    EXPECT_EQ(f.calls_to(kDrennicStart).at(0).arg(3), g.code);
    // The other unit's answer is passed back unchanged; 0x80000007 would show a conversion to 0 or
    // 1.
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x80000007u);
    // Any other stage: 1 and nothing else.
    for (const u32 id : {0u, 13u, 16u, 0xFFFFFFFEu}) {
      f.clear_calls();
      f.set_u32(kStageId, id);
      run(g.fn);
      EXPECT_EQ(f.cpu().regs.gpr[3], 1u) << id;
      EXPECT_TRUE(f.calls().empty()) << id;
    }
  }
}

TEST_F(PelvornConversation, StageQueriesOfTheTaunt) {
  struct Case {
    u32 stage;
    u32 has;
    u32 asked;  // map object asked about, 0: none
  };
  // Stage 14 asks about map object 12 and stage 15 about object 8. 0x8000000E ends in the same
  // bits as 14 but is not taken for it, so the whole stage word is compared.
  for (const Case c : {Case{14, 1, 12}, Case{15, 1, 8}, Case{13, 0, 0}, Case{0, 0, 0}, Case{0x8000000E, 0, 0}}) {
    f.set_u32(kStageId, c.stage);
    run(0x801E2CE8);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.has) << c.stage;
    for (const u32 found : {0u, 0x81300000u}) {
      f.clear_calls();
      answer(kGetMap, found);
      run(0x801E2D14);
      ASSERT_EQ(f.calls_to(kGetMap).size(), c.asked ? 1u : 0u) << c.stage;
      if (c.asked) {
        EXPECT_EQ(f.calls_to(kGetMap)[0].arg(3), c.asked);
      }
      // The object's address is turned into a plain 1, and stages without a taunt give 0 without a
      // look-up.
      EXPECT_EQ(f.cpu().regs.gpr[3], c.asked && found ? 1u : 0u) << c.stage;
    }
  }
}

TEST_F(PelvornConversation, StopsEndTheRunnerOrOnlyTheLine) {
  constexpr u32 kRunner = 0x81300000, kDisplay = 0x81310000, kDisplayRec = 0x81311000;
  f.set_u32(kDisplay + 0x2C, kDisplayRec);
  struct Case {
    u32 fn;
    bool removes_runner;
    u32 drennic_code;
  };
  // The calls in the order of the steps, each at its own site.
  plant_calls(f, 0x801E2AF4, {kGetMap, kRemove, kGetMap, kVoiceStop, kRemove, kTextClear, kDrennicStop});
  plant_calls(f, 0x801E2A6C, {kGetMap, kGetMap, kVoiceStop, kRemove, kTextClear, kDrennicStop});
  for (const Case c : {Case{0x801E2AF4, true, 1}, Case{0x801E2A6C, false, 0}}) {
    // The calls in step order; the line's stop has no runner removal.
    if (c.removes_runner)
      plant_calls(f, c.fn, {kGetMap, kRemove, kGetMap, kVoiceStop, kRemove, kTextClear, kDrennicStop});
    else
      plant_calls(f, c.fn, {kGetMap, kGetMap, kVoiceStop, kRemove, kTextClear, kDrennicStop});
    for (const u32 display : {kDisplay, 0u}) {
      f.clear_calls();
      f.set_u32(kStageId, 14);
      // Number 12 answers with the runner and any other number with the display, so each case can
      // have a runner with or without a display.
      f.stub(kGetMap, [display](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 12 ? kRunner : display; });
      run(c.fn);
      // The runner's look-up from the first site, the display's from the second.
      EXPECT_EQ(testing::return_offsets(f, c.fn, kGetMap), (std::vector<u32>{4, c.removes_runner ? 12u : 8u}));
      if (c.removes_runner) {
        EXPECT_EQ(testing::return_offsets(f, c.fn, kRemove), (display ? std::vector<u32>{8, 20} : std::vector<u32>{8}));
      }
      std::vector<u32> removed;
      for (const auto& r : f.calls_to(kRemove)) removed.push_back(r.arg(3));
      std::vector<u32> want;
      if (c.removes_runner) want.push_back(kRunner);
      if (display) want.push_back(kDisplay);
      EXPECT_EQ(removed, want);
      ASSERT_EQ(f.calls_to(kVoiceStop).size(), display ? 1u : 0u);
      if (display) {
        // The voice is stopped through the display's data, which is reached by way of the display;
        // the planted order has this come before the display's removal.
        EXPECT_EQ(f.calls_to(kVoiceStop)[0].arg(3), kDisplayRec);
        EXPECT_EQ(f.calls_to(kVoiceStop)[0].arg(4), 0u);
      }
      ASSERT_EQ(f.calls_to(kTextClear).size(), 1u);
      EXPECT_EQ(f.calls_to(kTextClear)[0].arg(3), 1u);
      // The text is cleared last, and also when there was no display to remove.
      EXPECT_EQ(targets().back(), kTextClear);
      // The runner's look-up and removal come before the display's.
      const u32 display_look = c.removes_runner ? 12 : 8;
      EXPECT_EQ(testing::return_offsets(f, c.fn, kGetMap), (std::vector<u32>{4, display_look}));
      std::vector<u32> removals;
      if (c.removes_runner) removals.push_back(8);
      // The display's removal is the fifth planted site of the full stop (4 * 4 + 4 = 20) and the
      // fourth of the line's stop (16), which lacks the runner's removal.
      if (display) removals.push_back(c.removes_runner ? 20 : 16);
      EXPECT_EQ(testing::return_offsets(f, c.fn, kRemove), removals);
    }
    // No runner: nothing, even with a display on the stage.
    f.clear_calls();
    f.stub(kGetMap, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 12 ? 0 : kDisplay; });
    run(c.fn);
    // The one call is the runner's look-up; its failure ends the function before the display is
    // looked for or the text cleared.
    EXPECT_EQ(f.calls().size(), 1u);
    // Stage 15: the other unit's stop; other stages: nothing.
    f.clear_calls();
    f.set_u32(kStageId, 15);
    run(c.fn);
    ASSERT_EQ(f.calls_to(kDrennicStop).size(), 1u);
    EXPECT_EQ(f.calls_to(kDrennicStop)[0].arg(3), c.drennic_code);
    f.clear_calls();
    f.set_u32(kStageId, 3);
    run(c.fn);
    EXPECT_TRUE(f.calls().empty());
  }
}

TEST_F(PelvornConversation, RunnerPreparationClampsTheConversation) {
  struct Case {
    u32 n, stored;
  };
  // The number is clamped as signed to 0 to 19, the rows of the table: 0xFFFFFFFB is -5 and gives
  // 0, 0x80000000 gives 0, and 25 gives 19.
  for (const Case c : {Case{0xFFFFFFFB, 0}, Case{0, 0}, Case{1, 1}, Case{19, 19}, Case{20, 19}, Case{25, 19},
                       Case{0x80000000, 0}, Case{0x7FFFFFFF, 19}}) {
    // The shared fixture stubs this very function, so a separate one without stubs is needed to
    // run its code.
    testing::PortFixture g;
    g.register_unit("vantor/gr/grpelvorn");
    g.set_u32(kObj + 0x2C, kRec);
    g.cpu().regs.gpr[3] = kObj;
    g.cpu().regs.gpr[4] = c.n;
    const auto stores = testing::store_texts(g.call(kPrepare));
    // The store log also fixes the order: the gap at +0xCC, the line at +0xC8, then the clamped
    // conversation at +0xC4.
    EXPECT_EQ(stores, (std::vector<std::string>{"810010CC: 00000000", "810010C8: 00000000",
                                                fmt::format("810010C4: {:08X}", c.stored)}))
        << c.n;
  }
}

// ---- runner and selector ----

TEST_F(PelvornConversation, RunnerWaitsOneFrameWithoutADisplayThenStartsTheNextLine) {
  constexpr u32 kDisplay = 0x81310000, kDisplayRec = 0x81311000;
  f.set_u32(kDisplay + 0x2C, kDisplayRec);
  f.stub(kLineOfTable);
  answer(kCreate, kDisplay);
  struct Case {
    u32 display;  // line display on the stage
    u32 exists;
    u32 gap;
    u32 gap_after, line_after;
    bool creates, removes;
  };
  const Case cases[] = {
      {kDisplay, 1, 0, 0, 3, false, false},   {0, 1, 0, 0xFFFFFFFF, 3, false, false},
      {0, 1, 0xFFFFFFFF, 0, 4, true, false},  {0, 1, 0x80000000, 0, 4, true, false},
      {0, 0, 0, 0xFFFFFFFF, 3, false, false}, {0, 0, 0xFFFFFFFF, 0xFFFFFFFE, 3, false, true},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    const u32 display = c.display;
    f.stub(kGetMap, [display](rt::Cpu& cpu) { cpu.regs.gpr[3] = display; });
    answer(kLineExists, c.exists);
    f.set_u32(kRec + 0xC4, 17);
    f.set_u32(kRec + 0xC8, 3);
    f.set_u32(kRec + 0xCC, c.gap);
    run(0x801E0F6C, {kObj});
    EXPECT_EQ(targets().at(0), kHudA);
    EXPECT_EQ(targets().at(1), kHudB);
    EXPECT_EQ(f.calls_to(kGetMap).at(0).arg(3), 5u);
    if (c.display) {
      // With a display present the frame ends after the two HUD calls and the look-up, so neither
      // the gap nor the line moves.
      EXPECT_EQ(f.calls().size(), 3u);
      EXPECT_EQ(word(kRec + 0xCC), c.gap);
      continue;
    }
    const auto asked = f.calls_to(kLineExists);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].arg(3), 17u);
    EXPECT_EQ(asked[0].arg(4), 3u);
    EXPECT_EQ(word(kRec + 0xCC), c.gap_after) << c.gap;
    EXPECT_EQ(word(kRec + 0xC8), c.line_after) << c.gap;
    ASSERT_EQ(f.calls_to(kCreate).size(), c.creates ? 1u : 0u);
    if (c.creates) {
      EXPECT_EQ(f.calls_to(kCreate)[0].arg(3), 5u);
      const auto line = f.calls_to(kLineOfTable);
      ASSERT_EQ(line.size(), 1u);
      EXPECT_EQ(line[0].arg(3), kDisplay);
      EXPECT_EQ(line[0].arg(4), kDisplayRec + 0xC4);
      EXPECT_EQ(line[0].arg(5), 17u);
      // The line handed over is the one from before the step, 3, while the record already expects
      // 4 afterwards.
      EXPECT_EQ(line[0].arg(6), 3u);
    }
    ASSERT_EQ(f.calls_to(kRemove).size(), c.removes ? 1u : 0u);
    if (c.removes) {
      // The runner removes itself once the conversation has no further line.
      EXPECT_EQ(f.calls_to(kRemove)[0].arg(3), kObj);
    }
  }
}

TEST_F(PelvornConversation, SelectorStepsTheNumberAndStartsARunner) {
  constexpr u32 kButtons = 0x804C1FF8, kNumber = 0x804D466C;
  struct Case {
    u32 mode8, mode7;
    u32 buttons;
    u32 runner;
    u32 before, after;
    bool starts;
  };
  // Button bit 0x40 steps down and 0x20 steps up; with both, down wins and 5 becomes 4. The result
  // is clamped as signed: 30 becomes 29 and then 19, and 0xFFFFFFF0 is -16, becomes -15 and then
  // 0. At a limit the number stays but a runner still starts. 0xFFFFFF9F holds all the other bits
  // and does nothing.
  const Case cases[] = {
      {1, 0, 0x40, 0, 5, 4, true},   {0, 1, 0x20, 0, 5, 6, true},           {1, 0, 0x60, 0, 5, 4, true},
      {1, 0, 0x40, 0, 0, 0, true},   {1, 0, 0x20, 0, 19, 19, true},         {1, 0, 0xFFFFFF9F, 0, 5, 5, false},
      {0, 0, 0x60, 0, 5, 5, false},  {1, 0, 0x20, 0x81300000, 5, 5, false}, {1, 0, 0x20, 0, 0xFFFFFFF0, 0, true},
      {1, 0, 0x40, 0, 30, 19, true},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    answer(0x80030178, c.mode8);
    answer(0x80030154, c.mode7);
    answer(kGetMap, c.runner);
    answer(kCreate, 0x81400000);
    f.set_u32(kButtons, c.buttons);
    f.set_u32(kNumber, c.before);
    run(0x801E0E40);
    EXPECT_EQ(word(kNumber), c.after) << c.buttons << " " << c.before;
    ASSERT_EQ(f.calls_to(kCreate).size(), c.starts ? 1u : 0u) << c.buttons << " " << c.before;
    // The second mode is asked about only when the first answers 0; either one is enough to enable
    // the selector.
    EXPECT_EQ(f.calls_to(0x80030154).size(), c.mode8 ? 0u : 1u);
    if (!c.starts) continue;
    EXPECT_EQ(f.calls_to(kGetMap).at(0).arg(3), 12u);
    const auto report = f.calls_to(kReport);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].arg(3), 0x803E26B4u);
    EXPECT_EQ(report[0].arg(4), c.after);
    EXPECT_EQ(f.calls_to(kCreate)[0].arg(3), 12u);
    EXPECT_EQ(f.calls_to(kPrepare).at(0).arg(3), 0x81400000u);
    // The runner gets the number after stepping and clamping, the same one that was stored and
    // reported.
    EXPECT_EQ(f.calls_to(kPrepare).at(0).arg(4), c.after);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
  // A runner that cannot be created asserts.
  f.clear_calls();
  answer(kCreate, 0);
  f.set_u32(kButtons, 0x20);
  answer(0x80030178, 1);
  answer(kGetMap, 0);
  run(0x801E0E40);
  ASSERT_EQ(f.calls_to(kAssert).size(), 1u);
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(3), 0x803E1F60u);
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(4), 172u);
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(5), 0x804D4670u);
}

}  // namespace
}  // namespace korv::game::stage_grpelvorn_conversation_test
