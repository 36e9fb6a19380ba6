/*
 * Builds a test fixture that runs the guest entry with every callee listed here replaced by a host
 * function. A replacement does nothing, fills memory through pointers it is given, or returns a
 * word read from a small table in guest memory. The constructor loads the guest code, registers
 * the unit and the replacements, then writes default answers; a test changes an answer with set
 * before it runs the entry. The host answer gets no default here, so a test that reaches that call
 * sets it first.
 */
#pragma once
// The bench of the guest entry's lockstep tests: its guest code written from
// the steps, the callees as host stand-ins with answers the tests set.
#include <map>

#include "game/testing/lockstep_bench.h"
#include "gm_shell_script.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_shell_main();

namespace korv::game::gm_shell_main_bench {

constexpr u32 kMain = 0x8015FEB4, kLevelChoice = 0x8015FDA4, kPadSetUp = 0x8015FD24;
constexpr u32 kDbLevel = 0x804D4A08, kMarker = 0x804D6B20, kLaunch = 0x804D6B30, kArena = 0x804D6590,
              kItemSwitch = 0x804D6594, kSeedPtr = 0x804D5F94, kSeed = 0x80920000;
// The stand-ins' answers, one word each, and the host's poll counter.
constexpr u32 kAnswers = 0x80790000, kPolls = 0x80790100, kPollsUntilReady = 0x80790104;
// The value of an enumerator is its word index from kAnswers: kTick is 5, so its answer lies at
// 0x80790014. The last slot ends at 0x8079002F, well below kPolls; new slots must stay below
// 0x80790100.
enum : u32 { kMemSize, kArenaHi, kArenaLo, kFifo, kFifoObj, kTick, kHost, kLanguage, kSaved, kSeconds, kEntry, kLoop };

// The slot is a template argument, so each answer is a plain function without state. The word is
// read at call time, which lets set change a result after registration.
template <u32 Slot>
inline void answer(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * Slot);
}
inline void host_ready(rt::Cpu& c) {
  // The count before the increment is compared: with kPollsUntilReady at 3 the answers are 0, 0,
  // 0, 1 and the counter ends at 4.
  const u32 n = rt::read32(c, kPolls);
  rt::write32(c, kPolls, n + 1);
  c.regs.gpr[3] = n >= rt::read32(c, kPollsUntilReady) ? 1 : 0;
}
inline void memory_bounds(rt::Cpu& c) {
  // The two bounds go out through the pointers in r3 and r4, hence the registration without a
  // return value.
  rt::write32(c, c.regs.gpr[3], 0x80400000);
  rt::write32(c, c.regs.gpr[4], 0x81380000);
}
inline void calendar(rt::Cpu& c) {
  const u32 r = c.regs.gpr[4];
  // A halfword year, then bytes 2 to 6 holding 12 to 16, all different so that swapped fields
  // show.
  rt::write16(c, r, 2001);
  for (u32 i = 2; i < 7; ++i) rt::write8(c, r + i, u8(10 + i));
}

struct StandIn {
  u32 addr;
  rt::HostFn fn;
  rt::ReturnKind kind;
};

struct MainLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  MainLockstep() {
    bench.load(guest_code_gm_shell_main());
    bench.register_unit("vantor/gm/gmmain");
    const u32 none[] = {0x8034DF60, 0x80377D98, 0x80388220, 0x80342FC8, 0x8034EE9C, 0x80337DE8, 0x8034D7EC, 0x803530E4,
                        0x80343720, 0x80225374, 0x80344514, 0x803756F8, 0x80228C4C, 0x80374F7C, 0x80374F60, 0x80374E48,
                        0x8033CBC0, 0x8002838C, 0x80019AAC, 0x80375934, 0x8037598C, 0x803767A0, 0x8001564C, 0x80015F3C,
                        0x80018F68, 0x80014D2C, 0x8001C5BC, 0x8001D21C, 0x8001E290, 0x8015FCC0, 0x8001F87C, 0x803A6048,
                        0x8015FBA4, 0x80393A54, 0x803456A8, 0x80392E80, 0x8022886C, 0x80225D40, 0x80228A64};
    for (const u32 a : none) bench.register_port(a, gm_shell::does_nothing, rt::return_kind::none);
    const StandIn answering[] = {
        {0x80347BF0, answer<kMemSize>, rt::return_kind::r3},  {0x803444C8, answer<kArenaHi>, rt::return_kind::r3},
        {0x803444D0, answer<kArenaLo>, rt::return_kind::r3},  {0x80375194, answer<kFifo>, rt::return_kind::r3},
        {0x8033A780, answer<kFifoObj>, rt::return_kind::r3},  {0x8034C408, answer<kTick>, rt::return_kind::r3},
        {0x803931A4, answer<kHost>, rt::return_kind::r3},     {0x80393A04, host_ready, rt::return_kind::r3},
        {0x8000AD8C, answer<kLanguage>, rt::return_kind::r3}, {0x8000ADF4, answer<kSaved>, rt::return_kind::r3},
        {0x800154BC, memory_bounds, rt::return_kind::none},   {0x8000AFBC, answer<kSeconds>, rt::return_kind::r3},
        {0x801692E8, calendar, rt::return_kind::none},        {0x8033796C, answer<kEntry>, rt::return_kind::r3},
        {0x801A4510, answer<kLoop>, rt::return_kind::r3}};
    for (const StandIn& s : answering) bench.register_port(s.addr, s.fn, s.kind);
    set(kMemSize, 0x01800000);
    set(kArenaHi, 0x81700000);
    set(kArenaLo, 0x80523460);
    set(kFifo, 0x80900000);
    set(kFifoObj, 0x80910000);
    set(kTick, 0x12345678);
    set(kLanguage, 1);
    set(kSaved, 2);
    set(kSeconds, 0x2A2B2C2D);
    set(kEntry, 7);
    set(kLoop, 0x55);
    // The entry stores its seed through this pointer, so it must lead to writable memory before
    // the run.
    rt::write32(bench.cpu(), kSeedPtr, kSeed);
  }
  void set(u32 slot, u32 v) { rt::write32(bench.cpu(), kAnswers + 4 * slot, v); }
  u32 at(u32 addr) { return rt::read32(bench.cpu(), addr); }
};

}  // namespace korv::game::gm_shell_main_bench
