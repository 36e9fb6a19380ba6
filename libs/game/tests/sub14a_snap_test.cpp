// Memory-card snapshots: card-change detection, the slot lists and their
// status word, fresh and entry file names, the card tasks they start, the
// capture with its banner and comment, and decoding.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub14a_fixture.h"

namespace korv::game::sub14a {
namespace {

// kState, kGraphics and kLists are cells that hold pointers, and the fixture fills them with the
// addresses declared below. kComment is the text buffer itself, so tests compare against its
// address and never read through it.
constexpr u32 kState = 0x80433380, kComment = 0x80433384, kGraphics = 0x804333C4, kLists = 0x804333C8;
// kProbes and kChanged are arrays of one word per card slot, hence the `+ 4` for slot 1.
constexpr u32 kProbes = 0x804333CC, kChanged = 0x804333D4, kRegions = 0x803BACDC, kIcon = 0x803BACC8;
constexpr u32 kWork = 0x80700000, kData = 0x80800000, kGraphicsRecord = 0x80710000;
constexpr u32 kBannerImage = 0x80720000, kIconImage = 0x80730000, kSource = 0x80900000;
constexpr u32 kNameFormat = 0x804D3828;
// Address of a slot's list record. Word 0 is the status, word 4 the entry count, and words 8 and
// 12 are filled by the list task. Entries of 8 bytes start at 16: a number, then two halves, the
// first of which is 0xFFFF in the end marker. 16 + 127 * 8 = 1032, so a record holds 127 entries.
constexpr u32 list(u32 slot) { return kWork + 1032 * slot; }

namespace at {
constexpr u32 Probe = 0x8001D2BC, Changed = 0x8001D338, Status = 0x8001D350, Count = 0x8001D394;
constexpr u32 Word8 = 0x8001D3B0, Word12 = 0x8001D3CC, EntryHalf = 0x8001D3E8, Read = 0x8001D40C;
constexpr u32 FreshName = 0x8001D4A4, Delete = 0x8001D5FC, TwoFiles = 0x8001D7B0, Banner = 0x8001DA5C;
constexpr u32 Capture = 0x8001DC0C, Decode = 0x8001DE8C, Blocks = 0x8001DF20, Save = 0x8001DF6C;
constexpr u32 Load = 0x8001E058, DataSize = 0x8001E204, WorkSize = 0x8001E210, SetUp = 0x8001E218;
constexpr u32 Forget = 0x8001E27C, ResetProbes = 0x8001E290;
}  // namespace at

namespace task {
constexpr u32 List = 0x8001BFD8, Delete = 0x8001B99C, TwoFiles = 0x8001C0F4, Save = 0x8001BB48, Load = 0x8001BF04;
constexpr u32 Blocks = 0x8001C4A8;
}  // namespace task

// Snaps gives kItemMask, kQuality and kFlush plain stubs. kStKind, kFtMask, kEncode and kDecode
// have to be answered by the test that reaches them.
constexpr u32 kStKind = 0x8016B004, kItemMask = 0x8026C47C, kFtMask = 0x80087C1C, kQuality = 0x803B5C2C;
constexpr u32 kEncode = 0x803B51C8, kDecode = 0x803B6BE4, kFlush = 0x8034480C;

// Guest memory as it stands after set-up: the pointer cells lead to a data record, two lists and a
// graphics record with its two images, and the callees are stubbed. Each case builds its own, so
// statuses and recorded calls don't carry over. The division stub captures `this`, so an object
// must stay where it was built.
struct Snaps {
  Snaps() : s({"vantor/lb/lbsnap"}) {
    s.fixture.set_u32(kState, kData);
    s.fixture.set_u32(kLists, kWork);
    s.fixture.set_u32(kGraphics, kGraphicsRecord);
    s.fixture.set_u32(kGraphicsRecord, kBannerImage);
    s.fixture.set_u32(kGraphicsRecord + 4, kIconImage);
    // The tick rate is a quarter of this word: 162000000 >> 2 = 40500000 ticks per second.
    s.fixture.set_u32(0x800000F8, 162000000);
    for (const u32 f : {fn::sprintf, fn::assert_, fn::OSTicksToCalendarTime, kItemMask, kQuality, kFlush,
                        fn::ArchiveLoad})
      s.stub(f);
    // Answers come from the low digit of the address, for example 0x7C for Delete and 0x74 for
    // TwoFiles. Some tasks share one (List, Save and Blocks all give 0x78), so a returned value
    // alone doesn't tell which task ran; the tests look at the recorded calls as well.
    for (const u32 t : {task::List, task::Delete, task::TwoFiles, task::Save, task::Load, task::Blocks})
      s.answer(t, 0x70 + (t & 0xF));
    s.fixture.stub(fn::OSGetTime, [](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = 0;
      cpu.regs.gpr[4] = 1000 * 40500000u;  // wraps: the quotient below is what counts
    });
    // `seconds` is read when the stub runs, so a test may change it after construction.
    s.fixture.stub(fn::div2i, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = 0;
      cpu.regs.gpr[4] = seconds;
    });
  }
  // Fills a slot's list by hand. The count word and the marker are written separately, and with
  // `marker` set they agree: three numbers give a count of 3 and the 0xFFFF at entry 3. The status
  // word is left to the test.
  void entries(u32 slot, const std::vector<u32>& numbers, bool marker = true) {
    s.fixture.set_u32(list(slot) + 4, u32(numbers.size()));
    for (u32 i = 0; i < numbers.size(); ++i) {
      s.fixture.set_u32(list(slot) + 16 + 8 * i, numbers[i]);
      s.fixture.set_u16(list(slot) + 20 + 8 * i, 0);
    }
    if (marker) s.fixture.set_u16(list(slot) + 20 + 8 * u32(numbers.size()), 0xFFFF);
  }
  Services s;
  u32 seconds = 5000;
};

TEST(Snapshots, CardChangesMarkTheListForReading) {
  Snaps a;
  a.s.fixture.set_u32(kProbes, 0xFFFFFFFD);
  a.s.fixture.set_u32(kProbes + 4, 0);
  // Answers are served in call order, so this also relies on slot 0 being probed first. Slot 1
  // differs from its stored 0, which must raise its flag and store the new result.
  a.s.answers(fn::CARDProbe, {0xFFFFFFFD, 1});  // slot 0 unchanged, slot 1 changed
  a.s.call(at::Probe);
  EXPECT_EQ(a.s.calls_to(fn::CARDProbe).at(0).arg(3), 0u);
  EXPECT_EQ(a.s.calls_to(fn::CARDProbe).at(1).arg(3), 1u);
  EXPECT_EQ(a.s.word(kChanged), 0u);
  EXPECT_EQ(a.s.word(kChanged + 4), 1u);
  EXPECT_EQ(a.s.word(kProbes + 4), 1u);
  a.s.call(at::Changed, {1});
  EXPECT_EQ(a.s.r3(), 1u);
  // The status check turns a valid list into 8 only when the slot changed.
  a.s.fixture.set_u32(list(0), 0);
  a.s.fixture.set_u32(list(1), 0);
  a.s.call(at::Status, {0});
  EXPECT_EQ(a.s.r3(), 0u);
  a.s.call(at::Status, {1});
  EXPECT_EQ(a.s.r3(), 8u);
  // The changed flag of slot 1 is still 1 here, so a nonzero status must win over it.
  a.s.fixture.set_u32(list(1), 5);
  a.s.call(at::Status, {1});
  EXPECT_EQ(a.s.r3(), 5u);  // a task's result is kept
  // The first probes.
  Snaps b;
  // The flags start at 1, and the graphics cell already holds a pointer from the fixture, so the
  // zeros expected below can only come from the reset.
  b.s.fixture.set_u32(kChanged, 1);
  b.s.fixture.set_u32(kChanged + 4, 1);
  b.s.answers(fn::CARDProbe, {7, 9});
  b.s.call(at::ResetProbes);
  EXPECT_EQ(b.s.word(kGraphics), 0u);
  EXPECT_EQ(b.s.word(kProbes), 7u);
  EXPECT_EQ(b.s.word(kProbes + 4), 9u);
  EXPECT_EQ(b.s.word(kChanged), 0u);
  EXPECT_EQ(b.s.word(kChanged + 4), 0u);
}

TEST(Snapshots, ReadingAListCountsItsEntries) {
  struct Case {
    u32 status, marker_at, count;
  };
  // Marker 0 is an empty list and 126 the last entry a record can hold. 200 is never planted, so
  // the scan must stop by itself at 127. With status 11 the marker at 5 is ignored and the old
  // count 0x99 stays.
  for (const Case k : {Case{0, 5, 5}, Case{0, 0, 0}, Case{0, 126, 126}, Case{0, 200, 127}, Case{11, 5, 0x99}}) {
    SCOPED_TRACE(fmt::format("status {} marker at {}", k.status, k.marker_at));
    Snaps a;
    a.s.fixture.set_u32(kChanged + 4, 1);
    a.s.fixture.set_u32(list(1) + 4, 0x99);
    // Entry 127 lies past the 1032-byte record. It gets an ordinary value too, so a scan running
    // one entry too far would count 128.
    for (u32 i = 0; i < 128; ++i) a.s.fixture.set_u16(list(1) + 20 + 8 * i, i == k.marker_at ? 0xFFFF : 0x1234);
    a.s.answer(task::List, k.status);
    a.s.call(at::Read, {1});
    EXPECT_EQ(a.s.r3(), k.status);
    EXPECT_EQ(a.s.word(list(1)), k.status);
    EXPECT_EQ(a.s.word(list(1) + 4), k.count);
    // The changed flag is cleared after a failed read as well, as the case with status 11 shows.
    EXPECT_EQ(a.s.word(kChanged + 4), 0u);
    const auto t = a.s.calls_to(task::List).at(0);
    EXPECT_EQ(t.arg(3), 1u);
    EXPECT_EQ(t.arg(4), list(1) + 16);
    EXPECT_EQ(t.arg(5), list(1) + 8);
    EXPECT_EQ(t.arg(6), list(1) + 12);
  }
}

TEST(Snapshots, Getters) {
  Snaps a;
  a.s.fixture.set_u32(list(1) + 4, 3);
  a.s.fixture.set_u32(list(1) + 8, 0x88);
  a.s.fixture.set_u32(list(1) + 12, 0xCC);
  // This is the second half of entry 2, at offset 6 within the entry; the end marker sits in the
  // half before it.
  a.s.fixture.set_u16(list(1) + 22 + 8 * 2, 0xFFF0);
  a.s.call(at::Count, {1});
  EXPECT_EQ(a.s.r3(), 3u);
  a.s.call(at::Word8, {1});
  EXPECT_EQ(a.s.r3(), 0x88u);
  a.s.call(at::Word12, {1});
  EXPECT_EQ(a.s.r3(), 0xCCu);
  a.s.call(at::EntryHalf, {1, 2});
  EXPECT_EQ(a.s.r3(), 0xFFF0u);  // zero-extended
  a.s.call(at::DataSize);
  // The 56-byte header and 256000 bytes of image make 256056, and the next multiple of 32 is
  // 256064.
  EXPECT_EQ(a.s.r3(), 256064u);
  a.s.call(at::WorkSize);
  // Two lists take 2 * 1032 = 2064 bytes, so 48 are left over.
  EXPECT_EQ(a.s.r3(), 2112u);
}

// The search starts at the clock's seconds, 5000, and counts up until no entry has the number.
// Order matters: with {5001, 5000} a single forward pass would miss 5001 and settle on it, so the
// list has to be searched again after each step, giving 5002. {5002, 5001, 5000} needs this three
// times.
TEST(Snapshots, FreshNamesSkipTakenNumbers) {
  struct Case {
    std::vector<u32> numbers;
    u32 name;
  };
  for (const Case& k : {Case{{}, 5000}, Case{{5000, 5001}, 5002}, Case{{5001, 5000}, 5002}, Case{{4999, 5001}, 5000},
                        Case{{5002, 5001, 5000}, 5003}}) {
    SCOPED_TRACE(k.numbers.size());
    Snaps a;
    a.entries(0, k.numbers);
    constexpr u32 kBuffer = 0x80740000;
    // sprintf is stubbed and writes nothing, so the zeros found later are the function's own
    // clearing: 33 bytes, with byte 33 still 0xAA.
    a.s.fixture.set_bytes(kBuffer, std::vector<u8>(40, 0xAA));
    a.s.call(at::FreshName, {0, kBuffer});
    const auto div = a.s.calls_to(fn::div2i).at(0);
    EXPECT_EQ(div.arg(5), 0u);
    EXPECT_EQ(div.arg(6), 162000000u >> 2);
    const auto print = a.s.calls_to(fn::sprintf).at(0);
    EXPECT_EQ(print.arg(3), kBuffer);
    EXPECT_EQ(print.arg(4), kNameFormat);
    EXPECT_EQ(print.arg(5), k.name);
    EXPECT_FALSE(print.float_args());
    for (u32 i = 0; i < 33; ++i) EXPECT_EQ(a.s.byte(kBuffer + i), 0u) << i;
    EXPECT_EQ(a.s.byte(kBuffer + 33), 0xAAu);
  }
}

TEST(Snapshots, DeleteAndTwoFileTasks) {
  Snaps a;
  a.entries(1, {0x111, 0x222, 0x333});
  a.s.fixture.set_u32(list(1), 0);
  a.s.call(at::Delete, {1, 2});
  EXPECT_EQ(a.s.r3(), u32(0x70 + (task::Delete & 0xF)));
  // Starting the task puts 8 in the status, while the caller gets the task's answer. The next call
  // on the slot is therefore turned away until the list is read again.
  EXPECT_EQ(a.s.word(list(1)), 8u);
  // The name is built in the function's own stack frame, 80 bytes below the stack top, so the port
  // must keep the guest's frame layout.
  const u32 name = testing::kStackTop - 80 + 28;
  EXPECT_EQ(a.s.calls_to(fn::sprintf).at(0).arg(3), name);
  EXPECT_EQ(a.s.calls_to(fn::sprintf).at(0).arg(5), 0x333u);
  const auto del = a.s.calls_to(task::Delete).at(0);
  EXPECT_EQ(del.arg(3), 1u);
  EXPECT_EQ(del.arg(4), name);
  EXPECT_EQ(del.arg(5), 0u);
  // Not valid: the status comes back and nothing starts.
  a.s.call(at::Delete, {1, 0});
  EXPECT_EQ(a.s.r3(), 8u);
  EXPECT_EQ(a.s.calls_to(task::Delete).size(), 1u);

  Snaps b;
  b.entries(0, {0x111, 0x222});
  b.s.fixture.set_u32(list(0), 0);
  b.s.call(at::TwoFiles, {0, 1, 0});
  // Three name buffers lie 36 bytes apart in a 168-byte frame. The entry named by the first index
  // goes to the highest one, and the third print fills the lowest.
  const u32 frame = testing::kStackTop - 168;
  const auto two = b.s.calls_to(task::TwoFiles).at(0);
  EXPECT_EQ(two.arg(4), frame + 108);
  EXPECT_EQ(two.arg(5), frame + 72);
  EXPECT_EQ(two.arg(6), frame + 36);
  EXPECT_EQ(two.arg(7), 0u);
  const auto prints = b.s.calls_to(fn::sprintf);
  ASSERT_EQ(prints.size(), 3u);
  EXPECT_EQ(prints[0].arg(5), 0x222u);
  EXPECT_EQ(prints[1].arg(5), 0x111u);
  EXPECT_EQ(prints[2].arg(3), frame + 36);
  // The first entry's name from the first site, the second's from the next.
  EXPECT_EQ(prints[0].lr - at::TwoFiles, 8u);
  EXPECT_EQ(prints[1].lr - at::TwoFiles, 16u);
  EXPECT_EQ(b.s.word(list(0)), 8u);
  // Both indices beyond the count: each assertion returns to its own site.
  Snaps d;
  d.entries(0, {0x111});
  d.s.fixture.set_u32(list(0), 0);
  d.s.call(at::TwoFiles, {0, 2, 3});
  // Every `bl` is four bytes and leaves the address after it in lr. The sites run assert, print,
  // assert, print from the function's start, so the assertions return to 4 and 12 and the prints
  // above to 8 and 16.
  EXPECT_EQ(testing::return_offsets(d.s.fixture, at::TwoFiles, fn::assert_), (std::vector<u32>{4, 12}));
  // An index beyond the count asserts and is printed all the same.
  Snaps c;
  c.entries(0, {0x111});
  // Entry 3 is outside the count of 1 but holds a number, so the test can tell that this very
  // entry is read once the stubbed assertion has returned.
  c.s.fixture.set_u32(list(0) + 16 + 8 * 3, 0x444);
  c.s.fixture.set_u32(list(0), 0);
  c.s.call(at::Delete, {0, 3});
  const auto as = c.s.calls_to(fn::assert_).at(0);
  EXPECT_EQ(as.arg(3), 0x803BACF4u);
  EXPECT_EQ(as.arg(4), 410u);
  EXPECT_EQ(as.arg(5), 0x803BAD00u);
  EXPECT_EQ(c.s.calls_to(fn::sprintf).at(0).arg(5), 0x444u);
}

TEST(Snapshots, CaptureFillsTheRecordAndTheComment) {
  // Any nonzero answer must choose the same text: 2 catches a comparison with 1, and 0x80000000 a
  // signed `> 0`.
  for (const u32 jp : {0u, 1u, 2u, 0x80000000u}) {
    for (const u32 encoded : {0x1234u, 0u}) {
      SCOPED_TRACE(fmt::format("jp {} encoded {:#x}", jp, encoded));
      Snaps a;
      // The banner is a function of this same unit. It is stubbed here so that only the call
      // counts; its texels have their own test.
      a.s.stub(at::Banner);
      // Only the low half is stored, so 0xABCD1234 must show up as 0x1234.
      a.s.answer(kStKind, 0xABCD1234);
      a.s.answer(kFtMask, 0x00F0F0F0);
      a.s.answer(kEncode, encoded);
      a.s.answer(fn::IsSettingJP, jp);
      a.s.fixture.stub(fn::OSTicksToCalendarTime, [](rt::Cpu& cpu) {
        const u32 cal = cpu.regs.gpr[5];
        for (u32 i = 0; i < 6; ++i) rt::write32(cpu, cal + 4 * i, 10 + i);  // sec, min, hour, mday, mon, year
      });
      a.s.call(at::Capture, {kSource});
      // A failed encode changes only the return value and the stored size. The rest of the record,
      // the banner call and the comment are expected in both cases.
      EXPECT_EQ(a.s.r3(), encoded ? 1u : 0u);
      EXPECT_EQ(a.s.word(kData), 4u);
      EXPECT_EQ(a.s.half(kData + 4), 640u);
      EXPECT_EQ(a.s.half(kData + 6), 480u);
      EXPECT_EQ(a.s.byte(kData + 8), 3u);
      EXPECT_EQ(a.s.word(kData + 12), encoded);
      EXPECT_EQ(a.s.half(kData + 16), 0x1234u);
      EXPECT_EQ(a.s.word(kData + 52), 0x00F0F0F0u);
      EXPECT_EQ(a.s.calls_to(kItemMask).at(0).arg(3), kData + 20);
      EXPECT_EQ(a.s.calls_to(kQuality).at(0).arg(3), 3u);
      const auto enc = a.s.calls_to(kEncode).at(0);
      EXPECT_EQ(enc.arg(3), kSource);
      EXPECT_EQ(enc.arg(4), 640u);
      EXPECT_EQ(enc.arg(5), 480u);
      // The image follows the 56-byte header, and 256000 is the room the encoder is given.
      EXPECT_EQ(enc.arg(6), kData + 56);
      EXPECT_EQ(enc.arg(7), 256000u);
      EXPECT_EQ(a.s.calls_to(at::Banner).at(0).arg(3), kSource);
      const auto cal = a.s.calls_to(fn::OSTicksToCalendarTime).at(0);
      // The seconds are turned back into ticks: 5000 * 40500000 = 202500000000. That needs 64
      // bits, so the high word, 47, travels in r3 and the low word in r4.
      const u64 ticks = u64(5000) * (162000000 / 4);
      EXPECT_EQ(cal.arg(3), u32(ticks >> 32));
      EXPECT_EQ(cal.arg(4), u32(ticks));
      EXPECT_EQ(cal.arg(5), testing::kStackTop - 80 + 20);
      const auto print = a.s.calls_to(fn::sprintf).at(0);
      EXPECT_EQ(print.arg(3), kComment);
      EXPECT_EQ(print.arg(4), 0x803BAD74u);
      EXPECT_EQ(print.arg(5), jp ? 0x803BAD1Cu : 0x803BAD48u);
      EXPECT_EQ(print.arg(6), 15u);  // month + 1
      EXPECT_EQ(print.arg(7), 13u);
      EXPECT_EQ(print.arg(8), 12u);
      EXPECT_EQ(print.arg(9), 11u);
      EXPECT_EQ(print.arg(10), 10u);
      EXPECT_FALSE(print.float_args());
    }
  }
}

TEST(Snapshots, BannerTexels) {
  Snaps a;
  // Source texels named by their coordinates; a few special colours.
  auto src = [](u32 x, u32 y) { return kSource + (y & 3) * 8 + (x & 3) * 2 + ((x >> 2) + (y >> 2) * 160) * 32; };
  // Both images are stored as 4x4 tiles of 16-bit texels, 32 bytes a tile, with 160 tiles per row
  // in the 640-wide source and 24 in the 96-wide banner. dst(18, 1) is tile 4, row 1, column 2: 4
  // * 32 + 8 + 4 = 140 bytes in.
  auto dst = [](u32 x, u32 y) { return kBannerImage + (y & 3) * 8 + (x & 3) * 2 + ((x >> 2) + (y >> 2) * 24) * 32; };
  a.s.fixture.set_u16(src(96, 138), 0xFFFF);
  a.s.fixture.set_u16(src(103, 138), 0x0000);
  // Banner columns 16 to 79 take every seventh source column from 96 on, so column 78 reads 96 +
  // 62 * 7 = 530. Row 31 reads 138 + 31 * 204 / 32 = 335, rounded down.
  a.s.fixture.set_u16(src(530, 335), 0x0020);
  a.s.fixture.set_u16(src(537, 335), 0xF81F);
  a.s.fixture.set_u16(src(96 + 14, 138 + 6), 0x07E0);  // y = 1: row 138 + 204 / 32
  a.s.fixture.set_u16(dst(0, 0), 0x1111);
  a.s.fixture.set_u16(dst(95, 31), 0x2222);
  a.s.call(at::Banner, {kSource});
  EXPECT_EQ(a.s.half(dst(16, 0)), 0xFFFFu);
  EXPECT_EQ(a.s.half(dst(17, 0)), 0x8000u);
  EXPECT_EQ(a.s.half(dst(78, 31)), 0x8000u);
  // Red and blue keep five bits, green loses its lowest, and the top bit is set: 0xF81F becomes
  // 0x8000 + 0x7C00 + 0x1F = 0xFC1F. That is why 0x0020, a lone lowest green bit, came out as
  // plain 0x8000.
  EXPECT_EQ(a.s.half(dst(79, 31)), 0xFC1Fu);
  EXPECT_EQ(a.s.half(dst(18, 1)), 0x83E0u);
  // Texels outside columns 16 to 79 belong to the loaded banner image and must survive.
  EXPECT_EQ(a.s.half(dst(0, 0)), 0x1111u);
  EXPECT_EQ(a.s.half(dst(95, 31)), 0x2222u);
}

TEST(Snapshots, DecodeBlocksSaveAndLoad) {
  Snaps a;
  // Capture writes 4 in this word. Any other value, here 3, must be refused before the decoder is
  // called.
  a.s.fixture.set_u32(kData, 3);
  a.s.call(at::Decode, {0x80950000});
  EXPECT_EQ(a.s.r3(), 0u);
  EXPECT_TRUE(a.s.calls_to(kDecode).empty());
  for (const u32 decoded : {1u, 0u, 2u, 0x80000000u}) {
    Snaps b;
    b.s.fixture.set_u32(kData, 4);
    b.s.fixture.set_u16(kData + 4, 640);
    b.s.fixture.set_u16(kData + 6, 480);
    b.s.fixture.set_u32(kData + 12, 0x3000);
    b.s.answer(kDecode, decoded);
    b.s.call(at::Decode, {0x80950000});
    EXPECT_EQ(b.s.r3(), decoded != 0 ? 1u : 0u);  // 1 for any nonzero answer, not the answer
    const auto d = b.s.calls_to(kDecode).at(0);
    EXPECT_EQ(d.arg(3), kData + 56);
    EXPECT_EQ(d.arg(4), 0x3000u);
    EXPECT_EQ(d.arg(5), 0x80950000u);
    // The output is flushed at two bytes a pixel, 614400 in all, even when the decoder answered 0.
    EXPECT_EQ(b.s.calls_to(kFlush).at(0).arg(4), 640u * 480 * 2);
  }
  Snaps c;
  c.s.fixture.set_u32(kData + 12, 0x3000);
  c.s.call(at::Blocks);
  EXPECT_EQ(c.s.r3(), u32(0x70 + (task::Blocks & 0xF)));
  // The region's size is the encoded image plus the 56-byte header: 0x3000 + 0x38 = 0x3038.
  EXPECT_EQ(c.s.word(kRegions), 0x3038u);
  EXPECT_EQ(c.s.word(kRegions + 8), kData);
  EXPECT_EQ(c.s.calls_to(task::Blocks).at(0).arg(3), kRegions);
  EXPECT_EQ(c.s.calls_to(task::Blocks).at(0).arg(4), kIcon);

  Snaps d;
  d.s.fixture.set_u32(kData + 12, 0x100);
  d.s.fixture.set_u32(list(1), 0);
  d.s.call(at::Save, {1});
  EXPECT_EQ(d.s.word(list(1)), 8u);
  const auto save = d.s.calls_to(task::Save).at(0);
  EXPECT_EQ(save.arg(3), 1u);
  EXPECT_EQ(save.arg(4), testing::kStackTop - 72 + 20);
  EXPECT_EQ(save.arg(5), kRegions);
  EXPECT_EQ(save.arg(6), kIcon);
  EXPECT_EQ(save.arg(7), kComment);
  EXPECT_EQ(save.arg(8), kBannerImage);
  EXPECT_EQ(save.arg(9), kIconImage);
  EXPECT_EQ(save.arg(10), 0u);
  EXPECT_EQ(d.s.word(kRegions), 0x138u);

  Snaps e;
  e.entries(0, {0x55});
  e.s.fixture.set_u32(list(0), 0);
  // A load must leave the size word alone and set only the data pointer, so the word is primed
  // with a value that would show a write.
  e.s.fixture.set_u32(kRegions, 0x77777777);
  e.s.call(at::Load, {0, 0});
  EXPECT_EQ(e.s.word(list(0)), 0u);  // a load leaves the status alone
  EXPECT_EQ(e.s.word(kRegions), 0x77777777u);
  EXPECT_EQ(e.s.word(kRegions + 8), kData);
  const auto load = e.s.calls_to(task::Load).at(0);
  // Unlike a save, a load passes no icon table, so the comment and the images each move up one
  // argument.
  EXPECT_EQ(load.arg(4), testing::kStackTop - 88 + 28);
  EXPECT_EQ(load.arg(5), kRegions);
  EXPECT_EQ(load.arg(6), kComment);
  EXPECT_EQ(load.arg(7), kBannerImage);
  EXPECT_EQ(load.arg(8), kIconImage);
  EXPECT_EQ(load.arg(9), 0u);
}

TEST(Snapshots, SetUpAndForget) {
  Snaps a;
  a.s.call(at::SetUp, {0x80A00000, 0x80A80000});
  EXPECT_EQ(a.s.word(kState), 0x80A00000u);
  EXPECT_EQ(a.s.word(kLists), 0x80A80000u);
  // Both lists start as 8, the status a changed card gives, so they have to be read before a task
  // will accept them.
  EXPECT_EQ(a.s.word(0x80A80000), 8u);
  EXPECT_EQ(a.s.word(0x80A80000 + 1032), 8u);
  const auto load = a.s.calls_to(fn::ArchiveLoad).at(0);
  EXPECT_EQ(load.arg(3), 0x803BAD90u);
  // The loader gets the address of the cell, not the pointer inside it, since it is the cell that
  // receives the graphics record.
  EXPECT_EQ(load.arg(4), kGraphics);
  EXPECT_EQ(load.arg(5), 0x803BAD9Cu);
  EXPECT_EQ(load.arg(6), 0u);
  EXPECT_FALSE(load.float_args());
  a.s.call(at::Forget);
  EXPECT_EQ(a.s.word(kState), 0u);
  EXPECT_EQ(a.s.word(kLists), 0u);
}

}  // namespace
}  // namespace korv::game::sub14a
