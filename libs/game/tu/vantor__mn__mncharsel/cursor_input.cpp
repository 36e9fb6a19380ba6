// The cursor's input: the pad it follows and the stick speed, the back-button
// hold that leaves the screen, and the loss and return of its controller.
#include "game/shared/float_compare.h"
#include "game/tu/vantor__mn__mncharsel/cursor_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::cursor {
namespace {

constexpr u32 kDeadZone = 0x804DC3E0;  // singles: threshold on x*x + y*y, speed inside it
constexpr u32 kRestSpeed = 0x804DC3E4;
constexpr u32 kSignedBias = 0x804DC3E8;  // doubles of the int-to-float idiom
constexpr u32 kUnsignedBias = 0x804DC400;
constexpr u32 kHomeStep = 0x804DC478;  // singles: home x = step * port - offset, home y
constexpr u32 kHomeOffset = 0x804DC454;
constexpr u32 kHomeY = 0x804DC47C;

// Slots of the two conversions; the one-slot copy of the read converts y in
// the first, the other copy x.
constexpr u32 kFirstSlot = 0xA0;
constexpr u32 kSecondSlot = 0xA8;

// The pad's buttons into r19 (held) and r28 (pressed), its stick into the
// speed f26 (x) and f24 (y): nothing inside the dead zone, else the square of
// the deflection past the threshold along the stick's direction.
void read_pad(Cursor& c, u32 port, bool one_slot) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  const u32 s = at::TUL_PadCopyStatus + tul_pad_status::kSize * port;
  const u32 ys = u32(i32(i8(rt::read8(cpu, s + tul_pad_status::stick_y))));
  const u32 xs = u32(i32(i8(rt::read8(cpu, s + tul_pad_status::stick_x))));
  const u32 y_slot = c.sp(one_slot ? kFirstSlot : kSecondSlot);
  const u32 x_slot = c.sp(one_slot ? kSecondSlot : kFirstSlot);
  rt::write32(cpu, y_slot + 4, ys ^ 0x80000000u);
  rt::write32(cpu, y_slot, 0x43300000u);
  rt::write32(cpu, x_slot + 4, xs ^ 0x80000000u);
  rt::write32(cpu, x_slot, 0x43300000u);
  const f64 bias = sda2_f64(cpu, kSignedBias);
  const f64 y = ppc::fsubs(f64_at(cpu, y_slot), bias);
  r.gpr[28] = rt::read32(cpu, s + tul_pad_status::pressed);
  const f64 x = ppc::fsubs(f64_at(cpu, x_slot), bias);
  r.gpr[19] = rt::read32(cpu, s + tul_pad_status::held);
  const f64 m = ppc::fmadds(x, x, ppc::fmuls(y, y));
  const f64 threshold = c.single(kDeadZone);
  if (fcmp_less(r, m, threshold)) {
    const f64 rest = c.single(kRestSpeed);
    set_fpr(r, 24, rest);
    set_fpr(r, 26, rest);
    return;
  }
  set_fpr(r, 24, ppc::fsubs(m, threshold));
  set_fpr(r, 1, x);
  set_fpr(r, 2, y);
  const u32 site = one_slot ? 0 : 1;
  if (site == 0)
    c.call<at::atan2f, 0>();
  else
    c.call<at::atan2f, 1>();
  r.fpr[25].ps0 = r.fpr[1].ps0;  // fmr: the first half only
  if (site == 0)
    c.call<at::sinf, 0>();
  else
    c.call<at::sinf, 1>();
  set_fpr(r, 26, ppc::fmuls(r.fpr[24].ps0, r.fpr[1].ps0));
  r.fpr[1].ps0 = r.fpr[25].ps0;
  if (site == 0)
    c.call<at::cosf, 0>();
  else
    c.call<at::cosf, 1>();
  set_fpr(r, 24, ppc::fmuls(r.fpr[24].ps0, r.fpr[1].ps0));
}

// Holding B for more than 30 frames once the port is armed (B released at
// least once since the screen opened) leaves the screen backwards.
u32 back_hold(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  const u32 p = c.port();
  const u32 armed = sda_address(cpu, at::mnCharSel_804D6CF3);
  const u8 bit = rt::read8(cpu, sda_address(cpu, at::mnCharSel_804D50C8) + p);
  if ((c.r.gpr[19] & kButtonB) == 0) {
    rt::write8(cpu, armed, u8(bit | rt::read8(cpu, armed)));
    rt::write16(cpu, c.rec(cs::cursor::back_hold), 0);
    return block::motion;
  }
  if ((bit & rt::read8(cpu, armed)) == 0) {
    rt::write16(cpu, c.rec(cs::cursor::back_hold), 0);
    return block::motion;
  }
  const u16 held = u16(rt::read16(cpu, c.rec(cs::cursor::back_hold)) + 1);
  rt::write16(cpu, c.rec(cs::cursor::back_hold), held);
  if (held > 30) rt::write8(cpu, sda_address(cpu, at::mnCharSel_804D6CF6), 2);
  return block::motion;
}

void hide_cursor(Cursor& c) {
  rt::write8(c.cpu, c.rec(cs::cursor::hand_state), cs::cursor::kNoController);
  c.call<at::TUL_JObjSetFlagsAll, 0>({c.r.gpr[29], 0x10});
}

// A lost controller lets go of the held item (a token goes back to its
// entry's character, or to a random one), parks the cursor at its home
// position, turns a human slot into a computer one, closes an open name list
// and hides the cursor until the controller is back.
void controller_lost(Cursor& c, u32 p) {
  rt::Cpu& cpu = c.cpu;
  const f64 pf = ppc::fsubs(magic_double(cpu, c.sp(kFirstSlot), p, WordOrder::low_first), sda2_f64(cpu, kUnsignedBias));
  store_f32(cpu, c.rec(cs::cursor::x), ppc::fmsubs(c.single(kHomeStep), pf, c.single(kHomeOffset)));
  store_f32(cpu, c.rec(cs::cursor::y), c.single(kHomeY));
  rt::write16(cpu, c.rec(cs::cursor::back_hold), 0);
  if (rt::read8(cpu, c.rec(cs::cursor::hand_state)) == cs::cursor::kHolding) {
    const u32 n = rt::read8(cpu, c.rec(cs::cursor::held_item));
    if (n <= 3) {
      rt::write8(cpu, c.rec(cs::cursor::hand_state), cs::cursor::kFreeInside);
      if (c.call<at::mnCharSel_8025FDEC, 0>({n}) != 0) c.call<at::mnCharSel_8025FB50, 0>({n, 1});
    } else if (n <= 7) {
      rt::write8(cpu, c.port_state(n - 4, cs::port_state::handle_1_held), 0);
    }
  } else if (rt::read8(cpu, c.port_state(p, cs::port_state::icon)) >= cs::icon::kNone &&
             rt::read8(cpu, c.port_state(p, cs::port_state::slot_type)) != cs::port_state::kNotInPlay) {
    if (c.call<at::mnCharSel_8025FDEC, 1>({p}) != 0) c.call<at::mnCharSel_8025FB50, 1>({p, 1});
  }
  if (rt::read8(cpu, c.port_state(p, cs::port_state::slot_type)) == 0) {
    const u32 entry = cs::kPlayerEntries + cs::kPlayerEntrySize * p;
    rt::write8(cpu, c.port_state(p, cs::port_state::slot_type), 1);
    rt::write8(cpu, c.select_record() + entry + match_start::player::slot_type, 1);
    rt::write8(cpu, c.select_record() + entry + match_start::player::name_index, cs::kNoName);
    rt::write8(cpu, c.name_panel(p) + cs::name_panel::name_shown, 0);
  }
  c.call<at::mnCharSel_8025DB34, 0>({p});
  const u32 list_state = c.name_panel(p) + cs::name_panel::state;
  if (rt::read8(cpu, list_state) != 0) rt::write8(cpu, list_state, 4);
  rt::write8(cpu, c.port_state(p, cs::port_state::handle_2_held), 0);
  hide_cursor(c);
}

// The four-slot screens watch the cursor's own controller.
u32 controller_test(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  const u32 p = c.port();
  const i8 error = i8(rt::read8(cpu, at::TUL_PadCopyStatus + tul_pad_status::kSize * p + tul_pad_status::error));
  const u32 hand = c.rec(cs::cursor::hand_state);
  if (error == 0) {
    if (rt::read8(cpu, hand) == cs::cursor::kNoController) {
      rt::write8(cpu, hand, cs::cursor::kFreeInside);
      c.call<at::TUL_JObjClearFlagsAll, 0>({c.r.gpr[29], 0x10});
    }
    return back_hold(c);
  }
  if (rt::read8(cpu, hand) == cs::cursor::kNoController)
    hide_cursor(c);
  else
    controller_lost(c, p);
  return block::epilogue;
}

}  // namespace

u32 controller_read(Cursor& c) {
  rt::write16(c.cpu, c.rec(cs::cursor::hover), 0);
  if (c.global8(at::mnCharSel_804D6CF5) == 1) {
    // One slot: the cursor follows the human port's pad.
    read_pad(c, c.global8(at::mnCharSel_804D6CF0), true);
    return back_hold(c);
  }
  read_pad(c, c.port(), false);
  return controller_test(c);
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::cursor
