// The CPU player's circling recovery special in lockstep with guest code
// written from its steps, in both floating-point modes: the angles handed to
// the trigonometry, the stick bytes from 127 x the answers at the edges of
// the conversion, and the order of the loop by the goal's side.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_cpu_circling_recovery_lockstep();

namespace korv::game::cpu_circling_recovery_lockstep_test {
namespace {

constexpr u32 kFp = 0x80481000;
constexpr u32 kLog = 0x80494000;  // count, then one word per call
// Base of the constants that the guest code loads; the fixture fills five singles from here.
constexpr u32 kPool = 0x80495000;
constexpr u32 kPush1 = 0x800B463C, kPush2 = 0x800B46B8, kCosf = 0x80326240, kSinf = 0x803263D4;
constexpr u32 kCircling = 0x800A8EB0;

// Answers by the bits of the angle; the host's function otherwise.
std::map<u32, f64> g_cos, g_sin;

// Appends one word to the log in guest memory: with a count of 2 the word goes to kLog + 12 and
// the count becomes 3. Each case must reset the count to start again at the first slot.
void log_word(rt::Cpu& c, u32 word) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog + 4 + 4 * n, word);
  rt::write32(c, kLog, n + 1);
}
void push1(rt::Cpu& c) { log_word(c, c.regs.gpr[4]); }
// Packs both arguments into one word. The mask keeps a sign-extended stick value from overwriting
// the first argument: 0x80 with 0xFFFFFFFE logs 0x80FE.
void push2(rt::Cpu& c) { log_word(c, c.regs.gpr[4] << 8 | (c.regs.gpr[5] & 0xFF)); }
template <bool Cos>
void trig(rt::Cpu& c) {
  // The lookup uses the bit pattern of the single-precision angle, so a planned answer applies
  // only to exactly that constant.
  const f32 a = f32(c.regs.fpr[1].ps0);
  const auto& table = Cos ? g_cos : g_sin;
  const auto it = table.find(std::bit_cast<u32>(a));
  const f64 r = it != table.end() ? it->second : f64(Cos ? std::cos(a) : std::sin(a));
  log_word(c, std::bit_cast<u32>(a));
  c.regs.fpr[1] = {r, r};
}

struct CpuCirclingRecoveryLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  // Bound to the bench's processor, so it must stay declared after bench, as members are
  // initialised in declaration order.
  rt::Cpu& c = bench.cpu();
  CpuCirclingRecoveryLockstep() {
    bench.load(guest_code_cpu_circling_recovery_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    bench.register_port(kPush1, push1, rt::return_kind::none);
    bench.register_port(kPush2, push2, rt::return_kind::none);
    bench.register_port(kCosf, trig<true>, rt::return_kind::f1);
    bench.register_port(kSinf, trig<false>, rt::return_kind::f1);
    // Single-precision pi, minus half pi, zero, half pi and 127. The first four are the angles by
    // which the cases key their planned answers.
    rt::write32(c, kPool + 0, 0x40490FDB);
    rt::write32(c, kPool + 4, 0xBFC90FDB);
    rt::write32(c, kPool + 8, 0);
    rt::write32(c, kPool + 12, 0x3FC90FDB);
    rt::write32(c, kPool + 16, std::bit_cast<u32>(127.0f));
  }
  void single(u32 at, f32 v) { rt::write32(c, at, std::bit_cast<u32>(v)); }
};

// A goal position relative to the fighter, with optional cosine and sine answers for chosen
// angles; an empty map means the host's own functions.
struct CircleCase {
  const char* what;
  u32 level;
  f32 ox, gx;
  std::map<u32, f64> cos, sin;
};

TEST_F(CpuCirclingRecoveryLockstep, CirclingMatchesItsGuestCode) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const u32 pi = 0x40490FDB, down = 0xBFC90FDB, up = 0x3FC90FDB, zero = 0;
  // The planned answers aim at the conversion of 127 times the value to a byte. 0.0078740157480315
  // lands at about 1 and -0.0078 at about -0.99, either side of a truncation step, while 1.0e30
  // and NaN have no integer value. In the last case 2.0 gives 254, beyond a signed byte, and
  // 16909320 is 0x01020408, of which only 0x08 fits.
  const CircleCase cases[] = {
      {"level 8", 8, 0, 10, {}, {}},
      {"goal to the right", 9, 0, 10, {}, {}},
      {"goal to the left", 9, 0, -10, {}, {}},
      {"goal at own x", 0x7FFFFFFF, 5, 5, {}, {}},
      {"NaN goal", 9, 0, std::numeric_limits<f32>::quiet_NaN(), {}, {}},
      {"edges of the conversion", 9, 0, 10,
       {{pi, -1.0}, {down, 0.0078740157480315}, {zero, 1.0000001}, {up, -0.0078}},
       {{pi, 1.0e30}, {down, nan}, {zero, -1.0e-45}, {up, -0.9999999}}},
      {"wrapping bytes", 9, 0, -10,
       {{pi, 2.0}, {down, -2.0}, {zero, 1.015}, {up, -1.015}},
       {{pi, 16909320.0 / 127.0}, {down, -3.0e9 / 127.0}, {zero, 0.5}, {up, -0.5}}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const CircleCase& s) {
    rt::write32(c, kLog, 0);
    g_cos = s.cos;
    g_sin = s.sin;
    rt::write32(c, kFp + 0x1A98, s.level);
    single(kFp + 0xB0, s.ox);
    single(kFp + 0x1ADC, s.gx);
    testing::expect_clean_check(bench, checked, s.what, kCircling, {kFp});
    // Below level 9 a single word is logged. From 9 up there are 4 + 20 + 1 = 25, so a skipped or
    // repeated loop step shows even if both sides agree.
    EXPECT_EQ(rt::read32(c, kLog), s.level < 9 ? 1u : 4u + 4u * 5u + 1u);
  });
}

}  // namespace
}  // namespace korv::game::cpu_circling_recovery_lockstep_test
