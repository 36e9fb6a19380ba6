// A released creature that hops through three hop states with an effect at
// each hop and a drift of random sign, falls when a hop ends in the air,
// and leaves when its lifetime is spent; destroyed low near the bottom blast
// zone, it plays its spawn sound once more.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/jobj_accessors.h"

namespace korv::game::tu::u_vantor_it_kinds_itkorrum {
namespace {

namespace at {
constexpr u32 lbAudioAx_800263E8 = 0x800263E8;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_8027A160 = 0x8027A160;
constexpr u32 it_8027A344 = 0x8027A344;
constexpr u32 it_8027ADEC = 0x8027ADEC;
constexpr u32 it_802C8F4C = 0x802C8F4C;
constexpr u32 it_802C8FC4 = 0x802C8FC4;
constexpr u32 it_802C8FE4 = 0x802C8FE4;
constexpr u32 it_802C90E8 = 0x802C90E8;
constexpr u32 itKorrum_UnkMotion2_Anim = 0x802C9190;
constexpr u32 itKorrum_UnkMotion2_Phys = 0x802C9204;
constexpr u32 itKorrum_UnkMotion2_Coll = 0x802C9240;
constexpr u32 it_802C93BC = 0x802C93BC;
constexpr u32 itKorrum_UnkMotion4_Anim = 0x802C93FC;
constexpr u32 itKorrum_UnkMotion4_Phys = 0x802C9420;
constexpr u32 itKorrum_UnkMotion4_Coll = 0x802C9440;
constexpr u32 it_802C9468 = 0x802C9468;
constexpr u32 itKorrum_UnkMotion3_Phys = 0x802C94A8;
constexpr u32 itKorrum_UnkMotion3_Coll = 0x802C94D8;
constexpr u32 itKorrum_Logic0_Destroyed = 0x802C9504;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;

// The kind's attribute block (kind data +4).
namespace attr {
constexpr u32 start_scale = 0x0;  // f32
constexpr u32 lifetime = 0x4;     // f32 frames
constexpr u32 drift = 0x8;        // f32, before its sign is drawn
}  // namespace attr

// The kind's words.
constexpr u32 kHopIndex = 0xE34;     // s32, the next hop state
constexpr u32 kDrift = 0xE38;        // f32, added to velocity x every hop frame
constexpr u32 kSoundHandle = 0xE3C;  // s32, -1 before the first landing

constexpr u32 kCommonScale = 0x60;
// The hop states are 0 to 2, so kHops is also the number of the fall state. An index of 3 handed
// on as a state would therefore start the fall, not a hop, which is why hop_start_steps folds it
// back to 0 first.
constexpr u32 kHops = 3, kFallState = 3, kReleaseState = 4;
constexpr u32 kSpawnSound = 0x272E;
constexpr u32 kHopEffect = 0x46E;
constexpr f64 kHopEffectScale = 2.0, kLowAbove = 50.0;

// Guest stack frame sizes in bytes. kLandingFrame serves both it_802C8FE4, whose 12-byte vector at
// kScale must fit inside it, and itKorrum_UnkMotion2_Coll, so changing it affects both.
constexpr u32 kSpawnFrame = 24, kLandingFrame = 48, kHopFrame = 40, kHopAnimFrame = 32, kHopPhysFrame = 24;
constexpr u32 kEntryFrame = 24, kDestroyedFrame = 32;
constexpr u32 kScale = 0x14;  // the landing's local vector

// The unit's copy of the joint header's assert texts.
constexpr JointHeaderTexts kJointTexts{0x804D55B0, 0x804D55B8, 0};
constexpr u32 kScaleLine = 760, kScaleSourceLine = 761, kScaleSourceText = 0x803F7A48;

// The first child of the root joint, or null when there is none. The landing scale and it_8027A160
// act on this child, while the hop effect is given the root itself.
u32 model_joint(Cpu& cpu, u32 gobj) { return jobj_child_or_null(cpu, gobj_object(cpu, gobj)); }

void it_802C8F4C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // Index 0 and handle -1 are set before the release state is entered. The first landing does not
  // advance the index, so the first hop is state 0.
  rt::write32(cpu, ip + kHopIndex, 0);
  store_f32(cpu, ip + it::life_timer, f32_at(cpu, attrs + attr::lifetime));
  rt::write32(cpu, ip + kSoundHandle, 0xFFFFFFFF);
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::start_scale)});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kSpawnSound, 0x7F, 0x40});
  call_from<kBody, at::it_802C93BC>(cpu, {gobj});
}

// The hop: its effect, airborne, the hop state (3 or more starts over at 0)
// and the drift of random sign; inside the caller's frame.
void hop_start_steps(Cpu& cpu, u32 gobj) {
  // Used directly by itKorrum_UnkMotion2_Coll and, within a frame of its own, by it_802C90E8. The
  // caller sets the hop index beforehand; this function folds it into range but does not advance
  // it.
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip), root = gobj_object(cpu, gobj);
  call_with_floats(cpu, at::it_8027ADEC, {kHopEffect, gobj, root}, {kHopEffectScale});
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  const u32 n = word(cpu, ip + kHopIndex);
  // The comparison is signed and the folded value is written back, so later increments start from
  // 0 to 2. After hop 2 the index is 3, which becomes 0 here, and the cycle runs 0, 1, 2, 0.
  rt::write32(cpu, ip + kHopIndex, i32(n) < i32(kHops) ? n : 0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, word(cpu, ip + kHopIndex), creature::kRestartAnimation});
  // The positive drift is stored first and negated in place when the draw from two values is not
  // 0, so the sign does not depend on the previous hop's sign.
  store_f32(cpu, ip + kDrift, f32_at(cpu, attrs + attr::drift));
  if (call_from<kBody, at::TUL_Randi>(cpu, {2}) != 0) store_f32(cpu, ip + kDrift, ppc::fneg(f32_at(cpu, ip + kDrift)));
}

// Landing from the release state: it fixes the model's scale, then starts hop 0 through
// it_802C90E8. Landings after a fall go straight to it_802C90E8 and leave both the scale and the
// sound handle alone.
void it_802C8FE4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLandingFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), model = model_joint(cpu, gobj);
  // This scale comes from the item's common attributes at it::attrs, not from the kind's own block
  // that holds start_scale and drift.
  const f64 s = f32_at(cpu, word(cpu, ip + it::attrs) + kCommonScale);
  const u32 vector = cpu.regs.gpr[1] + kScale;
  for (const u32 k : {8u, 4u, 0u}) store_f32(cpu, vector + k, s);
  set_joint_vector3<kBody, 0, 0>(cpu, kJointTexts, model, tul_jobj::scale, vector, kScaleLine, kScaleSourceLine,
                                 kScaleSourceText);
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  call_from<kBody, at::it_802C90E8>(cpu, {gobj});
  // Copied from the item's first sound slot after the hop has begun. itKorrum_Logic0_Destroyed
  // passes this word on, and until this point it is the -1 stored at spawn.
  rt::write32(cpu, ip + kSoundHandle, word(cpu, ip + it::sfx_slot0));
}

void it_802C90E8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kHopFrame);
  hop_start_steps(cpu, cpu.regs.gpr[3]);
}

void itKorrum_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kHopAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8027A160>(cpu, {model_joint(cpu, gobj), ip});
  // The timer is tested before it is lowered, so the ending result comes one call after it reaches
  // zero. A lifetime of 2.0 goes to 1.0, then 0.0, each returning 0, and the third call returns 1.
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::life_timer), 0.0)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(f32_at(cpu, ip + it::life_timer), 1.0));
  cpu.regs.gpr[3] = 0;
}

void itKorrum_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kHopPhysFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8027A344>(cpu, {gobj});
  // Added after it_8027A344 has run, so the drift goes on top of whatever x velocity that step
  // leaves.
  store_f32(cpu, ip + it::vel, ppc::fadds(f32_at(cpu, ip + it::vel), f32_at(cpu, ip + kDrift)));
}

// Both tests run on every call, even when the first has already found the ground, so any effect of
// the second is kept. Ground contact takes precedence over an animation that ended in the same
// frame. Either way the index moves on once; with neither, the hop continues.
void itKorrum_UnkMotion2_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLandingFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 grounded = call_from<kBody, at::it_8026DA08>(cpu, {gobj});
  const u32 animating = call_from<kBody, at::it_80272C6C>(cpu, {gobj});
  if (grounded != 0) {
    rt::write32(cpu, ip + kHopIndex, word(cpu, ip + kHopIndex) + 1);
    hop_start_steps(cpu, gobj);
  } else if (animating == 0) {
    // The index is advanced here and not folded, so it can be 3 during a fall. The landing then
    // starts the next hop without another increment: a fall out of hop 2 lands with 3, and
    // hop_start_steps makes it 0.
    rt::write32(cpu, ip + kHopIndex, word(cpu, ip + kHopIndex) + 1);
    call_from<kBody, at::it_802C9468>(cpu, {gobj});
  }
  cpu.regs.gpr[3] = 0;
}

// Airborne, then State with its animation restarted (none).
template <u32 State>
void airborne_enter_state(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_802762BC>(cpu, {gobj_user_data(cpu, gobj)});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, State, creature::kRestartAnimation});
}

// The sound plays when the bottom is above the creature's height less 50, that is, when y is less
// than bottom + 50. With the bottom at -100, a height of -60 gives -110 and plays; a height of -50
// gives exactly -100 and returns.
void itKorrum_Logic0_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kDestroyedFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Stage_GetBlastZoneBottomOffset>(cpu);
  const f64 bottom = cpu.regs.fpr[1].ps0;
  const f64 low = ppc::fsubs(f32_at(cpu, ip + it::pos + 4), kLowAbove);
  if (!fcmp_greater(cpu.regs, bottom, low)) return;
  const u32 handle = word(cpu, ip + kSoundHandle), sp = cpu.regs.gpr[1];
  // The first eight integer arguments travel in r3 to r10, so the ninth and tenth, 0 and the sound
  // handle, go on the stack at r1 + 8 and r1 + 12. Both must be written before the call and lie
  // within this function's frame.
  rt::write32(cpu, sp + 8, 0);
  rt::write32(cpu, sp + 12, handle);
  call_with_floats(cpu, at::lbAudioAx_800263E8, {gobj, 9, kSpawnSound, 0x7F, 0x7F, 0x7F, 0, 0x3C}, {3.0});
}

namespace rk = rt::return_kind;

// The callbacks marked r3 hand a result back in that register, so the marking must match what the
// function leaves there. The two landings differ by their template argument: the release state
// leads to it_802C8FE4, the fall to it_802C90E8.
constexpr Port kPorts[] = {
    {at::it_802C8F4C, it_802C8F4C, rk::none},
    {at::it_802C8FC4, creature::forget_departing, rk::none},
    {at::it_802C8FE4, it_802C8FE4, rk::none},
    {at::it_802C90E8, it_802C90E8, rk::none},
    {at::itKorrum_UnkMotion2_Anim, itKorrum_UnkMotion2_Anim, rk::r3},
    {at::itKorrum_UnkMotion2_Phys, itKorrum_UnkMotion2_Phys, rk::none},
    {at::itKorrum_UnkMotion2_Coll, itKorrum_UnkMotion2_Coll, rk::r3},
    {at::it_802C93BC, airborne_enter_state<kReleaseState>, rk::none},
    {at::itKorrum_UnkMotion4_Anim, creature::grow_in, rk::r3},
    {at::itKorrum_UnkMotion4_Phys, creature::falling_step, rk::none},
    {at::itKorrum_UnkMotion4_Coll, creature::release_landing_step<at::it_802C8FE4>, rk::r3},
    {at::it_802C9468, airborne_enter_state<kFallState>, rk::none},
    {at::itKorrum_UnkMotion3_Phys, item_kind::gravity, rk::none},
    {at::itKorrum_UnkMotion3_Coll, item_kind::step_then<at::it_8026E15C, at::it_802C90E8>, rk::r3},
    {at::itKorrum_Logic0_Destroyed, itKorrum_Logic0_Destroyed, rk::none},
};
// Rows must stay in ascending address order, or the build stops here. A new row goes where its
// address falls, not at the end.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itkorrum
