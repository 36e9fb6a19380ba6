// The end of the copying fighter's inhale: a caught item let go and removed,
// and the object it spits out, which slows by a fixed amount of speed per
// frame and ends when its life runs out or it meets the stage.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/fighter_held_item_end.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_state_off_floor.h"
#include "game/shared/record_launched_spawn.h"
#include "game/shared/square_root.h"

namespace korv::game::tu::u_vantor_it_kinds_it_2F28 {
namespace {

namespace at {
constexpr u32 it_8026DFB0 = 0x8026DFB0;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802758D4 = 0x802758D4;
constexpr u32 it_802F28C8 = 0x802F28C8;
constexpr u32 it_802F295C = 0x802F295C;
constexpr u32 it_802F2A58 = 0x802F2A58;
constexpr u32 it_2F28_UnkMotion0_Anim = 0x802F2AB0;
constexpr u32 it_2F28_UnkMotion0_Phys = 0x802F2AE8;
constexpr u32 it_2F28_UnkMotion0_Coll = 0x802F2BA8;
constexpr u32 it_802F2BDC = 0x802F2BDC;
}  // namespace at

namespace it = item;

// The spit record the fighter fills on its stack.
namespace spit {
constexpr u32 pos = 0x00;       // Vec3; z unused
constexpr u32 vel = 0x0C;       // Vec3
constexpr u32 life = 0x18;      // f32 frames
constexpr u32 slowdown = 0x1C;  // f32, speed lost per frame
}  // namespace spit

constexpr u32 kSlowdown = 0xDD4;  // f32, the spat object's own variable

constexpr u32 kSpatKind = 53, kFlying = 0;
constexpr u32 kReleaseFrame = 48, kSpawnFrame = 120, kSpawnDesc = 0x18, kSlowFrame = 24;

void it_802F28C8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kReleaseFrame);
  const u32 gobj = cpu.regs.gpr[3];
  fighter_held_item::end_held_item(cpu, gobj, gobj_user_data(cpu, gobj), cpu.regs.gpr[4], cpu.regs.fpr[1].ps0);
}

void it_802F295C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const u32 record = cpu.regs.gpr[4];
  const u32 fighter = cpu.regs.gpr[3], d = cpu.regs.gpr[1] + kSpawnDesc;
  const u32 gobj =
      record_launched_spawn::fill_and_create(cpu, d, kSpatKind, record + spit::pos, -1.0, record + spit::vel, fighter);
  if (gobj == 0) {
    set_fpr(cpu.regs, 1, 0.0);
    return;
  }
  rt::write32(cpu, gobj_user_data(cpu, gobj) + kSlowdown, rt::read32(cpu, record + spit::slowdown));
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, record + spit::life)});
  call_from<kBody, at::it_802F2A58>(cpu, {gobj});
  call_from<kBody, at::it_802758D4>(cpu, {gobj});
}

// The speed lowered by the slowdown, the direction kept; a speed no larger
// than the slowdown stops the x motion only.
void slow_down(Cpu& cpu, u32 ip) {
  const f64 vx = f32_at(cpu, ip + it::vel), vy = f32_at(cpu, ip + it::vel + 4);
  const f64 speed = guest_sqrtf(ppc::fadds(ppc::fmuls(vx, vx), ppc::fmuls(vy, vy)));
  if (!fcmp_greater(cpu.regs, speed, f32_at(cpu, ip + kSlowdown))) {
    store_f32(cpu, ip + it::vel, 0.0);
    return;
  }
  store_f32(cpu, ip + it::vel, ppc::fdivs(ppc::fmuls(vx, ppc::fsubs(speed, f32_at(cpu, ip + kSlowdown))), speed));
  const f64 y = f32_at(cpu, ip + it::vel + 4);
  store_f32(cpu, ip + it::vel + 4, ppc::fdivs(ppc::fmuls(y, ppc::fsubs(speed, f32_at(cpu, ip + kSlowdown))), speed));
}

void it_2F28_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSlowFrame);
  slow_down(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]));
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802F28C8, it_802F28C8, rk::none},
    {at::it_802F295C, it_802F295C, rk::f1},
    {at::it_802F2A58, item_kind::enter_state_off_floor<kFlying>, rk::none},
    {at::it_2F28_UnkMotion0_Anim, item_kind::lifetime_step, rk::r3},
    {at::it_2F28_UnkMotion0_Phys, it_2F28_UnkMotion0_Phys, rk::none},
    {at::it_2F28_UnkMotion0_Coll, item_kind::ends_on_contact<at::it_8026DFB0>, rk::r3},
    {at::it_802F2BDC, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_it_2F28
