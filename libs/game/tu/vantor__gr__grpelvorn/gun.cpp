// The mother ship's gun battery: idle, wind-up with a charge glow, aim until
// a fighter stands at the gun's height, a volley of lasers from the two guns
// in turn, and the battery's destruction once the guns took enough damage.
#include "game/shared/float_compare.h"
#include "game/tu/vantor__gr__grpelvorn/pelvorn_steps.h"

namespace korv::game::tu::u_vantor_gr_grpelvorn {

namespace {

// Entry 1 of the 12-byte offset table that grPelvorn_801DD9A8 turns into world positions; fire
// adds its own X and Y to this entry.
constexpr u32 kLaserBase = 0x803E1F7C;    // grPn_803E1F70 +0x0C, +0x10
// Entry 1 of the part positions, which grPelvorn_801DD9A8 recomputes after the gun step. The copy
// therefore holds the position from the previous call and is no constant.
constexpr u32 kQuakeVector = 0x803E1FB8;  // grPn_803E1FAC +0x0C
constexpr u32 kChargeEffect = 188, kShotEffect = 192, kWreckEffect = 227;
constexpr u32 kSingleWindUp = 350009, kVolleyWindUp = 350010, kShotSound = 350005, kWreckSound = 118;
constexpr u32 kFighterList = 0x20;
constexpr f64 kGunHeight = 10.0;
// A stored 10 blocks ten calls of fire, so shots leave eleven calls apart.
constexpr u32 kShotGap = 10;

// Gun record fields.
constexpr u32 kState = 0x108, kPhase = 0x10C, kTimer = 0x110, kShots = 0x118, kVolley = 0x119, kSide = 0x11A;
constexpr u32 kGunA = 0x120, kGunB = 0x124;

// The fraction is dropped, so 2.9 gives 2. Timer parameters must not be negative: -1.5 becomes
// 0xFFFFFFFF, which count_down would take over four billion calls to use up.
u32 to_int(f64 x) { return u32(ppc::truncate_to_i32(x)); }

// A timer tested before it is decremented: true while it still runs.
bool count_down(Cpu& cpu, u32 addr) {
  // A stored 3 gives true on three calls and false on the fourth. Zero stays zero, so the timer
  // never wraps.
  const u32 t = rt::read32(cpu, addr);
  if (t == 0) return false;
  rt::write32(cpu, addr, t - 1);
  return true;
}

// Each use in this file passes its own K, so no two call sites share an instantiation.
template <u32 K>
u32 joint(Cpu& cpu, u32 gobj, u32 n) {
  return call_args<kBody, at::Ground_801C3FA4, K>(cpu, gobj, n);
}

void copy_quake_vector(Cpu& cpu, u32 v) {
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, v + 4 * i, rt::read32(cpu, kQuakeVector + 4 * i));
}

void idle(Cpu& cpu, u32 gobj, u32 g, u32 v) {
  if (count_down(cpu, g + kTimer)) return;
  const f64 r = call_f1<at::TUL_Randf>(cpu);
  u32 wind_up = 0, sound = 0;
  // A higher threshold makes the single shot more frequent; a draw equal to it still counts as
  // single.
  if (r <= param_f32(cpu, 0x24)) {
    rt::write8(cpu, g + kVolley, 0);
    rt::write8(cpu, g + kShots, 1);
    wind_up = to_int(param_f32(cpu, 0x28));
    sound = kSingleWindUp;
  } else {
    // The two bounds may come in either order: 3 and 6, or 6 and 3, both give 3 plus a draw over
    // 3. Equal bounds skip the draw.
    const u32 a = to_int(param_f32(cpu, 0x30)), b = to_int(param_f32(cpu, 0x34));
    u32 count = b;
    if (i32(a) < i32(b))
      count = a + call_args<kBody, at::TUL_Randi, 0>(cpu, b - a);
    else if (i32(b) < i32(a))
      count = b + call_args<kBody, at::TUL_Randi, 1>(cpu, a - b);
    rt::write8(cpu, g + kVolley, 1);
    rt::write8(cpu, g + kShots, u8(count));
    wind_up = to_int(param_f32(cpu, 0x2C));
    sound = kVolleyWindUp;
  }
  // kPhase is the wind-up length here and aim's time limit later. kTimer has reached zero by now,
  // so fire's first shot needs no wait.
  rt::write32(cpu, g + kPhase, wind_up);
  call_args<kBody, at::Ground_801C53EC, 0>(cpu, sound);
  copy_quake_vector(cpu, v);
  call_args<kBody, at::grLib_801C9808, 0>(cpu, kChargeEffect, 0, joint<0>(cpu, gobj, 2));
  call_args<kBody, at::grLib_801C9808, 1>(cpu, kChargeEffect, 0, joint<1>(cpu, gobj, 3));
  call_args<kBody, at::Item_80268E5C, 0>(cpu, rt::read32(cpu, g + kGunA), 2, 2);
  call_args<kBody, at::Item_80268E5C, 1>(cpu, rt::read32(cpu, g + kGunB), 2, 2);
  call_args<kBody, at::grMaterial_801C8E28, 0>(cpu, rt::read32(cpu, g + kGunA));
  call_args<kBody, at::grMaterial_801C8E28, 1>(cpu, rt::read32(cpu, g + kGunB));
  rt::write32(cpu, g + kState, 1);
}

void wind_up(Cpu& cpu, u32 gobj, u32 g) {
  if (count_down(cpu, g + kPhase)) return;
  call_args<kBody, at::tul_8039D580, 0>(cpu, joint<2>(cpu, gobj, 2));
  call_args<kBody, at::tul_8039D580, 1>(cpu, joint<3>(cpu, gobj, 3));
  call_args<kBody, at::Item_80268E5C, 2>(cpu, rt::read32(cpu, g + kGunA), 0, 2);
  call_args<kBody, at::Item_80268E5C, 3>(cpu, rt::read32(cpu, g + kGunB), 0, 2);
  rt::write32(cpu, g + kPhase, to_int(param_f32(cpu, 0x20)));
  rt::write32(cpu, g + kState, 2);
}

// Only height counts, measured from joint 2 alone. With the gun at 100, a fighter at 92 is 8 away
// and triggers the volley, while one at 115 does not. If nobody comes level, the volley still
// starts when kPhase runs out.
void aim(Cpu& cpu, u32 gobj, u32 g) {
  const u32 sp = cpu.regs.gpr[1];
  // Each slot holds three floats: 0x20 to 0x2B, 0x2C to 0x37, and the caller's v from 0x40. They
  // share the frame of grPelvorn_801E1348, so keep them apart.
  const u32 fighter_pos = sp + 0x20, gun_pos = sp + 0x2C;
  call_args<kBody, at::lb_8000B1CC>(cpu, joint<4>(cpu, gobj, 2), 0, gun_pos);
  for (u32 f = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + kFighterList); f != 0;
       f = rt::read32(cpu, f + tul_gobj::p_next)) {
    call_args<kBody, at::ftLib_GetPos>(cpu, f, fighter_pos);
    f64 d = ppc::fsubs(f32_at(cpu, gun_pos + 4), f32_at(cpu, fighter_pos + 4));
    if (d < 0.0) d = ppc::fneg(ppc::fsubs(f32_at(cpu, gun_pos + 4), f32_at(cpu, fighter_pos + 4)));
    if (fcmp_less_or_equal(cpu.regs, d, kGunHeight)) {
      // Clearing the time limit makes the count_down below fail at once, so the state changes in
      // this same call.
      rt::write32(cpu, g + kPhase, 0);
      break;
    }
  }
  if (count_down(cpu, g + kPhase)) return;
  rt::write32(cpu, g + kState, 3);
  call_args<kBody, at::grMaterial_801C8E08, 0>(cpu, rt::read32(cpu, g + kGunA));
  call_args<kBody, at::grMaterial_801C8E08, 1>(cpu, rt::read32(cpu, g + kGunB));
}

void fire(Cpu& cpu, u32 gobj, u32 g, u32 v) {
  if (rt::read8(cpu, g + kShots) != 0) {
    if (count_down(cpu, g + kTimer)) return;
    const u8 side = rt::read8(cpu, g + kSide);
    store_f32(cpu, v, ppc::fadds(20.0, f32_at(cpu, kLaserBase)));
    store_f32(cpu, v + 4, ppc::fadds(2.0, f32_at(cpu, kLaserBase + 4)));
    u32 gun = 0;
    if (side != 0) {
      store_f32(cpu, v + 8, 9.0);
      gun = joint<5>(cpu, gobj, 2);
    } else {
      gun = joint<6>(cpu, gobj, 3);
      store_f32(cpu, v + 8, -9.0);
    }
    call_args<kBody, at::grLib_801C9808, 2>(cpu, kShotEffect, 0, gun);
    call_args<kBody, at::it_802EAF34>(cpu, gobj, v, rt::read8(cpu, g + kVolley));
    call_args<kBody, at::Ground_801C53EC, 1>(cpu, kShotSound);
    // idle does not reset the side, so a new volley opens with the gun opposite to the one that
    // fired last.
    rt::write8(cpu, g + kSide, u8(rt::read8(cpu, g + kSide) ^ 1));
    rt::write32(cpu, g + kTimer, kShotGap);
    // Three shots leave on calls 1, 12 and 23 of this state. Call 24 finds zero shots and goes
    // straight to the reset below, overwriting the shot gap.
    rt::write8(cpu, g + kShots, u8(rt::read8(cpu, g + kShots) - 1));
    return;
  }
  const u32 range = to_int(param_f32(cpu, 0x18));
  f64 extra = 0.0;
  // A range of zero skips the draw. Otherwise a base of 120 and a draw of 35 make the next idle
  // wait 155 calls.
  if (range != 0) extra = ppc::to_single(f64(i32(call_args<kBody, at::TUL_Randi, 2>(cpu, range))));
  rt::write32(cpu, g + kTimer, to_int(ppc::fadds(param_f32(cpu, 0x1C), extra)));
  rt::write32(cpu, g + kPhase, 0);
  rt::write32(cpu, g + kState, 0);
}

// Entered through state 4, which fn_801E12D4 sets. State 5 has no case in the dispatcher, so this
// runs once and the battery then rests.
void wreck(Cpu& cpu, u32 gobj, u32 g, u32 v) {
  call_args<kBody, at::grLib_801C9808, 3>(cpu, kWreckEffect, 0, joint<7>(cpu, gobj, 2));
  call_args<kBody, at::grLib_801C9808, 4>(cpu, kWreckEffect, 0, joint<8>(cpu, gobj, 3));
  copy_quake_vector(cpu, v);
  call_args<kBody, at::Camera_RequestQuake>(cpu, 4, v);
  call_args<kBody, at::Ground_801C53EC, 2>(cpu, kWreckSound);
  // Reverses the set-up in grPelvorn_801DD674: joint 6 gets the hide flag and joint 5 loses it.
  call_args<kBody, at::TUL_JObjSetFlags>(cpu, joint<9>(cpu, gobj, 6), 0x10);
  call_args<kBody, at::TUL_JObjClearFlags>(cpu, joint<10>(cpu, gobj, 5), 0x10);
  call_args<kBody, at::mpLib_80057BC0>(cpu, 4);
  rt::write32(cpu, g + kState, 5);
}

}  // namespace

void grPelvorn_801E1348(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 g = user_data(cpu, gobj);
  const u32 v = cpu.regs.gpr[1] + 0x40;
  // One state runs per call; a state written by a step takes effect on the next call.
  switch (rt::read32(cpu, g + kState)) {
    case 0: idle(cpu, gobj, g, v); break;
    case 1: wind_up(cpu, gobj, g); break;
    case 2: aim(cpu, gobj, g); break;
    case 3: fire(cpu, gobj, g, v); break;
    case 4: wreck(cpu, gobj, g, v); break;
    default: break;
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grpelvorn
