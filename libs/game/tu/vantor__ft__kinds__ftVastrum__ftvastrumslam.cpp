// The first boss kind's slam, which lets the held fighter go at the moment
// its script marks, and the entry of the tag crush that pulls the second
// boss in.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/boss_hold_release.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumslam {
namespace {

namespace at {
constexpr u32 ftVt_MS_389_80151018 = 0x80151018;
constexpr u32 ftVt_Slam_Anim = 0x80155074;
constexpr u32 ftVt_Slam_IASA = 0x8015512C;
constexpr u32 ftVt_Slam_Phys = 0x80155170;
constexpr u32 ftVt_Slam_Coll = 0x80155190;
constexpr u32 ftVt_MS_380_80155194 = 0x80155194;
constexpr u32 ftVt_CaptureWaitVastrum_80155D6C = 0x80155D6C;
constexpr u32 ftSr_Init_8015A2B0 = 0x8015A2B0;
constexpr u32 ftBossLib_8015C31C = 0x8015C31C;
constexpr u32 ftBossLib_GetFighterGObj = 0x8015C3E8;
}  // namespace at

constexpr u32 kThrownState = 330;
constexpr u32 kTagCrushState = 382;
constexpr u32 kSkarrumKind = 28;

void ftVt_Slam_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  boss_release::release_on_flag<at::ftVt_CaptureWaitVastrum_80155D6C, kThrownState>(cpu, gobj,
                                                                                    gobj_user_data(cpu, gobj));
  if (state_callbacks::animation_ended<kBody>(cpu, gobj)) call_from<kBody, at::ftVt_MS_389_80151018>(cpu, {gobj});
}

// The partner is recorded even when it is too busy to join; a missing
// partner is not pulled in.
void ftVt_MS_380_80155194(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 partner = call_from<kBody, at::ftBossLib_GetFighterGObj>(cpu, {kSkarrumKind});
  if (call_from<kBody, at::ftBossLib_8015C31C>(cpu) == 0 && partner != 0)
    call_from<kBody, at::ftSr_Init_8015A2B0>(cpu, {partner});
  rt::write32(cpu, fp + fighter::hitlag_partner, partner);
  boss_states::enter_and_prime(cpu, gobj, kTagCrushState);
}

constexpr game::Port kPorts[] = {
    {at::ftVt_Slam_Anim, ftVt_Slam_Anim, rt::return_kind::none},
    {at::ftVt_Slam_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_Slam_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_Slam_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_380_80155194, ftVt_MS_380_80155194, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumslam
