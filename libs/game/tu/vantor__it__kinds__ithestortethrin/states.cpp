// The tether item's states: the physics callbacks that record each state's
// procedure, the procedures the owner runs once per frame (rest, extension,
// rebound, return, reel-in, catch reel-in, latched, pull-in and hanging),
// the hanging state's animation, the state setters and the fighter-side
// callbacks.
#include <bit>

#include "game/shared/conversion_slots.h"
#include "game/tu/vantor__it__kinds__ithestortethrin/tethrin_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_ithestortethrin {

namespace {

// Runs the tether item as a state machine driven from the fighter. A state's physics callback only
// stores the address of its procedure in step_fn, and it_802A7AF0 later calls that address with
// the tether's object in r3. A procedure typically finds the anchor point, advances the chain,
// acts on the step's result by entering another state or removing the tether, and turns the
// joints. The setters change the item state before applying the owner's scale. After a removal the
// procedures return without touching the chain again.
constexpr u32 kMatrix = 0x14;  // the anchor-point matrix of most procedures
constexpr u32 kLatchEffect = 1052, kLatchFlash = 1009;
constexpr u32 kTetherHitState = 360;
constexpr u32 kPullInButton = 0x100;

struct Proc {
  u32 gobj, ip, a, fp;
};

// Must come before any other guest call in a procedure, because the object is taken from r3 and
// calls reuse that register.
Proc proc_of(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], ip = user_data(cpu, gobj);
  return {gobj, ip, attrs_of(cpu, ip), owner_of(cpu, ip)};
}

u32 owner_gobj(Cpu& cpu, u32 ip) { return word(cpu, ip + item::owner); }

// The site tells apart several calls of one target within a guest function, counted from 0;
// kSoleSite stands for a target called once.
u32 call_gobj(Cpu& cpu, u32 target, u32 gobj, u32 site = rt::kSoleSite) {
  return call_at_site(cpu, target, site, {gobj});
}

// A chain update toward the anchor point t, at the owner's scale.
void chain_toward(Cpu& cpu, const Proc& p, u32 target, u32 t, u32 site = rt::kSoleSite) {
  call_with_floats(cpu, target, {p.ip, t}, {f32_at(cpu, p.fp + fighter::scale)}, site);
}

// The rebound of the leading segment: velocity x times the negated factor.
void rebound(Cpu& cpu, u32 lead, u32 a) {
  // Only x changes; y and z keep their values. A velocity x of 4 with a factor of 0.5 becomes -2.
  store_f32(cpu, lead + seg::velocity,
            ppc::fmuls(f32_at(cpu, lead + seg::velocity), ppc::fneg(f32_at(cpu, a + attr::rebound_factor))));
}

// The latched states' two line checks toward the leading segment, from the
// anchor point and then from the owner; on a hit the owner falls and the
// tether goes. True when it went.
bool line_blocked(Cpu& cpu, const Proc& p, u32 t) {
  const u32 lead = word(cpu, p.ip + var::tip);
  const auto check = [&](f64 x, f64 y, u32 site) {
    call_with_floats(cpu, at::mpCheckAllRemap, {0, 0, 0, 0, u32(-1), u32(-1)},
                     {x, y, f32_at(cpu, lead + seg::position), f32_at(cpu, lead + seg::position + 4)}, site);
    return cpu.regs.gpr[3];
  };
  // The second line, from the owner's own position, is tested only when the first finds nothing,
  // so a hit on either one is enough.
  u32 hit = check(f32_at(cpu, t), f32_at(cpu, t + 4), 0);
  if (hit == 0) hit = check(f32_at(cpu, p.fp + fighter::cur_pos), f32_at(cpu, p.fp + fighter::cur_pos + 4), 1);
  if (hit == 0) return false;
  // The owner is handled first because its object is read through the tether's data. On true the
  // caller must return at once, as its Proc describes a tether that is gone.
  call_gobj(cpu, at::ftCo_80090780, owner_gobj(cpu, p.ip), 0);
  call_gobj(cpu, at::it_802A2B10, p.gobj, 0);
  return true;
}

// The owner put back at the anchor point plus its offset from before.
void keep_owner_offset(Cpu& cpu, u32 fp, u32 t, f64 dx, f64 dy) {
  // The anchor point is read after the chain step, so the owner moves by as much as the step moved
  // that point. An owner at x 10 with the anchor at 12 has dx -2; if the anchor becomes 15, the
  // owner lands at 13. z is left alone.
  store_f32(cpu, fp + fighter::cur_pos, ppc::fadds(f32_at(cpu, t), dx));
  store_f32(cpu, fp + fighter::cur_pos + 4, ppc::fadds(f32_at(cpu, t + 4), dy));
}

bool airborne(Cpu& cpu, u32 fp) { return word(cpu, fp + fighter::ground_or_air) == 1; }
bool pull_in_pressed(Cpu& cpu, u32 fp) { return (word(cpu, fp + ftw::pressed) & kPullInButton) != 0; }

template <u32 State>
void enter_state_scaled(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, State, kStateChangeOptions});
  scale_to_owner_steps(cpu, gobj);
}

// The setters that also switch the owner's hitboxes off.
template <u32 State>
void enter_state_hitboxes_off(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = user_data(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, State, kStateChangeOptions});
  call_from<kBody, at::ftColl_8007AFF8>(cpu, {word(cpu, ip + var::owner)});
  scale_to_owner_steps(cpu, gobj);
}

template <u32 Procedure>
void record_step_fn(Cpu& cpu) {
  // Nothing runs here. The setters in this group do not write step_fn themselves, so after a state
  // change the former procedure stays recorded until the new state's physics callback has run.
  set_word(cpu, user_data(cpu, cpu.regs.gpr[3]) + var::step_fn, Procedure);
}

}  // namespace

// ---- The state callbacks and procedures ----

void itHestortethrin_UnkMotion8_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = user_data(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj), a = attrs_of(cpu, ip);
  u32 n = 0;
  // Counts from the tip toward the hand and stops at the first segment that is not extended.
  for (u32 s = word(cpu, ip + var::tip); s != 0 && flag(cpu, s, kExtended); s = word(cpu, s + seg::to_base)) ++n;
  constexpr u32 self = at::itHestortethrin_UnkMotion8_Anim;
  const f64 fn = ppc::frsp(int_to_float<self>(cpu, 0, n, true));
  const f64 total = ppc::frsp(int_to_float<self>(cpu, 1, word(cpu, a + attr::count), true));
  const f64 ratio = ppc::fdivs(fn, total);
  // The animated joint is the grandchild of the root, reached without a null test, so the model
  // must have both levels.
  const auto joint = [&] { return word(cpu, word(cpu, root + tul_jobj::child) + tul_jobj::child); };
  // The rotation is a full turn, 2 pi, times the extended share of the chain. With 5 of 20
  // segments out the ratio is 0.25 and the angle about 1.571.
  store_f32(cpu, joint() + tul_jobj::rotate + 8, ppc::fmuls(f64(std::bit_cast<f32>(0x40C90FDBu)), ratio));
  // The scale falls linearly from 1.0 with nothing extended to 0.35 with the whole chain out, as
  // 0.65 * (1 - ratio) + 0.35. A ratio of 0.25 gives 0.8375.
  const f64 v = ppc::frsp(
      ppc::fmadd(f64(std::bit_cast<f32>(0x3F266666u)), ppc::fsub(1.0, ratio), f64(std::bit_cast<f32>(0x3EB33333u))));
  store_f32(cpu, joint() + tul_jobj::scale, v);
  store_f32(cpu, joint() + tul_jobj::scale + 4, v);
  cpu.regs.gpr[3] = 0;
}

void fn_802A2E4C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = user_data(cpu, gobj), fp = owner_of(cpu, ip);
  // The chain is updated before the action test, since the removal may follow and the update needs
  // the tether's data.
  call_with_floats(cpu, at::it_802A6944, {ip}, {f32_at(cpu, fp + fighter::scale)});
  if (!is_tether_action_state(cpu, fp)) call_gobj(cpu, at::it_802A2B10, gobj);
}

void it_802A2EE4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 120);
  const Proc p = proc_of(cpu);
  const u32 sp = cpu.regs.gpr[1], m = sp + kMatrix, e = sp + 0x48, t = sp + 0x54;
  const u32 lead = word(cpu, p.ip + var::tip);
  // Leaving the tether action ends the extension only while the segment behind the leading one is
  // still not extended. With more of the chain out, the step goes on and its result decides.
  if (!is_tether_action_state(cpu, p.fp) && !flag(cpu, word(cpu, lead + seg::to_base), kExtended)) {
    call_gobj(cpu, at::it_802A2B10, p.gobj);
    return;
  }
  segment_anchor_point(cpu, lead, t, m);
  const u32 res = call_from<kBody, at::it_802A4BFC>(cpu, {lead, t, p.a, p.fp});
  // Result 2 starts the return in state 3. Result 1 latches in state 6 if the owner is in motion
  // state 360, and otherwise rebounds in state 2. Any other result keeps extending and only turns
  // the joints.
  if (res == 2) {
    call_gobj(cpu, at::it_802A76EC, p.gobj);
    call_from<kBody, at::ftCommon_8007E2F4, 0>(cpu, {p.fp, 0});
  } else if (res == 1 && i32(word(cpu, p.fp + fighter::motion_state_id)) == i32(kTetherHitState)) {
    call_gobj(cpu, at::ftCo_800C3CC0, owner_gobj(cpu, p.ip));
    call_gobj(cpu, at::it_802A793C, p.gobj);
    // Both effects take the address of this local copy of the tip's position, not of the segment's
    // own field.
    rt::guest_memmove(cpu, e, word(cpu, p.ip + var::tip) + seg::position, 12);
    const u32 tip = word(cpu, p.ip + var::tip);
    const u32 g = word(cpu, tip + seg::gobj);
    // The PowerPC convention for variadic calls uses a condition bit to announce floating-point
    // arguments. None are passed here, and the bit is cleared again before the second spawn
    // because a call need not preserve it.
    clear_float_args_flag(cpu);
    call_from<kBody, at::efSync_Spawn, 0>(cpu, {kLatchEffect, g, e, tip});
    clear_float_args_flag(cpu);
    call_from<kBody, at::efSync_Spawn, 1>(cpu, {kLatchFlash, g, e, p.fp + fighter::facing_dir});
    return;
  } else if (res == 1) {
    // The velocity is reversed before the switch to state 2, whose procedure then continues with
    // the reversed motion.
    rebound(cpu, lead, p.a);
    call_gobj(cpu, at::it_802A7764, p.gobj);
    call_from<kBody, at::ftCommon_8007E2F4, 1>(cpu, {p.fp, 0});
  }
  chain_toward(cpu, p, at::it_802A7168, t);
}

void fn_802A3110(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 112);
  const Proc p = proc_of(cpu);
  const u32 sp = cpu.regs.gpr[1], t = sp + 0x48;
  const u32 lead = word(cpu, p.ip + var::tip);
  segment_anchor_point(cpu, lead, t, sp + kMatrix);
  const u32 res = call_from<kBody, at::it_802A5320>(cpu, {lead, t, p.a, p.fp});
  // Result 1 reverses x once more and stays in this state, so the chain can bounce repeatedly;
  // only result 2 moves on to the return.
  if (res == 2)
    call_gobj(cpu, at::it_802A76EC, p.gobj);
  else if (res == 1)
    rebound(cpu, lead, p.a);
  chain_toward(cpu, p, at::it_802A7168, t);
}

void it_802A3254(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 112);
  const Proc p = proc_of(cpu);
  const u32 sp = cpu.regs.gpr[1], t = sp + 0x48;
  // From the return onward the anchor is taken at the hand-end segment, while the extension and
  // rebound take it at the leading one.
  const u32 hand = word(cpu, p.ip + var::base);
  segment_anchor_point(cpu, hand, t, sp + kMatrix);
  call_from<kBody, at::it_802A5770>(cpu, {hand, t, p.a, p.fp});
  chain_toward(cpu, p, at::it_802A7168, t);
  // The step's result is not used. The return lasts until the owner leaves the tether action, and
  // then the reel-in of state 4 takes over.
  if (!is_tether_action_state(cpu, p.fp)) call_gobj(cpu, at::it_802A77DC, p.gobj);
}

void fn_802A33A0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 112);
  const Proc p = proc_of(cpu);
  const u32 sp = cpu.regs.gpr[1], t = sp + 0x48;
  const u32 hand = word(cpu, p.ip + var::base);
  segment_anchor_point(cpu, hand, t, sp + kMatrix);
  call_with_floats(cpu, at::it_802A5E28, {hand, t, p.a}, {f32_at(cpu, p.a + attr::reel_in)});
  // The step leaves its result in r3, so it must be tested before another guest call. Nonzero ends
  // the reel-in: the tether is removed if the owner has left the tether action, and goes back to
  // state 0 if not.
  if (cpu.regs.gpr[3] != 0) {
    if (!is_tether_action_state(cpu, p.fp)) {
      call_gobj(cpu, at::it_802A2B10, p.gobj);
      return;
    }
    call_gobj(cpu, at::itHestorTethrin_Logic20_PickedUp, p.gobj);
  }
  chain_toward(cpu, p, at::it_802A7168, t);
}

void it_802A3500(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 112);
  const Proc p = proc_of(cpu);
  // The end takes two runs: the one in which the step reports completion sets this byte and leaves
  // the joints as they are, and the next one removes the tether.
  if (rt::read8(cpu, p.ip + var::reel_in_finished) != 0) {
    call_gobj(cpu, at::it_802A2B10, p.gobj);
    return;
  }
  const u32 sp = cpu.regs.gpr[1], t = sp + 0x4C;
  const u32 hand = word(cpu, p.ip + var::base);
  segment_anchor_point(cpu, hand, t, sp + 0x18);
  call_with_floats(cpu, at::it_802A678C, {hand, t, p.a}, {f32_at(cpu, p.a + attr::capture)});
  if (cpu.regs.gpr[3] != 0) {
    rt::write8(cpu, p.ip + var::reel_in_finished, 1);
    return;
  }
  chain_toward(cpu, p, at::it_802A7168, t);
}

void it_802A3630(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 112);
  const Proc p = proc_of(cpu);
  const u32 sp = cpu.regs.gpr[1], t = sp + 0x48;
  segment_anchor_point(cpu, word(cpu, p.ip + var::base), t, sp + kMatrix);
  if (line_blocked(cpu, p, t)) return;
  // Nonzero moves on to hanging and uses it_802A7168, which turns the last segment along the line
  // from its neighbour. While still latched, it_802A7384 instead lays the last segment flat along
  // the owner's facing.
  if (call_from<kBody, at::it_802A5AE0>(cpu, {word(cpu, p.ip + var::tip), t, p.a}) != 0) {
    call_gobj(cpu, at::it_802A7A04, p.gobj);
    chain_toward(cpu, p, at::it_802A7168, t);
    return;
  }
  chain_toward(cpu, p, at::it_802A7384, t);
  // Landing is tested before the button, so a press in the frame of landing starts the reel-in and
  // not the pull-in.
  if (!airborne(cpu, p.fp)) {
    call_gobj(cpu, at::it_802A77DC, p.gobj);
    return;
  }
  if (pull_in_pressed(cpu, p.fp)) call_gobj(cpu, at::it_802A79A0, p.gobj);
}

void it_802A3828(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 152);
  const Proc p = proc_of(cpu);
  const u32 sp = cpu.regs.gpr[1], t = sp + 0x5C;
  const u32 k = word(cpu, p.fp + fighter::special_attrs);
  segment_anchor_point(cpu, word(cpu, p.ip + var::base), t, sp + 0x1C);
  // The offset must be taken before the chain step, which receives the address of the anchor
  // point.
  const f64 dx = ppc::fsubs(f32_at(cpu, p.fp + fighter::cur_pos), f32_at(cpu, t));
  const f64 dy = ppc::fsubs(f32_at(cpu, p.fp + fighter::cur_pos + 4), f32_at(cpu, t + 4));
  call_with_floats(cpu, at::it_802A5FE0, {word(cpu, p.ip + var::base), word(cpu, p.ip + var::tip), t, p.a},
                   {f32_at(cpu, p.a + attr::reel_in)});
  // Saved at once, since the calls below reuse r3.
  const u32 res = cpu.regs.gpr[3];
  keep_owner_offset(cpu, p.fp, t, dx, dy);
  if (res != 0) {
    bool caught = false;
    // The cliff catch needs a nonzero answer from the first test and zero from the second, which
    // runs only if the first succeeded. In any other case the owner's x velocity is cleared and
    // ftCo_8009B390 gets the float at 0xB4 of the fighter's special attributes. Both ways end with
    // the tether removed.
    if (call_gobj(cpu, at::ftCo_800C3A14, owner_gobj(cpu, p.ip)) != 0 &&
        call_gobj(cpu, at::ft_80082E3C, owner_gobj(cpu, p.ip)) == 0) {
      call_gobj(cpu, at::ftCliffCommon_80081370, owner_gobj(cpu, p.ip));
      caught = true;
    }
    if (!caught) {
      store_f32(cpu, p.fp + fighter::self_vel, 0.0);
      call_with_floats(cpu, at::ftCo_8009B390, {owner_gobj(cpu, p.ip)}, {f32_at(cpu, k + 0xB4)});
    }
    call_gobj(cpu, at::it_802A2B10, p.gobj);
    return;
  }
  chain_toward(cpu, p, at::it_802A7384, t);
  if (!airborne(cpu, p.fp)) call_gobj(cpu, at::it_802A77DC, p.gobj);
}

void it_802A39FC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 152);
  const Proc p = proc_of(cpu);
  const u32 sp = cpu.regs.gpr[1], saved = sp + 0x54, t = sp + 0x60;
  segment_anchor_point(cpu, word(cpu, p.ip + var::base), t, sp + kMatrix);
  if (line_blocked(cpu, p, t)) return;
  const u32 pos = p.fp + fighter::cur_pos, vel = p.fp + fighter::self_vel, delta = p.fp + fighter::pos_delta;
  const f64 dx = ppc::fsubs(f32_at(cpu, pos), f32_at(cpu, t));
  const f64 dy = ppc::fsubs(f32_at(cpu, pos + 4), f32_at(cpu, t + 4));
  // Kept because keep_owner_offset overwrites the position, and the velocity below needs the
  // displacement between the two.
  rt::guest_memmove(cpu, saved, pos, 12);
  call_from<kBody, at::it_802A6474>(cpu, {word(cpu, p.ip + var::base), word(cpu, p.ip + var::tip), t, p.a});
  keep_owner_offset(cpu, p.fp, t, dx, dy);
  // The displacement caused by the chain is added to the velocity, and the sum is also stored as
  // the frame's position delta. With x going from 10 to 10.5 and a velocity of 1, both become 1.5.
  // y is treated the same way.
  const f64 vx = ppc::fadds(f32_at(cpu, vel), ppc::fsubs(f32_at(cpu, pos), f32_at(cpu, saved)));
  store_f32(cpu, vel, vx);
  store_f32(cpu, delta, vx);
  const f64 vy = ppc::fadds(f32_at(cpu, vel + 4), ppc::fsubs(f32_at(cpu, pos + 4), f32_at(cpu, saved + 4)));
  store_f32(cpu, vel + 4, vy);
  store_f32(cpu, delta + 4, vy);
  chain_toward(cpu, p, at::it_802A7384, t);
  if (!airborne(cpu, p.fp)) {
    call_gobj(cpu, at::it_802A77DC, p.gobj);
    return;
  }
  if (pull_in_pressed(cpu, p.fp)) {
    call_gobj(cpu, at::it_802A79A0, p.gobj);
    return;
  }
  // The value before the decrement is tested, so a countdown of 2 stores 1, then 0, and the owner
  // falls on the third run, when 0 is read. Runs that end in landing or a pull-in return earlier
  // and do not count.
  const f64 c = f32_at(cpu, p.fp + ftw::hang_countdown);
  store_f32(cpu, p.fp + ftw::hang_countdown, ppc::fsubs(c, 1.0));
  if (fcmp_less_or_equal(cpu.regs, c, 0.0)) {
    call_gobj(cpu, at::ftCo_80090780, owner_gobj(cpu, p.ip), 1);
    call_gobj(cpu, at::it_802A2B10, p.gobj, 1);
  }
}

// ---- The state setters and the fighter side ----

void it_802A78B8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], velocity = cpu.regs.gpr[4], ip = user_data(cpu, gobj);
  // The launch velocity is copied from the guest address in r4 into the leading segment before
  // state 1 is entered.
  rt::guest_memmove(cpu, word(cpu, ip + var::tip) + seg::velocity, velocity, 12);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 1, kStateChangeOptions});
  scale_to_owner_steps(cpu, gobj);
}

void it_802A7A04(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3], ip = user_data(cpu, gobj);
  const u32 fp = owner_of(cpu, ip), k = word(cpu, fp + fighter::special_attrs);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 8, kStateChangeOptions});
  scale_to_owner_steps(cpu, gobj);
  // The integer at 0xB8 of the fighter's special attributes is converted because it_802A39FC
  // counts down in floats by 1.0.
  const f64 frames = ppc::frsp(int_to_float<at::it_802A7A04>(cpu, 0, word(cpu, k + 0xB8), true));
  store_f32(cpu, fp + ftw::hang_countdown, frames);
}

void it_802A7AAC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = user_data(cpu, cpu.regs.gpr[3]);
  const u32 tether = word(cpu, fp + ftw::tether_gobj);
  // With a tether present everything is left to it_802A2B10; the three fighter callbacks are
  // cleared here only when there is none.
  if (tether != 0) {
    call_gobj(cpu, at::it_802A2B10, tether);
    return;
  }
  set_word(cpu, fp + ftw::accessory, 0);
  set_word(cpu, fp + ftw::interrupt, 0);
  set_word(cpu, fp + ftw::accessory_2, 0);
}

void it_802A7AF0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = user_data(cpu, cpu.regs.gpr[3]);
  const u32 tether = word(cpu, fp + ftw::tether_gobj);
  if (tether == 0) return;
  const u32 procedure = word(cpu, user_data(cpu, tether) + var::step_fn);
  // A tether whose physics callback has not yet recorded a procedure has nothing to run and is
  // skipped.
  if (procedure == 0) return;
  // On entry r3 holds the fighter's object, but the procedures expect the tether's, so it is
  // replaced just before the indirect call.
  cpu.regs.gpr[3] = word(cpu, fp + ftw::tether_gobj);
  call_pointer_from<kBody>(cpu, procedure);
}

void it_802A7D40(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], gone = cpu.regs.gpr[4], ip = user_data(cpu, gobj);
  call_from<kBody, at::it_8026B894>(cpu, {gobj, gone});
  // The stored owner is cleared only if it is the object that is going away; for any other object
  // the tether keeps its owner.
  if (word(cpu, ip + var::owner) == gone) set_word(cpu, ip + var::owner, 0);
}

// The physics callbacks record the procedure of their state.
void itHestortethrin_UnkMotion0_Phys(Cpu& cpu) { record_step_fn<at::fn_802A2E4C>(cpu); }
// The digit in these names matches the state number given to Item_80268E5C. it_802A78B8 enters
// state 1, for example, and this callback then records the extension procedure. A new state needs
// both a setter and a callback that agree on the number.
void itHestortethrin_UnkMotion1_Phys(Cpu& cpu) { record_step_fn<at::it_802A2EE4>(cpu); }
void itHestortethrin_UnkMotion2_Phys(Cpu& cpu) { record_step_fn<at::fn_802A3110>(cpu); }
void itHestortethrin_UnkMotion3_Phys(Cpu& cpu) { record_step_fn<at::it_802A3254>(cpu); }
void itHestortethrin_UnkMotion4_Phys(Cpu& cpu) { record_step_fn<at::fn_802A33A0>(cpu); }
void itHestortethrin_UnkMotion5_Phys(Cpu& cpu) { record_step_fn<at::it_802A3500>(cpu); }
void itHestortethrin_UnkMotion6_Phys(Cpu& cpu) { record_step_fn<at::it_802A3630>(cpu); }
void itHestortethrin_UnkMotion7_Phys(Cpu& cpu) { record_step_fn<at::it_802A3828>(cpu); }
void itHestortethrin_UnkMotion8_Phys(Cpu& cpu) { record_step_fn<at::it_802A39FC>(cpu); }

void itHestorTethrin_Logic20_PickedUp(Cpu& cpu) { enter_state_scaled<0>(cpu); }
// The return, the rebound and state 5 switch the owner's hitboxes off on entry; the setters for
// states 0, 4, 6 and 7 only change state and scale.
void it_802A76EC(Cpu& cpu) { enter_state_hitboxes_off<3>(cpu); }
void it_802A7764(Cpu& cpu) { enter_state_hitboxes_off<2>(cpu); }
void it_802A77DC(Cpu& cpu) { enter_state_scaled<4>(cpu); }
void it_802A7840(Cpu& cpu) { enter_state_hitboxes_off<5>(cpu); }
void it_802A793C(Cpu& cpu) { enter_state_scaled<6>(cpu); }
void it_802A79A0(Cpu& cpu) { enter_state_scaled<7>(cpu); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ithestortethrin
