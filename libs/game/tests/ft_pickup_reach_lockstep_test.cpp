// The pick-up's reach in lockstep against guest code written from its steps,
// in both floating-point modes: whether one item can be picked up and the
// nearest item in reach, by box (ground, air, heavy), facing, the item's
// point on and off the box's edges, NaN points and ranges, the weight mask,
// the refusals, equal distances and the distance limit; and the pick-up
// entry's rate and its skip to the pick-up event.
#include "ft_item_use_bench.h"

const korv::testing::GuestCode& guest_code_ft_pickup_reach();

namespace korv::game::item_use_bench {
namespace {

constexpr u32 kCanPickUp = 0x80094150, kNearest = 0x800942A0, kEnterPickUp = 0x80094694;
constexpr u32 kLists = 0x80A90000;
enum : u32 { kCpu, kSteps };

// The item stand-ins answer from the item GObj's own words: grabbable at
// +0x40, heavy +0x44, value +0x48, full-hand pick-up +0x4C, grab point
// +0x50, ranges +0x5C and +0x60.
template <u32 Offset>
void item_word(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + Offset);
}
template <u32 Offset>
void item_single(rt::Cpu& c) {
  const f64 v = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + Offset));
  c.regs.fpr[1] = {v, v};
}
void grab_point(rt::Cpu& c) {
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, rt::read32(c, c.regs.gpr[3] + 0x50 + 4 * i));
}
// Answers a double that a single cannot hold, so the rate's rounding shows.
void scaled_rate(rt::Cpu& c) {
  const f64 v = c.regs.fpr[1].ps0 * c.regs.fpr[2].ps0 + c.regs.fpr[3].ps0 + 1e-12;
  c.regs.fpr[1] = {v, v};
}
// Each step counts down; the last raises the pick-up event.
void animation_step(rt::Cpu& c) {
  const u32 left = rt::read32(c, kAnswers + 8 * kSteps);
  rt::write32(c, kAnswers + 8 * kSteps, left - 1);
  if (left == 1) {
    const u32 fp = rt::read32(c, c.regs.gpr[3] + 0x2C);
    rt::write8(c, fp + 0x2210, rt::read8(c, fp + 0x2210) | 0x10);
  }
}

struct Item {
  f32 x, y;
  u32 heavy = 0, grabbable = 1, value = 0, full_hand = 1;
  f32 rx = 2.5f, ry = 1.5f;
};

struct PickUpBench : Bench {
  explicit PickUpBench(u8 mode)
      : Bench(mode, {&guest_code_ft_pickup_reach()}, "vantor/ft/kinds/ftCommon/ftpickupitem",
              {{0x8026B1A4, item_word<0x40>, rt::return_kind::r3},
               {0x8026B2B4, item_word<0x44>, rt::return_kind::r3},
               {0x8026B47C, item_word<0x48>, rt::return_kind::r3},
               {0x8026B4F0, item_word<0x4C>, rt::return_kind::r3},
               {0x8026B344, grab_point, rt::return_kind::none},
               {0x8026B378, item_single<0x5C>, rt::return_kind::f1},
               {0x8026B384, item_single<0x60>, rt::return_kind::f1},
               {0x800A2040, answer_r3<kCpu>, rt::return_kind::r3},
               {0x800CF594, scaled_rate, rt::return_kind::f1},
               {0x800693AC, does_nothing, rt::return_kind::none},
               {0x8006EBA4, animation_step, rt::return_kind::none}}) {
    rt::write32(cpu(), 0x804D782C, kLists);
    fighter(0xB0, 10.5f);
    fighter(0xB4, 3.25f);
    const f32 boxes[3][4] = {{4.0f, 5.0f, 6.5f, 4.5f}, {1.0f, 9.0f, 7.25f, 6.0f}, {-2.0f, 2.0f, 3.5f, 2.75f}};
    for (u32 b = 0; b < 3; ++b)
      for (u32 i = 0; i < 4; ++i) fighter(0x294 + 0x10 * b + 4 * i, boxes[b][i]);
    word(0x1974, 0);
  }
  // The item list: GObjs from kItem on, 0x100 apart.
  void items(const std::vector<Item>& list) {
    u32 g = kItem, n = 0;
    rt::write32(cpu(), kLists + 0x24, list.size() ? kItem : 0);
    for (const Item& it : list) {
      ++n;
      rt::write32(cpu(), g + 8, n == list.size() ? 0 : g + 0x100);
      rt::write32(cpu(), g + 0x40, it.grabbable);
      rt::write32(cpu(), g + 0x44, it.heavy);
      rt::write32(cpu(), g + 0x48, it.value);
      rt::write32(cpu(), g + 0x4C, it.full_hand);
      rt::write32(cpu(), g + 0x50, bits(it.x));
      rt::write32(cpu(), g + 0x54, bits(it.y));
      rt::write32(cpu(), g + 0x58, bits(-7.0f));
      rt::write32(cpu(), g + 0x5C, bits(it.rx));
      rt::write32(cpu(), g + 0x60, bits(it.ry));
      g += 0x100;
    }
  }
};

using PickUpReach = FpModes;

// The ground box reaches x from 10.5 + 4 - 6.5 - 2.5 = 5.5 to 23.5 facing
// right and y from 3.25 + 5 - 4.5 - 1.5 = 2.25 to 14.25.
TEST_P(PickUpReach, OneItemByBoxEdgesAndRefusals) {
  struct Case {
    const char* what;
    Item item;
    u32 air, cpu_value;
    u8 flags;
    u32 held;
    f32 facing;
  };
  const Case cases[] = {
      {"inside", {12.0f, 6.0f}, 0, 0, 0, 0, 1.0f},
      {"on the left edge", {5.5f, 6.0f}, 0, 0, 0, 0, 1.0f},
      {"on the right edge", {23.5f, 6.0f}, 0, 0, 0, 0, 1.0f},
      {"on the bottom edge", {12.0f, 2.25f}, 0, 0, 0, 0, 1.0f},
      {"on the top edge", {12.0f, 14.25f}, 0, 0, 0, 0, 1.0f},
      {"just inside the right edge", {23.499998f, 14.249999f}, 0, 0, 0, 0, 1.0f},
      {"facing left", {-1.0f, 6.0f}, 0, 0, 0, 0, -1.0f},
      {"facing left, right of the fighter", {18.0f, 6.0f}, 0, 0, 0, 0, -1.0f},
      {"air box", {8.0f, 14.0f}, 1, 0, 0, 0, 1.0f},
      {"heavy box in the air", {Item{9.0f, 17.0f, 1}}, 1, 0, 0, 0, 1.0f},
      {"heavy box on the ground", {Item{9.0f, 17.0f, 1}}, 0, 0, 0, 0, 1.0f},
      {"NaN point", {kNaN, 6.0f}, 0, 0, 0, 0, 1.0f},
      {"NaN range", {Item{12.0f, 6.0f, 0, 1, 0, 1, kNaN, 1.5f}}, 0, 0, 0, 0, 1.0f},
      {"not grabbable", {Item{12.0f, 6.0f, 0, 0}}, 0, 0, 0, 0, 1.0f},
      {"refused value", {Item{12.0f, 6.0f, 0, 1, 3}}, 0, 0, 0x08, 0, 1.0f},
      {"value without the refusal bit", {Item{12.0f, 6.0f, 0, 1, 3}}, 0, 0, 0xF7, 0, 1.0f},
      {"hand full, kind not allowed", {Item{12.0f, 6.0f, 0, 1, 0, 0}}, 0, 0, 0, 0x80B00000, 1.0f},
      {"hand full, kind allowed", {Item{12.0f, 6.0f, 0, 1, 0, 1}}, 0, 0, 0, 0x80B00000, 1.0f},
      {"grabbable answered 2", {Item{12.0f, 6.0f, 0, 2}}, 0, 0, 0, 0, 1.0f},
      {"grabbable answered the sign bit", {Item{12.0f, 6.0f, 0, 0x80000000}}, 0, 0, 0, 0, 1.0f},
      {"refused with the sign bit", {Item{12.0f, 6.0f, 0, 1, 0x80000000}}, 0, 0, 0x08, 0, 1.0f},
      {"hand full, kind allowed with 2", {Item{12.0f, 6.0f, 0, 1, 0, 2}}, 0, 0, 0, 0x80B00000, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PickUpBench b(GetParam());
    b.items({k.item});
    b.word(0xE0, k.air);
    b.byte(0x2222, k.flags);
    b.word(0x1974, k.held);
    b.fighter(0x2C, k.facing);
    b.check(k.what, kCanPickUp, {kGObj, kItem});
    b.check(k.what, kNearest, {kGObj, 3});
  }
}

TEST_P(PickUpReach, NearestByDistanceMaskAndCpuBehaviour) {
  struct Case {
    const char* what;
    std::vector<Item> items;
    u32 mask, cpu, behaviour;
    u32 found;  // index in the list + 1, 0 for none
  };
  const Case cases[] = {
      {"none", {}, 3, 0, 0, 0},
      {"nearer second", {{20.0f, 10.0f}, {15.0f, 8.0f}, {22.0f, 3.0f}}, 3, 0, 0, 2},
      {"equal distances keep the first", {{12.0f, 8.25f}, {17.0f, 8.25f}}, 3, 0, 0, 1},  // cx = 14.5
      {"skipped items", {{Item{15.0f, 8.0f, 0, 0}}, {Item{15.0f, 8.0f, 1}}, {20.0f, 9.0f}}, 1, 0, 0, 3},
      {"heavy only", {{15.0f, 8.0f}, {Item{16.0f, 9.0f, 1}}}, 2, 0, 0, 2},
      {"weight answer 2 is skipped", {{Item{15.0f, 8.0f, 2}}}, 3, 0, 0, 0},
      {"empty mask", {{15.0f, 8.0f}}, 0, 0, 0, 0},
      {"CPU behaviour 28", {{15.0f, 8.0f}}, 3, 1, 28, 0},
      {"CPU answered 2, behaviour 28", {{15.0f, 8.0f}}, 3, 2, 28, 0},
      {"CPU answered the sign bit, behaviour 28", {{15.0f, 8.0f}}, 3, 0x80000000, 28, 0},
      {"CPU, other behaviour", {{15.0f, 8.0f}}, 3, 1, 27, 1},
      {"human, behaviour 28", {{15.0f, 8.0f}}, 3, 0, 28, 1},
      {"NaN between", {{15.0f, kNaN}, {16.0f, 9.0f}}, 3, 0, 0, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PickUpBench b(GetParam());
    b.items(k.items);
    b.answer(kCpu, k.cpu);
    b.word(0x1A94, k.behaviour);
    EXPECT_EQ(b.check(k.what, kNearest, {kGObj, k.mask}), k.found ? kItem + 0x100 * (k.found - 1) : 0);
  }
  // A far box: an item in reach at a squared distance of 30000 or more is
  // never found, one just nearer is.
  for (const f32 dx : {173.2f, 173.21f, 180.0f}) {
    PickUpBench b(GetParam());
    b.fighter(0x29C, 400.0f);
    b.items({{14.5f + dx, 8.25f}});
    EXPECT_EQ(b.check(fmt::format("dx {}", dx), kNearest, {kGObj, 1}), dx < 173.205f ? kItem : 0) << dx;
  }
}

TEST_P(PickUpReach, EntryRateAndSkipToTheEvent) {
  for (const u32 state : {92u, 93u}) {
    for (const u32 skip : {0u, 1u, 0x100u}) {
      for (const u32 steps : {1u, 3u}) {
        const std::string what = fmt::format("state {} skip {:#x} steps {}", state, skip, steps);
        SCOPED_TRACE(what);
        PickUpBench b(GetParam());
        b.fighter(0x38, 1.37f);
        rt::write32(b.cpu(), kSmallData - 0x517C, kTable);
        rt::write32(b.cpu(), kTable + 8, bits(0.29f));
        b.answer(kSteps, steps);
        b.word(0x2210, 0xFFEF00FF);
        b.word(0x2340, 7);
        b.check(what, kEnterPickUp, {kGObj, state, skip});
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, PickUpReach, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::item_use_bench
