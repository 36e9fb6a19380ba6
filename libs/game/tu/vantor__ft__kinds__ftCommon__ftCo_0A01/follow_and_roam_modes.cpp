// The behaviour modes that follow a chosen fighter (any suitable one, or
// the fighter of one player slot), and those that roam the stage, picking a
// new roaming goal at random once every 60 frames. Each runs block by
// block, a block after each of its calls.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/behaviour_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;
namespace bh = behaviour;
namespace mb = mode_blocks;

// Counted in the fighter's own frame counter. Both roaming modes test it after the target search,
// so they share the same rhythm.
constexpr i32 kRoamPeriod = 60;

// Towards `chosen`, or the target when there is none.
template <u32 Self>
u32 follow(const mb::Run<Self>& run, u32 fp, u32 chosen) {
  // A zero `chosen` means the search found nobody. The fallback is read from the record at this
  // moment, after the search had its chance to change it, and is passed on even when it is zero.
  const u32 to = chosen != 0 ? chosen : bh::field(run.cpu, fp, fc::target_fighter);
  return run.template call<at::ftCo_800A75DC>(mb::kFollowed, {fp, to});
}

// The remainder is signed and tested for zero, so counters 0, 60 and 120 pass while 59 and 61 do
// not. A fresh counter of 0 counts as reached.
bool roam_period_reached(Cpu& cpu, u32 fp) { return bh::sfield(cpu, fp, fc::frame_count) % kRoamPeriod == 0; }

// The draw in f1 against the threshold of the game's data.
bool drawn_above_half(Cpu& cpu) { return fcmp_greater(cpu.regs, cpu.regs.fpr[1].ps0, sda2_f64(cpu, bh::k::half)); }
// Both comparisons are strict, so a draw equal to the threshold is neither above nor below: it
// clears the bit being decided and picks no roaming goal.
bool drawn_below_half(Cpu& cpu) { return fcmp_less(cpu.regs, cpu.regs.fpr[1].ps0, sda2_f64(cpu, bh::k::half)); }

// Self's K-th draw.
template <u32 Self, u32 K>
u32 draw(const mb::Run<Self>& run) {
  // K serves as the call-site number and as the offset of the block that resumes after the call.
  // The two must stay equal, or a draw would be judged by another draw's case.
  return run.template call<at::TUL_Randf, K>(mb::kDrawn + K);
}

}  // namespace

void ftCo_800AFC40(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AFC40;
  // Each entry ties a call to the block that runs when it returns. A call added to `own` needs its
  // entry here, and a callee used at several places needs its site number too.
  static constexpr mb::Block kOwnBlocks[] = {
      mb::after<self, at::ftCo_800AECF0>(mb::kDone),
      mb::after<self, at::ftCo_800A50D4>(mb::kChosen),
      mb::after<self, at::ftCo_800A75DC>(mb::kFollowed),
      mb::after<self, at::ftCo_800ADE48>(mb::kDone),
  };
  static constexpr auto kBlocks =
      mb::join(bh::entry_block<self>, bh::search_blocks<self, at::ftCo_800A5F4C>, kOwnBlocks);
  rt::Regs& r = cpu.regs;
  const mb::Run<self> run{cpu, kBlocks};
  const auto own = [&](u32 block, u32 fp) -> u32 {
    switch (block) {
      case mb::kEntry:
        // The fighter is taken from r31 at entry. In a special state the mode hands over at once,
        // before the behaviour bit or the permissions are touched, so they keep their earlier
        // values.
        if (bh::in_special_state(cpu, r.gpr[31])) return run.call<at::ftCo_800AECF0>(mb::kDone, {r.gpr[31]});
        set_flag(cpu, r.gpr[31], fc::behaviour_bit, true);
        bh::write_permissions(cpu, r.gpr[31], {true, true, true, true, true, false, false});
        return run.call<at::ftCo_800A4BEC>(mb::kTarget, {r.gpr[31]});
      case mb::kSecond:
        // When movement is closed the follow step is skipped entirely and the frame goes straight
        // to the core step. The site argument must match the one declared for ftCo_800ADE48 in the
        // block table.
        if (!bh::movement_opens_after_search(cpu, fp)) return bh::core_step<rt::kSoleSite>(run, fp);
        return run.call<at::ftCo_800A50D4>(mb::kChosen, {fp});
      // The search's answer is still in r3 here and must be used before another call overwrites
      // it.
      case mb::kChosen: return follow(run, fp, r.gpr[3]);
      default:  // after the walk
        return bh::core_step<rt::kSoleSite>(run, fp);
    }
  };
  bh::run_mode_in_frame<self, at::ftCo_800A5F4C>(run, {64, 27, 44, false}, 31, 0, own);
}

void ftCo_800AFE3C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AFE3C;
  // Stack offset of the situation record. The entry block passes its address to ftCo_800A229C and
  // the runner gets the same offset, so the two uses must agree.
  constexpr u32 kRecord = 44;
  // r30 survives calls under the PowerPC convention, whereas the incoming r4 does not. The slot is
  // needed again only after the target search.
  constexpr u32 rSlot = 30;
  static constexpr mb::Block kOwnBlocks[] = {
      mb::after<self, at::ftCo_800A5294>(mb::kChosen),
      mb::after<self, at::ftCo_800A75DC>(mb::kFollowed),
      mb::after<self, at::ftCo_800ADE48, 1>(mb::kDone),
  };
  static constexpr auto kBlocks =
      mb::join(bh::situation_blocks<self>, bh::search_blocks<self, at::ftCo_800A5F4C>, kOwnBlocks);
  rt::Regs& r = cpu.regs;
  const mb::Run<self> run{cpu, kBlocks};
  const auto own = [&](u32 block, u32 fp) -> u32 {
    switch (block) {
      case mb::kEntry:
        r.gpr[rSlot] = r.gpr[4];
        return run.call<at::ftCo_800A229C>(mb::kSituation, {r.gpr[31], r.gpr[1] + kRecord});
      case mb::kSpecial:
        // A special target ends the ordinary path here: the permissions are not rewritten and no
        // fighter is searched for.
        if (bh::special_target_found(cpu, fp)) return bh::engage_special_target(run, fp, mb::kSpecialTested);
        set_flag(cpu, fp, fc::behaviour_bit, false);
        bh::write_permissions(cpu, fp, {true, true, true, true, true, true, false});
        return run.call<at::ftCo_800A4BEC>(mb::kTarget, {fp});
      case mb::kSecond:
        if (!bh::movement_opens_after_search(cpu, fp)) return bh::core_step<1>(run, fp);
        // The slot saved at entry narrows the search to one player's fighter. If none comes back,
        // `follow` falls back to the current target.
        return run.call<at::ftCo_800A5294>(mb::kChosen, {fp, r.gpr[rSlot]});
      case mb::kChosen: return follow(run, fp, r.gpr[3]);
      default:  // after the walk
        return bh::core_step<1>(run, fp);
    }
  };
  bh::run_mode_in_frame<self, at::ftCo_800A5F4C>(run, {80, 27, 60, false}, 31, kRecord, own);
}

void ftCo_800B00F8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800B00F8;
  constexpr u32 kRecord = 40;
  static constexpr mb::Block kOwnBlocks[] = {
      mb::after<self, at::ftCo_800A866C>(mb::kWalked),   mb::after<self, at::TUL_Randf, 0>(mb::kDrawn),
      mb::after<self, at::ftCo_800A8940>(mb::kRoamed),   mb::after<self, at::TUL_Randf, 1>(mb::kDrawn + 1),
      mb::after<self, at::TUL_Randf, 2>(mb::kDrawn + 2), mb::after<self, at::TUL_Randf, 3>(mb::kDrawn + 3),
      mb::after<self, at::TUL_Randf, 4>(mb::kDrawn + 4), mb::after<self, at::TUL_Randf, 5>(mb::kDrawn + 5),
      mb::after<self, at::TUL_Randf, 6>(mb::kDrawn + 6), mb::after<self, at::TUL_Randf, 7>(mb::kDrawn + 7),
      mb::after<self, at::ftCo_800ADE48, 1>(mb::kDone),
  };
  // This mode searches with ftCo_800A61D8, unlike the other three. The same callee must be named
  // in the runner call at the end of the function.
  static constexpr auto kBlocks =
      mb::join(bh::situation_blocks<self>, bh::search_blocks<self, at::ftCo_800A61D8>, kOwnBlocks);
  rt::Regs& r = cpu.regs;
  const mb::Run<self> run{cpu, kBlocks};
  using Draw = u32 (*)(const mb::Run<self>&);
  // The call site is a template parameter, so a block number known only at run time cannot select
  // it directly. This table turns the index into the right instantiation.
  constexpr Draw kDraws[] = {draw<self, 0>, draw<self, 1>, draw<self, 2>, draw<self, 3>,
                             draw<self, 4>, draw<self, 5>, draw<self, 6>, draw<self, 7>};
  // The permission bit each draw after the behaviour bit's decides, stored
  // before the next draw.
  constexpr u8 kDrawnPermissions[] = {0x20, 0x08, 0x10, 0x04, 0x02, 0x01};
  const auto own = [&](u32 block, u32 fp) -> u32 {
    switch (block) {
      case mb::kEntry: return run.call<at::ftCo_800A229C>(mb::kSituation, {r.gpr[31], r.gpr[1] + kRecord});
      case mb::kSpecial:
        if (bh::special_target_found(cpu, fp)) return bh::engage_special_target(run, fp, mb::kSpecialTested);
        return run.call<at::ftCo_800A4BEC>(mb::kTarget, {fp});
      case mb::kSecond:
        if (!bh::movement_opens_after_search(cpu, fp)) return bh::core_step<1>(run, fp);
        // An item of interest takes precedence over roaming, and the walk to it leads directly to
        // the core step. If that happens on frame 120, no draws are made then and the next chance
        // comes at 180.
        if (bh::field(cpu, fp, fc::pickup_item) != 0) return run.call<at::ftCo_800A866C>(mb::kWalked, {fp});
        if (roam_period_reached(cpu, fp)) return kDraws[0](run);
        return bh::core_step<1>(run, fp);
      // Draw 0 decides only whether a new goal is picked. Both outcomes go on to draw 1, so the
      // behaviour and permission bits are redrawn either way.
      case mb::kDrawn: return drawn_below_half(cpu) ? run.call<at::ftCo_800A8940>(mb::kRoamed, {fp}) : kDraws[1](run);
      case mb::kRoamed: return kDraws[1](run);
      // The behaviour bit, then six permissions, one draw each.
      case mb::kDrawn + 1: set_flag(cpu, fp, fc::behaviour_bit, drawn_above_half(cpu)); return kDraws[2](run);
      case mb::kDrawn + 2:
      case mb::kDrawn + 3:
      case mb::kDrawn + 4:
      case mb::kDrawn + 5:
      case mb::kDrawn + 6: {
        // The table starts with draw 2, hence the offset. For block kDrawn + 4, k is 4, the bit is
        // entry 2 (0x10), and draw 5 follows.
        const u32 k = block - mb::kDrawn;
        set_flag(cpu, fp, FlagBit{fc::flags_f9, kDrawnPermissions[k - 2]}, drawn_above_half(cpu));
        return kDraws[k + 1](run);
      }
      // The last draw has no successor, so it stands outside the shared case, where kDraws[k + 1]
      // would index past the table. Bit 0x40 is not drawn but cleared, and then the core step
      // runs.
      case mb::kDrawn + 7:
        set_flag(cpu, fp, FlagBit{fc::flags_f9, kDrawnPermissions[5]}, drawn_above_half(cpu));
        set_flag(cpu, fp, FlagBit{fc::flags_f9, 0x40}, false);
        return bh::core_step<1>(run, fp);
      default:  // after the walk
        return bh::core_step<1>(run, fp);
    }
  };
  bh::run_mode_in_frame<self, at::ftCo_800A61D8>(run, {72, 29, 0, true}, 31, kRecord, own);
}

void ftCo_800B126C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800B126C;
  static constexpr mb::Block kOwnBlocks[] = {
      mb::after<self, at::ftCo_800A866C>(mb::kWalked),
      mb::after<self, at::TUL_Randf>(mb::kDrawn),
      mb::after<self, at::ftCo_800A8940>(mb::kRoamed),
      mb::after<self, at::ftCo_800ADE48>(mb::kDone),
  };
  static constexpr auto kBlocks =
      mb::join(bh::entry_block<self>, bh::search_blocks<self, at::ftCo_800A5F4C>, kOwnBlocks);
  rt::Regs& r = cpu.regs;
  const mb::Run<self> run{cpu, kBlocks};
  const auto own = [&](u32 block, u32 fp) -> u32 {
    switch (block) {
      case mb::kEntry: {
        const u32 me = r.gpr[31];
        set_flag(cpu, me, fc::behaviour_bit, true);
        // Three bits are cleared and three set, one store after another. Bit 0x40 is not in the
        // list, so this loop leaves it as it was.
        for (const auto& [mask, on] :
             {std::pair<u8, bool>{0x20, false}, {0x08, false}, {0x10, false}, {0x04, true}, {0x02, true}, {0x01, true}})
          set_flag(cpu, me, FlagBit{fc::flags_f9, mask}, on);
        rt::write32(cpu, me + fc::word_2c, 1);
        set_flag(cpu, me, fc::may_chase, false);
        return run.call<at::ftCo_800A4BEC>(mb::kTarget, {me});
      }
      case mb::kSecond:
        if (!bh::movement_opens_after_search(cpu, fp)) return bh::core_step<rt::kSoleSite>(run, fp);
        // Only empty hands walk to the item of interest.
        if (bh::field(cpu, fp, fc::pickup_item) != 0 && bh::field(cpu, fp, fighter::held_item) == 0)
          return run.call<at::ftCo_800A866C>(mb::kWalked, {fp});
        // Reached also with an item of interest when the hands are full, so such a fighter still
        // roams.
        if (roam_period_reached(cpu, fp)) return run.call<at::TUL_Randf>(mb::kDrawn);
        return bh::core_step<rt::kSoleSite>(run, fp);
      case mb::kDrawn:
        // One draw per period decides the goal alone. Unlike ftCo_800B00F8, this mode leaves the
        // bits written at entry fixed.
        if (drawn_below_half(cpu)) return run.call<at::ftCo_800A8940>(mb::kRoamed, {fp});
        return bh::core_step<rt::kSoleSite>(run, fp);
      default:  // after the walk or the roaming goal
        return bh::core_step<rt::kSoleSite>(run, fp);
    }
  };
  bh::run_mode_in_frame<self, at::ftCo_800A5F4C>(run, {56, 28, 0, true}, 31, 0, own);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
