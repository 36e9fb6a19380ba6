// The callbacks that many item kinds share, in lockstep against guest code
// written from their steps at two kinds' addresses each (one host body
// behind both): the state test of the thrown hit, the zero the clank and the
// thrown hit give back over the service's, the service's result passed on by
// the reflection and the shield bounce, the departing object handed on, and
// the flight physics and gravity callbacks handing the block values on in
// both floating-point modes, signed zeros, denormals and NaNs included.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_shared_lockstep();

namespace korv::game::item_shared_lockstep_test {
namespace item_shared_lockstep_test {
namespace {

constexpr u32 kEnterState = 0x80268E5C, kDropRefs = 0x8026B894, kFall = 0x80272860;
constexpr u32 kBounceOffVictim = 0x80272DB0, kReverseFlight = 0x80273030, kBounceOffShield = 0x80273078;
constexpr u32 kSpin = 0x80274658;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kCommonAttrs = 0x80A20000, kCommonData = 0x80A30000;
constexpr u32 kDeparting = 0x80A40000;
// What the reflection and shield stand-ins answer, and the spin factor the
// gravity stand-in leaves behind (guest memory, so both sides see them).
constexpr u32 kAnswer = 0x80A50000, kNextSpin = 0x80A50004;
constexpr u32 kJunk = 0x5A5A5A5A;

f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
u32 item_of(rt::Cpu& c) { return rt::read32(c, c.regs.gpr[3] + 0x2C); }

// Stand-ins of the item core: each leaves a mark in the item and spoils the
// registers a callee may, so that a routine relying on them shows.
void enter_state(rt::Cpu& c) {
  const u32 item = item_of(c);
  rt::write32(c, item + 0x24, c.regs.gpr[4]);
  rt::write32(c, item + 0xD20, c.regs.gpr[5]);
  c.regs.gpr[3] = kJunk;
}
void bounce_off_victim(rt::Cpu& c) {
  const u32 item = item_of(c);
  put(c, item + 0x40, get(c, item + 0x40) * 0.5f);
  put(c, item + 0x44, get(c, item + 0x44) * 0.25f + 1.0f);
  c.regs.gpr[3] = kJunk;
}
void reverse_flight(rt::Cpu& c) {
  const u32 item = item_of(c);
  put(c, item + 0x40, -get(c, item + 0x40));
  c.regs.gpr[3] = rt::read32(c, kAnswer);
}
void bounce_off_shield(rt::Cpu& c) {
  const u32 item = item_of(c);
  put(c, item + 0x44, -get(c, item + 0x44));
  c.regs.gpr[3] = rt::read32(c, kAnswer);
}
void drop_refs(rt::Cpu& c) {
  const u32 item = item_of(c);
  const bool owner = rt::read32(c, item + 0x518) == c.regs.gpr[4];
  if (owner) rt::write32(c, item + 0x518, 0);
  c.regs.gpr[3] = owner ? 1 : 0;
}
void fall(rt::Cpu& c) {
  const u32 item = item_of(c);
  rt::write32(c, item + 0xD40, std::bit_cast<u32>(f32(c.regs.fpr[2].ps0)));
  put(c, item + 0x44, get(c, item + 0x44) - f32(c.regs.fpr[1].ps0));
  rt::write32(c, kCommonData + 0x68, rt::read32(c, kNextSpin));
  c.regs.gpr[3] = kJunk;
  c.regs.gpr[4] = kJunk;
  c.regs.fpr[1] = {-99.0, -99.0};
}
void spin(rt::Cpu& c) {
  put(c, item_of(c) + 0xD3C, f32(c.regs.fpr[1].ps0));
  c.regs.gpr[3] = 0xFFFFFFFF;
}

struct ItemSharedLockstep : ::testing::Test {
  ItemSharedLockstep() {
    bench.load(guest_code_item_shared_lockstep());
    for (const char* unit : {"vantor/it/kinds/itbat", "vantor/it/kinds/itsword", "vantor/it/kinds/itegg",
                             "vantor/it/kinds/itkusudama"})
      bench.register_unit(unit);
    bench.register_port(kEnterState, enter_state, rt::return_kind::none);
    bench.register_port(kBounceOffVictim, bounce_off_victim, rt::return_kind::none);
    bench.register_port(kReverseFlight, reverse_flight, rt::return_kind::r3);
    bench.register_port(kBounceOffShield, bounce_off_shield, rt::return_kind::r3);
    bench.register_port(kDropRefs, drop_refs, rt::return_kind::r3);
    bench.register_port(kFall, fall, rt::return_kind::none);
    bench.register_port(kSpin, spin, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xCC, kCommonAttrs);
    rt::write32(c, 0x804D6D28, kCommonData);  // it_804D6D28
    put(c, kItem + 0x40, 3.25f);
    put(c, kItem + 0x44, -1.5f);
    rt::write32(c, kItem + 0x518, kDeparting);
  }
  u32 check(const std::string& what, u32 fn, u32 r4 = kJunk) {
    return testing::expect_clean_check(bench, checked, what, fn, {kGObj, r4, kJunk});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_F(ItemSharedLockstep, EnteredAirUnderTheBatAndThePartyBallsPickUp) {
  for (const u32 fn : {0x80284C10u, 0x8028A93Cu}) check(fmt::format("{:#x}", fn), fn);
}

TEST_F(ItemSharedLockstep, ThrownHitTestsTheWholeStateWord) {
  for (const u32 fn : {0x80284C78u, 0x80285FACu})
    for (const u32 state : {3u, 0u, 4u, 0x103u, 0x03000000u, 0xFFFFFFFFu}) {
      rt::write32(bench.cpu(), kItem + 0x24, state);
      EXPECT_EQ(check(fmt::format("{:#x} state {:#x}", fn, state), fn), 0u);
    }
}

TEST_F(ItemSharedLockstep, ClankBouncesInAnyStateAndGivesZero) {
  for (const u32 fn : {0x80284CCCu, 0x80284CF0u, 0x80286000u, 0x80286024u})
    for (const u32 state : {0u, 3u}) {
      rt::write32(bench.cpu(), kItem + 0x24, state);
      EXPECT_EQ(check(fmt::format("{:#x} state {}", fn, state), fn), 0u);
    }
}

TEST_F(ItemSharedLockstep, ReflectedAndShieldBouncePassTheServicesResultOn) {
  for (const u32 fn : {0x80284CACu, 0x80285FE0u, 0x80284D14u, 0x80286048u})
    for (const u32 answer : {0u, 0x2468ACE0u}) {
      rt::write32(bench.cpu(), kAnswer, answer);
      EXPECT_EQ(check(fmt::format("{:#x} answer {:#x}", fn, answer), fn), answer);
    }
}

TEST_F(ItemSharedLockstep, EvtUnkHandsTheDepartingObjectOn) {
  for (const u32 fn : {0x80284D34u, 0x80286068u})
    for (const u32 departing : {kDeparting, kDeparting + 0x100}) {
      rt::write32(bench.cpu(), kItem + 0x518, kDeparting);
      check(fmt::format("{:#x} departing {:#x}", fn, departing), fn, departing);
    }
}

struct Block {
  const char* what;
  u32 gravity, limit, spin;
};
const Block kBlocks[] = {
    {"ordinary", 0x3DE147AE, 0x40300000, 0x3E800000},
    {"signed zeros", 0x80000000, 0x00000000, 0x80000000},
    {"denormals", 0x00000001, 0x807FFFFF, 0x00400000},
    {"quiet NaNs", 0x7FC00123, 0xFFC00000, 0x7FC00001},
    {"signalling NaNs", 0x7F800001, 0xFFA00000, 0x7F811111},
    {"infinities and the largest single", 0x7F800000, 0x7F7FFFFF, 0xFF800000},
};

TEST_F(ItemSharedLockstep, FlightPhysicsAndGravityHandTheBlockValuesOn) {
  both_fp_modes::for_cases_in_both_fp_modes(kBlocks, [this](const Block& b) {
    rt::Cpu& c = bench.cpu();
    for (const u32 fn : {0x8028578Cu, 0x8028A9B4u, 0x80288F2Cu, 0x8028A4E8u}) {
      rt::write32(c, kCommonAttrs + 0x10, b.gravity);
      rt::write32(c, kCommonAttrs + 0x14, b.limit);
      rt::write32(c, kCommonData + 0x68, 0x3F000000);
      rt::write32(c, kNextSpin, b.spin);
      put(c, kItem + 0x44, -1.5f);
      c.regs.fpr[1] = {0.125, 0.125};
      c.regs.fpr[2] = {-0.25, -0.25};
      check(fmt::format("{:#x}", fn), fn);
    }
  });
}

}  // namespace
}  // namespace item_shared_lockstep_test
}  // namespace korv::game::item_shared_lockstep_test
