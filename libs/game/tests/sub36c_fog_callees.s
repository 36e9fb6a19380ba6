# Stand-ins of the camera object's eye queries at their guest addresses: each
# logs its call and fills the Vec3 at r4 from the fixture's vectors (the
# direction at 0x80410000, the eye at 0x8041000C).
        .include "sub36c_standins.inc"
        .text
        .globl  TUL_CObjGetEyePosition
TUL_CObjGetEyePosition:
        log_call 2, 2
        lis     %r11, 0x8041
        copy_vec3 %r11, 12, %r4
        blr
        .fill   (0x8036885C - 0x80368784 - (. - TUL_CObjGetEyePosition)) / 4, 4, 0x4E800020
        .globl  TUL_CObjGetEyeVector
TUL_CObjGetEyeVector:
        log_call 1, 2
        lis     %r11, 0x8041
        copy_vec3 %r11, 0, %r4
        li      %r3, 0x5A5
        blr
