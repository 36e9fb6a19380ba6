// A fighter's edge span (a segment above it between the side points of its
// environment box, kept for the previous and the current test) and the test
// of the span pair against the items in play.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_ft_0819 {
namespace {

namespace at {
constexpr u32 ft_80081938 = 0x80081938;
constexpr u32 ft_800819A8 = 0x800819A8;
constexpr u32 ft_80081A00 = 0x80081A00;
constexpr u32 it_8026BC68 = 0x8026BC68;
constexpr u32 lb_80014638 = 0x80014638;
constexpr u32 ftCo_800C703C = 0x800C703C;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace f = fighter;

// The environment-collision record's position and its box's side offsets.
constexpr u32 kCollPos = f::coll_data + 0x04;
constexpr u32 kSideB = f::coll_data + 0xB4;
constexpr u32 kSideA = f::coll_data + 0xBC;

// The met item's fields.
namespace item {
constexpr u32 pos_x = 0x4C;
constexpr u32 contact_box = 0xB54;
constexpr u32 contact_slot = 0xCB0;
constexpr u32 contact_side = 0xCD0;
constexpr u32 contact_fighter = 0xCFC;
}  // namespace item

constexpr u32 kItemLink = 0x24;
constexpr u32 kOne = 0x3F800000;
constexpr u32 kMinusOne = 0xBF800000;

// The span (a, b, h) from the collision position copied to `local`, into
// the three singles at `span`.
void write_span(Cpu& cpu, u32 fp, u32 local, u32 span) {
  copy_words(cpu, local, fp + kCollPos, 12);
  store_f32(cpu, span, ppc::fadds(f32_at(cpu, fp + kSideA), f32_at(cpu, local)));
  store_f32(cpu, span + 4, ppc::fadds(f32_at(cpu, fp + kSideB), f32_at(cpu, local)));
  store_f32(cpu, span + 8, ppc::fadds(f32_at(cpu, fp + f::cur_pos + 4), f32_at(cpu, fp + f::attr_edge_span_height)));
}

void ft_80081938(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  write_span(cpu, fp, cpu.regs.gpr[1] + 0x44, fp + f::edge_span_cur);
  copy_words(cpu, fp + f::edge_span_prev, fp + f::edge_span_cur, 12);
}

void ft_800819A8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  write_span(cpu, fp, cpu.regs.gpr[1] + 0x44, fp + f::edge_span_prev);
}

void ft_80081A00(Cpu& cpu) {
  constexpr u32 self = at::ft_80081A00;
  rt::Frame frame = rt::frame_enter(cpu, 176);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  cpu.regs.gpr[3] = 0;
  if (flag(cpu, fp, f::coll_interactions_off) || flag(cpu, fp, f::edge_item_catch_off_b)) return;
  set_flag(cpu, fp, f::edge_item_caught, true);
  write_span(cpu, fp, cpu.regs.gpr[1] + 0x64, fp + f::edge_span_cur);
  for (u32 g = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + kItemLink); g != 0;
       g = rt::read32(cpu, g + tul_gobj::p_next)) {
    if (call_from<self, at::it_8026BC68>(cpu, {g}) == 0) continue;
    const u32 it = gobj_user_data(cpu, g);
    if (call_from<self, at::lb_80014638>(cpu, {fp + f::edge_span_prev, it + item::contact_box}) == 0) continue;
    const bool right = fcmp_greater(cpu.regs, f32_at(cpu, it + item::pos_x), f32_at(cpu, fp + f::cur_pos));
    rt::write32(cpu, it + item::contact_side, right ? kMinusOne : kOne);
    rt::write32(cpu, it + item::contact_fighter, gobj);
    rt::write32(cpu, it + item::contact_slot, rt::read8(cpu, fp + f::player_slot));
    rt::write32(cpu, fp + f::hit_misc, 1);
  }
  cpu.regs.gpr[3] = 0;
  if (rt::read32(cpu, fp + f::hit_misc) == 0) return;
  call_from<self, at::ftCo_800C703C>(cpu, {gobj});
  rt::write32(cpu, fp + f::hit_misc, 0);
  cpu.regs.gpr[3] = 1;
}

constexpr game::Port kPorts[] = {
    {at::ft_80081938, ft_80081938, rt::return_kind::none},
    {at::ft_800819A8, ft_800819A8, rt::return_kind::none},
    {at::ft_80081A00, ft_80081A00, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0819
