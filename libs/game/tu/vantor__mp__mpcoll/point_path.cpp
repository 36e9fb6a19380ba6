// The point-path resolver.
#include "game/tu/vantor__mp__mpcoll/mpcoll_steps.h"

namespace korv::game::tu::u_vantor_mp_mpcoll {

// ---- Point-path resolver ----------------------------------------------------------

namespace {

// A line kind the point path can catch: its surface query and the return
// address after it, the contact, the axis its offset moves and the env bit.
struct PathCatch {
  u32 kind;
  u32 query;
  u32 query_return;
  u32 contact;
  bool vertical;
  u32 env_bit;
};
constexpr PathCatch kPathCatches[] = {
    {coll_line::kindFloor, at::mpLib_8004DD90_Floor, 0x80047028, cd::floor, true, kEnvFloor},
    {coll_line::kindCeiling, at::mpLib_8004E090_Ceiling, 0x80047098, cd::ceiling, true, kEnvCeiling},
    {coll_line::kindLeftWall, at::mpLib_8004E398_LeftWall, 0x80047108, cd::left_wall, false, 0x1},
    {coll_line::kindRightWall, at::mpLib_8004E684_RightWall, 0x80047178, cd::right_wall, false, 0x40},
};

}  // namespace

// Moves the record at r3 to where its path first meets a line. r3 returns 1 when a line was caught
// and 0 when the sweep met nothing or the surface query gave no line; in both of the latter cases
// position stays as it was.
void mpColl_80046F78(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 0x20);
  save_gpr(cpu, 31, 0x1C);
  r.gpr[31] = r.gpr[3];
  const u32 c = r.gpr[31];
  const u32 sp = r.gpr[1];
  const u32 line_slot = sp + 0x14, offset = sp + 0x10;
  const u32 hit = c + cd::contact_point;
  r.gpr[0] = rt::read32(cpu, sda_address(cpu, at::mpColl_804D64AC));
  r.gpr[3] = rt::read32(cpu, c + cd::update_stamp);
  // The record's stamp is compared with a global that mpColl_80041EE4 copies into it. A difference
  // selects the remapping check; both checks get the same path and arguments.
  const bool moved = r.gpr[3] != r.gpr[0];
  // The path runs from the origin of the substep to the current position, so both must be set
  // before the call.
  set_fpr(r, 1, f32_at(cpu, c + cd::substep_origin));
  set_fpr(r, 2, f32_at(cpu, c + cd::substep_origin + 4));
  set_fpr(r, 3, f32_at(cpu, c + cd::position));
  set_fpr(r, 4, f32_at(cpu, c + cd::position + 4));
  set_args(cpu, {hit, line_slot, 0, 0, query_joint_a(cpu, c), query_joint_b(cpu, c)});
  if (moved)
    rt::call_guest(cpu, at::mpCheckAllRemap, 0x80046FC8);
  else
    rt::call_guest(cpu, at::mpCheckAll, 0x80046FF8);
  if (r.gpr[3] != 0) {
    r.gpr[3] = rt::read32(cpu, line_slot);
    rt::call_guest(cpu, at::mpLineGetKind, 0x80047008);
    const PathCatch* caught = nullptr;
    for (const PathCatch& k : kPathCatches)
      if (r.gpr[3] == k.kind) caught = &k;
    if (caught == nullptr) {
      set_args(cpu, {at::mpColl_file_name, 3685, sda_address(cpu, at::mpColl_bounds_expression)});
      rt::call_guest(cpu, at::__assert, 0x800471DC);
    } else {
      set_args(cpu, {rt::read32(cpu, line_slot), hit, offset, c + caught->contact + ct::flags,
                     c + caught->contact + ct::normal});
      rt::call_guest(cpu, caught->query, caught->query_return);
      // The query's answer replaces the line that was hit, so the id stored in the contact below
      // is the one the query settled on.
      rt::write32(cpu, line_slot, r.gpr[3]);
      r.gpr[0] = rt::read32(cpu, line_slot);
      if (r.gpr[0] == kNone) {
        r.gpr[3] = 0;
      } else {
        rt::write32(cpu, c + caught->contact + ct::line_id, r.gpr[0]);
        r.gpr[3] = 1;
        // The offset applies to one axis, and the others take the hit point unchanged. With a hit
        // at (10, 5, 0) and an offset of 0.25, a floor gives (10, 5.25, 0) and a wall gives
        // (10.25, 5, 0).
        const u32 moved_axis = caught->vertical ? 4 : 0;
        for (u32 axis = 0; axis < 12; axis += 4) {
          if (axis != moved_axis) {
            set_fpr(r, 0, f32_at(cpu, hit + axis));
            store_f32(cpu, c + cd::position + axis, r.fpr[0].ps0);
            continue;
          }
          set_fpr(r, 1, f32_at(cpu, hit + axis));
          set_fpr(r, 0, f32_at(cpu, offset));
          store_f32(cpu, c + cd::position + axis, ppc::fadds(r.fpr[1].ps0, r.fpr[0].ps0));
        }
        // The bit is merged in, so flags from earlier catches survive.
        r.gpr[0] = rt::read32(cpu, c + cd::env_flags) | caught->env_bit;
        rt::write32(cpu, c + cd::env_flags, r.gpr[0]);
      }
    }
  }
  restore_gpr(cpu, 31, 0x1C);
  leave_frame(cpu, 0x20);
  leave_block_port(cpu, entry_lr);
}

}  // namespace korv::game::tu::u_vantor_mp_mpcoll
