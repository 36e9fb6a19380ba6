// The ordinary trophy viewer's per-frame proc in lockstep against guest code
// written from its blocks, in both floating-point modes: the hold-off, the
// exit command, the browsing frame (trophy list, empty and single
// collections, the idle spin), the camera transitions and odd states, free
// viewing (display toggle, the way home by B and by the idle limit, pans,
// zooms and limits), the orbit, every way through the trophy ring, and the
// light sets and view reset of the frame end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ty_toy_first_viewer_scene.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs one frame of the viewer's proc for each entry in a table of starting conditions and holds
// it against guest code loaded into the same bench. Calls that leave the frame land on small host
// handlers, which wreck scratch registers and give fixed results or results read from guest
// memory. A table entry therefore steers both the frame and its callees by writing memory alone.
// For each entry the order matters: the common scene is laid down first, then the entry's changes,
// then the register patterns, and the comparison comes last.
const korv::testing::GuestCode& guest_code_ty_toy_first_viewer_lockstep();

namespace korv::game::ty_toy_first_viewer_lockstep_test {
namespace {

namespace rk = rt::return_kind;

using ty_toy_first_viewer_scene::kProc;
using ty_toy_first_viewer_scene::kGObj;
using ty_toy_first_viewer_scene::kViewer;
using ty_toy_first_viewer_scene::kFlagged;
using ty_toy_first_viewer_scene::kLights;
using ty_toy_first_viewer_scene::kRing;
using ty_toy_first_viewer_scene::kSavedCount;
using ty_toy_first_viewer_scene::kSavedStates;
using ty_toy_first_viewer_scene::kFiles;
using ty_toy_first_viewer_scene::kAnswers;
using ty_toy_first_viewer_scene::kNaN;
using ty_toy_first_viewer_scene::set_f32;
using ty_toy_first_viewer_scene::constants;
using ty_toy_first_viewer_scene::scene;
using ty_toy_first_viewer_scene::state;
using ty_toy_first_viewer_scene::held;
using ty_toy_first_viewer_scene::pressed;
using ty_toy_first_viewer_scene::stick;

// Fills the registers that a PowerPC callee may overwrite, so code that wrongly expects one to
// survive a call reads junk, for instance 0xDEAD0004 from r4. r3 is left out on purpose: handlers
// set it themselves or let the incoming argument stand as the result.
void spoil(rt::Cpu& c) {
  for (u32 n = 0; n <= 13; ++n) c.regs.fpr[n] = {1e30 + n, -1e30 - n};
  for (u32 n : {0u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) c.regs.gpr[n] = 0xDEAD0000 + n;
}
void nothing(rt::Cpu& c) { spoil(c); }
// Leaves its effect in memory: only the low byte of r3 is stored, and the scratch registers stay
// as they were.
void controlling_port(rt::Cpu& c) { rt::write8(c, 0x804D6598, u8(c.regs.gpr[3])); }
// Results come from a table of words in guest memory, so a case chooses what a callee returns by
// writing word k. Writing 1 at kAnswers + 4, for example, makes one_player return 1.
void answer(rt::Cpu& c, u32 k) {
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * k);
}
void menu_command(rt::Cpu& c) { answer(c, 0); }
void one_player(rt::Cpu& c) { answer(c, 1); }
void game_mode(rt::Cpu& c) { answer(c, 2); }
// Returns the address of the counter, not the count. Cases change the collection size by writing
// the halfword at that address.
void saved_count(rt::Cpu& c) {
  spoil(c);
  c.regs.gpr[3] = kSavedCount;
}
void saved_states(rt::Cpu& c) {
  spoil(c);
  c.regs.gpr[3] = kSavedStates;
}
// The destination must be read before the spoil, which replaces r4 with 0xDEAD0004; afterwards the
// three floats would go to that address instead.
void vector_at_r4(rt::Cpu& c, f32 x, f32 y, f32 z) {
  const u32 at = c.regs.gpr[4];
  spoil(c);
  rt::write32(c, at, std::bit_cast<u32>(x));
  rt::write32(c, at + 4, std::bit_cast<u32>(y));
  rt::write32(c, at + 8, std::bit_cast<u32>(z));
}
void eye(rt::Cpu& c) { vector_at_r4(c, 3.0f, 4.5f, -20.0f); }
void interest(rt::Cpu& c) { vector_at_r4(c, 0.5f, 11.0f, -1.5f); }
// The second half of the register pair gets the negated value, so a reader that takes the wrong
// half sees the wrong sign.
void float_result(rt::Cpu& c, f64 v) {
  spoil(c);
  c.regs.fpr[1] = {v, -v};
}
void eye_distance(rt::Cpu& c) { float_result(c, 27.25); }
void top(rt::Cpu& c) { float_result(c, 7.5); }
void bottom(rt::Cpu& c) { float_result(c, -7.5); }
void right(rt::Cpu& c) { float_result(c, 10.25); }
void left(rt::Cpu& c) { float_result(c, -10.25); }
// Masking the id keeps the result within four records of 84 bytes: id 5 gives 5 & 3 = 1, hence
// kFiles + 84.
void file_record(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  spoil(c);
  c.regs.gpr[3] = kFiles + 84 * (id & 3);
}
// Both arguments are saved first because the spoil destroys r4 and r5. The stored pointer and the
// returned one use different offsets from the root, 0x100 and 0x1000, so mixing them up shows.
void load_symbols(rt::Cpu& c) {
  const u32 slot = c.regs.gpr[4], root = c.regs.gpr[5];
  spoil(c);
  rt::write32(c, slot, root + 0x100);
  c.regs.gpr[3] = root + 0x1000;
}

// The set function runs on top of the finished scene, so it needs to write only what differs from
// it.
struct Case {
  const char* name;
  std::function<void(rt::Cpu&)> set;
};

// Built once on first use and then shared by both floating-point runs, which therefore walk the
// same list in the same order.
const std::vector<Case>& cases() {
  static const std::vector<Case> k = {
      {"hold-off 0x80 only counts down", [](rt::Cpu& c) { rt::write8(c, kViewer + 96, 0x80); }},
      {"exit command", [](rt::Cpu& c) { rt::write32(c, kAnswers, 1); }},
      {"sticks: none beyond the threshold, port 3 stands",
       [](rt::Cpu& c) {
         // Even axes run from 0.1 on port 0 to 0.4 on port 3, odd axes from -0.4 to -0.1. No
         // magnitude exceeds 0.4, and the strongest port differs between even and odd axes.
         for (u32 p = 0; p < 4; ++p)
           for (u32 a = 0; a < 4; ++a) stick(c, p, a, 0.1 * (p + 1) - 0.5 * (a & 1));
         rt::write16(c, kSavedCount, 0);
       }},
      {"sticks: ports 1 and 2, NaN, exactly the threshold and the band edges",
       [](rt::Cpu& c) {
         stick(c, 0, 0, 0.25);
         stick(c, 1, 0, -0.9);
         stick(c, 2, 0, 0.8);
         // Ordered comparisons with NaN are false, so this entry shows which way each threshold
         // test falls when it cannot be satisfied.
         stick(c, 1, 1, kNaN);
         stick(c, 2, 1, 0.5);
         stick(c, 0, 2, -0.275);
         stick(c, 3, 2, 0.3);
         stick(c, 3, 3, 0.275);
         rt::write16(c, kSavedCount, 0);
       }},
      {"browsing: B opens the trophy list", [](rt::Cpu& c) { pressed(c, 1, 0x0300); }},
      {"browsing: B on port 2 hidden by port 0's d-pad, empty collection",
       [](rt::Cpu& c) {
         pressed(c, 0, 0x0004);
         pressed(c, 2, 0x0200);
         rt::write16(c, kSavedCount, 0);
       }},
      {"browsing: idle spin wraps the yaw, one trophy wipes the main stick",
       [](rt::Cpu& c) {
         rt::write32(c, kViewer + 88, 2401);
         set_f32(c, kViewer + 36, 0.9995f);
         // A full turn is about 6.283185, so this angle is only 0.000085 short of it and a
         // slightly larger forward step crosses the wrap.
         set_f32(c, kViewer + 28, 6.2831f);
         stick(c, 0, 0, 0.4);
         stick(c, 0, 1, -0.9);
         rt::write16(c, kSavedCount, 1);
       }},
      {"browsing: A opens free viewing", [](rt::Cpu& c) { pressed(c, 3, 0x0400); }},
      {"browsing: previous at index 0 of six (one-player mode)",
       [](rt::Cpu& c) {
         rt::write32(c, kAnswers + 4, 1);
         rt::write16(c, kRing + 340, 0);
         stick(c, 2, 0, -0.95);
         stick(c, 1, 2, 0.7);
         stick(c, 1, 3, -0.4);
       }},
      {"browsing: previous from index 1 by L (game mode 12)",
       [](rt::Cpu& c) {
         // As a word this is 268, but its low byte is 12. The case counts as mode 12 only when the
         // caller narrows the answer to a byte.
         rt::write32(c, kAnswers + 8, 0x10C);
         pressed(c, 0, 0x0040);
       }},
      {"browsing: next at the last index by R",
       [](rt::Cpu& c) {
         rt::write16(c, kRing + 340, 5);
         pressed(c, 2, 0x0020);
       }},
      {"browsing: next from the last but one by the stick",
       [](rt::Cpu& c) {
         rt::write16(c, kRing + 340, 4);
         stick(c, 0, 0, 0.99);
         // Clears word 5 of the row at kRing + 48, the slot that a step forward from index 4
         // arrives at.
         rt::write32(c, kRing + 48 + 20, 0);
       }},
      {"browsing: next in a ring of three",
       [](rt::Cpu& c) {
         rt::write16(c, kSavedCount, 3);
         rt::write16(c, kRing + 340, 2);
         // Sets R together with d-pad right, two inputs for the same direction in one frame.
         pressed(c, 0, 0x0022);
       }},
      {"browsing: previous in a ring of two",
       [](rt::Cpu& c) {
         rt::write16(c, kSavedCount, 2);
         rt::write16(c, kRing + 340, 0);
         pressed(c, 1, 0x0041);
       }},
      {"browsing: no direction shows the trophy again",
       [](rt::Cpu& c) { set_f32(c, 0x804DDD00, -1.0f); }},
      {"browsing: Start at light set 5 and Z in one frame",
       [](rt::Cpu& c) {
         rt::write32(c, kLights + 16, 5);
         pressed(c, 0, 0x1010);
         rt::write16(c, kSavedCount, 1);
       }},
      {"state 1: the opening transition", [](rt::Cpu& c) { state(c, 1); }},
      {"state 3: the closing transition", [](rt::Cpu& c) { state(c, 3); }},
      {"state 5 ends at the gate", [](rt::Cpu& c) { state(c, 5); }},
      {"state 0x80 ends at the gate", [](rt::Cpu& c) { state(c, 0x80); }},
      {"free view: A toggles to 1",
       [](rt::Cpu& c) {
         state(c, 2);
         pressed(c, 0, 0x0100);
       }},
      {"free view: A toggles to 0, empty display chain",
       [](rt::Cpu& c) {
         state(c, 2);
         rt::write32(c, 0x804D6E58, 1);
         // With the head pointer null, a walk along the chain has to stop before its first node.
         rt::write32(c, kFlagged + 40, 0);
         pressed(c, 1, 0x0100);
       }},
      {"free view: B starts the way home",
       [](rt::Cpu& c) {
         state(c, 2);
         pressed(c, 0, 0x0200);
         rt::write32(c, kViewer + 92, 7);
       }},
      {"free view: the idle limit starts the way home",
       [](rt::Cpu& c) {
         state(c, 2);
         // One past the limit. Together with the next case, which starts at exactly 1800 and keeps
         // counting, this pins the comparison as strictly greater.
         rt::write32(c, kViewer + 92, 1801);
       }},
      {"free view: the idle counter at the limit counts on",
       [](rt::Cpu& c) {
         state(c, 2);
         rt::write32(c, kViewer + 92, 1800);
       }},
      {"free view: d-pad left and right, up and down",
       [](rt::Cpu& c) {
         state(c, 2);
         // All four directions at once, so the result depends on the order in which opposite
         // directions are tested.
         held(c, 1, 0x000F);
       }},
      {"free view: A with the stick pans over the d-pad",
       [](rt::Cpu& c) {
         state(c, 2);
         // A is held along with d-pad up and left while the stick is deflected on other ports,
         // which makes the two ways of panning compete.
         held(c, 0, 0x0109);
         stick(c, 2, 0, -0.8);
         stick(c, 3, 1, 0.9);
       }},
      {"free view: A with the stick the other way",
       [](rt::Cpu& c) {
         state(c, 2);
         held(c, 2, 0x0100);
         stick(c, 0, 0, 0.8);
         stick(c, 0, 1, -0.9);
       }},
      {"free view: A held, stick centred",
       [](rt::Cpu& c) {
         state(c, 2);
         held(c, 3, 0x0100);
       }},
      {"free view: Y and X zoom, Y wins",
       [](rt::Cpu& c) {
         state(c, 2);
         held(c, 0, 0x0C00);
         set_f32(c, kViewer + 32, 70.0f);
       }},
      {"free view: X zooms below the lower limit",
       [](rt::Cpu& c) {
         state(c, 2);
         held(c, 0, 0x0400);
         set_f32(c, kViewer + 32, 11.0f);
       }},
      {"free view: the stick zooms, the second stick orbits past the limits",
       [](rt::Cpu& c) {
         state(c, 2);
         stick(c, 1, 1, -0.7);
         stick(c, 0, 2, 1.0);
         stick(c, 0, 3, -1.0);
         set_f32(c, kViewer + 24, 79.99f);
         // Just below zero on the same angle that the idle spin case starts just below a full
         // turn, so the wrap is approached at its other end.
         set_f32(c, kViewer + 28, -0.01f);
         pressed(c, 0, 0x0800);
       }},
      {"free view: a NaN distance passes the limits",
       [](rt::Cpu& c) {
         state(c, 2);
         // A limit written as a plain less-than or greater-than test does not fire for NaN, so the
         // value goes through unclamped. A rewrite as min or max could change that.
         set_f32(c, kViewer + 32, f32(kNaN));
         held(c, 0, 0x0800);
       }},
  };
  return k;
}

// The floating-point mode is process-wide state. The constructor sets it from the parameter and
// the destructor puts back 0, so later tests do not inherit mode 1.
class FirstViewerLockstep : public ::testing::TestWithParam<u8> {
 protected:
  FirstViewerLockstep() { ppc::set_fp_mode(GetParam()); }
  ~FirstViewerLockstep() override { ppc::set_fp_mode(0); }
};

TEST_P(FirstViewerLockstep, EveryPathAgrees) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_first_viewer_lockstep());
  bench.register_unit("vantor/ty/toy");
  // Handlers registered without a result register. Some still have an effect that the frame reads
  // back from memory, such as the vectors written through r4.
  const std::pair<u32, rt::HostFn> none_kind[] = {
      {0x80368784, eye},          {0x801677E8, controlling_port}, {0x8030715C, nothing}, {0x80024030, nothing},
      {0x8038FE24, nothing},      {0x80310660, nothing},          {0x80390CD4, nothing}, {0x8022F268, nothing},
      {0x803147C4, nothing},      {0x80308F04, nothing},          {0x803686AC, interest}, {0x80016EFC, nothing},
      {0x80307828, nothing},      {0x803084A0, nothing},          {0x803083D8, nothing}, {0x80306D70, nothing},
      {0x803075E8, nothing},      {0x80307F64, nothing},          {0x80308DC8, nothing},
  };
  for (const auto& [a, f] : none_kind) bench.register_port(a, f, rk::none);
  // These deliver their result in r3. The last one only spoils, and since r3 is spared there, its
  // caller gets its own first argument back.
  const std::pair<u32, rt::HostFn> word_kind[] = {
      {0x8022F218, menu_command}, {0x8016B498, one_player},   {0x801A4310, game_mode}, {0x8015CC90, saved_count},
      {0x8015CC78, saved_states}, {0x8030813C, file_record},  {0x80016C64, load_symbols}, {0x803087F4, nothing},
  };
  for (const auto& [a, f] : word_kind) bench.register_port(a, f, rk::r3);
  // These deliver their result in f1. Only the first pair spells out its type; the bare braces
  // after it rely on that.
  for (const auto& [a, f] : {std::pair<u32, rt::HostFn>{0x80309338, eye_distance}, {0x80369C50, top},
                             {0x80369D18, bottom}, {0x80369EB8, right}, {0x80369DE4, left}})
    bench.register_port(a, f, rk::f1);
  rt::Cpu& c = bench.cpu();
  constants(c);
  for (const Case& k : cases()) {
    scene(c);
    k.set(c);
    // r22 to r31 must survive a call under the PowerPC convention. Giving each its own pattern,
    // such as 0x5A5A0016 in r22, exposes one that is not restored or is swapped with another.
    for (u32 n = 22; n <= 31; ++n) c.regs.gpr[n] = 0x5A5A0000 + n;
    // The two halves differ, 127.5 and -227.25 for f27, so saving and restoring only the first
    // half can be noticed.
    for (u32 n = 27; n <= 31; ++n) c.regs.fpr[n] = {100.5 + n, -200.25 - n};
    // Clears carry and the sticky overflow flag, so no case starts with flags left by the one
    // before.
    c.regs.xer = 0;
    testing::expect_clean_check(bench, checked, k.name, kProc, {kGObj});
  }
  // Guards against a quiet pass: the tally for the proc must match the table size, so a case that
  // was not counted as checked fails the test.
  EXPECT_EQ(checked[kProc], cases().size());
}

INSTANTIATE_TEST_SUITE_P(FpModes, FirstViewerLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ty_toy_first_viewer_lockstep_test
