// The first boss kind's squeeze: the entry that puts the held fighter in
// its capture damage and flies to the squeeze point, and the squeeze
// animation's beats and end.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/boss_motion.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/boss_voice_request.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumsqueeze {
namespace {

namespace at {
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftVt_MS_378_80154A78 = 0x80154A78;
constexpr u32 ftVt_Squeeze_Anim = 0x80154B2C;
constexpr u32 ftVt_Squeeze_IASA = 0x80154BB0;
constexpr u32 ftVt_Squeeze_Phys = 0x80154BF4;
constexpr u32 ftVt_Squeeze_Coll = 0x80154C54;
constexpr u32 ftVt_MS_376_80154E78 = 0x80154E78;
constexpr u32 ftVt_MS_379_80155014 = 0x80155014;
constexpr u32 ftVt_CaptureVastrum_80155B80 = 0x80155B80;
}  // namespace at

namespace bf = boss_fighter;
namespace va = vastrum_attributes;

constexpr u32 kSqueezeState = 378;
constexpr u32 kSqueezingAction = 379;
constexpr u32 kGrabMaskAll = 511;

// The held fighter is put in capture damage only when there is one.
void ftVt_MS_378_80154A78(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  rt::write32(cpu, fp + fighter::script_var1, 0);
  boss_states::enter_and_prime(cpu, gobj, kSqueezeState);
  set_flag(cpu, fp, fighter::state_flag_o, true);
  call_from<kBody, at::ftCommon_8007E2F4>(cpu, {fp, kGrabMaskAll});
  call_from<kBody, at::ftCommon_8007E2FC>(cpu, {gobj});
  const u32 held = rt::read32(cpu, fp + fighter::grab_holder);
  if (held != 0) call_from<kBody, at::ftVt_CaptureVastrum_80155B80>(cpu, {held});
  boss_motion::target_attribute_point(cpu, fp, attributes + va::squeeze_point);
}

// A voice at each beat the script raises; at the end, another squeeze round
// or the throw, as the boss has chosen.
void ftVt_Squeeze_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  boss_voice::play_requested_voice(cpu, gobj, fp);
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  if (rt::read32(cpu, fp + bf::next_action) == kSqueezingAction)
    call_from<kBody, at::ftVt_MS_376_80154E78>(cpu, {gobj});
  else
    call_from<kBody, at::ftVt_MS_379_80155014>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftVt_MS_378_80154A78, ftVt_MS_378_80154A78, rt::return_kind::none},
    {at::ftVt_Squeeze_Anim, ftVt_Squeeze_Anim, rt::return_kind::none},
    {at::ftVt_Squeeze_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_Squeeze_Phys, boss_states::vastrum_approach_physics, rt::return_kind::none},
    {at::ftVt_Squeeze_Coll, boss_states::stop_at_target, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumsqueeze
