// The disc and ARAM request queue: requests and their records, the four
// queues, cancelling and unlinking, and both sides carried through their
// completions (the disc driver's and ARAM queue's callbacks called here as
// the interrupts would).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub8_engine.h"

namespace korv::game::sub8 {
namespace {

using Calls = std::vector<std::vector<u32>>;

namespace dc {
constexpr u32 IsBusy = 0x8038EA50, Unlink = 0x8038EA68, StdCallback = 0x8038EB50, ARAMCallback = 0x8038EBCC;
constexpr u32 ARAMWakeUp = 0x8038ECDC, DVDStdCallback = 0x8038F098, DVDARAMEnd = 0x8038F110;
constexpr u32 DVDMemCallback = 0x8038F210, DVDCallback = 0x8038F2F0, DVDWakeUp = 0x8038F4F0;
constexpr u32 Request = 0x8038F6D4, CancelEx = 0x8038F954;
constexpr u32 TUL_AudioMalloc = 0x80388330, DVDFastOpen = 0x80337C60, DVDReadAsyncPrio = 0x80337CF8;
constexpr u32 ARQPostRequest = 0x80352114;
constexpr u32 heads = 0x804C6320, tails = 0x804C6330, free_head = 0x804D77F0, counter = 0x804D6050;
constexpr u32 aramstate = 0x804D77F4, dvd_busy = 0x804D77F5, dvd_buf = 0x804D77F6, copy_buf = 0x804D77F7;
// staging is two words, one for each relay buffer. It keeps a disc-to-ARAM record that has left
// its queue while its final chunk is still being copied.
constexpr u32 dvdDC = 0x804D77F8, staging = 0x804D77FC, error = 0x804D7804, aramDC = 0x804D7808;
// relay is two flag bytes, 1 while the buffer is taken. Each buffer is 0x4000 bytes. Each slot is
// 64 bytes, room for two ARAM queue requests of 32, and the second half serves copies from ARAM to
// ARAM.
constexpr u32 relay = 0x804D780C, buf0 = 0x804C6340, buf1 = 0x804CA340, slot0 = 0x804C62A0, slot1 = 0x804C62E0;
constexpr u32 fileinfo = 0x804CE340, kFile = 0x804083B8;
// Record offsets.
constexpr u32 next = 0, id = 4, entry = 8, src = 12, dst = 16, len = 20, kind = 24, cancelled = 26, cb = 28;
constexpr u32 arg = 32;
// These five kinds are ARAM work and go to queue 3. The disc kinds on the next line go to the
// queue the caller names.
constexpr u32 ZERO = 0x03, MRAM2ARAM = 0x0B, ARAM2MRAM = 0x19, ARAM2BUF = 0x1A, ARAM2ARAM = 0x1B;
constexpr u32 DVD2MRAM = 0x21, DVD2BUF = 0x22, DVD2ARAM = 0x23;
}  // namespace dc
using namespace dc;

constexpr u32 kClient = 0x80760000;  // client callback i at kClient + 16 i

// Runs the request queue with the disc driver and ARAM queue stubbed. Posted reads and transfers
// are only recorded and never finish by themselves, so a test calls the completion callbacks
// itself, in the order it wants to examine.
struct Queue {
  Engine e{{"tulcore/baselib/devcom"}};
  Queue() {
    e.w32(counter, 0x100);
    e.stub(TUL_AudioMalloc, [this](rt::Cpu& c) { c.regs.gpr[3] = next_block(c.regs.gpr[3]); });
    e.answer(DVDFastOpen, 1);
    e.stub(DVDReadAsyncPrio);
    e.stub(ARQPostRequest);
    for (u32 i = 0; i < 8; ++i) e.stub(kClient + 16 * i);
  }
  u32 block = 0x80780000;
  u32 next_block(u32 size) {
    const u32 at = block;
    block += (size + 31) & ~31u;
    return at;
  }
  // Puts the arguments into the function's own order, which starts with the file and has the
  // length before the kind. client counts from 1, so that 0 can mean no callback. The result is
  // the request's id, not its record.
  u32 request(u32 kind, u32 q, u32 source, u32 dest, u32 length, u32 client = 0, u32 argument = 0x5A5A0000,
              u32 file = 7) {
    return e.call(Request, {file, source, dest, length, kind, q, client ? kClient + 16 * (client - 1) : 0, argument});
  }
  u32 head(u32 q) { return e.r32(heads + 4 * q); }
  // Follows the links from the head and checks that the tail names the last record. The limit of
  // 50 ends the walk if a wrong link makes a loop.
  std::vector<u32> queue(u32 q) {
    std::vector<u32> out;
    for (u32 x = head(q); x && out.size() < 50; x = e.r32(x)) out.push_back(x);
    if (!out.empty()) {
      EXPECT_EQ(e.r32(tails + 4 * q), out.back()) << "tail of queue " << q;
    }
    return out;
  }
  std::vector<std::vector<u32>> client_calls(u32 client) { return e.calls_to(kClient + 16 * (client - 1), 4); }
  u32 find(u32 id_) {
    for (u32 q = 0; q < 4; ++q)
      for (const u32 r : queue(q))
        if (e.r32(r + id) == id_) return r;
    return 0;
  }
};

// Requests with both sides as stand-ins: only the queue work itself.
struct QuietQueue : Queue {
  // With the wake-ups stubbed no request is started, so records stay queued until the test takes
  // them out.
  QuietQueue() {
    e.stub(DVDWakeUp);
    e.stub(ARAMWakeUp);
  }
};

TEST(TUL_DevComRequest, FillsARecordNumbersItAndAppendsItToItsQueue) {
  QuietQueue w;
  // The counter rises by four for each request, and the id is the counter plus the queue: 0x100 +
  // 1 = 0x101, then 0x104 + 3 = 0x107, then 0x108 + 1 = 0x109. The two low bits of these ids give
  // the queue.
  const u32 id1 = w.request(DVD2MRAM, 1, 0x1000, 0x80800000, 0x40, 1, 0x77);
  const u32 r = w.head(1);
  EXPECT_EQ(id1, 0x101u) << "the counter plus the queue";
  EXPECT_EQ(w.e.r32(counter), 0x104u);
  EXPECT_EQ(
      (std::vector<u32>{w.e.r32(r + entry), w.e.r32(r + src), w.e.r32(r + dst), w.e.r32(r + len), w.e.r16(r + kind),
                        w.e.r16(r + cancelled), w.e.r32(r + cb), w.e.r32(r + arg), w.e.r32(r + id), w.e.r32(r + next)}),
      (std::vector<u32>{7, 0x1000, 0x80800000, 0x40, DVD2MRAM, 0, kClient, 0x77, 0x101, 0}));
  const u32 id2 = w.request(0x10000 | MRAM2ARAM, 2, 0x80810000, 0x20000, 0x20);
  EXPECT_EQ(id2, 0x107u) << "an ARAM kind goes to queue 3 whatever r8 says";
  EXPECT_EQ(w.e.r16(w.head(3) + kind), MRAM2ARAM) << "the low halfword of the kind";
  const u32 id3 = w.request(DVD2BUF, 1, 0x2000, 0, 0x4000);
  EXPECT_EQ(id3, 0x109u);
  EXPECT_EQ(w.queue(1).size(), 2u);
  EXPECT_EQ(w.e.call(IsBusy, {1}), r) << "the head record, not a truth value";
  EXPECT_EQ(w.e.call(IsBusy, {0}), 0u);
}

TEST(TUL_DevComRequest, WakesBothSidesOnlyForAnEmptyQueue) {
  QuietQueue w;
  w.request(DVD2MRAM, 0, 0, 0x80800000, 0x20);
  EXPECT_EQ(w.e.order({DVDWakeUp, ARAMWakeUp}), (std::vector<u32>{DVDWakeUp, ARAMWakeUp}));
  w.e.mark();
  w.request(DVD2MRAM, 0, 0, 0x80800000, 0x20);
  EXPECT_TRUE(w.e.order({DVDWakeUp, ARAMWakeUp}).empty());
  // A zero fill goes to queue 3, which is still empty, so both sides are woken although queue 0
  // has requests.
  w.request(ZERO, 0, 0, 0, 0x20);
  EXPECT_EQ(w.e.order({DVDWakeUp, ARAMWakeUp}), (std::vector<u32>{DVDWakeUp, ARAMWakeUp}));
}

TEST(TUL_DevComRequest, TakesRecordsSixteenAtATimeFromTheAudioHeap) {
  QuietQueue w;
  // An empty free list makes the next request ask for a block of 16 records of 36 bytes, 576 in
  // all. Record 0 is used at once, records 1 to 15 are chained, and the last, at 540, ends the
  // list.
  w.e.w32(free_head, 0);
  w.request(DVD2MRAM, 0, 0, 0x80800000, 0x20);
  const u32 blk = 0x80780000;
  EXPECT_EQ(w.e.calls_to(TUL_AudioMalloc, 1), (Calls{{576}}));
  EXPECT_EQ(w.head(0), blk) << "the first record serves the request";
  EXPECT_EQ(w.e.r32(free_head), blk + 36);
  for (u32 i = 1; i < 15; ++i) EXPECT_EQ(w.e.r32(blk + 36 * i), blk + 36 * (i + 1)) << "record " << i;
  EXPECT_EQ(w.e.r32(blk + 540), 0u);
  for (u32 i = 0; i < 15; ++i) w.request(DVD2MRAM, 0, 0, 0x80800000, 0x20);
  EXPECT_EQ(w.e.calls_to(TUL_AudioMalloc, 1).size(), 1u);
  w.request(DVD2MRAM, 0, 0, 0x80800000, 0x20);
  EXPECT_EQ(w.e.calls_to(TUL_AudioMalloc, 1).size(), 2u) << "the seventeenth";
}

TEST(TUL_DevComRequest, ChecksAlignmentAndLengthsInOrder) {
  struct Case {
    u32 kind, source, dest, length, line, expr;
  };
  // Several rows break more than one rule, and the assertion that stops the run shows the order: a
  // relay length over 0x4000, then source, destination and length as multiples of 32, then a
  // length of 0, which is a multiple of 32 and so needs a check of its own.
  const Case cases[] = {
      {DVD2BUF, 0x11, 0x13, 0x4020, 494, 0x804083F4}, {ARAM2BUF, 0x20, 0, 0x4001, 494, 0x804083F4},
      {DVD2MRAM, 0x10, 0x13, 0x21, 495, 0x80408440},  {DVD2MRAM, 0x20, 0x13, 0x21, 496, 0x80408450},
      {ZERO, 0x11, 0x20, 0x40, 495, 0x80408440},      {DVD2MRAM, 0x20, 0x20, 0x10, 497, 0x80408460},
      {DVD2MRAM, 0x20, 0x20, 0, 498, 0x80408470},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("kind {:#x} line {}", c.kind, c.line));
    QuietQueue w;
    EXPECT_EQ(w.e.stop_of(Request, {1, c.source, c.dest, c.length, c.kind, 0, 0, 0}),
              assert_text(kFile, c.line, c.expr));
  }
  QuietQueue w;
  EXPECT_NE(w.request(DVD2BUF, 0, 0, 0, 0x4000), 0u) << "a relay kind of 0x4000 passes";
}

TEST(TUL_DevComUnlink, TakesARecordOutOfItsQueue) {
  QuietQueue w;
  std::vector<u32> r;
  for (u32 i = 0; i < 3; ++i) {
    w.request(DVD2MRAM, 2, 0, 0x80800000, 0x20);
    r.push_back(w.e.r32(tails + 8));
  }
  // Taking out the last record moves the tail back, taking out the first moves the head on, and
  // taking out the only one sets both to 0. Each of these needs its own repair of the links.
  w.e.call(Unlink, {r[2]});
  EXPECT_EQ(w.queue(2), (std::vector<u32>{r[0], r[1]})) << "the last: the tail is its predecessor";
  EXPECT_EQ(w.e.r32(r[2]), 0u);
  w.e.call(Unlink, {r[0]});
  EXPECT_EQ(w.queue(2), (std::vector<u32>{r[1]}));
  EXPECT_EQ(w.e.r32(r[0]), r[1]) << "its next is left as it was";
  w.e.call(Unlink, {r[1]});
  EXPECT_EQ(w.head(2), 0u);
  EXPECT_EQ(w.e.r32(tails + 8), 0u);
  // This gives the search in queue 2 a record to walk past. r[0] is no longer linked there, so it
  // ends in the assertion.
  w.request(DVD2MRAM, 2, 0, 0x80800000, 0x20);
  EXPECT_EQ(w.e.stop_of(Unlink, {r[0]}), assert_text(kFile, 110, 0x8040844C));
}

TEST(TUL_DevComCancelEx, RetiresAWaitingRecordAndMarksTheHead) {
  QuietQueue w;
  const u32 a = w.request(DVD2MRAM, 1, 0, 0x80800000, 0x20, 1, 0xA);
  const u32 b = w.request(DVD2MRAM, 1, 0, 0x80800000, 0x20, 2, 0xB);
  const u32 ra = w.find(a), rb = w.find(b);
  EXPECT_EQ(w.e.call(CancelEx, {b, 0, 0, 0}), 0u);
  EXPECT_EQ(w.client_calls(2), (Calls{{b, 0xB, 0, 1}})) << "flags 0: its own callback";
  EXPECT_EQ(w.queue(1), std::vector<u32>{ra});
  EXPECT_NE(w.e.r32(free_head), rb) << "not put back on the free list";
  // A transfer may be using the head, so the record keeps its place and only gets the flag and,
  // with flags 3, the new callback and argument. The client hears of it when its side next deals
  // with the record.
  w.e.call(CancelEx, {a, 3, kClient + 32, 0xC});
  EXPECT_EQ(w.e.r16(ra + cancelled), 1);
  EXPECT_EQ(w.e.r32(ra + cb), kClient + 32);
  EXPECT_EQ(w.e.r32(ra + arg), 0xCu);
  EXPECT_TRUE(w.client_calls(3).empty()) << "the head is only marked";
  EXPECT_EQ(w.queue(1), std::vector<u32>{ra});
}

TEST(TUL_DevComCancelEx, ReplacesOnlyWhatTheFlagsSay) {
  for (const u32 flags : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(fmt::format("flags {}", flags));
    QuietQueue w;
    w.request(DVD2MRAM, 0, 0, 0x80800000, 0x20);
    const u32 b = w.request(DVD2MRAM, 0, 0, 0x80800000, 0x20, 1, 0xB);
    w.e.call(CancelEx, {b, flags, kClient + 16, 0xD});
    // Bit 0 of the flags replaces the callback, bit 1 the argument. With flags 2, client 1 is
    // called with 0xD.
    const u32 client = flags & 1 ? 2 : 1;
    EXPECT_EQ(w.client_calls(client), (Calls{{b, flags & 2 ? 0xDu : 0xBu, 0, 1}}));
  }
}

TEST(TUL_DevComCancelEx, MarksAStagedRecordAndIgnoresUnknownIds) {
  QuietQueue w;
  // The record is built by hand, is in no queue and is named only by the second staging word, so
  // CancelEx has to look there.
  const u32 rec = 0x80790000;
  w.e.fill(rec, 36, 0);
  w.e.w32(rec + id, 0x222);
  w.e.w32(rec + cb, kClient);
  w.e.w32(staging + 4, rec);
  w.e.call(CancelEx, {0x222, 0, kClient + 16, 0xE});
  EXPECT_EQ(w.e.r16(rec + cancelled), 1);
  EXPECT_EQ(w.e.r32(rec + cb), kClient + 16) << "callback and argument whatever the flags";
  EXPECT_EQ(w.e.r32(rec + arg), 0xEu);
  EXPECT_TRUE(w.client_calls(1).empty());
  const u32 other = w.request(DVD2MRAM, 1, 0, 0x80800000, 0x20);
  EXPECT_TRUE(off_stack(w.e.stores(CancelEx, {0x333, 3, 0, 0})).empty());
  EXPECT_EQ(w.e.cpu().regs.gpr[3], 0u);
  (void)other;
}

// Disc side.

TEST(TUL_DevComDVDWakeUp, ReadsADirectRequestInPiecesAndEndsWithOneCallback) {
  // The length is more than one read takes. The first piece is 0x80000 bytes, and the second has
  // the remaining 0x20, at destination 0x80800000 + 0x80000 and disc offset 0x3000 + 0x80000. The
  // client hears only after the second.
  Queue w;
  const u32 id1 = w.request(DVD2MRAM, 0, 0x3000, 0x80800000, 0x80020, 1, 0x99, 42);
  const u32 r = w.head(0);
  EXPECT_EQ(w.e.calls_to(DVDFastOpen, 2), (Calls{{42, fileinfo}}));
  EXPECT_EQ(w.e.calls_to(DVDReadAsyncPrio, 6), (Calls{{fileinfo, 0x80800000, 0x80000, 0x3000, DVDMemCallback, 2}}));
  EXPECT_EQ(w.e.r8(dvd_busy), 1);
  EXPECT_EQ(w.e.r32(dvdDC), r);
  // The completion leads back into DVDWakeUp, which finds the same record at the head with 0x20
  // bytes to go. Both reads come from the same place in its code.
  w.e.call(DVDMemCallback, {0x80000, fileinfo});
  EXPECT_EQ(w.e.calls_to(DVDReadAsyncPrio, 6).back(),
            (std::vector<u32>{fileinfo, 0x80880000, 0x20, 0x83000, DVDMemCallback, 2}));
  EXPECT_TRUE(w.client_calls(1).empty());
  w.e.call(DVDMemCallback, {0x20, fileinfo});
  EXPECT_EQ(w.client_calls(1), (Calls{{id1, 0x99, 0, 0}}));
  EXPECT_EQ(w.head(0), 0u);
  EXPECT_EQ(w.e.r32(free_head), r) << "freed";
  EXPECT_EQ(w.e.r8(dvd_busy), 0);
  EXPECT_EQ(w.e.calls_to(DVDReadAsyncPrio, 6).size(), 2u);
  EXPECT_EQ(w.e.sites(DVDWakeUp, DVDReadAsyncPrio), (std::vector<u32>{0, 0})) << "the direct read";
  EXPECT_EQ(w.e.sites(DVDWakeUp, os::OSRestoreInterrupts), (std::vector<u32>{2, 2, 4}))
      << "after each direct read, then with nothing queued";
}

TEST(TUL_DevComDVDWakeUp, DoesNothingButMaskWhileReading) {
  Queue w;
  w.e.w8(dvd_busy, 1);
  w.request(DVD2MRAM, 0, 0, 0x80800000, 0x20);
  EXPECT_TRUE(w.e.calls_to(DVDFastOpen, 2).empty());
  w.e.mark();
  w.e.call(DVDWakeUp);
  EXPECT_EQ(w.e.order({os::OSDisableInterrupts, os::OSRestoreInterrupts, DVDFastOpen, DVDReadAsyncPrio}),
            (std::vector<u32>{os::OSDisableInterrupts, os::OSRestoreInterrupts}));
  EXPECT_EQ(w.e.sites(DVDWakeUp, os::OSRestoreInterrupts), (std::vector<u32>{0, 0}));
}

TEST(TUL_DevComDVDWakeUp, SkipsAQueueWhoseHeadFindsNoRelayBuffer) {
  Queue w;
  w.e.w8(dvd_busy, 1);  // hold the disc side while queueing
  w.request(DVD2BUF, 0, 0, 0, 0x4000, 1);
  w.request(DVD2MRAM, 1, 0x40, 0x80800000, 0x20, 2);
  w.request(DVD2ARAM, 2, 0x80, 0x1000, 0x4000, 3);
  // With both buffers taken, queue 0's read into a buffer cannot start, and neither can queue 2's
  // copy to ARAM. Queue 1's direct read needs no buffer, so a head that has to wait does not hold
  // up the queues after it.
  w.e.w8(relay, 1);
  w.e.w8(relay + 1, 1);
  w.e.w8(dvd_busy, 0);
  w.e.call(DVDWakeUp);
  EXPECT_EQ(w.e.r32(dvdDC), w.head(1));
  EXPECT_EQ(w.e.calls_to(DVDReadAsyncPrio, 6), (Calls{{fileinfo, 0x80800000, 0x20, 0x40, DVDMemCallback, 2}}));
  EXPECT_EQ(w.e.calls_to(DVDFastOpen, 2).size(), 2u) << "the skipped queue's file is opened all the same";
  // With queue 1 empty, queue 2's head needs a buffer too: nothing starts.
  w.e.call(DVDMemCallback, {0x20, fileinfo});
  EXPECT_EQ(w.e.calls_to(DVDReadAsyncPrio, 6).size(), 1u);
  EXPECT_EQ(w.e.r32(dvdDC), w.head(2)) << "left naming queue 2's head";
  EXPECT_EQ(w.e.r8(dvd_busy), 0);
  EXPECT_EQ(w.e.sites(DVDWakeUp, DVDReadAsyncPrio), std::vector<u32>{0});
  EXPECT_EQ(w.e.sites(DVDWakeUp, os::OSRestoreInterrupts), (std::vector<u32>{0, 0, 0, 2, 4}))
      << "busy for the three requests, after the direct read, then with no read started";
}

TEST(TUL_DevComDVDWakeUp, RetiresACancelledHeadAndGoesOn) {
  Queue w;
  w.e.w8(dvd_busy, 1);
  const u32 a = w.request(DVD2MRAM, 0, 0, 0x80800000, 0x20, 1, 0x11);
  w.request(DVD2MRAM, 0, 0x20, 0x80810000, 0x20, 2);
  const u32 ra = w.head(0);
  // The record is at the head of its queue, so this only marks it. Its callback comes from the
  // wake-up below.
  w.e.call(CancelEx, {a, 0, 0, 0});
  w.e.w8(dvd_busy, 0);
  const u32 free_before = w.e.r32(free_head);
  w.e.call(DVDWakeUp);
  EXPECT_EQ(w.client_calls(1), (Calls{{a, 0x11, 0, 1}}));
  EXPECT_NE(w.head(0), ra);
  EXPECT_EQ(w.e.r32(free_head), free_before) << "retired, not freed";
  EXPECT_EQ(w.e.calls_to(DVDReadAsyncPrio, 6), (Calls{{fileinfo, 0x80810000, 0x20, 0x20, DVDMemCallback, 2}}))
      << "the wake-up ran again for the next head";
  EXPECT_EQ(w.e.sites(DVDWakeUp, os::OSRestoreInterrupts), (std::vector<u32>{0, 1, 2}))
      << "busy, the retired head, then the read of the next";
}

TEST(TUL_DevComDVDMemCallback, ReportsACancelDuringTheLastPieceAndSkipsClientsAfterAnError) {
  {
    Queue w;
    // The read is already running when the cancel comes. It ends as usual, and only the flag given
    // to the client tells of the cancel.
    const u32 a = w.request(DVD2MRAM, 0, 0, 0x80800000, 0x20, 1, 0x11);
    w.e.call(CancelEx, {a, 0, 0, 0});
    w.e.call(DVDMemCallback, {0x20, fileinfo});
    EXPECT_EQ(w.client_calls(1), (Calls{{a, 0x11, 0, 1}}));
    EXPECT_EQ(w.head(0), 0u);
  }
  {
    Queue w;
    w.request(DVD2MRAM, 0, 0, 0x80800000, 0x20, 1);
    const u32 r = w.head(0);
    // A result of -1 stands for a failed read. error is set and the client is not called, but the
    // record still leaves its queue.
    w.e.call(DVDMemCallback, {0xFFFFFFFF, fileinfo});
    EXPECT_EQ(w.e.r32(error), 1u);
    EXPECT_TRUE(w.client_calls(1).empty());
    EXPECT_EQ(w.e.r32(free_head), r) << "still freed";
  }
}

TEST(TUL_DevComDVDCallback, HandsTheRelayBufferToTheClientAndReleasesIt) {
  for (const bool failed : {false, true}) {
    SCOPED_TRACE(failed ? "after a failed read" : "a good read");
    Queue w;
    w.e.w8(relay, 1);  // buffer 0 taken: the read goes to buffer 1
    const u32 a = w.request(DVD2BUF, 1, 0x800, 0, 0x100, 1, 0x21);
    const u32 r = w.head(1);
    EXPECT_EQ(w.e.calls_to(DVDReadAsyncPrio, 6), (Calls{{fileinfo, buf1, 0x100, 0x800, DVDCallback, 2}}));
    EXPECT_EQ(w.e.r8(dvd_buf), 1);
    // The client gets the buffer's address and may read from it during this call, so the flag must
    // still be 1. Released earlier, the buffer could be taken by another transfer meanwhile.
    w.e.stub(kClient, [](rt::Cpu& c) { EXPECT_EQ(rt::read8(c, relay + 1), 1) << "released after the callback"; });
    w.e.call(DVDCallback, {failed ? 0xFFFFFFFF : 0x100, fileinfo});
    EXPECT_EQ(w.client_calls(1), failed ? Calls{} : (Calls{{a, 0x21, buf1, 0}}));
    EXPECT_EQ(w.e.r8(relay + 1), 0);
    EXPECT_EQ(w.e.r8(relay), 1);
    EXPECT_EQ(w.e.r32(free_head), r);
    EXPECT_EQ(w.e.r8(dvd_busy), 0);
    EXPECT_EQ(w.e.sites(DVDWakeUp, DVDReadAsyncPrio), std::vector<u32>{1}) << "the relayed read";
    EXPECT_EQ(w.e.sites(DVDWakeUp, os::OSRestoreInterrupts), (std::vector<u32>{3, 4}));
  }
}

TEST(TUL_DevComDVDCallback, ChecksABufferReadsLengthThenItsCallback) {
  Queue w;
  std::vector<std::string> asserts;
  // This stub notes the assertion and returns, so both failing checks show up in one run.
  w.e.stub(fn::assert_,
           [&](rt::Cpu& c) { asserts.push_back(assert_text(c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5])); });
  // The record below is in no queue, so the real Unlink would stop with an assertion of its own.
  w.e.stub(Unlink);
  const u32 rec = 0x80790000;
  w.e.fill(rec, 36, 0);
  w.e.w16(rec + kind, DVD2BUF);
  // One byte more than a relay buffer holds. The callback word is still 0 from the fill, so the
  // second check fails as well.
  w.e.w32(rec + len, 0x4001);
  w.e.w32(dvdDC, rec);
  w.e.call(DVDCallback, {0xFFFFFFFF, fileinfo});
  EXPECT_EQ(asserts,
            (std::vector<std::string>{assert_text(kFile, 396, 0x804083C4), assert_text(kFile, 397, 0x804083E4)}));
  EXPECT_EQ(w.e.sites(DVDCallback, fn::assert_), (std::vector<u32>{0, 1}));
}

TEST(TUL_DevComDVDCallback, EachPathPostsUnlinksAndWakesAtItsOwnSites) {
  struct Case {
    const char* what;
    u32 kind, length;
    std::vector<u32> posts, unlinks, wakes;
  };
  const Case cases[] = {
      {"the final chunk to ARAM", DVD2ARAM, 0x4000, {0}, {0}, {0}},
      {"a chunk to ARAM with more to come", DVD2ARAM, 0x4001, {1}, {}, {0}},
      {"a read into a buffer", DVD2BUF, 0x100, {}, {1}, {1}},
  };
  // 0x4000 bytes fit in one relay buffer, so that chunk is the final one and the record is
  // unlinked. At 0x4001 one byte remains, so the record stays queued and the post comes from
  // another place. A read into a buffer posts nothing, as the client gets the buffer itself.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Queue w;
    w.e.stub(Unlink);
    w.e.stub(DVDWakeUp);
    w.e.stub(ARAMWakeUp);
    const u32 rec = 0x80790000;
    w.e.fill(rec, 36, 0);
    w.e.w16(rec + kind, u16(c.kind));
    w.e.w32(rec + len, c.length);
    w.e.w32(rec + cb, kClient);
    w.e.w32(dvdDC, rec);
    w.e.call(DVDCallback, {c.length, fileinfo});
    EXPECT_EQ(w.e.sites(DVDCallback, ARQPostRequest), c.posts);
    EXPECT_EQ(w.e.sites(DVDCallback, Unlink), c.unlinks);
    EXPECT_EQ(w.e.sites(DVDCallback, DVDWakeUp), c.wakes);
  }
}

// 0xC000 bytes make three chunks of 0x4000. While one relay buffer is copied to ARAM the disc
// fills the other. Both addresses move on by 0x4000 a chunk: disc offsets 0x10000, 0x14000 and
// 0x18000, ARAM addresses 0x200000, 0x204000 and 0x208000.
TEST(TUL_DevComDVDCallback, ReadsDiscToAramInChunksThroughBothBuffers) {
  Queue w;
  const u32 a = w.request(DVD2ARAM, 0, 0x10000, 0x200000, 0xC000, 1, 0x31);
  const u32 r = w.head(0);
  auto reads = [&] { return w.e.calls_to(DVDReadAsyncPrio, 6); };
  auto posts = [&] { return w.e.calls_to(ARQPostRequest, 8); };
  EXPECT_EQ(reads().back(), (std::vector<u32>{fileinfo, buf0, 0x4000, 0x10000, DVDCallback, 2}));
  w.e.call(DVDCallback, {0x4000, fileinfo});  // chunk 1 read into buffer 0
  // The arguments are the request slot, owner, direction, priority, source, destination, length
  // and callback. Direction 0 is from main memory to ARAM, 1 the reverse.
  EXPECT_EQ(posts().back(), (std::vector<u32>{slot0, 0, 0, 1, buf0, 0x200000, 0x4000, DVDStdCallback}));
  EXPECT_EQ(reads().back(), (std::vector<u32>{fileinfo, buf1, 0x4000, 0x14000, DVDCallback, 2}));
  // The length drops when a chunk has been read, before its copy to ARAM ends: 0xC000 - 0x4000.
  EXPECT_EQ(w.e.r32(r + len), 0x8000u);
  w.e.call(DVDCallback, {0x4000, fileinfo});  // chunk 2 into buffer 1; buffer 0 still copying
  EXPECT_EQ(posts().back(), (std::vector<u32>{slot1, 0, 0, 1, buf1, 0x204000, 0x4000, DVDStdCallback}));
  EXPECT_EQ(reads().size(), 2u) << "both buffers taken";
  w.e.call(DVDStdCallback, {slot0});  // buffer 0's copy ends: its wake-up reads chunk 3
  EXPECT_EQ(w.e.r8(relay), 1) << "taken again by the read";
  EXPECT_EQ(reads().back(), (std::vector<u32>{fileinfo, buf0, 0x4000, 0x18000, DVDCallback, 2}));
  w.e.call(DVDCallback, {0x4000, fileinfo});  // the final chunk: staged and unlinked
  EXPECT_EQ(w.e.r32(staging), r);
  EXPECT_EQ(w.head(0), 0u) << "left its queue before its copy";
  // The final post names a different callback, one that ends the request as well as releasing the
  // buffer.
  EXPECT_EQ(posts().back(), (std::vector<u32>{slot0, 0, 0, 1, buf0, 0x208000, 0x4000, DVDARAMEnd}));
  EXPECT_TRUE(w.client_calls(1).empty());
  w.e.call(DVDStdCallback, {slot1});
  w.e.call(DVDARAMEnd, {slot0});
  EXPECT_EQ(w.client_calls(1), (Calls{{a, 0x31, 0, 0}}));
  EXPECT_EQ(w.e.r32(staging), 0u);
  EXPECT_EQ(w.e.r32(free_head), r);
  EXPECT_EQ(w.e.r8(relay), 0);
  EXPECT_EQ(w.e.r8(relay + 1), 0);
  EXPECT_EQ(w.e.sites(DVDCallback, ARQPostRequest), (std::vector<u32>{1, 1, 0})) << "two chunks, then the final one";
}

TEST(TUL_DevComDVDARAMEndCallback, CallsTheClientWithTheStagedRecordsCancelFlag) {
  Queue w;
  const u32 a = w.request(DVD2ARAM, 0, 0, 0x1000, 0x4000, 1, 0x41);
  // 0x4000 bytes are a single chunk, so this completion is also the final one. The record moves
  // from its queue to staging, where the cancel below finds it.
  w.e.call(DVDCallback, {0x4000, fileinfo});
  w.e.call(CancelEx, {a, 3, kClient + 16, 0x42});
  w.e.call(DVDARAMEnd, {slot0});
  EXPECT_EQ(w.e.calls_to(kClient + 16, 4), (Calls{{a, 0x42, 0, 1}}));
  EXPECT_EQ(w.e.stop_of(DVDStdCallback, {0x80000000}), assert_text(kFile, 344, 0x8040844C));
}

// ARAM side.

TEST(TUL_DevComARAMWakeUp, PostsEachKindAsItsStepsSay) {
  struct Case {
    const char* what;
    u32 kind, source, dest, length;
    std::vector<u32> dcache;              // target, address, length
    std::vector<std::vector<u32>> posts;  // ARQPostRequest r3-r10
    u32 src_after, dst_after, len_after;
    u32 cache_site;               // among the calls of that cache function
    std::vector<u32> post_sites;  // among the calls of ARQPostRequest
  };
  // Fills and ARAM-to-ARAM copies are cut into chunks of 0x4000, and the record moves on as a
  // chunk is posted: 0x4020 leaves 0x20 to do at 0x1000 + 0x4000. StdCallback is posted while
  // something is left, ARAMCallback for the last chunk. The other kinds go in one transfer and
  // leave the record as it was. Memory to be read by the transfer is first stored from the cache;
  // memory to be written is invalidated, so that no old line hides the new data.
  const Case cases[] = {
      {"zero fill of 0x20",
       ZERO,
       0,
       0x1000,
       0x20,
       {os::DCStoreRange, buf0, 0x4000},
       {{slot0, 0, 0, 1, buf0, 0x1000, 0x20, ARAMCallback}},
       0,
       0x1020,
       0,
       0,
       {0}},
      {"zero fill of 0x4020: the first chunk",
       ZERO,
       0,
       0x1000,
       0x4020,
       {os::DCStoreRange, buf0, 0x4000},
       {{slot0, 0, 0, 1, buf0, 0x1000, 0x4000, StdCallback}},
       0,
       0x5000,
       0x20,
       0,
       {0}},
      {"main memory to ARAM",
       MRAM2ARAM,
       0x80810000,
       0x2000,
       0x8000,
       {os::DCStoreRange, 0x80810000, 0x8000},
       {{slot0, 0, 0, 1, 0x80810000, 0x2000, 0x8000, ARAMCallback}},
       0x80810000,
       0x2000,
       0x8000,
       1,
       {1}},
      {"ARAM to main memory",
       ARAM2MRAM,
       0x2000,
       0x80810000,
       0x8000,
       {os::DCInvalidateRange, 0x80810000, 0x8000},
       {{slot0, 0, 1, 1, 0x2000, 0x80810000, 0x8000, ARAMCallback}},
       0x2000,
       0x80810000,
       0x8000,
       0,
       {2}},
      {"ARAM to a buffer",
       ARAM2BUF,
       0x2000,
       0,
       0x100,
       {os::DCInvalidateRange, buf0, 0x4000},
       {{slot0, 0, 1, 1, 0x2000, buf0, 0x100, ARAMCallback}},
       0x2000,
       0,
       0x100,
       1,
       {3}},
      {"ARAM to ARAM, a first chunk",
       ARAM2ARAM,
       0x2000,
       0x9000,
       0x6000,
       {os::DCInvalidateRange, buf0, 0x4000},
       {{slot0 + 32, 0, 1, 1, 0x2000, buf0, 0x4000, 0}, {slot0, 0, 0, 1, buf0, 0x9000, 0x4000, StdCallback}},
       0x6000,
       0xD000,
       0x2000,
       2,
       {4, 5}},
  };
  // A copy from ARAM to ARAM posts two requests at once, in through the buffer and out again. The
  // first carries no callback, because the second can only end after it and its callback then
  // covers both.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Queue w;
    w.e.fill(buf0, 0x4000, 0xAA);
    // Queue 0 is asked for here, but the kinds in the table are all ARAM work, so the record is
    // read from queue 3.
    w.request(c.kind, 0, c.source, c.dest, c.length);
    const u32 r = w.head(3);
    EXPECT_EQ(w.e.r32(aramDC), r);
    EXPECT_EQ(w.e.r8(aramstate), 1);
    EXPECT_EQ(w.e.r8(relay), 1) << "a relay buffer is taken for every kind";
    EXPECT_EQ(w.e.calls_to(c.dcache[0], 2), (Calls{{c.dcache[1], c.dcache[2]}}));
    EXPECT_EQ(w.e.calls_to(ARQPostRequest, 8), c.posts);
    EXPECT_EQ((std::vector<u32>{w.e.r32(r + src), w.e.r32(r + dst), w.e.r32(r + len)}),
              (std::vector<u32>{c.src_after, c.dst_after, c.len_after}));
    EXPECT_EQ(w.e.sites(ARAMWakeUp, c.dcache[0]), std::vector<u32>{c.cache_site});
    EXPECT_EQ(w.e.sites(ARAMWakeUp, ARQPostRequest), c.post_sites);
    EXPECT_EQ(w.e.sites(ARAMWakeUp, os::OSRestoreInterrupts), std::vector<u32>{4}) << "the way out after a start";
    if (c.kind == ZERO) {
      for (u32 i = 0; i < 0x4000; i += 4) ASSERT_EQ(w.e.r32(buf0 + i), 0u) << "the whole buffer is zeroed";
    }
  }
}

TEST(TUL_DevComARAMWakeUp, StartsNothingWhenBusyEmptyOrWithoutABuffer) {
  for (int why = 0; why < 3; ++why) {
    SCOPED_TRACE(why == 0 ? "busy" : why == 1 ? "empty" : "both buffers taken");
    Queue w;
    if (why == 0) w.e.w8(aramstate, 1);
    if (why == 2) {
      w.e.w8(relay, 1);
      w.e.w8(relay + 1, 1);
    }
    // The request makes a wake-up of its own before the explicit one below, so there are two runs
    // to see with a request and one with the queue empty.
    if (why != 1) w.request(MRAM2ARAM, 0, 0x80810000, 0x2000, 0x20);
    w.e.call(ARAMWakeUp);
    EXPECT_TRUE(w.e.calls_to(ARQPostRequest, 1).empty());
    EXPECT_EQ(w.e.calls_to(os::OSDisableInterrupts, 0).size(), w.e.calls_to(os::OSRestoreInterrupts, 0).size());
    // Each way out restores at its own site (the request's own wake-up too).
    const std::vector<u32> restores[] = {{0, 0}, {1}, {3, 3}};
    EXPECT_EQ(w.e.sites(ARAMWakeUp, os::OSRestoreInterrupts), restores[why]);
  }
}

TEST(TUL_DevComARAMCallback, EndsTheRequestAndWakesBothSides) {
  struct Case {
    u32 kind;
    u32 slot;
    u32 data;
  };
  for (const Case c : {Case{ARAM2BUF, slot1, buf1}, Case{ARAM2BUF, slot0, buf0}, Case{MRAM2ARAM, slot1, 0}}) {
    SCOPED_TRACE(fmt::format("kind {:#x} through {:08X}", c.kind, c.slot));
    Queue w;
    // Sets buffer 0's flag when the case is about slot 1, which makes the wake-up choose buffer 1.
    w.e.w8(relay, c.slot == slot1);  // take buffer 0 first when the transfer is to use slot 1
    const u32 a = w.request(c.kind, 0, 0x2000, c.kind == ARAM2BUF ? 0 : 0x4000, 0x40, 1, 0x51);
    const u32 r = w.head(3);
    // The side still counts as busy during the client's call, so an ARAM request made from there
    // would only be queued, not started.
    w.e.stub(kClient, [](rt::Cpu& c) { EXPECT_EQ(rt::read8(c, aramstate), 1) << "the client hears first"; });
    w.e.call(ARAMCallback, {c.slot});
    EXPECT_EQ(w.client_calls(1), (Calls{{a, 0x51, c.data, 0}}));
    EXPECT_EQ(w.head(3), 0u);
    EXPECT_EQ(w.e.r32(free_head), r);
    EXPECT_EQ(w.e.r8(aramstate), 0);
    EXPECT_EQ(w.e.r8(relay + (c.slot == slot1)), 0);
  }
}

TEST(TUL_DevComStdCallback, ReleasesTheBufferAndTheNextChunkFollows) {
  Queue w;
  const u32 a = w.request(ARAM2ARAM, 0, 0x2000, 0x9000, 0x6000, 1, 0x61);
  // 0x6000 bytes were cut into 0x4000 and 0x2000. The callback frees buffer 0 and wakes the ARAM
  // side, which takes it again for the rest: two more posts, from 0x2000 + 0x4000 to 0x9000 +
  // 0x4000.
  w.e.call(StdCallback, {slot0});
  const Calls posts = w.e.calls_to(ARQPostRequest, 8);
  ASSERT_EQ(posts.size(), 4u);
  EXPECT_EQ(posts[2], (std::vector<u32>{slot0 + 32, 0, 1, 1, 0x6000, buf0, 0x2000, 0}));
  EXPECT_EQ(posts[3], (std::vector<u32>{slot0, 0, 0, 1, buf0, 0xD000, 0x2000, ARAMCallback}));
  w.e.call(CancelEx, {a, 0, 0, 0});  // cancelled during the last transfer
  w.e.call(ARAMCallback, {slot0});
  EXPECT_EQ(w.client_calls(1), (Calls{{a, 0x61, 0, 1}}));
  EXPECT_EQ(w.e.stop_of(StdCallback, {0x80000000}), assert_text(kFile, 165, 0x8040844C));
}

TEST(TUL_DevComStdCallback, ACancelBetweenChunksRetiresTheRequest) {
  Queue w;
  const u32 a = w.request(ZERO, 0, 0, 0x1000, 0x4020, 1, 0x71);
  const u32 r = w.head(3);
  // The first 0x4000 bytes are under way and 0x20 remain. The mark has no effect until that
  // chunk's callback wakes the side again.
  w.e.call(CancelEx, {a, 0, 0, 0});
  const u32 free_before = w.e.r32(free_head);
  // The wake-up that follows sees the mark before it posts anything, tells the client with the
  // cancel flag at 1 and takes the record out of the queue.
  w.e.call(StdCallback, {slot0});
  EXPECT_EQ(w.client_calls(1), (Calls{{a, 0x71, 0, 1}}));
  EXPECT_EQ(w.head(3), 0u);
  EXPECT_EQ(w.e.r32(free_head), free_before) << "not freed";
  EXPECT_EQ(w.e.calls_to(ARQPostRequest, 1).size(), 1u) << "the rest is not transferred";
  EXPECT_EQ(w.e.sites(ARAMWakeUp, os::OSRestoreInterrupts), (std::vector<u32>{4, 2, 1}))
      << "the start, the retired head before the wake-up again, then the empty queue";
  (void)r;
}

}  // namespace
}  // namespace korv::game::sub8
