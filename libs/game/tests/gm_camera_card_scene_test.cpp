// The camera mode's card status scene on the port fixture: the outcome of a
// frame by card change, leave signal and buttons, the enter steps, and the
// summary line composed from the better slot.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/guest_branch.h"
#include "game/tests/planted_sites.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::gm_camera_card_scene {
namespace {

// Tests the frame, enter, exit and text-building functions one layer at a time, with their callees
// replaced by stubs that log. For the frame and enter tests, Scene stubs kBuildTexts itself, so
// those check decisions and order; the last test runs the real kBuildTexts on a fixture of its own
// with the survey, slot line and best-slot functions stubbed. Branches planted at the callers'
// addresses give each call a known return offset, which lets the tests check the call site as well
// as the arguments. State passes through the words at kLayout: the outcome address first, then
// three text handles.
constexpr u32 kBuildTexts = 0x801A33BC, kOnFrame = 0x801A34FC, kOnEnter = 0x801A3634, kOnExit = 0x801A367C;
constexpr u32 kLayout = 0x80479C20, kOutcomeWord = 0x80760000, kPlaces = 0x803DA758;
constexpr u32 lbSnap_8001D338 = 0x8001D338, lbAudioAx_80024030 = 0x80024030, mn_8022F218 = 0x8022F218,
              mn_8022F268 = 0x8022F268, gm_GetButtonsTriggered = 0x801A36A0, gm_801A4B60 = 0x801A4B60,
              TUL_SisLib_803A5CC4 = 0x803A5CC4, kSurvey = 0x801A25C8, kSlotLine = 0x801A2334,
              kBestSlot = 0x801A253C, kCanvas = 0x801A2640, kTextSetUp = 0x801A2650, kDigits = 0x801A2224,
              TUL_SisLib_803A5ACC = 0x803A5ACC, TUL_SisLib_803A6368 = 0x803A6368, TUL_SisLib_803A6530 = 0x803A6530,
              TUL_SisLib_803A660C = 0x803A660C;

// The order of this list is the order of the planted branches. A site number in the cases counts
// only entries with the same target: the second gm_801A4B60 is entry 12 of the list, after the
// first button read and its sound.
const std::vector<u32> kFrameCalls{lbSnap_8001D338,    lbSnap_8001D338,        TUL_SisLib_803A5CC4,
                                   TUL_SisLib_803A5CC4, TUL_SisLib_803A5CC4,   kBuildTexts,
                                   mn_8022F218,        lbAudioAx_80024030,     mn_8022F268,
                                   gm_801A4B60,        gm_GetButtonsTriggered, lbAudioAx_80024030,
                                   gm_801A4B60,        gm_GetButtonsTriggered, lbAudioAx_80024030,
                                   gm_801A4B60};

// The public words are the answers the stubs give during a frame. They have to be set before the
// call, and the log then holds the calls in the order they happened.
struct Scene {
  testing::PortFixture f;
  std::vector<std::string> log;
  u32 changed_a = 0, changed_b = 0, leave = 0, buttons = 0;
  Scene() {
    f.register_unit("vantor/gm/gm_1A33");
    f.stub(lbSnap_8001D338, [this](rt::Cpu& c) {
      // Logged before r3 is replaced, since the same register carries the slot number in and the
      // answer out.
      log.push_back(fmt::format("changed {}", c.regs.gpr[3]));
      c.regs.gpr[3] = c.regs.gpr[3] == 0 ? changed_a : changed_b;
    });
    f.stub(mn_8022F218, [this](rt::Cpu& c) { c.regs.gpr[3] = leave; });
    f.stub(gm_GetButtonsTriggered, [this](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[3], 4u);
      log.push_back("buttons");
      c.regs.gpr[3] = 0xFFFF0000;  // the high word carries nothing read here
      // The 64-bit result comes back in r3 and r4, so the buttons go into the low word, r4.
      c.regs.gpr[4] = buttons;
    });
    f.stub(lbAudioAx_80024030, [this](rt::Cpu& c) { log.push_back(fmt::format("sound {}", c.regs.gpr[3])); });
    f.stub(mn_8022F268, [this](rt::Cpu&) { log.push_back("leave ack"); });
    f.stub(gm_801A4B60, [this](rt::Cpu& c) {
      // Reads the outcome at the moment the scene is ended, which proves it was stored before this
      // call and not after it.
      log.push_back(fmt::format("end outcome {}", rt::read32(c, kOutcomeWord)));
    });
    f.stub(TUL_SisLib_803A5CC4, [this](rt::Cpu& c) { log.push_back(fmt::format("destroy {:#x}", c.regs.gpr[3])); });
    f.stub(kBuildTexts, [this](rt::Cpu& c) {
      // Logs the three handles as the rebuild finds them. Zeros here show that the caller cleared
      // them first, so no destroyed text is still referenced.
      log.push_back(fmt::format("build {:#x} {:#x} {:#x}", rt::read32(c, kLayout + 4), rt::read32(c, kLayout + 8),
                                rt::read32(c, kLayout + 12)));
    });
    // One bl per call, in the order of the frame's steps: the two card
    // checks, the rebuild, then the leave signal, A or Start and B, each
    // with its sound and the end of the scene.
    plant_calls(f, kOnFrame, kFrameCalls);
    f.set_u32(kLayout, kOutcomeWord);
    // A marker that is none of the outcomes 0, 1 and 2, so a frame that decides nothing can be
    // seen to leave the word alone.
    f.set_u32(kOutcomeWord, 0x99);
  }
};

TEST(GmCameraCardScene, AFrameEndsOnItsFirstDecisionAfterTheCardCheck) {
  using Sites = std::vector<u32>;
  struct Case {
    u32 changed_a, changed_b, leave, buttons;
    std::vector<std::string> log;
    // Each number is the ordinal of a site among the calls to the same function, not an offset. In
    // the B case, sounds {2} means the third sound site.
    Sites checks, button_reads, sounds, ends;  // the sites each call returns after
  };
  // Several cases set competing inputs to fix the priority. A card change beats the leave signal,
  // the leave signal beats A, and 0x0300, which holds A and B together, ends with outcome 0 after
  // a single button read. A change in slot A also skips the check of slot B.
  const Case cases[] = {
      {0, 0, 0, 0, {"changed 0", "changed 1", "buttons", "buttons"}, {0, 1}, {0, 1}, {}, {}},
      {0, 0, 1, 0x0100, {"changed 0", "changed 1", "sound 0", "leave ack", "end outcome 2"}, {0, 1}, {}, {0}, {0}},
      {0, 0, 0, 0x0300, {"changed 0", "changed 1", "buttons", "sound 1", "end outcome 0"}, {0, 1}, {0}, {1}, {1}},
      {0, 0, 0, 0x1000, {"changed 0", "changed 1", "buttons", "sound 1", "end outcome 0"}, {0, 1}, {0}, {1}, {1}},
      {0, 0, 0, 0x0200, {"changed 0", "changed 1", "buttons", "buttons", "sound 0", "end outcome 1"}, {0, 1}, {0, 1},
       {2}, {2}},
      {1, 0, 1, 0x0100, {"changed 0", "destroy 0x80800000", "destroy 0x80800200", "build 0x0 0x0 0x0"}, {0}, {}, {},
       {}},
      {0, 5, 0, 0x0100, {"changed 0", "changed 1", "destroy 0x80800000", "destroy 0x80800200", "build 0x0 0x0 0x0"},
       {0, 1}, {}, {}, {}},
  };
  // Turns the ordinals of a case into the return offsets that the planted list gives for that
  // function.
  const auto sites = [](u32 target, const Sites& ks) { return planted_offsets(kFrameCalls, target, ks); };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{} {} {} {:#x}", k.changed_a, k.changed_b, k.leave, k.buttons));
    Scene t;
    t.changed_a = k.changed_a;
    t.changed_b = k.changed_b;
    t.leave = k.leave;
    t.buttons = k.buttons;
    // Two live handles around an empty one: the expected log has two destroy entries, and the
    // rebuild still runs after them.
    t.f.set_u32(kLayout + 4, 0x80800000);
    t.f.set_u32(kLayout + 8, 0);  // a missing text is skipped
    t.f.set_u32(kLayout + 12, 0x80800200);
    t.f.call(kOnFrame);
    EXPECT_EQ(t.log, k.log);
    // A card change leaves the outcome untouched even with buttons or the leave signal present,
    // because the frame ends with the rebuild.
    const bool decided = k.changed_a == 0 && k.changed_b == 0 && (k.leave != 0 || k.buttons != 0);
    if (!decided) {
      EXPECT_EQ(rt::read32(t.f.cpu(), kOutcomeWord), 0x99u);
    }
    // The sites matter because the same function is called from several branches. Equal log
    // entries could otherwise come from the wrong branch.
    EXPECT_EQ(testing::return_offsets(t.f, kOnFrame, lbSnap_8001D338), sites(lbSnap_8001D338, k.checks));
    EXPECT_EQ(testing::return_offsets(t.f, kOnFrame, gm_GetButtonsTriggered),
              sites(gm_GetButtonsTriggered, k.button_reads));
    EXPECT_EQ(testing::return_offsets(t.f, kOnFrame, lbAudioAx_80024030), sites(lbAudioAx_80024030, k.sounds));
    EXPECT_EQ(testing::return_offsets(t.f, kOnFrame, gm_801A4B60), sites(gm_801A4B60, k.ends));
  }
}

TEST(GmCameraCardScene, EnterKeepsTheOutcomeAddressSetsUpTheTextDataAndBuilds) {
  Scene t;
  // Reads the first layout word during the call, so the outcome address has to be stored before
  // the text set-up runs.
  t.f.stub(kTextSetUp, [&t](rt::Cpu& c) { t.log.push_back(fmt::format("text set-up {:#x}", rt::read32(c, kLayout))); });
  plant_call_counts(t.f, kOnEnter, {{kTextSetUp, 1}, {kBuildTexts, 1}});
  // Stale handles from an earlier run. Enter must zero them without destroying them, and the build
  // entry in the log shows the zeros.
  for (u32 i = 1; i < 4; ++i) t.f.set_u32(kLayout + 4 * i, 0x12345678);
  t.f.cpu().regs.gpr[3] = 0x80770000;
  t.f.call(kOnEnter);
  EXPECT_EQ(t.log, (std::vector<std::string>{"text set-up 0x80770000", "build 0x0 0x0 0x0"}));
  const auto before = t.f.cpu().regs;
  t.f.call(kOnExit);
  // Exit is expected to leave r3 as enter left it.
  EXPECT_EQ(t.f.cpu().regs.gpr[3], before.gpr[3]);
}

TEST(GmCameraCardScene, TheSummaryShowsTheUsableSlotsBlocksOrWhyNoneCanTakeASnapshot) {
  struct Case {
    // The value the best-slot stub writes as its choice. 0 and 1 stand for a usable slot, 2 for
    // too full, and larger values give the general message.
    u32 best;
    std::vector<std::string> composed;
  };
  const Case cases[] = {
      {0, {"head 21 17", "digits 0x80790000 12", "tail 21 18"}},
      {1, {"head 21 17", "digits 0x80790000 12", "tail 21 18"}},
      {2, {"head 21 19"}},
      {3, {"head 21 20"}},
      {5, {"head 21 20"}},
      {0xFFFFFFFF, {"head 21 20"}},  // below 2 only unsigned
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.best);
    testing::PortFixture f;
    f.register_unit("vantor/gm/gm_1A33");
    std::vector<std::string> log;
    // Entry i is 0.25 + i, so the whole part of a logged coordinate is its table index: 6.25 comes
    // from entry 6.
    for (u32 i = 0; i < 12; ++i) f.set_f32(kPlaces + 4 * i, 0.25f + f32(i));
    f.stub(kSurvey, [&](rt::Cpu&) { log.push_back("survey"); });
    f.stub(kSlotLine, [&](rt::Cpu& c) {
      log.push_back(fmt::format("line {} {} {} {} {}", c.regs.gpr[3], c.regs.fpr[1].ps0, c.regs.fpr[2].ps0,
                                c.regs.fpr[3].ps0, c.regs.fpr[4].ps0));
      // The slot number is added to the address, so the two handles stored in the layout can be
      // told apart.
      c.regs.gpr[3] = 0x80780000 + c.regs.gpr[3];
    });
    f.stub(kBestSlot, [&](rt::Cpu& c) {
      // The two output addresses lie in the caller's frame. Logging them relative to r1 gives 16
      // and 12 wherever the stack happens to be.
      log.push_back(fmt::format("best {} {}", c.regs.gpr[3] - c.regs.gpr[1], c.regs.gpr[4] - c.regs.gpr[1]));
      rt::write32(c, c.regs.gpr[3], k.best);
      // The block count is the same in every case, so the digits entry appears only when the
      // choice says a slot is usable, not because of the count.
      rt::write32(c, c.regs.gpr[4], 12);
    });
    f.stub(kCanvas, [](rt::Cpu& c) { c.regs.gpr[3] = 7; });
    f.stub(TUL_SisLib_803A5ACC, [&](rt::Cpu& c) {
      log.push_back(fmt::format("text {} {} {} {} {} {} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.fpr[1].ps0,
                                c.regs.fpr[2].ps0, c.regs.fpr[3].ps0, c.regs.fpr[4].ps0, c.regs.fpr[5].ps0));
      c.regs.gpr[3] = 0x807A0000;
    });
    f.stub(TUL_SisLib_803A6368, [&](rt::Cpu& c) { log.push_back(fmt::format("show {}", c.regs.gpr[4])); });
    f.stub(TUL_SisLib_803A6530, [&](rt::Cpu& c) {
      log.push_back(fmt::format("head {} {}", c.regs.gpr[4], c.regs.gpr[5]));
      c.regs.gpr[3] = 0x80790000;
    });
    f.stub(kDigits, [&](rt::Cpu& c) { log.push_back(fmt::format("digits {:#x} {}", c.regs.gpr[3], c.regs.gpr[4])); });
    f.stub(TUL_SisLib_803A660C, [&](rt::Cpu& c) { log.push_back(fmt::format("tail {} {}", c.regs.gpr[4], c.regs.gpr[5])); });
    // The order and counts here fix the return offsets checked at the end. Seven sites come before
    // the three for TUL_SisLib_803A6530, so those return at 32, 36 and 40.
    plant_call_counts(f, kBuildTexts, {{kSurvey, 1}, {kSlotLine, 2}, {kBestSlot, 1}, {kCanvas, 1}, {TUL_SisLib_803A5ACC, 1},
                                       {TUL_SisLib_803A6368, 1}, {TUL_SisLib_803A6530, 3}, {kDigits, 1},
                                       {TUL_SisLib_803A660C, 1}});
    f.call(kBuildTexts);
    // These calls are common to all cases. Each slot line takes its position from the third and
    // fourth entries of its row and the other pair from the first two, hence 2.25 3.25 before 0.25
    // 1.25.
    std::vector<std::string> expected = {"survey", "line 0 2.25 3.25 0.25 1.25", "line 1 6.25 7.25 4.25 5.25",
                                         "best 16 12", "text 3 7 10.25 11.25 0 914.2857055664062 64", "show 21"};
    expected.insert(expected.end(), k.composed.begin(), k.composed.end());
    EXPECT_EQ(log, expected);
    EXPECT_EQ(rt::read32(f.cpu(), kLayout + 4), 0x80780000u);
    EXPECT_EQ(rt::read32(f.cpu(), kLayout + 8), 0x80780001u);
    EXPECT_EQ(rt::read32(f.cpu(), kLayout + 12), 0x807A0000u);
    for (const u32 b : {0x48u, 0x49u, 0x4Au}) EXPECT_EQ(rt::read8(f.cpu(), 0x807A0000 + b), 1u);
    // The summary's own row is split the same way: entries 8 and 9 are stored in the text, while
    // 10 and 11 were passed when it was made.
    EXPECT_EQ(rt::read32(f.cpu(), 0x807A0000 + 0x24), std::bit_cast<u32>(8.25f));
    EXPECT_EQ(rt::read32(f.cpu(), 0x807A0000 + 0x28), std::bit_cast<u32>(9.25f));
    // Slot A's line, then slot B's; the summary's head from the site of its branch: usable, too full, none.
    EXPECT_EQ(testing::return_offsets(f, kBuildTexts, kSlotLine), (std::vector<u32>{8, 12}));
    // One head site per branch: a choice of 2 uses the second site and returns at 36. The
    // comparison is unsigned, so 0xFFFFFFFF falls through to the third site at 40.
    const u32 head_site = k.best < 2 ? 0 : k.best == 2 ? 1 : 2;
    EXPECT_EQ(testing::return_offsets(f, kBuildTexts, TUL_SisLib_803A6530), std::vector<u32>{32 + 4 * head_site});
  }
}

}  // namespace
}  // namespace korv::game::gm_camera_card_scene
