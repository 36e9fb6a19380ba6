// The synthesizer's start-up, audio heap and sound mode, and its sound-effect
// banks: queueing, starting and cancelling loads, the two load completions
// that build the group entries in the hash with absolute sample addresses,
// bank allocation, unloading, removal, compaction and the sample moves; on
// the port fixture.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub13_synth.h"

namespace korv::game::sub13 {
namespace {

using namespace synth;
constexpr u32 kPath = 0x80630000;
constexpr u32 kBlock = 0x80800000;  // the first block the heap stand-in hands out

// Both outcomes run on one fixture: first a block is taken and given back, then the allocator is
// replaced by one that returns 0, so the same request ends in the report and the assertion instead
// of returning a null block.
TEST(TUL_AudioMalloc, AllocatesFromTheAudioHeapAndStopsWhenItIsFull) {
  Synth s;
  s.call(AudioMalloc, {0x240});
  EXPECT_EQ(s.r(3), kBlock);
  s.call(AudioFree, {kBlock});
  EXPECT_EQ(s.trace(), (Lines{"OSAllocFromHeap(805A0000, 240)", "OSFreeToHeap(805A0000, 80800000)"}));
  s.stub_r3(os::OSAllocFromHeap, "OSAllocFromHeap", 2, 0);
  s.clear_trace();
  EXPECT_EQ(s.stop_of(AudioMalloc, {0x240}), assert_text(kFile, 41, 0x804D6024));
  ASSERT_EQ(s.fx.calls_to(os::OSReport).size(), 1u);
  EXPECT_EQ(s.fx.calls_to(os::OSReport)[0].r[0], 0x80407D90u);
  EXPECT_FALSE(s.fx.calls_to(os::OSReport)[0].float_args());
}

// The exact list of stores is compared as well as the calls, so a port that reaches the same final
// state in another order still fails.
TEST(TUL_SynthInit, StartsTheMixerAndSetsUpAudioMemoryInOrder) {
  struct Case {
    f32 master;
    u32 bank_bytes;
    u32 volume;
  };
  // The volume is the master gain times 255, truncated and cut to a byte: 0.7 gives 178.5 and so
  // 178, while 1.5 gives 382, of which the low byte 126 is left. The zero bank size makes the ring
  // start where the banks do.
  for (const Case& c : {Case{0.7f, 0x40000, 178}, Case{1.5f, 0, 382 & 0xFF}, Case{0.0f, 0x1000, 0}}) {
    SCOPED_TRACE(fmt::format("master {}, {:#x} bank bytes", c.master, c.bank_bytes));
    Synth s;
    s.set_f32(kMaster, c.master);
    const Lines stores = s.call(Init, {1, 2, 3, c.bank_bytes});
    // The allocations follow each other: the end area takes 0x500 bytes from 0x100000, the banks
    // start behind it, and the ring behind them. With 0x40000 bank bytes the ring is at 0x140500.
    const u32 head = 0x100500, ring = head + c.bank_bytes;
    // The end area's address is stored twice, first as allocated and then doubled, the same
    // doubling that sample addresses get when a bank file is built into the hash.
    Lines expected{w32(kEndArea, 0x100000), w32(kEndArea, 0x200000), w32(kBankHead, head), w32(kStreamVolume, 255)};
    // Each of the 16 group faders is 12 bytes: current value and target, both 1.0 (0x3F800000),
    // and a frame count of 0, which means no fade is running.
    for (u32 g = 0; g < 16; ++g) {
      expected.push_back(w32(kGroupFaders + 12 * g, 0x3F800000));
      expected.push_back(w32(kGroupFaders + 12 * g + 4, 0x3F800000));
      expected.push_back(w32(kGroupFaders + 12 * g + 8, 0));
    }
    expected.push_back(w32(kBankEnd, head + c.bank_bytes));
    expected.push_back(w32(kRing, ring));
    expected.push_back(w32(kSoundMode, 1));
    EXPECT_EQ(stores, expected);
    EXPECT_EQ(s.trace(),
              (Lines{"AXInit()", "AISetDSPSampleRate(0)", "ARAlloc(500)",
                     "TUL_DevComRequest(0, 0, 100000, 500, 3, 0, 0, 0)", fmt::format("ARAlloc({:X})", c.bank_bytes),
                     "AXRegisterCallback(8038ABD4)", fmt::format("AISetStreamVolLeft({:X})", c.volume),
                     fmt::format("AISetStreamVolRight({:X})", c.volume), "ARAlloc(30000)", "OSGetSoundMode()"}));
    // Each allocation must come from its own call site in the guest function, in code order, not
    // just appear three times in the trace.
    EXPECT_EQ(s.sites(Init, os::ARAlloc), (std::vector<u32>{0, 1, 2})) << "the end area's, the banks', the ring's";
  }
}

// A node counts as live when its handle is positive as a signed word, so 0x43 and 0x7FFFFFC9 are
// remixed and 0xFFFFFFFF is skipped. The low six bits of both live handles match their node
// numbers, 3 and 9.
TEST(TUL_SynthSetSoundMode, RemixesTheLiveNodesAndSetsTheConsolesMode) {
  Synth s;
  s.stub(UpdateMix, "TUL_SynthSFXUpdateMix", 2);
  s.set_u32(node(3) + kHandle, 0x43);
  s.set_u32(node(7) + kHandle, 0xFFFFFFFF);
  s.set_u32(node(9) + kHandle, 0x7FFFFFC9);
  EXPECT_EQ(s.call(SetSoundMode, {0}), (Lines{w32(kSoundMode, 0)}));
  EXPECT_EQ(s.trace(), (Lines{fmt::format("TUL_SynthSFXUpdateMix({:X}, 1)", node(3)),
                              fmt::format("TUL_SynthSFXUpdateMix({:X}, 1)", node(9)), "OSSetSoundMode(0)"}));
  // Without live nodes nothing is remixed, but the console's mode is still set.
  Synth none;
  none.stub(UpdateMix, "TUL_SynthSFXUpdateMix", 2);
  none.call(SetSoundMode, {1});
  EXPECT_EQ(none.trace(), (Lines{"OSSetSoundMode(1)"}));
  none.call(GetSoundMode);
  EXPECT_EQ(none.r(3), 1u) << "the console's mode";
}

// ---- Queueing loads -----------------------------------------------------------

struct Loads : Synth {
  // Two banks make 0 and 1 the only valid bank numbers. The two request ids differ so that a
  // cancel can be seen to reach both of them.
  Loads() {
    set_u32(kBankNum, 2);
    set_u32(kRequestIds, 0x11);
    set_u32(kRequestIds + 4, 0x22);
  }
  // Fills the queue directly, without Load and so without any request. An entry is four words:
  // entry number, bank, done function and done argument. The arguments count up from 0xA0, which
  // lets a test tell two entries with the same entry number apart and see that whole entries
  // moved.
  void queue(std::vector<u32> entries) {
    for (u32 i = 0; i < entries.size(); ++i) {
      set_u32(kQueue + 16 * i, entries[i]);
      set_u32(kQueue + 16 * i + 4, i % 2);
      set_u32(kQueue + 16 * i + 8, kDoneFn);
      set_u32(kQueue + 16 * i + 12, 0xA0 + i);
    }
    set_u32(kQueueCount, u32(entries.size()));
  }
  // The queued loads: entry numbers and done arguments.
  std::vector<std::pair<u32, u32>> queued() {
    std::vector<std::pair<u32, u32>> out;
    for (u32 i = 0; i < word(kQueueCount); ++i) out.emplace_back(word(kQueue + 16 * i), word(kQueue + 16 * i + 12));
    return out;
  }
};

// The first load finds the queue empty, so it must start the header request itself; the second
// finds a load ahead of it and is only stored, as the completion of the first one starts the next.
TEST(TUL_SynthSFXLoad, QueuesAndRequestsTheHeaderOnlyIntoAnEmptyQueue) {
  Loads l;
  EXPECT_EQ(l.call(Load, {kPath, 1, kDoneFn, 0xABC}),
            (Lines{w32(kQueue, 77), w32(kQueue + 4, 1), w32(kQueue + 8, kDoneFn), w32(kQueue + 12, 0xABC),
                   w32(kQueueCount, 1), w32(kRequestIds, 0x100)}));
  EXPECT_EQ(l.r(3), 77u);
  // The interrupt calls are nested: Load keeps interrupts off while it stores the entry and starts
  // the request, and the request step takes its own pair inside, the pair that LoadNewProc shows
  // alone.
  EXPECT_EQ(l.trace(), (Lines{"DVDConvertPathToEntrynum(80630000)", "OSDisableInterrupts()", "OSDisableInterrupts()",
                              "TUL_DevComRequest(4D, 0, 804C2AC0, 20, 21, 1, 803887DC, 0)", "OSRestoreInterrupts(1)",
                              "OSRestoreInterrupts(1)"}));
  l.clear_trace();
  // A failed lookup is neither caught nor reported at this point: the entry number 0xFFFFFFFF is
  // stored, counted and returned like any other.
  l.stub_r3(os::DVDConvertPathToEntrynum, "DVDConvertPathToEntrynum", 1, 0xFFFFFFFF);
  EXPECT_EQ(l.call(Load, {kPath, 0, 0, 0}), (Lines{w32(kQueue + 16, 0xFFFFFFFF), w32(kQueue + 20, 0),
                                                   w32(kQueue + 24, 0), w32(kQueue + 28, 0), w32(kQueueCount, 2)}))
      << "an unresolved path is queued as it is";
  EXPECT_EQ(l.r(3), 0xFFFFFFFFu);
  EXPECT_EQ(l.trace(),
            (Lines{"DVDConvertPathToEntrynum(80630000)", "OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
}

TEST(TUL_SynthSFXLoad, StopsOnABankOutsideTheAllocatedOnes) {
  // With two banks allocated, 2 is the first number refused. 0xFFFFFFFF must be refused too, which
  // a signed comparison with the bank count alone would let through.
  for (const u32 bank : {2u, 0xFFFFFFFFu, 31u}) {
    SCOPED_TRACE(fmt::format("bank {:#x}", bank));
    Loads l;
    l.assertion();
    EXPECT_EQ(l.stop_of(Load, {kPath, bank, 0, 0}), assert_text(kFile, 259, 0x80407E58));
    EXPECT_EQ(l.trace_of({"OSReport"}), (Lines{fmt::format("OSReport(80407E34, {:X}, 80630000)", bank)}));
  }
}

// An empty queue means no store, no request and not even an interrupt lock. Otherwise the first
// entry is requested: 55 is 0x37, and 0x20 bytes are read, which hold the four size words and the
// first 16 bytes of the group header.
TEST(TUL_SynthSFXLoadNewProc, RequestsTheHeaderOfTheFirstQueuedLoad) {
  Loads l;
  EXPECT_TRUE(l.call(LoadNewProc).empty());
  EXPECT_TRUE(l.trace().empty());
  l.queue({55, 66});
  EXPECT_EQ(l.call(LoadNewProc), (Lines{w32(kRequestIds, 0x100)}));
  EXPECT_EQ(l.trace(), (Lines{"OSDisableInterrupts()", "TUL_DevComRequest(37, 0, 804C2AC0, 20, 21, 1, 803887DC, 0)",
                              "OSRestoreInterrupts(1)"}));
}

// The first entry is the load in progress and can't simply be taken out, because its completion
// still reads and removes it. Cancelling it sets the flag and cancels both requests; later entries
// are removed by moving the rest down.
TEST(TUL_SynthSFXCancelLoad, CancelsTheRunningLoadOrRemovesAQueuedOne) {
  using Queue = std::vector<std::pair<u32, u32>>;
  struct Case {
    const char* what;
    std::vector<u32> queue;
    u32 cancel_flag, entry, result;
    Queue left;  // entry numbers and done arguments
    u32 flag_after;
    bool cancels;
  };
  // Once the flag is set the first entry no longer matches, so a second cancel of 55 finds
  // nothing, or a later entry for 55 if there is one. For a queued load, cancelling 77 in {55, 66,
  // 77, 88} moves 88 into the third place with its own argument 0xA3.
  const Case cases[] = {
      {"empty queue", {}, 0, 55, 0, {}, 0, false},
      {"the running load", {55, 66}, 0, 55, 1, {{55, 0xA0}, {66, 0xA1}}, 1, true},
      {"the running load again", {55, 66}, 1, 55, 0, {{55, 0xA0}, {66, 0xA1}}, 1, false},
      {"cancelled, but queued again later", {55, 66, 55}, 1, 55, 1, {{55, 0xA0}, {66, 0xA1}}, 1, false},
      {"a queued load", {55, 66, 77, 88}, 0, 77, 1, {{55, 0xA0}, {66, 0xA1}, {88, 0xA3}}, 0, false},
      {"queued twice: the first goes", {55, 66, 77, 66}, 0, 66, 1, {{55, 0xA0}, {77, 0xA2}, {66, 0xA3}}, 0, false},
      {"not queued", {55, 66}, 0, 99, 0, {{55, 0xA0}, {66, 0xA1}}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loads l;
    l.queue(c.queue);
    l.set_u32(kCancel, c.cancel_flag);
    l.call(CancelLoad, {c.entry});
    EXPECT_EQ(l.r(3), c.result);
    EXPECT_EQ(l.queued(), c.left) << "the following entries moved down whole";
    EXPECT_EQ(l.word(kCancel), c.flag_after);
    Lines trace{"OSDisableInterrupts()"};
    if (c.cancels) {
      // The ids are the ones the fixture stored, 0x11 and 0x22; both go, since a load may have its
      // header part and its samples under way together.
      trace.push_back("TUL_DevComCancelEx(11, 0, 0, 0)");
      trace.push_back("TUL_DevComCancelEx(22, 0, 0, 0)");
    }
    trace.push_back("OSRestoreInterrupts(1)");
    EXPECT_EQ(l.trace(), trace);
  }
  // The cancelled entry is still in the queue here, so the pending count is the queue count less
  // the cancel flag: 1 - 1 = 0.
  Loads l;
  l.queue({55});
  l.call(CancelLoad, {55});
  l.call(GetPendingLoadCount);
  EXPECT_EQ(l.r(3), 0u) << "the cancelled load counts no more at once";
}

// ---- Banks --------------------------------------------------------------------

TEST(TUL_SynthSFXAllocateBank, HandsOutTheNextRegionAndStopsPastTheArea) {
  struct Case {
    const char* what;
    u32 start, size, end;
    bool stops;
  };
  // A bank may end exactly at the area's end: 0x100500 + 0x40000 = 0x140500 passes and one byte
  // more stops. In the last case the sum is 0x80000100, which a signed comparison would take for a
  // negative number and let through.
  const Case cases[] = {
      {"a bank", 0x100500, 0x8000, 0x140500, false},
      {"an empty bank", 0x100500, 0, 0x100500, false},
      {"up to the end", 0x100500, 0x40000, 0x140500, false},
      {"past the end", 0x100500, 0x40001, 0x140500, true},
      {"past the end, compared unsigned", 0x7FFFFF00, 0x200, 0x7FFFFFFF, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Synth s;
    // One bank exists already, so the new one has index 1: its start is the second head word, and
    // the allocation writes the third.
    s.set_u32(kBankNum, 1);
    s.set_u32(kBankHead + 4, c.start);
    s.set_u32(kBankEnd, c.end);
    if (c.stops) {
      EXPECT_EQ(s.stop_of(AllocateBank, {c.size}), assert_text(kFile, 344, 0x80407E98));
      EXPECT_EQ(s.trace_of({"OSReport"}).size(), 1u);
      EXPECT_EQ(s.fx.calls_to(os::OSReport)[0].r[0], 0x80407E88u);
      continue;
    }
    // The new bank is empty, so its fill pointer equals its start. The next head also serves as
    // this bank's end, which is what the header completion checks against.
    EXPECT_EQ(s.call(AllocateBank, {c.size}),
              (Lines{w32(kBankFill + 4, c.start), w32(kBankHead + 8, c.start + c.size), w32(kBankNum, 2)}));
  }
}

// Groups in banks and data records in the hash.
struct Banks : Synth {
  static constexpr u32 g(u32 i) { return 0x80820000 + 0x40 * i; }  // group records
  static constexpr u32 d(u32 i) { return 0x80830000 + 0x10 * i; }  // data records
  // StopRange is replaced so that the tests see just the call and its bank number, without needing
  // voices or nodes.
  Banks() { stub(StopRange, "TUL_SynthSFXStopRange", 1); }
  // Writes the record without its link word at offset 0, which list() sets. A group covers the
  // data ids from first to first + count - 1.
  void group(u32 i, u32 id, u32 first, u32 count, u32 aram, u32 size) {
    set_u32(g(i) + 4, id);
    set_u32(g(i) + 8, first);
    set_u32(g(i) + 12, count);
    set_u32(g(i) + 16, aram);
    set_u32(g(i) + 20, size);
  }
  // Links the groups through their first word in the order given and ends the chain with 0; an
  // empty list stores 0 as the bank's head.
  void list(u32 bank, std::vector<u32> groups) {
    set_u32(kGroupLists + 4 * bank, groups.empty() ? 0 : g(groups[0]));
    for (u32 k = 0; k < groups.size(); ++k) set_u32(g(groups[k]), k + 1 < groups.size() ? g(groups[k + 1]) : 0);
  }
  // Data records with the ids given, chained by bucket in the order given.
  void data(std::vector<u32> ids) {
    // Every record is pushed at the head of its bucket, so going through the ids backwards leaves
    // the chain in the order given. The bucket is the id's low five bits: 42, 10 and 74 all share
    // bucket 10.
    for (u32 i = ids.size(); i-- > 0;) {
      set_u32(d(i) + 4, ids[i]);
      const u32 bucket = kDataHash + 4 * (ids[i] & 31);
      set_u32(d(i), word(bucket));
      set_u32(bucket, d(i));
    }
  }
  std::vector<u32> chain(u32 bucket) {
    std::vector<u32> out;
    // The limit of 20 ends the walk if a wrong link closes the chain into a ring, so the test
    // fails instead of hanging.
    for (u32 r = word(kDataHash + 4 * bucket); r && out.size() < 20; r = word(r)) out.push_back(word(r + 4));
    return out;
  }
  std::vector<u32> groups(u32 bank) {
    std::vector<u32> out;
    for (u32 r = word(kGroupLists + 4 * bank); r && out.size() < 20; r = word(r)) out.push_back(r);
    return out;
  }
};

TEST(TUL_SynthSFXDataUnlink, TakesTheFirstRecordOfTheIdOutOfItsChain) {
  struct Case {
    u32 id;
    std::vector<u32> left;  // bucket 10
  };
  // The cases take the chain's head, the first of two equal ids, a record from the middle, and id
  // 106, which falls into the same bucket but isn't there and must leave the chain as it is.
  for (const Case& c :
       {Case{42, {10, 74, 10}}, Case{10, {42, 74, 10}}, Case{74, {42, 10, 10}}, Case{106, {42, 10, 74, 10}}}) {
    SCOPED_TRACE(fmt::format("id {}", c.id));
    Banks b;
    b.data({42, 10, 74, 10});
    b.call(DataUnlink, {c.id});
    EXPECT_EQ(b.chain(10), c.left);
    EXPECT_TRUE(b.trace().empty());
  }
}

TEST(TUL_SynthSFXUnloadBank, StopsTheBanksSoundsAndForgetsItsGroups) {
  Banks b;
  // Ids 12 and 41 lie just behind the two groups' ranges (10 to 11, and 40), so unlinking one id
  // too many would show.
  b.data({10, 11, 12, 40, 41});
  b.group(0, 500, 10, 2, 0x11000, 0x400);
  b.group(1, 501, 40, 1, 0x11400, 0x200);
  b.list(1, {0, 1});
  b.set_u32(kBankHead + 4, 0x11000);
  b.set_u32(kBankFill + 4, 0x11600);
  b.call(UnloadBank, {1});
  // The sounds are stopped before any group is freed, since they may still play samples that the
  // bank is about to forget.
  EXPECT_EQ(b.trace(), (Lines{"TUL_SynthSFXStopRange(1)", fmt::format("OSFreeToHeap(805A0000, {:X})", Banks::g(0)),
                              fmt::format("OSFreeToHeap(805A0000, {:X})", Banks::g(1))}));
  EXPECT_TRUE(b.chain(10).empty());
  EXPECT_TRUE(b.chain(11).empty());
  EXPECT_EQ(b.chain(12), (std::vector<u32>{12}));
  EXPECT_TRUE(b.chain(8).empty()) << "40";
  EXPECT_EQ(b.chain(9), (std::vector<u32>{41})) << "41 is in no group of the bank";
  EXPECT_TRUE(b.groups(1).empty());
  // The fill pointer goes back to the bank's start, so the next load reuses the whole bank.
  EXPECT_EQ(b.word(kBankFill + 4), 0x11000u);
}

TEST(TUL_SynthSFXGroupDataRemove, ForgetsTheFirstGroupOfTheIdInBankOrder) {
  Banks b;
  b.data({10, 20, 30});
  b.group(0, 600, 30, 1, 0, 0);
  b.group(1, 700, 10, 1, 0, 0);
  b.group(2, 800, 40, 0, 0, 0);
  b.group(3, 700, 20, 1, 0, 0);
  // Group id 700 is in bank 2 and in bank 5. The banks are searched from the lowest number, and
  // the search ends with the first match, here a group in the middle of its list.
  b.list(2, {0, 1, 2});
  b.list(5, {3});
  b.set_u32(kBankFill + 8, 0x5000);
  b.call(GroupDataRemove, {700});
  EXPECT_EQ(b.groups(2), (std::vector<u32>{Banks::g(0), Banks::g(2)}));
  EXPECT_EQ(b.groups(5), (std::vector<u32>{Banks::g(3)})) << "the higher bank's group stays";
  EXPECT_TRUE(b.chain(10).empty());
  EXPECT_EQ(b.chain(20), (std::vector<u32>{20}));
  EXPECT_EQ(b.word(kBankFill + 8), 0x5000u) << "the fill pointer stays";
  EXPECT_EQ(b.trace(), (Lines{fmt::format("OSFreeToHeap(805A0000, {:X})", Banks::g(1))}));
}

TEST(TUL_SynthSFXBankDeflag, MovesTheGroupsTogetherAtTheBankStart) {
  struct Case {
    const char* what;
    std::vector<std::pair<u32, u32>> groups;  // aram, size
    Lines moves;
    u32 fill;
  };
  // Each group belongs where the one before it ends. In the first case that is 0x10100 for the
  // second group, which lies at 0x10200 and is moved; the fill pointer becomes 0x10100 + 0x80 =
  // 0x10180. A group already in place is not moved.
  const Case cases[] = {
      {"a hole before the second",
       {{0x10000, 0x100}, {0x10200, 0x80}},
       {fmt::format("TUL_SynthSFXGroupDataReaddress({:X}, 10100)", Banks::g(1))},
       0x10180},
      {"back to back", {{0x10000, 0x100}, {0x10100, 0x80}}, {}, 0x10180},
      {"a hole at the start",
       {{0x10040, 0x100}, {0x10140, 0x40}},
       {fmt::format("TUL_SynthSFXGroupDataReaddress({:X}, 10000)", Banks::g(0)),
        fmt::format("TUL_SynthSFXGroupDataReaddress({:X}, 10100)", Banks::g(1))},
       0x10140},
      {"no groups", {}, {}, 0x10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Banks b;
    // The replacement doesn't update the address in the group record, so the expected fill pointer
    // can only come from summing the sizes, not from reading the records back.
    b.stub(Readdress, "TUL_SynthSFXGroupDataReaddress", 2);
    std::vector<u32> order;
    for (u32 i = 0; i < c.groups.size(); ++i) {
      b.group(i, 900 + i, 0, 0, c.groups[i].first, c.groups[i].second);
      order.push_back(i);
    }
    b.list(3, order);
    b.set_u32(kBankHead + 12, 0x10000);
    b.call(BankDeflag, {3});
    // The bank's sounds must stop before the first move, which would otherwise shift samples while
    // they are being played.
    Lines expected{"TUL_SynthSFXStopRange(3)"};
    for (const std::string& m : c.moves) expected.push_back(m);
    EXPECT_EQ(b.trace(), expected);
    EXPECT_EQ(b.word(kBankFill + 12), c.fill);
  }
}

// ---- The load completions --------------------------------------------------------

// A bank file of two groups (ids 31 and 32; one descriptor, then two) in the
// load buffer and the block as the data request leaves it, for bank 1
// filling from 0x10000, with the load in the queue's first entry.
struct Loaded : Loads {
  // The header's 208 bytes are the two groups as the file holds them: 8 + 64 for the first with
  // its one descriptor, 8 + 128 for the second. The other three are the sample bytes (0x1000), the
  // group count and the first data id.
  static constexpr u32 kA = 208, kS = 0x1000, kG = 2, kF = 31;
  // In the block a 24-byte record comes first and each group grows by 8 bytes, from 8 to 16 ahead
  // of its descriptors: 24 + 8 * 2 + 208 = 248, rounded up to a multiple of 32.
  static constexpr u32 kHeaderSize = 256;  // (8 G + a + 55) & ~31
  std::vector<u8> header;                  // the group header, a bytes
  Loaded() {
    queue({77, 88});
    // queue() gave the first entry bank 0, so the bank is set over it.
    set_u32(kQueue + 4, 1);  // bank 1
    set_u32(kBankFill + 4, 0x10000);
    // The head of bank 2 is the end of bank 1, which leaves it 0x10000 bytes of room.
    set_u32(kBankHead + 8, 0x20000);
    const auto word_at = [this](u32 at, u32 v) {
      for (u32 i = 0; i < 4; ++i) header[at + i] = u8(v >> (24 - 8 * i));
    };
    header.assign(kA, 0);
    // The pattern runs from 0x30 to 0xFF without wrapping, so all 208 bytes differ and a
    // descriptor byte copied from the wrong place is noticed.
    for (u32 i = 0; i < kA; ++i) header[i] = u8(0x30 + i);
    // Sets the loop flag and the three sample addresses, which are still relative to the file's
    // own samples; the other bytes of the 64-byte descriptor keep the pattern.
    const auto desc = [&](u32 at, u16 loop_flag, u32 loop, u32 end, u32 current) {
      header[at] = u8(loop_flag >> 8);
      header[at + 1] = u8(loop_flag);
      word_at(at + 4, loop);
      word_at(at + 8, end);
      word_at(at + 12, current);
    };
    // A group starts with its descriptor count and its sample rate; the descriptors follow, so the
    // second group starts at 8 + 64 = 72.
    word_at(0, 1);
    word_at(4, 32000);
    desc(8, 1, 0x40, 0x200, 0x40);
    word_at(72, 2);
    word_at(76, 22050);
    desc(80, 0, 0x10, 0x20, 0x30);
    desc(144, 2, 0x100, 0x300, 0x180);
  }
  // The buffer and the block after both reads: the header's first 16 bytes
  // in the load buffer, the rest at the block start.
  void arrived() {
    set_u32(kLoadBuf, kA);
    set_u32(kLoadBuf + 4, kS);
    set_u32(kLoadBuf + 8, kG);
    set_u32(kLoadBuf + 12, kF);
    for (u32 i = 0; i < 16; ++i) set_u8(kLoadBuf + 16 + i, header[i]);
    // The rest of the header lies at the block's start, where the finished records will go, and
    // every part ends up further back than it arrived. A plain front-to-back build would overwrite
    // descriptors before they are read.
    for (u32 i = 16; i < kA; ++i) set_u8(kBlock + i - 16, header[i]);
    set_u32(kBuilding, kBlock);
  }
};

TEST(TUL_SynthSFXHeaderLoadCallback, RequestsTheHeaderPartAndTheSamples) {
  Loaded l;
  l.arrived();
  // The sample request's id goes to the first word and the header part's to the second, so a
  // cancel can reach both.
  EXPECT_EQ(l.call(HeaderLoadCallback, {0x100, 0, 0, 0}),
            (Lines{w32(kBuilding, kBlock), w32(kRequestIds + 4, 0x100), w32(kRequestIds, 0x104)}));
  // The header part is 208 - 16 = 0xC0 bytes from file offset 0x20, the samples follow at 0x20 +
  // 0xC0 = 0xE0 and go to the bank's fill pointer. Only the sample request names a completion,
  // which builds the entries from both parts, so it has to be the later one.
  EXPECT_EQ(l.trace(), (Lines{"OSAllocFromHeap(805A0000, 100)", "TUL_DevComRequest(4D, 20, 80800000, C0, 21, 1, 0, 0)",
                              "TUL_DevComRequest(4D, E0, 10000, 1000, 23, 1, 803883B4, 0)"}));
  EXPECT_EQ(l.sites(HeaderLoadCallback, os::DevComRequest), (std::vector<u32>{0, 1})) << "the header part, then the samples";
}

TEST(TUL_SynthSFXHeaderLoadCallback, HandsACancelledLoadOverAtOnce) {
  Loaded l;
  l.set_u32(kCancel, 1);
  // A stale block address must be cleared before the hand-over, because the sample completion
  // frees whatever block it finds there.
  l.set_u32(kBuilding, 0x1234);
  l.stub(SampleLoadCallback, "TUL_SynthSFXSampleLoadCallback", 4);
  l.cpu().regs.gpr[6] = 9;
  EXPECT_EQ(l.call(HeaderLoadCallback, {0x100, 5, 6, 7}), (Lines{w32(kBuilding, 0)}));
  EXPECT_EQ(l.trace(), (Lines{"TUL_SynthSFXSampleLoadCallback(0, 0, 0, 0)"}));
}

TEST(TUL_SynthSFXHeaderLoadCallback, StopsWithoutRoomInTheBankOrTheHeap) {
  {
    Loaded l;
    l.arrived();
    // The samples would end at 0x10000 + 0x1000 = 0x11000, one byte past this end.
    l.set_u32(kBankHead + 8, 0x10FFF);
    EXPECT_EQ(l.stop_of(HeaderLoadCallback), assert_text(kFile, 205, 0x80407DDC));
    ASSERT_EQ(l.fx.calls_to(os::OSReport).size(), 1u);
    EXPECT_EQ(l.int_args(os::OSReport, 2), (std::vector<std::vector<u32>>{{0x80407DA8, 1}}));
    // Both failures report and then assert, so the call site shows which check ended the call.
    EXPECT_EQ(l.sites(HeaderLoadCallback, os::OSReport), std::vector<u32>{0}) << "the bank's";
    EXPECT_EQ(l.sites(HeaderLoadCallback, os::assert_), std::vector<u32>{0});
  }
  {
    Loaded l;
    l.arrived();
    l.stub_r3(os::OSAllocFromHeap, "OSAllocFromHeap", 2, 0);
    EXPECT_EQ(l.stop_of(HeaderLoadCallback), assert_text(kFile, 41, 0x804D6024));
    EXPECT_EQ(l.fx.calls_to(os::OSReport)[0].r[0], 0x80407D90u);
    EXPECT_EQ(l.sites(HeaderLoadCallback, os::OSReport), std::vector<u32>{1}) << "the heap's";
    EXPECT_EQ(l.sites(HeaderLoadCallback, os::assert_), std::vector<u32>{1});
  }
}

TEST(TUL_SynthSFXSampleLoadCallback, BuildsTheGroupEntriesWithAbsoluteAddresses) {
  Loaded l;
  l.arrived();
  l.set_u32(kDataHash + 4 * 31, 0x80840000);  // an older record of bucket 31
  // With a group already in the bank, the new one must be linked behind it and the bank's head
  // left alone.
  l.set_u32(kGroupLists + 4, 0x80850000);     // bank 1 already holds a group
  l.set_u32(0x80850000, 0);
  l.call(SampleLoadCallback, {0x104, 0, 0, 0});
  EXPECT_EQ(l.word(0x80850000), kBlock) << "appended at the tail";
  for (const auto& [off, v] :
       std::vector<std::pair<u32, u32>>{{0, 0}, {4, 77}, {8, 31}, {12, 2}, {16, 0x10000}, {20, 0x1000}})
    EXPECT_EQ(l.word(kBlock + off), v) << "block +" << off;
  // The first entry follows the 24-byte group record; the second comes after 16 bytes of entry and
  // one 64-byte descriptor.
  const u32 e0 = kBlock + 24, e1 = e0 + 80;
  EXPECT_EQ(l.word(kDataHash + 4 * 31), e0);
  EXPECT_EQ(l.word(e0), 0x80840000u) << "the newest first";
  EXPECT_EQ(l.word(kDataHash), e1) << "id 32 in bucket 0";
  EXPECT_EQ((std::vector<u32>{l.word(e0 + 4), l.word(e0 + 8), l.word(e0 + 12)}), (std::vector<u32>{31, 1, 32000}));
  // Sample addresses count two to the byte, so the bank address is doubled before it is added: 2 *
  // 0x10000 + 0x40 = 0x20040.
  EXPECT_EQ((std::vector<u32>{l.word(e0 + 20), l.word(e0 + 24), l.word(e0 + 28)}),
            (std::vector<u32>{0x20040, 0x20200, 0x20040}));
  EXPECT_EQ((std::vector<u32>{l.word(e1 + 4), l.word(e1 + 8), l.word(e1 + 12)}), (std::vector<u32>{32, 2, 22050}));
  // The second group's first descriptor has loop flag 0, and its loop address still becomes
  // 0x20000 + 0x10. Readdress treats this case differently.
  EXPECT_EQ((std::vector<u32>{l.word(e1 + 20), l.word(e1 + 24), l.word(e1 + 28), l.word(e1 + 84), l.word(e1 + 88),
                              l.word(e1 + 92)}),
            (std::vector<u32>{0x20010, 0x20020, 0x20030, 0x20100, 0x20300, 0x20180}))
      << "the loop address moves whatever the loop flag";
  // The first 16 bytes hold the flag and the addresses changed above; the 48 behind them must
  // arrive untouched.
  for (u32 i = 16; i < 64; ++i) EXPECT_EQ(l.byte(e0 + 16 + i), l.header[8 + i]) << "descriptor byte " << i;
  EXPECT_EQ(l.word(kBankFill + 4), 0x11000u);
  // The done function gets the entry number and the argument from the queue entry, which therefore
  // has to be read before the next load moves up over it.
  EXPECT_EQ(l.int_args(kDoneFn, 2), (std::vector<std::vector<u32>>{{77, 0xA0}}));
  EXPECT_EQ(l.queued(), (std::vector<std::pair<u32, u32>>{{88, 0xA1}})) << "the next load moved up";
  EXPECT_EQ(l.trace_of({"TUL_DevComRequest"}), (Lines{"TUL_DevComRequest(58, 0, 804C2AC0, 20, 21, 1, 803887DC, 0)"}))
      << "and was started";
  EXPECT_EQ(l.word(kCancel), 0u);
}

TEST(TUL_SynthSFXSampleLoadCallback, AFileWithoutGroupsStillCompletes) {
  Loads l;
  l.queue({77});
  l.set_u32(kQueue + 4, 1);  // bank 1
  l.set_u32(kBankFill + 4, 0x10000);
  // A header size of 16 is used up by the first read, so nothing of the header is in the block,
  // and the group count of 0 leaves no entry to build. The group record is still linked, and the
  // fill pointer still moves by the 0x200 sample bytes.
  l.set_u32(kLoadBuf, 16);
  l.set_u32(kLoadBuf + 4, 0x200);
  l.set_u32(kLoadBuf + 8, 0);
  l.set_u32(kLoadBuf + 12, 99);
  l.set_u32(kBuilding, kBlock);
  l.call(SampleLoadCallback, {0x104, 0, 0, 0});
  EXPECT_EQ(l.word(kGroupLists + 4), kBlock);
  EXPECT_EQ(l.word(kBlock + 12), 0u);
  EXPECT_EQ(l.int_args(kDoneFn, 2).size(), 1u);
  EXPECT_EQ(l.word(kBankFill + 4), 0x10200u);
  EXPECT_EQ(l.word(kQueueCount), 0u);
  EXPECT_TRUE(l.trace_of({"TUL_DevComRequest"}).empty()) << "no next load";
}

TEST(TUL_SynthSFXSampleLoadCallback, ACancelledLoadFreesItsBlockAndMovesOn) {
  // The load may be cancelled before its block exists, in which case the header completion left 0
  // here and nothing may be freed.
  for (const u32 block : {kBlock, 0u}) {
    SCOPED_TRACE(fmt::format("block {:#x}", block));
    Loaded l;
    l.set_u32(kCancel, 1);
    l.set_u32(kBuilding, block);
    l.call(SampleLoadCallback, {0, 0, 0, 0});
    Lines trace;
    if (block) trace.push_back("OSFreeToHeap(805A0000, 80800000)");
    for (const char* t : {"OSDisableInterrupts()", "OSDisableInterrupts()",
                          "TUL_DevComRequest(58, 0, 804C2AC0, 20, 21, 1, 803887DC, 0)", "OSRestoreInterrupts(1)",
                          "OSRestoreInterrupts(1)"})
      trace.push_back(t);
    EXPECT_EQ(l.trace(), trace);
    EXPECT_EQ(l.word(kCancel), 0u);
    // The fill pointer stays, so the next load into the bank writes over whatever samples had
    // arrived.
    EXPECT_EQ(l.word(kBankFill + 4), 0x10000u);
    EXPECT_TRUE(l.int_args(kDoneFn, 2).empty());
    EXPECT_EQ(l.queued(), (std::vector<std::pair<u32, u32>>{{88, 0xA1}}));
  }
}

TEST(TUL_SynthSFXGroupDataReaddress, MovesTheSamplesAndTheirAddresses) {
  Synth s;
  // The same layout that the sample completion builds: a 24-byte record, then an entry with one
  // descriptor and one with two.
  const u32 b = 0x80860000, e0 = b + 24, e1 = e0 + 80;
  s.set_u32(b + 12, 2);
  s.set_u32(b + 16, 0x20000);
  s.set_u32(b + 20, 0x800);
  s.set_u32(e0 + 8, 1);
  s.set_u32(e1 + 8, 2);
  const auto desc = [&](u32 at, u16 flag, u32 base) {
    s.set_u16(at, flag);
    s.set_u32(at + 4, base + 0x100);
    s.set_u32(at + 8, base + 0x200);
    s.set_u32(at + 12, base + 0x80);
  };
  desc(e0 + 16, 1, 0x40000);
  desc(e1 + 16, 0, 0x40400);
  desc(e1 + 80, 3, 0x40800);
  // Two moves are already under way, which shows that the count is raised by one and not set to 1.
  s.set_u32(kMoves, 2);
  s.call(Readdress, {b, 0x10000});
  EXPECT_EQ(s.word(kMoves), 3u);
  EXPECT_EQ(s.trace(), (Lines{"TUL_DevComRequest(0, 20000, 10000, 800, 1B, 0, 80388EB4, 0)"}));
  EXPECT_EQ(s.word(b + 16), 0x10000u);
  // The samples move down by 0x10000 bytes, so their addresses fall by twice that: 0x40100 -
  // 0x20000 = 0x20100.
  EXPECT_EQ((std::vector<u32>{s.word(e0 + 20), s.word(e0 + 24), s.word(e0 + 28)}),
            (std::vector<u32>{0x20100, 0x20200, 0x20080}));
  EXPECT_EQ((std::vector<u32>{s.word(e1 + 20), s.word(e1 + 24), s.word(e1 + 28)}),
            (std::vector<u32>{0x40500, 0x20600, 0x20480}))
      << "a loop address without the loop flag stays";
  EXPECT_EQ((std::vector<u32>{s.word(e1 + 84), s.word(e1 + 88), s.word(e1 + 92)}),
            (std::vector<u32>{0x20900, 0x20A00, 0x20880}));
}

TEST(TUL_SynthSFXGroupDataReaddressCallback, CountsAMoveDoneAndStopsOnAnExtraOne) {
  Synth s;
  s.set_u32(kMoves, 1);
  EXPECT_EQ(s.call(ReaddressCallback, {0, 0, 0, 0}), (Lines{w32(kMoves, 0)}));
  EXPECT_EQ(s.stop_of(ReaddressCallback), assert_text(kFile, 386, 0x80407F0C));
  // The check is that this returns at all: with no moves outstanding there is nothing to wait for.
  s.call(BankDeflagSync);
}

TEST(TUL_SynthSFXWaitForLoadCompletion, CallsItsFunctionWhileLoadsAreQueued) {
  Synth s;
  constexpr u32 kWait = 0x80614400;
  // The replacement must lower the queue count, or the wait would never end. It leaves 0x5555 in
  // r3 to show that the second call gets no fresh argument.
  s.stub(kWait, "Wait", 1, [](rt::Cpu& c) {
    rt::write32(c, kQueueCount, rt::read32(c, kQueueCount) - 1);
    c.regs.gpr[3] = 0x5555;
  });
  s.call(WaitForLoadCompletion, {kWait});
  EXPECT_TRUE(s.trace().empty()) << "nothing queued: no call";
  s.set_u32(kQueueCount, 2);
  s.call(WaitForLoadCompletion, {kWait});
  EXPECT_EQ(s.trace(), (Lines{"Wait(80614400)", "Wait(5555)"})) << "r3 as the previous call left it";
  s.set_u32(kQueueCount, 3);
  s.set_u32(kCancel, 1);
  s.call(GetPendingLoadCount);
  EXPECT_EQ(s.r(3), 2u);
}

}  // namespace
}  // namespace korv::game::sub13
