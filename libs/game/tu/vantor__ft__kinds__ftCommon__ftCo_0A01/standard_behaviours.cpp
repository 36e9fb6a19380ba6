// The CPU player's two standard behaviours: unless the stage situation takes
// over, engage a special target, or else approach the chosen target, one
// marking it as near enough and the other going for an item instead.
#include "game/records/gobj.h"
#include "game/records/item.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/behaviour_presets.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/planner_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace ft = fighter;
namespace cpu_ = fighter_cpu;
// Registers the behaviours keep: the fighter and the CPU block.
constexpr u32 rFighter = 31, rBlock = 30;
constexpr u32 kAnyItemKind = 35;
constexpr u32 kProximityTable = 0x20;  // of the CPU attack data: the per-kind reach floats
constexpr u32 kItemKindsStillChosen[] = {8, 9, 18};

struct Behaviour {
  u32 self;
  u32 frame;
  u32 situation;  // the frame's situation record
};
constexpr Behaviour kNear{at::ftCo_800B21C8, 64, 32};
constexpr Behaviour kItem{at::ftCo_800B24B8, 72, 40};

template <const Behaviour& B>
struct Steps {
  Cpu& cpu;
  rt::Regs& r;

  u32 fp() const { return r.gpr[rFighter]; }
  template <u32 Target, u32 K = rt::kSoleSite>
  u32 run(std::initializer_list<u32> more = {}) {
    return call_for_fighter<B.self, Target, K>(cpu, fp(), more);
  }
  u32 word(u32 field) const { return rt::read32(cpu, fp() + field); }
  void set_word(u32 field, u32 value) const { rt::write32(cpu, fp() + field, value); }

  // The stage situation, when it reports one, is handled in place of the
  // behaviour; else true once the special target is stored (0 included).
  bool situation_handled() {
    const u32 record = r.gpr[1] + B.situation;
    const u32 code = run<at::ftCo_800A229C>({record});
    if (code == 0) return false;
    run<at::ftCo_800AE7AC>({record, code});
    return true;
  }
  void engage() {
    write_flag_preset(cpu, fp(), kEngagePreset);
    run<at::ftCo_800A20A0>();
    if (behaviour_moves(cpu, fp())) run<at::ftCo_800A80E4>();
    run<at::ftCo_800ADE48, 0>();
  }
  // The other fighter to approach in place of the target, if any.
  void approach() {
    const u32 other = run<at::ftCo_800A53DC>();
    run<at::ftCo_800A75DC>({other != 0 ? other : word(cpu_::target_fighter)});
  }
};

// The target near enough: within the kind's reach on the ground, unless the
// fighter is held back.
bool target_near(Cpu& cpu, Steps<kNear>& s) {
  if (s.run<at::ftCo_800A1C44>() != 0) return false;
  const u32 target = s.word(cpu_::target_fighter);
  if (target == 0 || s.word(ft::ground_or_air) != 0) return false;
  const u32 fp = s.fp();
  const f64 dy = ppc::fsubs(f32_at(cpu, fp + ft::cur_pos + 4), f32_at(cpu, target + ft::cur_pos + 4));
  const f64 dx = ppc::fsubs(f32_at(cpu, fp + ft::cur_pos), f32_at(cpu, target + ft::cur_pos));
  set_fpr(cpu.regs, 1, fused_square_distance(dx, dy));
  call_from<kNear.self, at::sqrtf__Ff>(cpu);
  const f64 d = cpu.regs.fpr[1].ps0;
  const u32 reaches = rt::read32(cpu, rt::read32(cpu, at::Fighter_804D64FC) + kProximityTable);
  return d < f32_at(cpu, reaches + 4 * rt::read32(cpu, fp + ft::kind));
}

void near_target_behaviour(Cpu& cpu) {
  Steps<kNear> s{cpu, cpu.regs};
  if (s.situation_handled()) return;
  s.set_word(cpu_::target_fighter, s.run<at::ftCo_800A5CE0>());
  if (s.word(cpu_::target_fighter) != 0) return s.engage();
  write_flag_preset(cpu, s.fp(), kSeekNearPreset);
  s.set_word(cpu_::target_fighter, s.run<at::ftCo_800A4BEC>());
  s.set_word(cpu_::target_item, s.run<at::ftCo_800A648C>());
  set_flag(cpu, s.fp(), cpu_::target_in_reach, target_near(cpu, s));
  if (behaviour_moves(cpu, s.fp())) s.approach();
  s.run<at::ftCo_800ADE48, 1>();
}

// No item is chosen while holding one of another kind or while the fighter
// word says so.
u32 item_choice(Cpu& cpu, Steps<kItem>& s) {
  const u32 held = s.word(ft::held_item);
  if (held != 0) {
    const u32 kind = rt::read32(cpu, rt::read32(cpu, held + tul_gobj::user_data) + item::kind);
    bool chosen = false;
    for (const u32 k : kItemKindsStillChosen) chosen = chosen || kind == k;
    if (!chosen) return 0;
  }
  if (s.word(ft::x2168) != 0) return 0;
  return s.run<at::ftCo_800A5F4C>({kAnyItemKind});
}

void item_behaviour(Cpu& cpu) {
  Steps<kItem> s{cpu, cpu.regs};
  if (s.situation_handled()) return;
  s.set_word(cpu_::target_fighter, s.run<at::ftCo_800A5CE0>());
  if (s.word(cpu_::target_fighter) != 0) return s.engage();
  write_flag_preset(cpu, s.fp(), kSeekItemPreset);
  s.set_word(cpu_::target_fighter, s.run<at::ftCo_800A4BEC>());
  s.set_word(cpu_::pickup_item, item_choice(cpu, s));
  s.set_word(cpu_::target_item, s.run<at::ftCo_800A648C>());
  if (behaviour_moves(cpu, s.fp())) {
    if (s.word(cpu_::pickup_item) != 0)
      s.run<at::ftCo_800A866C>();
    else
      s.approach();
  }
  s.run<at::ftCo_800ADE48, 1>();
}

template <const Behaviour& B>
void run_behaviour(Cpu& cpu, const char* name, void (*body)(Cpu&)) {
  rt::Regs& r = cpu.regs;
  u32 pc = B.self;
  for (;;) {
    if (pc != B.self) no_block(name, pc);
    const SavedFrame frame = enter_frame_saving_each(cpu, B.frame, 28);
    r.gpr[rFighter] = r.gpr[3];
    r.gpr[rBlock] = r.gpr[3] + cpu_::block;
    body(cpu);
    leave_saved_frame(cpu, frame);
    return;
  }
}

}  // namespace

void ftCo_800B21C8(Cpu& cpu) { run_behaviour<kNear>(cpu, "ftCo_800B21C8", near_target_behaviour); }

void ftCo_800B24B8(Cpu& cpu) { run_behaviour<kItem>(cpu, "ftCo_800B24B8", item_behaviour); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
