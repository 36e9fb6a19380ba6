// The second boss kind's backward fling (state 368): at its script's cue the
// held fighter is thrown with its knockback turned about; the boss then goes
// back to waiting.
#include "game/port.h"
#include "game/shared/boss_hold_release.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumbackairplane2 {
namespace {

namespace at {
// ftSr_Init_801594D4 is this state's way in, called at the end of the backward glide when the next
// action is 368. The two GrabUnk1 addresses belong to the throw and to the return to waiting.
constexpr u32 ftSr_Init_801594D4 = 0x801594D4;
constexpr u32 ftSr_BackAirplane2_Anim = 0x80159534;
constexpr u32 ftSr_BackAirplane2_IASA = 0x80159608;
constexpr u32 ftSr_BackAirplane2_Phys = 0x8015964C;
constexpr u32 ftSr_BackAirplane2_Coll = 0x8015966C;
constexpr u32 ftSr_GrabUnk1_8015B850 = 0x8015B850;
constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88;
}  // namespace at

constexpr u32 kBackAirplane2State = 368;
constexpr u32 kThrownState = 339;

// Entry starts the animation and then resets the throw cue.
void ftSr_Init_801594D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  boss_states::enter_and_prime(cpu, gobj, kBackAirplane2State);
  // Cleared after the state is entered, so a value left by the previous state or written during
  // entry cannot trigger the throw; it has to wait for a later cue.
  set_word(cpu, fp + fighter::script_var0, 0);
}

void ftSr_BackAirplane2_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The throw is handled before the animation check, so a cue on the last frame still releases the
  // fighter before the boss goes back to waiting. The last two template arguments set this throw
  // apart from the one in state 369, which uses the defaults.
  boss_release::release_on_flag<at::ftSr_GrabUnk1_8015B850, kThrownState, boss_release::HoldFlag::clear,
                                boss_release::reverse_knockback>(cpu, gobj, fp);
  if (state_callbacks::animation_ended<kBody>(cpu, gobj)) call_from<kBody, at::ftSr_GrabUnk1_8015BC88>(cpu, {gobj});
}

// The collision port is empty, so this state does no collision work of its own.
constexpr game::Port kPorts[] = {
    {at::ftSr_Init_801594D4, ftSr_Init_801594D4, rt::return_kind::none},
    {at::ftSr_BackAirplane2_Anim, ftSr_BackAirplane2_Anim, rt::return_kind::none},
    {at::ftSr_BackAirplane2_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_BackAirplane2_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_BackAirplane2_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumbackairplane2
