// The damage fall of a fighter holding the parasol: its entry, and the
// damage fall's own input, physics and landing.
#include "game/port.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/one_call_state_callbacks.h"
#include "game/shared/saved_registers.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemParasolDamageFall {
namespace {

namespace at {
constexpr u32 ftCo_800CF4DC = 0x800CF4DC;
constexpr u32 ftCo_ItemParasolDamageFall_Anim = 0x800CF528;
constexpr u32 ftCo_ItemParasolDamageFall_IASA = 0x800CF52C;
constexpr u32 ftCo_ItemParasolDamageFall_Phys = 0x800CF54C;
constexpr u32 ftCo_ItemParasolDamageFall_Coll = 0x800CF56C;

constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ftCo_DamageFall_IASA = 0x80090828;
}  // namespace at

namespace data {
constexpr u32 kStartAndBlend = 0x804D8F58;  // f32
constexpr u32 kRate = 0x804D8F5C;           // f32
}  // namespace data

namespace c = ft_callees;
namespace sc = state_callbacks;

constexpr u32 kDamageFallState = 147;

void ftCo_800CF4DC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800CF4DC;
  // The return address goes to the caller's frame and the fighter stays in
  // r31 over both calls, as the callees may look.
  rt::write32(cpu, cpu.regs.gpr[1] + 4, cpu.regs.lr);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  KeptGprs kept(cpu, 31, 20);
  const u32 gobj = cpu.regs.gpr[3];
  const f64 start = sda2_f32(cpu, data::kStartAndBlend);
  const f64 rate = sda2_f32(cpu, data::kRate);
  const u32 fp = gobj_user_data(cpu, gobj);
  cpu.regs.gpr[31] = fp;
  sc::change_motion_state<self>(cpu, gobj, kDamageFallState, 1, start, rate, start);
  call_from<self, at::ftCommon_ClampAirDrift>(cpu, {fp});
}

constexpr u32 kNone = rt::return_kind::none;
constexpr game::Port kPorts[] = {
    {at::ftCo_800CF4DC, ftCo_800CF4DC, kNone},
    {at::ftCo_ItemParasolDamageFall_Anim, rt::empty_port, kNone},
    {at::ftCo_ItemParasolDamageFall_IASA, sc::forward<at::ftCo_ItemParasolDamageFall_IASA, at::ftCo_DamageFall_IASA>,
     kNone},
    {at::ftCo_ItemParasolDamageFall_Phys, sc::forward<at::ftCo_ItemParasolDamageFall_Phys, c::ft_80084DB0>, kNone},
    {at::ftCo_ItemParasolDamageFall_Coll, one_call::damage_fall_collision, kNone},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemParasolDamageFall
