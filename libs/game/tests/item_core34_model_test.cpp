// The item model on the port fixture: the root joint made from the kind's
// descriptor or empty, the materials of the whole tree switched to the item
// class, the joint table in depth-first pre-order (none for a model without
// joints, a failed pool), the scale applied with the dirty test, and the
// joint capsules set up from the kind's list.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::item_core34_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;

// These guest entry points are passed to Scene::run one at a time. Each has its own row of planted
// call sites in the Scene constructor, so a new callee in one of them also needs a site there and
// a stub.
constexpr u32 Item_802680CC = 0x802680CC, Item_8026814C = 0x8026814C, Item_802682F0 = 0x802682F0,
              Item_8026849C = 0x8026849C, Item_80268560 = 0x80268560;
constexpr u32 TUL_JObjAlloc = 0x8037210C, PSMTXIdentity = 0x803421A4, TUL_JObjLoadJoint = 0x80370E44,
              TUL_GObjObject_80390A70 = 0x80390A70, TUL_JObjGetDObj = 0x80371BEC, tulChangeClass = 0x80382400,
              TUL_ObjAlloc = 0x8037ABC8, lb_8000FD48 = 0x8000FD48, lb_80011710 = 0x80011710,
              TUL_JObjSetMtxDirtySub = 0x803732E8, kAssert = 0x80388220;

// Scene links these records: kGObj+0x2C holds the item, item+0xC4 its kind data, and the data
// holds the model descriptor at 0x10 and the capsule list at 0x14.
constexpr u32 kGObj = 0x80640000, kItem = 0x80540000, kData = 0x80550000, kDesc = 0x80551000;
constexpr u32 kTable = 0x80560000, kList = 0x80552000, kEntries = 0x80553000;
// TUL_JObjAlloc hands out this address and TUL_JObjLoadJoint the one 0x1000 above it, so the joint
// that gets attached shows which path made it.
constexpr u32 kNewJoint = 0x80570000;

// A joint tree: J0 -> (J1 -> J3), J2; J1's sibling is J2.
u32 joint(u32 n) { return 0x80600000 + 0x100 * n; }

// Each case builds a fresh Scene, changes the few fields it is about and then calls run, so no
// guest memory or recorded call carries over from an earlier case.
class Scene {
 public:
  Scene() {
    f.register_unit("vantor/it/item");
    engine_smoke::plant_bl_calls(f, Item_802680CC,
                              {TUL_JObjAlloc, PSMTXIdentity, TUL_JObjLoadJoint, TUL_GObjObject_80390A70});
    engine_smoke::plant_bl_calls(f, Item_8026814C, {TUL_JObjGetDObj, tulChangeClass});
    engine_smoke::plant_bl_calls(f, Item_802682F0, {TUL_ObjAlloc});
    engine_smoke::plant_bl_calls(f, Item_8026849C, {kAssert, kAssert, TUL_JObjSetMtxDirtySub});
    engine_smoke::plant_bl_calls(f, Item_80268560, {lb_8000FD48, lb_80011710});
    f.stub(TUL_JObjAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kNewJoint; });
    f.stub(TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kNewJoint + 0x1000; });
    // The handler reads the member when the guest calls it, so a test can still set table to 0
    // after construction to play an exhausted pool.
    f.stub(TUL_ObjAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = table; });
    // r3 is both argument and result here: only J1 answers with a display object, and the other
    // joints return null.
    f.stub(TUL_JObjGetDObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == joint(1) ? 0x80620000 : 0; });
    for (const u32 t : {PSMTXIdentity, TUL_GObjObject_80390A70, tulChangeClass, lb_8000FD48, lb_80011710,
                        TUL_JObjSetMtxDirtySub, kAssert})
      f.stub(t);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kItem + 0xC4, kData);
    f.set_u32(kData + 0x10, kDesc);
    f.set_u32(kData + 0x14, kList);
    // The tree.
    f.set_u32(joint(0) + 0x10, joint(1));
    // In a joint, offset 0x10 is the first child, 0x08 the next sibling and 0x0C the parent, which
    // gives the walk a way back up from J3 to J1 and on to J2.
    f.set_u32(joint(1) + 0x0C, joint(0));
    f.set_u32(joint(1) + 0x08, joint(2));
    f.set_u32(joint(1) + 0x10, joint(3));
    f.set_u32(joint(3) + 0x0C, joint(1));
    f.set_u32(joint(2) + 0x0C, joint(0));
    // Two display objects of J1, the second without a material.
    f.set_u32(0x80620000 + 0x08, 0x80630000);
    // Offset 4 chains to the second display object. Its own offset 8 is not set here, so the
    // material walk has to pass over it.
    f.set_u32(0x80620000 + 0x04, 0x80620100);
  }
  // Replaces stores with the writes of this call only and returns the guest's r3, which is the
  // result for functions that have one.
  u32 run(u32 fn) {
    f.cpu().regs.gpr[3] = kGObj;
    stores = sub27_tests::runs(f.call(fn));
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
  u32 table = kTable;
  std::vector<std::string> stores;
};

TEST(ItemCore34Model, TheRootJointComesFromTheDescriptorOrIsEmpty) {
  for (const u32 desc : {0x80580000u, 0u}) {
    SCOPED_TRACE(desc);
    Scene s;
    s.f.set_u32(kItem + 0xC8, desc);
    // The field starts nonzero, so clearing it on the empty path is a real change.
    s.f.set_u32(kNewJoint + 0x74, 0x7474);
    s.run(Item_802680CC);
    // With a descriptor the attached joint is 0x80571000, without one 0x80570000.
    const u32 made = desc ? kNewJoint + 0x1000 : kNewJoint;
    std::vector<u32> targets =
        desc ? std::vector<u32>{TUL_JObjLoadJoint} : std::vector<u32>{TUL_JObjAlloc, PSMTXIdentity};
    targets.push_back(TUL_GObjObject_80390A70);
    ASSERT_EQ(sub27_tests::call_targets(s.f), targets);
    if (desc) {
      EXPECT_EQ(s.f.calls()[0].arg(3), desc);
    } else {
      // The matrix set to identity lies inside the new joint, at 0x80570044, so the allocation has
      // to come first.
      EXPECT_EQ(s.f.calls()[1].arg(3), kNewJoint + 0x44);
      EXPECT_EQ(s.stores, (std::vector<std::string>{store(kNewJoint + 0x74, 0)}));
    }
    // Both paths end by attaching the joint to the GObj; the joint travels in r5.
    const testing::StubCall& attach = s.f.calls().back();
    EXPECT_EQ(attach.arg(3), kGObj);
    EXPECT_EQ(attach.arg(5), made);
  }
}

TEST(ItemCore34Model, EveryMaterialOfTheTreeTakesTheItemClass) {
  Scene s;
  s.run(Item_8026814C);
  std::vector<u32> asked;
  for (const testing::StubCall& c : s.f.calls_to(TUL_JObjGetDObj)) asked.push_back(c.arg(3));
  // The siblings of J1 wait until its child is done, hence 3 before 2. Joints without a display
  // object are asked too.
  EXPECT_EQ(asked, (std::vector<u32>{joint(0), joint(1), joint(3), joint(2)}));
  const auto changed = s.f.calls_to(tulChangeClass);
  // Of J1's two display objects only the first has a material, so one class change is expected.
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].arg(3), 0x80630000u);
  EXPECT_EQ(changed[0].arg(4), 0x803F1F90u);
}

TEST(ItemCore34Model, TheJointTableListsTheTreeInPreOrder) {
  struct Case {
    const char* what;
    u32 count;
    u32 table;
    u32 result;
  };
  // The pool only matters when the count is nonzero: without joints the function succeeds with 1,
  // while a null allocation makes it return 0.
  const Case cases[] = {{"a model", 4, kTable, 1}, {"no joints", 0, kTable, 1}, {"an empty pool", 4, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.table = c.table;
    s.f.set_u32(kDesc + 4, c.count);
    EXPECT_EQ(s.run(Item_802682F0), c.result);
    if (c.count == 0) {
      // A model without joints stores a null table and never asks the pool, although the stub
      // would have delivered one.
      EXPECT_EQ(s.stores, (std::vector<std::string>{store(kItem + 0xBBC, 0)}));
      EXPECT_TRUE(s.f.calls().empty());
      continue;
    }
    ASSERT_EQ(s.f.calls().size(), 1u);
    // This is the second of the three pools that the module start-up test sees initialised.
    EXPECT_EQ(s.f.calls()[0].arg(3), 0x804A0C0Cu);
    // The pool's answer is stored even when it is null, so after a failure the item holds no stale
    // table.
    EXPECT_EQ(rt::read32(s.f.cpu(), kItem + 0xBBC), c.table);
    if (!c.table) continue;
    const u32 order[] = {0, 1, 3, 2};
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read32(s.f.cpu(), kTable + 4 * i), joint(order[i]));
    // The word after the fourth entry must stay zero, which catches a walk that writes past the
    // joint count.
    EXPECT_EQ(rt::read32(s.f.cpu(), kTable + 16), 0u);
  }
}

TEST(ItemCore34Model, TheScaleGoesToTheRootJointAndMarksItDirty) {
  struct Case {
    const char* what;
    u32 flags;
    bool dirtied;
  };
  // Taken alone, bit 0x40 or bit 0x02000000 suppresses the dirty call. Bit 0x00800000 overrides
  // 0x40, so 0x00800040 is marked again although it is already dirty.
  const Case cases[] = {
      {"clean joint", 0x00000000, true},
      {"already dirty", 0x00000040, false},
      {"dirty bit under 0x00800000", 0x00800040, true},
      {"no dirty marks", 0x02000000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_f32(kItem + 0x38, 1.75f);
    s.f.set_u32(joint(0) + 0x14, c.flags);
    s.run(Item_8026849C);
    // One item scale fills x, y and z. The comparison is on bit patterns, so it allows no
    // rounding.
    EXPECT_EQ(rt::read32(s.f.cpu(), joint(0) + 0x2C), bits(1.75f));
    EXPECT_EQ(rt::read32(s.f.cpu(), joint(0) + 0x30), bits(1.75f));
    EXPECT_EQ(rt::read32(s.f.cpu(), joint(0) + 0x34), bits(1.75f));
    EXPECT_TRUE(s.f.calls_to(kAssert).empty());
    const auto dirty = s.f.calls_to(TUL_JObjSetMtxDirtySub);
    ASSERT_EQ(dirty.size(), c.dirtied ? 1u : 0u);
    if (c.dirtied) {
      EXPECT_EQ(dirty[0].arg(3), joint(0));
    }
  }
}

TEST(ItemCore34Model, TheJointCapsulesComeFromTheKindsList) {
  for (const u32 count : {2u, 0u}) {
    SCOPED_TRACE(count);
    Scene s;
    s.f.set_u32(kItem + 0xBBC, kTable);
    // The table is filled in plain index order here, not in the pre-order of the tree, so index 3
    // simply means joint(3).
    for (u32 i = 0; i < 4; ++i) s.f.set_u32(kTable + 4 * i, joint(i));
    s.f.set_u32(kList + 0, count);
    s.f.set_u32(kList + 4, kEntries);
    // An entry is 24 bytes and begins with a joint index. The indices 3 and 1 differ from the loop
    // counter, so using the counter in place of the index would fail.
    s.f.set_u32(kEntries + 0, 3);
    s.f.set_u32(kEntries + 8, 0x88);
    s.f.set_u32(kEntries + 24, 1);
    s.f.set_u32(kEntries + 24 + 8, 0x99);
    s.run(Item_80268560);
    EXPECT_EQ(rt::read32(s.f.cpu(), kItem + 0x374), count);
    const auto fd48 = s.f.calls_to(lb_8000FD48);
    const auto c1710 = s.f.calls_to(lb_80011710);
    ASSERT_EQ(fd48.size(), count);
    ASSERT_EQ(c1710.size(), count);
    const u32 joints[] = {joint(3), joint(1)};
    const u32 values[] = {0x88, 0x99};
    for (u32 i = 0; i < count; ++i) {
      // Slots are 28 bytes against 24 for entries, so the two strides must not be mixed: slot 1 is
      // at kItem+0xF0, while entry 1 is at kEntries+0x18.
      const u32 slot = kItem + 0xD4 + 28 * i;
      EXPECT_EQ(fd48[i].arg(3), joints[i]);
      EXPECT_EQ(fd48[i].arg(4), slot + 8);
      EXPECT_EQ(fd48[i].arg(5), values[i]);
      // The second call gets the address of the entry's block from offset 4 on, whereas the first
      // gets the word at offset 8 by value.
      EXPECT_EQ(c1710[i].arg(3), kEntries + 24 * i + 4);
      EXPECT_EQ(c1710[i].arg(4), slot + 8);
      EXPECT_EQ(rt::read32(s.f.cpu(), slot + 4), joints[i]);
      EXPECT_EQ(rt::read32(s.f.cpu(), slot), 0u);
    }
  }
}

TEST(ItemCore34Model, AKindWithoutAJointCapsuleListClearsTheCounts) {
  Scene s;
  s.f.set_u32(kData + 0x14, 0);
  // Both counts start nonzero, so a path that returned early on the null list would leave 5 and 7
  // behind.
  s.f.set_u32(kItem + 0x374, 5);
  s.f.set_u8(kItem + 0xB68, 7);
  s.run(Item_80268560);
  EXPECT_EQ(s.stores, (std::vector<std::string>{store(kItem + 0x374, 0), sub26_tests::store8(kItem + 0xB68, 0)}));
  EXPECT_TRUE(s.f.calls().empty());
}

}  // namespace
}  // namespace korv::game::item_core34_tests
