// The jungle stage: its set-up and start, the creation of its map objects,
// and the registration of every function of the unit (the objects' code in
// files of their own under vantor__gr__grmobrath/).
#include "game/port.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grmobrath/mobrath.h"

namespace korv::game::tu::u_vantor_gr_grmobrath {
namespace {

// Sets up and starts the stage and holds the table that ties the unit's guest addresses to their
// ports. Set-up stores the parameter block, then creates six map objects by calling
// grMobrath_801D5340 at its guest address. Start fetches one of those objects again by its id, so
// it needs set-up to have run first. No state is kept in C++ variables: the functions work on the
// guest's registers and memory through cpu, and register_tu hands over the table.
constexpr u32 kStageSound = 370001;
constexpr u32 kNoSoundStage = 61;
constexpr u32 kCaptureObject = 5;
constexpr u32 kCaptureDeviceKind = 2;
// The ids stand in creation order, not in numeric order. Index 2 holds 5, which is kCaptureObject,
// so the start function finds that object only because it is listed here.
constexpr u32 kFirstObjects[] = {0, 10, 5, 3, 6, 4};

constexpr MapObjectTable kMapObjects{at::grMb_StageCallbacks, at::lbl_803E1834, at::lbl_803E1858, 270, 4};

// K does two jobs: it picks the id from kFirstObjects and tells the six call sites in the set-up
// function apart. It must be a compile-time constant, which is why the calls below are written out
// instead of looped.
template <u32 K>
void create_first_object(Cpu& cpu) {
  call_args<at::grMobrath_801D523C, at::grMobrath_801D5340, K>(cpu, kFirstObjects[K]);
}

// Stage set-up: the parameter block, the stage flags, the first six map
// objects, the platforms' collision off until they appear, the stage sound.
void grMobrath_801D523C(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D523C;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The block's address comes back in r3 and is stored before any object is created, because
  // object code such as the capture object's on-init already reads its timers and rates from the
  // parameters.
  const u32 block = call_from<F, at::Ground_GetYakumonoParam>(cpu);
  set_word(cpu, sda_address(cpu, at::yakumono_param), block);
  mark_stage_with_own_objects(cpu);
  create_first_object<0>(cpu);
  create_first_object<1>(cpu);
  create_first_object<2>(cpu);
  create_first_object<3>(cpu);
  create_first_object<4>(cpu);
  create_first_object<5>(cpu);
  call_from<F, at::Ground_801C39C0>(cpu);
  call_from<F, at::Ground_801C3BB4>(cpu);
  // The template number names the call site and the argument is the value passed; they agree here,
  // but only the argument reaches the callee.
  call_args<F, at::mpLib_80057BC0, 0>(cpu, 0);
  call_args<F, at::mpLib_80057BC0, 1>(cpu, 1);
  // This early return skips nothing but the sound, so anything added for all cases must go above
  // it.
  if (call_from<F, at::Stage_80225194>(cpu) == kNoSoundStage) return;
  // The second query is made only when the first has not already ruled the sound out, and the
  // sound starts only on a zero answer.
  if (call_from<F, at::gm_8016B238>(cpu) == 0) call_args<F, at::Ground_801C53EC>(cpu, kStageSound);
}

// Start: the capture object becomes a fighter stage device, and the enemy
// generator starts.
void grMobrath_801D52FC(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D52FC;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Object 5 was created by create_first_object<2> during set-up; the lookup relies on that.
  const u32 capture = call_args<F, at::Ground_GetMapGObj>(cpu, kCaptureObject);
  // Hands over the guest address of fn_801D8134, not a C++ pointer. That callback receives the
  // object and a fighter, and answers 1 in r3 when it has caught the fighter, otherwise 0.
  call_args<F, at::ftCo_800C0764>(cpu, capture, kCaptureDeviceKind, at::fn_801D8134);
  call_args<F, at::grYelkGenerator_801CAE04>(cpu, 0);
}

// Removes the map object an item kind owned.
void grMobrath_801D8058(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::grMobrath_801D8058, at::Ground_801C4A08>(cpu);
}

}  // namespace

// Its result stays in r3, as its entry in kPorts declares. create_first_object reaches it through
// the guest address, not by a direct C++ call.
void grMobrath_801D5340(Cpu& cpu) { create_map_object<at::grMobrath_801D5340, 32>(cpu, kMapObjects); }

namespace {

namespace rk = rt::return_kind;

// Each entry gives a guest address, the port that runs for it and the register that carries the
// result. One port may serve several addresses, as play_first_animation does. The kind must match
// what the port leaves behind: grMobrath_801D8314 returns its direction in f1, while fn_801D8134
// answers in r3.
constexpr Port kPorts[] = {
    {0x801D5238, rt::empty_port, rk::none},
    {at::grMobrath_801D523C, grMobrath_801D523C, rk::none},
    {0x801D52F8, rt::empty_port, rk::none},
    {at::grMobrath_801D52FC, grMobrath_801D52FC, rk::none},
    {0x801D5338, rt::return_zero_port, rk::r3},
    {at::grMobrath_801D5340, grMobrath_801D5340, rk::r3},
    {at::fn_801D542C, fn_801D542C, rk::none},
    {at::grMobrath_801D5490, grMobrath_801D5490, rk::none},
    {0x801D5574, rt::return_zero_port, rk::r3},
    {at::grMobrath_801D557C, grMobrath_801D557C, rk::none},
    {0x801D55D4, rt::empty_port, rk::none},
    {at::grMobrath_801D55D8, grMobrath_801D55D8, rk::none},
    {0x801D5774, rt::return_zero_port, rk::r3},
    {at::grMobrath_801D577C, grMobrath_801D577C, rk::none},
    {0x801D5FA4, rt::empty_port, rk::none},
    {0x801D5FA8, play_first_animation, rk::none},
    {0x801D5FD4, rt::return_zero_port, rk::r3},
    {0x801D5FDC, rt::empty_port, rk::none},
    {0x801D5FE0, rt::empty_port, rk::none},
    {at::grMobrath_801D5FE4, grMobrath_801D5FE4, rk::none},
    {0x801D6028, rt::return_zero_port, rk::r3},
    {0x801D6030, rt::empty_port, rk::none},
    {0x801D6034, rt::empty_port, rk::none},
    {0x801D6038, play_first_animation, rk::none},
    {0x801D6064, rt::return_zero_port, rk::r3},
    {0x801D606C, rt::empty_port, rk::none},
    {0x801D6070, rt::empty_port, rk::none},
    {at::grMobrath_801D6074, grMobrath_801D6074, rk::none},
    {0x801D6190, rt::return_zero_port, rk::r3},
    {at::grMobrath_801D6198, grMobrath_801D6198, rk::none},
    {0x801D6378, rt::empty_port, rk::none},
    {at::grMobrath_801D637C, grMobrath_801D637C, rk::none},
    {0x801D64B4, rt::return_zero_port, rk::r3},
    {at::grMobrath_801D64BC, grMobrath_801D64BC, rk::none},
    {0x801D6518, rt::empty_port, rk::none},
    {at::grMobrath_801D651C, grMobrath_801D651C, rk::none},
    {0x801D6660, rt::return_zero_port, rk::r3},
    {at::grMobrath_801D6668, grMobrath_801D6668, rk::none},
    {0x801D69AC, rt::empty_port, rk::none},
    {at::grMobrath_801D69B0, grMobrath_801D69B0, rk::none},
    {at::grMobrath_801D6AFC, grMobrath_801D6AFC, rk::none},
    {at::grMobrath_801D7134, grMobrath_801D7134, rk::none},
    {at::fn_801D7700, fn_801D7700, rk::none},
    {at::grMobrath_801D77E0, grMobrath_801D77E0, rk::none},
    {at::grMobrath_801D7BBC, grMobrath_801D7BBC, rk::none},
    {at::fn_801D7E60, fn_801D7E60, rk::none},
    {at::grMobrath_801D7E78, grMobrath_801D7E78, rk::r3},
    {at::grMobrath_801D7F78, grMobrath_801D7F78, rk::r3},
    {at::grMobrath_801D8058, grMobrath_801D8058, rk::none},
    {at::grMobrath_801D8078, grMobrath_801D8078, rk::r3},
    {at::fn_801D8134, fn_801D8134, rk::r3},
    {at::grMobrath_801D8270, grMobrath_801D8270, rk::none},
    {at::grMobrath_801D828C, grMobrath_801D828C, rk::none},
    {at::grMobrath_801D8314, grMobrath_801D8314, rk::f1},
    {0x801D8444, rt::return_zero_port, rk::r3},
    {at::grMobrath_801D844C, grMobrath_801D844C, rk::r3},
};
// An entry inserted out of address order stops the build here.
static_assert(game::ascending(kPorts));
// Guards against an entry lost or added by accident; a deliberate change to the table has to
// change this count as well.
static_assert(std::size(kPorts) == 56);

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grmobrath
