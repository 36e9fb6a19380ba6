// The trophy fall's procs in lockstep against guest code written from their
// steps, in both floating-point modes: the layer proc over the fade and
// trail counters (signed compares, clamps, index flips, wraps), the scene
// model proc, the descent over NaN, infinite and equal heights, the fighter
// set-up's rescale (a zero, tiny or NaN current scale, the kind's entry) with
// and without a partner, and the model camera's end at equal frames
// (signed zeros, NaN).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs five trophy fall procs through a lockstep bench, which checks them against guest code over
// tables of edge-case inputs. The fixture loads that guest code, registers the unit and answers
// its callees with small functions that draw on guest memory or answer slots. A test writes its
// inputs to guest globals and to a few object blocks at fixed addresses, then calls check with the
// proc's address and arguments. Cases within a test share one fixture and run in both
// floating-point modes, so a case has to write all of its varying inputs again.
const korv::testing::GuestCode& guest_code_gm_trophy_fall_procs_lockstep();

namespace korv::game::gm_trophy_fall_procs_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kLayerProc = 0x801A6664, kSceneProc = 0x801A6844, kDescent = 0x801A6868, kFighter = 0x801A68D8,
              kModelCamera = 0x801A6B6C;
constexpr u32 kGObj = 0x80A00000, kJoint = 0x80A00100, kFighterLayer = 0x80A00200, kTrailLayer = 0x80A00400;
constexpr u32 kCamera = 0x80A00600, kAnim = 0x80A00700, kEntity = 0x80A00800, kPartner = 0x80A00900;
// kKinds holds three words, at 0x80A10010 to 0x80A10018. The count at 0x80A10020 indexes them and
// must be zeroed before a run that asks for kinds.
constexpr u32 kCoords = 0x80A10000, kKinds = 0x80A10010, kKindCount = 0x80A10020, kCurrentScale = 0x80A10024;
constexpr u32 kEntitySlot = 3, kPartnerSlot = 4, kCostumeSlot = 2;

// The sprite made on a layer lies 0x100 past the layer's GObj.
void add_sprite(rt::Cpu& c) {
  // Taken before lk::stand_in runs, so the answer does not depend on what that leaves in r3. The
  // fighter layer at 0x80A00200 thus gets its sprite at 0x80A00300.
  const u32 layer = c.regs.gpr[3];
  lk::stand_in<0x803A477C, 6>(c);
  c.regs.gpr[3] = layer + 0x100;
}
void load_coords(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x800326CC, 2>(c);
  // Copied as raw words, so a NaN or negative zero coordinate reaches the caller with its bits
  // intact.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, out + 4 * i, rt::read32(c, kCoords + 4 * i));
}
// Call n answers word n of kKinds. The count is kept in guest memory instead of a C++ variable, so
// the sequence follows from the memory a run starts with.
void character_kind(rt::Cpu& c) {
  lk::stand_in<0x801BEFB0, 0>(c);
  const u32 n = rt::read32(c, kKindCount);
  rt::write32(c, kKindCount, n + 1);
  c.regs.gpr[3] = rt::read32(c, kKinds + 4 * n);
}
void current_scale(rt::Cpu& c) {
  lk::stand_in<0x80032BB0, 1>(c);
  const f64 s = f64(std::bit_cast<f32>(rt::read32(c, kCurrentScale)));
  // A single widened to double in both halves of f1.
  c.regs.fpr[1] = {s, s};
}

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct TrophyFallProcsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TrophyFallProcsLockstep() {
    bench.load(guest_code_gm_trophy_fall_procs_lockstep());
    bench.register_unit("vantor/gm/gmregtyfall");
    bench.register_port(0x80370928, lk::stand_in<0x80370928, 1>, rk::none);
    bench.register_port(0x803A4740, lk::stand_in<0x803A4740, 1>, rk::none);
    bench.register_port(0x803A477C, add_sprite, rk::r3);
    bench.register_port(0x800326CC, load_coords, rk::none);
    bench.register_port(0x80032A04, lk::stand_in<0x80032A04, 2, 0, 0, false, 4>, rk::none);
    bench.register_port(0x801A4B90, lk::stand_in<0x801A4B90, 0>, rk::r3);
    // The address is a loop variable here and cannot be a template argument, so these eight
    // callees share one function instantiated with address 0.
    for (const u32 t : {0x8000FCDCu, 0x80041C78u, 0x80266FA8u, 0x80266FCCu, 0x8022524Cu, 0x8005B4B8u, 0x800BEB28u,
                        0x801A7B00u})
      bench.register_port(t, lk::stand_in<0, 0>, rk::none);
    bench.register_port(0x80028B9C, lk::stand_in<0x80028B9C, 1>, rk::none);
    bench.register_port(0x801C0378, lk::stand_in<0x801C0378, 1>, rk::none);
    bench.register_port(0x802251E8, lk::stand_in<0x802251E8, 2>, rk::none);
    bench.register_port(0x8006737C, lk::stand_in<0x8006737C, 1>, rk::none);
    bench.register_port(0x801BEFB0, character_kind, rk::r3);
    bench.register_port(0x80036E20, lk::stand_in<0x80036E20, 3>, rk::none);
    bench.register_port(0x80036CF0, lk::stand_in<0x80036CF0, 1>, rk::none);
    bench.register_port(0x800323A0, lk::stand_in<0x800323A0, 2>, rk::none);
    bench.register_port(0x801BEFD0, lk::stand_in<0x801BEFD0, 0, kCostumeSlot>, rk::r3);
    bench.register_port(0x80033208, lk::stand_in<0x80033208, 2>, rk::none);
    bench.register_port(0x800334CC, lk::stand_in<0x800334CC, 2>, rk::none);
    bench.register_port(0x8003254C, lk::stand_in<0x8003254C, 2>, rk::none);
    bench.register_port(0x80033094, lk::stand_in<0x80033094, 1, 0, 1, true>, rk::none);
    bench.register_port(0x80032768, lk::stand_in<0x80032768, 2, 0, 0, false, 4>, rk::none);
    bench.register_port(0x80036F34, lk::stand_in<0x80036F34, 2>, rk::none);
    bench.register_port(0x80034110, lk::stand_in<0x80034110, 1, kEntitySlot>, rk::r3);
    bench.register_port(0x8000BA0C, lk::stand_in<0x8000BA0C, 1, 0, 1, true>, rk::none);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::r3);
    bench.register_port(0x8003418C, lk::stand_in<0x8003418C, 2, kPartnerSlot>, rk::r3);
    bench.register_port(0x80032BB0, current_scale, rk::f1);
    bench.register_port(0x80032C38, lk::stand_in<0x80032C38, 1, 0, 1, true>, rk::none);
    bench.register_port(0x80367AB8, lk::stand_in<0x80367AB8, 1>, rk::none);
    bench.register_port(0x80031EBC, lk::stand_in<0x80031EBC, 1>, rk::none);
    bench.register_port(0x80390228, lk::stand_in<0x80390228, 1>, rk::none);
    bench.register_port(0x8022F0F0, lk::stand_in<0x8022F0F0, 1>, rk::none);
    bench.register_port(0x8037F1B0, lk::stand_in<0x8037F1B0, 1>, rk::none);
    // Objects keep their attached tree or camera at offset 0x28. The model camera test replaces
    // this joint with a camera.
    rt::write32(cpu(), kGObj + 0x28, kJoint);
    rt::write32(cpu(), 0x804D6754, kFighterLayer);
    rt::write32(cpu(), kFighterLayer + 0x28, 0x80A00280);
    rt::write32(cpu(), 0x804D677C, kTrailLayer);
    rt::write32(cpu(), kTrailLayer + 0x28, 0x80A00480);
    rt::write32(cpu(), 0x804D4278, 0x91A2F344);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    // The call log is emptied per check, so calls logged for an earlier case cannot count towards
    // this one.
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(TrophyFallProcsLockstep, LayerProcCountersAndSprites) {
  struct Case {
    std::string what;
    u32 fighter_captured, fade, fighter_index, screen_captured, wait, alpha, trail_index;
  };
  // 800 and 7 are the values OnEnter leaves in the fade and wait words. Values with the top bit
  // set separate signed from unsigned compares: 0xFFFFFFFB is -5 signed but over four billion
  // unsigned, and 0xFFFFFF9C is -100. The flags 0x80000000 and 0x00010000 are nonzero only in
  // their upper half, so testing just the low byte or halfword would miss them.
  const std::vector<Case> cases = {
      {"no copies yet", 0, 800, 0, 0, 7, 0, 0},
      {"fading by six", 1, 800, 0, 0, 7, 0, 0},
      {"last step of six", 1, 261, 1, 0, 7, 0, 0},
      {"first step of three", 0x80000000, 256, 2, 0, 7, 0, 0},
      {"clamped to zero", 1, 2, 0, 0, 7, 0, 0},
      {"stays at zero", 1, 0, 1, 0, 7, 0, 0},
      {"negative level", 1, 0xFFFFFFFB, 0, 0, 7, 0, 0},
      {"lowest level wraps", 1, 0x80000000, 0, 0, 7, 0, 0},
      {"trail waiting", 0, 800, 0, 1, 3, 40, 1},
      {"trail wait below zero", 0, 800, 0, 1, 0xFFFFFFFF, 40, 1},
      {"trail rebuilt", 0, 800, 0, 1, 0, 0, 0},
      {"trail clamped", 1, 300, 1, 0x00010000, 0, 185, 1},
      {"trail at its top", 1, 255, 0, 1, 0, 190, 5},
      {"trail above its top", 1, 255, 0, 1, 0, 250, 0},
      {"trail negative", 1, 255, 0, 1, 0, 0xFFFFFF9C, 0},
      {"trail lowest", 1, 255, 0, 1, 0, 0x80000000, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), 0x804D6758, k.fighter_captured);
    rt::write32(cpu(), 0x804D6750, k.fade);
    rt::write32(cpu(), 0x804D675C, k.fighter_index);
    rt::write32(cpu(), 0x804D6780, k.screen_captured);
    rt::write32(cpu(), 0x804D6790, k.wait);
    rt::write32(cpu(), 0x804D6794, k.alpha);
    rt::write32(cpu(), 0x804D6784, k.trail_index);
    // Both sprites are refilled per case, so a field the proc leaves alone holds a known pattern
    // instead of an earlier case's store. The two patterns differ, which tells a store to the
    // wrong layer's sprite apart.
    for (u32 o = 0; o < 0x40; o += 4) {
      rt::write32(cpu(), kFighterLayer + 0x100 + o, 0xEEEEEEEE);
      rt::write32(cpu(), kTrailLayer + 0x100 + o, 0xDDDDDDDD);
    }
    check(k.what, kLayerProc, {kGObj});
  });
}

TEST_F(TrophyFallProcsLockstep, SceneModelProcAdvancesItsTree) { check("scene model", kSceneProc, {kGObj}); }

TEST_F(TrophyFallProcsLockstep, DescentStepsFromAnOrderedCompare) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  struct Case {
    std::string what;
    f32 start, stop, y;
  };
  // An ordered compare is false when either side is NaN. 9.999999f is the single just below 10,
  // while -0.0f and 0.0f compare equal. 2^24 - 0.3 rounds back to 16777216 in single precision,
  // and 1.0e-38f is denormal, being under the smallest normal single of about 1.18e-38.
  const std::vector<Case> cases = {
      {"far above", 16777216.0f, 0.3f, 1000.5f},   {"at the stop", 1.0e-3f, 123.456f, 123.456f},
      {"just below", 100.0f, 10.0f, 9.999999f},     {"NaN height", 100.0f, 10.0f, nan},
      {"NaN stop", 100.0f, nan, 50.0f},             {"NaN start", nan, 10.0f, 50.0f},
      {"infinite height", 100.0f, 10.0f, inf},      {"infinite start", inf, 10.0f, 50.0f},
      {"tiny difference", 1.0e-38f, 0.0f, 1.0f},    {"negative zero stop", 5.0f, -0.0f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), 0x803DB2CC, bits(k.start));
    rt::write32(cpu(), 0x803DB2D8, bits(k.stop));
    // The outer coordinates differ from the height and from each other, so reading the wrong one
    // changes the result.
    rt::write32(cpu(), kCoords, bits(-5.5f));
    rt::write32(cpu(), kCoords + 4, bits(k.y));
    rt::write32(cpu(), kCoords + 8, bits(8.25f));
    check(k.what, kDescent, {kGObj});
  });
}

TEST_F(TrophyFallProcsLockstep, FighterSetUpAndRescale) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    std::string what;
    u32 kinds[3], partner;
    f32 numerator, part_scale, current, entry;
  };
  // The new scale is (numerator / current) * entry. A zero current scale gives 1 / 0 = infinity,
  // then infinity * 2; the negative zero case gives -1 / -0 = +infinity, and times 0 that is NaN.
  // For 1.0e-39f the quotient overflows a single, so the later factor 1.0e-10f cannot bring it
  // back.
  const std::vector<Case> cases = {
      {"no partner", {5, 6, 7}, 0, 1.5f, 0.375f, 0.7f, 1.1f},
      {"partner", {5, 6, 7}, kPartner, 1.0f, 2.0f, 3.0f, 10.0f},
      {"zero current scale", {0, 0, 0}, 0, 1.0f, 0.5f, 0.0f, 2.0f},
      {"negative zero current scale", {1, 1, 1}, kPartner, -1.0f, 0.5f, -0.0f, 0.0f},
      {"tiny current scale", {2, 3, 32}, 0, 1.0f, 0.5f, 1.0e-39f, 1.0e-10f},
      {"NaN current scale", {4, 4, 4}, kPartner, 1.0f, nan, nan, 1.0f},
      {"odd numerator", {9, 10, 11}, 0, 0.9f, 1.0e-3f, 1.3f, 2.7f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu(), kKinds + 4 * i, k.kinds[i]);
    rt::write32(cpu(), kKindCount, 0);
    // The third kind answered picks the table entry. Kind 32 lands at 0x803DB2EC + 128 =
    // 0x803DB36C.
    rt::write32(cpu(), 0x803DB2EC + 4 * k.kinds[2], bits(k.entry));
    rt::write32(cpu(), 0x804DAA0C, bits(k.numerator));
    rt::write32(cpu(), 0x804DAA14, bits(k.part_scale));
    rt::write32(cpu(), kCurrentScale, bits(k.current));
    rt::write32(cpu(), 0x804D6744, 0x80A20000);
    lk::set_answer(cpu(), kEntitySlot, kEntity);
    // A partner of 0 means the look-up finds no second entity, so the words at kPartner play no
    // part in that case.
    lk::set_answer(cpu(), kPartnerSlot, k.partner);
    // The top bit of the byte is set, so sign extension would turn 0x83 into 0xFFFFFF83.
    lk::set_answer(cpu(), kCostumeSlot, 0x83);
    rt::write32(cpu(), kEntity + 0x28, 0x80A00880);
    rt::write32(cpu(), kPartner + 0x28, 0x80A00980);
    // The set-up saves f31 and r31 in its frame; known values make those saves comparable.
    cpu().regs.fpr[31] = {1.375, -2.5};
    cpu().regs.gpr[31] = 0x31313131;
    check(k.what, kFighter, {});
  });
}

TEST_F(TrophyFallProcsLockstep, ModelCameraEndsOnlyAtAnEqualFrame) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    std::string what;
    f32 now, end;
  };
  // The end test is equality and nothing wider: 241 against 240 does not end, NaN equals nothing,
  // and -0.0f equals 0.0f.
  const std::vector<Case> cases = {{"running", 239.0f, 240.0f}, {"last frame", 240.0f, 240.0f},
                                   {"signed zeros", -0.0f, 0.0f}, {"NaN now", nan, 240.0f},
                                   {"NaN end", 240.0f, nan},     {"past the end", 241.0f, 240.0f}};
  rt::write32(cpu(), kCamera + 0x84, kAnim);
  rt::write32(cpu(), kGObj + 0x28, kCamera);
  // The trophy, the scene model and the three sprite layers, given distinct addresses so that a
  // mix-up shows.
  const u32 objects[5] = {0x804D6768, 0x804D6778, 0x804D6754, 0x804D676C, 0x804D677C};
  for (u32 i = 0; i < 5; ++i) rt::write32(cpu(), objects[i], 0x80A30000 + 0x100 * i);
  const u32 images[4] = {0x80480964, 0x8048097C, 0x80480994, 0x804809AC};
  for (u32 i = 0; i < 4; ++i) rt::write32(cpu(), images[i], 0x80A40000 + 0x10 * i);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kAnim + 4, bits(k.now));
    rt::write32(cpu(), kAnim + 0xC, bits(k.end));
    check(k.what, kModelCamera, {kGObj});
  });
}

}  // namespace
}  // namespace korv::game::gm_trophy_fall_procs_lockstep_test
