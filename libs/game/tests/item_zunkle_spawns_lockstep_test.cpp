// The walking shell enemy's creation and floor probe and the two shells'
// spawns in lockstep against guest code written from their steps, in both
// floating-point modes: the facing conversion, the model's turn in double
// precision, variant 2, the probe's copies and its answer, the ground, slope
// and air starts, each callee's call sites in their order.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Runs the ported spawn routines against guest code: each test prepares guest memory, then hands a
// function address and its arguments to expect_clean_check for each case in both floating-point
// modes. The callees are replaced by ports that log their calls into guest memory, and three of
// them take their answer from words that set_up fills, so a case steers the branches through those
// answers. set_up has to come before a check, because an earlier run can leave the log and the
// item's fields changed. The object, item, kind data and attributes are linked once, in the
// fixture's constructor.
const korv::testing::GuestCode& guest_code_item_zunkle_spawns();

namespace korv::game::item_zunkle_spawns_lockstep_test {
namespace item_zunkle_spawns_lockstep_test {
namespace {

constexpr u32 kCreateZunkle = 0x802DD7F0, kProbe = 0x802DDA84, kSpawnViolet = 0x802E0100, kSpawnRed = 0x802E0488;

// Answers: the created item, the floor found, the slope test.
constexpr u32 kLog = 0x80900000, kAnswers = 0x80920000;
// The object, item, kind data and attributes start 0x10000 apart, so item offsets as high as 0xE1C
// stay clear of the next block.
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kRoot = 0x80A40000, kPos = 0x80A50000, kVel = 0x80A50100;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void put(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }

// The callee's address is a template argument, so each instantiation is a plain function taking
// only the Cpu and still tells the log which callee was reached.
template <u32 Target, u32 Args, bool F1 = false>
void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args, F1);
}
// Logs before it answers, since the answer overwrites r3, which also carries the first argument.
// Slot picks the word: slot 2 reads kAnswers + 8.
template <u32 Target, u32 Args, u32 Slot>
void answering(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * Slot);
}
void orient_step(rt::Cpu& c) { testing::log_guest_registers(c, kLog, 0x8027C0A8, 1, 2); }
// The creation: logs the velocity record handed over too, and answers the item.
void create(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8027B5B0, 5, 0, 6);
  c.regs.gpr[3] = rt::read32(c, kAnswers);
}
// The collision step settles the position a little lower.
void floor_coll(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x800471F8, 1);
  // Storing the value 0.5 lower makes a copy taken before this call differ from one taken after
  // it, so the order of the copies shows.
  rt::write32(c, kItem + 0x380, bits(std::bit_cast<f32>(rt::read32(c, kItem + 0x380)) - 0.5f));
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4);
}

struct Spawns : ::testing::Test {
  Spawns() {
    bench.load(guest_code_item_zunkle_spawns());
    for (const char* unit : {"vantor/it/kinds/itzunkle", "vantor/it/kinds/itzgshell", "vantor/it/kinds/itzrshell"})
      bench.register_unit(unit);
    // r3 is given to the three callees that answer in that register: the collision step, the slope
    // test and the creation. The others return nothing.
    constexpr rt::ReturnKind none = rt::return_kind::none, r3 = rt::return_kind::r3;
    bench.register_port(0x800436D8, logged<0x800436D8, 2>, none);
    bench.register_port(0x800471F8, floor_coll, r3);
    bench.register_port(0x80268E5C, logged<0x80268E5C, 3>, none);
    bench.register_port(0x8026B390, logged<0x8026B390, 1>, none);
    bench.register_port(0x80274C88, logged<0x80274C88, 1>, none);
    bench.register_port(0x80274CAC, logged<0x80274CAC, 1>, none);
    bench.register_port(0x80275444, logged<0x80275444, 1>, none);
    bench.register_port(0x802754D4, logged<0x802754D4, 1>, none);
    bench.register_port(0x802756E0, logged<0x802756E0, 1>, none);
    bench.register_port(0x802762B0, logged<0x802762B0, 1>, none);
    bench.register_port(0x802762BC, logged<0x802762BC, 1>, none);
    bench.register_port(0x80277040, answering<0x80277040, 1, 2>, r3);
    bench.register_port(0x8027B5B0, create, r3);
    bench.register_port(0x8027C0A8, orient_step, none);
    // The one logged callee with F1 set, which passes the flag on to the log call.
    bench.register_port(0x8027C56C, logged<0x8027C56C, 1, true>, none);
    bench.register_port(0x8027CAD8, logged<0x8027CAD8, 1>, none);
    bench.register_port(0x80370928, logged<0x80370928, 1>, none);
    bench.register_port(0x803732E8, logged<0x803732E8, 1>, none);
    bench.register_port(0x80388220, logged<0x80388220, 3>, none);
    rt::Cpu& c = bench.cpu();
    put(c, kSda2Base + 0x7004, 0.0f);
    put(c, kSda2Base + 0x7008, -1.0f);
    put(c, kSda2Base + 0x700C, 5.0f);
    // These two constants are doubles, eight bytes each, so they go in as 64-bit patterns; put
    // would store a four-byte single.
    rt::write64(c, kSda2Base + 0x7010, 0x4330000080000000ull);
    rt::write64(c, kSda2Base + 0x7018, 0x3FF921FB54442D18ull);
    put(c, kSda2Base + 0x7020, 10.0f);
    // The chain the code follows: the object leads to the root at +0x28 and the item at +0x2C, the
    // item to its kind data at +0xC4, and that to the attributes at +4.
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    put(c, kAttrs + 4, 0.75f);
    put(c, kPos, 3.0f);
    put(c, kPos + 4, 40.0f);
    put(c, kPos + 8, -2.0f);
    put(c, kVel, 0.5f);
    // Three neighbouring floats at a fixed address, all different, so that exchanged components
    // would show.
    put(c, 0x803B86E8, 0.25f);
    put(c, 0x803B86EC, -1.5f);
    put(c, 0x803B86F0, 2.0f);
    // Gives r26 to r31 distinct values, 0x1A003 up to 0x1F003, so a callee-saved register that
    // comes back from the wrong slot or not at all can be told apart.
    for (u32 r = 26; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 3;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Puts back what a case depends on: the first log word, the three answers in slot order 0 to 2,
  // and the item fields with known starting values.
  void set_up(u32 created, u32 floor, u32 slope, u32 state, u32 root_flags) {
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kAnswers, created);
    rt::write32(c, kAnswers + 4, floor);
    rt::write32(c, kAnswers + 8, slope);
    rt::write32(c, kItem + 0x24, state);
    rt::write32(c, kRoot + 0x14, root_flags);
    put(c, kItem + 0x4C, 3.0f);
    put(c, kItem + 0x50, 40.0f);
    put(c, kItem + 0x54, -2.0f);
    put(c, kItem + 0x40, 2.0f);
    put(c, kItem + 0x70, -1.0f);
    // Both bytes start with bits set, so changing a single bit and storing the whole byte can end
    // in different values.
    rt::write8(c, kItem + 0xE1C, 0x81);
    rt::write8(c, kItem + 0xDCB, 0x40);
  }
  testing::LockstepBench bench;
  // Handed to every check of a test. GoogleTest builds a new fixture for each test, so it starts
  // empty each time.
  std::map<u32, u64> checked;
};

TEST_F(Spawns, CreationOfTheEnemy) {
  struct Case {
    const char* what;
    u32 variant, side, floor, flags;
  };
  // A side of 0xFFFFFFFF is -1. The floor answer 0x100 has a zero low byte, so it counts as a
  // floor only when the whole word is tested. 0x7FFFFFFF needs 31 significant bits, more than a
  // single's 24, so a conversion through single precision would round it to 2147483648.
  const Case cases[] = {
      {"standing, right", 1, 1, 1, 0},
      {"standing, left", 0x80000001, 0xFFFFFFFF, 0x100, 0x40},
      {"variant 2 falling", 2, 1, 0, 0x00800040},
      {"falling left", 3, 0xFFFFFFFF, 0, 0x02000000},
      {"odd facing", 2, 3, 1, 0},
      {"no facing", 0, 0, 0, 0},
      {"largest facing", 1, 0x7FFFFFFF, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Runs each case a second time with a creation that answers null, which makes 14 checks in
    // each mode.
    for (const u32 created : {kGObj, 0u}) {
      set_up(created, k.floor, 0, 0, k.flags);
      testing::expect_clean_check(bench, checked, fmt::format("{} created {:#x}", k.what, created), kCreateZunkle,
                                  {k.variant, kPos, kVel, k.side});
    }
  });
}

TEST_F(Spawns, FloorProbe) {
  struct Case {
    const char* what;
    u32 floor;
  };
  // 0x80000000 is nonzero but negative as a signed word and zero in its low byte, so it separates
  // a test for nonzero from narrower ones.
  const Case cases[] = {{"floor", 1}, {"none", 0}, {"any other answer", 0x80000000}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_up(kGObj, k.floor, 0, 0, 0);
    testing::expect_clean_check(bench, checked, k.what, kProbe, {kGObj});
  });
}

TEST_F(Spawns, TheShellsSpawns) {
  struct Case {
    const char* what;
    u32 side, floor, slope, state;
  };
  // States 3, 11 and 10 all meet a slope answer of 1 on a floor, so only the state can make their
  // results differ. The last side, 0xFFFFFFFE, is -2.
  const Case cases[] = {
      {"resting", 1, 1, 0, 0},
      {"on a slope", 0xFFFFFFFF, 1, 1, 3},
      {"slope while climbing", 1, 1, 1, 11},
      {"slope while pushed", 1, 1, 1, 10},
      {"in the air", 1, 0, 0, 0},
      {"no facing", 0, 0, 0, 0},
      {"odd facing", 0xFFFFFFFE, 1, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Both shells get the same inputs, with and without a created item: seven cases make 28 checks
    // in each mode.
    for (const u32 fn : {kSpawnViolet, kSpawnRed}) {
      for (const u32 created : {kGObj, 0u}) {
        set_up(created, k.floor, k.slope, k.state, 0);
        testing::expect_clean_check(bench, checked, fmt::format("{} created {:#x}", k.what, created), fn,
                                    {0x80000077, kPos, k.side});
      }
    }
  });
}

}  // namespace
}  // namespace item_zunkle_spawns_lockstep_test
}  // namespace korv::game::item_zunkle_spawns_lockstep_test
