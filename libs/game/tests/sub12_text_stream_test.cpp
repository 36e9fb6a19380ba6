// Text streams: copying and appending them by their commands' lengths, the
// entry search and its run length, the conversion of one-byte strings into
// full-width codes with kerning runs; dynamic texts: creation, formatted
// entries and their growth, replacing, moving, recolouring, rescaling and
// emptying entries.
#include <gtest/gtest.h>

#include <cstring>

#include <fmt/format.h>

#include "sub12_text.h"

namespace korv::game::sub12::text {
namespace {

using Bytes = std::vector<u8>;
using testing::kStackTop;

// X usually receives a stream and Y supplies one. They stand 0x1000 apart, so the 0x200 bytes that
// `converted` fills at X end well before the source at Y. Q holds either slot 2's table of entry
// addresses or the run length the search stores.
constexpr u32 X = 0x80620000, Y = 0x80621000, Q = 0x80622000;

// The conversion tables: entry j matches the source code (0x89, j) (or
// (0x8A, j - 256)) and gives the stream code (0x20, j) (or (0x21, j - 256)),
// except the entries of the characters the tests use. Entry 287, the full
// stop, is beyond the search; entry 20 repeats the code of '1'.
void tables(Machine& m) {
  for (u32 j = 0; j < 288; ++j) {
    m.w8(kSourceCodes + 2 * j, j < 256 ? 0x89 : 0x8A);
    m.w8(kSourceCodes + 2 * j + 1, u8(j));
    m.w8(kCodes + 2 * j, j < 256 ? 0x20 : 0x21);
    m.w8(kCodes + 2 * j + 1, u8(j));
  }
  // Only the source codes are replaced here, after the loop has filled both tables; the stream
  // codes keep their pattern. '1' is (0x82, 0x50), which matches entry 11 and so becomes 20 0B.
  // Entry 20 has the same source code, so an output of 20 14 (hex) would mean that the search had
  // not stopped at the first match.
  for (const auto& [j, a, b] : {std::tuple{10, 0x81, 0x40},
                                {11, 0x82, 0x50},
                                {12, 0x82, 0x51},
                                {13, 0x82, 0x54},
                                {14, 0x82, 0x60},
                                {15, 0x82, 0x82},
                                {16, 0x82, 0x98},
                                {20, 0x82, 0x50},
                                {21, 0x81, 0x46},
                                {22, 0x81, 0x43},
                                {287, 0x81, 0x44}}) {
    m.w8(kSourceCodes + 2 * j, u8(a));
    m.w8(kSourceCodes + 2 * j + 1, u8(b));
  }
}

// Each instance owns its machine, so a test that builds one per case starts from fresh guest
// memory and freshly written tables.
struct Streams {
  Machine m{{"tulcore/baselib/sislib", "tulcore/baselib/tul_3A64"}};
  Streams() { tables(m); }
  void string(u32 at, const std::string& s) {
    for (u32 i = 0; i < s.size(); ++i) m.w8(at + i, u8(s[i]));
    m.w8(at + u32(s.size()), 0);
  }
  // Overwrites whatever stands at X and Y. The 0xEE fill makes a missing terminator visible,
  // because the returned bytes include the one just past the reported length.
  Bytes converted(const std::string& s) {
    string(Y, s);
    m.fill(X, 0x200, 0xEE);
    const u32 n = m.call(Convert, {X, Y});
    return m.rbytes(X, n + 1);
  }
};

// A number opens with the five bytes 0A F4 00 00 00 and one 0B closes it, while a letter gets its
// own 0B in front. In "5 x" the space stays inside the run, and the 0B before the x is the one
// that closes it. A colon also stays inside, but in "b1," the comma comes after the close. The
// decimal 11 after 0x20 is the second byte of a character, although it has the value of the
// kerning end.
TEST(TUL_SisLib_803A67EC, DigitsStandInKerningRunsAndLettersEachGetAKerningEnd) {
  struct Case {
    std::string source;
    Bytes out;  // with the terminating 0
  };
  const std::vector<Case> cases{{"12", {0x0A, 0xF4, 0, 0, 0, 0x20, 11, 0x20, 12, 0x0B, 0}},
                                {"Ab", {0x0B, 0x20, 14, 0x0B, 0x20, 15, 0}},
                                {"5 x", {0x0A, 0xF4, 0, 0, 0, 0x20, 13, 0x20, 10, 0x0B, 0x20, 16, 0}},
                                {"1:1", {0x0A, 0xF4, 0, 0, 0, 0x20, 11, 0x20, 21, 0x20, 11, 0x0B, 0}},
                                {"b1,", {0x0B, 0x20, 15, 0x0A, 0xF4, 0, 0, 0, 0x20, 11, 0x0B, 0x20, 22, 0}},
                                {".", {0x0A, 0xF4, 0, 0, 0, 0x0B, 0}},  // entry 287 only: dropped
                                {"\x89\x05"
                                 "A",
                                 {0x0B, 0x20, 5, 0x0B, 0x20, 14, 0}},  // a two-byte code as it is
                                {"\x8A\x1E", {0x0B, 0x21, 0x1E, 0}},   // entry 286, the last searched
                                {"\x8A\x20", {0x0B, 0}},               // no entry
                                {"", {0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("case {}", &c - cases.data()));
    Streams t;
    const Bytes out = t.converted(c.source);
    EXPECT_EQ(out, c.out);
    // The result register still holds Convert's return value, since only host-side reads happened
    // after the call. It counts the stream without its terminating 0.
    EXPECT_EQ(t.m.cpu().regs.gpr[3], u32(c.out.size() - 1));
  }
}

// The limit counts source bytes: 128 of the 140 digits give two bytes each after the five-byte
// opening, so the length is 5 + 256 = 261. The terminator follows the last character directly,
// with no 0B between them.
TEST(TUL_SisLib_803A67EC, StopsAfter128SourceBytesWithoutClosingTheRun) {
  Streams t;
  const Bytes out = t.converted(std::string(140, '1'));
  EXPECT_EQ(t.m.cpu().regs.gpr[3], 5u + 2 * 128);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 5), (Bytes{0x0A, 0xF4, 0, 0, 0}));
  EXPECT_EQ(Bytes(out.end() - 3, out.end()), (Bytes{0x20, 11, 0})) << "no kerning end";
}

// A stream of every kind of item by the copy table.
const Bytes kStream{0x07, 0x00, 0x10, 0x00, 0x20, 0x0C, 0xFF, 0x00, 0x07, 0x0E, 0x01, 0x00, 0x01, 0x00, 0x20, 0x00,
                    0x05, 0x00, 0x03, 0x1B, 0x06, 0,    0,    0,    0,    0x09, 1,    2,    0,    4,    0x01, 0x1A,
                    0x0F, 0x0D, 0x0A, 0xF4, 0,    0,    0,    0x0B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00};

// The stream has many zeros inside operands, so a copy that stopped at the first 0 byte would end
// at index 1. It is 46 bytes long with its end, so the returned address is X + 45. Here the 08
// item takes five bytes, its zeros at 41 to 44, and the 0 at 45 is the real end.
TEST(TUL_SisLib_803A6478, CopiesItemByItemAndReturnsTheAddressOfTheEnd) {
  Streams t;
  t.m.bytes(Y, kStream);
  t.m.fill(X, 0x80, 0xEE);
  EXPECT_EQ(t.m.call(Copy, {X, Y}), X + u32(kStream.size()) - 1);
  // One byte more than the stream is read back: the 0xEE behind the terminator must survive, which
  // shows that the copy writes nothing past the end.
  EXPECT_EQ(t.m.rbytes(X, u32(kStream.size()) + 1), [] {
    Bytes b = kStream;
    b.push_back(0xEE);
    return b;
  }());
  t.m.bytes(Y, {0x0C, 1, 2, 3, 0});
  EXPECT_EQ(t.m.call(Copy, {X, Y}), X + 4) << "a stream ending right after a colour command";
}

// The destination lies two bytes below the source, so going front to back reads each byte before
// it is overwritten. The items take 2 + 5 + 1 bytes, which puts the end at X + 8.
TEST(TUL_SisLib_803A6478, OverlappingAreasCopyFrontToBack) {
  Streams t;
  t.m.bytes(X + 2, {0x20, 0x41, 0x07, 1, 2, 3, 4, 0x0B, 0});
  EXPECT_EQ(t.m.call(Copy, {X, X + 2}), X + 8);
  EXPECT_EQ(t.m.rbytes(X, 9), (Bytes{0x20, 0x41, 0x07, 1, 2, 3, 4, 0x0B, 0}));
}

// Slot 2's entries 0, 1 and 2 at X, Y and Y + 0x100.
void slot_entries(Machine& m) {
  // Slots are four-byte addresses, so slot 2 is at slot_data + 8. It leads to the table at Q,
  // whose words are the addresses of the entries' streams.
  m.w32(slot_data + 8, Q);
  m.w32(Q, X);
  m.w32(Q + 4, Y);
  m.w32(Q + 8, Y + 0x100);
  // Read by command lengths this is 20 41, then 05 20 42, then 0C 01 02 03, with the end at X + 9.
  // The two 0xEE bytes show how far a later write reaches.
  m.bytes(X, {0x20, 0x41, 0x05, 0x20, 0x42, 0x0C, 1, 2, 3, 0, 0xEE, 0xEE});
  m.bytes(Y, {0x0E, 1, 0, 1, 0, 0x20, 0x43, 0});
  m.bytes(Y + 0x100, {0x0B, 0});
}

// The arguments are slot, destination entry and source entry. Entry 1 is seven bytes and its end,
// so the copy stops at X + 7, and the 3 and 0 at X + 8 and X + 9 are left over from the longer old
// stream.
TEST(TUL_SisLib_803A6530, OverwritesOneEntryWithAnother) {
  Streams t;
  slot_entries(t.m);
  EXPECT_EQ(t.m.call(CopyEntry, {2, 0, 1}), X + 7);
  EXPECT_EQ(t.m.rbytes(X, 10), (Bytes{0x0E, 1, 0, 1, 0, 0x20, 0x43, 0, 3, 0}));
}

// The end of entry 0 is found by stepping over its items, which gives X + 9. The appended 0B
// replaces the old terminator there and the new one lands at X + 10, leaving the last 0xEE alone.
TEST(TUL_SisLib_803A660C, AppendsOneEntryToAnotherAtItsEnd) {
  Streams t;
  slot_entries(t.m);
  t.m.call(AppendEntry, {2, 0, 2});
  EXPECT_EQ(t.m.rbytes(X, 12), (Bytes{0x20, 0x41, 0x05, 0x20, 0x42, 0x0C, 1, 2, 3, 0x0B, 0, 0xEE}))
      << "the 05 command takes three bytes, so 20 42 is its operand";
}

// Two entries as the dynamic texts write them, 'A' 'b' and '1' '2', with a
// byte 8 item in front that hides a 7 in its second byte.
const Bytes kEntries{0x08, 0x07,  // stepped by 2
                     0x07, 0x00, 0x10, 0x00, 0x20, 0x0C, 0xFF, 0xFF, 0xFF, 0x0E, 0x01, 0x00, 0x01,
                     0x00, 0x0B, 0x20, 14,   0x0B, 0x20, 15,   0x0F, 0x0D,  // entry 0 at 2
                     0x07, 0xFF, 0xFF, 0x00, 0x05, 0x0C, 1,    2,    3,    0x0E, 0x02, 0x00, 0x01,
                     0x80, 0x0A, 0xF4, 0,    0,    0,    0x20, 11,   0x20, 12,   0x0B, 0x0F, 0x0D,  // entry 1 at 24
                     0x00};

// Entries are counted by their 07 commands, met at item starts only. The leading 08 is stepped by
// two, so the 7 at X + 1 is passed over and entry 0 is found at X + 2. Its 22 bytes put entry 1 at
// X + 24. An index past the last entry gives 0.
TEST(fn_803A6FEC, FindsTheNthOffsetCommandByTheSearchsOwnSteps) {
  Streams t;
  t.m.bytes(X, kEntries);
  EXPECT_EQ(t.m.call(FindEntry, {X, 0, 0}), X + 2);
  EXPECT_EQ(t.m.call(FindEntry, {X, 1, 0}), X + 24);
  EXPECT_EQ(t.m.call(FindEntry, {X, 2, 0}), 0u);
  EXPECT_EQ(t.m.call(FindEntry, {X, 0xFFFFFFFF, 0}), X + 2) << "n below 0 after the first";
}

// The count starts at 0 and grows by 1 for a kerning end and by 2 for a character: 0, 1, 3, 4, 6,
// and the last value is stored once more. Position, colour, scale and the closing 0F 0D are not
// counted. For entry 1 the kerning start adds 5, so 5 + 2 + 2 + 1 = 10.
TEST(fn_803A6FEC, CountsTheRunOfCharactersAndKerningOfTheEntryStepByStep) {
  Streams t;
  t.m.bytes(X, kEntries);
  EXPECT_EQ(off_stack(t.m.stores(FindEntry, {X, 0, Q})),
            (std::vector<std::string>{"80622000: 00000000", "80622000: 00000001", "80622000: 00000003",
                                      "80622000: 00000004", "80622000: 00000006", "80622000: 00000006"}));
  EXPECT_EQ(t.m.cpu().regs.gpr[3], X + 2);
  t.m.call(FindEntry, {X, 1, Q});
  EXPECT_EQ(t.m.r32(Q), 10u);
}

// A dynamic text, created on a canvas without GObjs.
struct Dynamic : Streams {
  u32 text = 0;
  // The base colour is set after creation, so that the entries added later carry recognisable
  // bytes. Only 10 20 30 reach the stream; the fourth byte, 0x40, never appears in an expected
  // entry.
  explicit Dynamic(u32 arena = 0x4800) {
    m.quiet({g::OSVozaz});
    m.call(InitArena, {arena});
    m.call(CreateCanvas, {3, 1, 0x10, 1, 2, 3, 4, 5});
    text = m.call(CreateDynamic, {3, u32(-1)});
    m.bytes(text + base_color, {0x10, 0x20, 0x30, 0x40});
  }
  // These accessors read guest memory anew each time, because growing the stream moves it to
  // another block. Don't keep a start address across an append that may grow the stream, except to
  // compare it.
  u32 buf() { return m.r32(text + str_buf); }
  u32 start() { return m.r32(buf() + buf_start); }
  u32 cur() { return m.r32(buf() + buf_cur); }
  // The cursor stands on the terminating 0, so one byte is added to include it.
  Bytes stream() { return m.rbytes(start(), cur() - start() + 1); }
  // vsnprintf standing in with the format copied, "%d" replaced by the next
  // integer of the guest va_list.
  void formatter() {
    // The lambda captures this object's address, so the fixture must not be copied or moved once
    // the stub is installed.
    m.stub(g::vsnprintf, [this](rt::Cpu& c) {
      const u32 out = c.regs.gpr[3], va = c.regs.gpr[6];
      std::string f;
      for (u32 a = c.regs.gpr[5]; m.r8(a); ++a) f += char(m.r8(a));
      const u32 pos = u32(f.find("%d"));
      if (pos != u32(std::string::npos)) {
        // In the PowerPC va_list, byte 0 counts the general registers already used and the word at
        // 8 points to their save area. The text and the format take two, so n is 2 and the value
        // is read 8 bytes into the area, where r5 was saved. The count is not advanced, so this
        // serves one "%d" per format.
        const u32 n = m.r8(va);
        f.replace(pos, 2, fmt::format("{}", i32(m.r32(m.r32(va + 8) + 4 * n))));
      }
      string(out, f);
    });
  }
  // The coordinates travel in f1 and f2, apart from the integer arguments. The result is the new
  // entry's number, counted from 0.
  u32 add(f64 x, f64 y, u32 format, u32 value = 0) {
    m.f(1, x);
    m.f(2, y);
    return m.call(AddEntry, {text, format, value});
  }
};

TEST(TUL_SisLib_803A6754, ANewDynamicTextHasAnEmpty128ByteStream) {
  Dynamic t;
  const u32 b = t.buf();
  EXPECT_EQ(t.m.r32(t.text + text_data), t.start());
  EXPECT_EQ(t.cur(), t.start());
  EXPECT_EQ(t.m.r32(b + buf_size), 128u);
  EXPECT_EQ(t.m.r32(b + buf_count), 0u);
  EXPECT_EQ(t.m.r8(t.start()), 0);
  EXPECT_EQ(t.m.rf(t.text + box_width), 640.0f);
  EXPECT_EQ(t.m.rf(t.text + box_height), 480.0f);
  EXPECT_EQ(t.m.r16(t.text + stack_size), 16) << "reset for entry 0";
}

TEST(TUL_SisLib_803A6B98, AnEntryWithoutAFormatIsItsHeaderAndTwoEnds) {
  Dynamic t;
  t.m.wf(t.text + base_char_scale_x, 1.5f);
  t.m.wf(t.text + base_char_scale_y, 2.0f);
  EXPECT_EQ(t.add(-1.5, 300.75, 0), 0u);
  EXPECT_EQ(t.stream(), (Bytes{0x07, 0xFF, 0xFF, 0x01, 0x2C, 0x0C, 0x10, 0x20, 0x30, 0x0E, 0x01, 0x80, 0x02, 0x00, 0x0F,
                               0x0D, 0x00}));
  // 70000 is 0x11170, of which 11 70 remains, and -40000 wraps to 25536, which is 63 C0. The
  // second entry begins at byte 16, over the first one's terminator.
  EXPECT_EQ(t.add(70000.9, -40000, 0), 1u);
  EXPECT_EQ(t.m.r32(t.buf() + buf_count), 2u);
  const Bytes s = t.stream();
  EXPECT_EQ(Bytes(s.begin() + 16, s.begin() + 21), (Bytes{0x07, 0x11, 0x70, 0x63, 0xC0}))
      << "the low 16 bits of the truncated values";
}

TEST(TUL_SisLib_803A6B98, EachAppendMovesTheCursorBeforeItStoresTheByte) {
  Dynamic t;
  const u32 b = t.buf(), s0 = t.start();
  const std::vector<std::string> stores = off_stack(t.m.stores(AddEntry, {t.text, 0}));
  std::vector<std::string> expected;
  const u8 entry[] = {0x07, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x10, 0x20, 0x30, 0x0E, 0x01, 0x00, 0x01, 0x00, 0x0F, 0x0D};
  for (u32 i = 0; i < 16; ++i) {
    expected.push_back(fmt::format("{:08X}: {:08X}", b + buf_cur, s0 + i + 1));
    expected.push_back(fmt::format("{:08X}: {:02X}", s0 + i, entry[i]));
  }
  // The terminator is stored without moving the cursor, so that the next append overwrites it. The
  // entry count goes up only after the stream is complete.
  expected.push_back(fmt::format("{:08X}: 00", s0 + 16));
  expected.push_back(fmt::format("{:08X}: 00000001", b + buf_count));
  // The expected stores are compared with the tail of the list, since others may come before them.
  // The check must be fatal, or the iterator below could be moved before the beginning.
  ASSERT_GE(stores.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(stores.end() - std::ptrdiff_t(expected.size()), stores.end()), expected);
}

TEST(TUL_SisLib_803A6B98, FormatsConvertsAndAppendsTheRun) {
  Dynamic t;
  t.formatter();
  t.string(0x80630000, "b%d");
  t.add(16, 32, 0x80630000, 12);
  EXPECT_EQ(t.stream(),
            (Bytes{0x07, 0x00, 0x10, 0x00, 0x20, 0x0C, 0x10, 0x20, 0x30, 0x0E, 0x01, 0x00, 0x01, 0x00, 0x0B,
                   0x20, 15,   0x0A, 0xF4, 0,    0,    0,    0x20, 11,   0x20, 12,   0x0B, 0x0F, 0x0D, 0x00}));
  const testing::StubCall call = t.m.at(g::vsnprintf).front();
  // The function's frame is 480 bytes. The formatted text goes to sp + 104 and the va_list stands
  // at sp + 360, so 256 bytes lie between them, while the size passed to vsnprintf sets no limit.
  const u32 sp = kStackTop - 480;
  EXPECT_EQ((std::vector<u32>{call.arg(3), call.arg(4), call.arg(5), call.arg(6)}),
            (std::vector<u32>{sp + 104, 0xFFFFFFFF, 0x80630000, sp + 360}));
  EXPECT_EQ(t.m.rbytes(sp + 360, 4), (Bytes{2, 2, 0, 0})) << "two integer and two float registers named";
  EXPECT_EQ(t.m.r32(sp + 364), kStackTop + 8);
  EXPECT_EQ(t.m.r32(sp + 368), sp + 8);
}

// An entry without a format needs 16 bytes and the stream one more for its end. With 111 bytes in
// use the total is 128 and still fits; with 112 it is 129 and takes 256. With 283 it is 300, which
// rounds up to 384.
TEST(TUL_SisLib_803A6B98, GrowsTheStreamByWholeMultiplesOf128) {
  struct Case {
    u32 used, size_after;
    bool outside;  // the stream stands outside the arena (no room for it inside)
  };
  for (const Case& c : {Case{111, 128, false}, Case{112, 256, false}, Case{283, 384, true}}) {
    SCOPED_TRACE(fmt::format("{} bytes in use", c.used));
    Dynamic t;
    const u32 s0 = c.outside ? 0x80650000 : t.start();
    // The values run from 0x20 to 0x5F, so no 0 can be taken for an early end of the stream.
    for (u32 i = 0; i < c.used; ++i) t.m.w8(s0 + i, u8(0x20 + i % 64));
    t.m.w8(s0 + c.used, 0);
    t.m.w32(t.buf() + buf_start, s0);
    t.m.w32(t.buf() + buf_cur, s0 + c.used);
    t.add(0, 0, 0);
    EXPECT_EQ(t.m.r32(t.buf() + buf_size), c.size_after);
    if (c.size_after == 128) {
      EXPECT_EQ(t.start(), s0);
      continue;
    }
    EXPECT_NE(t.start(), s0);
    EXPECT_EQ(t.m.r32(t.text + text_data), t.start());
    EXPECT_EQ(t.cur(), t.start() + c.used + 16);
    const Bytes s = t.stream();
    for (u32 i = 0; i < c.used; ++i) ASSERT_EQ(s[i], u8(0x20 + i % 64)) << i;
    EXPECT_EQ(Bytes(s.begin() + c.used, s.begin() + c.used + 2), (Bytes{0x07, 0x00}));
    bool still_used = false;
    // Walks the list of used blocks, whose first word links to the next, looking for one whose
    // data is still the old stream.
    for (u32 b = t.m.r32(used_head); b; b = t.m.r32(b)) still_used |= t.m.r32(b + block_data) == s0;
    EXPECT_FALSE(still_used) << "the old block is freed";
  }
}

// Two entries "Ab" and "12" built by the text's own appends.
struct TwoEntries : Dynamic {
  // The formatter has to be installed before the first append with a format. Entry 0 takes 14 + 6
  // + 2 = 22 bytes and entry 1 takes 14 + 10 + 2 = 26, so entry 1 begins at byte 22 and the cursor
  // ends at 48. The offsets in the tests below rest on these lengths.
  TwoEntries() {
    formatter();
    string(0x80630000, "Ab");
    string(0x80630010, "12");
    add(1, 2, 0x80630000);
    add(3, 4, 0x80630010);
  }
};

// The stream of entry 0 given the run (with its 0) in place of its old one,
// the rest of the stream from `rest` on.
Bytes spliced(const Bytes& before, const Bytes& run, std::size_t rest) {
  Bytes out(before.begin(), before.begin() + 14);
  // Leaves out the run's own terminating 0, which would cut the stream short in the middle.
  for (std::size_t i = 0; i + 1 < run.size(); ++i) out.push_back(run[i]);
  for (std::size_t i = rest; i < before.size(); ++i) out.push_back(before[i]);
  return out;
}

TEST(TUL_SisLib_803A70A0, AReplacementRunOfAnotherLengthMovesTheRestOfTheStream) {
  struct Case {
    std::string with;
    i32 shift;
  };
  // The old run "Ab" is 6 bytes. "12" converts to 10, a shift of 4; "x" converts to 3, a shift of
  // -3.
  for (const Case& c : {Case{"12", 4}, Case{"x", -3}, Case{"Ab", 0}}) {
    SCOPED_TRACE(c.with);
    TwoEntries t;
    const Bytes before = t.stream();
    const u32 cur_before = t.cur();
    t.string(0x80630020, c.with);
    // Replace takes no position. The expected header still has the old x, so a value left in f1
    // must not reach it.
    t.m.f(1, 99);
    EXPECT_EQ(t.m.call(Replace, {t.text, 0, 0x80630020}), 1u);
    EXPECT_EQ(t.cur(), cur_before + c.shift);
    const Bytes after = t.stream();
    EXPECT_EQ(after, spliced(before, t.converted(c.with), 20));
  }
}

// The run is 5 + 80 + 1 = 86 bytes. Entry 0 becomes 102 bytes, entry 1 adds 26 and the end one
// more: 129, a single byte above the 128 of the block.
TEST(TUL_SisLib_803A70A0, ALongerRunThanTheBlockHoldsMovesTheStreamToALargerBlock) {
  TwoEntries t;
  const Bytes before = t.stream();
  const u32 s0 = t.start();
  const std::string digits(40, '1');  // a run of 86 bytes
  t.string(0x80630020, digits);
  EXPECT_EQ(t.m.call(Replace, {t.text, 0, 0x80630020}), 1u);
  EXPECT_EQ(t.m.r32(t.buf() + buf_size), 256u);
  EXPECT_NE(t.start(), s0);
  EXPECT_EQ(t.m.r32(t.text + text_data), t.start());
  const Bytes expected = spliced(before, t.converted(digits), 20);
  EXPECT_EQ(t.stream(), expected);
  EXPECT_EQ(t.cur(), t.start() + u32(expected.size()) - 1);
}

TEST(TUL_SisLib_803A70A0, WithoutAFormatTheEntryKeepsItsHeaderAndEndsAndAMissingEntryIsZero) {
  TwoEntries t;
  const Bytes before = t.stream();
  EXPECT_EQ(t.m.call(Replace, {t.text, 1, 0}), 1u);
  // Entry 0 is 16 + 6 bytes, followed by the 14 bytes of entry 1's header.
  Bytes expected(before.begin(), before.begin() + 16 + 6 + 14);
  expected.insert(expected.end(), {0x0F, 0x0D, 0x00});
  EXPECT_EQ(t.stream(), expected);
  EXPECT_EQ(t.m.call(Replace, {t.text, 2, 0}), 0u);
}

TEST(TUL_SisLib_803A746C, MovesRecoloursAndRescalesAnEntryInPlace) {
  TwoEntries t;
  Machine& m = t.m;
  // The address stays valid for the whole test because these three functions overwrite operands
  // and never change the stream's length.
  const u32 e1 = t.start() + 22;
  m.f(1, -1.5);
  m.f(2, 258.9);
  m.call(Move, {t.text, 1});
  EXPECT_EQ(m.rbytes(e1, 5), (Bytes{0x07, 0xFF, 0xFF, 0x01, 0x02}));
  m.bytes(0x80640000, {0xA1, 0xA2, 0xA3});
  m.call(Recolour, {t.text, 1, 0x80640000});
  EXPECT_EQ(m.rbytes(e1 + 5, 4), (Bytes{0x0C, 0xA1, 0xA2, 0xA3}));
  m.f(1, 1.5);
  m.f(2, 300);
  m.call(Rescale, {t.text, 1});
  // Scales keep their low 16 bits too: 300 * 256 is 0x12C00, stored as 2C 00.
  EXPECT_EQ(m.rbytes(e1 + 9, 5), (Bytes{0x0E, 0x01, 0x80, 0x2C, 0x00}));
  const Bytes before = t.stream();
  for (const u32 fn : {Move, Recolour, Rescale}) m.call(fn, {t.text, 5, 0x80640000});
  EXPECT_EQ(t.stream(), before) << "a missing entry changes nothing";
}

// Both the entry's colour and the base colour are changed first, so the result can only come from
// the base colour as it is at the time of the call. The six bytes of the run, 14 to 19, disappear
// and everything from byte 20 on moves up behind the header.
TEST(TUL_SisLib_803A75E0, EmptiesTheEntrysRunAndGivesItTheBaseColour) {
  TwoEntries t;
  Machine& m = t.m;
  m.bytes(t.start() + 6, {1, 1, 1});
  m.bytes(t.text + base_color, {0x55, 0x66, 0x77, 0x88});
  const Bytes before = t.stream();
  m.call(EmptyEntry, {t.text, 0});
  Bytes expected(before.begin(), before.begin() + 14);
  expected[6] = 0x55;
  expected[7] = 0x66;
  expected[8] = 0x77;
  expected.insert(expected.end(), before.begin() + 20, before.end());
  EXPECT_EQ(t.stream(), expected);
}

// The block keeps its size; only the cursor, the first byte and the count are reset, so later
// appends reuse the same memory.
TEST(TUL_SisLib_803A7664, EmptiesTheStreamAndNumbersEntriesFromZeroAgain) {
  TwoEntries t;
  const u32 size = t.m.r32(t.buf() + buf_size);
  t.m.call(EmptyAll, {t.text});
  EXPECT_EQ(t.cur(), t.start());
  EXPECT_EQ(t.m.r8(t.start()), 0);
  EXPECT_EQ(t.m.r32(t.buf() + buf_count), 0u);
  EXPECT_EQ(t.m.r32(t.buf() + buf_size), size);
  EXPECT_EQ(t.add(0, 0, 0), 0u);
}

}  // namespace
}  // namespace korv::game::sub12::text
