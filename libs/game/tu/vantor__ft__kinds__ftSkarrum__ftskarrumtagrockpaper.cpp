// The second boss kind's tag wait (state 384): on arrival at the point of a
// joint attack it loops its animation until the first boss joins in, and
// gives up and goes home once the first boss is down.
#include "game/port.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/boss_tag_states.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumtagrockpaper {
namespace {

namespace at {
constexpr u32 fn_8015AAC8 = 0x8015AAC8;
constexpr u32 ftSr_TagRockPaper_Anim = 0x8015AB04;
constexpr u32 ftSr_TagRockPaper_IASA = 0x8015AB84;
constexpr u32 ftSr_TagRockPaper_Phys = 0x8015ABC8;
constexpr u32 ftSr_TagRockPaper_Coll = 0x8015ABCC;
constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88;
}  // namespace at

constexpr u32 kTagWaitState = 384;

// The wait takes up the hover animation at the frame it had reached.
void fn_8015AAC8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  state_callbacks::change_motion_state<kBody>(cpu, gobj, kTagWaitState, 0,
                                              f32_at(cpu, gobj_user_data(cpu, gobj) + fighter::anim_frame));
}

void ftSr_TagRockPaper_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (boss_tag::first_boss_down(cpu)) call_from<kBody, at::ftSr_GrabUnk1_8015BC88>(cpu, {gobj});
  if (state_callbacks::animation_ended<kBody>(cpu, gobj)) boss_states::enter_and_prime(cpu, gobj, kTagWaitState);
}

constexpr game::Port kPorts[] = {
    {at::fn_8015AAC8, fn_8015AAC8, rt::return_kind::none},
    {at::ftSr_TagRockPaper_Anim, ftSr_TagRockPaper_Anim, rt::return_kind::none},
    {at::ftSr_TagRockPaper_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_TagRockPaper_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftSr_TagRockPaper_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumtagrockpaper
