# __OSGetDIConfig (0x8034370C) as guest code, a callee of the EXI lockstep
# tests: the low byte of the disc-interface configuration register.

        .text
        .globl  __OSGetDIConfig
__OSGetDIConfig:
        lis     %r3, 0xCC00
        lwz     %r3, 0x6024(%r3)
        clrlwi  %r3, %r3, 24
        blr
