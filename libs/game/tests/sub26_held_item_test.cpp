// The held-item events and held-sword helpers of the fighter common unit on
// the port fixture: the second reference that short-cuts a release, the
// hammer step, the per-kind callbacks through their tables, the statistics
// call and the sword's gradual changes.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub26_tests {
namespace {

// Drives the item release, drop, pickup and sword functions on a PortFixture in which the
// functions they call are stubs. The constructor plants call instructions at fixed offsets, so a
// recorded return address shows which call site ran. Tests then set the item words, the callback
// tables and the stub answers, call the function and look at the calls made since a saved log
// position. The log is shared by the cases of a test, so that position must be taken before each
// call.
constexpr u32 ftCommon_8007E6DC = 0x8007E6DC;
constexpr u32 ftCommon_8007E79C = 0x8007E79C;
constexpr u32 ftCommon_8007E7E4 = 0x8007E7E4;
constexpr u32 ftCommon_8007E82C = 0x8007E82C;
constexpr u32 ftCommon_8007EEC8 = 0x8007EEC8;
constexpr u32 ftCommon_8007EF5C = 0x8007EF5C;
constexpr u32 ftCo_800C5240 = 0x800C5240;
constexpr u32 ftCo_800C5500 = 0x800C5500;
constexpr u32 pl_8003EA08 = 0x8003EA08;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 it_80284FC4 = 0x80284FC4;
constexpr u32 it_80285024 = 0x80285024;
constexpr u32 kOnItemDropExt = 0x803C1A18;
constexpr u32 kOnItemPickup = 0x803C1A9C;
constexpr u32 kOnItemDrop = 0x803C1B20;
constexpr u32 kBctrl = 0x4E800421;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kItem = 0x80560000;
constexpr u32 kCallbacks = 0x80123450;  // three stand-ins, 0x10 apart
constexpr u32 kKind = 5;

class Sub26HeldItem : public ::testing::Test {
 protected:
  // The planted words fix the return addresses: in ftCommon_8007E6DC the callback is the third
  // call, at +8, so it returns to +12, and pl_8003EA08 at +12 returns to +16. The byte 4 at +0xC
  // and the 0x08 at +0x221F reach that last call as the arguments 4 and 1.
  Sub26HeldItem() {
    f.register_unit("vantor/ft/ftcommon");
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x4, kKind);
    f.set_u8(kFighter + 0xC, 4);
    f.set_u8(kFighter + 0x221F, 0x08);
    engine_smoke::plant_bl_calls(f, ftCommon_8007E6DC, {ftCo_800C5240, ftCo_800C5500});
    f.set_u32(ftCommon_8007E6DC + 8, kBctrl);
    engine_smoke::plant_bl_calls(f, ftCommon_8007E6DC + 12, {pl_8003EA08});
    f.set_u32(ftCommon_8007E79C, kBctrl);
    f.set_u32(ftCommon_8007E7E4, kBctrl);
    engine_smoke::plant_bl_calls(f, ftCommon_8007EEC8, {itGetKind, it_80284FC4});
    engine_smoke::plant_bl_calls(f, ftCommon_8007EF5C, {itGetKind, it_80285024});
    // This stub and the one for itGetKind read members of the fixture, so a test changes their
    // answer by assigning hammer or item_kind before the call.
    f.stub(ftCo_800C5240, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = hammer; });
    f.stub(ftCo_800C5500);
    f.stub(pl_8003EA08);
    f.stub(itGetKind, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = item_kind; });
    f.stub(it_80284FC4);
    f.stub(it_80285024);
    for (u32 i = 0; i < 3; ++i) f.stub(kCallbacks + 0x10 * i);
  }
  // Returns the targets in call order, starting at a log size saved earlier.
  std::vector<u32> targets_since(size_t before) const {
    std::vector<u32> out;
    for (size_t i = before; i < f.calls().size(); ++i) out.push_back(f.calls()[i].target);
    return out;
  }
  testing::PortFixture f;
  u32 hammer = 0;
  u32 item_kind = 12;
};

// If the released item equals a nonzero word at +0x1978, that word is cleared and nothing is
// called. Otherwise the steps run in order and +0x1974 is cleared instead. Two zeros do not count
// as a match, so that row takes the long way.
TEST_F(Sub26HeldItem, ReleaseRunsItsStepsUnlessItIsTheSecondReference) {
  // The low bits are set on purpose: a PowerPC branch through the count register ignores the
  // lowest two, so the recorded target must be the plain address.
  f.set_u32(kOnItemDropExt + 4 * kKind, (kCallbacks + 0x10) | 2);
  struct Case {
    const char* what;
    u32 second, item;
    u32 hammer;
    bool callback;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {"the second reference only", kItem, kItem, 1, true, {}},
      {"nothing matches 0", 0, 0, 0, true, {ftCo_800C5240, kCallbacks + 0x10, pl_8003EA08}},
      {"the hammer", 0x80570000, kItem, 1, true, {ftCo_800C5240, ftCo_800C5500, kCallbacks + 0x10, pl_8003EA08}},
      {"no callback for the kind", 0, kItem, 0, false, {ftCo_800C5240, pl_8003EA08}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hammer = c.hammer;
    // A zero entry means no callback for this kind, and the function must then go straight to its
    // last call.
    f.set_u32(kOnItemDropExt + 4 * kKind, c.callback ? (kCallbacks + 0x10) | 2 : 0);
    f.set_u32(kFighter + 0x1974, kItem);
    f.set_u32(kFighter + 0x1978, c.second);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = c.item;
    // This value has to come out as the callback's second argument, while its first is the object.
    f.cpu().regs.gpr[5] = 0x55;
    const auto stores = fighter_stores(f.call(ftCommon_8007E6DC));
    EXPECT_EQ(targets_since(before), c.calls);
    if (c.calls.empty()) {
      EXPECT_EQ(stores, std::vector<std::string>{"80501978: 00000000"});
      continue;
    }
    EXPECT_EQ(stores, std::vector<std::string>{"80501974: 00000000"});
    for (size_t i = before; i < f.calls().size(); ++i) {
      const auto& call = f.calls()[i];
      if (call.target == kCallbacks + 0x10) {
        EXPECT_EQ(call.arg(3), kGObj);
        EXPECT_EQ(call.arg(4), 0x55u);
        EXPECT_EQ(call.lr, ftCommon_8007E6DC + 12);
      } else if (call.target == pl_8003EA08) {
        EXPECT_EQ(call.arg(3), 4u);
        EXPECT_EQ(call.arg(4), 1u);
        EXPECT_EQ(call.lr, ftCommon_8007E6DC + 16);
      } else {
        EXPECT_EQ(call.arg(3), kGObj);
      }
    }
  }
}

// Both functions look up the kind in their own table and pass r3 and r4 on unchanged. The second
// half of the loop clears the entry and expects no call. The last check is separate:
// ftCommon_8007E82C makes a single store, a zero at +0x1984.
TEST_F(Sub26HeldItem, DropAndPickupCallbacksByKind) {
  for (const auto& [function, table, target] : {std::tuple{ftCommon_8007E79C, kOnItemDrop, kCallbacks},
                                                std::tuple{ftCommon_8007E7E4, kOnItemPickup, kCallbacks + 0x20}}) {
    SCOPED_TRACE(fmt::format("{:#x}", function));
    f.set_u32(table + 4 * kKind, target | 1);
    size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 0x66;
    f.call(function);
    ASSERT_EQ(f.calls().size(), before + 1);
    EXPECT_EQ(f.calls().back().target, target);
    EXPECT_EQ(f.calls().back().arg(3), kGObj);
    EXPECT_EQ(f.calls().back().arg(4), 0x66u);
    EXPECT_EQ(f.calls().back().lr, function + 4);

    f.set_u32(table + 4 * kKind, 0);
    before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    EXPECT_EQ(f.calls().size(), before);
  }

  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_EQ(testing::store_texts(f.call(ftCommon_8007E82C)), std::vector<std::string>{"80501984: 00000000"});
}

// The change goes through when the hand holds an item whose first halfword is 6 and whose kind is
// 12. The target is divided by 256 on the way, so 128 arrives as 0.5 and -256 as -1.0. Each of the
// last three rows breaks one condition.
TEST_F(Sub26HeldItem, SwordChangesOnlyForAHeldSword) {
  struct Case {
    const char* what;
    u32 item;
    u16 classifier;
    u32 kind;
    i32 target;
    bool acts;
    f64 value;
  };
  const Case cases[] = {
      {"t 256", kItem, 6, 12, 256, true, 1.0},   {"t 128", kItem, 6, 12, 128, true, 0.5},
      {"t -256", kItem, 6, 12, -256, true, -1.0}, {"empty hand", 0, 6, 12, 256, false, 0},
      {"not an item", kItem, 5, 12, 256, false, 0}, {"another item", kItem, 6, 13, 256, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x1974, c.item);
    f.set_u16(kItem, c.classifier);
    item_kind = c.kind;
    for (const u32 function : {ftCommon_8007EEC8, ftCommon_8007EF5C}) {
      SCOPED_TRACE(fmt::format("{:#x}", function));
      const size_t before = f.calls().size();
      f.cpu().regs.gpr[3] = kFighter;
      f.cpu().regs.gpr[4] = 20;
      f.cpu().regs.gpr[5] = u32(c.target);
      f.call(function);
      const auto calls = targets_since(before);
      if (!c.acts) {
        // An empty hand can be turned away before the kind is asked for, and a wrong kind cannot,
        // so up to one call is allowed, provided it is itGetKind.
        EXPECT_TRUE(calls.size() <= 1);
        if (!calls.empty()) {
          EXPECT_EQ(calls[0], itGetKind);
        }
        continue;
      }
      const u32 change = function == ftCommon_8007EEC8 ? it_80284FC4 : it_80285024;
      ASSERT_EQ(calls, (std::vector<u32>{itGetKind, change}));
      const auto& call = f.calls().back();
      EXPECT_EQ(call.arg(3), kItem);
      EXPECT_EQ(call.arg(4), 20u);
      EXPECT_EQ(call.lr, function + 8);
      // The scaled value is checked for the first function; for the other, the item, the count in
      // r4 and the return address are.
      if (change == it_80284FC4) {
        EXPECT_EQ(call.farg(1), c.value);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests
