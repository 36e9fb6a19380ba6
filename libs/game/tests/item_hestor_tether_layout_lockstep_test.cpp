// The tether's chain layout toward the anchor point in lockstep against
// guest code written from its steps, in both floating-point modes: the
// owner's frame value (a float) against the frame number of its action
// state (an integer made single, so 16777217 meets 16777216.0), the pull of
// deployed segments, the lay-out of undeployed ones toward the anchor point
// until one cannot be, and the whole chain out ending in the pull from the
// hand end.
#include <gtest/gtest.h>

#include <bit>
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

const korv::testing::GuestCode& guest_code_item_hestor_tether_layout();

namespace korv::game::item_hestor_tether_layout_lockstep_test {
namespace item_hestor_tether_layout_lockstep_test {
namespace {

namespace seg = tether_segment;
using rt::return_kind::none;

constexpr u32 kLayout = 0x802A6A78, kPull = 0x802A49B0;
// The direction steps the guest code keeps once, in the function's slack.
constexpr u32 kDirSteps = 0x802A6A78 + 0x240, kDirStepsEnd = 0x802A6A78 + 0x320;
constexpr u32 kConstants = 0x80C50000;

constexpr u32 kSegs = 0x80C00000, kAnchor = 0x80C10000, kAttrs = 0x80C20000, kLog = 0x80C30000;
constexpr u32 kFighter = 0x80C40000, kKindData = 0x80C48000, kKindAttrs = 0x80C49000;
constexpr u32 kJunk = 0x5A5A5A5A;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 seg_at(u32 i) { return kSegs + 0x200 * i; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The pull from the hand end: logged, it moves the segment it is given.
void pull(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kPull, 3, 1);
  const u32 x = c.regs.gpr[3] + seg::position;
  rt::write32(c, x, bits(std::bit_cast<f32>(rt::read32(c, x)) + 0.5f));
  c.regs.gpr[0] = kJunk;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = kJunk + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_hestor_tether_layout());
    bench.register_unit("vantor/it/kinds/ithestortethrin");
    bench.register_port(kPull, pull, none);
    bench.add_inline_code(kDirSteps, kDirStepsEnd);
    const f64 k[] = {0.5, 3.0, 0.0, 1.0, std::bit_cast<f64>(u64(0x4330000080000000))};
    for (u32 i = 0; i < 5; ++i) rt::write64(cpu(), kConstants + 8 * i, std::bit_cast<u64>(k[i]));
    word(kFighter + 0x10C, kKindData);
    word(kKindData + 4, kKindAttrs);
    word(kKindAttrs + 0x88, 11);
    word(kKindAttrs + 0x98, 0xFFFFFFFD);
    word(kKindAttrs + 0xA8, 16777217);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void word(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void put(u32 a, f32 v) { word(a, bits(v)); }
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

// From the leading segment (0) toward the hand end through +0x04.
void chain(Bench& b, const std::vector<Seg>& segs) {
  const u32 n = u32(segs.size());
  for (u32 i = 0; i < n; ++i) {
    const u32 s = seg_at(i);
    b.word(s + seg::to_base, i + 1 < n ? seg_at(i + 1) : 0);
    b.word(s + seg::to_tip, i > 0 ? seg_at(i - 1) : 0);
    for (u32 k = 0; k < 3; ++k) b.put(s + seg::position + 4 * k, segs[i].pos[k]);
    for (u32 k = 0; k < 3; ++k) b.put(s + seg::coll_position + 4 * k, -1.0f - f32(i + k));
    for (u32 k = 0; k < 3; ++k) b.put(s + seg::coll_prev_position + 4 * k, 8.0f + f32(k));
    rt::write8(b.cpu(), s + seg::flags, segs[i].flags);
  }
}

const std::vector<Seg> kHalfOut = {{{0.0f, 0.0f, 0.0f}, 0x80}, {{1.0f, 0.25f, 0.0f}, 0x80}, {{3.0f, 2.0f, 0.5f}, 0xC0},
                                   {{3.0f, 2.0f, 0.5f}, 0x80}, {{9.0f, 9.0f, 9.0f}, 0x7F},  {{9.0f, 9.0f, 9.0f}, 0x00},
                                   {{9.0f, 9.0f, 9.0f}, 0x00}, {{9.0f, 9.0f, 9.0f}, 0x00}};

TEST(HestorTetherLayoutLockstep, FrameTestPullLayOutAndEnd) {
  Bench b;
  struct Case {
    const char* what;
    u32 action;
    f32 frame;
    f32 anchor[3];
    std::vector<Seg> segs;
  };
  const Case cases[] = {
      {"212 before its frame", 212, 10.0f, {20.0f, 0.0f, 0.0f}, kHalfOut},
      {"212 at its frame", 212, 11.0f, {20.0f, 0.0f, 0.0f}, kHalfOut},
      {"214 before its frame", 214, -4.0f, {20.0f, 0.0f, 0.0f}, kHalfOut},
      {"214 at its frame", 214, -3.0f, {20.0f, 0.0f, 0.0f}, kHalfOut},
      {"360 where the frame rounds", 360, 16777216.0f, {20.0f, 0.0f, 0.0f}, kHalfOut},
      {"360 below it", 360, 16777214.0f, {20.0f, 0.0f, 0.0f}, kHalfOut},
      {"360 with a frame that is not a number", 360, kNaN, {20.0f, 0.0f, 0.0f}, kHalfOut},
      {"another state", 361, -1e30f, {20.0f, 0.0f, 0.0f}, kHalfOut},
      {"the leader alone", 0, 0.0f, {20.0f, 0.0f, 0.0f}, {{{1.0f, 2.0f, 3.0f}, 0x80}}},
      {"three laid out, the fourth waits",
       0,
       0.0f,
       {-4.75f, 0.5f, 0.0f},
       {{{0.0f, 0.0f, 0.0f}, 0x80},
        {{9.0f, 9.0f, 9.0f}, 0},
        {{9.0f, 9.0f, 9.0f}, 0},
        {{9.0f, 9.0f, 9.0f}, 0},
        {{9.0f, 9.0f, 9.0f}, 0}}},
      {"the anchor exactly a spacing away",
       0,
       0.0f,
       {0.0f, -1.5f, 0.0f},
       {{{0.0f, 0.0f, 0.0f}, 0x80}, {{9.0f, 9.0f, 9.0f}, 0}}},
      {"all out",
       0,
       0.0f,
       {-9.0f, 3.0f, 1.0f},
       {{{0.0f, 0.0f, 0.0f}, 0x80}, {{1.0f, 0.25f, 0.0f}, 0x80}, {{3.0f, 2.0f, 0.5f}, 0x80}}},
      {"an anchor that is not a number", 0, 0.0f, {kNaN, 0.0f, 0.0f}, kHalfOut},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.word(kLog, 0);
    b.put(kAttrs + 0x30, 1.5f);
    for (u32 i = 0; i < 3; ++i) b.put(kAnchor + 4 * i, k.anchor[i]);
    b.word(kFighter + 0x10, k.action);
    b.put(kFighter + 0x2340, k.frame);
    chain(b, k.segs);
    b.check("layout", kLayout, {seg_at(0), kAnchor, kAttrs, kFighter});
  });
}

}  // namespace
}  // namespace item_hestor_tether_layout_lockstep_test
}  // namespace korv::game::item_hestor_tether_layout_lockstep_test
