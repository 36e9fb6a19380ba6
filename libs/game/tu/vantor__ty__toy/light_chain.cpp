// The trophy scene's light and fog objects, and the chain of lights made
// from a light list with each light's base position and interest point kept
// for the orbit, block by block as the guest runs them.
#include "game/records/toy.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/block_call.h"
#include "game/tu/vantor__ty__toy/ports.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

constexpr u32 kSceneArchive = toy::scene::scene_archive;
constexpr u32 kLightLink = 54, kFogLink = 53;
// The fog description is five words, built at offset 8 of the frame.
constexpr u32 kFogDesc = 8, kFogDescBytes = 20;
constexpr u32 kLightNext = 0x0C;

namespace lights_build {
constexpr u32 self = at::_Toy_80307018;
constexpr u32 kFrame = 56;
constexpr u32 report = 0x80307040, after_report = 0x80307050, find_list = 0x80307060, after_find = 0x80307070,
              make_light = 0x80307078, after_light_gobj = 0x80307088, after_chain = 0x80307098,
              after_attach = 0x803070A8, fog_test = 0x803070C0, fog = 0x803070CC, after_fog = 0x80307104,
              after_fog_gobj = 0x80307118, after_fog_attach = 0x8030712C, epilogue = 0x80307144;
}  // namespace lights_build

namespace chain {
constexpr u32 self = at::Toy_LoadLObjList;
constexpr u32 kFrame = 64;
// Besides return points after calls, these labels include plain branch targets such as `record`
// and `loop_test`, which several blocks reach.
constexpr u32 clear_flag = 0x80306F14, start = 0x80306F1C, load = 0x80306F28, after_load = 0x80306F30,
              animation_test = 0x80306F38, animation_word = 0x80306F58, flag_test = 0x80306F64,
              set_flag = 0x80306F6C, add_animation = 0x80306F74, after_add = 0x80306F80,
              after_request = 0x80306F8C, follows = 0x80306F9C, record = 0x80306FA4, after_position = 0x80306FB0,
              after_interest = 0x80306FBC, link = 0x80306FC4, link_test = 0x80306FCC, link_assert = 0x80306FD0,
              link_store = 0x80306FE0, first = 0x80306FE8, step = 0x80306FEC, loop_test = 0x80306FF4,
              epilogue = 0x80307000;
}  // namespace chain

}  // namespace

void _Toy_80307018(Cpu& cpu) {
  namespace b = lights_build;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = b::self;
  for (;;) {
    switch (pc) {
      case b::self:
        enter_frame(cpu, b::kFrame);
        save_gpr(cpu, 31, 52);
        save_gpr(cpu, 30, 48);
        // r30 and r31 keep their values across the guest calls. r31 stays the lights record to the
        // end, while r30 holds the scene record, then the light list, then the fog.
        r.gpr[30] = rt::read32(cpu, toy::sbss::Toy_sbss_804D6ED8);
        r.gpr[31] = rt::read32(cpu, toy::sbss::Toy_sbss_804D6ED4);
        r.gpr[0] = rt::read32(cpu, r.gpr[30] + kSceneArchive);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        // With no archive word the report and the assert run first, and the assert continues at
        // find_list.
        pc = r.gpr[0] != 0 ? b::find_list : b::report;
        break;
      case b::report:
        r.cr &= ~rt::cr_bit(6);
        r.gpr[3] = at::scene_archive_missing;
        pc = call_block(cpu, at::OSReport, b::after_report);
        break;
      case b::after_report:
        r.gpr[3] = sda_address(cpu, at::unit_assert_file);
        r.gpr[4] = 2322;
        r.gpr[5] = sda_address(cpu, at::unit_assert_text);
        pc = call_block(cpu, at::__assert, b::find_list);
        break;
      case b::find_list:
        r.gpr[4] = 0x80400000;
        // Read again from the record because this block is entered both straight from the test and
        // after the assert, when r0 no longer holds the word.
        r.gpr[3] = rt::read32(cpu, r.gpr[30] + kSceneArchive);
        r.gpr[4] = at::light_list_name;
        pc = call_block(cpu, at::TUL_ArchiveGetPublicAddress, b::after_find);
        break;
      case b::after_find:
        r.gpr[30] = r.gpr[3];
        ppc::cmpw(r, 0, r.gpr[3], 0);
        // Without a light list nothing is built: the fog is skipped too, as its test comes after
        // the lights.
        pc = r.gpr[3] == 0 ? b::epilogue : b::make_light;
        break;
      case b::make_light:
        r.gpr[3] = 2;
        r.gpr[4] = 3;
        r.gpr[5] = 0;
        pc = call_block(cpu, at::GObj_Create, b::after_light_gobj);
        break;
      case b::after_light_gobj:
        rt::write32(cpu, r.gpr[31] + toy::lights::light_gobj, r.gpr[3]);
        r.gpr[3] = r.gpr[30];
        // A zero here means that no word is to learn about animation, so Toy_LoadLObjList skips
        // both of its writes to it.
        r.gpr[4] = 0;
        pc = call_block(cpu, at::Toy_LoadLObjList, b::after_chain);
        break;
      case b::after_chain:
        // The first light must leave r3 before r3 is reloaded with the object it is to be attached
        // to.
        r.gpr[5] = r.gpr[3];
        r.gpr[4] = rt::read8(cpu, at::TUL_GObj_LightKind);
        r.gpr[3] = rt::read32(cpu, r.gpr[31] + toy::lights::light_gobj);
        pc = call_block(cpu, at::TUL_GObjObject_80390A70, b::after_attach);
        break;
      case b::after_attach:
        r.gpr[4] = at::TUL_GObj_LObjCallback;
        r.gpr[3] = rt::read32(cpu, r.gpr[31] + toy::lights::light_gobj);
        r.gpr[5] = kLightLink;
        r.gpr[6] = 0;
        pc = call_block(cpu, at::GObj_SetupGXLink, b::fog_test);
        break;
      case b::fog_test:
        r.gpr[0] = u32(i32(i8(rt::read8(cpu, toy::sbss::_Toy_sbss_804D6E50))));
        ppc::cmpw(r, 0, r.gpr[0], 0);
        // The fog is made only when this signed byte is non-zero; the lights are already attached
        // by then.
        pc = r.gpr[0] == 0 ? b::epilogue : b::fog;
        break;
      case b::fog: {
        const u32 desc = r.gpr[1] + kFogDesc;
        r.gpr[5] = at::_Toy_803B8844;
        r.gpr[3] = desc;
        // Copies two words a round, at i = 0 and i = 8. At i = 16 the bound fails, since 24 is
        // over 20, so the fifth word is copied on its own below.
        for (u32 i = 0; i + 8 <= kFogDescBytes; i += 8) {
          r.gpr[4] = rt::read32(cpu, r.gpr[5] + i);
          r.gpr[0] = rt::read32(cpu, r.gpr[5] + i + 4);
          rt::write32(cpu, desc + i, r.gpr[4]);
          rt::write32(cpu, desc + i + 4, r.gpr[0]);
        }
        r.gpr[0] = rt::read32(cpu, r.gpr[5] + 16);
        rt::write32(cpu, desc + 16, r.gpr[0]);
        pc = call_block(cpu, at::TUL_FogLoadDesc, b::after_fog);
        break;
      }
      case b::after_fog:
        // The fog has to survive GObj_Create, which returns in r3. The list held in r30 is no
        // longer needed.
        r.gpr[30] = r.gpr[3];
        r.gpr[3] = 3;
        r.gpr[4] = 4;
        r.gpr[5] = 0;
        pc = call_block(cpu, at::GObj_Create, b::after_fog_gobj);
        break;
      case b::after_fog_gobj:
        rt::write32(cpu, r.gpr[31] + toy::lights::fog_gobj, r.gpr[3]);
        // r3 is left alone here because it still holds the new fog object, the first argument of
        // the attach call.
        r.gpr[5] = r.gpr[30];
        r.gpr[4] = rt::read8(cpu, at::TUL_GObj_FogKind);
        pc = call_block(cpu, at::TUL_GObjObject_80390A70, b::after_fog_attach);
        break;
      case b::after_fog_attach:
        r.gpr[4] = at::_Toy_80306A0C;
        r.gpr[3] = rt::read32(cpu, r.gpr[31] + toy::lights::fog_gobj);
        r.gpr[5] = kFogLink;
        r.gpr[6] = 0;
        pc = call_block(cpu, at::GObj_SetupGXLink, b::epilogue);
        break;
      case b::epilogue:
        // The return address is at offset 60, just above the 56-byte frame, and has to be read
        // while r1 still points at the frame.
        restore_gpr(cpu, 0, b::kFrame + 4);
        restore_gpr(cpu, 31, 52);
        restore_gpr(cpu, 30, 48);
        r.gpr[1] += b::kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default:
        no_block("_Toy_80307018", pc);
    }
  }
}

// r3 = the light list (entry words ended by 0), r4 = the word that learns
// whether a light is animated (0: none); gives the first light.
void Toy_LoadLObjList(Cpu& cpu) {
  namespace b = chain;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  // Tells whether r29, the result, has been written. An empty list never reaches the block that
  // sets it.
  bool first_set = false;
  u32 pc = b::self;
  for (;;) {
    switch (pc) {
      case b::self:
        enter_frame(cpu, b::kFrame);
        save_gprs(cpu, 22, 24);
        r.gpr[26] = r.gpr[3];
        r.gpr[27] = r.gpr[4];
        ppc::cmplw(r, 0, r.gpr[4], 0);
        // r30 is the previous light, 0 while there is none, and r28 counts the lights recorded so
        // far.
        r.gpr[30] = 0;
        r.gpr[28] = 0;
        r.gpr[31] = rt::read32(cpu, toy::sbss::Toy_sbss_804D6ED4);
        pc = r.gpr[27] != 0 ? b::clear_flag : b::start;
        break;
      case b::clear_flag:
        r.gpr[0] = 0;
        rt::write32(cpu, r.gpr[27], 0);
        pc = b::start;
        break;
      case b::start:
        r.gpr[0] = r.gpr[28] * 12;
        // r25 steps through the lights record 12 bytes per light, room for three floats. The same
        // step serves the base positions and the base interests, each at its own offset.
        r.gpr[25] = r.gpr[0] + r.gpr[31];
        pc = b::loop_test;
        break;
      case b::load:
        // r3 holds the list entry read by loop_test; the first word of that entry is the light's
        // description.
        r.gpr[3] = rt::read32(cpu, r.gpr[3]);
        pc = call_block(cpu, at::TUL_LObjLoadDesc, b::after_load);
        break;
      case b::after_load:
        r.gpr[23] = r.gpr[3];
        ppc::cmpw(r, 0, r.gpr[3], 0);
        // A light that fails to load skips the recording, so it uses up no slot and the next one
        // takes the same index.
        pc = r.gpr[3] == 0 ? b::link : b::animation_test;
        break;
      case b::animation_test:
        r.gpr[3] = rt::read32(cpu, r.gpr[26]);
        // One byte per light, found by index rather than by the 12-byte step. The address stays in
        // r24 because calls come between the clearing here and the possible setting in `follows`.
        r.gpr[24] = r.gpr[28] + r.gpr[31] + toy::lights::follows_animation;
        r.gpr[22] = rt::read32(cpu, r.gpr[3] + 4);
        r.gpr[0] = 0;
        ppc::cmplw(r, 0, r.gpr[22], 0);
        // Cleared before the animation tests, so a light without animation does not keep a mark
        // from an earlier build.
        rt::write8(cpu, r.gpr[24], 0);
        pc = r.gpr[22] == 0 ? b::record : b::animation_word;
        break;
      case b::animation_word:
        r.gpr[0] = rt::read32(cpu, r.gpr[22]);
        ppc::cmpw(r, 0, r.gpr[0], 0);
        // Animation needs both a non-zero word at +4 of the entry and a non-zero first word behind
        // it; otherwise the light goes straight to recording.
        pc = r.gpr[0] == 0 ? b::record : b::flag_test;
        break;
      case b::flag_test:
        ppc::cmplw(r, 0, r.gpr[27], 0);
        pc = r.gpr[27] != 0 ? b::set_flag : b::add_animation;
        break;
      case b::set_flag:
        r.gpr[0] = 1;
        // The word is cleared once before the loop and only ever set here, so one animated light
        // is enough to leave it at 1.
        rt::write32(cpu, r.gpr[27], 1);
        pc = b::add_animation;
        break;
      case b::add_animation:
        r.gpr[3] = r.gpr[23];
        // The animation is added to the light first, and the request that follows then starts it
        // at the frame given in f1.
        r.gpr[4] = rt::read32(cpu, r.gpr[22]);
        pc = call_block(cpu, at::TUL_LObjAddAnimAll, b::after_add);
        break;
      case b::after_add:
        r.gpr[3] = r.gpr[23];
        set_fpr(r, 1, sda2_f32(cpu, at::zero_ref));
        pc = call_block(cpu, at::TUL_LObjReqAnimAll, b::after_request);
        break;
      case b::after_request:
        r.gpr[3] = rt::read32(cpu, r.gpr[22]);
        r.gpr[0] = rt::read32(cpu, r.gpr[3] + 8);
        ppc::cmpw(r, 0, r.gpr[0], 0);
        // A light can be animated, and so have set the caller's word, yet keep its own byte at 0:
        // that byte also needs a non-zero word at +8 of its first animation.
        pc = r.gpr[0] != 0 ? b::follows : b::record;
        break;
      case b::follows:
        r.gpr[0] = 1;
        rt::write8(cpu, r.gpr[24], 1);
        pc = b::record;
        break;
      case b::record:
        r.gpr[3] = r.gpr[23];
        // The position is taken after any animation request, and it goes into the slot with the
        // same index as the interest point read next.
        r.gpr[4] = r.gpr[25] + toy::lights::base_positions;
        pc = call_block(cpu, at::TUL_LObjGetPosition, b::after_position);
        break;
      case b::after_position:
        r.gpr[3] = r.gpr[23];
        r.gpr[4] = r.gpr[25] + toy::lights::base_interests;
        pc = call_block(cpu, at::TUL_LObjGetInterest, b::after_interest);
        break;
      case b::after_interest:
        // Both move together, so r25 stays at r31 + 12 * r28: after two recorded lights r28 is 2
        // and r25 is r31 + 24.
        r.gpr[25] += 12;
        r.gpr[28] += 1;
        pc = b::link;
        break;
      case b::link:
        ppc::cmpw(r, 0, r.gpr[30], 0);
        pc = r.gpr[30] != 0 ? b::link_test : b::first;
        break;
      case b::link_test:
        pc = r.gpr[30] == 0 ? b::link_assert : b::link_store;
        break;
      case b::link_assert:
        r.gpr[3] = sda_address(cpu, at::light_assert_file);
        r.gpr[4] = 310;
        r.gpr[5] = sda_address(cpu, at::light_assert_text);
        pc = call_block(cpu, at::__assert, b::link_store);
        break;
      case b::link_store:
        // Each light is hung behind the one before it, which keeps the list's order. For entries
        // A, B and C, A points to B, B points to C, and A is returned.
        rt::write32(cpu, r.gpr[30] + kLightNext, r.gpr[23]);
        pc = b::step;
        break;
      case b::first:
        r.gpr[29] = r.gpr[23];
        first_set = true;
        pc = b::step;
        break;
      case b::step:
        // The light just handled becomes the one the next is linked to, and r26 moves on to the
        // next entry word.
        r.gpr[30] = r.gpr[23];
        r.gpr[26] += 4;
        pc = b::loop_test;
        break;
      case b::loop_test:
        // The list is tested before the first load as well, so an empty one goes directly to the
        // epilogue. For a non-zero entry, r3 is what `load` reads from.
        r.gpr[3] = rt::read32(cpu, r.gpr[26]);
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] == 0 ? b::epilogue : b::load;
        break;
      case b::epilogue:
        // With no light set, r29 still holds whatever the caller had in it, so the check runs
        // before that value is handed back.
        if (!first_set) rt::check_unset_register(cpu);
        // The result must be copied out before the restore below puts the caller's own r29 back.
        r.gpr[3] = r.gpr[29];
        restore_gprs(cpu, 22, 24);
        restore_gpr(cpu, 0, b::kFrame + 4);
        r.gpr[1] += b::kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default:
        no_block("Toy_LoadLObjList", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy
