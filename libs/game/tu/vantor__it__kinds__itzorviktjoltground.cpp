// The ground thunder jolt: dropped along its launch angle, it pairs with an
// air jolt at its first stage contact and from then on rides that
// companion's carrying joint, handing it each new contact, until its life
// runs out, the pairing is lost or the surface turns too sharply.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/angle_wrap.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_stops.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_partner_word.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itzorviktjoltground {
namespace {

namespace at {
// These are guest addresses. They serve as targets for the calls below and as keys in kPorts, so
// an address and the host function that replaces it can share a name: at::it_802B3544 is the
// number, it_802B3544 the code.
constexpr u32 lbVector_Angle = 0x8000D620;
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026E9A4 = 0x8026E9A4;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272940 = 0x80272940;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802B3368 = 0x802B3368;
constexpr u32 itZorvikThunderJolt_Spawn = 0x802B338C;
constexpr u32 it_2725_Logic106_Destroyed = 0x802B34E4;
constexpr u32 it_802B3544 = 0x802B3544;
constexpr u32 it_802B3554 = 0x802B3554;
constexpr u32 itZorviktjoltground_UnkMotion0_Anim = 0x802B3680;
constexpr u32 itZorviktjoltground_UnkMotion1_Anim = 0x802B36BC;
constexpr u32 itZorviktjoltground_UnkMotion0_Phys = 0x802B3790;
constexpr u32 itZorviktjoltground_UnkMotion1_Phys = 0x802B37F0;
constexpr u32 itZorviktjoltground_UnkMotion0_Coll = 0x802B3808;
constexpr u32 itZorviktjoltground_UnkMotion1_Coll = 0x802B397C;
constexpr u32 it_2725_Logic106_DmgDealt = 0x802B3A94;
constexpr u32 it_2725_Logic106_Reflected = 0x802B3AF8;
constexpr u32 it_2725_Logic106_Clanked = 0x802B3C44;
constexpr u32 it_2725_Logic106_Absorbed = 0x802B3CA8;
constexpr u32 it_2725_Logic106_HitShield = 0x802B3D0C;
constexpr u32 it_2725_Logic106_ShieldBounced = 0x802B3D70;
constexpr u32 itZorvikTJoltGround_Logic106_EvtUnk = 0x802B3EDC;
constexpr u32 it_802B3EFC = 0x802B3EFC;
constexpr u32 it_802B3F20 = 0x802B3F20;
constexpr u32 it_802B3F88 = 0x802B3F88;
constexpr u32 it_802B4224 = 0x802B4224;
constexpr u32 it_802B43B0 = 0x802B43B0;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace at

namespace it = item;

namespace var {
// Offsets from the item record, ip. While the jolt flies, this angle is the source of its
// velocity: itZorviktjoltground_UnkMotion0_Phys rebuilds vel from it, so a change of course has to
// be written here to last.
constexpr u32 angle = 0xDD4;           // f32 radians, the direction of travel
constexpr u32 shooter = 0xDD8;         // u32 GObj
// 0 has to mean that no companion is held, because release_partner_and_effects and both Coll steps
// test the word before passing it to a call.
constexpr u32 partner = 0xDDC;         // u32 GObj of the air jolt, 0 none
constexpr u32 effect_on = 0xDE0;       // u32
// Read as signed: itZorviktjoltground_UnkMotion1_Coll skips its line check while the count is
// below 0, though it still counts up.
constexpr u32 contact_frames = 0xDE4;  // s32, frames since the last contact
constexpr u32 prev_pos = 0xDE8;        // Vec3, the start of the frame's line check
constexpr u32 normal = 0xDF4;          // Vec3, of the last contact
constexpr u32 prev_normal = 0xE00;     // Vec3
}  // namespace var

// The jolt's attribute block (kind data +4), f32.
namespace attr {
constexpr u32 life = 0x0;
constexpr u32 launch_angle = 0x4;  // radians, facing right
constexpr u32 speed = 0x8;
constexpr u32 max_turn = 0xC;  // 0.0: no limit
}  // namespace attr

// Four words of the record that the spawn clears before the launch routine runs.
constexpr u32 kScriptWords[] = {0xDB8, it::xDB4, it::xDB0, it::xDAC};

// kDesc and kScratch are offsets from r1 once the frame is entered. The scratch vector has the 16
// bytes from 0x1C to 0x2B, and the descriptor has what is left of the 0x98-byte frame from 0x2C
// up.
constexpr u32 kSpawnFrame = 0x98, kDesc = 0x2C, kScratch = 0x1C;
constexpr u32 kReleaseFrame = 32, kLaunchFrame = 56, kPhysFrame = 24, kFirstContactFrame = 56;
constexpr u32 kRideFrame = 32, kContactFrame = 40, kTurnFrame = 40;
constexpr u32 kCharacterEffect = 1213, kCopiedEffect = 1197;

constexpr JointHeaderTexts kJointTexts{0x804D54A8, 0x804D54B0, 0x803F71B0};

// Calls a guest routine with float arguments only and returns what it leaves in f1. A function
// that calls the same target more than once numbers the calls through `site`, as the two atan2f
// calls in itZorviktjoltground_UnkMotion0_Coll do with 0 and 1.
f64 float_call(Cpu& cpu, u32 target, std::initializer_list<f64> args, u32 site = rt::kSoleSite) {
  call_with_floats(cpu, target, {}, args, site);
  return cpu.regs.fpr[1].ps0;
}

// The companion lets go of the jolt, then the jolt's effects go.
void release_partner_and_effects(Cpu& cpu, u32 gobj, u32 ip) {
  // The frame is entered here, so the callbacks that use this helper enter none of their own.
  const rt::Frame frame = rt::frame_enter(cpu, kReleaseFrame);
  if (word(cpu, ip + var::partner) != 0) {
    call_from<kBody, at::it_802B43B0>(cpu, {word(cpu, ip + var::partner)});
    // Cleared once the companion has been told, so that a second release, such as a destroy
    // callback after a hit, doesn't call it again.
    set_word(cpu, ip + var::partner, 0);
  }
  call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
  set_word(cpu, ip + var::effect_on, 0);
}

// The model turned to face along `facing` (a quarter turn either way).
void face_model(Cpu& cpu, u32 gobj, f64 facing) {
  // A facing of 1.0 gives pi/2 and -1.0 gives -pi/2. The division and product are done first and
  // the result is rounded to single once at the end.
  jobj_set_rotation_y<kBody, 0, 0>(cpu, kJointTexts, gobj_object(cpu, gobj),
                                   ppc::frsp(ppc::fmul(ppc::fdiv(kAnglePi, 2.0), facing)));
}

// The new contact handed to the companion, the contact count restarted.
void hand_contact_over(Cpu& cpu, u32 ip) {
  // The partner word goes straight into the call, so callers must have checked that it isn't 0.
  call_from<kBody, at::it_802B3F88>(cpu, {word(cpu, ip + var::partner), ip + it::pos, ip + it::coll, ip + var::normal});
  set_word(cpu, ip + var::contact_frames, 0);
}

// Tests the path from prev_pos to pos and returns nonzero when it meets the stage. The normal slot
// is the output, which is why callers copy it to prev_normal first.
u32 line_check(Cpu& cpu, u32 gobj, u32 ip) {
  return call_from<kBody, at::it_8026E9A4>(cpu, {gobj, ip + var::prev_pos, ip + it::pos, ip + var::normal});
}

// n kept in registers while it is wrapped into [0, 2pi]; a step that
// changes nothing would never end.
f64 wrapped_positive(Cpu& cpu, f64 n) {
  // The address on top of the guest call stack, or 0 when that is empty, tells the stop which
  // function was looping.
  const u32 self = cpu.fn_stack.empty() ? 0 : cpu.fn_stack.back();
  while (fcmp_less(cpu.regs, n, 0.0)) {
    const f64 next = ppc::frsp(ppc::fadd(n, kAngleTwoPi));
    // Singles near 2^28 are at least 16 apart, so adding about 6.28 there rounds back to the same
    // value. An infinite n is caught the same way.
    if (next == n) [[unlikely]]
      stop_in_endless_loop(self);
    n = next;
  }
  // Exactly 2pi is left as it is, so both ends of the range can come out.
  while (fcmp_greater(cpu.regs, n, kAngleTwoPi)) {
    const f64 next = ppc::frsp(ppc::fsub(n, kAngleTwoPi));
    if (next == n) [[unlikely]]
      stop_in_endless_loop(self);
    n = next;
  }
  return n;
}

// Takes the owner in r3, the start position in r4, the kind in r5 and the facing in f1. It leaves
// the new jolt's GObj in r3, or 0 when none was created.
void itZorvikThunderJolt_Spawn(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  // The arguments are copied out before the first call, since calls return their own results in r3
  // and f1.
  const u32 owner = cpu.regs.gpr[3], start = cpu.regs.gpr[4], kind = cpu.regs.gpr[5];
  const f64 facing = cpu.regs.fpr[1].ps0;
  // Both addresses are taken from r1, so this has to come after the frame is entered.
  const u32 desc = cpu.regs.gpr[1] + kDesc, scratch = cpu.regs.gpr[1] + kScratch;
  projectile_spawn::fill_head(cpu, desc, kind, start, projectile_spawn::StartZ::zeroed, owner);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing, owner);
  // Set before the test so that the early return already reports 0.
  cpu.regs.gpr[3] = 0;
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  namespace d = item_spawn_desc;
  // A path from the fighter's box centre that crosses the stage starts the
  // jolt at the centre.
  if (call_from<kBody, at::it_8026E9A4>(cpu, {gobj, desc + d::x14, desc + d::pos, scratch}) != 0)
    copy_words(cpu, ip + it::pos, desc + d::x14, 12);
  for (const u32 field : kScriptWords) set_word(cpu, ip + field, 0);
  // The life attribute goes in as a float argument and sets how long the jolt lasts.
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  set_word(cpu, ip + var::partner, 0);
  set_word(cpu, ip + var::contact_frames, 0);
  // Starts at the box centre, not at pos, and holds that until itZorviktjoltground_UnkMotion0_Anim
  // overwrites it.
  copy_words(cpu, ip + var::prev_pos, desc + d::x14, 12);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + var::normal + axis, 0.0);
  // The launch reads the facing and the kind from the record, so it has to follow the creation and
  // the set-up above.
  call_from<kBody, at::it_802B3554>(cpu, {gobj, owner});
  set_word(cpu, ip + var::shooter, owner);
  cpu.regs.gpr[3] = gobj;
}

void it_2725_Logic106_Destroyed(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  release_partner_and_effects(cpu, gobj, gobj_user_data(cpu, gobj));
}

// DmgDealt, Clanked, Absorbed and HitShield: the jolt ends.
void ends_on_hit(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  release_partner_and_effects(cpu, gobj, gobj_user_data(cpu, gobj));
  // Written after the release, whose calls leave their own values in r3. The 1 tells the caller to
  // end the jolt.
  cpu.regs.gpr[3] = 1;
}

// Drops the pairing from the jolt's side without calling the companion. The next
// itZorviktjoltground_UnkMotion1_Anim finds 0 and ends the jolt.
void it_802B3544(Cpu& cpu) { set_word(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + var::partner, 0); }

// The launch, with the jolt in r3 and its owner in r4: it enters state 0, sets the flight angle,
// and starts an effect for the kinds that have one.
void it_802B3554(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLaunchFrame);
  const u32 gobj = cpu.regs.gpr[3], owner = cpu.regs.gpr[4];
  const u32 ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  set_flag(cpu, ip, it::held, false);
  call_from<kBody, at::it_80272940>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
  // Facing anything but exactly right mirrors the launch angle.
  const f64 launch = f32_at(cpu, attrs + attr::launch_angle);
  // With a launch angle of -0.5, facing right keeps -0.5, while facing left gives pi + 0.5, about
  // 3.64. The cosine changes from 0.88 to -0.88 and the sine stays at -0.48, so the jolt drops
  // equally fast to the other side.
  if (fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), 1.0)) {
    store_f32(cpu, ip + var::angle, launch);
  } else {
    const f64 a = fcmp_less(cpu.regs, launch, 0.0) ? ppc::fneg(launch) : launch;
    store_f32(cpu, ip + var::angle, ppc::frsp(ppc::fadd(kAnglePi, a)));
  }
  const u32 kind = word(cpu, ip + it::kind);
  u32 effect = 0;
  // Kinds 89 and 91 get one effect, 147 and 149 the other. For other kinds effect stays 0, nothing
  // is spawned and effect_on isn't written.
  if (kind == 89 || kind == 91)
    effect = kCharacterEffect;
  else if (kind == 147 || kind == 149)
    effect = kCopiedEffect;
  if (effect != 0) {
    // On PowerPC this flag tells a callee with a variable argument list whether floats were
    // passed, so it is cleared right before the call.
    clear_float_args_flag(cpu);
    call_from<kBody, at::efSync_Spawn>(cpu, {effect, gobj, root});
    set_word(cpu, ip + var::effect_on, 1);
  }
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
}

void itZorviktjoltground_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Saved ahead of the frame's move, so that the line check in the Coll step covers the whole
  // stretch travelled.
  copy_words(cpu, ip + var::prev_pos, ip + it::pos, 12);
  // The result stays in r3 as this callback's own, and 1 ends the jolt.
  call_from<kBody, at::it_80273130>(cpu, {gobj});
}

void itZorviktjoltground_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kRideFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Preset to 1, the ending result, for the return on a lost partner.
  cpu.regs.gpr[3] = 1;
  if (word(cpu, ip + var::partner) == 0) return;
  const u32 partner = word(cpu, ip + var::partner);
  // The link has to hold from both sides: a companion that no longer names this jolt as its own
  // ends it, even though the partner word is still set.
  if (partner == 0 || call_from<kBody, at::it_802B3EFC>(cpu, {partner}) != gobj) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  // Has to come before it_802B3F20 is handed the address of pos, or the line check would lose its
  // starting point.
  copy_words(cpu, ip + var::prev_pos, ip + it::pos, 12);
  // When the life has run out, r3 already holds the 1 that the callback must return.
  if (call_from<kBody, at::it_80273130>(cpu, {gobj}) == 1) return;
  call_from<kBody, at::it_802B3F20>(cpu, {word(cpu, ip + var::partner), ip + it::pos});
  cpu.regs.gpr[3] = 0;
}

void itZorviktjoltground_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kPhysFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), attrs = item::kind_attrs(cpu, ip);
  const f64 c = float_call(cpu, at::cosf, {f32_at(cpu, ip + var::angle)});
  // Speed 2.0 at an angle of pi/2 gives about (0, 2). The length comes from the attribute every
  // time, so whatever a callback left in vel is replaced and only the angle carries over.
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, attrs + attr::speed), c));
  const f64 s = float_call(cpu, at::sinf, {f32_at(cpu, ip + var::angle)});
  store_f32(cpu, ip + it::vel + 4, ppc::fmuls(f32_at(cpu, attrs + attr::speed), s));
}

void itZorviktjoltground_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFirstContactFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  copy_words(cpu, ip + var::prev_normal, ip + var::normal, 12);
  // Without a contact the jolt stays in flight, and 0 keeps it alive.
  if (line_check(cpu, gobj, ip) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The flight effects go before state 1 is entered, and effect_on is cleared to match.
  call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
  set_word(cpu, ip + var::effect_on, 0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 1, 2});
  // The companion faces the way the jolt ran into the surface.
  const f64 surface =
      float_call(cpu, at::atan2f, {f32_at(cpu, ip + var::normal + 4), f32_at(cpu, ip + var::normal)}, 0);
  const f64 travel = float_call(cpu, at::atan2f, {f32_at(cpu, ip + it::vel + 4), f32_at(cpu, ip + it::vel)}, 1);
  // On a floor with normal (0, 1) the surface angle is pi/2. A jolt moving right and down travels
  // at -pi/4, so the difference is -3pi/4, wrapped to 5pi/4, and the facing is 1.0. Moving left
  // and down, at -3pi/4, it wraps to 3pi/4, below pi, and gives -1.0.
  const f64 n = wrapped_positive(cpu, ppc::fsubs(travel, surface));
  const f64 facing = fcmp_less(cpu.regs, n, kAnglePi) ? -1.0 : 1.0;
  // The companion's kind is the jolt's own plus one, so kind 89 asks for 90 and 147 for 148.
  call_with_floats(cpu, at::it_802B4224, {word(cpu, ip + it::owner), gobj, ip + it::pos, word(cpu, ip + it::kind) + 1},
                   {facing});
  // The new companion is returned in r3 and has to be stored before another call replaces it.
  set_word(cpu, ip + var::partner, cpu.regs.gpr[3]);
  copy_words(cpu, ip + var::prev_normal, ip + var::normal, 12);
  // A jolt can't ride without a companion, so a failed creation ends it here, before the contact
  // is handed over.
  if (word(cpu, ip + var::partner) == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  hand_contact_over(cpu, ip);
  call_from<kBody, at::it_802725D4>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

void itZorviktjoltground_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kContactFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (i32(word(cpu, ip + var::contact_frames)) >= 0) {
    // The old normal has to be saved first, because line_check writes the new one into the same
    // slot and the turn is measured between the two.
    copy_words(cpu, ip + var::prev_normal, ip + var::normal, 12);
    if (line_check(cpu, gobj, ip) != 0) {
      const f64 limit = f32_at(cpu, item::kind_attrs(cpu, ip) + attr::max_turn);
      if (!fcmp_equal(cpu.regs, limit, 0.0)) {
        call_from<kBody, at::lbVector_Angle>(cpu, {ip + var::normal, ip + var::prev_normal});
        // With a limit of 1.0, going from a floor normal (0, 1) to a wall normal (-1, 0) is a turn
        // of about 1.57, which ends the jolt. The sign of the limit doesn't matter.
        if (fcmp_greater(cpu.regs, cpu.regs.fpr[1].ps0, ppc::fabs(limit))) {
          cpu.regs.gpr[3] = 1;
          return;
        }
      }
      if (word(cpu, ip + var::partner) == 0) {
        cpu.regs.gpr[3] = 1;
        return;
      }
      hand_contact_over(cpu, ip);
    }
  }
  // Also runs on a contact frame, so the count is 1 after a handover here, but 0 after the first
  // contact.
  set_word(cpu, ip + var::contact_frames, word(cpu, ip + var::contact_frames) + 1);
  cpu.regs.gpr[3] = 0;
}

void it_2725_Logic106_Reflected(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kTurnFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
  face_model(cpu, gobj, f32_at(cpu, ip + it::facing));
  // Turning by pi reverses both velocity components at the next Phys step. An angle of 5.5 becomes
  // 8.64 and is wrapped to about 2.36.
  store_f32(cpu, ip + var::angle, ppc::frsp(ppc::fadd(f32_at(cpu, ip + var::angle), kAnglePi)));
  wrap_angle_slot_positive(cpu, ip + var::angle);
  cpu.regs.gpr[3] = 0;
}

void it_2725_Logic106_ShieldBounced(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kTurnFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Mirrors vel in place. The angle and the facing are both read from it afterwards, so this has
  // to come first.
  call_from<kBody, at::lbVector_Mirror>(cpu, {ip + it::vel, ip + it::bounce_dir});
  store_f32(cpu, ip + var::angle,
            float_call(cpu, at::atan2f, {f32_at(cpu, ip + it::vel + 4), f32_at(cpu, ip + it::vel)}));
  wrap_angle_slot_positive(cpu, ip + var::angle);
  // A bounced velocity of (-1, 1) gives the angle 3pi/4 and facing -1.0. An x of exactly 0 counts
  // as facing right.
  store_f32(cpu, ip + it::facing, fcmp_greater_or_equal(cpu.regs, f32_at(cpu, ip + it::vel), 0.0) ? 1.0 : -1.0);
  face_model(cpu, gobj, f32_at(cpu, ip + it::facing));
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// Ties each guest address to its host function and says whether a result is returned in r3. Rows
// must stay in ascending address order. Four of the hit callbacks share ends_on_hit.
constexpr Port kPorts[] = {
    {at::it_802B3368, item_partner::partner_of<var::partner>, rk::r3},
    {at::itZorvikThunderJolt_Spawn, itZorvikThunderJolt_Spawn, rk::r3},
    {at::it_2725_Logic106_Destroyed, it_2725_Logic106_Destroyed, rk::none},
    {at::it_802B3544, it_802B3544, rk::none},
    {at::it_802B3554, it_802B3554, rk::none},
    {at::itZorviktjoltground_UnkMotion0_Anim, itZorviktjoltground_UnkMotion0_Anim, rk::r3},
    {at::itZorviktjoltground_UnkMotion1_Anim, itZorviktjoltground_UnkMotion1_Anim, rk::r3},
    {at::itZorviktjoltground_UnkMotion0_Phys, itZorviktjoltground_UnkMotion0_Phys, rk::none},
    {at::itZorviktjoltground_UnkMotion1_Phys, item_kind::stand_still, rk::none},
    {at::itZorviktjoltground_UnkMotion0_Coll, itZorviktjoltground_UnkMotion0_Coll, rk::r3},
    {at::itZorviktjoltground_UnkMotion1_Coll, itZorviktjoltground_UnkMotion1_Coll, rk::r3},
    {at::it_2725_Logic106_DmgDealt, ends_on_hit, rk::r3},
    {at::it_2725_Logic106_Reflected, it_2725_Logic106_Reflected, rk::r3},
    {at::it_2725_Logic106_Clanked, ends_on_hit, rk::r3},
    {at::it_2725_Logic106_Absorbed, ends_on_hit, rk::r3},
    {at::it_2725_Logic106_HitShield, ends_on_hit, rk::r3},
    {at::it_2725_Logic106_ShieldBounced, it_2725_Logic106_ShieldBounced, rk::r3},
    {at::itZorvikTJoltGround_Logic106_EvtUnk, item_shared::evt_unk, rk::none},
};
// A row added out of order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

// The rest sits in an unnamed namespace, so this is the way in: the ports can be reached once it
// has run.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itzorviktjoltground
