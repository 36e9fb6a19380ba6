// The second boss kind's drop onto the nearest opponent after its grab
// wind-up (state 375): placed at the opponent's x at a set height, it
// steers toward the opponent until its animation ends.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_chase.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/float_call.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumcancel {
namespace {

namespace at {
// ftSr_Init_8015A030 enters the drop and ftSr_Init_8015A184 is what follows it. The steering
// routine ftBossLib_8015BF74 is the one state 372 uses too.
constexpr u32 ftSr_Init_8015A030 = 0x8015A030;
constexpr u32 ftSr_Cancel_Anim = 0x8015A0C4;
constexpr u32 ftSr_Cancel_IASA = 0x8015A10C;
constexpr u32 ftSr_Cancel_Phys = 0x8015A150;
constexpr u32 ftSr_Cancel_Coll = 0x8015A180;
constexpr u32 ftSr_Init_8015A184 = 0x8015A184;
constexpr u32 ftBossLib_8015BF74 = 0x8015BF74;
}  // namespace at

constexpr u32 kDropState = 375;
// The position is written at 16 bytes into the 48-byte frame, clear of the saved words at its
// bottom.
constexpr u32 kOpponentPosition = 0x10;  // frame offset of the opponent's position

void ftSr_Init_8015A030(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  // The state is entered first, so the position and speeds written below are the ones that stand
  // when this function returns.
  boss_states::enter_and_prime(cpu, gobj, kDropState);
  const u32 opponent = cpu.regs.gpr[1] + kOpponentPosition;
  boss_chase::nearest_opponent_position(cpu, gobj, opponent);
  // The boss jumps to the opponent's x in one step; y comes from the attributes and z is left as
  // it was.
  store_f32(cpu, fp + fighter::cur_pos, f32_at(cpu, opponent));
  store_f32(cpu, fp + fighter::cur_pos + 4, f32_at(cpu, attributes + skarrum_attributes::state375_height));
  // Speed from the previous state would otherwise carry the boss away from the spot it has just
  // been given.
  store_f32(cpu, fp + fighter::self_vel + 8, 0.0);
  store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
  store_f32(cpu, fp + fighter::self_vel, 0.0);
}

void ftSr_Cancel_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  // Steering may leave some x speed behind; it is cleared before the hand-over so the next state
  // does not start out drifting.
  store_f32(cpu, gobj_user_data(cpu, gobj) + fighter::self_vel, 0.0);
  call_from<kBody, at::ftSr_Init_8015A184>(cpu, {gobj});
}

// Has no frame counter, unlike state 372: the boss is steered on each physics call for as long as
// the state lasts. The step is the same follow_step attribute, so changing it affects both states.
void ftSr_Cancel_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 attributes = boss_states::boss_attributes(cpu, gobj_user_data(cpu, gobj));
  call_with_floats(cpu, at::ftBossLib_8015BF74, {gobj}, {f32_at(cpu, attributes + skarrum_attributes::follow_step)});
}

// The collision port is empty, so nothing in this state's own callbacks ends the drop on contact;
// the animation does.
constexpr game::Port kPorts[] = {
    {at::ftSr_Init_8015A030, ftSr_Init_8015A030, rt::return_kind::none},
    {at::ftSr_Cancel_Anim, ftSr_Cancel_Anim, rt::return_kind::none},
    {at::ftSr_Cancel_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Cancel_Phys, ftSr_Cancel_Phys, rt::return_kind::none},
    {at::ftSr_Cancel_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumcancel
