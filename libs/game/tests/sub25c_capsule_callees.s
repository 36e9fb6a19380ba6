# Stand-ins of the capsule services: the capsule restart, the three damage,
# angle and position services (ids 30-33).
        .include "sub25c_standin.inc"
        .text
base:
        logged  30, 2
        .org    0x8007ABD0 - 0x800768A0
        logged  31, 3
        .org    0x8007AC9C - 0x800768A0
        logged  32, 3
        .org    0x8007AD18 - 0x800768A0
        logged  33, 2
