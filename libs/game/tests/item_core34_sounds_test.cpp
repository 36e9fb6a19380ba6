// The item's three sound slots on the port fixture: the two fixed ids (no
// sound, stop), the id translation and the byte-wide volume and pan, the old
// sound stopped in slots 1 and 2 but not in slot 0, the stops that always
// empty their slot, and the release of all sounds at destruction with each
// call from its own site.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::item_core34_tests {
namespace {

using sub26_tests::store;

constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 Item_8026AF0C = 0x8026AF0C;
constexpr u32 Item_8026AFA0 = 0x8026AFA0;
constexpr u32 Item_8026B034 = 0x8026B034;
constexpr u32 Item_8026B074 = 0x8026B074;
constexpr u32 Item_8026B0B4 = 0x8026B0B4;
// These five targets are replaced by stubs in the scene and therefore appear in the recorded
// calls. The item functions above run as ported code, so calls between them show up only through
// what they call in turn.
constexpr u32 lbAudioAx_800233EC = 0x800233EC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_800236B8 = 0x800236B8;
constexpr u32 lbAudioAx_80026510 = 0x80026510;
constexpr u32 lbAudioAx_800265C4 = 0x800265C4;

constexpr u32 kItem = 0x80540000, kGObj = 0x80640000;
// The slots do not lie in numeric order: slot 0 comes last in the record, after slots 1 and 2.
constexpr u32 kSlot1 = kItem + 0xD64, kSlot2 = kItem + 0xD68, kSlot0 = kItem + 0xD6C;
constexpr u32 kNoSound = 540000, kStop = 540001;
constexpr u32 kEmpty = 0xFFFFFFFF;

// The stores into the item record.
std::vector<std::string> data_stores(const mem::WriteLog& log) {
  std::vector<std::string> out;
  // Keeps the writes whose address begins with 8054, the upper half of kItem, and so drops stack
  // writes and anything else outside the record.
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("8054", 0) == 0) out.push_back(s);
  return out;
}

class Scene {
 public:
  Scene() {
    f.register_unit("vantor/it/item");
    // The order of each list matters: entry n is planted as the call at fn + 4 * n, and its return
    // address is one word later. The tests use those return addresses to tell apart several calls
    // to the same target.
    engine_smoke::plant_bl_calls(f, Item_8026AE84, {lbAudioAx_800233EC, lbAudioAx_800237A8});
    engine_smoke::plant_bl_calls(f, Item_8026AF0C,
                              {Item_8026B034, lbAudioAx_800236B8, lbAudioAx_800233EC, lbAudioAx_800237A8});
    engine_smoke::plant_bl_calls(f, Item_8026AFA0,
                              {Item_8026B074, lbAudioAx_800236B8, lbAudioAx_800233EC, lbAudioAx_800237A8});
    engine_smoke::plant_bl_calls(f, Item_8026B034, {lbAudioAx_800236B8});
    engine_smoke::plant_bl_calls(f, Item_8026B074, {lbAudioAx_800236B8});
    // Release: the engine list, then slot 0, slot 1 and slot 2 through the
    // object lists, then slots 1 and 2 again.
    engine_smoke::plant_bl_calls(f, Item_8026B0B4,
                              {lbAudioAx_80026510, lbAudioAx_800265C4, lbAudioAx_800265C4, lbAudioAx_800236B8,
                               lbAudioAx_800265C4, lbAudioAx_800236B8, lbAudioAx_800236B8, lbAudioAx_800236B8});
    // The two stubs make the path of an id traceable. Id 0x2345 is translated to 0x3345, and the
    // start stub turns that into the handle 0x7000 + 0x345 = 0x7345, so a skipped or doubled
    // translation shows in the arguments.
    f.stub(lbAudioAx_800233EC, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x1000; });
    f.stub(lbAudioAx_800237A8, [](rt::Cpu& c) { c.regs.gpr[3] = 0x7000 + (c.regs.gpr[3] & 0xFFF); });
    f.stub(lbAudioAx_800236B8);
    f.stub(lbAudioAx_80026510);
    // The answer is read from the member at the time of the call, so a test can change it after
    // construction. The lambda keeps the address of this scene, so a scene must not be copied or
    // moved.
    f.stub(lbAudioAx_800265C4, [this](rt::Cpu& c) { c.regs.gpr[3] = listed; });
    f.set_u32(kGObj + 0x2C, kItem);
    // Each slot starts with a different live handle, so a stop that reads the wrong slot is seen
    // in its argument.
    f.set_u32(kSlot0, 0x100);
    f.set_u32(kSlot1, 0x101);
    f.set_u32(kSlot2, 0x102);
  }
  // The start functions take the item record itself in r3, unlike the release, which takes the
  // object. The words in r5 and r6 must reach the sound call as 0x7F and 0x40.
  std::vector<std::string> start(u32 fn, u32 id) {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kItem;
    c.regs.gpr[4] = id;
    c.regs.gpr[5] = 0xABCD127F;  // only the low bytes count
    c.regs.gpr[6] = 0x55AA0140;
    return data_stores(f.call(fn));
  }
  // Each call as its target and the index of its planted site.
  std::vector<std::pair<u32, u32>> sites(u32 fn) const {
    std::vector<std::pair<u32, u32>> out;
    // Turns a return address back into the position in the planted list: fn + 4 belongs to entry 0
    // and fn + 8 to entry 1.
    for (const testing::StubCall& c : f.calls()) out.emplace_back(c.target, (c.lr - fn) / 4 - 1);
    return out;
  }
  testing::PortFixture f;
  u32 listed = 1;
};

std::vector<u32> call_targets(const Scene& s) {
  std::vector<u32> out;
  for (const testing::StubCall& c : s.f.calls()) out.push_back(c.target);
  return out;
}

TEST(ItemCore34Sounds, SlotZeroStartsWithoutStoppingTheOldSound) {
  struct Case {
    const char* what;
    u32 id;
    std::vector<u32> targets;
    u32 handle;
  };
  // Slot 0 still holds 0x100 here, yet no row lists the stop call: the old handle is simply
  // overwritten. For the stop id the handle is 0x7000 plus the low twelve bits of 540000, which is
  // 0x7D60.
  const Case cases[] = {
      {"a sound", 0x2345, {lbAudioAx_800233EC, lbAudioAx_800237A8}, 0x7000 + 0x345},
      {"the stop id starts 540000 untranslated", kStop, {lbAudioAx_800237A8}, 0x7000 + (kNoSound & 0xFFF)},
      {"no sound", kNoSound, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const auto stores = s.start(Item_8026AE84, c.id);
    // This has to be fatal, because the code below takes the last recorded call and would read
    // from an empty list if nothing had been called.
    ASSERT_EQ(call_targets(s), c.targets);
    // With the no-sound id the slot must keep its old handle, so even a store of the same value
    // would fail.
    if (c.targets.empty()) {
      EXPECT_TRUE(stores.empty());
      continue;
    }
    EXPECT_EQ(stores, (std::vector<std::string>{store(kSlot0, c.handle)}));
    const testing::StubCall& play = s.f.calls().back();
    EXPECT_EQ(play.arg(3), c.id == kStop ? kNoSound : c.id + 0x1000);
    EXPECT_EQ(play.arg(4), 0x7Fu);
    EXPECT_EQ(play.arg(5), 0x40u);
    // The start call comes from the second planted place with the stop id too, so both paths meet
    // at one call and only the translation before it is skipped.
    EXPECT_EQ(play.lr, Item_8026AE84 + 8);
    if (c.id != kStop) {
      EXPECT_EQ(s.f.calls()[0].arg(3), c.id);
      EXPECT_EQ(s.f.calls()[0].lr, Item_8026AE84 + 4);
    }
  }
}

TEST(ItemCore34Sounds, SlotsOneAndTwoReplaceTheirSound) {
  struct Slot {
    u32 fn, slot, stop;
  };
  // Both slots follow the same rules, so one table serves them. Each entry names the start
  // function, the slot it owns and the stop function it uses for the stop id.
  for (const Slot& slot : {Slot{Item_8026AF0C, kSlot1, Item_8026B034}, Slot{Item_8026AFA0, kSlot2, Item_8026B074}}) {
    struct Case {
      const char* what;
      u32 id;
      u32 old;
      std::vector<u32> targets;
      std::vector<std::string> stores;
    };
    // Replacing a sound writes the slot once, straight from the old handle to the new one, without
    // passing through the empty value. An empty slot skips the stop call, and the no-sound id
    // leaves the old sound playing and its handle in place.
    const Case cases[] = {
        {"replaces a sound",
         0x2345,
         0x333,
         {lbAudioAx_800236B8, lbAudioAx_800233EC, lbAudioAx_800237A8},
         {store(slot.slot, 0x7345)}},
        {"fills an empty slot", 0x2001, kEmpty, {lbAudioAx_800233EC, lbAudioAx_800237A8}, {store(slot.slot, 0x7001)}},
        // Through the stop function, which the fixture runs as its port.
        {"the stop id stops", kStop, 0x333, {lbAudioAx_800236B8}, {store(slot.slot, kEmpty)}},
        {"no sound", kNoSound, 0x333, {}, {}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:#x}: {}", slot.fn, c.what));
      Scene s;
      // Overrides the handle the scene planted, so that the same fixture serves both the occupied
      // and the empty slot.
      s.f.set_u32(slot.slot, c.old);
      EXPECT_EQ(s.start(slot.fn, c.id), c.stores);
      ASSERT_EQ(call_targets(s), c.targets);
      for (const testing::StubCall& call : s.f.calls()) {
        if (call.target == lbAudioAx_800236B8) {
          EXPECT_EQ(call.arg(3), c.old);
        }
        // With the stop id the call must return into the slot's stop function. The start function
        // has a stop call of its own for replacements, and only the return address shows which of
        // the two was used.
        if (c.id == kStop) {
          EXPECT_EQ(call.lr, slot.stop + 4);
        }
        if (call.target == lbAudioAx_800237A8) {
          EXPECT_EQ(call.arg(4), 0x7Fu);
          EXPECT_EQ(call.arg(5), 0x40u);
        }
      }
    }
  }
}

TEST(ItemCore34Sounds, TheStopsAlwaysEmptyTheirSlot) {
  for (const auto& [fn, slot] : {std::pair{Item_8026B034, kSlot1}, std::pair{Item_8026B074, kSlot2}}) {
    for (const u32 old : {0x444u, kEmpty}) {
      Scene s;
      s.f.set_u32(slot, old);
      s.f.cpu().regs.gpr[3] = kItem;
      // The empty value is written even over an empty slot, but the engine is asked to stop
      // something only when there was a handle.
      EXPECT_EQ(data_stores(s.f.call(fn)), (std::vector<std::string>{store(slot, kEmpty)}));
      ASSERT_EQ(s.f.calls().size(), old == kEmpty ? 0u : 1u);
      if (old != kEmpty) {
        EXPECT_EQ(s.f.calls()[0].arg(3), old);
        EXPECT_EQ(s.f.calls()[0].lr, fn + 4);
      }
    }
  }
}

TEST(ItemCore34Sounds, TheReleaseEmptiesEverySlotWhateverTheListsAnswer) {
  struct Case {
    const char* what;
    u32 slot0, slot1, slot2, listed;
    std::vector<std::pair<u32, u32>> sites;
    std::vector<std::string> stores;
  };
  // The release makes two passes. The first asks about each occupied slot, and empties slot 0
  // whatever the answer but slots 1 and 2 only if they are listed. The second stops what is left
  // in slots 1 and 2 and empties all three again. With every sound listed, the stops come from
  // places 3 and 5; with none listed, from 6 and 7. Empty slots skip the questions and the stops,
  // leaving just the three final stores.
  const Case cases[] = {
      {"all three listed",
       0x100,
       0x101,
       0x102,
       1,
       {{lbAudioAx_80026510, 0},
        {lbAudioAx_800265C4, 1},
        {lbAudioAx_800265C4, 2},
        {lbAudioAx_800236B8, 3},
        {lbAudioAx_800265C4, 4},
        {lbAudioAx_800236B8, 5}},
       {store(kSlot0, kEmpty), store(kSlot1, kEmpty), store(kSlot2, kEmpty), store(kSlot1, kEmpty),
        store(kSlot2, kEmpty), store(kSlot0, kEmpty)}},
      {"none listed: the later stops do it",
       0x100,
       0x101,
       0x102,
       0,
       {{lbAudioAx_80026510, 0},
        {lbAudioAx_800265C4, 1},
        {lbAudioAx_800265C4, 2},
        {lbAudioAx_800265C4, 4},
        {lbAudioAx_800236B8, 6},
        {lbAudioAx_800236B8, 7}},
       {store(kSlot0, kEmpty), store(kSlot1, kEmpty), store(kSlot2, kEmpty), store(kSlot0, kEmpty)}},
      {"all empty",
       kEmpty,
       kEmpty,
       kEmpty,
       1,
       {{lbAudioAx_80026510, 0}},
       {store(kSlot1, kEmpty), store(kSlot2, kEmpty), store(kSlot0, kEmpty)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.listed = c.listed;
    s.f.set_u32(kSlot0, c.slot0);
    s.f.set_u32(kSlot1, c.slot1);
    s.f.set_u32(kSlot2, c.slot2);
    s.f.cpu().regs.gpr[3] = kGObj;
    EXPECT_EQ(data_stores(s.f.call(Item_8026B0B4)), c.stores);
    // The place numbers matter here because the target alone cannot tell a stop in the first pass
    // from one in the second.
    EXPECT_EQ(s.sites(Item_8026B0B4), c.sites);
    for (const testing::StubCall& call : s.f.calls()) {
      if (call.target == lbAudioAx_80026510) {
        EXPECT_EQ(call.arg(3), kGObj);
      }
    }
    const auto listed = s.f.calls_to(lbAudioAx_800265C4);
    // The questions come in the order slot 0, 1, 2, and each must pass the handle the slot held
    // before the release began. When all slots are empty there are no questions and the loop does
    // not run.
    const u32 handles[] = {c.slot0, c.slot1, c.slot2};
    for (std::size_t i = 0; i < listed.size(); ++i) {
      EXPECT_EQ(listed[i].arg(3), kGObj);
      EXPECT_EQ(listed[i].arg(4), handles[i]);
    }
    // A stop must be guarded by a test for the empty value, since that value is no handle.
    for (const testing::StubCall& call : s.f.calls_to(lbAudioAx_800236B8)) EXPECT_NE(call.arg(3), kEmpty);
  }
}

}  // namespace
}  // namespace korv::game::item_core34_tests
