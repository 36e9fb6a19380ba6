// Records screen 2 entered, run and closed on the port fixture: the state
// stores of its entry and the input process's pass bits, the screen's
// objects in their order with the model joints looked up one by one, the
// record filled store by store, a failed allocation, the rows and header of
// the remembered owner, the per-frame process in each menu state, the
// closing animation's end and the record freed with its header.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "mn_diagram2_fixture.h"

namespace korv::game::mn_diagram2_lifecycle_test {
namespace {

// The fixture's names, declared here so that no other test file of a batch
// can make them ambiguous.
using mn_diagram2_fixture::Diagram2Fixture, mn_diagram2_fixture::joint_at, mn_diagram2_fixture::kAddAnimAll,
    mn_diagram2_fixture::kAssert, mn_diagram2_fixture::kClearFlagsAll, mn_diagram2_fixture::kClosingEnd,
    mn_diagram2_fixture::kCreate, mn_diagram2_fixture::kCreateStatRow, mn_diagram2_fixture::kCurrentProc,
    mn_diagram2_fixture::kFighterByIndex, mn_diagram2_fixture::kFindJoint, mn_diagram2_fixture::kFreeText,
    mn_diagram2_fixture::kFreeUserData, mn_diagram2_fixture::kGObjCreate, mn_diagram2_fixture::kGObjFree,
    mn_diagram2_fixture::kGObjObject, mn_diagram2_fixture::kGetGameRules, mn_diagram2_fixture::kHandleInput,
    mn_diagram2_fixture::kInit, mn_diagram2_fixture::kInitUserData, mn_diagram2_fixture::kInitUserDataCall,
    mn_diagram2_fixture::kInputGObj, mn_diagram2_fixture::kLoadJoint, mn_diagram2_fixture::kMemAlloc,
    mn_diagram2_fixture::kMemFree, mn_diagram2_fixture::kMenuState, mn_diagram2_fixture::kNameByIndex,
    mn_diagram2_fixture::kOnAnimComplete, mn_diagram2_fixture::kProc, mn_diagram2_fixture::kRecord,
    mn_diagram2_fixture::kRemoveProc, mn_diagram2_fixture::kReportPrint, mn_diagram2_fixture::kReqAnimAll,
    mn_diagram2_fixture::kRules, mn_diagram2_fixture::kScreenGObj, mn_diagram2_fixture::kScreenGObjWord,
    mn_diagram2_fixture::kSetFlagsAll, mn_diagram2_fixture::kSetupGXLink, mn_diagram2_fixture::kSetupProc,
    mn_diagram2_fixture::kStepAnim, mn_diagram2_fixture::kThink, mn_diagram2_fixture::kUpdateHeader,
    mn_diagram2_fixture::kUpdateScrollArrows;

struct AssertStop {};

constexpr u32 kModel = 0x804A0834;  // MenMainConB2_Top
// Only the two low bits of this word matter in these tests; the code under test copies them into
// bits 0x30 of a new process's byte 13.
constexpr u32 kRunPhase = 0x804D783C;
constexpr u32 kJObjKind = 0x804D7849;

// Argument numbers in these tests are register numbers: arg(3) is r3, the first argument, and
// farg(1) is f1. Stubs return a value by writing gpr[3] or fpr[1].
struct Diagram2Lifecycle : ::testing::Test, Diagram2Fixture {
  Diagram2Lifecycle() {
    // Four distinct words, so a swapped or repeated one shows up. Create passes the first to
    // kLoadJoint and the other three, in order, to kAddAnimAll as arguments 4 to 6.
    f.set_u32(kModel, 0x80700000);
    f.set_u32(kModel + 4, 0x80700100);
    f.set_u32(kModel + 8, 0x80700200);
    f.set_u32(kModel + 12, 0x80700300);
    // The top bit is set so that the widening is tested: 0x9A must reach kGObjObject as 0x9A,
    // where a sign-extended byte would be 0xFFFFFF9A.
    f.set_u8(kJObjKind, 0x9A);
  }
  // Keeps the stores that start in [lo, hi), in the order they were made. Only the start address
  // is tested, so a store beginning below lo is dropped even if it reaches into the range.
  static std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
    mem::WriteLog kept;
    for (const auto& w : log)
      if (w.addr >= lo && w.addr < hi) kept.push_back(w);
    return testing::store_texts(kept);
  }
  // The digits fix the width as well as the value: "00" stands for a byte store and "0000" for a
  // halfword. Comparing texts therefore checks address, size and value at once.
  static std::string store(u32 addr, const char* bytes) { return fmt::format("{:08X}: {}", addr, bytes); }
  // Every logged call in order, stubbed ones included. The log keeps growing until clear_calls,
  // which is why loops over cases clear it first.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(Diagram2Lifecycle, InitMarksScreenTwoThenBuildsItAndItsInputProcess) {
  f.stub(kCreate);
  // The phase's two low bits replace bits 0x30 of the process byte and the other six stay. 0xFF
  // with a phase ending in 02 gives 0xCF | 0x20 = 0xEF; 0x4A with phase 3 gives 0x4A | 0x30 =
  // 0x7A.
  const struct {
    u8 proc_byte;
    u32 run_phase;
    u8 want;
  } cases[] = {{0xFF, 0x12345602, 0xEF}, {0x00, 0x000000FD, 0x10}, {0x30, 0xFFFFFF00, 0x00}, {0x4A, 3, 0x7A}};
  for (const auto& c : cases) {
    f.clear_calls();
    // Create is stubbed and makes no object here, so the one object created in this run is the
    // input process's, and its handle is set before each run.
    next_gobj = kInputGObj;
    f.set_u8(kProc + 13, c.proc_byte);
    f.set_u32(kRunPhase, c.run_phase);
    f.set_u8(kMenuState + 0x10, 7);
    f.set_u16(kMenuState + 2, 0x8123);
    const auto log = f.call(kInit);
    // The 1 stored at 0x10 is the state in which Think leaves the screen's object alone; in menu
    // 30 other values make it free the object. The list is exact, so Init may touch nothing else
    // in this range.
    EXPECT_EQ(stores_in(log, kMenuState, kMenuState + 0x18),
              (std::vector<std::string>{store(kMenuState + 0x10, "01"), store(kMenuState + 2, "0000")}));
    EXPECT_EQ(targets(), (std::vector<u32>{kCreate, kGObjCreate, kSetupProc}));
    EXPECT_EQ(f.calls_to(kCreate)[0].arg(3), 0u);
    const auto gobj = f.calls_to(kGObjCreate)[0];
    EXPECT_EQ(gobj.arg(3), 0u);
    EXPECT_EQ(gobj.arg(4), 1u);
    EXPECT_EQ(gobj.arg(5), 128u);
    const auto proc = f.calls_to(kSetupProc)[0];
    EXPECT_EQ(proc.arg(3), kInputGObj);
    EXPECT_EQ(proc.arg(4), kHandleInput);
    EXPECT_EQ(proc.arg(5), 0u);
    EXPECT_EQ(byte(kProc + 13), u32(c.want)) << c.run_phase;
  }
}

TEST_F(Diagram2Lifecycle, CreateBuildsTheObjectsInOrder) {
  f.stub(kCreateStatRow);
  f.stub(kUpdateHeader);
  f.set_u8(kRules + 13, 0);
  // If Create inserted the phase as Init does, 0xA5 with phase 3 would turn into 0x85 | 0x30 =
  // 0xB5. The unchanged 0xA5 at the end rules that out.
  f.set_u8(kProc + 13, 0xA5);
  f.set_u32(kRunPhase, 3);
  run(kCreate, {0x1234});
  // Only the opening of the call sequence is fixed here. The look-ups, the process and the rows
  // that follow are checked by their own calls further down.
  const std::vector<u32> want_start = {kGObjCreate, kLoadJoint,    kGObjObject,       kSetupGXLink,
                                       kAddAnimAll, kReqAnimAll,   kMemAlloc,         kGetGameRules,
                                       kInitUserDataCall};
  const auto all = targets();
  // Must stop the test if it fails, because the iterator range below would otherwise run past the
  // end of the list.
  ASSERT_GE(all.size(), want_start.size());
  EXPECT_EQ(std::vector<u32>(all.begin(), all.begin() + long(want_start.size())), want_start);
  const auto gobj = f.calls_to(kGObjCreate).at(0);
  EXPECT_EQ(gobj.arg(3), 6u);
  EXPECT_EQ(gobj.arg(4), 7u);
  EXPECT_EQ(gobj.arg(5), 128u);
  EXPECT_EQ(word(kScreenGObjWord), kScreenGObj);
  EXPECT_EQ(f.calls_to(kLoadJoint).at(0).arg(3), 0x80700000u);
  const auto object = f.calls_to(kGObjObject).at(0);
  EXPECT_EQ(object.arg(3), kScreenGObj);
  EXPECT_EQ(object.arg(4), 0x9Au);
  EXPECT_EQ(object.arg(5), joint_at(0));
  const auto link = f.calls_to(kSetupGXLink).at(0);
  EXPECT_EQ(link.arg(3), kScreenGObj);
  EXPECT_EQ(link.arg(4), 0x80391070u);
  EXPECT_EQ(link.arg(5), 6u);
  EXPECT_EQ(link.arg(6), 128u);
  const auto anims = f.calls_to(kAddAnimAll).at(0);
  EXPECT_EQ(anims.arg(3), joint_at(0));
  EXPECT_EQ(anims.arg(4), 0x80700100u);
  EXPECT_EQ(anims.arg(5), 0x80700200u);
  EXPECT_EQ(anims.arg(6), 0x80700300u);
  const auto req = f.calls_to(kReqAnimAll).at(0);
  EXPECT_EQ(req.arg(3), joint_at(0));
  EXPECT_EQ(req.farg(1), 0.0);
  // -0.0 compares equal to 0.0, so the sign needs its own check.
  EXPECT_FALSE(std::signbit(req.farg(1)));
  // 200 is 0xC8, the end of the record: its last word, the header, sits at 0xC4.
  EXPECT_EQ(f.calls_to(kMemAlloc).at(0).arg(3), 200u);
  EXPECT_TRUE(f.calls_to(kReportPrint).empty());
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  // The record is attached together with kFreeUserData, the routine that later releases the header
  // text and then the record itself.
  const auto user = f.calls_to(kInitUserDataCall).at(0);
  EXPECT_EQ(user.arg(3), kScreenGObj);
  EXPECT_EQ(user.arg(4), 0u);
  EXPECT_EQ(user.arg(5), kFreeUserData);
  EXPECT_EQ(user.arg(6), kRecord);
  // The fifteen model joints, one look-up each, into the record.
  const auto finds = f.calls_to(kFindJoint);
  ASSERT_EQ(finds.size(), 15u);
  // Joint i goes to record offset 8 + 4 * i, so the last, 14, lands at 0x40 and the slots end at
  // 0x44, where the next field begins.
  for (u32 i = 0; i < 15; ++i) {
    EXPECT_EQ(finds[i].arg(3), joint_at(0)) << i;
    EXPECT_EQ(finds[i].arg(4), kRecord + 8 + 4 * i) << i;
    EXPECT_EQ(finds[i].arg(5), i) << i;
    EXPECT_EQ(finds[i].arg(6), 0xFFFFFFFFu) << i;
    EXPECT_FALSE(finds[i].float_args()) << i;
  }
  // Create sets up just the screen's own process; the input process belongs to Init.
  const auto procs = f.calls_to(kSetupProc);
  ASSERT_EQ(procs.size(), 1u);
  EXPECT_EQ(procs[0].arg(3), kScreenGObj);
  EXPECT_EQ(procs[0].arg(4), kThink);
  EXPECT_EQ(procs[0].arg(5), 0u);
  EXPECT_EQ(byte(kProc + 13), 0xA5u) << "the screen's process keeps its flag byte";
}

TEST_F(Diagram2Lifecycle, CreateShowsTheRememberedOwnersFirstSubject) {
  f.stub(kCreateStatRow);
  f.stub(kUpdateHeader);
  // Any non-zero owner byte selects names and zero selects fighters. Both are shown from the end
  // of their index range: the first name is 119 and the first fighter 24. The two joints, 3 and 6,
  // swap roles with the choice.
  const struct {
    u8 rules_owner;
    u32 subject;
    u32 hidden, shown;
  } cases[] = {{0x80, 119, 3, 6}, {1, 119, 3, 6}, {0, 24, 6, 3}};
  for (const auto& c : cases) {
    f.clear_calls();
    next_gobj = kScreenGObj;
    f.set_u8(kRules + 13, c.rules_owner);
    // A record left over from an earlier visit.
    f.set_u16(kRecord + 0x44, 9);
    f.set_u8(kRecord + 0x46, 5);
    f.set_u8(kRecord + 0x47, 6);
    run(kCreate, {0});
    const bool names = c.rules_owner != 0;
    // The look-up asks for position 0 although 5 and 6 were left in the record, so the filler must
    // have reset it before the subject is chosen.
    EXPECT_EQ(f.calls_to(names ? kNameByIndex : kFighterByIndex).at(0).arg(3), 0u);
    const auto rows = f.calls_to(kCreateStatRow);
    ASSERT_EQ(rows.size(), 10u);
    for (u32 j = 0; j < 10; ++j) {
      EXPECT_EQ(rows[j].arg(3), kScreenGObj);
      // The owner byte is passed on as it is: 0x80 stays 0x80, neither reduced to 1 nor
      // sign-extended.
      EXPECT_EQ(rows[j].arg(4), u32(c.rules_owner));
      EXPECT_EQ(rows[j].arg(5), j) << "kinds 0 to 9 from a new record";
      EXPECT_EQ(rows[j].arg(6), j);
      EXPECT_EQ(rows[j].arg(7), c.subject);
    }
    // Comparing with a one-element list also proves that exactly one joint is hidden and one
    // shown.
    EXPECT_EQ(first_args(kSetFlagsAll), std::vector<u32>{joint_at(c.hidden)});
    EXPECT_EQ(first_args(kClearFlagsAll), std::vector<u32>{joint_at(c.shown)});
    for (const auto& call : f.calls())
      if (call.target == kSetFlagsAll || call.target == kClearFlagsAll) {
        EXPECT_EQ(call.arg(4), 0x10u);
      }
    const auto header = f.calls_to(kUpdateHeader);
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0].arg(3), kScreenGObj);
    EXPECT_EQ(header[0].arg(4), u32(c.rules_owner));
    EXPECT_EQ(header[0].arg(5), 0u);
    // The header comes last, after the rows and the two marks.
    EXPECT_EQ(f.calls().back().target, kUpdateHeader);
  }
}

TEST_F(Diagram2Lifecycle, CreateHandsItsArgumentToTheRecordFiller) {
  f.stub(kInitUserData);
  f.stub(kCreateStatRow);
  f.stub(kUpdateHeader);
  // The value uses both halves of the register, so a narrowing to 16 or 8 bits on the way would be
  // seen.
  run(kCreate, {0xCAFE0123});
  const auto fill = f.calls_to(kInitUserData);
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_EQ(fill[0].arg(3), kRecord);
  EXPECT_EQ(fill[0].arg(4), 0xCAFE0123u);
}

TEST_F(Diagram2Lifecycle, FailedAllocationIsReportedAndAssertedBeforeGoingOn) {
  // r3 carries the return value, so this makes the allocation yield a null record.
  f.stub(kMemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // Stubbed because the real filler would touch address 0 at once and end the run before the later
  // calls could be logged.
  f.stub(kInitUserData);
  f.stub(kFindJoint);
  f.stub(kCreateStatRow);
  f.stub(kUpdateHeader);
  set_regs({0x77});
  // The record at 0 is read afterwards, which the fixture's memory refuses.
  EXPECT_ANY_THROW(f.call(kCreate));
  // The calls logged before the throw are still there, so the order up to that point can be
  // checked.
  const auto report = f.calls_to(kReportPrint);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), 0x803EEBD8u);
  EXPECT_FALSE(report[0].float_args());
  const auto a = f.calls_to(kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x803EEBF0u);
  EXPECT_EQ(a[0].arg(4), 998u);
  EXPECT_EQ(a[0].arg(5), 0x803EEC00u);
  const auto all = targets();
  // Gives the position of the first call to t, or the list's size if there is none. A missing call
  // would thus pass as the later one, which is why the counts are asserted before the comparisons.
  const auto at = [&](u32 t) { return std::find(all.begin(), all.end(), t) - all.begin(); };
  EXPECT_LT(at(kReportPrint), at(kAssert));
  const auto fill = f.calls_to(kInitUserData);
  ASSERT_EQ(fill.size(), 1u) << "it goes on with record 0";
  EXPECT_EQ(fill[0].arg(3), 0u);
  EXPECT_EQ(fill[0].arg(4), 0x77u);
  EXPECT_EQ(f.calls_to(kInitUserDataCall).at(0).arg(6), 0u);
  EXPECT_LT(at(kAssert), at(kInitUserData));
}

TEST_F(Diagram2Lifecycle, RecordIsFilledInItsOrder) {
  // The sources are distinct and have their top bits set, so a masked, mixed-up or sign-changed
  // copy cannot match.
  f.set_u8(kMenuState, 0x9E);
  f.set_u16(kMenuState + 2, 0x8765);
  f.set_u8(kRules + 13, 0xC3);
  // A background no expected store uses, so bytes the filler skips can be told from bytes it
  // clears.
  for (u32 i = 0; i < 200; ++i) f.set_u8(kRecord + i, 0xEE);
  const auto log = [&] {
    // The second argument is a marker that appears in none of the expected stores: the filler does
    // not keep it in the record.
    set_regs({kRecord, 0x55555555});
    return f.call(kInitUserData);
  }();
  // Offsets 0x00 and 0x02 copy the menu state and 0x48 the rules' owner byte; the others are
  // constants. The joint slots from 0x08 to 0x43 get no store here, since Create's look-ups fill
  // them.
  std::vector<std::string> want = {store(kRecord + 0x00, "9E"),   store(kRecord + 0x02, "8765"),
                                   store(kRecord + 0x04, "01"),   store(kRecord + 0x44, "0000"),
                                   store(kRecord + 0x46, "00"),   store(kRecord + 0x47, "00"),
                                   store(kRecord + 0x48, "C3")};
  // Three arrays of ten words are cleared side by side, one entry of each per step: i = 1 writes
  // 0x50, 0x78 and 0xA0. They lie end to end, and the last ends at 0xC4, where the header word
  // follows.
  for (u32 i = 0; i < 10; ++i) {
    want.push_back(store(kRecord + 0x4C + 4 * i, "00000000"));
    want.push_back(store(kRecord + 0x74 + 4 * i, "00000000"));
    want.push_back(store(kRecord + 0x9C + 4 * i, "00000000"));
  }
  want.push_back(store(kRecord + 0xC4, "00000000"));
  EXPECT_EQ(stores_in(log, kRecord, kRecord + 200), want);
  EXPECT_EQ(byte(kRecord + 1), 0xEEu) << "the gaps are left alone";
  EXPECT_EQ(f.calls_to(kGetGameRules).size(), 1u);
}

TEST_F(Diagram2Lifecycle, FreeingTheRecordFreesItsHeaderFirst) {
  // A zero header means there is no text, and kFreeText must then be skipped. Otherwise the text
  // goes first, because its pointer is read from the record about to be freed.
  const struct {
    u32 header;
    std::vector<u32> order;
  } cases[] = {{0x80639990, {kFreeText, kMemFree}}, {0, {kMemFree}}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u32(kRecord + 0xC4, c.header);
    run(kFreeUserData, {kRecord});
    EXPECT_EQ(targets(), c.order) << c.header;
    if (c.header) {
      EXPECT_EQ(f.calls_to(kFreeText)[0].arg(3), c.header);
    }
    EXPECT_EQ(f.calls_to(kMemFree).at(0).arg(3), kRecord);
    EXPECT_EQ(word(kRecord + 0xC4), c.header) << "the word is left as it was";
  }
}

TEST_F(Diagram2Lifecycle, ThinkInEachMenuState) {
  f.stub(kUpdateScrollArrows);
  // Both bytes are compared whole. State 0x81 is not 1, so the object is freed, and menu 0x9E,
  // which is 30 with the top bit set, is not 30, so the screen closes.
  const struct {
    u8 menu, state;
    std::vector<u32> order;
  } cases[] = {{30, 1, {kUpdateScrollArrows}},
               {30, 0, {kGObjFree, kUpdateScrollArrows}},
               {30, 2, {kGObjFree, kUpdateScrollArrows}},
               {30, 0x81, {kGObjFree, kUpdateScrollArrows}},
               {28, 1, {kRemoveProc, kSetupProc, kSetFlagsAll, kFreeText}},
               {0x9E, 1, {kRemoveProc, kSetupProc, kSetFlagsAll, kFreeText}}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u8(kMenuState, c.menu);
    f.set_u8(kMenuState + 0x10, c.state);
    f.set_u32(kRecord + 0xC4, 0x80639990);
    run(kThink, {kScreenGObj});
    EXPECT_EQ(targets(), c.order) << int(c.menu) << " " << int(c.state);
    for (const u32 t : {kGObjFree, kUpdateScrollArrows})
      for (const auto& call : f.calls_to(t)) EXPECT_EQ(call.arg(3), kScreenGObj);
    // While the menu stays 30 the header survives the frame; on closing it is freed and its word
    // cleared.
    EXPECT_EQ(word(kRecord + 0xC4), c.menu == 30 ? 0x80639990u : 0u);
  }
}

TEST_F(Diagram2Lifecycle, ClosingHandsTheScreenToTheAnimationProcess) {
  // The same two-bit insertion as in Init, now for the animation process: 0xFF with phase 1 gives
  // 0xCF | 0x10 = 0xDF, and phase 0x100 has zero low bits, so 0x30 drops to 0x00.
  const struct {
    u8 proc_byte;
    u32 run_phase;
    u32 header;
    u8 want;
  } cases[] = {{0xFF, 0x00000001, 0x80639990, 0xDF}, {0x0F, 0xABCDEF02, 0, 0x2F}, {0x30, 0x100, 0, 0x00}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u8(kMenuState, 28);
    f.set_u32(kCurrentProc, 0x80601700);
    f.set_u8(kProc + 13, c.proc_byte);
    f.set_u32(kRunPhase, c.run_phase);
    f.set_u32(kRecord + 0xC4, c.header);
    run(kThink, {kScreenGObj});
    // The process removed is the one running now, Think itself; kOnAnimComplete takes its place on
    // the same object.
    EXPECT_EQ(f.calls_to(kRemoveProc).at(0).arg(3), 0x80601700u);
    const auto proc = f.calls_to(kSetupProc).at(0);
    EXPECT_EQ(proc.arg(3), kScreenGObj);
    EXPECT_EQ(proc.arg(4), kOnAnimComplete);
    EXPECT_EQ(proc.arg(5), 0u);
    EXPECT_EQ(byte(kProc + 13), u32(c.want)) << c.run_phase;
    const auto hide = f.calls_to(kSetFlagsAll).at(0);
    EXPECT_EQ(hide.arg(3), joint_at(2));
    EXPECT_EQ(hide.arg(4), 0x10u);
    EXPECT_EQ(first_args(kFreeText), c.header ? std::vector<u32>{c.header} : std::vector<u32>{});
    // The record lives on through the animation, so the word has to be zero for kFreeUserData not
    // to free the same text a second time.
    EXPECT_EQ(word(kRecord + 0xC4), 0u);
    // Closing only starts here. The object is freed by kOnAnimComplete, once the animation has
    // reached its end.
    EXPECT_TRUE(f.calls_to(kGObjFree).empty());
  }
}

TEST_F(Diagram2Lifecycle, ClosingAnimationEndsAtOrPastTheEndFrame) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  // The test is frame >= end. Equality counts, so 10.0 against 10.0 and -0.0 against 0.0 both free
  // the object, as does -0.25 against -0.5. A NaN on either side makes the comparison false and
  // the screen stays.
  const struct {
    f64 frame;
    f32 end;
    bool freed;
  } cases[] = {{10.0, 10.0f, true},       {10.000001, 10.0f, true}, {9.999999, 10.0f, false}, {-0.0, 0.0f, true},
               {f64(nan), 10.0f, false},  {10.0, nan, false},       {f64(inf), 1e30f, true},  {-1.0, -0.5f, false},
               {-0.25, -0.5f, true}};
  for (const auto& c : cases) {
    f.clear_calls();
    // The frame is captured by value and returned in f1, with both halves of the register set to
    // it.
    f.stub(kStepAnim, [fr = c.frame](rt::Cpu& cpu) { cpu.regs.fpr[1] = {fr, fr}; });
    f.set_f32(kClosingEnd, c.end);
    run(kOnAnimComplete, {kScreenGObj});
    const auto step = f.calls_to(kStepAnim).at(0);
    EXPECT_EQ(step.arg(3), joint_at(1));
    EXPECT_EQ(step.arg(4), 0x803EEB60u);
    EXPECT_EQ(first_args(kGObjFree), c.freed ? std::vector<u32>{kScreenGObj} : std::vector<u32>{})
        << c.frame << " " << c.end;
    // Nothing else may be called: the animation step alone, or the step followed by the free.
    EXPECT_EQ(f.calls().size(), c.freed ? 2u : 1u);
  }
}

}  // namespace
}  // namespace korv::game::mn_diagram2_lifecycle_test
