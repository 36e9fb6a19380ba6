// The past-game stage of Umvari: its animated models, the three platforms
// that sink under what stands on them and vanish when stood on too long,
// and the hidden model that shows one of its joints at a random height.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/ground_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "rt/bytes.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_groldumvari {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 mpJointSetCb1 = 0x800580C8;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grMaterial_801C8858 = 0x801C8858;
constexpr u32 grLib_801C97DC = 0x801C97DC;
constexpr u32 grOldUmvari_8020E798 = 0x8020E798;
constexpr u32 grOldUmvari_8020E79C = 0x8020E79C;
constexpr u32 grOldUmvari_8020E824 = 0x8020E824;
constexpr u32 grOldUmvari_8020E828 = 0x8020E828;
constexpr u32 grOldUmvari_8020E84C = 0x8020E84C;
constexpr u32 grOldUmvari_8020E854 = 0x8020E854;
constexpr u32 stageGObj0_OnInit = 0x8020E93C;
constexpr u32 grOldUmvari_8020E968 = 0x8020E968;
constexpr u32 grOldUmvari_8020E970 = 0x8020E970;
constexpr u32 grOldUmvari_8020E974 = 0x8020E974;
constexpr u32 grOldUmvari_8020E978 = 0x8020E978;
constexpr u32 grOldUmvari_8020E9E0 = 0x8020E9E0;
constexpr u32 grOldUmvari_8020E9E8 = 0x8020E9E8;
constexpr u32 grOldUmvari_8020E9EC = 0x8020E9EC;
constexpr u32 grOldUmvari_8020E9F0 = 0x8020E9F0;
constexpr u32 grOldUmvari_8020EA5C = 0x8020EA5C;
constexpr u32 grOldUmvari_8020EA64 = 0x8020EA64;
constexpr u32 grOldUmvari_8020EA88 = 0x8020EA88;
constexpr u32 grOldUmvari_8020EA8C = 0x8020EA8C;
constexpr u32 grOldUmvari_8020EAEC = 0x8020EAEC;
constexpr u32 grOldUmvari_8020EAF4 = 0x8020EAF4;
constexpr u32 grOldUmvari_8020EAF8 = 0x8020EAF8;
constexpr u32 grOldUmvari_8020EAFC = 0x8020EAFC;
constexpr u32 grOldUmvari_8020EC08 = 0x8020EC08;
constexpr u32 grOldUmvari_8020EC10 = 0x8020EC10;
constexpr u32 grOldUmvari_8020EFC8 = 0x8020EFC8;
constexpr u32 grOldUmvari_8020EFCC = 0x8020EFCC;
constexpr u32 grOldUmvari_8020F080 = 0x8020F080;
constexpr u32 grOldUmvari_8020F088 = 0x8020F088;
constexpr u32 grOldUmvari_8020F2A4 = 0x8020F2A4;
constexpr u32 fn_8020F2A8 = 0x8020F2A8;
constexpr u32 grOldUmvari_8020F31C = 0x8020F31C;
constexpr u32 grOldUmvari_8020F404 = 0x8020F404;
constexpr u32 grOldUmvari_8020F40C = 0x8020F40C;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 grOu_803B83F0 = 0x803B83F0;
constexpr u32 grOu_StageCallbacks = 0x803E6488;
constexpr u32 lbl_803E6540 = 0x803E6540;  // the failed-creation report
constexpr u32 lbl_803E6564 = 0x803E6564;  // the unit's file name
constexpr u32 grOu_803E6574 = 0x803E6574;
constexpr u32 lbl_804D4878 = 0x804D4878;  // the joint header's file name
constexpr u32 lbl_804D4880 = 0x804D4880;  // a null joint
}  // namespace at

// The unit's yakumono_param: where it keeps the stage parameter block.
constexpr u32 kParameterBlock = 0x804D6A88;

// The stage parameter block (halfwords signed).
namespace param {
// The two limits are compared with a platform's 8-bit timer, which tops out at 255. The timer must
// exceed the limit, so a limit of 255 or more would never be passed.
constexpr u32 touch_limit = 0x00, gone_limit = 0x02;
constexpr u32 max_sink_speed = 0x04, sink_accel = 0x08, max_sink_depth = 0x0C;
// Timer values at which the collision goes off in the vanishing animation and comes back in the
// returning one. They are tested for equality, so each acts on a single call.
constexpr u32 coll_off_frame = 0x10, coll_on_frame = 0x12;
constexpr u32 wait_bound_a = 0x14, wait_bound_b = 0x16, height_range = 0x18;
}  // namespace param

// The sinking platforms: three 20-byte records from Ground +0xC4; the first
// halfword holds the state (4 bits), the touch mark (1) and the timer (8).
namespace platform {
// The records start at 0xC4, 0xD8 and 0xEC and end at 0x100.
constexpr u32 first = 0xC4, kSize = 20, kCount = 3;
// The model joint's address, its resting height, how far it has sunk below that height, and the
// speed of sinking. A positive speed goes down, a negative one comes back up.
constexpr u32 joint = 0x04, base_y = 0x08, sink_depth = 0x0C, sink_speed = 0x10;
// Positions and widths within the halfword: state in bits 0 to 3, the touch mark in bit 4, the
// timer in bits 5 to 12. A wider timer has to stay within the 16 bits.
constexpr u32 state_bit = 0, state_bits = 4, touched_bit = 4, timer_bit = 5, timer_bits = 8;
}  // namespace platform
// The platform table: per platform its collision joint and model joint (s16).
namespace platform_entry {
// Two numbers for the same platform in two different systems: the first names the collision joint,
// the second the joint of the model. They must not be exchanged.
constexpr u32 coll_joint = 0, model_joint = 2, kSize = 4;
}

// The random appearance object's Ground fields (s16).
namespace appearance {
constexpr u32 wait_timer = 0xC4, shown_joint = 0xC6;
// Reads as -1 when signed, so it cannot be mistaken for the index of a real joint. shown_joint
// thus also serves as the object's state: waiting, or the joint on show.
constexpr u16 kWaiting = 0xFFFF;
}  // namespace appearance

// The third text belongs to setting rotations. This stage only moves joints up and down, so it is
// left at 0.
constexpr JointHeaderTexts kJoint{at::lbl_804D4878, at::lbl_804D4880, 0};
constexpr u32 kLineSetY = 947, kLineGetY = 1006, kReportLine = 206;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;
constexpr u32 kVanishEffect = 30000, kEffectBank = 30;
constexpr u32 kDrawAlone = 0x04;  // Ground +0x10: drawn without the fighters' shadow pass

constexpr MapObjectTable kMapObjects{at::grOu_StageCallbacks, at::lbl_803E6540, at::lbl_803E6564, kReportLine, 4};

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 params(Cpu& cpu) { return rt::read32(cpu, kParameterBlock); }
f64 param_f(Cpu& cpu, u32 field) { return f32_at(cpu, params(cpu) + field); }
// Sign-extended, so a negative limit or bound stays negative in the comparisons below.
i32 param_s16(Cpu& cpu, u32 field) { return i32(i16(rt::read16(cpu, params(cpu) + field))); }
i32 table_s16(Cpu& cpu, u32 i, u32 field) {
  return i32(i16(rt::read16(cpu, at::grOu_803E6574 + platform_entry::kSize * i + field)));
}

// ---- Stage frame ----

void grOldUmvari_8020E79C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Comes before the objects are created, because the init of the random appearance object reads
  // its wait bounds from this block.
  keep_parameter_block<kBody>(cpu, kParameterBlock);
  mark_stage_with_own_objects(cpu);
  // The template number counts the call sites; the value in braces is the object's index. The
  // order of creation is 0, 1, 4, 5, 2, 3, not the order of the indices.
  call_from<kBody, at::grOldUmvari_8020E854, 0>(cpu, {0});
  call_from<kBody, at::grOldUmvari_8020E854, 1>(cpu, {1});
  call_from<kBody, at::grOldUmvari_8020E854, 2>(cpu, {4});
  call_from<kBody, at::grOldUmvari_8020E854, 3>(cpu, {5});
  call_from<kBody, at::grOldUmvari_8020E854, 4>(cpu, {2});
  call_from<kBody, at::grOldUmvari_8020E854, 5>(cpu, {3});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
}

// Takes the object's index in register 3 and leaves the result there.
void grOldUmvari_8020E854(Cpu& cpu) { create_map_object<at::grOldUmvari_8020E854, 32>(cpu, kMapObjects); }

// ---- Animated models ----

// An animated model with two material flags on its root joint.
void grOldUmvari_8020E978(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, gp), 0});
  // The two flags are set in separate calls on the root joint, after the animation call.
  call_from<kBody, at::grMaterial_801C8858, 0>(cpu, {gobj_object(cpu, gobj), 0x08000000});
  call_from<kBody, at::grMaterial_801C8858, 1>(cpu, {gobj_object(cpu, gobj), 0x20000000});
  set_render_pass(cpu, gp, 2);
}

// A model with collision: its collision and animation from one read of its
// map index, then render pass 1.
void collision_model_on_init(Cpu& cpu, u32 gobj, u32 gp) {
  // Enters no stack frame of its own; both callers have already entered theirs.
  const u32 id = ground_map_index(cpu, gp);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {gobj_object(cpu, gobj), id});
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, id, 0});
  set_render_pass(cpu, gp, 1);
}

void grOldUmvari_8020E9F0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj);
  collision_model_on_init(cpu, gobj, gp);
  // The one difference from grOldUmvari_8020EA8C, which otherwise sets up its model in the same
  // way: a single draw flag is turned on.
  rt::write_bits(cpu, gp, ground::draw_flags, 5, 1, 1);
}

void grOldUmvari_8020EA8C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu);
  collision_model_on_init(cpu, gobj, gobj_user_data(cpu, gobj));
}

// ---- Sinking platforms ----

u32 platform_at(u32 gp, u32 i) { return gp + platform::first + platform::kSize * i; }
// Reads without sign extension, so a timer runs from 0 to 255 and a state from 0 to 15.
u32 platform_field(Cpu& cpu, u32 e, u32 bit, u32 bits) { return u32(rt::read_bits(cpu, e, 0, bit, bits, false)); }
void set_platform_field(Cpu& cpu, u32 e, u32 bit, u32 bits, u32 value) { rt::write_bits(cpu, e, 0, bit, bits, value); }
u32 platform_state(Cpu& cpu, u32 e) { return platform_field(cpu, e, platform::state_bit, platform::state_bits); }
u32 platform_timer(Cpu& cpu, u32 e) { return platform_field(cpu, e, platform::timer_bit, platform::timer_bits); }
void set_platform_state(Cpu& cpu, u32 e, u32 v) { set_platform_field(cpu, e, platform::state_bit, platform::state_bits, v); }
void set_platform_timer(Cpu& cpu, u32 e, u32 v) { set_platform_field(cpu, e, platform::timer_bit, platform::timer_bits, v); }

void grOldUmvari_8020EAFC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj);
  // The collision is bound to the joint tree first; the callbacks registered in the loop below
  // then refer to single joints of that collision.
  call_from<kBody, at::Ground_InitMapColl>(cpu, {gobj_object(cpu, gobj), ground_map_index(cpu, gp)});
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, gp), 0});
  for (u32 i = 0; i < platform::kCount; ++i) {
    const u32 e = platform_at(gp, i);
    set_platform_state(cpu, e, 0);
    set_platform_field(cpu, e, platform::touched_bit, 1, 0);
    set_platform_timer(cpu, e, 0);
    store_f32(cpu, e + platform::sink_speed, 0.0);
    store_f32(cpu, e + platform::sink_depth, 0.0);
    // Looks up the model joint once and keeps its address, which the process uses for moving,
    // hiding and showing the platform.
    rt::write32(cpu, e + platform::joint,
                call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, u32(table_s16(cpu, i, platform_entry::model_joint))}));
    const u32 j = rt::read32(cpu, e + platform::joint);
    if (j == 0) call_from<kBody, at::__assert>(cpu, {kJoint.file, kLineGetY, kJoint.null_joint});
    // Saves the joint's height before the platform has moved, copying the word as it is. Heights
    // are later computed from this fixed value and the depth, so no error builds up from call to
    // call.
    rt::write32(cpu, e + platform::base_y, rt::read32(cpu, j + tul_jobj::translate + 4));
    // Registers fn_8020F2A8 for this platform's collision joint and hands it the Ground record,
    // which comes back as the callback's first argument. The callback then finds the platform by
    // the joint number.
    call_from<kBody, at::mpJointSetCb1>(cpu, {u32(table_s16(cpu, i, platform_entry::coll_joint)), gp, at::fn_8020F2A8});
  }
  set_render_pass(cpu, gp, 1);
}

// The speed step of a platform towards its target depth: brake when the
// braking distance would carry it past the target, else speed up towards
// it; the result kept between the two limits.
void grOldUmvari_8020F31C(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  // The six floats arrive in registers 1 to 6: speed, acceleration, depth, target depth, upper
  // limit and lower limit. They are read before register 1 is overwritten with the result.
  const auto f = [&](u32 n) { return regs.fpr[n].ps0; };
  f64 v = f(1);
  const f64 a = f(2), x = f(3), t = f(4), vmax = f(5), vmin = f(6);
  const f64 g = fcmp_less(regs, v, 0.0) ? ppc::fneg(v) : v;
  // h is the number of steps needed to stop, and s the distance covered in them, g * g / (2a).
  // With a speed of 2 and an acceleration of 0.5, h is 4, l is -1 and s is 4 * -1 + 4 * 2 = 4.
  const f64 h = ppc::fdivs(g, a);
  const f64 l = ppc::fmuls(ppc::fmuls(0.5, ppc::fneg(a)), h);
  const f64 s = ppc::fmadds(h, l, ppc::fmuls(h, g));
  f64 d = ppc::fsubs(t, x);
  if (fcmp_less(regs, d, 0.0)) d = ppc::fneg(d);
  // The distance only counts when the platform moves towards the target; moving away, it has to
  // turn round anyway. At depth 0 with speed 2 and s = 4, a target of 3 brakes to 1.5, while a
  // target of 5 speeds up to 2.5.
  const bool overshoots =
      fcmp_greater(regs, s, d) && ((fcmp_less(regs, x, t) && fcmp_greater(regs, v, 0.0)) ||
                                   (fcmp_less(regs, t, x) && fcmp_less(regs, v, 0.0)));
  bool changed = true;
  if (overshoots) {
    if (fcmp_greater(regs, v, 0.0))
      v = ppc::fsubs(v, a);
    else if (fcmp_less(regs, v, 0.0))
      v = ppc::fadds(v, a);
    else
      changed = false;
  } else if (fcmp_greater(regs, t, x)) {
    v = ppc::fadds(v, a);
  } else if (fcmp_greater(regs, x, t)) {
    v = ppc::fsubs(v, a);
  } else {
    changed = false;
  }
  // A limit replaces only the first half of register 1 and a computed speed fills both halves. If
  // nothing changed, the register keeps the speed it came in with.
  if (fcmp_less(regs, vmax, v))
    regs.fpr[1].ps0 = vmax;
  else if (fcmp_greater(regs, vmin, v))
    regs.fpr[1].ps0 = vmin;
  else if (changed)
    regs.fpr[1] = {v, v};
}

// One speed step of platform e towards `target`, the new speed and depth
// stored (K: the step's call site).
template <u32 K>
void sink_towards(Cpu& cpu, u32 e, f64 target) {
  // One limit serves both directions, as top and -top, so the platform sinks and rises at the same
  // greatest speed.
  const f64 top = param_f(cpu, param::max_sink_speed);
  call_with_floats(cpu, at::grOldUmvari_8020F31C, {},
                   {f32_at(cpu, e + platform::sink_speed), param_f(cpu, param::sink_accel),
                    f32_at(cpu, e + platform::sink_depth), target, top, ppc::fneg(top)},
                   K);
  // The new speed is stored first and is already part of this call's depth. With speed 0.2,
  // acceleration 0.05, depth 1.0 and a target of 5, the speed becomes 0.25 and the depth 1.25.
  store_f32(cpu, e + platform::sink_speed, cpu.regs.fpr[1].ps0);
  store_f32(cpu, e + platform::sink_depth,
            ppc::fadds(f32_at(cpu, e + platform::sink_depth), f32_at(cpu, e + platform::sink_speed)));
}

// The platform's animation `n` from frame 0 at rate 1 (K: the call site).
template <u32 K>
void play_platform_animation(Cpu& cpu, u32 gobj, u32 i, u32 n) {
  call_with_floats(cpu, at::grAnime_801C7FF8, {gobj, u32(table_s16(cpu, i, platform_entry::model_joint)), 2, n},
                   {0.0, 1.0}, K);
}

template <u32 K>
bool platform_animation_ended(Cpu& cpu, u32 gobj, u32 i) {
  // A result other than zero means the animation has ended.
  return call_from<kBody, at::grAnime_801C83D0, K>(cpu, {gobj, u32(table_s16(cpu, i, platform_entry::model_joint)), 2}) != 0;
}

void step_platform(Cpu& cpu, u32 gobj, u32 e, u32 i) {
  // Four states: 0 solid, sinking or rising; 1 vanishing; 2 gone; 3 coming back. The depth changes
  // only in state 0, so a platform vanishes and returns at the depth it had reached, and rises
  // again afterwards.
  const u32 coll_joint = u32(table_s16(cpu, i, platform_entry::coll_joint));
  switch (platform_state(cpu, e)) {
    case 0:
      if (platform_field(cpu, e, platform::touched_bit, 1) == 0) {
        // Not touched since the last call: the platform moves back up towards depth 0, and the
        // clamp keeps it from rising above its resting height.
        sink_towards<0>(cpu, e, 0.0);
        if (fcmp_greater(cpu.regs, 0.0, f32_at(cpu, e + platform::sink_depth)))
          store_f32(cpu, e + platform::sink_depth, 0.0);
        // A single call without a touch starts the count again, so only standing without a break
        // makes the platform vanish.
        set_platform_timer(cpu, e, 0);
      } else {
        sink_towards<1>(cpu, e, param_f(cpu, param::max_sink_depth));
        if (fcmp_greater(cpu.regs, f32_at(cpu, e + platform::sink_depth), param_f(cpu, param::max_sink_depth)))
          store_f32(cpu, e + platform::sink_depth, param_f(cpu, param::max_sink_depth));
        const u32 old = platform_timer(cpu, e);
        set_platform_timer(cpu, e, old + 1);
        // Tests the old value: with a limit of 60 the platform holds for 61 touched calls and
        // starts to vanish on the 62nd.
        if (i32(old) > param_s16(cpu, param::touch_limit)) {
          set_platform_state(cpu, e, 1);
          play_platform_animation<0>(cpu, gobj, i, 1);
          call_from<kBody, at::grLib_801C97DC>(cpu, {kVanishEffect, kEffectBank, rt::read32(cpu, e + platform::joint)});
          // Clears the count because the next state uses the same timer as its frame counter.
          set_platform_timer(cpu, e, 0);
        }
      }
      break;
    case 1:
      // Tested before the increment, so a setting of 0 takes the collision away in the first call
      // of this state. The model is still visible while its animation runs on.
      if (i32(platform_timer(cpu, e)) == param_s16(cpu, param::coll_off_frame))
        call_from<kBody, at::mpLib_80057BC0, 0>(cpu, {coll_joint});
      set_platform_timer(cpu, e, platform_timer(cpu, e) + 1);
      if (platform_animation_ended<0>(cpu, gobj, i)) {
        set_platform_state(cpu, e, 2);
        // Takes the collision away again at the end, which covers a coll_off_frame that lies
        // beyond the animation's length. After this the platform is neither solid nor drawn.
        call_from<kBody, at::mpLib_80057BC0, 1>(cpu, {u32(table_s16(cpu, i, platform_entry::coll_joint))});
        call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {rt::read32(cpu, e + platform::joint), kHidden});
        set_platform_timer(cpu, e, 0);
      }
      break;
    case 2: {
      const u32 old = platform_timer(cpu, e);
      set_platform_timer(cpu, e, old + 1);
      if (i32(old) > param_s16(cpu, param::gone_limit)) {
        // The returning animation starts here while the joint is still hidden; state 3 uncovers it
        // on the next call, so the last pose of the vanishing is not seen.
        set_platform_state(cpu, e, 3);
        play_platform_animation<1>(cpu, gobj, i, 2);
        set_platform_timer(cpu, e, 0);
      }
      break;
    }
    case 3:
      if (platform_timer(cpu, e) == 0)
        call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {rt::read32(cpu, e + platform::joint), kHidden});
      // The only place where the collision comes back. coll_on_frame must therefore be reached
      // before the animation ends, or the platform would return to state 0 without being solid.
      if (i32(platform_timer(cpu, e)) == param_s16(cpu, param::coll_on_frame))
        call_from<kBody, at::mpJointListAdd>(cpu, {coll_joint});
      set_platform_timer(cpu, e, platform_timer(cpu, e) + 1);
      if (platform_animation_ended<1>(cpu, gobj, i)) {
        // Back to solid with an empty count; a fighter already standing there starts a full new
        // wait.
        set_platform_state(cpu, e, 0);
        set_platform_timer(cpu, e, 0);
      }
      break;
    default:
      break;
  }
}

void grOldUmvari_8020EC10(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj);
  for (u32 i = 0; i < platform::kCount; ++i) {
    const u32 e = platform_at(gp, i);
    step_platform(cpu, gobj, e, i);
    // Depth counts downward, so it is taken from the resting height: 40 with a depth of 3 gives
    // 37.
    const f64 y = ppc::fsubs(f32_at(cpu, e + platform::base_y), f32_at(cpu, e + platform::sink_depth));
    set_joint_single<kBody>(cpu, kJoint, rt::read32(cpu, e + platform::joint), tul_jobj::translate + 4, y, kLineSetY);
    // Cleared only after step_platform has read it. The collision callback must set it again
    // before the next call for the touch to count as unbroken.
    set_platform_field(cpu, e, platform::touched_bit, 1, 0);
  }
  // Runs after all three joints have moved, so the collision follows their new heights in the same
  // call.
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

// The stage collision reports an object on a collision joint: a touch of
// the platform whose joint it is, for objects of class 1 only.
void fn_8020F2A8(Cpu& cpu) {
  const u32 gp = r3(cpu), coll_joint = cpu.regs.gpr[4];
  // The class is a 4-bit field at offset 0x34 of the reported object. Objects of another class
  // neither sink a platform nor add to its timer.
  if (rt::read_bits(cpu, cpu.regs.gpr[5], 0x34, 1, 4, false) != 1) return;
  for (u32 i = 0; i < platform::kCount; ++i) {
    // The table value is sign-extended and then compared as unsigned, the form in which the init
    // passed it to the registration.
    if (coll_joint == u32(table_s16(cpu, i, platform_entry::coll_joint))) {
      set_platform_field(cpu, platform_at(gp, i), platform::touched_bit, 1, 1);
      return;
    }
  }
}

// ---- Random appearance ----

// The wait between two appearances, between the two bounds (Randi sites
// KBelow for reversed bounds, KAbove for ordered ones).
template <u32 KBelow, u32 KAbove>
u16 random_wait(Cpu& cpu) {
  const u32 b = u32(param_s16(cpu, param::wait_bound_b));
  const u32 a = u32(param_s16(cpu, param::wait_bound_a));
  // Mind the order: the helper takes the site for ordered bounds first and the one for reversed
  // bounds second, the opposite of this function's own template parameters.
  return u16(random_between_two_sites<kBody, KAbove, KBelow>(cpu, b, a));
}

void grOldUmvari_8020EFCC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), root = gobj_object(cpu, gobj), gp = gobj_user_data(cpu, gobj);
  // Hides the whole tree, so that showing one joint later leaves the others out of sight.
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {root, kHidden});
  rt::write16(cpu, gp + appearance::wait_timer, random_wait<0, 1>(cpu));
  // Puts the process in its waiting branch. Any other value would be taken as the index of a joint
  // to show.
  rt::write16(cpu, gp + appearance::shown_joint, appearance::kWaiting);
  set_render_pass(cpu, gp, 2);
}

void grOldUmvari_8020F088(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), sp = cpu.regs.gpr[1];
  if (rt::read16(cpu, gp + appearance::shown_joint) == appearance::kWaiting) {
    // The old value is tested: a wait of 0 lasts one call and the joint is chosen on the second.
    const i16 t = i16(rt::read16(cpu, gp + appearance::wait_timer));
    rt::write16(cpu, gp + appearance::wait_timer, u16(t - 1));
    if (t < 0) {
      // Copies five words, 20 bytes, to the stack; they are the joint indices to choose from. The
      // draw of 0 to 4 picks one with equal chance, so changing the table's length means changing
      // both the 20 and the 5.
      rt::guest_memmove(cpu, sp + 0x14, at::grOu_803B83F0, 20);
      const u32 k = call_from<kBody, at::TUL_Randi, 0>(cpu, {5});
      rt::write16(cpu, gp + appearance::shown_joint, u16(rt::read32(cpu, sp + 0x14 + 4 * k)));
    }
    // This and the height draw run in each waiting call, not only the last. The animation thus
    // stands at its start and the height is fresh when the joint is chosen, and neither is touched
    // while the joint is on show.
    call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, gp), 0});
    call_from<kBody, at::TUL_Randf>(cpu);
    const f64 r = cpu.regs.fpr[1].ps0;
    // Converted as a signed number, since the parameter is a signed halfword.
    const f64 h = int_to_float<at::grOldUmvari_8020F088>(cpu, 0, u32(param_s16(cpu, param::height_range)), true);
    // Stretches the draw from 0 to 1 into -1 to 1: with a range of 20 and a draw of 0.25 the
    // height is 20 * -0.5 = -10.
    const f64 y = ppc::fmuls(h, ppc::fmsubs(2.0, r, 1.0));
    set_joint_single<kBody>(cpu, kJoint, gobj_object(cpu, gobj), tul_jobj::translate + 4, y, kLineSetY);
    return;
  }
  const u32 shown = u32(i32(i16(rt::read16(cpu, gp + appearance::shown_joint))));
  const u32 j = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, shown});
  if (j == 0) return;
  // Uncovers the joint on the first call after it was chosen; later calls find it visible and skip
  // the walk through its children.
  if (call_from<kBody, at::TUL_JObjGetFlags>(cpu, {j}) & kHidden)
    call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {j, kHidden});
  // Zero means still playing: the joint stays on show for one run of the animation.
  if (call_from<kBody, at::grAnime_801C83D0>(cpu, {gobj, 0, 7}) == 0) return;
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {j, kHidden});
  // Random site 0 of this function is the choice of the joint, so the wait uses sites 1 and 2. The
  // timer is drawn before the state goes back to waiting, which starts the next round.
  rt::write16(cpu, gp + appearance::wait_timer, random_wait<1, 2>(cpu));
  rt::write16(cpu, gp + appearance::shown_joint, appearance::kWaiting);
}

// The shadow check: the position is above the joint when it is higher than
// 5 below the joint's world height.
void grOldUmvari_8020F40C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 point = r3(cpu), world = cpu.regs.gpr[1] + 0x14;
  // Register 5 holds the joint and is read before the call can change it. The call writes the
  // joint's world position, and the word at offset 4 is its height.
  call_from<kBody, at::lb_8000B1CC>(cpu, {cpu.regs.gpr[5], 0, world});
  const f64 limit = ppc::fadds(-5.0, f32_at(cpu, world + 4));
  // Strictly higher: for a joint at height 10 the limit is 5, so a point at 5 gives 0 and one at
  // 5.5 gives 1.
  r3(cpu) = fcmp_greater(cpu.regs, f32_at(cpu, point + 4), limit) ? 1 : 0;
}

namespace rk = rt::return_kind;

// Pairs each address with its code and the register of its result; fn_8020F2A8 has to be listed
// because the platforms' init registers it by address.
constexpr Port kPorts[] = {
    {at::grOldUmvari_8020E798, rt::empty_port, rk::none},
    {at::grOldUmvari_8020E79C, grOldUmvari_8020E79C, rk::none},
    {at::grOldUmvari_8020E824, rt::empty_port, rk::none},
    {at::grOldUmvari_8020E828, start_enemy_generator, rk::none},
    {at::grOldUmvari_8020E84C, rt::return_zero_port, rk::r3},
    {at::grOldUmvari_8020E854, grOldUmvari_8020E854, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grOldUmvari_8020E968, rt::return_zero_port, rk::r3},
    {at::grOldUmvari_8020E970, rt::empty_port, rk::none},
    {at::grOldUmvari_8020E974, rt::empty_port, rk::none},
    {at::grOldUmvari_8020E978, grOldUmvari_8020E978, rk::none},
    {at::grOldUmvari_8020E9E0, rt::return_zero_port, rk::r3},
    {at::grOldUmvari_8020E9E8, rt::empty_port, rk::none},
    {at::grOldUmvari_8020E9EC, rt::empty_port, rk::none},
    {at::grOldUmvari_8020E9F0, grOldUmvari_8020E9F0, rk::none},
    {at::grOldUmvari_8020EA5C, rt::return_zero_port, rk::r3},
    {at::grOldUmvari_8020EA64, update_map_collision_and_wind, rk::none},
    {at::grOldUmvari_8020EA88, rt::empty_port, rk::none},
    {at::grOldUmvari_8020EA8C, grOldUmvari_8020EA8C, rk::none},
    {at::grOldUmvari_8020EAEC, rt::return_zero_port, rk::r3},
    {at::grOldUmvari_8020EAF4, rt::empty_port, rk::none},
    {at::grOldUmvari_8020EAF8, rt::empty_port, rk::none},
    {at::grOldUmvari_8020EAFC, grOldUmvari_8020EAFC, rk::none},
    {at::grOldUmvari_8020EC08, rt::return_zero_port, rk::r3},
    {at::grOldUmvari_8020EC10, grOldUmvari_8020EC10, rk::none},
    {at::grOldUmvari_8020EFC8, rt::empty_port, rk::none},
    {at::grOldUmvari_8020EFCC, grOldUmvari_8020EFCC, rk::none},
    {at::grOldUmvari_8020F080, rt::return_zero_port, rk::r3},
    {at::grOldUmvari_8020F088, grOldUmvari_8020F088, rk::none},
    {at::grOldUmvari_8020F2A4, rt::empty_port, rk::none},
    {at::fn_8020F2A8, fn_8020F2A8, rk::none},
    {at::grOldUmvari_8020F31C, grOldUmvari_8020F31C, rk::f1},
    {at::grOldUmvari_8020F404, rt::return_zero_port, rk::r3},
    {at::grOldUmvari_8020F40C, grOldUmvari_8020F40C, rk::r3},
};
// The build stops if the rows are not in rising address order.
static_assert(game::ascending(kPorts));

}  // namespace

// Registers the table, after which these functions can be reached by their addresses.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_groldumvari
