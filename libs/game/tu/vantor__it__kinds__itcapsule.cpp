// The capsule: a small container that falls, rests, is carried, thrown and
// dropped, and opens on landing after a throw or on a hit: the item core's
// random extra spawn, its contents, or now and then an empty break that
// leaves it invisible until its timer runs out.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_blast_force.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itcapsule {
namespace {

namespace at {
// Drives a small container item through ports bound in kPorts, which work on its record and the
// guest stack. A plain landing brings it to rest, while a landing after a throw and the hit
// callbacks lead to the shared opening, spawns_something. When that reports empty, it_8027CFE8
// hides the model and enters the broken state. Two record words tie the callbacks together:
// released is the result they return in r3, and broken keeps the empty break from running twice.
// The spawn callback has to clear both first.
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BD24 = 0x8026BD24;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_8026F3D4 = 0x8026F3D4;
constexpr u32 it_8026F8B4 = 0x8026F8B4;
constexpr u32 it_80272C08 = 0x80272C08;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_8027518C = 0x8027518C;
constexpr u32 it_80275444 = 0x80275444;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 itCapsule_Logic0_Spawned = 0x8027CF00;
constexpr u32 it_8027CF30 = 0x8027CF30;
constexpr u32 it_8027CFE8 = 0x8027CFE8;
constexpr u32 it_8027D0B8 = 0x8027D0B8;
constexpr u32 itCapsule_UnkMotion0_Anim = 0x8027D110;
constexpr u32 itCapsule_UnkMotion0_Phys = 0x8027D118;
constexpr u32 itCapsule_UnkMotion0_Coll = 0x8027D11C;
constexpr u32 it_8027D148 = 0x8027D148;
constexpr u32 itCapsule_UnkMotion4_Anim = 0x8027D170;
constexpr u32 itCapsule_UnkMotion4_Phys = 0x8027D178;
constexpr u32 itCapsule_UnkMotion4_Coll = 0x8027D1A8;
constexpr u32 itCapsule_Logic0_PickedUp = 0x8027D1D4;
constexpr u32 itCapsule_UnkMotion2_Anim = 0x8027D1FC;
constexpr u32 itCapsule_UnkMotion2_Phys = 0x8027D204;
constexpr u32 itCapsule_Logic0_Dropped = 0x8027D208;
constexpr u32 itCapsule_Logic0_Thrown = 0x8027D230;
constexpr u32 itCapsule_UnkMotion3_Phys = 0x8027D258;
constexpr u32 itCapsule_UnkMotion3_Coll = 0x8027D2A4;
constexpr u32 it_8027D2DC = 0x8027D2DC;
constexpr u32 itCapsule_UnkMotion5_Anim = 0x8027D30C;
constexpr u32 itCapsule_UnkMotion5_Phys = 0x8027D32C;
constexpr u32 itCapsule_UnkMotion5_Coll = 0x8027D330;
constexpr u32 itCapsule_Logic0_DmgDealt = 0x8027D338;
constexpr u32 itCapsule_Logic0_DmgReceived = 0x8027D414;
constexpr u32 itCapsule_Logic0_EnteredAir = 0x8027D450;
constexpr u32 itCapsule_UnkMotion6_Anim = 0x8027D478;
constexpr u32 itCapsule_UnkMotion6_Phys = 0x8027D480;
constexpr u32 itCapsule_UnkMotion6_Coll = 0x8027D484;
constexpr u32 itCapsule_Logic0_Clanked = 0x8027D4B8;
constexpr u32 itCapsule_Logic0_Reflected = 0x8027D4F4;
constexpr u32 itCapsule_Logic0_HitShield = 0x8027D530;
constexpr u32 itCapsule_Logic0_ShieldBounced = 0x8027D614;
constexpr u32 itCapsule_Logic0_EvtUnk = 0x8027D650;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

// The capsule's attribute block (kind data +4).
namespace attr {
constexpr u32 content_kind = 0x0;  // s32, -1: the item core chooses
constexpr u32 empty_odds = 0x4;    // s32 N: empty when a draw of N gives 0
}  // namespace attr

// The capsule's variables in the Item record.
namespace var {
// Doubles as a return value of the callbacks, also when they open nothing, so it needs a valid
// value from the spawn on.
constexpr u32 released = 0xDD4;  // s32, 1 when the last opening spawned something
// Kept apart from the state number: the break sets it several calls before the state becomes
// kBroken.
constexpr u32 broken = 0xDD8;    // s32, 1 once the empty break has run
}  // namespace var

constexpr u32 kRest = 0, kHeld = 2, kThrown = 3, kDropped = 4, kBroken = 5, kSliding = 6;
constexpr u32 kHiddenFlag = 0x10;

// The frames that hold the opening's zero vector, and where.
constexpr u32 kOpeningFrame = 56, kOpeningVector = 0x18;
// The vector takes 12 bytes: 0x20 to 0x2B in this 64-byte frame, 0x18 to 0x23 in the 56-byte one
// above. A caller must have entered the frame that belongs to the offset it passes.
constexpr u32 kInlineOpeningFrame = 64, kInlineOpeningVector = 0x20;
constexpr u32 kBreakFrame = 56, kBreakPoint = 0x14;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 state_of(Cpu& cpu, u32 ip) { return word(cpu, ip + item::state); }

// The opening inside the caller's frame, its zero vector at r1 + vector:
// the extra spawn, else the contents unless the draw says empty. True when
// something was spawned; on an empty draw the caller breaks the capsule.
bool spawns_something(Cpu& cpu, u32 gobj, u32 ip, u32 vector) {
  // Counted from the current r1, so the caller's frame has to be entered already. The vector
  // cannot be a C++ local, as it_8026F8B4 receives its guest address.
  const u32 v = cpu.regs.gpr[1] + vector;
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, v + axis, 0.0);
  // A nonzero result ends the opening here: the contents are not asked for and the draw below is
  // not made.
  if (call_from<kBody, at::it_8026F8B4>(cpu, {gobj, ip + item::pos, v, 0}) != 0) return true;
  const u32 attrs = item::kind_attrs(cpu, ip);
  // With empty_odds 8, a draw of 0 reports empty and a draw of 3 goes on to the contents. The
  // extra spawn has had its chance by then, so an empty draw never takes it away.
  if (call_from<kBody, at::TUL_Randi>(cpu, {word(cpu, attrs + attr::empty_odds)}) == 0) return false;
  // The call's result is not read: once the contents are asked for, the opening counts as a
  // release.
  call_from<kBody, at::it_8026F3D4>(cpu, {gobj, 0, word(cpu, attrs + attr::content_kind), 0});
  return true;
}

// The opening as a guest function, for the thrown collision step and open_unless_broken. The
// result is stored after the break has run, so its callers find 1 for a spawn and 0 for an empty
// capsule.
void it_8027CF30(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kOpeningFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  u32 result = 1;
  if (!spawns_something(cpu, gobj, ip, kOpeningVector)) {
    call_from<kBody, at::it_8027D2DC>(cpu, {gobj});
    result = 0;
  }
  set_word(cpu, ip + var::released, result);
}

// The opening written out in the hit callbacks: the empty break's test
// made in place.
void open_inline(Cpu& cpu, u32 gobj, u32 ip) {
  u32 result = 1;
  if (!spawns_something(cpu, gobj, ip, kInlineOpeningVector)) {
    // The same guard as in it_8027D2DC. If the break has run already, an empty draw only stores 0
    // in released.
    if (word(cpu, ip + var::broken) == 0) call_from<kBody, at::it_8027CFE8>(cpu, {gobj});
    result = 0;
  }
  set_word(cpu, ip + var::released, result);
}

// Performs the empty break without testing broken itself, so each caller tests it first. The
// hidden flag goes to the root joint and everything below it, which makes the whole model vanish
// while the item lives on.
void it_8027CFE8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kBreakFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {root, kHiddenFlag});
  store_f32(cpu, ip + item::anim_rate, 1.0);
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  // Set ahead of the remaining calls and the state change, so an opening started during them would
  // find the break already done.
  set_word(cpu, ip + var::broken, 1);
  call_from<kBody, at::it_80272C08>(cpu, {gobj});
  call_from<kBody, at::it_80275444>(cpu, {gobj});
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  call_from<kBody, at::it_8026BD24>(cpu, {gobj});
  call_from<kBody, at::it_8027518C>(cpu, {gobj});
  item_blast::start_at_item(cpu, ip, cpu.regs.gpr[1] + kBreakPoint);
  // From here on DmgDealt and open_unless_broken leave the capsule alone, and the state's
  // animation port, the lifetime countdown, is what ends it.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kBroken, 2});
}

// Leftover values would mislead the callbacks: a 1 in broken would suppress the first empty break,
// and a 1 in released could be returned as a spawn that never took place. Both are cleared before
// the fall begins.
void itCapsule_Logic0_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  set_word(cpu, ip + var::released, 0);
  set_word(cpu, ip + var::broken, 0);
  call_from<kBody, at::it_8027D148>(cpu, {gobj});
}

// Entered from the collision ports of the fall and of sliding; the thrown state opens instead. The
// velocity is zeroed here because the resting state's physics port is empty and would not slow
// anything down.
void it_8027D0B8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // A zeroed local that the guest code writes and never reads.
  const u32 local = cpu.regs.gpr[1] + 8;
  set_word(cpu, local, 0);
  rt::write8(cpu, local, 0);
  call_from<kBody, at::it_8026B390>(cpu, {gobj});
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + item::vel + axis, 0.0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kRest, 2});
}

// The opening is passed as a guest address for the collision step to call. If it is not called, r3
// gets whatever the spawn or the last opening left in released.
void itCapsule_UnkMotion3_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8026E414>(cpu, {gobj, at::it_8027CF30});
  cpu.regs.gpr[3] = word(cpu, ip + var::released);
}

// The guarded way into the break: after the first run, further calls do nothing.
void it_8027D2DC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (word(cpu, item_of(cpu, gobj) + var::broken) == 0) call_from<kBody, at::it_8027CFE8>(cpu, {gobj});
}

// Opens from every state but kBroken, being held included. In the broken state the stored result
// is returned again, which is 0 after an empty break.
void itCapsule_Logic0_DmgDealt(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kInlineOpeningFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (state_of(cpu, ip) != kBroken) open_inline(cpu, gobj, ip);
  cpu.regs.gpr[3] = word(cpu, ip + var::released);
}

// DmgReceived, Clanked and Reflected: the opening unless broken.
void open_unless_broken(Cpu& cpu) {
  // A small frame is enough, since the opening is called here and keeps its zero vector in the
  // frame of it_8027CF30.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (state_of(cpu, ip) != kBroken) call_from<kBody, at::it_8027CF30>(cpu, {gobj});
  cpu.regs.gpr[3] = word(cpu, ip + var::released);
}

void itCapsule_Logic0_HitShield(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kInlineOpeningFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // A shield hit opens the capsule only in flight after a throw. Otherwise r3 is a plain 0, not
  // the stored released word that the other hit callbacks return.
  if (state_of(cpu, ip) != kThrown) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  open_inline(cpu, gobj, ip);
  cpu.regs.gpr[3] = word(cpu, ip + var::released);
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

// In the step_then rows the first address is the collision step and the rest are where it can
// lead. Sliding has two follow-ups, rest and fall; resting can only start to fall. Three hit
// callbacks share open_unless_broken under separate addresses.
constexpr Port kPorts[] = {
    {at::itCapsule_Logic0_Spawned, itCapsule_Logic0_Spawned, rk::none},
    {at::it_8027CF30, it_8027CF30, rk::none},
    {at::it_8027CFE8, it_8027CFE8, rk::none},
    {at::it_8027D0B8, it_8027D0B8, rk::none},
    {at::itCapsule_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itCapsule_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itCapsule_UnkMotion0_Coll, ik::step_then<at::it_8026D62C, at::it_8027D148>, rk::r3},
    {at::it_8027D148, ik::enter_fall, rk::none},
    {at::itCapsule_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itCapsule_UnkMotion4_Phys, ik::gravity, rk::none},
    {at::itCapsule_UnkMotion4_Coll, ik::step_then<at::it_8026E15C, at::it_8027D0B8>, rk::r3},
    {at::itCapsule_Logic0_PickedUp, ik::enter_state<kHeld, 2>, rk::none},
    {at::itCapsule_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itCapsule_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::itCapsule_Logic0_Dropped, ik::enter_state<kDropped, 6>, rk::none},
    {at::itCapsule_Logic0_Thrown, ik::enter_state<kThrown, 6>, rk::none},
    {at::itCapsule_UnkMotion3_Phys, item_shared::flight_physics, rk::none},
    {at::itCapsule_UnkMotion3_Coll, itCapsule_UnkMotion3_Coll, rk::r3},
    {at::it_8027D2DC, it_8027D2DC, rk::none},
    {at::itCapsule_UnkMotion5_Anim, ik::lifetime_countdown, rk::r3},
    {at::itCapsule_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itCapsule_UnkMotion5_Coll, rt::return_zero_port, rk::r3},
    {at::itCapsule_Logic0_DmgDealt, itCapsule_Logic0_DmgDealt, rk::r3},
    {at::itCapsule_Logic0_DmgReceived, open_unless_broken, rk::r3},
    {at::itCapsule_Logic0_EnteredAir, ik::enter_state<kSliding, 2>, rk::none},
    {at::itCapsule_UnkMotion6_Anim, rt::return_zero_port, rk::r3},
    {at::itCapsule_UnkMotion6_Phys, rt::empty_port, rk::none},
    {at::itCapsule_UnkMotion6_Coll, ik::step_then<at::it_8026E8C4, at::it_8027D0B8, at::it_8027D148>, rk::r3},
    {at::itCapsule_Logic0_Clanked, open_unless_broken, rk::r3},
    {at::itCapsule_Logic0_Reflected, open_unless_broken, rk::r3},
    {at::itCapsule_Logic0_HitShield, itCapsule_Logic0_HitShield, rk::r3},
    {at::itCapsule_Logic0_ShieldBounced, ik::shield_bounce_in_flight, rk::r3},
    {at::itCapsule_Logic0_EvtUnk, item_shared::evt_unk, rk::none},
};
// A new row goes in by its address, not by its topic, or this check fails.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itcapsule
