// The CPU player's target point from another fighter: where it stands, or
// the floor under it in the air, moved 5 units inside an end of its island
// where the floor point lies near that end or the island is above and
// beyond the CPU player.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/planner_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace ft = fighter;
namespace cpu_ = fighter_cpu;
constexpr u32 kSelf = at::ftCo_800A75DC;
constexpr u32 kFrame = 120;
constexpr u32 kBesidePoint = 16;  // what ftCo_800A4768 may write, x y z
constexpr ProbeSlots kProbe{72, 56, 52, 60};
constexpr f64 kInset = 5.0;
constexpr u32 kAirborne = 1;

struct Heading {
  Cpu& cpu;
  u32 fp, tg;

  f64 x(u32 f) const { return f32_at(cpu, f + ft::cur_pos); }
  f64 y(u32 f) const { return f32_at(cpu, f + ft::cur_pos + 4); }
  bool airborne(u32 f) const { return rt::read32(cpu, f + ft::ground_or_air) == kAirborne; }
  u32 island_of(u32 f) const { return rt::read32(cpu, f + ft::coll_floor_line); }
  f64 target_x() const { return f32_at(cpu, fp + cpu_::target_x); }
  f64 target_y() const { return f32_at(cpu, fp + cpu_::target_y); }
  f64 end_x(u32 island, u32 end) const { return f32_at(cpu, island + end); }
  f64 end_y(u32 island, u32 end) const { return f32_at(cpu, island + end + 4); }

  // The CPU player's reach and the other fighter's half width, read anew at
  // every store.
  template <u32 K>
  void set(f64 px, f64 py) {
    const f64 radius = ppc::fadds(f32_at(cpu, fp + cpu_::kind_reach), f32_at(cpu, tg + cpu_::body_half_width));
    store_target<kSelf, K>(cpu, fp, px, py, radius);
  }
  template <u32 K>
  u32 island_at(u32 line) {
    return call_from<kSelf, at::mpIsland_8005AB54, K>(cpu, {line});
  }
  template <u32 K>
  bool avoided(u32 island) {
    return call_from<kSelf, at::ftCo_800A2718, K>(cpu, {island}) != 0;
  }

  void toward_airborne() {
    const u32 sp = cpu.regs.gpr[1];
    const f64 ty = y(tg);
    if (floor_outside_stage_lines<kSelf, 0>(cpu, kProbe, x(tg), ppc::fadds(10.0, ty), ppc::fsubs(ty, 1000.0))) {
      const u32 island = island_at<0>(rt::read32(cpu, sp + kProbe.line));
      if (avoided<0>(island)) return;
      set<0>(f32_at(cpu, sp + kProbe.hit), f32_at(cpu, sp + kProbe.hit + 4));
      if (island == 0) return;
      // The right end first; at most one end moves the point.
      if (ppc::fabs(ppc::fsubs(end_x(island, coll_island::rightPos), target_x())) < kInset) {
        set<1>(ppc::frsp(ppc::fsub(end_x(island, coll_island::rightPos), kInset)),
               end_y(island, coll_island::rightPos));
      } else if (ppc::fabs(ppc::fsubs(end_x(island, coll_island::leftPos), target_x())) < kInset) {
        set<2>(ppc::frsp(ppc::fadd(end_x(island, coll_island::leftPos), kInset)), end_y(island, coll_island::leftPos));
      }
      return;
    }
    // No floor under it: the inset end beside it, or whatever the frame held
    // there when that found none.
    call_from<kSelf, at::ftCo_800A4768>(cpu, {tg, sp + kBesidePoint});
    set<3>(f32_at(cpu, sp + kBesidePoint), f32_at(cpu, sp + kBesidePoint + 4));
  }

  void toward_grounded() {
    if (avoided<1>(island_at<1>(island_of(tg)))) return;
    set<4>(x(tg), y(tg));
    if (!airborne(fp) && !airborne(tg)) {
      const u32 own = island_at<2>(island_of(fp));
      if (own != 0 && own == island_at<3>(island_of(tg))) return;
    }
    const u32 island = island_at<4>(island_of(tg));
    if (island == 0) return;
    // The near end of a higher island that the CPU player stands beyond.
    if (!(ppc::fsubs(target_y(), y(fp)) > 0.0)) return;
    if (ppc::fsubs(target_x(), x(fp)) > 0.0) {
      if (x(fp) < end_x(island, coll_island::leftPos))
        set<5>(ppc::frsp(ppc::fadd(end_x(island, coll_island::leftPos), kInset)), end_y(island, coll_island::leftPos));
    } else if (x(fp) > end_x(island, coll_island::rightPos)) {
      set<6>(ppc::frsp(ppc::fsub(end_x(island, coll_island::rightPos), kInset)), end_y(island, coll_island::rightPos));
    }
  }
};

void head_for(Cpu& cpu, u32 fp, u32 tg) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  if (tg == 0) return;
  Heading h{cpu, fp, tg};
  if (h.airborne(tg))
    h.toward_airborne();
  else
    h.toward_grounded();
}

}  // namespace

void ftCo_800A75DC(Cpu& cpu) { head_for(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
