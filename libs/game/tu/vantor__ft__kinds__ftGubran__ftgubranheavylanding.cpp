// Gubran's carry landing and carry damage with a heavy item: the hit handler
// that keeps the item through light hits (the carry damage state) and drops
// it still at heavy ones (the common damage state), and the carry damage
// state's callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_gubran.h"
#include "game/shared/body_entries.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranheavylanding {
namespace {

namespace at {
constexpr u32 ftGu_HeavyLanding_Phys = 0x800E0698;
constexpr u32 ftGu_HeavyLanding_Coll = 0x800E06B8;
constexpr u32 ftGu_MS_349_800E06D8 = 0x800E06D8;
constexpr u32 checkSomething = 0x800E0750;
constexpr u32 doSomething = 0x800E07B0;
constexpr u32 ftGu_HeavyWait2_Anim = 0x800E07E4;
constexpr u32 ftGu_HeavyWait2_Phys = 0x800E0848;
constexpr u32 ftGu_HeavyWait2_Coll = 0x800E0868;

constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ftCo_ScaleBy154 = 0x8008D8D8;
constexpr u32 ftCo_8008D8E8 = 0x8008D8E8;
constexpr u32 ftCo_8008DCE0 = 0x8008DCE0;
constexpr u32 ftCo_8008E908 = 0x8008E908;
constexpr u32 ftCo_8008E984 = 0x8008E984;
constexpr u32 ftCo_8008F744 = 0x8008F744;
constexpr u32 ftCo_Damage_Phys = 0x8008FB18;
constexpr u32 ftGu_MS_341_800DF980 = 0x800DF980;
constexpr u32 ftGu_HeavyWait0_Coll = 0x800DFA70;
constexpr u32 ftGu_MS_345_800E0294 = 0x800E0294;
constexpr u32 Item_8026ABD8 = 0x8026ABD8;
}  // namespace at

namespace f = fighter;
namespace gu = ft_gubran;
namespace sc = state_callbacks;

constexpr u32 kAirborne = 1;
constexpr i32 kDroppingLevel = 3;   // the damage level from which the item is let go
constexpr u32 kStillVelocity = 16;  // the zero vector in the handler's frame

// Chooses between two ways out: checkSomething decides through r3, and a nonzero answer goes to
// doSomething with the item untouched here; otherwise the item is let go before the common damage
// state is entered.
void ftGu_MS_349_800E06D8(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_MS_349_800E06D8;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::checkSomething>(cpu, {gobj}) != 0) {
    call_from<self, at::doSomething>(cpu, {gobj});
    return;
  }
  const u32 velocity = cpu.regs.gpr[1] + kStillVelocity;
  for (const u32 axis : {8u, 4u, 0u}) rt::write32(cpu, velocity + axis, 0);
  // f1 carries a float argument outside the argument list: 1.0 for the item call, then 0.0 for the
  // damage entry, so it has to be set anew between the two.
  set_fpr(cpu.regs, 1, 1.0);
  call_from<self, at::Item_8026ABD8>(cpu, {rt::read32(cpu, fp + f::held_item), velocity});
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::ftCo_8008E908>(cpu, {gobj});
}

// r3 = 1 when the hit lets the fighter keep the item.
void checkSomething(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::checkSomething;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  // A nonzero answer here settles it as a keep, before the knockback is looked at.
  if (call_from<self, at::ftCo_8008E984>(cpu, {fp}) != 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  // The knockback passes through two calls in f1: ftCo_ScaleBy154 leaves its result there, which
  // is rounded to single precision and handed on to ftCo_8008D8E8 for the level.
  set_fpr(cpu.regs, 1, ppc::frsp(f32_at(cpu, fp + f::hit_knockback)));
  call_from<self, at::ftCo_ScaleBy154>(cpu);
  set_fpr(cpu.regs, 1, ppc::frsp(cpu.regs.fpr[1].ps0));
  const i32 level = i32(call_from<self, at::ftCo_8008D8E8>(cpu));
  // A level of 2 gives 1 and the item stays; a level of 3 gives 0 and it is dropped. The level is
  // compared as signed, so a negative one would count as a light hit.
  cpu.regs.gpr[3] = level < kDroppingLevel ? 1 : 0;
}

void doSomething(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 attrs = rt::read32(cpu, gobj_user_data(cpu, gobj) + f::kind_param_block);
  // State numbers are relative: the kind's parameter block holds the base carry state and the
  // constant adds the place of the damage state, so a change of the base moves this state with it.
  const u32 state = rt::read32(cpu, attrs + gu::sa::carry_base_state) + gu::kCarryDamage;
  set_fpr(cpu.regs, 1, 0.0);
  call_from<at::doSomething, at::ftCo_8008DCE0>(cpu, {gobj, state});
}

// Once the hit-stun is over: the carry fall in the air, else carry idle.
void ftGu_HeavyWait2_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_HeavyWait2_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Runs before the flag is read, so if it ends the hit-stun the state is left in this same frame.
  call_from<self, at::ftCo_8008F744>(cpu, {gobj});
  if (flag(cpu, fp, f::in_hitstun)) return;
  if (rt::read32(cpu, fp + f::ground_or_air) == kAirborne)
    call_from<self, at::ftGu_MS_345_800E0294>(cpu, {gobj});
  else
    call_from<self, at::ftGu_MS_341_800DF980>(cpu, {gobj});
}

// The situation follows the floor; the state goes on.
void ftGu_HeavyWait2_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_HeavyWait2_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The two queries read opposite ways: in the air a nonzero answer grounds the fighter, on the
  // ground a zero answer puts it in the air. ftGu_HeavyWait2_Anim later picks its exit by the
  // situation left here.
  if (rt::read32(cpu, fp + f::ground_or_air) != 0) {
    if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) != 0) call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  } else if (call_from<self, at::ft_80082708>(cpu, {gobj}) == 0) {
    call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  }
}

namespace be = body_entry;
namespace rk = rt::return_kind;

// checkSomething is the one entry whose r3 counts as a result; the others are marked as returning
// nothing.
constexpr Port kPorts[] = {
    {at::ftGu_HeavyLanding_Phys, sc::forward<kBody, at::ft_80084F3C>, rk::none},
    {at::ftGu_HeavyLanding_Coll, sc::forward<kBody, at::ftGu_HeavyWait0_Coll>, rk::none},
    {at::ftGu_MS_349_800E06D8, be::r3<ftGu_MS_349_800E06D8>, rk::none},
    {at::checkSomething, be::r3<checkSomething>, rk::r3},
    {at::doSomething, be::r3<doSomething>, rk::none},
    {at::ftGu_HeavyWait2_Anim, be::r3<ftGu_HeavyWait2_Anim>, rk::none},
    {at::ftGu_HeavyWait2_Phys, sc::forward<kBody, at::ftCo_Damage_Phys>, rk::none},
    {at::ftGu_HeavyWait2_Coll, be::r3<ftGu_HeavyWait2_Coll>, rk::none},
};
// Sorted by guest address, which the build checks: checkSomething at 0x800E0750 has to stand
// between 0x800E06D8 and 0x800E07B0.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranheavylanding
