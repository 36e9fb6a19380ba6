// The trophy scene's entry in lockstep against guest code written from its
// blocks: the debug level below and at 3, each scan stopping at the first
// port with a held word (or reading all four), the l, z, start and r tests
// and the list switch's step and wrap, the seven records, the remembered
// position below, at and above the count of each store, both languages, the
// info window, the developer list or the music (with and without a track)
// and the scene set-up, and a saved LR rewritten by a callee followed at the
// return. The stand-ins spoil the volatile registers
// and log what they were given in guest memory.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_scene_entry_reader_lockstep();
const korv::testing::GuestCode& guest_code_ty_toy_scene_entry_reader_resume();

namespace korv::game::ty_toy_scene_entry_reader_lockstep {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kEntry = 0x80311AB0, kPads = 0x804C20BC;
constexpr u32 kResume = 0x80B1F000, kArrived = 0x80B10F00;
constexpr u32 kLog = 0x80B10000, kAnswers = 0x80B11000, kHeap = 0x80B12000, kSavedCount = 0x80B13000;

void spoil(rt::Cpu& c) {
  for (u32 n = 0; n <= 13; ++n) c.regs.fpr[n] = {1e30 + n, -1e30 - n};
  c.regs.gpr[0] = 0xBAD00000;
  for (u32 n = 4; n <= 12; ++n) c.regs.gpr[n] = 0xBAD00000 + n;
}
// Appends r3 .. r5 and the callee's mark to the log.
void log_call(rt::Cpu& c, u32 mark) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog, n + 1);
  const u32 at = kLog + 16 + 16 * (n & 63);
  rt::write32(c, at, mark);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, at + 4 + 4 * k, c.regs.gpr[3 + k]);
}
template <u32 Mark>
void logged(rt::Cpu& c) {
  log_call(c, Mark);
  spoil(c);
}
template <u32 Answer>
void answer(rt::Cpu& c) {
  log_call(c, Answer);
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, Answer);
}
void alloc(rt::Cpu& c) {
  log_call(c, 1);
  const u32 size = c.regs.gpr[3], at = rt::read32(c, kHeap);
  rt::write32(c, kHeap, at + ((size + 31) & ~31u));
  spoil(c);
  c.regs.gpr[3] = at;
}
void zero(rt::Cpu& c) {
  log_call(c, 2);
  for (u32 k = 0; k < c.regs.gpr[4]; ++k) rt::write8(c, c.regs.gpr[3] + k, 0);
  spoil(c);
}
void refresh(rt::Cpu& c) {
  log_call(c, 3);
  rt::write8(c, 0x804A2850, 0);
  spoil(c);
}
// The scene set-up, which may send the entry elsewhere by rewriting the LR
// word the entry saved (in its caller's frame, at the entry's r1 + 92).
void set_up(rt::Cpu& c) {
  log_call(c, 5);
  if (rt::read32(c, kAnswers + 16)) {
    rt::write32(c, kArrived + 4, rt::read32(c, c.regs.gpr[1] + 92));
    rt::write32(c, c.regs.gpr[1] + 92, kResume);
  }
  spoil(c);
}
void saved_count(rt::Cpu& c) {
  log_call(c, 4);
  spoil(c);
  c.regs.gpr[3] = kSavedCount;
}

struct Case {
  std::string what;
  i32 level;
  u32 held[4] = {};
  u8 list = 0;  // the developer list switch as the entry finds it
  i16 position = 2;
  u32 one_player = 0, mode = 0x10C;  // the store choice's answers
  i16 working = 5, saved = 7;
  u32 japanese = 1;
  u32 music = 0x2A;
  u32 resume = 0;  // the set-up rewrites the saved LR
};

TEST(TyToySceneEntryReaderLockstep, PathsOfTheEntry) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_scene_entry_reader_lockstep());
  bench.load(guest_code_ty_toy_scene_entry_reader_resume());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x801677E8, logged<0x801677E8>, rk::none);
  bench.register_port(0x8037F1E4, alloc, rk::r3);
  bench.register_port(0x8000C160, zero, rk::none);
  bench.register_port(0x8031263C, refresh, rk::none);
  bench.register_port(0x8016B498, answer<kAnswers>, rk::r3);
  bench.register_port(0x801A4310, answer<kAnswers + 4>, rk::r3);
  bench.register_port(0x8015CC90, saved_count, rk::r3);
  bench.register_port(0x8000AE58, answer<kAnswers + 8>, rk::r3);
  bench.register_port(0x8015ED5C, answer<kAnswers + 12>, rk::r3);
  bench.register_port(0x803A62A0, logged<0x803A62A0>, rk::none);
  bench.register_port(0x80311788, logged<0x80311788>, rk::none);
  bench.register_port(0x803114E8, logged<0x803114E8>, rk::none);
  bench.register_port(0x80023F28, logged<0x80023F28>, rk::none);
  bench.register_port(0x80310324, set_up, rk::none);
  rt::Cpu& c = bench.cpu();

  std::vector<Case> cases;
  const auto add = [&](Case k) { cases.push_back(std::move(k)); };
  add({.what = "level 2: no scan, the list switch kept at 1", .level = 2, .held = {0x10, 0x40, 0x20, 0x1000},
       .list = 1, .position = -1});
  add({.what = "negative level", .level = -3, .held = {0x70}, .list = 0, .position = -32768});
  add({.what = "level 3, nothing held: the switch steps 1 to 2", .level = 3, .list = 1});
  add({.what = "level 3, nothing held: 255 wraps to 0", .level = 3, .list = 255});
  add({.what = "z on port 2 only", .level = 3, .held = {0, 0, 0x10, 0x10}, .list = 0});
  add({.what = "another button on port 0, l on port 1", .level = 4, .held = {0x8000, 0x40, 0, 0}});
  add({.what = "l on port 3 only", .level = 3, .held = {0, 0, 0, 0x40}});
  add({.what = "r: the developer list", .level = 3, .held = {0, 0x20, 0, 0}, .list = 0});
  add({.what = "start and r", .level = 3, .held = {0x1020}, .list = 7});
  add({.what = "start alone clears the switch", .level = 3, .held = {0, 0, 0, 0x1000}, .list = 6});
  add({.what = "every bit held", .level = 0x7FFFFFFF, .held = {0xFFFFFFFF}, .list = 3});
  add({.what = "position at the working count", .level = 3, .position = 5, .one_player = 1});
  add({.what = "position above the working count", .level = 2, .position = 6, .one_player = 0x100});
  add({.what = "game mode 12 (low byte)", .level = 2, .position = 6, .mode = 0xFFFFFF0C});
  add({.what = "saved store, position at its count", .level = 2, .position = 7, .mode = 0x0D});
  add({.what = "saved store, position above it", .level = 2, .position = 8, .mode = 0x0D});
  add({.what = "saved store, negative count", .level = 2, .position = 0, .mode = 0x0D, .saved = -2});
  add({.what = "position 0, the other language", .level = 2, .position = 0, .japanese = 0});
  add({.what = "no track", .level = 2, .music = 0xFFFFFFFF});
  add({.what = "track 0", .level = 2, .music = 0});
  add({.what = "z and r with the other language", .level = 3, .held = {0x30}, .japanese = 0, .music = 0xFFFFFFFF});
  add({.what = "the set-up rewrites the saved LR", .level = 2, .resume = 1});

  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    rt::write32(c, 0x804D4A08, u32(k.level));
    for (u32 p = 0; p < 4; ++p) rt::write32(c, kPads + 68 * p, k.held[p]);
    rt::write8(c, 0x804D6EA0, k.list);
    for (const u32 flag : {0x804D6EA2u, 0x804D6E50u, 0x804D6EA1u}) rt::write8(c, flag, 0x5A);
    rt::write16(c, 0x804A2AA0, u16(k.position));
    rt::write16(c, 0x804A2AA4, u16(k.working));
    rt::write16(c, kSavedCount, u16(k.saved));
    rt::write8(c, 0x804A284D, 0x81);
    rt::write8(c, 0x804A284E, 0x82);
    rt::write8(c, 0x804A2850, 1);
    rt::write32(c, kAnswers, k.one_player);
    rt::write32(c, kAnswers + 4, k.mode);
    rt::write32(c, kAnswers + 8, k.japanese);
    rt::write32(c, kAnswers + 12, k.music);
    rt::write32(c, kAnswers + 16, k.resume);
    rt::write32(c, kArrived, 0);
    rt::write32(c, kLog, 0);
    rt::write32(c, kHeap, 0x80C00000);
    for (u32 n = 26; n <= 31; ++n) c.regs.gpr[n] = 0x31000000 + n;
    testing::expect_clean_check(bench, checked, k.what, kEntry, {0xDEAD0003});
    EXPECT_EQ(rt::read32(c, kArrived), k.resume);
  }
  EXPECT_EQ(checked[kEntry], cases.size());
}

}  // namespace
}  // namespace korv::game::ty_toy_scene_entry_reader_lockstep
