// The bomb a fighter lays: it falls, rests or is knocked about, burns its
// fuse (its animation sped up near the end), and explodes when the fuse is
// out or its hitbox strikes something, testing the blast once against the
// fighter that laid it.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/square_root.h"

namespace korv::game::tu::u_vantor_it_kinds_itkerrathbomb {
namespace {

namespace at {
constexpr u32 lb_8000BA0C = 0x8000BA0C;
constexpr u32 lbVector_NormalizeXY = 0x8000D3B0;
constexpr u32 ftKh_Init_80128944 = 0x80128944;
constexpr u32 ftKh_Init_80128A1C = 0x80128A1C;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026B894 = 0x8026B894;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_8026BD24 = 0x8026BD24;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E248 = 0x8026E248;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_80272980 = 0x80272980;
constexpr u32 it_80272B40 = 0x80272B40;
constexpr u32 it_80273030 = 0x80273030;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_8027518C = 0x8027518C;
constexpr u32 it_802B4AC8 = 0x802B4AC8;
constexpr u32 it_802B4BA0 = 0x802B4BA0;
constexpr u32 it_802B4C10 = 0x802B4C10;
constexpr u32 itKerrathbomb_UnkMotion0_Anim = 0x802B4C38;
constexpr u32 itKerrathbomb_UnkMotion0_Phys = 0x802B4CC4;
constexpr u32 itKerrathbomb_UnkMotion0_Coll = 0x802B4CC8;
constexpr u32 it_802B4CF4 = 0x802B4CF4;
constexpr u32 itKerrathbomb_UnkMotion1_Anim = 0x802B4D1C;
constexpr u32 itKerrathbomb_UnkMotion1_Phys = 0x802B4F1C;
constexpr u32 itKerrathbomb_UnkMotion1_Coll = 0x802B4F4C;
constexpr u32 itKerrathBomb_Logic50_EnteredAir = 0x802B4F78;
constexpr u32 itKerrathbomb_UnkMotion2_Anim = 0x802B4FA0;
constexpr u32 itKerrathbomb_UnkMotion2_Phys = 0x802B51A0;
constexpr u32 itKerrathbomb_UnkMotion2_Coll = 0x802B5284;
constexpr u32 itKerrathBomb_Logic50_DmgDealt = 0x802B52B8;
constexpr u32 itKerrathBomb_Logic50_Clanked = 0x802B52EC;
constexpr u32 itKerrathBomb_Logic50_HitShield = 0x802B5320;
constexpr u32 itKerrathBomb_Logic50_ShieldBounced = 0x802B5354;
constexpr u32 it_2725_Logic50_Reflected = 0x802B5374;
constexpr u32 it_802B53CC = 0x802B53CC;
constexpr u32 itKerrathbomb_UnkMotion3_Anim = 0x802B5458;
constexpr u32 it_802B5478 = 0x802B5478;
constexpr u32 itKerrathBomb_Logic50_EvtUnk = 0x802B54E4;
}  // namespace at

namespace it = item;
namespace ik = item_kind;

namespace var {
constexpr u32 self_hit_pending = 0xDD4;  // u32, 1 from the explosion until the test has run
// Copied from the item's owner at setup, and set to 0 by a reflection or by the EvtUnk callback.
// While it is 0 the explosion skips the test against the layer.
constexpr u32 layer = 0xDD8;             // u32 GObj, the fighter that laid the bomb
}  // namespace var

// The bomb's attribute block (kind data +4), f32.
namespace attr {
constexpr u32 life = 0x0;            // frames of fuse
// Compared with the remaining fuse, not the elapsed time, so a value at or above life makes the
// animation fast from the first frame.
constexpr u32 fast_anim_time = 0x4;  // fuse left from which the animation runs fast
constexpr u32 fast_anim_rate = 0x8;
constexpr u32 max_air_speed = 0xC;  // of the knocked bomb, in x and y
}  // namespace attr

// Offset into the block that it::attrs points to, which is separate from the kind's own block
// described by attr.
constexpr u32 kSetupVelocityY = 0x18;  // of the common attributes, f32
constexpr u32 kFirstHitbox = it::hitboxes, kFirstHitboxSize = it::hitboxes + 0x1C;
constexpr u32 kPerFrameHook = it::state_hooks;

constexpr u32 kBombKind = 93;
// A laid bomb starts in 1, goes to 0 on landing and back to 1 when its ground is lost. EnteredAir
// puts it in 2, from which the collision step leads to 0 or 1. State 3 is reached through
// it_802B53CC, from a burnt-out fuse or a hit.
constexpr u32 kRestState = 0, kFallState = 1, kKnockedState = 2, kExplodingState = 3;
// Options word for the changes among rest, fall and knocked; the first fall and the explosion pass
// 2 instead.
constexpr u32 kGroundChange = 0x11;
constexpr u32 kLayFrame = 112, kDesc = 0x14, kSmallFrame = 24, kRestAnimFrame = 32, kMovingAnimFrame = 48;
constexpr u32 kSpeedLimitFrame = 32, kEvtUnkFrame = 32;
// Below this |velocity x| (the single 0x38D1B717) the bomb keeps its facing.
constexpr f64 kTurnSpeed = 9.999999747378752e-05;
// Pi rounded to single precision, the value a guest f32 holds, so the stored yaw matches bit for
// bit.
constexpr f64 kSinglePi = 3.1415927410125732;

constexpr JointHeaderTexts kJointTexts{0x804D54C8, 0x804D54D0, 0x803F7260};

// Returns the new bomb in r3, or 0 when creation failed; in that case setup is skipped and the
// caller has to cope with the 0.
void it_802B4AC8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLayFrame);
  const u32 fighter = cpu.regs.gpr[3], start = cpu.regs.gpr[4];
  const f64 facing = cpu.regs.fpr[1].ps0;
  const u32 desc = cpu.regs.gpr[1] + kDesc;
  projectile_spawn::fill_head(cpu, desc, kBombKind, start, projectile_spawn::StartZ::zeroed, fighter);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing, fighter);
  if (gobj != 0) {
    call_from<kBody, at::it_802B4BA0>(cpu, {gobj});
    call_from<kBody, at::db_80225DD8>(cpu, {gobj, fighter});
  }
  // The calls above overwrite r3, so the result is put back from the local.
  cpu.regs.gpr[3] = gobj;
}

void it_802B4BA0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  // The upward or downward start speed is copied as a raw word, with no float conversion. Velocity
  // x and z are not written here.
  set_word(cpu, ip + it::vel + 4, word(cpu, word(cpu, ip + it::attrs) + kSetupVelocityY));
  set_word(cpu, ip + it::xDB4, 0);
  // The layer is kept in a word of its own so that it can be dropped later without touching
  // it::owner.
  set_word(cpu, ip + var::layer, word(cpu, ip + it::owner));
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFallState, 2});
}

// The fuse burns a frame; near its end the animation runs fast, at its end
// the bomb explodes (the fuse then left as it is).
void burn_fuse(Cpu& cpu, u32 gobj, u32 ip) {
  // Traced with a fuse of 3 and a fast threshold of 2: the first call only counts down to 2, the
  // second and third set the fast rate and count to 1 and 0, and the fourth finds 0 and explodes.
  // A fuse of n whole frames therefore explodes on call n + 1.
  const u32 attrs = item::kind_attrs(cpu, ip), joint = gobj_object(cpu, gobj);
  // This test is independent of the one below, so the rate is given again on each frame from the
  // threshold on, the exploding one included.
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::life_timer), f32_at(cpu, attrs + attr::fast_anim_time)))
    call_with_floats(cpu, at::lb_8000BA0C, {joint}, {f32_at(cpu, attrs + attr::fast_anim_rate)});
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::life_timer), 0.0))
    call_from<kBody, at::it_802B53CC>(cpu, {gobj});
  else
    store_f32(cpu, ip + it::life_timer, ppc::fsubs(f32_at(cpu, ip + it::life_timer), 1.0));
}

// At rest only the fuse matters, so facing and yaw are left alone. The result is 0 even on the
// frame the bomb explodes, since the exploding state has its own animation callback to finish the
// item.
void itKerrathbomb_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kRestAnimFrame);
  const u32 gobj = cpu.regs.gpr[3];
  burn_fuse(cpu, gobj, gobj_user_data(cpu, gobj));
  cpu.regs.gpr[3] = 0;
}

// The fuse, then the facing and the model's yaw follow a moving bomb.
void moving_anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kMovingAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // This may already have put the bomb in the exploding state; the facing and yaw steps below
  // still run on that frame.
  burn_fuse(cpu, gobj, ip);
  const u32 joint = gobj_object(cpu, gobj);
  // Written as "not less", so a speed exactly at the threshold still turns the bomb. Without the
  // threshold, a bomb moving almost straight up or down could flip on a tiny x speed.
  if (!fcmp_less(cpu.regs, ppc::fabs(f32_at(cpu, ip + it::vel)), kTurnSpeed)) {
    call_from<kBody, at::it_80272980>(cpu, {gobj});
    // Facing is read only after the call above, so the yaw uses the updated value. Exactly 1.0
    // gives yaw 0; any other facing gives half a turn.
    const f64 yaw = fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), 1.0) ? 0.0 : kSinglePi;
    jobj_set_rotation_y<kBody, 0, 0>(cpu, kJointTexts, joint, yaw);
  }
  cpu.regs.gpr[3] = 0;
}

// A knocked bomb's speed in x and y held to the attribute.
void itKerrathbomb_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpeedLimitFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), attrs = item::kind_attrs(cpu, ip);
  // The limited vector is the one at x07C, not it::vel, which the animation callback uses for the
  // facing.
  const u32 impulse = ip + it::x07C;
  const f64 sx = ppc::fmuls(f32_at(cpu, impulse), f32_at(cpu, impulse));
  const f64 sy = ppc::fmuls(f32_at(cpu, impulse + 4), f32_at(cpu, impulse + 4));
  f64 s = ppc::fadds(sx, sy);
  // Until this line s is the squared speed. The root is taken only of a positive sum, so a
  // motionless bomb keeps s at 0.
  if (fcmp_greater(cpu.regs, s, 0.0)) s = guest_sqrtf_accurate(s);
  // A speed equal to the limit is left untouched. Example: (3, 4) with a limit of 2 gives s = 5,
  // is normalized to (0.6, 0.8) and ends as (1.2, 1.6), so the direction is kept. With a limit of
  // zero or more, a zero vector never gets as far as the normalization.
  if (!fcmp_greater(cpu.regs, s, f32_at(cpu, attrs + attr::max_air_speed))) return;
  call_from<kBody, at::lbVector_NormalizeXY>(cpu, {impulse});
  const f64 limit = f32_at(cpu, attrs + attr::max_air_speed);
  store_f32(cpu, impulse, ppc::fmuls(f32_at(cpu, impulse), limit));
  store_f32(cpu, impulse + 4, ppc::fmuls(f32_at(cpu, impulse + 4), limit));
}

// DmgDealt, Clanked and HitShield: the bomb explodes unless it is already.
void explode_on_hit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // Without this check a blast that strikes something would enter the exploding state again and
  // arm the test against the layer a second time.
  if (word(cpu, gobj_user_data(cpu, gobj) + it::state) != kExplodingState)
    call_from<kBody, at::it_802B53CC>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

void it_2725_Logic50_Reflected(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Runs before the vertical speed is read, so the correction below works on the velocity this
  // call leaves behind.
  call_from<kBody, at::it_80273030>(cpu, {gobj});
  // A reflected bomb never falls back at first.
  const f64 vy = f32_at(cpu, ip + it::vel + 4);
  // Only a downward speed is changed: -2.0 with a factor of 0.5 becomes +1.0, while a rising or
  // level bomb keeps its y speed.
  if (fcmp_less(cpu.regs, vy, 0.0))
    store_f32(cpu, ip + it::vel + 4, ppc::fmuls(ppc::fabs(vy), f32_at(cpu, ip + it::xC70)));
  // Once reflected, the bomb no longer counts as the layer's, so its explosion skips the special
  // test in it_802B5478.
  set_word(cpu, ip + var::layer, 0);
  cpu.regs.gpr[3] = 0;
}

// Changes the state first, resets the animation rate that the burning fuse may have raised, runs
// the shared steps in the listed order, and only then arms the one-time blast test.
void it_802B53CC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kExplodingState, 2});
  store_f32(cpu, ip + it::anim_rate, 1.0);
  for (const u32 step :
       {at::it_80273454, at::it_8026BB44, at::it_80272B40, at::it_8026B3A8, at::it_8026BD24, at::it_8027518C})
    call_at_site(cpu, step, rt::kSoleSite, {gobj});
  // The hook holds a guest address rather than a host pointer, so it_802B5478 is reached through
  // its entry in kPorts and must stay registered there.
  set_word(cpu, ip + kPerFrameHook, at::it_802B5478);
  set_word(cpu, ip + var::self_hit_pending, 1);
}

// Once after the explosion: the blast tested against the fighter that laid
// the bomb.
void it_802B5478(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Nothing here removes the hook, so it can be called again; this flag makes later calls return
  // at once.
  if (word(cpu, ip + var::self_hit_pending) == 0) return;
  // Cleared before the layer is looked at, so the single try is used up even when there is no
  // layer or the blast misses.
  set_word(cpu, ip + var::self_hit_pending, 0);
  const u32 layer = word(cpu, ip + var::layer);
  if (layer == 0) return;
  // Tests the layer against the bomb's first hitbox at the item's scale. The answer comes back in
  // r3, and 0 ends the matter.
  call_with_floats(cpu, at::ftKh_Init_80128A1C, {layer, ip + kFirstHitbox}, {f32_at(cpu, ip + it::scale)});
  if (cpu.regs.gpr[3] == 0) return;
  // The layer is read from the record again after the call. The reaction gets the bomb's x
  // position and the first hitbox's size as floats.
  call_with_floats(cpu, at::ftKh_Init_80128944, {word(cpu, ip + var::layer)},
                   {f32_at(cpu, ip + it::pos), f32_at(cpu, ip + kFirstHitboxSize)});
}

void itKerrathBomb_Logic50_EvtUnk(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEvtUnkFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8026B894>(cpu, {gobj, cpu.regs.gpr[4]});
  // The layer is dropped whichever object r4 named, since no comparison is made, so a later
  // explosion will not test against it.
  set_word(cpu, gobj_user_data(cpu, gobj) + var::layer, 0);
}

namespace rk = rt::return_kind;

// One host function may stand under several guest addresses: moving_anim serves both falling and
// knocked bombs, and explode_on_hit serves three hit callbacks. Changing either therefore changes
// all of its entries. The rest state's physics is empty, so a bomb at rest gets no gravity from
// here.
constexpr Port kPorts[] = {
    {at::it_802B4AC8, it_802B4AC8, rk::r3},
    {at::it_802B4BA0, it_802B4BA0, rk::none},
    {at::it_802B4C10, ik::enter_state<kRestState, kGroundChange>, rk::none},
    {at::itKerrathbomb_UnkMotion0_Anim, itKerrathbomb_UnkMotion0_Anim, rk::r3},
    {at::itKerrathbomb_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itKerrathbomb_UnkMotion0_Coll, ik::step_then<at::it_8026D62C, at::it_802B4CF4>, rk::r3},
    {at::it_802B4CF4, ik::enter_state<kFallState, kGroundChange>, rk::none},
    {at::itKerrathbomb_UnkMotion1_Anim, moving_anim, rk::r3},
    {at::itKerrathbomb_UnkMotion1_Phys, ik::gravity, rk::none},
    {at::itKerrathbomb_UnkMotion1_Coll, ik::step_then<at::it_8026E248, at::it_802B4C10>, rk::r3},
    {at::itKerrathBomb_Logic50_EnteredAir, ik::enter_state<kKnockedState, kGroundChange>, rk::none},
    {at::itKerrathbomb_UnkMotion2_Anim, moving_anim, rk::r3},
    {at::itKerrathbomb_UnkMotion2_Phys, itKerrathbomb_UnkMotion2_Phys, rk::none},
    {at::itKerrathbomb_UnkMotion2_Coll, ik::step_then<at::it_8026E8C4, at::it_802B4C10, at::it_802B4CF4>, rk::r3},
    {at::itKerrathBomb_Logic50_DmgDealt, explode_on_hit, rk::r3},
    {at::itKerrathBomb_Logic50_Clanked, explode_on_hit, rk::r3},
    {at::itKerrathBomb_Logic50_HitShield, explode_on_hit, rk::r3},
    {at::itKerrathBomb_Logic50_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::it_2725_Logic50_Reflected, it_2725_Logic50_Reflected, rk::r3},
    {at::it_802B53CC, it_802B53CC, rk::none},
    {at::itKerrathbomb_UnkMotion3_Anim, ik::lifetime_countdown, rk::r3},
    {at::it_802B5478, it_802B5478, rk::none},
    {at::itKerrathBomb_Logic50_EvtUnk, itKerrathBomb_Logic50_EvtUnk, rk::none},
};
// Checked at compile time, so an entry added out of address order fails the build instead of
// misbehaving at run time.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itkerrathbomb
