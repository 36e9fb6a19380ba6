// Gubran's carry jump squat with a heavy item (throw, else the short-hop
// check), the entry of the carry landing and the landing's countdown to the
// carry idle state.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_gubran.h"
#include "game/shared/body_entries.h"
#include "game/shared/carry_states.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranheavywait1 {
namespace {

namespace at {
constexpr u32 ftGu_HeavyWait1_IASA = 0x800E0568;
constexpr u32 ftGu_HeavyWait1_Phys = 0x800E05A4;
constexpr u32 ftGu_HeavyWait1_Coll = 0x800E05C4;
constexpr u32 ftGu_MS_346_800E05E4 = 0x800E05E4;
constexpr u32 ftGu_HeavyLanding_Anim = 0x800E0648;

constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ftCo_80094EA4 = 0x80094EA4;
constexpr u32 ftCo_KneeBend_Check_ShortHop = 0x800CB59C;
constexpr u32 ftCo_Landing_Enter = 0x800D5AEC;
constexpr u32 ftGu_MS_341_800DF980 = 0x800DF980;
constexpr u32 ftGu_HeavyWait0_Coll = 0x800DFA70;
}  // namespace at

namespace gu = ft_gubran;
namespace sc = state_callbacks;

constexpr u32 landing_frames = 0x2344;  // f32, frames left of the carry landing

// The landing lasts the block's frame count, its animation held still.
void ftGu_MS_346_800E05E4(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_MS_346_800E05E4;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = rt::read32(cpu, fp + fighter::kind_param_block);
  store_f32(cpu, fp + landing_frames, f32_at(cpu, attrs + gu::sa::carry_landing_frames));
  const u32 state = rt::read32(cpu, attrs + gu::sa::carry_base_state) + gu::kCarryLanding;
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 1.0);
  call_from<self, at::ftCo_Landing_Enter>(cpu, {gobj, state, 1, 0});
  carry_states::set_anim_rate<self>(cpu, gobj, 0.0);
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftGu_HeavyWait1_IASA,
     sc::check_chain<at::ftGu_HeavyWait1_IASA, at::ftCo_80094EA4, at::ftCo_KneeBend_Check_ShortHop>, rk::none},
    {at::ftGu_HeavyWait1_Phys, sc::forward<kBody, at::ft_80084F3C>, rk::none},
    {at::ftGu_HeavyWait1_Coll, sc::forward<kBody, at::ftGu_HeavyWait0_Coll>, rk::none},
    {at::ftGu_MS_346_800E05E4, be::r3<ftGu_MS_346_800E05E4>, rk::none},
    {at::ftGu_HeavyLanding_Anim,
     carry_states::count_down_then_enter<at::ftGu_HeavyLanding_Anim, landing_frames, at::ftGu_MS_341_800DF980>,
     rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranheavywait1
