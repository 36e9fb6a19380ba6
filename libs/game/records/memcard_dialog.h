#pragma once
// The memory-card scene's dialog windows and their choice items, each in a
// doubly chained list (MemCardWindow, MemCardItem).
#include "base/ints.h"

namespace korv::game::memcard_dialog {

namespace window {
constexpr u32 next = 0x00;
constexpr u32 previous = 0x04;  // the list head for the first window
constexpr u32 items = 0x08;     // first MemCardItem
constexpr u32 id = 0x0C;        // s32
constexpr u32 message = 0x10;
constexpr u32 x = 0x14;  // f32
constexpr u32 y = 0x18;  // f32
constexpr u32 model = 0x1C;  // TUL_GObj or 0
constexpr u32 text = 0x20;   // TUL_Text
constexpr u32 kSize = 36;
}  // namespace window

namespace item {
constexpr u32 next = 0x00;
constexpr u32 previous = 0x04;  // 0 for the first
constexpr u32 index = 0x08;     // s32
constexpr u32 message = 0x0C;
constexpr u32 x = 0x10;  // f32
constexpr u32 y = 0x14;  // f32
constexpr u32 model = 0x20;  // TUL_GObj or 0
constexpr u32 label = 0x24;  // TUL_Text
constexpr u32 kSize = 40;
}  // namespace item

constexpr u32 kHead = 0x803DD4D0;  // `gm_803DD4D0`, laid out as a window
constexpr u32 kHeadId = 0xFFFFFC19;  // -999, matching no window

}  // namespace korv::game::memcard_dialog
