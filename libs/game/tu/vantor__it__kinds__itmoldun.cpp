// The creature that leaps out of sight and drops back from the top of the
// screen at its drop scale, through the whole stage, with a camera quake;
// dust puffs follow the leap.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/creature_unit_steps.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_result_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itmoldun {
namespace {

namespace at {
// Runs the creature through three states, entered in the order 2, 0, 1. The setup copies the
// kind's attributes into the item and enters state 2, whose landing step is given it_802C9E44;
// that leads to state 0, where the leap rises once the script sets kLeaping. Passing the top of
// the blast zone enters state 1, which hides the creature, counts down a delay and then drops it
// until it is below the bottom. The script variables carry the progress between the callbacks, and
// a hook set in state 0 makes the dust.
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 Camera_StopQuake = 0x80031044;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_802C9D40 = 0x802C9D40;
constexpr u32 it_802C9DFC = 0x802C9DFC;
constexpr u32 itMoldun_Logic2_Destroyed = 0x802C9E00;
constexpr u32 it_802C9E24 = 0x802C9E24;
constexpr u32 it_802C9E44 = 0x802C9E44;
constexpr u32 it_802C9E8C = 0x802C9E8C;
constexpr u32 itMoldun_UnkMotion0_Anim = 0x802C9EF0;
constexpr u32 itMoldun_UnkMotion0_Phys = 0x802C9F74;
constexpr u32 itMoldun_UnkMotion0_Coll = 0x802C9FBC;
constexpr u32 it_802CA014 = 0x802CA014;
constexpr u32 it_802CA074 = 0x802CA074;
constexpr u32 itMoldun_UnkMotion1_Anim = 0x802CA198;
constexpr u32 itMoldun_UnkMotion1_Phys = 0x802CA318;
constexpr u32 itMoldun_UnkMotion1_Coll = 0x802CA31C;
constexpr u32 it_802CA324 = 0x802CA324;
constexpr u32 itMoldun_UnkMotion2_Anim = 0x802CA388;
constexpr u32 itMoldun_UnkMotion2_Phys = 0x802CA3AC;
constexpr u32 itMoldun_UnkMotion2_Coll = 0x802CA3CC;
constexpr u32 it_802CA3F4 = 0x802CA3F4;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randf = 0x80380528;
}  // namespace at

namespace it = item;

namespace var {
// Working copies in the item, filled by the setup. drop_delay and dust_timer are counted down
// there, which leaves the attributes untouched as the source for reloading.
constexpr u32 rise_speed = 0xE34;         // f32
constexpr u32 drop_speed = 0xE38;         // f32
constexpr u32 drop_scale = 0xE3C;         // f32
constexpr u32 drop_delay = 0xE40;         // s32
constexpr u32 dust_timer = 0xE44;         // s32
constexpr u32 dust_spread_whole = 0xE48;  // s32
}  // namespace var

namespace attr {
// Offsets into the block that kind_attrs returns; the block is only read here.
constexpr u32 start_scale = 0x00;
constexpr u32 rise_speed = 0x04;
constexpr u32 drop_speed = 0x08;
constexpr u32 drop_scale = 0x0C;
constexpr u32 drop_delay = 0x10;
constexpr u32 dust_period = 0x14;
constexpr u32 dust_spread = 0x18;
}  // namespace attr

// The script variables: 0 marks the drop under way, 1 the leap, 2 is set
// until the leap's first frame.
constexpr u32 kDropping = it::xDAC, kLeaping = it::xDB0, kLeapPending = it::xDB4;

// One byte with two writers: the setup turns on bit 0x10 and the landing replaces the low four
// bits.
constexpr u32 kFlagsByte = it::blast_sides_byte;
constexpr u32 kAppearSound = 10019, kDropSound = 10020, kVolume = 127, kPan = 64;
constexpr u32 kDust = 1029, kLandingQuake = 3, kDropQuake = 2;
constexpr u32 kJointHidden = 0x10;
constexpr u32 kFrameSetup = 32, kFrameLanding = 32, kFrameSmall = 24, kFrameDrop = 48, kFramePuff = 40;
constexpr u32 kStepFrame = 8;
// Offsets from guest r1 for three-float vectors. Each needs 12 bytes inside the frame of its
// caller: 0x10 to 0x1B or 0x08 to 0x13 in the 48-byte drop frame, 0x10 to 0x1B in the 40-byte puff
// frame.
constexpr u32 kPuffPos = 0x10, kEntryScale = 0x10, kAgainScale = 0x08;

// The unit's copy of the joint header's texts; the scale setter checks the
// joint at its line 760 and the vector at 761.
constexpr JointHeaderTexts kJointTexts{0x804D55C0, 0x804D55C8, 0};
constexpr u32 kScaleLine = 760, kScaleVectorLine = 761, kScaleVectorText = 0x803F7AD8;

// vector is a guest address and not a value, so the caller must have stored the three floats there
// first.
void set_root_scale(Cpu& cpu, u32 root, u32 vector) {
  set_joint_vector3<kBody, 0, 0>(cpu, kJointTexts, root, tul_jobj::scale, vector, kScaleLine, kScaleVectorLine,
                                 kScaleVectorText);
}

// drop_scale into z, y, then x of the frame's vector, then onto the root.
void apply_drop_scale(Cpu& cpu, u32 ip, u32 root, u32 vector) {
  // The same value goes to the three axes, so the creature keeps its proportions.
  const f64 s = f32_at(cpu, ip + var::drop_scale);
  store_f32(cpu, vector + 8, s);
  store_f32(cpu, vector + 4, s);
  store_f32(cpu, vector, s);
  set_root_scale(cpu, root, vector);
}

void it_802C9D40(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameSetup);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + var::rise_speed, f32_at(cpu, attrs + attr::rise_speed));
  store_f32(cpu, ip + var::drop_speed, f32_at(cpu, attrs + attr::drop_speed));
  store_f32(cpu, ip + var::drop_scale, f32_at(cpu, attrs + attr::drop_scale));
  set_word(cpu, ip + var::drop_delay, word(cpu, attrs + attr::drop_delay));
  // Starts at a full period, so the first puff comes that many leap frames after the script starts
  // the leap.
  set_word(cpu, ip + var::dust_timer, word(cpu, attrs + attr::dust_period));
  set_word(cpu, ip + var::dust_spread_whole,
           u32(float_to_int<at::it_802C9D40>(cpu, 0, f32_at(cpu, attrs + attr::dust_spread))));
  // OR keeps the other seven bits. The landing masks with 0xF0, so this bit outlasts it.
  rt::write8(cpu, ip + kFlagsByte, u8(rt::read8(cpu, ip + kFlagsByte) | 0x10));
  set_word(cpu, ip + kDropping, 0);
  set_word(cpu, ip + kLeaping, 0);
  // Starts at 1 and is cleared on the first frame that finds kLeaping set.
  set_word(cpu, ip + kLeapPending, 1);
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::start_scale)});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kAppearSound, kVolume, kPan});
  // Entering state 2 comes last, when the variables and the starting scale are already set.
  call_from<kBody, at::it_802CA324>(cpu, {gobj});
}

void itMoldun_Logic2_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStepFrame);
  // Stops the quake that the drop asks for; the landing asks for a different one, kLandingQuake,
  // which is not named here.
  call_from<kBody, at::Camera_StopQuake>(cpu, {kDropQuake});
}

// The landing: the blast-zone sides byte set to 14 (its high bits kept),
// stopped, then the leap's state.
void it_802C9E44(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameLanding);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // With 0x11 in the byte, the mask leaves 0x10 and the result is 0x1E.
  rt::write8(cpu, ip + kFlagsByte, u8((rt::read8(cpu, ip + kFlagsByte) & 0xF0) | 0x0E));
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  call_from<kBody, at::it_802C9E8C>(cpu, {gobj});
}

void it_802C9E8C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameSmall);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 0);
  // Hooks in it_802CA014, which counts down to the next dust puff.
  set_word(cpu, ip + it::state_hooks, at::it_802CA014);
  call_from<kBody, at::Camera_RequestQuake>(cpu, {kLandingQuake, 0});
}

// The leap rises at rise_speed once the script starts it; above the blast
// zone's top the drop begins.
void itMoldun_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameSmall);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + kLeaping) != 0) {
    // Written anew on each leap frame, so the rise keeps one speed instead of slowing down.
    store_f32(cpu, ip + it::vel + 4, f32_at(cpu, ip + var::rise_speed));
    call_from<kBody, at::it_802762BC>(cpu, {ip});
    if (word(cpu, ip + kLeapPending) != 0) set_word(cpu, ip + kLeapPending, 0);
  }
  // The height is tested whether or not the leap has begun.
  const f64 top = call_float_function(cpu, at::Stage_GetBlastZoneTopOffset, {});
  // Strictly greater: at exactly the top the creature stays in this state for another frame.
  if (fcmp_greater(cpu.regs, f32_at(cpu, ip + it::pos + 4), top)) call_from<kBody, at::it_802CA074>(cpu, {gobj});
  // Zero even when state 1 has just been entered, because the creature still has its drop to do;
  // state 1 returns 1 when it is done.
  cpu.regs.gpr[3] = 0;
}

void itMoldun_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStepFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Falls only before the leap and in collision mode 1. During the leap, gravity would work
  // against rise_speed.
  if (word(cpu, ip + kLeaping) == 0 && word(cpu, ip + it::coll_mode) == 1) item_shared::fall_by_attributes(cpu, gobj);
}

void itMoldun_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStepFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // No collision step is run during the leap, so floors and ceilings do not stop the rise.
  if (word(cpu, ip + kLeaping) == 0) {
    // The mode picks the collision step, but both are handed the same callback, which the table
    // binds to returns_at_once.
    if (word(cpu, ip + it::coll_mode) == 1)
      call_from<kBody, at::it_8026E15C>(cpu, {gobj, at::it_802C9DFC});
    else
      call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_802C9DFC});
  }
  cpu.regs.gpr[3] = 0;
}

void it_802CA014(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameSmall);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The countdown stands still until the script starts the leap.
  if (word(cpu, ip + kLeaping) == 0) return;
  // With a period of 3 the timer goes 2, 1, 0; the third frame makes a puff and reloads 3. The
  // test is for exactly zero, so the period must be at least 1: from 0 the word would wrap to
  // 0xFFFFFFFF.
  set_word(cpu, ip + var::dust_timer, word(cpu, ip + var::dust_timer) - 1);
  if (word(cpu, ip + var::dust_timer) != 0) return;
  call_from<kBody, at::it_802CA3F4>(cpu, {gobj});
  set_word(cpu, ip + var::dust_timer, word(cpu, item::kind_attrs(cpu, ip) + attr::dust_period));
}

// Out of sight at the drop scale, stopped vertically.
void it_802CA074(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameDrop);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  // Hidden first, so the change of state and scale is not seen.
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {root, kJointHidden});
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 1);
  // Clears what is left of rise_speed, or the hidden creature would go on climbing through the
  // wait.
  store_f32(cpu, ip + it::vel + 4, 0.0);
  // Follows the state entry, as it does after the re-entry in the animation callback; keep the two
  // in step.
  apply_drop_scale(cpu, ip, root, cpu.regs.gpr[1] + kEntryScale);
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kDropSound, kVolume, kPan});
}

// The wait, then the drop from the blast zone's top; below its bottom the
// item is done. Each end of the animation enters the state again.
void itMoldun_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameDrop);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  // Three cases: already dropping, delay used up, or still waiting. Only the first can end the
  // item.
  if (word(cpu, ip + kDropping) != 0) {
    const f64 bottom = call_float_function(cpu, at::Stage_GetBlastZoneBottomOffset, {});
    if (fcmp_greater(cpu.regs, bottom, f32_at(cpu, ip + it::pos + 4))) {
      // Returns at once, so the animation is neither stepped nor started again for an item that is
      // done.
      cpu.regs.gpr[3] = 1;
      return;
    }
  } else if (i32(word(cpu, ip + var::drop_delay)) < 1) {
    // The signed test means a delay of 0 or less drops on the first call. A delay of 3 is counted
    // to 2, 1 and 0 by three calls, and the fourth starts the drop.
    set_word(cpu, ip + kDropping, 1);
    call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {root, kJointHidden});
    // Only the height is changed; x and z stay where the leap left them.
    store_f32(cpu, ip + it::pos + 4, call_float_function(cpu, at::Stage_GetBlastZoneTopOffset, {}));
    // Stored with its sign unchanged, so the attribute must be negative for the creature to go
    // down. The state's physics row does nothing, so no gravity is added.
    store_f32(cpu, ip + it::vel + 4, f32_at(cpu, ip + var::drop_speed));
    call_from<kBody, at::Camera_RequestQuake>(cpu, {kDropQuake, 0});
  } else {
    set_word(cpu, ip + var::drop_delay, word(cpu, ip + var::drop_delay) - 1);
  }
  // Also reached while waiting, so the animation keeps running and restarting while the creature
  // is hidden.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    // Neither drop_delay nor the height is reset here, so a new round of the animation does not
    // begin the wait or the drop again.
    creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 1);
    apply_drop_scale(cpu, ip, root, cpu.regs.gpr[1] + kAgainScale);
  }
  cpu.regs.gpr[3] = 0;
}

// One jittered offset of the dust: 2s r - s, s the spread, r a draw in [0, 1).
f64 dust_offset(Cpu& cpu, u32 attrs, u32 k) {
  const f64 r = call_float_function(cpu, at::TUL_Randf, {}, k);
  const f64 s = f32_at(cpu, attrs + attr::dust_spread);
  // With s = 4, a draw of 0 gives -4, 0.5 gives 0 and 0.75 gives 2; +4 itself is not reached.
  // fmsubs rounds once, after the subtraction, so a separate multiply and subtract could differ in
  // the last bit.
  return ppc::fmsubs(ppc::fmuls(2.0, s), r, s);
}

void it_802CA3F4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFramePuff);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const u32 at_pos = cpu.regs.gpr[1] + kPuffPos;
  // Works on a copy in the guest frame, so the jitter moves the puff and not the creature.
  copy_words(cpu, at_pos, ip + it::pos, 12);
  // x takes the first draw and y the second; swapping them would change where the puffs land for
  // the same random sequence. z is passed on without jitter.
  const f64 dx = dust_offset(cpu, attrs, 0);
  store_f32(cpu, at_pos, ppc::fadds(f32_at(cpu, at_pos), dx));
  const f64 dy = dust_offset(cpu, attrs, 1);
  store_f32(cpu, at_pos + 4, ppc::fadds(f32_at(cpu, at_pos + 4), dy));
  // The PowerPC convention for variadic calls uses a condition bit to say whether float registers
  // hold arguments; here only words are passed.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {kDust, gobj, at_pos});
}

namespace rk = rt::return_kind;

// State 1 has an empty physics row and a collision row that returns zero, which is why the drop
// passes through the stage.
constexpr Port kPorts[] = {
    {at::it_802C9D40, it_802C9D40, rk::none},
    {at::it_802C9DFC, creature::returns_at_once, rk::none},
    {at::itMoldun_Logic2_Destroyed, itMoldun_Logic2_Destroyed, rk::none},
    {at::it_802C9E24, creature::forget_departing, rk::none},
    {at::it_802C9E44, it_802C9E44, rk::none},
    {at::it_802C9E8C, it_802C9E8C, rk::none},
    {at::itMoldun_UnkMotion0_Anim, itMoldun_UnkMotion0_Anim, rk::r3},
    {at::itMoldun_UnkMotion0_Phys, itMoldun_UnkMotion0_Phys, rk::none},
    {at::itMoldun_UnkMotion0_Coll, itMoldun_UnkMotion0_Coll, rk::r3},
    {at::it_802CA014, it_802CA014, rk::none},
    {at::it_802CA074, it_802CA074, rk::none},
    {at::itMoldun_UnkMotion1_Anim, itMoldun_UnkMotion1_Anim, rk::r3},
    {at::itMoldun_UnkMotion1_Phys, creature::returns_at_once, rk::none},
    {at::itMoldun_UnkMotion1_Coll, creature::returns_zero, rk::r3},
    {at::it_802CA324, creature::airborne_enter_state_pausing_effects<2>, rk::none},
    {at::itMoldun_UnkMotion2_Anim, creature::grow_in, rk::r3},
    {at::itMoldun_UnkMotion2_Phys, creature::falling_step, rk::none},
    {at::itMoldun_UnkMotion2_Coll, creature::release_landing_step<at::it_802C9E44>, rk::r3},
    {at::it_802CA3F4, it_802CA3F4, rk::none},
};
// Holds the rows to address order, which here also follows the order of the functions above.
static_assert(ascending(kPorts));

}  // namespace

// Installs the local functions and the shared callbacks together, since they refer to each other
// by guest address.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itmoldun
