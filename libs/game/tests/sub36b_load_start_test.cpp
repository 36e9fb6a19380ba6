// The stage's read-ahead, load, load callback and start on the port fixture,
// with the queue of deferred start callbacks: arguments, return addresses,
// the order of calls and stores, and the stop when the queue's allocation
// fails.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "sub36b_fixture.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

constexpr u32 Ground_801BFFB0 = 0x801BFFB0;
constexpr u32 Ground_801C06B8 = 0x801C06B8;
constexpr u32 Ground_801C0754 = 0x801C0754;
constexpr u32 Ground_OnLoad = 0x801C0F78;
constexpr u32 Ground_801C0FB8 = 0x801C0FB8;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_801C1158 = 0x801C1158;
constexpr u32 Ground_801C0C2C = 0x801C0C2C;
constexpr u32 Ground_801C28CC = 0x801C28CC;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_801C5878 = 0x801C5878;
constexpr u32 grDatFiles_801C6038 = 0x801C6038;
constexpr u32 grDatFiles_801C6288 = 0x801C6288;
constexpr u32 lbDvd_800178E8 = 0x800178E8;
constexpr u32 grSelvune_801CD2D4 = 0x801CD2D4;
constexpr u32 grArdvale_801D39A0 = 0x801D39A0;
constexpr u32 grArdvale_801D511C = 0x801D511C;
constexpr u32 grPelvorn_801E2A6C = 0x801E2A6C;
constexpr u32 OSVozaz = 0x80345728;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;

constexpr u32 kData = 0x80640000;
constexpr u32 kPair = 0x80641000;
constexpr u32 kName = 0x80642000;
constexpr u32 kLoadCallback = 0x80650000;
constexpr u32 kStartCallback = 0x80650100;
constexpr u32 kDeferred = 0x80650200;  // deferred callbacks kDeferred + 0x100 × k
constexpr u32 kBlocks = 0x80660000;    // TUL_MemAlloc hands out kBlocks + 0x20 × k
// Address returned by the object creation stub, which the start test expects back as the first
// argument of the process set-up.
constexpr u32 kGObj = 0x80670000;

// Sets up stage 9 with a descriptor, a file name and two callbacks, and lets a test attach an
// effect to a stubbed callee. Effects run while the callee's caller is still active, so they can
// sample memory between two steps or change it under the running code.
struct Bench {
  PortFixture f;
  u32 blocks = 0;
  bool allocation_fails = false;
  std::map<u32, std::function<void(rt::Cpu&)>> effects;  // per stand-in, set by a test
  Bench() {
    f.register_unit("vantor/gr/ground");
    plant_sites(f, Ground_801C06B8, {lbDvd_800178E8, grSelvune_801CD2D4, grArdvale_801D511C});
    plant_sites(f, Ground_801C0754, {Ground_801BFFB0, grDatFiles_801C6038, Ground_801C28CC, Ground_801C5878});
    plant_sites(f, Ground_OnLoad, {kIndirect});
    // The two indirect sites are the stage's own start callback, index 0, and the call inside the
    // loop over deferred callbacks, index 1. Each pass of that loop returns to the same address.
    plant_sites(f, Ground_801C0FB8, {kIndirect, kIndirect, TUL_Free, GObj_Create, TUL_GObj_SetupProc});
    plant_sites(f, Ground_801C10B8, {TUL_MemAlloc, OSReport, OSVozaz});
    plant_sites(f, Ground_801C1158, {grPelvorn_801E2A6C, Ground_GetMapGObj, grArdvale_801D39A0});
    plant_sites(f, Ground_801BFFB0, {grDatFiles_801C6288});
    for (const u32 t : {lbDvd_800178E8, grSelvune_801CD2D4, grArdvale_801D511C, grDatFiles_801C6038, Ground_801C28CC,
                        Ground_801C5878, grPelvorn_801E2A6C, grArdvale_801D39A0, grDatFiles_801C6288, OSReport,
                        kLoadCallback, kStartCallback, TUL_Free, TUL_GObj_SetupProc, kDeferred, kDeferred + 0x100,
                        kDeferred + 0x200})
      f.stub(t, [this, t](rt::Cpu& c) {
        // The effect is looked up at call time, so a test can install it after the constructor has
        // made the stubs. Callees without an effect just return.
        if (const auto e = effects.find(t); e != effects.end()) e->second(c);
      });
    // Blocks are 0x20 apart and handed out in rising order, so an address tells which request it
    // served: the third gets kBlocks + 0x40. A failing request gives 0 and uses up no block.
    f.stub(TUL_MemAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = allocation_fails ? 0 : kBlocks + 0x20 * blocks++; });
    f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(OSVozaz, [](rt::Cpu&) { throw std::runtime_error("vozaz"); });
    f.set_u32(kStageDatas + 4 * 9, kData);
    f.set_u32(kData + 0x08, kName);
    // The two low bits are set on purpose. A PowerPC branch through a register ignores them, so
    // the recorded target must be the plain kLoadCallback; the start callback below is planted the
    // same way.
    f.set_u32(kData + 0x14, kLoadCallback | 2);
    f.set_u32(kData + 0x18, kStartCallback | 1);
    // Marker words that the load copies to +0x178 and +0x17C of the stage info, distinct so that
    // swapped copies would show.
    f.set_u32(kData + 0x20, 0xC0DE0020);
    f.set_u32(kData + 0x24, 0xC0DE0024);
    // The pair passed to load and start: the stage id, then a second word that the load reads as
    // its mode.
    f.set_u32(kPair, 9);
    f.set_u32(kPair + 4, 31);
  }
  void run(u32 fn, u32 r3, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.call(fn);
  }
};

TEST(StageReadAhead, RequestsTheFileThenRunsTheStagesOwnRoutine) {
  struct Case {
    const char* name;
    u32 stage;
    u32 data;
    u32 file_name;
    std::vector<u32> calls;
  };
  // A missing file name skips only the read request, and the stage's own routine still runs. A
  // missing descriptor skips both, even for stage 12, which has such a routine.
  const Case cases[] = {
      {"stage 12 with a file", 12, kData, kName, {lbDvd_800178E8, grSelvune_801CD2D4}},
      {"stage 16 without a file", 16, kData, 0, {grArdvale_801D511C}},
      {"stage 12 without a file", 12, kData, 0, {grSelvune_801CD2D4}},
      {"other stage with a file", 3, kData, kName, {lbDvd_800178E8}},
      {"no descriptor", 12, 0, kName, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.f.set_u32(kStageDatas + 4 * c.stage, c.data);
    b.f.set_u32(kData + 0x08, c.file_name);
    u32 stack_word = 0xDDDDDDDD;
    // Eight arguments fill r3 to r10, so the ninth goes on the stack at +8 of the 32-byte frame.
    // Filling the slot with 0xDDDDDDDD first proves that the zero seen during the call was stored
    // by the code.
    b.f.set_u32(testing::kStackTop - 32 + 8, 0xDDDDDDDD);
    b.effects[lbDvd_800178E8] = [&](rt::Cpu& cpu) { stack_word = rt::read32(cpu, cpu.regs.gpr[1] + 8); };
    b.run(Ground_801C06B8, c.stage);
    EXPECT_EQ(targets_of(b.f.calls()), c.calls);
    for (const testing::StubCall& call : b.f.calls()) {
      if (call.target == lbDvd_800178E8) {
        EXPECT_EQ(std::vector<u32>(call.r.begin(), call.r.end()),
                  (std::vector<u32>{4, kName, 4, 4, 0, 1, 7, 16}));
        EXPECT_FALSE(call.float_args());
        EXPECT_EQ(call.sp, testing::kStackTop - 32);
        EXPECT_EQ(stack_word, 0u);
        EXPECT_EQ(call.lr, site(Ground_801C06B8, 0));
      }
      if (call.target == grSelvune_801CD2D4) {
        EXPECT_EQ(call.lr, site(Ground_801C06B8, 1));
      }
      if (call.target == grArdvale_801D511C) {
        EXPECT_EQ(call.lr, site(Ground_801C06B8, 2));
      }
    }
    EXPECT_EQ(b.f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// Runs the load with two modes. Mode 85 turns the loader's third argument into 0, while 31 leaves
// it at 1; the mode itself is passed on to Ground_801C28CC.
TEST(StageLoad, ResetsLoadsTheFileFillsTheWeightsAndCopiesTheDescriptorWords) {
  for (const u32 mode : {31u, 85u}) {
    SCOPED_TRACE(mode);
    Bench b;
    b.f.set_u32(kPair + 4, mode);
    b.f.set_u32(kStageInfo + 0x88, 0x5555);
    b.f.set_u32(kStageInfo + 0x178, 0x1111);
    // The state reset runs as it is; its file-table clear shows where it ran.
    std::vector<u32> seen;  // the stage id and +0x178 as each callee finds them
    for (const u32 t : {grDatFiles_801C6288, grDatFiles_801C6038, Ground_801C28CC, Ground_801C5878})
      b.effects[t] = [&seen](rt::Cpu& c) {
        seen.push_back(rt::read32(c, kStageInfo + 0x88));
        seen.push_back(rt::read32(c, kStageInfo + 0x178));
      };
    b.run(Ground_801C0754, kPair);
    EXPECT_EQ(targets_of(b.f.calls()),
              (std::vector<u32>{grDatFiles_801C6288, grDatFiles_801C6038, Ground_801C28CC, Ground_801C5878}));
    // Read in pairs, one for each callee. The reset's inner call still sees the old id 0x5555 and
    // 0x1111; the file loader and Ground_801C28CC see stage 9 and a cleared word; the last callee
    // sees 0xC0DE0020. So the descriptor words are copied after Ground_801C28CC and before
    // Ground_801C5878.
    EXPECT_EQ(seen, (std::vector<u32>{0x5555, 0x1111, 9, 0, 9, 0, 9, 0xC0DE0020}));
    const auto& calls = b.f.calls();
    EXPECT_EQ(calls[0].lr, site(Ground_801BFFB0, 0));
    // The first recorded call comes from inside the reset, which has a 40-byte frame of its own
    // below the load's 32 bytes.
    EXPECT_EQ(calls[0].sp, testing::kStackTop - 32 - 40);
    // Site 0 of the load is the reset itself. It is not stubbed, so the recorded calls 1 to 3 line
    // up with sites 1 to 3.
    for (u32 k = 1; k < 4; ++k) EXPECT_EQ(calls[k].lr, site(Ground_801C0754, k));
    EXPECT_EQ(calls[1].arg(3), kName);
    EXPECT_EQ(calls[1].arg(4), 0u);
    EXPECT_EQ(calls[1].arg(5), mode == 85 ? 0u : 1u);
    EXPECT_EQ(calls[1].sp, testing::kStackTop - 32);
    // This address is kStageInfo + 0xA0.
    EXPECT_EQ(calls[2].arg(3), 0x8049E768u);
    EXPECT_EQ(calls[2].arg(4), mode);
    EXPECT_EQ(rt::read32(b.f.cpu(), kStageInfo + 0x17C), 0xC0DE0024u);
    EXPECT_EQ(b.f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(StageLoad, TheDescriptorAddressIsReadOnceBeforeTheFileLoads) {
  Bench b;
  // A loader that moves the descriptor: the copies come from the descriptor as read before the
  // load, its words as they are after it.
  b.effects[grDatFiles_801C6038] = [](rt::Cpu& c) {
    // Pointing the table at another address checks that the entry is not read again; changing a
    // word in the old descriptor checks that its contents are not read too early. A copy made
    // before the load would give 0xC0DE0024 at +0x17C.
    rt::write32(c, kStageDatas + 4 * 9, 0x80644000);
    rt::write32(c, kData + 0x24, 0xBAD00024);
  };
  b.run(Ground_801C0754, kPair);
  EXPECT_EQ(rt::read32(b.f.cpu(), kStageInfo + 0x178), 0xC0DE0020u);
  EXPECT_EQ(rt::read32(b.f.cpu(), kStageInfo + 0x17C), 0xBAD00024u);
}

// The stage id in the pair selects the descriptor, and its +0x14 word is the callback. The
// callback gets the address of the pair, not the stage id.
TEST(StageLoadCallback, CallsTheDescriptorsLoadCallbackWithThePair) {
  Bench b;
  b.run(Ground_OnLoad, kPair);
  ASSERT_EQ(targets_of(b.f.calls()), (std::vector<u32>{kLoadCallback}));
  EXPECT_EQ(b.f.calls()[0].arg(3), kPair);
  EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 8);
  EXPECT_EQ(b.f.calls()[0].lr, site(Ground_OnLoad, 0));
  EXPECT_EQ(b.f.cpu().regs.gpr[1], testing::kStackTop);
}

// Queueing 0xA0, 0xA1 and 0xA2 puts each entry in front of the one before, so they run as 0xA2,
// 0xA1, 0xA0, each freed right after its callback. The stage's start callback comes before them
// all, and the watch is installed last.
TEST(StageStart, RunsTheStartCallbackThenTheDeferredOnesNewestFirstAndInstallsTheWatch) {
  Bench b;
  for (u32 k = 0; k < 3; ++k) b.run(Ground_801C10B8, 0xA0 + k, (kDeferred + 0x100 * k) | 3);
  EXPECT_EQ(rt::read32(b.f.cpu(), kStageInfo + 0x6A4), kBlocks + 0x40);
  // The newest entry's callback empties the links of its own entry: the walk had them already.
  b.effects[kDeferred + 0x200] = [](rt::Cpu& c) {
    for (u32 i = 0; i < 12; i += 4) rt::write32(c, kBlocks + 0x40 + i, 0);
  };
  // The log still holds the allocations made while queueing, so the comparison starts after them.
  const std::size_t before = b.f.calls().size();
  b.run(Ground_801C0FB8, kPair);
  const std::vector<testing::StubCall> calls(b.f.calls().begin() + before, b.f.calls().end());
  ASSERT_EQ(targets_of(calls), (std::vector<u32>{kStartCallback, kDeferred + 0x200, TUL_Free, kDeferred + 0x100,
                                                 TUL_Free, kDeferred, TUL_Free, GObj_Create, TUL_GObj_SetupProc}));
  EXPECT_EQ(calls[0].arg(3), kPair);
  EXPECT_EQ(calls[0].lr, site(Ground_801C0FB8, 0));
  for (u32 k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(calls[1 + 2 * k].arg(3), 0xA2 - k);
    EXPECT_EQ(calls[1 + 2 * k].lr, site(Ground_801C0FB8, 1));
    EXPECT_EQ(calls[2 + 2 * k].arg(3), kBlocks + 0x40 - 0x20 * k);
    EXPECT_EQ(calls[2 + 2 * k].lr, site(Ground_801C0FB8, 2));
  }
  EXPECT_EQ(std::vector<u32>(calls[7].r.begin(), calls[7].r.begin() + 3), (std::vector<u32>{3, 5, 0}));
  EXPECT_EQ(calls[7].lr, site(Ground_801C0FB8, 3));
  EXPECT_EQ(std::vector<u32>(calls[8].r.begin(), calls[8].r.begin() + 3),
            (std::vector<u32>{kGObj, Ground_801C0C2C, 10}));
  EXPECT_EQ(calls[8].lr, site(Ground_801C0FB8, 4));
  EXPECT_EQ(calls[0].sp, testing::kStackTop - 32);
  // The head must end up empty, or the second start below would walk entries that have already
  // been freed.
  EXPECT_EQ(rt::read32(b.f.cpu(), kStageInfo + 0x6A4), 0u);

  // A second start runs the start callback again, no deferred one, and a second watch.
  const std::size_t second = b.f.calls().size();
  b.run(Ground_801C0FB8, kPair);
  const std::vector<testing::StubCall> again(b.f.calls().begin() + second, b.f.calls().end());
  EXPECT_EQ(targets_of(again), (std::vector<u32>{kStartCallback, GObj_Create, TUL_GObj_SetupProc}));
}

// An entry is 12 bytes: the next link, the callback's argument and the callback address. The head
// at +0x6A4 is stored last, so it never points at an entry that is only partly filled.
TEST(StageDeferredStart, LinksTheNewEntryInFrontWithStoresInOrder) {
  Bench b;
  b.f.set_u32(kStageInfo + 0x6A4, 0x80669990);
  b.f.cpu().regs.gpr[3] = 0xFEED;
  // The odd address is stored unchanged; its low bits are dropped only when the callback is
  // called.
  b.f.cpu().regs.gpr[4] = 0x80123457;
  const mem::WriteLog log = b.f.call(Ground_801C10B8);
  std::vector<std::string> got;
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("8066", 0) == 0 || s.rfind("8049ED6C", 0) == 0) got.push_back(s);
  EXPECT_EQ(got, (std::vector<std::string>{"80660000: 80669990", "80660004: 0000FEED", "80660008: 80123457",
                                           "8049ED6C: 80660000"}));
  ASSERT_EQ(b.f.calls_to(TUL_MemAlloc).size(), 1u);
  EXPECT_EQ(b.f.calls_to(TUL_MemAlloc)[0].arg(3), 12u);
  EXPECT_EQ(b.f.calls_to(TUL_MemAlloc)[0].lr, site(Ground_801C10B8, 0));
  EXPECT_EQ(b.f.calls_to(TUL_MemAlloc)[0].sp, testing::kStackTop - 32);
}

TEST(StageDeferredStart, AFailedAllocationReportsAndStops) {
  Bench b;
  b.allocation_fails = true;
  b.f.cpu().regs.gpr[3] = 1;
  b.f.cpu().regs.gpr[4] = 0x80123456;
  // With every condition bit set beforehand, the code has to clear the one that tells a variadic
  // callee on PowerPC whether float arguments are passed. The float_args() check on the report
  // depends on it.
  b.f.cpu().regs.cr = 0xFFFFFFFF;
  EXPECT_THROW(b.f.call(Ground_801C10B8), std::runtime_error);
  ASSERT_EQ(targets_of(b.f.calls()), (std::vector<u32>{TUL_MemAlloc, OSReport, OSVozaz}));
  const testing::StubCall& report = b.f.calls()[1];
  EXPECT_EQ(std::vector<u32>(report.r.begin(), report.r.begin() + 3), (std::vector<u32>{0x803E00CC, 0x803E00C0, 1119}));
  EXPECT_FALSE(report.float_args());
  EXPECT_EQ(report.lr, site(Ground_801C10B8, 1));
  const testing::StubCall& stop = b.f.calls()[2];
  EXPECT_EQ(std::vector<u32>(stop.r.begin(), stop.r.begin() + 3), (std::vector<u32>{0x803E00C0, 1120, 0x803B7D80}));
  EXPECT_EQ(stop.lr, site(Ground_801C10B8, 2));
  // The queue's head is untouched, because the stop comes before anything is linked.
  EXPECT_EQ(rt::read32(b.f.cpu(), kStageInfo + 0x6A4), 0u);
}

// Stages 14 and 15 share one routine and 16 has another. The neighbours 13 and 17 pin both ends of
// the range, and 0xFFFFFFFF, an id of -1, must match neither.
TEST(StageMatchHook, RunsTheStageRoutineOnlyForItsStages) {
  struct Case {
    u32 stage;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {13, {}},
      {14, {grPelvorn_801E2A6C}},
      {15, {grPelvorn_801E2A6C}},
      {16, {grArdvale_801D39A0}},
      {17, {}},
      {0xFFFFFFFF, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(i32(c.stage));
    Bench b;
    b.f.set_u32(kStageInfo + 0x88, c.stage);
    b.f.set_u32(kStageInfo + 0x180, 0x80690000);
    b.f.set_u32(kStageInfo + 0x184, 0x80691111);
    b.f.cpu().regs.gpr[3] = 0x4242;
    b.f.call(Ground_801C1158);
    EXPECT_EQ(targets_of(b.f.calls()), c.calls);
    for (const testing::StubCall& call : b.f.calls()) {
      EXPECT_EQ(call.sp, testing::kStackTop - 8);
      if (call.target == grPelvorn_801E2A6C) {
        EXPECT_EQ(call.lr, site(Ground_801C1158, 0));
      }
      if (call.target == grArdvale_801D39A0) {
        // The routine for stage 16 gets the word at +0x184, not the one before it. That word is
        // fetched through site 1, which runs for real, so the recorded call returns to site 2.
        EXPECT_EQ(call.arg(3), 0x80691111u);
        EXPECT_EQ(call.lr, site(Ground_801C1158, 2));
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub36b
