// The tether's segment operations in lockstep against guest code written
// from their steps, in both floating-point modes: the direction and
// distance of two points (equal, tiny, overlapping and odd points), the
// velocity step, the ride on a moving line, and the four collision steps
// over resolver results whose low bit and whose being non-zero differ, the
// contact flags word, the island edges, the wall lift and the contact sound.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/records/tether_segment.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_hestor_tether_segment();

namespace korv::game::item_hestor_tether_segment_lockstep_test {
namespace item_hestor_tether_segment_lockstep_test {
namespace {

namespace seg = tether_segment;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kDirLen = 0x802A3C98, kCollide = 0x802A3D90, kCollideSound = 0x802A3E50, kCollideChain = 0x802A40D0;
constexpr u32 kCollideHeight = 0x802A42F4, kAddVel = 0x802A4420, kRideLine = 0x802A4454;
constexpr u32 kResolve = 0x800471F8, kResolveContact = 0x8004B108, kIslandOf = 0x8005AB54, kLineValid = 0x80054ED8;
constexpr u32 kLineSpeed = 0x800567C0, kSound = 0x800237A8;

// The tested segment and its two neighbours. kNext is used only as a non-zero link; no test here
// fills the memory behind it.
constexpr u32 kSeg = 0x80C00000, kPrev = 0x80C00200, kNext = 0x80C00400, kIsland = 0x80C10000;
// The vectors are 12 bytes long and 16 apart, so writing one cannot touch the next, and an output
// address can be pointed at either input.
constexpr u32 kA = 0x80C20000, kB = 0x80C20010, kOut = 0x80C20020;
constexpr u32 kLog = 0x80C30000;
// What the stand-ins answer: the resolvers' results in turn (r3, contact
// flags word, corrected x and y), the island, the line test, the speed.
constexpr u32 kResolverCursor = 0x80C40000, kResolverAnswers = 0x80C40010;
// A zero island answer means no island and a zero line answer means no line; kSpeed holds three
// singles.
constexpr u32 kIslandAnswer = 0x80C41000, kLineAnswer = 0x80C41004, kSpeed = 0x80C41010;
constexpr u32 kJunk = 0x5A5A5A5A;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Volatile registers a callee may use, spoiled so that a caller relying on
// them shows.
void spoil(rt::Cpu& c) {
  c.regs.gpr[0] = kJunk;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = kJunk + r;
  // The two halves of a register differ, f0 getting -77 and 99, so a caller that uses the wrong
  // half shows as well.
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}

// Both resolvers: the next answer moves the tested point and sets the
// contact flags word.
template <u32 Target>
void resolver(rt::Cpu& c) {
  // Target is a template argument so that two routines can share this body while the log still
  // tells which one was called.
  testing::log_guest_registers(c, kLog, Target, 1, 0);
  const u32 coll = c.regs.gpr[3];
  const u32 i = rt::read32(c, kResolverCursor);
  rt::write32(c, kResolverCursor, i + 1);
  // An answer takes 16 bytes: result, flags word, x, y. The second call of a run would read from
  // kResolverAnswers + 16.
  const u32 at = kResolverAnswers + 16 * i;
  rt::write32(c, coll + 0x134, rt::read32(c, at + 4));
  // Only x and y of the tested point are replaced; its z stays what the caller put there.
  rt::write32(c, coll + 0x04, rt::read32(c, at + 8));
  rt::write32(c, coll + 0x08, rt::read32(c, at + 12));
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, at);
}

void island_of(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kIslandOf, 1, 0);
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kIslandAnswer);
}

void line_valid(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kLineValid, 1, 0);
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kLineAnswer);
}

void line_speed(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kLineSpeed, 3, 0, 4);
  const u32 out = c.regs.gpr[5];
  // The speed goes out through the pointer that came in r5. It is taken before spoil, which
  // overwrites r5.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, out + 4 * i, rt::read32(c, kSpeed + 4 * i));
  spoil(c);
}

void sound(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kSound, 3, 0);
  spoil(c);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_hestor_tether_segment());
    bench.register_unit("vantor/it/kinds/ithestortethrin");
    bench.register_port(kResolve, resolver<kResolve>, r3);
    bench.register_port(kResolveContact, resolver<kResolveContact>, r3);
    bench.register_port(kIslandOf, island_of, r3);
    bench.register_port(kLineValid, line_valid, r3);
    bench.register_port(kLineSpeed, line_speed, none);
    bench.register_port(kSound, sound, none);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void word(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void put(u32 a, f32 v) { word(a, bits(v)); }
  void vec(u32 a, f32 x, f32 y, f32 z) {
    put(a, x);
    put(a + 4, y);
    put(a + 8, z);
  }
  u32 w(u32 a) { return rt::read32(cpu(), a); }
  u8 b(u32 a) { return rt::read8(cpu(), a); }
  // Needed before each run that resolves: the cursor moves on with a resolver call, and the tests
  // fill only answer 0, so without this the next run would read an answer that was not set for it.
  void reset() {
    word(kLog, 0);
    word(kResolverCursor, 0);
  }
  void resolves(u32 i, u32 result, u32 flags, f32 x, f32 y) {
    word(kResolverAnswers + 16 * i, result);
    word(kResolverAnswers + 16 * i + 4, flags);
    put(kResolverAnswers + 16 * i + 8, x);
    put(kResolverAnswers + 16 * i + 12, y);
  }
  // Puts the value in both halves of f1, the first floating-point argument, without rounding it to
  // single.
  void f1(f64 v) { cpu().regs.fpr[1] = {v, v}; }
  u32 check(std::string_view what, u32 addr, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, counts, what, addr, args);
  }
  // A segment with distinct position, velocity and collision positions.
  void segment(u32 s, f32 x, f32 y, f32 z, u8 flags) {
    vec(s + seg::position, x, y, z);
    vec(s + seg::velocity, 0.1f, -0.7f, 1e-3f);
    // Offset from the position by a different amount on each axis, so a step that forgets to copy
    // the position, or swaps axes, gives other numbers.
    vec(s + seg::coll_position, x - 0.5f, y + 0.25f, z + 3.0f);
    vec(s + seg::coll_prev_position, -9.0f, -8.0f, -7.0f);
    rt::write8(cpu(), s + seg::flags, flags);
    // All bits set stand for an old flags word; a step that merges new flags into it instead of
    // replacing it leaves extra bits behind.
    word(s + seg::coll_env_flags, 0xFFFFFFFF);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(HestorTetherSegmentLockstep, DirectionAndDistance) {
  Bench b;
  struct Case {
    const char* what;
    // The second point is called bp because b is the bench.
    f32 a[3], bp[3];
    u32 out;
  };
  // The small cases reach below single range: 1e-30 squared is 1e-60, which is zero as a single,
  // and 1e-20 squared is 1e-40, which is denormal. In the overflow case the difference, 6e38, is
  // already beyond the largest single.
  const Case cases[] = {
      {"general", {1.1f, 2.3f, -3.7f}, {0.3f, -0.9f, 1e-3f}, kOut},
      {"a fused last sum differs", {4.43f, -5.42f, 8.91f}, {0.0f, 0.0f, 0.0f}, kOut},
      {"a fused first sum differs", {3.39f, -3.84f, 2.12f}, {0.0f, 0.0f, 0.0f}, kOut},
      {"sums that round", {16777215.0f, 3.0f, 0.1f}, {0.0f, 1.0f / 3.0f, -7.0f}, kOut},
      {"equal points", {5.0f, -6.0f, 7.0f}, {5.0f, -6.0f, 7.0f}, kOut},
      {"negative zero differences", {-0.0f, 0.0f, -0.0f}, {0.0f, 0.0f, 0.0f}, kOut},
      {"squares below single", {1e-30f, -1e-30f, 2e-30f}, {0.0f, 0.0f, 0.0f}, kOut},
      {"denormal squares", {1e-20f, 3e-20f, 0.0f}, {0.0f, 0.0f, 0.0f}, kOut},
      {"out is a", {1.1f, 2.3f, -3.7f}, {0.3f, -0.9f, 1e-3f}, kA},
      {"out is b", {1.1f, 2.3f, -3.7f}, {0.3f, -0.9f, 1e-3f}, kB},
      {"overflowing square", {3e38f, 0.0f, 0.0f}, {-3e38f, 0.0f, 0.0f}, kOut},
      {"infinite", {kInf, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, kOut},
      {"not a number", {kNaN, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, kOut},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Both inputs are written anew for each run, since the cases whose output is a or b overwrite
    // one of them.
    b.vec(kA, k.a[0], k.a[1], k.a[2]);
    b.vec(kB, k.bp[0], k.bp[1], k.bp[2]);
    // The 9.0 filler makes a component that was not written visible; when the output is a or b, it
    // must survive untouched.
    b.vec(kOut, 9.0f, 9.0f, 9.0f);
    b.check("direction", kDirLen, {kA, kB, k.out});
  });
}

TEST(HestorTetherSegmentLockstep, VelocityStepAndLineRide) {
  Bench b;
  struct Case {
    const char* what;
    f32 pos[3], vel[3], speed[3];
    u32 line_ok;
  };
  // In the cancelling case 16777216 + 1 rounds back to 16777216 as a single, while y and z sum to
  // zero. The line answers 0x80000000 and 2 have a clear low bit and still count as a line.
  const Case cases[] = {
      {"plain", {1.1f, 2.3f, -3.7f}, {0.3f, -0.9f, 1e-3f}, {0.7f, 1.0f / 3.0f, -0.2f}, 1},
      {"cancelling", {16777216.0f, -1.0f, 1e-38f}, {1.0f, 1.0f, -1e-38f}, {-0.5f, 2.5f, 1e-45f}, 0x80000000},
      {"no line", {1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, {7.0f, 8.0f, 9.0f}, 0},
      {"odd values", {kInf, kNaN, -0.0f}, {-kInf, 1.0f, 0.0f}, {kNaN, -kInf, -0.0f}, 2},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.vec(kSeg + seg::position, k.pos[0], k.pos[1], k.pos[2]);
    b.vec(kSeg + seg::velocity, k.vel[0], k.vel[1], k.vel[2]);
    b.check("velocity step", kAddVel, {kSeg});
    // The position is not set again here, so the line ride starts from where the velocity step
    // left the segment.
    b.vec(kSpeed, k.speed[0], k.speed[1], k.speed[2]);
    b.word(kLineAnswer, k.line_ok);
    b.word(kSeg + seg::anchor_line, k.line_ok ? 0x8000001Fu : 0xFFFFFFFFu);
    b.check("line ride", kRideLine, {kSeg});
    // The velocity step logs nothing. The ride logs the line test, and the speed call only when
    // that answer is not zero, which gives 2 or 1.
    EXPECT_EQ(b.w(kLog), k.line_ok ? 2u : 1u);
  });
}

// The plain step and the step from a height: the contact bit is set for
// any non-zero result; only the height's y changes in the previous point.
TEST(HestorTetherSegmentLockstep, PlainAndHeightSteps) {
  Bench b;
  struct Case {
    const char* what;
    u32 result, flags;
    u8 seg_flags;
    f64 height;
  };
  // Results 2, 0x100 and the top bit are non-zero with a clear low bit, so testing only bit 0, as
  // the chain steps do, would fail here.
  const Case cases[] = {
      {"no contact", 0, 0x00000000, 0xFF, 1.0 / 3.0},
      {"contact 1", 1, 0xFFFFFFFF, 0x00, -2.5},
      {"contact 2", 2, 0x00018FFF, 0xBF, 1e300},
      {"contact 0x100", 0x100, 0x00010000, 0x40, -0.0},
      {"contact top bit", 0x80000000, 0xFFFE7000, 0x1F, std::numeric_limits<f64>::quiet_NaN()},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Both routines get the same case. The reset and the fresh segment belong inside this loop,
    // because the first routine uses up the answer and moves the segment.
    for (const u32 addr : {kCollide, kCollideHeight}) {
      SCOPED_TRACE(addr == kCollide ? "plain" : "from a height");
      b.reset();
      b.segment(kSeg, 1.25f, -3.5f, 8.0f, k.seg_flags);
      b.resolves(0, k.result, k.flags, 2.0f, -1.0f);
      b.f1(k.height);
      const u32 got = b.check("step", addr, {kSeg});
      EXPECT_EQ(got, k.flags & seg::kContactFlagsMask);
      // Only bit 0x40 may change: flags 0xFF without contact become 0xBF, 0xBF with result 2
      // become 0xFF, and 0x00 with result 1 become 0x40.
      EXPECT_EQ(b.b(kSeg + seg::flags), u8((k.seg_flags & ~0x40) | (k.result != 0 ? 0x40 : 0)));
    }
  });
}

// The chain steps, with and without the contact sound.
TEST(HestorTetherSegmentLockstep, ChainSteps) {
  Bench b;
  // kNoTest writes the same island as kInside and only marks cases that are not about the edges.
  // kNone makes the lookup answer 0.
  enum Island { kNoTest, kNone, kRight, kLeft, kInside };
  struct Case {
    const char* what;
    i32 prev_flags;  // -1: no previous segment
    u8 own_flags;
    u32 to_tip;
    Island island;
    u32 result, flags;
    f32 x, y, prev_y;
    u32 selector;
  };
  // Contact follows the result's low bit here: 1 and 3 count, while 2 and 0x100 do not. The lifted
  // case is varied one condition at a time: the previous segment above, no next segment, no wall
  // bits. The cases about the island have a previous segment with both 0x80 and 0x40 set.
  const Case cases[] = {
      {"no previous segment", -1, 0x00, kNext, kNoTest, 1, 0x00000FFF, 3.0f, 4.0f, 0.0f, 20},
      {"previous not deployed", 0x40, 0x00, kNext, kNoTest, 3, 0x00000001, 3.0f, 4.0f, -5.0f, 20},
      {"attached, lifted", 0x80, 0x00, kNext, kNoTest, 1, 0x00000801, 3.0f, 4.0f, -5.0f, 20},
      {"attached, previous above", 0x80, 0x00, kNext, kNoTest, 1, 0x00000801, 3.0f, 4.0f, 50.0f, 0},
      {"attached, last segment", 0x80, 0x00, 0, kNoTest, 1, 0x00000801, 3.0f, 4.0f, -5.0f, 0},
      {"attached, no wall bits", 0x80, 0x00, kNext, kNoTest, 1, 0x00007000, 3.0f, 4.0f, -5.0f, 0},
      {"own x kept, high bit", 0x80, 0x00, kNext, kNoTest, 1, 0x00010FFF, 3.0f, 4.0f, -5.0f, 0},
      {"own x kept, low bit", 0x80, 0x00, kNext, kNoTest, 1, 0x00008000, 3.0f, 4.0f, -5.0f, 0},
      {"result 2 leaves no contact", 0x80, 0x00, kNext, kNoTest, 2, 0x00000001, 3.0f, 4.0f, -5.0f, 20},
      {"result 0x100 leaves no contact", 0x80, 0x00, kNext, kNoTest, 0x100, 0x00000001, 3.0f, 4.0f, -5.0f, 20},
      {"result 3 is contact", 0x80, 0x00, kNext, kNoTest, 3, 0x00000001, 3.0f, 4.0f, -5.0f, 20},
      {"already in contact", 0x80, 0x40, kNext, kNoTest, 1, 0x00000001, 3.0f, 4.0f, -5.0f, 20},
      {"in contact, lost", 0xC0, 0x40, kNext, kNoTest, 0, 0x00000000, 3.0f, 4.0f, -5.0f, 20},
      {"sound played before", 0x80, 0x20, kNext, kNoTest, 1, 0x00000001, 3.0f, 4.0f, -5.0f, 20},
      {"other fighter's sound", 0x80, 0x00, kNext, kNoTest, 1, 0x00000001, 3.0f, 4.0f, -5.0f, 0xFFFFFFFF},
      {"no island", 0xC0, 0x00, kNext, kNone, 1, 0x00000001, 3.0f, 4.0f, -5.0f, 20},
      {"past the right edge", 0xC0, 0x00, kNext, kRight, 1, 0x00000001, 3.0f, 4.0f, -5.0f, 20},
      {"past the left edge", 0xC0, 0x80, kNext, kLeft, 1, 0x00000001, 3.0f, 4.0f, -5.0f, 20},
      {"on the island", 0xC0, 0x1F, kNext, kInside, 1, 0x00000001, 3.0f, 4.0f, -5.0f, 20},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 addr : {kCollideChain, kCollideSound}) {
      SCOPED_TRACE(addr == kCollideChain ? "without sound" : "with sound");
      b.reset();
      b.segment(kSeg, 1.25f, -3.5f, 8.0f, k.own_flags);
      b.word(kSeg + seg::to_tip, k.to_tip);
      // A case without a previous segment gets a zero link; kPrev is still filled, with flags 0,
      // but the chain does not lead to it.
      b.word(kSeg + seg::to_base, k.prev_flags < 0 ? 0 : kPrev);
      b.segment(kPrev, -2.0f, k.prev_y, 7.0f, u8(k.prev_flags < 0 ? 0 : k.prev_flags));
      b.word(kPrev + seg::coll_floor_line, 0x80000007);
      // Must follow segment(), which has just filled this word with ones. The value has low bits
      // as well as high ones, so old contact that leaks into the new step can be told apart.
      b.word(kSeg + seg::coll_env_flags, 0xFFFE7003);  // the previous step's
      // The island's edges around the segment at (1.25, -3.5).
      b.word(kIslandAnswer, k.island == kNone ? 0 : kIsland);
      // The segment is at x = 1.25. A right edge at 1.0 or a left edge at 1.5 puts it 0.25
      // outside, and the edges -10 and 10 leave it well inside.
      const f32 right = k.island == kRight ? 1.0f : 10.0f, left = k.island == kLeft ? 1.5f : -10.0f;
      // The left end point is at +0x08 and the right one follows 12 bytes later at +0x14; their
      // heights differ, so mixing them up shows.
      b.vec(kIsland + 0x08, left, -3.0f, 0.0f);
      b.vec(kIsland + 0x14, right, -2.75f, 0.0f);
      b.resolves(0, k.result, k.flags, k.x, k.y);
      b.f1(1.0 / 3.0);
      // The selector goes to both routines, so the run without sound must give the same outcome
      // whatever it holds.
      b.check("chain step", addr, {kSeg, k.selector});
    }
  });
}

// Island edges against positions that are not numbers: every comparison
// fails, so the collision step runs.
TEST(HestorTetherSegmentLockstep, IslandEdgesWithOddPositions) {
  Bench b;
  struct Case {
    const char* what;
    f32 x, y;
  };
  const Case cases[] = {{"x not a number", kNaN, -3.5f}, {"y not a number", 0.5f, kNaN}, {"x infinite", -kInf, -4.0f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 addr : {kCollideChain, kCollideSound}) {
      b.reset();
      b.segment(kSeg, k.x, k.y, 8.0f, 0x00);
      b.word(kSeg + seg::to_tip, kNext);
      b.word(kSeg + seg::to_base, kPrev);
      // Flags 0xC0 match the island cases of the chain test: the previous segment is deployed and
      // in contact.
      b.segment(kPrev, -2.0f, -5.0f, 7.0f, 0xC0);
      b.word(kIslandAnswer, kIsland);
      // The edges are crossed, left at 1.0 and right at 0.25, so x = 0.5 is past both of them and
      // the outcome of that case rests on the y that is not a number.
      b.vec(kIsland + 0x08, 1.0f, -3.0f, 0.0f);
      b.vec(kIsland + 0x14, 0.25f, -2.75f, 0.0f);
      // A contact result with wall bits in the flags, so if the collision step runs, it leaves a
      // clear mark on the segment.
      b.resolves(0, 1, 0x801, 2.0f, -1.0f);
      b.f1(0.75);
      b.check("odd island step", addr, {kSeg, 20});
    }
  });
}

}  // namespace
}  // namespace item_hestor_tether_segment_lockstep_test
}  // namespace korv::game::item_hestor_tether_segment_lockstep_test
