// The developer tools' core: the debug level's gate, the tools' button
// records renewed each frame, their set-up at match start, and two console
// reports.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/developer_buttons.h"
#include "game/shared/developer_frame.h"
#include "game/shared/guest_printer.h"

namespace korv::game::tu::u_vantor_db_dbinit {
namespace {

namespace at {
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 db_GetGameLaunchButtonState = 0x80225374;
constexpr u32 db_Setup = 0x802254B8;
constexpr u32 db_ButtonsDown = 0x8022558C;
constexpr u32 db_ButtonsPressed = 0x802255A4;
constexpr u32 db_ButtonsRepeat = 0x802255BC;
constexpr u32 db_PrintEntityCounts = 0x802255D4;
constexpr u32 db_PrintThreadInfo = 0x802256CC;
constexpr u32 db_RunEveryFrame = 0x80225754;
constexpr u32 fn_SetupItemAndTobbitMenu = 0x80225A00;
constexpr u32 fn_SetupCpuHandicapInfo = 0x8022659C;
constexpr u32 fn_SetupAnimationInfo = 0x802267C8;
constexpr u32 fn_SetupMiscStageVisuals = 0x80226E00;
constexpr u32 fn_SetupCameraInfo = 0x80227174;
constexpr u32 fn_SetupSoundInfo = 0x80228318;
constexpr u32 fn_Setup5xSpeed = 0x802287C4;
constexpr u32 fn_SetupBonusInfo = 0x80228CF4;
constexpr u32 fn_SetupObjAllocLimiter = 0x80229220;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 PADRead = 0x8034DA00;
constexpr u32 VIWaitForRetrace = 0x8034F314;
constexpr u32 CARDProbeEx = 0x80355F94;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 db_submotion_names = 0x804D6B24;
constexpr u32 db_motionstate_names = 0x804D6B28;
constexpr u32 db_bonus_names = 0x804D6B2C;
constexpr u32 db_gameLaunchButtonState = 0x804D6B30;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace buttons = developer_buttons;

// The record PADRead fills per controller
namespace pad_read {
constexpr u32 button = 0;
constexpr u32 error = 10;  // s8
constexpr u32 kSize = 12;
// These two errors make the launch read try again. Any other nonzero error ends the wait, but its
// port is passed over when the buttons are picked.
constexpr i32 kNotReady = -2;
constexpr i32 kTransferError = -3;
}  // namespace pad_read

// The guest's own strings
namespace text {
constexpr u32 debug_file = 0x803EA6E8;
constexpr u32 debug_symbol = 0x803EA6F4;
constexpr u32 entity_title = 0x803EA708;
constexpr u32 line_end = 0x803EA724;
constexpr u32 entity_second_line = 0x803EA728;
constexpr u32 stack_title = 0x803EA768;
constexpr u32 stack_line = 0x803EA784;
constexpr u32 number = 0x804D4A0C;
}  // namespace text

constexpr u32 kPadPorts = 4;
constexpr i32 kToolsLevel = 3;
constexpr u32 kStackEnd = 0x804DEC00;
// The stack grows downward, so the top is the higher address: 0x804DEC00 + 0x10000 = 0x804EEC00.
// The three constants have to agree.
constexpr u32 kStackTop = 0x804EEC00;
constexpr u32 kStackSize = 0x10000;
constexpr u8 kUnusedStack = 0xAA;
constexpr u32 kProcLists = 64;
constexpr u32 kGObjNext = 0x08;
constexpr i32 kCardBusy = -1;

// The level is compared as signed, so a negative level counts as off.
bool tools_on(Cpu& cpu) { return i32(rt::read32(cpu, at::DbLevel)) >= kToolsLevel; }
u32 record(u32 port) { return buttons::record(port); }

// Polls the controllers until none reports a passing error, stores one port's buttons for later
// use, then waits until the memory card probe is no longer busy. The pad records and the probe's
// two outputs live in this function's 72-byte frame.
void db_GetGameLaunchButtonState(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  const u32 status = sp + 0x10;
  // The byte is sign-extended, so 0xFE compares as -2; read as unsigned it would be 254 and never
  // match.
  const auto error = [&](u32 p) { return i32(i8(rt::read8(cpu, status + pad_read::kSize * p + pad_read::error))); };
  bool settled = false;
  // Each pass waits for a retrace and reads all four ports again; a single port that is not ready
  // or had a transfer error repeats the whole pass.
  while (!settled) {
    call_args<kBody, at::VIWaitForRetrace, 0>(cpu);
    call_args<kBody, at::PADRead>(cpu, status);
    settled = true;
    for (u32 p = 0; p < kPadPorts; ++p)
      if (error(p) == pad_read::kNotReady || error(p) == pad_read::kTransferError) settled = false;
  }
  // The lowest port without an error wins, even if nothing is pressed on it. If port 0 fails and
  // ports 1 and 2 are fine, port 1's buttons are stored; with no good port the result is 0.
  u16 launch = 0;
  for (u32 p = 0; p < kPadPorts; ++p) {
    if (error(p) == 0) {
      launch = rt::read16(cpu, status + pad_read::kSize * p + pad_read::button);
      break;
    }
  }
  rt::write16(cpu, at::db_gameLaunchButtonState, launch);
  // Only the busy result, -1, keeps this loop going; any other result ends it. The two values the
  // probe writes into the frame are not used.
  while (i32(call_args<kBody, at::CARDProbeEx>(cpu, 0, sp + 0x0C, sp + 0x08)) == kCardBusy)
    call_args<kBody, at::VIWaitForRetrace, 1>(cpu);
}

// Below the tools level nothing happens at all: the records keep their contents, no names are
// loaded and no tool is set up.
void db_Setup(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (!tools_on(cpu)) return;
  // All four button words of each port are cleared, so a press recorded earlier does not act on
  // the first frame of the match.
  for (u32 p = 0; p < kPadPorts; ++p) {
    for (const u32 field : {buttons::repeat, buttons::released, buttons::pressed, buttons::held})
      rt::write32(cpu, record(p) + field, 0);
  }
  // A word in the frame that receives the address of the loaded symbol. The load call is variadic,
  // hence the cleared float flag before it.
  const u32 tables = cpu.regs.gpr[1] + 0x10;
  clear_float_args_flag(cpu);
  call_args<kBody, at::lbArchive_LoadSymbols>(cpu, text::debug_file, tables, text::debug_symbol, 0);
  const u32 t = rt::read32(cpu, tables);
  // The symbol starts with three table pointers in the order bonus, motion state, submotion, while
  // the words that receive them lie in the opposite address order. They are stored before the
  // set-up calls below run.
  rt::write32(cpu, at::db_bonus_names, rt::read32(cpu, t + 0));
  rt::write32(cpu, at::db_motionstate_names, rt::read32(cpu, t + 4));
  rt::write32(cpu, at::db_submotion_names, rt::read32(cpu, t + 8));
  call_args<kBody, at::fn_SetupCpuHandicapInfo>(cpu);
  call_args<kBody, at::fn_SetupAnimationInfo>(cpu);
  call_args<kBody, at::fn_SetupItemAndTobbitMenu>(cpu);
  call_args<kBody, at::fn_SetupSoundInfo>(cpu);
  call_args<kBody, at::fn_SetupMiscStageVisuals>(cpu);
  call_args<kBody, at::fn_SetupCameraInfo>(cpu);
  call_args<kBody, at::fn_SetupBonusInfo>(cpu);
  call_args<kBody, at::fn_SetupObjAllocLimiter>(cpu);
  call_args<kBody, at::fn_Setup5xSpeed>(cpu);
}

// The three readers index the records with r3 unchecked, as the guest does.
template <u32 Field>
void read_buttons(Cpu& cpu) {
  // r3 is the port on entry and the button word on return; the template argument alone decides
  // which word of the record is read.
  cpu.regs.gpr[3] = rt::read32(cpu, record(cpu.regs.gpr[3]) + Field);
}

// Prints the column numbers 0 to 9, then the length of each of the 64 process lists, ten to a
// line.
void db_PrintEntityCounts(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  print_from<kBody, at::OSReport, 0>(cpu, {text::entity_title});
  for (u32 i = 0; i < 10; ++i) print_from<kBody, at::OSReport, 1>(cpu, {text::number, i});
  print_from<kBody, at::OSReport, 2>(cpu, {text::line_end});
  print_from<kBody, at::OSReport, 3>(cpu, {text::entity_second_line});
  const u32 heads = rt::read32(cpu, at::TUL_GObjPLinkHead);
  for (u32 i = 0; i < kProcLists; ++i) {
    u32 count = 0;
    // Follows the next links from the head until 0, so an empty list prints 0.
    for (u32 g = rt::read32(cpu, heads + 4 * i); g != 0; g = rt::read32(cpu, g + kGObjNext)) ++count;
    print_from<kBody, at::OSReport, 4>(cpu, {text::number, count});
    if (i % 10 == 9) print_from<kBody, at::OSReport, 5>(cpu, {text::line_end});
  }
  // 64 is no multiple of ten: the loop breaks lines after entries 9, 19 and so on to 59, and this
  // ends the line holding 60 to 63.
  print_from<kBody, at::OSReport, 6>(cpu, {text::line_end});
}

// Measures how deep the stack has reached by scanning up from its low end for the first byte that
// no longer holds the fill value.
void db_PrintThreadInfo(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // The scan starts one word above the low end, so the lowest 4 bytes are not examined. If the
  // first changed byte is at 0x804EE000, the reported use is 0x804EEC00 - 0x804EE000 = 0xC00
  // bytes.
  u32 a = kStackEnd + 4;
  while (rt::read8(cpu, a) == kUnusedStack) ++a;
  print_from<kBody, at::OSReport, 0>(cpu, {text::stack_title});
  print_from<kBody, at::OSReport, 1>(cpu, {text::stack_line, kStackTop, kStackEnd, kStackSize, kStackTop - a});
  print_from<kBody, at::OSReport, 2>(cpu, {text::line_end});
}

void db_RunEveryFrame(Cpu& cpu) {
  // The level is passed as a function and not as a value, so it is read when developer_frame asks
  // for it.
  developer_frame(cpu, [](Cpu& c) { return rt::read32(c, at::DbLevel); });
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// The three button readers are marked r3 because they leave a result there; the other ports return
// nothing.
constexpr Port kPorts[] = {
    {at::db_GetGameLaunchButtonState, db_GetGameLaunchButtonState, kNone},
    {at::db_Setup, db_Setup, kNone},
    {at::db_ButtonsDown, read_buttons<buttons::held>, rt::return_kind::r3},
    {at::db_ButtonsPressed, read_buttons<buttons::pressed>, rt::return_kind::r3},
    {at::db_ButtonsRepeat, read_buttons<buttons::repeat>, rt::return_kind::r3},
    {at::db_PrintEntityCounts, db_PrintEntityCounts, kNone},
    {at::db_PrintThreadInfo, db_PrintThreadInfo, kNone},
    {at::db_RunEveryFrame, db_RunEveryFrame, kNone},
};
// Keep new entries in ascending order, or this check fails the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_db_dbinit
