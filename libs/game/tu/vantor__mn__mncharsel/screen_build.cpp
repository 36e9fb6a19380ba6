// The screen construction's frame and the loop over its guest blocks, with
// its opening phase: the opening sound, the screen's small globals, the slot
// and entry counts and the one-shot reset of the player entries.
#include "game/tu/vantor__mn__mncharsel/screen_build_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build {
namespace {

constexpr u32 kFirstSavedFpr = 14;
constexpr u32 kFprSaves = 344;  // f14 here up to f31 at +480
constexpr u32 kFirstSavedGpr = 17;
constexpr u32 kGprSaves = 284;

constexpr u32 kEntryReset = 9;           // player entry byte +8 when the entry flag is set
constexpr u32 kEntryResetOffset = 0x78;  // from the select record: entry 0's byte +8

// The four-slot versus screen's opening sound by the rules' byte +2.
u32 versus_sound(u8 rules_kind, bool& play) {
  play = true;
  if (rules_kind == 2) return 0x7537;
  if (rules_kind < 2) return rules_kind == 0 ? 0x7535 : 0x7538;
  if (rules_kind >= 4) {
    play = false;
    return 0;
  }
  return 0x7536;
}

void opening_sound(Build& b) {
  rt::Regs& r = b.r;
  r.gpr[28] = cs::at::mnCharSel_803F0A48;
  r.gpr[3] = b.record();
  const u8 mode = b.mode();
  r.gpr[0] = mode;
  if (mode != 0) {
    r.gpr[0] = 8u * mode;
    b.call<at::lbAudioAx_800237A8, 0>({rt::read32(b.cpu, b.data(kOpeningSounds + 8u * mode)), 127, 64});
    return;
  }
  const u32 rules = b.call<at::gmMainLib_GetGameRules, 0>();
  const u8 kind = rt::read8(b.cpu, rules + 2);
  r.gpr[0] = kind;
  bool play = false;
  const u32 sound = versus_sound(kind, play);
  if (play) b.call<at::lbAudioAx_800237A8, 1>({sound, 127, 64});
}

void screen_globals(Build& b) {
  rt::Regs& r = b.r;
  r.gpr[4] = 0;
  r.gpr[3] = b.record();
  r.gpr[0] = 30;
  for (const u32 g : {cs::at::mnCharSel_804D6CE0, cs::at::mnCharSel_804D6CDC, cs::at::mnCharSel_804D6CE8,
                      cs::at::mnCharSel_804D6CE4})
    b.set_global32(g, 0);
  b.set_global8(cs::at::mnCharSel_804D6CF2, 30);
  b.set_global8(cs::at::mnCharSel_804D6CF3, 0);
  r.gpr[3] = b.record() + css_data::variant;
  const u8 mode = b.mode();
  const u32 slots = mode < cs::kScreenModeSolo ? 4 : 1;
  r.gpr[0] = slots;
  b.set_global8(cs::at::mnCharSel_804D6CF5, slots);
  r.gpr[19] = slots;
  if (b.mode() == cs::kScreenModePartner) r.gpr[19] = 2;
  r.gpr[0] = b.slots();
  r.gpr[3] = 0;
  b.set_global8(cs::at::mnCharSel_804D6CF6, 0);
  if (b.slots() == 1 && i32(b.signed_global8(cs::at::mnCharSel_804D6CF0)) < 0)
    b.set_global8(cs::at::mnCharSel_804D6CF0, 0);
  r.gpr[0] = b.signed_global8(cs::at::mnCharSel_804D6CF0) == 0 ? 1 : 0;
  b.set_global8(cs::at::mnCharSel_804D6CF1, r.gpr[0]);
}

// A set entry flag resets byte +8 of every entry the screen builds, once.
void entry_reset(Build& b) {
  rt::Regs& r = b.r;
  r.gpr[0] = b.global8(cs::at::mnCharSel_804D6CF4);
  if (r.gpr[0] == 0) return;
  r.gpr[10] = 0;
  r.gpr[0] = 0;
  b.set_global8(cs::at::mnCharSel_804D6CF4, 0);
  r.gpr[11] = 0;
  const i32 entries = i32(r.gpr[19]);
  if (entries <= 0) return;
  // The compiler's eight-at-a-time part only runs past eight entries, which
  // no screen has; the remainder loop does every entry.
  r.gpr[5] = r.gpr[11] * cs::kPlayerEntrySize;
  r.gpr[0] = r.gpr[19] - r.gpr[11];
  r.ctr = r.gpr[0];
  r.gpr[4] = kEntryReset;
  for (i32 i = i32(r.gpr[11]); i < entries; ++i) {
    r.gpr[3] = b.record();
    r.gpr[0] = r.gpr[5] + kEntryResetOffset;
    r.gpr[5] += cs::kPlayerEntrySize;
    rt::write8(b.cpu, r.gpr[3] + r.gpr[0], kEntryReset);
    --r.ctr;
  }
}

}  // namespace

u32 prologue_and_globals(Build& b) {
  rt::Cpu& cpu = b.cpu;
  enter_frame(cpu, kFrameSize);
  for (u32 n = 31; n >= kFirstSavedFpr; --n) save_fpr(cpu, n, kFprSaves + 8 * (n - kFirstSavedFpr));
  save_gprs(cpu, kFirstSavedGpr, kGprSaves);
  opening_sound(b);
  screen_globals(b);
  entry_reset(b);
  return block::scene_objects;
}

void close_frame(Build& b) {
  rt::Cpu& cpu = b.cpu;
  restore_gprs(cpu, kFirstSavedGpr, kGprSaves);
  for (u32 n = 31; n >= kFirstSavedFpr; --n) restore_fpr(cpu, n, kFprSaves + 8 * (n - kFirstSavedFpr));
  leave_frame(cpu, kFrameSize);
}

void epilogue(Build& b) {
  close_frame(b);
  leave_block_port(b.cpu, b.entry_lr);
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build

namespace korv::game::tu::u_vantor_mn_mncharsel {

void mnCharSel_802640A0(Cpu& cpu) {
  namespace sb = screen_build;
  sb::Build b{cpu, cpu.regs, cpu.regs.lr};
  u32 pc = sb::block::entry;
  for (;;) {
    switch (pc) {
      case sb::block::entry: pc = sb::prologue_and_globals(b); break;
      case sb::block::scene_objects: pc = sb::scene_objects(b); break;
      case sb::block::icons: pc = sb::icon_table(b); break;
      case sb::block::mode_models: pc = sb::mode_models(b); break;
      case sb::block::cursors: pc = sb::cursors_and_tokens(b); break;
      case sb::block::name_panels: pc = sb::name_panels(b); break;
      case sb::block::dispatch: pc = sb::mode_dispatch(b); break;
      case sb::block::five_line_text: pc = sb::five_line_text(b); break;
      case sb::block::five_line_end: pc = sb::five_line_end(b); break;
      case sb::block::record_texts: pc = sb::record_texts(b); break;
      case sb::block::name_texts: pc = sb::name_texts(b); break;
      case sb::block::record_texts_late_flag: pc = sb::record_texts_late_flag(b); break;
      case sb::block::two_texts: pc = sb::two_texts(b); break;
      case sb::block::partner_text: pc = sb::partner_text(b); break;
      case sb::block::one_slot_ending: pc = sb::one_slot_ending(b); break;
      case sb::block::labels: pc = sb::header_and_labels(b); break;
      case sb::block::closing: pc = sb::closing_object_and_entries(b); break;
      case sb::block::epilogue: sb::epilogue(b); return;
      default:
        // A table target outside the function is entered as a tail call,
        // with the saved registers and the frame given back first.
        if (pc < sb::block::entry || pc >= sb::block::end) {
          sb::close_frame(b);
          rt::tail_call_guest(cpu, pc);
          return;
        }
        no_block("mnCharSel_802640A0", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
