// The two frames a behaviour mode hands its whole frame to: the
// stage-situation frame, which lets the stage's own handling or a spot
// towards the stage's centre place the goal, and the floor-hold frame,
// which places it on the floor under the fighter. Both run block by block,
// a block after each of their calls.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/behaviour_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;
namespace bh = behaviour;
namespace mb = mode_blocks;

}  // namespace

// Runs one frame as a chain of blocks, each ending in a call or in core_step, whose result picks
// what follows. A code of 0 or more leaves the goal to ftCo_800A8210, which gets the record. With
// a negative code, a grounded fighter asks for a spot towards the middle of the blast zones and,
// if none is found, falls back on ftCo_800A75DC with its target. Every way through the switch
// after the search ends in core_step. Values needed after a call live in r29 to r31, f30 and f31
// or the stack frame, since the calls reuse the argument registers.
void ftCo_800AE7AC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AE7AC;
  constexpr u32 kFrame = 0x68, kSpot = 0x24, kDirection = 0x30;
  // The fighter, the situation's record and its code, as the guest keeps them.
  constexpr u32 rFighter = 29, rRecord = 30, rCode = 31;
  // The left blast zone, then the centre's x; the bottom blast zone (moved
  // there by fmr, which sets only the first half).
  constexpr u32 fCentreX = 31, fBottom = 30;
  // Ties the return from each of these calls to the block that continues the frame. kStaged,
  // kRouted and kFollowed have no case of their own in the switch and share its default.
  static constexpr mb::Block kOwnBlocks[] = {
      mb::after<self, at::ftCo_800A8210>(mb::kStaged),
      mb::after<self, at::Stage_GetBlastZoneLeftOffset>(mb::kLeft),
      mb::after<self, at::Stage_GetBlastZoneRightOffset>(mb::kRight),
      mb::after<self, at::Stage_GetBlastZoneBottomOffset>(mb::kBottom),
      mb::after<self, at::Stage_GetBlastZoneTopOffset>(mb::kTop),
      mb::after<self, at::ftCo_800A6FC4>(mb::kSpotFound),
      mb::after<self, at::ftCo_800A1CC4>(mb::kRouted),
      mb::after<self, at::ftCo_800A75DC>(mb::kFollowed),
      mb::after<self, at::ftCo_800ADE48>(mb::kDone),
  };
  static constexpr auto kBlocks =
      mb::join(bh::entry_block<self>, bh::search_blocks<self, at::ftCo_800A5F4C>, kOwnBlocks);
  rt::Regs& r = cpu.regs;
  const mb::Run<self> run{cpu, kBlocks};
  // Taken before the first call, because calls overwrite lr; leave_block_port needs the caller's
  // value at the end.
  const u32 entry_lr = r.lr;
  bh::run_mode<self, at::ftCo_800A5F4C>(run, rFighter, 0, [&](u32 block, u32 fp) -> u32 {
    // Read afresh for each block. In kEntry it still holds the caller's stack pointer, as
    // enter_frame comes later, so only the later blocks may add frame offsets to it.
    const u32 sp = r.gpr[1];
    switch (block) {
      case mb::kEntry: {
        enter_frame(cpu, kFrame);
        save_fpr(cpu, 31, 0x60);
        save_fpr(cpu, 30, 0x58);
        save_gpr(cpu, 31, 0x54);
        save_gpr(cpu, 30, 0x50);
        save_gpr(cpu, 29, 0x4C);
        save_gpr(cpu, 28, 0x48);
        // The arguments move only after the saves above, since until then these registers hold the
        // caller's values.
        r.gpr[rCode] = r.gpr[5];
        r.gpr[rRecord] = r.gpr[4];
        r.gpr[rFighter] = r.gpr[3];
        const u32 me = r.gpr[rFighter];
        // The code is compared as signed, so negative codes count as not wide. The two loops below
        // then write seven bits of flags_f9: codes up to 1 leave 0x2A in them, codes from 2 leave
        // 0, and mask 0x80 is not written.
        const bool wide = i32(r.gpr[rCode]) > 1;
        set_flag(cpu, me, fc::behaviour_bit, true);
        for (const u8 mask : {u8(0x10), u8(0x04), u8(0x01), u8(0x40)})
          set_flag(cpu, me, FlagBit{fc::flags_f9, mask}, false);
        for (const u8 mask : {u8(0x20), u8(0x08), u8(0x02)}) set_flag(cpu, me, FlagBit{fc::flags_f9, mask}, !wide);
        return run.call<at::ftCo_800A4BEC>(mb::kTarget, {me});
      }
      case mb::kSecond:
        if (!bh::movement_opens_after_search(cpu, fp)) return bh::core_step<rt::kSoleSite>(run, fp);
        if (i32(r.gpr[rCode]) >= 0) return run.call<at::ftCo_800A8210>(mb::kStaged, {fp, r.gpr[rRecord]});
        // An airborne fighter with a negative code gets no new goal from this frame.
        if (bh::sfield(cpu, fp, fighter::ground_or_air) == 1) return bh::core_step<rt::kSoleSite>(run, fp);
        // Towards the middle of the blast zones, along the way the stage allows.
        return run.call<at::Stage_GetBlastZoneLeftOffset>(mb::kLeft);
      case mb::kLeft:
        r.fpr[fCentreX].ps0 = r.fpr[1].ps0;
        return run.call<at::Stage_GetBlastZoneRightOffset>(mb::kRight);
      case mb::kRight:
        // The sum is formed first and then scaled, each step rounded to single: zones at -200 and
        // 240 give 40 times the factor. f31 still holds the left zone until this store replaces
        // it.
        set_fpr(r, fCentreX,
                ppc::fmuls(sda2_f32(cpu, bh::k::centre_factor), ppc::fadds(r.fpr[1].ps0, r.fpr[fCentreX].ps0)));
        return run.call<at::Stage_GetBlastZoneBottomOffset>(mb::kBottom);
      case mb::kBottom: r.fpr[fBottom].ps0 = r.fpr[1].ps0; return run.call<at::Stage_GetBlastZoneTopOffset>(mb::kTop);
      case mb::kTop: {
        const f64 px = f32_at(cpu, fp + fighter::cur_pos);
        // f1 holds the top zone only until the next call, so the vertical middle is worked out
        // here at once.
        const f64 sy = ppc::fadds(r.fpr[1].ps0, r.fpr[fBottom].ps0);
        const f64 my = ppc::fmuls(sda2_f32(cpu, bh::k::centre_factor), sy);
        const f64 dx = ppc::fsubs(r.fpr[fCentreX].ps0, px);
        const f64 z = bh::zero_of(cpu);
        // The vector runs from the fighter to the middle and keeps its full length: a centre x of
        // 20 and a fighter at 30 give -10.
        store_f32(cpu, sp + kDirection, dx);
        const f64 py = f32_at(cpu, fp + fighter::cur_pos + 4);
        store_f32(cpu, sp + kDirection + 4, ppc::fsubs(my, py));
        store_f32(cpu, sp + kDirection + 8, z);
        return run.call<at::ftCo_800A6FC4>(mb::kSpotFound, {fp, sp + kSpot, sp + kDirection});
      }
      case mb::kSpotFound:
        // A nonzero result means sp + kSpot holds a usable point, which becomes the goal.
        if (r.gpr[3] != 0) return bh::goal_at_spot<rt::kSoleSite>(run, fp, sp + kSpot, mb::kRouted);
        return run.call<at::ftCo_800A75DC>(mb::kFollowed, {fp, bh::field(cpu, fp, fc::target_fighter)});
      default:  // after the stage's handling, the waypoint step or the move
        return bh::core_step<rt::kSoleSite>(run, fp);
    }
  });
  // The restores use offsets from the frame's own stack pointer, so they must come before
  // leave_frame.
  restore_fpr(cpu, 31, 0x60);
  restore_fpr(cpu, 30, 0x58);
  restore_gpr(cpu, 31, 0x54);
  restore_gpr(cpu, 30, 0x50);
  restore_gpr(cpu, 29, 0x4C);
  restore_gpr(cpu, 28, 0x48);
  leave_frame(cpu, kFrame);
  leave_block_port(cpu, entry_lr);
}

// Sets the goal where a vertical probe through the fighter meets the floor. Two answers must agree
// first: mpCheckFloor has to find a line, and ftCo_800A1B38 has to return 0 for it. Otherwise the
// frame goes on to core_step without placing a goal.
void ftCo_800AEA8C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AEA8C;
  constexpr ProbeSlots kProbe{0x28, 0x40, 0x44, 0x34};
  constexpr u32 rFighter = 30;
  static constexpr mb::Block kOwnBlocks[] = {
      mb::after<self, at::mpCheckFloor>(mb::kProbed),
      mb::after<self, at::ftCo_800A1B38>(mb::kFiltered),
      mb::after<self, at::ftCo_800A1CC4>(mb::kRouted),
      mb::after<self, at::ftCo_800ADE48>(mb::kDone),
  };
  static constexpr auto kBlocks =
      mb::join(bh::entry_block<self>, bh::search_blocks<self, at::ftCo_800A5F4C>, kOwnBlocks);
  rt::Regs& r = cpu.regs;
  const mb::Run<self> run{cpu, kBlocks};
  const auto own = [&](u32 block, u32 fp) -> u32 {
    switch (block) {
      case mb::kEntry:
        r.gpr[31] = r.gpr[3] + fc::block;
        set_flag(cpu, r.gpr[rFighter], fc::behaviour_bit, false);
        bh::write_permissions(cpu, r.gpr[rFighter], {true, true, false, true, true, true, false});
        return run.call<at::ftCo_800A4BEC>(mb::kTarget, {r.gpr[rFighter]});
      case mb::kSecond: {
        if (!bh::movement_opens_after_search(cpu, fp)) return bh::core_step<rt::kSoleSite>(run, fp);
        const f64 x = f32_at(cpu, fp + fighter::cur_pos);
        const f64 y = f32_at(cpu, fp + fighter::cur_pos + 4);
        const f64 depth = sda2_f32(cpu, bh::k::probe_depth);
        const f64 rise = sda2_f32(cpu, bh::k::probe_rise);
        // The probe starts above the fighter's y and ends below it at the same x, so a floor level
        // with the feet lies inside the segment. This loads the call's arguments, which is why the
        // call below passes none.
        load_floor_probe(cpu, kProbe, x, ppc::fadds(rise, y), ppc::fsubs(y, depth), bh::zero_of(cpu));
        return run.call<at::mpCheckFloor>(mb::kProbed);
      }
      case mb::kProbed:
        if (r.gpr[3] == 0) return bh::core_step<rt::kSoleSite>(run, fp);
        return run.call<at::ftCo_800A1B38>(mb::kFiltered, {rt::read32(cpu, r.gpr[1] + kProbe.line)});
      case mb::kFiltered:
        // The sense is reversed from the probe's result: here nonzero rejects the line.
        if (r.gpr[3] != 0) return bh::core_step<rt::kSoleSite>(run, fp);
        return bh::goal_at_spot<rt::kSoleSite>(run, fp, r.gpr[1] + kProbe.hit, mb::kRouted);
      default:  // after the waypoint step
        return bh::core_step<rt::kSoleSite>(run, fp);
    }
  };
  // The frame's set-up and its undoing are left to run_mode_in_frame, so unlike ftCo_800AE7AC the
  // entry block saves no registers itself and already finds the fighter in r30.
  bh::run_mode_in_frame<self, at::ftCo_800A5F4C>(run, {0x68, 28, 0, true}, rFighter, 0, own);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
