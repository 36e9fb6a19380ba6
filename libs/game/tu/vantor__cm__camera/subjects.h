#pragma once
// The subject boxes and the framing: the record reset, the pool of boxes, which
// subjects count, their rectangle and the interest and eye that fit it.
namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_vantor_cm_camera {

void Camera_Init(rt::Cpu& cpu);
void Camera_80028F5C(rt::Cpu& cpu);
void Camera_80029020(rt::Cpu& cpu);
void Camera_80029044(rt::Cpu& cpu);
void Camera_800290D4(rt::Cpu& cpu);
void Camera_80029124(rt::Cpu& cpu);
void Camera_8002928C(rt::Cpu& cpu);
void Camera_800293E0(rt::Cpu& cpu);
void Camera_8002958C(rt::Cpu& cpu);
void Camera_80029AAC(rt::Cpu& cpu);
void Camera_80029BC4(rt::Cpu& cpu);
void Camera_80029C88(rt::Cpu& cpu);
void Camera_80029CF8(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_cm_camera
