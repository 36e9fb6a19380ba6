// The mother-ship stage's trellion scheduler reset and trellion platform
// update in lockstep against guest code written from their steps, in both
// floating-point modes: the draw site for each order of the delay bounds and
// the conversions of unusual bounds; the plane snap, the angle fold through
// double sums rounded to single, the flag step called through a register,
// the dirty rule and the scale products; the block-dispatched background
// lookup over the three objects' bands, the moving-line test over stages,
// lines and joints, and the three background objects' per-frame process over
// pause, stop, pass states, thresholds and joint flags; and the stage's load
// and wind-down with their call sites; the trellion scheduler's per-frame
// step over its modes, with the draw sites of the delay's two orders; the
// map-object creator over its table entries, the start callback called
// through a register; the block-dispatched lookup under the camera's
// interest point, the initial layout of the three background objects and
// their chain step and layout from a scene value; the mother ship's excursion
// drive at rest, outward and on its return, and its drift; the surface test
// and the camera bound.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Each function hands out one block of guest code for the bench to run against the port. The first
// five are loaded into each bench by bench_with_stand_ins, the others only by the tests that check
// them.
const korv::testing::GuestCode& guest_code_stage_grpelvorn_reset_lockstep();
const korv::testing::GuestCode& guest_code_stage_grpelvorn_platform_lockstep();
const korv::testing::GuestCode& guest_code_stage_grpelvorn_lookup_lockstep();
const korv::testing::GuestCode& guest_code_stage_grpelvorn_line_lockstep();
const korv::testing::GuestCode& guest_code_stage_grpelvorn_scroll_lockstep();
const korv::testing::GuestCode& guest_code_stage_grpelvorn_stage_lockstep();
const korv::testing::GuestCode& guest_code_stage_grpelvorn_scheduler_lockstep();
const korv::testing::GuestCode& guest_code_stage_grpelvorn_create_lockstep();
const korv::testing::GuestCode& guest_code_stage_grpelvorn_camera_lookup_lockstep();
const korv::testing::GuestCode& guest_code_stage_grpelvorn_layout_lockstep();
const korv::testing::GuestCode& guest_code_stage_grpelvorn_chain_lockstep();
const korv::testing::GuestCode& guest_code_stage_grpelvorn_scene_layout_lockstep();
const korv::testing::GuestCode& guest_code_stage_grpelvorn_excursion_lockstep();
const korv::testing::GuestCode& guest_code_stage_grpelvorn_surface_lockstep();
const korv::testing::GuestCode& guest_code_stage_grpelvorn_drift_lockstep();

namespace korv::game::pelvorn_lockstep {
namespace {

constexpr u32 kReset = 0x801DCCFC, kPlatform = 0x801DE568;
// The unit reaches its parameters through a pointer word, so the tests fill fields at offsets from
// kParam and the bench stores that address in the pointer.
constexpr u32 kParamPtr = 0x804D69A0, kParam = 0x80B60000;
// Entry i of both arrays belongs to the same trellion slot. Each holds three words, with three
// words of types between them at 0x803E1D74.
constexpr u32 kGobjs = 0x803E1D68, kGroups = 0x803E1D80;
// Words the stand-ins answer from.
constexpr u32 kStageWord = 0x80B70000, kScaleWord = 0x80B70004;
// The object under test, its record and its root joint, 0x1000 bytes apart. A test links them by
// writing kRec at +0x2C and kRoot at +0x28 of the object.
constexpr u32 kObj = 0x80B40000, kRec = 0x80B41000, kRoot = 0x80B42000;

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Guest memory is written in words, so floats go in as their bit patterns, which also keeps a
// NaN's bits as they are.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void stage_id(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kStageWord); }
// A draw below its bound that depends on the bound.
void randi(rt::Cpu& c) {
  // The bound has to be logged before r3 is replaced by the answer. A bound of 19 answers 6 and
  // one of 20 also 6, so the log is what tells close bounds apart.
  testing::logged_stand_in<1, 1, false>(c);
  c.regs.gpr[3] = c.regs.gpr[3] / 3;
}
void stage_scale(rt::Cpu& c) {
  // The single is widened without rounding and put in both halves of the register pair.
  const f64 s = std::bit_cast<f32>(rt::read32(c, kScaleWord));
  c.regs.fpr[1] = {s, s};
}

// Map objects from a table of GObjs the test fills; the line's joint from a
// word.
constexpr u32 kMapTable = 0x80B70100, kJointWord = 0x80B70008;
// The mask keeps the index inside the 32 words of the table, and a table word of 0 stands for an
// absent object.
void map_gobj(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kMapTable + 4 * (c.regs.gpr[3] & 31)); }
void line_joint(rt::Cpu& c) {
  // The line number is logged first because r3 then receives the joint.
  testing::logged_stand_in<10, 1, false>(c);
  c.regs.gpr[3] = rt::read32(c, kJointWord);
}

void bench_with_stand_ins(testing::LockstepBench& b) {
  b.load(guest_code_stage_grpelvorn_reset_lockstep());
  b.load(guest_code_stage_grpelvorn_platform_lockstep());
  b.load(guest_code_stage_grpelvorn_lookup_lockstep());
  b.load(guest_code_stage_grpelvorn_line_lockstep());
  b.load(guest_code_stage_grpelvorn_scroll_lockstep());
  b.register_unit("vantor/gr/grpelvorn");
  b.register_port(0x80225194, stage_id, rt::return_kind::r3);
  b.register_port(0x80380580, randi, rt::return_kind::r3);
  b.register_port(0x80057BC0, testing::logged_stand_in<2, 1, false>, rt::return_kind::none);
  b.register_port(0x801C4A08, testing::logged_stand_in<3, 1, false>, rt::return_kind::none);
  b.register_port(0x80371D9C, testing::logged_stand_in<4, 2, false>, rt::return_kind::none);
  b.register_port(0x80371F9C, testing::logged_stand_in<5, 2, false>, rt::return_kind::none);
  b.register_port(0x80388220, testing::logged_stand_in<6, 3, false>, rt::return_kind::none);
  b.register_port(0x803732E8, testing::logged_stand_in<7, 1, false>, rt::return_kind::none);
  b.register_port(0x801C0498, stage_scale, rt::return_kind::f1);
  b.register_port(0x801C2FE0, testing::logged_stand_in<8, 1, false>, rt::return_kind::r3);
  b.register_port(0x801C2BA4, map_gobj, rt::return_kind::r3);
  b.register_port(0x80056B6C, line_joint, rt::return_kind::r3);
  b.register_port(0x803456A8, testing::logged_stand_in<9, 1, false>, rt::return_kind::none);
  // The chain step belongs to the unit itself. Replacing it here lets the background frames be
  // checked up to the call without running the creation behind it.
  b.register_port(0x801E03C8, testing::logged_stand_in<11, 2, false>, rt::return_kind::r3);
  rt::write32(b.cpu(), kParamPtr, kParam);
  // These are the small-data bases of the PowerPC embedded convention. Constants reached through
  // r2 are set up by the tests at negative offsets from this value, such as 0x804DF9E0 - 0x100, so
  // both must be set before guest code runs.
  b.cpu().regs.gpr[2] = 0x804DF9E0;
  b.cpu().regs.gpr[13] = 0x804DB6A0;
}

// The two bounds go to +0x3C and +0x40 of the parameters, in that order.
struct ResetCase {
  std::string what;
  u32 stage;
  f32 first, second;
};

// The bounds are floats that get converted to integers: 12.9 and 12.1 count as equal because both
// truncate to 12. The NaN and the values of 3.0e9 in size, which do not fit 32 signed bits, check
// that the port converts such input as the PowerPC instruction does.
TEST(PelvornLockstep, ResetOverStagesAndDelayBounds) {
  const ResetCase cases[] = {
      {"squadron 233", 233, 10.7f, 30.2f},
      {"squadron 71", 71, 10.7f, 30.2f},
      {"single, rising bounds", 14, 10.7f, 30.2f},
      {"single, falling bounds", 14, 30.2f, 10.7f},
      {"single, equal bounds", 14, 12.9f, 12.1f},
      {"single, negative bounds", 70, -30.9f, -2.5f},
      {"single, falling negative bounds", 70, -2.5f, -30.9f},
      {"NaN bound", 14, kNaN, 40.0f},
      {"saturated bounds", 14, 3.0e9f, -3.0e9f},
      {"stage -1", 0xFFFFFFFF, 1.0f, 4.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const ResetCase& c) {
    testing::LockstepBench b;
    std::map<u32, u64> checked;
    bench_with_stand_ins(b);
    rt::Cpu& cpu = b.cpu();
    rt::write32(cpu, kStageWord, c.stage);
    rt::write32(cpu, kParam + 0x3C, bits(c.first));
    rt::write32(cpu, kParam + 0x40, bits(c.second));
    // Nine words cover the three arrays of GObjs, types and groups, which lie one after the other.
    // Each gets its own nonzero value, so a cleared word differs from one left alone.
    for (u32 i = 0; i < 9; ++i) rt::write32(cpu, kGobjs + 4 * i, 0x80C00000 + i);
    // The squadron word starts at a value that is neither 0 nor 1, so storing either of them is a
    // visible change.
    rt::write32(cpu, 0x804D69B0, 0x55);
    testing::expect_clean_check(b, checked, c.what, kReset, {});
  });
}

// The angle, depth and joint flags vary by case, while scale and factor feed the scale product. A
// trellion of 0 means that the slot's object is gone.
struct PlatformCase {
  std::string what;
  u32 trellion;
  f32 z, angle;
  u32 flags;
  f32 scale, factor;
};

// The depths lie on both sides of 10 in size, where the plane snap changes: 10 and -10 count as
// far, 9.5 and -9.99 as near. The angles need no fold, one fold or many, and some sit right at a
// limit.
TEST(PelvornLockstep, PlatformUpdate) {
  // The single nearest to pi is slightly larger than pi in double precision, so a comparison with
  // the wrong one of the two would decide this case differently.
  const f32 pi_single = std::bit_cast<f32>(0x40490FDBu);
  const f32 sixty = 1.0471975803375244f;
  const PlatformCase cases[] = {
      {"gone", 0, 1.0f, 0.5f, 0, 1.0f, 1.0f},
      {"far in front", 0x80C00000, 10.0f, 7.0f, 0, 1.0f, 2.0f},
      {"far behind", 0x80C00000, -10.0f, 0.25f, 0, 1.0f, 2.0f},
      {"NaN depth", 0x80C00000, kNaN, 0.25f, 0, 1.0f, 2.0f},
      {"near, level", 0x80C00000, 9.5f, 0.25f, 0, 1.1f, 1.3f},
      {"near behind, steep", 0x80C00000, -9.99f, -1.5f, 0, 1.1f, 1.3f},
      {"fold down once", 0x80C00000, 0.5f, 7.0f, 0, 1.0f, 1.0f},
      {"fold up once", 0x80C00000, -0.5f, -7.0f, 0, 1.0f, 1.0f},
      {"fold down, odd value", 0x80C00000, 0.5f, 4.1234567f, 0, 1.0f, 1.0f},
      {"fold up, odd value", 0x80C00000, 0.5f, -13.37f, 0, 1.0f, 1.0f},
      {"fold many times", 0x80C00000, 0.5f, 99.99f, 0, 1.0f, 1.0f},
      {"single pi", 0x80C00000, 0.5f, pi_single, 0, 1.0f, 1.0f},
      {"minus single pi", 0x80C00000, 0.5f, -pi_single, 0, 1.0f, 1.0f},
      {"sixty degrees", 0x80C00000, 0.5f, sixty, 0, 1.0f, 1.0f},
      {"just under sixty degrees", 0x80C00000, 0.5f, -std::nextafter(sixty, 0.0f), 0, 1.0f, 1.0f},
      {"NaN angle", 0x80C00000, 0.5f, kNaN, 0, 1.0f, 1.0f},
      {"dirty already", 0x80C00000, 0.5f, 0.1f, 0x40, 1.0f, 1.0f},
      {"dirty bit and recompute bit", 0x80C00000, 0.5f, 0.1f, 0x00800040, 1.0f, 1.0f},
      {"no dirty marking", 0x80C00000, 0.5f, 0.1f, 0x02000000, 1.0f, 1.0f},
      {"rounding scale", 0x80C00000, 30.0f, 0.1f, 0, 1.0000001f, 0.33333334f},
      {"huge scale", 0x80C00000, 30.0f, 0.1f, 0, 3.0e38f, 2.0f},
  };
  // A fresh bench for each case keeps memory written by one case out of the next.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const PlatformCase& c) {
    testing::LockstepBench b;
    std::map<u32, u64> checked;
    bench_with_stand_ins(b);
    rt::Cpu& cpu = b.cpu();
    rt::write32(cpu, kObj + 0x2C, kRec);
    rt::write32(cpu, kObj + 0x28, kRoot);
    // The record selects slot 2, hence the writes at +8 of both arrays. The slot's group 3 in turn
    // selects the word at +12 of the table at 0x803E2190.
    rt::write32(cpu, kRec + 200, 2);
    rt::write32(cpu, kGobjs + 8, c.trellion);
    rt::write32(cpu, kGroups + 8, 3);
    rt::write32(cpu, 0x803E2190 + 12, 0x8000002A);
    rt::write32(cpu, kRec + 220, bits(c.angle));
    rt::write32(cpu, kRec + 224, bits(-12.5f));
    rt::write32(cpu, kRec + 228, bits(130.25f));
    rt::write32(cpu, kRec + 232, bits(c.z));
    rt::write32(cpu, kRoot + 0x14, c.flags);
    rt::write32(cpu, kScaleWord, bits(c.scale));
    // The product with the stage scale has to round as a single. In the huge case 3.0e38 * 2
    // exceeds the largest single and becomes infinite.
    rt::write32(cpu, kParam + 112, bits(c.factor));
    testing::expect_clean_check(b, checked, c.what, kPlatform, {kObj});
  });
}

// Used by both background lookups, the one given a position and the one that asks the camera.
// Clearing eight removes object 8 from the map table.
struct LookupCase {
  std::string what;
  f32 x;
  bool eight = true;
  f32 scale = 1.1f;
};

// With scale 1.1 the half-lengths are 0.3 * 1.1 * 1234.5 = 407.385 for 8 and 9 and 950.565 for 4.
// The bands are thus about -407.4 to 407.4 for 8, -1207.4 to -392.6 for 9 and 349.4 to 2250.6 for
// 4. An X of 360 lies in two of them, so there the order of the tests decides.
TEST(PelvornLockstep, BackgroundUnderAPosition) {
  constexpr u32 kPosition = 0x80B50000;
  const LookupCase cases[] = {
      {"middle of 8", 0.0f},
      {"inside 8 near its right edge", 407.0f},
      {"overlap of 8 and 4: 8 first", 360.0f},
      {"only 4", 420.0f},
      {"inside 9", -900.0f},
      {"left edge region of 9", -1207.3f},
      {"none covers it", -5000.0f},
      {"NaN", kNaN},
      {"8 absent, inside 9", -900.0f, false},
      {"8 absent, where 8 would be", 0.0f, false},
      {"rounding scale", 407.385f, true, 1.0000001f},
      {"huge scale", 10.0f, true, 3.0e38f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const LookupCase& c) {
    testing::LockstepBench b;
    std::map<u32, u64> checked;
    bench_with_stand_ins(b);
    rt::Cpu& cpu = b.cpu();
    rt::write32(cpu, 0x804DB1E8, bits(0.3f));
    rt::write32(cpu, 0x804DB1EC, bits(1234.5f));
    rt::write32(cpu, 0x804DB1F4, bits(0.7f));
    rt::write32(cpu, kScaleWord, bits(c.scale));
    // Table slots follow the object numbers, while the GObjs lie 0x1000 apart in the order of this
    // list, each with its joint 0x800 further on.
    const u32 objects[] = {8, 9, 4};
    const f32 xs[] = {0.0f, -800.0f, 1300.0f};
    for (u32 i = 0; i < 3; ++i) {
      const u32 gobj = 0x80B30000 + 0x1000 * i;
      rt::write32(cpu, kMapTable + 4 * objects[i], i == 0 && !c.eight ? 0 : gobj);
      rt::write32(cpu, gobj + 0x28, gobj + 0x800);
      rt::write32(cpu, gobj + 0x800 + 0x38, bits(xs[i]));
    }
    rt::write32(cpu, kPosition, bits(c.x));
    testing::expect_clean_check(b, checked, c.what, 0x801E0A74, {kPosition});
  });
}

// Stage 0x8000000E differs from 14 only in its top bit, and some lines and joints are negative as
// signed words, so a comparison of too few bits or of the wrong sign would show. No floats take
// part, so one pass per case is enough.
TEST(PelvornLockstep, MovingLineOverStagesLinesAndJoints) {
  struct Case {
    u32 stage, line, joint;
  };
  std::vector<Case> cases = {{15, 3, 0},          {0x8000000E, 3, 0},  {14, 0xFFFFFFFF, 0}, {14, 0xFFFFFFFE, 0},
                             {14, 3, 0xFFFFFFFF}, {14, 3, 0x80000002}, {14, 3, 0x80000007}};
  // Runs through the joints 0 to 9 one by one, so both edges of any accepted range among them are
  // crossed.
  for (u32 j = 0; j <= 9; ++j) cases.push_back({14, 3, j});
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("stage {} line {:#x} joint {:#x}", c.stage, c.line, c.joint));
    testing::LockstepBench b;
    std::map<u32, u64> checked;
    bench_with_stand_ins(b);
    rt::Cpu& cpu = b.cpu();
    rt::write32(cpu, 0x8049E750, c.stage);
    rt::write32(cpu, kJointWord, c.joint);
    // Only r3 carries an argument; the other registers get distinct values so that they cannot
    // pass for zeros.
    for (const u32 r : {4u, 5u, 6u, 7u}) cpu.regs.gpr[r] = 0xA5A50000 + r;
    testing::expect_clean_check(b, checked, "", 0x801E2D90, {c.line});
  }
}

// The pause and stop bytes, the pass state and X decide how far a frame gets. The step goes to
// +0x88 of the parameters and the excursion into the mother ship's record.
struct ScrollCase {
  std::string what;
  u8 pause, stopped;
  u8 pass;
  f32 x, step;
  u32 flags = 0;
  f32 excursion = -12.5f;
};

TEST(PelvornLockstep, BackgroundObjectsFrame) {
  // Half-lengths 0.3 * 1.1 * 1000 (8, 9) and 0.7 * 1.1 * 1000 (4); first
  // threshold addend 100, second 900.
  const ScrollCase cases[] = {
      {"paused", 1, 0, 0, 0.0f, 2.5f},
      {"stopped", 0, 0x80, 0, 0.0f, 2.5f},
      {"other stop bits", 0, 0x7F, 0, 0.0f, 2.5f},
      {"pass 0 below", 0, 0, 0, 0.0f, 2.5f},
      {"pass 0 reaches the first threshold", 0, 0, 0, 428.0f, 2.5f},
      {"pass 0 far past", 0, 0, 0, 5000.0f, 2.5f},
      {"pass 1 below", 0, 0, 1, 428.0f, 2.5f},
      {"pass 1 reaches the second threshold", 0, 0, 1, 1228.0f, 2.5f},
      {"pass 1 far past", 0, 0, 1, 9000.0f, 2.5f},
      {"pass 2", 0, 0, 2, 9000.0f, 2.5f},
      {"pass -1", 0, 0, 0xFF, 9000.0f, 2.5f},
      {"pass 0x80", 0, 0, 0x80, 9000.0f, 2.5f},
      {"NaN X", 0, 0, 0, kNaN, 2.5f},
      {"NaN step at pass 1", 0, 0, 1, 0.0f, kNaN},
      {"no dirty marking", 0, 0, 0, 0.0f, 2.5f, 0x02000000},
      {"dirty already", 0, 0, 0, 0.0f, 2.5f, 0x40},
      {"dirty bit with recompute bit", 0, 0, 0, 0.0f, 2.5f, 0x00800040},
      {"rounding step", 0, 0, 0, 0.1f, 0.2f, 0, 1.0000001f},
      {"no excursion", 0, 0, 0, 0.0f, 2.5f, 0, 0.0f},
  };
  // The per-frame processes of the three objects run over the same cases. The first reads its stop
  // flag at +0xE0, the other two at +0xC6.
  const u32 members[] = {0x801DFC98, 0x801DFF20, 0x801E01A8};
  for (const u32 member : members) {
    SCOPED_TRACE(fmt::format("{:#010x}", member));
    both_fp_modes::for_cases_in_both_fp_modes(cases, [member](const ScrollCase& c) {
      testing::LockstepBench b;
      std::map<u32, u64> checked;
      bench_with_stand_ins(b);
      rt::Cpu& cpu = b.cpu();
      // Five consecutive words. For 8 and 9 the thresholds are 100 + 330 = 430 and 900 + 330 =
      // 1230, so starting X values of 428 and 1228 pass them with one step of 2.5. For 4 they are
      // 870 and 1670, which the far-past cases exceed.
      const f32 constants[] = {100.0f, 0.3f, 1000.0f, 900.0f, 0.7f};
      for (u32 i = 0; i < 5; ++i) rt::write32(cpu, 0x804DB1E4 + 4 * i, bits(constants[i]));
      rt::write32(cpu, kScaleWord, bits(1.1f));
      rt::write32(cpu, kParam + 0x88, bits(c.step));
      // The mother ship, map object 3, with its excursion offset.
      rt::write32(cpu, kMapTable + 4 * 3, 0x80B38000);
      rt::write32(cpu, 0x80B38000 + 0x2C, 0x80B38800);
      rt::write32(cpu, 0x80B38800 + 0xD0, bits(c.excursion));
      rt::write32(cpu, kObj + 0x2C, kRec);
      rt::write32(cpu, kObj + 0x28, kRoot);
      rt::write8(cpu, kRec + 0xC4, c.pause);
      rt::write8(cpu, kRec + 0xC5, c.pass);
      // The byte at the other offset is set to 0x80 in each case, so a process that read the wrong
      // one would stop where it should move.
      rt::write8(cpu, kRec + (member == 0x801DFC98 ? 0xE0 : 0xC6), c.stopped);
      rt::write8(cpu, kRec + (member == 0x801DFC98 ? 0xC6 : 0xE0), 0x80);  // the other member's flag
      rt::write32(cpu, kRoot + 0x14, c.flags);
      rt::write32(cpu, kRoot + 0x38, bits(c.x));
      rt::write32(cpu, kRoot + 0x3C, bits(77.0f));
      testing::expect_clean_check(b, checked, c.what, member, {kObj});
    });
  }
}

// A map object created from the unit's table: a GObj of its own per index,
// with a record.
void create_map_object(rt::Cpu& c) {
  testing::logged_stand_in<12, 1, false>(c);
  const u32 gobj = 0x80B20000 + 0x100 * (c.regs.gpr[3] & 31);
  rt::write32(c, gobj + 0x2C, gobj + 0x40);
  c.regs.gpr[3] = gobj;
}
// The same address that the bench stores in the parameter pointer.
void parameter_block(rt::Cpu& c) { c.regs.gpr[3] = kParam; }

// Extends the common bench for the load and wind-down tests, so it must run before a test writes
// its own words.
void stage_bench(testing::LockstepBench& b) {
  bench_with_stand_ins(b);
  b.load(guest_code_stage_grpelvorn_stage_lockstep());
  b.register_port(0x801DD534, create_map_object, rt::return_kind::r3);
  // The scheduler reset has its own test, so the load is checked only for calling it.
  b.register_port(0x801DCCFC, testing::logged_stand_in<13, 0, false>, rt::return_kind::none);
  b.register_port(0x801C49F8, parameter_block, rt::return_kind::r3);
  b.register_port(0x801C39C0, testing::logged_stand_in<14, 0, false>, rt::return_kind::none);
  b.register_port(0x801C3BB4, testing::logged_stand_in<15, 0, false>, rt::return_kind::none);
  b.register_port(0x80011A50, testing::logged_point_stand_in<16, 2, 3>, rt::return_kind::r3);
  b.register_port(0x801C53EC, testing::logged_stand_in<17, 1, false>, rt::return_kind::none);
  rt::Cpu& cpu = b.cpu();
  // The constants the guest code loads relative to r2, in the order of their offsets from -0x100.
  const u32 pool[] = {bits(1.0f), bits(0.0f), 0x3F860A92, bits(-100000.0f), bits(100000.0f)};
  for (u32 i = 0; i < 5; ++i) rt::write32(cpu, 0x804DF9E0 - 0x100 + 4 * i, pool[i]);
  rt::write32(cpu, 0x803B8090, bits(12.5f));
  rt::write32(cpu, 0x803B8094, bits(-7.0f));
  // A NaN with extra bits set, so that a changed bit pattern is noticed where an ordinary number
  // could be rounded back to the same value.
  rt::write32(cpu, 0x803B8098, 0x7FC00001);
}

TEST(PelvornLockstep, StageLoad) {
  // Bit 0x08 is clear in 0x00 and 0xF3 and set in 0x08 and 0xFF, so it is tried in both states
  // with the other bits mostly clear and mostly set.
  for (const u8 flags : {u8{0x00}, u8{0x08}, u8{0xFF}, u8{0xF3}}) {
    SCOPED_TRACE(int(flags));
    testing::LockstepBench b;
    std::map<u32, u64> checked;
    stage_bench(b);
    rt::write8(b.cpu(), 0x8049E754, flags);
    testing::expect_clean_check(b, checked, "load", 0x801DD350, {});
  }
}

TEST(PelvornLockstep, StageWindDown) {
  // All present, none present, and two alternating sets, so each of the four objects is seen both
  // there and missing, independently of its neighbours.
  const u32 present_sets[][4] = {{1, 1, 1, 1}, {0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}};
  for (const auto& present : present_sets) {
    testing::LockstepBench b;
    std::map<u32, u64> checked;
    stage_bench(b);
    const u32 ids[] = {11, 8, 9, 4};
    for (u32 i = 0; i < 4; ++i)
      rt::write32(b.cpu(), kMapTable + 4 * ids[i], present[i] ? 0x80B10000 + 0x100 * ids[i] : 0);
    // Starts nonzero so that clearing the word is a visible change.
    rt::write32(b.cpu(), 0x804D69AC, 1);
    testing::expect_clean_check(b, checked, "wind-down", 0x801DD478, {});
  }
}

// Draws that run through the range, so that every type loop ends; the zone
// test answers a sequence the test writes and logs the X it was handed.
constexpr u32 kDrawCount = 0x80B70010, kZoneNext = 0x80B70014, kZoneAnswers = 0x80B70020, kRandfWord = 0x80B7000C;
// Takes the place of the fixed draw, which would hand a loop waiting for another type the same
// number for good. The counter in guest memory moves on with each draw.
void randi_cycle(rt::Cpu& c) {
  testing::logged_stand_in<18, 1, false>(c);
  const u32 n = rt::read32(c, kDrawCount);
  rt::write32(c, kDrawCount, n + 1);
  // For a bound of 3 the draws run 0, 2, 1 and repeat; a bound that is not a multiple of 5 has all
  // its values reached. A bound of 0 is answered with 0 to avoid dividing by it.
  c.regs.gpr[3] = c.regs.gpr[3] == 0 ? 0 : (n * 5 + 3) % c.regs.gpr[3];
}
void zone(rt::Cpu& c) {
  testing::logged_point_stand_in<19, 0, 3>(c);
  const u32 i = rt::read32(c, kZoneNext);
  rt::write32(c, kZoneNext, i + 1);
  // The answers are read in turn and wrap after four words. A case sets the first two: one for the
  // first position tried and one for the retry.
  c.regs.gpr[3] = rt::read32(c, kZoneAnswers + 4 * (i & 3));
}
// Unlike the integer draw this one stays the same throughout a case, so it can be set exactly at
// the launch threshold.
void randf_word(rt::Cpu& c) {
  const f64 r = std::bit_cast<f32>(rt::read32(c, kRandfWord));
  c.regs.fpr[1] = {r, r};
}

// A GObj of 0 marks a free slot. The zones answer the position tests, group0 is the group of slot
// 0, and the two bounds give the range of the next delay.
struct SchedulerCase {
  std::string what;
  u32 stage, squadron;
  std::array<u32, 3> gobjs, types;
  u32 group0, timer;
  std::array<u32, 2> zones;
  f32 randf = 0.9f;
  f32 bound44 = 40.6f, bound48 = 25.3f;
};

// A timer of 5 or 3 is still counting, while 1, 0 and a negative value are due. With the default
// bounds, called rising, the word at +0x48 is the smaller one, so rising and falling are to be
// read from +0x48 to +0x44.
TEST(PelvornLockstep, SchedulerStep) {
  constexpr u32 g = 0x80B10000;
  const SchedulerCase cases[] = {
      {"stage 70", 70, 1, {g, g, g}, {1, 2, 3}, 1, 5, {0, 0}},
      {"squadron, all flying", 14, 1, {g, g, g}, {1, 2, 3}, 1, 5, {0, 0}},
      {"squadron, counting", 14, 1, {g, 0, g}, {1, 2, 3}, 1, 5, {0, 0}},
      {"squadron, no escort elsewhere", 14, 1, {g, 0, 0}, {10, 0, 5}, 1, 1, {0, 0}},
      {"squadron, escort elsewhere, free", 14, 1, {g, 0, g}, {3, 0, 12}, 1, 1, {0, 0}},
      {"squadron, escort elsewhere, freed by the retry", 14, 1, {g, 0, g}, {3, 0, 12}, 1, 0, {9, 0}},
      {"squadron, escort elsewhere, blocked", 14, 1, {g, 0, g}, {3, 11, 12}, 1, 0xFFFFFFF0, {4, 9}},
      {"single, flying, rising bounds", 14, 0, {g, 0, 0}, {3, 0, 0}, 1, 5, {0, 0}},
      {"single, flying, falling bounds", 14, 0, {g, 0, 0}, {3, 0, 0}, 1, 5, {0, 0}, 0.9f, 10.0f, 30.5f},
      {"single, flying, equal bounds", 14, 0, {g, 0, 0}, {3, 0, 0}, 1, 5, {0, 0}, 0.9f, 12.0f, 12.9f},
      {"single, counting", 14, 0, {0, g, g}, {3, 0, 0}, 1, 3, {0, 0}},
      {"single, launch from a free position", 14, 0, {0, g, g}, {3, 0, 0}, 1, 1, {0, 0}},
      {"single, launch after group 4", 14, 0, {0, g, g}, {3, 0, 0}, 4, 1, {4, 4}},
      {"single, launch freed by the retry", 14, 0, {0, g, g}, {1, 0, 0}, 2, 0, {9, 2}, 0.2f},
      {"single, threshold equal to the draw", 14, 0, {0, g, g}, {1, 0, 0}, 2, 0, {9, 9}, 0.5f},
      {"single, NaN draw", 14, 0, {0, g, g}, {1, 0, 0}, 2, 0, {0, 0}, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const SchedulerCase& c) {
    testing::LockstepBench b;
    std::map<u32, u64> checked;
    bench_with_stand_ins(b);
    b.load(guest_code_stage_grpelvorn_scheduler_lockstep());
    // Registered after the common bench, so these replace its fixed draw and the unit's own
    // position lookup.
    b.register_port(0x80380580, randi_cycle, rt::return_kind::r3);
    b.register_port(0x801E0A74, zone, rt::return_kind::r3);
    b.register_port(0x80380528, randf_word, rt::return_kind::f1);
    b.register_port(0x801DD534, create_map_object, rt::return_kind::r3);
    rt::Cpu& cpu = b.cpu();
    // This constant directly follows the five words that stage_bench sets up.
    rt::write32(cpu, 0x804DF9E0 - 0x100 + 20, bits(300.0f));
    rt::write32(cpu, kStageWord, c.stage);
    rt::write32(cpu, 0x804D69B0, c.squadron);
    // Only slot 0 has a group that varies; the other two stay at 3.
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(cpu, kGobjs + 4 * i, c.gobjs[i]);
      rt::write32(cpu, 0x803E1D74 + 4 * i, c.types[i]);
      rt::write32(cpu, kGroups + 4 * i, i == 0 ? c.group0 : 3);
    }
    rt::write32(cpu, 0x804D69A8, c.timer);
    rt::write32(cpu, 0x804D69A4, 2);
    rt::write32(cpu, kZoneAnswers, c.zones[0]);
    rt::write32(cpu, kZoneAnswers + 4, c.zones[1]);
    rt::write32(cpu, kRandfWord, bits(c.randf));
    rt::write32(cpu, kParam + 0x44, bits(c.bound44));
    rt::write32(cpu, kParam + 0x48, bits(c.bound48));
    // The threshold for the launch draw. The case with a draw of 0.5 meets it exactly and the NaN
    // case cannot compare with it, so both settle which way the comparison is written.
    rt::write32(cpu, kParam + 0x4C, bits(0.5f));
    // The mother ship's position for the launch test.
    rt::write32(cpu, kMapTable + 4 * 3, 0x80B38000);
    rt::write32(cpu, 0x80B38000 + 0x2C, 0x80B38800);
    rt::write32(cpu, 0x80B38800 + 0xD4, bits(350.25f));
    rt::write32(cpu, 0x80B38800 + 0xDC, bits(-10.5f));
    rt::write32(cpu, 0x80B38800 + 0xD8, bits(250.0f));
    rt::write32(cpu, 0x80B38800 + 0xE0, bits(3.0f));
    testing::expect_clean_check(b, checked, c.what, 0x801DCE1C, {});
  });
}

// The callback's address lies past the parameter fields the tests write, the highest of which is
// at +0x88.
constexpr u32 kStageGobjWord = 0x80B70018, kStartCallback = 0x80B60100;
void stage_gobj(rt::Cpu& c) {
  testing::logged_stand_in<20, 1, false>(c);
  c.regs.gpr[3] = rt::read32(c, kStageGobjWord);
}

// The table words are tried present and 0 separately, so the start call and the process creation
// are seen to depend each on its own word. With no GObj the creation has to take its failure path.
TEST(PelvornLockstep, MapObjectCreation) {
  struct Case {
    std::string what;
    u32 gobj;
    u32 start, process, word12;
  };
  // A branch through a PowerPC register ignores the two lowest bits of the address, so
  // kStartCallback + 3 and + 1 must still reach the callback registered at the plain address.
  const Case cases[] = {
      {"no object", 0, kStartCallback, 0x80B60200, 0x80B60300},
      {"every word", 0x80B10000, kStartCallback + 3, 0x80B60200, 0x80B60300},
      {"start with a low bit", 0x80B10000, kStartCallback + 1, 0, 0},
      {"no start", 0x80B10000, 0, 0x80B60200, 0x80B60300},
      {"no process", 0x80B10000, kStartCallback, 0, 0x80B60300},
      {"nothing", 0x80B10000, 0, 0, 0},
  };
  for (const Case& c : cases) {
    for (const u32 id : {1u, 12u, 18u}) {
      SCOPED_TRACE(fmt::format("{} id {}", c.what, id));
      testing::LockstepBench b;
      std::map<u32, u64> checked;
      bench_with_stand_ins(b);
      b.load(guest_code_stage_grpelvorn_create_lockstep());
      b.register_port(0x801C14D0, stage_gobj, rt::return_kind::r3);
      b.register_port(0x8039069C, testing::logged_stand_in<21, 4, false>, rt::return_kind::none);
      b.register_port(0x8038FD54, testing::logged_stand_in<22, 3, false>, rt::return_kind::r3);
      b.register_port(kStartCallback, testing::logged_stand_in<23, 1, false>, rt::return_kind::none);
      rt::Cpu& cpu = b.cpu();
      rt::write32(cpu, kStageGobjWord, c.gobj);
      rt::write32(cpu, 0x80B10000 + 0x2C, 0x80B10800);
      // The fill pattern tells a field that was given a 0 from one that was not written at all.
      for (const u32 off : {8u, 12u, 0x1Cu}) rt::write32(cpu, 0x80B10800 + off, 0xA5A5A5A5);
      // Entries are 20 bytes, five words each; id 12 has its entry at 0x803E1D8C + 240 =
      // 0x803E1E7C.
      const u32 entry = 0x803E1D8C + 20 * id;
      rt::write32(cpu, entry + 0, c.start);
      rt::write32(cpu, entry + 4, 0x80B60400);
      rt::write32(cpu, entry + 8, c.process);
      rt::write32(cpu, entry + 12, c.word12);
      rt::write32(cpu, entry + 16, 0xFFFFFFFF);
      // Sets condition register bit 6, the mark for floating-point arguments to a variadic call,
      // so that clearing it before such a call makes a difference.
      cpu.regs.cr = 0x02000000;
      testing::expect_clean_check(b, checked, c.what, 0x801DD534, {id});
    }
  }
}

constexpr u32 kInterestWords = 0x80B70030;
// Copies the point word by word into the vector r3 points to; going through words keeps the NaN
// case's bits intact.
void camera_interest(rt::Cpu& c) {
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[3] + 4 * k, rt::read32(c, kInterestWords + 4 * k));
}

// The objects and constants match those of BackgroundUnderAPosition, so the same bands hold; only
// the source of the X differs.
TEST(PelvornLockstep, BackgroundUnderTheCamera) {
  const LookupCase cases[] = {
      {"middle of 8", 0.0f},
      {"overlap of 8 and 4: 8 first", 360.0f},
      {"only 4", 420.0f},
      {"inside 9", -900.0f},
      {"none covers it", -5000.0f},
      {"NaN", kNaN},
      {"8 absent, inside 9", -900.0f, false},
      {"rounding scale", 407.385f, true, 1.0000001f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const LookupCase& c) {
    testing::LockstepBench b;
    std::map<u32, u64> checked;
    bench_with_stand_ins(b);
    b.load(guest_code_stage_grpelvorn_camera_lookup_lockstep());
    b.register_port(0x800307AC, camera_interest, rt::return_kind::none);
    rt::Cpu& cpu = b.cpu();
    rt::write32(cpu, 0x804DB1E8, bits(0.3f));
    rt::write32(cpu, 0x804DB1EC, bits(1234.5f));
    rt::write32(cpu, 0x804DB1F4, bits(0.7f));
    rt::write32(cpu, kScaleWord, bits(c.scale));
    const u32 objects[] = {8, 9, 4};
    const f32 xs[] = {0.0f, -800.0f, 1300.0f};
    for (u32 i = 0; i < 3; ++i) {
      const u32 gobj = 0x80B30000 + 0x1000 * i;
      rt::write32(cpu, kMapTable + 4 * objects[i], i == 0 && !c.eight ? 0 : gobj);
      rt::write32(cpu, gobj + 0x28, gobj + 0x800);
      rt::write32(cpu, gobj + 0x800 + 0x38, bits(xs[i]));
    }
    rt::write32(cpu, kInterestWords, bits(c.x));
    // The other two coordinates are nonzero so that taking the wrong one for X changes the result.
    rt::write32(cpu, kInterestWords + 4, bits(55.0f));
    rt::write32(cpu, kInterestWords + 8, bits(-1.0f));
    testing::expect_clean_check(b, checked, c.what, 0x801E08CC, {});
  });
}

// The arrays follow the order 8, 9, 4 in which the test places the objects, not the order of their
// numbers.
struct LayoutCase {
  std::string what;
  bool eleven;
  std::array<u32, 3> flags;  // joint flags of 8, 9, 4
  std::array<u8, 3> stopped;
  f32 x8 = -333.25f;
  f32 scale = 1.1f;
};

// With scale 1.1 object 9 belongs at -(407.385 + 407.385) = -814.77 and object 4 at 407.385 +
// 950.565 = 1357.95, whatever X object 8 gets. The stop bytes start with the top bit set or clear
// among other bits, which have to survive.
TEST(PelvornLockstep, InitialLayout) {
  const LayoutCase cases[] = {
      {"plain", true, {0, 0, 0}, {0, 0, 0}},
      {"no object 11", false, {0, 0, 0}, {0x7F, 0x80, 0xFF}},
      {"dirty rules", true, {0x40, 0x00800040, 0x02000000}, {0x01, 0x00, 0x80}},
      {"NaN X", true, {0, 0, 0}, {0, 0, 0}, kNaN},
      {"rounding scale", true, {0, 0, 0}, {0, 0, 0}, 0.1f, 1.0000001f},
      {"huge scale", false, {0, 0, 0}, {0, 0, 0}, 0.0f, 3.0e38f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const LayoutCase& c) {
    testing::LockstepBench b;
    std::map<u32, u64> checked;
    bench_with_stand_ins(b);
    b.load(guest_code_stage_grpelvorn_layout_lockstep());
    rt::Cpu& cpu = b.cpu();
    rt::write32(cpu, 0x804DB170, bits(c.x8));
    rt::write32(cpu, 0x804DB1E8, bits(0.3f));
    rt::write32(cpu, 0x804DB1EC, bits(1234.5f));
    rt::write32(cpu, 0x804DB1F4, bits(0.7f));
    rt::write32(cpu, kScaleWord, bits(c.scale));
    rt::write32(cpu, kMapTable + 4 * 11, c.eleven ? 0x80B34000 : 0);
    const u32 objects[] = {8, 9, 4};
    for (u32 i = 0; i < 3; ++i) {
      const u32 gobj = 0x80B30000 + 0x1000 * i;
      rt::write32(cpu, kMapTable + 4 * objects[i], gobj);
      rt::write32(cpu, gobj + 0x28, gobj + 0x800);
      rt::write32(cpu, gobj + 0x2C, gobj + 0x400);
      rt::write32(cpu, gobj + 0x800 + 0x14, c.flags[i]);
      rt::write32(cpu, gobj + 0x800 + 0x38, bits(5.0f));
      // The stop flag sits at +0xE0 in the record of object 8 and at +0xC6 in those of 9 and 4.
      rt::write8(cpu, gobj + 0x400 + (i == 0 ? 0xE0 : 0xC6), c.stopped[i]);
    }
    testing::expect_clean_check(b, checked, c.what, 0x801E0678, {});
  });
}

// The index n chooses the pair of factors, and the creator's X is the point from which the new
// object is placed.
struct ChainCase {
  std::string what;
  u32 n;
  u32 flags = 0;
  f32 creator_x = 640.5f;
  f32 scale = 1.1f;
};

// With the defaults, object 9 lands at 640.5 - 814.77 = -174.27. The two indices outside 8, 9 and
// 4 must leave the joint where it was, and the negative one also checks that the whole word is
// compared.
TEST(PelvornLockstep, ChainStep) {
  const ChainCase cases[] = {
      {"8 behind 4", 8},
      {"9 behind 8", 9},
      {"4 behind 9", 4},
      {"another index", 11},
      {"a negative index", 0xFFFFFFF8},
      {"dirty already", 9, 0x40},
      {"dirty bit with recompute bit", 4, 0x00800040},
      {"no dirty marking", 8, 0x02000000},
      {"NaN creator", 9, 0, kNaN},
      {"rounding scale", 8, 0, 0.1f, 1.0000001f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const ChainCase& c) {
    testing::LockstepBench b;
    std::map<u32, u64> checked;
    bench_with_stand_ins(b);
    b.load(guest_code_stage_grpelvorn_chain_lockstep());
    // The unit's own chain step, not the stand-in the background frames use.
    b.register_unit("vantor/gr/grpelvorn");
    // Has to follow the registration of the unit, which brings back the unit's own creator along
    // with its chain step.
    b.register_port(0x801DD534, create_map_object, rt::return_kind::r3);
    b.register_port(0x80390908, testing::logged_stand_in<24, 3, false>, rt::return_kind::none);
    rt::Cpu& cpu = b.cpu();
    rt::write32(cpu, 0x804DB1E8, bits(0.3f));
    rt::write32(cpu, 0x804DB1EC, bits(1234.5f));
    rt::write32(cpu, 0x804DB1F4, bits(0.7f));
    rt::write32(cpu, kScaleWord, bits(c.scale));
    rt::write32(cpu, kObj + 0x28, kRoot);
    rt::write32(cpu, kRoot + 0x38, bits(c.creator_x));
    // Must use the same mask as create_map_object, since the test links the joint before the
    // object is created. The negative index 0xFFFFFFF8 becomes 24.
    const u32 made = 0x80B20000 + 0x100 * (c.n & 31), joint = 0x80B28000 + 0x100 * (c.n & 31);
    rt::write32(cpu, made + 0x28, joint);
    rt::write32(cpu, joint + 0x14, c.flags);
    rt::write32(cpu, joint + 0x38, bits(-1.0f));
    // A nonzero pass state, so that resetting it for a placed object shows, as does leaving it for
    // the others.
    rt::write8(cpu, made + 0x40 + 0xC5, 0x81);
    testing::expect_clean_check(b, checked, c.what, 0x801E03C8, {kObj, c.n});
  });
}

constexpr u32 kSceneWord = 0x80B7001C;
void scene_value(rt::Cpu& c) {
  const f64 v = std::bit_cast<f32>(rt::read32(c, kSceneWord));
  c.regs.fpr[1] = {v, v};
}

// An object can be missing in two ways: present puts 0 in the map table, while joints keeps the
// GObj but clears its joint pointer.
struct SceneCase {
  std::string what;
  f32 value;
  std::array<bool, 3> present = {true, true, true};  // 8, 9, 4
  std::array<bool, 3> joints = {true, true, true};
  std::array<u32, 3> flags = {0, 0, 0};
  f32 scale = 1.1f;
  f32 divisor = 3.0f;
};

// A scene value of 0 with a negative divisor gives a negative zero, which only a comparison of
// bits tells from zero. The zero divisor gives an infinite position instead of stopping the
// layout.
TEST(PelvornLockstep, LayoutFromASceneValue) {
  const SceneCase cases[] = {
      {"plain", 2.5f},
      {"zero", 0.0f},
      {"zero, negative divisor", 0.0f, {true, true, true}, {true, true, true}, {0, 0, 0}, 1.1f, -3.0f},
      {"9 absent", 1.0f, {true, false, true}},
      {"8 without a joint", 1.0f, {true, true, true}, {false, true, true}},
      {"dirty rules", 1.0f, {true, true, true}, {true, true, true}, {0x40, 0x00800040, 0x02000000}},
      {"NaN value", kNaN},
      {"rounding", 0.1f, {true, true, true}, {true, true, true}, {0, 0, 0}, 1.0000001f, 7.0f},
      {"zero divisor", 1.0f, {true, true, true}, {true, true, true}, {0, 0, 0}, 1.1f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const SceneCase& c) {
    testing::LockstepBench b;
    std::map<u32, u64> checked;
    bench_with_stand_ins(b);
    b.load(guest_code_stage_grpelvorn_scene_layout_lockstep());
    b.register_port(0x801883C0, scene_value, rt::return_kind::f1);
    rt::Cpu& cpu = b.cpu();
    rt::write32(cpu, kSceneWord, bits(c.value));
    rt::write32(cpu, 0x804DB1E8, bits(0.3f));
    rt::write32(cpu, 0x804DB1EC, bits(1234.5f));
    rt::write32(cpu, 0x804DB1F4, bits(0.7f));
    rt::write32(cpu, 0x804DB1F8, bits(c.divisor));
    rt::write32(cpu, kScaleWord, bits(c.scale));
    const u32 objects[] = {8, 9, 4};
    for (u32 i = 0; i < 3; ++i) {
      const u32 gobj = 0x80B30000 + 0x1000 * i;
      rt::write32(cpu, kMapTable + 4 * objects[i], c.present[i] ? gobj : 0);
      // A GObj without a joint must be skipped before its flags or X are touched.
      rt::write32(cpu, gobj + 0x28, c.joints[i] ? gobj + 0x800 : 0);
      rt::write32(cpu, gobj + 0x800 + 0x14, c.flags[i]);
      rt::write32(cpu, gobj + 0x800 + 0x38, bits(5.0f));
    }
    testing::expect_clean_check(b, checked, c.what, 0x801E1060, {0x80B30000});
  });
}

constexpr u32 kUnderNext = 0x80B70040, kUnderAnswers = 0x80B70048, kRollWord = 0x80B70050;
// Two answers in turn, so a case can have the object under the camera change between the first and
// second question, as with 4 and then 9.
void under_camera(rt::Cpu& c) {
  const u32 i = rt::read32(c, kUnderNext);
  rt::write32(c, kUnderNext, i + 1);
  c.regs.gpr[3] = rt::read32(c, kUnderAnswers + 4 * (i & 1));
}
void roll(rt::Cpu& c) {
  testing::logged_stand_in<25, 1, false>(c);
  c.regs.gpr[3] = rt::read32(c, kRollWord);
}

// Bit 0x40 of the flags is clear in the cases at rest and set in those under way. Of the latter,
// counts up to 899 are outward and counts from 900 on are the return.
struct ExcursionCase {
  std::string what;
  u8 flags;
  u32 count;
  f32 offset, speed;
  f32 scale = 2.0f;
  std::array<u32, 2> under = {4, 4};
  u32 roll = 0;
};

// The outward cases approach -150, the lowest offset: from -149 a speed of 2 would overshoot it
// and has to be clamped. The return cases climb back to 0, which one passes and another meets
// exactly.
TEST(PelvornLockstep, ExcursionDrive) {
  // Given as bits so that it is the very word the pool below holds. The case that reaches 0 starts
  // at -(1 - step) with a speed of 1, so one braking step leaves a speed that cancels the offset.
  const f32 step = std::bit_cast<f32>(0x3BA3D70Au);
  const ExcursionCase cases[] = {
      {"rest over 4, roll 0", 0x00, 7, 0.0f, 2.5f},
      {"rest over 4, roll 2", 0x00, 7, 0.0f, 2.5f, 2.0f, {4, 4}, 2},
      {"rest over 4 then 9", 0x80, 7, 0.0f, 2.5f, 2.0f, {4, 9}, 1},
      {"rest over 9", 0x1F, 7, 0.0f, 2.5f, 2.0f, {9, 9}},
      {"rolled, over 9", 0x20, 7, 0.0f, 2.5f, 2.0f, {9, 9}},
      {"rolled, over 8", 0xA0, 7, 0.0f, 2.5f, 2.0f, {8, 8}},
      {"outward, first frame", 0x40, 0, 0.0f, 0.0f},
      {"outward, capped", 0x40, 5, 0.0f, 3.0f, -20.0f},
      {"outward, braking", 0x40, 5, -10.0f, 3.0f},
      {"outward, clamped", 0x40, 899, -149.0f, 2.0f},
      {"outward, at the limit", 0x40, 300, -150.0f, step},
      {"outward, odd values", 0x60, 12, -33.3f, 1.234567f, 1.0000001f},
      {"outward, NaN speed", 0x40, 5, -10.0f, kNaN},
      {"return, far below", 0x40, 900, -200.0f, 1.0f},
      {"return, braking", 0x60, 950, -50.0f, 1.0f},
      {"return, passes 0", 0x60, 950, -0.5f, 1.0f},
      {"return, reaches 0", 0x40, 950, -(1.0f - step), 1.0f},
      {"return, largest count", 0x40, 0x7FFFFFFF, -7.77f, 0.4321f},
      {"return, NaN offset", 0x40, 1000, kNaN, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const ExcursionCase& c) {
    testing::LockstepBench b;
    std::map<u32, u64> checked;
    bench_with_stand_ins(b);
    b.load(guest_code_stage_grpelvorn_excursion_lockstep());
    b.register_port(0x801E08CC, under_camera, rt::return_kind::r3);
    // Replaces the common draw, because the roll has to be chosen by the case rather than derived
    // from the bound.
    b.register_port(0x80380580, roll, rt::return_kind::r3);
    rt::Cpu& cpu = b.cpu();
    // Six constants read relative to r2 from -0x80 on, so their order here is fixed.
    const u32 pool[] = {bits(0.0f), 0x3BA3D70A, 0xBB23D70A, bits(3.0f), bits(50.0f), bits(250.0f)};
    for (u32 i = 0; i < 6; ++i) rt::write32(cpu, 0x804DF9E0 - 0x80 + 4 * i, pool[i]);
    rt::write32(cpu, kScaleWord, bits(c.scale));
    rt::write32(cpu, kUnderAnswers, c.under[0]);
    rt::write32(cpu, kUnderAnswers + 4, c.under[1]);
    rt::write32(cpu, kRollWord, c.roll);
    rt::write32(cpu, kObj + 0x2C, kRec);
    rt::write8(cpu, kRec + 0xC4, c.flags);
    rt::write32(cpu, kRec + 0x100, c.count);
    rt::write32(cpu, kRec + 0xD0, bits(c.offset));
    rt::write32(cpu, kRec + 0xFC, bits(c.speed));
    testing::expect_clean_check(b, checked, c.what, 0x801E2228, {kObj});
  });
}

constexpr u32 kJointPosition = 0x80B70060;
// Answers through the pointer in r5, the third argument, and leaves r3 and r4 unused.
void joint_position(rt::Cpu& c) {
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, rt::read32(c, kJointPosition + 4 * k));
}

// Kept apart from the test body because the check without the mother ship needs the same constants
// on a bench of its own.
void surface_pool(rt::Cpu& cpu) {
  const u32 pool[] = {bits(106.0f), bits(107.0f), bits(-35.0f), bits(5.0f), 0xFF7FFFFF};
  for (u32 i = 0; i < 5; ++i) rt::write32(cpu, 0x804DF9E0 - 0x60 + 4 * i, pool[i]);
}

// When joint8 is set the test passes the joint that the mother ship's record names at +0x12C;
// otherwise it passes another address.
struct SurfaceCase {
  std::string what;
  bool joint8;
  f32 x, y;
  f32 scale = 1.1f;
};

// The joint stands at X 10 and Y 50, so 50.5 is above it and 50.0 level with it, which settles the
// edge of the height test. For joint 8 the X matters as well, so points on either side of its edge
// are tried.
TEST(PelvornLockstep, SurfaceTestAndCameraBound) {
  const SurfaceCase cases[] = {
      {"other joint above", false, 1000.0f, 50.5f},
      {"other joint level", false, 1000.0f, 50.0f},
      {"joint 8, left of the edge, above", true, -120.0f, 60.0f},
      {"joint 8, right of the edge", true, 0.0f, 60.0f},
      {"joint 8, below", true, -200.0f, 40.0f},
      {"joint 8, NaN x", true, kNaN, 60.0f},
      {"joint 8, odd scale", true, -90.3f, 55.55f, 1.0000001f},
      {"joint 8, huge scale", true, -90.3f, 55.55f, 3.0e38f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const SurfaceCase& c) {
    testing::LockstepBench b;
    std::map<u32, u64> checked;
    bench_with_stand_ins(b);
    b.load(guest_code_stage_grpelvorn_surface_lockstep());
    b.register_port(0x8000B1CC, joint_position, rt::return_kind::none);
    rt::Cpu& cpu = b.cpu();
    surface_pool(cpu);
    constexpr u32 kPoint = 0x80B50000, kJoint8 = 0x80B51000;
    rt::write32(cpu, kScaleWord, bits(c.scale));
    rt::write32(cpu, kMapTable + 4 * 3, 0x80B38000);
    rt::write32(cpu, 0x80B38000 + 0x2C, 0x80B38800);
    rt::write32(cpu, 0x80B38800 + 0x12C, kJoint8);
    rt::write32(cpu, 0x80B38800 + 0xD0, bits(-12.375f));
    rt::write32(cpu, kJointPosition, bits(10.0f));
    rt::write32(cpu, kJointPosition + 4, bits(50.0f));
    rt::write32(cpu, kJointPosition + 8, bits(-1.0f));
    rt::write32(cpu, kPoint, bits(c.x));
    rt::write32(cpu, kPoint + 4, bits(c.y));
    // The second argument is a junk address, which must not be followed. The camera bound is then
    // checked on the same bench, with the same mother ship and joint position.
    testing::expect_clean_check(b, checked, c.what, 0x801E2EEC, {kPoint, 0xDEADBEEF, c.joint8 ? kJoint8 : 0x80B52000});
    testing::expect_clean_check(b, checked, c.what, 0x801E2FCC, {});
  });
  // Without the mother ship: the plain test and no bound.
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  bench_with_stand_ins(b);
  b.load(guest_code_stage_grpelvorn_surface_lockstep());
  b.register_port(0x8000B1CC, joint_position, rt::return_kind::none);
  surface_pool(b.cpu());
  // The third argument is the address that served as joint 8 above. With no mother ship there is
  // no record to compare it with, so it must be handled like any other joint.
  testing::expect_clean_check(b, checked, "no mother ship", 0x801E2EEC, {0x80B50000, 0, 0x80B51000});
  testing::expect_clean_check(b, checked, "no mother ship", 0x801E2FCC, {});
}

// Draws from a list the test writes, one after the other.
constexpr u32 kDrawNext = 0x80B70070, kDraws = 0x80B70078;
// The draws of a case differ where it matters, so taking them in another order gives other
// results. The list wraps after three.
void randf_list(rt::Cpu& c) {
  const u32 i = rt::read32(c, kDrawNext);
  rt::write32(c, kDrawNext, i + 1);
  const f64 r = std::bit_cast<f32>(rt::read32(c, kDraws + 4 * (i % 3)));
  c.regs.fpr[1] = {r, r};
}

// The first two offsets are displacements and the last two the velocities that change them. The
// limit is the fourth word of the parameters.
struct DriftCase {
  std::string what;
  u32 timer;
  std::array<f32, 3> draws;
  std::array<f32, 4> offsets;  // +0xDC, +0xE0, +0xEC, +0xF0
  u32 flags = 0;
  f32 limit = 1.0f;
};

// A timer of 0 or below leads to new draws, and a positive one leaves the three draws unused. The
// offsets 100.5 and 60 lie beyond the parameters 100 and 50, while 100 and -50.5 try the exact
// edge and the negative side.
TEST(PelvornLockstep, Drift) {
  const DriftCase cases[] = {
      {"draws, clamps both velocities", 0, {0.5f, 1.0f, 0.0f}, {2.0f, -3.0f, 0.75f, -0.9f}},
      {"negative timer draws", 0xFFFFFFF0, {0.123f, 0.987f, 0.3333f}, {0.1f, 0.2f, 0.3f, 0.4f}},
      {"running timer", 5, {0.5f, 0.5f, 0.5f}, {100.0f, -50.5f, 0.5f, 0.0f}},
      {"velocity at the limit", 3, {0.5f, 0.5f, 0.5f}, {0.0f, 0.0f, 0.5f, -0.5f}},
      {"offsets beyond both limits", 2, {0.5f, 0.5f, 0.5f}, {100.5f, 60.0f, 0.0f, 0.0f}},
      {"NaN velocity", 2, {0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, std::numeric_limits<f32>::quiet_NaN(), 0.0f}},
      {"dirty already", 2, {0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 0.0f, 0.0f}, 0x40},
      {"no dirty marking", 0, {0.9f, 0.1f, 0.7f}, {1.0f, 1.0f, 0.0f, 0.0f}, 0x02000000},
      {"odd limit", 0, {0.31f, 0.77f, 0.05f}, {3.3f, -4.4f, 0.123f, -0.456f}, 0, 0.1f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const DriftCase& c) {
    testing::LockstepBench b;
    std::map<u32, u64> checked;
    bench_with_stand_ins(b);
    b.load(guest_code_stage_grpelvorn_drift_lockstep());
    b.register_port(0x80380528, randf_list, rt::return_kind::f1);
    rt::Cpu& cpu = b.cpu();
    const u32 pool[] = {bits(0.5f), bits(2.0f), bits(0.0f)};
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu, 0x804DF9E0 - 0x40 + 4 * i, pool[i]);
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu, kDraws + 4 * i, bits(c.draws[i]));
    // Written to the first six words of the parameters, so the position in this list is the
    // field's offset divided by 4.
    const f32 param[] = {10.0f, 30.5f, 0.5f, c.limit, 100.0f, 50.0f};
    for (u32 i = 0; i < 6; ++i) rt::write32(cpu, kParam + 4 * i, bits(param[i]));
    rt::write32(cpu, kObj + 0x2C, kRec);
    rt::write32(cpu, kObj + 0x28, kRoot);
    rt::write32(cpu, kRoot + 0x14, c.flags);
    rt::write32(cpu, kRec + 0x104, c.timer);
    rt::write32(cpu, kRec + 0xD4, bits(5.0f));
    rt::write32(cpu, kRec + 0xD8, bits(250.0f));
    // The two pairs are not adjacent: +0xE4 and +0xE8 lie between them and are not set here.
    const u32 fields[] = {0xDC, 0xE0, 0xEC, 0xF0};
    for (u32 i = 0; i < 4; ++i) rt::write32(cpu, kRec + fields[i], bits(c.offsets[i]));
    rt::write32(cpu, kRec + 0xF4, bits(0.25f));
    rt::write32(cpu, kRec + 0xF8, bits(-0.125f));
    testing::expect_clean_check(b, checked, c.what, 0x801E1970, {kObj});
  });
}

}  // namespace
}  // namespace korv::game::pelvorn_lockstep
