// Display objects: a material with its chain of polygon objects, loaded from
// data-file descriptions, flagged for their render passes, animated through
// their material and polygons, and drawn through the material's and the
// polygons' class slots.
#include "game/port.h"
#include "game/records/class_info.h"
#include "game/records/tul_dobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/display_object_ports.h"
#include "game/shared/float_argument.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_tulcore_baselib_dobj {
namespace {

namespace at {
// Guest addresses, first of functions and then of data. The same constant serves as the caller or
// callee argument of call_from, as the key of a port in kPorts, and as the value written into a
// class slot in DObjInfoInit, so changing one here affects all of these uses.
constexpr u32 TUL_DObjSetCurrent = 0x8035DD98;
constexpr u32 TUL_DObjGetFlags = 0x8035DDA0;
constexpr u32 TUL_DObjSetFlags = 0x8035DDB8;
constexpr u32 TUL_DObjClearFlags = 0x8035DDD0;
constexpr u32 TUL_DObjModifyFlags = 0x8035DDE8;
constexpr u32 TUL_DObjRemoveAnimAllByFlags = 0x8035DE08;
constexpr u32 TUL_DObjAddAnimAll = 0x8035DEA0;
constexpr u32 TUL_DObjReqAnimAllByFlags = 0x8035DF58;
constexpr u32 TUL_DObjReqAnimAll = 0x8035DFD8;
constexpr u32 TUL_DObjAnimAll = 0x8035E04C;
constexpr u32 DObjLoad = 0x8035E0A4;
constexpr u32 TUL_DObjLoadDesc = 0x8035E1B4;
constexpr u32 TUL_DObjRemoveAll = 0x8035E24C;
constexpr u32 TUL_DObjAlloc = 0x8035E2C0;
constexpr u32 TUL_DObjResolveRefsAll = 0x8035E31C;
constexpr u32 TUL_DObjDisp = 0x8035E388;
constexpr u32 DObjRelease = 0x8035E440;
constexpr u32 DObjAmnesia = 0x8035E49C;
constexpr u32 DObjInfoInit = 0x8035E4E4;
constexpr u32 TUL_MObjSetCurrent = 0x80362D30;
constexpr u32 TUL_MObjRemoveAnimByFlags = 0x80362D68;
constexpr u32 TUL_MObjAddAnim = 0x80362DC8;
constexpr u32 TUL_MObjReqAnimByFlags = 0x80362E30;
constexpr u32 TUL_MObjAnim = 0x803630FC;
constexpr u32 TUL_MObjLoadDesc = 0x803631E4;
constexpr u32 TUL_MObjRemove = 0x80363C50;
constexpr u32 TUL_AObjRemove = 0x803644CC;
constexpr u32 TUL_PObjRemoveAnimAllByFlags = 0x8036B8E8;
constexpr u32 TUL_PObjAddAnimAll = 0x8036B978;
constexpr u32 TUL_PObjReqAnimAllByFlags = 0x8036BA6C;
constexpr u32 TUL_PObjAnimAll = 0x8036BB40;
constexpr u32 TUL_PObjLoadDesc = 0x8036BE64;
constexpr u32 TUL_PObjRemoveAll = 0x8036BEFC;
constexpr u32 TUL_PObjResolveRefsAll = 0x8036C124;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 tulInitClassInfo = 0x80381C18;
constexpr u32 tulNew = 0x80382344;
constexpr u32 tulSearchClassInfo = 0x80382814;
constexpr u32 TUL_Vozaz = 0x80388278;
constexpr u32 tulDObj = 0x80405450;
constexpr u32 dobj_render_mode_format = 0x80405494;
constexpr u32 dobj_render_mode_message = 0x80405454;
constexpr u32 dobj_library_name = 0x80405548;
constexpr u32 dobj_class_name = 0x80405560;
constexpr u32 dobj_alloc_expression = 0x80405564;
constexpr u32 tulClass = 0x80407590;
constexpr u32 dobj_file = 0x804D5C78;
// Word holding the class record that TUL_DObjAlloc instantiates. Zero selects tulDObj itself, and
// DObjAmnesia puts it back to zero.
constexpr u32 default_class = 0x804D75A0;
constexpr u32 current_dobj = 0x804D75A4;
}  // namespace at

namespace dobj = tul_dobj;
namespace desc = tul_dobj_desc;
namespace info = tul_class_info;

// The low eleven bits, which include kOwnAnim; TUL_DObjReqAnimAll passes it in place of a caller's
// mask.
constexpr u32 kAllKinds = 0x7FF;
// Mask bit that makes TUL_DObjRemoveAnimAllByFlags drop the display object's own animation. The
// polygons and the material receive the whole mask whether it is set or not.
constexpr u32 kOwnAnim = 0x2;
constexpr u32 kSkipMaterial = 0x04000000;  // render mode: the material is neither set up nor unset
// 68 is 0x44, so the load slot at 0x40 is the last word of the record. A further slot needs a
// larger size here.
constexpr u32 kRecordSize = 68;

// Reads the word at a byte offset with no null test, so callers check pointers that may be zero
// first.
u32 field(Cpu& cpu, u32 obj, u32 offset) { return rt::read32(cpu, obj + offset); }

// The function in `slot` of the class of the object at obj, called with the
// registers as set.
// The call through `slot` of obj's class; K numbers it among the caller's
// calls through a pointer.
template <u32 K = rt::kSoleSite>
void call_slot(Cpu& cpu, u32 obj, u32 slot) {
  // Two reads lead to the function: the object's first word is its class record, and the record's
  // word at `slot` is the guest address to call. The object must therefore be non-null.
  call_pointer_from<kBody, K>(cpu, field(cpu, field(cpu, obj, 0), slot));
}

void TUL_DObjSetCurrent(Cpu& cpu) { rt::write32(cpu, at::current_dobj, cpu.regs.gpr[3]); }

void TUL_DObjSetFlags(Cpu& cpu) {
  const u32 d = cpu.regs.gpr[3];
  // A null object is ignored, as in the clear and modify variants below.
  if (d != 0) rt::write32(cpu, d + dobj::flags, field(cpu, d, dobj::flags) | cpu.regs.gpr[4]);
}

void TUL_DObjClearFlags(Cpu& cpu) {
  const u32 d = cpu.regs.gpr[3];
  if (d != 0) rt::write32(cpu, d + dobj::flags, field(cpu, d, dobj::flags) & ~cpu.regs.gpr[4]);
}

void TUL_DObjModifyFlags(Cpu& cpu) {
  const u32 d = cpu.regs.gpr[3];
  const u32 mask = cpu.regs.gpr[5];
  // Only bits inside the mask change. With flags 0xE, value 0x5 and mask 0x3, the value gives 0x1,
  // the kept flags give 0xC and the result is 0xD; the value's bit 0x4 lies outside the mask and
  // is lost.
  if (d != 0) rt::write32(cpu, d + dobj::flags, (cpu.regs.gpr[4] & mask) | (field(cpu, d, dobj::flags) & ~mask));
}

void TUL_DObjRemoveAnimAllByFlags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Copied out of r4 because the calls in the loop load the argument registers anew.
  const u32 mask = cpu.regs.gpr[4];
  for (u32 d = cpu.regs.gpr[3]; d != 0; d = field(cpu, d, dobj::next)) {
    if (mask & kOwnAnim) {
      call_from<at::TUL_DObjRemoveAnimAllByFlags, at::TUL_AObjRemove>(cpu, {field(cpu, d, dobj::aobj)});
      // Zeroed straight after the removal so that the object keeps no pointer to the animation it
      // gave up.
      rt::write32(cpu, d + dobj::aobj, 0);
    }
    call_from<at::TUL_DObjRemoveAnimAllByFlags, at::TUL_PObjRemoveAnimAllByFlags>(cpu, {field(cpu, d, dobj::pobj), mask});
    call_from<at::TUL_DObjRemoveAnimAllByFlags, at::TUL_MObjRemoveAnimByFlags>(cpu, {field(cpu, d, dobj::mobj), mask});
  }
}

// Element i of each description list goes to display object i.
void TUL_DObjAddAnimAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  u32 d = cpu.regs.gpr[3];
  u32 material = cpu.regs.gpr[4];
  u32 shape = cpu.regs.gpr[5];
  // The display objects alone decide the length of the walk. A list that runs out supplies zero
  // from there on: with three objects and two material elements, the third object gets material 0.
  // Surplus elements are ignored.
  for (; d != 0; d = field(cpu, d, dobj::next)) {
    // The polygons take the word at 0x04 of the shape element, while the material call below takes
    // its list element itself. Both lists link through their first word.
    call_from<at::TUL_DObjAddAnimAll, at::TUL_PObjAddAnimAll>(
        cpu, {field(cpu, d, dobj::pobj), shape != 0 ? field(cpu, shape, 0x04) : 0});
    call_from<at::TUL_DObjAddAnimAll, at::TUL_MObjAddAnim>(cpu, {field(cpu, d, dobj::mobj), material});
    material = material != 0 ? field(cpu, material, 0x00) : 0;
    shape = shape != 0 ? field(cpu, shape, 0x00) : 0;
  }
}

// The request of each display object's polygons and material from the frame
// (rounded to single on entry).
template <u32 Caller>
void request_chain(Cpu& cpu, u32 d, u32 mask, f64 frame_number) {
  for (; d != 0; d = field(cpu, d, dobj::next)) {
    cpu.regs.fpr[1].ps0 = frame_number;
    call_from<Caller, at::TUL_PObjReqAnimAllByFlags>(cpu, {field(cpu, d, dobj::pobj), mask});
    // Loaded again because f1 is a volatile register, which the polygon request may have
    // overwritten.
    cpu.regs.fpr[1].ps0 = frame_number;
    call_from<Caller, at::TUL_MObjReqAnimByFlags>(cpu, {field(cpu, d, dobj::mobj), mask});
  }
}

void TUL_DObjReqAnimAllByFlags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  request_chain<at::TUL_DObjReqAnimAllByFlags>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4],
                                               float_argument(cpu.regs.fpr[1].ps0));
}

void TUL_DObjReqAnimAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // r4 is not an input here; the fixed mask takes its place.
  request_chain<at::TUL_DObjReqAnimAll>(cpu, cpu.regs.gpr[3], kAllKinds, float_argument(cpu.regs.fpr[1].ps0));
}

// The guest keeps the current object in r31 across the calls.
void TUL_DObjAnimAll(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Saved before the frame is set up, since the calls below change lr and leave_block_port needs
  // the value from entry.
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 24);
  // The caller's r31 goes into the last word of the 24-byte frame and is read back before the
  // frame is left. The loop in turn relies on the callees preserving r31, as the calling
  // convention requires.
  save_gpr(cpu, 31, 20);
  for (r.gpr[31] = r.gpr[3]; r.gpr[31] != 0; r.gpr[31] = field(cpu, r.gpr[31], dobj::next)) {
    call_from<at::TUL_DObjAnimAll, at::TUL_PObjAnimAll>(cpu, {field(cpu, r.gpr[31], dobj::pobj)});
    call_from<at::TUL_DObjAnimAll, at::TUL_MObjAnim>(cpu, {field(cpu, r.gpr[31], dobj::mobj)});
  }
  restore_gpr(cpu, 31, 20);
  leave_frame(cpu, 24);
  leave_block_port(cpu, entry_lr);
}

// The load slot: the rest of the chain first, then the material, the
// polygons and the pass bits from the material's render mode.
void DObjLoad(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 d = cpu.regs.gpr[3];
  const u32 description = cpu.regs.gpr[4];
  // TUL_DObjLoadDesc calls the load slot of the next object, which is this function for the plain
  // class, so the chain is built by recursion and its last object is filled in first. A null next
  // description returns zero and ends it. Guest stack use grows with the length of the chain.
  rt::write32(cpu, d + dobj::next,
              call_from<at::DObjLoad, at::TUL_DObjLoadDesc>(cpu, {field(cpu, description, desc::next)}));
  rt::write32(cpu, d + dobj::mobj,
              call_from<at::DObjLoad, at::TUL_MObjLoadDesc>(cpu, {field(cpu, description, desc::mobj)}));
  rt::write32(cpu, d + dobj::pobj,
              call_from<at::DObjLoad, at::TUL_PObjLoadDesc>(cpu, {field(cpu, description, desc::pobj)}));
  const u32 material = field(cpu, d, dobj::mobj);
  // Without a material there is no render mode to read, and the flags stay as they were.
  if (material != 0) {
    const u32 mode = field(cpu, material, 0x04);
    u32 pass = 0;
    // Bits 29 and 30 choose the pass: 0x40000000 gives 2, texture edge, and 0x60000000 gives 3,
    // translucent. 0x20000000 gives 1, which has no pass and goes to the report. Bit 31 is masked
    // off.
    switch ((mode >> 29) & 3) {
      case 0: pass = dobj::DObjFlagOpaque; break;
      case 2: pass = dobj::DObjFlagTextureEdge; break;
      case 3: pass = dobj::DObjFlagTranslucent; break;
      default:
        // OSReport takes variable arguments, and the calling convention has a flag telling such a
        // function whether floating-point registers carry any. Here none do.
        clear_float_args_flag(cpu);
        call_from<at::DObjLoad, at::OSReport>(cpu, {at::dobj_render_mode_format, mode});
        call_from<at::DObjLoad, at::TUL_Vozaz>(cpu, {at::dobj_file, 312, at::dobj_render_mode_message});
        cpu.regs.gpr[3] = 0;
        return;
    }
    // The old pass bits are cleared first so that just the chosen pass remains; the other flags
    // survive.
    rt::write32(cpu, d + dobj::flags, (field(cpu, d, dobj::flags) & ~dobj::DObjFlagPasses) | pass);
  }
  cpu.regs.gpr[3] = 0;
}

void TUL_DObjLoadDesc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 description = cpu.regs.gpr[3];
  // r3 still holds the null description, so the caller receives a null object.
  if (description == 0) return;
  u32 d = 0;
  const u32 name = field(cpu, description, desc::class_name);
  // A missing name and a name that the search does not find both give zero, and both lead to the
  // default class in TUL_DObjAlloc.
  const u32 cls = name != 0 ? call_from<at::TUL_DObjLoadDesc, at::tulSearchClassInfo>(cpu, {name}) : 0;
  if (cls != 0) {
    d = call_from<at::TUL_DObjLoadDesc, at::tulNew>(cpu, {cls});
    if (d == 0) call___assert(cpu, at::dobj_file, 378, at::dobj_alloc_expression);
  } else {
    d = call_from<at::TUL_DObjLoadDesc, at::TUL_DObjAlloc>(cpu);
  }
  cpu.regs.gpr[3] = d;
  cpu.regs.gpr[4] = description;
  // The slot is taken from the new object's own class, so a class found by name can load in its
  // own way; DObjInfoInit puts DObjLoad here for tulDObj.
  call_slot(cpu, d, 0x40);
  // The load slot leaves its own result in r3, so the object is put back as the return value.
  cpu.regs.gpr[3] = d;
}

void TUL_DObjAlloc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 preset = rt::read32(cpu, at::default_class);
  // The preset class is read on each allocation, so a change takes effect with the next object.
  const u32 d = call_from<at::TUL_DObjAlloc, at::tulNew>(cpu, {preset != 0 ? preset : at::tulDObj});
  if (d == 0) call___assert(cpu, at::dobj_file, 525, at::dobj_alloc_expression);
  cpu.regs.gpr[3] = d;
}

void TUL_DObjResolveRefsAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 d = cpu.regs.gpr[3];
  // Object and description are paired by position, which matches the order in which DObjLoad
  // linked the chain. The walk stops at the end of the shorter one.
  for (u32 description = cpu.regs.gpr[4]; description != 0 && d != 0;
       d = field(cpu, d, dobj::next), description = field(cpu, description, desc::next))
    call_from<at::TUL_DObjResolveRefsAll, at::TUL_PObjResolveRefsAll>(
        cpu, {field(cpu, d, dobj::pobj), field(cpu, description, desc::pobj)});
}

// The display slot: the material set up (unless the render mode skips it),
// each polygon's display slot with the joint display's two matrices, the
// material unset.
void TUL_DObjDisp(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 d = cpu.regs.gpr[3];
  const u32 vmtx = cpu.regs.gpr[4];
  const u32 pmtx = cpu.regs.gpr[5];
  const u32 mode = cpu.regs.gpr[6];
  // Made current even when the material's setup is skipped, and reset to null at the end on every
  // path.
  call_from<at::TUL_DObjDisp, at::TUL_MObjSetCurrent, 0>(cpu, {field(cpu, d, dobj::mobj)});
  if (!(mode & kSkipMaterial)) {
    // The material is used without a null test, so it may be null only when the mode carries
    // kSkipMaterial.
    const u32 m = field(cpu, d, dobj::mobj);
    set_args(cpu, {m, mode});
    call_slot<0>(cpu, m, 0x3C);
  }
  for (u32 p = field(cpu, d, dobj::pobj); p != 0; p = field(cpu, p, 0x04)) {
    // Loaded for every polygon, since the previous display call is free to change the argument
    // registers.
    set_args(cpu, {p, vmtx, pmtx, mode});
    call_slot<1>(cpu, p, 0x3C);
  }
  // Tests the same saved mode as the setup did, so each setup is matched by one unset.
  if (!(mode & kSkipMaterial)) {
    const u32 m = field(cpu, d, dobj::mobj);
    set_args(cpu, {m, mode});
    call_slot<2>(cpu, m, 0x4C);
  }
  call_from<at::TUL_DObjDisp, at::TUL_MObjSetCurrent, 1>(cpu, {0});
}

void DObjRelease(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 d = cpu.regs.gpr[3];
  // The parts go first, while the object's fields can still be read; the parent's release then
  // gets the object itself. The next object in the chain is not touched.
  call_from<at::DObjRelease, at::TUL_MObjRemove>(cpu, {field(cpu, d, dobj::mobj)});
  call_from<at::DObjRelease, at::TUL_PObjRemoveAll>(cpu, {field(cpu, d, dobj::pobj)});
  call_from<at::DObjRelease, at::TUL_AObjRemove>(cpu, {field(cpu, d, dobj::aobj)});
  cpu.regs.gpr[3] = d;
  // The parent comes from tulDObj's record and not from the object's class. For an object of a
  // derived class, the latter could lead back to this function.
  call_pointer_from<kBody>(cpu, field(cpu, field(cpu, at::tulDObj, info::parent), info::release));
}

void DObjAmnesia(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 record = cpu.regs.gpr[3];
  // When the record being forgotten is the preset one, TUL_DObjAlloc must stop using it and fall
  // back to tulDObj.
  if (record == rt::read32(cpu, at::default_class)) rt::write32(cpu, at::default_class, 0);
  cpu.regs.gpr[3] = record;
  call_pointer_from<kBody>(cpu, field(cpu, field(cpu, at::tulDObj, info::parent), info::amnesia));
}

void DObjInfoInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_from<at::DObjInfoInit, at::tulInitClassInfo>(
      cpu, {at::tulDObj, at::tulClass, at::dobj_library_name, at::dobj_class_name, kRecordSize, dobj::kSize});
  // Written after tulInitClassInfo, so these values replace whatever that call left in the slots.
  // They are guest addresses, which call_slot and the other pointer calls expect, not host
  // function pointers.
  rt::write32(cpu, at::tulDObj + info::release, at::DObjRelease);
  rt::write32(cpu, at::tulDObj + info::amnesia, at::DObjAmnesia);
  rt::write32(cpu, at::tulDObj + 0x3C, at::TUL_DObjDisp);
  rt::write32(cpu, at::tulDObj + 0x40, at::DObjLoad);
}

// Each entry ties a guest address to its host function and says whether r3 carries a result. The
// two entries qualified with game:: are implemented outside this namespace.
constexpr Port kPorts[] = {
    {at::TUL_DObjSetCurrent, TUL_DObjSetCurrent, rt::return_kind::none},
    {at::TUL_DObjGetFlags, game::TUL_DObjGetFlags, rt::return_kind::r3},
    {at::TUL_DObjSetFlags, TUL_DObjSetFlags, rt::return_kind::none},
    {at::TUL_DObjClearFlags, TUL_DObjClearFlags, rt::return_kind::none},
    {at::TUL_DObjModifyFlags, TUL_DObjModifyFlags, rt::return_kind::none},
    {at::TUL_DObjRemoveAnimAllByFlags, TUL_DObjRemoveAnimAllByFlags, rt::return_kind::none},
    {at::TUL_DObjAddAnimAll, TUL_DObjAddAnimAll, rt::return_kind::none},
    {at::TUL_DObjReqAnimAllByFlags, TUL_DObjReqAnimAllByFlags, rt::return_kind::none},
    {at::TUL_DObjReqAnimAll, TUL_DObjReqAnimAll, rt::return_kind::none},
    {at::TUL_DObjAnimAll, TUL_DObjAnimAll, rt::return_kind::none},
    {at::DObjLoad, DObjLoad, rt::return_kind::r3},
    {at::TUL_DObjLoadDesc, TUL_DObjLoadDesc, rt::return_kind::r3},
    {at::TUL_DObjRemoveAll, game::TUL_DObjRemoveAll, rt::return_kind::none},
    {at::TUL_DObjAlloc, TUL_DObjAlloc, rt::return_kind::r3},
    {at::TUL_DObjResolveRefsAll, TUL_DObjResolveRefsAll, rt::return_kind::none},
    {at::TUL_DObjDisp, TUL_DObjDisp, rt::return_kind::none},
    {at::DObjRelease, DObjRelease, rt::return_kind::none},
    {at::DObjAmnesia, DObjAmnesia, rt::return_kind::none},
    {at::DObjInfoInit, DObjInfoInit, rt::return_kind::none},
};
// The entries must stay in ascending address order; one added out of place stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_dobj
