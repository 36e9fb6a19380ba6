// Gubran's carry jump with a heavy item (throw check, jump physics, the carry
// landing on touching the floor), the entry of the carry jump squat and the
// squat's countdown to the jump.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_gubran.h"
#include "game/shared/body_entries.h"
#include "game/shared/carry_states.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranheavyjump {
namespace {

namespace at {
constexpr u32 ftGu_HeavyJump_IASA = 0x800E0440;
constexpr u32 ftGu_HeavyJump_Phys = 0x800E0464;
constexpr u32 ftGu_HeavyJump_Coll = 0x800E0484;
constexpr u32 ftGu_MS_348_800E04A4 = 0x800E04A4;
constexpr u32 ftGu_HeavyWait1_Anim = 0x800E0518;

constexpr u32 ftCo_80094EA4 = 0x80094EA4;
constexpr u32 ftCo_Jump_Phys_Inner = 0x800CB438;
constexpr u32 ftGu_HeavyFall_Coll = 0x800E0350;
constexpr u32 ftGu_MS_347_800E03C0 = 0x800E03C0;
}  // namespace at

namespace gu = ft_gubran;
namespace sc = state_callbacks;

// The squat's words: the short-hop flag, the jump input kind, the frames left.
constexpr u32 short_hop = 0x2340;     // u32
constexpr u32 jump_input = 0x2344;    // u32
constexpr u32 squat_frames = 0x2348;  // f32

// r4 = the jump input kind. The squat lasts the block's frame count, its
// animation held still.
void ftGu_MS_348_800E04A4(Cpu& cpu, u32 gobj, u32 input) {
  constexpr u32 self = at::ftGu_MS_348_800E04A4;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = rt::read32(cpu, fp + fighter::kind_param_block);
  rt::write32(cpu, fp + jump_input, input);
  rt::write32(cpu, fp + short_hop, 0);
  store_f32(cpu, fp + squat_frames, f32_at(cpu, attrs + gu::sa::carry_squat_frames));
  const u32 base = rt::read32(cpu, rt::read32(cpu, fp + fighter::kind_param_block) + gu::sa::carry_base_state);
  sc::change_motion_state<self>(cpu, gobj, base + gu::kCarrySquat, 0);
  carry_states::set_anim_rate<self>(cpu, gobj, 0.0);
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftGu_HeavyJump_IASA, sc::forward<kBody, at::ftCo_80094EA4>, rk::none},
    {at::ftGu_HeavyJump_Phys, sc::forward<kBody, at::ftCo_Jump_Phys_Inner>, rk::none},
    {at::ftGu_HeavyJump_Coll, sc::forward<kBody, at::ftGu_HeavyFall_Coll>, rk::none},
    {at::ftGu_MS_348_800E04A4, be::r3_r4<ftGu_MS_348_800E04A4>, rk::none},
    {at::ftGu_HeavyWait1_Anim,
     carry_states::count_down_then_enter<at::ftGu_HeavyWait1_Anim, squat_frames, at::ftGu_MS_347_800E03C0>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranheavyjump
