# Stand-ins of the texture and part-animation services (ids 40, 41).
        .include "sub25c_standin.inc"
        .text
base:
        standin 40, 2, 1
        .org    0x80070B88 - 0x800704F0
        standin 41, 3, 1
