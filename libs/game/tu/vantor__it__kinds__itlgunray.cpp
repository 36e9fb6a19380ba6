// The light gun's ray: its spawn to the right or the left, the straight-beam
// flight, the stage test that ends it at the hit point, and the reflection
// that turns it back at the reflector's speed.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/straight_beam.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itlgunray {
namespace {

namespace at {
// Guest addresses. Some are only called from here, others are the entry points registered in
// kPorts, and it_802982AC is both: the spawn reaches it through its address, not through the C++
// function.
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_80298168 = 0x80298168;
constexpr u32 it_802982AC = 0x802982AC;
constexpr u32 itLgunray_UnkMotion0_Anim = 0x80298300;
constexpr u32 itLgunray_UnkMotion0_Phys = 0x802985D8;
constexpr u32 itLgunray_UnkMotion0_Coll = 0x802985F8;
constexpr u32 itLGunRay_Logic35_DmgDealt = 0x80298634;
constexpr u32 itLGunRay_Logic35_Clanked = 0x8029863C;
constexpr u32 itLGunRay_Logic35_HitShield = 0x80298644;
constexpr u32 itLGunRay_Logic35_Absorbed = 0x8029864C;
constexpr u32 itLGunRay_Logic35_Reflected = 0x80298654;
constexpr u32 itLGunRay_Logic35_ShieldBounced = 0x80298828;
constexpr u32 itLGunRay_Logic35_EvtUnk = 0x802988C4;
constexpr u32 it_8029C4D4 = 0x8029C4D4;
}  // namespace at

namespace beam = straight_beam;

// The ray's attribute block (kind data +4).
namespace attr {
constexpr u32 speed = 0x0;       // f32
constexpr u32 lifetime = 0x4;    // f32
constexpr u32 max_length = 0x8;  // f32
}  // namespace attr

// Shared by the animation and the reflection. The last member is the byte offset of the maximum
// length within the attribute block, not the length itself.
constexpr beam::BeamKind kRay{{0x804D5300, 0x804D5308, 0x803F6508}, 7.0, attr::max_length};

constexpr u32 kRayKind = 35;
// Guest stack frame sizes and, for the spawn, the descriptor's offset in its frame: 0x80 - 0x18
// leaves 0x68 bytes for it.
constexpr u32 kSpawnFrame = 0x80, kDesc = 0x18;
constexpr u32 kSetupFrame = 0x20;
constexpr u32 kReflectFrame = 0x28;
// The single nearest to pi: the angle of a ray fired to the left.
constexpr f64 kLeftAngle = 3.1415927410125732;

// Takes the owner in r3, the start position in r4 and the facing in f1, all read before the first
// call can overwrite those registers. The set-up runs before the ray's own variables are stored,
// so the values written here are the ones that stand.
void it_80298168(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const u32 owner = cpu.regs.gpr[3], start = cpu.regs.gpr[4];
  const f64 facing = cpu.regs.fpr[1].ps0;
  const u32 desc = cpu.regs.gpr[1] + kDesc;
  projectile_spawn::fill_head(cpu, desc, kRayKind, start, projectile_spawn::StartZ::zeroed, owner);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing, owner);
  // A zero object means nothing was created, so there is no record to fill in.
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_802982AC>(cpu, {gobj, owner, word(cpu, ip + item::item_data)});
  store_f32(cpu, ip + beam::var::length, 0.0);
  // The comparison is exact: a facing of 1.0 gives angle 0, and any other value, such as -1.0,
  // gives the left angle.
  const bool right = fcmp_equal(cpu.regs, f32_at(cpu, ip + item::facing), 1.0);
  store_f32(cpu, ip + beam::var::angle, right ? 0.0 : kLeftAngle);
  store_f32(cpu, ip + beam::var::speed, f32_at(cpu, attrs + attr::speed));
  rt::guest_memmove(cpu, ip + beam::var::prev_pos, desc + item_spawn_desc::x14, 12);
  // The direction lives in the sign of the velocity, while the stored beam speed stays unsigned.
  // With speed 4.0 and facing -1.0 the velocity is -4.0 and the beam speed 4.0.
  store_f32(cpu, ip + item::vel, ppc::fmuls(f32_at(cpu, attrs + attr::speed), f32_at(cpu, ip + item::facing)));
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
}

void it_802982AC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSetupFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 attrs = item::kind_attrs(cpu, gobj_user_data(cpu, gobj));
  // The lifetime travels as a float argument, apart from the object in r3.
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::lifetime)});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
}

void itLgunray_UnkMotion0_Anim(Cpu& cpu) { beam::animate(cpu, kRay); }

// The blaster laser's stage test of the path flown this frame; a hit ends
// the ray at the hit point.
void itLgunray_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 hit = call_from<kBody, at::it_8029C4D4>(cpu, {gobj, ip + item::coll});
  // Any nonzero result becomes exactly 1, the value that ends the ray; 0 lets it fly on.
  cpu.regs.gpr[3] = hit != 0 ? 1 : 0;
}

// Leaves r3 as end_reflection sets it, since the port's result is read from there.
void itLGunRay_Logic35_Reflected(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kReflectFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  store_f32(cpu, ip + item::facing, ppc::fneg(f32_at(cpu, ip + item::facing)));
  // Uses the facing just negated, so the flip must come first. A ray that flew left (-1.0) now
  // faces 1.0 and turns to about +1.5708; one that flew right turns to about -1.5708.
  const f64 turn = ppc::frsp(ppc::fmul(ppc::fdiv(beam::kPi, 2.0), f32_at(cpu, ip + item::facing)));
  jobj_set_rotation_y<kBody, 0, 0>(cpu, kRay.texts, joint, turn);
  // Scales the current speed, not the attribute, so repeated reflections compound: 4.0 with a
  // factor of 1.5 becomes 6.0, then 9.0.
  store_f32(cpu, ip + beam::var::speed, ppc::fmuls(f32_at(cpu, ip + beam::var::speed), f32_at(cpu, ip + item::xC70)));
  beam::end_reflection(cpu, kRay, ip, joint);
}

namespace rk = rt::return_kind;

// Each row ties a guest address to its host function and says whether a result is returned in r3.
// Damage dealt, clank, shield hit and absorption share one port that returns 1.
constexpr Port kPorts[] = {
    {at::it_80298168, it_80298168, rk::none},
    {at::it_802982AC, it_802982AC, rk::none},
    {at::itLgunray_UnkMotion0_Anim, itLgunray_UnkMotion0_Anim, rk::r3},
    {at::itLgunray_UnkMotion0_Phys, beam::record_position, rk::none},
    {at::itLgunray_UnkMotion0_Coll, itLgunray_UnkMotion0_Coll, rk::r3},
    {at::itLGunRay_Logic35_DmgDealt, rt::return_one_port, rk::r3},
    {at::itLGunRay_Logic35_Clanked, rt::return_one_port, rk::r3},
    {at::itLGunRay_Logic35_HitShield, rt::return_one_port, rk::r3},
    {at::itLGunRay_Logic35_Absorbed, rt::return_one_port, rk::r3},
    {at::itLGunRay_Logic35_Reflected, itLGunRay_Logic35_Reflected, rk::r3},
    {at::itLGunRay_Logic35_ShieldBounced, beam::shield_bounced, rk::r3},
    {at::itLGunRay_Logic35_EvtUnk, item_shared::evt_unk, rk::none},
};
// Stops the build if a row is out of address order, so a new row goes at its address's place, not
// at the end.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlgunray
