// The bressa's egg, item kind 236: it rolls along the floor, bounces off
// what it meets, can be carried and thrown, and a thrown egg that strikes
// something either releases an item of its kind data's kind or breaks.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itbressaegg {
namespace {

namespace at {
// call_from goes by guest address even for functions defined below, so a call such as it_802EFCC0
// depends on the same constant appearing in kPorts.
constexpr u32 mpCollSetFacingDir = 0x800436D8;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_8026BD24 = 0x8026BD24;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_8026DAA8 = 0x8026DAA8;
constexpr u32 it_8026DFB0 = 0x8026DFB0;
constexpr u32 it_8026F3D4 = 0x8026F3D4;
constexpr u32 it_80272C08 = 0x80272C08;
constexpr u32 itColl_BounceOffShield = 0x80273078;
constexpr u32 it_8027518C = 0x8027518C;
constexpr u32 it_802751D8 = 0x802751D8;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_80279BBC = 0x80279BBC;
constexpr u32 it_8027B5B0 = 0x8027B5B0;
constexpr u32 it_802EFA44 = 0x802EFA44;
constexpr u32 it_802EFB0C = 0x802EFB0C;
constexpr u32 itBressaegg_UnkMotion0_Coll = 0x802EFB80;
constexpr u32 itBressaEgg_Logic28_PickedUp = 0x802EFBC0;
constexpr u32 itBressaEgg_Logic28_Dropped = 0x802EFBE8;
constexpr u32 itBressaEgg_Logic28_Thrown = 0x802EFC08;
constexpr u32 itBressaegg_UnkMotion3_Phys = 0x802EFC30;
constexpr u32 itBressaegg_UnkMotion3_Coll = 0x802EFC7C;
constexpr u32 it_802EFCC0 = 0x802EFCC0;
constexpr u32 itBressaegg_UnkMotion1_Phys = 0x802EFD18;
constexpr u32 itBressaegg_UnkMotion1_Coll = 0x802EFD64;
constexpr u32 it_802EFD84 = 0x802EFD84;
constexpr u32 itBressaegg_UnkMotion4_Anim = 0x802EFE08;
constexpr u32 it_2725_Logic28_DmgDealt = 0x802EFE28;
constexpr u32 it_2725_Logic28_Clanked = 0x802EFF1C;
constexpr u32 it_2725_Logic28_HitShield = 0x802F0010;
constexpr u32 it_2725_Logic28_Reflected = 0x802F0104;
constexpr u32 itBressaEgg_Logic28_ShieldBounced = 0x802F01F8;
constexpr u32 it_802F022C = 0x802F022C;
constexpr u32 it_802F0320 = 0x802F0320;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;
namespace ik = item_kind;
namespace rk = rt::return_kind;

// 1 once the egg has started breaking: every later hit does nothing.
constexpr u32 kBroken = 0xDF4;

// The kind's parameter block.
namespace param {
// Byte offsets into the block that params returns. The two speeds are read as single floats, while
// release_kind and break_draw are read as integer words.
constexpr u32 roll_speed = 0x04;
constexpr u32 bounce_speed = 0x08;
constexpr u32 release_kind = 0x0C;
constexpr u32 break_draw = 0x10;  // TUL_Randi (n) = 0 breaks the egg
}  // namespace param

constexpr u32 kKind = 236;
// The numbers match those in the UnkMotion names: rolling contact is handled by UnkMotion0_Coll,
// thrown contact by UnkMotion3_Coll. The hit handler compares the item's state word with kThrown,
// so these values must stay in step with the states that the callbacks enter.
constexpr u32 kRolling = 0, kBouncing = 1, kHeld = 2, kThrown = 3, kBreaking = 4;
constexpr u32 kOptions = 2, kThrowOptions = 6;
// Mask for the low four bits of the stage contact answer; higher bits do not start a bounce. An
// answer of 0x12 gives 2 and bounces, while 0x10 gives 0 and keeps rolling.
constexpr u32 kContactSides = 0xF;
constexpr u32 kBreakEffect = 1232, kBreakSound = 244, kSoundVolume = 127, kSoundPan = 64;

u32 params(Cpu& cpu, u32 gobj) { return item::kind_attrs(cpu, gobj_user_data(cpu, gobj)); }

// The bounce: the state, the horizontal speed reversed, the bounce's rise.
void bounce_steps(Cpu& cpu, u32 gobj) {
  // The state changes first and the speeds are stored afterwards, so these speeds are the ones
  // that stand when the function ends. With a bounce_speed of 2, an egg moving at (1.5, -3) leaves
  // at (-1.5, 2): the rise replaces the old vertical speed and is not added to it. The third
  // component is left alone.
  const u32 p = params(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kBouncing, kOptions});
  const u32 ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + it::vel, ppc::fneg(f32_at(cpu, ip + it::vel)));
  store_f32(cpu, ip + it::vel + 4, f32_at(cpu, p + param::bounce_speed));
}

// Creates an egg and sets it rolling. The word in r3 must be nonzero or nothing is made, r4 is
// handed on to the spawn call, and f1 holds the facing. If the spawn yields 0, the function ends
// with no further work.
void it_802EFA44(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 120);
  if (cpu.regs.gpr[3] == 0) return;
  // Read before the spawn call, because f1 is a volatile register that a callee may overwrite.
  const f64 facing = cpu.regs.fpr[1].ps0;
  const u32 gobj = call_from<kBody, at::it_8027B5B0>(cpu, {kKind, cpu.regs.gpr[4], 0, 0, 1});
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + it::facing, facing);
  // Collision takes a whole-number direction. Exactly -1.0 becomes -1, passed as 0xFFFFFFFF, and
  // any other facing becomes 1, so 0.5 counts as 1.
  const u32 dir = fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), -1.0) ? u32(-1) : 1u;
  call_from<kBody, at::mpCollSetFacingDir>(cpu, {ip + it::coll, dir});
  set_flag(cpu, ip, it::expiry_runs, false);
  store_f32(cpu, ip + it::expiry_timer, 0.0);
  // Must be 0 before the first hit arrives, since egg_hit_answer ignores an egg whose word is
  // nonzero.
  set_word(cpu, ip + kBroken, 0);
  call_from<kBody, at::it_80279BBC>(cpu, {ip});
  if (!flag(cpu, ip, it::hurt_mode_two)) call_from<kBody, at::it_802756E0>(cpu, {gobj});
  // Comes last because the roll multiplies its speed by the facing stored above.
  call_from<kBody, at::it_802EFB0C>(cpu, {gobj});
}

// Starts the roll from the facing already in the item, so the caller must have set it. A
// roll_speed of 2 with facing -1 gives a horizontal speed of -2. The other two components are
// zeroed, which drops any earlier fall or bounce.
void it_802EFB0C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), p = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_8026B390>(cpu, {gobj});
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, p + param::roll_speed), f32_at(cpu, ip + it::facing)));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kRolling, kOptions});
}

// Any contact of the rolling egg with the stage turns it into a bounce.
void itBressaegg_UnkMotion0_Coll(Cpu& cpu) {
  // The answer in r3 is 0 whether or not the egg bounced, and it is written after the calls
  // because they use r3 too.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_8026DAA8>(cpu, {gobj}) & kContactSides) call_from<kBody, at::it_802EFCC0>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

// A thrown egg's contact is answered as a hit.
void itBressaegg_UnkMotion3_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // Goes through the damage-dealt entry, which kPorts binds to egg_hit. The result is therefore 1
  // when the egg released its item, and 0 when it broke, was already broken or touched nothing.
  cpu.regs.gpr[3] = call_from<kBody, at::it_8026DA08>(cpu, {gobj}) != 0
                        ? call_from<kBody, at::it_2725_Logic28_DmgDealt>(cpu, {gobj})
                        : 0;
}

// Entry point for the rolling contact handler. The hit handler runs bounce_steps directly instead,
// without this extra guest frame.
void it_802EFCC0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  bounce_steps(cpu, cpu.regs.gpr[3]);
}

// The break: off the floor and out of reach, then still, marked broken.
void it_802EFD84(Cpu& cpu) {
  // The listed steps run in array order, each given just the egg. The speed is cleared after them,
  // so nothing they store in its first two components survives.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  for (const u32 step :
       {at::it_8026BB44, at::it_80272C08, at::it_802756D0, at::it_8026B3A8, at::it_8026BD24, at::it_8027518C})
    call_at_site(cpu, step, rt::kSoleSite, {gobj});
  const u32 ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + it::vel, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  // Set before the breaking state is entered, so a hit raised from that point on finds the egg
  // already broken and answers 0. The word goes back to 0 when an egg is created.
  set_word(cpu, ip + kBroken, 1);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kBreaking, kOptions});
}

// The hit handler of the five hit events: nothing once broken; a thrown egg
// bursts with its effect and sound and releases its item (answering 1) or
// breaks; any other egg bounces off.
u32 egg_hit_answer(Cpu& cpu, u32 gobj) {
  const u32 ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + kBroken) != 0) return 0;
  // Rolling, bouncing and held eggs all take this branch and keep their contents; no effect, sound
  // or random draw happens for them.
  if (word(cpu, ip + it::state) != kThrown) {
    bounce_steps(cpu, gobj);
    return 0;
  }
  // Belongs directly before the effect call. Under the PowerPC convention a variadic callee reads
  // a condition flag to learn whether float registers carry arguments, and here none do.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {kBreakEffect, gobj, ip + it::pos});
  // Effect and sound come before the draw, so a release and a break look and sound the same at the
  // moment of impact.
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kBreakSound, kSoundVolume, kSoundPan});
  const u32 p = params(cpu, gobj);
  // Just a draw of 0 breaks the egg. A draw of 3, say, falls through to the release below, which
  // passes the release_kind word as the kind to make.
  if (call_from<kBody, at::TUL_Randi>(cpu, {word(cpu, p + param::break_draw)}) == 0) {
    call_from<kBody, at::it_802EFD84>(cpu, {gobj});
    return 0;
  }
  // This path changes neither the egg's state nor its kBroken word; the answer of 1 is what tells
  // the caller that the item was released.
  call_from<kBody, at::it_8026F3D4>(cpu, {gobj, 0, word(cpu, p + param::release_kind), 0});
  return 1;
}

// One body serves five table entries, so a change here alters damage dealt, clank, shield hit,
// reflection and it_802F022C together.
void egg_hit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  cpu.regs.gpr[3] = egg_hit_answer(cpu, cpu.regs.gpr[3]);
}

void itBressaEgg_Logic28_ShieldBounced(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // An egg in any other state ignores the shield. The answer is 0 in both cases, whatever the
  // bounce call leaves in r3.
  if (word(cpu, gobj_user_data(cpu, gobj) + it::state) == kThrown)
    call_from<kBody, at::itColl_BounceOffShield>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

// Binds each guest address to its body and says whether the result is returned in r3. Dropped
// passes on to Thrown, so a dropped egg also enters kThrown and will burst on its next contact
// just like a thrown one.
constexpr Port kPorts[] = {
    {at::it_802EFA44, it_802EFA44, rk::none},
    {at::it_802EFB0C, it_802EFB0C, rk::none},
    {at::itBressaegg_UnkMotion0_Coll, itBressaegg_UnkMotion0_Coll, rk::r3},
    {at::itBressaEgg_Logic28_PickedUp, ik::enter_state<kHeld, kOptions>, rk::none},
    {at::itBressaEgg_Logic28_Dropped, ik::pass_on<at::itBressaEgg_Logic28_Thrown>, rk::none},
    {at::itBressaEgg_Logic28_Thrown, ik::enter_state<kThrown, kThrowOptions>, rk::none},
    {at::itBressaegg_UnkMotion3_Phys, item_shared::flight_physics, rk::none},
    {at::itBressaegg_UnkMotion3_Coll, itBressaegg_UnkMotion3_Coll, rk::r3},
    {at::it_802EFCC0, it_802EFCC0, rk::none},
    {at::itBressaegg_UnkMotion1_Phys, item_shared::flight_physics, rk::none},
    {at::itBressaegg_UnkMotion1_Coll, ik::pass_on<at::it_8026DFB0>, rk::r3},
    {at::it_802EFD84, it_802EFD84, rk::none},
    {at::itBressaegg_UnkMotion4_Anim, ik::pass_on<at::it_802751D8>, rk::r3},
    {at::it_2725_Logic28_DmgDealt, egg_hit, rk::r3},
    {at::it_2725_Logic28_Clanked, egg_hit, rk::r3},
    {at::it_2725_Logic28_HitShield, egg_hit, rk::r3},
    {at::it_2725_Logic28_Reflected, egg_hit, rk::r3},
    {at::itBressaEgg_Logic28_ShieldBounced, itBressaEgg_Logic28_ShieldBounced, rk::r3},
    {at::it_802F022C, egg_hit, rk::r3},
    {at::it_802F0320, item_shared::evt_unk, rk::none},
};
// Stops the build if an entry is added out of address order.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbressaegg
