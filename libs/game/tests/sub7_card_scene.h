#pragma once
// The memory-card library for the card tests: its guest functions and
// globals, the control-block and record layouts, a card mounted in channel 0
// with its system area in guest memory (a freshly formatted card unless a
// test changes it), the checksum rule as an outside oracle, and a machine
// with the card units and the callees they reach.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "sub7_machine.h"

const korv::testing::GuestCode& guest_code_sub7_card();

namespace korv::game::card_testing {

using driver_testing::DriverMachine;
using driver_testing::StubCall;
using driver_testing::Way;

namespace guest {
// CARDBios
inline constexpr u32 __CARDDefaultApiCallback = 0x80352270;
inline constexpr u32 __CARDSyncCallback = 0x80352274;
inline constexpr u32 __CARDExtHandler = 0x803522A8;
inline constexpr u32 __CARDExiHandler = 0x80352380;
inline constexpr u32 __CARDTxHandler = 0x80352498;
inline constexpr u32 __CARDUnlockedHandler = 0x80352540;
inline constexpr u32 __CARDEnableInterrupt = 0x803525C4;
inline constexpr u32 __CARDReadStatus = 0x80352684;
inline constexpr u32 __CARDClearStatus = 0x80352774;
inline constexpr u32 TimeoutHandler = 0x80352820;
inline constexpr u32 Retry = 0x803528C4;
inline constexpr u32 UnlockedCallback = 0x80352AF0;
inline constexpr u32 __CARDStart = 0x80352C00;
inline constexpr u32 __CARDReadSegment = 0x80352DB4;
inline constexpr u32 __CARDWritePage = 0x80352EE8;
inline constexpr u32 __CARDEraseSector = 0x80353004;
inline constexpr u32 CARDInit = 0x803530E4;
inline constexpr u32 __CARDSetDiskID = 0x80353180;
inline constexpr u32 __CARDGetControlBlock = 0x803531B8;
inline constexpr u32 __CARDPutControlBlock = 0x80353270;
inline constexpr u32 CARDFreeBlocks = 0x803532D4;
inline constexpr u32 __CARDSync = 0x80353424;
inline constexpr u32 CARDBios_OnReset = 0x803534BC;
// CARDUnlock
inline constexpr u32 bitrev = 0x8035350C;
inline constexpr u32 ReadArrayUnlock = 0x80353678;
inline constexpr u32 DummyLen = 0x803537BC;
inline constexpr u32 __CARDUnlock = 0x80353850;
inline constexpr u32 InitCallback = 0x8035438C;
inline constexpr u32 DoneCallback = 0x803543FC;
// CARDRdwr
inline constexpr u32 BlockReadCallback = 0x80354720;
inline constexpr u32 __CARDRead = 0x803547FC;
inline constexpr u32 BlockWriteCallback = 0x80354860;
inline constexpr u32 __CARDWrite = 0x8035493C;
inline constexpr u32 CARDGetXferredBytes = 0x803549A0;
// CARDBlock
inline constexpr u32 __CARDGetFatBlock = 0x803549B8;
inline constexpr u32 CARDBlock_WriteCallback = 0x803549C0;
inline constexpr u32 CARDBlock_EraseCallback = 0x80354A94;
inline constexpr u32 __CARDAllocBlock = 0x80354B5C;
inline constexpr u32 __CARDFreeBlock = 0x80354C74;
inline constexpr u32 __CARDUpdateFatBlock = 0x80354D10;
// CARDDir
inline constexpr u32 __CARDGetDirBlock = 0x80354DBC;
inline constexpr u32 CARDDir_WriteCallback = 0x80354DC4;
inline constexpr u32 CARDDir_EraseCallback = 0x80354E94;
inline constexpr u32 __CARDUpdateDir = 0x80354F5C;
// CARDCheck
inline constexpr u32 __CARDCheckSum = 0x80355020;
inline constexpr u32 VerifyID = 0x803551D0;
inline constexpr u32 VerifyDir = 0x80355454;
inline constexpr u32 VerifyFAT = 0x80355694;
inline constexpr u32 __CARDVerify = 0x80355918;
inline constexpr u32 CARDCheckExAsync = 0x803559A4;
inline constexpr u32 CARDCheckAsync = 0x80355F34;
// CARDMount
inline constexpr u32 CARDProbe = 0x80355F5C;
inline constexpr u32 CARDProbeEx = 0x80355F94;
inline constexpr u32 DoMount = 0x80356130;
inline constexpr u32 __CARDMountCallback = 0x80356580;
inline constexpr u32 CARDMountAsync = 0x80356688;
inline constexpr u32 DoUnmount = 0x80356828;
inline constexpr u32 CARDUnmount = 0x803568C4;
// CARDFormat
inline constexpr u32 FormatCallback = 0x80356970;
inline constexpr u32 __CARDFormatRegionAsync = 0x80356AB4;
inline constexpr u32 CARDFormatAsync = 0x8035710C;
// CARDOpen
inline constexpr u32 __CARDCompareFileName = 0x80357154;
inline constexpr u32 __CARDAccess = 0x803571BC;
inline constexpr u32 __CARDIsPublic = 0x80357254;
inline constexpr u32 __CARDGetFileNo = 0x80357284;
inline constexpr u32 CARDFastOpen = 0x803573D4;
inline constexpr u32 CARDOpen = 0x80357534;
inline constexpr u32 CARDClose = 0x803576AC;
inline constexpr u32 __CARDIsOpened = 0x80357700;
// CARDCreate, CARDRead, CARDWrite, CARDDelete, CARDStat, CARDRename
inline constexpr u32 CreateCallbackFat = 0x80357708;
inline constexpr u32 CARDCreateAsync = 0x80357838;
inline constexpr u32 __CARDSeek = 0x80357A58;
inline constexpr u32 ReadCallback = 0x80357C10;
inline constexpr u32 CARDReadAsync = 0x80357D40;
inline constexpr u32 CARDRead = 0x80357E88;
inline constexpr u32 CARDWrite_WriteCallback = 0x80357ED0;
inline constexpr u32 CARDWrite_EraseCallback = 0x80358040;
inline constexpr u32 CARDWriteAsync = 0x803580F0;
inline constexpr u32 CARDWrite = 0x80358204;
inline constexpr u32 DeleteCallback = 0x8035824C;
inline constexpr u32 CARDDeleteAsync = 0x803582F0;
inline constexpr u32 UpdateIconOffsets = 0x80358400;
inline constexpr u32 CARDGetStatus = 0x803585F8;
inline constexpr u32 CARDSetStatusAsync = 0x80358724;
inline constexpr u32 CARDRenameAsync = 0x80358898;

// Callees outside the card library (the tests' addresses for the five the
// description does not place, as in sub7_callees.ld).
inline constexpr u32 memset = 0x80003100;
inline constexpr u32 memcpy = 0x800031F4;
inline constexpr u32 __div2i = 0x80322A08;
inline constexpr u32 __shr2i = 0x80322D78;
inline constexpr u32 memcmp = 0x803238C8;
inline constexpr u32 srand = 0x80324DE0;
inline constexpr u32 rand = 0x80324E00;
inline constexpr u32 strncpy = 0x80325AA0;
inline constexpr u32 strlen = 0x80325B10;
inline constexpr u32 DSPCheckMailToDSP = 0x80335FC8;
inline constexpr u32 DSPSendMailToDSP = 0x80336000;
inline constexpr u32 DSPInit = 0x80336014;
inline constexpr u32 DSPAddTask = 0x803360D4;
inline constexpr u32 OSInitAlarm = 0x80343720;
inline constexpr u32 OSCreateAlarm = 0x8034376C;
inline constexpr u32 OSSetAlarm = 0x803439C8;
inline constexpr u32 OSCancelAlarm = 0x80343AAC;
inline constexpr u32 DCInvalidateRange = 0x803447DC;
inline constexpr u32 DCFlushRange = 0x8034480C;
inline constexpr u32 DCStoreRange = 0x80344840;
inline constexpr u32 EXIImm = 0x80345B64;
inline constexpr u32 EXIImmEx = 0x80345DC0;
inline constexpr u32 EXIDma = 0x80345E60;
inline constexpr u32 EXISync = 0x80345F4C;
inline constexpr u32 EXISetExiCallback = 0x8034619C;
inline constexpr u32 EXIProbe = 0x8034638C;
inline constexpr u32 EXIProbeEx = 0x8034640C;
inline constexpr u32 EXIAttach = 0x803464C0;
inline constexpr u32 EXIDetach = 0x803465CC;
inline constexpr u32 EXISelect = 0x80346688;
inline constexpr u32 EXIDeselect = 0x803467B4;
inline constexpr u32 EXILock = 0x80346D80;
inline constexpr u32 EXIUnlock = 0x80346E74;
inline constexpr u32 EXIGetState = 0x80346F50;
inline constexpr u32 EXIGetID = 0x80346F90;
inline constexpr u32 OSGetFontEncode = 0x8034730C;
inline constexpr u32 OSDisableInterrupts = 0x80347364;
inline constexpr u32 OSRestoreInterrupts = 0x8034738C;
inline constexpr u32 OSRegisterResetFunction = 0x80348310;
inline constexpr u32 __OSLockSram = 0x80348D3C;
inline constexpr u32 __OSLockSramEx = 0x80348D98;
inline constexpr u32 __OSUnlockSram = 0x803490FC;
inline constexpr u32 __OSUnlockSramEx = 0x80349120;
inline constexpr u32 OSInitThreadQueue = 0x8034AD2C;
inline constexpr u32 OSSleepThread = 0x8034BA14;
inline constexpr u32 OSWakeupThread = 0x8034BB00;
inline constexpr u32 OSGetTime = 0x8034C3F0;
inline constexpr u32 OSGetTick = 0x8034C408;

// Globals.
inline constexpr u32 __CARDBlock = 0x804A8B38;
inline constexpr u32 __CARDDiskNone = 0x804A8D58;
inline constexpr u32 __CARDVendorID = 0x804D5C60;
inline constexpr u32 SectorSizeTable = 0x80403160;
inline constexpr u32 LatencyTable = 0x80403180;
inline constexpr u32 CardData = 0x80403000;
}  // namespace guest

inline constexpr u32 block_of(u32 chan) { return guest::__CARDBlock + 0x110 * chan; }

// Control-block fields.
namespace cb {
inline constexpr u32 present = 0x00, status = 0x04, size_mbits = 0x08, sector_size = 0x0C, card_blocks = 0x10;
inline constexpr u32 filler_bytes = 0x14, flash_id = 0x18, step = 0x24, unlock_state = 0x28, unlock_task = 0x30;
inline constexpr u32 system_area = 0x80, current_dir = 0x84, current_fat = 0x88, queue = 0x8C;
inline constexpr u32 command = 0x94, command_length = 0xA0, dma_mode = 0xA4, retries = 0xA8;
inline constexpr u32 units_left = 0xAC, card_address = 0xB0, mem_address = 0xB4, bytes_done = 0xB8;
inline constexpr u32 new_file_no = 0xBC, alloc_start = 0xBE, file_handle = 0xC0, detach_callback = 0xC4;
inline constexpr u32 tx_callback = 0xC8, exi_callback = 0xCC, done_callback = 0xD0, block_callback = 0xD4;
inline constexpr u32 update_callback = 0xD8, bus_free_callback = 0xDC, alarm = 0xE0, card_id = 0x108;
inline constexpr u32 disk_id = 0x10C;
}  // namespace cb

// Directory entry fields.
namespace entry {
inline constexpr u32 game_code = 0x00, maker_code = 0x04, banner_flags = 0x07, file_name = 0x08;
inline constexpr u32 mod_time = 0x28, image_offset = 0x2C, icon_formats = 0x30, icon_speeds = 0x32;
inline constexpr u32 attributes = 0x34, copy_count = 0x35, first_block = 0x36, file_blocks = 0x38;
inline constexpr u32 comment_offset = 0x3C;
}  // namespace entry

// File handle fields.
namespace fh {
inline constexpr u32 channel = 0x00, file_no = 0x04, offset = 0x08, remaining = 0x0C, block = 0x10;
}

// The scene's addresses.
inline constexpr u32 kSystemArea = 0x80600000;  // of channel 0
inline constexpr u32 kHeader = kSystemArea;
inline constexpr u32 kDir0 = kSystemArea + 0x2000, kDir1 = kSystemArea + 0x4000;
inline constexpr u32 kFat0 = kSystemArea + 0x6000, kFat1 = kSystemArea + 0x8000;
inline constexpr u32 kDiskId = 0x80000000;    // the running game's identity record
inline constexpr u32 kSram = 0x80620000;      // the extended SRAM block
inline constexpr u32 kSramBase = 0x80620100;  // the SRAM block of __OSLockSram
inline constexpr u32 kHandle = 0x80630000;    // a caller's file handle
inline constexpr u32 kCallback = 0x80004400;  // a caller's completion callback
inline constexpr u32 kSectorSize = 0x2000;
inline constexpr u32 kCardBlocks = 64;
// The running game's identity bytes, and another game's.
inline constexpr std::array<u8, 6> kGame = {'V', 'N', 'T', 'R', '7', '7'};
inline constexpr std::array<u8, 6> kOtherGame = {'Q', 'X', 'Z', 'E', '0', '1'};

// The checksum rule of the system blocks over bytes [begin, begin + length)
// of a block image: {checksum, inverse checksum}.
std::array<u16, 2> checksums(const std::vector<u8>& bytes, u32 begin, u32 length);

// Block images as a fresh format leaves them (directory copy i and
// allocation-table copy i carry update counter i).
std::vector<u8> formatted_dir(i16 counter);
std::vector<u8> formatted_fat(i16 counter, u32 card_blocks = kCardBlocks);
void seal_dir(std::vector<u8>& dir);
void seal_fat(std::vector<u8>& fat);
void set_be16(std::vector<u8>& bytes, u32 at, u16 value);
u16 be16(const std::vector<u8>& bytes, u32 at);

// A 64-byte directory entry.
struct FileEntry {
  std::array<u8, 6> owner = kGame;
  std::string name;
  u16 first_block = 5;
  u16 file_blocks = 1;
  u8 attributes = 0;
  u32 image_offset = 0xFFFFFFFF;
  u8 banner_flags = 0;
  u16 icon_formats = 0;
  u16 icon_speeds = 1;
  u32 comment_offset = 0xFFFFFFFF;
  u32 mod_time = 0;
};
std::vector<u8> entry_bytes(const FileEntry& e);

// A machine with the card library's guest code, the units named registered
// and the OS, EXI and C library callees as stand-ins (memory functions with
// their real effects; OSDisableInterrupts answers 1). Channel 0 holds an
// attached, idle card with a freshly formatted system area, copy 0 of each
// table current; channel 1 is initialised and empty.
class CardMachine : public DriverMachine {
 public:
  CardMachine(bool lockstep, std::initializer_list<std::string_view> units);

  u32 block(u32 chan = 0) const { return block_of(chan); }
  void set_block_u16(u32 field, u16 value, u32 chan = 0) { set_u16(block(chan) + field, value); }
  void set_block_u32(u32 field, u32 value, u32 chan = 0) { set_u32(block(chan) + field, value); }
  u32 block_u32(u32 field, u32 chan = 0) { return u32_at(block(chan) + field); }
  u16 block_u16(u32 field, u32 chan = 0) { return u16_at(block(chan) + field); }

  // __CARDCheckSum as a stand-in computing the checksum rule.
  void stub_checksum();
  // __CARDGetControlBlock as the card library has it, and __CARDPutControlBlock
  // answering its result. A callee that writes into its caller's frame cannot
  // be a stand-in in lockstep (the port's frame is not the guest code's), so
  // there the guest code runs it; by the ports alone a stand-in does the same.
  void claim_control_blocks();

  // The system blocks of channel 0.
  void put_block(u32 addr, const std::vector<u8>& bytes) { set_bytes(addr, bytes); }
  std::vector<u8> block_bytes(u32 addr) { return bytes_at(addr, 0x2000); }
  // Directory entry n of a copy, and allocation-table entry b of a copy.
  void put_entry(u32 dir, u32 n, const FileEntry& e);
  void put_fat_entry(u32 fat, u32 b, u16 value) { set_u16(fat + 2 * b, value); }
  // Reseals a copy in guest memory after a test changed it.
  void reseal_dir(u32 dir);
  void reseal_fat(u32 fat);
  // Both copies of each table equal to copy 0, resealed, copy 0 current.
  void mirror_tables();
};

}  // namespace korv::game::card_testing
