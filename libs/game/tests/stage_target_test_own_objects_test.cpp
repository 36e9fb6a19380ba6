// The target-test stages' map objects with code of their own: grtfennow's
// collision joints switched by place, grtbellun's fall line and its effect,
// grtduorask's breakable joints.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_target_test_own_objects_test {
namespace stage_target_test_own_objects_test {
namespace {

// Each test runs one registered function on a simulated guest CPU and then checks the calls it
// made and the memory it left. The outside functions are stubs that answer from fixture members,
// so a test picks a branch by changing those members before the call. Arguments go in through
// registers, the object in r3, and the stubs give their results back in r3 or f1 or write them
// through a pointer argument. Call order and stack offsets are compared as strictly as values,
// because the port has to keep the guest's steps and frame layout.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kRoot = 0x80620000;
constexpr u32 kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kWind = 0x800115F4, kAnim = 0x801C8138,
              kWorldPosition = 0x8000B1CC, kJointOf = 0x801C3FA4;

// Reduces the recorded calls to their target addresses in call order, so a single comparison
// checks both which functions ran and in what sequence.
std::vector<u32> targets(const testing::PortFixture& f) {
  std::vector<u32> t;
  for (const auto& c : f.calls()) t.push_back(c.target);
  return t;
}
// Reinterprets the bits of the stored word instead of converting its number: 0x3F800000 comes back
// as 1.0f, not as 1065353216.
f32 single_at(rt::Cpu& cpu, u32 a) { return std::bit_cast<f32>(rt::read32(cpu, a)); }

// ---- grtfennow: map object 2's process ----

constexpr u32 kFennowProcess = 0x80223388;
constexpr u32 kCollJointOf = 0x801C32D4, kListAdd = 0x80057638, kListRemove = 0x80057BC0;

// Three maps feed the process: a part id leads to a collision joint and to a tree joint, and the
// tree joint leads to a world x. The stubs look the maps up at call time, so a test can fill them
// after construction, and an id left out takes the branch for a missing joint.
struct TargetTestFennowProcess : ::testing::Test {
  testing::PortFixture f;
  std::map<u32, u32> coll_joint;  // part id -> collision joint (-1 when absent)
  std::map<u32, u32> jobj;        // part id -> joint of the tree (0 when absent)
  std::map<u32, f32> x;           // joint -> world x
  TargetTestFennowProcess() {
    f.register_unit("vantor/gr/grtfennow");
    // The part id arrives in r4. The -1 answer makes the process drop the part before it asks for
    // the tree joint.
    f.stub(kCollJointOf, [this](rt::Cpu& c) {
      const auto it = coll_joint.find(c.regs.gpr[4]);
      c.regs.gpr[3] = it == coll_joint.end() ? 0xFFFFFFFF : it->second;
    });
    // For an unknown id, operator[] inserts a zero and returns it, and that zero is the missing
    // joint the process has to handle.
    f.stub(kJointOf, [this](rt::Cpu& c) { c.regs.gpr[3] = jobj[c.regs.gpr[4]]; });
    // Writes a whole vector through r5. Only x differs between joints; y is fixed at 1.0 and z at
    // 2.0.
    f.stub(kWorldPosition, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(x[c.regs.gpr[3]]));
      rt::write32(c, c.regs.gpr[5] + 4, 0x3F800000);
      rt::write32(c, c.regs.gpr[5] + 8, 0x40000000);
    });
    for (const u32 s : {kListAdd, kListRemove, kWind, kUpdateColl}) f.stub(s);
    // The list gives the call sites in code order, and kListRemove stands in it twice because two
    // branches use it. The site at position k returns at offset 4k + 4, which is how
    // return_offsets can later tell the two apart.
    plant_calls(f, kFennowProcess,
                {kCollJointOf, kJointOf, kListRemove, kWorldPosition, kListAdd, kListRemove, kWind, kUpdateColl});
  }
  // Clears the record first, so the counts after it belong to this run alone.
  void run() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kFennowProcess);
  }
};

TEST_F(TargetTestFennowProcess, EachPartSwitchedByItsPlace) {
  // 55 no collision joint; 57 no tree joint; then x against 130.
  coll_joint = {{57, 1}, {59, 2}, {61, 3}, {63, 4}, {65, 5}, {67, 6}};
  jobj = {{59, 0x80700000}, {61, 0x80700100}, {63, 0x80700200}, {65, 0x80700300}, {67, 0x80700400}};
  // The values crowd the limit from both sides: the nearest float below 130, 130 itself, and the
  // nearest float above. NaN is there because it fails an ordered comparison, so its part must end
  // up with those that are not below 130.
  x = {{0x80700000, std::nextafter(130.0f, 0.0f)},
       {0x80700100, 130.0f},
       {0x80700200, std::numeric_limits<f32>::quiet_NaN()},
       {0x80700300, -500.0f},
       {0x80700400, std::nextafter(130.0f, 200.0f)}};
  // Calls the process directly instead of through run(), because the write log that f.call returns
  // is needed for the list check at the end.
  const auto log = [&] {
    f.cpu().regs.gpr[3] = kGObj;
    return f.call(kFennowProcess);
  }();
  std::vector<u32> ids;
  for (const auto& c : f.calls_to(kCollJointOf)) {
    EXPECT_EQ(c.arg(3), 2u);
    ids.push_back(c.arg(4));
  }
  EXPECT_EQ(ids, (std::vector<u32>{55, 57, 59, 61, 63, 65, 67}));
  std::vector<u32> added, removed;
  for (const auto& c : f.calls_to(kListAdd)) added.push_back(c.arg(3));
  for (const auto& c : f.calls_to(kListRemove)) removed.push_back(c.arg(3));
  // Parts 59 (just below 130) and 65 (-500) pass the strict "less than 130" test, which adds
  // collision joints 2 and 5. Part 61 at exactly 130, part 63 with NaN and part 67 just above it
  // are removed.
  EXPECT_EQ(added, (std::vector<u32>{2, 5}));
  EXPECT_EQ(removed, (std::vector<u32>{1, 3, 4, 6}));
  // Offset 12 is the removal for a missing tree joint, taken by part 57 alone. Offset 24 is the
  // removal after the comparison, taken by 61, 63 and 67.
  EXPECT_EQ(testing::return_offsets(f, kFennowProcess, kListRemove), (std::vector<u32>{12, 24, 24, 24}));
  for (const auto& c : f.calls_to(kJointOf)) EXPECT_EQ(c.arg(3), kGObj);
  const auto positions = f.calls_to(kWorldPosition);
  // Only 59, 61, 63, 65 and 67 have both joints, so the position is asked five times. The
  // assertion also guards the indexing of positions[0] below.
  ASSERT_EQ(positions.size(), 5u);
  EXPECT_EQ(positions[0].arg(4), 0u);
  // The vector starts right behind the id list: the list takes 16 bytes from sp + 0x0C, and 0x0C +
  // 0x10 = 0x1C.
  EXPECT_EQ(positions[0].arg(5), positions[0].sp + 0x1C);
  const std::vector<u32> all = targets(f);
  // The wind and collision updates come after the last part is switched, so they work on the
  // finished list.
  EXPECT_EQ(std::vector<u32>(all.end() - 2, all.end()), (std::vector<u32>{kWind, kUpdateColl}));
  EXPECT_EQ(f.calls_to(kUpdateColl).at(0).arg(3), kGObj);
  // The list is written into the frame at +0x0C, in order.
  const u32 list = positions[0].sp + 0x0C;
  // Records each store as offset and width, so the process must write eight separate halfwords in
  // rising order. Word-sized stores would leave the same bytes but fail here.
  std::vector<std::string> list_stores;
  for (const auto& e : log)
    if (e.addr >= list && e.addr < list + 16)
      list_stores.push_back(fmt::format("{:X}+{}", e.addr - list, e.data.size()));
  EXPECT_EQ(list_stores, (std::vector<std::string>{"0+2", "2+2", "4+2", "6+2", "8+2", "A+2", "C+2", "E+2"}));
  // Entries 0 to 6 hold 55, 57 and so on up to 67, and entry 7 holds the 0xFFFF that ends the
  // list. That end mark is not looked up, as the seven recorded ids show.
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(rt::read16(f.cpu(), list + 2 * k), k < 7 ? 55 + 2 * k : 0xFFFF);
}

TEST_F(TargetTestFennowProcess, NoPartWithACollisionJointOnlyUpdates) {
  run();
  EXPECT_EQ(f.calls_to(kCollJointOf).size(), 7u);
  EXPECT_TRUE(f.calls_to(kJointOf).empty());
  const std::vector<u32> all = targets(f);
  // Seven lookups plus the two closing updates make nine calls, which leaves no room for a list
  // change. Checking the size first also keeps end() - 2 valid.
  ASSERT_EQ(all.size(), 9u);
  EXPECT_EQ(std::vector<u32>(all.end() - 2, all.end()), (std::vector<u32>{kWind, kUpdateColl}));
}

// ---- grtbellun: the fall line ----

constexpr u32 kBellunStart = 0x8021FA08, kBellunObject2Init = 0x8021FA34, kFallLine = 0x8021FB50,
              kBellunEffect = 0x8021FBE8;
constexpr u32 kDeviceSlot = 0x800C07F8, kQueueStart = 0x801C10B8, kStageScale = 0x801C0498, kGetPos = 0x80086644,
              kGetPrevPos = 0x80086684, kFighterSize = 0x80086B80, kSound = 0x801C53EC, kGenerator = 0x801C96F8;
constexpr u32 kFighter = 0x80680000, kEffectGenerator = 0x80690000, kEffectTransform = 0x806A0000;

// Supplies what the fall line reads: the stage scale, the fighter's present and previous
// positions, and its size. The effect's generator is set up too, with a transform for the scaling
// to act on.
struct TargetTestBellun : ::testing::Test {
  testing::PortFixture f;
  f32 scale = 2.0f, size_value = 15.0f;
  f32 now[3] = {5.0f, 0.0f, -7.0f}, before[3] = {4.0f, 0.0f, -6.0f};
  std::vector<f32> effect_at;  // the position as the generator saw it
  TargetTestBellun() {
    f.register_unit("vantor/gr/grtbellun");
    for (const u32 s : {kDeviceSlot, kQueueStart, kInitColl, kAnim, kSound}) f.stub(s);
    f.stub(kStageScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    f.stub(kFighterSize, [this](rt::Cpu& c) { c.regs.fpr[1] = {size_value, size_value}; });
    // The returned stub holds a reference to the member array, not a copy, so a test that changes
    // before[1] or now[1] changes what the next call hands out.
    const auto vector_into = [](const f32(&v)[3]) {
      return [&v](rt::Cpu& c) {
        for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, std::bit_cast<u32>(v[k]));
      };
    };
    f.stub(kGetPos, vector_into(now));
    f.stub(kGetPrevPos, vector_into(before));
    // Copies the position during the call because r5 points into the caller's stack frame, whose
    // contents need not last once the caller goes on. The generator returned in r3 leads to the
    // transform through its word at +0x54.
    f.stub(kGenerator, [this](rt::Cpu& c) {
      effect_at.clear();
      for (u32 k = 0; k < 3; ++k) effect_at.push_back(single_at(c, c.regs.gpr[5] + 4 * k));
      c.regs.gpr[3] = kEffectGenerator;
    });
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 2);
    f.set_u32(kEffectGenerator + 0x54, kEffectTransform);
    // The three scale words start at 1, 2 and 3, so a swapped or skipped axis would show after
    // scaling.
    for (u32 k = 0; k < 3; ++k) f.set_f32(kEffectTransform + 0x24 + 4 * k, 1.0f + f32(k));
  }
  // Runs the fall line once with the map object in r3 and the fighter in r4, and returns its
  // answer from r3. The 0x5555 in r5 is filler that no expectation depends on.
  u32 check() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kFighter;
    f.cpu().regs.gpr[5] = 0x5555;
    f.call(kFallLine);
    return f.cpu().regs.gpr[3];
  }
};

// The on-init only hands kBellunStart to the queue, and the queue stub does not run it. The test
// therefore makes the second call itself to see the fall line registered.
TEST_F(TargetTestBellun, StartTakesTheStageDeviceSlotAndOnInitQueuesIt) {
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kBellunObject2Init);
  EXPECT_EQ(targets(f), (std::vector<u32>{kInitColl, kAnim, kQueueStart}));
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 2u);
  EXPECT_EQ(f.calls_to(kQueueStart).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kQueueStart).at(0).arg(4), kBellunStart);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kBellunStart);
  const auto slot = f.calls_to(kDeviceSlot).at(0);
  EXPECT_EQ(std::vector<u32>({slot.arg(3), slot.arg(4), slot.arg(5)}), (std::vector<u32>{kGObj, 6, kFallLine}));
}

TEST_F(TargetTestBellun, OnlyADropThroughTheLineMakesTheEffect) {
  // The line lies at -120 x 2 = -240.
  struct Drop {
    f32 before_y, now_y;
    bool crosses;
  };
  // A crossing needs the previous y above -240 and the present y below it, both strictly. Going
  // from -239 to -241 meets both conditions; starting or stopping exactly at -240 fails one of
  // them, and so does a NaN on either side.
  const Drop drops[] = {
      {-239.0f, -241.0f, true},
      {-240.0f, -241.0f, false},  // from the line itself
      {-239.0f, -240.0f, false},  // onto the line
      {-241.0f, -245.0f, false},  // below already
      {-245.0f, -239.0f, false},  // rising through it
      {std::numeric_limits<f32>::quiet_NaN(), -241.0f, false},
      {-239.0f, std::numeric_limits<f32>::quiet_NaN(), false},
  };
  for (const Drop& d : drops) {
    before[1] = d.before_y;
    now[1] = d.now_y;
    SCOPED_TRACE(::testing::Message() << d.before_y << " -> " << d.now_y);
    // The answer is 0 with or without a crossing, so the effect is the only visible difference
    // between the cases.
    EXPECT_EQ(check(), 0u);
    EXPECT_EQ(f.calls_to(kGenerator).size(), d.crosses ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kSound).size(), d.crosses ? 1u : 0u);
    // The size is asked for only once a crossing is found, while both positions are read in each
    // case.
    EXPECT_EQ(f.calls_to(kFighterSize).size(), d.crosses ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kGetPos).at(0).arg(3), kFighter);
    EXPECT_EQ(f.calls_to(kGetPrevPos).at(0).arg(3), kFighter);
  }
}

TEST_F(TargetTestBellun, EffectStandsWhereTheFighterCrossedScaledByItsSize) {
  // One long drop from 10 to -300 puts both end points far from the line, so a y taken from either
  // of them could not pass for -240.
  before[1] = 10.0f;
  now[1] = -300.0f;
  EXPECT_EQ(check(), 0u);
  const auto pos = f.calls_to(kGetPos).at(0), prev = f.calls_to(kGetPrevPos).at(0);
  EXPECT_EQ(pos.arg(4), pos.sp + 0x20);
  EXPECT_EQ(prev.arg(4), prev.sp + 0x14);
  EXPECT_EQ(f.calls_to(kFighterSize).at(0).arg(3), kFighter);
  const auto gen = f.calls_to(kGenerator).at(0);
  // The generator gets the same buffer at sp + 0x20 that received the present position, so the
  // line's height replaces y in place.
  EXPECT_EQ(std::vector<u32>({gen.arg(3), gen.arg(4), gen.arg(5)}), (std::vector<u32>{30000, 30, pos.sp + 0x20}));
  // x and z are the present 5 and -7, not the previous 4 and -6 or a point between them; y is the
  // line's own height.
  EXPECT_EQ(effect_at, (std::vector<f32>{5.0f, -240.0f, -7.0f}));
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 490000u);
  EXPECT_EQ(targets(f).back(), kSound);
  // size = 15 / 10
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(single_at(f.cpu(), kEffectTransform + 0x24 + 4 * k), (1.0f + f32(k)) * 1.5f);
}

TEST_F(TargetTestBellun, EffectWithoutAGeneratorChangesNothing) {
  // Replaces the fixture's stub with one that answers null, so there is no generator whose +0x54
  // could be followed to a transform.
  f.stub(kGenerator, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u32(0x80500000, 0x11111111);
  f.cpu().regs.gpr[3] = 0x80500000;
  // A factor other than 1 in f1 makes an unwanted scaling visible, since the transform's first
  // word must still read 1.0.
  f.cpu().regs.fpr[1] = {3.0, 3.0};
  f.call(kBellunEffect);
  EXPECT_EQ(single_at(f.cpu(), kEffectTransform + 0x24), 1.0f);
  EXPECT_EQ(f.calls_to(kGenerator).at(0).arg(5), 0x80500000u);
}

// ---- grtduorask: the breakable joints ----

constexpr u32 kDuoraskObject2Init = 0x802210D8, kBlockSetUp = 0x80221288, kBlockHit = 0x80221208;
constexpr u32 kKeys = 0x803E8B5C;
constexpr u32 kJointAnim = 0x801C7FF8, kJointIndexOf = 0x801C33C0, kMakeItem = 0x801C8CFC, kItemShape = 0x801C8DE0,
              kItemOn = 0x801C8E08, kSetFlagsAll = 0x80371D9C, kEffect = 0x8005FDDC, kQuake = 0x80030E44,
              kRemoveItem = 0x801C8CDC;
constexpr u32 kItemGObj = 0x806B0000, kItem = 0x806C0000, kBlockJoint = 0x806D0000;

// A key passes through three lookups: key to joint index, index to joint address, and joint
// address to item. Each stub can end the chain, so a few keys cover a missing joint, a missing
// item and a complete block.
struct TargetTestDuorask : ::testing::Test {
  testing::PortFixture f;
  TargetTestDuorask() {
    f.register_unit("vantor/gr/grtduorask");
    for (const u32 s : {kInitColl, kAnim, kJointAnim, kItemShape, kItemOn, kSetFlagsAll, kWorldPosition, kEffect,
                        kQuake, kSound, kRemoveItem})
      f.stub(s);
    // Key 10 has no joint, key 11 joint 5 (no item), key 0x8001 joint 6.
    f.stub(kJointIndexOf, [](rt::Cpu& c) {
      // The key is compared as a full 32-bit value, so 0x8001 matches only in its sign-extended
      // form 0xFFFF8001. A zero-extended key would find no joint.
      const u32 key = c.regs.gpr[4];
      c.regs.gpr[3] = key == 11 ? 5 : key == 0xFFFF8001 ? 6 : 0xFFFFFFFF;
    });
    // Builds the joint address from the index: index 6 becomes 0x80700006, the one joint for which
    // kMakeItem returns an item.
    f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000 + c.regs.gpr[4]; });
    f.stub(kMakeItem, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[6] == 0x80700006 ? kItemGObj : 0; });
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 2);
  }
  // Writes just the given halfwords, so the caller has to include the 0xFFFF that ends the list.
  void keys(const std::vector<u16>& list) {
    for (u32 k = 0; k < list.size(); ++k) f.set_u16(kKeys + 2 * k, list[k]);
  }
};

TEST_F(TargetTestDuorask, Object2OnInitAnimatesAndMakesTheBlocks) {
  keys({10, 11, 0x8001, 0xFFFF});
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kDuoraskObject2Init);
  // Key 10 stops after its index lookup and key 11 after kMakeItem returns null. Only 0x8001 goes
  // on to be shaped and switched on, and the earlier failures do not stop the loop.
  EXPECT_EQ(targets(f), (std::vector<u32>{kInitColl, kAnim, kJointAnim, kJointIndexOf, kJointIndexOf, kJointOf,
                                          kMakeItem, kJointIndexOf, kJointOf, kMakeItem, kItemShape, kItemOn}));
  const auto anim = f.calls_to(kJointAnim).at(0);
  EXPECT_EQ(std::vector<u32>({anim.arg(3), anim.arg(4), anim.arg(5), anim.arg(6)}),
            (std::vector<u32>{kGObj, 69, 2, 1}));
  EXPECT_EQ(anim.farg(1), 0.0);
  EXPECT_EQ(anim.farg(2), 1.0);
  const auto index = f.calls_to(kJointIndexOf);
  EXPECT_EQ(index[2].arg(3), 2u);
  EXPECT_EQ(index[2].arg(4), 0xFFFF8001u);  // the key sign-extended
  const auto made = f.calls_to(kMakeItem);
  // made[1] belongs to key 0x8001, as made[0] was key 11's attempt. kBlockHit is passed along here
  // as the item's callback, and the last test of this fixture runs it directly.
  EXPECT_EQ(std::vector<u32>({made[1].arg(3), made[1].arg(4), made[1].arg(5), made[1].arg(6), made[1].arg(7),
                              made[1].arg(8), made[1].arg(9)}),
            (std::vector<u32>{0, 0, kGround, 0x80700006, 0, kBlockHit, 0}));
  const auto shape = f.calls_to(kItemShape).at(0);
  EXPECT_EQ(shape.arg(3), kItemGObj);
  EXPECT_EQ(std::vector<f64>(shape.f.begin(), shape.f.begin() + 7),
            (std::vector<f64>{-1.0, 0.0, 0.0, 1.0, 0.0, 0.0, 4.0}));
  EXPECT_EQ(f.calls_to(kItemOn).at(0).arg(3), kItemGObj);
}

TEST_F(TargetTestDuorask, EmptyKeyListMakesNoBlocks) {
  // The end mark comes first with a usable key behind it, so a loop that checked for the end only
  // after handling an entry would make calls here.
  keys({0xFFFF, 11});
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kBlockSetUp);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(TargetTestDuorask, HitBlockFlagsItsJointsShakesAndGoes) {
  // The hit function gets only the item's object and reaches the joint by two loads: the item at
  // +0x2C, then the joint at +0xDD8.
  f.set_u32(kItemGObj + 0x2C, kItem);
  f.set_u32(kItem + 0xDD8, kBlockJoint);
  // Sets condition register bit 6, which by the PowerPC calling convention tells a variadic
  // function that floating-point arguments are in registers. With the bit set beforehand,
  // float_args() can be false below only if the code clears it before calling kEffect.
  f.cpu().regs.cr |= 0x02000000;
  f.cpu().regs.gpr[3] = kItemGObj;
  f.call(kBlockHit);
  // Removal has to come last, because the effect call before it still takes the item's object as
  // an argument.
  EXPECT_EQ(targets(f), (std::vector<u32>{kSetFlagsAll, kWorldPosition, kEffect, kQuake, kSound, kRemoveItem}));
  const auto flags = f.calls_to(kSetFlagsAll).at(0);
  EXPECT_EQ(flags.arg(3), kBlockJoint);
  EXPECT_EQ(flags.arg(4), 0x10u);
  const auto where = f.calls_to(kWorldPosition).at(0);
  EXPECT_EQ(std::vector<u32>({where.arg(3), where.arg(4), where.arg(5)}),
            (std::vector<u32>{kBlockJoint, 0, where.sp + 0x20}));
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(std::vector<u32>({effect.arg(3), effect.arg(4), effect.arg(5)}),
            (std::vector<u32>{1093, kItemGObj, where.sp + 0x20}));
  EXPECT_FALSE(effect.float_args());
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(3), 2u);
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 310u);
  EXPECT_EQ(f.calls_to(kRemoveItem).at(0).arg(3), kItemGObj);
}

}  // namespace
}  // namespace stage_target_test_own_objects_test
}  // namespace korv::game::stage_target_test_own_objects_test
