// The tubbin's walk physics, blast-zone watch and root-motion step in
// lockstep against guest code written from their steps, in both
// floating-point modes: the speed by a sign-extended class, the rise's
// fused step and sign flip, the turn step's two call sites of the matrix
// marking and the assert of a locked joint, the watch's edge calls from
// both branches with the exit step's one food removal, and the root motion
// with NaNs and the dirty rule.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Plants hand-picked inputs in guest memory and hands one of three routines, with its arguments,
// to expect_clean_check. The fixture sets the floating-point mode, loads the code, registers the
// outside calls as ports and links the objects that the routines reach by pointer. The ports write
// to one call log and take the edge values from memory, so a test can move an edge without
// registering anything again. Cases share the bench, so a case has to write the fields it depends
// on before its check.
const korv::testing::GuestCode& guest_code_item_tubbin_walk();

namespace korv::game::item_tubbin_walk_lockstep_test {
namespace item_tubbin_walk_lockstep_test {
namespace {

constexpr u32 kWalkPhys = 0x802D8A54, kWatch = 0x802D9714, kRootMotion = 0x802D98C4;
constexpr u32 kRight = 0x80224B38, kLeft = 0x80224B50, kTop = 0x80224B68, kBottom = 0x80224B80,
              kFoodRemove = 0x8028F9B8, kDirty = 0x803732E8, kAssert = 0x80388220;
constexpr u32 kLog = 0x80900000, kEdges = 0x80920000, kConstants = 0x80B50000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kRoot = 0x80A40000, kJoints = 0x80A50000, kMotion = 0x80A60000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Target and Args are template arguments because a port is a plain function with no captured
// state; each instance carries its own address into the log.
template <u32 Target, u32 Args>
void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args);
}
// Slot picks the float at kEdges + 4 * Slot, so slot 2 reads the top edge at kEdges + 8. The value
// is widened to double and put in both halves of f1, the return register named at registration.
template <u32 Target, u32 Slot>
void edge(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, 0);
  const double v = double(std::bit_cast<f32>(rt::read32(c, kEdges + 4 * Slot)));
  c.regs.fpr[1] = {v, v};
}

struct TubbinWalkLockstep : ::testing::TestWithParam<u8> {
  TubbinWalkLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_tubbin_walk());
    bench.register_unit("vantor/it/kinds/ittubbin");
    bench.register_port(kRight, edge<kRight, 0>, rt::return_kind::f1);
    bench.register_port(kLeft, edge<kLeft, 1>, rt::return_kind::f1);
    bench.register_port(kTop, edge<kTop, 2>, rt::return_kind::f1);
    bench.register_port(kBottom, edge<kBottom, 3>, rt::return_kind::f1);
    bench.register_port(kFoodRemove, logged<kFoodRemove, 1>, rt::return_kind::none);
    bench.register_port(kDirty, logged<kDirty, 1>, rt::return_kind::none);
    bench.register_port(kAssert, logged<kAssert, 3>, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    // From kGObj alone a routine reaches the item and the root joint, then through the item the
    // attributes and the motion joint.
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xBBC, kJoints);
    rt::write32(c, kJoints + 4, kMotion);
    // The speed is read at attributes + 4 + 4 * class, so classes 0, 1 and 2 give 1.25, 2.5 and
    // 3.75, and class byte 0xFF, as -1, gives the 0.75 in front of them.
    for (const auto& [o, v] : {std::pair{0u, 0.75f}, {4u, 1.25f}, {8u, 2.5f}, {12u, 3.75f}}) set_f32(kAttrs + o, v);
    set_edges(100.0f, -100.0f, 80.0f, -60.0f);
    set_f32(kConstants + 0, 0.0f);
    set_f32(kConstants + 4, -0.04f);
    // One turn step in radians: twenty of them make about 3.14159, a half turn.
    set_f32(kConstants + 8, 0.15707964f);
    set_f32(kConstants + 12, -1.0f);
    rt::write32(c, kConstants + 16, 0x40490FDB);
    set_f32(kConstants + 20, 20.0f);
    rt::write32(c, kLog, 0);
  }
  void set_f32(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, bits(v)); }
  // The order right, left, top, bottom must match the Slot numbers of the registered ports.
  void set_edges(f32 r, f32 l, f32 t, f32 b) {
    set_f32(kEdges, r);
    set_f32(kEdges + 4, l);
    set_f32(kEdges + 8, t);
    set_f32(kEdges + 12, b);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_P(TubbinWalkLockstep, WalkPhysicsOverClassesRiseAndTurnStep) {
  rt::Cpu& c = bench.cpu();
  rt::write8(c, kItem + 0xDF6, 0);
  set_f32(kItem + 0x4C, 1000.0f);  // outside: the watch returns at once
  struct Case {
    u8 cls;
    f32 facing, vy;
    u32 e00, counter, root_flags;
    u32 rotation;
  };
  // The values sit on borders: e00 at 960, 961 and both signed extremes, counters of zero, one and
  // all bits set, facings of -0, NaN and just under 1. Rotation 3.0 is less than one step from pi
  // (3.0 + 0.157 = 3.157), and -0.1 less than one step from zero.
  for (const Case k :
       {Case{0, 1.0f, 0.5f, 0, 0, 0, 0x3F000000}, Case{1, -1.0f, 0.5f, 961, 0, 0x40, 0},
        Case{2, -1.0f, -3.0f, 961, 5, 0x00800040, bits(3.0f)},
        Case{0xFF, 1.0f, 1e-8f, 0x7FFFFFFF, 1, 0x02000000, bits(-0.1f)}, Case{1, kNaN, 2.0f, 961, 0, 0, bits(1.0f)},
        Case{1, -0.0f, 2.0f, 961, 0, 0, bits(1.0f)}, Case{2, 0.999f, 7.0f, 960, 0, 0x00020000, bits(1.0f)},
        Case{2, -1.0f, 7.0f, 0x80000000, 0xFFFFFFFF, 0x00020040, 0x7FC00000}}) {
    const std::string what = fmt::format("class {} facing {} vy {} e00 {} counter {} flags {:#x}", k.cls, k.facing,
                                         k.vy, k.e00, k.counter, k.root_flags);
    rt::write8(c, kItem + 0xDF5, k.cls);
    set_f32(kItem + 0x2C, k.facing);
    set_f32(kItem + 0x44, k.vy);
    rt::write32(c, kItem + 0xE00, k.e00);
    rt::write32(c, kItem + 0xDF8, k.counter);
    rt::write32(c, kRoot + 0x14, k.root_flags);
    rt::write32(c, kRoot + 0x20, k.rotation);
    rt::write32(c, kLog, 0);
    testing::expect_clean_check(bench, checked, what, kWalkPhys, {kGObj});
  }
}

TEST_P(TubbinWalkLockstep, WatchOverBothBranchesEdgesAndFood) {
  rt::Cpu& c = bench.cpu();
  struct Case {
    u8 inside;
    f32 x, y;
    u32 food;
  };
  // The margin is 20 units. From outside, x = 80 and -80 lie exactly 20 within the side edges;
  // from inside, 120 is exactly on the right limit and 120.5 past it. Vertically the limits are 80
  // + 20 = 100 and -60 - 20 = -80.
  for (const Case k : {Case{0, 0.0f, 0.0f, 0x80A70000}, Case{0, -80.0f, 0.0f, 0}, Case{0, 80.0f, 0.0f, 0},
                       Case{0, kNaN, 0.0f, 0}, Case{1, 120.5f, 0.0f, 0x80A70000}, Case{0x80, 120.0f, 0.0f, 0},
                       Case{1, -120.5f, 0.0f, 0}, Case{1, 0.0f, 100.5f, 0x80A70000}, Case{1, 0.0f, -80.5f, 0x80A70000},
                       Case{1, 0.0f, -80.0f, 0x80A70000}, Case{1, kNaN, kNaN, 0x80A70000}}) {
    const std::string what = fmt::format("inside {} x {} y {} food {:#x}", k.inside, k.x, k.y, k.food);
    rt::write8(c, kItem + 0xDF6, k.inside);
    // 0x6F has bit 0x10 clear and its neighbours set, so both the exit's mark and a lost
    // neighbouring bit would show.
    rt::write8(c, kItem + 0xDCC, 0x6F);
    rt::write32(c, kItem + 0xE28, k.food);
    set_f32(kItem + 0x4C, k.x);
    set_f32(kItem + 0x50, k.y);
    rt::write32(c, kLog, 0);
    testing::expect_clean_check(bench, checked, what, kWatch, {kGObj});
  }
  // The right edge is the smallest subnormal, so adding 20 gives exactly 20, and x below is the
  // next float under it. The left edge is too large for 20 to change it, the top is NaN, and 0.1 -
  // 20 rounds near the tested y of -19.9.
  set_edges(1e-45f, -3.4e38f, kNaN, 0.1f);
  for (const u8 inside : {0, 1}) {
    rt::write8(c, kItem + 0xDF6, inside);
    set_f32(kItem + 0x4C, 19.999998f);
    set_f32(kItem + 0x50, -19.9f);
    testing::expect_clean_check(bench, checked, fmt::format("odd edges inside {}", inside), kWatch, {kGObj});
  }
}

TEST_P(TubbinWalkLockstep, RootMotionOverValuesAndFlags) {
  rt::Cpu& c = bench.cpu();
  struct Case {
    f32 facing, tx, ty, tz, sx, sy, sz;
    u32 flags;
  };
  // The step takes the joint's translation less the saved one: the first case gives differences of
  // 1, 2 and 1. Others cover near cancellation, NaN, subnormals, and 1e38 - (-1e38) = 2e38, which
  // fits a float while three times it does not.
  for (const Case k : {Case{-1.0f, 1.5f, 2.25f, 10.0f, 0.5f, 0.25f, 9.0f, 0},
                       Case{1.0f, 1.0000001f, -3.0f, 0.1f, 1.0f, 1.0f, 0.2f, 0x40},
                       Case{-0.5f, 0.0f, 0.0f, kNaN, 0.0f, kNaN, 1.0f, 0x00800040},
                       Case{3.0f, 1e38f, -1e38f, 1e38f, -1e38f, 1e38f, -1e38f, 0x02800000},
                       Case{1.0f, 1e-40f, 2e-40f, 3e-40f, 0.0f, -1e-40f, 1e-41f, 0}}) {
    const std::string what =
        fmt::format("facing {} t {} {} {} saved {} {} {}", k.facing, k.tx, k.ty, k.tz, k.sx, k.sy, k.sz);
    set_f32(kItem + 0x2C, k.facing);
    set_f32(kMotion + 0x38, k.tx);
    set_f32(kMotion + 0x3C, k.ty);
    set_f32(kMotion + 0x40, k.tz);
    set_f32(kItem + 0xE10, k.sx);
    set_f32(kItem + 0xE14, k.sy);
    set_f32(kItem + 0xE18, k.sz);
    rt::write32(c, kMotion + 0x14, k.flags);
    rt::write32(c, kLog, 0);
    testing::expect_clean_check(bench, checked, what, kRootMotion, {kMotion, kItem});
  }
  // A null joint is passed with a valid item, so the comparison also covers the path without a
  // joint.
  testing::expect_clean_check(bench, checked, "no joint", kRootMotion, {0, kItem});
}

INSTANTIATE_TEST_SUITE_P(Modes, TubbinWalkLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_tubbin_walk_lockstep_test
}  // namespace korv::game::item_tubbin_walk_lockstep_test
