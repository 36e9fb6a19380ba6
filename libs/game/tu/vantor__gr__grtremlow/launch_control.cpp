// The cars' launch control, once a frame before the cars run: the pool kept
// with a free joint on each side, the launch countdown hurried while a single
// car is out, the car nearest the centre marked and the cars beyond it in
// their direction sent back to state 4, and the first waiting car launched
// when the countdown has run out. Its blocks begin at the function and after
// each of its calls.
#include "game/block.h"
#include "game/guest_data.h"
#include "game/shared/float_compare.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "game/tu/vantor__gr__grtremlow/block_steps.h"
#include "game/tu/vantor__gr__grtremlow/fields.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"
#include "game/tu/vantor__gr__grtremlow/tremlow_steps.h"
#include "ppc/int_ops.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace {

namespace co = car_object;
namespace tc = track_car;

constexpr u32 kSelf = at::grTremlow_801ECB50;
constexpr u32 kFrame = 48;
// The blocks after the calls.
constexpr u32 kAfterTwosPick = 0x801ECC8C, kAfterZerosPick = 0x801ECEA0, kAfterSide = 0x801ED4C8,
              kAfterPlusPick = 0x801ED51C, kAfterPlusLaunch = 0x801ED558, kAfterPlusAbove = 0x801ED580,
              kAfterPlusBelow = 0x801ED5A0, kAfterMinusPick = 0x801ED5DC, kAfterMinusLaunch = 0x801ED618,
              kAfterMinusAbove = 0x801ED640, kAfterMinusBelow = 0x801ED660;

constexpr u32 kWaiting = 1, kBack = 4, kMinus = 7, kPlus = 8, kMarked = 10;
constexpr u8 kFree = 0, kReleasedLeft = 2;
constexpr u32 kLaunchPlus = 5, kLaunchMinus = 6;

// The host's mark for the function's end (no block begins at 0).
constexpr u32 kEnd = 0;

// Guest registers that live across the blocks.
constexpr u32 rTwos = 27, rZeros = 28, rCar = 29, rGObj = 30, rGround = 31;

u32 car(u32 g, u32 k) { return g + co::cars + co::kCarSize * k; }
u32 state_of(Cpu& cpu, u32 g, u32 k) { return rt::read8(cpu, car(g, k)) >> 2; }
void set_state(Cpu& cpu, u32 g, u32 k, u32 state) {
  const u32 c = car(g, k);
  rt::write8(cpu, c, u8((rt::read8(cpu, c) & 3) | (state << 2)));
}
u8 pool_entry(Cpu& cpu, u32 g, u32 i) { return rt::read8(cpu, rt::read32(cpu, g + co::pool_use) + i); }
void set_pool_entry(Cpu& cpu, u32 g, u32 i, u8 v) { rt::write8(cpu, rt::read32(cpu, g + co::pool_use) + i, v); }
f64 position_x(Cpu& cpu, u32 g, u32 k) { return f32_at(cpu, car(g, k) + tc::position); }
bool in_flow(u32 state) { return state == kWaiting || state == kMinus || state == kPlus; }

i16 timer(Cpu& cpu, u32 g) { return i16(rt::read16(cpu, g + co::car_launch_timer)); }
void set_timer(Cpu& cpu, u32 g, u32 value) { rt::write16(cpu, g + co::car_launch_timer, u16(value)); }


// The index of the pick-th pool entry holding `value` (counting from 0), or
// 30 when there are fewer.
u32 nth_entry(Cpu& cpu, u32 g, i32 pick, u8 value) {
  u32 i = 0;
  for (; i < co::kPool; ++i)
    if (pool_entry(cpu, g, i) == value && --pick < 0) break;
  return i;
}

// The rest of the pool's fix: the pick-th entry holding `from` becomes `to`,
// counted in the register that counts `to` entries. With no free entry a
// released one is freed; with free entries but none released, a free one is
// released.
template <u8 From, u8 To, u32 Counter>
void turn_picked_entry(Cpu& cpu, u32 pick) {
  rt::Regs& r = cpu.regs;
  const u32 i = nth_entry(cpu, r.gpr[rGround], i32(pick), From);
  if (i == co::kPool) return;
  set_pool_entry(cpu, r.gpr[rGround], i, To);
  ++r.gpr[Counter];
}
constexpr auto free_released = turn_picked_entry<kReleasedLeft, kFree, rZeros>;
constexpr auto release_free = turn_picked_entry<kFree, kReleasedLeft, rTwos>;

void mark_nearest(Cpu& cpu, u32 g) {
  rt::Regs& r = cpu.regs;
  f64 best = sda2_f32(cpu, at::grTw_804DB3A0);
  i32 chosen = -1;
  for (u32 k = 0; k < co::kCars; ++k) {
    const u32 state = state_of(cpu, g, k);
    if (state == kMarked) return;
    if (in_flow(state)) continue;
    f64 m = position_x(cpu, g, k);
    if (fcmp_less(r, m, sda2_f32(cpu, at::grTw_804DB2F4))) m = ppc::fneg(m);
    if (!fcmp_greater(r, m, sda2_f32(cpu, at::grTw_804DB384))) return;
    if (fcmp_greater(r, best, m)) {
      best = m;
      chosen = i32(k);
    }
  }
  if (chosen < 0) return;
  set_state(cpu, g, u32(chosen), kMarked);
  for (u32 k = 0; k < co::kCars; ++k) {
    const u32 state = state_of(cpu, g, k);
    if ((state == kMinus && fcmp_less(r, position_x(cpu, g, k), position_x(cpu, g, u32(chosen)))) ||
        (state == kPlus && fcmp_greater(r, position_x(cpu, g, k), position_x(cpu, g, u32(chosen)))))
      set_state(cpu, g, k, kBack);
  }
}

// The launch walk: the car goes when the pick-th entry of its side exists.
u32 launch(Cpu& cpu, u32 pick, bool plus) {
  rt::Regs& r = cpu.regs;
  if (nth_entry(cpu, r.gpr[rGround], i32(pick), plus ? kFree : kReleasedLeft) == co::kPool) return kEnd;
  return call_block(cpu, at::grTremlow_801EE398, plus ? kAfterPlusLaunch : kAfterMinusLaunch,
                 {r.gpr[rGObj], r.gpr[rCar], plus ? kLaunchPlus : kLaunchMinus});
}

// The side's draw among its entries, or the walk at once when it has none.
u32 draw_for_side(Cpu& cpu, bool plus) {
  rt::Regs& r = cpu.regs;
  const u32 count = r.gpr[plus ? rZeros : rTwos];
  if (count == 0) return launch(cpu, 0, plus);
  return call_block(cpu, at::TUL_Randi, plus ? kAfterPlusPick : kAfterMinusPick, {count});
}

// The steps after the pool's fix up to the launch; the next block, or kEnd.
u32 steps_to_launch(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 g = r.gpr[rGround];
  r.gpr[rCar] = 0;
  for (u32 k = 0; k < co::kCars; ++k) r.gpr[rCar] += in_flow(state_of(cpu, g, k)) ? 0 : 1;
  if (r.gpr[rCar] == 1) set_timer(cpu, g, u32(i32(timer(cpu, g)) - 1));
  mark_nearest(cpu, g);
  const i16 old = timer(cpu, g);
  set_timer(cpu, g, u32(i32(old) - 1));
  if (old >= 0) return kEnd;
  r.gpr[rCar] = 0xFFFFFFFF;
  for (u32 k = 0; k < co::kCars; ++k)
    if (state_of(cpu, g, k) == kWaiting) {
      r.gpr[rCar] = k;
      break;
    }
  if (r.gpr[rCar] == 0xFFFFFFFF) return kEnd;
  u32 minus = 0, plus = 0;
  for (u32 k = 0; k < co::kCars; ++k) {
    minus += state_of(cpu, g, k) == kMinus ? 1 : 0;
    plus += state_of(cpu, g, k) == kPlus ? 1 : 0;
  }
  if (minus != 0) return draw_for_side(cpu, false);
  if (plus != 0) return draw_for_side(cpu, true);
  return call_block(cpu, at::TUL_Randi, kAfterSide, {2});
}

// After a launch: the countdown drawn anew between the two bounds.
u32 rearm(Cpu& cpu, bool plus) {
  rt::Regs& r = cpu.regs;
  if (r.gpr[3] == 0) return kEnd;
  r.gpr[rZeros] = param_word(cpu, param::launch_interval_a);
  r.gpr[rTwos] = param_word(cpu, param::launch_interval_b);
  const i32 a = i32(r.gpr[rZeros]), b = i32(r.gpr[rTwos]);
  if (a > b) return call_block(cpu, at::TUL_Randi, plus ? kAfterPlusAbove : kAfterMinusAbove, {u32(a) - u32(b)});
  if (a < b) return call_block(cpu, at::TUL_Randi, plus ? kAfterPlusBelow : kAfterMinusBelow, {u32(b) - u32(a)});
  set_timer(cpu, r.gpr[rGround], r.gpr[rZeros]);
  return kEnd;
}

}  // namespace

void grTremlow_801ECB50(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = kSelf;
  for (;;) {
    switch (pc) {
      case kSelf: {
        r.gpr[0] = r.lr;
        save_gpr(cpu, 0, 4);
        open_frame(cpu, kFrame);
        save_gprs(cpu, 27, 28);
        r.gpr[rGObj] = r.gpr[3];
        r.gpr[rCar] = 0;
        r.gpr[rZeros] = 0;
        r.gpr[rTwos] = 0;
        r.gpr[rGround] = gobj_user_data(cpu, r.gpr[3]);
        for (u32 i = 0; i < co::kPool; ++i) {
          const u8 use = pool_entry(cpu, r.gpr[rGround], i);
          if (use == kFree) ++r.gpr[rZeros];
          if (use == kReleasedLeft) ++r.gpr[rTwos];
        }
        if (r.gpr[rZeros] == 0) {
          if (r.gpr[rTwos] != 0) {
            pc = call_block(cpu, at::TUL_Randi, kAfterTwosPick, {r.gpr[rTwos]});
            break;
          }
          free_released(cpu, 0);
        } else if (r.gpr[rTwos] == 0) {
          pc = call_block(cpu, at::TUL_Randi, kAfterZerosPick, {r.gpr[rZeros]});
          break;
        }
        pc = steps_to_launch(cpu);
        break;
      }
      case kAfterTwosPick:
        free_released(cpu, r.gpr[3]);
        pc = steps_to_launch(cpu);
        break;
      case kAfterZerosPick:
        release_free(cpu, r.gpr[3]);
        pc = steps_to_launch(cpu);
        break;
      case kAfterSide: pc = draw_for_side(cpu, r.gpr[3] != 0); break;
      case kAfterPlusPick: pc = launch(cpu, r.gpr[3], true); break;
      case kAfterMinusPick: pc = launch(cpu, r.gpr[3], false); break;
      case kAfterPlusLaunch: pc = rearm(cpu, true); break;
      case kAfterMinusLaunch: pc = rearm(cpu, false); break;
      case kAfterPlusAbove:
      case kAfterMinusAbove:
        r.gpr[rZeros] = r.gpr[3] + r.gpr[rTwos];
        set_timer(cpu, r.gpr[rGround], r.gpr[rZeros]);
        pc = kEnd;
        break;
      case kAfterPlusBelow:
      case kAfterMinusBelow:
        r.gpr[rZeros] = r.gpr[rZeros] + r.gpr[3];
        set_timer(cpu, r.gpr[rGround], r.gpr[rZeros]);
        pc = kEnd;
        break;
      case kEnd:
        restore_gprs(cpu, 27, 28);
        leave_frame(cpu, kFrame);
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("grTremlow_801ECB50", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
