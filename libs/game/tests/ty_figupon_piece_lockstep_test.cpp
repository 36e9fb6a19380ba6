// The pedestal scene's flying piece in lockstep against guest code written
// from its steps, in both floating-point modes: launches from ordinary,
// coinciding, far, tiny and NaN positions with each dirty-marking rule, and
// flight runs on and past the target, on multiples of thirty and landing.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Compares the piece's proc with the guest code on hand-picked numeric edge cases. The fixture
// wires a GObj, its joint and the start and target joints in guest memory and replaces the engine
// calls by ports. Each case then fills in positions, flags and either random draws or a flight
// record, and check() seeds the registers and runs the comparison. The word at kGObj + 0x2C
// selects the path, so each case writes it before check().
const korv::testing::GuestCode& guest_code_ty_figupon_piece_lockstep();

namespace korv::game::ty_figupon_piece_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kPiece = 0x80314C5C;
constexpr u32 kRecord = 0x80A10000, kData = 0x80A20000, kStart = 0x80A30000, kTarget = 0x80A30100;
constexpr u32 kGObj = 0x80A40000, kJoint = 0x80A41000, kChild = 0x80A42000, kChildAObj = 0x80A43000;
constexpr u32 kAnswers = 0x80A50000;  // Randi's result, two Randf results, the Randf count

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Hands out the same record every time, so each launch overwrites the one before it.
void mem_alloc(rt::Cpu& c) { c.regs.gpr[3] = kRecord; }
void randi(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
// Alternates between the two stored draws by the low bit of the count. A launch case zeroes the
// count first; an odd count left over would swap the x and y draws.
void randf(rt::Cpu& c) {
  const u32 n = rt::read32(c, kAnswers + 12);
  const f64 v = std::bit_cast<f32>(rt::read32(c, kAnswers + 4 + 4 * (n & 1)));
  rt::write32(c, kAnswers + 12, n + 1);
  c.regs.fpr[1] = {v, v};
}
// Shared by the calls whose result is not needed. It leaves the GObj's user data alone too, so the
// cases write that word themselves.
void nothing(rt::Cpu&) {}

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void place(rt::Cpu& c, u32 joint, f32 x, f32 y, f32 z) {
  put(c, joint + 0x38, x);
  put(c, joint + 0x3C, y);
  put(c, joint + 0x40, z);
}

struct TyFiguponPieceLockstep : ::testing::Test {
  TyFiguponPieceLockstep() {
    bench.load(guest_code_ty_figupon_piece_lockstep());
    bench.register_unit("vantor/ty/tyfigupon");
    bench.register_port(0x8037F1E4, mem_alloc, rk::r3);
    bench.register_port(0x80380580, randi, rk::r3);
    bench.register_port(0x80380528, randf, rk::f1);
    for (const u32 a : {0x80388220u, 0x803732E8u, 0x80390B68u, 0x8036F8BCu, 0x8036530Cu, 0x80371F9Cu, 0x80023870u,
                        0x80370928u, 0x800237A8u, 0x80390228u})
      bench.register_port(a, nothing, rk::none);
    rt::Cpu& c = cpu();
    // The proc finds the scene data through this pointer. Offsets 0x14 and 0x18 are entries 1 and
    // 2 of the joint table, the start and the target.
    rt::write32(c, 0x804D6EF4, kData);
    rt::write32(c, kData + 0x14, kStart);
    rt::write32(c, kData + 0x18, kTarget);
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kJoint + 0x10, kChild);
    rt::write32(c, kChild + 0x7C, kChildAObj);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Gives the upper general and floating registers distinct values before the run, such as
  // 0x0E0E0E0E in r14 and {-12, 6} in f24, so that a register which is lost or mixed up does not
  // pass for another. A zero FPSCR means rounding to nearest, no exceptions enabled and no sticky
  // flags from the previous case.
  void check(const char* what) {
    rt::Cpu& c = cpu();
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
    for (u32 r = 24; r < 32; ++r) c.regs.fpr[r] = {-0.5 * r, 0.25 * r};
    c.regs.fpscr = 0;
    testing::expect_clean_check(bench, counts, what, kPiece, {kGObj});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST_F(TyFiguponPieceLockstep, LaunchesFromEveryKindOfStart) {
  struct Case {
    const char* what;
    u32 frame;
    f32 u, w;
    f32 ax, ay, az, bx, by, bz;
    u32 flags;
  };
  const Case cases[] = {
      {"ordinary", 7, 0.5f, 0.25f, 10.0f, 20.0f, -4.0f, 1.0f, 2.0f, -10.0f, 0},
      {"odd randoms", 14, 0.3337f, 0.9999f, 12.7f, 31.1f, 5.3f, -3.9f, -8.25f, -1.1f, 0x40},
      {"on the target", 0, 0.0f, 0.0f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f, 0x00800040},
      {"the target beyond the start", 3, 0.75f, 0.1f, -5.0f, -5.0f, -5.0f, 50.0f, 60.0f, 70.0f, 0x02000000},
      {"a far drop saturates", 1, 0.5f, 0.5f, 0.0f, 3e9f, 0.0f, 1.0f, -3e9f, 1.0f, 0},
      {"tiny differences", 2, 1e-7f, 3e-8f, 1e-30f, 1e-38f, 0.0f, 2e-30f, 1.5e-38f, -1e-39f, 0x00800000},
      {"a NaN start", 5, 0.5f, 0.5f, kNaN, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 0},
      {"a NaN target", 5, 0.5f, 0.5f, 1.0f, 1.0f, 2.0f, 3.0f, kNaN, kNaN, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    rt::write32(c, kGObj + 0x2C, 0);
    rt::write32(c, kAnswers, k.frame);
    put(c, kAnswers + 4, k.u);
    put(c, kAnswers + 8, k.w);
    rt::write32(c, kAnswers + 12, 0);
    place(c, kStart, k.ax, k.ay, k.az);
    place(c, kTarget, k.bx, k.by, k.bz);
    // Values that no case launches from, so a translate store that is left out shows.
    place(c, kJoint, 99.0f, 98.0f, 97.0f);
    rt::write32(c, kJoint + 0x14, k.flags);
    check(k.what);
  });
}

TEST_F(TyFiguponPieceLockstep, FliesAlongTheArcAndLands) {
  struct Case {
    const char* what;
    u32 frames;
    f32 vx, vy, vz, ay;
    f32 x, y, z;   // the piece's
    f32 bx, bz;    // the target's
    u32 flags;
  };
  const Case cases[] = {
      {"beyond on both axes", 47, -0.35f, 0.4f, -0.2f, -0.0266666673f, 5.0f, 3.0f, -2.0f, 1.0f, -10.0f, 0},
      {"a multiple of thirty", 60, -0.35f, 0.1f, -0.2f, -0.0266666673f, 5.0f, 3.0f, -2.0f, 1.0f, -10.0f, 0x40},
      {"on the target's x", 12, -0.35f, -0.3f, -0.2f, -0.0266666673f, 1.0f, 3.0f, -2.0f, 1.0f, -10.0f, 0},
      {"past both", 3, -0.35f, -1.0f, -0.2f, -0.0266666673f, 0.5f, 3.0f, -12.0f, 1.0f, -10.0f, 0x02000000},
      {"a NaN position", 9, -0.35f, 0.2f, -0.2f, -0.0266666673f, kNaN, 3.0f, kNaN, 1.0f, -10.0f, 0},
      {"the landing", 0, -0.35f, 0.2f, -0.2f, -0.0266666673f, 5.0f, 3.0f, -2.0f, 1.0f, -10.0f, 0},
      {"a negative count", 0xFFFFFFFF, -0.35f, 0.2f, -0.2f, -0.0266666673f, 5.0f, 3.0f, -2.0f, 1.0f, -10.0f, 0},
      {"the count -30", 0xFFFFFFE2, -0.35f, 0.2f, -0.2f, -0.0266666673f, 5.0f, 3.0f, -2.0f, 1.0f, -10.0f, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    rt::write32(c, kGObj + 0x2C, kRecord);
    rt::write32(c, kRecord + 0x08, k.frames);
    put(c, kRecord + 0x40, k.vx);
    put(c, kRecord + 0x44, k.vy);
    put(c, kRecord + 0x48, k.vz);
    put(c, kRecord + 0x50, k.ay);
    place(c, kJoint, k.x, k.y, k.z);
    // The target's height matters only at launch, where it sets the flight time; a flight run
    // compares x and z.
    place(c, kTarget, k.bx, 0.0f, k.bz);
    rt::write32(c, kJoint + 0x14, k.flags);
    check(k.what);
  });
}

}  // namespace
}  // namespace korv::game::ty_figupon_piece_lockstep_test
