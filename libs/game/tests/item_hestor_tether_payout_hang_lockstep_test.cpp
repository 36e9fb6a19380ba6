// The tether's payout under gravity and its anchored chain update in
// lockstep against guest code written from their steps, in both
// floating-point modes: the free end's deceleration around its step (equal,
// inside, beyond and not a number), gravity and the moves, the one segment
// whose collision step has the contact sound (by the walk index against
// half the segment count, for odd, small and negative counts), the pulls
// to the spacing, the lay-out toward the anchor point, the whole chain out,
// the result from the leading segment's contacts, and the search for the
// first deployed segment from the hand end.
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

const korv::testing::GuestCode& guest_code_item_hestor_tether_payout_hang();

namespace korv::game::item_hestor_tether_payout_hang_lockstep_test {
namespace item_hestor_tether_payout_hang_lockstep_test {
namespace {

namespace seg = tether_segment;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kPayoutFall = 0x802A5320, kHang = 0x802A5770;
constexpr u32 kCollideChain = 0x802A40D0, kCollideSound = 0x802A3E50, kFollow = 0x802A44CC;
// The direction steps the guest code keeps once, in the first function's slack.
constexpr u32 kDirSteps = 0x802A5320 + 0x360, kDirStepsEnd = 0x802A5320 + 0x440;
constexpr u32 kConstants = 0x80C50000;

constexpr u32 kSegs = 0x80C00000, kAnchor = 0x80C10000, kAttrs = 0x80C20000, kLog = 0x80C30000;
constexpr u32 kFighter = 0x80C40000;
// The collision step's answers, one word per call, and whether it nudges y.
constexpr u32 kFlagsAnswers = 0x80C60000, kFlagsCursor = 0x80C60100, kNudge = 0x80C60104;
constexpr u32 kJunk = 0x5A5A5A5A;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 seg_at(u32 i) { return kSegs + 0x200 * i; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void spoil(rt::Cpu& c) {
  c.regs.gpr[0] = kJunk;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = kJunk + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}

void collide(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kCollideChain, 1, 1);
  const u32 s = c.regs.gpr[3];
  if (rt::read32(c, kNudge)) rt::write32(c, s + seg::position + 4, rt::read32(c, s + seg::position + 4) ^ 1);
  const u32 i = rt::read32(c, kFlagsCursor);
  rt::write32(c, kFlagsCursor, i + 1);
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kFlagsAnswers + 4 * i);
}

void follow(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kFollow, 3, 1);
  spoil(c);
}

void collide_sound(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kCollideSound, 2, 1);
  spoil(c);
  c.regs.gpr[3] = 0x18FFF;
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_hestor_tether_payout_hang());
    bench.register_unit("vantor/it/kinds/ithestortethrin");
    bench.register_port(kCollideChain, collide, r3);
    bench.register_port(kFollow, follow, none);
    bench.register_port(kCollideSound, collide_sound, r3);
    bench.add_inline_code(kDirSteps, kDirStepsEnd);
    const f64 k[] = {0.5, 3.0, 0.0, 1.0};
    for (u32 i = 0; i < 4; ++i) rt::write64(cpu(), kConstants + 8 * i, std::bit_cast<u64>(k[i]));
    word(kFighter + 0x04, 0x80000014);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void word(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void put(u32 a, f32 v) { word(a, bits(v)); }
  void vec(u32 a, const f32 (&v)[3]) {
    for (u32 i = 0; i < 3; ++i) put(a + 4 * i, v[i]);
  }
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
  u8 flags;
};

// A chain through the word at `link` (+0x00 toward the tip for the pull,
// +0x04 toward the hand for the extension).
void chain(Bench& b, const std::vector<Seg>& segs, u32 link) {
  for (u32 i = 0; i < segs.size(); ++i) {
    const u32 s = seg_at(i);
    b.word(s + link, i + 1 < segs.size() ? seg_at(i + 1) : 0);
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

struct Case {
  const char* what;
  i32 count;
  f32 lead_vx, anchor[3];
  u32 lead_contact;
  std::vector<Seg> segs;
};

constexpr f32 kStep = 0.25f;  // the free end's deceleration

const Seg kOut[] = {{{0.0f, 0.0f, 0.0f}, 0x80},  {{1.2f, -0.3f, 0.4f}, 0x80}, {{2.9f, -1.5f, 0.2f}, 0xC0},
                    {{3.1f, -2.0f, 1.9f}, 0x80}, {{4.4f, -0.1f, 2.2f}, 0x80}, {{6.0f, 1.0f, 2.5f}, 0x80}};

std::vector<Seg> deployed(u32 n) { return std::vector<Seg>(kOut, kOut + n); }
std::vector<Seg> then_in(std::vector<Seg> v, u32 n) {
  for (u32 i = 0; i < n; ++i) v.push_back({{9.0f, 9.0f, 9.0f}, 0x00});
  return v;
}

void run(Bench& b, const Case& k, u32 addr, u32 link) {
  b.reset({k.lead_contact, 0x0FFF, 0x8000, 0x801, 0, 1, 2});
  b.word(kNudge, 1);
  b.word(kAttrs + 0x2C, u32(k.count));
  b.put(kAttrs + 0x30, 1.5f);
  b.put(kAttrs + 0x3C, 0.35f);
  b.put(kAttrs + 0x48, kStep);
  b.vec(kAnchor, k.anchor);
  chain(b, k.segs, link);
  // The velocity x the free end decelerates: the leading segment, first in
  // the payout's chain and last in the hanging one.
  b.put(seg_at(link == 0x04 ? 0 : u32(k.segs.size()) - 1) + seg::velocity, k.lead_vx);
  b.check("chain update", addr, {seg_at(0), kAnchor, kAttrs, kFighter});
}

TEST(HestorTetherPayoutLockstep, FallLayOutAndResult) {
  Bench b;
  const Case cases[] = {
      {"one segment", 7, 1.0f, {0.0f, 0.0f, 0.0f}, 0x800, deployed(1)},
      {"at the step", 7, kStep, {0.0f, 0.0f, 0.0f}, 0x800, deployed(1)},
      {"at minus the step", 7, -kStep, {0.0f, 0.0f, 0.0f}, 0x800, deployed(1)},
      {"within the step", 7, -0.1f, {0.0f, 0.0f, 0.0f}, 0x800, deployed(1)},
      {"beyond minus the step", 7, -3.3f, {0.0f, 0.0f, 0.0f}, 0x800, deployed(1)},
      {"not a number", 7, kNaN, {0.0f, 0.0f, 0.0f}, 0x800, deployed(1)},
      {"all out, seven", 7, 0.7f, {-30.0f, 5.0f, 0.0f}, 0x18000, deployed(6)},
      {"all out, one", 1, 0.7f, {-30.0f, 5.0f, 0.0f}, 0x1, deployed(4)},
      {"all out, none", 0, 0.7f, {-30.0f, 5.0f, 0.0f}, 0x1, deployed(3)},
      {"all out, minus three", -3, 0.7f, {-30.0f, 5.0f, 0.0f}, 0x1, deployed(4)},
      {"laid out two, then the anchor", 5, 0.0f, {-4.0f, 0.0f, 0.0f}, 0x800, then_in(deployed(1), 4)},
      {"laid out none, contact high", 5, 0.0f, {0.5f, 0.0f, 0.0f}, 0x18000, then_in(deployed(2), 2)},
      {"the anchor not a number", 5, 0.0f, {kNaN, 0.0f, 0.0f}, 0x001, then_in(deployed(3), 2)},
      {"the third after the leader in", 7, 0.0f, {-9.0f, 1.0f, 0.0f}, 0x800, then_in(deployed(4), 1)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { run(b, k, kPayoutFall, 0x04); });
}

TEST(HestorTetherHangLockstep, FirstDeployedSegmentAndFollowers) {
  Bench b;
  auto from_hand = [](u32 in, u32 out) {
    std::vector<Seg> v;
    for (u32 i = 0; i < in; ++i) v.push_back({{9.0f, 9.0f, 9.0f}, 0x7F});
    for (u32 i = 0; i < out; ++i) v.push_back(kOut[i]);
    return v;
  };
  const Case cases[] = {
      {"none deployed before the leader", 7, 1.0f, {0.0f, 0.0f, 0.0f}, 0, from_hand(3, 0)},
      {"a lone leader", 7, kNaN, {0.0f, 0.0f, 0.0f}, 0, deployed(1)},
      {"every segment deployed", 7, 0.7f, {-1.0f, 0.5f, 0.0f}, 0, deployed(6)},
      {"two in, four out", 5, -0.7f, {-1.0f, 0.5f, 0.0f}, 0, from_hand(2, 4)},
      {"count one", 1, kStep, {-1.0f, 0.5f, 0.0f}, 0, deployed(4)},
      {"count minus three", -3, -kStep, {-1.0f, 0.5f, 0.0f}, 0, deployed(4)},
      {"the first near the spacing", 7, 0.1f, {-1.5f, 0.45f, -0.05f}, 0, deployed(3)},
      {"the anchor not a number", 7, 2.0f, {kNaN, 0.5f, 0.0f}, 0, deployed(3)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { run(b, k, kHang, 0x00); });
}

}  // namespace
}  // namespace item_hestor_tether_payout_hang_lockstep_test
}  // namespace korv::game::item_hestor_tether_payout_hang_lockstep_test
