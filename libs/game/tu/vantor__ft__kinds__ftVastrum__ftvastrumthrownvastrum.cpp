// The thrown state of a fighter the first boss kind holds: the release that
// cuts it loose, the entry that turns it with the boss for the throw, and
// the capture wait's and thrown state's empty callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumthrownvastrum {
namespace {

namespace at {
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCo_800DE508 = 0x800DE508;
constexpr u32 ftVt_CaptureWaitVastrum_80155D1C = 0x80155D1C;
constexpr u32 ftVt_CaptureWaitVastrum_Anim = 0x80155D5C;
constexpr u32 ftVt_CaptureWaitVastrum_IASA = 0x80155D60;
constexpr u32 ftVt_CaptureWaitVastrum_Phys = 0x80155D64;
constexpr u32 ftVt_CaptureWaitVastrum_Coll = 0x80155D68;
constexpr u32 ftVt_CaptureWaitVastrum_80155D6C = 0x80155D6C;
constexpr u32 ftVt_ThrownVastrum_Anim = 0x80155E08;
constexpr u32 ftVt_ThrownVastrum_IASA = 0x80155E0C;
constexpr u32 ftVt_ThrownVastrum_Phys = 0x80155E10;
constexpr u32 ftVt_ThrownVastrum_Coll = 0x80155E14;
}  // namespace at

constexpr u32 kThrownState = 330;
constexpr u32 kGrabMaskAll = 511;
// The first state variable, cleared for the thrown state.
constexpr u32 kStateVariable0 = 0x2340;

// The fighter faces as its holder does; with no holder it keeps its
// facing.
void ftVt_CaptureWaitVastrum_80155D6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 holder = rt::read32(cpu, fp + fighter::grab_holder);
  if (holder != 0)
    rt::write32(cpu, fp + fighter::facing_dir, rt::read32(cpu, gobj_user_data(cpu, holder) + fighter::facing_dir));
  rt::write32(cpu, fp + kStateVariable0, 0);
  state_callbacks::change_motion_state<kBody>(cpu, gobj, kThrownState, 0);
  set_flag(cpu, fp, fighter::is_hidden, false);
  rt::write32(cpu, fp + fighter::cb_accessory, at::ftCo_800DE508);
  call_from<kBody, at::ftCommon_8007E2F4>(cpu, {fp, kGrabMaskAll});
  call_from<kBody, at::ftAnim_8006EBA4>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftVt_CaptureWaitVastrum_80155D1C, boss_states::capture_release, rt::return_kind::none},
    {at::ftVt_CaptureWaitVastrum_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftVt_CaptureWaitVastrum_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftVt_CaptureWaitVastrum_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftVt_CaptureWaitVastrum_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_CaptureWaitVastrum_80155D6C, ftVt_CaptureWaitVastrum_80155D6C, rt::return_kind::none},
    {at::ftVt_ThrownVastrum_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftVt_ThrownVastrum_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftVt_ThrownVastrum_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftVt_ThrownVastrum_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumthrownvastrum
