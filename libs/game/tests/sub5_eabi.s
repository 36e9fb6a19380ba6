# The calls of the start-up hooks (linked at __init_user, 0x8034CABC).

        .set    BASE, 0x8034CABC

        .text
start:
        .set    PPCHalt, start + (0x80335E94 - BASE)

        .globl  __init_user, __init_cpp, _ExitProcess
__init_user:
        blr
        bl      __init_cpp

        .org    0x8034CADC - BASE
__init_cpp:
        blr
        bctrl

        .org    0x8034CB30 - BASE
_ExitProcess:
        blr
        bl      PPCHalt
