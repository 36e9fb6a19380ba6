// The figure-get stage's catch callback, loss count and settled test in
// lockstep against guest code written from their steps, in both
// floating-point modes: the contact field among other bits, the classifier
// and kind words, the caught count's signed limit, items caught before, x at
// and beside the bounds, signed zeros, infinities and NaNs (whose ordered
// compares raise FPSCR flags), and the signed sums of the settled test.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_figureget_catch_lockstep();

namespace korv::game::stage_figureget_catch_lockstep_test {
namespace stage_figureget_catch_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kCollData = 0x80A20000, kItem = 0x80A30000,
              kItemRecord = 0x80A31000, kOtherItem = 0x80A38000;
constexpr u32 kCatch = 0x80219B10, kLost = 0x80219C34, kSettled = 0x80219C50;

// The constructor links the object to its ground record and both items to one shared item record,
// so the kind written there holds for either item.
struct FigureGetCatchLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  FigureGetCatchLockstep() {
    bench.load(guest_code_stage_figureget_catch_lockstep());
    bench.register_unit("vantor/gr/grfigureget");
    bench.register_port(0x802F2020, lk::stand_in<0x802F2020, 1, 2>, rk::r3);
    bench.register_port(0x802F202C, lk::stand_in<0x802F202C, 1>, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kItem + 0x2C, kItemRecord);
    rt::write32(cpu(), kOtherItem + 0x2C, kItemRecord);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(FigureGetCatchLockstep, Catch) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  // Kept as raw bits, because passing a signalling NaN through a floating-point value can turn it
  // into a quiet one.
  const u32 snan = 0x7F800001;
  struct Case {
    std::string what;
    u32 x;  // the single's bits
    u32 owner = kItem;
    // The contact sits in bits 3 to 6: 0x28 >> 3 is 5. 0xAF also gives 5 once bit 7 is dropped,
    // 0xA7 gives 4, and 0x68 gives 13, which shares its low three bits with 5 and so tells a
    // four-bit field from a three-bit one.
    u8 contact = 0x28;
    u16 classifier = 6;
    // 159 is 0x9F. The cases 0x19F and 0x8000009F keep that low byte, so a comparison narrower
    // than the full word would accept them; 0x0106 does the same for the classifier 6.
    u32 kind = 159;
    // The limit is compared as signed: 0xFFFFFFFF is -1 and lies below it, while an unsigned
    // comparison would put it far above.
    u32 caught = 0;
    std::vector<u32> caught_items = {};
  };
  const auto bits = [](f32 v) { return std::bit_cast<u32>(v); };
  const std::vector<Case> cases = {
      {"in the middle", bits(0.0f)},
      {"contact among other bits", bits(1.0f), kItem, 0xAF},
      {"exactly 4.5", bits(4.5f)},
      {"exactly -4.5", bits(-4.5f)},
      {"just above 4.5", bits(std::nextafter(4.5f, 5.0f))},
      {"just below -4.5", bits(std::nextafter(-4.5f, -5.0f))},
      {"negative zero", bits(-0.0f)},
      {"a denormal", 0x00000001},
      {"infinity", bits(inf)},
      {"minus infinity", bits(-inf)},
      {"a quiet NaN", bits(nan)},
      {"a signalling NaN", snan},
      {"no owner", bits(0.0f), 0},
      {"contact 13", bits(0.0f), kItem, 0x68},
      {"contact 4", bits(0.0f), kItem, 0xA7},
      {"not an item", bits(0.0f), kItem, 0x28, 0x0106},
      {"another kind", bits(0.0f), kItem, 0x28, 6, 0x19F},
      {"a kind with the sign bit", bits(0.0f), kItem, 0x28, 6, 0x8000009F},
      {"two caught", bits(0.0f), kItem, 0x28, 6, 159, 2, {kOtherItem, kOtherItem + 0x100}},
      {"three caught", bits(0.0f), kItem, 0x28, 6, 159, 3, {kOtherItem, kOtherItem + 0x100, kOtherItem + 0x200}},
      {"a negative caught count", bits(0.0f), kItem, 0x28, 6, 159, 0xFFFFFFFF},
      {"caught before", bits(0.0f), kItem, 0x28, 6, 159, 2, {kOtherItem, kItem}},
      {"caught before, outside the bounds", bits(9.0f), kItem, 0x28, 6, 159, 1, {kItem}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kCollData, k.owner);
    rt::write32(cpu(), kCollData + 4, k.x);
    rt::write8(cpu(), kCollData + 0x34, k.contact);
    rt::write16(cpu(), kItem, k.classifier);
    rt::write32(cpu(), kItemRecord + 0x10, k.kind);
    rt::write32(cpu(), kGround + 0xCC, k.caught);
    for (u32 i = 0; i < 3; ++i) {
      // Filler words differ from one another and from the item addresses, so a stray write or a
      // false match with an earlier item shows up.
      rt::write32(cpu(), kGround + 0xE0 + 4 * i, 0x11110000 + i);
      rt::write32(cpu(), kGround + 0xEC + 4 * i, i < k.caught_items.size() ? k.caught_items[i] : 0x22220000 + i);
    }
    // The answer has bits set in its upper half, so a difference in how much of it is stored would
    // be seen.
    lk::set_answer(cpu(), 2, 0x8000BEEF);
    lk::clear_log(cpu());
    // FPSCR exception flags are sticky. Without this reset, a flag raised by one NaN case would
    // hide its absence in the next.
    cpu().regs.fpscr = 0;
    // The second argument is a filler pattern; the case data is reached through the first and
    // third.
    testing::expect_clean_check(bench, checked, k.what, kCatch, {kGround, 0x5A5A5A5A, kCollData});
  });
}

TEST_F(FigureGetCatchLockstep, LostAndSettled) {
  struct Case {
    std::string what;
    u32 caught, lost;
  };
  // Sums are taken as signed words: 0x7FFFFFFF + 1 becomes 0x80000000, a negative number, and 5 +
  // 0xFFFFFFFD is 5 - 3 = 2. A lost count of 0x7FFFFFFF wraps the same way when one more loss is
  // added.
  const std::vector<Case> cases = {
      {"none", 0, 0},        {"three lost", 0, 3},           {"one and two", 1, 2},
      {"two", 2, 0},         {"more than three", 4, 1},      {"a negative caught count", 0xFFFFFFFF, 3},
      {"a wrapping sum", 0x7FFFFFFF, 1}, {"a negative loss count", 5, 0xFFFFFFFD}, {"the loss count at its top", 0, 0x7FFFFFFF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kGround + 0xCC, k.caught);
    rt::write32(cpu(), kGround + 0xD0, k.lost);
    testing::expect_clean_check(bench, checked, k.what + ": lost", kLost, {kGObj});
    testing::expect_clean_check(bench, checked, k.what + ": settled", kSettled, {kGObj});
  });
  // A null object takes neither count from memory, so these checks need no case data and run once,
  // outside the loop.
  testing::expect_clean_check(bench, checked, "no object: lost", kLost, {0});
  testing::expect_clean_check(bench, checked, "no object: settled", kSettled, {0});
}

}  // namespace
}  // namespace stage_figureget_catch_lockstep_test
}  // namespace korv::game::stage_figureget_catch_lockstep_test
