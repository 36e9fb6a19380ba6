// The bat: its spawn function, the entries of its resting, falling, held,
// flying and settling states, their callbacks, and the logic callbacks it
// shares with the other swung and thrown items.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/swung_item_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itbat {
namespace {

namespace at {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_80284854 = 0x80284854;
constexpr u32 itBat_Logic11_Spawned = 0x80284910;
constexpr u32 it_80284974 = 0x80284974;
constexpr u32 itBat_UnkMotion0_Anim = 0x802849B8;
constexpr u32 itBat_UnkMotion0_Phys = 0x802849C0;
constexpr u32 itBat_UnkMotion0_Coll = 0x802849C4;
constexpr u32 it_802849F0 = 0x802849F0;
constexpr u32 itBat_UnkMotion3_Anim = 0x80284A2C;
constexpr u32 itBat_UnkMotion3_Phys = 0x80284A34;
constexpr u32 itBat_UnkMotion3_Coll = 0x80284A80;
constexpr u32 itBat_Logic11_PickedUp = 0x80284AAC;
constexpr u32 itBat_UnkMotion2_Anim = 0x80284B1C;
constexpr u32 itBat_UnkMotion2_Phys = 0x80284B24;
constexpr u32 itBat_UnkMotion2_Coll = 0x80284B28;
constexpr u32 itBat_Logic11_Dropped = 0x80284B30;
constexpr u32 itBat_Logic11_Thrown = 0x80284BA0;
constexpr u32 itBat_Logic11_EnteredAir = 0x80284C10;
constexpr u32 itBat_UnkMotion4_Anim = 0x80284C38;
constexpr u32 itBat_UnkMotion4_Phys = 0x80284C40;
constexpr u32 itBat_UnkMotion4_Coll = 0x80284C44;
constexpr u32 itBat_Logic11_DmgDealt = 0x80284C78;
constexpr u32 itBat_Logic11_Reflected = 0x80284CAC;
constexpr u32 itBat_Logic11_Clanked = 0x80284CCC;
constexpr u32 itBat_Logic11_HitShield = 0x80284CF0;
constexpr u32 itBat_Logic11_ShieldBounced = 0x80284D14;
constexpr u32 itBat_Logic11_EvtUnk = 0x80284D34;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
}  // namespace at

namespace it = item;

// The item kind number handed to the shared spawn helper; no other code in this unit reads it.
constexpr u32 kBatKind = 11;
// Both users pass this bit to the clear call for the first child joint. Nothing in this unit sets
// it, so picking up or letting go can only clear it.
constexpr u32 kHiddenJointFlag = 0x10;

// These numbers go unchanged to Item_80268E5C as its state argument, so they cannot be renumbered
// freely. Only the states entered directly here are named; coming to rest goes through
// swung_item::come_to_rest instead.
enum State : u32 { kFalling = 1, kHeld = 2, kFlying = 3 };

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

void enter_state(Cpu& cpu, u32 gobj, u32 state, u32 options) {
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, state, options});
}

// The resting entry is passed to the helper as a guest address, not as a C++ function, so it has
// to stay registered in kPorts under that address.
void it_80284854(Cpu& cpu) {
  swung_item::spawn<at::it_80284974>(cpu, kBatKind, swung_item::DepthZeroed::in_caller_vector);
}

void itBat_Logic11_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  // Copied out of r3 before any call, since r3 is volatile in the PowerPC calling convention and
  // also carries the first argument of each call below.
  const u32 gobj = cpu.regs.gpr[3];
  swung_item::start_spawned(cpu, gobj);
  // Runs after the shared setup, so a newly spawned bat leaves here in state 1 with its floor hit
  // count at zero.
  call_from<kBody, at::it_802849F0>(cpu, {gobj});
}

void it_80284974(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  swung_item::come_to_rest(cpu, cpu.regs.gpr[3]);
}

// Reached from the spawn callback, and passed by address to the collision steps of motions 0 and 4
// in kPorts. A change here affects all three paths.
void it_802849F0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  enter_state(cpu, gobj, kFalling, 2);
  // Cleared after the state change, so the count is zero on return whatever the state entry did to
  // it.
  rt::write32(cpu, item_of(cpu, gobj) + it::floor_hits, 0);
}

void itBat_UnkMotion3_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  item_shared::flight_physics_steps(cpu);
}

void itBat_Logic11_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // The flag is cleared on the joint before the held state is entered, and the joint is looked up
  // only for this call.
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {swung_item::first_child_joint(cpu, gobj), kHiddenJointFlag});
  enter_state(cpu, gobj, kHeld, 2);
  rt::write32(cpu, item_of(cpu, gobj) + it::floor_hits, 0);
}

// Dropped and Thrown: the same code twice.
void let_go(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // Looked up before the it_8026B390 call and kept, so the flag is cleared on the joint found at
  // this point. Unlike the pickup and falling entries, this function leaves floor_hits alone.
  const u32 joint = swung_item::first_child_joint(cpu, gobj);
  call_from<kBody, at::it_8026B390>(cpu, {gobj});
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {joint, kHiddenJointFlag});
  // Options are 6 here, while the falling and held entries pass 2, so enter_state cannot fix one
  // value for all of them.
  enter_state(cpu, gobj, kFlying, 6);
}

namespace rk = rt::return_kind;

// Each row ties a guest address to its host function and says where the result is returned: rk::r3
// for a value in r3, rk::none for no result. Dropped and Thrown keep separate rows because they
// have separate addresses, though both run let_go.
constexpr Port kPorts[] = {
    {at::it_80284854, it_80284854, rk::r3},
    {at::itBat_Logic11_Spawned, itBat_Logic11_Spawned, rk::none},
    {at::it_80284974, it_80284974, rk::none},
    {at::itBat_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itBat_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itBat_UnkMotion0_Coll, item_kind::step_then<at::it_8026D62C, at::it_802849F0>, rk::r3},
    {at::it_802849F0, it_802849F0, rk::none},
    {at::itBat_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itBat_UnkMotion3_Phys, itBat_UnkMotion3_Phys, rk::none},
    {at::itBat_UnkMotion3_Coll, item_kind::step_then<at::it_8026E15C, at::it_80284974>, rk::r3},
    {at::itBat_Logic11_PickedUp, itBat_Logic11_PickedUp, rk::none},
    {at::itBat_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itBat_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::itBat_UnkMotion2_Coll, rt::return_zero_port, rk::r3},
    {at::itBat_Logic11_Dropped, let_go, rk::none},
    {at::itBat_Logic11_Thrown, let_go, rk::none},
    {at::itBat_Logic11_EnteredAir, item_shared::entered_air, rk::none},
    {at::itBat_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itBat_UnkMotion4_Phys, rt::empty_port, rk::none},
    {at::itBat_UnkMotion4_Coll, item_kind::step_then<at::it_8026E8C4, at::it_80284974, at::it_802849F0>, rk::r3},
    {at::itBat_Logic11_DmgDealt, item_shared::thrown_hit, rk::r3},
    {at::itBat_Logic11_Reflected, item_shared::reflected, rk::r3},
    {at::itBat_Logic11_Clanked, item_shared::clank, rk::r3},
    {at::itBat_Logic11_HitShield, item_shared::clank, rk::r3},
    {at::itBat_Logic11_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itBat_Logic11_EvtUnk, item_shared::evt_unk, rk::none},
};
// Rows must follow address order, for example 0x80284854 before 0x80284910, so a new row placed
// out of order stops the build.
static_assert(ascending(kPorts));

}  // namespace

// The one function here with external linkage; the rest sit in the unnamed namespace and are
// reached through the table it registers.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbat
