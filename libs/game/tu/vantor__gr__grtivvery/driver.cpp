// The tivvery block driver: a new falling block in a weighted random
// column when the spawn timer runs out, every block's frame, then the
// removal of the blocks that ask for it, the moving blocks above closing up.
#include "game/shared/stage_unit_steps.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grtivvery/blocks.h"
#include "game/tu/vantor__gr__grtivvery/ports.h"

namespace korv::game::tu::u_vantor_gr_grtivvery {
namespace {

namespace p = tivvery_params;
namespace bs = block_system;
namespace tb = tivvery_block;

constexpr u32 kLineRightDraw = 1711, kLineLeftDraw = 1702, kLineAllDraw = 1693;

// The candidates of one draw, with the K-th TUL_Randi and __assert sites.
struct Candidates {
  u32 first, last;
  u32 line, condition;
};

template <u32 K>
u32 draw_column(Cpu& cpu, const u32 (&weights)[bs::kColumns], const Candidates& c) {
  u32 sum = 0;
  for (u32 col = c.first; col <= c.last; ++col) sum += weights[col];
  u32 x = sum != 0 ? call_from<kBody, at::TUL_Randi, K>(cpu, {sum}) : 0;
  for (u32 col = c.first; col < c.last; ++col) {
    x -= weights[col];
    if (i32(x) < 0) return col;
  }
  if (!(x < weights[c.last])) call_from<kBody, at::__assert, K>(cpu, {at::lbl_803E7728, c.line, c.condition});
  return c.last;
}

bool any_zero(const u32 (&weights)[bs::kColumns], u32 first) {
  return weights[first] == 0 || weights[first + 1] == 0 || weights[first + 2] == 0;
}

// A falling block dropped into a column drawn by the weights of the
// columns' heights, unless both stacks hold a column of weight 0.
void spawn_block(Cpu& cpu, u32 gobj, u32 gp) {
  const u32 weight_bytes = cpu.regs.gpr[1] + 0x28;
  u32 weights[bs::kColumns];
  for (u32 col = 0; col < bs::kColumns; ++col) {
    rt::write8(cpu, weight_bytes + col, rt::read8(cpu, params(cpu) + p::weight_empty + 3));
    for (u32 row = bs::kRows; row-- > 0;) {
      if (block_state(cpu, tivvery_block_address(cpu, gp, row, col)) != tb::kEmpty) {
        rt::write8(cpu, weight_bytes + col, rt::read8(cpu, params(cpu) + p::weight_row0 - 4 * row + 3));
        break;
      }
    }
    weights[col] = rt::read8(cpu, weight_bytes + col);
  }
  const bool left_full = any_zero(weights, 0), right_full = any_zero(weights, 3);
  if (left_full && right_full) return;
  u32 col;
  if (left_full)
    col = draw_column<0>(cpu, weights, {3, 5, kLineRightDraw, at::lbl_803E7908});
  else if (right_full)
    col = draw_column<1>(cpu, weights, {0, 2, kLineLeftDraw, at::lbl_803E7924});
  else
    col = draw_column<2>(cpu, weights, {0, 5, kLineAllDraw, at::lbl_803E7908});
  u32 row = 0;
  for (u32 r = 4; r-- > 0;) {
    if (block_state(cpu, tivvery_block_address(cpu, gp, r, col)) != tb::kEmpty) {
      row = r + 1;
      break;
    }
  }
  const u32 chance = param_word(cpu, p::variety2_chance);
  const u32 variety = chance == 0 || call_from<kBody, at::TUL_Randi, 3>(cpu, {chance}) == 0 ? 2 : 1;
  call_from<kBody, at::grTivvery_80215358>(cpu, {gobj, col, row, variety, tb::kFalling});
}

// The first block, in row-major order, that asks for removal: emptied,
// its objects let go, its column closed up. False when there is none.
bool remove_one(Cpu& cpu, u32 gobj, u32 gp) {
  for (u32 row = 0; row < bs::kRows; ++row)
    for (u32 col = 0; col < bs::kColumns; ++col) {
      const u32 block = tivvery_block_address(cpu, gp, row, col);
      if (!block_flag(cpu, block, tb::kRemove)) continue;
      set_block_flag(cpu, block, tb::kRemove, false);
      set_block_flag(cpu, block, tb::kRemoved, true);
      set_block_state(cpu, block, tb::kEmpty);
      call_from<kBody, at::Ground_801C4A08>(cpu, {rt::read32(cpu, block + tb::model)});
      call_from<kBody, at::grMaterial_801C8CDC>(cpu, {rt::read32(cpu, block + tb::item)});
      call_from<kBody, at::TUL_JObjSetFlags>(cpu, {rt::read32(cpu, block + tb::joint), tul_jobj::JObjFlagHidden});
      call_from<kBody, at::grTivvery_80215D54>(cpu, {gobj, col, row});
      return true;
    }
  return false;
}

}  // namespace

void grTivvery_80215D54(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x38);
  const u32 gobj = cpu.regs.gpr[3], col = cpu.regs.gpr[4], buffer = cpu.regs.gpr[1] + 0x18;
  const u32 gp = ground_of(cpu, gobj);
  const auto record = [&](u32 row) { return tivvery_block_address(cpu, gp, row, col); };
  u32 i = 1;
  while (i <= 4) {
    const u32 state = block_state(cpu, record(i));
    if ((state == tb::kFalling || state == tb::kRiding) && block_state(cpu, record(i - 1)) == tb::kEmpty) {
      for (u32 j = i; j <= 4; ++j) {
        copy_words(cpu, buffer, record(j), tb::kSize);
        copy_words(cpu, record(j), record(j - 1), tb::kSize);
        copy_words(cpu, record(j - 1), buffer, tb::kSize);
      }
      if (block_state(cpu, record(i - 1)) == tb::kRiding) set_block_state(cpu, record(i - 1), tb::kFalling);
      i = 1;
      continue;
    }
    ++i;
  }
  cpu.regs.gpr[3] = gobj;
}

void grTivvery_802166C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x48);
  const u32 gobj = cpu.regs.gpr[3], gp = ground_of(cpu, gobj);
  const u32 t = rt::read32(cpu, gp + bs::spawn_timer);
  rt::write32(cpu, gp + bs::spawn_timer, t - 1);
  if (i32(t) < 0) {
    spawn_block(cpu, gobj, gp);
    rt::write32(cpu, gp + bs::spawn_timer,
                random_between_two_sites<kBody, 5, 4>(cpu, param_word(cpu, p::spawn_timer_a),
                                                      param_word(cpu, p::spawn_timer_b)));
  }
  for (u32 row = 0; row < bs::kRows; ++row)
    for (u32 col = 0; col < bs::kColumns; ++col) call_from<kBody, at::grTivvery_80215ED8>(cpu, {gobj, col, row});
  while (remove_one(cpu, gobj, gp)) {
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grtivvery
