// Dovrel's side taunt: the prop made at the fighter's bone on the action
// script's cue and put away on the next cue or at the end of the
// animation, with Hestor's clean-up installed for a KO or an interruption
// while it is out; the common taunt interrupt, physics and collision.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_hestor.h"
#include "game/shared/body_entries.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/taunt_prop.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftDovrel_ftdovrelappeals {
namespace {

namespace at {
constexpr u32 ftDv_AppealS_Anim = 0x80149354;
constexpr u32 ftDv_AppealS_IASA = 0x8014943C;
constexpr u32 ftDv_AppealS_Phys = 0x8014945C;
constexpr u32 ftDv_AppealS_Coll = 0x8014947C;

constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_AppealS_IASA = 0x800DED30;
constexpr u32 ftHt_800EAF58 = 0x800EAF58;
constexpr u32 ftDv_Init_80149268 = 0x80149268;
constexpr u32 it_802C8B28 = 0x802C8B28;
constexpr u32 it_802C8C34 = 0x802C8C34;
}  // namespace at

namespace f = fighter;

constexpr u32 prop = ft_hestor::drink;  // GObj of the prop, 0 for none
constexpr u32 kPropBone = 31;
constexpr u32 kMakeProp = 1;
constexpr u32 kRemoveProp = 2;

void ftDv_AppealS_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftDv_AppealS_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::script_var1) == kMakeProp && rt::read32(cpu, fp + prop) == 0) {
    const u32 bone = call_from<self, at::ftParts_GetBoneIndex>(cpu, {fp, kPropBone});
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
    const u32 item = call_from<self, at::it_802C8B28>(cpu, {gobj, fp + f::cur_pos, bone});
    rt::write32(cpu, fp + prop, item);
    if (item != 0) {
      rt::write32(cpu, fp + f::x21E4, at::ftHt_800EAF58);
      rt::write32(cpu, fp + f::x21DC, at::ftHt_800EAF58);
    }
  } else if (rt::read32(cpu, fp + f::script_var1) == kRemoveProp) {
    call_from<self, at::ftDv_Init_80149268>(cpu, {gobj});
  }
  if (!state_callbacks::animation_ended<self>(cpu, gobj)) return;
  taunt_prop::remove<self, at::it_802C8C34>(cpu, gobj, prop);
  call_from<self, at::ft_8008A2BC>(cpu, {gobj});
}

namespace be = body_entry;
namespace c = ft_callees;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

constexpr Port kPorts[] = {
    {at::ftDv_AppealS_Anim, be::r3<ftDv_AppealS_Anim>, rk::none},
    {at::ftDv_AppealS_IASA, sc::forward<at::ftDv_AppealS_IASA, at::ftCo_AppealS_IASA>, rk::none},
    {at::ftDv_AppealS_Phys, sc::forward<at::ftDv_AppealS_Phys, c::ft_80084F3C>, rk::none},
    {at::ftDv_AppealS_Coll, sc::forward<at::ftDv_AppealS_Coll, c::ft_80084280>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftDovrel_ftdovrelappeals
