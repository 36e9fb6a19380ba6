// The trophy display's camera proc in lockstep against guest code written
// from its steps, in both floating-point modes: resting, pushed, edge, NaN
// and infinite sticks, fused turns, clamps at both ends and NaN limits, the
// hold-off, the three ways out, every zoom mask and the reset.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "ty_display_camera_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_display_camera_proc_lockstep();

namespace korv::game::ty_display_camera_proc_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;
namespace cs = ty_display_camera_stand_ins;
using cs::get_fov, cs::kInputs, cs::put_single, cs::put_vec, cs::read_vector, cs::set_fov, cs::turn,
    cs::word_answer, cs::write_vector;

constexpr u32 kProc = 0x8031A4EC;
constexpr u32 kState = 0x80A10000;
// The proc is called with kGObj while the state record names kGObj2. Each has its own camera
// pointer, so code that mixes up the two cameras ends up using a different address.
constexpr u32 kGObj = 0x80A20000, kCam = 0x80A20100, kGObj2 = 0x80A20400, kCam2 = 0x80A20500;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Leaves a byte at kInputs + 0x24 on top of the common logging, so this call also leaves a trace
// in guest memory. The check function clears that byte before the next run.
void reset_rules(rt::Cpu& c) {
  lk::stand_in<0x8022F268, 0>(c);
  rt::write8(c, kInputs + 0x24, 1);
}

// One frame's inputs. With the defaults a raw stick of 1 rescales to (1 - 0.25) / 0.75 = 1 and the
// turn is 0.5 x 30 = 15. A full push on both axes therefore stays well inside the limits of 100,
// and a case has to lower the limits to reach a clamp.
struct Case {
  const char* what;
  f32 sx, sy, cx, cy;
  f32 fov = 30.f;
  u32 held = 0, pressed = 0, combo = 0;
  u8 hold_off = 0;
  f32 yaw = 2.f, pitch = 3.f, yaw_limit = 100.f, pitch_limit = 100.f;
  // Constants: rest, dead-zone edges, divisor, turn rate.
  f32 rest = 0.0625f, lower = -0.25f, upper = 0.25f, divisor = 0.75f, rate = 0.5f;
};

struct TyDisplayCameraProcLockstep : ::testing::Test {
  // Sets up what stays the same for all cases of a test: the ports, the pointers and the constants
  // that no case varies. Whatever a case varies or a frame changes belongs in check instead.
  TyDisplayCameraProcLockstep() {
    bench.load(guest_code_ty_display_camera_proc_lockstep());
    bench.register_unit("vantor/ty/tydisplay");
    bench.register_port(0x803686AC, read_vector<0x803686AC>, rk::none);
    bench.register_port(0x80368784, read_vector<0x80368784>, rk::none);
    bench.register_port(0x80369BC8, get_fov, rk::f1);
    bench.register_port(0x80369BEC, set_fov, rk::none);
    bench.register_port(0x80368718, write_vector<0x80368718, 0x100>, rk::none);
    bench.register_port(0x803687F0, write_vector<0x803687F0, 0x110>, rk::none);
    // The second template argument is the offset from kInputs that holds the answer. These offsets
    // must match the ones check writes, for example 0x14 for the held buttons and 0x18 for the
    // pressed ones.
    bench.register_port(0x80305D00, cs::single_answer<0x80305D00, 0x00>, rk::f1);
    bench.register_port(0x80305DB0, cs::single_answer<0x80305DB0, 0x04>, rk::f1);
    bench.register_port(0x80305EB4, cs::single_answer<0x80305EB4, 0x08>, rk::f1);
    bench.register_port(0x80305FB8, cs::single_answer<0x80305FB8, 0x0C>, rk::f1);
    bench.register_port(0x80305C44, word_answer<0x80305C44, 0x14>, rk::r3);
    bench.register_port(0x80305B88, word_answer<0x80305B88, 0x18>, rk::r3);
    bench.register_port(0x8022F218, word_answer<0x8022F218, 0x1C>, rk::r3);
    bench.register_port(0x8022F268, reset_rules, rk::none);
    bench.register_port(0x80024030, lk::stand_in<0x80024030, 1>, rk::none);
    bench.register_port(0x8000E138, turn, rk::r3);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, 0x804D6F18, kState);
    rt::write32(c, kGObj + 0x28, kCam);
    rt::write32(c, kState + 0x00, kGObj2);
    rt::write32(c, kGObj2 + 0x28, kCam2);
    // The bias used to convert a signed word to a double: as a double these bits are 2^52 + 2^31.
    // A scratch pair of 0x43300000 and 0x80000001 minus this bias gives 1, and a low word of
    // 0x7FFFFFFF gives -1.
    rt::write64(c, 0x804DDFB8, 0x4330000080000000ull);
    put_single(c, 0x804DDFA0, 0.125f);   // angle scale
    put_single(c, 0x804DE008, -50.f);    // look depth
    // The home value 25 lies outside the zoom range of 29 to 31 set below, so a reset that wrongly
    // went through the zoom clamp would give 29.
    put_single(c, kState + 0x44, 25.f);  // home field of view
    put_single(c, kState + 0x48, 2.f);
    put_single(c, kState + 0x4C, 29.f);
    put_single(c, kState + 0x50, 31.f);
    put_vec(c, kState + 0x5C, 7.f, 8.f, 9.f);
    put_vec(c, kState + 0x68, 4.f, 5.f, 6.f);
  }
  void check(const Case& k) {
    rt::Cpu& c = bench.cpu();
    put_single(c, 0x804DDF74, k.rest);
    put_single(c, 0x804DDFF8, k.lower);
    put_single(c, 0x804DDFFC, k.upper);
    put_single(c, 0x804DE000, k.divisor);
    put_single(c, 0x804DE004, k.rate);
    // The three values fill offsets 0, 4 and 8, which is why cy follows on its own at 0x0C.
    put_vec(c, kInputs, k.sx, k.sy, k.cx);
    put_single(c, kInputs + 0x0C, k.cy);
    put_single(c, kInputs + 0x10, k.fov);
    rt::write32(c, kInputs + 0x14, k.held);
    rt::write32(c, kInputs + 0x18, k.pressed);
    rt::write32(c, kInputs + 0x1C, k.combo);
    lk::clear_log(c);
    rt::write8(c, kInputs + 0x24, 0);
    rt::write8(c, 0x804A2850, 0);
    // The proc counts the hold-off down and rewrites yaw and pitch, so they are put back for each
    // run. Otherwise a case would start from the result of the one before.
    rt::write8(c, kState + 0x74, k.hold_off);
    put_single(c, kState + 0x10, k.yaw);
    put_single(c, kState + 0x0C, k.pitch);
    put_single(c, kState + 0x1C, k.yaw_limit);
    put_single(c, kState + 0x18, k.pitch_limit);
    // Gives each register that a callee must preserve its own pattern, from 0x0E0E0E0E in r14 to
    // 0x1F1F1F1F in r31, so a register restored from the wrong slot differs from its neighbours.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
    // The two halves differ, so a save that keeps just one of them, or copies one over the other,
    // changes the register.
    c.regs.fpr[31] = {-31.5, 31.25};
    c.regs.fpscr = 0;
    testing::expect_clean_check(bench, counts, k.what, kProc, {kGObj});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST_F(TyDisplayCameraProcLockstep, SticksTurnsAndClampsOverAnyInput) {
  // The product one_up x one_up is exactly 1 + 2^-22 + 2^-46. Subtracted from two_up in one fused
  // step it leaves -2^-46, while a product rounded to single first would leave 0.
  const f32 one_up = 1.f + std::ldexp(1.f, -23), two_up = 1.f + std::ldexp(1.f, -22);
  Case fused{"fused turns", one_up, one_up, 0.125f, 0.125f};
  fused.fov = one_up;
  fused.yaw = two_up;
  fused.pitch = -two_up;
  fused.rest = 0.f;
  fused.lower = 0.f;
  fused.upper = 0.f;
  fused.divisor = 1.f;
  fused.rate = 1.f;
  // The first two sticks equal the rest value but lie below the lower edge of 0.5, so they are
  // rescaled rather than rested. The C-stick values 0.6 and 0.7 lie inside the shifted zone.
  Case outside_rest{"rest value outside the dead zone", 0.0625f, 0.0625f, 0.6f, 0.7f};
  outside_rest.lower = 0.5f;
  outside_rest.upper = 0.75f;
  // The turn of 15 takes yaw from 2 to -13 and pitch from 3 to -12, both past the lower end at -5.
  // The next case turns the other way, to 17 and 18, past the upper end at 5.
  Case low{"clamped low", 1.f, -1.f, 0.f, 0.f};
  low.yaw_limit = 5.f;
  low.pitch_limit = 5.f;
  Case high{"clamped high", -1.f, 1.f, 0.f, 0.f};
  high.yaw_limit = 5.f;
  high.pitch_limit = 5.f;
  // An ordered comparison with NaN is false, so the result depends on how each clamp's test is
  // phrased and not just on its range.
  Case nan_limits{"NaN limits", 1.f, -1.f, 0.f, 0.f};
  nan_limits.yaw_limit = kNaN;
  nan_limits.pitch_limit = kNaN;
  // A limit of -1 puts the lower end at 1 and the upper end at -1. No value satisfies both, so the
  // order of the two tests decides the result.
  Case negative_limits{"negative limits", 0.3f, -0.3f, 0.f, 0.f};
  negative_limits.yaw_limit = -1.f;
  negative_limits.pitch_limit = -1.f;
  Case nan_fov{"NaN field of view", 1.f, 1.f, 0.f, 0.f};
  nan_fov.fov = kNaN;
  // X and Y together send the NaN through both zoom steps and their clamps.
  nan_fov.held = 0x0C00;
  // These values have no exact binary form, so the order of rounding matters. The C-stick values
  // sit just inside the upper edge and just outside the lower one.
  Case odd{"odd values", 0.333f, -0.777f, 0.2499999f, -0.2500001f};
  odd.fov = 47.3f;
  odd.rate = 0.0174533f;
  odd.divisor = 0.7f;
  const Case cases[] = {
      {"resting sticks", 0.125f, -0.125f, 0.f, 0.1f},
      {"pushed sticks", 1.f, -1.f, 0.6f, -0.6f},
      {"on the dead-zone edges", 0.25f, -0.25f, 0.25f, -0.25f},
      {"a NaN stick", kNaN, 0.5f, kNaN, 0.f},
      {"infinite sticks", kInf, -kInf, kInf, 0.f},
      fused,
      outside_rest,
      low,
      high,
      nan_limits,
      negative_limits,
      nan_fov,
      odd,
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { check(k); });
}

TEST_F(TyDisplayCameraProcLockstep, HoldOffLeavingZoomAndReset) {
  // The sticks are pushed in all of these cases, so a frame that should stop early but goes on to
  // turn shows up in yaw and pitch.
  auto with = [](const char* what, u32 held, u32 pressed, u32 combo, u8 hold_off) {
    Case k{what, 1.f, -1.f, 0.5f, -0.5f};
    k.held = held;
    k.pressed = pressed;
    k.combo = combo;
    k.hold_off = hold_off;
    return k;
  };
  // A hold-off of 0x80 would be negative if the byte were read as signed. The last mask is 0xEDFF,
  // all sixteen bits without START (0x1000) and B (0x0200), so that frame runs through to the end.
  const Case cases[] = {
      with("hold-off 0x80", 0x0400, 0x0100, 1, 0x80),
      with("hold-off 1", 0, 0x1000, 0, 1),
      with("combination", 0x1060, 0x1000, 1, 0),
      with("B pressed", 0x0400, 0x0200, 0, 0),
      with("START pressed", 0, 0x1000, 0, 0),
      with("B held only", 0x0200, 0, 0, 0),
      with("X held", 0x0400, 0, 0, 0),
      with("Y held", 0x0800, 0, 0, 0),
      with("X and Y held", 0x0C00, 0, 0, 0),
      with("R and L held", 0x0060, 0, 0, 0),
      with("pad down and up held", 0x000C, 0, 0, 0),
      with("A pressed while zooming", 0x0400, 0x0100, 0, 0),
      with("A pressed alone", 0, 0x0100, 0, 0),
      with("everything but the ways out", 0xFFFF & ~0x1200u, 0xFFFF & ~0x1200u, 0, 0),
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { check(k); });
}

}  // namespace
}  // namespace korv::game::ty_display_camera_proc_lockstep_test
