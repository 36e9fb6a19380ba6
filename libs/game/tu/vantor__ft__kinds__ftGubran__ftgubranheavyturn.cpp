// Gubran turning with a heavy item (throw and jump only once it has turned
// round), and the entry of the carry fall with the animation held still.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_gubran.h"
#include "game/shared/body_entries.h"
#include "game/shared/carry_states.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranheavyturn {
namespace {

namespace at {
constexpr u32 ftGu_HeavyTurn_Anim = 0x800E01BC;
constexpr u32 ftGu_HeavyTurn_IASA = 0x800E0200;
constexpr u32 ftGu_HeavyTurn_Phys = 0x800E0254;
constexpr u32 ftGu_HeavyTurn_Coll = 0x800E0274;
constexpr u32 ftGu_MS_345_800E0294 = 0x800E0294;

constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ftCo_80094EA4 = 0x80094EA4;
constexpr u32 ftCo_Turn_Anim_Inner = 0x800C9924;
constexpr u32 ftGu_MS_341_800DF980 = 0x800DF980;
constexpr u32 ftGu_HeavyWait0_Coll = 0x800DFA70;
constexpr u32 ftGu_MS_347_800E0378 = 0x800E0378;
}  // namespace at

namespace gu = ft_gubran;
namespace sc = state_callbacks;

// The carry jump squat keeps its short-hop flag at this same offset, so the word has this meaning
// just while the turn state runs.
constexpr u32 turned = 0x2340;  // u32, 1 from the moment the fighter has turned round
constexpr u32 kFallFlags = 1;

// The turn step runs first and the end test second, so the last frame's step is done before carry
// idle is entered.
void ftGu_HeavyTurn_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_HeavyTurn_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_from<self, at::ftCo_Turn_Anim_Inner>(cpu, {gobj});
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, at::ftGu_MS_341_800DF980>(cpu, {gobj});
}

void ftGu_HeavyTurn_IASA(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + turned) == 0) return;
  // The throw check stands ahead of the jump check; ftGu_MS_347_800E0378 reports a started jump as
  // 1 in r3 and 0 otherwise.
  sc::first_of<at::ftGu_HeavyTurn_IASA, at::ftCo_80094EA4, at::ftGu_MS_347_800E0378>(cpu, gobj);
}

// Entered from the shared ground collision when the floor is gone and from the end of carry damage
// in the air, so the fighter may arrive either grounded or airborne.
void ftGu_MS_345_800E0294(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_MS_345_800E0294;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = rt::read32(cpu, fp + fighter::kind_param_block);
  const u32 state = rt::read32(cpu, attrs + gu::sa::carry_base_state) + gu::kCarryFall;
  sc::change_motion_state<self>(cpu, gobj, state, kFallFlags);
  // Set after the state change, so the zero rate falls on the new state's animation.
  carry_states::set_anim_rate<self>(cpu, gobj, 0.0);
  // A value of 0 means the fighter still counts as grounded, so it is put in the air here; one
  // that was airborne already skips the call.
  if (rt::read32(cpu, fp + fighter::ground_or_air) == 0) call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftGu_HeavyTurn_Anim, be::r3<ftGu_HeavyTurn_Anim>, rk::none},
    {at::ftGu_HeavyTurn_IASA, be::r3<ftGu_HeavyTurn_IASA>, rk::none},
    {at::ftGu_HeavyTurn_Phys, sc::forward<kBody, at::ft_80084F3C>, rk::none},
    {at::ftGu_HeavyTurn_Coll, sc::forward<kBody, at::ftGu_HeavyWait0_Coll>, rk::none},
    {at::ftGu_MS_345_800E0294, be::r3<ftGu_MS_345_800E0294>, rk::none},
};
// Checked at build time: a new entry goes where its address falls, as 0x800E0200 does between
// 0x800E01BC and 0x800E0254.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranheavyturn
