// The cursor's motion by its stick speed, kept inside the open name list's
// box (a push past its top or bottom scrolls the list) or inside the screen.
#include <tuple>

#include "game/shared/float_compare.h"
#include "game/tu/vantor__mn__mncharsel/cursor_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::cursor {
namespace {

// Moves the cursor by the speed that the input step left in f26 (x) and f24 (y), then pulls it
// back inside its limits and hands over to dispatch. While the port's name list is open the limits
// are a box around the list's anchor joint, and otherwise they are the fixed screen edges. Both
// limiters correct the x and y stored in the cursor record, so later steps see a position already
// in bounds.
constexpr u32 kSpeedFactor = 0x804DC480;
constexpr u32 kNoScroll = 0x804DC3E4;
constexpr u32 kListTop = 0x804DC484;  // offsets from the list anchor's world position
constexpr u32 kListBottom = 0x804DC488;
constexpr u32 kListRight = 0x804DC48C;
constexpr u32 kListLeft = 0x804DC490;
constexpr u32 kScreenTop = 0x804DC494;
constexpr u32 kScreenBottom = 0x804DC498;
constexpr u32 kScreenRight = 0x804DC49C;
constexpr u32 kScreenLeft = 0x804DC4A0;

constexpr u32 kJointSlot = 0x98;
constexpr u32 kPositionSlot = 0x88;

void list_box(Cursor& c, u32 p) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  // One slot uses the solo panel's anchor, otherwise the port's own panel supplies it.
  const u32 index = c.global8(at::mnCharSel_804D6CF5) == 1
                        ? rt::read8(cpu, r.gpr[30] + kSoloPanel + cs::solo_panel::joint_list)
                        : rt::read8(cpu, r.gpr[30] + kPortPanels + cs::port_panel::kSize * p + cs::port_panel::joint_list);
  clear_float_args_flag(cpu);
  c.call<at::lb_80011E24, 0>({word(cpu, sda_address(cpu, at::mnCharSel_804D6CC0)), c.sp(kJointSlot), index, 0xFFFFFFFFu});
  // Leaves the anchor's world x at kPositionSlot and its y four bytes further on; all four edges
  // are offsets from these.
  c.call<at::lb_8000B1CC, 0>({word(cpu, c.sp(kJointSlot)), 0, c.sp(kPositionSlot)});
  const u32 x_at = c.rec(cs::cursor::x);
  const u32 y_at = c.rec(cs::cursor::y);
  const f64 ax = f32_at(cpu, c.sp(kPositionSlot));
  const f64 top = ppc::fadds(c.single(kListTop), f32_at(cpu, c.sp(kPositionSlot + 4)));
  if (fcmp_less(r, top, f32_at(cpu, y_at))) {
    // The overshoot must be taken before y is clamped. With the top at 10 and y at 10.5, the
    // request is 0.5 and y returns to 10.
    store_f32(cpu, c.name_panel(p) + cs::name_panel::scroll_request, ppc::fsubs(f32_at(cpu, y_at), top));
    store_f32(cpu, y_at, ppc::fadds(c.single(kListTop), f32_at(cpu, c.sp(kPositionSlot + 4))));
  }
  const f64 bottom = ppc::fadds(c.single(kListBottom), f32_at(cpu, c.sp(kPositionSlot + 4)));
  if (fcmp_greater(r, bottom, f32_at(cpu, y_at))) {
    // Below the box the difference is negative, so the sign of the request carries the scroll
    // direction: bottom 2 and y 1.5 give -0.5.
    store_f32(cpu, c.name_panel(p) + cs::name_panel::scroll_request, ppc::fsubs(f32_at(cpu, y_at), bottom));
    store_f32(cpu, y_at, bottom);
  }
  const f64 right = ppc::fadds(c.single(kListRight), ax);
  // Sideways overshoot is dropped without a request. Left is tested after right and would win if
  // the two crossed.
  if (fcmp_less(r, right, f32_at(cpu, x_at))) store_f32(cpu, x_at, right);
  const f64 left = ppc::fadds(c.single(kListLeft), ax);
  if (fcmp_greater(r, left, f32_at(cpu, x_at))) store_f32(cpu, x_at, left);
}

void screen_bounds(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  const u32 x_at = c.rec(cs::cursor::x);
  const u32 y_at = c.rec(cs::cursor::y);
  // Largest first, so a smallest bound above the largest wins.
  for (const auto& [bound, at_, larger] : {std::tuple{kScreenTop, y_at, true}, std::tuple{kScreenBottom, y_at, false},
                                           std::tuple{kScreenRight, x_at, true}, std::tuple{kScreenLeft, x_at, false}}) {
    const f64 b = c.single(bound);
    const f64 v = f32_at(cpu, at_);
    // An upper bound is stored when it is below the value, a lower bound when it is above, so a
    // cursor already inside is not rewritten.
    if (larger ? fcmp_less(r, b, v) : fcmp_greater(r, b, v)) store_f32(cpu, at_, b);
  }
}

}  // namespace

u32 motion(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  const f64 k = c.single(kSpeedFactor);
  store_f32(cpu, c.rec(cs::cursor::x), ppc::fmadds(k, r.fpr[26].ps0, c.cursor_x()));
  store_f32(cpu, c.rec(cs::cursor::y), ppc::fmadds(k, r.fpr[24].ps0, c.cursor_y()));
  const u32 p = c.port();
  // Reset before the limits are applied, so a request lasts only while the cursor keeps pushing
  // past the edge of an open list.
  store_f32(cpu, c.name_panel(p) + cs::name_panel::scroll_request, c.single(kNoScroll));
  // Any nonzero list state keeps the cursor in the list's box.
  if (rt::read8(cpu, c.name_panel(p) + cs::name_panel::state) != 0)
    list_box(c, p);
  else
    screen_bounds(c);
  return block::dispatch;
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::cursor
