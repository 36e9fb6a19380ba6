#pragma once
// The ports of the staff roll, defined by topic in this folder and registered
// by the unit, and the records that the unit's topics share.
#include "game/port.h"
#include "game/tu/vantor__gm__gmstaffroll/addresses.h"

namespace korv::game::tu::u_vantor_gm_gmstaffroll {

// StaffCreditDesc: one credit entry of the unit's table (20 bytes).
namespace credit {
constexpr u32 column = 0;      // u8: index into the column offsets
constexpr u32 condition = 4;   // guest function, or 0
constexpr u32 argument = 8;    // s16, passed in r3 sign-extended
constexpr u32 locked_line = 12;  // s32 message number
constexpr u32 has_condition = 16;  // u8
constexpr u32 width = 17;          // u8, +1 for the US language
constexpr u32 kSize = 20;
constexpr u32 kCount = 198;
}  // namespace credit

// StaffInfoEntry: the entry's text lines and hit count (12 bytes).
namespace info {
constexpr u32 first_line = 0;
constexpr u32 second_line = 4;
constexpr u32 hits = 8;
constexpr u32 kSize = 12;
}  // namespace info

// StaffSortEntry: a listed entry of the draw order (60 bytes).
namespace sorted {
constexpr u32 entry = 0;
constexpr u32 anchor = 4;
constexpr u32 matrix = 8;   // 3x4 view-space placement
constexpr u32 depth = 52;   // the matrix's row 2, column 3
constexpr u32 kSize = 60;
}  // namespace sorted

// Engine fields the unit touches directly.
constexpr u32 kGObjObject = 0x28;
constexpr u32 kGObjNextInLink = 0x10;
constexpr u32 kGObjLinkMask = 0x20;
constexpr u32 kCObjViewMtx = 0x54;
constexpr u32 kCObjViewRow2Col2 = 0x7C;
constexpr u32 kJObjMtx = 0x44;
constexpr u32 kTextGObj = 0x54;
constexpr u32 kTextColour = 0x8C;
constexpr u32 kHiddenFlag = 0x10;

// The roll's turning points of the frame counter.
constexpr i32 kFinishFrame = 4741;
constexpr i32 kFadeFrame = 4821;
constexpr i32 kFlashFrame = 4881;
constexpr i32 kLastFrame = 4940;

// The address of entry n's record in the tables (the info table's address
// read afresh, as the guest does at each use).
inline u32 info_of(Cpu& cpu, u32 n) { return rt::read32(cpu, at::staffInfo) + info::kSize * n; }
inline u32 sorted_of(Cpu& cpu, u32 k) { return rt::read32(cpu, at::staffInfoSortBuf) + sorted::kSize * k; }
inline constexpr u32 credit_of(u32 n) { return at::gm_803DBFD8 + credit::kSize * n; }

// Credit conditions and animation procs (animation_procs.cpp).
void gm_801AA644(Cpu& cpu);
void gm_801AA664(Cpu& cpu);
void gm_801AA688(Cpu& cpu);
void gm_801AA6D8(Cpu& cpu);
void gm_801AA6FC(Cpu& cpu);
void gm_801AA774(Cpu& cpu);
void fn_801AA7F8(Cpu& cpu);
void fn_801AAABC(Cpu& cpu);
void fn_801AAB18(Cpu& cpu);
void fn_801AC67C(Cpu& cpu);

// The scene's entry and frame (scene.cpp).
void gm_Scene_StaffRoll_OnFrame(Cpu& cpu);
void gm_Scene_StaffRoll_OnEnter(Cpu& cpu);

// The cameras' render callbacks (camera_render.cpp).
void fn_801AA854(Cpu& cpu);
void fn_801AAA28(Cpu& cpu);

// The entry proc: text lines and draw order (entry_proc.cpp).
void fn_801AAB74(Cpu& cpu);

// The per-frame machine (roll_proc.cpp and the roll_*.cpp phases).
void fn_801AB200(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gm_gmstaffroll
