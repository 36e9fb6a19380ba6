// The CPU player's virtual controller as the fighter's input stage reads it:
// buttons, sticks and triggers normalised like a pad's, the test whether the
// CPU drives the fighter, and the grab-state test.
#include "game/port.h"
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"
#include "rt/bytes.h"
#include "rt/frame.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

constexpr u32 kAccessorFrame = 24;

// A stick byte, -128..127, as -1.0..1.0: the positive side over 127, the
// other over 128, so both ends reach 1.0.
f64 stick_value(Cpu& cpu, u32 fighter_record, u32 offset) {
  const rt::Frame frame = rt::frame_enter(cpu, kAccessorFrame);
  const f64 v = f64(i8(rt::read8(cpu, fighter_record + offset)));
  f64 r = v > 0.0 ? ppc::fdivs(v, 127.0) : ppc::fdivs(v, 128.0);
  if (r > 1.0)
    r = 1.0;
  else if (r < -1.0)
    r = -1.0;
  return r;
}

f64 trigger_value(Cpu& cpu, u32 fighter_record, u32 offset) {
  const rt::Frame frame = rt::frame_enter(cpu, kAccessorFrame);
  const f64 v = f64(rt::read8(cpu, fighter_record + offset));
  const f64 d = ppc::frsp(ppc::fdiv(v, 255.0));
  return 1.0 < d ? 1.0 : d;
}

}  // namespace

f64 ftCo_GetCpuLStickX(Cpu& cpu, u32 fighter_record) { return stick_value(cpu, fighter_record, fighter_cpu::stick_x); }
f64 ftCo_GetCpuLStickY(Cpu& cpu, u32 fighter_record) { return stick_value(cpu, fighter_record, fighter_cpu::stick_y); }
f64 ftCo_GetCpuLTrigger(Cpu& cpu, u32 fighter_record) {
  return trigger_value(cpu, fighter_record, fighter_cpu::trigger_l);
}
f64 ftCo_GetCpuRTrigger(Cpu& cpu, u32 fighter_record) {
  return trigger_value(cpu, fighter_record, fighter_cpu::trigger_r);
}
u32 ftCo_GetCpuButtons(Cpu& cpu, u32 fighter_record) { return word(cpu, fighter_record + fighter_cpu::buttons); }
f64 ftCo_GetCpuCStickX(Cpu& cpu, u32 fighter_record) { return stick_value(cpu, fighter_record, fighter_cpu::cstick_x); }
f64 ftCo_GetCpuCStickY(Cpu& cpu, u32 fighter_record) { return stick_value(cpu, fighter_record, fighter_cpu::cstick_y); }

// The slot's type says CPU (1), and the CPU block does not leave the fighter
// to its player (type 5).
u32 ftCo_IsCpuControlled(Cpu& cpu, u32 fighter_record) {
  constexpr u32 kSubFighterBit = 0x221F * 8 + 4;  // the bit of flag 0x08 at +0x221F
  constexpr u32 kCpuSlot = 1;
  constexpr u32 kLeftToPlayer = 5;
  const rt::Frame frame = rt::frame_enter(cpu, kAccessorFrame);
  const u32 slot = rt::read8(cpu, fighter_record + fighter::player_slot);
  const u32 sub_fighter = u32(rt::read_bits(cpu, fighter_record, 0, kSubFighterBit, 1, false));
  if (call_from<kBody, at::Player_8003248C>(cpu, {slot, sub_fighter}) != kCpuSlot) return 0;
  return word(cpu, fighter_record + fighter_cpu::cpu_type) != kLeftToPlayer ? 1 : 0;
}

// The states in which a fighter holds another, by kind; each test reads its
// fields anew.
u32 ftCo_IsGrabbing(Cpu& cpu, u32 fighter_record) {
  const auto state = [&] { return i32(word(cpu, fighter_record + fighter::motion_state_id)); };
  const auto kind = [&] { return i32(word(cpu, fighter_record + fighter::kind)); };
  if (state() == 216) return 1;
  if (kind() == 3 && state() >= 351 && state() <= 356) return 1;
  if ((kind() == 5 || kind() == 31) && state() == 350) return 1;
  if (kind() == 4 && state() >= 356 && state() <= 382) return 1;
  return 0;
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
