// The event match select's list rows, the details of the highlighted event
// (portrait, description, best record), the joint translation, the model
// procs, the list build and the entry.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/mn_event_fixture.h"
#include "ppc/fp.h"

namespace korv::game::mn_event_screen {
namespace {

using namespace mn_event_fixture;

constexpr u32 kMark = 0x80980000, kMarkModel = 0x80D00000;

TEST(EventRow, MarkNumberAndName) {
  struct Case {
    const char* what;
    u32 row, pos;
    bool cleared, old_texts;
  };
  const Case cases[] = {
      {"row 0, not cleared, an old mark freed", 0, 0, false, true},
      {"row 8, position 50, cleared", 8, 50, true, false},
      {"row 3 cleared with old texts", 3, 7, true, true},
  };
  // Row 0 at y 12.5, row 1 at 8.25: 4.25 down per row.
  const f32 y10 = 12.5f, y12 = 8.25f, x10 = -3.75f;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    // The cleared answer counts as a whole word: 0x10000 has a zero low byte and must still
    // produce a mark.
    s.r3[fn::cleared] = [&k](rt::Cpu&) { return k.cleared ? 0x10000u : 0u; };
    s.r3[fn::gobj_create] = [](rt::Cpu&) { return kMark; };
    s.r3[fn::load_joint] = [](rt::Cpu&) { return kMarkModel; };
    s.r3[fn::event_at] = [](rt::Cpu& c) { return 0x300u + c.regs.gpr[3] * 2; };
    s.stub_own({{fn::translation, "translation", 2, 0}});
    s.f.set_f32(model_joint(10) + 0x38, x10);
    s.f.set_f32(model_joint(10) + 0x3C, y10);
    s.f.set_f32(model_joint(10) + 0x40, 5.5f);
    s.f.set_f32(model_joint(12) + 0x3C, y12);
    s.f.set_f32(0x803EF764, 1.25f);
    s.f.set_f32(0x803EF768, -0.5f);
    s.f.set_f32(0x803EF770, 20.0f);
    s.f.set_f32(0x803EF774, 0.75f);
    s.f.set_u32(0x804D5028, 0x11223344);
    s.f.set_u32(0x804A0908, 0x81000010);
    s.f.set_u8(0x804D7849, 0x96);
    // Each table holds nine pointers, one per row; row 8's mark is at +0x28, directly before row
    // 0's number text at +0x2C.
    const u32 mark = kData + 0x08 + 4 * k.row, number = kData + 0x2C + 4 * k.row, name = kData + 0x50 + 4 * k.row;
    s.f.set_u32(mark, k.old_texts ? 0x80970000 : 0);
    s.f.set_u32(number, k.old_texts ? 0x80971000 : 0);
    s.f.set_u32(name, k.old_texts ? 0x80972000 : 0);
    s.run(fn::row, {k.row, k.pos});
    std::vector<std::string> want = {"find(80b00000, sp+140, a, ffffffff)", "find(80b00000, sp+136, c, ffffffff)"};
    // The old mark goes before the cleared flag is asked for, so an event that is not cleared
    // still loses its mark and ends with a zero slot.
    if (k.old_texts) want.push_back("gobj_free(80970000)");
    want.push_back(fmt::format("cleared({:x})", k.pos));
    // Only a cleared event gets a mark. Its branch looks both joints up a second time, into other
    // stack slots, instead of reusing the first results.
    if (k.cleared)
      for (const char* c : {"find(80b00000, sp+96, a, ffffffff)", "find(80b00000, sp+100, c, ffffffff)",
                            "gobj_create(6, 7, 80)", "load_joint(81000010)", "attach(80980000, 96, 80d00000)",
                            "gx_link(80980000, 80391070, 4, 80)", "translation(80d00000, sp+104)"})
        want.push_back(c);
    if (k.old_texts) want.push_back("text_free(80971000)");
    want.push_back("text_create(0, 1)");
    // r6 is what the calls before left there.
    want.push_back(fmt::format("print(80950000, 803ef77c, {:x}, {}, 0; 0, 0)", k.pos + 1, k.cleared ? "80" : "ffffffff"));
    if (k.old_texts) want.push_back("text_free(80972000)");
    // Row 8 gives 8 * -4.25 + 12.5 = -21.5, so the texts stand at 21.5. These values are exact in
    // single precision, so plain arithmetic is enough here; rounding is left to the next test.
    const f32 text_y = -(f32(k.row) * (y12 - y10) + y10);
    want.push_back(fmt::format("text_new(0, 1; {}, {}, 17, 364.68332, 38.38772)", x10 + 20.0f, text_y + 0.75f));
    want.push_back(fmt::format("event_at({:x})", k.pos));
    // Position 50 makes event_at answer 0x364. Its low byte is 100, so the message is 340 + 200 =
    // 540; without the mask it would be 2076.
    want.push_back(fmt::format("text_set(80950000, {:x})", 340 + 2 * ((0x300 + 2 * k.pos) & 0xFF)));
    EXPECT_EQ(s.log, want);
    EXPECT_EQ(s.u32_at(mark), k.cleared ? kMark : 0u);
    // Both text creators answer kText, so these two checks show that the slots were filled, not
    // which text went where.
    EXPECT_EQ(s.u32_at(number), kText);
    EXPECT_EQ(s.u32_at(name), kText);
    // The number text's place and look.
    EXPECT_EQ(s.f32_at(kText + 0x00), x10 + 1.25f);
    EXPECT_EQ(s.f32_at(kText + 0x04), text_y - 0.5f);
    EXPECT_EQ(s.f32_at(kText + 0x08), 17.0f);
    EXPECT_EQ(s.f32_at(kText + 0x24), 0.035f);
    EXPECT_EQ(s.u8_at(kText + 0x49), 1u);
    EXPECT_EQ(s.u32_at(kText + 0x30), 0x11223344u);
    // The row's stack frame is 200 bytes. Its locals are still in guest memory after the return,
    // so the vectors can be read at their offsets from the frame's own sp.
    const u32 sp = testing::kStackTop - 200;
    EXPECT_EQ(s.f32_at(sp + 124), x10);
    EXPECT_EQ(s.f32_at(sp + 128), text_y) << "the texts' y, negated";
    EXPECT_EQ(s.f32_at(sp + 132), 5.5f);
    if (k.cleared) {
      EXPECT_EQ(s.f32_at(sp + 108), f32(k.row) * (y12 - y10) + y10) << "the mark's y";
    }
    // The print takes a variable argument list and gets only integers here, so the call must not
    // announce floating-point arguments.
    EXPECT_FALSE(s.f.calls_to(fn::text_print).at(0).float_args());
  }
}

TEST(EventRow, RowsFusedAndNegated) {
  // A spacing whose product rounds: the fused step rounds once.
  const f32 y10 = std::bit_cast<f32>(0x40145C18u), y12 = std::bit_cast<f32>(0x40D52415u);
  const f32 d = y12 - y10;
  // Seven times a single-precision value is exact in double precision, and for these inputs so is
  // the sum, which leaves the final conversion as the one rounding, just as in a fused
  // multiply-add.
  const f32 fused = f32(f64(7.0f) * f64(d) + f64(y10));
  // Guards the test itself: if both ways of computing gave the same float, the checks below could
  // not tell a fused step from a separate multiply and add.
  ASSERT_NE(fused, 7.0f * d + y10);
  Screen s;
  s.r3[fn::cleared] = [](rt::Cpu&) { return 1u; };
  s.stub_own({{fn::translation, "translation", 2, 0}});
  s.f.set_f32(model_joint(10) + 0x3C, y10);
  s.f.set_f32(model_joint(12) + 0x3C, y12);
  s.run(fn::row, {7, 3});
  const u32 sp = testing::kStackTop - 200;
  EXPECT_EQ(s.f32_at(sp + 128), -fused);
  EXPECT_EQ(s.f32_at(sp + 108), fused);
}

TEST(EventTranslation, CopiedThenMarked) {
  struct Case {
    u32 flags;
    bool dirty;
  };
  // The flag word at +0x14 decides whether the joint is reported dirty. In these cases 0x40 alone
  // suppresses the call, 0x00800000 beside it brings the call back, and 0x02000000 suppresses it
  // by itself. The vector is copied in all four.
  for (const Case& k : {Case{0, true}, Case{0x40, false}, Case{0x00800040, true}, Case{0x02000000, false}}) {
    SCOPED_TRACE(k.flags);
    Screen s;
    const u32 j = 0x80D00000, v = 0x80D10000;
    s.f.set_u32(j + 0x14, k.flags);
    s.f.set_u32(v, 0x7FC00001);  // a NaN's bits kept
    s.f.set_f32(v + 4, -2.5f);
    s.f.set_f32(v + 8, 1e-40f);
    s.run(fn::translation, {j, v});
    // Compared as a word because a NaN is never equal to itself as a float. The 1e-40 below is a
    // denormal, which must survive the copy without being flushed to zero.
    EXPECT_EQ(s.u32_at(j + 0x38), 0x7FC00001u);
    EXPECT_EQ(s.f32_at(j + 0x3C), -2.5f);
    EXPECT_EQ(s.f32_at(j + 0x40), 1e-40f);
    EXPECT_EQ(s.log, k.dirty ? std::vector<std::string>{"dirty(80d00000)"} : std::vector<std::string>{});
  }
}

TEST(EventTranslation, NullJointOrVectorAssertsFromItsOwnSite) {
  struct Stop {};
  struct Case {
    u32 joint, vector;
    const char* call;
    u32 site;
  };
  // Both null: the joint's assertion comes first and does not return.
  const Case cases[] = {{0, 0x80D10000, "assert(804d5030, 394, 804d5038)", 0},
                        {0, 0, "assert(804d5030, 394, 804d5038)", 0},
                        {0x80D00000, 0, "assert(804d5030, 395, 803ef788)", 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.call);
    Screen s;
    // Gives the function's call sites numbers, two for the assertion and one for the dirty call,
    // so that sites() can report which one a call came from. This has to be in place before the
    // run.
    s.plant(fn::translation, {{fn::assert_, 2}, {fn::dirty, 1}});
    // Throwing stands in for an assertion that does not return. If it came back, the function
    // would carry on with a null pointer, and the log would no longer hold a single entry.
    s.r3[fn::assert_] = [](rt::Cpu&) -> u32 { throw Stop{}; };
    EXPECT_THROW(s.run(fn::translation, {k.joint, k.vector}), Stop);
    EXPECT_EQ(s.log, std::vector<std::string>{k.call});
    EXPECT_EQ(s.sites(fn::translation, fn::assert_), std::vector<u32>{k.site});
  }
}

// Only the low byte of the kind counts. 33 goes straight to frame 25 without a lookup; 0x105 and
// 0xFFFFFF85 are looked up as 5 and 0x85, and the answer 0x12C8 is cut to its low byte, frame 200.
// The frame is requested on joint 4 and then applied by anim_all.
TEST(EventPortrait, SelectionKindOrNone) {
  struct Case {
    u32 kind;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {33, {"find(80b00000, sp+20, 4, ffffffff)", "req_all(80b00400; 25)", "anim_all(80b00400)"}},
      {0x105, {"sel_kind(5)", "find(80b00000, sp+20, 4, ffffffff)", "req_all(80b00400; 200)", "anim_all(80b00400)"}},
      {0xFFFFFF85, {"sel_kind(85)", "find(80b00000, sp+20, 4, ffffffff)", "req_all(80b00400; 200)", "anim_all(80b00400)"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    Screen s;
    s.r3[fn::sel_kind] = [](rt::Cpu&) { return 0x12C8u; };  // low byte 200
    s.run(fn::portrait, {kList, k.kind});
    EXPECT_EQ(s.log, k.calls);
  }
}

// Runs once with an empty slot and once with an old text. A free is expected only for the second,
// and before the new text is made; in both the slot ends up holding the new text.
TEST(EventDescription, ReplacedByTheEventsMessage) {
  for (const u32 old : {0u, 0x80971000u}) {
    Screen s;
    s.f.set_u32(kData + 0x78, old);
    s.run(fn::description, {kList, 0x21});
    std::vector<std::string> want;
    if (old) want.push_back("text_free(80971000)");
    want.push_back("text_new(0, 1; -9.5, 8, 17, 364.68332, 38.38772)");
    want.push_back("text_set(80950000, 197)");
    EXPECT_EQ(s.log, want);
    EXPECT_EQ(s.u32_at(kData + 0x78), kText);
    EXPECT_EQ(s.f32_at(kText + 0x28), 0.0521f);
  }
}

TEST(EventRecord, TimedAndCountedRecords) {
  struct Case {
    const char* what;
    u32 event;  // r4; only the low byte counts
    u32 best;
    bool timed, cleared;
    std::vector<std::string> tail;
    f32 x;
    u8 proportional;
  };
  const std::string pos = "position_of(42)";
  // 12,345 frames at 60 a second are 205 seconds and 45 frames, so 3 minutes 25. The 45 frames
  // scale to 45 * 99 / 59 = 75.5, truncated to 75. The digits go to three stack buffers four bytes
  // apart, room for two digits and a terminator each.
  const auto timed_digits = [](u32 m, u32 s, u32 h) {
    return std::vector<std::string>{fmt::format("digits(sp+24, 2, {:x})", m), fmt::format("digits(sp+20, 2, {:x})", s),
                                    fmt::format("digits(sp+16, 2, {:x})", h),
                                    "print(80950000, 803ef794, sp+24, sp+20, sp+16; 0, 0)"};
  };
  const Case cases[] = {
      {"12,345 frames", 0x142, 12345, true, true, timed_digits(3, 25, 75), 3.8f, 0},
      {"59 frames over a second", 0x42, 60 * 61 + 59, true, true, timed_digits(1, 1, 99), 3.8f, 0},
      {"a whole minute", 0x42, 3600, true, true, timed_digits(1, 0, 0), 3.8f, 0},
      {"an hour wraps the minutes", 0x42, 216000 + 3600 * 2 + 60 * 3, true, true, timed_digits(2, 3, 0), 3.8f, 0},
      {"a timed event not cleared", 0x42, 999, true, false, {"print(80950000, 803ef7a0, sp+24, sp+20, sp+16; 0, 0)"},
       4.25f, 1},
      {"a counted record", 0x42, 0x87654321, false, true, {"print(80950000, 804d5040, 87654321, 0, 0; 0, 0)"}, 3.8f, 0},
      {"a counted event not cleared", 0x42, 5, false, false, {"print(80950000, 803ef7ac, 0, 0, 0; 0, 0)"}, 3.8f, 1},
  };
  // The position is asked for afresh before each of the three questions, best, timed and cleared,
  // in that order. The two flags then choose among four formats, and the ones for an event not
  // cleared also set the byte at +0x49 to 1. Only the timed one of those moves x to 4.25. It still
  // passes the three buffers, although no digits were written to them.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    s.f.set_u32(kData + 0x74, 0x80973000);
    s.f.set_u32(0x804D502C, 0xA1B2C3D4);
    // Answers 0x712 for event 0x42, so the logged best(12) shows that the caller cut the position
    // to a byte.
    s.r3[fn::position_of] = [](rt::Cpu& c) { return 0x700u + c.regs.gpr[3] - 0x30; };
    s.r3[fn::best] = [&k](rt::Cpu&) { return k.best; };
    // For the timed flag only the low byte matters: 0x200 means not timed although the word is
    // nonzero. The cleared flag below is the opposite, with 0x80000000 counting as set.
    s.r3[fn::timed] = [&k](rt::Cpu&) { return k.timed ? 0x201u : 0x200u; };
    s.r3[fn::cleared] = [&k](rt::Cpu&) { return k.cleared ? 0x80000000u : 0u; };
    // Registers the prints do not take stay 0 for the texts.
    for (u32 r = 5; r < 8; ++r) s.f.cpu().regs.gpr[r] = 0;
    s.run(fn::record, {kList, k.event});
    std::vector<std::string> want = {"text_free(80973000)", "text_create(0, 1)", pos, "best(12)", pos, "timed(12)", pos,
                                     "cleared(12)"};
    want.insert(want.end(), k.tail.begin(), k.tail.end());
    EXPECT_EQ(s.log, want);
    EXPECT_EQ(s.u32_at(kData + 0x74), kText);
    EXPECT_EQ(s.f32_at(kText + 0x00), k.x);
    EXPECT_EQ(s.f32_at(kText + 0x04), 6.9f);
    EXPECT_EQ(s.f32_at(kText + 0x08), 17.0f);
    EXPECT_EQ(s.f32_at(kText + 0x24), 0.03f);
    EXPECT_EQ(s.f32_at(kText + 0x28), 0.03f);
    EXPECT_EQ(s.u32_at(kText + 0x30), 0xA1B2C3D4u);
    EXPECT_EQ(s.u8_at(kText + 0x4A), 2u);
    EXPECT_EQ(s.u8_at(kText + 0x49), k.proportional);
    for (const testing::StubCall& c : s.f.calls_to(fn::text_print)) EXPECT_FALSE(c.float_args());
  }
}

// The model procs' scene: the menu state, the opening's and the closing's
// end frames, the record's two lists and its nine rows (a row object on
// every even row, a mark text on every row, a record text on all but row 4).
void set_up_model_scene(Screen& s, u8 menu) {
  s.f.set_u8(kMenuState, menu);
  // The second word of each frame range is its end frame: the opening's range starts at 0x803EF740
  // and the closing's at 0x803EF74C, so they end at 20 and 30.
  s.f.set_f32(0x803EF744, 20.0f);
  s.f.set_f32(0x803EF750, 30.0f);
  s.f.set_u32(kData + 0x78, 0x80978000);
  s.f.set_u32(kData + 0x74, 0x80974000);
  for (u32 i = 0; i < 9; ++i) {
    // The gaps in the tables are deliberate: an empty slot must be skipped without a free call,
    // and each table has a different pattern, so a check on the wrong one would show.
    s.f.set_u32(kData + 0x08 + 4 * i, i % 2 == 0 ? 0x80960000 + i : 0);
    s.f.set_u32(kData + 0x2C + 4 * i, 0x80961000 + i);
    s.f.set_u32(kData + 0x50 + 4 * i, i != 4 ? 0x80962000 + i : 0);
  }
}

// Opening and idle look at the menu state first. With 7 they go on; with 1 they hand over to
// closing without stepping the animation, so no loop_range or find is logged. Closing ends on its
// frame alone, even with the state at 7. The frame test is an equality, so 19.5 against an end of
// 20 goes on, and so does a NaN.
TEST(EventModelProcs, OpeningIdleAndClosing) {
  struct Case {
    const char* what;
    u32 proc;
    u8 menu;
    f64 reached;
    std::vector<std::string> calls;
  };
  const std::vector<std::string> to_closing = {"remove_proc(80940000)", "setup_proc(80900000, 8024e1b4, 0)",
                                               "text_free(80978000)", "text_free(80974000)"};
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // Frees run row by row, the row's object, then its +0x2C text, then its +0x50 text, and the list
  // object goes last because the rows are reached through its data.
  std::vector<std::string> freed = {"loop_range(80b00000, 803ef74c, 80)"};
  for (u32 i = 0; i < 9; ++i) {
    if (i % 2 == 0) freed.push_back(fmt::format("gobj_free({:x})", 0x80960000 + i));
    freed.push_back(fmt::format("text_free({:x})", 0x80961000 + i));
    if (i != 4) freed.push_back(fmt::format("text_free({:x})", 0x80962000 + i));
  }
  freed.push_back("gobj_free(80900000)");
  const Case cases[] = {
      {"opening goes on", fn::opening, 7, 19.5, {"loop_range(80b00000, 803ef740, 80)"}},
      {"opening ends on its exact last frame", fn::opening, 7, 20.0,
       {"loop_range(80b00000, 803ef740, 80)", "remove_proc(80940000)", "setup_proc(80900000, 8024e2a0, 0)"}},
      {"a NaN does not end it", fn::opening, 7, nan, {"loop_range(80b00000, 803ef740, 80)"}},
      {"leaving while opening", fn::opening, 1, 20.0, to_closing},
      {"idle loops joint 1", fn::idle, 7, 0.0, {"find(80b00000, sp+20, 1, ffffffff)", "step_tree(80b00100, 803ef758)"}},
      {"leaving from idle", fn::idle, 1, 0.0, to_closing},
      {"closing goes on", fn::closing, 1, 29.5, {"loop_range(80b00000, 803ef74c, 80)"}},
      {"closing ends: rows, marks and the list freed", fn::closing, 7, 30.0, freed},
      {"a NaN never ends the closing", fn::closing, 1, nan, {"loop_range(80b00000, 803ef74c, 80)"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    set_up_model_scene(s, k.menu);
    s.f1[fn::loop_range] = [&k](rt::Cpu&) { return k.reached; };
    s.run(k.proc, {kList});
    EXPECT_EQ(s.log, k.calls);
    if (k.calls == freed)
      for (u32 i = 0; i < 9; ++i) {
        EXPECT_EQ(s.u32_at(kData + 0x08 + 4 * i), 0u);
        EXPECT_EQ(s.u32_at(kData + 0x2C + 4 * i), 0u);
        EXPECT_EQ(s.u32_at(kData + 0x50 + 4 * i), 0u);
      }
    // The two detail texts are freed on the way into closing while their slots keep the old
    // pointers. Closing itself frees only the row tables and the list, so they are not freed
    // twice.
    if (k.calls == to_closing) {
      EXPECT_EQ(s.u32_at(kData + 0x78), 0x80978000u) << "freed, not cleared";
      EXPECT_EQ(s.u8_at(kProc + 0x0D), 0xDFu);
    }
    // The global still points to the list even after closing has freed it, so it cannot be used to
    // tell whether the list is alive.
    EXPECT_EQ(s.u32_at(kListGlobal), kList);
  }
}

// Which site each path of the three model procs returns to, numbered in the
// order of their steps: the hand-overs to idle and to closing, the two text
// drops of a leave, the closing's row frees before the list's own and its
// mark texts before its record texts.
TEST(EventModelProcs, EachHandOverDropAndFreeComesFromItsSite) {
  struct Case {
    const char* what;
    u32 proc;
    u8 menu;
    f64 reached;
    std::vector<u32> removes, setups, drops, frees;
  };
  // Builds the expected site order for closing: five row objects from site 0 and the list from
  // site 1, and seventeen text frees alternating between sites 0 and 1, with row 4 giving only
  // site 0.
  std::vector<u32> closing_drops, closing_frees;
  for (u32 i = 0; i < 9; ++i) {
    if (i % 2 == 0) closing_frees.push_back(0);
    closing_drops.push_back(0);
    if (i != 4) closing_drops.push_back(1);
  }
  closing_frees.push_back(1);
  const Case cases[] = {
      {"opening ends", fn::opening, 7, 20.0, {0}, {0}, {}, {}},
      {"leaving while opening", fn::opening, 1, 20.0, {1}, {1}, {0, 1}, {}},
      {"leaving from idle", fn::idle, 1, 0.0, {0}, {0}, {0, 1}, {}},
      {"closing ends", fn::closing, 7, 30.0, {}, {}, closing_drops, closing_frees},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    s.plant(fn::opening, {{fn::loop_range, 1}, {fn::remove_proc, 2}, {fn::setup_proc, 2}, {fn::text_free, 2}});
    s.plant(fn::idle,
            {{fn::find, 1}, {fn::step_tree, 1}, {fn::remove_proc, 1}, {fn::setup_proc, 1}, {fn::text_free, 2}});
    s.plant(fn::closing, {{fn::loop_range, 1}, {fn::gobj_free, 2}, {fn::text_free, 2}});
    set_up_model_scene(s, k.menu);
    s.f1[fn::loop_range] = [&k](rt::Cpu&) { return k.reached; };
    s.run(k.proc, {kList});
    // Sites can be asked for only where they were planted: closing has none for removing or
    // setting up a proc, and the other two have none for freeing objects.
    if (k.proc != fn::closing) {
      EXPECT_EQ(s.sites(k.proc, fn::remove_proc), k.removes);
      EXPECT_EQ(s.sites(k.proc, fn::setup_proc), k.setups);
    } else {
      EXPECT_EQ(s.sites(k.proc, fn::gobj_free), k.frees);
    }
    EXPECT_EQ(s.sites(k.proc, fn::text_free), k.drops);
  }
}

// The list build with the unit's other functions as stand-ins.
struct Build : Screen {
  Build() {
    stub_own({{fn::init, "init", 2, 0},
              {fn::row, "row", 2, 0},
              {fn::portrait, "portrait", 2, 0},
              {fn::description, "description", 2, 0},
              {fn::record, "record", 2, 0},
              {fn::marks, "marks", 1, 0}});
    // Starts the global at a junk value, so finding kList there later proves that the build stored
    // it.
    f.set_u32(kListGlobal, 0x12121212);
    r3[fn::gobj_create] = [](rt::Cpu&) { return kList; };
    r3[fn::load_joint] = [](rt::Cpu&) { return kRoot; };
    r3[fn::alloc] = [](rt::Cpu&) { return kData; };
    r3[fn::init] = [](rt::Cpu& c) {
      rt::write8(c, kData, 3);
      rt::write32(c, kData + 4, 0x11);
      return c.regs.gpr[3];
    };
    r3[fn::event_at] = [](rt::Cpu& c) { return c.regs.gpr[3] + 0x40; };
    r3[fn::position_of] = [](rt::Cpu& c) { return c.regs.gpr[3] - 0x40; };
    r3[fn::fighter_of] = [](rt::Cpu&) { return 0x21u; };
    // The low byte is zero, so the event counts as not timed and joint 9 is requested at frame 0.
    r3[fn::timed] = [](rt::Cpu&) { return 0x100u; };
    for (u32 w = 0; w < 4; ++w) f.set_u32(0x804A08F8 + 4 * w, 0x81000000 + w);
    f.set_u8(0x804D7849, 0x96);
    f.set_f32(model_joint(10) + 0x3C, 12.5f);
    f.set_f32(model_joint(12) + 0x3C, 8.25f);
  }
};

TEST(EventBuild, ModelRecordCursorRowsAndDetails) {
  Build s;
  s.run(fn::build, {0x15});
  std::vector<std::string> want = {"gobj_create(6, 7, 80)",
                                   "load_joint(81000000)",
                                   "attach(80900000, 96, 80b00000)",
                                   "gx_link(80900000, 80391070, 4, 80)",
                                   "add_anim(80b00000, 81000001, 81000002, 81000003)",
                                   "req_all(80b00000; 0)",
                                   "anim_all(80b00000)",
                                   "alloc(7c)",
                                   "init(80910000, 15)",
                                   "user_data(80900000, 0, 8037f1b0, 80910000)",
                                   "find(80b00000, sp+32, a, ffffffff)",
                                   "find(80b00000, sp+36, c, ffffffff)",
                                   "find(80b00000, sp+40, b, ffffffff)",
                                   "dirty(80b00b00)",
                                   "setup_proc(80900000, 8024e34c, 0)"};
  // Nine rows from position 0x11 to 0x19. They come after init because the first position is read
  // from the record it fills.
  for (u32 i = 0; i < 9; ++i) want.push_back(fmt::format("row({:x}, {:x})", i, 0x11 + i));
  for (const char* c : {"event_at(14)", "fighter_of(54)", "portrait(80900000, 21)", "description(80900000, 54)",
                        "record(80900000, 54)", "find(80b00000, sp+28, 9, ffffffff)", "position_of(54)", "timed(14)",
                        "req_all(80b00900; 0)", "anim_all(80b00900)", "marks(80900000)"})
    want.push_back(c);
  EXPECT_EQ(s.log, want);
  EXPECT_EQ(s.u32_at(kListGlobal), kList);
  // Joint 11 is placed at the cursor row times the row spacing, 3 * -4.25 = -12.75, without joint
  // 10's own y added.
  EXPECT_EQ(s.f32_at(model_joint(11) + 0x3C), 3.0f * (8.25f - 12.5f));
  EXPECT_EQ(s.u8_at(kProc + 0x0D), 0xDFu);
}

TEST(EventBuild, NoRecordReportsAndStops) {
  Build s;
  s.r3[fn::alloc] = [](rt::Cpu&) { return 0u; };
  s.run(fn::build, {0});
  // The comparison below steps back two entries from the end, which is only valid if the log has
  // at least that many. Their being the last two also shows that neither init nor a row call
  // followed the failed allocation.
  ASSERT_GE(s.log.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(s.log.end() - 2, s.log.end()),
            (std::vector<std::string>{"report(803ef7b0)", "assert(803ef7c8, 39b, 803ef7d4)"}));
}

// The delay is tested as a whole word: 0x100 has a zero low byte and still sets the 20-frame wait
// instead of building at once. The start value is stored as a byte, 0x34, while a direct build
// receives the full 0x1234. The old menu state 0x89 moves to the next byte before 7 replaces it.
TEST(EventEntry, DelayedOrBuiltAtOnce) {
  for (const u32 delay : {0u, 0x100u}) {
    SCOPED_TRACE(delay);
    Screen s;
    s.stub_own({{fn::build, "build", 1, 0}});
    s.r3[fn::gobj_create] = [](rt::Cpu&) { return 0x80920000u; };
    s.f.set_u32(0x804D6BB8, 0x81234560);
    s.f.set_u8(kMenuState, 0x89);
    s.run(fn::entry, {0x1234, delay});
    std::vector<std::string> want = {
        "load_sections(81234560, 804a08f8, 803ef7e0, 804a08fc, 803ef7f8, 804a0900, 803ef814, 804a0904)"};
    if (delay == 0) want.push_back("build(1234)");
    want.push_back("gobj_create(0, 1, 80)");
    want.push_back("setup_proc(80920000, 8024d864, 0)");
    EXPECT_EQ(s.log, want);
    EXPECT_EQ(s.u8_at(kMenuState), 7u);
    EXPECT_EQ(s.u8_at(kMenuState + 1), 0x89u);
    EXPECT_EQ(s.u16_at(kLock), 5u);
    EXPECT_EQ(s.u8_at(kStart), 0x34u);
    EXPECT_EQ(s.u8_at(kDelay), delay ? 20u : 0u);
    EXPECT_EQ(s.u32_at(kListGlobal), 0u);
    const testing::StubCall load = s.f.calls_to(fn::load_sections).at(0);
    EXPECT_FALSE(load.float_args());
    // The first eight arguments travel in registers and appear in the log; the rest lie on the
    // caller's stack from sp + 8. The final 0 ends the variable list, and losing it would let the
    // loader read on past the last name and slot.
    EXPECT_EQ((std::vector<u32>{s.u32_at(load.sp + 8), s.u32_at(load.sp + 12), s.u32_at(load.sp + 16),
                                s.u32_at(load.sp + 20)}),
              (std::vector<u32>{0x803EF834, 0x804A0908, 0x803EF858, 0}));
    EXPECT_EQ(s.u8_at(kProc + 0x0D), 0xDFu);
  }
}

}  // namespace
}  // namespace korv::game::mn_event_screen
