// The behaviour modes that chase the target or fetch an item: the plain
// mode and its twin that walks towards a chosen fighter, the approach modes
// that keep the close-range bit and place the goal next to a near target,
// and the close-in mode. Each runs block by block, a block after each of
// its calls.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/behaviour_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;
namespace bh = behaviour;
namespace mb = mode_blocks;

constexpr u32 kPlainFrame = 72, kPlainRecord = 40;

// The blocks of the chase towards the item of interest, and the core step
// of the mode's own way.
template <u32 Self>
constexpr mb::Block kChaseBlocks[] = {
    mb::after<Self, at::ftCo_800A866C>(mb::kWalked),
    mb::after<Self, at::ftCo_800ADE48, 1>(mb::kDone),
};

// The plain modes: the stage situation, the special target, else the chase
// towards the item of interest, or the fighter that ftCo_800A53DC chooses
// (Chooses), or the target.
template <u32 Self, bool Chooses, std::size_t N>
void plain_mode(Cpu& cpu, const std::array<mb::Block, N>& blocks) {
  rt::Regs& r = cpu.regs;
  const mb::Run<Self> run{cpu, blocks};
  const auto follow = [&](u32 fp, u32 chosen) {
    const u32 to = chosen != 0 ? chosen : bh::field(cpu, fp, fc::target_fighter);
    return run.template call<at::ftCo_800A75DC>(mb::kFollowed, {fp, to});
  };
  const auto own = [&](u32 block, u32 fp) -> u32 {
    switch (block) {
      case mb::kEntry:
        return run.template call<at::ftCo_800A229C>(mb::kSituation, {r.gpr[31], r.gpr[1] + kPlainRecord});
      case mb::kSpecial:
        if (bh::special_target_found(cpu, fp)) return bh::engage_special_target(run, fp, mb::kSpecialTested);
        set_flag(cpu, fp, fc::behaviour_bit, false);
        bh::write_permissions(cpu, fp, {true, true, true, true, true, true, false});
        return run.template call<at::ftCo_800A4BEC>(mb::kTarget, {fp});
      case mb::kSecond:
        if (!bh::movement_opens_after_search(cpu, fp)) return bh::core_step<1>(run, fp);
        if (bh::field(cpu, fp, fc::pickup_item) != 0) return run.template call<at::ftCo_800A866C>(mb::kWalked, {fp});
        if constexpr (Chooses)
          return run.template call<at::ftCo_800A53DC>(mb::kChosen, {fp});
        else
          return follow(fp, 0);
      case mb::kChosen: return follow(fp, r.gpr[3]);
      default:  // after the walks
        return bh::core_step<1>(run, fp);
    }
  };
  bh::run_mode_in_frame<Self, at::ftCo_800A5F4C>(run, {kPlainFrame, 28, 0, true}, 31, kPlainRecord, own);
}

constexpr mb::Block kFollowBlock[] = {mb::after<at::ftCo_800AECF0, at::ftCo_800A75DC>(mb::kFollowed)};
constexpr mb::Block kTwinBlocks[] = {mb::after<at::ftCo_800AEFB8, at::ftCo_800A53DC>(mb::kChosen),
                                     mb::after<at::ftCo_800AEFB8, at::ftCo_800A75DC>(mb::kFollowed)};
template <u32 Self>
constexpr auto kModeBlocks = mb::join(bh::situation_blocks<Self>, bh::search_blocks<Self, at::ftCo_800A5F4C>,
                                      kChaseBlocks<Self>);
constexpr auto kPlainBlocks = mb::join(kModeBlocks<at::ftCo_800AECF0>, kFollowBlock);
constexpr auto kPlainTwinBlocks = mb::join(kModeBlocks<at::ftCo_800AEFB8>, kTwinBlocks);

// The approach modes' frame: where the records and the root slot lie, and
// whether the target's distance limit hands the frame to the floor hold.
struct ApproachFrame {
  u32 size, root_slot, spot, record;
  bool distance_limit;
};

template <u32 Self>
constexpr mb::Block kApproachOwnBlocks[] = {
    mb::after<Self, at::ftCo_800AECF0>(mb::kDone),    mb::after<Self, at::ftCo_800A1C44>(mb::kHeldUp),
    mb::after<Self, at::sqrtf__Ff, 0>(mb::kMeasured), mb::after<Self, at::ftCo_800A6700>(mb::kSpotSearched),
    mb::after<Self, at::ftCo_800A1CC4>(mb::kRouted),
};
template <u32 Self>
constexpr mb::Block kDistanceLimitBlocks[] = {
    mb::after<Self, at::sqrtf__Ff, 1>(mb::kLimitMeasured),
    mb::after<Self, at::ftCo_800AEA8C>(mb::kDone),
};

template <u32 Self, ApproachFrame Layout, std::size_t N>
void approach_mode(Cpu& cpu, const std::array<mb::Block, N>& blocks) {
  rt::Regs& r = cpu.regs;
  const mb::Run<Self> run{cpu, blocks};
  // The detour reset, then the walk to the item of interest or the goal
  // next to the target.
  const auto movement = [&](u32 fp) {
    bh::reset_detour(cpu, fp);
    if (!bh::open_movement(cpu, fp)) return bh::core_step<1>(run, fp);
    if (bh::field(cpu, fp, fc::pickup_item) != 0) return run.template call<at::ftCo_800A866C>(mb::kWalked, {fp});
    const u32 sp = r.gpr[1];
    return bh::close_in_on<1>(run, fp, bh::field(cpu, fp, fc::target_fighter), sp + Layout.root_slot, sp + Layout.spot,
                              mb::kSpotSearched);
  };
  // Past the close-range bit: the distance limit, where the mode has one.
  const auto limit = [&](u32 fp) {
    if constexpr (Layout.distance_limit) {
      const u32 t = bh::field(cpu, fp, fc::target_fighter);
      if (t != 0) {
        set_fpr(r, 1, bh::squared_distance(cpu, fp, t));
        return run.template call<at::sqrtf__Ff, 1>(mb::kLimitMeasured);
      }
    }
    return movement(fp);
  };
  const auto own = [&](u32 block, u32 fp) -> u32 {
    switch (block) {
      case mb::kEntry:
        return run.template call<at::ftCo_800A229C>(mb::kSituation, {r.gpr[31], r.gpr[1] + Layout.record});
      case mb::kSpecial:
        if (bh::special_target_found(cpu, fp)) return bh::engage_special_target(run, fp, mb::kSpecialTested);
        if (bh::in_special_state(cpu, fp)) return run.template call<at::ftCo_800AECF0>(mb::kDone, {fp});
        set_flag(cpu, fp, fc::behaviour_bit, true);
        bh::write_permissions(cpu, fp, {true, true, false, true, true, true, false});
        return run.template call<at::ftCo_800A4BEC>(mb::kTarget, {fp});
      case mb::kSecond: bh::store_second_item(cpu, fp); return run.template call<at::ftCo_800A1C44>(mb::kHeldUp, {fp});
      case mb::kHeldUp: {
        // The close-range bit from the per-kind range, or cleared without a
        // distance while the fighter is held up, has no target or is airborne.
        const u32 t = bh::field(cpu, fp, fc::target_fighter);
        if (r.gpr[3] != 0 || t == 0 || bh::field(cpu, fp, fighter::ground_or_air) != 0) {
          set_flag(cpu, fp, fc::target_in_reach, false);
          return limit(fp);
        }
        set_fpr(r, 1, bh::squared_distance(cpu, fp, t));
        return run.template call<at::sqrtf__Ff, 0>(mb::kMeasured);
      }
      case mb::kMeasured: {
        const f64 d = r.fpr[1].ps0;
        const u32 data = rt::read32(cpu, sda_address(cpu, at::Fighter_804D64FC));
        const u32 ranges = rt::read32(cpu, data + 0x20);
        const f64 range = f32_at(cpu, ranges + 4 * bh::field(cpu, fp, fighter::kind));
        set_flag(cpu, fp, fc::target_in_reach, fcmp_less(r, d, range));
        return limit(fp);
      }
      case mb::kLimitMeasured:
        if (fcmp_greater(r, r.fpr[1].ps0, f32_at(cpu, fp + fc::float_40)))
          return run.template call<at::ftCo_800AEA8C>(mb::kDone, {fp});
        return movement(fp);
      case mb::kSpotSearched: return bh::after_spot_search<1>(run, fp, r.gpr[1] + Layout.spot, mb::kRouted);
      default:  // after the walk or the waypoint step
        return bh::core_step<1>(run, fp);
    }
  };
  bh::run_mode_in_frame<Self, at::ftCo_800A5F4C>(run, {Layout.size, 26, Layout.size - 24, false}, 31, Layout.record,
                                                 own);
}

constexpr auto kCloseChaseBlocks = mb::join(kModeBlocks<at::ftCo_800AF290>, kApproachOwnBlocks<at::ftCo_800AF290>,
                                            kDistanceLimitBlocks<at::ftCo_800AF290>);
constexpr auto kApproachBlocks = mb::join(kModeBlocks<at::ftCo_800AF78C>, kApproachOwnBlocks<at::ftCo_800AF78C>);

}  // namespace

void ftCo_800AECF0(Cpu& cpu) { plain_mode<at::ftCo_800AECF0, false>(cpu, kPlainBlocks); }

void ftCo_800AEFB8(Cpu& cpu) { plain_mode<at::ftCo_800AEFB8, true>(cpu, kPlainTwinBlocks); }

void ftCo_800AF290(Cpu& cpu) {
  approach_mode<at::ftCo_800AF290, ApproachFrame{120, 28, 48, 84, true}>(cpu, kCloseChaseBlocks);
}

void ftCo_800AF78C(Cpu& cpu) {
  approach_mode<at::ftCo_800AF78C, ApproachFrame{112, 24, 44, 76, false}>(cpu, kApproachBlocks);
}

void ftCo_800B04DC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800B04DC;
  constexpr u32 kRootSlot = 20, kSpot = 36;
  static constexpr mb::Block kOwnBlocks[] = {
      mb::after<self, at::ftCo_800A6700>(mb::kSpotSearched),
      mb::after<self, at::ftCo_800A1CC4>(mb::kRouted),
      mb::after<self, at::ftCo_800ADE48>(mb::kDone),
  };
  static constexpr auto kBlocks =
      mb::join(bh::entry_block<self>, bh::search_blocks<self, at::ftCo_800A61D8>, kOwnBlocks);
  rt::Regs& r = cpu.regs;
  const mb::Run<self> run{cpu, kBlocks};
  const auto own = [&](u32 block, u32 fp) -> u32 {
    switch (block) {
      case mb::kEntry:
        set_flag(cpu, r.gpr[31], fc::behaviour_bit, true);
        bh::write_permissions(cpu, r.gpr[31], {false, false, false, false, false, false, true});
        return run.call<at::ftCo_800A4BEC>(mb::kTarget, {r.gpr[31]});
      case mb::kSecond:
        if (!bh::movement_opens_after_search(cpu, fp)) return bh::core_step<rt::kSoleSite>(run, fp);
        return bh::close_in_on<rt::kSoleSite>(run, fp, bh::field(cpu, fp, fc::target_fighter), r.gpr[1] + kRootSlot,
                                              r.gpr[1] + kSpot, mb::kSpotSearched);
      case mb::kSpotSearched: return bh::after_spot_search<rt::kSoleSite>(run, fp, r.gpr[1] + kSpot, mb::kRouted);
      default:  // after the waypoint step
        return bh::core_step<rt::kSoleSite>(run, fp);
    }
  };
  bh::run_mode_in_frame<self, at::ftCo_800A61D8>(run, {88, 27, 68, false}, 31, 0, own);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
