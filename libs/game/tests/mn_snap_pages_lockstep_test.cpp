// The snapshot album's page loading in lockstep against guest code written
// from its steps: the page start over page and count arithmetic that wraps
// or goes negative, short, full, empty and last pages, every queue status at
// every pass (the fifth through the queue calling itself), a card lost while
// queueing; the read finisher over every completion code, the check's
// answers, positions whose remainder and unreduced index differ, and each
// null link of a picture path. The stand-ins log their calls, with r1, in
// guest memory, so the frames nest alike on both sides.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/payloads.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/mismatch.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_snap_pages_lockstep();

namespace korv::game::mn_snap_pages_lockstep_test {
namespace {

constexpr u32 kQueue = 0x80253184, kFinish = 0x8025329C, kPage = 0x80253640;
constexpr u32 kRead = 0x8001E058, kReset = 0x80254298, kComplete = 0x8001B6F8, kCheck = 0x8001DE8C,
              kDObjClear = 0x8035DDD0, kDObjSet = 0x8035DDB8, kAssert = 0x80388220, kReqAnimAll = 0x8036F8BC,
              kAnimAll = 0x80370928, kClearAll = 0x80371F9C, kSetAll = 0x80371D9C;

constexpr u32 kAlbum = 0x804A0A10;
constexpr u32 multi_page_joint = kAlbum + 0x090, slot_label_joint = kAlbum + 0x094, snap_count = kAlbum + 0x120,
              shown_page = kAlbum + 0x13C, slot = kAlbum + 0x140, thumbs_left = kAlbum + 0x144,
              thumb_loading = kAlbum + 0x148, read_status = kAlbum + 0x15C, unreadable = kAlbum + 0x160,
              placeholder_image = kAlbum + 0x17C, image_buffers = kAlbum + 0x180;

// The stand-ins' answers: the read statuses in turn (+0, the count of reads
// at +0x100), the completion code (+0x40) and the check's answer (+0x44).
constexpr u32 kReplies = 0x80A10000;
// The call log (guest_call_log.h, the form with r1).
constexpr u32 kLog = 0x80A20000;
constexpr u32 kEntry = testing::kFrameCallLogEntry;

// Joint chain k: joint, two display objects, the picture display object,
// its material, texture and image descriptor, 0x100 apart.
constexpr u32 chain(u32 k) { return 0x80A40000 + 0x1000 * k; }
constexpr u32 descriptor(u32 k) { return chain(k) + 0x600; }

// Only the registers the callee takes: the others hold whatever the caller
// left.
void log_call(rt::Cpu& c, u32 target, u32 ints = 2, bool f1 = false) {
  testing::log_guest_frame_call(c, kLog, target, ints, f1 ? 1 : 0);
}

// Volatile registers the callee may leave anything in.
void scramble(rt::Cpu& c) {
  c.regs.gpr[0] = 0x5A5A5A00;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A5A00 + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}

template <u32 Target, u32 Ints = 2, bool F1 = false>
void logged(rt::Cpu& c) {
  log_call(c, Target, Ints, F1);
  const u32 r3 = c.regs.gpr[3];
  scramble(c);
  c.regs.gpr[3] = r3 ^ 0xA5000000;
}

void read(rt::Cpu& c) {
  log_call(c, kRead);
  const u32 n = rt::read32(c, kReplies + 0x100);
  rt::write32(c, kReplies + 0x100, n + 1);
  scramble(c);
  c.regs.gpr[3] = rt::read32(c, kReplies + 4 * (n < 16 ? n : 15));
}

void complete(rt::Cpu& c) {
  log_call(c, kComplete, 0);
  scramble(c);
  c.regs.gpr[3] = rt::read32(c, kReplies + 0x40);
}

void check_image(rt::Cpu& c) {
  log_call(c, kCheck, 1);
  scramble(c);
  c.regs.gpr[3] = rt::read32(c, kReplies + 0x44);
}

// The album's reset as the page loading sees it: back to slot 0, the pass
// ended.
void reset(rt::Cpu& c) {
  log_call(c, kReset, 1);  // r3 still holds the status
  rt::write32(c, slot, 0);
  rt::write32(c, thumbs_left, 0);
  scramble(c);
}

// The assertion reports and stops, as the game's does.
void assert_call(rt::Cpu& c) {
  log_call(c, kAssert, 2);
  vozaz(fmt::format("assertion failed at line {}", c.regs.gpr[4]));
}

struct SnapPagesLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  SnapPagesLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_mn_snap_pages_lockstep());
    bench.register_unit("vantor/mn/mnsnap");
    namespace rk = rt::return_kind;
    bench.register_port(kRead, read, rk::r3);
    bench.register_port(kReset, reset, rk::none);
    bench.register_port(kComplete, complete, rk::r3);
    bench.register_port(kCheck, check_image, rk::r3);
    bench.register_port(kDObjClear, logged<kDObjClear>, rk::none);
    bench.register_port(kDObjSet, logged<kDObjSet>, rk::none);
    bench.register_port(kAssert, assert_call, rk::none);
    bench.register_port(kReqAnimAll, logged<kReqAnimAll, 1, true>, rk::none);
    bench.register_port(kAnimAll, logged<kAnimAll, 1>, rk::none);
    bench.register_port(kClearAll, logged<kClearAll>, rk::none);
    bench.register_port(kSetAll, logged<kSetAll>, rk::none);
    for (u32 k = 0; k < 8; ++k) {
      const u32 j = chain(k);
      set(j + 0x18, j + 0x100);
      set(j + 0x104, j + 0x200);
      set(j + 0x204, j + 0x300);
      set(j + 0x308, j + 0x400);
      set(j + 0x408, j + 0x500);
      set(j + 0x558, descriptor(k));
      set(descriptor(k), 0xDEAD0000 + k);
      rt::write32(cpu(), descriptor(k) + 4, 0x11112222);
    }
    for (u32 p = 0; p < 4; ++p) {
      set(kAlbum + 0x078 + 4 * p, chain(p));
      set(image_buffers + 4 * p, 0x80900000 + 0x100000 * p);
    }
    // The words just below and after the four positions, which an index
    // out of 0..3 reaches: the move cursor's joint (position 5) and a
    // message model section (position -2).
    set(kAlbum + 0x08C, chain(5));
    set(kAlbum + 0x070, chain(6));
    set(placeholder_image, 0x80660000);
    set(slot_label_joint, 0x80A30200);
    set(multi_page_joint, 0x80A30600);
    set(kAlbum + 0x154, 0x0000C0DE);  // prompt_mode
    set(kAlbum + 0x170, 0x0BADF00D);  // prompt_joints
    set(kAlbum + 0x174, 0x0BADF00E);
    set(kAlbum + 0x178, 0x80901234);  // prompt_cursor
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, u32 v) { rt::write32(cpu(), addr, v); }
  void statuses(const std::vector<u32>& replies) {
    for (u32 i = 0; i < 16; ++i) set(kReplies + 4 * i, replies[i < replies.size() ? i : replies.size() - 1]);
    set(kReplies + 0x100, 0);
  }
  void prepare() {
    set(kLog, 0);
    for (u32 p = 0; p < 4; ++p) set(unreadable + 4 * p, 0x77);
    set(read_status, 0x66);
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    cpu().regs.fpscr = 0;
  }
  u32 calls() { return rt::read32(cpu(), kLog); }
  u32 logged_word(u32 k, u32 offset) { return rt::read32(cpu(), kLog + 4 + kEntry * k + offset); }
};

TEST_P(SnapPagesLockstep, PageStartOverCountsPagesAndStatuses) {
  struct Case {
    const char* what;
    i32 slot, count0, count1;
    u32 page;
    std::vector<u32> replies;
  };
  const Case cases[] = {
      {"short last page, the read queued", 1, 0, 6, 1, {11}},
      {"full page of a card of four, none can be queued", 0, 4, 9, 0, {5}},
      {"first page of nine, the marker shown", 1, 2, 9, 0, {11}},
      {"page of five: the marker shows at five", 0, 5, 0, 1, {11}},
      {"last page of nine holds one", 0, 9, 0, 2, {3}},
      {"two unreadable then queued", 0, 7, 0, 0, {2, 0xFFFFFFFF, 11}},
      {"queued at the fourth", 1, 0, 12, 1, {1, 2, 3, 11}},
      {"the card lost at once, from slot 1", 1, 3, 8, 0, {8}},
      {"the card lost in the queue's second pass", 1, 3, 8, 1, {0, 4, 8}},
      {"a page past the end queues once and counts below zero", 1, 0, 5, 2, {11}},
      {"an empty card, page 0", 0, 0, 0, 0, {11}},
      {"a negative count", 0, -3, 0, 0, {11}},
      {"the page's four times wraps to a negative count", 0, 6, 0, 0x20000000, {11}},
      {"page -1 gives a full page from index -4", 0, 2, 0, 0xFFFFFFFF, {11}},
      {"a count of 0x80000003 on page 0 is negative", 1, 0, i32(0x80000003), 0, {11}},
      {"a count of 0x7FFFFFFF on page 0", 1, 0, 0x7FFFFFFF, 0, {6, 11}},
      {"slot -1 takes the word before the counts", -1, 9, 9, 0, {11}},
  };
  for (const Case& k : cases) {
    prepare();
    set(slot, u32(k.slot));
    set(snap_count, u32(k.count0));
    set(snap_count + 4, u32(k.count1));
    set(kAlbum + 0x11C, 6);  // screen_state, snap_count[-1]
    set(shown_page, 0x99);
    set(thumbs_left, 0x55);
    set(thumb_loading, 0x44);
    statuses(k.replies);
    testing::expect_clean_check(bench, checked, k.what, kPage, {k.page});
  }
}

TEST_P(SnapPagesLockstep, QueueFourPassesInItsFrameThenThroughItself) {
  struct Case {
    const char* what;
    u32 left, loading, page, s;
    std::vector<u32> replies;
  };
  const Case cases[] = {
      {"queued at once", 3, 1, 2, 1, {11}},
      {"the last position cannot be queued", 1, 3, 0, 0, {7}},
      {"four cannot be queued", 4, 0, 1, 0, {5}},
      {"six: the fifth pass through itself", 6, 0, 2, 1, {3}},
      {"lost in each pass", 4, 0, 0, 1, {8}},
      {"lost in the second pass", 4, 0, 0, 1, {1, 8}},
      {"lost in the third pass", 4, 0, 0, 1, {1, 2, 8}},
      {"lost in the fourth pass", 4, 0, 3, 1, {1, 2, 0, 8}},
      {"lost in the fifth pass", 6, 0, 3, 1, {1, 2, 0, 4, 8}},
      {"queued in the fourth pass", 5, 0, 0, 0, {0, 0, 0, 11}},
      {"positions past the four mark past the array", 3, 5, 1, 0, {0xFFFFFFF8}},
  };
  for (const Case& k : cases) {
    prepare();
    set(slot, k.s);
    set(shown_page, k.page);
    set(thumbs_left, k.left);
    set(thumb_loading, k.loading);
    statuses(k.replies);
    testing::expect_clean_check(bench, checked, k.what, kQueue, {0x1234});
  }
}

TEST_P(SnapPagesLockstep, FinisherOverCompletionsChecksAndPositions) {
  struct Case {
    const char* what;
    u32 completion, check;
    i32 loading;
    u32 left;
    std::vector<u32> replies;
  };
  const Case cases[] = {
      {"still running", 11, 1, 1, 3, {11}},
      {"read and a picture, next queued", 0, 1, 1, 3, {11}},
      {"read and a picture, the page's last", 0, 1, 3, 1, {11}},
      {"read, not a picture", 0, 0, 2, 2, {11}},
      {"read, the check answers 2", 0, 2, 0, 2, {11}},
      {"failed 2, the next cannot be queued either", 2, 0, 1, 3, {5, 11}},
      {"failed 3, the rest through the queue", 3, 0, 0, 4, {5, 6, 7}},
      {"read, the next finds the card lost", 0, 1, 0, 2, {8}},
      {"card error 1", 1, 0, 1, 3, {11}},
      {"card error 4", 4, 0, 1, 3, {11}},
      {"card error -1", 0xFFFFFFFF, 0, 1, 3, {11}},
      {"card error 12", 12, 0, 1, 3, {11}},
      {"position 5: remainder 1, unreduced joint", 0, 1, 5, 2, {11}},
      {"position 6 fails: remainder 2", 2, 0, 6, 2, {11}},
      {"position -1 fails: the remainder keeps the sign", 3, 0, -1, 2, {11}},
      {"position -2 read: buffer and joint below the arrays", 0, 1, -2, 2, {11}},
      {"position -5 fails", 2, 0, -5, 2, {11}},
      {"position 4 is a whole multiple", 0, 0, 4, 2, {11}},
      {"no pass left counts below zero", 2, 0, 1, 0, {11}},
  };
  for (const Case& k : cases) {
    prepare();
    set(slot, 1);
    set(shown_page, 1);
    set(thumb_loading, u32(k.loading));
    set(thumbs_left, k.left);
    set(kReplies + 0x40, k.completion);
    set(kReplies + 0x44, k.check);
    statuses(k.replies);
    testing::expect_clean_check(bench, checked, k.what, kFinish, {0x4321});
  }
}

TEST_P(SnapPagesLockstep, NullLinksOfThePictureAssertWithTheirLines) {
  // The word cleared for each line: the joint itself, then each link.
  const u32 links[] = {kAlbum + 0x078, chain(0) + 0x18, chain(0) + 0x104, chain(0) + 0x204,
                       chain(0) + 0x308, chain(0) + 0x408, chain(0) + 0x558};
  for (u32 i = 0; i < 7; ++i) {
    for (const u32 fn : {kFinish, kPage}) {
      // The page start reaches the picture display object unchecked first:
      // a null before it faults there on both sides, not at an assertion.
      if (fn == kPage && i < 3) continue;
      SCOPED_TRACE(fmt::format("{:#x} line {}", fn, 193 + i));
      prepare();
      const u32 saved = rt::read32(cpu(), links[i]);
      set(links[i], 0);
      set(slot, 0);
      set(snap_count, 3);
      set(shown_page, 0);
      set(thumb_loading, 0);
      set(thumbs_left, 3);
      set(kReplies + 0x40, 0);
      set(kReplies + 0x44, 1);
      statuses({11});
      cpu().regs.gpr[3] = 0;
      std::string stop;
      try {
        bench.check(fn);
      } catch (...) {
        stop = rt::describe_vozaz(std::current_exception());
      }
      EXPECT_NE(stop.find(fmt::format("assertion failed at line {}", 193 + i)), std::string::npos) << stop;
      EXPECT_EQ(stop.find("mismatch"), std::string::npos) << stop;
      const u32 last = calls() - 1;
      EXPECT_EQ(logged_word(last, 0), kAssert);
      EXPECT_EQ(logged_word(last, 8), 0x803F0168u);
      set(links[i], saved);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, SnapPagesLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::mn_snap_pages_lockstep_test
