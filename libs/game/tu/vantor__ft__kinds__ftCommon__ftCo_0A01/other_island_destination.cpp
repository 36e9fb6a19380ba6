// A random destination for the CPU fighter on one of the stage's other
// islands, an island drawn with a chance that grows with its width among
// those whose ends keep the blast-zone margins; the point is dropped onto
// the floor below it and, on a floor that is no stage line and keeps the
// margins, becomes the target point. The function runs block by block.
#include "game/records/coll_island.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/block_port.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/handoff_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/margin_box_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/stage_line_steps.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

constexpr u32 kSelf = at::ftCo_800A8940;

// Data of the game.
namespace k {
constexpr u32 zero = 0x804D87D8;          // f32
constexpr u32 inset = 0x804D8840;         // f64
constexpr u32 probe_height = 0x804D8848;  // f32, also the radius handed off
constexpr u32 inset_width = 0x804D8860;   // f64
constexpr u32 band_high = 0x804D8870;     // f32
constexpr u32 band_low = 0x804D8874;      // f32
constexpr u32 one = 0x804D8898;           // f64
constexpr u32 probe_depth = 0x804D8928;   // f32
}  // namespace k

namespace slot {
constexpr u32 kFrame = 144;
constexpr u32 stack_word = 8;
constexpr u32 flags = 28;
constexpr u32 line = 32;
constexpr u32 normal = 48;
constexpr u32 hit = 60;
constexpr u32 saved_gprs = 84;
constexpr u32 saved_f27 = 104;
}  // namespace slot

// Blocks.
namespace b {
constexpr u32 after_first_draw = 0x800A896C;
constexpr u32 after_own_island = 0x800A8978;
constexpr u32 total_island = 0x800A8990;
constexpr u32 after_avoid_test = 0x800A89A0;
constexpr u32 total_next = 0x800A8A90;
constexpr u32 total_loop = 0x800A8A94;
constexpr u32 zero_test = 0x800A8A9C;
constexpr u32 choice_island = 0x800A8AE8;
constexpr u32 choice_next = 0x800A8BEC;
constexpr u32 choice_loop = 0x800A8BF0;
constexpr u32 second_draw = 0x800A8BF8;
constexpr u32 after_second_draw = 0x800A8BFC;
constexpr u32 after_floor = 0x800A8C98;
constexpr u32 epilogue = 0x800A8DBC;
}  // namespace b

constexpr u32 kIslandsHigh = 0x80460000;
constexpr u32 kNone = 0xFFFFFFFF;

class OtherIslandDestination : BlockPort<kSelf> {
 public:
  explicit OtherIslandDestination(Cpu& cpu) : BlockPort(cpu) {}

  void run() {
    for (u32 pc = kSelf; pc != kReturned;) pc = step(pc);
  }

 private:
  u32 fighter_record() const { return r.gpr[30]; }
  u32 island() const { return r.gpr[27]; }
  u32 call(u32 target, u32 next) {
    rt::call_guest(cpu, target, next);
    return next;
  }
  // Both ends of the island at r27 inside the margins: the K-th and K+1-th
  // copies of the test. The right end's y and x go to registers a and b,
  // then the left end's y and x to b and a.
  template <u32 K>
  bool ends_inside(u32 a, u32 b) {
    lfs(a, island() + coll_island::rightPos + 4);
    lfs(b, island() + coll_island::rightPos);
    if (outside_margin_box(cpu, fighter_record(), f(b), f(a), margin_returns<kSelf, K>(cpu))) return false;
    lfs(b, island() + coll_island::leftPos + 4);
    lfs(a, island() + coll_island::leftPos);
    return !outside_margin_box(cpu, fighter_record(), f(a), f(b), margin_returns<kSelf, K + 1>(cpu));
  }
  // f0 <- the island's width; the sum in `into` grows by it.
  void add_width(u32 into) {
    lfs(1, island() + coll_island::rightPos);
    lfs(0, island() + coll_island::leftPos);
    set_fpr(r, 0, ppc::fsubs(f(1), f(0)));
    set_fpr(r, into, ppc::fadds(f(into), f(0)));
  }

  u32 step(u32 pc) {
    switch (pc) {
      case kSelf:
        r.gpr[0] = r.lr;
        save_gpr(cpu, 0, 4);
        open_frame(cpu, slot::kFrame);
        for (u32 n = 31; n >= 27; --n) save_fpr(cpu, n, slot::saved_f27 + 8 * (n - 27));
        save_gprs(cpu, 27, slot::saved_gprs);
        r.gpr[30] = r.gpr[3];
        return call(at::TUL_Randf, b::after_first_draw);
      case b::after_first_draw:
        r.fpr[31].ps0 = f(1);
        r.gpr[3] = word(cpu, fighter_record() + fighter::coll_floor_line);
        return call(at::mpIsland_8005AB54, b::after_own_island);
      case b::after_own_island:
        r.gpr[4] = kIslandsHigh;
        lfs(30, sda2_address(cpu, k::zero));
        r.gpr[27] = word(cpu, at::mpIsland_80458E88);
        r.gpr[29] = r.gpr[3];
        r.gpr[28] = fighter_record() + fighter_cpu::block;
        return b::total_loop;

      // The total width of the other islands that are not to be avoided.
      case b::total_loop:
        ppc::cmplw(r, 0, island(), 0);
        return island() == 0 ? b::zero_test : b::total_island;
      case b::total_island:
        ppc::cmplw(r, 0, r.gpr[29], island());
        if (r.gpr[29] == island()) return b::total_next;
        r.gpr[3] = island();
        return call(at::ftCo_800A2718, b::after_avoid_test);
      case b::after_avoid_test:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        if (r.gpr[3] == 0 && ends_inside<0>(28, 29)) add_width(30);
        return b::total_next;
      case b::total_next:
        r.gpr[27] = word(cpu, island() + coll_island::next);
        return b::total_loop;
      case b::zero_test: {
        bool in_band = false;
        lfs(0, sda2_address(cpu, k::band_high));
        if (fcmp_less(r, f(30), f(0))) {
          lfs(0, sda2_address(cpu, k::band_low));
          in_band = fcmp_greater(r, f(30), f(0));
        }
        r.gpr[0] = in_band ? 1 : 0;
        ppc::cmpw(r, 0, r.gpr[0], 0);
        if (in_band) return b::epilogue;
        r.fpr[0].ps0 = sda2_f64(cpu, k::one);
        r.gpr[3] = kIslandsHigh;
        lfs(29, sda2_address(cpu, k::zero));
        r.gpr[28] = fighter_record() + fighter_cpu::block;
        r.fpr[30].ps0 = ppc::fdiv(f(0), f(30));
        r.gpr[27] = word(cpu, at::mpIsland_80458E88);
        set_fpr(r, 30, ppc::frsp(f(30)));
        return b::choice_loop;
      }

      // The island whose share of the running width first passes the draw.
      case b::choice_loop:
        ppc::cmplw(r, 0, island(), 0);
        return island() == 0 ? b::second_draw : b::choice_island;
      case b::choice_island:
        ppc::cmplw(r, 0, r.gpr[29], island());
        if (r.gpr[29] == island() || !ends_inside<2>(27, 28)) return b::choice_next;
        add_width(29);
        set_fpr(r, 0, ppc::fmuls(f(29), f(30)));
        if (fcmp_less(r, f(31), f(0))) {
          r.gpr[31] = island();
          chosen = true;
          return b::second_draw;
        }
        return b::choice_next;
      case b::choice_next:
        r.gpr[27] = word(cpu, island() + coll_island::next);
        return b::choice_loop;
      case b::second_draw:
        return call(at::TUL_Randf, b::after_second_draw);
      case b::after_second_draw:
        // A walk that ran out without a choice leaves nothing to aim at.
        if (island() == 0) return b::epilogue;
        return probe_floor();
      case b::after_floor:
        r.gpr[28] = r.gpr[3];
        ppc::cmpw(r, 0, r.gpr[28], 0);
        if (r.gpr[28] != 0) {
          r.gpr[31] = word(cpu, sp(slot::line));
          if (stage_line_test_at<kSelf, 0>(cpu, r.gpr[31])) r.gpr[29] = 1;
          ppc::cmpw(r, 0, r.gpr[29], 0);
          if (r.gpr[29] != 0) r.gpr[28] = 0;
        }
        ppc::cmpw(r, 0, r.gpr[28], 0);
        if (r.gpr[28] == 0) return b::epilogue;
        return take_floor_point();
      case b::epilogue:
        restore_gprs(cpu, 27, slot::saved_gprs);
        restore_gpr(cpu, 0, slot::kFrame + 4);
        for (u32 n = 31; n >= 27; --n) restore_fpr(cpu, n, slot::saved_f27 + 8 * (n - 27));
        r.gpr[1] += slot::kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return kReturned;
      default:
        no_block("ftCo_800A8940", pc);
    }
  }

  // The point at the second draw across the chosen island (inset on a wide
  // one), dropped from above onto the floor below.
  u32 probe_floor() {
    if (!chosen) rt::check_unset_register(cpu);
    const u32 chosen_island = r.gpr[31];
    lfs(3, island() + coll_island::rightPos);
    lfs(2, island() + coll_island::leftPos);
    r.fpr[0].ps0 = sda2_f64(cpu, k::inset_width);
    set_fpr(r, 3, ppc::fsubs(f(3), f(2)));
    if (fcmp_greater(r, f(3), f(0))) {
      r.fpr[2].ps0 = sda2_f64(cpu, k::inset);
      r.fpr[3].ps0 = ppc::fsub(f(3), f(0));
      lfs(0, chosen_island + coll_island::leftPos);
      r.fpr[0].ps0 = ppc::fadd(f(2), f(0));
      r.fpr[3].ps0 = ppc::fmadd(f(3), f(1), f(0));
      set_fpr(r, 3, ppc::frsp(f(3)));
    } else {
      lfs(0, chosen_island + coll_island::leftPos);
      set_fpr(r, 3, ppc::fmadds(f(3), f(1), f(0)));
    }
    lfs(2, island() + coll_island::rightPos + 4);
    r.gpr[0] = kNone;
    lfs(0, island() + coll_island::leftPos + 4);
    r.gpr[29] = 0;
    lfs(4, chosen_island + coll_island::leftPos + 4);
    set_fpr(r, 5, ppc::fsubs(f(2), f(0)));
    lfs(2, sda2_address(cpu, k::probe_depth));
    lfs(0, sda2_address(cpu, k::probe_height));
    r.gpr[3] = sp(slot::hit);
    set_word(cpu, sp(slot::line), r.gpr[0]);
    set_fpr(r, 6, ppc::fmadds(f(1), f(5), f(4)));
    set_word(cpu, sp(slot::stack_word), r.gpr[29]);
    r.fpr[1].ps0 = f(3);
    r.gpr[4] = sp(slot::line);
    lfs(5, sda2_address(cpu, k::zero));
    set_fpr(r, 4, ppc::fsubs(f(6), f(2)));
    r.gpr[5] = sp(slot::flags);
    set_fpr(r, 2, ppc::fadds(f(0), f(6)));
    r.gpr[6] = sp(slot::normal);
    r.gpr[7] = r.gpr[8] = r.gpr[9] = kNone;
    r.gpr[10] = 0;
    return call(at::mpCheckFloor, b::after_floor);
  }

  u32 take_floor_point() {
    lfs(28, sp(slot::hit + 4));
    r.gpr[28] = fighter_record() + fighter_cpu::block;
    lfs(27, sp(slot::hit));
    if (outside_margin_box(cpu, fighter_record(), f(27), f(28), margin_returns<kSelf, 4>(cpu))) return b::epilogue;
    r.gpr[0] = word(cpu, fighter_record() + fighter_cpu::waypoint_frames);
    r.gpr[5] = fighter_record() + fighter_cpu::block;
    lfs(1, sp(slot::hit + 4));
    ppc::cmpw(r, 0, r.gpr[0], 0);
    lfs(0, sp(slot::hit));
    if (r.gpr[0] != 0) return b::epilogue;
    hand_off_stores(cpu, fighter_record(), f(0), f(1), sda2_f32(cpu, k::probe_height));
    set_fpr(r, 0, sda2_f32(cpu, k::probe_height));
    return call(at::ftCo_800A1CC4, b::epilogue);
  }

  bool chosen = false;
};

}  // namespace

void ftCo_800A8940(Cpu& cpu) { OtherIslandDestination(cpu).run(); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
