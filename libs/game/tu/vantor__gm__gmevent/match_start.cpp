// The start of an event match, called once by the match flow through the
// rules' callback word: the working words cleared, the extra fighters of
// events 35 and 43 loaded, a series' saved clock and remaining opponents
// handed to the match flow, the quake scale set and the event's check
// installed. Which steps an event takes is partly decided by jump tables in
// the game's data, so the start runs as blocks.
#include "game/shared/named_block_stop.h"
#include "game/tu/vantor__gm__gmevent/ports.h"
#include "game/tu/vantor__gm__gmevent/steps.h"

namespace korv::game::tu::u_vantor_gm_gmevent {

namespace {

constexpr u32 self = at::gm_801BC00C;
constexpr u32 kSize = 1148;

// The blocks of gm_801BC00C.
namespace block {
constexpr u32 start = 0x801BC00C;
constexpr u32 load_table = 0x801BC070;
constexpr u32 by_event = 0x801BC094;
constexpr u32 event_35 = 0x801BC0AC;
constexpr u32 event_43 = 0x801BC138;
constexpr u32 table_b = 0x801BC17C;
constexpr u32 saved_clock = 0x801BC1A0;
constexpr u32 table_c = 0x801BC1C0;
constexpr u32 series_rest = 0x801BC1E4;
constexpr u32 fixed_five = 0x801BC26C;
constexpr u32 finish = 0x801BC438;
}  // namespace block

// The next block from a jump table of the game's data, or `otherwise` past
// its range.
u32 dispatch(Cpu& cpu, u32 table, u32 index, u32 words, u32 otherwise) {
  return index >= words ? otherwise : rt::read32(cpu, table + 4 * index);
}

// The event table address held in r29, which only the table-load block sets.
u32 table_register(Cpu& cpu, bool set) {
  if (!set) rt::check_unset_register(cpu);
  return cpu.regs.gpr[29];
}

template <u32 K>
u32 load_fighter(Cpu& cpu, u32 desc, u8 costume) {
  const u32 kind = call_from<self, at::Player_800325C8, K>(cpu, {u32(i32(i8(rt::read8(cpu, desc)))), 0});
  call_from<self, at::ftLib_LoadFighterCostume, K>(cpu, {kind, costume});
  return kind;
}
template <u32 K>
void load_desc_fighter(Cpu& cpu, u32 desc) {
  load_fighter<K>(cpu, desc, rt::read8(cpu, desc + em::player_desc::costume));
}

// An opponent of the series noted for the match flow, with the next costume
// when it would look like the player.
template <u32 K, bool SignedKind>
void note_opponent(Cpu& cpu, u32 m, u32 desc) {
  const u8 k = rt::read8(cpu, desc + em::player_desc::kind);
  u8 c = rt::read8(cpu, desc + em::player_desc::costume);
  const u32 player = rt::read8(cpu, m + em::player_kind);
  const bool same_kind = SignedKind ? player == u32(i32(i8(k))) : player == k;
  if (same_kind && rt::read8(cpu, m + em::player_costume) == c) c = bump(c);
  call_from<self, at::gm_8016A9E8, K>(cpu, {k, c});
}

}  // namespace

void fn_801BBFE8(Cpu& cpu) {
  constexpr u32 me = at::fn_801BBFE8;
  const SavedFrame frame = enter_saved_frame(cpu, 8, 32, 0);
  call_from<me, at::gm_GetCurrentGameMode>(cpu);
  call_from<me, at::gm_801BC00C>(cpu);
  leave_saved_frame(cpu, frame);
}

void gm_801BC00C(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  const SavedFrame frame = enter_saved_frame(cpu, 96, 26, 72);
  bool table_set = false;
  u32 m = 0;
  u32 id = 0;
  auto series = [&] {
    const u32 table = table_register(cpu, table_set);
    return rt::read32(cpu, event_entry(cpu, table, id) + em::desc::series);
  };
  auto index = [&] { return i32(rt::read32(cpu, m + em::series_index)); };
  u32 pc = block::start;
  for (;;) {
    switch (pc) {
      case block::start:
        m = event_data(cpu);
        r[31] = m;
        id = rt::read8(cpu, m + em::event_id);
        r[30] = id;
        rt::write8(cpu, m + em::flags, rt::read8(cpu, m + em::flags) & ~0x40);
        for (const u32 off : {em::work_10, em::work_14, em::work_18}) rt::write32(cpu, m + off, 0);
        pc = dispatch(cpu, at::match_start_table_a, id - 4, 45, block::by_event);
        break;
      case block::load_table:
        load_event_data<self>(cpu);
        r[29] = event_table(cpu);
        table_set = true;
        pc = block::by_event;
        break;
      case block::by_event:
        pc = id == 43 ? block::event_43 : (i32(id) < 43 && id == 35) ? block::event_35 : block::table_b;
        break;
      case block::event_35: {
        if (index() == 0) {
          load_desc_fighter<0>(cpu, rt::read32(cpu, series() + 0x18));
          load_desc_fighter<1>(cpu, rt::read32(cpu, series() + 0x1C));
        } else {
          load_desc_fighter<2>(cpu, rt::read32(cpu, series() + 0x20));
        }
        pc = block::table_b;
        break;
      }
      case block::event_43: {
        const u32 table = table_register(cpu, table_set);
        const u32 record = rt::read32(cpu, event_entry(cpu, table, id) + em::desc::candidates);
        const u32 q = rt::read32(cpu, record + 0x04);
        const u32 k = load_fighter<3>(cpu, q, rt::read8(cpu, m + em::slot_costume + 2));
        if (rt::read8(cpu, m + em::player_kind) == 4)
          call_from<self, at::Player_80031DA8>(cpu, {u32(i32(i8(k))), rt::read8(cpu, m + em::player_costume)});
        pc = block::table_b;
        break;
      }
      case block::table_b:
        pc = dispatch(cpu, at::match_start_table_b, id - 9, 40, block::table_c);
        break;
      case block::saved_clock:
        if (index() > 0) {
          const u32 controller = call_from<self, at::gmVs_GetSceneState>(cpu);
          rt::write32(cpu, controller + match_controller::clock_seconds, rt::read32(cpu, m + em::work_2c));
          rt::write16(cpu, controller + match_controller::clock_frames, u16(rt::read32(cpu, m + em::work_30)));
        }
        pc = block::table_c;
        break;
      case block::table_c:
        pc = dispatch(cpu, at::match_start_table_c, id - 9, 40, block::finish);
        break;
      case block::series_rest: {
        for (i32 j = index();; ++j) {
          const u32 s = series();
          if (j >= i32(rt::read8(cpu, s + em::series_desc::count))) break;
          note_opponent<0, false>(cpu, m, rt::read32(cpu, s + em::series_desc::opponents + 4 * u32(j)));
        }
        pc = block::finish;
        break;
      }
      case block::fixed_five:
        if (index() == 0) {
          note_opponent<1, true>(cpu, m, rt::read32(cpu, series() + 0x10));
          note_opponent<2, true>(cpu, m, rt::read32(cpu, series() + 0x18));
          note_opponent<3, true>(cpu, m, rt::read32(cpu, series() + 0x1C));
        }
        if (index() <= 1) {
          note_opponent<4, true>(cpu, m, rt::read32(cpu, series() + 0x14));
          note_opponent<5, true>(cpu, m, rt::read32(cpu, series() + 0x20));
        }
        pc = block::finish;
        break;
      case block::finish: {
        if (id == 36) {
          set_float_arg(cpu, 1, f32_at(cpu, at::gm_804DAC7C));
          call_from<self, at::lbBgFlash_SetFlashScale>(cpu);
        }
        set_float_arg(cpu, 1, f32_at(cpu, m + em::scale_1c));
        call_from<self, at::Camera_SetQuakeScale>(cpu);
        const u32 g = call_from<self, at::GObj_Create>(cpu, {15, 17, 0});
        const u32 proc = rt::read32(cpu, rt::read32(cpu, at::gm_803DF94C + 4 * id) + em::proc_desc::proc);
        call_from<self, at::TUL_GObj_SetupProc>(cpu, {g, proc, 21});
        leave_saved_frame(cpu, frame);
        return;
      }
      default:
        if (pc - block::start >= kSize) {
          // A table word outside the function is a tail call: the saved
          // registers and the frame are given back before the branch.
          close_saved_frame(cpu, frame);
          rt::tail_call_guest(cpu, pc);
          return;
        }
        stop_at_unknown_block("gm_801BC00C", self, pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_gm_gmevent
