// The trophy scene's set-up in lockstep against guest code written from its
// steps, in both floating-point modes: the scene and sprite archives loaded
// or already there, both languages, the sprites' singles (a signalling NaN
// among them), the display objects of an empty and a longer chain, no,
// some and a negative count of owned trophies by each store, the
// first-unlock mark set or clear in either store, and the sort bytes at and
// above 0x80. The stand-ins spoil the volatile registers and log their
// arguments in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// The guest side of the comparison is defined outside this test and handed to the bench as a block
// of code; everything below only prepares memory and callees for it.
const korv::testing::GuestCode& guest_code_ty_toy_scene_setup_reader_lockstep();

namespace korv::game::ty_toy_scene_setup_reader_lockstep {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kSetup = 0x80310324;
// In the log, the word at +0 counts the calls, +8 keeps one condition bit, +12 counts the calls to
// orbit, and the records start at +16. Fifty records of 40 bytes end at +2016, just below +0x800
// where orbit writes its values, so more than fifty logged calls would mix the two.
constexpr u32 kLog = 0x80B20000, kAnswers = 0x80B21000, kHeap = 0x80B22000, kSavedCount = 0x80B23000,
              kSavedFlags = 0x80B23100;
constexpr u32 kScene = 0x80B24000, kViewer = 0x80B24100, kLight = 0x80B24200, kMarker = 0x80B24400,
              kRing = 0x80B24500, kIds = 0x80B24700, kPanel = 0x80B24A00, kObjects = 0x80B24B00;

void spoil(rt::Cpu& c) {
  for (u32 n = 0; n <= 13; ++n) c.regs.fpr[n] = {1e30 + n, -1e30 - n};
  c.regs.gpr[0] = 0xBAD00000;
  for (u32 n = 4; n <= 12; ++n) c.regs.gpr[n] = 0xBAD00000 + n;
}
// Appends the callee's mark and its first `ints` argument registers.
void log_call(rt::Cpu& c, u32 mark, u32 ints) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog, n + 1);
  // Records are 40 bytes, a mark and up to nine words, and the index wraps after 64. The third
  // call has n = 2 and lands at kLog + 16 + 80 = kLog + 96.
  const u32 at = kLog + 16 + 40 * (n & 63);
  rt::write32(c, at, mark);
  for (u32 k = 0; k < ints; ++k) rt::write32(c, at + 4 + 4 * k, c.regs.gpr[3 + k]);
}
// The arguments must be logged before the spoiling, which overwrites r4 to r12.
template <u32 Mark, u32 Ints>
void logged(rt::Cpu& c) {
  log_call(c, Mark, Ints);
  spoil(c);
}
// Answer is both the mark in the log and the guest address the result is read from at call time,
// so a case changes the answer by writing one word.
template <u32 Answer>
void answer(rt::Cpu& c) {
  log_call(c, Answer, 0);
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, Answer);
}
template <u32 Address>
void address(rt::Cpu& c) {
  log_call(c, Address, 0);
  spoil(c);
  c.regs.gpr[3] = Address;
}
// The clearing really happens, because the set-up's later stores land on cleared memory. It has to
// come before spoil, which destroys the length in r4.
void zero(rt::Cpu& c) {
  log_call(c, 2, 2);
  for (u32 k = 0; k < c.regs.gpr[4]; ++k) rt::write8(c, c.regs.gpr[3] + k, 0);
  spoil(c);
}
// The loader: each (address, name) pair gets a symbol address; the archive
// follows from the file name.
void load_symbols(rt::Cpu& c) {
  log_call(c, 3, 8);
  // The PowerPC calling convention uses this condition bit to tell a variadic callee whether
  // floating-point arguments were passed. The word is overwritten by each load, so it holds the
  // last one's bit.
  rt::write32(c, kLog + 8, c.regs.cr & 0x02000000);
  // Up to three pairs are taken from r4 to r9, and a null address ends the list early. The symbol
  // keeps the low half of its name's address: a name at 0x803FE100 gives 0x8150E100.
  for (u32 k = 4; k <= 8 && c.regs.gpr[k] != 0; k += 2) rt::write32(c, c.regs.gpr[k], 0x81500000 | (c.regs.gpr[k + 1] & 0xFFFF));
  const u32 archive = 0x81000000 + (c.regs.gpr[3] & 0xFFFF);
  spoil(c);
  c.regs.gpr[3] = archive;
}
// Objects from a heap in guest memory.
template <u32 Mark, u32 Ints>
void make(rt::Cpu& c) {
  log_call(c, Mark, Ints);
  // Each object takes 0x80 bytes. As the heap word is reset for each case, the first object is at
  // 0x80C00000 and the second at 0x80C00080 in each run.
  const u32 at = rt::read32(c, kHeap);
  rt::write32(c, kHeap, at + 0x80);
  spoil(c);
  c.regs.gpr[3] = at;
}
// Keeps both halves of f1 and f2 as 64-bit patterns, 32 bytes a call, so a NaN's payload or the
// sign of a zero is compared and not just the value.
void orbit(rt::Cpu& c) {
  log_call(c, 4, 0);
  const u32 n = rt::read32(c, kLog + 12);
  rt::write32(c, kLog + 12, n + 1);
  for (u32 k = 0; k < 2; ++k) {
    rt::write64(c, kLog + 0x800 + 32 * n + 16 * k, std::bit_cast<u64>(c.regs.fpr[1 + k].ps0));
    rt::write64(c, kLog + 0x808 + 32 * n + 16 * k, std::bit_cast<u64>(c.regs.fpr[1 + k].ps1));
  }
  spoil(c);
}

struct Case {
  std::string what;
  // Zero stands for an archive that is not loaded yet, which makes the set-up load it.
  u32 scene_archive = 0, sprite_archive = 0;
  u32 japanese = 1;
  u32 one_player = 1, mode = 0;
  i16 working = 3, saved = 2;
  // The top bit is the first-unlock mark; the other bits must come through unchanged.
  u16 state = 0x8005;  // the shown trophy's halfword in the chosen store
  u32 chain = 3;       // display objects
  u8 column = 1, reverse = 0;
  f32 scale = 1.75f, pan = 0.0625f;
  i16 position = 1;
  u32 what_id = 0x105;
};

TEST(TyToySceneSetupReaderLockstep, PathsOfTheSetUpInBothFpModes) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_scene_setup_reader_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8030663C, logged<0x8030663C, 0>, rk::none);
  bench.register_port(0x803067BC, logged<0x803067BC, 2>, rk::none);
  bench.register_port(0x8000AE58, answer<kAnswers + 8>, rk::r3);
  bench.register_port(0x80016C64, load_symbols, rk::r3);
  bench.register_port(0x8000C160, zero, rk::none);
  bench.register_port(0x8030FA50, logged<0x8030FA50, 0>, rk::none);
  bench.register_port(0x80306D70, logged<0x80306D70, 1>, rk::none);
  bench.register_port(0x80307018, logged<0x80307018, 0>, rk::none);
  bench.register_port(0x803901F0, make<0x803901F0, 3>, rk::r3);
  bench.register_port(0x8039069C, logged<0x8039069C, 4>, rk::none);
  bench.register_port(0x803A477C, make<0x803A477C, 6>, rk::r3);
  bench.register_port(0x803075E8, logged<0x803075E8, 1>, rk::none);
  bench.register_port(0x80307470, logged<0x80307470, 1>, rk::none);
  bench.register_port(0x803078E4, logged<0x803078E4, 0>, rk::none);
  bench.register_port(0x8016B498, answer<kAnswers>, rk::r3);
  bench.register_port(0x801A4310, answer<kAnswers + 4>, rk::r3);
  bench.register_port(0x8015CC90, address<kSavedCount>, rk::r3);
  bench.register_port(0x8015CC78, address<kSavedFlags>, rk::r3);
  bench.register_port(0x8030FE48, logged<0x8030FE48, 2>, rk::none);
  bench.register_port(0x803087F4, logged<0x803087F4, 1>, rk::none);
  bench.register_port(0x803084A0, logged<0x803084A0, 1>, rk::none);
  bench.register_port(0x803083D8, logged<0x803083D8, 2>, rk::none);
  bench.register_port(0x80307828, logged<0x80307828, 1>, rk::none);
  bench.register_port(0x8030715C, orbit, rk::none);
  bench.register_port(0x80377CE8, logged<0x80377CE8, 0>, rk::none);
  rt::Cpu& c = bench.cpu();

  // All exponent bits are set and the top fraction bit is clear with a nonzero fraction, which is
  // what makes it signalling. An arithmetic step on the way could quieten it and change the bits.
  const f32 snan = std::bit_cast<f32>(0x7FA00001u);
  std::vector<Case> cases;
  const auto add = [&](Case k) { cases.push_back(std::move(k)); };
  add({.what = "first build, working store, mark set"});
  // Mode 0x0D is not 12, so the saved store is chosen. Just the low byte counts: 0x10C further
  // down is mode 12 and picks the working store, while 0x0C0D is 13 and picks the saved one.
  add({.what = "other language, saved store, mark set", .japanese = 0, .one_player = 0, .mode = 0x0D});
  add({.what = "archives there, no trophy owned", .scene_archive = 0x81110000, .sprite_archive = 0x81120000,
       .working = 0});
  add({.what = "scene archive there, sprites made", .scene_archive = 0x81110000, .one_player = 0, .mode = 0x10C,
       .state = 0x0005});
  add({.what = "sprite archive there, saved count negative", .sprite_archive = 0x81120000, .one_player = 0,
       .mode = 0x0C0D, .saved = -1, .state = 0xFFFF});
  add({.what = "saved store, no trophy owned", .one_player = 0, .mode = 0xFF, .saved = 0});
  add({.what = "sort bytes 0xFF and 0x80, no display objects", .chain = 0, .column = 0xFF, .reverse = 0x80});
  add({.what = "a signalling NaN scale, a subnormal step", .state = 0x7FFF, .chain = 1,
       .scale = snan, .pan = 1e-40f});
  // The one-player answer 0x100 is nonzero only above its low byte. Mode 0x0C picks the working
  // store too, so the seeded halfword is in the chosen store however much of the answer is tested.
  add({.what = "a negative zero step, one-player answer in its high bits", .one_player = 0x100, .mode = 0x0C,
       .scale = -0.0f, .pan = -0.0f, .position = 0, .what_id = 0x7FFF});

  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kLog, 0);
    rt::write32(c, kLog + 12, 0);
    rt::write32(c, kHeap, 0x80C00000);
    rt::write32(c, kAnswers, k.one_player);
    rt::write32(c, kAnswers + 4, k.mode);
    rt::write32(c, kAnswers + 8, k.japanese);
    rt::write32(c, 0x804DDCF0, std::bit_cast<u32>(k.scale));
    rt::write32(c, 0x804DDCD8, std::bit_cast<u32>(k.pan));
    rt::write8(c, 0x804A284D, k.column);
    rt::write8(c, 0x804A284E, k.reverse);
    rt::write16(c, 0x804A2AA4, u16(k.working));
    rt::write16(c, kSavedCount, u16(k.saved));
    // The records and their words.
    rt::write32(c, 0x804D6ED8, kScene);
    rt::write32(c, 0x804D6E68, kViewer);
    rt::write32(c, 0x804D6ED4, kLight);
    rt::write32(c, 0x804D6E6C, kMarker);
    rt::write32(c, 0x804D6EE0, kRing);
    rt::write32(c, 0x804D6EDC, kIds);
    // The fill must come before the words below. It covers all the records from kScene to the
    // display objects, so a stray or missing store stands out against the pattern.
    for (u32 a = kScene; a < kScene + 0x1000; a += 4) rt::write32(c, a, 0x5A5A5A5A);
    rt::write32(c, kScene + 80, k.scene_archive);
    rt::write32(c, kScene + 84, k.sprite_archive);
    rt::write32(c, kScene + 8, k.sprite_archive ? 0x80B2F000 : 0);
    rt::write32(c, kScene + 12, kPanel);
    rt::write32(c, kScene + 48, 0x80B2E000);
    rt::write32(c, kPanel + 40, k.chain ? kObjects : 0);
    // Objects are 0x80 apart and linked through the word at +4; the last one's link is 0.
    for (u32 i = 0; i < k.chain; ++i) rt::write32(c, kObjects + 0x80 * i + 4, i + 1 < k.chain ? kObjects + 0x80 * (i + 1) : 0);
    const u32 node = kRing + 24 * 2;
    rt::write32(c, kRing + 320, node);
    rt::write16(c, node + 16, u16(k.what_id));
    rt::write16(c, kRing + 340, u16(k.position));
    const u16 id = 0x0123;
    // The id list says 0x0123 while the current node says what_id, so using one for the other
    // touches a different halfword.
    rt::write16(c, kIds + 2 * u32(k.position), id);
    // The chosen store gets the case's state and the other gets 0x4444, so reading or clearing the
    // wrong store is noticed.
    rt::write16(c, 0x804A2856 + 2 * id, k.one_player || (k.mode & 0xFF) == 12 ? k.state : 0x4444);
    rt::write16(c, kSavedFlags + 2 * id, k.one_player || (k.mode & 0xFF) == 12 ? 0x4444 : k.state);
    rt::write32(c, 0x804A2AA8, 0x77777777);
    c.regs.fpr[31] = {-5.5, 6.5};
    // These registers belong to the caller under the PowerPC convention, as does f31. Distinct
    // values show one that is not restored or is restored from the wrong slot.
    for (u32 n = 26; n <= 31; ++n) c.regs.gpr[n] = 0x31000000 + n;
    testing::expect_clean_check(bench, checked, k.what, kSetup, {});
  });
  // Nine cases in two modes make 18 checks; a case dropped without running would lower the count.
  EXPECT_EQ(checked[kSetup], 2 * cases.size());
}

}  // namespace
}  // namespace korv::game::ty_toy_scene_setup_reader_lockstep
