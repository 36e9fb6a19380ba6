// The debug camera's floating-point steps in lockstep with guest code
// written from them, in both floating-point modes: the orbit with its pitch
// limits near straight up and down, a yaw alone and a NaN stick; the free
// zoom's fused factor; the pan step of two points along the left and up
// vectors; and the free camera's stick handler with its dead zone at 0.2.
// The vector, matrix and camera helpers are stand-ins doing real single
// arithmetic, so that a wrong vector, angle or factor changes the result.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks camera functions by address over a small guest memory image. Cases build a new Bench,
// which loads the guest code, puts C++ helpers at the addresses of its callees and fills in the
// constants, camera fields and points. The test then overwrites the fields its case varies, so
// those writes have to come after the constructor. Pointers travel in r3 to r5 and floats in f1
// and f2, and the vector helpers write their results back to guest memory, where the checked code
// picks them up.
const korv::testing::GuestCode& guest_code_debug_tools_camera();

namespace korv::game::debug_tools_camera_lockstep {
namespace {

constexpr u32 kInfo = 0x80227188, kFollowOrbit = 0x80227BA8, kFollowZoom = 0x80227D38, kFollowPan = 0x80228124;
constexpr u32 kStick7 = 0x802277E8, kStick8 = 0x80227904, kOrbit = 0x802279E8, kFreeZoom = 0x80227CAC, kPan = 0x80227EB0,
              kFreePan = 0x80227FE0;
// The free interest and the free eye are neighbouring vectors of three singles: 0x80453040 + 12 =
// 0x8045304C. A write of a fourth word to the first would therefore spill into the second.
constexpr u32 kPool = 0x80B80000, kGObj = 0x80B00000, kCObj = 0x80B01000, kEye = 0x80B02000,
              kInterest = 0x80B02100, kSubjectAt = 0x80B03000, kFreeInterest = 0x80453040, kFreeEye = 0x8045304C, kPads = 0x804C1FAC;
// The camera object's answers: eye vector +0x40, distance +0x50, field of
// view +0x54, left vector +0x60, up vector +0x70.

struct V {
  f32 x, y, z;
};
// Moves raw bits instead of converting the value, so -0.0 and NaN inputs keep their sign and
// payload on the way through guest memory.
f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
V vec(rt::Cpu& c, u32 a) { return {get(c, a), get(c, a + 4), get(c, a + 8)}; }
void vec_to(rt::Cpu& c, u32 a, V v) {
  put(c, a, v.x);
  put(c, a + 4, v.y);
  put(c, a + 8, v.z);
}
// Fills both halves of the paired register. Widening a single to f64 is exact, so nothing is
// rounded here.
void f1(rt::Cpu& c, f32 v) { c.regs.fpr[1] = {f64(v), f64(v)}; }
f32 arg_f1(rt::Cpu& c) { return f32(c.regs.fpr[1].ps0); }

// r3 is the camera object and r4 the destination; the vector goes to memory, and r3 is left as it
// was.
void eye_vector(rt::Cpu& c) { vec_to(c, c.regs.gpr[4], vec(c, c.regs.gpr[3] + 0x40)); }
void eye_distance(rt::Cpu& c) { f1(c, get(c, c.regs.gpr[3] + 0x50)); }
void fov(rt::Cpu& c) { f1(c, get(c, c.regs.gpr[3] + 0x54)); }
void left_vector(rt::Cpu& c) { vec_to(c, c.regs.gpr[4], vec(c, c.regs.gpr[3] + 0x60)); }
void up_vector(rt::Cpu& c) { vec_to(c, c.regs.gpr[4], vec(c, c.regs.gpr[3] + 0x70)); }
// Both inputs are read into locals before the write through r5, so the destination may be the same
// vector as either input.
void add(rt::Cpu& c) {
  const V a = vec(c, c.regs.gpr[3]), b = vec(c, c.regs.gpr[4]);
  vec_to(c, c.regs.gpr[5], {a.x + b.x, a.y + b.y, a.z + b.z});
}
// The order matters: this is the vector at r3 minus the one at r4.
void subtract(rt::Cpu& c) {
  const V a = vec(c, c.regs.gpr[3]), b = vec(c, c.regs.gpr[4]);
  vec_to(c, c.regs.gpr[5], {a.x - b.x, a.y - b.y, a.z - b.z});
}
// The destination is r4 here, not r5, because the factor comes in f1 and takes no integer
// register.
void scale(rt::Cpu& c) {
  const V a = vec(c, c.regs.gpr[3]);
  const f32 s = arg_f1(c);
  vec_to(c, c.regs.gpr[4], {a.x * s, a.y * s, a.z * s});
}
void dot(rt::Cpu& c) {
  const V a = vec(c, c.regs.gpr[3]), b = vec(c, c.regs.gpr[4]);
  f1(c, a.x * b.x + a.y * b.y + a.z * b.z);
}
// r3 cross r4. Swapping the two inputs flips the sign of the result, which would turn a rotation
// about it the other way.
void cross(rt::Cpu& c) {
  const V a = vec(c, c.regs.gpr[3]), b = vec(c, c.regs.gpr[4]);
  vec_to(c, c.regs.gpr[5], {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x});
}
// There is no guard for length 0: a zero vector divides 0 by 0 and yields NaN in all three
// components.
void normalize(rt::Cpu& c) {
  const V v = vec(c, c.regs.gpr[3]);
  const f32 len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  vec_to(c, c.regs.gpr[4], {v.x / len, v.y / len, v.z / len});
}
// A 3x4 rotation about a unit axis (Rodrigues), rows of singles.
void rot_axis(rt::Cpu& c) {
  // The axis is used as it comes, without normalizing, so the caller must pass one of length 1.
  // The angle in f1 is in radians.
  const V k = vec(c, c.regs.gpr[4]);
  const f32 a = arg_f1(c), cs = std::cos(a), sn = std::sin(a), t = 1.0f - cs;
  // The fourth column is 0, so the matrix moves nothing, it only turns. With axis (0, 1, 0) and a
  // quarter turn, cs is about 0 and sn and t about 1: the first row becomes (0, 0, 1, 0), which
  // takes (0, 0, 1) to (1, 0, 0).
  const f32 m[12] = {t * k.x * k.x + cs,       t * k.x * k.y - sn * k.z, t * k.x * k.z + sn * k.y, 0.0f,
                     t * k.x * k.y + sn * k.z, t * k.y * k.y + cs,       t * k.y * k.z - sn * k.x, 0.0f,
                     t * k.x * k.z - sn * k.y, t * k.y * k.z + sn * k.x, t * k.z * k.z + cs,       0.0f};
  for (u32 i = 0; i < 12; ++i) put(c, c.regs.gpr[3] + 4 * i, m[i]);
}
// Rows are 16 bytes apart, four singles each, and the fourth single is added as a translation. The
// result is collected in a local and written last, so r5 may point at the input vector.
void mult_vec(rt::Cpu& c) {
  const u32 m = c.regs.gpr[3];
  const V v = vec(c, c.regs.gpr[4]);
  V out{};
  f32* o[3] = {&out.x, &out.y, &out.z};
  for (u32 r = 0; r < 3; ++r)
    *o[r] = get(c, m + 16 * r) * v.x + get(c, m + 16 * r + 4) * v.y + get(c, m + 16 * r + 8) * v.z +
            get(c, m + 16 * r + 12);
  vec_to(c, c.regs.gpr[5], out);
}
// The result is in radians, and an argument outside -1 to 1 gives NaN.
void acos_f(rt::Cpu& c) { f1(c, std::acos(arg_f1(c))); }
void tan_f(rt::Cpu& c) { f1(c, std::tan(arg_f1(c))); }
// Adds in place: the sum goes back to the vector at r3, unlike add above, which writes through r5.
void vector_add(rt::Cpu& c) {
  const V a = vec(c, c.regs.gpr[3]), b = vec(c, c.regs.gpr[4]);
  vec_to(c, c.regs.gpr[3], {a.x + b.x, a.y + b.y, a.z + b.z});
}
void nothing(rt::Cpu&) {}
// Two words that a test fills in: the first is what camera_gobj returns, the second, at +4, what
// subject returns.
constexpr u32 kCameraAnswer = 0x80B05000;
void camera_gobj(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kCameraAnswer); }
void subject(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kCameraAnswer + 4); }
// The fields at +0x80 and +0x90 are not set by the Bench constructor; a test that reaches these
// two helpers has to write them first.
void eye_position(rt::Cpu& c) { vec_to(c, c.regs.gpr[4], vec(c, c.regs.gpr[3] + 0x80)); }
void interest(rt::Cpu& c) { vec_to(c, c.regs.gpr[4], vec(c, c.regs.gpr[3] + 0x90)); }
// Takes y from f1 and x from f2, the argument order of std::atan2.
void atan2_f(rt::Cpu& c) { f1(c, std::atan2(f32(c.regs.fpr[1].ps0), f32(c.regs.fpr[2].ps0))); }

struct Bench {
  testing::LockstepBench b;
  // Belongs to the bench and goes into its checks, so a test that checks twice on one bench
  // carries the same map along.
  std::map<u32, u64> checked;
  explicit Bench(bool handler_callees) {
    b.load(guest_code_debug_tools_camera());
    b.register_unit("vantor/db/dbcamera");
    using rt::return_kind::f1;
    using rt::return_kind::none;
    using rt::return_kind::r3;
    // The last argument names where the function leaves its result: r3, f1 or none for one that
    // just writes memory.
    b.register_port(0x8036885C, eye_vector, r3);
    b.register_port(0x80368A08, eye_distance, f1);
    b.register_port(0x80369BC8, fov, f1);
    b.register_port(0x803692E8, left_vector, r3);
    b.register_port(0x80368E70, up_vector, r3);
    b.register_port(0x80342D54, add, none);
    b.register_port(0x80342D78, subtract, none);
    b.register_port(0x80342D9C, scale, none);
    b.register_port(0x80342E38, dot, f1);
    b.register_port(0x80342E58, cross, none);
    b.register_port(0x80342DB8, normalize, none);
    b.register_port(0x80342530, rot_axis, none);
    b.register_port(0x80342AA8, mult_vec, none);
    b.register_port(0x80022D1C, acos_f, f1);
    b.register_port(0x803261BC, tan_f, f1);
    b.register_port(0x8000D46C, vector_add, r3);
    b.register_port(0x80030A50, camera_gobj, r3);
    b.register_port(0x8003019C, subject, r3);
    b.register_port(0x80368784, eye_position, none);
    b.register_port(0x803686AC, interest, none);
    b.register_port(0x80022C30, atan2_f, f1);
    for (const u32 a : {0x80302AE0u, 0x80302B00u, 0x80302AD0u, 0x80302AF0u, 0x80302BB0u, 0x80302A3Cu, 0x80302D4Cu})
      b.register_port(a, nothing, none);
    // With handler_callees set, the six orbit, zoom and pan functions are emptied too. A stick
    // handler is then checked for its own work, without the camera arithmetic behind it.
    if (handler_callees)
      for (const u32 a : {0x80227B64u, 0x80227CACu, 0x80227FE0u, 0x80227BA8u, 0x80227D38u, 0x80228124u})
        b.register_port(a, nothing, none);
    rt::Cpu& c = b.cpu();
    // The position in this list fixes the address: entry i lands at kPool + 4 * i, so 0.2, entry
    // 8, is at 0x80B80020. Inserting a value would shift all those after it, and the loop's 11 has
    // to match the length.
    const f32 pool[] = {0.0f, 1.0f, 57.29578f, 2.0f, 179.0f, 0.017453292f, 0.05f, 0.03f, 0.2f, 99999.0f, -99999.0f};
    for (u32 i = 0; i < 11; ++i) put(c, kPool + 4 * i, pool[i]);
    rt::write32(c, kGObj + 0x28, kCObj);
    vec_to(c, kEye, {10.0f, 250.5f, 900.25f});
    vec_to(c, kInterest, {-3.5f, 40.0f, 1.75f});
    vec_to(c, kFreeEye, {7.0f, 8.5f, 700.0f});
    vec_to(c, kFreeInterest, {1.0f, 2.0f, -3.0f});
    vec_to(c, 0x8045300C, {0.5f, 30.0f, -2.25f});      // interest offset
    vec_to(c, 0x80453018, {-40.0f, 75.5f, 600.0f});    // eye offset
    vec_to(c, kSubjectAt, {1500.125f, -20.5f, 3.0f});
    // The view, left and up vectors set here have length 1 but are not at right angles: left times
    // view is 0.48. Taking one for another therefore changes the result.
    vec_to(c, kCObj + 0x40, {0.0f, -0.6f, -0.8f});
    put(c, kCObj + 0x50, 640.0f);
    put(c, kCObj + 0x54, 38.5f);
    vec_to(c, kCObj + 0x60, {0.8f, 0.0f, -0.6f});
    vec_to(c, kCObj + 0x70, {0.0f, 0.96f, 0.28f});
  }
  rt::Cpu& cpu() { return b.cpu(); }
  // Loads f1 and f2 right before the run, since helpers and earlier checks leave their own results
  // in f1.
  void check(u32 fn, std::initializer_list<u32> args, f32 x, f32 y) {
    f1(cpu(), x);
    cpu().regs.fpr[2] = {f64(y), f64(y)};
    testing::expect_clean_check(b, checked, "", fn, args);
  }
};

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct OrbitCase {
  const char* what;
  V view;
  f32 distance, x, y;
};

TEST(DebugToolsCameraLockstep, Orbit) {
  // The two limit cases start half a degree from their stops. acos(-0.99965732) is about 178.5
  // degrees and acos(0.99965732) about 1.5, with the stops at 179 and 1. The rest cases rely on
  // comparison with zero: -0.0 equals 0.0, while NaN is unequal to it and so counts as movement.
  const OrbitCase cases[] = {
      {"pitch and yaw", {0.0f, -0.6f, -0.8f}, 850.0f, 0.5f, 0.3f},
      {"yaw alone", {0.0f, -0.6f, -0.8f}, 850.0f, -1.0f, 0.0f},
      {"pitch alone", {0.6f, 0.0f, -0.8f}, 120.0f, 0.0f, -0.75f},
      {"at rest: nothing", {0.0f, -0.6f, -0.8f}, 850.0f, 0.0f, 0.0f},
      {"near straight down, pitching on: stops at 179", {0.02617695f, -0.99965732f, 0.0f}, 300.0f, 0.0f, 1.0f},
      {"near straight up, pitching on: stops at 1", {0.02617695f, 0.99965732f, 0.0f}, 300.0f, 0.25f, -1.0f},
      {"a NaN stick counts as moved", {0.0f, -0.6f, -0.8f}, 850.0f, kNaN, 0.0f},
      {"a negative zero is at rest", {0.0f, -0.6f, -0.8f}, 850.0f, -0.0f, -0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const OrbitCase& k) {
    Bench bench(false);
    vec_to(bench.cpu(), kCObj + 0x40, k.view);
    put(bench.cpu(), kCObj + 0x50, k.distance);
    bench.check(kOrbit, {kGObj, kEye, kInterest}, k.x, k.y);
  });
}

struct ZoomCase {
  const char* what;
  V view;
  f32 distance, y;
};

TEST(DebugToolsCameraLockstep, FreeZoom) {
  const ZoomCase cases[] = {
      {"full upward", {0.0f, -0.6f, -0.8f}, 850.0f, 1.0f},
      {"part downward", {0.36f, 0.48f, -0.8f}, 333.3f, -0.7f},
      {"small", {0.0f, 0.0f, 1.0f}, 1e-3f, 0.33f},
      {"at rest", {0.0f, -0.6f, -0.8f}, 850.0f, 0.0f},
      {"NaN", {0.0f, -0.6f, -0.8f}, 850.0f, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const ZoomCase& k) {
    Bench bench(false);
    vec_to(bench.cpu(), kCObj + 0x40, k.view);
    put(bench.cpu(), kCObj + 0x50, k.distance);
    // The zoom takes a single float, so the stick's y goes in f1 and f2 is just zeroed.
    bench.check(kFreeZoom, {kGObj}, k.y, 0.0f);
    // Bypasses check, so f1 is not loaded with the stick again: this second run starts from what
    // the first one left behind.
    testing::expect_clean_check(bench.b, bench.checked, "", kFreeZoom, {kGObj});
  });
}

struct PanCase {
  const char* what;
  f32 distance, fov, x, y;
};

TEST(DebugToolsCameraLockstep, PanOfTwoPointsAndFreePan) {
  const PanCase cases[] = {
      {"sideways", 500.0f, 45.0f, 0.5f, 0.0f},
      {"upward", 500.0f, 60.5f, 0.0f, -0.4f},
      {"both", 1234.5f, 30.0f, 0.3f, 0.9f},
      {"at rest: the step only", 500.0f, 45.0f, 0.0f, 0.0f},
      {"NaN field of view", 500.0f, kNaN, 0.3f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const PanCase& k) {
    // The two variants get separate benches, so neither starts from a camera the other has already
    // moved.
    for (const bool free : {false, true}) {
      SCOPED_TRACE(free ? "free pan" : "two points");
      Bench bench(false);
      put(bench.cpu(), kCObj + 0x50, k.distance);
      put(bench.cpu(), kCObj + 0x54, k.fov);
      if (free)
        bench.check(kFreePan, {kGObj}, k.x, k.y);
      else
        bench.check(kPan, {kGObj, kEye, kInterest}, k.x, k.y);
    }
  });
}

struct StickCase {
  const char* what;
  u32 buttons;
  f32 x, y;
};

TEST(DebugToolsCameraLockstep, StickHandlers) {
  // Bit 0 selects zoom and bit 1 pan, and 0x0003 sets both to fix their order. The edge case uses
  // the same single 0.2f as the pool, so it is exactly equal and not below the limit. NaN gets
  // through because a comparison with it is false.
  const StickCase cases[] = {
      {"orbit", 0x0000, 0.5f, -0.75f},
      {"dead zone: 0.19 and -0.19", 0x0000, 0.19f, -0.19f},
      {"dead zone edge: 0.2 passes", 0x0008, 0.2f, -0.2f},
      {"zoom on D-pad left", 0x0001, 0.9f, 0.45f},
      {"zoom before pan", 0x0003, 0.9f, 0.1f},
      {"pan on D-pad right, negated", 0x0102, 0.9f, -0.3f},
      {"pan of zeroed values", 0x0002, 0.1f, 0.0f},
      {"a NaN stick passes the dead zone", 0x0000, kNaN, 0.1f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const StickCase& k) {
    Bench bench(true);
    const u32 pad = kPads + 68 * 3;  // port 3 for both
    rt::write32(bench.cpu(), pad, k.buttons);
    put(bench.cpu(), pad + 0x28, k.x);
    put(bench.cpu(), pad + 0x2C, k.y);
    // The port is the low byte: 0x203 and the 0x103 below both give 3, the pad record filled
    // above. Using the whole word 0x203 would index record 515.
    testing::expect_clean_check(bench.b, bench.checked, "free camera", kStick8, {kGObj, 0x203});
    // Both answers of subject are tried, an object and null, because the follow handler passes the
    // subject on.
    for (const u32 subject_at : {kSubjectAt, 0u}) {
      rt::write32(bench.cpu(), kCameraAnswer + 4, subject_at);
      testing::expect_clean_check(bench.b, bench.checked, "follow camera", kStick7, {kGObj, 0x103});
    }
  });
}

// The follow camera: with a subject the offsets move and the world points
// are rebuilt from them; without one the free points move instead.
struct FollowCase {
  const char* what;
  u32 subject;
  f32 x, y;
};

TEST(DebugToolsCameraLockstep, FollowOrbitZoomAndPan) {
  const FollowCase cases[] = {
      {"subject, both axes", kSubjectAt, 0.5f, -0.3f},
      {"subject, x only", kSubjectAt, -0.9f, 0.0f},
      {"subject, y only", kSubjectAt, 0.0f, 0.6f},
      {"subject, at rest: the world points only", kSubjectAt, 0.0f, 0.0f},
      {"no subject, both axes", 0, 0.5f, -0.3f},
      {"no subject, y only", 0, 0.0f, 1.0f},
      {"no subject, at rest", 0, 0.0f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const FollowCase& k) {
    // The subject is the second argument, in r4, and 0 stands for no subject. These functions move
    // stored points, hence a new bench for each.
    for (const u32 fn : {kFollowOrbit, kFollowPan}) {
      SCOPED_TRACE(fn == kFollowOrbit ? "orbit" : "pan");
      Bench bench(false);
      bench.check(fn, {kGObj, k.subject}, k.x, k.y);
    }
    SCOPED_TRACE("zoom");
    Bench bench(false);
    // Zoom takes y alone, so the "x only" case runs it with 0, at rest.
    bench.check(kFollowZoom, {kGObj, k.subject}, k.y, 0.0f);
  });
}

// The information window: its count-down and hiding, and the fill's integer
// conversions (the limits at +-99999, truncation, saturation and NaN, with
// the comparison and conversion bits they leave in the FPSCR).
struct InfoCase {
  const char* what;
  u32 window, gobj;
  u8 show, timer;
  V eye, interest;
  f32 fov;
};

TEST(DebugToolsCameraLockstep, InformationWindow) {
  const f32 nan = kNaN;
  // Empty braces give zero vectors, enough for the cases that stop before the fill. The bounds are
  // inclusive: -99999 is in range and -99999.5 is out.
  const InfoCase cases[] = {
      {"refilled", 0x80B06000, kGObj, 1, 60, {123456.0f, -99999.0f, 12.9f}, {-12.9f, 99999.0f, -99999.5f}, 45.9f},
      {"NaN and beyond", 0x80B06000, kGObj, 1, 2, {nan, 1e9f, -1e9f}, {0.0f, -0.5f, 99999.01f}, 1e10f},
      {"a NaN field of view", 0x80B06000, kGObj, 1, 9, {1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, nan},
      {"timer 1 hides", 0x80B06000, kGObj, 1, 1, {}, {}, 30.0f},
      {"timer 0 waits", 0x80B06000, kGObj, 1, 0, {}, {}, 30.0f},
      {"switched off", 0x80B06000, kGObj, 0, 5, {}, {}, 30.0f},
      {"no camera", 0x80B06000, 0, 1, 5, {}, {}, 30.0f},
      {"no window", 0, kGObj, 1, 5, {}, {}, 30.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const InfoCase& k) {
    Bench bench(false);
    rt::Cpu& c = bench.cpu();
    // The window pointer is followed directly by the timer byte at +4 and the show byte at +5, so
    // both bytes need byte-wide writes.
    rt::write32(c, 0x804D6B58, k.window);
    rt::write8(c, 0x804D6B5C, k.timer);
    rt::write8(c, 0x804D6B5D, k.show);
    rt::write32(c, kCameraAnswer, k.gobj);
    vec_to(c, kCObj + 0x80, k.eye);
    vec_to(c, kCObj + 0x90, k.interest);
    put(c, kCObj + 0x54, k.fov);
    // Starts the status register from zero, so that any comparison or conversion bit found
    // afterwards was left by the run itself.
    c.regs.fpscr = 0;
    testing::expect_clean_check(bench.b, bench.checked, "", kInfo, {});
  });
}

}  // namespace
}  // namespace korv::game::debug_tools_camera_lockstep
