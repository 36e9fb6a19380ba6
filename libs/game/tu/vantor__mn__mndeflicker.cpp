// The deflicker setting: A toggles the video deflicker filter, shows it on
// the page's switch joint and applies it at once; back stores it, saves the
// game data to the card and returns to the main menu.
#include "game/port.h"
#include "game/records/interface_sound.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/shared/body_entries.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_printer.h"
#include "game/shared/joint_frame_calls.h"
#include "game/shared/menu_page_steps.h"

namespace korv::game::tu::u_vantor_mn_mndeflicker {
namespace {

namespace at {
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_8015F4E8 = 0x8015F4E8;
constexpr u32 gmMainLib_8015F4F4 = 0x8015F4F4;
constexpr u32 gmMainLib_8015F588 = 0x8015F588;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mn_8022F3D8 = 0x8022F3D8;
constexpr u32 mnDeflicker_8024A168 = 0x8024A168;
constexpr u32 mnDeflicker_8024A2E8 = 0x8024A2E8;
constexpr u32 mnDeflicker_8024A344 = 0x8024A344;
constexpr u32 mnDeflicker_8024A3E8 = 0x8024A3E8;
constexpr u32 mnDeflicker_8024A4BC = 0x8024A4BC;
constexpr u32 mnDeflicker_8024A6C4 = 0x8024A6C4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 mnDeflicker_803EEFD8 = 0x803EEFD8;  // the opening range
constexpr u32 mnDeflicker_803EEFE4 = 0x803EEFE4;  // the closing range
constexpr u32 mnDeflicker_803EEFF0 = 0x803EEFF0;  // joint 6's idle range
constexpr u32 no_record_report = 0x803EEFFC;
constexpr u32 source_file = 0x803EF014;
constexpr u32 record_expression = 0x803EF024;
constexpr u32 joint_symbol = 0x803EF030;
constexpr u32 joint_anim_symbol = 0x803EF048;
constexpr u32 material_anim_symbol = 0x803EF064;
constexpr u32 shape_anim_symbol = 0x803EF084;
constexpr u32 mnDeflicker_804A08B8 = 0x804A08B8;  // the model's archive sections
constexpr u32 mnDeflicker_804D6C38 = 0x804D6C38;  // the menu GObj
constexpr u32 mnDeflicker_804D6C3C = 0x804D6C3C;  // u8, input enabled once the opening ended
}  // namespace at

namespace rk = rt::return_kind;
namespace ms = main_menu_state;
namespace mi = menu_input;
namespace snd = interface_sound;

// DeflickerMenuData
constexpr u32 kSetting = 0;    // u8, 0 off, else on
constexpr u32 kPageTitle = 4;  // the title's TUL_Text
// Covers the setting byte at 0 and the title word at 4; bytes 1 to 3 are not used by this page.
constexpr u32 kDataSize = 8;
// TUL_GObj
constexpr u32 kObject = 0x28;
constexpr u32 kUserData = 0x2C;

// The opening and idle procs compare the current page byte with this id, and a mismatch is their
// signal to start closing.
constexpr u8 kMenuId = 21;
constexpr u32 kAllocLine = 344;
constexpr u32 kSwitchJoint = 5, kIdleJoint = 6;
constexpr u32 kSwitchColour = 0x20, kPageColour = 0x400;
constexpr u32 kStepFlags = 4;
constexpr u32 kTitleMessage = 189;
constexpr u32 kBackMenu = 4, kBackCursor = 2;

constexpr u32 kSectionNames[4] = {at::joint_symbol, at::joint_anim_symbol, at::material_anim_symbol,
                                  at::shape_anim_symbol};

// Read from guest memory at each use, because the input proc runs on a GObj of its own and can
// reach the model's GObj only through this global. menu_data is valid only once
// mnDeflicker_8024A4BC has attached the record.
u32 menu_gobj(Cpu& cpu) { return rt::read32(cpu, at::mnDeflicker_804D6C38); }
u32 menu_data(Cpu& cpu) { return rt::read32(cpu, menu_gobj(cpu) + kUserData); }

// The switch joint at the frame of setting s (any nonzero value past 1 at
// its own frame), and the setting applied to the video mode.
template <u32 Self, u32 Find, u32 Tree, u32 Colour>
void show_setting(Cpu& cpu, u32 joint, u32 slot, u32 setting) {
  // The slot is a guest stack word in the caller's frame. The joint is read back from it below, so
  // it must stay untouched until animate_tree has run.
  const u32 switch_joint = find_page_joint<Self, Find>(cpu, joint, slot, kSwitchJoint);
  // The setting itself is the frame number: 0 asks for frame 0.0 and 1 for frame 1.0.
  request_tree_frame<Self, Tree>(cpu, switch_joint, f64(setting));
  call_from<Self, at::mn_8022F3D8, Colour>(cpu, {rt::read32(cpu, slot), 0xFF, kSwitchColour});
  animate_tree<Self, Tree>(cpu, rt::read32(cpu, slot));
  // Page creation comes through here as well as the A button, so opening the page applies the
  // stored setting again.
  call_from<Self, at::gmMainLib_8015F588>(cpu, {setting});
}

// Input proc. Back is tested before A, so pressing both only leaves the page. Back also works
// during the opening animation, while A waits for the enabled flag.
void mnDeflicker_8024A168(Cpu& cpu) {
  constexpr u32 self = at::mnDeflicker_8024A168;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  if (count_down_menu_lock(cpu)) return;
  const u32 m = read_menu_input<self>(cpu);
  const u32 data = menu_data(cpu);
  if (m & mi::kBack) {
    call_from<self, at::lbAudioAx_80024030, 0>(cpu, {snd::kBack});
    // The setting is handed over before SaveChanges, so that the card save that follows can
    // include it.
    call_from<self, at::gmMainLib_8015F4F4, 0>(cpu, {rt::read8(cpu, data + kSetting)});
    call_from<self, at::lbCardGame_SaveChanges>(cpu);
    rt::write8(cpu, ms::kConfirmed, 0);
    call_from<self, at::mn_80229894>(cpu, {kBackMenu, kBackCursor, 3});
  } else if ((m & mi::kA) && rt::read8(cpu, at::mnDeflicker_804D6C3C) != 0) {
    call_from<self, at::lbAudioAx_80024030, 1>(cpu, {snd::kStep});
    // Zero becomes 1 and any nonzero value becomes 0, so a stored 2 turns to 0 on the first press
    // and to 1 on the next.
    rt::write8(cpu, data + kSetting, rt::read8(cpu, data + kSetting) == 0 ? 1 : 0);
    show_setting<self, rt::kSoleSite, rt::kSoleSite, rt::kSoleSite>(
        cpu, rt::read32(cpu, menu_gobj(cpu) + kObject), cpu.regs.gpr[1] + 40, rt::read8(cpu, data + kSetting));
    // The new value is stored on every toggle, but the card is written only on back.
    call_from<self, at::gmMainLib_8015F4F4, 1>(cpu, {rt::read8(cpu, menu_data(cpu) + kSetting)});
  }
}

// Closing proc, given to start_page_closing by the opening and idle procs. It advances the closing
// range on each run and frees the model's GObj once the returned frame equals the range end
// exactly.
void mnDeflicker_8024A2E8(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::mnDeflicker_8024A2E8;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const f64 now = step_page_range<self>(cpu, rt::read32(cpu, gobj + kObject), at::mnDeflicker_803EEFE4, kStepFlags);
  if (fcmp_equal(cpu.regs, now, f32_at(cpu, at::mnDeflicker_803EEFE4 + kRangeEnd)))
    call_from<self, at::TUL_GObjFree>(cpu, {gobj});
}

// Idle proc, running from the end of the opening until the page byte changes. Until then it passes
// joint 6 and its idle range to mn_8022ED6C on each run.
void mnDeflicker_8024A344(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::mnDeflicker_8024A344;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (rt::read8(cpu, ms::kPage) != kMenuId) {
    // Passes the address of the title word in the record, not the text pointer held there.
    start_page_closing<self>(cpu, gobj, at::mnDeflicker_8024A2E8, rt::read32(cpu, gobj + kUserData) + kPageTitle);
    return;
  }
  const u32 idle = find_page_joint<self>(cpu, rt::read32(cpu, gobj + kObject), cpu.regs.gpr[1] + 12, kIdleJoint);
  call_from<self, at::mn_8022ED6C>(cpu, {idle, at::mnDeflicker_803EEFF0});
}

void mnDeflicker_8024A3E8(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::mnDeflicker_8024A3E8;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Tested before the animation step, so leaving during the opening goes straight to the closing
  // proc, and the idle proc is never installed.
  if (rt::read8(cpu, ms::kPage) != kMenuId) {
    start_page_closing<self, 1>(cpu, gobj, at::mnDeflicker_8024A2E8, rt::read32(cpu, gobj + kUserData) + kPageTitle);
    return;
  }
  const f64 now = step_page_range<self>(cpu, rt::read32(cpu, gobj + kObject), at::mnDeflicker_803EEFD8, kStepFlags);
  if (!fcmp_equal(cpu.regs, now, f32_at(cpu, at::mnDeflicker_803EEFD8 + kRangeEnd))) return;
  hand_over_proc<self, 0, 0>(cpu, gobj, at::mnDeflicker_8024A344);
  // Set only after the range end is reached, so A cannot move the switch joint while the opening
  // still plays.
  rt::write8(cpu, at::mnDeflicker_804D6C3C, 1);
}

// Builds the page in a fixed order: model, record, opening proc, switch joint, page colour, title.
// The sections must already be loaded, since the model is made from them.
void mnDeflicker_8024A4BC(Cpu& cpu) {
  constexpr u32 self = at::mnDeflicker_8024A4BC;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const auto [gobj, joint] = make_page_model<self>(cpu, at::mnDeflicker_804D6C38, at::mnDeflicker_804A08B8);
  set_tree_frame<self, 0, 0>(cpu, joint, 0.0);
  const u32 data = call_from<self, at::TUL_MemAlloc>(cpu, {kDataSize});
  if (data == 0) {
    print_from<self, at::OSReport>(cpu, {at::no_record_report});
    call_from<self, at::__assert>(cpu, {at::source_file, kAllocLine, at::record_expression});
  }
  // The page starts from the stored setting, of which only the low byte is kept.
  rt::write8(cpu, data + kSetting, u8(call_from<self, at::gmMainLib_8015F4E8>(cpu)));
  // Must be cleared before destroy_text_if_any reads it further down; otherwise leftover heap
  // contents would be taken for an existing text.
  rt::write32(cpu, data + kPageTitle, 0);
  // Attaches the record to the GObj together with TUL_Free as its release routine. The procs find
  // the record through the GObj's user data, so this has to precede their first run.
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::TUL_Free, data});
  setup_stamped_proc<self>(cpu, gobj, at::mnDeflicker_8024A3E8);
  show_setting<self, rt::kSoleSite, 1, 0>(cpu, joint, cpu.regs.gpr[1] + 20, rt::read8(cpu, data + kSetting));
  request_tree_frame<self, 2>(cpu, joint, 0.0);
  call_from<self, at::mn_8022F3D8, 1>(cpu, {joint, 0xFF, kPageColour});
  animate_tree<self, 2>(cpu, joint);
  destroy_text_if_any<self>(cpu, rt::read32(cpu, data + kPageTitle));
  create_page_text<self>(cpu, data + kPageTitle, kTitleMessage);
}

// Page entry. The sections are loaded before the model is built, and the input proc is set up
// last, when the record it reads already exists.
void mnDeflicker_8024A6C4(Cpu& cpu, u32 r3) {
  constexpr u32 self = at::mnDeflicker_8024A6C4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  enter_menu_page(cpu, kMenuId);
  // An earlier visit leaves this at 1, so without the reset A would work during the new opening.
  rt::write8(cpu, at::mnDeflicker_804D6C3C, 0);
  load_page_sections<self>(cpu, at::mnDeflicker_804A08B8, kSectionNames);
  call_from<self, at::mnDeflicker_8024A4BC>(cpu, {r3});
  const u32 input = call_from<self, at::GObj_Create>(cpu, {0, 1, 128});
  setup_stamped_proc<self>(cpu, input, at::mnDeflicker_8024A168);
}

namespace be = body_entry;
// Bodies that take an argument go through be::r3, which supplies it from guest register r3; the
// two that take only the Cpu are listed directly. Rows run by guest address, from 0x8024A168 up to
// 0x8024A6C4.
constexpr Port kPorts[] = {
    {at::mnDeflicker_8024A168, mnDeflicker_8024A168, rk::none},
    {at::mnDeflicker_8024A2E8, be::r3<mnDeflicker_8024A2E8>, rk::none},
    {at::mnDeflicker_8024A344, be::r3<mnDeflicker_8024A344>, rk::none},
    {at::mnDeflicker_8024A3E8, be::r3<mnDeflicker_8024A3E8>, rk::none},
    {at::mnDeflicker_8024A4BC, mnDeflicker_8024A4BC, rk::none},
    {at::mnDeflicker_8024A6C4, be::r3<mnDeflicker_8024A6C4>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mndeflicker
