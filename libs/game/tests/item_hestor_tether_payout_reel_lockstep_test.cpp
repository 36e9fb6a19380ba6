// The tether's chain pay-out step and its reel-in step in lockstep against
// guest code written from their steps, in both floating-point modes: the
// leading segment carried by its line or not, deployed segments that fall,
// move, collide and are pulled back, segments laid out toward the anchor
// point until one cannot be, the whole chain out; the reel-in's search for
// the first deployed segment, the segments taken in, the pull capped at the
// spacing, a distance that is not a number, and its second address running
// the same steps.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/records/tether_segment.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Runs the guest's pay-out and reel-in routines on a lockstep bench, over chains of segments that
// each case writes into guest memory. The four routines they call are replaced by ports, which log
// their arguments, overwrite scratch registers and hand back answers from guest memory. The bench
// constructor sets up code, ports and constants once per test. Each case then resets the log and
// cursor, writes attributes, anchor and chain, and only then runs the check, because the chain
// left by one run is not a valid start for the next.
const korv::testing::GuestCode& guest_code_item_hestor_tether_payout_reel();

namespace korv::game::item_hestor_tether_payout_reel_lockstep_test {
namespace item_hestor_tether_payout_reel_lockstep_test {
namespace {

namespace seg = tether_segment;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kPayout = 0x802A5AE0, kReelIn = 0x802A5E28, kReelIn2 = 0x802A678C;
constexpr u32 kCollideChain = 0x802A40D0, kFollow = 0x802A44CC, kLineValid = 0x80054ED8, kLineSpeed = 0x800567C0;
// The direction steps the guest code keeps once, in the first function's slack.
constexpr u32 kDirSteps = 0x802A5AE0 + 0x250, kDirStepsEnd = 0x802A5AE0 + 0x330;
// The word at kLineAnswer is what line_valid returns; the three floats from kSpeed are what
// line_speed copies out.
constexpr u32 kLineAnswer = 0x80C60200, kSpeed = 0x80C60210;
constexpr u32 kConstants = 0x80C50000;

constexpr u32 kSegs = 0x80C00000, kAnchor = 0x80C10000, kAttrs = 0x80C20000, kLog = 0x80C30000;
// The collision step's answers, one word per call, and whether it nudges y.
constexpr u32 kFlagsAnswers = 0x80C60000, kFlagsCursor = 0x80C60100, kNudge = 0x80C60104;
constexpr u32 kJunk = 0x5A5A5A5A;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Segments sit 0x200 bytes apart, so seg_at(2) is 0x80C00400; 128 of them fit before kAnchor.
u32 seg_at(u32 i) { return kSegs + 0x200 * i; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Overwrites the registers that the PowerPC calling convention lets a callee change, so code that
// wrongly keeps a value in one across a call computes with junk. r3 is left out because the ports
// set it as their result. The two halves of each float register get different values, -77 - r and
// 99 + r.
void spoil(rt::Cpu& c) {
  c.regs.gpr[0] = kJunk;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = kJunk + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}

void collide(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kCollideChain, 1, 1);
  const u32 s = c.regs.gpr[3];
  // Flips the lowest bit of the float y, the smallest change possible, so a caller that goes on
  // using a y loaded before the call ends with different bits.
  if (rt::read32(c, kNudge)) rt::write32(c, s + seg::position + 4, rt::read32(c, s + seg::position + 4) ^ 1);
  const u32 i = rt::read32(c, kFlagsCursor);
  // Each call takes the next answer word. Nothing checks the index; 64 words fit before the cursor
  // itself.
  rt::write32(c, kFlagsCursor, i + 1);
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kFlagsAnswers + 4 * i);
}

void follow(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kFollow, 3, 1);
  spoil(c);
}

// Gives the same answer to every call within a case; the line asked about is only logged.
void line_valid(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kLineValid, 1, 0);
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kLineAnswer);
}

void line_speed(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kLineSpeed, 3, 0, 4);
  // r5 holds the output pointer and must be read before spoil, which overwrites it. Copying words
  // keeps the exact float bits.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, kSpeed + 4 * i));
  spoil(c);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_hestor_tether_payout_reel());
    bench.register_unit("vantor/it/kinds/ithestortethrin");
    bench.register_port(kCollideChain, collide, r3);
    bench.register_port(kFollow, follow, none);
    bench.register_port(kLineValid, line_valid, r3);
    bench.register_port(kLineSpeed, line_speed, none);
    bench.add_inline_code(kDirSteps, kDirStepsEnd);
    // Doubles lie 8 bytes apart, so 3.0 is at kConstants + 8. They are written once and shared by
    // all cases.
    const f64 k[] = {0.5, 3.0, 0.0, 1.0};
    for (u32 i = 0; i < 4; ++i) rt::write64(cpu(), kConstants + 8 * i, std::bit_cast<u64>(k[i]));
    put(kSpeed, 0.125f);
    put(kSpeed + 4, -1.0f / 3.0f);
    put(kSpeed + 8, 7.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void word(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void put(u32 a, f32 v) { word(a, bits(v)); }
  void vec(u32 a, const f32 (&v)[3]) {
    for (u32 i = 0; i < 3; ++i) put(a + 4 * i, v[i]);
  }
  // Answers past the end of the given list keep their earlier words, so an empty list only clears
  // the log word and rewinds the cursor.
  void reset(std::initializer_list<u32> flags) {
    word(kLog, 0);
    word(kFlagsCursor, 0);
    u32 i = 0;
    for (const u32 f : flags) word(kFlagsAnswers + 4 * i++, f);
  }
  u32 check(std::string_view what, u32 addr, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, counts, what, addr, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct Seg {
  f32 pos[3];
  // Bit 0x80 marks a deployed segment: 0xC0 and 0xFF count as out, 0x7F as in.
  u8 flags;
};

// A chain through the word at `link` (+0x00 toward the tip for the pull,
// +0x04 toward the hand for the extension).
void chain(Bench& b, const std::vector<Seg>& segs, u32 link) {
  for (u32 i = 0; i < segs.size(); ++i) {
    const u32 s = seg_at(i);
    b.word(s + link, i + 1 < segs.size() ? seg_at(i + 1) : 0);
    // link ^ 4 picks the other of the two link words (0 gives 4, 4 gives 0). It gets an address
    // that is no segment, so a walk in the wrong direction leaves the chain.
    b.word(s + (link ^ 4), 0x80DEAD00);
    b.vec(s + seg::position, segs[i].pos);
    b.vec(s + seg::velocity, {0.3f + 0.1f * f32(i), -0.45f, 0.05f});
    b.vec(s + seg::coll_position, {-1.0f - f32(i), 0.5f, 2.0f});
    b.vec(s + seg::coll_prev_position, {9.0f, 9.5f, 10.0f});
    rt::write8(b.cpu(), s + seg::flags, segs[i].flags);
    b.word(s + seg::coll_left_wall_line, 0x80000011);
    b.word(s + seg::coll_right_wall_line, 0x80000022);
    b.word(s + seg::anchor_line, 0xFFFFFFFF);
  }
}

const Seg kOut[] = {{{0.0f, 0.0f, 0.0f}, 0x80},  {{1.2f, -0.3f, 0.4f}, 0x80}, {{2.9f, -1.5f, 0.2f}, 0xC0},
                    {{3.1f, -2.0f, 1.9f}, 0x80}, {{4.4f, -0.1f, 2.2f}, 0x80}, {{6.0f, 1.0f, 2.5f}, 0x80}};

// n must be at most 6, the length of kOut.
std::vector<Seg> deployed(u32 n) { return std::vector<Seg>(kOut, kOut + n); }
std::vector<Seg> then_in(std::vector<Seg> v, u32 n) {
  // 0x7F sets every bit except 0x80, so a test for a nonzero flags byte would wrongly take these
  // segments as deployed.
  for (u32 i = 0; i < n; ++i) v.push_back({{9.0f, 9.0f, 9.0f}, 0x7F});
  return v;
}

TEST(HestorTetherPayoutStepLockstep, LineRideFallAndLayOut) {
  Bench b;
  struct Case {
    const char* what;
    u32 line;
    f32 anchor[3];
    std::vector<Seg> segs;
  };
  // With a spacing of 1.5, the anchor at -5.25 leaves 3.75, 2.25 and then 0.75 after three
  // segments, too little for a fourth. The anchor at 1.5 tests the equal case.
  const Case cases[] = {
      {"the leader alone, on a moving line", 0x80000001, {0.0f, 0.0f, 0.0f}, deployed(1)},
      {"the leader alone, no line", 0, {0.0f, 0.0f, 0.0f}, deployed(1)},
      {"all deployed", 1, {-30.0f, 5.0f, 0.0f}, deployed(5)},
      {"three laid out, the fourth waits", 0, {-5.25f, 0.0f, 0.0f}, then_in(deployed(1), 5)},
      {"the anchor exactly a spacing away", 0, {1.5f, 0.0f, 0.0f}, then_in(deployed(1), 2)},
      {"deployed, then laid out to the end", 0, {-30.0f, 0.0f, 0.0f}, then_in(deployed(3), 2)},
      {"the anchor not a number", 0, {kNaN, 0.0f, 0.0f}, then_in(deployed(2), 2)},
      {"a deployed position not a number",
       0,
       {-30.0f, 0.0f, 0.0f},
       {{{0.0f, 0.0f, 0.0f}, 0x80}, {{kNaN, 1.0f, 1.0f}, 0x80}, {{2.0f, 2.0f, 2.0f}, 0x80}}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset({0x801, 0x0FFF, 0x8000, 0x801, 0, 1, 2});
    b.word(kNudge, 1);
    b.word(kLineAnswer, k.line);
    b.put(kAttrs + 0x30, 1.5f);
    b.put(kAttrs + 0x3C, 0.35f);
    b.vec(kAnchor, k.anchor);
    chain(b, k.segs, 0x04);
    // Must follow chain, which sets every anchor_line to 0xFFFFFFFF. The leader has a line exactly
    // when line_valid answers nonzero.
    b.word(seg_at(0) + seg::anchor_line, k.line ? 0x80000003 : 0xFFFFFFFF);
    b.check("pay-out", kPayout, {seg_at(0), kAnchor, kAttrs});
  });
}

TEST(HestorTetherReelInLockstep, TakeInAndPull) {
  Bench b;
  struct Case {
    const char* what;
    f64 reel;
    f32 anchor[3];
    std::vector<Seg> segs;
  };
  // Index 0 is the hand end and the last entry is the leader, the reverse of the pay-out chains.
  auto from_hand = [](std::initializer_list<Seg> in) { return std::vector<Seg>(in); };
  // In the capped case (12, 5, 0) lies 13 from the anchor, far beyond both the reel distance 0.75
  // and the spacing 1.5. In "several taken in" the distances are about 0.87, 1.22, 1.87 and 6.6,
  // so the fourth segment is the first beyond 3.25.
  const Case cases[] = {
      {"the first exactly the reel distance away",
       2.0,
       {0.0f, 0.0f, 0.0f},
       from_hand({{{9.0f, 9.0f, 9.0f}, 0x7F}, {{2.0f, 0.0f, 0.0f}, 0x80}, {{4.0f, 0.0f, 0.0f}, 0x80}})},
      {"far, the pull capped",
       0.75,
       {0.0f, 0.0f, 0.0f},
       from_hand({{{12.0f, 5.0f, 0.0f}, 0x80}, {{13.0f, 5.0f, 0.0f}, 0x80}, {{14.0f, 5.0f, 0.0f}, 0x80}})},
      {"several taken in",
       3.25,
       {0.5f, 0.5f, 0.5f},
       from_hand({{{1.0f, 1.0f, 1.0f}, 0x80},
                  {{1.5f, 1.0f, 0.0f}, 0xFF},
                  {{2.0f, 1.5f, 0.0f}, 0x80},
                  {{7.0f, 1.5f, 0.0f}, 0x80},
                  {{8.0f, 1.5f, 0.0f}, 0x80}})},
      {"none deployed before the leader",
       1.0 / 3.0,
       {0.0f, 0.0f, 0.0f},
       from_hand({{{1.0f, 1.0f, 1.0f}, 0x00}, {{1.5f, 1.0f, 0.0f}, 0x7F}, {{6.0f, 1.5f, 0.0f}, 0x00}})},
      {"the leader within the reel distance",
       5.0,
       {0.0f, 0.0f, 0.0f},
       from_hand({{{1.0f, 1.0f, 1.0f}, 0x80}, {{1.5f, 1.0f, 0.0f}, 0x80}, {{2.0f, 1.5f, 0.0f}, 0x80}})},
      {"a reel distance that is not a number",
       std::numeric_limits<f64>::quiet_NaN(),
       {0.0f, 0.0f, 0.0f},
       from_hand({{{1.0f, 1.0f, 1.0f}, 0x80}, {{1.5f, 1.0f, 0.0f}, 0x80}})},
      {"a position that is not a number",
       1.0,
       {0.0f, 0.0f, 0.0f},
       from_hand({{{kNaN, 1.0f, 1.0f}, 0x80}, {{1.5f, 1.0f, 0.0f}, 0x80}})},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 addr : {kReelIn, kReelIn2}) {
      SCOPED_TRACE(addr == kReelIn ? "first address" : "second address");
      b.reset({});
      b.put(kAttrs + 0x30, 1.5f);
      b.vec(kAnchor, k.anchor);
      // Rebuilt for each address, since the first run may have moved segments or changed their
      // flags.
      chain(b, k.segs, 0x00);
      // The reel distance is passed in f1 as a full double, so 1.0 / 3.0 arrives without rounding
      // to single.
      b.cpu().regs.fpr[1] = {k.reel, k.reel};
      b.check("reel-in", addr, {seg_at(0), kAnchor, kAttrs});
    }
  });
}

}  // namespace
}  // namespace item_hestor_tether_payout_reel_lockstep_test
}  // namespace korv::game::item_hestor_tether_payout_reel_lockstep_test
