// The live fighter of a player slot inside the searcher's blast-zone
// margins: the slot compared as a full word, the searcher skipped, the order
// of the tests (margins, sleep and status bits, then the two callees) and
// the first match in list order.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "cpu_player_fixture.h"
#include "ppc/fp_arith.h"
#include "rt/access.h"

namespace korv::game::cpu_slot_fighter_cases_test {
namespace {

using cpu_player_fixture::CpuWorld;

constexpr u32 kSlotFighter = 0x800A5294;
constexpr u32 kLeft = cpu_player_fixture::kBlastLeft, kRight = cpu_player_fixture::kBlastRight;
constexpr u32 kBottom = cpu_player_fixture::kBlastBottom, kTop = cpu_player_fixture::kBlastTop;
constexpr u32 kIgnored = cpu_player_fixture::kLeavesAlone, kIsDead = cpu_player_fixture::kIsDead;
using cpu_player_fixture::kMargin;
constexpr f32 kLeftZone = cpu_player_fixture::kLeft;

struct SlotFighter : ::testing::Test {
  CpuWorld w;
  u32 me = 0;
  SlotFighter() {
    const std::vector<u32> callees = {kLeft, kRight, kBottom, kTop, kIgnored, kIsDead};
    std::vector<u32> code;
    for (int copy = 0; copy < 3; ++copy) code.insert(code.end(), callees.begin(), callees.end());
    plant_calls(w.f, kSlotFighter, code);
    me = w.add_fighter(0, 0);
  }
  u32 find(u32 slot) {
    w.f.clear_calls();
    return w.choose(kSlotFighter, me, slot);
  }
  void slot(u32 record, u8 s) { w.f.set_u8(record + 0xC, s); }
  std::vector<u32> targets() const {
    std::vector<u32> t;
    for (const auto& c : w.f.calls()) t.push_back(c.target);
    return t;
  }
};

TEST_F(SlotFighter, ANullSearcherReadsAndCallsNothing) {
  w.f.clear_calls();
  EXPECT_EQ(w.choose(kSlotFighter, 0, 0), 0u);
  EXPECT_TRUE(w.f.calls().empty());
}

TEST_F(SlotFighter, TheSearcherAloneFindsNoneWithoutAStageCall) {
  EXPECT_EQ(find(0), 0u);
  EXPECT_TRUE(w.f.calls().empty());
}

TEST_F(SlotFighter, TheSlotIsAFullWordAgainstTheZeroExtendedByte) {
  const u32 other = w.add_fighter(10, 0);
  const struct {
    u8 slot_byte;
    u32 asked;
    bool found;
  } cases[] = {{2, 2, true}, {2, 0x102, false}, {0x85, 0x85, true}, {0x85, 0xFFFFFF85, false}, {0, 0, true},
               {3, 2, false}};
  for (const auto& c : cases) {
    slot(other, c.slot_byte);
    w.f.clear_calls();
    EXPECT_EQ(find(c.asked), c.found ? other : 0u) << std::hex << c.asked;
  }
}

TEST_F(SlotFighter, TheSearchersOwnSlotGivesAnotherFighterOfThatSlot) {
  const u32 stranger = w.add_fighter(10, 0);
  const u32 partner = w.add_fighter(20, 0);
  slot(me, 4);
  slot(stranger, 1);
  slot(partner, 4);
  EXPECT_EQ(find(4), partner);
}

TEST_F(SlotFighter, TheFirstMatchInListOrderIsReturned) {
  const u32 a = w.add_fighter(50, 0);
  const u32 b = w.add_fighter(5, 0);
  slot(a, 3);
  slot(b, 3);
  EXPECT_EQ(find(3), a);
  EXPECT_EQ(w.f.calls_to(kIsDead).size(), 1u);  // the search ends at the first match
}

// Each row makes the one candidate fail one test; `calls` is what is asked
// about it.
struct Rejection {
  const char* why;
  f32 x, y;
  u8 bits_221f, bits_2224;
  bool ignored, dead;
  std::vector<u32> calls;
};

TEST_F(SlotFighter, RejectionsComeInTheOrderOfTheTests) {
  const u32 other = w.add_fighter(0, 0);
  slot(other, 6);
  const Rejection cases[] = {
      {"left of the margin", -95, 0, 0, 0, false, false, {kLeft}},
      {"right of the margin", 95, 0, 0, 0, false, false, {kLeft, kRight}},
      {"below the margin", 0, -45, 0, 0, false, false, {kLeft, kRight, kBottom}},
      {"above the margin", 0, 75, 0, 0, false, false, {kLeft, kRight, kBottom, kTop}},
      {"asleep", 0, 0, 0x10, 0, false, false, {kLeft, kRight, kBottom, kTop}},
      {"status bit", 0, 0, 0, 0x20, false, false, {kLeft, kRight, kBottom, kTop}},
      {"left alone", 0, 0, 0, 0, true, false, {kLeft, kRight, kBottom, kTop, kIgnored}},
      {"dead", 0, 0, 0, 0, false, true, {kLeft, kRight, kBottom, kTop, kIgnored, kIsDead}},
  };
  for (const Rejection& c : cases) {
    SCOPED_TRACE(c.why);
    w.f.set_f32(other + 0xB0, c.x);
    w.f.set_f32(other + 0xB4, c.y);
    w.f.set_u8(other + 0x221F, c.bits_221f);
    w.f.set_u8(other + 0x2224, c.bits_2224);
    w.left_alone.clear();
    w.dead.clear();
    if (c.ignored) w.left_alone.insert(w.gobj_of(other));
    if (c.dead) w.dead.insert(w.gobj_of(other));
    w.f.clear_calls();
    EXPECT_EQ(find(6), 0u);
    EXPECT_EQ(targets(), c.calls);
  }
}

TEST_F(SlotFighter, OtherFlagBitsAndTheMarginLinesPass) {
  const u32 other = w.add_fighter(-90, 70);  // exactly left + margin, top - margin
  slot(other, 6);
  w.f.set_u8(other + 0x221F, 0xEF);
  w.f.set_u8(other + 0x2224, 0xDF);
  EXPECT_EQ(find(6), other);
  EXPECT_EQ(w.f.calls_to(kIgnored).at(0).arg(3), w.gobj_of(other));
  EXPECT_EQ(w.f.calls_to(kIsDead).at(0).arg(3), w.gobj_of(other));
}

// The margin tests are ordered compares: a NaN coordinate or margin passes
// every one of them; the lines themselves hold for either zero.
TEST_F(SlotFighter, NaNsPassTheMarginsAndBothZerosStandOnTheLine) {
  const f32 qnan = std::numeric_limits<f32>::quiet_NaN(), snan = std::bit_cast<f32>(0x7F800001u);
  const f32 tiny = std::numeric_limits<f32>::denorm_min();
  const u32 other = w.add_fighter(0, 0);
  slot(other, 6);
  const struct {
    const char* what;
    f32 x, y, margin_x, margin_y;
    bool found;
  } cases[] = {
      {"quiet NaN x", qnan, 0, kMargin, kMargin, true},
      {"signalling NaN x", snan, 0, kMargin, kMargin, true},
      {"NaN y", 0, -qnan, kMargin, kMargin, true},
      {"far out with a NaN x margin", 500, 0, qnan, kMargin, true},
      {"far out with a NaN y margin", 0, -500, kMargin, qnan, true},
      {"far out left, NaN y margin", -500, 0, kMargin, qnan, false},
      // With a margin of 100 both x lines are zero: -100 + 100 and 100 - 100.
      {"-0.0 on the lines", -0.0f, 0, 100.0f, kMargin, true},
      {"+0.0 on the lines", 0.0f, 0, 100.0f, kMargin, true},
      {"just left of the zero line", -tiny, 0, 100.0f, kMargin, false},
      {"just right of the zero line", tiny, 0, 100.0f, kMargin, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w.f.set_f32(other + 0xB0, c.x);
    w.f.set_f32(other + 0xB4, c.y);
    w.f.set_f32(me + 0x1FFC, c.margin_x);
    w.f.set_f32(me + 0x2000, c.margin_y);
    EXPECT_EQ(find(6), c.found ? other : 0u);
    EXPECT_EQ(w.f.calls_to(kIsDead).size(), c.found ? 1u : 0u);
  }
}

TEST_F(SlotFighter, TheSearchersMarginsDecideNotTheCandidates) {
  const u32 other = w.add_fighter(75, 0);
  slot(other, 6);
  w.f.set_f32(me + 0x1FFC, 30.0f);  // 100 - 30 = 70 < 75
  EXPECT_EQ(find(6), 0u);
  w.f.set_f32(me + 0x1FFC, 10.0f);
  w.f.set_f32(other + 0x1FFC, 30.0f);
  EXPECT_EQ(find(6), other);
}

// Each side's bound is the single sum of the zone and the margin: a point on
// the single bound lies inside, though the double sum would put it beyond.
TEST_F(SlotFighter, TheMarginBoundsAreSingleSums) {
  const u32 other = w.add_fighter(0, 0);
  slot(other, 6);
  w.f.set_f32(me + 0x1FFC, 0.1f);
  const f32 single_bound = f32(ppc::fadds(f64(0.1f), f64(kLeftZone)));
  ASSERT_LT(f64(single_bound), f64(0.1f) + f64(kLeftZone));
  w.f.set_f32(other + 0xB0, single_bound);
  EXPECT_EQ(find(6), other);
  w.f.set_f32(other + 0xB0, std::nextafter(single_bound, -std::numeric_limits<f32>::infinity()));
  EXPECT_EQ(find(6), 0u);
}

// Each margin is read after its side's getter: getters that move the
// margins show which value each side compares with.
TEST_F(SlotFighter, EachMarginIsReadAfterItsSidesGetter) {
  const u32 other = w.add_fighter(0, 0);
  slot(other, 6);
  const auto zone_moving = [this](f64 zone, u32 margin, f32 value) {
    return [this, zone, margin, value](rt::Cpu& cpu) {
      rt::write32(cpu, me + margin, std::bit_cast<u32>(value));
      cpu.regs.fpr[1] = {zone, zone};
    };
  };
  w.f.stub(kLeft, zone_moving(-100.0, 0x1FFC, 30.0f));   // left bound -70
  w.f.stub(kRight, zone_moving(100.0, 0x1FFC, 40.0f));   // right bound 60
  w.f.stub(kBottom, zone_moving(-50.0, 0x2000, 12.0f));  // bottom bound -38
  w.f.stub(kTop, zone_moving(80.0, 0x2000, 40.0f));      // top bound 40
  const struct {
    const char* what;
    f32 x, y;
    bool found;
  } cases[] = {
      {"left of the moved left bound", -80, 0, false}, {"right of the moved right bound", 65, 0, false},
      {"below the moved bottom bound", 0, -39, false}, {"above the moved top bound", 0, 45, false},
      {"inside all moved bounds", 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w.f.set_f32(me + 0x1FFC, kMargin);
    w.f.set_f32(me + 0x2000, kMargin);
    w.f.set_f32(other + 0xB0, c.x);
    w.f.set_f32(other + 0xB4, c.y);
    EXPECT_EQ(find(6), c.found ? other : 0u);
  }
}

}  // namespace
}  // namespace cpu_slot_fighter_cases_test
