// The end of Quessa's float: a float fall forward, or backward when the
// stick points back, started at its animation's length less an offset; the
// fall states take no input, move as the jump states do and end in the
// aerial fall.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_quessa.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessafloatfall {
namespace {

namespace at {
constexpr u32 ftQs_UpdateFloatDir = 0x8011BD6C;
constexpr u32 ftQs_FloatFall_Anim = 0x8011BDF0;
constexpr u32 ftQs_FloatFall_IASA = 0x8011BE2C;
constexpr u32 ftQs_FloatFall_Phys = 0x8011BE30;
constexpr u32 ftQs_FloatFall_Coll = 0x8011BE50;

constexpr u32 ftCo_JumpAerial_Phys_Cb = 0x800CC6C8;
}  // namespace at

namespace f = fighter;
namespace qs = ft_quessa;
namespace sc = state_callbacks;

constexpr u32 kFallFlags = 2;

void ftQs_UpdateFloatDir(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = rt::read32(cpu, fp + f::special_attrs);
  const f64 along = ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::facing_dir));
  const bool forward = fcmp_greater(cpu.regs, along, ppc::fneg(ft_common_f32(cpu, qs::common::back_stick_x)));
  const u32 state = forward ? qs::kFloatFallForward : qs::kFloatFallBackward;
  const f64 base = f32_at(cpu, sa + (forward ? qs::sa::float_fall_start_f : qs::sa::float_fall_start_b));
  const f64 start = ppc::fsubs(base, f32_at(cpu, sa + qs::sa::float_fall_start_offset));
  sc::change_motion_state<at::ftQs_UpdateFloatDir>(cpu, gobj, state, kFallFlags, start);
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftQs_UpdateFloatDir, ftQs_UpdateFloatDir, rk::none},
    {at::ftQs_FloatFall_Anim, sc::on_animation_end<at::ftQs_FloatFall_Anim, sc::at::ftCo_FallAerial_Enter>, rk::none},
    {at::ftQs_FloatFall_IASA, rt::empty_port, rk::none},
    {at::ftQs_FloatFall_Phys, sc::forward<at::ftQs_FloatFall_Phys, at::ftCo_JumpAerial_Phys_Cb>, rk::none},
    {at::ftQs_FloatFall_Coll,
     sc::forward_with<at::ftQs_FloatFall_Coll, sc::at::ft_800831CC, sc::at::ftCo_80096CC8, sc::at::ft_80082B1C>,
     rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessafloatfall
