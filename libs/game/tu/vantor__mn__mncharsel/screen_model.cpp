// The screen model's per-frame process: joint 39's restart, the icon flash
// timers, the panel refresh timers or the one-slot list scroll, the dimming
// of panels whose token is in a hand, and the model's animation step.
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"
#include "game/tu/vantor__mn__mncharsel/helper_sequences.h"
#include "game/tu/vantor__mn__mncharsel/ports.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {
namespace {

constexpr u32 kEvery = 0xFFFF;
constexpr u32 kTexture = 0x400;
constexpr u32 kRestartJoint = 39;
constexpr u32 kSoloDimJoint = 45;
constexpr u32 kPartnerDimJoint = 6;
constexpr u32 kListLines = 5;
constexpr u32 kMaterial = 0x08;  // TUL_DObj

template <u32 K>
u32 look_up(Cpu& cpu, u32 root, u32 index, u32 slot) {
  // The found joint comes back through guest memory, so the slot must lie in the caller's open
  // stack frame; pose() later reads it from there again.
  css_find_joint(cpu, root, index, slot, K);
  return rt::read32(cpu, slot);
}

template <u32 K>
void request(Cpu& cpu, u32 joint, u32 mask, f64 frame) {
  css_request_anim(cpu, joint, mask, frame, K);
}

template <u32 K>
void stop(Cpu& cpu, u32 joint, u32 mask) {
  css_stop_anim(cpu, joint, mask, K);
}

// Request, one step, stop: the joint shows that frame and stays there.
template <u32 KRequest, u32 KStep>
void pose(Cpu& cpu, u32 slot, u32 mask, f64 frame) {
  request<KRequest>(cpu, rt::read32(cpu, slot), mask, frame);
  call_from<kBody, at::TUL_JObjAnimAll, KStep>(cpu, {rt::read32(cpu, slot)});
  // Request and stop go through the same guest callee and share one numbering of call sites, so
  // the stop takes the number after its request: pose<4, 1> uses 4 and 5, and the next pose starts
  // at 6.
  stop<KRequest + 1>(cpu, rt::read32(cpu, slot), mask);
}

// A running timer byte counts down; true in the frame it reaches 0.
bool timer_ran_out(Cpu& cpu, u32 addr) {
  // Zero means idle. A byte set to 3 gives false, false, true on the next three calls and then
  // stays at 0, so the action tied to it happens once.
  const u8 t = rt::read8(cpu, addr);
  if (t == 0) return false;
  rt::write8(cpu, addr, u8(t - 1));
  return t == 1;
}

void icon_flashes(Cpu& cpu, u32 joint, u32 sp) {
  for (u32 i = 0; i <= cs::icon::kLastCharacter; ++i) {
    const u32 icon = cs::icon_of(i);
    if (!timer_ran_out(cpu, icon + cs::icon::refresh)) continue;
    u32 slot = 0;
    // The one-slot and four-slot menu models are different trees, so each icon carries a joint
    // number for either.
    if (slot_count(cpu) == 1) {
      slot = sp + 76;
      look_up<1>(cpu, joint, rt::read8(cpu, icon + cs::icon::joint_solo), slot);
    } else {
      slot = sp + 72;
      look_up<2>(cpu, joint, rt::read8(cpu, icon + cs::icon::joint_multi), slot);
    }
    // When the timer ends, the icon's texture animation goes back to frame 0 and is held there.
    pose<1, 0>(cpu, slot, kTexture, 0.0);
  }
}

template <u32 K>
u8 rules_mode_at(Cpu& cpu) {
  return rt::read8(cpu, call_from<kBody, at::gmMainLib_GetGameRules, K>(cpu) + 5);
}

void refresh_panel(Cpu& cpu, u32 joint, u32 sp, u32 p) {
  const u32 state = cs::port_state_of(p);
  const u32 record = select_record(cpu);
  const u32 entry = cs::player_entry(record, p);
  const bool computer = rt::read8(cpu, state + cs::port_state::slot_type) == 1;
  const u32 type_joint = rt::read8(cpu, state + cs::port_state::joint_type);
  // The rules mode picks the panel's look: 0 takes the short path at the end with one setting, 1
  // shows the figure for the player's name, and any other value the handicap.
  if (rules_mode_at<0>(cpu) != 0) {
    const bool named = rules_mode_at<1>(cpu) == 1;
    u32 slot = 0;
    f64 frame = 0;
    if (computer) {
      slot = sp + 68;
      look_up<4>(cpu, joint, type_joint, slot);
      // The type joint's frames for a computer lie 10 above the others: 90 against 80 in mode 1,
      // 30 against 20 in other nonzero modes, 50 against 40 in mode 0.
      frame = named ? 90.0 : 30.0;
    } else {
      slot = sp + 64;
      look_up<5>(cpu, joint, type_joint, slot);
      frame = named ? 80.0 : 20.0;
    }
    pose<4, 1>(cpu, slot, kEvery, frame);
    u32 n = 0;
    if (rules_mode_at<2>(cpu) == 1)
      n = u8(call_from<kBody, at::gm_801685D4>(cpu, {p, rt::read8(cpu, entry + match_start::player::name_index)}));
    else
      n = rt::read8(cpu, entry + match_start::player::handicap);
    look_up<6>(cpu, joint, rt::read8(cpu, state + cs::port_state::joint_setting_1), sp + 60);
    // Frame 1 is the lowest one used here, so both 0 and 1 show frame 1, while 9 shows frame 9.
    pose<6, 2>(cpu, sp + 60, kTexture, f64(n > 1 ? n : 1));
    look_up<7>(cpu, joint, rt::read8(cpu, state + cs::port_state::joint_setting_2), sp + 56);
    pose<8, 3>(cpu, sp + 56, kTexture, f64(rt::read8(cpu, entry + match_start::player::cpu_level)));
    return;
  }
  u32 slot = 0;
  f64 frame = 0;
  if (computer) {
    slot = sp + 52;
    look_up<8>(cpu, joint, type_joint, slot);
    frame = 50.0;
  } else {
    slot = sp + 48;
    look_up<9>(cpu, joint, type_joint, slot);
    frame = 40.0;
  }
  pose<10, 4>(cpu, slot, kEvery, frame);
  // In mode 0 the first setting joint carries the computer level, which the other modes put on the
  // second; the second is not touched on this path.
  look_up<10>(cpu, joint, rt::read8(cpu, state + cs::port_state::joint_setting_1), sp + 44);
  pose<12, 5>(cpu, sp + 44, kTexture, f64(rt::read8(cpu, entry + match_start::player::cpu_level)));
}

void panel_timers(Cpu& cpu, u32 joint, u32 sp) {
  for (u32 p = 0; p < slot_count(cpu); ++p) {
    const u32 state = cs::port_state_of(p);
    // The end of this timer stops the door joint's animation where it stands, without requesting a
    // frame as pose() does.
    if (timer_ran_out(cpu, state + cs::port_state::play_change))
      stop<3>(cpu, look_up<3>(cpu, joint, rt::read8(cpu, state + cs::port_state::joint_door), sp + 84), kEvery);
    if (timer_ran_out(cpu, state + cs::port_state::type_change)) refresh_panel(cpu, joint, sp, p);
  }
}

f64 rest_position(u8 row) {
  // This is 124 - 248 * row: row 0 rests at 124, row 1 at -124, row 2 at -372.
  return ppc::fnmsubs(248.0, ppc::frsp(f64(row)), 124.0);
}

void list_scroll(Cpu& cpu) {
  const u32 list = cs::at::mnCharSel_803F0EBC;
  if (rt::read8(cpu, list + cs::solo_panel::changed) == 0) return;
  const u32 position = list + cs::solo_panel::position;
  const u8 target = rt::read8(cpu, list + cs::solo_panel::arrow_value);
  if (target != rt::read8(cpu, list + cs::solo_panel::arrow_shown)) {
    if (target < rt::read8(cpu, list + cs::solo_panel::arrow_shown)) {
      // A lower target row rests at a higher position, so the list moves up in value by 31 a call;
      // one row of 248 takes 8 calls. arrow_shown changes on arrival and so keeps the direction
      // until then.
      const f64 p = ppc::fadds(f32_at(cpu, position), 31.0);
      store_f32(cpu, position, p);
      if (f32_at(cpu, position) >= rest_position(target)) rt::write8(cpu, list + cs::solo_panel::arrow_shown, target);
    } else {
      const f64 p = ppc::fsubs(f32_at(cpu, position), 31.0);
      store_f32(cpu, position, p);
      if (f32_at(cpu, position) <= rest_position(target)) rt::write8(cpu, list + cs::solo_panel::arrow_shown, target);
    }
  }
  // Reached in the same call as the arrival, or at once if the row did not change. Setting the
  // exact rest position removes any overshoot, and the loop below still places the lines this last
  // time.
  if (rt::read8(cpu, list + cs::solo_panel::arrow_value) == rt::read8(cpu, list + cs::solo_panel::arrow_shown)) {
    rt::write8(cpu, list + cs::solo_panel::changed, 0);
    store_f32(cpu, position, rest_position(rt::read8(cpu, list + cs::solo_panel::arrow_value)));
  }
  for (u32 i = 0; i < kListLines; ++i) {
    set_fpr(cpu.regs, 1, ppc::fmadds(248.0, f64(i), f32_at(cpu, position)));
    set_fpr(cpu.regs, 2, 0.0);
    call_from<kBody, at::TUL_SisLib_803A746C>(cpu, {rt::read32(cpu, list + cs::solo_panel::mode_text), i});
  }
}

template <u32 K>
void dim_if_held(Cpu& cpu, u32 joint, u32 token) {
  const f64 alpha = rt::read8(cpu, token + cs::token::holder) != 0 ? 0.5 : 1.0;
  const u32 dobj = call_from<kBody, at::TUL_JObjGetDObj, K>(cpu, {joint});
  // A joint without a display object passes 0 as the material, so address 0 + 8 is not read.
  const u32 material = dobj != 0 ? rt::read32(cpu, dobj + kMaterial) : 0;
  set_fpr(cpu.regs, 1, alpha);
  call_from<kBody, at::TUL_MObjSetAlpha, K>(cpu, {material});
}

// Each joint is looked up before its token is read.
void token_dimming(Cpu& cpu, u32 sp) {
  if (slot_count(cpu) == 1) {
    const u32 solo = look_up<11>(cpu, rt::read32(cpu, cs::at::mnCharSel_804D6CC0), kSoloDimJoint, sp + 84);
    dim_if_held<0>(cpu, solo, token_of(cpu, 0));
    // The second token has its joint in a separate model, whose global is read in the partner mode
    // alone.
    if (screen_mode(cpu) == cs::kScreenModePartner) {
      const u32 partner = look_up<12>(cpu, rt::read32(cpu, cs::at::mnCharSel_804D6CC4), kPartnerDimJoint, sp + 84);
      dim_if_held<1>(cpu, partner, token_of(cpu, 1));
    }
    return;
  }
  for (u32 p = 0; p < slot_count(cpu); ++p) {
    const u32 root = rt::read32(cpu, cs::at::mnCharSel_804D6CC0);
    const u32 plate =
        look_up<13>(cpu, root, rt::read8(cpu, cs::port_state_of(p) + cs::port_state::joint_plate), sp + 84);
    dim_if_held<2>(cpu, plate, token_of(cpu, p));
  }
}

}  // namespace

void fn_8025F0E0(Cpu& cpu) {
  // The object arrives in r3, so the model is taken from it before other guest calls can reuse the
  // register.
  const u32 joint = gobj_object(cpu, cpu.regs.gpr[3]);
  rt::Frame frame = rt::frame_enter(cpu, 208);
  const u32 sp = cpu.regs.gpr[1];
  // Joint 39 is sent back to frame 0 unless the counter is a multiple of 10: at 21 to 29 the
  // request is made, at 20 and 30 it is left out and the animation can run on.
  if (rt::read32(cpu, cs::at::mnCharSel_804D6CEC) % 10 != 0)
    request<0>(cpu, look_up<0>(cpu, joint, kRestartJoint, sp + 84), kEvery, 0.0);
  icon_flashes(cpu, joint, sp);
  if (slot_count(cpu) == 4)
    panel_timers(cpu, joint, sp);
  else
    list_scroll(cpu);
  token_dimming(cpu, sp);
  // The step comes last so that joint 39's request takes effect in this same call; joints that
  // pose() has stopped keep their frame through it.
  call_from<kBody, at::TUL_JObjAnimAll, 6>(cpu, {joint});
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
