#pragma once
// What the tests of the C library's single-precision math share: the guest
// addresses, the tables and constants at the game's data addresses (in three
// versions: realistic values, unusual ones, NaN payloads), the argument sets,
// and runners comparing a port with the guest code written from its steps.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "rt/cpu.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_msl_math();

namespace korv::game::msl_tests {

namespace guest {
inline constexpr u32 frexp = 0x80326118;
inline constexpr u32 fabsf__Ff = 0x803261B4;
inline constexpr u32 tanf = 0x803261BC;
inline constexpr u32 cos__Ff = 0x80326200;
inline constexpr u32 sin__Ff = 0x80326220;
inline constexpr u32 cosf = 0x80326240;
inline constexpr u32 sinf = 0x803263D4;
inline constexpr u32 __sinit_trigf_c = 0x80326578;
inline constexpr u32 logf = 0x803265A8;

inline constexpr u32 tmp_float = 0x803B8F40;
inline constexpr u32 __ln_F = 0x803B8F50;
inline constexpr u32 __one_over_F = 0x803B9154;
inline constexpr u32 __sincos_on_quadrant = 0x803B9358;
inline constexpr u32 __sincos_poly = 0x803B9378;
inline constexpr u32 __four_over_pi_m1 = 0x80400778;
inline constexpr u32 frexp_scale = 0x804DE190;
inline constexpr u32 cosf_multiplier = 0x804DE198;
inline constexpr u32 cosf_offset = 0x804DE19C;
inline constexpr u32 cosf_threshold = 0x804DE1A0;
inline constexpr u32 cosf_bias = 0x804DE1A8;
inline constexpr u32 MSL_Math_804DE1B0 = 0x804DE1B0;
inline constexpr u32 MSL_Math_804DE1B4 = 0x804DE1B4;
inline constexpr u32 __float_nan = 0x804DE1B8;
inline constexpr u32 __float_huge = 0x804DE1BC;
}  // namespace guest

inline constexpr u32 kLogTableEntries = 129;

// realistic: the values a sine, cosine and logarithm need (results are
// plausible); unusual: other finite values, so that a port with a value
// built in shows; nan_payloads: a NaN with its own payload in every entry,
// and nan_step_k: NaNs among real values where step k of the polynomials
// meets two of them, so that a port taking operands in another order shows
// (the NaN rules pick by position).
enum class Tables { realistic, unusual, nan_payloads, nan_step_1, nan_step_2, nan_step_3, nan_step_4 };
const char* tables_name(Tables tables);
void write_tables(rt::Cpu& cpu, Tables tables);

// Puts the guest code of the nine functions at their addresses (the ports
// find the return addresses of their calls in it).
void load_guest_code(rt::Cpu& cpu);

// The floating-point mode for a scope; console semantics again at its end.
class FpModeScope {
 public:
  explicit FpModeScope(u8 mode);
  ~FpModeScope();
  FpModeScope(const FpModeScope&) = delete;
  FpModeScope& operator=(const FpModeScope&) = delete;
};
inline constexpr u8 kBothModes[] = {0, 1};

// A float argument as it arrives in f1: the double an lfs makes of the word.
u64 widened(u32 single);

// Arguments, as f1 bit patterns unless a runner gives them another meaning.
struct ArgGroup {
  std::string name;
  std::vector<u64> args;
};

// Singles that matter to every float function: signed zeros, NaNs with
// payloads (quiet and signalling, both signs), infinities, subnormals, the
// ends of the normal range, ordinary values.
ArgGroup special_singles();
// Singles at and beside multiples of pi/4 (where the quadrant changes or the
// reduced argument vanishes), and tiny ones around the small-argument bound.
ArgGroup quadrant_edges();
// Singles so large that fctiwz saturates or 2·n wraps in 32 bits.
ArgGroup large_singles();
// Doubles that are no singles (stfs and rounding to single show).
ArgGroup non_single_doubles();
// Seeded sweeps: any single bit pattern; singles in [-64, 64].
ArgGroup random_singles(u64 seed, std::size_t count);
ArgGroup moderate_singles(u64 seed, std::size_t count);

// The arguments every float function is checked over: the edges above and,
// with realistic tables, seeded sweeps from `seed`.
std::vector<ArgGroup> float_args(Tables tables, u64 seed);

// A bench with the guest code, the three units' ports and the tables.
std::unique_ptr<testing::LockstepBench> math_bench(Tables tables);
// A port fixture with the guest code and the tables, the units named registered.
std::unique_ptr<testing::PortFixture> math_fixture(std::initializer_list<const char*> units,
                                                   Tables tables = Tables::realistic);

// Checks addr in lockstep once per argument of every group, in both
// floating-point modes: zero mismatches and no uninitialized reads expected.
// `prepare` puts the argument in place (default: f1 = the bits, both halves).
using Prepare = std::function<void(rt::Cpu&, u64 arg)>;
void expect_lockstep(testing::LockstepBench& bench, u32 addr, const std::vector<ArgGroup>& groups,
                     const Prepare& prepare = {});

// The registers a block-dispatched or straight port is told to leave as the
// guest code leaves them.
struct Finish {
  rt::Fpr f1, f31;
  u32 r1 = 0, r3 = 0, r31 = 0, lr = 0, cr = 0, fpscr = 0;
};
// Runs addr once as its port and once interpreted, from the same registers
// (set by prepare); gives {port, guest}.
std::pair<Finish, Finish> port_and_guest(testing::LockstepBench& bench, u32 addr,
                                         const std::function<void(rt::Cpu&)>& prepare);

std::string hex64(u64 bits);

}  // namespace korv::game::msl_tests
