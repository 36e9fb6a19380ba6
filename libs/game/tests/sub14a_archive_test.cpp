// Archive loading: parsing with the externs cleared, the load sequence into
// heap 0, symbol lists read through the guest's va_arg (registers, then the
// stack), freeing, the disc cache's archives, and relocation of a moved image.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub14a_fixture.h"

namespace korv::game::sub14a {
namespace {

// Runs the guest's archive routines by address with their callees replaced by stubs, then checks
// return values, guest memory and the recorded calls. Archives installs the stubs: two heap
// blocks, a loader that reports a size, a parser that succeeds and a symbol lookup that works by
// arithmetic. A test builds an Archives, overrides the answers it cares about, makes the call and
// reads the log back through Services. Tests with several cases build a fresh one for each,
// because calls_to(...).at(0) counts from the start of one fixture's log. Tests that load an
// archive stub kInit too, which keeps its parsing out of their logs.
constexpr u32 kInit = 0x80016A54, kSections = 0x80016AF0, kLoad = 0x80016BE0, kSymbols = 0x80016C64;
constexpr u32 kSymbolsReport = 0x80016DBC, kFree = 0x80016EFC, kCached = 0x80016F80, kCachedSymbols = 0x80017040;
constexpr u32 kCachedReport = 0x800171CC, kRelocate = 0x80017340;
constexpr u32 kGetSize = 0x800163D8, kLoadTo = 0x8001668C, kHeapAlloc = 0x80015BD0, kHeapFree = 0x80015CA8;
constexpr u32 kDvdByName = 0x8001819C;
constexpr u32 kName = 0x80470000, kImage = 0x80600000, kArchive = 0x80610000;

// Thrown by an assert stub to abandon the guest call at the failed assertion. The default stub in
// Archives returns instead, so the routine runs on past the failure.
struct AssertStop {};

struct Archives {
  Archives() : s({"vantor/lb/lbarchive"}) {
    s.answer(kGetSize, 0x1A1);
    // The answers are handed out in call order, so the first allocation becomes the image and the
    // second the archive record. Code that swapped the two allocations would fail the address
    // checks in the tests.
    s.answers(kHeapAlloc, {kImage, kArchive});
    // The loader's third argument points to a size word that the caller owns. The stub fills in
    // that word and loads no file data, so tests that look at image contents write them
    // themselves.
    s.fixture.stub(kLoadTo, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[5], 0x1A1); });
    // 0 means the file parsed; the initialisation test answers 0xFFFFFFFF for a file that does
    // not.
    s.answer(fn::ArchiveParse, 0);
    s.answer(fn::ArchiveGetExtern, 0);
    for (const u32 f : {fn::ArchiveLocateExtern, fn::OSReport, fn::assert_, kHeapFree}) s.stub(f);
    s.answer(kDvdByName, 0);
    // The guest's va_arg for the integer class: the next register word, then the overflow area.
    s.fixture.stub(fn::va_arg, [](rt::Cpu& cpu) {
      // The list starts with a byte counting the general registers already used. The word at +4
      // points to the arguments on the stack and the word at +8 to the saved registers.
      const u32 list = cpu.regs.gpr[3];
      EXPECT_EQ(cpu.regs.gpr[4], 1u);
      const u8 gpr = rt::read8(cpu, list);
      if (gpr < 8) {
        // The result is the address of the argument, not its value. With a count of 3 it is the
        // save area plus 12, where r6 was stored, and the count becomes 4.
        cpu.regs.gpr[3] = rt::read32(cpu, list + 8) + 4 * gpr;
        rt::write8(cpu, list, u8(gpr + 1));
      } else {
        // Once the count reaches 8 it stays there, and the overflow pointer moves on by one word
        // per argument instead.
        const u32 overflow = rt::read32(cpu, list + 4);
        cpu.regs.gpr[3] = overflow;
        rt::write32(cpu, list + 4, overflow + 4);
      }
    });
    // Public symbols: the address is the name's plus 0x1000; names at 0x80471000 and up are missing.
    s.fixture.stub(fn::ArchiveGetPublicAddress, [](rt::Cpu& cpu) {
      const u32 name = cpu.regs.gpr[4];
      cpu.regs.gpr[3] = name >= 0x80471000 ? 0 : name + 0x1000;
    });
  }
  // Passes the arguments in r3.. and the rest in the caller's parameter area (r1 + 8 on).
  void call(u32 addr, const std::vector<u32>& args) {
    rt::Cpu& cpu = s.fixture.cpu();
    for (std::size_t i = 0; i < args.size(); ++i) {
      // The first eight words go in r3 to r10. The ninth lands at kStackTop + 8, past the back
      // chain and the saved link register word, where the callee's overflow area begins.
      if (i < 8)
        cpu.regs.gpr[3 + i] = args[i];
      else
        rt::write32(cpu, testing::kStackTop + 8 + 4 * u32(i - 8), args[i]);
    }
    // A variadic callee tests this condition bit on entry to decide whether to save the
    // floating-point argument registers, so a value left from earlier code must not leak in.
    cpu.regs.cr &= ~0x02000000u;  // no floating-point arguments
    s.fixture.call(addr);
  }
  Services s;
};

TEST(Archive, InitialisationParsesAndClearsTheExterns) {
  Archives a;
  // The 0 ends the walk over the externs. Indices 0, 1 and 2 are therefore asked for, while two
  // names are located.
  a.s.answers(fn::ArchiveGetExtern, {0x80480010, 0x80480020, 0});
  a.s.call(kInit, {kArchive, kImage, 0x1A1});
  const auto parse = a.s.calls_to(fn::ArchiveParse).at(0);
  EXPECT_EQ(parse.arg(3), kArchive);
  EXPECT_EQ(parse.arg(4), kImage);
  EXPECT_EQ(parse.arg(5), 0x1A1u);
  const auto ext = a.s.calls_to(fn::ArchiveGetExtern);
  ASSERT_EQ(ext.size(), 3u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(ext[i].arg(4), i);
  const auto locate = a.s.calls_to(fn::ArchiveLocateExtern);
  ASSERT_EQ(locate.size(), 2u);
  EXPECT_EQ(locate[1].arg(3), kArchive);
  EXPECT_EQ(locate[1].arg(4), 0x80480020u);
  // Address 0 is what clears an extern: places in the image that refer to it are resolved to null.
  EXPECT_EQ(locate[1].arg(5), 0u);
  EXPECT_TRUE(a.s.calls_to(fn::assert_).empty());
  // A file that does not parse.
  Archives b;
  // The assert stub returns here, so both the report and the assertion that follows it can be read
  // from the log.
  b.s.answer(fn::ArchiveParse, 0xFFFFFFFF);
  b.s.call(kInit, {kArchive, kImage, 0x1A1});
  EXPECT_EQ(b.s.calls_to(fn::OSReport).at(0).arg(3), 0x803BA588u);
  const auto as = b.s.calls_to(fn::assert_).at(0);
  EXPECT_EQ(as.arg(3), 0x803BA5A4u);
  EXPECT_EQ(as.arg(4), 73u);
  EXPECT_EQ(as.arg(5), 0x804D37C0u);
}

TEST(Archive, LoadSequenceIntoHeapZero) {
  Archives a;
  a.s.stub(kInit);
  a.s.call(kLoad, {kName});
  EXPECT_EQ(a.s.r3(), kArchive);
  EXPECT_EQ(a.s.targets(), (std::vector<u32>{kGetSize, kHeapAlloc, kHeapAlloc, kLoadTo, kInit}));
  const auto allocs = a.s.calls_to(kHeapAlloc);
  EXPECT_EQ(allocs[0].arg(3), 0u);
  // The file size is rounded up to a multiple of 32 for the allocation: 0x1A1 + 31 = 0x1C0, which
  // is already a multiple. The unrounded 0x1A1 is what kInit receives below.
  EXPECT_EQ(allocs[0].arg(4), 0x1C0u);
  EXPECT_EQ(allocs[1].arg(4), 68u);
  const auto read = a.s.calls_to(kLoadTo).at(0);
  EXPECT_EQ(read.arg(3), kName);
  EXPECT_EQ(read.arg(4), kImage);
  // The size word is a local of kLoad, at offset 12 in its 32-byte stack frame. A change of frame
  // layout would show up here.
  EXPECT_EQ(read.arg(5), testing::kStackTop - 32 + 12);
  const auto init = a.s.calls_to(kInit).at(0);
  EXPECT_EQ(init.arg(3), kArchive);
  EXPECT_EQ(init.arg(4), kImage);
  EXPECT_EQ(init.arg(5), 0x1A1u);
}

struct ListCase {
  const char* what;
  u32 function;
  std::vector<u32> args;                   // after the fixed ones
  std::vector<std::pair<u32, u32>> slots;  // slot, value stored
  u32 missing;                             // the name reported, 0 for none
  bool asserts;
};

TEST(Archive, SymbolLists) {
  constexpr u32 s0 = 0x80490000, s1 = 0x80490004, s2 = 0x80490008, s3 = 0x8049000C, s4 = 0x80490010;
  constexpr u32 n0 = 0x80470100, n1 = 0x80470200, n2 = 0x80470300, n3 = 0x80470400, n4 = 0x80470500;
  constexpr u32 gone = 0x80471000;
  // The list is slot, name, slot, name and so on, ended by a 0 in a slot's place. In the last case
  // the archive name and seven list words fill r3 to r10, so the pair of s3 and n3 is split: the
  // slot is in r10 and its name is the first word on the stack.
  const ListCase cases[] = {
      {"an empty list", kSymbols, {0, n0}, {}, 0, false},
      {"two symbols", kSymbols, {s0, n0, s1, n1, 0}, {{s0, n0 + 0x1000}, {s1, n1 + 0x1000}}, 0, false},
      {"the list ends at the first 0 slot",
       kSymbolsReport,
       {s0, n0, 0, s1, n1},
       {{s0, n0 + 0x1000}, {s1, 0xEEEEEEEE}},
       0,
       false},
      {"a missing symbol asserts", kSymbols, {s0, gone, 0}, {{s0, 0}}, gone, true},
      {"a missing symbol is only reported", kSymbolsReport, {s0, gone, 0}, {{s0, 0}}, gone, false},
      {"pairs run on into the stack",
       kSymbols,
       {s0, n0, s1, n1, s2, n2, s3, n3, s4, n4, 0},
       {{s0, n0 + 0x1000}, {s1, n1 + 0x1000}, {s2, n2 + 0x1000}, {s3, n3 + 0x1000}, {s4, n4 + 0x1000}},
       0,
       false},
  };
  for (const ListCase& k : cases) {
    SCOPED_TRACE(k.what);
    Archives a;
    a.s.stub(kInit);
    // The filler separates a slot that was left alone from one that had 0 stored for a missing
    // symbol.
    for (const u32 slot : {s0, s1, s2, s3, s4}) a.s.fixture.set_u32(slot, 0xEEEEEEEE);
    std::vector<u32> args{kName};
    args.insert(args.end(), k.args.begin(), k.args.end());
    a.call(k.function, args);
    EXPECT_EQ(a.s.r3(), kArchive);
    for (const auto& [slot, value] : k.slots) EXPECT_EQ(a.s.word(slot), value) << std::hex << slot;
    // A first slot of 0 has to end the list before anything is fetched through va_arg.
    if (k.args[0] == 0) {
      EXPECT_TRUE(a.s.calls_to(fn::va_arg).empty());
    }
    EXPECT_EQ(a.s.calls_to(fn::OSReport).size(), k.missing ? 1u : 0u);
    // Both list routines report the missing name and store 0 in its slot. They differ in that
    // kSymbols asserts afterwards, while kSymbolsReport carries on.
    if (k.missing) {
      EXPECT_EQ(a.s.calls_to(fn::OSReport)[0].arg(3), 0x803BA5B0u);
      EXPECT_EQ(a.s.calls_to(fn::OSReport)[0].arg(4), k.missing);
      EXPECT_FALSE(a.s.calls_to(fn::OSReport)[0].float_args());
    }
    EXPECT_EQ(a.s.calls_to(fn::assert_).size(), k.asserts ? 1u : 0u);
    if (k.asserts) {
      EXPECT_EQ(a.s.calls_to(fn::assert_)[0].arg(4), 112u);
    }
    for (const auto& c : a.s.calls_to(fn::ArchiveGetPublicAddress)) EXPECT_EQ(c.arg(3), kArchive);
  }
}

TEST(Archive, TheCachedReportingListCallsFromItsSites) {
  // Loaded, not cached: the image's block before the record's; each pair's
  // name at the first va_arg, the next slot at the second.
  Archives a;
  a.s.stub(kInit);
  a.call(kCachedReport, {0, kName, 0x80490000, 0x80470100, 0x80490004, 0x80470200, 0});
  EXPECT_EQ(testing::return_offsets(a.s.fixture, kCachedReport, kHeapAlloc), (std::vector<u32>{12, 16}));
  // The first slot arrives as an ordinary argument, which leaves four words to fetch: a name, the
  // second slot, its name and the closing 0. That makes two turns of the loop with two fetches in
  // each.
  EXPECT_EQ(testing::return_offsets(a.s.fixture, kCachedReport, fn::va_arg), (std::vector<u32>{28, 32, 28, 32}));
}

TEST(Archive, SectionsOfAnArchiveAlreadyHeld) {
  Archives a;
  // This routine takes an archive record in place of a file name, so no size query may follow. The
  // second name is in the missing range: its slot gets 0, and no assertion is raised, unlike in
  // kSymbols.
  a.call(kSections, {0x80620000, 0x80490000, 0x80470100, 0x80490004, 0x80471000, 0});
  EXPECT_EQ(a.s.word(0x80490000), 0x80471100u);
  EXPECT_EQ(a.s.word(0x80490004), 0u);
  EXPECT_EQ(a.s.calls_to(fn::ArchiveGetPublicAddress).at(0).arg(3), 0x80620000u);
  std::vector<u32> names;
  for (const auto& c : a.s.calls_to(fn::ArchiveGetPublicAddress)) names.push_back(c.arg(4));
  EXPECT_EQ(names, (std::vector<u32>{0x80470100, 0x80471000})) << "each section's name, in order";
  EXPECT_TRUE(a.s.calls_to(fn::assert_).empty());
  EXPECT_TRUE(a.s.calls_to(kGetSize).empty());
}

TEST(Archive, FreeingAnArchive) {
  Archives a;
  // Bit 0 of the word at +0x3C must be set for the archive to be freed; relocation leaves 1 there.
  // The other bit set here checks that the test is on the bit and not on the whole word.
  a.s.fixture.set_u32(kArchive + 0x3C, 0x81);
  // The record holds the address of the data section, which starts behind the 32-byte header. The
  // routine has to step back 32 bytes to get the address the heap gave out.
  a.s.fixture.set_u32(kArchive + 0x20, kImage + 32);
  a.s.call(kFree, {kArchive});
  const auto frees = a.s.calls_to(kHeapFree);
  ASSERT_EQ(frees.size(), 2u);
  EXPECT_EQ(frees[0].arg(3), 0u);
  // The image goes first because its address is read from the record, which is released after it.
  EXPECT_EQ(frees[0].arg(4), kImage);
  EXPECT_EQ(frees[1].arg(4), kArchive);
  EXPECT_TRUE(a.s.calls_to(fn::assert_).empty());
  struct Case {
    u32 archive, flags, line, message;
  };
  for (const Case k : {Case{0x80620000, 0x80, 253, 0x803BA5C8}}) {
    Archives b;
    b.s.fixture.set_u32(k.archive + 0x3C, k.flags);
    b.s.call(kFree, {k.archive});
    EXPECT_EQ(b.s.calls_to(fn::assert_).at(0).arg(4), k.line);
    EXPECT_EQ(b.s.calls_to(fn::assert_).at(0).arg(5), k.message);
  }
  Archives c;
  // The null check has to stop the call. If the stub returned, the routine would go on to read the
  // record's fields from address 0.
  c.s.fixture.stub(fn::assert_, [](rt::Cpu&) { throw AssertStop{}; });
  EXPECT_THROW(c.s.call(kFree, {0}), AssertStop);
  EXPECT_EQ(c.s.calls_to(fn::assert_).at(0).arg(4), 252u);
  EXPECT_EQ(c.s.calls_to(fn::assert_).at(0).arg(5), 0x804D37C4u);
}

TEST(Archive, ArchivesFromTheDiscCache) {
  struct Case {
    u32 function;
    u32 cached;
    u32 out;
  };
  for (const u32 function : {kCached, kCachedSymbols, kCachedReport}) {
    for (const u32 cached : {0u, 0x80630000u}) {
      for (const u32 out : {0u, 0x80490100u}) {
        SCOPED_TRACE(fmt::format("{:#x} cached {:#x} out {:#x}", function, cached, out));
        Archives a;
        a.s.stub(kInit);
        // A nonzero answer is the archive the disc cache holds; 0 sends the routine down the
        // loading path.
        a.s.answer(kDvdByName, cached);
        a.s.fixture.set_u32(0x80490100, 0xEEEEEEEE);
        if (function == kCached)
          a.call(function, {out, kName});
        else
          a.call(function, {out, kName, 0x80490000, 0x80470100, 0});
        // The result tells the caller where the archive came from: 1 for the cache, 0 for a fresh
        // load. The archive itself goes out through the first argument, which may be 0 if it is
        // not wanted.
        EXPECT_EQ(a.s.r3(), cached ? 1u : 0u);
        const u32 archive = cached ? cached : kArchive;
        EXPECT_EQ(a.s.word(0x80490100), out ? archive : 0xEEEEEEEE);
        EXPECT_EQ(a.s.calls_to(kDvdByName).at(0).arg(3), kName);
        EXPECT_EQ(a.s.calls_to(kGetSize).size(), cached ? 0u : 1u);
        if (function != kCached) {
          EXPECT_EQ(a.s.word(0x80490000), 0x80471100u);
          EXPECT_EQ(a.s.calls_to(fn::ArchiveGetPublicAddress).at(0).arg(3), archive);
        }
        if (!cached) {
          // The size word is in the routine's own frame: at offset 24 of 48 bytes in kCached,
          // which is kStackTop - 24, and at 120 of 176 in the two list routines, which is
          // kStackTop - 56.
          EXPECT_EQ(a.s.calls_to(kLoadTo).at(0).arg(5),
                    testing::kStackTop - (function == kCached ? 48 - 24 : 176 - 120));
        }
      }
    }
  }
}

// ---- relocation ------------------------------------------------------------------

struct RelocCase {
  const char* what;
  std::vector<u32> header;  // file size, data size, relocations, publics, externs
  // The size passed by the caller, which has to equal the first header word.
  u32 size;
  // The amount added to each data word named in the relocation table.
  u32 displacement;
  // 0 on success, 0xFFFFFFFF when the image is refused.
  u32 result;
  std::vector<std::pair<u32, u32>> record;  // offset, word
};

// The expected pointers follow from the header. In the full file, data starts at 32, relocations
// at 32 + 0x20 = 64, publics at 64 + 2 * 4 = 72, externs at 72 + 8 = 80 and names at 80 + 8 = 88.
// An empty section gets pointer 0, and so do the names when the file ends at 88 (0x58).
TEST(Archive, Relocation) {
  // Image: data of 0x20 bytes, two relocations (offsets 4 and 0x10), one public, one extern, names.
  const RelocCase cases[] = {
      {"a full file",
       {0x80, 0x20, 2, 1, 1},
       0x80,
       0x1000,
       0,
       {{0x20, kImage + 32},
        {0x24, kImage + 64},
        {0x28, kImage + 72},
        {0x2C, kImage + 80},
        {0x30, kImage + 88},
        {0x3C, 1},
        {0x40, 0}}},
      {"no data section and no relocations",
       {0x50, 0, 0, 1, 1},
       0x50,
       0x1000,
       0,
       {{0x20, 0}, {0x24, 0}, {0x28, kImage + 32}, {0x2C, kImage + 40}, {0x30, kImage + 48}}},
      {"the file ends exactly at the extern table",
       {0x58, 0x20, 2, 1, 1},
       0x58,
       0,
       0,
       {{0x20, kImage + 32}, {0x24, kImage + 64}, {0x28, kImage + 72}, {0x2C, kImage + 80}, {0x30, 0}}},
      {"a size mismatch", {0x80, 0x20, 2, 1, 1}, 0x84, 0x1000, 0xFFFFFFFF, {{0x20, 0}, {0x24, 0}, {0x3C, 1}}},
  };
  for (const RelocCase& k : cases) {
    SCOPED_TRACE(k.what);
    Archives a;
    // These two stubs do the real work on guest memory, since the checks below read the cleared
    // record and the copied header.
    a.s.fixture.stub(fn::memset, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < cpu.regs.gpr[5]; ++i) rt::write8(cpu, cpu.regs.gpr[3] + i, u8(cpu.regs.gpr[4]));
    });
    a.s.fixture.stub(fn::memcpy, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < cpu.regs.gpr[5]; ++i)
        rt::write8(cpu, cpu.regs.gpr[3] + i, rt::read8(cpu, cpu.regs.gpr[4] + i));
    });
    // The record is 68 bytes, so its last word is at 0x40. Filling it with junk first means that
    // an expected 0 must have been written by the call.
    a.s.fixture.set_bytes(kArchive, std::vector<u8>(68, 0x5C));
    // The header is eight words long but five have a meaning here; the others get a marker so that
    // a short copy is noticed.
    for (u32 i = 0; i < 8; ++i) a.s.fixture.set_u32(kImage + 4 * i, i < k.header.size() ? k.header[i] : 0x1234);
    const u32 data = k.header[1] ? kImage + 32 : 0;
    const u32 table = kImage + 32 + k.header[1];
    a.s.fixture.set_u32(table, 4);
    a.s.fixture.set_u32(table + 4, 0x10);
    // Without a data section this is also the table's address, and the next store overwrites the
    // second entry. That does no harm, because the relocation count is 0 in that case.
    const u32 base = data ? data : kImage + 32;  // where the data words would lie
    a.s.fixture.set_u32(base + 4, 0x00000100);
    a.s.fixture.set_u32(base + 0x10, 0x00000200);
    // This offset is not in the table, so the word must keep its value.
    a.s.fixture.set_u32(base + 8, 0x00000300);
    a.s.call(kRelocate, {kArchive, kImage, k.size, k.displacement});
    EXPECT_EQ(a.s.r3(), k.result);
    for (const auto& [off, value] : k.record) EXPECT_EQ(a.s.word(kArchive + off), value) << std::hex << off;
    // The header copy is expected after a size mismatch too, so it has to come before the size
    // check.
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(a.s.word(kArchive + 4 * i), a.s.word(kImage + 4 * i)) << i;
    if (k.result == 0 && data) {
      // The displacement alone is added, not the image address: 0x100 becomes 0x1100 when it is
      // 0x1000.
      EXPECT_EQ(a.s.word(data + 4), 0x100 + k.displacement);
      EXPECT_EQ(a.s.word(data + 0x10), 0x200 + k.displacement);
      EXPECT_EQ(a.s.word(data + 8), 0x300u);
    }
    // A refused image is reported with both sizes, 0x80 and 0x84, and its data words stay
    // unrelocated.
    if (k.result) {
      const auto report = a.s.calls_to(fn::OSReport).at(0);
      EXPECT_EQ(report.arg(3), 0x803BA5F0u);
      EXPECT_EQ(report.arg(4), k.header[0]);
      EXPECT_EQ(report.arg(5), k.size);
      EXPECT_FALSE(report.float_args());
      EXPECT_EQ(a.s.word(base + 4), 0x100u);
    }
  }
  Archives z;
  // A null record is turned away before the first call, so not even memset may run on address 0.
  z.s.call(kRelocate, {0, kImage, 0x80, 0});
  EXPECT_EQ(z.s.r3(), 0xFFFFFFFFu);
  EXPECT_TRUE(z.s.fixture.calls().empty());
}

}  // namespace
}  // namespace korv::game::sub14a
