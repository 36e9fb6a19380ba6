// Between two matches: the next match prepared (its number and round, the
// round banner, the bracket redrawn, its players on the ports, its stage,
// the preload of its fighters and stage and the sound banks), the
// presentation phases stepped by the frame counter, and a result taken in.
#include "game/tu/vantor__gm__gmtou_1/bracket_steps.h"
#include "game/tu/vantor__gm__gmtou_1/ports.h"
#include "game/tu/vantor__gm__gmtou_1/stage_steps.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {

namespace {

constexpr u32 kBannerModel = 3, kMarkerModel = 4;
constexpr u32 kProcessLink = 26, kBannerRenderLink = 3;
constexpr f64 kBracketLineWidth = 4.5;
constexpr u32 kUnwantedGroups = 28, kWantedGroups = 12;

// The banner's countdown by round: longer for the last two rounds.
u32 banner_frames(i32 round) { return round < 4 ? 80 : round == 4 ? 95 : 97; }

// The bracket cleared and redrawn, its records rebuilt while the flag is set.
void redraw_bracket(Cpu& cpu, u32 td, u32 site) {
  // Both calls are given the rebuild flag, so a caller that clears it must do so after the redraw.
  call_with(cpu, at::fn_8018E618, site, {rt::read32(cpu, td + tou::data::size_index), rt::read8(cpu, td + tou::data::rebuild)},
            {kBracketLineWidth});
  call_at_site(cpu, at::fn_8018E85C, site,
               {model_of(cpu, at::lbl_804D6670, kMarkerModel), rt::read8(cpu, td + tou::data::rebuild)});
}

// A 64-bit result comes back with its high word in r3 and its low word in r4, so this must run
// directly after the call, before another one overwrites the pair.
u64 result64(Cpu& cpu) { return (u64(cpu.regs.gpr[3]) << 32) | cpu.regs.gpr[4]; }

}  // namespace

// The td argument is taken from r3 before anything is called, since calls return their results in
// that register.
void fn_8019B458(Cpu& cpu) {
  const u32 td = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_8019B458);
  rt::write32(cpu, td + tou::data::w24, rt::read32(cpu, td + tou::data::w24) + 1);
  set_scene_word(cpu, bscene::counter, 0);
  // The old round is saved before b33 is recomputed; the banner test below compares against it.
  rt::write8(cpu, td + tou::data::b34, u8(rt::read8(cpu, td + tou::data::b33)));
  const u32 row = at::lbl_803DA0D0 + unit_table::rounds + unit_table::kRoundRow * rt::read32(cpu, td + tou::data::size_index);
  const u32 n = rt::read32(cpu, td + tou::data::w24);
  u32 round = unit_table::kRoundRow;
  // The row holds ascending match numbers, and the round is the index of the first byte not below
  // n. With bytes 2, 3, 3, 3, 3, 3 and n = 3 the loop stops at index 1. Testing byte 5 first
  // guarantees that the loop finds a stop; when even that byte is below n, the round stays
  // kRoundRow.
  if (rt::read8(cpu, row + 5) >= n) {
    round = 0;
    while (rt::read8(cpu, row + round) < n) ++round;
  }
  rt::write8(cpu, td + tou::data::b33, u8(round));

  const u32 b = call_at_site(cpu, at::fn_80196CF8, kSole);
  call_at_site(cpu, at::fn_80198D18, kSole);
  const u32 banner = call_with(cpu, at::fn_8019035C, kSole,
                               {0, model_of(cpu, at::lbl_804D6670, kBannerModel), b, kProcessLink, kBannerRenderLink,
                                1, at::fn_80196EEC},
                               {0.0});
  // The banner is created either way but hidden when its round equals the saved one, so it appears
  // only when the round changes.
  if (b == rt::read8(cpu, td + tou::data::b34)) hide(cpu, element_joint(cpu, banner));
  set_scene_byte(cpu, bscene::banner_countdown, banner_frames(i32(b)));
  call_at_site(cpu, at::fn_80198BA0, kSole);
  redraw_bracket(cpu, td, kSole);
  call_at_site(cpu, at::fn_8018FA24, kSole);
  set_state(cpu, td, state::banner);
  // Cleared last, because fn_80198BA0 and redraw_bracket above still read the flag.
  rt::write8(cpu, td + tou::data::rebuild, 0);

  // Seats without a slot keep 0 here, and the loops below skip them by the same slot test.
  u32 kind[tou::data::kSeats] = {};
  u32 costume[tou::data::kSeats] = {};
  for (u32 p = 0; p < tou::data::kSeats; ++p) {
    if (port_byte(cpu, td, p, tou::seat::slot_type) == tou::kNoSlot) continue;
    kind[p] = call_at_site(cpu, at::fn_8018F6FC, kSole, {port_byte(cpu, td, p, tou::seat::character)});
    costume[p] = port_byte(cpu, td, p, tou::seat::costume);
  }
  u32 stage = 0;
  // A random stage is drawn now and read back from the global, so that the preload and the sound
  // banks below use the same stage.
  if (random_stage_now(cpu, td)) {
    draw_new_stage(cpu);
    stage = rt::read32(cpu, at::lbl_804D4190);
  } else {
    stage = rt::read32(cpu, td + tou::data::stage);
  }
  const u32 preload = call_at_site(cpu, at::lbDvd_GetPreloadCacheScene, kSole);
  call_at_site(cpu, at::lbDvd_SetupVsPreloadCache, kSole);
  for (u32 p = 0; p < tou::data::kSeats; ++p) {
    if (port_byte(cpu, td, p, tou::seat::slot_type) == tou::kNoSlot) continue;
    rt::write32(cpu, preload + preload_scene::fighter + preload_scene::kPortStride * p, kind[p]);
    rt::write8(cpu, preload + preload_scene::costume + preload_scene::kPortStride * p, u8(costume[p]));
  }
  // With a stage select still to come the preload's stage is left alone, though the sound banks
  // below are still requested for `stage`.
  if (!stage_select_now(cpu, td)) rt::write32(cpu, preload + preload_scene::stage, stage);
  call_at_site(cpu, at::lbDvd_80018254, kSole);

  // Bank masks are joined by OR, so two players with the same fighter add nothing twice.
  u64 banks = 0;
  for (u32 p = 0; p < tou::data::kSeats; ++p) {
    if (port_byte(cpu, td, p, tou::seat::slot_type) == tou::kNoSlot) continue;
    call_at_site(cpu, at::lbAudioAx_80026E84, kSole, {kind[p]});
    banks |= result64(cpu);
  }
  call_at_site(cpu, at::lbAudioAx_80026EBC, kSole, {stage});
  const u64 stage_banks = result64(cpu);
  call_at_site(cpu, at::lbAudioAx_80026F2C, kSole, {kUnwantedGroups});
  const u64 wanted = stage_banks | banks;
  // The 64-bit mask needs an odd-even register pair under the PowerPC calling convention. With r3
  // taken by the group word, r4 is skipped and the mask goes in r5 (high) and r6 (low), which is
  // why the registers are filled by hand.
  cpu.regs.gpr[3] = kWantedGroups;
  cpu.regs.gpr[5] = u32(wanted >> 32);
  cpu.regs.gpr[6] = u32(wanted);
  call_through(cpu, at::lbAudioAx_8002702C, 4);
  call_at_site(cpu, at::lbAudioAx_80027168, kSole);
}

void fn_8019A71C(Cpu& cpu) {
  const u32 td = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_8019A71C);
  if (state_of(cpu, td) == state::prepare) call_at_site(cpu, at::fn_8019B458, kSole, {td});
  // The counter is advanced here only from phase_21 on; fn_8019B458 leaves it at 0 in the banner
  // state.
  if (state_of(cpu, td) >= state::phase_21) set_scene_word(cpu, bscene::counter, scene_word(cpu, bscene::counter) + 1);
  // The tests run in ascending order and the last one that holds decides the state. At 65 the
  // state is set to phase_21, then phase_23, then phase_24, which stays. phase_22 lasts for the
  // single count of 30, so reordering these lines would change the phases.
  if (scene_word(cpu, bscene::counter) >= 20) set_state(cpu, td, state::phase_21);
  if (scene_word(cpu, bscene::counter) == 30) set_state(cpu, td, state::phase_22);
  if (scene_word(cpu, bscene::counter) >= 31) set_state(cpu, td, state::phase_23);
  if (scene_word(cpu, bscene::counter) >= 60) set_state(cpu, td, state::phase_24);
  if (scene_word(cpu, bscene::counter) >= 70) set_state(cpu, td, state::phase_25);
  if (scene_word(cpu, bscene::counter) >= 90) {
    call_at_site(cpu, at::fn_8018EC48, kSole);
    set_state(cpu, td, state::phase_26);
    call_at_site(cpu, at::fn_8018EC7C, kSole);
    // A count of 1 means a lone player, whose match goes straight to the result. Only the count
    // matters here, so 0 is passed where fn_8019A158 passes an address to receive that player's
    // number.
    const bool walk_over = call_at_site(cpu, at::fn_8018F508, kSole, {0}) == 1;
    set_state(cpu, td, walk_over ? state::result_ready : state::build_matchup);
  }
}

void fn_8019B860(Cpu& cpu) {
  const u32 td = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_8019B860);
  // The placements are settled first, so the bracket is redrawn after them; the state changes only
  // when everything is done.
  call_at_site(cpu, at::fn_8019A158, kSole);
  call_at_site(cpu, at::fn_80199AF0, kSole);
  call_at_site(cpu, at::fn_80198BA0, kSole);
  call_at_site(cpu, at::fn_8018F888, kSole);
  redraw_bracket(cpu, td, kSole);
  set_state(cpu, td, state::resolved);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1
