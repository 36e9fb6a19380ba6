#pragma once
// What the tests of the hit-capsule, vector, trigonometry and power units
// share: their guest addresses, the constant areas and tables they read (in
// versions: realistic values, unusual ones so that a value built into a port
// shows, NaNs with payloads), the guest code written from their steps, and
// the benches and fixtures that run the ports against it.
#include <array>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "msl_math_fixture.h"
#include "rt/cpu.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub15_trig();
const korv::testing::GuestCode& guest_code_sub15_vector();
const korv::testing::GuestCode& guest_code_sub15_collision();

namespace korv::game::sub15_tests {

using msl_tests::ArgGroup;
using msl_tests::expect_lockstep;
using msl_tests::FpModeScope;
using msl_tests::hex64;
using msl_tests::kBothModes;
using msl_tests::widened;

inline constexpr const char* kVectorUnit = "vantor/lb/lbvector";
inline constexpr const char* kTrigUnit = "vantor/lb/lbtrigf";
inline constexpr const char* kPowerUnit = "vantor/lb/lb_00CE";
inline constexpr const char* kCollisionUnit = "vantor/lb/lbcollision";

namespace at {
// The hit-capsule unit.
inline constexpr u32 lbColl_80005BB0 = 0x80005BB0;
inline constexpr u32 lbColl_80005C44 = 0x80005C44;
inline constexpr u32 lbColl_80005EBC = 0x80005EBC;
inline constexpr u32 lbColl_80005FC0 = 0x80005FC0;
inline constexpr u32 lbColl_80006094 = 0x80006094;
inline constexpr u32 lbColl_800067F8 = 0x800067F8;
inline constexpr u32 lbColl_80006E58 = 0x80006E58;
inline constexpr u32 lbColl_800077A0 = 0x800077A0;
inline constexpr u32 lbColl_80007AFC = 0x80007AFC;
inline constexpr u32 lbColl_80007B78 = 0x80007B78;
inline constexpr u32 lbColl_80007BCC = 0x80007BCC;
inline constexpr u32 TUL_JObjSetupMatrix = 0x80007D68;
inline constexpr u32 lbColl_80007DD8 = 0x80007DD8;
inline constexpr u32 lbColl_80007ECC = 0x80007ECC;
inline constexpr u32 lbColl_8000805C = 0x8000805C;
inline constexpr u32 lbColl_80008248 = 0x80008248;
inline constexpr u32 lbColl_800083C4 = 0x800083C4;
inline constexpr u32 lbColl_80008428 = 0x80008428;
inline constexpr u32 lbColl_80008434 = 0x80008434;
inline constexpr u32 lbColl_80008440 = 0x80008440;
inline constexpr u32 lbColl_CopyHitCapsule = 0x800084FC;
inline constexpr u32 lbColl_80008688 = 0x80008688;
inline constexpr u32 lbColl_80008820 = 0x80008820;
inline constexpr u32 lbColl_800089B8 = 0x800089B8;
inline constexpr u32 lbColl_80008A5C = 0x80008A5C;
inline constexpr u32 lbColl_80008D30 = 0x80008D30;
inline constexpr u32 lbColl_80008DA4 = 0x80008DA4;
inline constexpr u32 lbColl_80008FC8 = 0x80008FC8;
inline constexpr u32 lbColl_800096B4 = 0x800096B4;
inline constexpr u32 lbColl_80009DD4 = 0x80009DD4;
inline constexpr u32 lbColl_80009F54 = 0x80009F54;
inline constexpr u32 lbColl_8000A044 = 0x8000A044;
inline constexpr u32 lbColl_8000A10C = 0x8000A10C;
inline constexpr u32 lbColl_8000A1A8 = 0x8000A1A8;
inline constexpr u32 lbColl_8000A244 = 0x8000A244;
inline constexpr u32 lbColl_8000A460 = 0x8000A460;
inline constexpr u32 lbColl_8000A584 = 0x8000A584;
inline constexpr u32 lbColl_8000A78C = 0x8000A78C;
inline constexpr u32 lbColl_8000A95C = 0x8000A95C;
inline constexpr u32 lbColl_8000AB2C = 0x8000AB2C;
inline constexpr u32 lbColl_8000ACFC = 0x8000ACFC;
// The power unit.
inline constexpr u32 expf = 0x8000CE50;
inline constexpr u32 powf = 0x8000CEE0;
inline constexpr u32 powi = 0x8000CF74;
inline constexpr u32 lb_8000D008 = 0x8000D008;
inline constexpr u32 lb_8000D148 = 0x8000D148;
// The vector unit.
inline constexpr u32 lbVector_Normalize = 0x8000D2EC;
inline constexpr u32 lbVector_NormalizeXY = 0x8000D3B0;
inline constexpr u32 lbVector_Add = 0x8000D46C;
inline constexpr u32 lbVector_Add_xy = 0x8000D4A0;
inline constexpr u32 lbVector_Sub = 0x8000D4C4;
inline constexpr u32 lbVector_Diff = 0x8000D4F8;
inline constexpr u32 lbVector_CrossprodNormalized = 0x8000D530;
inline constexpr u32 sqrtf__Ff = 0x8000D5BC;
inline constexpr u32 lbVector_Angle = 0x8000D620;
inline constexpr u32 lbVector_AngleXY = 0x8000D790;
inline constexpr u32 lbVector_RotateAboutUnitAxis = 0x8000D8F4;
inline constexpr u32 lbVector_Rotate = 0x8000DB00;
inline constexpr u32 lbVector_Mirror = 0x8000DC6C;
inline constexpr u32 lbVector_CosAngle = 0x8000DCA8;
inline constexpr u32 lbVector_Lerp = 0x8000DDAC;
inline constexpr u32 lbVector_8000DE38 = 0x8000DE38;
inline constexpr u32 lbVector_EulerAnglesFromONB = 0x8000DF0C;
inline constexpr u32 lbVector_EulerAnglesFromPartialONB = 0x8000DFF4;
inline constexpr u32 lbVector_ApplyEulerRotation = 0x8000E138;
inline constexpr u32 lbVector_sqrtf_accurate = 0x8000E19C;
inline constexpr u32 lbVector_WorldToScreen = 0x8000E210;
inline constexpr u32 lbVector_CreateEulerMatrix = 0x8000E530;
inline constexpr u32 lbVector_8000E838 = 0x8000E838;
// The trigonometry unit.
inline constexpr u32 atan2f = 0x80022C30;
inline constexpr u32 acosf = 0x80022D1C;
inline constexpr u32 asinf = 0x80022DBC;
inline constexpr u32 lb_sqrtf = 0x80022DF8;
inline constexpr u32 atanf = 0x80022E68;
// Callees of other units.
inline constexpr u32 lb_8000B1CC = 0x8000B1CC;
inline constexpr u32 lbAudioAx_80024184 = 0x80024184;
inline constexpr u32 GXProject = 0x80341148;
inline constexpr u32 PSMTXIdentity = 0x803421A4;
inline constexpr u32 PSMTXConcat = 0x80342204;
inline constexpr u32 PSMTXMultVec = 0x80342AA8;
inline constexpr u32 C_MTXLookAt = 0x80342734;
inline constexpr u32 MTXPerspective = 0x80342BEC;
inline constexpr u32 MTXOrtho = 0x80342CBC;
inline constexpr u32 PSVECNormalize = 0x80342DB8;
inline constexpr u32 PSVECCrossProduct = 0x80342E58;
inline constexpr u32 TUL_CObjGetInterest = 0x803686AC;
inline constexpr u32 TUL_CObjGetEyePosition = 0x80368784;
inline constexpr u32 TUL_CObjGetUpVector = 0x80368E70;
inline constexpr u32 TUL_CObjGetViewingMtxPtr = 0x80369688;
inline constexpr u32 TUL_CObjGetProjectionType = 0x8036A12C;
inline constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
inline constexpr u32 TUL_MtxInverse = 0x80379310;
inline constexpr u32 __assert = 0x80388220;
// Data.
inline constexpr u32 atanf_lookup = 0x803B7300;
inline constexpr u32 MSL_TrigF_80400770 = 0x80400770;
inline constexpr u32 MSL_TrigF_80400774 = 0x80400774;
}  // namespace at

// The vector unit's constant area.
namespace vec_pool {
inline constexpr u32 zero = 0x804D7AA8;
inline constexpr u32 half = 0x804D7AB0;
inline constexpr u32 three = 0x804D7AB8;
inline constexpr u32 one = 0x804D7AC0;
inline constexpr u32 epsilon = 0x804D7AC4;
inline constexpr u32 lower = 0x804D7AC8;
inline constexpr u32 pi = 0x804D7AD0;
inline constexpr u32 two_pi = 0x804D7AD8;
inline constexpr u32 minus_pi = 0x804D7AE0;
inline constexpr u32 k1 = 0x804D7AE8;
inline constexpr u32 k3 = 0x804D7AEC;
inline constexpr u32 k5 = 0x804D7AF0;
inline constexpr u32 half_pi = 0x804D7AF8;
}  // namespace vec_pool

// The three-dimensional capsule pair test's constants.
namespace coll_pool {
inline constexpr u32 eps_hi = 0x804D79F0;   // f32
inline constexpr u32 eps_lo = 0x804D79F4;   // f32
inline constexpr u32 t_start = 0x804D79F8;  // f32
inline constexpr u32 t_hi = 0x804D7A00;     // f64
inline constexpr u32 t_end = 0x804D7A08;    // f32
inline constexpr u32 t_lo = 0x804D7A10;     // f64
inline constexpr u32 mid = 0x804D7A18;      // f64
}  // namespace coll_pool

// The trigonometry unit's constants, by guest address.
namespace trig_pool {
inline constexpr u32 both_set_x = 0x804D7DB0;
inline constexpr u32 both_set_result = 0x804D7DB4;
inline constexpr u32 half_turn = 0x804D7DB8;
inline constexpr u32 x_bound = 0x804D7DBC;
inline constexpr u32 quarter_turn = 0x804D7DC0;
inline constexpr u32 numerator = 0x804D7DC4;
inline constexpr u32 reciprocal_threshold = 0x804D7DD0;
inline constexpr u32 small_threshold = 0x804D7DD4;
}  // namespace trig_pool

// realistic: values a vector unit and an arctangent need; unusual: other
// finite values, so that a port with a value built in shows; nan_payloads: a
// NaN with its own payload in every constant and table entry.
enum class Pool { realistic, unusual, nan_payloads };
inline constexpr Pool kAllPools[] = {Pool::realistic, Pool::unusual, Pool::nan_payloads};
const char* pool_name(Pool pool);
void write_pools(rt::Cpu& cpu, Pool pool);

// Guest memory for records and vectors of the tests, away from everything
// the units read.
inline constexpr u32 kScratch = 0x80480000;

// A lockstep bench with the guest code of the four units, the units named
// registered (the others run as interpreted guest code), the matrix and GX
// ports their callees need, host stand-ins for callees of later waves, and
// the pools.
std::unique_ptr<testing::LockstepBench> bench(std::initializer_list<const char*> units, Pool pool = Pool::realistic);
// A port fixture with the same guest code (the ports find call sites in it),
// the pools, and the units named registered.
std::unique_ptr<testing::PortFixture> fixture(std::initializer_list<const char*> units, Pool pool = Pool::realistic);

// Singles for vectors and arguments.
u32 bits(f32 x);
f32 single(u32 bits);
void put_vec(rt::Cpu& cpu, u32 addr, std::array<f32, 3> v);
void put_vec_bits(rt::Cpu& cpu, u32 addr, std::array<u32, 3> v);
std::array<u32, 3> vec_bits(rt::Cpu& cpu, u32 addr);
std::array<f32, 3> vec(rt::Cpu& cpu, u32 addr);
f32 f32_at(rt::Cpu& cpu, u32 addr);
// f1..f8 set as a single argument arrives: both halves the widened single.
void set_single_arg(rt::Cpu& cpu, u32 fpr, u32 single_bits);
void set_double_arg(rt::Cpu& cpu, u32 fpr, f64 value);
f64 f1(rt::Cpu& cpu);
u32 f1_single(rt::Cpu& cpu);  // the single bits of f1's ps0

// Singles worth a bit-exact check (signed zeros, NaNs with payloads,
// infinities, subnormals, ends of the range, ordinary values) as bits.
std::vector<u32> special_bits();
// Random single bits with a seed.
std::vector<u32> random_bits(u64 seed, std::size_t count);
// Random singles in [lo, hi) with a seed, as bits.
std::vector<u32> random_in(u64 seed, std::size_t count, f64 lo, f64 hi);
// Pairs of vectors as bits: n of any bit pattern (seed), then n with
// components in [-range, range) (seed + 1), alternating.
using VecBits = std::array<u32, 3>;
std::vector<std::array<VecBits, 2>> random_vector_pairs(u64 seed, std::size_t n, f64 range);

// The bytes a write log leaves, whatever the widths of its stores.
class WrittenBytes {
 public:
  explicit WrittenBytes(const mem::WriteLog& log);
  bool written(u32 addr) const;  // any byte of the word at addr
  u32 word(u32 addr) const;      // big-endian; 0 for bytes not written
 private:
  std::map<u32, u8> bytes_;
};

// Checks addr in lockstep once per row in both floating-point modes: `put`
// writes row i's arguments; zero mismatches and no uninitialized reads.
void expect_rows(testing::LockstepBench& bench, u32 addr, std::size_t rows,
                 const std::function<void(rt::Cpu&, std::size_t)>& put, const std::string& what);

}  // namespace korv::game::sub15_tests
