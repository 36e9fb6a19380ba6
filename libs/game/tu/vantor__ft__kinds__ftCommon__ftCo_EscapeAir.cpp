// The air dodge: a shoulder press starts it, the stick gives a fixed-speed
// impulse that decays each frame, a short item window, the airborne grab,
// the helpless fall at its end and the special landing on the ground.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_EscapeAir {
namespace {

namespace at {
// The first seven addresses are ported here. ftCo_80099D70 is also handed on as an address, as the
// landing step of the collision callback.
constexpr u32 ftCo_80099A58 = 0x80099A58;
constexpr u32 ftCo_80099A9C = 0x80099A9C;
constexpr u32 ftCo_EscapeAir_Anim = 0x80099BD0;
constexpr u32 ftCo_EscapeAir_IASA = 0x80099C24;
constexpr u32 ftCo_EscapeAir_Phys = 0x80099CEC;
constexpr u32 ftCo_EscapeAir_Coll = 0x80099D48;
constexpr u32 ftCo_80099D70 = 0x80099D70;

constexpr u32 ftCommon_8007D9D4 = 0x8007D9D4;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ftCo_80095328 = 0x80095328;
constexpr u32 ftCo_80096900 = 0x80096900;
constexpr u32 ftCo_800C3B10 = 0x800C3B10;
constexpr u32 ftCo_LandingFallSpecial_Enter = 0x800D5CB0;
constexpr u32 ftCo_800D705C = 0x800D705C;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 item_window = 0x2340;  // s32, frames left
// Takes up 0x2344 to 0x234F. Other states keep their own values there, so it can be relied on only
// while the air dodge lasts.
constexpr u32 saved_vel = 0x2344;    // Vec3, the velocity from before the dodge
constexpr u32 kVec3 = 12;
// Two bits in one mask: a press of either button is enough.
constexpr u32 kShoulders = 0x60;  // R, L
constexpr u32 kAirDodge = 236;
constexpr u32 kRumble = 23;
// ftCommonData
constexpr u32 neutral_x = 0x32C;
constexpr u32 neutral_y = 0x330;
constexpr u32 window_frames = 0x334;  // s32
constexpr u32 impulse_speed = 0x338;
constexpr u32 impulse_decay = 0x33C;
constexpr u32 fall_value = 0x340;
constexpr u32 landing_value = 0x344;

f64 guest_abs(rt::Regs& r, f64 v) { return fcmp_less(r, v, 0.0) ? ppc::fneg(v) : v; }

// Answers 1 in r3 when a shoulder press started the dodge, 0 otherwise. It looks at new presses,
// so a button merely held does not start one.
void ftCo_80099A58(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80099A58;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if ((rt::read32(cpu, gobj_user_data(cpu, gobj) + f::buttons_pressed) & kShoulders) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftCo_80099A9C>(cpu, {gobj, ft_common_word(cpu, window_frames)});
  cpu.regs.gpr[3] = 1;
}

// Enters the dodge with the item window length in r4. It saves the old velocity, replaces x and y
// with the impulse or with zero, and only then changes state. The third velocity component is left
// as it was.
void ftCo_80099A9C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80099A9C;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = r.gpr[3];
  const u32 frames = r.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCo_800D705C>(cpu, {gobj});
  // Must come before the writes below, which destroy the velocity that a throw during the window
  // gives back.
  rt::guest_memmove(cpu, fp + saved_vel, fp + f::self_vel, kVec3);
  // Neutral means both axes are under their limits. With limits of 0.25, a stick at (0.2, 0.2)
  // stops the fighter in the air, while (0.2, 0.3) gets the full impulse.
  const bool neutral =
      fcmp_less(r, guest_abs(r, f32_at(cpu, fp + f::lstick_x)), ft_common_f32(cpu, neutral_x)) &&
      fcmp_less(r, guest_abs(r, f32_at(cpu, fp + f::lstick_y)), ft_common_f32(cpu, neutral_y));
  if (neutral) {
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
    store_f32(cpu, fp + f::self_vel, 0.0);
  } else {
    call_from<self, at::ftCommon_8007D9D4>(cpu, {fp});
    // Kept in a local because cosf returns its result in f1, where the angle came from; f1 is
    // loaded again before sinf for the same reason.
    const f64 angle = ppc::frsp(r.fpr[1].ps0);
    set_fpr(r, 1, angle);
    call_from<self, at::cosf>(cpu);
    // Only the angle of the stick counts, not how far it is tilted. A speed of 3 at angle 0 gives
    // (3, 0), for a slight push as for a full one.
    store_f32(cpu, fp + f::self_vel, ppc::fmuls(ft_common_f32(cpu, impulse_speed), r.fpr[1].ps0));
    set_fpr(r, 1, angle);
    call_from<self, at::sinf>(cpu);
    store_f32(cpu, fp + f::self_vel + 4, ppc::fmuls(ft_common_f32(cpu, impulse_speed), r.fpr[1].ps0));
  }
  // Starts the physics callback on its decay branch; the script raises this word when the ordinary
  // fall physics should take over.
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + item_window, frames);
  sc::change_motion_state<self>(cpu, gobj, kAirDodge, 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, kRumble, 0});
}

// At the end of the animation the two common-data values go in f1 and f2 to the fall that follows.
// The second is the same landing value that ftCo_80099D70 uses.
void ftCo_EscapeAir_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_EscapeAir_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  set_fpr(cpu.regs, 1, ft_common_f32(cpu, fall_value));
  set_fpr(cpu.regs, 2, ft_common_f32(cpu, landing_value));
  call_from<self, at::ftCo_80096900>(cpu, {gobj, 1, 1, 0});
}

void ftCo_EscapeAir_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_EscapeAir_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + item_window) != 0) {
    // Scratch space in this routine's own 40-byte stack frame: the vector fills offsets 16 to 27
    // and the result word follows at 28.
    const u32 kept = cpu.regs.gpr[1] + 16;
    const u32 threw = cpu.regs.gpr[1] + 28;
    // Copied to the stack before the call, because a throw may change the state and the next state
    // may reuse the storage at 0x2344.
    rt::guest_memmove(cpu, kept, fp + saved_vel, kVec3);
    if (call_from<self, at::ftCo_80095328>(cpu, {gobj, threw}) != 0) {
      // A throw out of the dodge takes back the velocity from before it.
      if (rt::read32(cpu, threw) != 0) rt::guest_memmove(cpu, fp + f::self_vel, kept, kVec3);
      return;
    }
    call_from<self, at::ftCo_800D705C>(cpu, {gobj});
    // Reached only when no item action was taken. A window of 3 therefore allows the test on three
    // frames, after which the word stays at 0 and the block is skipped.
    rt::write32(cpu, fp + item_window, rt::read32(cpu, fp + item_window) - 1);
  }
  // Tried on every frame that did not return above, whether or not the window is open. On success
  // the horizontal speed drops to a tenth, so 2.0 becomes 0.2; the vertical speed is kept.
  if (call_from<self, at::ftCo_800C3B10>(cpu, {gobj}) != 0)
    store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + f::self_vel), f64(0.1f)));
}

// Two phases chosen by the script word: decay of the impulse without any other force while it is
// 0, then ft_80084DB0, the routine the fall uses for its physics.
void ftCo_EscapeAir_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::script_var0) != 0) {
    call_from<at::ftCo_EscapeAir_Phys, c::ft_80084DB0>(cpu, {gobj});
    return;
  }
  // Both axes shrink by the same factor, so the direction holds while the speed falls. With a
  // decay of 0.9, a speed of 3 becomes 2.7 and then 2.43.
  store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + f::self_vel), ft_common_f32(cpu, impulse_decay)));
  store_f32(cpu, fp + f::self_vel + 4,
            ppc::fmuls(f32_at(cpu, fp + f::self_vel + 4), ft_common_f32(cpu, impulse_decay)));
}

void ftCo_80099D70(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_fpr(cpu.regs, 1, ft_common_f32(cpu, landing_value));
  call_from<at::ftCo_80099D70, at::ftCo_LandingFallSpecial_Enter>(cpu, {cpu.regs.gpr[3], 0});
}

// The collision entry passes the address of ftCo_80099D70 along to ft_80082C74, so the special
// landing is reached from there and not by a direct call in the dodge's code.
constexpr game::Port kPorts[] = {
    {at::ftCo_80099A58, ftCo_80099A58, rt::return_kind::r3},
    {at::ftCo_80099A9C, ftCo_80099A9C, rt::return_kind::none},
    {at::ftCo_EscapeAir_Anim, ftCo_EscapeAir_Anim, rt::return_kind::none},
    {at::ftCo_EscapeAir_IASA, ftCo_EscapeAir_IASA, rt::return_kind::none},
    {at::ftCo_EscapeAir_Phys, ftCo_EscapeAir_Phys, rt::return_kind::none},
    {at::ftCo_EscapeAir_Coll, sc::forward_with<at::ftCo_EscapeAir_Coll, at::ft_80082C74, at::ftCo_80099D70>,
     rt::return_kind::none},
    {at::ftCo_80099D70, ftCo_80099D70, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_EscapeAir
