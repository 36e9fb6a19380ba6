// One frame of the main camera's ten-step transitions: closing in narrows
// the off-centre frustum to the centred close-up one; going back widens it
// again while distance, pitch and interest slide back by the viewer's steps.
#include "game/records/toy.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/ports.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

namespace vw = toy::viewer;

constexpr u32 kObject = 0x28;  // TUL_GObj, its engine object
constexpr u32 kJointAssertLine = 888;
constexpr u32 kSpriteFlags = 0x40;  // overlay sprite, u32
constexpr u32 kSpriteNext = 0x04;  // overlay sprite, u32
constexpr u32 kHidden = 9, kShown = 8;
constexpr i32 kSteps = 10;
constexpr u32 kBrowseIdle = 2398;
constexpr u32 kHoldOff = 4;
constexpr u8 kClosingIn = 1, kCloseUp = 2, kNormal = 0;
constexpr u32 kInterest = 60;  // 3 x f32 local

// One frustum edge: its setter, the word that holds it during a transition,
// the step per frame and its value in the two views. `held` says whether
// it stops at its target.
struct Edge {
  u32 setter;
  u32 current;
  f32 step;
  f32 close_up;
  f32 normal;
  bool held;
};

constexpr Edge kEdges[] = {
    {at::TUL_CObjSetTop, toy::sbss::_Toy_sbss_804D6E80, 0.0013187003f, 0.036397f, 0.049584f, true},
    {at::TUL_CObjSetBottom, toy::sbss::_Toy_sbss_804D6E84, 0.00008119978f, -0.036397f, -0.035585f, true},
    {at::TUL_CObjSetRight, toy::sbss::_Toy_sbss_804D6E88, 0.0032531999f, 0.044307f, 0.076839f, true},
    {at::TUL_CObjSetLeft, toy::sbss::_Toy_sbss_804D6E8C, 0.0017468001f, -0.044307f, -0.026839f, false},
};

// The edge setter's K-th call, c in r3 and the value in f1.
template <u32 K>
void set_edge(Cpu& cpu, u32 setter, u32 camera, f64 value) {
  set_fpr(cpu.regs, 1, value);
  call_at_site(cpu, setter, K, {camera});
}

template <u32 K>
void set_view(Cpu& cpu, u32 camera, bool close_up) {
  for (const Edge& e : kEdges) set_edge<K>(cpu, e.setter, camera, close_up ? e.close_up : e.normal);
}

// One step of every edge towards the close-up (closing) or the normal view;
// a setter runs only where the camera's value at the call's start differs.
template <u32 K>
void step_edges(Cpu& cpu, u32 camera, const f64 (&was)[4], bool closing) {
  rt::Regs& r = cpu.regs;
  for (u32 i = 0; i < 4; ++i) {
    const Edge& e = kEdges[i];
    const f64 moved = closing ? ppc::fsubs(f32_at(cpu, e.current), f64(e.step))
                              : ppc::fadds(f32_at(cpu, e.current), f64(e.step));
    store_f32(cpu, e.current, moved);
    f64 x = f32_at(cpu, e.current);
    if (fcmp_equal(r, was[i], x)) continue;
    if (e.held) {
      const f64 target = closing ? e.close_up : e.normal;
      if (closing ? fcmp_less(r, x, target) : fcmp_greater(r, x, target)) x = target;
    }
    set_edge<K>(cpu, e.setter, camera, x);
  }
}

template <u32 K>
void end_transition(Cpu& cpu, u32 viewer) {
  rt::write32(cpu, viewer + vw::free_idle, 0);
  if constexpr (K == 1) rt::write32(cpu, viewer + vw::browse_idle, kBrowseIdle);
  rt::write8(cpu, viewer + vw::input_hold_off, kHoldOff);
  call_from<kBody, at::TUL_PadRenewStatus, K>(cpu);
}

// The camera's value of one edge, from its getter's f1.
f64 edge_now(Cpu& cpu, u32 getter, u32 camera) {
  call_at_site(cpu, getter, rt::kSoleSite, {camera});
  return cpu.regs.fpr[1].ps0;
}

void count_step(Cpu& cpu, u32 viewer) {
  rt::write32(cpu, viewer + vw::free_idle, rt::read32(cpu, viewer + vw::free_idle) + 1);
}

}  // namespace

void _Toy_80308F04(Cpu& cpu, u32 camera) {
  rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 viewer = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E68);
  const u32 joint = rt::read32(cpu, rt::read32(cpu, toy::Toy_804A2AA8 + toy::display::model_gobj) + kObject);
  f64 was[4];
  was[0] = edge_now(cpu, at::TUL_CObjGetTop, camera);
  was[1] = edge_now(cpu, at::TUL_CObjGetBottom, camera);
  was[2] = edge_now(cpu, at::TUL_CObjGetRight, camera);
  was[3] = edge_now(cpu, at::TUL_CObjGetLeft, camera);
  if (joint == 0)
    call_from<kBody, at::__assert>(cpu, {at::joint_assert_file, kJointAssertLine, at::joint_assert_text});

  if (rt::read8(cpu, viewer + vw::state) == kClosingIn) {
    if (i32(rt::read32(cpu, viewer + vw::free_idle)) < kSteps) {
      step_edges<0>(cpu, camera, was, true);
      count_step(cpu, viewer);
      return;
    }
    set_view<1>(cpu, camera, true);
    const u32 flags = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E58) != 0 ? kHidden : kShown;
    const u32 sprites = rt::read32(cpu, rt::read32(cpu, toy::sbss::Toy_sbss_804D6ED8) + toy::scene::flagged_gobj);
    for (u32 s = rt::read32(cpu, sprites + kObject); s != 0; s = rt::read32(cpu, s + kSpriteNext))
      rt::write32(cpu, s + kSpriteFlags, flags);
    rt::write8(cpu, viewer + vw::state, kCloseUp);
    end_transition<0>(cpu, viewer);
    return;
  }
  if (i32(rt::read32(cpu, viewer + vw::free_idle)) > kSteps - 1) {
    rt::write8(cpu, viewer + vw::state, kNormal);
    call_from<kBody, at::_Toy_80307828>(cpu, {1});
    set_view<2>(cpu, camera, false);
    call_from<kBody, at::_Toy_803102C4>(cpu, {1});
    end_transition<1>(cpu, viewer);
    return;
  }
  store_f32(cpu, viewer + vw::distance,
            ppc::fsubs(f32_at(cpu, viewer + vw::distance), f32_at(cpu, toy::sbss::_Toy_sbss_804D6E90)));
  store_f32(cpu, viewer + vw::pitch,
            ppc::fsubs(f32_at(cpu, viewer + vw::pitch), f32_at(cpu, toy::sbss::_Toy_sbss_804D6E94)));
  const u32 v = r.gpr[1] + kInterest;
  call_from<kBody, at::TUL_CObjGetInterest>(cpu, {camera, v});
  for (u32 i = 0; i < 12; i += 4)
    store_f32(cpu, v + i, ppc::fadds(f32_at(cpu, v + i), f32_at(cpu, toy::_Toy_804A26B8 + i)));
  call_from<kBody, at::TUL_CObjSetInterest>(cpu, {camera, v});
  call_from<kBody, at::_Toy_80308DC8>(cpu, {camera});
  step_edges<3>(cpu, camera, was, false);
  count_step(cpu, viewer);
}

}  // namespace korv::game::tu::u_vantor_ty_toy
