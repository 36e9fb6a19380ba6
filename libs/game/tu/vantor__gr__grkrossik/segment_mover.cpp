// The segment mover, block by block: both segments of a pair move by the
// frame's displacement; and the publisher that hands the frame's speed to
// the background layer.
#include "game/block.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__gr__grkrossik/krossik_steps.h"
#include "game/tu/vantor__gr__grkrossik/ports.h"
#include "ppc/fp_arith.h"
#include "rt/call.h"

namespace korv::game::tu::u_vantor_gr_grkrossik {

namespace {

// Shifts the two course segments named by a pair of s16 ids along y, and stores the frame's speed
// in map object 8's record. The mover runs as a state machine over guest code addresses:
// element_block does the work of one block and returns the address of the next, and the loop in
// grKrossik_801F96E0 follows these to the epilogue. Blocks hand values on in guest registers,
// among them r29 for the pair, r31 for the GObj and then its joint, and f31 for the displacement.
// stageGObj9_GObjProc gives the mover the negated speed and the publisher the plain one.
constexpr u32 kFrame = 48;

// The blocks of one element of the pair: the second element's code is the
// first's moved down, its first blocks by 0xC0 and the rest by 0xBC.
struct ElementBlocks {
  u32 slot;  // offset of the id in the pair
  u32 test, get, got, assert_gobj, joint, assert_joint, recheck, assert_set, add;
  u32 null_test, eq_test, assert_mark, mark, mark_dirty, mark_dirty_set, mark_test, mark_call;
  u32 next;  // the block after this element
  u32 gobj_line, joint_line;
};

constexpr u32 kEpilogue = 0x801F9888;

// shift_a covers get to joint and shift_b covers assert_joint to mark_call, because the joint
// block takes 0x10 bytes in the first element but 0x0C in the second. The second mark_call is thus
// 0x801F97C4 + 0xBC = 0x801F9880.
constexpr ElementBlocks element(u32 slot, u32 shift_a, u32 shift_b, u32 test, u32 next, u32 gobj_line) {
  return {slot,
          test,
          0x801F9718 + shift_a,
          0x801F971C + shift_a,
          0x801F9724 + shift_a,
          0x801F9734 + shift_a,
          0x801F9744 + shift_b,
          0x801F9754 + shift_b,
          0x801F975C + shift_b,
          0x801F976C + shift_b,
          0x801F9784 + shift_b,
          0x801F978C + shift_b,
          0x801F9790 + shift_b,
          0x801F97A0 + shift_b,
          0x801F97B0 + shift_b,
          0x801F97B8 + shift_b,
          0x801F97BC + shift_b,
          0x801F97C4 + shift_b,
          next,
          gobj_line,
          gobj_line + 1};
}

constexpr ElementBlocks kElements[2] = {element(0, 0, 0, 0x801F96E0, 0x801F97CC, 2629),
                                        element(2, 0xC0, 0xBC, 0x801F97CC, kEpilogue, 2635)};

// The next block doubles as the guest return address, so the call comes back where the loop goes
// on.
u32 call_to(Cpu& cpu, u32 target, u32 next, std::initializer_list<u32> args) {
  set_args(cpu, args);
  rt::call_guest(cpu, target, next);
  return next;
}

// One block of an element's code at `pc`; gives the next block, or 0 when
// `pc` is none of them.
u32 element_block(Cpu& cpu, const ElementBlocks& e, u32 pc) {
  rt::Regs& r = cpu.regs;
  const u32 joint = r.gpr[31];
  if (pc == e.test) {
    const i32 id = s16_at(cpu, r.gpr[29] + e.slot);
    r.gpr[3] = u32(id);
    ppc::cmpw(r, 0, u32(id), 0xFFFFFFFF);
    return id == -1 ? e.next : e.get;
  }
  if (pc == e.get) return call_to(cpu, at::Ground_GetMapGObj, e.got, {r.gpr[3]});
  if (pc == e.got) {
    r.gpr[31] = r.gpr[3];
    return r.gpr[31] == 0 ? e.assert_gobj : e.joint;
  }
  if (pc == e.assert_gobj)
    return call_to(cpu, at::__assert, e.joint, {r.gpr[30] + 0x690, e.gobj_line, at::lbl_804D4728});
  if (pc == e.joint) {
    // r31 changes here from the GObj to its joint, so the local `joint`, read on entry, is the
    // joint only in the blocks that follow.
    r.gpr[31] = gobj_object(cpu, r.gpr[31]);
    return r.gpr[31] == 0 ? e.assert_joint : e.recheck;
  }
  if (pc == e.assert_joint)
    return call_to(cpu, at::__assert, e.recheck, {at::lbl_803E46F8, e.joint_line, at::lbl_804D4718});
  if (pc == e.recheck) return joint == 0 ? e.assert_set : e.add;
  if (pc == e.assert_set) return call_to(cpu, at::__assert, e.add, {at::lbl_804D4720, 1114, at::lbl_804D4718});
  if (pc == e.add) {
    const u32 y = joint + tul_jobj::translate + 4;
    set_fpr(r, 0, ppc::fadds(f32_at(cpu, y), r.fpr[31].ps0));
    store_f32(cpu, y, r.fpr[0].ps0);
    r.gpr[0] = rt::read32(cpu, joint + tul_jobj::flags);
    // With this flag set the element ends with the move alone, and its matrix is not marked.
    return (r.gpr[0] & 0x02000000) != 0 ? e.next : e.null_test;
  }
  if (pc == e.null_test) {
    ppc::cmplw(r, 0, joint, 0);
    return joint == 0 ? e.next : e.eq_test;
  }
  // Tests the EQ bit of cr0 left by the compare in null_test, so nothing between the two blocks
  // may change cr.
  if (pc == e.eq_test) return (r.cr & 0x20000000) != 0 ? e.assert_mark : e.mark;
  if (pc == e.assert_mark) return call_to(cpu, at::__assert, e.mark, {at::lbl_804D4720, 564, at::lbl_804D4718});
  if (pc == e.mark) {
    r.gpr[0] = rt::read32(cpu, joint + tul_jobj::flags);
    // r3 becomes 1, which skips the marking call, only when 0x00800000 is clear and the matrix is
    // already dirty. With 0x00800000 set the call is made even on a dirty matrix.
    r.gpr[3] = 0;
    return (r.gpr[0] & 0x00800000) != 0 ? e.mark_test : e.mark_dirty;
  }
  if (pc == e.mark_dirty) return (r.gpr[0] & tul_jobj::JObjFlagMtxDirty) != 0 ? e.mark_dirty_set : e.mark_test;
  if (pc == e.mark_dirty_set) {
    r.gpr[3] = 1;
    return e.mark_test;
  }
  if (pc == e.mark_test) return r.gpr[3] == 0 ? e.mark_call : e.next;
  // The marking's call is the element's last instruction.
  if (pc == e.mark_call) return call_to(cpu, at::TUL_JObjSetMtxDirtySub, e.next, {joint});
  return 0;
}

}  // namespace

void grKrossik_801F96E0(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, kFrame);
  save_fpr(cpu, 31, 40);
  save_gpr(cpu, 31, 36);
  r.gpr[4] = 0x803E0000;
  // f1 is volatile across guest calls while f31 is preserved, so the displacement lasts until the
  // second element.
  r.fpr[31] = r.fpr[1];
  save_gpr(cpu, 30, 32);
  r.gpr[30] = r.gpr[4] + 0x4068;
  save_gpr(cpu, 29, 28);
  r.gpr[29] = r.gpr[3];
  u32 pc = at::grKrossik_801F96E0;
  while (pc != kEpilogue) {
    u32 next = element_block(cpu, kElements[0], pc);
    // A 0 from the first element only means that the address may belong to the second, as
    // 0x801F97CC does; a 0 from both is an unknown block.
    if (next == 0) next = element_block(cpu, kElements[1], pc);
    if (next == 0) no_block("grKrossik_801F96E0", pc);
    pc = next;
  }
  restore_gpr(cpu, 0, kFrame + 4);
  restore_fpr(cpu, 31, 40);
  restore_gpr(cpu, 31, 36);
  restore_gpr(cpu, 30, 32);
  restore_gpr(cpu, 29, 28);
  r.gpr[1] += kFrame;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

void grKrossik_801F9668(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Read before the lookup, since a guest call may overwrite f1.
  const f64 speed = cpu.regs.fpr[1].ps0;
  const u32 g = call_from<kBody, at::Ground_GetMapGObj>(cpu, {8});
  if (g == 0) call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E46F8, 2615, at::lbl_804D4734});
  const u32 gp = gobj_user_data(cpu, g);
  if (gp == 0) call_from<kBody, at::__assert, 1>(cpu, {at::lbl_803E46F8, 2616, at::lbl_804D473C});
  store_f32(cpu, gp + background::scroll_speed, speed);
}

}  // namespace korv::game::tu::u_vantor_gr_grkrossik
