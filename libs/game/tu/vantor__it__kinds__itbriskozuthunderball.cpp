// The thunder ball of an up special: it flies at a constant speed along a
// heading that turns toward the stick while its caster holds the move,
// keeps histories of its positions and headings for the six trail items it
// grows, and ends on the stage, on a hit, when its life runs out or when its
// caster lets go; a reversal sends it straight back, a shield mirrors it.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/angle_wrap.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_owner_words.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_shown_start.h"
#include "game/shared/move_dir_contact.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_arith.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itbriskozuthunderball {
namespace {

namespace at {
// Each step is a guest function that takes its arguments from the cpu registers and leaves its
// result in r3. it_802AB58C spawns the ball and fills its variables, and it_802ABA4C launches it.
// After that, Anim grows the trails and decides whether the ball lives on, Phys steers it and
// records its path, and Coll ends it on contact. The trails read that path back through
// it_802AB3F0 and it_802AB468. The caster word, the released flag and the item's owner together
// decide who controls the ball: steering and the hold test need a caster that is still the owner
// and a released flag of 0.
constexpr u32 lbVector_CrossprodNormalized = 0x8000D530;
constexpr u32 lbVector_Angle = 0x8000D620;
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 ftLib_GetLStick = 0x800865D8;
constexpr u32 ftBk_SpecialHi_CheckSpecialHiHold = 0x80117D9C;
constexpr u32 ftBk_SpecialHi_ItemZuThunderRemove = 0x80117DD4;
constexpr u32 ftBk_SpecialHi_ItemZuThunderCheckOwn = 0x80117F00;
constexpr u32 Stage_80225194 = 0x80225194;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80267454 = 0x80267454;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_8026AE60 = 0x8026AE60;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802AB3F0 = 0x802AB3F0;
constexpr u32 it_802AB468 = 0x802AB468;
constexpr u32 it_802AB4B8 = 0x802AB4B8;
constexpr u32 it_802AB568 = 0x802AB568;
constexpr u32 it_802AB58C = 0x802AB58C;
constexpr u32 it_802AB90C = 0x802AB90C;
constexpr u32 it_802AB9C0 = 0x802AB9C0;
constexpr u32 it_802ABA4C = 0x802ABA4C;
constexpr u32 itBriskozuthunderball_UnkMotion0_Anim = 0x802ABBB0;
constexpr u32 itBriskozuthunderball_UnkMotion0_Phys = 0x802ABCDC;
constexpr u32 itBriskozuthunderball_UnkMotion0_Coll = 0x802AC000;
constexpr u32 itBriskoZuThunderball_Logic26_DmgDealt = 0x802AC050;
constexpr u32 it_802AC074 = 0x802AC074;
constexpr u32 it_802AC098 = 0x802AC098;
constexpr u32 it_802AC338 = 0x802AC338;
constexpr u32 it_802AC35C = 0x802AC35C;
constexpr u32 it_802AC3F8 = 0x802AC3F8;
constexpr u32 it_802AC41C = 0x802AC41C;
constexpr u32 it_802AC43C = 0x802AC43C;
constexpr u32 it_802AC58C = 0x802AC58C;
constexpr u32 it_802AC5D8 = 0x802AC5D8;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace at

namespace it = item;

// The ball's attribute block (kind data +4), all f32.
namespace attr {
constexpr u32 life = 0x00;
constexpr u32 flight_speed = 0x04;
constexpr u32 start_angle = 0x08;  // degrees
constexpr u32 stick_threshold = 0x0C;
constexpr u32 turn_rate = 0x10;  // degrees per frame
}  // namespace attr

// The ball's variables.
namespace var {
constexpr u32 script_var0 = 0xDAC, script_var1 = 0xDB0, script_var2 = 0xDB4, script_var3 = 0xDB8;
constexpr u32 flag_word2_top = 0xDCC;  // the byte of flag word 2 that holds 0x10000000
constexpr u32 trails = 0xDD4;          // 6 x GObj, 0 for none
constexpr u32 pos_history = 0xDEC;     // 16 x Vec3, entry 0 newest
constexpr u32 heading = 0xEAC;         // 16 x f32 radians, entry 0 current
constexpr u32 speed = 0xEEC;           // f32
constexpr u32 xEF4 = 0xEF4;
constexpr u32 frames = 0xEF8;
constexpr u32 trail_count = 0xEFC;
constexpr u32 released = 0xF00;
constexpr u32 caster = 0xF04;  // the fighter that made the ball, 0 once let go
constexpr u32 xF08 = 0xF08;
}  // namespace var

constexpr u32 kKind = 69;
constexpr u32 kTrails = 6, kHistory = 16, kLastTrailFrame = 10;
constexpr u32 kSpawnSerial = it::hit_group;  // u32, the descriptor's +0x40
constexpr u32 kTurnStage = 84;               // the stage whose items the core keeps apart
constexpr u32 kVec3 = 12;

// The single constants: degrees to radians (0x3C8EFA35), 45 degrees.
constexpr f64 kDegrees = 0.01745329238474369, kEighth = 45.0;

// The history arrays sit back to back: 16 positions of 12 bytes run from 0xDEC to 0xEAC, where the
// headings start, and 16 headings of 4 bytes end at 0xEEC, where the speed lies. Nothing checks n,
// so an n of 16 or more would reach into the next field.
u32 pos_entry(u32 ip, u32 n) { return ip + var::pos_history + kVec3 * n; }
u32 heading_entry(u32 ip, u32 n) { return ip + var::heading + 4 * n; }
f64 attr_f(Cpu& cpu, u32 ip, u32 field) { return f32_at(cpu, item::kind_attrs(cpu, ip) + field); }

// Every heading from the start angle.
void start_headings(Cpu& cpu, u32 ip) {
  // All 16 entries get the same value, so no heading entry is left unset before Phys begins
  // shifting them. A start angle of 90 gives about 1.5708 radians.
  for (u32 n = 0; n < kHistory; ++n)
    store_f32(cpu, heading_entry(ip, n), ppc::fmuls(kDegrees, attr_f(cpu, ip, attr::start_angle)));
}

// The velocity along the current heading, at the ball's speed.
void velocity_from_heading(Cpu& cpu, u32 ip) {
  call_with_floats(cpu, at::cosf, {}, {f32_at(cpu, heading_entry(ip, 0))});
  // The cosine must be stored before sinf is called, since both return in f1.
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + var::speed), cpu.regs.fpr[1].ps0));
  call_with_floats(cpu, at::sinf, {}, {f32_at(cpu, heading_entry(ip, 0))});
  store_f32(cpu, ip + it::vel + 4, ppc::fmuls(f32_at(cpu, ip + var::speed), cpu.regs.fpr[1].ps0));
  // Depth velocity is zeroed so that a heading, which is an angle in the x-y plane, describes the
  // whole motion.
  store_f32(cpu, ip + it::vel + 8, 0.0);
}

// Each trail item handed to Step (its site the trail's number) and, when
// Forget, forgotten.
template <u32 Step, bool Forget>
void for_each_trail(Cpu& cpu, u32 ip) {
  for (u32 i = 0; i < kTrails; ++i) {
    const u32 slot = ip + var::trails + 4 * i;
    // Slots stay 0 for trails not grown yet and for spawns that failed, so a partly filled set is
    // handled here.
    if (word(cpu, slot) == 0) continue;
    call_at_site(cpu, Step, i, {word(cpu, slot)});
    // Forgetting the slot keeps a later pass from touching a trail that has been let go and may
    // already have ended. Without Forget the ball can still reach its trails afterwards.
    if (Forget) set_word(cpu, slot, 0);
  }
}

void it_802AB3F0(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], out = cpu.regs.gpr[4], index = cpu.regs.gpr[5];
  const u32 ip = gobj == 0 ? 0 : gobj_user_data(cpu, gobj);
  if (ip != 0) {
    // Trails stand two history entries apart: index 0 reads entry 0 and index 5 reads entry 10. A
    // trail also asks for index + 1 to find its direction, so the last one reaches entry 12, still
    // inside the 16. An index above 7 would read past the positions.
    if (out != 0) copy_words(cpu, out, pos_entry(ip, 2 * index), kVec3);
  } else if (out != 0) {
    // With no ball, or one without user data, the caller still gets a defined point, the origin.
    for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, out + axis, 0.0);
  }
}

void it_802AB468(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], out = cpu.regs.gpr[4];
  const u32 ip = gobj == 0 ? 0 : gobj_user_data(cpu, gobj);
  if (ip != 0) {
    // This is the stored speed and not the length of the velocity, so a turn or a bounce does not
    // change how far the trails stretch.
    if (out != 0) store_f32(cpu, out, f32_at(cpu, ip + var::speed));
  } else if (out != 0) {
    store_f32(cpu, out, 0.0);
  }
}

void it_802AB568(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = gobj == 0 ? 0 : gobj_user_data(cpu, gobj);
  // A null ball, or one without user data, reads as having no owner.
  cpu.regs.gpr[3] = ip == 0 ? 0 : word(cpu, ip + it::owner);
}

// Takes the owner in r3, the start point in r4 and the facing in f1, and returns the new ball in
// r3, or 0 when the spawn fails. The spawn descriptor is built in this function's own guest stack
// frame.
void it_802AB58C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 160);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], start = r.gpr[4];
  const f64 facing = r.fpr[1].ps0;
  const u32 desc = r.gpr[1] + 0x30;
  namespace d = item_spawn_desc;
  projectile_spawn::fill_head(cpu, desc, kKind, start, projectile_spawn::StartZ::zeroed, owner);
  store_f32(cpu, desc + d::facing, facing);
  rt::write16(cpu, desc + d::spawn_arg, 0);
  // The ball spawns at rest; it_802ABA4C gives it its velocity once its attributes can be read.
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, desc + d::vel + axis, 0.0);
  set_word(cpu, desc + d::owner, owner);
  set_word(cpu, desc + d::x04, word(cpu, desc + d::owner));
  // Only the top bit is set; the other bits of the byte keep what fill_head left there.
  rt::write8(cpu, desc + d::x44, u8(rt::read8(cpu, desc + d::x44) | 0x80));
  // The value obtained here is read back from the item as kSpawnSerial and passed to each trail's
  // spawn, so the ball and its trails carry the same one.
  set_word(cpu, desc + d::hit_group, call_from<kBody, at::Item_8026AE60>(cpu));
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  // Nothing but the descriptor has been written so far, so a failed spawn needs no undoing.
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  for (const u32 v : {var::script_var3, var::script_var2, var::script_var1, var::script_var0}) set_word(cpu, ip + v, 0);
  call_with_floats(cpu, at::it_80275158, {gobj}, {attr_f(cpu, ip, attr::life)});
  set_word(cpu, ip + var::xEF4, 0);
  // The caller's point, with its own depth, is the whole history.
  for (u32 n = 0; n < kHistory; ++n) copy_words(cpu, pos_entry(ip, n), start, kVec3);
  start_headings(cpu, ip);
  // The slots must be 0 before for_each_trail can run, because it treats a nonzero word as a trail
  // to call on.
  for (u32 i = 0; i < kTrails; ++i) set_word(cpu, ip + var::trails + 4 * i, 0);
  for (const u32 v : {var::trail_count, var::frames, var::released}) set_word(cpu, ip + v, 0);
  // This must come before it_802ABA4C, which reads the caster word and passes it on.
  set_word(cpu, ip + var::caster, owner);
  set_word(cpu, ip + var::xF08, 0);
  call_from<kBody, at::it_802ABA4C>(cpu, {gobj});
  write_byte_bits(cpu, ip + var::flag_word2_top, 0x10, 0);
  if (call_from<kBody, at::Stage_80225194>(cpu) == kTurnStage) call_from<kBody, at::Item_80267454>(cpu, {gobj});
  // The calls above have overwritten r3, so the result is put back last.
  cpu.regs.gpr[3] = gobj;
}

// Ends the ball's ties to its caster and trails. A second call does no harm to either, because the
// caster word and the trail slots are zeroed the first time.
void it_802AB90C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_802725D4>(cpu, {gobj});
  if (word(cpu, ip + var::caster) != 0) {
    // A caster that still owns the ball winds its move up.
    if (word(cpu, ip + var::released) == 0 && word(cpu, ip + var::caster) == word(cpu, ip + it::owner))
      call_from<kBody, at::ftBk_SpecialHi_ItemZuThunderRemove>(cpu, {word(cpu, ip + var::caster)});
    // Cleared after the call above, which needs the word, so the caster is told at most once.
    set_word(cpu, ip + var::caster, 0);
  }
  for_each_trail<at::it_802AC58C, true>(cpu, ip);
  item_kind::clear_flag_word_bit_1000(cpu, ip);
}

// Takes the ball away from its owner but leaves the caster word and the trail slots as they are.
// The next Anim step then finds an owner of 0 that differs from the caster and ends the ball
// through it_802AB90C, which skips the caster's callback for the same reason. A ball already
// released by a reversal is left alone.
void it_802AB9C0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip == 0 || word(cpu, ip + var::released) != 0) return;
  set_word(cpu, ip + it::owner, 0);
  item_kind::clear_flag_word_bit_1000(cpu, ip);
  // The trails lose their owner but keep their ball, so they go on following it until they are let
  // go.
  for_each_trail<at::it_802AC5D8, false>(cpu, ip);
}

// Straight up at the flight speed, in state 0 with the ball's life.
void it_802ABA4C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  item_kind::start_shown(cpu, gobj, ip);
  call_with_floats(cpu, at::it_80275158, {gobj}, {attr_f(cpu, ip, attr::life)});
  // The launch velocity below does not come from these headings. The start angle first matters
  // when turn_toward adds its step to entry 0 and rebuilds the velocity from it.
  start_headings(cpu, ip);
  const f64 v = attr_f(cpu, ip, attr::flight_speed);
  // This stored speed is the one velocity_from_heading uses, so the pace stays the same through
  // turns and reversals.
  store_f32(cpu, ip + var::speed, v);
  store_f32(cpu, ip + it::vel + 4, v);
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel, 0.0);
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, word(cpu, ip + var::caster)});
}

// Whether the caster still owns and steers the ball: its hold test, asked
// only when the ball is its.
bool steered(Cpu& cpu, u32 ip) {
  // The conditions run from left to right, so the caster's hold test is never called with a null
  // fighter or for a ball that has changed hands.
  const u32 c = word(cpu, ip + var::caster);
  return word(cpu, ip + var::released) == 0 && c != 0 && word(cpu, ip + it::owner) == c &&
         call_from<kBody, at::ftBk_SpecialHi_CheckSpecialHiHold>(cpu, {c}) == 1;
}

// A trail item on each even frame up to the tenth; the ball ends when its
// caster has lost it or let go.
void itBriskozuthunderball_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 n = word(cpu, ip + var::frames);
  // Frames 0, 2, 4, 6, 8 and 10 grow trails 0 to 5, one every two frames to match their spacing of
  // two history entries. The count test keeps the index inside the six slots.
  if (n <= kLastTrailFrame && n % 2 == 0 && i32(word(cpu, ip + var::trail_count)) <= i32(kTrails - 1)) {
    const u32 owner = word(cpu, ip + it::owner), caster = word(cpu, ip + var::caster);
    // A trail gets an owner only while the ball still belongs to its caster. After a reversal the
    // caster word is 0, so new trails are made with owner 0.
    const u32 trail_owner = owner == caster ? word(cpu, ip + var::caster) : 0;
    call_with_floats(cpu, at::it_802AC43C,
                     {trail_owner, gobj, ip + it::pos, word(cpu, ip + var::trail_count), word(cpu, ip + kSpawnSerial)},
                     {f32_at(cpu, ip + it::facing)});
    const u32 trail = cpu.regs.gpr[3];
    // A failed spawn stores 0 and still uses up its index, so the trails after it keep their
    // places on the path.
    set_word(cpu, ip + var::trails + 4 * word(cpu, ip + var::trail_count), trail);
    set_word(cpu, ip + var::trail_count, word(cpu, ip + var::trail_count) + 1);
  }
  // The count keeps rising past the last trail frame, so no more trails grow until a reversal sets
  // it back to 0.
  set_word(cpu, ip + var::frames, word(cpu, ip + var::frames) + 1);
  // A ball that was released or has no caster skips both tests and lives until its timer runs out.
  if (word(cpu, ip + var::released) == 0 && word(cpu, ip + var::caster) != 0) {
    if (word(cpu, ip + it::owner) != word(cpu, ip + var::caster)) {
      call_from<kBody, at::it_802AB90C>(cpu, {gobj});
      cpu.regs.gpr[3] = 1;
      return;
    }
    // Only a result of exactly 1 counts as held; anything else ends the ball.
    if (call_from<kBody, at::ftBk_SpecialHi_CheckSpecialHiHold>(cpu, {word(cpu, ip + var::caster)}) != 1) {
      cpu.regs.gpr[3] = 1;
      return;
    }
  }
  // The timer's own result stays in r3 and becomes the result of this callback.
  call_from<kBody, at::it_80273130>(cpu, {gobj});
}

f64 magnitude(Cpu& cpu, f64 v) { return fcmp_less(cpu.regs, v, 0.0) ? ppc::fneg(v) : v; }

// The heading turned toward the stick: a full step of the turn rate while
// the stick is 45 degrees or more away, a share of it below.
void turn_toward(Cpu& cpu, u32 ip, u32 stick, u32 cross) {
  const u32 vel = ip + it::vel, h0 = heading_entry(ip, 0);
  call_from<kBody, at::lbVector_Angle>(cpu, {vel, stick});
  // The angle must be taken out of f1 before the next call and the attribute reads.
  const f64 angle = cpu.regs.fpr[1].ps0;
  call_from<kBody, at::lbVector_CrossprodNormalized>(cpu, {vel, stick, cross});
  const f64 rate = attr_f(cpu, ip, attr::turn_rate);
  // The sign of the cross product's z gives the side to turn to. Flying up with the stick held
  // left gives a positive z, so the heading grows from 90 degrees toward 180. With the stick
  // exactly opposite to the flight z is 0 and the heading stays as it is.
  if (fcmp_greater_or_equal(cpu.regs, angle, ppc::fmuls(kEighth, kDegrees))) {
    const f64 cz = f32_at(cpu, cross + 8);
    if (fcmp_greater(cpu.regs, cz, 0.0))
      store_f32(cpu, h0, ppc::fmadds(kDegrees, rate, f32_at(cpu, h0)));
    else if (fcmp_less(cpu.regs, cz, 0.0))
      store_f32(cpu, h0, ppc::fnmsubs(kDegrees, rate, f32_at(cpu, h0)));
  }
  if (fcmp_greater(cpu.regs, ppc::fmuls(kEighth, kDegrees), angle)) {
    const f64 cz = f32_at(cpu, cross + 8);
    // This equals angle * rate / 45, still in radians. With a rate of 3, a stick 15 degrees away
    // turns the ball by 1 degree, and at 45 degrees the share would reach the full 3, so the two
    // cases meet without a jump and the ball settles onto the stick's direction.
    const f64 share = ppc::fdivs(angle, ppc::fdivs(kEighth, attr_f(cpu, ip, attr::turn_rate)));
    if (fcmp_greater(cpu.regs, cz, 0.0))
      store_f32(cpu, h0, ppc::fadds(f32_at(cpu, h0), share));
    else if (fcmp_less(cpu.regs, cz, 0.0))
      store_f32(cpu, h0, ppc::fsubs(f32_at(cpu, h0), share));
  }
  // Kept in [-2pi, 2pi].
  step_angle_slot(
      cpu, h0, [&](f64 v) { return fcmp_less(cpu.regs, v, -kAngleTwoPi); },
      [](f64 v) { return ppc::fadd(v, kAngleTwoPi); });
  // The comparison is strict, so a heading of exactly 2pi is left alone.
  step_angle_slot(
      cpu, h0, [&](f64 v) { return fcmp_greater(cpu.regs, v, kAngleTwoPi); },
      [](f64 v) { return ppc::fsub(v, kAngleTwoPi); });
  velocity_from_heading(cpu, ip);
}

void itBriskozuthunderball_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const bool steer = steered(cpu, ip);
  // Shifted from the oldest entry down, so each value is copied before it is overwritten; going
  // upward would spread entry 0 over the whole array. Entry 0 keeps its value and is the one
  // turn_toward then changes.
  for (u32 n = kHistory - 1; n >= 1; --n) store_f32(cpu, heading_entry(ip, n), f32_at(cpu, heading_entry(ip, n - 1)));
  if (steer) {
    const u32 stick = cpu.regs.gpr[1] + 0x20, cross = cpu.regs.gpr[1] + 0x14;
    call_from<kBody, at::ftLib_GetLStick>(cpu, {word(cpu, ip + var::caster), stick, stick + 4});
    // GetLStick fills only x and y, but the vector calls read three floats, so z has to be set
    // here.
    store_f32(cpu, stick + 8, 0.0);
    const f64 threshold = attr_f(cpu, ip, attr::stick_threshold);
    // Each axis is tested on its own, not the stick's length. With a threshold of 0.3, a stick at
    // (0.25, 0.25) does not steer although its length is about 0.35.
    if (fcmp_greater(cpu.regs, magnitude(cpu, f32_at(cpu, stick)), threshold) ||
        fcmp_greater(cpu.regs, magnitude(cpu, f32_at(cpu, stick + 4)), attr_f(cpu, ip, attr::stick_threshold)))
      turn_toward(cpu, ip, stick, cross);
  }
  // Entry 15 takes entry 14 first and entry 1 takes entry 0 last, which frees entry 0 for the
  // current position. One shift per step puts trail i at the place the ball had 2 * i steps
  // earlier.
  for (u32 i = 0; i + 1 < kHistory; ++i) copy_words(cpu, pos_entry(ip, 15 - i), pos_entry(ip, 14 - i), kVec3);
  copy_words(cpu, pos_entry(ip, 0), ip + it::pos, kVec3);
}

void itBriskozuthunderball_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // it_802AB4B8 is bound in kPorts to the shared it_coll_hit_in_move_dir, which is given the
  // item's collision data.
  if (call_from<kBody, at::it_802AB4B8>(cpu, {gobj, ip + it::coll}) != 0) {
    call_from<kBody, at::it_802725D4>(cpu, {gobj});
    cpu.regs.gpr[3] = 1;
  } else {
    cpu.regs.gpr[3] = 0;
  }
}

// Any hit ends the ball.
void itBriskoZuThunderball_Logic26_DmgDealt(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::it_802AB90C>(cpu, {cpu.regs.gpr[3]});
  cpu.regs.gpr[3] = 1;
}

// Turned round and let go by its caster: it flies straight back and grows
// a new trail from where it turned.
void it_802AC098(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (const u32 c = word(cpu, ip + var::caster); c != 0) {
    // The caster is told only while it still owns the ball, and before its word is cleared.
    if (word(cpu, ip + it::owner) == c) call_from<kBody, at::ftBk_SpecialHi_ItemZuThunderCheckOwn>(cpu, {c, gobj});
    set_word(cpu, ip + var::caster, 0);
  }
  // From here on Anim and Phys no longer consult the caster, so the ball survives a change of
  // owner and cannot be steered.
  set_word(cpu, ip + var::released, 1);
  const u32 h0 = heading_entry(ip, 0);
  // Half a turn is added and the result wrapped: a ball flying at 90 degrees leaves at 270.
  store_f32(cpu, h0, ppc::frsp(ppc::fadd(f32_at(cpu, h0), kAnglePi)));
  wrap_angle_slot_positive(cpu, h0);
  // The old trails must be let go before the count returns to 0, because the new ones are written
  // into the same slots.
  for_each_trail<at::it_802AC58C, true>(cpu, ip);
  set_word(cpu, ip + var::frames, 0);
  set_word(cpu, ip + var::trail_count, 0);
  // Each older entry becomes the newest one; otherwise the new trails would appear along the path
  // flown before the turn.
  for (u32 n = 1; n < kHistory; ++n) {
    copy_words(cpu, pos_entry(ip, n), pos_entry(ip, 0), kVec3);
    store_f32(cpu, heading_entry(ip, n), f32_at(cpu, h0));
  }
  velocity_from_heading(cpu, ip);
  cpu.regs.gpr[3] = 0;
}

void it_802AC35C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::lbVector_Mirror>(cpu, {ip + it::vel, ip + it::bounce_dir});
  store_f32(cpu, ip + it::vel + 8, 0.0);
  call_with_floats(cpu, at::atan2f, {}, {f32_at(cpu, ip + it::vel + 4), f32_at(cpu, ip + it::vel)});
  // The heading is taken from the mirrored velocity; with the old one, the next turn would throw
  // the ball back onto its course before the bounce. A ball sent straight down gives -pi/2, which
  // wraps to 3pi/2. The older entries and the caster are not touched, so the trails follow round
  // the corner and steering goes on.
  store_f32(cpu, heading_entry(ip, 0), cpu.regs.fpr[1].ps0);
  wrap_angle_slot_positive(cpu, heading_entry(ip, 0));
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// One handler serves four of these addresses, the damage callback and three others, each ending
// the ball in the same way.
constexpr Port kPorts[] = {
    {at::it_802AB3F0, it_802AB3F0, rk::none},
    {at::it_802AB468, it_802AB468, rk::none},
    {at::it_802AB4B8, it_coll_hit_in_move_dir, rk::r3},
    {at::it_802AB568, it_802AB568, rk::r3},
    {at::it_802AB58C, it_802AB58C, rk::r3},
    {at::it_802AB90C, it_802AB90C, rk::none},
    {at::it_802AB9C0, it_802AB9C0, rk::none},
    {at::it_802ABA4C, it_802ABA4C, rk::none},
    {at::itBriskozuthunderball_UnkMotion0_Anim, itBriskozuthunderball_UnkMotion0_Anim, rk::r3},
    {at::itBriskozuthunderball_UnkMotion0_Phys, itBriskozuthunderball_UnkMotion0_Phys, rk::none},
    {at::itBriskozuthunderball_UnkMotion0_Coll, itBriskozuthunderball_UnkMotion0_Coll, rk::r3},
    {at::itBriskoZuThunderball_Logic26_DmgDealt, itBriskoZuThunderball_Logic26_DmgDealt, rk::r3},
    {at::it_802AC074, itBriskoZuThunderball_Logic26_DmgDealt, rk::r3},
    {at::it_802AC098, it_802AC098, rk::r3},
    {at::it_802AC338, itBriskoZuThunderball_Logic26_DmgDealt, rk::r3},
    {at::it_802AC35C, it_802AC35C, rk::r3},
    {at::it_802AC3F8, itBriskoZuThunderball_Logic26_DmgDealt, rk::r3},
    {at::it_802AC41C, item_shared::evt_unk, rk::none},
};
// The table must stay sorted by guest address; an entry out of order stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbriskozuthunderball
