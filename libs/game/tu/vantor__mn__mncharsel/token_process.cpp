// A token's per-frame process: hidden while its slot is closed or has no
// character, its colour and port label, following the holding cursor or
// spreading from the other free tokens inside its icon, and the shown
// position easing toward it.
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"
#include "game/tu/vantor__mn__mncharsel/helper_sequences.h"
#include "game/tu/vantor__mn__mncharsel/ports.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {
namespace {

constexpr u32 kUserData = 0x2C;  // TUL_GObj
constexpr u32 kHidden = 0x10;
constexpr u32 kTexture = 0x400;
constexpr u32 kMaterial = 0x80;
constexpr u32 kLabelJoint = 4;
constexpr u32 kColourJoint = 3;
constexpr u8 kRefreshPeriod = 40;
constexpr u8 kComputerColour = 8;
// In one frame a token can thus move up to 0.2 away from a single neighbour, in steps of 0.01,
// with the icon's edges checked after every pass.
constexpr u32 kPasses = 20;
constexpr u32 kTranslateLines[3] = {932, 947, 962};

f64 single(f64 x) { return ppc::frsp(x); }

// The argument goes in and the result comes back in f1, so the result must be read before another
// call overwrites it.
template <u32 Target, u32 K>
f64 float_call(Cpu& cpu, f64 x) {
  set_fpr(cpu.regs, 1, x);
  call_from<kBody, Target, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// The heading from (dx, dy): straight sideways when dy is about 0.
template <u32 K>
f64 heading(Cpu& cpu, f64 dx, f64 dy) {
  // Near-zero dy is handled apart so that the division below cannot blow up. A dx of exactly 0
  // takes the negative angle.
  if (ppc::fabs(dy) < single(0.01)) return dx < 0 ? single(1.5707964) : single(-1.5707964);
  const f64 a = float_call<at::atanf, K>(cpu, ppc::fdivs(dx, dy));
  // The angle points against (dx, dy): its sine has the sign of -dx and its cosine the sign of
  // -dy. For (1, 1) it is 0.785 + 3.142 = 3.927, where both are about -0.707. spread and
  // ease_shown_position rely on this sign.
  return single(a + (dy < 0 ? 0.0 : 3.141592653589793));
}

u8 port_byte(Cpu& cpu, u32 p, u32 field) { return rt::read8(cpu, cs::port_state_of(p) + field); }

// Shows the port label for the token's colour and restarts the colour animation. Colours above 3
// share label frame 16; otherwise the port number picks the frame, so entry 2 gives frame 8.
void refresh_colour(Cpu& cpu, u32 token, u32 joint, u32 sp) {
  const u8 colour = rt::read8(cpu, token + cs::token::byte_06);
  f64 label = 0;
  u32 slot = 0;
  if (colour > 3) {
    label = 16.0;
    slot = sp + 40;
  } else if (slot_count(cpu) == 1) {
    label = f64(u32(rt::read8(cpu, cs::at::mnCharSel_804D6CF0)) * 4);
    slot = sp + 16;
  } else {
    label = f64(u32(rt::read8(cpu, token + cs::token::entry)) * 4);
    slot = sp + 24;
  }
  css_find_joint(cpu, joint, kLabelJoint, slot, 0);
  css_request_anim(cpu, rt::read32(cpu, slot), kTexture, label, 0);
  // One animation step applies the requested label frame before the animation is stopped, so the
  // order of these two calls matters.
  call_from<kBody, at::TUL_JObjAnimAll, 0>(cpu, {rt::read32(cpu, slot)});
  css_stop_anim(cpu, rt::read32(cpu, slot), kTexture, 1);
  css_find_joint(cpu, joint, kColourJoint, sp + 36, 1);
  // Colours lie 40 frames apart, so colour 2 starts at frame 80. Refreshing every kRefreshPeriod
  // frames brings the animation back before it runs on into the next colour's stretch.
  css_request_anim(cpu, rt::read32(cpu, sp + 36), kMaterial, f64(u32(rt::read8(cpu, token + cs::token::byte_06)) * 40), 2);
  rt::write8(cpu, token + cs::token::byte_07, 0);
}

// The address in record_slot must already hold the screen's data pointer, which the process stores
// there before calling. In a team battle a slot of type 1 takes its team's colour plus 4, so team
// colour 1 becomes 5 and gets the shared label.
u8 colour_of(Cpu& cpu, u32 p, u32 record_slot) {
  const u8 type = port_byte(cpu, p, cs::port_state::slot_type);
  if (slot_count(cpu) == 1) return p != 0 ? kComputerColour : rt::read8(cpu, cs::at::mnCharSel_804D6CF0);
  if (rt::read8(cpu, rt::read32(cpu, record_slot) + cs::kRulesTeamBattle) != 0) {
    const u8 team = rt::read8(cpu, cs::at::mnCharSel_804D50E0 + port_byte(cpu, p, cs::port_state::team));
    return type == 1 ? u8(team + 4) : team;
  }
  return type == 1 ? kComputerColour : u8(p);
}

// A difference with a small jitter, drawn again while it is exactly 0.
template <u32 K>
f64 jittered(Cpu& cpu, u32 a, u32 b) {
  f64 d = 0;
  do {
    call_from<kBody, at::TUL_Randf, K>(cpu);
    const f64 r = cpu.regs.fpr[1].ps0;
    // A draw of 0.75 adds 0.1 * 0.25 = 0.025 to the difference. Two tokens on exactly the same
    // spot still get a direction in which to part.
    d = ppc::fmadds(single(0.1), ppc::fsubs(r, single(0.5)), ppc::fsubs(f32_at(cpu, a), f32_at(cpu, b)));
  } while (d == 0);
  return d;
}

// Moves just this token; the other one is moved by its own process.
void spread(Cpu& cpu, u32 token, u32 other) {
  const f64 dx = jittered<0>(cpu, token + cs::token::x, other + cs::token::x);
  const f64 dy = jittered<1>(cpu, token + cs::token::y, other + cs::token::y);
  const f64 d = ppc::fmadds(dx, dx, ppc::fmuls(dy, dy));
  // The comparison is on the squared distance, so tokens about 2.83 or more apart leave each other
  // alone.
  if (!(d < single(8.0))) return;
  const f64 a = heading<0>(cpu, dx, dy);
  const f64 s = float_call<at::sinf, 0>(cpu, a);
  // The heading points toward the other token, so subtracting the step moves this one away from
  // it.
  store_f32(cpu, token + cs::token::x, ppc::fnmsubs(single(0.01), s, f32_at(cpu, token + cs::token::x)));
  const f64 c = float_call<at::cosf, 0>(cpu, a);
  store_f32(cpu, token + cs::token::y, ppc::fnmsubs(single(0.01), c, f32_at(cpu, token + cs::token::y)));
}

// Within 1.5 of an edge the token is nudged inward by 0.02, and beyond the edge it is set onto it.
// With x_min 10, a token at 11.0 goes to 11.02, while one at 9.5 reaches 9.52 and is then put at
// 10.
void confine(Cpu& cpu, u32 token) {
  const auto icon = [&] { return cs::icon_of(port_byte(cpu, rt::read8(cpu, token + cs::token::entry), cs::port_state::icon)); };
  const u32 x = token + cs::token::x;
  const u32 y = token + cs::token::y;
  if (f32_at(cpu, x) < ppc::fadds(single(1.5), f32_at(cpu, icon() + cs::icon::x_min))) {
    store_f32(cpu, x, ppc::fadds(f32_at(cpu, x), single(0.02)));
    if (f32_at(cpu, x) < f32_at(cpu, icon() + cs::icon::x_min)) rt::write32(cpu, x, rt::read32(cpu, icon() + cs::icon::x_min));
  }
  if (f32_at(cpu, x) > ppc::fsubs(f32_at(cpu, icon() + cs::icon::x_max), single(1.5))) {
    store_f32(cpu, x, ppc::fsubs(f32_at(cpu, x), single(0.02)));
    if (f32_at(cpu, x) > f32_at(cpu, icon() + cs::icon::x_max)) rt::write32(cpu, x, rt::read32(cpu, icon() + cs::icon::x_max));
  }
  if (f32_at(cpu, y) > ppc::fsubs(f32_at(cpu, icon() + cs::icon::y_max), single(1.5))) {
    store_f32(cpu, y, ppc::fsubs(f32_at(cpu, y), single(0.02)));
    if (f32_at(cpu, y) > f32_at(cpu, icon() + cs::icon::y_max)) rt::write32(cpu, y, rt::read32(cpu, icon() + cs::icon::y_max));
  }
  if (f32_at(cpu, y) < ppc::fadds(single(1.5), f32_at(cpu, icon() + cs::icon::y_min))) {
    store_f32(cpu, y, ppc::fadds(f32_at(cpu, y), single(0.02)));
    if (f32_at(cpu, y) < f32_at(cpu, icon() + cs::icon::y_min)) rt::write32(cpu, y, rt::read32(cpu, icon() + cs::icon::y_min));
  }
}

// The frame word at sp + 8 is reused here for the address of the token table, so whatever the
// caller kept in it is gone afterwards.
void move_free(Cpu& cpu, u32 token, u32 n, u32 sp) {
  rt::write32(cpu, sp + 8, cs::at::mnCharSel_804A0BD0);
  for (u32 pass = 0; pass < kPasses; ++pass) {
    const u32 tokens = rt::read32(cpu, sp + 8);
    for (u32 q = 0; q < n; ++q) {
      // A token is not pushed by itself, by one held by a cursor, by one whose slot is closed, or
      // by one without a character.
      if (q == rt::read8(cpu, token + cs::token::entry)) continue;
      const u32 other = rt::read32(cpu, tokens + 4 * q);
      if (rt::read8(cpu, other + cs::token::holder) != 0) continue;
      if (port_byte(cpu, q, cs::port_state::slot_type) == cs::port_state::kNotInPlay) continue;
      if (port_byte(cpu, q, cs::port_state::icon) > cs::icon::kLastCharacter) continue;
      spread(cpu, token, other);
    }
    confine(cpu, token);
  }
}

void ease_shown_position(Cpu& cpu, u32 token) {
  const f64 x = f32_at(cpu, token + cs::token::x);
  const f64 dx = ppc::fsubs(f32_at(cpu, token + cs::token::x_copy), x);
  const f64 dy = ppc::fsubs(f32_at(cpu, token + cs::token::y_copy), f32_at(cpu, token + cs::token::y));
  const f64 d = ppc::fmadds(dx, dx, ppc::fmuls(dy, dy));
  f64 y = 0;
  if (d < single(4.0)) {
    store_f32(cpu, token + cs::token::x_copy, x);
    y = f32_at(cpu, token + cs::token::y);
  } else {
    const f64 a = heading<1>(cpu, dx, dy);
    const f64 s = float_call<at::sinf, 1>(cpu, a);
    store_f32(cpu, token + cs::token::x_copy, ppc::fmadds(single(3.0), s, f32_at(cpu, token + cs::token::x_copy)));
    const f64 c = float_call<at::cosf, 1>(cpu, a);
    y = ppc::fmadds(single(3.0), c, f32_at(cpu, token + cs::token::y_copy));
  }
  store_f32(cpu, token + cs::token::y_copy, y);
}

}  // namespace

// Takes the token's object in r3. The visibility tests come first and return early, so a hidden
// token keeps its position, colour and frame counter until it is shown again.
void fn_80262648(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 168);
  const u32 sp = cpu.regs.gpr[1];
  rt::write32(cpu, sp + 8, rt::read32(cpu, gobj + kUserData));
  const u32 token = rt::read32(cpu, sp + 8);
  const u32 joint = gobj_object(cpu, gobj);
  // The old colour is kept because the byte is overwritten below, and a change must trigger a
  // refresh at once.
  const u8 before = rt::read8(cpu, token + cs::token::byte_06);
  rt::write32(cpu, sp + 8, rt::read32(cpu, cs::at::mnCharSel_804D6CB0));
  // In the partner mode two tokens are considered, whatever slot_count gives.
  const u32 n = rt::read8(cpu, rt::read32(cpu, sp + 8) + css_data::variant) == cs::kScreenModePartner ? 2 : slot_count(cpu);
  const u32 p = rt::read8(cpu, token + cs::token::entry);
  if (port_byte(cpu, p, cs::port_state::slot_type) == cs::port_state::kNotInPlay) {
    call_from<kBody, at::TUL_JObjSetFlagsAll, 0>(cpu, {joint, kHidden});
    return;
  }
  if (port_byte(cpu, p, cs::port_state::icon) > cs::icon::kLastCharacter) {
    call_from<kBody, at::TUL_JObjSetFlagsAll, 1>(cpu, {joint, kHidden});
    return;
  }
  rt::write8(cpu, token + cs::token::byte_06, colour_of(cpu, p, sp + 8));
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {joint, kHidden});
  // Counted up before the test and set back to 0 by the refresh, so an unchanged colour is
  // refreshed every 40 shown frames.
  rt::write8(cpu, token + cs::token::byte_07, u8(rt::read8(cpu, token + cs::token::byte_07) + 1));
  if (rt::read8(cpu, token + cs::token::byte_06) != before || rt::read8(cpu, token + cs::token::byte_07) >= kRefreshPeriod)
    refresh_colour(cpu, token, joint, sp);
  if (const u8 holder = rt::read8(cpu, token + cs::token::holder); holder != 0) {
    // The holder is a cursor number plus one, with 0 meaning free: holder 3 reads the pointer at
    // offset 8.
    const u32 cursor = rt::read32(cpu, cs::at::mnCharSel_804A0BC0 + 4 * (holder - 1u));
    store_f32(cpu, token + cs::token::x, ppc::fadds(single(2.7), f32_at(cpu, cursor + cs::cursor::x)));
    const u32 again = rt::read32(cpu, cs::at::mnCharSel_804A0BC0 + 4 * (rt::read8(cpu, token + cs::token::holder) - 1u));
    store_f32(cpu, token + cs::token::y, ppc::fadds(single(-2.0), f32_at(cpu, again + cs::cursor::y)));
  } else {
    move_free(cpu, token, n, sp);
  }
  // The joint is given the eased copy below, while x and y remain the position the token is
  // heading for.
  ease_shown_position(cpu, token);
  set_joint_single<kBody, 0, 0>(cpu, kJointTexts, joint, tul_jobj::translate, f32_at(cpu, token + cs::token::x_copy),
                                kTranslateLines[0]);
  set_joint_single<kBody, 1, 1>(cpu, kJointTexts, joint, tul_jobj::translate + 4, f32_at(cpu, token + cs::token::y_copy),
                                kTranslateLines[1]);
  set_joint_single<kBody, 2, 2>(cpu, kJointTexts, joint, tul_jobj::translate + 8, 1.0, kTranslateLines[2]);
  call_from<kBody, at::TUL_JObjAnimAll, 1>(cpu, {joint});
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
