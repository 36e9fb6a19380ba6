// The animation panel and fighter display switches of the developer tools:
// a text window listing every fighter's state, animation and frame, and the
// display mode and visual switches kept in each fighter's debug byte.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/gobj.h"
#include "game/shared/dev_text_panel.h"
#include "game/shared/guest_printer.h"
#include "game/shared/process_list_walk.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_db_dbanim {
namespace {

namespace at {
// Guest addresses: the functions down to DevText_Printf are reached through call_args or
// print_from, or registered in kPorts at the end, while the last four entries are data that the
// code reads and writes in guest memory.
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 Fighter_GrowthMushroomApply = 0x800D14E4;
constexpr u32 Fighter_GrowthMushroomEnd = 0x800D1A8C;
constexpr u32 Fighter_ShrinkMushroomApply = 0x800D1E80;
constexpr u32 Fighter_ShrinkMushroomEnd = 0x800D237C;
constexpr u32 db_ButtonsDown = 0x8022558C;
constexpr u32 db_ButtonsPressed = 0x802255A4;
constexpr u32 fn_EnableShowCoinPickupRange = 0x80225B48;
constexpr u32 fn_DisableShowCoinPickupRange = 0x80225B9C;
constexpr u32 fn_EnableShowEnemyStompRange = 0x80225BF0;
constexpr u32 fn_DisableShowEnemyStompRange = 0x80225C44;
constexpr u32 fn_EnableShowItemPickupRange = 0x80225C8C;
constexpr u32 fn_DisableShowItemPickupRange = 0x80225CD4;
constexpr u32 fn_80225E6C = 0x80225E6C;
constexpr u32 fn_SetupAnimationInfo = 0x802267C8;
constexpr u32 fn_ToggleMiscFighterVisuals = 0x802268B8;
constexpr u32 fn_8022697C = 0x8022697C;
constexpr u32 fn_UpdateAnimationInfo = 0x802269C0;
constexpr u32 fn_CheckAnimationInfo = 0x80226BD4;
constexpr u32 DevText_GetGObj = 0x80301FB4;
constexpr u32 DevText_Create = 0x80302834;
constexpr u32 DevText_SetCursorXY = 0x80302A3C;
constexpr u32 DevText_SetCursorX = 0x80302A88;
constexpr u32 DevText_ShowBackground = 0x80302AD0;
constexpr u32 DevText_HideBackground = 0x80302AE0;
constexpr u32 DevText_ShowText = 0x80302AF0;
constexpr u32 DevText_HideText = 0x80302B00;
constexpr u32 DevText_Erase = 0x80302BB0;
constexpr u32 DevText_Printf = 0x80302D4C;
constexpr u32 db_AnimationInfo = 0x8049FE18;
constexpr u32 db_submotion_names = 0x804D6B24;
constexpr u32 db_motionstate_names = 0x804D6B28;
constexpr u32 db_804D6B48 = 0x804D6B48;
}  // namespace at

// db_804D6B48, fields by big-endian bit number
namespace fields {
// The three fields lie side by side: mode in bits 0 to 2, switches in bits 3 to 8, shown in bit 9.
// Moving or widening one means moving those after it.
constexpr u32 mode = 0, kModeBits = 3;
constexpr u32 switches = 3, kSwitchBits = 6;
constexpr u32 shown = 9;
}  // namespace fields

// db_AnimationInfo
namespace panel {
// The word at offset 0 holds the window that DevText_Create returned, and the character cells
// handed to that call start right behind it.
constexpr u32 window = 0x00;
constexpr u32 cells = 0x04;
constexpr u32 kWindowId = 7, kX = 20, kY = 20, kColumns = 60, kRows = 12;
}  // namespace panel

// The fighter's debug display byte: the mode in the low two bits, the
// visual switches above them.
constexpr u8 kModeMask = 0x03;
// Six switch bits shifted by two fill bits 2 to 7, so switches and mode together use the whole
// byte. With switch value 8 and mode 1 the byte is 8 << 2 | 1 = 0x21.
constexpr u32 kSwitchShift = 2;
// The mask covers three neighbouring bits, so the shifted status runs from 0 to 7. A halfword with
// 0x0140 set gives 5, which is flags 1 and 4.
constexpr u32 kStatusFlags = 0x01C0, kStatusShift = 6;  // of the halfword at fighter::state_field_k

namespace text {
constexpr u32 separator = 0x804D4AC0;
constexpr u32 state_name = 0x804D4AC4;
constexpr u32 state_number = 0x804D4ACC;
constexpr u32 anim_name = 0x804D4AD4;
constexpr u32 anim_number = 0x804D4AD8;
constexpr u32 frame = 0x804D4ADC;
constexpr u32 flag_1 = 0x804D4AE4;
constexpr u32 blank = 0x804D4AE8;
constexpr u32 flag_2 = 0x804D4AEC;
constexpr u32 flag_4 = 0x8022690C;
}  // namespace text

constexpr u32 kFighterList = 8;
constexpr u32 kNoPlayer = 3;
// Both limits are inclusive: state 340 and animation 294 are still looked up in the name tables,
// and anything above is printed as a number.
constexpr i32 kLastNamedState = 340, kLastNamedAnim = 294, kNoAnim = -1;
constexpr u32 kLastMode = 3;
constexpr u32 kStateColumn = 23, kFrameColumn = 44, kFlagsColumn = 52;
constexpr u32 kA = 0x0100, kR = 0x0020, kY = 0x0800;
constexpr u32 kLeft = 0x0001, kRight = 0x0002, kDown = 0x0004, kUp = 0x0008;
// Values within the switches field, before the shift into the fighter's byte.
constexpr u32 kStompRange = 0x02, kItemRange = 0x08, kCoinRange = 0x20;

u32 field(Cpu& cpu, u32 bit, u32 count) { return u32(rt::read_bits(cpu, at::db_804D6B48, 0, bit, count, false)); }
void set_field(Cpu& cpu, u32 bit, u32 count, u32 value) { rt::write_bits(cpu, at::db_804D6B48, 0, bit, count, value); }
u32 window(Cpu& cpu) { return rt::read32(cpu, at::db_AnimationInfo + panel::window); }
// The result is a Fighter only if the object is one, so the caller has to know that beforehand;
// fn_8022697C asks ftLib_IsFighter first.
u32 fighter_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::user_data); }

// Runs `step` on the Fighter of every object of the fighters' process list.
template <class Step>
void for_each_fighter(Cpu& cpu, Step step) {
  for_each_on_process_list(cpu, kFighterList, [&](u32, u32 f) { step(f); });
}

// Puts the panel state at its starting values, mode 1, hidden, no switches, then creates the
// window. The window word is stored even when creation returns 0, and only a non-zero window goes
// on to show_panel_window.
void fn_SetupAnimationInfo(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = call_args<kBody, at::DevText_GetGObj>(cpu);
  set_field(cpu, fields::mode, fields::kModeBits, 1);
  set_field(cpu, fields::shown, 1, 0);
  set_field(cpu, fields::switches, fields::kSwitchBits, 0);
  const u32 w = call_args<kBody, at::DevText_Create>(cpu, panel::kWindowId, panel::kX, panel::kY, panel::kColumns,
                                                     panel::kRows, at::db_AnimationInfo + panel::cells);
  rt::write32(cpu, at::db_AnimationInfo + panel::window, w);
  if (w != 0) show_panel_window(cpu, gobj, w, sp);
}

// The switches run 1, 2, 4, 8, 16, 32, 0; three of them are range displays.
void fn_ToggleMiscFighterVisuals(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  u32 v = field(cpu, fields::switches, fields::kSwitchBits);
  // Doubling moves the single set bit up by one, and the mask drops it after the last switch: 16
  // becomes 32, 32 becomes 64 & 0x3E = 0, and the next call starts again at 1.
  v = v != 0 ? (v * 2) & 0x3E : 1;
  set_field(cpu, fields::switches, fields::kSwitchBits, v);
  for_each_fighter(cpu, [&](u32 f) {
    const u32 at = f + fighter::x21FC;
    // Replaces the switch bits but keeps the mode, which can differ from fighter to fighter.
    rt::write8(cpu, at, u8((v << kSwitchShift) | (rt::read8(cpu, at) & kModeMask)));
  });
  // Each range display is either enabled or disabled on every step, so going from 2 to 4 turns the
  // stomp range off again, and at 0 all three are off.
  if (v & kStompRange)
    call_args<kBody, at::fn_EnableShowEnemyStompRange>(cpu);
  else
    call_args<kBody, at::fn_DisableShowEnemyStompRange>(cpu);
  if (v & kItemRange)
    call_args<kBody, at::fn_EnableShowItemPickupRange>(cpu);
  else
    call_args<kBody, at::fn_DisableShowItemPickupRange>(cpu);
  if (v & kCoinRange)
    call_args<kBody, at::fn_EnableShowCoinPickupRange>(cpu);
  else
    call_args<kBody, at::fn_DisableShowCoinPickupRange>(cpu);
}

// Returns the debug display byte of an object in r3, or 0 when the object is not a fighter. The
// argument is copied out of r3 first, because the call reuses that register.
void fn_8022697C(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const bool is_fighter = call_args<kBody, at::ftLib_IsFighter>(cpu, gobj) != 0;
  cpu.regs.gpr[3] = is_fighter ? rt::read8(cpu, fighter_of(cpu, gobj) + fighter::x21FC) : 0;
}

// K numbers the calls to DevText_Printf within the calling body. Each call site has its own
// number, so a new print needs an unused one.
template <u32 K>
void print(Cpu& cpu, std::initializer_list<u32> words) {
  print_from<kBody, at::DevText_Printf, K>(cpu, words);
}

// One status flag's label with the whole value, or the blank label.
template <u32 K>
void print_status_flag(Cpu& cpu, u32 w, u32 status, u32 flag, u32 label) {
  if (status & flag)
    print<K>(cpu, {w, label, status});
  else
    print<K + 1>(cpu, {w, text::blank});
}

// Redraws the panel from scratch: it erases the window, puts the cursor at the origin and prints
// one entry per fighter, moving the cursor to a fixed column before each later part. While the
// panel is hidden it returns before touching the window.
void fn_UpdateAnimationInfo(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  if (field(cpu, fields::shown, 1) == 0) return;
  const u32 w = window(cpu);
  call_args<kBody, at::DevText_Erase>(cpu, w);
  call_args<kBody, at::DevText_SetCursorXY>(cpu, w, 0, 0);
  bool first = true;
  for_each_fighter(cpu, [&](u32 f) {
    // The separator goes before every fighter but the first, so none trails after the last one.
    if (!first) print<0>(cpu, {w, text::separator});
    first = false;
    const u32 slot = rt::read8(cpu, f + fighter::player_slot);
    const i32 state = i32(rt::read32(cpu, f + fighter::motion_state_id));
    if (state > kLastNamedState) {
      print<1>(cpu, {w, text::state_number, slot, u32(state)});
    } else {
      // Two reads are needed: the global holds a pointer to the table, and the table holds 4-byte
      // string pointers. State 340 is read at table + 1360.
      const u32 name = rt::read32(cpu, rt::read32(cpu, at::db_motionstate_names) + 4 * u32(state));
      print<2>(cpu, {w, text::state_name, slot, name});
    }
    call_args<kBody, at::DevText_SetCursorX, 0>(cpu, w, kStateColumn);
    const i32 anim = i32(rt::read32(cpu, f + fighter::anim_id));
    // This test has to come before the range check: -1 is below the limit as a signed number and
    // would read the word in front of the name table.
    if (anim != kNoAnim) {
      if (anim > kLastNamedAnim) {
        print<3>(cpu, {w, text::anim_number, u32(anim)});
      } else {
        const u32 name = rt::read32(cpu, rt::read32(cpu, at::db_submotion_names) + 4 * u32(anim));
        print<4>(cpu, {w, text::anim_name, name});
      }
    }
    call_args<kBody, at::DevText_SetCursorX, 1>(cpu, w, kFrameColumn);
    // The frame is a float, so it travels in FPR 1 rather than among the integer arguments. It is
    // loaded after the cursor call, since a call may overwrite that register.
    set_fpr(cpu.regs, 1, f32_at(cpu, f + fighter::anim_frame));
    // Under the PowerPC calling convention, condition register bit 6 tells a variadic function
    // that floating-point arguments are in registers; without it the callee may not pick up the
    // frame value.
    cpu.regs.cr |= rt::cr_bit(6);
    call_args<kBody, at::DevText_Printf, 5>(cpu, w, text::frame);
    const u32 status = (rt::read16(cpu, f + fighter::state_field_k) & kStatusFlags) >> kStatusShift;
    // Leaves only the lambda: the walk goes on with the next fighter, and this one gets no flags
    // column.
    if (status == 0) return;
    call_args<kBody, at::DevText_SetCursorX, 2>(cpu, w, kFlagsColumn);
    print_status_flag<6>(cpu, w, status, 1, text::flag_1);
    print_status_flag<8>(cpu, w, status, 2, text::flag_2);
    print_status_flag<10>(cpu, w, status, 4, text::flag_4);
  });
}

// Y held with D-pad left or right: the size effect on the port's fighter,
// the shrinking one when A is held too.
template <u32 K, u32 Shrink, u32 Grow>
void size_effect(Cpu& cpu, u32 port) {
  // A port without a player is left out before its entity is fetched.
  if (call_args<kBody, at::Player_GetPlayerSlotType, 1 + K>(cpu, port) == kNoPlayer) return;
  const u32 entity = call_args<kBody, at::Player_GetEntity, 1 + K>(cpu, port);
  if (call_args<kBody, at::db_ButtonsDown, 3 + K>(cpu, port) & kA)
    call_args<kBody, Shrink>(cpu, entity);
  else
    call_args<kBody, Grow>(cpu, entity);
}

// Handles one port's button combinations: a held button from db_ButtonsDown selects the group, and
// a new press from db_ButtonsPressed triggers the action once. The groups are not exclusive: with
// R and Y both held, left steps the visual switches and also applies a size effect.
void fn_CheckAnimationInfo(Cpu& cpu) {
  const u32 port = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  if (call_args<kBody, at::db_ButtonsDown, 0>(cpu, port) & kR) {
    if (call_args<kBody, at::db_ButtonsPressed, 0>(cpu, port) & kUp) {
      // The field is three bits wide, so 3 + 1 is stored as 4 and the next line can see it and
      // wrap to 1. Mode 0 is never chosen here.
      set_field(cpu, fields::mode, fields::kModeBits, field(cpu, fields::mode, fields::kModeBits) + 1);
      if (field(cpu, fields::mode, fields::kModeBits) > kLastMode) set_field(cpu, fields::mode, fields::kModeBits, 1);
      const u8 mode = u8(field(cpu, fields::mode, fields::kModeBits));
      // Writes the whole byte, so the switch bits above the mode become 0 in each fighter, while
      // the switches field keeps its value.
      for_each_fighter(cpu, [&](u32 f) { rt::write8(cpu, f + fighter::x21FC, mode); });
    }
    if (call_args<kBody, at::db_ButtonsPressed, 1>(cpu, port) & kRight) {
      if (call_args<kBody, at::Player_GetPlayerSlotType, 0>(cpu, port) != kNoPlayer) {
        const u32 entity = call_args<kBody, at::Player_GetEntity, 0>(cpu, port);
        const u32 f = fighter_of(cpu, entity);
        const u8 mode = rt::read8(cpu, f + fighter::x21FC) & kModeMask;
        // Steps only this port's fighter, from its own mode: 1, 2, 3, then 1 again. The shared
        // mode field is not changed.
        rt::write8(cpu, f + fighter::x21FC, mode == kLastMode ? 1 : u8(mode + 1));
        call_args<kBody, at::fn_80225E6C>(cpu, entity, f);
      }
    }
    if (call_args<kBody, at::db_ButtonsPressed, 2>(cpu, port) & kLeft)
      call_args<kBody, at::fn_ToggleMiscFighterVisuals>(cpu);
  }
  if ((call_args<kBody, at::db_ButtonsDown, 1>(cpu, port) & kY) &&
      (call_args<kBody, at::db_ButtonsPressed, 3>(cpu, port) & kDown)) {
    const bool shown = field(cpu, fields::shown, 1) == 0;
    // This bit is what fn_UpdateAnimationInfo tests, so it must change together with the window's
    // background and text.
    set_field(cpu, fields::shown, 1, shown);
    if (shown) {
      call_args<kBody, at::DevText_ShowBackground>(cpu, window(cpu));
      call_args<kBody, at::DevText_ShowText>(cpu, window(cpu));
    } else {
      call_args<kBody, at::DevText_HideBackground>(cpu, window(cpu));
      call_args<kBody, at::DevText_HideText>(cpu, window(cpu));
    }
  }
  if (call_args<kBody, at::db_ButtonsDown, 2>(cpu, port) & kY) {
    // Left starts an effect and right ends it; K is 0 and 1 so that the calls inside the two
    // instances keep separate numbers.
    if (call_args<kBody, at::db_ButtonsPressed, 4>(cpu, port) & kLeft)
      size_effect<0, at::Fighter_ShrinkMushroomApply, at::Fighter_GrowthMushroomApply>(cpu, port);
    if (call_args<kBody, at::db_ButtonsPressed, 5>(cpu, port) & kRight)
      size_effect<1, at::Fighter_ShrinkMushroomEnd, at::Fighter_GrowthMushroomEnd>(cpu, port);
  }
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// Entries must stay in ascending address order, which the assertion below checks at compile time.
constexpr Port kPorts[] = {
    {at::fn_SetupAnimationInfo, fn_SetupAnimationInfo, kNone},
    {at::fn_ToggleMiscFighterVisuals, fn_ToggleMiscFighterVisuals, kNone},
    {at::fn_8022697C, fn_8022697C, rt::return_kind::r3_byte},
    {at::fn_UpdateAnimationInfo, fn_UpdateAnimationInfo, kNone},
    {at::fn_CheckAnimationInfo, fn_CheckAnimationInfo, kNone},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_db_dbanim
