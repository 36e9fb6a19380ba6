// Cut-scene vi0401: one fighter of the enter record's kind, placed at a
// joint of the first model; a main camera drawing the fighter layers and the
// first model set, a still second camera drawing the second set; rumble and
// three sounds at the start, and a Start skip that leaves the sound running.
#include "game/port.h"
#include "game/shared/attached_joint_animation.h"
#include "game/shared/cut_scene_steps.h"
#include "game/shared/stage_cut_scene.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_vi_vi0401 {
namespace {

namespace at {
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_800145F4 = 0x800145F4;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80024634 = 0x80024634;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 gm_8017E430 = 0x8017E430;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 viGetCharAnimByIndex = 0x8031C99C;
constexpr u32 vi_8031C9B4 = 0x8031C9B4;
constexpr u32 vi0401_8031D020 = 0x8031D020;
constexpr u32 un_8031D030 = 0x8031D030;
constexpr u32 fn_8031D168 = 0x8031D168;
constexpr u32 vi0401_8031D18C = 0x8031D18C;
constexpr u32 vi0401_8031D1B0 = 0x8031D1B0;
constexpr u32 vi0401_8031D23C = 0x8031D23C;
constexpr u32 vi0401_Scene_OnEnter = 0x8031D288;
constexpr u32 vi0401_Scene_OnFrame = 0x8031D698;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 un_804D6F48 = 0x804D6F48;  // the first archive's scene description
constexpr u32 un_804D6F4C = 0x804D6F4C;  // its second record: word 0 the second model set
// The description the second camera is made from; the second model set is not here but in the
// first archive, through un_804D6F4C.
constexpr u32 un_804D6F50 = 0x804D6F50;  // the second archive's scene description
constexpr u32 un_804D6F54 = 0x804D6F54;  // the kind's animation archive
// Set by vi0401_Scene_OnEnter while it builds the first model, and read by un_8031D030 to find
// where the fighter stands.
constexpr u32 un_804D6F58 = 0x804D6F58;  // joint 1 of the first model
constexpr u32 erase_colors_vi0401 = 0x804D6F5C;
// Two bytes, kind then costume, in the layout that vi0401_Scene_OnEnter reads at +0 and +1 of its
// enter record.
constexpr u32 un_804D6F60 = 0x804D6F60;
}  // namespace at

constexpr u32 kFirstFile = 0x80400038, kFirstSymbol = 0x80400044, kSecondRecordSymbol = 0x80400054;
constexpr u32 kSecondFile = 0x80400068, kSecondSymbol = 0x80400074;
constexpr u32 kAssertFile = 0x804D5AC8, kNoJointText = 0x804D5AD0, kNoVectorText = 0x804D5AD4;
constexpr u32 kNoJointLine = 979, kNoVectorLine = 980;
constexpr u32 kStage = 6, kDemoSet = 3, kCreation = 8;
constexpr u32 kFirstLink = 9, kSecondLink = 11, kModelPriority = 23;
constexpr u32 kMainLinksAtStart = 0x2A9;  // links 0, 3, 5, 7 and 9
// The starting mask without links 3 and 5: 0x2A9 less 0x28 is 0x281. The camera object is given
// the wider mask when it is made, and the draw callback passes this one.
constexpr u64 kMainLinks = 0x281;         // links 0, 7 and 9
// Bit 11 matches kSecondLink and bit 9 is clear, so the first model set is not among this camera's
// links. In the same way the main camera's masks have bit 9 and lack bit 11.
constexpr u32 kSecondLinks = 0x801;       // links 0 and 11
constexpr u32 kStartJoint = 1;
constexpr u32 kTranslation = 0x38;  // TUL_JObj: three singles
constexpr u32 kButtonStart = 0x1000;
constexpr u32 kEffectSounds[] = {400008, 400009, 400010};

// r3 = kind, r4 = costume: their low bytes into the record.
void vi0401_8031D020(Cpu& cpu) {
  // Values above 255 lose their upper bits: 0x102 would be stored as 2.
  rt::write8(cpu, at::un_804D6F60, u8(cpu.regs.gpr[3]));
  rt::write8(cpu, at::un_804D6F60 + 1, u8(cpu.regs.gpr[4]));
}

// r3 = kind, r4 = costume: the fighter stands where joint 1 of the first
// model stood when the scene was built.
void un_8031D030(Cpu& cpu) {
  constexpr u32 self = at::un_8031D030;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 kind = cpu.regs.gpr[3];
  const u32 costume = cpu.regs.gpr[4];
  // Twelve bytes of this function's own stack frame, from r1 + 8 up to r1 + 20, hold the start
  // position. The address is taken after the frame is entered and is good only until this function
  // returns.
  const u32 start = cpu.regs.gpr[1] + 8;
  stage_cut_scene::set_up_stage(cpu, kStage, 0);
  cut_scene::init_players<self>(cpu);
  // The animation archive for the kind must already be in un_804D6F54; vi0401_Scene_OnEnter stores
  // it before calling here.
  cut_scene::fill_slot<self>(cpu, 0, kind, rt::read32(cpu, at::un_804D6F54), kDemoSet, costume, 1.0);
  const u32 joint = rt::read32(cpu, at::un_804D6F58);
  // A zero joint has to be caught before the copy, which would otherwise begin at guest address
  // 0x38.
  if (joint == 0) call_from<self, at::__assert, 0>(cpu, {kAssertFile, kNoJointLine, kNoJointText});
  if (start == 0) call_from<self, at::__assert, 1>(cpu, {kAssertFile, kNoVectorLine, kNoVectorText});
  // X, Y and Z are copied to the stack, so the fighter is placed from a snapshot and not from the
  // joint's own memory.
  copy_words(cpu, start, joint + kTranslation, 12);
  cut_scene::place_and_create<self>(cpu, 0, start, kCreation);
  // Bit 40 of the 64-bit bank mask.
  cut_scene::load_sound_banks(cpu, 0x0000010000000000ull);
  call_from<self, at::lbAudioAx_80024634>(cpu, {136});
}

// The main camera: no shadow pass.
void vi0401_8031D1B0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cut_scene::draw_through_camera<at::vi0401_8031D1B0>(cpu, cpu.regs.gpr[3], at::erase_colors_vi0401, kMainLinks);
}

void vi0401_8031D23C(Cpu& cpu) {
  constexpr u32 self = at::vi0401_8031D23C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 camera = cut_scene::object_of(cpu, cpu.regs.gpr[3]);
  // The camera moves first, so the end test below sees the frame just reached.
  call_from<self, at::TUL_CObjAnim>(cpu, {camera});
  cut_scene::end_at_last_camera_frame(cpu, camera);
}

// r3 = the enter record: the kind at +0, its costume at +1.
void vi0401_Scene_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::vi0401_Scene_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 enter = cpu.regs.gpr[3];
  // The loop counter and the fog colour are kept in guest stack memory at r1 + 8 and r1 + 12, not
  // in C++ variables. Both loops below read the counter back from there for each test and each
  // step.
  const u32 counter = cpu.regs.gpr[1] + 8;
  const u32 colour = cpu.regs.gpr[1] + 12;
  call_from<self, at::lbAudioAx_800236DC>(cpu);
  call_from<self, at::efLib_Init>(cpu);
  call_from<self, at::efAsync_LoadSync>(cpu, {0});
  // The kind must be within the animation table, 0 to 25, since viGetCharAnimByIndex does no
  // check. Kind 2, for example, reads the word 8 bytes into the table.
  const u32 kind = rt::read8(cpu, enter);

  // One load fills two destinations: the scene description and the second record, each followed by
  // its symbol name. The 0 closes the list.
  set_args(cpu, {kFirstFile, at::un_804D6F48, kFirstSymbol, at::un_804D6F4C, kSecondRecordSymbol, 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 0>(cpu);
  set_args(cpu, {kSecondFile, at::un_804D6F50, kSecondSymbol, 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 1>(cpu);
  // No symbol is asked for here, so the list is just the file name and its closing 0. What matters
  // is the archive address returned in r3, which is stored straight after the call, before another
  // one can overwrite r3.
  set_args(cpu, {call_from<self, at::viGetCharAnimByIndex>(cpu, {kind}), 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 2>(cpu);
  rt::write32(cpu, at::un_804D6F54, cpu.regs.gpr[3]);

  const u32 fog = cut_scene::make_fog<self, 0, 0>(cpu, 11, at::un_804D6F48).fog;
  // The fog colour goes through the stack word and on to the erase colour that the main camera's
  // callback passes when it draws.
  rt::write32(cpu, colour, rt::read32(cpu, fog + cut_scene::kFogColour));
  rt::write32(cpu, at::erase_colors_vi0401, rt::read32(cpu, colour));
  cut_scene::build_light<1, 1, 1>(cpu, at::un_804D6F48);

  const cut_scene::SceneCamera main = cut_scene::make_camera<self, 2, 0>(cpu, at::un_804D6F48, at::vi0401_8031D1B0, 5);
  // The first model loop has no starting step of its own and relies on this zero.
  rt::write32(cpu, counter, 0);
  cut_scene::set_camera_links(cpu, main.gobj, kMainLinksAtStart);
  cut_scene::animate_camera<self, 0>(cpu, main, at::un_804D6F48, 0.0, at::vi0401_8031D23C);

  for (; cut_scene::model_entry(cpu, at::un_804D6F48, rt::read32(cpu, counter)) != 0;
       rt::write32(cpu, counter, rt::read32(cpu, counter) + 1)) {
    const cut_scene::ModelObject m = cut_scene::make_model<self, 0, 3, 2, 1>(
        cpu, cut_scene::model_entry(cpu, at::un_804D6F48, rt::read32(cpu, counter)), kFirstLink, 0.0,
        at::vi0401_8031D18C, kModelPriority);
    // Only entry 0 triggers the joint lookup, so the first list needs at least one model for
    // un_804D6F58 to be set before the fighter is placed.
    if (rt::read32(cpu, counter) == 0)
      call_from<self, at::lb_80011E24>(cpu, {m.joint, at::un_804D6F58, kStartJoint, 0xFFFFFFFFu});
  }

  // This camera is never passed to animate_camera, which is why it stays still and why the scene's
  // end depends on the main camera alone.
  const cut_scene::SceneCamera second =
      cut_scene::make_camera<self, 4, 1>(cpu, at::un_804D6F50, at::TUL_GObj_803910D8, 8);
  cut_scene::set_camera_links(cpu, second.gobj, kSecondLinks);

  // Three reads deep: the global holds the record's address, word 0 of the record holds the list's
  // address, and entry i is the word at 4 * i. Entry 2 is therefore 8 bytes into the list, and a
  // zero entry ends it.
  const auto second_model = [&cpu](u32 i) { return rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, at::un_804D6F4C)) + 4 * i); };
  // The same stack word is used again, so it must go back to zero after the first loop.
  for (rt::write32(cpu, counter, 0); second_model(rt::read32(cpu, counter)) != 0;
       rt::write32(cpu, counter, rt::read32(cpu, counter) + 1))
    cut_scene::make_model<self, 1, 5, 3, 2>(cpu, second_model(rt::read32(cpu, counter)), kSecondLink, 0.0,
                                            at::fn_8031D168, kModelPriority);

  // This comes after both loads and the first model loop because un_8031D030 reads the archive
  // from un_804D6F54 and the joint from un_804D6F58.
  call_from<self, at::un_8031D030>(cpu, {rt::read8(cpu, enter), rt::read8(cpu, enter + 1)});
  call_from<self, at::vi_8031C9B4>(cpu, {1, 0});
  call_from<self, at::lbAudioAx_800237A8, 0>(cpu, {kEffectSounds[0], 127, 64});
  call_from<self, at::lbAudioAx_800237A8, 1>(cpu, {kEffectSounds[1], 127, 64});
  call_from<self, at::lbAudioAx_800237A8, 2>(cpu, {kEffectSounds[2], 127, 64});
}

// Start ends the scene and the rumble; the sound effects and any stream
// play on.
void vi0401_Scene_OnFrame(Cpu& cpu) {
  constexpr u32 self = at::vi0401_Scene_OnFrame;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 port = u8(call_from<self, at::gm_8017E430>(cpu));
  call_from<self, at::gm_GetButtonsTriggered>(cpu, {port});
  // The newly pressed buttons are tested in r4, the low word of a 64-bit result that PowerPC code
  // returns in r3:r4. While the Start bit is clear the scene simply carries on.
  if (!(cpu.regs.gpr[4] & kButtonStart)) return;
  call_from<self, at::lb_800145F4>(cpu);
  call_from<self, at::gm_801A4B60>(cpu);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// The two model sets name different joint callbacks, and both addresses lead to the same shared
// body. Each needs its own entry, because vi0401_Scene_OnEnter hands them out by address.
constexpr Port kPorts[] = {
    {at::vi0401_8031D020, vi0401_8031D020, kNone},
    {at::un_8031D030, un_8031D030, kNone},
    {at::fn_8031D168, animate_attached_joint, kNone},
    {at::vi0401_8031D18C, animate_attached_joint, kNone},
    {at::vi0401_8031D1B0, vi0401_8031D1B0, kNone},
    {at::vi0401_8031D23C, vi0401_8031D23C, kNone},
    {at::vi0401_Scene_OnEnter, vi0401_Scene_OnEnter, kNone},
    {at::vi0401_Scene_OnFrame, vi0401_Scene_OnFrame, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_vi_vi0401
