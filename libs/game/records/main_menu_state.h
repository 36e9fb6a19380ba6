#pragma once
// MainMenuState (`mn_804A04F0`): the page, cursor and input state the main
// menu and its rule and switch menus share, and the input lock-out counter
// (`mn_804D6BC8`), as guest addresses.
#include "base/ints.h"

namespace korv::game::main_menu_state {

constexpr u32 kRecord = 0x804A04F0;
constexpr u32 kPage = kRecord + 0x00;        // u8, the page id
constexpr u32 kPrevPage = kRecord + 0x01;    // u8
constexpr u32 kCursor = kRecord + 0x02;      // u16
constexpr u32 kRuleValue = kRecord + 0x04;   // the rule menus' value
constexpr u32 kEvents = kRecord + 0x08;      // u64, the buttons of the frame
constexpr u32 kConfirmed = kRecord + 0x11;   // u8
constexpr u32 kLightFade = kRecord + 0x12;   // u8
constexpr u32 kLightColor = kRecord + 0x14;  // u8
constexpr u32 kInputLock = 0x804D6BC8;       // the lock-out counter and the six bytes cleared with it

}  // namespace korv::game::main_menu_state
