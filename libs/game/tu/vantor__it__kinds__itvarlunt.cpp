// The beam launcher: ammunition that a charge spends by level, the level a
// charge is worth and the one the ammunition affords, the shot that pays and
// spawns the beam for the holder, and a plain throwable item's states, with
// an empty launcher removed on its first floor contact after a throw.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_floor_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/limited_use_item_steps.h"
#include "game/shared/swung_item_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itvarlunt {
namespace {

namespace at {
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_80291BE0 = 0x80291BE0;
constexpr u32 itVarlunt_Logic21_Spawned = 0x80291C98;
constexpr u32 it_80291CCC = 0x80291CCC;
constexpr u32 it_80291CF4 = 0x80291CF4;
constexpr u32 it_80291D38 = 0x80291D38;
constexpr u32 it_80291DAC = 0x80291DAC;
constexpr u32 it_80291F14 = 0x80291F14;
constexpr u32 it_80291FA8 = 0x80291FA8;
constexpr u32 it_80292030 = 0x80292030;
constexpr u32 itVarlunt_UnkMotion0_Anim = 0x80292080;
constexpr u32 itVarlunt_UnkMotion0_Phys = 0x80292088;
constexpr u32 itVarlunt_UnkMotion0_Coll = 0x8029208C;
constexpr u32 it_802920B8 = 0x802920B8;
constexpr u32 itVarlunt_UnkMotion3_Anim = 0x802920E0;
constexpr u32 itVarlunt_UnkMotion1_Phys = 0x802920E8;
constexpr u32 itVarlunt_UnkMotion3_Coll = 0x80292118;
constexpr u32 itVarlunt_Logic21_PickedUp = 0x8029215C;
constexpr u32 itVarlunt_UnkMotion2_Anim = 0x80292184;
constexpr u32 itVarlunt_UnkMotion2_Phys = 0x8029218C;
constexpr u32 itVarlunt_Logic21_Dropped = 0x80292190;
constexpr u32 itVarlunt_Logic21_Thrown = 0x802921B8;
constexpr u32 itVarlunt_UnkMotion3_Phys = 0x802921E0;
constexpr u32 itVarlunt_Logic21_DmgDealt = 0x8029222C;
constexpr u32 itVarlunt_Logic21_Clanked = 0x80292250;
constexpr u32 itVarlunt_Logic21_HitShield = 0x80292274;
constexpr u32 itVarlunt_Logic21_Reflected = 0x80292298;
constexpr u32 itVarlunt_Logic21_ShieldBounced = 0x802922B8;
constexpr u32 itVarlunt_Logic21_EnteredAir = 0x802922D8;
constexpr u32 itVarlunt_UnkMotion4_Anim = 0x80292300;
constexpr u32 itVarlunt_UnkMotion4_Phys = 0x80292308;
constexpr u32 itVarlunt_UnkMotion4_Coll = 0x8029230C;
constexpr u32 itVarlunt_Logic21_EvtUnk = 0x80292340;
constexpr u32 it_80298DEC = 0x80298DEC;
}  // namespace at

// The launcher's attribute block (kind data +4).
namespace attr {
constexpr u32 threshold = 0x04;     // s32: a charge not above it is level 0
constexpr u32 level_bound = 0x08;   // s32: from 8 times it on, level 9
constexpr u32 costs = 0x0C;         // 10 x f32, the ammunition of levels 0..9
constexpr u32 firing_point = 0x34;  // 3 x f32
}  // namespace attr

constexpr u32 kLauncherKind = 21;
constexpr i32 kTopLevel = 9;
constexpr i32 kEmpty = -1;

// Where each conversion's image lies in its function's frame.
constexpr u32 kCostFrame = 32, kCostSlot = 24;
constexpr u32 kAffordFrame = 72, kAffordSlot = 64;
constexpr u32 kPayFrame = 48, kPaySlot = 40;
constexpr u32 kShotFrame = 64;

u32 attrs_of(Cpu& cpu, u32 gobj) { return item::kind_attrs(cpu, gobj_user_data(cpu, gobj)); }

// The level a charge is worth: 0 up to the threshold, then an eighth of the
// charge, 9 from eight times the bound on (signed compares, the shift wraps).
i32 level_of(Cpu& cpu, u32 attrs, i32 charge) {
  if (charge <= i32(word(cpu, attrs + attr::threshold))) return 0;
  if (charge < i32(word(cpu, attrs + attr::level_bound) << 3)) return charge / 8;
  return kTopLevel;
}

// The cost of level n: its f32 through fctiwz, the image out to the frame
// slot and its low word read back.
i32 level_cost(Cpu& cpu, u32 attrs, i32 n, u32 slot) {
  const u32 image_at = cpu.regs.gpr[1] + slot;
  rt::write64(cpu, image_at, ppc::bits_of(ppc::fctiwz(f32_at(cpu, attrs + attr::costs + 4 * u32(n)))));
  return i32(word(cpu, image_at + 4));
}

bool is_level(i32 n) { return n >= 0 && n <= kTopLevel; }

// The ammunition lowered by k, never left below 0.
void pay(Cpu& cpu, u32 ip, i32 k) {
  set_word(cpu, ip + item::uses_left, word(cpu, ip + item::uses_left) - u32(k));
  if (i32(word(cpu, ip + item::uses_left)) < 0) set_word(cpu, ip + item::uses_left, 0);
}

void it_80291BE0(Cpu& cpu) { swung_item::spawn<at::it_80292030>(cpu, kLauncherKind, swung_item::DepthZeroed::nowhere); }

void it_80291CF4(Cpu& cpu) {
  const u32 attrs = attrs_of(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = u32(level_of(cpu, attrs, i32(cpu.regs.gpr[4])));
}

// A level outside 0..9 leaves r3 as it came (the GObj).
void it_80291D38(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kCostFrame);
  const i32 n = i32(cpu.regs.gpr[4]);
  if (is_level(n)) cpu.regs.gpr[3] = u32(level_cost(cpu, attrs_of(cpu, cpu.regs.gpr[3]), n, kCostSlot));
}

// The charge's level when the ammunition covers its cost; otherwise, going
// down, the first level whose cost the ammunition equals, or the one above
// the first it exceeds; -1 when empty. Where no level answers, r3 stays the
// GObj it came as.
void it_80291DAC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAffordFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), attrs = item::kind_attrs(cpu, ip);
  if (i32(word(cpu, ip + item::uses_left)) <= 0) {
    cpu.regs.gpr[3] = u32(kEmpty);
    return;
  }
  const i32 n = level_of(cpu, attrs, i32(cpu.regs.gpr[4]));
  const i32 k = level_cost(cpu, attrs, n, kAffordSlot);
  const u32 a = word(cpu, ip + item::uses_left);
  if (i32(a - u32(k)) >= 0) {
    cpu.regs.gpr[3] = u32(n);
    return;
  }
  for (i32 i = n; i >= 1; --i) {
    const i32 ki = level_cost(cpu, attrs, i, kAffordSlot);
    if (a == u32(ki)) {
      cpu.regs.gpr[3] = u32(i);
      return;
    }
    if (i32(a - u32(ki)) > 0) {
      cpu.regs.gpr[3] = u32(i + 1);
      return;
    }
  }
}

// A level outside 0..9 costs the level itself.
void it_80291F14(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kPayFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const i32 n = i32(cpu.regs.gpr[4]);
  pay(cpu, ip, is_level(n) ? level_cost(cpu, item::kind_attrs(cpu, ip), n, kPaySlot) : n);
}

void it_80291FA8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kShotFrame);
  const u32 gobj = cpu.regs.gpr[3], position = cpu.regs.gpr[4], level = cpu.regs.gpr[5];
  const f64 facing = cpu.regs.fpr[1].ps0;
  const u32 ip = gobj_user_data(cpu, gobj);
  const i32 k = i32(call_from<kBody, at::it_80291D38>(cpu, {gobj, level}));
  pay(cpu, ip, k);
  set_args(cpu, {word(cpu, ip + item::owner), position, level});
  cpu.regs.fpr[1].ps0 = facing;
  call_through(cpu, at::it_80298DEC, 3);
}

namespace rk = rt::return_kind;
namespace ik = item_kind;
namespace lu = limited_use;

constexpr Port kPorts[] = {
    {at::it_80291BE0, it_80291BE0, rk::r3},
    {at::itVarlunt_Logic21_Spawned, lu::spawned<at::it_802920B8>, rk::none},
    {at::it_80291CCC, lu::copy_attr_vector<attr::firing_point>, rk::none},
    {at::it_80291CF4, it_80291CF4, rk::r3},
    {at::it_80291D38, it_80291D38, rk::r3},
    {at::it_80291DAC, it_80291DAC, rk::r3},
    {at::it_80291F14, it_80291F14, rk::none},
    {at::it_80291FA8, it_80291FA8, rk::none},
    {at::it_80292030, item_kind::rest_from_stop, rk::none},
    {at::itVarlunt_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itVarlunt_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itVarlunt_UnkMotion0_Coll, ik::step_then<at::it_8026D62C, at::it_802920B8>, rk::r3},
    {at::it_802920B8, ik::enter_fall, rk::none},
    {at::itVarlunt_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itVarlunt_UnkMotion1_Phys, ik::gravity, rk::none},
    {at::itVarlunt_UnkMotion3_Coll, item_floor::air_step_while_uses_left<at::it_80292030>, rk::r3},
    {at::itVarlunt_Logic21_PickedUp, ik::enter_state<2, 2>, rk::none},
    {at::itVarlunt_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itVarlunt_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::itVarlunt_Logic21_Dropped, ik::enter_state<3, 6>, rk::none},
    {at::itVarlunt_Logic21_Thrown, ik::enter_state<3, 6>, rk::none},
    {at::itVarlunt_UnkMotion3_Phys, item_shared::flight_physics, rk::none},
    {at::itVarlunt_Logic21_DmgDealt, item_shared::clank, rk::r3},
    {at::itVarlunt_Logic21_Clanked, item_shared::clank, rk::r3},
    {at::itVarlunt_Logic21_HitShield, item_shared::clank, rk::r3},
    {at::itVarlunt_Logic21_Reflected, item_shared::reflected, rk::r3},
    {at::itVarlunt_Logic21_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itVarlunt_Logic21_EnteredAir, item_shared::entered_air, rk::none},
    {at::itVarlunt_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itVarlunt_UnkMotion4_Phys, rt::empty_port, rk::none},
    {at::itVarlunt_UnkMotion4_Coll, ik::step_then<at::it_8026E8C4, at::it_80292030, at::it_802920B8>, rk::r3},
    {at::itVarlunt_Logic21_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itvarlunt
