// The first boss kind's squeezing state and its throw's animation callback,
// which releases and launches the held fighter at the moment the script
// marks.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/boss_hold_release.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumsqueezing {
namespace {

namespace at {
constexpr u32 ftVt_MS_389_80151018 = 0x80151018;
constexpr u32 ftVt_MS_374_801546D8 = 0x801546D8;
constexpr u32 ftVt_MS_378_80154A78 = 0x80154A78;
constexpr u32 ftVt_Squeezing_Anim = 0x80154D78;
constexpr u32 ftVt_Squeezing_IASA = 0x80154DD0;
constexpr u32 ftVt_Squeezing_Phys = 0x80154E14;
constexpr u32 ftVt_Squeezing_Coll = 0x80154E74;
constexpr u32 ftVt_MS_376_80154E78 = 0x80154E78;
constexpr u32 ftVt_Throw_Anim = 0x80154ED8;
constexpr u32 ftVt_CaptureWaitVastrum_80155D6C = 0x80155D6C;
}  // namespace at

namespace bf = boss_fighter;

constexpr u32 kSqueezingState = 379;
constexpr u32 kThrownState = 330;

// While the hold lasts, another squeeze; else the boss gives up.
void ftVt_Squeezing_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + bf::holding) == 1)
    call_from<kBody, at::ftVt_MS_378_80154A78>(cpu, {gobj});
  else
    call_from<kBody, at::ftVt_MS_374_801546D8>(cpu, {gobj});
}

void ftVt_MS_376_80154E78(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  boss_states::enter_and_prime(cpu, gobj, kSqueezingState);
  rt::write32(cpu, gobj_user_data(cpu, gobj) + fighter::script_var0, 0);
}

// The release: the held fighter thrown, let go, its hit direction turned
// and sent into knockback. Nothing is thrown when nobody is held (a second
// release mark after the first).
void ftVt_Throw_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  boss_release::release_on_flag<at::ftVt_CaptureWaitVastrum_80155D6C, kThrownState, boss_release::HoldFlag::clear,
                                boss_release::reverse_knockback>(cpu, gobj, fp);
  if (state_callbacks::animation_ended<kBody>(cpu, gobj)) call_from<kBody, at::ftVt_MS_389_80151018>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftVt_Squeezing_Anim, ftVt_Squeezing_Anim, rt::return_kind::none},
    {at::ftVt_Squeezing_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_Squeezing_Phys, boss_states::vastrum_approach_physics, rt::return_kind::none},
    {at::ftVt_Squeezing_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_376_80154E78, ftVt_MS_376_80154E78, rt::return_kind::none},
    {at::ftVt_Throw_Anim, ftVt_Throw_Anim, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumsqueezing
