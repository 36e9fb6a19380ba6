// Sound objects: creation from the descriptor (stack arguments included),
// the record's initial values, the start of the sound by kind and track,
// the per-frame proc's callback, clamps and timer, and the stop functions
// over the objects of link 62.
#include <limits>

#include "sub14b_audio.h"

namespace korv::game::sub14b {
namespace {

using Calls = std::vector<std::vector<u32>>;

constexpr u32 kObject = 0x80600000, kRecord = 0x80610000, kTarget = 0x80620000, kDesc = 0x80630000;
constexpr u32 kCallback = 0x80640000;  // a kind's per-frame callback

class SoundObjects : public Audio {
 protected:
  SoundObjects() {
    answer(ext::GObjCreate, kObject);
    answer(ext::ObjAlloc, kRecord);
    answer(ext::StartParam, 0x4D);
    // Only kinds 0 to 9 get a callback here. The word for kind 10 is not set, so the test that
    // uses that kind compares with whatever memory holds.
    for (u32 k = 0; k < 10; ++k) w32(g::kind_callbacks + 4 * k, 0x80640000 + 0x10 * k);
    // The result is read when the callback runs, so a test can change callback_result between
    // calls without stubbing again. The address is also that of kind 0 in the table.
    f.stub(kCallback, [this](rt::Cpu& c) { c.regs.gpr[3] = callback_result; });
  }
  // The descriptor's eleven words.
  void descriptor(u32 kind, u32 id, u32 v0, u32 v1, u32 p0, u32 p1, u32 duration, u32 direction, u32 track,
                  u32 handle) {
    const u32 words[] = {kTarget, kind, id, v0, v1, p0, p1, duration, direction, track, handle};
    // Word i lands at offset 4 * i, so the direction, word 8, is at 0x20 and the handle, word 10,
    // at 0x28.
    for (u32 i = 0; i < 11; ++i) w32(kDesc + 4 * i, words[i]);
  }
  u32 field(u32 offset) { return r32(kRecord + offset); }
  u32 callback_result = 0;
};

// One successful creation followed through to the end: the arguments of each engine call, then the
// record's words.
TEST_F(SoundObjects, CreateBuildsTheObjectAndItsRecord) {
  regs().gpr[3] = kTarget;
  regs().gpr[4] = 2;
  regs().gpr[5] = 539999;
  regs().gpr[6] = 90;
  regs().gpr[7] = 30;
  regs().gpr[8] = 10;
  regs().gpr[9] = 120;
  regs().gpr[10] = 45;
  // -0.75 is exact in a single, so the record must hold its bits, 0xBF400000, at 0x3C.
  regs().fpr[1] = {-0.75, -0.75};
  w32(game::testing::kStackTop + 8, 17);     // track
  w32(game::testing::kStackTop + 12, 0x99);  // adopted handle (kind 9 only)
  f.call(fn::obj_create);
  EXPECT_EQ(regs().gpr[3], kObject);
  EXPECT_EQ(args_of(ext::GObjCreate, 3), (Calls{{23, 62, 0}}));
  EXPECT_EQ(args_of(ext::ObjAlloc, 1), (Calls{{g::pool}}));
  EXPECT_EQ(args_of(ext::InitUserData, 4), (Calls{{kObject, 23, fn::obj_free, kRecord}}));
  EXPECT_EQ(args_of(ext::SetupProc, 3), (Calls{{kObject, fn::obj_proc, 23}}));
  // The record's volume 127 and pan 64 are doubled on the way to the start: 254 and 128.
  EXPECT_EQ(args_of(ext::StartParam, 5), (Calls{{539999, 254, 128, 17, 7}}));
  EXPECT_EQ(field(0x04), kObject);
  EXPECT_EQ(field(0x08), kTarget);
  EXPECT_EQ(field(0x0C), 2u);
  // The callback comes from the table by kind: 0x80640000 + 0x10 * 2.
  EXPECT_EQ(field(0x10), 0x80640020u);
  EXPECT_EQ(field(0x14), 539999u);
  EXPECT_EQ(field(0x18), 90u);
  EXPECT_EQ(field(0x1C), 30u);
  // The two given volumes differ (90 and 30), so the default 127 stays.
  EXPECT_EQ(field(0x20), 127u);
  EXPECT_EQ(field(0x24), 10u);
  EXPECT_EQ(field(0x28), 120u);
  EXPECT_EQ(field(0x2C), 64u);
  EXPECT_EQ(field(0x30), 0x4Du);
  EXPECT_EQ(field(0x34), 0u);
  EXPECT_EQ(field(0x38), 45u);
  EXPECT_EQ(field(0x3C), 0xBF400000u);
  EXPECT_EQ(field(0x40), 17u);
  EXPECT_EQ(field(0x44), 0u);
}

// Each failure returns 0, and the list of calls made shows how far the creation got before it
// stopped.
TEST_F(SoundObjects, CreateFailures) {
  // An id above 539999: nothing at all.
  regs().gpr[5] = 540000;
  EXPECT_EQ(run(fn::obj_create, {kTarget, 1, 540000}), 0u);
  EXPECT_TRUE(targets().empty());
  // No object.
  answer(ext::GObjCreate, 0);
  EXPECT_EQ(run(fn::obj_create, {kTarget, 1, 5}), 0u);
  EXPECT_EQ(targets(), std::vector<u32>{ext::GObjCreate});
  // No record: the new object is freed.
  answer(ext::GObjCreate, kObject);
  answer(ext::ObjAlloc, 0);
  // The calls of the earlier cases are dropped, so that the list below holds this run alone.
  clear_calls();
  EXPECT_EQ(run(fn::obj_create, {kTarget, 1, 5}), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{ext::GObjCreate, ext::ObjAlloc, ext::GObjFree}));
  EXPECT_EQ(args_of(ext::GObjFree, 1), (Calls{{kObject}}));
}

TEST_F(SoundObjects, InitStoresInOrder) {
  descriptor(3, 1234, 50, 50, 20, 100, u32(-7), 0x3F000000, 0, 0x66);
  regs().gpr[3] = kObject;
  regs().gpr[4] = kRecord;
  regs().gpr[5] = kDesc;
  const std::vector<std::string> s = stores(fn::obj_init);
  // 0x30, 0x20 and 0x38 appear twice, first with their initial value and then with the final one.
  // 0x34 appears once: it is already 0, so its clamp writes nothing.
  const std::vector<std::pair<u32, u32>> order = {
      {0x04, kObject},    {0x08, kTarget},    {0x0C, 3},  {0x14, 1234}, {0x34, 0},
      {0x38, u32(-7)},    {0x3C, 0x3F000000}, {0x40, 0},  {0x18, 50},   {0x1C, 50},
      {0x24, 20},         {0x28, 100},        {0x44, 0},  {0x20, 127},  {0x2C, 64},
      {0x10, 0x80640030}, {0x30, u32(-1)},    {0x20, 50}, {0x38, 0},    {0x30, 0x4D}};
  std::vector<std::string> expect;
  for (const auto& [o, v] : order) expect.push_back(fmt_store(kRecord + o, v));
  EXPECT_EQ(s, expect);
  // Equal volumes give that volume to the start; a negative duration is 0.
  EXPECT_EQ(args_of(ext::StartParam, 5), (Calls{{1234, 100, 128, 0, 7}}));
}

// Covers each way the init can end: a start, a silent replacement, a keyed-off track, an adopted
// handle, or nothing at all. The two volumes are unequal, so a normal start gets 254.
TEST_F(SoundObjects, InitStartsBySoundAndTrack) {
  struct Case {
    u32 kind, id, track, handle;
    Calls starts;
    Calls key_offs;
    u32 stored;
  };
  // Both sides of the id limit are here. 540000 starts at full volume, 540001 without a track
  // starts 540000 at volume 0, and with track 12 it keys that track off and stores -1. 600000 with
  // a track is passed on unchanged.
  const Case cases[] = {
      {0, 1000, 0, 0x66, {{1000, 254, 128, 0, 7}}, {}, 0x4D},
      {8, 540000, 0, 0x66, {{540000, 254, 128, 0, 7}}, {}, 0x4D},
      {8, 540001, 0, 0x66, {{540000, 0, 128, 0, 7}}, {}, 0x4D},
      {8, 540001, 12, 0x66, {}, {{12}}, u32(-1)},
      {1, 600000, 12, 0x66, {{600000, 254, 128, 12, 7}}, {}, 0x4D},
      {9, 1000, 0, 0x66, {}, {}, 0x66},
      {9, 1000, 0, u32(-1), {}, {}, u32(-1)},
      {10, 1000, 0, 0x66, {}, {}, u32(-1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.id << " " << c.track);
    descriptor(c.kind, c.id, 1, 2, 3, 4, u32(-3), 0x3F800000, c.track, c.handle);
    clear_calls();
    run(fn::obj_init, {kObject, kRecord, kDesc});
    EXPECT_EQ(args_of(ext::StartParam, 5), c.starts);
    EXPECT_EQ(args_of(ext::KeyOffTrack, 1), c.key_offs);
    EXPECT_EQ(field(0x30), c.stored);
    // The negative duration is clamped to 0 for kinds up to 9; kind 10 leaves the init before the
    // clamp and keeps -3.
    EXPECT_EQ(field(0x38), c.kind <= 9 ? 0 : u32(-3));
    EXPECT_EQ(field(0x10), c.kind <= 9 ? 0x80640000 + 0x10 * c.kind : r32(g::kind_callbacks + 4 * c.kind));
  }
  // Any null pointer: nothing written.
  w32(kRecord + 4, 0xABCD);
  for (const auto& args : {std::vector<u32>{0, kRecord, kDesc}, {kObject, 0, kDesc}, {kObject, kRecord, 0}}) {
    clear_calls();
    regs().gpr[3] = args[0];
    regs().gpr[4] = args[1];
    regs().gpr[5] = args[2];
    // The null checks come before the first store, so even the object pointer at offset 4 must
    // stay untouched.
    EXPECT_TRUE(stores(fn::obj_init).empty());
    EXPECT_TRUE(targets().empty());
  }
}

// The direction is compared as raw bits, which also tells NaN payloads and denormals apart. Kind 9
// with handle -1 keeps sound starts out of the picture.
TEST_F(SoundObjects, InitDirection) {
  struct Case {
    u32 given, randi, expect;
  };
  // A random 0 gives 1.0 and anything else gives -1.0, which the answer 5 checks. For nonzero
  // directions the random answer must have no effect.
  const Case cases[] = {{0x00000000, 0, 0x3F800000}, {0x80000000, 0, 0x3F800000}, {0x00000000, 1, 0xBF800000},
                        {0x80000000, 5, 0xBF800000}, {0x7FA12345, 9, 0x7FA12345}, {0x00000001, 0, 0x00000001},
                        {0xC0400000, 0, 0xC0400000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.given);
    descriptor(9, 1, 1, 1, 1, 1, 1, c.given, 0, u32(-1));
    answer(ext::Randi, c.randi);
    clear_calls();
    run(fn::obj_init, {kObject, kRecord, kDesc});
    EXPECT_EQ(field(0x3C), c.expect);
    // Masking off the sign bit makes both zeros count as zero. The random number is asked for in
    // just those cases, with a range of 2.
    const bool zero = (c.given & 0x7FFFFFFF) == 0;
    EXPECT_EQ(args_of(ext::Randi, 1), zero ? Calls{{2}} : Calls{});
  }
}

TEST_F(SoundObjects, ProcAppliesPanAndVolumeAndEndsOnTime) {
  // The proc finds its record through the word at 0x2C of the object.
  w32(kObject + 0x2C, kRecord);
  w32(kRecord + 0x10, kCallback | 3);  // the low bits are cleared for the call
  struct Case {
    u32 result, handle, pan, volume, elapsed, duration;
    Calls pans, volumes;
    bool freed;
    u32 elapsed_after;
    u32 free_site = 0;  // where the free returns: the callback's end, the time up, no duration
  };
  // Pan and volume are held within 0 to 127 and then doubled, so volume 200 becomes 254 and pan -5
  // becomes 0. With duration 5, elapsed 4 counts on to 5 and the object lives; at 5 it is freed
  // and the count stays. Duration -1 sets no end. Handle -1 skips pan and volume but still counts,
  // and a nonzero callback result frees before either is applied.
  const Case cases[] = {
      {0, 0x31, 127, 200, 0, 5, {{0x31, 254}}, {{0x31, 254}}, false, 1},
      {0, 0x31, u32(-5), 0, 4, 5, {{0x31, 0}}, {{0x31, 0}}, false, 5},
      {0, 0x31, 64, 1, 5, 5, {{0x31, 128}}, {{0x31, 2}}, true, 5, 20},
      {0, 0x31, 64, 1, 0, 0, {{0x31, 128}}, {{0x31, 2}}, true, 0, 20},
      {0, u32(-1), 64, 1, 2, 5, {}, {}, false, 3},
      {1, 0x31, 64, 1, 0, 5, {}, {}, true, 0, 8},
      {0, 0x31, 64, 1, u32(-1), 0, {{0x31, 128}}, {{0x31, 2}}, false, 0},
      {0, 0x31, 64, 1, 7, u32(-1), {{0x31, 128}}, {{0x31, 2}}, false, 8},
      {0, 0x31, 64, 1, 9, 5, {{0x31, 128}}, {{0x31, 2}}, true, 9, 20},
      {0, 0x31, 64, 1, u32(-5), 0, {{0x31, 128}}, {{0x31, 2}}, true, u32(-5), 24},
      {0, 0x31, 64, 1, u32(-5), 3, {{0x31, 128}}, {{0x31, 2}}, false, u32(-4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case elapsed " << i32(c.elapsed) << " of " << i32(c.duration));
    callback_result = c.result;
    w32(kRecord + 0x30, c.handle);
    w32(kRecord + 0x2C, c.pan);
    w32(kRecord + 0x20, c.volume);
    w32(kRecord + 0x34, c.elapsed);
    w32(kRecord + 0x38, c.duration);
    clear_calls();
    run(fn::obj_proc, {kObject});
    EXPECT_EQ(args_of(kCallback, 1), (Calls{{kObject}}));
    EXPECT_EQ(args_of(ext::SetPan, 2), c.pans);
    EXPECT_EQ(args_of(ext::SetVolumeEx, 2), c.volumes);
    EXPECT_EQ(args_of(ext::GObjFree, 1), c.freed ? Calls{{kObject}} : Calls{});
    // Several places in the proc free the object, and the call's arguments cannot tell them apart;
    // the return offset shows which one ran.
    EXPECT_EQ(return_offsets(fn::obj_proc, ext::GObjFree),
              c.freed ? std::vector<u32>{c.free_site} : std::vector<u32>{});
    EXPECT_EQ(field(0x34), c.elapsed_after);
  }
  // No object, no record, no callback: nothing.
  for (const u32 object : {0u, kObject}) {
    // The first pass has a valid record but a null object, the second a valid object without a
    // record.
    w32(kObject + 0x2C, object == 0 ? kRecord : 0);
    clear_calls();
    regs().gpr[3] = object;
    EXPECT_TRUE(stores(fn::obj_proc).empty());
    EXPECT_TRUE(targets().empty());
  }
  w32(kObject + 0x2C, kRecord);
  // Without a callback the proc does not even count the time, so no store is expected.
  w32(kRecord + 0x10, 0);
  clear_calls();
  regs().gpr[3] = kObject;
  EXPECT_TRUE(stores(fn::obj_proc).empty());
  EXPECT_TRUE(targets().empty());
}

TEST_F(SoundObjects, FreeAndHandleQuery) {
  run(fn::obj_free, {kRecord});
  // The null record must not reach the pool: one free is expected from the two calls.
  run(fn::obj_free, {0});
  EXPECT_EQ(args_of(ext::ObjFree, 2), (Calls{{g::pool, kRecord}}));
  w32(kObject + 0x2C, kRecord);
  w32(kRecord + 0x30, 0x77);
  EXPECT_EQ(run(fn::obj_handle, {kObject}), 0x77u);
  // -1 stands for no handle, both for a null object and, below, for an object without a record.
  EXPECT_EQ(run(fn::obj_handle, {0}), u32(-1));
  w32(kObject + 0x2C, 0);
  EXPECT_EQ(run(fn::obj_handle, {kObject}), u32(-1));
}

class SoundObjectList : public SoundObjects {
 protected:
  // Link 62: objects at kObject + 0x100·i, each with its record, target and handle.
  void link(const std::vector<std::pair<u32, u32>>& targets_and_handles) {
    constexpr u32 heads = 0x80650000;
    w32(g::plink_head, heads);
    // The heads are words indexed by link, so link 62 is at 4 * 62 = 0xF8.
    w32(heads + 0xF8, targets_and_handles.empty() ? 0 : kObject);
    for (std::size_t i = 0; i < targets_and_handles.size(); ++i) {
      const u32 obj = kObject + 0x100 * u32(i), rec = kRecord + 0x100 * u32(i);
      // The next link is at 0x08, and 0 ends the list.
      w32(obj + 0x08, i + 1 < targets_and_handles.size() ? obj + 0x100 : 0);
      w32(obj + 0x2C, targets_and_handles[i].first == 1 ? 0 : rec);  // target 1: no record
      w32(rec + 0x08, targets_and_handles[i].first);
      w32(rec + 0x30, targets_and_handles[i].second);
    }
    // Freeing an object clears its next link, as the engine's list removal may.
    on(ext::GObjFree, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x08, 0); });
  }
};

TEST_F(SoundObjectList, StopAllOfATarget) {
  link({{kTarget, 0x10}, {0x1234, 0x11}, {kTarget, u32(-1)}, {1, 0x12}, {kTarget, 0x13}});
  EXPECT_EQ(run(fn::obj_stop_target, {kTarget}), 1u);
  // The third object has handle -1, so it is freed without a key-off. The second has another
  // target and the fourth no record, and both are left alone.
  EXPECT_EQ(args_of(ext::KeyOff, 1), (Calls{{0x10}, {0x13}}));
  EXPECT_EQ(args_of(ext::GObjFree, 1), (Calls{{kObject}, {kObject + 0x200}, {kObject + 0x400}}));
  EXPECT_EQ(targets(), (std::vector<u32>{ext::KeyOff, ext::GObjFree, ext::GObjFree, ext::KeyOff, ext::GObjFree}));
  link({{0x1234, 0x11}});
  clear_calls();
  EXPECT_EQ(run(fn::obj_stop_target, {kTarget}), 0u);
  EXPECT_TRUE(targets().empty());
  clear_calls();
  w32(g::plink_head, 0);  // a null target reads nothing
  EXPECT_EQ(run(fn::obj_stop_target, {0}), 0u);
  link({});
  EXPECT_EQ(run(fn::obj_stop_target, {kTarget}), 0u);
}

// The second and fourth objects both match, but the walk ends at the first match, so one object is
// freed.
TEST_F(SoundObjectList, StopOneByTargetAndHandle) {
  link({{kTarget, 0x10}, {kTarget, 0x20}, {0x1234, 0x20}, {kTarget, 0x20}});
  EXPECT_EQ(run(fn::obj_stop_one, {kTarget, 0x20}), 1u);
  EXPECT_EQ(targets(), (std::vector<u32>{ext::KeyOff, ext::GObjFree}));
  EXPECT_EQ(args_of(ext::KeyOff, 1), (Calls{{0x20}}));
  EXPECT_EQ(args_of(ext::GObjFree, 1), (Calls{{kObject + 0x100}}));
  // A handle of -1 is not accepted as a match even when the record holds -1, and handle 0x20 under
  // another target does not count either.
  link({{kTarget, u32(-1)}, {0x1234, 0x20}});
  clear_calls();
  EXPECT_EQ(run(fn::obj_stop_one, {kTarget, u32(-1)}), 0u);
  EXPECT_EQ(run(fn::obj_stop_one, {kTarget, 0x20}), 0u);
  EXPECT_TRUE(targets().empty());
}

}  // namespace
}  // namespace korv::game::sub14b
