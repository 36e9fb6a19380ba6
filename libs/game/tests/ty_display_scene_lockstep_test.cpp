// The trophy display scene in lockstep against guest code written from its
// steps: the lights and fog with and without their symbols and in the debug
// view; the entry over held buttons, debug levels, trophy counts, languages
// and random layouts; the frame over leave bytes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_display_scene_lockstep();

namespace korv::game::ty_display_scene_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kLights = 0x8031B328, kOnEnter = 0x8031B460, kOnFrame = 0x8031B9A4;
constexpr u32 kInputs = 0x80A00000;  // held, count, Japanese, random, lights found, fog found
constexpr u32 kCount = 0x80A00100;    // objects made so far
constexpr u32 kObjects = 0x80A10000;  // made objects, 0x100 apart
// Blocks that alloc hands out. The gaps must stay larger than the sizes asked for: the 4836 bytes
// at kLayout end at 0x80A222E4, below kState, and the 264 bytes at kScene end at 0x80A23208, below
// kShow.
constexpr u32 kTable = 0x80A20000, kLayout = 0x80A21000, kState = 0x80A23000, kScene = 0x80A23100,
              kShow = 0x80A23300;
constexpr u32 kProcRecord = 0x80A24000;

// Word i of kInputs, so input(c, 3) reads 0x80A0000C, which is the word the entry test writes as
// kInputs + 12.
u32 input(rt::Cpu& c, u32 i) { return rt::read32(c, kInputs + 4 * i); }

// Logs the call, then answers r3 = `answer`.
template <u32 A, u32 n, u32 answer>
void answering(rt::Cpu& c) {
  lk::stand_in<A, n>(c);
  c.regs.gpr[3] = answer;
}
void alloc(rt::Cpu& c) {
  const u32 size = c.regs.gpr[3];
  lk::stand_in<0x8037F1E4, 1>(c);
  // The size alone picks the block, so the order of the allocations is free. A size other than the
  // four named gets kShow, and asking for the same size twice gives the same block.
  c.regs.gpr[3] = size == 1200 ? kTable : size == 4836 ? kLayout : size == 128 ? kState : size == 264 ? kScene : kShow;
}
// The word index is a template argument, so three ports share this body without holding state
// outside guest memory.
template <u32 A, u32 i>
void input_answer(rt::Cpu& c) {
  lk::stand_in<A, 0>(c);
  c.regs.gpr[3] = input(c, i);
}
void randi(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  // The answer is word 3 whatever r3 asks for, so a case must store a value that fits the range in
  // use.
  c.regs.gpr[3] = input(c, 3);
}
// Has to clear for real: alloc returns the same addresses in each case, and without this the
// blocks would still hold what the previous case wrote.
void memzero(rt::Cpu& c) {
  const u32 at = c.regs.gpr[3], n = c.regs.gpr[4];
  lk::stand_in<0x8000C160, 2>(c);
  for (u32 i = 0; i < n; ++i) rt::write8(c, at + i, 0);
}
void file_name(rt::Cpu& c) {
  const u32 i = c.regs.gpr[3];
  lk::stand_in<0x8031BBF4, 1>(c);
  // The address encodes the index, and load_symbols adds 1 to it. Index 5 gives 0x80740050 here
  // and 0x80740051 after loading, so a result stored in the wrong place shows.
  c.regs.gpr[3] = 0x80740000 + 0x10 * i;
}
void load_symbols(rt::Cpu& c) {
  const u32 name = c.regs.gpr[3];
  lk::stand_in<0x80016C64, 2>(c);
  c.regs.gpr[3] = name + 1;
}
void public_address(rt::Cpu& c) {
  const u32 archive = c.regs.gpr[3], name = c.regs.gpr[4];
  lk::stand_in<0x80380358, 2>(c);
  // Two names can be switched off, through words 4 and 5; other names are found. A null archive
  // finds nothing. A hit is the name's address plus 0x1000, so 0x803FF100 gives 0x80400100.
  const bool found = name == 0x803FF100 ? input(c, 4) != 0 : name == 0x803FF034 ? input(c, 5) != 0 : true;
  c.regs.gpr[3] = found && archive ? name + 0x1000 : 0;
}
void create(rt::Cpu& c) {
  lk::stand_in<0x803901F0, 3>(c);
  // Numbers the objects in the order they are made: the third gets 0x80A10200. Without the reset
  // of kCount a later case would get other addresses.
  const u32 n = rt::read32(c, kCount);
  rt::write32(c, kCount, n + 1);
  c.regs.gpr[3] = kObjects + 0x100 * n;
}
void attach(rt::Cpu& c) {
  const u32 g = c.regs.gpr[3], kind = c.regs.gpr[4], object = c.regs.gpr[5];
  lk::stand_in<0x80390A70, 3>(c);
  // Stores the object and the low byte of its kind in the made object, so that code reading them
  // back finds what was attached.
  rt::write32(c, g + 0x28, object);
  rt::write8(c, g + 0x06, u8(kind));
}

struct TyDisplaySceneLockstep : ::testing::Test {
  TyDisplaySceneLockstep() {
    bench.load(guest_code_ty_display_scene_lockstep());
    bench.register_unit("vantor/ty/tydisplay");
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 1>, rk::none);
    bench.register_port(0x80345728, lk::stand_in<0x80345728, 3>, rk::none);
    bench.register_port(0x80380358, public_address, rk::r3);
    bench.register_port(0x803901F0, create, rk::r3);
    bench.register_port(0x80306EEC, answering<0x80306EEC, 2, 0x80B80000>, rk::r3);
    bench.register_port(0x80390A70, attach, rk::none);
    bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
    bench.register_port(0x80366CA4, lk::stand_in<0x80366CA4, 2, 0, 0, false, 4>, rk::none);
    bench.register_port(0x8037DC38, answering<0x8037DC38, 1, 0x80B90000>, rk::r3);
    bench.register_port(0x8037F1E4, alloc, rk::r3);
    bench.register_port(0x80305C44, input_answer<0x80305C44, 0>, rk::r3);
    bench.register_port(0x8031263C, lk::stand_in<0x8031263C, 0>, rk::none);
    bench.register_port(0x8000C160, memzero, rk::none);
    bench.register_port(0x80304870, input_answer<0x80304870, 1>, rk::r3);
    bench.register_port(0x8031C1D0, lk::stand_in<0x8031C1D0, 0>, rk::none);
    bench.register_port(0x8000AE58, input_answer<0x8000AE58, 2>, rk::r3);
    bench.register_port(0x80016DBC, answering<0x80016DBC, 4, 0x80B50000>, rk::r3);
    bench.register_port(0x8031BBF4, file_name, rk::r3);
    bench.register_port(0x80016C64, load_symbols, rk::r3);
    bench.register_port(0x80013B14, answering<0x80013B14, 1, 0x80B70000>, rk::r3);
    bench.register_port(0x8039075C, lk::stand_in<0x8039075C, 3>, rk::none);
    bench.register_port(0x8038FD54, answering<0x8038FD54, 3, kProcRecord>, rk::r3);
    bench.register_port(0x80390CD4, lk::stand_in<0x80390CD4, 1>, rk::none);
    bench.register_port(0x8031B1FC, lk::stand_in<0x8031B1FC, 0>, rk::none);
    bench.register_port(0x8031BC54, answering<0x8031BC54, 1, 0x80BA0000>, rk::r3);
    bench.register_port(0x80318CB4, lk::stand_in<0x80318CB4, 1>, rk::none);
    bench.register_port(0x80380580, randi, rk::r3);
    bench.register_port(0x80319540, lk::stand_in<0x80319540, 1>, rk::none);
    bench.register_port(0x80319994, lk::stand_in<0x80319994, 1>, rk::none);
    bench.register_port(0x80319EF0, lk::stand_in<0x80319EF0, 0>, rk::none);
    bench.register_port(0x8031B850, lk::stand_in<0x8031B850, 0>, rk::none);
    bench.register_port(0x801A4B60, lk::stand_in<0x801A4B60, 0>, rk::none);
    rt::Cpu& c = bench.cpu();
    // Three different bytes with the top bit set, so that swapping two of them or extending one
    // with its sign changes the value passed on.
    rt::write8(c, 0x804D7848, 0x8C);
    rt::write8(c, 0x804D784A, 0x8B);
    rt::write8(c, 0x804D784B, 0x8D);
    rt::write32(c, 0x804DE018, 0xC8C8C8FF);
    // The bit patterns of 7.0 and, in the next word, -7.0.
    rt::write32(c, 0x804DDF90, 0x40E00000);
    rt::write32(c, 0x804DDF94, 0xC0E00000);
    rt::write32(c, 0x804D783C, 0x12345671);
  }
  void reset(rt::Cpu& c) {
    rt::write32(c, kCount, 0);
    lk::clear_log(c);
    // Starting with every bit set shows which bits get cleared when a field is written into this
    // byte.
    rt::write8(c, kProcRecord + 13, 0xFF);
    // Gives r14 to r31, which a callee must preserve, a value of their own: r14 holds 0x0E0E0E0E
    // and r31 holds 0x1F1F1F1F. A register that is not restored, or restored from the wrong slot,
    // then differs.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST_F(TyDisplaySceneLockstep, LightsAndFogByTheSymbolsFoundAndTheDebugView) {
  rt::Cpu& c = bench.cpu();
  // This test starts at kLights and skips the entry, so the pointers to the scene and show blocks
  // are put in place by hand.
  rt::write32(c, 0x804D6F1C, kScene);
  rt::write32(c, 0x804D6ED4, kShow);
  for (const u32 debug : {0u, 1u})
    for (const u32 lights : {0u, 1u})
      for (const u32 fog : {0u, 1u}) {
        reset(c);
        // The archive must not be null here, or public_address would find neither name whatever
        // the lights and fog inputs say.
        rt::write32(c, kScene + 0x4C, 0x80B00000);
        rt::write32(c, 0x804D6F20, debug);
        rt::write32(c, kInputs + 16, lights);
        rt::write32(c, kInputs + 20, fog);
        // Both object words start at 0, so an object stored by the previous combination cannot
        // pass for one made in this one.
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
  // 24 cases: eight button words at three debug levels. 0x0850 holds 0x0800, 0x0040 and 0x0010
  // together, so the order in which the buttons are tested matters.
  for (const u32 h : {0x0000u, 0x0040u, 0x0060u, 0x0020u, 0x0820u, 0x0800u, 0x0010u, 0x0850u})
    for (const i32 level : {0, 3, -1}) cases.push_back({h, level, 6, 0, 1});
  // 28 more cases that turn to the Japanese answer and random 0. The counts include 0, values too
  // small to fill a row, and -5, which is stored as 0xFFFFFFFB.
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
    // A leftover value in the layout's first word, so that a case in which nothing writes or
    // clears it is noticed.
    rt::write32(c, kLayout + 0x00, 0x77777777);
    testing::expect_clean_check(bench, counts,
                                "held " + std::to_string(k.held) + " level " + std::to_string(k.db_level) +
                                    " count " + std::to_string(k.count),
                                kOnEnter, {0x5555});
  }
}

TEST_F(TyDisplaySceneLockstep, FrameOverLeaveBytes) {
  rt::Cpu& c = bench.cpu();
  // 1 and 0x80 have one bit each and 0x80 and 0xFF are negative as signed bytes, so a test of a
  // single bit or of the sign would not treat the three non-zero values alike.
  for (const u8 flag : {u8(0), u8(1), u8(0x80), u8(0xFF)}) {
    reset(c);
    rt::write8(c, 0x804A2850, flag);
    testing::expect_clean_check(bench, counts, "leave byte " + std::to_string(flag), kOnFrame, {});
  }
}

}  // namespace
}  // namespace korv::game::ty_display_scene_lockstep_test
