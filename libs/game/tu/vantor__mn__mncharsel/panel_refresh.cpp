// A port's panel brought up to date with the port's state: portrait, name
// label, character change with the costume search, the one-slot panel or the
// multi-slot panel (door, slot type and setting displays, colours and team),
// then the costume written to the player entry and the portrait shown.
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"
#include "game/tu/vantor__mn__mncharsel/helper_sequences.h"
#include "game/tu/vantor__mn__mncharsel/ports.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {
namespace {

constexpr u32 kEvery = 0xFFFF;
constexpr u32 kTexture = 0x400;
constexpr u32 kMaterial = 0x80;
constexpr u32 kHidden = 16;
constexpr u32 kLabelShown = 0x49;   // TUL_Text
constexpr u32 kLabelHidden = 0x4D;  // TUL_Text
constexpr u32 kUsNameIcon = 22;
constexpr u32 kChangeSound = 2;
constexpr u32 kEnterSound = 0xB9;
constexpr u32 kLeaveSound = 0xBA;
constexpr u32 kVolume = 0x7F;
constexpr u32 kPan = 64;
constexpr u8 kPlayChange = 30;
constexpr u8 kTypeChange = 10;
constexpr u32 kPortraitFrames = 30;

// Call sites, in the order of the guest code.
constexpr AnimSites kPartnerColour{0, 0, 0, 1};
constexpr AnimSites kPartnerMaterial{1, 2, 1, 3};
constexpr AnimSites kHumanColour{2, 4, 2, 5};
constexpr AnimSites kHumanMaterial{3, 6, 3, 7};
constexpr u32 kDoorFind = 4;
constexpr u32 kTypeFind = 5;
constexpr AnimSites kClosedSetting1{6, 13, 6, 14};
constexpr AnimSites kClosedSetting2{7, 15, 7, 16};
constexpr AnimSites kClosedPlainSetting{8, 18, 8, 19};
constexpr AnimSites kComputerSetting1{9, 21, 9, 22};
constexpr AnimSites kComputerSetting2{10, 23, 10, 24};
constexpr AnimSites kComputerPlainSetting{11, 26, 11, 27};
constexpr AnimSites kTypePlate{13, 31, 13, 32};
constexpr u32 kTeamFind = 14;
constexpr AnimSites kTeamDisplay{15, 33, 14, 34};
constexpr AnimSites kTeamColour{16, 35, 15, 36};
constexpr AnimSites kPortColour{18, 39, 17, 40};
constexpr AnimSites kPortMaterial{19, 41, 18, 42};

u32 name_panel(Cpu& cpu, u32 p) { return rt::read32(cpu, cs::at::mnCharSel_803F0E8C + cs::port_panel::kSize * p); }
u32 label(Cpu& cpu, u32 p) { return rt::read32(cpu, name_panel(cpu, p) + cs::name_panel::label); }
u32 menu(Cpu& cpu) { return rt::read32(cpu, cs::at::mnCharSel_804D6CC0); }
u8 state_byte(Cpu& cpu, u32 p, u32 field) { return rt::read8(cpu, cs::port_state_of(p) + field); }
// True while the pending leave request is for the rule menu or name entry. The panel code then
// makes its changes without playing their sounds.
bool menus_open(Cpu& cpu) {
  const u8 request = rt::read8(cpu, cs::at::mnCharSel_804D6CF6);
  return request == cs::leave::kRuleMenu || request == cs::leave::kNameEntry;
}
// The answer is byte 5 of the game rules. The site only tells apart the places that ask, so each
// caller passes its own number.
u8 rules_mode(Cpu& cpu, u32 site) { return rt::read8(cpu, call_at_site(cpu, at::gmMainLib_GetGameRules, site) + 5); }

void label_text(Cpu& cpu, u32 p, u32 k) {
  rt::write8(cpu, label(cpu, p) + kLabelShown, 1);
  u32 text = cs::at::mnCharSel_803F0A48;
  if (!(call_from<kBody, at::lbLang_IsSavedLanguageUS>(cpu) != 0 && k == kUsNameIcon))
    text = call_from<kBody, at::gm_80160980>(cpu, {rt::read8(cpu, cs::icon_of(k) + cs::icon::kind)});
  clear_float_args_flag(cpu);
  call_from<kBody, at::TUL_SisLib_803A70A0>(cpu, {label(cpu, p), 0, text});
}

// The label stays visible if a name is shown or the icon is a real character. It is hidden only
// when neither holds, and the flag is written both ways so an earlier hide is undone.
void hide_label_unless_named(Cpu& cpu, u32 p) {
  const bool hide = rt::read8(cpu, name_panel(cpu, p) + cs::name_panel::name_shown) == 0 &&
                    state_byte(cpu, p, cs::port_state::icon) > cs::icon::kLastCharacter;
  rt::write8(cpu, label(cpu, p) + kLabelHidden, hide ? 1 : 0);
}

// Panel 0 takes its colour from the entry of the human player's port, while the other panel uses
// entry 1 of the same table and the partner model. Neither looks at slot types, doors or teams.
void one_slot_panel(Cpu& cpu, u32 p, u32 sp) {
  if (p != 0) {
    const u32 partner = rt::read32(cpu, cs::at::mnCharSel_804D6CC4);
    css_joint_anim_frame(cpu, kPartnerColour, partner, 2, kTexture, rt::read8(cpu, cs::at::mnCharSel_804D50D8 + 1), sp + 16);
    css_joint_anim_frame(cpu, kPartnerMaterial, rt::read32(cpu, cs::at::mnCharSel_804D6CC4), 4, kMaterial,
                         rt::read8(cpu, cs::at::mnCharSel_804D50D8 + 1), sp + 24);
  } else {
    const auto colour = [&] { return f64(rt::read8(cpu, cs::at::mnCharSel_804D50D8 + human_port(cpu))); };
    css_joint_anim_frame(cpu, kHumanColour, menu(cpu), 41, kTexture, colour(), sp + 32);
    css_joint_anim_frame(cpu, kHumanMaterial, menu(cpu), 43, kMaterial, colour(), sp + 40);
  }
  hide_label_unless_named(cpu, p);
}

// Each port coming into play takes the lowest costume no other port shows.
void costume_search_entering(Cpu& cpu, u32 state, u32 p) {
  // A costume that does not clash is kept as it is. Otherwise the search writes 0, 1, 2 and so on
  // into the state before each test, so with 0 and 1 taken it ends with 2 stored.
  if (call_from<kBody, at::mnCharSel_8025DAA0, 0>(cpu, {p}) == 0) return;
  u8 i = 0;
  do {
    rt::write8(cpu, state + cs::port_state::costume, i++);
  } while (call_from<kBody, at::mnCharSel_8025DAA0, 1>(cpu, {p}) != 0);
}

// Compares the slot type with the one seen at the last refresh. A door whose slot stays closed or
// stays open is posed at frame 0 or 40 and stopped there; one that changes is left running from
// that frame. It must therefore run before slot_type_before is updated.
void door(Cpu& cpu, u32 p, u32 sp) {
  const u32 state = cs::port_state_of(p);
  const u32 slot = sp + 144;
  css_find_joint(cpu, menu(cpu), rt::read8(cpu, state + cs::port_state::joint_door), slot, kDoorFind);
  const bool in_play = rt::read8(cpu, state + cs::port_state::slot_type) != cs::port_state::kNotInPlay;
  if (rt::read8(cpu, state + cs::port_state::slot_type_before) == cs::port_state::kNotInPlay) {
    css_request_anim(cpu, rt::read32(cpu, slot), kEvery, 0.0, 8);
    call_at_site(cpu, at::TUL_JObjAnimAll, 4, {rt::read32(cpu, slot)});
    if (!in_play) {
      css_stop_anim(cpu, rt::read32(cpu, slot), kEvery, 9);
      return;
    }
    // Only a port that has just come into play gets here. It gets its count display, a costume
    // that does not clash and the play_change value before the sound.
    call_from<kBody, at::mnCharSel_8025D1C4, 0>(cpu, {p, 2});
    costume_search_entering(cpu, state, p);
    rt::write8(cpu, state + cs::port_state::play_change, kPlayChange);
    if (!menus_open(cpu)) call_from<kBody, at::lbAudioAx_800237A8, 0>(cpu, {kEnterSound, kVolume, kPan});
    return;
  }
  css_request_anim(cpu, rt::read32(cpu, slot), kEvery, 40.0, 10);
  call_at_site(cpu, at::TUL_JObjAnimAll, 5, {rt::read32(cpu, slot)});
  if (in_play) {
    css_stop_anim(cpu, rt::read32(cpu, slot), kEvery, 11);
    return;
  }
  // The port has just left play: the count display is called with 0 instead of the 2 used on
  // entering, and no costume search is needed.
  call_from<kBody, at::mnCharSel_8025D1C4, 1>(cpu, {p, 0});
  rt::write8(cpu, state + cs::port_state::play_change, kPlayChange);
  if (!menus_open(cpu)) call_from<kBody, at::lbAudioAx_800237A8, 1>(cpu, {kLeaveSound, kVolume, kPan});
}

// The two setting displays of a port with a setting rule.
struct SettingSites {
  // Names ending in rules or name are call-site numbers, and the slot fields are offsets from the
  // stack pointer where each joint is kept.
  u32 rules_name;
  u32 name;
  AnimSites first;
  u32 first_slot;
  u32 x_rules;
  u32 x_name;
  AnimSites second;
  u32 second_slot;
};

// Poses the first display from the handicap and the second from the computer level, and moves the
// first sideways by its value. KTranslate numbers the sites of the translation.
template <u32 KTranslate>
void setting_displays(Cpu& cpu, u32 p, u32 sp, const SettingSites& s) {
  const u32 state = cs::port_state_of(p);
  const u32 entry = entry_of(cpu, p);
  u32 h = 0;
  // With rule mode 1 the handicap is looked up for the port's chosen name; in the other modes it
  // is the one in the player entry.
  if (rules_mode(cpu, s.rules_name) == 1)
    h = u8(call_at_site(cpu, at::gm_801685D4, s.name, {p, rt::read8(cpu, entry + match_start::player::name_index)}));
  else
    h = rt::read8(cpu, entry + match_start::player::handicap);
  const u32 joint = css_joint_anim_frame(cpu, s.first, menu(cpu), rt::read8(cpu, state + cs::port_state::joint_setting_1),
                                         kTexture, f64(h > 1 ? h : 1), sp + s.first_slot);
  // This reuses the word at sp + 144, where slot_type_change keeps the type joint. Callers must
  // finish their request on the type joint before calling here.
  rt::write32(cpu, sp + 144, joint);
  const u32 steps = css_player_setting_value(cpu, p, s.x_rules, s.x_name) - 1u;
  // Each step above 1 shifts the display by 1.25, so a value of 5 gives 4 steps and x = 5.0. The
  // signed cast turns a wrapped value of 0 into -1 step.
  jobj_set_translate_x<KTranslate, KTranslate>(cpu, rt::read32(cpu, sp + 144), ppc::fmuls(ppc::frsp(1.25), ppc::frsp(f64(i32(steps)))));
  css_joint_anim_frame(cpu, s.second, menu(cpu), rt::read8(cpu, state + cs::port_state::joint_setting_2), kTexture,
                       rt::read8(cpu, entry_of(cpu, p) + match_start::player::cpu_level), sp + s.second_slot);
}

bool type_still_changed(Cpu& cpu, u32 p) {
  return state_byte(cpu, p, cs::port_state::slot_type) != state_byte(cpu, p, cs::port_state::slot_type_before);
}

// Picks the type display's frame from the slot type and the handicap rule. With the rule on,
// closed, type 1 and type 0 use 30, 20 and 0 in mode 2, or 90, 80 and 60 in other modes. With it
// off, closed uses 50 and type 1 uses 40. Any other type only sets type_change.
void slot_type_change(Cpu& cpu, u32 p, u32 sp) {
  const u32 state = cs::port_state_of(p);
  const u32 slot = sp + 144;
  css_find_joint(cpu, menu(cpu), rt::read8(cpu, state + cs::port_state::joint_type), slot, kTypeFind);
  const u8 type = rt::read8(cpu, state + cs::port_state::slot_type);
  const f64 plain_value = rt::read8(cpu, entry_of(cpu, p) + match_start::player::cpu_level);
  if (type == cs::port_state::kNotInPlay) {
    if (rules_mode(cpu, 0) != 0) {
      if (type_still_changed(cpu, p)) {
        // The rules are asked first; the joint is loaded for the request.
        const f64 frame = rules_mode(cpu, 1) == 2 ? 30.0 : 90.0;
        css_request_anim(cpu, rt::read32(cpu, slot), kEvery, frame, 12);
      }
      // Has to follow the request above, because it replaces the type joint held at sp + 144.
      setting_displays<0>(cpu, p, sp, {2, 0, kClosedSetting1, 88, 3, 1, kClosedSetting2, 96});
    } else {
      if (type_still_changed(cpu, p)) css_request_anim(cpu, rt::read32(cpu, slot), kEvery, 50.0, 17);
      css_joint_anim_frame(cpu, kClosedPlainSetting, menu(cpu), rt::read8(cpu, state + cs::port_state::joint_setting_1),
                           kTexture, plain_value, sp + 104);
    }
  } else if (type == 1) {
    if (rules_mode(cpu, 4) != 0) {
      const f64 frame = rules_mode(cpu, 5) == 2 ? 20.0 : 80.0;
      css_request_anim(cpu, rt::read32(cpu, slot), kEvery, frame, 20);
      setting_displays<1>(cpu, p, sp, {6, 2, kComputerSetting1, 64, 7, 3, kComputerSetting2, 72});
    } else {
      css_request_anim(cpu, rt::read32(cpu, slot), kEvery, 40.0, 25);
      css_joint_anim_frame(cpu, kComputerPlainSetting, menu(cpu),
                           rt::read8(cpu, state + cs::port_state::joint_setting_1), kTexture, plain_value, sp + 80);
    }
  } else if (type == 0) {
    // Type 0 has a single setting display, posed from the computer level field. With the rule off
    // it requests no animation here.
    if (rules_mode(cpu, 8) != 0) {
      const f64 frame = rules_mode(cpu, 9) == 2 ? 0.0 : 60.0;
      css_request_anim(cpu, rt::read32(cpu, slot), kEvery, frame, 28);
      const f64 v = rt::read8(cpu, entry_of(cpu, p) + match_start::player::cpu_level);
      css_find_joint(cpu, menu(cpu), rt::read8(cpu, state + cs::port_state::joint_setting_1), sp + 48, 12);
      css_request_anim(cpu, rt::read32(cpu, sp + 48), kTexture, v, 29);
      call_at_site(cpu, at::TUL_JObjAnimAll, 12, {rt::read32(cpu, sp + 48)});
      css_stop_anim(cpu, rt::read32(cpu, sp + 48), kTexture, 30);
    }
  }
  rt::write8(cpu, state + cs::port_state::type_change, kTypeChange);
}

// In team battle the team decides the colours and is copied to the player entry. Otherwise the
// team joint is hidden and the colours come from the port number.
void colours_and_team(Cpu& cpu, u32 p, u32 sp) {
  const u32 state = cs::port_state_of(p);
  const u32 slot = sp + 144;
  css_find_joint(cpu, menu(cpu), rt::read8(cpu, state + cs::port_state::joint_team), slot, kTeamFind);
  if (rt::read8(cpu, select_record(cpu) + cs::kRulesTeamBattle) != 0) {
    call_from<kBody, at::TUL_JObjClearFlags>(cpu, {rt::read32(cpu, slot), kHidden});
    rt::write32(cpu, sp + 8, rt::read8(cpu, state + cs::port_state::team));
    // Reads the index from the stack word on each call, so the same lambda gives a different frame
    // once that word has been raised by 4.
    const auto team_frame = [&] { return f64(rt::read8(cpu, cs::at::mnCharSel_804D50D0 + rt::read32(cpu, sp + 8))); };
    css_joint_anim_frame(cpu, kTeamDisplay, menu(cpu), rt::read8(cpu, state + cs::port_state::joint_team), kTexture,
                         team_frame(), sp + 136);
    // The team display above must use the plain team index, so the shift comes after it. For slot
    // types other than 0 the colours use the second group of four: team 2 reads entry 2 for the
    // display and entry 6 for the colours.
    if (rt::read8(cpu, state + cs::port_state::slot_type) != 0) rt::write32(cpu, sp + 8, rt::read32(cpu, sp + 8) + 4);
    css_joint_anim_frame(cpu, kTeamColour, menu(cpu), rt::read8(cpu, state + cs::port_state::joint_colour_400), kTexture,
                         team_frame(), sp + 152);
    const f64 v = team_frame();
    css_find_joint(cpu, menu(cpu), rt::read8(cpu, state + cs::port_state::joint_colour), sp + 184, 17);
    css_request_anim(cpu, rt::read32(cpu, sp + 184), kMaterial, v, 37);
    call_at_site(cpu, at::TUL_JObjAnimAll, 16, {rt::read32(cpu, sp + 184)});
    css_stop_anim(cpu, rt::read32(cpu, sp + 184), kMaterial, 38);
    rt::write8(cpu, entry_of(cpu, p) + match_start::player::team, rt::read8(cpu, state + cs::port_state::team));
    return;
  }
  call_from<kBody, at::TUL_JObjSetFlags>(cpu, {rt::read32(cpu, slot), kHidden});
  // Entries 0 to 3 serve slots of type 0 and the next four serve other types, so port 2 reads
  // entry 2 or entry 6.
  const u32 frames =
      cs::at::mnCharSel_804D50D8 + (rt::read8(cpu, state + cs::port_state::slot_type) == 0 ? p : 4 + p);
  css_joint_anim_frame(cpu, kPortColour, menu(cpu), rt::read8(cpu, state + cs::port_state::joint_colour_400), kTexture,
                       rt::read8(cpu, frames), sp + 120);
  css_joint_anim_frame(cpu, kPortMaterial, menu(cpu), rt::read8(cpu, state + cs::port_state::joint_colour), kMaterial,
                       rt::read8(cpu, frames), sp + 128);
}

// The door and type steps both need the previous slot type, so they come first. The colours depend
// only on the current state.
void multi_slot_panel(Cpu& cpu, u32 p, u32 sp) {
  const u32 state = cs::port_state_of(p);
  door(cpu, p, sp);
  if (type_still_changed(cpu, p)) slot_type_change(cpu, p, sp);
  // Storing the current type ends the change. Done any earlier, the door would miss the opening or
  // closing and the type display would not be updated.
  rt::write8(cpu, state + cs::port_state::slot_type_before, rt::read8(cpu, state + cs::port_state::slot_type));
  css_joint_anim_frame(cpu, kTypePlate, menu(cpu), rt::read8(cpu, state + cs::port_state::joint_type_plate), kEvery,
                       rt::read8(cpu, cs::at::mnCharSel_804D50CC + rt::read8(cpu, state + cs::port_state::slot_type)),
                       sp + 112);
  colours_and_team(cpu, p, sp);
  // A closed slot hides its label even if a name is shown, which the shared rule would leave
  // visible.
  if (rt::read8(cpu, state + cs::port_state::slot_type) == cs::port_state::kNotInPlay)
    rt::write8(cpu, label(cpu, p) + kLabelHidden, 1);
  else
    hide_label_unless_named(cpu, p);
}

// Each team has its own lookup from character kind to costume. Team 0 and any value other than 1
// or 2 take the default one.
u8 team_costume(Cpu& cpu, u32 state, u32 kind) {
  switch (rt::read8(cpu, state + cs::port_state::team)) {
    case 2: return u8(call_from<kBody, at::gm_80169290>(cpu, {kind}));
    case 1: return u8(call_from<kBody, at::gm_801692BC>(cpu, {kind}));
    default: return u8(call_from<kBody, at::gm_80169264>(cpu, {kind}));
  }
}

}  // namespace

// Hides the plates first, brings the state and panel up to date, and shows the portrait only at
// the end. A port without a character returns before that last step and so stays hidden.
void mnCharSel_8025DB34(Cpu& cpu) {
  const u32 p = cpu.regs.gpr[3] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 232);
  const u32 sp = cpu.regs.gpr[1];
  const u32 state = cs::port_state_of(p);
  const u8 k0 = rt::read8(cpu, state + cs::port_state::icon);
  // The portrait base belongs to the icon read on entry and is kept for the final pose, where the
  // costume's offset is added to it.
  const u32 base = rt::read8(cpu, cs::icon_of(k0) + cs::icon::portrait_base);
  call_from<kBody, at::mnCharSel_8025D5AC, 0>(cpu, {p, 0, 1});
  if (k0 <= cs::icon::kLastCharacter && rt::read8(cpu, name_panel(cpu, p) + cs::name_panel::name_shown) == 0)
    label_text(cpu, p, k0);
  const u8 c = rt::read8(cpu, state + cs::port_state::icon);
  // Runs once per change of icon, since icon_seen is updated at once. The new character starts
  // again from costume 0 and takes the first one not reported in use, whatever the port had
  // before.
  if (c != rt::read8(cpu, state + cs::port_state::icon_seen)) {
    rt::write8(cpu, state + cs::port_state::icon_seen, c);
    u8 i = 0;
    do {
      rt::write8(cpu, state + cs::port_state::costume, i++);
    } while (css_costume_in_use(cpu, p));
    if (!menus_open(cpu)) call_from<kBody, at::lbAudioAx_80024030>(cpu, {kChangeSound});
  }
  const bool one_slot = slot_count(cpu) == 1;
  if (one_slot)
    one_slot_panel(cpu, p, sp);
  else
    multi_slot_panel(cpu, p, sp);
  const u8 k = rt::read8(cpu, state + cs::port_state::icon);
  // Without a character there is no costume to store, so the player entry keeps its old one.
  if (k > cs::icon::kLastCharacter) return;
  u8 costume = 0;
  // Team battle overrides the costume in the port's state, which is left untouched; only the
  // player entry and the portrait get the team's costume.
  if (slot_count(cpu) != 1 && rt::read8(cpu, select_record(cpu) + cs::kRulesTeamBattle) != 0)
    costume = team_costume(cpu, state, rt::read8(cpu, cs::icon_of(k) + cs::icon::kind));
  else
    costume = rt::read8(cpu, state + cs::port_state::costume);
  // On the one-slot screen the panel number is not a player slot: panel 0 writes to the human
  // player's entry and the other panel to the partner's.
  const u32 q = slot_count(cpu) != 1 ? p : p != 0 ? partner_slot(cpu) : human_port(cpu);
  rt::write8(cpu, entry_of(cpu, q) + match_start::player::costume, costume);
  // Costumes lie 30 frames apart, so costume 2 with base 5 poses the portrait at frame 65. The
  // last 0 shows the plates hidden at the start.
  call_from<kBody, at::mnCharSel_8025D5AC, 1>(cpu, {p, u32(costume) * kPortraitFrames + base, 0});
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
