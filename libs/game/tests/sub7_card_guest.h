/* The memory-card library's control blocks and callees as the guest code of
   the card tests reaches them. */
#ifndef KORV_SUB7_CARD_GUEST_H
#define KORV_SUB7_CARD_GUEST_H

#include "sub7_guest.h"

/* Channel blocks lie 0x110 bytes apart, so CARD(1) is 0x804A8C48. The macro does no range check: a
   caller has to refuse channels other than 0 and 1 before using it. */
#define CARD(chan) (OPAQUE(0x804A8B38u) + 0x110u * (u32)(chan))
/* This is the address right after the second block: 0x804A8B38 + 2 * 0x110 = 0x804A8D58. CARD(2)
   would therefore alias it. */
#define CARD_DISK_NONE 0x804A8D58u
/* Guest addresses as plain numbers, for the u32 callback parameters and the callback fields of the
   control block. The functions declared below under similar names are for direct calls. */
#define CARD_DEFAULT_API_CALLBACK 0x80352270u
#define CARD_SYNC_CALLBACK 0x80352274u

/* Control-block fields. */
#define C_PRESENT 0x00
/* These are byte offsets to add to CARD(chan). They carry no width, so each access has to pick the
   right one: the status is a word, while the mount tests reach the size in megabits and the block
   count as halfwords. */
#define C_STATUS 0x04
#define C_SIZE_MBITS 0x08
#define C_SECTOR_SIZE 0x0C
#define C_CARD_BLOCKS 0x10
#define C_FILLER 0x14
/* Twelve bytes, up to the step at 0x24. The mount copies them to SRAM after an unlock. */
#define C_FLASH 0x18
#define C_STEP 0x24
#define C_UNLOCK_STATE 0x28
#define C_UNLOCK_TASK 0x30
#define C_SYSTEM_AREA 0x80
#define C_CURRENT_DIR 0x84
#define C_CURRENT_FAT 0x88
#define C_QUEUE 0x8C
#define C_COMMAND 0x94
#define C_COMMAND_LENGTH 0xA0
#define C_DMA_MODE 0xA4
#define C_RETRIES 0xA8
#define C_UNITS_LEFT 0xAC
#define C_CARD_ADDRESS 0xB0
#define C_MEM_ADDRESS 0xB4
#define C_BYTES_DONE 0xB8
/* The file number and the allocation start share one word, two bytes apart, so a 32-bit store to
   either offset would overwrite a neighbour. */
#define C_NEW_FILE_NO 0xBC
#define C_ALLOC_START 0xBE
#define C_FILE_HANDLE 0xC0
#define C_DETACH_CALLBACK 0xC4
#define C_TX_CALLBACK 0xC8
#define C_EXI_CALLBACK 0xCC
#define C_DONE_CALLBACK 0xD0
#define C_BLOCK_CALLBACK 0xD4
#define C_UPDATE_CALLBACK 0xD8
#define C_BUS_FREE_CALLBACK 0xDC
#define C_ALARM 0xE0
#define C_CARD_ID 0x108
/* The last word of the block: 0x10C + 4 gives the 0x110 stride used by CARD. */
#define C_DISK_ID 0x10C

/* File handle fields. */
#define F_CHANNEL 0x00
#define F_FILE_NO 0x04
#define F_OFFSET 0x08
#define F_REMAINING 0x0C
#define F_BLOCK 0x10

/* Directory entry fields. */
#define E_BANNER_FLAGS 0x07
/* The name has 32 bytes, from 0x08 to 0x28. A name that fills them leaves no room for a
   terminator, so lengths must be bounded by the field and not by a search for zero. */
#define E_NAME 0x08
#define E_MOD_TIME 0x28
#define E_IMAGE_OFFSET 0x2C
#define E_ICON_FORMATS 0x30
#define E_ICON_SPEEDS 0x32
/* The attributes and the copy count are single bytes at neighbouring addresses, and the halfword
   of the first block follows at once. */
#define E_ATTRIBUTES 0x34
#define E_COPY_COUNT 0x35
#define E_FIRST_BLOCK 0x36
#define E_FILE_BLOCKS 0x38
#define E_COMMENT_OFFSET 0x3C

/* The C library and the compiler's helpers. */
void* memset(void* d, s32 c, u32 n);
void* memcpy(void* d, const void* s, u32 n);
s32 memcmp(const void* a, const void* b, u32 n);
u32 strlen(const char* s);
char* strncpy(char* d, const char* s, u32 n);
void srand(u32 seed);
s32 rand(void);
s64 __shr2i(s64 value, s32 count);
s64 __div2i(s64 a, s64 b);

/* The OS. */
s32 OSDisableInterrupts(void);
s32 OSRestoreInterrupts(s32 level);
void OSInitThreadQueue(u32 queue);
void OSSleepThread(u32 queue);
void OSWakeupThread(u32 queue);
u64 OSGetTime(void);
u32 OSGetTick(void);
u32 OSGetFontEncode(void);
u32 __OSLockSram(void);
s32 __OSUnlockSram(s32 commit);
/* Gives the address of the locked SRAM area. Each lock needs its __OSUnlockSramEx, whose argument
   says whether changes are kept: the mount passes 1 after saving a flash identity and 0 when it
   changed nothing. */
u32 __OSLockSramEx(void);
s32 __OSUnlockSramEx(s32 commit);
void OSInitAlarm(void);
void OSCreateAlarm(u32 alarm);
void OSSetAlarm(u32 alarm, u64 ticks, u32 handler);
void OSCancelAlarm(u32 alarm);
void OSRegisterResetFunction(u32 info);
void DCStoreRange(u32 addr, u32 n);
void DCFlushRange(u32 addr, u32 n);
void DCInvalidateRange(u32 addr, u32 n);
void DSPInit(void);
void DSPAddTask(u32 task);
void DSPSendMailToDSP(u32 mail);
u32 DSPCheckMailToDSP(void);

/* EXI. */
s32 EXIProbe(s32 chan);
/* Has three outcomes, unlike EXIProbe: negative for no device, 0 for no answer yet and positive
   for a device. The card probe turns them into -3, -1 and further checks. */
s32 EXIProbeEx(s32 chan);
s32 EXIAttach(s32 chan, u32 callback);
s32 EXIDetach(s32 chan);
u32 EXIGetState(s32 chan);
/* EXI calls report success as nonzero and failure as 0, the reverse of the card calls below, where
   0 is success and errors are negative. A 0 here means that the bus is busy. */
s32 EXILock(s32 chan, u32 device, u32 callback);
s32 EXIUnlock(s32 chan);
s32 EXISelect(s32 chan, u32 device, u32 frequency);
s32 EXIDeselect(s32 chan);
s32 EXIImm(s32 chan, u32 buffer, u32 length, u32 type, u32 callback);
s32 EXIImmEx(s32 chan, u32 buffer, u32 length, u32 type);
s32 EXIDma(s32 chan, u32 buffer, u32 length, u32 type, u32 callback);
s32 EXISync(s32 chan);
u32 EXISetExiCallback(s32 chan, u32 callback);
s32 EXIGetID(s32 chan, u32 device, u32 id);

/* The card library itself. */
void __CARDDefaultApiCallback(s32 chan, s32 result);
void __CARDSyncCallback(s32 chan, s32 result);
void __CARDExtHandler(s32 chan, u32 context);
void __CARDExiHandler(s32 chan, u32 context);
void __CARDTxHandler(s32 chan, u32 context);
void __CARDUnlockedHandler(s32 chan, u32 context);
s32 __CARDEnableInterrupt(s32 chan, s32 enable);
/* The second argument is the address that receives one status byte. The return value tells only
   whether the read worked. */
s32 __CARDReadStatus(s32 chan, u32 status);
s32 __CARDClearStatus(s32 chan);
void TimeoutHandler(u32 alarm, u32 context);
s32 Retry(s32 chan);
void UnlockedCallback(s32 chan, s32 result);
s32 __CARDStart(s32 chan, u32 tx_callback, u32 exi_callback);
s32 __CARDReadSegment(s32 chan, u32 callback);
s32 __CARDWritePage(s32 chan, u32 callback);
s32 __CARDEraseSector(s32 chan, u32 address, u32 callback);
s32 __CARDGetControlBlock(s32 chan, u32 word);
/* Takes the block's address where its neighbours take a channel number. The result comes second,
   as in the callbacks. */
s32 __CARDPutControlBlock(u32 card, s32 result);
s32 __CARDSync(s32 chan);
s32 CARDUnmount(s32 chan);
void __CARDSetDiskID(u32 disk_id);
void BlockReadCallback(s32 chan, s32 result);
void BlockWriteCallback(s32 chan, s32 result);
/* The length is turned into whole 512-byte segments by dropping the remainder, but at least one
   segment is transferred. A buffer for a shorter read still needs room for 512 bytes. */
s32 __CARDRead(s32 chan, u32 address, u32 length, u32 buffer, u32 callback);
s32 __CARDWrite(s32 chan, u32 address, u32 length, u32 buffer, u32 callback);
u32 __CARDGetFatBlock(u32 card);
void CARDBlock_WriteCallback(s32 chan, s32 result);
void CARDBlock_EraseCallback(s32 chan, s32 result);
s32 __CARDAllocBlock(s32 chan, u32 count, u32 callback);
s32 __CARDFreeBlock(s32 chan, u32 block, u32 callback);
s32 __CARDUpdateFatBlock(s32 chan, u32 fat, u32 callback);
u32 __CARDGetDirBlock(u32 card);
void CARDDir_WriteCallback(s32 chan, s32 result);
void CARDDir_EraseCallback(s32 chan, s32 result);
s32 __CARDUpdateDir(s32 chan, u32 callback);
void __CARDCheckSum(u32 data, s32 length, u32 sum, u32 inv);
s32 VerifyID(u32 card);
s32 VerifyDir(u32 card, u32 out);
s32 VerifyFAT(u32 card, u32 out);
s32 __CARDVerify(u32 card);
s32 CARDCheckExAsync(s32 chan, u32 xfer, u32 callback);
s32 __CARDUnlock(s32 chan, u32 flash);
void __CARDMountCallback(s32 chan, s32 result);
s32 DoMount(s32 chan);
void DoUnmount(s32 chan, s32 result);
void FormatCallback(s32 chan, s32 result);
s32 __CARDFormatRegionAsync(s32 chan, u32 encoding, u32 callback);
s32 __CARDCompareFileName(u32 entry, u32 name);
s32 __CARDAccess(u32 card, u32 entry);
s32 __CARDIsPublic(u32 entry);
s32 __CARDGetFileNo(u32 card, u32 name, u32 out);
s32 __CARDIsOpened(u32 card, s32 file_no);
void CreateCallbackFat(s32 chan, s32 result);
s32 __CARDSeek(u32 handle, s32 length, s32 offset, u32 card_out);
void ReadCallback(s32 chan, s32 result);
s32 CARDReadAsync(u32 handle, u32 buffer, s32 length, s32 offset, u32 callback);
void CARDWrite_WriteCallback(s32 chan, s32 result);
void CARDWrite_EraseCallback(s32 chan, s32 result);
s32 CARDWriteAsync(u32 handle, u32 buffer, s32 length, s32 offset, u32 callback);
void DeleteCallback(s32 chan, s32 result);
void UpdateIconOffsets(u32 entry, u32 status);

/* Seconds of the time base, as the directory's time stamps hold them. */
#define CARD_SECONDS() ((u32)__div2i((s64)OSGetTime(), (s64)(W32(LOW(0xF8)) >> 2)))

#endif
