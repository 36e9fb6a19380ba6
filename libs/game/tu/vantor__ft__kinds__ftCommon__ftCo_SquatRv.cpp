// The rise out of a crouch: its release test and entry, and the interrupts
// that may cut it short.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_SquatRv/stand_up_test.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_SquatRv {
namespace {

namespace at {
// Guest addresses of this unit's ports, in the ascending order that kPorts repeats.
constexpr u32 ftCo_SquatRv_CheckInput = 0x800D65D8;
constexpr u32 ftCo_SquatRv_Enter = 0x800D6620;
constexpr u32 ftCo_SquatRv_Anim = 0x800D6658;
constexpr u32 ftCo_SquatRv_IASA = 0x800D6694;
constexpr u32 ftCo_SquatRv_Phys = 0x800D6784;
constexpr u32 ftCo_SquatRv_Coll = 0x800D67A4;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// Follows the squat (39) and the squat wait (40).
constexpr u32 kSquatRvState = 41;
// A separate word from the one at 0x90 that starts the crouch, so the stick levels for going down
// and for rising can differ.
constexpr u32 release_threshold = 0x94;  // of ftCommonData

// Opens the guest frame and loads the threshold; the shared test opens no frame of its own, so its
// caller has to.
void ftCo_SquatRv_CheckInput(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  stand_up_past(cpu, cpu.regs.gpr[3], ft_common_f32(cpu, release_threshold));
}

}  // namespace

// Defined between two unnamed namespaces because the header declares it for callers outside this
// unit. The result is left in r3, not returned.
void stand_up_past(Cpu& cpu, u32 gobj, f64 threshold) {
  const f64 stick = f32_at(cpu, gobj_user_data(cpu, gobj) + f::lstick_y);
  // The stick has to be strictly above the negated threshold: with 0.5, a stick at -0.4 rises,
  // while -0.5 stays down. Writing the test as "not greater" also sends a NaN down the refusing
  // path.
  if (!fcmp_greater(cpu.regs, stick, ppc::fneg(threshold))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The call is attributed to ftCo_SquatRv_CheckInput whichever function got here.
  call_from<at::ftCo_SquatRv_CheckInput, at::ftCo_SquatRv_Enter>(cpu, {gobj});
  // Written last because the entry call uses r3 for the GObj.
  cpu.regs.gpr[3] = 1;
}

namespace {

// The entry and the four callbacks are all built from shared templates; only the input test has a
// body here. The rows must stay in ascending address order or the assertion below stops the build.
constexpr game::Port kPorts[] = {
    {at::ftCo_SquatRv_CheckInput, ftCo_SquatRv_CheckInput, rt::return_kind::r3},
    {at::ftCo_SquatRv_Enter, sc::enter_state<at::ftCo_SquatRv_Enter, kSquatRvState>, rt::return_kind::none},
    {at::ftCo_SquatRv_Anim, sc::on_animation_end<at::ftCo_SquatRv_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftCo_SquatRv_IASA,
     sc::check_chain<at::ftCo_SquatRv_IASA, c::ftCo_800D68C0, c::ftCo_Attack100_CheckInput, c::ftCo_AttackS4_CheckInput,
                     c::ftCo_AttackHi4_CheckInput, c::ftCo_AttackLw4_CheckInput, c::ftCo_AttackS3_CheckInput,
                     c::ftCo_AttackHi3_CheckInput, c::ftCo_AttackLw3_CheckInput, c::ftCo_Attack1_CheckInput,
                     c::ftCo_80091A4C, c::ftCo_800DE9D8, c::ftCo_Jump_CheckInput, c::ftCo_Walk_CheckInput>,
     rt::return_kind::none},
    {at::ftCo_SquatRv_Phys, sc::forward<at::ftCo_SquatRv_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_SquatRv_Coll, sc::forward<at::ftCo_SquatRv_Coll, c::ft_80083F88>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_SquatRv
