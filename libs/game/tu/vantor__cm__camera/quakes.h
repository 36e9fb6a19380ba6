#pragma once
// Quakes: requested by kind and position, aged every frame and turned into
// the frame's screen shift.
namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_vantor_cm_camera {

void Camera_ApplyQuake(rt::Cpu& cpu);
void Camera_UpdateQuakes(rt::Cpu& cpu);
void Camera_SetQuakeOffset(rt::Cpu& cpu);
void Camera_SetQuakeScale(rt::Cpu& cpu);
void Camera_RequestQuake(rt::Cpu& cpu);
void Camera_StopQuake(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_cm_camera
