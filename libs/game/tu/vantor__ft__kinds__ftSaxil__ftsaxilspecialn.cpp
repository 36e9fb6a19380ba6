// Saxil's neutral special: a ball held at the hand while the charge grows
// step by step to the full charge (kept between uses), the release that
// fires it with recoil and the shot sound, the shield and the roll that
// cancel it, the queries and clean-ups the ball item and the kind's hooks
// call, and the small shot the common forward throw makes for this kind.
#include <utility>

#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_saxil.h"
#include "game/shared/body_entries.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fall_or_special_fall.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/switch_keep_frame_coll.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSaxil_ftsaxilspecialn {
namespace {

namespace at {
constexpr u32 ftSx_SpecialN_GetChargeLevel = 0x80146CCC;
constexpr u32 ftSx_SpecialN_CheckShadowBallRemove = 0x80146D24;
constexpr u32 ftSx_SpecialN_CheckShadowBallCancel = 0x80146D74;
constexpr u32 ftSx_SpecialN_SetNULL = 0x80146DC8;
constexpr u32 ftSx_SpecialN_OnTakeDamage = 0x80146E30;
constexpr u32 ftSx_SpecialN_OnDeath = 0x80146ED0;
constexpr u32 ftSx_SpecialN_ReleaseShadowBall = 0x80146FA8;
constexpr u32 ftSx_SpecialN_PlayChargeSFX = 0x801471C8;
constexpr u32 ftSx_SpecialN_Enter = 0x80147320;
constexpr u32 ftSx_SpecialAirN_Enter = 0x801473F4;
constexpr u32 ftSx_SpecialNStart_Anim = 0x801474C0;
constexpr u32 ftSx_SpecialNLoop_Anim = 0x8014764C;
constexpr u32 ftSx_SpecialNLoopFull_Anim = 0x80147850;
constexpr u32 ftSx_SpecialNCancel_Anim = 0x80147880;
constexpr u32 ftSx_SpecialNEnd_Anim = 0x80147910;
constexpr u32 ftSx_SpecialAirNStart_Anim = 0x80147954;
constexpr u32 ftSx_SpecialAirNLoop_Anim = 0x80147AEC;
constexpr u32 ftSx_SpecialAirNLoopFull_Anim = 0x80147CF0;
constexpr u32 ftSx_SpecialAirNCancel_Anim = 0x80147D20;
constexpr u32 ftSx_SpecialAirNEnd_Anim = 0x80147DB0;
constexpr u32 ftSx_SpecialNStart_IASA = 0x80147E30;
constexpr u32 ftSx_SpecialNLoop_IASA = 0x80147E34;
constexpr u32 ftSx_SpecialNLoopFull_IASA = 0x8014800C;
constexpr u32 ftSx_SpecialNCancel_IASA = 0x801481CC;
constexpr u32 ftSx_SpecialNEnd_IASA = 0x801481D0;
constexpr u32 ftSx_SpecialAirNStart_IASA = 0x801481D4;
constexpr u32 ftSx_SpecialAirNLoop_IASA = 0x801481D8;
constexpr u32 ftSx_SpecialAirNLoopFull_IASA = 0x80148354;
constexpr u32 ftSx_SpecialAirNCancel_IASA = 0x801484B8;
constexpr u32 ftSx_SpecialAirNEnd_IASA = 0x801484BC;
constexpr u32 ftSx_SpecialNStart_Phys = 0x801484C0;
constexpr u32 ftSx_SpecialNLoop_Phys = 0x801484E0;
constexpr u32 ftSx_SpecialNLoopFull_Phys = 0x80148500;
constexpr u32 ftSx_SpecialNCancel_Phys = 0x80148520;
constexpr u32 ftSx_SpecialNEnd_Phys = 0x80148540;
constexpr u32 ftSx_SpecialAirNStart_Phys = 0x80148560;
constexpr u32 ftSx_SpecialAirNLoop_Phys = 0x80148580;
constexpr u32 ftSx_SpecialAirNLoopFull_Phys = 0x801485A0;
constexpr u32 ftSx_SpecialAirNCancel_Phys = 0x801485C0;
constexpr u32 ftSx_SpecialAirNEnd_Phys = 0x801485E0;
constexpr u32 ftSx_SpecialNStart_Coll = 0x80148600;
constexpr u32 ftSx_SpecialNLoop_Coll = 0x8014868C;
constexpr u32 ftSx_SpecialNLoopFull_Coll = 0x80148718;
constexpr u32 ftSx_SpecialNCancel_Coll = 0x801487A4;
constexpr u32 ftSx_SpecialNEnd_Coll = 0x80148830;
constexpr u32 ftSx_SpecialAirNStart_Coll = 0x801488BC;
constexpr u32 ftSx_SpecialAirNLoop_Coll = 0x80148948;
constexpr u32 ftSx_SpecialAirNLoopFull_Coll = 0x801489D4;
constexpr u32 ftSx_SpecialAirNCancel_Coll = 0x80148A60;
constexpr u32 ftSx_SpecialAirNEnd_Coll = 0x80148AEC;
constexpr u32 ftSx_SpecialN_Shoot = 0x80148B78;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_80088510 = 0x80088510;
constexpr u32 ftCo_8009917C = 0x8009917C;
constexpr u32 ftCo_800BFFAC = 0x800BFFAC;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftSx_Init_OnDeath2 = 0x80144EE4;
constexpr u32 ftSx_Init_OnTakeDamage = 0x80144F18;
constexpr u32 it_802C5000 = 0x802C5000;
constexpr u32 it_802C519C = 0x802C519C;
constexpr u32 it_802C53F0 = 0x802C53F0;
constexpr u32 it_802C573C = 0x802C573C;
constexpr u32 shadowBallSFX = 0x803D0F90;  // four sound ids, level 0 first
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace sw = switch_keep_frame_coll;
namespace sx = ft_saxil;
namespace sa = ft_saxil::sa;

// The running state's words.
constexpr u32 release_at_start = 0x2340;  // s32, 1: the grounded start fires at once
constexpr u32 step_timer = 0x2344;        // s32
constexpr u32 charge_done = 0x2348;       // s32, nonzero: no more counting
constexpr u32 delay = 0x234C;             // s32, loop frames before the charging work
constexpr u32 sound_level = 0x2350;       // f32, the charge ratio of the last charge sound
// The action script's words.
constexpr u32 release_request = f::script_var1;  // 1: release now (2 once released)
constexpr u32 sound_switch = 0x2208;             // nonzero: charge sounds on
constexpr u32 ball_request = 0x220C;             // 1: the ball may appear

constexpr u32 kStart = 341, kLoop = 342, kLoopFull = 343, kCancel = 344, kEnd = 345;
constexpr u32 kAir = 5;  // an aerial state's id above its grounded twin's
constexpr u32 kStateCount = 10;
constexpr u32 kHandPart = 35, kThrowAimPart = 32;
constexpr u32 kBallKind = 112;
constexpr u32 kFullEffect = 27;
constexpr u32 kFullColour = 92;
constexpr u32 kFullRumble = 12;
constexpr u32 kFullSwitchFlags = 0x000C4280;
constexpr u32 kShotSound = 200115;
constexpr u32 kShotSoundAtZero = 200118;
constexpr u32 kVolume = 127, kBalance = 64;
constexpr u32 kFirstSoundLevel = 0x38D1B717;  // f32 0.0001
constexpr u32 kPiSingle = 0x40490FDB;
constexpr u32 kAttack = 0x100, kSpecial = 0x200, kShield = 0x80000000;
constexpr FlagBit kBallGone{0x2071, 0x02};

u32 attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
u32 part_joint(Cpu& cpu, u32 fp, u32 part) { return rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * part); }
i32 word_s(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }

// The charge as a single, through the K-th conversion of Self.
template <u32 Self, u32 K>
f64 charge_single(Cpu& cpu, u32 fp, bool is_signed = true) {
  return ppc::to_single(int_to_float<Self>(cpu, K, rt::read32(cpu, fp + sx::charge), is_signed));
}
template <u32 Self, u32 K>
u32 full_charge_steps(Cpu& cpu, u32 sa_block) {
  return u32(float_to_int<Self>(cpu, K, f32_at(cpu, sa_block + sa::full_charge)));
}

// The hit and KO clean-ups, which the state change cleared.
void ftSx_SpecialN_SetCallbacks(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::x21E4, at::ftSx_Init_OnDeath2);
  rt::write32(cpu, fp + f::x21DC, at::ftSx_Init_OnTakeDamage);
  rt::write32(cpu, fp + f::x21E8, at::ftSx_Init_OnDeath2);
}
void set_callbacks_of(Cpu& cpu, u32 gobj) { ftSx_SpecialN_SetCallbacks(cpu, gobj); }

// The K-th such step of Self.
template <u32 Self, u32 K = rt::kSoleSite>
void ftSx_SpecialN_RemoveChargeEffect(Cpu& cpu, u32 gobj, u32 fp) {
  if (rt::read32(cpu, fp + sx::charge_effect) == 0) return;
  call_from<Self, at::efLib_DestroyAll, K>(cpu, {gobj});
  rt::write32(cpu, fp + sx::charge_effect, 0);
}

template <u32 Self, u32 K = rt::kSoleSite>
void ftSx_SpecialN_RemoveHeldBall(Cpu& cpu, u32 gobj) {
  if (gobj == 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 ball = rt::read32(cpu, fp + sx::held_ball);
  if (ball != 0) {
    call_from<Self, at::it_802C573C, K>(cpu, {ball});
    rt::write32(cpu, fp + sx::held_ball, 0);
  }
  ftSx_SpecialN_RemoveChargeEffect<Self, K>(cpu, gobj, fp);
}

// The ball at the hand, in the plane z = 0, when the script asks for it and
// none is held; the clean-ups with it.
template <u32 Self>
void ftSx_SpecialN_SpawnHeldBall(Cpu& cpu, u32 gobj, u32 offset, u32 pos) {
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + ball_request) != 1 || rt::read32(cpu, fp + sx::held_ball) != 0) return;
  store_f32(cpu, offset + 8, 2.0);
  store_f32(cpu, offset + 4, 0.0);
  store_f32(cpu, offset, 0.0);
  call_from<Self, at::lb_8000B1CC, 0>(cpu, {part_joint(cpu, fp, kHandPart), offset, pos});
  store_f32(cpu, pos + 8, 0.0);
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  const u32 ball = call_from<Self, at::it_802C5000>(cpu, {gobj, pos, kHandPart, kBallKind});
  rt::write32(cpu, fp + sx::held_ball, ball);
  if (ball != 0)
    ftSx_SpecialN_SetCallbacks(cpu, gobj);
  else
    rt::write32(cpu, fp + sx::held_ball, 0);
}

// The ball's question for its level: the counter and the full charge into
// the two words, r3 = 0; -1 without a fighter or a ball (the words stay).
void ftSx_SpecialN_GetChargeLevel(Cpu& cpu) {
  constexpr u32 self = at::ftSx_SpecialN_GetChargeLevel;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 level = cpu.regs.gpr[4];
  const u32 full = cpu.regs.gpr[5];
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0xFFFFFFFF;
    return;
  }
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  if (rt::read32(cpu, fp + sx::held_ball) == 0) {
    cpu.regs.gpr[3] = 0xFFFFFFFF;
    return;
  }
  rt::write32(cpu, level, rt::read32(cpu, fp + sx::charge));
  rt::write32(cpu, full, full_charge_steps<self, 0>(cpu, block));
  cpu.regs.gpr[3] = 0;
}

bool outside_move(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::motion_state_id) - kStart >= kStateCount; }

// 1 when the holder has left the move or is marked so, else 0.
void ftSx_SpecialN_CheckShadowBallRemove(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 fp = gobj_user_data(cpu, gobj);
  cpu.regs.gpr[3] = outside_move(cpu, fp) || flag(cpu, fp, kBallGone) ? 1 : 0;
}

// 1 when the holder has left the move or is cancelling it, else 0.
void ftSx_SpecialN_CheckShadowBallCancel(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 state = rt::read32(cpu, fp + f::motion_state_id);
  cpu.regs.gpr[3] = outside_move(cpu, fp) || state == kCancel || state == kCancel + kAir ? 1 : 0;
}

// The ball ended by itself: only the word goes, then the charge effect.
void ftSx_SpecialN_SetNULL(Cpu& cpu, u32 gobj) {
  if (gobj == 0) return;
  rt::Frame frame = rt::frame_enter_after_test(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + sx::held_ball) != 0) rt::write32(cpu, fp + sx::held_ball, 0);
  ftSx_SpecialN_RemoveChargeEffect<at::ftSx_SpecialN_SetNULL>(cpu, gobj, fp);
}

// The charge reset with its flash and effects.
template <u32 Self>
void reset_charge(Cpu& cpu, u32 gobj, u32 fp) {
  rt::write32(cpu, fp + sx::charge, 0);
  call_from<Self, at::ftCo_800BFFAC>(cpu, {fp});
  call_from<Self, at::efLib_DestroyAll, 1>(cpu, {gobj});
}

// At KO (once per KO slot): the ball and the whole charge go.
void ftSx_SpecialN_OnTakeDamage(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialN_OnTakeDamage;
  if (gobj == 0) return;
  rt::Frame frame = rt::frame_enter_after_test(cpu, 48);
  ftSx_SpecialN_RemoveHeldBall<self, 0>(cpu, gobj);
  reset_charge<self>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// After a hit: the ball goes, a full charge stays.
void ftSx_SpecialN_OnDeath(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialN_OnDeath;
  if (gobj == 0) return;
  rt::Frame frame = rt::frame_enter_after_test(cpu, 64);
  ftSx_SpecialN_RemoveHeldBall<self, 0>(cpu, gobj);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (fcmp_equal(cpu.regs, charge_single<self, 0>(cpu, fp), f32_at(cpu, attrs(cpu, fp) + sa::full_charge))) return;
  reset_charge<self>(cpu, gobj, fp);
}

// The release on the script's signal: the ball launched from the hand with
// the charge, the recoil of the charge, the charge spent, the shot sound.
void ftSx_SpecialN_ReleaseShadowBall(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialN_ReleaseShadowBall;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  if (rt::read32(cpu, fp + release_request) != 1) return;
  if (rt::read32(cpu, fp + sx::held_ball) == 0) return;
  rt::write32(cpu, fp + release_request, 2);
  const u32 offset = r.gpr[1] + 8;
  const u32 pos = r.gpr[1] + 0x38;
  store_f32(cpu, offset + 8, 2.0);
  store_f32(cpu, offset + 4, 0.0);
  store_f32(cpu, offset, 0.0);
  call_from<self, at::lb_8000B1CC>(cpu, {part_joint(cpu, fp, kHandPart), offset, pos});
  store_f32(cpu, pos + 8, 0.0);
  const u32 held = rt::read32(cpu, fp + f::held_item);
  const f64 angle = fcmp_equal(r, f32_at(cpu, fp + f::facing_dir), 1.0) ? 0.0 : ppc::single_to_double(kPiSingle);
  set_fpr(r, 1, angle);
  set_fpr(r, 2, charge_single<self, 0>(cpu, fp, false));
  set_fpr(r, 3, f32_at(cpu, block + sa::full_charge));
  call_from<self, at::it_802C53F0>(cpu, {rt::read32(cpu, fp + sx::held_ball), pos});
  if (rt::read32(cpu, fp + f::motion_state_id) == kEnd + kAir || rt::read32(cpu, fp + f::ground_or_air) == 1) {
    const f64 per = ppc::fmuls(f32_at(cpu, block + sa::air_recoil), charge_single<self, 1>(cpu, fp));
    store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + f::facing_dir), per));
  }
  if (rt::read32(cpu, fp + f::motion_state_id) == kEnd || rt::read32(cpu, fp + f::ground_or_air) == 0) {
    const f64 per = ppc::fmuls(f32_at(cpu, block + sa::ground_recoil), charge_single<self, 2>(cpu, fp));
    store_f32(cpu, fp + f::ground_vel, ppc::fmuls(f32_at(cpu, fp + f::facing_dir), per));
  }
  rt::write32(cpu, fp + sx::charge, 0);
  // The ball flies on by itself.
  if (rt::read32(cpu, fp + sx::held_ball) != 0) rt::write32(cpu, fp + sx::held_ball, 0);
  ftSx_SpecialN_RemoveChargeEffect<self>(cpu, gobj, fp);
  rt::write32(cpu, fp + f::held_item, held);
  const bool at_zero = fcmp_equal(r, charge_single<self, 3>(cpu, fp), f32_at(cpu, block + sa::full_charge));
  call_from<self, at::ft_PlaySFX>(cpu, {fp, at_zero ? kShotSoundAtZero : kShotSound, kVolume, kBalance});
}

// The charge sounds: one when the switch is first found on, then one as the
// ratio passes each quarter not yet reached (the highest passed only).
void ftSx_SpecialN_PlayChargeSFX(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialN_PlayChargeSFX;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  if (rt::read32(cpu, fp + sound_switch) == 0) return;
  const f64 ratio = rt::read32(cpu, fp + sx::charge) == 0
                        ? 0.0
                        : ppc::fdivs(charge_single<self, 0>(cpu, fp), f32_at(cpu, block + sa::full_charge));
  u32 level;
  if (fcmp_greater(r, f32_at(cpu, fp + sound_level), 0.0)) {
    level = 0;
    for (const auto& [mark, n] : {std::pair{0.75, 3u}, std::pair{0.5, 2u}, std::pair{0.25, 1u}}) {
      if (fcmp_greater(r, ratio, mark) && fcmp_less_or_equal(r, f32_at(cpu, fp + sound_level), mark)) {
        level = n;
        break;
      }
    }
    if (level == 0) return;
    store_f32(cpu, fp + sound_level, ratio);
  } else {
    rt::write32(cpu, fp + sound_level, kFirstSoundLevel);
    level = 0;
  }
  call_from<self, at::ft_80088510>(cpu, {fp, rt::read32(cpu, at::shadowBallSFX + 4 * level), kVolume, kBalance});
}

// The entries: the start state, the script and state words cleared, the
// delay only for a charge that starts from 0.
template <u32 Self, bool Air>
void enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  sc::change_motion_state<Self>(cpu, gobj, Air ? kStart + kAir : kStart, 0);
  for (const u32 var : {0x220Cu, 0x2208u, 0x2204u, 0x2200u}) rt::write32(cpu, fp + var, 0);
  if constexpr (!Air) {
    call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
  }
  ftSx_SpecialN_SetCallbacks(cpu, gobj);
  rt::write32(cpu, fp + release_at_start, 0);
  rt::write32(cpu, fp + step_timer, 0);
  rt::write32(cpu, fp + delay, rt::read32(cpu, fp + sx::charge) != 0 ? 0 : rt::read32(cpu, block + sa::charge_delay));
  store_f32(cpu, fp + sound_level, 0.0);
  if constexpr (Air) store_f32(cpu, fp + f::self_vel + 4, ppc::fmuls(f32_at(cpu, fp + f::self_vel + 4), 0.5));
  call_from<Self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
}

// The start: the ball once the script asks; at the end the shot at once
// for a kept full charge (or a release request), else the loop.
template <u32 Self, bool Air>
void start_animation(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  ftSx_SpecialN_SpawnHeldBall<Self>(cpu, gobj, cpu.regs.gpr[1] + 0x2C, cpu.regs.gpr[1] + 0x20);
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (Air) rt::write32(cpu, fp + release_at_start, 0);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  const u32 base = Air ? kAir : 0;
  if (rt::read32(cpu, fp + release_at_start) == 1 ||
      fcmp_equal(cpu.regs, charge_single<Self, 0>(cpu, fp), f32_at(cpu, attrs(cpu, fp) + sa::full_charge))) {
    sc::change_motion_state<Self, 0>(cpu, gobj, kEnd + base, 0);
  } else {
    sc::change_motion_state<Self, 1>(cpu, gobj, kLoop + base, 0);
    rt::write32(cpu, fp + charge_done, 0);
  }
  ftSx_SpecialN_SetCallbacks(cpu, gobj);
}

// The loop: the delay first; then the ball, the sounds and the steps
// towards the full charge; at the full charge the loop-full state at the
// same frame, with rumble, the effect at part 0 and the flash.
template <u32 Self, bool Air>
void loop_animation(Cpu& cpu, u32 gobj) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  const u32 offset = r.gpr[1] + 0x34;
  const u32 effect_at = r.gpr[1] + 0x40;
  store_f32(cpu, r.gpr[1] + 8, 0.0);
  store_f32(cpu, r.gpr[1] + 12, 7.0);
  store_f32(cpu, r.gpr[1] + 16, 0.0);
  rt::guest_memmove(cpu, offset, r.gpr[1] + 8, 12);
  rt::write32(cpu, fp + delay, rt::read32(cpu, fp + delay) - 1);
  if (word_s(cpu, fp + delay) > 0) return;
  rt::write32(cpu, fp + delay, 0);
  ftSx_SpecialN_SpawnHeldBall<Self>(cpu, gobj, r.gpr[1] + 0x28, r.gpr[1] + 0x1C);
  call_from<Self, at::ftSx_SpecialN_PlayChargeSFX>(cpu, {gobj});
  if (rt::read32(cpu, fp + charge_done) != 0) return;
  rt::write32(cpu, fp + step_timer, rt::read32(cpu, fp + step_timer) + 1);
  if (word_s(cpu, fp + step_timer) <= word_s(cpu, block + sa::charge_step)) return;
  rt::write32(cpu, fp + step_timer, 0);
  rt::write32(cpu, fp + sx::charge, rt::read32(cpu, fp + sx::charge) + 1);
  if (!fcmp_greater_or_equal(r, charge_single<Self, 0>(cpu, fp), f32_at(cpu, block + sa::full_charge))) return;
  sc::change_motion_state<Self>(cpu, gobj, kLoopFull + (Air ? kAir : 0), kFullSwitchFlags,
                                f32_at(cpu, fp + f::anim_frame));
  rt::write32(cpu, fp + sx::charge, full_charge_steps<Self, 0>(cpu, block));
  rt::write32(cpu, fp + charge_done, 1);
  call_from<Self, at::ftCommon_8007EBAC>(cpu, {fp, kFullRumble, 0});
  call_from<Self, at::lb_8000B1CC, 1>(cpu, {part_joint(cpu, fp, 0), offset, effect_at});
  clear_float_args_flag(cpu);
  call_from<Self, at::efSync_Spawn>(cpu, {kFullEffect, gobj, effect_at});
  call_from<Self, at::ftCo_800BFFD0>(cpu, {fp, kFullColour, 0});
}

// The full charge held: the counter kept at the full value every frame.
template <u32 Self, bool Air>
void loop_full_animation(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  rt::write32(cpu, fp + charge_done, Air ? 0 : 1);
  rt::write32(cpu, fp + sx::charge, full_charge_steps<Self, 0>(cpu, block));
}

template <u32 Self, bool Air>
void cancel_animation(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  ftSx_SpecialN_RemoveHeldBall<Self>(cpu, gobj);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  call_from<Self, Air ? sc::at::ftCo_Fall_Enter : sc::at::ft_8008A2BC>(cpu, {gobj});
}

void ftSx_SpecialNEnd_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialNEnd_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  call_from<self, at::ftSx_SpecialN_ReleaseShadowBall>(cpu, {gobj});
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, sc::at::ft_8008A2BC>(cpu, {gobj});
}

void ftSx_SpecialAirNEnd_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialAirNEnd_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  call_from<self, at::ftSx_SpecialN_ReleaseShadowBall>(cpu, {gobj});
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  fall_or_special_fall<self>(cpu, gobj, f32_at(cpu, attrs(cpu, gobj_user_data(cpu, gobj)) + sa::shot_landing_lag));
}

// The grounded forms first give the roll its chance (the ball goes with it).
template <u32 Self, bool Air>
bool rolled_away(Cpu& cpu, u32 gobj) {
  if constexpr (Air) return false;
  if (call_from<Self, at::ftCo_8009917C>(cpu, {gobj}) == 0) return false;
  ftSx_SpecialN_RemoveHeldBall<Self, 0>(cpu, gobj);
  return true;
}

// The state change (the K-th of Self), then the clean-ups again.
template <u32 Self, u32 K>
void change_with_callbacks(Cpu& cpu, u32 gobj, u32 state) {
  sc::change_motion_state<Self, K>(cpu, gobj, state, 0);
  ftSx_SpecialN_SetCallbacks(cpu, gobj);
}

// The shield: the cancel state (the K-th state change of Self), the ball
// removed (after the roll's removal in the grounded forms), the charge kept.
template <u32 Self, bool Air, u32 K>
void cancel(Cpu& cpu, u32 gobj) {
  sc::change_motion_state<Self, K>(cpu, gobj, kCancel + (Air ? kAir : 0), 0);
  ftSx_SpecialN_RemoveHeldBall<Self, Air ? rt::kSoleSite : 1>(cpu, gobj);
  ftSx_SpecialN_SetCallbacks(cpu, gobj);
}

// The loop's buttons: the shot once the delay is over (the special button
// holding back the shield while it runs), else the shield.
template <u32 Self, bool Air, u32 Frame>
void loop_interrupt(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  if (rolled_away<Self, Air>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 b = rt::read32(cpu, fp + f::buttons_pressed);
  const bool shot = ((b & kAttack) != 0 && word_s(cpu, fp + delay) <= 0) || (b & kSpecial) != 0;
  if (shot) {
    if (word_s(cpu, fp + delay) > 0) return;
    change_with_callbacks<Self, 1>(cpu, gobj, kEnd + (Air ? kAir : 0));
  } else if ((b & kShield) != 0) {
    cancel<Self, Air, 0>(cpu, gobj);
  }
}

// The full charge's buttons: either button fires, the shield cancels; laid
// out as the loop's, the cancel's state change before the shot's.
template <u32 Self, bool Air, u32 Frame>
void loop_full_interrupt(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  if (rolled_away<Self, Air>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 b = rt::read32(cpu, fp + f::buttons_pressed);
  if ((b & (kAttack | kSpecial)) != 0)
    change_with_callbacks<Self, 1>(cpu, gobj, kEnd + (Air ? kAir : 0));
  else if ((b & kShield) != 0)
    cancel<Self, Air, 0>(cpu, gobj);
}

// The forward throw's shot for this kind: a ball from the hand along the
// line from part 32 to part 35, when the throw's script asks.
void ftSx_SpecialN_Shoot(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialN_Shoot;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::kind) != sx::kKind) return;
  const u32 block = attrs(cpu, fp);
  if (rt::read32(cpu, fp + ball_request) != 1) return;
  rt::write32(cpu, fp + ball_request, 0);
  const u32 p = r.gpr[1] + 8;
  const u32 q = r.gpr[1] + 0x14;
  call_from<self, at::lb_8000B1CC, 0>(cpu, {part_joint(cpu, fp, kHandPart), 0, p});
  call_from<self, at::lb_8000B1CC, 1>(cpu, {part_joint(cpu, fp, kThrowAimPart), 0, q});
  store_f32(cpu, q + 8, 0.0);
  store_f32(cpu, p + 8, 0.0);
  set_fpr(r, 1, ppc::fsubs(f32_at(cpu, p + 4), f32_at(cpu, q + 4)));
  set_fpr(r, 2, ppc::fsubs(f32_at(cpu, p), f32_at(cpu, q)));
  call_from<self, at::atan2f>(cpu);
  const f64 angle = ppc::frsp(r.fpr[1].ps0);
  set_fpr(r, 1, angle);
  set_fpr(r, 2, f32_at(cpu, fp + f::facing_dir));
  call_from<self, at::it_802C519C>(cpu, {gobj, p, kBallKind, full_charge_steps<self, 0>(cpu, block)});
  call_from<self, at::ft_PlaySFX>(cpu, {fp, kShotSound, kVolume, kBalance});
}

// One host function each with the many kinds' physics callbacks of the same code.
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, at::ft_80084F3C>;

constexpr u32 kPlainSwitch = 0x0C4C5080;
constexpr u32 kLoopSwitch = 0x0C4C5280;
template <u32 Self, u32 To, u32 Flags>
constexpr auto to_air = sw::leaves_ground<Self, 32, To, set_callbacks_of, Flags>;
template <u32 Self, u32 To, u32 Flags>
constexpr auto to_ground = sw::lands<Self, 32, To, sw::Landing::exactly_one, set_callbacks_of, Flags>;

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftSx_SpecialN_GetChargeLevel, ftSx_SpecialN_GetChargeLevel, rk::r3},
    {at::ftSx_SpecialN_CheckShadowBallRemove, ftSx_SpecialN_CheckShadowBallRemove, rk::r3},
    {at::ftSx_SpecialN_CheckShadowBallCancel, ftSx_SpecialN_CheckShadowBallCancel, rk::r3},
    {at::ftSx_SpecialN_SetNULL, be::r3<ftSx_SpecialN_SetNULL>, rk::none},
    {at::ftSx_SpecialN_OnTakeDamage, be::r3<ftSx_SpecialN_OnTakeDamage>, rk::none},
    {at::ftSx_SpecialN_OnDeath, be::r3<ftSx_SpecialN_OnDeath>, rk::none},
    {at::ftSx_SpecialN_ReleaseShadowBall, be::r3<ftSx_SpecialN_ReleaseShadowBall>, rk::none},
    {at::ftSx_SpecialN_PlayChargeSFX, be::r3<ftSx_SpecialN_PlayChargeSFX>, rk::none},
    {at::ftSx_SpecialN_Enter, be::r3<enter<at::ftSx_SpecialN_Enter, false>>, rk::none},
    {at::ftSx_SpecialAirN_Enter, be::r3<enter<at::ftSx_SpecialAirN_Enter, true>>, rk::none},
    {at::ftSx_SpecialNStart_Anim, be::r3<start_animation<at::ftSx_SpecialNStart_Anim, false>>, rk::none},
    {at::ftSx_SpecialNLoop_Anim, be::r3<loop_animation<at::ftSx_SpecialNLoop_Anim, false>>, rk::none},
    {at::ftSx_SpecialNLoopFull_Anim, be::r3<loop_full_animation<at::ftSx_SpecialNLoopFull_Anim, false>>, rk::none},
    {at::ftSx_SpecialNCancel_Anim, be::r3<cancel_animation<at::ftSx_SpecialNCancel_Anim, false>>, rk::none},
    {at::ftSx_SpecialNEnd_Anim, be::r3<ftSx_SpecialNEnd_Anim>, rk::none},
    {at::ftSx_SpecialAirNStart_Anim, be::r3<start_animation<at::ftSx_SpecialAirNStart_Anim, true>>, rk::none},
    {at::ftSx_SpecialAirNLoop_Anim, be::r3<loop_animation<at::ftSx_SpecialAirNLoop_Anim, true>>, rk::none},
    {at::ftSx_SpecialAirNLoopFull_Anim, be::r3<loop_full_animation<at::ftSx_SpecialAirNLoopFull_Anim, true>>, rk::none},
    {at::ftSx_SpecialAirNCancel_Anim, be::r3<cancel_animation<at::ftSx_SpecialAirNCancel_Anim, true>>, rk::none},
    {at::ftSx_SpecialAirNEnd_Anim, be::r3<ftSx_SpecialAirNEnd_Anim>, rk::none},
    {at::ftSx_SpecialNStart_IASA, rt::empty_port, rk::none},
    {at::ftSx_SpecialNLoop_IASA, be::r3<loop_interrupt<at::ftSx_SpecialNLoop_IASA, false, 80>>, rk::none},
    {at::ftSx_SpecialNLoopFull_IASA, be::r3<loop_full_interrupt<at::ftSx_SpecialNLoopFull_IASA, false, 80>>, rk::none},
    {at::ftSx_SpecialNCancel_IASA, rt::empty_port, rk::none},
    {at::ftSx_SpecialNEnd_IASA, rt::empty_port, rk::none},
    {at::ftSx_SpecialAirNStart_IASA, rt::empty_port, rk::none},
    {at::ftSx_SpecialAirNLoop_IASA, be::r3<loop_interrupt<at::ftSx_SpecialAirNLoop_IASA, true, 64>>, rk::none},
    {at::ftSx_SpecialAirNLoopFull_IASA, be::r3<loop_full_interrupt<at::ftSx_SpecialAirNLoopFull_IASA, true, 64>>,
     rk::none},
    {at::ftSx_SpecialAirNCancel_IASA, rt::empty_port, rk::none},
    {at::ftSx_SpecialAirNEnd_IASA, rt::empty_port, rk::none},
    {at::ftSx_SpecialNStart_Phys, kGroundPhys, rk::none},
    {at::ftSx_SpecialNLoop_Phys, kGroundPhys, rk::none},
    {at::ftSx_SpecialNLoopFull_Phys, kGroundPhys, rk::none},
    {at::ftSx_SpecialNCancel_Phys, kGroundPhys, rk::none},
    {at::ftSx_SpecialNEnd_Phys, kGroundPhys, rk::none},
    {at::ftSx_SpecialAirNStart_Phys, sc::air_physics, rk::none},
    {at::ftSx_SpecialAirNLoop_Phys, sc::air_physics, rk::none},
    {at::ftSx_SpecialAirNLoopFull_Phys, sc::air_physics, rk::none},
    {at::ftSx_SpecialAirNCancel_Phys, sc::air_physics, rk::none},
    {at::ftSx_SpecialAirNEnd_Phys, sc::air_physics, rk::none},
    {at::ftSx_SpecialNStart_Coll, to_air<at::ftSx_SpecialNStart_Coll, kStart + kAir, kPlainSwitch>, rk::none},
    {at::ftSx_SpecialNLoop_Coll, to_air<at::ftSx_SpecialNLoop_Coll, kLoop + kAir, kLoopSwitch>, rk::none},
    {at::ftSx_SpecialNLoopFull_Coll, to_air<at::ftSx_SpecialNLoopFull_Coll, kLoopFull + kAir, kLoopSwitch>, rk::none},
    {at::ftSx_SpecialNCancel_Coll, to_air<at::ftSx_SpecialNCancel_Coll, kCancel + kAir, kPlainSwitch>, rk::none},
    {at::ftSx_SpecialNEnd_Coll, to_air<at::ftSx_SpecialNEnd_Coll, kEnd + kAir, kPlainSwitch>, rk::none},
    {at::ftSx_SpecialAirNStart_Coll, to_ground<at::ftSx_SpecialAirNStart_Coll, kStart, kPlainSwitch>, rk::none},
    {at::ftSx_SpecialAirNLoop_Coll, to_ground<at::ftSx_SpecialAirNLoop_Coll, kLoop, kLoopSwitch>, rk::none},
    {at::ftSx_SpecialAirNLoopFull_Coll, to_ground<at::ftSx_SpecialAirNLoopFull_Coll, kLoopFull, kLoopSwitch>, rk::none},
    {at::ftSx_SpecialAirNCancel_Coll, to_ground<at::ftSx_SpecialAirNCancel_Coll, kCancel, kPlainSwitch>, rk::none},
    {at::ftSx_SpecialAirNEnd_Coll, to_ground<at::ftSx_SpecialAirNEnd_Coll, kEnd, kPlainSwitch>, rk::none},
    {at::ftSx_SpecialN_Shoot, be::r3<ftSx_SpecialN_Shoot>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSaxil_ftsaxilspecialn
