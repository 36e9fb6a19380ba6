// The stage library: small questions about the stage (prepared materials,
// the first stage positions, the walking-enemy value, the stage's movement,
// points inside fighter and item boxes) and forwarded joint-chain calls.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/stage_info.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gr_grlib {
namespace {

namespace at {
constexpr u32 lb_8000FD18 = 0x8000FD18;
constexpr u32 lb_8000FD48 = 0x8000FD48;
constexpr u32 lb_8001044C = 0x8001044C;
constexpr u32 lb_80011710 = 0x80011710;
constexpr u32 grLib_801C96E8 = 0x801C96E8;
constexpr u32 grLib_801C9A10 = 0x801C9A10;
constexpr u32 grLib_801C9A70 = 0x801C9A70;
constexpr u32 grLib_801C9B20 = 0x801C9B20;
constexpr u32 grLib_801C9B6C = 0x801C9B6C;
constexpr u32 grLib_801C9B8C = 0x801C9B8C;
constexpr u32 grLib_801C9E40 = 0x801C9E40;
constexpr u32 grLib_801C9E50 = 0x801C9E50;
constexpr u32 grLib_801C9E60 = 0x801C9E60;
constexpr u32 grLib_801C9EE8 = 0x801C9EE8;
constexpr u32 Ground_801C2D24 = 0x801C2D24;
constexpr u32 grTremlow_801EF7D8 = 0x801EF7D8;
constexpr u32 grKrossik_801FA728 = 0x801FA728;
constexpr u32 grGildwater_80201918 = 0x80201918;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 __assert = 0x80388220;
constexpr u32 grLib_8049EF58 = 0x8049EF58;  // the first four stage positions
constexpr u32 lbl_804D4570 = 0x804D4570;    // the unit's file name
constexpr u32 lbl_804D4578 = 0x804D4578;    // the failed condition
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace si = stage_info;
constexpr u32 kTablePositions = 4;
constexpr u32 kTableAssertLine = 290;
constexpr u32 kFighterLink = 0x20;
constexpr u32 kItemLink = 0x24;
constexpr u32 kFighterCollData = 0x6F0;
constexpr u32 kItemCollData = 0x378;
constexpr u32 kUnboxedItemKind = 160;
constexpr u32 material_prepared_bit = 4;

// CollData: position and the environment box's points relative to it.
constexpr u32 coll_pos_x = 0x04;
constexpr u32 coll_pos_y = 0x08;
constexpr u32 ecb_top_y = 0xA8;
constexpr u32 ecb_bottom_y = 0xB0;
constexpr u32 ecb_right_x = 0xB4;
constexpr u32 ecb_left_x = 0xBC;

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }

void grLib_801C96E8(Cpu& cpu) {
  const u32 record = rt::read32(cpu, r3(cpu) + tul_gobj::user_data);
  r3(cpu) = u32(rt::read_bits(cpu, record, ground::draw_flags, material_prepared_bit, 1, false));
}

void grLib_801C9A10(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  for (u32 i = 0; i < kTablePositions; ++i)
    call_args<kBody, at::Ground_801C2D24>(cpu, i, at::grLib_8049EF58 + 12 * i);
  r3(cpu) = at::grLib_8049EF58;
}

void grLib_801C9A70(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 index = r3(cpu), out = cpu.regs.gpr[4];
  if (index >= kTablePositions) {
    call_args<kBody, at::__assert>(cpu, at::lbl_804D4570, kTableAssertLine, at::lbl_804D4578);
    return;
  }
  for (u32 i = 0; i < 12; ++i) rt::write8(cpu, out + i, rt::read8(cpu, at::grLib_8049EF58 + 12 * index + i));
}

void grLib_801C9B20(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  save_gpr(cpu, 31, 28);
  save_gpr(cpu, 30, 24);
  r.gpr[31] = r.gpr[5];
  r.gpr[30] = r.gpr[4];
  call_args<kBody, at::lb_8000FD48>(cpu, r.gpr[3], r.gpr[31], rt::read32(cpu, r.gpr[30] + 4));
  call_args<kBody, at::lb_80011710>(cpu, r.gpr[30], r.gpr[31]);
  restore_gpr(cpu, 30, 24);
  restore_gpr(cpu, 31, 28);
}

void grLib_801C9B6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::lb_8000FD18>(cpu);
}

void grLib_801C9B8C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.fpr[1].ps0 = 0.0;
  call_args<kBody, at::lb_8001044C>(cpu, r3(cpu), 0, 0, 0, 0, 0, 0);
}

void grLib_801C9E40(Cpu& cpu) { r3(cpu) = u32(i32(i16(rt::read16(cpu, si::at(si::walker_value))))); }
void grLib_801C9E50(Cpu& cpu) { rt::write16(cpu, si::at(si::walker_value), u16(r3(cpu))); }

// The movement of the current stage, for the three stages that move.
void grLib_801C9E60(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 out = r3(cpu);
  const u32 stage = rt::read32(cpu, si::at(si::stage_id));
  u32 mover = 0;
  if (stage == 22) mover = at::grKrossik_801FA728;
  else if (stage == 19) mover = at::grTremlow_801EF7D8;
  else if (stage == 3) mover = at::grGildwater_80201918;
  if (mover == 0) {
    for (const u32 offset : {8u, 4u, 0u}) rt::write32(cpu, out + offset, 0);
    r3(cpu) = 0;
    return;
  }
  call_through(cpu, mover, 1);
  r3(cpu) = 1;
}

// Whether the point is within the collision box, widened by the margin,
// on y first and then on x.
bool ecb_box_contains(Cpu& cpu, u32 c, u32 p, f64 margin) {
  const auto within = [&](u32 hi, u32 lo, u32 centre_of, u32 point, bool hi_first) {
    const f64 a = f32_at(cpu, c + hi), b = f32_at(cpu, c + lo);
    const f64 half = ppc::fmadds(0.5, ppc::fsubs(a, b), margin);
    const f64 sum = hi_first ? ppc::fadds(a, b) : ppc::fadds(b, a);
    const f64 centre = ppc::fmadds(0.5, sum, f32_at(cpu, c + centre_of));
    const f64 d = ppc::fsubs(centre, f32_at(cpu, p + point));
    ppc::fcmp(cpu.regs, 0, ppc::fabs(d), half);
    return !(ppc::fabs(d) > half);
  };
  if (!within(ecb_top_y, ecb_bottom_y, coll_pos_y, 4, true)) return false;
  return within(ecb_right_x, ecb_left_x, coll_pos_x, 0, false);
}

void grLib_801C9EE8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 p = r3(cpu);
  const f64 margin = cpu.regs.fpr[1].ps0;
  for (u32 g = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + kFighterLink); g != 0;
       g = rt::read32(cpu, g + tul_gobj::p_next)) {
    if (ecb_box_contains(cpu, rt::read32(cpu, g + tul_gobj::user_data) + kFighterCollData, p, margin)) {
      r3(cpu) = 1;
      return;
    }
  }
  for (u32 g = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + kItemLink); g != 0;
       g = rt::read32(cpu, g + tul_gobj::p_next)) {
    if (call_args<kBody, at::itGetKind>(cpu, g) == kUnboxedItemKind) continue;
    if (ecb_box_contains(cpu, rt::read32(cpu, g + tul_gobj::user_data) + kItemCollData, p, margin)) {
      r3(cpu) = 1;
      return;
    }
  }
  r3(cpu) = 0;
}

constexpr game::Port kPorts[] = {
    {at::grLib_801C96E8, grLib_801C96E8, rt::return_kind::r3},
    {at::grLib_801C9A10, grLib_801C9A10, rt::return_kind::r3},
    {at::grLib_801C9A70, grLib_801C9A70, rt::return_kind::none},
    {at::grLib_801C9B20, grLib_801C9B20, rt::return_kind::none},
    {at::grLib_801C9B6C, grLib_801C9B6C, rt::return_kind::none},
    {at::grLib_801C9B8C, grLib_801C9B8C, rt::return_kind::none},
    {at::grLib_801C9E40, grLib_801C9E40, rt::return_kind::r3},
    {at::grLib_801C9E50, grLib_801C9E50, rt::return_kind::none},
    {at::grLib_801C9E60, grLib_801C9E60, rt::return_kind::r3},
    {at::grLib_801C9EE8, grLib_801C9EE8, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grlib
