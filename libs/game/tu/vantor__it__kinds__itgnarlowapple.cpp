// The apple the tree stage drops: one of two kinds (a share of them bursting
// on their first landing), falling toward the fighting plane from behind or
// in front, bouncing with a bump sound until it rests, and flickering near
// the end of its lifetime or while off the plane.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itgnarlowapple {
namespace {

namespace at {
// Guest addresses. it_803F9250 and it_804D6D28 are data, read directly below; the others are
// functions.
constexpr u32 lb_800119DC = 0x800119DC;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BD24 = 0x8026BD24;
constexpr u32 it_8026BDB4 = 0x8026BDB4;
constexpr u32 it_8026D3CC = 0x8026D3CC;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DAA8 = 0x8026DAA8;
constexpr u32 it_8026DBC8 = 0x8026DBC8;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_802728C8 = 0x802728C8;
constexpr u32 it_80272C08 = 0x80272C08;
constexpr u32 itColl_BounceOffVictim = 0x80272DB0;
constexpr u32 it_8027429C = 0x8027429C;
constexpr u32 it_80274ED8 = 0x80274ED8;
constexpr u32 it_802750F8 = 0x802750F8;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_80275444 = 0x80275444;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_80276FC4 = 0x80276FC4;
constexpr u32 it_802EE200 = 0x802EE200;
constexpr u32 it_802EE374 = 0x802EE374;
constexpr u32 itGnarlowapple_UnkMotion0_Anim = 0x802EE434;
constexpr u32 itGnarlowapple_UnkMotion0_Phys = 0x802EE544;
constexpr u32 itGnarlowapple_UnkMotion0_Coll = 0x802EE5A0;
constexpr u32 it_802EE6A0 = 0x802EE6A0;
constexpr u32 itGnarlowapple_UnkMotion1_Anim = 0x802EE6DC;
constexpr u32 itGnarlowapple_UnkMotion1_Phys = 0x802EE7CC;
constexpr u32 itGnarlowapple_UnkMotion1_Coll = 0x802EE7D0;
constexpr u32 fn_802EE7FC = 0x802EE7FC;
constexpr u32 itGnarlowapple_UnkMotion5_Anim = 0x802EE824;
constexpr u32 itGnarlowapple_UnkMotion5_Phys = 0x802EE914;
constexpr u32 itGnarlowapple_UnkMotion5_Coll = 0x802EE944;
constexpr u32 it_802EEA08 = 0x802EEA08;
constexpr u32 itGnarlowapple_UnkMotion3_Anim = 0x802EEA64;
constexpr u32 itGnarlowapple_UnkMotion3_Phys = 0x802EEA6C;
constexpr u32 it_802EEA70 = 0x802EEA70;
constexpr u32 it_802EEB28 = 0x802EEB28;
constexpr u32 itGnarlowApple_Logic18_EnteredAir = 0x802EEBB0;
constexpr u32 itGnarlowapple_UnkMotion6_Anim = 0x802EEBD8;
constexpr u32 itGnarlowapple_UnkMotion6_Phys = 0x802EECC8;
constexpr u32 itGnarlowapple_UnkMotion6_Coll = 0x802EECCC;
constexpr u32 it_802EED00 = 0x802EED00;
constexpr u32 itGnarlowapple_UnkMotion7_Anim = 0x802EEDD4;
constexpr u32 itGnarlowapple_UnkMotion7_Phys = 0x802EEEC4;
constexpr u32 itGnarlowapple_UnkMotion7_Coll = 0x802EEEC8;
constexpr u32 it_802EEED0 = 0x802EEED0;
constexpr u32 it_802EEED8 = 0x802EEED8;
constexpr u32 it_802EEF10 = 0x802EEF10;
constexpr u32 it_802EEF30 = 0x802EEF30;
constexpr u32 it_802EEF68 = 0x802EEF68;
constexpr u32 it_802EEF88 = 0x802EEF88;
constexpr u32 it_803F9250 = 0x803F9250;
constexpr u32 it_804D6D28 = 0x804D6D28;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randf = 0x80380528;
}  // namespace at

namespace it = item;
namespace desc = item_spawn_desc;

// The apple's attribute block (kind data +4).
namespace attr {
// Byte offsets from the pointer item::kind_attrs returns. The two integers have a different use:
// lifetime is converted to a float for the timer, while state_word is copied across unchanged.
constexpr u32 state_word = 0x04;  // s32, copied at the falling state's entry
constexpr u32 lifetime = 0x08;    // s32 frames
constexpr u32 rise_speed = 0x14;  // f32, initial vertical speed
constexpr u32 drift = 0x18;       // f32, half-width of the random horizontal speed
}  // namespace attr

// The apple's own variables.
namespace var {
constexpr u32 state_word = 0xDD4;  // s32, from the attribute block; not read here
constexpr u32 bursting = 0xDD8;    // s32, 1 for an apple that bursts on landing
}  // namespace var

constexpr u32 kFlickerFrames = 52;  // u32 of the item core's tuning record
constexpr u32 kHideModel = 0x10;    // joint flag

constexpr u32 kPlainKind = 225, kRareKind = 226;
// State numbers for Item_80268E5C. animation_step also compares the stored state with kBurst, so
// that number matters beyond the entry itself.
constexpr u32 kFalling = 0, kResting = 1, kUnsettled = 2, kState3 = 3, kState4 = 4, kState5 = 5, kInAir = 6, kBurst = 7;

// The spawn descriptor is built inside the function's own guest stack frame, at r1 + 28, so it is
// gone once it_802EE200 returns.
constexpr u32 kSpawnFrame = 136, kSpawnDesc = 28;
constexpr u32 kFallEntryFrame = 40;
constexpr u32 kAnimFrame = 40, kFallAnimFrame = 48;
constexpr u32 kFallPhysFrame = 32, kFallCollFrame = 40, kBounceCollFrame = 64;
// The local vector takes 12 bytes at r1 + 20, which ends at 32 and so fits the 48-byte frame.
constexpr u32 kStateFrame = 24, kLocalVecFrame = 48, kLocalVec = 20, kHitFrame = 24;

// The burst's effect: 120 with a scale of 1.0, a spread of 0.02 and an angle
// of 60 degrees (the singles nearest).
constexpr u32 kBurstEffect = 120;
constexpr f64 kBurstScale = 1.0, kBurstSpread = 0.019999999552965164, kBurstAngle = 1.0471975803375244;
constexpr f64 kBurstLife = 20.0;

u32 child_joint(Cpu& cpu, u32 gobj) { return jobj_child_or_null(cpu, gobj_object(cpu, gobj)); }

// TUL_Randf's f1.
f64 draw_float(Cpu& cpu) {
  call_from<kBody, at::TUL_Randf>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// Clears x, then y, then z. The spawn and burst code clear z first; the values end up the same and
// only the order of the stores differs.
void zero_velocity_x_first(Cpu& cpu, u32 ip) {
  for (const u32 axis : {0u, 4u, 8u}) store_f32(cpu, ip + it::vel + axis, 0.0);
}

// Takes the start position's address in r4, the share of plain apples in f1 and the share of rare
// ones in f2. Returns the new object in r3, or 0 if none could be made.
void it_802EE200(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const rt::Regs& r = cpu.regs;
  // The arguments are saved before the draw, because the random number comes back in f1 and would
  // replace the plain share.
  const u32 start = r.gpr[4];
  const f64 plain_share = r.fpr[1].ps0, rare_share = r.fpr[2].ps0;
  const u32 d = r.gpr[1] + kSpawnDesc;
  // This one draw settles both the kind and the bursting. With a rare share of 0.1 and a plain
  // share of 0.6, a draw of 0.05 is a rare apple, 0.5 a plain one, and 0.8 a plain one that
  // bursts.
  const f64 u = draw_float(cpu);
  // The start position goes into two fields of the descriptor, the second copied from the first.
  copy_words(cpu, d + desc::x14, start, 12);
  copy_words(cpu, d + desc::pos, d + desc::x14, 12);
  // A draw from two values: 1 faces the apple to +1.0 and 0 to -1.0.
  store_f32(cpu, d + desc::facing, call_TUL_Randi(cpu, 2) != 0 ? 1.0 : -1.0);
  rt::write16(cpu, d + desc::spawn_arg, 0);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, d + desc::vel + axis, 0.0);
  rt::write32(cpu, d + desc::owner, 0);
  // Only the top bit of the byte is cleared; the other seven keep what they held.
  rt::write8(cpu, d + desc::x44, u8(rt::read8(cpu, d + desc::x44) & ~0x80u));
  rt::write32(cpu, d + desc::hit_group, 0);
  f64 e = u, c = rare_share;
  // When this call returns 0 the rare kind is ruled out and its share goes to plain apples. Taking
  // the share off the draw keeps the bursting border in place: with shares 0.1 and 0.6, a draw of
  // 0.65 becomes 0.55 and stays whole, and 0.8 becomes 0.7 and bursts.
  if (call_from<kBody, at::it_8026D3CC>(cpu) != 0) {
    rt::write32(cpu, d + desc::kind, fcmp_greater(cpu.regs, rare_share, u) ? kRareKind : kPlainKind);
  } else {
    rt::write32(cpu, d + desc::kind, kPlainKind);
    e = ppc::fsubs(u, rare_share);
    // Draws inside the rare share would go negative. Raised to 0.0 they still pass as whole apples
    // while the plain share is above zero; with a plain share of 0.0 they burst, which a negative
    // value would not.
    if (fcmp_less(cpu.regs, e, 0.0)) e = 0.0;
    c = 0.0;
  }
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {d});
  // Without an object there is no item data to fill, so the function leaves before touching any.
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_80274ED8>(cpu, {gobj});
  call_from<kBody, at::it_802EE374>(cpu, {gobj});
  // Both branches write the flag, so the falling callbacks never read a leftover value.
  if (fcmp_less(cpu.regs, e, ppc::fadds(plain_share, c))) {
    rt::write32(cpu, ip + var::bursting, 0);
  } else {
    rt::write32(cpu, ip + var::bursting, 1);
    call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  }
  call_from<kBody, at::it_802750F8>(cpu, {gobj});
  cpu.regs.gpr[3] = gobj;
}

// Entry to the falling state: the state change comes first, then the lifetime and the starting
// speed. The bursting flag is not touched here; the spawn code sets it after this returns.
void it_802EE374(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFallEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), a = item::kind_attrs(cpu, ip);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFalling, 2});
  const f64 life = ppc::frsp(f64(i32(rt::read32(cpu, a + attr::lifetime))));
  call_with_floats(cpu, at::it_80275158, {gobj}, {life});
  rt::write32(cpu, ip + var::state_word, rt::read32(cpu, a + attr::state_word));
  const f64 r = draw_float(cpu), h = f32_at(cpu, a + attr::drift);
  // Computes 2h * r - h in one rounding, which spreads the draw evenly about zero. With h = 0.5, a
  // draw of 0.0 gives -0.5, 0.5 gives 0.0 and 0.75 gives 0.25.
  store_f32(cpu, ip + it::vel, ppc::fmsubs(ppc::fmuls(2.0, h), r, h));
  store_f32(cpu, ip + it::vel + 4, f32_at(cpu, a + attr::rise_speed));
  // The depth speed is a twentieth of the distance to the plane, taken without sign. An apple
  // starting at z = -40 gets 2.0 a frame, which covers the distance in 20 frames.
  const f64 q = ppc::fdivs(f32_at(cpu, ip + it::pos + 8), 20.0);
  store_f32(cpu, ip + it::vel + 8, fcmp_less(cpu.regs, q, 0.0) ? ppc::fneg(q) : q);
}

// A bursting apple stays off the floor's mark while it falls.
void burst_mark_step(Cpu& cpu, u32 gobj, u32 ip) {
  // All three callbacks of the falling state start with this, so the call is repeated at each step
  // of the frame for as long as a bursting apple falls.
  if (rt::read32(cpu, ip + var::bursting) == 1) call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
}

// One frame off the lifetime; the model hidden in the burst, flickering
// near the end or while off the plane, else shown; r3 = 1 once the lifetime
// is out.
void animation_step(Cpu& cpu, u32 gobj, u32 ip) {
  // The countdown comes before the tests, so the flicker and the end of life both see this frame's
  // value.
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(f32_at(cpu, ip + it::life_timer), 1.0));
  if (i32(rt::read32(cpu, ip + it::state)) == i32(kBurst)) {
    // The flag is set anew on every frame of the burst, and the flicker branches are skipped, so
    // nothing here can show the model again.
    call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {child_joint(cpu, gobj), kHideModel});
  } else {
    const f64 t = f32_at(cpu, ip + it::life_timer);
    // The word at it_804D6D28 is a pointer to the tuning record, so two reads are needed to reach
    // the frame count.
    const u32 frames = rt::read32(cpu, rt::read32(cpu, at::it_804D6D28) + kFlickerFrames);
    const f64 n = ppc::frsp(f64(frames));
    // The end of life takes precedence over the depth test. A timer equal to the count already
    // flickers: with a count of 120, flickering starts when the timer reaches 120.0.
    if (fcmp_less_or_equal(cpu.regs, t, n)) {
      call_from<kBody, at::it_802728C8, 0>(cpu, {gobj});
    } else {
      const f64 z = f32_at(cpu, ip + it::pos + 8);
      // Off the plane means a depth of more than 1.0 in either direction; z = 1.0 or z = -1.0
      // still counts as on it.
      const bool off_plane =
          fcmp_less(cpu.regs, z, 0.0) ? fcmp_greater(cpu.regs, ppc::fneg(z), 1.0) : fcmp_greater(cpu.regs, z, 1.0);
      // Back on the plane the hide flag is cleared explicitly. Without that, a model hidden by the
      // last flickering frame would stay invisible.
      if (off_plane)
        call_from<kBody, at::it_802728C8, 1>(cpu, {gobj});
      else
        call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {child_joint(cpu, gobj), kHideModel});
    }
  }
  // The test is at or below 0.0, not equality, so a timer that steps past zero still ends the
  // apple. A timer of 1.0 on entry ends it in this very frame.
  cpu.regs.gpr[3] = fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::life_timer), 0.0) ? 1 : 0;
}

// The result in r3 is left by animation_step, so nothing may follow that call and change the
// register.
void itGnarlowapple_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFallAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  burst_mark_step(cpu, gobj, ip);
  animation_step(cpu, gobj, ip);
}

void itGnarlowapple_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFallPhysFrame);
  const u32 gobj = cpu.regs.gpr[3];
  burst_mark_step(cpu, gobj, gobj_user_data(cpu, gobj));
  item_shared::fall_by_attributes(cpu, gobj);
}

// The resting state has an empty physics callback, so the velocity is cleared here before the
// state is entered.
void rest_steps(Cpu& cpu, u32 gobj, u32 ip) {
  zero_velocity_x_first(cpu, ip);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kResting, 2});
}

// Which way a settled bounce enters the resting state.
enum class Settle { call, inline_steps };

// Every contact a bump sound and the bounce; a floor contact that settles
// rests the apple.
template <Settle How>
void bounce_step(Cpu& cpu, u32 gobj, u32 ip) {
  // The low four bits are the contacts that count. With none of them set there is neither sound
  // nor bounce.
  const u32 contact = call_from<kBody, at::it_8026DAA8>(cpu, {gobj});
  if ((contact & 0xF) == 0) return;
  // One of three sound numbers is picked from a table of words: a draw of 2 reads the word 8 bytes
  // in.
  const u32 k = call_TUL_Randi(cpu, 3);
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, rt::read32(cpu, at::it_803F9250 + 4 * k), 127, 64});
  // The bounce is applied for every contact, before the settling question, and receives the whole
  // contact word, not just the low bits.
  call_from<kBody, at::it_80276FC4>(cpu, {gobj, contact});
  // Bit 0 is the floor. A contact word of 2 returns here without it_8026DBC8 being asked, so an
  // apple cannot come to rest against anything else.
  if ((contact & 1) == 0 || call_from<kBody, at::it_8026DBC8>(cpu, {gobj}) == 0) return;
  // Both forms end in the same rest_steps. The first goes through the guest address of it_802EE6A0
  // and opens a further stack frame; the second does the work in place.
  if constexpr (How == Settle::call)
    call_from<kBody, at::it_802EE6A0>(cpu, {gobj});
  else
    rest_steps(cpu, gobj, ip);
}

void itGnarlowapple_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFallCollFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  burst_mark_step(cpu, gobj, ip);
  // Behind the plane the apple meets nothing.
  if (!fcmp_greater_or_equal(cpu.regs, f32_at(cpu, ip + it::pos + 8), 0.0)) {
    // Every path returns 0, so a collision step does not itself report the apple as finished.
    cpu.regs.gpr[3] = 0;
    return;
  }
  // An apple that has reached or passed the plane is put exactly on it and loses its depth speed
  // before any contact is looked for: z = 0.7 becomes 0.0. The contact steps below therefore
  // always work on the plane.
  store_f32(cpu, ip + it::pos + 8, 0.0);
  store_f32(cpu, ip + it::vel + 8, 0.0);
  // A bursting apple takes no part in the bouncing. it_8026E15C is given it_802EED00 to run, and
  // no bump sound is played here.
  if (rt::read32(cpu, ip + var::bursting) == 1)
    call_from<kBody, at::it_8026E15C>(cpu, {gobj, at::it_802EED00});
  else
    bounce_step<Settle::call>(cpu, gobj, ip);
  cpu.regs.gpr[3] = 0;
}

// The entry to rest for callers that go by guest address: the falling state's settled bounce and,
// through kPorts, the collision step of state 6.
void it_802EE6A0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, item_kind::kOneCallFrame);
  const u32 gobj = cpu.regs.gpr[3];
  rest_steps(cpu, gobj, gobj_user_data(cpu, gobj));
}

// The animation callback of the resting, bouncing, airborne and burst
// states (one guest code).
void animation_callback(Cpu& cpu) {
  // Differs from the falling state's version only in leaving out burst_mark_step. The result in r3
  // again comes straight from animation_step.
  const rt::Frame frame = rt::frame_enter(cpu, kAnimFrame);
  const u32 gobj = cpu.regs.gpr[3];
  animation_step(cpu, gobj, gobj_user_data(cpu, gobj));
}

void itGnarlowapple_UnkMotion5_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kBounceCollFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // No depth test is needed first, unlike in the falling state, because it_802EEB28 clears the
  // depth and the depth speed on entering state 5.
  bounce_step<Settle::inline_steps>(cpu, gobj, gobj_user_data(cpu, gobj));
  cpu.regs.gpr[3] = 0;
}

void it_802EEA08(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStateFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // The model must be shown before this state begins. Its animation callback only returns zero, so
  // a model caught hidden in mid-flicker would stay hidden.
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {child_joint(cpu, gobj), kHideModel});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kState3, 2});
}

// Enters state 4 with the apple on the plane and without vertical or depth speed; the horizontal
// speed is not written here. The local vector is zeroed in this function's frame and passed by
// address to it_8027429C at the end.
void it_802EEA70(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLocalVecFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), v = cpu.regs.gpr[1] + kLocalVec;
  for (const u32 axis : {0u, 4u, 8u}) store_f32(cpu, v + axis, 0.0);
  call_from<kBody, at::it_8026B390>(cpu, {gobj});
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {child_joint(cpu, gobj), kHideModel});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kState4, 2});
  // These stores come after the state change, so they hold whatever that call does to the fields.
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  store_f32(cpu, ip + it::pos + 8, 0.0);
  call_from<kBody, at::it_8027429C>(cpu, {gobj, v});
}

// Much like it_802EEA70, but for state 5. The vertical speed is left as it is, and no zero vector
// is handed on.
void it_802EEB28(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLocalVecFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8026B390>(cpu, {gobj});
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {child_joint(cpu, gobj), kHideModel});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kState5, 2});
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::pos + 8, 0.0);
}

// The burst itself, reached from the falling state's collision step: the model is hidden, the
// lifetime cut short and the motion stopped, then the effect is started at the apple's position
// and state 7 entered.
void it_802EED00(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLocalVecFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), v = cpu.regs.gpr[1] + kLocalVec;
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  // Here the flag goes on the object's own joint, while animation_step sets it on that joint's
  // child in the frames that follow.
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {gobj_object(cpu, gobj), kHideModel});
  call_from<kBody, at::it_8026BD24>(cpu, {gobj});
  // The same call that set the lifetime on entering the fall now receives 20.0, so the item
  // outlasts its burst only briefly.
  call_with_floats(cpu, at::it_80275158, {gobj}, {kBurstLife});
  call_from<kBody, at::it_8026BDB4>(cpu, {gobj});
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
  call_from<kBody, at::it_80272C08>(cpu, {gobj});
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  call_from<kBody, at::it_80275444>(cpu, {gobj});
  // The effect receives the address of a copy in this stack frame, not the item's own position
  // field.
  copy_words(cpu, v, ip + it::pos, 12);
  call_with_floats(cpu, at::lb_800119DC, {v, kBurstEffect}, {kBurstScale, kBurstSpread, kBurstAngle});
  // The last argument here has bit 0x10 set as well as the 2 that the other state changes in this
  // unit pass.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kBurst, 0x12});
}

// A hit dealt or taken: the hitboxes' victims forgotten, then the bounce
// off the victim; r3 = 0.
void bounce_off_victim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kHitFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // The victims are forgotten before the bounce, so the order here decides that the hitboxes are
  // already cleared when the apple turns away.
  call_from<kBody, at::it_802725D4>(cpu, {gobj});
  call_from<kBody, at::itColl_BounceOffVictim>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// Some host functions serve several guest addresses: animation_callback stands for four of them
// and bounce_off_victim for two. The resting state goes to the unsettled one through fn_802EE7FC,
// and state 6 names two functions, one to rest and one to unsettle.
constexpr Port kPorts[] = {
    {at::it_802EE200, it_802EE200, rk::r3},
    {at::it_802EE374, it_802EE374, rk::none},
    {at::itGnarlowapple_UnkMotion0_Anim, itGnarlowapple_UnkMotion0_Anim, rk::r3},
    {at::itGnarlowapple_UnkMotion0_Phys, itGnarlowapple_UnkMotion0_Phys, rk::none},
    {at::itGnarlowapple_UnkMotion0_Coll, itGnarlowapple_UnkMotion0_Coll, rk::r3},
    {at::it_802EE6A0, it_802EE6A0, rk::none},
    {at::itGnarlowapple_UnkMotion1_Anim, animation_callback, rk::r3},
    {at::itGnarlowapple_UnkMotion1_Phys, rt::empty_port, rk::none},
    {at::itGnarlowapple_UnkMotion1_Coll, item_kind::step_then<at::it_8026D62C, at::fn_802EE7FC>, rk::r3},
    {at::fn_802EE7FC, item_kind::enter_state<kUnsettled, 2>, rk::none},
    {at::itGnarlowapple_UnkMotion5_Anim, animation_callback, rk::r3},
    {at::itGnarlowapple_UnkMotion5_Phys, item_kind::gravity, rk::none},
    {at::itGnarlowapple_UnkMotion5_Coll, itGnarlowapple_UnkMotion5_Coll, rk::r3},
    {at::it_802EEA08, it_802EEA08, rk::none},
    {at::itGnarlowapple_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itGnarlowapple_UnkMotion3_Phys, rt::empty_port, rk::none},
    {at::it_802EEA70, it_802EEA70, rk::none},
    {at::it_802EEB28, it_802EEB28, rk::none},
    {at::itGnarlowApple_Logic18_EnteredAir, item_kind::enter_state<kInAir, 2>, rk::none},
    {at::itGnarlowapple_UnkMotion6_Anim, animation_callback, rk::r3},
    {at::itGnarlowapple_UnkMotion6_Phys, rt::empty_port, rk::none},
    {at::itGnarlowapple_UnkMotion6_Coll, item_kind::step_then<at::it_8026E8C4, at::it_802EE6A0, at::fn_802EE7FC>,
     rk::r3},
    {at::it_802EED00, it_802EED00, rk::none},
    {at::itGnarlowapple_UnkMotion7_Anim, animation_callback, rk::r3},
    {at::itGnarlowapple_UnkMotion7_Phys, rt::empty_port, rk::none},
    {at::itGnarlowapple_UnkMotion7_Coll, rt::return_zero_port, rk::r3},
    {at::it_802EEED0, rt::return_one_port, rk::r3},
    {at::it_802EEED8, bounce_off_victim, rk::r3},
    {at::it_802EEF10, item_shared::reflected, rk::r3},
    {at::it_802EEF30, bounce_off_victim, rk::r3},
    {at::it_802EEF68, item_shared::shield_bounce, rk::r3},
    {at::it_802EEF88, item_shared::evt_unk, rk::none},
};
// Since rows that share a host function still have separate addresses, each must sit at its own
// place in ascending order, or the build fails.
static_assert(ascending(kPorts));

}  // namespace

// Registers the whole table at once; the functions above are reachable from outside only by their
// guest addresses.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itgnarlowapple
