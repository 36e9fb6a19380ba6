// The copying kind's charged ball: the ball held at a body part while the
// charge grows level by level up to the full charge (kept between uses), the
// release that fires it with recoil, the shield that cancels, the rolls out
// of it, and the queries and clean-ups the ball item and the kind's hooks call.
#include <utility>

#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fall_or_special_fall.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"
#include "game/shared/switch_keep_frame_coll.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialsaxil {
namespace {

namespace at {
constexpr u32 ftPv_SpecialNSx_80106F44 = 0x80106F44;
constexpr u32 ftPv_SpecialNSx_80106F9C = 0x80106F9C;
constexpr u32 ftPv_SpecialNSx_80106FEC = 0x80106FEC;
constexpr u32 ftPv_SpecialNSx_80107040 = 0x80107040;
constexpr u32 ftPv_SpecialNSx_8010709C = 0x8010709C;
constexpr u32 ftPv_SpecialNSx_80107130 = 0x80107130;
constexpr u32 ftPv_SpecialNSx_801071FC = 0x801071FC;
constexpr u32 ftPv_SpecialNSx_80107410 = 0x80107410;
constexpr u32 ftPv_SpecialNSx_80107568 = 0x80107568;
constexpr u32 ftPv_SpecialNSx_80107638 = 0x80107638;
constexpr u32 ftPv_SxSpecialNStart_Anim = 0x80107700;
constexpr u32 ftPv_SxSpecialNLoop_Anim = 0x80107884;
constexpr u32 ftPv_SxSpecialNLoopFull_Anim = 0x80107A84;
constexpr u32 ftPv_SxSpecialNCancel_Anim = 0x80107AB4;
constexpr u32 ftPv_SxSpecialNEnd_Anim = 0x80107B38;
constexpr u32 ftPv_SxSpecialAirNStart_Anim = 0x80107B7C;
constexpr u32 ftPv_SxSpecialAirNLoop_Anim = 0x80107D0C;
constexpr u32 ftPv_SxSpecialAirNLoopFull_Anim = 0x80107F0C;
constexpr u32 ftPv_SxSpecialAirNCancel_Anim = 0x80107F3C;
constexpr u32 ftPv_SxSpecialAirNEnd_Anim = 0x80107FC0;
constexpr u32 ftPv_SxSpecialNStart_IASA = 0x80108040;
constexpr u32 ftPv_SxSpecialNLoop_IASA = 0x80108044;
constexpr u32 ftPv_SxSpecialNLoopFull_IASA = 0x801081F8;
constexpr u32 ftPv_SxSpecialNCancel_IASA = 0x80108394;
constexpr u32 ftPv_SxSpecialNEnd_IASA = 0x80108398;
constexpr u32 ftPv_SxSpecialAirNStart_IASA = 0x8010839C;
constexpr u32 ftPv_SxSpecialAirNLoop_IASA = 0x801083A0;
constexpr u32 ftPv_SxSpecialAirNLoopFull_IASA = 0x80108504;
constexpr u32 ftPv_SxSpecialAirNCancel_IASA = 0x80108650;
constexpr u32 ftPv_SxSpecialAirNEnd_IASA = 0x80108654;
constexpr u32 ftPv_SxSpecialNStart_Phys = 0x80108658;
constexpr u32 ftPv_SxSpecialNLoop_Phys = 0x80108678;
constexpr u32 ftPv_SxSpecialNLoopFull_Phys = 0x80108698;
constexpr u32 ftPv_SxSpecialNCancel_Phys = 0x801086B8;
constexpr u32 ftPv_SxSpecialNEnd_Phys = 0x801086D8;
constexpr u32 ftPv_SxSpecialAirNStart_Phys = 0x801086F8;
constexpr u32 ftPv_SxSpecialAirNLoop_Phys = 0x80108718;
constexpr u32 ftPv_SxSpecialAirNLoopFull_Phys = 0x80108738;
constexpr u32 ftPv_SxSpecialAirNCancel_Phys = 0x80108758;
constexpr u32 ftPv_SxSpecialAirNEnd_Phys = 0x80108778;
constexpr u32 ftPv_SxSpecialNStart_Coll = 0x80108798;
constexpr u32 ftPv_SxSpecialNLoop_Coll = 0x80108820;
constexpr u32 ftPv_SxSpecialNLoopFull_Coll = 0x801088A8;
constexpr u32 ftPv_SxSpecialNCancel_Coll = 0x80108930;
constexpr u32 ftPv_SxSpecialNEnd_Coll = 0x801089B8;
constexpr u32 ftPv_SxSpecialAirNStart_Coll = 0x80108A40;
constexpr u32 ftPv_SxSpecialAirNLoop_Coll = 0x80108AC8;
constexpr u32 ftPv_SxSpecialAirNLoopFull_Coll = 0x80108B50;
constexpr u32 ftPv_SxSpecialAirNCancel_Coll = 0x80108BD8;
constexpr u32 ftPv_SxSpecialAirNEnd_Coll = 0x80108C60;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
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
constexpr u32 it_802C5000 = 0x802C5000;
constexpr u32 it_802C53F0 = 0x802C53F0;
constexpr u32 it_802C573C = 0x802C573C;
constexpr u32 ftPv_Init_803B7570 = 0x803B7570;  // Vec3: the full-charge effect's offset, ground
constexpr u32 ftPv_Init_803B757C = 0x803B757C;  // the same in the air
constexpr u32 ftPv_Init_803CB828 = 0x803CB828;  // four charging sound ids
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace sw = switch_keep_frame_coll;

// The kind's words of the move, kept between uses.
constexpr u32 sx_ball = 0x22C4;       // GObj of the held ball, 0 for none
constexpr u32 sx_charge = 0x22C8;     // s32 charge level
constexpr u32 sx_word_22cc = 0x22CC;  // cleared with the fighter's effects
// The running state's words.
constexpr u32 sx_release_request = 0x2340;  // s32
constexpr u32 sx_step_count = 0x2344;       // s32, frames towards the next level
constexpr u32 sx_charge_done = 0x2348;      // s32, nonzero: no more counting
constexpr u32 sx_delay = 0x234C;            // s32, loop frames before the ball and the charge
constexpr u32 sx_sound_level = 0x2350;      // f32, the charge fraction of the last charging sound
// The action script's signals.
constexpr u32 fire_signal = 0x2204;   // 1: fire now (2 once fired)
constexpr u32 sound_switch = 0x2208;  // nonzero: charging sounds on
constexpr u32 ball_signal = 0x220C;   // 1: the ball may appear

// The move's special attributes.
constexpr u32 full_charge = 0x384;    // f32
constexpr u32 ground_recoil = 0x388;  // f32, per level
constexpr u32 air_recoil = 0x38C;     // f32, per level
constexpr u32 charge_step = 0x390;    // s32
constexpr u32 start_delay = 0x394;    // s32
constexpr u32 air_end_lag = 0x398;    // f32

constexpr u32 kStart = 500, kLoop = 501, kLoopFull = 502, kCancel = 503, kEnd = 504;
constexpr u32 kAir = 5;  // an air state's id above its ground twin's
constexpr u32 kBallPart = 39;
constexpr u32 kBallSpawnKind = 9;
constexpr u32 kFullEffect = 27;
constexpr u32 kFullColour = 93;
constexpr u32 kFullRumble = 12;
constexpr u32 kFullSwitchFlags = 0xC4280;
constexpr u32 kFireSound = 200115;
constexpr u32 kFireSoundAtZero = 200118;
constexpr u32 kVolume = 127, kBalance = 64;
constexpr u32 kFirstSoundLevel = 0x38D1B717;  // f32 0.0001
constexpr u32 kPiSingle = 0x40490FDB;
constexpr u32 kRelease = 0x100 | 0x200;
constexpr u32 kShield = 0x80000000;

u32 attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
u32 part_joint(Cpu& cpu, u32 fp, u32 part) { return rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * part); }
i32 word_s(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }

void copy_hooks(Cpu& cpu, u32 fp) { state_hooks::install_copy_clean_up_ko_first(cpu, fp); }

// The charge as a single, through the K-th conversion of Self.
template <u32 Self, u32 K>
f64 charge_single(Cpu& cpu, u32 fp, bool is_signed = true) {
  return ppc::to_single(int_to_float<Self>(cpu, K, rt::read32(cpu, fp + sx_charge), is_signed));
}

// The ball at the part when the script allows it and none is held; the
// hooks once there is one.
template <u32 Self>
void sx_ball_spawn(Cpu& cpu, u32 gobj, u32 fp, u32 vec, u32 pos) {
  if (rt::read32(cpu, fp + ball_signal) != 1 || rt::read32(cpu, fp + sx_ball) != 0) return;
  store_f32(cpu, vec + 8, 2.0);
  store_f32(cpu, vec + 4, 0.0);
  store_f32(cpu, vec, 0.0);
  call_from<Self, at::lb_8000B1CC, 0>(cpu, {part_joint(cpu, fp, kBallPart), vec, pos});
  store_f32(cpu, pos + 8, 0.0);
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  const u32 ball = call_from<Self, at::it_802C5000>(cpu, {gobj, pos, kBallPart, kBallSpawnKind});
  rt::write32(cpu, fp + sx_ball, ball);
  if (ball != 0)
    copy_hooks(cpu, fp);
  else
    rt::write32(cpu, fp + sx_ball, 0);
}

// The ball removed, then the fighter's effects (the K-th removal of Self).
template <u32 Self, u32 K = 0>
void discard_body(Cpu& cpu, u32 gobj, u32 fp) {
  if (rt::read32(cpu, fp + sx_ball) != 0) {
    call_from<Self, at::it_802C573C, K>(cpu, {rt::read32(cpu, fp + sx_ball)});
    rt::write32(cpu, fp + sx_ball, 0);
  }
  call_from<Self, at::efLib_DestroyAll, K>(cpu, {gobj});
  rt::write32(cpu, fp + sx_word_22cc, 0);
}
template <u32 Self, u32 K = 0>
void sx_ball_discard(Cpu& cpu, u32 gobj) {
  if (gobj == 0) return;
  discard_body<Self, K>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// The ball let go of (it goes on by itself), then the fighter's effects.
template <u32 Self>
void sx_ball_forget(Cpu& cpu, u32 gobj) {
  if (gobj == 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + sx_ball) != 0) rt::write32(cpu, fp + sx_ball, 0);
  call_from<Self, at::efLib_DestroyAll>(cpu, {gobj});
  rt::write32(cpu, fp + sx_word_22cc, 0);
}

// The ball's question for its level: the charge and the full charge into the
// two words, r3 = 0; -1 without a fighter or a ball.
void ftPv_SpecialNSx_80106F44(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialNSx_80106F44;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 level = cpu.regs.gpr[4];
  const u32 full = cpu.regs.gpr[5];
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0xFFFFFFFF;
    return;
  }
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  if (rt::read32(cpu, fp + sx_ball) == 0) {
    cpu.regs.gpr[3] = 0xFFFFFFFF;
    return;
  }
  rt::write32(cpu, level, rt::read32(cpu, fp + sx_charge));
  rt::write32(cpu, full, u32(float_to_int<self>(cpu, 0, f32_at(cpu, sa + full_charge))));
  cpu.regs.gpr[3] = 0;
}

bool outside_move(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::motion_state_id) - kStart >= 10; }

// 1 when the holder has left the move or is marked so, else 0.
void ftPv_SpecialNSx_80106F9C(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 fp = gobj_user_data(cpu, gobj);
  if (outside_move(cpu, fp)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] = (rt::read8(cpu, fp + f::status_nibble_byte) & 0x02) != 0 ? 1 : 0;
}

// 1 when the holder has left the move or is cancelling it, else 0.
void ftPv_SpecialNSx_80106FEC(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 state = rt::read32(cpu, fp + f::motion_state_id);
  cpu.regs.gpr[3] = outside_move(cpu, fp) || state == kCancel || state == kCancel + kAir ? 1 : 0;
}

void ftPv_SpecialNSx_80107040(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  sx_ball_forget<at::ftPv_SpecialNSx_80107040>(cpu, gobj);
}

// The KO hook's clean-up: the ball and the whole charge go.
void ftPv_SpecialNSx_8010709C(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SpecialNSx_8010709C;
  if (gobj == 0) return;
  rt::Frame frame = rt::frame_enter_after_test(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  sx_ball_discard<self, 0>(cpu, gobj);
  rt::write32(cpu, fp + sx_charge, 0);
  call_from<self, at::ftCo_800BFFAC>(cpu, {fp});
  call_from<self, at::efLib_DestroyAll, 1>(cpu, {gobj});
}

// The interruption hook's clean-up: the ball goes, a full charge stays.
void ftPv_SpecialNSx_80107130(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SpecialNSx_80107130;
  if (gobj == 0) return;
  rt::Frame frame = rt::frame_enter_after_test(cpu, 64);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  discard_body<self, 0>(cpu, gobj, fp);
  if (fcmp_equal(cpu.regs, charge_single<self, 0>(cpu, fp), f32_at(cpu, sa + full_charge))) return;
  rt::write32(cpu, fp + sx_charge, 0);
  call_from<self, at::ftCo_800BFFAC>(cpu, {fp});
  call_from<self, at::efLib_DestroyAll, 1>(cpu, {gobj});
}

// The fire on the script's signal: the ball launched from its part with the
// charge, the recoil of the charge, the charge spent, the firing sound.
void ftPv_SpecialNSx_801071FC(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SpecialNSx_801071FC;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 fp = gobj_user_data(cpu, gobj);
  u32 sa = attrs(cpu, fp);
  if (rt::read32(cpu, fp + fire_signal) != 1) return;
  if (rt::read32(cpu, fp + sx_ball) == 0) return;
  rt::write32(cpu, fp + fire_signal, 2);
  const u32 vec = r.gpr[1] + 0x2C;
  const u32 pos = r.gpr[1] + 0x38;
  store_f32(cpu, vec + 8, 2.0);
  store_f32(cpu, vec + 4, 0.0);
  store_f32(cpu, vec, 0.0);
  call_from<self, at::lb_8000B1CC>(cpu, {part_joint(cpu, fp, kBallPart), vec, pos});
  store_f32(cpu, pos + 8, 0.0);
  const u32 saved = rt::read32(cpu, fp + f::held_item);
  const f64 angle = fcmp_equal(r, f32_at(cpu, fp + f::facing_dir), 1.0) ? 0.0 : ppc::single_to_double(kPiSingle);
  set_fpr(r, 1, angle);
  set_fpr(r, 2, charge_single<self, 0>(cpu, fp, false));
  set_fpr(r, 3, f32_at(cpu, sa + full_charge));
  call_from<self, at::it_802C53F0>(cpu, {rt::read32(cpu, fp + sx_ball), pos});
  sa = attrs(cpu, fp);
  if (rt::read32(cpu, fp + f::motion_state_id) == kEnd + kAir || rt::read32(cpu, fp + f::ground_or_air) == 1) {
    const f64 per = ppc::fmuls(f32_at(cpu, sa + air_recoil), charge_single<self, 1>(cpu, fp));
    store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + f::facing_dir), per));
  }
  if (rt::read32(cpu, fp + f::motion_state_id) == kEnd || rt::read32(cpu, fp + f::ground_or_air) == 0) {
    const f64 per = ppc::fmuls(f32_at(cpu, sa + ground_recoil), charge_single<self, 2>(cpu, fp));
    store_f32(cpu, fp + f::ground_vel, ppc::fmuls(f32_at(cpu, fp + f::facing_dir), per));
  }
  rt::write32(cpu, fp + sx_charge, 0);
  sx_ball_forget<self>(cpu, gobj);
  rt::write32(cpu, fp + f::held_item, saved);
  const bool at_zero = fcmp_equal(r, f32_at(cpu, sa + full_charge), charge_single<self, 3>(cpu, fp));
  call_from<self, at::ft_PlaySFX>(cpu, {fp, at_zero ? kFireSoundAtZero : kFireSound, kVolume, kBalance});
}

// The charging sounds: one when the switch is first found on, then one as
// the charge passes each quarter (the highest passed only).
void ftPv_SpecialNSx_80107410(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SpecialNSx_80107410;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  if (rt::read32(cpu, fp + sound_switch) == 0) return;
  const f64 fraction = rt::read32(cpu, fp + sx_charge) == 0
                           ? 0.0
                           : ppc::fdivs(charge_single<self, 0>(cpu, fp), f32_at(cpu, sa + full_charge));
  const f64 last = f32_at(cpu, fp + sx_sound_level);
  u32 word;
  if (fcmp_greater(r, last, 0.0)) {
    u32 n = 0;
    for (const auto& [step, index] : {std::pair{0.75, 3u}, std::pair{0.5, 2u}, std::pair{0.25, 1u}}) {
      if (fcmp_greater(r, fraction, step) && fcmp_less_or_equal(r, last, step)) {
        n = index;
        break;
      }
    }
    if (n == 0) return;
    store_f32(cpu, fp + sx_sound_level, fraction);
    word = n;
  } else {
    rt::write32(cpu, fp + sx_sound_level, kFirstSoundLevel);
    word = 0;
  }
  call_from<self, at::ft_80088510>(cpu, {fp, rt::read32(cpu, at::ftPv_Init_803CB828 + 4 * word), kVolume, kBalance});
}

// The entries: the start state, the script and state words cleared, the
// delay only for a start without a stored charge.
template <u32 Self, bool Air>
void enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  sc::change_motion_state<Self>(cpu, gobj, Air ? kStart + kAir : kStart, 0);
  for (const u32 var : {0x220Cu, 0x2208u, 0x2204u, 0x2200u}) rt::write32(cpu, fp + var, 0);
  if constexpr (!Air) {
    call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
  }
  copy_hooks(cpu, fp);
  rt::write32(cpu, fp + sx_release_request, 0);
  rt::write32(cpu, fp + sx_step_count, 0);
  rt::write32(cpu, fp + sx_delay, rt::read32(cpu, fp + sx_charge) != 0 ? 0 : rt::read32(cpu, sa + start_delay));
  store_f32(cpu, fp + sx_sound_level, 0.0);
  if constexpr (Air) store_f32(cpu, fp + f::self_vel + 4, ppc::fmuls(f32_at(cpu, fp + f::self_vel + 4), 0.5));
  call_from<Self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
}

// The start: the ball once the script allows it; at the end the loop, or
// the fire straight away with a full charge (or a release request).
template <u32 Self, bool Air>
void start_animation(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  sx_ball_spawn<Self>(cpu, gobj, fp, cpu.regs.gpr[1] + 0x2C, cpu.regs.gpr[1] + 0x20);
  if constexpr (Air) rt::write32(cpu, fp + sx_release_request, 0);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  const u32 base = Air ? kAir : 0;
  if (rt::read32(cpu, fp + sx_release_request) != 1 &&
      !fcmp_equal(cpu.regs, charge_single<Self, 0>(cpu, fp), f32_at(cpu, sa + full_charge))) {
    sc::change_motion_state<Self, 0>(cpu, gobj, kLoop + base, 0);
    rt::write32(cpu, fp + sx_charge_done, 0);
    copy_hooks(cpu, fp);
    return;
  }
  sc::change_motion_state<Self, 1>(cpu, gobj, kEnd + base, 0);
  copy_hooks(cpu, fp);
}

// The loop: the delay first; then the ball, the sounds and the count
// towards the next level; at the full charge the loop-full state at the
// same frame, with rumble, the effect at part 0 and the colour.
template <u32 Self, bool Air>
void loop_animation(Cpu& cpu, u32 gobj) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  const u32 offset = r.gpr[1] + 0x34;
  const u32 effect_at = r.gpr[1] + 0x40;
  const u32 source = Air ? at::ftPv_Init_803B757C : at::ftPv_Init_803B7570;
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, offset + i, rt::read32(cpu, source + i));
  rt::write32(cpu, fp + sx_delay, rt::read32(cpu, fp + sx_delay) - 1);
  if (word_s(cpu, fp + sx_delay) > 0) return;
  rt::write32(cpu, fp + sx_delay, 0);
  sx_ball_spawn<Self>(cpu, gobj, fp, r.gpr[1] + 0x28, r.gpr[1] + 0x1C);
  call_from<Self, at::ftPv_SpecialNSx_80107410>(cpu, {gobj});
  if (rt::read32(cpu, fp + sx_charge_done) != 0) return;
  rt::write32(cpu, fp + sx_step_count, rt::read32(cpu, fp + sx_step_count) + 1);
  if (word_s(cpu, fp + sx_step_count) <= word_s(cpu, sa + charge_step)) return;
  rt::write32(cpu, fp + sx_step_count, 0);
  rt::write32(cpu, fp + sx_charge, rt::read32(cpu, fp + sx_charge) + 1);
  if (!fcmp_greater_or_equal(r, charge_single<Self, 0>(cpu, fp), f32_at(cpu, sa + full_charge))) return;
  sc::change_motion_state<Self>(cpu, gobj, kLoopFull + (Air ? kAir : 0), kFullSwitchFlags,
                                f32_at(cpu, fp + f::anim_frame));
  rt::write32(cpu, fp + sx_charge, u32(float_to_int<Self>(cpu, 0, f32_at(cpu, sa + full_charge))));
  rt::write32(cpu, fp + sx_charge_done, 1);
  call_from<Self, at::ftCommon_8007EBAC>(cpu, {fp, kFullRumble, 0});
  call_from<Self, at::lb_8000B1CC, 1>(cpu, {part_joint(cpu, fp, 0), offset, effect_at});
  clear_float_args_flag(cpu);
  call_from<Self, at::efSync_Spawn>(cpu, {kFullEffect, gobj, effect_at});
  call_from<Self, at::ftCo_800BFFD0>(cpu, {fp, kFullColour, 0});
}

// The full charge held: the level clamped every frame.
template <u32 Self, bool Air>
void loop_full_animation(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  rt::write32(cpu, fp + sx_charge_done, Air ? 0 : 1);
  rt::write32(cpu, fp + sx_charge, u32(float_to_int<Self>(cpu, 0, f32_at(cpu, sa + full_charge))));
}

template <u32 Self, bool Air>
void cancel_animation(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  sx_ball_discard<Self>(cpu, gobj);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  call_from<Self, Air ? sc::at::ftCo_Fall_Enter : sc::at::ft_8008A2BC>(cpu, {gobj});
}

void ftPv_SxSpecialNEnd_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SxSpecialNEnd_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  call_from<self, at::ftPv_SpecialNSx_801071FC>(cpu, {gobj});
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, sc::at::ft_8008A2BC>(cpu, {gobj});
}

void ftPv_SxSpecialAirNEnd_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SxSpecialAirNEnd_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  call_from<self, at::ftPv_SpecialNSx_801071FC>(cpu, {gobj});
  if (sc::animation_ended<self>(cpu, gobj)) fall_or_special_fall<self>(cpu, gobj, f32_at(cpu, sa + air_end_lag));
}

// The ground forms first give the roll its chance (the ball goes with it).
template <u32 Self, bool Air>
bool rolled_away(Cpu& cpu, u32 gobj) {
  if constexpr (Air) return false;
  if (call_from<Self, at::ftCo_8009917C>(cpu, {gobj}) == 0) return false;
  sx_ball_discard<Self, 0>(cpu, gobj);
  return true;
}

// The shield: the cancel state (the K-th state change of Self), the ball
// removed (after the roll's removal in the ground forms), the charge kept.
template <u32 Self, bool Air, u32 K>
void cancel(Cpu& cpu, u32 gobj, u32 fp) {
  sc::change_motion_state<Self, K>(cpu, gobj, kCancel + (Air ? kAir : 0), 0);
  sx_ball_discard<Self, Air ? 0 : 1>(cpu, gobj);
  copy_hooks(cpu, fp);
}

// The loop's buttons: the release once the delay is over (the special
// button holding back the shield while it runs), else the shield.
template <u32 Self, bool Air, u32 Frame>
void loop_interrupt(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  if (rolled_away<Self, Air>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 b = rt::read32(cpu, fp + f::buttons_pressed);
  const u32 end = kEnd + (Air ? kAir : 0);
  if ((b & 0x100) != 0 && word_s(cpu, fp + sx_delay) <= 0) {
    sc::change_motion_state<Self, 0>(cpu, gobj, end, 0);
    copy_hooks(cpu, fp);
  } else if ((b & 0x200) != 0) {
    if (word_s(cpu, fp + sx_delay) > 0) return;
    sc::change_motion_state<Self, 1>(cpu, gobj, end, 0);
    copy_hooks(cpu, fp);
  } else if ((b & kShield) != 0) {
    cancel<Self, Air, 2>(cpu, gobj, fp);
  }
}

// The full charge's buttons: either release button fires, the shield cancels.
template <u32 Self, bool Air, u32 Frame>
void loop_full_interrupt(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  if (rolled_away<Self, Air>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 b = rt::read32(cpu, fp + f::buttons_pressed);
  if ((b & kRelease) != 0) {
    sc::change_motion_state<Self, 0>(cpu, gobj, kEnd + (Air ? kAir : 0), 0);
    copy_hooks(cpu, fp);
  } else if ((b & kShield) != 0) {
    cancel<Self, Air, 1>(cpu, gobj, fp);
  }
}

template <u32 Self>
constexpr auto ground_phys = sc::forward<Self, at::ft_80084F3C>;

constexpr u32 kPlainSwitch = 0x0C4C5080;
constexpr u32 kLoopSwitch = 0x0C4C5280;
template <u32 Self, u32 To, u32 Flags>
constexpr auto to_air = sw::leaves_ground<Self, 32, To, sw::then_hooks<copy_hooks>, Flags>;
template <u32 Self, u32 To, u32 Flags>
constexpr auto to_ground = sw::lands<Self, 32, To, sw::Landing::exactly_one, sw::then_hooks<copy_hooks>, Flags>;

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftPv_SpecialNSx_80106F44, ftPv_SpecialNSx_80106F44, rk::r3},
    {at::ftPv_SpecialNSx_80106F9C, ftPv_SpecialNSx_80106F9C, rk::r3},
    {at::ftPv_SpecialNSx_80106FEC, ftPv_SpecialNSx_80106FEC, rk::r3},
    {at::ftPv_SpecialNSx_80107040, be::r3<ftPv_SpecialNSx_80107040>, rk::none},
    {at::ftPv_SpecialNSx_8010709C, be::r3<ftPv_SpecialNSx_8010709C>, rk::none},
    {at::ftPv_SpecialNSx_80107130, be::r3<ftPv_SpecialNSx_80107130>, rk::none},
    {at::ftPv_SpecialNSx_801071FC, be::r3<ftPv_SpecialNSx_801071FC>, rk::none},
    {at::ftPv_SpecialNSx_80107410, be::r3<ftPv_SpecialNSx_80107410>, rk::none},
    {at::ftPv_SpecialNSx_80107568, be::r3<enter<at::ftPv_SpecialNSx_80107568, false>>, rk::none},
    {at::ftPv_SpecialNSx_80107638, be::r3<enter<at::ftPv_SpecialNSx_80107638, true>>, rk::none},
    {at::ftPv_SxSpecialNStart_Anim, be::r3<start_animation<at::ftPv_SxSpecialNStart_Anim, false>>, rk::none},
    {at::ftPv_SxSpecialNLoop_Anim, be::r3<loop_animation<at::ftPv_SxSpecialNLoop_Anim, false>>, rk::none},
    {at::ftPv_SxSpecialNLoopFull_Anim, be::r3<loop_full_animation<at::ftPv_SxSpecialNLoopFull_Anim, false>>, rk::none},
    {at::ftPv_SxSpecialNCancel_Anim, be::r3<cancel_animation<at::ftPv_SxSpecialNCancel_Anim, false>>, rk::none},
    {at::ftPv_SxSpecialNEnd_Anim, be::r3<ftPv_SxSpecialNEnd_Anim>, rk::none},
    {at::ftPv_SxSpecialAirNStart_Anim, be::r3<start_animation<at::ftPv_SxSpecialAirNStart_Anim, true>>, rk::none},
    {at::ftPv_SxSpecialAirNLoop_Anim, be::r3<loop_animation<at::ftPv_SxSpecialAirNLoop_Anim, true>>, rk::none},
    {at::ftPv_SxSpecialAirNLoopFull_Anim, be::r3<loop_full_animation<at::ftPv_SxSpecialAirNLoopFull_Anim, true>>,
     rk::none},
    {at::ftPv_SxSpecialAirNCancel_Anim, be::r3<cancel_animation<at::ftPv_SxSpecialAirNCancel_Anim, true>>, rk::none},
    {at::ftPv_SxSpecialAirNEnd_Anim, be::r3<ftPv_SxSpecialAirNEnd_Anim>, rk::none},
    {at::ftPv_SxSpecialNStart_IASA, rt::empty_port, rk::none},
    {at::ftPv_SxSpecialNLoop_IASA, be::r3<loop_interrupt<at::ftPv_SxSpecialNLoop_IASA, false, 80>>, rk::none},
    {at::ftPv_SxSpecialNLoopFull_IASA, be::r3<loop_full_interrupt<at::ftPv_SxSpecialNLoopFull_IASA, false, 80>>,
     rk::none},
    {at::ftPv_SxSpecialNCancel_IASA, rt::empty_port, rk::none},
    {at::ftPv_SxSpecialNEnd_IASA, rt::empty_port, rk::none},
    {at::ftPv_SxSpecialAirNStart_IASA, rt::empty_port, rk::none},
    {at::ftPv_SxSpecialAirNLoop_IASA, be::r3<loop_interrupt<at::ftPv_SxSpecialAirNLoop_IASA, true, 64>>, rk::none},
    {at::ftPv_SxSpecialAirNLoopFull_IASA, be::r3<loop_full_interrupt<at::ftPv_SxSpecialAirNLoopFull_IASA, true, 64>>,
     rk::none},
    {at::ftPv_SxSpecialAirNCancel_IASA, rt::empty_port, rk::none},
    {at::ftPv_SxSpecialAirNEnd_IASA, rt::empty_port, rk::none},
    {at::ftPv_SxSpecialNStart_Phys, ground_phys<at::ftPv_SxSpecialNStart_Phys>, rk::none},
    {at::ftPv_SxSpecialNLoop_Phys, ground_phys<at::ftPv_SxSpecialNLoop_Phys>, rk::none},
    {at::ftPv_SxSpecialNLoopFull_Phys, ground_phys<at::ftPv_SxSpecialNLoopFull_Phys>, rk::none},
    {at::ftPv_SxSpecialNCancel_Phys, ground_phys<at::ftPv_SxSpecialNCancel_Phys>, rk::none},
    {at::ftPv_SxSpecialNEnd_Phys, ground_phys<at::ftPv_SxSpecialNEnd_Phys>, rk::none},
    {at::ftPv_SxSpecialAirNStart_Phys, sc::air_physics, rk::none},
    {at::ftPv_SxSpecialAirNLoop_Phys, sc::air_physics, rk::none},
    {at::ftPv_SxSpecialAirNLoopFull_Phys, sc::air_physics, rk::none},
    {at::ftPv_SxSpecialAirNCancel_Phys, sc::air_physics, rk::none},
    {at::ftPv_SxSpecialAirNEnd_Phys, sc::air_physics, rk::none},
    {at::ftPv_SxSpecialNStart_Coll, to_air<at::ftPv_SxSpecialNStart_Coll, kStart + kAir, kPlainSwitch>, rk::none},
    {at::ftPv_SxSpecialNLoop_Coll, to_air<at::ftPv_SxSpecialNLoop_Coll, kLoop + kAir, kLoopSwitch>, rk::none},
    {at::ftPv_SxSpecialNLoopFull_Coll, to_air<at::ftPv_SxSpecialNLoopFull_Coll, kLoopFull + kAir, kLoopSwitch>,
     rk::none},
    {at::ftPv_SxSpecialNCancel_Coll, to_air<at::ftPv_SxSpecialNCancel_Coll, kCancel + kAir, kPlainSwitch>, rk::none},
    {at::ftPv_SxSpecialNEnd_Coll, to_air<at::ftPv_SxSpecialNEnd_Coll, kEnd + kAir, kPlainSwitch>, rk::none},
    {at::ftPv_SxSpecialAirNStart_Coll, to_ground<at::ftPv_SxSpecialAirNStart_Coll, kStart, kPlainSwitch>, rk::none},
    {at::ftPv_SxSpecialAirNLoop_Coll, to_ground<at::ftPv_SxSpecialAirNLoop_Coll, kLoop, kLoopSwitch>, rk::none},
    {at::ftPv_SxSpecialAirNLoopFull_Coll, to_ground<at::ftPv_SxSpecialAirNLoopFull_Coll, kLoopFull, kLoopSwitch>,
     rk::none},
    {at::ftPv_SxSpecialAirNCancel_Coll, to_ground<at::ftPv_SxSpecialAirNCancel_Coll, kCancel, kPlainSwitch>, rk::none},
    {at::ftPv_SxSpecialAirNEnd_Coll, to_ground<at::ftPv_SxSpecialAirNEnd_Coll, kEnd, kPlainSwitch>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialsaxil
