// The guest program's entry: console and engine start-up, the developer
// level, the pad set-up callback, the start-up report, then the mode loop.
#include <utility>

#include "game/port.h"
#include "game/shared/game_main.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gm_gmmain {
namespace {

namespace at {
constexpr u32 gmMain_8015FD24 = 0x8015FD24;
constexpr u32 gmMain_8015FDA0 = 0x8015FDA0;
constexpr u32 gmMain_8015FDA4 = 0x8015FDA4;
constexpr u32 main = 0x8015FEB4;
constexpr u32 DVDConvertPathToEntrynum = 0x8033796C;
constexpr u32 PADSetSpec = 0x8034DF60;
constexpr u32 TUL_PadInit = 0x80377D98;
constexpr u32 __assert = 0x80388220;
constexpr u32 gmMain_8046B108 = 0x8046B108;
constexpr u32 gmMain_8046B1F8 = 0x8046B1F8;
constexpr u32 TUL_PadLibData = 0x804C1F78;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 db_804D6B20 = 0x804D6B20;
constexpr u32 db_gameLaunchButtonState = 0x804D6B30;
}  // namespace at

// The unit's strings (disc data), by address.
constexpr u32 kMarkerPath = 0x803D4AC8;
constexpr u32 kAssertFile = 0x803D4AD8;
constexpr u32 kAssertExpression = 0x803D4AE4;
constexpr u32 kAssertLine = 210;

constexpr u32 kLaunchCycleLevel = 0x0004;
constexpr u32 kLaunchRaiseLevel = 0x0008;

void gmMain_8015FD24(Cpu& cpu) {
  constexpr u32 self = at::gmMain_8015FD24;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<self, at::PADSetSpec>(cpu, {5});
  call_from<self, at::TUL_PadInit>(cpu, {5, at::gmMain_8046B108, 12, at::gmMain_8046B1F8});
  // Stick clamp kind, stick and trigger clamp bounds and their divisors.
  constexpr std::pair<u32, u8> kSettings[] = {{0x1C, 0}, {0x1D, 1},   {0x1E, 80}, {0x1F, 0},  {0x26, 80},
                                              {0x20, 1}, {0x21, 140}, {0x22, 0},  {0x27, 140}};
  for (const auto& [offset, value] : kSettings) rt::write8(cpu, at::TUL_PadLibData + offset, value);
}

// The developer level from the marker file and the buttons held at launch.
void gmMain_8015FDA4(Cpu& cpu) {
  constexpr u32 self = at::gmMain_8015FDA4;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  if (call_from<self, at::DVDConvertPathToEntrynum>(cpu, {kMarkerPath}) == 0xFFFFFFFF) {
    if (i32(rt::read32(cpu, at::DbLevel)) != 1)
      call_from<self, at::__assert>(cpu, {kAssertFile, kAssertLine, kAssertExpression});
    rt::write32(cpu, at::DbLevel, 0);
    return;
  }
  rt::write32(cpu, at::db_804D6B20, 1);
  const u16 buttons = rt::read16(cpu, at::db_gameLaunchButtonState);
  const i32 level = i32(rt::read32(cpu, at::DbLevel));
  if ((buttons & kLaunchCycleLevel) != 0) {
    rt::write32(cpu, at::DbLevel, level == 1 ? 3 : level == 2 ? 4 : level == 3 ? 1 : 2);
  } else if ((buttons & kLaunchRaiseLevel) != 0) {
    rt::write32(cpu, at::DbLevel, u32(level == 1 ? 3 : level == 2 ? 4 : level));
    rt::write32(cpu, at::db_804D6B20, 0);
  }
}

void main(Cpu& cpu) {
  game_main(cpu, [](Cpu&) -> u32 { return 4; });  // li r4, 4
}

constexpr Port kPorts[] = {
    {at::gmMain_8015FD24, gmMain_8015FD24, rt::return_kind::none},
    {at::gmMain_8015FDA0, rt::empty_port, rt::return_kind::none},
    {at::gmMain_8015FDA4, gmMain_8015FDA4, rt::return_kind::none},
    {at::main, main, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmmain
