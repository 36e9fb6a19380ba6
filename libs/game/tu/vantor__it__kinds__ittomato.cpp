// The tomato: a food item that falls, rests, is carried and dropped and
// slides; its creation at a position for the item core's placement, and the
// freeing of the placement's slot when it goes.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/food_items.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_accessors.h"

namespace korv::game::tu::u_vantor_it_kinds_ittomato {
namespace {

namespace at {
// Guest addresses, used both as keys in kPorts and as call targets, including those handed to the
// shared step templates as arguments.
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_802841B4 = 0x802841B4;
constexpr u32 it_8028428C = 0x8028428C;
constexpr u32 itTomato_Logic9_Spawned = 0x802842A4;
constexpr u32 itTomato_Logic9_Destroyed = 0x80284324;
constexpr u32 it_80284358 = 0x80284358;
constexpr u32 itTomato_UnkMotion0_Anim = 0x80284380;
constexpr u32 itTomato_UnkMotion0_Phys = 0x80284388;
constexpr u32 itTomato_UnkMotion0_Coll = 0x802843B8;
constexpr u32 it_802843E4 = 0x802843E4;
constexpr u32 itTomato_UnkMotion1_Anim = 0x80284420;
constexpr u32 itTomato_UnkMotion1_Phys = 0x80284428;
constexpr u32 itTomato_UnkMotion1_Coll = 0x8028442C;
constexpr u32 it_80284458 = 0x80284458;
constexpr u32 itTomato_UnkMotion4_Anim = 0x80284480;
constexpr u32 itTomato_UnkMotion4_Phys = 0x80284488;
constexpr u32 itTomato_UnkMotion4_Coll = 0x802844B8;
constexpr u32 itTomato_Logic9_PickedUp = 0x802844E4;
constexpr u32 itTomato_UnkMotion3_Anim = 0x80284540;
constexpr u32 itTomato_UnkMotion3_Phys = 0x80284548;
constexpr u32 itTomato_Logic9_Dropped = 0x8028454C;
constexpr u32 itTomato_Logic9_EnteredAir = 0x802845BC;
constexpr u32 itTomato_UnkMotion5_Anim = 0x802845E4;
constexpr u32 itTomato_UnkMotion5_Phys = 0x802845EC;
constexpr u32 itTomato_UnkMotion5_Coll = 0x802845F0;
constexpr u32 itTomato_Logic9_EvtUnk = 0x80284624;
}  // namespace at

constexpr u32 kTomatoKind = 9;
// States 2 and 5 have no constant here; the table below passes them to enter_state as plain
// numbers.
constexpr u32 kFall = 0, kRest = 1, kHeld = 3, kDropped = 4;
constexpr u32 kHiddenFlag = 0x10;

// The arguments stay in the guest registers, where create_at finds them through cpu. The frame
// size comes from the shared food code and has to match what that code expects; the result goes
// back in r3.
void it_802841B4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, food_item::kCreateFrame);
  cpu.regs.gpr[3] = food_item::create_at<kTomatoKind>(cpu);
}

void itTomato_Logic9_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  // Read before the first call, since r3 is reused for arguments and results.
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8026B390>(cpu, {gobj});
  food_item::start(cpu, gobj_user_data(cpu, gobj));
  // Entering the fall comes last, after the shared food set-up has run on the item data.
  call_from<kBody, at::it_80284358>(cpu, {gobj});
}

// Brings the tomato to rest in state 1. The fall, the drop and state 5 name this function in their
// collision steps.
void it_802843E4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // All three axes are cleared before the state change, because the resting state's physics
  // callback is empty and would not slow down any speed left over.
  for (const u32 axis : {0u, 4u, 8u}) store_f32(cpu, ip + item::vel + axis, 0.0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kRest, 2});
}

// PickedUp and Dropped: the model shown again, then the state.
template <u32 State, u32 Options, bool Dropped>
void show_and_enter(Cpu& cpu) {
  // One body serves both events. PickedUp enters state 3 with options 2, Dropped enters state 4
  // with options 6.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // The flag is cleared on the first child of the object's joint, not on the root, and the lookup
  // gives null when there is no child.
  const u32 model = jobj_child_or_null(cpu, gobj_object(cpu, gobj));
  // The drop repeats the call that Spawned makes first, ahead of the state change; a pick-up
  // leaves it out.
  if constexpr (Dropped) call_from<kBody, at::it_8026B390>(cpu, {gobj});
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {model, kHiddenFlag});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, State, Options});
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

// States 0 and 4 share gravity and the same collision step, leading to rest. From rest, the
// collision step names it_80284458, which enters state 2. State 5 names both: it_802843E4 to rest
// again and it_80284458 for state 2. The held state 3 has no movement of its own, its physics
// callback being empty.
constexpr Port kPorts[] = {
    {at::it_802841B4, it_802841B4, rk::r3},
    {at::it_8028428C, food_item::take_placed_amount, rk::none},
    {at::itTomato_Logic9_Spawned, itTomato_Logic9_Spawned, rk::none},
    {at::itTomato_Logic9_Destroyed, food_item::free_slot, rk::none},
    {at::it_80284358, ik::enter_state<kFall, 2>, rk::none},
    {at::itTomato_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itTomato_UnkMotion0_Phys, ik::gravity, rk::none},
    {at::itTomato_UnkMotion0_Coll, ik::step_then<at::it_8026E15C, at::it_802843E4>, rk::r3},
    {at::it_802843E4, it_802843E4, rk::none},
    {at::itTomato_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itTomato_UnkMotion1_Phys, rt::empty_port, rk::none},
    {at::itTomato_UnkMotion1_Coll, ik::step_then<at::it_8026D62C, at::it_80284458>, rk::r3},
    {at::it_80284458, ik::enter_state<2, 2>, rk::none},
    {at::itTomato_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itTomato_UnkMotion4_Phys, ik::gravity, rk::none},
    {at::itTomato_UnkMotion4_Coll, ik::step_then<at::it_8026E15C, at::it_802843E4>, rk::r3},
    {at::itTomato_Logic9_PickedUp, show_and_enter<kHeld, 2, false>, rk::none},
    {at::itTomato_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itTomato_UnkMotion3_Phys, rt::empty_port, rk::none},
    {at::itTomato_Logic9_Dropped, show_and_enter<kDropped, 6, true>, rk::none},
    {at::itTomato_Logic9_EnteredAir, ik::enter_state<5, 2>, rk::none},
    {at::itTomato_UnkMotion5_Anim, rt::return_zero_port, rk::r3},
    {at::itTomato_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itTomato_UnkMotion5_Coll, ik::step_then<at::it_8026E8C4, at::it_802843E4, at::it_80284458>, rk::r3},
    {at::itTomato_Logic9_EvtUnk, item_shared::evt_unk, rk::none},
};
// The table has to stay in rising address order, so a new row goes where its address falls, not
// beside related callbacks.
static_assert(ascending(kPorts));

}  // namespace

// Hands over the whole table at once, so a callback missing from kPorts is not registered by this
// function.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ittomato
