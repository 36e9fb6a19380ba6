// The Quoggle's stone: made at the Quoggle's mouth and launched in an arc
// toward the nearest opponent; the first touch of the stage breaks its
// flight (with a sound), and it drops until its next contact.
#include "game/block.h"
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/call_blocks.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/walking_enemy_callbacks.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_it_kinds_itquogglestone {
namespace {

namespace at {
constexpr u32 ftLib_FindNearestOpponent = 0x8008627C;
constexpr u32 ftLib_GetCameraBonePos = 0x800866DC;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026BB88 = 0x8026BB88;
constexpr u32 it_8026DAA8 = 0x8026DAA8;
constexpr u32 it_8026DFB0 = 0x8026DFB0;
constexpr u32 it_80273030 = 0x80273030;
constexpr u32 it_80275474 = 0x80275474;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_8027781C = 0x8027781C;
constexpr u32 itQuogglestone_802E878C = 0x802E878C;
constexpr u32 itQuogglestone_Logic4_DmgDealt = 0x802E87D8;
constexpr u32 itQuogglestone_Logic4_Clanked = 0x802E87E0;
constexpr u32 itQuogglestone_Logic4_HitShield = 0x802E87E8;
constexpr u32 itQuogglestone_Logic4_Absorbed = 0x802E87F0;
constexpr u32 itQuogglestone_Logic4_Reflected = 0x802E87F8;
constexpr u32 itQuogglestone_Logic4_ShieldBounced = 0x802E881C;
constexpr u32 itQuogglestone_802E883C = 0x802E883C;
constexpr u32 itQuogglestone_UnkMotion0_Anim = 0x802E8864;
constexpr u32 itQuogglestone_UnkMotion0_Phys = 0x802E8898;
constexpr u32 itQuogglestone_UnkMotion0_Coll = 0x802E889C;
constexpr u32 itQuogglestone_802E890C = 0x802E890C;
constexpr u32 itQuogglestone_UnkMotion1_Anim = 0x802E896C;
constexpr u32 itQuogglestone_UnkMotion1_Phys = 0x802E8974;
constexpr u32 itQuogglestone_UnkMotion1_Coll = 0x802E8990;
constexpr u32 itQuogglestone_802E89B0 = 0x802E89B0;
constexpr u32 it_802E89D0 = 0x802E89D0;
constexpr u32 it_802E8ADC = 0x802E8ADC;
constexpr u32 TUL_Randf = 0x80380528;
// The unit's constants (r2-relative game data).
constexpr u32 kZero = 0x804DD838;
constexpr u32 kArcFactor = 0x804DD83C;
constexpr u32 kHeightDivisor = 0x804DD840;
}  // namespace at

namespace it = item;

constexpr u32 kKind = 47;
constexpr u32 kFlight = 0, kDropping = 1;
constexpr u32 kContactBits = 0xF, kFloorContact = 0x1;
constexpr u32 kTouchSound = 0x138, kVolume = 0x7F, kPan = 0x40;

// The creation's frame and its descriptor; the aim's frame, its saved
// registers (f29-f31 and r31) and the target point.
constexpr u32 kSpawnFrame = 152, kDesc = 0x20;
constexpr u32 kAimFrame = 80, kAimFprTop = 72, kAimGprSlot = 52, kTarget = 36;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

void itQuogglestone_802E878C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  set_word(cpu, ip + it::landing_guard, 0);
  set_flag(cpu, ip, it::grabbable, false);
  call_from<kBody, at::it_80275474>(cpu, {gobj});
  call_from<kBody, at::itQuogglestone_802E883C>(cpu, {gobj});
}

// The flight's gravity with the fall-speed limit.
void itQuogglestone_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  item_shared::fall_by_attributes(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 0;
}

// Any stage contact turns the stone off the surface (a floor contact also
// sets it on the floor first) and breaks its flight.
void itQuogglestone_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 contact = call_from<kBody, at::it_8026DAA8>(cpu, {gobj});
  if ((contact & kContactBits) != 0) {
    call_from<kBody, at::it_8027781C>(cpu, {gobj});
    if ((contact & kFloorContact) != 0) call_from<kBody, at::it_802762B0>(cpu, {ip});
    call_from<kBody, at::itQuogglestone_802E890C>(cpu, {gobj});
  }
  cpu.regs.gpr[3] = 0;
}

void itQuogglestone_802E890C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kDropping, 2});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kTouchSound, kVolume, kPan});
}

// The launch, block by block after its calls: the speed along the facing,
// and a rise that reaches the nearest opponent's camera point in an arc,
// corrected at random by the height between them and kept between the
// lowest (f30) and highest (f31) rise. Speed in f29, the item in r31.
void it_802E89D0(Cpu& cpu) {
  namespace cb = call_blocks;
  constexpr u32 self = at::it_802E89D0;
  rt::Regs& r = cpu.regs;
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, kAimFrame, 29, kAimFprTop, 31, kAimGprSlot);
  r.fpr[29].ps0 = r.fpr[1].ps0;
  r.fpr[30].ps0 = r.fpr[2].ps0;
  r.fpr[31].ps0 = r.fpr[3].ps0;
  r.gpr[31] = item_of(cpu, r.gpr[3]);
  const auto vel_y = [&] { return r.gpr[31] + it::vel + 4; };

  store_f32(cpu, r.gpr[31] + it::vel, ppc::fmuls(r.fpr[29].ps0, f32_at(cpu, r.gpr[31] + it::facing)));
  store_f32(cpu, r.gpr[31] + it::vel + 8, sda2_f32(cpu, at::kZero));
  u32 pc = cb::call_then<self, at::ftLib_FindNearestOpponent>(cpu, {r.gpr[31] + it::pos, 0});
  while (pc != 0) {
    if (pc == cb::after<self, at::ftLib_FindNearestOpponent>(cpu)) {
      if (r.gpr[3] == 0) {
        store_f32(cpu, vel_y(), sda2_f32(cpu, at::kZero));
        pc = 0;
      } else {
        pc = cb::call_then<self, at::ftLib_GetCameraBonePos>(cpu, {r.gpr[3], r.gpr[1] + kTarget});
      }
    } else if (pc == cb::after<self, at::ftLib_GetCameraBonePos>(cpu)) {
      const u32 ip = r.gpr[31];
      f64 dx = ppc::fsubs(f32_at(cpu, ip + it::pos), f32_at(cpu, r.gpr[1] + kTarget));
      if (fcmp_less(r, dx, sda2_f32(cpu, at::kZero))) dx = ppc::fneg(dx);
      const f64 t = ppc::fdivs(dx, r.fpr[29].ps0);
      r.gpr[3] = word(cpu, ip + it::attrs);
      const f64 g = f32_at(cpu, r.gpr[3] + item_attrs::gravity);
      const f64 arc = ppc::fmuls(ppc::fmuls(g, ppc::fmuls(t, t)), sda2_f32(cpu, at::kArcFactor));
      store_f32(cpu, vel_y(), ppc::fdivs(arc, t));
      pc = cb::call_then<self, at::TUL_Randf>(cpu, {});
    } else if (pc == cb::after<self, at::TUL_Randf>(cpu)) {
      const u32 ip = r.gpr[31];
      const f64 dy = ppc::fsubs(f32_at(cpu, r.gpr[1] + kTarget + 4), f32_at(cpu, ip + it::pos + 4));
      const f64 share = ppc::fdivs(dy, sda2_f32(cpu, at::kHeightDivisor));
      store_f32(cpu, vel_y(), ppc::fmadds(share, r.fpr[1].ps0, f32_at(cpu, vel_y())));
      if (fcmp_greater(r, f32_at(cpu, vel_y()), r.fpr[31].ps0)) store_f32(cpu, vel_y(), r.fpr[31].ps0);
      if (fcmp_less(r, f32_at(cpu, vel_y()), r.fpr[30].ps0)) store_f32(cpu, vel_y(), r.fpr[30].ps0);
      pc = 0;
    } else {
      no_block("it_802E89D0", pc);
    }
  }
  leave_float_saved_frame(cpu, frame);
}

// The stone's descriptor in the frame (kind 47 at the start point in the
// plane z = 0, the Quoggle as its second owner, the facing from r5), the
// item made, and for a made stone its launch with f1-f3.
void it_802E8ADC(Cpu& cpu) {
  constexpr u32 self = at::it_802E8ADC;
  namespace d = item_spawn_desc;
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], start = r.gpr[4], dir = r.gpr[5];
  const f64 speed = r.fpr[1].ps0, lowest = r.fpr[2].ps0, highest = r.fpr[3].ps0;
  const u32 desc = r.gpr[1] + kDesc;
  projectile_spawn::fill_kind_and_start(cpu, desc, kKind, start, projectile_spawn::StartZ::zeroed);
  call_from<kBody, at::it_8026BB88>(cpu, {gobj, desc + d::x14});
  store_f32(cpu, desc + d::facing, ppc::frsp(int_to_float<self>(cpu, 0, dir, true)));
  rt::write16(cpu, desc + d::spawn_arg, 0);
  set_word(cpu, desc + d::owner, 0);
  set_word(cpu, desc + d::x04, gobj);
  rt::write8(cpu, desc + d::x44, u8(rt::read8(cpu, desc + d::x44) | 0x80));
  set_word(cpu, desc + d::hit_group, 0);
  const u32 stone = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (stone != 0) call_with_floats(cpu, at::it_802E89D0, {stone}, {speed, lowest, highest});
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

// The hits that end the stone (dealt, clanked, on a shield, absorbed) all
// return 1; the reflection, the state entry, the dropping physics and its
// collision are shapes many kinds share.
constexpr Port kPorts[] = {
    {at::itQuogglestone_802E878C, itQuogglestone_802E878C, rk::none},
    {at::itQuogglestone_Logic4_DmgDealt, rt::return_one_port, rk::r3},
    {at::itQuogglestone_Logic4_Clanked, rt::return_one_port, rk::r3},
    {at::itQuogglestone_Logic4_HitShield, rt::return_one_port, rk::r3},
    {at::itQuogglestone_Logic4_Absorbed, rt::return_one_port, rk::r3},
    {at::itQuogglestone_Logic4_Reflected, ik::step_then<at::it_80273030>, rk::r3},
    {at::itQuogglestone_Logic4_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itQuogglestone_802E883C, ik::enter_state<kFlight, 2>, rk::none},
    {at::itQuogglestone_UnkMotion0_Anim, itQuogglestone_UnkMotion0_Anim, rk::r3},
    {at::itQuogglestone_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itQuogglestone_UnkMotion0_Coll, itQuogglestone_UnkMotion0_Coll, rk::r3},
    {at::itQuogglestone_802E890C, itQuogglestone_802E890C, rk::none},
    {at::itQuogglestone_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itQuogglestone_UnkMotion1_Phys, walking_enemy::gravity, rk::none},
    {at::itQuogglestone_UnkMotion1_Coll, ik::pass_on<at::it_8026DFB0>, rk::r3},
    {at::itQuogglestone_802E89B0, item_shared::evt_unk, rk::none},
    {at::it_802E89D0, it_802E89D0, rk::none},
    {at::it_802E8ADC, it_802E8ADC, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itquogglestone
