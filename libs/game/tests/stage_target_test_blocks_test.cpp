// grtduorask's breakable joints on the port fixture: the object 2 on-init
// with its joint animation and the block set-up it runs, each key of the
// list (signed, read at its step, ended by -1), keys without a joint and
// joints without an item, the item's seven values, and the damage callback's
// flags, effect, quake, sound and removal.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/spoiled_volatiles.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_target_test_blocks_test {
namespace stage_target_test_blocks_test {
namespace {

namespace sv = spoiled_volatiles;

// The unit runs against stubs that record their calls, and the tests compare the order of those
// calls, their arguments and the stack pointer. A key from kKeys gives a joint index, the index a
// tree joint, and the joint an item; index_of and no_item let a test break that chain at a chosen
// key. Joint and item answers are computed from the argument, so a value in a later call shows
// which key it came from. The damage callback is called alone, on an item and joint that its test
// lays out.
constexpr u32 kObject2Init = 0x802210D8, kBlockHit = 0x80221208, kBlockSetUp = 0x80221288;
constexpr u32 kKeys = 0x803E8B5C;
constexpr u32 kInitColl = 0x801C2ED0, kAnim = 0x801C8138, kJointAnim = 0x801C7FF8, kJointIndexOf = 0x801C33C0,
              kJointOf = 0x801C3FA4, kMakeItem = 0x801C8CFC, kItemValues = 0x801C8DE0, kItemOn = 0x801C8E08,
              kSetFlagsAll = 0x80371D9C, kWorldPosition = 0x8000B1CC, kEffect = 0x8005FDDC, kQuake = 0x80030E44,
              kSound = 0x801C53EC, kRemoveItem = 0x801C8CDC;
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kRoot = 0x80620000;
constexpr u32 kItemGObj = 0x806B0000, kItem = 0x806C0000, kBlockJoint = 0x806D0000;
constexpr u32 kNone = 0xFFFFFFFF;

// The mask keeps index 0xFFFF in range: it gives 0x80700000 + 0xFFF00 = 0x807FFF00, below the
// items at 0x80900000.
constexpr u32 joint_of(u32 j) { return 0x80700000 + 0x100 * (j & 0xFFF); }
// Joint 3 at 0x80700300 gets item 0x80900300. Joint 0 gets 0x80900000, which is not null, so a
// null joint still yields an item.
constexpr u32 item_of(u32 joint) { return 0x80900000 + (joint & 0xFFFFF); }

// Lists the callees in call order, so one comparison covers which calls were made and their
// sequence, and a surplus call fails it too.
std::vector<u32> targets(const testing::PortFixture& f) {
  std::vector<u32> t;
  for (const auto& c : f.calls()) t.push_back(c.target);
  return t;
}

struct TargetTestBlocks : ::testing::Test {
  testing::PortFixture f;
  std::map<u32, u32> index_of;  // key (as passed) -> joint index; absent: -1
  // Used as a set: a joint counts as present whatever its mapped value.
  std::map<u32, u32> no_item;   // joints for which no item is made
  TargetTestBlocks() {
    f.register_unit("vantor/gr/grtduorask");
    for (const u32 s : {kInitColl, kAnim, kJointAnim, kItemValues, kItemOn, kSetFlagsAll, kWorldPosition, kEffect,
                        kQuake, kSound, kRemoveItem})
      f.stub(s, [](rt::Cpu& c) { sv::leave(c, 0x5A5A0003); });
    // The lookup takes the whole register, so a key must arrive sign-extended to find its entry:
    // 0x9000 as 0xFFFF9000.
    f.stub(kJointIndexOf, [this](rt::Cpu& c) {
      const auto it = index_of.find(c.regs.gpr[4]);
      sv::leave(c, it == index_of.end() ? kNone : it->second);
    });
    f.stub(kJointOf, [](rt::Cpu& c) { sv::leave(c, c.regs.gpr[4] == 0x40 ? 0 : joint_of(c.regs.gpr[4])); });
    f.stub(kMakeItem, [this](rt::Cpu& c) {
      const u32 joint = c.regs.gpr[6];
      sv::leave(c, no_item.count(joint) ? 0 : item_of(joint));
    });
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 2);
  }
  // Writes the halfwords as given and adds no end mark, so the caller's list has to bring its own
  // 0xFFFF.
  void keys(const std::vector<u16>& list) {
    for (u32 k = 0; k < list.size(); ++k) f.set_u16(kKeys + 2 * k, list[k]);
  }
  // Clearing first leaves just this run's calls in the record, so call indices start at 0.
  void set_up() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kBlockSetUp);
  }
  std::vector<u32> args_of(u32 target, u32 reg) const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
};

TEST_F(TargetTestBlocks, OnInitAnimatesJoint69ThenMakesTheBlocks) {
  // This replaces the fixture's stub and changes the word at kGround + 0x14 during the first call.
  // That call got the old 2 while the animation gets 0x80000009, so the on-init has to load the
  // word again instead of keeping it.
  f.stub(kInitColl, [](rt::Cpu& c) {
    rt::write32(c, kGround + 0x14, 0x80000009);
    sv::leave(c, 0x5A5A0003);
  });
  keys({21, 0xFFFF});
  index_of = {{21, 4}};
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kObject2Init);
  EXPECT_EQ(targets(f), (std::vector<u32>{kInitColl, kAnim, kJointAnim, kJointIndexOf, kJointOf, kMakeItem,
                                          kItemValues, kItemOn}));
  const auto coll = f.calls()[0], anim = f.calls()[1], joint_anim = f.calls()[2];
  EXPECT_EQ(std::vector<u32>({coll.arg(3), coll.arg(4)}), (std::vector<u32>{kRoot, 2}));
  EXPECT_EQ(std::vector<u32>({anim.arg(3), anim.arg(4), anim.arg(5)}), (std::vector<u32>{kGObj, 0x80000009, 0}));
  EXPECT_EQ(std::vector<u32>({joint_anim.arg(3), joint_anim.arg(4), joint_anim.arg(5), joint_anim.arg(6)}),
            (std::vector<u32>{kGObj, 69, 2, 1}));
  // Compared as bits, because -0.0 == 0.0 would let a negative zero pass.
  EXPECT_EQ(std::bit_cast<u64>(joint_anim.farg(1)), std::bit_cast<u64>(0.0));
  EXPECT_EQ(joint_anim.farg(2), 1.0);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(f.calls()[k].sp, testing::kStackTop - 0x20) << k;
  // The block set-up runs in its own 40-byte frame below, for this object.
  for (u32 k = 3; k < f.calls().size(); ++k) EXPECT_EQ(f.calls()[k].sp, testing::kStackTop - 0x20 - 0x28) << k;
  EXPECT_EQ(f.calls_to(kJointOf).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kMakeItem).at(0).arg(5), kGround);
}

TEST_F(TargetTestBlocks, EachKeyWithAJointAndAnItemBecomesABlock) {
  // 5: joint 3; 0x8001: no joint; 7: joint 0xFFFF (a joint); 9: joint 0x40,
  // whose tree joint is 0 (passed on); 11: joint 6, no item; 0x7FFF: joint
  // 8; then the end, and a key after it never asked.
  keys({5, 0x8001, 7, 9, 11, 0x7FFF, 0xFFFF, 13});
  index_of = {{5, 3}, {7, 0xFFFF}, {9, 0x40}, {11, 6}, {0x7FFF, 8}, {13, 9}};
  // Making fails for joint index 6 alone, so key 11 stops after kMakeItem and the walk goes on to
  // 0x7FFF.
  no_item = {{joint_of(6), 1}};
  set_up();
  EXPECT_EQ(targets(f), (std::vector<u32>{
                            kJointIndexOf, kJointOf, kMakeItem, kItemValues, kItemOn,  // 5
                            kJointIndexOf,                                             // 0x8001
                            kJointIndexOf, kJointOf, kMakeItem, kItemValues, kItemOn,  // 7
                            kJointIndexOf, kJointOf, kMakeItem, kItemValues, kItemOn,  // 9
                            kJointIndexOf, kJointOf, kMakeItem,                        // 11
                            kJointIndexOf, kJointOf, kMakeItem, kItemValues, kItemOn,  // 0x7FFF
                        }));
  EXPECT_EQ(args_of(kJointIndexOf, 3), std::vector<u32>(6, 2));
  // 0x8001 is widened with its sign to 0xFFFF8001. The index 0xFFFF answered for key 7 is not
  // taken for -1, so the test for no joint has to use all 32 bits.
  EXPECT_EQ(args_of(kJointIndexOf, 4), (std::vector<u32>{5, 0xFFFF8001, 7, 9, 11, 0x7FFF}));
  // The tree joint by the joint index, not by the key.
  EXPECT_EQ(args_of(kJointOf, 3), std::vector<u32>(5, kGObj));
  EXPECT_EQ(args_of(kJointOf, 4), (std::vector<u32>{3, 0xFFFF, 0x40, 6, 8}));
  const std::vector<u32> joints = {joint_of(3), joint_of(0xFFFF), 0, joint_of(6), joint_of(8)};
  EXPECT_EQ(args_of(kMakeItem, 6), joints);
  for (const auto& c : f.calls_to(kMakeItem)) {
    EXPECT_EQ(std::vector<u32>({c.arg(3), c.arg(4), c.arg(5), c.arg(7), c.arg(8), c.arg(9)}),
              (std::vector<u32>{0, 0, kGround, 0, kBlockHit, 0}));
  }
  // Four items for five joints: key 11's item is null and gets neither values nor kItemOn.
  const std::vector<u32> items = {item_of(joint_of(3)), item_of(joint_of(0xFFFF)), item_of(0), item_of(joint_of(8))};
  EXPECT_EQ(args_of(kItemValues, 3), items);
  EXPECT_EQ(args_of(kItemOn, 3), items);
  for (const auto& c : f.calls_to(kItemValues)) {
    std::vector<u64> values;
    for (u32 k = 1; k <= 7; ++k) values.push_back(std::bit_cast<u64>(c.farg(k)));
    std::vector<u64> expected;
    for (const f64 v : {-1.0, 0.0, 0.0, 1.0, 0.0, 0.0, 4.0}) expected.push_back(std::bit_cast<u64>(v));
    EXPECT_EQ(values, expected);
  }
  for (const auto& c : f.calls()) EXPECT_EQ(c.sp, testing::kStackTop - 0x28);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(TargetTestBlocks, ListEndingAtOnceMakesNothing) {
  // Key 5 has a joint, so a walk that went past the end mark would show up as calls.
  keys({0xFFFF, 5});
  index_of = {{5, 3}};
  set_up();
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(TargetTestBlocks, FullListOfFortyOneKeys) {
  std::vector<u16> list;
  // Joint indices run from 0 to 40, so none is the 0x40 whose joint is null, and index 0 has to
  // count as a joint. The last key is 0x100 + 40 = 0x128.
  for (u16 k = 0; k < 41; ++k) {
    list.push_back(u16(0x100 + k));
    index_of[0x100 + k] = k;
  }
  list.push_back(0xFFFF);
  keys(list);
  set_up();
  EXPECT_EQ(f.calls_to(kJointIndexOf).size(), 41u);
  EXPECT_EQ(f.calls_to(kItemOn).size(), 41u);
  EXPECT_EQ(f.calls_to(kJointIndexOf).back().arg(4), 0x128u);
}

// Each key is read at its own step: a key changed while the list is walked
// is the one asked for.
TEST_F(TargetTestBlocks, KeysReadAtTheirStep) {
  keys({5, 7, 9, 0xFFFF});
  index_of = {{5, 3}, {7, 4}, {0xFFFF9000, 5}};
  // The first item's call rewrites the second key to 0x9000 and the third to the end mark. Key 7
  // still has an index, so a walk that had read ahead would ask for 7 instead.
  f.stub(kItemOn, [](rt::Cpu& c) {
    rt::write16(c, kKeys + 2, 0x9000);
    rt::write16(c, kKeys + 4, 0xFFFF);
    sv::leave(c, 0x5A5A0003);
  });
  set_up();
  EXPECT_EQ(args_of(kJointIndexOf, 4), (std::vector<u32>{5, 0xFFFF9000}));
}

TEST_F(TargetTestBlocks, HitBlockFlagsItsJointsShowsAndGoes) {
  f.set_u32(kItemGObj + 0x2C, kItem);
  f.set_u32(kItem + 0xDD8, kBlockJoint);
  // All condition bits are set on entry. In the PowerPC calling convention CR bit 6 tells a
  // variadic callee that floating-point arguments are in registers, so the callback has to clear
  // it before kEffect for float_args to be false.
  f.cpu().regs.cr = 0xFFFFFFFF;
  f.cpu().regs.gpr[3] = kItemGObj;
  f.cpu().regs.gpr[4] = 0x44444444;
  f.cpu().regs.gpr[5] = 0x55555555;
  const mem::WriteLog log = f.call(kBlockHit);
  EXPECT_EQ(targets(f), (std::vector<u32>{kSetFlagsAll, kWorldPosition, kEffect, kQuake, kSound, kRemoveItem}));
  // The frame is 0x38 bytes with the position buffer 0x20 into it. kWorldPosition gets that
  // address first and kEffect gets it next, so the order of the two matters.
  constexpr u32 kFrame = testing::kStackTop - 0x38;
  const auto flags = f.calls()[0], where = f.calls()[1], effect = f.calls()[2], quake = f.calls()[3],
             sound = f.calls()[4], removal = f.calls()[5];
  EXPECT_EQ(std::vector<u32>({flags.arg(3), flags.arg(4)}), (std::vector<u32>{kBlockJoint, 0x10}));
  EXPECT_EQ(std::vector<u32>({where.arg(3), where.arg(4), where.arg(5)}),
            (std::vector<u32>{kBlockJoint, 0, kFrame + 0x20}));
  EXPECT_EQ(std::vector<u32>({effect.arg(3), effect.arg(4), effect.arg(5)}),
            (std::vector<u32>{1093, kItemGObj, kFrame + 0x20}));
  EXPECT_FALSE(effect.float_args());
  EXPECT_EQ(std::vector<u32>({quake.arg(3), quake.arg(4)}), (std::vector<u32>{2, 0}));
  EXPECT_EQ(sound.arg(3), 310u);
  EXPECT_EQ(removal.arg(3), kItemGObj);
  for (const auto& c : f.calls()) EXPECT_EQ(c.sp, kFrame);
  for (const auto& e : log) EXPECT_GE(e.addr, kFrame);  // only its frame written
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

}  // namespace
}  // namespace stage_target_test_blocks_test
}  // namespace korv::game::stage_target_test_blocks_test
