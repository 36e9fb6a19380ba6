// The screw item's jumps: the ground and aerial jumps scaled by the screw
// factor, otherwise the common jumps.
#include "game/port.h"
#include "game/flag_bit.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemScrew {
namespace {

namespace at {
constexpr u32 ftCo_ItemScrew_Enter = 0x800D2D50;
constexpr u32 ftCo_ItemScrew_Anim = 0x800D2DD0;
constexpr u32 ftCo_ItemScrew_IASA = 0x800D2E0C;
constexpr u32 ftCo_ItemScrew_Phys = 0x800D2E2C;
constexpr u32 ftCo_ItemScrew_Coll = 0x800D2E4C;
constexpr u32 ft_800D2E7C = 0x800D2E7C;
constexpr u32 ftCo_ItemScrewAir_Anim = 0x800D2EF8;
constexpr u32 ftCo_ItemScrewAir_IASA = 0x800D2F34;
constexpr u32 ftCo_ItemScrewAir_Phys = 0x800D2F54;
constexpr u32 ftCo_ItemScrewAir_Coll = 0x800D2F74;

constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCo_800CB110 = 0x800CB110;
constexpr u32 ftCo_Jump_IASA = 0x800CB334;
constexpr u32 ftCo_Jump_Phys_Inner = 0x800CB438;
constexpr u32 ftCo_800CBAC4 = 0x800CBAC4;
constexpr u32 ftCo_JumpAerial_IASA = 0x800CC4F8;
}  // namespace at

namespace c = ft_callees;
namespace cd = ft_common_data;
namespace f = fighter;
namespace sc = state_callbacks;

// The ground entry sets 154 itself, while 155 is passed as an argument to ftCo_800CBAC4.
constexpr u32 kScrewJumpState = 154;
constexpr u32 kAerialScrewJumpState = 155;
constexpr u32 kNoJumpSound = 0;
constexpr u32 kCountAerialJump = 1;

// Makes the state change first and then hands the screw factor to ftCo_800CB110 in f1.
void ftCo_ItemScrew_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftCo_ItemScrew_Enter;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kScrewJumpState, 0);
  // The factor is loaded after the state change because f1 is a volatile register that an earlier
  // call could overwrite.
  set_fpr(cpu.regs, 1, ft_common_f32(cpu, cd::screw_factor));
  call_from<self, at::ftCo_800CB110>(cpu, {gobj, kNoJumpSound});
  // As the ground jump does: the landing helpers test it.
  set_flag(cpu, fp, f::load_flag_o, true);
}

// The aerial jump's velocity, scaled in the caller's vector, into the
// aerial screw jump.
void ft_800D2E7C(Cpu& cpu) {
  // The scaling is done in place, so the caller finds its own vector changed afterwards, and a
  // second call with the same vector would scale it twice. With a factor of 1.5, a velocity of
  // (2.0, 3.0) becomes (3.0, 4.5). The third component is left as it came.
  constexpr u32 self = at::ft_800D2E7C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], velocity = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  store_f32(cpu, velocity, ppc::fmuls(f32_at(cpu, velocity), ft_common_f32(cpu, cd::screw_factor)));
  store_f32(cpu, velocity + 4, ppc::fmuls(f32_at(cpu, velocity + 4), ft_common_f32(cpu, cd::screw_factor)));
  // The vector is already scaled at this point, and ftCo_800CBAC4 receives the pointer to it
  // together with the state to enter.
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  call_from<self, at::ftCo_800CBAC4>(cpu, {gobj, kAerialScrewJumpState, velocity, kCountAerialJump});
}

// Ground and air versions share their collision handling and differ in where they end: the ground
// jump goes to ftCo_Fall_Enter, the aerial one to ftCo_FallAerial_Enter. Input goes to the
// matching common jump's handler, so a change there also affects the screw jumps.
constexpr game::Port kPorts[] = {
    {at::ftCo_ItemScrew_Enter, ftCo_ItemScrew_Enter, rt::return_kind::none},
    {at::ftCo_ItemScrew_Anim, sc::on_animation_end<at::ftCo_ItemScrew_Anim, c::ftCo_Fall_Enter>, rt::return_kind::none},
    {at::ftCo_ItemScrew_IASA, sc::forward<at::ftCo_ItemScrew_IASA, at::ftCo_Jump_IASA>, rt::return_kind::none},
    {at::ftCo_ItemScrew_Phys, sc::forward<at::ftCo_ItemScrew_Phys, at::ftCo_Jump_Phys_Inner>, rt::return_kind::none},
    {at::ftCo_ItemScrew_Coll, sc::forward_with<at::ftCo_ItemScrew_Coll, c::ft_800831CC, c::ftCo_80096CC8, c::ft_80082B1C>,
     rt::return_kind::none},
    {at::ft_800D2E7C, ft_800D2E7C, rt::return_kind::none},
    {at::ftCo_ItemScrewAir_Anim, sc::on_animation_end<at::ftCo_ItemScrewAir_Anim, c::ftCo_FallAerial_Enter>,
     rt::return_kind::none},
    {at::ftCo_ItemScrewAir_IASA, sc::forward<at::ftCo_ItemScrewAir_IASA, at::ftCo_JumpAerial_IASA>,
     rt::return_kind::none},
    {at::ftCo_ItemScrewAir_Phys, sc::forward<at::ftCo_ItemScrewAir_Phys, c::ft_80084DB0>, rt::return_kind::none},
    {at::ftCo_ItemScrewAir_Coll,
     sc::forward_with<at::ftCo_ItemScrewAir_Coll, c::ft_800831CC, c::ftCo_80096CC8, c::ft_80082B1C>,
     rt::return_kind::none},
};
// The rows have to follow their addresses; a new one put in the wrong place fails to compile.
static_assert(game::ascending(kPorts));

}  // namespace

// Registers the two entries and the eight state callbacks in one step.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemScrew
