// The round of the match being prepared and its banner, and the procs that
// keep the bracket screens' models moving from their counters.
#include "game/tu/vantor__gm__gmtou_1/bracket_steps.h"
#include "game/tu/vantor__gm__gmtou_1/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {

namespace {

// Finds the round a match number belongs to and drives the models that the bracket screens share.
// The procs run once per frame for their object: each takes its joint from r3, checks the
// tournament state where visibility or range depends on it, and poses the model from a counter in
// the scene block. fn_80196EEC also steers the flow, as it moves the state on when the banner has
// run out.
constexpr u32 kNoRoundLeft = 6;

// Must come before any other guest call in a proc, tou_data included, because the object arrives
// in r3.
u32 gobj_joint(Cpu& cpu) { return element_joint(cpu, cpu.regs.gpr[3]); }

// Shown in the match-up phase, else hidden; true when shown.
bool shown_in_matchup(Cpu& cpu, u32 td, u32 j) {
  // Callers return on false before touching their counters, so a hidden model's animation stands
  // still.
  if (!matchup_phase(state_of(cpu, td))) {
    hide(cpu, j);
    return false;
  }
  show(cpu, j);
  return true;
}

}  // namespace

void fn_80196CF8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 td = tou_data(cpu);
  const u32 k = rt::read32(cpu, td + tou::data::size_index);
  const i32 m = i32(rt::read32(cpu, td + tou::data::w24));
  const u32 row = at::lbl_803DA0D0 + unit_table::rounds + unit_table::kRoundRow * k;
  u32 round = kNoRoundLeft;
  if (m <= i32(rt::read8(cpu, row + 5))) {
    // Going down and overwriting leaves the lowest matching index. With a row of 8, 12, 14, 15,
    // 15, 15, for instance, match 13 fits entries 5 to 2 and gives round 2; match 16 exceeds entry
    // 5 and gives 6.
    for (u32 n = unit_table::kRoundRow; n-- > 0;)
      if (m <= i32(rt::read8(cpu, row + n))) round = n;
  }
  cpu.regs.gpr[3] = round;
}

void fn_80196DBC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = gobj_joint(cpu);
  const u32 counter = at::lbl_804799D8 + bscene::backdrop_frame;
  // Frames 0 to 800 are played, then the halfword wraps, so one loop lasts 801 calls.
  if (rt::read16(cpu, counter) > 800) rt::write16(cpu, counter, 0);
  play(cpu, j, single_of(rt::read16(cpu, counter)));
  rt::write16(cpu, counter, u16(rt::read16(cpu, counter) + 1));
}

void fn_80196E30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = gobj_joint(cpu);
  const u32 td = tou_data(cpu);
  // The match-up phase repeats frames 130 to 159, the other states 90 to 119. Entering the phase
  // at 100 plays on through 120 to 129 as a transition; leaving it at 140 jumps back to 90.
  if (matchup_phase(state_of(cpu, td))) {
    if (scene_byte(cpu, bscene::second_backdrop) > 159) set_scene_byte(cpu, bscene::second_backdrop, 130);
  } else if (scene_byte(cpu, bscene::second_backdrop) > 119) {
    set_scene_byte(cpu, bscene::second_backdrop, 90);
  }
  play(cpu, j, single_of(scene_byte(cpu, bscene::second_backdrop)));
  set_scene_byte(cpu, bscene::second_backdrop, scene_byte(cpu, bscene::second_backdrop) + 1);
}

void fn_80196EEC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = gobj_joint(cpu);
  const u32 td = tou_data(cpu);
  if (state_of(cpu, td) < state::prepare || state_of(cpu, td) > state::phase_26) {
    hide(cpu, j, 0);
    return;
  }
  show(cpu, j);
  // The countdown is tested before it is lowered, so the state changes on the call after it
  // reaches 0. With an unchanged round, a countdown of 60 goes to 2, 1, 0, and the fourth call
  // leaves the banner state.
  const u32 c = scene_byte(cpu, bscene::banner_countdown);
  if (c == 0) {
    hide(cpu, j, 1);
    if (state_of(cpu, td) == state::banner) set_state(cpu, td, state::phase_21);
    return;
  }
  set_scene_byte(cpu, bscene::banner_countdown, c - 1);
  call_at_site(cpu, at::TUL_JObjAnimAll, kSole, {j});
  if (rt::read8(cpu, td + tou::data::b33) != rt::read8(cpu, td + tou::data::b34)) return;
  // The round did not change: the banner runs out unseen within three frames.
  if (scene_byte(cpu, bscene::banner_countdown) >= 3) set_scene_byte(cpu, bscene::banner_countdown, 2);
  hide(cpu, j, 2);
}

void fn_801976D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 j = gobj_joint(cpu);
  const u32 td = tou_data(cpu);
  if (!shown_in_matchup(cpu, td, j)) return;
  // The byte goes to 61 after the last frame and is pulled back here, so the model holds frame 60.
  if (scene_byte(cpu, bscene::matchup_frame) > 60) set_scene_byte(cpu, bscene::matchup_frame, 60);
  play(cpu, j, single_of(scene_byte(cpu, bscene::matchup_frame)));
  set_scene_byte(cpu, bscene::matchup_frame, scene_byte(cpu, bscene::matchup_frame) + 1);
}

void fn_80197D4C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 j = gobj_joint(cpu);
  const u32 td = tou_data(cpu);
  if (!shown_in_matchup(cpu, td, j)) return;
  play(cpu, j, single_of(scene_byte(cpu, bscene::title_frame)));
  // Counting stops at 10, which is then played on every further call.
  if (scene_byte(cpu, bscene::title_frame) <= 9)
    set_scene_byte(cpu, bscene::title_frame, scene_byte(cpu, bscene::title_frame) + 1);
}

void fn_80198584(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 j = gobj_joint(cpu);
  const u32 td = tou_data(cpu);
  if (state_of(cpu, td) == state::computers_only)
    show(cpu, j);
  else
    hide(cpu, j);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1
