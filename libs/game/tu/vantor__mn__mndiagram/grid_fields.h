#pragma once
// MnDiagramData, the records grid's screen record (the user data of the
// grid GObj), as field offsets, and the reach of it from the grid GObj.
#include "game/tu/vantor__mn__mndiagram/addresses.h"
#include "rt/access.h"

namespace korv::game::tu::u_vantor_mn_mndiagram {

namespace grid {
constexpr u32 intro_active = 0x04;  // u8
constexpr u32 joints = 0x08;        // u32 x 13
constexpr u32 fighter_view = 0x3C;  // u16: high byte first visible column, low byte first visible row
constexpr u32 name_view = 0x3E;     // u16, the same for names
constexpr u32 popup_gobj = 0x40;    // u32
constexpr u32 mode = 0x44;          // u8: 0 fighters, else names
}  // namespace grid

namespace gobj {
constexpr u32 object = 0x28;
constexpr u32 user_data = 0x2C;
}  // namespace gobj

inline u32 grid_joint(rt::Cpu& cpu, u32 data, u32 i) { return rt::read32(cpu, data + grid::joints + 4 * i); }
inline u32 screen_gobj(rt::Cpu& cpu) { return rt::read32(cpu, at::mnDiagram_ScreenGObj); }
inline u32 screen_data(rt::Cpu& cpu) { return rt::read32(cpu, screen_gobj(cpu) + gobj::user_data); }
// The view field of the mode held in the record.
inline u32 view_field(rt::Cpu& cpu, u32 data) {
  return data + (rt::read8(cpu, data + grid::mode) != 0 ? grid::name_view : grid::fighter_view);
}

}  // namespace korv::game::tu::u_vantor_mn_mndiagram
