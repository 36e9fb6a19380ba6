// A fighter waiting in the second boss's hand to be let go or thrown: the
// entry of the state, the release that cuts it loose, and the state's empty
// callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/capture_entry.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumcapturewaitskarrum {
namespace {

namespace at {
constexpr u32 ftSr_GrabUnk1_8015B778 = 0x8015B778;
constexpr u32 ftSr_GrabUnk1_8015B800 = 0x8015B800;
constexpr u32 ftCo_CaptureWaitSkarrum_Anim = 0x8015B840;
constexpr u32 ftCo_CaptureWaitSkarrum_IASA = 0x8015B844;
constexpr u32 ftCo_CaptureWaitSkarrum_Phys = 0x8015B848;
constexpr u32 ftCo_CaptureWaitSkarrum_Coll = 0x8015B84C;
}  // namespace at

constexpr u32 kCaptureWaitState = 338;
constexpr FlagBit held_mark = fighter::item_drop_guard_a;  // +0x2220 0x10

// The accessory callback and the facing stay as the capture damage left them.
void ftSr_GrabUnk1_8015B778(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  state_callbacks::change_motion_state<kBody>(cpu, gobj, kCaptureWaitState, 0);
  set_flag(cpu, fp, fighter::is_hidden, true);
  call_from<kBody, capture_entry::at::ftCommon_8007E2F4>(cpu, {fp, capture_entry::kAllGrabKinds});
  set_flag(cpu, fp, held_mark, true);
  call_from<kBody, capture_entry::at::ftAnim_8006EBA4>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftSr_GrabUnk1_8015B778, ftSr_GrabUnk1_8015B778, rt::return_kind::none},
    {at::ftSr_GrabUnk1_8015B800, boss_states::capture_release, rt::return_kind::none},
    {at::ftCo_CaptureWaitSkarrum_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureWaitSkarrum_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureWaitSkarrum_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureWaitSkarrum_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumcapturewaitskarrum
