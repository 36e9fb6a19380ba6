#pragma once
// The memory-card library's control block of one channel (272 bytes; the two
// of them in __CARDBlock, channel c at __CARDBlock + 272 c): the card's
// geometry, the operation holding it, the command in flight and the
// transfer and callback words of the card units.
#include "base/ints.h"

namespace korv::game::card_control_block {

constexpr u32 isAttached = 0x000;  // nonzero from a mount's start until the card is detached
constexpr u32 resultCode = 0x004;  // -1 while an operation holds the block, else the last result
constexpr u32 sizeMbits = 0x008;   // u16
constexpr u32 sectorBytes = 0x00C;
constexpr u32 sectorCount = 0x010;  // u16: blocks on the card
constexpr u32 readLatency = 0x014;  // dummy bytes after a read command
constexpr u32 flashId = 0x018;      // 12 bytes
constexpr u32 mountPhase = 0x024;   // also the format's step counter
constexpr u32 unlock_state = 0x028;
constexpr u32 unlock_task = 0x030;  // the unlock's DSP task record
constexpr u32 workBuffer = 0x080;   // the 0xA000-byte system area
constexpr u32 dirBlock = 0x084;     // the current directory copy
constexpr u32 fatBlock = 0x088;     // the current allocation-table copy
constexpr u32 waitQueue = 0x08C;    // an OS thread queue
constexpr u32 command = 0x094;      // up to 12 command bytes
constexpr u32 commandLength = 0x0A0;
constexpr u32 dmaMode = 0x0A4;  // 0 read, 1 write, -1 none
constexpr u32 retriesLeft = 0x0A8;
constexpr u32 unitsLeft = 0x0AC;
constexpr u32 cardAddress = 0x0B0;
constexpr u32 memAddress = 0x0B4;
constexpr u32 bytesDone = 0x0B8;
constexpr u32 new_file_no = 0x0BC;  // u16
constexpr u32 alloc_start = 0x0BE;  // u16
constexpr u32 file_handle = 0x0C0;
constexpr u32 detachCallback = 0x0C4;
constexpr u32 transferCallback = 0x0C8;
constexpr u32 interruptCallback = 0x0CC;
constexpr u32 operationCallback = 0x0D0;
constexpr u32 blockCallback = 0x0D4;
constexpr u32 update_callback = 0x0D8;
constexpr u32 busFreeCallback = 0x0DC;
constexpr u32 timeoutAlarm = 0x0E0;  // an OS alarm record
constexpr u32 cardId = 0x108;
constexpr u32 diskId = 0x10C;
constexpr u32 kBytes = 0x110;

// The block of channel c in the array __CARDBlock (0x804A8B38).
inline constexpr u32 of_channel(u32 c) { return 0x804A8B38 + kBytes * c; }

}  // namespace korv::game::card_control_block

// The card library's results, shared by every card function.
namespace korv::game::card {
constexpr u32 kReady = 0;
constexpr u32 kBusy = 0xFFFFFFFF;
constexpr u32 kWrongDevice = 0xFFFFFFFE;
constexpr u32 kNoCard = 0xFFFFFFFD;
constexpr u32 kNoFile = 0xFFFFFFFC;
constexpr u32 kIoError = 0xFFFFFFFB;
constexpr u32 kBroken = 0xFFFFFFFA;
constexpr u32 kExists = 0xFFFFFFF9;
constexpr u32 kNoEntry = 0xFFFFFFF8;
constexpr u32 kInsufficientSpace = 0xFFFFFFF7;
constexpr u32 kNoPermission = 0xFFFFFFF6;
constexpr u32 kLimit = 0xFFFFFFF5;
constexpr u32 kNameTooLong = 0xFFFFFFF4;
constexpr u32 kEncoding = 0xFFFFFFF3;
constexpr u32 kCanceled = 0xFFFFFFF2;
constexpr u32 kFatal = 0xFFFFFF80;
}  // namespace korv::game::card
