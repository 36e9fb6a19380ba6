// Game file access: full names with the language's extension, lengths by
// entry number and name, whole-file requests rounded to 32 bytes with the
// request type of the destination, and the synchronous loads that poll the
// completion flag.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub14a_fixture.h"

namespace korv::game::sub14a {
namespace {

// The completion flag: the callback stores 1 here, and the synchronous loads wait on it.
constexpr u32 kCancel = 0x804D63C8;
// The full name is built in this fixed buffer, and its address is both the result of the name
// function and the path given to the entry lookup.
constexpr u32 kResult = 0x80432058;
constexpr u32 kName = 0x80470000;
// The first takes a heap number and a size and answers with a block; the second takes a name and
// answers with the address of a preloaded copy, or 0 when there is none.
constexpr u32 kHeapAlloc = 0x80015BD0, kDvdByName = 0x8001819C;

namespace at {
constexpr u32 Done = 0x8001615C, DiscIsDone = 0x800161A0, Sync = 0x800161C4, FullName = 0x80016204;
constexpr u32 Length = 0x8001634C, Size = 0x800163D8, LoadEntry = 0x800164A4, LoadName = 0x80016580;
constexpr u32 LoadTo = 0x8001668C, LoadHeap0 = 0x80016760, LoadHeap = 0x800168A0;
}  // namespace at

// The file unit with its callees; the disc reports `length` for every file.
struct World {
  // Sets the defaults of a file that is found and opens. A test replaces one by giving the same
  // function another answer or stub before its call.
  World() : s({"vantor/lb/lbfile"}) {
    for (const u32 f : {fn::OSReport, fn::assert_, fn::strcpy, fn::DVDClose, fn::OSRestoreInterrupts})
      s.stub(f);
    // A recognizable value, so that a test can tell whether the interrupt state returned here is
    // the one handed back to the restore.
    s.answer(fn::OSDisableInterrupts, 0x51);
    s.answer(fn::IsSettingUS, 0);
    s.answer(fn::IsSavedLanguageUS, 1);
    s.answer(fn::DVDConvertPathToEntrynum, 0x123);
    // The disc driver's open fills the record's length word.
    s.fixture.stub(fn::DVDFastOpen, [this](rt::Cpu& cpu) {
      // The record's address comes in r4. `length` and `opened` are read when the guest opens the
      // file, so a test may still change them after construction.
      rt::write32(cpu, cpu.regs.gpr[4] + 52, length);
      cpu.regs.gpr[3] = opened;
    });
    // The completion arrives on the third poll.
    s.fixture.stub(fn::lb_800195D0, [this](rt::Cpu& cpu) {
      // The equality holds once per World, so a second synchronous load in the same World would
      // get no completion; tests build a fresh World for each load.
      if (++polls == 3) rt::write32(cpu, kCancel, 1);
    });
    s.stub(fn::TUL_DevComRequest);
  }
  void name(const std::string& text) {
    // The guest reads a C string, so the terminating zero has to be written along with the
    // characters.
    std::vector<u8> bytes(text.begin(), text.end());
    bytes.push_back(0);
    s.fixture.set_bytes(kName, bytes);
  }
  std::string result_bytes(u32 n) {
    std::string out;
    for (u32 i = 0; i < n; ++i) out += char(s.byte(kResult + i));
    return out;
  }
  // The stubs capture `this`; in a copy they would still read and count in the original object.
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  Services s;
  u32 length = 3;
  u32 opened = 1;
  int polls = 0;
};

// Inheriting from World lets a test body use `s`, `length` and `name` directly for its first
// scenario; further scenarios use local Worlds so that call logs and poll counts start afresh.
class Files : public ::testing::Test, public World {};

TEST_F(Files, FullNameTakesTheExtensionOfTheLanguage) {
  // The first dot decides. A name without one gets a dot and the extension of the saved language,
  // a name ending in one gets that of the current setting, and a name with its own extension is
  // copied whole from the source by strcpy.
  struct Case {
    const char* name;
    u32 setting_us, saved_us;
    // strcpy is a stub that copies nothing, so the buffer shows just the bytes stored one by one
    // before it: "PlKb" for "PlKb.dat", but "PlKb." where an extension is to follow.
    std::string copied;  // the bytes written into the result buffer
    // The extension goes right behind the dot: four letters and a dot put it at kResult + 5, and
    // an empty name at kResult + 1.
    u32 strcpy_dest, strcpy_source;
    u32 setting_calls, saved_calls;
  };
  const Case cases[] = {
      {"PlKb", 0, 1, "PlKb.", kResult + 5, 0x804D37B0, 0, 1},
      {"PlKb", 1, 0, "PlKb.", kResult + 5, 0x804D37B4, 0, 1},
      {"PlKb.", 1, 0, "PlKb.", kResult + 5, 0x804D37B0, 1, 0},
      {"PlKb.", 0, 1, "PlKb.", kResult + 5, 0x804D37B4, 1, 0},
      {"PlKb.dat", 1, 1, "PlKb", kResult, kName, 0, 0},
      {"A.b.c", 0, 0, "A", kResult, kName, 0, 0},
      {".x", 0, 0, "", kResult, kName, 0, 0},
      {"", 0, 1, ".", kResult + 1, 0x804D37B0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World t;
    t.name(c.name);
    t.s.answer(fn::IsSettingUS, c.setting_us);
    t.s.answer(fn::IsSavedLanguageUS, c.saved_us);
    // The filler differs from every expected character, so a byte that was never stored cannot
    // pass as copied.
    t.s.fixture.set_bytes(kResult, std::vector<u8>(32, 0xEE));
    t.s.call(at::FullName, {kName});
    EXPECT_EQ(t.s.r3(), kResult);
    EXPECT_EQ(t.result_bytes(u32(c.copied.size())), c.copied);
    ASSERT_EQ(t.s.calls_to(fn::strcpy).size(), 1u);
    EXPECT_EQ(t.s.calls_to(fn::strcpy)[0].arg(3), c.strcpy_dest);
    EXPECT_EQ(t.s.calls_to(fn::strcpy)[0].arg(4), c.strcpy_source);
    EXPECT_EQ(t.s.calls_to(fn::IsSettingUS).size(), c.setting_calls);
    EXPECT_EQ(t.s.calls_to(fn::IsSavedLanguageUS).size(), c.saved_calls);
    EXPECT_TRUE(t.s.calls_to(fn::assert_).empty());
  }
}

TEST_F(Files, FullNameAssertsForEveryByteBeyondTwentyNine) {
  for (const u32 n : {29u, 30u, 31u}) {
    SCOPED_TRACE(n);
    World t;
    t.name(std::string(n, 'q'));
    t.s.call(at::FullName, {kName});
    // The check runs per byte and the stubbed assertion returns, so the copy goes on: 29 bytes
    // give no assertion, 30 give one and 31 give two.
    const u32 asserts = n > 29 ? n - 29 : 0;
    ASSERT_EQ(t.s.calls_to(fn::assert_).size(), asserts);
    ASSERT_EQ(t.s.calls_to(fn::OSReport).size(), asserts);
    if (asserts == 0) continue;
    const auto report = t.s.calls_to(fn::OSReport)[0];
    EXPECT_EQ(report.arg(3), 0x803BA520u);
    EXPECT_EQ(report.arg(4), kName);
    // OSReport is variadic, and the PowerPC calling convention has the caller signal whether
    // floating-point arguments are passed; here there are none.
    EXPECT_FALSE(report.float_args());
    const auto a = t.s.calls_to(fn::assert_)[0];
    EXPECT_EQ(a.arg(3), 0x803BA508u);
    EXPECT_EQ(a.arg(4), 153u);
    EXPECT_EQ(a.arg(5), 0x804D37A8u);
    EXPECT_EQ(t.result_bytes(n), std::string(n, 'q'));  // copied all the same
    // The name has no dot, so one is added after its n bytes and the extension follows it: 30
    // bytes lead to kResult + 31.
    EXPECT_EQ(t.s.calls_to(fn::strcpy)[0].arg(3), kResult + n + 1);
  }
}

TEST_F(Files, LengthByEntryNumberAndAFailedOpen) {
  length = 0x1234567;
  s.call(at::Length, {0x42});
  EXPECT_EQ(s.r3(), 0x1234567u);
  // The record is a local of the length query, at offset 12 in a stack frame of 80 bytes, so this
  // address changes with the frame's layout.
  const u32 record = testing::kStackTop - 80 + 12;
  EXPECT_EQ(s.calls_to(fn::DVDFastOpen)[0].arg(3), 0x42u);
  EXPECT_EQ(s.calls_to(fn::DVDFastOpen)[0].arg(4), record);
  EXPECT_EQ(s.calls_to(fn::DVDClose)[0].arg(3), record);
  EXPECT_EQ(s.calls_to(fn::OSRestoreInterrupts)[0].arg(3), 0x51u);
  EXPECT_EQ(s.targets(), (std::vector<u32>{fn::OSDisableInterrupts, fn::DVDFastOpen, fn::DVDClose,
                                           fn::OSRestoreInterrupts}));

  // A failed open is reported and asserted, but since the stubbed assertion returns, the record is
  // still closed, the interrupts are restored and the record's length word is returned.
  World t;
  t.s.fixture.stub(fn::DVDFastOpen, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4] + 52, 0x99);
    cpu.regs.gpr[3] = 0;
  });
  t.s.call(at::Length, {0x43});
  EXPECT_EQ(t.s.r3(), 0x99u);
  EXPECT_EQ(t.s.targets(), (std::vector<u32>{fn::OSDisableInterrupts, fn::DVDFastOpen, fn::OSReport, fn::assert_,
                                             fn::DVDClose, fn::OSRestoreInterrupts}));
  EXPECT_EQ(t.s.calls_to(fn::OSReport)[0].arg(3), 0x803BA540u);
  EXPECT_EQ(t.s.calls_to(fn::OSReport)[0].arg(4), 0x43u);
  EXPECT_EQ(t.s.calls_to(fn::assert_)[0].arg(4), 216u);
  EXPECT_EQ(t.s.calls_to(fn::assert_)[0].arg(5), 0x804D37B8u);
}

TEST_F(Files, AnyNonzeroOpenAnswerIsAnOpenedFile) {
  // Neither value equals 1, and 0x80000000 is also negative when signed and zero in its low bits,
  // so only a test of the whole word against zero accepts both.
  for (const u32 answer : {2u, 0x80000000u}) {
    SCOPED_TRACE(answer);
    World t;
    t.opened = answer;
    t.length = 0x777;
    t.s.call(at::Length, {0x42});
    EXPECT_EQ(t.s.r3(), 0x777u);
    EXPECT_EQ(t.s.targets(), (std::vector<u32>{fn::OSDisableInterrupts, fn::DVDFastOpen, fn::DVDClose,
                                               fn::OSRestoreInterrupts}));
    World u;
    u.opened = answer;
    u.length = 0x4000;
    u.name("GrNBa");
    u.s.call(at::Size, {kName});
    EXPECT_EQ(u.s.r3(), 0x4000u);
    EXPECT_TRUE(u.s.calls_to(fn::assert_).empty());
    EXPECT_TRUE(u.s.calls_to(fn::OSReport).empty());
    // The asynchronous loads open the file inline.
    for (const bool by_name : {false, true}) {
      World v;
      v.opened = answer;
      v.length = 65;
      v.name("IfAll");
      constexpr u32 kSizeWord = 0x80471000;
      if (by_name)
        v.s.call(at::LoadName, {kName, 0x81234560, kSizeWord, 0x80017E64, 0x17});
      else
        v.s.call(at::LoadEntry, {0x77, 0x81234560, kSizeWord, 2, 0x80017E64, 0x17});
      EXPECT_EQ(v.s.word(kSizeWord), 65u) << by_name;
      // The request is rounded up to 32 bytes, (65 + 31) & ~31 = 96, while the size word keeps 65.
      EXPECT_EQ(v.s.calls_to(fn::TUL_DevComRequest).at(0).arg(6), 96u) << by_name;
      EXPECT_TRUE(v.s.calls_to(fn::assert_).empty()) << by_name;
      EXPECT_TRUE(v.s.calls_to(fn::OSReport).empty()) << by_name;
    }
  }
}

TEST_F(Files, SizeByNameAndAMissingFile) {
  length = 0x4000;
  name("GrNBa");
  s.call(at::Size, {kName});
  EXPECT_EQ(s.r3(), 0x4000u);
  // The lookup must get the completed name in the result buffer, not the caller's name without an
  // extension.
  EXPECT_EQ(s.calls_to(fn::DVDConvertPathToEntrynum)[0].arg(3), kResult);
  EXPECT_EQ(s.calls_to(fn::DVDFastOpen)[0].arg(3), 0x123u);
  EXPECT_EQ(s.calls_to(fn::DVDFastOpen)[0].arg(4), testing::kStackTop - 88 + 12);

  World t;
  t.name("GrNBa");
  t.s.answer(fn::DVDConvertPathToEntrynum, 0xFFFFFFFF);
  t.s.call(at::Size, {kName});
  const auto report = t.s.calls_to(fn::OSReport).at(0);
  EXPECT_EQ(report.arg(3), 0x803BA558u);
  EXPECT_EQ(report.arg(4), kResult);
  EXPECT_EQ(report.arg(5), 0xFFFFFFFFu);
  EXPECT_FALSE(report.float_args());
  EXPECT_EQ(t.s.calls_to(fn::assert_).at(0).arg(4), 238u);
  EXPECT_EQ(t.s.calls_to(fn::assert_).at(0).arg(5), 0x803BA574u);
  // The failed lookup's -1 is passed on to the open, because the stubbed assertion returns instead
  // of stopping the program.
  EXPECT_EQ(t.s.calls_to(fn::DVDFastOpen).at(0).arg(3), 0xFFFFFFFFu);
}

TEST_F(Files, AsynchronousLoadsRoundTheRequestAndPickTheType) {
  struct Case {
    u32 length, destination, rounded, type;
  };
  // Destinations from 0x80000000 up take type 0x21 and lower ones 0x23, with 0x7FFFFFFF as the
  // last of these. Rounding is done in 32 bits: 0xFFFFFFE1 + 31 wraps to 0, so the last row
  // requests 0 bytes.
  const Case cases[] = {{3, 0x80000000, 32, 0x21}, {64, 0x81234560, 64, 0x21}, {65, 0x7FFFFFFF, 96, 0x23},
                        {0, 0x00100000, 0, 0x23}, {0xFFFFFFE1, 0x80400000, 0, 0x21}};
  for (const Case& c : cases) {
    for (const bool by_name : {false, true}) {
      SCOPED_TRACE(fmt::format("length {} to {:#x} by {}", c.length, c.destination, by_name ? "name" : "entry"));
      World t;
      t.length = c.length;
      t.name("IfAll");
      constexpr u32 kSizeWord = 0x80471000;
      if (by_name)
        t.s.call(at::LoadName, {kName, c.destination, kSizeWord, 0x80017E64, 0x17});
      else
        t.s.call(at::LoadEntry, {0x77, c.destination, kSizeWord, 2, 0x80017E64, 0x17});
      EXPECT_EQ(t.s.word(kSizeWord), c.length);  // the length itself, unrounded
      ASSERT_EQ(t.s.calls_to(fn::TUL_DevComRequest).size(), 1u);
      const auto r = t.s.calls_to(fn::TUL_DevComRequest)[0];
      EXPECT_EQ(r.arg(3), by_name ? 0x123u : 0x77u);
      EXPECT_EQ(r.arg(4), 0u);
      EXPECT_EQ(r.arg(5), c.destination);
      EXPECT_EQ(r.arg(6), c.rounded);
      EXPECT_EQ(r.arg(7), c.type);
      // The load by entry number passes on its fourth argument, here 2; the load by name has no
      // such argument and uses 1.
      EXPECT_EQ(r.arg(8), by_name ? 1u : 2u);
      EXPECT_EQ(r.arg(9), 0x80017E64u);
      EXPECT_EQ(r.arg(10), 0x17u);
      // The record sits in a 128-byte frame in both loads, but at offset 28 in the one by name and
      // 32 in the one by entry.
      EXPECT_EQ(t.s.calls_to(fn::DVDFastOpen)[0].arg(4), testing::kStackTop - 128 + (by_name ? 28 : 32));
      EXPECT_TRUE(t.s.calls_to(fn::lb_800195D0).empty());  // no waiting
    }
  }
}

TEST_F(Files, SynchronousRequestWaitsForTheCompletionFlag) {
  // The flag starts with a stale value instead of 0, and the wait must still last until the third
  // step, when the stub stores 1.
  s.fixture.set_u32(kCancel, 7);
  s.call(at::Sync, {1, 2, 3, 4, 5, 6});
  const auto r = s.calls_to(fn::TUL_DevComRequest).at(0);
  // The six arguments go through unchanged in r3 to r8; the function adds its own completion
  // callback in r9 and 0 in r10.
  for (u32 n = 3; n <= 8; ++n) EXPECT_EQ(r.arg(n), n - 2);
  EXPECT_EQ(r.arg(9), 0x8001615Cu);
  EXPECT_EQ(r.arg(10), 0u);
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(s.word(kCancel), 1u);
}

TEST_F(Files, CompletionCallbackSetsTheFlagAlsoAfterAFailure) {
  for (const u32 status : {0u, 5u}) {
    SCOPED_TRACE(status);
    World t;
    // The status is the fourth argument. A non-zero one asserts, yet the flag must be set all the
    // same, or the load waiting for it would never end.
    t.s.call(at::Done, {9, 9, 9, status});
    EXPECT_EQ(t.s.word(kCancel), 1u);
    EXPECT_EQ(t.s.calls_to(fn::assert_).size(), status ? 1u : 0u);
    if (status) {
      const auto a = t.s.calls_to(fn::assert_)[0];
      EXPECT_EQ(a.arg(3), 0x803BA508u);
      EXPECT_EQ(a.arg(4), 71u);
      EXPECT_EQ(a.arg(5), 0x803BA514u);
    }
  }
  // The poll runs one busy-wait step and returns the flag word as it is, 0x5E here, without
  // reducing it to 0 or 1.
  World t;
  t.s.fixture.set_u32(kCancel, 0x5E);
  t.s.call(at::DiscIsDone);
  EXPECT_EQ(t.s.r3(), 0x5Eu);
  EXPECT_EQ(t.polls, 1);
}

TEST_F(Files, SynchronousLoadToAnAddress) {
  for (const bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "missing file" : "file found");
    World t;
    t.length = 0x41;
    t.name("MnSlChr");
    if (missing) t.s.answer(fn::DVDConvertPathToEntrynum, 0xFFFFFFFF);
    t.s.answer(0x8001634C, 0x41);  // the length query is a guest call here
    t.s.call(at::LoadTo, {kName, 0x00340000, 0x80471000});
    EXPECT_EQ(t.s.word(0x80471000), 0x41u);
    // With a missing file the -1 still reaches the length query, and the load then runs to its end
    // like that of a found file.
    EXPECT_EQ(t.s.calls_to(0x8001634C).at(0).arg(3), missing ? 0xFFFFFFFFu : 0x123u);
    const auto r = t.s.calls_to(fn::TUL_DevComRequest).at(0);
    EXPECT_EQ(r.arg(5), 0x00340000u);
    // 0x41 rounded up to 32 bytes; the destination lies below 0x80000000, which gives the type
    // 0x23 checked next.
    EXPECT_EQ(r.arg(6), 0x60u);
    EXPECT_EQ(r.arg(7), 0x23u);
    EXPECT_EQ(r.arg(8), 1u);
    EXPECT_EQ(r.arg(9), 0x8001615Cu);
    EXPECT_EQ(r.arg(10), 0u);
    EXPECT_EQ(t.polls, 3);
    EXPECT_EQ(t.s.calls_to(fn::assert_).size(), missing ? 1u : 0u);
    if (missing) {
      EXPECT_EQ(t.s.calls_to(fn::assert_)[0].arg(4), 282u);
      EXPECT_EQ(t.s.calls_to(fn::OSReport)[0].arg(3), 0x803BA558u);
      EXPECT_EQ(t.s.calls_to(fn::OSReport)[0].arg(5), 0xFFFFFFFFu);
      EXPECT_FALSE(t.s.calls_to(fn::OSReport)[0].float_args());
    }
  }
}

TEST_F(Files, HeapLoadsAndPreloadedCopies) {
  for (const bool preloaded : {true, false}) {
    SCOPED_TRACE(preloaded ? "preloaded" : "read from disc");
    World t;
    t.name("PlMrNr");
    // A non-zero address is used as the buffer directly and makes the load return 1; 0 sends it to
    // the heap and the disc, and it returns 0.
    t.s.answer(kDvdByName, preloaded ? 0x80900000 : 0);
    t.s.answer(0x8001634C, 0x85);
    t.s.answer(kHeapAlloc, 0x80910000);
    constexpr u32 kBuffer = 0x80471000, kSize = 0x80471004;
    t.s.fixture.set_u32(kBuffer, 0xAAAAAAAA);
    t.s.fixture.set_u32(kCancel, 9);
    const auto log = t.s.call(at::LoadHeap, {3, kName, kBuffer, kSize});
    EXPECT_EQ(t.s.r3(), preloaded ? 1u : 0u);
    EXPECT_EQ(t.s.word(kSize), 0x85u);
    EXPECT_EQ(t.s.calls_to(kDvdByName).at(0).arg(3), kName);
    if (preloaded) {
      EXPECT_EQ(t.s.word(kBuffer), 0x80900000u);
      EXPECT_TRUE(t.s.calls_to(fn::TUL_DevComRequest).empty());
      EXPECT_TRUE(t.s.calls_to(kHeapAlloc).empty());
      // No request is made for a preloaded copy, so the flag must keep its earlier value: clearing
      // it belongs to the path that waits.
      EXPECT_EQ(t.s.word(kCancel), 9u);
      continue;
    }
    // The buffer word gets the 0 of the lookup first, then the heap block.
    EXPECT_EQ(stores_in(log, kBuffer, kBuffer + 4),
              (std::vector<std::string>{"80471000: 00000000", "80471000: 80910000"}));
    EXPECT_EQ(t.s.calls_to(kHeapAlloc).at(0).arg(3), 3u);
    // The block is allocated with the rounded size, 0x85 to 0xA0, because the request transfers
    // that many bytes; the caller's size word keeps 0x85.
    EXPECT_EQ(t.s.calls_to(kHeapAlloc).at(0).arg(4), 0xA0u);
    const auto r = t.s.calls_to(fn::TUL_DevComRequest).at(0);
    EXPECT_EQ(r.arg(5), 0x80910000u);
    EXPECT_EQ(r.arg(6), 0xA0u);
    EXPECT_EQ(r.arg(7), 0x21u);
    EXPECT_EQ(r.arg(9), 0x8001615Cu);
    EXPECT_EQ(t.polls, 3);
    // The length is asked once for the size and the allocation and once more by the load into the
    // block.
    EXPECT_EQ(t.s.calls_to(0x8001634C).size(), 2u);
  }
  // The heap-0 load takes heap 0.
  World t;
  t.name("PlMrNr");
  t.s.answer(0x8001634C, 0x20);
  t.s.answer(kHeapAlloc, 0x80910000);
  t.s.call(at::LoadHeap0, {kName, 0x80471000, 0x80471004});
  EXPECT_EQ(t.s.calls_to(kHeapAlloc).at(0).arg(3), 0u);
  EXPECT_EQ(t.s.calls_to(kHeapAlloc).at(0).arg(4), 0x20u);
  EXPECT_EQ(t.s.word(0x80471000), 0x80910000u);
}

// A missing file runs every site of the entry-by-name steps: the size query's
// (line 238) before the load's (line 282), each call returning to its own site.
TEST_F(Files, HeapLoadsCallEachSiteOfTheTwoNameLookupsInTurn) {
  constexpr u32 kBuffer = 0x80471000, kSize = 0x80471004;
  struct Case {
    const char* name;
    u32 port;
    bool preloaded;
    // Each offset is the base of one lookup, and `step` adds the callee's place in it. For heap 0
    // the name calls are at 4 and 28 and the length calls at 20 and 44.
    std::vector<u32> offsets;  // of each call of one callee of the lookups
    std::vector<u32> lines;
  };
  const Case cases[] = {
      {"heap 0", at::LoadHeap0, false, {0, 24}, {238, 282}},
      {"preloaded copy", at::LoadHeap, true, {4}, {238}},
      {"heap load", at::LoadHeap, false, {24, 48}, {238, 282}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World t;
    t.name("PlMrNr");
    // Answering these inner functions turns them into recorded calls, so their return offsets can
    // be compared as well.
    t.s.answer(at::FullName, kResult);
    // The lookup has to fail, since the report and the assertion are called only for a missing
    // file and would otherwise leave no offsets to compare.
    t.s.answer(fn::DVDConvertPathToEntrynum, 0xFFFFFFFF);
    t.s.answer(kDvdByName, c.preloaded ? 0x80900000 : 0);
    t.s.answer(0x8001634C, 0x20);
    t.s.answer(kHeapAlloc, 0x80910000);
    if (c.port == at::LoadHeap0)
      t.s.call(c.port, {kName, kBuffer, kSize});
    else
      t.s.call(c.port, {3, kName, kBuffer, kSize});
    // The name, its entry number, the report, the assertion and the length,
    // four bytes apart.
    u32 step = 4;
    for (const u32 callee : {at::FullName, fn::DVDConvertPathToEntrynum, fn::OSReport, fn::assert_, at::Length}) {
      std::vector<u32> expected;
      for (const u32 o : c.offsets) expected.push_back(o + step);
      EXPECT_EQ(testing::return_offsets(t.s.fixture, c.port, callee), expected) << fmt::format("{:08X}", callee);
      step += 4;
    }
    std::vector<u32> lines;
    for (const auto& a : t.s.calls_to(fn::assert_)) lines.push_back(a.arg(4));
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
}  // namespace korv::game::sub14a
