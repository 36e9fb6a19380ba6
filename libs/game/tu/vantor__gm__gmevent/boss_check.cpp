// The check of the two-boss event: each boss's fall staged at half speed,
// and after both the finish with flash, rumble and quakes before the win.
#include "game/records/match_controller.h"
#include "game/tu/vantor__gm__gmevent/ports.h"
#include "game/tu/vantor__gm__gmevent/steps.h"

namespace korv::game::tu::u_vantor_gm_gmevent {

namespace {

// K numbers the call site, so each use in the check has its own. The signed cast makes negative HP
// count as down too.
template <u32 K>
bool down(Cpu& cpu, u32 slot) {
  return i32(call_from<kBody, at::Player_GetRemainingHP, K>(cpu, {slot})) <= 0;
}
template <u32 K>
void set_speed(Cpu& cpu, f64 speed) {
  // The speed travels in the first float register, so it is set directly before the call.
  set_float_arg(cpu, 1, speed);
  call_from<kBody, at::gm_SetGameSpeed, K>(cpu);
}
// The end of a boss's fall: back from the pause to half speed.
template <u32 K, u32 KSpeed>
void slow_down(Cpu& cpu) {
  // K and KSpeed are separate because the set_speed sites have their own numbering. Pause flag 6,
  // cleared here, was set when the counter was 0.
  call_from<kBody, at::lbAudioAx_8002438C, K>(cpu, {320000});
  call_from<kBody, at::ftBossLib_8015CC14, K>(cpu);
  call_from<kBody, at::gm_ClearDbPauseFlag, K>(cpu, {6});
  set_speed<KSpeed>(cpu, 0.5);
}

}  // namespace

// series_index holds the phase: 0 at the start, 1 once a boss is down, 2 once both are. work_10
// counts calls within the current fall, and work_18 names the boss slot being staged.
void gm_801BE638(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 d = event_data(cpu);
  // t1 is the wait before slow motion, t2 the length of the first boss's slow motion, t3 the
  // length of the finish. With 60, 30 and 90, the first fall slows at 60 and returns to full speed
  // at 90; the finish ends at 150.
  const i32 t1 = i32(call_from<kBody, at::ftBossLib_8015C74C>(cpu));
  const i32 t2 = i32(call_from<kBody, at::ftBossLib_8015C7EC>(cpu));
  const i32 t3 = i32(call_from<kBody, at::ftBossLib_8015C92C>(cpu));
  auto counter = [&] { return i32(rt::read32(cpu, d + em::work_10)); };
  auto set_counter = [&](i32 v) { rt::write32(cpu, d + em::work_10, u32(v)); };
  const u32 phase = rt::read32(cpu, d + em::series_index);
  if (phase == 1) {
    if (down<0>(cpu, 1) && down<1>(cpu, 2)) {
      rt::write32(cpu, d + em::series_index, 2);
      // Restarts the count so that the second fall runs its own sequence from 0.
      set_counter(0);
    }
  } else if (phase == 0) {
    if (down<2>(cpu, 1) || down<3>(cpu, 2)) {
      rt::write32(cpu, d + em::series_index, 1);
      set_counter(0);
    }
  }
  if (!down<4>(cpu, 1) || !down<5>(cpu, 2)) {
    if (down<6>(cpu, 1) || down<7>(cpu, 2)) {
      rt::write32(cpu, d + em::work_18, down<8>(cpu, 1) ? 1 : 2);
      if (counter() == 0) {
        call_from<kBody, at::ftBossLib_8015CB9C, 0>(cpu, {rt::read32(cpu, d + em::work_18)});
        call_from<kBody, at::gm_SetDbPauseFlag, 0>(cpu, {6});
      }
      if (counter() == t1) slow_down<0, 0>(cpu);
      if (counter() == t1 + t2) set_speed<1>(cpu, 1.0);
      // Stops one past t1 + t2, so none of the steps above can match again while the other boss
      // fights on.
      if (counter() <= t1 + t2) set_counter(counter() + 1);
    }
  } else {
    if (counter() == 0) {
      const u32 controller = call_from<kBody, at::gmVs_GetSceneController, 0>(cpu);
      rt::write8(cpu, controller + match_controller::clock_running, 0);
      // work_18 still names the boss that fell first, so switching between 1 and 2 selects the one
      // that fell last.
      rt::write32(cpu, d + em::work_18, rt::read32(cpu, d + em::work_18) == 1 ? 2 : 1);
      call_from<kBody, at::ftBossLib_8015CB9C, 1>(cpu, {rt::read32(cpu, d + em::work_18)});
      call_from<kBody, at::gm_SetDbPauseFlag, 1>(cpu, {6});
      call_from<kBody, at::Player_80031790>(cpu, {0});
      call_from<kBody, at::Player_80036844>(cpu, {0, 1});
      rt::write32(cpu, d + em::work_34, call_from<kBody, at::gm_GetFrameCount>(cpu));
      // Without the rules' timer bit the time-up test can no longer pass.
      const u32 rules = call_from<kBody, at::gmVs_GetSceneController, 1>(cpu) + match_controller::rules;
      rt::write8(cpu, rules, rt::read8(cpu, rules) & ~0x02);
    }
    if (counter() == t1) {
      slow_down<1, 2>(cpu);
      call_from<kBody, at::lbBgFlash_80020688>(cpu, {u32(t3)});
    }
    const i32 k = counter();
    if (k >= t3 + t1) {
      // Returning here keeps the loss tests at the end from running after the win.
      call_from<kBody, at::gm_801BC4F4>(cpu, {gobj});
      return;
    }
    if (k >= t1) call_from<kBody, at::lbAudioAx_80028B6C>(cpu);
    // Rumble and quake come at counts 0, 30, 60 and so on until the finish ends.
    if (counter() % 30 == 0) {
      const u32 tag = call_from<kBody, at::Player_GetNametagSlotID>(cpu, {0});
      call_from<kBody, at::gm_80167858>(cpu, {rt::read8(cpu, d + em::player_port), tag & 0xFF, 2, 30});
      call_from<kBody, at::Camera_RequestQuake>(cpu, {3, 0});
    }
    if (counter() <= t3 + t1) set_counter(counter() + 1);
  }
  if (player_one_out<kBody>(cpu)) {
    event_end_lost<kBody, 0, 3>(cpu, gobj);
  } else if (time_up<kBody, 2>(cpu)) {
    event_end_lost<kBody, 1, 4>(cpu, gobj);
  }
}

}  // namespace korv::game::tu::u_vantor_gm_gmevent
