#pragma once
// The port fixture as the game-services tests use it: one or more units
// registered, their call sites planted, stand-ins for the callees, and
// helpers to pass arguments, read guest words and pick stores by address.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/testing/port_fixture.h"
#include "mem/journal.h"

namespace korv::game::sub14a {

// Guest addresses of the callees outside the units under test.
namespace fn {
inline constexpr u32 OSDisableInterrupts = 0x80347364, OSRestoreInterrupts = 0x8034738C, OSReport = 0x803456A8;
inline constexpr u32 assert_ = 0x80388220, memcmp = 0x803238C8, strcpy = 0x80325A50, sprintf = 0x80323CF4;
inline constexpr u32 OSGetTime = 0x8034C3F0, div2i = 0x80322A08, OSTicksToCalendarTime = 0x8034C668;
inline constexpr u32 GetGamePrefs = 0x8015CC58;
inline constexpr u32 TUL_GetNextArena = 0x80375414, TUL_CreateMainHeap = 0x80375428, TUL_GetHeap = 0x80375404;
inline constexpr u32 TUL_SetHeap = 0x8037540C, TUL_MemAlloc = 0x8037F1E4, TUL_Free = 0x8037F1B0;
inline constexpr u32 OSCreateHeap = 0x803440E8, OSDestroyHeap = 0x80344154, OSCheckHeap = 0x80344168;
inline constexpr u32 lbMemCreate = 0x80014E24, lbMemDestroy = 0x80014EEC, lbMemFree = 0x80014F7C;
inline constexpr u32 lbMemAlloc = 0x80014FC8, lbMemFreeToHeap = 0x800150F0, lbMemCompact = 0x8001529C;
inline constexpr u32 lbMemAramBounds = 0x800154BC, lbMemAramRegion = 0x800154D4, lbMemAramRelease = 0x800155A4;
inline constexpr u32 ARQPostRequest = 0x80352114, DCInvalidateRange = 0x803447DC;
inline constexpr u32 DVDConvertPathToEntrynum = 0x8033796C, DVDFastOpen = 0x80337C60, DVDClose = 0x80337CD4;
inline constexpr u32 TUL_DevComRequest = 0x8038F6D4, lb_800195D0 = 0x800195D0;
inline constexpr u32 IsSettingUS = 0x8000ADD4, IsSavedLanguageUS = 0x8000AE90, IsSettingJP = 0x8000ADB4;
inline constexpr u32 InitializeDAT = 0x80016A54, ArchiveLoad = 0x80016DBC, efAsync_OnLoad = 0x8006730C;
inline constexpr u32 grDatFiles = 0x801C5FC0, CARDProbe = 0x80355F5C, memcpy = 0x800031F4;
inline constexpr u32 ARAlloc = 0x80350DC0, ARFree = 0x80350E28, ARGetSize = 0x80350F90;
inline constexpr u32 OSCreateAlarm = 0x8034376C, OSSetAlarm = 0x803439C8;
inline constexpr u32 cvt_dbl_usll = 0x80322E54, PADSetSamplingRate = 0x8034DDAC, OSCancelAlarm = 0x80343AAC;
inline constexpr u32 OSSetPeriodicAlarm = 0x80343A30, PadRenewRaw = 0x803769FC, PadRawQueueCount = 0x8037699C;
inline constexpr u32 PadRenewMaster = 0x8037750C, PadRenewGame = 0x80377B54, PadRenewCopy = 0x803779C0;
inline constexpr u32 PadResetSwitch = 0x803769D8, CompleteNextTask = 0x8001B6F8, OSResetSystem = 0x8034844C;
inline constexpr u32 VISetPostRetraceCallback = 0x8034EBD0, VISetPreRetraceCallback = 0x8034EB8C;
inline constexpr u32 DVDGetDriveStatus = 0x80339B4C, Rumble = 0x80378524, SisCreate = 0x803A6754;
inline constexpr u32 IsSavedJP = 0x8000AE58, SisAddLine = 0x803A6B98, SisSetLine = 0x803A70A0, SisDraw = 0x803A84BC;
inline constexpr u32 GXInvalidateVtxCache = 0x8033C898, GXInvalidateTexAll = 0x8033F270, StartRender = 0x80375538;
inline constexpr u32 InitFrame = 0x803755A8, VICopyXFBAsync = 0x803761C0, SisRemove = 0x803A5CC4;
inline constexpr u32 va_arg = 0x80322620, ArchiveParse = 0x803801E4, ArchiveGetExtern = 0x803803FC;
inline constexpr u32 ArchiveLocateExtern = 0x80380434, ArchiveGetPublicAddress = 0x80380358, memset = 0x80003100;
inline constexpr u32 VISetBlack = 0x80350100, VIFlush = 0x8034FF78, VIWaitForRetrace = 0x8034F314;
}  // namespace fn

class Services {
 public:
  explicit Services(std::initializer_list<std::string_view> units);
  virtual ~Services() = default;
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // Stand-ins that record their calls and leave r3 as it was, or answer
  // `result` in r3.
  void stub(u32 addr) { fixture.stub(addr); }
  void answer(u32 addr, u32 result);
  // Answers in turn, the last one repeated.
  void answers(u32 addr, std::vector<u32> results);

  // Calls addr with r3, r4 ... set from args; gives the store log.
  mem::WriteLog call(u32 addr, std::initializer_list<u32> args = {});
  u32 r3() { return fixture.cpu().regs.gpr[3]; }
  u32 word(u32 addr);
  u16 half(u32 addr);
  u8 byte(u32 addr);
  std::vector<testing::StubCall> calls_to(u32 addr) const { return fixture.calls_to(addr); }
  // The targets of every recorded call, in order.
  std::vector<u32> targets() const;

  testing::PortFixture fixture;
};

// The stores of a log into [lo, hi), as "ADDR: BYTES".
std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo, u32 hi);

}  // namespace korv::game::sub14a
