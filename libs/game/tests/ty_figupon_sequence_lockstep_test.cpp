// The pedestal scene's draw sequence in lockstep against guest code written
// from its steps, in both floating-point modes: every state's countdown and
// branches, the draw's chance at and past its cap and with a zero divisor,
// the release with and without objects left, and the refresh with and
// without a unit left, its chance capped, zero and infinite.
#include <gtest/gtest.h>

#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the routine at kSequence over a table of starting conditions and hands each run to the
// bench, which holds both the guest code and the registered unit. The routines it calls are
// replaced by small ports that read their answers from guest memory at kAnswers or derive them
// from r3. Pointers and joints are laid out once, while the fields a case varies are written again
// before each check, because the routine changes several of them as it runs.
const korv::testing::GuestCode& guest_code_ty_figupon_sequence_lockstep();

namespace korv::game::ty_figupon_sequence_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kSequence = 0x803155C8;
constexpr u32 kObjs = 0x80A00000, kData = 0x80A00100, kWork = 0x80A00200;
constexpr u32 kModelGObj = 0x80A01000, kModelJoint = 0x80A02000, kMarker = 0x80A03000, kJoints = 0x80A10000;
constexpr u32 kAnswers = 0x80A20000;  // owned, saved counter, drawn trophy, class mask

void owned(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void counter(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
void draw(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); }
// Bit k of the mask enables class k: 0xFC enables classes 2 to 7, and 0x1FF classes 0 to 8. The &
// 31 keeps the shift defined for an odd argument.
void class_enabled(rt::Cpu& c) { c.regs.gpr[3] = (rt::read32(c, kAnswers + 12) >> (c.regs.gpr[3] & 31)) & 1; }
// The sizes differ by class, so a skipped or repeated class changes the sum: classes 2 to 7 give
// 20 + 30 + 40 + 50 + 60 + 70 = 270.
void class_size(rt::Cpu& c) { c.regs.gpr[3] = 10 * c.regs.gpr[3]; }
// Registered as r3_byte, so only the low byte 0x02 is the result; the bits above it are filled to
// show a caller that fails to narrow.
void rumble_port(rt::Cpu& c) { c.regs.gpr[3] = 0x12345602; }
void nothing(rt::Cpu&) {}

// The u8 levels and the u16 counts hold raw bits that are read as signed: 0x9C is level -100 and
// 0xFFF0 a missing count of -16.
struct Case {
  const char* what;
  u8 state;
  u16 timer;
  u8 committed, bonus;
  u16 missing;
  u8 pending;
  u32 owned, counter, classes;
  u32 file, shown;
};

TEST(TyFiguponSequenceLockstep, EveryStateAndBranch) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_figupon_sequence_lockstep());
  bench.register_unit("vantor/ty/tyfigupon");
  bench.register_port(0x80314B54, owned, rk::r3);
  bench.register_port(0x801623D8, counter, rk::r3);
  bench.register_port(0x80305058, draw, rk::r3);
  bench.register_port(0x80304B0C, class_enabled, rk::r3);
  bench.register_port(0x80304B94, class_size, rk::r3);
  bench.register_port(0x801677F0, rumble_port, rk::r3_byte);
  // Fourteen callees that return nothing here; rk::none declares that they leave no result.
  for (const u32 a : {0x8036F8BCu, 0x80370928u, 0x8036530Cu, 0x801678F8u, 0x800237A8u, 0x80023870u, 0x80023694u,
                      0x80316420u, 0x80016EFCu, 0x80390228u, 0x803A6368u, 0x803083D8u, 0x803153ECu, 0x8038FE24u})
    bench.register_port(a, nothing, rk::none);
  rt::Cpu& c = bench.cpu();
  // The routine finds its blocks through these pointer words, so they must be set before the first
  // check.
  rt::write32(c, 0x804D6EF0, kObjs);
  rt::write32(c, 0x804D6EF4, kData);
  rt::write32(c, 0x804D6EF8, kWork);
  rt::write32(c, 0x804D7838, 0x80A30000);
  rt::write32(c, kData + 0x08, kModelGObj);
  rt::write32(c, kModelGObj + 0x28, kModelJoint);
  rt::write32(c, kData + 0x48, kMarker);
  // Joint k lies at kJoints + 0x100 * k and points at its own block 0x80 further on: joint 8 is at
  // 0x80A10800 and its word at 0x7C holds 0x80A10880. The thirteen slots end at kData + 0x40,
  // below the marker's slot at 0x48.
  for (u32 k = 0; k < 13; ++k) {
    rt::write32(c, kData + 0x10 + 4 * k, kJoints + 0x100 * k);
    rt::write32(c, kJoints + 0x100 * k + 0x7C, kJoints + 0x100 * k + 0x80);
  }
  rt::write32(c, kObjs + 0x14, 0x80A40000);
  // Some rows sit right on an edge. "The draw exactly at 100" has level 1, so no bonus, and 5 / (5
  // + 0) = 1. "The refresh dividing by zero" has 0xFFFC, which is -4, and 4 owned, so the divisor
  // is 0.
  const Case cases[] = {
      {"idle", 0, 5, 3, 3, 10, 0, 30, 20, 0xFC, 0, 0},
      {"an unknown state", 7, 5, 3, 3, 10, 0, 30, 20, 0xFC, 0, 0},
      {"waiting", 2, 3, 3, 3, 10, 0, 30, 20, 0xFC, 0, 0},
      {"the wait ends", 2, 1, 3, 3, 10, 0, 30, 20, 0xFC, 0, 0},
      {"rising, trophies missing", 3, 5, 3, 3, 10, 1, 30, 20, 0xFC, 0, 0},
      {"the rise ends, none missing", 3, 1, 3, 3, 0, 1, 30, 20, 0xFC, 0, 0},
      {"turning early", 4, 15, 3, 3, 10, 1, 30, 20, 0xFC, 0, 0},
      {"turning late", 4, 13, 3, 3, 10, 1, 30, 20, 0xFC, 0, 0},
      {"the turn ends", 4, 1, 3, 3, 10, 1, 30, 20, 0xFC, 0, 0},
      {"holding", 5, 9, 10, 3, 10, 1, 30, 20, 0xFC, 0, 0},
      {"the hold ends at level 2", 5, 1, 2, 3, 10, 1, 30, 20, 0xFC, 0, 0},
      {"the hold ends at level 10", 5, 1, 10, 3, 10, 1, 30, 20, 0xFC, 0, 0},
      {"the hold ends at level -100", 5, 1, 0x9C, 3, 10, 1, 30, 20, 0xFC, 0, 0},
      {"looping on a multiple of forty", 6, 80, 5, 3, 10, 1, 30, 20, 0xFC, 0, 0},
      {"looping late", 6, 12, 5, 3, 0, 1, 30, 20, 0xFC, 0, 0},
      {"a short level does not loop", 6, 40, 2, 3, 10, 1, 30, 20, 0xFC, 0, 0},
      {"no draw pending", 6, 1, 5, 3, 10, 0, 30, 20, 0xFC, 0, 0},
      {"the draw", 6, 1, 5, 3, 10, 1, 30, 20, 0xFC, 0, 0},
      {"the draw at the cap", 6, 1, 20, 3, 100, 1, 30, 20, 0x1FF, 0, 0},
      {"the draw at level 1", 6, 1, 1, 3, 7, 1, 3, 20, 0xFC, 0, 0},
      {"the draw exactly at 100", 6, 1, 1, 3, 5, 1, 0, 20, 0xFC, 0, 0},
      {"the draw with nothing owned or missing", 6, 1, 4, 3, 0, 1, 0, 20, 0, 0, 0},
      {"the draw with a negative missing count", 6, 1, 4, 3, 0xFFF0, 1, 16, 20, 0xFC, 0, 0},
      {"releasing", 8, 50, 5, 3, 10, 0, 30, 20, 0xFC, 0x80A50000, 0x80A60000},
      {"the release with objects left", 8, 1, 5, 3, 0, 0, 30, 20, 0xFC, 0x80A50000, 0x80A60000},
      {"the release with nothing left", 8, 1, 5, 3, 4, 0, 30, 20, 0xFC, 0, 0},
      {"the refresh with a unit left", 9, 1, 5, 17, 10, 0, 30, 10, 0xFC, 0, 0},
      {"the refresh at level 20", 9, 1, 5, 20, 10, 0, 30, 9, 0xFC, 0, 0},
      {"the refresh at level 2", 9, 1, 5, 2, 100, 0, 1, 9, 0xFC, 0, 0},
      {"the refresh with nothing missing", 9, 1, 5, 7, 0, 0, 30, 9, 0xFC, 0, 0},
      {"the refresh at a share of exactly one", 9, 1, 5, 0, 3, 0, 0, 9, 0xFC, 0, 0},
      {"the refresh dividing by zero", 9, 1, 5, 0, 0xFFFC, 0, 4, 9, 0xFC, 0, 0},
      {"the refresh at level -1", 9, 1, 5, 0xFF, 20, 0, 30, 0xFFFFFFFF, 0xFC, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(c, kData + 0x5C, k.state);
    rt::write16(c, kData + 0x58, k.timer);
    rt::write8(c, kData + 0x5D, k.committed);
    rt::write8(c, kData + 0x5E, k.bonus);
    rt::write16(c, kData + 0x54, k.missing);
    // Starts nonzero, so that clearing this halfword shows as a change.
    rt::write16(c, kData + 0x56, 33);
    rt::write8(c, kObjs + 0x29, k.pending);
    rt::write32(c, kAnswers, k.owned);
    rt::write32(c, kAnswers + 4, k.counter);
    rt::write32(c, kAnswers + 8, 0x00027FFE);
    rt::write32(c, kAnswers + 12, k.classes);
    rt::write32(c, kWork + 0x14, k.file);
    rt::write32(c, 0x804A2AA8, k.shown);
    rt::write32(c, 0x804A2AAC, 0x11);
    rt::write32(c, 0x804A2AB0, 0x22);
    // Gives each callee-saved register its own pattern, r14 being 0x0E0E0E0E, so a register that
    // is not restored can be told from its neighbours.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
    // Cleared for each case, as sticky floating-point flags would otherwise carry over from the
    // case before.
    c.regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, k.what, kSequence, {0x80A70000});
  });
}

}  // namespace
}  // namespace korv::game::ty_figupon_sequence_lockstep_test
