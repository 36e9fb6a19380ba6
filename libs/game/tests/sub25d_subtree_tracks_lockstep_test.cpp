// The sub-tree track dealers in lockstep against integer C written from their
// steps, over generated parts arrays, part groups, remaps, streams with
// negative counts and packed words whose bits around the mask and the
// layout kind are set; the callees' stand-ins log their arguments.
#include <gtest/gtest.h>

#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "sub25b_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub25d_own_subtree_tracks();
const korv::testing::GuestCode& guest_code_sub25d_other_subtree_tracks();
const korv::testing::GuestCode& guest_code_sub25d_part_tables_stand_in();
const korv::testing::GuestCode& guest_code_sub25d_track_binders_stand_in();
const korv::testing::GuestCode& guest_code_sub25d_restgpr();
const korv::testing::GuestCode& guest_code_sub25d_restgpr();

namespace korv::game::sub25d_subtree_tracks_lockstep_test {
namespace {

constexpr u32 kOwnSubTree = 0x8006F7C8;
constexpr u32 kOtherSubTree = 0x8006F628;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kParts = 0x80620000;
constexpr u32 kAnim = 0x80640000;
constexpr u32 kStream = 0x80640100;
constexpr u32 kRec = 0x80648000;
constexpr u32 kLog = 0x80700000;
constexpr u32 kGroups = 0x80710000;
constexpr u32 kRemaps = 0x80720000;
constexpr u32 kKind = 4;
constexpr u32 kLayout = 9;
constexpr u32 kEntries = 24;
constexpr u32 kWalked = 16;  // entries from here on end every walk

// A small generator, so that the cases stay the same from run to run.
struct Lcg {
  u32 state;
  u32 next(u32 n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  }
};

TEST(SubTreeTracksLockstep, DealersMatchTheirGuestCode) {
  const u8 kFlags[] = {0x40, 0x60, 0x44, 0xC0, 0x48, 0x00, 0x50, 0x20, 0x70, 0x64};
  const u8 kBytes[] = {0, 1, 2, 3, 0xF0, 0x80, 0x7F, 5};
  const u8 kGroupBits[] = {0, 0, 1, 2, 4, 3};
  Lcg rng{0x2545F491};
  for (u32 n = 0; n < 40; ++n) {
    const bool own = n % 2 == 0;
    const u32 part = rng.next(11);
    const u32 selector = rng.next(3) == 0 ? 0 : 0x100;
    // Set bits around the 13-bit mask (bits 10-22) and the 6-bit layout kind (26-31).
    const u32 mask = rng.next(8);
    const u32 noise = rng.next(2) ? 0xFFC001C0u : 0;
    const u32 packed = noise | (mask << 9) | (own ? kKind : kLayout);
    SCOPED_TRACE(fmt::format("case {}: {} layout, part {}, selector {}, packed {:08X}", n, own ? "own" : "other", part,
                             selector, packed));
    testing::LockstepBench b;
    b.load(guest_code_sub25d_own_subtree_tracks());
    b.load(guest_code_sub25d_other_subtree_tracks());
    b.load(guest_code_sub25d_part_tables_stand_in());
    b.load(guest_code_sub25d_track_binders_stand_in());
    b.load(guest_code_sub25d_restgpr());
    b.load(guest_code_sub25d_restgpr());
    b.register_unit("vantor/ft/ftanim");
    rt::Cpu& cpu = b.cpu();
    rt::write32(cpu, kLog, kLog + 0x100);
    rt::write32(cpu, kFighter + 0x4, kKind);
    rt::write32(cpu, kFighter + 0x5E8, kParts);
    rt::write32(cpu, kFighter + 0x590, kAnim);
    rt::write32(cpu, kFighter + 0x594, packed);
    rt::write32(cpu, kAnim + 0xC, kStream);
    rt::write32(cpu, kAnim + 0x10, kRec);
    for (u32 i = 0; i < kEntries; ++i) {
      const bool walked = i < kWalked;
      rt::write32(cpu, kParts + 16 * i, 0x80650000 + 0x100 * i);
      rt::write32(cpu, kParts + 16 * i + 4, 0x80660000 + 0x100 * i);
      rt::write8(cpu, kParts + 16 * i + 8, walked ? kFlags[rng.next(sizeof kFlags)] : 0x40);
      rt::write8(cpu, kParts + 16 * i + 0xC, walked && i > 0 ? u8(1 + rng.next(4)) : 0);
      rt::write8(cpu, kGroups + 256 * kKind + i, walked ? kGroupBits[rng.next(sizeof kGroupBits)] : 0);
      rt::write8(cpu, kGroups + 256 * kLayout + i, walked ? kGroupBits[rng.next(sizeof kGroupBits)] : 0);
      rt::write8(cpu, kRemaps + i, rng.next(4) == 0 ? 255 : u8(rng.next(kWalked)));
    }
    const u32 length = 4 + rng.next(10);
    for (u32 k = 0; k < length; ++k) rt::write8(cpu, kStream + k, kBytes[rng.next(sizeof kBytes)]);
    rt::write8(cpu, kStream + length, 0xFF);
    cpu.regs.gpr[3] = kFighter;
    cpu.regs.gpr[4] = part;
    cpu.regs.gpr[5] = selector;
    cpu.regs.gpr[6] = kAnim;
    sub25b_tests::expect_clean(b, own ? kOwnSubTree : kOtherSubTree);
  }
}

}  // namespace
}  // namespace korv::game::sub25d_subtree_tracks_lockstep_test
