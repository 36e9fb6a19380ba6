#pragma once
// A machine for the card, movie, picture, colour-script and rumble ports of
// the game's service layer: the engine core's stand-ins (heap, assertion,
// interrupts, C library), the guest addresses of everything these units call,
// and guest code of `bl`s at the callers' addresses so that ports finding a
// call's return address in the code find one.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "sub5_os.h"
#include "sub8_engine.h"

namespace korv::game::sub14c {

// Guest functions the units call.
namespace ext {
inline constexpr u32 strncmp = 0x803258A8;
inline constexpr u32 strcmp = 0x803258E8;
inline constexpr u32 sprintf = 0x80323CF4;
inline constexpr u32 div2i = 0x80322A08;
inline constexpr u32 cvt_dbl_usll = 0x80322E54;
inline constexpr u32 CARDProbe = 0x80355F5C;
inline constexpr u32 CARDProbeEx = 0x80355F94;
inline constexpr u32 CARDMountAsync = 0x80356688;
inline constexpr u32 CARDUnmount = 0x803568C4;
inline constexpr u32 CARDCheckAsync = 0x80355F34;
inline constexpr u32 CARDFormatAsync = 0x8035710C;
inline constexpr u32 CARDDeleteAsync = 0x803582F0;
inline constexpr u32 CARDRenameAsync = 0x80358898;
inline constexpr u32 CARDFreeBlocks = 0x803532D4;
inline constexpr u32 CARDOpen = 0x80357534;
inline constexpr u32 CARDClose = 0x803576AC;
inline constexpr u32 CARDGetStatus = 0x803585F8;
inline constexpr u32 DVDGetCurrentDiskID = 0x80339F48;
inline constexpr u32 DVDConvertPathToEntrynum = 0x8033796C;
inline constexpr u32 save_service = 0x803AAA48;  // tul_803AAA48
inline constexpr u32 save_region = 0x803AC3E0;   // tul_803AC3E0
inline constexpr u32 save_start = 0x803B2374;    // tul_803B2374
inline constexpr u32 save_setup = 0x803B24E4;    // tul_803B24E4
inline constexpr u32 save_open = 0x803B2550;     // tul_803B2550
inline constexpr u32 save_blocks = 0x803B2674;   // tul_803B2674
inline constexpr u32 save_header = 0x803B27F4;   // tul_803B27F4
inline constexpr u32 save_create = 0x803B286C;   // tul_803B286C
inline constexpr u32 save_status = 0x803B2928;   // tul_803B2928
inline constexpr u32 save_read = 0x803B29D8;     // tul_803B29D8
inline constexpr u32 save_write = 0x803B2A4C;    // tul_803B2A4C
inline constexpr u32 SetCardIconInfo = 0x803B2ADC;
inline constexpr u32 OSGetTime = 0x8034C3F0;
inline constexpr u32 OSGetTick = 0x8034C408;
inline constexpr u32 OSTicksToCalendarTime = 0x8034C668;
inline constexpr u32 OSCreateAlarm = 0x8034376C;
inline constexpr u32 OSSetPeriodicAlarm = 0x80343A30;
inline constexpr u32 OSCancelAlarm = 0x80343AAC;
inline constexpr u32 VIWaitXFBFlush = 0x8037639C;
inline constexpr u32 ZMVInit = 0x80335C58;
inline constexpr u32 ZMVReadHeader = 0x8032F8D4;  // ZMVDec_8032F8D4
inline constexpr u32 ZMVWorkSize = 0x8032FD40;    // ZMVDec_8032FD40
inline constexpr u32 ZMVRows640 = 0x80331340;     // ZMVDec_80331340
inline constexpr u32 ZMVRows = 0x803313D0;        // ZMVDec_803313D0
inline constexpr u32 ZMVVideoDecode = 0x8032FDB8;
inline constexpr u32 lbFile_800161C4 = 0x800161C4;
inline constexpr u32 lbFile_80016760 = 0x80016760;
inline constexpr u32 DevComRequest = 0x8038F6D4;
inline constexpr u32 GXInitTexObj = 0x8033E9B0;
inline constexpr u32 GXInitTexObjLOD = 0x8033EC6C;
inline constexpr u32 GXLoadTexObj = 0x8033EFD0;
inline constexpr u32 SObjCreate = 0x803A477C;  // TUL_SObjLib_803A477C
inline constexpr u32 SObjDraw = 0x803A49E0;    // TUL_SObjLib_803A49E0
inline constexpr u32 Command_Execute = 0x80005B64;
inline constexpr u32 lbArchive_80017040 = 0x80017040;
inline constexpr u32 lbArchive_80016DBC = 0x80016DBC;
inline constexpr u32 PadRumbleAdd = 0x80378430;
inline constexpr u32 PadRumbleRemove = 0x80378170;
inline constexpr u32 PadRumbleOn = 0x80378090;
inline constexpr u32 lbLang_IsSettingJP = 0x8000ADB4;
inline constexpr u32 un_80304470 = 0x80304470;
inline constexpr u32 gm_80164ABC = 0x80164ABC;
inline constexpr u32 GetCardData = 0x8015CC40;
inline constexpr u32 GetNameTagDataBanks = 0x8015CC4C;
inline constexpr u32 gmMainLib_8015FC74 = 0x8015FC74;
inline constexpr u32 gm_GetPowerTime = 0x8015CD98;
inline constexpr u32 GObj_Create = 0x803901F0;
inline constexpr u32 CObjLoadDesc = 0x8036A590;
inline constexpr u32 GObjObject_80390A70 = 0x80390A70;
inline constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
inline constexpr u32 JObjLoadJoint = 0x80370E44;
inline constexpr u32 JObjSetMtxDirtySub = 0x803732E8;
inline constexpr u32 GObj_SetupGXLink = 0x8039069C;
inline constexpr u32 GObj_SetupProc = 0x8038FD54;
inline constexpr u32 gm_8016895C = 0x8016895C;
inline constexpr u32 JObjReqAnimAll = 0x8036F8BC;
inline constexpr u32 JObjAnimAll = 0x80370928;
inline constexpr u32 GObj_803910D8 = 0x803910D8;
}  // namespace ext

inline constexpr u32 kThroughPointer = 0;  // a call through CTR or LR in planted code

// The units under test over stand-ins; every function named in `sites` gets
// its code range filled with `bl`s to its callees in turn.
class Services : public sub8::Engine {
 public:
  Services(const std::vector<std::string_view>& units, const std::vector<std::pair<u32, std::vector<u32>>>& sites);

  u32 r(u32 n) { return cpu().regs.gpr[n]; }
  // Writes a NUL-terminated text at addr.
  void text(u32 addr, std::string_view s);
  std::string text_at(u32 addr);
  // The stores of a store list at [from, from + size).
  static std::vector<std::string> within(const std::vector<std::string>& stores, u32 from, u32 size);
};

// "ADDR: BYTES" as store_texts gives a big-endian store.
using sub5::w16;
using sub5::w32;
using sub5::w8;
std::string wf(u32 addr, f32 value);

}  // namespace korv::game::sub14c
