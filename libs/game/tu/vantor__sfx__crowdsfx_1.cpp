// The crowd's triggers that fighter code calls: a launch, a hit, a fall near
// the bottom of the stage or a move near its side bounds, each sorted into a
// reaction level by the crowd configuration's thresholds.
#include "game/port.h"
#include "game/records/crowd_sound.h"
#include "game/records/stage_collision_globals.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"

namespace korv::game::tu::u_vantor_sfx_crowdsfx_1 {
namespace {

namespace at {
constexpr u32 ftLib_FindBySpawnNum = 0x8008741C;
constexpr u32 ftLib_GetCrowdKnockback = 0x80087454;
constexpr u32 un_80321C70 = 0x80321C70;
constexpr u32 un_80321CA4 = 0x80321CA4;
constexpr u32 un_80321D30 = 0x80321D30;
constexpr u32 un_8032201C = 0x8032201C;
constexpr u32 un_80322258 = 0x80322258;
constexpr u32 un_80322298 = 0x80322298;
constexpr u32 un_803222EC = 0x803222EC;
constexpr u32 un_80322314 = 0x80322314;
constexpr u32 un_8032233C = 0x8032233C;
constexpr u32 un_803224DC = 0x803224DC;
constexpr u32 un_80322598 = 0x80322598;
}  // namespace at

namespace cs = crowd_sound;
namespace cc = crowd_sound::config;

constexpr u32 kLiveBottom = stage_collision::liveBox + 4;
constexpr u32 kLiveLeft = stage_collision::liveBox + 8;
constexpr u32 kLiveRight = stage_collision::liveBox + 12;
// Compared with >= in un_8032233C against the credited fighter's own crowd knockback, so exactly
// 3.0 already counts as launched.
constexpr f64 kCreditedLaunch = 3.0;
constexpr u32 kLevel1Cheer = 326, kLevel2Cheer = 325, kLevel3Cheer = 324;

u32 config(Cpu& cpu) { return rt::read32(cpu, cs::gCrowdConfig); }
f64 config_f32(Cpu& cpu, u32 field) { return f32_at(cpu, config(cpu) + field); }
// Fills both halves of f1, the register where the strength-taking calls here and un_80321D30
// expect their argument.
void set_f1(Cpu& cpu, f64 v) { cpu.regs.fpr[1] = {v, v}; }

// Both comparisons are strict, so a position exactly on a margin line is not near the side. With
// bounds of -200 and 200 and a margin of 30, -171 and 171 pass while -170 and 170 do not.
bool near_side(Cpu& cpu, f64 x) {
  const f64 margin = config_f32(cpu, cc::side_margin);
  if (fcmp_less(cpu.regs, x, ppc::fadds(f32_at(cpu, kLiveLeft), margin))) return true;
  return fcmp_greater(cpu.regs, x, ppc::fsubs(f32_at(cpu, kLiveRight), margin));
}

void un_80322258(Cpu& cpu) { cpu.regs.gpr[3] = near_side(cpu, cpu.regs.fpr[1].ps0) ? 1 : 0; }

// Tested from the top threshold down, so the first match is the highest level and a strength equal
// to a threshold reaches it. Below level1 the answer is 0, which un_8032233C takes as no event at
// all.
void un_80322298(Cpu& cpu) {
  const f64 k = cpu.regs.fpr[1].ps0;
  u32 level = 0;
  if (fcmp_greater_or_equal(cpu.regs, k, config_f32(cpu, cc::level3)))
    level = 3;
  else if (fcmp_greater_or_equal(cpu.regs, k, config_f32(cpu, cc::level2)))
    level = 2;
  else if (fcmp_greater_or_equal(cpu.regs, k, config_f32(cpu, cc::level1)))
    level = 1;
  cpu.regs.gpr[3] = level;
}

// f1 is both the input and the result: when b lies outside the open range, or on one of its ends,
// f1 is left alone and the caller gets a back unscaled.
void un_803222EC(Cpu& cpu) {
  const f64 a = cpu.regs.fpr[1].ps0, b = cpu.regs.fpr[2].ps0;
  if (fcmp_greater(cpu.regs, b, config_f32(cpu, cc::scale_above)) &&
      fcmp_less(cpu.regs, b, config_f32(cpu, cc::scale_below)))
    set_f1(cpu, ppc::fmuls(a, config_f32(cpu, cc::scale_factor)));
}

// Unlike un_80321C70 this has no lower bound on the repetition, so even a chant's opening can be
// marked. The sound is not cut here: un_80321A00 acts on the flags once the chant channel is
// silent, and stop_cheer makes it play its stop cheer as well.
void un_80322314(Cpu& cpu) {
  const u32 s = rt::read32(cpu, cs::crowdsfx_ptr);
  if (i32(rt::read32(cpu, s + cs::chant_count)) < i32(rt::read32(cpu, config(cpu) + cc::chant_repeats))) {
    rt::write32(cpu, s + cs::chant_stop, 1);
    rt::write32(cpu, s + cs::stop_cheer, 1);
  }
}

// A launch of fighter B credited to fighter A: a hit reaction when A itself
// was launched hard or A was credited a moment ago, else a cheer by level.
void un_8032233C(Cpu& cpu) {
  constexpr u32 self = at::un_8032233C;
  const u32 a = cpu.regs.gpr[3], b = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 s = rt::read32(cpu, cs::crowdsfx_ptr);
  const u32 ga = call_from<self, at::ftLib_FindBySpawnNum, 0>(cpu, {a});
  const u32 gb = call_from<self, at::ftLib_FindBySpawnNum, 1>(cpu, {b});
  call_from<self, at::ftLib_GetCrowdKnockback, 0>(cpu, {gb});
  // k is kept because later calls overwrite f1; un_80322298 just below still reads the same value
  // straight from the register, so no call may come between.
  const f64 k = cpu.regs.fpr[1].ps0;
  const u32 level = call_from<self, at::un_80322298>(cpu);
  // Leaving here keeps the last-hit fields untouched, so a launch too weak for a level neither
  // restarts nor ends the repeat window.
  if (level == 0) return;
  // The test for 0 comes first, so the knockback of A is asked for only when the lookup found a
  // fighter.
  const bool launched = ga != 0 && [&] {
    call_from<self, at::ftLib_GetCrowdKnockback, 1>(cpu, {ga});
    return fcmp_greater_or_equal(cpu.regs, cpu.regs.fpr[1].ps0, kCreditedLaunch);
  }();
  if (launched) {
    // f1 may hold A's own knockback by now, so B's strength has to be put back before un_80321D30
    // reads it.
    set_f1(cpu, ppc::to_single(k));
    call_from<self, at::un_80321D30, 0>(cpu, {a});
  } else if (rt::read32(cpu, s + cs::last_hit_spawn) == a &&
             fcmp_greater(cpu.regs, config_f32(cpu, cc::repeat_window),
                          ppc::to_single(f64(i32(rt::read32(cpu, s + cs::frames_since_hit)))))) {
    // A repeat within the window reacts to the stronger of the two launches: after 2.5, a launch
    // of 1.8 is passed on as 2.5. Only k is stored at the end, so a third launch is compared with
    // 1.8.
    const f64 last = f32_at(cpu, s + cs::last_hit_strength);
    set_f1(cpu, ppc::to_single(fcmp_greater(cpu.regs, k, last) ? k : last));
    call_from<self, at::un_80321D30, 1>(cpu, {a});
  } else if (level == 1) {
    call_from<self, at::un_80321CA4, 0>(cpu, {kLevel1Cheer});
  } else if (level == 2) {
    call_from<self, at::un_80321CA4, 1>(cpu, {kLevel2Cheer});
    // At level 2 the chant is asked to stop only if the launched fighter is the chanted one; level
    // 3 asks whoever was launched. un_80321C70 still checks the repetition count.
    if (rt::read32(cpu, s + cs::chant_spawn) == b) call_from<self, at::un_80321C70, 0>(cpu);
  } else if (level == 3) {
    call_from<self, at::un_80321CA4, 2>(cpu, {kLevel3Cheer});
    call_from<self, at::un_80321C70, 1>(cpu);
  }
  // Reset only after the branches above have read the old values; fn_803219AC then counts the
  // frames up again.
  rt::write32(cpu, s + cs::frames_since_hit, 0);
  rt::write32(cpu, s + cs::last_hit_spawn, a);
  store_f32(cpu, s + cs::last_hit_strength, k);
}

void un_803224DC(Cpu& cpu) {
  constexpr u32 self = at::un_803224DC;
  const u32 v = cpu.regs.gpr[3];
  const f64 x = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  // The level comes from f2 while the position came in f1, so x must be saved before this line
  // overwrites it.
  cpu.regs.fpr[1].ps0 = cpu.regs.fpr[2].ps0;  // fmr
  const u32 level = call_from<self, at::un_80322298>(cpu);
  if (!near_side(cpu, x)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // r3 is left as un_8032201C sets it: 0 for level 0, otherwise 1.
  call_from<self, at::un_8032201C>(cpu, {v, level});
}

// A fall below the stage's bottom: the deeper, the higher the level.
void un_80322598(Cpu& cpu) {
  constexpr u32 self = at::un_80322598;
  const u32 v = cpu.regs.gpr[3];
  const f64 y = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const f64 bottom = f32_at(cpu, kLiveBottom);
  // Accepts y strictly below the bottom and down to bottom + lowest_height inclusive.
  // lowest_height must therefore be negative for any position to pass.
  if (fcmp_less_or_equal(cpu.regs, bottom, y) ||
      fcmp_greater(cpu.regs, ppc::fadds(config_f32(cpu, cc::lowest_height), bottom), y)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The line nearest the bottom is tested first. With bottom -100 and heights -20 for level 3, -50
  // for level 2 and -80 for the lowest, y = -110 gives 3, -130 gives 2, -160 gives 1, and -190 was
  // already turned away above.
  u32 level = 1;
  if (fcmp_less(cpu.regs, ppc::fadds(config_f32(cpu, cc::level3_height), bottom), y))
    level = 3;
  else if (fcmp_less(cpu.regs, ppc::fadds(config_f32(cpu, cc::level2_height), bottom), y))
    level = 2;
  call_from<self, at::un_8032201C>(cpu, {v, level});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kR3 = rt::return_kind::r3;
constexpr rt::ReturnKind kF1 = rt::return_kind::f1;

constexpr Port kPorts[] = {
    {at::un_80322258, un_80322258, kR3},   {at::un_80322298, un_80322298, kR3},   {at::un_803222EC, un_803222EC, kF1},
    {at::un_80322314, un_80322314, kNone}, {at::un_8032233C, un_8032233C, kNone}, {at::un_803224DC, un_803224DC, kR3},
    {at::un_80322598, un_80322598, kR3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_sfx_crowdsfx_1
