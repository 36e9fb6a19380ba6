// The first boss kind's tag applaud, with a voice at each beat, and the
// entry of the tag rock-paper that brings the second boss in.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_tag_states.h"
#include "game/shared/boss_voice_request.h"
#include "game/shared/gobj_accessors.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumtagapplaud {
namespace {

namespace at {
// Runs the applaud's animation callback and starts the next joint move. Each animation call first
// serves a voice request and then lets the shared tag code decide whether to finish through
// 0x80151018. The entry passes the second boss's start routine and the new state to the shared
// partner entry. Those two outside addresses are call targets only and have no row in the table.
constexpr u32 ftVt_MS_389_80151018 = 0x80151018;
constexpr u32 ftVt_TagApplaud_Anim = 0x80155388;
constexpr u32 ftVt_TagApplaud_IASA = 0x8015541C;
constexpr u32 ftVt_TagApplaud_Phys = 0x80155460;
constexpr u32 ftVt_TagApplaud_Coll = 0x80155480;
constexpr u32 ftVt_MS_383_80155484 = 0x80155484;
constexpr u32 ftSr_Init_8015A560 = 0x8015A560;
}  // namespace at

constexpr u32 kTagRockPaperState = 384;

// The voice goes first because the second call may end the action; a beat raised on the last call
// is still served.
void ftVt_TagApplaud_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  boss_voice::play_requested_voice(cpu, gobj, fp);
  boss_tag::finish_when_second_boss_busy<at::ftVt_MS_389_80151018>(cpu, gobj);
}

// Named after state 383 but enters 384. The address passed as template argument selects the second
// boss's matching move, so it must change together with the state number.
void ftVt_MS_383_80155484(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  boss_tag::enter_with_partner<at::ftSr_Init_8015A560, kTagRockPaperState>(cpu, gobj, gobj_user_data(cpu, gobj));
}

constexpr game::Port kPorts[] = {
    {at::ftVt_TagApplaud_Anim, ftVt_TagApplaud_Anim, rt::return_kind::none},
    {at::ftVt_TagApplaud_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_TagApplaud_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_TagApplaud_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_383_80155484, ftVt_MS_383_80155484, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumtagapplaud
