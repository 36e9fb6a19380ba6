/*
 * Sets up guest memory, generates argument sets and runs the comparisons for the math tests.
 * math_fixture and math_bench load the guest code, write one version of the tables and register
 * the ports; the tables then stay in place for all later calls. Arguments travel as 64-bit
 * patterns and become doubles only when they are put into f1, so NaN payloads and signed zeros
 * stay exact. expect_lockstep sweeps them through the bench in both floating-point modes, while
 * port_and_guest runs a function twice from equal registers and hands both outcomes back. The
 * floating-point mode is set apart from the Cpu, so FpModeScope has to be alive around the calls
 * it is meant for.
 */
#include "msl_math_fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <random>

#include <fmt/format.h>

#include "game/testing/callee_saved.h"
#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/call.h"
#include "rt/fn_table.h"
#include "rt/lockstep_state.h"

namespace korv::game::msl_tests {

namespace {

// Failing arguments told one by one per function and mode; the rest are counted.
constexpr std::size_t kShownFailures = 12;

u32 single_bits(f32 value) { return std::bit_cast<u32>(value); }

// For ordinary values. NaNs and other words that matter bit for bit go in through rt::write32, so
// they never pass through an f32.
void put_f32(rt::Cpu& cpu, u32 addr, f32 value) { rt::write32(cpu, addr, single_bits(value)); }

// The tables of singles: address and entries.
struct SingleTable {
  u32 addr;
  u32 entries;
};
// The order counts: write_unusual draws its values and write_nan_payloads numbers its NaNs along
// this list, so moving a row changes what the rows after it hold.
constexpr SingleTable kSingleTables[] = {
    {guest::tmp_float, 4},      {guest::__four_over_pi_m1, 4},     {guest::__sincos_on_quadrant, 8},
    {guest::__sincos_poly, 10}, {guest::__ln_F, kLogTableEntries}, {guest::__one_over_F, kLogTableEntries}};

// What a sine, a cosine and a logarithm need: 4/pi - 1 in four parts, the
// quadrant factors, the Taylor coefficients of sin and cos (pi/4 · y) in y,
// ln F and 1/F for F = 1 + i/128, the cosf constants, ln(1 + u) ≈ u - u²/2 + u³/3.
void write_realistic(rt::Cpu& cpu) {
  // Each part is the single nearest to what is left, and the next one takes up its rounding error.
  // The first, 0x3E8BE60E, lies slightly above 4/pi - 1, so the second comes out negative.
  long double rest = 4.0L / std::numbers::pi_v<long double> - 1.0L;
  for (u32 i = 0; i < 4; ++i) {
    const f32 part = f32(rest);
    rest -= part;
    put_f32(cpu, guest::tmp_float + 4 * i, part);
    // __sinit_trigf_c copies tmp_float here at start-up. Writing both lets the other functions run
    // without calling it first.
    put_f32(cpu, guest::__four_over_pi_m1 + 4 * i, part);
  }
  // Pairs of sine and cosine at n · pi/2 for n = 0 to 3: (0, 1), (1, 0), (0, -1), (-1, 0).
  const f32 quadrant[8] = {0.0f, 1.0f, 1.0f, 0.0f, 0.0f, -1.0f, -1.0f, 0.0f};
  for (u32 i = 0; i < 8; ++i) put_f32(cpu, guest::__sincos_on_quadrant + 4 * i, quadrant[i]);
  // p(2j) are the cosine's coefficients, highest power first; p(2j+1) the sine's.
  const f64 q = std::numbers::pi / 4;
  // Each coefficient carries its power of pi/4, so y = 1 stands for 45 degrees. The sine's chain
  // then sums to 0.7854 - 0.0807 + 0.0025 - ..., about 0.7071.
  const f64 poly[10] = {std::pow(q, 8) / 40320,
                        std::pow(q, 9) / 362880,
                        -std::pow(q, 6) / 720,
                        -std::pow(q, 7) / 5040,
                        std::pow(q, 4) / 24,
                        std::pow(q, 5) / 120,
                        -q * q / 2,
                        -std::pow(q, 3) / 6,
                        1.0,
                        q};
  for (u32 i = 0; i < 10; ++i) put_f32(cpu, guest::__sincos_poly + 4 * i, f32(poly[i]));
  // The last index is 128, not 127, because rounding can carry F up to 2; that entry holds ln 2
  // and 0.5.
  for (u32 i = 0; i < kLogTableEntries; ++i) {
    put_f32(cpu, guest::__ln_F + 4 * i, f32(std::log1p(f64(i) / 128)));
    put_f32(cpu, guest::__one_over_F + 4 * i, f32(128.0 / (128 + i)));
  }
  rt::write64(cpu, guest::frexp_scale, 0x4350000000000000);  // 2^54
  rt::write32(cpu, guest::cosf_multiplier, 0x3F22F983);      // 2/pi
  put_f32(cpu, guest::cosf_offset, 0.5f);
  rt::write32(cpu, guest::cosf_threshold, 0x39B504F3);
  rt::write64(cpu, guest::cosf_bias, 0x4330000080000000);
  put_f32(cpu, guest::MSL_Math_804DE1B0, -0.5f);
  put_f32(cpu, guest::MSL_Math_804DE1B4, f32(1.0 / 3));
  rt::write32(cpu, guest::__float_nan, 0x7FC00000);
  // Infinity here, but a finite 1.0e9 in write_unusual, so a port that returns a built-in infinity
  // shows.
  rt::write32(cpu, guest::__float_huge, 0x7F800000);
}

void write_unusual(rt::Cpu& cpu) {
  // A fixed seed gives the same tables on each call within one build. The distribution's output
  // depends on the standard library, so no test may expect particular values from it; port and
  // guest only have to agree.
  std::mt19937_64 random(0x5EED0001);
  std::uniform_real_distribution<f64> value(-3.0, 3.0);
  for (const SingleTable& table : kSingleTables)
    for (u32 i = 0; i < table.entries; ++i) put_f32(cpu, table.addr + 4 * i, f32(value(random)));
  rt::write64(cpu, guest::frexp_scale, 0x4270000000000000);  // 2^40
  put_f32(cpu, guest::cosf_multiplier, 1.3f);
  put_f32(cpu, guest::cosf_offset, 0.375f);
  put_f32(cpu, guest::cosf_threshold, 0.0625f);
  // The realistic bias plus 3: at 2^52 neighbouring doubles are 1 apart, so a built-in bias gives
  // a visibly different result.
  rt::write64(cpu, guest::cosf_bias, 0x4330000080000003);
  put_f32(cpu, guest::MSL_Math_804DE1B0, 0.75f);
  put_f32(cpu, guest::MSL_Math_804DE1B4, -1.25f);
  rt::write32(cpu, guest::__float_nan, 0x7FC0BEEF);
  put_f32(cpu, guest::__float_huge, 1.0e9f);
}

// count NaNs from entry n on, each with its sign, quiet or signalling, and a
// payload of its own.
void fill_nans(rt::Cpu& cpu, u32 addr, u32 count, u32& n) {
  // n runs on across calls, which keeps the payloads distinct from table to table. From n = 0 the
  // words are 7FC00101, FF800202, 7F800303, FFC00404. The payload is never zero, or a signalling
  // entry would be an infinity, and it has to stay below 0x400000, the quiet bit, which holds up
  // to n = 16319.
  for (u32 i = 0; i < count; ++i, ++n)
    rt::write32(cpu, addr + 4 * i,
                (n % 2 ? 0x80000000u : 0) | (n % 3 == 0 ? 0x7FC00000u : 0x7F800000u) | ((n + 1) * 0x101));
}

void write_nan_payloads(rt::Cpu& cpu) {
  u32 n = 0;
  for (const SingleTable& table : kSingleTables) fill_nans(cpu, table.addr, table.entries, n);
  // This constant and cosf_bias are doubles, which fill_nans cannot write, so each gets a
  // signalling NaN by hand.
  rt::write64(cpu, guest::frexp_scale, 0xFFF4000000000ABCull);
  // Relies on the three constants lying 4 bytes apart; the fill below relies on the same for its
  // four.
  fill_nans(cpu, guest::cosf_multiplier, 3, n);  // multiplier, offset, threshold
  rt::write64(cpu, guest::cosf_bias, 0x7FF0000000012345ull);
  fill_nans(cpu, guest::MSL_Math_804DE1B0, 4, n);  // C0, C1, __float_nan, __float_huge
}

// Real tables with NaNs where two operands of one step of the polynomials
// are NaNs and the steps after it pass the NaN on: the first coefficients
// of both chains and those of the step (1-4), the quadrant factors, and one
// of the logarithm's tables or coefficients.
void write_nan_coefficients(rt::Cpu& cpu, u32 step) {
  // Has to come first, because it writes every table and would wipe out the NaNs.
  write_realistic(cpu);
  u32 n = 0;
  // Step 1 gives 0xF, so p(0) to p(3) are NaNs; step 4 gives 0x303, so p(0), p(1), p(8) and p(9)
  // are. A step above 4 would point past the ten coefficients.
  const u32 poly_nans = 0x3u | 0x3u << (2 * step);  // bit i: p(i) is a NaN
  for (u32 i = 0; i < 10; ++i)
    if (poly_nans >> i & 1) fill_nans(cpu, guest::__sincos_poly + 4 * i, 1, n);
  fill_nans(cpu, guest::__sincos_on_quadrant, 8, n);
  switch (step) {
    case 1: return fill_nans(cpu, guest::__one_over_F, kLogTableEntries, n);
    case 2: return fill_nans(cpu, guest::MSL_Math_804DE1B0, 1, n);
    case 3: return fill_nans(cpu, guest::MSL_Math_804DE1B4, 1, n);
    default: return fill_nans(cpu, guest::__ln_F, kLogTableEntries, n);
  }
}

// Takes words rather than f32 values, so the signalling NaNs in a list arrive unchanged.
ArgGroup singles(std::string name, std::initializer_list<u32> words) {
  ArgGroup group{std::move(name), {}};
  for (const u32 w : words) group.args.push_back(widened(w));
  return group;
}

// The single nearest v and its two neighbours on each side.
void add_with_neighbours(std::vector<u64>& out, f32 v) {
  f32 low = v, high = v;
  out.push_back(widened(single_bits(v)));
  for (int i = 0; i < 2; ++i) {
    // INFINITY is a float, which selects the float overload. With a double as target the step
    // would be one of double precision, and rounding to f32 would undo it.
    low = std::nextafter(low, -INFINITY);
    high = std::nextafter(high, INFINITY);
    out.push_back(widened(single_bits(low)));
    out.push_back(widened(single_bits(high)));
  }
}

}  // namespace

const char* tables_name(Tables tables) {
  switch (tables) {
    case Tables::realistic: return "realistic tables";
    case Tables::unusual: return "unusual tables";
    case Tables::nan_payloads: return "NaN tables";
    case Tables::nan_step_1: return "NaN coefficients of step 1";
    case Tables::nan_step_2: return "NaN coefficients of step 2";
    case Tables::nan_step_3: return "NaN coefficients of step 3";
    case Tables::nan_step_4: return "NaN coefficients of step 4";
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler that warns
  // about unhandled enumerators points here when one is added.
  return "?";
}

// Each version writes the same set of tables and constants in full, so a second call on the same
// Cpu leaves nothing of the first.
void write_tables(rt::Cpu& cpu, Tables tables) {
  switch (tables) {
    case Tables::realistic: return write_realistic(cpu);
    case Tables::unusual: return write_unusual(cpu);
    case Tables::nan_payloads: return write_nan_payloads(cpu);
    case Tables::nan_step_1: return write_nan_coefficients(cpu, 1);
    case Tables::nan_step_2: return write_nan_coefficients(cpu, 2);
    case Tables::nan_step_3: return write_nan_coefficients(cpu, 3);
    case Tables::nan_step_4: return write_nan_coefficients(cpu, 4);
  }
}

void load_guest_code(rt::Cpu& cpu) {
  const korv::testing::GuestCode& code = guest_code_msl_math();
  rt::write_bytes(cpu, code.base, code.bytes);
}

FpModeScope::FpModeScope(u8 mode) { ppc::set_fp_mode(mode); }
// Sets console semantics, not the mode found on entry, so an inner scope would end the outer one's
// mode too.
FpModeScope::~FpModeScope() { ppc::set_fp_mode(ppc::kConsoleSemantics); }

// Goes through the PowerPC conversion, because a C++ cast may turn a signalling NaN into a quiet
// one. 0x3DCCCCCD becomes 0x3FB99999A0000000.
u64 widened(u32 single) { return ppc::bits_of(ppc::single_to_double(single)); }

ArgGroup special_singles() {
  return singles("special singles",
                 {0x00000000, 0x80000000,                                      // signed zeros
                  0x7F800000, 0xFF800000,                                      // infinities
                  0x7FC00000, 0xFFC00000, 0x7FC00001, 0xFFC12345, 0x7FFFFFFF,  // quiet NaNs
                  0xFFFFFFFF, 0x7F800001, 0xFF800001, 0x7FA00000, 0xFFBFFFFF,  // signalling NaNs
                  0x7F812345, 0x00000001, 0x80000001, 0x007FFFFF, 0x807FFFFF,  // subnormals
                  0x00400000, 0x80012345, 0x00800000, 0x80800000, 0x7F7FFFFF,  // ends of the normal range
                  0xFF7FFFFF, 0x3F800000, 0xBF800000, 0x3F000000, 0xBF000000,  // ordinary values
                  0x40000000, 0x3DCCCCCD, 0x40490FDB, 0xC0490FDB, 0x42C80000, 0x3A83126F, 0xC2F6E979});
}

ArgGroup quadrant_edges() {
  ArgGroup group{"multiples of pi/4", {}};
  // Covers three full turns each way. Apart from 0 no multiple of pi/4 is a single, so the
  // neighbours put arguments on both sides of each edge.
  for (int k = -24; k <= 24; ++k) add_with_neighbours(group.args, f32(k * std::numbers::pi / 4));
  // |x| around the bound below which sinf and cosf take their small-argument case.
  for (const f32 v : {2.7117e-4f, 3.4527e-4f, 1.0e-4f, 1.0e-7f}) {
    // The realistic cosf_threshold is about 3.4527e-4, and 2.7117e-4 is that times pi/4, so the
    // bound is met both for x itself and for x scaled by 4/pi.
    add_with_neighbours(group.args, v);
    add_with_neighbours(group.args, -v);
  }
  return group;
}

ArgGroup large_singles() {
  // 1.686629713e9 is close to 2^30 · pi/2, so n = x · 2/pi is near 2^30 there and 2n near 2^31.
  // Between 3.3e9 and 3.4e9 n itself passes 2^31, the end of the signed range.
  ArgGroup group{"large singles", {}};
  for (const f64 v : {1.0e5, 8388608.0, 16777216.0, 1.0e9, 1.6e9, 1.686629713e9, 1.7e9, 2.5e9, 3.3e9, 3.4e9, 6.8e9,
                      1.0e10, 1.0e20, 1.0e30, 1.0e38, 3.4e38}) {
    group.args.push_back(widened(single_bits(f32(v))));
    group.args.push_back(widened(single_bits(f32(-v))));
  }
  return group;
}

ArgGroup non_single_doubles() {
  // 0x3FF0000010000100 lies just above the midpoint between 1.0 and the next single and rounds up,
  // where cutting off would give 1.0; 0xBFF000000FFFFFFF lies just inside its midpoint and rounds
  // to -1.0. As singles, 1.0e-50 becomes zero and 1.0e39 infinity.
  return ArgGroup{"doubles that are no singles",
                  {0x400921FB54442D18, 0x3FB999999999999A, 0x3FF0000010000100, 0x3FF0000017FFFFFF, 0xBFF000000FFFFFFF,
                   ppc::bits_of(1.0e-40), ppc::bits_of(-3.0e-44), ppc::bits_of(1.0e-50), ppc::bits_of(1.0e39),
                   ppc::bits_of(-1.0e39), 0x7FF0000000000001, 0xFFF0000000000001, 0x7FF8000000000001,
                   0x0000000000000001, 0x8008000000000000}};
}

ArgGroup random_singles(u64 seed, std::size_t count) {
  ArgGroup group{fmt::format("random single bits (seed {:#x})", seed), {}};
  std::mt19937_64 random(seed);
  // The generator's sequence is fixed by the C++ standard, so the seed in the group's name is
  // enough to get the same arguments again anywhere.
  for (std::size_t i = 0; i < count; ++i) group.args.push_back(widened(u32(random())));
  return group;
}

ArgGroup moderate_singles(u64 seed, std::size_t count) {
  ArgGroup group{fmt::format("random singles in [-64, 64] (seed {:#x})", seed), {}};
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<f64> value(-64.0, 64.0);
  for (std::size_t i = 0; i < count; ++i) group.args.push_back(widened(single_bits(f32(value(random)))));
  return group;
}

std::vector<ArgGroup> float_args(Tables tables, u64 seed) {
  std::vector<ArgGroup> groups{special_singles(), non_single_doubles()};
  // Every table entry is a NaN here, so the sweeps over ordinary values are left out.
  if (tables == Tables::nan_payloads) return groups;
  groups.push_back(quadrant_edges());
  if (tables != Tables::realistic && tables != Tables::unusual) {
    groups.push_back(moderate_singles(seed, 200));
    return groups;
  }
  groups.push_back(large_singles());
  const bool realistic = tables == Tables::realistic;
  groups.push_back(random_singles(seed, realistic ? 2000 : 400));
  // seed + 1 keeps this sweep from drawing on the same sequence as the one before it.
  groups.push_back(moderate_singles(seed + 1, realistic ? 1000 : 200));
  return groups;
}

std::unique_ptr<testing::PortFixture> math_fixture(std::initializer_list<const char*> units, Tables tables) {
  auto fixture = std::make_unique<testing::PortFixture>();
  load_guest_code(fixture->cpu());
  write_tables(fixture->cpu(), tables);
  for (const char* unit : units) fixture->register_unit(unit);
  return fixture;
}

std::unique_ptr<testing::LockstepBench> math_bench(Tables tables) {
  auto bench = std::make_unique<testing::LockstepBench>();
  bench->load(guest_code_msl_math());
  bench->register_unit("MSL/trigf");
  bench->register_unit("MSL/math_1");
  bench->register_unit("MSL/math");
  // Written once per bench; expect_lockstep does not renew them. A test that changes a table has
  // to set it again in its prepare, as the one for __sinit_trigf_c does.
  write_tables(bench->cpu(), tables);
  return bench;
}

void expect_lockstep(testing::LockstepBench& bench, u32 addr, const std::vector<ArgGroup>& groups,
                     const Prepare& prepare) {
  rt::Cpu& cpu = bench.cpu();
  for (const u8 mode : kBothModes) {
    const FpModeScope scope(mode);
    std::size_t failures = 0;
    std::size_t runs = 0;
    for (const ArgGroup& group : groups) {
      for (const u64 arg : group.args) {
        if (prepare) {
          // Replaces the default entirely, so a prepare that needs the argument in f1 has to put
          // it there itself.
          prepare(cpu, arg);
        } else {
          cpu.regs.fpr[1] = {ppc::double_of(arg), ppc::double_of(arg)};
        }
        // The bench's counts are the function's totals so far.
        const rt::CheckStats before = rt::lockstep_state(cpu).stats[addr];
        const testing::CheckResult result = bench.check(addr);
        ++runs;
        const u64 checked = result.checks - before.checks;
        const u64 uninitialized = result.uninitialized - before.uninitialized;
        // Exactly one new check is required, since a call that compared nothing would have no
        // mismatches either. If the total was 4 before the call, it has to be 5 now.
        if (checked == 1 && uninitialized == 0 && result.mismatches.empty()) continue;
        // From the thirteenth failure on nothing is printed, but the count goes on for the summary
        // after the loops.
        if (++failures > kShownFailures) continue;
        std::string text;
        for (const std::string& m : result.mismatches) text += "\n  " + m;
        ADD_FAILURE() << fmt::format("{:#010x} in fp mode {}, {} {}: {} check(s), {} uninitialized{}", addr, mode,
                                     group.name, hex64(arg), checked, uninitialized, text);
      }
    }
    if (failures > 0)
      ADD_FAILURE() << fmt::format("{:#010x} in fp mode {}: {} of {} calls failed", addr, mode, failures, runs);
  }
}

std::pair<Finish, Finish> port_and_guest(testing::LockstepBench& bench, u32 addr,
                                         const std::function<void(rt::Cpu&)>& prepare) {
  rt::Cpu& cpu = bench.cpu();
  prepare(cpu);
  const rt::Regs& r = cpu.regs;
  // Copies, because r refers to the live registers, which the first run changes.
  const auto fpr = r.fpr;
  const auto gpr = r.gpr;
  const u32 cr = r.cr, xer = r.xer, ctr = r.ctr, fpscr = r.fpscr;
  // Only registers are put back. Memory keeps what the port stored, so the guest run starts with
  // the port's stack and, for frexp, its exponent in the slot.
  const auto run = [&](rt::FnMode mode) {
    cpu.regs.fpr = fpr;
    cpu.regs.gpr = gpr;
    cpu.regs.cr = cr;
    cpu.regs.xer = xer;
    cpu.regs.ctr = ctr;
    cpu.regs.fpscr = fpscr;
    rt::set_fn_mode(cpu, addr, mode);
    testing::call_keeping_callee_saved(cpu, addr, testing::kReturnAddress);
    // Back to the port, so that later calls on this bench do not go on interpreting the function.
    rt::set_fn_mode(cpu, addr, rt::fn_mode::port);
    return Finish{r.fpr[1], r.fpr[31], r.gpr[1], r.gpr[3], r.gpr[31], r.lr, r.cr, r.fpscr};
  };
  const Finish port = run(rt::fn_mode::port);
  const Finish guest = run(rt::fn_mode::interpret);
  return {port, guest};
}

std::string hex64(u64 bits) { return fmt::format("{:016X}", bits); }

}  // namespace korv::game::msl_tests
