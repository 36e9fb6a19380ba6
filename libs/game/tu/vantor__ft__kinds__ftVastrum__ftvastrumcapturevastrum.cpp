// The states of a fighter the first boss kind holds: its capture state's
// callbacks (none does anything), its entry into capture damage, and the
// mashing in capture damage that breaks it free.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/boss_held_fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumcapturevastrum {
namespace {

namespace at {
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCo_800DB464 = 0x800DB464;
constexpr u32 ftVt_MS_381_8015483C = 0x8015483C;
constexpr u32 ftVt_CaptureVastrum_Anim = 0x80155B70;
constexpr u32 ftVt_CaptureVastrum_IASA = 0x80155B74;
constexpr u32 ftVt_CaptureVastrum_Phys = 0x80155B78;
constexpr u32 ftVt_CaptureVastrum_Coll = 0x80155B7C;
constexpr u32 ftVt_CaptureVastrum_80155B80 = 0x80155B80;
constexpr u32 ftVt_CaptureDamageVastrum_Anim = 0x80155C20;
constexpr u32 ftVt_CaptureDamageVastrum_80155C94 = 0x80155C94;
}  // namespace at

constexpr u32 kCaptureDamageState = 328;
constexpr u32 kGrabMaskAll = 511;

// The flag at +0x2220 is stored twice, as the guest does.
void ftVt_CaptureVastrum_80155B80(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  state_callbacks::change_motion_state<kBody>(cpu, gobj, kCaptureDamageState, 0);
  set_flag(cpu, fp, fighter::is_hidden, true);
  set_flag(cpu, fp, fighter::item_drop_guard_a, true);
  rt::write32(cpu, fp + fighter::cb_accessory, at::ftCo_800DB464);
  call_from<kBody, at::ftCommon_8007E2F4>(cpu, {fp, kGrabMaskAll});
  set_flag(cpu, fp, fighter::item_drop_guard_a, true);
  call_from<kBody, at::ftAnim_8006EBA4>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftVt_CaptureVastrum_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftVt_CaptureVastrum_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftVt_CaptureVastrum_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftVt_CaptureVastrum_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_CaptureVastrum_80155B80, ftVt_CaptureVastrum_80155B80, rt::return_kind::none},
    {at::ftVt_CaptureDamageVastrum_Anim,
     boss_held_fighter::mash_out<at::ftVt_CaptureDamageVastrum_80155C94, at::ftVt_MS_381_8015483C>,
     rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumcapturevastrum
