#pragma once
// The camera modes' frames: fixed, standard, follow, the steered subject
// orbits and the one-player set-ups.
namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_vantor_cm_camera {

void Camera_8002DDC4(rt::Cpu& cpu);
void Camera_8002B3D4(rt::Cpu& cpu);
void Camera_8002C5B4(rt::Cpu& cpu);
void Camera_8002C908(rt::Cpu& cpu);
void Camera_8002CDDC(rt::Cpu& cpu);
void Camera_8002D318(rt::Cpu& cpu);
void Camera_8002D85C(rt::Cpu& cpu);
void Camera_8002F784(rt::Cpu& cpu);
void Camera_8002F7AC(rt::Cpu& cpu);
void Camera_8002FEEC(rt::Cpu& cpu);
void Camera_8003006C(rt::Cpu& cpu);
void Camera_800300F0(rt::Cpu& cpu);
void Camera_8003019C(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_cm_camera
