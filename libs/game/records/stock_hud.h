#pragma once
// The stock unit's records: StockHud (model sets, one StockJoints per player,
// the number counter), StockDisplay (a player display's state and its
// flying icons' paths), StockIconPool and StockIconGrid (the two icon lists).
#include "base/ints.h"

namespace korv::game::stock_hud {
constexpr u32 kSize = 516;
constexpr u32 model_sets = 0x000;
constexpr u32 counter_model = 0x004;
constexpr u32 players = 0x008;  // StockJoints[6]
constexpr u32 counter_gobj = 0x1E8;
constexpr u32 counter_joints = 0x1EC;  // u32[6]
}  // namespace korv::game::stock_hud

namespace korv::game::stock_joints {
constexpr u32 kSize = 80;
constexpr u32 gobj = 0x00;
constexpr u32 joints = 0x04;  // u32[17]
constexpr u32 coins = 0x48;   // s32
constexpr u32 stocks = 0x4C;  // s32
}  // namespace korv::game::stock_joints

namespace korv::game::stock_display {
constexpr u32 kSize = 84;
constexpr u32 player = 0x00;         // u8
constexpr u32 mode = 0x01;           // u8: 0 stocks, 1 icon, 2 coins
constexpr u32 settled = 0x02;        // u8
constexpr u32 flight_target = 0x03;  // u8[2]
constexpr u32 icon_frame = 0x05;     // u8[7]
constexpr u32 flight_path = 0x0C;    // FlightPath[2]
}  // namespace korv::game::stock_display

namespace korv::game::flight_path {
constexpr u32 kSize = 36;
constexpr u32 start = 0;  // f32[3]
constexpr u32 peak = 12;  // f32[3]
constexpr u32 end = 24;   // f32[3]
}  // namespace korv::game::flight_path

namespace korv::game::stock_icon_pool {
constexpr u32 kSize = 792;
constexpr u32 built = 0x000;       // u8
constexpr u32 states = 0x001;      // u8[130]
constexpr u32 characters = 0x083;  // u8[130]
constexpr u32 last_count = 0x108;  // s32
constexpr u32 proc_gobj = 0x10C;
constexpr u32 gobjs = 0x110;  // u32[130]
}  // namespace korv::game::stock_icon_pool

namespace korv::game::stock_icon_grid {
constexpr u32 kSize = 788;
constexpr u32 built = 0x000;       // u8
constexpr u32 characters = 0x001;  // u8[130]
constexpr u32 costumes = 0x083;    // u8[130]
constexpr u32 proc_gobj = 0x108;
constexpr u32 gobjs = 0x10C;  // u32[130]
}  // namespace korv::game::stock_icon_grid
