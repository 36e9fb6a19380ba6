// The trophy mode's start, the erasing of every trophy, the forgetting of
// the loaded tables, the one-time load of the trophy file table, the
// viewer's hand-over with the scene's teardown, and the scene's frame and
// exit clean-up.
#include "game/records/toy.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/ports.h"
#include "game/tu/vantor__ty__toy/trophy_store.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

namespace st = toy::state;
constexpr u32 kState = toy::Toy_804A284C;
constexpr u16 kCategory2Bit = 4;
// Bit 15 of a state halfword; Toy_80310660 takes it off the trophy on show.
constexpr u16 kNewMark = 0x8000;
constexpr u32 kDisplaySize = 20;

// Record fields only the teardown reads.
constexpr u32 kOverlaySpriteArchive = 0x58;  // scene record, u32
constexpr u32 kCameraCount = 6;  // viewer record +0x00 .. +0x14

// Read the word; when it is not 0, read it again, hand it to `call` and
// store 0 in it.
void free_word(Cpu& cpu, u32 word, u32 call, u32 site) {
  // Takes the address of the word, not the object. A word of 0 makes no call, and the word is
  // zeroed after the call, so a second pass over the same word does nothing.
  if (rt::read32(cpu, word) == 0) return;
  call_at_site(cpu, call, site, {rt::read32(cpu, word)});
  rt::write32(cpu, word, 0);
}

}  // namespace

// The record is cleared first, so that the writes after it survive. The category bit is ORed into
// the halfword that category_flags_address picks, which turns 0x0001 into 0x0005.
void Toy_Mode_OnInit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  call_from<kBody, at::memzero>(cpu, {kState, st::cleared_bytes});
  rt::write8(cpu, toy::sbss::_Toy_sbss_804D6EA1, 0);
  const u32 flags = category_flags_address(cpu, rt::kSoleSite, rt::kSoleSite);
  rt::write16(cpu, flags, u16(rt::read16(cpu, flags) | kCategory2Bit));
  rt::write8(cpu, kState + st::init_mark, 1);
}

// Both stores whatever mode runs.
void Toy_80311960(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 saved = call_from<kBody, at::gmMainLib_GetTrophyFlags>(cpu);
  const u32 categories = call_from<kBody, at::gmMainLib_GetTrophyCategoryFlags>(cpu);
  for (u32 i = 0; i < toy::trophy_count; ++i) {
    // One zero halfword drops the copy count, the category mark and the new mark together. The
    // flags cleared below include category 2, which is not set again here; init_mark and
    // exit_request are left alone.
    rt::write16(cpu, saved + 2 * i, 0);
    rt::write16(cpu, kState + st::trophy_states + 2 * i, 0);
  }
  rt::write16(cpu, categories, 0);
  rt::write16(cpu, kState + st::category_flags_2, 0);
  rt::write16(cpu, kState + st::category_flags, 0);
  rt::write16(cpu, kState + st::list_position, 0);
  rt::write16(cpu, kState + st::trophy_id, 0);
  rt::write8(cpu, kState + st::byte_3, 0);
  const u32 count = call_from<kBody, at::gmMainLib_GetTrophyCount>(cpu);
  rt::write16(cpu, count, 0);
  rt::write16(cpu, kState + st::owned_count, 0);
}

void Toy_803102D0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // Toy_8031263C shares this loaded word, so whichever runs first does the load. If the load
  // returns 0 the word stays 0 and the next call tries again.
  if (rt::read32(cpu, toy::sbss::_Toy_sbss_804D6ECC) != 0) return;
  clear_float_args_flag(cpu);
  const u32 archive =
      call_from<kBody, at::lbArchive_LoadSymbols>(cpu, {at::trophy_files_name, toy::sbss::_Toy_sbss_804D6EA8,
                                                        at::trophy_files_symbol, toy::sbss::_Toy_sbss_804D6EA4,
                                                        at::trophy_overrides_symbol, 0});
  rt::write32(cpu, toy::sbss::_Toy_sbss_804D6ECC, archive);
}

// Works in two stages. The first takes the new mark off the trophy on show and stores the viewer's
// position; the second runs for a nonzero teardown and frees the scene's objects and archives.
void Toy_80310660(Cpu& cpu, u32 teardown) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 viewer = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E68);
  const u32 lights = rt::read32(cpu, toy::sbss::Toy_sbss_804D6ED4);
  const u32 marker = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E6C);
  const u32 ring = rt::read32(cpu, toy::sbss::Toy_sbss_804D6EE0);
  const u32 scene = rt::read32(cpu, toy::sbss::Toy_sbss_804D6ED8);
  // The count's store is chosen anew at each call. The two numbers tell apart the call sites of
  // the store choice and of the saved-store getter, which are counted separately.
  const auto owned = [&](u32 site, u32 getter_site) {
    const u32 count = chosen_store_field(cpu, site, st::owned_count, at::gmMainLib_GetTrophyCount, getter_site);
    return rt::read16(cpu, count) != 0;
  };
  // The id on show, read afresh from the id list at the ring's position.
  const auto shown_id = [&] {
    // The position is a signed halfword index into a list of halfwords: position 5 reads the id at
    // byte offset 10.
    const i32 position = i16(rt::read16(cpu, ring + toy::ring::position));
    return u32(i32(i16(rt::read16(cpu, rt::read32(cpu, toy::sbss::Toy_sbss_804D6EDC) + 2 * u32(position)))));
  };
  if (owned(0, 0)) {
    u32 id = shown_id();
    const u32 flags = chosen_store_field(cpu, 1, st::trophy_states, at::gmMainLib_GetTrophyFlags, 0);
    if (rt::read16(cpu, flags + 2 * id) & kNewMark) {
      id = shown_id();
      const u32 again = chosen_store_field(cpu, 2, st::trophy_states, at::gmMainLib_GetTrophyFlags, 1);
      // Subtracting works as clearing because bit 15 was just found set: 0x8003 becomes 0x0003.
      // Without that test 0x0003 would wrap to 0x8003 and gain the mark.
      rt::write16(cpu, again + 2 * id, u16(rt::read16(cpu, again + 2 * id) - kNewMark));
    }
    // The position and id go to the working copy whichever store is in use. With no trophy owned
    // both keep their old values.
    rt::write16(cpu, kState + st::list_position, rt::read16(cpu, ring + toy::ring::position));
    rt::write16(cpu, kState + st::trophy_id,
                rt::read16(cpu, rt::read32(cpu, ring + toy::ring::current) + toy::ring_node::trophy_id));
  }
  if (teardown == 0) return;
  call_from<kBody, at::TUL_SisLib_803A5E70>(cpu);
  // k runs 3, 2, 1, 0, so the words are cleared from the highest offset down.
  for (u32 k = 4; k-- > 0;) rt::write32(cpu, ring + toy::ring::texts + 4 * k, 0);
  if (owned(3, 1))
    for (u32 k = 0; k < toy::ring::node_count; ++k)
      free_word(cpu, ring + toy::ring::node_size * k + toy::ring_node::archive, at::lbArchive_80016EFC, 0);
  free_word(cpu, toy::sbss::Toy_sbss_804D6EC8, at::lbArchive_80016EFC, 1);
  free_word(cpu, lights + toy::lights::archive, at::lbArchive_80016EFC, 2);
  if (rt::read32(cpu, scene + kOverlaySpriteArchive) != 0) {
    // flagged_gobj is freed here if there is an overlay archive, otherwise by the later free_word
    // on the same word. As free_word zeroes it, the later call cannot free the object twice.
    free_word(cpu, scene + kOverlaySpriteArchive, at::lbArchive_80016EFC, 3);
    free_word(cpu, scene + toy::scene::flagged_gobj, at::TUL_GObjFree, 0);
  }
  const u32 model = rt::read32(cpu, toy::Toy_804A2AA8 + toy::display::model_gobj);
  if (model != 0) {
    call_from<kBody, at::TUL_GObjFree, 1>(cpu, {model});
    rt::write32(cpu, toy::Toy_804A2AA8 + toy::display::model_gobj, 0);
    // The two base slots are cleared along with the model, and stay untouched when there was none.
    rt::write32(cpu, toy::Toy_804A2AA8 + toy::display::base_slot_1, 0);
    rt::write32(cpu, toy::Toy_804A2AA8 + toy::display::base_slot_0, 0);
  }
  free_word(cpu, marker + toy::marker::gobj, at::TUL_GObjFree, 2);
  const u32 light_gobj = rt::read32(cpu, lights + toy::lights::light_gobj);
  if (light_gobj != 0) {
    call_from<kBody, at::TUL_GObjFree, 3>(cpu, {light_gobj});
    rt::write32(cpu, lights + toy::lights::light_gobj, 0);
    rt::write32(cpu, lights + toy::lights::light_set, 0);
  }
  if (rt::read32(cpu, lights + toy::lights::light_set_gobj) != 0) {
    // The object's procs are removed before the object itself is freed, and its address is read
    // from the record again for each call.
    call_from<kBody, at::TUL_GObjProc_RemoveAllProcs>(cpu, {rt::read32(cpu, lights + toy::lights::light_set_gobj)});
    call_from<kBody, at::TUL_GObjFree, 4>(cpu, {rt::read32(cpu, lights + toy::lights::light_set_gobj)});
    rt::write32(cpu, lights + toy::lights::light_set_gobj, 0);
  }
  const u32 fog = rt::read32(cpu, lights + toy::lights::fog_gobj);
  if (fog != 0) {
    call_from<kBody, at::TUL_GObjFree, 5>(cpu, {fog});
    rt::write32(cpu, lights + toy::lights::fog_gobj, 0);
    // The fog setting is reset to 0 when a fog object existed, after that object is gone.
    call_from<kBody, at::TUL_FogSet>(cpu, {0});
  }
  free_word(cpu, scene + toy::scene::flagged_gobj, at::TUL_GObjFree, 6);
  // The six words at offsets 0 to 20 use call sites 7 to 12, continuing the numbering of the
  // TUL_GObjFree calls above.
  for (u32 k = 0; k < kCameraCount; ++k) free_word(cpu, viewer + 4 * k, at::TUL_GObjFree, 7 + k);
}

// The objects are not freed here, only the words cleared.
void _Toy_80311F5C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 scene = rt::read32(cpu, toy::sbss::Toy_sbss_804D6ED8);
  const u32 viewer = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E68);
  for (const u32 word : {scene + toy::scene::scene_archive, scene + toy::scene::word_0, viewer + toy::viewer::camera_gobj_0})
    if (rt::read32(cpu, word) != 0) rt::write32(cpu, word, 0);
  if (rt::read8(cpu, toy::sbss::_Toy_sbss_804D6EA2) != 0 && rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E9C) != 0) {
    // DevText_Remove is given the address of the word that holds the text, whereas TUL_Free below
    // gets the pointer read from its word.
    call_from<kBody, at::DevText_Remove, 0>(cpu, {toy::sbss::_Toy_sbss_804D6E9C});
    rt::write32(cpu, toy::sbss::_Toy_sbss_804D6E9C, 0);
  }
  if (rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E98) != 0) {
    call_from<kBody, at::DevText_Remove, 1>(cpu, {toy::sbss::_Toy_sbss_804D6E98});
    rt::write32(cpu, toy::sbss::_Toy_sbss_804D6E98, 0);
  }
  const u32 list = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E5C);
  if (list != 0) {
    call_from<kBody, at::TUL_Free>(cpu, {list});
    rt::write32(cpu, toy::sbss::_Toy_sbss_804D6E5C, 0);
  }
}

// Leaves the scene once the exit request is set, on every frame after too.
void Toy_Scene_OnFrame(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // The request byte is not reset here. On a repeated frame _Toy_80311F5C finds the words it
  // zeroed and skips them, while gm_801A4B60 is called again.
  if (rt::read8(cpu, kState + st::exit_request) == 0) return;
  call_at_site(cpu, at::_Toy_80311F5C, rt::kSoleSite);
  call_at_site(cpu, at::gm_801A4B60, rt::kSoleSite);
}

void Toy_803127D4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  namespace s = toy::sbss;
  // Nothing is freed, the words are just forgotten. Zeroing _Toy_sbss_804D6ED0 and
  // _Toy_sbss_804D6ECC makes the next loaded tests load again. Toy_80310660 frees the archive in
  // Toy_sbss_804D6EC8 and needs that word intact, so its teardown has to come before this.
  for (const u32 word : {s::_Toy_sbss_804D6ED0, s::_Toy_sbss_804D6EC4, s::_Toy_sbss_804D6EC0, s::_Toy_sbss_804D6EBC,
                         s::_Toy_sbss_804D6EB8, s::_Toy_sbss_804D6EB4, s::Toy_sbss_804D6EB0, s::Toy_sbss_804D6EAC,
                         s::_Toy_sbss_804D6ECC, s::_Toy_sbss_804D6EA8, s::_Toy_sbss_804D6EA4, s::Toy_sbss_804D6EC8})
    rt::write32(cpu, word, 0);
  call_from<kBody, at::memzero>(cpu, {toy::Toy_804A2AA8, kDisplaySize});
}

}  // namespace korv::game::tu::u_vantor_ty_toy
