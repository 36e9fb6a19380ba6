# Processor contexts of the guest OS as guest code at their real addresses
# (linked at __OSLoadFPUContext, 0x80344E30), written out from their steps
# for the lockstep tests; the dump and the start-up hold only their calls.
# The two returns from interrupt sit where the stop texts name them.

        .set    BASE, 0x80344E30

        .text
start:
        .set    OSReport, start + (0x803456A8 - BASE)
        .set    DBPrintf, start + (0x80335F78 - BASE)
        .set    __OSSetExceptionHandler, start + (0x803435B4 - BASE)
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSRestoreInterrupts, start + (0x8034738C - BASE)
        .set    __cvt_fp2unsigned, start + (0x803228C0 - BASE)

        .globl  __OSLoadFPUContext, __OSSaveFPUContext, OSLoadFPUContext, OSSaveFPUContext
        .globl  OSSetCurrentContext, OSGetCurrentContext, OSSaveContext, OSLoadContext
        .globl  OSGetStackPointer, OSClearContext, OSInitContext, OSDumpContext
        .globl  OSSwitchFPUContext, __OSContextInit

# r4 context.
__OSLoadFPUContext:
        lhz     %r5, 418(%r4)
        clrlwi. %r5, %r5, 31
        beq     .Lload_done
        lfd     %f0, 400(%r4)
        mtfsf   0xFF, %f0
        mfspr   %r5, 920
        rlwinm. %r5, %r5, 3, 31, 31
        beq     .Lload_fpr
        .irp    n, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31
        psq_l   \n, 456 + 8 * \n(%r4), 0, 0
        .endr
.Lload_fpr:
        .irp    n, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31
        lfd     \n, 144 + 8 * \n(%r4)
        .endr
.Lload_done:
        blr

        .org    0x80344F54 - BASE
# r5 context.
__OSSaveFPUContext:
        lhz     %r3, 418(%r5)
        ori     %r3, %r3, 1
        sth     %r3, 418(%r5)
        .irp    n, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31
        stfd    \n, 144 + 8 * \n(%r5)
        .endr
        mffs    %f0
        stfd    %f0, 400(%r5)
        lfd     %f0, 144(%r5)
        mfspr   %r3, 920
        rlwinm. %r3, %r3, 3, 31, 31
        beq     .Lsave_done
        .irp    n, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31
        psq_st  \n, 456 + 8 * \n(%r5), 0, 0
        .endr
.Lsave_done:
        blr

        .org    0x8034507C - BASE
OSLoadFPUContext:
        mr      %r4, %r3
        b       __OSLoadFPUContext
OSSaveFPUContext:
        mr      %r5, %r3
        b       __OSSaveFPUContext

# r3 context.
OSSetCurrentContext:
        lis     %r4, 0x8000
        stw     %r3, 0xD4(%r4)
        clrlwi  %r5, %r3, 2
        stw     %r5, 0xC0(%r4)
        lwz     %r5, 0xD8(%r4)
        cmpw    %r5, %r3
        bne     1f
        lwz     %r6, 412(%r3)
        ori     %r6, %r6, 0x2000
        stw     %r6, 412(%r3)
        mfmsr   %r6
        ori     %r6, %r6, 2
        mtmsr   %r6
        blr
1:      lwz     %r6, 412(%r3)
        rlwinm  %r6, %r6, 0, 19, 17
        stw     %r6, 412(%r3)
        mfmsr   %r6
        rlwinm  %r6, %r6, 0, 19, 17
        ori     %r6, %r6, 2
        mtmsr   %r6
        blr

        .org    0x803450E8 - BASE
OSGetCurrentContext:
        lis     %r3, 0x8000
        lwz     %r3, 0xD4(%r3)
        blr

# r3 context; r3 = 0.
OSSaveContext:
        stmw    %r13, 52(%r3)
        .irp    n, 1,2,3,4,5,6,7
        mfspr   %r4, 912 + \n
        stw     %r4, 420 + 4 * \n(%r3)
        .endr
        mfcr    %r0
        stw     %r0, 128(%r3)
        mflr    %r0
        stw     %r0, 132(%r3)
        stw     %r0, 408(%r3)
        mfmsr   %r0
        stw     %r0, 412(%r3)
        mfctr   %r0
        stw     %r0, 136(%r3)
        mfxer   %r0
        stw     %r0, 140(%r3)
        stw     %r1, 4(%r3)
        stw     %r2, 8(%r3)
        li      %r0, 1
        stw     %r0, 12(%r3)
        li      %r3, 0
        blr

        .org    0x80345174 - BASE
# r3 context; ends in rfi.
OSLoadContext:
        lwz     %r4, 408(%r3)
        lis     %r5, 0x8034
        ori     %r5, %r5, 0x7364
        cmplw   %r4, %r5
        blt     1f
        addi    %r6, %r5, 0x10
        cmplw   %r4, %r6
        bgt     1f
        stw     %r5, 408(%r3)
1:      lwz     %r0, 0(%r3)
        lwz     %r1, 4(%r3)
        lwz     %r2, 8(%r3)
        lhz     %r4, 418(%r3)
        rlwinm. %r5, %r4, 0, 30, 30
        beq     2f
        rlwinm  %r4, %r4, 0, 31, 29
        sth     %r4, 418(%r3)
        lmw     %r5, 20(%r3)
        b       3f
2:      lmw     %r13, 52(%r3)
3:
        .irp    n, 1,2,3,4,5,6,7
        lwz     %r4, 420 + 4 * \n(%r3)
        mtspr   912 + \n, %r4
        .endr
        lwz     %r4, 128(%r3)
        mtcr    %r4
        lwz     %r4, 132(%r3)
        mtlr    %r4
        lwz     %r4, 136(%r3)
        mtctr   %r4
        lwz     %r4, 140(%r3)
        mtxer   %r4
        mfmsr   %r4
        rlwinm  %r4, %r4, 0, 17, 15
        rlwinm  %r4, %r4, 0, 31, 29
        mtmsr   %r4
        lwz     %r4, 408(%r3)
        mtsrr0  %r4
        lwz     %r4, 412(%r3)
        mtsrr1  %r4
        lwz     %r4, 16(%r3)
        lwz     %r3, 12(%r3)
        nop
        .if     . - OSLoadContext != 0x80345248 - 0x80345174
        .error  "OSLoadContext: the rfi must sit at 0x80345248"
        .endif
        rfi

OSGetStackPointer:
        mr      %r3, %r1
        blr

# r3 context.
OSClearContext:
        li      %r0, 0
        sth     %r0, 416(%r3)
        sth     %r0, 418(%r3)
        lis     %r4, 0x8000
        lwz     %r5, 0xD8(%r4)
        cmpw    %r5, %r3
        bnelr
        stw     %r0, 0xD8(%r4)
        blr

# r3 context, r4 entry, r5 stack pointer.
OSInitContext:
        stw     %r4, 408(%r3)
        stw     %r5, 4(%r3)
        li      %r11, 0
        ori     %r11, %r11, 0x9032
        stw     %r11, 412(%r3)
        li      %r0, 0
        stw     %r0, 128(%r3)
        stw     %r0, 140(%r3)
        stw     %r2, 8(%r3)
        stw     %r13, 52(%r3)
        .irp    n, 3,4,5,6,7,8,9,10,11,12,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31
        stw     %r0, 4 * \n(%r3)
        .endr
        .irp    n, 0,1,2,3,4,5,6,7
        stw     %r0, 420 + 4 * \n(%r3)
        .endr
        b       OSClearContext

        .org    0x80345334 - BASE
OSDumpContext:
        blr
        .rept   6
        bl      OSReport
        .endr
        bl      OSDisableInterrupts
        bl      OSClearContext
        bl      OSSetCurrentContext
        bl      OSReport
        bl      __cvt_fp2unsigned
        bl      __cvt_fp2unsigned
        bl      OSReport
        bl      OSReport
        bl      __cvt_fp2unsigned
        bl      __cvt_fp2unsigned
        bl      OSReport
        bl      OSClearContext
        bl      OSSetCurrentContext
        bl      OSRestoreInterrupts
        bl      OSReport
        bl      OSReport

        .org    0x803455DC - BASE
# r3 exception number, r4 context; ends in rfi.
OSSwitchFPUContext:
        mfmsr   %r5
        ori     %r5, %r5, 0x2000
        mtmsr   %r5
        lwz     %r5, 412(%r4)
        ori     %r5, %r5, 0x2000
        mtsrr1  %r5
        lis     %r3, 0x8000
        lwz     %r5, 0xD8(%r3)
        stw     %r4, 0xD8(%r3)
        cmpw    %r5, %r4
        beq     1f
        cmpwi   %r5, 0
        beq     2f
        nop
        bl      __OSSaveFPUContext      # returns to 0x80345618
2:      bl      __OSLoadFPUContext      # returns to 0x8034561C
1:      lwz     %r5, 128(%r4)
        mtcr    %r5
        lwz     %r5, 132(%r4)
        mtlr    %r5
        lwz     %r5, 408(%r4)
        mtsrr0  %r5
        lwz     %r5, 136(%r4)
        mtctr   %r5
        lwz     %r5, 140(%r4)
        mtxer   %r5
        lhz     %r3, 418(%r4)
        rlwinm  %r3, %r3, 0, 31, 29
        sth     %r3, 418(%r4)
        lwz     %r5, 20(%r4)
        lwz     %r3, 12(%r4)
        lwz     %r4, 16(%r4)
        .if     . - OSSwitchFPUContext != 0x8034565C - 0x803455DC
        .error  "OSSwitchFPUContext: the rfi must sit at 0x8034565c"
        .endif
        rfi

__OSContextInit:
        blr
        bl      __OSSetExceptionHandler
        bl      DBPrintf
