// The standing wait: the idle animation, the grounded input chain that every
// other state's start is tried from, friction and the floor check.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Wait {
namespace {

namespace at {
// These four ported addresses are also passed as the Self argument of the outgoing calls, so each
// call carries the address of the routine making it.
constexpr u32 ftCo_Wait_Anim = 0x8008A494;
constexpr u32 ftCo_Wait_IASA = 0x8008A4D4;
constexpr u32 ftCo_Wait_Phys = 0x8008A644;
constexpr u32 ftCo_Wait_Coll = 0x8008A678;

constexpr u32 ftCo_8008A7A8 = 0x8008A7A8;
constexpr u32 ftCo_DownSpot_Enter = 0x800C8B74;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// Byte offset of a pointer-sized word. ftCo_Wait_Anim loads it and passes it on without looking
// inside.
constexpr u32 kind_standing_idles = 0x24;  // of the kind data

// Takes the gobj in r3 and leaves no result. With controller_off set, control goes to
// ftCo_DownSpot_Enter and the idle step is skipped for that call.
void ftCo_Wait_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Wait_Anim;
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (flag(cpu, fp, f::controller_off)) {
    call_from<self, at::ftCo_DownSpot_Enter>(cpu, {gobj});
    return;
  }
  // Two loads are needed: the first gets the kind-data pointer from the fighter, the second the
  // word at +0x24 behind it.
  const u32 idles = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kind_standing_idles);
  call_from<self, at::ftCo_8008A7A8>(cpu, {gobj, idles});
}

// Pairs each guest address with its host function. The checks in the IASA entry are an ordered
// list, from ftCo_SpecialS_CheckInput to ftCo_Walk_CheckInput, so treat a reordering as a change
// of behaviour.
constexpr game::Port kPorts[] = {
    {at::ftCo_Wait_Anim, ftCo_Wait_Anim, rt::return_kind::none},
    {at::ftCo_Wait_IASA,
     sc::check_chain<at::ftCo_Wait_IASA, c::ftCo_SpecialS_CheckInput, c::ftCo_Attack100_CheckInput, c::ftCo_800D6824,
                     c::ftCo_800D68C0, c::ftCo_Catch_CheckInput, c::ftCo_AttackS4_CheckInput,
                     c::ftCo_AttackHi4_CheckInput, c::ftCo_AttackLw4_CheckInput, c::ftCo_AttackS3_CheckInput,
                     c::ftCo_AttackHi3_CheckInput, c::ftCo_AttackLw3_CheckInput, c::ftCo_Attack1_CheckInput,
                     c::ftCo_80099794, c::ftCo_80091A4C, c::ftQn_AppealS_CheckInput, c::ftCo_800DE9D8,
                     c::ftCo_Jump_CheckInput, c::ftCo_Dash_CheckInput, c::ftCo_800D5FB0, c::ftCo_Turn_CheckInput,
                     c::ftCo_Walk_CheckInput>,
     rt::return_kind::none},
    {at::ftCo_Wait_Phys, sc::forward_each<at::ftCo_Wait_Phys, c::ft_80084F3C, c::ftColl_8007AEE0>,
     rt::return_kind::none},
    {at::ftCo_Wait_Coll, sc::forward<at::ftCo_Wait_Coll, c::ft_80084280>, rt::return_kind::none},
};
// Entries must rise by address (0x8008A494, 0x8008A4D4, 0x8008A644, 0x8008A678); a misplaced one
// stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

// Sits outside the anonymous namespace because it needs external linkage; the table and handlers
// stay private to this unit.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Wait
