// The developer info window of the trophy scene: made at (540, 130) with ten
// columns and seven rows, and filled with six float properties of the
// trophy at the ring's current position, block by block as the guest runs.
#include "game/records/toy.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/ports.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

namespace b {
constexpr u32 self = at::_Toy_80311788;
// The frame holds, from low to high, the colour copy at 8, the text at 12, the colour at 84 and
// five saved doubles from 88 to 128. The text therefore has 72 bytes, terminator included, before
// it would run into the colour word.
constexpr u32 kFrame = 128;
constexpr u32 kColourCopy = 8, kText = 12, kColour = 84;
constexpr u32 kRingPosition = 340;
// Each label is a guest block address. Those passed as `next` to a call are also its return
// address, so the switch picks up right after that call.
constexpr u32 after_create = 0x803117C8, after_gobj = 0x803117DC, after_show = 0x803117EC,
              after_hide_cursor = 0x803117F4, after_802AC0 = 0x803117FC, after_colour = 0x80311810,
              after_scale = 0x80311820, after_erase = 0x80311828, after_cursor = 0x80311838,
              after_property_5 = 0x80311854, after_property_4 = 0x80311874, after_property_3 = 0x80311894,
              after_property_2 = 0x803118B4, after_property_1 = 0x803118D4, after_property_0 = 0x803118F4,
              after_print_format = 0x8031191C, after_print = 0x80311928, report = 0x8031192C,
              epilogue = 0x8031193C;
// f27 to f31 and their slots, in the order the prologue saves them.
constexpr u32 kSaved[][2] = {{31, 120}, {30, 112}, {29, 104}, {28, 96}, {27, 88}};
}  // namespace b

u32 window(Cpu& cpu) { return rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E9C); }

// The id at the ring's current position in the id list, read afresh.
u32 current_trophy(Cpu& cpu) {
  const u32 ring = rt::read32(cpu, toy::sbss::Toy_sbss_804D6EE0);
  const u32 list = rt::read32(cpu, toy::sbss::Toy_sbss_804D6EDC);
  // Position and id are signed halfwords: position 3 reads the id at list + 6, and a stored id of
  // 0xFFFF comes back as 0xFFFFFFFF.
  const i32 position = i16(rt::read16(cpu, ring + b::kRingPosition));
  return u32(i32(i16(rt::read16(cpu, list + 2 * u32(position)))));
}

// Toy_803060BC(current trophy, property), continued at `next`.
u32 ask_property(Cpu& cpu, u32 property, u32 next) {
  // The id is looked up again for each property, so the six values follow the ring as it stands at
  // each call. The answer arrives in f1.
  cpu.regs.gpr[3] = current_trophy(cpu);
  cpu.regs.gpr[4] = property;
  rt::call_guest(cpu, at::Toy_803060BC, next);
  return next;
}

// A call on the window alone, continued at `next`.
u32 on_window(Cpu& cpu, u32 target, u32 next) {
  cpu.regs.gpr[3] = window(cpu);
  rt::call_guest(cpu, target, next);
  return next;
}

}  // namespace

void _Toy_80311788(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Taken before the frame is set up or any call can change lr, because leave_block_port needs the
  // value from entry.
  const u32 entry_lr = r.lr;
  u32 pc = b::self;
  for (;;) {
    switch (pc) {
      case b::self:
        enter_frame(cpu, b::kFrame);
        for (const auto& [n, slot] : b::kSaved) save_fpr(cpu, n, slot);
        // This value is replaced by 1 two lines down; the buffer address reaches DevText_Create in
        // r8 alone.
        r.gpr[3] = 0x804A0000;
        r.gpr[8] = toy::_Toy_devtext_buf_804A26C4;
        r.gpr[3] = 1;
        r.gpr[4] = 540;
        r.gpr[5] = 130;
        r.gpr[6] = 10;
        r.gpr[7] = 7;
        rt::call_guest(cpu, at::DevText_Create, b::after_create);
        pc = b::after_create;
        break;
      case b::after_create:
        // Stored before the test, so a failed creation leaves 0 in the shared word, and the
        // failure path goes to the report without touching the window.
        rt::write32(cpu, toy::sbss::_Toy_sbss_804D6E9C, r.gpr[3]);
        r.gpr[0] = window(cpu);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        if (r.gpr[0] == 0) {
          pc = b::report;
          break;
        }
        // r3 still holds the new window from DevText_Create, which makes it the argument here.
        rt::call_guest(cpu, at::DevText_GetGObj, b::after_gobj);
        pc = b::after_gobj;
        break;
      case b::after_gobj:
        r.gpr[0] = rt::read32(cpu, at::_Toy_color_40B0D060_1);
        rt::write32(cpu, r.gpr[1] + b::kColour, r.gpr[0]);
        // The window goes in r4 because r3 already carries the result of DevText_GetGObj.
        r.gpr[4] = window(cpu);
        rt::call_guest(cpu, at::DevText_Show, b::after_show);
        pc = b::after_show;
        break;
      case b::after_show:
        pc = on_window(cpu, at::DevText_HideCursor, b::after_hide_cursor);
        break;
      case b::after_hide_cursor:
        pc = on_window(cpu, at::DevText_80302AC0, b::after_802AC0);
        break;
      case b::after_802AC0:
        r.gpr[0] = rt::read32(cpu, r.gpr[1] + b::kColour);
        // DevText_SetBGColor gets the address of this second copy in the frame, not that of the
        // constant or of the first copy.
        rt::write32(cpu, r.gpr[1] + b::kColourCopy, r.gpr[0]);
        r.gpr[4] = r.gpr[1] + b::kColourCopy;
        pc = on_window(cpu, at::DevText_SetBGColor, b::after_colour);
        break;
      case b::after_colour:
        set_fpr(r, 1, f32_at(cpu, at::info_window_scale_x));
        set_fpr(r, 2, f32_at(cpu, at::info_window_scale_y));
        pc = on_window(cpu, at::DevText_SetScale, b::after_scale);
        break;
      case b::after_scale:
        pc = on_window(cpu, at::DevText_Erase, b::after_erase);
        break;
      case b::after_erase:
        r.gpr[4] = 0;
        r.gpr[5] = 0;
        pc = on_window(cpu, at::DevText_SetCursorXY, b::after_cursor);
        break;
      // The properties highest first, kept in f27 to f31.
      case b::after_cursor:
        // Every answer lands in f1 and the next call overwrites it, so it is moved to a saved
        // register first. Property 0 is asked last and can stay in f1.
        pc = ask_property(cpu, 5, b::after_property_5);
        break;
      case b::after_property_5:
        r.fpr[27].ps0 = r.fpr[1].ps0;
        pc = ask_property(cpu, 4, b::after_property_4);
        break;
      case b::after_property_4:
        r.fpr[28].ps0 = r.fpr[1].ps0;
        pc = ask_property(cpu, 3, b::after_property_3);
        break;
      case b::after_property_3:
        r.fpr[29].ps0 = r.fpr[1].ps0;
        pc = ask_property(cpu, 2, b::after_property_2);
        break;
      case b::after_property_2:
        r.fpr[30].ps0 = r.fpr[1].ps0;
        pc = ask_property(cpu, 1, b::after_property_1);
        break;
      case b::after_property_1:
        r.fpr[31].ps0 = r.fpr[1].ps0;
        pc = ask_property(cpu, 0, b::after_property_0);
        break;
      case b::after_property_0:
        // Together with property 0 in f1, these moves put properties 0 to 5 in f1 to f6, the
        // ascending order in which sprintf takes its floats.
        r.fpr[2].ps0 = r.fpr[31].ps0;
        r.fpr[3].ps0 = r.fpr[30].ps0;
        r.fpr[4].ps0 = r.fpr[29].ps0;
        r.fpr[5].ps0 = r.fpr[28].ps0;
        r.fpr[6].ps0 = r.fpr[27].ps0;
        r.gpr[3] = r.gpr[1] + b::kText;
        r.gpr[4] = at::info_window_format;
        // By the PowerPC calling convention, this bit tells a variadic callee that floats are
        // passed in registers. Without it sprintf may not pick them up; the OSReport call below
        // passes none and clears it.
        r.cr |= rt::cr_bit(6);
        rt::call_guest(cpu, at::sprintf, b::after_print_format);
        pc = b::after_print_format;
        break;
      case b::after_print_format:
        r.gpr[4] = r.gpr[1] + b::kText;
        pc = on_window(cpu, at::DevText_Print, b::after_print);
        break;
      case b::after_print:
        // Jumps over the report block, which belongs only to the failed creation.
        pc = b::epilogue;
        break;
      case b::report:
        r.gpr[3] = at::info_window_failed;
        r.cr &= ~rt::cr_bit(6);
        rt::call_guest(cpu, at::OSReport, b::epilogue);
        pc = b::epilogue;
        break;
      case b::epilogue:
        // r0 takes the return address from just above the frame. This and the float restores use
        // offsets from r1, so they must come before r1 is raised.
        restore_gpr(cpu, 0, b::kFrame + 4);
        for (const auto& [n, slot] : b::kSaved) restore_fpr(cpu, n, slot);
        r.gpr[1] += b::kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default:
        no_block("_Toy_80311788", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy
