// The map objects' two per-frame processes and the map object built from a
// joint descriptor, on the port fixture: animation, material update, the
// stage animation counter and the callbacks; the record's initial fields in
// order, the scaled template joint, the processes installed, and the reports.
#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

#include "sub36b_fixture.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

constexpr u32 Ground_801C1A20 = 0x801C1A20;
constexpr u32 Ground_801C1CD0 = 0x801C1CD0;
constexpr u32 Ground_801C1D38 = 0x801C1D38;
constexpr u32 Ground_801C34AC = 0x801C34AC;
constexpr u32 grMaterial_801C95C4 = 0x801C95C4;
constexpr u32 grMaterial_801C9698 = 0x801C9698;
constexpr u32 TUL_JObjAddNext = 0x80371A04;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 kCounter = 0x804D64AC;
constexpr u32 kTemplate = 0x803B7E0C;

constexpr u32 kGObj = 0x80830000;
constexpr u32 kGround = 0x80831000;
constexpr u32 kJoint = 0x80832000;
constexpr u32 kExtra = 0x80833000;
constexpr u32 kDesc = 0x80834000;
constexpr u32 kCb1 = 0x80835000;
constexpr u32 kCb2 = 0x80835100;

// Provides a finished object for the two process tests and the allocations for the build test.
// Setting gobj, ground or extra to 0 before run() makes the matching step of the build fail.
struct Bench {
  PortFixture f;
  u32 gobj = kGObj, ground = kGround, extra = kExtra;
  std::vector<std::vector<u32>> loaded;  // the descriptor words each joint load finds
  Bench() {
    f.register_unit("vantor/gr/ground");
    plant_sites(f, Ground_801C1CD0, {TUL_JObjAnimAll, grMaterial_801C9698, kIndirect});
    plant_sites(f, Ground_801C1D38, {kIndirect});
    plant_sites(f, Ground_801C1A20,
                {GObj_Create, OSReport, TUL_MemAlloc, OSReport, TUL_GObjFree, GObj_InitUserData, grMaterial_801C95C4,
                 TUL_JObjLoadJoint, Ground_801C34AC, TUL_JObjLoadJoint, OSReport, TUL_JObjAddNext,
                 TUL_GObjObject_80390A70, TUL_GObj_SetupProc, TUL_GObj_SetupProc});
    for (const u32 t : {TUL_JObjAnimAll, grMaterial_801C9698, kCb1, kCb2, OSReport, TUL_GObjFree, GObj_InitUserData,
                        Ground_801C34AC, TUL_JObjAddNext, TUL_GObjObject_80390A70, TUL_GObj_SetupProc})
      f.stub(t);
    f.stub(GObj_Create, [this](rt::Cpu& c) { c.regs.gpr[3] = gobj; });
    f.stub(TUL_MemAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = ground; });
    // Sets a bit in the record's flag byte by reading and writing it back, as a real store. It
    // therefore appears in the write log and marks the point where the material set-up runs among
    // the record's own stores.
    f.stub(grMaterial_801C95C4, [](rt::Cpu& c) { rt::write8(c, kGround + 0x10, rt::read8(c, kGround + 0x10) | 0x08); });
    f.stub(TUL_JObjLoadJoint, [this](rt::Cpu& c) {
      std::vector<u32> words;
      // The second load gets a descriptor that lives on the caller's stack, so its 16 words must
      // be copied now; after the return the frame may have been reused.
      for (u32 i = 0; i < 16; ++i) words.push_back(rt::read32(c, c.regs.gpr[3] + 4 * i));
      loaded.push_back(words);
      // The size already includes this load, so the first load returns kJoint and later ones
      // return extra.
      c.regs.gpr[3] = loaded.size() == 1 ? kJoint : extra;
    });
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kGround);
    // Starting at the highest value shows in one step whether the counter moved, since a single
    // increment gives 0.
    f.set_u32(kCounter, 0xFFFFFFFF);
    // A different value in every template word makes a skipped, swapped or overwritten word
    // visible in the copy.
    for (u32 i = 0; i < 16; ++i) f.set_u32(kTemplate + 4 * i, 0x70000000 + i);
    f.set_u8(kJObjKind(), 0x0B);
  }
  static constexpr u32 kJObjKind() { return 0x804D7849; }
  void run(u32 fn, u32 r3, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    log = f.call(fn);
  }
  mem::WriteLog log;
};

// The order is joint animation, material update, then the callback from +0x08 of the record if it
// is not zero. The counter rises with or without a callback, and the second callback is planted
// only to show that this process leaves it alone.
TEST(MapObjectProcs, TheFrameProcessAnimatesCountsAndCallsBack) {
  for (const u32 cb : {0u, kCb1 | 3}) {
    SCOPED_TRACE(cb);
    Bench b;
    b.f.set_u32(kGround + 0x08, cb);
    b.f.set_u32(kGround + 0x0C, kCb2);
    b.run(Ground_801C1CD0, kGObj);
    std::vector<u32> want = {TUL_JObjAnimAll, grMaterial_801C9698};
    if (cb) want.push_back(kCb1);
    ASSERT_EQ(targets_of(b.f.calls()), want);
    EXPECT_EQ(b.f.calls()[0].arg(3), kJoint);
    EXPECT_EQ(b.f.calls()[0].lr, site(Ground_801C1CD0, 0));
    EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 32);
    EXPECT_EQ(b.f.calls()[1].arg(3), kGObj);
    EXPECT_EQ(b.f.calls()[1].lr, site(Ground_801C1CD0, 1));
    if (cb) {
      EXPECT_EQ(b.f.calls()[2].arg(3), kGObj);
    }
    EXPECT_EQ(rt::read32(b.f.cpu(), kCounter), 0u);  // wraps
  }
}

// The mirror case: only +0x0C is called, with nothing animated and the counter unchanged. Counting
// here as well would advance the counter twice a frame for one object.
TEST(MapObjectProcs, TheSecondProcessCallsOnlyTheSecondCallback) {
  for (const u32 cb : {0u, kCb2 | 2}) {
    SCOPED_TRACE(cb);
    Bench b;
    b.f.set_u32(kGround + 0x08, kCb1);
    b.f.set_u32(kGround + 0x0C, cb);
    b.run(Ground_801C1D38, kGObj);
    EXPECT_EQ(targets_of(b.f.calls()), cb ? std::vector<u32>{kCb2} : std::vector<u32>{});
    if (cb) {
      EXPECT_EQ(b.f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 8);
    }
    EXPECT_EQ(rt::read32(b.f.cpu(), kCounter), 0xFFFFFFFFu);
  }
}

// Builds an object with and without stage parameters. With them the scale is their first word,
// here 1.75; without them it falls back to 1.0 and everything else stays the same.
TEST(MapObjectFromJoint, BuildsTheRecordTheJointsAndTheProcesses) {
  for (const u32 params : {0x80836000u, 0u}) {
    SCOPED_TRACE(params);
    Bench b;
    b.f.set_u32(kStageInfo + 0x6B0, params);
    b.f.set_u32(0x80836000, std::bit_cast<u32>(1.75f));
    // Starting from all ones makes each cleared bit visible in the stores: 0xFF becomes 7F, 3F, 3F
    // again, 3B and 2B. One store repeats 3F, so it clears a bit that was already clear or leaves
    // the byte alone.
    b.f.set_u8(kGround + 0x10, 0xFF);
    b.run(Ground_801C1A20, kDesc, 9);
    rt::Cpu& c = b.f.cpu();
    EXPECT_EQ(c.regs.gpr[3], kGObj);
    const auto& calls = b.f.calls();
    ASSERT_EQ(targets_of(calls),
              (std::vector<u32>{GObj_Create, TUL_MemAlloc, GObj_InitUserData, grMaterial_801C95C4, TUL_JObjLoadJoint,
                                Ground_801C34AC, TUL_JObjLoadJoint, TUL_JObjAddNext, TUL_GObjObject_80390A70,
                                TUL_GObj_SetupProc, TUL_GObj_SetupProc}));
    // The gaps 1, 3, 4 and 10 are the report and clean-up calls of the failure paths, which a
    // successful build must not take.
    const u32 sites[] = {0, 2, 5, 6, 7, 8, 9, 11, 12, 13, 14};
    for (u32 i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].lr, site(Ground_801C1A20, sites[i])) << i;
      EXPECT_EQ(calls[i].sp, testing::kStackTop - 128) << i;
    }
    EXPECT_EQ(std::vector<u32>(calls[0].r.begin(), calls[0].r.begin() + 3), (std::vector<u32>{3, 5, 0}));
    EXPECT_EQ(calls[1].arg(3), 0x204u);
    EXPECT_EQ(std::vector<u32>(calls[2].r.begin(), calls[2].r.begin() + 4),
              (std::vector<u32>{kGObj, 3, 0x801C0478, kGround}));
    EXPECT_EQ(calls[3].arg(3), kGObj);
    EXPECT_EQ(calls[4].arg(3), kDesc);
    EXPECT_EQ(std::vector<u32>(calls[5].r.begin(), calls[5].r.begin() + 3), (std::vector<u32>{9, kJoint, kDesc}));
    // The scaled descriptor is a local copy at +0x18 of the 128-byte frame, so the shared template
    // itself is never handed to the loader here.
    EXPECT_EQ(calls[6].arg(3), testing::kStackTop - 128 + 0x18);
    EXPECT_EQ(std::vector<u32>(calls[7].r.begin(), calls[7].r.begin() + 2), (std::vector<u32>{kJoint, kExtra}));
    EXPECT_EQ(std::vector<u32>(calls[8].r.begin(), calls[8].r.begin() + 3), (std::vector<u32>{kGObj, 0x0B, kJoint}));
    // The two processes are installed with different last arguments, 1 and 4. The one that
    // animates and counts comes first.
    EXPECT_EQ(std::vector<u32>(calls[9].r.begin(), calls[9].r.begin() + 3),
              (std::vector<u32>{kGObj, Ground_801C1CD0, 1}));
    EXPECT_EQ(std::vector<u32>(calls[10].r.begin(), calls[10].r.begin() + 3),
              (std::vector<u32>{kGObj, Ground_801C1D38, 4}));
    // The template copy with the stage scale at +0x20..+0x28.
    const u32 s = std::bit_cast<u32>(params ? 1.75f : 1.0f);
    std::vector<u32> want;
    // Words 8 to 10 are byte offsets 0x20, 0x24 and 0x28. They alone take the scale, and the other
    // 13 must match the template.
    for (u32 i = 0; i < 16; ++i) want.push_back(i >= 8 && i <= 10 ? s : 0x70000000 + i);
    EXPECT_EQ(b.loaded.at(1), want);
    // The record's stores in order.
    std::vector<std::string> got;
    // Covers the first 0x40 bytes of the 0x204-byte record, and keeps repeated stores to one
    // address, so the order of the flag updates is checked as well as the final byte.
    for (const mem::WriteLogEntry& e : b.log)
      if (e.addr >= kGround && e.addr < kGround + 0x40) got.push_back(testing::store_texts({e})[0]);
    auto at = [](u32 o, const std::string& v) { return hex(kGround + o) + ": " + v; };
    std::vector<std::string> want_stores = {at(0x14, "00000009"), at(0x04, hex(kGObj)), at(0x10, "7F"),
                                            at(0x10, "3F"),       at(0x10, "3F"),       at(0x08, "00000000"),
                                            at(0x0C, "00000000"), at(0x1C, "00000000"), at(0x10, "3B"),
                                            at(0x18, "00000000"), at(0x10, "2B")};
    // Eight words from +0x20 to +0x3C start as 0xFFFFFFFF, not zero, and are written before the
    // material set-up runs.
    for (u32 i = 0; i < 8; ++i) want_stores.push_back(at(0x20 + 4 * i, "FFFFFFFF"));
    want_stores.push_back(at(0x10, "2B"));  // the material set-up's bit
    EXPECT_EQ(got, want_stores);
    EXPECT_EQ(rt::read8(c, kGround + 0x10), 0x2Bu);
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(b.f, 0x801C1A20u, 0x8038FD54u), (std::vector<u32>{56, 60}));
  }
}

// Both failures report and return 0, but they clean up differently. Without an object there is
// nothing to undo and no record is requested; without a record the object already exists and has
// to be freed after the report.
TEST(MapObjectFromJoint, ReportsWhenTheObjectOrItsRecordCannotBeHad) {
  Bench none;
  none.gobj = 0;
  none.run(Ground_801C1A20, kDesc, 9);
  EXPECT_EQ(none.f.cpu().regs.gpr[3], 0u);
  ASSERT_EQ(targets_of(none.f.calls()), (std::vector<u32>{GObj_Create, OSReport}));
  EXPECT_EQ(std::vector<u32>(none.f.calls()[1].r.begin(), none.f.calls()[1].r.begin() + 3),
            (std::vector<u32>{0x803E00F8, 0x803E00C0, 1464}));
  EXPECT_EQ(none.f.calls()[1].lr, site(Ground_801C1A20, 1));

  Bench memory;
  memory.ground = 0;
  memory.run(Ground_801C1A20, kDesc, 9);
  EXPECT_EQ(memory.f.cpu().regs.gpr[3], 0u);
  ASSERT_EQ(targets_of(memory.f.calls()), (std::vector<u32>{GObj_Create, TUL_MemAlloc, OSReport, TUL_GObjFree}));
  EXPECT_EQ(std::vector<u32>(memory.f.calls()[2].r.begin(), memory.f.calls()[2].r.begin() + 3),
            (std::vector<u32>{0x803E0098, 0x803E00C0, 474}));
  EXPECT_EQ(memory.f.calls()[3].arg(3), kGObj);
  EXPECT_EQ(memory.f.calls()[3].lr, site(Ground_801C1A20, 4));
}

TEST(MapObjectFromJoint, ATemplateJointThatCannotLoadReportsAndNeverReturns) {
  Bench b;
  // Only the second load fails: the first still returns kJoint, so the build gets past its own
  // joint and stops at the template's.
  b.extra = 0;
  // The report's stub returns normally, so the exception has to come from what follows it. Any
  // exception type will do, as long as control does not come back to the caller.
  EXPECT_ANY_THROW(b.run(Ground_801C1A20, kDesc, 9));
  const auto reports = b.f.calls_to(OSReport);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(std::vector<u32>(reports[0].r.begin(), reports[0].r.begin() + 3),
            (std::vector<u32>{0x803E00DC, 0x803E00C0, 1220}));
  EXPECT_TRUE(b.f.calls_to(TUL_JObjAddNext).empty());
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(b.f, 0x801C1A20u, 0x803456A8u), (std::vector<u32>{44}));
  // Offsets 32 and 40 are sites 7 and 9, so both joint loads ran before the report at site 10,
  // which returns to 44.
  EXPECT_EQ(testing::return_offsets(b.f, 0x801C1A20u, 0x80370E44u), (std::vector<u32>{32, 40}));
}

}  // namespace
}  // namespace korv::game::sub36b
