#pragma once
// The tether step of the grab and the dash grab, for the tethrin kinds and
// the grapple kind alike: the grab timer advanced, then the kind's timeline
// (spawn at the hand; inside the window launch, state 4, removal), the first
// event whose frame the timer lands on exactly. The grapple marks its tether
// with effects on fixed frames; the grab (not the dash grab) refuses a launch
// across a stage line. Each member opens its own frame and runs this inside.
#include "game/shared/tether_grab.h"

namespace korv::game::tether_grab {

namespace at {
inline constexpr u32 efSync_Spawn = 0x8005FDDC;
inline constexpr u32 ft_8008A2BC = 0x8008A2BC;
inline constexpr u32 TUL_Randf = 0x80380528;
}  // namespace at

// How a member builds its launch vector: x the speed times facing stored
// first, y and z a constant (tethrin); speed, constant, constant, then x
// times facing (grapple grab); a three-word template, speed over x, then x
// times facing (grapple dash grab).
enum class LaunchVector : u8 { product_first, speed_then_product, template_then_product };

struct TetherStep {
  TetherItem item;
  u32 kind_a, kind_b;  // kind_b 0: one kind only
  u32 first_word;      // special-attribute word of the spawn frame
  u32 timer_step;      // f64
  u32 bias;            // f64 of the conversion
  u32 high_slot;       // frame offsets
  u32 hand_position;
  u32 vector;
  u32 effect_position;
  u32 effects;         // emissions along the tether, 0 none
  u32 reach;           // f64 of the line check, 0 none
  LaunchVector form;
  u32 yz;              // f32 of y and z, or the template's address
};

inline constexpr u32 kTetherEffect = 1011;
inline constexpr u32 kEffectSpread = 0x804D9070;  // f64
inline constexpr u32 kEffectBias = 0x804D9078;    // f32
inline constexpr u32 kFirstEffectFrame = 20;
inline constexpr u32 kEffectFrameStep = 3;

namespace detail {

// The effect at the first tether segment's joint, each axis nudged by a
// random amount, on the fixed frames of the grapple.
template <u32 Self, TetherStep P>
void emit_tether_effects(rt::Cpu& cpu, const Timeline& timeline, f64 timer, u32 item_record, u32 sp) {
  const f64 spread = sda2_f64(cpu, kEffectSpread);
  const f64 bias = sda2_f32(cpu, kEffectBias);
  u32 frame = kFirstEffectFrame;
  for (u32 k = 0; k < P.effects; ++k, frame += kEffectFrameStep) {
    if (!timeline.at(timer, frame)) continue;
    const u32 segment = rt::read32(cpu, rt::read32(cpu, item_record + 0xDD4) + 0x1D0);
    const u32 joint = gobj_object(cpu, segment);
    jobj_setup_matrix_if_dirty<Self, 0>(cpu, joint);
    const u32 position = sp + P.effect_position;
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu, position + 4 * i, rt::read32(cpu, joint + 0x50 + 0x10 * i));
    const auto nudge = [&]<u32 Axis>() {
      call_from<Self, at::TUL_Randf, Axis>(cpu);
      const f64 d = ppc::fsubs(cpu.regs.fpr[1].ps0, bias);
      const u32 slot = position + 4 * Axis;
      store_f32(cpu, slot, ppc::frsp(ppc::fmadd(spread, d, f32_at(cpu, slot))));
    };
    nudge.template operator()<0>();
    nudge.template operator()<1>();
    nudge.template operator()<2>();
    clear_float_args_flag(cpu);
    call_from<Self, at::efSync_Spawn>(cpu, {kTetherEffect, segment, position});
  }
}

template <TetherStep P>
void build_launch_vector(rt::Cpu& cpu, u32 vector, u32 attributes, f64 facing) {
  const f64 speed = f32_at(cpu, attributes + P.item.speed);
  switch (P.form) {
    case LaunchVector::product_first:
      store_f32(cpu, vector, ppc::fmuls(speed, facing));
      rt::write32(cpu, vector + 4, rt::read32(cpu, sda2_address(cpu, P.yz)));
      rt::write32(cpu, vector + 8, rt::read32(cpu, sda2_address(cpu, P.yz)));
      return;
    case LaunchVector::speed_then_product:
      store_f32(cpu, vector, speed);
      rt::write32(cpu, vector + 4, rt::read32(cpu, sda2_address(cpu, P.yz)));
      rt::write32(cpu, vector + 8, rt::read32(cpu, sda2_address(cpu, P.yz)));
      break;
    case LaunchVector::template_then_product:
      for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, vector + i, rt::read32(cpu, P.yz + i));
      store_f32(cpu, vector, speed);
      break;
  }
  store_f32(cpu, vector, ppc::fmuls(f32_at(cpu, vector), facing));
}

}  // namespace detail

// The step inside the member's frame (sp its r1): true when it ended the grab.
template <u32 Self, TetherStep P>
bool tether_step(rt::Cpu& cpu, u32 gobj, u32 sp) {
  namespace f = fighter;
  constexpr TetherItem item = P.item;
  constexpr bool line_check = P.reach != 0;
  constexpr u32 kEndRemovalSite = line_check ? 1 : 0;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 kind = rt::read32(cpu, fp + f::kind);
  if (kind != P.kind_a && (P.kind_b == 0 || kind != P.kind_b)) return false;

  const u32 sa = rt::read32(cpu, fp + f::special_attrs);
  constexpr u32 timer_field = 0x2340;
  store_f32(cpu, fp + timer_field, ppc::fadds(f32_at(cpu, fp + timer_field), sda2_f64(cpu, P.timer_step)));
  const f64 timer = f32_at(cpu, fp + timer_field);
  const Timeline timeline{cpu, sp + P.high_slot, sda2_f64(cpu, P.bias)};
  const auto word = [&](u32 event) { return rt::read32(cpu, sa + P.first_word + event); };

  if (timeline.at(timer, word(kSpawn))) {
    if (!spawn_at_hand<Self, item>(cpu, gobj, fp, sa, sp + P.hand_position)) {
      call_from<Self, at::ft_8008A2BC, 0>(cpu, {gobj});
      return true;
    }
    return false;
  }
  if (!timeline.after(timer, word(kSpawn)) || !timeline.until(timer, word(kEnd))) return false;

  const u32 it = rt::read32(cpu, fp + item.slot);
  const u32 item_record = gobj_user_data(cpu, it);
  const u32 attributes = item_kind_attributes(cpu, item_record);
  if constexpr (P.effects != 0) {
    if (it != 0) detail::emit_tether_effects<Self, P>(cpu, timeline, timer, item_record, sp);
  }

  if (timeline.at(timer, word(kLaunch))) {
    if constexpr (line_check) {
      const u32 joint = hand_joint<Self, 1>(cpu, fp, item);
      if (launch_blocked<Self, P.effects != 0 ? 1 : 0>(cpu, fp, joint, sda2_f64(cpu, P.reach))) {
        call_from<Self, item.removal, 0>(cpu, {rt::read32(cpu, fp + item.slot)});
        call_from<Self, at::ft_8008A2BC, 1>(cpu, {gobj});
        return true;
      }
    }
    detail::build_launch_vector<P>(cpu, sp + P.vector, attributes, f32_at(cpu, fp + f::facing_dir));
    call_from<Self, item.launch>(cpu, {it, sp + P.vector});
    if (item.sounds) play_sound<Self, 0>(cpu, fp, 70073, 160073);
    return false;
  }
  if (timeline.at(timer, word(kState4))) {
    call_from<Self, item.state4>(cpu, {it});
    if (item.sounds) play_sound<Self, 1>(cpu, fp, 70076, 160076);
    return false;
  }
  if (timeline.at(timer, word(kEnd)))
    call_from<Self, item.removal, kEndRemovalSite>(cpu, {item.bone_lookup ? it : rt::read32(cpu, fp + item.slot)});
  return false;
}

}  // namespace korv::game::tether_grab
