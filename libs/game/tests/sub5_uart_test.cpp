// Console text to the development UART over EXI channel 0, device 1: the
// enable by console type, the queue query, the transmit in pieces and the
// newline rewrite in the caller's buffer.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub5_os.h"

namespace korv::game::sub5 {
namespace {

// Drives the guest's UART routines against stubbed EXI calls and checks results, buffer contents
// and the exact call order. WriteUARTN tests the enable word, takes the EXI lock, queries the
// device until there is room, then sends the text in pieces and unlocks. The Uart fixture plays
// the device: it feeds queue bytes to one-byte reads and records the bytes of the writes. Since
// several steps make identical calls, the return address of each call tells which step made it.
constexpr u32 kInitializeUART = 0x8034C86C;
constexpr u32 kReadUARTN = 0x8034C8B4;
constexpr u32 kWriteUARTN = 0x8034C8BC;
constexpr u32 kSerEnabled = 0x804D73E8;
constexpr u32 kOSGetConsoleType = 0x80342E94;
constexpr u32 kEXIImm = 0x80345B64;
constexpr u32 kEXISync = 0x80345F4C;
constexpr u32 kEXISelect = 0x80346688;
constexpr u32 kEXIDeselect = 0x803467B4;
constexpr u32 kEXILock = 0x80346D80;
constexpr u32 kEXIUnlock = 0x80346E74;
constexpr u32 kText = 0x80612000;
// WriteUARTN's call sites, in the order of its steps.
enum UartSite : u32 {
  kAtLock,
  kAtQuerySelect,
  kAtQueryCommand,
  kAtQueryCommandSync,
  kAtQueryRead,
  kAtQueryReadSync,
  kAtQueryDeselect,
  kAtTransmitSelect,
  kAtTransmitCommand,
  kAtTransmitCommandSync,
  kAtPiece,
  kAtPieceSync,
  kAtTransmitDeselect,
  kAtDoneUnlock,
  kAtErrorUnlock,
};

// The enable word is set and the EXI stubs answer 1, so a test overrides just the step it wants to
// fail. A test whose call reaches the queue query must fill answers first: with an empty list,
// size() - 1 wraps and there is no byte to give.
struct Uart : Os {
  std::vector<u8> answers;  // the queue bytes the device answers, in turn (the last repeats)
  std::size_t answered = 0;
  // A last piece shorter than 4 bytes is recorded too, at its own length, as in 0D0D.
  Lines sent;  // what each 4-byte write sent, as the word at its buffer
  Uart() : Os({"vessark/os/OSUartExi"}, &guest_code_sub5_uart()) {
    fx.set_u32(kSerEnabled, 0xA5FF005A);
    stub_r3(kEXILock, "EXILock", 3, 1);
    stub_r3(kEXIUnlock, "EXIUnlock", 1, 1);
    stub_r3(kEXISelect, "EXISelect", 3, 1);
    stub_r3(kEXIDeselect, "EXIDeselect", 1, 1);
    stub_r3(kEXISync, "EXISync", 1, 1);
    stub(kEXIImm, "EXIImm", 5, [this](rt::Cpu& c) {
      const u32 buf = c.regs.gpr[4], len = c.regs.gpr[5], type = c.regs.gpr[6];
      // Type 0 with length 1 is the queue read; other transfers are treated as writes. Their bytes
      // are copied during the call, so sent shows the buffer as it was at that moment, with
      // newlines already rewritten.
      if (type == 0 && len == 1) {
        rt::write8(c, buf, answers[std::min(answered, answers.size() - 1)]);
        ++answered;
      } else {
        std::string bytes;
        for (u32 i = 0; i < len; ++i) bytes += fmt::format("{:02X}", rt::read8(c, buf + i));
        sent.push_back(bytes);
      }
      c.regs.gpr[3] = 1;
    });
  }
  // Each call's site: the index of its bl in the guest listing of
  // WriteUARTN (the steps' order).
  std::vector<u32> sites() const {
    std::vector<u32> out;
    // The return address is 4 past the bl, and the first bl is 4 past the entry, hence the 8. An
    // lr of kWriteUARTN + 8 gives 0, kAtLock, and + 64 gives 14, kAtErrorUnlock. The sum holds
    // only for calls made by WriteUARTN itself.
    for (const testing::StubCall& c : fx.calls()) out.push_back((c.lr - kWriteUARTN - 8) / 4);
    return out;
  }
  // Both command words live in WriteUARTN's 48-byte stack frame, the query's at offset 8 and the
  // transmit's at 20.
  u32 query() const { return testing::kStackTop - 48 + 8; }
  u32 transmit() const { return testing::kStackTop - 48 + 20; }
  // The answer byte is read into the same buffer that held the command, so it overwrites the
  // command's first byte.
  Lines query_calls() const {
    return {"EXISelect(0, 1, 3)", fmt::format("EXIImm(0, {:X}, 4, 1, 0)", query()),
            "EXISync(0)",         fmt::format("EXIImm(0, {:X}, 1, 0, 0)", query()),
            "EXISync(0)",         "EXIDeselect(0)"};
  }
};

TEST(InitializeUART, EnablesOnDevelopmentHardwareOnly) {
  for (const auto& [console, result, word] :
       {std::tuple{0x10000006u, 0u, 0xA5FF005Au}, std::tuple{0x00000003u, 2u, 0u}}) {
    SCOPED_TRACE(console);
    Os os({"vessark/os/OSUartExi"}, &guest_code_sub5_uart());
    os.stub_r3(kOSGetConsoleType, "OSGetConsoleType", 0, console);
    // The enable word is written in both cases: on the other console type it becomes 0, which
    // makes a later WriteUARTN refuse.
    EXPECT_EQ(os.call(kInitializeUART, {115200}), (Lines{w32(kSerEnabled, word)}));
    EXPECT_EQ(os.r(3), result);
  }
  Os os({"vessark/os/OSUartExi"});
  // ReadUARTN stores nothing and answers 4, so the caller's buffer is left as it was.
  EXPECT_TRUE(os.call(kReadUARTN, {kText, 10}).empty());
  EXPECT_EQ(os.r(3), 4u);
}

TEST(WriteUARTN, RefusedWhenNotEnabledOrTheBusIsHeld) {
  // Length 0 is refused as well, with no EXI call, so the enable test comes before both the lock
  // and the length.
  for (u32 length : {0u, 5u}) {
    Uart os;
    os.fx.set_u32(kSerEnabled, 0xA5FF005B);
    os.call(kWriteUARTN, {kText, length});
    EXPECT_EQ(os.r(3), 2u);
    EXPECT_TRUE(os.trace().empty());
  }
  Uart held;
  held.stub_r3(kEXILock, "EXILock", 3, 0);
  // The newline stays untouched when the lock is refused: the rewrite happens only once the bus is
  // held. The result is 0, the same as after a complete send, so a caller cannot tell the two
  // apart by it.
  held.fx.set_bytes(kText, {0x0A});
  EXPECT_TRUE(held.call(kWriteUARTN, {kText, 1}).empty());
  EXPECT_EQ(held.r(3), 0u);
  EXPECT_EQ(held.trace(), (Lines{"EXILock(0, 1, 0)"}));
  EXPECT_EQ(held.sites(), std::vector<u32>{kAtLock});
}

TEST(WriteUARTN, LengthZeroOnlyLocksAndUnlocks) {
  Uart os;
  os.call(kWriteUARTN, {kText, 0});
  EXPECT_EQ(os.r(3), 0u);
  // No queue answer is set up here, since an empty text never gets as far as the query.
  EXPECT_EQ(os.trace(), (Lines{"EXILock(0, 1, 0)", "EXIUnlock(0)"}));
  EXPECT_EQ(os.sites(), (std::vector<u32>{kAtLock, kAtDoneUnlock})) << "the unlock of the finished text";
}

TEST(WriteUARTN, SendsInPiecesOfFourAfterOneQuery) {
  Uart os;
  os.answers = {0};  // 16 free
  os.fx.set_bytes(kText, {0x61, 0x0A, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x0A, 0x0A});
  const Lines stores = os.call(kWriteUARTN, {kText, 10});
  EXPECT_EQ(os.r(3), 0u);
  Lines expected{"EXILock(0, 1, 0)"};
  for (const std::string& line : os.query_calls()) expected.push_back(line);
  // One select spans the command and all the pieces. Ten bytes go as 4 + 4 + 2, each with its own
  // sync before the next, straight from the caller's text without a copy.
  for (const std::string& line :
       Lines{"EXISelect(0, 1, 3)", fmt::format("EXIImm(0, {:X}, 4, 1, 0)", os.transmit()), "EXISync(0)",
             fmt::format("EXIImm(0, {:X}, 4, 1, 0)", kText), "EXISync(0)",
             fmt::format("EXIImm(0, {:X}, 4, 1, 0)", kText + 4), "EXISync(0)",
             fmt::format("EXIImm(0, {:X}, 2, 1, 0)", kText + 8), "EXISync(0)", "EXIDeselect(0)", "EXIUnlock(0)"})
    expected.push_back(line);
  EXPECT_EQ(os.trace(), expected);
  // The newlines became carriage returns in the caller's buffer, one byte store each.
  EXPECT_EQ(stores, (Lines{w8(kText + 1, 0x0D), w8(kText + 8, 0x0D), w8(kText + 9, 0x0D)}));
  // The first entry is the query command and the second the transmit command; the text follows,
  // with 61 0A 62 63 sent as 610D6263.
  EXPECT_EQ(os.sent, (Lines{"20010000", "A0010000", "610D6263", "64656667", "0D0D"}));
  // The piece and its sync repeat the same two sites three times, as they are one loop.
  EXPECT_EQ(os.sites(), (std::vector<u32>{kAtLock, kAtQuerySelect, kAtQueryCommand, kAtQueryCommandSync, kAtQueryRead,
                                          kAtQueryReadSync, kAtQueryDeselect, kAtTransmitSelect, kAtTransmitCommand,
                                          kAtTransmitCommandSync, kAtPiece, kAtPieceSync, kAtPiece, kAtPieceSync, kAtPiece,
                                          kAtPieceSync, kAtTransmitDeselect, kAtDoneUnlock}));
}

TEST(WriteUARTN, QueriesAgainUntilEnoughIsFree) {
  Uart os;
  // Free space is 16 less the queue byte. The text needs 10, so 2 free is not enough and the
  // answer 6 is the first that lets it go.
  os.answers = {14, 14, 6};  // 2 free, 2 free, then 10
  os.fx.set_bytes(kText, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  os.call(kWriteUARTN, {kText, 10});
  EXPECT_EQ(os.r(3), 0u);
  EXPECT_EQ(os.answered, 3u);
  // Two transfers for each of three queries, one transmit command and three pieces: 6 + 1 + 3 =
  // 10.
  EXPECT_EQ(os.trace_of({"EXIImm"}).size(), 3u * 2 + 1 + 3);
}

TEST(WriteUARTN, ADeviceErrorUnlocksAndAnswersMinusOne) {
  {
    SCOPED_TRACE("a queue byte above 16");
    Uart os;
    os.answers = {0x11};
    os.call(kWriteUARTN, {kText, 3});
    EXPECT_EQ(os.r(3), 0xFFFFFFFFu);
    EXPECT_EQ(os.trace().back(), "EXIUnlock(0)");
    EXPECT_EQ(os.trace_of({"EXIUnlock"}).size(), 1u);
    // The bad byte is acted on after the query's deselect, so the device is released before the
    // unlock.
    EXPECT_EQ(os.sites(), (std::vector<u32>{kAtLock, kAtQuerySelect, kAtQueryCommand, kAtQueryCommandSync, kAtQueryRead,
                                            kAtQueryReadSync, kAtQueryDeselect, kAtErrorUnlock}));
  }
  {
    SCOPED_TRACE("the select refused");
    Uart os;
    os.answers = {0};
    os.stub_r3(kEXISelect, "EXISelect", 3, 0);
    os.call(kWriteUARTN, {kText, 3});
    EXPECT_EQ(os.r(3), 0xFFFFFFFFu);
    // A refused select is not followed by a deselect, but the lock is still given back.
    EXPECT_EQ(os.trace(), (Lines{"EXILock(0, 1, 0)", "EXISelect(0, 1, 3)", "EXIUnlock(0)"}));
    EXPECT_EQ(os.sites(), (std::vector<u32>{kAtLock, kAtQuerySelect, kAtErrorUnlock}));
  }
  {
    SCOPED_TRACE("the transmit select refused");
    Uart os;
    os.answers = {0};
    // The first select, for the query, succeeds and the second, for the transmit, fails.
    os.stub_r3_seq(kEXISelect, "EXISelect", 3, {1, 0});
    os.call(kWriteUARTN, {kText, 3});
    EXPECT_EQ(os.r(3), 0xFFFFFFFFu);
    EXPECT_EQ(os.sent, Lines{"20010000"}) << "nothing transmitted";
    EXPECT_EQ(os.sites(), (std::vector<u32>{kAtLock, kAtQuerySelect, kAtQueryCommand, kAtQueryCommandSync, kAtQueryRead,
                                            kAtQueryReadSync, kAtQueryDeselect, kAtTransmitSelect, kAtErrorUnlock}));
  }
}

}  // namespace
}  // namespace korv::game::sub5
