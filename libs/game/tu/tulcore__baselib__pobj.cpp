// Polygon objects: their class, loading with envelope lists and shape sets,
// joint references, shape animation, the vertex formats and arrays handed to
// GX (cached by list), the matrix set-ups of rigid, shared-vertex and
// envelope polygons, the shape blend with its display-list replay, and
// drawing.
#include <initializer_list>

#include "game/port.h"
#include "game/records/class_info.h"
#include "game/records/slist.h"
#include "game/records/tul_jobj.h"
#include "game/records/tul_pobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/display_object_ports.h"
#include "game/shared/float_argument.h"
#include "game/shared/guest_calls.h"
#include "game/shared/gx_fifo.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/polygon_matrix_mode.h"

namespace korv::game::tu::u_tulcore_baselib_pobj {
namespace {

namespace at {
// Guest addresses, not host pointers. A function's address here is used as a call target, as the
// caller's identity in the call templates, as the key in kPorts and, for some, as the value stored
// in a class slot. A wrong digit therefore breaks more than one use.
constexpr u32 memset = 0x80003100;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 GXClearVtxDesc = 0x8033C3C8;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 GXSetArray = 0x8033C80C;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXCallDisplayList = 0x803410D8;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXLoadNrmMtxImm = 0x803414D0;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 GXLoadTexMtxImm = 0x8034154C;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_Index2TexMtx = 0x80360F24;
constexpr u32 TUL_StateSetCullMode = 0x80361AD8;
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_AObjInterpretAnim = 0x80364190;
constexpr u32 TUL_AObjLoadDesc = 0x8036439C;
constexpr u32 TUL_AObjRemove = 0x803644CC;
constexpr u32 TUL_PObjGetFlags = 0x8036B8D0;
constexpr u32 TUL_PObjRemoveAnimAllByFlags = 0x8036B8E8;
constexpr u32 TUL_PObjAddAnimAll = 0x8036B978;
constexpr u32 TUL_PObjReqAnimAllByFlags = 0x8036BA6C;
constexpr u32 PObjUpdateFunc = 0x8036BAF4;
constexpr u32 TUL_PObjAnimAll = 0x8036BB40;
constexpr u32 loadEnvelopeDesc = 0x8036BBBC;
constexpr u32 loadShapeSetDesc = 0x8036BC9C;
constexpr u32 PObjLoad = 0x8036BDA0;
constexpr u32 TUL_PObjLoadDesc = 0x8036BE64;
constexpr u32 TUL_PObjRemoveAll = 0x8036BEFC;
constexpr u32 TUL_PObjSetDefaultClass = 0x8036BF70;
constexpr u32 TUL_PObjAlloc = 0x8036BFCC;
constexpr u32 resolveEnvelope = 0x8036C028;
constexpr u32 TUL_PObjResolveRefsAll = 0x8036C124;
constexpr u32 TUL_ClearVtxDesc = 0x8036C244;
constexpr u32 setupArrayDesc = 0x8036C270;
constexpr u32 setupVtxDesc = 0x8036C2E8;
constexpr u32 setupShapeAnimArrayDesc = 0x8036C384;
constexpr u32 setupShapeAnimVtxDesc = 0x8036C404;
constexpr u32 get_shape_vertex_xyz = 0x8036C4D4;
constexpr u32 get_shape_normal_xyz = 0x8036C860;
constexpr u32 get_shape_nbt_xyz = 0x8036CBEC;
constexpr u32 interpretShapeAnimDisplayList = 0x8036D4D0;
constexpr u32 drawShapeAnim = 0x8036D7E4;
constexpr u32 TUL_PObjClearMtxMark = 0x8036E034;
constexpr u32 TUL_PObjSetMtxMark = 0x8036E04C;
constexpr u32 TUL_PObjGetMtxMark = 0x8036E080;
constexpr u32 SetupRigidModelMtx = 0x8036E12C;
constexpr u32 SetupSharedVtxModelMtx = 0x8036E268;
constexpr u32 SetupEnvelopeModelMtx = 0x8036E4C4;
constexpr u32 PObjSetupMtx = 0x8036E83C;
constexpr u32 TUL_PObjDisp = 0x8036E8AC;
constexpr u32 PObjRelease = 0x8036E9F0;
constexpr u32 PObjAmnesia = 0x8036EB14;
constexpr u32 PObjInfoInit = 0x8036EB88;
constexpr u32 TUL_JObjUnrefThis = 0x803712C0;
constexpr u32 TUL_JObjGetCurrent = 0x80372314;
constexpr u32 _TUL_mkEnvelopeModelNodeMtx = 0x803742AC;
constexpr u32 TUL_MtxInverseTranspose = 0x80379A20;
constexpr u32 TUL_MtxScaledAdd = 0x8037A54C;
constexpr u32 TUL_Index2PosNrmMtx = 0x8037A8AC;
constexpr u32 TUL_IDGetDataFromTable = 0x8037CF98;
constexpr u32 TUL_SListAlloc = 0x8037E458;
constexpr u32 TUL_SListRemove = 0x8037E67C;
constexpr u32 TUL_PerfCountEnvelopeBlending = 0x8037E3A0;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 tulInitClassInfo = 0x80381C18;
constexpr u32 tulAllocMemPiece = 0x80381FA8;
constexpr u32 tulFreeMemPiece = 0x8038216C;
constexpr u32 tulNew = 0x80382344;
constexpr u32 tulIsDescendantOf = 0x80382538;
constexpr u32 tulSearchClassInfo = 0x80382814;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_Vozaz = 0x80388278;
constexpr u32 tulPObj = 0x80406398;
constexpr u32 pobj_shape_set_expression = 0x804063E0;
constexpr u32 pobj_entry_alloc_expression = 0x80406418;
constexpr u32 pobj_set_alloc_expression = 0x80406424;
constexpr u32 pobj_kind_message = 0x80406430;
constexpr u32 pobj_default_class_expression = 0x80406448;
constexpr u32 pobj_envelope_joint_expression = 0x8040646C;
constexpr u32 pobj_ref_file = 0x80406478;
constexpr u32 pobj_ref_expression = 0x80406484;
constexpr u32 pobj_rigid_joint_expression = 0x804064AC;
constexpr u32 pobj_vertex_count_expression = 0x804064BC;
constexpr u32 pobj_vertex_type_message = 0x804064EC;
constexpr u32 pobj_normal_count_expression = 0x80406508;
constexpr u32 pobj_normal_type_message = 0x80406538;
constexpr u32 pobj_nbt_attribute_expression = 0x80406550;
constexpr u32 pobj_attribute_format = 0x8040657C;
constexpr u32 pobj_vertex_capacity_expression = 0x80406610;
constexpr u32 pobj_normal_capacity_expression = 0x80406644;
constexpr u32 pobj_nbt_capacity_expression = 0x80406678;
constexpr u32 pobj_blend_joint_expression = 0x804066B0;
constexpr u32 pobj_blend_envelope_mtx_expression = 0x804066C0;
constexpr u32 pobj_draw_shape_expression = 0x804066D0;
constexpr u32 pobj_library_name = 0x804066E4;
constexpr u32 pobj_class_name = 0x804066FC;
constexpr u32 pobj_alloc_expression = 0x80406700;
constexpr u32 tulClass = 0x80407590;
// Two entries of 8 bytes, an object word and then a mark word. Entry 0 speaks for matrix slot 0
// and entry 1 for slot 3 in the set-up functions below.
constexpr u32 mtx_mark = 0x804C0908;
constexpr u32 pobj_file = 0x804D5D68;
constexpr u32 pobj_mark_object_expression = 0x804D5D78;
constexpr u32 pobj_mark_expression = 0x804D5D7C;
constexpr u32 pobj_blend_mtx_expression = 0x804D5D94;
// From here to prev_vtxdesc lies the unit's own state, kept in guest memory rather than in C++
// variables. Zero stands for no preset class, a buffer not yet allocated, or no descriptor list
// cached, so PObjAmnesia can reset all of it by writing zeros.
constexpr u32 default_class = 0x804D7660;
constexpr u32 vertex_buffer = 0x804D7664;
constexpr u32 normal_buffer = 0x804D7668;
constexpr u32 vertex_buffer_size = 0x804D766C;
constexpr u32 normal_buffer_size = 0x804D7670;
constexpr u32 prev_vtxdesclist_array = 0x804D7674;
constexpr u32 prev_vtxdesc = 0x804D7678;
constexpr u32 shape_set_blend_start = 0x804DE4F8;  // f32
constexpr u32 shape_int_bias = 0x804DE508;         // f64
constexpr u32 shape_blend_lo = 0x804DE510;         // f64
constexpr u32 shape_blend_hi = 0x804DE518;         // f64
}  // namespace at

namespace pobj = tul_pobj;
namespace vtx = tul_vtx_desc;
namespace shape = tul_shape_set;
namespace env = tul_envelope;
namespace info = tul_class_info;

// Size in bytes of the class record. The last slot PObjInfoInit fills is at 0x44, and 0x44 + 4 =
// 72, so a new slot after it would need a larger record.
constexpr u32 kRecordSize = 72;
constexpr u32 kShapeAnimation = 0x8;  // the animation-kind bit of the by-flags functions
// Entries of 12 bytes, so a buffer takes 24000 bytes. A normal-binormal-tangent group uses three
// entries, which leaves room for 666 groups (3 * 666 = 1998).
constexpr u32 kBufferEntries = 2000;
constexpr u32 kSkipMaterial = 0x04000000;

// The kind is a field of the 16-bit flags word, compared as masked and without shifting. It
// decides what the payload word means.
u32 kind(Cpu& cpu, u32 p) { return rt::read16(cpu, p + pobj::flags) & pobj::PObjFlagKind; }
u32 next(Cpu& cpu, u32 p) { return word(cpu, p + pobj::next); }
// The payload word is shared by the kinds: a shape set here, a list of envelopes for an envelope
// polygon, a joint or 0 for a rigid one. Check kind() before reading it through this.
u32 shape_set(Cpu& cpu, u32 p) { return word(cpu, p + pobj::payload); }

// A guest call through call_indirect, the arguments in r3 upward; K numbers
// it among the caller's calls to Target.
template <u32 Target, u32 K = rt::kSoleSite>
u32 call(Cpu& cpu, std::initializer_list<u32> args = {}) {
  return call_from<kBody, Target, K>(cpu, args);
}
// The same with f1 set.
template <u32 Target>
void call_f1(Cpu& cpu, f64 f1, std::initializer_list<u32> args) {
  cpu.regs.fpr[1].ps0 = f1;
  call_from<kBody, Target>(cpu, args);
}

// The function in `slot` of the class of the object at obj.
void call_slot(Cpu& cpu, u32 obj, u32 slot) { call_pointer_from<kBody>(cpu, word(cpu, word(cpu, obj) + slot)); }
// The parent comes from tulPObj itself and not from the object's own class. For an object of a
// class derived from tulPObj, going through the object's class could lead back to tulPObj's slot,
// and PObjRelease would then call itself again and again.
void call_parent_slot(Cpu& cpu, u32 slot) {
  call_pointer_from<kBody>(cpu, word(cpu, word(cpu, at::tulPObj + info::parent) + slot));
}

// A null polygon gives 0 instead of a read near guest address 0.
void TUL_PObjGetFlags(Cpu& cpu) {
  const u32 p = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = p == 0 ? 0 : rt::read16(cpu, p + pobj::flags);
}

// The whole chain is walked, but only shape-set polygons hold an animation here, and only when the
// caller's flags include kShapeAnimation. Each shape-set polygon must already have its set loaded,
// since the aobj field is read through it.
void TUL_PObjRemoveAnimAllByFlags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 flags = cpu.regs.gpr[4];
  for (u32 p = cpu.regs.gpr[3]; p != 0; p = next(cpu, p)) {
    if (!(flags & kShapeAnimation) || kind(cpu, p) != pobj::PObjKindShapeSet) continue;
    call<at::TUL_AObjRemove>(cpu, {word(cpu, shape_set(cpu, p) + shape::aobj)});
    // Without this the field would still name the removed object, and PObjRelease or a later
    // animation call would hand it on a second time.
    rt::write32(cpu, shape_set(cpu, p) + shape::aobj, 0);
  }
}

// The guest's registers r28-r31 are saved as its prologue does; the calls
// return to the addresses after their guest bl.
void TUL_PObjAddAnimAll(Cpu& cpu) {
  // Frame of 32 bytes with r28 to r31 from offset 16: four words end exactly at 16 + 16 = 32.
  const SavedFrame frame = enter_saved_frame(cpu, 32, 28, 16);
  u32 p = cpu.regs.gpr[3];
  u32 anim = cpu.regs.gpr[4];
  if (p != 0 && anim != 0) {
    for (; p != 0; p = next(cpu, p)) {
      // The check covers every polygon of the chain, including those beyond the end of the
      // animation list, so this function expects a chain made of loaded shape sets only.
      if (kind(cpu, p) != pobj::PObjKindShapeSet || shape_set(cpu, p) == 0) {
        set_args(cpu, {sda_address(cpu, at::pobj_file), 247, at::pobj_shape_set_expression});
        rt::call_guest(cpu, at::__assert, at::TUL_PObjAddAnimAll + 0x88);
      }
      if (anim != 0) {
        const u32 set = shape_set(cpu, p);
        const u32 old = word(cpu, set + shape::aobj);
        // The old animation goes before the new one is loaded, so that a shape set holds at most
        // one and the old one isn't lost when the field is overwritten below.
        if (old != 0) {
          cpu.regs.gpr[3] = old;
          rt::call_guest(cpu, at::TUL_AObjRemove, at::TUL_PObjAddAnimAll + 0xA4);
        }
        // An animation element has its link in the first word and the animation description in the
        // second.
        cpu.regs.gpr[3] = word(cpu, anim + 0x04);
        rt::call_guest(cpu, at::TUL_AObjLoadDesc, at::TUL_PObjAddAnimAll + 0xAC);
        rt::write32(cpu, set + shape::aobj, cpu.regs.gpr[3]);
      }
      // The two lists advance together. When the animations run out first, anim stays 0 and the
      // remaining polygons keep the animation they have; extra animations are ignored.
      anim = anim != 0 ? word(cpu, anim) : 0;
    }
  }
  leave_saved_frame(cpu, frame);
}

void TUL_PObjReqAnimAllByFlags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 flags = cpu.regs.gpr[4];
  // Taken from f1 once, before the walk, because the calls may change the register; call_f1 puts
  // it back for each polygon.
  const f64 frame_number = float_argument(cpu.regs.fpr[1].ps0);
  for (u32 p = cpu.regs.gpr[3]; p != 0; p = next(cpu, p))
    if ((flags & kShapeAnimation) && kind(cpu, p) == pobj::PObjKindShapeSet)
      call_f1<at::TUL_AObjReqAnim>(cpu, frame_number, {word(cpu, shape_set(cpu, p) + shape::aobj)});
}

// Track type t writes element t - 2 of the weight table, or the one blend
// value; no range test.
void PObjUpdateFunc(Cpu& cpu) {
  // Runs as the callback that TUL_PObjAnimAll hands out: r3 is the polygon given there, r4 the
  // track type and r5 the address of the new value. A null polygon or one of another kind is
  // ignored.
  const u32 p = cpu.regs.gpr[3];
  if (p == 0 || kind(cpu, p) != pobj::PObjKindShapeSet) return;
  const u32 set = shape_set(cpu, p);
  // With a table, type 2 gives 8 - 8 = 0, the first weight, and type 5 gives 20 - 8 = 12, the
  // fourth. Without one the type plays no part, since the blend field itself is the f32.
  const u32 target = (rt::read16(cpu, set + shape::flags) & shape::ShapeSetFlagBlendTable)
                         ? word(cpu, set + shape::blend) + 4 * cpu.regs.gpr[4] - 8
                         : set + shape::blend;
  store_f32(cpu, target, f32_at(cpu, cpu.regs.gpr[5]));
}

// Drives the shape animations of a chain. The interpreter receives the polygon as its object and
// the guest address of PObjUpdateFunc as the function to call, so that address has to stay
// registered in kPorts.
void TUL_PObjAnimAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 p = cpu.regs.gpr[3]; p != 0; p = next(cpu, p))
    if (kind(cpu, p) == pobj::PObjKindShapeSet)
      call_from<at::TUL_PObjAnimAll, at::TUL_AObjInterpretAnim>(
          cpu, {word(cpu, shape_set(cpu, p) + shape::aobj), p, at::PObjUpdateFunc});
}

// Appends at the end of a chain whose head is a local: `tail` is 0 while the
// chain is empty, else the address of the last element's link word.
struct ChainTail {
  u32 head = 0;
  u32 tail = 0;
  // The element's own link isn't written, so it must already be 0 for the chain to end there.
  // loadEnvelopeDesc clears each entry with memset before appending it for this reason.
  void append(Cpu& cpu, u32 element, u32 link) {
    if (tail == 0)
      head = element;
    else
      rt::write32(cpu, tail, element);
    tail = element + link;
  }
};

// Turns a 0-terminated array of envelope descriptions into a list of nodes, one for each envelope,
// whose data word heads a chain of entries. Both levels keep the order of the descriptions, which
// resolveEnvelope relies on when it walks them side by side later.
void loadEnvelopeDesc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  u32 array = cpu.regs.gpr[3];
  // r3 is still 0 here, so a null array yields an empty list as the result.
  if (array == 0) return;
  ChainTail list;
  for (u32 e = word(cpu, array); e != 0; array += 4, e = word(cpu, array)) {
    ChainTail entries;
    // A description ends at an element whose first word is 0. If that is the very first one, the
    // node is still made, with an empty chain, and SetupEnvelopeModelMtx asserts on such a node.
    for (u32 d = e; word(cpu, d) != 0; d += env::kDescSize) {
      const u32 entry = call_from<at::loadEnvelopeDesc, at::tulAllocMemPiece>(cpu, {env::kSize});
      if (entry == 0) call___assert(cpu, at::pobj_file, 441, at::pobj_entry_alloc_expression);
      // This also leaves the joint at 0. Only the weight is loaded now; the joint is bound by
      // resolveEnvelope, because the joints are looked up by description in the table once they
      // exist.
      call_from<at::loadEnvelopeDesc, at::memset>(cpu, {entry, 0, env::kSize});
      entries.append(cpu, entry, env::next);
      store_f32(cpu, entry + env::weight, f32_at(cpu, d + 4));
    }
    const u32 node = call_from<at::loadEnvelopeDesc, at::TUL_SListAlloc>(cpu);
    list.append(cpu, node, tul_slist::next);
    rt::write32(cpu, node + tul_slist::data, entries.head);
  }
  cpu.regs.gpr[3] = list.head;
}

// Builds a shape set from its description, which shares the set's field offsets. The index lists
// and formats are not copied but pointed to, so the description's data must outlive the set.
void loadShapeSetDesc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 desc = cpu.regs.gpr[3];
  const u32 set = call_from<at::loadShapeSetDesc, at::tulAllocMemPiece>(cpu, {shape::kSize});
  if (set == 0) call___assert(cpu, at::pobj_file, 498, at::pobj_set_alloc_expression);
  call_from<at::loadShapeSetDesc, at::memset>(cpu, {set, 0, shape::kSize});
  rt::write16(cpu, set + shape::flags, rt::read16(cpu, desc + shape::flags));
  rt::write16(cpu, set + shape::shape_count, rt::read16(cpu, desc + shape::shape_count));
  // Copies every word from position_count to normal_index_lists, both included. The loop depends
  // on these fields being consecutive words at equal offsets in both records, so a field moved or
  // inserted between them changes what is copied.
  for (u32 offset = shape::position_count; offset <= shape::normal_index_lists; offset += 4)
    rt::write32(cpu, set + offset, word(cpu, desc + offset));
  // The blend field is either the address of a weight table or one f32 value, and this flag says
  // which. PObjUpdateFunc and PObjRelease test the same flag, so it must not change during the
  // set's life.
  if (rt::read16(cpu, set + shape::flags) & shape::ShapeSetFlagBlendTable) {
    // One f32 for each shape counted: 3 shapes take 12 bytes. PObjRelease frees the table with
    // TUL_Free, the counterpart of this allocator, while the set itself is a memory piece freed by
    // size.
    rt::write32(
        cpu, set + shape::blend,
        call_from<at::loadShapeSetDesc, at::TUL_MemAlloc>(cpu, {rt::read16(cpu, set + shape::shape_count) * 4u}));
    const f64 start = f32_at(cpu, at::shape_set_blend_start);
    const u32 table = word(cpu, set + shape::blend);
    for (i32 i = 0; i < i32(rt::read16(cpu, set + shape::shape_count)); ++i) store_f32(cpu, table + 4 * u32(i), start);
  } else {
    store_f32(cpu, set + shape::blend, f32_at(cpu, at::shape_set_blend_start));
  }
  rt::write32(cpu, set + shape::aobj, 0);
  cpu.regs.gpr[3] = set;
}

// The load slot: the rest of the chain first, then this polygon's fields and
// its payload by kind.
void PObjLoad(Cpu& cpu) {
  // Loading recurses: TUL_PObjLoadDesc calls this slot, which loads the following description
  // first. The depth equals the length of the chain, with guest stack used at each level.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 p = cpu.regs.gpr[3];
  const u32 desc = cpu.regs.gpr[4];
  // At the end of the chain the description is 0, TUL_PObjLoadDesc returns 0, and that becomes the
  // closing link.
  rt::write32(cpu, p + pobj::next,
              call_from<at::PObjLoad, at::TUL_PObjLoadDesc>(cpu, {word(cpu, desc + tul_pobj_desc::next)}));
  rt::write32(cpu, p + pobj::vtxdesc, word(cpu, desc + tul_pobj_desc::vtxdesc));
  // Has to come before the switch below, because kind() reads the polygon's flags and not the
  // description's.
  rt::write16(cpu, p + pobj::flags, rt::read16(cpu, desc + tul_pobj_desc::flags));
  rt::write16(cpu, p + pobj::display_size, rt::read16(cpu, desc + tul_pobj_desc::display_size));
  rt::write32(cpu, p + pobj::display, word(cpu, desc + tul_pobj_desc::display));
  // A rigid polygon gets no payload here. Its joint is bound by TUL_PObjResolveRefsAll, which
  // takes the same description chain again.
  switch (kind(cpu, p)) {
    case pobj::PObjKindShapeSet:
      rt::write32(cpu, p + pobj::payload,
                  call_from<at::PObjLoad, at::loadShapeSetDesc>(cpu, {word(cpu, desc + tul_pobj_desc::payload)}));
      break;
    case pobj::PObjKindEnvelope:
      rt::write32(cpu, p + pobj::payload,
                  call_from<at::PObjLoad, at::loadEnvelopeDesc>(cpu, {word(cpu, desc + tul_pobj_desc::payload)}));
      break;
    case pobj::PObjKindNone:
      call_from<at::PObjLoad, at::TUL_Vozaz>(cpu, {at::pobj_file, 580, at::pobj_kind_message});
      break;
    default: break;
  }
  // The load slot reports 0 in r3; TUL_PObjLoadDesc replaces it by the polygon.
  cpu.regs.gpr[3] = 0;
}

void TUL_PObjLoadDesc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 desc = cpu.regs.gpr[3];
  // A null description returns with r3 unchanged, that is 0, which ends PObjLoad's recursion.
  if (desc == 0) return;
  const u32 name = word(cpu, desc + tul_pobj_desc::class_name);
  // A class named in the description wins if it is registered. No name, or a name that isn't
  // found, leads to TUL_PObjAlloc, which uses the preset class or tulPObj.
  const u32 cls = name != 0 ? call<at::tulSearchClassInfo>(cpu, {name}) : 0;
  u32 p = 0;
  if (cls != 0) {
    p = call<at::tulNew>(cpu, {cls});
    if (p == 0) call___assert(cpu, at::pobj_file, 605, at::pobj_alloc_expression);
  } else {
    p = call<at::TUL_PObjAlloc>(cpu);
  }
  set_args(cpu, {p, desc});
  // Slot 0x44 is the load slot, which PObjInfoInit fills with PObjLoad. Going through the object's
  // class lets a derived class load its own fields.
  call_slot(cpu, p, 0x44);
  cpu.regs.gpr[3] = p;
}

// Passing 0 is allowed and removes the preset, so that TUL_PObjAlloc goes back to tulPObj. Any
// other class must descend from tulPObj, since the objects made from it are used with this unit's
// field offsets and slots.
void TUL_PObjSetDefaultClass(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 cls = cpu.regs.gpr[3];
  if (cls != 0 && call<at::tulIsDescendantOf>(cpu, {cls, at::tulPObj}) == 0)
    call___assert(cpu, at::pobj_file, 673, at::pobj_default_class_expression);
  rt::write32(cpu, at::default_class, cls);
}

void TUL_PObjAlloc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // The preset is read at each allocation, so a change affects only polygons made afterwards.
  const u32 preset = word(cpu, at::default_class);
  const u32 p = call<at::tulNew>(cpu, {preset != 0 ? preset : at::tulPObj});
  if (p == 0) call___assert(cpu, at::pobj_file, 703, at::pobj_alloc_expression);
  cpu.regs.gpr[3] = p;
}

// One more individual reference on a joint (the count at +6), asserted not
// to wrap (the caller's `site`-th assert).
void add_joint_reference(Cpu& cpu, u32 joint, u32 site) {
  // The count has 16 bits: 0xFFFF + 1 is cut to 0, and reading 0 after the rise is the sign that
  // it wrapped.
  rt::write16(cpu, joint + tul_jobj::second_ref_count, u16(rt::read16(cpu, joint + tul_jobj::second_ref_count) + 1));
  if (rt::read16(cpu, joint + tul_jobj::second_ref_count) == 0)
    call___assert(cpu, at::pobj_ref_file, 158, at::pobj_ref_expression, site);
}

// Binds each envelope entry to the joint loaded from its description,
// dropping the joint it held; both walks stop at the shorter side.
void resolveEnvelope(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  u32 node = cpu.regs.gpr[3];
  u32 array = cpu.regs.gpr[4];
  if (node == 0 || array == 0) return;
  for (; node != 0 && word(cpu, array) != 0; node = word(cpu, node + tul_slist::next), array += 4) {
    // Restarts at the head of this envelope's description, which is paired by position with the
    // entry chain built from it. The two must therefore come from the same loading.
    u32 d = word(cpu, array);
    for (u32 entry = word(cpu, node + tul_slist::data); entry != 0 && word(cpu, d) != 0;
         entry = word(cpu, entry + env::next), d += env::kDescSize) {
      // The reference on the old joint is dropped before the field is overwritten; afterwards
      // nothing would remember which joint to release.
      call_from<at::resolveEnvelope, at::TUL_JObjUnrefThis>(cpu, {word(cpu, entry + env::joint)});
      // The first word of a description element is the key of the joint in the ID table, so the
      // joints have to be loaded and entered there before the references are resolved.
      rt::write32(cpu, entry + env::joint,
                  call_from<at::resolveEnvelope, at::TUL_IDGetDataFromTable>(cpu, {0, word(cpu, d), 0}));
      if (word(cpu, entry + env::joint) == 0)
        call___assert(cpu, at::pobj_file, 736, at::pobj_envelope_joint_expression, 0);
      if (const u32 joint = word(cpu, entry + env::joint); joint != 0) add_joint_reference(cpu, joint, 1);
    }
  }
}

// The guest's registers r29-r31 are saved as its prologue does; the calls
// return to the addresses after their guest bl.
void TUL_PObjResolveRefsAll(Cpu& cpu) {
  // Second step of loading, after PObjLoad: walks polygons and descriptions in parallel and
  // exchanges description addresses for joints. It can be repeated, since each binding first gives
  // up the reference it held. Frame of 40 bytes with r29 to r31 from offset 28: 28 + 12 = 40.
  const SavedFrame frame = enter_saved_frame(cpu, 40, 29, 28);
  u32 p = cpu.regs.gpr[3];
  for (u32 desc = cpu.regs.gpr[4]; p != 0 && desc != 0;
       p = next(cpu, p), desc = word(cpu, desc + tul_pobj_desc::next)) {
    switch (kind(cpu, p)) {
      case pobj::PObjKindEnvelope:
        set_args(cpu, {word(cpu, p + pobj::payload), word(cpu, desc + tul_pobj_desc::payload)});
        rt::call_guest(cpu, at::resolveEnvelope, at::TUL_PObjResolveRefsAll + 0x68);
        break;
      case pobj::PObjKindRigid: {
        cpu.regs.gpr[3] = word(cpu, p + pobj::payload);
        rt::call_guest(cpu, at::TUL_JObjUnrefThis, at::TUL_PObjResolveRefsAll + 0x74);
        // Cleared before the description is looked at, so that one without a joint leaves 0 in the
        // payload. PObjSetupMtx reads that 0 as a polygon that moves with the current joint alone.
        rt::write32(cpu, p + pobj::payload, 0);
        const u32 d = word(cpu, desc + tul_pobj_desc::payload);
        // Leaves the switch only; the walk continues with the next polygon.
        if (d == 0) break;
        set_args(cpu, {0, d, 0});
        rt::call_guest(cpu, at::TUL_IDGetDataFromTable, at::TUL_PObjResolveRefsAll + 0x94);
        rt::write32(cpu, p + pobj::payload, cpu.regs.gpr[3]);
        if (word(cpu, p + pobj::payload) == 0) {
          set_args(cpu, {sda_address(cpu, at::pobj_file), 763, at::pobj_rigid_joint_expression});
          rt::call_guest(cpu, at::__assert, at::TUL_PObjResolveRefsAll + 0xB4);
        }
        if (const u32 joint = word(cpu, p + pobj::payload); joint != 0) {
          // The same counting step as add_joint_reference, written out because the assert in this
          // function is called with an explicit return address.
          rt::write16(cpu, joint + tul_jobj::second_ref_count,
                      u16(rt::read16(cpu, joint + tul_jobj::second_ref_count) + 1));
          if (rt::read16(cpu, joint + tul_jobj::second_ref_count) == 0) {
            set_args(cpu, {at::pobj_ref_file, 158, at::pobj_ref_expression});
            rt::call_guest(cpu, at::__assert, at::TUL_PObjResolveRefsAll + 0xEC);
          }
        }
        break;
      }
      default: break;
    }
  }
  leave_saved_frame(cpu, frame);
}

// Drops GX's vertex descriptors together with the two cached lists. If the cache were kept,
// setupVtxDesc would take an unchanged list for already sent and return, leaving GX with no
// descriptors.
void TUL_ClearVtxDesc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call<at::GXClearVtxDesc>(cpu);
  rt::write32(cpu, at::prev_vtxdesclist_array, 0);
  rt::write32(cpu, at::prev_vtxdesc, 0);
}

u32 attribute(Cpu& cpu, u32 d) { return word(cpu, d + vtx::attribute); }
void set_array(Cpu& cpu, u32 d, u32 attr) {
  // Only the low 8 bits of the stride reach GX: 0x0C passes as it is, 0x10C would also arrive as
  // 0x0C.
  call<at::GXSetArray>(cpu, {attr, word(cpu, d + vtx::array), rt::read16(cpu, d + vtx::stride) & 0xFFu});
}
template <u32 K = rt::kSoleSite>
void set_format(Cpu& cpu, u32 d, u32 attr, u32 type, u32 fraction) {
  // The format goes to vertex format 0 in every case, so a display list has to name that format in
  // its draw commands.
  call<at::GXSetVtxAttrFmt, K>(cpu, {0, attr, word(cpu, d + vtx::component_count), type, fraction});
}

void setupArrayDesc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 list = cpu.regs.gpr[3];
  // The cache compares the address of the list and not its contents. Whoever edits a list in
  // place, or changes GX's arrays by other means, has to call TUL_ClearVtxDesc before the next
  // draw.
  if (list == word(cpu, at::prev_vtxdesclist_array)) return;
  for (u32 d = list, attr = attribute(cpu, d); attr != vtx::kEnd; d += vtx::kSize, attr = attribute(cpu, d))
    if (word(cpu, d + vtx::input_type) != vtx::kDirect) set_array(cpu, d, attr);
  rt::write32(cpu, at::prev_vtxdesclist_array, list);
}

// Sends the descriptor types and formats for a polygon, with a cache of its own beside that of
// setupArrayDesc. The two are separate because setupShapeAnimArrayDesc and setupShapeAnimVtxDesc
// each invalidate just one.
void setupVtxDesc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 p = cpu.regs.gpr[3];
  const u32 list = word(cpu, p + pobj::vtxdesc);
  if (list == word(cpu, at::prev_vtxdesc)) return;
  // Attributes of the previous polygon that are missing from this list would otherwise stay
  // enabled, and GX would read the display list with the wrong vertex size.
  call<at::GXClearVtxDesc>(cpu);
  for (u32 d = list, attr = attribute(cpu, d); attr != vtx::kEnd; d += vtx::kSize, attr = attribute(cpu, d)) {
    call<at::GXSetVtxDesc>(cpu, {attr, word(cpu, d + vtx::input_type)});
    // Attributes 0 to 8 are GX's matrix indices, one direct byte each, and have no component
    // format. The format is set from attribute 9, the position, upward.
    if (attr > 8) set_format(cpu, d, attr, word(cpu, d + vtx::component_type), rt::read8(cpu, d + vtx::fraction_bits));
  }
  rt::write32(cpu, at::prev_vtxdesc, word(cpu, p + pobj::vtxdesc));
}

// Position, normal and normal-binormal-tangent: the attributes the shape
// blend replaces by direct singles.
bool blended(u32 attr) { return attr <= 25 && ((0x02000600u >> (attr & 31)) & 1); }

// Array set-up for a blended polygon. Positions, normals and normal-binormal-tangent groups are
// left out because their values are written straight to the FIFO, so GX needs no array for them.
void setupShapeAnimArrayDesc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 d = cpu.regs.gpr[3], attr = attribute(cpu, d); attr != vtx::kEnd; d += vtx::kSize, attr = attribute(cpu, d))
    if (word(cpu, d + vtx::input_type) != vtx::kDirect && !blended(attr)) set_array(cpu, d, attr);
  // Part of this list's arrays was skipped, so it can't count as sent. With 0 here, an ordinary
  // polygon that uses the same list sends all its arrays.
  rt::write32(cpu, at::prev_vtxdesclist_array, 0);
}

void setupShapeAnimVtxDesc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 p = cpu.regs.gpr[3];
  call<at::GXClearVtxDesc>(cpu);
  for (u32 d = word(cpu, p + pobj::vtxdesc), attr = attribute(cpu, d); attr != vtx::kEnd;
       d += vtx::kSize, attr = attribute(cpu, d)) {
    // The three branches make the same GX call from three places in the guest function; the
    // numbers 0, 1 and 2 tell these call sites apart and follow their order.
    if (attr <= 8) {
      call<at::GXSetVtxDesc, 0>(cpu, {attr, word(cpu, d + vtx::input_type)});
    } else if (blended(attr)) {
      // Reached for attributes 9, 10 and 25, the bits set in the mask 0x02000600 of blended().
      // Whatever the list says about index size and component type, GX is told to expect direct
      // f32 values, since that is what interpretShapeAnimDisplayList writes for them.
      call<at::GXSetVtxDesc, 1>(cpu, {attr, vtx::kDirect});
      set_format<0>(cpu, d, attr, vtx::kF32, 0);
    } else {
      call<at::GXSetVtxDesc, 2>(cpu, {attr, word(cpu, d + vtx::input_type)});
      set_format<1>(cpu, d, attr, word(cpu, d + vtx::component_type), rt::read8(cpu, d + vtx::fraction_bits));
    }
  }
  // GX now holds the altered formats and not those of the list, so the cache must not match when
  // an ordinary polygon follows with the same list.
  rt::write32(cpu, at::prev_vtxdesc, 0);
}

// How the three fetch functions differ.
struct Fetch {
  // index_lists and format are offsets in the shape set: the first leads to an array of index-list
  // addresses, one for each shape, the second to the vertex descriptor of the data.
  u32 index_lists;
  u32 format;
  u32 count_line;
  u32 count_expression;
  // GX's code for the component layout, compared with the descriptor's component_count field; it
  // is not a number of floats. The number of f32 values written is in components below.
  u32 wanted_count;
  u32 type_line;
  u32 type_message;
  u32 components;
  bool nbt;
};
constexpr Fetch kVertexFetch{shape::position_index_lists,
                             shape::position_format,
                             1102,
                             at::pobj_vertex_count_expression,
                             1,
                             1145,
                             at::pobj_vertex_type_message,
                             3,
                             false};
constexpr Fetch kNormalFetch{shape::normal_index_lists,
                             shape::normal_format,
                             1165,
                             at::pobj_normal_count_expression,
                             0,
                             1208,
                             at::pobj_normal_type_message,
                             3,
                             false};
// Reads the same lists and descriptor as kNormalFetch, but three vectors at once: 9 components, 36
// bytes at the destination. The descriptor's attribute decides which of the two fits, and
// drawShapeAnim makes that choice before fetching.
constexpr Fetch kNbtFetch{shape::normal_index_lists,
                          shape::normal_format,
                          1230,
                          at::pobj_normal_count_expression,
                          0,
                          1261,
                          at::pobj_normal_type_message,
                          9,
                          true};

// Element k of shape s of the shape set (r3..r6), as f32 at the destination:
// copied for f32 components, else each integer component divided by
// 2^fraction bits (0.0 with bit 5 of them set).
void fetch_shape_element(Cpu& cpu, const Fetch& f, u32 frame_size) {
  // Goes from shape to index list, from element to index, and from index to data, then writes f32
  // values. The destination must have room for 12 bytes, or 36 for the nbt fetch.
  rt::Frame frame = rt::frame_enter(cpu, frame_size);
  const u32 set = cpu.regs.gpr[3];
  const u32 s = cpu.regs.gpr[4];
  const u32 k = cpu.regs.gpr[5];
  const u32 dst = cpu.regs.gpr[6];
  const u32 list = word(cpu, word(cpu, set + f.index_lists) + 4 * s);
  const u32 d = word(cpu, set + f.format);
  if (f.nbt && attribute(cpu, d) != vtx::kNbt)
    call___assert(cpu, at::pobj_file, 1221, at::pobj_nbt_attribute_expression, 0);
  // Anything but a 16-bit index is read as one byte: for k = 5 the index is at byte 10 of the list
  // or at byte 5.
  const u32 index =
      word(cpu, d + vtx::input_type) == vtx::kIndex16 ? rt::read16(cpu, list + 2 * k) : rt::read8(cpu, list + k);
  if (word(cpu, d + vtx::component_count) != f.wanted_count)
    call___assert(cpu, at::pobj_file, f.count_line, f.count_expression, f.nbt ? 1 : 0);
  const u32 src = word(cpu, d + vtx::array) + index * rt::read16(cpu, d + vtx::stride);
  const u32 type = word(cpu, d + vtx::component_type);
  if (type == vtx::kF32) {
    call<at::memcpy>(cpu, {dst, src, 4 * f.components});
    return;
  }
  const u8 fraction = rt::read8(cpu, d + vtx::fraction_bits);
  // With 8 fraction bits the scale is 1 << 8 = 256, so a stored 384 becomes 1.5. Bit 5 gives 0.0
  // as a PowerPC shift by 32 to 63 does, where a C++ shift by that amount would be undefined;
  // hence the separate test and the mask with 31.
  const f64 scale = (fraction & 0x20) ? 0.0 : ppc::to_single(f64(i32(1u << (fraction & 31))));
  // Types 0 to 3 are the integer types handled below, and f32 has already returned. For anything
  // else the type is reported and the destination stays as it was.
  if (type > 3) {
    call<at::TUL_Vozaz>(cpu, {at::pobj_file, f.type_line, f.type_message});
    return;
  }
  for (u32 c = 0; c < f.components; ++c) {
    f64 value = 0;
    switch (type) {
      case 0: value = rt::read8(cpu, src + c); break;
      case 1: value = i8(rt::read8(cpu, src + c)); break;
      case 2: value = rt::read16(cpu, src + 2 * c); break;
      // Only type 3 gets here, because larger types have returned above. The cast gives the sign:
      // 0xFFFF is -1 and not 65535 as for type 2.
      default: value = i16(rt::read16(cpu, src + 2 * c)); break;
    }
    store_f32(cpu, dst + 4 * c, ppc::fdivs(value, scale));
  }
}

// All three take the set, the shape, the element and the destination in r3 to r6, as fetch()
// passes them. They differ in their Fetch record and in the size of the guest stack frame.
void get_shape_vertex_xyz(Cpu& cpu) { fetch_shape_element(cpu, kVertexFetch, 104); }
void get_shape_normal_xyz(Cpu& cpu) { fetch_shape_element(cpu, kNormalFetch, 104); }
void get_shape_nbt_xyz(Cpu& cpu) { fetch_shape_element(cpu, kNbtFetch, 192); }

// Replays the display list to the GX FIFO with positions and normals (or
// normal-binormal-tangent groups) taken from the blend buffers.
void interpretShapeAnimDisplayList(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 p_obj = cpu.regs.gpr[3];
  const u32 vbuf = cpu.regs.gpr[4];
  const u32 nbuf = cpu.regs.gpr[5];
  u32 p = word(cpu, p_obj + pobj::display);
  // The size is stored in blocks of 32 bytes, so 5 means 160. TUL_PObjDisp applies the same factor
  // for GXCallDisplayList.
  const i32 size = i32(rt::read16(cpu, p_obj + pobj::display_size) * 32u);
  const auto copy_singles = [&](u32 from, u32 n) {
    for (u32 i = 0; i < n; ++i) gx_fifo_u32(cpu, word(cpu, from + 4 * i));
  };
  // A command needs its three header bytes, the opcode and a 16-bit count, to lie inside the list:
  // with 160 bytes, the last possible start is 156, since 156 + 3 < 160.
  for (u32 done = 0; i32(done + 3) < size;) {
    const u32 hi = rt::read8(cpu, p + 1);
    const u32 lo = rt::read8(cpu, p + 2);
    const u32 command = rt::read8(cpu, p);
    // Draw opcodes have a value in their upper five bits, so one below 8 is no draw command; it
    // ends the replay, as the zero bytes that pad a list to a multiple of 32 do.
    if (command < 8) break;
    const u32 count = hi * 256 + lo;
    // The opcode's upper five bits are the primitive and the lower three the vertex format: 0x98
    // is primitive 0x98 with format 0.
    call<at::GXBegin>(cpu, {command & 0xF8, command & 7, count});
    // Offset of the next unread byte from the start of this command, beginning after the header.
    // It runs on through all vertices and is the command's length at the end.
    u32 c = 3;
    for (u32 v = 0; v < count; ++v) {
      // The list carries no tags between attributes, so the descriptors alone say what each byte
      // is. Their order and sizes must match the way the display list was built, or every later
      // read is shifted.
      for (u32 d = word(cpu, p_obj + pobj::vtxdesc);; d += vtx::kSize) {
        const u32 attr = attribute(cpu, d);
        if (attr == vtx::kEnd) break;
        const u32 b = rt::read8(cpu, p + c);
        // Offset after this attribute, by default one byte further. The lambdas below raise it as
        // a side effect when they consume a second byte, so they have to be called exactly once
        // for an attribute.
        u32 n = c + 1;
        const auto input = [&] { return word(cpu, d + vtx::input_type); };
        const auto index = [&] {
          if (input() != vtx::kIndex16) return b;
          n = c + 2;
          return b * 256 + rt::read8(cpu, p + c + 1);
        };
        const auto pair = [&] {
          n = c + 2;
          return b * 256 + rt::read8(cpu, p + c + 1);
        };
        if (attr <= 8) {
          gx_fifo_u8(cpu, b);
        } else if (attr == vtx::kPosition) {
          copy_singles(vbuf + 12 * index(), 3);
        } else if (attr == vtx::kNormal) {
          copy_singles(nbuf + 12 * index(), 3);
        } else if (attr == vtx::kNbt) {
          // The buffer is laid out in 12-byte vectors, three for each group: index 4 starts at 12
          // * 12 = 144 bytes, which equals 36 * 4. The mask keeps the tripled index at 16 bits.
          copy_singles(nbuf + 12 * ((3 * index()) & 0xFFFF), 9);
        } else if (attr == 11 || attr == 12) {
          // The two colours aren't blended and pass through unchanged: two bytes for a 16-bit
          // index, one for an 8-bit index, otherwise the packed colour itself, whose length
          // follows from its format.
          const u32 type = input();
          if (type == vtx::kIndex16) {
            gx_fifo_u16(cpu, pair());
          } else if (type == 2) {
            gx_fifo_u8(cpu, b);
          } else {
            switch (word(cpu, d + vtx::component_type)) {
              // Bytes for each direct GX colour format: 2 for RGB565 (0) and RGBA4 (3), 3 for RGB8
              // (1) and RGBA6 (4), 4 for RGBX8 (2) and RGBA8 (5).
              case 0:
              case 3: gx_fifo_u16(cpu, pair()); break;
              case 1:
              case 4:
                gx_fifo_u8(cpu, b);
                gx_fifo_u8(cpu, rt::read8(cpu, p + c + 1));
                gx_fifo_u8(cpu, rt::read8(cpu, p + c + 2));
                n = c + 3;
                break;
              case 2:
              case 5:
                gx_fifo_u8(cpu, b);
                gx_fifo_u8(cpu, rt::read8(cpu, p + c + 1));
                gx_fifo_u8(cpu, rt::read8(cpu, p + c + 2));
                gx_fifo_u8(cpu, rt::read8(cpu, p + c + 3));
                n = c + 4;
                break;
              default: break;
            }
          }
        } else if (attr >= 13 && attr <= 20) {
          if (input() == vtx::kIndex16)
            gx_fifo_u16(cpu, pair());
          else
            gx_fifo_u8(cpu, b);
        } else {
          // For an attribute with no case above, pair() is called only to step over the second
          // index byte. Nothing goes to the FIFO; the attribute is reported.
          if (input() == vtx::kIndex16) pair();
          // OSReport takes variable arguments, and the PowerPC calling convention uses this flag
          // to tell such a function whether float registers hold any. Here there are none.
          clear_float_args_flag(cpu);
          call<at::OSReport>(cpu, {at::pobj_attribute_format, attr});
        }
        c = n;
      }
    }
    // Moves on by the whole command, header and vertices, so that p and done stay in step and the
    // next opcode is read at the right place.
    done += c;
    p += c;
  }
}

// drawShapeAnim's frame: the fetch destinations and the conversion double.
namespace shape_frame {
// Offsets from r1 that must not overlap: a vector takes 12 bytes and a group 36, for example
// weighted_nbt 32 + 36 = 68, where weighted_vertex begins. The scratch double ends at 216, where
// drawShapeAnim saves its registers.
constexpr u32 weighted_normal = 20;
constexpr u32 weighted_nbt = 32;
constexpr u32 weighted_vertex = 68;
constexpr u32 upper_normal = 80;
constexpr u32 lower_normal = 92;
constexpr u32 upper_nbt = 108;
constexpr u32 lower_nbt = 144;
constexpr u32 upper_vertex = 180;
constexpr u32 lower_vertex = 192;
constexpr u32 scratch = 208;
}  // namespace shape_frame

// fctiwz of w through the scratch double: its low word.
i32 truncate_in_slot(Cpu& cpu, f64 w) {
  const u32 slot = cpu.regs.gpr[1] + shape_frame::scratch;
  // Truncates toward zero: 2.7 gives 2 and -0.5 gives 0. The integer is in the low half of the
  // double, at offset 4 in big-endian memory.
  store_f64(cpu, slot, ppc::fctiwz(w));
  return i32(word(cpu, slot + 4));
}

template <u32 Fetcher, u32 K>
void fetch(Cpu& cpu, u32 set, u32 s, u32 p, u32 dst) {
  // K tells apart the four fetch sites of drawShapeAnim: 0 and 1 in the interpolating pass, 2 and
  // 3 in the weighted one.
  set_args(cpu, {set, s, p, dst});
  call_guest_at_bl_or_last<at::drawShapeAnim, Fetcher, K>(cpu);
}

// How a blend pass writes its buffer: the global holding the buffer (read
// again for each store), bytes per element and components.
struct BlendTarget {
  u32 buffer;
  u32 stride;
  u32 components;
};

// Interpolating pass: element p = t * (upper - lower) + lower, the two
// shapes fetched into the frame slots first.
template <u32 Fetcher>
void interpolate_pass(Cpu& cpu, const BlendTarget& out, u32 set, u32 low, u32 upper, i32 count, u32 lower_slot,
                      u32 upper_slot, f64 t) {
  for (i32 p = 0; p < count; ++p) {
    fetch<Fetcher, 0>(cpu, set, low, u32(p), lower_slot);
    fetch<Fetcher, 1>(cpu, set, upper, u32(p), upper_slot);
    for (u32 c = 0; c < out.components; ++c) {
      const f64 a = f32_at(cpu, lower_slot + 4 * c);
      // With lower 2, upper 6 and t = 0.25 the result is 0.25 * 4 + 2 = 3. The subtraction rounds
      // to single before the fused multiply-add, so rewriting the formula could change the last
      // bit.
      const f64 value = ppc::fmadds(t, ppc::fsubs(f32_at(cpu, upper_slot + 4 * c), a), a);
      store_f32(cpu, word(cpu, out.buffer) + out.stride * u32(p) + 4 * c, value);
    }
  }
}

// Weighted pass: element p = shape 0, fetched straight into the buffer,
// plus each further shape k + 1 times weight k (floored at lo), added in
// place with fmadds; the weight is frA or frC as the guest orders them.
template <u32 Fetcher>
void weighted_pass(Cpu& cpu, const BlendTarget& out, u32 set, i32 count, i32 shapes, u32 table, f64 lo, u32 slot,
                   bool weight_first) {
  for (i32 p = 0; p < count; ++p) {
    // Overwrites whatever an earlier polygon left in the shared buffer, so the sums below start
    // from this polygon's base shape.
    fetch<Fetcher, 2>(cpu, set, 0, u32(p), word(cpu, out.buffer) + out.stride * u32(p));
    // Weights 0 to shapes - 1 go with shapes 1 to shapes, so the set must supply index lists for
    // one shape more than it counts. These shapes act as offsets on the base: base 1, offset 4 and
    // weight 0.5 give 3.
    for (i32 k = 0; k < shapes; ++k) {
      f64 weight = f32_at(cpu, table + 4 * u32(k));
      // Only a lower limit; a weight above 1 is used as it is and exaggerates the shape.
      if (lo > weight) weight = lo;
      weight = ppc::frsp(weight);
      fetch<Fetcher, 3>(cpu, set, u32(k + 1), u32(p), slot);
      for (u32 c = 0; c < out.components; ++c) {
        const u32 at = word(cpu, out.buffer) + out.stride * u32(p) + 4 * c;
        const f64 q = f32_at(cpu, slot + 4 * c);
        store_f32(cpu, at,
                  weight_first ? ppc::fmadds(weight, q, f32_at(cpu, at)) : ppc::fmadds(q, weight, f32_at(cpu, at)));
      }
    }
  }
}

// Blends the shapes of the polygon's shape set into the two buffers
// (allocated on first use), then replays the display list from them.
void drawShapeAnim(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 272);
  // The save areas fill the frame's end: r22 to r31 take 40 bytes from 216, f30 is at 256, f31 at
  // 264, and 264 + 8 = 272. The restores at the end use the same offsets.
  save_fpr(cpu, 31, 264);
  save_fpr(cpu, 30, 256);
  save_gprs(cpu, 22, 216);
  const u32 sp = r.gpr[1];
  const u32 polygon = r.gpr[3];
  const u32 set = word(cpu, polygon + pobj::payload);
  // The normal layout lives in r24: its entry value stands when the set has
  // no normal descriptor.
  bool layout_set = false;
  u32 nine = r.gpr[24];

  // The vertex buffer is shared by all shape-set polygons and allocated once, at a fixed size. It
  // doesn't grow, so a set with more positions than kBufferEntries meets the assert below.
  if (word(cpu, at::vertex_buffer_size) == 0) {
    rt::write32(cpu, at::vertex_buffer_size, kBufferEntries);
    rt::write32(cpu, at::vertex_buffer,
                call_from<at::drawShapeAnim, at::TUL_MemAlloc, 0>(cpu, {word(cpu, at::vertex_buffer_size) * 12}));
  }
  if (word(cpu, at::vertex_buffer_size) < word(cpu, set + shape::position_count))
    call___assert(cpu, at::pobj_file, 1407, at::pobj_vertex_capacity_expression, 0);
  const u32 normal_format = word(cpu, set + shape::normal_format);
  // Allocated apart from the vertex buffer, when the first set with a normal descriptor is drawn.
  // Until then the buffer address passed to the replay can be 0, which is harmless as long as no
  // normals are asked for.
  if (normal_format != 0 && word(cpu, at::normal_buffer_size) == 0) {
    rt::write32(cpu, at::normal_buffer_size, kBufferEntries);
    rt::write32(cpu, at::normal_buffer,
                call_from<at::drawShapeAnim, at::TUL_MemAlloc, 1>(cpu, {word(cpu, at::normal_buffer_size) * 12}));
  }
  if (normal_format != 0) {
    if (attribute(cpu, normal_format) == vtx::kNormal) {
      if (word(cpu, at::normal_buffer_size) < word(cpu, set + shape::normal_count))
        call___assert(cpu, at::pobj_file, 1416, at::pobj_normal_capacity_expression, 1);
      nine = 0;
    } else {
      // A group needs three 12-byte entries, so 700 groups would need 2100 and fail against 2000.
      if (word(cpu, at::normal_buffer_size) < 3 * word(cpu, set + shape::normal_count))
        call___assert(cpu, at::pobj_file, 1419, at::pobj_nbt_capacity_expression, 2);
      nine = 1;
    }
    layout_set = true;
    r.gpr[24] = nine;
  }
  // Called only where the set counts normals. A set that counts normals but has no descriptor
  // would be using whatever r24 held on entry, and the check reports that case.
  const auto normal_layout = [&] {
    if (!layout_set) rt::check_unset_register(cpu);
    return nine;
  };
  const i32 positions = i32(word(cpu, set + shape::position_count));
  const i32 normals = i32(word(cpu, set + shape::normal_count));
  const i32 n = rt::read16(cpu, set + shape::shape_count);

  constexpr BlendTarget kVertices{at::vertex_buffer, 12, 3};
  constexpr BlendTarget kNormals{at::normal_buffer, 12, 3};
  constexpr BlendTarget kNbts{at::normal_buffer, 36, 9};
  // The two modes read the blend field differently: as one f32 here, as the address of a weight
  // table in the other branch. A set without the interpolate flag therefore needs the table that
  // loadShapeSetDesc builds.
  if (rt::read16(cpu, set + shape::flags) & shape::ShapeSetFlagInterpolate) {
    const f64 w = f32_at(cpu, set + shape::blend);
    // The whole part of the blend value selects the lower shape, limited to 0 through n - 1. With
    // n = 4, a value of 1.75 gives shape 1, and 5.2 gives shape 3.
    i32 low = truncate_in_slot(cpu, w);
    if (low < 0) low = 0;
    if (low < n - 1) {
      low = truncate_in_slot(cpu, w);
      if (low < 0) low = 0;
    } else {
      low = n - 1;
    }
    // The next shape, or the last one again at the end: lower shape 3 of 4 has upper shape 3. The
    // difference is then 0 and the result is that shape, whatever t is.
    const u32 upper = u32(low + 1 < n - 1 ? low + 1 : n - 1);
    // PowerPC's usual way to turn an integer into a double: the integer with its sign bit flipped
    // becomes the low word of a double with a fixed exponent, and subtracting the bias leaves its
    // value.
    const f64 whole =
        ppc::fsubs(magic_double(cpu, sp + shape_frame::scratch, u32(low) ^ 0x80000000u, WordOrder::low_first),
                   f64_at(cpu, at::shape_int_bias));
    const f64 f = ppc::fsubs(w, whole);
    const f64 lo = f64_at(cpu, at::shape_blend_lo);
    const f64 m = lo > f ? lo : f;
    // The fraction is kept between the two limits. For 1.75 it is 0.75; a value below the first or
    // past the last shape would otherwise give a fraction outside the range and extrapolate.
    const f64 t = ppc::frsp(m < f64_at(cpu, at::shape_blend_hi) ? (lo > f ? lo : f) : f64_at(cpu, at::shape_blend_hi));
    interpolate_pass<at::get_shape_vertex_xyz>(cpu, kVertices, set, u32(low), upper, positions,
                                               sp + shape_frame::lower_vertex, sp + shape_frame::upper_vertex, t);
    if (normals != 0) {
      if (normal_layout() != 0)
        interpolate_pass<at::get_shape_nbt_xyz>(cpu, kNbts, set, u32(low), upper, normals, sp + shape_frame::lower_nbt,
                                                sp + shape_frame::upper_nbt, t);
      else
        interpolate_pass<at::get_shape_normal_xyz>(cpu, kNormals, set, u32(low), upper, normals,
                                                   sp + shape_frame::lower_normal, sp + shape_frame::upper_normal, t);
    }
  } else {
    const f64 lo = f64_at(cpu, at::shape_blend_lo);
    const u32 table = word(cpu, set + shape::blend);
    weighted_pass<at::get_shape_vertex_xyz>(cpu, kVertices, set, positions, n, table, lo,
                                            sp + shape_frame::weighted_vertex, false);
    if (normals != 0) {
      if (normal_layout() != 0)
        weighted_pass<at::get_shape_nbt_xyz>(cpu, kNbts, set, normals, n, table, lo, sp + shape_frame::weighted_nbt,
                                             true);
      else
        weighted_pass<at::get_shape_normal_xyz>(cpu, kNormals, set, normals, n, table, lo,
                                                sp + shape_frame::weighted_normal, false);
    }
  }
  // The replay reads the buffers just filled, so it must finish before another shape-set polygon
  // is blended into them.
  set_args(cpu, {polygon, word(cpu, at::vertex_buffer), word(cpu, at::normal_buffer)});
  call_guest_at_bl_or_last<at::drawShapeAnim, at::interpretShapeAnimDisplayList>(cpu);

  restore_gprs(cpu, 22, 216);
  restore_fpr(cpu, 31, 264);
  restore_fpr(cpu, 30, 256);
  leave_frame(cpu, 272);
  leave_block_port(cpu, entry_lr);
}

// Gives both entries the same object and mark, which is how a caller resets what the set-up
// functions believe to be loaded in GX.
void TUL_PObjClearMtxMark(Cpu& cpu) {
  const u32 obj = cpu.regs.gpr[3];
  const u32 mark = cpu.regs.gpr[4];
  rt::write32(cpu, at::mtx_mark + 0, obj);
  rt::write32(cpu, at::mtx_mark + 4, mark);
  rt::write32(cpu, at::mtx_mark + 8, obj);
  rt::write32(cpu, at::mtx_mark + 12, mark);
}

void TUL_PObjSetMtxMark(Cpu& cpu) {
  const u32 index = cpu.regs.gpr[3];
  // There are only two entries; a larger index is ignored so that the words after them aren't
  // overwritten.
  if (index > 1) return;
  rt::write32(cpu, at::mtx_mark + 8 * index, cpu.regs.gpr[4]);
  rt::write32(cpu, at::mtx_mark + 8 * index + 4, cpu.regs.gpr[5]);
}

// Entry `index` of the marks into the two words; 0 and 0 for an index past 1.
void read_mark(Cpu& cpu, u32 index, u32 object_out, u32 mark_out) {
  if (index < 2) {
    rt::write32(cpu, object_out, word(cpu, at::mtx_mark + 8 * index));
    rt::write32(cpu, mark_out, word(cpu, at::mtx_mark + 8 * index + 4));
  } else {
    rt::write32(cpu, object_out, 0);
    rt::write32(cpu, mark_out, 0);
  }
}

void TUL_PObjGetMtxMark(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 index = cpu.regs.gpr[3];
  const u32 object_out = cpu.regs.gpr[4];
  const u32 mark_out = cpu.regs.gpr[5];
  // Both results are written through guest addresses, so neither may be 0; an index past 1 isn't
  // an error and yields zeros.
  if (object_out == 0) call___assert(cpu, at::pobj_file, 1655, at::pobj_mark_object_expression, 0);
  if (mark_out == 0) call___assert(cpu, at::pobj_file, 1656, at::pobj_mark_expression, 1);
  read_mark(cpu, index, object_out, mark_out);
}

// A matrix loaded into the transform unit, counted (the caller's K-th load
// of its kind).
template <u32 Load, u32 K, u32... Extra>
void load_matrix(Cpu& cpu, u32 mtx, u32 id) {
  call<Load, K>(cpu, {mtx, id, Extra...});
  perf_stat_inc_12(cpu);
}

// The normal matrix of `source` (its inverse transpose, at inverse) loaded
// into slot `slot` when the current joint is lit, and as texture matrix
// `tex` when `want_tex`; K numbers the three calls among the caller's.
template <u32 K = rt::kSoleSite>
void load_normal_and_texture(Cpu& cpu, u32 joint, u32 source, u32 inverse, u32 slot, u32 tex, bool want_tex) {
  // Computed even for an unlit joint, because the texture matrix uses the same result.
  call<at::TUL_MtxInverseTranspose, K>(cpu, {source, inverse});
  if (word(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagLit)
    load_matrix<at::GXLoadNrmMtxImm, K>(cpu, inverse, slot);
  if (want_tex) load_matrix<at::GXLoadTexMtxImm, K, 0>(cpu, inverse, tex);
}

void SetupRigidModelMtx(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  // The arguments are still in the registers that TUL_PObjDisp set, passed through PObjSetupMtx.
  // They are read before the first call, which may overwrite them.
  const u32 pmtx = cpu.regs.gpr[5];
  const u32 mode = cpu.regs.gpr[6];
  const u32 sp = cpu.regs.gpr[1];
  const u32 joint = call<at::TUL_JObjGetCurrent>(cpu);
  read_mark(cpu, 0, sp + 8, sp + 12);
  // Both must match for slot 0 to be reused: the same joint and mark 1. SetupEnvelopeModelMtx
  // writes mark 2, so this test fails for the first rigid polygon after an envelope one.
  if (word(cpu, sp + 8) == joint && word(cpu, sp + 12) == 1) return;
  call<at::GXSetCurrentMtx>(cpu, {0});
  load_matrix<at::GXLoadPosMtxImm, rt::kSoleSite>(cpu, pmtx, 0);
  const u32 bits = jobj_mtx_mode<kBody>(cpu, joint, mode);
  // Bit 0 asks for the normal matrix. A mode with only higher bits ends here too, so the texture
  // matrix is loaded only along with bit 0.
  if (!(bits & 1)) return;
  // 0 is GX's first position and normal matrix, 30 its first texture matrix.
  load_normal_and_texture(cpu, joint, pmtx, sp + 0x20, 0, 30, bits >= 2);
}

// Whether the mark read into the locals lets the slot keep its matrix.
bool mark_keeps(Cpu& cpu, u32 sp, u32 object) { return word(cpu, sp + 8) == object || word(cpu, sp + 12) == 1; }

// Slot 0 for the current joint, slot 3 for the polygon's own joint; the
// normal and texture matrices of both go with either reload (the reload bits
// join the matrix mode in those tests).
void SetupSharedVtxModelMtx(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 216);
  const u32 p = cpu.regs.gpr[3];
  const u32 vmtx = cpu.regs.gpr[4];
  const u32 pmtx = cpu.regs.gpr[5];
  const u32 mode = cpu.regs.gpr[6];
  const u32 sp = cpu.regs.gpr[1];
  const u32 joint = call<at::TUL_JObjGetCurrent>(cpu);
  read_mark(cpu, 0, sp + 8, sp + 12);
  const u32 need0 = mark_keeps(cpu, sp, joint) ? 0 : 1;
  read_mark(cpu, 1, sp + 8, sp + 12);
  const u32 own = word(cpu, p + pobj::payload);
  const u32 need1 = mark_keeps(cpu, sp, own) ? 0 : 1;
  // Bit 0 says slot 0 is stale, bit 1 that slot 3 is. Either one leads to both slots being loaded
  // again below.
  const u32 reload = need0 | (need1 << 1);
  if (reload == 0) return;
  const u32 want = jobj_mtx_mode<kBody>(cpu, joint, mode) | reload;
  call<at::GXSetCurrentMtx>(cpu, {0});
  load_matrix<at::GXLoadPosMtxImm, 0>(cpu, pmtx, 0);
  if (want != 0) load_normal_and_texture<0>(cpu, joint, pmtx, sp + 0x84, 0, 30, (want & 6) != 0);
  // Must come before the concatenation, which reads the joint's matrix straight from its record
  // and would use an outdated one.
  jobj_setup_matrix_if_dirty<kBody>(cpu, word(cpu, p + pobj::payload));
  // View times the polygon's own joint, in slot 3, while slot 0 has the current joint's matrix
  // from pmtx. Vertices choose between them by matrix index. The three frame matrices at 0x24,
  // 0x54 and 0x84 are 48 bytes each and adjoin.
  call<at::PSMTXConcat>(cpu, {vmtx, word(cpu, p + pobj::payload) + tul_jobj::mtx, sp + 0x24});
  load_matrix<at::GXLoadPosMtxImm, 1>(cpu, sp + 0x24, 3);
  if (want != 0) load_normal_and_texture<1>(cpu, joint, sp + 0x24, sp + 0x54, 3, 33, (want & 6) != 0);
}

// An envelope's blended matrix: the weighted sum of each joint's world
// matrix times its inverse bind matrix, or one joint's matrix when its weight
// reaches 1; gives the matrix and the number of entries blended.
std::pair<u32, u32> envelope_matrix(Cpu& cpu, u32 first, u32 node_mtx, u32 sp) {
  const u32 m = sp + 0x28;
  const u32 a = sp + 0x58;
  const f64 w = f32_at(cpu, first + env::weight);
  if (w >= ppc::fsubs(1.0, ppc::single_to_double(0x2EDBE6FF))) {
    const u32 j = word(cpu, first + env::joint);
    jobj_setup_matrix_if_dirty<kBody, 0>(cpu, j);
    // No copy: the result points into the joint's own record, so the caller may read it but must
    // not write to it. The count is 0 on this short path, as nothing was blended.
    if (node_mtx == 0) return {j + tul_jobj::mtx, 0};
    call<at::PSMTXConcat, 0>(cpu, {j + tul_jobj::mtx, word(cpu, j + tul_jobj::envelope_mtx), a});
    return {a, 0};
  }
  // Twelve words are one 3x4 matrix. The loop below only adds, so leftovers of the previous
  // envelope would otherwise end up in this one.
  for (u32 i = 12; i-- > 0;) rt::write32(cpu, a + 4 * i, 0);
  u32 count = 0;
  for (u32 e = first; e != 0; e = word(cpu, e + env::next), ++count) {
    if (word(cpu, e + env::joint) == 0) call___assert(cpu, at::pobj_file, 1892, at::pobj_blend_joint_expression, 1);
    const u32 j = word(cpu, e + env::joint);
    jobj_setup_matrix_if_dirty<kBody, 1>(cpu, j);
    if (j + tul_jobj::mtx == 0) call___assert(cpu, at::pobj_file, 1895, at::pobj_blend_mtx_expression, 2);
    if (word(cpu, j + tul_jobj::envelope_mtx) == 0)
      call___assert(cpu, at::pobj_file, 1896, at::pobj_blend_envelope_mtx_expression, 3);
    call<at::PSMTXConcat, 1>(cpu, {j + tul_jobj::mtx, word(cpu, j + tul_jobj::envelope_mtx), m});
    // Adds weight times m to the sum in place. Weights 0.25 and 0.75 give 0.25 * M1 + 0.75 * M2;
    // they aren't normalised, so they have to add up to 1 in the data.
    call_f1<at::TUL_MtxScaledAdd>(cpu, ppc::frsp(f32_at(cpu, e + env::weight)), {m, a, a});
  }
  return {a, count};
}

// Each of the first ten envelopes into slot 3n: view x blend (x node matrix).
void SetupEnvelopeModelMtx(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 256);
  const u32 p = cpu.regs.gpr[3];
  const u32 vmtx = cpu.regs.gpr[4];
  const u32 mode = cpu.regs.gpr[6];
  const u32 sp = cpu.regs.gpr[1];
  // The same two frame matrices envelope_matrix uses, so its result may be a itself, and m is free
  // again once it returns.
  const u32 m = sp + 0x28;
  const u32 a = sp + 0x58;
  const u32 joint = call<at::TUL_JObjGetCurrent>(cpu);
  // The envelopes take over slots from 0 upward, so both marks are made invalid, with object 0 and
  // mark 2. Otherwise a later rigid or shared-vertex polygon could keep a matrix that is no longer
  // there.
  rt::write32(cpu, at::mtx_mark + 0, 0);
  rt::write32(cpu, at::mtx_mark + 4, 2);
  rt::write32(cpu, at::mtx_mark + 8, 0);
  rt::write32(cpu, at::mtx_mark + 12, 2);
  const u32 bits = jobj_mtx_mode<kBody>(cpu, joint, mode);
  const u32 node_mtx = call<at::_TUL_mkEnvelopeModelNodeMtx>(cpu, {joint, sp + 0x88});
  u32 n = 0;
  // GX has ten position matrices, in slots 0, 3, up to 27; slot 30 is already a texture matrix.
  // Envelopes past the tenth are left out.
  for (u32 node = word(cpu, p + pobj::payload); node != 0 && n < 10; node = word(cpu, node + tul_slist::next), ++n) {
    const u32 first = word(cpu, node + tul_slist::data);
    const u32 slot = call<at::TUL_Index2PosNrmMtx>(cpu, {n});
    if (first == 0) call___assert(cpu, at::pobj_file, 1872, at::pobj_entry_alloc_expression, 0);
    const auto [v, count] = envelope_matrix(cpu, first, node_mtx, sp);
    call<at::TUL_PerfCountEnvelopeBlending>(cpu, {count});
    // With a node matrix, envelope_matrix has returned a on either path, so this product is formed
    // in place, and the joint's own matrix isn't touched.
    if (node_mtx != 0) call<at::PSMTXConcat, 2>(cpu, {v, node_mtx, a});
    call<at::PSMTXConcat, 3>(cpu, {vmtx, node_mtx != 0 ? a : v, m});
    load_matrix<at::GXLoadPosMtxImm, rt::kSoleSite>(cpu, m, slot);
    if (bits & 1) {
      // Reuses a, which is no longer needed now that the full product is in m and loaded.
      call<at::TUL_MtxInverseTranspose>(cpu, {m, a});
      if (word(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagLit)
        load_matrix<at::GXLoadNrmMtxImm, rt::kSoleSite>(cpu, a, slot);
      if (bits >= 2) load_matrix<at::GXLoadTexMtxImm, rt::kSoleSite, 0>(cpu, a, call<at::TUL_Index2TexMtx>(cpu, {n}));
    }
  }
}

void PObjSetupMtx(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 p = cpu.regs.gpr[3];
  // The calls below pass no arguments: r3 to r6 still hold those of TUL_PObjDisp. Anything added
  // before them must leave these registers alone.
  switch (kind(cpu, p)) {
    case pobj::PObjKindShapeSet: call<at::SetupRigidModelMtx, 0>(cpu); break;
    case pobj::PObjKindEnvelope: call<at::SetupEnvelopeModelMtx>(cpu); break;
    case pobj::PObjKindRigid:
      // A joint bound by TUL_PObjResolveRefsAll means the vertices are shared between it and the
      // current joint. Without one, the current joint's matrix is enough.
      if (word(cpu, p + pobj::payload) != 0)
        call<at::SetupSharedVtxModelMtx>(cpu);
      else
        call<at::SetupRigidModelMtx, 1>(cpu);
      break;
    default: break;
  }
}

// The display slot: cull mode, the class's matrix set-up, then the vertex
// state and display list, or the shape blend for a shape-set polygon.
void TUL_PObjDisp(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 p = cpu.regs.gpr[3];
  const u32 vmtx = cpu.regs.gpr[4];
  const u32 pmtx = cpu.regs.gpr[5];
  const u32 mode = cpu.regs.gpr[6];
  const u32 cull = rt::read16(cpu, p + pobj::flags) & pobj::PObjFlagCull;
  // Both cull bits set means neither side is visible, so nothing is sent to GX at all.
  if (cull == pobj::PObjFlagCull) return;
  call_from<at::TUL_PObjDisp, at::TUL_StateSetCullMode>(cpu, {cull == 0x8000 ? 2u : cull == 0x4000 ? 1u : 0u});
  // The arguments are set again because the cull-mode call may have changed the registers, and the
  // set-up slot passes them on as they stand.
  set_args(cpu, {p, vmtx, pmtx, mode});
  // Slot 0x40 is the matrix set-up, PObjSetupMtx unless a derived class replaces it. It has to run
  // before the vertices are sent, since they are transformed by the matrices loaded at that time.
  call_slot(cpu, p, 0x40);
  if (kind(cpu, p) == pobj::PObjKindShapeSet) {
    call_from<at::TUL_PObjDisp, at::setupShapeAnimArrayDesc>(cpu, {word(cpu, p + pobj::vtxdesc)});
    call_from<at::TUL_PObjDisp, at::setupShapeAnimVtxDesc>(cpu, {p});
    if (word(cpu, p + pobj::payload) == 0) call___assert(cpu, at::pobj_file, 1969, at::pobj_draw_shape_expression);
    call_from<at::TUL_PObjDisp, at::drawShapeAnim>(cpu, {p});
  } else {
    call_from<at::TUL_PObjDisp, at::setupArrayDesc>(cpu, {word(cpu, p + pobj::vtxdesc)});
    call_from<at::TUL_PObjDisp, at::setupVtxDesc>(cpu, {p});
    call_from<at::TUL_PObjDisp, at::GXCallDisplayList>(
        cpu, {word(cpu, p + pobj::display), rt::read16(cpu, p + pobj::display_size) * 32u});
  }
}

// The release slot: what the payload owns, then the parent class's release.
void PObjRelease(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 p = cpu.regs.gpr[3];
  switch (kind(cpu, p)) {
    case pobj::PObjKindShapeSet: {
      const u32 set = shape_set(cpu, p);
      if (set == 0) break;
      // Without this flag the field holds an f32, whose bits must not be freed as an address.
      if (rt::read16(cpu, set + shape::flags) & shape::ShapeSetFlagBlendTable)
        call<at::TUL_Free>(cpu, {word(cpu, set + shape::blend)});
      call<at::TUL_AObjRemove>(cpu, {word(cpu, set + shape::aobj)});
      call<at::tulFreeMemPiece, 0>(cpu, {set, shape::kSize});
      break;
    }
    case pobj::PObjKindEnvelope:
      for (u32 node = word(cpu, p + pobj::payload); node != 0;) {
        for (u32 e = word(cpu, node + tul_slist::data); e != 0;) {
          // The link is read before the entry is freed, since its memory may be reused afterwards.
          const u32 following = word(cpu, e + env::next);
          // Returns the reference that resolveEnvelope took, so each binding is matched by one
          // release.
          call<at::TUL_JObjUnrefThis, 0>(cpu, {word(cpu, e + env::joint)});
          call<at::tulFreeMemPiece, 1>(cpu, {e, env::kSize});
          e = following;
        }
        // The removal returns the next node, which takes the place of reading a link from a node
        // that is gone.
        node = call<at::TUL_SListRemove>(cpu, {node});
      }
      break;
    case pobj::PObjKindRigid: call<at::TUL_JObjUnrefThis, 1>(cpu, {word(cpu, p + pobj::payload)}); break;
    default: break;
  }
  // The calls above may have changed r3, and the parent's release expects the object there. It
  // goes last because the payload is read from the object before that.
  cpu.regs.gpr[3] = p;
  call_parent_slot(cpu, info::release);
}

void PObjAmnesia(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 cls = cpu.regs.gpr[3];
  // If the class being forgotten is the preset one, TUL_PObjAlloc has to stop creating objects
  // from it.
  if (cls == word(cpu, at::default_class)) rt::write32(cpu, at::default_class, 0);
  // Only for tulPObj itself, whose globals these are. The buffers are forgotten and not freed;
  // their sizes of 0 make drawShapeAnim allocate new ones at the next use.
  if (cls == at::tulPObj)
    for (const u32 global : {at::vertex_buffer, at::vertex_buffer_size, at::normal_buffer, at::normal_buffer_size,
                             at::prev_vtxdesclist_array, at::prev_vtxdesc})
      rt::write32(cpu, global, 0);
  cpu.regs.gpr[3] = cls;
  call_parent_slot(cpu, info::amnesia);
}

void PObjInfoInit(Cpu& cpu) {
  // The class is set up first, with tulClass as its parent, and this unit's slots are written over
  // it afterwards.
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call<at::tulInitClassInfo>(
      cpu, {at::tulPObj, at::tulClass, at::pobj_library_name, at::pobj_class_name, kRecordSize, pobj::kSize});
  rt::write32(cpu, at::tulPObj + info::release, at::PObjRelease);
  rt::write32(cpu, at::tulPObj + info::amnesia, at::PObjAmnesia);
  // The slots hold guest addresses and not C++ pointers. They are called at 0x40 by TUL_PObjDisp
  // and at 0x44 by TUL_PObjLoadDesc, so these offsets have to agree with those calls.
  rt::write32(cpu, at::tulPObj + 0x3C, at::TUL_PObjDisp);
  rt::write32(cpu, at::tulPObj + 0x40, at::PObjSetupMtx);
  rt::write32(cpu, at::tulPObj + 0x44, at::PObjLoad);
}

// Pairs each guest address with its C++ function and says whether a result is left in r3.
// TUL_PObjRemoveAll has no function of its own here and uses the shared TUL_DObjRemoveAll.
constexpr Port kPorts[] = {
    {at::TUL_PObjGetFlags, TUL_PObjGetFlags, rt::return_kind::r3},
    {at::TUL_PObjRemoveAnimAllByFlags, TUL_PObjRemoveAnimAllByFlags, rt::return_kind::none},
    {at::TUL_PObjAddAnimAll, TUL_PObjAddAnimAll, rt::return_kind::none},
    {at::TUL_PObjReqAnimAllByFlags, TUL_PObjReqAnimAllByFlags, rt::return_kind::none},
    {at::PObjUpdateFunc, PObjUpdateFunc, rt::return_kind::none},
    {at::TUL_PObjAnimAll, TUL_PObjAnimAll, rt::return_kind::none},
    {at::loadEnvelopeDesc, loadEnvelopeDesc, rt::return_kind::r3},
    {at::loadShapeSetDesc, loadShapeSetDesc, rt::return_kind::r3},
    {at::PObjLoad, PObjLoad, rt::return_kind::r3},
    {at::TUL_PObjLoadDesc, TUL_PObjLoadDesc, rt::return_kind::r3},
    {at::TUL_PObjRemoveAll, game::TUL_DObjRemoveAll, rt::return_kind::none},
    {at::TUL_PObjSetDefaultClass, TUL_PObjSetDefaultClass, rt::return_kind::none},
    {at::TUL_PObjAlloc, TUL_PObjAlloc, rt::return_kind::r3},
    {at::resolveEnvelope, resolveEnvelope, rt::return_kind::none},
    {at::TUL_PObjResolveRefsAll, TUL_PObjResolveRefsAll, rt::return_kind::none},
    {at::TUL_ClearVtxDesc, TUL_ClearVtxDesc, rt::return_kind::none},
    {at::setupArrayDesc, setupArrayDesc, rt::return_kind::none},
    {at::setupVtxDesc, setupVtxDesc, rt::return_kind::none},
    {at::setupShapeAnimArrayDesc, setupShapeAnimArrayDesc, rt::return_kind::none},
    {at::setupShapeAnimVtxDesc, setupShapeAnimVtxDesc, rt::return_kind::none},
    {at::get_shape_vertex_xyz, get_shape_vertex_xyz, rt::return_kind::none},
    {at::get_shape_normal_xyz, get_shape_normal_xyz, rt::return_kind::none},
    {at::get_shape_nbt_xyz, get_shape_nbt_xyz, rt::return_kind::none},
    {at::interpretShapeAnimDisplayList, interpretShapeAnimDisplayList, rt::return_kind::none},
    {at::drawShapeAnim, drawShapeAnim, rt::return_kind::none},
    {at::TUL_PObjClearMtxMark, TUL_PObjClearMtxMark, rt::return_kind::none},
    {at::TUL_PObjSetMtxMark, TUL_PObjSetMtxMark, rt::return_kind::none},
    {at::TUL_PObjGetMtxMark, TUL_PObjGetMtxMark, rt::return_kind::none},
    {at::SetupRigidModelMtx, SetupRigidModelMtx, rt::return_kind::none},
    {at::SetupSharedVtxModelMtx, SetupSharedVtxModelMtx, rt::return_kind::none},
    {at::SetupEnvelopeModelMtx, SetupEnvelopeModelMtx, rt::return_kind::none},
    {at::PObjSetupMtx, PObjSetupMtx, rt::return_kind::none},
    {at::TUL_PObjDisp, TUL_PObjDisp, rt::return_kind::none},
    {at::PObjRelease, PObjRelease, rt::return_kind::none},
    {at::PObjAmnesia, PObjAmnesia, rt::return_kind::none},
    {at::PObjInfoInit, PObjInfoInit, rt::return_kind::none},
};
// The entries must be in rising address order; a new one put in the wrong place stops the build
// here.
static_assert(ascending(kPorts));

}  // namespace

// The unit's only function outside the unnamed namespace. Until it has run, the addresses in
// kPorts aren't tied to the functions above.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_pobj
