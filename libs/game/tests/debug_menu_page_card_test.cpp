// The debug menus' memory-card and snapshot tests: the set-up's allocations
// and display object, each test's label, operation and result report, the
// completion loop of a snapshot task and the display of a loaded snapshot.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <deque>
#include <string>
#include <vector>

#include "debug_menu_page_bench.h"

namespace korv::game::debug_menu_page_card_test {
namespace {
namespace debug_menu_page_card {

using namespace debug_menu_page_bench;
using Calls = std::vector<std::string>;

// Runs each card and snapshot callback with scripted callee answers and compares the whole call
// sequence, as text, with the expected one. CardBench queues the answers a test needs, and
// PageBench supplies the rest and formats the calls. Queues and seeded guest words must be in
// place before run_event(), which clears the call log, runs one function and leaves its r3 in
// result. Tests of several cases build a new bench for each, so allocation counters and queues
// start afresh.
constexpr u32 kReport = 0x803456A8, kResultFormat = 0x803FD230;
constexpr u32 kPicture = 0x804D6E04, kShown = 0x804D6E08;
constexpr u32 kComplete = 0x8001B6F8;

// A bench whose stand-ins named answer from queues, with CR bit 6 set before
// the call so that a report that does not clear it shows.
struct CardBench : PageBench {
  // Answers by callee address, used up from the front. They hold only for callees listed with
  // kKeep: the bench's own answer is applied after watch and would overwrite a queued one, as with
  // the fixed 0x81 of card_b8c8.
  std::map<u32, std::deque<u32>> answers;
  std::vector<u32> result_reports;  // r4 of each report of a result
  CardBench() {
    // The lambda keeps this, so a bench must stay where it was built and not be copied or moved.
    watch = [this](u32 target, rt::Cpu& c) {
      if (target == kReport && c.regs.gpr[3] == kResultFormat) result_reports.push_back(c.regs.gpr[4]);
      auto q = answers.find(target);
      // With no queue, or an exhausted one, r3 is left alone and a kKeep callee returns its own
      // first argument.
      if (q == answers.end() || q->second.empty()) return;
      c.regs.gpr[3] = q->second.front();
      q->second.pop_front();
    };
  }
  Calls run_event(u32 fn, u32 event) {
    // A report reached with the bit still set gets "+f" appended to its text, and the comparison
    // with the expected calls fails.
    f.cpu().regs.cr |= rt::cr_bit(6);
    return run(fn, event);
  }
};

TEST(DebugMenuPageCard, TheSetUpRunsForEveryEvent) {
  for (const u32 event : {0u, 1u, 4u, 5u}) {
    SCOPED_TRACE(event);
    CardBench b;
    b.f.set_u32(kShown, 0x12345678);
    const Calls want{"report(0x804d5978)", "card_work_area()", "card_archive(0x0)", "snap_size_a()",
                     "alloc(0x1111)", "snap_size_b()", "alloc(0x2222)@1", "snap_buffers(0x80d10000,0x80d00000)",
                     "alloc(0x96000)@2", "gobj(0x13,0x14,0x0)", "sobj_setup(0x80c00000,0x280,0x1e0,0xc)"};
    EXPECT_EQ(b.run_event(0x80301634, event), want);
    EXPECT_EQ(b.result, 0u);
    EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 24);
    EXPECT_EQ(rt::read32(b.f.cpu(), kPicture), 0x80D20000u);
    EXPECT_EQ(rt::read32(b.f.cpu(), kShown), 0u);
    // The 64-bit word is one store.
    const std::vector<std::string> stores = testing::store_texts(b.log);
    // Two 32-bit stores would leave the same bytes in memory, so the write log is searched for the
    // single 8-byte store.
    EXPECT_NE(std::find(stores.begin(), stores.end(), "80C00020: 0000000000040000"), stores.end());
  }
  // A second run replaces the picture buffer.
  CardBench b;
  b.run_event(0x80301634, 4);
  b.run_event(0x80301634, 1);
  // Each run allocates three blocks and the counter goes on, so the second run's third block is
  // number 5, counting from 0.
  EXPECT_EQ(rt::read32(b.f.cpu(), kPicture), 0x80D50000u);
}

TEST(DebugMenuPageCard, CardStepsReportTheirResults) {
  struct Case {
    u32 fn;
    u32 answer;  // of the card step, when queued
    Calls calls;
    u32 reported;
    u32 frame;
  };
  // In 0x80301840 the status call comes before the report and follows answers 0 and 2, but not 1
  // or 0xFFFFFFFE. The row with answer 2 also shows that the answer is kept across calls:
  // card_status leaves 0 in r3, yet 2 is reported.
  const Case cases[] = {
      {0x803016D8, 0, {"report(0x803fd224)", "card_b8c8(0x0)", "report(0x803fd230)@1"}, 0x81, 8},
      {0x80301734, 0, {"report(0x803fd23c)", "card_c87c()", "report(0x803fd230)@1"}, 0x82, 8},
      {0x8030178C, 0, {"report(0x803fd24c)", "card_c8bc()", "report(0x803fd230)@1", "card_status(0x0)"}, 0, 24},
      {0x8030178C, 5, {"report(0x803fd24c)", "card_c8bc()", "report(0x803fd230)@1"}, 5, 24},
      {0x803018BC, 0, {"report(0x803fd258)", "card_cc4c()", "report(0x803fd230)@1", "card_status(0x4)"}, 0x84, 8},
      {0x80301840, 0, {"report(0x804d5988)", "card_cbbc()", "fa34(0x0)", "card_status(0x0)", "report(0x803fd230)@1"}, 0, 24},
      {0x80301840, 2, {"report(0x804d5988)", "card_cbbc()", "fa34(0x2)", "card_status(0x0)", "report(0x803fd230)@1"}, 2, 24},
      {0x80301840, 1, {"report(0x804d5988)", "card_cbbc()", "fa34(0x1)", "report(0x803fd230)@1"}, 1, 24},
      {0x80301840, 0xFFFFFFFE, {"report(0x804d5988)", "card_cbbc()", "fa34(0xfffffffe)", "report(0x803fd230)@1"}, 0xFFFFFFFE, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} answer {}", c.fn, c.answer));
    CardBench b;
    // Both queues are filled for each row, though a function takes from one at most; rows for the
    // other steps ignore the answer column.
    b.answers[0x8001C8BC] = {c.answer};
    b.answers[0x8001CBBC] = {c.answer};
    // r14 to r31 must be preserved by a called function under the PowerPC calling convention, so
    // each gets its own value to be checked after the run.
    for (u32 r = 14; r < 32; ++r) b.f.cpu().regs.gpr[r] = 0x44440000 + r;
    EXPECT_EQ(b.run_event(c.fn, 1), c.calls);
    EXPECT_EQ(b.result, 0u);
    EXPECT_EQ(b.result_reports, std::vector<u32>{c.reported});
    EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - c.frame);
    for (u32 r = 14; r < 32; ++r) EXPECT_EQ(b.f.cpu().regs.gpr[r], 0x44440000 + r) << r;
    // run() clears the log first, so an empty result means that this event made no call at all.
    for (const u32 other : {0u, 4u, 6u}) EXPECT_TRUE(b.run_event(c.fn, other).empty()) << other;
  }
  for (const auto& [fn, calls] : {std::pair{0x80301800u, Calls{"report(0x804d5980)", "save_changes()"}},
                                  std::pair{0x8030191Cu, Calls{"report(0x803fd264)", "snap_40c(0x0)"}}}) {
    CardBench b;
    EXPECT_EQ(b.run_event(fn, 1), calls);
    EXPECT_EQ(b.result, 0u);
    EXPECT_TRUE(b.run_event(fn, 4).empty());
  }
}

struct SnapCase {
  u32 fn;
  std::deque<u32> first;     // the operation's answer
  // The last answer must not be 11, since 11 makes the loop ask again.
  std::deque<u32> complete;  // the completions' answers
  u32 completions;
  bool done;  // the final step runs
};

TEST(DebugMenuPageCard, SnapshotTasksAreCompletedWhileRunning) {
  // Answer 11 means still running: 11, 11, 0 takes three completions and then the final step,
  // while 7 ends the loop without it. A first answer other than 11, even 0, skips both the loop
  // and the final step.
  const SnapCase cases[] = {
      {0x80301A64, {11}, {11, 11, 0}, 3, true}, {0x80301A64, {11}, {7}, 1, false},
      {0x80301A64, {0}, {}, 0, false},          {0x80301A64, {3}, {}, 0, false},
      {0x80301AD4, {11}, {0}, 1, true},         {0x80301AD4, {11}, {11, 5}, 2, false},
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} first {} completions {}", c.fn, c.first.front(), c.completions));
    CardBench b;
    b.answers[0x8001D5FC] = c.first;
    b.answers[0x8001D7B0] = c.first;
    b.answers[kComplete] = c.complete;
    // Distinct values in the two words show which one reaches which argument.
    b.f.set_u32(0x804D6E10, 0x1010);
    b.f.set_u32(0x804D6E14, 0x1414);
    const bool save = c.fn == 0x80301A64;
    Calls want{save ? "report(0x803fd29c)" : "report(0x803fd2ac)", save ? "snap_save(0x0,0x1010)" : "snap_7b0(0x0,0x1414,0x1010)"};
    for (u32 n = 0; n < c.completions; ++n) want.push_back("complete_task()");
    if (c.done) want.push_back("snap_40c(0x0)");
    EXPECT_EQ(b.run_event(c.fn, 1), want);
    EXPECT_EQ(b.result, 0u);
    EXPECT_TRUE(b.run_event(c.fn, 6).empty());
  }
}

TEST(DebugMenuPageCard, ALoadedSnapshotIsShown) {
  struct Case {
    std::deque<u32> first, complete;
    u32 decoded;   // 0: the picture is not shown
    u32 previous;  // the display object before
  };
  const Case cases[] = {
      {{11}, {11, 11, 0}, 1, 0}, {{11}, {0}, 1, 0x80E00000}, {{11}, {11, 4}, 1, 0},
      {{11}, {0}, 0, 0x80E00000}, {{0}, {}, 1, 0},
      {{11}, {0}, 2, 0x80E00000}, {{11}, {0}, 0x80000000, 0},  // any nonzero answer is decoded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("completions {} decoded {} previous {:#x}", c.complete.size(), c.decoded, c.previous));
    CardBench b;
    b.answers[0x8001E058] = c.first;
    b.answers[kComplete] = c.complete;
    b.answers[0x8001DE8C] = {c.decoded};
    b.f.set_u32(0x804D6E0C, 0x0C0C);
    b.f.set_u32(kPicture, 0x80D70000);
    b.f.set_u32(kShown, c.previous);
    b.f.set_u32(0x803FD274, 0xEEEE);
    // Seeds the three fields of the object that sobj_make answers, so that both a write and its
    // absence can be seen.
    for (const u32 o : {16u, 20u, 64u}) b.f.set_u32(0x80C10000 + o, 0x00F00001);
    Calls want{"report(0x803fd28c)", "snap_load(0x0,0xc0c)"};
    // The test of the first answer must come first: the case that never starts has an empty queue,
    // and back() on an empty deque is undefined.
    const bool loaded = c.first.front() == 11 && c.complete.back() == 0;
    if (c.first.front() == 11)
      for (u32 n = 0; n < c.complete.size(); ++n) want.push_back("complete_task()");
    const bool shown = loaded && c.decoded != 0;
    if (loaded) want.push_back("snap_decode(0x80d70000)");
    if (shown) {
      // The old display object is freed only once the decode has succeeded; after a failed load or
      // decode it stays, and kShown still names it.
      if (c.previous) want.push_back(fmt::format("gobj_free({:#x})", c.previous));
      want.push_back("gobj(0xe,0xf,0x0)");
      want.push_back("gx_link(0x80c00000,0x803a49e0,0x12,0x0)");
      want.push_back("sobj_make(0x80c00000,0x804d5990,0x0,0x0,0x80,0x0)");
    }
    EXPECT_EQ(b.run_event(0x80301964, 1), want);
    EXPECT_EQ(b.result, 0u);
    EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 24);
    rt::Cpu& cpu = b.f.cpu();
    EXPECT_EQ(rt::read32(cpu, kShown), shown ? 0x80C00000 : c.previous);
    EXPECT_EQ(rt::read32(cpu, 0x803FD274), shown ? 0x80D70000u : 0xEEEEu);
    // 0x43A00000 and 0x43700000 are the bits of the floats 320 and 240.
    EXPECT_EQ(rt::read32(cpu, 0x80C10010), shown ? 0x43A00000u : 0x00F00001u);
    EXPECT_EQ(rt::read32(cpu, 0x80C10014), shown ? 0x43700000u : 0x00F00001u);
    // Bit 0x2 is added to the seeded 0x00F00001 and the other bits are kept, giving 0x00F00003.
    EXPECT_EQ(rt::read32(cpu, 0x80C10040), shown ? 0x00F00003u : 0x00F00001u);
  }
}

}  // namespace debug_menu_page_card
}  // namespace
}  // namespace korv::game::debug_menu_page_card_test
