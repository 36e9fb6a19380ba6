// The event check won by two sleeping opponents in lockstep against guest
// code written from its steps: the r30 it tests when a slot has no entity
// (the previous slot's answer, or the caller's value), the stocks and clock
// paths to the one lost ending, and its saved registers.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the check at kCheck over a table of cases, with its queries answered from the block at
// kAnswers. The slot number indexes that block and an entity's first word says whether it sleeps,
// so a case describes a match by writing a few words. The constructor registers the ports and
// writes the save pointer, the constant and the two entities once; the loop rewrites answers,
// flags and registers before each run. r30 is an input here as well as a register to preserve, so
// its value comes from the case.
const korv::testing::GuestCode& guest_code_gm_event_asleep_lockstep();

namespace korv::game::gm_event_asleep_lockstep_test {
namespace {

constexpr u32 kCheck = 0x801BD46C;
constexpr u32 kSaveBlock = 0x80500000;
constexpr u32 kController = 0x8046B6A0;
constexpr u32 kAnswers = 0x80A00000;
constexpr u32 kEntities = 0x80A10000;  // word +0 of an entity: asleep or not
constexpr u32 kGobj = 0x80601230;

namespace rk = rt::return_kind;
// Slot 1 reads +4 and slot 2 reads +8. The stocks start at +0x20, so their slots 1 and 2 are +0x24
// and +0x28, the offsets the test writes.
void entity(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * c.regs.gpr[3]); }
void asleep(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3]); }
void stocks(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x20 + 4 * c.regs.gpr[3]); }
void p1_stock(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x40); }
void seconds(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x44); }
void frames(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x48); }
void controller(rt::Cpu& c) { c.regs.gpr[3] = kController; }
void nothing(rt::Cpu&) {}

struct EventAsleepLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  EventAsleepLockstep() {
    bench.load(guest_code_gm_event_asleep_lockstep());
    bench.register_unit("vantor/gm/gmevent");
    bench.register_port(0x8003418C, entity, rk::r3);
    bench.register_port(0x8008731C, asleep, rk::r3);
    bench.register_port(0x80033BD8, stocks, rk::r3);
    bench.register_port(0x80033C4C, p1_stock, rk::r3);
    bench.register_port(0x8016AEEC, seconds, rk::r3);
    // Registered as a half-word result: the 0x1003B case has 59 (0x3B) in its low half and a bit
    // above it that a 16-bit count must ignore.
    bench.register_port(0x8016AEFC, frames, rk::r3_half);
    bench.register_port(0x8016AE38, controller, rk::r3);
    for (const u32 a : {0x801BC4F4u, 0x80028B90u, 0x8016B274u, 0x8016B33Cu, 0x8016B364u, 0x8016B378u, 0x8016B328u,
                        0x80390228u})
      bench.register_port(a, nothing, rk::none);
    rt::write32(cpu(), 0x804D3EE0, kSaveBlock);
    rt::write32(cpu(), 0x804DAC78, 0x3F800000);
    rt::write32(cpu(), kEntities, 1);
    rt::write32(cpu(), kEntities + 0x100, 0);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(EventAsleepLockstep, EveryPathOfTheCheck) {
  // The rows fill these by position and neighbouring fields share a type, so a field added in the
  // middle could shift values without a compile error. The clock rows give no entities, a clear
  // r30 and stocks of 1, which keeps the sleep and stock paths out of the way. The stock of
  // 0xFFFFFFFF is -1, a slot that is out by being below 0.
  struct Case {
    const char* what;
    u32 slot1, slot2;  // entities (0 for none)
    u32 r30;
    u32 stock1, stock2, p1;
    u8 flags, rules;
    u32 seconds, frames;
  } cases[] = {
      {"both asleep", kEntities, kEntities, 0, 1, 1, 1, 0, 0x02, 0, 59},
      {"no entity in slot 1, caller's r30 set", 0, kEntities, 7, 1, 1, 1, 0, 0x02, 1, 0},
      {"no entity in slot 1, caller's r30 clear", 0, kEntities, 0, 1, 1, 1, 0, 0x02, 1, 0},
      {"no entity in slot 2 after a sleeper", kEntities, 0, 0, 1, 1, 1, 0, 0x02, 1, 0},
      {"slot 2 awake, slot 1 out", kEntities, kEntities + 0x100, 0, 0, 1, 1, 0, 0x02, 1, 0},
      {"slot 2 out", kEntities + 0x100, kEntities + 0x100, 0, 1, 0xFFFFFFFF, 1, 0, 0x02, 1, 0},
      {"player 0 out", 0, 0, 0, 1, 1, 0, 0, 0x02, 1, 0},
      {"clock out", 0, 0, 0, 1, 1, 1, 0x40, 0x02, 0, 0x1003B},
      {"clock out under flag_88", 0, 0, 0, 1, 1, 1, 0xC0, 0x02, 0, 59},
      {"clock out without the timer bit", 0, 0, 0, 1, 1, 1, 0x40, 0x00, 0, 59},
      {"seconds left", 0, 0, 0, 1, 1, 1, 0x40, 0x02, 3, 59},
      {"frames other than 59", 0, 0, 0, 1, 1, 1, 0x40, 0x02, 0, 58},
  };
  for (const Case& c : cases) {
    rt::write32(cpu(), kAnswers + 4, c.slot1);
    rt::write32(cpu(), kAnswers + 8, c.slot2);
    rt::write32(cpu(), kAnswers + 0x24, c.stock1);
    rt::write32(cpu(), kAnswers + 0x28, c.stock2);
    rt::write32(cpu(), kAnswers + 0x40, c.p1);
    rt::write32(cpu(), kAnswers + 0x44, c.seconds);
    rt::write32(cpu(), kAnswers + 0x48, c.frames);
    rt::write8(cpu(), kSaveBlock + 0x53B, c.flags);
    rt::write8(cpu(), kController + 0x24C8, c.rules);
    // A reference to the live registers, so the r30 test after the run sees what the check left
    // there.
    auto& r = cpu().regs.gpr;
    r[28] = 0x28282828;
    r[29] = 0x29292929;
    r[30] = c.r30;
    r[31] = 0x31313131;
    testing::expect_clean_check(bench, checked, c.what, kCheck, {kGobj});
    EXPECT_EQ(r[30], c.r30) << c.what;
  }
}

}  // namespace
}  // namespace korv::game::gm_event_asleep_lockstep_test
