// The ending display's trophy arrangement in lockstep against guest code
// written from its steps, with the unit's list and slot ports as its
// callees: the guest's own register saves, the first frame through the
// frame's conversion words, the joint setters under the flags that decide
// the marking, and the slots from the last down.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "guest_branch.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the arrangement at kArrange through the lockstep bench once per case, with ports answering
// for the functions it calls. Their answers come from guest memory or from the arguments, so equal
// inputs give equal answers. The constructor loads the guest code, plants the callees' branch
// words, registers the ports and fills the constants and records that stay the same for the whole
// test. The test body then rewrites the owned bytes, the featured word, the joint flags and the
// counter ahead of each check.
const korv::testing::GuestCode& guest_code_gm_ending_display_arrangement_lockstep();

namespace korv::game::gm_ending_display_trophy_arrangement_lockstep_test {
namespace {

constexpr u32 kArrange = 0x801A9094, kList = 0x801A8D54, kSlot = 0x801A85E4;
constexpr u32 kMode = 0x801A4310, kTrophyId = 0x801A659C, kOwned = 0x803048C0, kFeatured = 0x801BEFB0;
constexpr u32 kRandf = 0x80380528, kCos = 0x80326240, kSin = 0x803263D4, kAssert = 0x80388220;
constexpr u32 kDirtySub = 0x803732E8;
constexpr u32 kOwnedBytes = 0x80A00200, kFeaturedWord = 0x80A00300, kCounter = 0x80A00310;
constexpr u32 kRecords = 0x80A10000;  // display record per trophy index, 16 bytes each
constexpr u32 kJointFlags = 0x80A00320;  // flags every new joint starts with

void nothing(rt::Cpu&) {}
void set_f1(rt::Cpu& c, f32 v) { c.regs.fpr[1] = {f64(v), f64(v)}; }
// Hands out the old value, then adds the step. The count lives in guest memory and is shared by
// the joints, the addresses from 0x80D00000 and the random numbers, so the order of those calls
// shows in what they return. From 0, two joints in a row get 0x80C00000 and 0x80C00100.
u32 next(rt::Cpu& c, u32 step) {
  const u32 v = rt::read32(c, kCounter);
  rt::write32(c, kCounter, v + step);
  return v;
}
void new_joint(rt::Cpu& c) {
  const u32 j = 0x80C00000 + next(c, 0x100);
  rt::write32(c, j + 0x14, rt::read32(c, kJointFlags));
  c.regs.gpr[3] = j;
}

struct ArrangementLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ArrangementLockstep() {
    bench.load(guest_code_gm_ending_display_arrangement_lockstep());
    bench.register_unit("vantor/gm/gmregenddisp");
    plant(kList, {kMode, kTrophyId, kOwned, kFeatured, kFeatured, kFeatured});
    plant(kSlot, {kRandf, kRandf, kRandf, kCos, kSin, kAssert, kAssert, kAssert, kAssert, kDirtySub, kDirtySub,
                  kDirtySub, kDirtySub});
    for (const u32 a : {kMode, kAssert, kDirtySub, 0x80390A70u, 0x8039069Cu, 0x803717A8u, 0x8036FB5Cu, 0x8036F8BCu,
                        0x80370928u})
      bench.register_port(a, nothing, rt::return_kind::none);
    // Ids are the index plus 100, and the ports that take an id subtract it again: index 5 becomes
    // 105, then owned byte 5 and record kRecords + 0x50.
    bench.register_port(kTrophyId, [](rt::Cpu& c) { c.regs.gpr[3] += 100; }, rt::return_kind::r3);
    bench.register_port(kOwned, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read8(c, kOwnedBytes + c.regs.gpr[3] - 100); },
                        rt::return_kind::r3);
    bench.register_port(kFeatured, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kFeaturedWord); },
                        rt::return_kind::r3);
    bench.register_port(0x8031B9DC, [](rt::Cpu& c) { c.regs.gpr[3] = kRecords + 16 * (c.regs.gpr[3] - 100); },
                        rt::return_kind::r3);
    bench.register_port(0x8031BB34, [](rt::Cpu& c) { c.regs.gpr[3] += 0x1000; }, rt::return_kind::r3);
    bench.register_port(0x8031BB94, [](rt::Cpu& c) { c.regs.gpr[3] += 0x2000; }, rt::return_kind::r3);
    bench.register_port(0x80380358, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80B00000 + (c.regs.gpr[4] & 0xFFFF); },
                        rt::return_kind::r3);
    bench.register_port(0x803901F0, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80D00000 + next(c, 0x100); },
                        rt::return_kind::r3);
    bench.register_port(0x8037210C, new_joint, rt::return_kind::r3);
    bench.register_port(0x80370E44, new_joint, rt::return_kind::r3);
    // A draw reads the upper half of the counter, which the 0x100 steps leave alone until 256 of
    // them carry. The fourth draw then gives 3/7, and from the eighth on the values are 1.0 or
    // more.
    bench.register_port(kRandf, [](rt::Cpu& c) { set_f1(c, f32(next(c, 0x10000) >> 16) / 7.0f); },
                        rt::return_kind::f1);
    bench.register_port(kCos, [](rt::Cpu& c) { set_f1(c, std::cos(f32(c.regs.fpr[1].ps0))); }, rt::return_kind::f1);
    bench.register_port(kSin, [](rt::Cpu& c) { set_f1(c, std::sin(f32(c.regs.fpr[1].ps0))); }, rt::return_kind::f1);
    rt::Cpu& c = cpu();
    rt::write32(c, 0x804D679C, 0x80A40000);
    rt::write8(c, 0x804D7849, 3);
    rt::write32(c, 0x804DAA88, std::bit_cast<u32>(0.85f));
    // This double is 2^52, bit pattern 0x4330000000000000. With an unsigned word in its low half,
    // subtracting 2^52 leaves that word as a double: 0x43300000000000C8 becomes 200.
    rt::write64(c, 0x804DAA90, std::bit_cast<u64>(4503599627370496.0));
    for (u32 i = 0; i < 26; ++i) {
      const u32 p = kRecords + 16 * i;
      rt::write8(c, p + 4, u8(i));
      // 200 to 225 fit a byte but would turn negative if sign-extended, 200 into -56.
      rt::write8(c, p + 5, u8(200 + i));  // first frames above 0x80
      rt::write32(c, p + 8, std::bit_cast<u32>(f32(i) * -1.25f));
      rt::write32(c, p + 12, std::bit_cast<u32>(f32(i) + 0.1f));
      // Gives distinct values out of index order, beginning 0, 41, 82, 22.
      rt::write32(c, 0x80480AD0 + 4 * i, u32((i * 7919) % 101));
    }
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // A bl holds the distance from its own address, so a word is built for the place it is written
  // to. The first one in kList goes back 0x4A44 bytes to kMode.
  void plant(u32 fn, const std::vector<u32>& targets) {
    for (u32 k = 0; k < targets.size(); ++k) rt::write32(cpu(), fn + 4 * k, bl_word(fn + 4 * k, targets[k]));
  }
};

TEST_F(ArrangementLockstep, OwnedTrophiesOnEverySlotKind) {
  // A featured value of 30 lies past the 26 indices, while 18 and 3 fall inside the owned range.
  // The last case owns nothing.
  struct Case {
    u32 owned_count, featured, flags;
  } cases[] = {{26, 30, 0}, {26, 18, 0x40}, {10, 3, 0x00800040}, {4, 0, 0x02000000}, {0, 0, 0}};
  for (const Case& k : cases) {
    for (u32 i = 0; i < 26; ++i) rt::write8(cpu(), kOwnedBytes + i, i < k.owned_count ? 1 : 0);
    rt::write32(cpu(), kFeaturedWord, k.featured);
    rt::write32(cpu(), kJointFlags, k.flags);
    rt::write32(cpu(), kCounter, 0);
    cpu().regs.gpr[25] = 0x25252525;
    testing::expect_clean_check(bench, checked, fmt::format("{} owned, featured {}", k.owned_count, k.featured),
                                kArrange, {});
  }
}

}  // namespace
}  // namespace korv::game::gm_ending_display_trophy_arrangement_lockstep_test
