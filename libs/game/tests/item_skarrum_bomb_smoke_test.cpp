// The boss's bomb on the port fixture: every registered function reached
// once with the services it calls in order and its result, and the
// tumbling turn of the drawn axis.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_skarrum_bomb_smoke_test {
namespace item_skarrum_bomb_smoke_test {
namespace {

// Runs the bomb's functions at their guest addresses against stubbed services and checks the
// calls, results and memory they leave. The fixture first links one item, plants the branch words
// and fills the attribute block. A run then enters the registered unit, whose calls either land in
// a stub and are recorded or pass into another function of the same unit. The tests read that
// record in order, along with words of the item, its root and the spawn descriptor.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kBoss = 0x80660000, kPoints = 0x80670000;

// Services outside the unit under test. The constructor stubs all of them, so a recorded call
// shows that the service was reached and with what, not that its effect took place.
constexpr u32 kDb = 0x80225DD8, kSpawn = 0x80268B18, kEnter = 0x80268E5C, kHideHit = 0x8026BD24, kAirStep = 0x8026E71C,
              kFall = 0x80272860, kBlast = 0x80272C08, kReverse = 0x80273030, kStop = 0x80273454, kOnce = 0x802750F8,
              kTimer = 0x8027518C, kTimerStep = 0x802751D8, kAfterBlast = 0x802756D0, kAirborne = 0x802762BC,
              kFlagsAll = 0x80371D9C, kDirty = 0x803732E8, kRandi = 0x80380580, kForget = 0x8026B894;

constexpr u32 kDrop = 0x802F0F6C, kContact = 0x802F1030, kForget86 = 0x802F1094, kDealt = 0x802F10B4,
              kReflected = 0x802F10D8, kEnter0 = 0x802F10F8, kAnim0 = 0x802F1168, kPhys0 = 0x802F1170,
              kColl0 = 0x802F1304, kHook0 = 0x802F1340, kEnter1 = 0x802F1344, kAnim1 = 0x802F1384, kPhys1 = 0x802F13A4,
              kColl1 = 0x802F13A8, kHook1 = 0x802F13B0;

// Callees in call order, the unit's own functions included. Functions that call nothing, such as
// kAnim0, have no entry.
const std::map<u32, std::vector<u32>> kCode = {
    {kDrop, {kSpawn, kEnter0, kDb, kOnce}},
    {kContact, {kFlagsAll, kHideHit, kTimer, kStop, kBlast, kAfterBlast, kEnter1}},
    {kForget86, {kForget}},
    {kDealt, {kEnter1}},
    {kReflected, {kReverse}},
    {kEnter0, {kAirborne, kEnter}},
    {kPhys0, {kFall, kRandi, kDirty}},
    {kColl0, {kAirStep}},
    {kEnter1, {kEnter}},
    {kAnim1, {kTimerStep}},
};

struct Skarrum : ::testing::Test {
  Skarrum() {
    f.register_unit("vantor/it/kinds/itskarrumbomb");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    // Callee i gets its branch word 4 * i past the function's start: kEnter1, seventh in kContact,
    // lands at 0x802F1030 + 24 = 0x802F1048.
    for (const auto& [function, callees] : kCode)
      for (u32 i = 0; i < callees.size(); ++i) f.set_u32(function + 4 * i, bl_word(function + 4 * i, callees[i]));
    // Three different values, so a read from the wrong offset shows: the first becomes the launch
    // speed, the other two reach gravity in f1 and f2.
    f.set_f32(kAttrs, 4.5f);
    f.set_f32(kAttrs + 4, 0.25f);
    f.set_f32(kAttrs + 8, -3.0f);
    for (const u32 c : {kDb, kEnter, kHideHit, kAirStep, kFall, kBlast, kStop, kOnce, kTimer, kAfterBlast, kAirborne,
                        kFlagsAll, kDirty, kForget})
      f.stub(c);
    // The spawn answers with the object already linked to kItem, so what kDrop does to its new
    // bomb can be read there.
    f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    // 0x61 and 0x62 differ from each other and from the unit's own answers 0 and 1, so a matching
    // row means the result was passed on.
    f.stub(kReverse, [](rt::Cpu& c) { c.regs.gpr[3] = 0x61; });
    f.stub(kTimerStep, [](rt::Cpu& c) { c.regs.gpr[3] = 0x62; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = axis; });
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  testing::PortFixture f;
  u32 axis = 1;
};

TEST_F(Skarrum, EveryFunctionMakesItsCalls) {
  struct Row {
    u32 function;
    std::vector<u32> calls;
    // Wider than u32, so that -1 cannot be mistaken for a real result of 0xFFFFFFFF.
    i64 result;  // -1: none
  };
  // Calls within the unit appear as the services they end in: kEnter0 inside kDrop shows as
  // kAirborne, kEnter.
  const Row rows[] = {
      {kDrop, {kSpawn, kAirborne, kEnter, kDb, kOnce}, -1},
      {kContact, {kFlagsAll, kHideHit, kTimer, kStop, kBlast, kAfterBlast, kEnter}, -1},
      {kForget86, {kForget}, -1},
      {kDealt, {kEnter}, 1},
      {kReflected, {kReverse}, 0x61},
      {kEnter0, {kAirborne, kEnter}, -1},
      {kAnim0, {}, 0},
      {kPhys0, {kFall, kRandi, kDirty}, -1},
      {kColl0, {}, 0},
      {kHook0, {}, -1},
      {kEnter1, {kEnter}, -1},
      {kAnim1, {kTimerStep}, 0x62},
      {kPhys1, {}, -1},
      {kColl1, {}, 0},
      {kHook1, {}, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.function);
    f.clear_calls();
    // In mode 0 kColl0 answers 0 without an air step; mode 1, used in the last test, takes the
    // step.
    f.set_u32(kItem + item::coll_mode, 0);
    f.cpu().regs.gpr[4] = kPoints;
    f.cpu().regs.gpr[5] = kPoints + 12;
    const u32 result = item_smoke::run(f, row.function, kGObj);
    EXPECT_EQ(item_smoke::call_targets(f), row.calls);
    if (row.result >= 0) {
      EXPECT_EQ(result, u32(row.result));
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(Skarrum, DropStartsAirborneWithTheLaunchSpeed) {
  f.cpu().regs.fpr[1] = {1.0, 1.0};
  f.cpu().regs.gpr[4] = kPoints;
  f.cpu().regs.gpr[5] = kPoints + 12;
  // The first float of the second point must turn up in the descriptor at 0x14.
  f.set_f32(kPoints + 12, 7.0f);
  item_smoke::run(f, kDrop, kBoss);
  const u32 desc = f.calls_to(kSpawn).at(0).arg(3);
  EXPECT_EQ(word(desc + 0x14), std::bit_cast<u32>(7.0f));
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44) & 0x80, 0x80);
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(kEnter).at(0).arg(4), 0u);
  EXPECT_EQ(word(kItem + item::vel + 4), std::bit_cast<u32>(4.5f));
  EXPECT_EQ(word(kItem + item::state_hooks), kHook0);
  EXPECT_EQ(f.calls_to(kDb).at(0).arg(4), kBoss);
}

TEST_F(Skarrum, AirborneContactAndTumble) {
  f.set_u32(kItem + item::coll_mode, 1);
  item_smoke::run(f, kColl0, kGObj);
  ASSERT_EQ(f.calls_to(kAirStep).size(), 1u);
  EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(4), kContact);
  // With axis 1 drawn, a vertical speed of -9 turns the word at 0x20 back by 90 degrees: 1.0 -
  // 1.5708 = -0.5708. The word at 0x28 must keep its exact bits.
  f.set_f32(kItem + item::vel + 4, -9.0f);
  f.set_f32(kRoot + 0x20, 1.0f);
  f.set_f32(kRoot + 0x28, 0.75f);
  item_smoke::run(f, kPhys0, kGObj);
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(1), 0.25);
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(2), -3.0);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 3u);
  EXPECT_NEAR(std::bit_cast<f32>(word(kRoot + 0x20)), 1.0f - 90.0f * 0.017453292f, 1e-5f);
  EXPECT_EQ(word(kRoot + 0x28), std::bit_cast<u32>(0.75f));
}

}  // namespace
}  // namespace item_skarrum_bomb_smoke_test
}  // namespace korv::game::item_skarrum_bomb_smoke_test
