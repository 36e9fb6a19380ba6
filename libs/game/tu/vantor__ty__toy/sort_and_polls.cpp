// The trophy list's sort order (the sort table of the owned trophies, the
// display order copied from one of its columns, a trophy's position in it),
// the pad polls that find the first port with some input, and the render
// callbacks of the trophy scenes' cameras and fog.
#include "game/guest_data.h"
#include "game/records/toy.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/four_port_poll.h"
#include "game/tu/vantor__ty__toy/ports.h"
#include "game/tu/vantor__ty__toy/trophy_store.h"
#include "ppc/fp_bits.h"
#include "ppc/fpscr.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

constexpr u32 kRowSize = 6;
constexpr u32 kPorts = 4;
constexpr u32 kStickX = 0x20;
constexpr u32 kStickY = 0x24;
constexpr u32 kSubStickX = 0x28;
constexpr u32 kSubStickY = 0x2C;
constexpr f32 kStickDeadZone = 0.1f;
constexpr u32 kEraseColorSize = 12;
constexpr u32 kEraseEnable = 4;
constexpr u32 kSceneColorIndex = 0x10;
constexpr u32 kGObjObject = 0x28;
constexpr u32 kRenderPass = 7;

u32 pad_entry(u32 port) { return at::TUL_PadCopyStatus + kPadStride * port; }

// The viewer procs' button poll of the word at `field` into r31, each
// port's call returning after a bl of its own; r3 = that word, 0 when no
// port has one. The frame and r31 as the guest keeps them.
template <u32 Self>
void first_port_with_buttons(Cpu& cpu, u32 field) {
  rt::Regs& r = cpu.regs;
  rt::write32(cpu, r.gpr[1] + 4, r.lr);
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::write32(cpu, r.gpr[1] + 20, r.gpr[31]);
  FourPortBlocks calls{};
  for (u32 port = 0; port < kPorts; ++port)
    calls.returns[port] = return_after_bl_number<Self, at::gm_801677E8, kPorts>(cpu, port);
  button_poll(cpu, calls, field, 31);
  r.gpr[3] = r.gpr[31];
  r.gpr[31] = rt::read32(cpu, r.gpr[1] + 20);
  r.lr = rt::read32(cpu, r.gpr[1] + 28);
}

// The first port whose stick value at `field` is further than 0.1 from the
// centre becomes the active port; the value of that port, else of port 3.
f64 first_port_with_stick(Cpu& cpu, u32 field) {
  rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  f64 value = 0.0;
  for (u32 port = 0; port < kPorts; ++port) {
    value = f32_at(cpu, pad_entry(port) + field);
    ppc::fcmp(r, 0, ppc::fabs(value), f64(kStickDeadZone));
    if (ppc::fabs(value) > f64(kStickDeadZone)) {
      call_at_site(cpu, at::gm_801677E8, port, {port});
      break;
    }
  }
  return value;
}

}  // namespace

void _Toy_8030663C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 table = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E64);
  u32 rows = 0;
  for (u32 id = 0; id < toy::trophy_count; ++id) {
    if ((rt::read16(cpu, trophy_flags_address(cpu) + 2 * id) & 0xFF) == 0) continue;
    const u32 key = call_from<kBody, at::_Toy_803064B8, 0>(cpu, {id, 0});
    rt::write16(cpu, table + kRowSize * rows, u16(key));
    ++rows;
  }
  // Columns 1 and 2 list the owned keys in the order the other two keys
  // name them; a key of no owned row is skipped.
  u32 out = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E64);
  for (u32 j = 0; j < toy::trophy_count; ++j) {
    u32 row = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E64);
    for (u32 k = 0; k < rows; ++k, row += kRowSize) {
      // Keys are compared as halfwords, whatever their sign.
      const i16 key = i16(call_from<kBody, at::_Toy_803064B8, 1>(cpu, {j, 1}));
      const i16 own = i16(rt::read16(cpu, row));
      if (key == own) {
        rt::write16(cpu, out + 2, u16(own));
        out += kRowSize;
        break;
      }
    }
  }
  out = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E64);
  for (u32 j = 0; j < toy::trophy_count; ++j) {
    u32 row = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E64);
    for (u32 k = 0; k < rows; ++k, row += kRowSize) {
      const i16 key = i16(call_from<kBody, at::lbLang_IsSavedLanguageJP>(cpu) != 0
                              ? call_from<kBody, at::_Toy_803064B8, 2>(cpu, {j, 2})
                              : call_from<kBody, at::_Toy_803064B8, 3>(cpu, {j, 3}));
      const i16 own = i16(rt::read16(cpu, row));
      if (key == own) {
        rt::write16(cpu, out + 4, u16(own));
        out += kRowSize;
        break;
      }
    }
  }
}

// The display order from one column, forward or reverse; the count is the
// saved store's even during a one-player run.
void Toy_803067BC(Cpu& cpu, u32 column, u32 reverse) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 table = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E64) + 2 * column;
  if (reverse == 0) {
    for (u32 i = 0;; ++i) {
      const u32 count = call_from<kBody, at::gmMainLib_GetTrophyCount, 0>(cpu);
      if (i32(i16(rt::read16(cpu, count))) <= i32(i)) break;
      const u32 order = rt::read32(cpu, toy::sbss::Toy_sbss_804D6EDC);
      rt::write16(cpu, order + 2 * i, rt::read16(cpu, table + kRowSize * i));
    }
    return;
  }
  const u32 count = call_from<kBody, at::gmMainLib_GetTrophyCount, 1>(cpu);
  const i32 m = i32(i16(rt::read16(cpu, count)));
  const u32 order = rt::read32(cpu, toy::sbss::Toy_sbss_804D6EDC);
  for (i32 i = 0; i < m; ++i) {
    const u32 position = u32(m - i);
    // Position 293 would fall past the end of the order buffer.
    if (position >= toy::trophy_count) continue;
    rt::write16(cpu, order + 2 * position, rt::read16(cpu, table + kRowSize * u32(i)));
  }
}

u32 Toy_803062BC(Cpu& cpu, u32 id) {
  const u32 order = rt::read32(cpu, toy::sbss::Toy_sbss_804D6EDC);
  for (u32 i = 0; i < toy::trophy_count; ++i)
    if (u32(i32(i16(rt::read16(cpu, order + 2 * i)))) == id) return i;
  return toy::trophy_count;
}

void Toy_80305B88(Cpu& cpu) { first_port_with_buttons<at::Toy_80305B88>(cpu, kPadPressed); }

void Toy_80305C44(Cpu& cpu) { first_port_with_buttons<at::Toy_80305C44>(cpu, kPadHeld); }

// The stick test without a frame or a call: a negative value is turned
// before it is held against the threshold.
void Toy_80305D00(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = 0;
  set_fpr(r, 2, f32_at(cpu, at::stick_negative_limit));
  set_fpr(r, 0, f32_at(cpu, at::stick_threshold));
  for (u32 port = 0; port < kPorts; ++port) {
    r.gpr[4] = kPadStride * port;
    r.gpr[3] = pad_entry(port);
    set_fpr(r, 1, f32_at(cpu, pad_entry(port) + kStickX));
    r.fpr[3] = r.fpr[1];
    ppc::fcmp(r, 0, r.fpr[1].ps0, r.fpr[2].ps0);
    if ((r.cr & rt::cr_bit(0)) != 0) r.fpr[3].ps0 = ppc::fneg(r.fpr[3].ps0);
    ppc::fcmp(r, 0, r.fpr[3].ps0, r.fpr[0].ps0);
    if ((r.cr & rt::cr_bit(1)) != 0) return;
  }
}

f64 Toy_80305DB0(Cpu& cpu) { return first_port_with_stick(cpu, kStickY); }
f64 Toy_80305EB4(Cpu& cpu) { return first_port_with_stick(cpu, kSubStickX); }
f64 Toy_80305FB8(Cpu& cpu) { return first_port_with_stick(cpu, kSubStickY); }

// Ends the camera before switching the fog off.
void Toy_803068E0(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  if (call_from<kBody, at::TUL_CObjSetCurrent>(cpu, {rt::read32(cpu, gobj + kGObjObject)}) == 0) return;
  call_from<kBody, at::TUL_GObj_80390ED0>(cpu, {gobj, kRenderPass});
  call_from<kBody, at::TUL_CObjEndCurrent>(cpu);
  call_from<kBody, at::TUL_FogSet>(cpu, {0});
}

void Toy_80306930(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::TUL_FogSet>(cpu, {rt::read32(cpu, gobj + kGObjObject)});
}

// Erases the screen with the scene's colour first where that colour is on;
// switches the fog off before ending the camera.
void Toy_80306954(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 scene = rt::read32(cpu, toy::sbss::Toy_sbss_804D6ED4);
  if (call_from<kBody, at::TUL_CObjSetCurrent>(cpu, {rt::read32(cpu, gobj + kGObjObject)}) == 0) return;
  if (rt::read8(cpu, toy::sbss::_Toy_sbss_804D6E50) == 0) {
    const u32 color = at::erase_colors + kEraseColorSize * rt::read32(cpu, scene + kSceneColorIndex);
    if (rt::read32(cpu, color + kEraseEnable) != 0) {
      call_from<kBody, at::TUL_SetEraseColor>(
          cpu, {rt::read8(cpu, color), rt::read8(cpu, color + 1), rt::read8(cpu, color + 2), rt::read8(cpu, color + 3)});
      call_from<kBody, at::TUL_CObjEraseScreen>(cpu, {rt::read32(cpu, gobj + kGObjObject), 1, 0, 0});
    }
  }
  call_from<kBody, at::TUL_GObj_80390ED0>(cpu, {gobj, kRenderPass});
  call_from<kBody, at::TUL_FogSet>(cpu, {0});
  call_from<kBody, at::TUL_CObjEndCurrent>(cpu);
}

void _Toy_80306A0C(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fog = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E54) != 0 ? rt::read32(cpu, gobj + kGObjObject) : 0;
  call_from<kBody, at::TUL_FogSet>(cpu, {fog});
}

}  // namespace korv::game::tu::u_vantor_ty_toy
