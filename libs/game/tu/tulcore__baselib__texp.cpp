// TEV expressions of materials: the node lists with their reference counts,
// operations and inputs, the homes of constants in konst and colour
// registers, the lowering of scheduled nodes to stage descriptions, the
// upload of constant colours and the compile driver.
#include "game/port.h"
#include "game/records/tul_texp.h"
#include "game/records/tul_texp_compile.h"
#include "game/records/tul_tev_desc.h"
#include "game/records/tul_tobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/colour_argument.h"
#include "game/shared/guest_calls.h"
#include "game/shared/record_copy.h"

namespace korv::game::tu::u_tulcore_baselib_texp {
namespace {

namespace at {
// These addresses are both the targets and callers named in call_from and the keys of kPorts at
// the end. Several functions of this unit, such as TUL_TExpUnref, the single-input setters and the
// Assign functions, are reached through their address even from inside the unit, while texp_type
// and texp_ref are called directly as C++.
constexpr u32 memset = 0x80003100;
constexpr u32 GXPixModeSync = 0x8033CD1C;
constexpr u32 GXSetTevColor = 0x803401EC;
constexpr u32 GXSetTevKColor = 0x803402D4;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_StateAssignTev = 0x803624EC;
constexpr u32 TUL_SetupTevStage = 0x80362548;
constexpr u32 TUL_Index2TevStage = 0x80362768;
constexpr u32 tulAllocMemPiece = 0x80381FA8;
constexpr u32 tulFreeMemPiece = 0x8038216C;
constexpr u32 TUL_TExpGetType = 0x80382C00;
constexpr u32 TUL_TExpRef = 0x80382C3C;
constexpr u32 TUL_TExpUnref = 0x80382CC4;
constexpr u32 TUL_TExpFreeList = 0x80382DDC;
constexpr u32 TUL_TExpTev = 0x803830FC;
constexpr u32 TUL_TExpCnst = 0x803831BC;
constexpr u32 TUL_TExpColorOp = 0x803832D0;
constexpr u32 TUL_TExpAlphaOp = 0x803833AC;
constexpr u32 TUL_TExpColorInSub = 0x80383488;
constexpr u32 TUL_TExpColorIn = 0x80383A64;
constexpr u32 TUL_TExpAlphaInSub = 0x80383B64;
constexpr u32 TUL_TExpAlphaIn = 0x80383F50;
constexpr u32 TUL_TExpOrder = 0x80384050;
constexpr u32 AssignColorReg = 0x80384114;
constexpr u32 AssignAlphaReg = 0x80384274;
constexpr u32 AssignColorKonst = 0x80384340;
constexpr u32 AssignAlphaKonst = 0x80384560;
constexpr u32 TExpAssignReg = 0x803846C0;
constexpr u32 TExp2TevDesc = 0x80384B20;
constexpr u32 TUL_TExpSetReg = 0x80384F28;
constexpr u32 TUL_TExpSetupTev = 0x80385448;
constexpr u32 TUL_TExpCompile = 0x803854B4;
constexpr u32 TUL_TExpFreeTevDesc = 0x80385758;
constexpr u32 TUL_TExpMakeDag = 0x80385C60;
constexpr u32 TUL_TExpSchedule = 0x80386234;
constexpr u32 TUL_TExpSimplify = 0x80387B1C;
constexpr u32 TUL_TExpSimplify2 = 0x80387BA4;
constexpr u32 TUL_Vozaz = 0x80388278;
// Argument codes and konst selectors of the register homes (words, low byte used).
constexpr u32 alpha_part_colour_args = 0x80407954;  // colour input reading slot r's alpha
constexpr u32 slot_colour_args = 0x80407964;        // colour input reading slot r's colour
constexpr u32 slot_alpha_args = 0x80407974;         // alpha input reading slot r's alpha
constexpr u32 konst_component_sels = 0x80407984;    // [k][component] konst colour selector
constexpr u32 konst_colour_sels = 0x804079C4;       // [k] konst colour selector, whole register
constexpr u32 konst_alpha_sels = 0x804079D4;        // [k][component] konst alpha selector
constexpr u32 output_ids = 0x80407A20;              // GX output register of slot 0..3
constexpr u32 id1 = 0x80407A68;                     // GX konst colour ids; the TEV ids follow
// The unit's assert strings.
constexpr u32 texp_file = 0x804D5FC8;
constexpr u32 expr_list = 0x80407738;
constexpr u32 expr_ctype = 0x80407744;
constexpr u32 expr_tev_kind = 0x80407760;
constexpr u32 expr_konst_twice = 0x80407784;
constexpr u32 expr_tev_selector = 0x804077AC;
constexpr u32 expr_colour_clamped = 0x804077D4;
constexpr u32 expr_alpha_clamped = 0x80407808;
constexpr u32 expr_tex_swap = 0x80407838;
constexpr u32 expr_ras_swap = 0x80407868;
constexpr u32 expr_konst_alpha = 0x804078B4;
constexpr u32 expr_alpha_selector = 0x804078C8;
constexpr u32 expr_alpha_source_clamped = 0x804078D8;
constexpr u32 expr_constant_selector = 0x804078F8;
constexpr u32 expr_constant_scalar = 0x8040791C;
constexpr u32 expr_no_home = 0x80407A14;
constexpr u32 expr_colour_dst = 0x80407A30;
constexpr u32 expr_alpha_dst = 0x80407A4C;
constexpr u32 expr_constant_kind = 0x80407A84;
constexpr u32 expr_null = 0x804D5FD0;
constexpr u32 expr_desc = 0x804D5FDC;
constexpr u32 expr_kind = 0x804D5FD8;
constexpr u32 expr_out = 0x804D5FE4;
}  // namespace at

namespace texp = tul_texp;
namespace tev = tul_texp_tev;
namespace input = tul_texp_input;
namespace cnst = tul_texp_cnst;
namespace usage = tul_texp_reg_usage;
namespace desc = tul_tev_desc;

// Read as a signed word this is -1, and the callers test results with `< 0`. Success is 0.
constexpr u32 kFail = 0xFFFFFFFF;

u8 byte(Cpu& cpu, u32 addr) { return rt::read8(cpu, addr); }
// The address of input i, with 0 to 3 standing for a, b, c and d. Nothing checks the range, so an
// index of 4 or more would land in whatever follows the four slots.
u32 colour_slot(u32 node, u32 i) { return node + tev::colour_in + input::kSize * i; }
u32 alpha_slot(u32 node, u32 i) { return node + tev::alpha_in + input::kSize * i; }

// `site` numbers the assert among the caller's.
void texp_assert(Cpu& cpu, u32 line, u32 expression, u32 site = rt::kSoleSite) {
  call___assert(cpu, at::texp_file, line, expression, site);
}

// The type query: the three special words by table, a node by its kind word.
u32 texp_type(Cpu& cpu, u32 e) {
  constexpr u32 kSpecialKinds[] = {texp::kKindRaster, texp::kKindTexture, texp::kKindNone};
  // The unsigned addition wraps, so one comparison catches the three special words: 0xFFFFFFFE
  // gives index 0 (raster), 0xFFFFFFFF gives 1 (texture) and 0 gives 2 (none). The order of
  // kSpecialKinds depends on this. Other values are taken as node addresses and read from memory.
  if (e + 2 <= 2) return kSpecialKinds[e + 2];
  return word(cpu, e + texp::kind);
}

// One more reference on a node: a constant's single count, a TEV node's
// colour count for selector 1 and its alpha count for any other.
void texp_ref(Cpu& cpu, u32 e, u32 sel) {
  // The kind has to be known before a field is touched, because raster, texture and none are plain
  // words and not memory. They match neither branch and so carry no count, which lets callers pass
  // an input's source without testing it first.
  const u32 kind = texp_type(cpu, e);
  if (kind == texp::kKindConstant) {
    rt::write8(cpu, e + cnst::refs, u8(byte(cpu, e + cnst::refs) + 1));
  } else if (kind == texp::kKindTev) {
    const u32 count = (sel & 0xFF) == texp::kSelRgb ? tev::colour_refs : tev::alpha_refs;
    rt::write32(cpu, e + count, word(cpu, e + count) + 1);
  }
}

void TUL_TExpGetType(Cpu& cpu) { cpu.regs.gpr[3] = texp_type(cpu, cpu.regs.gpr[3]); }

void TUL_TExpRef(Cpu& cpu) { texp_ref(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

template <u32 Caller, u32 K = 0>
void unref_from(Cpu& cpu, u32 e, u32 sel) {
  // The template arguments name the calling function and, through K, which of its calls to this
  // target is meant, so two calls in one caller take different K values.
  call_from<Caller, at::TUL_TExpUnref, K>(cpu, {e, sel});
}

// A TEV node found with both counts 0 releases its eight inputs, whether or
// not this call counted it down; counts never go below 0.
void TUL_TExpUnref(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 e = cpu.regs.gpr[3];
  const u32 sel = cpu.regs.gpr[4];
  const u32 kind = texp_type(cpu, e);
  // Counting down frees no memory. A node that reaches zero stays linked in its list until
  // TUL_TExpFreeList walks that list.
  if (kind == texp::kKindTev) {
    const u32 count = (sel & 0xFF) == texp::kSelRgb ? tev::colour_refs : tev::alpha_refs;
    const u32 n = word(cpu, e + count);
    if (n != 0) rt::write32(cpu, e + count, n - 1);
    // A node with colour 1 and alpha 1 that is released for colour still has its alpha count and
    // stops here. One with colour 1 and alpha 0 drops to 0 and 0 and goes on to its inputs, where
    // the same may happen again, so one release can run down a whole chain of TEV nodes. The
    // recursion ends at constants and at the special words.
    if (word(cpu, e + tev::colour_refs) != 0 || word(cpu, e + tev::alpha_refs) != 0) return;
    for (u32 i = 0; i < 4; ++i) {
      unref_from<at::TUL_TExpUnref, 0>(cpu, word(cpu, colour_slot(e, i) + input::exp),
                                       byte(cpu, colour_slot(e, i) + input::sel));
      unref_from<at::TUL_TExpUnref, 1>(cpu, word(cpu, alpha_slot(e, i) + input::exp),
                                       byte(cpu, alpha_slot(e, i) + input::sel));
    }
  } else if (kind == texp::kKindConstant) {
    const u8 n = byte(cpu, e + cnst::refs);
    if (n != 0) rt::write8(cpu, e + cnst::refs, u8(n - 1));
  }
}

// Takes the node out of the list at `link` (the word that points at it).
template <u32 K>
void free_node(Cpu& cpu, u32 link, u32 node) {
  // The link and the size both come from the node, so they are read before its memory is handed
  // back. The size must be the one the node was allocated with, and that depends on its kind.
  const u32 next = word(cpu, node + texp::next);
  const u32 size = texp_type(cpu, node) == texp::kKindConstant ? cnst::kSize : tev::kSize;
  call_from<at::TUL_TExpFreeList, at::tulFreeMemPiece, K>(cpu, {node, size});
  rt::write32(cpu, link, next);
}

// A forced pass frees every node of the kind; then unreferenced TEV nodes
// release their inputs and every node of the kind left without references
// goes. The list is edited through a local head word.
void TUL_TExpFreeList(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Holding the head in a stack word lets the first node be unlinked like the others, since `link`
  // is simply the address of the word that points at the current node. For a list A, B, C, freeing
  // A writes B into this word. The caller's own head is not touched, so it must store the r3
  // result.
  const u32 head = frame.locals();
  const u32 kind = cpu.regs.gpr[4];
  const u32 force = cpu.regs.gpr[5];
  rt::write32(cpu, head, cpu.regs.gpr[3]);
  const auto matches = [&](u32 node) { return kind == texp::kKindAll || word(cpu, node + texp::kind) == kind; };
  if (force != 0) {
    for (u32 link = head, node; (node = word(cpu, link)) != 0;) {
      const u32 node_kind = word(cpu, node + texp::kind);
      if (matches(node) && (node_kind == texp::kKindConstant || node_kind == texp::kKindTev)) {
        free_node<0>(cpu, link, node);
        // The link stays where it is after a free, because free_node has just stored the following
        // node there. Advancing as well would skip that node and read from freed memory.
        continue;
      }
      if (matches(node)) texp_assert(cpu, 219, at::expr_kind, 0);
      link = node + texp::next;
    }
  }
  // Releasing comes before the sweep below so that nodes and constants whose last user was a dead
  // TEV node are already at zero when the sweep tests them. This walk changes counts and leaves
  // the links alone, so it can follow `next` directly.
  if (kind == texp::kKindTev || kind == texp::kKindAll) {
    for (u32 node = word(cpu, head); node != 0; node = word(cpu, node + texp::next)) {
      if (word(cpu, node + texp::kind) != texp::kKindTev || word(cpu, node + tev::colour_refs) != 0) continue;
      unref_from<at::TUL_TExpFreeList, 0>(cpu, node, texp::kSelRgb);
      unref_from<at::TUL_TExpFreeList, 1>(cpu, node, texp::kSelA);
    }
  }
  for (u32 link = head, node; (node = word(cpu, link)) != 0;) {
    if (matches(node)) {
      const u32 node_kind = word(cpu, node + texp::kind);
      if (node_kind == texp::kKindConstant) {
        if (byte(cpu, node + cnst::refs) == 0) {
          free_node<1>(cpu, link, node);
          continue;
        }
      } else if (node_kind == texp::kKindTev) {
        if (word(cpu, node + tev::colour_refs) == 0 && word(cpu, node + tev::alpha_refs) == 0) {
          free_node<2>(cpu, link, node);
          continue;
        }
      } else {
        texp_assert(cpu, 267, at::expr_kind, 1);
      }
    }
    link = node + texp::next;
  }
  cpu.regs.gpr[3] = word(cpu, head);
}

// A new TEV node at the list's head: all 0xFF but its kind, link, counts,
// texture and the input sources. r30 = list, r31 = node.
void TUL_TExpTev(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 40, 30, 32);
  r.gpr[30] = r.gpr[3];
  if (r.gpr[30] == 0) texp_assert(cpu, 294, at::expr_list, 0);
  r.gpr[31] = call_from<at::TUL_TExpTev, at::tulAllocMemPiece>(cpu, {tev::kSize});
  if (r.gpr[31] == 0) texp_assert(cpu, 62, at::expr_null, 1);
  // Filling with 0xFF marks the operation, selector, swap and destination bytes as not set, which
  // is what the setters, TExpAssignReg and or_default later test for. The counts and pointers must
  // then be cleared by hand, as they would otherwise read as 0xFFFFFFFF.
  call_from<at::TUL_TExpTev, at::memset>(cpu, {r.gpr[31], 0xFF, tev::kSize});
  const u32 node = r.gpr[31];
  const u32 list = r.gpr[30];
  rt::write32(cpu, node + texp::kind, texp::kKindTev);
  rt::write32(cpu, node + texp::next, word(cpu, list));
  rt::write32(cpu, list, node);
  rt::write32(cpu, node + tev::colour_refs, 0);
  rt::write32(cpu, node + tev::alpha_refs, 0);
  rt::write32(cpu, node + tev::tex, 0);
  // Sources have to be 0 and not 0xFFFFFFFF, because texp_type reads the latter as the texture
  // word, while 0 means no source. The setters pass the old source to TUL_TExpUnref, so it must be
  // meaningful from the start.
  for (u32 i = 0; i < 4; ++i) {
    rt::write32(cpu, colour_slot(node, i) + input::exp, 0);
    rt::write32(cpu, alpha_slot(node, i) + input::exp, 0);
  }
  r.gpr[3] = node;
  leave_saved_frame(cpu, frame);
}

// The list's constant of that value address and component, else a new one
// (none for component 7). r27..r30 = the arguments, r31 = the node.
void TUL_TExpCnst(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 56, 27, 36);
  r.gpr[27] = r.gpr[3];
  r.gpr[28] = r.gpr[4];
  r.gpr[29] = r.gpr[5];
  r.gpr[30] = r.gpr[6];
  if (r.gpr[30] == 0) texp_assert(cpu, 361, at::expr_list, 0);
  // The search key is the address of the value and the component, not the value itself. Two equal
  // colours at different addresses therefore get two nodes, and may take up two registers.
  for (r.gpr[31] = word(cpu, r.gpr[30]); r.gpr[31] != 0; r.gpr[31] = word(cpu, r.gpr[31] + texp::next)) {
    const u32 node = r.gpr[31];
    if (word(cpu, node + texp::kind) != texp::kKindConstant || word(cpu, node + cnst::val) != r.gpr[27] ||
        word(cpu, node + cnst::comp) != r.gpr[28])
      continue;
    // One address and component cannot be shared under two element types, because the node stores
    // a single type and TUL_TExpSetReg reads the value by it.
    if (word(cpu, node + cnst::ctype) != r.gpr[29]) texp_assert(cpu, 368, at::expr_ctype, 1);
    r.gpr[3] = r.gpr[31];
    // The saved registers are restored by this explicit call, so it has to stand before each
    // return of the function, unlike the functions that use rt::Frame.
    leave_saved_frame(cpu, frame);
    return;
  }
  if (r.gpr[28] == texp::kSelZero) {
    r.gpr[3] = 0;
    leave_saved_frame(cpu, frame);
    return;
  }
  r.gpr[31] = call_from<at::TUL_TExpCnst, at::tulAllocMemPiece>(cpu, {cnst::kSize});
  if (r.gpr[31] == 0) texp_assert(cpu, 70, at::expr_null, 2);
  const u32 node = r.gpr[31];
  rt::write32(cpu, node + texp::kind, texp::kKindConstant);
  rt::write32(cpu, node + texp::next, word(cpu, r.gpr[30]));
  rt::write32(cpu, r.gpr[30], node);
  // The count starts at zero and rises when an input setter adopts the constant. One that is
  // created but not put into an input is thus removed by the next unforced TUL_TExpFreeList pass
  // over constants.
  rt::write8(cpu, node + cnst::refs, 0);
  // The address is stored, not a copy. TUL_TExpSetReg reads the value through it on each upload,
  // so the storage must outlive the node, and a value changed there shows up at the next upload
  // without a new compile.
  rt::write32(cpu, node + cnst::val, r.gpr[27]);
  rt::write32(cpu, node + cnst::comp, r.gpr[28]);
  rt::write32(cpu, node + cnst::ctype, r.gpr[29]);
  rt::write8(cpu, node + cnst::reg, cnst::kNoHome);
  rt::write8(cpu, node + cnst::reg_comp, cnst::kNoHome);
  r.gpr[3] = node;
  leave_saved_frame(cpu, frame);
}

// The node must be a TEV node: the two checks every setter opens with.
// They are the caller's first two asserts.
void check_tev_node(Cpu& cpu, u32 node, u32 null_line, u32 kind_line) {
  if (node == 0) texp_assert(cpu, null_line, at::expr_null, 0);
  if (texp_type(cpu, node) != texp::kKindTev) texp_assert(cpu, kind_line, at::expr_tev_kind, 1);
}

// Op, clamp, bias and scale of one half; bias and scale only count for the
// add and subtract operations.
template <u32 Op, u32 NullLine>
void set_operation(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // Clamp, bias and scale lie at the same distances from the operation byte in both halves of the
  // node, which is what lets one template serve colour and alpha with only Op changed.
  const rt::Regs& r = cpu.regs;
  const u32 node = r.gpr[3];
  const u32 op = r.gpr[4];
  const u32 bias = r.gpr[5];
  const u32 scale = r.gpr[6];
  const u32 clamp = r.gpr[7];
  check_tev_node(cpu, node, NullLine, NullLine + 1);
  rt::write8(cpu, node + Op, u8(op));
  rt::write8(cpu, node + Op + tev::kOpToClamp, (clamp & 0xFF) != 0 ? 1 : 0);
  // For example, operation 1 with bias 1 and scale 2 stores 1 and 2, while operation 8 with the
  // same arguments stores 0 and 0. single_constant relies on these bytes being 0 for a half
  // without bias or scale.
  rt::write8(cpu, node + Op + tev::kOpToBias, op < 2 ? u8(bias) : 0);
  rt::write8(cpu, node + Op + tev::kOpToScale, op < 2 ? u8(scale) : 0);
}

void TUL_TExpColorOp(Cpu& cpu) { set_operation<tev::colour_op, 408>(cpu); }
void TUL_TExpAlphaOp(Cpu& cpu) { set_operation<tev::alpha_op, 434>(cpu); }

// One colour input; the old source's reference is dropped last.
void TUL_TExpColorInSub(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const rt::Regs& r = cpu.regs;
  const u32 node = r.gpr[3];
  const u32 sel = r.gpr[4];
  const u32 src = r.gpr[5];
  const u32 i = r.gpr[6];
  const u32 slot = colour_slot(node, i);
  const u32 saved = frame.locals() + 8;
  // The old slot is copied first because the lines below overwrite it, and the release at the end
  // still needs its source and selector.
  copy_record(cpu, saved, slot, input::kSize);
  rt::write8(cpu, slot + input::kind, u8(texp_type(cpu, src)));
  rt::write8(cpu, slot + input::sel, u8(sel));
  rt::write32(cpu, slot + input::exp, src);
  // For a constant the argument stays 0xFF after this function, since the code depends on the
  // register that TExpAssignReg finds later. An argument still 0xFF at lowering becomes the zero
  // argument.
  rt::write8(cpu, slot + input::arg, 0xFF);
  const auto fixed = [&](u8 arg, u8 kind) {
    rt::write8(cpu, slot + input::arg, arg);
    rt::write8(cpu, slot + input::kind, kind);
    rt::write32(cpu, slot + input::exp, 0);
  };
  // The stage's texture and rasterised colour go through one swap table each;
  // their two asserts are the function's `site`-th and next.
  const auto swapped = [&](u32 swap_field, u8 colour_arg, u32 sel_line, u32 swap_line, u32 site) {
    u8 swap = 0xFF;
    // Selectors 1 to 4 become swap tables 0 to 3. Selector 3 on a texture gives argument 8 and
    // table 2, while the alpha selector gives argument 9 and leaves `swap` at 0xFF, meaning it
    // asks for no table in particular.
    if (sel >= 1 && sel <= 4) {
      rt::write8(cpu, slot + input::arg, colour_arg);
      swap = u8(sel - 1);
    } else if (sel == texp::kSelA) {
      rt::write8(cpu, slot + input::arg, u8(colour_arg + 1));
    } else {
      texp_assert(cpu, sel_line, at::expr_kind, site);
    }
    // A stage has one swap table for its texture and one for its rasterised colour, so the first
    // input that needs one fixes it. If input a asks for table 0 and input b then asks for table 2
    // of the same source, the assert fires, while a repeated table or an alpha read goes through.
    const u8 current = byte(cpu, node + swap_field);
    if (current == tev::kUnset)
      rt::write8(cpu, node + swap_field, swap);
    else if (swap != 0xFF && swap != current)
      texp_assert(cpu, swap_line, swap_field == tev::tex_swap ? at::expr_tex_swap : at::expr_ras_swap, site + 1);
  };
  switch (sel) {
    // The selector is looked at before the kind of the source, so for zero, one and half `src` is
    // dropped and no reference is taken. 15, 12 and 13 are the GX colour arguments for these
    // values, so they use up no konst register.
    case texp::kSelZero: fixed(15, texp::kKindNone); break;
    case texp::kSelOne: fixed(12, texp::kKindFixed); break;
    case texp::kSelHalf: fixed(13, texp::kKindFixed); break;
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
    case 15: {
      rt::write8(cpu, slot + input::arg, 14);
      // Selector 9 gives code 7 and selector 15 gives code 1. GX counts these codes in eighths
      // down from one, so 7 is one eighth and 1 is seven eighths.
      const u8 k = u8(16 - sel);  // the GX konst fraction code
      const u8 current = byte(cpu, node + tev::kcolour_sel);
      if (current == tev::kUnset) rt::write8(cpu, node + tev::kcolour_sel, k);
      else if (current == k) call_from<at::TUL_TExpColorInSub, at::TUL_Vozaz>(cpu, {at::texp_file, 503, at::expr_konst_twice});
      rt::write8(cpu, slot + input::kind, texp::kKindKonst);
      break;
    }
    default:
      // The kind here is still the one texp_type gave for `src` above, as the other cases that
      // change it have already left the switch.
      switch (byte(cpu, slot + input::kind)) {
        case texp::kKindNone:
          // An input without a source reads as zero whatever selector was asked for, so the
          // selector is reset too and single_constant recognises the slot as zero.
          rt::write8(cpu, slot + input::kind, texp::kKindNone);
          rt::write8(cpu, slot + input::sel, texp::kSelZero);
          rt::write8(cpu, slot + input::arg, 15);
          break;
        case texp::kKindTev:
          if (sel != texp::kSelRgb && sel != texp::kSelA) texp_assert(cpu, 519, at::expr_tev_selector, 0);
          // The combiner takes a, b and c as unsigned 8-bit values but d with a wider signed
          // range. An unclamped result may therefore feed d alone, and the other three slots
          // demand that the source half clamps its output.
          if (i != 3) {
            if (sel == texp::kSelRgb && byte(cpu, src + tev::colour_clamp) == 0)
              texp_assert(cpu, 521, at::expr_colour_clamped, 1);
            if (sel == texp::kSelA && byte(cpu, src + tev::alpha_clamp) == 0)
              texp_assert(cpu, 522, at::expr_alpha_clamped, 2);
          }
          // The count raised depends on what is read: rgb adds to the source's colour count, alpha
          // to its alpha count. TExpAssignReg and TExp2TevDesc use these counts to decide which
          // half of a node does work.
          texp_ref(cpu, word(cpu, slot + input::exp), byte(cpu, slot + input::sel));
          break;
        case texp::kKindTexture: swapped(tev::tex_swap, 8, 557, 562, 3); break;
        case texp::kKindRaster: swapped(tev::ras_swap, 10, 605, 610, 5); break;
        case texp::kKindConstant:
          // The constant's own component replaces the caller's selector, so a scalar put into a
          // colour input is marked as scalar whatever was passed in.
          rt::write8(cpu, slot + input::sel, u8(word(cpu, src + cnst::comp)));
          texp_ref(cpu, word(cpu, slot + input::exp), byte(cpu, slot + input::sel));
          break;
        default: texp_assert(cpu, 628, at::expr_kind, 7);
      }
  }
  // Taking the new reference before dropping the old one matters when a slot is set to the source
  // it already has. A count of 1 goes to 2 and back to 1; in the other order it would touch 0 and
  // release the source's inputs while it is still in use.
  unref_from<at::TUL_TExpColorInSub>(cpu, word(cpu, saved + input::exp), byte(cpu, saved + input::sel));
}

// One alpha input; the old source's reference is dropped last.
void TUL_TExpAlphaInSub(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const rt::Regs& r = cpu.regs;
  const u32 node = r.gpr[3];
  const u32 sel = r.gpr[4];
  const u32 src = r.gpr[5];
  const u32 i = r.gpr[6];
  const u32 slot = alpha_slot(node, i);
  const u32 saved = frame.locals() + 8;
  copy_record(cpu, saved, slot, input::kSize);
  rt::write8(cpu, slot + input::sel, u8(sel));
  rt::write32(cpu, slot + input::exp, src);
  rt::write8(cpu, slot + input::kind, u8(texp_type(cpu, src)));
  rt::write8(cpu, slot + input::arg, 0xFF);
  const auto arg_if_alpha = [&](u8 arg, u32 line, u32 site) {
    // The alpha combiner can read no more than the alpha of the texture or rasterised colour,
    // hence no swap table is recorded here, in contrast to the colour inputs.
    if (sel != texp::kSelA) texp_assert(cpu, line, at::expr_alpha_selector, site);
    rt::write8(cpu, slot + input::arg, arg);
  };
  // The alpha combiner has no argument codes for one or half, so these go through konst along with
  // the other fractions. That occupies the stage's alpha konst selector, and a second input
  // wanting a different fraction hits the assert below.
  if (sel >= texp::kSelOne && sel <= texp::kSelLastFraction) {
    rt::write32(cpu, slot + input::exp, 0);
    rt::write8(cpu, slot + input::arg, 6);
    // One is code 0 by its own rule, since 16 - sel is meant for the fractions: selector 12 gives
    // code 4, which is one half.
    const u8 k = sel == texp::kSelOne ? 0 : u8(16 - sel);
    const u8 current = byte(cpu, node + tev::kalpha_sel);
    if (current == tev::kUnset) rt::write8(cpu, node + tev::kalpha_sel, k);
    else if (current != k)
      texp_assert(cpu, 748, at::expr_konst_alpha, 0);
    rt::write8(cpu, slot + input::kind, texp::kKindKonst);
  } else if (sel == texp::kSelZero) {
    rt::write8(cpu, slot + input::kind, texp::kKindNone);
    rt::write8(cpu, slot + input::arg, 7);
    rt::write32(cpu, slot + input::exp, 0);
  } else {
    switch (byte(cpu, slot + input::kind)) {
      case texp::kKindNone:
        rt::write32(cpu, slot + input::exp, 0);
        rt::write8(cpu, slot + input::kind, texp::kKindNone);
        rt::write8(cpu, slot + input::sel, texp::kSelZero);
        rt::write8(cpu, slot + input::arg, 7);
        break;
      case texp::kKindTev:
        if (sel != texp::kSelA) texp_assert(cpu, 771, at::expr_alpha_selector, 1);
        // The range rule is the same as for colour: d may take an unclamped result, a, b and c may
        // not.
        if (i != 3 && byte(cpu, src + tev::alpha_clamp) == 0) texp_assert(cpu, 772, at::expr_alpha_source_clamped, 2);
        texp_ref(cpu, word(cpu, slot + input::exp), byte(cpu, slot + input::sel));
        break;
      case texp::kKindTexture: arg_if_alpha(4, 782, 3); break;
      case texp::kKindRaster: arg_if_alpha(5, 786, 4); break;
      case texp::kKindConstant:
        if (sel != texp::kSelA && sel != texp::kSelScalar) texp_assert(cpu, 776, at::expr_constant_selector, 5);
        // An rgb constant cannot feed an alpha input. AssignAlphaReg and AssignAlphaKonst depend
        // on this, as they treat the constant as a scalar without testing it.
        if (word(cpu, src + cnst::comp) != texp::kSelScalar) texp_assert(cpu, 777, at::expr_constant_scalar, 6);
        rt::write8(cpu, slot + input::sel, texp::kSelScalar);
        texp_ref(cpu, word(cpu, slot + input::exp), texp::kSelScalar);
        break;
      default: texp_assert(cpu, 790, at::expr_kind, 7);
    }
  }
  unref_from<at::TUL_TExpAlphaInSub>(cpu, word(cpu, saved + input::exp), byte(cpu, saved + input::sel));
}

// All four inputs of one half through the single-slot form; the source of d
// is the caller's first stack argument word.
template <u32 Caller, u32 Sub, u32 NullLine>
void set_inputs(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const rt::Regs& r = cpu.regs;
  const u32 node = r.gpr[3];
  // Node, selectors and sources alternate through r3 to r10, which is one register short for the
  // ninth argument. They are copied out before the first call, because the calls below reuse the
  // argument registers.
  const u32 sels[4] = {r.gpr[4], r.gpr[6], r.gpr[8], r.gpr[10]};
  const u32 srcs[4] = {r.gpr[5], r.gpr[7], r.gpr[9], word(cpu, frame.caller_sp() + 8)};
  check_tev_node(cpu, node, NullLine, NullLine + 1);
  call_from<Caller, Sub, 0>(cpu, {node, sels[0], srcs[0], 0});
  call_from<Caller, Sub, 1>(cpu, {node, sels[1], srcs[1], 1});
  call_from<Caller, Sub, 2>(cpu, {node, sels[2], srcs[2], 2});
  call_from<Caller, Sub, 3>(cpu, {node, sels[3], srcs[3], 3});
}

void TUL_TExpColorIn(Cpu& cpu) { set_inputs<at::TUL_TExpColorIn, at::TUL_TExpColorInSub, 691>(cpu); }
void TUL_TExpAlphaIn(Cpu& cpu) { set_inputs<at::TUL_TExpAlphaIn, at::TUL_TExpAlphaInSub, 821>(cpu); }

void TUL_TExpOrder(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const rt::Regs& r = cpu.regs;
  const u32 node = r.gpr[3];
  const u32 tex = r.gpr[4];
  const u32 chan = r.gpr[5];
  check_tev_node(cpu, node, 837, 838);
  // The texture object is stored by address and not counted. A 0 here means the stage has no
  // texture, and TExp2TevDesc then writes kNone as its map and coordinate.
  rt::write32(cpu, node + tev::tex, tex);
  rt::write8(cpu, node + tev::chan, u8(chan));
}

// The register-usage bytes of konst register k and of TEV slot r.
u32 konst_entry(u32 use, u32 k) { return use + usage::konst + usage::kEntry * k; }
u32 slot_entry(u32 use, u32 r) { return use + usage::slot + usage::kEntry * r; }

// The lowest of registers first..3 whose byte at `part` is below `limit`, or 4.
u32 lowest_free(Cpu& cpu, u32 entries, u32 first, u32 part, u8 limit) {
  // The limit chooses how empty a register must be. With 1 it has to be untouched in that part;
  // with kWholeColour a register with one or two components taken still qualifies. A result equal
  // to kRegisters means nothing was found and must not be used as an index.
  u32 n = first;
  while (n < usage::kRegisters && byte(cpu, entries + usage::kEntry * n + part) >= limit) ++n;
  return n;
}

u8 table_byte(Cpu& cpu, u32 table, u32 index) { return u8(word(cpu, table + 4 * index)); }

// The input names a colour-register home: a fixed argument from the table.
void home_in_slot(Cpu& cpu, u32 in, u32 table, u32 r) {
  rt::write8(cpu, in + input::kind, texp::kKindFixed);
  rt::write8(cpu, in + input::arg, table_byte(cpu, table, r));
}

void AssignColorReg(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 in = colour_slot(r.gpr[3], r.gpr[4]);
  const u32 use = r.gpr[5];
  const u32 c = word(cpu, in + input::exp);
  const u8 reg = byte(cpu, c + cnst::reg);
  // A scalar lives in a slot's alpha, and a colour input reads it through the argument that
  // spreads alpha over the three components. That leaves the slot's colour part free for an rgb
  // constant: slot 0 can hold one colour and one scalar at once.
  const bool scalar = word(cpu, c + cnst::comp) == texp::kSelScalar;
  const u32 table = scalar ? at::alpha_part_colour_args : at::slot_colour_args;
  if (reg == cnst::kNoHome) {
    const u32 part = scalar ? usage::alpha_used : usage::colour_used;
    const u32 s = lowest_free(cpu, use + usage::slot, 0, part, 1);
    if (s == usage::kRegisters) {
      r.gpr[3] = kFail;
      return;
    }
    rt::write8(cpu, slot_entry(use, s) + part, scalar ? 1 : usage::kWholeColour);
    rt::write8(cpu, c + cnst::reg, u8(cnst::kFirstSlotReg + s));
    rt::write8(cpu, c + cnst::reg_comp, scalar ? cnst::kAlphaComp : 0);
    home_in_slot(cpu, in, table, s);
  } else if (reg < cnst::kFirstSlotReg) {
    // A constant has a single home, kept in its node. One that already lives in a konst register
    // cannot be given a colour-register argument, so the call fails and changes nothing.
    r.gpr[3] = kFail;
    return;
  } else {
    home_in_slot(cpu, in, table, reg - cnst::kFirstSlotReg);
  }
  r.gpr[3] = 0;
}

// No test for scalar is needed, since TUL_TExpAlphaInSub admits no other constant. The home is
// always a slot's alpha, the same part AssignColorReg gives a scalar, so a constant used in both
// halves can share it.
void AssignAlphaReg(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 in = alpha_slot(r.gpr[3], r.gpr[4]);
  const u32 use = r.gpr[5];
  const u32 c = word(cpu, in + input::exp);
  const u8 reg = byte(cpu, c + cnst::reg);
  if (reg == cnst::kNoHome) {
    const u32 s = lowest_free(cpu, use + usage::slot, 0, usage::alpha_used, 1);
    if (s == usage::kRegisters) {
      r.gpr[3] = kFail;
      return;
    }
    rt::write8(cpu, slot_entry(use, s) + usage::alpha_used, 1);
    rt::write8(cpu, c + cnst::reg, u8(cnst::kFirstSlotReg + s));
    rt::write8(cpu, c + cnst::reg_comp, cnst::kAlphaComp);
    home_in_slot(cpu, in, at::slot_alpha_args, s);
  } else if (reg < cnst::kFirstSlotReg) {
    r.gpr[3] = kFail;
    return;
  } else {
    home_in_slot(cpu, in, at::slot_alpha_args, reg - cnst::kFirstSlotReg);
  }
  r.gpr[3] = 0;
}

// A scalar's konst home: the alpha of K1..K3 first, then R, G, B of K0,
// K1, ... in turn. False when every component is taken.
bool place_scalar_in_konst(Cpu& cpu, u32 c, u32 use) {
  // With nothing taken, three scalars get the alphas of K1, K2 and K3, the fourth K0's red, the
  // fifth its green and the sixth its blue. The search starts at 1, so K0's alpha is not handed
  // out.
  const u32 k = lowest_free(cpu, use + usage::konst, 1, usage::alpha_used, 1);
  if (k < usage::kRegisters) {
    rt::write8(cpu, konst_entry(use, k) + usage::alpha_used, 1);
    rt::write8(cpu, c + cnst::reg, u8(k));
    rt::write8(cpu, c + cnst::reg_comp, cnst::kAlphaComp);
    return true;
  }
  const u32 j = lowest_free(cpu, use + usage::konst, 0, usage::colour_used, usage::kWholeColour);
  if (j == usage::kRegisters) return false;
  // The number of components taken so far is also the index of the next free one: 0 is red, 1 is
  // green, 2 is blue. It is saved before the increment for that reason.
  const u8 n = byte(cpu, konst_entry(use, j) + usage::colour_used);
  rt::write8(cpu, c + cnst::reg, u8(j));
  rt::write8(cpu, konst_entry(use, j) + usage::colour_used, u8(n + 1));
  rt::write8(cpu, c + cnst::reg_comp, n);
  return true;
}

void AssignColorKonst(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 node = r.gpr[3];
  const u32 in = colour_slot(node, r.gpr[4]);
  const u32 use = r.gpr[5];
  const u32 c = word(cpu, in + input::exp);
  const u8 reg = byte(cpu, c + cnst::reg);
  const bool scalar = word(cpu, c + cnst::comp) == texp::kSelScalar;
  if (reg == cnst::kNoHome) {
    if (scalar) {
      if (!place_scalar_in_konst(cpu, c, use)) {
        r.gpr[3] = kFail;
        return;
      }
    } else {
      // A whole colour needs a konst register with no colour component taken. A single scalar in
      // K0's red is enough to send it on to K1, whereas a scalar in K1's alpha is no obstacle.
      const u32 k = lowest_free(cpu, use + usage::konst, 0, usage::colour_used, 1);
      if (k == usage::kRegisters) {
        r.gpr[3] = kFail;
        return;
      }
      rt::write8(cpu, konst_entry(use, k) + usage::colour_used, usage::kWholeColour);
      rt::write8(cpu, c + cnst::reg, u8(k));
      rt::write8(cpu, c + cnst::reg_comp, 0);
    }
  } else if (reg >= cnst::kFirstSlotReg) {
    // The mirror of the check in AssignColorReg: a constant that lives in a TEV register cannot be
    // named by a konst selector. The caller sees the failure and tries the register form.
    r.gpr[3] = kFail;
    return;
  }
  // The home is read back from the node so that a fresh placement and one made earlier for another
  // input take the same path from here.
  const u32 k = byte(cpu, c + cnst::reg);
  // The component table has four words for each register, so K2 green is at offset 16 * 2 + 4 * 1
  // = 36. The whole-colour table has one word for each, so K2 is at offset 8.
  const u32 sel = scalar ? word(cpu, at::konst_component_sels + 16 * k + 4 * byte(cpu, c + cnst::reg_comp))
                         : word(cpu, at::konst_colour_sels + 4 * k);
  rt::write8(cpu, node + tev::kcolour_sel, u8(sel));
  rt::write8(cpu, in + input::kind, texp::kKindKonst);
  rt::write8(cpu, in + input::arg, 14);
  r.gpr[3] = 0;
}

void AssignAlphaKonst(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 node = r.gpr[3];
  const u32 in = alpha_slot(node, r.gpr[4]);
  const u32 use = r.gpr[5];
  const u32 c = word(cpu, in + input::exp);
  const u8 reg = byte(cpu, c + cnst::reg);
  if (reg == cnst::kNoHome) {
    if (!place_scalar_in_konst(cpu, c, use)) {
      r.gpr[3] = kFail;
      return;
    }
  } else if (reg >= cnst::kFirstSlotReg) {
    r.gpr[3] = kFail;
    return;
  }
  const u32 k = byte(cpu, c + cnst::reg);
  const u32 sel = word(cpu, at::konst_alpha_sels + 16 * k + 4 * byte(cpu, c + cnst::reg_comp));
  rt::write8(cpu, node + tev::kalpha_sel, u8(sel));
  rt::write8(cpu, in + input::kind, texp::kKindKonst);
  rt::write8(cpu, in + input::arg, 6);
  r.gpr[3] = 0;
}

// One assignment call of TExpAssignReg: r3 = node, r4 = input, r5 = usage.
template <u32 Target, u32 K>
i32 assign(Cpu& cpu, u32 node, u32 i, u32 use) {
  return i32(call_from<at::TExpAssignReg, Target, K>(cpu, {node, i, use}));
}

// A half whose only work is d = a constant (a and b zero, no bias or scale).
bool single_constant(Cpu& cpu, u32 node, u32 op, u32 first_slot) {
  const auto slot_byte = [&](u32 i, u32 field) { return byte(cpu, node + first_slot + input::kSize * i + field); };
  return byte(cpu, node + op) == 0 && slot_byte(0, input::sel) == texp::kSelZero &&
         slot_byte(1, input::sel) == texp::kSelZero && byte(cpu, node + op + tev::kOpToBias) == 0 &&
         byte(cpu, node + op + tev::kOpToScale) == 0 && slot_byte(3, input::kind) == texp::kKindConstant;
}

// Homes for the node's constant inputs; a failed assignment reports and
// gives its negative result.
void TExpAssignReg(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::Regs& r = cpu.regs;
  const u32 node = r.gpr[3];
  const u32 use = r.gpr[4];
  const auto fail = [&](u32 line, i32 result) {
    texp_assert(cpu, line, at::expr_no_home);
    r.gpr[3] = u32(result);
  };
  const auto is_constant = [&](u32 slot) { return byte(cpu, slot + input::kind) == texp::kKindConstant; };
  // A half nobody reads is passed over and its constants get no home on its account. The counts
  // set by the input setters, and by TUL_TExpCompile for the root, therefore have to be in place
  // before this runs.
  if (i32(word(cpu, node + tev::colour_refs)) > 0) {
    // A selector that is already set means the stage's colour konst is spoken for, by a fraction
    // chosen in TUL_TExpColorInSub for instance. Constants must then go to TEV registers, as
    // placing one in konst would overwrite that selector.
    if (byte(cpu, node + tev::kcolour_sel) == tev::kUnset) {
      if (single_constant(cpu, node, tev::colour_op, tev::colour_in)) {
        i32 result = assign<at::AssignColorKonst, 0>(cpu, node, 3, use);
        if (result < 0) result = assign<at::AssignColorReg, 0>(cpu, node, 3, use);
        if (result < 0) return fail(1160, result);
      } else {
        for (u32 i = 0; i < 4; ++i) {
          if (!is_constant(colour_slot(node, i))) continue;
          i32 result = assign<at::AssignColorKonst, 1>(cpu, node, i, use);
          if (result < 0) result = assign<at::AssignColorReg, 1>(cpu, node, i, use);
          if (result < 0) return fail(1181, result);
        }
      }
    } else {
      for (u32 i = 0; i < 4; ++i) {
        if (!is_constant(colour_slot(node, i))) continue;
        const i32 result = assign<at::AssignColorReg, 2>(cpu, node, i, use);
        if (result < 0) return fail(1147, result);
      }
    }
  }
  if (i32(word(cpu, node + tev::alpha_refs)) > 0) {
    if (byte(cpu, node + tev::kalpha_sel) == tev::kUnset) {
      if (single_constant(cpu, node, tev::alpha_op, tev::alpha_in)) {
        // Here the order is the reverse of the colour half and of the loop below: a lone alpha
        // constant tries a TEV register first and falls back on konst.
        i32 result = assign<at::AssignAlphaReg, 0>(cpu, node, 3, use);
        if (result < 0) result = assign<at::AssignAlphaKonst, 0>(cpu, node, 3, use);
        if (result < 0) return fail(1218, result);
      } else {
        for (u32 i = 0; i < 4; ++i) {
          if (!is_constant(alpha_slot(node, i))) continue;
          i32 result = assign<at::AssignAlphaKonst, 1>(cpu, node, i, use);
          if (result < 0) result = assign<at::AssignAlphaReg, 1>(cpu, node, i, use);
          if (result < 0) return fail(1231, result);
        }
      }
    } else {
      for (u32 i = 0; i < 4; ++i) {
        if (!is_constant(alpha_slot(node, i))) continue;
        const i32 result = assign<at::AssignAlphaReg, 2>(cpu, node, i, use);
        if (result < 0) return fail(1206, result);
      }
    }
  }
  r.gpr[3] = 0;
}

// A byte field of the node as a description word: 0xFF gives `unset`.
u32 or_default(u8 value, u32 unset) { return value == 0xFF ? unset : value; }

// Describes one half of a stage so that lower_half can serve both. The d_a member is the offset of
// the first of four consecutive words for a, b, c and d. The two constants below fill the members
// by position, so a new member must be added at the same place in both.
struct HalfFields {
  u32 op, first_slot, dst;            // node fields
  u32 d_op, d_a, d_scale, d_bias, d_clamp, d_out;  // description fields
  u32 zero_arg;
  u32 dst_line, dst_expression;
};
constexpr HalfFields kColourHalf{tev::colour_op, tev::colour_in, tev::colour_dst, desc::color_op, desc::color_a,
                                 desc::color_scale, desc::color_bias, desc::color_clamp, desc::color_out, 15,
                                 1361, at::expr_colour_dst};
constexpr HalfFields kAlphaHalf{tev::alpha_op, tev::alpha_in, tev::alpha_dst, desc::alpha_op, desc::alpha_a,
                                desc::alpha_scale, desc::alpha_bias, desc::alpha_clamp, desc::alpha_out, 7,
                                1397, at::expr_alpha_dst};

// A live half is the node's combiner with its output register; a dead one
// passes the previous result through, zero until some stage wrote register 0.
// Its assert is the caller's `assert_site`-th.
void lower_half(Cpu& cpu, const HalfFields& h, u32 node, u32 d, u32 flag, bool live, u32 assert_site) {
  // The flag word is 1 as long as no stage lowered so far has written register 0 for this half. It
  // carries over from call to call, so the nodes must be lowered in the order in which the stages
  // run.
  if (live) {
    rt::write32(cpu, d + h.d_op, byte(cpu, node + h.op));
    for (u32 i = 0; i < 4; ++i)
      rt::write32(cpu, d + h.d_a + 4 * i, or_default(byte(cpu, node + h.first_slot + input::kSize * i + input::arg), h.zero_arg));
    rt::write32(cpu, d + h.d_scale, or_default(byte(cpu, node + h.op + tev::kOpToScale), 0));
    rt::write32(cpu, d + h.d_bias, or_default(byte(cpu, node + h.op + tev::kOpToBias), 0));
    rt::write8(cpu, d + h.d_clamp, byte(cpu, node + h.op + tev::kOpToClamp) != 0 ? 1 : 0);
    // The destination is an index into output_ids and has to be set before lowering. An unset byte
    // of 0xFF would read far past the table's four entries.
    if (byte(cpu, node + h.dst) == tev::kUnset) texp_assert(cpu, h.dst_line, h.dst_expression, assert_site);
    rt::write32(cpu, d + h.d_out, word(cpu, at::output_ids + 4 * byte(cpu, node + h.dst)));
    if (word(cpu, d + h.d_out) == 0) rt::write32(cpu, flag, 0);
  } else {
    rt::write32(cpu, d + h.d_op, 0);
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu, d + h.d_a + 4 * i, h.zero_arg);
    // Argument 0 is the previous result, which means nothing until a stage has produced one. If
    // the colour half is dead in stages 0 and 1, stage 0 gets d = 15 (zero) and clears the flag,
    // because its own output goes to register 0, and stage 1 then gets d = 0 and passes that on.
    if (word(cpu, flag) != 0) {
      rt::write32(cpu, flag, 0);
      rt::write32(cpu, d + h.d_a + 12, h.zero_arg);
    } else {
      rt::write32(cpu, d + h.d_a + 12, 0);
    }
    rt::write32(cpu, d + h.d_scale, 0);
    rt::write32(cpu, d + h.d_bias, 0);
    rt::write8(cpu, d + h.d_clamp, 0);
    rt::write32(cpu, d + h.d_out, 0);
  }
}

void TExp2TevDesc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const rt::Regs& r = cpu.regs;
  const u32 node = r.gpr[3];
  const u32 d = r.gpr[4];
  const u32 colour_flag = r.gpr[5];
  const u32 alpha_flag = r.gpr[6];
  if (node == 0) texp_assert(cpu, 1296, at::expr_null, 0);
  if (d == 0) texp_assert(cpu, 1297, at::expr_desc, 1);
  if (texp_type(cpu, node) != texp::kKindTev) texp_assert(cpu, 1298, at::expr_tev_kind, 2);
  rt::write32(cpu, d + desc::next, 0);
  rt::write32(cpu, d + desc::flags, 1);
  // The texture object itself goes into the description. Its map and coordinate are not resolved
  // here; TUL_TExpSetupTev copies them at each setup, so they may still change after the compile.
  rt::write32(cpu, d + tul_texp_tev_desc::tobj, word(cpu, node + tev::tex));
  if (word(cpu, node + tev::tex) == 0) {
    rt::write32(cpu, d + desc::coord, desc::kNone);
    rt::write32(cpu, d + desc::map, desc::kNone);
  }
  rt::write32(cpu, d + desc::chan, byte(cpu, node + tev::chan));
  rt::write32(cpu, d + desc::ras_swap, or_default(byte(cpu, node + tev::ras_swap), 0));
  rt::write32(cpu, d + desc::tex_swap, or_default(byte(cpu, node + tev::tex_swap), 0));
  rt::write32(cpu, d + desc::kcolor_sel, or_default(byte(cpu, node + tev::kcolour_sel), 0));
  rt::write32(cpu, d + desc::kalpha_sel, or_default(byte(cpu, node + tev::kalpha_sel), 0));
  const u8 colour_op = byte(cpu, node + tev::colour_op);
  const u8 alpha_op = byte(cpu, node + tev::alpha_op);
  // Alpha operations 8 to 13 are GX comparisons of the R8, GR16 and BGR24 kind, which take their
  // operands from the colour inputs a and b. The colour half then has to be lowered even if nobody
  // reads its result.
  const bool colour_live =
      colour_op != tev::kUnset && (word(cpu, node + tev::colour_refs) != 0 || (alpha_op >= 8 && alpha_op <= 13));
  lower_half(cpu, kColourHalf, node, d, colour_flag, colour_live, 3);
  const bool alpha_live = byte(cpu, node + tev::alpha_op) != tev::kUnset && word(cpu, node + tev::alpha_refs) != 0;
  lower_half(cpu, kAlphaHalf, node, d, alpha_flag, alpha_live, 4);
  rt::write32(cpu, d + desc::spare, 0);
}

// A colour component from one element of a constant's value.
u8 clamp_byte(i64 v) { return u8(v < 0 ? 0 : v > 255 ? 255 : v); }
u8 component(Cpu& cpu, u32 addr, u32 ctype, bool rgb) {
  switch (ctype) {
    case 0: return byte(cpu, addr);
    case 1: return clamp_byte(rt::read16(cpu, addr));
    case 2: return rgb ? clamp_byte(word(cpu, addr)) : clamp_byte(i32(word(cpu, addr)));
    // Floats run from 0 to 1 and are truncated, not rounded: 0.5 gives 127.5 and so 127, 1.0 gives
    // 255, 2.0 gives 510 and is clamped to 255, and -0.1 gives -25 and becomes 0.
    case 3: return clamp_byte(ppc::truncate_to_i32(ppc::fmuls(255.0, f32_at(cpu, addr))));
    default: return clamp_byte(ppc::truncate_to_i32(ppc::fmul(255.0, f64_at(cpu, addr))));
  }
}
// Must agree with the reads in component, type by type, because it is the step between red, green
// and blue in the constant's storage.
u32 element_size(u32 ctype) {
  switch (ctype) {
    case 0: return 1;
    case 1: return 2;
    case 2:
    case 3: return 4;
    default: return 8;
  }
}

// Each register's colour (the frame's array at +0x18) goes by value through
// a copy at `scratch` and a block below the stack pointer.
template <u32 Target, u32 K>
void upload_colour(Cpu& cpu, u32 id, u32 colour, u32 scratch) {
  rt::Frame block = rt::frame_alloca(cpu, 4);
  call_from<at::TUL_TExpSetReg, Target, K>(cpu, {id, colour_argument(cpu, block, colour, scratch)});
}

// The values of the constants that have a home, as 8-bit colours gathered
// per register (a component no constant writes keeps what the stack held).
void TUL_TExpSetReg(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 sp = cpu.regs.gpr[1];
  const u32 colours = sp + 0x18;
  u32 mask = 0;
  // Constants that share a register are merged into one colour in the frame before anything is
  // sent, so each register is uploaded once however many scalars it holds.
  for (u32 n = cpu.regs.gpr[3]; n != 0; n = word(cpu, n + texp::next)) {
    if (word(cpu, n + texp::kind) != texp::kKindConstant) texp_assert(cpu, 1425, at::expr_constant_kind);
    const u32 reg = byte(cpu, n + cnst::reg);
    if (reg > 7) continue;
    mask |= 1u << reg;
    const u32 colour = colours + 4 * reg;
    const u32 val = word(cpu, n + cnst::val);
    const u32 ctype = word(cpu, n + cnst::ctype);
    if (word(cpu, n + cnst::comp) == texp::kSelRgb) {
      // Byte colours are copied as a word, after which the alpha gathered so far is put back,
      // since a scalar may have its home there. The fourth byte at the address is read as well, so
      // it must be readable.
      if (ctype == 0) {
        const u32 assembly = sp + 0x14;
        rt::write32(cpu, assembly, word(cpu, val));
        rt::write8(cpu, assembly + 3, byte(cpu, colour + 3));
        rt::write32(cpu, colour, word(cpu, assembly));
      } else if (ctype == 2) {
        for (u32 k = 0; k < 3; ++k) rt::write8(cpu, colour + k, component(cpu, val + 4 * k, ctype, true));
      } else {
        const u32 step = element_size(ctype);
        const u8 rgb[3] = {component(cpu, val, ctype, true), component(cpu, val + step, ctype, true),
                           component(cpu, val + 2 * step, ctype, true)};
        for (u32 k = 0; k < 3; ++k) rt::write8(cpu, colour + k, rgb[k]);
      }
      continue;
    }
    const u8 s = component(cpu, val, ctype, false);
    const u32 part = byte(cpu, n + cnst::reg_comp);
    // A scalar in a TEV register sits in the alpha or is spread over red, green and blue. In a
    // konst register it takes exactly one byte, so a scalar homed in K1's blue goes to offset 4 *
    // 1 + 2 = 6 in the colours.
    if (reg >= cnst::kFirstSlotReg) {
      if (part == cnst::kAlphaComp) {
        rt::write8(cpu, colour + 3, s);
      } else {
        for (u32 k = 0; k < 3; ++k) rt::write8(cpu, colour + k, s);
      }
    } else {
      rt::write8(cpu, colour + (part < 3 ? part : 3), s);
    }
  }
  // Without a single homed constant the function leaves before touching GX or the cached state.
  if (mask == 0) return;
  // The register writes are enclosed by two GXPixModeSync calls, so a further upload belongs
  // between them. The state is invalidated after the writes and before the second sync.
  call_from<at::TUL_TExpSetReg, at::GXPixModeSync, 0>(cpu);
  for (u32 reg = 0; reg < 4; ++reg)
    if (mask & (1u << reg))
      upload_colour<at::GXSetTevKColor, 0>(cpu, word(cpu, at::id1 + 4 * reg), colours + 4 * reg, sp + 0x08);
  // Homes 0 to 3 are konst registers and 4 to 6 are TEV registers. The id table runs on from one
  // group to the next, which is why the same index works in both loops.
  for (u32 reg = 4; reg < 7; ++reg)
    if (mask & (1u << reg))
      upload_colour<at::GXSetTevColor, 0>(cpu, word(cpu, at::id1 + 4 * reg), colours + 4 * reg, sp + 0x0C);
  call_from<at::TUL_TExpSetReg, at::TUL_StateInvalidate>(cpu, {16});
  call_from<at::TUL_TExpSetReg, at::GXPixModeSync, 1>(cpu);
}

// The constants first, then one GX stage per description, each with its
// texture's current map and coordinate.
void TUL_TExpSetupTev(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 descs = cpu.regs.gpr[3];
  call_from<at::TUL_TExpSetupTev, at::TUL_TExpSetReg>(cpu, {cpu.regs.gpr[4]});
  for (u32 d = descs; d != 0; d = word(cpu, d + desc::next)) {
    // A description without a texture keeps the kNone map and coordinate from TExp2TevDesc. The
    // others are refreshed on each call, so the texture objects need their map and coordinate ids
    // before this point.
    const u32 tobj = word(cpu, d + tul_texp_tev_desc::tobj);
    if (tobj != 0) {
      rt::write32(cpu, d + desc::map, word(cpu, tobj + tul_tobj::texture_map_id));
      rt::write32(cpu, d + desc::coord, word(cpu, tobj + tul_tobj::texcoord_id));
    }
    call_from<at::TUL_TExpSetupTev, at::TUL_StateAssignTev>(cpu);
    call_from<at::TUL_TExpSetupTev, at::TUL_SetupTevStage>(cpu, {d});
  }
}

// The frame of TUL_TExpCompile.
namespace compile_frame {
// The areas follow one another without gaps: `order` has 0x80 bytes, room for 32 node words, and
// `reg_usage` has 0x30. The seven saved registers end at 0x5CC + 28 = 1512, the frame size.
// Enlarging one area means moving those behind it.
constexpr u32 alpha_flag = 0x14;
constexpr u32 colour_flag = 0x18;
constexpr u32 dag = 0x1C;
constexpr u32 order = 0x51C;
constexpr u32 reg_usage = 0x59C;
constexpr u32 saved = 0x5CC;  // r25..r31
constexpr u32 kSize = 1512;
}  // namespace compile_frame

template <u32 K>
u32 make_dag_and_schedule(Cpu& cpu, u32 sp, u32 root) {
  // The count from the graph step is what the schedule step needs, and the same number then bounds
  // the `order` array for the caller. Both work in the frame of TUL_TExpCompile, whose stack
  // pointer must be passed in.
  const u32 n = call_from<at::TUL_TExpCompile, at::TUL_TExpMakeDag, K>(cpu, {root, sp + compile_frame::dag});
  call_from<at::TUL_TExpCompile, at::TUL_TExpSchedule, K>(
      cpu, {n, sp + compile_frame::dag, sp + compile_frame::order, sp + compile_frame::reg_usage});
  return n;
}

// Simplify, schedule, home the constants, simplify the schedule once more,
// schedule again and lower it; then the list keeps only the referenced
// constants. r3 = the number of stages.
void TUL_TExpCompile(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 root = r.gpr[3];
  const u32 out = r.gpr[4];
  const u32 list = r.gpr[5];
  const SavedFrame frame = enter_saved_frame(cpu, compile_frame::kSize, 25, compile_frame::saved);
  const u32 sp = r.gpr[1];
  const u32 order = sp + compile_frame::order;
  rt::write32(cpu, sp + compile_frame::colour_flag, 1);
  rt::write32(cpu, sp + compile_frame::alpha_flag, 1);
  if (out == 0) texp_assert(cpu, 1627, at::expr_out, 0);
  if (list == 0) texp_assert(cpu, 1628, at::expr_list, 1);
  // The usage record is cleared once, here. The second scheduling run gets it with the homes from
  // TExpAssignReg still marked, so clearing it again in between would make registers that hold
  // constants look free.
  call_from<at::TUL_TExpCompile, at::memset>(cpu, {sp + compile_frame::reg_usage, 0, usage::kSize});
  const u32 kind = texp_type(cpu, root);
  if (kind == texp::kKindTev) {
    // The material itself reads the root's colour and alpha, and these two references stand for
    // that. Without them the root would count as dead: TExpAssignReg would pass over its halves
    // and the lowering would leave it a pass-through stage.
    rt::write32(cpu, root + tev::colour_refs, word(cpu, root + tev::colour_refs) + 1);
    rt::write32(cpu, root + tev::alpha_refs, word(cpu, root + tev::alpha_refs) + 1);
  } else if (kind == texp::kKindConstant) {
    rt::write8(cpu, root + cnst::refs, u8(byte(cpu, root + cnst::refs) + 1));
    // The second increment is intended: a constant has one shared count, so its colour use and its
    // alpha use are both added to it.
    rt::write8(cpu, root + cnst::refs, u8(byte(cpu, root + cnst::refs) + 1));
  }
  call_from<at::TUL_TExpCompile, at::TUL_TExpSimplify>(cpu, {root});
  i32 n = i32(make_dag_and_schedule<0>(cpu, sp, root));
  for (i32 i = 0; i < n; ++i) {
    const u32 result = call_from<at::TUL_TExpCompile, at::TExpAssignReg>(
        cpu, {word(cpu, order + 4 * u32(i)), sp + compile_frame::reg_usage});
    if (i32(result) < 0) texp_assert(cpu, 1660, at::expr_no_home, 2);
  }
  for (i32 i = n - 1; i >= 0; --i)
    call_from<at::TUL_TExpCompile, at::TUL_TExpSimplify2>(cpu, {word(cpu, order + 4 * u32(i))});
  // The first schedule is out of date once TUL_TExpSimplify2 has run, so the graph, the order and
  // the count are built afresh. Both the loop below and the result use the new n.
  n = i32(make_dag_and_schedule<1>(cpu, sp, root));
  rt::write32(cpu, out, 0);
  // The schedule is read from its end: with n = 3, stage 0 takes order[2], stage 1 order[1] and
  // stage 2 order[0]. Going up through the stages is needed for the two flags, which tell
  // lower_half whether an earlier stage has written register 0.
  for (i32 i = 0; i < n; ++i) {
    const u32 d = call_from<at::TUL_TExpCompile, at::tulAllocMemPiece>(cpu, {tul_texp_tev_desc::kSize});
    rt::write32(cpu, d + desc::stage, call_from<at::TUL_TExpCompile, at::TUL_Index2TevStage>(cpu, {u32(i)}));
    call_from<at::TUL_TExpCompile, at::TExp2TevDesc>(
        cpu, {word(cpu, order + 4 * u32(n - 1 - i)), d, sp + compile_frame::colour_flag, sp + compile_frame::alpha_flag});
    // Pushing at the head leaves the finished list in falling stage order, 2, 1, 0 for three
    // stages. This must come after TExp2TevDesc, which sets the link to 0.
    rt::write32(cpu, d + desc::next, word(cpu, out));
    rt::write32(cpu, out, d);
  }
  // A forced pass frees the TEV nodes without releasing their inputs, so the counts they put on
  // constants survive. The unforced pass after it then drops the constants at zero and keeps the
  // rest, a list fit for TUL_TExpSetReg, which asserts on other kinds. Swapping the two, or
  // releasing the inputs, would change which constants remain.
  rt::write32(cpu, list,
              call_from<at::TUL_TExpCompile, at::TUL_TExpFreeList, 0>(cpu, {word(cpu, list), texp::kKindTev, 1}));
  rt::write32(cpu, list,
              call_from<at::TUL_TExpCompile, at::TUL_TExpFreeList, 1>(cpu, {word(cpu, list), texp::kKindConstant, 0}));
  r.gpr[3] = u32(n);
  leave_saved_frame(cpu, frame);
}

void TUL_TExpFreeTevDesc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 d = cpu.regs.gpr[3]; d != 0;) {
    // The link lies in the block about to be freed, so it is read first. The size given back has
    // to match the one TUL_TExpCompile allocates.
    const u32 next = word(cpu, d + desc::next);
    call_from<at::TUL_TExpFreeTevDesc, at::tulFreeMemPiece>(cpu, {d, tul_texp_tev_desc::kSize});
    d = next;
  }
}

// Entries are sorted by address, and the assert below stops the build if a new one is put out of
// place. The last field must say r3 for a function that leaves a result there, which includes the
// Assign functions with their 0 or kFail.
constexpr Port kPorts[] = {
    {at::TUL_TExpGetType, TUL_TExpGetType, rt::return_kind::r3},
    {at::TUL_TExpRef, TUL_TExpRef, rt::return_kind::none},
    {at::TUL_TExpUnref, TUL_TExpUnref, rt::return_kind::none},
    {at::TUL_TExpFreeList, TUL_TExpFreeList, rt::return_kind::r3},
    {at::TUL_TExpTev, TUL_TExpTev, rt::return_kind::r3},
    {at::TUL_TExpCnst, TUL_TExpCnst, rt::return_kind::r3},
    {at::TUL_TExpColorOp, TUL_TExpColorOp, rt::return_kind::none},
    {at::TUL_TExpAlphaOp, TUL_TExpAlphaOp, rt::return_kind::none},
    {at::TUL_TExpColorInSub, TUL_TExpColorInSub, rt::return_kind::none},
    {at::TUL_TExpColorIn, TUL_TExpColorIn, rt::return_kind::none},
    {at::TUL_TExpAlphaInSub, TUL_TExpAlphaInSub, rt::return_kind::none},
    {at::TUL_TExpAlphaIn, TUL_TExpAlphaIn, rt::return_kind::none},
    {at::TUL_TExpOrder, TUL_TExpOrder, rt::return_kind::none},
    {at::AssignColorReg, AssignColorReg, rt::return_kind::r3},
    {at::AssignAlphaReg, AssignAlphaReg, rt::return_kind::r3},
    {at::AssignColorKonst, AssignColorKonst, rt::return_kind::r3},
    {at::AssignAlphaKonst, AssignAlphaKonst, rt::return_kind::r3},
    {at::TExpAssignReg, TExpAssignReg, rt::return_kind::r3},
    {at::TExp2TevDesc, TExp2TevDesc, rt::return_kind::none},
    {at::TUL_TExpSetReg, TUL_TExpSetReg, rt::return_kind::none},
    {at::TUL_TExpSetupTev, TUL_TExpSetupTev, rt::return_kind::none},
    {at::TUL_TExpCompile, TUL_TExpCompile, rt::return_kind::r3},
    {at::TUL_TExpFreeTevDesc, TUL_TExpFreeTevDesc, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_texp
