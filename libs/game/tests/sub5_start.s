# The calls of the start-up code (linked at 0x800051EC), one call per call site in
# the order of each function's steps.

        .set    BASE, 0x800051EC

        .text
start:
        .set    DBInit, start + (0x80335EC0 - BASE)
        .set    OSInit, start + (0x80342FC8 - BASE)
        .set    OSResetSystem, start + (0x8034844C - BASE)
        .set    __flush_cache, start + (0x8000543C - BASE)
        .set    __init_hardware, start + (0x8000541C - BASE)
        .set    __init_registers, start + (0x80005340 - BASE)
        .set    __init_user, start + (0x8034CABC - BASE)
        .set    exit, start + (0x80322000 - BASE)
        .set    main, start + (0x8015FEB4 - BASE)
        .set    memcpy, start + (0x800031F4 - BASE)
        .set    memset, start + (0x80003100 - BASE)

        .globl  __check_pad3, __start, __init_data

        .org    0x800051EC - BASE
# Written out for the lockstep tests.
__check_pad3:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lis     %r3, 0x8000
        lhz     %r0, 0x30E4(%r3)
        andi.   %r0, %r0, 0x0EEF
        cmpwi   %r0, 0x0EEF
        bne     1f
        li      %r3, 0
        li      %r4, 0
        li      %r5, 0
        bl      OSResetSystem
1:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x8000522C - BASE
__start:
        blr
        bl      __init_registers
        bl      __init_hardware
        bl      __init_data
        blrl
        bl      DBInit
        bl      OSInit
        bl      __check_pad3
        bl      __init_user
        bl      main
        b       exit

        .org    0x8000535C - BASE
__init_data:
        blr
        bl      memcpy
        bl      __flush_cache
        bl      memset
