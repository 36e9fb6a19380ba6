// The pickup and show hooks of the kinds' base units (the hide and drop
// hooks run in lockstep elsewhere) on the port fixture, each kind with its
// request and show groups: heavy answers of any nonzero value stop the
// pickup before the hold kind is asked; hold kinds 1 to 4 request 1, 0, 2, 3
// and any other word (high bits included) requests nothing; a nonzero catch
// flag shows the group either way. Then the hooks with the item core's own
// heavy and hold-kind accessors, over attribute bytes on each side of the
// heavy bit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_kind_base_item_hooks {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kPose = 0x80070FB4, kShow = 0x80070C48;
// The item is reached by a chain that WithTheItemCoresAccessors links: the word at kItemGObj +
// 0x2C is kItem, and the word at kItem + 0xCC is kAttrs. The tests with planted answers need only
// the kItemGObj value.
constexpr u32 kItemGObj = 0x80640000, kItem = 0x80641000, kAttrs = 0x80642000;

// One row per kind, with the guest addresses of its two hooks and the group numbers they must pass
// on.
struct Kind {
  const char* name;
  const char* unit;
  // The groups are kept apart because they can differ within a kind: request goes to kPose and
  // show to kShow from the pickup hook, visible_group to kShow from the show hook. Aurenz requests
  // group 0 and shows group 1 on pickup, yet its show hook shows group 0.
  u32 pickup, visible, request, show, visible_group;
};
const Kind kKinds[] = {
    {"Zoffi", "vantor/ft/kinds/ftZoffi/ftzoffi", 0x80149FE4, 0x8014A10C, 0, 0, 0},
    {"YelkBoy", "vantor/ft/kinds/ftYelkBoy/ftboy", 0x8014F218, 0x8014F340, 0, 0, 0},
    {"YelkGirl", "vantor/ft/kinds/ftYelkGirl/ftgirl", 0x8014F460, 0x8014F588, 0, 0, 0},
    {"Morvath", "vantor/ft/kinds/ftMorvath/ftmorvath", 0x8014EC58, 0x8014ED80, 1, 1, 1},
    {"Pirrow", "vantor/ft/kinds/ftPirrow/ftpirrow", 0x80149B00, 0x80149C28, 1, 1, 1},
    {"Aurenz", "vantor/ft/kinds/ftAurenz/ftaurenz", 0x8014EF60, 0x8014F088, 0, 1, 0},
    {"Obrask", "vantor/ft/kinds/ftObrask/ftobrask", 0x8014F720, 0x8014F848, 1, 1, 1},
    {"Ferrund", "vantor/ft/kinds/ftFerrund/ftferrund", 0x80149560, 0x80149688, 1, 1, 1},
    {"Dovrel", "vantor/ft/kinds/ftDovrel/ftdovrel", 0x80148F38, 0x80148E7C, 1, 1, 1},
};

struct KindItemHooks : ft_state_test::FighterStateFixture, ::testing::WithParamInterface<u32> {
  // Bound by a member initializer so that it is ready when the constructor body registers
  // kind.unit.
  const Kind& kind = kKinds[GetParam()];
  KindItemHooks() {
    f.register_unit(kind.unit);
    // Both hooks take the held item from this fighter word and pass it in r3 to the accessors.
    f.set_u32(kFighter + 0x1974, kItemGObj);
  }
  u32 sp() { return f.cpu().regs.gpr[1]; }
};

TEST_P(KindItemHooks, PickupRequestsByHoldKindAndShowsOnTheCatchFlag) {
  // The last four words test the width of the compare. 0x101 ends in the byte 1, so a hook that
  // looked at the low byte alone would request variant 1 where no request is expected.
  const struct {
    u32 hold, variant;  // 0xFF: no request
  } holds[] = {
      {1, 1}, {2, 0}, {3, 2}, {4, 3}, {0, 0xFF}, {5, 0xFF}, {0x101, 0xFF}, {0x80000001, 0xFF}, {0xFFFFFFFF, 0xFF}};
  // 0x80000000 has just the sign bit set, so a test for a positive flag or for a low byte would
  // miss the show.
  for (const u32 catch_flag : {0u, 1u, 0x80000000u}) {
    for (const auto& h : holds) {
      SCOPED_TRACE(fmt::format("hold {:#x} catch {:#x}", h.hold, catch_flag));
      f.clear_calls();
      // The list follows the hook's call sites in order, which gives site() its index: 0 is the
      // heavy query, 1 the hold kind, 2 to 5 the pose requests and 6 the show.
      plant(kind.pickup, {kIsHeavy, kHoldKind, kPose, kPose, kPose, kPose, kShow});
      answer(kIsHeavy, 0);
      answer(kHoldKind, h.hold);
      f.cpu().regs.gpr[4] = catch_flag;
      // Read before the run, since callees see the stack pointer already lowered by the hook's own
      // frame, 40 bytes here and 24 in the show hook.
      const u32 entry_sp = sp();
      run(kind.pickup);
      std::vector<u32> expected = {kIsHeavy, kHoldKind};
      // Request and show are decided independently: hold 5 with catch 1 gives heavy, hold kind,
      // show, while hold 2 with catch 0 ends at the pose request.
      if (h.variant != 0xFF) expected.push_back(kPose);
      if (catch_flag != 0) expected.push_back(kShow);
      EXPECT_EQ(order(), expected);
      EXPECT_EQ(f.calls_to(kIsHeavy).at(0).arg(3), kItemGObj);
      EXPECT_EQ(f.calls_to(kIsHeavy).at(0).lr, site(kind.pickup, 0));
      EXPECT_EQ(f.calls_to(kIsHeavy).at(0).sp, entry_sp - 40);
      EXPECT_EQ(f.calls_to(kHoldKind).at(0).arg(3), kItemGObj);
      EXPECT_EQ(f.calls_to(kHoldKind).at(0).lr, site(kind.pickup, 1));
      if (h.variant != 0xFF) {
        const auto pose = f.calls_to(kPose).at(0);
        EXPECT_EQ(pose.arg(3), kGObj);
        EXPECT_EQ(pose.arg(4), kind.request);
        EXPECT_EQ(pose.arg(5), h.variant);
      }
      if (catch_flag != 0) {
        const auto show = f.calls_to(kShow).at(0);
        EXPECT_EQ(show.arg(3), kGObj);
        EXPECT_EQ(show.arg(4), kind.show);
        EXPECT_EQ(show.lr, site(kind.pickup, 6));
      }
      // The pickup hook acts through its calls alone and leaves the fighter's own data unwritten.
      EXPECT_TRUE(fighter_stores().empty());
    }
  }
}

TEST_P(KindItemHooks, AHeavyItemStopsThePickupAndTheShow) {
  for (const u32 heavy : {1u, 0x80u, 0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(heavy);
    f.clear_calls();
    plant(kind.pickup, {kIsHeavy, kHoldKind, kPose, kPose, kPose, kPose, kShow});
    plant(kind.visible, {kIsHeavy, kShow});
    answer(kIsHeavy, heavy);
    // Hold kind 1 and a set catch flag would bring both a request and a show for a light item, so
    // the heavy answer alone accounts for their absence.
    answer(kHoldKind, 1);
    f.cpu().regs.gpr[4] = 1;
    run(kind.pickup);
    run(kind.visible);
    // One heavy query comes from each hook, with nothing after it.
    EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kIsHeavy}));
  }
}

TEST_P(KindItemHooks, ShowHookShowsItsGroupForALightItem) {
  plant(kind.visible, {kIsHeavy, kShow});
  answer(kIsHeavy, 0);
  const u32 entry_sp = sp();
  run(kind.visible);
  EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kShow}));
  EXPECT_EQ(f.calls_to(kIsHeavy).at(0).arg(3), kItemGObj);
  EXPECT_EQ(f.calls_to(kIsHeavy).at(0).sp, entry_sp - 24);
  const auto show = f.calls_to(kShow).at(0);
  EXPECT_EQ(show.arg(3), kGObj);
  EXPECT_EQ(show.arg(4), kind.visible_group);
  EXPECT_EQ(show.lr, site(kind.visible, 1));
}

TEST_P(KindItemHooks, WithTheItemCoresAccessors) {
  f.register_unit("vantor/it/it_26B1");
  f.set_u32(kItemGObj + 0x2C, kItem);
  f.set_u32(kItem + 0xCC, kAttrs);
  // The accessors named in the last list run as the registered item unit's code and do not appear
  // in order(), so the expected calls below hold only poses and shows.
  plant(kind.pickup, {kIsHeavy, kHoldKind, kPose, kPose, kPose, kPose, kShow}, {kIsHeavy, kHoldKind});
  plant(kind.visible, {kIsHeavy, kShow}, {kIsHeavy});
  // Indexed by the low three bits of the attribute byte. 0x79 gives 1 and so variant 1, 0x7C gives
  // 4 and so variant 3, which shows that bits 3 to 6 do not reach the hold kind.
  const u32 variants[] = {0xFF, 1, 0, 2, 3, 0xFF, 0xFF, 0xFF};
  for (const u8 attrs : {u8(0x00), u8(0x01), u8(0x02), u8(0x03), u8(0x04), u8(0x05), u8(0x07), u8(0x79), u8(0x7C),
                         u8(0x80), u8(0x81), u8(0x84), u8(0xFF)}) {
    SCOPED_TRACE(fmt::format("attributes {:02X}", attrs));
    f.set_u8(kAttrs, attrs);
    f.clear_calls();
    f.cpu().regs.gpr[4] = 1;
    run(kind.pickup);
    run(kind.visible);
    const bool heavy = attrs & 0x80;
    const u32 variant = variants[attrs & 7];
    std::vector<u32> expected;
    if (!heavy) {
      if (variant != 0xFF) expected.push_back(kPose);
      // One show comes from the pickup hook, whose catch flag is set, and one from the show hook.
      // A heavy byte such as 0x81 leaves the list empty although its hold kind is 1.
      expected.insert(expected.end(), {kShow, kShow});
    }
    EXPECT_EQ(order(), expected);
    if (!heavy && variant != 0xFF) {
      EXPECT_EQ(f.calls_to(kPose).at(0).arg(4), kind.request);
      EXPECT_EQ(f.calls_to(kPose).at(0).arg(5), variant);
    }
  }
}

// The parameter is an index into kKinds, and Range leaves out its end, so a new row is tested
// without a change here. Names become test name suffixes and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Kinds, KindItemHooks, ::testing::Range(0u, u32(std::size(kKinds))),
                         [](const ::testing::TestParamInfo<u32>& info) { return kKinds[info.param].name; });

}  // namespace
}  // namespace korv::game::ft_kind_base_item_hooks
