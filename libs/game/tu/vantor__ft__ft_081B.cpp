// The fighters' environment-collision callbacks: each moves the fighter's
// collision record to its position, runs one stage-collision driver and takes
// the resolved position back, then lands, falls, catches a ledge or calls the
// state's own callback; with them the collision record's set-up and a few
// queries over it.
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/records/gobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_ft_081B {
namespace {

namespace at {
// Joins fighter movement to the stage-collision drivers through the collision record embedded in
// each fighter. ft_80081B38 must prepare that record before any step uses it. A step hands the
// position over, runs one driver picked by a template argument or a branch, and takes the position
// back. Air steps then let ft_80081A00 test items, and a reaction there cancels the landing, while
// ground steps rely on the driver alone. The answer is either returned in r3 or turned into a
// state change, a ledge or wall reaction or a guest callback.
constexpr u32 mpColl_80041EE4 = 0x80041EE4;
constexpr u32 mpColl_SetECBSource_JObj = 0x80042078;
constexpr u32 mpColl_SetLedgeSnap = 0x80042374;
constexpr u32 mpCollSetFacingDir = 0x800436D8;
constexpr u32 mpColl_800471F8 = 0x800471F8;
constexpr u32 mpColl_8004730C = 0x8004730C;
constexpr u32 mpColl_800473CC = 0x800473CC;
constexpr u32 mpColl_800474E0 = 0x800474E0;
constexpr u32 mpColl_800475F4 = 0x800475F4;
constexpr u32 mpColl_800476B4 = 0x800476B4;
constexpr u32 mpColl_800477E0 = 0x800477E0;
constexpr u32 mpColl_800478F4 = 0x800478F4;
constexpr u32 mpColl_80047A08 = 0x80047A08;
constexpr u32 mpColl_80047AC8 = 0x80047AC8;
constexpr u32 mpColl_80047BF4 = 0x80047BF4;
constexpr u32 mpColl_80047D20 = 0x80047D20;
constexpr u32 mpColl_80047E14 = 0x80047E14;
constexpr u32 mpColl_80047F40 = 0x80047F40;
constexpr u32 mpColl_8004806C = 0x8004806C;
constexpr u32 mpColl_80048160 = 0x80048160;
constexpr u32 mpColl_80048274 = 0x80048274;
constexpr u32 mpColl_80048388 = 0x80048388;
constexpr u32 mpColl_80048464 = 0x80048464;
constexpr u32 mpColl_80048578 = 0x80048578;
constexpr u32 mpColl_80048654 = 0x80048654;
constexpr u32 mpColl_80048768 = 0x80048768;
constexpr u32 mpColl_8004B108 = 0x8004B108;
constexpr u32 mpColl_8004B21C = 0x8004B21C;
constexpr u32 mpColl_8004B2DC = 0x8004B2DC;
constexpr u32 mpColl_8004B3F0 = 0x8004B3F0;
constexpr u32 mpColl_8004B4B0 = 0x8004B4B0;
constexpr u32 mpColl_8004B5C4 = 0x8004B5C4;
constexpr u32 mpColl_8004CA6C = 0x8004CA6C;
constexpr u32 mpCopyCollData = 0x8004CC00;
constexpr u32 mpCheckLeftWall = 0x800501CC;
constexpr u32 mpCheckRightWall = 0x800509B8;
constexpr u32 mpLineGetFlags = 0x80054CEC;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 mpLinesConnected = 0x80054F68;
constexpr u32 mpLib_80056A1C = 0x80056A1C;
constexpr u32 mpLib_80056A54 = 0x80056A54;
constexpr u32 mpLib_80056A8C = 0x80056A8C;
constexpr u32 mpLib_80056AC4 = 0x80056AC4;
constexpr u32 mpLib_80056AFC = 0x80056AFC;
constexpr u32 mpLib_80056B34 = 0x80056B34;
constexpr u32 ftCommon_CalcSelfAccel_Drift = 0x8007D268;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_FallFast = 0x8007D4E4;
constexpr u32 ftCommon_CheckFallFast = 0x8007D528;
constexpr u32 ftCliffCommon_80081298 = 0x80081298;
constexpr u32 ftWallJump_8008169C = 0x8008169C;
constexpr u32 ft_80081A00 = 0x80081A00;
constexpr u32 ft_80081B38 = 0x80081B38;
constexpr u32 ft_80081C88 = 0x80081C88;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80081DD4 = 0x80081DD4;
constexpr u32 ft_80081F2C = 0x80081F2C;
constexpr u32 ft_80082084 = 0x80082084;
constexpr u32 ft_800821DC = 0x800821DC;
constexpr u32 ft_CheckGroundAndLedge = 0x800822A4;
constexpr u32 ft_8008239C = 0x8008239C;
constexpr u32 ft_800824A0 = 0x800824A0;
constexpr u32 ft_80082578 = 0x80082578;
constexpr u32 ft_80082638 = 0x80082638;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80082838 = 0x80082838;
constexpr u32 ft_80082888 = 0x80082888;
constexpr u32 ft_80082978 = 0x80082978;
constexpr u32 ft_80082A68 = 0x80082A68;
constexpr u32 ft_80082B1C = 0x80082B1C;
constexpr u32 ftCo_AirCatchHit_Coll = 0x80082B78;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_80082D40 = 0x80082D40;
constexpr u32 ft_80082E3C = 0x80082E3C;
constexpr u32 ft_80082F28 = 0x80082F28;
constexpr u32 ft_80083090 = 0x80083090;
constexpr u32 ft_800831CC = 0x800831CC;
constexpr u32 ft_80083318 = 0x80083318;
constexpr u32 ft_80083464 = 0x80083464;
constexpr u32 ft_800835B0 = 0x800835B0;
constexpr u32 ft_8008370C = 0x8008370C;
constexpr u32 ft_80083844 = 0x80083844;
constexpr u32 ft_80083910 = 0x80083910;
constexpr u32 ft_80083A48 = 0x80083A48;
constexpr u32 ft_80083B68 = 0x80083B68;
constexpr u32 ft_80083C00 = 0x80083C00;
constexpr u32 ft_80083CE4 = 0x80083CE4;
constexpr u32 ft_80083DCC = 0x80083DCC;
constexpr u32 ft_80083E64 = 0x80083E64;
constexpr u32 ft_80083F88 = 0x80083F88;
constexpr u32 ft_8008403C = 0x8008403C;
constexpr u32 ft_80084104 = 0x80084104;
constexpr u32 ft_800841B8 = 0x800841B8;
constexpr u32 ft_80084280 = 0x80084280;
constexpr u32 ft_800843FC = 0x800843FC;
constexpr u32 ft_800844EC = 0x800844EC;
constexpr u32 ft_800845B4 = 0x800845B4;
constexpr u32 ft_800846B0 = 0x800846B0;
constexpr u32 ft_800847D0 = 0x800847D0;
constexpr u32 ft_800848DC = 0x800848DC;
constexpr u32 ft_800849EC = 0x800849EC;
constexpr u32 ft_80084A18 = 0x80084A18;
constexpr u32 ft_GetGroundFrictionMultiplier = 0x80084A40;
constexpr u32 ft_80084A80 = 0x80084A80;
constexpr u32 ft_80084BFC = 0x80084BFC;
constexpr u32 ft_80084C38 = 0x80084C38;
constexpr u32 ft_80084C74 = 0x80084C74;
constexpr u32 ft_80084CB0 = 0x80084CB0;
constexpr u32 ft_80084CE4 = 0x80084CE4;
constexpr u32 ft_80084DB0 = 0x80084DB0;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_8009A3C8 = 0x8009A3C8;
constexpr u32 ftCo_8009EDA4 = 0x8009EDA4;
constexpr u32 ftCo_8009EF68 = 0x8009EF68;
constexpr u32 ftCo_8009F39C = 0x8009F39C;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftCo_800D0EC8 = 0x800D0EC8;
constexpr u32 ftCo_Landing_Enter_Basic = 0x800D5BF8;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace f = fighter;
namespace cd = coll_data;

// The coll_ offsets below already include this base, so they are added to the fighter record and
// not to the address that coll() gives.
constexpr u32 kColl = f::coll_data;
constexpr u32 coll_position = kColl + cd::position;
constexpr u32 coll_last_position = kColl + cd::last_position;
constexpr u32 coll_env_flags = kColl + cd::env_flags;
constexpr u32 coll_ecb_source = kColl + cd::ecb_source;
constexpr u32 coll_bits = kColl + cd::state_bits;
constexpr u32 coll_ledge_right = kColl + cd::ledge_line_right;
constexpr u32 coll_ledge_left = kColl + cd::ledge_line_left;
constexpr u32 coll_joint_notify = kColl + cd::joint_notify_value;
// The third of the three ledge snap singles, the one the damage-flight steps enlarge for a search.
constexpr u32 coll_ledge_snap_height = kColl + cd::ledge_snap + 8;
constexpr u32 coll_joint_ecb_param = kColl + 0x124;
constexpr u32 coll_joint_ecb_extent_a = kColl + 0x128;
constexpr u32 coll_joint_ecb_extent_b = kColl + 0x12C;
constexpr u32 coll_stick_x = kColl + cd::owner_input;
constexpr u32 coll_ecb_top_y = kColl + cd::ecb + 0x04;
constexpr u32 coll_ecb_bottom_y = kColl + cd::ecb + 0x0C;
constexpr u32 coll_ecb_side_a = kColl + cd::ecb + 0x10;
constexpr u32 coll_ecb_side_b = kColl + cd::ecb + 0x18;
constexpr u32 coll_floor_line = kColl + cd::floor;

constexpr u32 self_vel_y = f::self_vel + 4;
constexpr u32 ecb_lock = f::ecb_lock_timer;
constexpr u32 ledge_cooldown = f::timer_2064;
// The same attribute that weighs fighters against each other in the body push; a change to it
// reaches the ledge code as well.
constexpr u32 attr_ledge_value = f::attr_push_mass;
constexpr u32 move_speed_x = f::extra_vel_x;
// Each pair is a byte offset in the fighter record and a mask in that byte. Two of these share
// byte 0x221A, so writes must keep the other bits.
constexpr FlagBit in_hitlag{0x221A, 0x20};
constexpr FlagBit fast_fall{0x221A, 0x08};
constexpr FlagBit ledge_hang{0x221D, 0x01};

// FighterCollDesc, through the kind data.
constexpr u32 kKindCollDesc = 0x44;
constexpr u32 desc_ecb_param = 0x0C;
constexpr u32 desc_ledge_snap = 0x10;
constexpr u32 kEcbBones = 6;

constexpr u32 ledge_snap_scale = 0x1CC;  // f32 of ftCommonData

// Two bits, 0x10000 and 0x8000; either one counts as floor contact.
constexpr u32 kFloorContact = 0x18000;
constexpr u32 kLedgeRight = 0x01000000;
constexpr u32 kLedgeLeft = 0x02000000;
constexpr u32 kEdgeRight = 0x10000000;
constexpr u32 kEdgeLeft = 0x20000000;
// The joint extents and the ledge snap are written only while the record's source has this value,
// and the writers here check it before storing.
constexpr u32 kJointSource = 1;
constexpr u32 kFighterList = 0x20;
constexpr u32 kNone = 0xFFFFFFFF;
constexpr u32 kCopyMode = 2;
constexpr u32 kKindWithoutFriction = 10;
constexpr u32 kOtherKindWithoutFriction = 11;
constexpr f64 kJointEcbExtent = 10.0;
constexpr f64 kSpawnReach = 10.0;

// Six singles. A local box needs 24 bytes inside the caller's guest frame, which limits where the
// Local offsets below may lie.
constexpr u32 kBoxSize = 24;

u32 coll(u32 fp) { return fp + kColl; }

// The two copies that hand the fighter's position to its collision record.
void hand_position(Cpu& cpu, u32 fp) {
  // The order matters: the old position must move to last_position before the new one overwrites
  // it. With the record at x 10 and the fighter now at 12, the driver sees a move from 10 to 12;
  // swapped, it would see 12 to 12.
  rt::guest_memmove(cpu, fp + coll_last_position, fp + coll_position, 12);
  rt::guest_memmove(cpu, fp + coll_position, fp + f::cur_pos, 12);
}
// Brings back whatever the driver resolved. It has to run before the item test, which builds its
// span from both the record and cur_pos.
void take_position(Cpu& cpu, u32 fp) { rt::guest_memmove(cpu, fp + f::cur_pos, fp + coll_position, 12); }

bool ledge_search_blocked(Cpu& cpu, u32 fp) {
  // Either reason is enough: a cooldown still running or the controller switched off.
  return rt::read32(cpu, fp + ledge_cooldown) != 0 || flag(cpu, fp, f::controller_off);
}

// -1 facing left, else +1 (a NaN facing too).
u32 facing_sign(Cpu& cpu, u32 fp) { return fcmp_less(cpu.regs, f32_at(cpu, fp + f::facing_dir), 0.0) ? u32(-1) : 1u; }

bool floor_touched(Cpu& cpu, u32 fp) { return (rt::read32(cpu, fp + coll_env_flags) & kFloorContact) != 0; }

// The box a state hands to the drivers, mirrored into dst for a fighter
// facing left.
u32 mirror_box(Cpu& cpu, u32 dst, u32 src, f64 facing) {
  // Not facing left, the source itself is returned and dst is never written, so callers must use
  // the returned address and not their local.
  if (!fcmp_less(cpu.regs, facing, 0.0)) return src;
  for (const u32 k : {0x0u, 0x4u, 0xCu, 0x14u}) store_f32(cpu, dst + k, f32_at(cpu, src + k));
  // The side x values change places as well as sign, since the left side of a mirrored box comes
  // from the right side of the original: 5 at 0x8 and -3 at 0x10 become 3 and -5. dst must not be
  // src, because this store would overwrite the value the next line reads.
  store_f32(cpu, dst + 0x10, ppc::fneg(f32_at(cpu, src + 0x8)));
  store_f32(cpu, dst + 0x8, ppc::fneg(f32_at(cpu, src + 0x10)));
  return dst;
}

template <u32 Self>
void call_back(Cpu& cpu, u32 callback, u32 gobj) {
  // The callback is guest code and takes the GObj in r3, which earlier calls may have overwritten.
  cpu.regs.gpr[3] = gobj;
  call_pointer_from<Self>(cpu, callback);
}

// An air step: the driver's floor counts only when no item reacted to the
// fighter in the step.
template <u32 Self>
bool landed(Cpu& cpu, u32 gobj, u32 driver_result) {
  // The item test stands first on purpose. It marks items and can start a reaction, so it has to
  // run even when the driver found no floor; with the operands swapped it would be skipped in
  // mid-air.
  return call_from<Self, at::ft_80081A00>(cpu, {gobj}) == 0 && driver_result != 0;
}

// The common air step without ledges. The driver's result is kept aside while the position is
// taken back and the items are tested, and only then do the two combine to 1 for a landing or 0.
template <u32 Self, u32 Driver>
u32 air_step(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  hand_position(cpu, fp);
  const u32 d = call_from<Self, Driver>(cpu, {coll(fp)});
  take_position(cpu, fp);
  return landed<Self>(cpu, gobj, d) ? 1 : 0;
}

template <u32 Self, u32 Driver>
void air_landing_check(Cpu& cpu, u32 frame_size) {
  rt::Frame frame = rt::frame_enter(cpu, frame_size);
  cpu.regs.gpr[3] = air_step<Self, Driver>(cpu, cpu.regs.gpr[3]);
}

// Binds the collision record to the fighter's joints and sizes it by the fighter's scale. Part
// joints and kind data must be in place already, as both are followed without a null check.
void ft_80081B38(Cpu& cpu) {
  constexpr u32 self = at::ft_80081B38;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + ecb_lock, 0);
  // The reverse of hand_position: both positions end up equal to cur_pos, so the first step does
  // not sweep from a stale place.
  rt::guest_memmove(cpu, fp + coll_position, fp + f::cur_pos, 12);
  rt::guest_memmove(cpu, fp + coll_last_position, fp + coll_position, 12);
  call_from<self, at::mpColl_80041EE4>(cpu, {coll(fp)});
  // Clears the four bits of mask 0x78 and sets the lowest of them, keeping the rest: 0xFF becomes
  // 0x8F and 0x00 becomes 0x08.
  rt::write8(cpu, fp + coll_bits, u8((rt::read8(cpu, fp + coll_bits) & 0x87) | 0x08));
  const u32 parts = rt::read32(cpu, fp + f::parts);
  const u32 desc = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kKindCollDesc);
  const u32 root = rt::read32(cpu, parts);
  u32 joints[kEcbBones];
  // The six indices are signed halfwords filling bytes 0 to 11 of the descriptor, right up to
  // desc_ecb_param at 0x0C.
  for (u32 i = 0; i < kEcbBones; ++i) {
    const i32 index = i16(rt::read16(cpu, desc + 2 * i));
    joints[i] = rt::read32(cpu, parts + u32(index) * 16);
  }
  set_fpr(r, 1, ppc::fmuls(f32_at(cpu, desc + desc_ecb_param), f32_at(cpu, fp + f::scale)));
  // Eight arguments fill r3 to r10, so the sixth joint is the ninth argument and goes on the guest
  // stack at r1 + 8. The frame must be entered before this store.
  rt::write32(cpu, r.gpr[1] + 8, joints[5]);
  call_from<self, at::mpColl_SetECBSource_JObj>(
      cpu, {coll(fp), gobj, root, joints[0], joints[1], joints[2], joints[3], joints[4]});
  const f64 s = f32_at(cpu, fp + f::scale);
  // The three snap values travel in f1 to f3, each multiplied by the fighter's scale.
  for (u32 i = 0; i < 3; ++i) set_fpr(r, 1 + i, ppc::fmuls(f32_at(cpu, desc + desc_ledge_snap + 4 * i), s));
  call_from<self, at::mpColl_SetLedgeSnap>(cpu, {coll(fp)});
  store_f32(cpu, fp + coll_joint_notify, f32_at(cpu, fp + attr_ledge_value));
  // Both extents are 10 units at scale 1; a scale of 1.5 makes them 15.
  const f64 t = ppc::fmuls(kJointEcbExtent, f32_at(cpu, fp + f::scale));
  if (rt::read32(cpu, fp + coll_ecb_source) == kJointSource) {
    store_f32(cpu, fp + coll_joint_ecb_extent_a, t);
    store_f32(cpu, fp + coll_joint_ecb_extent_b, t);
  }
}

// Refreshes the scaled sizes after a change of scale, given in f1, without binding the joints
// again. Values are derived from the unscaled descriptor each time, so repeated calls do not
// compound. It makes no guest call and enters no frame.
void ft_80081C88(Cpu& cpu) {
  const f64 scale = cpu.regs.fpr[1].ps0;
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 desc = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kKindCollDesc);
  const f64 a = ppc::fmuls(f32_at(cpu, desc + desc_ecb_param), scale);
  if (rt::read32(cpu, fp + coll_ecb_source) == kJointSource) store_f32(cpu, fp + coll_joint_ecb_param, a);
  const f64 z = ppc::fmuls(f32_at(cpu, desc + desc_ledge_snap + 8), scale);
  const f64 y = ppc::fmuls(f32_at(cpu, desc + desc_ledge_snap + 4), scale);
  const f64 x = ppc::fmuls(f32_at(cpu, desc + desc_ledge_snap), scale);
  if (rt::read32(cpu, fp + coll_ecb_source) == kJointSource) {
    store_f32(cpu, fp + kColl + cd::ledge_snap, x);
    store_f32(cpu, fp + kColl + cd::ledge_snap + 4, y);
    store_f32(cpu, fp + kColl + cd::ledge_snap + 8, z);
  }
  // Written whatever the source is, unlike the sizes around it.
  store_f32(cpu, fp + coll_joint_notify, f32_at(cpu, fp + attr_ledge_value));
  // The extents use the scale stored in the fighter, while the sizes above use the f1 argument.
  const f64 t = ppc::fmuls(kJointEcbExtent, f32_at(cpu, fp + f::scale));
  if (rt::read32(cpu, fp + coll_ecb_source) == kJointSource) {
    store_f32(cpu, fp + coll_joint_ecb_extent_a, t);
    store_f32(cpu, fp + coll_joint_ecb_extent_b, t);
  }
}

// The plainest landing test: no ledge search and no box, with 1 in r3 for a landing.
void ft_80081D0C(Cpu& cpu) { air_landing_check<at::ft_80081D0C, at::mpColl_800471F8>(cpu, 32); }

// The damage-flight steps: frozen in hitlag, plain while ledges are barred,
// else the ledge search with the ledge snap height scaled for its duration.
template <u32 Self, u32 Frozen, u32 Plain, u32 Search>
void damage_flight_step(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  hand_position(cpu, fp);
  u32 d;
  // Hitlag is asked first, so a frozen fighter takes the Frozen driver even when ledges are
  // barred. Only the last branch touches the snap height.
  if (flag(cpu, fp, in_hitlag)) {
    d = call_from<Self, Frozen>(cpu, {coll(fp)});
  } else if (ledge_search_blocked(cpu, fp)) {
    d = call_from<Self, Plain>(cpu, {coll(fp)});
  } else {
    const u32 desc = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kKindCollDesc);
    const f64 k = ft_common_f32(cpu, ledge_snap_scale);
    // The height is raised for one driver call. A descriptor height of 4 with scale 1.5 is
    // normally 6; a common factor of 2 makes it 12 here.
    const f64 w = ppc::fmuls(k, ppc::fmuls(f32_at(cpu, desc + desc_ledge_snap + 8), f32_at(cpu, fp + f::scale)));
    if (rt::read32(cpu, fp + coll_ecb_source) == kJointSource) store_f32(cpu, fp + coll_ledge_snap_height, w);
    d = call_from<Self, Search>(cpu, {coll(fp)});
    // Computed anew from the descriptor instead of saved beforehand, so the record leaves with the
    // normal height whatever it held on entry. Without this the enlarged reach would carry over
    // into later steps.
    const f64 w2 = ppc::fmuls(f32_at(cpu, desc + desc_ledge_snap + 8), f32_at(cpu, fp + f::scale));
    if (rt::read32(cpu, fp + coll_ecb_source) == kJointSource) store_f32(cpu, fp + coll_ledge_snap_height, w2);
  }
  take_position(cpu, fp);
  cpu.regs.gpr[3] = landed<Self>(cpu, gobj, d) ? 1 : 0;
}

// The three steps from here on share one flow and differ only in their drivers, given in the order
// frozen, plain, search.
void ft_80081DD4(Cpu& cpu) {
  damage_flight_step<at::ft_80081DD4, at::mpColl_800477E0, at::mpColl_800471F8, at::mpColl_800473CC>(cpu);
}
void ft_80081F2C(Cpu& cpu) {
  damage_flight_step<at::ft_80081F2C, at::mpColl_80048274, at::mpColl_80048160, at::mpColl_80048464>(cpu);
}
void ft_80082084(Cpu& cpu) {
  damage_flight_step<at::ft_80082084, at::mpColl_80048388, at::mpColl_80048768, at::mpColl_80048578>(cpu);
}

// The same test as ft_80081D0C with another driver.
void ft_800821DC(Cpu& cpu) { air_landing_check<at::ft_800821DC, at::mpColl_80048160>(cpu, 32); }

// Landing test with an optional ledge search. The caller gives the facing in r4, and it reaches
// the record only when the search runs; with ledges barred the plain driver runs and r4 is
// ignored.
void ft_CheckGroundAndLedge(Cpu& cpu) {
  constexpr u32 self = at::ft_CheckGroundAndLedge;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 facing = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  hand_position(cpu, fp);
  u32 d;
  if (ledge_search_blocked(cpu, fp)) {
    d = call_from<self, at::mpColl_800471F8>(cpu, {coll(fp)});
  } else {
    call_from<self, at::mpCollSetFacingDir>(cpu, {coll(fp), facing});
    d = call_from<self, at::mpColl_800473CC>(cpu, {coll(fp)});
  }
  take_position(cpu, fp);
  cpu.regs.gpr[3] = landed<self>(cpu, gobj, d) ? 1 : 0;
}

// The box air checks: the box mirrored through ft_80082838 into a local.
template <u32 Self>
u32 mirrored_by_call(Cpu& cpu, u32 fp, u32 local, u32 box) {
  // ft_80082838 takes the facing in f1, so it has to be loaded just before the call.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  return call_from<Self, at::ft_80082838>(cpu, {local, box});
}

// The box version of ft_CheckGroundAndLedge, with the box in r5. Two facings are at work: the box
// is mirrored by the fighter's own facing_dir, while the ledge search gets the one from r4, and
// they need not agree.
void ft_8008239C(Cpu& cpu) {
  constexpr u32 self = at::ft_8008239C;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = r.gpr[3];
  const u32 facing = r.gpr[4];
  const u32 box = r.gpr[5];
  const u32 fp = gobj_user_data(cpu, gobj);
  hand_position(cpu, fp);
  // The local box covers bytes 24 to 47 of the 72-byte frame. It may stay unwritten, in which case
  // this is the caller's box.
  const u32 used = mirrored_by_call<self>(cpu, fp, r.gpr[1] + 24, box);
  u32 d;
  if (ledge_search_blocked(cpu, fp)) {
    d = call_from<self, at::mpColl_8004730C>(cpu, {coll(fp), used});
  } else {
    call_from<self, at::mpCollSetFacingDir>(cpu, {coll(fp), facing});
    d = call_from<self, at::mpColl_800475F4>(cpu, {coll(fp), used});
  }
  take_position(cpu, fp);
  r.gpr[3] = landed<self>(cpu, gobj, d) ? 1 : 0;
}

// Floor touch: the step's contact flags decide, not the driver's result.
template <u32 Self>
u32 touched_floor(Cpu& cpu, u32 gobj, u32 fp) {
  take_position(cpu, fp);
  // An item reaction answers 0 even when the floor flags are set, the same priority that landed()
  // gives it.
  if (call_from<Self, at::ft_80081A00>(cpu, {gobj}) != 0) return 0;
  return floor_touched(cpu, fp) ? 1 : 0;
}

// A box air check without ledge search: the box mirrored into the local at
// r1 + Local, then either the landing (driver and item check) or the floor
// touch (contact flags) answers.
template <u32 Self, u32 Driver, u32 Local, bool FloorTouch>
void box_air_check(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = r.gpr[3];
  const u32 box = r.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  hand_position(cpu, fp);
  const u32 used = mirrored_by_call<Self>(cpu, fp, r.gpr[1] + Local, box);
  // The floor-touch variant drops this result and reads the flags the driver left in the record.
  const u32 d = call_from<Self, Driver>(cpu, {coll(fp), used});
  if constexpr (FloorTouch) {
    r.gpr[3] = touched_floor<Self>(cpu, gobj, fp);
  } else {
    take_position(cpu, fp);
    r.gpr[3] = landed<Self>(cpu, gobj, d) ? 1 : 0;
  }
}

// Its local box takes bytes 20 to 43 of the 64-byte frame.
void ft_800824A0(Cpu& cpu) { box_air_check<at::ft_800824A0, at::mpColl_8004730C, 20, false>(cpu); }

// Floor touch without a box. It gives 1 when the contact flags show floor and no item reacted.
void ft_80082578(Cpu& cpu) {
  constexpr u32 self = at::ft_80082578;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  hand_position(cpu, fp);
  call_from<self, at::mpColl_800477E0>(cpu, {coll(fp)});
  cpu.regs.gpr[3] = touched_floor<self>(cpu, gobj, fp);
}

void ft_80082638(Cpu& cpu) { box_air_check<at::ft_80082638, at::mpColl_80047A08, 24, true>(cpu); }

// The ground steps: the driver alone says whether the floor still holds.
template <u32 Self, u32 Driver>
u32 ground_step(Cpu& cpu, u32 fp) {
  // Unlike an air step, no item test follows, and the driver's result is passed on as it is.
  hand_position(cpu, fp);
  const u32 d = call_from<Self, Driver>(cpu, {coll(fp)});
  take_position(cpu, fp);
  return d;
}

template <u32 Self, u32 Driver>
u32 box_ground_step(Cpu& cpu, u32 fp, u32 local, u32 box) {
  hand_position(cpu, fp);
  // Mirrors directly instead of through the guest call that the box air checks make, so no call of
  // ft_80082838 takes place on the ground path.
  const u32 used = mirror_box(cpu, local, box, f32_at(cpu, fp + f::facing_dir));
  const u32 d = call_from<Self, Driver>(cpu, {coll(fp), used});
  take_position(cpu, fp);
  return d;
}

// Any nonzero driver result becomes exactly 1 in r3, meaning the fighter still has floor under it.
template <u32 Self, u32 Driver>
void ground_check(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = ground_step<Self, Driver>(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])) != 0 ? 1 : 0;
}

void ft_80082708(Cpu& cpu) { ground_check<at::ft_80082708, at::mpColl_8004B108>(cpu); }
void ft_800827A0(Cpu& cpu) { ground_check<at::ft_800827A0, at::mpColl_8004B2DC>(cpu); }

// The guest entry to mirror_box: r3 is the destination, r4 the source, f1 the facing. The address
// returned in r3 is the destination only when f1 is below 0.
void ft_80082838(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = mirror_box(cpu, r.gpr[3], r.gpr[4], r.fpr[1].ps0);
}

// Takes the GObj in r3 and the box in r4; the mirrored copy lies at bytes 24 to 47 of the 56-byte
// frame.
template <u32 Self, u32 Driver>
void box_ground_check(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  r.gpr[3] = box_ground_step<Self, Driver>(cpu, fp, r.gpr[1] + 24, r.gpr[4]) != 0 ? 1 : 0;
}

void ft_80082888(Cpu& cpu) { box_ground_check<at::ft_80082888, at::mpColl_8004B21C>(cpu); }
void ft_80082978(Cpu& cpu) { box_ground_check<at::ft_80082978, at::mpColl_8004B3F0>(cpu); }

// Looks for floor around the fighter with one vertical sweep and puts the fighter on it. No item
// test runs, so a 1 depends on the driver alone.
void ft_80082A68(Cpu& cpu) {
  constexpr u32 self = at::ft_80082A68;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  rt::guest_memmove(cpu, fp + coll_position, fp + f::cur_pos, 12);
  rt::guest_memmove(cpu, fp + coll_last_position, fp + coll_position, 12);
  // The start goes up by 10 and the end down by 10: a fighter at y 50 is swept from 60 to 40. Both
  // positions were made equal first, so the sweep is vertical.
  store_f32(cpu, fp + coll_last_position + 4, ppc::fadds(f32_at(cpu, fp + coll_last_position + 4), kSpawnReach));
  store_f32(cpu, fp + coll_position + 4, ppc::fsubs(f32_at(cpu, fp + coll_position + 4), kSpawnReach));
  if (call_from<self, at::mpColl_800471F8>(cpu, {coll(fp)}) == 0) {
    // On a miss cur_pos keeps its value, but the record is not set back from the lowered end
    // point.
    cpu.regs.gpr[3] = 0;
    return;
  }
  take_position(cpu, fp);
  cpu.regs.gpr[3] = 1;
}

// The wait state when the fighter comes down slower than its landing
// threshold, else the normal landing.
template <u32 Self>
void choose_landing(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  // The threshold comes back in f1 and is read at once, before another call can replace it.
  call_from<Self, at::ftCo_800D0EC8>(cpu, {fp});
  const f64 threshold = cpu.regs.fpr[1].ps0;
  // Falling speeds are negative, so the greater value is the slower fall. With a threshold of -1,
  // a speed of -0.5 goes to ft_8008A2BC, while -2, or exactly -1, goes to the landing state.
  if (fcmp_less(cpu.regs, threshold, f32_at(cpu, fp + self_vel_y)))
    call_from<Self, at::ft_8008A2BC>(cpu, {gobj});
  else
    call_from<Self, at::ftCo_Landing_Enter_Basic>(cpu, {gobj});
}

// The choice of landing alone: no driver runs, so the caller must already know that the fighter
// has landed.
void ft_80082B1C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  choose_landing<at::ft_80082B1C>(cpu, cpu.regs.gpr[3]);
}

// While the fighter stays in the air, nothing happens beyond the step itself.
template <u32 Self, u32 Driver>
void land_by_choice(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  if (air_step<Self, Driver>(cpu, gobj) != 0) choose_landing<Self>(cpu, gobj);
}

void ftCo_AirCatchHit_Coll(Cpu& cpu) { land_by_choice<at::ftCo_AirCatchHit_Coll, at::mpColl_800471F8>(cpu); }

// The landing is left to the callback in r4, called with the GObj. Both arguments are copied to
// locals first because the guest calls in the step reuse the argument registers.
void ft_80082C74(Cpu& cpu) {
  constexpr u32 self = at::ft_80082C74;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 callback = cpu.regs.gpr[4];
  if (air_step<self, at::mpColl_800471F8>(cpu, gobj) != 0) call_back<self>(cpu, callback, gobj);
}

void ft_80082D40(Cpu& cpu) { land_by_choice<at::ft_80082D40, at::mpColl_80048768>(cpu); }

// Finds another fighter hanging on a ledge whose line is connected to the one this fighter's
// record has found. The caller gets that fighter's GObj in r3, or 0 for none.
void ft_80082E3C(Cpu& cpu) {
  constexpr u32 self = at::ft_80082E3C;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  u32 g = rt::read32(cpu, rt::read32(cpu, sda_address(cpu, at::TUL_GObjPLinkHead)) + kFighterList);
  for (; g != 0; g = rt::read32(cpu, g + tul_gobj::p_next)) {
    if (g == gobj) continue;
    const u32 other = gobj_user_data(cpu, g);
    // Only fighters now hanging matter; for the others held_ledge_line is not looked at.
    if (!flag(cpu, other, ledge_hang)) continue;
    // The cheap tests on facing and flags come before the guest call, which thus runs only for a
    // possible match. A facing of exactly 0 fits neither branch.
    if (fcmp_greater(r, f32_at(cpu, other + f::facing_dir), 0.0) &&
        (rt::read32(cpu, fp + coll_env_flags) & kLedgeRight) != 0 &&
        call_from<self, at::mpLinesConnected, 0>(
            cpu, {rt::read32(cpu, other + f::held_ledge_line), rt::read32(cpu, fp + coll_ledge_left)}) != 0)
      break;
    if (fcmp_less(r, f32_at(cpu, other + f::facing_dir), 0.0) &&
        (rt::read32(cpu, fp + coll_env_flags) & kLedgeLeft) != 0 &&
        call_from<self, at::mpLinesConnected, 1>(
            cpu, {rt::read32(cpu, other + f::held_ledge_line), rt::read32(cpu, fp + coll_ledge_right)}) != 0)
      break;
  }
  // The loop breaks with g at the first match in list order and runs out with g at 0, so g is the
  // answer in both cases.
  r.gpr[3] = g;
}

// The ledge-aware air step: the facing handed to the ledge search, which
// runs only while ledges are not barred; the filter variants hand the driver
// the floor-line filter and the GObj.
template <u32 Self, u32 Plain, u32 Search, bool Filtered>
bool ledge_aware_step(Cpu& cpu, u32 gobj, u32 facing, u32 filter) {
  const u32 fp = gobj_user_data(cpu, gobj);
  hand_position(cpu, fp);
  u32 d;
  // With the search barred the record keeps its old facing; mpCollSetFacingDir belongs to the
  // search path only.
  if (ledge_search_blocked(cpu, fp)) {
    if constexpr (Filtered)
      d = call_from<Self, Plain>(cpu, {coll(fp), filter, gobj});
    else
      d = call_from<Self, Plain>(cpu, {coll(fp)});
  } else {
    call_from<Self, at::mpCollSetFacingDir>(cpu, {coll(fp), facing});
    if constexpr (Filtered)
      d = call_from<Self, Search>(cpu, {coll(fp), filter, gobj});
    else
      d = call_from<Self, Search>(cpu, {coll(fp)});
  }
  // Both paths meet here, so barring ledges changes the driver but not the position hand-back or
  // the item test.
  take_position(cpu, fp);
  return landed<Self>(cpu, gobj, d);
}

// Not landed: a wall jump first, else the ledge catch (whose answer is given).
template <u32 Self>
void wall_jump_or_ledge(Cpu& cpu, u32 gobj) {
  // A wall jump ends the matter. The ledge catch must not run after it, as the fighter would then
  // be sent into a second state in one step.
  if (call_from<Self, at::ftWallJump_8008169C>(cpu, {gobj}) != 0) return;
  call_from<Self, at::ftCliffCommon_80081298>(cpu, {gobj});
}

void ft_80082F28(Cpu& cpu) {
  constexpr u32 self = at::ft_80082F28;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  // The facing is taken before the step, so the ledge search uses the direction the fighter had on
  // entry.
  const u32 s = facing_sign(cpu, gobj_user_data(cpu, gobj));
  if (ledge_aware_step<self, at::mpColl_800471F8, at::mpColl_800473CC, false>(cpu, gobj, s, 0))
    choose_landing<self>(cpu, gobj);
  else
    wall_jump_or_ledge<self>(cpu, gobj);
}

// Filter in r4, callback in r5. A landing goes to the callback; otherwise the ledge catch is
// tried, with a wall jump ahead of it when WallJump is set.
template <u32 Self, u32 Plain, u32 Search, bool WallJump>
void filtered_ledge_callback(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 filter = cpu.regs.gpr[4];
  const u32 callback = cpu.regs.gpr[5];
  const u32 s = facing_sign(cpu, gobj_user_data(cpu, gobj));
  if (ledge_aware_step<Self, Plain, Search, true>(cpu, gobj, s, filter))
    call_back<Self>(cpu, callback, gobj);
  else if constexpr (WallJump)
    wall_jump_or_ledge<Self>(cpu, gobj);
  else
    call_from<Self, at::ftCliffCommon_80081298>(cpu, {gobj});
}

// Uses the same drivers as ft_800831CC and differs only in not trying a wall jump.
void ft_80083090(Cpu& cpu) {
  filtered_ledge_callback<at::ft_80083090, at::mpColl_80047AC8, at::mpColl_80047E14, false>(cpu);
}
void ft_800831CC(Cpu& cpu) {
  filtered_ledge_callback<at::ft_800831CC, at::mpColl_80047AC8, at::mpColl_80047E14, true>(cpu);
}
// This and ft_80083464 follow ft_800831CC step for step, each with its own pair of plain and
// search drivers.
void ft_80083318(Cpu& cpu) {
  filtered_ledge_callback<at::ft_80083318, at::mpColl_80047BF4, at::mpColl_80047F40, true>(cpu);
}
void ft_80083464(Cpu& cpu) {
  filtered_ledge_callback<at::ft_80083464, at::mpColl_80047D20, at::mpColl_8004806C, true>(cpu);
}

// Adds a third choice in the air: ftCo_8009EF68 runs only when neither the wall jump nor the ledge
// catch answered. The landing path returns early so that none of the three follows the callback.
void ft_800835B0(Cpu& cpu) {
  constexpr u32 self = at::ft_800835B0;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 filter = cpu.regs.gpr[4];
  const u32 callback = cpu.regs.gpr[5];
  const u32 s = facing_sign(cpu, gobj_user_data(cpu, gobj));
  if (ledge_aware_step<self, at::mpColl_80047AC8, at::mpColl_80047E14, true>(cpu, gobj, s, filter)) {
    call_back<self>(cpu, callback, gobj);
    return;
  }
  if (call_from<self, at::ftWallJump_8008169C>(cpu, {gobj}) != 0) return;
  if (call_from<self, at::ftCliffCommon_80081298>(cpu, {gobj}) == 0) call_from<self, at::ftCo_8009EF68>(cpu, {gobj});
}

// No filter, and the callback in r4. With Facing off, the search is handed 0 instead of -1 or 1,
// and the fighter's facing is not read at all.
template <u32 Self, u32 Plain, u32 Search, u32 FrameSize, bool Facing>
void ledge_callback(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, FrameSize);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 callback = cpu.regs.gpr[4];
  const u32 s = Facing ? facing_sign(cpu, gobj_user_data(cpu, gobj)) : 0;
  if (ledge_aware_step<Self, Plain, Search, false>(cpu, gobj, s, 0))
    call_back<Self>(cpu, callback, gobj);
  else
    wall_jump_or_ledge<Self>(cpu, gobj);
}

void ft_8008370C(Cpu& cpu) { ledge_callback<at::ft_8008370C, at::mpColl_800471F8, at::mpColl_800473CC, 64, true>(cpu); }

// Landing calls the callback in r4; in the air neither a wall jump nor a ledge is tried.
template <u32 Self, u32 Driver>
void air_landing_callback(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 callback = cpu.regs.gpr[4];
  if (air_step<Self, Driver>(cpu, gobj) != 0) call_back<Self>(cpu, callback, gobj);
}

void ft_80083844(Cpu& cpu) { air_landing_callback<at::ft_80083844, at::mpColl_80048654>(cpu); }

// Pairs the plain driver of ft_80083844 with a ledge search, so this is the variant of that
// callback that can also catch ledges.
void ft_80083910(Cpu& cpu) { ledge_callback<at::ft_80083910, at::mpColl_80048654, at::mpColl_800474E0, 64, true>(cpu); }
// Uses the drivers of ft_8008370C, but hands the search a facing of 0.
void ft_80083A48(Cpu& cpu) {
  ledge_callback<at::ft_80083A48, at::mpColl_800471F8, at::mpColl_800473CC, 56, false>(cpu);
}

// An air step whose driver result goes unused; the item check still runs.
template <u32 Self>
u32 item_check_after(Cpu& cpu, u32 gobj, u32 fp) {
  // The position goes back first so that the item test sees where the driver left the fighter.
  take_position(cpu, fp);
  return call_from<Self, at::ft_80081A00>(cpu, {gobj});
}

// Makes the same step as ft_80083C00, but no state change follows from touching the floor.
void ft_80083B68(Cpu& cpu) {
  constexpr u32 self = at::ft_80083B68;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  hand_position(cpu, fp);
  call_from<self, at::mpColl_800477E0>(cpu, {coll(fp)});
  if (item_check_after<self>(cpu, gobj, fp) == 0) floor_touched(cpu, fp);
}

void ft_80083C00(Cpu& cpu) {
  constexpr u32 self = at::ft_80083C00;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 callback = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  hand_position(cpu, fp);
  call_from<self, at::mpColl_800477E0>(cpu, {coll(fp)});
  // The flags are read only when no item reacted; a reaction keeps the callback from running even
  // on floor contact.
  if (item_check_after<self>(cpu, gobj, fp) == 0 && floor_touched(cpu, fp)) call_back<self>(cpu, callback, gobj);
}

// Like ft_80083C00, with the filter in r4 handed to the driver and the callback moved to r5.
void ft_80083CE4(Cpu& cpu) {
  constexpr u32 self = at::ft_80083CE4;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 filter = cpu.regs.gpr[4];
  const u32 callback = cpu.regs.gpr[5];
  const u32 fp = gobj_user_data(cpu, gobj);
  hand_position(cpu, fp);
  call_from<self, at::mpColl_800476B4>(cpu, {coll(fp), filter, gobj});
  if (item_check_after<self>(cpu, gobj, fp) == 0 && floor_touched(cpu, fp)) call_back<self>(cpu, callback, gobj);
}

// Neither the floor flags nor the item test's answer changes the outcome: the fighter is moved and
// items may react, and nothing further is started.
void ft_80083DCC(Cpu& cpu) {
  constexpr u32 self = at::ft_80083DCC;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  hand_position(cpu, fp);
  call_from<self, at::mpColl_800478F4>(cpu, {coll(fp)});
  item_check_after<self>(cpu, gobj, fp);
}

// A box landing with the box in r4 and the callback in r5. The local box covers bytes 44 to 67 of
// the 88-byte frame.
void ft_80083E64(Cpu& cpu) {
  constexpr u32 self = at::ft_80083E64;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = r.gpr[3];
  const u32 box = r.gpr[4];
  const u32 callback = r.gpr[5];
  const u32 fp = gobj_user_data(cpu, gobj);
  hand_position(cpu, fp);
  const u32 used = mirror_box(cpu, r.gpr[1] + 0x2C, box, f32_at(cpu, fp + f::facing_dir));
  const u32 d = call_from<self, at::mpColl_8004730C>(cpu, {coll(fp), used});
  take_position(cpu, fp);
  if (landed<self>(cpu, gobj, d)) call_back<self>(cpu, callback, gobj);
}

// Zero from the driver means the floor is gone, and the fighter enters the common fall. On floor
// nothing changes beyond the position.
template <u32 Self, u32 Driver>
void ground_or_fall(Cpu& cpu, u32 frame_size) {
  rt::Frame frame = rt::frame_enter(cpu, frame_size);
  const u32 gobj = cpu.regs.gpr[3];
  if (ground_step<Self, Driver>(cpu, gobj_user_data(cpu, gobj)) == 0) call_from<Self, at::ftCo_Fall_Enter>(cpu, {gobj});
}

// The same test, with losing the floor left to the callback in r4 so that a state can choose its
// own way into the air.
template <u32 Self, u32 Driver>
void ground_or_callback(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 callback = cpu.regs.gpr[4];
  if (ground_step<Self, Driver>(cpu, gobj_user_data(cpu, gobj)) == 0) call_back<Self>(cpu, callback, gobj);
}

// These four cross two drivers with two outcomes: each driver has one member that falls and one
// that calls back.
void ft_80083F88(Cpu& cpu) { ground_or_fall<at::ft_80083F88, at::mpColl_8004B108>(cpu, 40); }
void ft_8008403C(Cpu& cpu) { ground_or_callback<at::ft_8008403C, at::mpColl_8004B108>(cpu); }
void ft_80084104(Cpu& cpu) { ground_or_fall<at::ft_80084104, at::mpColl_8004B2DC>(cpu, 40); }
void ft_800841B8(Cpu& cpu) { ground_or_callback<at::ft_800841B8, at::mpColl_8004B2DC>(cpu); }

// The edge-stopping driver needs the stick and the facing in the record.
template <u32 Self>
void prepare_edge_stop(Cpu& cpu, u32 fp) {
  // Both values must be in the record before the driver runs. The stick is copied at each step,
  // since the record holds a copy and not a link to the input.
  store_f32(cpu, fp + coll_stick_x, f32_at(cpu, fp + f::lstick_x));
  call_from<Self, at::mpCollSetFacingDir>(cpu, {coll(fp), facing_sign(cpu, fp)});
}

// Off the floor: an edge reaction of the fighter's own, else the fall.
template <u32 Self, u32 Reaction>
void react_or_fall(Cpu& cpu, u32 gobj) {
  // A nonzero answer means the reaction has taken over, so the fall must not be entered on top of
  // it.
  if (call_from<Self, Reaction>(cpu, {gobj}) == 0) call_from<Self, at::ftCo_Fall_Enter>(cpu, {gobj});
}

// Ground step that stops at edges unless the fighter is moving backwards. When the floor is lost,
// ftCo_8009A3C8 gets the first chance to react.
void ft_80084280(Cpu& cpu) {
  constexpr u32 self = at::ft_80084280;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = r.gpr[3];
  u32 fp = gobj_user_data(cpu, gobj);
  const f64 v = f32_at(cpu, fp + move_speed_x);
  // Speed and facing of opposite sign count as backwards: speed -2 with facing 1 gives -2, so the
  // plain driver runs. Speed 0, or 2 with facing 1, takes the edge-stopping driver.
  const bool against = !fcmp_equal(r, v, 0.0) && fcmp_less(r, ppc::fmuls(v, f32_at(cpu, fp + f::facing_dir)), 0.0);
  fp = gobj_user_data(cpu, gobj);
  hand_position(cpu, fp);
  u32 d;
  if (against) {
    d = call_from<self, at::mpColl_8004B2DC>(cpu, {coll(fp)});
  } else {
    prepare_edge_stop<self>(cpu, fp);
    d = call_from<self, at::mpColl_8004B4B0>(cpu, {coll(fp)});
  }
  take_position(cpu, fp);
  if (d == 0) react_or_fall<self, at::ftCo_8009A3C8>(cpu, gobj);
}

// Uses an edge-stopping driver whatever the direction of movement, so the stick and facing are
// prepared on every call.
void ft_800843FC(Cpu& cpu) {
  constexpr u32 self = at::ft_800843FC;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  hand_position(cpu, fp);
  prepare_edge_stop<self>(cpu, fp);
  const u32 d = call_from<self, at::mpColl_8004B5C4>(cpu, {coll(fp)});
  take_position(cpu, fp);
  if (d == 0) react_or_fall<self, at::ftCo_8009A3C8>(cpu, gobj);
}

// No edge stop here: the plain ground driver runs, and ftCo_8009EDA4 is asked before the fall.
void ft_800844EC(Cpu& cpu) {
  constexpr u32 self = at::ft_800844EC;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  if (ground_step<self, at::mpColl_8004B108>(cpu, gobj_user_data(cpu, gobj)) == 0)
    react_or_fall<self, at::ftCo_8009EDA4>(cpu, gobj);
}

// Off the floor at an edge the fighter faces: the edge state, else the
// member's fallback, from the first test (site 0) or the second (site 1).
enum class Edge : u8 { taken, fallback_first, fallback_second };

template <u32 Self>
Edge edge_choice(Cpu& cpu, u32 gobj) {
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, gobj);
  // The edge flag must be on the side the fighter faces. Facing left with only the right flag set
  // fails here and at the next test, and ends as fallback_first.
  if (fcmp_less(r, f32_at(cpu, fp + f::facing_dir), 0.0) && (rt::read32(cpu, fp + coll_env_flags) & kEdgeLeft) != 0) {
    call_from<Self, at::ftCo_8009F39C, 0>(cpu, {gobj});
    return Edge::taken;
  }
  if (!fcmp_greater(r, f32_at(cpu, fp + f::facing_dir), 0.0)) return Edge::fallback_first;
  // Reached only when facing right. The two fallbacks lead to the same action and are kept apart
  // so that each uses its own call site number.
  if ((rt::read32(cpu, fp + coll_env_flags) & kEdgeRight) == 0) return Edge::fallback_second;
  call_from<Self, at::ftCo_8009F39C, 1>(cpu, {gobj});
  return Edge::taken;
}

// Still on the floor, nothing more happens. Off it, facing an edge leads to ftCo_8009F39C, and
// anything else to the common fall.
void ft_800845B4(Cpu& cpu) {
  constexpr u32 self = at::ft_800845B4;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  if (ground_step<self, at::mpColl_8004B108>(cpu, gobj_user_data(cpu, gobj)) != 0) return;
  const Edge edge = edge_choice<self>(cpu, gobj);
  if (edge == Edge::fallback_first) call_from<self, at::ftCo_Fall_Enter, 0>(cpu, {gobj});
  if (edge == Edge::fallback_second) call_from<self, at::ftCo_Fall_Enter, 1>(cpu, {gobj});
}

// The box in r4 is mirrored into bytes 36 to 59 of the 80-byte frame. The callback in r5 runs when
// the driver finds no floor.
void ft_800846B0(Cpu& cpu) {
  constexpr u32 self = at::ft_800846B0;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = r.gpr[3];
  const u32 box = r.gpr[4];
  const u32 callback = r.gpr[5];
  if (box_ground_step<self, at::mpColl_8004B21C>(cpu, gobj_user_data(cpu, gobj), r.gpr[1] + 0x24, box) == 0)
    call_back<self>(cpu, callback, gobj);
}

// The box ground step with the common fall as its outcome, so it takes no callback.
void ft_800847D0(Cpu& cpu) {
  constexpr u32 self = at::ft_800847D0;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = r.gpr[3];
  const u32 box = r.gpr[4];
  if (box_ground_step<self, at::mpColl_8004B3F0>(cpu, gobj_user_data(cpu, gobj), r.gpr[1] + 0x20, box) == 0)
    call_from<self, at::ftCo_Fall_Enter>(cpu, {gobj});
}

// The same edge choice as ft_800845B4, with the callback in r4 in place of the fall.
void ft_800848DC(Cpu& cpu) {
  constexpr u32 self = at::ft_800848DC;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 callback = cpu.regs.gpr[4];
  if (ground_step<self, at::mpColl_8004B108>(cpu, gobj_user_data(cpu, gobj)) != 0) return;
  const Edge edge = edge_choice<self>(cpu, gobj);
  // r3 is loaded again because the ground step has used it for its own calls. When the edge state
  // was taken, no callback follows.
  cpu.regs.gpr[3] = gobj;
  if (edge == Edge::fallback_first) call_pointer_from<self, 0>(cpu, callback);
  if (edge == Edge::fallback_second) call_pointer_from<self, 1>(cpu, callback);
}

// Takes two fighter records, not GObjs: r3 is the source and r4 the target. Only the embedded
// collision records are handed to the copy.
void ft_800849EC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 from = cpu.regs.gpr[3];
  const u32 to = cpu.regs.gpr[4];
  call_from<at::ft_800849EC, at::mpCopyCollData>(cpu, {coll(from), coll(to), kCopyMode});
}

void ft_80084A18(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The answer in r3 is the callee's own, passed through unchanged. The floor line is not compared
  // with kNone first, as ft_80084A80 does.
  call_from<at::ft_80084A18, at::mpLib_80054ED8>(cpu, {rt::read32(cpu, fp + coll_floor_line)});
}

// r3 is the fighter record itself and the multiplier comes back in f1. Kinds 10 and 11 get exactly
// 1.0 whatever floor they stand on; for the others f1 is what mpColl_8004CA6C leaves there.
void ft_GetGroundFrictionMultiplier(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = cpu.regs.gpr[3];
  if (rt::read32(cpu, fp + f::kind) == kKindWithoutFriction ||
      rt::read32(cpu, fp + f::kind) == kOtherKindWithoutFriction) {
    set_fpr(cpu.regs, 1, 1.0);
    return;
  }
  call_from<at::ft_GetGroundFrictionMultiplier, at::mpColl_8004CA6C>(cpu, {coll(fp)});
}

// The per-floor data groups: a block of four words and a single word each.
template <u32 Block, u32 Word>
void floor_data(Cpu& cpu, u32 flags, u32 out1, u32 out2, u32 out3, u32 spare) {
  // out2 is handed to the block call itself, so a value may already be there before the kNone
  // branch sets it to 1.
  const u32 p = call_from<at::ft_80084A80, Block>(cpu, {flags, out2});
  const u32 w = rt::read32(cpu, p);
  // The first word decides whether the group has data. With kNone the other words of out1 are not
  // written.
  if (w != kNone) {
    rt::write32(cpu, out1, w);
    // Only group 2 copies the remaining three words, so its callers need 16 bytes at out1, while 4
    // are enough for groups 0 and 1.
    if constexpr (Block == at::mpLib_80056AFC)
      for (u32 i = 1; i < 4; ++i) rt::write32(cpu, out1 + 4 * i, rt::read32(cpu, p + 4 * i));
  } else {
    rt::write32(cpu, out1, kNone);
    rt::write32(cpu, out2, 1);
  }
  // out3 is filled in both cases, from a second lookup on the same flags. The spare word only
  // gives that call somewhere to write.
  rt::write32(cpu, out3, call_from<at::ft_80084A80, Word>(cpu, {flags, spare}));
}

// Looks up data by the flags of the floor line the fighter stands on. r3 is the group, r4 the
// GObj, r5 to r7 the outputs, and r3 returns 1 when a lookup was made.
void ft_80084A80(Cpu& cpu) {
  constexpr u32 self = at::ft_80084A80;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 group = r.gpr[3];
  const u32 out1 = r.gpr[5];
  const u32 out2 = r.gpr[6];
  const u32 out3 = r.gpr[7];
  const u32 fp = gobj_user_data(cpu, r.gpr[4]);
  // In the air the answer is 0 and the outputs keep what they held, so callers must test r3 before
  // reading them. The same holds for a missing floor line below.
  if (rt::read32(cpu, fp + f::ground_or_air) != 0) {
    r.gpr[3] = 0;
    return;
  }
  const u32 line = rt::read32(cpu, fp + coll_floor_line);
  if (line == kNone) {
    r.gpr[3] = 0;
    return;
  }
  const u32 flags = call_from<self, at::mpLineGetFlags>(cpu, {line});
  // Scratch space inside this frame, valid only until the function returns.
  const u32 spare = r.gpr[1] + 0x24;
  switch (group) {
    case 0: floor_data<at::mpLib_80056A1C, at::mpLib_80056A54>(cpu, flags, out1, out2, out3, spare); break;
    case 1: floor_data<at::mpLib_80056A8C, at::mpLib_80056AC4>(cpu, flags, out1, out2, out3, spare); break;
    case 2: floor_data<at::mpLib_80056AFC, at::mpLib_80056B34>(cpu, flags, out1, out2, out3, spare); break;
    default: {
      // No group: the guest goes on with a block address no path has set.
      rt::check_unset_register(cpu);
      const u32 p = r.gpr[3];
      rt::write32(cpu, out1, rt::read32(cpu, p));
      rt::write32(cpu, out3, p);
      break;
    }
  }
  r.gpr[3] = 1;
}

template <u32 Self, u32 Group>
void floor_data_of(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Shifts the caller's four arguments up by one register to make room for the group in r3. The
  // list is built from the old register values, and r3 returns the lookup's answer.
  call_from<Self, at::ft_80084A80>(cpu, {Group, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6]});
}

void ft_80084BFC(Cpu& cpu) { floor_data_of<at::ft_80084BFC, 0>(cpu); }
void ft_80084C38(Cpu& cpu) { floor_data_of<at::ft_80084C38, 1>(cpu); }
void ft_80084C74(Cpu& cpu) { floor_data_of<at::ft_80084C74, 2>(cpu); }

// Writes the fighter's current collision box in the six-single layout that mirror_box reads: top,
// bottom, then x and y of each side. Values are copied as they stand, relative to the fighter and
// not mirrored for its facing. box needs 24 bytes.
void ft_80084CB0(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const u32 box = cpu.regs.gpr[4];
  store_f32(cpu, box + 0, f32_at(cpu, fp + coll_ecb_top_y));
  store_f32(cpu, box + 4, f32_at(cpu, fp + coll_ecb_bottom_y));
  store_f32(cpu, box + 16, f32_at(cpu, fp + coll_ecb_side_a));
  store_f32(cpu, box + 20, f32_at(cpu, fp + coll_ecb_side_a + 4));
  store_f32(cpu, box + 8, f32_at(cpu, fp + coll_ecb_side_b));
  store_f32(cpu, box + 12, f32_at(cpu, fp + coll_ecb_side_b + 4));
}

// Tests for a wall on the line between two fighters' middles. r3 and r4 are fighter records, and
// the answer is 1 when the wall check reports one.
void ft_80084CE4(Cpu& cpu) {
  constexpr u32 self = at::ft_80084CE4;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 a = r.gpr[3];
  const u32 b = r.gpr[4];
  const auto centre_y = [&](u32 fp) {
    // Top and bottom are relative to the fighter, so the middle is taken first and the height
    // added after: top 12 and bottom 2 give 7, and at y 30 the point is 37.
    const f64 mid = ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, fp + coll_ecb_top_y), f32_at(cpu, fp + coll_ecb_bottom_y)));
    return ppc::fadds(mid, f32_at(cpu, fp + f::cur_pos + 4));
  };
  const f64 ya = centre_y(a);
  const f64 xa = ppc::fadds(0.0, f32_at(cpu, a + f::cur_pos));
  const f64 yb = centre_y(b);
  const f64 xb = ppc::fadds(0.0, f32_at(cpu, b + f::cur_pos));
  set_fpr(r, 1, xa);
  set_fpr(r, 2, ya);
  set_fpr(r, 3, xb);
  set_fpr(r, 4, yb);
  u32 wall;
  // The line runs from a to b, so its direction picks the side of wall to look for. Equal x values
  // go to the left-wall check. The zeros ask for no output and the kNone pair names no line.
  if (fcmp_greater(r, xa, xb))
    wall = call_from<self, at::mpCheckRightWall>(cpu, {0, 0, 0, 0, kNone, kNone});
  else
    wall = call_from<self, at::mpCheckLeftWall>(cpu, {0, 0, 0, 0, kNone, kNone});
  r.gpr[3] = wall != 0 ? 1 : 0;
}

// One frame of falling for the velocities, with no collision step. The drift is added after either
// kind of fall.
void ft_80084DB0(Cpu& cpu) {
  constexpr u32 self = at::ft_80084DB0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Runs before the flag is read, so a fast fall that begins in this frame already takes effect in
  // it.
  call_from<self, at::ftCommon_CheckFallFast>(cpu, {fp});
  if (flag(cpu, fp, fast_fall)) {
    call_from<self, at::ftCommon_FallFast>(cpu, {fp});
  } else {
    // The ordinary fall takes gravity in f1 and the speed limit in f2; the fast fall is handed
    // only the record.
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::attr_gravity));
    set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
    call_from<self, at::ftCommon_Fall>(cpu, {fp});
  }
  call_from<self, at::ftCommon_CalcSelfAccel_Drift>(cpu, {fp});
}

// The last column names the register that carries a port's result. It has to match what the
// function leaves behind: r3 for the tests, f1 for the friction multiplier, none where callers get
// nothing back.
constexpr game::Port kPorts[] = {
    {at::ft_80081B38, ft_80081B38, rt::return_kind::none},
    {at::ft_80081C88, ft_80081C88, rt::return_kind::none},
    {at::ft_80081D0C, ft_80081D0C, rt::return_kind::r3},
    {at::ft_80081DD4, ft_80081DD4, rt::return_kind::r3},
    {at::ft_80081F2C, ft_80081F2C, rt::return_kind::r3},
    {at::ft_80082084, ft_80082084, rt::return_kind::r3},
    {at::ft_800821DC, ft_800821DC, rt::return_kind::r3},
    {at::ft_CheckGroundAndLedge, ft_CheckGroundAndLedge, rt::return_kind::r3},
    {at::ft_8008239C, ft_8008239C, rt::return_kind::r3},
    {at::ft_800824A0, ft_800824A0, rt::return_kind::r3},
    {at::ft_80082578, ft_80082578, rt::return_kind::r3},
    {at::ft_80082638, ft_80082638, rt::return_kind::r3},
    {at::ft_80082708, ft_80082708, rt::return_kind::r3},
    {at::ft_800827A0, ft_800827A0, rt::return_kind::r3},
    {at::ft_80082838, ft_80082838, rt::return_kind::r3},
    {at::ft_80082888, ft_80082888, rt::return_kind::r3},
    {at::ft_80082978, ft_80082978, rt::return_kind::r3},
    {at::ft_80082A68, ft_80082A68, rt::return_kind::r3},
    {at::ft_80082B1C, ft_80082B1C, rt::return_kind::none},
    {at::ftCo_AirCatchHit_Coll, ftCo_AirCatchHit_Coll, rt::return_kind::none},
    {at::ft_80082C74, ft_80082C74, rt::return_kind::none},
    {at::ft_80082D40, ft_80082D40, rt::return_kind::none},
    {at::ft_80082E3C, ft_80082E3C, rt::return_kind::r3},
    {at::ft_80082F28, ft_80082F28, rt::return_kind::none},
    {at::ft_80083090, ft_80083090, rt::return_kind::none},
    {at::ft_800831CC, ft_800831CC, rt::return_kind::none},
    {at::ft_80083318, ft_80083318, rt::return_kind::none},
    {at::ft_80083464, ft_80083464, rt::return_kind::none},
    {at::ft_800835B0, ft_800835B0, rt::return_kind::none},
    {at::ft_8008370C, ft_8008370C, rt::return_kind::none},
    {at::ft_80083844, ft_80083844, rt::return_kind::none},
    {at::ft_80083910, ft_80083910, rt::return_kind::none},
    {at::ft_80083A48, ft_80083A48, rt::return_kind::none},
    {at::ft_80083B68, ft_80083B68, rt::return_kind::none},
    {at::ft_80083C00, ft_80083C00, rt::return_kind::none},
    {at::ft_80083CE4, ft_80083CE4, rt::return_kind::none},
    {at::ft_80083DCC, ft_80083DCC, rt::return_kind::none},
    {at::ft_80083E64, ft_80083E64, rt::return_kind::none},
    {at::ft_80083F88, ft_80083F88, rt::return_kind::none},
    {at::ft_8008403C, ft_8008403C, rt::return_kind::none},
    {at::ft_80084104, ft_80084104, rt::return_kind::none},
    {at::ft_800841B8, ft_800841B8, rt::return_kind::none},
    {at::ft_80084280, ft_80084280, rt::return_kind::none},
    {at::ft_800843FC, ft_800843FC, rt::return_kind::none},
    {at::ft_800844EC, ft_800844EC, rt::return_kind::none},
    {at::ft_800845B4, ft_800845B4, rt::return_kind::none},
    {at::ft_800846B0, ft_800846B0, rt::return_kind::none},
    {at::ft_800847D0, ft_800847D0, rt::return_kind::none},
    {at::ft_800848DC, ft_800848DC, rt::return_kind::none},
    {at::ft_800849EC, ft_800849EC, rt::return_kind::none},
    {at::ft_80084A18, ft_80084A18, rt::return_kind::r3},
    {at::ft_GetGroundFrictionMultiplier, ft_GetGroundFrictionMultiplier, rt::return_kind::f1},
    {at::ft_80084A80, ft_80084A80, rt::return_kind::r3},
    {at::ft_80084BFC, ft_80084BFC, rt::return_kind::r3},
    {at::ft_80084C38, ft_80084C38, rt::return_kind::r3},
    {at::ft_80084C74, ft_80084C74, rt::return_kind::r3},
    {at::ft_80084CB0, ft_80084CB0, rt::return_kind::none},
    {at::ft_80084CE4, ft_80084CE4, rt::return_kind::r3},
    {at::ft_80084DB0, ft_80084DB0, rt::return_kind::none},
};
// Checked when compiling, so a port entered out of address order stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_081B
