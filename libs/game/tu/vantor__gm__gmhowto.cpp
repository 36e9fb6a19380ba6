// The how-to-play movie scene: the movie full screen, ended by its end, A
// or Start, or a system interruption; plays that end by themselves are
// counted up to five.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "game/shared/movie_scene_steps.h"

namespace korv::game::tu::u_vantor_gm_gmhowto {
namespace {

namespace at {
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_8015DB00 = 0x8015DB00;
constexpr u32 gmMainLib_8015DB18 = 0x8015DB18;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_801A4B74 = 0x801A4B74;
constexpr u32 gm_801ACC94 = 0x801ACC94;
constexpr u32 gm_Scene_HowTo_OnEnter = 0x801ACCA0;
constexpr u32 gm_Scene_HowTo_OnFrame = 0x801ACD8C;
constexpr u32 gm_803DD2C0 = 0x803DD2C0;  // the movie's frame timing
constexpr u32 gm_804D6850 = 0x804D6850;  // the movie picture
}  // namespace at

constexpr u32 kMovieFile = 0x803DD3E8;
constexpr u32 kMusic = 36;
// Once the count reaches this, the scene no longer asks for the next state itself.
constexpr u8 kCountedPlays = 5;
constexpr u32 kSkipButtons = movie_scene::kButtonA | movie_scene::kButtonStart;

// Hands out the address of the timing table in r3, which is why its port is marked r3. OnEnter
// opens the movie with the same table.
void gm_801ACC94(Cpu& cpu) { cpu.regs.gpr[3] = at::gm_803DD2C0; }

void gm_Scene_HowTo_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_HowTo_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The camera and the picture are made before the movie is opened, so there is something to show
  // it on.
  movie_scene::make_picture_camera<self, 0>(cpu, 8, 0, movie_scene::kPictureLinks);
  movie_scene::make_picture<self, 1>(cpu, at::gm_804D6850, movie_scene::kScreenWidth, movie_scene::kScreenHeight);
  movie_scene::open_movie<self>(cpu, kMusic, kMovieFile, at::gm_803DD2C0);
}

void gm_Scene_HowTo_OnFrame(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_HowTo_OnFrame;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const auto [ok, plays_on] = movie_scene::step_skippable_movie<self>(cpu, kSkipButtons);
  // While the movie runs, nothing below happens; the rest of the function is the scene's one-time
  // ending.
  if (plays_on) return;
  call_from<self, at::lbAudioAx_800236DC>(cpu);
  call_from<self, at::lbAudioAx_80023694>(cpu);
  // The result of the movie step picks which of two calls ends the scene.
  if (ok)
    call_from<self, at::gm_801A4B60>(cpu);
  else
    call_from<self, at::gm_801A4B74>(cpu);
  // Asks for the buttons again, since the step above reports only that the movie stopped and not
  // why. A press of A or Start goes to mode 0 and leaves the count alone.
  if (movie_scene::buttons_pressed<self, 1>(cpu) & kSkipButtons) {
    call_from<self, at::lbAudioAx_80024030>(cpu, {1});
    call_from<self, at::gm_SetPendingGameMode>(cpu, {0});
    call_from<self, at::gm_SetNewGameModePending>(cpu);
    return;
  }
  // With a count of 4, the play is counted and state 0 is requested. With 5, both steps are
  // skipped.
  if (u8(call_from<self, at::gmMainLib_8015DB00>(cpu)) == kCountedPlays) return;
  call_from<self, at::gmMainLib_8015DB18>(cpu);
  call_from<self, at::gm_SetNextGameModeStateId>(cpu, {0});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::gm_801ACC94, gm_801ACC94, rt::return_kind::r3},
    {at::gm_Scene_HowTo_OnEnter, gm_Scene_HowTo_OnEnter, kNone},
    {at::gm_Scene_HowTo_OnFrame, gm_Scene_HowTo_OnFrame, kNone},
};
// Keeps the table in address order at compile time.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmhowto
