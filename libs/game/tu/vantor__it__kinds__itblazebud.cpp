// The fire-shooting item: spawned on the floor, falls, lands and is picked
// up; held, the fighter's fire states start and stop its shooting, take its
// muzzle offset and fire its flames one shot at a time while shots are left,
// with a fire effect burning at the item while it shoots. Dropped, thrown
// or sent into the air it falls again, and a used-up one no longer lands on
// its own.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_floor_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itblazebud {
namespace {

namespace at {
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE60 = 0x8026AE60;
constexpr u32 it_8026BE28 = 0x8026BE28;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80274F10 = 0x80274F10;
constexpr u32 it_80292D48 = 0x80292D48;
constexpr u32 itBlazebud_Logic25_Spawned = 0x80292E04;
constexpr u32 it_80292E64 = 0x80292E64;
constexpr u32 it_80292EAC = 0x80292EAC;
constexpr u32 it_80292EF8 = 0x80292EF8;
constexpr u32 it_80292F14 = 0x80292F14;
constexpr u32 it_80292FF0 = 0x80292FF0;
constexpr u32 itBlazebud_UnkMotion0_Anim = 0x80293040;
constexpr u32 itBlazebud_UnkMotion0_Phys = 0x8029310C;
constexpr u32 itBlazebud_UnkMotion0_Coll = 0x80293110;
constexpr u32 it_8029313C = 0x8029313C;
constexpr u32 itBlazebud_UnkMotion6_Anim = 0x80293164;
constexpr u32 itBlazebud_UnkMotion1_Phys = 0x80293210;
constexpr u32 itBlazebud_UnkMotion1_Coll = 0x80293240;
constexpr u32 itBlazebud_Logic25_PickedUp = 0x80293284;
constexpr u32 itBlazebud_UnkMotion5_Anim = 0x802932AC;
constexpr u32 itBlazebud_UnkMotion5_Phys = 0x802933C0;
constexpr u32 itBlazebud_Logic25_Dropped = 0x802933C4;
constexpr u32 itBlazebud_Logic25_Thrown = 0x802933EC;
constexpr u32 itBlazebud_UnkMotion6_Phys = 0x80293414;
constexpr u32 itBlazebud_UnkMotion6_Coll = 0x80293444;
constexpr u32 itBlazebud_Logic25_DmgDealt = 0x80293488;
constexpr u32 itBlazebud_Logic25_Clanked = 0x802934AC;
constexpr u32 itBlazebud_Logic25_HitShield = 0x802934D0;
constexpr u32 itBlazebud_Logic25_Reflected = 0x802934F4;
constexpr u32 itBlazebud_Logic25_ShieldBounced = 0x80293514;
constexpr u32 itBlazebud_Logic25_EnteredAir = 0x80293534;
constexpr u32 itBlazebud_UnkMotion7_Anim = 0x8029355C;
constexpr u32 itBlazebud_UnkMotion7_Phys = 0x80293608;
constexpr u32 itBlazebud_UnkMotion7_Coll = 0x8029360C;
constexpr u32 itBlazebud_Logic25_EvtUnk = 0x80293640;
constexpr u32 it_802996D0 = 0x802996D0;
}  // namespace at

// The fire-shooting item's attribute block (kind data +4).
namespace attr {
constexpr u32 shots = 0x00;  // s32
}  // namespace attr

// Its variables.
namespace var {
// Runs from 0 to 5 and returns to 0 on the sixth shot; that return is what draws a new attack
// number.
constexpr u32 shots_fired = 0xDD4;  // s32, counted modulo kShotsPerGroup
// Keeps one fire effect burning across shots: it_80292F14 lights it only at 0, and
// put_out_fire_unless_shooting sets it back to 0.
constexpr u32 fire_on = 0xDD8;      // s32, 1 while the fire effect burns
}  // namespace var

constexpr u32 kKind = 25;
constexpr u32 kFireEffect = 1139;
// A byte offset: with 4-byte entries, 0x10 selects entry 4.
constexpr u32 kFireJoint = 0x10;  // of the joint table
constexpr i32 kShotsPerGroup = 6;
// Held 2 goes to starting 3 on request, and that runs into shooting 4; stopping 5 runs back to 2.
// Released 6 runs into fall 1, while resting 0 and in-air 7 repeat.
constexpr u32 kRest = 0, kFall = 1, kHeld = 2, kStarting = 3, kShooting = 4, kStopping = 5, kReleased = 6, kInAir = 7;
// Keep this in step with the list above: a state number beyond it leaves the fire effect
// untouched.
constexpr u32 kLastState = 7;
constexpr u32 kSpawnFrame = 96, kDescInFrame = 0x0C;

u32 state_of(Cpu& cpu, u32 ip) { return word(cpu, ip + item::state); }

// Takes the guest address of a position in r3 and returns the new item in r3, or 0 if none was
// made.
void it_80292D48(Cpu& cpu) {
  namespace d = item_spawn_desc;
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const u32 position = cpu.regs.gpr[3], desc = cpu.regs.gpr[1] + kDescInFrame;
  set_word(cpu, desc + d::kind, kKind);
  copy_words(cpu, desc + d::pos, position, 12);
  // The copy brought in the caller's z; it is zeroed before the next line duplicates the vector,
  // so both copies lie at z = 0. A start of (3, 4, 5) gives (3, 4, 0) twice.
  store_f32(cpu, desc + d::pos + 8, 0.0);
  copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  // No owner is passed, unlike for an item made by a fighter; -1.0 is the facing.
  fill_spawn_desc_tail(cpu, desc, -1.0, 0.0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj != 0) call_from<kBody, at::it_80292FF0>(cpu, {gobj});
  cpu.regs.gpr[3] = gobj;
}

// Fills the fields that shooting relies on: the number of shots comes from the kind's attributes
// and the first attack number from Item_8026AE60. With fire_on at 0, the first shot lights the
// fire. The fall is entered last, once these fields are set.
void itBlazebud_Logic25_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  set_word(cpu, ip + item::uses_left, word(cpu, item::kind_attrs(cpu, ip) + attr::shots));
  set_word(cpu, ip + item::hit_group, call_from<kBody, at::Item_8026AE60>(cpu));
  set_word(cpu, ip + var::shots_fired, 0);
  set_word(cpu, ip + var::fire_on, 0);
  call_from<kBody, at::it_8029313C>(cpu, {gobj});
}

// Into To (option bits 2) from either of two states; from any other state
// nothing changes.
template <u32 FromA, u32 FromB, u32 To>
void shift_state(Cpu& cpu) {
  // The start request accepts held (2) and stopping (5), so repeating it in state 3 or 4 does not
  // restart the animation; the stop request likewise takes 3 and 4 to 5 and does nothing when
  // repeated.
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 state = state_of(cpu, gobj_user_data(cpu, gobj));
  if (state == FromA || state == FromB) call_from<kBody, at::Item_80268E5C>(cpu, {gobj, To, 2});
}

// Writes the muzzle offset (0, 5.5, 2.5) as three singles, 12 bytes, to the address in r4. r3 is
// not read, so the offset does not depend on the item.
void it_80292EF8(Cpu& cpu) {
  const u32 to = cpu.regs.gpr[4];
  store_f32(cpu, to, 0.0);
  store_f32(cpu, to + 4, 5.5);
  store_f32(cpu, to + 8, 2.5);
}

// The flames of each group of six shots share one attack number.
void it_80292F14(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], start = r.gpr[4], ip = gobj_user_data(cpu, gobj);
  // f1 is kept here because the effect call below may change it; it is put back just before the
  // flame is spawned.
  const f64 facing = r.fpr[1].ps0;
  // The test is signed, so zero and a negative count both stop here, before the effect or the
  // counters change.
  if (i32(word(cpu, ip + item::uses_left)) <= 0) return;
  // A shot lights the fire if it is out; the flag keeps the following shots from stacking another
  // effect on the same joint.
  if (word(cpu, ip + var::fire_on) == 0) {
    clear_float_args_flag(cpu);
    call_from<kBody, at::efSync_Spawn>(cpu,
                                       {kFireEffect, gobj, word(cpu, word(cpu, ip + item::joint_table) + kFireJoint)});
    set_word(cpu, ip + var::fire_on, 1);
  }
  // The shot is spent before the flame is spawned, and the spawn's result is not looked at.
  set_word(cpu, ip + item::uses_left, word(cpu, ip + item::uses_left) - 1);
  // frsp rounds the kept value to single precision, the form in which a single travels in a
  // PowerPC float register.
  set_fpr(r, 1, ppc::frsp(facing));
  // The attack number goes along before it can be renewed below, so the sixth flame still carries
  // its own group's number.
  call_from<kBody, at::it_802996D0>(cpu, {word(cpu, ip + item::owner), start, word(cpu, ip + item::hit_group)});
  set_word(cpu, ip + var::shots_fired, word(cpu, ip + var::shots_fired) + 1);
  // After five shots the count is 5; the sixth makes it 6, and 6 % 6 = 0 draws the next number,
  // ready for the seventh shot.
  set_word(cpu, ip + var::shots_fired, u32(i32(word(cpu, ip + var::shots_fired)) % kShotsPerGroup));
  if (word(cpu, ip + var::shots_fired) == 0)
    set_word(cpu, ip + item::hit_group, call_from<kBody, at::Item_8026AE60>(cpu));
}

// The fire effect burns only while the item shoots with shots left: in any
// other known state the item's effects go and the effect counts as off.
void put_out_fire_unless_shooting(Cpu& cpu, u32 gobj, u32 ip) {
  // In state 4 with one shot left the fire stays; at 0 shots it goes out, even though the item is
  // still in the shooting state.
  const u32 state = state_of(cpu, ip);
  if (state > kLastState) return;
  if (state == kShooting && i32(word(cpu, ip + item::uses_left)) > 0) return;
  // The flag has to go to 0 together with the effects: left at 1, it would keep the next shot from
  // lighting the fire again.
  call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
  set_word(cpu, ip + var::fire_on, 0);
}

bool animation_ended(Cpu& cpu, u32 gobj) { return call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0; }

void itBlazebud_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  put_out_fire_unless_shooting(cpu, gobj, ip);
  // Read ahead of the state change, so the decision rests on the item as it was before state 0 was
  // entered again.
  const bool kind_hooks = flag(cpu, ip, item::state_change_kind_hooks);
  if (animation_ended(cpu, gobj)) {
    // The resting animation repeats by entering the same state afresh.
    call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kRest, 2});
    if (kind_hooks) {
      call_from<kBody, at::it_80274F10>(cpu, {gobj});
      call_from<kBody, at::it_8026BE28>(cpu, {gobj});
    }
  }
  cpu.regs.gpr[3] = 0;
}

// Into State once the animation has run out.
template <u32 State>
void enter_when_ended(Cpu& cpu) {
  // Serves two states: released (6) passes on to falling (1), while in-air (7) names itself and so
  // loops. The animation's end does not end the item, as r3 is 0 either way.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  put_out_fire_unless_shooting(cpu, gobj, gobj_user_data(cpu, gobj));
  if (animation_ended(cpu, gobj)) call_from<kBody, at::Item_80268E5C>(cpu, {gobj, State, 2});
  cpu.regs.gpr[3] = 0;
}

// The held states: starting to shoot runs into shooting, which repeats;
// stopping runs back into plain holding, which repeats.
void itBlazebud_UnkMotion5_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  put_out_fire_unless_shooting(cpu, gobj, ip);
  const u32 state = state_of(cpu, ip);
  // Picks the state an ended animation leads to: 3 and 4 go to 4, 2 and 5 go to 2. A state outside
  // these four is left as it is, without the animation query.
  const bool shooting = state == kStarting || state == kShooting;
  if (shooting || state == kHeld || state == kStopping) {
    if (animation_ended(cpu, gobj)) call_from<kBody, at::Item_80268E5C>(cpu, {gobj, shooting ? kShooting : kHeld, 2});
  }
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;
namespace ik = item_kind;
namespace fl = item_floor;

// Damage dealt, a clank and a shield hit share one handler. Dropped and Thrown both enter state 6
// with the same options. The collision rows of motions 1 and 6 share an air step that depends on
// the uses left and is given it_80292FF0, the entry to rest; motion 7 names two follow-ups, rest
// and fall.
constexpr Port kPorts[] = {
    {at::it_80292D48, it_80292D48, rk::r3},
    {at::itBlazebud_Logic25_Spawned, itBlazebud_Logic25_Spawned, rk::none},
    {at::it_80292E64, shift_state<kHeld, kStopping, kStarting>, rk::none},
    {at::it_80292EAC, shift_state<kStarting, kShooting, kStopping>, rk::none},
    {at::it_80292EF8, it_80292EF8, rk::none},
    {at::it_80292F14, it_80292F14, rk::none},
    {at::it_80292FF0, item_kind::rest_from_stop, rk::none},
    {at::itBlazebud_UnkMotion0_Anim, itBlazebud_UnkMotion0_Anim, rk::r3},
    {at::itBlazebud_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itBlazebud_UnkMotion0_Coll, ik::step_then<at::it_8026D62C, at::it_8029313C>, rk::r3},
    {at::it_8029313C, ik::enter_fall, rk::none},
    {at::itBlazebud_UnkMotion6_Anim, enter_when_ended<kFall>, rk::r3},
    {at::itBlazebud_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itBlazebud_UnkMotion1_Coll, fl::air_step_while_uses_left<at::it_80292FF0>, rk::r3},
    {at::itBlazebud_Logic25_PickedUp, ik::enter_state<kHeld, 2>, rk::none},
    {at::itBlazebud_UnkMotion5_Anim, itBlazebud_UnkMotion5_Anim, rk::r3},
    {at::itBlazebud_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itBlazebud_Logic25_Dropped, ik::enter_state<kReleased, 2>, rk::none},
    {at::itBlazebud_Logic25_Thrown, ik::enter_state<kReleased, 2>, rk::none},
    {at::itBlazebud_UnkMotion6_Phys, item_kind::gravity, rk::none},
    {at::itBlazebud_UnkMotion6_Coll, fl::air_step_while_uses_left<at::it_80292FF0>, rk::r3},
    {at::itBlazebud_Logic25_DmgDealt, item_shared::clank, rk::r3},
    {at::itBlazebud_Logic25_Clanked, item_shared::clank, rk::r3},
    {at::itBlazebud_Logic25_HitShield, item_shared::clank, rk::r3},
    {at::itBlazebud_Logic25_Reflected, item_shared::reflected, rk::r3},
    {at::itBlazebud_Logic25_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itBlazebud_Logic25_EnteredAir, ik::enter_state<kInAir, 2>, rk::none},
    {at::itBlazebud_UnkMotion7_Anim, enter_when_ended<kInAir>, rk::r3},
    {at::itBlazebud_UnkMotion7_Phys, rt::empty_port, rk::none},
    {at::itBlazebud_UnkMotion7_Coll, ik::step_then<at::it_8026E8C4, at::it_80292FF0, at::it_8029313C>, rk::r3},
    {at::itBlazebud_Logic25_EvtUnk, item_shared::evt_unk, rk::none},
};
// Rows follow the guest addresses, which is why the fall entry sits among the motion rows;
// breaking the order stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itblazebud
