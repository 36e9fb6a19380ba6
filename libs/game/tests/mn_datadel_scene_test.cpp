// The data deletion screen's entry, scene build, option panel look, the
// confirmation window with its proc, and the screen's opening, idle and
// closing procs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/mn_datadel_fixture.h"

namespace korv::game::mn_datadel_scene {
namespace {

using namespace mn_datadel_fixture;

// Runs the entry with the scene build stubbed, so the log holds just the entry's own calls:
// loading the sections, building, making the input object and giving it the list input proc.
TEST(DataDelEntry, MenuStateSectionsBuildAndInputProc) {
  Screen s;
  s.add({fn::build, "build", 1, 0});
  s.r3[fn::gobj_create] = [](rt::Cpu&) { return kInputGObj; };
  // The archive whose sections are loaded; it has to come back as the first argument of
  // load_sections.
  s.f.set_u32(0x804D6BB8, 0x81234560);
  // The current menu id must be copied to the next byte before the new id, 0x18, overwrites it.
  // Starting from 0x8A, the stores read 8A into F1 and then 18 into F0.
  s.f.set_u8(kMenuState, 0x8A);
  s.f.set_u16(kMenuState + 2, 0x1234);
  s.f.set_u32(kQuestion, 0x77777777);
  s.run(fn::entry);
  // The twelve section names by address. Name n is paired with the slot at 0x804A0918 + 4 * n,
  // which receives that section.
  const std::vector<std::string> names = {"803ef910", "803ef928", "803ef944", "803ef964", "803ef988", "803ef9a4",
                                          "803ef9c4", "803ef9e8", "803efa0c", "803efa24", "803efa40", "803efa60"};
  EXPECT_EQ(s.log, (std::vector<std::string>{
                       "load_sections(81234560, 804a0918, 803ef910, 804a091c, 803ef928, 804a0920, 803ef944, 804a0924)",
                       "build(0)", "gobj_create(0, 1, 80)", "setup_proc(80920000, 8024f840, 0)"}));
  // The lock first, then the menu ids and the question word, before any call.
  std::vector<std::string> outside_stack;
  // The texts start with the address as eight upper-case hex digits, so comparing them as strings
  // orders them by address. Stores from 0x81000000 up, where the stack lies, are left out.
  for (const std::string& t : testing::store_texts(s.last))
    if (t < "81000000") outside_stack.push_back(t);
  // An assertion that stops the test, since the next line would otherwise step past the end of a
  // shorter list.
  ASSERT_GE(outside_stack.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(outside_stack.begin(), outside_stack.begin() + 5),
            (std::vector<std::string>{"804D6BC8: 0005", "804A04F1: 8A", "804A04F0: 18", "804A04F2: 0000",
                                      "804D6C6C: 00000000"}));
  const testing::StubCall load = s.f.calls_to(fn::load_sections).at(0);
  EXPECT_FALSE(load.float_args());
  // The rest of the pairs, then the closing 0, in the entry's parameter words.
  std::vector<u32> stack;
  // Eight argument words go in registers: the archive, three full pairs and the slot of the
  // fourth. Its name is therefore the first word on the stack, followed by eight pairs and the
  // closing 0, which makes 1 + 16 + 1 = 18 words from sp + 8.
  for (u32 i = 0; i < 18; ++i) stack.push_back(s.u32_at(load.sp + 8 + 4 * i));
  std::vector<u32> want = {0x803EF964};
  for (u32 n = 4; n < 12; ++n) {
    want.push_back(0x804A0918 + 4 * n);
    want.push_back(std::stoul(names[n], nullptr, 16));
  }
  want.push_back(0);
  EXPECT_EQ(stack, want);
  EXPECT_EQ(s.u8_at(kProc + 0x0D), 0xEFu);
}

// The scene build's record, panels and description.
struct Build : Screen {
  // Counts the load_joint calls, because the first one loads the scene's model and the later ones
  // the option panels.
  u32 loads = 0;
  Build() {
    add({fn::panel, "panel", 4, 0});
    r3[fn::gobj_create] = [](rt::Cpu&) { return kScreenGObj; };
    r3[fn::alloc] = [](rt::Cpu&) { return kData; };
    // The first call gives the scene root 0x80B00000. The counter has already gone up when the
    // other branch reads it, so the second call sees 2 and gives 0x80C00000, and the third gives
    // 0x80C10000.
    r3[fn::load_joint] = [this](rt::Cpu&) { return loads++ == 0 ? 0x80B00000 : 0x80C00000 + 0x10000 * (loads - 2); };
    // A frame unlike any other number in the expected log, so the request that puts the joint back
    // on it can be recognised.
    f1[fn::frame] = [](rt::Cpu&) { return 4.5; };
    // Starts without a record, so the pointer found there later can only come from the user_data
    // stub.
    f.set_u32(kScreenGObj + 0x2C, 0);
    // The record's user data is what GObj_InitUserData attaches.
    r3[fn::user_data] = [this](rt::Cpu& c) {
      // Copies the fourth argument to +0x2C of the object, as later code reads the record from
      // there.
      rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]);
      return c.regs.gpr[3];
    };
    // Each slot holds its own number, so the log shows which section went to which call: 81000004
    // is the panel's joint and 81000005 to 81000007 are its animations.
    for (u32 n = 0; n < 12; ++n) f.set_u32(0x804A0918 + 4 * n, 0x81000000 + n);
    f.set_u8(0x804D7849, 0x96);
    // Fills all 0x30 bytes the build asks for, so that bytes it leaves alone can be told from
    // bytes it sets to zero.
    for (u32 b = 0; b < 0x30; ++b) f.set_u8(kData + b, 0xAB);
  }
};

TEST(DataDelBuild, RecordPanelsAndDescription) {
  Build s;
  // The low byte of the argument is the option to start on: 0x105 is stored as 05, highlights
  // panel 5 and picks message 8125.
  s.run(fn::build, {0x105});
  std::vector<std::string> want = {"gobj_create(6, 7, 80)",
                                   "load_joint(81000000)",
                                   "attach(80900000, 96, 80b00000)",
                                   "gx_link(80900000, 80391070, 4, 80)",
                                   "add_anim(80b00000, 81000001, 81000002, 81000003)",
                                   "req_all(80b00000; 0)",
                                   "anim_all(80b00000)",
                                   "alloc(30)",
                                   "user_data(80900000, 0, 8037f1b0, 80910000)"};
  // The eight joints are looked up straight into the record, at +0x10 to +0x2C, where the procs
  // find them again later.
  for (u32 i = 0; i < 8; ++i) want.push_back(fmt::format("find(80b00000, {:x}, {:x}, ffffffff)", kData + 0x10 + 4 * i, i));
  want.push_back("setup_proc(80900000, 8024fd40, 0)");
  // The fixed sequence for one panel. It is put on frame i, so the model shows option i, and hung
  // under that option's anchor before its look is set. Then joint 1 has its frame read, is
  // requested at 0 with some tracks stopped, and is requested again at the frame read before, here
  // 4.5. The read has to come before the request at 0, which would lose the old frame.
  for (u32 i = 0; i < 6; ++i) {
    const u32 p = 0x80C00000 + 0x10000 * i;
    const u32 j1 = p + 0x100;
    for (const std::string& c :
         {fmt::format("load_joint(81000004)"), fmt::format("add_anim({:x}, 81000005, 81000006, 81000007)", p),
          fmt::format("req_all({:x}; {})", p, i), fmt::format("anim_all({:x})", p),
          fmt::format("add_child({:x}, {:x})", 0x80B00000 + 0x100 * kAnchorOf[i], p),
          fmt::format("panel({:x}, {:x}, {}, 1)", p, i, i == 5 ? 1 : 0),
          fmt::format("find({:x}, sp+32, 1, ffffffff)", p), fmt::format("frame({:x})", j1),
          fmt::format("req_all({:x}; 0)", j1), fmt::format("stop_tracks({:x}, ff, 80)", j1),
          fmt::format("anim_all({:x})", j1), fmt::format("req_all({:x}; 4.5)", j1),
          fmt::format("stop_tracks({:x}, ff, 480)", j1), fmt::format("anim_all({:x})", j1)})
      want.push_back(c);
  }
  // The description is made after all six panels, from the same layout values that the list input
  // uses when the cursor moves.
  want.push_back("text_new(0, 0; -9.5, 9.1, 17, 364.68332, 38.38772)");
  want.push_back("text_set(80950000, 8125)");
  EXPECT_EQ(s.log, want);
  // The record starts on option 5, with step, answer and the six deleted bytes at 0. The text word
  // is cleared early and filled once the text exists, which is why it is stored twice.
  EXPECT_EQ(s.stores_in(kData, kData + 0x10),
            (std::vector<std::string>{"80910000: 05", "80910001: 00", "80910002: 00", "80910003: 00", "80910004: 00",
                                      "80910005: 00", "80910006: 00", "80910007: 00", "80910008: 00",
                                      "8091000C: 00000000", "8091000C: 80950000"}));
  // The bytes between the deleted flags and the text word keep their filler: the build does not
  // clear the record as a whole.
  EXPECT_EQ(s.u8_at(kData + 9), 0xABu);
  EXPECT_EQ(s.u8_at(kData + 0xB), 0xABu);
  EXPECT_EQ(s.u32_at(kScreenGlobal), kScreenGObj);
  EXPECT_EQ(s.f32_at(kText + 0x24), 0.0521f);
  EXPECT_EQ(s.u8_at(kProc + 0x0D), 0xEFu);
}

// A null record ends in the report and the assertion, which must be the last calls logged.
TEST(DataDelBuild, NoRecordReportsAndStops) {
  Build s;
  s.r3[fn::alloc] = [](rt::Cpu&) { return 0u; };
  s.run(fn::build, {0});
  // Guards the end() - 2 below, which needs at least two entries.
  ASSERT_GE(s.log.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(s.log.end() - 2, s.log.end()),
            (std::vector<std::string>{"report(803ef8e0)", "assert(803ef8f8, 402, 803ef904)"}));
  EXPECT_FALSE(s.f.calls_to(fn::report).at(0).float_args());
}

// Checks how the two flags choose the frames: the first picks the marker's frame and the label's
// range, the second picks the start or the end of that range.
TEST(DataDelPanel, HighlightAndEndOfRange) {
  struct Case {
    u32 highlighted, at_last;
    const char* marker;
    const char* label;
  };
  // Low bytes only: 0x100 is plain, 0x201 highlighted.
  const Case cases[] = {{0x201, 0x301, "1", "12.5"}, {0x201, 0x100, "1", "11.5"},
                        {0x100, 1, "0", "22.5"},     {0, 0, "0", "21.5"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:x} {:x}", k.highlighted, k.at_last));
    Screen s;
    // Two ranges of start and end: 11.5 to 12.5 for a highlighted panel and 21.5 to 22.5 for a
    // plain one. Flags 0x201 and 0x301 both have a low byte of 1, so the label goes to 12.5, while
    // 0x201 with 0x100 gives 11.5.
    s.f.set_f32(0x803EF888, 11.5f);
    s.f.set_f32(0x803EF88C, 12.5f);
    s.f.set_f32(0x803EF894, 21.5f);
    s.f.set_f32(0x803EF898, 22.5f);
    // The panel's number, 0x55, turns up in none of the expected calls: the look depends on the
    // two flags and the model alone.
    s.run(fn::panel, {0x80C00000, 0x55, k.highlighted, k.at_last});
    EXPECT_EQ(s.log, (std::vector<std::string>{
                         "find(80c00000, sp+16, 4, ffffffff)", fmt::format("req_all(80c00400; {})", k.marker),
                         "stop_tracks(80c00400, ff, 400)", "anim_all(80c00400)", "find(80c00000, sp+20, 1, ffffffff)",
                         fmt::format("req_all(80c00100; {})", k.label), "stop_tracks(80c00100, ff, 400)",
                         "anim_all(80c00100)"}));
  }
}

constexpr u32 kWindow = 0x80980000, kWindowRoot = 0x80D00000;

// Opens the window for both answers and both language settings. The US setting swaps the places of
// the two answers but not their highlight.
TEST(DataDelWindow, AnswersAndTheUsOrder) {
  for (const bool us : {false, true}) {
    for (const u8 choice : {0, 1}) {
      SCOPED_TRACE(fmt::format("us {} choice {}", us, choice));
      Screen s;
      s.r3[fn::gobj_create] = [](rt::Cpu&) { return kWindow; };
      s.r3[fn::load_joint] = [](rt::Cpu&) { return kWindowRoot; };
      // Returns 0x100 for US, a value whose low byte is 0, so a test of just that byte would miss
      // it.
      s.r3[fn::IsSavedLanguageUS] = [us](rt::Cpu&) { return us ? 0x100u : 0u; };
      for (u32 n = 8; n < 12; ++n) s.f.set_u32(0x804A0918 + 4 * n, 0x81000000 + n);
      s.f.set_u8(0x804D7849, 0x96);
      // The frame the window's animation starts on; the window proc takes the same word as the
      // start of its opening range.
      s.f.set_f32(0x803EF8A0, 2.5f);
      s.set_record(3, 1, choice);
      // Joint 6 shows yes and joint 7 shows no, as their requests follow the answer: with 1
      // chosen, 6 goes to frame 1 and 7 to frame 0.
      const u32 j6 = kWindowRoot + 0x600, j7 = kWindowRoot + 0x700;
      // Different values on both axes show that the swap exchanges the words at +0x38 and leaves
      // those at +0x3C in place.
      s.f.set_f32(j6 + 0x38, -40.0f);
      s.f.set_f32(j6 + 0x3C, 1.0f);
      s.f.set_f32(j7 + 0x38, 40.0f);
      s.f.set_f32(j7 + 0x3C, 2.0f);
      s.f.set_u32(j6 + 0x14, 0);           // marked dirty
      s.f.set_u32(j7 + 0x14, 0x00000040);  // already dirty
      s.run(fn::open_window);
      std::vector<std::string> want = {"gobj_create(6, 7, 80)",
                                       "load_joint(81000008)",
                                       "attach(80980000, 96, 80d00000)",
                                       "gx_link(80980000, 80391070, 6, 80)",
                                       "setup_proc(80980000, 8024eccc, 0)",
                                       "add_anim(80d00000, 81000009, 8100000a, 8100000b)",
                                       "req_all(80d00000; 2.5)",
                                       "anim_all(80d00000)",
                                       "find(80d00000, sp+52, a, ffffffff)",
                                       "set_flags_all(80d00a00, 10)",
                                       "find(80d00000, sp+52, b, ffffffff)",
                                       "set_flags_all(80d00b00, 10)",
                                       "find(80d00000, sp+24, 6, ffffffff)",
                                       "find(80d00000, sp+28, 7, ffffffff)",
                                       fmt::format("req_all(80d00600; {})", choice ? 1 : 0),
                                       fmt::format("req_all(80d00700; {})", choice ? 0 : 1),
                                       "anim_all(80d00600)",
                                       "anim_all(80d00700)",
                                       "is_us()"};
      // The US branch looks the two joints up again into other stack slots. Just joint 6 gets the
      // dirty call, because joint 7 already carries the flag 0x40 and is skipped.
      if (us) {
        want.push_back("find(80d00000, sp+48, 6, ffffffff)");
        want.push_back("find(80d00000, sp+44, 7, ffffffff)");
        want.push_back("dirty(80d00600)");
      }
      EXPECT_EQ(s.log, want);
      EXPECT_EQ(s.f32_at(j6 + 0x38), us ? 40.0f : -40.0f);
      EXPECT_EQ(s.f32_at(j7 + 0x38), us ? -40.0f : 40.0f);
      EXPECT_EQ(s.f32_at(j6 + 0x3C), 1.0f);
      EXPECT_EQ(s.f32_at(j7 + 0x3C), 2.0f);
      EXPECT_EQ(s.u8_at(kProc + 0x0D), 0xCFu) << "the window's proc keeps its own run phase";
    }
  }
}

// Drives the window proc through its phases: going away when the step is 0, stepping its opening
// animation, asking the question at the end of it, and then showing the answer on each run.
TEST(DataDelWindowProc, ClosingOpeningQuestionAndHighlight) {
  struct Case {
    const char* what;
    u8 step, choice;
    // The frame the window is on when the proc starts, which decides between opening and open, and
    // the frame its first step returns, which decides whether the opening has ended.
    f64 frame, reached;
    std::vector<std::string> calls;
  };
  const std::string j2 = "find(80d00000, sp+60, 2, ffffffff)";
  // One opening step moves joint 2 and then joint 8 over the same range.
  const std::vector<std::string> stepping = {j2, "frame(80d00000)", "step_joint(80d00200, 803ef8a0)",
                                             "find(80d00000, sp+56, 8, ffffffff)", "step_joint(80d00800, 803ef8a0)"};
  // When the opening ends, the question follows the two steps in the same run: the old text is
  // freed, then the new one is made and given its message.
  const auto question = [&stepping](u32 message) {
    std::vector<std::string> out = stepping;
    for (const std::string& c : {std::string("text_free(80970000)"), std::string("text_new(0, 1; 1.5, -2.25, 3.125, 250, 5)"),
                                 fmt::format("text_set(80950000, {:x})", message)})
      out.push_back(c);
    return out;
  };
  // The open window requests the chosen answer at frame 1 and the other at 0, then runs both,
  // whether or not the answer has changed.
  const auto answers = [&j2](bool yes) {
    return std::vector<std::string>{j2,
                                    "frame(80d00000)",
                                    "find(80d00000, sp+20, 6, ffffffff)",
                                    "find(80d00000, sp+24, 7, ffffffff)",
                                    fmt::format("req_all(80d00600; {})", yes ? 1 : 0),
                                    fmt::format("req_all(80d00700; {})", yes ? 0 : 1),
                                    "anim_all(80d00600)",
                                    "anim_all(80d00700)"};
  };
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // The range is 2.5 to 10, with the start inside it and the end outside: frame 2.5 still steps,
  // while 10.0, 1.0 and NaN count as open. The question comes once the returned frame is 10 or
  // more, so 9.75 waits and 12.0 asks. Step 1 asks with message 13e and any other step but 0 with
  // 13f.
  const Case cases[] = {
      {"no question: the window goes", 0, 1, 3.0, 0.0, {j2, "text_free(80970000)", "gobj_free(80980000)"}},
      {"opening, not yet at its end", 1, 0, 3.0, 9.75, stepping},
      {"opening ends: the first question", 1, 0, 2.5, 10.0, question(0x13E)},
      {"opening ends: the second question", 2, 0, 9.5, 12.0, question(0x13F)},
      {"any other step asks the second one", 3, 0, 9.5, 10.0, question(0x13F)},
      {"open: yes highlighted", 1, 1, 10.0, 0.0, answers(true)},
      {"open: no highlighted", 1, 0, 1.0, 0.0, answers(false)},
      {"a NaN frame counts as open", 2, 1, nan, 0.0, answers(true)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    s.set_record(5, k.step, k.choice);
    s.f.set_u32(kWindow + 0x28, kWindowRoot);
    s.f.set_u32(kQuestion, 0x80970000);
    s.f.set_f32(0x803EF8A0, 2.5f);
    s.f.set_f32(0x803EF8A4, 10.0f);
    s.f.set_f32(0x803EF8D4, 1.5f);
    s.f.set_f32(0x803EF8D8, -2.25f);
    s.f.set_f32(0x803EF8DC, 3.125f);
    s.f1[fn::frame] = [&k](rt::Cpu&) { return k.frame; };
    // The second step returns -100, which would never end the opening, so the outcome has to come
    // from the first step's result.
    u32 steps = 0;
    s.f1[fn::step_joint] = [&](rt::Cpu&) { return steps++ == 0 ? k.reached : -100.0; };
    s.run(fn::window_proc, {kWindow});
    EXPECT_EQ(s.log, k.calls);
    // The question word must be cleared after the free, or the next window would free the same
    // text again.
    if (k.step == 0) {
      EXPECT_EQ(s.u32_at(kQuestion), 0u);
    }
    // Picks the rows that end by asking, recognised by a last call that begins with text_set.
    if (k.calls.size() > 6 && k.calls.back().rfind("text_set", 0) == 0) {
      EXPECT_EQ(s.u32_at(kQuestion), kText);
      EXPECT_EQ(s.f32_at(kText + 0x28), 0.05f);
      EXPECT_EQ(s.u8_at(kText + 0x4A), 1u);
    }
  }
}

// Runs the opening, idle and closing procs against the same screen, with the menu id deciding
// whether the first two carry on or hand over to closing.
TEST(DataDelScreenProcs, OpeningIdleAndClosing) {
  struct Case {
    const char* what;
    u32 proc;
    u8 menu;
    f64 reached;
    std::vector<std::string> calls;
  };
  const u32 root = joint(0) + 0x800;
  // One pass of opening or closing steps the model's joint and then the six anchors, seven calls
  // over one range.
  const auto steps = [root](u32 range) {
    std::vector<std::string> out = {fmt::format("step_range({:x}, {:x}, 4)", root, range)};
    for (u32 i = 0; i < 6; ++i) out.push_back(fmt::format("step_range({:x}, {:x}, 4)", anchor(i), range));
    return out;
  };
  const auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Leaving replaces the running proc by the closing one and drops the description. The record's
  // handle is 0 in these rows and is passed on as it stands.
  const std::vector<std::string> to_closing = {"remove_proc(80940000)", "setup_proc(80900000, 8024fba4, 0)",
                                               "text_free(0)"};
  // In idle each panel's label loops over a range picked by the cursor: option 4 gets the
  // highlighted range at 803EF888 and the other five the plain one at 803EF894.
  std::vector<std::string> idle;
  for (u32 i = 0; i < 6; ++i) {
    idle.push_back(fmt::format("child({:x})", anchor(i)));
    idle.push_back(fmt::format("find({:x}, sp+16, 1, ffffffff)", panel_root(i)));
    idle.push_back(fmt::format("loop_range({:x}, {:x}, 4)", panel_joint(i, 1), i == 4 ? 0x803EF888 : 0x803EF894));
  }
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // The two ends are tested differently. Opening needs the exact frame: 20.0 hands over to idle,
  // 20.5 keeps stepping. Closing accepts its last frame or more: 30.0 and 31.0 free the object,
  // while NaN fails the comparison and goes on. Opening and idle leave when the menu id is 4
  // instead of 24, before any stepping; closing gives the same result for either id.
  const Case cases[] = {
      {"opening goes on", fn::opening, 24, 19.5, steps(0x803EF870)},
      {"opening ends on its exact last frame", fn::opening, 24, 20.0,
       with(steps(0x803EF870), {"remove_proc(80940000)", "setup_proc(80900000, 8024fc48, 0)"})},
      {"past the last frame is no end", fn::opening, 24, 20.5, steps(0x803EF870)},
      {"leaving while opening", fn::opening, 4, 20.0, to_closing},
      {"idle: the cursor's panel highlighted", fn::idle, 24, 0.0, idle},
      {"leaving from idle", fn::idle, 4, 0.0, to_closing},
      {"closing goes on", fn::closing, 4, 29.5, steps(0x803EF87C)},
      {"closing ends at its last frame", fn::closing, 24, 30.0, with(steps(0x803EF87C), {"gobj_free(80900000)"})},
      {"or past it", fn::closing, 4, 31.0, with(steps(0x803EF87C), {"gobj_free(80900000)"})},
      {"a NaN never ends it", fn::closing, 4, nan, steps(0x803EF87C)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    s.set_record(4, 0, 0);
    s.f.set_u32(kData + 0x0C, 0);
    s.f.set_u8(kMenuState, k.menu);
    // The last frames of the opening and closing ranges, each the second word of a range whose
    // address appears in the step calls.
    s.f.set_f32(0x803EF874, 20.0f);
    s.f.set_f32(0x803EF880, 30.0f);
    s.r3[fn::setup_proc] = [](rt::Cpu&) { return kProc; };
    // The first step, the model's, returns the frame under test and the anchors return -7, so a
    // proc that judged the end by an anchor would fail.
    bool first = true;
    s.f1[fn::step_range] = [&](rt::Cpu&) {
      const f64 v = first ? k.reached : -7.0;
      first = false;
      return v;
    };
    s.run(k.proc, {kScreenGObj});
    EXPECT_EQ(s.log, k.calls);
    // A handover sets up exactly one proc, and that proc must be moved to the screen's run phase.
    if (s.only("setup_proc").size() == 1) {
      EXPECT_EQ(s.u8_at(kProc + 0x0D), 0xEFu);
    }
    // The screen's global pointer is left as it was on every path, even after closing has freed
    // the object.
    EXPECT_EQ(s.u32_at(kScreenGlobal), kScreenGObj);
  }
}

// Which site of a callee each path of the window proc and the screen procs
// returns to, numbered in the order of their steps, on guest code with that
// many sites of each callee.
TEST(DataDelSites, TheWindowProcsLookUpsStepsDropsAndRequestsTellTheirSitesApart) {
  struct Case {
    const char* what;
    u8 step, choice;
    f64 frame, reached;
    // For each callee, the numbers of the call sites used, in the order the calls were made.
    std::vector<u32> finds, drops, steps, requests, anims;
  };
  // Site 0 of the joint lookup serves all phases, site 1 the opening's second joint, and sites 2
  // and 3 the answers. Yes and no have their own pairs of request sites, 0 and 1 against 2 and 3,
  // but share the two anim_all sites. Closing and asking free the text from different sites.
  const Case cases[] = {
      {"closing", 0, 1, 3.0, 0.0, {0}, {0}, {}, {}, {}},
      {"opening ends on the question", 1, 0, 2.5, 10.0, {0, 1}, {1}, {0, 1}, {}, {}},
      {"open, yes highlighted", 1, 1, 10.0, 0.0, {0, 2, 3}, {}, {}, {0, 1}, {0, 1}},
      {"open, no highlighted", 1, 0, 10.0, 0.0, {0, 2, 3}, {}, {}, {2, 3}, {0, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    // Plants guest code with this many calls of each callee, so that the port's return addresses
    // can be turned back into site numbers.
    s.plant(fn::window_proc, {{fn::find, 4},
                              {fn::text_free, 2},
                              {fn::gobj_free, 1},
                              {fn::frame, 1},
                              {fn::step_joint, 2},
                              {fn::text_new, 1},
                              {fn::text_set, 1},
                              {fn::req_all, 4},
                              {fn::anim_all, 2}});
    s.set_record(5, k.step, k.choice);
    s.f.set_u32(kWindow + 0x28, kWindowRoot);
    s.f.set_u32(kQuestion, 0x80970000);
    s.f.set_f32(0x803EF8A0, 2.5f);
    s.f.set_f32(0x803EF8A4, 10.0f);
    s.f1[fn::frame] = [&k](rt::Cpu&) { return k.frame; };
    s.f1[fn::step_joint] = [&k](rt::Cpu&) { return k.reached; };
    s.run(fn::window_proc, {kWindow});
    EXPECT_EQ(s.sites(fn::window_proc, fn::find), k.finds);
    EXPECT_EQ(s.sites(fn::window_proc, fn::text_free), k.drops);
    EXPECT_EQ(s.sites(fn::window_proc, fn::step_joint), k.steps);
    EXPECT_EQ(s.sites(fn::window_proc, fn::req_all), k.requests);
    EXPECT_EQ(s.sites(fn::window_proc, fn::anim_all), k.anims);
  }
}

TEST(DataDelSites, TheScreenProcsStepHighlightAndHandOverFromTheSitesOfTheirSteps) {
  struct Case {
    const char* what;
    u32 proc;
    u8 menu;
    f64 reached;
    std::vector<u32> steps, loops, removes, setups;
  };
  // The model is stepped from its own site, 0, and the six anchors all from the one site inside
  // the loop, 1.
  const std::vector<u32> model_then_anchors = {0, 1, 1, 1, 1, 1, 1};
  // With the cursor on option 4, the fifth panel loops from site 0 and the others from site 1. In
  // opening, the end of the range hands over from the first remove and setup sites, and leaving
  // from the second ones.
  const Case cases[] = {
      {"opening ends", fn::opening, 24, 20.0, model_then_anchors, {}, {0}, {0}},
      {"leaving while opening", fn::opening, 4, 20.0, {}, {}, {1}, {1}},
      {"idle, cursor on option 4", fn::idle, 24, 0.0, {}, {1, 1, 1, 1, 0, 1}, {}, {}},
      {"closing", fn::closing, 4, 30.0, model_then_anchors, {}, {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    // All three procs are planted for each row, though a row runs just one of them.
    s.plant(fn::opening, {{fn::step_range, 2}, {fn::remove_proc, 2}, {fn::setup_proc, 2}, {fn::text_free, 1}});
    s.plant(fn::idle, {{fn::child, 1}, {fn::find, 1}, {fn::loop_range, 2}, {fn::remove_proc, 1},
                       {fn::setup_proc, 1}, {fn::text_free, 1}});
    s.plant(fn::closing, {{fn::step_range, 2}, {fn::gobj_free, 1}});
    s.set_record(4, 0, 0);
    s.f.set_u8(kMenuState, k.menu);
    s.f.set_f32(0x803EF874, 20.0f);
    s.f.set_f32(0x803EF880, 30.0f);
    s.r3[fn::setup_proc] = [](rt::Cpu&) { return kProc; };
    s.f1[fn::step_range] = [&k](rt::Cpu&) { return k.reached; };
    s.run(k.proc, {kScreenGObj});
    // Idle loops its labels and has no step_range site, so its rows are judged by the loop sites
    // and the others by the step sites.
    if (k.proc == fn::idle) {
      EXPECT_EQ(s.sites(k.proc, fn::loop_range), k.loops);
    } else {
      EXPECT_EQ(s.sites(k.proc, fn::step_range), k.steps);
    }
    // Opening is the proc with two sites each for remove and setup, so this is where the choice
    // between them is checked.
    if (k.proc == fn::opening) {
      EXPECT_EQ(s.sites(k.proc, fn::remove_proc), k.removes);
      EXPECT_EQ(s.sites(k.proc, fn::setup_proc), k.setups);
    }
  }
}

}  // namespace
}  // namespace korv::game::mn_datadel_scene
