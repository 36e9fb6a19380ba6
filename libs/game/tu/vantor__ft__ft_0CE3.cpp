// Fire-item shooting on the ground and in the air: the flame stream that the
// action script starts, timed shot attempts and stream effects while the
// animation stands still, the stop once the button has rested long enough,
// and the item's firing and idle states on the script's requests.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_common_data.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_rate_switch.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_ft_0CE3 {
namespace {

namespace at {
constexpr u32 ftCo_800CE3E0 = 0x800CE3E0;
constexpr u32 ftCo_800CE480 = 0x800CE480;
constexpr u32 ft_800CE528 = 0x800CE528;
constexpr u32 ft_800CE5A0 = 0x800CE5A0;
constexpr u32 ftCo_800CE620 = 0x800CE620;
constexpr u32 ftCo_800CE650 = 0x800CE650;
constexpr u32 ftCo_BlazebudShoot_Anim = 0x800CEAF0;
constexpr u32 ftCo_BlazebudShootAir_Anim = 0x800CEBA0;
constexpr u32 ftCo_BlazebudShoot_IASA = 0x800CEC50;
constexpr u32 ftCo_BlazebudShootAir_IASA = 0x800CEC54;
constexpr u32 ftCo_BlazebudShoot_Phys = 0x800CEC58;
constexpr u32 ftCo_BlazebudShootAir_Phys = 0x800CEC78;
constexpr u32 ftCo_BlazebudShoot_Coll = 0x800CEC98;
constexpr u32 ftCo_BlazebudShootAir_Coll = 0x800CECC0;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCommon_8007ECD4 = 0x8007ECD4;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_800841B8 = 0x800841B8;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_800892A0 = 0x800892A0;
constexpr u32 ft_80089824 = 0x80089824;
constexpr u32 ftCo_800CDE18 = 0x800CDE18;
constexpr u32 ftCo_800CDE54 = 0x800CDE54;
constexpr u32 ftCo_800CDE74 = 0x800CDE74;
constexpr u32 ftCo_800CDE94 = 0x800CDE94;
constexpr u32 it_8026B594 = 0x8026B594;
constexpr u32 it_80292E64 = 0x80292E64;
constexpr u32 it_80292EAC = 0x80292EAC;
constexpr u32 it_80292EF8 = 0x80292EF8;
constexpr u32 it_80292F14 = 0x80292F14;
}  // namespace at

namespace f = fighter;
namespace cdf = ft_common_data;
namespace sc = state_callbacks;
namespace ks = keep_frame_rate_switch;

constexpr u32 shot_timer = 0x2340;      // f32, frames to the next shot attempt
constexpr u32 effect_timer = 0x2344;    // f32, frames to the next stream effect
constexpr u32 attempts = 0x2348;        // s32, shot attempts since the entry
constexpr u32 released = 0x234C;        // u32, 1 once the button was seen up
constexpr u32 since_press = 0x2350;     // f32, frames since the last new press
constexpr u32 streaming = 0x2354;       // u32, 1 while the stream runs
constexpr u32 kButton = 0x100;
constexpr u32 kGround = 152;
constexpr u32 kAir = 153;
constexpr u32 kKeepAnimation = 0x0C4C5880;
constexpr u32 kSpentEffect = 1029;
constexpr u32 kStreamEffect = 1023;
constexpr u32 kStartEffect = 1021;
constexpr u32 kMuzzleEffect = 1011;
constexpr u32 kSpentSound = 0xEF;
constexpr u32 kStreamSound = 0xEE;
constexpr u32 kVolume = 0x7F;
constexpr u32 kBalance = 0x40;
constexpr u32 kRumble = 1;
constexpr ks::Hooks kHooks{at::ftCo_800CE650, at::ftCo_800CE620};

template <u32 Self, u32 State, bool Air>
void enter_shoot(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::x2210, 0);
  store_f32(cpu, fp + shot_timer, ft_common_f32(cpu, cdf::fire_item_shot_frames));
  store_f32(cpu, fp + effect_timer, ft_common_f32(cpu, cdf::fire_item_effect_frames));
  rt::write32(cpu, fp + attempts, 0);
  rt::write32(cpu, fp + released, 0);
  store_f32(cpu, fp + since_press, 0.0);
  rt::write32(cpu, fp + streaming, 0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  if constexpr (Air) call_from<Self, at::ftCommon_ClampAirDrift>(cpu, {fp});
  ks::install_hooks<kHooks>(cpu, fp);
}

u32 held(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::held_item); }

// The interrupt hook: the item back to its idle state.
void ftCo_800CE620(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (held(cpu, fp) != 0) call_from<at::ftCo_800CE620, at::it_80292EAC>(cpu, {held(cpu, fp)});
}

// The flame stream's stack slots, by offset from the hook's frame.
constexpr u32 kStartSpentOffset = 0xA0, kStartSpentPosition = 0x94;
constexpr u32 kStartZero = 0x90, kStartPart = 0x84;
constexpr u32 kFirstShotOffset = 0x78, kFirstShotPosition = 0x6C;
constexpr u32 kMuzzleZero = 0xB4, kMuzzlePosition = 0xC4, kMuzzleOffset = 0xB8;
constexpr u32 kStreamSpentOffset = 0x58, kStreamSpentPosition = 0x4C;
constexpr u32 kStreamZero = 0x48, kStreamPart = 0x3C;
constexpr u32 kShotOffset = 0x30, kShotPosition = 0x24;

// The helpers below are steps of the stream hook: their calls are its sites.
constexpr u32 kStream = at::ftCo_800CE650;

// The world position of the shot point into sp+position, by way of the
// item's shot offset at sp+offset.
template <u32 K>
void shot_position(Cpu& cpu, u32 fp, u32 offset, u32 position) {
  call_from<kStream, at::it_80292EF8, K>(cpu, {held(cpu, fp), offset});
  call_from<kStream, at::ftCo_800CDE94, K>(cpu, {fp, offset, position});
}

// Skeleton part 0's world position into `position`, a 0.0 at `zero`.
template <u32 K>
void part_position(Cpu& cpu, u32 fp, u32 zero, u32 position) {
  store_f32(cpu, zero, 0.0);
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts));
  call_from<kStream, at::lb_8000B1CC, K>(cpu, {joint, 0, position});
}

// The stream's effect and sound: the spent-item effect at the shot point, or
// the stream effect at part 0. KR numbers the spent test among the hook's
// calls, KE and KS the first of the two effect and sound sites, KP the part
// look-up.
template <u32 KR, u32 KE, u32 KS, u32 KP>
void stream_effect(Cpu& cpu, u32 gobj, u32 fp, u32 sp, const u32 (&slots)[4]) {
  if (call_from<kStream, at::it_8026B594, KR>(cpu, {held(cpu, fp)}) != 0) {
    shot_position<KR>(cpu, fp, sp + slots[0], sp + slots[1]);
    clear_float_args_flag(cpu);
    call_from<kStream, at::efSync_Spawn, KE>(cpu, {kSpentEffect, gobj, sp + slots[1]});
    call_from<kStream, at::ft_PlaySFX, KS>(cpu, {fp, kSpentSound, kVolume, kBalance});
  } else {
    part_position<KP>(cpu, fp, sp + slots[2], sp + slots[3]);
    clear_float_args_flag(cpu);
    call_from<kStream, at::efSync_Spawn, KE + 1>(cpu, {kStreamEffect, gobj, sp + slots[3], fp + f::facing_dir, sp + slots[2]});
    call_from<kStream, at::ft_PlaySFX, KS + 1>(cpu, {fp, kStreamSound, kVolume, kBalance});
  }
}

// One shot attempt (K numbers it among the hook's two): a flame shot, or for a
// spent item the rumble taken off; every attempt counted, with the attack
// bookkeeping on each period's last.
template <u32 K, u32 KR>
void shot_attempt(Cpu& cpu, u32 gobj, u32 sp, u32 offset, u32 position) {
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, gobj);
  shot_position<KR>(cpu, fp, sp + offset, sp + position);
  if (call_from<kStream, at::it_8026B594, KR>(cpu, {held(cpu, fp)}) != 0) {
    call_from<kStream, at::ftCommon_8007ECD4, K>(cpu, {fp, kRumble});
  } else {
    const u32 item = held(cpu, fp);
    set_fpr(r, 1, f32_at(cpu, fp + f::facing_dir));
    call_from<kStream, at::it_80292F14, K>(cpu, {item, sp + position});
  }
  rt::write32(cpu, fp + attempts, rt::read32(cpu, fp + attempts) + 1);
  const u32 n = rt::read32(cpu, fp + attempts);
  const u32 m = ft_common_word(cpu, cdf::fire_item_bookkeeping_period);
  if (n - ppc::divw(n, m) * m == m - 1) {
    call_from<kStream, at::ft_800892A0, K>(cpu, {gobj});
    call_from<kStream, at::ft_80089824, K>(cpu, {gobj});
  }
}

// Counts a timer down by a frame: true, with the timer reloaded, when it has
// reached 0.0.
bool timer_due(Cpu& cpu, u32 fp, u32 timer, u32 reload) {
  rt::Regs& r = cpu.regs;
  store_f32(cpu, fp + timer, ppc::fsubs(f32_at(cpu, fp + timer), 1.0));
  if (!fcmp_less_or_equal(r, f32_at(cpu, fp + timer), 0.0)) return false;
  store_f32(cpu, fp + timer, ft_common_f32(cpu, reload));
  return true;
}

template <u32 K>
void set_anim_rate(Cpu& cpu, u32 gobj, f64 rate) {
  set_fpr(cpu.regs, 1, rate);
  call_from<kStream, at::ftAnim_SetAnimRate, K>(cpu, {gobj});
}

void start_stream(Cpu& cpu, u32 gobj, u32 fp, u32 sp) {
  rt::write32(cpu, fp + streaming, 1);
  fp = gobj_user_data(cpu, gobj);
  stream_effect<0, 0, 0, 0>(cpu, gobj, fp, sp, {kStartSpentOffset, kStartSpentPosition, kStartZero, kStartPart});
  shot_attempt<0, 1>(cpu, gobj, sp, kFirstShotOffset, kFirstShotPosition);
  if (call_from<kStream, at::it_8026B594, 2>(cpu, {held(cpu, fp)}) == 0) {
    part_position<1>(cpu, fp, sp + kMuzzleZero, sp + kMuzzlePosition);
    clear_float_args_flag(cpu);
    call_from<kStream, at::efSync_Spawn, 2>(cpu, {kStartEffect, gobj, sp + kMuzzlePosition, fp + f::facing_dir,
                                                sp + kMuzzleZero});
    shot_position<2>(cpu, fp, sp + kMuzzleOffset, sp + kMuzzlePosition);
    clear_float_args_flag(cpu);
    call_from<kStream, at::efSync_Spawn, 3>(cpu, {kMuzzleEffect, gobj, sp + kMuzzlePosition});
    call_from<kStream, at::ftCommon_8007EBAC>(cpu, {fp, kRumble, 0});
  }
  set_anim_rate<0>(cpu, gobj, 0.0);
}

// The per-frame hook of the shooting states: the stream's start, its timed
// effects and shot attempts, and its stop.
void ftCo_800CE650(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 224);
  const u32 gobj = r.gpr[3];
  const u32 sp = r.gpr[1];
  u32 fp = gobj_user_data(cpu, gobj);
  if (held(cpu, fp) == 0) return;
  if ((rt::read32(cpu, fp + f::buttons) & kButton) == 0) rt::write32(cpu, fp + released, 1);
  if (fcmp_less(r, f32_at(cpu, fp + since_press), ft_common_f32(cpu, cdf::fire_item_release_frames)))
    store_f32(cpu, fp + since_press, ppc::fadds(f32_at(cpu, fp + since_press), 1.0));
  if (fcmp_less(r, f32_at(cpu, fp + since_press), ft_common_f32(cpu, cdf::fire_item_release_frames)) &&
      (rt::read32(cpu, fp + f::buttons_pressed) & kButton) != 0)
    store_f32(cpu, fp + since_press, 0.0);
  if (flag(cpu, fp, f::script_shot)) {
    set_flag(cpu, fp, f::script_shot, false);
    start_stream(cpu, gobj, fp, sp);
  }
  if (rt::read32(cpu, fp + streaming) != 1) return;
  if (timer_due(cpu, fp, effect_timer, cdf::fire_item_effect_frames)) {
    fp = gobj_user_data(cpu, gobj);
    stream_effect<3, 4, 2, 2>(cpu, gobj, fp, sp, {kStreamSpentOffset, kStreamSpentPosition, kStreamZero, kStreamPart});
  }
  if (timer_due(cpu, fp, shot_timer, cdf::fire_item_shot_frames)) shot_attempt<1, 4>(cpu, gobj, sp, kShotOffset, kShotPosition);
  if (i32(rt::read32(cpu, fp + attempts)) >= i32(ft_common_word(cpu, cdf::fire_item_min_shots)) &&
      rt::read32(cpu, fp + released) != 0 &&
      fcmp_greater_or_equal(r, f32_at(cpu, fp + since_press), ft_common_f32(cpu, cdf::fire_item_release_frames))) {
    rt::write32(cpu, fp + streaming, 0);
    set_anim_rate<1>(cpu, gobj, 1.0);
    call_from<kStream, at::ftCommon_8007ECD4, 2>(cpu, {fp, kRumble});
  }
}

// The item's firing and idle states on the script's requests, then the end
// of the state once the animation has run out.
template <u32 Self, u32 Frame>
void shoot_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (held(cpu, fp) == 0) return;
  if (flag(cpu, fp, f::script_request)) {
    set_flag(cpu, fp, f::script_request, false);
    call_from<Self, at::it_80292E64>(cpu, {held(cpu, fp)});
  }
  if (flag(cpu, fp, f::script_item_idle)) {
    set_flag(cpu, fp, f::script_item_idle, false);
    call_from<Self, at::it_80292EAC>(cpu, {held(cpu, fp)});
  }
  call_from<Self, at::ftCo_800CDE18>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800CE3E0, enter_shoot<at::ftCo_800CE3E0, kGround, false>, rt::return_kind::none},
    {at::ftCo_800CE480, enter_shoot<at::ftCo_800CE480, kAir, true>, rt::return_kind::none},
    {at::ft_800CE528, ks::port<at::ft_800CE528, false, kKeepAnimation, kHooks, ks::Fixed<kGround>>,
     rt::return_kind::none},
    {at::ft_800CE5A0, ks::port<at::ft_800CE5A0, true, kKeepAnimation, kHooks, ks::Fixed<kAir>>, rt::return_kind::none},
    {at::ftCo_800CE620, ftCo_800CE620, rt::return_kind::none},
    {at::ftCo_800CE650, ftCo_800CE650, rt::return_kind::none},
    {at::ftCo_BlazebudShoot_Anim, shoot_anim<at::ftCo_BlazebudShoot_Anim, 24>, rt::return_kind::none},
    {at::ftCo_BlazebudShootAir_Anim, shoot_anim<at::ftCo_BlazebudShootAir_Anim, 32>, rt::return_kind::none},
    {at::ftCo_BlazebudShoot_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_BlazebudShootAir_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_BlazebudShoot_Phys, sc::forward<at::ftCo_BlazebudShoot_Phys, at::ftCo_800CDE54>, rt::return_kind::none},
    {at::ftCo_BlazebudShootAir_Phys, sc::forward<at::ftCo_BlazebudShootAir_Phys, at::ftCo_800CDE74>,
     rt::return_kind::none},
    {at::ftCo_BlazebudShoot_Coll, sc::forward_with<at::ftCo_BlazebudShoot_Coll, at::ft_800841B8, at::ft_800CE5A0>,
     rt::return_kind::none},
    {at::ftCo_BlazebudShootAir_Coll, sc::forward_with<at::ftCo_BlazebudShootAir_Coll, at::ft_80082C74, at::ft_800CE528>,
     rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0CE3
