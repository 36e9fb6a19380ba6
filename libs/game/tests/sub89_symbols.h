/*
 * Gives names to the places in guest memory that tests call, stub, read and write, one namespace
 * per unit or library. A function's constant serves both as the address to call and as the address
 * to put a stub on; a data constant is the base for loads and stores. Some constants are not
 * addresses but offsets to add to a record's base, bit masks or an identifier, and all share the
 * type u32, so the compiler cannot tell them apart. A wrong number therefore compiles and reaches
 * some other function or variable when a test runs.
 */
#pragma once
// Guest addresses of the development host link's and debug tools' functions
// and data, and of what they call outside the subsystem.
#include "base/ints.h"

namespace korv::game::sub89 {

// Guest functions outside the subsystem that its units call.
namespace os {
// These are guest addresses held as plain integers, not host pointers; they have a meaning only
// through the guest memory and call helpers.
inline constexpr u32 memset = 0x80003100;
inline constexpr u32 memcpy = 0x800031F4;
inline constexpr u32 sprintf = 0x80323CF4;
inline constexpr u32 strcmp = 0x803258E8;
inline constexpr u32 strcpy = 0x80325A50;
inline constexpr u32 strlen = 0x80325B20;  // placed by no description; found by the ports in the guest code
inline constexpr u32 __OSGetDIConfig = 0x8034370C;
// Invalidating drops cached data so that memory filled by a device is read afresh, and flushing
// writes cached data out before a device reads it. Swapping the two loses data. Both work on whole
// 32-byte cache lines.
inline constexpr u32 DCInvalidateRange = 0x803447DC;
inline constexpr u32 DCFlushRange = 0x8034480C;
inline constexpr u32 OSSetCurrentContext = 0x8034508C;
inline constexpr u32 OSGetCurrentContext = 0x803450E8;
inline constexpr u32 OSClearContext = 0x80345254;
inline constexpr u32 OSReport = 0x803456A8;
inline constexpr u32 OSVozaz = 0x80345728;
// An EXI transfer runs inside a fixed frame: lock the channel, select the device, transfer, sync,
// deselect, unlock. EXIImm moves at most 4 bytes, while EXIDma takes 32-byte aligned blocks.
inline constexpr u32 EXIImm = 0x80345B64;
inline constexpr u32 EXIDma = 0x80345E60;
inline constexpr u32 EXISync = 0x80345F4C;
inline constexpr u32 EXISetExiCallback = 0x8034619C;
inline constexpr u32 EXIProbeEx = 0x8034640C;
inline constexpr u32 EXIAttach = 0x803464C0;
inline constexpr u32 EXIDetach = 0x803465CC;
inline constexpr u32 EXISelect = 0x80346688;
inline constexpr u32 EXIDeselect = 0x803467B4;
inline constexpr u32 EXILock = 0x80346D80;
inline constexpr u32 EXIUnlock = 0x80346E74;
inline constexpr u32 EXIGetID = 0x80346F90;
// Returns the previous interrupt state, which has to be handed to OSRestoreInterrupts; that way
// nested pairs do not enable interrupts too early.
inline constexpr u32 OSDisableInterrupts = 0x80347364;
inline constexpr u32 OSRestoreInterrupts = 0x8034738C;
inline constexpr u32 __OSSetInterruptHandler = 0x803473B0;
inline constexpr u32 __OSUnmaskInterrupts = 0x803477B4;
inline constexpr u32 OSGetPhysicalMemSize = 0x80347BE4;
inline constexpr u32 OSResetSystem = 0x8034844C;
inline constexpr u32 OSGetResetSwitchState = 0x80348A70;
inline constexpr u32 OSCreateThread = 0x8034B25C;
inline constexpr u32 OSResumeThread = 0x8034B61C;
inline constexpr u32 OSGetTick = 0x8034C408;
inline constexpr u32 PADClamp = 0x8034CC80;
inline constexpr u32 PADReset = 0x8034D5E8;
inline constexpr u32 PADRead = 0x8034DA00;
inline constexpr u32 PADSetSamplingRate = 0x8034DDAC;
inline constexpr u32 VIConfigure = 0x8034F7DC;
// Video settings, the next frame buffer and blanking among them, are held back until this call and
// take effect at a following retrace.
inline constexpr u32 VIFlush = 0x8034FF78;
inline constexpr u32 VISetNextFrameBuffer = 0x80350094;
inline constexpr u32 VISetBlack = 0x80350100;
inline constexpr u32 VIGetRetraceCount = 0x8035017C;
// This is the address of the word, not the clock rate. If it holds 162000000, time runs at
// 40500000 ticks per second.
inline constexpr u32 kBusClock = 0x800000F8;  // the bus clock word; a quarter of it is ticks per second
}  // namespace os

// The engine's functions that the host link and the debug tools call.
namespace eng {
inline constexpr u32 TUL_CObjSetCurrent = 0x80368458;
inline constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
// As the overlay tests model it, r3 is the node to insert behind and r4 the data. The answer is r3
// itself, or the new node when r3 is null.
inline constexpr u32 TUL_SListAllocAndAppend = 0x8037E4B4;
// As modelled there, r3 is the old head and r4 the data, and the answer is the new node, which the
// caller has to store as its head.
inline constexpr u32 TUL_SListAllocAndPrepend = 0x8037E538;
inline constexpr u32 TUL_MemAlloc = 0x8037F1E4;
inline constexpr u32 TUL_Rand = 0x803804F8;
inline constexpr u32 GObj_Create = 0x803901F0;
inline constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
inline constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
// The overlay passes a pointer to the colour in r3, not the colour, and four floats: x, y, width
// and height, such as -10, 5, 620, 10 for its first band.
inline constexpr u32 DrawRectangle = 0x80391580;
// The overlay calls this before its first band and again before each text, bar and scale, with 6
// for text and the first band, 24 for bars and 12 for scales, and twice 10 as floats.
inline constexpr u32 tul_80391A04 = 0x80391A04;
// Takes the characters' address in r3, so 8 past the start of a text record, a pointer to the
// colour in r4, and x and y as floats.
inline constexpr u32 tul_80391AC8 = 0x80391AC8;
// Takes the address of a bar record's first mark and the line's two end points; the marks carry
// their own colours, so no colour pointer is passed.
inline constexpr u32 tul_80391E18 = 0x80391E18;
// Called once per scale segment, with a pointer to its colour, the two end points and the
// segment's unit count as a fifth float.
inline constexpr u32 tul_80391F28 = 0x80391F28;
inline constexpr u32 tul_803921B8 = 0x803921B8;
inline constexpr u32 tul_803922FC = 0x803922FC;
inline constexpr u32 tul_80393D2C = 0x80393D2C;
inline constexpr u32 tul_80393E34 = 0x80393E34;
inline constexpr u32 tul_80393E68 = 0x80393E68;
inline constexpr u32 tul_80394068 = 0x80394068;
inline constexpr u32 tul_80394128 = 0x80394128;
inline constexpr u32 tul_803941E8 = 0x803941E8;
}  // namespace eng

// Host I/O (vessark/hio/hio).
namespace hio {
inline constexpr u32 ExtHandler = 0x8032BA6C, ExiHandler = 0x8032BAA8, DbgHandler = 0x8032BAD8;
inline constexpr u32 TxHandler = 0x8032BB44, RxHandler = 0x8032BB84, HIOEnumDevices = 0x8032BBC4;
inline constexpr u32 HIOInit = 0x8032BC8C, HIOReadMailbox = 0x8032BF20, HIOWriteMailbox = 0x8032C050;
inline constexpr u32 HIORead = 0x8032C144, HIOWrite = 0x8032C288, HIOReadAsync = 0x8032C3CC;
inline constexpr u32 HIOWriteAsync = 0x8032C4F4, HIOReadStatus = 0x8032C61C;
// Dev and the three callbacks are neighbouring words, 4 bytes apart, so a store wider than a word
// to one of them also changes the next.
inline constexpr u32 Chan = 0x804D5B68, Dev = 0x804D70A0, ExiCallback = 0x804D70A4, TxCallback = 0x804D70A8;
inline constexpr u32 RxCallback = 0x804D70AC;
// A value to compare with or answer, not an address like its neighbours.
inline constexpr u32 kAdapterId = 0x01010000;
}  // namespace hio

// Multi-channel communication and its streams (vessark/mcc/mcc).
namespace mcc {
inline constexpr u32 callbackEventStream = 0x8032C74C, MCCStreamOpen = 0x8032C7D0, MCCStreamClose = 0x8032C848;
inline constexpr u32 MCCStreamWrite = 0x8032C880, LoadChannelInfo = 0x8032CA60, FlushChannelInfo = 0x8032CB7C;
inline constexpr u32 SetChannelInfoDirty = 0x8032CC80, MakeMemoryMap = 0x8032CC88, SearchFreeBlocks = 0x8032CD40;
inline constexpr u32 NotifyCompulsorily = 0x8032CE40, WaitAMinute = 0x8032CF48, MailboxCheck = 0x8032CFD8;
inline constexpr u32 MCCExiCallback = 0x8032D260, MCCTxCallback = 0x8032D280, MCCRxCallback = 0x8032D29C;
inline constexpr u32 mccInitializeCheck = 0x8032D2B8, MCCInit = 0x8032D5E8, MCCExit = 0x8032D88C;
inline constexpr u32 MCCEnumDevices = 0x8032D954, MCCGetFreeBlocks = 0x8032D9AC, MCCGetLastError = 0x8032DA3C;
inline constexpr u32 MCCGetChannelInfo = 0x8032DA44, MCCGetConnectionStatus = 0x8032DB14, MCCNotify = 0x8032DBD4;
inline constexpr u32 MCCSetChannelEventMask = 0x8032DCB0, MCCOpen = 0x8032DDC0, MCCClose = 0x8032DFDC;
inline constexpr u32 MCCRead = 0x8032E1B8, MCCWrite = 0x8032E504, MCCCheckAsyncDone = 0x8032E868;
// The gap up to gStreamWork is 0x180 = 384 bytes, room for 16 records of 24 bytes. Channels 0 to
// 15 are therefore the range of record(), which checks nothing: record(16) is already gStreamWork.
inline constexpr u32 gChannelInfo = 0x804A50E0, gStreamWork = 0x804A5260, m_szAdapterMode = 0x804A5280;
// channelInfo is a different place from gChannelInfo, on which record() is based; the two names
// differ by just one letter and its capital.
inline constexpr u32 m_szInitCode = 0x804A52A0, channelInfo = 0x804A52C0, gIsChannelinfoDirty = 0x804D5B70;
inline constexpr u32 gCallbackSysEvent = 0x804D70B0, gOtherSideInitDone = 0x804D70B4, gLastError = 0x804D70B8;
inline constexpr u32 gMccInitialized = 0x804D70BC, gMccSession = 0x804D70C0, gPingFlag = 0x804D70C4;
inline constexpr u32 gAsyncResourceStatus = 0x804D70C8;
inline constexpr u32 kTargetCode = 0x804008D8, kHostCode = 0x804008F8;  // the two sides' ready codes
// MCCChannelRecord, 24 bytes per channel.
inline constexpr u32 record(u32 ch) { return gChannelInfo + 24 * ch; }
// Offsets to add to record(ch). The first four lie one byte apart and need byte accesses. For
// locked in channel 2 that gives 0x804A50E0 + 48 + 3 = 0x804A5113.
inline constexpr u32 firstBlock = 0, blockCount = 1, connection = 2, locked = 3, callback = 4, eventMask = 8;
// These continue in steps of 4, and the last one at 20 fills the record up to its 24 bytes.
inline constexpr u32 streamDataFlag = 12, streamSyncFlag = 16, streamStarted = 20;
}  // namespace mcc

// File I/O over MCC (vessark/mcc/fio).
namespace fio {
inline constexpr u32 fioMccChannelEvent = 0x8032EA84, FIOInit = 0x8032EB44, FIOExit = 0x8032EC00;
inline constexpr u32 FIOQuery = 0x8032EC6C, FIOFopen = 0x8032ED8C, FIOFclose = 0x8032EE94, FIOFwrite = 0x8032EF48;
inline constexpr u32 fioPacketMakeHeader = 0x8032F020, fioPacketSendPacket = 0x8032F0E4;
inline constexpr u32 fioPacketReceiveResult = 0x8032F228, fioPacketReceiveDone = 0x8032F390;
inline constexpr u32 fioPacketWrite = 0x8032F39C, fioPacketResultWrite = 0x8032F468;
// The names with gm and g are separate variables. The two block sizes are neighbouring bytes, so a
// word access to one would take in the other as well.
inline constexpr u32 gChID = 0x804D70D4, gmChID = 0x804D70D0, gSizeOfBlocks = 0x804D5B79, gmSizeOfBlocks = 0x804D5B78;
inline constexpr u32 gQuery = 0x804D70D8, gProcDone = 0x804D5B7C, gProcBusy = 0x804D70DC, gStreamReady = 0x804D70E0;
inline constexpr u32 gLastErr = 0x804D70E4, bAsyncIsRead = 0x804D70E8, bAsyncBusy = 0x804D70EC;
inline constexpr u32 bAsyncBuffer = 0x804D70F0, gAsyncDataSize = 0x804D70F4, gRequestSequenceNumber = 0x804D70F8;
inline constexpr u32 gBuf = 0x804A5300;
}  // namespace fio

// The engine's host link (tulcore/baselib/tul_392C, tul_3933).
namespace hl {
inline constexpr u32 fn_80392CCC = 0x80392CCC, fn_80392CD8 = 0x80392CD8, fn_80392E2C = 0x80392E2C;
inline constexpr u32 tul_80392E80 = 0x80392E80, tul_803931A4 = 0x803931A4, fn_803932D0 = 0x803932D0;
inline constexpr u32 tul_80393328 = 0x80393328, tul_80393440 = 0x80393440, tul_80393840 = 0x80393840;
inline constexpr u32 tul_80393844 = 0x80393844, tul_80393A04 = 0x80393A04, tul_80393A54 = 0x80393A54;
inline constexpr u32 tul_80393A5C = 0x80393A5C;
inline constexpr u32 channels = 0x804CF740, events = 0x804CE728, adapter = 0x804D7890, found = 0x804D7894;
inline constexpr u32 event_count = 0x804D7898, event_head = 0x804D789C, fio_ready = 0x804D78A0;
// The slots come request first, while the buffers they are named after lie the other way round in
// memory, response first.
inline constexpr u32 request_slot = 0x804D78A8, response_slot = 0x804D78AC, ping_token = 0x804D78B0;
inline constexpr u32 ping_busy = 0x804D78B4, notice_head = 0x804D78B8, notice_count = 0x804D78BC;
// The response buffer starts 0x40 bytes below the request buffer, so writing more than 64 bytes to
// it runs into the request.
inline constexpr u32 flag = 0x804D78C0, notices = 0x804CEB40, request = 0x804CF7C0, response = 0x804CF780;
inline constexpr u32 handlers = 0x8040A93C;
}  // namespace hl

// The debug overlay (tulcore/baselib/tul_3924, tul_392A, tul_3982).
namespace ov {
inline constexpr u32 tul_80392474 = 0x80392474, fn_80392480 = 0x80392480, tul_80392528 = 0x80392528;
inline constexpr u32 tul_8039254C = 0x8039254C, fn_80392934 = 0x80392934, fn_80392A08 = 0x80392A08;
inline constexpr u32 fn_80392A3C = 0x80392A3C, fn_803982E4 = 0x803982E4, tul_80398310 = 0x80398310;
// head holds the first node of the source list and is null when the list is empty. background is a
// big-endian colour word with its alpha in the byte at +3; an alpha of zero leaves out the bands.
inline constexpr u32 head = 0x804D7850, background = 0x804D6080, default_color = 0x804DE8E0;
// current, peak, hold and max lie 12 bytes apart, room for three words each. Entry 2 of peak, for
// example, is at 0x804D7864 + 8 = 0x804D786C, and an entry 3 would be the first of hold.
inline constexpr u32 last_stat = 0x80407188, current = 0x804D7858, peak = 0x804D7864, hold = 0x804D7870;
inline constexpr u32 max = 0x804D787C, max_on = 0x804D7888, scale = 0x804D6088, text_on = 0x804D608C;
// camera_kind has an odd address, so it has to be read as a byte.
inline constexpr u32 records = 0x804CE3F8, camera_desc = 0x8040BF70, camera_kind = 0x804D784B;
}  // namespace ov

// The crash console (tulcore/baselib/debugconsole_main) and the special
// register read (tulcore/baselib/tul_397E).
namespace dc {
inline constexpr u32 tul_80394314 = 0x80394314, tul_80394434 = 0x80394434, tul_80394544 = 0x80394544;
inline constexpr u32 tul_80394668 = 0x80394668, tul_80394950 = 0x80394950;
inline constexpr u32 Exception_ReportStackTrace = 0x80394A48, Exception_ReportCodeline = 0x80394B18;
inline constexpr u32 fn_80394DF4 = 0x80394DF4, tul_80394E8C = 0x80394E8C, tul_80394F48 = 0x80394F48;
inline constexpr u32 tul_80395550 = 0x80395550, tul_80395644 = 0x80395644, tul_803956D8 = 0x803956D8;
inline constexpr u32 tul_803957C0 = 0x803957C0, tul_80395970 = 0x80395970, tul_80395A78 = 0x80395A78;
inline constexpr u32 tul_80395D88 = 0x80395D88, tul_80396130 = 0x80396130, tul_80396188 = 0x80396188;
inline constexpr u32 tul_803962A8 = 0x803962A8, tul_803966A0 = 0x803966A0, tul_80396868 = 0x80396868;
inline constexpr u32 tul_80396884 = 0x80396884, tul_80396A20 = 0x80396A20, tul_80396C78 = 0x80396C78;
inline constexpr u32 tul_80396E40 = 0x80396E40, fn_803970D8 = 0x803970D8, tul_80397110 = 0x80397110;
inline constexpr u32 fn_80397374 = 0x80397374, tul_80397520 = 0x80397520, tul_803975D4 = 0x803975D4;
inline constexpr u32 fn_80397814 = 0x80397814, tul_80397DA4 = 0x80397DA4, Exception_StoreDebugLevel = 0x80397DF4;
inline constexpr u32 tul_80397DFC = 0x80397DFC, baselib_mfspr = 0x80397E0C;
// The base to which the offsets below, up to crashContext, are added: width is found at 0x804CF810
// + 0x3C = 0x804CF84C.
inline constexpr u32 S = 0x804CF810;  // DebugConsoleState
// The page offsets at the end of this namespace belong to a page's own address, not to S. The
// numbers overlap, so a mix-up goes unnoticed: onDraw and penY are both 0x08.
inline constexpr u32 flags = 0x00, penX = 0x04, penY = 0x08, cursorCol = 0x0C, cursorRow = 0x10, scrollRow = 0x14;
// frameBuffers has 8 bytes before backdrop, room for two addresses, so buffer 1 is at offset 0x28.
inline constexpr u32 scrollCol = 0x18, rows = 0x1C, cols = 0x20, frameBuffers = 0x24, backdrop = 0x2C;
inline constexpr u32 renderMode = 0x30, curBuffer = 0x34, bufferCount = 0x38, width = 0x3C, height = 0x40;
// pads spans 0x54 to 0x84, 48 bytes, which is four 12-byte controller states. prevPads has the
// same size, so controller 2 is at 0x54 + 24 = 0x6C now and at 0x9C in the previous set.
inline constexpr u32 stride = 0x44, frameSize = 0x48, fontAtlas = 0x4C, pixelTable = 0x50, pads = 0x54;
inline constexpr u32 prevPads = 0x84, padChannel = 0xB4, repeatCount = 0xB8, buttons = 0xBC, heldButtons = 0xC0;
inline constexpr u32 resetLatch = 0xC4, menuCol = 0xC8, menuRow = 0xCC, topPage = 0xD0, crashContext = 0xD4;
// Masks with one bit each, not offsets, although the values look alike. They can be combined and
// tested separately: 0x80 and 0x20 together are 0xA0.
inline constexpr u32 fieldDraw = 0x80, fieldParity = 0x40, chainChanged = 0x20;
inline constexpr u32 debug_level = 0x804D78C8, count_word = 0x804D78CC, atlas = 0x804088B8;
// normal, highlight and blank lie 0x20 bytes apart, so each has 32 bytes before the next begins.
inline constexpr u32 default_table = 0x80408898, normal = 0x8040AB00, highlight = 0x8040AB20, blank = 0x8040AB40;
inline constexpr u32 vi_data = 0x804C1D80;
// ConsolePage.
inline constexpr u32 next = 0x00, onOpen = 0x04, onDraw = 0x08, onInput = 0x0C, items = 0x10, selected = 0x14;
}  // namespace dc

// The debug monitor's EXI2 stubs (vessark/amcstubs/AmcExi2Stubs).
namespace amc {
// The spacing shows how small these are: PowerPC instructions take 4 bytes, so EXI2_Init has room
// for one, which can be no more than a return, and EXI2_Poll for two.
inline constexpr u32 EXI2_Init = 0x8032AFB4, EXI2_EnableInterrupts = 0x8032AFB8, EXI2_Poll = 0x8032AFBC;
inline constexpr u32 EXI2_ReadN = 0x8032AFC4, EXI2_WriteN = 0x8032AFCC, EXI2_Reserve = 0x8032AFD4;
inline constexpr u32 EXI2_Unreserve = 0x8032AFD8, AMC_IsStub = 0x8032AFDC;
}  // namespace amc

}  // namespace korv::game::sub89
