// The tivvery tree: its cycle of idling, blowing wind at the side where
// most fighters stand, and dropping apples; and the wind callback through
// which the fighter code asks whether a fighter is pushed.
#include "game/records/ground.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_remainder.h"
#include "game/shared/joint_translation_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/stage_wind_source.h"
#include "game/tu/vantor__gr__grtivvery/blocks.h"
#include "game/tu/vantor__gr__grtivvery/ports.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_gr_grtivvery {
namespace {

namespace p = tivvery_params;

// Runs the tree as a small state machine and answers whether its wind pushes a given fighter.
// grTivvery_802139C4 sets the state up, and grTivvery_80213C10 advances it once per call through
// idle, blow or shake_apples, each of which hands over to the next mode through next_mode. All
// state lives in the tree's Ground record, with step and counter meaning something different in
// each mode. The wind word links the two halves: blow sets it, fn_80213B1C reads it.
constexpr u32 kVolume = 127, kPan = 64;
constexpr u32 kGatherSound = 0x68FB8, kBlowSoundSide0 = 0x68FB0, kBlowSoundSide1 = 0x68FB1;
constexpr u32 kShakeSound = 0x68FB2, kAppleSound = 0x68FB3;
constexpr u32 kShakeAnimation = 7;
constexpr u32 kAnimationKinds = 7;
constexpr u32 kQuakeKind = 1;
// Steps run from 0 to 6, so the blow tables are read at words 0 to 13.
constexpr u32 kLastBlowStep = 6;

u32 word_at(Cpu& cpu, u32 gp, u32 field) { return rt::read32(cpu, gp + field); }
void set_at(Cpu& cpu, u32 gp, u32 field, u32 value) { rt::write32(cpu, gp + field, value); }

// The tree and its companion (map object 4), each with its Ground record.
struct TreePair {
  // The mode functions keep their state in gp alone; companion_gp serves only to supply the
  // companion's map index.
  u32 tree, gp, companion, companion_gp;
};

// The pair of animations: the tree's, then its companion's (sites K and K + 1).
template <u32 K>
void start_pair(Cpu& cpu, const TreePair& t, u32 tree_animation, u32 companion_animation) {
  call_from<kBody, at::grAnime_801C8138, K>(cpu, {t.tree, word_at(cpu, t.gp, ground::map_index), tree_animation});
  call_from<kBody, at::grAnime_801C8138, K + 1>(
      cpu, {t.companion, word_at(cpu, t.companion_gp, ground::map_index), companion_animation});
}

template <u32 K>
bool animation_ended(Cpu& cpu, u32 tree) {
  return call_from<kBody, at::grAnime_801C83D0, K>(cpu, {tree, 0, kAnimationKinds}) != 0;
}
template <u32 K>
bool animation_looped(Cpu& cpu, u32 tree) {
  return call_from<kBody, at::grAnime_801C84A4, K>(cpu, {tree, 0, kAnimationKinds}) != 0;
}

template <u32 K>
void play_sound(Cpu& cpu, u32 id) {
  call_from<kBody, at::lbAudioAx_800237A8, K>(cpu, {id, kVolume, kPan});
}

// The word `index` of a guest table of s32.
u32 table_word(Cpu& cpu, u32 table, u32 index) { return rt::read32(cpu, table + 4 * index); }

// The side where most fighters stand, seen from the tree's joint (1 for the
// side of positive x): the translation copied to `vector` first (the K-th
// copy's asserts).
template <u32 K>
u32 fighters_side(Cpu& cpu, u32 tree, u32 vector) {
  get_joint_translation<kBody, 2 * K>(cpu, kJointTexts, at::lbl_803E7648,
                                      rt::read32(cpu, tree + tul_gobj::object), vector);
  call_from<kBody, at::ftLib_GetOpponentsDir, K>(cpu, {vector, 0});
  // Only an exact 1.0 means side 1; every other answer gives side 0.
  return fcmp_equal(cpu.regs, cpu.regs.fpr[1].ps0, 1.0) ? 1 : 0;
}

// An s32 counter against a float of the parameter block.
bool counter_above(Cpu& cpu, u32 counter, u32 field) {
  // The test is strict: with a limit of 3.0, a counter of 3 does not pass and 4 does.
  return fcmp_greater(cpu.regs, ppc::frsp(f64(i32(counter))), param_f32(cpu, field));
}

// The wind area beside the tree on its side (the K-th registration: its
// side-1 call at site 2K, its side-0 call at 2K + 1).
template <u32 K>
void register_wind_area(Cpu& cpu, u32 side) {
  // The bounds are stored for side 1 and mirrored for side 0, swapped so that their order is kept:
  // 10 to 50 becomes -50 to -10.
  const f64 x1 = param_f32(cpu, p::wind_x1), x2 = param_f32(cpu, p::wind_x2);
  const f64 y1 = param_f32(cpu, p::wind_y1), y2 = param_f32(cpu, p::wind_y2);
  if (side != 0)
    call_lb_80011A50(cpu, at::grTv_803E780C + 12, x1, y1, x2, y2, 2 * K);
  else
    call_lb_80011A50(cpu, at::grTv_803E780C, ppc::fneg(x2), y1, ppc::fneg(x1), y2, 2 * K + 1);
}

// The next mode of the cycle, entered on the next frame.
void next_mode(Cpu& cpu, u32 gp) {
  // The cycle wraps from 9 to 0. The table must hold modes 0 to 2, because only the mode functions
  // call next_mode and any other value would leave the tree standing.
  const u32 cycle = remainder_signed(word_at(cpu, gp, tree::cycle) + 1, tree::kCycleLength);
  set_at(cpu, gp, tree::cycle, cycle);
  set_at(cpu, gp, tree::mode, table_word(cpu, at::grTv_803E7734, cycle));
  set_at(cpu, gp, tree::entry, 1);
}

// Counts frames down but acts only when the animation loops, so idling runs on past zero to the
// end of a loop. With a count of 100 and a 60-frame animation, the first loop starts another
// animation and the second, at about -20, moves to the next mode.
void idle(Cpu& cpu, const TreePair& t) {
  const u32 gp = t.gp;
  if (word_at(cpu, gp, tree::entry) != 0) {
    set_at(cpu, gp, tree::entry, 0);
    set_at(cpu, gp, tree::step, call_from<kBody, at::TUL_Randi, 0>(cpu, {8}));
    set_at(cpu, gp, tree::counter,
           random_between<kBody, 1>(cpu, param_word(cpu, p::idle_frames_b), param_word(cpu, p::idle_frames_a)));
    const u32 step = word_at(cpu, gp, tree::step);
    start_pair<0>(cpu, t, table_word(cpu, at::grTv_803E775C, step), table_word(cpu, at::grTv_803E77B4, step));
    return;
  }
  set_at(cpu, gp, tree::counter, word_at(cpu, gp, tree::counter) - 1);
  if (!animation_looped<0>(cpu, t.tree)) return;
  if (i32(word_at(cpu, gp, tree::counter)) <= 0) {
    next_mode(cpu, gp);
    return;
  }
  // One draw indexes both tables, which keeps the companion's animation matched to the tree's.
  set_at(cpu, gp, tree::step, call_from<kBody, at::TUL_Randi, 2>(cpu, {8}));
  const u32 step = word_at(cpu, gp, tree::step);
  start_pair<2>(cpu, t, table_word(cpu, at::grTv_803E775C, step), table_word(cpu, at::grTv_803E77B4, step));
}

// The animations of the blow sequence's current step on the tree's side.
template <u32 K>
void start_blow_step(Cpu& cpu, const TreePair& t) {
  // The tables hold a side 0 and a side 1 entry for each step: step 3 on side 1 is word 7.
  const u32 index = 2 * word_at(cpu, t.gp, tree::step) + word_at(cpu, t.gp, tree::side);
  start_pair<K>(cpu, t, table_word(cpu, at::grTv_803E777C, index), table_word(cpu, at::grTv_803E77D4, index));
}

void next_blow_step(Cpu& cpu, u32 gp) { set_at(cpu, gp, tree::step, word_at(cpu, gp, tree::step) + 1); }

// Steps 0 and 1 lead in, step 2 loops while gathering, step 3 leads to the blowing loop of step 4,
// and steps 5 and 6 wind down. This function opens no frame, so sp is the caller's and its vectors
// lie in that frame.
void blow(Cpu& cpu, const TreePair& t, u32 sp) {
  const u32 gp = t.gp;
  if (word_at(cpu, gp, tree::entry) != 0) {
    set_at(cpu, gp, tree::entry, 0);
    set_at(cpu, gp, tree::step, 0);
    // The side is chosen once and held for the whole sequence; fighters who cross over later can
    // only cut the blowing short.
    set_at(cpu, gp, tree::side, fighters_side<0>(cpu, t.tree, sp + 0x6C));
    set_at(cpu, gp, tree::counter, 0);
    start_blow_step<4>(cpu, t);
    return;
  }
  switch (word_at(cpu, gp, tree::step)) {
    case 0:
    case 5:
      if (animation_ended<0>(cpu, t.tree)) {
        next_blow_step(cpu, gp);
        start_blow_step<6>(cpu, t);
      }
      return;
    case 1:
      if (animation_ended<1>(cpu, t.tree)) {
        next_blow_step(cpu, gp);
        start_blow_step<8>(cpu, t);
        play_sound<0>(cpu, kGatherSound);
      }
      return;
    case 2:
      // The counter counts finished loops, not frames, while the test below it runs on every
      // frame.
      if (animation_looped<1>(cpu, t.tree)) set_at(cpu, gp, tree::counter, word_at(cpu, gp, tree::counter) + 1);
      if (counter_above(cpu, word_at(cpu, gp, tree::counter), p::gather_loops)) {
        next_blow_step(cpu, gp);
        // Step 4 counts its own loops in the same word, so it has to start from zero.
        set_at(cpu, gp, tree::counter, 0);
        start_blow_step<10>(cpu, t);
        play_sound<1>(cpu, word_at(cpu, gp, tree::side) != 0 ? kBlowSoundSide1 : kBlowSoundSide0);
      }
      return;
    case 3:
      if (animation_ended<2>(cpu, t.tree)) {
        next_blow_step(cpu, gp);
        // The step has already moved to 4, so this is word 8 or 9. The pair is started by hand
        // here because the wind area is registered between the two animations.
        const u32 index = 2 * word_at(cpu, gp, tree::step) + word_at(cpu, gp, tree::side);
        call_from<kBody, at::grAnime_801C8138, 12>(
            cpu, {t.tree, word_at(cpu, gp, ground::map_index), table_word(cpu, at::grTv_803E777C, index)});
        register_wind_area<0>(cpu, word_at(cpu, gp, tree::side));
        call_from<kBody, at::grAnime_801C8138, 13>(
            cpu, {t.companion, word_at(cpu, t.companion_gp, ground::map_index), table_word(cpu, at::grTv_803E77D4, index)});
      }
      return;
    case 4: {
      call_from<kBody, at::Camera_RequestQuake>(cpu, {kQuakeKind, 0});
      // 1 stands for side 0 and 2 for side 1. The caller clears the word every frame, so it must
      // be set again before the early return below, or the wind would push only on frames where
      // the animation loops.
      set_at(cpu, gp, tree::wind, word_at(cpu, gp, tree::side) + 1);
      if (!animation_looped<2>(cpu, t.tree)) return;
      set_at(cpu, gp, tree::counter, word_at(cpu, gp, tree::counter) + 1);
      // With blow_loops 8 and recheck_loops 3, fighters changing sides at loop 2 have no effect,
      // at loop 4 they end the blowing, and loop 9 ends it in any case. The side is looked up only
      // once the recheck limit is passed.
      const bool advance =
          counter_above(cpu, word_at(cpu, gp, tree::counter), p::blow_loops) ||
          (counter_above(cpu, word_at(cpu, gp, tree::counter), p::recheck_loops) &&
           fighters_side<1>(cpu, t.tree, sp + 0x5C) != word_at(cpu, gp, tree::side));
      if (advance) {
        next_blow_step(cpu, gp);
        set_at(cpu, gp, tree::counter, 0);
        start_blow_step<14>(cpu, t);
      } else {
        // The area is registered anew for each further loop of blowing.
        register_wind_area<1>(cpu, word_at(cpu, gp, tree::side));
      }
      return;
    }
    case kLastBlowStep:
      if (animation_ended<3>(cpu, t.tree)) next_mode(cpu, gp);
      return;
    default:
      return;
  }
}

// One apple beside the tree on the apple side, at a random height.
void drop_apple(Cpu& cpu, const TreePair& t, u32 sp) {
  const u32 gp = t.gp, position = sp + 0x78;
  call_from<kBody, at::TUL_Randf, 0>(cpu);
  const f64 sign = word_at(cpu, gp, tree::apple_side) != 0 ? 1.0 : -1.0;
  // The random factor is scaled by 40 and signed by the side, so x is measured from the stage's
  // centre line, not from the tree's joint.
  store_f32(cpu, position, ppc::fmuls(sign, ppc::fmuls(40.0, cpu.regs.fpr[1].ps0)));
  call_from<kBody, at::TUL_Randf, 1>(cpu);
  const f64 low = param_f32(cpu, p::apple_low);
  // Interpolates between the two heights: low 20, high 60 and a random 0.5 give 40.
  store_f32(cpu, position + 4,
            ppc::fmadds(ppc::fsubs(param_f32(cpu, p::apple_high), low), cpu.regs.fpr[1].ps0, low));
  store_f32(cpu, position + 8, -40.0);
  play_sound<3>(cpu, kAppleSound);
  call_with_floats(cpu, at::it_802EE200, {t.tree, position},
                   {param_f32(cpu, p::apple_f1), param_f32(cpu, p::apple_f2)});
  set_at(cpu, gp, tree::apples_left, word_at(cpu, gp, tree::apples_left) - 1);
  // The sides alternate from apple to apple; only the first one is drawn at random.
  set_at(cpu, gp, tree::apple_side, (word_at(cpu, gp, tree::apple_side) == 0 ? 1u : 0u) & 1);
}

void shake_apples(Cpu& cpu, const TreePair& t, u32 sp) {
  const u32 gp = t.gp;
  if (word_at(cpu, gp, tree::entry) != 0) {
    set_at(cpu, gp, tree::entry, 0);
    set_at(cpu, gp, tree::step, 0);
    set_at(cpu, gp, tree::counter, 0);
    start_pair<16>(cpu, t, kShakeAnimation, kShakeAnimation);
    play_sound<2>(cpu, kShakeSound);
    // The stored number is one less than the apples to drop, because zero still drops one: a 2
    // gives apples at 2, 1 and 0, and -1 marks the end.
    set_at(cpu, gp, tree::apples_left,
           random_between<kBody, 3>(cpu, param_word(cpu, p::apples_b), param_word(cpu, p::apples_a) - 1));
    set_at(cpu, gp, tree::apple_side, call_from<kBody, at::TUL_Randi, 4>(cpu, {2}));
  } else if (animation_ended<4>(cpu, t.tree)) {
    // The mode ends only when the apples are used up and the shake animation has finished; until
    // then the shake is repeated.
    if (i32(word_at(cpu, gp, tree::apples_left)) < 0)
      next_mode(cpu, gp);
    else
      start_pair<18>(cpu, t, kShakeAnimation, kShakeAnimation);
  } else if (i32(word_at(cpu, gp, tree::apples_left)) >= 0) {
    // On a frame where the animation ends this branch is skipped, so an apple due then waits for
    // the next interval.
    const u32 counter = word_at(cpu, gp, tree::counter), first = param_word(cpu, p::first_apple);
    // With first_apple 30 and apple_interval 20, apples fall at 30, 50, 70 and so on. The interval
    // is a divisor and must not be zero.
    if (i32(counter) >= i32(first) && remainder_signed(counter - first, param_word(cpu, p::apple_interval)) == 0)
      drop_apple(cpu, t, sp);
  }
  // The count is not reset when the shake repeats, so the apple rhythm carries on across
  // animations.
  set_at(cpu, gp, tree::counter, word_at(cpu, gp, tree::counter) + 1);
}

}  // namespace

void grTivvery_802139C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], gp = ground_of(cpu, gobj);
  call_from<kBody, at::ftCo_800C06E8>(cpu, {gobj, tree::kPushKind, at::fn_80213B1C});
  set_at(cpu, gp, tree::cycle, 0);
  set_at(cpu, gp, tree::mode, 0);
  set_at(cpu, gp, tree::step, 0);
  set_at(cpu, gp, tree::counter,
         random_between<kBody, 0>(cpu, param_word(cpu, p::idle_frames_b), param_word(cpu, p::idle_frames_a)));
  // Makes the first driven frame run idle's entry, which draws step and counter afresh.
  set_at(cpu, gp, tree::entry, 1);
  set_at(cpu, gp, tree::frames, 0);
  set_at(cpu, gp, tree::side, call_from<kBody, at::TUL_Randi, 1>(cpu, {2}));
  set_at(cpu, gp, tree::wind, 0);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, word_at(cpu, gp, ground::map_index), 0});
}

// Writes the push as three floats to the address in r5 and returns 1 in r3 when the fighter is
// inside the blowing area; otherwise the push is zero and r3 is 0. y and z are zero in both cases.
void fn_80213B1C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 tree_gobj = cpu.regs.gpr[3], fighter = cpu.regs.gpr[4], out = cpu.regs.gpr[5];
  const u32 position = cpu.regs.gpr[1] + 0x1C;
  call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, position});
  store_f32(cpu, out + 4, 0.0);
  store_f32(cpu, out + 8, 0.0);
  const u32 wind = rt::read32(cpu, ground_of(cpu, tree_gobj) + tree::wind);
  const f64 y1 = param_f32(cpu, p::wind_y1), y2 = param_f32(cpu, p::wind_y2);
  if (wind == 2) {
    call_with_floats(cpu, at::grTivvery_80213AB4, {position},
                     {param_f32(cpu, p::wind_x2), param_f32(cpu, p::wind_x1), y1, y2}, 0);
    if (cpu.regs.gpr[3] == 1) {
      store_f32(cpu, out, param_f32(cpu, p::wind_speed));
      cpu.regs.gpr[3] = 1;
      return;
    }
  } else if (wind == 1) {
    // The mirror image of the case above: bounds and speed are negated, so the push is towards
    // negative x. The trailing 0 and 1 tell the two call sites apart.
    call_with_floats(cpu, at::grTivvery_80213AB4, {position},
                     {ppc::fneg(param_f32(cpu, p::wind_x1)), ppc::fneg(param_f32(cpu, p::wind_x2)), y1, y2}, 1);
    if (cpu.regs.gpr[3] == 1) {
      store_f32(cpu, out, ppc::fneg(param_f32(cpu, p::wind_speed)));
      cpu.regs.gpr[3] = 1;
      return;
    }
  }
  store_f32(cpu, out, 0.0);
  cpu.regs.gpr[3] = 0;
}

// The companion is looked up by its map number on every call and not kept in the tree's record.
void grTivvery_80213C10(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 200);
  TreePair t{};
  t.tree = cpu.regs.gpr[3];
  t.gp = ground_of(cpu, t.tree);
  t.companion = call_from<kBody, at::Ground_GetMapGObj>(cpu, {tree::kCompanion});
  t.companion_gp = ground_of(cpu, t.companion);
  // Cleared before the early return, so no wind is left over while the tree is held; only step 4
  // of blow sets it again.
  set_at(cpu, t.gp, tree::wind, 0);
  if (rt::read8(cpu, at::grTv_804D6AAC) != 0 || rt::read8(cpu, at::grTv_804D6AAD) != 0) return;
  // Counts only the frames on which the tree is driven, not those on which it is held.
  set_at(cpu, t.gp, tree::frames, word_at(cpu, t.gp, tree::frames) + 1);
  const u32 sp = cpu.regs.gpr[1];
  switch (word_at(cpu, t.gp, tree::mode)) {
    case 0:
      idle(cpu, t);
      return;
    case 1:
      blow(cpu, t, sp);
      return;
    case 2:
      shake_apples(cpu, t, sp);
      return;
    default:
      return;
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grtivvery
