// The resolution of an item's logged hits in lockstep against guest code
// written from its steps, in both floating-point modes: events of a fighter,
// of items with and without a fighter owner and of an unknown kind, set and
// damage-made knockback, the clamp (above, at and below the maximum), the
// element effects by id and the fallback effect, the no-effects flag, equal
// knockbacks keeping the first, and an empty log. Stand-ins log their
// arguments, CR bit 6 and LR in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_hit_resolution();

namespace korv::game::item_hit_resolution_lockstep_test {
namespace {

constexpr u32 kResolve = 0x80270E30;
constexpr u32 kSpawn = 0x8005FDDC, kIsFighter = 0x80086960, kFighterStats = 0x8027B4A4, kItemStats = 0x8027B508;
constexpr u32 kCount = 0x804D6D18, kEvents = 0x804A0E70, kCommonPtr = 0x804D6D28, kEffectIds = 0x803F1384;
constexpr u32 kLog = 0x80900000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kAttrs = 0x80A20000, kCommon = 0x80A30000;
constexpr u32 kFighter = 0x80B00000, kFighterGObj = 0x80B10000;
constexpr u32 kAttacker = 0x80B20000, kOwnedAttacker = 0x80B30000, kOrphanAttacker = 0x80B40000;
constexpr u32 kCapsules = 0x80C00000, kCapsuleSize = 0x140;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void spawn(rt::Cpu& c) { testing::log_guest_call(c, kLog, kSpawn, 4, false, true); }
// r3 is both argument and result, so the call is logged before r3 is overwritten. The answer is 1
// for kFighterGObj and 0 for any other value, such as the owner 0x80B50000 of kOrphanAttacker.
void is_fighter(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kIsFighter, 1);
  c.regs.gpr[3] = c.regs.gpr[3] == kFighterGObj;
}

// Filled by position, in an order that is not that of guest memory: set_events puts growth at
// +0x24, set at +0x28 and base at +0x2C. {40, 100, 10, ...} therefore stores 100, 40 and 10 in
// those words.
struct Capsule {
  u32 set, growth, base, element;
  f32 damage;
  u8 flags43;
};

// In the cases kind 1 goes with the fighter's data address, not its GObj, and kind 2 with an item
// address. Kind 3 is the unknown one and still gets an item address.
struct Event {
  u32 kind, attacker;
  Capsule capsule;
};

// GoogleTest builds a new fixture for each test and parameter, so positions changed by one test do
// not reach another. Within a test they stay until written again.
struct ItemHitResolutionLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ItemHitResolutionLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_hit_resolution());
    bench.register_unit("vantor/it/itcoll");
    bench.register_port(kSpawn, spawn, rt::return_kind::none);
    bench.register_port(kIsFighter, is_fighter, rt::return_kind::r3);
    bench.register_port(kFighterStats, testing::logged_call<kLog, kFighterStats, 2>, rt::return_kind::none);
    bench.register_port(kItemStats, testing::logged_call<kLog, kItemStats, 2>, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xCC, kAttrs);
    rt::write32(c, kAttrs + 0x1C, bits(1.1f));
    rt::write32(c, kItem + 0x4C, bits(4.0f));
    rt::write32(c, kItem + 0xC9C, 30);
    rt::write32(c, kItem + 0xCA0, 0xFFFFFFF9);  // -7
    rt::write32(c, kCommonPtr, kCommon);
    rt::write32(c, kCommon + 0x78, bits(0.5f));
    const f32 knockback[] = {0.7f, 1.3f, 0.11f, 0.9f, 18.0f};  // +0xA0 to +0xB0
    for (u32 k = 0; k < 5; ++k) rt::write32(c, kCommon + 0xA0 + 4 * k, bits(knockback[k]));
    // Unusual constants, so that a folded one shows.
    rt::write32(c, 0x804DC6DC, bits(0.0f));
    rt::write32(c, 0x804DC6E0, bits(-1.0f));
    rt::write32(c, 0x804DC6C8, bits(0.0f));
    rt::write32(c, 0x804DC6E8, bits(0.01f));
    // As doubles these are 2^52 and 2^52 + 2^31, the usual PowerPC biases for turning unsigned and
    // signed integers into floating point.
    rt::write64(c, 0x804DC6F0, 0x4330000000000000);
    rt::write64(c, 0x804DC6D0, 0x4330000080000000);
    // Indexed by element, 0 to 16. The ids include 0 and -1, which is stored as 0xFFFFFFFF, and
    // the last three entries repeat the first.
    const i32 ids[] = {1000, 1001, 1002, 1003, 1004, 1005, 1046, 1145, 999, 1006, 1100, 1200, 0, -1, 1000, 1000, 1000};
    for (u32 k = 0; k < 17; ++k) rt::write32(c, kEffectIds + 4 * k, u32(ids[k]));
    rt::write32(c, kFighter + 0x00, kFighterGObj);
    rt::write8(c, kFighter + 0x0C, 2);
    rt::write32(c, kFighter + 0xB0, bits(3.0f));
    rt::write32(c, kFighterGObj + 0x2C, kFighter);
    // The three owners are null, the fighter's GObj and a nonzero address that is_fighter rejects,
    // so a null test alone cannot tell the last two apart.
    const struct {
      u32 item, owner;
      f32 vel, x;
    } attackers[] = {{kAttacker, 0, 0.25f, 5.0f}, {kOwnedAttacker, kFighterGObj, -3.0f, 1.0f},
                     {kOrphanAttacker, 0x80B50000, 2.0f, -1.0f}};
    for (const auto& a : attackers) {
      rt::write32(c, a.item + 0x04, a.item + 0x8000);
      // Gives each attacker its own value from its address: 0x80B20000 yields 0x42, 0x80B30000
      // yields 0x43 and 0x80B40000 yields 0x44.
      rt::write32(c, a.item + 0x10, 0x40 + (a.item >> 16 & 0xF));
      rt::write32(c, a.item + 0x40, bits(a.vel));
      // Only the first word is a real coordinate. The next two hold the markers 0x4C04 and 0x4C08,
      // which show where a copied word came from.
      for (u32 o = 0; o < 12; o += 4) rt::write32(c, a.item + 0x4C + o, o == 0 ? bits(a.x) : 0x4C00 + o);
      rt::write32(c, a.item + 0x518, a.owner);
    }
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set_events(u32 item_class, u8 flags, f32 maximum, const std::vector<Event>& events) {
    rt::Cpu& c = cpu();
    rt::write32(c, kItem + 0x14, item_class);
    rt::write8(c, kItem + 0xDCF, flags);
    rt::write32(c, kCommon + 0x9C, bits(maximum));
    rt::write32(c, kCount, u32(events.size()));
    for (u32 n = 0; n < events.size(); ++n) {
      const Event& e = events[n];
      // Capsules are 0x140 bytes apart and events 16, so event 1 lies at kEvents + 0x10 and points
      // to the capsule at 0x80C00140.
      const u32 cap = kCapsules + kCapsuleSize * n, ev = kEvents + 16 * n;
      rt::write32(c, ev, e.kind);
      rt::write32(c, ev + 4, e.attacker);
      rt::write32(c, ev + 8, cap);
      rt::write32(c, ev + 12, 0x80D00000 + n);
      rt::write32(c, cap + 0x0C, bits(e.capsule.damage));
      rt::write32(c, cap + 0x20, 0x200 + n);
      rt::write32(c, cap + 0x24, e.capsule.growth);
      rt::write32(c, cap + 0x28, e.capsule.set);
      rt::write32(c, cap + 0x2C, e.capsule.base);
      rt::write32(c, cap + 0x30, e.capsule.element);
      rt::write8(c, cap + 0x43, e.capsule.flags43);
      // The offset is added to the bit pattern, not to the float, which keeps the three words
      // distinct: event 0 gets 0x3FC00000, 0x3FC00004 and 0x3FC00008.
      for (u32 o = 0; o < 12; o += 4) rt::write32(c, cap + 0x64 + o, bits(1.5f * (n + 1)) + o);
    }
  }
  void expect_clean() {
    // Gives r24 to r31 a different value each, from 0x18007 to 0x1F007, so that registers saved to
    // the wrong slots can be told apart.
    for (u32 r = 24; r < 32; ++r) cpu().regs.gpr[r] = 0x1000 * r + 7;
    testing::expect_clean_check(bench, checked, "", kResolve, {kGObj});
  }
};

TEST_P(ItemHitResolutionLockstep, StrongestEventEffectsAndStatistics) {
  const Capsule set{40, 100, 10, 3, 9.5f, 0x80};
  const Capsule weak{0, 50, 2, 1, 4.0f, 0x00};
  const Capsule strong{0, 120, 30, 5, 13.0f, 0x80};
  // 0x7F sets every bit except 0x80, the one bit that set and strong carry, so a test of the wrong
  // bit gives another result.
  const Capsule fractional{0, 77, 3, 6, 2.7f, 0x7F};
  struct Case {
    u32 item_class;
    u8 flags;
    f32 maximum;
    std::vector<Event> events;
  };
  // 0xBD sets six bits but leaves 0x40 clear, the opposite of the no-effects case, which sets 0x40
  // alone.
  const Case cases[] = {
      {4, 0x00, 1000.0f, {{1, kFighter, weak}, {2, kAttacker, set}, {2, kOwnedAttacker, strong}}},
      {6, 0xBD, 1000.0f, {{2, kOrphanAttacker, fractional}, {1, kFighter, strong}, {3, kAttacker, weak}}},
      {0, 0x00, 20.0f, {{2, kAttacker, strong}, {2, kOwnedAttacker, strong}}},  // clamped to equal values
      {4, 0x40, 1000.0f, {{3, kAttacker, set}, {1, kFighter, weak}}},          // no effects
      {4, 0x00, 1000.0f, {{2, kOwnedAttacker, weak}, {2, kAttacker, weak}}},   // equal: the first stays
  };
  for (const Case& k : cases) {
    // A step of 17 ends the loop after element 0 for class 0. The other four cases run for all 17
    // elements.
    for (u32 element = 0; element < 17; element += k.item_class == 0 ? 17 : 1) {
      SCOPED_TRACE(fmt::format("class {} flags {:#x} element {}", k.item_class, k.flags, element));
      std::vector<Event> events = k.events;
      // Rotates each event's element by the same amount, so the events of a case keep different
      // elements. Element 3 becomes 1 when the step is 15.
      for (Event& e : events) e.capsule.element = (e.capsule.element + element) % 17;
      set_events(k.item_class, k.flags, k.maximum, events);
      expect_clean();
    }
  }
}

TEST_P(ItemHitResolutionLockstep, EachAttackerDirection) {
  // The fighter on either side of the item, the items slow and fast both ways.
  const Capsule c{0, 60, 8, 2, 6.0f, 0};
  // The item's own word at +0x4C is 4.0, so these values lie below it, equal to it and above it.
  for (const f32 fighter_x : {3.0f, 4.0f, 5.0f}) {
    rt::write32(cpu(), kFighter + 0xB0, bits(fighter_x));
    set_events(4, 0, 1000.0f, {{1, kFighter, c}});
    expect_clean();
  }
  // The magnitudes lie below, at and above the 0.5 stored at kCommon + 0x78. -0.0 has its sign bit
  // set but compares equal to zero, so a sign-bit test and a comparison with zero disagree on it.
  for (const f32 vel : {0.25f, -0.25f, 3.0f, -3.0f, 0.5f, -0.0f}) {
    for (const f32 x : {3.0f, 4.0f, 5.0f}) {
      SCOPED_TRACE(fmt::format("{} {}", vel, x));
      rt::write32(cpu(), kAttacker + 0x40, bits(vel));
      rt::write32(cpu(), kAttacker + 0x4C, bits(x));
      set_events(4, 0, 1000.0f, {{2, kAttacker, c}});
      expect_clean();
    }
  }
}

TEST_P(ItemHitResolutionLockstep, AnEmptyLogWritesOnlyTheFrame) {
  set_events(4, 0, 1000.0f, {});
  expect_clean();
  EXPECT_EQ(rt::read32(cpu(), kLog), 0u);
}

INSTANTIATE_TEST_SUITE_P(FpModes, ItemHitResolutionLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_hit_resolution_lockstep_test
