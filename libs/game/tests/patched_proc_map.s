# The fighter's stage-collision proc as the guest has it, written from its
# steps (the patch site and the collision callback's call at their places),
# and the playback code that clears the fighter's L-cancel status there.
        .text
        .set    DB_LEVEL, 0x804D4A08 - 0x804DB6A0
        .globl  Fighter_procMap
        .macro  place_joint line
        lwz     %r28, 0x28(%r29)
        cmpwi   %r28, 0
        bne     1f
        addi    %r3, %r13, -0x7CA0
        li      %r4, \line
        addi    %r5, %r13, -0x7C98
        bl      __assert
1:
        .endm
        .macro  mark_joint
        lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     3f
        li      %r3, 0
        lwz     %r0, 0x14(%r28)
        rlwinm. %r4, %r0, 0, 8, 8
        bne     2f
        rlwinm. %r4, %r0, 0, 25, 25
        beq     2f
        li      %r3, 1
2:      cmpwi   %r3, 0
        bne     3f
        mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm
        .macro  copy_position
        lwz     %r0, 0xB4(%r30)
        stw     %r3, 0x38(%r28)
        stw     %r0, 0x3C(%r28)
        lwz     %r0, 0xB8(%r30)
        stw     %r0, 0x40(%r28)
        .endm
Fighter_procMap:                        # 0x8006C27C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        stw     %r28, 40(%r1)
        mr      %r29, %r3
        lwz     %r4, 0x2C(%r3)
        mr      %r30, %r4
        lis     %r31, 0x803C
        addi    %r31, %r31, 0x0530
        lbz     %r0, 0x221F(%r4)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     epilogue
        lwz     %r3, 0x88C(%r30)        # the ECB lock
        cmpwi   %r3, 0
        beq     4f
        addi    %r0, %r3, -1
        stw     %r0, 0x88C(%r30)
        lwz     %r0, 0x88C(%r30)
        cmpwi   %r0, 0
        bne     4f
        mr      %r3, %r30
        bl      ftCommon_UnlockECB
4:      lbz     %r0, 0x2223(%r30)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 0x2223(%r30)
        place_joint 916
        b       site
        .org    0x8006C324 - 0x8006C27C
site:   lwz     %r3, 0xB0(%r30)         # 0x8006C324: the patch site
        copy_position
        mark_joint
        b       callback
        .org    0x8006C390 - 0x8006C27C
callback:
        lwz     %r12, 0x21A8(%r30)      # 0x8006C390
        cmplwi  %r12, 0
        beq     5f
        mtlr    %r12
        mr      %r3, %r29
        blrl                            # returns to 0x8006C3A8
        mr      %r3, %r29
        bl      ftPv_SpecialN_800F1D24
5:      lwz     %r0, 0xE0(%r30)         # 0x8006C3B0
        cmpwi   %r0, 0
        bne     6f
        lbz     %r3, 0x0C(%r30)
        lbz     %r0, 0x221F(%r30)
        rlwinm  %r4, %r0, 29, 31, 31
        bl      pl_80041280
6:      lwz     %r0, DB_LEVEL(%r13)     # 0x8006C3CC: the NaN check
        cmpwi   %r0, 3
        blt     8f
        .irp    off, 0xB0, 0xB4, 0xB8
        lfs     %f0, \off(%r30)
        stfs    %f0, 32 - (\off - 0xB0)(%r1)
        lwz     %r3, 32 - (\off - 0xB0)(%r1)
        rlwinm  %r0, %r3, 0, 1, 8       # the exponent bits
        lis     %r4, 0x7F80
        cmpw    %r0, %r4
        bne     7f
        clrlwi. %r0, %r3, 9             # the mantissa
        bne     nan
7:
        .endr
        b       8f
nan:    addi    %r3, %r31, 176
        lfs     %f1, 0xB0(%r30)
        lfs     %f2, 0xB4(%r30)
        crset   6
        bl      OSReport
        addi    %r3, %r31, 76
        li      %r4, 2590
        addi    %r5, %r13, -0x7C90
        bl      __assert
8:      place_joint 916                 # the second placement
        lwz     %r3, 0xB0(%r30)
        copy_position
        mark_joint
epilogue:
        lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        lwz     %r28, 40(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        # The injected code, copied where a test places it.
        .globl  reset_l_cancel
reset_l_cancel:
        li      %r3, 0
        stb     %r3, 0x25FF(%r30)
        lwz     %r3, 0xB0(%r30)
        .long   0
