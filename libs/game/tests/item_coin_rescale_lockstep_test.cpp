// The scattered coin's rescale of a burst amount in lockstep against guest
// code written from its steps, in both floating-point modes: amounts beyond
// a single's precision, negative and top-bit amounts, factors that saturate
// or are not a number, spreads of either sign and the floor of 1.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Feeds one amount, factor, spread and random value at a time to the coin's rescale, in port and
// guest code, through a Bench that owns the linked object and parameters. The random callee reads
// its answer from guest memory, so a case has to store it before the call.
const korv::testing::GuestCode& guest_code_item_coin_rescale();

namespace korv::game::item_coin_rescale_lockstep_test {
namespace item_coin_rescale_lockstep_test {
namespace {

constexpr u32 kRescale = 0x802E61C4;
constexpr u32 kGobj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000, kRandom = 0x80A30000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
// The single is widened to a double, which is exact, and put in both halves of f1, where the
// rescale expects the random number.
void randf(rt::Cpu& c) {
  const f64 r = std::bit_cast<f32>(rt::read32(c, kRandom));
  c.regs.fpr[1] = {r, r};
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_coin_rescale());
    bench.register_unit("vantor/it/kinds/it_2E5A");
    bench.register_port(0x80380528, randf, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGobj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(CoinRescaleLockstep, Amounts) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 amount, index;
    f32 factor, spread, r;
  };
  // 16777217 is 2^24 + 1, which a single rounds to 16777216, so this case shows the width in which
  // the amount is converted. The amounts with the top bit set tell a signed conversion from an
  // unsigned one.
  const Case cases[] = {
      {"plain", 10, 0, 1.5f, 20.0f, 0.37f},
      {"odd factor", 37, 2, 0.3f, 7.5f, 0.999f},
      {"beyond a single", 16777217, 1, 1.0f, 0.0f, 0.5f},
      {"large spread", 12345, 1, 2.75f, 1e6f, 0.123f},
      {"negative spread", 50, 1, 1.0f, -250.0f, 0.9f},
      {"NaN spread", 50, 1, 1.0f, kNaN, 0.9f},
      {"negative amount", 0xFFFFFF00, 0, 1.0f, 10.0f, 0.5f},
      {"top-bit amount", 0x80000000, 0, 1.0f, 10.0f, 0.5f},
      {"zero", 0, 0, 1.0f, 10.0f, 0.5f},
      {"NaN factor", 9, 3, kNaN, 0.0f, 0.5f},
      {"saturating factor", 1000, 1, 1e30f, 50.0f, 0.5f},
      {"negative saturating factor", 1000, 1, -1e30f, 50.0f, 0.5f},
      {"just under one", 1, 1, 0.99999994f, 0.0f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Fills the four factors with different values before the chosen one is overwritten; in the
    // reverse order the filler would replace the case's factor. A wrong index then picks a visibly
    // different number.
    for (u32 i = 0; i < 4; ++i) put(c, kAttrs + 0x2C + 4 * i, 0.5f + f32(i));
    put(c, kAttrs + 0x2C + 4 * k.index, k.factor);
    put(c, kAttrs + 0x24, k.spread);
    put(c, kRandom, k.r);
    // Exception bits in this register are sticky, so those raised by one case would still be set
    // in the next.
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, "rescale", kRescale, {kGobj, k.amount, k.index});
  });
}

}  // namespace
}  // namespace item_coin_rescale_lockstep_test
}  // namespace korv::game::item_coin_rescale_lockstep_test
