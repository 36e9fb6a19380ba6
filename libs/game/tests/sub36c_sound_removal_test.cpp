// The map objects' sound slots and their removal on the port fixture: the
// slot guard, the special sound ids, the audio calls with their arguments and
// return addresses, the volume and pan conversions, and the removal's order
// of undoing.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sub36c_fixture.h"

namespace korv::game::sub36c_tests {
namespace {

// Checks the functions that keep eight sound handles in a record, from +0x20 on with 0xFFFFFFFF
// for an empty slot, and then the removal of a map object. The slot functions reject a null record
// or a slot outside 0 to 7 before they reach the audio calls, which are stubbed. Removal runs the
// object's callback while it is still registered, then stops its sounds, frees its camera, undoes
// its collision and points, and frees the entity last. Each test compares the recorded calls, and
// where it matters the stores, with a written-out list.
constexpr u32 kStart = 0x801C5440, kPlaying = 0x801C54DC, kStop = 0x801C5544, kStopAll = 0x801C55AC;
constexpr u32 kVolume = 0x801C5630, kPan = 0x801C5694;
constexpr u32 kAudioStop = 0x800236B8, kAudioPlay = 0x800237A8, kAudioPlaying = 0x80023710;
constexpr u32 kAudioVolume = 0x80024B58, kAudioPan = 0x80024B1C;
constexpr u32 kRecord = 0x80500000;

struct Sounds : Stage {
  Sounds() {
    // Start's three sites return to +4, +8 and +12. kStop itself is not stubbed, so a stop
    // requested through it really runs and its audio call returns into kStop.
    sites(kStart, {kStop, kAudioStop, kAudioPlay});
    sites(kPlaying, {kAudioPlaying});
    sites(kStop, {kAudioStop});
    sites(kStopAll, {kAudioStop});
    sites(kVolume, {kAudioVolume});
    sites(kPan, {kAudioPan});
    f.stub(kAudioStop);
    f.stub(kAudioVolume);
    f.stub(kAudioPan);
    answer(kAudioPlay, 0x00C0FFEE);
    widths = {{kAudioStop, 1}, {kAudioPlaying, 1}, {kAudioPlay, 3}, {kAudioVolume, 2}, {kAudioPan, 2}};
    // Even slots hold the handles 100, 102, 104 and 106 and odd slots are empty, so a slot's
    // number picks the case to be tested.
    for (u32 i = 0; i < 8; ++i) f.set_u32(kRecord + 0x20 + 4 * i, i % 2 ? 0xFFFFFFFF : 100 + i);
  }
  u32 slot(u32 i) { return rt::read32(f.cpu(), kRecord + 0x20 + 4 * i); }
  // Arguments go in r3 to r5; the returned log also holds the stack frame's stores, which callers
  // filter out by address.
  mem::WriteLog run(u32 addr, u32 record, u32 slot_number, u32 r5 = 0) {
    f.cpu().regs.gpr[3] = record;
    f.cpu().regs.gpr[4] = slot_number;
    f.cpu().regs.gpr[5] = r5;
    return f.call(addr);
  }
};

TEST(Sub36cSoundSlots, StartingASound) {
  struct Case {
    const char* name;
    u32 record, slot;
    u32 id;
    std::vector<std::string> calls;
    std::vector<std::string> stores;
  };
  // Slot 2 lies at +0x28. When it is replaced, the new handle is the one store: no -1 is written
  // in between. 0x83D5F is 539999, the last id before the two special ones, and still plays. Slot
  // -1 fails the same range check as slot 8.
  const std::vector<Case> cases = {
      {"occupied slot: old sound stopped first",
       kRecord,
       2,
       1234,
       {call_text(kAudioStop, {102}, kStart + 8), call_text(kAudioPlay, {1234, 127, 64}, kStart + 12)},
       {"80500028: 00C0FFEE"}},
      {"free slot", kRecord, 3, 0x83D5F, {call_text(kAudioPlay, {0x83D5F, 127, 64}, kStart + 12)}, {"8050002C: 00C0FFEE"}},
      {"id 540000 does nothing", kRecord, 2, 540000, {}, {}},
      {"id 540001 stops the slot",
       kRecord,
       2,
       540001,
       {call_text(kAudioStop, {102}, kStop + 4)},
       {"80500028: FFFFFFFF"}},
      {"slot 8 is out of range", kRecord, 8, 1234, {}, {}},
      {"slot -1 is out of range", kRecord, 0xFFFFFFFF, 1234, {}, {}},
      {"no record", 0, 0, 1234, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sounds s;
    const auto log = s.run(kStart, c.record, c.slot, c.id);
    EXPECT_EQ(s.calls(), c.calls);
    std::vector<std::string> stores;
    for (const auto& t : testing::store_texts(log))
      if (t.rfind("8050", 0) == 0) stores.push_back(t);
    EXPECT_EQ(stores, c.stores);
  }
}

TEST(Sub36cSoundSlots, PlayingIsExactlyOneOrZero) {
  struct Case {
    u32 record, slot, audio;
    u32 want;
    bool asked;
  };
  // The audio answer 0x55 must come back as 1. An empty slot, a slot out of range or a null record
  // gives 0 without asking the audio side.
  const std::vector<Case> cases = {
      {kRecord, 0, 0x55, 1, true}, {kRecord, 0, 0, 0, true},  {kRecord, 1, 0x55, 0, false},
      {kRecord, 8, 0x55, 0, false}, {0, 0, 0x55, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("record {:#x} slot {}", c.record, c.slot));
    Sounds s;
    s.answer(kAudioPlaying, c.audio);
    s.f.cpu().regs.gpr[3] = 0x1234;
    s.run(kPlaying, c.record, c.slot);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], c.want);
    EXPECT_EQ(s.calls(1), c.asked ? std::vector<std::string>{call_text(kAudioPlaying, {100}, kPlaying + 4)}
                                  : std::vector<std::string>{});
  }
}

TEST(Sub36cSoundSlots, StoppingOneAndAll) {
  Sounds s;
  s.run(kStop, kRecord, 1);  // already empty: no audio call, -1 stored again
  EXPECT_TRUE(s.f.calls().empty());
  EXPECT_EQ(s.slot(1), 0xFFFFFFFFu);
  s.run(kStop, kRecord, 4);
  EXPECT_EQ(s.calls(1), (std::vector<std::string>{call_text(kAudioStop, {104}, kStop + 4)}));
  EXPECT_EQ(s.slot(4), 0xFFFFFFFFu);

  Sounds all;
  const auto log = all.run(kStopAll, kRecord, 0);
  std::vector<std::string> want_calls, want_stores;
  for (u32 i = 0; i < 8; ++i) {
    // Only occupied slots cause an audio call, but -1 is stored in all eight, in slot order.
    if (i % 2 == 0) want_calls.push_back(call_text(kAudioStop, {100 + i}, kStopAll + 4));
    want_stores.push_back(fmt::format("{:08X}: FFFFFFFF", kRecord + 0x20 + 4 * i));
  }
  EXPECT_EQ(all.calls(1), want_calls);
  std::vector<std::string> stores;
  for (const auto& t : testing::store_texts(log))
    if (t.rfind("8050", 0) == 0) stores.push_back(t);
  EXPECT_EQ(stores, want_stores);

  Sounds none;
  // This log is not filtered, so up to two stores to the stack frame are allowed; clearing the
  // slots would add eight.
  EXPECT_TRUE(testing::store_texts(none.run(kStopAll, 0, 0)).size() <= 2);
  EXPECT_TRUE(none.f.calls().empty());
}

TEST(Sub36cSoundSlots, VolumeAndPanConversions) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    u32 addr;
    f64 factor;
    u32 want;
  };
  // Volume is 127 times the factor and pan 127 * (factor + 1) / 2, both cut towards zero: 0.5
  // gives 63.5 and so 63, -0.5 gives -63, and pan -3 gives -127 with no clamp to 0. Beyond the
  // integer range the result saturates, and NaN gives 0x80000000. In the last case a product kept
  // in double would give 0x7FFFFFF8.
  const std::vector<Case> cases = {
      {kVolume, 0.5, 63},          {kVolume, -0.5, u32(-63)},  {kVolume, 1.0, 127},
      {kVolume, 1e30, 0x7FFFFFFF}, {kVolume, -1e30, 0x80000000}, {kVolume, nan, 0x80000000},
      {kPan, -1.0, 0},             {kPan, 1.0, 127},           {kPan, 0.0, 63},
      {kPan, -3.0, u32(-127)},     {kPan, 1e-9, 63},           {kPan, nan, 0x80000000},
      // 127 x 16909320 = 2147483640 rounds to 2^31 as a single: saturated.
      {kVolume, 16909320.0, 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {}", c.addr, c.factor));
    Sounds s;
    s.f.cpu().regs.fpr[1] = {c.factor, c.factor};
    // Slot 6 holds handle 106, the first argument expected below.
    s.run(c.addr, kRecord, 6);
    const u32 callee = c.addr == kVolume ? kAudioVolume : kAudioPan;
    EXPECT_EQ(s.calls(2), (std::vector<std::string>{call_text(callee, {106, c.want}, c.addr + 4)}));
  }
  for (const u32 addr : {kVolume, kPan}) {
    Sounds s;
    s.run(addr, kRecord, 5);  // empty slot
    s.run(addr, kRecord, 8);
    s.run(addr, 0, 0);
    EXPECT_TRUE(s.f.calls().empty());
  }
}

// Removal of a map object.
constexpr u32 kRemove = 0x801C4A08;
constexpr u32 kGObjFree = 0x80390228, kCollCall = 0x801C3128, kFileSlot = 0x801C6330, kClearPoints = 0x801C36F4;
constexpr u32 kEntity = 0x80510000, kGround = 0x80511000, kRoot = 0x80512000, kCamera = 0x80513000;
constexpr u32 kCameraObj = 0x80513100, kCallback = 0x80514000, kCollTable = 0x80515000, kSlot = 0x80516000;

// A fully equipped map object with index 9: root joint, record, camera, callback, collision entry
// and file slot. Tests take single pieces away to see which steps fall out. kStopAll is stubbed
// here, so no sound slots are needed.
struct Removal : Stage {
  u32 index = 9;
  explicit Removal(bool with_slot = true) {
    sites(kRemove, {kStopAll, kGObjFree, kCollCall, kFileSlot, kClearPoints, kGObjFree});
    // The word after the six direct calls, which keep the offsets +4 to +24.
    f.set_u32(kRemove + 24, 0x4E800421);  // the remove callback's call through CTR
    widths = {{kStopAll, 1}, {kGObjFree, 1}, {kCollCall, 2}, {kFileSlot, 1}, {kClearPoints, 3}};
    f.stub(kCallback);
    f.stub(kStopAll);
    f.stub(kGObjFree);
    answer(kCollCall, 0x77);
    answer(kFileSlot, with_slot ? kSlot : 0);
    f.stub(kClearPoints);
    f.set_u32(kEntity + 0x28, kRoot);
    f.set_u32(kEntity + 0x2C, kGround);
    f.set_u32(kGround + 0x14, index);
    f.set_u32(kGround + 0x18, kCamera);
    f.set_u32(kGround + 0x1C, kCallback | 3);
    f.set_u32(kCamera + 0x28, kCameraObj);
    f.set_u32(kStageInfo + 0x180 + 4 * index, kEntity);
    // Entries 1 and 3 both hold the camera's object, so a removal that clears more than the first
    // match is noticed.
    for (u32 k = 0; k < 4; ++k) f.set_u32(kStageInfo + 0x694 + 4 * k, k == 1 || k == 3 ? kCameraObj : 0x80600000 + k);
    f.set_u32(0x804D6950, kCollTable);
    f.set_u32(kSlot + 4, 0x80517000);
    f.set_u32(0x80517000 + 8, 0x80518000);
    // The chain from the file slot ends in 52-byte entries by index: entry 9 is at byte 468, and
    // its first word becomes the third argument of kClearPoints.
    f.set_u32(0x80518000 + 52 * index, 0x80519000);
  }
  std::vector<std::string> run(u32 entity) {
    f.cpu().regs.gpr[3] = entity;
    std::vector<std::string> stores;
    // Drops the stack stores, leaving those to the stage data and the collision table.
    for (const auto& t : testing::store_texts(f.call(kRemove)))
      if (t.rfind("8170", 0) != 0 && t.rfind("816F", 0) != 0) stores.push_back(t);
    // The stack pointer must be back where it began, whichever steps were skipped.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return stores;
  }
};

TEST(Sub36cMapObjectRemoval, UndoesEverythingInOrderThenFrees) {
  Removal r;
  const auto stores = r.run(kEntity);
  // The callback is called through its pointer: its return address is the
  // runtime's to find, not checked here.
  ASSERT_FALSE(r.f.calls().empty());
  EXPECT_EQ(r.f.calls()[0].target, kCallback);
  EXPECT_EQ(r.f.calls()[0].arg(3), kEntity);
  const std::vector<std::string> calls = r.calls(3);
  // The callback was checked above, so the comparison starts at the second call. kGObjFree has two
  // sites and therefore carries 0 as its return address.
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.end()), (std::vector<std::string>{
                            call_text(kStopAll, {kGround}, kRemove + 4),
                            call_text(kGObjFree, {kCamera}, 0),
                            call_text(kCollCall, {9, 0x80057BC0}, kRemove + 12),
                            call_text(kFileSlot, {9}, kRemove + 16),
                            call_text(kClearPoints, {9, kRoot, 0x80519000}, kRemove + 20),
                            call_text(kGObjFree, {kEntity}, 0),
                        }));
  // Map-object table slot, the first matching camera object, the collision byte.
  EXPECT_EQ(stores, (std::vector<std::string>{"8049E86C: 00000000", "8049ED60: 00000000", "80515009: 01"}));
}

TEST(Sub36cMapObjectRemoval, TheCallbackSeesTheMapObjectStillRegistered) {
  Removal r;
  u32 seen = 0;
  // Reads the table from inside the callback, since after the run the entry is zero and the order
  // could no longer be told.
  r.f.stub(kCallback, [&](rt::Cpu& c) { seen = rt::read32(c, kStageInfo + 0x180 + 4 * 9); });
  r.run(kEntity);
  EXPECT_EQ(seen, kEntity);
}

TEST(Sub36cMapObjectRemoval, SkipsWhatIsNotThere) {
  {
    Removal r;
    EXPECT_TRUE(r.run(0).empty());
    EXPECT_TRUE(r.f.calls().empty());
  }
  {
    SCOPED_TRACE("no record: only the entity is freed");
    Removal r;
    // The index, camera, callback and sounds are all reached through this record, so without it
    // none of those steps can run.
    r.f.set_u32(kEntity + 0x2C, 0);
    r.run(kEntity);
    EXPECT_EQ(r.calls(1), (std::vector<std::string>{call_text(kGObjFree, {kEntity}, 0)}));
  }
  {
    SCOPED_TRACE("no callback, another entity in the table, no camera, collision already off, no slot");
    Removal r(false);
    r.f.set_u32(kGround + 0x1C, 0);
    r.f.set_u32(kGround + 0x18, 0);
    // The table entry is cleared just when it still names this entity; another one registered
    // under the same index stays.
    r.f.set_u32(kStageInfo + 0x180 + 4 * 9, 0x80666660);
    // With the byte already nonzero, neither the collision call nor the store of 1 is made. The
    // file slot is still looked up, and its null answer skips the point step.
    r.f.set_u8(kCollTable + 9, 2);
    EXPECT_TRUE(r.run(kEntity).empty());
    EXPECT_EQ(r.calls(1), (std::vector<std::string>{call_text(kStopAll, {kGround}, kRemove + 4),
                                                     call_text(kFileSlot, {9}, kRemove + 16),
                                                     call_text(kGObjFree, {kEntity}, 0)}));
  }
  {
    SCOPED_TRACE("no root joint: no collision and no point step");
    Removal r;
    r.f.set_u32(kEntity + 0x28, 0);
    r.run(kEntity);
    std::vector<u32> targets;
    for (const auto& c : r.f.calls()) targets.push_back(c.target);
    EXPECT_EQ(r.f.calls_to(kCollCall).size(), 0u);
    EXPECT_EQ(r.f.calls_to(kClearPoints).size(), 0u);
    EXPECT_EQ(targets.front(), kCallback);
    EXPECT_EQ(targets.back(), kGObjFree);
    // The two kGObjFree sites return to +8 and +24, and either is accepted for the last call.
    EXPECT_TRUE(r.f.calls().back().lr == kRemove + 8 || r.f.calls().back().lr == kRemove + 24);
  }
}

}  // namespace
}  // namespace korv::game::sub36c_tests
