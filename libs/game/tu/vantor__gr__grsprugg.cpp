// The stage sprugg: its set-up, two animated scenery objects, the platform
// that spins when the lurker strikes it, the lurker that surfaces at one of
// six slots and attacks, and the second model that moves with the lurker.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_convert.h"
#include "rt/call_adapters.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grsprugg {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 ftLib_StartRumbleAll = 0x80086C9C;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C53EC = 0x801C53EC;
constexpr u32 Ground_801C5440 = 0x801C5440;
constexpr u32 Ground_801C5544 = 0x801C5544;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grSprugg_OnDemoInit = 0x801FDFF8;
constexpr u32 grSprugg_OnInit = 0x801FDFFC;
constexpr u32 grSprugg_OnLoad = 0x801FE094;
constexpr u32 grSprugg_OnStart = 0x801FE098;
constexpr u32 grSprugg_801FE0BC = 0x801FE0BC;
constexpr u32 grSprugg_801FE0C4 = 0x801FE0C4;
constexpr u32 stageGObj0_OnInit = 0x801FE1B0;
constexpr u32 grSprugg_801FE1DC = 0x801FE1DC;
constexpr u32 grSprugg_801FE1E4 = 0x801FE1E4;
constexpr u32 grSprugg_801FE1E8 = 0x801FE1E8;
constexpr u32 grSprugg_801FE1EC = 0x801FE1EC;
constexpr u32 grSprugg_801FE2C8 = 0x801FE2C8;
constexpr u32 grSprugg_801FE2D0 = 0x801FE2D0;
constexpr u32 grSprugg_801FE35C = 0x801FE35C;
constexpr u32 grSprugg_801FE360 = 0x801FE360;
constexpr u32 grSprugg_801FE3A4 = 0x801FE3A4;
constexpr u32 grSprugg_801FE3AC = 0x801FE3AC;
constexpr u32 grSprugg_801FE3B0 = 0x801FE3B0;
constexpr u32 grSprugg_801FE3B4 = 0x801FE3B4;
constexpr u32 grSprugg_801FE438 = 0x801FE438;
constexpr u32 grSprugg_801FE440 = 0x801FE440;
constexpr u32 grSprugg_801FE6D4 = 0x801FE6D4;
constexpr u32 grSprugg_801FE6D8 = 0x801FE6D8;
constexpr u32 grSprugg_801FE818 = 0x801FE818;
constexpr u32 grSprugg_801FE9F8 = 0x801FE9F8;
constexpr u32 grSprugg_801FEA00 = 0x801FEA00;
constexpr u32 grSprugg_801FEE54 = 0x801FEE54;
constexpr u32 grSprugg_801FF068 = 0x801FF068;
constexpr u32 grSprugg_801FF0E0 = 0x801FF0E0;
constexpr u32 grSprugg_801FF14C = 0x801FF14C;
constexpr u32 grSprugg_801FF150 = 0x801FF150;
constexpr u32 grSprugg_OnTouchLine = 0x801FF154;
constexpr u32 grSprugg_OnCheckShadowRender = 0x801FF15C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 grSp_803B8278 = 0x803B8278;  // the platform's shake position
constexpr u32 grSp_StageCallbacks = 0x803E4C9C;
constexpr u32 lbl_803E4D40 = 0x803E4D40;  // the failed-creation report
constexpr u32 lbl_803E4D64 = 0x803E4D64;  // the unit's file name
constexpr u32 lbl_803E4D70 = 0x803E4D70;  // the second model's animation report
constexpr u32 lbl_803E4D8C = 0x803E4D8C;  // the spin trigger's position report
constexpr u32 lbl_804D4770 = 0x804D4770;  // the joint header's file name
constexpr u32 lbl_804D4778 = 0x804D4778;  // a null joint
constexpr u32 TUL_PadMasterStatus_pad1_buttons = 0x804C1FF8;
constexpr u32 yakumono_param = 0x804D6A08;
constexpr u32 grSp_804D6A0C = 0x804D6A0C;
}  // namespace at

// The stage parameter block.
namespace param {
// The hold bounds, the slow-down length and the two delay fields are read as integers and count
// frames. The two speeds and the slot positions are read as single floats, the speeds in degrees
// per frame.
constexpr u32 spin_hold_a = 0x00, spin_hold_b = 0x04, spin_decel_frames = 0x08;
constexpr u32 spin_speed_min = 0x0C, spin_speed_max = 0x10;
// The slot positions are six consecutive floats from 0x1C, so slot 5 is read at 0x30.
constexpr u32 lurker_delay_base = 0x14, lurker_delay_range = 0x18, lurker_slot_x = 0x1C;
constexpr u32 kSlots = 6;
}  // namespace param

// The second model's Ground fields, written by the lurker.
namespace second {
constexpr u32 anim_set = 0xC4, anim = 0xC5;
}  // namespace second

// The rotating platform's Ground fields.
namespace spin {
// State 0 is at rest and 1 is spinning. anim_on is 1 from the start of the spin animation until
// its end has been handled.
constexpr u32 state = 0xC4, anim_on = 0xC5;                   // u8
// A dir of 0 means no spin is pending or running, and it is what lets a new trigger in. Speed and
// decel carry the same sign, so subtracting decel moves speed towards zero from either side.
constexpr u32 dir = 0xC8, speed = 0xCC, decel = 0xD0;         // f32
// Frames left at full speed before the slow-down begins.
constexpr u32 hold = 0xD4;                                    // s32
constexpr u32 kTurnPart = 0, kAnimPart = 18, kIdlePart = 13;  // model parts
}  // namespace spin

// The lurker's Ground fields.
namespace lurker {
// States run 0 waiting, 1 appearing, 2 idling, 3 attacking, 4 leaving, then back to 0. pick_any
// set to 1 lets the next surfacing use a slot other than the two extremes.
constexpr u32 state = 0xC4, anim = 0xC5, slot = 0xC6, min_slot = 0xC7, max_slot = 0xC8, pick_any = 0xC9;
// Side is a float, 0.0 or 1.0, and is added to 5 to get the attack animation. The timer counts
// down while waiting and up while idling and attacking.
constexpr u32 side = 0xCC, timer = 0xD0, joint_a = 0xD4, joint_b = 0xD8;
constexpr u32 kPartA = 31, kPartB = 47;
}  // namespace lurker

// Map object numbers, used both to create the objects and to look them up later.
constexpr u32 kPlatform = 3, kLurker = 4, kSecondModel = 1;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;
constexpr u32 kAnimKinds = 7;
constexpr u32 kPadButton = 0x100;
constexpr u32 kAnimationCount = 7;
constexpr u32 kLineSetScale = 760, kLineSetX = 932, kLineAddRotZ = 1053;
constexpr u32 kSpinTriggered = 420005, kSpinStarts = 420007;
constexpr u32 kIdleCue = 420000, kAppear = 420001, kLeave = 420002, kAttackCue = 420003, kIdle2Cue = 420004;
constexpr u32 kSurfaceSound = 420008;
constexpr u32 kRumbleKind = 12;
constexpr f64 kPi = 3.1415927410125732;  // the single 0x40490FDB

constexpr JointHeaderTexts kJoint{at::lbl_804D4770, at::lbl_804D4778, 0};
constexpr MapObjectTable kMapObjects{at::grSp_StageCallbacks, at::lbl_803E4D40, at::lbl_803E4D64, 223, 4};

// r3 holds the first argument on entry and the result on return. Guest calls reuse it, so a port
// has to save its argument before the first call and write its result after the last one.
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 params(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }
u32 param_word(Cpu& cpu, u32 field) { return rt::read32(cpu, params(cpu) + field); }
f64 param_f(Cpu& cpu, u32 field) { return f32_at(cpu, params(cpu) + field); }
// The index is not checked, so it must be below kSlots.
f64 slot_x(Cpu& cpu, u32 slot) { return param_f(cpu, param::lurker_slot_x + 4 * slot); }
// Slot numbers are stored as bytes and read back sign-extended, matching the signed comparison in
// the slot draw.
i32 s8_at(Cpu& cpu, u32 addr) { return i32(i8(rt::read8(cpu, addr))); }
// fctiwz of a single field as the lurker tests the platform's direction.
i32 truncated(Cpu& cpu, u32 addr) { return ppc::truncate_to_i32(f32_at(cpu, addr)); }
// Site tells apart the calls to one guest function. The lurker's state handlers share one
// numbering for this lookup: 0 and 2 here, 1 and 3 in second_model_joint.
u32 platform_record(Cpu& cpu, u32 site) {
  return gobj_user_data(cpu, call_at_site(cpu, at::Ground_GetMapGObj, site, {kPlatform}));
}
// The two builders cover a general-register word and a double passed by its bit pattern, the kinds
// the report calls need.
rt::VarArg word_arg(u32 w) { return {0, w, 0}; }
rt::VarArg double_arg(f64 d) { return {2, 0, ppc::bits_of(d)}; }

// ---- Stage ----

void grSprugg_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The parameter pointer has to be in place before the lurker's set-up runs, because that reads
  // the slot positions and the delay through it.
  keep_parameter_block<kBody>(cpu, at::yakumono_param);
  mark_stage_with_own_objects(cpu);
  call_from<kBody, at::grSprugg_801FE0C4, 0>(cpu, {0});
  call_from<kBody, at::grSprugg_801FE0C4, 1>(cpu, {2});
  call_from<kBody, at::grSprugg_801FE0C4, 2>(cpu, {kPlatform});
  // The lurker and its second model start hidden; a creation that failed has
  // no tree to hide.
  if (const u32 g = call_from<kBody, at::grSprugg_801FE0C4, 3>(cpu, {kLurker}); g != 0)
    call_from<kBody, at::TUL_JObjSetFlagsAll, 0>(cpu, {gobj_object(cpu, g), kHidden});
  // The second model is created after the lurker. This works because the lurker's set-up only
  // touches its own joints and record; the second model is first looked up when the lurker
  // surfaces.
  if (const u32 g = call_from<kBody, at::grSprugg_801FE0C4, 4>(cpu, {kSecondModel}); g != 0)
    call_from<kBody, at::TUL_JObjSetFlagsAll, 1>(cpu, {gobj_object(cpu, g), kHidden});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
}

// Leaves the new object in r3, where the stage set-up tests it for zero before using its joint
// tree.
void grSprugg_801FE0C4(Cpu& cpu) { create_map_object<at::grSprugg_801FE0C4, 32>(cpu, kMapObjects); }

// ---- Second model ----

void grSprugg_801FE1EC(Cpu& cpu) {
  // Gives the second model the stage's scale on all three axes. The vector is built in the guest
  // stack frame because the joint step takes it by guest address.
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj), sp = cpu.regs.gpr[1];
  call_from<kBody, at::Ground_801C0498>(cpu);
  // The scale comes back in f1 and is rounded to single before it is stored three times, as z, y
  // and x of the vector at sp + 0x10.
  const f64 scale = ppc::frsp(cpu.regs.fpr[1].ps0);
  store_f32(cpu, sp + 0x18, scale);
  store_f32(cpu, sp + 0x14, scale);
  store_f32(cpu, sp + 0x10, scale);
  set_joint_vector3<kBody>(cpu, kJoint, gobj_object(cpu, gobj), tul_jobj::scale, sp + 0x10, kLineSetScale, 0, 0);
  set_render_pass(cpu, ground, 1);
}

// Each frame the second pad's button steps the model through its animations.
void grSprugg_801FE2D0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj);
  if (!(rt::read32(cpu, at::TUL_PadMasterStatus_pad1_buttons) & kPadButton)) return;
  // The animation index lives in a global, so it carries over between presses. It runs from 0 to
  // 6: a press at 6 makes 7, which is reset to 0 before it is used.
  rt::write32(cpu, at::grSp_804D6A0C, rt::read32(cpu, at::grSp_804D6A0C) + 1);
  if (i32(rt::read32(cpu, at::grSp_804D6A0C)) >= i32(kAnimationCount)) rt::write32(cpu, at::grSp_804D6A0C, 0);
  const rt::VarArg values[] = {word_arg(rt::read32(cpu, at::grSp_804D6A0C))};
  rt::call_varargs_i(cpu, at::OSReport, at::lbl_803E4D70, values);
  call_from<kBody, at::grAnime_801C8138>(
      cpu, {gobj, rt::read32(cpu, ground + ground::map_index), rt::read32(cpu, at::grSp_804D6A0C)});
}

// ---- Rotating platform ----

void grSprugg_801FE3B4(Cpu& cpu) {
  // Puts the platform at rest: dir 0 lets the first trigger through and state 0 makes the frame
  // step look for one. The hold needs no start value, since spin_start writes it before state 1
  // reads it.
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root, rt::read32(cpu, ground + ground::map_index)});
  rt::write8(cpu, ground + spin::state, 0);
  store_f32(cpu, ground + spin::dir, 0.0);
  store_f32(cpu, ground + spin::speed, 0.0);
  store_f32(cpu, ground + spin::decel, 0.0);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, ground + ground::map_index), 0});
  call_with_floats(cpu, at::grAnime_801C7FF8, {gobj, spin::kIdlePart, kAnimKinds, 2}, {0.0, 1.0});
}

// The spin of a running platform: the hold, then the decay, the joint turned
// by the speed each frame; it ends once the decay would pass zero.
void spin_step(Cpu& cpu, u32 ground, u32 joint, u32 shake) {
  // Speed stays constant while the hold runs and only then loses decel each frame. With speed 6,
  // decel 2 and the hold used up, the platform turns by 4, then by 2, and on the next frame speed
  // is 0 and the spin ends.
  if (rt::read32(cpu, ground + spin::hold) != 0)
    rt::write32(cpu, ground + spin::hold, rt::read32(cpu, ground + spin::hold) - 1);
  else
    store_f32(cpu, ground + spin::speed,
              ppc::fsubs(f32_at(cpu, ground + spin::speed), f32_at(cpu, ground + spin::decel)));
  // Magnitudes are compared because both values are negative for a spin in the other direction.
  // The test is strict, so a speed equal to decel still gets its turn.
  const f64 decel = fcmp_less(cpu.regs, f32_at(cpu, ground + spin::decel), 0.0)
                        ? ppc::fneg(f32_at(cpu, ground + spin::decel))
                        : f32_at(cpu, ground + spin::decel);
  const f64 speed = f32_at(cpu, ground + spin::speed);
  if (fcmp_greater(cpu.regs, decel, ppc::fabs(speed))) {
    // Clearing dir is what ends the spin for the others: the trigger accepts a new strike and the
    // waiting lurker may surface again. The return skips the turn and the shake on this last
    // frame.
    store_f32(cpu, ground + spin::decel, 0.0);
    store_f32(cpu, ground + spin::speed, 0.0);
    store_f32(cpu, ground + spin::dir, 0.0);
    rt::write8(cpu, ground + spin::state, 0);
    return;
  }
  // Speed is in degrees and the joint's rotation in radians: a speed of 90 turns the joint by half
  // of pi in one frame.
  const f64 turn = ppc::fmuls(ppc::fdivs(kPi, 180.0), speed);
  // Offset 8 into the rotation is its Z component; the step also marks the joint's matrix for
  // rebuilding.
  jobj_add_single_marked<kBody>(cpu, kJoint, joint, tul_jobj::rotate + 8, turn, kLineAddRotZ);
  call_from<kBody, at::Camera_RequestQuake, 0>(cpu, {1, shake});
}

// A trigger on an idle platform: the hold drawn, the spin started.
void spin_start(Cpu& cpu, u32 gobj, u32 ground) {
  // The trigger only fills in dir, speed and decel. This step notices the nonzero dir on the
  // platform's own frame and starts the spin from there.
  if (fcmp_equal(cpu.regs, f32_at(cpu, ground + spin::dir), 0.0)) return;
  const u32 hi = param_word(cpu, param::spin_hold_b);
  const u32 lo = param_word(cpu, param::spin_hold_a);
  rt::write32(cpu, ground + spin::hold, random_between_two_sites<kBody, 0, 1>(cpu, lo, hi));
  // The frame step handles one state per call, so the first turn comes on the next frame.
  rt::write8(cpu, ground + spin::state, 1);
  call_with_floats(cpu, at::grAnime_801C7FF8, {gobj, spin::kAnimPart, kAnimKinds, 1}, {0.0, 1.0}, 0);
  call_from<kBody, at::Ground_801C53EC>(cpu, {kSpinStarts});
  // Makes the frame step watch for the end of the animation just started on kAnimPart.
  rt::write8(cpu, ground + spin::anim_on, 1);
}

// Runs the platform for one frame: the state's step first, then the end of the spin animation,
// then the map collision.
void grSprugg_801FE440(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj), shake = cpu.regs.gpr[1] + 0x10;
  const u32 joint = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, spin::kTurnPart});
  // The shake position is copied to the guest stack because the camera call takes it by address.
  copy_words(cpu, shake, at::grSp_803B8278, 12);
  switch (rt::read8(cpu, ground + spin::state)) {
    case 1: spin_step(cpu, ground, joint, shake); break;
    case 0: spin_start(cpu, gobj, ground); break;
    default: break;
  }
  // The flag is tested first, so the animation is queried only while one started by spin_start is
  // pending. Clearing it afterwards makes the change back happen once per spin.
  if (rt::read8(cpu, ground + spin::anim_on) != 0 &&
      call_from<kBody, at::grAnime_801C83D0>(cpu, {gobj, spin::kAnimPart, kAnimKinds}) != 0) {
    call_with_floats(cpu, at::grAnime_801C7FF8, {gobj, spin::kAnimPart, kAnimKinds, 0}, {0.0, 1.0}, 1);
    rt::write8(cpu, ground + spin::anim_on, 0);
  }
  call_from<kBody, at::lb_800115F4>(cpu);
  // The collision update follows the turn, so that it works from this frame's rotation.
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
  call_from<kBody, at::grSprugg_801FF150>(cpu, {gobj});
}

// The trigger (r3 a joint of the lurker, f1 the direction): the speed grows
// with the joint's distance from the stage's centre line, within the clamps.
void grSprugg_801FE6D8(Cpu& cpu) {
  // Joint and direction arrive in r3 and f1 and are saved first, because the platform lookup below
  // overwrites those registers.
  const u32 joint = r3(cpu);
  const f64 direction = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 world = cpu.regs.gpr[1] + 0x14;
  const u32 q = platform_record(cpu, rt::kSoleSite);
  // A nonzero dir means a spin is already pending or running, and a further strike is ignored
  // until spin_step clears it.
  if (!fcmp_equal(cpu.regs, f32_at(cpu, q + spin::dir), 0.0)) return;
  store_f32(cpu, q + spin::dir, direction);
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint, 0, world});
  const rt::VarArg values[] = {double_arg(f32_at(cpu, world))};
  rt::call_varargs_i(cpu, at::OSReport, at::lbl_803E4D8C, values);
  const f64 top = param_f(cpu, param::spin_speed_max);
  const f64 least = param_f(cpu, param::spin_speed_min);
  // Least cancels out apart from rounding, so the gain is top / 132. With top 12 and least 3 it is
  // 12 / 3 / 132 * 3, about 0.091: a joint 66 from the centre gives speed 6, and one at 132 gives
  // the full 12. The order of the single-precision steps affects the last bits, so keep it.
  const f64 gain = ppc::fmuls(ppc::fdivs(ppc::fdivs(top, least), 132.0), least);
  store_f32(cpu, params(cpu) + param::spin_speed_min, param_f(cpu, param::spin_speed_min));
  const f64 distance =
      fcmp_less(cpu.regs, f32_at(cpu, world), 0.0) ? ppc::fneg(f32_at(cpu, world)) : f32_at(cpu, world);
  store_f32(cpu, q + spin::speed, ppc::fmuls(gain, distance));
  // Both clamps work on the unsigned speed and must come before the multiplication by dir. Applied
  // to a signed value, the lower clamp would turn every negative speed into the minimum.
  if (fcmp_less(cpu.regs, f32_at(cpu, q + spin::speed), param_f(cpu, param::spin_speed_min)))
    store_f32(cpu, q + spin::speed, param_f(cpu, param::spin_speed_min));
  if (fcmp_greater(cpu.regs, f32_at(cpu, q + spin::speed), param_f(cpu, param::spin_speed_max)))
    store_f32(cpu, q + spin::speed, param_f(cpu, param::spin_speed_max));
  store_f32(cpu, q + spin::speed, ppc::fmuls(f32_at(cpu, q + spin::speed), f32_at(cpu, q + spin::dir)));
  // Spreads the whole speed over this many frames, so speed 6 over 3 frames gives decel 2. Decel
  // is taken from the signed speed and so gets its sign too.
  const f64 frames = ppc::frsp(f64(i32(param_word(cpu, param::spin_decel_frames))));
  store_f32(cpu, q + spin::decel, ppc::fdivs(f32_at(cpu, q + spin::speed), frames));
  call_from<kBody, at::Ground_801C53EC>(cpu, {kSpinTriggered});
  call_from<kBody, at::Camera_RequestQuake>(cpu, {3, world});
}

// ---- Lurker ----

// The waiting time: the base plus a draw in the range, none for a range of 0.
u32 lurker_delay(Cpu& cpu, u32 randi_site) {
  // A range of 0 skips the call, so no random number is used up in that case.
  const u32 extra = param_word(cpu, param::lurker_delay_range) != 0
                        ? call_at_site(cpu, at::TUL_Randi, randi_site, {param_word(cpu, param::lurker_delay_range)})
                        : 0;
  return extra + param_word(cpu, param::lurker_delay_base);
}

void grSprugg_801FE818(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj);
  // The two striking joints are looked up once and kept in the record; the attack window later
  // picks one by its field offset.
  rt::write32(cpu, ground + lurker::joint_a, call_from<kBody, at::Ground_801C3FA4, 0>(cpu, {gobj, lurker::kPartA}));
  rt::write32(cpu, ground + lurker::joint_b, call_from<kBody, at::Ground_801C3FA4, 1>(cpu, {gobj, lurker::kPartB}));
  rt::write8(cpu, ground + lurker::max_slot, 0);
  rt::write8(cpu, ground + lurker::min_slot, 0);
  // The two extreme slots; the first of equal extremes wins.
  f64 lo = 0.0, hi = 0.0;
  // Both extremes start from 0, so only a negative X can become the minimum and only a positive
  // one the maximum; otherwise that slot stays 0. For X values -60, -20, 0, 20, 60, 60 the result
  // is min_slot 0 and max_slot 4.
  for (u32 i = 0; i < param::kSlots; ++i) {
    const f64 v = slot_x(cpu, i);
    if (fcmp_less(cpu.regs, v, lo)) {
      rt::write8(cpu, ground + lurker::min_slot, u8(i));
      lo = v;
    } else if (fcmp_greater(cpu.regs, v, hi)) {
      rt::write8(cpu, ground + lurker::max_slot, u8(i));
      hi = v;
    }
  }
  rt::write8(cpu, ground + lurker::state, 0);
  rt::write32(cpu, ground + lurker::timer, lurker_delay(cpu, rt::kSoleSite));
  store_f32(cpu, ground + lurker::side, 0.0);
  // The slot draw rejects the stored slot, so together with pick_any set below, the first
  // surfacing uses one of slots 1 to 5.
  rt::write8(cpu, ground + lurker::slot, 0);
  rt::write8(cpu, ground + lurker::anim, 0);
  rt::write8(cpu, ground + lurker::pick_any, 1);
}

void set_lurker_animation(Cpu& cpu, u32 gobj, u32 animation, u32 site) {
  call_at_site(cpu, at::grSprugg_801FF068, site, {gobj, animation});
}
bool lurker_animation_ended(Cpu& cpu, u32 gobj, u32 site) {
  // Part 0 is queried, which stands for the lurker's whole model in the state changes; the second
  // model's animation is not tested.
  return call_at_site(cpu, at::grAnime_801C83D0, site, {gobj, 0, kAnimKinds}) != 0;
}
void stage_sound(Cpu& cpu, u32 id, u32 site) { call_at_site(cpu, at::Ground_801C53EC, site, {id}); }
// Returned as the raw word; callers convert it to signed before comparing it with a range.
u32 timer_of(Cpu& cpu, u32 ground) { return rt::read32(cpu, ground + lurker::timer); }
void count_frame(Cpu& cpu, u32 ground) { rt::write32(cpu, ground + lurker::timer, timer_of(cpu, ground) + 1); }
u32 second_model_joint(Cpu& cpu, u32 site) {
  return gobj_object(cpu, call_at_site(cpu, at::Ground_GetMapGObj, site, {kSecondModel}));
}

// The attack's contact window: from `first` to `last` the lurker may rumble
// and, once, set the platform spinning with one of its joints.
struct AttackWindow {
  // Both ends are inclusive and are compared with the lurker's timer. Side selects the contact
  // frame in grSprugg_801FF0E0, joint_field is the record offset of the striking joint, and
  // direction is the sign of the spin.
  i32 first, last;
  u32 side;
  u32 joint_field;
  f64 direction;
  u32 site;
};

void attack_window(Cpu& cpu, u32 gobj, u32 ground, const AttackWindow& w) {
  if (i32(timer_of(cpu, ground)) < w.first || i32(timer_of(cpu, ground)) > w.last) return;
  // The sound belongs to the window's first frame and is played before the contact test, so it is
  // heard even though contact comes later.
  if (i32(timer_of(cpu, ground)) == w.first) stage_sound(cpu, kAttackCue, 5 + w.site);
  // Contact needs timer 158 for side 1 and 130 for side 0, which lie inside the windows 147 to 169
  // and 123 to 138. Earlier frames of the window stop here.
  if (call_at_site(cpu, at::grSprugg_801FF0E0, w.site, {gobj, w.side}) == 0) return;
  // After a strike the next surfacing draws from all slots but the current one. Without a strike
  // the flag stays 0 and the lurker goes to an extreme slot.
  rt::write8(cpu, ground + lurker::pick_any, 1);
  store_f32(cpu, ground + lurker::side, 1.0);
  // The trigger sets the platform's dir, and lurker_attacking opens the window only while dir is
  // 0, so one attack strikes once.
  call_with_floats(cpu, at::grSprugg_801FE6D8, {rt::read32(cpu, ground + w.joint_field)}, {w.direction}, w.site);
}

void lurker_waiting(Cpu& cpu, u32 gobj, u32 ground, u32 joint) {
  // A delay of 60 is counted down over 60 calls and the lurker can surface on the 61st.
  if (i32(timer_of(cpu, ground)) > 0) {
    rt::write32(cpu, ground + lurker::timer, timer_of(cpu, ground) - 1);
    return;
  }
  // The lurker waits while the platform spins.
  if (truncated(cpu, platform_record(cpu, 0) + spin::dir) != 0) return;
  // Both models are moved to the new slot while still hidden; showing them first would leave them
  // visible at the old one.
  call_from<kBody, at::grSprugg_801FEE54>(cpu, {gobj});
  call_from<kBody, at::TUL_JObjClearFlagsAll, 0>(cpu, {joint, kHidden});
  call_from<kBody, at::TUL_JObjClearFlagsAll, 1>(cpu, {second_model_joint(cpu, 1), kHidden});
  set_lurker_animation(cpu, gobj, 3, 0);
  stage_sound(cpu, kAppear, 0);
  stage_sound(cpu, kSurfaceSound, 1);
  rt::write8(cpu, ground + lurker::state, 1);
}

void lurker_appearing(Cpu& cpu, u32 gobj, u32 ground) {
  if (!lurker_animation_ended(cpu, gobj, 0)) return;
  // The draw gives the idle animation directly, 0, 1 or 2. Its number also decides which sound
  // frames apply while idling.
  const u32 idle = call_from<kBody, at::TUL_Randi, 0>(cpu, {3});
  set_lurker_animation(cpu, gobj, idle, 1);
  // The idle sounds are tied to exact timer values, so the count has to start from 0 together with
  // the animation.
  rt::write32(cpu, ground + lurker::timer, 0);
  rt::write8(cpu, ground + lurker::state, 2);
}

void lurker_idling(Cpu& cpu, u32 gobj, u32 ground) {
  const auto anim_is = [&](u32 a) { return rt::read8(cpu, ground + lurker::anim) == a; };
  const auto timer_is = [&](u32 t) { return timer_of(cpu, ground) == t; };
  // The tests are for equality and work because the timer rises by exactly one per call. Idle
  // animation 2 uses a different sound call here, one that also takes the lurker's record.
  if (anim_is(2) && timer_is(55))
    call_from<kBody, at::Ground_801C5440>(cpu, {ground, 0, kIdleCue});
  else if ((anim_is(1) && timer_is(45)) || (anim_is(0) && timer_is(80)))
    stage_sound(cpu, kIdleCue, 2);
  if (anim_is(2)) {
    if (timer_is(161)) {
      call_from<kBody, at::Ground_801C5544>(cpu, {ground, 0});
      stage_sound(cpu, kIdle2Cue, 3);
    } else if (timer_is(246)) {
      stage_sound(cpu, kIdle2Cue, 4);
    }
  }
  if (lurker_animation_ended(cpu, gobj, 1)) {
    // Side 0.0 gives attack 5 and side 1.0 gives attack 6.
    const i32 attack = ppc::truncate_to_i32(ppc::fadds(5.0, f32_at(cpu, ground + lurker::side)));
    set_lurker_animation(cpu, gobj, u32(attack), 2);
    rt::write32(cpu, ground + lurker::timer, 0);
    rt::write8(cpu, ground + lurker::state, 3);
  }
  // This also runs on the frame that switches to the attack, so lurker_attacking first sees timer
  // 1. The idle state, entered without a count, starts at 0. The attack windows depend on this
  // offset.
  count_frame(cpu, ground);
}

void lurker_attacking(Cpu& cpu, u32 gobj, u32 ground) {
  const u32 attack = rt::read8(cpu, ground + lurker::anim);
  const u32 q = platform_record(cpu, 2);
  // Dir is 1.0 or -1.0 during a spin and truncates to a nonzero integer, so the window is skipped
  // while the platform is already turning.
  if (truncated(cpu, q + spin::dir) == 0) {
    // Attack 5 strikes with joint_b and spins the platform by -1; attack 6 uses joint_a and +1.
    if (attack == 5)
      attack_window(cpu, gobj, ground, {147, 169, 1, lurker::joint_b, -1.0, 0});
    else
      attack_window(cpu, gobj, ground, {123, 138, 0, lurker::joint_a, 1.0, 1});
  }
  // Counting comes after the window test, so the frame numbers above refer to the timer before
  // this increment.
  count_frame(cpu, ground);
  if (!lurker_animation_ended(cpu, gobj, 2)) return;
  set_lurker_animation(cpu, gobj, 4, 3);
  stage_sound(cpu, kLeave, 7);
  stage_sound(cpu, kSurfaceSound, 8);
  rt::write8(cpu, ground + lurker::state, 4);
}

void lurker_leaving(Cpu& cpu, u32 gobj, u32 ground, u32 joint) {
  if (!lurker_animation_ended(cpu, gobj, 3)) return;
  rt::write32(cpu, ground + lurker::timer,
              param_word(cpu, param::lurker_delay_base) + param_word(cpu, param::lurker_delay_range));
  // Both models are hidden only once the leaving animation has ended, and stay so until
  // lurker_waiting shows them again.
  call_from<kBody, at::TUL_JObjSetFlagsAll, 0>(cpu, {joint, kHidden});
  call_from<kBody, at::TUL_JObjSetFlagsAll, 1>(cpu, {second_model_joint(cpu, 3), kHidden});
  rt::write32(cpu, ground + lurker::timer, lurker_delay(cpu, 1));
  rt::write8(cpu, ground + lurker::state, 0);
}

// The state is read once per frame, so a handler that changes it hands over on the next frame.
void grSprugg_801FEA00(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 160);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj);
  switch (rt::read8(cpu, ground + lurker::state)) {
    case 0: lurker_waiting(cpu, gobj, ground, joint); break;
    case 1: lurker_appearing(cpu, gobj, ground); break;
    case 2: lurker_idling(cpu, gobj, ground); break;
    case 3: lurker_attacking(cpu, gobj, ground); break;
    case 4: lurker_leaving(cpu, gobj, ground, joint); break;
    default: break;
  }
}

// The next slot, both models moved there, and the attack side from its X.
void grSprugg_801FEE54(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj);
  u32 slot;
  // The free draw repeats until it differs from the current slot, which needs more than one slot
  // to finish. The other branch picks one of the two extremes and may land on the current slot
  // again.
  if (rt::read8(cpu, ground + lurker::pick_any) != 0) {
    do {
      slot = call_from<kBody, at::TUL_Randi, 0>(cpu, {param::kSlots});
    } while (i32(slot) == s8_at(cpu, ground + lurker::slot));
  } else {
    const u32 r = call_from<kBody, at::TUL_Randi, 1>(cpu, {2});
    slot = u32(s8_at(cpu, ground + (r != 0 ? lurker::min_slot : lurker::max_slot)));
  }
  // Cleared on each surfacing, so only a strike in the attack that follows can set it again.
  rt::write8(cpu, ground + lurker::pick_any, 0);
  rt::write8(cpu, ground + lurker::slot, u8(slot));
  // Only X is written; height and depth of both models stay as they were.
  set_joint_single<kBody, 0, 0>(cpu, kJoint, joint, tul_jobj::translate, slot_x(cpu, slot), kLineSetX);
  const u32 second_joint = second_model_joint(cpu, rt::kSoleSite);
  set_joint_single<kBody, 1, 1>(cpu, kJoint, second_joint, tul_jobj::translate, slot_x(cpu, slot), kLineSetX);
  // The side follows the sign of the slot's X, and a slot at exactly 0 draws it. At X -40 the side
  // is 0.0, which leads to attack 5 and a spin of -1.
  if (fcmp_equal(cpu.regs, slot_x(cpu, slot), 0.0)) {
    const u32 r = call_from<kBody, at::TUL_Randi, 2>(cpu, {2});
    store_f32(cpu, ground + lurker::side, r != 0 ? 1.0 : 0.0);
  } else {
    store_f32(cpu, ground + lurker::side, fcmp_less(cpu.regs, slot_x(cpu, slot), 0.0) ? 0.0 : 1.0);
  }
}

// One animation on the lurker and its second model.
void grSprugg_801FF068(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj);
  // The animation number is stored before any call and read back from the record afterwards,
  // because r4 does not survive guest calls. Later the state handlers use this byte to tell which
  // idle or attack is playing.
  rt::write8(cpu, ground + lurker::anim, u8(cpu.regs.gpr[4]));
  call_from<kBody, at::grAnime_801C8138, 0>(
      cpu, {gobj, rt::read32(cpu, ground + ground::map_index), rt::read8(cpu, ground + lurker::anim)});
  const u32 animation = rt::read8(cpu, ground + lurker::anim);
  // The second model gets the same animation number but its own map index, which keeps the two
  // models in step.
  const u32 second_gobj = call_from<kBody, at::Ground_GetMapGObj>(cpu, {kSecondModel});
  const u32 p = gobj_user_data(cpu, second_gobj);
  rt::write8(cpu, p + second::anim, u8(animation));
  call_from<kBody, at::grAnime_801C8138, 1>(
      cpu, {second_gobj, rt::read32(cpu, p + ground::map_index), rt::read8(cpu, p + second::anim)});
  rt::write8(cpu, p + second::anim_set, 1);
}

// r3 = 1 with the rumble once the attack frame reaches the side's threshold.
void grSprugg_801FF0E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ground = gobj_user_data(cpu, r3(cpu));
  // Side 1 belongs to attack 5 and its later window; any other value uses the earlier frame.
  const i32 threshold = cpu.regs.gpr[4] == 1 ? 158 : 130;
  if (i32(rt::read32(cpu, ground + lurker::timer)) < threshold) {
    r3(cpu) = 0;
    return;
  }
  call_from<kBody, at::ftLib_StartRumbleAll>(cpu, {kRumbleKind, 0});
  // Written after the rumble call, which would otherwise overwrite the result in r3.
  r3(cpu) = 1;
}

namespace rk = rt::return_kind;

// Entries must stay in ascending address order, which the assertion below checks at compile time.
// The last column states whether the function returns a value in r3, and has to match what the
// port writes there.
constexpr Port kPorts[] = {
    {at::grSprugg_OnDemoInit, rt::empty_port, rk::none},
    {at::grSprugg_OnInit, grSprugg_OnInit, rk::none},
    {at::grSprugg_OnLoad, rt::empty_port, rk::none},
    {at::grSprugg_OnStart, start_enemy_generator, rk::none},
    {at::grSprugg_801FE0BC, rt::return_zero_port, rk::r3},
    {at::grSprugg_801FE0C4, grSprugg_801FE0C4, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grSprugg_801FE1DC, rt::return_zero_port, rk::r3},
    {at::grSprugg_801FE1E4, rt::empty_port, rk::none},
    {at::grSprugg_801FE1E8, rt::empty_port, rk::none},
    {at::grSprugg_801FE1EC, grSprugg_801FE1EC, rk::none},
    {at::grSprugg_801FE2C8, rt::return_zero_port, rk::r3},
    {at::grSprugg_801FE2D0, grSprugg_801FE2D0, rk::none},
    {at::grSprugg_801FE35C, rt::empty_port, rk::none},
    {at::grSprugg_801FE360, first_animation_in_pass<at::grSprugg_801FE360, 2, 24>, rk::none},
    {at::grSprugg_801FE3A4, rt::return_zero_port, rk::r3},
    {at::grSprugg_801FE3AC, rt::empty_port, rk::none},
    {at::grSprugg_801FE3B0, rt::empty_port, rk::none},
    {at::grSprugg_801FE3B4, grSprugg_801FE3B4, rk::none},
    {at::grSprugg_801FE438, rt::return_zero_port, rk::r3},
    {at::grSprugg_801FE440, grSprugg_801FE440, rk::none},
    {at::grSprugg_801FE6D4, rt::empty_port, rk::none},
    {at::grSprugg_801FE6D8, grSprugg_801FE6D8, rk::none},
    {at::grSprugg_801FE818, grSprugg_801FE818, rk::none},
    {at::grSprugg_801FE9F8, rt::return_zero_port, rk::r3},
    {at::grSprugg_801FEA00, grSprugg_801FEA00, rk::none},
    {at::grSprugg_801FEE54, grSprugg_801FEE54, rk::none},
    {at::grSprugg_801FF068, grSprugg_801FF068, rk::none},
    {at::grSprugg_801FF0E0, grSprugg_801FF0E0, rk::r3},
    {at::grSprugg_801FF14C, rt::empty_port, rk::none},
    {at::grSprugg_801FF150, rt::empty_port, rk::none},
    {at::grSprugg_OnTouchLine, rt::return_zero_port, rk::r3},
    {at::grSprugg_OnCheckShadowRender, rt::return_one_port, rk::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grsprugg
