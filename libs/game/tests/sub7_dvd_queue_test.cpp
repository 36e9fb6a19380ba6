// The disc driver's waiting queue, its error-code store and the silent debug
// prints: the four priority lists through their heads with their interrupt
// brackets, the byte the error code becomes in the extended SRAM, and the
// argument registers the prints save. By the ports alone and in lockstep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "rt/cpu.h"
#include "sub7_dvd_scene.h"

namespace korv::game::dvd_testing {
namespace {

// The guest address of list p's head, whose two words are the first block and the last one. Both
// hold the head's own address when the list is empty.
constexpr u32 head(u32 p) { return guest::WaitingQueue + 8 * p; }
constexpr u32 kA = 0x80520000, kB = 0x80520100, kC = 0x80520200, kD = 0x80520300;

struct QueueMachine : DvdMachine {
  explicit QueueMachine(bool lockstep) : DvdMachine(lockstep, {"vessark/dvd/dvdqueue"}) {
    // Each bracket's level is its own, so that restores show which one they end.
    stub(guest::OSDisableInterrupts, [n = u32(0)](rt::Cpu& c) mutable { c.regs.gpr[3] = 0x10 + ++n; });
  }
  // Builds four empty lists by direct writes, so the push, pop and dequeue tests do not depend on
  // the clear function being right.
  void clear_heads() {
    for (u32 p = 0; p < 4; ++p) {
      set_u32(head(p), head(p));
      set_u32(head(p) + 4, head(p));
    }
  }
  // The blocks of list p from its head to its end, checking both links.
  std::vector<u32> list(u32 p) {
    std::vector<u32> out;
    u32 prev = head(p);
    for (u32 b = u32_at(head(p)); b != head(p); b = u32_at(b)) {
      EXPECT_EQ(u32_at(b + 4), prev) << fmt::format("prev of {:08X}", b);
      out.push_back(b);
      prev = b;
      // Stops at the ninth block, so a ring whose links never lead back to the head fails the test
      // and does not hang it.
      if (out.size() > 8) break;
    }
    // After the walk prev is the last block, or the head itself when the list is empty, and the
    // head's tail word has to agree.
    EXPECT_EQ(u32_at(head(p) + 4), prev) << "tail of list " << p;
    return out;
  }
  std::vector<u32> restores() {
    std::vector<u32> out;
    for (const StubCall& c : calls_to(guest::OSRestoreInterrupts)) out.push_back(c.arg(3));
    return out;
  }
};

TEST(DvdWaitingQueue, ClearPointsEveryHeadAtItselfInAddressOrderWithoutABracket) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    QueueMachine m(way.lockstep);
    // Fills all eight words with a block's address beforehand, so a word the clear function
    // skipped would show.
    for (u32 w = 0; w < 8; ++w) m.set_u32(guest::WaitingQueue + 4 * w, kA);
    m.call(guest::__DVDClearWaitingQueue);
    for (u32 p = 0; p < 4; ++p) {
      EXPECT_EQ(m.u32_at(head(p)), head(p));
      EXPECT_EQ(m.u32_at(head(p) + 4), head(p));
    }
    // Clearing makes no calls at all, so a caller that needs interrupts off has to hold its own
    // bracket, as __DVDPrepareResetAsync does.
    EXPECT_TRUE(m.calls().empty());
    // The order of stores is compared only where the machine keeps a store log; the final memory
    // is checked in every way of running.
    if (m.stores()) {
      EXPECT_EQ(m.stores_outside_stack(),
                (std::vector<std::string>{"804A7638: 804A7638", "804A763C: 804A7638", "804A7640: 804A7640",
                                          "804A7644: 804A7640", "804A7648: 804A7648", "804A764C: 804A7648",
                                          "804A7650: 804A7650", "804A7654: 804A7650"}));
    }
    EXPECT_EQ(m.call(guest::__DVDCheckWaitingQueue), 0u);
    EXPECT_EQ(m.call(guest::__DVDPopWaitingQueue), 0u);
  }
}

TEST(DvdWaitingQueue, PushAppendsAndPopServesTheLowestPriorityFirst) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    QueueMachine m(way.lockstep);
    m.clear_heads();
    EXPECT_EQ(m.call(guest::__DVDPushWaitingQueue, {2, kA}), 1u);
    if (m.stores()) {
      // The old tail's next (here the head's), then the block's prev and
      // next, then the head's tail word.
      EXPECT_EQ(m.stores_outside_stack(), (std::vector<std::string>{"804A7648: 80520000", "80520004: 804A7648",
                                                                    "80520000: 804A7648", "804A764C: 80520000"}));
    }
    EXPECT_EQ(m.call(guest::__DVDPushWaitingQueue, {0, kB}), 1u);
    EXPECT_EQ(m.call(guest::__DVDPushWaitingQueue, {2, kC}), 1u);
    EXPECT_EQ(m.list(0), std::vector<u32>{kB});
    EXPECT_EQ(m.list(2), (std::vector<u32>{kA, kC}));
    EXPECT_EQ(m.call(guest::__DVDCheckWaitingQueue), 1u);
    // Three pushes and one check take one bracket each, and each must give back its own level in
    // turn.
    EXPECT_EQ(m.restores(), (std::vector<u32>{0x11, 0x12, 0x13, 0x14}));

    // kB comes out first because list 0 is searched before list 2, although kA was pushed earlier.
    // Within list 2 the order of pushing holds, so kA comes before kC.
    for (const u32 expected : {kB, kA, kC}) {
      EXPECT_EQ(m.call(guest::__DVDPopWaitingQueue), expected);
      EXPECT_EQ(m.u32_at(expected), 0u);
      EXPECT_EQ(m.u32_at(expected + 4), 0u);
    }
    EXPECT_EQ(m.list(2), std::vector<u32>{});
    EXPECT_EQ(m.call(guest::__DVDCheckWaitingQueue), 0u);
    EXPECT_EQ(m.call(guest::__DVDPopWaitingQueue), 0u);
  }
}

TEST(DvdWaitingQueue, PopReopensTheBracketBeforeUnlinkingAndClearsTheLinksAfter) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    QueueMachine m(way.lockstep);
    m.clear_heads();
    m.call(guest::__DVDPushWaitingQueue, {3, kA});
    m.call(guest::__DVDPushWaitingQueue, {3, kB});
    m.forget_calls();
    EXPECT_EQ(m.call(guest::__DVDPopWaitingQueue), kA);
    EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::OSDisableInterrupts, guest::OSRestoreInterrupts,
                                                  guest::OSDisableInterrupts, guest::OSRestoreInterrupts}));
    // Forgetting the calls does not reset the level counter: the two pushes used 0x11 and 0x12, so
    // the pop's brackets get 0x13 and 0x14.
    EXPECT_EQ(m.restores(), (std::vector<u32>{0x13, 0x14}));
    EXPECT_EQ(m.list(3), std::vector<u32>{kB});
    if (m.stores()) {
      // The head's next and the new first block's prev are written before the popped block's own
      // links are cleared, since the next block is found through those links.
      EXPECT_EQ(m.stores_outside_stack(), (std::vector<std::string>{"804A7650: 80520100", "80520104: 804A7650",
                                                                    "80520000: 00000000", "80520004: 00000000"}));
    }
  }
}

TEST(DvdWaitingQueue, DequeueUnlinksAQueuedBlockAndRefusesAClearedOne) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    QueueMachine m(way.lockstep);
    m.clear_heads();
    for (const u32 b : {kA, kB, kC}) m.call(guest::__DVDPushWaitingQueue, {1, b});
    m.call(guest::__DVDPushWaitingQueue, {0, kD});
    // kB sits between kA and kC, so both neighbors have to be joined to each other.
    EXPECT_EQ(m.call(guest::__DVDDequeueWaitingQueue, {kB}), 1u);
    EXPECT_EQ(m.list(1), (std::vector<u32>{kA, kC}));
    EXPECT_EQ(m.u32_at(kB), kC) << "a dequeued block keeps its links";
    EXPECT_EQ(m.u32_at(kB + 4), kA);
    // kD is the only block in list 0, so both of its neighbors are the head, and unlinking leaves
    // the head pointing at itself.
    EXPECT_EQ(m.call(guest::__DVDDequeueWaitingQueue, {kD}), 1u);
    EXPECT_EQ(m.u32_at(head(0)), head(0));
    EXPECT_EQ(m.u32_at(head(0) + 4), head(0));
    EXPECT_EQ(m.u32_at(kD), head(0));

    EXPECT_EQ(m.call(guest::__DVDPopWaitingQueue), kA);
    m.forget_calls();
    // The pop has just zeroed kA's links. Dequeueing it must return 0 without a store, but the
    // bracket must still be closed.
    EXPECT_EQ(m.call(guest::__DVDDequeueWaitingQueue, {kA}), 0u);
    if (m.stores()) {
      EXPECT_TRUE(m.stores_outside_stack().empty());
    }
    EXPECT_EQ(m.restores().size(), 1u);
    m.set_u32(kA, kC);  // only the prev word is 0
    EXPECT_EQ(m.call(guest::__DVDDequeueWaitingQueue, {kA}), 0u);
    m.set_u32(kA, 0);
    m.set_u32(kA + 4, kC);  // only the next word is 0
    EXPECT_EQ(m.call(guest::__DVDDequeueWaitingQueue, {kA}), 0u);
    // The refusals above had one link naming kC, so this shows that a block with a single zero
    // link does not disturb the list.
    EXPECT_EQ(m.list(1), std::vector<u32>{kC});
  }
}

// ---- __DVDStoreErrorCode ----------------------------------------------------------

constexpr u32 kSramEx = 0x80540000;

TEST(DvdStoreErrorCode, FoldsTheCodeIntoOneSramByte) {
  // Unusual table words, so that a table built into the port shows.
  const u32 table[16] = {0x00000000, 0x00023A00, 0x00062800, 0x00030200, 0x00031100, 0x00052000,
                         0x00052001, 0x00052100, 0x00052400, 0x00029000, 0x00020401, 0x00AB1234,
                         0x00040800, 0x00100007, 0x00FFFFFF, 0x00123456};
  struct Case {
    u32 code;
    u8 byte;
  };
  // The byte is the table index plus 30 times the top byte, which is capped at 6. 0x01AB1234
  // matches entry 11 and gives 11 + 30 = 41, and 0xFF062800 matches entry 2 and gives 2 + 180 =
  // 182. The unlisted 0x03777777 gives 29 + 90 = 119. 0x01234569 sits right beside the two special
  // codes and still takes the ordinary way, 29 + 30 = 59.
  const Case cases[] = {
      {0x01234567, 255}, {0x01234568, 254}, {0x00000000, 0},   {0x00023A00, 1},   {0x05123456, 165},
      {0x01AB1234, 41},  {0x02FFFFFF, 74},  {0x00777777, 29},  {0x03777777, 119}, {0x06062800, 182},
      {0xFF062800, 182}, {0x06777777, 209}, {0x80777777, 209}, {0x01234569, 59},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{:08X} ({})", c.code, way.name));
      DvdMachine m(way.lockstep, {"vessark/dvd/dvderror"});
      for (u32 i = 0; i < 16; ++i) m.set_u32(guest::ErrorTable + 4 * i, table[i]);
      m.stub_result(guest::__OSLockSramEx, kSramEx);
      m.stub(guest::__OSUnlockSramEx);
      // No case expects 0x5A, so a byte that was never written cannot pass.
      m.set_u8(kSramEx + 0x24, 0x5A);
      m.call(guest::__DVDStoreErrorCode, {c.code});
      EXPECT_EQ(m.u8_at(kSramEx + 0x24), c.byte);
      ASSERT_EQ(m.call_targets(), (std::vector<u32>{guest::__OSLockSramEx, guest::__OSUnlockSramEx}));
      // The unlock has to be told to commit, or the new byte would not be kept.
      EXPECT_EQ(m.calls()[1].arg(3), 1u);
      if (m.stores()) {
        EXPECT_EQ(m.stores_outside_stack(), std::vector<std::string>{fmt::format("80540024: {:02X}", c.byte)});
      }
    }
  }
}

// ---- DBPrintf and __DSP_debug_printf ------------------------------------------------

// The shared body of the two prints, each registered by its own unit.
void expect_silent_print(u32 fn, std::string_view unit) {
  {
    // Under the PowerPC calling convention for variable arguments, the caller sets CR bit 6 when
    // it passes floating-point arguments, and the callee saves those registers only then.
    for (const bool float_args : {false, true}) {
      for (const Way& way : driver_testing::kWays) {
        SCOPED_TRACE(fmt::format("{}, CR bit 6 {} ({})", unit, float_args, way.name));
        DvdMachine m(way.lockstep, {unit});
        rt::Cpu& c = m.cpu();
        for (u32 i = 0; i < 8; ++i) {
          c.regs.gpr[3 + i] = 0xA0B0C000 + i;
          c.regs.fpr[1 + i].ps0 = 1.5 + i;
          // The second half of each paired register gets a value that must not turn up in the
          // stores, since only the 64-bit first half is saved.
          c.regs.fpr[1 + i].ps1 = -7.0;
        }
        // Bit 6 is counted from the most significant end, which makes it 0x02000000. The other
        // value sets every bit except this one, so a port that tests a wrong bit fails.
        c.regs.cr = float_args ? 0x02000000 : 0xFDFFFFFF;
        const u32 r3 = c.regs.gpr[3];
        m.call(fn, {r3});
        EXPECT_EQ(c.regs.gpr[3], r3);
        EXPECT_TRUE(m.calls().empty());
        // The frame is 112 bytes: the old stack pointer at 0, r3 to r10 from 8 up to 40, and the
        // eight doubles from 40 up to 104.
        const u32 sp = testing::kStackTop - 112;
        for (u32 i = 0; i < 8; ++i) EXPECT_EQ(m.u32_at(sp + 8 + 4 * i), 0xA0B0C000 + i);
        if (!m.stores()) continue;
        std::vector<std::string> expected{fmt::format("{:08X}: {:08X}", sp, testing::kStackTop)};
        for (u32 i = 0; i < 8; ++i) expected.push_back(fmt::format("{:08X}: {:08X}", sp + 8 + 4 * i, 0xA0B0C000 + i));
        // With float_args false this loop adds nothing, so any floating-point save in the log
        // counts as a failure.
        for (u32 i = 0; float_args && i < 8; ++i) {
          const f64 v = 1.5 + i;
          u64 bits;
          std::memcpy(&bits, &v, 8);
          expected.push_back(fmt::format("{:08X}: {:016X}", sp + 40 + 8 * i, bits));
        }
        std::vector<std::string> got = testing::store_texts(*m.stores());
        // Both lists are sorted because the order of the saves does not matter here, only their
        // addresses and values.
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
      }
    }
  }
}

TEST(DvdSilentPrints, DBPrintfSavesTheArgumentRegistersAndPrintsNothing) {
  expect_silent_print(guest::DBPrintf, "vessark/db/db");
}

TEST(DvdSilentPrints, DspDebugPrintfSavesTheArgumentRegistersAndPrintsNothing) {
  expect_silent_print(guest::__DSP_debug_printf, "vessark/dsp/dsp_debug");
}

}  // namespace
}  // namespace korv::game::dvd_testing
