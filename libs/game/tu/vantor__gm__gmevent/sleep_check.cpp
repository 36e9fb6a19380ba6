// The check of the event won by putting both opponents to sleep, written on
// the guest registers: one of its tests reads a register that the guest code
// sets on some paths only.
#include "game/tu/vantor__gm__gmevent/ports.h"
#include "game/tu/vantor__gm__gmevent/steps.h"

namespace korv::game::tu::u_vantor_gm_gmevent {

namespace {

constexpr u32 self = at::gm_801BD46C;

// The function's own copy of the lost ending, which every losing path joins.
void lose(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  const u32 p = save_block(cpu);
  r[3] = p;
  r[4] = 0;
  r[0] = rt::read8(cpu, p + save_block::event_mode + em::flags) & ~0x40u;
  rt::write8(cpu, p + save_block::event_mode + em::flags, u8(r[0]));
  call_from<self, at::lbAudioAx_80028B90>(cpu);
  set_float_arg(cpu, 1, 1.0);
  call_from<self, at::gm_SetGameSpeed>(cpu);
  call_from<self, at::gm_8016B33C>(cpu, {6});
  call_from<self, at::gm_8016B364>(cpu, {328});
  call_from<self, at::gm_8016B378>(cpu, {40});
  call_from<self, at::gm_8016B328>(cpu);
  call_from<self, at::TUL_GObjFree>(cpu, {r[31]});
}

// Both opponents asleep wins; either out, player 0 out or the clock loses.
void decide(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  r[31] = r[3];
  r[29] = 1;
  r[28] = 0;
  bool r30_set = false;
  while (i32(r[29]) < 3) {
    const u32 entity = call_from<self, at::Player_GetEntityAtIndex>(cpu, {r[29], 1});
    if (entity != 0) {
      r[30] = call_from<self, at::ftLib_IsSleeping_8008731C>(cpu, {entity});
      r30_set = true;
    } else if (!r30_set) {
      // No entity on the first pass: the test below sees the caller's r30.
      rt::check_unset_register(cpu);
    }
    if (i32(r[30]) != 0) ++r[28];
    ++r[29];
  }
  if (r[28] == 2) {
    call_from<self, at::gm_801BC4F4>(cpu, {r[31]});
    return;
  }
  for (r[30] = 1; i32(r[30]) < 3; ++r[30]) {
    if (i32(call_from<self, at::Player_GetStocks>(cpu, {r[30]})) <= 0) {
      lose(cpu);  // same guest site: every losing path branches to the one ending
      return;
    }
  }
  if (i32(call_from<self, at::Player_GetP1Stock>(cpu)) <= 0) {
    lose(cpu);  // same guest site: every losing path branches to the one ending
    return;
  }
  const u32 p = save_block(cpu);
  r[30] = p + save_block::event_mode;
  const u32 controller = call_from<self, at::gmVs_GetSceneController>(cpu);
  bool clock_out = false;
  if (!flag(cpu, r[30], em::flag_88) && (rt::read8(cpu, controller + match_controller::rules) & 0x02) != 0 &&
      call_from<self, at::gm_8016AEEC>(cpu) == 0)
    clock_out = (call_from<self, at::gm_8016AEFC>(cpu) & 0xFFFF) == 59;
  r[0] = clock_out ? 1 : 0;
  if (clock_out) lose(cpu);  // same guest site: every losing path branches to the one ending
}

}  // namespace

void gm_801BD46C(Cpu& cpu) {
  const SavedFrame frame = enter_frame_saving_each(cpu, 88, 28);
  decide(cpu);
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_gm_gmevent
