// The kind-item state entries of states 0, 2, 5 and 11 in lockstep against
// guest code written from their steps, for the three item kinds and another:
// the flag bits and cleared slots, the spawners' calls with their arguments
// and sites, the sizing products in both floating-point modes (rounding, NaN,
// denormal, signed zero), a spawner that makes no item, and state 11's
// zeroed stack bytes.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "ft_item_state_lockstep.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope on purpose: inside korv::game the same line would declare a different
// function and the link would fail to find it.
const korv::testing::GuestCode& guest_code_ft_kind_item_steps();

namespace korv::game::ft_kind_item_steps_lockstep_test {
namespace kind_item_steps_lockstep {

using item_state_lockstep::answers;
using item_state_lockstep::in_both_modes;
using item_state_lockstep::kAnswers;
using item_state_lockstep::nothing;

constexpr u32 kState0 = 0x800BECB0, kState2 = 0x800BED88, kState5 = 0x800BEF04, kState11 = 0x800BF108;
constexpr u32 kChange = 0x800693AC, kBone = 0x8007500C, kBlaster = 0x802AE994, kBat = 0x802AD590, kSize = 0x8026BAE8,
              kVitamin = 0x800E0D1C, kPill = 0x802C09C4;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kKindBlock = 0x80A30000;
constexpr u32 kSda2 = 0x804DF9E0;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Answers from slots First and First + 1 in turn, counting in slot First + 2.
template <u32 First>
void in_turn(rt::Cpu& c) {
  // The count is kept in guest memory next to the answers, so it belongs to the Cpu the call is
  // made on and not to the test program. With First = 3, an even count answers from slot 3, an odd
  // one from slot 4, and slot 5 holds the count.
  const u32 count = kAnswers + 4 * (First + 2);
  const u32 n = rt::read32(c, count);
  rt::write32(c, count, n + 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * (First + n % 2));
}

struct Bench {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  Bench() {
    bench.load(guest_code_ft_kind_item_steps());
    bench.register_unit("vantor/ft/ft_0BEC");
    bench.register_unit("vantor/ft/ft_0BF0");
    // Tells the bench which ports hand back a value: the lookups and spawners answer in r3, while
    // the state change and the sizing return nothing.
    constexpr auto r3 = rt::return_kind::r3, none = rt::return_kind::none;
    bench.register_port(kBone, answers<0>, r3);
    bench.register_port(kBlaster, answers<1>, r3);
    bench.register_port(kBat, answers<2>, r3);
    bench.register_port(kVitamin, in_turn<3>, r3);
    bench.register_port(kPill, in_turn<6>, r3);
    bench.register_port(kChange, nothing, none);
    bench.register_port(kSize, nothing, none);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    set(kSda2 - 0x7E00, 0.0f);
    set(kSda2 - 0x7DFC, 1.0f);
    // The constants are placed at negative offsets from r2, where the guest code loads them. These
    // two are the pill's and the bat's sizing factors, written as bits to keep them exact.
    rt::write32(c, kSda2 - 0x7DF4, 0x3F36DB0E);
    rt::write32(c, kSda2 - 0x7DF0, 0x3F4CCCCD);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter + 0x2D4, kKindBlock);
    rt::write32(c, kKindBlock + 0x20, 0x33);
    rt::write32(c, kFighter + 0x1974, 0xCAFE0001);
    rt::write32(c, kFighter + 0x1984, 0xCAFE0002);
    rt::write8(c, kFighter + 0x2219, 0x9F);
    rt::write8(c, kFighter + 0x2228, 0xBF);
    set(kFighter + 0x2C, -1.0f);
    // Slot 0 answers the bone lookup, 1 the blaster, 2 the bat, 3 and 4 the vitamins, 6 and 7 the
    // pills. Slots 5 and 8 are the counts of in_turn and must not be given answers.
    answer(0, 0x17);
    answer(1, 0x80701000);
    answer(2, 0x80702000);
    answer(3, 3);
    answer(4, 7);
    answer(6, 0x80703000);
    answer(7, 0x80704000);
    // Gives f0 to f7 distinct values in both halves, f1 for instance 1.5 and -1, so that a
    // register left unset does not pass for one holding 0 or 1.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void answer(u32 slot, u32 v) { rt::write32(cpu(), kAnswers + 4 * slot, v); }
};

TEST(KindItemStepsLockstep, EntriesByKindInBothModes) {
  struct Sizes {
    const char* what;
    f32 scale, attr;
  };
  // 1e-20 times 1e-20 is 1e-40, below the smallest normal single, and 3e38 times 1.5 is 4.5e38,
  // above the largest, so the first product already leaves the normal range in these two rows.
  const Sizes sizes[] = {
      {"plain", 1.0f, 1.0f},        {"rounding", 1.1f, 1.3f},     {"NaN", kNaN, 1.3f},
      {"denormal", 1e-20f, 1e-20f}, {"signed zero", -0.0f, 3.0f}, {"large", 3e38f, 1.5f},
  };
  in_both_modes(sizes, [](const Sizes& s) {
    for (const u32 fn : {kState0, kState2, kState5, kState11}) {
      // Kinds 1, 8 and 21 are the blaster, bat and pill kinds; 2 matches none of them and takes
      // the path without an item. Four entries and four kinds make 16 runs for each size and mode.
      for (const u32 kind : {1u, 8u, 21u, 2u}) {
        const std::string what = fmt::format("{} {:08X} kind {}", s.what, fn, kind);
        SCOPED_TRACE(what);
        Bench b;
        rt::write32(b.cpu(), kFighter + 0x4, kind);
        b.set(kFighter + 0x38, s.scale);
        b.set(kFighter + 0x19C, s.attr);
        testing::expect_clean_check(b.bench, b.counts, what, fn, {kGObj});
      }
    }
  });
}

TEST(KindItemStepsLockstep, SpawnersThatMakeNoItem) {
  struct Case {
    const char* what;
    // The 0 is the spawner under test. A 1 fills the column of a spawner that the row's kind and
    // state do not call, so its value is not used.
    u32 fn, kind, blaster, bat, pill1, pill2;
  };
  const Case cases[] = {
      {"state 0 blaster", kState0, 1, 0, 1, 1, 1},
      {"state 2 blaster", kState2, 1, 0, 1, 1, 1},
      {"state 2 first pill", kState2, 21, 1, 1, 0, 0x80704000},
      {"state 2 second pill", kState2, 21, 1, 1, 0x80703000, 0},
      {"state 5 bat", kState5, 8, 1, 0, 1, 1},
      {"state 11 pill", kState11, 21, 1, 1, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b;
    rt::write32(b.cpu(), kFighter + 0x4, k.kind);
    b.set(kFighter + 0x38, 1.1f);
    b.set(kFighter + 0x19C, 1.3f);
    // Replaces the constructor's answers, so it has to come after Bench is built; the slots are
    // those the spawners were registered with.
    b.answer(1, k.blaster);
    b.answer(2, k.bat);
    b.answer(6, k.pill1);
    b.answer(7, k.pill2);
    testing::expect_clean_check(b.bench, b.counts, k.what, k.fn, {kGObj});
  }
}

}  // namespace kind_item_steps_lockstep
}  // namespace korv::game::ft_kind_item_steps_lockstep_test
