// The disc file system and the FST load: the path walk over a small FST
// (relative and absolute paths, dots, case, files before '/', the
// short-name rule), the file handles, the file-relative read with its range
// checks, its completion, and the three reads of the FST load with its
// reports. By the ports alone and in lockstep with the guest code written
// from the steps.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "sub7_dvd_scene.h"

namespace korv::game::dvd_testing {
namespace {

namespace fs {
// Addresses of the guest's own globals. bb2 and idTmp hold pointers, while bb2Record and block are
// the addresses of the objects themselves, so a test that runs cb directly must first store
// bb2Record into bb2.
constexpr u32 BootInfo = 0x804D7278, FstStart = 0x804D727C, FstStringStart = 0x804D7280, MaxEntryNum = 0x804D7284;
constexpr u32 currentDirectory = 0x804D7288, LongFileNameFlag = 0x804D728C;
constexpr u32 status = 0x804D72E0, bb2 = 0x804D72E4, idTmp = 0x804D72E8;
constexpr u32 block = 0x804A7698, bb2Record = 0x804A7660;
}  // namespace fs

constexpr u32 kFst = 0x81000000, kPath = 0x80530000, kHandle = 0x80540000, kBuffer = 0x80600000;
// Addresses of strings in the guest's data. The tests compare the pointers passed to OSVozaz, not
// the text behind them.
constexpr u32 kFileName = 0x804D5B88, kShortNameMessage = 0x80400D80, kRangeMessage = 0x80400E48;

// One FST entry before it is packed into three words. For a file the last two fields are its disc
// offset and its length; for a directory they are its parent's index and the index just past its
// subtree, which is where a walk goes to skip it.
struct Entry {
  bool dir;
  const char* name;
  u32 offset_or_parent, length_or_next;
};

// 0 root; 1 Audio/ (2 Track.dsp, 3 Sub/); 4 Map (a file); 5 map/ (6 x.bin);
// 7 abc; 8 LongFileNameWithoutDot.
const std::vector<Entry>& tree() {
  // The position in this vector is the entry number the tests expect, so an inserted entry shifts
  // the later numbers as well as the parent and next fields. The root's last field is the entry
  // count, 9. Sub is empty: it is entry 3 and its next is 4. Map and map differ in case alone, so
  // a caseless comparison matches both.
  static const std::vector<Entry> entries = {
      {true, "", 0, 9},
      {true, "Audio", 0, 4},
      {false, "Track.dsp", 0x1000, 0x200},
      {true, "Sub", 1, 4},
      {false, "Map", 0x2000, 0x10},
      {true, "map", 0, 7},
      {false, "x.bin", 0x3000, 0x20},
      {false, "abc", 0x4000, 4},
      {false, "LongFileNameWithoutDot", 0x5000, 8},
  };
  return entries;
}

// A machine holding both modules, with the tree written into guest memory and the calls that leave
// the file system stubbed. Each test starts with Audio (entry 1) as the current directory and long
// names allowed, and overrides these globals where it needs something else.
struct FsMachine : DvdMachine {
  explicit FsMachine(bool lockstep) : DvdMachine(lockstep, {"vessark/dvd/dvdfs", "vessark/dvd/fstload"}) {
    // Folds ASCII capitals and passes other values through. The comparison is signed, so a
    // sign-extended byte such as 0xFFFFFFC9 is negative and comes back unchanged.
    stub(guest::tolower, [](rt::Cpu& c) {
      const i32 v = i32(c.regs.gpr[3]);
      c.regs.gpr[3] = (v >= 'A' && v <= 'Z') ? u32(v + 32) : u32(v);
    });
    for (const u32 a :
         {guest::OSVozaz, guest::OSReport, guest::OSSetArenaHi, guest::DVDReset, guest::DVDCancel, kRequestCallback})
      stub(a);
    // The results the callers depend on by default. A test that needs another answer replaces the
    // stub after construction, as the DVDClose test does.
    stub_result(guest::OSGetArenaHi, 0x81700000);
    stub_result(guest::DVDReadAbsAsyncPrio, 0);
    stub_result(guest::DVDReadAbsAsyncForBS, 1);
    stub_result(guest::DVDReadDiskID, 1);
    // The FST in memory, latched as __DVDFSInit would.
    const std::vector<Entry>& entries = tree();
    // The string table starts right after the 12-byte entries: nine of them take 108 bytes, so it
    // lies at 0x8100006C.
    const u32 strings = kFst + 12 * u32(entries.size());
    u32 name = 0;
    for (u32 i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      // The first word packs the directory flag into the top byte and the name's offset in the
      // string table into the lower 24 bits.
      set_u32(kFst + 12 * i, (e.dir ? 0x01000000u : 0u) | name);
      set_u32(kFst + 12 * i + 4, e.offset_or_parent);
      set_u32(kFst + 12 * i + 8, e.length_or_next);
      for (const char* p = e.name;; ++p) {
        // The terminator is stored before the loop ends, and name moves past it, so the next name
        // starts on its own byte. "Audio" takes six bytes, which puts "Track.dsp" six bytes after
        // it.
        set_u8(strings + name++, u8(*p));
        if (*p == 0) break;
      }
    }
    set_u32(fs::FstStart, kFst);
    set_u32(fs::FstStringStart, strings);
    set_u32(fs::MaxEntryNum, u32(entries.size()));
    set_u32(fs::currentDirectory, 1);
    set_u32(fs::LongFileNameFlag, 1);
    // Empties the call record, so that the exact call lists in the tests start from the code under
    // test.
    forget_calls();
  }
  // Writes the path with its terminator to kPath and returns the result as signed, so a failed
  // lookup reads as -1. The calls of successive conversions add up on the same machine.
  i32 convert(const std::string& path) {
    for (u32 i = 0; i <= path.size(); ++i) set_u8(kPath + i, i < path.size() ? u8(path[i]) : 0);
    return i32(call(guest::DVDConvertPathToEntrynum, {kPath}));
  }
};

// ---- DVDConvertPathToEntrynum -----------------------------------------------------------------

TEST(DvdConvertPath, WalksTheFstFromTheCurrentDirectoryOrTheRoot) {
  struct Case {
    const char* path;
    i32 entry;
  };
  // The less obvious rows: an empty component goes back to the root, so "/Audio//abc" finds entry
  // 7. "/Map" stops at the file, entry 4, but "/Map/x.bin" passes over it, because a file cannot
  // stand before '/', and goes through the directory map to 6. For the same reason "/abc/" fails.
  // Dots count as such only as a whole component, so ".x" is looked up as a name. "/ab" and
  // "/abcd" show that a prefix does not match in either direction.
  const Case cases[] = {
      {"", 1},
      {"/", 0},
      {".", 1},
      {"..", 0},
      {"./Track.dsp", 2},
      {"../Map", 4},
      {"Track.dsp", 2},
      {"TRACK.DSP", 2},
      {"track.dSP", 2},
      {"/Audio/", 1},
      {"/Audio", 1},
      {"Sub", 3},
      {"Sub/..", 1},
      {"/Audio/Sub/../Track.dsp", 2},
      {"/Audio//abc", 7},
      {"//abc", 7},
      {"/Map", 4},
      {"/Map/x.bin", 6},
      {"/MAP/X.BIN", 6},
      {"/abc", 7},
      {"/ab", -1},
      {"/abcd", -1},
      {"/Nothing", -1},
      {"/Audio/Track.dsp/", -1},
      {"/Audio/Track.dsp/x", -1},
      {"/abc/", -1},
      {"Map", -1},
      {"/LongFileNameWithoutDot", 8},
      {".x", -1},
      {"..x", -1},
      {"/Audio/Sub/", 3},
      {"/Audio/Sub/x", -1},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("\"{}\" ({})", c.path, way.name));
      FsMachine m(way.lockstep);
      EXPECT_EQ(m.convert(c.path), c.entry);
      // Long names are allowed here, so even the failed lookups must end without a report.
      EXPECT_TRUE(m.calls_to(guest::OSVozaz).empty());
    }
  }
}

TEST(DvdConvertPath, ComparesTheNamesThroughTolowerByteByByte) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    FsMachine m(way.lockstep);
    // Starts at the root so that the walk passes entries of both kinds before it reaches abc.
    m.set_u32(fs::currentDirectory, 0);
    EXPECT_EQ(m.convert("abc"), 7);
    // The root's children up to abc, the FST's byte first: Audio (equal in
    // its first byte), then the file Map, the directory map, and abc in
    // full; Audio's and map's subtrees are skipped.
    std::vector<u32> args;
    // Taking the arguments in call order pins both the order of the entries visited and the point
    // where each comparison stops. The terminators never go through tolower, so the list ends with
    // the pair for 'c'.
    for (const StubCall& c : m.calls_to(guest::tolower)) args.push_back(c.arg(3));
    EXPECT_EQ(args, (std::vector<u32>{'A', 'a', 'u', 'b', 'M', 'a', 'm', 'a', 'a', 'a', 'b', 'b', 'c', 'c'}));
  }
}

TEST(DvdConvertPath, PassesBytesAboveSeventyFSignExtended) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    FsMachine m(way.lockstep);
    m.set_u32(fs::currentDirectory, 0);
    EXPECT_EQ(m.convert("\xC9t"), -1);
    const std::vector<StubCall> calls = m.calls_to(guest::tolower);
    // Each compared pair calls tolower with the FST's byte first and the path's byte second, so
    // calls[1] carries the first path byte. 0xC9 read as a signed char becomes 0xFFFFFFC9.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[1].arg(3), 0xFFFFFFC9u);
  }
}

TEST(DvdConvertPath, TheShortNameRuleStopsIllegalNames) {
  struct Case {
    const char* path;
    bool illegal;
  };
  // The rule allows at most eight characters before the dot, at most three after it, one dot and
  // no space. "ABCDEFGHI.TXT" has nine before the dot and "A.BCDE" four after it. A name without a
  // dot has no such limit, so the twelve letters of "ABCDEFGHIJKL" pass, and ".ABC" passes with
  // nothing before its dot.
  const Case cases[] = {
      {"ABCDEFGH.TXT", false},
      {"ABCDEFGHI.TXT", true},
      {"A.B.C", true},
      {"A.BCDE", true},
      {"A.BCD", false},
      {"A B", true},
      {"ABCDEFGHIJKL", false},
      {"/Audio/A B/x", true},
      {".ABC", false},
      {"Track.dsp", false},
      {"/Audio/Track.dsp", false},
  };
  for (const Case& c : cases) {
    for (const u32 flag : {0u, 1u}) {
      for (const Way& way : driver_testing::kWays) {
        SCOPED_TRACE(fmt::format("\"{}\", long names {} ({})", c.path, flag, way.name));
        FsMachine m(way.lockstep);
        m.set_u32(fs::LongFileNameFlag, flag);
        m.convert(c.path);
        const std::vector<StubCall> vozaz = m.calls_to(guest::OSVozaz);
        // The rule applies only while the long-name flag is zero; with the flag set, the same
        // paths must give no report.
        if (c.illegal && flag == 0) {
          ASSERT_EQ(vozaz.size(), 1u);
          EXPECT_EQ(vozaz[0].arg(3), kFileName);
          EXPECT_EQ(vozaz[0].arg(4), 376u);
          EXPECT_EQ(vozaz[0].arg(5), kShortNameMessage);
          // The report gets the start of the whole path, not of the offending component: for
          // "/Audio/A B/x" it is still kPath.
          EXPECT_EQ(vozaz[0].arg(6), kPath);
          EXPECT_FALSE(vozaz[0].float_args());
        } else {
          EXPECT_TRUE(vozaz.empty());
        }
      }
    }
  }
}

TEST(DvdConvertPath, AfterAnIllegalNameTheWalkGoesOnFromWhereTheScanStopped) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    FsMachine m(way.lockstep);
    m.set_u32(fs::LongFileNameFlag, 0);
    // 'Track.dsp.x' stops at the second dot: the component 'Track.dsp'
    // followed by more, and the file of that name cannot stand before more.
    EXPECT_EQ(m.convert("Track.dsp.x"), -1);
    // The OSVozaz stub returns, which is what lets the walk carry on after the report and reach a
    // result.
    EXPECT_EQ(m.calls_to(guest::OSVozaz).size(), 1u);
    // A space does not stop the scan: 'x y' is searched in full.
    EXPECT_EQ(m.convert("x y"), -1);
    // The count includes the report of the first conversion, so two means one more for "x y".
    EXPECT_EQ(m.calls_to(guest::OSVozaz).size(), 2u);
  }
}

// ---- __DVDFSInit, DVDFastOpen, DVDClose -------------------------------------------------------

TEST(DvdFsInit, LatchesTheFstFromTheBootInformation) {
  // One boot state: the FST's address, the entry count in its root, and the string table address
  // expected from them.
  struct Case {
    u32 fst, entries;
    u32 strings;
  };
  // The string table address is fst + 12 * entries in 32 bits. 0x40000000 entries wrap to an added
  // 0, and 0x20000000 entries add 0x80000000, which turns 0x81100000 into 0x01100000. With no FST,
  // the old value 0x5555 must stay.
  for (const Case& c : {Case{0x81100000, 9, 0x81100000 + 108}, Case{0x81100000, 0x40000000, 0x81100000},
                        Case{0x81100000, 0x20000000, 0x01100000}, Case{0, 9, 0x5555}}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("FST at {:08X} with {:#x} entries ({})", c.fst, c.entries, way.name));
      FsMachine m(way.lockstep);
      // Seeds values the function would not produce, so the checks can tell a written global from
      // one left alone.
      m.set_u32(fs::BootInfo, 0);
      m.set_u32(fs::MaxEntryNum, 0x5555);
      m.set_u32(fs::FstStringStart, 0x5555);
      m.set_u32(0x80000038, c.fst);
      // The entry count is the third word of the root entry. With a null FST there is no root to
      // fill in.
      if (c.fst != 0) m.set_u32(c.fst + 8, c.entries);
      m.call(guest::__DVDFSInit);
      EXPECT_EQ(m.u32_at(fs::BootInfo), 0x80000000u);
      // The FST address is stored even when it is null; the entry count and the string table are
      // skipped in that case.
      EXPECT_EQ(m.u32_at(fs::FstStart), c.fst);
      EXPECT_EQ(m.u32_at(fs::MaxEntryNum), c.fst ? c.entries : 0x5555u);
      EXPECT_EQ(m.u32_at(fs::FstStringStart), c.strings);
      EXPECT_TRUE(m.calls().empty());
    }
  }
}

TEST(DvdFastOpen, OpensFilesOnlyAndLeavesTheHandleAloneOtherwise) {
  struct Case {
    u32 index;
    bool opens;
  };
  // Index 9 is the first past the end, since valid indices are below MaxEntryNum. 0x80000002 must
  // fail on its range: times 12 it wraps to 24, the offset of entry 2, so an address computed
  // without the check would land on a real file.
  for (const Case& c : {Case{2, true}, Case{8, true}, Case{0, false}, Case{1, false}, Case{9, false}, Case{100, false},
                        Case{0xFFFFFFFF, false}, Case{0x80000002, false}}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("index {:#x} ({})", c.index, way.name));
      FsMachine m(way.lockstep);
      // The pattern covers the whole 60-byte handle, so a stray write shows up as a changed byte.
      m.fill(kHandle, 60, 0xAB);
      EXPECT_EQ(m.call(guest::DVDFastOpen, {c.index, kHandle}), c.opens ? 1u : 0u);
      if (c.opens) {
        const Entry& e = tree()[c.index];
        // The file's disc offset goes to 48 and its length to 52; the words at 56 and 12 are
        // cleared. The words at 8 and 16, on either side of 12, must keep the pattern.
        EXPECT_EQ(m.u32_at(kHandle + 48), e.offset_or_parent);
        EXPECT_EQ(m.u32_at(kHandle + 52), e.length_or_next);
        EXPECT_EQ(m.u32_at(kHandle + 56), 0u);
        EXPECT_EQ(m.u32_at(kHandle + 12), 0u);
        EXPECT_EQ(m.u32_at(kHandle + 8), 0xABABABABu);
        EXPECT_EQ(m.u32_at(kHandle + 16), 0xABABABABu);
      } else {
        EXPECT_EQ(m.bytes_at(kHandle, 60), std::vector<u8>(60, 0xAB));
      }
      EXPECT_TRUE(m.calls().empty());
    }
  }
}

TEST(DvdClose, CancelsTheHandlesRequestAndAlwaysSucceeds) {
  // DVDClose returns 1 whatever DVDCancel gives, so a caller cannot learn from it that the cancel
  // failed.
  for (const u32 cancel_result : {0u, 0xFFFFFFFFu, 1u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("DVDCancel gives {:#x} ({})", cancel_result, way.name));
      FsMachine m(way.lockstep);
      m.stub_result(guest::DVDCancel, cancel_result);
      EXPECT_EQ(m.call(guest::DVDClose, {kHandle}), 1u);
      ASSERT_EQ(m.call_targets(), std::vector<u32>{guest::DVDCancel});
      EXPECT_EQ(m.calls()[0].arg(3), kHandle);
    }
  }
}

// ---- DVDReadAsyncPrio and cbForReadAsync ------------------------------------------------------

TEST(DvdReadAsync, ChecksTheRangeThenReadsRelativeToTheFile) {
  // lines holds the line numbers expected in the OSVozaz reports, in call order; empty means the
  // range is accepted.
  struct Case {
    const char* what;
    u32 offset, length;
    std::vector<u32> lines;
  };
  const Case cases[] = {
      {"inside", 0, 0x100, {}},
      {"up to the end", 0x100, 0x100, {}},
      {"31 bytes past the end", 0x100, 0x11F, {}},
      {"32 bytes past the end", 0x100, 0x120, {745}},
      {"at the end", 0x200, 0, {739}},
      {"the last byte", 0x1FF, 1, {}},
      {"a negative offset", 0xFFFFFFFF, 0x10, {739}},
      {"both wrong", 0x7FFFFFFF, 0x7FFFFFFF, {739, 745}},
      {"a length wrapping to a small end", 0x10, 0xFFFFFFF8, {}},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      FsMachine m(way.lockstep);
      m.set_u32(kHandle + 48, 0x00123400);
      m.set_u32(kHandle + 52, 0x200);
      m.set_u32(kHandle + 56, 0);
      // The arguments are handle, buffer, length, offset, callback and priority; the length comes
      // before the offset, unlike in the Case.
      EXPECT_EQ(m.call(guest::DVDReadAsyncPrio, {kHandle, kBuffer, c.length, c.offset, kRequestCallback, 3}), 1u);
      std::vector<u32> lines;
      for (const StubCall& v : m.calls_to(guest::OSVozaz)) {
        lines.push_back(v.arg(4));
        EXPECT_EQ(v.arg(3), kFileName);
        EXPECT_EQ(v.arg(5), kRangeMessage);
        EXPECT_FALSE(v.float_args());
      }
      EXPECT_EQ(lines, c.lines);
      const std::vector<StubCall> reads = m.calls_to(guest::DVDReadAbsAsyncPrio);
      // One read is queued in every case, also after a report, because the stubbed OSVozaz
      // returns.
      ASSERT_EQ(reads.size(), 1u);
      EXPECT_EQ(m.call_targets().back(), guest::DVDReadAbsAsyncPrio);
      EXPECT_EQ(reads[0].arg(3), kHandle);
      EXPECT_EQ(reads[0].arg(4), kBuffer);
      EXPECT_EQ(reads[0].arg(5), c.length);
      // The file's start at 48 turns the file-relative offset into a disc offset; a negative
      // offset wraps, giving 0x001233FF for 0xFFFFFFFF.
      EXPECT_EQ(reads[0].arg(6), 0x00123400 + c.offset);
      EXPECT_EQ(reads[0].arg(7), guest::cbForReadAsync);
      EXPECT_EQ(reads[0].arg(8), 3u);
      // The read is given cbForReadAsync, and the caller's function is parked in the handle at 56,
      // where the completion finds it. The handle must therefore stay in place until the read has
      // finished.
      EXPECT_EQ(m.u32_at(kHandle + 56), kRequestCallback);
    }
  }
}

TEST(DvdReadAsync, TheCompletionCallsTheCallerWithTheResultAndTheHandle) {
  for (const u32 callback : {kRequestCallback, 0u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("callback {:08X} ({})", callback, way.name));
      FsMachine m(way.lockstep);
      // Sets up what DVDReadAsyncPrio would have left behind, so the completion runs on its own. A
      // null callback is allowed and means no call.
      m.set_u32(kHandle + 56, callback);
      m.call(guest::cbForReadAsync, {0xFFFFFFFD, kHandle});
      if (callback) {
        ASSERT_EQ(m.call_targets(), std::vector<u32>{kRequestCallback});
        EXPECT_EQ(m.calls()[0].arg(3), 0xFFFFFFFDu);
        EXPECT_EQ(m.calls()[0].arg(4), kHandle);
      } else {
        EXPECT_TRUE(m.calls().empty());
      }
    }
  }
}

TEST(DvdReadAsync, TheCompletionClearsTheCallbacksLowBits) {
  // Runs the port alone. A PowerPC branch through a register ignores the two lowest bits of the
  // target, so the port has to mask them to reach the same address.
  FsMachine m(false);
  m.set_u32(kHandle + 56, kRequestCallback | 3);
  m.call(guest::cbForReadAsync, {4, kHandle});
  EXPECT_EQ(m.call_targets(), std::vector<u32>{kRequestCallback});
}

// ---- The FST load -----------------------------------------------------------------------------

TEST(DvdFstLoad, TheCallbackReadsTheBootBlockThenTheFstAndStartsOverOnMinusFour) {
  struct Case {
    const char* what;
    i32 result;
    u32 status;
    std::vector<u32> calls;
    u32 status_after;
  };
  // A positive result moves the load on: status 0 to 1 starts the boot block read, and 1 to 2
  // starts the FST read. From 2 upwards nothing follows. Minus four resets the drive, asks for the
  // identity again and puts status back to 0, whatever stage was reached. Zero and the other
  // errors change nothing.
  const Case cases[] = {
      {"the identity arrived", 32, 0, {guest::DVDReadAbsAsyncForBS}, 1},
      {"the boot block arrived", 1, 1, {guest::DVDReadAbsAsyncForBS}, 2},
      {"the FST arrived", 0x1240, 2, {}, 2},
      {"a later result", 5, 7, {}, 7},
      {"the cover was opened", -4, 2, {guest::DVDReset, guest::DVDReadDiskID}, 0},
      {"zero", 0, 1, {}, 1},
      {"fatal", -1, 1, {}, 1},
      {"canceled", -3, 0, {}, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      FsMachine m(way.lockstep);
      m.set_u32(fs::status, c.status);
      m.set_u32(fs::bb2, fs::bb2Record);
      m.set_u32(fs::idTmp, 0x816FFF40);
      // The boot record gives cb the FST's disc offset at 4, its length at 8 and its destination
      // at 16.
      m.set_u32(fs::bb2Record + 4, 0x00234560);
      m.set_u32(fs::bb2Record + 8, 0x00001234);
      m.set_u32(fs::bb2Record + 16, 0x81300000);
      m.call(guest::cb, {u32(c.result), fs::block});
      EXPECT_EQ(m.call_targets(), c.calls);
      EXPECT_EQ(m.u32_at(fs::status), c.status_after);
      for (const StubCall& call : m.calls()) {
        if (call.target == guest::DVDReadAbsAsyncForBS) {
          EXPECT_EQ(call.arg(3), fs::block);
          EXPECT_EQ(call.arg(4), c.status == 0 ? fs::bb2Record : 0x81300000u);
          // The length is rounded up to a multiple of 32, so 0x1234 is read as 0x1240. The boot
          // block is a fixed 32 bytes from disc offset 0x420.
          EXPECT_EQ(call.arg(5), c.status == 0 ? 32u : 0x1240u);
          EXPECT_EQ(call.arg(6), c.status == 0 ? 0x420u : 0x00234560u);
          EXPECT_EQ(call.arg(7), guest::cb);
        }
        if (call.target == guest::DVDReadDiskID) {
          EXPECT_EQ(call.arg(3), fs::block);
          EXPECT_EQ(call.arg(4), 0x816FFF40u);
          EXPECT_EQ(call.arg(5), guest::cb);
        }
      }
    }
  }
}

TEST(DvdFstLoad, ReadsTheIdentityWaitsForTheDriveInstallsTheFstAndReports) {
  for (const u8 streaming : {u8(0), u8(0x80)}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("streaming {} ({})", streaming, way.name));
      FsMachine m(way.lockstep);
      // The identity buffer lies 12 bytes into a 96-byte stack frame, rounded up to 32: 12 + 31 =
      // 43. With a stack top aligned to 32 this is the top minus 64. The value depends on the
      // frame's size, so the port has to keep the guest's frame layout.
      const u32 id_tmp = (testing::kStackTop - 96 + 43) & ~31u;
      // The identity arrives in the frame; the bb2 record is already there.
      const std::vector<u8> id = {0xC7, 'Z', 'L', 'E', '0', 0x91, 0x85, 0x7F, streaming};
      // Fills the identity at once and does not run cb, so no later read is queued; this is why
      // the boot record's fields are set by hand below. Bytes past the listed nine get a
      // recognisable filler.
      m.stub(guest::DVDReadDiskID, [&](rt::Cpu& c) {
        for (u32 i = 0; i < 32; ++i) rt::write8(c, c.regs.gpr[4] + i, i < id.size() ? id[i] : u8(0x20 + i));
        c.regs.gpr[3] = 1;
      });
      // The load polls until the drive status is 0, so two busy answers and one 0 make exactly
      // three polls, matching the call list below.
      std::vector<u32> drive = {1, 1, 0};
      m.stub(guest::DVDGetDriveStatus, [&drive, n = 0u](rt::Cpu& c) mutable { c.regs.gpr[3] = drive[n++]; });
      m.set_u32(fs::bb2Record + 12, 0x00010000);
      m.set_u32(fs::bb2Record + 16, 0x81300000);
      m.call(guest::__fstLoad);
      EXPECT_EQ(m.u32_at(fs::idTmp), id_tmp);
      EXPECT_EQ(m.u32_at(fs::bb2), fs::bb2Record);
      const std::vector<u32> expected = {
          guest::OSGetArenaHi,      guest::DVDReset,          guest::DVDReadDiskID, guest::DVDGetDriveStatus,
          guest::DVDGetDriveStatus, guest::DVDGetDriveStatus, guest::memcpy,        guest::OSReport,
          guest::OSReport,          guest::OSReport,          guest::OSReport,      guest::OSReport,
          guest::OSReport,          guest::OSReport,          guest::OSSetArenaHi};
      EXPECT_EQ(m.call_targets(), expected);
      const StubCall read = m.calls_to(guest::DVDReadDiskID).at(0);
      EXPECT_EQ(read.arg(3), fs::block);
      EXPECT_EQ(read.arg(4), id_tmp);
      EXPECT_EQ(read.arg(5), guest::cb);
      const StubCall copy = m.calls_to(guest::memcpy).at(0);
      // The identity is copied to the start of low memory after the wait, because the read may
      // still be filling the buffer before the drive is idle.
      EXPECT_EQ(copy.arg(3), 0x80000000u);
      EXPECT_EQ(copy.arg(4), id_tmp);
      EXPECT_EQ(copy.arg(5), 32u);
      // The FST's address and its maximum length, from 16 and 12 of the boot record, are published
      // at 0x38 and 0x3C, where __DVDFSInit later reads the address.
      EXPECT_EQ(m.u32_at(0x80000038), 0x81300000u);
      EXPECT_EQ(m.u32_at(0x8000003C), 0x00010000u);
      EXPECT_EQ(m.u8_at(0x80000000), 0xC7u);
      const std::vector<StubCall> reports = m.calls_to(guest::OSReport);
      ASSERT_EQ(reports.size(), 7u);
      // The expected arguments of each report, the format's address first. The characters of the
      // identity are passed as signed, so 0xC7 becomes 0xFFFFFFC7 and 0x91 becomes 0xFFFFFF91,
      // while the next two bytes, 0x85 and 0x7F, are passed unsigned. The streaming byte selects
      // one of two strings.
      const std::vector<std::vector<u32>> args = {
          {0x80400FF0},
          {0x80400FD8, 0xFFFFFFC7, 'Z', 'L', 'E'},
          {0x80400FF4, '0', 0xFFFFFF91},
          {0x8040100C, 0x85},
          {0x80401020, 0x7F},
          {0x80401034, streaming ? 0x804D5BA0u : 0x804D5B9Cu},
          {0x80400FF0},
      };
      for (std::size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(fmt::format("report {}", i));
        for (std::size_t a = 0; a < args[i].size(); ++a) EXPECT_EQ(reports[i].arg(u32(3 + a)), args[i][a]);
        EXPECT_FALSE(reports[i].float_args());
      }
      // The arena's top is lowered to the FST's address, which keeps later allocations from the
      // arena below the table.
      EXPECT_EQ(m.calls_to(guest::OSSetArenaHi).at(0).arg(3), 0x81300000u);
    }
  }
}

}  // namespace
}  // namespace korv::game::dvd_testing
