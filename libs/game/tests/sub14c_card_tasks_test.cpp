// The memory-card task handlers: mount, the card-library steps, the open
// task's checks of the card and the file, the save-manager steps, reading
// and writing the regions, the fix-up after an open and finding a file; on
// the port fixture.
#include <gtest/gtest.h>

#include "sub14c_card.h"
#include "testing/fatal_text.h"

namespace korv::game::sub14c::card {
namespace {

using Calls = std::vector<std::vector<u32>>;
// Guest addresses for the test data. kName and kName2 lie 0x40 bytes apart, which leaves room for
// both short strings and their terminators.
constexpr u32 kFlag = 0x80630000, kName = 0x80640000, kName2 = 0x80640040, kList = 0x80650000;

// Each case builds a new Tasks, so results, pending counts and recorded calls never carry over
// from one case to the next. The model decides what the card answers, and a test overrides single
// fields afterwards.
struct Tasks : Card {
  explicit Tasks(CardModel m = {}) {
    model(m);
    // The reset runs before the fields below are set, so nothing it writes can undo them. Its
    // first argument, 1, comes back as the first argument of the card calls, and 0x80620000 as the
    // second argument of SetCardIconInfo.
    call(fn::resetState, {1, 0x80620000, kFlag, 0});
    // A nonzero pattern makes clearing visible: the mount tests tell a cleared flag (0) from an
    // untouched one (0xAAAA).
    w32(kFlag, 0xAAAA);
    set(off::sectorSize, 8192);
    text(kName, "SAVEFILE");
    text(kName2, "OTHER");
  }
};

// A failed probe ends the task with 15 before the flag or the mount is touched. Once a mount is
// tried, answer 0 leaves result 0 and returns 11 with one operation pending. The answers -6 and
// -13 give 9 but still count as mounted, while -5 gives 14 and does not.
TEST(CardMount, ProbeThenMountAsynchronously) {
  struct Case {
    const char* what;
    i32 probe, mount;
    u32 result, mounted, pending, r3;
    bool flag_cleared, mounts;
  } const cases[] = {
      {"no card", -3, 0, 15, 0, 0, 15, false, false},
      {"wrong device", -2, 0, 15, 0, 0, 15, false, false},
      {"mount started", 0, 0, 0, 1, 1, 11, true, true},
      {"broken card mounts at once", 0, -6, 9, 1, 0, 9, true, true},
      {"wrong encoding mounts at once", 0, -13, 9, 1, 0, 9, true, true},
      {"I/O error", 0, -5, 14, 0, 0, 14, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CardModel m;
    m.probe = c.probe;
    m.mount = c.mount;
    Tasks s(m);
    EXPECT_EQ(s.call(fn::taskMount), c.r3);
    EXPECT_EQ((std::vector<u32>{s.f(off::result), s.f(off::mounted), s.f(off::pending)}),
              (std::vector<u32>{c.result, c.mounted, c.pending}));
    EXPECT_EQ(s.r32(kFlag), c.flag_cleared ? 0u : 0xAAAAu);
    EXPECT_EQ(s.calls_to(ext::CARDProbeEx, 3), (Calls{{1, S + off::memSize, S + off::sectorSize}}));
    // The third argument is the detach callback, which is 0 here; onCardComplete goes in as the
    // attach callback, the one that reports the end of the mount.
    const Calls mount = c.mounts ? Calls{{1, 0x80700000, 0, fn::onCardComplete}} : Calls{};
    EXPECT_EQ(s.calls_to(ext::CARDMountAsync, 4), mount);
    // Interrupts are restored once when a mount was tried. After a failed probe there is no
    // restore, since the task returns before that section.
    EXPECT_EQ(s.calls_to(sub8::os::OSRestoreInterrupts, 1).size(), c.mounts ? 1u : 0u);
  }
  {
    Tasks s;  // no flag address: nothing is cleared
    s.set(off::mountFlagAddr, 0);
    EXPECT_EQ(s.call(fn::taskMount), 11u);
    EXPECT_EQ(s.r32(kFlag), 0xAAAAu);
  }
  // A zero work area address is fatal and not a result code, so the whole assertion text is
  // compared.
  Tasks s;
  s.set(off::workArea, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { s.call(fn::taskMount); }),
            sub8::assert_text(0x803BAAE0, 575, 0x803BAB40));
}

// The four handlers share one pattern: clear the pending count, start the operation with
// interrupts off, then turn the answer into a result. Pending starts at 5 and must end at 1 or 0,
// which shows that the old count is dropped and not added to.
TEST(CardSteps, CardLibraryOperationsWithTheirArguments) {
  struct Case {
    u32 handler, op;
    std::vector<u32> args;
  } const cases[] = {{fn::taskCheck, ext::CARDCheckAsync, {}},
                     {fn::taskDelete, ext::CARDDeleteAsync, {kName}},
                     {fn::taskRename, ext::CARDRenameAsync, {kName, kName2}},
                     {fn::taskFormat, ext::CARDFormatAsync, {}}};
  for (const Case& c : cases) {
    for (const i32 start : {0, -4, -6, -1}) {
      SCOPED_TRACE(c.handler);
      SCOPED_TRACE(start);
      Tasks s;
      // The mounted field has to be set here, since format makes no card call without it.
      s.set(off::mounted, 1);
      s.set(off::pending, 5);
      s.answer(c.op, u32(start));
      const u32 r3 = c.args.size() == 2   ? s.call(c.handler, {c.args[0], c.args[1]})
                     : c.args.size() == 1 ? s.call(c.handler, {c.args[0]})
                                          : s.call(c.handler);
      // Start answers become results: -4 gives 4, -6 gives 9 and -1 gives 15. Answer 0 stores
      // result 0 but returns 11, because the operation has started and is not yet finished.
      const u32 code = start == 0 ? 0 : start == -4 ? 4 : start == -6 ? 9 : 15;
      EXPECT_EQ(r3, start == 0 ? 11 : code);
      EXPECT_EQ(s.f(off::result), code);
      EXPECT_EQ(s.f(off::pending), start == 0 ? 1u : 0u);
      // The expected arguments are channel 1, then the names if the operation takes them, then the
      // completion callback.
      std::vector<u32> expected{1};
      expected.insert(expected.end(), c.args.begin(), c.args.end());
      expected.push_back(fn::onCardComplete);
      EXPECT_EQ(s.calls_to(c.op, u32(expected.size())), Calls{expected});
      // The start must lie between disabling and restoring interrupts, and the restore must also
      // happen when the start fails.
      EXPECT_EQ(s.order({sub8::os::OSDisableInterrupts, c.op, sub8::os::OSRestoreInterrupts}),
                (std::vector<u32>{sub8::os::OSDisableInterrupts, c.op, sub8::os::OSRestoreInterrupts}));
    }
  }
}

// With mounted at 0 the task still clears pending, from 3 to 0, but it starts nothing and hands
// back the 9 left by an earlier step.
TEST(CardSteps, FormatWithNothingMountedReturnsTheResultAsItStands) {
  Tasks s;
  s.set(off::result, 9);
  s.set(off::pending, 3);
  EXPECT_EQ(s.call(fn::taskFormat), 9u);
  EXPECT_EQ(s.f(off::pending), 0u);
  EXPECT_TRUE(s.card_calls().empty());
}

// Results 0 and 2 both become 1, and the other listed values pass through unchanged. Pending is
// cleared in each case, whatever the result.
TEST(CardSteps, FixUpAfterTheOpen) {
  for (const auto& [before, after] :
       {std::pair<u32, u32>{0, 1}, {2, 1}, {1, 1}, {3, 3}, {4, 4}, {5, 5}, {7, 7}, {16, 16}}) {
    Tasks s;
    s.set(off::result, before);
    s.set(off::pending, 2);
    EXPECT_EQ(s.call(fn::taskUnk3), after) << before;
    EXPECT_EQ(s.f(off::result), after);
    EXPECT_EQ(s.f(off::pending), 0u);
  }
}

// A region list of entries {w0, w1, w2}, ended by w0 = -1.
void regions(Card& s, std::initializer_list<std::array<u32, 3>> entries) {
  u32 a = kList;
  for (const auto& e : entries) {
    for (u32 k = 0; k < 3; ++k) s.w32(a + 4 * k, e[k]);
    a += 12;
  }
  // Only the first word of the closing entry is written, because the walk stops on that word
  // alone.
  s.w32(a, 0xFFFFFFFF);
}

// The cases follow the order of the checks, and the calls column shows how far each one gets:
// sector size, free space, name, trial open, region list, directory entries, then blocks needed
// against bytes free. Three blocks need 3 * 8192 = 24576 bytes: exactly that many gives 4, one
// byte less gives 5. With -1 bytes free and 0 blocks the answer is still 5, so the comparison is
// signed; unsigned, -1 would look like plenty of room.
TEST(CardOpen, ReportsTheCardAndTheFile) {
  struct Case {
    const char* what;
    u32 sector;
    bool named, file, listed;
    i32 free_bytes, free_files;
    u32 blocks;
    u32 r3, result;
    std::vector<std::string> calls;
  } const cases[] = {
      {"sector size not 8 KiB", 16384, true, true, false, 0x40000, 5, 3, 12, 12, {}},
      {"no name: free space only", 8192, false, true, false, 0x40000, 5, 3, 7, 7, {"free"}},
      {"the file exists: verify started",
       8192,
       true,
       true,
       false,
       0x40000,
       5,
       3,
       11,
       0,
       {"free", "open", "close", "setup", "verify"}},
      {"missing, no list", 8192, true, false, false, 0x40000, 5, 3, 4, 4, {"free", "open", "close", "setup"}},
      {"missing, no directory entry", 8192, true, false, true, 0x40000, 0, 3, 6, 6, {"free", "open", "close", "setup"}},
      {"missing, room for it",
       8192,
       true,
       false,
       true,
       3 * 8192,
       1,
       3,
       4,
       4,
       {"free", "open", "close", "setup", "icon", "blocks"}},
      {"missing, one byte short",
       8192,
       true,
       false,
       true,
       3 * 8192 - 1,
       1,
       3,
       5,
       5,
       {"free", "open", "close", "setup", "icon", "blocks"}},
      {"missing, negative free bytes",
       8192,
       true,
       false,
       true,
       -1,
       1,
       0,
       5,
       5,
       {"free", "open", "close", "setup", "icon", "blocks"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CardModel m;
    m.file = c.file;
    m.free_bytes = c.free_bytes;
    m.free_files = c.free_files;
    m.blocks = c.blocks;
    Tasks s(m);
    s.set(off::sectorSize, c.sector);
    s.set(off::pending, 4);
    // The list is in memory for each case; whether the task sees it depends on the pointer passed
    // below.
    regions(s, {{1, 2, 3}});
    EXPECT_EQ(s.call(fn::taskOpen, {c.named ? kName : 0, c.listed ? kList : 0}), c.r3);
    EXPECT_EQ(s.f(off::result), c.result);
    EXPECT_EQ(s.card_calls(), c.calls);
    // A wrong sector size returns before the free space is asked for, so there is no call to check
    // in that case.
    if (c.sector == 8192) {
      EXPECT_EQ(s.calls_to(ext::CARDFreeBlocks, 3), (Calls{{1, S + off::bytesNotUsed, S + off::filesNotUsed}}));
      EXPECT_EQ(s.f(off::bytesNotUsed), u32(c.free_bytes));
    }
    // Whether the file exists is found by opening it. The handle is closed before the save manager
    // is set up, whether or not the open found a file. The buffer passed to the setup starts
    // 0xA000 bytes above the mount's work area at 0x80700000.
    if (c.named && c.sector == 8192) {
      EXPECT_EQ(s.calls_to(ext::CARDOpen, 3), (Calls{{1, kName, S + off::fileInfo}}));
      EXPECT_EQ(s.calls_to(ext::CARDClose, 1), (Calls{{S + off::fileInfo}}));
      EXPECT_EQ(s.calls_to(ext::save_setup, 4), (Calls{{kContext, 1, 8192, 0x8070A000}}));
    }
    // For an existing file the verify is started and is the one operation pending. The count began
    // at 4, so the task cleared it before counting.
    if (c.file && c.named && c.sector == 8192) {
      EXPECT_EQ(s.calls_to(ext::save_open, 3), (Calls{{kContext, kName, fn::saveComplete}}));
      EXPECT_EQ(s.f(off::pending), 1u);
    }
  }
}

// An entry whose first word is 0 is skipped but keeps its place: the third entry is registered as
// region 2, not 1. The first word 0x80000000 is negative yet does not end the walk, so the end
// test is for -1 and not for the sign.
TEST(CardOpen, WalksTheRegionListForANewFile) {
  CardModel m;
  m.file = false;
  Tasks s(m);
  regions(s, {{5, 6, 7}, {0, 9, 9}, {0x10, 0x11, 0x12}, {0x80000000, 1, 2}});
  s.call(fn::taskOpen, {kName, kList});
  EXPECT_EQ(s.calls_to(ext::save_region, 5),
            (Calls{{kContext, 0, 5, 6, 7}, {kContext, 2, 0x10, 0x11, 0x12}, {kContext, 3, 0x80000000, 1, 2}}));
  EXPECT_EQ(s.calls_to(ext::SetCardIconInfo, 2), (Calls{{kContext, 0x80620000}}));
  EXPECT_EQ(s.calls_to(ext::save_blocks, 1), (Calls{{kContext}}));
  // A zero transfer buffer is fatal in the open task, like a zero work area in the mount.
  Tasks t;
  t.set(off::xferBuffer, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] {
              t.call(fn::taskOpen, {kName, 0});
            }),
            sub8::assert_text(0x803BAAE0, 712, 0x803BAB50));
}

// The three words at statusArgs are passed on in order, after the context and the name if there is
// one, and before the completion callback.
TEST(CardSaveSteps, CreateStatusAndHeaderPassTheStatusWords) {
  struct Case {
    u32 handler, op;
    bool named;
  } const cases[] = {{fn::taskCreate, ext::save_create, true},
                     {fn::taskSetStatus, ext::save_status, false},
                     {fn::taskReadHeader, ext::save_header, false}};
  for (const Case& c : cases) {
    for (const i32 start : {0, -265, -257, -4}) {
      SCOPED_TRACE(c.handler);
      SCOPED_TRACE(start);
      Tasks s;
      s.set(off::statusArgs, 0x11);
      s.set(off::statusArgs + 4, 0x22);
      s.set(off::statusArgs + 8, 0x33);
      // These steps add to the pending count without clearing it, so it must start at 0 for a
      // failed start to return its code instead of 11.
      s.set(off::pending, 0);
      s.answer(c.op, u32(start));
      const u32 r3 = c.named ? s.call(c.handler, {kName}) : s.call(c.handler);
      // The save manager has its own mapping: -265 gives 10, -257 gives 3 and -4 gives 4. A
      // started operation returns 11 with result 0.
      const u32 code = start == 0 ? 0 : start == -265 ? 10 : start == -257 ? 3 : 4;
      EXPECT_EQ(r3, start == 0 ? 11 : code);
      EXPECT_EQ(s.f(off::result), code);
      std::vector<u32> expected{kContext};
      if (c.named) expected.push_back(kName);
      for (const u32 w : {0x11u, 0x22u, 0x33u, fn::saveComplete}) expected.push_back(w);
      EXPECT_EQ(s.calls_to(c.op, u32(expected.size())), Calls{expected});
      // Unlike the card library steps, these handlers do not switch interrupts off around the
      // start.
      EXPECT_TRUE(s.calls_to(sub8::os::OSDisableInterrupts, 1).empty());
    }
  }
}

// Pending begins at 2. A successful start makes it 3; a failed one leaves it at 2, and the task
// still returns 11 because older operations are outstanding. The failure shows only in the result
// field, as 10.
TEST(CardSaveSteps, PendingIsNotClearedFirst) {
  for (const auto& [start, pending, r3] : {std::tuple<i32, u32, u32>{0, 3, 11}, {-265, 2, 11}}) {
    SCOPED_TRACE(start);
    Tasks s;
    s.set(off::pending, 2);
    s.answer(ext::save_status, u32(start));
    EXPECT_EQ(s.call(fn::taskSetStatus), r3);
    EXPECT_EQ(s.f(off::pending), pending);
    EXPECT_EQ(s.f(off::result), start == 0 ? 0u : 10u);
  }
}

TEST(CardSaveSteps, ReadAndWriteEveryPresentRegion) {
  for (const u32 handler : {fn::taskRead, fn::taskWrite}) {
    SCOPED_TRACE(handler);
    const u32 op = handler == fn::taskRead ? ext::save_read : ext::save_write;
    Tasks s;
    // List entries are 12 bytes long and the third word is the region's data address, so region 4
    // uses 0x80800400. All nine entries are filled in, which leaves the presence words in the
    // context to decide which regions are used.
    for (u32 i = 0; i < 9; ++i) s.w32(kList + 12 * i + 8, 0x80800000 + 0x100 * i);
    s.w32(kContext + 0x4C + 4 * 1, 1);
    // The value 7 shows that any nonzero word marks a region as present, not just 1.
    s.w32(kContext + 0x4C + 4 * 4, 7);
    s.w32(kContext + 0x4C + 4 * 5, 1);
    s.w32(kContext + 0x4C + 4 * 8, 1);
    s.set(off::pending, 1);
    s.set(off::result, 13);
    int n = 0;
    s.stub(op, [&n](rt::Cpu& c) {
      // There is one answer for each present region, in index order: 1, 4, 5 and 8. The array must
      // grow with the presence words above, since a further call would read past its end.
      const i32 answers[] = {0, -265, 0, -4};
      c.regs.gpr[3] = u32(answers[n++]);
    });
    EXPECT_EQ(s.call(handler, {kList}), 11u);
    EXPECT_EQ(s.calls_to(op, 4), (Calls{{kContext, 1, 0x80800100, fn::saveComplete},
                                        {kContext, 4, 0x80800400, fn::saveComplete},
                                        {kContext, 5, 0x80800500, fn::saveComplete},
                                        {kContext, 8, 0x80800800, fn::saveComplete}}));
    EXPECT_EQ(s.f(off::pending), 3u);  // not cleared first: 1 + two started
    EXPECT_EQ(s.f(off::result), 4u);   // the last region that failed at its start
    // Each region has a pair of words from S + 0x38, 8 bytes apart: its result code, then the raw
    // answer. Region 4 holds 10 and -265, region 8 holds 4 and -4, and region 1, which started,
    // holds code 0.
    EXPECT_EQ((std::vector<u32>{s.r32(S + 0x38 + 8 * 4), s.r32(S + 0x3C + 8 * 4), s.r32(S + 0x38 + 8 * 8),
                                s.r32(S + 0x3C + 8 * 8), s.r32(S + 0x38 + 8 * 1)}),
              (std::vector<u32>{10, u32(-265), 4, u32(-4), 0}));
    Tasks t;  // nothing pending: the result
    t.set(off::pending, 0);
    EXPECT_EQ(t.call(handler, {kList}), 0u);
  }
}

// The search asks for the status of entries 0, 1, 2 and so on and stops at the first match, so a
// file in entry 5 takes 6 calls. With no match it goes through all 127 directory entries and gives
// 13.
TEST(CardFindFile, MatchesMakerGameAndName) {
  struct Case {
    const char* what;
    u32 match_at;  // 127 = none
    u32 r3, stats;
  } const cases[] = {{"found in entry 5", 5, 0, 6}, {"127 foreign files", 127, 13, 127}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tasks s;
    s.text(S + off::makerCode, "01");
    s.text(S + off::gameCode, "GVTE");
    s.set(off::pending, 2);
    const u32 match = c.match_at;
    s.stub(ext::CARDGetStatus, [match](rt::Cpu& cpu) {
      const u32 e = cpu.regs.gpr[4], rec = cpu.regs.gpr[5];
      const char* name = e == match ? "SAVEFILE" : e == 3 ? "SAVEFILE" : "OTHERFIL";
      // Nine bytes are the eight letters and the terminator; both names used here must stay eight
      // letters long.
      for (u32 i = 0; i < 9; ++i) rt::write8(cpu, rec + i, u8(name[i]));
      // Entry 3 has the right name but another game code, so the search must pass over it; a check
      // of the name alone would stop there after 4 calls.
      const char* game = e == 3 ? "GXXE" : "GVTE";
      for (u32 i = 0; i < 4; ++i) rt::write8(cpu, rec + 0x28 + i, u8(game[i]));
      rt::write8(cpu, rec + 0x2C, '0');
      rt::write8(cpu, rec + 0x2D, e == 4 ? '8' : '1');
      // Entry 2 answers with an error, which must not end the search; the later calls prove that
      // it goes on.
      cpu.regs.gpr[3] = e == 2 ? u32(-4) : 0;
    });
    EXPECT_EQ(s.call(fn::taskFindFile, {kName}), c.r3);
    EXPECT_EQ(s.f(off::result), c.r3);
    EXPECT_EQ(s.f(off::pending), 0u);
    const auto stats = s.calls_to(ext::CARDGetStatus, 3);
    ASSERT_EQ(stats.size(), c.stats);
    for (u32 e = 0; e < stats.size(); ++e) EXPECT_EQ(stats[e][1], e);
    EXPECT_EQ(stats[0][0], 1u);
    // The status record lies in the task's own stack frame, 12 bytes above the bottom of a
    // 152-byte frame.
    EXPECT_EQ(stats[0][2], testing::kStackTop - 152 + 12);
  }
}

}  // namespace
}  // namespace korv::game::sub14c::card
