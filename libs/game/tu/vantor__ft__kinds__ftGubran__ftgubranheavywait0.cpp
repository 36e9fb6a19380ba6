// Gubran standing with a heavy item: the entry (grounding the fighter when it
// comes from the air), the stop check of the carry walk, the interrupts of
// throw, jump, turn and walk, and the ground collision that every grounded
// carry state shares, which enters the carry fall once the floor is gone.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_gubran.h"
#include "game/shared/body_entries.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranheavywait0 {
namespace {

namespace at {
constexpr u32 ftGu_MS_341_800DF938 = 0x800DF938;
constexpr u32 ftGu_MS_341_800DF980 = 0x800DF980;
constexpr u32 ftGu_HeavyWait0_IASA = 0x800DF9F0;
constexpr u32 ftGu_HeavyWait0_Phys = 0x800DFA50;
constexpr u32 ftGu_HeavyWait0_Coll = 0x800DFA70;

constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_8008403C = 0x8008403C;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A1FC = 0x8008A1FC;
constexpr u32 ftCo_80094EA4 = 0x80094EA4;
constexpr u32 ftGu_MS_341_800DFA98 = 0x800DFA98;
constexpr u32 ftGu_MS_345_800E0134 = 0x800E0134;
constexpr u32 ftGu_MS_345_800E0294 = 0x800E0294;
constexpr u32 ftGu_MS_347_800E0378 = 0x800E0378;
}  // namespace at

namespace gu = ft_gubran;
namespace sc = state_callbacks;

constexpr u32 kAirborne = 1;

void ftGu_MS_341_800DF980(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_MS_341_800DF980;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + fighter::ground_or_air) == kAirborne) call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  const u32 attrs = rt::read32(cpu, fp + fighter::kind_param_block);
  sc::change_motion_state<self>(cpu, gobj, rt::read32(cpu, attrs + gu::sa::carry_base_state), 0);
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftGu_MS_341_800DF938,
     sc::check_then_enter<at::ftGu_MS_341_800DF938, at::ft_8008A1FC, at::ftGu_MS_341_800DF980>, rk::r3},
    {at::ftGu_MS_341_800DF980, be::r3<ftGu_MS_341_800DF980>, rk::none},
    {at::ftGu_HeavyWait0_IASA,
     sc::check_chain<at::ftGu_HeavyWait0_IASA, at::ftCo_80094EA4, at::ftGu_MS_347_800E0378, at::ftGu_MS_345_800E0134,
                     at::ftGu_MS_341_800DFA98>,
     rk::none},
    {at::ftGu_HeavyWait0_Phys, sc::forward<kBody, at::ft_80084F3C>, rk::none},
    {at::ftGu_HeavyWait0_Coll, sc::forward_with<at::ftGu_HeavyWait0_Coll, at::ft_8008403C, at::ftGu_MS_345_800E0294>,
     rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranheavywait0
