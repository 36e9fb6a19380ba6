// The trophy pedestal's flying piece in lockstep against guest code written
// from its steps, in both floating-point modes: first runs over random
// draws, joint flags and start and target points (a zero step, a NaN and a
// saturating flight time among them), and later runs over counts, positions
// on either side of the target and the end of the flight.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/records/trophy_pedestal.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_figupon_piece_steps_lockstep();

namespace korv::game::ty_figupon_piece_steps_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;
namespace d = trophy_pedestal::data;
namespace m = trophy_pedestal::motion;

constexpr u32 kPiece = 0x80314C5C;
constexpr u32 kMemAlloc = 0x8037F1E4, kInitUserData = 0x80390B68, kRandi = 0x80380580, kRandf = 0x80380528,
              kReqAnim = 0x8036F8BC, kAnim = 0x80370928, kSetRate = 0x8036530C, kClearFlags = 0x80371F9C,
              kMarkDirty = 0x803732E8, kSoundWith = 0x80023870, kSound = 0x800237A8, kGObjFree = 0x80390228;

constexpr u32 kData = 0x80600100;
constexpr u32 kGObj = 0x80650000, kJoint = 0x80640000, kChild = 0x80641000, kRecord = 0x80660000;
constexpr u32 kStart = 0x80610100, kTarget = 0x80610200;  // joints entries 1 and 2
// Literals as words from here on: nine singles, then an 8-byte aligned double at +0x30.
constexpr u32 kConstants = 0x80B50000;
constexpr u32 kRandfNext = 0x80B50200, kRandfValues = 0x80B50210;
constexpr u32 kRecordSlot = 1, kRandiSlot = 2;

void randf(rt::Cpu& c) {
  const u32 n = rt::read32(c, kRandfNext);
  rt::write32(c, kRandfNext, n + 1);
  // Records the call with no arguments. The result goes into f1 afterwards, so the draw is what
  // the caller receives.
  lk::stand_in<kRandf, 0>(c);
  const f64 v = std::bit_cast<f32>(rt::read32(c, kRandfValues + 4 * (n % 2)));
  c.regs.fpr[1] = {v, v};
}

// Fixture that owns the bench and its guest memory. The joints, the record and the literals lie in
// separate blocks, so a case can rewrite one without disturbing the others.
struct TyFiguponPieceStepsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TyFiguponPieceStepsLockstep() {
    bench.load(guest_code_ty_figupon_piece_steps_lockstep());
    bench.register_unit("vantor/ty/tyfigupon");
    // The number after the address matches the integer arguments of the call, such as 4 for the
    // user data call, and the next one is the answer slot. Calls that also take a float, such as
    // kReqAnim, have a final 1.
    bench.register_port(kMemAlloc, lk::stand_in<kMemAlloc, 1, kRecordSlot>, rk::r3);
    bench.register_port(kInitUserData, lk::stand_in<kInitUserData, 4>, rk::none);
    bench.register_port(kRandi, lk::stand_in<kRandi, 1, kRandiSlot>, rk::r3);
    bench.register_port(kRandf, randf, rk::f1);
    bench.register_port(kReqAnim, lk::stand_in<kReqAnim, 1, 0, 1>, rk::none);
    bench.register_port(kAnim, lk::stand_in<kAnim, 1>, rk::none);
    bench.register_port(kSetRate, lk::stand_in<kSetRate, 1, 0, 1>, rk::none);
    bench.register_port(kClearFlags, lk::stand_in<kClearFlags, 2>, rk::none);
    bench.register_port(kMarkDirty, lk::stand_in<kMarkDirty, 1>, rk::none);
    bench.register_port(kSoundWith, lk::stand_in<kSoundWith, 4>, rk::r3);
    bench.register_port(kSound, lk::stand_in<kSound, 3>, rk::r3);
    bench.register_port(kGObjFree, lk::stand_in<kGObjFree, 1>, rk::none);
    rt::Cpu& c = cpu();
    rt::write32(c, 0x804D6EF4, kData);
    rt::write32(c, kData + d::joints + 4, kStart);
    rt::write32(c, kData + d::joints + 8, kTarget);
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kJoint + 0x10, kChild);
    rt::write32(c, kChild + 0x7C, 0x80642000);
    // In order 0, 1, 3, 30, -0.74, -0.72, 0.4, about -0.02667 and 35: the factors and addends of
    // the launch and the flight.
    const u32 singles[] = {0x00000000, 0x3F800000, 0x40400000, 0x41F00000, 0xBF3D70A4,
                           0xBF3851EC, 0x3ECCCCCD, 0xBCDA740E, 0x420C0000};
    for (u32 i = 0; i < 9; ++i) rt::write32(c, kConstants + 4 * i, singles[i]);
    // This double is 2^52 + 2^31, the bias PowerPC code subtracts to turn a signed word into a
    // floating-point number.
    rt::write64(c, kConstants + 0x30, 0x4330000080000000ull);
    lk::set_answer(c, kRecordSlot, kRecord);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void place(u32 j, f32 x, f32 y, f32 z) {
    rt::write32(cpu(), j + 0x38, std::bit_cast<u32>(x));
    rt::write32(cpu(), j + 0x3C, std::bit_cast<u32>(y));
    rt::write32(cpu(), j + 0x40, std::bit_cast<u32>(z));
  }
  // Starts every case from the same state: an empty log, the first draw next, a marked value in
  // each register of the two ranges, such as {21, -35} in f14, and a zero FPSCR. Without the reset
  // of the draws, the result would depend on how many were taken before.
  void check(const char* what) {
    lk::clear_log(cpu());
    rt::write32(cpu(), kRandfNext, 0);
    for (u32 r = 25; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    for (u32 f = 14; f < 32; ++f) cpu().regs.fpr[f] = {1.5 * f, -2.5 * f};
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, what, kPiece, {kGObj});
  }
};

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

TEST_F(TyFiguponPieceStepsLockstep, FirstRuns) {
  struct Case {
    const char* what;
    u32 randi, flags;
    f32 u, w;
    f32 ax, ay, az, bx, by, bz;
  };
  const Case cases[] = {
      {"plain", 14, 0, 0.25f, 0.5f, 10.0f, 1.0f, -4.0f, 2.0f, 15.4f, -20.0f},
      {"dirty already", 0, 0x40, 0.7310f, 0.1234f, 10.1f, 1.3f, -4.7f, 2.2f, 15.9f, -20.3f},
      {"user matrix", 7, 0x00800040, 0.999f, 0.001f, -3.3f, 0.7f, 8.1f, -9.9f, -12.0f, 2.5f},
      {"independent transform", 3, 0x02000000, 0.5f, 0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f},
      {"start on the target: zero steps", 1, 0, 0.0f, 0.0f, 10.0f, 1.0f, -4.0f, 10.0f, 1.0f, -4.0f},
      {"a NaN target height", 2, 0, 0.3f, 0.6f, 10.0f, 1.0f, -4.0f, 2.0f, kNaN, -20.0f},
      {"a flight time that saturates", 2, 0, 0.3f, 0.6f, 10.0f, 1.0f, -4.0f, 2.0f, 3.0e9f, -20.0f},
      {"a flight time just below 2^31", 2, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -2.0e9f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::write32(cpu(), kGObj + 0x2C, 0);
    rt::write32(cpu(), kJoint + 0x14, c.flags);
    lk::set_answer(cpu(), kRandiSlot, c.randi);
    rt::write32(cpu(), kRandfValues, std::bit_cast<u32>(c.u));
    rt::write32(cpu(), kRandfValues + 4, std::bit_cast<u32>(c.w));
    place(kStart, c.ax, c.ay, c.az);
    place(kTarget, c.bx, c.by, c.bz);
    // The launch has to overwrite all three coordinates; 99 is in no case's start or target.
    place(kJoint, 99.0f, 99.0f, 99.0f);
    // A marker in the halfword that takes the low 16 bits of the flight time, so a missing store
    // is seen.
    rt::write16(cpu(), kData + d::timer_b, 0x5A5A);
    check(c.what);
  });
}

// Every case flies towards the same target at (2, -20) in x and z. The steps are negative, so a
// coordinate moves only while it is greater than the target's; one that is equal or smaller stays.
TEST_F(TyFiguponPieceStepsLockstep, LaterRuns) {
  struct Case {
    const char* what;
    u32 left, flags;
    f32 x, y, z;
  };
  const Case cases[] = {
      {"beyond on both axes", 47, 0, 5.0f, 7.5f, -6.0f},
      {"a multiple of 30", 30, 0x40, 5.0f, 7.5f, -6.0f},
      {"-30", u32(-30), 0, 5.0f, 7.5f, -6.0f},
      {"x reached", 12, 0, 2.0f, 7.5f, -6.0f},
      {"x passed", 12, 0x00800000, 1.0f, 7.5f, -6.0f},
      {"z passed", 12, 0, 5.0f, 7.5f, -21.0f},
      {"a NaN x", 12, 0, kNaN, 7.5f, -6.0f},
      {"the end", 0, 0, 5.0f, 7.5f, -6.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    // A non-zero user data word makes this a flight run, with the record below in place of an
    // allocated one.
    rt::write32(cpu(), kGObj + 0x2C, kRecord);
    rt::write32(cpu(), kJoint + 0x14, c.flags);
    rt::write32(cpu(), kRecord + m::frames_left, c.left);
    // Written for each case because a flight run changes the y velocity in the record.
    rt::write32(cpu(), kRecord + m::vel_x, std::bit_cast<u32>(-0.2345f));
    rt::write32(cpu(), kRecord + m::vel_y, std::bit_cast<u32>(0.3f));
    rt::write32(cpu(), kRecord + m::vel_z, std::bit_cast<u32>(-0.1512f));
    rt::write32(cpu(), kRecord + m::accel_y, 0xBCDA740E);
    place(kTarget, 2.0f, 15.4f, -20.0f);
    place(kJoint, c.x, c.y, c.z);
    check(c.what);
  });
}

}  // namespace
}  // namespace korv::game::ty_figupon_piece_steps_lockstep_test
