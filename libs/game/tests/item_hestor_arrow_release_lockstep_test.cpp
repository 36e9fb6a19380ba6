// The arrow's release in lockstep against guest code written from its steps,
// in both floating-point modes: charges at, below, above and without a full
// charge (the speed's and damage's divisions and the unsigned conversion),
// both facings and a NaN one, the owner checks that skip the launch, the
// root joint's flags (dirty marking, the quaternion assertion), a missing
// trail descriptor, and the line query's result as the returned r3. The
// stand-ins log their arguments and return addresses in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_hestor_arrow_release();

namespace korv::game::item_hestor_arrow_release_lockstep_test {
namespace item_hestor_arrow_release_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kRoot = 0x80A20000, kKindData = 0x80A30000;
constexpr u32 kAttrs = 0x80A40000, kOwner = 0x80A50000, kHand = 0x80A60000, kPosition = 0x80A70000;
constexpr u32 kPrevPos = 0x80A70100, kDescA = 0x80A80000, kDescB = 0x80A80100;
constexpr u32 kRelease = 0x802A850C;
constexpr u32 kLog = 0x80B40000, kFacingAnswer = 0x80B3F000, kLineAnswer = 0x80B3F004;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Stores the exact bit pattern of the single, so a NaN arrives in guest memory as the same word.
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// Volatile registers a callee may leave anything in.
void spoil(rt::Cpu& c, bool keep_f1) {
  c.regs.gpr[0] = 0x5A5A5A5A;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A5A00 + r;
  // With keep_f1 the loop starts at f2 and f0 is filled separately below, so f1 survives. The two
  // lanes differ, f5 getting -82 and 104 for example, so a stale value can be told apart in either
  // lane.
  for (u32 r = keep_f1 ? 2 : 0; r <= 13; ++r)
    if (r != 1 || !keep_f1) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
  if (keep_f1) c.regs.fpr[0] = {-77.0, 99.0};
}
template <u32 Target, u32 Ints, u32 Floats = 0>
void logged(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  spoil(c, false);
  c.regs.gpr[3] = 0x5A5A0003;
}
void part_joint(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x80086630, 2, 0);
  spoil(c, false);
  c.regs.gpr[3] = kHand;
}
void mtx_rotation(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x80379C24, 2, 0);
  // The destination has to be read before spoil, which overwrites r4. The three words differ by
  // one bit pattern each, so swapped components would show.
  const u32 dst = c.regs.gpr[4];
  for (u32 k = 0; k < 3; ++k) rt::write32(c, dst + 4 * k, 0x3F000000 + k);
  spoil(c, false);
}
// Written out because its log call takes one more argument than the logged template can pass.
void holder_release(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8027429C, 2, 0, 4);
  spoil(c, false);
}
void to_unsigned(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x803228C0, 0, 1);
  const f64 v = c.regs.fpr[1].ps0;
  // The range tests come before the cast because converting a NaN or an out-of-range value to an
  // unsigned integer is undefined in C++. NaN, infinity and values from 2^32 up give 0xFFFFFFFF,
  // negative ones give 0, and the rest truncate, so 6.07 gives 6.
  const u32 out = std::isnan(v) || v >= 4294967296.0 ? 0xFFFFFFFFu : v < 0.0 ? 0u : u32(v);
  spoil(c, false);
  c.regs.gpr[3] = out;
}
void facing(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x800865C0, 1, 0);
  spoil(c, true);
  // Taken from guest memory so that run can choose the answer for a case, a NaN included.
  const f64 v = ppc::single_to_double(rt::read32(c, kFacingAnswer));
  c.regs.fpr[1] = {v, v};
}
template <u32 Target, bool Cos>
void trig(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, 0, 1);
  // Narrowing to single picks the float overloads of cos and sin. The argument must be taken
  // before f1 is overwritten with the result.
  const f32 x = f32(c.regs.fpr[1].ps0);
  const f64 v = f64(Cos ? std::cos(x) : std::sin(x));
  spoil(c, true);
  c.regs.fpr[1] = {v, v};
}
void load_joint(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x80370E44, 1, 0);
  const u32 desc = c.regs.gpr[3];
  spoil(c, false);
  // The answer is derived from the descriptor, so the two trails get different joints: 0x80A80000
  // gives 0x80A81000 and 0x80A80100 gives 0x80A81100.
  c.regs.gpr[3] = desc + 0x1000;
}
void line_query(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8026EA20, 6, 0);
  // Both outputs are written through r6 and r8 before spoil replaces those pointers, and they are
  // written whether the answer is a hit or a miss.
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[6] + 4 * k, 0x3E800000 + k);
  rt::write32(c, c.regs.gpr[8], 0x00000101);
  spoil(c, false);
  c.regs.gpr[3] = rt::read32(c, kLineAnswer);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_hestor_arrow_release());
    bench.register_unit("vantor/it/kinds/ithestorarrow");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80275158, logged<0x80275158, 1, 1>, rt::return_kind::none},
        {0x802A8C7C, logged<0x802A8C7C, 1>, rt::return_kind::none},
        {0x80086630, part_joint, rt::return_kind::r3},
        {0x80379C24, mtx_rotation, rt::return_kind::none},
        {0x8027429C, holder_release, rt::return_kind::none},
        {0x8026B3A8, logged<0x8026B3A8, 1>, rt::return_kind::none},
        {0x803228C0, to_unsigned, rt::return_kind::r3},
        {0x800865C0, facing, rt::return_kind::f1},
        {0x80388220, logged<0x80388220, 3>, rt::return_kind::none},
        {0x803732E8, logged<0x803732E8, 1>, rt::return_kind::none},
        {0x80326240, trig<0x80326240, true>, rt::return_kind::f1},
        {0x803263D4, trig<0x803263D4, false>, rt::return_kind::f1},
        {0x80370E44, load_joint, rt::return_kind::r3},
        {0x8026EA20, line_query, rt::return_kind::r3},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    put(c, 0x804DCE20, 0.02f);
    put(c, 0x804DCE24, -0.375f);
    rt::write64(c, 0x804DCE30, std::bit_cast<u64>(1.5707963267948966));
    const f32 attrs[9] = {90.0f, 2.5f, 7.75f, 4.0f, 11.3f, 0.6f, 300.0f, -0.07f, 1.1f};
    // Nine singles fill offsets 0x00 to 0x20. The trail descriptors follow at 0x24 and 0x28 and
    // are written by run, since they vary by case.
    for (u32 n = 0; n < 9; ++n) put(c, kAttrs + 4 * n, attrs[n]);
    for (u32 k = 0; k < 3; ++k) {
      put(c, kPosition + 4 * k, 10.0f + 1.5f * f32(k));
      put(c, kPrevPos + 4 * k, -3.25f + 0.5f * f32(k));
    }
    for (u32 k = 0; k < 4; ++k) rt::write32(c, kRoot + 0x1C + 4 * k, 0x3DCCCCCD + 7 * k);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

// The defaults describe a release that launches: both owner fields agree, both trail descriptors
// are present and the line query answers 1. A case then names just what departs from that.
struct Case {
  const char* what;
  f32 angle, charge, full;
  f32 facing = -1.0f;
  u32 arrow_owner = kOwner, owner = kOwner;
  u32 flags = 0;
  u32 desc_a = kDescA, desc_b = kDescB;
  u32 line = 1;
};

// All cases of a test share one Bench and so one guest memory. Whatever a case varies is therefore
// written again here, along with item fields an earlier release may have changed.
void run(Bench& b, const Case& k) {
  rt::Cpu& c = b.cpu();
  rt::write32(c, kLog, 0);
  rt::write32(c, kItem + 0xEB4, k.arrow_owner);
  rt::write32(c, kItem + 0x518, k.owner);
  rt::write32(c, kItem + 0xDC4, 0x1F);
  rt::write32(c, kItem + 0xDC8, 0xFFFFFFFF);
  rt::write32(c, kRoot + 0x14, k.flags);
  rt::write32(c, kAttrs + 0x24, k.desc_a);
  rt::write32(c, kAttrs + 0x28, k.desc_b);
  // Junk in the two trail variables and the flight frame count makes a field that was left alone
  // distinguishable from one that was set or cleared.
  rt::write32(c, kItem + 0xE88, 0xEEEE0001);
  rt::write32(c, kItem + 0xE8C, 0xEEEE0002);
  rt::write32(c, kItem + 0xE84, 0x7777);
  rt::write32(c, kItem + 0xE74, 0);
  put(c, kFacingAnswer, k.facing);
  rt::write32(c, kLineAnswer, k.line);
  // The exception bits of this register are sticky, so flags raised by one case would otherwise
  // carry into the next.
  c.regs.fpscr = 0;
  c.regs.fpr[1] = {f64(k.angle), f64(k.angle)};
  c.regs.fpr[2] = {f64(k.charge), f64(k.charge)};
  c.regs.fpr[3] = {f64(k.full), f64(k.full)};
  c.regs.fpr[30] = {-30.5, 1.0};
  c.regs.fpr[31] = {-31.5, 2.0};
  // r24 to r31, like f30 and f31 above, belong to the caller under the PowerPC calling convention.
  // Distinct values make a missing or swapped restore visible.
  for (u32 r = 24; r < 32; ++r) c.regs.gpr[r] = 0x24240000 + r;
  testing::expect_clean_check(b.bench, b.counts, "release", kRelease, {kGObj, kPosition, kPrevPos});
}

TEST(HestorArrowReleaseLockstep, ChargesFacingsAndAngles) {
  Bench b;
  // A full charge of 0 makes the divisor zero: 17/0 is infinite and 0/0 is NaN, two inputs that
  // to_unsigned answers with 0xFFFFFFFF.
  const Case cases[] = {
      {"no charge", 0.3f, 0.0f, 60.0f},           {"part charge", 0.3f, 17.0f, 60.0f},
      {"full charge", -0.45f, 60.0f, 60.0f},      {"charge above full", 1.2f, 75.5f, 60.0f},
      {"no full charge", 0.3f, 17.0f, 0.0f},      {"no charge and no full charge", 0.3f, 0.0f, 0.0f},
      {"negative charge", 0.3f, -5.0f, 60.0f},    {"infinite charge", 0.3f, kInf, 60.0f},
      {"facing right", 0.8f, 30.0f, 60.0f, 1.0f}, {"facing not a number", 0.8f, 30.0f, 60.0f, kNaN},
      {"angle not a number", kNaN, 30.0f, 60.0f}, {"steep angle", -3.0f, 12.0f, 7.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { run(b, k); });
}

TEST(HestorArrowReleaseLockstep, OwnersJointFlagsTrailsAndLineResult) {
  Bench b;
  // Not const, because the assignments below set the departing field by index; they must be kept
  // in step when a row is inserted or moved.
  Case cases[] = {
      {"no arrow owner: not launched", 0.3f, 20.0f, 60.0f},
      {"owner changed: not launched", 0.3f, 20.0f, 60.0f},
      {"joint with its matrix already dirty", 0.3f, 20.0f, 60.0f},
      {"hidden joint without its own matrix", 0.3f, 20.0f, 60.0f},
      {"hidden joint with its own matrix", 0.3f, 20.0f, 60.0f},
      {"quaternion joint asserts", 0.3f, 20.0f, 60.0f},
      {"no trail A descriptor", 0.3f, 20.0f, 60.0f},
      {"no trail B descriptor", 0.3f, 20.0f, 60.0f},
      {"line query misses", 0.3f, 20.0f, 60.0f},
  };
  cases[0].arrow_owner = 0;
  // Both owners are non-null here but unequal, while case 0 has a null arrow owner, so the two
  // ways to skip the launch are tried apart.
  cases[1].owner = kOwner + 0x100;
  cases[2].flags = 0x02000000;
  cases[3].flags = 0x40;
  // Adds 0x00800000 to the 0x40 of case 3, so the two cases differ in that single bit.
  cases[4].flags = 0x00800040;
  cases[5].flags = 0x00020000;
  cases[6].desc_a = 0;
  cases[7].desc_b = 0;
  cases[8].line = 0;
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { run(b, k); });
}

}  // namespace
}  // namespace item_hestor_arrow_release_lockstep_test
}  // namespace korv::game::item_hestor_arrow_release_lockstep_test
