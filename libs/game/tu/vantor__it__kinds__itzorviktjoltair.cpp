// The thunder jolt's corner piece: made by the ground piece where its
// surface changes, it stands there turned to the direction of travel while
// its animation carries the jolt round the corner, and ends 25 steps after
// its last seeding or as soon as the two pieces no longer name each other.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/angle_wrap.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_result_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_partner_word.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/projectile_spawn.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itzorviktjoltair {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_802694CC = 0x802694CC;
constexpr u32 Item_8026AF0C = 0x8026AF0C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272940 = 0x80272940;
constexpr u32 it_802B3368 = 0x802B3368;
constexpr u32 it_802B3544 = 0x802B3544;
constexpr u32 it_802B3EFC = 0x802B3EFC;
constexpr u32 it_802B3F20 = 0x802B3F20;
constexpr u32 it_802B3F88 = 0x802B3F88;
constexpr u32 it_802B4224 = 0x802B4224;
constexpr u32 it_802B43B0 = 0x802B43B0;
constexpr u32 it_802B43D0 = 0x802B43D0;
constexpr u32 itZorviktjoltair_UnkMotion0_Anim = 0x802B4450;
constexpr u32 itZorviktjoltair_UnkMotion0_Phys = 0x802B45D0;
constexpr u32 itZorviktjoltair_UnkMotion0_Coll = 0x802B45E8;
constexpr u32 it_2725_Logic107_DmgDealt = 0x802B45F0;
constexpr u32 it_2725_Logic107_Clanked = 0x802B4638;
constexpr u32 it_2725_Logic107_Absorbed = 0x802B4680;
constexpr u32 it_2725_Logic107_Reflected = 0x802B46C8;
constexpr u32 it_2725_Logic107_HitShield = 0x802B4A18;
constexpr u32 it_2725_Logic107_ShieldBounced = 0x802B4A60;
constexpr u32 itZorvikTJoltAir_Logic107_EvtUnk = 0x802B4AA8;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace at

// The piece's variables in the Item record.
namespace var {
constexpr u32 owner = 0xDD4;    // GObj
constexpr u32 partner = 0xDD8;  // GObj, the ground piece
// Only x and y go into the angle. The z part is copied when the piece is seeded and zeroed on a
// reflection.
constexpr u32 dir = 0xDE8;      // Vec3, the direction of travel
constexpr u32 frames = 0xDF4;   // s32, since the last seeding
}  // namespace var

constexpr JointHeaderTexts kTexts{0x804D54B8, 0x804D54C0, 0x803F71F4};
constexpr u32 kNullVectorText = 0x803F71E8;
constexpr u32 kJoint4 = 0x10, kJoint6 = 0x18;  // offsets in the joint table
// The count is raised before it is compared, so a count of 24 still lives and the step that makes
// it 25 ends the piece.
constexpr u32 kLastFrame = 24;
constexpr u32 kOptions = 2, kSeedOptions = 0x12;
constexpr u32 kVolume = 127, kPan = 64;
constexpr f64 kPi = 3.141592653589793;

// The entry is a byte offset, not an index: the table holds 4-byte pointers, so joint 6 is at
// 0x18.
u32 table_joint(rt::Cpu& cpu, u32 ip, u32 entry) {
  return rt::read32(cpu, rt::read32(cpu, ip + item::joint_table) + entry);
}

// The signed angle of travel: as atan2f gives it facing exactly +1.0.
template <u32 AtanSite = rt::kSoleSite>
f64 travel_angle(rt::Cpu& cpu, u32 ip) {
  // x is passed first and y second, so the angle is measured from straight up: direction (0, 1)
  // gives 0 and (1, 0) gives a quarter turn. Facing -1 with direction (-1, 0) gives minus a
  // quarter turn, which the sign change makes positive again.
  const f64 a =
      call_float_function(cpu, at::atan2f, {f32_at(cpu, ip + var::dir), f32_at(cpu, ip + var::dir + 4)}, AtanSite);
  return fcmp_equal(cpu.regs, f32_at(cpu, ip + item::facing), 1.0) ? a : ppc::fneg(a);
}

f64 facing_turn(rt::Cpu& cpu, u32 ip) {
  // A quarter turn to the side the piece faces: about 1.5708 for facing 1 and -1.5708 for -1. The
  // product is formed in double precision and rounded to a single at the end.
  return ppc::frsp(ppc::fmul(ppc::fdiv(kPi, 2.0), f32_at(cpu, ip + item::facing)));
}

template <u32 K, u32 AssertK>
void set_translation(rt::Cpu& cpu, u32 joint, u32 source) {
  set_joint_vector3<kBody, K, AssertK>(cpu, kTexts, joint, tul_jobj::translate, source, 916, 917, kNullVectorText);
}

// Joint 6's world point, or the zero vector once the pair is broken.
void it_802B3F20(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), out = cpu.regs.gpr[4];
  // The ground piece's word decides, so after break_pair a caller gets zeros rather than a joint
  // position.
  if (rt::read32(cpu, ip + var::partner) != 0) {
    call_from<kBody, at::lb_8000B1CC>(cpu, {table_joint(cpu, ip, kJoint6), 0, out});
    // The joint can stand off the plane of play, so its depth is dropped.
    store_f32(cpu, out + 8, 0.0);
  } else {
    for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, out + axis, 0.0);
  }
}

// Seeded by the ground piece: its position, stage record and direction.
void it_802B3F88(Cpu& cpu) {
  // Can be called again on a living piece, which then moves to the new place and gets a full
  // count. A null object or one without item data is left alone.
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], pos = cpu.regs.gpr[4], coll = cpu.regs.gpr[5], dir = cpu.regs.gpr[6];
  if (gobj == 0) return;
  const u32 root = gobj_object(cpu, gobj), ip = gobj_user_data(cpu, gobj);
  if (ip == 0) return;
  // The three copies come first because the steps below read them back: the translation is taken
  // from the item position and the rotation from the stored direction. The facing is not changed
  // here.
  rt::guest_memmove(cpu, ip + item::pos, pos, 12);
  rt::guest_memmove(cpu, ip + item::coll, coll, 0x19C);
  rt::guest_memmove(cpu, ip + var::dir, dir, 12);
  // Restarts the count, so the piece has another 25 animation steps from this seeding.
  rt::write32(cpu, ip + var::frames, 0);
  set_translation<0, 0>(cpu, root, ip + item::pos);
  jobj_set_rotation_x<kBody, 1, 2>(cpu, kTexts, root, travel_angle(cpu, ip));
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, kSeedOptions});
  call_from<kBody, at::Item_802694CC>(cpu, {gobj});
  const u32 kind = rt::read32(cpu, ip + item::kind);
  // The kinds go in pairs that share one sound. For other kinds no sound is started.
  if (kind == 90 || kind == 148)
    call_from<kBody, at::Item_8026AF0C, 0>(cpu, {ip, 240079, kVolume, kPan});
  else if (kind == 92 || kind == 150)
    call_from<kBody, at::Item_8026AF0C, 1>(cpu, {ip, 230070, kVolume, kPan});
}

// Takes the owner in r3, the ground piece in r4, the start point in r5, the kind in r6 and the
// facing in f1. Returns the new object, or 0 when it could not be made.
void it_802B4224(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 owner = cpu.regs.gpr[3], ground = cpu.regs.gpr[4], start = cpu.regs.gpr[5], kind = cpu.regs.gpr[6];
  const f64 facing = cpu.regs.fpr[1].ps0;
  // The descriptor lies in this routine's own stack frame, so its address can be taken only after
  // the frame is entered.
  const u32 desc = cpu.regs.gpr[1] + 0x28;
  projectile_spawn::fill_kind_and_start(cpu, desc, kind, start, projectile_spawn::StartZ::zeroed);
  // Copied after the fill has zeroed z, so the second point gets the same flat position.
  rt::guest_memmove(cpu, desc + item_spawn_desc::x14, desc + item_spawn_desc::pos, 12);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing, owner);
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 root = gobj_object(cpu, gobj), ip = gobj_user_data(cpu, gobj);
  for (const u32 w : {0xDB8u, 0xDB4u, 0xDB0u, 0xDACu}) rt::write32(cpu, ip + w, 0);
  // This is the new piece's side of the link. The ground piece has to name this object in return,
  // or the first animation step breaks the pair and ends the piece.
  rt::write32(cpu, ip + var::partner, ground);
  rt::write32(cpu, ip + var::frames, 0);
  jobj_set_rotation_y<kBody, 0, 0>(cpu, kTexts, root, facing_turn(cpu, ip));
  call_from<kBody, at::it_802B43D0>(cpu, {gobj, owner});
  rt::write32(cpu, ip + var::owner, owner);
  cpu.regs.gpr[3] = gobj;
}

// Start-up shared by new pieces: clears one flag bit, enters state 0 with the plain options and
// ties the object to its owner. The seeding enters the same state with different options.
void it_802B43D0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], owner = cpu.regs.gpr[4], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  rt::write32(cpu, ip + item::flags_dc8, rt::read32(cpu, ip + item::flags_dc8) & ~0x00001000u);
  call_from<kBody, at::it_80272940>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, kOptions});
  call_from<kBody, at::Item_802694CC>(cpu, {gobj});
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
}

// The end of the piece: its capsules off and both partner words cleared.
void break_pair(rt::Cpu& cpu, u32 gobj, u32 ip) {
  // Done before the partner test, so the capsules go off even when the pair is already broken.
  call_from<kBody, at::it_802725D4>(cpu, {gobj});
  const u32 partner = rt::read32(cpu, ip + var::partner);
  if (partner == 0) return;
  // The ground piece is told first, while its address is still at hand, and then the word here is
  // cleared. A second call finds 0 and stops above.
  call_from<kBody, at::it_802B3544>(cpu, {partner});
  rt::write32(cpu, ip + var::partner, 0);
}

void itZorviktjoltair_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], root = gobj_object(cpu, gobj), ip = gobj_user_data(cpu, gobj);
  // The rotation is set afresh from the stored direction on each step, so whoever turns the piece
  // must change the direction too, or the turn is lost one step later.
  jobj_set_rotation_x<kBody, 0, 0>(cpu, kTexts, root, travel_angle(cpu, ip));
  const i32 frames = i32(rt::read32(cpu, ip + var::frames)) + 1;
  rt::write32(cpu, ip + var::frames, u32(frames));
  if (frames <= i32(kLastFrame)) {
    const u32 partner = rt::read32(cpu, ip + var::partner);
    // Both sides must agree: the ground piece still has to name this very object. If it has let go
    // or taken another corner piece, this one ends at once. The null test keeps the call from
    // being made without a partner.
    if (partner != 0 && call_from<kBody, at::it_802B3368>(cpu, {partner}) == gobj) {
      cpu.regs.gpr[3] = 0;
      return;
    }
  }
  break_pair(cpu, gobj, ip);
  // A result of 1 ends the piece, where 0 above lets it go on. The links are broken first, so the
  // ground piece is not left naming an object that is gone.
  cpu.regs.gpr[3] = 1;
}

// A hit, a clank, an absorption or a shield ends the piece.
void hit_ends_piece(Cpu& cpu) {
  // One body serves five events in the table below, and it ends the piece in the same way as the
  // animation step does when the time is up.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  break_pair(cpu, gobj, gobj_user_data(cpu, gobj));
  cpu.regs.gpr[3] = 1;
}

// Turned about where it stands, its count restarted.
void it_2725_Logic107_Reflected(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3], root = gobj_object(cpu, gobj), ip = gobj_user_data(cpu, gobj);
  // The item position moves to joint 6, the point the animation has reached, so that the turned
  // piece starts from there and not from the corner where it was made.
  call_from<kBody, at::lb_8000B1CC>(cpu, {table_joint(cpu, ip, kJoint6), 0, ip + item::pos});
  // Flipped before the angles are worked out, because the sign tests and the quarter turn below
  // must use the new facing.
  store_f32(cpu, ip + item::facing, ppc::fneg(f32_at(cpu, ip + item::facing)));
  // The old rotation has to be read before the new one is written to the same joint.
  const f64 r = jobj_get_rotation_x<kBody, 0>(cpu, kTexts, root);
  const f64 q = fcmp_equal(cpu.regs, f32_at(cpu, ip + item::facing), 1.0) ? r : ppc::fneg(r);
  const f64 p = jobj_get_rotation_x<kBody, 1>(cpu, kTexts, table_joint(cpu, ip, kJoint4));
  // The angle travelled so far in the animation, held by joint 4, is taken off a half turn and
  // added to the signed root angle. With r = 1.0, p = 0.5 and the new facing -1, q is -1.0 and the
  // sum is about 1.642 before wrapping.
  const f64 w = wrap_angle_positive(cpu, ppc::frsp(ppc::fadd(q, ppc::fsub(kPi, p))), at::it_2725_Logic107_Reflected);
  jobj_set_rotation_x<kBody, 0, 2>(cpu, kTexts, root, w);
  jobj_set_rotation_y<kBody, 1, 4>(cpu, kTexts, root, facing_turn(cpu, ip));
  set_translation<2, 6>(cpu, root, ip + item::pos);
  // Undoes the sign rule of travel_angle, so that the next animation step finds the same rotation
  // again. For w = 1.642 and facing -1, a is -1.642 and the direction about (-0.997, -0.071), from
  // which travel_angle gives 1.642.
  const f64 a = fcmp_equal(cpu.regs, f32_at(cpu, ip + item::facing), 1.0) ? w : ppc::fneg(w);
  store_f32(cpu, ip + var::dir, call_float_function(cpu, at::sinf, {a}));
  store_f32(cpu, ip + var::dir + 4, call_float_function(cpu, at::cosf, {a}));
  store_f32(cpu, ip + var::dir + 8, 0.0);
  // The turned piece gets a full count again. Its partner word is untouched, so it still ends
  // early if the ground piece lets go of it.
  rt::write32(cpu, ip + var::frames, 0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, kOptions});
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// The entries must stay in ascending address order, as checked below. The piece has no movement or
// stage test of its own: its physics entry stands still and its collision entry returns 0.
constexpr Port kPorts[] = {
    {at::it_802B3EFC, item_partner::partner_of<var::partner>, rk::r3},
    {at::it_802B3F20, it_802B3F20, rk::none},
    {at::it_802B3F88, it_802B3F88, rk::none},
    {at::it_802B4224, it_802B4224, rk::r3},
    {at::it_802B43B0, item_partner::forget_partner<var::partner>, rk::none},
    {at::it_802B43D0, it_802B43D0, rk::none},
    {at::itZorviktjoltair_UnkMotion0_Anim, itZorviktjoltair_UnkMotion0_Anim, rk::r3},
    {at::itZorviktjoltair_UnkMotion0_Phys, item_kind::stand_still, rk::none},
    {at::itZorviktjoltair_UnkMotion0_Coll, rt::return_zero_port, rk::r3},
    {at::it_2725_Logic107_DmgDealt, hit_ends_piece, rk::r3},
    {at::it_2725_Logic107_Clanked, hit_ends_piece, rk::r3},
    {at::it_2725_Logic107_Absorbed, hit_ends_piece, rk::r3},
    {at::it_2725_Logic107_Reflected, it_2725_Logic107_Reflected, rk::r3},
    {at::it_2725_Logic107_HitShield, hit_ends_piece, rk::r3},
    {at::it_2725_Logic107_ShieldBounced, hit_ends_piece, rk::r3},
    {at::itZorvikTJoltAir_Logic107_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itzorviktjoltair
