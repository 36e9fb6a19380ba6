// The race track's per-frame track update in lockstep against guest code
// written from its steps at its guest address, in both floating-point
// modes: segment ends, the slope flag and the gate phases, contact and free
// frames (clamp, takeoff, gravity), the rotation step in double precision,
// the tilt stop and wrap, the scroll and z follow, and the joints of map
// objects 2 and 1, with every call's return address and arguments.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared in the global namespace, before the test namespaces open, so that it names the same
// function as the definition does. The fixture loads this code into its bench.
const korv::testing::GuestCode& guest_code_stage_grtremlow_track_lockstep();

namespace korv::game::stage_grtremlow_track_lockstep_test {
namespace stage_grtremlow_track_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

// The update's guest address, followed by the blocks handed to it. The blocks lie well apart, so
// the address of a wrong store already tells which object it hit.
constexpr u32 kTrack = 0x801EBAF8, kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000;
constexpr u32 kRoot = 0x80A30000, kMarker = 0x80A31000, kGObj2 = 0x80A32000, kJoint2 = 0x80A33000;
constexpr u32 kGObj1 = 0x80A34000, kJoint1 = 0x80A35000;
constexpr u32 kEntries = 0x803E2ED8, kParamGlobal = 0x804D69C8, kNoFloorAt = 0x804DB310;
// Answers kept in guest memory.
constexpr u32 kFloorAt = 0x80B50000, kNormalAt = 0x80B50004, kEndAt = 0x80B50010, kScaleAt = 0x80B50020,
              kAtanAt = 0x80B50024, kSinAt = 0x80B50028, kCosAt = 0x80B5002C, kAdvanceAt = 0x80B50030,
              kMapAt = 0x80B50040;
constexpr u32 kMarkerSlot = 1;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

f32 f32_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
// Copies three coordinates as raw words, so a NaN or a negative zero arrives with its bits
// unchanged.
void copy_words(rt::Cpu& c, u32 from, u32 to) {
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, to + k, rt::read32(c, from + k));
}

template <u32 Target, u32 Floats, u32 At>
void f1_answer(rt::Cpu& c) {
  lk::stand_in<Target, 0, 0, Floats>(c);
  const f64 x = f32_at(c, At);
  c.regs.fpr[1] = {x, x};
}
void floor_probe(rt::Cpu& c) {
  const u32 normal = c.regs.gpr[4];
  lk::stand_in<0x801EC58C, 2, 0, 1>(c);
  const u32 h = rt::read32(c, kFloorAt);
  // The normal is written only for a hit and only when the caller passed a pointer. The height is
  // compared by its bits, so a NaN floor counts as a hit and still brings a normal.
  if (normal != 0 && h != rt::read32(c, kNoFloorAt)) copy_words(c, kNormalAt, normal);
  const f64 x = std::bit_cast<f32>(h);
  c.regs.fpr[1] = {x, x};
}
void local_to_world(rt::Cpu& c) {
  const u32 out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  // The input point is ignored: the answer is the case's end point, which lets a case choose
  // directly where the segment's end lies.
  copy_words(c, kEndAt, out);
}
// dst := a (+ or -) b, as the vector helpers do.
template <u32 Target, u32 Ints, int Sign>
void vector_op(rt::Cpu& c) {
  // With three integer arguments the result has its own destination; with two it overwrites a.
  // Working one component at a time is enough for the second form, because each pair is read
  // before its place is written.
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], dst = Ints == 3 ? c.regs.gpr[5] : a;
  lk::stand_in<Target, Ints>(c);
  for (u32 k = 0; k < 12; k += 4) put(c, dst + k, f32_at(c, a + k) + f32(Sign) * f32_at(c, b + k));
}
void rotate(rt::Cpu& c) {
  const u32 v = c.regs.gpr[3];
  const f32 angle = f32(c.regs.fpr[1].ps0);
  lk::stand_in<0x8000DB00, 2, 0, 1>(c);
  // Not a real rotation, but a cheap function that treats x and y differently, so swapped
  // components or a wrong sign change the result. With an angle of 0.3, (1.5, 2.5) becomes (1.05,
  // 1.575); z is left alone.
  put(c, v, f32_at(c, v) * 0.5f + angle);
  put(c, v + 4, f32_at(c, v + 4) * 0.75f - angle);
}
void advance(rt::Cpu& c) {
  lk::stand_in<0x801EB4AC, 1>(c);
  // A nonzero answer replaces the packed word at 0xC4 during the call, as moving to the next
  // segment would. An update that kept using the segment it had read earlier would then differ
  // from the guest. Zero leaves the word alone.
  if (const u32 bits = rt::read32(c, kAdvanceAt)) rt::write32(c, kGround + 0xC4, bits);
}
void map_gobj(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  lk::stand_in<0x801C2BA4, 1>(c);
  // The table has four entries, so index 4 and above answer null instead of reading past it.
  c.regs.gpr[3] = id < 4 ? rt::read32(c, kMapAt + 4 * id) : 0;
}

// One frame's input. The defaults describe a plain frame on segment 4, so a case names only what
// it changes. The fields are in the order in which designated initializers must list them.
struct Case {
  std::string what;
  u32 segment = 4;
  u8 flags = 0x80, gate = 0x05;
  f32 tilt = 0.0f;
  std::array<f32, 3> pos{10.3f, 20.7f, 0.9f};
  f32 floor = 5.3f;
  std::array<f32, 3> end{50.0f, 0.0f, 0.25f};
  f32 fall_speed = 1.1f;
  f32 scale = 2.0f;
  f32 sine = 0.5f;
  u32 root_flags = 0, companion_flags = 0;
  u32 gobj2 = kGObj2, gobj1 = kGObj1;
  u32 advance_to = 0;
  f32 damping = 0.5f;
};

struct TremlowTrackLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TremlowTrackLockstep() {
    bench.load(guest_code_stage_grtremlow_track_lockstep());
    bench.register_unit("vantor/gr/grtremlow");
    bench.register_port(0x801C0498, f1_answer<0x801C0498, 0, kScaleAt>, rk::f1);
    bench.register_port(0x80022C30, f1_answer<0x80022C30, 2, kAtanAt>, rk::f1);
    bench.register_port(0x803263D4, f1_answer<0x803263D4, 1, kSinAt>, rk::f1);
    bench.register_port(0x80326240, f1_answer<0x80326240, 1, kCosAt>, rk::f1);
    bench.register_port(0x801EC58C, floor_probe, rk::f1);
    bench.register_port(0x8000B1CC, local_to_world, rk::none);
    bench.register_port(0x801C3FA4, lk::stand_in<0x801C3FA4, 2, kMarkerSlot>, rk::r3);
    bench.register_port(0x801EB4AC, advance, rk::none);
    bench.register_port(0x80057638, lk::stand_in<0x80057638, 1>, rk::none);
    bench.register_port(0x80057BC0, lk::stand_in<0x80057BC0, 1>, rk::none);
    bench.register_port(0x8000D4F8, vector_op<0x8000D4F8, 3, -1>, rk::none);
    bench.register_port(0x8000D4C4, vector_op<0x8000D4C4, 2, -1>, rk::none);
    bench.register_port(0x8000D46C, vector_op<0x8000D46C, 2, 1>, rk::none);
    bench.register_port(0x8000DB00, rotate, rk::none);
    bench.register_port(0x801C2BA4, map_gobj, rk::r3);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGObj2 + 0x28, kJoint2);
    rt::write32(cpu(), kGObj1 + 0x28, kJoint1);
    lk::set_answer(cpu(), kMarkerSlot, kMarker);
    const std::pair<u32, f32> constants[] = {
        {0x804DB2F4, 0.0f},   {kNoFloorAt, -7777.0f}, {0x804DB334, -0.2f}, {0x804DB348, 2.5f},
        {0x804DB3B0, 0.1f},   {0x804DB3B4, -40.0f},   {0x804DB3B8, -0.4f}, {0x804DB3BC, 5.0f},
        {0x804DB3C0, 0.25f},  {0x804DB3C4, 0.05f},    {0x804DB3E0, 0.125f}};
    for (const auto& [a, v] : constants) put(cpu(), a, v);
    // These three are doubles and fill eight bytes each, unlike the singles around them. They are
    // the tilt bounds of 3.5 and -3.5 with a full turn between them, and the cases with a tilt of
    // 3.6 and -3.6 start just outside.
    rt::write64(cpu(), 0x804DB3C8, std::bit_cast<u64>(3.5));
    rt::write64(cpu(), 0x804DB3D0, std::bit_cast<u64>(6.283185307179586));
    rt::write64(cpu(), 0x804DB3D8, std::bit_cast<u64>(-3.5));
    const std::pair<u32, f32> params[] = {{0x00, 3.0f},  {0x6C, 0.55f}, {0x70, 100.0f},
                                          {0x78, 0.45f}, {0x7C, 4.1f}};
    for (const auto& [o, v] : params) put(cpu(), kParams + o, v);
    // Twelve segment entries of 20 bytes. The halfword and two of the floats change with the
    // index, so reading the wrong entry gives a wrong number. The last float falls from 1.0 by 0.7
    // per entry and is negative from index 2 on, for example -1.1 for segment 3.
    for (u32 i = 0; i < 12; ++i) {
      rt::write32(cpu(), kEntries + 20 * i, 0x00010002);
      rt::write16(cpu(), kEntries + 20 * i + 4, u16(0xFFF0 + i));
      put(cpu(), kEntries + 20 * i + 8, 10.0f + 0.3f * f32(i));
      put(cpu(), kEntries + 20 * i + 12, 1.0f);
      put(cpu(), kEntries + 20 * i + 16, 1.0f - 0.7f * f32(i));
    }
    // A slope normal of length one, since 0.36 + 0.64 = 1.
    put(cpu(), kNormalAt, 0.6f);
    put(cpu(), kNormalAt + 4, 0.8f);
    put(cpu(), kNormalAt + 8, 0.0f);
    put(cpu(), kAtanAt, 0.3f);
    put(cpu(), kCosAt, 0.8660254f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void run(const Case& k) {
    // Packs the flags into the top byte, the segment from bit 15 up and the gate into the low
    // byte. The defaults give 0x9FC20305. The bits set between the fields must survive, so a store
    // that spills over its field shows. The low five flag bits are always set, so a case controls
    // only 0x80, 0x40 and 0x20.
    rt::write32(cpu(), kGround + 0xC4, u32(k.flags | 0x1F) << 24 | 0x00C00000 | k.segment << 15 | 0x0300 | k.gate);
    put(cpu(), kGround + 0xF8, k.tilt);
    for (u32 i = 0; i < 3; ++i) {
      put(cpu(), kGround + 0xC8 + 4 * i, k.pos[i]);
      // The second position is 1.5 away on each axis, so the frame starts with a known difference
      // between the two.
      put(cpu(), kGround + 0xD4 + 4 * i, k.pos[i] + 1.5f);
      put(cpu(), kEndAt + 4 * i, k.end[i]);
    }
    put(cpu(), kGround + 0xEC, k.fall_speed);
    put(cpu(), kFloorAt, k.floor);
    put(cpu(), kScaleAt, k.scale);
    put(cpu(), kSinAt, k.sine);
    put(cpu(), kParams + 0x74, k.damping);
    rt::write32(cpu(), kRoot + 0x14, k.root_flags);
    rt::write32(cpu(), kJoint2 + 0x14, k.companion_flags);
    // The second joint gets the opposite dirty bit, so one case covers both a marked and an
    // unmarked joint.
    rt::write32(cpu(), kJoint1 + 0x14, k.companion_flags ^ 0x40);
    rt::write32(cpu(), kMapAt + 8, k.gobj2);
    rt::write32(cpu(), kMapAt + 4, k.gobj1);
    rt::write32(cpu(), kAdvanceAt, k.advance_to);
    // The log is emptied last, after all inputs are in place, so it holds only the calls of the
    // check that follows.
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kTrack, {kGObj});
  }
};

TEST_F(TremlowTrackLockstep, SegmentEndSlopeFlagAndGates) {
  std::vector<Case> cases;
  const auto add = [&](Case c) { cases.push_back(c); };
  add({.what = "plain frame"});
  add({.what = "segment end", .end = {-81.0f, 0.0f, 0.25f}});
  add({.what = "segment end onto 11", .gate = 0x15, .end = {-81.0f, 0.0f, 0.25f},
       .advance_to = 0x9FC00000u | 11u << 15 | 0x0500 | 0x15});
  // Bit 0x20 is the slope flag: it starts clear here and set in the next two cases. The last of
  // these has a tilt, which is what keeps the flag although the end point matches the clearing
  // case.
  add({.what = "slope flag set", .segment = 11, .flags = 0x00, .end = {5.0f, 0.0f, 0.25f}});
  add({.what = "slope flag cleared", .segment = 6, .flags = 0xA0, .end = {-1.0f, 0.0f, 0.25f}});
  add({.what = "tilted: flag kept", .segment = 11, .flags = 0x20, .tilt = 0.25f, .end = {-1.0f, 0.0f, 0.25f}});
  // Six gate bytes against six tilts. The high half of the byte runs through phases 0 to 4 and 15
  // while the low half varies. The tilts lie on and around the constants -0.2 and -0.4, so a
  // comparison that is strict on one side only would differ; NaN makes the ordered ones false.
  for (const u8 gate : {u8(0x0A), u8(0x1A), u8(0x2A), u8(0x35), u8(0x4F), u8(0xF3)})
    for (const f32 tilt : {0.25f, -0.2f, -0.3f, -0.4f, -0.5f, kNaN})
      add({.what = "gate " + std::to_string(gate) + " tilt " + std::to_string(tilt), .segment = 11, .gate = gate,
           .tilt = tilt});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { run(k); });
}

TEST_F(TremlowTrackLockstep, FloorTiltScrollAndJoints) {
  std::vector<Case> cases;
  const auto add = [&](Case c) { cases.push_back(c); };
  add({.what = "contact, level"});
  add({.what = "contact, tilted", .tilt = 0.37f});
  add({.what = "contact, tilted down", .tilt = -0.61f, .scale = 0.7f});
  add({.what = "contact, small tilt", .tilt = 0.03f});
  // The larger damping makes the step overshoot a tilt of 0.1, which tests the stop at zero. The
  // next case repeats it with the slope flag set.
  add({.what = "contact, crossing zero", .tilt = 0.1f, .damping = 3.3f});
  add({.what = "contact, crossing zero on the slope", .flags = 0x20, .tilt = 0.1f, .damping = 3.3f});
  add({.what = "slope following on 11", .segment = 11, .flags = 0x20, .gate = 0x45, .tilt = -0.2f,
       .end = {5.0f, 0.0f, 0.25f}});
  add({.what = "floor above the limit", .floor = 150.0f});
  add({.what = "floor below the limit", .floor = -150.0f});
  add({.what = "NaN floor", .floor = kNaN});
  // The floor equals the no-floor constant while the flags still say contact, so the frame has to
  // change over to free flight. The sine is that of the 0.2 tilt.
  add({.what = "takeoff", .tilt = 0.2f, .floor = -7777.0f, .sine = 0.19866933f});
  add({.what = "airborne, falling", .flags = 0x40, .floor = -7777.0f});
  // Three floors just below, exactly at and just above a pivot height of 6, to fix on which side
  // an equal height falls.
  add({.what = "airborne, floor below the pivot", .flags = 0x40, .floor = 5.9f});
  add({.what = "airborne, floor at the pivot", .flags = 0x40, .floor = 6.0f});
  add({.what = "airborne, landing", .flags = 0x40, .tilt = -0.3f, .floor = 6.3f});
  add({.what = "tilt past the upper bound", .flags = 0x20, .tilt = 3.6f, .floor = -7777.0f});
  add({.what = "tilt past the lower bound", .flags = 0x20, .tilt = -3.6f, .floor = -7777.0f, .damping = 0.01f});
  add({.what = "z beyond the limit", .end = {50.0f, 0.0f, 0.25f}});
  add({.what = "z below the negated limit", .end = {50.0f, 0.0f, -0.25f}});
  add({.what = "z within the limit", .end = {50.0f, 0.0f, 0.001f}});
  add({.what = "z with a negative limit", .segment = 3, .end = {50.0f, 0.0f, 0.25f}});
  // Because run flips 0x40 for the second joint, the two joints start with 0x00800040 and
  // 0x00800000 here, and with 0x02000040 and 0x02000000 in the next case.
  add({.what = "joints already dirty", .root_flags = 0x40, .companion_flags = 0x00800040});
  add({.what = "joints kept", .root_flags = 0x02000000, .companion_flags = 0x02000040});
  add({.what = "rotation guards", .root_flags = 0x00020000, .companion_flags = 0x00020000});
  add({.what = "no map object 2", .gobj2 = 0});
  add({.what = "no map object 1", .gobj1 = 0});
  // This address is not null, but the fixture stores no joint pointer at its 0x28, so the check on
  // the joint is tested apart from the check on the object.
  add({.what = "map object 2 without a joint", .gobj2 = kGObj2 + 0x100});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { run(k); });
}

}  // namespace
}  // namespace stage_grtremlow_track_lockstep_test
}  // namespace korv::game::stage_grtremlow_track_lockstep_test
