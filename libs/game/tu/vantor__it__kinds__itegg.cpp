// The egg that another item lays: its spawn, events and motion states, and
// its breaking on any hit or on landing after a throw, which releases items
// or, by chance, bursts it.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/container_break_steps.h"
#include "game/shared/container_item_steps.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itegg {
namespace {

namespace at {
// These are addresses in the game's own address space. The same constant both registers a port in
// kPorts and names it in a call_from, so a changed value moves the function and its callers
// together.
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_8026BD24 = 0x8026BD24;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_8026F3D4 = 0x8026F3D4;
constexpr u32 it_8026F8B4 = 0x8026F8B4;
constexpr u32 it_80272C08 = 0x80272C08;
constexpr u32 it_8027518C = 0x8027518C;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_80279BBC = 0x80279BBC;
constexpr u32 it_80288C88 = 0x80288C88;
constexpr u32 itEgg_Logic3_Spawned = 0x80288D98;
constexpr u32 it_80288DC4 = 0x80288DC4;
constexpr u32 it_80288E6C = 0x80288E6C;
constexpr u32 itEgg_UnkMotion0_Anim = 0x80288EC4;
constexpr u32 itEgg_UnkMotion0_Phys = 0x80288ECC;
constexpr u32 itEgg_UnkMotion0_Coll = 0x80288ED0;
constexpr u32 it_80288EFC = 0x80288EFC;
constexpr u32 itEgg_UnkMotion3_Anim = 0x80288F24;
constexpr u32 itEgg_UnkMotion1_Phys = 0x80288F2C;
constexpr u32 itEgg_UnkMotion1_Coll = 0x80288F5C;
constexpr u32 itEgg_Logic3_PickedUp = 0x80288F88;
constexpr u32 itEgg_UnkMotion2_Anim = 0x80288FB0;
constexpr u32 itEgg_UnkMotion2_Phys = 0x80288FB8;
constexpr u32 itEgg_Logic3_Dropped = 0x80288FBC;
constexpr u32 itEgg_Logic3_Thrown = 0x80288FDC;
constexpr u32 itEgg_UnkMotion3_Phys = 0x80289004;
constexpr u32 itEgg_UnkMotion3_Coll = 0x80289050;
constexpr u32 it_80289094 = 0x80289094;
constexpr u32 itEgg_UnkMotion5_Anim = 0x8028912C;
constexpr u32 itEgg_UnkMotion5_Phys = 0x8028914C;
constexpr u32 itEgg_UnkMotion5_Coll = 0x80289150;
constexpr u32 it_80289158 = 0x80289158;
constexpr u32 itEgg_UnkMotion6_Anim = 0x802891E0;
constexpr u32 itEgg_UnkMotion6_Phys = 0x8028920C;
constexpr u32 itEgg_UnkMotion6_Coll = 0x80289210;
constexpr u32 itEgg_Logic3_DmgDealt = 0x80289218;
constexpr u32 itEgg_Logic3_Clanked = 0x802893D4;
constexpr u32 itEgg_Logic3_HitShield = 0x80289470;
constexpr u32 itEgg_Logic3_Reflected = 0x8028950C;
constexpr u32 itEgg_Logic3_DmgReceived = 0x802895A8;
constexpr u32 itEgg_Logic3_EnteredAir = 0x80289644;
constexpr u32 itEgg_UnkMotion4_Anim = 0x8028966C;
constexpr u32 itEgg_UnkMotion4_Phys = 0x80289674;
constexpr u32 itEgg_UnkMotion4_Coll = 0x80289678;
constexpr u32 itEgg_Logic3_EvtUnk = 0x802896AC;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;
namespace cb = container_break;

// The egg's attribute block (kind data +4).
namespace attr {
// Used only when the item core's special release returns 0; a nonzero result there leaves this
// number unread.
constexpr u32 item_count = 0x00;    // s32, items an opening egg releases
// This is the argument of the random draw, and only a draw of 0 bursts the egg. With 8 the draws
// run from 0 to 7, so one in eight bursts and the other seven open it.
constexpr u32 burst_chance = 0x04;  // s32, the egg bursts with chance 1 in this value
}  // namespace attr

constexpr u32 kEggKind = 3;
constexpr u32 kHeld = 2, kThrown = 3, kBurst = 5, kBroken = 6;
constexpr u32 kBurstVanishFrames = 20;
constexpr u32 kOpenEffect = 1232;
constexpr u32 kOpenSound = 244, kSoundVolume = 127, kSoundPan = 64;

// Where the functions keep their locals, from r1.
constexpr u32 kSpawnDesc = 0x20;
// Each offset belongs to one frame: 0x10 to the 48-byte frame of it_80288DC4, 0x20 to the 64-byte
// frame of itEgg_Logic3_DmgDealt. Three floats at 0x20 end at 0x2C, still inside 64 bytes, so a
// smaller frame or a larger offset needs this sum done again.
constexpr u32 kDrawVector = 0x10, kDealtVector = 0x20;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// The item core's special release, else the attribute's number of items
// (`vector`: the launch velocity slot of the caller's frame).
void release_items(Cpu& cpu, u32 gobj, u32 ip, u32 attrs, u32 vector) {
  // The slot is raw stack memory holding whatever an earlier call left there, so it is cleared
  // before its address is handed on.
  cb::zero_vector(cpu, vector);
  // A result of 0 means the special release did not take place, and only then are the attribute's
  // items released. The two are alternatives, so one opening does not give both.
  if (call_from<kBody, at::it_8026F8B4>(cpu, {gobj, ip + it::pos, vector, 0}) == 0)
    call_from<kBody, at::it_8026F3D4>(cpu, {gobj, 0, word(cpu, attrs + attr::item_count), 0});
}

// The opening's effect and sound, after the release.
void opening_effect_and_sound(Cpu& cpu, u32 gobj, u32 ip) {
  // In the PowerPC calling convention a condition register bit tells a variadic callee whether
  // float registers carry arguments. The effect call passes only integers and addresses, so the
  // bit is cleared just before it.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {kOpenEffect, gobj, ip + it::pos});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kOpenSound, kSoundVolume, kSoundPan});
}

// The burst: the item core's burst effect and countdown, then the bursting
// state (K: the caller's K-th call of the callees the opening makes too).
template <u32 K = rt::kSoleSite>
void burst(Cpu& cpu, u32 gobj, u32 ip) {
  call_from<kBody, at::it_8026BB44>(cpu, {gobj});
  call_from<kBody, at::it_80272C08>(cpu, {gobj});
  // K tells this call apart from a call to the same callee elsewhere in the same caller.
  // itEgg_Logic3_DmgDealt holds both the opening, numbered 0, and the burst, numbered 1, while
  // it_80289094 has a single site and keeps the default.
  call_from<kBody, at::it_802756D0, K>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8, K>(cpu, {gobj});
  call_from<kBody, at::it_8026BD24>(cpu, {gobj});
  call_from<kBody, at::it_8027518C>(cpu, {gobj});
  // The egg is marked before the state change, so the bursting state begins with its 20-frame
  // countdown already set.
  cb::mark_broken(cpu, ip, kBurstVanishFrames);
  call_from<kBody, at::Item_80268E5C, K>(cpu, {gobj, kBurst, 2});
}

// ---- The spawn and events ----

// Lays an egg (r3 the laying item, r4 a position whose z is dropped, r5 a
// velocity, f1 the facing); its GObj or 0.
void it_80288C88(Cpu& cpu) {
  namespace d = item_spawn_desc;
  const rt::Frame frame = rt::frame_enter(cpu, 128);
  // This is a reference to the live registers, not a copy. The arguments are therefore read into
  // locals before r3 is overwritten and before a call can change the others.
  const rt::Regs& r = cpu.regs;
  const u32 layer = r.gpr[3], position = r.gpr[4], velocity = r.gpr[5];
  const f64 facing = r.fpr[1].ps0;
  // Without a laying item there is no owner to read further down, so the function returns 0 before
  // it touches the descriptor.
  if (layer == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 desc = r.gpr[1] + kSpawnDesc;
  set_word(cpu, desc + d::kind, kEggKind);
  copy_words(cpu, desc + d::pos, position, 12);
  // The z is cleared between the two copies, so the second one, taken from the descriptor itself,
  // gets the flattened position too. A position of (12, 5, 3) gives (12, 5, 0) in both fields;
  // swapping the steps would leave 3 in the second.
  store_f32(cpu, desc + d::pos + 8, 0.0);
  copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  store_f32(cpu, desc + d::facing, ppc::frsp(facing));
  rt::write16(cpu, desc + d::spawn_arg, 0);
  // Unlike the position, the velocity keeps its z.
  copy_words(cpu, desc + d::vel, velocity, 12);
  // The egg takes over the owner recorded in the laying item, while the laying item itself goes
  // into the next field. The two words differ, so they must not be swapped.
  set_word(cpu, desc + d::owner, word(cpu, item_of(cpu, layer) + it::owner));
  set_word(cpu, desc + d::x04, layer);
  set_flag(cpu, desc, FlagBit{d::x44, 0x80}, true);
  set_word(cpu, desc + d::hit_group, 0);
  const u32 egg = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  // A failed spawn has no record to adjust, so this test has to come before item_of.
  if (egg == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = item_of(cpu, egg);
  // The record exists only after the spawn call, so the expiry is switched off and its timer
  // zeroed here and not through the descriptor.
  set_flag(cpu, ip, it::expiry_runs, false);
  store_f32(cpu, ip + it::expiry_timer, 0.0);
  call_from<kBody, at::it_80279BBC>(cpu, {ip});
  // The flag is read after the call on the record, so a change made by that call counts in the
  // choice.
  if (!flag(cpu, ip, it::hurt_mode_two)) call_from<kBody, at::it_802756E0>(cpu, {egg});
  // The calls above reuse r3, so the new GObj is put back as the result.
  cpu.regs.gpr[3] = egg;
}

void itEgg_Logic3_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // Both break handlers act only while this word is 0, so a new egg must start with it cleared or
  // hits would leave it whole.
  set_word(cpu, item_of(cpu, gobj) + cb::broken, 0);
  call_from<kBody, at::it_80288EFC>(cpu, {gobj});
}

// The contents draw: 1 when the egg must burst, else 0 after the release.
void it_80288DC4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // The draw comes before any release, so a bursting egg gives out no items. The caller then has
  // to run the burst, since this function only reports it.
  if (call_from<kBody, at::TUL_Randi>(cpu, {word(cpu, attrs + attr::burst_chance)}) == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  release_items(cpu, gobj, ip, attrs, cpu.regs.gpr[1] + kDrawVector);
  cpu.regs.gpr[3] = 0;
}

void it_80288E6C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // The table below reaches this function from the collision steps of states 1 and 4.
  cb::rest(cpu, gobj, item_of(cpu, gobj));
}

// Thrown: touching the floor breaks the egg as a dealt hit does.
void itEgg_UnkMotion3_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_8026DA08>(cpu, {gobj}) != 0) {
    // The damage handler leaves 0 in r3, so this path returns 0 just like the one without a floor
    // contact.
    call_from<kBody, at::itEgg_Logic3_DmgDealt>(cpu, {gobj});
    return;
  }
  cpu.regs.gpr[3] = 0;
}

// ---- Breaking ----

void it_80289094(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  burst(cpu, gobj, item_of(cpu, gobj));
}

void it_80289158(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  cb::hide_and_vanish(cpu, gobj, gobj_object(cpu, gobj), item_of(cpu, gobj), kBroken);
}

// DmgDealt: the shared break with the draw, the opening and the burst
// written out in its own frame.
void itEgg_Logic3_DmgDealt(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // An egg already broken skips the random draw as well as the release, so a second hit neither
  // gives items again nor uses up a random number.
  if (word(cpu, ip + cb::broken) == 0) {
    // The test runs the opposite way to it_80288DC4: here a nonzero draw opens the egg and 0
    // bursts it. The odds are the same in both.
    if (call_from<kBody, at::TUL_Randi>(cpu, {word(cpu, attrs + attr::burst_chance)}) != 0) {
      release_items(cpu, gobj, ip, attrs, cpu.regs.gpr[1] + kDealtVector);
      opening_effect_and_sound(cpu, gobj, ip);
      // Hiding comes last, after the items, effect and sound have been started from the egg's
      // record and position.
      cb::hide_and_vanish<0>(cpu, gobj, gobj_object(cpu, gobj), ip, kBroken);
    } else {
      burst<1>(cpu, gobj, ip);
    }
  }
  cpu.regs.gpr[3] = 0;
}

// Clanked, HitShield, Reflected and DmgReceived: any of them breaks an
// intact egg, whatever the damage.
void break_unless_broken(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (word(cpu, ip + cb::broken) == 0) {
    // A result of 0 means the items are already out, so only the effect, the sound and the
    // vanishing remain to be done here. A result of 1 leaves the whole burst to it_80289094.
    if (call_from<kBody, at::it_80288DC4>(cpu, {gobj}) == 0) {
      opening_effect_and_sound(cpu, gobj, ip);
      call_from<kBody, at::it_80289158>(cpu, {gobj});
    } else {
      call_from<kBody, at::it_80289094>(cpu, {gobj});
    }
  }
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;
namespace sc = state_callbacks;

// Rows must stay in rising address order. Several addresses may share one function, as the four
// break events do, and a dropped egg is forwarded to the thrown entry, so a change to throwing
// also changes dropping.
constexpr Port kPorts[] = {
    {at::it_80288C88, it_80288C88, rk::r3},
    {at::itEgg_Logic3_Spawned, itEgg_Logic3_Spawned, rk::none},
    {at::it_80288DC4, it_80288DC4, rk::r3},
    {at::it_80288E6C, it_80288E6C, rk::none},
    {at::itEgg_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itEgg_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itEgg_UnkMotion0_Coll, item_kind::step_then<at::it_8026D62C, at::it_80288EFC>, rk::r3},
    {at::it_80288EFC, item_kind::enter_fall, rk::none},
    {at::itEgg_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itEgg_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itEgg_UnkMotion1_Coll, item_kind::step_then<at::it_8026E15C, at::it_80288E6C>, rk::r3},
    {at::itEgg_Logic3_PickedUp, item_kind::enter_state<kHeld, 2>, rk::none},
    {at::itEgg_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itEgg_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::itEgg_Logic3_Dropped, sc::forward<at::itEgg_Logic3_Dropped, at::itEgg_Logic3_Thrown>, rk::none},
    {at::itEgg_Logic3_Thrown, item_kind::enter_state<kThrown, 6>, rk::none},
    {at::itEgg_UnkMotion3_Phys, item_shared::flight_physics, rk::none},
    {at::itEgg_UnkMotion3_Coll, itEgg_UnkMotion3_Coll, rk::r3},
    {at::it_80289094, it_80289094, rk::none},
    {at::itEgg_UnkMotion5_Anim, item_kind::lifetime_countdown, rk::r3},
    {at::itEgg_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itEgg_UnkMotion5_Coll, rt::return_zero_port, rk::r3},
    {at::it_80289158, it_80289158, rk::none},
    {at::itEgg_UnkMotion6_Anim, container_item::vanish_countdown, rk::r3},
    {at::itEgg_UnkMotion6_Phys, rt::empty_port, rk::none},
    {at::itEgg_UnkMotion6_Coll, rt::return_zero_port, rk::r3},
    {at::itEgg_Logic3_DmgDealt, itEgg_Logic3_DmgDealt, rk::r3},
    {at::itEgg_Logic3_Clanked, break_unless_broken, rk::r3},
    {at::itEgg_Logic3_HitShield, break_unless_broken, rk::r3},
    {at::itEgg_Logic3_Reflected, break_unless_broken, rk::r3},
    {at::itEgg_Logic3_DmgReceived, break_unless_broken, rk::r3},
    {at::itEgg_Logic3_EnteredAir, item_shared::entered_air, rk::none},
    {at::itEgg_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itEgg_UnkMotion4_Phys, rt::empty_port, rk::none},
    {at::itEgg_UnkMotion4_Coll, item_kind::step_then<at::it_8026E8C4, at::it_80288E6C, at::it_80288EFC>, rk::r3},
    {at::itEgg_Logic3_EvtUnk, item_shared::evt_unk, rk::none},
};
// A row added out of order stops the build here instead of failing at run time.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itegg
