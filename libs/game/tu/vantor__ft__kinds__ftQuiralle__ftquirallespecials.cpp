// Quiralle's side special, the fighter's side of the fire spell: the fire
// created in front of the fighter at the script's cue and kept referenced,
// the loop's timers and its release by letting go of the button, the hover
// before gravity returns in the air, the ground and air twins, and the way
// out into standing, the common fall or the special fall.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_quiralle.h"
#include "game/shared/body_entries.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuiralle_ftquirallespecials {
namespace {

namespace at {
constexpr u32 ftQr_SpecialS_Enter = 0x8013B638;
constexpr u32 ftQr_SpecialAirS_Enter = 0x8013B6D8;
constexpr u32 ftQr_SpecialSStart_Anim = 0x8013B780;
constexpr u32 ftQr_SpecialSLoop_Anim = 0x8013B89C;
constexpr u32 ftQr_SpecialSEnd_Anim = 0x8013BA04;
constexpr u32 ftQr_SpecialAirSStart_Anim = 0x8013BA8C;
constexpr u32 ftQr_SpecialAirSLoop_Anim = 0x8013BBA8;
constexpr u32 ftQr_SpecialAirSEnd_Anim = 0x8013BD10;
constexpr u32 ftQr_SpecialSStart_IASA = 0x8013BDD0;
constexpr u32 ftQr_SpecialSLoop_IASA = 0x8013BDD4;
constexpr u32 ftQr_SpecialSEnd_IASA = 0x8013BE50;
constexpr u32 ftQr_SpecialAirSStart_IASA = 0x8013BE54;
constexpr u32 ftQr_SpecialAirSLoop_IASA = 0x8013BE58;
constexpr u32 ftQr_SpecialAirSEnd_IASA = 0x8013BED4;
constexpr u32 ftQr_SpecialSStart_Phys = 0x8013BED8;
constexpr u32 ftQr_SpecialSLoop_Phys = 0x8013BF10;
constexpr u32 ftQr_SpecialSEnd_Phys = 0x8013BF30;
constexpr u32 ftQr_SpecialAirSStart_Phys = 0x8013BF50;
constexpr u32 ftQr_SpecialAirSLoop_Phys = 0x8013BFB0;
constexpr u32 ftQr_SpecialAirSEnd_Phys = 0x8013C010;
constexpr u32 ftQr_SpecialSStart_Coll = 0x8013C070;
constexpr u32 ftQr_SpecialSLoop_Coll = 0x8013C0DC;
constexpr u32 ftQr_SpecialSEnd_Coll = 0x8013C148;
constexpr u32 ftQr_SpecialAirSStart_Coll = 0x8013C1B4;
constexpr u32 ftQr_SpecialAirSLoop_Coll = 0x8013C220;
constexpr u32 ftQr_SpecialAirSEnd_Coll = 0x8013C28C;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftPartSetRotX = 0x8007592C;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 itQuirallePyrewisp_GetOwner = 0x802C3AF0;
constexpr u32 it_802C3BAC = 0x802C3BAC;
}  // namespace at

namespace f = fighter;
namespace qr = ft_quiralle;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

// The fire spell's attributes (Quiralle's special attribute block).
constexpr u32 loop_frames_a = 0x10;    // s32
constexpr u32 loop_frames_b = 0x14;    // s32
constexpr u32 hover_frames = 0x18;     // s32
constexpr u32 release_lockout = 0x1C;  // s32
constexpr u32 fire_forward = 0x20;     // f32, times the facing
constexpr u32 fire_height = 0x24;      // f32
constexpr u32 air_gravity = 0x2C;      // f32
constexpr u32 landing_lag = 0x34;      // f32, 0.0: the common fall instead

// The move's words.
constexpr u32 loop_left_a = 0x2340;   // s32
constexpr u32 loop_left_b = 0x2344;   // s32
constexpr u32 hover_left = 0x2348;    // s32
constexpr u32 lockout_left = 0x234C;  // s32

constexpr u32 kStart = 343, kLoop = 344, kEnd = 345, kAirStart = 346, kAirLoop = 347, kAirEnd = 348;
constexpr u32 kStartSwap = 0x0C4C5082, kSwap = 0x0C4C5080;
constexpr u32 kCastEffect = 1275;
constexpr u32 kLaunchEntry = 0x590;  // part 89's entry in the parts table
constexpr u32 kCastEntry = 0x4C0;    // part 76's
constexpr u32 kFireCue = 1;
constexpr u32 kSpecialButton = 0x200;

u32 entry_joint(Cpu& cpu, u32 fp, u32 entry) { return rt::read32(cpu, rt::read32(cpu, fp + f::parts) + entry); }

// The move's timers from the attributes, the fire forgotten and its release
// uninstalled.
void reset_fire_vars(Cpu& cpu, u32 fp, u32 sa) {
  rt::write32(cpu, fp + loop_left_a, rt::read32(cpu, sa + loop_frames_a));
  rt::write32(cpu, fp + loop_left_b, rt::read32(cpu, sa + loop_frames_b));
  rt::write32(cpu, fp + hover_left, rt::read32(cpu, sa + hover_frames));
  rt::write32(cpu, fp + qr::fire_item, 0);
  rt::write32(cpu, fp + lockout_left, rt::read32(cpu, sa + release_lockout));
  rt::write32(cpu, fp + f::x21E4, 0);
  rt::write32(cpu, fp + f::x21DC, 0);
}

// At the script's cue, with no fire out: the fire at part 89 moved forward
// and up (on the plane z = 0), its release installed when it exists, and the
// casting effect in any case. v is the position's place in the frame.
template <u32 Self>
void spawn_fire(Cpu& cpu, u32 gobj, u32 fp, u32 sa, u32 v) {
  if (rt::read32(cpu, fp + f::script_var0) != kFireCue || rt::read32(cpu, fp + qr::fire_item) != 0) return;
  rt::write32(cpu, fp + f::script_var0, 0);
  call_from<Self, at::lb_8000B1CC>(cpu, {entry_joint(cpu, fp, kLaunchEntry), 0, v});
  store_f32(cpu, v + 8, 0.0);
  store_f32(cpu, v, ppc::fmadds(f32_at(cpu, sa + fire_forward), f32_at(cpu, fp + f::facing_dir), f32_at(cpu, v)));
  store_f32(cpu, v + 4, ppc::fadds(f32_at(cpu, v + 4), f32_at(cpu, sa + fire_height)));
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  set_fpr(cpu.regs, 2, f32_at(cpu, sa + fire_forward));
  const u32 fire = call_from<Self, at::it_802C3BAC>(cpu, {gobj, v});
  rt::write32(cpu, fp + qr::fire_item, fire);
  if (fire != 0) {
    rt::write32(cpu, fp + f::x21E4, qr::ftQr_Init_801393AC);
    rt::write32(cpu, fp + f::x21DC, qr::ftQr_Init_801393AC);
  }
  state_effect::spawn<Self>(cpu, {kCastEffect, gobj, entry_joint(cpu, fp, kCastEntry)});
}

template <u32 Self, u32 State, bool Air>
void enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  const u32 fp = gobj_user_data(cpu, gobj);
  for (const u32 var : {0x220Cu, 0x2208u, 0x2204u, 0x2200u}) rt::write32(cpu, fp + var, 0);
  if constexpr (Air) store_f32(cpu, fp + f::self_vel + 4, 0.0);
  reset_fire_vars(cpu, fp, ft_special_attrs(cpu, fp));
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
}

// The fire at its cue; at the animation's end the loop, with no air jump
// left.
template <u32 Self, u32 Loop>
void start_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = gobj_user_data(cpu, gobj);
  spawn_fire<Self>(cpu, gobj, fp, ft_special_attrs(cpu, fp), cpu.regs.gpr[1] + 0x1C);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  sc::change_motion_state<Self>(cpu, gobj, Loop, 0);
  rt::write8(cpu, fp + f::x1968, u8(rt::read32(cpu, fp + f::attr_jump_count)));
}

void count_down(Cpu& cpu, u32 at) {
  const u32 n = rt::read32(cpu, at);
  if (n != 0) rt::write32(cpu, at, n - 1);
}

// The fire at its cue, the loop's counters; a fire that has changed owner is
// forgotten, and with none out the loop ends once both counters have run
// out.
template <u32 Self, u32 End>
void loop_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = gobj_user_data(cpu, gobj);
  spawn_fire<Self>(cpu, gobj, fp, ft_special_attrs(cpu, fp), cpu.regs.gpr[1] + 0x18);
  count_down(cpu, fp + loop_left_a);
  count_down(cpu, fp + loop_left_b);
  const u32 fire = rt::read32(cpu, fp + qr::fire_item);
  if (fire != 0) {
    if (call_from<Self, at::itQuirallePyrewisp_GetOwner>(cpu, {fire}) != gobj) rt::write32(cpu, fp + qr::fire_item, 0);
    return;
  }
  if (i32(rt::read32(cpu, fp + loop_left_a)) <= 0 && i32(rt::read32(cpu, fp + loop_left_b)) <= 0)
    sc::change_motion_state<Self>(cpu, gobj, End, 0);
}

// After the lockout, letting go of the special button ends the loop.
template <u32 Self, u32 End>
void loop_iasa(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + lockout_left, rt::read32(cpu, fp + lockout_left) - 1);
  if (i32(rt::read32(cpu, fp + lockout_left)) > 0) return;
  rt::write32(cpu, fp + lockout_left, 0);
  if ((rt::read32(cpu, fp + f::buttons) & kSpecialButton) == 0) sc::change_motion_state<Self>(cpu, gobj, End, 0);
}

template <u32 Self>
void straighten_part0(Cpu& cpu, u32 fp) {
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::ftPartSetRotX>(cpu, {fp, 0});
}

void ftQr_SpecialSEnd_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQr_SpecialSEnd_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  straighten_part0<self>(cpu, fp);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  reset_fire_vars(cpu, fp, ft_special_attrs(cpu, fp));
  call_from<self, at::ft_8008A2BC>(cpu, {gobj});
}

// Out of the air end: the common fall when the landing lag is 0.0 (either
// sign), else the special fall with that lag.
void ftQr_SpecialAirSEnd_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQr_SpecialAirSEnd_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  straighten_part0<self>(cpu, fp);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  reset_fire_vars(cpu, fp, sa);
  const f64 lag = f32_at(cpu, sa + landing_lag);
  if (fcmp_equal(cpu.regs, lag, 0.0))
    call_from<self, at::ftCo_Fall_Enter>(cpu, {gobj});
  else
    special_move::special_fall<self>(cpu, gobj, 1, 0, 1, 1.0, lag);
}

void ftQr_SpecialSStart_Phys(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  count_down(cpu, gobj_user_data(cpu, gobj) + hover_left);
  call_from<at::ftQr_SpecialSStart_Phys, at::ft_80084F3C>(cpu, {gobj});
}

// One guest code for the three air states: no gravity while the hover
// lasts.
void air_phys(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 h = rt::read32(cpu, fp + hover_left);
  const u32 sa = ft_special_attrs(cpu, fp);
  if (h != 0) {
    rt::write32(cpu, fp + hover_left, h - 1);
  } else {
    set_fpr(cpu.regs, 1, f32_at(cpu, sa + air_gravity));
    set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
    call_from<kBody, at::ftCommon_Fall>(cpu, {fp});
  }
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::attr_air_slowing));
  call_from<kBody, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

// The twin of the other situation at the frame reached; the move's words
// and the fire stay.
template <u32 Self, bool ToAir, u32 State, u32 Flags>
void swap_coll(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (ToAir) {
    if (call_from<Self, at::ft_80082708>(cpu, {gobj}) == 0) ft_enter_air_keep_frame(cpu, gobj, fp, State, Flags);
  } else {
    if (call_from<Self, at::ft_80081D0C>(cpu, {gobj}) != 0) ft_enter_ground_keep_frame(cpu, gobj, fp, State, Flags);
  }
}

namespace be = body_entry;

constexpr Port kPorts[] = {
    {at::ftQr_SpecialS_Enter, be::r3<enter<at::ftQr_SpecialS_Enter, kStart, false>>, rk::none},
    {at::ftQr_SpecialAirS_Enter, be::r3<enter<at::ftQr_SpecialAirS_Enter, kAirStart, true>>, rk::none},
    {at::ftQr_SpecialSStart_Anim, be::r3<start_anim<at::ftQr_SpecialSStart_Anim, kLoop>>, rk::none},
    {at::ftQr_SpecialSLoop_Anim, be::r3<loop_anim<at::ftQr_SpecialSLoop_Anim, kEnd>>, rk::none},
    {at::ftQr_SpecialSEnd_Anim, be::r3<ftQr_SpecialSEnd_Anim>, rk::none},
    {at::ftQr_SpecialAirSStart_Anim, be::r3<start_anim<at::ftQr_SpecialAirSStart_Anim, kAirLoop>>, rk::none},
    {at::ftQr_SpecialAirSLoop_Anim, be::r3<loop_anim<at::ftQr_SpecialAirSLoop_Anim, kAirEnd>>, rk::none},
    {at::ftQr_SpecialAirSEnd_Anim, be::r3<ftQr_SpecialAirSEnd_Anim>, rk::none},
    {at::ftQr_SpecialSStart_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialSLoop_IASA, be::r3<loop_iasa<at::ftQr_SpecialSLoop_IASA, kEnd>>, rk::none},
    {at::ftQr_SpecialSEnd_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialAirSStart_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialAirSLoop_IASA, be::r3<loop_iasa<at::ftQr_SpecialAirSLoop_IASA, kAirEnd>>, rk::none},
    {at::ftQr_SpecialAirSEnd_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialSStart_Phys, be::r3<ftQr_SpecialSStart_Phys>, rk::none},
    {at::ftQr_SpecialSLoop_Phys, sc::forward<at::ftQr_SpecialSLoop_Phys, at::ft_80084F3C>, rk::none},
    {at::ftQr_SpecialSEnd_Phys, sc::forward<at::ftQr_SpecialSEnd_Phys, at::ft_80084F3C>, rk::none},
    {at::ftQr_SpecialAirSStart_Phys, be::r3<air_phys>, rk::none},
    {at::ftQr_SpecialAirSLoop_Phys, be::r3<air_phys>, rk::none},
    {at::ftQr_SpecialAirSEnd_Phys, be::r3<air_phys>, rk::none},
    {at::ftQr_SpecialSStart_Coll, be::r3<swap_coll<at::ftQr_SpecialSStart_Coll, true, kAirStart, kStartSwap>>,
     rk::none},
    {at::ftQr_SpecialSLoop_Coll, be::r3<swap_coll<at::ftQr_SpecialSLoop_Coll, true, kAirLoop, kSwap>>, rk::none},
    {at::ftQr_SpecialSEnd_Coll, be::r3<swap_coll<at::ftQr_SpecialSEnd_Coll, true, kAirEnd, kSwap>>, rk::none},
    {at::ftQr_SpecialAirSStart_Coll, be::r3<swap_coll<at::ftQr_SpecialAirSStart_Coll, false, kStart, kStartSwap>>,
     rk::none},
    {at::ftQr_SpecialAirSLoop_Coll, be::r3<swap_coll<at::ftQr_SpecialAirSLoop_Coll, false, kLoop, kSwap>>, rk::none},
    {at::ftQr_SpecialAirSEnd_Coll, be::r3<swap_coll<at::ftQr_SpecialAirSEnd_Coll, false, kEnd, kSwap>>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuiralle_ftquirallespecials
