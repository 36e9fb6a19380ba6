// GX initialisation: the register-window bases, the FIFO attached to both
// sides, the register numbers of every BP shadow word, the texture-memory
// regions, and every piece of rendering state set to its default through the
// public setters; the default region callbacks.
#include <initializer_list>

#include "game/port.h"
#include "game/shared/gx_fifo.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_gx_GXInit {
namespace {

namespace at {
// Guest addresses, not host functions: the first four are the ones this unit binds in kPorts, and
// the code addresses after them are call targets for the wrappers below. A wrong value compiles
// without complaint and sends the call to another guest function.
constexpr u32 __GXDefaultTexRegionCallback = 0x8033A6E0;
constexpr u32 __GXDefaultTlutRegionCallback = 0x8033A75C;
constexpr u32 GXInit = 0x8033A780;
constexpr u32 __GXInitGX = 0x8033AF40;
constexpr u32 PPCMfhid2 = 0x80335EA8;
constexpr u32 PPCMthid2 = 0x80335EB0;
constexpr u32 PPCMtwpar = 0x80335EB8;
constexpr u32 GXInitFifoBase = 0x8033B8C4;
constexpr u32 GXSetCPUFifo = 0x8033B9AC;
constexpr u32 GXSetGPFifo = 0x8033BABC;
constexpr u32 __GXFifoInit = 0x8033BC34;
constexpr u32 GXClearVtxDesc = 0x8033C3C8;
constexpr u32 GXInvalidateVtxCache = 0x8033C898;
constexpr u32 GXSetTexCoordGen2 = 0x8033C8A8;
constexpr u32 GXSetNumTexGens = 0x8033CB78;
constexpr u32 GXPokeAlphaMode = 0x8033CD40;
constexpr u32 GXPokeAlphaRead = 0x8033CD54;
constexpr u32 GXPokeAlphaUpdate = 0x8033CD68;
constexpr u32 GXPokeBlendMode = 0x8033CD84;
constexpr u32 GXPokeColorUpdate = 0x8033CE0C;
constexpr u32 GXPokeDstAlpha = 0x8033CE28;
constexpr u32 GXPokeDither = 0x8033CE3C;
constexpr u32 GXPokeZMode = 0x8033CE58;
constexpr u32 __GXPEInit = 0x8033CFD0;
constexpr u32 GXSetLineWidth = 0x8033D240;
constexpr u32 GXSetPointSize = 0x8033D298;
constexpr u32 GXEnableTexOffsets = 0x8033D2EC;
constexpr u32 GXSetCullMode = 0x8033D350;
constexpr u32 GXSetCoPlanar = 0x8033D3A0;
constexpr u32 GXSetDispCopySrc = 0x8033D408;
constexpr u32 GXSetDispCopyDst = 0x8033D588;
constexpr u32 GXSetDispCopyFrame2Field = 0x8033D73C;
constexpr u32 GXSetCopyClamp = 0x8033D768;
constexpr u32 GXSetDispCopyYScale = 0x8033D7E4;
constexpr u32 GXSetCopyClear = 0x8033D8A0;
constexpr u32 GXSetCopyFilter = 0x8033D908;
constexpr u32 GXSetDispCopyGamma = 0x8033DB30;
constexpr u32 GXClearBoundingBox = 0x8033DE4C;
constexpr u32 GXSetChanAmbColor = 0x8033E28C;
constexpr u32 GXSetChanMatColor = 0x8033E3F4;
constexpr u32 GXSetNumChans = 0x8033E55C;
constexpr u32 GXSetChanCtrl = 0x8033E5A8;
constexpr u32 GXGetTexObjFmt = 0x8033EE20;
constexpr u32 GXInitTexCacheRegion = 0x8033F108;
constexpr u32 GXInitTlutRegion = 0x8033F228;
constexpr u32 GXInvalidateTexAll = 0x8033F270;
constexpr u32 GXSetTexRegionCallback = 0x8033F2B8;
constexpr u32 GXSetTlutRegionCallback = 0x8033F2CC;
constexpr u32 __GXSetTmemConfig = 0x8033F518;
constexpr u32 GXSetIndTexCoordScale = 0x8033F954;
constexpr u32 GXSetNumIndStages = 0x8033FC60;
constexpr u32 GXSetTevDirect = 0x8033FC8C;
constexpr u32 __GXFlushTextureState = 0x8033FDA0;
constexpr u32 GXSetTevOp = 0x8033FDC4;
constexpr u32 GXSetTevKColorSel = 0x80340348;
constexpr u32 GXSetTevKAlphaSel = 0x803403B4;
constexpr u32 GXSetTevSwapMode = 0x80340420;
constexpr u32 GXSetTevSwapModeTable = 0x80340478;
constexpr u32 GXSetAlphaCompare = 0x8034051C;
constexpr u32 GXSetZTexture = 0x8034056C;
constexpr u32 GXSetTevOrder = 0x803405F0;
constexpr u32 GXSetNumTevStages = 0x80340790;
constexpr u32 GXSetFog = 0x803407C4;
constexpr u32 GXSetFogRangeAdj = 0x80340B3C;
constexpr u32 GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetColorUpdate = 0x80340D40;
constexpr u32 GXSetAlphaUpdate = 0x80340D80;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 GXSetZCompLoc = 0x80340E38;
constexpr u32 GXSetPixelFmt = 0x80340E78;
constexpr u32 GXSetDither = 0x80340F88;
constexpr u32 GXSetDstAlpha = 0x80340FC8;
constexpr u32 GXSetFieldMask = 0x8034101C;
constexpr u32 GXSetFieldMode = 0x80341054;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXLoadNrmMtxImm = 0x803414D0;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 GXLoadTexMtxImm = 0x8034154C;
constexpr u32 GXSetViewport = 0x803416EC;
constexpr u32 GXSetScissor = 0x8034175C;
constexpr u32 GXSetScissorBoxOffset = 0x8034180C;
constexpr u32 GXSetClipMode = 0x80341850;
constexpr u32 GXSetGPMetric = 0x803418FC;
constexpr u32 GXClearGPMetric = 0x80342194;
constexpr u32 VIGetTvFormat = 0x8035032C;
constexpr u32 GXNtsc480IntDf = 0x80401168;
constexpr u32 GXMpal480IntDf = 0x8040121C;
constexpr u32 GXPal528IntDf = 0x80401258;
// Words that hold the base addresses of the register windows. GXInit fills them before it makes a
// call, and reads the __cpReg one back near its end.
constexpr u32 __piReg = 0x804D72F0;
constexpr u32 __cpReg = 0x804D72F4;
constexpr u32 __peReg = 0x804D72F8;
constexpr u32 __memReg = 0x804D72FC;
// The three colours are read once into the frame of __GXInitGX; the setters then get addresses of
// frame copies, not these addresses.
constexpr u32 clear_colour = 0x804DE200;
constexpr u32 ambient_colour = 0x804DE204;  // also the fog colour
constexpr u32 material_colour = 0x804DE208;
constexpr u32 init_one = 0x804DE20C;         // O: matrix diagonal, viewport far, fog end
constexpr u32 init_zero = 0x804DE210;        // Z: the other entries, viewport corner and near, fog start
constexpr u32 init_fog_near = 0x804DE214;    // N
constexpr u32 init_integer_bias = 0x804DE218;  // double: 0x43300000:00000000
constexpr u32 gxData = 0x804A76C8;
}  // namespace at

// The bus clock in Hz, a low-memory word set at boot.
constexpr u32 kBusClock = 0x800000F8;
// FifoObj is the fixed record right behind gxData, wherever the gx pointer points.
constexpr u32 kFifoObj = at::gxData + gx_shadow::kBytes;

// The render-mode record (60 bytes).
namespace render_mode {
// Byte offsets into the record, with the access width noted beside them. The reads must keep to
// that width, as these are 16-bit and 8-bit fields packed next to each other.
constexpr u32 fbWidth = 4;      // u16
constexpr u32 efbHeight = 6;    // u16
constexpr u32 xfbHeight = 8;    // u16
constexpr u32 viHeight = 16;    // u16
constexpr u32 field = 24;       // u8
constexpr u32 aa = 25;          // u8
constexpr u32 pattern = 26;     // 24 bytes
constexpr u32 vfilter = 50;     // 7 bytes
}  // namespace render_mode

// r3 texture object, r4 map (not read): the next of the eight regions, or of
// the four colour-index regions for formats 8-10, in rotation.
void __GXDefaultTexRegionCallback(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The texture object is still in r3 from the caller, so the call needs no argument set up. The
  // format comes back in r3 and replaces it.
  call_guest_at_bl<at::__GXDefaultTexRegionCallback, at::GXGetTexObjFmt>(cpu);
  const u32 gx = gx_record(cpu);
  // The unsigned subtraction tests both ends of the range at once: format 10 gives 2 and passes,
  // while format 7 wraps to 0xFFFFFFFF and fails.
  const bool ci = r.gpr[3] - 8 <= 2;
  const u32 counter = gx + (ci ? gx_shadow::texRegionNextCI : gx_shadow::texRegionNext);
  const u32 n = rt::read32(cpu, counter);
  // The counter is stored unmasked and is cut to a region number where it is used. Its wrap at
  // 2^32 does not disturb the rotation, since 2^32 is a multiple of both 8 and 4.
  rt::write32(cpu, counter, n + 1);
  // With n = 9 the general set gives region 1 (9 & 7), and with n = 6 the colour-index set gives
  // region 2 (6 & 3). The two sets have separate counters, so one kind of texture does not advance
  // the other's rotation.
  r.gpr[3] = gx + (ci ? gx_shadow::texCacheRegionsCI + gx_shadow::kRegionBytes * (n & 3)
                      : gx_shadow::texCacheRegions + gx_shadow::kRegionBytes * (n & 7));
}

// r3 TLUT index: its region, or 0 past the twentieth.
void __GXDefaultTlutRegionCallback(Cpu& cpu) {
  const u32 idx = cpu.regs.gpr[3];
  // Indices 0-15 reach the sixteen small regions and 16-19 the four large ones, laid out in that
  // order by GXInit. The compare is unsigned, so a negative index also gives 0.
  cpu.regs.gpr[3] = idx <= 19 ? gx_record(cpu) + gx_shadow::tlutRegions + gx_shadow::kRegionBytes * idx : 0;
}

// GXInit's guest calls, with integer arguments from r3 up: the K-th of its
// calls to Target.
template <u32 Target, u32 K = 0>
u32 init(Cpu& cpu, std::initializer_list<u32> args = {}) {
  // K tells apart separate places in GXInit that call the same Target. A loop keeps one K for all
  // its passes, while a second loop over the same Target takes the next K.
  return call_from<at::GXInit, Target, K>(cpu, args);
}

// word = (word & 0x00FFFFFF) | tag << 24.
void tag_word(Cpu& cpu, u32 field, u32 tag) { gx_update(cpu, gx_record(cpu) + field, 0xFF000000, tag << 24); }
// This clears the top byte too, so for a register word tag_word has to come afterwards; in the
// other order the register number would be lost.
void zero_word(Cpu& cpu, u32 field) { rt::write32(cpu, gx_record(cpu) + field, 0); }

// r3 FIFO buffer, r4 its size; r3 = the FIFO record.
void GXInit(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // The calls below overwrite lr, r3 and r4, so the return address and both arguments are taken
  // into locals first.
  const u32 entry_lr = r.lr;
  const u32 base = r.gpr[3];
  const u32 size = r.gpr[4];
  enter_frame(cpu, 72);
  // r26 to r31 fill the last 24 bytes of the 72-byte frame, from offset 48. The restore at the end
  // must use the same register and offset.
  save_gprs(cpu, 26, 48);
  u32 gx = gx_record(cpu);
  rt::write8(cpu, gx + gx_shadow::dlActive, 0);
  rt::write8(cpu, gx + gx_shadow::dlKeepState, 1);
  rt::write32(cpu, gx + gx_shadow::texScaleManual, 0);
  // With a count of 0, __GXSendFlushPrim computes 0 bytes, so a flush primitive sent in this state
  // would carry no vertex words.
  rt::write16(cpu, gx + gx_shadow::flushVtxCount, 0);
  // The windows lie in the uncached mirror of physical memory, so accesses reach the device
  // registers and not the data cache. The bases are in place before the first call that might need
  // them.
  rt::write32(cpu, sda_address(cpu, at::__piReg), 0xCC003000);
  rt::write32(cpu, sda_address(cpu, at::__cpReg), 0xCC000000);
  rt::write32(cpu, sda_address(cpu, at::__peReg), 0xCC001000);
  rt::write32(cpu, sda_address(cpu, at::__memReg), 0xCC004000);

  const u32 fifo = kFifoObj;
  init<at::__GXFifoInit>(cpu);
  // The record has to describe the buffer before it is attached. The same record then goes to the
  // CPU side and the graphics side, so what one writes the other reads.
  init<at::GXInitFifoBase>(cpu, {fifo, base, size});
  init<at::GXSetCPUFifo>(cpu, {fifo});
  init<at::GXSetGPFifo>(cpu, {fifo});
  init<at::__GXPEInit>(cpu);
  init<at::PPCMfhid2>(cpu);
  // The value must be taken out of r3 here, because the next call loads r3 with its own argument.
  const u32 hid2 = r.gpr[3];
  // 0x0C008000 is the physical address of the write-gather pipe. It is set before the HID2 bit
  // 0x40000000 turns gathering on, so that no gathered write can go to an old address; OR-ing the
  // bit in keeps the other HID2 settings.
  init<at::PPCMtwpar>(cpu, {0x0C008000});
  init<at::PPCMthid2>(cpu, {hid2 | 0x40000000});

  zero_word(cpu, gx_shadow::genModeReg);
  // Register number 0 leaves the word at zero. The whole-word sends in GXSetCoPlanar and
  // __GXSetGenMode take their register number from this byte.
  tag_word(cpu, gx_shadow::genModeReg, 0x00);
  rt::write32(cpu, gx_record(cpu) + gx_shadow::indMask, 0xFF);
  // The tag replaces just the top byte, so the 0xFF written before it survives and the word
  // becomes 0x0F0000FF.
  tag_word(cpu, gx_shadow::indMask, 0x0F);
  zero_word(cpu, gx_shadow::linePtSize);
  tag_word(cpu, gx_shadow::linePtSize, 0x22);
  // Colour and alpha words alternate in register number, one pair for a stage, while the order and
  // K-select words cover two stages each. Stage 5 gives 0xCA and 0xCB, and shares word 2 with
  // stage 4, tagged 0x2A and 0xF8. The shared order word is zeroed again on the odd stage, which
  // is why the tagging stays inside the same pass.
  for (u32 s = 0; s < 16; ++s) {
    zero_word(cpu, gx_shadow::tevColorEnv + 4 * s);
    zero_word(cpu, gx_shadow::tevAlphaEnv + 4 * s);
    zero_word(cpu, gx_shadow::tevOrder + 4 * (s >> 1));
    rt::write32(cpu, gx_record(cpu) + gx_shadow::stageTexMap + 4 * s, 0xFF);
    tag_word(cpu, gx_shadow::tevColorEnv + 4 * s, 0xC0 + 2 * s);
    tag_word(cpu, gx_shadow::tevAlphaEnv + 4 * s, 0xC1 + 2 * s);
    // Unlike the order word, this one is not zeroed first: its top byte is set and its low 24 bits
    // stay as they were.
    tag_word(cpu, gx_shadow::tevKSel + 4 * (s >> 1), 0xF6 + (s >> 1));
    tag_word(cpu, gx_shadow::tevOrder + 4 * (s >> 1), 0x28 + (s >> 1));
  }
  zero_word(cpu, gx_shadow::indRef);
  tag_word(cpu, gx_shadow::indRef, 0x27);
  // S and T words interleave, so coordinate 3 gets 0x36 and 0x37. GXEnableTexOffsets sends the S
  // word as it stands, so the numbers must be in place before __GXInitGX calls it.
  for (u32 k = 0; k < 8; ++k) {
    zero_word(cpu, gx_shadow::texCoordScaleS + 4 * k);
    zero_word(cpu, gx_shadow::texCoordScaleT + 4 * k);
    tag_word(cpu, gx_shadow::texCoordScaleS + 4 * k, 0x30 + 2 * k);
    tag_word(cpu, gx_shadow::texCoordScaleT + 4 * k, 0x31 + 2 * k);
  }
  // From here to pePixelCtrl just the register numbers are written; the low 24 bits of these six
  // words are not touched.
  tag_word(cpu, gx_shadow::scissorTL, 0x20);
  tag_word(cpu, gx_shadow::scissorBR, 0x21);
  tag_word(cpu, gx_shadow::peBlendMode, 0x41);
  tag_word(cpu, gx_shadow::peDstAlpha, 0x42);
  tag_word(cpu, gx_shadow::peZMode, 0x40);
  tag_word(cpu, gx_shadow::pePixelCtrl, 0x43);
  // These are the two bits that GXSetDispCopyGamma sets in the display copy's control word,
  // cleared here for the texture copy. The register number of this word is not needed yet, as
  // GXCopyTex adds it when it sends the word.
  gx_update(cpu, gx_record(cpu) + gx_shadow::texCopyCtrl, 0x180, 0);
  // No state is left pending from before. Setters such as GXSetCullMode raise bits here again, and
  // the next GXBegin sends what they mark.
  zero_word(cpu, gx_shadow::dirtyFlags);
  rt::write8(cpu, gx_record(cpu) + gx_shadow::vatDirtyMask, 0);

  // The texture engine's clock: the bus clock / 500, and that / 4,224.
  const u32 freq = u32((u64(rt::read32(cpu, kBusClock)) * 0x10624DD3) >> 37);
  init<at::__GXFlushTextureState>(cpu);
  // With a bus clock word of 162,000,000, freq is 324,000; shifted right by 11 that is 158 (0x9E),
  // and the word sent is 0x6900049E. The texture state is flushed separately before this write and
  // before the next one.
  gx_bp(cpu, 0x69000000 | (freq >> 11) | 0x400);
  init<at::__GXFlushTextureState, 1>(cpu);
  // A multiply and shift stands in for the division by 4,224. The product needs the 64-bit type,
  // as it does not fit in 32 bits. A freq of 324,000 gives 76 (0x4C), so 0x4600024C is sent.
  gx_bp(cpu, 0x46000200 | u32((u64(freq) * 0x3E0F83E1) >> 42));

  for (u32 f = 0; f < 8; ++f) {
    gx = gx_record(cpu);
    // A mask of 0 clears nothing, so these updates just add a bit to whatever the shadow words
    // hold. The A word stays in the shadow, while the B word is sent at once to register 0x80 + f,
    // such as 0x83 for format 3.
    gx_update(cpu, gx + gx_shadow::vatRegA + 4 * f, 0, 0x40000000);
    const u32 b = gx_update(cpu, gx + gx_shadow::vatRegB + 4 * f, 0, 0x80000000);
    gx_cp(cpu, 0x80 + f, b);
  }
  gx_xf(cpu, 0x1000, 0x3F);
  gx_xf(cpu, 0x1012, 1);
  gx_bp(cpu, 0x5800000F);

  // Each region takes one piece from the low half of texture memory and one from the high half,
  // 0x8000 apart. Region 7 starts at 0x38000 and 0xB8000, so the eight end where the colour-index
  // regions (0x40000) and the lookup tables (0xC0000) begin.
  for (u32 i = 0; i < 8; ++i) {
    const u32 region = gx_record(cpu) + gx_shadow::texCacheRegions + gx_shadow::kRegionBytes * i;
    init<at::GXInitTexCacheRegion>(cpu, {region, 0, i * 0x8000, 0, 0x80000 + i * 0x8000, 0});
  }
  // Both pieces of a colour-index region lie in the low half, side by side: region 3 has 0x70000
  // and 0x78000. The four fill 0x40000 up to 0x80000, between the two halves of the general
  // regions, so a change to a step or start here has to be matched there.
  for (u32 j = 0; j < 4; ++j) {
    const u32 region = gx_record(cpu) + gx_shadow::texCacheRegionsCI + gx_shadow::kRegionBytes * j;
    init<at::GXInitTexCacheRegion, 1>(cpu, {region, 0, 0x40000 + j * 0x10000, 0, 0x48000 + j * 0x10000, 0});
  }
  // The last argument goes with the spacing: 16 for regions 0x2000 apart and, in the next loop, 64
  // for regions 0x8000 apart, which is 512 bytes a unit in both. The sixteen end at 0xE0000, where
  // the large ones start.
  for (u32 i = 0; i < 16; ++i) {
    const u32 region = gx_record(cpu) + gx_shadow::tlutRegions + gx_shadow::kRegionBytes * i;
    init<at::GXInitTlutRegion>(cpu, {region, 0xC0000 + i * 0x2000, 16});
  }
  // These four follow the sixteen in the same array, as indices 16-19, which is what lets the
  // default callback find any of the twenty with a single multiplication. The last starts at
  // 0xF8000 and ends at 0x100000, the end of the 1 MB of texture memory.
  for (u32 j = 0; j < 4; ++j) {
    const u32 region = gx_record(cpu) + gx_shadow::tlutRegions + gx_shadow::kRegionBytes * (16 + j);
    init<at::GXInitTlutRegion, 1>(cpu, {region, 0xE0000 + j * 0x8000, 64});
  }

  // This reads back the base stored at the top of the function, so it depends on that store having
  // been made.
  rt::write16(cpu, rt::read32(cpu, sda_address(cpu, at::__cpReg)) + 6, 0);
  gx = gx_record(cpu);
  // The update clears bits 4-7 in the shadow and gives back the new word, so the register and its
  // shadow agree.
  gx_cp(cpu, 0x20, gx_update(cpu, gx + gx_shadow::cpPerfSelReg, 0xF0, 0));
  gx_xf(cpu, 0x1006, 0);
  gx_bp(cpu, 0x23000000);
  gx_bp(cpu, 0x24000000);
  gx_bp(cpu, 0x67000000);
  init<at::__GXSetTmemConfig>(cpu, {0});
  // The defaults come last because the setters edit and send the shadow words: the register
  // numbers, the FIFO and the regions must all be ready by then.
  init<at::__GXInitGX>(cpu);

  // The result is the fixed record, not the buffer passed in. The restore starts at r26, so r3
  // survives it.
  r.gpr[3] = kFifoObj;
  restore_gprs(cpu, 26, 48);
  leave_frame(cpu, 72);
  leave_block_port(cpu, entry_lr);
}

// __GXInitGX's guest calls, as GXInit's.
template <u32 Target, u32 K = 0>
void setup(Cpu& cpu, std::initializer_list<u32> args = {}) {
  call_from<at::__GXInitGX, Target, K>(cpu, args);
}

void set_floats(Cpu& cpu, std::initializer_list<f64> values) {
  // The values go into f1 upwards, and both halves of the register pair get the same number, as a
  // single-precision load does on this processor. It is used right before the call, since another
  // guest call in between could overwrite these registers.
  u32 n = 1;
  for (const f64 v : values) cpu.regs.fpr[n++] = {v, v};
}

// __GXInitGX's frame.
namespace frame_slot {
// Offsets from r1 in the 120-byte frame. The matrix takes 44-91 and the two scratch doubles
// 96-111, just below the saved r30 and r31 at 112 and 116, so none of these can grow without
// moving the others.
constexpr u32 fog = 8;
constexpr u32 material_ch5 = 12;
constexpr u32 ambient_ch5 = 16;
constexpr u32 material_ch4 = 20;
constexpr u32 ambient_ch4 = 24;
constexpr u32 clear = 28;
constexpr u32 material = 32;  // the three constants as read
constexpr u32 ambient = 36;
constexpr u32 clear_const = 40;
constexpr u32 matrix = 44;  // 3x4 singles
constexpr u32 scratch_lo = 96;
constexpr u32 scratch_hi = 104;
}  // namespace frame_slot

// The copy of a colour constant made just before the call that takes it by
// address; gives the copy's address.
u32 colour_copy(Cpu& cpu, u32 sp, u32 to, u32 from) {
  rt::write32(cpu, sp + to, rt::read32(cpu, sp + from));
  return sp + to;
}

// Every piece of rendering state set to its default for the video format's
// render mode, through the public setters.
void __GXInitGX(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 120);
  save_gpr(cpu, 31, 116);
  save_gpr(cpu, 30, 112);
  const u32 sp = r.gpr[1];
  rt::write32(cpu, sp + frame_slot::material, rt::read32(cpu, at::material_colour));
  rt::write32(cpu, sp + frame_slot::ambient, rt::read32(cpu, at::ambient_colour));
  rt::write32(cpu, sp + frame_slot::clear_const, rt::read32(cpu, at::clear_colour));
  setup<at::VIGetTvFormat>(cpu);
  const u32 format = r.gpr[3];
  // PAL and MPAL are tested by number and every other format falls through to the NTSC mode, so an
  // unexpected value still gives a usable record.
  const u32 rm = format == 1 ? at::GXPal528IntDf : format == 2 ? at::GXMpal480IntDf : at::GXNtsc480IntDf;
  // The guest's r31 carries the record's address across the calls, as the host local rm does here;
  // the caller's r31 was saved above and comes back at the end.
  r.gpr[31] = rm;
  const auto rm16 = [&cpu, rm](u32 off) { return u32(rt::read16(cpu, rm + off)); };
  const auto rm8 = [&cpu, rm](u32 off) { return u32(rt::read8(cpu, rm + off)); };
  const auto one = [&cpu] { return f32_at(cpu, at::init_one); };
  const auto zero = [&cpu] { return f32_at(cpu, at::init_zero); };
  // An unsigned integer as a single: the integer under the high word
  // 0x43300000, less the bias double.
  const auto as_float = [&cpu](u32 slot) { return ppc::fsubs(f64_at(cpu, slot), f64_at(cpu, at::init_integer_bias)); };

  // 0x00FFFFFF fills the whole 24-bit depth that GXSetCopyClear sends, so a clearing copy resets
  // depth to its farthest value.
  setup<at::GXSetCopyClear>(cpu, {colour_copy(cpu, sp, frame_slot::clear, frame_slot::clear_const), 0x00FFFFFF});
  // Coordinate i is made from texture coordinate input i (source 4 + i). The matrix numbers 60 and
  // 125 are the two slots loaded with the identity further down.
  for (u32 i = 0; i < 8; ++i) setup<at::GXSetTexCoordGen2>(cpu, {i, 1, 4 + i, 60, 0, 125});
  setup<at::GXSetNumTexGens>(cpu, {1});
  setup<at::GXClearVtxDesc>(cpu);
  setup<at::GXInvalidateVtxCache>(cpu);
  // Line and point size share one shadow word in separate bit fields. After both setters it holds
  // 0x22000606: the register number from GXInit and a 6 in each size byte.
  setup<at::GXSetLineWidth>(cpu, {6, 0});
  setup<at::GXSetPointSize>(cpu, {6, 0});
  for (u32 i = 0; i < 8; ++i) setup<at::GXEnableTexOffsets>(cpu, {i, 0, 0});

  const u32 m = sp + frame_slot::matrix;
  // Ones go where row equals column and zeros elsewhere, the fourth column included, which gives
  // an identity with no translation. Rows are 16 bytes apart, so the 1 of row 1 is at m + 20.
  for (u32 row = 0; row < 3; ++row)
    for (u32 col = 0; col < 4; ++col) store_f32(cpu, m + 16 * row + 4 * col, row == col ? one() : zero());
  setup<at::GXLoadPosMtxImm>(cpu, {m, 0});
  setup<at::GXLoadNrmMtxImm>(cpu, {m, 0});
  setup<at::GXSetCurrentMtx>(cpu, {0});
  setup<at::GXLoadTexMtxImm>(cpu, {m, 60, 0});
  setup<at::GXLoadTexMtxImm, 1>(cpu, {m, 125, 0});

  // The integers go into the low words of the two scratch doubles (104 + 4 and 96 + 4), and the
  // high words follow. For 640 the double is 2^52 + 640, and taking off the bias of 2^52 leaves
  // 640.0. All four words must be written before as_float reads them.
  rt::write32(cpu, sp + 108, rm16(render_mode::fbWidth));
  rt::write32(cpu, sp + 100, rm16(render_mode::xfbHeight));
  rt::write32(cpu, sp + frame_slot::scratch_hi, 0x43300000);
  rt::write32(cpu, sp + frame_slot::scratch_lo, 0x43300000);
  const f64 width = as_float(sp + frame_slot::scratch_hi);
  const f64 xfb_height = as_float(sp + frame_slot::scratch_lo);
  // In f1 to f6: left, top, width, height, near and far. The height is the external framebuffer's,
  // while the scissor below takes the embedded one's.
  set_floats(cpu, {zero(), zero(), width, xfb_height, zero(), one()});
  setup<at::GXSetViewport>(cpu);
  setup<at::GXSetCoPlanar>(cpu, {0});
  // GXSetCullMode turns 2 into 0x4000 and just marks the gen mode dirty, so this setting reaches
  // the hardware with the next draw.
  setup<at::GXSetCullMode>(cpu, {2});
  setup<at::GXSetClipMode>(cpu, {0});
  setup<at::GXSetScissor>(cpu, {0, 0, rm16(render_mode::fbWidth), rm16(render_mode::efbHeight)});
  setup<at::GXSetScissorBoxOffset>(cpu, {0, 0});

  setup<at::GXSetNumChans>(cpu, {0});
  setup<at::GXSetChanCtrl>(cpu, {4, 0, 0, 1, 0, 0, 2});
  // Every call that takes a colour by address gets a copy in a slot of its own, so nothing done to
  // one copy can change a later one.
  setup<at::GXSetChanAmbColor>(cpu, {4, colour_copy(cpu, sp, frame_slot::ambient_ch4, frame_slot::ambient)});
  setup<at::GXSetChanMatColor>(cpu, {4, colour_copy(cpu, sp, frame_slot::material_ch4, frame_slot::material)});
  setup<at::GXSetChanCtrl, 1>(cpu, {5, 0, 0, 1, 0, 0, 2});
  setup<at::GXSetChanAmbColor, 1>(cpu, {5, colour_copy(cpu, sp, frame_slot::ambient_ch5, frame_slot::ambient)});
  setup<at::GXSetChanMatColor, 1>(cpu, {5, colour_copy(cpu, sp, frame_slot::material_ch5, frame_slot::material)});

  setup<at::GXInvalidateTexAll>(cpu);
  const u32 gx = gx_record(cpu);
  // The rotation restarts at region 0 in both sets, matching the texture cache that was just
  // invalidated. The counters are zeroed before the callback that uses them is installed.
  rt::write32(cpu, gx + gx_shadow::texRegionNext, 0);
  rt::write32(cpu, gx + gx_shadow::texRegionNextCI, 0);
  // The callbacks are registered by guest address, so they work as long as kPorts keeps these two
  // addresses bound.
  setup<at::GXSetTexRegionCallback>(cpu, {at::__GXDefaultTexRegionCallback});
  setup<at::GXSetTlutRegionCallback>(cpu, {at::__GXDefaultTlutRegionCallback});

  // Stages 0-7 pair texture coordinate s with map s and the first colour channel; stages 8-15 get
  // 0xFF, the null value, for all three. Just one stage is enabled afterwards, but the rest hold
  // defined orders if more are turned on.
  for (u32 s = 0; s < 8; ++s) setup<at::GXSetTevOrder>(cpu, {s, s, s, 4});
  for (u32 s = 8; s < 16; ++s) setup<at::GXSetTevOrder, 1>(cpu, {s, 0xFF, 0xFF, 0xFF});
  setup<at::GXSetNumTevStages>(cpu, {1});
  setup<at::GXSetTevOp>(cpu, {0, 3});
  // Both compares are 7 (always) and are joined by AND, so no pixel is dropped by its alpha.
  setup<at::GXSetAlphaCompare>(cpu, {7, 0, 0, 7, 0});
  setup<at::GXSetZTexture>(cpu, {0, 0x11, 0});
  for (u32 s = 0; s < 16; ++s) {
    setup<at::GXSetTevKColorSel>(cpu, {s, 6});
    setup<at::GXSetTevKAlphaSel>(cpu, {s, 0});
    setup<at::GXSetTevSwapMode>(cpu, {s, 0, 0});
  }
  // Table 0 passes the channels through unchanged. Tables 1, 2 and 3 copy red, green or blue into
  // all three colour channels and keep alpha, which lets a stage pick out a single component.
  setup<at::GXSetTevSwapModeTable>(cpu, {0, 0, 1, 2, 3});
  setup<at::GXSetTevSwapModeTable, 1>(cpu, {1, 0, 0, 0, 3});
  setup<at::GXSetTevSwapModeTable, 2>(cpu, {2, 1, 1, 1, 3});
  setup<at::GXSetTevSwapModeTable, 3>(cpu, {3, 2, 2, 2, 3});
  for (u32 s = 0; s < 16; ++s) setup<at::GXSetTevDirect>(cpu, {s});
  setup<at::GXSetNumIndStages>(cpu, {0});
  for (u32 i = 0; i < 4; ++i) setup<at::GXSetIndTexCoordScale>(cpu, {i, 0, 0});

  // Start, end, near and far go in f1 to f4, while the type and the colour's address use r3 and
  // r4. Type 0 leaves fog off, so the range is just a defined starting point.
  set_floats(cpu, {zero(), one(), f32_at(cpu, at::init_fog_near), one()});
  setup<at::GXSetFog>(cpu, {0, colour_copy(cpu, sp, frame_slot::fog, frame_slot::ambient)});
  setup<at::GXSetFogRangeAdj>(cpu, {0, 0, 0});
  setup<at::GXSetBlendMode>(cpu, {0, 4, 5, 0});
  setup<at::GXSetColorUpdate>(cpu, {1});
  setup<at::GXSetAlphaUpdate>(cpu, {1});
  setup<at::GXSetZMode>(cpu, {1, 3, 1});
  setup<at::GXSetZCompLoc>(cpu, {1});
  setup<at::GXSetDither>(cpu, {1});
  setup<at::GXSetDstAlpha>(cpu, {0, 0});
  setup<at::GXSetPixelFmt>(cpu, {0, 0});
  setup<at::GXSetFieldMask>(cpu, {1, 1});
  // Set when the display shows twice as many lines as the framebuffer holds: 480 against 240 gives
  // 1, and 480 against 480 gives 0.
  const u32 half_lines = rm16(render_mode::viHeight) == 2 * rm16(render_mode::xfbHeight) ? 1 : 0;
  setup<at::GXSetFieldMode>(cpu, {rm8(render_mode::field), half_lines});
  // The source must be set before the vertical scale, because GXSetDispCopyYScale reads the height
  // back from the size word written here to work out its line count.
  setup<at::GXSetDispCopySrc>(cpu, {0, 0, rm16(render_mode::fbWidth), rm16(render_mode::efbHeight)});
  setup<at::GXSetDispCopyDst>(cpu, {rm16(render_mode::fbWidth), rm16(render_mode::efbHeight)});

  rt::write32(cpu, sp + 100, rm16(render_mode::xfbHeight));
  rt::write32(cpu, sp + 108, rm16(render_mode::efbHeight));
  rt::write32(cpu, sp + frame_slot::scratch_lo, 0x43300000);
  rt::write32(cpu, sp + frame_slot::scratch_hi, 0x43300000);
  // External height over embedded height. Equal heights such as 480 and 480 give 1.0, which
  // GXSetDispCopyYScale turns into step 256, the one value for which it leaves the scaling bit
  // clear.
  const f64 scale = ppc::fdivs(as_float(sp + frame_slot::scratch_lo), as_float(sp + frame_slot::scratch_hi));
  set_floats(cpu, {scale});
  setup<at::GXSetDispCopyYScale>(cpu);
  setup<at::GXSetCopyClamp>(cpu, {3});
  // The pattern's address is passed whatever aa holds, but GXSetCopyFilter reads it just when the
  // flag is not zero. The vertical filter is on in every mode, so the record's seven coefficients
  // are used.
  setup<at::GXSetCopyFilter>(cpu, {rm8(render_mode::aa), rm + render_mode::pattern, 1, rm + render_mode::vfilter});
  setup<at::GXSetDispCopyGamma>(cpu, {0});
  setup<at::GXSetDispCopyFrame2Field>(cpu, {0});
  setup<at::GXClearBoundingBox>(cpu);

  // The poke settings govern direct CPU writes to the embedded framebuffer and are separate from
  // the drawing state above, so the two can differ: dithering is on for drawing and off here.
  setup<at::GXPokeColorUpdate>(cpu, {1});
  setup<at::GXPokeAlphaUpdate>(cpu, {1});
  setup<at::GXPokeDither>(cpu, {0});
  setup<at::GXPokeBlendMode>(cpu, {0, 0, 1, 15});
  setup<at::GXPokeAlphaMode>(cpu, {7, 0});
  setup<at::GXPokeAlphaRead>(cpu, {1});
  setup<at::GXPokeDstAlpha>(cpu, {0, 0});
  setup<at::GXPokeZMode>(cpu, {1, 7, 1});
  setup<at::GXSetGPMetric>(cpu, {0x23, 0x16});
  setup<at::GXClearGPMetric>(cpu);

  restore_gpr(cpu, 31, 116);
  restore_gpr(cpu, 30, 112);
  leave_frame(cpu, 120);
  leave_block_port(cpu, entry_lr);
}

// The last column must agree with the function: the two callbacks and GXInit leave a result in r3,
// and __GXInitGX does not.
constexpr Port kPorts[] = {
    {at::__GXDefaultTexRegionCallback, __GXDefaultTexRegionCallback, rt::return_kind::r3},
    {at::__GXDefaultTlutRegionCallback, __GXDefaultTlutRegionCallback, rt::return_kind::r3},
    {at::GXInit, GXInit, rt::return_kind::r3},
    {at::__GXInitGX, __GXInitGX, rt::return_kind::none},
};
// Entries must stay in order of address, so a new port goes in at its place and not at the end; a
// wrong order stops the build.
static_assert(ascending(kPorts));

}  // namespace

// The ports above have internal linkage, so this is the one way into them from outside; it binds
// them to their guest addresses.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_gx_GXInit
