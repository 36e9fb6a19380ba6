// Gubran's airborne carry state after a jump start, with a heavy item: its
// throw check, air physics and landing, the jump check of the carry ground
// states, and the entry with the animation held at its first frame.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_gubran.h"
#include "game/shared/body_entries.h"
#include "game/shared/carry_states.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranheavyfall {
namespace {

namespace at {
constexpr u32 ftGu_HeavyFall_IASA = 0x800E030C;
constexpr u32 ftGu_HeavyFall_Phys = 0x800E0330;
constexpr u32 ftGu_HeavyFall_Coll = 0x800E0350;
constexpr u32 ftGu_MS_347_800E0378 = 0x800E0378;
constexpr u32 ftGu_MS_347_800E03C0 = 0x800E03C0;

constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_80084DB0 = 0x80084DB0;
constexpr u32 ftCo_80094EA4 = 0x80094EA4;
constexpr u32 ftCo_Jump_GetInput = 0x800CAE80;
constexpr u32 ftCo_800CB110 = 0x800CB110;
constexpr u32 ftGu_MS_348_800E04A4 = 0x800E04A4;
constexpr u32 ftGu_MS_346_800E05E4 = 0x800E05E4;
}  // namespace at

namespace gu = ft_gubran;
namespace sc = state_callbacks;

// r3 = 1 when the jump input started the carry jump squat, else 0.
void ftGu_MS_347_800E0378(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_MS_347_800E0378;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 input = call_from<self, at::ftCo_Jump_GetInput>(cpu, {gobj});
  if (input == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftGu_MS_348_800E04A4>(cpu, {gobj, input});
  cpu.regs.gpr[3] = 1;
}

void ftGu_MS_347_800E03C0(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_MS_347_800E03C0;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  const u32 attrs = rt::read32(cpu, fp + fighter::kind_param_block);
  const u32 state = rt::read32(cpu, attrs + gu::sa::carry_base_state) + gu::kCarryJump;
  sc::change_motion_state<self>(cpu, gobj, state, 0);
  carry_states::set_anim_rate<self>(cpu, gobj, 0.0);
  set_fpr(cpu.regs, 1, 1.0);
  call_from<self, at::ftCo_800CB110>(cpu, {gobj, 1});
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftGu_HeavyFall_IASA, sc::forward<kBody, at::ftCo_80094EA4>, rk::none},
    {at::ftGu_HeavyFall_Phys, sc::forward<kBody, at::ft_80084DB0>, rk::none},
    {at::ftGu_HeavyFall_Coll, sc::forward_with<at::ftGu_HeavyFall_Coll, at::ft_80082C74, at::ftGu_MS_346_800E05E4>,
     rk::none},
    {at::ftGu_MS_347_800E0378, be::r3<ftGu_MS_347_800E0378>, rk::r3},
    {at::ftGu_MS_347_800E03C0, be::r3<ftGu_MS_347_800E03C0>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranheavyfall
