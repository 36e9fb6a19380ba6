// The grounded jump: reading the jump input, the checks that start the jump
// squat, the launch velocities of a full jump or a short hop, and the rising
// state's callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/aerial_interrupts.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Jump {
namespace {

namespace at {
// These addresses become the entries of kPorts, in the same order. That table must be ascending,
// so a new port belongs at the place its address gives it.
constexpr u32 ftCo_Jump_GetInput = 0x800CAE80;
constexpr u32 ftCo_Jump_CheckInput = 0x800CAED0;
constexpr u32 fn_800CAF78 = 0x800CAF78;
constexpr u32 ftCo_800CB024 = 0x800CB024;
constexpr u32 ftCo_800CB110 = 0x800CB110;
constexpr u32 ftCo_Jump_Enter = 0x800CB250;
constexpr u32 ftCo_Jump_Anim = 0x800CB2F8;
constexpr u32 ftCo_Jump_IASA = 0x800CB334;
constexpr u32 ftCo_Jump_Phys_Inner = 0x800CB438;
constexpr u32 ftCo_Jump_Phys = 0x800CB474;
constexpr u32 ftCo_Jump_Coll = 0x800CB4B0;

// Call targets only: this group has no entries in kPorts, and the code here reaches them through
// call_from.
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_800881D8 = 0x800881D8;
constexpr u32 ftCo_800C5240 = 0x800C5240;
constexpr u32 ftCo_800C5A50 = 0x800C5A50;
constexpr u32 ftCo_KneeBend_Enter = 0x800CB4E0;
constexpr u32 ftCo_800CB870 = 0x800CB870;
constexpr u32 ftCo_800CEE70 = 0x800CEE70;
constexpr u32 ftCo_800DF910 = 0x800DF910;
constexpr u32 ftQs_8011BA54 = 0x8011BA54;
constexpr u32 ftQs_8011BAD8 = 0x8011BAD8;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 short_hop = 0x2340;                // u32, left by the jump squat
constexpr u32 launched = 0x2344;                 // u32: 0 on the launch frame
// Scales the carried speed, the stick's share, the rise and the horizontal cap alike.
// ftCo_Jump_Enter passes 1.0.
constexpr u32 launch_multiplier = 0x2348;        // f32
constexpr FlagBit kGroundJump = f::load_flag_o;  // +0x2227 bit 0x80
constexpr u32 kForwardJump = 25, kBackwardJump = 26;
// Two bits, 0x0400 and 0x0800; either one is enough.
constexpr u32 kJumpButtons = 0x0C00;
// Written over the push frame count after a launch. As long as the flick window is 254 or less,
// the stick test in jump_input fails on this value.
constexpr u8 kFlickUsed = 254;
constexpr u32 kCarrySound = 282;
// Zero has to stay the "no jump" value, and the others are handed to ftCo_KneeBend_Enter as its
// second argument.
enum Input : u32 { kNoJump = 0, kStick = 1, kCStick = 2, kButton = 3 };
constexpr u32 kind_sounds = 0x4C;  // of the kind data
constexpr u32 jump_sound = 0x10;   // of that record
// ftCommonData
constexpr u32 stick_threshold = 0x70;
constexpr u32 flick_window = 0x74;  // s32
constexpr u32 backward_threshold = 0x78;
constexpr u32 dash_stick_threshold = 0x80;
constexpr u32 launch_v_factor = 0x438;

// The threshold argument is an offset into the common data, not a stick value. The stick must
// reach the threshold (equal counts) while its push frame count is still below the window: with a
// window of 4, a count of 3 passes and 4 fails. The stick is tested first, so it wins when a
// button is pressed too.
u32 jump_input(Cpu& cpu, u32 fp, u32 threshold) {
  if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, fp + f::lstick_y), ft_common_f32(cpu, threshold)) &&
      i32(rt::read8(cpu, fp + f::lstick_y_push_frames)) < i32(ft_common_word(cpu, flick_window)))
    return kStick;
  return (rt::read32(cpu, fp + f::buttons_pressed) & kJumpButtons) != 0 ? kButton : kNoJump;
}

void ftCo_Jump_GetInput(Cpu& cpu) {
  cpu.regs.gpr[3] = jump_input(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]), stick_threshold);
}

// The jump squat for a jump input; the hammer's own jump while it is held.
template <u32 Self, bool Inline>
void start_jump(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<Self, at::ftCo_800C5240>(cpu, {gobj}) != 0) {
    // r3 is left alone here, so whatever this call returns is also the result of the check.
    call_from<Self, at::ftCo_800C5A50>(cpu, {gobj});
    return;
  }
  // The two instantiations differ in the threshold: the inline one tests against
  // dash_stick_threshold, while the other goes through ftCo_Jump_GetInput and so uses
  // stick_threshold.
  const u32 input = Inline ? jump_input(cpu, gobj_user_data(cpu, gobj), dash_stick_threshold)
                           : call_from<Self, at::ftCo_Jump_GetInput>(cpu, {gobj});
  if (input == kNoJump) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<Self, at::ftCo_KneeBend_Enter>(cpu, {gobj, input});
  cpu.regs.gpr[3] = 1;
}

// Unlike start_jump, a hammer check that returns 0 does not end the matter: input stays kNoJump
// and the C-stick test below still gets its turn. That test takes the fighter pointer, not the
// object.
void ftCo_800CB024(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800CB024;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  u32 input = kNoJump;
  if (call_from<self, at::ftCo_800C5240>(cpu, {gobj}) != 0) {
    if (call_from<self, at::ftCo_800C5A50>(cpu, {gobj}) != 0) {
      cpu.regs.gpr[3] = 1;
      return;
    }
  } else {
    input = call_from<self, at::ftCo_Jump_GetInput>(cpu, {gobj});
  }
  if (input == kNoJump) {
    if (call_from<self, at::ftCo_800DF910>(cpu, {fp}) == 0) {
      cpu.regs.gpr[3] = 0;
      return;
    }
    input = kCStick;
  }
  call_from<self, at::ftCo_KneeBend_Enter>(cpu, {gobj, input});
  cpu.regs.gpr[3] = 1;
}

// Takes the object in r3, a sound switch in r4 and the multiplier in f1. The multiplier is stored
// first because mul() reads it back from the fighter for each product.
void ftCo_800CB110(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800CB110;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], sound = r.gpr[4];
  const f64 k = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 vx = fp + f::self_vel, vy = vx + 4, vz = vx + 8;
  const auto mul = [&] { return f32_at(cpu, fp + launch_multiplier); };
  // Marks the launch frame: jump_physics skips its physics once, and ftCo_Jump_IASA holds back
  // some checks until this is nonzero.
  rt::write32(cpu, fp + launched, 0);
  store_f32(cpu, fp + launch_multiplier, k);
  store_f32(cpu, vx, ppc::fmuls(f32_at(cpu, vx), ppc::fmuls(f32_at(cpu, fp + f::attr_jump_ground_carry), mul())));
  store_f32(cpu, vy, ppc::fmuls(f32_at(cpu, vy), ft_common_f32(cpu, launch_v_factor)));
  store_f32(cpu, vz, 0.0);
  // Horizontal launch speed is the carried ground speed plus a share from the stick. With
  // multiplier 1, a carried 1.2 and a stick of 0.5 times 0.6 per unit give 1.5.
  f64 h = ppc::fmuls(mul(), ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::attr_jump_h_per_stick)));
  const u32 rise = rt::read32(cpu, fp + short_hop) != 0 ? f::attr_jump_v_short : f::attr_jump_v_full;
  store_f32(cpu, vy, ppc::fmuls(f32_at(cpu, fp + rise), mul()));
  h = ppc::fadds(f32_at(cpu, vx), h);
  const f64 m = ppc::fmuls(f32_at(cpu, fp + f::attr_jump_h_max), mul());
  // Caps the size of the speed and keeps its direction: with a cap of 1.4, 1.5 becomes 1.4 and
  // -1.5 becomes -1.4.
  if (fcmp_less(r, m, ppc::fabs(h))) h = fcmp_less(r, h, 0.0) ? ppc::fneg(m) : m;
  store_f32(cpu, vx, h);
  // Uses up the flick, so the push that led to this launch is not read as a fresh stick jump.
  rt::write8(cpu, fp + f::lstick_y_push_frames, kFlickUsed);
  // A zero switch skips both sounds; the velocities are already stored by then.
  if (sound == 0) return;
  const u32 sounds = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kind_sounds);
  call_from<self, at::ft_800881D8>(cpu, {fp, rt::read32(cpu, sounds + jump_sound), 127, 64});
  if (rt::read32(cpu, fp + f::attached_item_a) != 0) call_from<self, at::ft_PlaySFX>(cpu, {fp, kCarrySound, 127, 64});
}

// Stick times facing is positive when the stick points the way the fighter faces. With a threshold
// of 0.3, a stick of -0.5 gives a backward jump when facing is 1 and a forward one when facing is
// -1. A product of exactly -0.3 counts as backward.
void ftCo_Jump_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Jump_Enter;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  const f64 d = ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::facing_dir));
  const u32 state =
      fcmp_greater(r, d, ppc::fneg(ft_common_f32(cpu, backward_threshold))) ? kForwardJump : kBackwardJump;
  sc::change_motion_state<self>(cpu, gobj, state, 0);
  // The multiplier travels in f1, outside the argument list, so it is set right before the call,
  // after the state change that could overwrite the register.
  set_fpr(r, 1, 1.0);
  call_from<self, at::ftCo_800CB110>(cpu, {gobj, 1});
  // ftCo_800CB110 does not set this flag, so launching through that function alone leaves it as it
  // was.
  set_flag(cpu, fp, kGroundJump, true);
}

// Checks run in priority order, and the first that succeeds ends the callback. The flag is read
// again before each gated check, since a call in between may have changed it. On the launch frame
// only aerial_interrupts and ftCo_800CB870 are tried.
void ftCo_Jump_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Jump_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const auto rising = [&] { return rt::read32(cpu, fp + launched) != 0; };
  if (aerial_interrupts<self>(cpu, gobj)) return;
  if (rising() && call_from<self, at::ftCo_800CEE70>(cpu, {gobj}) != 0) return;
  if (rising() && call_from<self, at::ftQs_8011BA54>(cpu, {gobj}) != 0) return;
  if (call_from<self, at::ftCo_800CB870>(cpu, {gobj}) != 0) return;
  if (rising()) call_from<self, at::ftQs_8011BAD8>(cpu, {gobj});
}

// The launch frame keeps its velocities; the aerial physics from the next.
template <u32 Self>
void jump_physics(Cpu& cpu) {
  // The first call after a launch only turns the flag from 0 to 1; later calls run the physics.
  // Both instantiations share that flag, so whichever runs first uses up the skipped frame.
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + launched) == 0) {
    rt::write32(cpu, fp + launched, 1);
    return;
  }
  call_from<Self, c::ft_80084DB0>(cpu, {gobj});
}

// The return kind has to match the function: r3 for the input checks, which leave a result there,
// and none for the launch and the state callbacks.
constexpr game::Port kPorts[] = {
    {at::ftCo_Jump_GetInput, ftCo_Jump_GetInput, rt::return_kind::r3},
    {at::ftCo_Jump_CheckInput, start_jump<at::ftCo_Jump_CheckInput, false>, rt::return_kind::r3},
    {at::fn_800CAF78, start_jump<at::fn_800CAF78, true>, rt::return_kind::r3},
    {at::ftCo_800CB024, ftCo_800CB024, rt::return_kind::r3},
    {at::ftCo_800CB110, ftCo_800CB110, rt::return_kind::none},
    {at::ftCo_Jump_Enter, ftCo_Jump_Enter, rt::return_kind::none},
    {at::ftCo_Jump_Anim, sc::on_animation_end<at::ftCo_Jump_Anim, c::ftCo_Fall_Enter>, rt::return_kind::none},
    {at::ftCo_Jump_IASA, ftCo_Jump_IASA, rt::return_kind::none},
    {at::ftCo_Jump_Phys_Inner, jump_physics<at::ftCo_Jump_Phys_Inner>, rt::return_kind::none},
    {at::ftCo_Jump_Phys, jump_physics<at::ftCo_Jump_Phys>, rt::return_kind::none},
    {at::ftCo_Jump_Coll, sc::forward_with<at::ftCo_Jump_Coll, c::ft_800835B0, c::ftCo_80096CC8, c::ft_80082B1C>,
     rt::return_kind::none},
};
// An entry out of address order stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Jump
