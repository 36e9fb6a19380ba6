// An item placed from a stage's placement record, on the port fixture: the
// kind's spawn function with its arguments, the kind switches, the follow-up
// calls each from its own site, the kind of the made item choosing the
// follow-up of kinds 8 and 9, the rule that places only kind 6, and flag
// set B on the new item.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::item_core34_tests {
namespace {

using sub26_tests::store8;

// This is the function under test; the addresses after it are its callees, each replaced by a stub
// in Scene.
constexpr u32 it_8026BE84 = 0x8026BE84;
constexpr u32 gm_8016B238 = 0x8016B238;
constexpr u32 it_8026D324 = 0x8026D324;
constexpr u32 it_80286088 = 0x80286088;
constexpr u32 it_802896CC = 0x802896CC;
constexpr u32 it_80274F10 = 0x80274F10;
constexpr u32 it_8027D670 = 0x8027D670;
constexpr u32 it_80283AE4 = 0x80283AE4;
constexpr u32 it_802841B4 = 0x802841B4;
constexpr u32 it_80284854 = 0x80284854;
constexpr u32 itSword_Spawn = 0x80284D54;
constexpr u32 itFlipper_Spawn = 0x80290938;
constexpr u32 it_80291BE0 = 0x80291BE0;
constexpr u32 it_80292D48 = 0x80292D48;
constexpr u32 it_80294DC0 = 0x80294DC0;
constexpr u32 it_8028428C = 0x8028428C;
constexpr u32 it_80283BD4 = 0x80283BD4;

// The call sites in the order of the kind table.
const std::initializer_list<u32> kSites = {
    gm_8016B238, it_8026D324, it_80286088, it_8026D324,   it_802896CC, it_80274F10,     it_8027D670, it_80283AE4,
    it_802841B4, it_80284854, it_80274F10, itSword_Spawn, it_80274F10, itFlipper_Spawn, it_80291BE0, it_80274F10,
    it_80292D48, it_80274F10, it_80294DC0, it_80274F10,   it_8028428C, it_80283BD4};

// The placement record holds the parent at 0x00, a joint at 0x04, the block at 0x08 that is passed
// by address, the kind at 0x14, an argument word at 0x18 and the flag byte at 0x1C.
constexpr u32 kP = 0x80580000;
constexpr u32 kParent = 0x80610000, kJoint = 0x80620000, kArg18 = 0x18181818;
constexpr u32 kNew = 0x80630000, kNewItem = 0x80540000;

// The members rule, switched_on and made are the answers of the stubs. The handlers read them at
// call time, so a test sets them after construction and before run.
class Scene {
 public:
  Scene() {
    f.register_unit("vantor/it/it_26B1");
    // A callee such as it_80274F10 occurs several times in the list, and its position there, not
    // its address, tells one kind's call from another's.
    engine_smoke::plant_bl_calls(f, it_8026BE84, kSites);
    f.stub(gm_8016B238, [this](rt::Cpu& c) { c.regs.gpr[3] = rule; });
    f.stub(it_8026D324, [this](rt::Cpu& c) { c.regs.gpr[3] = switched_on; });
    // The spawn functions share one handler and return the same GObj, so the kinds differ only in
    // which target was called and with what arguments.
    for (const u32 spawn : {it_80286088, it_802896CC, it_8027D670, it_80283AE4, it_802841B4, it_80284854, itSword_Spawn,
                            itFlipper_Spawn, it_80291BE0, it_80292D48, it_80294DC0})
      f.stub(spawn, [this](rt::Cpu& c) { c.regs.gpr[3] = made; });
    for (const u32 follow : {it_80274F10, it_8028428C, it_80283BD4}) f.stub(follow);
    f.set_u32(kP + 0x00, kParent);
    f.set_u32(kP + 0x04, kJoint);
    f.set_u32(kP + 0x18, kArg18);
    f.set_u32(kNew + 0x2C, kNewItem);
    // The pattern 0x5A has some bits set and some not, which shows that the neighbours of a
    // changed bit are kept.
    for (u32 o = 0xDC8; o <= 0xDD0; ++o) f.set_u8(kNewItem + o, 0x5A);
  }
  u32 run(u32 kind, u8 flags = 0) {
    f.set_u32(kP + 0x14, kind);
    f.set_u8(kP + 0x1C, flags);
    f.cpu().regs.gpr[3] = kP;
    stores = sub26_tests::fighter_stores(f.call(it_8026BE84));
    return f.cpu().regs.gpr[3];
  }
  // (target, site index) of each call after the rule's.
  std::vector<std::pair<u32, u32>> sites() const {
    std::vector<std::pair<u32, u32>> out;
    // The rule query is call 0 and is skipped. The return address gives the site: a call returning
    // to it_8026BE84 + 12 has index 12 / 4 - 1 = 2, the third planted one.
    for (std::size_t i = 1; i < f.calls().size(); ++i)
      out.emplace_back(f.calls()[i].target, (f.calls()[i].lr - it_8026BE84) / 4 - 1);
    return out;
  }
  testing::PortFixture f;
  // By default the rule does not interfere, the kind is switched on and the spawn succeeds.
  u32 rule = 0, switched_on = 1, made = kNew;
  std::vector<std::string> stores;
};

TEST(ItemCore34Placement, EachKindCallsItsSpawnFunctionAndFollowUp) {
  struct Case {
    u32 kind;
    u32 arg;  // the spawn function's r3
    std::vector<std::pair<u32, u32>> sites;
    u32 result;
  };
  // Kind 1 hands its spawn function the parent, kind 20 the joint, and the others that spawn pass
  // the address of the block at 0x08. Kind 6 returns 0 although its spawn stub delivers an object,
  // and kinds without an entry return 0 with no call after the rule's.
  const Case cases[] = {
      {1, kParent, {{it_8026D324, 1}, {it_80286088, 2}}, kNew},
      {4, kP + 8, {{it_8026D324, 3}, {it_802896CC, 4}, {it_80274F10, 5}}, kNew},
      {6, kP + 8, {{it_8027D670, 6}}, 0},
      {11, kP + 8, {{it_80284854, 9}, {it_80274F10, 10}}, kNew},
      {12, kP + 8, {{itSword_Spawn, 11}, {it_80274F10, 12}}, kNew},
      {20, kJoint, {{itFlipper_Spawn, 13}}, kNew},
      {21, kP + 8, {{it_80291BE0, 14}, {it_80274F10, 15}}, kNew},
      {25, kP + 8, {{it_80292D48, 16}, {it_80274F10, 17}}, kNew},
      {31, kP + 8, {{it_80294DC0, 18}, {it_80274F10, 19}}, kNew},
      {2, 0, {}, 0},
      {0xFFFFFFFF, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Scene s;
    EXPECT_EQ(s.run(c.kind), c.result);
    // The follow-up of the six kinds may be one shared guest site: only the
    // spawn calls' sites are pinned.
    std::vector<std::pair<u32, u32>> sites = s.sites(), expected = c.sites;
    for (auto* list : {&sites, &expected})
      for (auto& [target, site] : *list)
        if (target == it_80274F10) site = 0;
    EXPECT_EQ(sites, expected);
    // The flag byte defaults to 0 in run, so no kind may write to the new item by itself.
    EXPECT_TRUE(s.stores.empty());
    for (std::size_t i = 1; i < s.f.calls().size(); ++i) {
      const testing::StubCall& call = s.f.calls()[i];
      // The switch query receives the kind, and the shared follow-up receives the object just
      // made. What remains is the spawn call, checked against the case's own argument.
      if (call.target == it_8026D324) {
        EXPECT_EQ(call.arg(3), c.kind);
      } else if (call.target == it_80274F10) {
        EXPECT_EQ(call.arg(3), kNew);
      } else {
        EXPECT_EQ(call.arg(3), c.arg);
      }
    }
  }
}

TEST(ItemCore34Placement, KindsEightAndNineFollowTheMadeItemsKind) {
  struct Case {
    u32 kind, spawn, spawn_site;
    u32 made_kind;
    std::vector<std::pair<u32, u32>> follow;
  };
  // The kind of the item actually made decides, not the kind in the record: a record of kind 8
  // whose item reports 9 gets the follow-up for 9, and a made kind of 12 gets none.
  const Case cases[] = {
      {8, it_80283AE4, 7, 8, {{it_80283BD4, 21}}},
      {8, it_80283AE4, 7, 9, {{it_8028428C, 20}}},
      {9, it_802841B4, 8, 9, {{it_8028428C, 20}}},
      {9, it_802841B4, 8, 12, {}},
  };
  for (const Case& c : cases) {
    // Joins both kinds into one number for the trace; kind 8 making kind 9 shows as 809.
    SCOPED_TRACE(c.kind * 100 + c.made_kind);
    Scene s;
    // The kind is read from the item behind the new GObj, so it has to be in place before the
    // spawn stub returns that GObj.
    s.f.set_u32(kNewItem + 0x10, c.made_kind);
    EXPECT_EQ(s.run(c.kind), kNew);
    std::vector<std::pair<u32, u32>> expected{{c.spawn, c.spawn_site}};
    expected.insert(expected.end(), c.follow.begin(), c.follow.end());
    EXPECT_EQ(s.sites(), expected);
    // Call 0 is the rule query, so the spawn is call 1. These two kinds pass three arguments, with
    // the parent in front of the block address.
    const testing::StubCall& spawn = s.f.calls()[1];
    EXPECT_EQ(spawn.arg(3), kParent);
    EXPECT_EQ(spawn.arg(4), kP + 8);
    EXPECT_EQ(spawn.arg(5), kArg18);
    if (!c.follow.empty()) {
      EXPECT_EQ(s.f.calls()[2].arg(3), kNew);
    }
  }
}

TEST(ItemCore34Placement, NothingIsMadeWhenTheKindIsOffOrTheSpawnFails) {
  struct Case {
    const char* what;
    u32 kind, rule, switched_on, made;
    std::vector<std::pair<u32, u32>> sites;
  };
  // A kind that is switched off stops after the query, and a null spawn result stops before any
  // follow-up. The rule acts earlier still: kind 1 does not even reach its switch query, while
  // kind 6 spawns regardless.
  const Case cases[] = {
      {"kind 1 switched off", 1, 0, 0, kNew, {{it_8026D324, 1}}},
      {"kind 4 switched off", 4, 0, 0, kNew, {{it_8026D324, 3}}},
      {"kind 4 makes nothing", 4, 0, 1, 0, {{it_8026D324, 3}, {it_802896CC, 4}}},
      {"kind 11 makes nothing", 11, 0, 1, 0, {{it_80284854, 9}}},
      {"kind 8 makes nothing", 8, 0, 1, 0, {{it_80283AE4, 7}}},
      {"the rule stops kind 1", 1, 1, 1, kNew, {}},
      {"the rule lets kind 6 through", 6, 1, 1, kNew, {{it_8027D670, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.rule = c.rule;
    s.switched_on = c.switched_on;
    s.made = c.made;
    // The flag bit is set in each of these cases, so the empty store list also shows that set B is
    // not applied when the result is 0, kind 6 included.
    EXPECT_EQ(s.run(c.kind, 0x80), 0u);
    EXPECT_EQ(s.sites(), c.sites);
    EXPECT_TRUE(s.stores.empty());
    EXPECT_EQ(s.f.calls()[0].target, gm_8016B238);
    // The rule is asked first, from the first planted site, whatever the kind.
    EXPECT_EQ(s.f.calls()[0].lr, it_8026BE84 + 4);
  }
}

TEST(ItemCore34Placement, TheFlagByteAppliesSetBToTheNewItem) {
  // 0x7F has every bit but the top one, so it shows that the other seven do not trigger the set.
  for (const u8 flags : {u8(0x80), u8(0x7F)}) {
    SCOPED_TRACE(flags);
    Scene s;
    // Kind 20 makes a single spawn call with no switch query or follow-up, which leaves the flag
    // stores as the only extra work.
    EXPECT_EQ(s.run(20, flags), kNew);
    std::vector<std::string> expected;
    if (flags & 0x80) {
      // The byte at 0xDCD is written twice, and the second store keeps the bit of the first. On
      // 0x5A only the store to 0xDCC alters the value, to 0x4A; the others write 0x5A back, so
      // they are visible in the store log but not in memory.
      expected = {store8(kNewItem + 0xDD0, 0x5A | 0x10), store8(kNewItem + 0xDCC, 0x5A & ~0x10),
                  store8(kNewItem + 0xDCD, 0x5A | 0x10), store8(kNewItem + 0xDCD, 0x5A | 0x18),
                  store8(kNewItem + 0xDCB, 0x5A & ~0x20)};
    }
    EXPECT_EQ(s.stores, expected);
  }
}

}  // namespace
}  // namespace korv::game::item_core34_tests
