// The entry appearance at the start of a match: the wait for the slot's delay,
// the entry object that grows beside the fighter and lifts it, its shrinking
// and the hand-over to the wait or the fall; the follower of a slot takes its
// height from the leader. Also the unit's out-of-line joint dirty marking.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/gobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/accessory_placement.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_ft_0C31 {
namespace {

namespace at {
constexpr u32 ftCo_800C61B0 = 0x800C61B0;
constexpr u32 ftCo_Entry_Anim = 0x800C6370;
constexpr u32 ftCo_Entry_IASA = 0x800C63B4;
constexpr u32 ftCo_Entry_Phys = 0x800C63B8;
constexpr u32 fn_800C63BC = 0x800C63BC;
constexpr u32 fn_800C63E0 = 0x800C63E0;
constexpr u32 ftCo_Entry_Coll = 0x800C6404;
constexpr u32 ftCo_800C6408 = 0x800C6408;
constexpr u32 ftCo_EntryStart_Anim = 0x800C6700;
constexpr u32 ftCo_EntryStart_IASA = 0x800C673C;
constexpr u32 ftCo_EntryStart_Phys = 0x800C6740;
constexpr u32 ftCo_EntryStart_Coll = 0x800C6950;
constexpr u32 fn_800C69F4 = 0x800C69F4;
constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
constexpr u32 ftCo_800C6B6C = 0x800C6B6C;
constexpr u32 ftCo_EntryEnd_Anim = 0x800C6CC8;
constexpr u32 ftCo_EntryEnd_IASA = 0x800C6D34;
constexpr u32 ftCo_EntryEnd_Phys = 0x800C6D38;
constexpr u32 ftCo_EntryEnd_Coll = 0x800C6E90;
constexpr u32 fn_800C6F34 = 0x800C6F34;

constexpr u32 lbAudioAx_80024304 = 0x80024304;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 Player_GetFlagsBit4 = 0x800358C0;
constexpr u32 Player_GetUnk4C = 0x80035F6C;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftColl_8007B760 = 0x8007B760;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007D92C = 0x8007D92C;
constexpr u32 ftCommon_SetAccessory = 0x8007E620;
constexpr u32 ft_80083E64 = 0x80083E64;
constexpr u32 ft_800846B0 = 0x800846B0;
constexpr u32 ft_80084CB0 = 0x80084CB0;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;

constexpr u32 Fighter_804D6514 = 0x804D6514;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;

// The unit's copy of the joint header's assertion texts.
constexpr JointHeaderTexts kJointTexts{0x804D3C78, 0x804D3C80, 0};
constexpr u32 kScaleVectorText = 0x804D3C88;
constexpr u32 kVectorText = 0x804D3C84;

// The state's variables.
constexpr u32 entry_frames_left = 0x2340;   // u32
// Height before any lifting. Each step computes the position as this base plus the present rise,
// so rounding errors do not build up from frame to frame.
constexpr u32 entry_base_y = 0x2344;        // f32
// The body's scale before it is flattened. It is the target of the growth and is written back
// whole when the growth ends.
constexpr u32 entry_saved_scale = 0x2348;   // 3 x f32
constexpr u32 entry_body_scale = 0x2354;    // 3 x f32
// The rise at the object's full size; entry_rise is a fraction of it while the object grows or
// shrinks.
constexpr u32 entry_rise_max = 0x2360;      // f32
constexpr u32 entry_object_scale = 0x2364;  // f32
constexpr u32 entry_rise = 0x2368;          // f32
// The second float is the box's height, which entry_collision overwrites on each run.
constexpr u32 entry_coll_box = 0x236C;      // 6 x f32

constexpr u32 accessory = 0x20A0;     // ptr JObj
constexpr u32 accessory_cb = 0x21B0;  // ptr fn
constexpr u32 effect_owner = f::effect_queue;
constexpr FlagBit kFollower{0x221F, 0x08};
constexpr u32 kEntryState = 322, kEntryStartState = 323, kEntryEndState = 324;
// Passed only on the change to the end state, whose physics still reads the accessory joint to
// shrink the object.
constexpr u32 kKeepAccessory = 0x3000;
constexpr u32 kEntryEffect = 0x43E;
constexpr u32 kEntrySound = 139;
constexpr u32 kEntryColour = 117;
constexpr u64 kHalfPiBits = 0x3FF921FB54442D18;
constexpr u64 kRiseFactorBits = 0x3FF7F52007DD4413;
constexpr u32 kNoSrtDirty = 0x02000000;
// ftCommonData
constexpr u32 start_frames = 0x6BC;   // u32
constexpr u32 end_frames = 0x6C0;     // u32
constexpr u32 start_y_scale = 0x6C4;  // f32
constexpr u32 invincible_frames = 0x6C8;

u32 root_joint(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::object); }
bool follower(Cpu& cpu, u32 fp) { return flag(cpu, fp, kFollower); }
// The frame counts are unsigned words: a count run past 0 is a huge one.
f64 single_of(u32 n) { return ppc::frsp(f64(n)); }
void copy_f32(Cpu& cpu, u32 to, u32 from) { store_f32(cpu, to, f32_at(cpu, from)); }

// K: the marking's site in Self, AssertK: the first of the step's asserts.
template <u32 Self, u32 K, u32 AssertK>
void write_scale(Cpu& cpu, u32 joint, u32 v) {
  set_joint_vector3<Self, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale, v, 760, 761, kScaleVectorText);
}

// The slot's K-th entity's Fighter (the leader for 0).
template <u32 Self, u32 K = rt::kSoleSite>
u32 slot_entity(Cpu& cpu, u32 fp, u32 index) {
  // Player_GetEntityAtIndex yields a game object, so its user data is taken here and callers can
  // add Fighter offsets directly.
  return gobj_user_data(
      cpu, call_from<Self, at::Player_GetEntityAtIndex, K>(cpu, {rt::read8(cpu, fp + f::player_slot), index}));
}

// First of three stages: it stores the slot's delay, flattens the body and enters the waiting
// state. ftCo_Entry_Anim counts the delay down, ftCo_800C6408 then starts the growth, and
// ftCo_800C6B6C starts the shrinking.
void ftCo_800C61B0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C61B0;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 joint = root_joint(cpu, gobj);
  rt::write32(cpu, fp + entry_frames_left,
              call_from<self, at::Player_GetUnk4C>(cpu, {rt::read8(cpu, fp + f::player_slot)}));
  // The scale has to be saved before write_scale below changes the joint, or the full size would
  // be lost.
  get_joint_vector3<self, 0>(cpu, kJointTexts, joint, tul_jobj::scale, fp + entry_saved_scale, 823, 824,
                             kScaleVectorText);
  copy_f32(cpu, fp + entry_body_scale, fp + entry_saved_scale);
  // Only y is replaced. A saved scale of (1.1, 1.1, 1.1) with a start value of 0.1 gives a body
  // scale of (1.1, 0.1, 1.1).
  store_f32(cpu, fp + entry_body_scale + 4, ft_common_f32(cpu, start_y_scale));
  copy_f32(cpu, fp + entry_body_scale + 8, fp + entry_saved_scale + 8);
  write_scale<self, 0, 2>(cpu, joint, fp + entry_body_scale);
  copy_f32(cpu, fp + entry_base_y, fp + f::cur_pos + 4);
  sc::change_motion_state<self>(cpu, gobj, kEntryState, 0);
  for (const FlagBit bit : {FlagBit{0x221E, 0x80}, FlagBit{0x2219, 0x40}, FlagBit{0x221E, 0x40}, FlagBit{0x221E, 0x20},
                            FlagBit{0x221F, 0x40}})
    set_flag(cpu, fp, bit, true);
  call_from<self, at::ft_80084CB0>(cpu, {fp, fp + entry_coll_box});
}

// The count is tested before it is lowered, so a delay of 0 starts the growth on the first call
// and a delay of 3 on the fourth.
void ftCo_Entry_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + entry_frames_left) == 0) call_from<at::ftCo_Entry_Anim, at::ftCo_800C6408>(cpu, {gobj});
  // This also runs after ftCo_800C6408 has loaded the growth count into the same field, so with
  // start_frames at 30 the new state begins with 29 left.
  rt::write32(cpu, fp + entry_frames_left, rt::read32(cpu, fp + entry_frames_left) - 1);
}

// Starts the growth state. A leader gets the object, sized, turned and placed; a follower skips
// that part, as it copies its height from the leader. The callback, effect, sound and colour
// animation are set up for both.
void ftCo_800C6408(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C6408;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 sp = r.gpr[1];
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + entry_frames_left, ft_common_word(cpu, start_frames));
  sc::change_motion_state<self>(cpu, gobj, kEntryStartState, 0);
  set_flag(cpu, fp, f::coll_interactions_off, true);
  if (!follower(cpu, fp)) {
    // The accessory must be attached first, because the steps below read its joint back from the
    // fighter's accessory field.
    call_from<self, at::ftCommon_SetAccessory>(cpu, {fp, rt::read32(cpu, sda_address(cpu, at::Fighter_804D6514))});
    const f64 s = ppc::fmuls(f32_at(cpu, fp + f::scale), f32_at(cpu, fp + f::attr_entry_object_size));
    // The slots are z, y and x of one vector at sp + 64, so the object starts with a uniform
    // scale.
    for (const u32 slot : {72u, 68u, 64u}) store_f32(cpu, sp + slot, s);
    store_f32(cpu, fp + entry_object_scale, s);
    write_scale<self, 0, 0>(cpu, rt::read32(cpu, fp + accessory), sp + 64);
    // The rotation vector starts at sp + 36. Its x, z and fourth components are zeroed here, and
    // the gap at sp + 40 is the y angle written next.
    for (const u32 slot : {48u, 44u, 36u}) store_f32(cpu, sp + slot, 0.0);
    // The facing direction multiplies a quarter turn about y, so a facing of -1 gives about
    // -1.5708 radians.
    store_f32(cpu, sp + 40, ppc::fmul(ppc::double_of(kHalfPiBits), f32_at(cpu, fp + f::facing_dir)));
    set_joint_rotation<self, 1, 2>(cpu, kJointTexts, rt::read32(cpu, fp + accessory), sp + 36, 618, 619, kVectorText);
    // The product is formed in double precision and then rounded to single. An object scale of 2
    // gives a rise of about 2.995.
    const f64 rise = ppc::frsp(ppc::fmul(ppc::double_of(kRiseFactorBits), f32_at(cpu, sp + 68)));
    store_f32(cpu, fp + entry_rise, rise);
    store_f32(cpu, fp + entry_rise_max, rise);
    const u32 again = gobj_user_data(cpu, gobj);
    // The position is worked out into the stack vector at sp + 24 first, and the next call copies
    // it into the joint's translation.
    place_beside<self>(cpu, again, sp + 24);
    set_joint_vector3<self, 2, 4>(cpu, kJointTexts, rt::read32(cpu, again + accessory), tul_jobj::translate, sp + 24,
                                  916, 917, kVectorText);
  }
  // Installed outside the leader's branch, since follow_and_place has its own path for a follower.
  rt::write32(cpu, fp + accessory_cb, at::fn_800C69F4);
  // The PowerPC convention for variable-argument calls uses a condition bit to say whether float
  // registers carry arguments. None do in the next call, so the bit has to be cleared before it.
  clear_float_args_flag(cpu);
  call_from<self, at::efAsync_Spawn>(
      cpu, {gobj, fp + effect_owner, 3, kEntryEffect, root_joint(cpu, gobj), fp + entry_saved_scale});
  call_from<self, at::lbAudioAx_80024304>(cpu, {kEntrySound});
  call_from<self, at::ftCo_800BFFD0>(cpu, {fp, kEntryColour, 0});
}

// Here the count is lowered before the test, the reverse of ftCo_Entry_Anim. It must be at least 1
// on entry, because lowering 0 wraps to 0xFFFFFFFF. A count of 29 moves on at the 29th call.
void ftCo_EntryStart_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + entry_frames_left, rt::read32(cpu, fp + entry_frames_left) - 1);
  if (rt::read32(cpu, fp + entry_frames_left) == 0) call_from<at::ftCo_EntryStart_Anim, at::ftCo_800C6B6C>(cpu, {gobj});
}

// The object's scale (its y by the fraction) and the fighter's rise with it;
// a follower takes the leader's height. Stores the new height.
template <u32 Self, u32 K, u32 AssertK>
void lift_with_object(Cpu& cpu, u32 fp, u32 v, f64 fraction) {
  f64 y;
  if (!follower(cpu, fp)) {
    const f64 s = f32_at(cpu, fp + entry_object_scale);
    store_f32(cpu, v, s);
    // Only the height shrinks or grows: a size of 2 at fraction 0.5 gives the scale (2, 1, 2).
    store_f32(cpu, v + 4, ppc::fmuls(s, fraction));
    store_f32(cpu, v + 8, s);
    write_scale<Self, K, AssertK>(cpu, rt::read32(cpu, fp + accessory), v);
    // The present rise is stored as well as used, because entry_collision reads it as the box
    // height, for the follower too.
    store_f32(cpu, fp + entry_rise, ppc::fmuls(f32_at(cpu, fp + entry_rise_max), fraction));
    // With a base of 10, a largest rise of 3 and a fraction of 0.5, the new height is 11.5.
    y = ppc::fadds(f32_at(cpu, fp + entry_base_y), f32_at(cpu, fp + entry_rise));
  } else {
    // A follower ignores the fraction and leaves its own entry_rise untouched.
    y = f32_at(cpu, slot_entity<Self>(cpu, fp, 0) + f::cur_pos + 4);
  }
  store_f32(cpu, fp + f::cur_pos + 4, y);
}

// Grows the body from its flattened height to the saved one, and the object from nothing to full
// size, by the same fraction of the time passed.
void ftCo_EntryStart_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_EntryStart_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 n = ft_common_word(cpu, start_frames);
  const f64 c = ft_common_f32(cpu, start_y_scale);
  const u32 t = rt::read32(cpu, fp + entry_frames_left);
  // The fraction passed is (n - t) / n: for n = 30 it is 1/30 at t = 29 and 1 at t = 0. The
  // subtraction is unsigned, so t must not exceed n.
  const f64 w = ppc::fdivs(single_of(n - t), single_of(n));
  // Linear blend from c to the saved y, rounded once by the fused multiply-add. A saved y of 1, c
  // of 0.2 and w of 0.5 give 0.6. The x and z parts stay as ftCo_800C61B0 stored them.
  store_f32(cpu, fp + entry_body_scale + 4, ppc::fmadds(w, ppc::fsubs(f32_at(cpu, fp + entry_saved_scale + 4), c), c));
  write_scale<self, 0, 0>(cpu, root_joint(cpu, gobj), fp + entry_body_scale);
  lift_with_object<self, 1, 2>(cpu, fp, sp + 24, w);
}

// The box collision of the entry: airborne until a floor is found, grounded
// until it is lost; the box's height is the present rise (the leader's).
template <u32 Self>
void entry_collision(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A follower's own entry_rise is not kept up to date, so the leader's Fighter supplies the
  // value.
  const u32 riser = follower(cpu, fp) ? slot_entity<Self>(cpu, fp, 0) : fp;
  // The height is refreshed before either collision call, so the box tested matches the lift made
  // by the physics step.
  copy_f32(cpu, fp + entry_coll_box + 4, riser + entry_rise);
  if (rt::read32(cpu, fp + f::ground_or_air) == 1)
    call_from<Self, at::ft_80083E64>(cpu, {gobj, fp + entry_coll_box, at::fn_800C63BC});
  else
    call_from<Self, at::ft_800846B0>(cpu, {gobj, fp + entry_coll_box, at::fn_800C63E0});
}

// The accessory callback: the follower at the leader's height; the leader at
// a higher follower's, then the object placed beside it.
template <u32 Self>
void follow_and_place(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A follower leaves before the joint code below, because ftCo_800C6408 attaches an object only
  // for a leader.
  if (follower(cpu, fp)) {
    copy_f32(cpu, fp + f::cur_pos + 4, slot_entity<Self, 0>(cpu, fp, 0) + f::cur_pos + 4);
    return;
  }
  // The lift comes before place_beside, so the object is placed after the fighter's height has
  // settled.
  lift_to_partner<Self, 1>(cpu, fp);
  const u32 again = gobj_user_data(cpu, gobj);
  place_beside<Self>(cpu, again, sp + 24);
  const u32 joint = rt::read32(cpu, again + accessory);
  // The joint is checked before the raw copy, which would otherwise write through a null pointer.
  check_joint_step<Self, 0>(cpu, kJointTexts, joint, 916, sp + 24, 917, kVectorText);
  // Twelve bytes are the three floats of the translation. A plain copy does not mark the joint, so
  // the flag test that follows has to do it.
  copy_words(cpu, joint + tul_jobj::translate, sp + 24, 12);
  if ((rt::read32(cpu, joint + tul_jobj::flags) & kNoSrtDirty) == 0)
    call_from<Self, at::TUL_JObjSetMtxDirty>(cpu, {joint});
}

// Does nothing for a null joint or one already marked, so repeated calls cost only the test.
void TUL_JObjSetMtxDirty(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 joint = cpu.regs.gpr[3];
  if (joint != 0 && !jobj_mtx_dirty_flag(cpu, joint))
    call_from<at::TUL_JObjSetMtxDirty, at::TUL_JObjSetMtxDirtySub>(cpu, {joint});
}

// Ends the growth and starts the shrinking. It sets the final scale and height outright, so
// nothing depends on the last fraction the physics step happened to use.
void ftCo_800C6B6C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C6B6C;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + entry_frames_left, ft_common_word(cpu, end_frames));
  // Writes back the exact saved scale and so removes any rounding left by the blend.
  write_scale<self, 0, 0>(cpu, root_joint(cpu, gobj), fp + entry_saved_scale);
  // The leader uses the largest rise and not the present one: a base of 10 and a largest rise of 3
  // give 13.
  const f64 y = follower(cpu, fp) ? f32_at(cpu, slot_entity<self>(cpu, fp, 0) + f::cur_pos + 4)
                                  : ppc::fadds(f32_at(cpu, fp + entry_base_y), f32_at(cpu, fp + entry_rise_max));
  store_f32(cpu, fp + f::cur_pos + 4, y);
  sc::change_motion_state<self>(cpu, gobj, kEntryEndState, kKeepAccessory);
  set_flag(cpu, fp, f::coll_interactions_off, true);
  // Set after the state change. fn_800C6F34 is the same template as the growth state's callback,
  // so following and placing go on unchanged.
  rt::write32(cpu, fp + accessory_cb, at::fn_800C6F34);
}

void ftCo_EntryEnd_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_EntryEnd_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + entry_frames_left, rt::read32(cpu, fp + entry_frames_left) - 1);
  if (rt::read32(cpu, fp + entry_frames_left) != 0) return;
  // The slot's flag decides only whether ftColl_8007B760 is called with the invincible_frames
  // value; the hand-over below happens either way.
  if (call_from<self, at::Player_GetFlagsBit4>(cpu, {rt::read8(cpu, fp + f::player_slot)}) != 0)
    call_from<self, at::ftColl_8007B760>(cpu, {gobj, ft_common_word(cpu, invincible_frames)});
  call_from<self, at::ftCommon_8007D92C>(cpu, {gobj});
}

void ftCo_EntryEnd_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_EntryEnd_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // A follower gets 0.0 because lift_with_object does not use its fraction. For a leader the
  // fraction falls with the frames left, which brings the fighter back down towards entry_base_y.
  const f64 left = follower(cpu, fp) ? 0.0
                                     : ppc::fdivs(single_of(rt::read32(cpu, fp + entry_frames_left)),
                                                  single_of(ft_common_word(cpu, start_frames)));
  lift_with_object<self, 0, 0>(cpu, fp, sp + 20, left);
}

// Adapter for the two collision callbacks: they receive the game object in r3, while the routine
// they call takes the Fighter.
template <u32 Self, u32 Step>
void relay_to_fighter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<Self, Step>(cpu, {gobj_user_data(cpu, cpu.regs.gpr[3])});
}

// The collision and accessory templates each appear twice, once per state, because each address
// needs its own Self for its call sites.
constexpr game::Port kPorts[] = {
    {at::ftCo_800C61B0, ftCo_800C61B0, rt::return_kind::none},
    {at::ftCo_Entry_Anim, ftCo_Entry_Anim, rt::return_kind::none},
    {at::ftCo_Entry_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_Entry_Phys, rt::empty_port, rt::return_kind::none},
    {at::fn_800C63BC, relay_to_fighter<at::fn_800C63BC, at::ftCommon_8007D7FC>, rt::return_kind::none},
    {at::fn_800C63E0, relay_to_fighter<at::fn_800C63E0, at::ftCommon_8007D5D4>, rt::return_kind::none},
    {at::ftCo_Entry_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftCo_800C6408, ftCo_800C6408, rt::return_kind::none},
    {at::ftCo_EntryStart_Anim, ftCo_EntryStart_Anim, rt::return_kind::none},
    {at::ftCo_EntryStart_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_EntryStart_Phys, ftCo_EntryStart_Phys, rt::return_kind::none},
    {at::ftCo_EntryStart_Coll, entry_collision<at::ftCo_EntryStart_Coll>, rt::return_kind::none},
    {at::fn_800C69F4, follow_and_place<at::fn_800C69F4>, rt::return_kind::none},
    {at::TUL_JObjSetMtxDirty, TUL_JObjSetMtxDirty, rt::return_kind::none},
    {at::ftCo_800C6B6C, ftCo_800C6B6C, rt::return_kind::none},
    {at::ftCo_EntryEnd_Anim, ftCo_EntryEnd_Anim, rt::return_kind::none},
    {at::ftCo_EntryEnd_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_EntryEnd_Phys, ftCo_EntryEnd_Phys, rt::return_kind::none},
    {at::ftCo_EntryEnd_Coll, entry_collision<at::ftCo_EntryEnd_Coll>, rt::return_kind::none},
    {at::fn_800C6F34, follow_and_place<at::fn_800C6F34>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0C31
