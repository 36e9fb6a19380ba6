# Stand-ins of the dynamic-bone and part-position services (ids 44, 45).
        .include "sub25c_standin.inc"
        .text
base:
        standin 44, 2, 1
        .org    0x8009E714 - 0x8009E318
        logged  45, 3, 5
