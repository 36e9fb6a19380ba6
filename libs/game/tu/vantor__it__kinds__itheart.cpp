// The heart: a food item that falls, rests spinning about its vertical axis,
// is carried and dropped and slides; its creation at a position for the item
// core's placement, and the freeing of the placement's slot when it goes.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/food_items.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_accessors.h"

namespace korv::game::tu::u_vantor_it_kinds_itheart {
namespace {

namespace at {
// Guest addresses. Those of the heart's own functions are the keys in kPorts, and some also serve
// as call targets or as template arguments there, so a wrong digit binds or calls another guest
// function.
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 Item_80267454 = 0x80267454;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_80283AE4 = 0x80283AE4;
constexpr u32 it_80283BD4 = 0x80283BD4;
constexpr u32 itHeart_Logic8_Spawned = 0x80283BEC;
constexpr u32 itHeart_Logic8_Destroyed = 0x80283C48;
constexpr u32 it_80283C7C = 0x80283C7C;
constexpr u32 itHeart_UnkMotion0_Anim = 0x80283CD4;
constexpr u32 itHeart_UnkMotion0_Phys = 0x80283DA4;
constexpr u32 itHeart_UnkMotion0_Coll = 0x80283DA8;
constexpr u32 it_80283DD4 = 0x80283DD4;
constexpr u32 itHeart_UnkMotion3_Anim = 0x80283DFC;
constexpr u32 itHeart_UnkMotion3_Phys = 0x80283ECC;
constexpr u32 itHeart_UnkMotion3_Coll = 0x80283EFC;
constexpr u32 itHeart_Logic8_PickedUp = 0x80283F28;
constexpr u32 itHeart_UnkMotion2_Anim = 0x80284020;
constexpr u32 itHeart_UnkMotion2_Phys = 0x80284028;
constexpr u32 itHeart_Logic8_Dropped = 0x8028402C;
constexpr u32 itHeart_Logic8_EnteredAir = 0x8028412C;
constexpr u32 itHeart_UnkMotion4_Anim = 0x80284154;
constexpr u32 itHeart_UnkMotion4_Phys = 0x8028415C;
constexpr u32 itHeart_UnkMotion4_Coll = 0x80284160;
constexpr u32 itHeart_Logic8_EvtUnk = 0x80284194;
}  // namespace at

// The heart's own attribute beyond the food items' ones.
constexpr u32 kSpinAttr = 0x18;  // f32 radians per frame about Y

constexpr u32 kHeartKind = 8;
// State numbers that show_and_enter hands to Item_80268E5C for PickedUp and Dropped.
constexpr u32 kHeld = 2, kDropped = 3;
constexpr u32 kHiddenFlag = 0x10;

// The unit's copy of the joint header's assert texts and its lines.
constexpr JointHeaderTexts kJointTexts{0x804D5210, 0x804D5218, 0x803F5718};
constexpr u32 kSetRotYLine = 660, kAddRotYLine = 1041;

// The turn is read and written on the child of the GObj's root joint, not on the root itself. spin
// and show_and_enter both go through here, so the angle that one clears is the angle that the
// other has built up.
u32 spinning_model(Cpu& cpu, u32 gobj) { return jobj_child_or_null(cpu, gobj_object(cpu, gobj)); }

// Reads its arguments from the guest registers through create_at. A result of 0 skips the
// follow-up call and is returned as it is.
void it_80283AE4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, food_item::kCreateFrame);
  const u32 made = food_item::create_at<kHeartKind>(cpu);
  if (made != 0) call_from<kBody, at::Item_80267454>(cpu, {made});
  // Set last, because the call above is free to overwrite r3, which kPorts names as this port's
  // result.
  cpu.regs.gpr[3] = made;
}

// Sets the food item up first and then enters the fall through it_80283DD4, so a heart that has
// just spawned falls before it can rest.
void itHeart_Logic8_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  food_item::start(cpu, gobj_user_data(cpu, gobj));
  call_from<kBody, at::it_80283DD4>(cpu, {gobj});
}

// Animation of the resting and dropped states: the model's rotation Y grows
// by the spin, unwrapped.
void spin(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 model = spinning_model(cpu, gobj);
  const f64 step = f32_at(cpu, item::kind_attrs(cpu, gobj_user_data(cpu, gobj)) + kSpinAttr);
  // rotate + 4 is the Y component of the rotation, the same one that show_and_enter resets as axis
  // 1.
  const f64 y = get_joint_single<kBody>(cpu, kJointTexts, model, tul_jobj::rotate + 4, kAddRotYLine);
  // Added in single precision with no reduction to a turn: a spin of 0.05 gives about 5.0 after
  // 100 frames, not a remainder.
  store_f32(cpu, model + tul_jobj::rotate + 4, ppc::fadds(y, step));
  // The angle was written straight into guest memory, so the joint has to be marked for its matrix
  // to be rebuilt from it.
  jobj_mark_mtx_dirty_if_clean<kBody>(cpu, model);
  // 0 on every frame: the spin never reports that the item should end.
  cpu.regs.gpr[3] = 0;
}

// PickedUp and Dropped: the model shown again and its spin cleared, then the
// state.
template <u32 State, u32 Options, bool Dropped>
void show_and_enter(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 model = spinning_model(cpu, gobj);
  // Runs for Dropped alone, before the model is touched.
  if constexpr (Dropped) call_from<kBody, at::it_8026B390>(cpu, {gobj});
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {model, kHiddenFlag});
  // Axis 1 is Y. Without this the model would be held or dropped at whatever angle spin had
  // reached.
  set_joint_euler<kBody, 0, 0>(cpu, kJointTexts, model, 1, 0.0, kSetRotYLine);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, State, Options});
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

// Pairs each guest address with its host function and says whether r3 carries a result. Motions 0
// and 3 share spin; their Coll steps name each other's entry, the fall from rest and the landing
// from the fall, while motion 4 names both. Entries must stay in ascending address order.
constexpr Port kPorts[] = {
    {at::it_80283AE4, it_80283AE4, rk::r3},
    {at::it_80283BD4, food_item::take_placed_amount, rk::none},
    {at::itHeart_Logic8_Spawned, itHeart_Logic8_Spawned, rk::none},
    {at::itHeart_Logic8_Destroyed, food_item::free_slot, rk::none},
    {at::it_80283C7C, ik::land<ik::ZeroFrom::x>, rk::none},
    {at::itHeart_UnkMotion0_Anim, spin, rk::r3},
    {at::itHeart_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itHeart_UnkMotion0_Coll, ik::step_then<at::it_8026D62C, at::it_80283DD4>, rk::r3},
    {at::it_80283DD4, ik::enter_fall, rk::none},
    {at::itHeart_UnkMotion3_Anim, spin, rk::r3},
    {at::itHeart_UnkMotion3_Phys, ik::gravity, rk::none},
    {at::itHeart_UnkMotion3_Coll, ik::step_then<at::it_8026E15C, at::it_80283C7C>, rk::r3},
    {at::itHeart_Logic8_PickedUp, show_and_enter<kHeld, 2, false>, rk::none},
    {at::itHeart_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itHeart_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::itHeart_Logic8_Dropped, show_and_enter<kDropped, 6, true>, rk::none},
    {at::itHeart_Logic8_EnteredAir, item_shared::entered_air, rk::none},
    {at::itHeart_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itHeart_UnkMotion4_Phys, rt::empty_port, rk::none},
    {at::itHeart_UnkMotion4_Coll, ik::step_then<at::it_8026E8C4, at::it_80283C7C, at::it_80283DD4>, rk::r3},
    {at::itHeart_Logic8_EvtUnk, item_shared::evt_unk, rk::none},
};
// Stops the build if an entry is added out of address order.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itheart
