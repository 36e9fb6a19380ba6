// The trophy display's debug camera proc in lockstep against guest code
// written from its steps, in both floating-point modes: the sticks, the
// hold-off, the B hold about 120 frames, each nudge and their mixtures, the
// joint flags, the trophy steps across both ends, the eye height, the zoom
// and the reset.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "ty_display_camera_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_display_debug_proc_lockstep();

namespace korv::game::ty_display_debug_proc_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;
namespace cs = ty_display_camera_stand_ins;
using cs::get_fov, cs::kInputs, cs::put_single, cs::put_vec, cs::read_vector, cs::set_fov, cs::single_answer,
    cs::turn, cs::word_answer, cs::write_vector;

constexpr u32 kProc = 0x8031A94C;
constexpr u32 kState = 0x80A10000;
// kGObj is the proc's argument and leads to kCam at +0x28; kGObj2 hangs from the state block's
// first word and leads to kCam2 in the same way. Separate addresses make work on the wrong camera
// visible.
constexpr u32 kGObj = 0x80A20000, kCam = 0x80A20100, kGObj2 = 0x80A20400, kCam2 = 0x80A20500;
constexpr u32 kShown = 0x80A30000, kRoot = 0x80A30100, kChild = 0x80A30200;
constexpr u32 kBHeld = 0x804D6F28;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void mark_dirty(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  lk::stand_in<0x803732E8, 1>(c);
  rt::write32(c, j + 0x14, rt::read32(c, j + 0x14) | 0x40);
}
// Trophies 1, 5, 291 and 292 make no model.
void build(rt::Cpu& c) {
  // Trophy 17 gives 0x80A60110. The stepping cases start at 0, 2, 4 and 290, each next to a trophy
  // that yields 0, or at 292, which is one itself.
  const u32 t = c.regs.gpr[3];
  lk::stand_in<0x8031BC54, 1>(c);
  c.regs.gpr[3] = t == 1 || t == 5 || t == 291 || t == 292 ? 0 : 0x80A60000 + 0x10 * t;
}

// The defaults make a quiet frame: sticks at 0.125, inside the 0.25 edge, and no buttons. The
// order of sx, sy, cx, cy matters, because the first cases are initialised by position.
struct Case {
  std::string what;
  f32 sx = 0.125f, sy = 0.125f, cx = 0.125f, cy = 0.125f;
  u32 held = 0, pressed = 0;
  u8 hold_off = 0;
  u32 b_count = 0;
  u32 trophy = 17;
  u32 flags = 0;
  f32 fov = 30.f;
};

struct TyDisplayDebugProcLockstep : ::testing::Test {
  TyDisplayDebugProcLockstep() {
    bench.load(guest_code_ty_display_debug_proc_lockstep());
    bench.register_unit("vantor/ty/tydisplay");
    bench.register_port(0x803686AC, read_vector<0x803686AC>, rk::none);
    bench.register_port(0x80368784, read_vector<0x80368784>, rk::none);
    bench.register_port(0x80369BC8, get_fov, rk::f1);
    bench.register_port(0x80369BEC, set_fov, rk::none);
    bench.register_port(0x80368718, write_vector<0x80368718, 0x100>, rk::none);
    bench.register_port(0x803687F0, write_vector<0x803687F0, 0x110>, rk::none);
    // The second template argument is the offset from kInputs at which check stores the value:
    // 0x00 to 0x0C for sx, sy, cx and cy, then 0x14 for held and 0x18 for pressed. Both sides must
    // change together.
    bench.register_port(0x80305D00, single_answer<0x80305D00, 0x00>, rk::f1);
    bench.register_port(0x80305DB0, single_answer<0x80305DB0, 0x04>, rk::f1);
    bench.register_port(0x80305EB4, single_answer<0x80305EB4, 0x08>, rk::f1);
    bench.register_port(0x80305FB8, single_answer<0x80305FB8, 0x0C>, rk::f1);
    bench.register_port(0x80305C44, word_answer<0x80305C44, 0x14>, rk::r3);
    bench.register_port(0x80305B88, word_answer<0x80305B88, 0x18>, rk::r3);
    bench.register_port(0x80024030, lk::stand_in<0x80024030, 1>, rk::none);
    bench.register_port(0x8000E138, turn, rk::r3);
    bench.register_port(0x803732E8, mark_dirty, rk::none);
    bench.register_port(0x80390228, lk::stand_in<0x80390228, 1>, rk::none);
    bench.register_port(0x8031BC54, build, rk::r3);
    bench.register_port(0x8031BA78, lk::stand_in<0x8031BA78, 2, 0, 1>, rk::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, 0x804D6F18, kState);
    rt::write32(c, kGObj + 0x28, kCam);
    rt::write32(c, kState + 0x00, kGObj2);
    rt::write32(c, kGObj2 + 0x28, kCam2);
    rt::write32(c, kShown + 0x28, kRoot);
    rt::write32(c, kRoot + 0x10, kChild);
    rt::write64(c, 0x804DDFB8, 0x4330000080000000ull);
    const std::pair<u32, f32> constants[] = {
        {0x804DDF74, 0.0625f}, {0x804DDFF8, -0.25f}, {0x804DDFFC, 0.25f},  {0x804DE000, 0.75f},
        {0x804DE00C, -0.75f},  {0x804DE010, 0.3f},   {0x804DE014, -0.55f}, {0x804DE004, 0.5f},
        {0x804DDFD4, 1.5f},    {0x804DDFA0, 0.125f}, {0x804DE008, -50.f}};
    for (const auto& [a, v] : constants) put_single(c, a, v);
    put_single(c, kState + 0x44, 25.f);
    put_single(c, kState + 0x48, 2.f);
    // 29 and 31 lie on either side of the default field of view of 30, leaving room to move both
    // ways.
    put_single(c, kState + 0x4C, 29.f);
    put_single(c, kState + 0x50, 31.f);
    put_vec(c, kState + 0x5C, 7.f, 8.f, 9.f);
    put_vec(c, kState + 0x68, 4.f, 5.f, 6.f);
  }
  void check(const Case& k) {
    rt::Cpu& c = bench.cpu();
    put_vec(c, kInputs, k.sx, k.sy, k.cx);
    put_single(c, kInputs + 0x0C, k.cy);
    put_single(c, kInputs + 0x10, k.fov);
    rt::write32(c, kInputs + 0x14, k.held);
    rt::write32(c, kInputs + 0x18, k.pressed);
    lk::clear_log(c);
    rt::write8(c, 0x804A2850, 0);
    rt::write32(c, kBHeld, k.b_count);
    rt::write8(c, kState + 0x74, k.hold_off);
    rt::write32(c, kState + 0x78, kShown);
    rt::write32(c, kState + 0x7C, k.trophy);
    put_single(c, kState + 0x10, 2.f);
    put_single(c, kState + 0x0C, 3.f);
    put_single(c, kState + 0x1C, 5.f);
    put_single(c, kState + 0x18, 100.f);
    rt::write32(c, kChild + 0x14, k.flags);
    // Neither 1.1 nor -2.3 is exact in binary, so adding a step to them exercises rounding, which
    // round values would hide.
    put_single(c, kChild + 0x38, 1.1f);
    put_single(c, kChild + 0x40, -2.3f);
    // Each callee-saved register gets its own pattern, r14 holding 0x0E0E0E0E and r31 0x1F1F1F1F,
    // so a lost or swapped restore shows. The two halves of f31 differ for the same reason.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
    c.regs.fpr[31] = {-31.5, 31.25};
    // The status register's exception bits are sticky, so they are cleared to keep one case from
    // colouring the next.
    c.regs.fpscr = 0;
    testing::expect_clean_check(bench, counts, k.what, kProc, {kGObj});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST_F(TyDisplayDebugProcLockstep, EveryFrameKind) {
  std::vector<Case> cases = {
      {"a quiet frame"},
      {"pushed sticks", 1.f, -1.f, 0.6f, -0.6f},
      {"sticks on the dead-zone edges", 0.25f, -0.25f, 0.25f, -0.25f},
      {"NaN sticks", kNaN, kNaN, kNaN, kNaN},
  };
  // Starts from the quiet defaults and lets set change only what the case is about.
  auto add = [&](std::string what, auto&& set) {
    Case k{std::move(what)};
    set(k);
    cases.push_back(k);
  };
  add("hold-off 0x80", [](Case& k) { k.hold_off = 0x80, k.held = 0x0200, k.pressed = 0x0F; });
  // 119 and 120 stand on either side of the hold limit, and 0x7FFFFFFF is the greatest signed
  // count, where one more turns negative. Held 0x0E00 is B (0x0200) together with X and Y.
  for (const u32 b : {0u, 119u, 120u, 500u, 0x7FFFFFFFu})
    add("B held from " + std::to_string(b), [b](Case& k) { k.held = 0x0E00, k.b_count = b, k.pressed = 0x1F; });
  add("B let go", [](Case& k) { k.b_count = 55; });
  for (const u32 p : {0x1u, 0x2u, 0x4u, 0x8u, 0x3u, 0xFu})
    add("pad press " + std::to_string(p), [p](Case& k) { k.pressed = p; });
  add("A with the stick left and down", [](Case& k) { k.held = 0x0100, k.sx = -1.f, k.sy = -1.f; });
  add("A with the stick right and up", [](Case& k) { k.held = 0x0100, k.sx = 1.f, k.sy = 1.f; });
  // -0.8125 is exact in binary, so no rounding moves the stick off the edge.
  add("A with the stick on the threshold", [](Case& k) { k.held = 0x0100, k.sx = -0.8125f; });
  add("A with the stick and pad presses", [](Case& k) { k.held = 0x0100, k.sx = 1.f, k.pressed = 0xF; });
  for (const u32 f : {0x40u, 0x02000000u, 0x00800040u, 0x00800000u})
    add("a nudge of a joint with flags " + std::to_string(f), [f](Case& k) { k.pressed = 0x9, k.flags = f; });
  add("R from 290", [](Case& k) { k.pressed = 0x20, k.trophy = 290; });
  add("R from 292", [](Case& k) { k.pressed = 0x20, k.trophy = 292; });
  add("L from 0", [](Case& k) { k.pressed = 0x40, k.trophy = 0; });
  add("L from 2", [](Case& k) { k.pressed = 0x40, k.trophy = 2; });
  // 0x61 joins R (0x20), L (0x40) and pad bit 0x01, so a step and a nudge compete within one
  // frame.
  add("R and L with a nudge", [](Case& k) { k.pressed = 0x61, k.trophy = 4; });
  add("eye up", [](Case& k) { k.cy = 1.f; });
  add("eye down", [](Case& k) { k.cy = -1.f; });
  add("X held", [](Case& k) { k.held = 0x0400; });
  add("Y held", [](Case& k) { k.held = 0x0800; });
  add("X and Y held", [](Case& k) { k.held = 0x0C00; });
  // The bits are in held and not in pressed, which separates the two words: a nudge case sets the
  // same kind of bits in pressed.
  add("pad up and down held", [](Case& k) { k.held = 0x000C; });
  add("START with zoom and turns", [](Case& k) { k.held = 0x0400, k.pressed = 0x1000, k.sx = 1.f, k.sy = 1.f; });
  add("NaN field of view", [](Case& k) { k.fov = kNaN, k.held = 0x0C00, k.sx = 1.f; });
  add("everything at once", [](Case& k) { k.held = 0x0D00, k.pressed = 0x100F, k.sx = -1.f, k.cy = 1.f; });
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { check(k); });
}

}  // namespace
}  // namespace korv::game::ty_display_debug_proc_lockstep_test
