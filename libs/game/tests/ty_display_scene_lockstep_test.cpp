// The trophy display scene in lockstep against guest code written from its
// steps: the lights and fog with and without their symbols and in the debug
// view; the entry over held buttons, debug levels, trophy counts, languages
// and random layouts; the frame over leave bytes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_display_scene_lockstep();

namespace korv::game::ty_display_scene_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kLights = 0x8031B328, kOnEnter = 0x8031B460, kOnFrame = 0x8031B9A4;
constexpr u32 kInputs = 0x80A00000;  // held, count, Japanese, random, lights found, fog found
constexpr u32 kLog = 0x80A00100;     // next free offset, then the logged words
constexpr u32 kObjects = 0x80A10000;  // made objects, 0x100 apart; their count at kLog - 4
constexpr u32 kTable = 0x80A20000, kLayout = 0x80A21000, kState = 0x80A23000, kScene = 0x80A23100,
              kShow = 0x80A23300;
constexpr u32 kProcRecord = 0x80A24000;

void log_word(rt::Cpu& c, u32 w) {
  const u32 at = rt::read32(c, kLog);
  rt::write32(c, kLog + 4 + at, w);
  rt::write32(c, kLog, at + 4);
}
u32 input(rt::Cpu& c, u32 i) { return rt::read32(c, kInputs + 4 * i); }

// Logs its address, its `n` argument registers from r3 and, for a variadic
// callee, CR bit 6; answers r3 = `answer` when not 0.
template <u32 A, u32 n, u32 answer = 0, bool variadic = false>
void note(rt::Cpu& c) {
  log_word(c, A);
  for (u32 r = 3; r < 3 + n; ++r) log_word(c, c.regs.gpr[r]);
  if (variadic) log_word(c, c.regs.cr & 0x02000000);
  if (answer) c.regs.gpr[3] = answer;
}
void alloc(rt::Cpu& c) {
  const u32 size = c.regs.gpr[3];
  c.regs.gpr[3] = size == 1200 ? kTable : size == 4836 ? kLayout : size == 128 ? kState : size == 264 ? kScene : kShow;
}
void held(rt::Cpu& c) { c.regs.gpr[3] = input(c, 0); }
void total(rt::Cpu& c) { c.regs.gpr[3] = input(c, 1); }
void japanese(rt::Cpu& c) { c.regs.gpr[3] = input(c, 2); }
void randi(rt::Cpu& c) {
  note<0x80380580, 1>(c);
  c.regs.gpr[3] = input(c, 3);
}
void memzero(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
}
void file_name(rt::Cpu& c) { c.regs.gpr[3] = 0x80740000 + 0x10 * c.regs.gpr[3]; }
void load_symbols(rt::Cpu& c) {
  note<0x80016C64, 2, 0, true>(c);
  c.regs.gpr[3] += 1;
}
void public_address(rt::Cpu& c) {
  note<0x80380358, 2>(c);
  const u32 name = c.regs.gpr[4];
  const bool found = name == 0x803FF100 ? input(c, 4) != 0 : name == 0x803FF034 ? input(c, 5) != 0 : true;
  c.regs.gpr[3] = found && c.regs.gpr[3] ? name + 0x1000 : 0;
}
void create(rt::Cpu& c) {
  note<0x803901F0, 3>(c);
  const u32 n = rt::read32(c, kLog - 4);
  rt::write32(c, kLog - 4, n + 1);
  c.regs.gpr[3] = kObjects + 0x100 * n;
}
void attach(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]);
  rt::write8(c, c.regs.gpr[3] + 0x06, u8(c.regs.gpr[4]));
}
void colour(rt::Cpu& c) {
  log_word(c, c.regs.gpr[3]);
  log_word(c, rt::read32(c, c.regs.gpr[4]));
}

struct TyDisplaySceneLockstep : ::testing::Test {
  TyDisplaySceneLockstep() {
    bench.load(guest_code_ty_display_scene_lockstep());
    bench.register_unit("vantor/ty/tydisplay");
    bench.register_port(0x803456A8, note<0x803456A8, 1, 0, true>, rk::none);
    bench.register_port(0x80345728, note<0x80345728, 3, 0, true>, rk::none);
    bench.register_port(0x80380358, public_address, rk::r3);
    bench.register_port(0x803901F0, create, rk::r3);
    bench.register_port(0x80306EEC, note<0x80306EEC, 2, 0x80B80000>, rk::r3);
    bench.register_port(0x80390A70, attach, rk::none);
    bench.register_port(0x8039069C, note<0x8039069C, 4>, rk::none);
    bench.register_port(0x80366CA4, colour, rk::none);
    bench.register_port(0x8037DC38, note<0x8037DC38, 1, 0x80B90000>, rk::r3);
    bench.register_port(0x8037F1E4, alloc, rk::r3);
    bench.register_port(0x80305C44, held, rk::r3);
    bench.register_port(0x8031263C, note<0x8031263C, 0>, rk::none);
    bench.register_port(0x8000C160, memzero, rk::none);
    bench.register_port(0x80304870, total, rk::r3);
    bench.register_port(0x8031C1D0, note<0x8031C1D0, 0>, rk::none);
    bench.register_port(0x8000AE58, japanese, rk::r3);
    bench.register_port(0x80016DBC, note<0x80016DBC, 4, 0x80B50000, true>, rk::r3);
    bench.register_port(0x8031BBF4, file_name, rk::r3);
    bench.register_port(0x80016C64, load_symbols, rk::r3);
    bench.register_port(0x80013B14, note<0x80013B14, 1, 0x80B70000>, rk::r3);
    bench.register_port(0x8039075C, note<0x8039075C, 3>, rk::none);
    bench.register_port(0x8038FD54, note<0x8038FD54, 3, kProcRecord>, rk::r3);
    bench.register_port(0x80390CD4, note<0x80390CD4, 1>, rk::none);
    bench.register_port(0x8031B1FC, note<0x8031B1FC, 0>, rk::none);
    bench.register_port(0x8031BC54, note<0x8031BC54, 1, 0x80BA0000>, rk::r3);
    bench.register_port(0x80318CB4, note<0x80318CB4, 1>, rk::none);
    bench.register_port(0x80380580, randi, rk::r3);
    bench.register_port(0x80319540, note<0x80319540, 1>, rk::none);
    bench.register_port(0x80319994, note<0x80319994, 1>, rk::none);
    bench.register_port(0x80319EF0, note<0x80319EF0, 0>, rk::none);
    bench.register_port(0x8031B850, note<0x8031B850, 0>, rk::none);
    bench.register_port(0x801A4B60, note<0x801A4B60, 0>, rk::none);
    rt::Cpu& c = bench.cpu();
    rt::write8(c, 0x804D7848, 0x8C);
    rt::write8(c, 0x804D784A, 0x8B);
    rt::write8(c, 0x804D784B, 0x8D);
    rt::write32(c, 0x804DE018, 0xC8C8C8FF);
    rt::write32(c, 0x804DDF90, 0x40E00000);
    rt::write32(c, 0x804DDF94, 0xC0E00000);
    rt::write32(c, 0x804D783C, 0x12345671);
  }
  void reset(rt::Cpu& c) {
    rt::write32(c, kLog - 4, 0);
    rt::write32(c, kLog, 0);
    rt::write8(c, kProcRecord + 13, 0xFF);
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST_F(TyDisplaySceneLockstep, LightsAndFogByTheSymbolsFoundAndTheDebugView) {
  rt::Cpu& c = bench.cpu();
  rt::write32(c, 0x804D6F1C, kScene);
  rt::write32(c, 0x804D6ED4, kShow);
  for (const u32 debug : {0u, 1u})
    for (const u32 lights : {0u, 1u})
      for (const u32 fog : {0u, 1u}) {
        reset(c);
        rt::write32(c, kScene + 0x4C, 0x80B00000);
        rt::write32(c, 0x804D6F20, debug);
        rt::write32(c, kInputs + 16, lights);
        rt::write32(c, kInputs + 20, fog);
        rt::write32(c, kShow + 0x00, 0);
        rt::write32(c, kShow + 0x08, 0);
        testing::expect_clean_check(bench, counts,
                                    "debug " + std::to_string(debug) + " lights " + std::to_string(lights) +
                                        " fog " + std::to_string(fog),
                                    kLights, {});
      }
}

TEST_F(TyDisplaySceneLockstep, EntryOverButtonsLevelsCountsAndLanguages) {
  struct Case {
    u32 held;
    i32 db_level;
    i32 count;
    u32 japanese, random;
  };
  std::vector<Case> cases;
  for (const u32 h : {0x0000u, 0x0040u, 0x0060u, 0x0020u, 0x0820u, 0x0800u, 0x0010u, 0x0850u})
    for (const i32 level : {0, 3, -1}) cases.push_back({h, level, 6, 0, 1});
  for (const i32 n : {0, 1, 2, 3, 7, 290, -5})
    for (const u32 h : {0x0000u, 0x0040u, 0x0800u, 0x0020u}) cases.push_back({h, 0, n, 1, 0});
  rt::Cpu& c = bench.cpu();
  for (const Case& k : cases) {
    reset(c);
    rt::write32(c, kInputs + 0, k.held);
    rt::write32(c, kInputs + 4, u32(k.count));
    rt::write32(c, kInputs + 8, k.japanese);
    rt::write32(c, kInputs + 12, k.random);
    rt::write32(c, kInputs + 16, 1);
    rt::write32(c, kInputs + 20, 1);
    rt::write32(c, 0x804D4A08, u32(k.db_level));
    rt::write32(c, kLayout + 0x00, 0x77777777);
    testing::expect_clean_check(bench, counts,
                                "held " + std::to_string(k.held) + " level " + std::to_string(k.db_level) +
                                    " count " + std::to_string(k.count),
                                kOnEnter, {0x5555});
  }
}

TEST_F(TyDisplaySceneLockstep, FrameOverLeaveBytes) {
  rt::Cpu& c = bench.cpu();
  for (const u8 flag : {u8(0), u8(1), u8(0x80), u8(0xFF)}) {
    reset(c);
    rt::write8(c, 0x804A2850, flag);
    testing::expect_clean_check(bench, counts, "leave byte " + std::to_string(flag), kOnFrame, {});
  }
}

}  // namespace
}  // namespace korv::game::ty_display_scene_lockstep_test
