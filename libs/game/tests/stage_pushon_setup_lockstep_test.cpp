// The push-on stage's set-up in lockstep against guest code written from its
// steps: the stage flags at odd values, map objects the stage core does or
// does not make (with each callback word set or not), the camera with and
// without player 1, the spawn odds and draws, the device object's on-init
// with its variadic call, and the contact check.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_pushon_setup_lockstep();

namespace korv::game::stage_pushon_setup_lockstep_test {
namespace stage_pushon_setup_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

// Made-up guest objects, spaced so that none overlaps. kOnInit is only an address to branch to,
// registered as a port below.
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kFighterPos = 0x80A30000,
              kOnInit = 0x80A40000;
constexpr u32 kStageFlags = 0x8049E754, kCallbacks = 0x803E7AC8, kParamGlobal = 0x804D6AB8;
constexpr u32 kSetUp1 = 0x802182C8, kSetUp2 = 0x80218330, kSetUp3 = 0x80218378, kCreate = 0x802183E4,
              kDeviceOnInit = 0x802185A0, kCheck = 0x80218678;

void get_pos(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80086644, 2>(c);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, out + 4 * k, rt::read32(c, kFighterPos + 4 * k));
}

// Answer slots as registered here: 1 the parameters, 2 the stage object, 3 player 1, 4 the random
// draw, 5 and 6 the two values for the spawn, 7 the map object looked up by the contact check.
struct PushOnSetUpLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  PushOnSetUpLockstep() {
    bench.load(guest_code_stage_pushon_setup_lockstep());
    bench.register_unit("vantor/gr/grpushon");
    bench.register_port(0x801C49F8, lk::stand_in<0x801C49F8, 0, 1>, rk::r3);
    bench.register_port(0x801C14D0, lk::stand_in<0x801C14D0, 1, 2>, rk::r3);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 4>, rk::none);
    bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::r3);
    bench.register_port(kOnInit, lk::stand_in<kOnInit, 1>, rk::none);
    bench.register_port(0x80057BC0, lk::stand_in<0x80057BC0, 1>, rk::none);
    bench.register_port(0x801C57A4, lk::stand_in<0x801C57A4, 0, 3>, rk::r3);
    bench.register_port(0x80086644, get_pos, rk::none);
    bench.register_port(0x801C38BC, lk::stand_in<0x801C38BC, 0, 0, 2, true>, rk::none);
    bench.register_port(0x8002F3AC, lk::stand_in<0x8002F3AC, 0>, rk::none);
    bench.register_port(0x801CAE04, lk::stand_in<0x801CAE04, 1>, rk::r3);
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, 4>, rk::r3);
    bench.register_port(0x801C5940, lk::stand_in<0x801C5940, 0, 5>, rk::r3);
    bench.register_port(0x801C5840, lk::stand_in<0x801C5840, 0, 6>, rk::r3);
    bench.register_port(0x801CAEB0, lk::stand_in<0x801CAEB0, 2>, rk::none);
    bench.register_port(0x800C07F8, lk::stand_in<0x800C07F8, 3>, rk::none);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C752C, lk::stand_in<0x801C752C, 6>, rk::none);
    bench.register_port(0x800580C8, lk::stand_in<0x800580C8, 3>, rk::none);
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, 7>, rk::r3);
    rt::write32(cpu(), kGObj + 0x28, 0x80A50000);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0x14, 0x80000011);
    rt::write32(cpu(), kParamGlobal, kParams);
    // Set once for all tests, and equal to what kParamGlobal already holds, so the parameters stay
    // the same whether or not a routine fetches them again.
    lk::set_answer(cpu(), 1, kParams);
    // Three entries of five words. Clearing them leaves no callback for the first two tests, so an
    // object that is made there has none to run.
    for (u32 i = 0; i < 15; ++i) rt::write32(cpu(), kCallbacks + 4 * i, 0);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(PushOnSetUpLockstep, FirstStep) {
  // The step turns 0x08 into 0x04, so these cover both bits clear, only 0x08 set, only 0x04 clear,
  // and all set; the last two also show whether the other bits are kept.
  for (const u8 flags : {0x00, 0x08, 0xFB, 0xFF}) {
    // A flag value is run with and without a stage object, and both runs carry the same label.
    for (const u32 made : {0u, kGObj}) {
      rt::write8(cpu(), kStageFlags, flags);
      lk::set_answer(cpu(), 2, made);
      lk::clear_log(cpu());
      testing::expect_clean_check(bench, checked, "flags " + std::to_string(flags), kSetUp1, {});
    }
  }
}

TEST_F(PushOnSetUpLockstep, SecondStep) {
  const u32 position[] = {std::bit_cast<u32>(-12.75f), std::bit_cast<u32>(1.0e-3f), std::bit_cast<u32>(4.0f)};
  for (u32 k = 0; k < 3; ++k) rt::write32(cpu(), kFighterPos + 4 * k, position[k]);
  for (const u32 fighter : {0x80A60000u, 0u}) {
    // No object is made, so the outcome turns on player 1 alone.
    lk::set_answer(cpu(), 2, 0);
    lk::set_answer(cpu(), 3, fighter);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, fighter ? "player 1" : "no player 1", kSetUp2, {});
  }
}

TEST_F(PushOnSetUpLockstep, ThirdStep) {
  struct Case {
    std::string what;
    u32 odds, draw;
  };
  // Odds of 0 skip the draw, so "always" plants a nonzero draw that must not matter. The odds with
  // the top bit set and the draw of -1 tell a test against zero from a signed comparison.
  const std::vector<Case> cases = {{"always", 0, 5}, {"drawn 0", 4, 0}, {"drawn 3", 4, 3}, {"odd odds", 0x80000005, 0},
                                   {"negative draw", 7, 0xFFFFFFFF}};
  for (const Case& k : cases) {
    rt::write32(cpu(), kParams + 0x18, k.odds);
    lk::set_answer(cpu(), 4, k.draw);
    lk::set_answer(cpu(), 5, 0xAAAA);
    // Slots 5 and 6 differ, so passing the two values to the spawn in the wrong order would show.
    lk::set_answer(cpu(), 6, 0xFFFFFFFF);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kSetUp3, {});
  }
}

TEST_F(PushOnSetUpLockstep, Factory) {
  struct Case {
    std::string what;
    u32 index, made, on_init, proc, callback3;
  };
  // The address kOnInit + 3 still reaches kOnInit, because a PowerPC branch through a register
  // ignores the low two bits.
  const std::vector<Case> cases = {
      {"not made", 1, 0, 0, 0, 0},          {"every callback", 2, kGObj, kOnInit + 3, 0x80A40100, 0x80A40200},
      {"on-init only", 0, kGObj, kOnInit, 0, 0}, {"process only", 1, kGObj, 0, 0x80A40100, 0},
      {"nothing", 2, kGObj, 0, 0, 0},
  };
  for (const Case& k : cases) {
    lk::set_answer(cpu(), 2, k.made);
    // Entries are 20 bytes, so index 2 starts 40 bytes into the table. The three words written
    // below are set anew in each case, which removes what an earlier case with the same index
    // left.
    const u32 e = kCallbacks + 20 * k.index;
    rt::write32(cpu(), e, k.on_init);
    rt::write32(cpu(), e + 8, k.proc);
    rt::write32(cpu(), e + 0xC, k.callback3);
    // Three different nonzero leftovers, so a store that is skipped can be told from a store of
    // zero, and a store to the wrong field shows.
    rt::write32(cpu(), kGround + 0x08, 0x11111111);
    rt::write32(cpu(), kGround + 0x0C, 0x22222222);
    rt::write32(cpu(), kGround + 0x1C, 0x33333333);
    // This is the condition bit that tells a variadic callee whether floats were passed. It starts
    // set, so guest code that has to clear it before such a call is seen doing so.
    cpu().regs.cr |= 0x02000000;
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kCreate, {k.index});
  }
}

TEST_F(PushOnSetUpLockstep, DeviceObjectAndCheck) {
  // The flag is the top bit of the byte at +0xC4. 0xFF and 0x7F also fill the seven bits beside
  // it, to show what happens to them.
  for (const u8 flag : {0x00, 0x80, 0xFF, 0x7F}) {
    rt::write8(cpu(), kGround + 0xC4, flag);
    cpu().regs.cr |= 0x02000000;
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, "device object " + std::to_string(flag), kDeviceOnInit, {kGObj});
  }
  struct Case {
    std::string what;
    u32 object, ground;
    u8 flag;
  };
  // In the last two cases the flag byte is 0xFF, so an answer of "no contact" can come only from
  // the null object or null Ground, not from a clear flag.
  const std::vector<Case> cases = {{"flag set", kGObj, kGround, 0x80}, {"flag clear", kGObj, kGround, 0x7F},
                                   {"no object", 0, kGround, 0xFF},    {"no Ground", kGObj, 0, 0xFF}};
  for (const Case& k : cases) {
    lk::set_answer(cpu(), 7, k.object);
    rt::write32(cpu(), kGObj + 0x2C, k.ground);
    rt::write8(cpu(), kGround + 0xC4, k.flag);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kCheck, {});
  }
  // The last case left the object without a Ground; this puts the fixture's link back.
  rt::write32(cpu(), kGObj + 0x2C, kGround);
}

}  // namespace
}  // namespace stage_pushon_setup_lockstep_test
}  // namespace korv::game::stage_pushon_setup_lockstep_test
