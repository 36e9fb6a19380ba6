// Kerrath's charge shot: the shot item made at part 50 while the move
// starts, charged level by level while held on the ground, stored by a
// cancel for the next use, and launched from part 51 with the level; the
// shot's clean-up for the item and the interruption; and the side special's
// missile launch from part 56 with its effect.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_kerrath.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fall_or_special_fall.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/interruption_hooks.h"
#include "game/shared/script_variables.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"
#include "game/shared/switch_keep_frame_coll.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftKerrath_ftkerrathspecialn {
namespace {

namespace at {
// These addresses identify the functions ported here. Each one keys its row in kPorts and is also
// passed as the Self argument of call_from, so a guest call knows which function it is made from.
constexpr u32 ftKh_SpecialN_801291F0 = 0x801291F0;
constexpr u32 ftKh_SpecialN_80129258 = 0x80129258;
constexpr u32 ftKh_SpecialN_801292E4 = 0x801292E4;
constexpr u32 ftKh_SpecialN_801293BC = 0x801293BC;
constexpr u32 ftKh_SpecialN_Enter = 0x8012954C;
constexpr u32 ftKh_SpecialAirN_Enter = 0x801295F0;
constexpr u32 ftKh_SpecialNStart_Anim = 0x80129684;
constexpr u32 ftKh_SpecialNHold_Anim = 0x80129774;
constexpr u32 ftKh_SpecialNCancel_Anim = 0x80129940;
constexpr u32 ftKh_SpecialN_Anim = 0x801299D0;
constexpr u32 ftKh_SpecialAirNStart_Anim = 0x80129A14;
constexpr u32 ftKh_SpecialAirN_Anim = 0x80129A98;
constexpr u32 ftKh_SpecialNStart_IASA = 0x80129B18;
constexpr u32 ftKh_SpecialNHold_IASA = 0x80129B1C;
constexpr u32 ftKh_SpecialNCancel_IASA = 0x80129C78;
constexpr u32 ftKh_SpecialN_IASA = 0x80129C7C;
constexpr u32 ftKh_SpecialAirNStart_IASA = 0x80129C80;
constexpr u32 ftKh_SpecialAirN_IASA = 0x80129C84;
constexpr u32 ftKh_SpecialNStart_Phys = 0x80129C88;
constexpr u32 ftKh_SpecialNHold_Phys = 0x80129CA8;
constexpr u32 ftKh_SpecialNCancel_Phys = 0x80129CC8;
constexpr u32 ftKh_SpecialN_Phys = 0x80129CE8;
constexpr u32 ftKh_SpecialAirNStart_Phys = 0x80129D08;
constexpr u32 ftKh_SpecialAirN_Phys = 0x80129D28;
constexpr u32 ftKh_SpecialNStart_Coll = 0x80129D48;
constexpr u32 ftKh_SpecialNHold_Coll = 0x80129DC8;
constexpr u32 ftKh_SpecialNCancel_Coll = 0x80129E68;
constexpr u32 ftKh_SpecialN_Coll = 0x80129EE8;
constexpr u32 ftKh_SpecialAirNStart_Coll = 0x80129F68;
constexpr u32 ftKh_SpecialAirN_Coll = 0x80129FE8;
constexpr u32 ftKh_SpecialS_8012A068 = 0x8012A068;
constexpr u32 ftKh_SpecialS_8012A074 = 0x8012A074;
constexpr u32 ftKh_SpecialS_8012A168 = 0x8012A168;

// Routines and data these functions reach by guest address. ftKh_Init_80128428 is not called here
// but handed over as the interruption hook, and ftKh_Unk3_803CE6B8 is read as a table of words.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_80088510 = 0x80088510;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_8009917C = 0x8009917C;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftKh_Init_80128428 = 0x80128428;
constexpr u32 it_802B55C8 = 0x802B55C8;
constexpr u32 it_802B56E4 = 0x802B56E4;
constexpr u32 it_802B5974 = 0x802B5974;
constexpr u32 it_802B62D0 = 0x802B62D0;
constexpr u32 ftKh_Unk3_803CE6B8 = 0x803CE6B8;  // five charging sounds, one per fifth of the charge
}  // namespace at

namespace f = fighter;
namespace kh = ft_kerrath;
namespace sa = ft_kerrath::sa;
namespace sc = state_callbacks;
namespace sw = switch_keep_frame_coll;

// The move's state words.
constexpr u32 fire_at_once = 0x2340;  // s32, the start state fires without holding
// Counts hold steps since the last level gained. Entering the move and gaining a level both reset
// it, so a cancel keeps whole levels but loses the part of a level already counted.
constexpr u32 hold_frames = 0x2344;   // s32
constexpr u32 x2348 = 0x2348;         // f32
// Any nonzero value asks for one charging sound; ftKh_SpecialNHold_Anim zeroes it as it takes the
// request.
constexpr u32 script_var2 = 0x2208;

// On the ground the start leads to the hold or directly to the shot, and the hold to the shot or
// the cancel. In the air the start leads to the air shot, with no hold or cancel.
constexpr u32 kStart = 343, kHold = 344, kCancel = 345, kShot = 346, kAirStart = 347, kAirShot = 348;
constexpr u32 kMissileStates[] = {349, 351};  // the side special's states that launch the plain missile
constexpr u32 kShotPart = 50, kFirePart = 51, kMissilePart = 56;
constexpr u32 kShotItemKind = 94;
constexpr u32 kFullChargeColour = 0x35;
constexpr u32 kLaunchEffect = 1158, kMissileEffect = 1155;
constexpr u32 kLeaveGroundSound = 0x3F7B5;
constexpr u32 kSoundVolume = 0x7F, kSoundPan = 0x40;
constexpr u32 kFireButton = 0x200;
constexpr u8 kMissileRequest = 0x80;  // of the script's flag byte +0x2210
// Bit patterns of single-precision floats. kFour is stored in guest memory as it stands, while the
// others go through single() before arithmetic or comparison.
constexpr u32 kOne = 0x3F800000, kFour = 0x40800000, kFive = 0x40A00000, kPi = 0x40490FDB;

f64 single(u32 bits) { return ppc::single_to_double(bits); }
u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
// The parts table has 16 bytes per entry, with the joint in the first word. Part 50 is therefore
// read at byte 800 of the table and part 51 at byte 816.
u32 part_joint(Cpu& cpu, u32 fp, u32 part) { return rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * part); }

// The kind's clean-up in both interruption words, on the record read afresh.
void install_clean_up(Cpu& cpu, u32 gobj) {
  // Every state change made in these functions is followed by this call, so the hook is in place
  // for the new state as well. A new transition should keep that pairing.
  interruption_hooks::install(cpu, gobj_user_data(cpu, gobj), at::ftKh_Init_80128428);
}

// The charge's effects destroyed when there are any (inside the caller's
// frame; K: the caller's K-th copy).
template <u32 Self, u32 K = rt::kSoleSite>
void kh_clear_charge_effect(Cpu& cpu, u32 gobj) {
  // The charge_effects word is only tested against zero; the destroy call works from the object
  // itself. Zeroing the word afterwards makes a second call do nothing.
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + kh::charge_effects) == 0) return;
  call_from<Self, at::efLib_DestroyAll, K>(cpu, {gobj});
  rt::write32(cpu, fp + kh::charge_effects, 0);
}

// The shot on the arm taken out of play, then its effects.
template <u32 Self, u32 K = rt::kSoleSite>
void kh_remove_charge_shot(Cpu& cpu, u32 gobj) {
  // K goes on to both guest calls below, so a caller that uses this helper twice must give each
  // use its own number, as ftKh_SpecialNHold_IASA does with 0 and 1.
  if (gobj == 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  // The pointer is cleared as soon as the item is removed, so repeated calls do not remove the
  // same item twice. The cancel's animation step depends on this because it calls here on every
  // run. The stored level is not touched.
  if (const u32 item = rt::read32(cpu, fp + kh::shot_item); item != 0) {
    call_from<Self, at::it_802B5974, K>(cpu, {item});
    rt::write32(cpu, fp + kh::shot_item, 0);
  }
  kh_clear_charge_effect<Self, K>(cpu, gobj);
}

// The shot item's destroyed event: forgotten without removing it.
void ftKh_SpecialN_801291F0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  // The object arrives in r3, and a zero object ends the call before its record is read.
  if (gobj == 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  // Only the reference is dropped, because the item is already going away. The stored level stays,
  // unlike in ftKh_SpecialN_80129258.
  if (rt::read32(cpu, fp + kh::shot_item) != 0) rt::write32(cpu, fp + kh::shot_item, 0);
  kh_clear_charge_effect<at::ftKh_SpecialN_801291F0>(cpu, gobj);
}

// Full reset of the charge: the shot and its effects are removed and the stored level goes back to
// 0, so the next use charges from nothing. The record is looked up again after the removal calls.
void ftKh_SpecialN_80129258(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  kh_remove_charge_shot<at::ftKh_SpecialN_80129258>(cpu, gobj);
  rt::write32(cpu, gobj_user_data(cpu, gobj) + kh::stored_level, 0);
}

// The shot item at (0, 0, 4) of part 50, its depth set to 0, when the
// script asks and none sits on the arm; 1 only when the item could not be
// made.
void ftKh_SpecialN_801292E4(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialN_801292E4;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The result is set to 0 before the tests so that both early exits report no failure.
  cpu.regs.gpr[3] = 0;
  // When a shot already sits on the arm the request is left standing at 1, since it is cleared
  // only on the next line.
  if (rt::read32(cpu, fp + f::script_var0) != 1 || rt::read32(cpu, fp + kh::shot_item) != 0) return;
  // Cleared before the item is made, so one request gives one attempt even if the creation fails.
  rt::write32(cpu, fp + f::script_var0, 0);
  // Two vectors of three floats, 12 bytes each, lying back to back in this function's guest stack
  // frame. They must be in guest memory because the callees receive their addresses.
  const u32 offset = sp + 0x18, point = sp + 0x24;
  rt::write32(cpu, offset + 8, kFour);
  rt::write32(cpu, offset + 4, 0);
  rt::write32(cpu, offset, 0);
  call_from<self, at::lb_8000B1CC>(cpu, {part_joint(cpu, fp, kShotPart), offset, point});
  // Flattens the computed point, not the offset: the 4.0 along the joint's own axis still shifts
  // the other two coordinates according to the joint's pose.
  rt::write32(cpu, point + 8, 0);
  // The facing travels in f1, apart from the integer arguments, and is loaded after the joint call
  // so that call cannot overwrite it.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  const u32 item = call_from<self, at::it_802B55C8>(cpu, {gobj, point, kShotPart, kShotItemKind});
  rt::write32(cpu, fp + kh::shot_item, item);
  if (item != 0) {
    install_clean_up(cpu, gobj);
    // The 0 set at the top no longer holds, since r3 has been used for the calls in between.
    cpu.regs.gpr[3] = 0;
    return;
  }
  rt::write32(cpu, fp + kh::shot_item, 0);
  cpu.regs.gpr[3] = 1;
}

// The launch the script asks for while a shot sits on the arm: sent off
// from part 51 with the level and the full charge, the level spent, the
// recoil of a shot in the air, the launch effect. The held item survives.
void ftKh_SpecialN_801293BC(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialN_801293BC;
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  // Without a shot on the arm the request is not consumed; it stays at 1 and is tested again on
  // the next run.
  if (rt::read32(cpu, fp + f::script_var1) != 1 || rt::read32(cpu, fp + kh::shot_item) == 0) return;
  // The shot states run this function on every animation step. Moving the request from 1 to 2
  // makes later steps fail the test above, so one request launches once.
  rt::write32(cpu, fp + f::script_var1, 2);
  const u32 point = sp + 0x44;
  call_from<self, at::lb_8000B1CC>(cpu, {part_joint(cpu, fp, kFirePart), 0, point});
  rt::write32(cpu, point + 8, 0);
  // Read before the launch and written back as the last step, so whatever the calls in between do
  // to held_item does not last.
  const u32 held = rt::read32(cpu, fp + f::held_item);
  const f64 facing = f32_at(cpu, fp + f::facing_dir);
  const u32 level = rt::read32(cpu, fp + kh::stored_level);
  const u32 item = rt::read32(cpu, fp + kh::shot_item);
  const f64 full = f32_at(cpu, attrs + sa::full_charge);
  // Launch angle: a facing of 1.0 gives 0, and any other facing, such as -1.0, gives pi, which
  // points the shot the opposite way.
  set_fpr(cpu.regs, 1, fcmp_equal(cpu.regs, facing, single(kOne)) ? 0.0 : single(kPi));
  set_fpr(cpu.regs, 2, ppc::frsp(int_to_float<self>(cpu, 0, level, true)));
  set_fpr(cpu.regs, 3, ppc::frsp(full));
  call_from<self, at::it_802B56E4>(cpu, {item, point});
  // Either test is enough, so the recoil applies in the air shot state and also in another state
  // while the fighter counts as airborne.
  if (rt::read32(cpu, fp + f::motion_state_id) == kAirShot || rt::read32(cpu, fp + f::ground_or_air) == 1) {
    const u32 ra = attrs_of(cpu, fp);
    const f64 n = ppc::frsp(int_to_float<self>(cpu, 1, rt::read32(cpu, fp + kh::stored_level), true));
    const f64 dir = f32_at(cpu, fp + f::facing_dir);
    // This replaces the first velocity component and does not add to it. At level 4, facing -1 and
    // an air_recoil of r, the result is -4r; at level 0 the component becomes 0. Each product is
    // rounded to single precision, so the grouping matters.
    store_f32(cpu, fp + f::self_vel, ppc::fmuls(dir, ppc::fmuls(f32_at(cpu, ra + sa::air_recoil), n)));
  }
  // The level can be spent only here, after the launch and the recoil have both read it.
  rt::write32(cpu, fp + kh::stored_level, 0);
  if (gobj != 0) {
    const u32 rfp = gobj_user_data(cpu, gobj);
    // The shot is now in flight, so the arm forgets it without calling it_802B5974, which would
    // take it out of play.
    if (rt::read32(cpu, rfp + kh::shot_item) != 0) rt::write32(cpu, rfp + kh::shot_item, 0);
    kh_clear_charge_effect<self>(cpu, gobj);
  }
  // Under the PowerPC calling convention this flag tells a variadic callee whether floats were
  // passed in registers. None are here: the facing goes as an address.
  clear_float_args_flag(cpu);
  call_from<self, state_effect::efSync_Spawn>(cpu, {kLaunchEffect, gobj, point, fp + f::facing_dir});
  rt::write32(cpu, fp + f::held_item, held);
}

// Shared entry for ground and air. The stored level is not reset, which is how a charge kept by a
// cancel carries into the next use. Script variables are cleared so that requests left from an
// earlier move cannot make or launch a shot.
template <u32 Self, u32 State, bool Ground>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Ground ? 48 : 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  clear_script_variables(cpu, fp);
  // Only the ground entry zeroes the second velocity component; the air entry keeps the fighter's
  // vertical speed.
  if constexpr (Ground) {
    call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
    rt::write32(cpu, fp + f::self_vel + 4, 0);
  }
  install_clean_up(cpu, gobj);
  // The air entry sets 1, so the start goes to the shot without a hold. ftKh_SpecialAirNStart_Anim
  // writes 1 again on each run, so a ground start that leaves the ground and lands again also
  // fires without holding.
  rt::write32(cpu, fp + fire_at_once, Ground ? 0 : 1);
  rt::write32(cpu, fp + hold_frames, 0);
  rt::write32(cpu, fp + x2348, 0);
  call_from<Self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
}

// The shot item when the script asks; at the end the shot at once (the
// move began in the air, or the stored level is full), else the hold.
void ftKh_SpecialNStart_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialNStart_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  call_from<self, at::ftKh_SpecialN_801292E4>(cpu, {gobj});
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  if (rt::read32(cpu, fp + fire_at_once) == 1) {
    sc::change_motion_state<self, 0>(cpu, gobj, kShot, 0);
  } else {
    const f64 level = ppc::frsp(int_to_float<self>(cpu, 0, rt::read32(cpu, fp + kh::stored_level), true));
    // A level equal to full_charge skips the hold. This is the case after a complete charge,
    // because ftKh_SpecialNHold_Anim pins the level to that value.
    if (!fcmp_equal(cpu.regs, f32_at(cpu, attrs + sa::full_charge), level)) {
      sc::change_motion_state<self, 1>(cpu, gobj, kHold, 0);
      rt::write32(cpu, fp + kh::charge_effects, 0);
    } else {
      sc::change_motion_state<self, 2>(cpu, gobj, kShot, 0);
    }
  }
  install_clean_up(cpu, gobj);
}

// The charging sound the script asks for, by the fifth of the charge
// reached; a level every attribute frames plus one; at the full charge the
// colour flash, the level pinned there, the shot stored.
void ftKh_SpecialNHold_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialNHold_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  if (rt::read32(cpu, fp + script_var2) != 0) {
    rt::write32(cpu, fp + script_var2, 0);
    f64 q = 0.0;
    // At level 0 the division is skipped and q stays 0, which selects the first sound.
    if (rt::read32(cpu, fp + kh::stored_level) != 0) {
      const f64 level = ppc::frsp(int_to_float<self>(cpu, 0, rt::read32(cpu, fp + kh::stored_level), true));
      q = ppc::fdivs(level, f32_at(cpu, attrs + sa::full_charge));
    }
    // The index is five times the charged fraction: level 2 of 10 gives 5 * 0.2 = 1, the second
    // sound. Full charge would give 5, one past the five entries, but the hold ends in the same
    // call that reaches it.
    const u32 index = u32(float_to_int<self>(cpu, 0, ppc::fmuls(single(kFive), q)));
    const u32 sound = rt::read32(cpu, at::ftKh_Unk3_803CE6B8 + 4 * index);
    call_from<self, at::ft_80088510>(cpu, {fp, sound, kSoundVolume, kSoundPan});
  }
  rt::write32(cpu, fp + hold_frames, rt::read32(cpu, fp + hold_frames) + 1);
  // The level rises only once the count exceeds the attribute. With frames_per_level at 20, the
  // 20th step returns here and the 21st resets the count and adds a level.
  if (i32(rt::read32(cpu, attrs + sa::frames_per_level)) >= i32(rt::read32(cpu, fp + hold_frames))) return;
  rt::write32(cpu, fp + hold_frames, 0);
  rt::write32(cpu, fp + kh::stored_level, rt::read32(cpu, fp + kh::stored_level) + 1);
  const f64 level = ppc::frsp(int_to_float<self>(cpu, 1, rt::read32(cpu, fp + kh::stored_level), true));
  // Below full charge the step ends here and the hold goes on; the rest runs once, on the step
  // that reaches the limit.
  if (!fcmp_less_or_equal(cpu.regs, f32_at(cpu, attrs + sa::full_charge), level)) return;
  call_from<self, at::ftCo_800BFFD0>(cpu, {fp, kFullChargeColour, 0});
  // Written back as the integer of full_charge so the level cannot sit above it. The later
  // equality test in the start state relies on this value.
  rt::write32(cpu, fp + kh::stored_level,
              u32(float_to_int<self>(cpu, 1, f32_at(cpu, attrs_of(cpu, fp) + sa::full_charge))));
  sc::change_motion_state<self>(cpu, gobj, kCancel, 0);
  // Only the item and its effects go. The level stays, so the next use starts fully charged.
  kh_remove_charge_shot<self>(cpu, gobj);
  install_clean_up(cpu, gobj);
}

// Removing the shot again on each step costs nothing once both words are zero, and it clears a
// shot that is still on the arm in this state. The stored level is left alone.
void ftKh_SpecialNCancel_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialNCancel_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  kh_remove_charge_shot<self>(cpu, gobj);
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, at::ft_8008A2BC>(cpu, {gobj});
}

// The launch is tried before the end of the animation is tested, so a request that arrives on the
// last step is still served.
void ftKh_SpecialN_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialN_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<self, at::ftKh_SpecialN_801293BC>(cpu, {gobj});
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, at::ft_8008A2BC>(cpu, {gobj});
}

// In the air the start always ends in the shot.
void ftKh_SpecialAirNStart_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialAirNStart_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftKh_SpecialN_801292E4>(cpu, {gobj});
  // Written before the end test, so it already holds if the fighter lands during the start and
  // continues in the ground start state.
  rt::write32(cpu, fp + fire_at_once, 1);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  sc::change_motion_state<self>(cpu, gobj, kAirShot, 0);
  install_clean_up(cpu, gobj);
}

// Air counterpart of ftKh_SpecialN_Anim: the launch is tried on each step, and the end of the
// animation leads into a fall that receives air_shot_landing from the attributes.
void ftKh_SpecialAirN_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialAirN_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 attrs = attrs_of(cpu, gobj_user_data(cpu, gobj));
  call_from<self, at::ftKh_SpecialN_801293BC>(cpu, {gobj});
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  fall_or_special_fall<self>(cpu, gobj, f32_at(cpu, attrs + sa::air_shot_landing));
}

// An interruption by the common checks stores the shot; the fire button
// shoots, the cancel (top bit) stores the charge.
void ftKh_SpecialNHold_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialNHold_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  // A nonzero result means the common check took over, so this function changes no state of its
  // own. It only clears the arm, and the stored level survives.
  if (call_from<self, at::ftCo_8009917C>(cpu, {gobj}) != 0) {
    kh_remove_charge_shot<self, 0>(cpu, gobj);
    return;
  }
  const u32 fp = gobj_user_data(cpu, gobj);
  // Tested before the cancel, so pressing both on the same step shoots. The shot stays on the arm
  // here because the shot state's launch needs it.
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kFireButton) != 0) {
    sc::change_motion_state<self, 0>(cpu, gobj, kShot, 0);
    install_clean_up(cpu, gobj);
    return;
  }
  // Read as signed, the word is negative exactly when its top bit is set: 0x80000000 goes on to
  // the cancel, while 0x00000100 returns here.
  if (i32(rt::read32(cpu, fp + f::buttons_pressed)) >= 0) return;
  sc::change_motion_state<self, 1>(cpu, gobj, kCancel, 0);
  kh_remove_charge_shot<self, 1>(cpu, gobj);
  install_clean_up(cpu, gobj);
}

// Leaving the ground while charging fires on the air shot's next step.
void sound_and_fire_request(Cpu& cpu, u32 gobj) {
  install_clean_up(cpu, gobj);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<at::ftKh_SpecialNHold_Coll, at::ft_PlaySFX>(cpu, {fp, kLeaveGroundSound, kSoundVolume, kSoundPan});
  // The air shot's animation step takes this 1 as a launch request, so the shot goes off without
  // waiting for the script. This helper runs as the hold's leaves-ground hook and so must also
  // install the clean-up itself.
  rt::write32(cpu, fp + f::script_var1, 1);
}

// Returns in r3 the number of missiles launched so far, which ftKh_SpecialS_8012A074 raises by one
// per request.
void ftKh_SpecialS_8012A068(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + kh::missile_count);
}

// The missile the script asks for, from part 56 moved forward; the plain
// kind of missile in the two states that call for it.
void ftKh_SpecialS_8012A074(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialS_8012A074;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  const u8 flags = rt::read8(cpu, fp + f::x2210);
  if ((flags & kMissileRequest) == 0) return;
  // Only the request bit is cleared and the other script flags survive: 0xC1 becomes 0x41.
  rt::write8(cpu, fp + f::x2210, u8(flags & ~kMissileRequest));
  rt::write32(cpu, fp + kh::missile_count, rt::read32(cpu, fp + kh::missile_count) + 1);
  const u32 point = cpu.regs.gpr[1] + 0x14;
  call_from<self, at::lb_8000B1CC>(cpu, {part_joint(cpu, fp, kMissilePart), 0, point});
  // Moves the first coordinate forward in the facing direction. With missile_ahead at 3, facing -1
  // and a joint at 10, the missile starts at 7. The product and sum are fused, so they are rounded
  // once.
  store_f32(cpu, point,
            ppc::fmadds(f32_at(cpu, attrs + sa::missile_ahead), f32_at(cpu, fp + f::facing_dir), f32_at(cpu, point)));
  // States 349 and 351 give variant 0, the plain missile; a launch from any other state gives 1.
  const u32 variant = rt::read32(cpu, fp + f::motion_state_id) == kMissileStates[0] ||
                              rt::read32(cpu, fp + f::motion_state_id) == kMissileStates[1]
                          ? 0
                          : 1;
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  call_from<self, at::it_802B62D0>(cpu, {gobj, point, variant});
  // The point lives in this function's stack frame, which is still open during the call. The
  // effect therefore starts at the missile's adjusted position.
  call_from<self, at::ftKh_SpecialS_8012A168>(cpu, {gobj, point});
  rt::write32(cpu, fp + f::cb_coll_pos, 0);
}

// The launch effect once per attachment at the position in r4; the hitlag
// pause and resume every time.
void ftKh_SpecialS_8012A168(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialS_8012A168;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 position = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Marking after the spawn makes later calls skip it, so a second missile during the same
  // attachment adds no second effect.
  if (!state_effect::attached(cpu, fp)) {
    state_effect::spawn<self>(cpu, {kMissileEffect, gobj, position});
    state_effect::mark_attached(cpu, fp);
  }
  state_effect::pause_in_hitlag(cpu, fp);
}

namespace rk = rt::return_kind;

constexpr rt::HostFn kNoOp = rt::empty_port;
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, at::ft_80084F3C>;
// Leaving the ground during the cancel also switches to the air shot state. No launch follows
// there, because the cancel has already emptied shot_item and the launch function returns without
// one, keeping the level.
constexpr rt::HostFn kShotLeavesGround = sw::leaves_ground<kBody, 32, kAirShot, install_clean_up>;

// Pairs each guest address with its host function and the kind of result it returns. The two rows
// marked r3 are the functions that leave an answer in that register.
constexpr Port kPorts[] = {
    {at::ftKh_SpecialN_801291F0, ftKh_SpecialN_801291F0, rk::none},
    {at::ftKh_SpecialN_80129258, ftKh_SpecialN_80129258, rk::none},
    {at::ftKh_SpecialN_801292E4, ftKh_SpecialN_801292E4, rk::r3},
    {at::ftKh_SpecialN_801293BC, ftKh_SpecialN_801293BC, rk::none},
    {at::ftKh_SpecialN_Enter, enter<at::ftKh_SpecialN_Enter, kStart, true>, rk::none},
    {at::ftKh_SpecialAirN_Enter, enter<at::ftKh_SpecialAirN_Enter, kAirStart, false>, rk::none},
    {at::ftKh_SpecialNStart_Anim, ftKh_SpecialNStart_Anim, rk::none},
    {at::ftKh_SpecialNHold_Anim, ftKh_SpecialNHold_Anim, rk::none},
    {at::ftKh_SpecialNCancel_Anim, ftKh_SpecialNCancel_Anim, rk::none},
    {at::ftKh_SpecialN_Anim, ftKh_SpecialN_Anim, rk::none},
    {at::ftKh_SpecialAirNStart_Anim, ftKh_SpecialAirNStart_Anim, rk::none},
    {at::ftKh_SpecialAirN_Anim, ftKh_SpecialAirN_Anim, rk::none},
    {at::ftKh_SpecialNStart_IASA, kNoOp, rk::none},
    {at::ftKh_SpecialNHold_IASA, ftKh_SpecialNHold_IASA, rk::none},
    {at::ftKh_SpecialNCancel_IASA, kNoOp, rk::none},
    {at::ftKh_SpecialN_IASA, kNoOp, rk::none},
    {at::ftKh_SpecialAirNStart_IASA, kNoOp, rk::none},
    {at::ftKh_SpecialAirN_IASA, kNoOp, rk::none},
    {at::ftKh_SpecialNStart_Phys, kGroundPhys, rk::none},
    {at::ftKh_SpecialNHold_Phys, kGroundPhys, rk::none},
    {at::ftKh_SpecialNCancel_Phys, kGroundPhys, rk::none},
    {at::ftKh_SpecialN_Phys, kGroundPhys, rk::none},
    {at::ftKh_SpecialAirNStart_Phys, sc::air_physics, rk::none},
    {at::ftKh_SpecialAirN_Phys, sc::air_physics, rk::none},
    {at::ftKh_SpecialNStart_Coll, sw::leaves_ground<at::ftKh_SpecialNStart_Coll, 32, kAirStart, install_clean_up>,
     rk::none},
    {at::ftKh_SpecialNHold_Coll, sw::leaves_ground<at::ftKh_SpecialNHold_Coll, 32, kAirShot, sound_and_fire_request>,
     rk::none},
    // The cancel and the ground shot have one code.
    {at::ftKh_SpecialNCancel_Coll, kShotLeavesGround, rk::none},
    {at::ftKh_SpecialN_Coll, kShotLeavesGround, rk::none},
    {at::ftKh_SpecialAirNStart_Coll,
     sw::lands<at::ftKh_SpecialAirNStart_Coll, 32, kStart, sw::Landing::exactly_one, install_clean_up>, rk::none},
    {at::ftKh_SpecialAirN_Coll,
     sw::lands<at::ftKh_SpecialAirN_Coll, 32, kShot, sw::Landing::exactly_one, install_clean_up>, rk::none},
    {at::ftKh_SpecialS_8012A068, ftKh_SpecialS_8012A068, rk::r3},
    {at::ftKh_SpecialS_8012A074, ftKh_SpecialS_8012A074, rk::none},
    {at::ftKh_SpecialS_8012A168, ftKh_SpecialS_8012A168, rk::none},
};
// A row added out of address order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftKerrath_ftkerrathspecialn
