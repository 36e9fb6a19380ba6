// The capture wait of a fighter the first boss kind holds: its entry, run
// on the held fighter once it has broken free, and its empty callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumcapturedamagevastrum {
namespace {

namespace at {
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftVt_CaptureDamageVastrum_IASA = 0x80155C88;
constexpr u32 ftVt_CaptureDamageVastrum_Phys = 0x80155C8C;
constexpr u32 ftVt_CaptureDamageVastrum_Coll = 0x80155C90;
constexpr u32 ftVt_CaptureDamageVastrum_80155C94 = 0x80155C94;
}  // namespace at

constexpr u32 kCaptureWaitState = 329;
constexpr u32 kGrabMaskAll = 511;

// The flags go on after the state change, which would clear them.
void ftVt_CaptureDamageVastrum_80155C94(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  state_callbacks::change_motion_state<kBody>(cpu, gobj, kCaptureWaitState, 0);
  set_flag(cpu, fp, fighter::is_hidden, true);
  call_from<kBody, at::ftCommon_8007E2F4>(cpu, {fp, kGrabMaskAll});
  set_flag(cpu, fp, fighter::item_drop_guard_a, true);
  call_from<kBody, at::ftAnim_8006EBA4>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftVt_CaptureDamageVastrum_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftVt_CaptureDamageVastrum_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftVt_CaptureDamageVastrum_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_CaptureDamageVastrum_80155C94, ftVt_CaptureDamageVastrum_80155C94, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumcapturedamagevastrum
