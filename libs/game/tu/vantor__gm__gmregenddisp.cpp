// The ending display after a single-player run: the owned trophies of the
// mode's list set out on three arcs around the featured one, under an
// animated camera whose flight stops sooner the fewer trophies are owned.
#include "game/port.h"
#include "game/shared/attached_joint_animation.h"
#include "game/records/tul_jobj.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/straight_port_calls.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_gm_gmregenddisp {
namespace {

namespace at {
// These guest addresses serve two purposes: they are call targets, and those of this unit's own
// functions are also the Self argument that tells call_from which function is calling. The helpers
// without a port of their own therefore borrow the address of the function they work for, as
// build_trophy does with gm_801A9094.
constexpr u32 lb_8000C1C0 = 0x8000C1C0;
constexpr u32 lb_8000C290 = 0x8000C290;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_GetCurrentSceneEnterData = 0x801A4B90;
constexpr u32 gm_801A4BA8 = 0x801A4BA8;
constexpr u32 gm_801A659C = 0x801A659C;
constexpr u32 fn_801A7FB4 = 0x801A7FB4;
constexpr u32 fn_801A80CC = 0x801A80CC;
constexpr u32 fn_801A80F0 = 0x801A80F0;
constexpr u32 gm_801A8114 = 0x801A8114;
constexpr u32 fn_801A851C = 0x801A851C;
constexpr u32 gm_801A85E4 = 0x801A85E4;
constexpr u32 gm_801A8D54 = 0x801A8D54;
constexpr u32 gm_801A9094 = 0x801A9094;
constexpr u32 fn_801A9498 = 0x801A9498;
constexpr u32 fn_801A94BC = 0x801A94BC;
constexpr u32 gm_801A9630 = 0x801A9630;
constexpr u32 gm_801BEFB0 = 0x801BEFB0;
constexpr u32 Toy_803048C0 = 0x803048C0;
constexpr u32 Toy_803060BC = 0x803060BC;
constexpr u32 tyDisplay_8031B9DC = 0x8031B9DC;
constexpr u32 tyDisplay_8031BB34 = 0x8031BB34;
constexpr u32 tyDisplay_8031BB94 = 0x8031BB94;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_LObjAnimAll = 0x80365678;
constexpr u32 TUL_LObjReqAnimAll = 0x803656F8;
constexpr u32 TUL_LObjAddAnimAll = 0x803673D8;
constexpr u32 TUL_CObjAddAnim = 0x803678CC;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_CObjReqAnim = 0x80367B08;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjAlloc = 0x8037210C;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_Fog_8037DE7C = 0x8037DE7C;
constexpr u32 TUL_FogReqAnim = 0x8037DED0;
constexpr u32 TUL_FogInterpretAnim = 0x8037DF2C;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_FogCallback = 0x803910B4;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 gm_80480A00 = 0x80480A00;  // GObj per trophy index
constexpr u32 gm_80480AD0 = 0x80480AD0;  // sort key per trophy index
constexpr u32 gm_804D6798 = 0x804D6798;  // featured-trophy model's joint description
constexpr u32 gm_804D679C = 0x804D679C;  // the trophy-display archive
constexpr u32 gm_804D67A0 = 0x804D67A0;  // first model's data root
constexpr u32 gm_804D67A4 = 0x804D67A4;  // scene data root
constexpr u32 gm_804D67AC = 0x804D67AC;  // second model's data root
constexpr u32 gm_804D67B8 = 0x804D67B8;  // featured-trophy model GObj
constexpr u32 gm_804D67BC = 0x804D67BC;  // second model GObj
constexpr u32 gm_804D67C0 = 0x804D67C0;  // first model GObj
constexpr u32 gm_804D67C4 = 0x804D67C4;  // end countdown
constexpr u32 TUL_GObj_FogKind = 0x804D7848;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

// The unit's copy of the joint header's assert texts, and its own.
constexpr u32 kJointHeaderFile = 0x804D42A0, kJointNull = 0x804D42A8, kJointQuaternion = 0x803DB458;
constexpr JointHeaderTexts kJointTexts{kJointHeaderFile, kJointNull, kJointQuaternion};
constexpr u32 kUnitFile = 0x803DB480, kModelMissing = 0x804D42B0, kPoseJointNull = 0x803DB490;
constexpr u32 kBaseTreeName = 0x803DB628;
constexpr u32 kRootScale = 0x804DAA88, kByteBias = 0x804DAA90;
constexpr u32 kRotationFactor = 0x804DAA34, kScaleNumerator = 0x804DAA38;

namespace line {
// Line numbers handed to __assert together with a file text. The translation, rotation and scale
// numbers go with the joint header's text, the three in the last row with kUnitFile, so a number
// must not be paired with the other file.
constexpr u32 translation_x = 932, translation_y = 947, translation_z = 962;
constexpr u32 rotation_y = 660;
constexpr u32 scale_x = 776, scale_y = 791, scale_z = 806;
constexpr u32 pose_joint = 363, model_symbol = 757, model_loaded = 759;
}  // namespace line

// Sizes the GObj table, the sort key table and the two stack lists alike: 26 words are 104 bytes.
// Raising it means checking the guest tables and the frame offsets in gm_801A8D54 and gm_801A9094
// too.
constexpr u32 kTrophies = 26;
// One past the last valid index, since trophies run from 0 to 25. It must stay outside that range,
// because the lists use it to mark an empty entry.
constexpr u32 kNoTrophy = 26;
constexpr u32 kSortKeyRange = 10000;
constexpr i32 kCountdown = 180;
// Bits 0 and 11: 1 + 2048 = 0x801. The fog and the lights are set up on link 0, the models and
// trophies on link 11, so moving one of them to another link needs a matching bit here.
constexpr u32 kRenderLinks0And11 = 0x801;
constexpr u32 kSoundFrame = 372, kSound = 520001;

// CObj and fog animation states; an AObj's frame and end frame.
constexpr u32 kCObjAObj = 0x84, kFogAObj = 0x1C;
constexpr u32 kAObjFrame = 0x4, kAObjEndFrame = 0xC;

// Trophy display record fields.
constexpr u32 kDisplayModel = 0x4, kDisplayFirstFrame = 0x5, kDisplayX = 0x8, kDisplayZ = 0xC;

u32 word(Cpu& cpu, u32 addr) { return rt::read32(cpu, addr); }
// Passes a null joint through as null, so a chain of calls down a tree ends in 0 instead of
// reading memory near address 0. The caller's later assert is what reports the missing joint.
u32 child_of(Cpu& cpu, u32 joint) { return joint == 0 ? 0 : word(cpu, joint + tul_jobj::child); }
// The four object kinds sit in consecutive bytes, 0x804D7848 to 0x804D784B, so they must be read
// one byte at a time; a word read would take in the neighbours.
u32 kind_byte(Cpu& cpu, u32 addr) { return rt::read8(cpu, addr); }

// The 64-bit render-pass mask, low word first as the guest stores it.
void set_render_mask(Cpu& cpu, u32 gobj, u32 low) {
  // The guest is big-endian, so the word at 0x24 is the low half of the mask and the word at 0x20
  // the high half. The high half is cleared, which leaves links 32 and up off.
  rt::write32(cpu, gobj + 0x24, low);
  rt::write32(cpu, gobj + 0x20, 0);
}

// How many trophies of the mode's list the player owns; K numbers this
// count's calls among the caller's counts.
template <u32 Self, u32 K>
i32 owned_trophy_count(Cpu& cpu) {
  // The count is taken afresh on each call by asking about all 26 list entries, so the result lies
  // between 0 and 26. Nothing is cached, and a caller that compares against two limits runs the
  // whole loop twice.
  call_from<Self, at::gm_GetCurrentGameMode, K>(cpu);
  i32 n = 0;
  for (u32 i = 0; i < kTrophies; ++i) {
    const u32 id = call_from<Self, at::gm_801A659C, K>(cpu, {i});
    if (call_from<Self, at::Toy_803048C0, K>(cpu, {id}) != 0) ++n;
  }
  return n;
}

// ---- joint transform operations: assert, single store, dirty marking ----

template <u32 Self, u32 K, u32 AssertK>
void jobj_set_translate_x(Cpu& cpu, u32 joint, f64 value) {
  set_joint_single<Self, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate, value, line::translation_x);
}
template <u32 Self, u32 K, u32 AssertK>
void jobj_set_translate_z(Cpu& cpu, u32 joint, f64 value) {
  set_joint_single<Self, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate + 8, value, line::translation_z);
}
// a × b in single precision, formed after the joint's check.
template <u32 Self, u32 K, u32 AssertK>
void jobj_set_translate_x_product(Cpu& cpu, u32 joint, f64 a, f64 b) {
  if (joint == 0) joint_step_assert<Self, AssertK>(cpu, kJointHeaderFile, line::translation_x, kJointNull);
  // The product is rounded once to single precision before the store. The dirty mark has to follow
  // the store, or the joint could go on using a matrix built from the old translation.
  store_f32(cpu, joint + tul_jobj::translate, ppc::fmuls(a, b));
  jobj_mark_mtx_dirty_if_clean<Self, K>(cpu, joint);
}
template <u32 Self, u32 K, u32 AssertK>
void jobj_set_translate_z_product(Cpu& cpu, u32 joint, f64 a, f64 b) {
  if (joint == 0) joint_step_assert<Self, AssertK>(cpu, kJointHeaderFile, line::translation_z, kJointNull);
  store_f32(cpu, joint + tul_jobj::translate + 8, ppc::fmuls(a, b));
  jobj_mark_mtx_dirty_if_clean<Self, K>(cpu, joint);
}

// Scale x, y and z to one value; dirty sites K.., assert sites AssertK..,
// every other one (each setter's dirty test holds an assert of its own,
// which cannot fire after the null test).
template <u32 Self, u32 K, u32 AssertK>
void set_uniform_scale(Cpu& cpu, u32 joint, f64 s) {
  // Takes three dirty sites and assert sites AssertK, +2 and +4. With AssertK = 10 that is 10, 12
  // and 14, and the skipped odd numbers belong to the nested asserts. Callers must leave this
  // range free when they number their own sites.
  set_joint_single<Self, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale, s, line::scale_x);
  set_joint_single<Self, K + 1, AssertK + 2>(cpu, kJointTexts, joint, tul_jobj::scale + 4, s, line::scale_y);
  set_joint_single<Self, K + 2, AssertK + 4>(cpu, kJointTexts, joint, tul_jobj::scale + 8, s, line::scale_z);
}

// ---- per-frame procs ----

void fn_801A7FB4(Cpu& cpu) {
  // Fog proc: advances the fog animation until a frame limit that depends on the number of owned
  // trophies. Up to 5 trophies stop it at frame 185, 6 to 13 at frame 200, and with 14 or more it
  // runs on without a limit here. The limits lie somewhat beyond those of the camera proc, 160 and
  // 190, so the fog still moves when the camera comes to rest.
  constexpr u32 self = at::fn_801A7FB4;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fog = gobj_object(cpu, gobj);
  const auto frame_below = [&](f64 limit) {
    return fcmp_less(cpu.regs, f32_at(cpu, word(cpu, fog + kFogAObj) + kAObjFrame), limit);
  };
  bool animate;
  if (owned_trophy_count<self, 0>(cpu) > 5)
    animate = owned_trophy_count<self, 1>(cpu) > 13 || frame_below(200.0);
  else
    animate = frame_below(185.0);
  // Once the limit is reached the call is skipped, and since this proc then no longer advances the
  // frame, the fog stays as it was last set.
  if (animate) call_from<self, at::TUL_FogInterpretAnim>(cpu, {fog});
}

// Light proc: advances the lights on each call, with no frame limit and no regard to the trophy
// count, unlike the fog and camera procs.
void fn_801A80CC(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::fn_801A80CC, at::TUL_LObjAnimAll>(cpu, {gobj_object(cpu, gobj)});
}

// ---- the featured trophy's pose ----

void gm_801A8114(Cpu& cpu) {
  // Poses the first child of the given joint, not the joint itself, from six values looked up by
  // trophy id: 0 to 2 are the translation, 5 the turn about y, and 3 and 4 together give the
  // scale. The registers are saved and loaded by hand because the intermediate values are kept in
  // r29 to r31 and f31, where the guest functions called here find them.
  constexpr u32 self = at::gm_801A8114;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  const u32 joint = r.gpr[3], id = r.gpr[4];
  enter_frame(cpu, 40);
  save_fpr(cpu, 31, 32);
  save_gpr(cpu, 31, 28);
  save_gpr(cpu, 30, 24);
  save_gpr(cpu, 29, 20);
  r.gpr[31] = kJointQuaternion;
  r.gpr[29] = id;
  const u32 j = child_of(cpu, joint);
  r.gpr[30] = j;
  const auto param = [&]<u32 K>(u32 k) {
    // The value goes through f31 and is read back from there, so f31 holds the latest parameter
    // during the setter that follows. As an argument it is looked up before the setter tests the
    // joint, so the lookup happens even when the joint is null.
    set_fpr(r, 31, call_for_float<self, at::Toy_803060BC, K>(cpu, {r.gpr[29], k}));
    return r.fpr[31].ps0;
  };
  // Each setter's dirty test holds an assert that cannot fire: the odd
  // assert sites up to the scale's.
  set_joint_single<self, 0, 0>(cpu, kJointTexts, j, tul_jobj::translate, param.operator()<0>(0), line::translation_x);
  set_joint_single<self, 1, 2>(cpu, kJointTexts, j, tul_jobj::translate + 4, param.operator()<1>(1),
                               line::translation_y);
  set_joint_single<self, 2, 4>(cpu, kJointTexts, j, tul_jobj::translate + 8, param.operator()<2>(2),
                               line::translation_z);
  const f64 turn = call_for_float<self, at::Toy_803060BC, 3>(cpu, {r.gpr[29], 5});
  // The stored turn is multiplied by a factor read from guest memory before it is used as the
  // Euler angle; index 1 selects the y axis.
  set_fpr(r, 31, ppc::fmuls(f32_at(cpu, kRotationFactor), turn));
  set_joint_euler<self, 3, 6>(cpu, kJointTexts, j, 1, r.fpr[31].ps0, line::rotation_y);
  const f64 divisor = call_for_float<self, at::Toy_803060BC, 4>(cpu, {r.gpr[29], 4});
  // The scale is value 3 times (numerator / value 4), divided first and multiplied second, with
  // single rounding at both steps. Reordering the two operations could change the last bit of the
  // result.
  set_fpr(r, 31, ppc::fdivs(f32_at(cpu, kScaleNumerator), divisor));
  const f64 size = call_for_float<self, at::Toy_803060BC, 5>(cpu, {r.gpr[29], 3});
  set_fpr(r, 31, ppc::fmuls(size, r.fpr[31].ps0));
  if (j == 0) call_from<self, at::__assert, 9>(cpu, {kUnitFile, line::pose_joint, kPoseJointNull});
  set_uniform_scale<self, 4, 10>(cpu, j, r.fpr[31].ps0);
  // Offset 44 is the 40-byte frame plus 4, the word in the caller's frame where the link register
  // was saved. It has to be loaded before r1 is moved back up, as the offset counts from the
  // lowered stack pointer.
  restore_gpr(cpu, 0, 44);
  restore_fpr(cpu, 31, 32);
  restore_gpr(cpu, 31, 28);
  restore_gpr(cpu, 30, 24);
  restore_gpr(cpu, 29, 20);
  r.gpr[1] += 40;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

// ---- the second model's proc ----

void fn_801A851C(Cpu& cpu) {
  // Proc of the second model. The animation runs first and z is overwritten afterwards; in the
  // other order the animation could replace the fixed z with its own value.
  constexpr u32 self = at::fn_801A851C;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_from<self, at::TUL_JObjAnimAll>(cpu, {gobj_object(cpu, gobj)});
  // Held at 2.0 in front whatever its animation sets.
  jobj_set_translate_z<self, 0, 0>(cpu, gobj_object(cpu, gobj), ppc::single_to_double(0x40000000));
  // An exact comparison, so the sound is requested only in a call where the counter reads 372; a
  // counter that jumped over this value would leave it out.
  if (call_from<self, at::gm_801A4BA8>(cpu) == kSoundFrame)
    call_from<self, at::lbAudioAx_800237A8>(cpu, {kSound, 127, 64});
}

// ---- trophy arrangement ----

struct ArcSlot {
  f64 radius;
  f64 depth;
};

// The root joint of slot t: on an arc with a little jitter, or, past the
// arcs, on a fixed spot.
void gm_801A85E4(Cpu& cpu) {
  // Places a trophy's root joint by slot number. Slots 0 to 4 lie on the inner arc, 5 to 12 on the
  // middle one, 13 to 21 on the outer one, and later slots on fixed spots. Since the list is
  // filled from slot 0, a small collection occupies the inner arc first and leaves the outer
  // places empty.
  constexpr u32 self = at::gm_801A85E4;
  const u32 joint = cpu.regs.gpr[3];
  const i32 t = i32(cpu.regs.gpr[4]);
  rt::Frame frame = rt::frame_enter(cpu, 88);
  // Turns position n on an arc into x and z: the angle in degrees is step * n + jitter_scale *
  // random - jitter_shift. A random value of 0.5 cancels the jitter on all three arcs, because the
  // shift is half the scale. Then x = radius * cos and z = depth * (-radius * sin - 18). Position
  // 2 of the inner arc without jitter is at 90 degrees, so x is about 0 and z about 0.9 * (-25 -
  // 18) = -38.7.
  const auto arc = [&]<u32 Arc>(i32 n, f64 step, f64 jitter_scale, f64 jitter_shift, ArcSlot slot) {
    const f64 rnd = call_for_float<self, at::TUL_Randf, Arc>(cpu);
    const f64 q = jitter_scale == 1.0 ? rnd : ppc::fmuls(jitter_scale, rnd);
    f64 a = ppc::fmadds(step, f64(n), q);
    a = ppc::fsubs(a, jitter_shift);
    const f64 theta = ppc::fmuls(0.01745329238474369, a);
    set_fpr(cpu.regs, 1, theta);
    const f64 c = call_for_float<self, at::cosf>(cpu);
    jobj_set_translate_x_product<self, 0, 0>(cpu, joint, slot.radius, c);
    set_fpr(cpu.regs, 1, theta);
    const f64 s = call_for_float<self, at::sinf>(cpu);
    const f64 v = ppc::fmadds(slot.radius, ppc::fneg(s), -18.0);
    jobj_set_translate_z_product<self, 1, 1>(cpu, joint, slot.depth, v);
  };
  constexpr f64 kInnerDepth = 0.89999997615814208984375, kOuterDepth = 0.800000011920928955078125;
  if (t < 5) {
    // Fills the arc from its start and then from its far end back to the middle: slots 0 to 4 get
    // positions 0, 1, 4, 3, 2, which are 0, 45, 180, 135 and 90 degrees.
    const i32 e = 6 - t >= 5 ? t : 6 - t;
    arc.operator()<0>(e, 45.0, 2.0, 1.0, {25.0, kInnerDepth});
  } else if (u32(t) < 13) {
    // The same folding for eight places: slots 5 to 12 get positions 0, 1, 2, 7, 6, 5, 4, 3. The
    // step of about 25.71 degrees is 180 / 7, so position 7 closes the half circle.
    const i32 e = t < 8 ? t : 20 - t;
    arc.operator()<1>(e - 5, 25.714284896850586, 4.0, 2.0, {50.0, kInnerDepth});
  } else if (u32(t) < 22) {
    // Nine places: slots 13 to 16 get positions 0 to 3, and slots 17 to 21 get 8 down to 4. Eight
    // steps of 22.5 degrees make the 180 degrees.
    const i32 e = t < 17 ? t : 38 - t;
    arc.operator()<2>(e - 13, 22.5, 1.0, 0.5, {75.0, kOuterDepth});
  } else {
    // These spots carry no jitter and use no random number. Slot 22 goes to (-80, -70), slot 23 to
    // (75, -75), and a slot after that to (90, -55).
    const f64 x = t == 22 ? -80.0 : t == 23 ? 75.0 : 90.0;
    const f64 z = t == 22 ? -70.0 : t == 23 ? -75.0 : -55.0;
    jobj_set_translate_x<self, 2, 2>(cpu, joint, x);
    jobj_set_translate_z<self, 3, 3>(cpu, joint, z);
  }
}

i32 sort_key(Cpu& cpu, u32 index) { return i32(word(cpu, at::gm_80480AD0 + 4 * index)); }

// The owned trophy indices but the featured one, in rising order of their
// sort keys, then 26 for no trophy.
void gm_801A8D54(Cpu& cpu) {
  constexpr u32 self = at::gm_801A8D54;
  const u32 out = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 256);
  // The working list lies in this function's own frame: 0x84 plus 104 bytes ends at 236, inside
  // the 256 bytes. The caller's array is filled from it only after sorting.
  const u32 list = cpu.regs.gpr[1] + 0x84;
  for (u32 i = 0; i < kTrophies; ++i) {
    rt::write32(cpu, out + 4 * i, kNoTrophy);
    rt::write32(cpu, list + 4 * i, kNoTrophy);
  }
  u32 count = 0;
  for (u32 i = 0; i < kTrophies; ++i) {
    call_from<self, at::gm_GetCurrentGameMode>(cpu);
    const u32 id = call_from<self, at::gm_801A659C>(cpu, {i});
    if (call_from<self, at::Toy_803048C0>(cpu, {id}) == 0) continue;
    bool featured;
    // The second query is made only if the first does not return 18. With 18 or 19 featured both
    // indices drop out and at most 24 trophies remain; with another index from 0 to 25 featured at
    // most 25 do.
    if (i == 18 || i == 19)  // a pair: both go when either is featured
      featured = call_from<self, at::gm_801BEFB0, 0>(cpu) == 18 || call_from<self, at::gm_801BEFB0, 1>(cpu) == 19;
    else
      featured = call_from<self, at::gm_801BEFB0, 2>(cpu) == i;
    if (featured) continue;
    // Written at count, not at i, so the kept indices close up at the front and the entries of 26
    // stay together at the tail. The skips in the sort below rely on nothing more than that
    // marker.
    rt::write32(cpu, list + 4 * count, i);
    ++count;
  }
  for (u32 a = 0; a < kTrophies; ++a) {
    if (word(cpu, list + 4 * a) == kNoTrophy) continue;
    for (u32 j = a + 1; j < kTrophies; ++j) {
      const u32 other = word(cpu, list + 4 * j);
      if (other == kNoTrophy) continue;
      const u32 mine = word(cpu, list + 4 * a);
      // Entry a is swapped with any later entry whose key is not greater, so after the inner loop
      // it holds the smallest key left. With keys 7000, 3000, 5000 the first pass puts 3000 in
      // front. Equal keys are swapped as well, so ties do not keep their index order. Entry a is
      // read again on each pass because a swap may have changed it.
      if (!(sort_key(cpu, mine) < sort_key(cpu, other))) {
        rt::write32(cpu, list + 4 * a, other);
        rt::write32(cpu, list + 4 * j, mine);
      }
    }
  }
  for (u32 i = 0; i < kTrophies; ++i) rt::write32(cpu, out + 4 * i, word(cpu, list + 4 * i));
}

// One trophy on a fresh root joint: its model and animation from the
// display archive, its base tree, its slot.
void build_trophy(Cpu& cpu, u32 slot, u32 index, f64 scale, f64 bias) {
  constexpr u32 self = at::gm_801A9094;
  // Runs inside gm_801A9094's frame and under its address. The root joint carries the scale and
  // the slot position, while the model and the base tree hang below it as children, so both move
  // and scale with the root.
  const u32 id = call_from<self, at::gm_801A659C>(cpu, {index});
  const u32 display = call_from<self, at::tyDisplay_8031B9DC>(cpu, {id});
  const u32 archive_word = at::gm_804D679C;
  const u32 model_name = call_from<self, at::tyDisplay_8031BB34>(cpu, {rt::read8(cpu, display + kDisplayModel)});
  const u32 model = call_from<self, at::TUL_ArchiveGetPublicAddress, 0>(cpu, {word(cpu, archive_word), model_name});
  const u32 anim_name = call_from<self, at::tyDisplay_8031BB94>(cpu, {rt::read8(cpu, display + kDisplayModel)});
  const u32 anim = call_from<self, at::TUL_ArchiveGetPublicAddress, 1>(cpu, {word(cpu, archive_word), anim_name});
  const u32 base = call_from<self, at::TUL_ArchiveGetPublicAddress, 2>(cpu, {word(cpu, archive_word), kBaseTreeName});
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {14, 15, 0});
  // Filed under the trophy index, not the slot, so the table can be looked up by trophy whatever
  // order the random keys gave.
  rt::write32(cpu, at::gm_80480A00 + 4 * index, gobj);
  const u32 root = call_from<self, at::TUL_JObjAlloc>(cpu);
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, kind_byte(cpu, at::TUL_GObj_JObjKind), root});
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, 11, 0});
  set_uniform_scale<self, 0, 0>(cpu, root, scale);
  if (model == 0) call_from<self, at::__assert, 6>(cpu, {kUnitFile, line::model_symbol, kModelMissing});
  const u32 m = call_from<self, at::TUL_JObjLoadJoint, 0>(cpu, {model});
  if (m == 0) call_from<self, at::__assert, 7>(cpu, {kUnitFile, line::model_loaded, kJointNull});
  call_from<self, at::TUL_JObjAddChild, 0>(cpu, {root, m});
  call_from<self, at::TUL_JObjAddAnimAll>(cpu, {m, anim, 0, 0});
  const u32 sp = cpu.regs.gpr[1];
  // The usual PowerPC integer conversion: the byte is placed in the low word of a double and the
  // bias is subtracted to leave its value. The scratch double at 0xF8 belongs to gm_801A9094's
  // frame, just below the registers saved at 256.
  const f64 first = ppc::fsubs(magic_double(cpu, sp + 0xF8, rt::read8(cpu, display + kDisplayFirstFrame),
                                            WordOrder::low_first),
                               bias);
  call_with_singles<self, at::TUL_JObjReqAnimAll>(cpu, {m}, {first});
  call_from<self, at::TUL_JObjAnimAll>(cpu, {m});
  // The record's x and z are set after the animation has been applied, so they replace whatever x
  // and z its first frame gave the model. They are offsets from the root joint, whose own place is
  // chosen at the end.
  jobj_set_translate_x<self, 3, 8>(cpu, m, f32_at(cpu, display + kDisplayX));
  jobj_set_translate_z<self, 4, 9>(cpu, m, f32_at(cpu, display + kDisplayZ));
  const u32 tree = call_from<self, at::TUL_JObjLoadJoint, 1>(cpu, {base});
  call_from<self, at::TUL_JObjAddChild, 1>(cpu, {root, tree});
  call_from<self, at::gm_801A85E4>(cpu, {root, slot, index});
}

void gm_801A9094(Cpu& cpu) {
  constexpr u32 self = at::gm_801A9094;
  constexpr u32 kFrame = 328, kList = 0x8C;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  // Frame layout: the list runs from 0x8C to 0xF4, the conversion scratch from 0xF8 to 256, r20 to
  // r31 from there to 304, and f29 to f31 up to 328. The list has room for just one more word
  // before it meets the scratch.
  enter_frame(cpu, kFrame);
  save_fpr(cpu, 31, 320);
  save_fpr(cpu, 30, 312);
  save_fpr(cpu, 29, 304);
  save_gprs(cpu, 20, 256);
  call_from<self, at::gm_801A8D54>(cpu, {r.gpr[1] + kList});
  const f64 scale = f32_at(cpu, kRootScale);
  const f64 bias = f64_at(cpu, kByteBias);
  // Works from slot 25 down to 0, and empty slots build nothing. The direction sets the order in
  // which objects are created and random numbers are drawn, so turning it round would change the
  // arrangement for a given random sequence.
  for (i32 slot = kTrophies - 1; slot >= 0; --slot) {
    const u32 index = word(cpu, r.gpr[1] + kList + 4 * u32(slot));
    if (index != kNoTrophy) build_trophy(cpu, u32(slot), index, scale, bias);
  }
  restore_gprs(cpu, 20, 256);
  restore_gpr(cpu, 0, kFrame + 4);
  restore_fpr(cpu, 31, 320);
  restore_fpr(cpu, 30, 312);
  restore_fpr(cpu, 29, 304);
  r.gpr[1] += kFrame;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

// ---- camera proc: the flight, the hold, the end ----

void fn_801A94BC(Cpu& cpu) {
  // Camera proc: while the flight lasts it advances the camera and returns early; only afterwards
  // does it reach the countdown. Up to 5 owned trophies end the flight at frame 160, 6 to 13 at
  // frame 190, and 14 or more let it run to the animation's own end frame.
  constexpr u32 self = at::fn_801A94BC;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 camera = gobj_object(cpu, gobj);
  const auto aobj_single = [&](u32 field) { return f32_at(cpu, word(cpu, camera + kCObjAObj) + field); };
  const auto frame_below = [&](f64 limit) { return fcmp_less(cpu.regs, aobj_single(kAObjFrame), limit); };
  if (owned_trophy_count<self, 0>(cpu) > 5) {
    if (owned_trophy_count<self, 1>(cpu) > 13) {
      const f64 now = aobj_single(kAObjFrame);
      if (fcmp_less(cpu.regs, now, aobj_single(kAObjEndFrame))) {
        call_from<self, at::TUL_CObjAnim, 0>(cpu, {camera});
        return;
      }
    } else if (frame_below(190.0)) {
      call_from<self, at::TUL_CObjAnim, 1>(cpu, {camera});
      return;
    }
  } else if (frame_below(160.0)) {
    call_from<self, at::TUL_CObjAnim, 2>(cpu, {camera});
    return;
  }
  // From the setup value of 180, the 180th call after the flight brings the counter to 0 and calls
  // gm_801A4B60. The test is for exactly 0, so further calls, where the counter wraps below zero,
  // do not repeat it at once.
  rt::write32(cpu, at::gm_804D67C4, word(cpu, at::gm_804D67C4) - 1);
  if (word(cpu, at::gm_804D67C4) == 0) call_from<self, at::gm_801A4B60>(cpu);
}

// ---- the scene setup ----

void gm_801A9630(Cpu& cpu) {
  // Builds the whole scene, and the order matters: the sort keys must be written before
  // gm_801A9094 arranges the trophies by them, and the second model must exist before the featured
  // trophy can be tied to one of its joints. The globals holding the archive and the data roots
  // have to be filled before this runs.
  constexpr u32 self = at::gm_801A9630;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 cursor = cpu.regs.gpr[1] + 8;
  for (u32 i = 0; i < kTrophies; ++i) rt::write32(cpu, at::gm_80480A00 + 4 * i, 0);
  rt::write32(cpu, at::gm_804D67C4, u32(kCountdown));
  // The write pointer is itself kept in guest memory, at 8 above the stack pointer, and moves on
  // by 4 for owned and unowned trophies alike, which keeps key i at table entry i.
  rt::write32(cpu, cursor, at::gm_80480AD0);
  for (u32 i = 0; i < kTrophies; ++i) {
    call_from<self, at::gm_GetCurrentGameMode>(cpu);
    const u32 id = call_from<self, at::gm_801A659C, 0>(cpu, {i});
    if (call_from<self, at::Toy_803048C0>(cpu, {id}) != 0) {
      // A random number is drawn only for an owned trophy. An unowned one gets key 0, which does
      // not bring it to the front, since gm_801A8D54 leaves unowned trophies out before sorting.
      const u32 key = call_from<self, at::TUL_Randi>(cpu, {kSortKeyRange});
      rt::write32(cpu, word(cpu, cursor), key);
    } else {
      rt::write32(cpu, word(cpu, cursor), 0);
    }
    rt::write32(cpu, cursor, word(cpu, cursor) + 4);
  }
  // Reads the scene data root again on each use and returns the word at the offset: 0 leads to the
  // second model's animation, 4 to the camera, 8 to the lights and 12 to the fog.
  const auto scene = [&](u32 offset) { return word(cpu, word(cpu, at::gm_804D67A4) + offset); };

  // Fog.
  u32 g = call_from<self, at::GObj_Create, 0>(cpu, {14, 3, 0});
  const u32 fog = call_from<self, at::TUL_FogLoadDesc>(cpu, {word(cpu, scene(12))});
  call_from<self, at::TUL_GObjObject_80390A70, 0>(cpu, {g, kind_byte(cpu, at::TUL_GObj_FogKind), fog});
  call_from<self, at::GObj_SetupGXLink, 0>(cpu, {g, at::TUL_GObj_FogCallback, 0, 0});
  call_from<self, at::TUL_Fog_8037DE7C>(cpu, {fog, word(cpu, word(cpu, word(cpu, scene(12) + 4)))});
  // Requesting frame 0 and then interpreting once puts the fog into its starting state before its
  // proc first runs. The lights, the camera and the two models below are started in the same way.
  call_with_singles<self, at::TUL_FogReqAnim>(cpu, {fog}, {0.0});
  call_from<self, at::TUL_FogInterpretAnim>(cpu, {fog});
  call_from<self, at::TUL_GObj_SetupProc, 0>(cpu, {g, at::fn_801A7FB4, 23});

  // Lights.
  g = call_from<self, at::GObj_Create, 1>(cpu, {11, 3, 0});
  const u32 light = call_from<self, at::lb_80011AC4>(cpu, {scene(8)});
  call_from<self, at::TUL_GObjObject_80390A70, 1>(cpu, {g, kind_byte(cpu, at::TUL_GObj_LightKind), light});
  call_from<self, at::GObj_SetupGXLink, 1>(cpu, {g, at::TUL_GObj_LObjCallback, 0, 0});
  call_from<self, at::TUL_LObjAddAnimAll>(cpu, {light, word(cpu, word(cpu, word(cpu, scene(8)) + 4))});
  call_with_singles<self, at::TUL_LObjReqAnimAll>(cpu, {light}, {0.0});
  call_from<self, at::TUL_LObjAnimAll>(cpu, {light});
  call_from<self, at::TUL_GObj_SetupProc, 1>(cpu, {g, at::fn_801A80CC, 23});

  // Camera.
  g = call_from<self, at::GObj_Create, 2>(cpu, {19, 20, 0});
  const u32 camera = call_from<self, at::lb_80013B14>(cpu, {word(cpu, scene(4))});
  call_from<self, at::TUL_GObjObject_80390A70, 2>(cpu, {g, kind_byte(cpu, at::TUL_GObj_CameraKind), camera});
  call_from<self, at::GObj_SetupGXLinkMax>(cpu, {g, at::TUL_GObj_803910D8, 8});
  set_render_mask(cpu, g, kRenderLinks0And11);
  call_from<self, at::TUL_CObjAddAnim>(cpu, {camera, word(cpu, word(cpu, scene(4) + 4))});
  call_with_singles<self, at::TUL_CObjReqAnim>(cpu, {camera}, {0.0});
  call_from<self, at::TUL_CObjAnim>(cpu, {camera});
  call_from<self, at::TUL_GObj_SetupProc, 2>(cpu, {g, at::fn_801A94BC, 0});

  // The two models: joint and animation set, K numbering the second's calls.
  const auto model = [&]<u32 K>(u32 global, u32 root_word, u32 proc, bool scene_animation) {
    // The sums continue the site numbers already used above: fog, lights and camera took
    // GObj_Create sites 0 to 2, so the models get 3 and 4 and the featured trophy 5. The link
    // setup starts at 2 + K because the camera goes through GObj_SetupGXLinkMax instead.
    const u32 gobj = call_from<self, at::GObj_Create, 3 + K>(cpu, {14, 15, 0});
    rt::write32(cpu, global, gobj);
    // The global holds the root; the model set is two words further on.
    const u32 set = word(cpu, word(cpu, word(cpu, root_word)));
    const u32 j = call_from<self, at::TUL_JObjLoadJoint, K>(cpu, {word(cpu, set)});
    call_from<self, at::TUL_GObjObject_80390A70, 3 + K>(cpu, {gobj, kind_byte(cpu, at::TUL_GObj_JObjKind), j});
    call_from<self, at::GObj_SetupGXLink, 2 + K>(cpu, {gobj, at::TUL_GObj_JObjCallback, 11, 0});
    // The first model takes its animation from its own model set, the second from the scene data.
    const u32 animation = scene_animation ? word(cpu, scene(0)) : set;
    call_from<self, at::gm_8016895C, K>(cpu, {j, animation, 0});
    call_with_singles<self, at::TUL_JObjReqAnimAll, K>(cpu, {j}, {0.0});
    call_from<self, at::TUL_JObjAnimAll, K>(cpu, {j});
    call_from<self, at::TUL_GObj_SetupProc, 3 + K>(cpu, {gobj, proc, 23});
  };
  model.operator()<0>(at::gm_804D67C0, at::gm_804D67A0, at::fn_801A9498, false);
  model.operator()<1>(at::gm_804D67BC, at::gm_804D67AC, at::fn_801A851C, true);

  call_from<self, at::gm_801A9094>(cpu);
  call_from<self, at::gm_GetCurrentSceneEnterData>(cpu);

  // The featured trophy, tied to the second model's anchor joint.
  g = call_from<self, at::GObj_Create, 5>(cpu, {14, 15, 0});
  rt::write32(cpu, at::gm_804D67B8, g);
  const u32 j = call_from<self, at::TUL_JObjLoadJoint, 2>(cpu, {word(cpu, at::gm_804D6798)});
  call_from<self, at::TUL_GObjObject_80390A70, 5>(cpu, {g, kind_byte(cpu, at::TUL_GObj_JObjKind), j});
  call_from<self, at::GObj_SetupGXLink, 4>(cpu, {g, at::TUL_GObj_JObjCallback, 11, 0});
  const u32 k = call_from<self, at::gm_801BEFB0>(cpu);
  const u32 trophy = call_from<self, at::gm_801A659C, 1>(cpu, {k});
  call_from<self, at::gm_801A8114>(cpu, {j, trophy});
  // The anchor is three child steps below the second model's root joint. A change to that model's
  // joint tree would move the trophy to another joint, or give a null anchor if the chain ends
  // early.
  const u32 second = gobj_object(cpu, word(cpu, at::gm_804D67BC));
  const u32 b = child_of(cpu, child_of(cpu, second));
  const u32 anchor = child_of(cpu, b);
  call_from<self, at::lb_8000C1C0>(cpu, {j, anchor});
  call_from<self, at::lb_8000C290>(cpu, {j, anchor});
  call_from<self, at::TUL_GObj_SetupProc, 5>(cpu, {g, at::fn_801A80F0, 23});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// Maps guest addresses to their host functions. Two addresses share animate_attached_joint, one
// for the featured trophy's proc and one for the first model's. New rows must go in by rising
// address, or the static_assert below stops the build.
constexpr Port kPorts[] = {
    {at::fn_801A7FB4, fn_801A7FB4, kNone},
    {at::fn_801A80CC, fn_801A80CC, kNone},
    {at::fn_801A80F0, animate_attached_joint, kNone},
    {at::gm_801A8114, gm_801A8114, kNone},
    {at::fn_801A851C, fn_801A851C, kNone},
    {at::gm_801A85E4, gm_801A85E4, kNone},
    {at::gm_801A8D54, gm_801A8D54, kNone},
    {at::gm_801A9094, gm_801A9094, kNone},
    {at::fn_801A9498, animate_attached_joint, kNone},
    {at::fn_801A94BC, fn_801A94BC, kNone},
    {at::gm_801A9630, gm_801A9630, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmregenddisp
