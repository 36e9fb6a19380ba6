#pragma once
// The GX library's shadow of the graphics processor's registers (gxData,
// 1,268 bytes), reached through the guest pointer gx: the offsets of its
// fields. A BP shadow word carries its register number in its top byte and
// is sent whole.
#include "base/ints.h"

namespace korv::game::gx_shadow {

constexpr u32 noFlushVerts = 0x000;    // u16; with noBpSinceFlush read as one word
constexpr u32 noBpSinceFlush = 0x002;  // u16
constexpr u32 flushVtxCount = 0x004;   // u16
constexpr u32 flushVtxSize = 0x006;    // u16
constexpr u32 cpCtrlReg = 0x008;
constexpr u32 cpStatusReg = 0x00C;
constexpr u32 cpClearReg = 0x010;
constexpr u32 vtxDescLo = 0x014;
constexpr u32 vtxDescHi = 0x018;
constexpr u32 vatRegA = 0x01C;  // u32[8], per vertex format
constexpr u32 vatRegB = 0x03C;
constexpr u32 vatRegC = 0x05C;
constexpr u32 linePtSize = 0x07C;
constexpr u32 mtxIndexA = 0x080;
constexpr u32 mtxIndexB = 0x084;
constexpr u32 idxArrayBase = 0x088;    // u32[4], arrays 12-15
constexpr u32 idxArrayStride = 0x098;  // u32[4]
constexpr u32 chanAmbColor = 0x0A8;    // u32[2]
constexpr u32 chanMatColor = 0x0B0;    // u32[2]
constexpr u32 texCoordScaleS = 0x0B8;  // u32[8]
constexpr u32 texCoordScaleT = 0x0D8;  // u32[8]
constexpr u32 scissorTL = 0x0F8;
constexpr u32 scissorBR = 0x0FC;
constexpr u32 tevOrder = 0x100;  // u32[8], per stage pair
constexpr u32 indRef = 0x120;
constexpr u32 indMask = 0x124;
constexpr u32 indScale01 = 0x128;
constexpr u32 indScale23 = 0x12C;
constexpr u32 tevColorEnv = 0x130;  // u32[16]
constexpr u32 tevAlphaEnv = 0x170;  // u32[16]
constexpr u32 tevKSel = 0x1B0;      // u32[8]
constexpr u32 peBlendMode = 0x1D0;
constexpr u32 peDstAlpha = 0x1D4;
constexpr u32 peZMode = 0x1D8;
constexpr u32 pePixelCtrl = 0x1DC;
constexpr u32 dispCopySrc = 0x1E0;
constexpr u32 dispCopySize = 0x1E4;
constexpr u32 dispCopyStride = 0x1E8;
constexpr u32 dispCopyCtrl = 0x1EC;
constexpr u32 texCopySrc = 0x1F0;
constexpr u32 texCopySize = 0x1F4;
constexpr u32 texCopyStride = 0x1F8;
constexpr u32 texCopyCtrl = 0x1FC;
constexpr u32 texCopyZ = 0x200;  // u8
constexpr u32 genModeReg = 0x204;
constexpr u32 texCacheRegions = 0x208;    // 8 x 16 bytes
constexpr u32 texCacheRegionsCI = 0x288;  // 4 x 16 bytes
constexpr u32 texRegionNext = 0x2C8;
constexpr u32 texRegionNextCI = 0x2CC;
constexpr u32 tlutRegions = 0x2D0;  // 20 x 16 bytes
constexpr u32 texRegionCb = 0x410;
constexpr u32 tlutRegionCb = 0x414;
constexpr u32 normalAttrType = 0x418;
constexpr u32 normalsOn = 0x41C;    // u8
constexpr u32 binormalsOn = 0x41D;  // u8
constexpr u32 projKind = 0x420;
constexpr u32 projParams = 0x424;  // f32[6]
constexpr u32 viewport = 0x43C;    // f32[6]
constexpr u32 fogRangeOn = 0x454;  // u8
constexpr u32 fogRangeCenter = 0x458;
constexpr u32 texImage0Reg = 0x45C;  // u32[8], per texture map
constexpr u32 texMode0Reg = 0x47C;   // u32[8]
constexpr u32 stageTexMap = 0x49C;   // u32[16]
constexpr u32 texScaleManual = 0x4DC;
constexpr u32 gpMetric0 = 0x4E0;
constexpr u32 gpMetric1 = 0x4E4;
constexpr u32 cpPerfSelReg = 0x4E8;
constexpr u32 dlActive = 0x4EC;      // u8
constexpr u32 dlKeepState = 0x4ED;   // u8
constexpr u32 vatDirtyMask = 0x4EE;  // u8
constexpr u32 dirtyFlags = 0x4F0;

constexpr u32 kBytes = 1268;
constexpr u32 kRegionBytes = 16;  // a texture-cache or TLUT region record

}  // namespace korv::game::gx_shadow
