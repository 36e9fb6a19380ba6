// The memory-card requests end to end on a stand-in card and save manager:
// the task sequences they queue, their final results for a present, missing
// or unusable save file, the synchronous spin and the asynchronous first
// result, the name copies and the save-file size; on the port fixture.
#include <gtest/gtest.h>

#include <algorithm>

#include "rt/hooks.h"
#include "sub14c_card.h"

namespace korv::game::sub14c::card {
namespace {

using Calls = std::vector<std::vector<u32>>;
using Names = std::vector<std::string>;
// The names lie 0x40 bytes apart, which leaves room for the long one with its 42 characters and
// terminator.
constexpr u32 kFlag = 0x80630000, kName = 0x80640000, kNameB = 0x80640040, kNameC = 0x80640080, kList = 0x80650000,
              kIcon = 0x80620000, kDone = 0x80610000;

// The constructor sets up what the requests read: the card model, a flag of 1 so that clearing it
// shows, three names, a region list and a stubbed done callback. Tests that need another card pass
// their own model.
struct Requests : Card {
  explicit Requests(CardModel m = {}) {
    model(m);
    w32(kFlag, 1);
    text(kName, "VANTOR-SAVE-FILE-NAME-LONGER-THAN-32-BYTES");
    text(kNameB, "B");
    text(kNameC, "C");
    // A list entry is three words: two values handed on to save_region and a buffer address. Entry
    // 1, for example, is 0x101, 0x201 and 0x80801000.
    for (u32 i = 0; i < 3; ++i) {
      w32(kList + 12 * i, 0x100 + i);
      w32(kList + 12 * i + 4, 0x200 + i);
      w32(kList + 12 * i + 8, 0x80800000 + 0x1000 * i);
    }
    // The list ends at an entry whose first word is 0xFFFFFFFF, here entry 3 at 3 * 12 = 36 bytes.
    w32(kList + 36, 0xFFFFFFFF);
    stub(kDone);
  }
  // Runs an asynchronous request's queue to its end, as the requesting scene does once per frame.
  u32 finish(u32 first) {
    u32 r = first;
    // Only 11 means that the queue is still waiting. The limit of 50 steps makes a request that
    // never ends fail on its result instead of hanging the test.
    for (int n = 0; r == 11 && n < 50; ++n) r = call(fn::CompleteNextTask);
    return r;
  }
};

const Names kMountCheck = {"probe", "mount", "check"};
// The first list is taken by value, so appending to it leaves the shared kMountCheck unchanged.
Names with(Names a, const Names& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each case fixes both the result and the exact sequence of card and save calls, which shows where
// a request stops. A full directory ends with 6 before the icon and block steps, while too little
// space is found only after them and gives 5. Without a list a missing file is simply 4. A failed
// probe leaves nothing to unmount, but a mount that fails at its completion is still unmounted.
TEST(CardRequests, CheckTheSaveFile) {
  struct Case {
    const char* what;
    CardModel m;
    u32 list, result;
    Names calls;
  } const cases[] = {
      {"present and intact", {}, kList, 1, with(kMountCheck, {"free", "open", "close", "setup", "verify", "unmount"})},
      {"missing, no list", {.file = false}, 0, 4, with(kMountCheck, {"free", "open", "close", "setup", "unmount"})},
      {"missing, room for it",
       {.file = false},
       kList,
       4,
       with(kMountCheck, {"free", "open", "close", "setup", "icon", "blocks", "unmount"})},
      {"missing, card full",
       {.free_bytes = 8192, .file = false},
       kList,
       5,
       with(kMountCheck, {"free", "open", "close", "setup", "icon", "blocks", "unmount"})},
      {"missing, directory full",
       {.free_files = 0, .file = false},
       kList,
       6,
       with(kMountCheck, {"free", "open", "close", "setup", "unmount"})},
      {"no card", {.probe = -3}, kList, 15, {"probe"}},
      {"unusable sector size", {.sector = 16384}, kList, 12, with(kMountCheck, {"unmount"})},
      {"a mount failing at completion", {.card_done = -5}, kList, 14, {"probe", "mount", "unmount"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Requests s(c.m);
    EXPECT_EQ(s.call(fn::Check, {0, kName, c.list, kIcon, kFlag}), c.result);
    EXPECT_EQ(s.card_calls(), c.calls);
    EXPECT_EQ(s.f(off::iconInfo), kIcon);
    // The flag is cleared as soon as the probe succeeds, even if the request fails later, as with
    // the unusable sector size or the failing mount. Only the case without a card leaves it at 1.
    EXPECT_EQ(s.r32(kFlag), c.m.probe == 0 ? 0u : 1u);
    // Regions are declared only to work out the size of a file still to be made, so this needs a
    // list, a missing file and a free directory entry. The index passed is the entry's position in
    // the list.
    if (c.list && !c.m.file && c.m.free_files) {
      EXPECT_EQ(s.calls_to(ext::save_region, 5), (Calls{{kContext, 0, 0x100, 0x200, 0x80800000},
                                                        {kContext, 1, 0x101, 0x201, 0x80801000},
                                                        {kContext, 2, 0x102, 0x202, 0x80802000}}));
    }
    for (u32 i = 0; i < 11; ++i) EXPECT_EQ(s.r32(slot(i)), 14u);
  }
}

// A raw mount result of -6 converts to 9, and the request still goes on to check and format, since
// a broken card is what formatting is for. A missing card stops at the probe with 15.
TEST(CardRequests, FormatRunsAfterAnyMountThatHeld) {
  struct Case {
    const char* what;
    CardModel m;
    u32 result;
    Names calls;
  } const cases[] = {{"good card", {}, 0, with(kMountCheck, {"format", "unmount"})},
                     {"broken card", {.mount = -6}, 0, {"probe", "mount", "check", "format", "unmount"}},
                     {"no card", {.probe = -3}, 15, {"probe"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Requests s(c.m);
    EXPECT_EQ(s.call(fn::Format, {1}), c.result);
    EXPECT_EQ(s.card_calls(), c.calls);
    EXPECT_EQ(s.f(off::chan), 1u);
  }
}

// Only a missing file, code 4, leads to a create and a final 0. A file already present ends the
// request with 1 and no create call. The synchronous and asynchronous forms must agree on this and
// differ only in who runs the queue to its end.
TEST(CardRequests, CreateOnlyAMissingFile) {
  for (const u32 request : {fn::Create, fn::CreateAsync})
    for (const bool present : {true, false}) {
      SCOPED_TRACE(request);
      SCOPED_TRACE(present);
      CardModel m;
      m.file = present;
      Requests s(m);
      // The call below loads registers 3 to 6 from its list, so the fifth to eighth arguments are
      // placed in registers 7 to 10 beforehand.
      s.cpu().regs.gpr[8] = 0x22;
      s.cpu().regs.gpr[9] = 0x33;
      s.cpu().regs.gpr[10] = kFlag;
      s.cpu().regs.gpr[7] = 0x11;
      const u32 first = s.call(request, {0, kName, kList, kIcon});
      // Create returns the final result itself, while CreateAsync returns 11 and needs the frame
      // steps of finish().
      EXPECT_EQ(request == fn::Create ? first : s.finish(first), present ? 1u : 0u);
      if (request == fn::CreateAsync) {
        EXPECT_EQ(first, 11u);
      }
      // The three status words are stored when the request is made, so they are there even when
      // the file exists and nothing is created.
      EXPECT_EQ((std::vector<u32>{s.f(off::statusArgs), s.f(off::statusArgs + 4), s.f(off::statusArgs + 8)}),
                (std::vector<u32>{0x11, 0x22, 0x33}));
      // The name passed on is the copy in slot 4, not the caller's string, so the task does not
      // depend on the caller's buffer when it runs in a later frame.
      const Calls create = present ? Calls{} : Calls{{kContext, slot(4) + 0x10, 0x11, 0x22, 0x33, fn::saveComplete}};
      EXPECT_EQ(s.calls_to(ext::save_create, 6), create);
      if (!present) {
        // exactly 32 bytes of the name were copied into the create task's slot
        for (u32 i = 0; i < 32; ++i) EXPECT_EQ(s.r8(slot(4) + 0x10 + i), s.r8(kName + i)) << i;
        // strncpy adds no terminator when the source fills its count, as this 42-character name
        // does, so the 33rd byte has to be zero to end the copy.
        EXPECT_EQ(s.r8(slot(4) + 0x30), 0);
      }
    }
}

// Load reads each listed region into the buffer from the third word of its entry. The save and
// read-header requests first run a step with the three status words and then go through the same
// list, writing or reading. A missing file ends Load with 4 before any read.
TEST(CardRequests, LoadSaveAndReadHeaderRunTheirSaveSteps) {
  {
    Requests s;
    EXPECT_EQ(s.call(fn::Load, {0, kName, kList, kFlag}), 0u);
    EXPECT_EQ(s.calls_to(ext::save_read, 4), (Calls{{kContext, 0, 0x80800000, fn::saveComplete},
                                                    {kContext, 1, 0x80801000, fn::saveComplete},
                                                    {kContext, 2, 0x80802000, fn::saveComplete}}));
    EXPECT_EQ(s.card_calls().back(), "unmount");
  }
  {
    CardModel m;
    m.file = false;
    Requests s(m);
    EXPECT_EQ(s.call(fn::Load, {0, kName, kList, kFlag}), 4u);
    EXPECT_TRUE(s.calls_to(ext::save_read, 1).empty());
  }
  for (const u32 request : {fn::SaveAsync, fn::ReadHeaderAsync}) {
    SCOPED_TRACE(request);
    Requests s;
    // Arguments seven and eight go in registers 9 and 10. ReadHeaderAsync gets the callback
    // address there too but must not use it, which the empty call list for kDone checks.
    s.cpu().regs.gpr[9] = kFlag;
    s.cpu().regs.gpr[10] = kDone;
    EXPECT_EQ(s.call(request, {0, kName, kList, 0x11, 0x22, 0x33}), 11u);
    EXPECT_EQ(s.finish(11), 0u);
    const u32 step = request == fn::SaveAsync ? ext::save_status : ext::save_header;
    EXPECT_EQ(s.calls_to(step, 5), (Calls{{kContext, 0x11, 0x22, 0x33, fn::saveComplete}}));
    const u32 last = request == fn::SaveAsync ? ext::save_write : ext::save_read;
    // Three calls, one for each entry before the end mark.
    EXPECT_EQ(s.calls_to(last, 2).size(), 3u);
    EXPECT_EQ(s.calls_to(kDone, 1), request == fn::SaveAsync ? Calls{{0}} : Calls{});
    // A step after the request has ended repeats its last result and must not run the callback a
    // second time.
    EXPECT_EQ(s.call(fn::CompleteNextTask), 0u);
    EXPECT_EQ(s.calls_to(kDone, 1).size(), request == fn::SaveAsync ? 1u : 0u);
  }
}

// The failing probe starts no asynchronous work, so the whole request ends inside SaveAsync: the
// caller gets 15 instead of 11, and the callback has already run by the time it returns. A caller
// must therefore be ready for the callback before the call comes back.
TEST(CardRequests, SaveWithNoCardEndsAtOnceThroughTheCallback) {
  CardModel m;
  m.probe = -3;
  Requests s(m);
  s.cpu().regs.gpr[9] = kFlag;
  s.cpu().regs.gpr[10] = kDone;
  EXPECT_EQ(s.call(fn::SaveAsync, {0, kName, kList, 1, 2, 3}), 15u);
  EXPECT_EQ(s.calls_to(kDone, 1), (Calls{{15}}));
  EXPECT_EQ(s.call(fn::CompleteNextTask), 15u);
}

// A missing file ends with 4 before the card library is asked to delete anything. DeleteSnap
// queues the same work but returns 11 at once, so its result comes from the frame steps.
TEST(CardRequests, DeleteTheSaveFile) {
  for (const bool present : {true, false}) {
    SCOPED_TRACE(present);
    CardModel m;
    m.file = present;
    Requests s(m);
    EXPECT_EQ(s.call(fn::Delete, {0, kNameB, kFlag}), present ? 0u : 4u);
    const Calls del = present ? Calls{{0, slot(4) + 0x10, fn::onCardComplete}} : Calls{};
    EXPECT_EQ(s.calls_to(ext::CARDDeleteAsync, 3), del);
    Requests t(m);
    EXPECT_EQ(t.call(fn::DeleteSnap, {0, kNameB, kFlag}), 11u);
    EXPECT_EQ(t.finish(11), present ? 0u : 4u);
  }
}

// The request swaps two files by way of a third name: the first becomes C, B takes the first name,
// and C becomes B. That takes all 11 slots, so not one more task would fit.
TEST(CardRequests, ExchangeQueuesElevenTasksAndStopsAtAMissingFile) {
  Requests s;
  // Register 4 carries the file name. Only the open whose name lies in slot 5 fails, with raw -4,
  // so the first rename goes through and the second is never reached.
  s.stub(ext::CARDOpen, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == slot(5) + 0x10 ? u32(-4) : 0; });
  EXPECT_EQ(s.call(fn::Exchange, {0, kName, kNameB, kNameC, kFlag}), 11u);
  // Mask 0x201 accepts 0 and 9, mask 1 only 0, and 0xE the results 1 to 3. Each open therefore
  // needs the step before it to have returned 0, while the kind 3 task behind it runs after any
  // result.
  struct Slot {
    u32 kind, mask;
    std::string name, name2;
  } const expected[] = {{1, 0x201, "", ""},
                        {2, 1, "VANTOR-SAVE-FILE-NAME-LONGER-THA", ""},
                        {3, ~0u, "", ""},
                        {6, 0xE, "VANTOR-SAVE-FILE-NAME-LONGER-THA", "C"},
                        {2, 1, "B", ""},
                        {3, ~0u, "", ""},
                        {6, 0xE, "B", "VANTOR-SAVE-FILE-NAME-LONGER-THA"},
                        {2, 1, "C", ""},
                        {3, ~0u, "", ""},
                        {6, 0xE, "C", "B"}};
  EXPECT_EQ(s.r32(slot(0)), 14u);  // the mount ran
  for (u32 i = 0; i < 10; ++i) {
    SCOPED_TRACE(i + 1);
    const Slot& e = expected[i];
    const u32 a = slot(i + 1);
    EXPECT_EQ(s.r32(a), e.kind);
    EXPECT_EQ(s.r32(a + 4), e.mask);
    // An open task holds a pointer to the name copy inside its own slot, and here no list.
    if (e.kind == 2) {
      EXPECT_EQ(s.r32(a + 8), 0u);
      EXPECT_EQ(s.r32(a + 12), a + 0x10);
    }
    if (!e.name.empty()) {
      EXPECT_EQ(s.text_at(a + 0x10).substr(0, 32), e.name);
    }
    if (!e.name2.empty()) {
      EXPECT_EQ(s.text_at(a + 0x31).substr(0, 32), e.name2);
    }
  }
  // The failed open gives 4, and bit 4 is not in the next rename's mask 0xE, so the request ends
  // there with 4.
  EXPECT_EQ(s.finish(11), 4u);
  EXPECT_EQ(s.calls_to(ext::CARDRenameAsync, 3), (Calls{{0, slot(4) + 0x10, slot(4) + 0x31}}));
  EXPECT_EQ(s.text_at(slot(4) + 0x31), "C");
}

TEST(CardRequests, ListAndFindStoreTheirOutputsAndCodes) {
  {
    Requests s;
    // The list request uses the current disk ID, so this stub hands it an address in the fixture's
    // memory.
    s.stub(ext::DVDGetCurrentDiskID, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80690000; });
    // Raw -4 for every file number stands for an empty directory.
    s.stub(ext::CARDGetStatus, [](rt::Cpu& c) { c.regs.gpr[3] = u32(-4); });
    EXPECT_EQ(s.call(fn::ListSnapshots, {1, 0x806A0000, 0x806A1000, 0x806A1004}), 0u);
    EXPECT_EQ((std::vector<u32>{s.f(off::listArgs), s.f(off::listArgs + 4), s.f(off::listArgs + 8)}),
              (std::vector<u32>{0x806A0000, 0x806A1000, 0x806A1004}));
    // The free space is reported in blocks of 8192 bytes: 0x40000 / 8192 = 32.
    EXPECT_EQ(s.r32(0x806A1000), 0x40000u / 8192);
    EXPECT_EQ(s.r32(0x806A1004), 10u);
    EXPECT_EQ(s.card_calls(), with(kMountCheck, with(with({"free"}, Names(127, "stat")), {"unmount"})));
  }
  {
    Requests s;
    s.stub(ext::CARDGetStatus, [](rt::Cpu& c) { c.regs.gpr[3] = u32(-4); });
    s.text(0x806B0000, "01X");
    s.text(0x806B0010, "GVTEXX");
    // Two characters are kept of the maker code and four of the game code, so the surplus X
    // characters must not reach the state. With no file matching, all 127 file numbers are tried
    // and the result is 13.
    EXPECT_EQ(s.call(fn::FindFile, {0, 0x806B0000, 0x806B0010, kNameB}), 13u);
    EXPECT_EQ(s.r8(S + off::makerCode), '0');
    EXPECT_EQ(s.r8(S + off::makerCode + 1), '1');
    EXPECT_EQ(s.r8(S + off::makerCode + 2), 0);
    EXPECT_EQ(s.text_at(S + off::gameCode), "GVTE");
    EXPECT_EQ(s.calls_to(ext::CARDGetStatus, 1).size(), 127u);
  }
}

// A null name stores a null pointer and leaves the slot's name bytes alone, which the 0x5A filling
// shows. A given name is copied, at most 32 bytes, and the pointer is set to the copy.
TEST(CardRequests, OpenTaskNameCopy) {
  Requests s;
  s.call(fn::resetState, {0, 0, 0, 0});
  // Kind 0 takes slot 0, so the two open tasks go to slots 1 and 2.
  s.w32(slot(0), 0);
  // The name field has 33 bytes, from 0x10 to 0x30; the second name starts right after it at 0x31.
  s.fill(slot(1) + 0x10, 33, 0x5A);
  s.call(fn::setTaskFilename, {0, 0x1234});
  EXPECT_EQ((std::vector<u32>{s.r32(slot(1)), s.r32(slot(1) + 4), s.r32(slot(1) + 8), s.r32(slot(1) + 12)}),
            (std::vector<u32>{2, 1, 0x1234, 0}));
  EXPECT_EQ(s.r8(slot(1) + 0x10), 0x5A);
  EXPECT_TRUE(s.calls_to(kStrncpy, 1).empty());
  s.call(fn::setTaskFilename, {kNameB, kList});
  EXPECT_EQ(s.calls_to(kStrncpy, 3), (Calls{{slot(2) + 0x10, kNameB, 32}}));
  EXPECT_EQ((std::vector<u32>{s.r32(slot(2)), s.r32(slot(2) + 4), s.r32(slot(2) + 8), s.r32(slot(2) + 12)}),
            (std::vector<u32>{2, 1, kList, slot(2) + 0x10}));
}

// Hooks `callee` so that each of its calls made from inside [request, end)
// leaves where it returns to, as an offset into the request, in `out`; the
// queue's own functions run as ports, so only a hook sees their calls.
void record_returns(u32 callee, u32 request, u32 end, Requests& s, std::vector<u32>& out) {
  // On entry to the callee the link register holds the address after the call, so the offset
  // identifies the call site. Calls returning outside the range are ignored. The hook keeps a
  // reference to the vector, which must therefore outlive the calls it records.
  rt::add_hook(s.cpu(), callee, rt::make_hook([request, end, &out](rt::Cpu& cpu) {
    if (cpu.regs.lr >= request && cpu.regs.lr < end) out.push_back(cpu.regs.lr - request);
  }));
}

TEST(CardRequests, EachTaskIsQueuedAndTheDispatcherCalledFromItsOwnSite) {
  // Where the calls of the queue's own functions return inside the request,
  // as offsets: a task slot taken from each site in the order of the tasks,
  // the dispatcher started from its first site and, in a request that waits,
  // run again from its second.
  struct Case {
    const char* what;
    // The end is the start of the function that follows in memory, so each range covers just one
    // request: check, for instance, runs up to fn::Format.
    u32 request, end;
    std::vector<u32> args;
    std::vector<u32> tasks;
    u32 start, wait;  // wait 0: the request returns the first result
  };
  const Case cases[] = {
      {"check", fn::Check, fn::Format, {0, kName, kList, kIcon, kFlag}, {8, 12, 20}, 24, 40},
      {"format", fn::Format, fn::DeleteSnap, {0}, {8, 12, 16}, 20, 36},
      {"delete, first result", fn::DeleteSnap, fn::Delete, {0, kNameB, kFlag}, {8, 12, 20, 24}, 32, 0},
      {"delete", fn::Delete, fn::CreateAsync, {0, kNameB, kFlag}, {8, 12, 20, 24}, 32, 48},
      {"create, first result",
       fn::CreateAsync,
       fn::Create,
       {0, kName, kList, kIcon, 1, 2, 3, kFlag},
       {8, 12, 20, 24},
       32,
       0},
      {"create", fn::Create, fn::Load, {0, kName, kList, kIcon, 1, 2, 3, kFlag}, {8, 12, 20, 24}, 32, 48},
      {"load", fn::Load, fn::SaveAsync, {0, kName, kList, kFlag}, {8, 12, 20, 24}, 28, 44},
      {"save",
       fn::SaveAsync,
       fn::ReadHeaderAsync,
       {0, kName, kList, 1, 2, 3, kFlag, kDone},
       {8, 12, 20, 24, 28},
       32,
       0},
      {"read header",
       fn::ReadHeaderAsync,
       fn::ListSnapshots,
       {0, kName, kList, 1, 2, 3, kFlag},
       {8, 12, 20, 24, 28},
       32,
       0},
      {"list", fn::ListSnapshots, fn::Exchange, {1, 0x806A0000, 0x806A1000, 0x806A1004}, {8, 12, 20, 24}, 28, 44},
      {"exchange",
       fn::Exchange,
       fn::FindFile,
       {0, kName, kNameB, kNameC, kFlag},
       {8, 12, 20, 24, 36, 44, 48, 60, 68, 72},
       84,
       0},
      {"find", fn::FindFile, fn::ProbeEx, {0, 0x806B0000, 0x806B0010, kNameB}, {8, 12, 20, 24}, 40, 56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Requests s;
    s.stub(ext::DVDGetCurrentDiskID, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80690000; });
    s.stub(ext::CARDGetStatus, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(-4); });
    s.text(0x806B0000, "01X");
    s.text(0x806B0010, "GVTEXX");
    std::vector<u32> tasks, dispatches;
    record_returns(fn::getNewTask, c.request, c.end, s, tasks);
    record_returns(fn::executeNextTask, c.request, c.end, s, dispatches);
    // Up to eight arguments go straight into registers 3 to 10, so the call itself is given none.
    for (std::size_t i = 0; i < c.args.size(); ++i) s.cpu().regs.gpr[3 + i] = c.args[i];
    s.call(c.request, {});
    EXPECT_EQ(tasks, c.tasks);
    // The lines below read the first element and start a range after it, so an empty vector has to
    // stop the test here.
    ASSERT_FALSE(dispatches.empty());
    EXPECT_EQ(dispatches[0], c.start);
    const std::vector<u32> waits(dispatches.begin() + 1, dispatches.end());
    // How often a waiting request dispatches again is left open: two repeats of check must be {40,
    // 40}. The minimum size of 1 makes a request that never dispatched again fail.
    if (c.wait == 0)
      EXPECT_TRUE(waits.empty());
    else
      EXPECT_EQ(waits, std::vector<u32>(std::max<std::size_t>(waits.size(), 1), c.wait));
  }
}

// An entry whose first word is 0 is skipped without ending the list, and the later ones keep their
// positions, so the regions declared are 0 and 2. The block count is asked for last, once the icon
// and both regions are known.
TEST(CardRequests, SaveFileSizeWithoutTheCard) {
  Requests s;
  s.w32(kList + 12, 0);  // entry 1 unused
  s.answer(ext::save_blocks, 9);
  EXPECT_EQ(s.call(fn::FileBlocks, {kList, kIcon}), 9u);
  EXPECT_EQ(s.calls_to(ext::save_setup, 4), (Calls{{kContext, 0, 8192, 0x8070A000}}));
  EXPECT_EQ(s.calls_to(ext::SetCardIconInfo, 2), (Calls{{kContext, kIcon}}));
  EXPECT_EQ(s.calls_to(ext::save_region, 5),
            (Calls{{kContext, 0, 0x100, 0x200, 0x80800000}, {kContext, 2, 0x102, 0x202, 0x80802000}}));
  EXPECT_EQ(
      s.order({ext::save_setup, ext::SetCardIconInfo, ext::save_region, ext::save_blocks}),
      (std::vector<u32>{ext::save_setup, ext::SetCardIconInfo, ext::save_region, ext::save_region, ext::save_blocks}));
}

}  // namespace
}  // namespace korv::game::sub14c::card
