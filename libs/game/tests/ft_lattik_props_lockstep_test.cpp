// Lattik's torch Setup and the neutral aerial's prop and landing in lockstep
// against guest code written from their steps: the vector in the Setup's
// own frame as the position callee leaves it and the spawn reads it, the
// facing handed in f1, the removal hooks where free or taken, the failed
// spawn, the held prop landing instead, the Retarget in and out of state
// 350, the three props leaving hitlag, the landing with and without the
// script's request, and the decision over the common aerial ids. The
// stand-ins log their registers and the vector at r4 or r5 in guest memory,
// so a wrong argument, slot or return address shows.
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_lattik_props_lockstep_torch();
const korv::testing::GuestCode& guest_code_ft_lattik_props_lockstep_air();

namespace korv::game::ft_lattik_props_lockstep_test {
namespace {

using testing::log_guest_registers;

constexpr u32 kTorchSetup = 0x8014A848, kFollaneSetup = 0x8014AFC0, kFollaneOnLand = 0x8014B074;
constexpr u32 kDecide = 0x8014B64C, kExitHitlag = 0x8014B5CC, kLanding = 0x8014B7A8, kLandingLag = 0x8014BAF8;
constexpr u32 kLog = 0x80900000, kAnswer = 0x80920000;  // the spawn's answer, then the aerial id
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kParts = 0x80A40000;
constexpr u32 kProp = 0x80A50080, kOther = 0x80A60080, kElse = 0x80123454;

// Writes a point where r5 says, after logging the call.
void part_position(rt::Cpu& c) {
  log_guest_registers(c, kLog, 0x8000B1CC, 3, 0);
  const u32 point[] = {0xC2280000, 0x3F8CCCCD, 0x80000000};
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, point[i]);
}
template <u32 Target>
void spawn(rt::Cpu& c) {
  log_guest_registers(c, kLog, Target, 3, 1, 4);
  c.regs.gpr[3] = rt::read32(c, kAnswer);
}
template <u32 Target, u32 Ints, u32 Floats>
void logged(rt::Cpu& c) {
  log_guest_registers(c, kLog, Target, Ints, Floats);
}

void aerial_id(rt::Cpu& c) {
  log_guest_registers(c, kLog, 0x8008CE68, 1, 0);
  c.regs.gpr[3] = rt::read32(c, kAnswer + 4);
}

struct LattikPropsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  LattikPropsLockstep() {
    bench.load(guest_code_ft_lattik_props_lockstep_torch());
    bench.load(guest_code_ft_lattik_props_lockstep_air());
    bench.register_unit("vantor/ft/kinds/ftLattik/ftlattikattacks4");
    bench.register_unit("vantor/ft/kinds/ftLattik/ftlattikattackair");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8000B1CC, part_position, rt::return_kind::none},
        {0x802C68F8, spawn<0x802C68F8>, rt::return_kind::r3},
        {0x802C6C38, spawn<0x802C6C38>, rt::return_kind::r3},
        {0x802C6E50, logged<0x802C6E50, 1, 0>, rt::return_kind::none},
        {0x802C6DD8, logged<0x802C6DD8, 1, 0>, rt::return_kind::none},
        {0x802C70E0, logged<0x802C70E0, 1, 0>, rt::return_kind::none},
        {0x802C73AC, logged<0x802C73AC, 1, 0>, rt::return_kind::none},
        {0x800D5BF8, logged<0x800D5BF8, 1, 0>, rt::return_kind::none},
        {0x8008D708, logged<0x8008D708, 2, 1>, rt::return_kind::none},
        {0x8014A4CC, logged<0x8014A4CC, 1, 0>, rt::return_kind::none},
        {0x8008CE68, aerial_id, rt::return_kind::r3},
        {0x8008CFAC, logged<0x8008CFAC, 2, 0>, rt::return_kind::none},
        // Lattik's own aerial entries, checked on their own elsewhere.
        {0x8014B6E4, logged<0x8014B6E4, 1, 0>, rt::return_kind::none},
        {0x8014B840, logged<0x8014B840, 1, 0>, rt::return_kind::none},
        {0x8014B99C, logged<0x8014B99C, 1, 0>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x5E8, kParts);
    for (u32 p = 0; p < 40; ++p) rt::write32(c, kParts + 16 * p, 0x80C00000 + 0x100 * p);
    rt::write32(c, kFighter + 0x1F8, 0x40E9999A);  // 7.3
    c.regs.gpr[30] = 0x30303030;
    c.regs.gpr[31] = 0x31313131;
  }
  void word(u32 offset, u32 v) { rt::write32(bench.cpu(), kFighter + offset, v); }
  void check(const std::string& what, u32 fn) {
    rt::write32(bench.cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

constexpr u32 kFacings[] = {0x3F800000, 0xBF800000, 0x3DCCCCCD, 0x7FC00000};

TEST_F(LattikPropsLockstep, TorchSetup) {
  for (const u32 facing : kFacings) {
    for (const u32 made : {kProp, 0u}) {
      for (const auto& [ko, interrupt] : {std::pair{0u, 0u}, {kElse, 0u}, {0u, kElse}, {kElse, kElse}}) {
        word(0x2C, facing);
        word(0x2254, kOther);
        word(0x21E4, ko);
        word(0x21DC, interrupt);
        word(0x21BC, kTorchSetup);
        rt::write32(bench.cpu(), kAnswer, made);
        check(fmt::format("facing {:#x} made {:#x} hooks {:#x} {:#x}", facing, made, ko, interrupt), kTorchSetup);
      }
    }
  }
}

TEST_F(LattikPropsLockstep, AerialSetupSpawnsOrLands) {
  for (const u32 held : {0u, kOther}) {
    for (const u32 made : {kProp, 0u}) {
      for (const u32 state : {347u, 350u}) {
        word(0x2C, kFacings[2]);
        word(0x2258, held);
        word(0x225C, kOther + 0x10);
        word(0x10, state);
        word(0x21E4, kElse);
        word(0x21DC, 0);
        word(0x21BC, kFollaneSetup);
        rt::write32(bench.cpu(), kAnswer, made);
        check(fmt::format("held {:#x} made {:#x} state {}", held, made, state), kFollaneSetup);
      }
    }
  }
}

TEST_F(LattikPropsLockstep, RetargetAndHitlagExit) {
  for (const u32 held : {kProp, 0u}) {
    for (const u32 state : {350u, 351u, 349u, 0x8000015Eu}) {
      word(0x2258, held);
      word(0x225C, kOther);
      word(0x2260, 0);
      word(0x10, state);
      word(0x21BC, kFollaneOnLand);
      check(fmt::format("held {:#x} state {:#x}", held, state), kFollaneOnLand);
    }
  }
  for (u32 mask = 0; mask < 8; ++mask) {
    for (u32 i = 0; i < 3; ++i) word(0x2258 + 4 * i, (mask >> i) & 1 ? kProp + 0x10 * i : 0);
    check(fmt::format("props {}", mask), kExitHitlag);
  }
}

TEST_F(LattikPropsLockstep, DecisionOverTheCommonAerials) {
  for (const u32 id : {64u, 65u, 66u, 67u, 68u, 69u, 70u, 0u, 0x80000043u, 0xFFFFFFFFu}) {
    rt::write32(bench.cpu(), kAnswer + 4, id);
    word(0x21BC, 0);
    check(fmt::format("aerial {:#x}", id), kDecide);
  }
}

TEST_F(LattikPropsLockstep, LandingEntryAndLag) {
  for (const u32 request : {0u, 1u, 0x80000000u}) {
    for (const u32 mask : {0u, 1u, 6u, 7u}) {
      for (u32 i = 0; i < 3; ++i) word(0x2258 + 4 * i, (mask >> i) & 1 ? kProp + 0x10 * i : 0);
      word(0x2200, request);
      word(0x21BC, 0);
      check(fmt::format("request {:#x} props {}", request, mask), kLanding);
    }
  }
  for (const u32 lag : {0x40E9999Au, 0x00000001u, 0xFF800000u, 0x7FA00000u}) {
    word(0x1F8, lag);
    check(fmt::format("lag {:#x}", lag), kLandingLag);
  }
}

}  // namespace
}  // namespace korv::game::ft_lattik_props_lockstep_test
