// The grapple's extension step in lockstep against guest code written from
// its blocks, in both floating-point modes: the snap onto the hand joint in
// each tether action state at the exact frame only (a joint that needs no
// refresh), the capsules cleared or armed on the ground in
// launch mode 1, the aim at the nearest fighter (none found, mode moved on
// in the same run), the tip moved and classified by its contact flags, the
// walk nudging and holding paid-out segments (distances exactly at both
// spacings, not a number) and paying out the rest toward the anchor, and
// each result: no contact, a contact of either group or of neither, and the
// whole chain paid out.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Supplies the guest code that Bench loads before any check runs. It is declared here by hand
// because none of the included headers is named for it, so its name and return type must match the
// definition.
const korv::testing::GuestCode& guest_code_item_kerrath_grapple_extension();

namespace korv::game::item_kerrath_grapple_extension_lockstep_test {
namespace item_kerrath_grapple_extension_lockstep_test {
namespace {

using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

// The routine under test, called once for each case and mode with the tip segment, the anchor, the
// attributes and the fighter as arguments.
constexpr u32 kExtension = 0x802B9328;
constexpr u32 kIdentity = 0x803421A4, kAssert = 0x80388220, kSetupMatrix = 0x80373078;
constexpr u32 kClearCapsules = 0x8007AFF8, kArmCapsule = 0x802B7160, kNearest = 0x800A4A40;
constexpr u32 kNormalize = 0x8000D2EC, kMove = 0x802A4420, kCollide = 0x802A3D90, kRandf = 0x80380528;
constexpr u32 kDirection = 0x802A3C98, kShift = 0x802A43EC, kSettle = 0x802A43B8, kFollow = 0x802B900C;
// Constants the step reads from guest memory rather than from the code. Bench fills them in once,
// and set_up does not touch them.
constexpr u32 kBias = 0x804DD090, kNoNudge = 0x804DD098, kScale = 0x804DD0A8, kThreshold = 0x804DD0B8;
constexpr u32 kPivot = 0x804DD0C0, kDescriptor = 0x803B8660;

// Made-up places for the guest objects, spaced so that the offsets written below do not run into
// the next block.
constexpr u32 kFighter = 0x80C00000, kKindData = 0x80C03000, kSpecial = 0x80C03100, kItemGObj = 0x80C03200;
constexpr u32 kItem = 0x80C04000, kJoint = 0x80C05000, kTarget = 0x80C06000, kAttrs = 0x80C07000;
constexpr u32 kAnchor = 0x80C07100, kSegs = 0x80C10000, kLog = 0x80C40000;
// The stand-ins' inputs: the nearest fighter's answer, the contact flags,
// the random numbers (a cursor, then the values).
constexpr u32 kNearestAnswer = 0x80C50000, kContact = 0x80C50004, kRandCursor = 0x80C50008;
constexpr u32 kRands = 0x80C50010;
// Base pattern for overwritten registers. spoil adds the register number, so r4 reads 0x5A5A5A5E
// and a leaked value tells which register it came from.
constexpr u32 kFighterGObj = 0x80C0F000, kJunk = 0x5A5A5A5A;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The stride of 0x200 leaves room for the highest field written, the word at 0x1D4, so segments do
// not overlap.
u32 seg_at(u32 i) { return kSegs + 0x200 * i; }
// Floats go to and from guest memory as bit patterns, which lets a case place a NaN or a minus
// zero there without any arithmetic on it.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, bits(v)); }

void spoil(rt::Cpu& c) {
  c.regs.gpr[0] = kJunk;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = kJunk + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}

// For callees whose effect does not matter here. The address and the argument counts are template
// parameters because each registration takes a plain function, which has no other way to know
// which address it stands for.
template <u32 Target, u32 Ints, u32 Floats = 0, u32 Vec = 0>
void logged(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats, Vec);
  spoil(c);
}

// The refresh moves the joint's world x on by a half.
void setup_matrix(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kSetupMatrix, 1, 0);
  const u32 j = c.regs.gpr[3];
  // The joint starts at x 1.25, so a refresh leaves 1.75. A snap that read the joint before the
  // refresh, or skipped the refresh, would put the tip at the wrong x.
  put(c, j + 0x50, at(c, j + 0x50) + 0.5f);
  spoil(c);
}

// Answers with the address that set_up stored, or 0 when the case has no target.
void nearest(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kNearest, 1, 0);
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kNearestAnswer);
}

// Scales the vector in place. The length is complete before the first write, so no component is
// divided by a length that includes scaled ones. A zero vector stays zero instead of turning into
// NaN, which the case aiming at the tip's own position relies on.
void normalize(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kNormalize, 1, 0, 3);
  const u32 v = c.regs.gpr[3];
  f32 sum = 0.0f;
  for (u32 i = 0; i < 3; ++i) sum += at(c, v + 4 * i) * at(c, v + 4 * i);
  const f32 n = std::sqrt(sum);
  for (u32 i = 0; i < 3; ++i) put(c, v + 4 * i, n == 0.0f ? 0.0f : at(c, v + 4 * i) / n);
  spoil(c);
}

// Adds the velocity at 0x8 to the position at 0x14. The tip of chain() goes from (3, 0.5, 0) to
// (3.5, 0.75, -0.125), and the walk measures from there.
void move(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kMove, 1, 0);
  const u32 s = c.regs.gpr[3];
  for (u32 i = 0; i < 3; ++i) put(c, s + 0x14 + 4 * i, at(c, s + 0x14 + 4 * i) + at(c, s + 0x8 + 4 * i));
  spoil(c);
}

// Returns the case's contact flags whatever the tip's position, so each contact class can be
// reached without any stage geometry.
void collide(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kCollide, 1, 0);
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kContact);
}

// The cursor lives in guest memory, not in a host variable, so a run that starts from the same
// memory draws the same numbers. There is no bound on it: a case has to list as many values as it
// draws, one for each paid-out segment behind the tip and a second for each one that is nudged.
void randf(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kRandf, 0, 0);
  const u32 i = rt::read32(c, kRandCursor);
  rt::write32(c, kRandCursor, i + 1);
  spoil(c);
  const f32 r = at(c, kRands + 4 * i);
  // Has to follow spoil, which overwrites f1.
  c.regs.fpr[1] = {f64(r), f64(r)};
}

// The distance from B to A and the unit direction from B toward A.
void direction(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kDirection, 3, 0);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], o = c.regs.gpr[5];
  f32 d3[3], sum = 0.0f;
  for (u32 i = 0; i < 3; ++i) {
    // The differences are kept in a local array, so the output vector may share memory with an
    // input.
    d3[i] = at(c, a + 4 * i) - at(c, b + 4 * i);
    sum += d3[i] * d3[i];
  }
  const f32 d = std::sqrt(sum);
  // Two points in the same place give distance 0 and a zero direction, not a division by zero.
  for (u32 i = 0; i < 3; ++i) put(c, o + 4 * i, d == 0.0f ? 0.0f : d3[i] / d);
  spoil(c);
  c.regs.fpr[1] = {f64(d), f64(d)};
}

// Pushes the position history back by one: 0x34 goes to 0x4C, then 0x14 goes to 0x34. In the other
// order both entries would end up with the current position. For the second segment, set up with
// 101 and 201, the older entry becomes 101 and the newer one its position.
void shift(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kShift, 1, 0);
  const u32 s = c.regs.gpr[3];
  for (u32 i = 0; i < 3; ++i) {
    rt::write32(c, s + 0x4C + 4 * i, rt::read32(c, s + 0x34 + 4 * i));
    rt::write32(c, s + 0x34 + 4 * i, rt::read32(c, s + 0x14 + 4 * i));
  }
  spoil(c);
}

// Fills both history entries with the current position, so a segment that has just been paid out
// has no earlier movement on record.
void settle(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kSettle, 2, 0);
  const u32 s = c.regs.gpr[3];
  for (u32 i = 0; i < 3; ++i) {
    rt::write32(c, s + 0x34 + 4 * i, rt::read32(c, s + 0x14 + 4 * i));
    rt::write32(c, s + 0x4C + 4 * i, rt::read32(c, s + 0x14 + 4 * i));
  }
  spoil(c);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_kerrath_grapple_extension());
    bench.register_unit("vantor/it/kinds/itkerrathgrapple");
    bench.register_port(kIdentity, logged<kIdentity, 1>, none);
    bench.register_port(kAssert, logged<kAssert, 3>, none);
    bench.register_port(kSetupMatrix, setup_matrix, none);
    bench.register_port(kClearCapsules, logged<kClearCapsules, 2>, none);
    bench.register_port(kArmCapsule, logged<kArmCapsule, 2, 0, 4>, none);
    bench.register_port(kNearest, nearest, r3);
    bench.register_port(kNormalize, normalize, none);
    bench.register_port(kMove, move, none);
    bench.register_port(kCollide, collide, r3);
    bench.register_port(kRandf, randf, f1);
    bench.register_port(kDirection, direction, f1);
    bench.register_port(kShift, shift, none);
    bench.register_port(kSettle, settle, none);
    bench.register_port(kFollow, logged<kFollow, 3, 1>, none);
    rt::Cpu& c = cpu();
    // The double 2^52 + 2^31, which PowerPC code subtracts to turn a signed integer into a float.
    // For -3 the low word becomes 0x7FFFFFFD, and 2^52 + 0x7FFFFFFD minus this bias is -3.
    rt::write64(c, kBias, 0x4330000080000000ull);
    // A double, while the random numbers are singles. 0.9f is about 0.89999998 and so falls just
    // below it, which the last draw of the nudge case makes use of.
    rt::write64(c, kThreshold, std::bit_cast<u64>(0.9));
    rt::write64(c, kPivot, std::bit_cast<u64>(0.0));
    put(c, kScale, 0.6f);
    put(c, kNoNudge, 0.0f);
    const u32 descriptor[] = {0x01020384, 0x85868788, 0x898A8B8C, 0xF0E0D0C0, 0x7F800001};
    for (u32 i = 0; i < 5; ++i) rt::write32(c, kDescriptor + 4 * i, descriptor[i]);
    rt::write32(c, kFighter + 0x0, kFighterGObj);
    // The two pointer chains the step follows: fighter to kind data to the block with the snap
    // frames, and fighter to item object to the item that holds the mode byte.
    rt::write32(c, kFighter + 0x10C, kKindData);
    rt::write32(c, kKindData + 4, kSpecial);
    rt::write32(c, kFighter + 0x223C, kItemGObj);
    rt::write32(c, kItemGObj + 0x2C, kItem);
    // Snap frames for states 212, 214 and 357, stored as integers while the frame counter is a
    // float. The negative one exercises the signed conversion, and the zero lets a counter of
    // minus zero match.
    rt::write32(c, kSpecial + 0xA0, 12);
    rt::write32(c, kSpecial + 0xB0, 0xFFFFFFFD);  // -3
    rt::write32(c, kSpecial + 0xC0, 0);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 check(std::string_view what, u32 addr, std::initializer_list<u32> args) {
    // Passes the same counts map to every check, so the tallies carry on from case to case. The
    // returned word is what the test compares with Case::result.
    return testing::expect_clean_check(bench, counts, what, addr, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

// One chain segment as a case writes it. In flags the top bit, 0x80, marks a segment as paid out;
// values such as 0x7F or 0x3F check that the other bits do not count as that.
struct Seg {
  f32 vel[3];
  f32 pos[3];
  u8 flags;
};

// The defaults describe a quiet step: no snap state, mode 0, no buttons, no target, no contact. A
// case names only what it changes. Designated initializers must follow the order of declaration,
// so moving a member breaks the cases that use it.
struct Case {
  const char* what;
  i32 state = 0;
  f32 frame = 0.5f;
  u32 joint_flags = 0x40;
  u32 airborne = 0;
  u8 mode = 0;
  u32 pressed = 0, held = 0;
  bool target = false;
  f32 target_pos[3] = {6.0f, 2.0f, -1.0f};
  u32 contact = 0;
  // With the threshold at 0.9 and three paid-out segments, 0.25 leaves the first alone, 0.95
  // nudges the second by an amount taken from 0.5, and 0.1 leaves the third alone: four draws.
  std::vector<f32> rands = {0.25f, 0.95f, 0.5f, 0.1f, 0.99f, 0.7f, 0.3f, 0.91f, 0.2f, 0.4f};
  f32 spacing = 1.0f, least = 0.5f, aim_speed = 1.5f;
  f32 anchor[3] = {0.0f, 0.0f, 0.0f};
  std::vector<Seg> segs;  // from the tip to the fighter's end
  i32 result = -1;        // the result the case is built for, when one
};

// Rewrites all that a step can change, among it the mode byte, the joint's x and the segments, so
// no case starts from what the one before it left behind.
void set_up(rt::Cpu& c, const Case& k) {
  rt::write32(c, kLog, 0);
  rt::write32(c, kFighter + 0x10, u32(k.state));
  put(c, kFighter + 0x2340, k.frame);
  rt::write32(c, kFighter + 0xE0, k.airborne);
  rt::write32(c, kFighter + 0x668, k.pressed);
  rt::write32(c, kFighter + 0x65C, k.held);
  rt::write8(c, kItem + 0xDEA, k.mode);
  rt::write32(c, kJoint + 0x14, k.joint_flags);
  // The joint's position is spread out 0x10 apart, while a segment keeps x, y and z in consecutive
  // words.
  put(c, kJoint + 0x50, 1.25f);
  put(c, kJoint + 0x60, -2.5f);
  put(c, kJoint + 0x70, 0.375f);
  rt::write32(c, kNearestAnswer, k.target ? kTarget : 0);
  for (u32 i = 0; i < 3; ++i) put(c, kTarget + 0xB0 + 4 * i, k.target_pos[i]);
  rt::write32(c, kContact, k.contact);
  rt::write32(c, kRandCursor, 0);
  for (u32 i = 0; i < k.rands.size(); ++i) put(c, kRands + 4 * i, k.rands[i]);
  put(c, kAttrs + 0x38, k.spacing);
  put(c, kAttrs + 0x3C, k.least);
  put(c, kAttrs + 0x40, k.aim_speed);
  for (u32 i = 0; i < 3; ++i) put(c, kAnchor + 4 * i, k.anchor[i]);
  const u32 n = u32(k.segs.size());
  for (u32 i = 0; i < n; ++i) {
    const u32 s = seg_at(i);
    // A zero link ends the chain, so the last segment in the list is the fighter's end.
    rt::write32(c, s + 0x4, i + 1 < n ? seg_at(i + 1) : 0);
    for (u32 j = 0; j < 3; ++j) {
      put(c, s + 0x8 + 4 * j, k.segs[i].vel[j]);
      put(c, s + 0x14 + 4 * j, k.segs[i].pos[j]);
      // History values no position comes near, different for each segment and entry, so it shows
      // whether the history was shifted, filled or left alone.
      put(c, s + 0x34 + 4 * j, 100.0f + f32(i));
      put(c, s + 0x4C + 4 * j, 200.0f + f32(i));
    }
    rt::write8(c, s + 0x2C, k.segs[i].flags);
    // Three distinct words for each segment. A contact of the low group copies 0x190 to 0x1CC and
    // one of the high group copies 0x1A4, so the tip's 0x33330000 becomes 0x11110000 or
    // 0x22220000.
    rt::write32(c, s + 0x190, 0x11110000 + i);
    rt::write32(c, s + 0x1A4, 0x22220000 + i);
    rt::write32(c, s + 0x1CC, 0x33330000 + i);
    rt::write32(c, s + 0x1D4, kJoint);
  }
}

// A tip out at x 3 with three segments behind it, paid out or not.
std::vector<Seg> chain(u8 f1, u8 f2, u8 f3) {
  // The tip's 0x81 has a low bit set beside the paid-out bit, to show that other flag bits
  // survive. Once moved, the tip is about 1.46 away from where the second segment is set up,
  // beyond the default spacing of 1.0, so the hold at the largest distance applies even in plain
  // cases.
  return {{{0.5f, 0.25f, -0.125f}, {3.0f, 0.5f, 0.0f}, 0x81},
          {{0.0f, 0.3f, 0.0f}, {2.1f, 0.4f, 0.1f}, f1},
          {{0.0f, -0.2f, 0.0f}, {1.2f, 0.0f, -0.1f}, f2},
          {{0.0f, 0.05f, 0.0f}, {0.4f, 0.1f, 0.0f}, f3}};
}

TEST(KerrathGrappleExtensionLockstep, SnapInputAimMoveAndWalk) {
  Bench b;
  // Anchors decide how far the walk goes. At (3, 1, 0) the moved tip is about 0.57 away, under the
  // spacing of 1.0, so nothing is paid out and the result is 0. At (-9, 1, 0.5) three more
  // segments still do not reach it, so all are paid out and the result is 3. The cases for exact
  // distances use zero velocities and whole gaps of 1.0, so that rounding cannot hide how equality
  // is treated.
  const Case cases[] = {
      {.what = "no state matched, nothing paid out",
       .state = 213,
       .frame = 12.0f,
       .anchor = {3.0f, 1.0f, 0.0f},
       .segs = chain(0x00, 0x7F, 0x00),
       .result = 0},
      {.what = "212 at its frame", .state = 212, .frame = 12.0f, .segs = chain(0x80, 0x00, 0x00)},
      {.what = "212 just off its frame", .state = 212, .frame = 12.5f, .segs = chain(0x80, 0x00, 0x00)},
      {.what = "214 at a negative frame", .state = 214, .frame = -3.0f, .segs = chain(0x80, 0x80, 0x00)},
      {.what = "357 at frame zero", .state = 357, .frame = 0.0f, .segs = chain(0x80, 0x80, 0x80)},
      {.what = "357 at frame minus zero", .state = 357, .frame = -0.0f, .segs = chain(0x80, 0x80, 0x80)},
      {.what = "a frame counter not a number", .state = 212, .frame = kNaN, .segs = chain(0x80, 0x00, 0x00)},
      {.what = "snap, joint needs no refresh",
       .state = 212,
       .frame = 12.0f,
       .joint_flags = 0x00800040,
       .segs = chain(0x80, 0x00, 0x00)},
      {.what = "snap, joint flags clear", .state = 212, .frame = 12.0f, .joint_flags = 0, .segs = chain(0, 0, 0)},
      {.what = "on the ground, mode 1, no button",
       .mode = 1,
       .pressed = 0xFEFF,
       .anchor = {2.2f, 0.6f, 0.0f},
       .segs = chain(0x80, 0x00, 0x00)},
      {.what = "on the ground, mode 1, button, aim held",
       .mode = 1,
       .pressed = 0x100,
       .held = 0x40,
       .target = true,
       .segs = chain(0x80, 0x00, 0x00)},
      {.what = "airborne, mode 1, button", .airborne = 1, .mode = 1, .pressed = 0x100, .segs = chain(0x80, 0, 0)},
      {.what = "on the ground, mode 2, button", .mode = 2, .pressed = 0x100, .segs = chain(0x80, 0x00, 0x00)},
      {.what = "on the ground, mode 0x81, button", .mode = 0x81, .pressed = 0x100, .segs = chain(0x80, 0, 0)},
      {.what = "aim at a fighter",
       .airborne = 0x80000000,
       .mode = 1,
       .held = 0xFFBF | 0x40,
       .target = true,
       .segs = chain(0x80, 0x00, 0x00)},
      {.what = "aim, nobody found", .airborne = 1, .mode = 1, .held = 0x40, .segs = chain(0x80, 0x00, 0x00)},
      {.what = "aim, not held", .airborne = 1, .mode = 1, .held = 0xFFBF, .target = true, .segs = chain(0x80, 0, 0)},
      {.what = "aim, mode 2", .airborne = 1, .mode = 2, .held = 0x40, .target = true, .segs = chain(0x80, 0, 0)},
      {.what = "aim at the tip itself",
       .airborne = 1,
       .mode = 1,
       .held = 0x40,
       .target = true,
       .target_pos = {3.0f, 0.5f, 0.0f},
       .segs = chain(0x80, 0x00, 0x00)},
      {.what = "aim speed not a number",
       .airborne = 1,
       .mode = 1,
       .held = 0x40,
       .target = true,
       .aim_speed = kNaN,
       .segs = chain(0x80, 0x00, 0x00)},
      {.what = "contact, low group",
       .contact = 0x21,
       .anchor = {2.2f, 0.6f, 0.0f},
       .segs = chain(0x80, 0x00, 0x00),
       .result = 1},
      {.what = "contact, both groups",
       .contact = 0x041,
       .anchor = {2.2f, 0.6f, 0.0f},
       .segs = chain(0x80, 0x00, 0x00),
       .result = 1},
      {.what = "contact, high group",
       .contact = 0x800,
       .anchor = {2.2f, 0.6f, 0.0f},
       .segs = chain(0x80, 0x00, 0x00),
       .result = 1},
      {.what = "contact, neither group",
       .contact = 0x18000,
       .anchor = {2.2f, 0.6f, 0.0f},
       .segs = chain(0x80, 0x00, 0x00),
       .result = 2},
      {.what = "contact, yet the chain completes", .contact = 0x1, .segs = chain(0x80, 0x80, 0x80), .result = 3},
      {.what = "one segment only",
       .contact = 0x10000,
       .segs = {{{0.5f, 0.25f, 0.0f}, {3.0f, 0.5f, 0.0f}, 0x80}},
       .result = 3},
      {.what = "pay out several at once", .anchor = {-4.0f, 0.0f, 0.0f}, .segs = chain(0x00, 0x00, 0x00)},
      {.what = "pay out all, then follow", .anchor = {-9.0f, 1.0f, 0.5f}, .segs = chain(0x00, 0x40, 0x3F), .result = 3},
      {.what = "anchor exactly at the spacing",
       .anchor = {3.0f, -0.5f, 0.0f},
       .segs = {{{0.0f, 0.0f, 0.0f}, {3.0f, 0.5f, 0.0f}, 0x80}, {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0x00}}},
      {.what = "an unpaid segment ends the walk before paid ones",
       .anchor = {2.2f, 0.6f, 0.0f},
       .segs = chain(0x80, 0x00, 0x80),
       .result = 0},
      {.what = "held at the largest distance",
       .rands = {0.5f, 0.5f, 0.5f},
       .spacing = 0.5f,
       .least = 0.25f,
       .segs = chain(0x80, 0x80, 0x00)},
      {.what = "held at the smallest distance",
       .rands = {0.5f, 0.5f, 0.5f},
       .spacing = 3.0f,
       .least = 2.0f,
       .segs = chain(0x80, 0x80, 0x00)},
      {.what = "exactly at both distances",
       .rands = {0.5f, 0.5f, 0.5f},
       .spacing = 1.0f,
       .least = 1.0f,
       .segs = {{{0.0f, 0.0f, 0.0f}, {3.0f, 0.5f, 0.0f}, 0x80},
                {{0.0f, 0.0f, 0.0f}, {2.0f, 0.5f, 0.0f}, 0x80},
                {{0.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f}, 0x80}}},
      {.what = "nudges up and down",
       .rands = {0.95f, 0.5f, 0.95f, 0.25f, 0.9f, 0.75f},
       .segs = {{{0.5f, 0.25f, -0.125f}, {3.0f, 0.5f, 0.0f}, 0x81},
                {{0.0f, 0.3f, 0.0f}, {2.1f, 0.4f, 0.1f}, 0x80},
                {{0.0f, -0.2f, 0.0f}, {1.2f, 0.0f, -0.1f}, 0x80},
                {{0.0f, -0.0f, 0.0f}, {0.4f, 0.1f, 0.0f}, 0x80}}},
      {.what = "a random number not a number",
       .rands = {kNaN, 0.95f, kNaN, 0.95f, 0.5f, 0.5f},
       .segs = chain(0x80, 0x80, 0x80)},
      {.what = "a velocity not a number",
       .segs = {{{0.5f, 0.25f, -0.125f}, {3.0f, 0.5f, 0.0f}, 0x81},
                {{0.0f, kNaN, 0.0f}, {2.1f, 0.4f, 0.1f}, 0x80},
                {{0.0f, 0.0f, 0.0f}, {1.2f, 0.0f, -0.1f}, 0x00}}},
      {.what = "a spacing not a number", .spacing = kNaN, .segs = chain(0x80, 0x80, 0x00)},
      {.what = "a least distance not a number", .spacing = 3.0f, .least = kNaN, .segs = chain(0x80, 0x80, 0x00)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Has to run before every check, since the step writes to the segments, and in some cases to
    // the mode byte, in guest memory.
    set_up(b.cpu(), k);
    const u32 r = b.check("extension", kExtension, {seg_at(0), kAnchor, kAttrs, kFighter});
    // Lockstep only shows that both sides agree. The fixed result also catches a case that no
    // longer reaches the path it was built for; -1 leaves it unchecked.
    if (k.result >= 0) {
      EXPECT_EQ(r, u32(k.result)) << k.what;
    }
  });
}

}  // namespace
}  // namespace item_kerrath_grapple_extension_lockstep_test
}  // namespace korv::game::item_kerrath_grapple_extension_lockstep_test
