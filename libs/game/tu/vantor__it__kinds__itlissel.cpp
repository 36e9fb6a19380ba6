// A released creature that hops in place a set number of animation loops,
// with an effect every few frames and a random sound every few effects,
// then plays a last animation and goes; its airborne forms fall with the
// common gravity until it lands.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itlissel {
namespace {

namespace at {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_8026E248 = 0x8026E248;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_8027A160 = 0x8027A160;
constexpr u32 it_8027A344 = 0x8027A344;
constexpr u32 it_8027ADEC = 0x8027ADEC;
constexpr u32 itLissel_Logic15_Spawned = 0x802D007C;
constexpr u32 itLissel_Logic15_EvtUnk = 0x802D0118;
constexpr u32 it_802D0138 = 0x802D0138;
constexpr u32 it_802D01A0 = 0x802D01A0;
constexpr u32 itLissel_UnkMotion1_Anim = 0x802D0204;
constexpr u32 itLissel_UnkMotion1_Phys = 0x802D02BC;
constexpr u32 itLissel_UnkMotion1_Coll = 0x802D0390;
constexpr u32 it_802D03F8 = 0x802D03F8;
constexpr u32 itLissel_UnkMotion2_Anim = 0x802D0454;
constexpr u32 itLissel_UnkMotion2_Phys = 0x802D04F8;
constexpr u32 itLissel_UnkMotion2_Coll = 0x802D05AC;
constexpr u32 it_802D05D8 = 0x802D05D8;
constexpr u32 it_802D062C = 0x802D062C;
constexpr u32 itLissel_UnkMotion3_Anim = 0x802D0690;
constexpr u32 itLissel_UnkMotion3_Phys = 0x802D06EC;
constexpr u32 itLissel_UnkMotion3_Coll = 0x802D070C;
constexpr u32 it_802D0774 = 0x802D0774;
constexpr u32 it_802D07C0 = 0x802D07C0;
constexpr u32 itLissel_UnkMotion4_Anim = 0x802D080C;
constexpr u32 itLissel_UnkMotion4_Phys = 0x802D0860;
constexpr u32 itLissel_UnkMotion4_Coll = 0x802D08C4;
constexpr u32 it_802D08F0 = 0x802D08F0;
constexpr u32 itLissel_UnkMotion0_Anim = 0x802D0964;
constexpr u32 itLissel_UnkMotion0_Phys = 0x802D0988;
constexpr u32 itLissel_UnkMotion0_Coll = 0x802D09A8;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;

// The kind's attribute block (kind data +4).
namespace attr {
constexpr u32 start_scale = 0x0;      // f32
constexpr u32 loops = 0x4;            // s32, of the hopping animation
constexpr u32 effect_interval = 0x8;  // s32 frames
constexpr u32 sound_interval = 0xC;   // s32 effects
}  // namespace attr

// The kind's words.
constexpr u32 kFallSpeed = 0xE34;    // f32, downward positive
constexpr u32 kLoopsLeft = 0xE38;    // s32
constexpr u32 kEffectTimer = 0xE3C;  // s32 frames
constexpr u32 kSoundTimer = 0xE40;   // s32 effects
constexpr u32 kRiseBefore = 0xE44;   // f32, the vertical motion before this frame's update
constexpr u32 kRise = 0xDDC;         // f32, this frame's vertical root motion
constexpr u32 kScriptWord = it::xDAC;

constexpr u32 kCommonGravity = 0x10, kCommonFallLimit = 0x14;
constexpr u32 kMotionBone = 0x4, kEffectBone = 0x8;  // bones 1 and 2 of the bone table
constexpr u32 kKeepFrame = 0x11;                     // the state change's options on landing or leaving the floor
constexpr u32 kSpawnSound = 0x2725, kSoundA = 0x2726, kSoundB = 0x2727;
constexpr u32 kHopEffect = 0x470;
constexpr f64 kHopEffectScale = 2.5999999046325684;  // 2.6

constexpr u32 kSpawnedFrame = 32, kEntryFrame = 24, kLoopAnimFrame = 32, kEffectPhysFrame = 40;

u32 bone(Cpu& cpu, u32 ip, u32 slot) { return word(cpu, word(cpu, ip + it::joint_table) + slot); }
void root_motion(Cpu& cpu, u32 ip) { call_from<kBody, at::it_8027A160>(cpu, {bone(cpu, ip, kMotionBone), ip}); }

void itLissel_Logic15_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnedFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + it::facing, 0.0);
  rt::write32(cpu, ip + kScriptWord, 0);
  rt::write32(cpu, ip + kLoopsLeft, word(cpu, attrs + attr::loops));
  call_from<kBody, at::it_802D08F0>(cpu, {gobj});
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::start_scale)});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kSpawnSound, 0x7F, 0x40});
  rt::write32(cpu, ip + kEffectTimer, word(cpu, attrs + attr::effect_interval));
  rt::write32(cpu, ip + kSoundTimer, word(cpu, attrs + attr::sound_interval));
  store_f32(cpu, ip + kFallSpeed, 0.0);
  store_f32(cpu, ip + kRiseBefore, 0.0);
}

// The grounded hopping state entered with its animation restarted, the
// item stopped first; inside the caller's frame.
void hop_on_ground_steps(Cpu& cpu, u32 gobj, u32 ip) {
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 1);
  store_f32(cpu, ip + kFallSpeed, 0.0);
}

void it_802D0138(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3];
  hop_on_ground_steps(cpu, gobj, gobj_user_data(cpu, gobj));
}

// State entered on landing or on leaving the floor, the animation going on
// from its frame: the freeze callbacks, the root motion taken up at once
// where the state moves by it, the fall speed cleared where it lands.
template <u32 State, bool TakesMotion, bool ClearsFall>
void enter_keeping_frame(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, State, kKeepFrame});
  creature::pause_effects_while_frozen(cpu, ip);
  if constexpr (TakesMotion) root_motion(cpu, ip);
  if constexpr (ClearsFall) store_f32(cpu, ip + kFallSpeed, 0.0);
}

void itLissel_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLoopAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + kRiseBefore, f32_at(cpu, ip + kRise));
  root_motion(cpu, ip);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    rt::write32(cpu, ip + kLoopsLeft, word(cpu, ip + kLoopsLeft) - 1);
    if (i32(word(cpu, ip + kLoopsLeft)) <= 0)
      call_from<kBody, at::it_802D05D8>(cpu, {gobj});
    else
      hop_on_ground_steps(cpu, gobj, gobj_user_data(cpu, gobj));
  }
  cpu.regs.gpr[3] = 0;
}

// One frame off the effect timer; true when it has come to 0.
bool effect_due(Cpu& cpu, u32 ip) {
  rt::write32(cpu, ip + kEffectTimer, word(cpu, ip + kEffectTimer) - 1);
  return word(cpu, ip + kEffectTimer) == 0;
}

void hop_effect(Cpu& cpu, u32 gobj, u32 ip) {
  call_with_floats(cpu, at::it_8027ADEC, {kHopEffect, gobj, bone(cpu, ip, kEffectBone)}, {kHopEffectScale});
}

void itLissel_UnkMotion1_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEffectPhysFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (effect_due(cpu, ip)) {
    const u32 attrs = item::kind_attrs(cpu, ip);
    hop_effect(cpu, gobj, ip);
    rt::write32(cpu, ip + kSoundTimer, word(cpu, ip + kSoundTimer) - 1);
    if (word(cpu, ip + kSoundTimer) == 0) {
      const u32 sound = call_from<kBody, at::TUL_Randi>(cpu, {2}) != 0 ? kSoundA : kSoundB;
      call_from<kBody, at::Item_8026AE84>(cpu, {ip, sound, 0x7F, 0x40});
      rt::write32(cpu, ip + kSoundTimer, word(cpu, attrs + attr::sound_interval));
    }
    rt::write32(cpu, ip + kEffectTimer, word(cpu, attrs + attr::effect_interval));
  }
  call_from<kBody, at::it_8027A344>(cpu, {gobj});
}

// A new hop begun with no ground under the item, its motion turned from
// downward to upward: Next (gobj), the airborne form. r3 = 0.
template <u32 Next>
void airborne_at_hop_start(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (call_from<kBody, at::it_8026DA08>(cpu, {gobj}) == 0 && fcmp_less(cpu.regs, f32_at(cpu, ip + kRiseBefore), 0.0) &&
      fcmp_greater(cpu.regs, f32_at(cpu, ip + kRise), 0.0))
    call_from<kBody, Next>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

void itLissel_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLoopAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  root_motion(cpu, ip);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    const i32 before = i32(word(cpu, ip + kLoopsLeft));
    rt::write32(cpu, ip + kLoopsLeft, word(cpu, ip + kLoopsLeft) - 1);
    if (before <= 0) {
      call_from<kBody, at::it_802D0774>(cpu, {gobj});
    } else {
      const u32 again = gobj_user_data(cpu, gobj);
      creature::enter_state_pausing_effects_steps(cpu, gobj, again, 1);
    }
  }
  cpu.regs.gpr[3] = 0;
}

// The common gravity on the fall speed, clamped, as the vertical velocity.
void fall_steps(Cpu& cpu, u32 ip) {
  const u32 common = word(cpu, ip + it::attrs);
  store_f32(cpu, ip + kFallSpeed, ppc::fadds(f32_at(cpu, ip + kFallSpeed), f32_at(cpu, common + kCommonGravity)));
  if (fcmp_greater(cpu.regs, f32_at(cpu, ip + kFallSpeed), f32_at(cpu, common + kCommonFallLimit)))
    store_f32(cpu, ip + kFallSpeed, f32_at(cpu, common + kCommonFallLimit));
  store_f32(cpu, ip + it::vel + 4, ppc::fneg(f32_at(cpu, ip + kFallSpeed)));
}

void itLissel_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEffectPhysFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (effect_due(cpu, ip)) {
    const u32 attrs = item::kind_attrs(cpu, ip);
    hop_effect(cpu, gobj, ip);
    rt::write32(cpu, ip + kEffectTimer, word(cpu, attrs + attr::effect_interval));
  }
  call_from<kBody, at::it_8027A344>(cpu, {gobj});
  fall_steps(cpu, ip);
}

void it_802D05D8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 3);
  store_f32(cpu, ip + kFallSpeed, 0.0);
}

// The last animation; r3 = 1 once it has ended. The grounded form keeps the
// vertical motion before its update for the hop test.
template <bool KeepsRise>
void last_animation(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if constexpr (KeepsRise) store_f32(cpu, ip + kRiseBefore, f32_at(cpu, ip + kRise));
  root_motion(cpu, ip);
  cpu.regs.gpr[3] = call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0 ? 1 : 0;
}

void itLissel_UnkMotion4_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8027A344>(cpu, {gobj});
  fall_steps(cpu, ip);
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itLissel_Logic15_Spawned, itLissel_Logic15_Spawned, rk::none},
    {at::itLissel_Logic15_EvtUnk, creature::forget_departing, rk::none},
    {at::it_802D0138, it_802D0138, rk::none},
    {at::it_802D01A0, enter_keeping_frame<1, true, true>, rk::none},
    {at::itLissel_UnkMotion1_Anim, itLissel_UnkMotion1_Anim, rk::r3},
    {at::itLissel_UnkMotion1_Phys, itLissel_UnkMotion1_Phys, rk::none},
    {at::itLissel_UnkMotion1_Coll, airborne_at_hop_start<at::it_802D03F8>, rk::r3},
    {at::it_802D03F8, enter_keeping_frame<2, true, false>, rk::none},
    {at::itLissel_UnkMotion2_Anim, itLissel_UnkMotion2_Anim, rk::r3},
    {at::itLissel_UnkMotion2_Phys, itLissel_UnkMotion2_Phys, rk::none},
    {at::itLissel_UnkMotion2_Coll, item_kind::step_then<at::it_8026E248, at::it_802D01A0>, rk::r3},
    {at::it_802D05D8, it_802D05D8, rk::none},
    {at::it_802D062C, enter_keeping_frame<3, true, true>, rk::none},
    {at::itLissel_UnkMotion3_Anim, last_animation<true>, rk::r3},
    {at::itLissel_UnkMotion3_Phys, creature::root_motion_velocity, rk::none},
    {at::itLissel_UnkMotion3_Coll, airborne_at_hop_start<at::it_802D07C0>, rk::r3},
    {at::it_802D0774, creature::enter_state_pausing_effects<4>, rk::none},
    {at::it_802D07C0, enter_keeping_frame<4, false, false>, rk::none},
    {at::itLissel_UnkMotion4_Anim, last_animation<false>, rk::r3},
    {at::itLissel_UnkMotion4_Phys, itLissel_UnkMotion4_Phys, rk::none},
    {at::itLissel_UnkMotion4_Coll, item_kind::step_then<at::it_8026E248, at::it_802D062C>, rk::r3},
    {at::it_802D08F0, creature::airborne_enter_state0_posed, rk::none},
    {at::itLissel_UnkMotion0_Anim, creature::grow_in, rk::r3},
    {at::itLissel_UnkMotion0_Phys, creature::falling_step, rk::none},
    {at::itLissel_UnkMotion0_Coll, creature::release_landing_step<at::it_802D0138>, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlissel
