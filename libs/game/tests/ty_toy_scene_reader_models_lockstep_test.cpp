// The trophy scene's animation helpers, model proc, light chain, panel and
// background builds, base transitions, base choice, model slot and joint
// pose in lockstep against guest code written from their steps (the light
// chain block by block), the floating-point ones in both modes: start
// frames at the edges of single precision, trophy values that truncate,
// overflow or are NaN, orbit angles and distances at and beside their
// thresholds, and signed bytes at and above 0x80.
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

const korv::testing::GuestCode& guest_code_ty_toy_scene_reader_models_lockstep();

namespace korv::game::ty_toy_scene_reader_models_lockstep {
namespace {

namespace rk = rt::return_kind;

// Base of the canned answers. A slot used by answer<> takes three words: the first value, the
// calls so far and the step per call, so such slots sit 0x10 apart. The f1 and vector slots hold
// plain data instead and count nothing.
constexpr u32 kAnswers = 0x80B50000, kDisplay = 0x804A2AA8;

// Ruins what a PowerPC callee may legally change: f0 to f13, r0 and r3 to r12. r1 and r2 are
// skipped because they hold the stack pointer and the small-data base, which must survive a call.
// Code that wrongly keeps a value in a volatile register across a call then works on garbage.
void spoil(rt::Cpu& c) {
  for (u32 n = 0; n <= 13; ++n) c.regs.fpr[n] = {1e30 + n, -1e30 - n};
  for (u32 n = 0; n <= 12; ++n)
    if (n != 1 && n != 2) c.regs.gpr[n] = 0xBAD00000 + n;
  // An exclusive or flips the two highest and the two lowest condition fields whatever they held,
  // where a fixed value could happen to match. The four fields between them stay as they were.
  c.regs.cr ^= 0xFF0000FF;
}
void quiet(rt::Cpu& c) { spoil(c); }
// Answers r3 with the word at kAnswers + Slot, later calls adding the word
// at kAnswers + Slot + 8 once per earlier call.
template <u32 Slot>
void answer(rt::Cpu& c) {
  // The count is read before it is raised, so the first call adds nothing. With value 0x80B51000
  // and step 0x100 the calls answer 0x80B51000, 0x80B51100, 0x80B51200.
  const u32 n = rt::read32(c, kAnswers + Slot + 4);
  rt::write32(c, kAnswers + Slot + 4, n + 1);
  const u32 value = rt::read32(c, kAnswers + Slot) + n * rt::read32(c, kAnswers + Slot + 8);
  // The spoiling has to come before the result is stored, since it overwrites r3 too.
  spoil(c);
  c.regs.gpr[3] = value;
}
// A symbol look-up: none for a name 0, else as answer<Slot>.
template <u32 Slot>
void lookup(rt::Cpu& c) {
  // A name of 0 leaves the slot's count alone, so the next real name gets the answer it would have
  // had without the empty one before it.
  if (c.regs.gpr[4] == 0) {
    spoil(c);
    c.regs.gpr[3] = 0;
    return;
  }
  answer<Slot>(c);
}
// Answers f1 with the double at kAnswers + Slot.
template <u32 Slot>
void answer_f1(rt::Cpu& c) {
  const f64 v = std::bit_cast<f64>(rt::read64(c, kAnswers + Slot));
  spoil(c);
  // The second half of the register pair gets the negated value, so code that takes the wrong half
  // shows up by its sign.
  c.regs.fpr[1] = {v, -v};
}
// Three words into the vector at r4 from kAnswers + Slot.
template <u32 Slot>
void vector_r4(rt::Cpu& c) {
  // The copy runs before the spoiling because r4, the destination, is one of the registers
  // spoiled.
  for (u32 w = 0; w < 3; ++w) rt::write32(c, c.regs.gpr[4] + 4 * w, rt::read32(c, kAnswers + Slot + 4 * w));
  spoil(c);
}
// A light's position and interest from its words +0x20 and +0x30; the
// interest answers r3 = 1.
void light_position(rt::Cpu& c) {
  // The words come from the light itself, not from an answer slot, so asking about the wrong light
  // gives different numbers.
  for (u32 w = 0; w < 3; ++w) rt::write32(c, c.regs.gpr[4] + 4 * w, rt::read32(c, c.regs.gpr[3] + 0x20 + 4 * w));
  spoil(c);
}
void light_interest(rt::Cpu& c) {
  for (u32 w = 0; w < 3; ++w) rt::write32(c, c.regs.gpr[4] + 4 * w, rt::read32(c, c.regs.gpr[3] + 0x30 + 4 * w));
  spoil(c);
  c.regs.gpr[3] = 1;
}
// A light description loads to the light its word +0 names (0: none).
void load_light(rt::Cpu& c) {
  // r3 is both the description's address on entry and the result, so the light is read out before
  // the registers are spoiled.
  const u32 light = rt::read32(c, c.regs.gpr[3]);
  spoil(c);
  c.regs.gpr[3] = light;
}
void load_symbols(rt::Cpu& c) {
  // Two results come back: a fixed symbol address through the pointer in r4, and the archive in r3
  // from slot 0x70. That slot is read without counting, so repeated loads give the same archive.
  rt::write32(c, c.regs.gpr[4], 0x80B5F000);
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 0x70);
}

// One bench per test, with the guest code loaded and the callees replaced by the stubs above. The
// member order matters: c is bound to the processor inside bench, so bench must be constructed
// first.
struct Bench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c;
  Bench() : c(bench.cpu()) {
    bench.load(guest_code_ty_toy_scene_reader_models_lockstep());
    bench.register_unit("vantor/ty/toy");
    // Callees whose result the tests do not need. They still spoil the volatile registers, so a
    // caller cannot lean on anything left in them.
    for (const u32 a : {0x8036FB5Cu, 0x8036F8BCu, 0x80370928u, 0x80371F9Cu, 0x80371D9Cu, 0x8038FE24u, 0x803673D8u,
                        0x803656F8u, 0x80388220u, 0x803456A8u, 0x80390228u, 0x80390A70u, 0x8039069Cu, 0x8038FED4u,
                        0x80390CD4u, 0x8036F6B4u, 0x80016EFCu, 0x8036F934u, 0x80370780u})
      bench.register_port(a, quiet, rk::none);
    bench.register_port(0x80380358, lookup<0x00>, rk::r3);  // TUL_ArchiveGetPublicAddress
    bench.register_port(0x8000B09C, answer<0x10>, rk::r3);  // lb_8000B09C
    bench.register_port(0x803901F0, answer<0x20>, rk::r3);  // GObj_Create
    bench.register_port(0x80370E44, answer<0x30>, rk::r3);  // TUL_JObjLoadJoint
    bench.register_port(0x8038FD54, answer<0x40>, rk::r3);  // TUL_GObj_SetupProc
    bench.register_port(0x8001204C, answer<0x50>, rk::r3);  // lb_8001204C
    bench.register_port(0x8030813C, answer<0x60>, rk::r3);
    bench.register_port(0x80016C64, load_symbols, rk::r3);
    bench.register_port(0x803672DC, load_light, rk::r3);
    bench.register_port(0x80366D70, light_position, rk::none);
    bench.register_port(0x80366E38, light_interest, rk::r3);
    bench.register_port(0x803060BC, answer_f1<0x80>, rk::f1);
    // The two words form the double 2^52 + 2^31. An integer whose sign bit is flipped, placed as
    // the low word under 0x43300000, reads as 2^52 + 2^31 + n, and subtracting this constant
    // leaves n.
    rt::write32(c, 0x804DDCD0, 0x43300000);
    rt::write32(c, 0x804DDCD4, 0x80000000);
    put_single(0x804DDCD8, 4.5f);
    put_single(0x804DDCE0, -7.25f);
  }
  // Stores the bit pattern, so a NaN or a negative zero reaches guest memory unchanged.
  void put_single(u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
  // Stands in for the unit's own callees of the functions a test checks.
  void stand_in(u32 addr, rt::HostFn fn, rt::ReturnKind kind) { bench.register_port(addr, fn, kind); }
  // Also sets the slot's call count back to 0, so the next call gets the first value again.
  void answers(u32 slot, u32 value, u32 step = 0) {
    rt::write32(c, kAnswers + slot, value);
    rt::write32(c, kAnswers + slot + 4, 0);
    rt::write32(c, kAnswers + slot + 8, step);
  }
  // Reseeds the registers a callee must preserve before the check, each with a value built from
  // its own number. A register that is not restored, or is restored from another's save slot, is
  // then recognisable, and nothing left by an earlier case carries over.
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    for (u32 n = 14; n <= 31; ++n) c.regs.gpr[n] = 0x14000000 + n;
    for (u32 n = 14; n <= 31; ++n) c.regs.fpr[n] = {100.0 + n, -100.0 - n};
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

// The animation helper, the model proc, the model slot and the joint pose,
// with their callees stood in for.
TEST(TyToySceneReaderModelsLockstep, AnimationsModelProcSlotAndPose) {
  Bench b;
  rt::Cpu& c = b.c;
  // The step gives each named look-up its own address. With a joint and a shape name but no
  // material, the two answers are still 0x100 apart, because the empty name does not count.
  b.answers(0x00, 0x80B51000, 0x100);
  struct Anim {
    std::string what;
    u32 names[3], frame;
  };
  // A single has 24 significant bits: 2^24 + 1 rounds to 16777216 and 2^31 - 1 rounds up to
  // 2147483648, while -1 and -2^31 are exact. The name patterns mix 0 and real names so that
  // single steps are skipped.
  const std::vector<Anim> anims = {
      {"no names", {0, 0, 0}, 0},
      {"all names, frame -1", {0x80B52000, 0x80B52100, 0x80B52200}, 0xFFFFFFFF},
      {"material only, frame 2^24 + 1", {0, 0x80B52100, 0}, 16777217},
      {"joint and shape, frame -2^31", {0x80B52000, 0, 0x80B52200}, 0x80000000},
      {"frame 2^31 - 1", {0x80B52000, 0x80B52100, 0}, 0x7FFFFFFF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(anims, [&](const Anim& a) {
    b.check(a.what, 0x80306A48, {0x80B53000, a.names[0], a.names[1], a.names[2], 0x80B54000, a.frame});
  });

  constexpr u32 kGObj = 0x80B55000, kUser = 0x80B55100;
  rt::write32(c, kGObj + 40, 0x80B55200);
  rt::write32(c, 0x804D7838, 0x80B55300);
  struct Proc {
    std::string what;
    u32 user, running, left, show;
  };
  // A user word of 0 selects the looping rows, where slot 0x10 says whether the animation still
  // runs. The other rows use the count at +8 and the show word at +4. A show word of 0x80000000
  // has a low byte of 0, so a byte-wide test would take it for hidden, and a count of 0xFFFFFFFF
  // separates a signed comparison from an unsigned one.
  const std::vector<Proc> procs = {
      {"looping, still running", 0, 1, 0, 0},         {"looping, ended: restarted", 0, 0, 0, 0},
      {"timer of 3", kUser, 0, 3, 1},                 {"timer of 1", kUser, 0, 1, 0},
      {"timer out, shown", kUser, 0, 0, 0x80000000},  {"timer out, not shown", kUser, 0, 0, 0},
      {"timer below 0", kUser, 0, 0xFFFFFFFF, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(procs, [&](const Proc& p) {
    rt::write32(c, kGObj + 44, p.user);
    rt::write32(c, kUser + 4, p.show);
    rt::write32(c, kUser + 8, p.left);
    b.answers(0x10, p.running);
    b.check(p.what, 0x80306BB8, {kGObj});
  });

  constexpr u32 kSlot = 0x80B56000;
  b.answers(0x60, 0x80B57000);
  rt::write32(c, kAnswers + 0x70, 0x80B58000);
  for (const u32 archive : {0u, 0x80B59000u}) {
    // A load value of 0x100 is nonzero only outside its low byte, which tells a word test from a
    // byte test. The id moves with it: load 0 gives 0x12345, load 1 gives 0x1A345, whose low
    // halfword 0xA345 is negative as a signed number, and load 0x100 gives 0x812345.
    for (const u32 load : {0u, 1u, 0x100u}) {
      rt::write32(c, kSlot + 0x14, archive);
      b.check("slot, archive " + std::to_string(archive) + ", load " + std::to_string(load), 0x80308250,
              {kSlot, 0x12345 + (load << 15), load});
    }
  }

  struct Pose {
    std::string what;
    u32 id;
    f64 value;
  };
  // Ids 998 and 999 are the show and hide rows; other ids depend on the value answered from slot
  // 0x80. Truncation toward zero takes 0.99 and -0.5 to 0 and 1.5 to 1. 3e9 and -3e9 do not fit a
  // signed word, for which the PowerPC conversion gives 0x7FFFFFFF and 0x80000000, and a NaN also
  // gives 0x80000000.
  const std::vector<Pose> poses = {
      {"show", 998, 0},        {"hide", 999, 1},           {"value 0", 5, 0.0},          {"value 0.99", 5, 0.99},
      {"value 1", 5, 1.0},     {"value 1.5", 5, 1.5},      {"value -1", 5, -1.0},        {"value -0.5", 5, -0.5},
      {"value NaN", 5, std::nan("")}, {"value 3e9", 5, 3e9}, {"value -3e9", 5, -3e9}, {"value 2", 0x80000000, 2.0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(poses, [&](const Pose& p) {
    rt::write64(c, kAnswers + 0x80, std::bit_cast<u64>(p.value));
    // The status register keeps its exception bits until they are cleared, so without this the NaN
    // and overflow rows would leave marks for the rows after them.
    c.regs.fpscr = 0;
    b.check(p.what, 0x803083D8, {0x80B5A000, p.id});
  });
}

// The light chain over lists with animated lights, lights without an
// animation list, a light that does not load and no flag word.
TEST(TyToySceneReaderModelsLockstep, LightChain) {
  Bench b;
  rt::Cpu& c = b.c;
  constexpr u32 kRecord = 0x80B60000, kList = 0x80B61000, kFlag = 0x80B62000;
  rt::write32(c, 0x804D6ED4, kRecord);
  // Entries: description word +0 names the light, +4 the animation list.
  struct Light {
    // light is the address the description loads to, 0 for a load that fails. anims 0 gives the
    // entry no animation list, while anim 0 gives it a list whose first word is 0. decides is the
    // word stored 8 bytes into the animation.
    u32 light, anims, anim, decides;
  };
  struct Case {
    std::string what;
    std::vector<Light> lights;
    u32 flag;
  };
  const std::vector<Case> cases = {
      {"two lights, the first animated", {{0x80B63000, 1, 1, 5}, {0x80B63100, 1, 0, 0}}, kFlag},
      {"three lights, none animated, no flag", {{0x80B63000, 0, 0, 0}, {0x80B63100, 0, 0, 0}, {0x80B63200, 1, 1, 0}},
       0},
      {"a light that does not load, then two", {{0x80B63000, 1, 1, 1}, {0, 1, 1, 1}, {0x80B63200, 1, 1, 0x80000000},
                                                {0x80B63300, 0, 0, 0}},
       kFlag},
      {"the first does not load", {{0, 0, 0, 0}, {0x80B63100, 1, 1, 7}}, kFlag},
      {"an empty list", {}, kFlag},
  };
  for (const Case& k : cases) {
    for (u32 i = 0; i < k.lights.size(); ++i) {
      const Light& l = k.lights[i];
      const u32 entry = kList + 0x100 + 0x40 * i, desc = kList + 0x800 + 0x10 * i;
      rt::write32(c, kList + 4 * i, entry);
      rt::write32(c, entry, desc);
      rt::write32(c, desc, l.light);
      // Two different ways of having no animation: a null list pointer here, or a list that starts
      // with a null entry on the next line.
      rt::write32(c, entry + 4, l.anims ? entry + 0x10 : 0);
      rt::write32(c, entry + 0x10, l.anim ? entry + 0x20 : 0);
      rt::write32(c, entry + 0x28, l.decides);
      if (l.light) {
        // The link word at +12 starts as garbage, so a chain that never stores a light's link
        // keeps 0xEEEEEEEE there. The words planted from +0x20 on are the light's address plus an
        // index, which tells lights and components apart.
        rt::write32(c, l.light + 12, 0xEEEEEEEE);
        for (u32 w = 0; w < 6; ++w) rt::write32(c, l.light + 0x20 + 4 * w, l.light + w);
      }
    }
    // The terminator must be written for each case because the list memory is reused. The case
    // with four lights leaves a pointer at index 3, and the two-light case after it ends at index
    // 2, before that pointer. For the empty list the terminator is the first word.
    rt::write32(c, kList + 4 * u32(k.lights.size()), 0);
    // The eight bytes at +220 and the flag word start nonzero, so a stored 0 can be told from no
    // store.
    for (u32 i = 0; i < 8; ++i) rt::write8(c, kRecord + 220 + i, 0xAA);
    rt::write32(c, kFlag, 0x77777777);
    b.check(k.what, 0x80306EEC, {kList, k.flag});
  }
}

// The panel and background builds, the transition proc and the transition
// start, with the joint pose and the animation helper stood in for.
TEST(TyToySceneReaderModelsLockstep, PanelBackgroundsAndTransitions) {
  Bench b;
  rt::Cpu& c = b.c;
  // The pose and the animation helper have a test of their own above, so here they are reduced to
  // stubs that only spoil registers.
  b.stand_in(0x803083D8, quiet, rk::none);
  b.stand_in(0x80306A48, quiet, rk::none);
  constexpr u32 kModels = 0x80B70000;
  rt::write32(c, 0x804D6ED8, kModels);
  rt::write8(c, 0x804D7849, 0x97);
  for (u32 n = 0; n < 4; ++n) {
    rt::write32(c, 0x803FDEA0 + 4 * n, 0x80B71000 + 0x10 * n);
    // Three names per panel, 12 bytes a row. Panel 1, name 2 lies at 0x803FDF3C + 12 + 8 and holds
    // 0x80B72050. Panel 2 has three empty names, for which the look-up answers 0.
    for (u32 k = 0; k < 3; ++k) rt::write32(c, 0x803FDF3C + 12 * n + 4 * k, n == 2 ? 0 : 0x80B72000 + 0x10 * (3 * n + k));
  }
  // The substitute sprites: four linked sprite objects.
  rt::write32(c, 0x80B73000 + 40, 0x80B74000);
  // Each sprite points to the next at +4 and the fourth ends the chain with 0. The object at
  // 0x80B73000 reaches the first one through its word at +40.
  for (u32 s = 0; s < 4; ++s) rt::write32(c, 0x80B74000 + 0x100 * s + 4, s < 3 ? 0x80B74000 + 0x100 * (s + 1) : 0);
  for (u32 bg = 0; bg < 6; ++bg) {
    // Odd backgrounds have no name of their own, so the look-up stub answers 0 for them whatever
    // the slot holds.
    rt::write32(c, 0x803FDEBC + 4 * bg, bg % 2 ? 0 : 0x80B75000 + 0x10 * bg);
    for (u32 k = 0; k < 3; ++k)
      rt::write32(c, 0x803FDFA8 + 12 * bg + 4 * k, bg == 2 ? 0 : 0x80B76000 + 0x10 * (3 * bg + k));
  }
  struct Build {
    std::string what;
    u32 addr, index, archive, old, substitutes, found;
  };
  const std::vector<Build> builds = {
      {"panel 1, replacing", 0x80307470, 1, 0x80B77000, 0x80B78000, 0, 0x80B79000},
      {"panel 2, no animations named", 0x80307470, 2, 0x80B77000, 0, 0, 0x80B79000},
      {"panel missing", 0x80307470, 3, 0x80B77000, 0x80B78000, 0, 0},
      {"panel, no archive", 0x80307470, 0, 0, 0, 0, 0x80B79000},
      {"background 0 with substitutes", 0x803075E8, 0, 0x80B77000, 0x80B78000, 0x80B7A000, 0x80B79000},
      {"background 2, no animations", 0x803075E8, 2, 0x80B77000, 0, 0, 0x80B79000},
      {"background 1, substitute 0", 0x803075E8, 1, 0x80B77000, 0x80B78000, 0x80B7A000, 0},
      {"background 3, substitute 0", 0x803075E8, 3, 0x80B77000, 0, 0x80B7A000, 0},
      {"background 5, substitute 2", 0x803075E8, 5, 0x80B77000, 0, 0x80B7A000, 0},
      {"background 4 missing", 0x803075E8, 4, 0x80B77000, 0x80B78000, 0, 0},
      {"background 1 without substitutes", 0x803075E8, 1, 0x80B77000, 0, 0, 0},
      {"background, no archive", 0x803075E8, 0, 0, 0, 0, 0x80B79000},
  };
  for (const Build& k : builds) {
    // The old model goes into both words, so a row need not say which of the two its build
    // replaces.
    rt::write32(c, kModels + 0, k.old);
    rt::write32(c, kModels + 4, k.old);
    rt::write32(c, kModels + 8, 0x80B73000);
    rt::write32(c, kModels + 0x50, k.archive);
    rt::write32(c, kModels + 0x54, k.substitutes);
    // Every build starts from the same sprite words, so a change made by one row cannot pass for
    // the work of the next.
    for (u32 s = 0; s < 4; ++s) rt::write32(c, 0x80B74000 + 0x100 * s + 0x40, 0x11);
    // The model first, then its animations: missing ones where the index is 2.
    b.answers(0x00, k.found, k.found ? 0x100 : 0);
    b.answers(0x20, 0x80B7B000);
    b.answers(0x30, 0x80B7C000);
    b.answers(0x40, 0x80B7D000);
    b.check(k.what, k.addr, {k.index});
  }

  // The base transition record.
  constexpr u32 kGObj = 0x80B7E000;
  rt::write32(c, kDisplay, kGObj);
  rt::write32(c, kDisplay + 4, 0x80B7E100);
  rt::write32(c, kDisplay + 8, 0x80B7E200);
  rt::write32(c, 0x804D6EC8, 0x80B7E300);
  struct Fade {
    std::string what;
    u8 selector, countdown, target;
  };
  // The count and the look are signed bytes: 0x80 is -128 and so ends the fade, where an unsigned
  // reading would go on counting from 128. 0x81 likewise reads as -127.
  const std::vector<Fade> fades = {{"counting, selector 0", 0, 10, 2}, {"counting, selector 1", 1, 1, 1},
                                   {"ending in look 1", 0, 0, 1},      {"ending in look 2", 1, 0, 2},
                                   {"a negative count ends", 0, 0x80, 1}, {"look byte 0x81", 1, 0, 0x81}};
  for (const Fade& k : fades) {
    rt::write8(c, kDisplay + 14, k.selector);
    rt::write8(c, kDisplay + 15, k.countdown);
    rt::write8(c, kDisplay + 16, k.target);
    b.check("fade proc, " + k.what, 0x80307E84, {kGObj});
  }
  struct Start {
    std::string what;
    u32 mode, animate;
    u8 selector, countdown, current;
  };
  // Modes are compared with a sign-extended byte, so a current look of 0x81 equals mode 0xFFFFFF81
  // and not 0x81. A count of 0xFF is -1, still nonzero and so still a fade under way. An animate
  // value of 0 selects the rows posed at the end.
  const std::vector<Start> starts = {
      {"look 1 from look 2", 1, 1, 0, 0, 2},         {"look 2 from look 1, selector 1", 2, 1, 1, 0, 1},
      {"look already current", 1, 1, 0, 0, 1},        {"during a fade", 2, 1, 0, 3, 1},
      {"during a fade, negative count", 2, 0, 0, 0xFF, 1},
      {"posed at the end of look 2", 2, 0, 1, 0, 1},  {"posed at the end of look 1", 1, 0, 0, 0, 1},
      {"current byte 0x81 against mode 0xFFFFFF81", 0xFFFFFF81, 1, 0, 0, 0x81},
  };
  for (const Start& k : starts) {
    rt::write8(c, kDisplay + 14, k.selector);
    rt::write8(c, kDisplay + 15, k.countdown);
    // 0x33 is the low byte of none of the modes used, so a stored target is visible.
    rt::write8(c, kDisplay + 16, 0x33);
    rt::write8(c, kDisplay + 17, k.current);
    b.check("fade start, " + k.what, 0x80307F64, {k.mode, k.animate});
  }
}

// The base choice from the camera, in both floating-point modes, with the
// transition start and the distance stood in for.
TEST(TyToySceneReaderModelsLockstep, BaseChoice) {
  Bench b;
  rt::Cpu& c = b.c;
  b.stand_in(0x80307F64, quiet, rk::none);
  b.stand_in(0x80309338, answer_f1<0x90>, rk::f1);
  b.stand_in(0x803686AC, vector_r4<0xA0>, rk::none);
  b.stand_in(0x80368784, vector_r4<0xB0>, rk::none);
  constexpr u32 kViewer = 0x80B80000;
  rt::write32(c, 0x804D6E68, kViewer);
  rt::write32(c, kDisplay + 4, 0x80B81000);
  rt::write32(c, kDisplay + 8, 0x80B82000);
  const f32 nan = std::nanf("");
  struct Case {
    std::string what;
    f32 angle;
    f64 distance;
    f32 eye_y;
  };
  // The rows sit on both sides of each limit. 24.999998 is the single just below 25, and 15.000001
  // stays above 15 even when rounded to single. Negative zero compares equal to zero, and every
  // ordered comparison with a NaN is false, so a condition turned around, such as "not below" for
  // "at or above", takes the other branch.
  const std::vector<Case> cases = {
      {"angle 25", 25.0f, 99, 1},           {"angle just below 25, near", 24.999998f, 15.0, 1},
      {"angle -3, at 15", -3.0f, 15.0, 1},  {"angle -3, beyond 15", -3.0f, 15.000001, 1},
      {"angle -3.5", -3.5f, 0, 1},          {"angle 10, far", 10.0f, 20, 1},
      {"angle 9.9, eye at 0", 9.9f, 20, 0.0f}, {"angle 9.9, eye at -0", 9.9f, 20, -0.0f},
      {"angle 9.9, eye below", 9.9f, 20, -0.1f}, {"NaN angle", nan, 0, 1},
      {"NaN eye", 5.0f, 20, nan},           {"NaN distance", 0.0f, std::nan(""), 1},
      {"infinite angle", -INFINITY, 0, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.put_single(kViewer + 0x18, k.angle);
    rt::write64(c, kAnswers + 0x90, std::bit_cast<u64>(k.distance));
    // Slot 0xB0 feeds a three-word vector, so +4 is its middle component; the other two stay as
    // they are in all cases.
    b.put_single(kAnswers + 0xB4, k.eye_y);
    // 0x7F is neither of the selectors 0 and 1, so a selector the code stores is distinguishable
    // from the one planted.
    rt::write8(c, kDisplay + 14, 0x7F);
    c.regs.fpscr = 0;
    b.check(k.what, 0x80308DC8, {0x80B83000});
  });
}

}  // namespace
}  // namespace korv::game::ty_toy_scene_reader_models_lockstep
