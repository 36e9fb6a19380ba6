// The stuck arrow's wobble step in lockstep against guest code written from
// its steps, in both floating-point modes: every count of the switch and the
// counts outside it, each continuation reached through the switch table
// (add, subtract, none, a target outside the function), the joint flags of
// the dirty marking and the assertion of a quaternion joint. The stand-ins
// log their arguments and return addresses in guest memory, so a swapped
// random-number site shows. On the port fixture: the frame slots and the
// saved registers at return, and the stop for a table entry that starts no
// block.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

// Declared outside the namespaces so that it names the global function. The code it returns serves
// both the lockstep bench and the port fixture.
const korv::testing::GuestCode& guest_code_item_hestor_arrow_wobble();

namespace korv::game::item_hestor_arrow_wobble_lockstep_test {
namespace item_hestor_arrow_wobble_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kRoot = 0x80A20000;
// kAdd, kSubtract and kNone are addresses inside kWobble, at offsets 0x50, 0x80 and 0xB0. They are
// the blocks the switch table can lead to.
constexpr u32 kWobble = 0x802A81C4, kAdd = 0x802A8214, kSubtract = 0x802A8244, kNone = 0x802A8274;
constexpr u32 kSpans = 0x803F6AA4, kOffsets = 0x803F6A84, kSwitch = 0x803F6AEC, kK = 0x804DCE28;
constexpr u32 kRandf = 0x80380528, kAssert = 0x80388220, kMarkSub = 0x803732E8;
constexpr u32 kOutside = 0x80B30000;  // a switch target outside the function
constexpr u32 kLog = 0x80B40000, kRandAnswer = 0x80B3F000;
constexpr u32 kLaunchAngle = 0xE68, kWobbleCount = 0xE70;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Stores the float's bits as a word, so a NaN or a tiny value reaches guest memory unchanged.
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// The answer is read from guest memory, so each case can choose it. Afterwards r3, f0 and f2 are
// overwritten: the calling convention lets a callee change them, and a caller that counted on
// their old values would now show a difference.
void randf(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kRandf, 1, 0);
  const f64 v = ppc::single_to_double(rt::read32(c, kRandAnswer));
  c.regs.fpr[1] = {v, v};
  c.regs.gpr[3] = 0x5A5A0003;
  c.regs.fpr[0] = {-7.0, -7.0};
  c.regs.fpr[2] = {-9.0, -9.0};
}
// It logs and returns, so the steps after a failed joint check are run and compared too.
void assert_stand_in(rt::Cpu& c) { testing::log_guest_registers(c, kLog, kAssert, 3, 0); }
void mark_sub(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kMarkSub, 1, 0);
  c.regs.gpr[3] = 0x5A5A0001;
}
// Stands for code reached by a table entry that leaves the function. Its r3 value is registered as
// the result, so it shows in what the wobble returns.
void outside(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kOutside, 1, 0);
  c.regs.gpr[3] = 0x5A5A0002;
}

// Restores the regular table: counts 0, 2, 4 and 6 add, counts 1, 3 and 5 subtract.
void fill_switch(rt::Cpu& c) {
  for (u32 n = 0; n < 7; ++n) rt::write32(c, kSwitch + 4 * n, n % 2 == 0 ? kAdd : kSubtract);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_hestor_arrow_wobble());
    bench.register_unit("vantor/it/kinds/ithestorarrow");
    bench.register_port(kRandf, randf, rt::return_kind::f1);
    bench.register_port(kAssert, assert_stand_in, rt::return_kind::none);
    bench.register_port(kMarkSub, mark_sub, rt::return_kind::none);
    bench.register_port(kOutside, outside, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    put(c, kK, 0.017453292f);
    // Spans and offsets differ from count to count, so an entry read with the wrong index changes
    // the angle. For count 5 and a random 0.37 the sum is 12.5 * 0.37 - 6.25 = -1.625, which
    // 0.017453292 (pi / 180) turns into about -0.0284. Subtracted from 0.5, that gives about
    // 0.5284.
    const f32 spans[7] = {4.0f, 6.5f, 3.25f, 9.0f, 1.75f, 12.5f, 0.3f};
    const f32 offsets[7] = {-2.0f, -3.125f, 1.5f, -4.5f, 0.875f, -6.25f, 7.0f};
    for (u32 n = 0; n < 7; ++n) {
      put(c, kSpans + 4 * n, spans[n]);
      put(c, kOffsets + 4 * n, offsets[n]);
    }
    fill_switch(c);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(HestorArrowWobbleLockstep, CountsAnglesAndRandomValues) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    i32 count;
    f32 angle;
    f32 random;
    u32 flags;
  };
  // The flags steer the marking and the assertion: 0x02000000, or 0x40 on its own, means no
  // marking, and 0x00020000 raises the assertion. The last case joins 0x00020000 and 0x40 with a
  // count outside the switch, so no random number is drawn either.
  const Case cases[] = {
      {"count 6 adds", 6, 0.5f, 0.37f, 0},
      {"count 5 subtracts", 5, 0.5f, 0.37f, 0},
      {"count 4 adds", 4, -1.25f, 0.999f, 0},
      {"count 3 subtracts", 3, -1.25f, 0.0f, 0},
      {"count 2 adds", 2, 3.1f, 0.5f, 0x00800040},
      {"count 1 subtracts", 1, 3.1f, 0.125f, 0},
      {"count 0 adds", 0, 0.0f, 0.75f, 0},
      {"count 7 keeps the angle", 7, 0.7f, 0.5f, 0},
      {"count -1 keeps the angle", -1, 0.7f, 0.5f, 0},
      {"lowest count keeps the angle", std::numeric_limits<i32>::min(), -0.7f, 0.5f, 0},
      {"angle not a number", 2, kNaN, 0.5f, 0},
      {"tiny angle", 1, 1e-30f, 0.9f, 0},
      {"marked joint is not marked again", 3, 0.5f, 0.2f, 0x02000000},
      {"hidden joint without its own matrix is not marked", 4, 0.5f, 0.2f, 0x40},
      {"quaternion joint asserts", 5, 0.5f, 0.2f, 0x00020000},
      {"quaternion joint asserts without a call", -3, 0.5f, 0.2f, 0x00020040},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kLog, 0);
    rt::write32(c, kItem + kWobbleCount, u32(k.count));
    put(c, kItem + kLaunchAngle, k.angle);
    put(c, kRandAnswer, k.random);
    rt::write32(c, kRoot + 0x14, k.flags);
    // A value none of the cases produces, so a rotation that was not written stands out.
    put(c, kRoot + 0x24, 99.0f);
    c.regs.fpscr = 0;
    // f31 and r29 to r31 belong to the caller and must survive the call. The two halves of f31
    // differ, so mixing them up would show.
    c.regs.fpr[31] = {-123.5, 77.25};
    c.regs.gpr[29] = 0x29292929;
    c.regs.gpr[30] = 0x30303030;
    c.regs.gpr[31] = 0x31313131;
    testing::expect_clean_check(b.bench, b.counts, "wobble", kWobble, {kGObj});
  });
}

TEST(HestorArrowWobbleLockstep, SwitchTableTargets) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 target;
  };
  const Case cases[] = {
      {"an even count sent to the subtract block", kSubtract},
      {"an odd count sent to the add block", kAdd},
      {"a count sent to the block that keeps the angle", kNone},
      {"a count sent outside the function", kOutside},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // One even and one odd count, so each target is tried against an entry that normally adds and
    // one that normally subtracts. The path must follow the table and not the parity of the count.
    for (const i32 count : {2, 3}) {
      // Refilled first, so just one entry differs from the regular table in each check.
      fill_switch(c);
      rt::write32(c, kSwitch + 4 * u32(count), k.target);
      rt::write32(c, kLog, 0);
      rt::write32(c, kItem + kWobbleCount, u32(count));
      put(c, kItem + kLaunchAngle, 0.625f);
      put(c, kRandAnswer, 0.4f);
      rt::write32(c, kRoot + 0x14, 0);
      c.regs.fpscr = 0;
      testing::expect_clean_check(b.bench, b.counts, "wobble switch", kWobble, {kGObj});
    }
  });
  fill_switch(c);
}

struct HestorArrowWobbleOnFixture : ::testing::Test {
  HestorArrowWobbleOnFixture() {
    const korv::testing::GuestCode& code = guest_code_item_hestor_arrow_wobble();
    f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
    f.register_unit("vantor/it/kinds/ithestorarrow");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_f32(kK, 0.017453292f);
    // With a random 0.5 these give 4 * 0.5 - 2 = 0, so the angle stays put and the tests on this
    // fixture can look at the frame and the return sites alone.
    for (u32 n = 0; n < 7; ++n) {
      f.set_f32(kSpans + 4 * n, 4.0f);
      f.set_f32(kOffsets + 4 * n, -2.0f);
    }
    fill_switch(f.cpu());
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    f.stub(kMarkSub);
    f.stub(kAssert);
  }
  testing::PortFixture f;
};

TEST_F(HestorArrowWobbleOnFixture, FrameSlotsAndSavedRegistersAtReturn) {
  // One count for each path: 6 adds, 5 subtracts and -1 skips the switch. The frame must look the
  // same after all three.
  for (const i32 count : {6, 5, -1}) {
    SCOPED_TRACE(count);
    f.set_u32(kItem + kWobbleCount, u32(count));
    f.set_f32(kItem + kLaunchAngle, 0.5f);
    rt::Cpu& c = f.cpu();
    c.regs.gpr[29] = 0x29292929;
    c.regs.gpr[30] = 0x30303030;
    c.regs.gpr[31] = 0x31313131;
    c.regs.fpr[31] = {-123.5, 77.25};
    c.regs.gpr[3] = kGObj;
    f.clear_calls();
    f.call(kWobble);
    EXPECT_EQ(c.regs.gpr[1], testing::kStackTop);
    EXPECT_EQ(c.regs.gpr[29], 0x29292929u);
    EXPECT_EQ(c.regs.gpr[30], 0x30303030u);
    EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
    EXPECT_EQ(c.regs.fpr[31].ps0, -123.5);
    // The frame is 48 bytes, with r29 to r31 at 28, 32 and 36 and f31 as a double at 40. The
    // return address is stored outside it, in the word at the caller's sp + 4.
    const u32 sp = testing::kStackTop - 48;
    EXPECT_EQ(rt::read32(c, sp), testing::kStackTop);  // back chain
    EXPECT_EQ(rt::read32(c, testing::kStackTop + 4), testing::kReturnAddress);
    EXPECT_EQ(rt::read32(c, sp + 28), 0x29292929u);
    EXPECT_EQ(rt::read32(c, sp + 32), 0x30303030u);
    EXPECT_EQ(rt::read32(c, sp + 36), 0x31313131u);
    EXPECT_EQ(ppc::double_of(rt::read64(c, sp + 40)), -123.5);
    EXPECT_EQ(rt::read32(c, kItem + kWobbleCount), u32(count - 1));
    // The random number comes from the add site for 6 and the subtract site for 5.
    const std::vector<u32> rand_returns = testing::return_offsets(f, kWobble, kRandf);
    if (count == 6) {
      // The random-number call is the first instruction of its block, so its return address is the
      // block's start plus 4.
      EXPECT_EQ(rand_returns, (std::vector<u32>{kAdd + 4 - kWobble}));
    }
    if (count == 5) {
      EXPECT_EQ(rand_returns, (std::vector<u32>{kSubtract + 4 - kWobble}));
    }
    if (count == -1) {
      EXPECT_TRUE(rand_returns.empty());
    }
  }
}

TEST_F(HestorArrowWobbleOnFixture, ATableEntryInsideTheFunctionThatStartsNoBlockStops) {
  // This is the return point of the add block's random-number call, inside the function but not
  // the start of a block. Count 2 reads the changed entry, and the port must stop with the address
  // in its message instead of carrying on from some other block.
  const u32 mid = kAdd + 4;
  f.set_u32(kSwitch + 4 * 2, mid);
  f.set_u32(kItem + kWobbleCount, 2);
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(kWobble); }),
            "internal error: entered unreachable code: itHestorArrow_802A81C4: no block at 0x802a8218");
}

}  // namespace
}  // namespace item_hestor_arrow_wobble_lockstep_test
}  // namespace korv::game::item_hestor_arrow_wobble_lockstep_test
