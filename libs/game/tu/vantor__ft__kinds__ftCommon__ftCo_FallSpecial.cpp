// The helpless fall: its entries with the landing they lead to, its drift
// limited by the entry, the few inputs it accepts, and the floor filter and
// landing that other falls share.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fall_lean_animation.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_FallSpecial {
namespace {

namespace at {
constexpr u32 ftCo_800968C8 = 0x800968C8;
constexpr u32 ftCo_80096900 = 0x80096900;
constexpr u32 ftCo_800969D8 = 0x800969D8;
constexpr u32 ftCo_FallSpecial_Anim = 0x80096AA0;
constexpr u32 ftCo_FallSpecial_IASA = 0x80096AF4;
constexpr u32 ftCo_FallSpecial_Phys = 0x80096B44;
constexpr u32 ftCo_FallSpecial_Coll = 0x80096C98;
constexpr u32 ftCo_80096CC8 = 0x80096CC8;
constexpr u32 ftCo_80096D28 = 0x80096D28;

constexpr u32 mpLineGetFlags = 0x80054CEC;
constexpr u32 ftCommon_CalcSelfAccel_AccelToVelClamped = 0x8007D140;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_FallFast = 0x8007D4E4;
constexpr u32 ftCommon_CheckFallFast = 0x8007D528;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ftCommon_UseAllJumps = 0x8007D698;
constexpr u32 ft_80083090 = 0x80083090;
constexpr u32 ftCo_80090780 = 0x80090780;
constexpr u32 ftCo_800CB870 = 0x800CB870;
constexpr u32 ftCo_800CEE70 = 0x800CEE70;
constexpr u32 ftCo_800D0EC8 = 0x800D0EC8;
constexpr u32 ftCo_LandingFallSpecial_Enter = 0x800D5CB0;
constexpr u32 ftCo_800D705C = 0x800D705C;
constexpr u32 un_80322598 = 0x80322598;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;

// The state's variables, all written by the entry.
constexpr u32 fall_motion = 0x2340;     // s32
// Largest drift speed in either direction, worked out once at entry. It is stored even when the
// next word turns the limit off.
constexpr u32 speed_limit = 0x2348;     // f32
// Nonzero makes the physics ignore speed_limit.
constexpr u32 unlimited = 0x234C;       // s32
// Nonzero sends a landing straight to the special landing. Zero lets the falling speed decide in
// ftCo_80096D28.
constexpr u32 always_special = 0x2350;  // s32
// Kept from the entry and handed on in f1 to the special landing, with landing_value in r4.
constexpr u32 landing_lag = 0x2354;     // f32
constexpr u32 landing_value = 0x2358;   // s32
constexpr FlagBit kFastFall = f::state_flag_g;  // +0x221A bit 0x08
constexpr u32 kSpecialFallState = 35;
constexpr u32 kNeutral = 26, kForward = 27, kBackward = 28;
constexpr u32 kPlatform = 0x100;
// All bits set means that there is no line. It has to be ruled out before the line's flags are
// asked for.
constexpr u32 kNoLine = ~0u;
constexpr u32 drop_stick_level = 0x25C;  // of ftCommonData

// Shortcut entry with fixed arguments: factor 1.0, no drift limit, landing chosen by falling
// speed, landing value 1. The lag is the fighter's own anim_frames_35, passed in f2.
void ftCo_800968C8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  set_fpr(cpu.regs, 1, 1.0);
  set_fpr(cpu.regs, 2, f32_at(cpu, gobj_user_data(cpu, gobj) + f::anim_frames_35));
  call_from<at::ftCo_800968C8, at::ftCo_80096900>(cpu, {gobj, 1, 0, 1});
}

// The two entries: Blend takes the blend from f3 and leaves an airborne
// fighter's jumps alone.
template <u32 Self, bool Blend>
void enter_special_fall(Cpu& cpu) {
  // The arguments are copied out of the registers first, because the calls below reuse r3 to r6
  // and f1 to f3.
  const rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], no_limit = r.gpr[4], special = r.gpr[5], value = r.gpr[6];
  const f64 limit_factor = r.fpr[1].ps0, lag = r.fpr[2].ps0, blend = Blend ? r.fpr[3].ps0 : 0.0;
  rt::Frame frame = rt::frame_enter(cpu, Blend ? 88 : 80);
  const u32 fp = gobj_user_data(cpu, gobj);
  // With this flag set the fall is not entered at all: another function takes the fighter and none
  // of the state variables are written.
  if (flag(cpu, fp, f::controller_off)) {
    call_from<Self, at::ftCo_80090780>(cpu, {gobj});
    return;
  }
  sc::change_motion_state<Self>(cpu, gobj, kSpecialFallState, 1, 0.0, 1.0, blend);
  // The factor scales the fighter's own maximum. A maximum of 0.9 and a factor of 0.5, for
  // example, store a limit of 0.45. This and the stores after it follow the state change, so they
  // stand whatever it did to these words.
  store_f32(cpu, fp + speed_limit, ppc::fmuls(f32_at(cpu, fp + f::attr_air_speed_max), limit_factor));
  rt::write32(cpu, fp + unlimited, no_limit);
  rt::write32(cpu, fp + always_special, special);
  store_f32(cpu, fp + landing_lag, lag);
  rt::write32(cpu, fp + landing_value, value);
  rt::write32(cpu, fp + fall_motion, kNeutral);
  store_f32(cpu, fp + fall_lean_calls::lean_weight, 0.0);
  // Zero means on the ground, and both entries then call ftCommon_8007D60C. An airborne fighter
  // loses the remaining jumps in the version without blend.
  if (rt::read32(cpu, fp + f::ground_or_air) == 0)
    call_from<Self, at::ftCommon_8007D60C>(cpu, {fp});
  else if (!Blend)
    call_from<Self, at::ftCommon_UseAllJumps>(cpu, {fp});
  // The second component of the position, the height, goes along in f1 with the fighter's spawn
  // number in r3.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::cur_pos + 4));
  call_from<Self, at::un_80322598>(cpu, {rt::read32(cpu, fp + f::spawn_num)});
}

// The vertical part runs first, as a fast fall or as gravity up to the terminal speed. Then the
// stick gives an acceleration and a target speed, and the shared clamped-acceleration function
// applies them to the drift.
void ftCo_FallSpecial_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_FallSpecial_Phys;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  // This has to come before the flag is read below, so that a fast fall begun on this frame
  // already counts.
  call_from<self, at::ftCommon_CheckFallFast>(cpu, {fp});
  const u32 no_limit = rt::read32(cpu, fp + unlimited);
  if (flag(cpu, fp, kFastFall)) {
    call_from<self, at::ftCommon_FallFast>(cpu, {fp});
  } else {
    set_fpr(r, 1, f32_at(cpu, fp + f::attr_gravity));
    set_fpr(r, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
    call_from<self, at::ftCommon_Fall>(cpu, {fp});
  }
  // The acceleration is the stick times a per-stick rate, plus a base that takes the stick's sign.
  // With a rate of 0.06 and a base of 0.02, a stick of -0.5 gives -0.03 - 0.02 = -0.05. A centred
  // stick takes the minus branch, but its target speed is then zero.
  const f64 x = f32_at(cpu, fp + f::lstick_x);
  const f64 base = f32_at(cpu, fp + f::attr_air_accel_base);
  const f64 a = ppc::fadds(ppc::fmuls(x, f32_at(cpu, fp + f::attr_air_accel_per_stick)),
                           fcmp_greater(r, x, 0.0) ? base : ppc::fneg(base));
  f64 t = ppc::fmuls(x, f32_at(cpu, fp + f::attr_air_speed_max));
  // The target is cut to the limit with its sign kept. With a maximum of 0.9 and a limit of 0.45,
  // full stick right gives 0.45 and full left -0.45, while a quarter stick keeps its 0.225.
  if (no_limit == 0) {
    const f64 limit = f32_at(cpu, fp + speed_limit);
    if (fcmp_greater(r, ppc::fabs(t), limit)) t = fcmp_less(r, t, 0.0) ? ppc::fneg(limit) : limit;
  }
  // The callee takes the acceleration in f1, the target in f2 and the slowing in f3, next to the
  // fighter record in r3.
  set_fpr(r, 1, a);
  set_fpr(r, 2, t);
  set_fpr(r, 3, f32_at(cpu, fp + f::attr_air_slowing));
  call_from<self, at::ftCommon_CalcSelfAccel_AccelToVelClamped>(cpu, {fp});
}

// Floor filter, called back by address from the collision step: r3 = 1 accepts the line in r4 as a
// landing, 0 lets the fighter pass. A line without the platform bit is accepted whatever the stick
// does.
void ftCo_80096CC8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80096CC8;
  const u32 gobj = cpu.regs.gpr[3], line = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  u32 land = 0;
  if (line != kNoLine) {
    land = 1;
    if ((call_from<self, at::mpLineGetFlags>(cpu, {line}) & kPlatform) != 0) {
      const f64 stick = f32_at(cpu, gobj_user_data(cpu, gobj) + f::lstick_y);
      // On a platform the stick must be strictly above the drop level. A stick exactly at the
      // level falls through.
      land = fcmp_greater(cpu.regs, stick, ft_common_f32(cpu, drop_stick_level)) ? 1 : 0;
    }
  }
  cpu.regs.gpr[3] = land;
}

// Landing callback. It picks between ft_8008A2BC and the special landing with the lag and value
// stored at entry.
void ftCo_80096D28(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80096D28;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + always_special) == 0) {
    call_from<self, at::ftCo_800D0EC8>(cpu, {fp});
    // The threshold has come back in f1 and is compared with the signed vertical speed. For a
    // threshold of -1.0, falling at -0.5 or at exactly -1.0 takes the ordinary way out, and
    // falling at -2.0 goes on to the special landing.
    if (!fcmp_greater(cpu.regs, cpu.regs.fpr[1].ps0, f32_at(cpu, fp + f::self_vel + 4))) {
      call_from<self, ft_callees::ft_8008A2BC>(cpu, {gobj});
      return;
    }
  }
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + landing_lag));
  call_from<self, at::ftCo_LandingFallSpecial_Enter>(cpu, {gobj, rt::read32(cpu, fp + landing_value)});
}

// The collision row hands the filter and the landing on as guest addresses, so both need rows of
// their own here. Input handling tries its three checks in the order written.
constexpr game::Port kPorts[] = {
    {at::ftCo_800968C8, ftCo_800968C8, rt::return_kind::none},
    {at::ftCo_80096900, enter_special_fall<at::ftCo_80096900, false>, rt::return_kind::none},
    {at::ftCo_800969D8, enter_special_fall<at::ftCo_800969D8, true>, rt::return_kind::none},
    {at::ftCo_FallSpecial_Anim, fall_lean_animation<at::ftCo_FallSpecial_Anim, kNeutral, kForward, kBackward>,
     rt::return_kind::none},
    {at::ftCo_FallSpecial_IASA,
     sc::check_chain<at::ftCo_FallSpecial_IASA, at::ftCo_800CEE70, at::ftCo_800D705C, at::ftCo_800CB870>,
     rt::return_kind::none},
    {at::ftCo_FallSpecial_Phys, ftCo_FallSpecial_Phys, rt::return_kind::none},
    {at::ftCo_FallSpecial_Coll,
     sc::forward_with<at::ftCo_FallSpecial_Coll, at::ft_80083090, at::ftCo_80096CC8, at::ftCo_80096D28>,
     rt::return_kind::none},
    {at::ftCo_80096CC8, ftCo_80096CC8, rt::return_kind::r3},
    {at::ftCo_80096D28, ftCo_80096D28, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_FallSpecial
