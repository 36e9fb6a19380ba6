// The castle's controller object: its swaying joint chains, particle
// generator and line drawing, the stage device it registers, the spawner of
// visiting hazards with its choice of kind, and the hazard position query.
#include "game/tu/vantor__gr__grcastle/castle.h"

namespace korv::game::tu::u_vantor_gr_grcastle {

namespace {
// Slots are numbered from 0 and the index is not checked here: slot 3 lies at 0xE0 + 3 * 20 =
// 0x11C in the record, and callers stay below kChainSlots.
u32 chain_slot(u32 record, u32 i) { return record + controller::kChains + controller::kChainSlotBytes * i; }
}  // namespace

// Registered by grCastle_801CD658 through Ground_801C10B8. It hands over the fighter-area callback
// together with the controller object, starts the trigger blocks and last arms the spawner, which
// that setup had left disarmed.
void grCastle_801CD610(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CD610;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_from<F, at::ftCo_800C06E8>(cpu, {object, 6, at::grCastle_801D09B8});
  call_from<F, at::grCastle_801CF7B0>(cpu, {object});
  call_from<F, at::grCastle_801CDFD8>(cpu, {object});
}

// Builds the controller's state in its record. Each field that the update and drawing ports test
// is given a defined value here, so they can run even when the archive or its chain data is
// absent.
void grCastle_801CD658(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CD658;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  const u32 record = user_data(cpu, object);
  call_from<F, at::grAnime_801C8138>(cpu, {object, rt::read32(cpu, record + ground::map_index), 0});

  // The position is copied to the stack before scaling, so the constant in guest data stays
  // unscaled for the next use.
  const u32 point = sp + 0x24;
  rt::guest_memmove(cpu, point, at::grCs_803B7E9C, 12);
  const f64 scale = call_for_float<F, at::Ground_801C0498>(cpu);
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, point + 4 * i, ppc::fmuls(f32_at(cpu, point + 4 * i), scale));
  call_from<F, at::grLib_801C96F8>(cpu, {30006, 30, point});

  // All twelve slots are emptied first because at most four are filled below and the later loops
  // visit all twelve.
  for (u32 i = 0; i < controller::kChainSlots; ++i) rt::write32(cpu, chain_slot(record, i), 0);

  const u32 archive = call_from<F, at::grDatFiles_GetArchive>(cpu);
  if (archive != 0) {
    // The lookups are chained: once one fails, the later ones are skipped and count as zero, and
    // then no chain is built at all.
    const u32 d3 =
        call_from<F, at::TUL_ArchiveGetPublicAddress, 0>(cpu, {rt::read32(cpu, archive), texts::kChainKind3});
    const u32 d4 =
        d3 == 0 ? 0
                : call_from<F, at::TUL_ArchiveGetPublicAddress, 1>(cpu, {rt::read32(cpu, archive), texts::kChainKind4});
    const u32 d6 =
        d4 == 0 ? 0
                : call_from<F, at::TUL_ArchiveGetPublicAddress, 2>(cpu, {rt::read32(cpu, archive), texts::kChainKind6});
    if (d3 != 0 && d4 != 0 && d6 != 0) {
      const u32 roots = sp + 0x14;
      rt::guest_memmove(cpu, roots, at::grCs_803B7EA8, 16);
      // The loop index is both the slot and the pair in the table. Pair 2, for example, has its
      // joint index at roots + 8 and its kind at roots + 10, and fills slot 2.
      for (u32 i = 0; i < 4; ++i) {
        const u32 slot = chain_slot(record, i);
        const u32 joint = call_numbered<F, at::Ground_801C3FA4, 4>(cpu, i, {object, s16_at(cpu, roots + 4 * i)});
        // A root joint that is not found leaves its slot empty; the remaining pairs are still
        // tried.
        if (joint == 0) {
          rt::write32(cpu, slot, 0);
          continue;
        }
        // The kind picks the archive data for the chain. A kind other than 3, 4 or 6 leaves the
        // slot empty.
        const i32 kind = i32(s16_at(cpu, roots + 4 * i + 2));
        if (kind == 3)
          call_from<F, at::grLib_801C9B20, 0>(cpu, {joint, d3, slot});
        else if (kind == 4)
          call_from<F, at::grLib_801C9B20, 1>(cpu, {joint, d4, slot});
        else if (kind == 6)
          call_from<F, at::grLib_801C9B20, 2>(cpu, {joint, d6, slot});
        else
          rt::write32(cpu, slot, 0);
      }
    }
  }
  // Replaces the render callback; fn_801D0924 still calls grDisplay_801C5DB0 itself before it adds
  // the chain lines.
  rt::write32(cpu, object + tul_gobj::render_cb, at::fn_801D0924);
  call_from<F, at::Ground_801C10B8>(cpu, {object, at::grCastle_801CD610});
  rt::write32(cpu, record + controller::kBlocks, 0);
  rt::write32(cpu, record + controller::kBlocks + 4, 0);
  rt::write32(cpu, record + controller::kBlocks + 8, 0);
  // Keeps grCastle_801CE19C idle, since kSpawnTimer has no starting value until grCastle_801CDFD8
  // writes one.
  clear_byte_bits(cpu, record + controller::kSpawnFlags, controller::kArmed);
  // Bit 0x04 is separate from bit 0x01, the one fn_801D0924 tests before drawing the chains.
  set_byte_bits(cpu, record + ground::draw_flags, 0x04);
}

// One update of the controller: trigger blocks, spawner, map collision, wind, then the chains. The
// wind step comes before the chain loops.
void grCastle_801CD8A8(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CD8A8;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 record = user_data(cpu, object);
  call_from<F, at::grCastle_801CF868>(cpu, {object});
  call_from<F, at::grCastle_801CE19C>(cpu, {object});
  call_from<F, at::Ground_UpdateMapColl>(cpu, {object});
  call_from<F, at::lb_800115F4>(cpu);
  call_from<F, at::grCastle_801D0BBC>(cpu);
  for (u32 i = 0; i < controller::kChainSlots; ++i) {
    const u32 chain = rt::read32(cpu, chain_slot(record, i));
    if (chain == 0) continue;
    // Goes from the slot's first word to the chain, from the chain's first word to a further
    // structure, and takes the joint at 0x0C there.
    const u32 joint = rt::read32(cpu, rt::read32(cpu, chain) + 0x0C);
    call_from<F, at::grCastle_801D0D84>(cpu, {joint});
  }
  // A second loop, so grCastle_801D0D84 has seen every chain's joint before any chain is advanced.
  for (u32 i = 0; i < controller::kChainSlots; ++i) {
    const u32 slot = chain_slot(record, i);
    if (rt::read32(cpu, slot) == 0) continue;
    call_from<F, at::grLib_801C9B8C>(cpu, {slot});
    call_from<F, at::grCastle_801D0D24>(cpu);
  }
}

// Passes the address of every slot, empty ones included; unlike the update, it makes no test of
// the first word.
void grCastle_801CD960(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CD960;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = user_data(cpu, object);
  for (u32 i = 0; i < controller::kChainSlots; ++i) call_from<F, at::grLib_801C9B6C>(cpu, {chain_slot(record, i)});
}

// Writes the visiting hazard's position to the address given in r3 and returns 1. It returns 0 and
// leaves that memory untouched on another stage or when no hazard is out.
void grCastle_801CDF54(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CDF54;
  const u32 result = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (rt::read32(cpu, stage_info::kAddress + stage::kStageId) != stage::kCastleId) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  u32 hazard = 0;
  // Map ids 8 to 16 are the nine hazard kinds plus 8. The search stops at the first object found,
  // so the lowest id wins.
  for (u32 id = 8; id <= 16 && hazard == 0; ++id) hazard = call_from<F, at::Ground_GetMapGObj>(cpu, {id});
  if (hazard == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 joint = call_from<F, at::Ground_801C3FA4>(cpu, {hazard, 0});
  call_from<F, at::lb_8000B1CC>(cpu, {joint, 0, result});
  cpu.regs.gpr[3] = 1;
}

// Arms the spawner for the first visit and forgets the earlier choices. Later visits are timed by
// grCastle_801CE578 from other parameters and keep the history.
void grCastle_801CDFD8(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CDFD8;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = user_data(cpu, object);
  set_byte_bits(cpu, record + controller::kSpawnFlags, controller::kArmed);
  const u32 range = param_s16(cpu, 0x0A);
  // A zero range skips the random call and adds nothing. With a fixed part of 600 and a draw of
  // 120, the timer starts at 720.
  const u32 extra = range != 0 ? u32(i32(i16(call_from<F, at::TUL_Randi>(cpu, {range})))) : 0;
  rt::write16(cpu, record + controller::kSpawnTimer, u16(extra + param_s16(cpu, 0x08)));
  // 0xFFFF reads back as -1, which matches none of the kinds 0 to 8, so all nine can be drawn at
  // first.
  rt::write16(cpu, record + controller::kHistory + 4, 0xFFFF);
  rt::write16(cpu, record + controller::kHistory + 2, 0xFFFF);
  rt::write16(cpu, record + controller::kHistory, 0xFFFF);
  rt::write16(cpu, record + controller::kHistorySlot, 0);
}

// Returns a kind from 0 to 8 that is not among the last three, and records it. With a history of
// 4, -1, -1 the candidates are 0, 1, 2, 3, 5, 6, 7, 8, and a draw of 4 gives kind 5.
void grCastle_801CE054(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CE054;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 sp = cpu.regs.gpr[1];
  const u32 record = user_data(cpu, object);
  u32 n = 0;
  for (u32 v = 0; v < 9; ++v) {
    bool seen = false;
    for (u32 h = 0; h < 3 && !seen; ++h) seen = s16_at(cpu, record + controller::kHistory + 2 * h) == v;
    if (seen) continue;
    // Candidates are packed without gaps, so a single draw below n always lands on one. Three
    // history entries can exclude at most three kinds, which leaves n between 6 and 9; nine
    // halfwords fit in the frame.
    rt::write16(cpu, sp + 16 + 2 * n, u16(v));
    ++n;
  }
  const u32 k = n != 0 ? call_from<F, at::TUL_Randi>(cpu, {n}) : 0;
  const u32 choice = s16_at(cpu, sp + 16 + 2 * k);
  const u32 slot = s16_at(cpu, record + controller::kHistorySlot);
  rt::write16(cpu, record + controller::kHistory + 2 * slot, u16(choice));
  const u32 next = s16_at(cpu, record + controller::kHistorySlot);
  // Stepping 0, 1, 2, 0 makes the history a ring in which the oldest choice is the one
  // overwritten.
  rt::write16(cpu, record + controller::kHistorySlot, u16(next == 2 ? 0 : next + 1));
  cpu.regs.gpr[3] = choice;
}

// Counts down to the next visit and creates the hazard. It does nothing while disarmed, so a
// second hazard is not spawned while the first is out.
void grCastle_801CE19C(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CE19C;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 record = user_data(cpu, object);
  if ((rt::read8(cpu, record + controller::kSpawnFlags) & controller::kArmed) == 0) return;
  const u32 t = s16_at(cpu, record + controller::kSpawnTimer);
  rt::write16(cpu, record + controller::kSpawnTimer, u16(t - 1));
  // The test uses the value from before the decrement: 0 still waits, and the spawn comes on the
  // call that reads -1.
  if (i32(t) >= 0) return;
  const u32 kind = call_from<F, at::grCastle_801CE054>(cpu, {object});
  // Adding 8 turns the kind into a map id; the hazard's setup subtracts 8 to get the kind back.
  const u32 hazard = call_from<F, at::grCastle_801CD4D0>(cpu, {kind + 8});
  // Disarmed before the result is tested; grCastle_801CE578 sets the bit again when the hazard
  // leaves.
  clear_byte_bits(cpu, record + controller::kSpawnFlags, controller::kArmed);
  if (hazard == 0) return;
  const u32 visitor = user_data(cpu, hazard);
  call_from<F, at::Ground_801C5440>(cpu, {record, 0, 340001});
  const u32 p = params(cpu);
  // 0xC6 is the hazard record's kind field, already written by the hazard's setup.
  const u32 j = s16_at(cpu, visitor + 0xC6);
  // The single argument travels in f1, a register that calls may overwrite, so it is loaded
  // directly before the call that takes it.
  set_fpr(cpu.regs, 1, f32_at(cpu, p + param::kHazardKinds + 4 + param::kHazardKindBytes * j));
  call_from<F, at::Ground_801C5694>(cpu, {record, 0});
  // 0xD4 is the hazard's link to its controller, through which it re-arms this spawner on leaving.
  rt::write32(cpu, visitor + 0xD4, object);
}

// Draws the object as usual and then a line for each filled chain slot, the latter when bit 0x01
// of the draw flags is set.
void fn_801D0924(Cpu& cpu) {
  constexpr u32 F = at::fn_801D0924;
  const u32 object = cpu.regs.gpr[3], pass = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 sp = cpu.regs.gpr[1];
  const u32 record = user_data(cpu, object);
  call_from<F, at::grDisplay_801C5DB0>(cpu, {object, pass});
  if ((rt::read8(cpu, record + ground::draw_flags) & 0x01) == 0) return;
  // The two four-byte values are placed on the guest stack because lb_800117F4 is given their
  // addresses. They differ in the last byte, 0xFE against 0xFF.
  constexpr u8 kFirst[] = {0xFF, 0xFF, 0xFF, 0xFE};
  for (u32 i = 0; i < 4; ++i) rt::write8(cpu, sp + 0x18 + i, kFirst[i]);
  for (u32 i = 0; i < 4; ++i) rt::write8(cpu, sp + 0x14 + i, 0xFF);
  for (u32 i = 0; i < controller::kChainSlots; ++i) {
    const u32 slot = chain_slot(record, i);
    if (rt::read32(cpu, slot) == 0) continue;
    call_from<F, at::lb_800117F4>(cpu, {slot, sp + 0x18, sp + 0x14, 999, pass});
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grcastle
