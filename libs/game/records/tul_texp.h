#pragma once
// The TEV expression graph of a material: the expression word (a node
// address or one of the special sources), the kind and selector codes, and
// the two node records with their input slots, as the expression builders,
// the compiler and the stage generator share them.
#include "base/ints.h"

namespace korv::game::tul_texp {

// Special TUL_TExp words besides node addresses (0 is "no source").
constexpr u32 kTexture = 0xFFFFFFFF;  // the stage's texture sample
constexpr u32 kRaster = 0xFFFFFFFE;   // the stage's rasterised colour

// Kind codes: a node's kind word, the type query, an input slot's kind.
constexpr u32 kKindNone = 0;
constexpr u32 kKindTev = 1;
constexpr u32 kKindTexture = 2;
constexpr u32 kKindRaster = 3;
constexpr u32 kKindConstant = 4;
constexpr u32 kKindFixed = 5;  // slots only: a fixed GX argument or a colour-register home
constexpr u32 kKindKonst = 6;  // slots only: the stage's konst colour or alpha
constexpr u32 kKindAll = 7;    // list freeing only: every kind

// Selector codes of an input slot (and a constant's component).
constexpr u32 kSelRgb = 1;
constexpr u32 kSelA = 5;
constexpr u32 kSelScalar = 6;
constexpr u32 kSelZero = 7;
constexpr u32 kSelOne = 8;
constexpr u32 kSelHalf = 12;
constexpr u32 kSelLastFraction = 15;  // 9..15: 1/8 .. 7/8

// Both node kinds start with these.
constexpr u32 kind = 0x00;
constexpr u32 next = 0x04;

}  // namespace korv::game::tul_texp

// TUL_TExpTevNode: one TEV stage's worth of work (108 bytes).
namespace korv::game::tul_texp_tev {

constexpr u32 colour_refs = 0x08;
constexpr u32 colour_dst = 0x0C;  // u8 register slot, 0xFF none yet
constexpr u32 colour_op = 0x0D;   // u8 each, 0xFF unset
constexpr u32 colour_clamp = 0x0E;
constexpr u32 colour_bias = 0x0F;
constexpr u32 colour_scale = 0x10;
constexpr u32 alpha_refs = 0x14;
constexpr u32 alpha_dst = 0x18;
constexpr u32 alpha_op = 0x19;
constexpr u32 alpha_clamp = 0x1A;
constexpr u32 alpha_bias = 0x1B;
constexpr u32 alpha_scale = 0x1C;
constexpr u32 tex_swap = 0x1D;
constexpr u32 ras_swap = 0x1E;
constexpr u32 kcolour_sel = 0x1F;
constexpr u32 kalpha_sel = 0x20;
constexpr u32 colour_in = 0x24;  // four input slots
constexpr u32 alpha_in = 0x44;   // four input slots
constexpr u32 tex = 0x64;        // TUL_TObj or 0
constexpr u32 chan = 0x68;       // u8 colour channel, 0xFF none
constexpr u32 kSize = 108;

// The colour half's op, clamp, bias and scale bytes lie at colour_op + 0..3,
// the alpha half's at alpha_op + 0..3.
constexpr u32 kOpToClamp = 1;
constexpr u32 kOpToBias = 2;
constexpr u32 kOpToScale = 3;

constexpr u8 kUnset = 0xFF;

}  // namespace korv::game::tul_texp_tev

// TUL_TExpInput: an input slot (8 bytes) of a TEV node.
namespace korv::game::tul_texp_input {

constexpr u32 kind = 0;  // u8
constexpr u32 sel = 1;   // u8
constexpr u32 arg = 2;   // u8 GX argument, 0xFF unchosen
constexpr u32 exp = 4;   // the source TUL_TExp
constexpr u32 kSize = 8;

}  // namespace korv::game::tul_texp_input

// TUL_TExpCnstNode: a constant value (24 bytes).
namespace korv::game::tul_texp_cnst {

constexpr u32 val = 0x08;       // address of the value
constexpr u32 comp = 0x0C;      // the selector it is read under
constexpr u32 ctype = 0x10;     // the value's type code
constexpr u32 reg = 0x14;       // u8 home: 0..3 konst, 4..7 TEV slot, 0xFF none
constexpr u32 reg_comp = 0x15;  // u8 component of the home (3 = alpha)
constexpr u32 refs = 0x16;      // u8
constexpr u32 kSize = 24;

constexpr u8 kNoHome = 0xFF;
constexpr u32 kFirstSlotReg = 4;
constexpr u32 kAlphaComp = 3;

}  // namespace korv::game::tul_texp_cnst
