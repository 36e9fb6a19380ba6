// The card unlock handshake: the bit reversal, the special read commands,
// the first phase that decodes the card's flash identity and hands the
// challenge to a DSP task, the task's mails, and the second phase's answers
// and outcome. The generators' taps and the handshake's other constants are
// the implementer's, so the decoding is checked by its structure: each word
// against the generator value the port stored before it.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/symbols.h"
#include "sub7_card_scene.h"

namespace korv::game::card_testing {
namespace {

constexpr u32 kParam = (kSystemArea + 47) & ~31u;

struct UnlockMachine : CardMachine {
  explicit UnlockMachine(bool lockstep) : CardMachine(lockstep, {"vessark/card/CARDUnlock"}) {
    for (const u32 addr : {guest::EXISelect, guest::EXIImmEx, guest::EXIDeselect, guest::EXIProbe})
      stub_result(addr, 1);
    for (const u32 addr :
         {guest::EXIUnlock, guest::__CARDMountCallback, guest::DSPAddTask, guest::DSPSendMailToDSP, guest::srand})
      stub(addr);
    stub_result(guest::rand, 0x1234);
    stub_result(guest::OSGetTick, 0x00ABCDEF);
    stub_result(guest::DSPCheckMailToDSP, 0);
    set_block_u32(cb::filler_bytes, 4);
  }
  std::vector<i32> mount_results() {
    std::vector<i32> out;
    for (const StubCall& c : calls_to(guest::__CARDMountCallback)) out.push_back(i32(c.arg(4)));
    return out;
  }
};

u32 reversed(u32 v) {
  u32 r = 0;
  for (u32 i = 0; i < 32; ++i) r |= ((v >> i) & 1) << (31 - i);
  return r;
}

TEST(CardBitrev, ReversesAll32Bits) {
  for (const u32 v : {0x00000001u, 0x80000000u, 0x12345678u, 0xFFFFFFFFu, 0x00000000u, 0xA5000003u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{:08X} ({})", v, way.name));
      UnlockMachine m(way.lockstep);
      EXPECT_EQ(m.call(guest::bitrev, {v}), reversed(v));
      EXPECT_EQ(m.call(guest::bitrev, {reversed(v)}), v);
    }
  }
}

TEST(CardReadArrayUnlock, SendsTheReadCommandFillerAndReadsTheReply) {
  struct Case {
    u32 value, mode;
    std::vector<u8> command;
  };
  const Case cases[] = {
      {0xFFFFFFFF, 0, {0x52, 0x03, 0xFF, 0x03, 0x7F}},  // bit 31 and the low 12 bits do not reach the card
      {0x80000FFF, 0, {0x52, 0x00, 0x00, 0x00, 0x00}},
      {0x2468A000, 0, {0x52, 0x01, 0x23, 0x01, 0x0A}},
      {0xFEDCBFFF, 1, {0x52, 0xFE, 0xDC, 0x00, 0x00}},  // only the top 16 bits
  };
  constexpr u32 kBuffer = 0x806E0000;
  // Any nonzero transfer answer is a success: the rows take turns with 1, 2 and the sign bit.
  const u32 ok[] = {1, 2, 0x80000000};
  size_t row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X} mode {}", c.value, c.mode));
    UnlockMachine m(false);
    std::vector<u8> sent;
    const u32 answer = ok[row++ % 3];
    m.stub(guest::EXIImmEx, [&sent, answer](rt::Cpu& cpu) {
      if (sent.empty())
        for (u32 i = 0; i < cpu.regs.gpr[5]; ++i) sent.push_back(rt::read8(cpu, cpu.regs.gpr[4] + i));
      cpu.regs.gpr[3] = answer;
    });
    EXPECT_EQ(m.call(guest::ReadArrayUnlock, {0, c.value, kBuffer, 9, c.mode}), 0u);
    EXPECT_EQ(sent, c.command);
    const std::vector<StubCall> imm = m.calls_to(guest::EXIImmEx);
    ASSERT_EQ(imm.size(), 3u);
    EXPECT_EQ(imm[0].arg(5), 5u);
    EXPECT_EQ(imm[0].arg(6), 1u);
    EXPECT_EQ(imm[1].arg(4), kSystemArea + 0x200);
    EXPECT_EQ(imm[1].arg(5), 4u);
    EXPECT_EQ(imm[1].arg(6), 1u);
    EXPECT_EQ(imm[2].arg(4), kBuffer);
    EXPECT_EQ(imm[2].arg(5), 9u);
    EXPECT_EQ(imm[2].arg(6), 0u);
    EXPECT_EQ(m.calls_to(guest::EXISelect).at(0).arg(5), 4u);
    EXPECT_EQ(m.calls().back().target, guest::EXIDeselect);
  }
}

TEST(CardReadArrayUnlock, AnyFailureIsMinusThreeButEveryStepIsMade) {
  for (const u32 failing : {guest::EXIImmEx, guest::EXIDeselect}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{:08X} ({})", failing, way.name));
      UnlockMachine m(way.lockstep);
      m.stub_result(failing, 0);
      EXPECT_EQ(i32(m.call(guest::ReadArrayUnlock, {1, 0, 0x806E0000, 4, 1})), -3);
      EXPECT_EQ(m.calls_to(guest::EXIImmEx).size(), 3u);
      EXPECT_EQ(m.calls_to(guest::EXIDeselect).size(), 1u);
    }
  }
  UnlockMachine m(false);
  m.stub_result(guest::EXISelect, 0);
  EXPECT_EQ(i32(m.call(guest::ReadArrayUnlock, {0, 0, 0x806E0000, 4, 0})), -3);
  EXPECT_EQ(m.call_targets(), std::vector<u32>{guest::EXISelect});
}

TEST(CardDummyLen, SeedsWithTheTickAndAnswersAPositiveLength) {
  UnlockMachine m(false);
  const u32 length = m.call(guest::DummyLen);
  EXPECT_GE(length, 1u);
  EXPECT_LT(length, 0x10000u);
  const std::vector<u32> targets = m.call_targets();
  ASSERT_GE(targets.size(), 3u);
  EXPECT_EQ(std::vector<u32>(targets.begin(), targets.begin() + 3),
            (std::vector<u32>{guest::OSGetTick, guest::srand, guest::rand}));
  EXPECT_EQ(m.calls_to(guest::srand).at(0).arg(3), 0x00ABCDEFu);
}

// The site numbers (from 0: the bl words to `callee` before it) of the calls
// of `callee` made from `function`, in order.
std::vector<u32> sites(u32 function, u32 callee, UnlockMachine& m) {
  const auto range = rt::function_code_range(function);
  std::vector<u32> out;
  if (!range) return out;
  for (const StubCall& c : m.calls_to(callee)) {
    u32 k = 0;
    for (u32 pc = range->first; pc + 4 < c.lr; pc += 4) {
      const u32 word = rt::read32(m.cpu(), pc);
      k += (word & 0xFC000003) == 0x48000001 && pc + u32(i32((word & 0x03FFFFFC) << 6) >> 6) == callee;
    }
    out.push_back(k);
  }
  return out;
}

TEST(CardDummyLen, ADrawBelowTheMinimumReseedsAndDrawsAgainFromTheRetrysOwnCalls) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    UnlockMachine m(way.lockstep);
    // The first draw gives the smallest length (1); the second every low bit.
    m.stub(guest::rand, [n = 0](rt::Cpu& c) mutable { c.regs.gpr[3] = n++ == 0 ? 0 : 0x7FFFFFFF; });
    const u32 length = m.call(guest::DummyLen);
    EXPECT_GT(length, 1u);
    const std::vector<StubCall> seeds = m.calls_to(guest::srand);
    ASSERT_EQ(seeds.size(), 2u);
    EXPECT_EQ(seeds[0].arg(3), 0x00ABCDEFu);
    EXPECT_EQ(seeds[1].arg(3), 0x00ABCDEFu << 1) << "the retry's tick shifted by the counter's first value";
    for (const u32 callee : {guest::OSGetTick, guest::srand, guest::rand}) {
      SCOPED_TRACE(fmt::format("{:#x}", callee));
      EXPECT_EQ(sites(guest::DummyLen, callee, m), (std::vector<u32>{0, 1})) << "the first draw's, then the retry's";
    }
  }
}

// ---- __CARDUnlock ---------------------------------------------------------------------------

struct FirstPhase : UnlockMachine {
  FirstPhase() : UnlockMachine(false) {
    stub(guest::DummyLen, [n = 0](rt::Cpu& c) mutable { c.regs.gpr[3] = ++n == 1 ? 7 : 5; });
    stub(guest::ReadArrayUnlock, [this](rt::Cpu& c) {
      if (c.regs.gpr[7] == 1)
        for (u32 k = 0; k < 5; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, reply[k]);
      c.regs.gpr[3] = u32(read_result.empty() ? 0 : read_result[reads++ % read_result.size()]);
    });
  }
  u32 reply[5] = {0x11111111, 0x22222222, 0x33333333, 0x44444444, 0x55555555};
  std::vector<i32> read_result;
  u32 reads = 0;
};

constexpr u32 kFlash = 0x806F0000;

TEST(CardUnlock, DecodesTheFlashIdentityAndHandsTheChallengeToTheDsp) {
  FirstPhase m;
  m.set_block_u32(cb::unlock_state, 0xAAAAAAAA);
  EXPECT_EQ(m.call(guest::__CARDUnlock, {0, kFlash}), 0u);
  const std::vector<StubCall> reads = m.calls_to(guest::ReadArrayUnlock);
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].arg(4) & 0xFFF, 0u) << "generator A's start has its low 12 bits clear";
  EXPECT_EQ(reads[0].arg(6), 7u);
  EXPECT_EQ(reads[0].arg(7), 0u);
  EXPECT_EQ(reads[1].arg(4), 0u);
  EXPECT_EQ(reads[1].arg(6), 5u + 20);
  EXPECT_EQ(reads[1].arg(7), 1u);
  EXPECT_EQ(reads[0].arg(5), reads[1].arg(5)) << "one reply buffer";
  EXPECT_EQ(reads[0].arg(5), testing::kStackTop - 272 + 148);

  // The generator values as the port stored them, in order.
  std::vector<u32> states;
  for (const mem::WriteLogEntry& e : *m.stores())
    if (e.addr == m.block() + cb::unlock_state && e.data.size() == 4)
      states.push_back(u32(e.data[0]) << 24 | u32(e.data[1]) << 16 | u32(e.data[2]) << 8 | e.data[3]);
  ASSERT_EQ(states.size(), 8u) << "A's value, S0 and S1-S4, then the two after the dummy bytes";
  EXPECT_EQ(states[1], reversed(states[0])) << "S0 is A's value reversed";
  EXPECT_EQ(m.block_u32(cb::unlock_state), states[7]);
  EXPECT_EQ(m.u32_at(kFlash + 0), m.reply[0] ^ states[1]);
  EXPECT_EQ(m.u32_at(kFlash + 4), m.reply[1] ^ states[2]);
  EXPECT_EQ(m.u32_at(kFlash + 8), m.reply[2] ^ states[3]);
  EXPECT_EQ(m.u32_at(kParam + 0), m.reply[3] ^ states[4]);
  EXPECT_EQ(m.u32_at(kParam + 4), m.reply[4] ^ states[5]);

  EXPECT_EQ(m.u32_at(kSystemArea + 0), kParam);
  EXPECT_EQ(m.u32_at(kSystemArea + 4), 8u);
  EXPECT_EQ(m.u32_at(kSystemArea + 8), 0u);
  EXPECT_EQ(m.u32_at(kSystemArea + 12), kParam + 32);
  const u32 task = m.block() + cb::unlock_task;
  EXPECT_EQ(m.u32_at(task + 0x0C), guest::CardData - 0x80000000);
  EXPECT_EQ(m.u32_at(task + 0x10), 352u);
  EXPECT_EQ(m.u32_at(task + 0x14), 0u);
  EXPECT_EQ(m.u32_at(task + 0x28), guest::InitCallback);
  EXPECT_EQ(m.u32_at(task + 0x2C), 0u);
  EXPECT_EQ(m.u32_at(task + 0x30), guest::DoneCallback);
  EXPECT_EQ(m.u32_at(task + 0x34), 0u);
  EXPECT_EQ(m.calls_to(guest::DSPAddTask).at(0).arg(3), task);
  const std::vector<StubCall> flushes = m.calls_to(guest::DCFlushRange);
  ASSERT_EQ(flushes.size(), 2u);
  EXPECT_EQ(flushes[0].arg(3), kParam);
  EXPECT_EQ(flushes[0].arg(4), 8u);
  EXPECT_EQ(flushes[1].arg(3), kSystemArea);
  EXPECT_EQ(flushes[1].arg(4), 16u);
  EXPECT_EQ(m.calls_to(guest::DCInvalidateRange).at(0).arg(3), kParam + 32);
  // The flash identity is stored last, after the task is added.
  const std::vector<u32> targets = m.call_targets();
  EXPECT_EQ(targets.back(), guest::DSPAddTask);
}

TEST(CardUnlock, AFailedReadEndsTheFirstPhaseWithMinusThree) {
  for (const std::vector<i32>& results : {std::vector<i32>{-3}, std::vector<i32>{0, -3}}) {
    SCOPED_TRACE(fmt::format("read {} fails", results.size()));
    FirstPhase m;
    m.read_result = results;
    m.set_block_u32(cb::unlock_state, 0xAAAAAAAA);
    m.set_u32(kFlash, 0x5A5A5A5A);
    EXPECT_EQ(i32(m.call(guest::__CARDUnlock, {0, kFlash})), -3);
    EXPECT_TRUE(m.calls_to(guest::DSPAddTask).empty());
    EXPECT_EQ(m.u32_at(kFlash), 0x5A5A5A5Au);
    if (results.size() == 1) {
      EXPECT_EQ(m.block_u32(cb::unlock_state), 0xAAAAAAAAu) << "not written before";
    }
  }
}

// ---- InitCallback and DoneCallback ------------------------------------------------------------

TEST(CardInitCallback, MailsTheParametersAndWaitsForEachMail) {
  for (const u32 chan : {0u, 1u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("channel {} ({})", chan, way.name));
      UnlockMachine m(way.lockstep);
      m.set_block_u32(cb::system_area, 0x80610000, 1);
      m.stub(guest::DSPCheckMailToDSP, [n = 0](rt::Cpu& c) mutable { c.regs.gpr[3] = (++n % 3) != 0; });
      m.call(guest::InitCallback, {m.block(chan) + cb::unlock_task});
      const std::vector<u32> expected{guest::DSPSendMailToDSP,  guest::DSPCheckMailToDSP, guest::DSPCheckMailToDSP,
                                      guest::DSPCheckMailToDSP, guest::DSPSendMailToDSP,  guest::DSPCheckMailToDSP,
                                      guest::DSPCheckMailToDSP, guest::DSPCheckMailToDSP};
      EXPECT_EQ(m.call_targets(), expected);
      const std::vector<StubCall> mails = m.calls_to(guest::DSPSendMailToDSP);
      EXPECT_EQ(mails[0].arg(3), 0xFF000000u);
      EXPECT_EQ(mails[1].arg(3), chan == 0 ? kSystemArea : 0x80610000u);
    }
  }
}

struct SecondPhase : UnlockMachine {
  // The second channel's block gets the same system area, so the same
  // parameters.
  explicit SecondPhase(bool lockstep) : UnlockMachine(lockstep) {
    stub_result(guest::DummyLen, 6);
    stub_result(guest::ReadArrayUnlock, 0);
    for (const u32 chan : {0u, 1u}) {
      set_block_u32(cb::system_area, kSystemArea, chan);
      set_block_u32(cb::filler_bytes, 4, chan);
      set_block_u32(cb::unlock_state, 0x13579BDF, chan);
    }
    set_u32(kParam + 32, 0x2468ACE0);
  }
};

TEST(CardDoneCallback, SendsTheTwoAnswersAndReportsTheUnlockedCard) {
  SecondPhase m(false);
  m.stub(guest::__CARDReadStatus, [](rt::Cpu& c) {
    rt::write8(c, c.regs.gpr[4], 0x41);
    c.regs.gpr[3] = 0;
  });
  m.call(guest::DoneCallback, {m.block() + cb::unlock_task});
  const std::vector<StubCall> reads = m.calls_to(guest::ReadArrayUnlock);
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].arg(3), 0u);
  EXPECT_EQ(reads[0].arg(4), (0x13579BDFu ^ 0x2468ACE0u) & 0xFFFF0000u);
  EXPECT_EQ(reads[0].arg(6), 6u);
  EXPECT_EQ(reads[0].arg(7), 1u);
  const u32 s7 = m.block_u32(cb::unlock_state);
  EXPECT_EQ(reads[1].arg(4), ((s7 >> 16) ^ 0x2468ACE0u) << 16);
  EXPECT_EQ(reads[1].arg(7), 1u);
  EXPECT_EQ(m.mount_results(), std::vector<i32>{0});
  EXPECT_TRUE(m.calls_to(guest::EXIUnlock).empty());
}

TEST(CardDoneCallback, EndsTheMountWithTheHandshakesOutcome) {
  struct Case {
    const char* what;
    std::vector<i32> reads;
    i32 status_result;
    u8 status;
    u32 probe;
    i32 mount;
    bool unlocks;
  };
  const Case cases[] = {
      {"the first answer fails", {-3}, 0, 0x41, 1, -3, true},
      {"the second answer fails", {0, -3}, 0, 0x41, 1, -3, true},
      {"the card went away", {0, 0}, 0, 0x41, 0, -3, true},
      {"the status read failed", {0, 0}, -5, 0x41, 1, -5, false},
      {"the card is still locked", {0, 0}, 0, 0x01, 1, -5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SecondPhase m(false);
    m.stub(guest::ReadArrayUnlock, [&c, n = 0u](rt::Cpu& cpu) mutable { cpu.regs.gpr[3] = u32(c.reads[n++]); });
    m.stub(guest::__CARDReadStatus, [&c](rt::Cpu& cpu) {
      rt::write8(cpu, cpu.regs.gpr[4], c.status);
      cpu.regs.gpr[3] = u32(c.status_result);
    });
    m.stub_result(guest::EXIProbe, c.probe);
    m.call(guest::DoneCallback, {m.block(1) + cb::unlock_task});
    EXPECT_EQ(m.mount_results(), std::vector<i32>{c.mount});
    EXPECT_EQ(m.calls_to(guest::__CARDMountCallback).at(0).arg(3), 1u);
    EXPECT_EQ(m.calls_to(guest::EXIUnlock).size(), c.unlocks ? 1u : 0u);
  }
}

TEST(CardDoneCallback, AFirstAnswerThatFailsInLockstep) {
  SecondPhase m(true);
  m.stub_result(guest::ReadArrayUnlock, u32(-3));
  m.call(guest::DoneCallback, {m.block() + cb::unlock_task});
  EXPECT_EQ(m.mount_results(), std::vector<i32>{-3});
  EXPECT_EQ(m.block_u32(cb::unlock_state), 0x13579BDFu);
}

}  // namespace
}  // namespace korv::game::card_testing
