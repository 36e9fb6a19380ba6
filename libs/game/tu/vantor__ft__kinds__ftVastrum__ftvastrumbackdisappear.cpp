// The first boss kind's back-disappear, hover-before-the-grab, grab, fail
// and cancel states: the continuation after vanishing, the hover over the
// nearest opponent, the armed grab and its catch, and the float home that
// lets a held fighter go.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/boss_chase.h"
#include "game/shared/boss_motion.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_convert.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumbackdisappear {
namespace {

namespace at {
// Carries the boss from vanishing through the hover and the grab to one of its outcomes. The
// disappear state ends by calling a stored entry; the hover, state 373, counts down while steering
// beside the nearest opponent and then starts the grab, state 374. The grab hands its catch
// callback to the common grab code: a catch leads to ftVt_MS_375_80154C78, and an animation that
// ends without one leads to ftVt_MS_378_80154CF8. The fail and cancel states both aim for the home
// point, and cancel also releases the held fighter on a timer. The states communicate through the
// fighter record, where holding, release_timer and release_pending follow a capture.
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftCommon_8007E2D0 = 0x8007E2D0;
constexpr u32 ft_80085134 = 0x80085134;
constexpr u32 ftVt_MS_389_80151018 = 0x80151018;
constexpr u32 ftVt_BackDisappear_Anim = 0x80154230;
constexpr u32 ftVt_BackDisappear_IASA = 0x80154278;
constexpr u32 ftVt_BackDisappear_Phys = 0x801542BC;
constexpr u32 ftVt_BackDisappear_Coll = 0x801542DC;
constexpr u32 ftVt_MS_372_801542E0 = 0x801542E0;
constexpr u32 ftVt_Wait1_1_Anim = 0x80154360;
constexpr u32 ftVt_Wait1_1_IASA = 0x801543E8;
constexpr u32 ftVt_Wait1_1_Phys = 0x8015442C;
constexpr u32 ftVt_Wait1_1_Coll = 0x8015459C;
constexpr u32 ftVt_MS_373_801545A0 = 0x801545A0;
constexpr u32 ftVt_Grab_Anim = 0x80154620;
constexpr u32 ftVt_Grab_IASA = 0x80154670;
constexpr u32 ftVt_Grab_Phys = 0x801546B4;
constexpr u32 ftVt_Grab_Coll = 0x801546D4;
constexpr u32 ftVt_MS_374_801546D8 = 0x801546D8;
constexpr u32 ftVt_Fail_Anim = 0x80154758;
constexpr u32 ftVt_Fail_IASA = 0x80154794;
constexpr u32 ftVt_Fail_Phys = 0x801547D8;
constexpr u32 ftVt_Fail_Coll = 0x80154838;
constexpr u32 ftVt_MS_381_8015483C = 0x8015483C;
constexpr u32 ftVt_Cancel_Anim = 0x801548D8;
constexpr u32 ftVt_Cancel_IASA = 0x80154964;
constexpr u32 ftVt_Cancel_Phys = 0x801549A8;
constexpr u32 ftVt_Cancel_Coll = 0x80154A08;
constexpr u32 ftVt_MS_375_80154A2C = 0x80154A2C;
constexpr u32 ftVt_MS_375_80154C78 = 0x80154C78;
constexpr u32 ftVt_MS_378_80154CF8 = 0x80154CF8;
constexpr u32 ftVt_MS_388_80155A58 = 0x80155A58;
constexpr u32 ftVt_CaptureWaitVastrum_80155D1C = 0x80155D1C;
}  // namespace at

namespace va = vastrum_attributes;
namespace bf = boss_fighter;

constexpr u32 kHoverState = 373;
constexpr u32 kGrabState = 374;
constexpr u32 kCancelState = 375;
constexpr u32 kFailState = 381;
// The grab's halfword for the common grab code, and its armed bit.
constexpr u32 kGrabKind = 0x80;
// One bit of a shared flag byte, which is why the catch clears it by mask and does not store a
// whole byte.
constexpr u8 kGrabArmed = 0x02;

// Once vanished, the attack stored by the entry takes over.
void ftVt_BackDisappear_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  // The address was put here by ftVt_MS_371_801541C8 from its r4. It is called with just the
  // object as argument and without a test, so whoever starts the disappear state must supply a
  // callable entry that needs nothing else.
  const u32 next = rt::read32(cpu, gobj_user_data(cpu, gobj) + bf::continuation);
  set_args(cpu, {gobj});
  call_pointer_from<kBody>(cpu, next);
}

// The hover picks up at the frame the last animation reached, with no
// first animation step.
void ftVt_MS_372_801542E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  // The current animation frame is read from the fighter before the change and passed as the start
  // frame of the hover.
  state_callbacks::change_motion_state<kBody>(cpu, gobj, kHoverState, 0, f32_at(cpu, fp + fighter::anim_frame));
  call_with_floats(cpu, at::ftAnim_SetAnimRate, {gobj}, {f32_at(cpu, attributes + va::hover_rate)});
  // The length is a float attribute but the countdown is an integer, so the fraction is dropped:
  // 60.9 becomes 60.
  rt::write32(cpu, fp + bf::state_var2, u32(ppc::truncate_to_i32(f32_at(cpu, attributes + va::hover_length))));
}

// The grab starts on the callback that takes the countdown from 1; the
// hover loops its animation meanwhile (and the animation test then looks
// at the grab's).
void ftVt_Wait1_1_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The old value is tested after the lowered one is stored. A length of 3 is seen as 3, 2 and 1,
  // so the third call starts the grab. The length must be at least 1 after truncation: 0 would
  // wrap to 0xFFFFFFFF and miss the test for 1.
  const u32 left = rt::read32(cpu, fp + bf::state_var2);
  rt::write32(cpu, fp + bf::state_var2, left - 1);
  if (left == 1) {
    // The hover set its own animation rate, so the normal rate of 1.0 is put back before the grab
    // begins.
    call_with_floats(cpu, at::ftAnim_SetAnimRate, {gobj}, {1.0});
    call_from<kBody, at::ftVt_MS_373_801545A0>(cpu, {gobj});
  }
  // Looping enters the state directly and not through ftVt_MS_372_801542E0, so the countdown is
  // not reloaded and the hover's total length does not depend on how often the animation repeats.
  if (state_callbacks::animation_ended<kBody>(cpu, gobj)) boss_states::enter_and_prime(cpu, gobj, kHoverState);
}

void ftVt_Wait1_1_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The steering gets two scratch vectors, at sp + 0x08 and sp + 0x14. They lie 12 bytes apart,
  // room for three floats each.
  const u32 sp = frame.locals() - 8;
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  call_from<kBody, at::ft_80085134>(cpu, {gobj});
  // The last three arguments are addresses inside the attribute block, not the values stored
  // there.
  boss_chase::steer_beside_nearest_opponent(cpu, gobj, fp, sp + 0x08, sp + 0x14, attributes + va::hover_offset,
                                            attributes + va::snap_radius, attributes + va::approach_factor);
}

void ftVt_MS_373_801545A0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  boss_states::enter_and_prime(cpu, gobj, kGrabState);
  // Registers the grab for this state. The third argument is the guest address of the catch below,
  // which must therefore keep its row in the port table; the fifth is another callback address.
  call_from<kBody, at::ftCommon_8007E2D0>(cpu, {fp, kGrabKind, at::ftVt_MS_375_80154A2C, 0, at::ftVt_MS_388_80155A58});
  // Every grab starts with nobody held; the catch sets this to 1, and the cancel state's release
  // sets it back to 0.
  rt::write32(cpu, fp + bf::holding, 0);
}

// A grab that catches nobody heads home.
void ftVt_Grab_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  // The stop works on the fighter record, while the call after it takes the object, so the two
  // arguments are not interchangeable.
  boss_motion::stop_z_first(cpu, gobj_user_data(cpu, gobj));
  call_from<kBody, at::ftVt_MS_378_80154CF8>(cpu, {gobj});
}

// Enters the fail state and makes the home point its target, which the shared approach physics
// then works with. No release timer is set, in contrast to the cancel entry below.
void ftVt_MS_374_801546D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  boss_states::enter_and_prime(cpu, gobj, kFailState);
  boss_motion::target_attribute_point(cpu, fp, attributes + va::home_point);
}

// The fighter broke free: float home, let go once the delay has run out.
void ftVt_MS_381_8015483C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  boss_states::enter_and_prime(cpu, gobj, kCancelState);
  // The delay is copied as a raw word and later read as a float, so this attribute has to be
  // stored as a float, not as a whole number like the crush's countdowns.
  rt::write32(cpu, fp + bf::release_timer, rt::read32(cpu, attributes + va::cancel_delay));
  rt::write32(cpu, fp + bf::release_pending, 1);
  // All three velocity components are cleared, so the float home starts from rest instead of
  // adding to the motion of the state before.
  store_f32(cpu, fp + fighter::self_vel, 0.0);
  store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
  store_f32(cpu, fp + fighter::self_vel + 8, 0.0);
  boss_motion::target_attribute_point(cpu, fp, attributes + va::home_point);
}

// The release comes before the animation test, once. No fighter is let go
// when the boss holds none.
void ftVt_Cancel_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The timer drops before it is tested: a delay of 3.0 leaves 2.0, 1.0 and then 0.0, and the
  // third call releases. A delay of 1.0 or less releases on the first call.
  store_f32(cpu, fp + bf::release_timer, ppc::fsubs(f32_at(cpu, fp + bf::release_timer), 1.0));
  // The timer goes on falling below zero, so its test stays true on later calls; release_pending
  // is what limits the release to one.
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + bf::release_timer), 0.0) &&
      rt::read32(cpu, fp + bf::release_pending) != 0) {
    const u32 held = rt::read32(cpu, fp + fighter::grab_holder);
    if (held != 0) call_from<kBody, at::ftVt_CaptureWaitVastrum_80155D1C>(cpu, {held});
    // Both flags are cleared even when there was no one to let go, so an empty release also counts
    // as done and is not tried again.
    rt::write32(cpu, fp + bf::holding, 0);
    rt::write32(cpu, fp + bf::release_pending, 0);
  }
  // This test is independent of the release, so one call can both let the fighter go and move the
  // boss on to its next state.
  if (state_callbacks::animation_ended<kBody>(cpu, gobj)) call_from<kBody, at::ftVt_MS_389_80151018>(cpu, {gobj});
}

// The catch: the boss stops, holds, disarms the grab and carries the fighter
// off.
void ftVt_MS_375_80154A2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  boss_motion::stop_z_first(cpu, fp);
  rt::write32(cpu, fp + bf::holding, 1);
  // The other bits of the byte are kept: 0x83 would become 0x81.
  clear_byte_bits(cpu, fp + bf::grab_flags, kGrabArmed);
  // This comes last because it passes control on; by then the boss is at rest, marked as holding,
  // and its grab is disarmed.
  call_from<kBody, at::ftVt_MS_375_80154C78>(cpu, {gobj});
}

// Fail and cancel share their approach physics but differ in the collision slot: fail has an empty
// port there, while cancel uses stop_at_target.
constexpr game::Port kPorts[] = {
    {at::ftVt_BackDisappear_Anim, ftVt_BackDisappear_Anim, rt::return_kind::none},
    {at::ftVt_BackDisappear_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_BackDisappear_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_BackDisappear_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_372_801542E0, ftVt_MS_372_801542E0, rt::return_kind::none},
    {at::ftVt_Wait1_1_Anim, ftVt_Wait1_1_Anim, rt::return_kind::none},
    {at::ftVt_Wait1_1_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_Wait1_1_Phys, ftVt_Wait1_1_Phys, rt::return_kind::none},
    {at::ftVt_Wait1_1_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_373_801545A0, ftVt_MS_373_801545A0, rt::return_kind::none},
    {at::ftVt_Grab_Anim, ftVt_Grab_Anim, rt::return_kind::none},
    {at::ftVt_Grab_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_Grab_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_Grab_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_374_801546D8, ftVt_MS_374_801546D8, rt::return_kind::none},
    {at::ftVt_Fail_Anim, boss_states::vastrum_action_end, rt::return_kind::none},
    {at::ftVt_Fail_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_Fail_Phys, boss_states::vastrum_approach_physics, rt::return_kind::none},
    {at::ftVt_Fail_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_381_8015483C, ftVt_MS_381_8015483C, rt::return_kind::none},
    {at::ftVt_Cancel_Anim, ftVt_Cancel_Anim, rt::return_kind::none},
    {at::ftVt_Cancel_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_Cancel_Phys, boss_states::vastrum_approach_physics, rt::return_kind::none},
    {at::ftVt_Cancel_Coll, boss_states::stop_at_target, rt::return_kind::none},
    {at::ftVt_MS_375_80154A2C, ftVt_MS_375_80154A2C, rt::return_kind::none},
};
// Callbacks and entries are mixed in the table because it follows addresses, so a new port goes in
// by its address and not beside the state it belongs to.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumbackdisappear
