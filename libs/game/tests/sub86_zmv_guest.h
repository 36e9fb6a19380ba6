/* The movie decoder's guest code: its functions, the callees outside the
   unit (placed by the linker script) and its globals. */
#ifndef KORV_SUB86_ZMV_GUEST_H
#define KORV_SUB86_ZMV_GUEST_H

#include "sub86_guest.h"

#define ZMVLC 0x804A7400u
#define ZMVLCWork672 0x804A747Cu
#define ZMVLCSizeTableA 0x80400B80u
#define ZMVLCSizeTableB 0x80400BA8u
#define ZMVIDCTWorkspace 0x804A7300u
#define ZMV420Error 0x80400B28u
#define ZMVCompositionMessage 0x80400B4Cu
#define ZMVJpegNaturalOrder 0x803B9410u
#define ZMVAANScaleFactor 0x803B9460u
#define Ydchuff 0x804D7100u
#define Udchuff 0x804D7120u
#define Vdchuff 0x804D7140u
#define Yachuff 0x804D7160u
#define Uachuff 0x804D7180u
#define Vachuff 0x804D71A0u
#define Gbase 0x804D71C0u
#define Gwid 0x804D71E0u
#define Gq 0x804D7200u
#define IdctConstants 0x804DE1E8u

/* Code shared by several functions, or too long for its function's guest
   size, placed after the any-width row function's own code. */
#define HELPER __attribute__((section(".text.zmv_helpers"), noinline))

void memset(u32 dst, u32 byte, u32 n);
void OSReport(const char* message, ...);
void DCZeroRange(u32 addr, u32 n);
void DCInvalidateRange(u32 addr, u32 n);
void LCEnable(void);
u32 PPCMfhid2(void);
void LCQueueWait(u32 n);
u32 LCStoreData(u32 dst, u32 src, u32 n);

void __ZMVPrepBitStream(u32 w);
u32 ZMVVideoDecode(u32 size, u32 status, u32 w, u32 frame);
void ZMVDec_803300E0(u32 w);
u32 ZMVDec_80330158(u32 w);
u32 ZMVDec_803302EC(u32 w);
u32 __ZMVReadFrameHeader(u32 w);
u32 __ZMVReadQuantizationTable(u32 w);
u32 __ZMVReadHuffmanTableSpecification(u32 w);
u32 __ZMVReadScaneHeader(u32 w);
u32 __ZMVHuffGenerateSizeTable(u32 w, u32 slot, u32 counts);
u32 __ZMVHuffGenerateCodeTable(u32 w, u32 slot);
u32 __ZMVHuffGenerateDecoderTables(u32 w, u32 slot);
u32 ZMVDec_803310CC(u32 w);
u32 __ZMVRestartDefinition(u32 w);
void __ZMVDecompressiMCURow640x480(u32 w);
void __ZMVDecompressiMCURowNxN(u32 w, u32 width);
void __ZMVHuffDecodeDCTCompY(u32 w, u32 block);
void __ZMVHuffDecodeDCTCompU(u32 w, u32 block);
void __ZMVHuffDecodeDCTCompV(u32 w, u32 block);

#endif
