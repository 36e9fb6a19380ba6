// The charge shot: held in the owner's hand while it charges and grows with
// the charge, then fired with speed, size and flight state from the charge
// level; it flies straight until its life runs out or it touches a surface
// ahead, turns back when reflected and follows a shield's mirror.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/angle_wrap.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_result_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_end_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/move_dir_contact.h"
#include "game/shared/projectile_spawn.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itkerrathchargeshot {
namespace {

namespace at {
// Guest addresses serve three purposes here: targets of call_from, keys of the port table at the
// end, and in the case of it_802B5EDC a value stored in the item as its state hook.
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftLib_GetFacingDir = 0x800865C0;
constexpr u32 ftLib_GetPartJObj = 0x80086630;
constexpr u32 ftLib_GetModelScale = 0x800869D4;
constexpr u32 ftPv_SpecialNKh_800FCC14 = 0x800FCC14;
constexpr u32 ftPv_SpecialNKh_800FCC6C = 0x800FCC6C;
constexpr u32 ftPv_SpecialNKh_800FCCBC = 0x800FCCBC;
constexpr u32 ftPv_SpecialNKh_800FCD04 = 0x800FCD04;
constexpr u32 ftKh_SpecialLw_80129100 = 0x80129100;
constexpr u32 ftKh_SpecialLw_80129158 = 0x80129158;
constexpr u32 ftKh_SpecialN_801291A8 = 0x801291A8;
constexpr u32 ftKh_SpecialN_801291F0 = 0x801291F0;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_8027429C = 0x8027429C;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802B5518 = 0x802B5518;
constexpr u32 it_802B55C8 = 0x802B55C8;
constexpr u32 it_802B56E4 = 0x802B56E4;
constexpr u32 it_2725_Logic108_Destroyed = 0x802B58D8;
constexpr u32 it_802B5974 = 0x802B5974;
constexpr u32 it_2725_Logic108_PickedUp = 0x802B59C4;
constexpr u32 itKerrathchargeshot_UnkMotion0_Anim = 0x802B5A98;
constexpr u32 itKerrathchargeshot_UnkMotion0_Phys = 0x802B5CB0;
constexpr u32 itKerrathchargeshot_UnkMotion0_Coll = 0x802B5CB4;
constexpr u32 it_802B5CBC = 0x802B5CBC;
constexpr u32 itKerrathchargeshot_UnkMotion8_Anim = 0x802B5D54;
constexpr u32 itKerrathchargeshot_UnkMotion8_Phys = 0x802B5E50;
constexpr u32 itKerrathchargeshot_UnkMotion8_Coll = 0x802B5EA0;
constexpr u32 it_802B5EDC = 0x802B5EDC;
constexpr u32 itKerrathChargeshot_Logic108_DmgDealt = 0x802B5FD8;
constexpr u32 itKerrathChargeshot_Logic108_Clanked = 0x802B5FE0;
constexpr u32 itKerrathChargeshot_Logic108_Absorbed = 0x802B5FE8;
constexpr u32 it_2725_Logic108_Reflected = 0x802B5FF0;
constexpr u32 itKerrathChargeshot_Logic108_HitShield = 0x802B613C;
constexpr u32 it_2725_Logic108_ShieldBounced = 0x802B6144;
constexpr u32 itKerrathChargeshot_Logic108_EvtUnk = 0x802B62B0;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_MtxGetRotation = 0x80379C24;
}  // namespace at

// The shot's variables in the Item record.
namespace var {
// Direction of flight. aim_velocity derives the velocity from it, so a change of course has to be
// written here to last beyond the next physics step.
constexpr u32 angle = 0xDD8;            // f32, radians
// Set once when the shot is fired. Reflection and shield bounces leave it alone, so the shot keeps
// its pace through both.
constexpr u32 speed = 0xDDC;            // f32
constexpr u32 xDE0 = 0xDE0;             // f32, zeroed only
constexpr u32 size = 0xDE4;             // f32, the flying shot's joint scale
// Cleared at creation and set as the last step of firing. The destroy callback reads it to decide
// whether the charger still has to be told.
constexpr u32 fired = 0xDE8;            // u32
constexpr u32 level = 0xDEC;            // s32, the charge level
constexpr u32 max_level = 0xDF0;        // s32
constexpr u32 flash_frame = 0xDF4;      // s32, 0..2
constexpr u32 figure = 0xDF8;           // u32, the charge figure
constexpr u32 charging_effect = 0xDFC;  // u32, 1 while the charging effect is on
// Compared with the item's owner to tell whether the shot is still in the hand it was created for.
constexpr u32 charger = 0xE00;          // GObj, the charging fighter
constexpr u32 owner_scale = 0xE04;      // f32
constexpr u32 xE2C = 0xE2C;             // f32 x3, zeroed only
}  // namespace var

// The kind's attribute block.
namespace attr {
constexpr u32 life = 0x00;
// Each min and max pair gives the values at zero charge and at full charge; the code interpolates
// linearly between them.
constexpr u32 speed_min = 0x08, speed_max = 0x0C;
constexpr u32 figure_min = 0x10, figure_max = 0x14;
constexpr u32 size_min = 0x18, size_max = 0x1C;
}  // namespace attr

constexpr JointHeaderTexts kTexts{0x804D54D8, 0x804D54E0, 0x803F7318};
constexpr u32 kScaleVectorText = 0x803F7288;
constexpr u32 kScaleLine = 760;

// The kind selects the effect ids and the set of fighter functions to call. An item of another
// kind gets no effects and asks its charger nothing.
constexpr u32 kOwnKind = 94, kCopyKind = 151;
constexpr u32 kChargingEffect = 1151, kCopyChargingEffect = 1185;
constexpr u32 kFullChargeEffect = 1152, kCopyFullChargeEffect = 1186;  // and the next id
// State 0 is the held shot. Levels 0 to kTopLevel map to states 1 to 8, so raising kTopLevel would
// need more flight states.
constexpr u32 kHeld = 0, kOptions = 2, kTopLevel = 7;
constexpr f64 kPi = 3.141592653589793;

// Goes two child steps down from the item's root joint. The scale and the charging effect apply to
// this joint, while the full-charge flashes use the root.
u32 shot_joint(rt::Cpu& cpu, u32 gobj) {
  return jobj_child_or_null(cpu, jobj_child_or_null(cpu, gobj_object(cpu, gobj)));
}

u32 kind_of(rt::Cpu& cpu, u32 ip) { return rt::read32(cpu, ip + item::kind); }

// The zero test matters because the destroy callback clears both charger and owner: without it, 0
// would equal 0 and count as held.
bool still_held_by_charger(rt::Cpu& cpu, u32 ip) {
  const u32 charger = rt::read32(cpu, ip + var::charger);
  return charger != 0 && rt::read32(cpu, ip + item::owner) == charger;
}

// The shot joint scaled to (s, s, s) from the Vec3 at `vector` in the frame.
void scale_shot(rt::Cpu& cpu, u32 joint, u32 vector, f64 s) {
  // All three components must be in the guest frame before the next call, which takes the vector
  // by its address.
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, vector + axis, s);
  set_joint_vector3<kBody, 0, 0>(cpu, kTexts, joint, tul_jobj::scale, vector, kScaleLine, kScaleLine + 1,
                                 kScaleVectorText);
}

// The size of the integer level between the attributes' sizes.
template <u32 Function>
f64 size_of_level(rt::Cpu& cpu, u32 ip, u32 attrs) {
  // Computes low + level * ((high - low) / max_level). With sizes 1.0 to 3.0, level 4 of 8 gives 4
  // * 0.25 + 1.0 = 2.0. max_level is the divisor, so it must be nonzero by the time this runs.
  const f64 level = int_to_float<Function>(cpu, 0, rt::read32(cpu, ip + var::level), true);
  const f64 top = int_to_float<Function>(cpu, 1, rt::read32(cpu, ip + var::max_level), true);
  const f64 low = f32_at(cpu, attrs + attr::size_min);
  return ppc::fmadds(level, ppc::fdivs(ppc::fsubs(f32_at(cpu, attrs + attr::size_max), low), top), low);
}

// From the value at the low attribute to the one at the high, by c of top.
f64 by_charge(rt::Cpu& cpu, u32 attrs, u32 low_attr, u32 high_attr, f64 c, f64 top) {
  // The same line as in size_of_level, but c is the clamped floating-point charge, so fractions
  // count: from 1.0 to 3.0 with c = 4.5 and top = 8, the result is 4.5 * 0.25 + 1.0 = 2.125.
  const f64 low = f32_at(cpu, attrs + low_attr);
  return ppc::fmadds(c, ppc::fdivs(ppc::fsubs(f32_at(cpu, attrs + high_attr), low), top), low);
}

// Rebuilds velocity x and y from angle and speed and leaves z as it is; firing sets z to 0. An
// angle of pi at speed 2 gives about (-2, 0).
void aim_velocity(rt::Cpu& cpu, u32 ip) {
  const f64 cosine = call_float_function(cpu, at::cosf, {f32_at(cpu, ip + var::angle)});
  store_f32(cpu, ip + item::vel, ppc::fmuls(f32_at(cpu, ip + var::speed), cosine));
  const f64 sine = call_float_function(cpu, at::sinf, {f32_at(cpu, ip + var::angle)});
  store_f32(cpu, ip + item::vel + 4, ppc::fmuls(f32_at(cpu, ip + var::speed), sine));
}

void turn_to_facing(rt::Cpu& cpu, u32 gobj, u32 ip) {
  // Facing 1 turns the model by +pi/2 and facing -1 by -pi/2, so callers must store the new facing
  // first. The product is formed in double precision and rounded to single at the end.
  const f64 turn = ppc::frsp(ppc::fmul(ppc::fdiv(kPi, 2.0), f32_at(cpu, ip + item::facing)));
  jobj_set_rotation_y<kBody, 0, 0>(cpu, kTexts, gobj_object(cpu, gobj), turn);
}

// Creates the held shot. In: r3 owner, r4 start position, r5 the part that holds it, r6 kind, f1
// facing. Out: r3 the new GObj, or 0.
void it_802B55C8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 144);
  // The arguments are copied out at once because the guest calls below reuse the same registers.
  const u32 owner = cpu.regs.gpr[3], start = cpu.regs.gpr[4], part = cpu.regs.gpr[5], kind = cpu.regs.gpr[6];
  const f64 facing = cpu.regs.fpr[1].ps0;
  const u32 desc = cpu.regs.gpr[1] + 0x20;
  projectile_spawn::fill_head(cpu, desc, kind, start, projectile_spawn::StartZ::zeroed, owner);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing, owner);
  // When creation fails there is no item record to fill, so the caller gets 0 and nothing else is
  // touched.
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  for (const u32 w : {0xDB8u, 0xDB4u, 0xDB0u, 0xDACu}) rt::write32(cpu, ip + w, 0);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  // Marks the shot as unfired, so if it is destroyed while charging, the charger is told.
  rt::write32(cpu, ip + var::fired, 0);
  store_f32(cpu, ip + var::xDE0, 0.0);
  rt::write32(cpu, ip + var::charging_effect, 0);
  rt::write32(cpu, ip + var::charger, owner);
  // The scale comes back in f1 and has to be stored before another call overwrites that register.
  call_from<kBody, at::ftLib_GetModelScale>(cpu, {owner});
  store_f32(cpu, ip + var::owner_scale, cpu.regs.fpr[1].ps0);
  for (const u32 axis : {0u, 4u, 8u}) store_f32(cpu, ip + var::xE2C + axis, 0.0);
  call_from<kBody, at::Item_8026AB54>(cpu, {gobj, owner, part});
  // r3 holds whatever the last call left there, so the GObj is put back as the return value.
  cpu.regs.gpr[3] = gobj;
}

// Fired: angle, life and levels; a shot still in its charger's hand flies.
void it_802B56E4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 120);
  // In: r3 the shot, r4 the start position, f1 the angle, f2 the charge and f3 the full charge.
  // The floats are read before the first call, which loads f1 with the life.
  const u32 gobj = cpu.regs.gpr[3], start = cpu.regs.gpr[4];
  const f64 charge = cpu.regs.fpr[2].ps0, top = cpu.regs.fpr[3].ps0;
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + var::angle, cpu.regs.fpr[1].ps0);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  // Clamps the charge to 0..top: with top 7, a charge of 9 becomes 7 and -1 becomes 0. The
  // fractional c stays in use for speed and figure, while the record keeps an integer level.
  f64 c = charge;
  if (fcmp_less(cpu.regs, c, 0.0)) c = 0.0;
  if (fcmp_greater(cpu.regs, c, top)) c = top;
  rt::write32(cpu, ip + var::level, u32(float_to_int<at::it_802B56E4>(cpu, 0, c)));
  rt::write32(cpu, ip + var::max_level, u32(float_to_int<at::it_802B56E4>(cpu, 1, top)));
  // A shot that has left its charger's hand keeps the new angle, life and levels but is not
  // launched, and fired is not set.
  if (!still_held_by_charger(cpu, ip)) return;
  const u32 owner = rt::read32(cpu, ip + var::charger);
  // Needs the level stored above, and may lower it to 7. The size below reads the level back,
  // while speed uses c: with a charge of 9 of 10 and both ranges 1.0 to 3.0, speed comes to 2.8
  // but size to 2.4.
  call_from<kBody, at::it_802B5CBC>(cpu, {gobj, owner});
  const u32 joint = call_from<kBody, at::ftLib_GetPartJObj>(cpu, {owner, rt::read32(cpu, ip + item::hold_part)});
  call_from<kBody, at::TUL_MtxGetRotation>(cpu, {joint + 0x44, cpu.regs.gpr[1] + 0x2C});
  const u32 release = cpu.regs.gpr[1] + 0x20;
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, release + axis, 0.0);
  call_from<kBody, at::it_8027429C>(cpu, {gobj, release});
  rt::write32(cpu, ip + item::flags_dc8, rt::read32(cpu, ip + item::flags_dc8) & ~0x800u);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  store_f32(cpu, ip + var::speed, by_charge(cpu, attrs, attr::speed_min, attr::speed_max, c, top));
  // The conversion returns its unsigned result in r3, which the next line stores before anything
  // else can replace it.
  call_with_floats(cpu, at::__cvt_fp2unsigned, {}, {by_charge(cpu, attrs, attr::figure_min, attr::figure_max, c, top)});
  rt::write32(cpu, ip + var::figure, cpu.regs.gpr[3]);
  store_f32(cpu, ip + var::xDE0, 0.0);
  store_f32(cpu, ip + var::size, size_of_level<at::it_802B56E4>(cpu, ip, attrs));
  // Starting from 0 lets a full charge flash on the first run of the flight hook.
  rt::write32(cpu, ip + var::flash_frame, 0);
  call_from<kBody, at::ftLib_GetFacingDir>(cpu, {owner});
  store_f32(cpu, ip + item::facing, cpu.regs.fpr[1].ps0);
  rt::guest_memmove(cpu, ip + item::pos, start, 12);
  rt::write32(cpu, ip + var::charging_effect, 0);
  // Must come after angle and speed are stored, since it reads both from the record.
  aim_velocity(cpu, ip);
  store_f32(cpu, ip + item::vel + 8, 0.0);
  // Set last: from here on, destroying the shot no longer reports to the charger.
  rt::write32(cpu, ip + var::fired, 1);
}

// A shot that was never fired tells its charger first.
void it_2725_Logic108_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  // Effects attached to the shot are removed whether or not it was fired.
  call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
  if (rt::read32(cpu, ip + var::fired) == 0) {
    // If the item has changed owner, the recorded charger is not called; its reference is just
    // dropped.
    if (still_held_by_charger(cpu, ip)) {
      const u32 charger = rt::read32(cpu, ip + var::charger);
      if (kind_of(cpu, ip) == kCopyKind)
        call_from<kBody, at::ftPv_SpecialNKh_800FCD04>(cpu, {charger});
      else if (kind_of(cpu, ip) == kOwnKind)
        call_from<kBody, at::ftKh_SpecialN_801291F0>(cpu, {charger});
    }
    // Cleared after the call above, which still needs the charger.
    rt::write32(cpu, ip + var::charger, 0);
  }
  // With the owner at 0, still_held_by_charger is false from here on, even for a fired shot whose
  // charger field is still set.
  rt::write32(cpu, ip + item::owner, 0);
  rt::write32(cpu, ip + item::flags_dc8, rt::read32(cpu, ip + item::flags_dc8) & ~0x1000u);
}

void it_2725_Logic108_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), joint = shot_joint(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kHeld, kOptions});
  const u32 kind = kind_of(cpu, ip);
  if (kind != kCopyKind && kind != kOwnKind) return;
  // Under the PowerPC EABI, a condition register bit tells a variadic callee whether float
  // registers carry arguments. None do here, so it is cleared before each spawn.
  clear_float_args_flag(cpu);
  if (kind == kCopyKind)
    call_from<kBody, at::efSync_Spawn, 0>(cpu, {kCopyChargingEffect, gobj, joint});
  else
    call_from<kBody, at::efSync_Spawn, 1>(cpu, {kChargingEffect, gobj, joint});
  // Reached when an effect was spawned, so the flag matches what is on screen. The removal port at
  // it_802B5974 is instantiated on this same field.
  rt::write32(cpu, ip + var::charging_effect, 1);
}

// The charger's three answers: the move is over, the move is over, no shot.
struct ChargerQuestions {
  // Guest addresses asked in this order. A nonzero answer from either of the first two stops the
  // charge, and so does -1 from the third.
  u32 left_move, move_ended, charge_levels;
};
constexpr ChargerQuestions kOwnQuestions{at::ftKh_SpecialLw_80129158, at::ftKh_SpecialN_801291A8,
                                         at::ftKh_SpecialLw_80129100};
constexpr ChargerQuestions kCopyQuestions{at::ftPv_SpecialNKh_800FCC6C, at::ftPv_SpecialNKh_800FCCBC,
                                          at::ftPv_SpecialNKh_800FCC14};

// Whether the charger's move goes on (its levels copied into the shot).
bool charging_goes_on(rt::Cpu& cpu, u32 ip, const ChargerQuestions& q) {
  const u32 charger = rt::read32(cpu, ip + var::charger);
  // The first stopping answer returns at once, so the later functions are not called and the
  // shot's level and max_level stay as they were.
  if (call_at_site(cpu, q.left_move, rt::kSoleSite, {charger}) != 0) return false;
  if (call_at_site(cpu, q.move_ended, rt::kSoleSite, {charger}) != 0) return false;
  // The charger's function receives the addresses of both level fields, so the shot's record is
  // refreshed by the same call that says whether a shot exists. 0xFFFFFFFF is -1 read as unsigned.
  return call_at_site(cpu, q.charge_levels, rt::kSoleSite, {charger, ip + var::level, ip + var::max_level}) !=
         0xFFFFFFFFu;
}

// Held: the shot ends with the move, else grows with the charge level.
void itKerrathchargeshot_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const u32 joint = shot_joint(cpu, gobj);
  // A shot no longer held by its charger skips the questions and keeps the scale of its last
  // levels.
  if (still_held_by_charger(cpu, ip)) {
    const u32 kind = kind_of(cpu, ip);
    const bool asked = kind == kCopyKind || kind == kOwnKind;
    if (asked && !charging_goes_on(cpu, ip, kind == kCopyKind ? kCopyQuestions : kOwnQuestions)) {
      // Returning 1 reports that the shot is over; the joint is left at its previous scale.
      cpu.regs.gpr[3] = 1;
      return;
    }
  }
  // Runs after the questions because they update the levels it reads, so the size follows this
  // frame's charge.
  const f64 s = size_of_level<at::itKerrathchargeshot_UnkMotion0_Anim>(cpu, ip, attrs);
  scale_shot(cpu, joint, cpu.regs.gpr[1] + 0x20, s);
  cpu.regs.gpr[3] = 0;
}

// Into the flight state of the clamped level, with the full-charge effects
// run every frame.
void it_802B5CBC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  // Removes the charging effect along with the others, which is why its flag is cleared on the
  // next line.
  call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
  rt::write32(cpu, ip + var::charging_effect, 0);
  // The casts matter because read32 returns an unsigned word: a level of -1 reads as 0xFFFFFFFF,
  // which would pass this test and then be cut to 7 instead of raised to 0.
  if (i32(rt::read32(cpu, ip + var::level)) < 0) rt::write32(cpu, ip + var::level, 0);
  if (i32(rt::read32(cpu, ip + var::level)) > i32(kTopLevel)) rt::write32(cpu, ip + var::level, kTopLevel);
  // The +1 skips the held state: level 0 enters state 1 and level 7 enters state 8.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, rt::read32(cpu, ip + var::level) + 1, kOptions});
  rt::write32(cpu, ip + item::state_hooks, at::it_802B5EDC);
}

void itKerrathchargeshot_UnkMotion8_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The size was fixed at firing, so the same scale is applied on each animation step of the
  // flight.
  scale_shot(cpu, shot_joint(cpu, gobj), cpu.regs.gpr[1] + 0x14, f32_at(cpu, ip + var::size));
  // The result of this call stays in r3 and is what the callback returns, so nothing after it may
  // change r3.
  call_from<kBody, at::it_80273130>(cpu, {gobj});
}

void itKerrathchargeshot_UnkMotion8_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  // Recomputing the velocity here is what makes a reflection take effect, as that callback changes
  // the angle but not the velocity.
  aim_velocity(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]));
}

void itKerrathchargeshot_UnkMotion8_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // This address is ported in the table below to the shared test for contact in the direction of
  // movement.
  const u32 hit = call_from<kBody, at::it_802B5518>(cpu, {gobj, gobj_user_data(cpu, gobj) + item::coll});
  // Reduces any nonzero contact result to exactly 1.
  cpu.regs.gpr[3] = hit != 0 ? 1 : 0;
}

// A full charge flashes on its first frame of flight and every third after.
void it_802B5EDC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The level was clamped to 7 on entering flight, so a max_level of 8 or more can't match and
  // such a shot does not flash.
  if (rt::read32(cpu, ip + var::level) == rt::read32(cpu, ip + var::max_level) &&
      rt::read32(cpu, ip + var::flash_frame) == 0) {
    const u32 root = gobj_object(cpu, gobj);
    const u32 kind = kind_of(cpu, ip);
    if (kind == kCopyKind) {
      clear_float_args_flag(cpu);
      // A flash is two effects with consecutive ids, 1186 and 1187 for this kind, 1152 and 1153
      // for the other.
      call_from<kBody, at::efSync_Spawn, 0>(cpu, {kCopyFullChargeEffect, gobj, root});
      clear_float_args_flag(cpu);
      call_from<kBody, at::efSync_Spawn, 1>(cpu, {kCopyFullChargeEffect + 1, gobj, root});
    } else if (kind == kOwnKind) {
      clear_float_args_flag(cpu);
      call_from<kBody, at::efSync_Spawn, 2>(cpu, {kFullChargeEffect, gobj, root});
      clear_float_args_flag(cpu);
      call_from<kBody, at::efSync_Spawn, 3>(cpu, {kFullChargeEffect + 1, gobj, root});
    }
  }
  // Counts 0, 1, 2, 0 whether or not the shot is fully charged; the flash falls on each 0.
  rt::write32(cpu, ip + var::flash_frame, rt::read32(cpu, ip + var::flash_frame) + 1);
  rt::write32(cpu, ip + var::flash_frame, u32(i32(rt::read32(cpu, ip + var::flash_frame)) % 3));
}

void it_2725_Logic108_Reflected(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Facing is negated before the model is turned, because turn_to_facing reads the stored value.
  store_f32(cpu, ip + item::facing, ppc::fneg(f32_at(cpu, ip + item::facing)));
  turn_to_facing(cpu, gobj, ip);
  // Half a turn reverses the course. Repeated reflections would keep adding pi, so the angle is
  // wrapped right after.
  store_f32(cpu, ip + var::angle, ppc::frsp(ppc::fadd(f32_at(cpu, ip + var::angle), kPi)));
  wrap_angle_slot_positive(cpu, ip + var::angle);
  cpu.regs.gpr[3] = 0;
}

void it_2725_Logic108_ShieldBounced(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Mirrors the velocity in place. The angle and facing below are both derived from the mirrored
  // result, so this has to come first.
  call_from<kBody, at::lbVector_Mirror>(cpu, {ip + item::vel, ip + item::bounce_dir});
  // atan2f takes y before x. A mirrored velocity of (-2, 2) gives 3*pi/4, and the next physics
  // step applies the stored speed along that angle.
  store_f32(cpu, ip + var::angle,
            call_float_function(cpu, at::atan2f, {f32_at(cpu, ip + item::vel + 4), f32_at(cpu, ip + item::vel)}));
  wrap_angle_slot_positive(cpu, ip + var::angle);
  // A purely vertical bounce has x = 0 and counts as facing 1.
  store_f32(cpu, ip + item::facing, fcmp_greater_or_equal(cpu.regs, f32_at(cpu, ip + item::vel), 0.0) ? 1.0 : -1.0);
  turn_to_facing(cpu, gobj, ip);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// Pairs each guest address with its host function and the register that carries its result.
// Damage, clank, absorb and shield hit share a port that returns 1, while reflection and shield
// bounce have their own functions, which return 0.
constexpr Port kPorts[] = {
    {at::it_802B5518, it_coll_hit_in_move_dir, rk::r3},
    {at::it_802B55C8, it_802B55C8, rk::r3},
    {at::it_802B56E4, it_802B56E4, rk::none},
    {at::it_2725_Logic108_Destroyed, it_2725_Logic108_Destroyed, rk::none},
    {at::it_802B5974, item_kind::remove_with_effects<var::charging_effect>, rk::none},
    {at::it_2725_Logic108_PickedUp, it_2725_Logic108_PickedUp, rk::none},
    {at::itKerrathchargeshot_UnkMotion0_Anim, itKerrathchargeshot_UnkMotion0_Anim, rk::r3},
    {at::itKerrathchargeshot_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itKerrathchargeshot_UnkMotion0_Coll, rt::return_zero_port, rk::r3},
    {at::it_802B5CBC, it_802B5CBC, rk::none},
    {at::itKerrathchargeshot_UnkMotion8_Anim, itKerrathchargeshot_UnkMotion8_Anim, rk::r3},
    {at::itKerrathchargeshot_UnkMotion8_Phys, itKerrathchargeshot_UnkMotion8_Phys, rk::none},
    {at::itKerrathchargeshot_UnkMotion8_Coll, itKerrathchargeshot_UnkMotion8_Coll, rk::r3},
    {at::it_802B5EDC, it_802B5EDC, rk::none},
    {at::itKerrathChargeshot_Logic108_DmgDealt, rt::return_one_port, rk::r3},
    {at::itKerrathChargeshot_Logic108_Clanked, rt::return_one_port, rk::r3},
    {at::itKerrathChargeshot_Logic108_Absorbed, rt::return_one_port, rk::r3},
    {at::it_2725_Logic108_Reflected, it_2725_Logic108_Reflected, rk::r3},
    {at::itKerrathChargeshot_Logic108_HitShield, rt::return_one_port, rk::r3},
    {at::it_2725_Logic108_ShieldBounced, it_2725_Logic108_ShieldBounced, rk::r3},
    {at::itKerrathChargeshot_Logic108_EvtUnk, item_shared::evt_unk, rk::none},
};
// Stops the build when an entry is out of address order, so a new port has to be inserted by its
// address.
static_assert(ascending(kPorts));

}  // namespace

// The one function outside the unnamed namespace; the ports above become reachable by guest
// address through this call.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itkerrathchargeshot
