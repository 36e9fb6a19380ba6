// A fighter squeezed in the second boss's hand: the entry of the state, and
// its mashing, which frees the fighter into the capture wait and sends the
// boss to its letting-go state once the grab-break counter runs out.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/boss_held_fighter.h"
#include "game/shared/capture_entry.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumcapturedamageskarrum {
namespace {

namespace at {
constexpr u32 ftSr_Init_80159098 = 0x80159098;
constexpr u32 ftSr_GrabUnk1_8015B670 = 0x8015B670;
constexpr u32 ftCo_CaptureDamageSkarrum_Anim = 0x8015B704;
constexpr u32 ftCo_CaptureDamageSkarrum_IASA = 0x8015B76C;
constexpr u32 ftCo_CaptureDamageSkarrum_Phys = 0x8015B770;
constexpr u32 ftCo_CaptureDamageSkarrum_Coll = 0x8015B774;
constexpr u32 ftSr_GrabUnk1_8015B778 = 0x8015B778;
}  // namespace at

constexpr u32 kCaptureDamageState = 337;

void ftSr_GrabUnk1_8015B670(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  state_callbacks::change_motion_state<kBody>(cpu, gobj, kCaptureDamageState, 0);
  set_flag(cpu, fp, fighter::is_hidden, true);
  rt::write32(cpu, fp + fighter::cb_accessory, capture_entry::at::ftCo_800DB464);
  call_from<kBody, capture_entry::at::ftCommon_8007E2F4>(cpu, {fp, capture_entry::kAllGrabKinds});
  set_flag(cpu, fp, boss_held_fighter::held_mark, true);
  call_from<kBody, capture_entry::at::ftAnim_8006EBA4>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftSr_GrabUnk1_8015B670, ftSr_GrabUnk1_8015B670, rt::return_kind::none},
    {at::ftCo_CaptureDamageSkarrum_Anim,
     boss_held_fighter::mash_out<at::ftSr_GrabUnk1_8015B778, at::ftSr_Init_80159098>, rt::return_kind::none},
    {at::ftCo_CaptureDamageSkarrum_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureDamageSkarrum_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureDamageSkarrum_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumcapturedamageskarrum
