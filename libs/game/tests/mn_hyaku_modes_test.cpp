// The multi-man select read from its steps: the input's cases with every
// call in order (the confirming port handed on whole, the exit values, the
// cursor past the six modes), the two step copies' call sites, the
// builder's record and pose, the entry's sound banks, and the model procs.
#include <algorithm>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "mn_option_pages_fixture.h"
#include "mn_option_sites.h"

namespace korv::game::mn_option_pages::hyaku_modes {
namespace {

using mn_option_sites::site_of;
namespace c = callee;

// Guest entry points run by the tests. Some are also expected as arguments: the builder has to
// install kOpening, and the opening and idle procs hand over to kIdle or kClosing.
constexpr u32 kInput = 0x8024C68C, kClosing = 0x8024C9F0, kIdle = 0x8024CA50, kOpening = 0x8024CAC8;
constexpr u32 kBuild = 0x8024CB94, kEntry = 0x8024CD64;
constexpr u32 kBank = 0x80026F2C, kBankWord = 0x8002702C, kBankLoad = 0x80027168, kBankStart = 0x80027648;
constexpr u32 kPlay = 0x800237A8, kConfirmPort = 0x802295AC, kSetPort = 0x801677E8;
constexpr u32 kModelGObj = 0x804D6C58, kModeFrames = 0x803EF680, kMessages = 0x804D5020;
constexpr u32 kGObj = 0x80600800, kJoint = 0x80601800, kData = 0x80602800, kOldText = 0x8064D000;

// The calls of one left or right step, in order. The pose and animate calls come twice, first for
// the mode's own frame and then for the frame the joint was at, so the same callee has two sites
// in each copy.
const std::vector<u32> kStep = {c::Sound,      c::FrameOf, c::ReqAnimAll, c::AnimAll,    c::ReqAnimAll,
                                c::Colour,     c::AnimAll, c::TextFree,   c::TextCreate, c::TextMessage};
// Call sites in code order, including branches that a single run does not take, since a site is
// found by its place in this list. The sound has four: back, confirm, the left copy and the right
// copy, numbered 0 to 3.
std::vector<u32> input_sites() {
  std::vector<u32> s = {c::MenuInput, c::Sound, c::MenuSwitch, c::Sound, kConfirmPort, kSetPort, c::SceneExit};
  for (int copy = 0; copy < 2; ++copy) s.insert(s.end(), kStep.begin(), kStep.end());
  return s;
}
// Also holds the report, the assert and the text free, which a successful build on a fresh record
// does not reach. Leaving them out would shift the sites that come after them.
const std::vector<u32> kBuildSites = {
    c::GObjCreate, c::LoadJoint, c::GObjObject, c::SetupGXLink, c::AddAnimAll, c::ReqAnimAll, c::AnimAll,
    c::MemAlloc,   c::OSReport,  c::Assert,     c::InitUserData, c::FrameOf,   c::ReqAnimAll, c::AnimAll,
    c::ReqAnimAll, c::Colour,    c::AnimAll,    c::SetupProc,    c::TextFree,  c::TextCreate, c::TextMessage};

struct HyakuModes : Pages {
  u32 port_word = 0xFFFFFF83;
  void SetUp() override {
    Pages::SetUp();
    f.register_unit("vantor/mn/mnhyaku");
    for (const u32 a : {kBank, kBankWord, kBankLoad, kBankStart, kPlay, kSetPort}) f.stub(a);
    f.stub(kConfirmPort, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = port_word; });
    for (u32 i = 0; i < 6; ++i) {
      // Gives -3.5 for mode 0, 7.75 for mode 1 and 52.75 for mode 5. All are exact as singles, so
      // expectations can compare them without a tolerance.
      f.set_f32(kModeFrames + 4 * i, -3.5f + 11.25f * f32(i));
      f.set_u8(kMessages + i, u8(0xA0 + 3 * i));
    }
    // Values for the two bytes after the sixth message, off the 0xA0 pattern, so that reading past
    // the modes cannot look like a valid message.
    f.set_u8(kMessages + 6, 0x11);
    f.set_u8(kMessages + 7, 0x12);
    plant_calls(f, kEntry, {kBank, kBankWord, kBankLoad, kBankStart, c::LoadSections, kBuild, c::GObjCreate,
                            c::SetupProc, kPlay});
    plant_calls(f, kInput, input_sites());
    plant_calls(f, kBuild, kBuildSites);
    // The opening and the idle proc are given the same sites: one range step, two
    // remove-and-set-up pairs and the text free.
    for (const u32 fn : {kOpening, kIdle})
      plant_calls(f, fn, {c::StepRange, c::RemoveProc, c::SetupProc, c::RemoveProc, c::SetupProc, c::TextFree});
    plant_calls(f, kClosing, {c::StepRange, c::GObjFree});
    // The chain that the input proc follows: the global word names the GObj, which holds the joint
    // at 0x28 and the record at 0x2C. The record has the cursor in its first byte and the text at
    // offset 4.
    f.set_u32(kModelGObj, kGObj);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kData);
    f.set_u32(kData + 4, kOldText);
  }
  // Runs the input proc once with the given buttons and cursor and returns the writes it made. The
  // calls and the text counter are reset so that the next new text is again at kTexts, and the old
  // text is put back because a step replaces it. The argument names nothing planted here, so the
  // model has to be found through kModelGObj.
  mem::WriteLog press(u32 buttons, u8 cursor) {
    f.clear_calls();
    texts = 0;
    f.set_u8(kData, cursor);
    f.set_u32(kData + 4, kOldText);
    input = buttons;
    return run(kInput, 0x8BADF00D);
  }
};

// The exit value is 33 plus the cursor, so mode 4 gives 37. Cursors 6 and 0xC8 still play the
// sound and set the port but start nothing. Left, right and 0x1 are pressed as well, which shows
// that confirm is handled before them.
TEST_F(HyakuModes, ConfirmHandsOnTheWholePortWordThenStartsTheModeAsAnExitValue) {
  const struct {
    u8 cursor;
    std::vector<u32> exits;
  } cases[] = {{0, {33}}, {1, {34}}, {4, {37}}, {5, {38}}, {6, {}}, {0xC8, {}}};
  for (const auto& k : cases) {
    for (const u32 word : {0u, 3u, 0xFFFFFF83u}) {
      SCOPED_TRACE(fmt::format("cursor {} port word {:#x}", k.cursor, word));
      port_word = word;
      press(0x10 | 0x4 | 0x8 | 0x1, k.cursor);
      std::vector<u32> order = {c::MenuInput, c::Sound, kConfirmPort, kSetPort};
      if (!k.exits.empty()) order.push_back(c::SceneExit);
      // The menu switch is in the filter though not in the expected order, so taking the back
      // branch as well would fail here.
      EXPECT_EQ(order_of({c::MenuInput, c::Sound, kConfirmPort, kSetPort, c::SceneExit, c::MenuSwitch}), order);
      EXPECT_EQ(arg_of(c::Sound, 3), std::vector<u32>{1});
      EXPECT_EQ(arg_of(kSetPort, 3), std::vector<u32>{word});
      EXPECT_EQ(arg_of(c::SceneExit, 3), k.exits);
      EXPECT_EQ(rt::read8(f.cpu(), kData), k.cursor);
      EXPECT_EQ(testing::return_offsets(f, kInput, c::Sound), std::vector<u32>{site_of(input_sites(), c::Sound, 1)});
    }
  }
}

// With all six low buttons pressed only three calls may appear, so back goes before confirm and
// the steps. The confirmed byte starts at 0x81 and has to be cleared.
TEST_F(HyakuModes, BackReturnsToMenuNineFromTheFirstSoundSite) {
  f.set_u8(kConfirmed, 0x81);
  press(0x3F, 2);
  EXPECT_EQ(testing::call_texts(f), (std::vector<std::string>{"80229624(00000004)", "80024030(00000000)",
                                                             "80229894(00000009, 00000002, 00000003)"}));
  EXPECT_EQ(rt::read8(f.cpu(), kConfirmed), 0u);
  EXPECT_EQ(testing::return_offsets(f, kInput, c::Sound), std::vector<u32>{site_of(input_sites(), c::Sound, 0)});
}

TEST_F(HyakuModes, NoHandledButtonDoesNothingButStoreTheInput) {
  for (const u32 buttons : {0x0u, 0x1u, 0x2u, 0x3u, 0xFC0u}) {
    SCOPED_TRACE(buttons);
    // Fills the upper word of the stored events with ones. The 64-bit comparison below then passes
    // only if that word is cleared and the buttons are in the lower one.
    f.set_u32(kEvents, 0xFFFFFFFF);
    const auto log = press(buttons, 3);
    EXPECT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(rt::read64(f.cpu(), kEvents), u64(buttons));
    // Every write has to lie wholly inside the eight event bytes or at 0x81600000 and above, which
    // is let through. Adding the size catches a write that starts inside and runs over the end.
    for (const auto& w : log)
      EXPECT_TRUE(w.addr >= 0x81600000 || (w.addr >= kEvents && w.addr + w.data.size() <= kEvents + 8)) << w.addr;
  }
}

// The cursor wraps only from 0 to 5 on the left and from 5 to 0 on the right. Other values just
// move by one, even outside the modes: 0x80 becomes 0x7F and 0xC8 becomes 0xC9. With both buttons
// pressed the left step is taken, so 1 goes to 0.
TEST_F(HyakuModes, EachStepPosesTheModeKeepsTheFrameAndReplacesTheText) {
  const struct {
    u32 buttons;
    u8 cursor, after;
  } cases[] = {{0x4, 0, 5}, {0x4, 3, 2}, {0x4, 0x80, 0x7F}, {0xC, 1, 0}, {0x8, 5, 0}, {0x8, 2, 3}, {0x8, 0xC8, 0xC9}};
  now = 0.1;  // the joint's frame, kept as a single across the pose
  for (const auto& k : cases) {
    SCOPED_TRACE(k.buttons * 1000 + k.cursor);
    const auto log = press(k.buttons, k.cursor);
    EXPECT_EQ(rt::read8(f.cpu(), kData), k.after);
    EXPECT_EQ(arg_of(c::Sound, 3), std::vector<u32>{2});
    EXPECT_EQ(arg_of(c::FrameOf, 3), std::vector<u32>{kJoint});
    // Only the six modes have a planted frame and message, so the pose and the message number are
    // left unchecked for cursors that land beyond them.
    const f64 pose = k.after < 6 ? f64(-3.5f + 11.25f * f32(k.after)) : 0.0;
    if (k.after < 6) {
      EXPECT_EQ(f1_of(c::ReqAnimAll), (std::vector<f64>{pose, f64(f32(0.1))}));
      ASSERT_EQ(f.calls_to(c::TextMessage).size(), 1u);
      EXPECT_EQ(f.calls_to(c::TextMessage)[0].arg(4), 0xA0u + 3 * k.after);
    }
    EXPECT_EQ(arg_of(c::ReqAnimAll, 3), (std::vector<u32>{kJoint, kJoint}));
    EXPECT_EQ(arg_of(c::AnimAll, 3), (std::vector<u32>{kJoint, kJoint}));
    // Index 6 follows from the call order: the input, the sound, the frame, the first pose and its
    // animate call, the second pose, then this one.
    EXPECT_EQ(testing::call_texts(f).at(6), fmt::format("8022F3D8({:08X}, 000000FF, 00000080)", kJoint));
    EXPECT_EQ(arg_of(c::TextFree, 3), std::vector<u32>{kOldText});
    ASSERT_EQ(f.calls_to(c::TextCreate).size(), 1u);
    expect_page_text(f, f.calls_to(c::TextCreate)[0], kTexts, u32(rt::read8(f.cpu(), kMessages + k.after)));
    // The cursor first, then the new text over the old one, then its scales.
    std::vector<std::string> stores;
    // Drops stores by address prefix, leaving those to the model's record. The old text at
    // 0x8064D000 does not match the prefix 80640, so a write into it would still show.
    for (const auto& s : testing::store_texts(log))
      if (s.rfind("8068", 0) != 0 && s.rfind("804A04F", 0) != 0 && s.rfind("80640", 0) != 0 &&
          s.rfind("8171", 0) != 0 && s.rfind("816", 0) != 0)
        stores.push_back(s);
    EXPECT_EQ(stores, (std::vector<std::string>{fmt::format("{:08X}: {:02X}", kData, k.after),
                                                fmt::format("{:08X}: {:08X}", kData + 4, kTexts)}));
    // Copy 0 is the left step and copy 1 the right. When both buttons are down the left copy is
    // the one that runs.
    const u32 copy = (k.buttons & 0x4) ? 0 : 1;
    for (u32 i = 0; i < kStep.size(); ++i) {
      const u32 callee = kStep[i];
      u32 nth = 0;
      for (u32 j = 0; j < i; ++j) nth += kStep[j] == callee;
      const u32 per_copy = u32(std::count(kStep.begin(), kStep.end(), callee));
      const u32 before = callee == c::Sound ? 2 : 0;  // the back and confirm sounds
      const auto offsets = testing::return_offsets(f, kInput, callee);
      ASSERT_EQ(offsets.size(), per_copy) << std::hex << callee;
      // Skips the sites before the steps, then the whole left copy if needed, then the earlier
      // calls in the same copy. The second pose of a right step is 0 + 1 * 2 + 1, the fourth such
      // site, and its sound is 2 + 1, also the fourth.
      EXPECT_EQ(offsets[nth], site_of(input_sites(), callee, before + copy * per_copy + nth)) << std::hex << callee;
    }
  }
}

TEST_F(HyakuModes, TheBuilderKeepsTheLowByteOfTheModeAndPosesIt) {
  now = 1.0 / 3.0;
  // Only the low byte counts, so these stand for modes 4 and 0. The second would be out of range
  // if more of the word were kept.
  for (const u32 r3 : {0xFFFFFF04u, 0x00000100u}) {
    SCOPED_TRACE(r3);
    f.clear_calls();
    gobjs = texts = procs = 0;
    // Fills all eight bytes of the record to be allocated, so that the ones the builder leaves
    // alone can be recognised.
    f.set_bytes(kRecords, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    const auto log = run(kBuild, r3);
    const u8 mode = u8(r3);
    std::vector<std::string> record_stores;
    for (const auto& s : testing::store_texts(log))
      if (s.rfind("8068000", 0) == 0) record_stores.push_back(s);
    // The text word is cleared before the new text is stored. That null is why the description
    // step finds nothing to free, as checked below.
    EXPECT_EQ(record_stores, (std::vector<std::string>{fmt::format("80680000: {:02X}", mode), "80680004: 00000000",
                                                       fmt::format("80680004: {:08X}", kTexts)}));
    EXPECT_EQ(rt::read8(f.cpu(), kRecords + 1), 0xEEu);  // the unused bytes stay
    EXPECT_EQ(arg_of(c::GObjCreate, 3), std::vector<u32>{6});
    EXPECT_EQ(arg_of(c::GObjCreate, 4), std::vector<u32>{7});
    EXPECT_EQ(arg_of(c::GObjCreate, 5), std::vector<u32>{0x80});
    EXPECT_EQ(arg_of(c::LoadJoint, 3), std::vector<u32>{rt::read32(f.cpu(), 0x804A08E8)});
    EXPECT_EQ(testing::call_texts(f).at(3), fmt::format("8039069C({:08X}, 80391070, 00000004, 00000080)", kGObjs));
    const auto add = f.calls_to(c::AddAnimAll);
    ASSERT_EQ(add.size(), 1u);
    EXPECT_EQ(add[0].arg(3), kRoot);
    EXPECT_EQ(arg_of(c::MemAlloc, 3), std::vector<u32>{8});
    EXPECT_EQ(arg_of(c::FrameOf, 3), std::vector<u32>{kRoot});
    // Three poses: the start at 0, the mode's own frame, which is 41.5 for mode 4, and last the
    // frame read back from the joint. One third is not exact as a single, so the last value shows
    // that it was rounded on the way.
    EXPECT_EQ(f1_of(c::ReqAnimAll),
              (std::vector<f64>{0.0, f64(-3.5f + 11.25f * f32(mode)), f64(f32(1.0 / 3.0))}));
    EXPECT_EQ(arg_of(c::SetupProc, 3), std::vector<u32>{kGObjs});
    EXPECT_EQ(arg_of(c::SetupProc, 4), std::vector<u32>{kOpening});
    EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x0D), 0xEFu);
    EXPECT_TRUE(f.calls_to(c::TextFree).empty());
    EXPECT_EQ(testing::return_offsets(f, kBuild, c::ReqAnimAll),
              (std::vector<u32>{site_of(kBuildSites, c::ReqAnimAll, 0), site_of(kBuildSites, c::ReqAnimAll, 1),
                                site_of(kBuildSites, c::ReqAnimAll, 2)}));
    EXPECT_EQ(testing::return_offsets(f, kBuild, c::AnimAll),
              (std::vector<u32>{site_of(kBuildSites, c::AnimAll, 0), site_of(kBuildSites, c::AnimAll, 1),
                                site_of(kBuildSites, c::AnimAll, 2)}));
    expect_page_text(f, f.calls_to(c::TextCreate).at(0), kTexts, 0xA0u + 3 * mode);
  }
}

TEST_F(HyakuModes, TheEntrySetsTheBanksWithTheWideWordAndPassesTheModeByte) {
  // The builder is only recorded here, so each remaining call in the order below is made by the
  // entry itself.
  f.stub(kBuild);
  f.set_u8(kPage, 0x90);
  run(kEntry, 0xABCDEF03);
  expect_page_entered(f, 33, 0x90);
  EXPECT_EQ(order_of({kBank, kBankWord, kBankLoad, kBankStart, c::LoadSections, kBuild, c::GObjCreate, c::SetupProc,
                      kPlay}),
            (std::vector<u32>{kBank, kBankWord, kBankLoad, kBankStart, c::LoadSections, kBuild, c::GObjCreate,
                              c::SetupProc, kPlay}));
  EXPECT_EQ(arg_of(kBank, 3), std::vector<u32>{18});
  // A 64-bit argument takes an aligned register pair, here r5 and r6, which leaves r4 unused and
  // unchecked. The two halves 0 and 8 make the value 8.
  const auto word = f.calls_to(kBankWord).at(0);
  EXPECT_EQ(word.arg(3), 2u);
  EXPECT_EQ(word.arg(5), 0u);
  EXPECT_EQ(word.arg(6), 8u);
  EXPECT_EQ(arg_of(kBuild, 3), std::vector<u32>{3});
  EXPECT_EQ(testing::call_texts(f).back(), "800237A8(00007530, 0000007F, 00000040)");
}

TEST_F(HyakuModes, TheModelProcsHandOverAndFreeTheTextOnlyWhenLeaving) {
  // The second word of each range block is its last frame: the opening's block starts at
  // 0x803EF668 and the closing's at 0x803EF674.
  f.set_f32(0x803EF66C, 61.0f);
  f.set_f32(0x803EF678, 12.5f);
  struct Case {
    u32 fn;
    u8 page;
    f64 frame;
    u32 next;
  };
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // A next value of 0 means the proc stays installed. 60.999 and a NaN both miss the exact last
  // frame of 61, and page 0xA1 differs from 33 only in its top bit yet counts as leaving.
  const Case cases[] = {{kOpening, 33, 61.0, kIdle}, {kOpening, 33, 60.999, 0}, {kOpening, 33, nan, 0},
                        {kOpening, 0xA1, 61.0, kClosing}, {kIdle, 33, 0.0, 0}, {kIdle, 9, 0.0, kClosing}};
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("{:x} page {} frame {}", k.fn, k.page, k.frame));
    f.clear_calls();
    procs = 0;
    f.set_u8(kPage, k.page);
    reached = k.frame;
    run(k.fn, kGObj);
    // The animation is stepped only by the opening while its page is shown. On leaving it goes
    // straight to the closing, and the idle proc does not step at all.
    EXPECT_EQ(arg_of(c::StepRange, 4), k.fn == kOpening && k.page == 33 ? std::vector<u32>{0x803EF668}
                                                                          : std::vector<u32>{});
    EXPECT_EQ(arg_of(c::RemoveProc, 3), k.next ? std::vector<u32>{kRunningProc} : std::vector<u32>{});
    EXPECT_EQ(arg_of(c::SetupProc, 4), k.next ? std::vector<u32>{k.next} : std::vector<u32>{});
    EXPECT_EQ(arg_of(c::TextFree, 3), k.next == kClosing ? std::vector<u32>{kOldText} : std::vector<u32>{});
    if (k.next) {
      EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x0D), 0xEFu);
      // The running proc has to be removed before its successor is set up.
      EXPECT_EQ(order_of({c::RemoveProc, c::SetupProc, c::TextFree}).front(), c::RemoveProc);
    }
  }
  // Frames below, at and past the last frame of 12.5. A NaN makes the comparison false on both
  // sides, so the model is kept.
  for (const f64 frame : {12.0, 12.5, 13.0, nan}) {
    SCOPED_TRACE(frame);
    f.clear_calls();
    reached = frame;
    run(kClosing, kGObj);
    EXPECT_EQ(testing::call_texts(f).at(0), fmt::format("8022EC18({:08X}, 803EF674, 00000080)", kJoint));
    EXPECT_EQ(arg_of(c::GObjFree, 3), frame >= 12.5 ? std::vector<u32>{kGObj} : std::vector<u32>{});
  }
}

}  // namespace
}  // namespace korv::game::mn_option_pages::hyaku_modes
