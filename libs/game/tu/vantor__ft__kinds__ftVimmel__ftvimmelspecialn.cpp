// Vimmel's neutral special: the needles charged one per loop of the charge
// animation (up to six, kept between uses), thrown one every third frame of
// the end states by the frame callback, and dropped where the fighter stands
// when it is hit or knocked out with the held needle still out.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/vimmel.h"
#include "game/shared/body_entries.h"
#include "game/shared/fall_or_special_fall.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"
#include "game/shared/word_copy.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVimmel_ftvimmelspecialn {
namespace {

namespace at {
constexpr u32 ftVm_SpecialN_80111FBC = 0x80111FBC;
constexpr u32 ftVm_SpecialN_801120D4 = 0x801120D4;
constexpr u32 ftVm_SpecialN_Enter = 0x801120E8;
constexpr u32 ftVm_SpecialAirN_Enter = 0x80112198;
constexpr u32 ftVm_SpecialNStart_Anim = 0x80112248;
constexpr u32 ftVm_SpecialNLoop_Anim = 0x801122D8;
constexpr u32 ftVm_SpecialNCancel_Anim = 0x80112384;
constexpr u32 ftVm_SpecialNEnd_Anim = 0x801123CC;
constexpr u32 ftVm_SpecialAirNStart_Anim = 0x80112450;
constexpr u32 ftVm_SpecialAirNLoop_Anim = 0x801124E0;
constexpr u32 ftVm_SpecialAirNCancel_Anim = 0x8011258C;
constexpr u32 ftVm_SpecialAirNEnd_Anim = 0x8011260C;
constexpr u32 ftVm_SpecialNStart_IASA = 0x801126C8;
constexpr u32 ftVm_SpecialNLoop_IASA = 0x801126CC;
constexpr u32 ftVm_SpecialNCancel_IASA = 0x80112798;
constexpr u32 ftVm_SpecialNEnd_IASA = 0x8011279C;
constexpr u32 ftVm_SpecialAirNStart_IASA = 0x801127A0;
constexpr u32 ftVm_SpecialAirNLoop_IASA = 0x801127A4;
constexpr u32 ftVm_SpecialAirNCancel_IASA = 0x80112870;
constexpr u32 ftVm_SpecialAirNEnd_IASA = 0x80112874;
constexpr u32 ftVm_SpecialNStart_Phys = 0x80112878;
constexpr u32 ftVm_SpecialNLoop_Phys = 0x80112898;
constexpr u32 ftVm_SpecialNCancel_Phys = 0x801128B8;
constexpr u32 ftVm_SpecialNEnd_Phys = 0x801128D8;
constexpr u32 ftVm_SpecialAirNStart_Phys = 0x801128F8;
constexpr u32 ftVm_SpecialAirNLoop_Phys = 0x80112918;
constexpr u32 ftVm_SpecialAirNCancel_Phys = 0x80112938;
constexpr u32 ftVm_SpecialAirNEnd_Phys = 0x80112958;
constexpr u32 ftVm_SpecialNStart_Coll = 0x80112978;
constexpr u32 ftVm_SpecialNLoop_Coll = 0x801129F8;
constexpr u32 ftVm_SpecialNCancel_Coll = 0x80112A78;
constexpr u32 ftVm_SpecialNEnd_Coll = 0x80112B00;
constexpr u32 ftVm_SpecialAirNStart_Coll = 0x80112B98;
constexpr u32 ftVm_SpecialAirNLoop_Coll = 0x80112C18;
constexpr u32 ftVm_SpecialAirNCancel_Coll = 0x80112C98;
constexpr u32 ftVm_SpecialAirNEnd_Coll = 0x80112CE4;
constexpr u32 shootNeedles = 0x80112D44;

constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80084EEC = 0x80084EEC;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Landing_Enter_Basic = 0x800D5BF8;
constexpr u32 it_802AFD8C = 0x802AFD8C;
constexpr u32 it_802AFEA8 = 0x802AFEA8;
constexpr u32 it_802B19AC = 0x802B19AC;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 needleYPosScale = 0x803CC598;  // f32[9]
}  // namespace at

namespace f = fighter;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;
namespace vm = vimmel;

// The needle throw's attributes (Vimmel's special attribute block).
constexpr u32 ground_x = 0x00;  // f32, the thrown needle's x offset on the ground
constexpr u32 ground_y = 0x04;  // f32, its y offset, also the drop height
constexpr u32 air_x = 0x08;     // f32, in the air
constexpr u32 air_y = 0x0C;     // f32
constexpr u32 fall_lag = 0x10;  // f32, 0.0: the plain fall, else the special fall's landing lag

// The state's words.
constexpr u32 throw_frame = 0x2340;   // s32, frames of the end state
constexpr u32 fire_request = 0x2344;  // s32, 1: throw one needle now
constexpr u32 charge_timer = 0x2348;  // s32, frames since the last needle was added

constexpr u32 kGroundStart = 341, kGroundLoop = 342, kGroundCancel = 343, kGroundEnd = 344;
constexpr u32 kAirStart = 345, kAirLoop = 346, kAirCancel = 347, kAirEnd = 348;

constexpr u32 kThrownNeedle = 79, kHeldNeedle = 80, kHandJoint = 23;
constexpr u32 kThrown = 0, kDropped = 1;
constexpr u32 kThrowEffect = 1283;
constexpr u32 kChargeSound = 270134, kThrowSound = 270140, kVolume = 127, kBalance = 64;
constexpr i32 kMaxCharge = vm::kFullCharge;
constexpr u32 kFullTimer = 100;
constexpr u32 kThrowFrames = 0x24924;  // end frames 2, 5, 8, 11, 14 and 17
constexpr u32 kLastThrowFrame = 17;
constexpr u32 kSpecialButton = 0x200;
constexpr u32 kShieldPressed = 0x80000000;
constexpr u32 kPoint = 0x14;  // the needle's spawn point in the frame

f64 facing(Cpu& cpu, u32 fp) { return f32_at(cpu, fp + f::facing_dir); }
bool in_air(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::ground_or_air) != 0; }

// Both clean-up words get the kind's clean-up again after each state change.
void install_clean_up(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::x21DC, vm::ftVm_Init_80110198);
  rt::write32(cpu, fp + f::x21E4, vm::ftVm_Init_80110198);
}

void clear_clean_up(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::x21DC, 0);
  rt::write32(cpu, fp + f::x21E4, 0);
}

// The plain fall, or the special fall with the attribute's landing lag.
template <u32 Self>
void fall(Cpu& cpu, u32 gobj, u32 fp) {
  fall_or_special_fall<Self>(cpu, gobj, f32_at(cpu, ft_special_attrs(cpu, fp) + fall_lag));
}

// A needle item of kind 79 at p facing the fighter's way, thrown or dropped.
template <u32 Self>
void release_needle(Cpu& cpu, u32 gobj, u32 fp, u32 p, u32 mode) {
  set_fpr(cpu.regs, 1, facing(cpu, fp));
  const u32 item = call_from<Self, at::it_802AFD8C>(cpu, {gobj, p, kThrownNeedle});
  if (item != 0) call_from<Self, at::it_802AFEA8>(cpu, {item, gobj, mode});
}

void ftVm_SpecialN_80111FBC(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftVm_SpecialN_80111FBC;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + vm::held_needle_gobj) != 0) {
    rt::write32(cpu, fp + vm::held_needle_gobj, 0);
    const u32 p = cpu.regs.gpr[1] + kPoint;
    while (rt::read32(cpu, fp + vm::needle_count) != 0) {
      copy_words(cpu, p, fp + f::cur_pos, 12);
      const u32 sa = ft_special_attrs(cpu, fp);
      const f64 y = f32_at(cpu, sa + (in_air(cpu, fp) ? air_y : ground_y));
      store_f32(cpu, p + 4, ppc::fmadds(f32_at(cpu, fp + f::scale), y, f32_at(cpu, p + 4)));
      store_f32(cpu, p + 8, 0.0);
      release_needle<self>(cpu, gobj, fp, p, kDropped);
      rt::write32(cpu, fp + vm::needle_count, rt::read32(cpu, fp + vm::needle_count) - 1);
    }
    if (rt::read32(cpu, fp + f::x21E4) == vm::ftVm_Init_80110198 ||
        rt::read32(cpu, fp + f::x21DC) == vm::ftVm_Init_80110198)
      call_from<self, at::ftVm_SpecialN_801120D4>(cpu, {gobj});
  }
  rt::write32(cpu, fp + vm::needle_count, 0);
}

void ftVm_SpecialN_801120D4(Cpu& cpu, u32 gobj) { clear_clean_up(cpu, gobj_user_data(cpu, gobj)); }

template <u32 Self, u32 State>
void enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  set_flag(cpu, fp, f::script_shot, false);
  for (const u32 var : {0x220Cu, 0x2208u, 0x2204u, 0x2200u}) rt::write32(cpu, fp + var, 0);
  rt::write32(cpu, fp + throw_frame, 0);
  if (rt::read32(cpu, fp + vm::needle_count) == 0) rt::write32(cpu, fp + vm::needle_count, 1);
  rt::write32(cpu, fp + fire_request, 0);
  rt::write32(cpu, fp + charge_timer, 0);
  install_clean_up(cpu, fp);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
}

// The start animation over: the held needle in the hand, then the loop.
template <u32 Self, u32 Loop>
void start_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  set_fpr(cpu.regs, 1, facing(cpu, fp));
  const u32 held = call_from<Self, at::it_802B19AC>(cpu, {gobj, fp + f::cur_pos, kHandJoint, kHeldNeedle});
  rt::write32(cpu, fp + vm::held_needle_gobj, held);
  sc::change_motion_state<Self>(cpu, gobj, Loop, 0);
  install_clean_up(cpu, fp);
}

// One guest code for both loops: a needle more each time the loop
// animation comes round, the charge sound after each.
void loop_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + charge_timer) == 0)
    call_from<kBody, at::ft_PlaySFX>(cpu, {fp, kChargeSound, kVolume, kBalance});
  rt::write32(cpu, fp + charge_timer, rt::read32(cpu, fp + charge_timer) + 1);
  if (!fcmp_equal(cpu.regs, f32_at(cpu, fp + f::anim_frame), 0.0)) return;
  rt::write32(cpu, fp + vm::needle_count, rt::read32(cpu, fp + vm::needle_count) + 1);
  rt::write32(cpu, fp + charge_timer, 0);
  if (i32(rt::read32(cpu, fp + vm::needle_count)) <= kMaxCharge) return;
  rt::write32(cpu, fp + vm::needle_count, u32(kMaxCharge));
  rt::write32(cpu, fp + charge_timer, kFullTimer);
  call_from<kBody, at::ftCo_800BFFD0>(cpu, {fp, vm::kFullChargeColour, 0});
}

// The held needle is let go on every frame of a cancel state.
template <u32 Self, bool Air>
void cancel_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + vm::held_needle_gobj, 0);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  if constexpr (Air)
    fall<Self>(cpu, gobj, fp);
  else
    call_from<Self, at::ft_8008A2BC>(cpu, {gobj});
}

// The throw schedule: a request on the end frames the mask names.
template <u32 Self, bool Air>
void end_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 c = rt::read32(cpu, fp + throw_frame);
  if (c <= kLastThrowFrame && ((kThrowFrames >> c) & 1) != 0) {
    rt::write32(cpu, fp + fire_request, 1);
    rt::write32(cpu, fp + vm::held_needle_gobj, 0);
  }
  rt::write32(cpu, fp + throw_frame, c + 1);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  if constexpr (Air)
    fall<Self>(cpu, gobj, fp);
  else
    call_from<Self, at::ft_8008A2BC>(cpu, {gobj});
}

// B let go: the end state with the thrower installed; the shield pressed
// with B still held: the cancel state, which keeps the charge.
template <u32 Self, u32 End, u32 Cancel>
void loop_iasa(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if ((rt::read32(cpu, fp + f::buttons) & kSpecialButton) == 0) {
    rt::write32(cpu, fp + throw_frame, 0);
    sc::change_motion_state<Self, 0>(cpu, gobj, End, 0);
    install_clean_up(cpu, fp);
    rt::write32(cpu, fp + f::cb_coll_pos, at::shootNeedles);
    return;
  }
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kShieldPressed) == 0) return;
  sc::change_motion_state<Self, 1>(cpu, gobj, Cancel, 0);
  install_clean_up(cpu, fp);
}

// Start and loop switch to their twin of the other situation at the frame
// reached.
template <u32 Self, u32 Air>
void ground_lost(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (call_from<Self, at::ft_80082708>(cpu, {gobj}) != 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  ft_enter_air_keep_frame_c4c5080(cpu, gobj, fp, Air);
  install_clean_up(cpu, fp);
}

template <u32 Self, u32 Ground>
void landed(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (call_from<Self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  ft_enter_ground_keep_frame_c4c5080(cpu, gobj, fp, Ground);
  install_clean_up(cpu, fp);
}

// Cancel and end off an edge: the move is over (the end state loses what is
// left of the charge).
template <u32 Self, bool ClearsCharge>
void walked_off(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  if (call_from<Self, at::ft_80082708>(cpu, {gobj}) != 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  clear_clean_up(cpu, fp);
  if constexpr (ClearsCharge) {
    rt::write32(cpu, fp + vm::needle_count, 0);
    rt::write32(cpu, fp + fire_request, 0);
  }
  fall<Self>(cpu, gobj, fp);
}

void ftVm_SpecialAirNCancel_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftVm_SpecialAirNCancel_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  call_from<self, at::ftCo_Landing_Enter_Basic>(cpu, {gobj});
  clear_clean_up(cpu, fp);
}

// The end state's landing clears first and changes state last.
void ftVm_SpecialAirNEnd_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftVm_SpecialAirNEnd_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  clear_clean_up(cpu, fp);
  rt::write32(cpu, fp + vm::needle_count, 0);
  rt::write32(cpu, fp + fire_request, 0);
  call_from<self, at::ftCo_Landing_Enter_Basic>(cpu, {gobj});
}

// One needle per request while any are charged, in front of the fighter at
// a random height from the table.
void shootNeedles(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::shootNeedles;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + fire_request) == 0) return;
  rt::write32(cpu, fp + fire_request, 0);
  if (i32(rt::read32(cpu, fp + vm::needle_count)) <= 0) return;
  const u32 sa = ft_special_attrs(cpu, fp);
  const u32 p = cpu.regs.gpr[1] + kPoint;
  copy_words(cpu, p, fp + f::cur_pos, 12);
  const f64 scale = f32_at(cpu, fp + f::scale);
  if (in_air(cpu, fp)) {
    store_f32(cpu, p, ppc::fmadds(scale, ppc::fmuls(f32_at(cpu, sa + air_x), facing(cpu, fp)), f32_at(cpu, p)));
    const u32 r = call_from<self, at::TUL_Randi, 0>(cpu, {9});
    const f64 height = ppc::fmadds(2.0, f32_at(cpu, at::needleYPosScale + 4 * r), f32_at(cpu, sa + air_y));
    store_f32(cpu, p + 4, ppc::fmadds(scale, height, f32_at(cpu, p + 4)));
  } else {
    store_f32(cpu, p, ppc::fmadds(scale, ppc::fmuls(f32_at(cpu, sa + ground_x), facing(cpu, fp)), f32_at(cpu, p)));
    const u32 r = call_from<self, at::TUL_Randi, 1>(cpu, {9});
    const f64 height = ppc::fadds(f32_at(cpu, sa + ground_y), f32_at(cpu, at::needleYPosScale + 4 * r));
    store_f32(cpu, p + 4, ppc::fmadds(scale, height, f32_at(cpu, p + 4)));
  }
  store_f32(cpu, p + 8, 0.0);
  release_needle<self>(cpu, gobj, fp, p, kThrown);
  rt::write32(cpu, fp + vm::needle_count, rt::read32(cpu, fp + vm::needle_count) - 1);
  state_effect::spawn<self>(cpu, {kThrowEffect, gobj, p});
  call_from<self, at::ft_PlaySFX>(cpu, {fp, kThrowSound, kVolume, kBalance});
}

namespace be = body_entry;

template <u32 Self>
constexpr auto ground_phys = sc::forward<Self, at::ft_80084F3C>;
template <u32 Self>
constexpr auto air_phys = sc::forward<Self, at::ft_80084EEC>;

constexpr Port kPorts[] = {
    {at::ftVm_SpecialN_80111FBC, be::r3<ftVm_SpecialN_80111FBC>, rk::none},
    {at::ftVm_SpecialN_801120D4, be::r3<ftVm_SpecialN_801120D4>, rk::none},
    {at::ftVm_SpecialN_Enter, be::r3<enter<at::ftVm_SpecialN_Enter, kGroundStart>>, rk::none},
    {at::ftVm_SpecialAirN_Enter, be::r3<enter<at::ftVm_SpecialAirN_Enter, kAirStart>>, rk::none},
    {at::ftVm_SpecialNStart_Anim, be::r3<start_anim<at::ftVm_SpecialNStart_Anim, kGroundLoop>>, rk::none},
    {at::ftVm_SpecialNLoop_Anim, be::r3<loop_anim>, rk::none},
    {at::ftVm_SpecialNCancel_Anim, be::r3<cancel_anim<at::ftVm_SpecialNCancel_Anim, false>>, rk::none},
    {at::ftVm_SpecialNEnd_Anim, be::r3<end_anim<at::ftVm_SpecialNEnd_Anim, false>>, rk::none},
    {at::ftVm_SpecialAirNStart_Anim, be::r3<start_anim<at::ftVm_SpecialAirNStart_Anim, kAirLoop>>, rk::none},
    {at::ftVm_SpecialAirNLoop_Anim, be::r3<loop_anim>, rk::none},
    {at::ftVm_SpecialAirNCancel_Anim, be::r3<cancel_anim<at::ftVm_SpecialAirNCancel_Anim, true>>, rk::none},
    {at::ftVm_SpecialAirNEnd_Anim, be::r3<end_anim<at::ftVm_SpecialAirNEnd_Anim, true>>, rk::none},
    {at::ftVm_SpecialNStart_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialNLoop_IASA, be::r3<loop_iasa<at::ftVm_SpecialNLoop_IASA, kGroundEnd, kGroundCancel>>, rk::none},
    {at::ftVm_SpecialNCancel_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialNEnd_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialAirNStart_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialAirNLoop_IASA, be::r3<loop_iasa<at::ftVm_SpecialAirNLoop_IASA, kAirEnd, kAirCancel>>, rk::none},
    {at::ftVm_SpecialAirNCancel_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialAirNEnd_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialNStart_Phys, ground_phys<at::ftVm_SpecialNStart_Phys>, rk::none},
    {at::ftVm_SpecialNLoop_Phys, ground_phys<at::ftVm_SpecialNLoop_Phys>, rk::none},
    {at::ftVm_SpecialNCancel_Phys, ground_phys<at::ftVm_SpecialNCancel_Phys>, rk::none},
    {at::ftVm_SpecialNEnd_Phys, ground_phys<at::ftVm_SpecialNEnd_Phys>, rk::none},
    {at::ftVm_SpecialAirNStart_Phys, air_phys<at::ftVm_SpecialAirNStart_Phys>, rk::none},
    {at::ftVm_SpecialAirNLoop_Phys, air_phys<at::ftVm_SpecialAirNLoop_Phys>, rk::none},
    {at::ftVm_SpecialAirNCancel_Phys, air_phys<at::ftVm_SpecialAirNCancel_Phys>, rk::none},
    {at::ftVm_SpecialAirNEnd_Phys, air_phys<at::ftVm_SpecialAirNEnd_Phys>, rk::none},
    {at::ftVm_SpecialNStart_Coll, be::r3<ground_lost<at::ftVm_SpecialNStart_Coll, kAirStart>>, rk::none},
    {at::ftVm_SpecialNLoop_Coll, be::r3<ground_lost<at::ftVm_SpecialNLoop_Coll, kAirLoop>>, rk::none},
    {at::ftVm_SpecialNCancel_Coll, be::r3<walked_off<at::ftVm_SpecialNCancel_Coll, false>>, rk::none},
    {at::ftVm_SpecialNEnd_Coll, be::r3<walked_off<at::ftVm_SpecialNEnd_Coll, true>>, rk::none},
    {at::ftVm_SpecialAirNStart_Coll, be::r3<landed<at::ftVm_SpecialAirNStart_Coll, kGroundStart>>, rk::none},
    {at::ftVm_SpecialAirNLoop_Coll, be::r3<landed<at::ftVm_SpecialAirNLoop_Coll, kGroundLoop>>, rk::none},
    {at::ftVm_SpecialAirNCancel_Coll, be::r3<ftVm_SpecialAirNCancel_Coll>, rk::none},
    {at::ftVm_SpecialAirNEnd_Coll, be::r3<ftVm_SpecialAirNEnd_Coll>, rk::none},
    {at::shootNeedles, be::r3<shootNeedles>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVimmel_ftvimmelspecialn
