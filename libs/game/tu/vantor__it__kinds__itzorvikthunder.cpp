// The falling thunder bolt: a chain of segment items made at one point,
// each falling after its own delay; the first lands on the stage, each later
// one at the height where the one before it landed, and a landed segment
// shrinks until its life runs out.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/code_address.h"
#include "game/shared/code_assert.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_word_result.h"
#include "game/shared/jobj_matrix_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itzorvikthunder {
namespace {

namespace at {
constexpr u32 ftZv_SpecialLw_CheckProperty = 0x801275CC;
constexpr u32 ftZv_SpecialLw_80127608 = 0x80127608;
constexpr u32 ftZv_SpecialLw_SetState_Unk0 = 0x8012764C;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE60 = 0x8026AE60;
constexpr u32 it_8026B894 = 0x8026B894;
constexpr u32 it_8026BB20 = 0x8026BB20;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_8026DA70 = 0x8026DA70;
constexpr u32 it_80272AC4 = 0x80272AC4;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_80275594 = 0x80275594;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802B1DEC = 0x802B1DEC;
constexpr u32 it_802B1DF8 = 0x802B1DF8;
constexpr u32 it_802B1FC8 = 0x802B1FC8;
constexpr u32 it_802B1FE8 = 0x802B1FE8;
constexpr u32 it_2725_Logic39_Destroyed = 0x802B202C;
constexpr u32 it_802B2080 = 0x802B2080;
constexpr u32 itZorvikthunder_UnkMotion0_Anim = 0x802B20DC;
constexpr u32 it_802B211C = 0x802B211C;
constexpr u32 itZorvikthunder_UnkMotion1_Anim = 0x802B21A8;
constexpr u32 itZorvikthunder_UnkMotion1_Coll = 0x802B21E0;
constexpr u32 it_802B22B8 = 0x802B22B8;
constexpr u32 itZorvikthunder_UnkMotion2_Anim = 0x802B2340;
constexpr u32 itZorvikThunder_Logic39_DmgDealt = 0x802B2508;
constexpr u32 itZorvikThunder_Logic39_HitShield = 0x802B2510;
constexpr u32 itZorvikThunder_Logic39_Clanked = 0x802B2518;
constexpr u32 itZorvikThunder_Logic39_Absorbed = 0x802B2520;
constexpr u32 itZorvikThunder_Logic39_EvtUnk = 0x802B2528;
}  // namespace at

// The segment's variables in the Item record.
namespace var {
constexpr u32 index = 0xDD4;          // s32, 0 for the first segment
// Carries two meanings. A segment sets its own flag when it lands, and a landing segment also sets
// the flag of the next one, which for that one only means that landing_point is now filled in.
constexpr u32 landed = 0xDD8;         // s32, the landing flag
constexpr u32 delay = 0xDDC;          // s32, frames
// The length still left. It starts at the length attribute and is cut down step by step once the
// segment has landed.
constexpr u32 length = 0xDE0;         // f32
constexpr u32 new_length = 0xDE4;     // f32
constexpr u32 landed_life = 0xDE8;    // f32, frames
// The remaining length as a share of the full length, 1.0 until landing. It goes to the model's y
// scale, and it_802B1FE8 uses it to find the bottom end.
constexpr u32 scale_y = 0xDEC;        // f32
constexpr u32 fall_vel = 0xDF0;       // Vec3
constexpr u32 landing_point = 0xDFC;  // Vec3, of the segment before
// Stays 0 for the last segment and for one whose successor could not be made, so the landing code
// must test it.
constexpr u32 next = 0xE08;           // GObj
constexpr u32 owner = 0xE0C;          // GObj, the fighter
}  // namespace var

namespace attr {
constexpr u32 life = 0x0;    // f32, frames of states 0 and 1
constexpr u32 length = 0x4;  // f32
constexpr u32 bottom = 0x8;  // f32, from the origin down to the bottom end
}  // namespace attr

constexpr u32 kWaiting = 0, kFalling = 1, kLanded = 2, kOptions = 2, kLandingOptions = 0x11;
// Cleared when a segment is made and set when it starts to fall.
constexpr u32 kShown = 0x10;  // of byte 0xDCC
constexpr u32 kSpawnFrame = 184;
// T's quantum and the smallest y scale, the singles 1e4 and 0.01.
constexpr f64 kQuantum = 10000.0;
constexpr f64 kSmallestScale = 0.009999999776482582;

// Every segment from one descriptor, one delay step apart; the first one's
// GObj, 0 when it could not be made.
void it_802B1DF8(Cpu& cpu) {
  // Takes the owner in r3, the start point in r4, the fall velocity in r5, the count in r6, the
  // delay step in r7 and the item kind in r8. A count of 0 or less makes nothing and returns 0.
  constexpr u32 self = at::it_802B1DF8;
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  // The arguments go into locals before any guest call, because a call leaves its result in r3 and
  // would overwrite the owner.
  const u32 owner = cpu.regs.gpr[3], start = cpu.regs.gpr[4], vel = cpu.regs.gpr[5];
  const i32 count = i32(cpu.regs.gpr[6]);
  const u32 step = cpu.regs.gpr[7], kind = cpu.regs.gpr[8];
  namespace d = item_spawn_desc;
  const u32 id = call_from<kBody, at::Item_8026AE60>(cpu);
  const u32 create_ret = return_after_bl_or_last<self, at::Item_80268B18>(cpu);
  // The descriptor's address is worked out from the guest code at the create call, as the value r3
  // holds there, so that create_ret must belong to the same call that the loop makes.
  const u32 desc = gpr_before_call(cpu, self, create_ret, 3);
  rt::write32(cpu, desc + d::kind, kind);
  rt::guest_memmove(cpu, desc + d::pos, start, 12);
  // z is zeroed before the position is copied on to x14, so both points lie in the plane z = 0.
  store_f32(cpu, desc + d::pos + 8, 0.0);
  rt::guest_memmove(cpu, desc + d::x14, desc + d::pos, 12);
  // The segments are made at rest. The fall velocity is kept in each segment's own variables and
  // applied only when its delay is over.
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, desc + d::vel + axis, 0.0);
  store_f32(cpu, desc + d::facing, -1.0);
  rt::write16(cpu, desc + d::spawn_arg, 0);
  rt::write32(cpu, desc + d::owner, owner);
  rt::write32(cpu, desc + d::x04, rt::read32(cpu, desc + d::owner));
  rt::write8(cpu, desc + d::x44, u8(rt::read8(cpu, desc + d::x44) | 0x80));
  // The id is fetched once, before the loop, so all segments of one bolt carry the same hit group.
  rt::write32(cpu, desc + d::hit_group, id);
  u32 first = 0, previous = 0, delay = 0;
  for (i32 j = 0; j < count; ++j) {
    set_args(cpu, {desc});
    // same guest site: the call whose code named the descriptor's slot
    rt::call_guest(cpu, at::Item_80268B18, create_ret);
    const u32 gobj = cpu.regs.gpr[3];
    // Only the first try sets the result. If it fails, 0 is returned even when later segments are
    // made.
    if (j == 0) first = gobj;
    if (gobj != 0) {
      const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
      // The chain is linked forwards: the segment made in the last round learns its successor
      // here, while the new one gets next = 0 below until its own successor comes.
      if (previous != 0) rt::write32(cpu, gobj_user_data(cpu, previous) + var::next, gobj);
      call_from<kBody, at::it_802756D0>(cpu, {gobj});
      rt::write32(cpu, ip + item::flags_dc8, rt::read32(cpu, ip + item::flags_dc8) & ~0x00040000u);
      call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
      // Puts the segment into the waiting state before its variables are filled in. The delay must
      // be set before the first animation step, which would otherwise read an unset count.
      call_from<kBody, at::it_802B2080>(cpu, {gobj});
      rt::write8(cpu, ip + 0xDCC, u8(rt::read8(cpu, ip + 0xDCC) & ~kShown));
      // Sets the low four bits to 14 and keeps the high four. With the shown bit cleared above,
      // 0xB3 becomes first 0xA3 and then 0xAE.
      rt::write8(cpu, ip + 0xDCC, u8((rt::read8(cpu, ip + 0xDCC) & 0xF0) | 14));
      rt::write32(cpu, ip + var::index, u32(j));
      rt::write32(cpu, ip + var::owner, owner);
      rt::write32(cpu, ip + var::delay, delay);
      // The landed life is the number of frames the fall speed needs to cover the full length.
      // With length 20 and a y velocity of -5 the quotient is -4, and the sign is turned to store
      // 4 frames.
      const f64 q = ppc::fdivs(f32_at(cpu, attrs + attr::length), f32_at(cpu, vel + 4));
      if (fcmp_less(cpu.regs, q, 0.0))
        store_f32(cpu, ip + var::landed_life,
                  ppc::fneg(ppc::fdivs(f32_at(cpu, attrs + attr::length), f32_at(cpu, vel + 4))));
      else
        store_f32(cpu, ip + var::landed_life, q);
      rt::guest_memmove(cpu, ip + var::fall_vel, vel, 12);
      rt::write32(cpu, ip + var::next, 0);
      // Must start at 0, or a later segment would compare its height with a landing point that has
      // not been handed over yet.
      rt::write32(cpu, ip + var::landed, 0);
      store_f32(cpu, ip + var::length, f32_at(cpu, attrs + attr::length));
      store_f32(cpu, ip + var::scale_y, 1.0);
    }
    // The delay grows even when a segment could not be made, so the others keep their timing: a
    // step of 3 gives 0, 3, 6 and so on.
    delay += step;
    // After a failed creation this is 0, so the chain is cut there. The segment after the gap is
    // linked from nobody and never receives a landing point.
    previous = gobj;
  }
  cpu.regs.gpr[3] = first;
}

// Writes the segment's bottom end to the vector at r4: the item position, lowered by the bottom
// distance times the current y scale. With y 30, bottom 10 and scale 0.5 the result is 25.
void it_802B1FE8(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), out = cpu.regs.gpr[4];
  const u32 attrs = item::kind_attrs(cpu, ip);
  rt::guest_memmove(cpu, out, ip + item::pos, 12);
  const f64 drop = ppc::fmuls(ppc::fneg(f32_at(cpu, attrs + attr::bottom)), f32_at(cpu, ip + var::scale_y));
  store_f32(cpu, out + 4, ppc::fadds(f32_at(cpu, out + 4), drop));
}

// Whether the owner's move is still the one that made the bolt.
bool owner_keeps_move(rt::Cpu& cpu, u32 owner) {
  // The null test comes first, so the fighter is not asked once EvtUnk has cleared the owner word.
  // A result of 0 from the check counts as the move still running.
  return owner != 0 && call_from<kBody, at::ftZv_SpecialLw_CheckProperty>(cpu, {owner}) == 0;
}

// Only the first segment reports its end to the owner, so a bolt of many segments changes the
// fighter's state at most once, and not at all if the fighter has left the move.
void it_2725_Logic39_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (rt::read32(cpu, ip + var::index) != 0) return;
  const u32 owner = rt::read32(cpu, ip + var::owner);
  if (owner_keeps_move(cpu, owner)) call_from<kBody, at::ftZv_SpecialLw_SetState_Unk0>(cpu, {owner});
}

// Enters the waiting state with the life attribute as its time. it_802B211C passes the same value
// again, so the time spent waiting does not shorten the fall.
void it_802B2080(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], attrs = item::kind_attrs(cpu, gobj_user_data(cpu, gobj));
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kWaiting, kOptions});
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  call_from<kBody, at::it_8026BB44>(cpu, {gobj});
}

void itZorvikthunder_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const i32 delay = i32(rt::read32(cpu, ip + var::delay));
  // The count is tested before it is lowered. A delay of 0 starts the fall on the first step, and
  // a delay of 3 counts down for three steps and starts it on the fourth.
  if (delay <= 0)
    call_from<kBody, at::it_802B211C>(cpu, {gobj});
  else
    rt::write32(cpu, ip + var::delay, u32(delay - 1));
  cpu.regs.gpr[3] = 0;
}

// Starts the fall: the state changes, the saved velocity becomes the item's velocity, and the
// segment is shown for the first time.
void it_802B211C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFalling, kOptions});
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  rt::guest_memmove(cpu, ip + item::vel, ip + var::fall_vel, 12);
  rt::write8(cpu, ip + 0xDCC, u8(rt::read8(cpu, ip + 0xDCC) | kShown));
  call_from<kBody, at::it_8026BB20>(cpu, {gobj});
}

// The first segment lands on the stage, with the ground-hit effect and the
// owner's quake; a later one at the landing height of the one before.
void itZorvikthunder_UnkMotion1_Coll(Cpu& cpu) {
  constexpr u32 self = at::itZorvikthunder_UnkMotion1_Coll;
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // Later segments do not test the stage at all. They wait for the flag from the segment before,
  // and without it they stay in the falling state until their life ends.
  if (rt::read32(cpu, ip + var::index) != 0) {
    // The flag must be tested before the height, since landing_point holds nothing valid until the
    // flag is set.
    if (rt::read32(cpu, ip + var::landed) != 0 &&
        fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + item::pos + 4), f32_at(cpu, ip + var::landing_point + 4)))
      call_from<kBody, at::it_802B22B8, 0>(cpu, {gobj});
  } else if (call_from<kBody, at::it_8026DA70>(cpu, {gobj}) != 0) {
    const u32 effect_ret = return_after_bl_or_last<self, at::it_80272AC4>(cpu);
    const u32 offset = gpr_before_call(cpu, self, effect_ret, 4);
    store_f32(cpu, offset, 0.0);
    store_f32(cpu, offset + 8, 0.0);
    // The effect goes to the bottom end, straight below the origin. The plain distance will do
    // here because the y scale is still 1.0 during the fall.
    store_f32(cpu, offset + 4, ppc::fneg(f32_at(cpu, attrs + attr::bottom)));
    set_args(cpu, {gobj, offset});
    // same guest site: the call whose code named the offset's slot
    rt::call_guest(cpu, at::it_80272AC4, effect_ret);
    call_from<kBody, at::it_802B22B8, 1>(cpu, {gobj});
    const u32 owner = rt::read32(cpu, ip + var::owner);
    // The fighter is told only on the first segment's landing, and only while it is still in the
    // move that made the bolt.
    if (owner_keeps_move(cpu, owner)) call_from<kBody, at::ftZv_SpecialLw_80127608>(cpu, {owner});
  }
  cpu.regs.gpr[3] = 0;
}

// Landed: the landed life, and the landing point handed to the next one.
void it_802B22B8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kLanded, kLandingOptions});
  // Replaces what is left of the falling life, so that the segment lasts just as long as it needs
  // to shrink away.
  store_f32(cpu, ip + item::life_timer, f32_at(cpu, ip + var::landed_life));
  rt::write32(cpu, ip + var::landed, 1);
  const u32 next = rt::read32(cpu, ip + var::next);
  if (next == 0) return;
  const u32 next_ip = gobj_user_data(cpu, next);
  if (next_ip == 0) return;
  // Hands over the position where this segment stopped, which can lie below the height it was
  // waiting for. If the limit is 12 and the segment goes from 14 to 9 in one step, the next one
  // waits for 9.
  rt::guest_memmove(cpu, next_ip + var::landing_point, ip + item::pos, 12);
  // Set after the point is copied, because the flag is what makes the point valid. The next
  // segment may still be waiting out its delay; the flag then stays set until it falls.
  rt::write32(cpu, next_ip + var::landed, 1);
}

// a / b in steps of 1/10000, one step up, truncated.
template <u32 K>
f64 quantized_ratio(rt::Cpu& cpu, f64 a, f64 b) {
  constexpr u32 self = at::itZorvikthunder_UnkMotion2_Anim;
  // With a = 15 and b = 20 this gives 7500 + 1 = 7501 steps, so the result is 0.7501. The added
  // step keeps a tiny positive ratio from truncating to 0.
  const f64 scaled = ppc::fadds(1.0, ppc::fdivs(ppc::fmuls(kQuantum, a), b));
  const i32 steps = float_to_int<self>(cpu, K, scaled);
  const f64 back = int_to_float<self>(cpu, K, u32(steps), true);
  return ppc::fdivs(ppc::frsp(back), kQuantum);
}

// Landed: the segment shrinks by the fall speed, its model and capsule with it.
void itZorvikthunder_UnkMotion2_Anim(Cpu& cpu) {
  constexpr u32 self = at::itZorvikthunder_UnkMotion2_Anim;
  const rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 gobj = cpu.regs.gpr[3], root = gobj_object(cpu, gobj);
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // Works on the object still in r3 and leaves its answer there. A nonzero answer is passed
  // straight back, and the segment is not shrunk any more.
  item_kind::lifetime_step(cpu);
  if (cpu.regs.gpr[3] != 0) return;
  // The y velocity of a fall is negative, so adding it shortens the segment: length 20 and
  // velocity -5 give 15, then 10, then 5.
  store_f32(cpu, ip + var::new_length, ppc::fadds(f32_at(cpu, ip + var::length), f32_at(cpu, ip + var::fall_vel + 4)));
  // At zero or below, the length and scale of the last step are kept, so the model is never given
  // a zero or turned-over height.
  if (fcmp_greater(cpu.regs, f32_at(cpu, ip + var::new_length), 0.0)) {
    store_f32(cpu, ip + var::scale_y,
              quantized_ratio<0>(cpu, f32_at(cpu, ip + var::new_length), f32_at(cpu, attrs + attr::length)));
    if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + var::scale_y), 0.0))
      store_f32(cpu, ip + var::scale_y, kSmallestScale);
    // The scale above is measured against the full length, but this ratio against the length one
    // step earlier. Going from 15 to 10 with a full length of 20, the scale is 0.5001 and the
    // ratio 0.6667.
    const f64 ratio = quantized_ratio<1>(cpu, f32_at(cpu, ip + var::new_length), f32_at(cpu, ip + var::length));
    call_with_floats(cpu, at::it_80275594, {gobj, 0}, {ratio});
    // Must follow the ratio, which still needs the old length.
    store_f32(cpu, ip + var::length, f32_at(cpu, ip + var::new_length));
  }
  if (root == 0) assert_from_code<self, 0>(cpu);
  store_f32(cpu, root + tul_jobj::scale + 4, f32_at(cpu, ip + var::scale_y));
  // The scale was written straight into the joint, so its matrix has to be marked for rebuilding
  // or the model would keep its old height.
  jobj_mark_mtx_dirty_if_clean<kBody, 0>(cpu, root);
  cpu.regs.gpr[3] = 0;
}

void itZorvikThunder_Logic39_EvtUnk(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], going = cpu.regs.gpr[4], ip = gobj_user_data(cpu, gobj);
  // Forgets a fighter that is going away, so that later landing or destruction code does not call
  // into it.
  if (rt::read32(cpu, ip + var::owner) == going) rt::write32(cpu, ip + var::owner, 0);
  call_from<kBody, at::it_8026B894>(cpu, {gobj, going});
}

namespace rk = rt::return_kind;

// Pairs each guest address with the function that stands in for it and says whether a result is
// left in r3. The hit, shield, clank and absorb events only return 0, so they do not end the bolt.
constexpr Port kPorts[] = {
    {at::it_802B1DEC, item_kind::item_word_result<var::landed>, rk::r3},
    {at::it_802B1DF8, it_802B1DF8, rk::r3},
    {at::it_802B1FC8, item_kind::pass_on<at::it_802B22B8>, rk::none},
    {at::it_802B1FE8, it_802B1FE8, rk::none},
    {at::it_2725_Logic39_Destroyed, it_2725_Logic39_Destroyed, rk::none},
    {at::it_802B2080, it_802B2080, rk::none},
    {at::itZorvikthunder_UnkMotion0_Anim, itZorvikthunder_UnkMotion0_Anim, rk::r3},
    {at::it_802B211C, it_802B211C, rk::none},
    {at::itZorvikthunder_UnkMotion1_Anim, item_kind::lifetime_step, rk::r3},
    {at::itZorvikthunder_UnkMotion1_Coll, itZorvikthunder_UnkMotion1_Coll, rk::r3},
    {at::it_802B22B8, it_802B22B8, rk::none},
    {at::itZorvikthunder_UnkMotion2_Anim, itZorvikthunder_UnkMotion2_Anim, rk::r3},
    {at::itZorvikThunder_Logic39_DmgDealt, rt::return_zero_port, rk::r3},
    {at::itZorvikThunder_Logic39_HitShield, rt::return_zero_port, rk::r3},
    {at::itZorvikThunder_Logic39_Clanked, rt::return_zero_port, rk::r3},
    {at::itZorvikThunder_Logic39_Absorbed, rt::return_zero_port, rk::r3},
    {at::itZorvikThunder_Logic39_EvtUnk, itZorvikThunder_Logic39_EvtUnk, rk::none},
};
// New entries must be put in by address; the build stops if the order is broken.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itzorvikthunder
