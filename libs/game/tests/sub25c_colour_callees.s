# Stand-ins of the colour-animation start and stop (ids 42, 43).
        .include "sub25c_standin.inc"
        .text
base:
        standin 42, 3
        .org    0x800C0200 - 0x800BFFD0
        standin 43, 2
