// The movie at the end of a mode (one of 26 by the ending index, cut at
// frame 420 or by Start on the ending's port), the developer debug menu
// scene, and the Decides after the approaching challenger's match and after
// the prize movie.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "game/shared/movie_scene_steps.h"
#include "game/shared/next_scene_exit.h"
#include "game/tu/vantor__gm__gmmovieend/debug_menu_scene.h"

namespace korv::game::tu::u_vantor_gm_gmmovieend {
namespace {

namespace at {
constexpr u32 lbMzmv_8001F410 = 0x8001F410;
constexpr u32 lbMzmv_8001F578 = 0x8001F578;
constexpr u32 lbMzmv_8001F5C4 = 0x8001F5C4;
constexpr u32 lbMzmv_8001F604 = 0x8001F604;
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024E50 = 0x80024E50;
constexpr u32 gmMainLib_8015DB2C = 0x8015DB2C;
constexpr u32 gm_CKindToUnlockIndex = 0x80160638;
constexpr u32 gm_8016247C = 0x8016247C;
constexpr u32 gm_80162968 = 0x80162968;
constexpr u32 gm_UnlockCKind = 0x80164910;
constexpr u32 gm_801721EC = 0x801721EC;
constexpr u32 gm_80172898 = 0x80172898;
constexpr u32 gm_GetChallengerData = 0x801736DC;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_801A4B74 = 0x801A4B74;
constexpr u32 gm_ModeState_ApproachVs_OnExit = 0x801A6254;
constexpr u32 gm_ModeState_Prize_OnExit = 0x801A6308;
constexpr u32 gm_Scene_DebugMenu_OnEnter = 0x801A632C;
constexpr u32 gm_Scene_MovieEnd_OnEnter = 0x801A637C;
constexpr u32 gm_Scene_MovieEnd_OnFrame = 0x801A64A8;
constexpr u32 gm_801BEFB0 = 0x801BEFB0;
constexpr u32 gm_801BF010 = 0x801BF010;
constexpr u32 un_802FF6A0 = 0x802FF6A0;
constexpr u32 un_802FF710 = 0x802FF710;
constexpr u32 un_80302DF0 = 0x80302DF0;
constexpr u32 un_80302DF8 = 0x80302DF8;
constexpr u32 un_80304168 = 0x80304168;
constexpr u32 gm_803DB1F4 = 0x803DB1F4;  // the movies' file names by ending
constexpr u32 gm_803DB25C = 0x803DB25C;  // their music tracks
constexpr u32 gm_804D6738 = 0x804D6738;  // the movie-end counter
constexpr u32 gm_804D673C = 0x804D673C;  // grace frames left
}  // namespace at

// The first 30 calls of the frame callback return before any check for Start, an interruption or
// the end of the movie.
constexpr u8 kGraceFrames = 30;
// The scene goes on while the counter is at most this value, so 420 is the first count that ends
// it.
constexpr u32 kLastFrame = 419;
constexpr u32 kPictureWidth = 448, kPictureHeight = 336;

// The challenger match's exit record and the challenger's kind.
constexpr u32 kExitResult = 0x10, kExitFrames = 0x14, kExitBeaten = 0x6C, kExitCount = 0x72;
constexpr u32 kChallengerKind = 0x4;
// Either of these results sends the match down the attempt branch, even when the beaten byte is
// set.
constexpr u8 kResultTimeUp = 7, kResultNoContest = 8;
constexpr u32 kFramesPerSecond = 60;
constexpr u32 kUnlockUpdates = 256;

// r3 = the mode state: the match booked; a beaten challenger's kind unlocked,
// else its attempt counted; the first scene next unless another challenger waits.
void gm_ModeState_ApproachVs_OnExit(Cpu& cpu) {
  constexpr u32 self = at::gm_ModeState_ApproachVs_OnExit;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 exit = call_from<self, at::gm_GetGameModeStateExitData>(cpu, {cpu.regs.gpr[3]});
  const u32 challenger = call_from<self, at::gm_GetChallengerData>(cpu);
  // The division drops the part of a second that is left over: 3599 frames are booked as 59
  // seconds, 3600 as 60.
  call_from<self, at::gm_80162968>(cpu, {rt::read32(cpu, exit + kExitFrames) / kFramesPerSecond});
  call_from<self, at::gm_8016247C>(cpu, {rt::read16(cpu, exit + kExitCount)});
  const u8 result = rt::read8(cpu, exit + kExitResult);
  if (result != kResultTimeUp && result != kResultNoContest && rt::read8(cpu, exit + kExitBeaten) != 0) {
    call_from<self, at::gm_UnlockCKind>(cpu, {rt::read8(cpu, challenger + kChallengerKind)});
  } else {
    // gm_UnlockCKind takes the kind as it is, but the attempt counter is addressed by unlock
    // index, so the kind is converted first and cut to a byte.
    const u32 index = u8(call_from<self, at::gm_CKindToUnlockIndex>(cpu, {rt::read8(cpu, challenger + kChallengerKind)}));
    call_from<self, at::gmMainLib_8015DB2C>(cpu, {index});
  }
  // These two calls run after both branches, so they see the unlock or the counted attempt that
  // was just made.
  call_from<self, at::gm_80173EEC>(cpu);
  call_from<self, at::gm_80172898>(cpu, {kUnlockUpdates});
  // A nonzero answer leaves the next state as it stands; zero sends the mode back to state 0.
  if (call_from<self, at::gm_801721EC>(cpu) == 0) call_from<self, at::gm_SetNextGameModeStateId>(cpu, {0});
}

// r3 = the enter record: the menu description, the menu object's word +0xC.
void gm_Scene_DebugMenu_OnEnter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The enter record's address is copied out of r3 before the first guest call, because calls
  // reuse that register and debug_menu still needs the address afterwards.
  const u32 enter = cpu.regs.gpr[3];
  debug_scene_objects(cpu);
  debug_menu(cpu, rt::read32(cpu, enter), enter);
}

// The ending index is the mode's to keep below 26.
void gm_Scene_MovieEnd_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_MovieEnd_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Both values live in guest memory because gm_Scene_MovieEnd_OnFrame carries them from frame to
  // frame. They are reset here so that a second movie does not start with the count of the first.
  rt::write32(cpu, at::gm_804D6738, 0);
  rt::write8(cpu, at::gm_804D673C, kGraceFrames);
  movie_scene::make_picture_camera<self, 0>(cpu, 8, 0, movie_scene::kPictureLinks);
  movie_scene::centre_small_picture(cpu, movie_scene::make_picture<self, 1>(cpu, 0, kPictureWidth, kPictureHeight));
  // The ending index picks a 4-byte entry. It is asked for again for the file name below, and each
  // request has its own call-site number.
  const u32 music = rt::read32(cpu, at::gm_803DB25C + 4 * call_from<self, at::gm_801BEFB0, 0>(cpu));
  call_from<self, at::lbAudioAx_80023F28>(cpu, {music});
  call_from<self, at::lbAudioAx_80024E50, 0>(cpu, {1});
  // The file table's 26 words end where the music table begins: index 25 reads 0x803DB258, and
  // index 26 would read 0x803DB25C, a music track taken for a file name.
  const u32 file = rt::read32(cpu, at::gm_803DB1F4 + 4 * call_from<self, at::gm_801BEFB0, 1>(cpu));
  call_from<self, at::lbMzmv_8001F410>(cpu, {file, 0, 0, 0, 0});
  // Undoes the argument 1 given before the movie was opened, so the pair encloses lbMzmv_8001F410
  // and should stay around it.
  call_from<self, at::lbAudioAx_80024E50, 1>(cpu, {0});
  movie_scene::set_debug_hook(cpu);
}

// The counter follows the movie, then counts frames once it has finished.
void gm_Scene_MovieEnd_OnFrame(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_MovieEnd_OnFrame;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_from<self, at::lbMzmv_8001F578>(cpu);
  const u32 movie_frame = call_from<self, at::lbMzmv_8001F5C4>(cpu);
  // A finished movie no longer moves the counter, so it is stepped by hand. A movie that finishes
  // with the counter at 400 holds the scene for 20 more frames until it reaches 420.
  if (call_from<self, at::lbMzmv_8001F604, 0>(cpu) != 0)
    rt::write32(cpu, at::gm_804D6738, rt::read32(cpu, at::gm_804D6738) + 1);
  else
    rt::write32(cpu, at::gm_804D6738, movie_frame);
  // The counter above has already been updated, so the grace frames count towards the movie's
  // length although nothing can end the scene during them.
  if (const u8 grace = rt::read8(cpu, at::gm_804D673C); grace != 0) {
    rt::write8(cpu, at::gm_804D673C, u8(grace - 1));
    return;
  }
  const bool ok = movie_scene::frame_not_interrupted<self, 1>(cpu);
  if (rt::read32(cpu, at::gm_804D6738) <= kLastFrame) {
    const u32 port = u8(call_from<self, at::gm_801BF010>(cpu));
    // The buttons are taken from r4 after this call, not from its returned value in r3, so no
    // other guest call may come between this line and the test.
    call_from<self, at::gm_GetButtonsTriggered>(cpu, {port});
    // The scene stays only if it was not interrupted and Start was not pressed. An interruption
    // ends it even before frame 420.
    if (ok && !(cpu.regs.gpr[4] & movie_scene::kButtonStart)) return;
  }
  // Reached when the counter passes 419, when Start is pressed or on an interruption. The audio
  // calls are common to all three; only the interruption leaves through gm_801A4B74.
  call_from<self, at::lbAudioAx_800236DC>(cpu);
  call_from<self, at::lbAudioAx_80023694>(cpu);
  if (ok)
    call_from<self, at::gm_801A4B60>(cpu);
  else
    call_from<self, at::gm_801A4B74>(cpu);
}

}  // namespace

// Defined outside the unnamed namespace because the header shares it. The calls still carry the
// address of gm_Scene_DebugMenu_OnEnter as their caller.
void debug_scene_objects(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_DebugMenu_OnEnter;
  call_from<self, at::un_802FF710>(cpu);
  call_from<self, at::un_802FF6A0>(cpu);
}

void debug_menu(Cpu& cpu, u32 description, u32 enter) {
  constexpr u32 self = at::gm_Scene_DebugMenu_OnEnter;
  call_from<self, at::un_80304168>(cpu, {description, 0, 10, 10});
  // Comes after the menu is made, since the object returned here is the one that receives the word
  // at +4 of the enter record.
  const u32 menu = call_from<self, at::un_80302DF0>(cpu);
  call_from<self, at::un_80302DF8>(cpu, {menu, rt::read32(cpu, enter + 4)});
}

namespace {

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::gm_ModeState_ApproachVs_OnExit, gm_ModeState_ApproachVs_OnExit, kNone},
    {at::gm_ModeState_Prize_OnExit, exit_to_scene<0>, kNone},
    {at::gm_Scene_DebugMenu_OnEnter, gm_Scene_DebugMenu_OnEnter, kNone},
    {at::gm_Scene_MovieEnd_OnEnter, gm_Scene_MovieEnd_OnEnter, kNone},
    {at::gm_Scene_MovieEnd_OnFrame, gm_Scene_MovieEnd_OnFrame, kNone},
};
// The table is checked at compile time for rising guest addresses, so the row for the shared
// exit_to_scene<0> must also sit at its address's place.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmmovieend
