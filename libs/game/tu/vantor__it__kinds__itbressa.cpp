// The bressa, item kind 233, a creature of its stage: it walks in, pauses,
// walks back, pauses, walks in to its stop line, stays and lays eggs, then
// turns and leaves; hits interrupt it, drive it off or defeat it.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_restart_at_animation_end.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/walking_enemy_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itbressa {
namespace {

namespace at {
constexpr u32 grBramwick2_801FD448 = 0x801FD448;
constexpr u32 grBramwick2_801FD4CC = 0x801FD4CC;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_80276100 = 0x80276100;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_8027B5B0 = 0x8027B5B0;
constexpr u32 it_8027B730 = 0x8027B730;
constexpr u32 it_8027B964 = 0x8027B964;
constexpr u32 it_8027BA54 = 0x8027BA54;
constexpr u32 it_8027C794 = 0x8027C794;
constexpr u32 it_8027C79C = 0x8027C79C;
constexpr u32 itBressa_Logic25_Destroyed = 0x802ECCDC;
constexpr u32 it_802ECD1C = 0x802ECD1C;
constexpr u32 it_802ECD3C = 0x802ECD3C;
constexpr u32 it_802ECE90 = 0x802ECE90;
constexpr u32 it_802ECEB0 = 0x802ECEB0;
constexpr u32 itBressa_UnkMotion0_Anim = 0x802ECF00;
constexpr u32 itBressa_UnkMotion0_Coll = 0x802ECF70;
constexpr u32 it_802ECFE0 = 0x802ECFE0;
constexpr u32 itBressa_UnkMotion1_Anim = 0x802ED040;
constexpr u32 itBressa_UnkMotion3_Anim = 0x802ED088;
constexpr u32 it_802ED0D0 = 0x802ED0D0;
constexpr u32 itBressa_UnkMotion2_Anim = 0x802ED124;
constexpr u32 itBressa_UnkMotion2_Coll = 0x802ED198;
constexpr u32 it_802ED25C = 0x802ED25C;
constexpr u32 itBressa_UnkMotion4_Anim = 0x802ED2AC;
constexpr u32 itBressa_UnkMotion4_Coll = 0x802ED31C;
constexpr u32 it_802ED4F8 = 0x802ED4F8;
constexpr u32 itBressa_UnkMotion6_Anim = 0x802ED520;
constexpr u32 it_802ED774 = 0x802ED774;
constexpr u32 itBressa_UnkMotion7_Anim = 0x802ED79C;
constexpr u32 it_802ED8BC = 0x802ED8BC;
constexpr u32 itBressa_UnkMotion5_Anim = 0x802ED8E4;
constexpr u32 itBressa_UnkMotion8_Anim = 0x802ED92C;
constexpr u32 itBressa_UnkMotion9_Anim = 0x802EDCD0;
constexpr u32 itBressa_UnkMotion9_Phys = 0x802EDD18;
constexpr u32 itBressa_UnkMotion9_Coll = 0x802EDD34;
constexpr u32 itBressa_UnkMotion10_Anim = 0x802EDD54;
constexpr u32 itBressa_UnkMotion10_Phys = 0x802EDD9C;
constexpr u32 itBressa_UnkMotion10_Coll = 0x802EDDA0;
constexpr u32 it_802EDDC0 = 0x802EDDC0;
constexpr u32 it_802EE1E0 = 0x802EE1E0;
constexpr u32 it_802EFA44 = 0x802EFA44;
constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 it_804D6D40 = 0x804D6D40;
}  // namespace at

namespace it = item;
namespace ik = item_kind;
namespace rk = rt::return_kind;

// The bressa's variables in the Item record.
namespace var {
constexpr u32 creator = 0xDF4;       // the stage's map object, 0 once reported gone
constexpr u32 pause = 0xDF8;         // f32 frames, states 1 and 3
constexpr u32 egg_timer = 0xDFC;     // f32 frames
constexpr u32 stay = 0xE00;          // f32 frames
constexpr u32 spawn_facing = 0xE04;  // f32
constexpr u32 eggs_left = 0xE08;     // s32
constexpr u32 damage = 0xE0C;        // s32, never reset
constexpr u32 resume_state = 0xE10;  // s32, the state a light hit interrupted
}  // namespace var

// The kind's parameter block.
namespace param {
constexpr u32 walk_speed = 0x04;
constexpr u32 first_pause = 0x08, second_pause = 0x0C;
constexpr u32 stay_base = 0x10, stay_span = 0x14;
constexpr u32 egg_base = 0x18, egg_span = 0x1C;
constexpr u32 flee_speed = 0x24;
constexpr u32 stop_left = 0x28, stop_right = 0x2C;
constexpr u32 return_left = 0x30, return_right = 0x34;
constexpr u32 egg_dx = 0x38, egg_dy = 0x3C;
constexpr u32 light_limit = 0x40, heavy_limit = 0x44;  // s32
constexpr u32 eggs_per_run = 0x48;                     // s32
}  // namespace param

// The launch chance of a defeat, in the common item data.
constexpr u32 kLaunchChance = 0x08;
constexpr u32 kCollPos = it::coll + 0x04;
// The item core's word that this kind uses as the factor of its walking speed
// when it leaves (a medium hit sets it).
constexpr u32 kLeaveSpeedFactor = it::anim_rate;

constexpr u32 kKind = 233;
constexpr u32 kWalkIn = 0, kFirstPause = 1, kWalkBack = 2, kSecondPause = 3, kWalkToStop = 4, kLeave = 5, kStay = 6,
              kLay = 7, kHurt = 8, kLaunched = 9, kFallen = 10;
constexpr u32 kOptions = 2;

constexpr u32 kJointFile = 0x804D5708;
constexpr JointHeaderTexts kJointTexts{kJointFile, 0x804D5710, 0x803F9180};

constexpr f64 kPi = 3.141592653589793;
constexpr f64 kPiSingle = f64(f32(kPi));  // the turn-over about x, stored as it is

// Stack slots of the defeat's two position copies.
constexpr u32 kLaunchPos = 0x54, kFallPos = 0x48;
constexpr u32 kEggPos = 0x14;

u32 params(Cpu& cpu, u32 ip) { return item::kind_attrs(cpu, ip); }
f64 facing(Cpu& cpu, u32 ip) { return f32_at(cpu, ip + it::facing); }
bool faces_right(Cpu& cpu, u32 ip) { return fcmp_equal(cpu.regs, facing(cpu, ip), 1.0); }

void enter_state(Cpu& cpu, u32 gobj, u32 state, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::Item_80268E5C, site, {gobj, state, kOptions});
}
void call_gobj(Cpu& cpu, u32 target, u32 gobj, u32 site = rt::kSoleSite) { call_at_site(cpu, target, site, {gobj}); }

// Velocity (x, 0, 0): x first, then z, then y.
void set_walk_velocity(Cpu& cpu, u32 ip, f64 x) {
  store_f32(cpu, ip + it::vel, x);
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
}

// The walking state entries' steps: the walking speed along the facing
// (reversed for the walk back), then the state.
void walk_steps(Cpu& cpu, u32 gobj, u32 state, bool back, u32 site = rt::kSoleSite) {
  const u32 ip = gobj_user_data(cpu, gobj);
  const f64 speed = f32_at(cpu, params(cpu, ip) + param::walk_speed);
  set_walk_velocity(cpu, ip, ppc::fmuls(back ? ppc::fneg(speed) : speed, facing(cpu, ip)));
  enter_state(cpu, gobj, state, site);
}

// A pause: the state, the item stopped, its timer loaded.
void pause_steps(Cpu& cpu, u32 gobj, u32 state, u32 length, u32 state_site, u32 stop_site) {
  enter_state(cpu, gobj, state, state_site);
  call_gobj(cpu, at::it_80273454, gobj, stop_site);
  const u32 ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + var::pause, f32_at(cpu, params(cpu, ip) + length));
}

// The turn about y on the joint, the guest header's setter inline: the
// first two asserts and the only dirty marking of each function that has it.
void rotate_y(Cpu& cpu, u32 gobj, f64 value) {
  jobj_set_rotation_y<kBody, 0, 0>(cpu, kJointTexts, gobj_object(cpu, gobj), value);
}

// The creature turns away from its spawn facing and walks off (its state
// change already made by the caller).
void flee_steps(Cpu& cpu, u32 gobj, u32 ip) {
  const f64 e = f32_at(cpu, ip + var::spawn_facing);
  const f64 turn = fcmp_equal(cpu.regs, e, -1.0) ? ppc::fmul(kPi, e) : ppc::fmul(ppc::fmul(2.0, kPi), e);
  rotate_y(cpu, gobj, turn);
  store_f32(cpu, ip + it::facing, ppc::fneg(e));
  set_flag(cpu, ip, it::blast_check, true);
  const f64 walk = ppc::fmuls(f32_at(cpu, params(cpu, ip) + param::walk_speed), facing(cpu, ip));
  set_walk_velocity(cpu, ip, ppc::fmuls(f32_at(cpu, ip + kLeaveSpeedFactor), walk));
}

// pos.x past the line ahead: the right-hand one when facing exactly +1.0.
bool past_stop_line(Cpu& cpu, u32 ip, bool right) {
  const u32 b = params(cpu, ip);
  const f64 x = f32_at(cpu, ip + it::pos);
  return right ? fcmp_greater_or_equal(cpu.regs, x, f32_at(cpu, b + param::stop_right))
               : fcmp_less_or_equal(cpu.regs, x, f32_at(cpu, b + param::stop_left));
}

// fadds (base, TUL_Randi (int (span))) through Self's k-th conversions.
template <u32 Self>
f64 draw_frames(Cpu& cpu, u32 b, u32 base, u32 span, u32 k, u32 randi_site) {
  const i32 n = float_to_int<Self>(cpu, k, f32_at(cpu, b + span));
  const u32 drawn = call_at_site(cpu, at::TUL_Randi, randi_site, {u32(n)});
  return ppc::fadds(f32_at(cpu, b + base), int_to_float<Self>(cpu, k, drawn, true));
}

// ---- Spawn, patrol and egg laying ----

void itBressa_Logic25_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 creator = word(cpu, ip + var::creator);
  if (creator != 0) call_from<kBody, at::grBramwick2_801FD448>(cpu, {creator});
  set_word(cpu, ip + var::creator, 0);
}

void it_802ECD1C(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), to = cpu.regs.gpr[4];
  const u32 x = word(cpu, ip + it::pos), y = word(cpu, ip + it::pos + 4), z = word(cpu, ip + it::pos + 8);
  set_word(cpu, to, x);
  set_word(cpu, to + 4, y);
  set_word(cpu, to + 8, z);
}

u32 spawn(Cpu& cpu, u32 creator, u32 position, f64 facing_in) {
  const rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 gobj = call_from<kBody, at::it_8027B5B0>(cpu, {kKind, position, 0, 0, 1});
  if (gobj == 0) return 0;
  const u32 ip = gobj_user_data(cpu, gobj);
  set_word(cpu, ip + var::creator, creator);
  set_word(cpu, ip + var::damage, 0);
  const f64 v = ppc::frsp(facing_in);
  store_f32(cpu, ip + it::facing, v);
  store_f32(cpu, ip + var::spawn_facing, v);
  if (faces_right(cpu, ip)) rotate_y(cpu, gobj, ppc::fmul(kPi, facing(cpu, ip)));
  set_flag(cpu, ip, it::blast_check, false);
  call_gobj(cpu, at::it_8026B3A8, gobj);
  call_gobj(cpu, at::it_802ECEB0, gobj);
  return gobj;
}

void it_802ECD3C(Cpu& cpu) { cpu.regs.gpr[3] = spawn(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.fpr[1].ps0); }

void it_802ECEB0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  walk_steps(cpu, cpu.regs.gpr[3], kWalkIn, false);
}

// At the animation's end the walk restarts with a fresh velocity.
template <u32 State, bool Back>
void rewalk_at_animation_end(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) walk_steps(cpu, gobj, State, Back);
  cpu.regs.gpr[3] = 0;
}

void itBressa_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const bool right = faces_right(cpu, ip);
  if (past_stop_line(cpu, ip, right)) call_gobj(cpu, at::it_802ECFE0, gobj, right ? 0 : 1);
  cpu.regs.gpr[3] = 0;
}

void it_802ECFE0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  pause_steps(cpu, cpu.regs.gpr[3], kFirstPause, param::first_pause, rt::kSoleSite, rt::kSoleSite);
}

// One frame off the pause; below 0.0, Next (gobj).
template <u32 Next>
void pause_countdown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + var::pause, ppc::fsubs(f32_at(cpu, ip + var::pause), 1.0));
  if (fcmp_less(cpu.regs, f32_at(cpu, ip + var::pause), 0.0)) call_gobj(cpu, Next, gobj);
  cpu.regs.gpr[3] = 0;
}

void it_802ED0D0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  walk_steps(cpu, cpu.regs.gpr[3], kWalkBack, true);
}

void itBressa_UnkMotion2_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 b = params(cpu, ip);
  const f64 x = f32_at(cpu, ip + it::pos);
  const bool right = faces_right(cpu, ip);
  const bool back = right ? fcmp_less_or_equal(cpu.regs, x, f32_at(cpu, b + param::return_right))
                          : fcmp_greater_or_equal(cpu.regs, x, f32_at(cpu, b + param::return_left));
  if (back) {
    const u32 site = right ? 0 : 1;
    pause_steps(cpu, gobj, kSecondPause, param::second_pause, site, site);
  }
  cpu.regs.gpr[3] = 0;
}

void it_802ED25C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  walk_steps(cpu, cpu.regs.gpr[3], kWalkToStop, false);
}

// At the stop line: the stay and egg timers and the egg count drawn, the
// item stopped, then the stay. The guest code repeats these steps for each
// facing, so the left-hand copy's calls and conversions come after the
// right-hand one's.
void itBressa_UnkMotion4_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const bool right = faces_right(cpu, ip);
  if (past_stop_line(cpu, ip, right)) {
    constexpr u32 kSelf = at::itBressa_UnkMotion4_Coll;
    const u32 copy = right ? 0 : 1, b = params(cpu, ip);
    store_f32(cpu, ip + var::stay, draw_frames<kSelf>(cpu, b, param::stay_base, param::stay_span, 2 * copy, 3 * copy));
    store_f32(cpu, ip + var::egg_timer,
              draw_frames<kSelf>(cpu, b, param::egg_base, param::egg_span, 2 * copy + 1, 3 * copy + 1));
    call_gobj(cpu, at::it_80273454, gobj, copy);
    const u32 eggs = call_at_site(cpu, at::TUL_Randi, 3 * copy + 2, {2}) != 0 ? word(cpu, b + param::eggs_per_run) : 0;
    set_word(cpu, ip + var::eggs_left, eggs);
    call_gobj(cpu, at::it_802ED4F8, gobj, copy);
  }
  cpu.regs.gpr[3] = 0;
}

// The stay: both timers count down; the stay ending sends the creature off,
// else the egg timer ending starts a laying run, else the stay's animation
// restarts at its end.
void itBressa_UnkMotion6_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + var::stay, ppc::fsubs(f32_at(cpu, ip + var::stay), 1.0));
  store_f32(cpu, ip + var::egg_timer, ppc::fsubs(f32_at(cpu, ip + var::egg_timer), 1.0));
  if (fcmp_less(cpu.regs, f32_at(cpu, ip + var::stay), 0.0)) {
    call_gobj(cpu, at::it_802ED8BC, gobj);
    flee_steps(cpu, gobj, ip);
  } else if (fcmp_less(cpu.regs, f32_at(cpu, ip + var::egg_timer), 0.0)) {
    call_gobj(cpu, at::it_802ED774, gobj);
  } else if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    enter_state(cpu, gobj, kStay);
  }
  cpu.regs.gpr[3] = 0;
}

// One egg at the end of each laying animation, ahead of the creature and on
// the plane z = 0; the run's last egg draws the next egg timer.
void itBressa_UnkMotion7_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    const u32 ip = gobj_user_data(cpu, gobj), b = params(cpu, ip), egg = cpu.regs.gpr[1] + kEggPos;
    copy_words(cpu, egg, ip + it::pos, 12);
    store_f32(cpu, egg, ppc::fmadds(f32_at(cpu, b + param::egg_dx), facing(cpu, ip), f32_at(cpu, egg)));
    store_f32(cpu, egg + 4, ppc::fadds(f32_at(cpu, egg + 4), f32_at(cpu, b + param::egg_dy)));
    store_f32(cpu, egg + 8, 0.0);
    const f64 f = facing(cpu, ip);
    cpu.regs.fpr[1] = {f, f};
    call_from<kBody, at::it_802EFA44>(cpu, {gobj, egg});
    const i32 left = i32(word(cpu, ip + var::eggs_left)) - 1;
    set_word(cpu, ip + var::eggs_left, u32(left));
    if (left <= 0) {
      constexpr u32 kSelf = at::itBressa_UnkMotion7_Anim;
      store_f32(cpu, ip + var::egg_timer,
                draw_frames<kSelf>(cpu, params(cpu, ip), param::egg_base, param::egg_span, 0, rt::kSoleSite));
      enter_state(cpu, gobj, kStay, 0);
    } else {
      enter_state(cpu, gobj, kLay, 1);
    }
  }
  cpu.regs.gpr[3] = 0;
}

// ---- Damage, hit reaction and defeat ----

// The end of a hit reaction: the interrupted state entered again through
// its own entry steps, each case with its own calls.
void itBressa_UnkMotion8_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 resume = word(cpu, ip + var::resume_state);
  switch (resume) {
    case kWalkIn: walk_steps(cpu, gobj, kWalkIn, false, 0); break;
    case kFirstPause: pause_steps(cpu, gobj, kFirstPause, param::first_pause, 1, 0); break;
    case kWalkBack: walk_steps(cpu, gobj, kWalkBack, true, 2); break;
    case kSecondPause: pause_steps(cpu, gobj, kSecondPause, param::second_pause, 3, 1); break;
    case kWalkToStop: walk_steps(cpu, gobj, kWalkToStop, false, 4); break;
    case kLeave:
      enter_state(cpu, gobj, kLeave, 5);
      flee_steps(cpu, gobj, ip);
      break;
    case kStay: enter_state(cpu, gobj, kStay, 6); break;
    case kLay: enter_state(cpu, gobj, kLay, 7); break;
    case kHurt:
      set_word(cpu, ip + var::resume_state, word(cpu, ip + it::state));
      enter_state(cpu, gobj, kHurt, 8);
      call_gobj(cpu, at::it_80273454, gobj, 2);
      call_gobj(cpu, at::it_802756D0, gobj);
      break;
    default: break;
  }
  call_gobj(cpu, at::it_802756E0, gobj);
  cpu.regs.gpr[3] = 0;
}

// A defeat's first steps on one of its two paths (`copy`): the model turned
// over about x, the item airborne, the position saved and handed on.
void knock_out_steps(Cpu& cpu, u32 gobj, u32 ip, u32 vector, u32 copy) {
  const u32 joint = gobj_object(cpu, gobj);
  if (joint == 0)
    call_at_site(cpu, joint_step_calls::__assert, 2 + 2 * copy, {kJointFile, 639, kJointTexts.null_joint});
  if (word(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
    call_at_site(cpu, joint_step_calls::__assert, 3 + 2 * copy, {kJointFile, 640, kJointTexts.quaternion});
  store_f32(cpu, joint + tul_jobj::rotate, kPiSingle);
  if (!(word(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty))
    call_at_site(cpu, at::TUL_JObjSetMtxDirty, copy, {joint});
  call_at_site(cpu, at::it_802762BC, copy, {ip});
  copy_words(cpu, ip + kCollPos, ip + it::pos, 12);
  copy_words(cpu, vector, ip + it::pos, 12);
  call_at_site(cpu, at::it_80276100, copy, {gobj, vector});
  call_gobj(cpu, at::it_802756D0, gobj, 1 + copy);
}

// Each hit adds to the damage total: below the light limit a short hit
// reaction, below the heavy limit the creature leaves, else it is defeated.
void it_802EDDC0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), b = params(cpu, ip);
  const u32 total = word(cpu, ip + var::damage) + word(cpu, ip + it::hit_damage_sum);
  set_word(cpu, ip + var::damage, total);
  if (i32(total) < i32(word(cpu, b + param::light_limit))) {
    set_word(cpu, ip + var::resume_state, word(cpu, ip + it::state));
    enter_state(cpu, gobj, kHurt, 0);
    call_gobj(cpu, at::it_80273454, gobj);
    call_gobj(cpu, at::it_802756D0, gobj, 0);
  } else if (i32(total) < i32(word(cpu, b + param::heavy_limit))) {
    store_f32(cpu, ip + kLeaveSpeedFactor, f32_at(cpu, b + param::flee_speed));
    enter_state(cpu, gobj, kLeave, 1);
    flee_steps(cpu, gobj, ip);
  } else {
    const u32 creator = word(cpu, ip + var::creator);
    if (creator != 0) call_from<kBody, at::grBramwick2_801FD4CC>(cpu, {creator});
    set_flag(cpu, ip, it::blast_check, true);
    call_from<kBody, at::TUL_Randf>(cpu);
    const f64 x = cpu.regs.fpr[1].ps0;
    const f64 chance = f32_at(cpu, word(cpu, sda_address(cpu, at::it_804D6D40)) + kLaunchChance);
    if (fcmp_less(cpu.regs, x, chance)) {
      knock_out_steps(cpu, gobj, ip, cpu.regs.gpr[1] + kLaunchPos, 0);
      call_from<kBody, at::it_8027BA54>(cpu, {gobj, ip + it::vel});
      enter_state(cpu, gobj, kLaunched, 2);
    } else {
      knock_out_steps(cpu, gobj, ip, cpu.regs.gpr[1] + kFallPos, 1);
      call_from<kBody, at::it_8027B964>(cpu, {gobj, 0});
      set_word(cpu, ip + item_enemy::bounces, 0);
      enter_state(cpu, gobj, kFallen, 3);
    }
  }
  cpu.regs.gpr[3] = 0;
}

constexpr Port kPorts[] = {
    {at::itBressa_Logic25_Destroyed, itBressa_Logic25_Destroyed, rk::none},
    {at::it_802ECD1C, it_802ECD1C, rk::none},
    {at::it_802ECD3C, it_802ECD3C, rk::r3},
    {at::it_802ECE90, ik::pass_on<at::it_8027B730>, rk::none},
    {at::it_802ECEB0, it_802ECEB0, rk::none},
    {at::itBressa_UnkMotion0_Anim, rewalk_at_animation_end<kWalkIn, false>, rk::r3},
    {at::itBressa_UnkMotion0_Coll, itBressa_UnkMotion0_Coll, rk::r3},
    {at::it_802ECFE0, it_802ECFE0, rk::none},
    {at::itBressa_UnkMotion1_Anim, pause_countdown<at::it_802ED0D0>, rk::r3},
    {at::itBressa_UnkMotion3_Anim, pause_countdown<at::it_802ED25C>, rk::r3},
    {at::it_802ED0D0, it_802ED0D0, rk::none},
    {at::itBressa_UnkMotion2_Anim, rewalk_at_animation_end<kWalkBack, true>, rk::r3},
    {at::itBressa_UnkMotion2_Coll, itBressa_UnkMotion2_Coll, rk::r3},
    {at::it_802ED25C, it_802ED25C, rk::none},
    {at::itBressa_UnkMotion4_Anim, rewalk_at_animation_end<kWalkToStop, false>, rk::r3},
    {at::itBressa_UnkMotion4_Coll, itBressa_UnkMotion4_Coll, rk::r3},
    {at::it_802ED4F8, ik::enter_state<kStay, kOptions>, rk::none},
    {at::itBressa_UnkMotion6_Anim, itBressa_UnkMotion6_Anim, rk::r3},
    {at::it_802ED774, ik::enter_state<kLay, kOptions>, rk::none},
    {at::itBressa_UnkMotion7_Anim, itBressa_UnkMotion7_Anim, rk::r3},
    {at::it_802ED8BC, ik::enter_state<kLeave, kOptions>, rk::none},
    {at::itBressa_UnkMotion5_Anim, ik::restart_at_animation_end<kLeave, kOptions, 24>, rk::r3},
    {at::itBressa_UnkMotion8_Anim, itBressa_UnkMotion8_Anim, rk::r3},
    {at::itBressa_UnkMotion9_Anim, ik::restart_at_animation_end<kLaunched, kOptions, 24>, rk::r3},
    {at::itBressa_UnkMotion9_Phys, walking_enemy::gravity, rk::none},
    {at::itBressa_UnkMotion9_Coll, ik::pass_on<at::it_8027C794>, rk::r3},
    {at::itBressa_UnkMotion10_Anim, walking_enemy::enter_state_10_at_animation_end, rk::r3},
    {at::itBressa_UnkMotion10_Phys, rt::empty_port, rk::none},
    {at::itBressa_UnkMotion10_Coll, ik::pass_on<at::it_8027C79C>, rk::r3},
    {at::it_802EDDC0, it_802EDDC0, rk::r3},
    {at::it_802EE1E0, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbressa
