// The trophy scene's set-up, block by block as the guest runs it: the id
// list in the chosen order, the scene archive once, the viewer and the
// lights, the sprite archive and its three sprites once, the scene objects,
// the current trophy with its ring, model, texts and marker when one is
// owned, and the camera and light orbits.
#include "game/records/toy.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/ports.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

namespace b {
// Guest code addresses serve as the states of a loop in Toy_80310324: each after_ value is the
// return address of one guest call. A step loads the argument registers, makes one call and hands
// back that address, and the switch case of the same address holds the code that follows the call.
// Values that must outlive a call sit in r26 to r31, f31 or guest memory.
constexpr u32 self = at::Toy_80310324;
constexpr u32 kFrame = 72;
constexpr u32 after_fill = 0x80310350, after_order = 0x80310364, after_language = 0x80310374,
              after_scene_archive = 0x8031039C, after_viewer_clear = 0x803103AC, after_viewer = 0x803103B0,
              after_light_clear = 0x803103BC, after_light_set = 0x803103C4, after_fog = 0x803103C8,
              after_sprite_archive = 0x80310400, after_sprite_gobj = 0x80310414, after_sprite_link = 0x80310430,
              after_sprite = 0x80310464, after_scene_model = 0x80310488, after_scene_object = 0x80310490,
              after_overlay = 0x80310494, after_one_player = 0x803104BC, after_game_mode = 0x803104C8,
              after_count = 0x803104E0, after_display_clear = 0x803104F8, after_ring = 0x80310504,
              after_model = 0x80310510, after_flags_one_player = 0x80310528, after_flags_game_mode = 0x80310534,
              after_flags = 0x8031054C, after_again_one_player = 0x80310574, after_again_game_mode = 0x80310580,
              after_again_flags = 0x80310598, after_texts = 0x803105BC, after_shown = 0x803105D0,
              after_marker_gobj = 0x803105E4, after_marker_link = 0x80310600, after_camera_reset = 0x80310610,
              after_orbit = 0x80310628, after_lights = 0x8031063C, after_light_model = 0x80310644,
              after_pads = 0x80310648;
}  // namespace b

constexpr u32 kSceneArchiveJP = 0x803FE300, kSceneArchive = 0x803FE310, kSpriteArchive = 0x803FE358;
// The 72-byte frame is packed: three sprite symbols at 24 to 35, the scene symbol at 36, r26 to
// r31 from 40 to 63 and f31 at 64. Moving one slot means moving its neighbours.
constexpr u32 kSceneSymbol = 0x24, kSprites = 0x18;  // frame slots of the loads' symbols
constexpr u32 kSpriteCount = 3;
constexpr u32 kSpriteScaleX = 28, kSpriteScaleY = 32, kSpriteFlags = 64;
constexpr u32 kDisplayFirst = 40, kDisplayNext = 4, kDisplayFlags = 64, kDisplayHidden = 9;
constexpr u32 kGameMode12 = 12;
// The mark is the top bit of a trophy's state halfword; the other 15 bits must survive when it is
// cleared.
constexpr u16 kNewMark = 0x8000;
constexpr u32 kBrowseIdle = 2398;
constexpr u32 kSpriteLink = 50, kMarkerLink = 57;
constexpr u32 kWorkingStates = toy::Toy_804A284C + toy::state::trophy_states;

u32 scene_word(Cpu& cpu, u32 word) { return rt::read32(cpu, word); }

// A call with r3 = the record at `word` and r4 = its size.
void clear_record(Cpu& cpu, u32 word, u32 size, u32 after) {
  // The small-data word holds a pointer to the record, so the record must exist before this step;
  // the pointer is not tested for null.
  cpu.regs.gpr[3] = scene_word(cpu, word);
  cpu.regs.gpr[4] = size;
  rt::call_guest(cpu, at::memzero, after);
}

// Joins the two archive paths, so the viewer record is cleared on each set-up even when the
// archive is kept from an earlier one.
u32 after_scene_archive_step(Cpu& cpu) {
  clear_record(cpu, toy::sbss::_Toy_sbss_804D6E68, toy::viewer_record_size, b::after_viewer_clear);
  return b::after_viewer_clear;
}

// Entered either straight after the archive test, when the sprites already exist, or after the
// last new sprite.
u32 scene_objects_step(Cpu& cpu) {
  cpu.regs.gpr[3] = 0;
  rt::call_guest(cpu, at::_Toy_803075E8, b::after_scene_model);
  return b::after_scene_model;
}

// One sprite of the sprite GObj, from the symbol address at r27.
u32 sprite_step(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // r26 must still hold the scene record and r27 the address of a frame slot, whose content is the
  // symbol passed in r4. The call leaves the sprite in r3 for the after_sprite case to fill in.
  r.gpr[3] = rt::read32(cpu, r.gpr[26] + toy::scene::sprite_gobj);
  r.gpr[4] = rt::read32(cpu, r.gpr[27]);
  r.gpr[5] = 0;
  r.gpr[6] = 0;
  r.gpr[7] = 0x80;
  r.gpr[8] = 0;
  rt::call_guest(cpu, at::TUL_SObjLib_803A477C, b::after_sprite);
  return b::after_sprite;
}

// The camera reset that every path ends with.
u32 camera_step(Cpu& cpu) {
  cpu.regs.gpr[3] = 0;
  rt::call_guest(cpu, at::_Toy_80307828, b::after_camera_reset);
  return b::after_camera_reset;
}

// The count in r3 decides whether a trophy is shown.
u32 count_test(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // The compare leaves cr0 as the guest would have it; the branch itself tests r3 again.
  ppc::cmpw(r, 0, r.gpr[3], 0);
  // A zero count goes straight to the camera, passing over the display clear, ring, model, texts
  // and marker. The later steps can therefore follow the ring's current node without a null test.
  if (r.gpr[3] == 0) return camera_step(cpu);
  r.gpr[3] = toy::Toy_804A2AA8;
  r.gpr[4] = 20;
  rt::call_guest(cpu, at::memzero, b::after_display_clear);
  return b::after_display_clear;
}

u32 working_count(Cpu& cpu) {
  // The halfword count is sign-extended: 0x0125 gives 293 and 0xFFFF gives -1, which passes the
  // zero test as non-zero.
  cpu.regs.gpr[3] = u32(i32(i16(rt::read16(cpu, toy::Toy_804A284C + toy::state::owned_count))));
  return count_test(cpu);
}

u32 shown_id(Cpu& cpu) {
  // Two loads lead from the small-data word to the ring and on to its current node. Both are
  // repeated at each use, so the id follows the ring as it stands then.
  const u32 node = rt::read32(cpu, rt::read32(cpu, toy::sbss::Toy_sbss_804D6EE0) + toy::ring::current);
  return u32(i32(i16(rt::read16(cpu, node + toy::ring_node::trophy_id))));
}

u32 shown_texts_step(Cpu& cpu) {
  cpu.regs.gpr[3] = shown_id(cpu);
  rt::call_guest(cpu, at::_Toy_803084A0, b::after_texts);
  return b::after_texts;
}

// The first-unlock mark of trophy r28 in the state halfwords at r3.
u32 mark_test(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // States are halfwords indexed by trophy id, so id 5 is read at byte offset 10 from r3.
  r.gpr[0] = rt::read16(cpu, r.gpr[3] + 2 * r.gpr[28]);
  if ((r.gpr[0] & kNewMark) == 0) return shown_texts_step(cpu);
  // This call replaces r3, losing the base of the states, so the store choice is made a second
  // time before the write. r28 keeps the id meanwhile.
  rt::call_guest(cpu, at::gm_IsCurrently1PMode, b::after_again_one_player);
  return b::after_again_one_player;
}

u32 clear_mark(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 halfword = r.gpr[3] + 2 * r.gpr[28];
  // The exclusive or clears the mark because mark_test has just seen it set: 0x8003 becomes
  // 0x0003. Reached with the mark clear, it would set it instead.
  r.gpr[0] = rt::read16(cpu, halfword) ^ kNewMark;
  rt::write16(cpu, halfword, u16(r.gpr[0]));
  return shown_texts_step(cpu);
}

// Giving back the return address lets a case make the call and choose its next block in one
// expression.
u32 ask(Cpu& cpu, u32 target, u32 after) {
  rt::call_guest(cpu, target, after);
  return after;
}

// The game-mode question of a store choice: its low byte 12 takes the
// working copy.
bool game_mode_12(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Higher bits are dropped before the test, so 0x010C also counts as 12.
  r.gpr[0] = r.gpr[3] & 0xFF;
  ppc::cmplw(r, 0, r.gpr[0], kGameMode12);
  return r.gpr[0] == kGameMode12;
}

bool one_player(Cpu& cpu) {
  ppc::cmpw(cpu.regs, 0, cpu.regs.gpr[3], 0);
  return cpu.regs.gpr[3] != 0;
}

}  // namespace

void Toy_80310324(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = b::self;
  for (;;) {
    switch (pc) {
      case b::self:
        enter_frame(cpu, b::kFrame);
        save_fpr(cpu, 31, 64);
        save_gprs(cpu, 26, 40);
        r.gpr[4] = 0x80400000;
        r.gpr[3] = 0x804A0000;
        // The subtraction undoes the rounded base in r4, leaving exactly the string's address, as
        // the guest's pair of address instructions does.
        r.gpr[29] = r.gpr[4] - (0x80400000 - at::_Toy_str_TyLight_dat);
        r.gpr[31] = r.gpr[3] + (toy::globals_base - 0x804A0000);
        // The scene record is loaded once and stays in r30 to the end of the routine.
        r.gpr[30] = rt::read32(cpu, toy::sbss::Toy_sbss_804D6ED8);
        pc = ask(cpu, at::_Toy_8030663C, b::after_fill);
        break;
      case b::after_fill:
        // Both settings are signed bytes, so 0xFF reaches the ordering call as -1.
        r.gpr[3] = u32(i32(i8(rt::read8(cpu, toy::Toy_804A284C + toy::state::sort_column))));
        r.gpr[4] = u32(i32(i8(rt::read8(cpu, toy::Toy_804A284C + toy::state::reverse_order))));
        pc = ask(cpu, at::Toy_803067BC, b::after_order);
        break;
      case b::after_order:
        r.gpr[0] = rt::read32(cpu, r.gpr[30] + toy::scene::scene_archive);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        // A non-zero archive word means an earlier set-up has loaded it, and the language question
        // and the load are both skipped.
        pc = r.gpr[0] != 0 ? after_scene_archive_step(cpu) : ask(cpu, at::lbLang_IsSavedLanguageJP, b::after_language);
        break;
      case b::after_language:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        // The answer in r3 is used up here, because the same register then carries the file name.
        r.gpr[3] = r.gpr[3] != 0 ? kSceneArchiveJP : kSceneArchive;
        r.gpr[4] = r.gpr[1] + kSceneSymbol;
        r.gpr[5] = rt::read32(cpu, at::_Toy_803FDEA0);
        // The zero ends the list of slot and symbol pairs; the sprite load below passes three
        // pairs and ends them in r10.
        r.gpr[6] = 0;
        // For a call with variable arguments, the PowerPC convention has this condition bit clear
        // when no floating-point arguments are passed.
        r.cr &= ~rt::cr_bit(6);
        pc = ask(cpu, at::lbArchive_LoadSymbols, b::after_scene_archive);
        break;
      case b::after_scene_archive:
        // Storing the archive is what makes the next set-up take the short path.
        rt::write32(cpu, r.gpr[30] + toy::scene::scene_archive, r.gpr[3]);
        pc = after_scene_archive_step(cpu);
        break;
      case b::after_viewer_clear:
        pc = ask(cpu, at::_Toy_8030FA50, b::after_viewer);
        break;
      case b::after_viewer:
        clear_record(cpu, toy::sbss::Toy_sbss_804D6ED4, toy::light_record_size, b::after_light_clear);
        pc = b::after_light_clear;
        break;
      case b::after_light_clear:
        r.gpr[3] = 0;
        pc = ask(cpu, at::Toy_80306D70, b::after_light_set);
        break;
      case b::after_light_set:
        pc = ask(cpu, at::_Toy_80307018, b::after_fog);
        break;
      case b::after_fog:
        r.gpr[26] = r.gpr[30];
        r.gpr[0] = rt::read32(cpu, r.gpr[26] + toy::scene::sprite_archive);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        // The same test guards the GObj and its three sprites, so a repeated set-up does not
        // create them twice.
        if (r.gpr[0] != 0) {
          pc = scene_objects_step(cpu);
          break;
        }
        r.gpr[3] = kSpriteArchive;
        // The slots at 24, 28 and 32 are filled in table order, and the sprite loop walks them in
        // that order.
        r.gpr[4] = r.gpr[1] + kSprites;
        r.gpr[5] = rt::read32(cpu, at::_Toy_803FE038);
        r.gpr[6] = r.gpr[1] + kSprites + 4;
        r.gpr[7] = rt::read32(cpu, at::_Toy_803FE038 + 4);
        r.gpr[8] = r.gpr[1] + kSprites + 8;
        r.gpr[9] = rt::read32(cpu, at::_Toy_803FE038 + 8);
        r.gpr[10] = 0;
        r.cr &= ~rt::cr_bit(6);
        pc = ask(cpu, at::lbArchive_LoadSymbols, b::after_sprite_archive);
        break;
      case b::after_sprite_archive:
        rt::write32(cpu, r.gpr[26] + toy::scene::sprite_archive, r.gpr[3]);
        r.gpr[3] = 4;
        r.gpr[4] = 5;
        r.gpr[5] = 0;
        pc = ask(cpu, at::GObj_Create, b::after_sprite_gobj);
        break;
      case b::after_sprite_gobj:
        rt::write32(cpu, r.gpr[26] + toy::scene::sprite_gobj, r.gpr[3]);
        // r3 still holds the GObj just created and serves as the first argument of the link call.
        r.gpr[4] = at::TUL_SObjLib_803A49E0;
        r.gpr[5] = kSpriteLink;
        r.gpr[6] = 0;
        pc = ask(cpu, at::GObj_SetupGXLink, b::after_sprite_link);
        break;
      case b::after_sprite_link:
        r.gpr[28] = 0;
        // The loop state lives in registers kept across calls: r28 counts, r27 walks the slots,
        // f31 holds the scale and r29 the flag word.
        set_fpr(r, 31, f32_at(cpu, at::sprite_scale));
        r.gpr[27] = r.gpr[1] + kSprites;
        r.gpr[29] = 1;
        pc = sprite_step(cpu);
        break;
      case b::after_sprite:
        store_f32(cpu, r.gpr[3] + kSpriteScaleX, r.fpr[31].ps0);
        r.gpr[28] += 1;
        ppc::cmpw(r, 0, r.gpr[28], kSpriteCount);
        store_f32(cpu, r.gpr[3] + kSpriteScaleY, r.fpr[31].ps0);
        r.gpr[27] += 4;
        rt::write32(cpu, r.gpr[3] + kSpriteFlags, r.gpr[29]);
        // The first sprite is made before any test. The count is then 1, 2 and 3 after each
        // sprite, and 3 ends the loop with r27 just past the last slot.
        pc = i32(r.gpr[28]) < i32(kSpriteCount) ? sprite_step(cpu) : scene_objects_step(cpu);
        break;
      case b::after_scene_model:
        r.gpr[3] = 0;
        pc = ask(cpu, at::Toy_80307470, b::after_scene_object);
        break;
      case b::after_scene_object:
        pc = ask(cpu, at::_Toy_803078E4, b::after_overlay);
        break;
      case b::after_overlay:
        r.gpr[0] = kDisplayHidden;
        // Follows the GObj's linked list and overwrites each object's whole flag word with 9; an
        // empty list writes nothing.
        for (r.gpr[3] = rt::read32(cpu, rt::read32(cpu, r.gpr[30] + toy::scene::flagged_gobj) + kDisplayFirst);
             r.gpr[3] != 0; r.gpr[3] = rt::read32(cpu, r.gpr[3] + kDisplayNext))
          rt::write32(cpu, r.gpr[3] + kDisplayFlags, r.gpr[0]);
        pc = ask(cpu, at::gm_IsCurrently1PMode, b::after_one_player);
        break;
      case b::after_one_player:
        // One-player mode takes the working copy at once; otherwise the game mode is asked, and
        // any mode but 12 reads the main library's count.
        pc = one_player(cpu) ? working_count(cpu) : ask(cpu, at::gm_GetCurrentGameMode, b::after_game_mode);
        break;
      case b::after_game_mode:
        pc = game_mode_12(cpu) ? working_count(cpu) : ask(cpu, at::gmMainLib_GetTrophyCount, b::after_count);
        break;
      case b::after_count:
        // The library call gives the address of the count, so the halfword is loaded through r3
        // first.
        r.gpr[3] = u32(i32(i16(rt::read16(cpu, r.gpr[3]))));
        pc = count_test(cpu);
        break;
      case b::after_display_clear:
        r.gpr[3] = rt::read32(cpu, toy::sbss::Toy_sbss_804D6EE0);
        r.gpr[4] = 0;
        pc = ask(cpu, at::_Toy_8030FE48, b::after_ring);
        break;
      case b::after_ring:
        r.gpr[3] = rt::read32(cpu, rt::read32(cpu, toy::sbss::Toy_sbss_804D6EE0) + toy::ring::current);
        pc = ask(cpu, at::Toy_803087F4, b::after_model);
        break;
      case b::after_model: {
        const u32 ring = rt::read32(cpu, toy::sbss::Toy_sbss_804D6EE0);
        const u32 position = u32(i32(i16(rt::read16(cpu, ring + toy::ring::position))));
        // The position indexes a list of halfword ids: position 3 reads byte offset 6. The id goes
        // into r28 to last through the store questions.
        r.gpr[28] = u32(i32(i16(rt::read16(cpu, rt::read32(cpu, toy::sbss::Toy_sbss_804D6EDC) + 2 * position))));
        pc = ask(cpu, at::gm_IsCurrently1PMode, b::after_flags_one_player);
        break;
      }
      case b::after_flags_one_player:
        if (one_player(cpu)) {
          r.gpr[3] = kWorkingStates;
          pc = mark_test(cpu);
        } else {
          pc = ask(cpu, at::gm_GetCurrentGameMode, b::after_flags_game_mode);
        }
        break;
      case b::after_flags_game_mode:
        if (game_mode_12(cpu)) {
          r.gpr[3] = kWorkingStates;
          pc = mark_test(cpu);
        } else {
          pc = ask(cpu, at::gmMainLib_GetTrophyFlags, b::after_flags);
        }
        break;
      case b::after_flags:
        // r3 already holds the base of the library's states from the call, so nothing is loaded
        // here.
        pc = mark_test(cpu);
        break;
      case b::after_again_one_player:
        if (one_player(cpu)) {
          r.gpr[3] = kWorkingStates;
          pc = clear_mark(cpu);
        } else {
          pc = ask(cpu, at::gm_GetCurrentGameMode, b::after_again_game_mode);
        }
        break;
      case b::after_again_game_mode:
        if (game_mode_12(cpu)) {
          r.gpr[3] = kWorkingStates;
          pc = clear_mark(cpu);
        } else {
          pc = ask(cpu, at::gmMainLib_GetTrophyFlags, b::after_again_flags);
        }
        break;
      case b::after_again_flags:
        pc = clear_mark(cpu);
        break;
      case b::after_texts:
        r.gpr[3] = rt::read32(cpu, r.gpr[30] + toy::scene::shown_joint);
        // shown_id changes no guest register, so the joint placed in r3 stays as the first
        // argument.
        r.gpr[4] = shown_id(cpu);
        pc = ask(cpu, at::Toy_803083D8, b::after_shown);
        break;
      case b::after_shown:
        // r28 changes its role from trophy id to marker record; the mark has been dealt with by
        // now.
        r.gpr[28] = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E6C);
        r.gpr[3] = 6;
        r.gpr[4] = 7;
        r.gpr[5] = 0;
        pc = ask(cpu, at::GObj_Create, b::after_marker_gobj);
        break;
      case b::after_marker_gobj:
        rt::write32(cpu, r.gpr[28] + toy::marker::gobj, r.gpr[3]);
        r.gpr[4] = at::_Toy_80312050;
        r.gpr[5] = kMarkerLink;
        r.gpr[6] = 0;
        pc = ask(cpu, at::GObj_SetupGXLink, b::after_marker_link);
        break;
      case b::after_marker_link:
        r.gpr[0] = 1;
        rt::write8(cpu, r.gpr[28] + toy::marker::flag, u8(r.gpr[0]));
        pc = camera_step(cpu);
        break;
      case b::after_camera_reset:
        r.gpr[0] = kBrowseIdle;
        // This write has to come after the viewer record was cleared near the start, or the value
        // would be wiped.
        rt::write32(cpu, rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E68) + toy::viewer::browse_idle, r.gpr[0]);
        set_fpr(r, 1, f32_at(cpu, at::zero_ref));
        set_fpr(r, 2, r.fpr[1].ps0);
        pc = ask(cpu, at::_Toy_8030715C, b::after_orbit);
        break;
      case b::after_orbit:
        r.gpr[26] = rt::read32(cpu, toy::sbss::Toy_sbss_804D6ED4);
        r.gpr[0] = 0;
        rt::write32(cpu, r.gpr[26] + toy::lights::light_set, r.gpr[0]);
        // The word just written is read back, so the light call receives 0.
        r.gpr[3] = rt::read32(cpu, r.gpr[26] + toy::lights::light_set);
        pc = ask(cpu, at::Toy_80306D70, b::after_lights);
        break;
      case b::after_lights:
        // The light set is read from the record again, since r3 did not outlast the call, while
        // r26 did.
        r.gpr[3] = rt::read32(cpu, r.gpr[26] + toy::lights::light_set);
        pc = ask(cpu, at::_Toy_803075E8, b::after_light_model);
        break;
      case b::after_light_model:
        pc = ask(cpu, at::TUL_PadRenewStatus, b::after_pads);
        break;
      case b::after_pads:
        restore_gprs(cpu, 26, 40);
        // Offset 76 lies just above this frame, in the caller's word for the saved link register;
        // it passes through r0 into lr.
        restore_gpr(cpu, 0, b::kFrame + 4);
        restore_fpr(cpu, 31, 64);
        // The stack pointer rises after the restores, because their offsets count from the lowered
        // r1.
        r.gpr[1] += b::kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default:
        no_block("Toy_80310324", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy
