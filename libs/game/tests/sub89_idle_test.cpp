// The host link as this system runs it: host I/O, MCC, FIO and the engine's
// link together over an EXI bus on which nothing answers as the development
// adapter (with or without memory cards in their slots). The set-up reports
// the MCC failure with device 0 and code 4, the per-frame poll only masks
// interrupts around its empty queues, and every later call fails quietly.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub89_link.h"

namespace korv::game::sub89 {
namespace {

using namespace os;
using Calls = std::vector<std::vector<u32>>;
constexpr u32 kNone = 0xFFFFFFFF;
constexpr u32 kCardId = 0x00000004;

// The guest EXI driver over the emulated bus: channels 0 and 1 hold a memory
// card or nothing, channel 2 carries no device, so its exchanges bring no data.
struct IdleSystem {
  Link l{{"vessark/hio/hio", "vessark/mcc/mcc", "vessark/mcc/fio", "tulcore/baselib/tul_392C",
          "tulcore/baselib/tul_3933"}};
  bool cards;
  explicit IdleSystem(bool with_cards) : cards(with_cards) {
    // With the channel at -1 the host I/O transfers give up before touching the bus, which is the
    // state that the later calls in these tests depend on.
    l.w32(hio::Chan, kNone);
    l.w32(fio::gProcDone, 1);
    l.ticks_per_second(16);
    // The lambda keeps a pointer to this object and is copied into the stubs below, so an
    // IdleSystem must stay where it was built. Moving or copying it would leave the stubs looking
    // at the old one.
    const auto card = [this](u32 ch) { return cards && ch < 2; };
    l.answer(__OSGetDIConfig, 0);
    l.stub(EXIProbeEx, [card](rt::Cpu& c) { c.regs.gpr[3] = card(c.regs.gpr[3]) ? 1 : kNone; });
    l.stub(EXIGetID, [card](rt::Cpu& c) {
      const u32 ch = c.regs.gpr[3];
      // Channel 2 answers success with an ID of 0, while an empty card slot answers failure and
      // leaves the caller's word untouched.
      if (ch == 2 || card(ch)) rt::write32(c, c.regs.gpr[5], card(ch) ? kCardId : 0);
      c.regs.gpr[3] = ch == 2 || card(ch) ? 1 : 0;
    });
    l.stub(EXIAttach, [card](rt::Cpu& c) { c.regs.gpr[3] = card(c.regs.gpr[3]) ? 1 : 0; });
    l.stub(EXIImm, [card](rt::Cpu& c) {
      // r6 is the transfer type, and 0 means a read. Only then is the buffer filled, with the
      // card's ID or with 0; a write leaves it alone.
      if (c.regs.gpr[6] == 0) rt::write32(c, c.regs.gpr[4], card(c.regs.gpr[3]) ? kCardId : 0);
      c.regs.gpr[3] = 1;
    });
    // These all succeed, so the set-up can't fail because of a refused lock or select. It has to
    // fail on the data that comes back.
    for (const u32 fn : {EXIDetach, EXILock, EXIUnlock, EXISelect, EXIDma, EXISync, EXIDeselect}) l.answer(fn, 1);
    l.answer(EXISetExiCallback, 0);
    l.text(0x8040A8E0, "no development adapter on %d: error %d");
  }
};

TEST(Sub89Idle, TheSetUpReportsTheMCCFailureWithDevice0AndCode4) {
  for (const bool cards : {false, true}) {
    SCOPED_TRACE(cards);
    IdleSystem s(cards);
    EXPECT_EQ(s.l.call(hl::tul_803931A4, {kNone}), 0u);
    ASSERT_EQ(s.l.reports.size(), 1u);
    EXPECT_EQ(s.l.reports[0].format, 0x8040A8E0u);
    EXPECT_EQ(s.l.reports[0].text, "no development adapter on 0: error 4");
    EXPECT_EQ(s.l.r32(hl::found), kNone) << "the enumeration reported no adapter";
    // The found word is -1, and the set-up turns a negative device into 0. That is the device
    // number in the report.
    EXPECT_EQ(s.l.r32(hl::adapter), 0u);
    EXPECT_EQ(s.l.r8(mcc::gLastError), 4);
    EXPECT_EQ(s.l.r32(mcc::gMccInitialized), 0u);
    EXPECT_EQ(s.l.r32(hio::Chan), kNone);
    EXPECT_EQ(s.l.r32(hio::Dev), 0u);
    // Each of the three channels is asked for its ID once and in order. A memory card's ID must
    // not be taken for an adapter, so the result is the same with and without cards.
    EXPECT_EQ(s.l.calls_to(EXIGetID, 1), (Calls{{0}, {1}, {2}}));
    EXPECT_EQ(s.l.count(EXISetExiCallback) + s.l.count(__OSSetInterruptHandler), 0u) << "no handler installed";
    EXPECT_EQ(s.l.count(EXIDma), 0u) << "no adapter memory is touched";
  }
}

TEST(Sub89Idle, ThePollOnlyFindsEmptyQueues) {
  IdleSystem s(false);
  s.l.call(hl::tul_803931A4, {kNone});
  // The expected list holds the poll's calls only, so recording restarts after the set-up.
  s.l.mark();
  for (u32 frame = 0; frame < 3; ++frame) EXPECT_EQ(s.l.call(hl::tul_80392E80), 0u);
  // One pair comes from the poll's own look at the event ring and the other from the notice queue
  // that it hands on to afterwards. Three frames therefore make six pairs.
  EXPECT_EQ(s.l.order({OSDisableInterrupts, OSRestoreInterrupts, EXIImm, EXILock, OSReport, OSGetTick}),
            (std::vector<u32>{OSDisableInterrupts, OSRestoreInterrupts, OSDisableInterrupts, OSRestoreInterrupts,
                              OSDisableInterrupts, OSRestoreInterrupts, OSDisableInterrupts, OSRestoreInterrupts,
                              OSDisableInterrupts, OSRestoreInterrupts, OSDisableInterrupts, OSRestoreInterrupts}))
      << "two pairs a frame, nothing else";
}

TEST(Sub89Idle, FIOIsNeverReadyAndTheFileDumpAnswersMinus5) {
  IdleSystem s(true);
  s.l.call(hl::tul_803931A4, {kNone});
  s.l.mark();
  EXPECT_EQ(s.l.call(hl::tul_80393A04), 0u);
  s.l.text(0x80640000, "/shot0001.raw");
  // 0xFFFFFFFB is -5 as a signed word. The dump gives up on the ready check alone, so no clock
  // read, report or bus call follows.
  EXPECT_EQ(s.l.call(hl::tul_80393A5C, {0x80640000, 0x80800000, 0x96000}), 0xFFFFFFFBu);
  EXPECT_TRUE(s.l.order({OSGetTick, OSReport, EXILock, EXIImm}).empty()) << "not even a query";
}

TEST(Sub89Idle, EveryLaterCallFailsQuietly) {
  IdleSystem s(false);
  s.l.call(hl::tul_803931A4, {kNone});
  s.l.mark();
  struct Case {
    u32 fn;
    std::vector<u32> args;
    u32 answer;
  };
  const Case cases[] = {
      {hio::HIOInit, {2, mcc::MCCExiCallback}, 0},
      {hio::HIOReadMailbox, {0x80600000}, 0},
      {hio::HIOWriteMailbox, {1}, 0},
      {hio::HIORead, {0x700, 0x80600000, 64}, 0},
      {hio::HIOWrite, {0x700, 0x80600000, 64}, 0},
      {hio::HIOReadAsync, {0, 0x80600000, 32, 0}, 0},
      {hio::HIOWriteAsync, {0, 0x80600000, 32, 0}, 0},
      {hio::HIOReadStatus, {0x80600000}, 0},
      {mcc::MCCOpen, {15, 1, 0x803932D0}, 0},
      {mcc::MCCGetFreeBlocks, {1}, 0},
      {mcc::MCCNotify, {15, 0x100}, 0},
      {mcc::MCCStreamWrite, {2, 0x80800000, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.fn));
    u32 i = 3;
    // Arguments are placed by hand from r3 upwards because the number of them differs between the
    // cases.
    for (const u32 a : c.args) s.l.cpu().regs.gpr[i++] = a;
    s.l.fixture().call(c.fn);
    // The free block count is a byte, so only the low 8 bits of r3 are compared for that function.
    EXPECT_EQ(s.l.cpu().regs.gpr[3] & (c.fn == mcc::MCCGetFreeBlocks ? 0xFF : 0xFFFFFFFF), c.answer);
    // Tells the MCC functions from the host I/O ones by address. Only the MCC ones are expected to
    // record an error code.
    if (c.fn >= mcc::callbackEventStream) {
      EXPECT_EQ(s.l.r8(mcc::gLastError), 1) << "MCC is not initialised";
    }
  }
  EXPECT_EQ(s.l.count(EXIDma), 0u);
  EXPECT_EQ(s.l.r32(hio::Chan), kNone);
  s.l.call(mcc::MCCExit);
  EXPECT_EQ(s.l.r8(mcc::gLastError), 1);
}

TEST(Sub89Idle, TheQueryWithoutAChannelPausesFiveSeconds) {
  IdleSystem s(false);
  EXPECT_EQ(s.l.call(fio::FIOQuery), 0u);
  // The first read is the start, and the fifth one after it is five seconds later at one second
  // per read, which makes six.
  EXPECT_EQ(s.l.count(OSGetTick), 6u);
  EXPECT_TRUE(s.l.reports.empty());
}

}  // namespace
}  // namespace korv::game::sub89
