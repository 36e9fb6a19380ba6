// The item's library for moving against the stage: its collision record's
// set-up and step start, placement when spawned or let go, contact queries
// and nudges, slope alignment of the model, bounces off surfaces and rolling
// down slopes.
#include <utility>

#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/square_root.h"
#include "game/shared/vec3.h"
#include "game/shared/word_copy.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_itmaplib {
namespace {

namespace at {
// Guest addresses. The routine addresses serve as template arguments of call_from, and those this
// unit implements appear again in kPorts, paired with the C++ function that stands for them.
constexpr u32 lbVector_NormalizeXY = 0x8000D3B0;
constexpr u32 lbVector_Add_xy = 0x8000D4A0;
constexpr u32 lbVector_CrossprodNormalized = 0x8000D530;
constexpr u32 lbVector_Angle = 0x8000D620;
constexpr u32 lbVector_AngleXY = 0x8000D790;
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 mpColl_80041EE4 = 0x80041EE4;
constexpr u32 mpColl_SetECBSource_Fixed = 0x8004220C;
constexpr u32 mpColl_80043670 = 0x80043670;
constexpr u32 mpColl_80043680 = 0x80043680;
constexpr u32 mpCollSetFacingDir = 0x800436D8;
constexpr u32 mpColl_800436E4 = 0x800436E4;
constexpr u32 mpColl_800471F8 = 0x800471F8;
constexpr u32 mpCollGetSpeedCeiling = 0x8004CAA0;
constexpr u32 mpCollGetSpeedLeftWall = 0x8004CAE8;
constexpr u32 mpCollGetSpeedRightWall = 0x8004CB30;
constexpr u32 mpCollGetSpeedFloor = 0x8004CB78;
constexpr u32 mpLib_8004DD90_Floor = 0x8004DD90;
constexpr u32 mpLib_8005199C_Floor = 0x8005199C;
constexpr u32 mpCheckMultiple = 0x80051EC8;
constexpr u32 mpLineGetNormal = 0x80054DFC;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 mpLinesConnected = 0x80054F68;
constexpr u32 it_8026BB68 = 0x8026BB68;
constexpr u32 it_8026BB88 = 0x8026BB88;
constexpr u32 it_8026BC90 = 0x8026BC90;
constexpr u32 it_8026C100 = 0x8026C100;
constexpr u32 it_80272CC0 = 0x80272CC0;
constexpr u32 it_80272D40 = 0x80272D40;
constexpr u32 it_8027321C = 0x8027321C;
constexpr u32 it_80274990 = 0x80274990;
constexpr u32 it_80274A64 = 0x80274A64;
constexpr u32 it_80275640 = 0x80275640;
constexpr u32 it_802759DC = 0x802759DC;
constexpr u32 it_80275BC8 = 0x80275BC8;
constexpr u32 it_80275D5C = 0x80275D5C;
constexpr u32 it_80275DFC = 0x80275DFC;
constexpr u32 it_80275E98 = 0x80275E98;
constexpr u32 it_80276100 = 0x80276100;
constexpr u32 it_80276174 = 0x80276174;
constexpr u32 it_80276214 = 0x80276214;
constexpr u32 it_80276278 = 0x80276278;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_802762D8 = 0x802762D8;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_80276348 = 0x80276348;
constexpr u32 it_802763B8 = 0x802763B8;
constexpr u32 it_802763E0 = 0x802763E0;
constexpr u32 it_80276408 = 0x80276408;
constexpr u32 it_8027649C = 0x8027649C;
constexpr u32 it_802765BC = 0x802765BC;
constexpr u32 it_80276934 = 0x80276934;
constexpr u32 it_80276CB8 = 0x80276CB8;
constexpr u32 it_80276CEC = 0x80276CEC;
constexpr u32 it_80276D9C = 0x80276D9C;
constexpr u32 it_80276FC4 = 0x80276FC4;
constexpr u32 it_80277040 = 0x80277040;
constexpr u32 it_8027737C = 0x8027737C;
constexpr u32 it_80277544 = 0x80277544;
constexpr u32 it_802775F0 = 0x802775F0;
constexpr u32 it_8027770C = 0x8027770C;
constexpr u32 it_8027781C = 0x8027781C;
constexpr u32 it_80277C40 = 0x80277C40;
constexpr u32 it_80278800 = 0x80278800;
constexpr u32 PSVECAdd = 0x80342D54;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
// A data word and not a routine: common() reads the pointer held here, and the kCommon offsets are
// added to that pointer.
constexpr u32 it_804D6D28 = 0x804D6D28;
}  // namespace at

namespace it = item;
namespace jo = tul_jobj;

// The unit's joint-header texts and its release report.
constexpr JointHeaderTexts kTexts{0x804D519C, 0x804D51A4, 0x803F1F64};
// Used in it_80275BC8 alone, when the owner's kind is neither 0 nor 1.
constexpr u32 kOwnerReport = 0x803F1F38;
constexpr u32 kSourceFile = 0x803F1F58;
constexpr u32 kOwnerCondition = 0x804D5198;
// Twelve-byte starting values for the two vector sums of it_8027781C, copied in before a surface
// adds to them.
constexpr u32 kMirrorSumStart = 0x803B8570;
constexpr u32 kDirectionSumStart = 0x803B857C;

// CollData fields, as offsets into the record.
namespace coll {
constexpr u32 pos = 0x04;
constexpr u32 prev_pos = 0x1C;
constexpr u32 object_class = 0x34;  // 4-bit field under mask 0x78
constexpr u32 facing = 0x36;        // u16
constexpr u32 x50 = 0x50;
constexpr u32 ecb_top = 0xA4, ecb_bottom = 0xAC, ecb_right = 0xB4, ecb_left = 0xBC;
constexpr u32 flags = 0x134;
constexpr u32 prev_flags = 0x138;
// Contact records lie 0x14 bytes apart. The word at offset 0 is the line id, and the three singles
// of the normal start at offset 8 and end the record.
constexpr u32 floor = 0x14C, left_wall = 0x160, right_wall = 0x174, ceiling = 0x188;
constexpr u32 normal = 0x08;  // of a contact record
}  // namespace coll

// Contact flag groups and the contact mask.
constexpr u32 kLeftWall = 0x3F, kRightWall = 0xFC0, kCeiling = 0x6000, kFloor = 0x18000;
constexpr u32 kFloorEdgeA = 0x100000, kFloorEdgeB = 0x200000;
// These bits are what the contact queries return and what it_80276D9C and it_80277C40 take as
// their mask. They are not the flag groups above, which test the record's own flags word.
constexpr u32 kMaskFloor = 1, kMaskCeiling = 2, kMaskRight = 4, kMaskLeft = 8;

// Item fields of the library.
constexpr u32 kReleaseExtents = it::xBFC;
// it_80275BC8 saves the current extents here before it puts the release extents in force, and
// it_80275DFC brings them back.
constexpr u32 kSavedExtents = it::xC0C;
constexpr u32 kExtents = it::xC1C;
// The second single of the current extents, so the spin worked out in it_802775F0 follows
// whichever extents are in force.
constexpr u32 kRollingRadius = it::xC1C + 4;
constexpr u32 kContactNormal = it::x0AC;
constexpr u32 kLastLine = it::contact_line;
// Three vectors, 12 bytes each, back to back. it_80277040 copies the acceleration into the
// previous one before it computes a new one.
constexpr u32 kRollVel = 0x7C, kRollAccel = 0x88, kRollAccelPrev = 0x94;
constexpr u32 kDirectionChanges = it::xD58;
constexpr FlagBit kPlaceAtSpawn{item_spawn_desc::x44, 0x80};

// The common item data's fields.
constexpr u32 kCommonTurnLimit = 0x38, kCommonReleaseScale = 0xE8, kCommonSnap = 0xF0, kCommonRay = 0xF4;
// kCommonMaxRoll is compared with a length, but kCommonRollThreshold with a squared length. A
// threshold of 0.04 therefore means a speed of 0.2.
constexpr u32 kCommonPullAngle = 0xC0, kCommonTurnAngle = 0xC4, kCommonMaxRoll = 0xC8, kCommonRollThreshold = 0xCC;
// The kind attributes' fields.
constexpr u32 kAttrX1C = 0x1C, kAttrPull = 0x50, kAttrFriction = 0x54, kAttrBounce = 0x58;

// These three singles are kept as bit patterns and widened by single_to_double where they are
// used, so the comparison sees the exact single value and not a nearby double.
constexpr u32 kSmallPull = 0x3727C5AC;   // 1e-5
constexpr u32 kSmallLength = 0x3C23D70A; // 0.01
constexpr u32 kSpinFactor = 0x3F59999A;  // 0.85
constexpr f64 kNudge = 1.5;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
// Takes the gobj from the guest's first argument register, so it has to run before a call or
// return_word puts something else in r3.
u32 r3_item(Cpu& cpu) { return item_of(cpu, cpu.regs.gpr[3]); }
// The collision record is embedded in the item, so its address is a fixed offset and needs no
// read.
u32 record(u32 ip) { return ip + it::coll; }
// The pointer is read again at each use instead of being held across calls.
u32 common(Cpu& cpu) { return rt::read32(cpu, sda_address(cpu, at::it_804D6D28)); }
f64 common_single(Cpu& cpu, u32 field) { return f32_at(cpu, common(cpu) + field); }
u32 attrs(Cpu& cpu, u32 ip) { return rt::read32(cpu, ip + it::attrs); }
u32 contact_flags(Cpu& cpu, u32 ip) { return rt::read32(cpu, record(ip) + coll::flags); }
void return_word(Cpu& cpu, u32 v) { cpu.regs.gpr[3] = v; }
f64 absolute(rt::Regs& r, f64 v) { return fcmp_less(r, v, 0.0) ? ppc::fneg(v) : v; }
// Zero counts as positive. The roll's direction test relies on this: a component that goes from 0
// to 0.3 is no change of sign.
f64 sign_of(rt::Regs& r, f64 v) { return fcmp_less(r, v, 0.0) ? -1.0 : 1.0; }

// A copy that reads all its source bytes before it writes.
void move_bytes(Cpu& cpu, u32 to, u32 from, u32 bytes) {
  // Room for 16 bytes, the size of a set of extents. The count must be a multiple of 4 and no more
  // than 16. Since the reads come first, source and target may overlap or be the same address, as
  // when it_80275E98 applies the extents already in place.
  u32 words[4];
  for (u32 i = 0; i < bytes / 4; ++i) words[i] = rt::read32(cpu, from + 4 * i);
  for (u32 i = 0; i < bytes / 4; ++i) rt::write32(cpu, to + 4 * i, words[i]);
}

// ---- Shared inline steps ----

void copy_contact_normal(Cpu& cpu, u32 c, u32 dst) {
  // The order is a priority. Each group that is set overwrites the one before, so with a left wall
  // and a floor both touched, dst ends with the floor's normal. With no group set, dst keeps what
  // it held.
  constexpr std::pair<u32, u32> kGroups[] = {{kLeftWall, coll::left_wall},
                                             {kRightWall, coll::right_wall},
                                             {kCeiling, coll::ceiling},
                                             {kFloor, coll::floor}};
  for (const auto& [bits, contact] : kGroups)
    if (rt::read32(cpu, c + coll::flags) & bits) move_bytes(cpu, dst, c + contact + coll::normal, 12);
}

f64 dot_xy(Cpu& cpu, u32 a, u32 b) {
  const f64 ax = f32_at(cpu, a), bx = f32_at(cpu, b), ay = f32_at(cpu, a + 4), by = f32_at(cpu, b + 4);
  // The y product is rounded to single first and the x product is fused into the sum. Swapping the
  // terms or writing a plain a*b + c*d can change the last bit of the result.
  return ppc::fmadds(ax, bx, ppc::fmuls(ay, by));
}

f64 squared_xy(Cpu& cpu, u32 v) {
  // Here both products are rounded before the addition, unlike the fused form in dot_xy, so the
  // two helpers are not interchangeable bit for bit.
  return ppc::fadds(ppc::fmuls(f32_at(cpu, v), f32_at(cpu, v)), ppc::fmuls(f32_at(cpu, v + 4), f32_at(cpu, v + 4)));
}

f64 length_xy(Cpu& cpu, u32 v) {
  const f64 s = squared_xy(cpu, v);
  // A zero sum is returned as it is, without going through the square root.
  return s > 0.0 ? guest_sqrtf_accurate(s) : s;
}

// The x/y length through the float slot the guest keeps it in.
f64 length_xy_in_slot(Cpu& cpu, u32 v, u32 slot) {
  const f64 s = squared_xy(cpu, v);
  // The slot is written only when there is a root to store. A zero vector leaves the guest's stack
  // word unchanged.
  if (!(s > 0.0)) return s;
  store_f32(cpu, slot, guest_sqrtf_accurate(s));
  return f32_at(cpu, slot);
}

// (0, 1, 0) at `up`, stored z, x, then y.
void store_up(Cpu& cpu, u32 up) {
  rt::write32(cpu, up + 8, 0);
  rt::write32(cpu, up, 0);
  store_f32(cpu, up + 4, 1.0);
}

// The facing times the angle, signed by the side the normal leans to.
f64 facing_angle(Cpu& cpu, u32 ip, u32 normal, f64 angle) {
  // With a normal of (-0.6, 0.8) and up, the angle is about 0.64. The normal leans left, so the
  // sign is -1, and a facing of -1 turns the result back to +0.64, while a facing of 1 gives
  // -0.64.
  const f64 f = f32_at(cpu, ip + it::facing);
  const f64 s = sign_of(cpu.regs, f32_at(cpu, normal));
  return ppc::fmuls(f, ppc::fmuls(angle, s));
}

template <u32 K>
f64 signed_contact_angle(Cpu& cpu, u32 gobj, u32 s) {
  const u32 ip = item_of(cpu, gobj);
  // Scratch of 24 bytes at s: the contact normal in the first 12, the up vector in the next 12.
  // The normal comes from it_80276408, so the floor's wins over a wall's or the ceiling's.
  store_up(cpu, s + 0x0C);
  call_from<kBody, at::it_80276408, K>(cpu, {gobj, record(ip), s});
  call_from<kBody, at::lbVector_Angle, K>(cpu, {s, s + 0x0C});
  return facing_angle(cpu, ip, s, cpu.regs.fpr[1].ps0);
}

// The joint-rotation axis field as a rotation index: 1 X, 2 or 3 Y, 0 Z.
u32 rotation_axis(Cpu& cpu, u32 ip) {
  // The result is used both as the switch value of the two alignment routines and as the joint's
  // axis index, so field 0 ends in their default branch.
  const u32 field = u32(rt::read_bits(cpu, ip, 0xDCA, 7, 2, false));
  if (field == 0) return 2;
  return field == 1 ? 0 : 1;
}

template <u32 K>
void set_rotation(Cpu& cpu, u32 joint, u32 axis, f64 value) {
  // One number per axis, handed on with the joint texts. The callers pass the same value for K and
  // for axis, so each instance goes with one of these numbers. The angle is rounded to single
  // before it is set.
  constexpr u32 kLines[3] = {639, 660, 681};
  set_joint_euler<kBody, K, 2 * K>(cpu, kTexts, joint, axis, ppc::frsp(value), kLines[axis]);
}

// ---- Frame and collision record set-up ----

void set_facing_dir(Cpu& cpu, u32 ip) {
  // Only a facing of exactly -1.0 gives -1. Other values, 0 among them, give 1.
  const u32 dir = fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), -1.0) ? u32(-1) : 1;
  call_from<kBody, at::mpCollSetFacingDir>(cpu, {record(ip), dir});
}

// The extents at `source` in force: copied to the current extents, scaled,
// and given to the record with the facing.
void apply_extents(Cpu& cpu, u32 gobj, u32 ip, u32 source, f64 scale) {
  // The copy stored in the item stays unscaled, and scaling happens on the way into the argument
  // registers. An extent of 4 at scale 1.5 is kept as 4 and passed as 6, so applying the extents
  // again does not scale them twice.
  move_bytes(cpu, ip + kExtents, source, 16);
  // The four extents go in f1 to f4, and nothing between here and the call below may touch those
  // registers.
  for (u32 i = 0; i < 4; ++i) set_fpr(cpu.regs, 1 + i, ppc::frsp(ppc::fmuls(f32_at(cpu, ip + kExtents + 4 * i), scale)));
  call_from<kBody, at::mpColl_SetECBSource_Fixed>(cpu, {record(ip), gobj});
  set_facing_dir(cpu, ip);
}

// Shared by the two entry points below: the source is either an address from the guest or an
// offset into the item. Both use the item's own scale.
void extents_from(Cpu& cpu, u32 source_field_or_address, bool is_field) {
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const f64 scale = f32_at(cpu, ip + it::scale);
  apply_extents(cpu, gobj, ip, is_field ? ip + source_field_or_address : source_field_or_address, scale);
}

// The address in r4 is read here, before extents_from makes its first call.
void it_80275D5C(Cpu& cpu) { extents_from(cpu, cpu.regs.gpr[4], false); }
// The counterpart of the save in it_80275BC8: it makes the extents from before the release current
// again.
void it_80275DFC(Cpu& cpu) { extents_from(cpu, kSavedExtents, true); }

u32 collision_class(i32 kind, u32 current) {
  // The comparison is signed, so a negative kind also gives 2, and the conversion to unsigned
  // below sees only values from 35 up. Each later test relies on the ones before it: kind 45 fails
  // k <= 42, passes k <= 46 and gets 3. Kinds above 237 keep the class they have.
  if (kind < 35) return 2;
  const u32 k = u32(kind);
  if (k <= 42) return 4;
  if (k <= 46) return 3;
  if (k == 47) return 4;
  if (k <= 190) return 5;
  if (k <= 207) return 4;
  if (k <= 233) return 3;
  if (k <= 237) return 4;
  return current;
}

void it_80275E98(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 desc = cpu.regs.gpr[4];
  const u32 ip = item_of(cpu, gobj);
  const u32 a = attrs(cpu, ip);
  const u32 c = record(ip);
  // The record gets the item's position first, since the placement chosen at the end works towards
  // it.
  move_bytes(cpu, c + coll::pos, ip + it::pos, 12);
  call_from<kBody, at::mpColl_80041EE4>(cpu, {c});
  // Read after mpColl_80041EE4, so a kind without a class of its own keeps the value the record
  // holds at this point.
  const u32 current = u32(rt::read_bits(cpu, c, coll::object_class, 1, 4, false));
  rt::write_bits(cpu, c, coll::object_class, 1, 4, collision_class(i32(rt::read32(cpu, ip + it::kind)), current));
  // Source and target are the same extents here. The call is made for its other effects: handing
  // the scaled values and the facing to the record.
  apply_extents(cpu, gobj, ip, ip + kExtents, f32_at(cpu, ip + it::scale));
  store_f32(cpu, c + coll::x50, f32_at(cpu, a + kAttrX1C));
  if (flag(cpu, desc, kPlaceAtSpawn)) {
    // Mode 1 places the item through the record, starting from the descriptor's point, and adopts
    // the position the record ends with. Other modes look for a surface straight below the item
    // and move it there if one is hit.
    if (rt::read32(cpu, desc + item_spawn_desc::coll_mode_flag) == 1)
      call_from<kBody, at::it_80276100>(cpu, {gobj, desc + item_spawn_desc::x14});
    else
      call_from<kBody, at::it_80276174>(cpu, {gobj, desc + item_spawn_desc::x14});
  } else {
    // Without the placement flag the record only learns where the item came from. The item's
    // position is not changed here.
    move_bytes(cpu, c + coll::prev_pos, desc + item_spawn_desc::x14, 12);
    call_from<kBody, at::mpColl_80043670>(cpu, {c});
  }
}

void it_80276214(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  // The old position has to move to prev_pos before the new one is written over it. In the other
  // order both fields would hold the new position, and the step would have no length.
  move_bytes(cpu, record(ip) + coll::prev_pos, record(ip) + coll::pos, 12);
  move_bytes(cpu, record(ip) + coll::pos, ip + it::pos, 12);
  if (flag(cpu, ip, it::ecb_follows)) call_from<kBody, at::it_80276278>(cpu, {gobj});
}

void it_80276278(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  // gobj is kept in a local because r3 is overwritten by the call below, and it is needed again to
  // find the record.
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_80274990>(cpu, {gobj});
  // it_80274990 leaves its result in f1, and the next call takes its float argument there. The
  // value is rounded to single in between.
  set_fpr(cpu.regs, 1, ppc::frsp(cpu.regs.fpr[1].ps0));
  call_from<kBody, at::mpColl_800436E4>(cpu, {record(item_of(cpu, gobj))});
}

// r3 is the item itself here, not its gobj, and the same holds for it_802762BC. Callers in this
// unit pass ip.
void it_802762B0(Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3] + it::coll_mode, 0); }

void it_802762BC(Cpu& cpu) {
  rt::write32(cpu, cpu.regs.gpr[3] + it::coll_mode, 1);
  // it_8027737C does nothing while this flag is clear, so entering mode 1 also halts rolling until
  // it_80277544 sets the flag again.
  set_flag(cpu, cpu.regs.gpr[3], it::ground_event_done, false);
}

// ---- Placement ----

void it_80276100(Cpu& cpu) {
  // r3 is the gobj and r4 the point to start from. The record's pos must already hold the wanted
  // position, which it_80275E98 and it_80275BC8 see to before they call.
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 ip = r3_item(cpu);
  const u32 c = record(ip);
  move_bytes(cpu, c + coll::prev_pos, cpu.regs.gpr[4], 12);
  call_from<kBody, at::mpColl_80043670>(cpu, {c});
  call_from<kBody, at::mpColl_800471F8>(cpu, {c});
  // The item takes over the position the record has after mpColl_800471F8, whatever that call
  // returned.
  move_bytes(cpu, ip + it::pos, c + coll::pos, 12);
}

void it_80276174(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  const u32 ip = r3_item(cpu);
  const u32 c = record(ip);
  // Scratch lies in the guest's stack frame, so r1 is read after frame_enter.
  const u32 hit = cpu.regs.gpr[1] + 0x14;
  move_bytes(cpu, c + coll::prev_pos, cpu.regs.gpr[4], 12);
  call_from<kBody, at::mpColl_80043670>(cpu, {c});
  const f64 x = f32_at(cpu, ip + it::pos), y = f32_at(cpu, ip + it::pos + 4);
  const f64 x2 = f32_at(cpu, ip + it::pos), y2 = f32_at(cpu, ip + it::pos + 4);
  // The second end point is the first moved straight down by the common ray length. From (3, 10)
  // with a length of 5, the test runs from (3, 10) to (3, 5).
  const f64 y1 = ppc::fsubs(y2, common_single(cpu, kCommonRay));
  rt::Regs& r = cpu.regs;
  set_fpr(r, 1, x);
  set_fpr(r, 2, y);
  set_fpr(r, 3, x2);
  set_fpr(r, 4, y1);
  // Zero means no hit, and the item stays where it was. Otherwise the hit point becomes its
  // position.
  if (call_from<kBody, at::mpCheckMultiple>(cpu, {hit, 0, 0, 0, 1, u32(-1), u32(-1)}) != 0)
    move_bytes(cpu, ip + it::pos, hit, 12);
}

// Places an item relative to the owner in r4, in two tries. It first settles the item on a floor
// connected to the owner's own floor. If that fails, it works from the middle of the owner's body
// towards the item's position, which stops the item from ending up beyond a surface between the
// two.
void it_802759DC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x70);
  rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[4];
  const u32 ip = r3_item(cpu);
  const u32 sp = r.gpr[1];
  const u32 p = sp + 0x44, offset = sp + 0x40, owner_pos = sp + 0x1C, v = sp + 0x34;
  move_bytes(cpu, p, ip + it::pos, 12);
  const u32 oc = call_from<kBody, at::it_8026C100>(cpu, {owner});
  // An owner without a collision record ends the routine with the item's position and mode
  // untouched.
  if (oc == 0) return;
  if (call_from<kBody, at::mpLib_80054ED8>(cpu, {rt::read32(cpu, oc + coll::floor)}) != 0) {
    const u32 f = call_from<kBody, at::mpLib_8005199C_Floor>(cpu, {p, u32(-1), u32(-1)});
    // Finding a floor is not enough: it must be connected to the owner's floor line, so a separate
    // platform near the item does not count.
    if (f != u32(-1) && call_from<kBody, at::mpLinesConnected>(cpu, {f, rt::read32(cpu, oc + coll::floor)}) != 0) {
      // Written before the distance test below, so the line stays in the record even when the code
      // goes on to the second try.
      rt::write32(cpu, record(ip) + coll::floor, f);
      call_from<kBody, at::mpLib_8004DD90_Floor>(cpu, {f, p, offset, 0, 0});
      const f64 d = f32_at(cpu, offset);
      // The offset is added to the height only when it is not below the common limit. With a limit
      // of -2, an offset of -1.5 takes y from 10 to 8.5, while -3 falls through to the second try.
      if (fcmp_greater_or_equal(r, d, common_single(cpu, kCommonSnap))) {
        store_f32(cpu, ip + it::pos, f32_at(cpu, p));
        store_f32(cpu, ip + it::pos + 4, ppc::fadds(f32_at(cpu, p + 4), d));
        store_f32(cpu, ip + it::pos + 8, f32_at(cpu, p + 8));
        call_from<kBody, at::mpColl_80043680>(cpu, {record(ip), ip + it::pos});
        call_from<kBody, at::it_802762B0, 0>(cpu, {ip});
        return;
      }
    }
  }
  // Half the sum of the owner's top and bottom points, relative to its position. A top of 12 and a
  // bottom of 0 give 6, so the start point is 6 above the owner's position.
  const f64 m = ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, oc + coll::ecb_top + 4), f32_at(cpu, oc + coll::ecb_bottom + 4)));
  call_from<kBody, at::it_8026BC90>(cpu, {owner, owner_pos});
  // Adding 0.0 is not quite a copy: it turns -0.0 into +0.0. Copying the words instead could leave
  // a different bit pattern.
  store_f32(cpu, v, ppc::fadds(f32_at(cpu, owner_pos), 0.0));
  store_f32(cpu, v + 4, ppc::fadds(f32_at(cpu, owner_pos + 4), m));
  store_f32(cpu, v + 8, ppc::fadds(f32_at(cpu, owner_pos + 8), 0.0));
  move_bytes(cpu, record(ip) + coll::prev_pos, v, 12);
  call_from<kBody, at::mpColl_80043670>(cpu, {record(ip)});
  // The target is the item's original position from p, put in just before the record is resolved.
  move_bytes(cpu, record(ip) + coll::pos, p, 12);
  // A nonzero result means contact: mode 0, at the position the record was left with. Otherwise
  // the item stays at its original position in mode 1.
  if (call_from<kBody, at::mpColl_800471F8>(cpu, {record(ip)}) != 0) {
    call_from<kBody, at::it_802762B0, 1>(cpu, {ip});
    move_bytes(cpu, ip + it::pos, record(ip) + coll::pos, 12);
  } else {
    call_from<kBody, at::it_802762BC>(cpu, {ip});
    move_bytes(cpu, ip + it::pos, p, 12);
  }
}

void it_80275BC8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 owner = cpu.regs.gpr[4];
  const u32 ip = item_of(cpu, gobj);
  const u32 e = cpu.regs.gpr[1] + 0x24, q = cpu.regs.gpr[1] + 0x14;
  // Works on a copy on the stack, because the extents are scaled below and the item's release
  // extents must keep their values for the next time.
  move_bytes(cpu, e, ip + kReleaseExtents, 16);
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  move_bytes(cpu, record(ip) + coll::pos, ip + it::pos, 12);
  if (owner == 0) {
    // With no owner, the start point is the item's own position, so the record's previous and
    // current positions coincide.
    move_bytes(cpu, q, ip + it::pos, 12);
  } else {
    // The owner's kind decides which routine supplies the start point in q. A kind other than 0 or
    // 1 is reported and then asserted on.
    const u32 kind = call_from<kBody, at::it_80272D40>(cpu, {owner});
    if (kind == 1) {
      call_from<kBody, at::it_8026BB88>(cpu, {owner, q});
    } else if (kind == 0) {
      call_from<kBody, at::it_8026BB68>(cpu, {owner, q});
    } else {
      // OSReport takes variable arguments, and the flag tells it whether floats were passed in
      // registers. None are passed here.
      clear_float_args_flag(cpu);
      call_from<kBody, at::OSReport>(cpu, {kOwnerReport});
      call_from<kBody, at::__assert>(cpu, {kSourceFile, 127, kOwnerCondition});
    }
  }
  for (u32 i = 0; i < 4; ++i)
    store_f32(cpu, e + 4 * i, ppc::fmuls(f32_at(cpu, e + 4 * i), common_single(cpu, kCommonReleaseScale)));
  // The save has to come before it_80275D5C, which overwrites the current extents with the scaled
  // release ones. After it, it_80275DFC would have only the release extents to restore.
  move_bytes(cpu, ip + kSavedExtents, ip + kExtents, 16);
  if (flag(cpu, ip, it::ecb_follows)) call_from<kBody, at::it_80275D5C>(cpu, {gobj, e});
  // Placement comes last, so that it works with the extents just applied and with the record
  // position set near the top.
  call_from<kBody, at::it_80276100>(cpu, {gobj, q});
}

// ---- Contact queries and nudges ----

void it_802762D8(Cpu& cpu) {
  const u32 ip = r3_item(cpu);
  const u32 first = contact_flags(cpu, ip);
  const u32 second = contact_flags(cpu, ip);
  // Either edge bit is enough. The answer is 1 or 0, not the bits themselves.
  return_word(cpu, (second & kFloorEdgeB) != 0 || (first & kFloorEdgeA) != 0 ? 1 : 0);
}

template <u32 Bits, u32 Contact, u32 Result>
void surface_query(Cpu& cpu) {
  // On contact, stores the surface's line id as the item's last line, which line_angle later
  // reads, and returns the surface's mask bit. Without contact it returns 0 and leaves the last
  // line alone.
  const u32 ip = r3_item(cpu);
  if (contact_flags(cpu, ip) & Bits) {
    rt::write32(cpu, ip + kLastLine, rt::read32(cpu, record(ip) + Contact));
    return_word(cpu, Result);
  } else {
    return_word(cpu, 0);
  }
}

// The walls touched: the left one recorded first, the right one over it.
void wall_query(Cpu& cpu, u32 normal_out) {
  const u32 ip = r3_item(cpu);
  // The result is replaced and not combined: with both walls touched it is 4, never 12, and the
  // line and normal belong to the right wall.
  u32 result = 0;
  if (contact_flags(cpu, ip) & kLeftWall) {
    rt::write32(cpu, ip + kLastLine, rt::read32(cpu, record(ip) + coll::left_wall));
    if (normal_out != 0) move_bytes(cpu, normal_out, record(ip) + coll::left_wall + coll::normal, 12);
    result = kMaskLeft;
  }
  if (contact_flags(cpu, ip) & kRightWall) {
    rt::write32(cpu, ip + kLastLine, rt::read32(cpu, record(ip) + coll::right_wall));
    if (normal_out != 0) move_bytes(cpu, normal_out, record(ip) + coll::right_wall + coll::normal, 12);
    result = kMaskRight;
  }
  return_word(cpu, result);
}

void it_80276308(Cpu& cpu) { wall_query(cpu, 0); }
void it_80276348(Cpu& cpu) { wall_query(cpu, cpu.regs.gpr[4]); }
// Takes the record in r4 and the target in r5. The gobj that callers pass in r3 is not used.
void it_80276408(Cpu& cpu) { copy_contact_normal(cpu, cpu.regs.gpr[4], cpu.regs.gpr[5]); }

// |the ECB single at `field` + `add`|, the sum taken again from a fresh read
// when it has to be negated.
f64 distance(Cpu& cpu, u32 c, u32 field, bool subtract) {
  // Each side is pulled in by one unit before its size is taken: a right point at 5 gives 5 - 1 =
  // 4, and a left point at -5 gives |1 - 5| = 4.
  const auto sum = [&] {
    const f64 v = f32_at(cpu, c + field);
    return subtract ? ppc::fsubs(v, 1.0) : ppc::fadds(1.0, v);
  };
  return fcmp_less(cpu.regs, sum(), 0.0) ? ppc::fneg(sum()) : sum();
}

// Makes room for an item in contact. Returns 0 when it has changed the extents or the position,
// and 1 when there was nothing to do. it_80276FC4 carries on only after a 1.
void it_80276D9C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x50);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 mask = cpu.regs.gpr[4];
  const u32 ip = item_of(cpu, gobj);
  const u32 c = record(ip);
  const u32 e = cpu.regs.gpr[1] + 0x34;
  const u32 flags = contact_flags(cpu, ip);
  // Between two walls a sideways nudge would only push the item into the other one, so its width
  // is reduced instead and the mask is ignored.
  if ((flags & kLeftWall) && (flags & kRightWall)) {
    move_bytes(cpu, e, ip + kExtents, 16);
    // The third and fourth extents are relative to the facing and not fixed to right and left, so
    // the two sides trade places when the record's facing is not 1.
    if (rt::read16(cpu, c + coll::facing) == 1) {
      store_f32(cpu, e + 8, distance(cpu, c, coll::ecb_right, true));
      store_f32(cpu, e + 12, distance(cpu, c, coll::ecb_left, false));
    } else {
      store_f32(cpu, e + 8, distance(cpu, c, coll::ecb_left, false));
      store_f32(cpu, e + 12, distance(cpu, c, coll::ecb_right, true));
    }
    // The scale is 1.0 because the measured points already include it. Using the item's scale
    // would apply it a second time.
    apply_extents(cpu, gobj, ip, e, 1.0);
    return_word(cpu, 0);
    return;
  }
  u32 result = 1;
  // The nudges go by the flags of the previous step, while the two-wall case above uses the
  // current ones.
  const auto previous = [&](u32 bits) { return (rt::read32(cpu, c + coll::prev_flags) & bits) != 0; };
  const auto nudge = [&](u32 field, bool add) {
    const f64 v = f32_at(cpu, ip + field);
    store_f32(cpu, ip + field, add ? ppc::fadds(v, kNudge) : ppc::fsubs(v, kNudge));
    result = 0;
  };
  // Each push leads away from the surface: at x = 10 a right-wall contact gives 11.5 and a
  // left-wall contact 8.5. Both together return to 10, yet the result is still 0. In these names a
  // left wall is one at the item's right side.
  if ((mask & kMaskRight) && previous(kRightWall)) nudge(it::pos, true);
  if ((mask & kMaskLeft) && previous(kLeftWall)) nudge(it::pos, false);
  if ((mask & kMaskCeiling) && previous(kCeiling)) nudge(it::pos + 4, false);
  if ((mask & kMaskFloor) && previous(kFloor)) nudge(it::pos + 4, true);
  return_word(cpu, result);
}

// ---- Slope alignment ----

void it_8027649C(Cpu& cpu) {
  // Returns the signed slope angle in f1 without turning a joint.
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 ip = r3_item(cpu);
  const u32 n = cpu.regs.gpr[1] + 0x20, up = cpu.regs.gpr[1] + 0x14;
  store_up(cpu, up);
  // Takes the normal straight from the record, with the same priority as it_80276408.
  copy_contact_normal(cpu, record(ip), n);
  call_from<kBody, at::lbVector_Angle>(cpu, {n, up});
  set_fpr(cpu.regs, 1, facing_angle(cpu, ip, n, cpu.regs.fpr[1].ps0));
}

void it_802765BC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0xB8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  // r4 selects the joint and is handed on unread. The call overwrites the argument registers, so
  // gobj is saved beforehand.
  const u32 j = call_from<kBody, at::it_80272CC0>(cpu, {gobj, cpu.regs.gpr[4]});
  const u32 ip = item_of(cpu, gobj);
  switch (rotation_axis(cpu, ip)) {
    case 0: set_rotation<0>(cpu, j, 0, signed_contact_angle<0>(cpu, gobj, sp + 0x20)); break;
    case 1: set_rotation<1>(cpu, j, 1, signed_contact_angle<1>(cpu, gobj, sp + 0x38)); break;
    default: {
      const f64 x = signed_contact_angle<2>(cpu, gobj, sp + 0x08);
      // The angle already contains the facing, so multiplying by the negated facing cancels it for
      // 1 and -1. With an angle of 0.64 and a normal leaning left, facing 1 gives -1 * -0.64 and
      // facing -1 gives 1 * 0.64, so the model tilts the same way for both.
      set_rotation<2>(cpu, j, 2, ppc::fmuls(ppc::fneg(f32_at(cpu, ip + it::facing)), x));
      break;
    }
  }
}

template <u32 K>
f64 line_angle(Cpu& cpu, u32 ip, u32 n, u32 up) {
  store_up(cpu, up);
  // Uses the line stored by the last successful contact query instead of the record's present
  // contacts, so one of those queries has to run first.
  call_from<kBody, at::mpLineGetNormal, K>(cpu, {rt::read32(cpu, ip + kLastLine), n});
  call_from<kBody, at::lbVector_Angle, K>(cpu, {n, up});
  return facing_angle(cpu, ip, n, cpu.regs.fpr[1].ps0);
}

// The same alignment as it_802765BC, but along the last recorded line, so it does not depend on
// the contact flags of this step.
void it_80276934(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0xB8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 ip = item_of(cpu, gobj);
  const u32 j = call_from<kBody, at::it_80272CC0>(cpu, {gobj, cpu.regs.gpr[4]});
  switch (rotation_axis(cpu, ip)) {
    case 0: set_rotation<0>(cpu, j, 0, line_angle<0>(cpu, ip, sp + 0x58, sp + 0x64)); break;
    case 1: set_rotation<1>(cpu, j, 1, line_angle<1>(cpu, ip, sp + 0x3C, sp + 0x48)); break;
    default: {
      // As in it_802765BC, the facing inside the angle is cancelled by the second multiplication
      // below.
      const f64 u = line_angle<2>(cpu, ip, sp + 0x74, sp + 0x80);
      set_rotation<2>(cpu, j, 2, ppc::fmuls(ppc::fneg(f32_at(cpu, ip + it::facing)), u));
      break;
    }
  }
}

void it_80276CB8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // Aligns only when a floor is touched, so the normal used is the floor's, which has the highest
  // priority.
  if (contact_flags(cpu, item_of(cpu, gobj)) & kFloor) call_from<kBody, at::it_802765BC>(cpu, {gobj, 0});
}

// ---- Bounces ----

// it_80276CEC's blocks, a test and a copy per contact group; r0, r3, r4, r5
// and CR0 end as they leave them.
namespace contact_blocks {
// Values for pc in the loop of it_80276CEC. Each Test block leads either to its copy block or
// straight on to the next test.
constexpr u32 kEntry = 0x80276CEC;  // the item, its record, the left-wall test
constexpr u32 kLeftWall = 0x80276D00;
constexpr u32 kRightWallTest = 0x80276D1C;
constexpr u32 kRightWall = 0x80276D28;
constexpr u32 kCeilingTest = 0x80276D44;
constexpr u32 kCeiling = 0x80276D50;
constexpr u32 kFloorTest = 0x80276D6C;
constexpr u32 kFloor = 0x80276D78;
constexpr u32 kStore = 0x80276D94;
}  // namespace contact_blocks

// r0 = the contact flags of the group, CR0 from them.
bool contact_group(Cpu& cpu, u32 bits) {
  rt::Regs& r = cpu.regs;
  r.gpr[0] = ppc::record(r, rt::read32(cpu, r.gpr[5] + coll::flags) & bits);
  return r.gpr[0] != 0;
}

// The group's normal into the item as raw words, its line id into r3.
void copy_contact(Cpu& cpu, u32 contact) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = rt::read32(cpu, r.gpr[5] + contact + coll::normal);
  r.gpr[0] = rt::read32(cpu, r.gpr[5] + contact + coll::normal + 4);
  rt::write32(cpu, r.gpr[4] + kContactNormal, r.gpr[3]);
  rt::write32(cpu, r.gpr[4] + kContactNormal + 4, r.gpr[0]);
  r.gpr[0] = rt::read32(cpu, r.gpr[5] + contact + coll::normal + 8);
  rt::write32(cpu, r.gpr[4] + kContactNormal + 8, r.gpr[0]);
  // The line id goes to r3 last, since r3 carries a word of the normal until then. The final block
  // stores r3 as the recorded line.
  r.gpr[3] = rt::read32(cpu, r.gpr[5] + contact);
}

void it_80276CEC(Cpu& cpu) {
  namespace b = contact_blocks;
  // Walks the four groups in the order left wall, right wall, ceiling, floor. A later contact
  // overwrites both normal and line id, so the two always belong to the same surface: with a
  // ceiling and a floor touched, the floor's are kept.
  rt::Regs& r = cpu.regs;
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        r.gpr[4] = rt::read32(cpu, r.gpr[3] + tul_gobj::user_data);
        r.gpr[5] = r.gpr[4] + it::coll;
        pc = contact_group(cpu, kLeftWall) ? b::kLeftWall : b::kRightWallTest;
        break;
      case b::kLeftWall:
        copy_contact(cpu, coll::left_wall);
        pc = b::kRightWallTest;
        break;
      case b::kRightWallTest:
        pc = contact_group(cpu, kRightWall) ? b::kRightWall : b::kCeilingTest;
        break;
      case b::kRightWall:
        copy_contact(cpu, coll::right_wall);
        pc = b::kCeilingTest;
        break;
      case b::kCeilingTest:
        pc = contact_group(cpu, kCeiling) ? b::kCeiling : b::kFloorTest;
        break;
      case b::kCeiling:
        copy_contact(cpu, coll::ceiling);
        pc = b::kFloorTest;
        break;
      case b::kFloorTest:
        pc = contact_group(cpu, kFloor) ? b::kFloor : b::kStore;
        break;
      case b::kFloor:
        copy_contact(cpu, coll::floor);
        pc = b::kStore;
        break;
      case b::kStore:
        // it_80277040 compares this line with the last line to tell a bend within one line from a
        // move to another.
        rt::write32(cpu, r.gpr[4] + it::recorded_contact_line, r.gpr[3]);
        return;
      default:
        no_block("it_80276CEC", pc);
    }
  }
}

// Reflects the velocity off the surfaces it runs into and returns 1, or returns 0 with both
// velocities unchanged. Two sums are kept: d gives the new direction, and s becomes the ground
// velocity.
void it_8027781C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 ip = r3_item(cpu);
  const u32 a = attrs(cpu, ip);
  const u32 sp = cpu.regs.gpr[1];
  const u32 s = sp + 0x3C, d = sp + 0x30, w = sp + 0x48;
  const u32 vel = ip + it::vel;
  move_bytes(cpu, s, kMirrorSumStart, 12);
  move_bytes(cpu, d, kDirectionSumStart, 12);
  // The speed is taken before the velocity is replaced, so the length of the rebound does not
  // depend on how many surfaces were hit.
  f64 speed = length_xy(cpu, vel);
  bool bounced = false;
  const auto surface = [&]<u32 G, u32 Speed>(u32 bits, u32 contact) {
    const u32 normal = record(ip) + contact + coll::normal;
    // A negative dot product means moving into the surface. With velocity (2, -3) and floor normal
    // (0, 1) it is -3 and the floor counts. At (2, 3) the item is already leaving, and a second
    // reflection would send it back in.
    if ((contact_flags(cpu, ip) & bits) == 0 || !fcmp_less(cpu.regs, dot_xy(cpu, vel, normal), 0.0)) return;
    // Each surface reflects a fresh copy of the original velocity, so the order of the surfaces
    // does not feed one reflection into the next.
    move_bytes(cpu, w, vel, 12);
    call_from<kBody, at::lbVector_Mirror, G>(cpu, {w, normal});
    call_from<kBody, at::lbVector_Add_xy, 2 * G>(cpu, {d, w});
    // w has already been added to d, so the call may change it without affecting the direction.
    // What it holds afterwards goes into s, and only when the call returns nonzero.
    const u32 counted = call_from<kBody, Speed>(cpu, {record(ip), w});
    bounced = true;
    if (counted != 0) call_from<kBody, at::lbVector_Add_xy, 2 * G + 1>(cpu, {s, w});
  };
  // The index G gives each surface its own numbers for call_from: G for the mirror, 2 * G and 2 *
  // G + 1 for the two additions, so the additions never share one.
  surface.template operator()<0, at::mpCollGetSpeedLeftWall>(kLeftWall, coll::left_wall);
  surface.template operator()<1, at::mpCollGetSpeedRightWall>(kRightWall, coll::right_wall);
  surface.template operator()<2, at::mpCollGetSpeedCeiling>(kCeiling, coll::ceiling);
  surface.template operator()<3, at::mpCollGetSpeedFloor>(kFloor, coll::floor);
  if (!bounced) {
    return_word(cpu, 0);
    return;
  }
  // Reflections can cancel out. Falling with (0, -1) onto normals (0.7, 0.7) and (-0.7, 0.7) gives
  // about (1, 0) and (-1, 0), whose sum has no usable direction. The velocity with its y reversed,
  // here (0, 1), takes its place.
  if (fcmp_less(cpu.regs, length_xy(cpu, d), ppc::single_to_double(kSmallLength))) {
    store_f32(cpu, d, f32_at(cpu, vel));
    store_f32(cpu, d + 4, ppc::fmuls(-1.0, f32_at(cpu, vel + 4)));
  }
  call_from<kBody, at::lbVector_NormalizeXY>(cpu, {d});
  // The direction has length 1 at this point, so this sets the rebound speed: an incoming speed of
  // 5 and a factor of 0.6 give 3.
  speed = ppc::fmuls(speed, f32_at(cpu, a + kAttrBounce));
  store_f32(cpu, d, ppc::fmuls(f32_at(cpu, d), speed));
  store_f32(cpu, d + 4, ppc::fmuls(f32_at(cpu, d + 4), speed));
  move_bytes(cpu, ip + it::ground_vel, s, 12);
  move_bytes(cpu, vel, d, 12);
  return_word(cpu, 1);
}

// Bounces off walls alone, reflecting the item's velocity in place. Returns 1 if a wall was
// touched and 0 otherwise.
void it_8027770C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 ip = r3_item(cpu);
  const u32 a = attrs(cpu, ip);
  const u32 n = cpu.regs.gpr[1] + 0x38;
  const u32 vel = ip + it::vel;
  // Kept for the test below: with the right wall not touched, a left-wall contact must still go on
  // to the bounce. With both, the right wall's line and normal replace the left's.
  const bool left = (contact_flags(cpu, ip) & kLeftWall) != 0;
  if (left) {
    rt::write32(cpu, ip + kLastLine, rt::read32(cpu, record(ip) + coll::left_wall));
    move_bytes(cpu, n, record(ip) + coll::left_wall + coll::normal, 12);
  }
  if (contact_flags(cpu, ip) & kRightWall) {
    rt::write32(cpu, ip + kLastLine, rt::read32(cpu, record(ip) + coll::right_wall));
    move_bytes(cpu, n, record(ip) + coll::right_wall + coll::normal, 12);
  } else if (!left) {
    return_word(cpu, 0);
    return;
  }
  const f64 vz = f32_at(cpu, vel + 8), nz = f32_at(cpu, n + 8), vx = f32_at(cpu, vel), nx = f32_at(cpu, n);
  const f64 vy = f32_at(cpu, vel + 4), ny = f32_at(cpu, n + 4);
  // Uses all three components, unlike dot_xy.
  const f64 d = ppc::fmadds(vz, nz, ppc::fmadds(vx, nx, ppc::fmuls(vy, ny)));
  // Only the reflection depends on moving into the wall. The factor below applies in either case,
  // so an item already leaving the wall is scaled too and still returns 1.
  if (fcmp_less(cpu.regs, d, 0.0)) call_from<kBody, at::lbVector_Mirror>(cpu, {vel, n});
  const f64 k = f32_at(cpu, a + kAttrBounce);
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, vel + 4 * i, ppc::fmuls(f32_at(cpu, vel + 4 * i), k));
  return_word(cpu, 1);
}

void it_80277C40(Cpu& cpu) {
  constexpr u32 kContactEffect = 0x405;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 mask = cpu.regs.gpr[4];
  const u32 ip = item_of(cpu, gobj);
  const u32 z = cpu.regs.gpr[1] + 0x14, p = cpu.regs.gpr[1] + 0x20;
  // Clears both stack vectors, z and p, so p is (0, 0, 0) if the mask selects no side.
  for (const u32 o : {0x1Cu, 0x18u, 0x14u, 0x28u, 0x24u, 0x20u}) rt::write32(cpu, cpu.regs.gpr[1] + o, 0);
  const auto side = [&](u32 point) {
    store_f32(cpu, p, f32_at(cpu, record(ip) + point));
    store_f32(cpu, p + 4, f32_at(cpu, record(ip) + point + 4));
  };
  // The side taken is the one that touches: a left wall meets the item's right point and a right
  // wall its left one, in line with the nudges in it_80276D9C. With several bits set the last one
  // wins, so the floor's point overrides the others.
  if (mask & kMaskLeft) side(coll::ecb_right);
  if (mask & kMaskRight) side(coll::ecb_left);
  if (mask & kMaskCeiling) side(coll::ecb_top);
  if (mask & kMaskFloor) side(coll::ecb_bottom);
  if (flag(cpu, ip, it::no_contact_effect)) return;
  // The routine below also takes a float argument, which travels in f1 and not in the list.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::it_80278800>(cpu, {gobj, kContactEffect, 0, p, z, 0});
}

void it_80276FC4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 mask = cpu.regs.gpr[4];
  const u32 a = attrs(cpu, item_of(cpu, gobj));
  // The bounce comes first and its result is ignored. The nudge then decides: if it moved or
  // narrowed the item, the effect and the calls after it are left out for this contact.
  call_from<kBody, at::it_8027781C>(cpu, {gobj});
  if (call_from<kBody, at::it_80276D9C>(cpu, {gobj, mask}) == 0) return;
  call_from<kBody, at::it_8027321C>(cpu, {gobj});
  call_from<kBody, at::it_80277C40>(cpu, {gobj, mask});
  // Loaded right before the call that takes it, because the calls above are free to overwrite f1.
  set_fpr(cpu.regs, 1, f32_at(cpu, a + kAttrBounce));
  call_from<kBody, at::it_80275640>(cpu, {gobj});
}

// ---- Rolling ----

void clear_roll_accel(Cpu& cpu, u32 ip) {
  // Clears x and y only. The z component is left as it is.
  rt::write32(cpu, ip + kRollAccel + 4, 0);
  rt::write32(cpu, ip + kRollAccel, 0);
}

// Works out the pull of the slope under the item. Returns 1 with a new acceleration when the item
// may roll, and 0 with the acceleration cleared when it should not.
void it_80277040(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 144);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 sp = r.gpr[1];
  const u32 e = sp + 0x08, up = sp + 0x20, c2 = sp + 0x38, c1 = sp + 0x44, down = sp + 0x50, n = sp + 0x5C;
  const u32 a = attrs(cpu, ip);
  const f64 pull = absolute(r, f32_at(cpu, a + kAttrPull));
  // Besides ending early for items that do not roll, this keeps a zero pull away from the
  // divisions by k below.
  if (fcmp_less(r, pull, ppc::single_to_double(kSmallPull))) {
    clear_roll_accel(cpu, ip);
    return_word(cpu, 0);
    return;
  }
  rt::write32(cpu, up + 8, 0);
  rt::write32(cpu, up, 0);
  store_f32(cpu, up + 4, 1.0);
  copy_contact_normal(cpu, record(ip), n);
  // The old acceleration is saved before it is replaced, as the direction test further down needs
  // both.
  move_bytes(cpu, ip + kRollAccelPrev, ip + kRollAccel, 12);
  call_from<kBody, at::lbVector_AngleXY>(cpu, {n, up});
  const f64 theta = absolute(r, r.fpr[1].ps0);
  // A slope less steep than the common pull angle does not move the item.
  if (!fcmp_greater_or_equal(r, theta, common_single(cpu, kCommonPullAngle))) {
    clear_roll_accel(cpu, ip);
    return_word(cpu, 0);
    return;
  }
  rt::write32(cpu, down + 8, 0);
  rt::write32(cpu, down, 0);
  store_f32(cpu, down + 4, -1.0);
  // Two cross products give the downhill direction along the surface. For n = (0.6, 0.8, 0), n and
  // down give (0, 0, -1), and crossing that with n gives (0.8, -0.6, 0), to the right and down.
  // With a pull of 0.05 the acceleration becomes (0.04, -0.03).
  call_from<kBody, at::lbVector_CrossprodNormalized, 0>(cpu, {n, down, c1});
  call_from<kBody, at::lbVector_CrossprodNormalized, 1>(cpu, {c1, n, c2});
  const f64 k = f32_at(cpu, a + kAttrPull);
  // Dividing by the pull turns the old acceleration back into a direction. Without it, a negative
  // pull would make its signs disagree with c2 even when the slope has not changed.
  const f64 px = ppc::fdivs(f32_at(cpu, ip + kRollAccelPrev), k);
  const f64 py = ppc::fdivs(f32_at(cpu, ip + kRollAccelPrev + 4), k);
  store_f32(cpu, ip + kRollAccel, ppc::fmuls(f32_at(cpu, c2), k));
  store_f32(cpu, ip + kRollAccel + 4, ppc::fmuls(f32_at(cpu, c2 + 4), f32_at(cpu, a + kAttrPull)));
  call_from<kBody, at::it_80276408>(cpu, {gobj, record(ip), e});
  call_from<kBody, at::lbVector_Angle>(cpu, {e, ip + kContactNormal});
  const f64 phi = absolute(r, r.fpr[1].ps0);
  // The surface has turned sharply since it_80276CEC stored its normal, while the line is still
  // the same one. A guard of 2 tells it_80277544 to start the roll whatever the speed.
  if (fcmp_greater_or_equal(r, phi, common_single(cpu, kCommonTurnAngle)) &&
      rt::read32(cpu, ip + kLastLine) == rt::read32(cpu, ip + it::recorded_contact_line)) {
    rt::write32(cpu, ip + it::landing_guard, 2);
    return_word(cpu, 1);
    return;
  }
  // No earlier acceleration means there is no direction to compare with, so a first step is not
  // counted as a change.
  if (fcmp_equal(r, f32_at(cpu, ip + kRollAccelPrev), 0.0) && fcmp_equal(r, f32_at(cpu, ip + kRollAccelPrev + 4), 0.0)) {
    return_word(cpu, 1);
    return;
  }
  // Both signs must match for the direction to count as unchanged. If either differs, the change
  // is counted below.
  if (sign_of(r, f32_at(cpu, c2)) == sign_of(r, px) && sign_of(r, f32_at(cpu, c2 + 4)) == sign_of(r, py)) {
    return_word(cpu, 1);
    return;
  }
  rt::write32(cpu, ip + kDirectionChanges, rt::read32(cpu, ip + kDirectionChanges) + 1);
  // Stops an item that keeps rocking in a dip. With a limit of 3, the first two changes return 1
  // and the third resets the count, clears the pull and returns 0. Steps without a change do not
  // lower the count.
  if (rt::read32(cpu, ip + kDirectionChanges) < rt::read32(cpu, common(cpu) + kCommonTurnLimit)) {
    return_word(cpu, 1);
    return;
  }
  rt::write32(cpu, ip + kDirectionChanges, 0);
  clear_roll_accel(cpu, ip);
  return_word(cpu, 0);
}

// Decides whether an item on the ground starts to roll, and returns 1 if so.
void it_80277544(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 s = cpu.regs.gpr[1] + 0x10;
  u32 result = 0;
  // The guard is tested first, so with a guard of 0 the slope is not evaluated and its change
  // counter does not move.
  if (rt::read32(cpu, ip + it::landing_guard) != 0 && call_from<kBody, at::it_80277040>(cpu, {gobj}) != 0) {
    call_from<kBody, at::PSVECAdd>(cpu, {ip + it::vel, ip + it::vel_add, s});
    // Compared with the threshold as a square, which avoids a root. The combined velocity is used,
    // not the item's own alone.
    const f64 q = squared_xy(cpu, s);
    if (fcmp_greater_or_equal(cpu.regs, q, common_single(cpu, kCommonRollThreshold)) ||
        rt::read32(cpu, ip + it::landing_guard) == 2) {
      // Sets up both conditions that it_8027737C checks. Putting the guard back to 1 uses up the
      // special value 2, so the next start has to meet the speed threshold again.
      set_flag(cpu, ip, it::ground_event_done, true);
      rt::write32(cpu, ip + it::landing_guard, 1);
      result = 1;
    }
  }
  return_word(cpu, result);
}

// Advances the roll by one step and adds it to the displacement that r4 points to. The
// displacement stays unchanged if the item is not rolling or comes to a stop here.
void it_8027737C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 displacement = r.gpr[4];
  const u32 ip = item_of(cpu, gobj);
  const u32 slot = r.gpr[1] + 0x18, t = r.gpr[1] + 0x1C;
  const u32 roll = ip + kRollVel;
  if (!flag(cpu, ip, it::ground_event_done) || rt::read32(cpu, ip + it::landing_guard) == 0) return;
  // Acceleration goes in before friction, so the friction factor also scales the part just gained.
  call_from<kBody, at::PSVECAdd, 0>(cpu, {ip + kRollAccel, roll, roll});
  store_f32(cpu, roll, ppc::fmuls(f32_at(cpu, roll), f32_at(cpu, attrs(cpu, ip) + kAttrFriction)));
  store_f32(cpu, roll + 4, ppc::fmuls(f32_at(cpu, roll + 4), f32_at(cpu, attrs(cpu, ip) + kAttrFriction)));
  const f64 s = length_xy_in_slot(cpu, roll, slot);
  // Limits the speed and keeps the direction: with a maximum of 2, a roll of (3, 4) has length 5
  // and becomes (1.2, 1.6).
  if (fcmp_greater(r, s, common_single(cpu, kCommonMaxRoll))) {
    call_from<kBody, at::lbVector_NormalizeXY>(cpu, {roll});
    const f64 m = common_single(cpu, kCommonMaxRoll);
    store_f32(cpu, roll, ppc::fmuls(f32_at(cpu, roll), m));
    store_f32(cpu, roll + 4, ppc::fmuls(f32_at(cpu, roll + 4), m));
  }
  // Too slow to go on: clearing the flag ends the roll until it_80277544 starts it again, and
  // zeroing x and y keeps leftover speed out of the next one.
  if (fcmp_less(r, squared_xy(cpu, roll), common_single(cpu, kCommonRollThreshold))) {
    set_flag(cpu, ip, it::ground_event_done, false);
    rt::write32(cpu, roll + 4, 0);
    rt::write32(cpu, roll, 0);
    return;
  }
  // The spin is worked out from the final roll velocity, after friction and the limit.
  call_from<kBody, at::it_802775F0>(cpu, {gobj, roll});
  call_from<kBody, at::it_80274A64>(cpu, {gobj});
  // The sum goes through a temporary and is then copied over the caller's vector.
  call_from<kBody, at::PSVECAdd, 1>(cpu, {roll, displacement, t});
  move_bytes(cpu, displacement, t, 12);
}

void it_802775F0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 ip = r3_item(cpu);
  const u32 v = r.gpr[4];
  // A zero here leaves the spin speed at its present value.
  if (fcmp_equal(r, f32_at(cpu, ip + it::x034), 0.0)) return;
  const f64 s = length_xy_in_slot(cpu, v, r.gpr[1] + 0x0C);
  // Speed divided by radius, times 0.85: a speed of 2 and a radius of 4 give 0.425. The radius
  // comes from the current extents without the item's scale.
  store_f32(cpu, ip + it::spin_speed,
            ppc::fmuls(ppc::single_to_double(kSpinFactor), ppc::fdivs(s, f32_at(cpu, ip + kRollingRadius))));
  const bool moving_left = fcmp_less(r, f32_at(cpu, v), 0.0);
  const bool facing_left = fcmp_less(r, f32_at(cpu, ip + it::facing), 0.0);
  // Negative when the item moves against its facing, so the sign is relative to the facing at this
  // point.
  if (moving_left != facing_left) store_f32(cpu, ip + it::spin_speed, ppc::fneg(f32_at(cpu, ip + it::spin_speed)));
  // Without the flag, the negated facing takes that relation out again. In the example above,
  // moving left gives 0.425 and moving right -0.425, whichever way the item faces.
  if (!flag(cpu, ip, it::turn_to_facing))
    store_f32(cpu, ip + it::spin_speed,
              ppc::fmuls(f32_at(cpu, ip + it::spin_speed), ppc::fneg(f32_at(cpu, ip + it::facing))));
}

namespace rk = rt::return_kind;

// Pairs each guest address with its function and the register its result comes back in. Entries
// must be in ascending address order, which differs from the order of definition above, so a new
// port belongs at its address and not at the end.
constexpr Port kPorts[] = {
    {at::it_802759DC, it_802759DC, rk::none},
    {at::it_80275BC8, it_80275BC8, rk::none},
    {at::it_80275D5C, it_80275D5C, rk::none},
    {at::it_80275DFC, it_80275DFC, rk::none},
    {at::it_80275E98, it_80275E98, rk::none},
    {at::it_80276100, it_80276100, rk::none},
    {at::it_80276174, it_80276174, rk::none},
    {at::it_80276214, it_80276214, rk::none},
    {at::it_80276278, it_80276278, rk::none},
    {at::it_802762B0, it_802762B0, rk::none},
    {at::it_802762BC, it_802762BC, rk::none},
    {at::it_802762D8, it_802762D8, rk::r3},
    {at::it_80276308, it_80276308, rk::r3},
    {at::it_80276348, it_80276348, rk::r3},
    {at::it_802763B8, surface_query<kFloor, coll::floor, kMaskFloor>, rk::r3},
    {at::it_802763E0, surface_query<kCeiling, coll::ceiling, kMaskCeiling>, rk::r3},
    {at::it_80276408, it_80276408, rk::none},
    {at::it_8027649C, it_8027649C, rk::f1},
    {at::it_802765BC, it_802765BC, rk::none},
    {at::it_80276934, it_80276934, rk::none},
    {at::it_80276CB8, it_80276CB8, rk::none},
    {at::it_80276CEC, it_80276CEC, rk::none},
    {at::it_80276D9C, it_80276D9C, rk::r3},
    {at::it_80276FC4, it_80276FC4, rk::none},
    {at::it_80277040, it_80277040, rk::r3},
    {at::it_8027737C, it_8027737C, rk::none},
    {at::it_80277544, it_80277544, rk::r3},
    {at::it_802775F0, it_802775F0, rk::none},
    {at::it_8027770C, it_8027770C, rk::r3},
    {at::it_8027781C, it_8027781C, rk::r3},
    {at::it_80277C40, it_80277C40, rk::none},
};
// Breaks the build when an entry is out of order.
static_assert(game::ascending(kPorts));

}  // namespace

// The one name this unit offers to the outside; everything else sits in the unnamed namespace and
// is reached through the table.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_itmaplib
