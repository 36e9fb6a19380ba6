// The old wenderly stage: its models, the wind source that turns to the
// opponents and blows them sideways (mirrored by two models of its own), and
// the timer that launches background copies just outside the camera's view.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/ground_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/joint_translation_steps.h"
#include "game/shared/stage_collision_pass.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/stage_wind_source.h"
#include "game/shared/stage_wind_step.h"
#include "game/shared/stage_zone_test.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_groldwenderly {
namespace {

namespace at {
// Code addresses serve two purposes here: as targets handed to call_from and its relatives, and as
// the keys under which kPorts registers the functions below. Data addresses are read through
// rt::read32 or passed on as pointers, so the tables they name live in the emulated memory and not
// in C++ objects.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 Camera_800307D0 = 0x800307D0;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 ftLib_GetOpponentsDir = 0x800864A8;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftCo_800C06E8 = 0x800C06E8;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C4A08 = 0x801C4A08;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grMaterial_801C8858 = 0x801C8858;
constexpr u32 grOldWenderly_802107DC = 0x802107DC;
constexpr u32 grOldWenderly_802107E0 = 0x802107E0;
constexpr u32 grOldWenderly_80210884 = 0x80210884;
constexpr u32 grOldWenderly_80210888 = 0x80210888;
constexpr u32 grOldWenderly_802108AC = 0x802108AC;
constexpr u32 grOldWenderly_802108B4 = 0x802108B4;
constexpr u32 stageGObj0_OnInit = 0x8021099C;
constexpr u32 grOldWenderly_802109C8 = 0x802109C8;
constexpr u32 grOldWenderly_802109D0 = 0x802109D0;
constexpr u32 grOldWenderly_802109D4 = 0x802109D4;
constexpr u32 grOldWenderly_802109D8 = 0x802109D8;
constexpr u32 grOldWenderly_80210A1C = 0x80210A1C;
constexpr u32 grOldWenderly_80210A24 = 0x80210A24;
constexpr u32 grOldWenderly_80210B00 = 0x80210B00;
constexpr u32 grOldWenderly_80210B04 = 0x80210B04;
constexpr u32 grOldWenderly_80210B48 = 0x80210B48;
constexpr u32 grOldWenderly_80210B50 = 0x80210B50;
constexpr u32 grOldWenderly_80210B54 = 0x80210B54;
constexpr u32 grOldWenderly_80210B58 = 0x80210B58;
constexpr u32 grOldWenderly_80210BB8 = 0x80210BB8;
constexpr u32 grOldWenderly_80210BC0 = 0x80210BC0;
constexpr u32 grOldWenderly_80210BE0 = 0x80210BE0;
constexpr u32 grOldWenderly_80210BE4 = 0x80210BE4;
constexpr u32 grOldWenderly_80210C2C = 0x80210C2C;
constexpr u32 grOldWenderly_80210C34 = 0x80210C34;
constexpr u32 grOldWenderly_80210C78 = 0x80210C78;
constexpr u32 grOldWenderly_80210C7C = 0x80210C7C;
constexpr u32 grOldWenderly_80210D08 = 0x80210D08;
constexpr u32 grOldWenderly_80210D10 = 0x80210D10;
constexpr u32 grOldWenderly_8021110C = 0x8021110C;
constexpr u32 grOldWenderly_80211110 = 0x80211110;
constexpr u32 grOldWenderly_8021118C = 0x8021118C;
constexpr u32 grOldWenderly_80211194 = 0x80211194;
constexpr u32 grOldWenderly_80211198 = 0x80211198;
constexpr u32 grOldWenderly_8021119C = 0x8021119C;
constexpr u32 grOldWenderly_80211284 = 0x80211284;
constexpr u32 grOldWenderly_8021128C = 0x8021128C;
constexpr u32 fn_802112F4 = 0x802112F4;
constexpr u32 grOldWenderly_802113E0 = 0x802113E0;
constexpr u32 grOldWenderly_80211C0C = 0x80211C0C;
constexpr u32 grOldWenderly_80211C10 = 0x80211C10;
constexpr u32 grOldWenderly_80211C14 = 0x80211C14;
constexpr u32 grOldWenderly_80211C1C = 0x80211C1C;
constexpr u32 grOldWenderly_80211C9C = 0x80211C9C;
constexpr u32 grOldWenderly_80211CA0 = 0x80211CA0;
constexpr u32 grOldWenderly_80211CA8 = 0x80211CA8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 grWn_StageCallbacks = 0x803E6688;
constexpr u32 lbl_803E677C = 0x803E677C;  // the failed-creation report
constexpr u32 lbl_803E67A0 = 0x803E67A0;  // the unit's file name
constexpr u32 grWn_803E67B0 = 0x803E67B0;
constexpr u32 grWn_803E67D8 = 0x803E67D8;
constexpr u32 grWn_803E67E4 = 0x803E67E4;
// Animation tables of map object 1 for rest, blow and turn. The wind source has its own set for
// the same three modes (grWn_804D48C8, grWn_804D48D0, grWn_804D48D8), so a new row or mode has to
// be added to both sets.
constexpr u32 grWn_804D48A0 = 0x804D48A0;
constexpr u32 grWn_804D48A8 = 0x804D48A8;
constexpr u32 grWn_804D48B0 = 0x804D48B0;
constexpr u32 lbl_804D48B8 = 0x804D48B8;  // a null joint
constexpr u32 lbl_804D48C0 = 0x804D48C0;  // the joint header's file name
constexpr u32 grWn_804D48C8 = 0x804D48C8;
constexpr u32 grWn_804D48D0 = 0x804D48D0;
constexpr u32 grWn_804D48D8 = 0x804D48D8;
constexpr u32 grWn_804D48E0 = 0x804D48E0;
}  // namespace at

// The unit's globals: its yakumono_param and the pause word of the wind
// source and its mirror.
constexpr u32 kParameterBlock = 0x804D6A98;
// While this is non-zero, grOldWenderly_80210A24 and grOldWenderly_802113E0 return before changing
// a field, so timers stand still and a pending mirror request survives until the word is zero
// again.
constexpr u32 kPaused = 0x804D6A9C;

// OldWenderlyParams.
namespace param {
constexpr u32 spawn_bound_a = 0x00, spawn_bound_b = 0x02, spawn_spread = 0x04;  // s16
constexpr u32 rest_bound_b = 0x08, rest_bound_a = 0x0C;                         // s32
constexpr u32 wind_speed = 0x10;
constexpr u32 right_zone_x1 = 0x14, right_zone_x2 = 0x18, left_zone_x1 = 0x1C, left_zone_x2 = 0x20;
constexpr u32 zone_y1 = 0x24, zone_y2 = 0x28;
constexpr u32 replay_bound_b = 0x2C, replay_bound_a = 0x30;
}  // namespace param

// The wind source's Ground fields (s32).
namespace wind {
// cycle runs 0 to 2 and indexes the mode table grWn_803E67D8. entered is 1 until the mode's first
// run has done its set-up. side is 0 for left and 1 for right; output is 0 for no wind, 1 for
// left, 2 for right. row picks an animation table row, but rest() also keeps its replay count
// there.
constexpr u32 cycle = 0xC4, mode = 0xC8, row = 0xCC, timer = 0xD0, entered = 0xD4, side = 0xD8, output = 0xDC,
              frames = 0xE0;
constexpr u32 kRest = 0, kTurn = 1, kBlow = 2, kCycleLength = 3;
// Compared with the blow's timer after its increment, so the first run of a blow sees 1. Both wind
// bounds are inclusive: frames 46 to 319 make 274 frames of wind, if the animation lasts that
// long.
constexpr i32 kSoundFrame = 45, kFirstWindFrame = 46, kLastWindFrame = 319, kPushEvery = 10;
constexpr u32 kKind = 10;
constexpr u32 kSoundLeft = 470000, kSoundRight = 470001;
}  // namespace wind

// The mirror's Ground fields (s32).
namespace mirror {
// The first three offsets match the wind source's, but the layouts part at 0xD0: here that is the
// request flag, there the timer, and side sits at 0xD4 instead of 0xD8. Copy field by field, as
// WindSource::mirror does, and not as a block.
constexpr u32 cycle = 0xC4, mode = 0xC8, row = 0xCC, request = 0xD0, side = 0xD4;
}  // namespace mirror

// The spawner's countdown (s16) and its ten choices.
namespace spawner {
constexpr u32 countdown = 0xC4;
constexpr u32 kChoices = 10, kChoiceSize = 4, kGroupOdds = 5;
// Byte offsets within one 4-byte choice; the joint number is signed and has to be sign-extended
// after the 16-bit read.
constexpr u32 side = 0, group = 1, joint = 2;                     // u8, u8, s16
constexpr u32 left_edge = 0x28, spare = 0x20, right_edge = 0x24;  // the camera's view in the frame
}  // namespace spawner

namespace map_object {
constexpr u32 mirror = 1, copy = 2, wind_source = 7;
}

constexpr JointHeaderTexts kJoint{at::lbl_804D48C0, at::lbl_804D48B8, 0};
constexpr u32 kReportLine = 217, kCopyJointLine = 534;
constexpr u32 kLineTranslateX = 932, kLineTranslateY = 947, kLineTranslateZ = 962;
constexpr u8 kStill = 0x04, kLit = 0x20;  // Ground +0x10
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;

constexpr MapObjectTable kMapObjects{at::grWn_StageCallbacks, at::lbl_803E677C, at::lbl_803E67A0, kReportLine, 4};

// r3 carries both the first argument and the return value, so a call overwrites it. Handlers
// therefore copy their GObj out of it before calling anything that returns through it.
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
// kParameterBlock holds the block's address, not the block, so a parameter takes two loads and
// stage set-up has to come before the first read.
u32 params(Cpu& cpu) { return rt::read32(cpu, kParameterBlock); }
f64 param_f(Cpu& cpu, u32 field) { return f32_at(cpu, params(cpu) + field); }
// The casts keep the sign: a stored 0xFFFE comes back as 0xFFFFFFFE, which is -2 when taken as
// i32, and not as 65534.
u32 param_s16(Cpu& cpu, u32 field) { return u32(i32(i16(rt::read16(cpu, params(cpu) + field)))); }
u32 field(Cpu& cpu, u32 gp, u32 offset) { return rt::read32(cpu, gp + offset); }
void set_field(Cpu& cpu, u32 gp, u32 offset, u32 value) { rt::write32(cpu, gp + offset, value); }

// The object's animation `number` of its own map index (K: the call site).
template <u32 K = rt::kSoleSite>
void play_animation(Cpu& cpu, u32 gobj, u32 gp, u32 number) {
  call_from<kBody, at::grAnime_801C8138, K>(cpu, {gobj, ground_map_index(cpu, gp), number});
}

// An animation table's word: two words per row, one per side.
u32 animation_of(Cpu& cpu, u32 table, u32 row, u32 side) { return rt::read32(cpu, table + 8 * row + 4 * side); }

// ---- Stage set-up and creation ----

void grOldWenderly_802107E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  keep_parameter_block<kBody>(cpu, kParameterBlock);
  mark_stage_with_own_objects(cpu);
  // Map object 2 is left out because the spawner creates its copies during play. The wind source
  // (7) is made before the mirror (1) it drives, which works because it looks the mirror up by
  // number each time it needs it.
  call_from<kBody, at::grOldWenderly_802108B4, 0>(cpu, {0});
  call_from<kBody, at::grOldWenderly_802108B4, 1>(cpu, {3});
  call_from<kBody, at::grOldWenderly_802108B4, 2>(cpu, {7});
  call_from<kBody, at::grOldWenderly_802108B4, 3>(cpu, {5});
  call_from<kBody, at::grOldWenderly_802108B4, 4>(cpu, {4});
  call_from<kBody, at::grOldWenderly_802108B4, 5>(cpu, {6});
  call_from<kBody, at::grOldWenderly_802108B4, 6>(cpu, {1});
  call_from<kBody, at::grOldWenderly_802108B4, 7>(cpu, {8});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  rt::write32(cpu, kPaused, 0);
}

// The new GObj comes back in r3, and the spawner treats zero there as a copy that was not created.
void grOldWenderly_802108B4(Cpu& cpu) { create_map_object<at::grOldWenderly_802108B4, 32>(cpu, kMapObjects); }

// ---- The mirror (map object 1) ----

void grOldWenderly_802109D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj);
  set_field(cpu, gp, mirror::cycle, 0);
  set_field(cpu, gp, mirror::mode, 0);
  set_field(cpu, gp, mirror::row, 0);
  // The request starts raised, so the mirror's first unpaused run plays from the table of mode 0,
  // rest, unless the wind source has mirrored another mode into it by then.
  set_field(cpu, gp, mirror::request, 1);
  play_animation(cpu, gobj, gp, 0);
}

// Plays, once per request, the animation of the mode the wind source last
// mirrored into it.
void grOldWenderly_80210A24(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj);
  // A pause returns before the request is cleared, so the animation is delayed and not lost.
  if (rt::read32(cpu, kPaused) != 0 || field(cpu, gp, mirror::request) != 1) return;
  // Lowered before the mode is looked at, so a mode without a table uses its request up and is not
  // tried again on the next run.
  set_field(cpu, gp, mirror::request, 0);
  u32 table;
  switch (field(cpu, gp, mirror::mode)) {
    case wind::kBlow: table = at::grWn_804D48A8; break;
    case wind::kTurn: table = at::grWn_804D48B0; break;
    case wind::kRest: table = at::grWn_804D48A0; break;
    default: return;
  }
  play_animation(cpu, gobj, gp, animation_of(cpu, table, field(cpu, gp, mirror::row), field(cpu, gp, mirror::side)));
}

// ---- Plain models ----

void grOldWenderly_80210B04(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj);
  play_animation(cpu, gobj, gp, 0);
  set_byte_bits(cpu, gp + ground::draw_flags, kStill);
}

void grOldWenderly_80210BE4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r3(cpu);
  // Hides the model from its root down. launch_copy clears the same flag again, on the joint its
  // choice names.
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {gobj_object(cpu, gobj), kHidden});
  set_render_pass(cpu, gobj_user_data(cpu, gobj), 2);
}

// Removes the model once its animation has run out.
void grOldWenderly_80210C34(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu);
  // Passes the same 0 and 7 that launch_copy starts a copy's animation with, so the question is
  // about that animation. A copy started 40 frames in reaches its end earlier than one started at
  // 0.
  if (call_from<kBody, at::grAnime_801C83D0>(cpu, {gobj, 0, 7}) != 0)
    call_from<kBody, at::Ground_801C4A08>(cpu, {gobj});
}

void grOldWenderly_80211110(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // All three values are taken before the first call, since play_animation leaves something else
  // in r3.
  const u32 gobj = r3(cpu), root = gobj_object(cpu, gobj), gp = gobj_user_data(cpu, gobj);
  play_animation(cpu, gobj, gp, 0);
  clear_byte_bits(cpu, gp + ground::draw_flags, kLit);
  call_from<kBody, at::grMaterial_801C8858>(cpu, {root, 0x28000000});
  set_render_pass(cpu, gp, 2);
}

// ---- The background spawner (map object 5) ----

// The next launch's countdown, between the two interval bounds (K: the
// draw's TUL_Randi site).
template <u32 Caller, u32 K = rt::kSoleSite>
void draw_spawn_countdown(Cpu& cpu, u32 gp) {
  // The countdown field is 16 bits wide, so the drawn value is cut to that width when stored. The
  // bounds are signed too, which is why they go through param_s16.
  const u32 a = param_s16(cpu, param::spawn_bound_a), b = param_s16(cpu, param::spawn_bound_b);
  rt::write16(cpu, gp + spawner::countdown, u16(random_between<Caller, K>(cpu, a, b)));
}

// Gives the spawner its first wait. Without a drawn value here the process would count down from
// whatever the field held.
void grOldWenderly_80210C7C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  draw_spawn_countdown<kBody>(cpu, gobj_user_data(cpu, r3(cpu)));
}

// One copy placed at (x, y, z) with its animation `i` x 40 frames in and the
// choice's joint shown.
void launch_copy(Cpu& cpu, u32 copy, u32 choice, u32 i, f64 x, f64 y, f64 z) {
  const u32 joint = gobj_object(cpu, copy);
  // The three writes below go through this joint's address, so a copy without a root joint is
  // reported before it is used.
  if (joint == 0) call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E67A0, kCopyJointLine, at::lbl_804D48B8});
  set_joint_single<kBody, 0, 1>(cpu, kJoint, joint, tul_jobj::translate, x, kLineTranslateX);
  set_joint_single<kBody, 1, 2>(cpu, kJoint, joint, tul_jobj::translate + 4, y, kLineTranslateY);
  set_joint_single<kBody, 2, 3>(cpu, kJoint, joint, tul_jobj::translate + 8, z, kLineTranslateZ);
  // Copies 0, 1 and 2 of a group start at frames 0, 40 and 80, so they do not move in step.
  const f64 offset = ppc::fmuls(40.0, int_to_float<at::grOldWenderly_80210D10>(cpu, 2, i, true));
  call_with_floats(cpu, at::grAnime_801C7FF8, {copy, 0, 7, 0}, {offset, 1.0});
  const u32 shown = u32(i32(i16(rt::read16(cpu, choice + spawner::joint))));
  // Its result stays in r3 and becomes the first argument of TUL_JObjClearFlagsAll; just r4 is
  // filled in by hand. A call placed between the two would make the flag be cleared on the wrong
  // thing.
  call_from<kBody, at::Ground_801C3FA4>(cpu, {copy, shown});
  cpu.regs.gpr[4] = kHidden;
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu);
}

void grOldWenderly_80210D10(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x90);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), sp = cpu.regs.gpr[1];
  // The test uses the value from before the decrement. A countdown of 2 is read as 2, 1, 0 and
  // then -1, so the launch comes on the fourth run.
  const i16 t = i16(rt::read16(cpu, gp + spawner::countdown));
  rt::write16(cpu, gp + spawner::countdown, u16(t - 1));
  if (t >= 0) return;
  call_from<kBody, at::Ground_801C0498>(cpu);
  // Has to be saved at once: floating-point results come back in the same register, and TUL_Randf
  // below overwrites it.
  const f64 scale = cpu.regs.fpr[1].ps0;
  // The draw gives 0 to 9, and entry n lies 4 * n bytes into the table. The random draws run in a
  // fixed order (choice, group, height, next countdown); reordering them changes which number each
  // one receives.
  const u32 choice =
      at::grWn_803E67B0 + spawner::kChoiceSize * call_from<kBody, at::TUL_Randi, 0>(cpu, {spawner::kChoices});
  u32 count = 1;
  // A choice with a zero group byte launches one copy and skips the second draw. Otherwise one
  // draw in five, the 0, gives three copies and the other four give one.
  if (rt::read8(cpu, choice + spawner::group) != 0)
    count = call_from<kBody, at::TUL_Randi, 1>(cpu, {spawner::kGroupOdds}) == 0 ? 3 : 1;
  // The results are written into this function's own stack frame. The word at spare has to be
  // supplied but is not read afterwards.
  call_from<kBody, at::Camera_800307D0>(cpu, {sp + spawner::left_edge, sp + spawner::spare, sp + spawner::right_edge});
  f64 base, step;
  if (rt::read8(cpu, choice + spawner::side) == 1) {
    const u32 edge = sp + spawner::right_edge;
    // Keeps the starting edge at 200 or more even when the view is narrow. An edge of 120 becomes
    // 200 and gives a base of 250; an edge of 260 stays and gives 310. The left side does the same
    // with the signs reversed.
    if (fcmp_less(cpu.regs, f32_at(cpu, edge), 200.0)) store_f32(cpu, edge, 200.0);
    base = ppc::fadds(50.0, f32_at(cpu, edge));
    step = -10.0;
  } else {
    const u32 edge = sp + spawner::left_edge;
    if (fcmp_greater(cpu.regs, f32_at(cpu, edge), -200.0)) store_f32(cpu, edge, -200.0);
    base = ppc::fsubs(f32_at(cpu, edge), 50.0);
    step = 10.0;
  }
  // Computes base - count * step, which moves the start outwards, since step points back towards
  // the stage. With base 250, step -10 and three copies, x begins at 280 and the loop places them
  // at 280, 270 and 260; a single copy goes to 260.
  f64 x = ppc::fnmsubs(int_to_float<at::grOldWenderly_80210D10>(cpu, 0, count, true), step, base);
  call_from<kBody, at::TUL_Randf>(cpu);
  const f64 u = cpu.regs.fpr[1].ps0;
  const f64 spread = int_to_float<at::grOldWenderly_80210D10>(cpu, 1, param_s16(cpu, param::spawn_spread), true);
  // 2u - 1 turns a u between 0 and 1 into a factor between -1 and 1, so the height varies around
  // 20 by up to the spread. With a spread of 30 and u = 0.75 it is 30 * 0.5 + 20 = 35, then
  // multiplied by the stage scale.
  const f64 y = ppc::fmuls(scale, ppc::fmadds(spread, ppc::fmsubs(2.0, u, 1.0), 20.0));
  const f64 z = ppc::fmuls(-150.0, scale);
  for (u32 i = 0; i < count; ++i) {
    // A failed creation skips that copy, but x and i still move on, so the remaining copies keep
    // their places and animation offsets.
    if (const u32 copy = call_from<kBody, at::grOldWenderly_802108B4>(cpu, {map_object::copy}); copy != 0)
      launch_copy(cpu, copy, choice, i, ppc::fmuls(scale, x), y, z);
    x = ppc::fadds(x, step);
  }
  // Drawn after the loop whether or not a copy was created; the countdown is negative here, and
  // leaving it so would launch again on the next run.
  draw_spawn_countdown<kBody, 2>(cpu, gp);
}

// ---- The wind source (map object 7) ----

// The rest time, between its two bounds (K: the draw's TUL_Randi site).
template <u32 K = rt::kSoleSite>
u32 random_rest(Cpu& cpu) {
  return random_between<kBody, K>(cpu, rt::read32(cpu, params(cpu) + param::rest_bound_a),
                                  rt::read32(cpu, params(cpu) + param::rest_bound_b));
}

// How many finished idle animations go by before it is replayed (K: the
// draw's TUL_Randi site; C: the process's conversion site of its first
// bound, the second's the next).
template <u32 K, u32 C>
u32 random_replays(Cpu& cpu) {
  // These bounds are stored as floats, unlike the integer rest bounds, and are converted first.
  // Each use takes two neighbouring conversion sites: random_replays<1, 0> uses 0 and 1,
  // random_replays<2, 2> uses 2 and 3. A further use needs a pair that does not overlap.
  const i32 a = float_to_int<at::grOldWenderly_802113E0>(cpu, C, param_f(cpu, param::replay_bound_a));
  const i32 b = float_to_int<at::grOldWenderly_802113E0>(cpu, C + 1, param_f(cpu, param::replay_bound_b));
  return random_between<kBody, K>(cpu, u32(a), u32(b));
}

void grOldWenderly_8021119C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj);
  // Hands over fn_802112F4 by its address, which is how the wind reaches fighters: this file's
  // process just sets the output field, and the callback reads it when asked about a fighter.
  call_from<kBody, at::ftCo_800C06E8>(cpu, {gobj, wind::kKind, at::fn_802112F4});
  set_field(cpu, gp, wind::cycle, 0);
  set_field(cpu, gp, wind::mode, 0);
  set_field(cpu, gp, wind::row, 0);
  // Mode 0 is rest and entered is set below, so the first run of rest() draws the timer again and
  // replaces this value. The draw still consumes a random number, so removing it would shift the
  // later ones.
  set_field(cpu, gp, wind::timer, random_rest(cpu));
  set_field(cpu, gp, wind::entered, 1);
  set_field(cpu, gp, wind::frames, 0);
  // The source starts out facing right, so its first turn plays a turning animation just when the
  // opponents' direction gives side 0.
  set_field(cpu, gp, wind::side, 1);
  play_animation(cpu, gobj, gp, 0);
  set_render_pass(cpu, gp, 1);
}

// The fighter in the blowing side's zone gets the wind speed along x,
// towards the side the source faces.
void fn_802112F4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // The three arguments are copied out before ftLib_GetPos, because a call may overwrite the
  // registers they arrive in. out is a vector of three floats, written in full on each path, and
  // r3 returns 1 if there is wind and 0 if not.
  const u32 source = r3(cpu), fighter = cpu.regs.gpr[4], out = cpu.regs.gpr[5];
  const u32 position = cpu.regs.gpr[1] + 0x1C;
  call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, position});
  store_f32(cpu, out + 4, 0.0);
  store_f32(cpu, out + 8, 0.0);
  // 2 means a blow to the right, 1 to the left and 0 none. The process clears it on each unpaused
  // run and blow() sets it again within its wind frames.
  const u32 w = field(cpu, gobj_user_data(cpu, source), wind::output);
  const auto in_zone = [&](u32 x1, u32 x2, u32 site) {
    call_with_floats(cpu, at::grOldWenderly_8021128C, {position},
                     {param_f(cpu, x1), param_f(cpu, x2), param_f(cpu, param::zone_y1), param_f(cpu, param::zone_y2)},
                     site);
    return r3(cpu) == 1;
  };
  // The output is tested first, so the zone test runs for the blowing side alone. The right zone's
  // x bounds go in as x2, x1 and the left zone's as x1, x2, the opposite of the order blow() uses
  // for its push box; changing one does not call for changing the other.
  if (w == 2 && in_zone(param::right_zone_x2, param::right_zone_x1, 0)) {
    store_f32(cpu, out, param_f(cpu, param::wind_speed));
    r3(cpu) = 1;
    return;
  }
  if (w == 1 && in_zone(param::left_zone_x1, param::left_zone_x2, 1)) {
    // The parameter holds one speed for both directions, so a value of 1.5 gives -1.5 here.
    store_f32(cpu, out, ppc::fneg(param_f(cpu, param::wind_speed)));
    r3(cpu) = 1;
    return;
  }
  store_f32(cpu, out, 0.0);
  r3(cpu) = 0;
}

// The wind source's steps, its Ground record gp and its GObj.
struct WindSource {
  // A short-lived view built anew on each run of the process. Whatever must last from frame to
  // frame lives in the Ground record behind gp, not in this struct.
  Cpu& cpu;
  u32 gobj, gp;

  u32 get(u32 offset) { return field(cpu, gp, offset); }
  void set(u32 offset, u32 value) { set_field(cpu, gp, offset, value); }

  // Table T's animation for the current row and side (K: the call site).
  template <u32 K>
  void start(u32 table) {
    // Row and side are read at the moment of the call, so they have to be set before start() and
    // not after it.
    play_animation<K>(cpu, gobj, gp, animation_of(cpu, table, get(wind::row), get(wind::side)));
  }
  template <u32 K>
  bool animation_finished() {
    return call_from<kBody, at::grAnime_801C83D0, K>(cpu, {gobj, 0, 7}) != 0;
  }
  // The next mode of the cycle, entered on its first frame.
  void advance() {
    // The cycle steps 0, 1, 2 and back to 0, and the table supplies the mode for that step. Timer,
    // row and side are left as they were; the new mode's first run sets what it needs, prompted by
    // entered.
    u32 c = get(wind::cycle) + 1;
    set(wind::cycle, c);
    if (i32(c) > 2) set(wind::cycle, c = 0);
    set(wind::mode, rt::read32(cpu, at::grWn_803E67D8 + 4 * c));
    set(wind::entered, 1);
  }
  // The mode as map object 1 replays it (K: the Ground_GetMapGObj site).
  // Without map object 1 (a stage file that lacks it) there is nothing to
  // replay the mode.
  template <u32 K>
  void mirror() {
    // Looked up on each call and not stored, so no stale pointer is kept.
    const u32 mirror_gobj = call_from<kBody, at::Ground_GetMapGObj, K>(cpu, {map_object::mirror});
    if (mirror_gobj == 0) return;
    const u32 m = gobj_user_data(cpu, mirror_gobj);
    set_field(cpu, m, mirror::cycle, get(wind::cycle));
    set_field(cpu, m, mirror::mode, get(wind::mode));
    // Written as 0 and not copied, because during rest the source's row holds a replay count,
    // which would index past the mirror's table.
    set_field(cpu, m, mirror::row, 0);
    set_field(cpu, m, mirror::side, get(wind::side));
    set_field(cpu, m, mirror::request, 1);
  }

  void blow();
  void turn();
  void rest();
};

void WindSource::blow() {
  // Clearing entered here also ends the short time in which map object 8 reacts to the blow, since
  // it tests the same flag.
  if (get(wind::entered) != 0) {
    set(wind::entered, 0);
    set(wind::row, 0);
    set(wind::timer, 0);
    start<0>(at::grWn_804D48D0);
    mirror<0>();
  }
  // On the final run this returns before the timer and output are touched, so the output stays at
  // the 0 the process wrote and the wind stops with the animation.
  if (animation_finished<0>()) {
    advance();
    mirror<1>();
    return;
  }
  const i32 t = i32(get(wind::timer) + 1);
  set(wind::timer, u32(t));
  const u32 side = get(wind::side);
  // The sound starts one frame before the wind. Equality makes it play once per blow, as the timer
  // passes 45 a single time.
  if (t == wind::kSoundFrame)
    call_from<kBody, at::lbAudioAx_800237A8>(cpu, {side == 0 ? wind::kSoundLeft : wind::kSoundRight, 127, 64});
  if (t < wind::kFirstWindFrame || t > wind::kLastWindFrame) return;
  // Requested again on each wind frame. The output below is likewise renewed each time, because
  // the process resets it at the start of a run.
  call_from<kBody, at::Camera_RequestQuake>(cpu, {1, 0});
  set(wind::output, side + 1);
  // Within frames 46 to 319 this lets through 50, 60 and so on up to 310, at most 27 pushes in a
  // blow.
  if (t % wind::kPushEvery != 0) return;
  const u32 p = params(cpu);
  const auto at_p = [&](u32 offset) { return f32_at(cpu, p + offset); };
  // The push box of the side it blows to: side 1 gives the right zone's
  // bounds in their order, side 0 the left zone's the other way round.
  const f64 x_first = at_p(side != 0 ? param::right_zone_x1 : param::left_zone_x2);
  const f64 x_second = at_p(side != 0 ? param::right_zone_x2 : param::left_zone_x1);
  // The table holds one 12-byte entry per side, so side 1 reads the entry 12 bytes in.
  call_lb_80011A50(cpu, at::grWn_803E67E4 + 12 * side, x_first, at_p(param::zone_y1), x_second, at_p(param::zone_y2));
}

void WindSource::turn() {
  if (get(wind::entered) != 0) {
    set(wind::row, 0);
    // The position lies in the stack frame opened by grOldWenderly_802113E0, as this method opens
    // none of its own. That frame has to stay large enough to hold 12 bytes from 0xAC.
    const u32 joint = gobj_object(cpu, gobj), position = cpu.regs.gpr[1] + 0xAC;
    get_joint_translation<kBody>(cpu, kJoint, at::lbl_804D48B8, joint, position);
    call_from<kBody, at::ftLib_GetOpponentsDir>(cpu, {position, 0});
    // Just an exact 1.0 counts as right; any other direction gives side 0.
    const u32 s = fcmp_equal(cpu.regs, cpu.regs.fpr[1].ps0, 1.0) ? 1 : 0;
    // A turn is played when the opponents are on the other side. If the source already faces them,
    // it starts the blow animation and advances at once, so the mode and entered flag written in
    // that branch are replaced by advance() before the run ends.
    if (s != get(wind::side)) {
      set(wind::side, s);
      set(wind::entered, 0);
      set(wind::row, 0);
      set(wind::timer, 0);
      start<1>(at::grWn_804D48D8);
    } else {
      set(wind::mode, wind::kBlow);
      set(wind::entered, 0);
      set(wind::row, 0);
      set(wind::timer, 0);
      start<2>(at::grWn_804D48D0);
      advance();
      mirror<2>();
    }
    // On a real turn the mode is still kTurn here and side is already the new one, so map object 1
    // turns the same way as the source.
    mirror<3>();
  }
  // The mode is tested again because the branch above may have advanced already; without the test,
  // one run could move the cycle on twice.
  if (get(wind::mode) == wind::kTurn && animation_finished<1>()) {
    advance();
    mirror<4>();
  }
}

void WindSource::rest() {
  if (get(wind::entered) != 0) {
    set(wind::entered, 0);
    set(wind::row, 0);
    set(wind::timer, random_rest<0>(cpu));
    // Needs row at 0 as a table index. After this the field is reused as the number of replays to
    // wait, so the order of start, mirror and the new count matters.
    start<3>(at::grWn_804D48C8);
    mirror<5>();
    set(wind::row, random_replays<1, 0>(cpu));
  }
  set(wind::timer, get(wind::timer) - 1);
  // The timer is looked at just when the idle animation is finished, so a rest that has run out
  // still lets the animation play to its end.
  if (!animation_finished<2>()) return;
  // Compared as signed, because the timer goes on falling below zero while the animation finishes.
  if (i32(get(wind::timer)) < 1) {
    advance();
    mirror<6>();
    return;
  }
  const u32 left = get(wind::row) - 1;
  set(wind::row, left);
  // With a count of 3, finished checks leave 2, then 1, then 0, and the third one restarts the
  // animation and draws a new count.
  if (i32(left) < 1) {
    set(wind::row, 0);
    start<4>(at::grWn_804D48C8);
    set(wind::row, random_replays<2, 2>(cpu));
  }
  // Reached on each finished check while time is left, even when the source does not restart, so
  // map object 1 is asked to play its rest animation more often than the source does.
  mirror<7>();
}

void grOldWenderly_802113E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x100);
  if (rt::read32(cpu, kPaused) != 0) return;
  WindSource source{cpu, r3(cpu), gobj_user_data(cpu, r3(cpu))};
  source.set(wind::frames, source.get(wind::frames) + 1);
  // Cleared before the mode runs, so wind lasts no longer than blow() keeps renewing it.
  source.set(wind::output, 0);
  // One mode runs per call: a mode chosen by advance() is first carried out on the next run.
  switch (source.get(wind::mode)) {
    case wind::kBlow: source.blow(); break;
    case wind::kTurn: source.turn(); break;
    case wind::kRest: source.rest(); break;
    default: break;
  }
}

// ---- Map object 8 ----

// Starts its own animation while the wind source begins a blow.
void grOldWenderly_80211C1C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu);
  const u32 source_gobj = call_from<kBody, at::Ground_GetMapGObj>(cpu, {map_object::wind_source});
  if (source_gobj == 0) return;  // a stage file without the wind source
  const u32 source = gobj_user_data(cpu, source_gobj);
  // Both conditions hold from the moment advance() selects a blow until blow() clears entered on
  // its first run. During the rest of the blow nothing is restarted.
  if (field(cpu, source, wind::mode) != wind::kBlow || field(cpu, source, wind::entered) == 0) return;
  play_animation(cpu, gobj, gobj_user_data(cpu, gobj),
                 animation_of(cpu, at::grWn_804D48E0, field(cpu, source, wind::row), field(cpu, source, wind::side)));
}

namespace rk = rt::return_kind;

// Pairs each address with the host function that stands for it and says whether a result is
// returned in r3. Handlers with no work share the empty and return-zero ports.
constexpr Port kPorts[] = {
    {at::grOldWenderly_802107DC, rt::empty_port, rk::none},
    {at::grOldWenderly_802107E0, grOldWenderly_802107E0, rk::none},
    {at::grOldWenderly_80210884, rt::empty_port, rk::none},
    {at::grOldWenderly_80210888, start_enemy_generator, rk::none},
    {at::grOldWenderly_802108AC, rt::return_zero_port, rk::r3},
    {at::grOldWenderly_802108B4, grOldWenderly_802108B4, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grOldWenderly_802109C8, rt::return_zero_port, rk::r3},
    {at::grOldWenderly_802109D0, rt::empty_port, rk::none},
    {at::grOldWenderly_802109D4, rt::empty_port, rk::none},
    {at::grOldWenderly_802109D8, grOldWenderly_802109D8, rk::none},
    {at::grOldWenderly_80210A1C, rt::return_zero_port, rk::r3},
    {at::grOldWenderly_80210A24, grOldWenderly_80210A24, rk::none},
    {at::grOldWenderly_80210B00, rt::empty_port, rk::none},
    {at::grOldWenderly_80210B04, grOldWenderly_80210B04, rk::none},
    {at::grOldWenderly_80210B48, rt::return_zero_port, rk::r3},
    {at::grOldWenderly_80210B50, rt::empty_port, rk::none},
    {at::grOldWenderly_80210B54, rt::empty_port, rk::none},
    {at::grOldWenderly_80210B58, map_collision_animation_in_pass<1>, rk::none},
    {at::grOldWenderly_80210BB8, rt::return_zero_port, rk::r3},
    {at::grOldWenderly_80210BC0, advance_wind_sources, rk::none},
    {at::grOldWenderly_80210BE0, rt::empty_port, rk::none},
    {at::grOldWenderly_80210BE4, grOldWenderly_80210BE4, rk::none},
    {at::grOldWenderly_80210C2C, rt::return_zero_port, rk::r3},
    {at::grOldWenderly_80210C34, grOldWenderly_80210C34, rk::none},
    {at::grOldWenderly_80210C78, rt::empty_port, rk::none},
    {at::grOldWenderly_80210C7C, grOldWenderly_80210C7C, rk::none},
    {at::grOldWenderly_80210D08, rt::return_zero_port, rk::r3},
    {at::grOldWenderly_80210D10, grOldWenderly_80210D10, rk::none},
    {at::grOldWenderly_8021110C, rt::empty_port, rk::none},
    {at::grOldWenderly_80211110, grOldWenderly_80211110, rk::none},
    {at::grOldWenderly_8021118C, rt::return_zero_port, rk::r3},
    {at::grOldWenderly_80211194, rt::empty_port, rk::none},
    {at::grOldWenderly_80211198, rt::empty_port, rk::none},
    {at::grOldWenderly_8021119C, grOldWenderly_8021119C, rk::none},
    {at::grOldWenderly_80211284, rt::return_zero_port, rk::r3},
    {at::grOldWenderly_8021128C, point_in_zone, rk::r3},
    {at::fn_802112F4, fn_802112F4, rk::r3},
    {at::grOldWenderly_802113E0, grOldWenderly_802113E0, rk::none},
    {at::grOldWenderly_80211C0C, rt::empty_port, rk::none},
    {at::grOldWenderly_80211C10, rt::empty_port, rk::none},
    {at::grOldWenderly_80211C14, rt::return_zero_port, rk::r3},
    {at::grOldWenderly_80211C1C, grOldWenderly_80211C1C, rk::none},
    {at::grOldWenderly_80211C9C, rt::empty_port, rk::none},
    {at::grOldWenderly_80211CA0, rt::return_zero_port, rk::r3},
    {at::grOldWenderly_80211CA8, point_above_joint<40, 0x14>, rk::r3},
};
// A new entry has to go in at its address order; one in the wrong place stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

// The functions above are local to this file, so this call is what makes them reachable by
// address.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_groldwenderly
