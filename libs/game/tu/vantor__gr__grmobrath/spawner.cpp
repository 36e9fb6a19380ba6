// The jungle stage's spawner, run by the bridge each frame: on its timer, a
// weighted choice of an enemy item, a box item, a crumbling platform or a
// one-shot object, a repeat of the last kind only by chance.
#include "game/shared/stack_conversions.h"
#include "game/tu/vantor__gr__grmobrath/mobrath.h"

namespace korv::game::tu::u_vantor_gr_grmobrath {
namespace {

constexpr u32 F = at::grMobrath_801D7BBC;
constexpr u32 kTimer = 0xE4, kLastChoice = 0xE6;
constexpr u32 kCarrier = 11;  // the map object that carries a spawned item
constexpr u32 kBoxKind = 1;
constexpr i32 kEnemy = 1, kBox = 2, kScenery = 3;

// Whether the box item may appear now (the K-th of the two tests).
template <u32 K>
bool box_allowed(Cpu& cpu) {
  if (call_from<F, at::gm_8016B238, K>(cpu) != 0) return false;
  return call_args<F, at::it_8026D324, K>(cpu, kBoxKind) != 0;
}

template <u32 K>
f64 box_weight(Cpu& cpu) {
  return box_allowed<K>(cpu) ? param_f32(cpu, param::box_weight) : sda2_f32(cpu, k::zero);
}

// A new carrier with an item of the kind's spawn function on it, removed
// again when no item came.
template <u32 K, u32 Spawn>
void spawn_carried(Cpu& cpu) {
  const u32 carrier = call_args<F, at::grMobrath_801D5340, K>(cpu, kCarrier);
  if (carrier == 0) return;
  const u32 item = call_args<F, Spawn>(cpu, carrier);
  if (item == 0) call_args<F, at::Ground_801C4A08, K>(cpu, carrier);
}

}  // namespace

void grMobrath_801D7BBC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 sp = cpu.regs.gpr[1];
  const u32 record = record_of(cpu, cpu.regs.gpr[3]);
  if (const i32 c = s16_at(cpu, record + kTimer); c > 0) set_s16(cpu, record + kTimer, c - 1);
  const i32 timer = s16_at(cpu, record + kTimer);
  if (timer == -1 || timer != 0) return;

  const f64 w2 = box_weight<0>(cpu);
  call_from<F, at::TUL_Randf, 0>(cpu);
  const f64 u = cpu.regs.fpr[1].ps0;
  const f64 one = sda2_f32(cpu, k::one);
  const f64 enemy = param_f32(cpu, param::enemy_weight);
  const f64 share = param_f32(cpu, param::platform_share);
  const f64 scenery = param_f32(cpu, param::scenery_weight);
  const f64 total = ppc::fmadds(scenery, ppc::fsubs(one, share), ppc::fmadds(scenery, share, ppc::fadds(enemy, w2)));
  f64 roll = ppc::fmuls(u, total);

  call_from<F, at::TUL_Randf, 1>(cpu);
  const f64 v = cpu.regs.fpr[1].ps0;
  const f64 low = param_f32(cpu, param::spawn_timer_low);
  const f64 count = ppc::fmadds(ppc::fsubs(param_f32(cpu, param::spawn_timer_high), low), v, low);
  set_s16(cpu, record + kTimer, truncate_through(cpu, sp + 0x18, count));

  const f64 zero_bound = sda2_f32(cpu, k::zero);
  i32 choice = 0;
  u32 object = 0;
  roll = ppc::fsubs(roll, param_f32(cpu, param::enemy_weight));
  if (roll < zero_bound) {
    choice = kEnemy;
  } else {
    roll = ppc::fsubs(roll, box_weight<1>(cpu));
    if (roll < sda2_f32(cpu, k::zero)) {
      choice = kBox;
    } else {
      roll = ppc::fsubs(roll, ppc::fmuls(param_f32(cpu, param::scenery_weight), param_f32(cpu, param::platform_share)));
      if (roll < sda2_f32(cpu, k::zero)) {
        object = call_args<F, at::TUL_Randi, 0>(cpu, 2) != 0 ? 1 : 2;
        choice = kScenery;
      } else {
        const f64 rest = ppc::fsubs(sda2_f32(cpu, k::one), param_f32(cpu, param::platform_share));
        roll = ppc::fnmsubs(param_f32(cpu, param::scenery_weight), rest, roll);
        if (!(roll < sda2_f32(cpu, k::zero))) return;
        const u32 r = call_args<F, at::TUL_Randi, 1>(cpu, 3);
        object = r == 0 ? 7 : r == 1 ? 8 : 9;
        choice = kScenery;
      }
    }
  }

  if (s16_at(cpu, record + kLastChoice) == choice) {
    call_from<F, at::TUL_Randf, 2>(cpu);
    if (cpu.regs.fpr[1].ps0 > param_f32(cpu, param::repeat_chance)) return;
  }
  set_s16(cpu, record + kLastChoice, choice);
  if (choice == kEnemy)
    spawn_carried<0, at::it_802E18B4>(cpu);
  else if (choice == kBox)
    spawn_carried<1, at::it_80286088>(cpu);
  else
    call_args<F, at::grMobrath_801D5340, 2>(cpu, object);
}

}  // namespace korv::game::tu::u_vantor_gr_grmobrath
