# The video-interface driver, written from its steps at the real addresses:
# the lockstep oracle, and the call sites in which the ports find the return
# addresses of their calls. Gaps are blr words.

        .set    BASE, 0x8034E964
        .set    VI, 0xCC002000
        .set    REGS, 0x804A89F0
        .set    SHDW_REGS, 0x804A8A68
        .set    HOR_VER, 0x804A8AE0
        .set    TIMING, 0x80402D28
        .set    TAPS, 0x80402E58
        # small data through r13
        .set    RETRACE_COUNT, -0x4280
        .set    FLUSH_FLAG, -0x427C
        .set    RETRACE_QUEUE, -0x4278
        .set    PRE_CB, -0x4270
        .set    POST_CB, -0x426C
        .set    ENCODER_TYPE, -0x4268
        .set    OFFSET_H, -0x4264
        .set    OFFSET_V, -0x4262
        .set    SHDW_CHANGE_MODE, -0x4260
        .set    CHANGED, -0x4258
        .set    CHANGE_MODE, -0x4250
        .set    SHDW_CHANGED, -0x4248
        .set    CURR_TIMING, -0x4240
        .set    CURR_TV_MODE, -0x423C
        .set    FB_SET, -0x4238
        .set    MESSAGE, -0x4234

        .set    __shl2i, 0x80322D30
        .set    __shr2u, 0x80322D54
        .set    OSSetCurrentContext, 0x8034508C
        .set    OSClearContext, 0x80345254
        .set    OSReport, 0x803456A8
        .set    OSDisableInterrupts, 0x80347364
        .set    OSRestoreInterrupts, 0x8034738C
        .set    __OSSetInterruptHandler, 0x803473B0
        .set    __OSUnmaskInterrupts, 0x803477B4
        .set    __OSLockSram, 0x80348D3C
        .set    __OSUnlockSram, 0x803490FC
        .set    OSInitThreadQueue, 0x8034AD2C
        .set    OSSleepThread, 0x8034BA14
        .set    OSWakeupThread, 0x8034BB00
        .set    SIRefreshSamplingRate, 0x8034DE98

        .macro  func name, addr
        .if     \addr - BASE < . - .Lstart
        .error  "\name does not fit before its address"
        .endif
        .fill   (\addr - BASE - (. - .Lstart)) / 4, 4, 0x4E800020
        .globl  \name
\name:
        .endm
# A call of a function of this file, or of one known by its address.
        .macro  call target
        .set    .Llocal, 0
        .irp    l, getTiming, __VIInit, setFbbRegs, setVerticalRegs, getCurrentFieldEvenOdd
        .ifc    \target, \l
        .set    .Llocal, 1
        .endif
        .endr
        .if     .Llocal
        bl      \target
        .else
        bl      .Lstart + (\target - BASE)
        .endif
        .endm
        .macro  setr reg, value
        .if     (\value >= -0x8000) && (\value <= 0x7FFF)
        li      \reg, \value
        .else
        lis     \reg, (\value >> 16) & 0xFFFF
        ori     \reg, \reg, \value & 0xFFFF
        .endif
        .endm
        .macro  prologue size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        .endm
        .macro  epilogue size
        lwz     %r0, \size + 4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm
# bit 63 - reg / 2 into `changed` (r11, r12 used)
        .macro  mark reg
        .if     \reg < 0x40
        lwz     %r11, CHANGED(%r13)
        oris    %r11, %r11, (0x80000000 >> (\reg / 2)) >> 16
        ori     %r11, %r11, (0x80000000 >> (\reg / 2)) & 0xFFFF
        stw     %r11, CHANGED(%r13)
        lwz     %r12, CHANGED + 4(%r13)
        stw     %r12, CHANGED + 4(%r13)
        .else
        lwz     %r11, CHANGED(%r13)
        stw     %r11, CHANGED(%r13)
        lwz     %r12, CHANGED + 4(%r13)
        oris    %r12, %r12, (0x80000000 >> (\reg / 2 - 32)) >> 16
        ori     %r12, %r12, (0x80000000 >> (\reg / 2 - 32)) & 0xFFFF
        stw     %r12, CHANGED + 4(%r13)
        .endif
        .endm
# shadow register `reg` := the low half of `value`, and its mark; r10 = regs
        .macro  shadow reg, value
        sth     \value, \reg(%r10)
        mark    \reg
        .endm

        .text
.Lstart:
# r27 = the interrupt mask, r28 = the VI window, r29 = i, r30 = the context,
# r31 = regs; the context record at r1 + 24
        func    __VIRetraceHandler, 0x8034E964
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -760(%r1)
        stmw    %r27, 740(%r1)
        mr      %r30, %r4
        setr    %r31, REGS
        setr    %r28, VI
        li      %r27, 0
        .irp    n, 0, 1, 2, 3
        lhz     %r3, 0x30 + 4 * \n(%r28)
        andi.   %r0, %r3, 0x8000
        beq     1f
        rlwinm  %r3, %r3, 0, 17, 31
        sth     %r3, 0x30 + 4 * \n(%r28)
        ori     %r27, %r27, 1 << \n
1:
        .endr
        andi.   %r0, %r27, 0xC
        beq     2f
        mr      %r3, %r30
        call    OSSetCurrentContext
        b       9f
2:      lwz     %r3, RETRACE_COUNT(%r13)
        addi    %r3, %r3, 1
        stw     %r3, RETRACE_COUNT(%r13)
        addi    %r3, %r1, 24
        call    OSClearContext
        addi    %r3, %r1, 24
        call    OSSetCurrentContext
        lwz     %r12, PRE_CB(%r13)
        cmplwi  %r12, 0
        beq     3f
        mtlr    %r12
        lwz     %r3, RETRACE_COUNT(%r13)
        blrl
3:      lwz     %r0, FLUSH_FLAG(%r13)
        cmplwi  %r0, 0
        beq     7f
        lwz     %r0, CHANGE_MODE(%r13)
        cmplwi  %r0, 1
        bne     4f
        call    getCurrentFieldEvenOdd
        cmplwi  %r3, 0
        beq     7f
4:      lwz     %r3, SHDW_CHANGED(%r13)
        lwz     %r4, SHDW_CHANGED + 4(%r13)
        or.     %r0, %r3, %r4
        beq     6f
        li      %r5, 32
        call    __shr2u
        cmplwi  %r4, 0
        beq     5f
        cntlzw  %r29, %r4
        b       8f
5:      lwz     %r4, SHDW_CHANGED + 4(%r13)
        cntlzw  %r29, %r4
        addi    %r29, %r29, 32
8:      slwi    %r5, %r29, 1
        setr    %r6, SHDW_REGS
        lhzx    %r0, %r6, %r5
        sthx    %r0, %r28, %r5
        li      %r3, 0
        li      %r4, 1
        subfic  %r5, %r29, 63
        call    __shl2i
        lwz     %r5, SHDW_CHANGED + 4(%r13)
        andc    %r5, %r5, %r4
        stw     %r5, SHDW_CHANGED + 4(%r13)
        lwz     %r5, SHDW_CHANGED(%r13)
        andc    %r5, %r5, %r3
        stw     %r5, SHDW_CHANGED(%r13)
        b       4b
6:      li      %r0, 0
        stw     %r0, CHANGE_MODE(%r13)
        setr    %r6, HOR_VER
        lwz     %r0, 0x54(%r6)
        stw     %r0, CURR_TIMING(%r13)
        lwz     %r0, 0x28(%r6)
        stw     %r0, CURR_TV_MODE(%r13)
        li      %r0, 0
        stw     %r0, FLUSH_FLAG(%r13)
        call    SIRefreshSamplingRate
7:      lwz     %r12, POST_CB(%r13)
        cmplwi  %r12, 0
        beq     10f
        addi    %r3, %r1, 24
        call    OSClearContext
        lwz     %r12, POST_CB(%r13)
        mtlr    %r12
        lwz     %r3, RETRACE_COUNT(%r13)
        blrl
10:     addi    %r3, %r13, RETRACE_QUEUE
        call    OSWakeupThread
        addi    %r3, %r1, 24
        call    OSClearContext
        mr      %r3, %r30
        call    OSSetCurrentContext
9:      lmw     %r27, 740(%r1)
        lwz     %r0, 764(%r1)
        addi    %r1, %r1, 760
        mtlr    %r0
        blr

        .macro  set_callback global
        prologue 24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, \global(%r13)
        call    OSDisableInterrupts
        stw     %r30, \global(%r13)
        call    OSRestoreInterrupts
        mr      %r3, %r31
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
        .endm

        func    VISetPreRetraceCallback, 0x8034EB8C
        set_callback PRE_CB

        func    VISetPostRetraceCallback, 0x8034EBD0
        set_callback POST_CB

# the entry by mode from the table behind the code (-1: none)
        func    getTiming, 0x8034EC14
        cmplwi  %r3, 21
        bgt     1f
        lis     %r4, .Ltiming_entries@ha
        addi    %r4, %r4, .Ltiming_entries@l
        lbzx    %r4, %r4, %r3
        extsb.  %r4, %r4
        blt     1f
        mulli   %r4, %r4, 38
        setr    %r3, TIMING
        add     %r3, %r3, %r4
        blr
1:      li      %r3, 0
        blr
.Ltiming_entries:
        .byte   0, 1, 6, 7, 2, 3, -1, -1, 4, 5, -1, -1, -1, -1, -1, -1, 2, 3, -1, -1, 0, 1, 0, 0

# VI register `reg` := the low half of `value`
        .macro  vi_write reg, value
        sth     \value, \reg(%r28)
        .endm

# r31 = the mode, r30 = the entry, r28 = the VI window
        func    __VIInit, 0x8034ECA4
        prologue 48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        stw     %r28, 32(%r1)
        mr      %r31, %r3
        srwi    %r0, %r3, 2
        lis     %r4, 0x8000
        stw     %r0, 0xCC(%r4)
        call    getTiming
        mr      %r30, %r3
        setr    %r28, VI
        li      %r0, 2
        vi_write 0x02, %r0
        li      %r0, 0
        stw     %r0, 28(%r1)
1:      lwz     %r0, 28(%r1)
        cmplwi  %r0, 1000
        bge     2f
        lwz     %r0, 28(%r1)
        addic   %r0, %r0, 8
        stw     %r0, 28(%r1)
        b       1b
2:      li      %r0, 0
        vi_write 0x02, %r0
        lhz     %r0, 0x1A(%r30)
        vi_write 0x06, %r0
        lbz     %r3, 0x1D(%r30)
        lbz     %r4, 0x1E(%r30)
        slwi    %r3, %r3, 8
        or      %r0, %r3, %r4
        vi_write 0x04, %r0
        lbz     %r3, 0x1F(%r30)
        lbz     %r4, 0x1C(%r30)
        slwi    %r3, %r3, 7
        or      %r0, %r3, %r4
        vi_write 0x0A, %r0
        lhz     %r0, 0x20(%r30)
        slwi    %r0, %r0, 1
        vi_write 0x08, %r0
        lbz     %r0, 0x00(%r30)
        vi_write 0x00, %r0
        lhz     %r3, 0x02(%r30)
        slwi    %r3, %r3, 1
        lhz     %r4, 0x04(%r30)
        add     %r0, %r4, %r3
        addic   %r0, %r0, -2
        vi_write 0x0E, %r0
        lhz     %r0, 0x08(%r30)
        addic   %r0, %r0, 2
        vi_write 0x0C, %r0
        lhz     %r4, 0x06(%r30)
        add     %r0, %r4, %r3
        addic   %r0, %r0, -2
        vi_write 0x12, %r0
        lhz     %r0, 0x0A(%r30)
        addic   %r0, %r0, 2
        vi_write 0x10, %r0
        lhz     %r3, 0x10(%r30)
        lbz     %r4, 0x0C(%r30)
        slwi    %r3, %r3, 5
        or      %r0, %r3, %r4
        vi_write 0x16, %r0
        lhz     %r3, 0x14(%r30)
        lbz     %r4, 0x0E(%r30)
        slwi    %r3, %r3, 5
        or      %r0, %r3, %r4
        vi_write 0x14, %r0
        lhz     %r3, 0x12(%r30)
        lbz     %r4, 0x0D(%r30)
        slwi    %r3, %r3, 5
        or      %r0, %r3, %r4
        vi_write 0x1A, %r0
        lhz     %r3, 0x16(%r30)
        lbz     %r4, 0x0F(%r30)
        slwi    %r3, %r3, 5
        or      %r0, %r3, %r4
        vi_write 0x18, %r0
        li      %r0, 0x2828
        vi_write 0x48, %r0
        li      %r0, 1
        vi_write 0x36, %r0
        li      %r0, 0x1001
        vi_write 0x34, %r0
        lhz     %r0, 0x1A(%r30)
        addic   %r0, %r0, 1
        vi_write 0x32, %r0
        lhz     %r0, 0x18(%r30)
        srwi    %r0, %r0, 1
        addic   %r0, %r0, 1
        ori     %r0, %r0, 0x1000
        vi_write 0x30, %r0
        srwi    %r3, %r31, 2
        slwi    %r3, %r3, 8
        cmpwi   %r31, 2
        beq     3f
        cmpwi   %r31, 3
        beq     3f
        rlwinm  %r4, %r31, 2, 28, 28
        or      %r0, %r3, %r4
        ori     %r0, %r0, 1
        vi_write 0x02, %r0
        li      %r0, 0
        vi_write 0x6C, %r0
        b       4f
3:      ori     %r0, %r3, 5
        vi_write 0x02, %r0
        li      %r0, 1
        vi_write 0x6C, %r0
4:      lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        lwz     %r28, 32(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

# HorVer (r31) +0x08 from the display position X and offset
        .macro  horizontal_clamp
        lha     %r3, 0x00(%r31)
        lha     %r4, OFFSET_H(%r13)
        add     %r3, %r3, %r4
        lhz     %r4, 0x04(%r31)
        subfic  %r4, %r4, 720
        cmpw    %r4, %r3
        bge     1f
        sth     %r4, 0x08(%r31)
        b       2f
1:      cmpwi   %r3, 0
        bge     3f
        li      %r3, 0
3:      sth     %r3, 0x08(%r31)
2:
        .endm
# HorVer +0x0A to +0x10 from position Y, the offset and the entry (r30)
        .macro  vertical_adjust
        lha     %r5, 0x02(%r31)
        clrlwi  %r6, %r5, 31
        lha     %r7, OFFSET_V(%r13)
        add     %r7, %r5, %r7
        lwz     %r0, 0x20(%r31)
        li      %r8, 2
        cmpwi   %r0, 0
        beq     1f
        li      %r8, 1
1:      li      %r9, 0
        cmpw    %r7, %r6
        bge     2f
        subf    %r9, %r6, %r7
2:      lhz     %r10, 0x02(%r30)
        slwi    %r10, %r10, 1
        subf    %r10, %r6, %r10
        lha     %r11, 0x06(%r31)
        add     %r11, %r11, %r5
        lha     %r12, OFFSET_V(%r13)
        add     %r11, %r11, %r12
        li      %r12, 0
        cmpw    %r10, %r11
        bge     3f
        subf    %r12, %r10, %r11
3:      mr      %r0, %r6
        cmpw    %r6, %r7
        bge     4f
        mr      %r0, %r7
4:      sth     %r0, 0x0A(%r31)
        lha     %r0, 0x06(%r31)
        add     %r0, %r9, %r0
        subf    %r0, %r12, %r0
        sth     %r0, 0x0C(%r31)
        divw    %r3, %r9, %r8
        lha     %r0, 0x18(%r31)
        subf    %r0, %r3, %r0
        sth     %r0, 0x0E(%r31)
        lha     %r0, 0x1C(%r31)
        add     %r0, %r0, %r3
        divw    %r4, %r12, %r8
        subf    %r0, %r4, %r0
        sth     %r0, 0x10(%r31)
        .endm

# r31 = HorVer, r30 = the entry, r29 = the configuration register read, r28 = VI
        func    VIInit, 0x8034EE9C
        prologue 24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        stw     %r29, 12(%r1)
        stw     %r28, 8(%r1)
        li      %r0, 1
        stw     %r0, ENCODER_TYPE(%r13)
        setr    %r28, VI
        lhz     %r0, 0x02(%r28)
        andi.   %r0, %r0, 1
        bne     1f
        li      %r3, 0
        call    __VIInit
1:      li      %r0, 0
        stw     %r0, RETRACE_COUNT(%r13)
        stw     %r0, CHANGED + 4(%r13)
        stw     %r0, CHANGED(%r13)
        stw     %r0, SHDW_CHANGED + 4(%r13)
        stw     %r0, SHDW_CHANGED(%r13)
        stw     %r0, SHDW_CHANGE_MODE(%r13)
        stw     %r0, CHANGE_MODE(%r13)
        stw     %r0, FLUSH_FLAG(%r13)
        setr    %r31, TAPS
        .macro  taps10 reg, a, b
        lhz     %r3, 2 * \b(%r31)
        lhz     %r4, 2 * \a(%r31)
        slwi    %r3, %r3, 10
        or      %r0, %r3, %r4
        sth     %r0, \reg(%r28)
        .endm
        .macro  taps4 reg, a, b
        lhz     %r3, 2 * \b(%r31)
        lhz     %r4, 2 * \a(%r31)
        slwi    %r3, %r3, 4
        srwi    %r4, %r4, 6
        or      %r0, %r3, %r4
        sth     %r0, \reg(%r28)
        .endm
        .macro  taps8 reg, a, b
        lhz     %r3, 2 * \b(%r31)
        lhz     %r4, 2 * \a(%r31)
        slwi    %r3, %r3, 8
        or      %r0, %r3, %r4
        sth     %r0, \reg(%r28)
        .endm
        taps10  0x4E, 0, 1
        taps4   0x4C, 1, 2
        taps10  0x52, 3, 4
        taps4   0x50, 4, 5
        taps10  0x56, 6, 7
        taps4   0x54, 7, 8
        taps8   0x5A, 9, 10
        taps8   0x58, 11, 12
        taps8   0x5E, 13, 14
        taps8   0x5C, 15, 16
        taps8   0x62, 17, 18
        taps8   0x60, 19, 20
        taps8   0x66, 21, 22
        taps8   0x64, 23, 24
        li      %r0, 640
        sth     %r0, 0x70(%r28)
        call    __OSLockSram
        li      %r0, 0
        sth     %r0, OFFSET_V(%r13)
        lbz     %r0, 0x10(%r3)
        extsb   %r0, %r0
        sth     %r0, OFFSET_H(%r13)
        li      %r3, 0
        call    __OSUnlockSram
        setr    %r31, HOR_VER
        lhz     %r29, 0x02(%r28)
        rlwinm  %r0, %r29, 30, 31, 31
        stw     %r0, 0x24(%r31)
        rlwinm  %r0, %r29, 24, 30, 31
        stw     %r0, 0x28(%r31)
        lwz     %r3, 0x28(%r31)
        cmpwi   %r3, 3
        bne     2f
        li      %r3, 0
2:      slwi    %r3, %r3, 2
        lwz     %r0, 0x24(%r31)
        add     %r3, %r0, %r3
        call    getTiming
        mr      %r30, %r3
        stw     %r30, 0x54(%r31)
        setr    %r4, REGS
        sth     %r29, 0x02(%r4)
        stw     %r30, CURR_TIMING(%r13)
        lwz     %r0, 0x28(%r31)
        stw     %r0, CURR_TV_MODE(%r13)
        li      %r0, 640
        sth     %r0, 0x04(%r31)
        lhz     %r0, 0x02(%r30)
        slwi    %r0, %r0, 1
        sth     %r0, 0x06(%r31)
        lhz     %r0, 0x04(%r31)
        subfic  %r0, %r0, 720
        srawi   %r0, %r0, 1
        addze   %r0, %r0
        sth     %r0, 0x00(%r31)
        li      %r0, 0
        sth     %r0, 0x02(%r31)
        horizontal_clamp
        vertical_adjust
        li      %r0, 640
        sth     %r0, 0x12(%r31)
        lhz     %r3, 0x02(%r30)
        slwi    %r3, %r3, 1
        sth     %r3, 0x14(%r31)
        li      %r0, 0
        sth     %r0, 0x16(%r31)
        sth     %r0, 0x18(%r31)
        li      %r0, 640
        sth     %r0, 0x1A(%r31)
        sth     %r3, 0x1C(%r31)
        li      %r0, 0
        stw     %r0, 0x20(%r31)
        li      %r0, 40
        stb     %r0, 0x2C(%r31)
        stb     %r0, 0x2D(%r31)
        stb     %r0, 0x2E(%r31)
        li      %r0, 0
        stb     %r0, 0x3C(%r31)
        li      %r0, 1
        stw     %r0, 0x40(%r31)
        li      %r0, 0
        stw     %r0, 0x44(%r31)
        addi    %r3, %r13, RETRACE_QUEUE
        call    OSInitThreadQueue
        lhz     %r0, 0x30(%r28)
        rlwinm  %r0, %r0, 0, 17, 31
        sth     %r0, 0x30(%r28)
        lhz     %r0, 0x34(%r28)
        rlwinm  %r0, %r0, 0, 17, 31
        sth     %r0, 0x34(%r28)
        li      %r0, 0
        stw     %r0, PRE_CB(%r13)
        stw     %r0, POST_CB(%r13)
        li      %r3, 24
        setr    %r4, 0x8034E964
        call    __OSSetInterruptHandler
        li      %r3, 0x80
        call    __OSUnmaskInterrupts
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        lwz     %r29, 12(%r1)
        lwz     %r28, 8(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        func    VIWaitForRetrace, 0x8034F314
        prologue 16
        stw     %r31, 12(%r1)
        stw     %r30, 8(%r1)
        call    OSDisableInterrupts
        mr      %r30, %r3
        lwz     %r31, RETRACE_COUNT(%r13)
1:      addi    %r3, %r13, RETRACE_QUEUE
        call    OSSleepThread
        lwz     %r0, RETRACE_COUNT(%r13)
        cmplw   %r0, %r31
        beq     1b
        mr      %r3, %r30
        call    OSRestoreInterrupts
        lwz     %r0, 20(%r1)
        lwz     %r31, 12(%r1)
        lwz     %r30, 8(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr

# the field start addresses from the base at `base` of HorVer (r31) into
# the slots in `top` and `bottom`
        .macro  field_addresses base, top, bottom
        lwz     %r8, \base(%r31)
        lhz     %r9, 0x16(%r31)
        srwi    %r9, %r9, 4
        slwi    %r9, %r9, 5
        add     %r8, %r8, %r9
        lhz     %r9, 0x0E(%r31)
        lbz     %r10, 0x2C(%r31)
        mullw   %r9, %r9, %r10
        slwi    %r9, %r9, 5
        add     %r8, %r8, %r9
        stw     %r8, 0(\top)
        lwz     %r8, 0(\top)
        lwz     %r0, 0x20(%r31)
        cmplwi  %r0, 0
        beq     1f
        lbz     %r10, 0x2C(%r31)
        slwi    %r10, %r10, 5
        add     %r8, %r8, %r10
1:      stw     %r8, 0(\bottom)
        lhz     %r0, 0x0A(%r31)
        andi.   %r0, %r0, 1
        beq     2f
        lwz     %r8, 0(\top)
        lwz     %r9, 0(\bottom)
        stw     %r9, 0(\top)
        stw     %r8, 0(\bottom)
2:      lwz     %r8, 0(\top)
        clrlwi  %r8, %r8, 2
        stw     %r8, 0(\top)
        lwz     %r8, 0(\bottom)
        clrlwi  %r8, %r8, 2
        stw     %r8, 0(\bottom)
        .endm

# r31 = HorVer, r30 = the shift
        func    setFbbRegs, 0x8034F368
        stwu    %r1, -72(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        mr      %r31, %r3
        field_addresses 0x30, %r4, %r5
        lwz     %r0, 0x44(%r31)
        cmplwi  %r0, 0
        beq     3f
        field_addresses 0x48, %r6, %r7
3:      li      %r30, 0
        lis     %r12, 0x0100
        .irp    slot, %r4, %r5, %r6, %r7
        lwz     %r8, 0(\slot)
        cmplw   %r8, %r12
        bge     4f
        .endr
        b       5f
4:      .irp    slot, %r4, %r5, %r6, %r7
        lwz     %r8, 0(\slot)
        srwi    %r8, %r8, 5
        stw     %r8, 0(\slot)
        .endr
        li      %r30, 0x1000
5:      setr    %r10, REGS
        lwz     %r8, 0(%r4)
        shadow  0x1E, %r8
        lwz     %r8, 0(%r4)
        srwi    %r8, %r8, 16
        or      %r8, %r8, %r30
        lbz     %r9, 0x3C(%r31)
        slwi    %r9, %r9, 8
        or      %r8, %r8, %r9
        shadow  0x1C, %r8
        lwz     %r8, 0(%r5)
        shadow  0x26, %r8
        lwz     %r8, 0(%r5)
        srwi    %r8, %r8, 16
        shadow  0x24, %r8
        lwz     %r0, 0x44(%r31)
        cmplwi  %r0, 0
        beq     6f
        lwz     %r8, 0(%r6)
        shadow  0x22, %r8
        lwz     %r8, 0(%r6)
        srwi    %r8, %r8, 16
        shadow  0x20, %r8
        lwz     %r8, 0(%r7)
        shadow  0x2A, %r8
        lwz     %r8, 0(%r7)
        srwi    %r8, %r8, 16
        shadow  0x28, %r8
6:      lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        addi    %r1, %r1, 72
        blr

# y r3, h r4, c r5, d-k r6-r10, black at the caller's r1 + 8; s r11, then
# P in r9 and Q in r6
        func    setVerticalRegs, 0x8034F63C
        stwu    %r1, -40(%r1)
        clrlwi  %r3, %r3, 16
        clrlwi  %r4, %r4, 16
        clrlwi  %r5, %r5, 24
        clrlwi  %r6, %r6, 16
        clrlwi  %r7, %r7, 16
        clrlwi  %r8, %r8, 16
        clrlwi  %r9, %r9, 16
        clrlwi  %r10, %r10, 16
        lwz     %r0, 48(%r1)
        li      %r11, 0
        cmplwi  %r5, 10
        bge     1f
        li      %r11, 1
1:      subfic  %r12, %r11, 1
        slw     %r6, %r6, %r11
        subf    %r6, %r3, %r6
        subf    %r6, %r4, %r6
        slw     %r6, %r6, %r12
        slw     %r12, %r3, %r12
        add     %r7, %r7, %r12
        add     %r8, %r8, %r12
        andi.   %r12, %r3, 1
        beq     2f
        add     %r12, %r10, %r6
        add     %r6, %r9, %r6
        mr      %r3, %r7
        mr      %r7, %r8
        mr      %r8, %r3
        b       3f
2:      add     %r12, %r9, %r6
        add     %r6, %r10, %r6
3:      mr      %r9, %r12
        srw     %r4, %r4, %r11
        cmpwi   %r0, 0
        beq     4f
        addi    %r9, %r9, 2
        slwi    %r3, %r4, 1
        addi    %r3, %r3, -2
        add     %r7, %r7, %r3
        add     %r8, %r8, %r3
        li      %r4, 0
        addi    %r6, %r6, 2
4:      setr    %r10, REGS
        slwi    %r3, %r4, 4
        or      %r3, %r5, %r3
        shadow  0x00, %r3
        shadow  0x0E, %r7
        shadow  0x0C, %r9
        shadow  0x12, %r8
        shadow  0x10, %r6
        addi    %r1, %r1, 40
        blr

# r31 = HorVer, r30 = the entry, r29 = the record, r28 = the level;
# r10 = regs from step 13 on
        func    VIConfigure, 0x8034F7DC
        prologue 120
        stmw    %r26, 96(%r1)
        mr      %r29, %r3
        call    OSDisableInterrupts
        mr      %r28, %r3
        setr    %r31, HOR_VER
        lwz     %r0, 0(%r29)
        clrlwi  %r4, %r0, 30
        lwz     %r5, 0x24(%r31)
        cmplw   %r5, %r4
        beq     1f
        li      %r0, 1
        stw     %r0, SHDW_CHANGE_MODE(%r13)
        stw     %r4, 0x24(%r31)
1:      lis     %r3, 0x8000
        lwz     %r27, 0xCC(%r3)
        lwz     %r0, 0(%r29)
        srwi    %r26, %r0, 2
        cmpwi   %r26, 4
        bne     2f
        lwz     %r0, MESSAGE(%r13)
        cmpwi   %r0, 0
        bne     2f
        li      %r0, 1
        stw     %r0, MESSAGE(%r13)
        .irp    text, 0x80402EE4, 0x80402F10, 0x80402F3C, 0x80402F68, 0x80402F94, 0x80402FC0, 0x80402EE4
        setr    %r3, \text
        crclr   6
        call    OSReport
        .endr
2:      lwz     %r0, 0(%r29)
        li      %r3, -12
        and.    %r0, %r0, %r3
        mr      %r0, %r26
        bne     3f
        mr      %r0, %r27
3:      stw     %r0, 0x28(%r31)
        lhz     %r0, 0x0A(%r29)
        sth     %r0, 0x00(%r31)
        lhz     %r0, 0x0C(%r29)
        lwz     %r3, 0x24(%r31)
        cmpwi   %r3, 1
        bne     4f
        slwi    %r0, %r0, 1
4:      sth     %r0, 0x02(%r31)
        lhz     %r0, 0x0E(%r29)
        sth     %r0, 0x04(%r31)
        lhz     %r0, 0x04(%r29)
        sth     %r0, 0x12(%r31)
        lhz     %r0, 0x08(%r29)
        sth     %r0, 0x14(%r31)
        lwz     %r0, 0x14(%r29)
        stw     %r0, 0x20(%r31)
        lhz     %r0, 0x12(%r31)
        sth     %r0, 0x1A(%r31)
        lhz     %r0, 0x14(%r31)
        sth     %r0, 0x1C(%r31)
        li      %r0, 0
        sth     %r0, 0x16(%r31)
        sth     %r0, 0x18(%r31)
        lwz     %r3, 0x24(%r31)
        lhz     %r0, 0x1C(%r31)
        cmpwi   %r3, 2
        beq     5f
        cmpwi   %r3, 3
        beq     5f
        lwz     %r4, 0x20(%r31)
        cmpwi   %r4, 0
        bne     5f
        slwi    %r0, %r0, 1
5:      sth     %r0, 0x06(%r31)
        li      %r0, 0
        cmpwi   %r3, 3
        bne     6f
        li      %r0, 1
6:      stw     %r0, 0x44(%r31)
        lwz     %r3, 0x28(%r31)
        slwi    %r3, %r3, 2
        lwz     %r0, 0x24(%r31)
        add     %r3, %r3, %r0
        call    getTiming
        stw     %r3, 0x54(%r31)
        mr      %r30, %r3
        horizontal_clamp
        vertical_adjust
        lwz     %r0, ENCODER_TYPE(%r13)
        cmpwi   %r0, 0
        bne     7f
        li      %r0, 3
        stw     %r0, 0x28(%r31)
7:      setr    %r10, REGS
        lhz     %r3, 0x18(%r30)
        li      %r0, 1
        andi.   %r4, %r3, 1
        beq     8f
        lhz     %r0, 0x1A(%r30)
        addic   %r0, %r0, 1
8:      shadow  0x32, %r0
        srwi    %r0, %r3, 1
        addic   %r0, %r0, 1
        ori     %r0, %r0, 0x1000
        shadow  0x30, %r0
        lhz     %r0, 0x02(%r10)
        lwz     %r3, 0x24(%r31)
        cmpwi   %r3, 2
        beq     9f
        cmpwi   %r3, 3
        beq     9f
        rlwimi  %r0, %r3, 2, 29, 29
        b       10f
9:      ori     %r0, %r0, 4
10:     lwz     %r3, 0x44(%r31)
        rlwinm  %r0, %r0, 0, 29, 27
        slwi    %r3, %r3, 3
        or      %r0, %r0, %r3
        lwz     %r3, 0x28(%r31)
        rlwinm  %r0, %r0, 0, 24, 21
        cmpwi   %r3, 4
        beq     11f
        cmpwi   %r3, 5
        beq     11f
        slwi    %r3, %r3, 8
        or      %r0, %r0, %r3
11:     shadow  0x02, %r0
        lhz     %r0, 0x6C(%r10)
        lwz     %r3, 0(%r29)
        clrrwi  %r0, %r0, 1
        cmpwi   %r3, 2
        beq     12f
        cmpwi   %r3, 3
        bne     13f
12:     ori     %r0, %r0, 1
13:     shadow  0x6C, %r0
        lhz     %r3, 0x1A(%r31)
        lwz     %r0, 0x44(%r31)
        cmpwi   %r0, 0
        beq     14f
        slwi    %r3, %r3, 1
        clrlwi  %r3, %r3, 16
14:     lhz     %r4, 0x04(%r31)
        cmplw   %r3, %r4
        bge     15f
        slwi    %r0, %r3, 8
        add     %r0, %r0, %r4
        addic   %r0, %r0, -1
        divwu   %r0, %r0, %r4
        ori     %r0, %r0, 0x1000
        shadow  0x4A, %r0
        shadow  0x70, %r3
        b       16f
15:     li      %r0, 0x100
        shadow  0x4A, %r0
16:     lhz     %r0, 0x1A(%r30)
        shadow  0x06, %r0
        lbz     %r3, 0x1D(%r30)
        lbz     %r4, 0x1E(%r30)
        slwi    %r3, %r3, 8
        or      %r0, %r3, %r4
        shadow  0x04, %r0
        lhz     %r3, 0x08(%r31)
        lbz     %r4, 0x1F(%r30)
        add     %r3, %r3, %r4
        addi    %r3, %r3, -40
        lbz     %r4, 0x1C(%r30)
        slwi    %r0, %r3, 7
        or      %r0, %r0, %r4
        shadow  0x0A, %r0
        lhz     %r4, 0x20(%r30)
        lhz     %r5, 0x08(%r31)
        add     %r4, %r4, %r5
        lhz     %r5, 0x04(%r31)
        add     %r4, %r4, %r5
        addi    %r4, %r4, -680
        slwi    %r4, %r4, 1
        srwi    %r0, %r3, 9
        or      %r0, %r0, %r4
        shadow  0x08, %r0
        lhz     %r3, 0x10(%r30)
        lbz     %r4, 0x0C(%r30)
        slwi    %r3, %r3, 5
        or      %r0, %r3, %r4
        shadow  0x16, %r0
        lhz     %r3, 0x14(%r30)
        lbz     %r4, 0x0E(%r30)
        slwi    %r3, %r3, 5
        or      %r0, %r3, %r4
        shadow  0x14, %r0
        lhz     %r3, 0x12(%r30)
        lbz     %r4, 0x0D(%r30)
        slwi    %r3, %r3, 5
        or      %r0, %r3, %r4
        shadow  0x1A, %r0
        lhz     %r3, 0x16(%r30)
        lbz     %r4, 0x0F(%r30)
        slwi    %r3, %r3, 5
        or      %r0, %r3, %r4
        shadow  0x18, %r0
        lhz     %r3, 0x12(%r31)
        addi    %r3, %r3, 15
        srwi    %r3, %r3, 4
        stb     %r3, 0x2C(%r31)
        lwz     %r0, 0x20(%r31)
        cmpwi   %r0, 0
        beq     17f
        slwi    %r3, %r3, 1
17:     stb     %r3, 0x2D(%r31)
        lhz     %r4, 0x16(%r31)
        clrlwi  %r4, %r4, 28
        stb     %r4, 0x3C(%r31)
        lhz     %r5, 0x1A(%r31)
        add     %r5, %r5, %r4
        addi    %r5, %r5, 15
        srwi    %r5, %r5, 4
        stb     %r5, 0x2E(%r31)
        lbz     %r5, 0x2E(%r31)
        lbz     %r3, 0x2D(%r31)
        slwi    %r5, %r5, 8
        or      %r0, %r5, %r3
        shadow  0x48, %r0
        lwz     %r0, FB_SET(%r13)
        cmpwi   %r0, 0
        beq     18f
        mr      %r3, %r31
        addi    %r4, %r31, 0x34
        addi    %r5, %r31, 0x38
        addi    %r6, %r31, 0x4C
        addi    %r7, %r31, 0x50
        call    setFbbRegs
18:     lwz     %r0, 0x40(%r31)
        stw     %r0, 8(%r1)
        lhz     %r3, 0x0A(%r31)
        lhz     %r4, 0x0C(%r31)
        lbz     %r5, 0x00(%r30)
        lhz     %r6, 0x02(%r30)
        lhz     %r7, 0x04(%r30)
        lhz     %r8, 0x06(%r30)
        lhz     %r9, 0x08(%r30)
        lhz     %r10, 0x0A(%r30)
        call    setVerticalRegs
        mr      %r3, %r28
        call    OSRestoreInterrupts
        lmw     %r26, 96(%r1)
        lwz     %r0, 124(%r1)
        addi    %r1, %r1, 120
        mtlr    %r0
        blr

# i in r30 from the leading zeros of the 64-bit mask at `mask`
        .macro  leading_zeros mask
        li      %r5, 32
        call    __shr2u
        cmplwi  %r4, 0
        beq     1f
        cntlzw  %r30, %r4
        b       2f
1:      lwz     %r4, \mask + 4(%r13)
        cntlzw  %r30, %r4
        addi    %r30, %r30, 32
2:
        .endm

        func    VIFlush, 0x8034FF78
        prologue 40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        call    OSDisableInterrupts
        mr      %r31, %r3
        lwz     %r3, CHANGE_MODE(%r13)
        lwz     %r4, SHDW_CHANGE_MODE(%r13)
        or      %r3, %r3, %r4
        stw     %r3, CHANGE_MODE(%r13)
        li      %r0, 0
        stw     %r0, SHDW_CHANGE_MODE(%r13)
        lwz     %r3, SHDW_CHANGED(%r13)
        lwz     %r4, CHANGED(%r13)
        or      %r3, %r3, %r4
        stw     %r3, SHDW_CHANGED(%r13)
        lwz     %r3, SHDW_CHANGED + 4(%r13)
        lwz     %r4, CHANGED + 4(%r13)
        or      %r3, %r3, %r4
        stw     %r3, SHDW_CHANGED + 4(%r13)
3:      lwz     %r3, CHANGED(%r13)
        lwz     %r4, CHANGED + 4(%r13)
        or.     %r0, %r3, %r4
        beq     4f
        leading_zeros CHANGED
        slwi    %r5, %r30, 1
        setr    %r6, REGS
        lhzx    %r0, %r6, %r5
        setr    %r6, SHDW_REGS
        sthx    %r0, %r6, %r5
        li      %r3, 0
        li      %r4, 1
        subfic  %r5, %r30, 63
        call    __shl2i
        lwz     %r5, CHANGED(%r13)
        lwz     %r6, CHANGED + 4(%r13)
        andc    %r5, %r5, %r3
        andc    %r6, %r6, %r4
        stw     %r5, CHANGED(%r13)
        stw     %r6, CHANGED + 4(%r13)
        b       3b
4:      li      %r0, 1
        stw     %r0, FLUSH_FLAG(%r13)
        mr      %r3, %r31
        call    OSRestoreInterrupts
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        func    VISetNextFrameBuffer, 0x80350094
        prologue 24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        call    OSDisableInterrupts
        mr      %r30, %r3
        setr    %r3, HOR_VER
        stw     %r31, 0x30(%r3)
        li      %r0, 1
        stw     %r0, FB_SET(%r13)
        addi    %r4, %r3, 0x34
        addi    %r5, %r3, 0x38
        addi    %r6, %r3, 0x4C
        addi    %r7, %r3, 0x50
        call    setFbbRegs
        mr      %r3, %r30
        call    OSRestoreInterrupts
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        func    VISetBlack, 0x80350100
        prologue 32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        call    OSDisableInterrupts
        mr      %r30, %r3
        setr    %r12, HOR_VER
        stw     %r31, 0x40(%r12)
        lwz     %r11, 0x54(%r12)
        lhz     %r3, 0x0A(%r12)
        lhz     %r4, 0x06(%r12)
        lbz     %r5, 0x00(%r11)
        lhz     %r6, 0x02(%r11)
        lhz     %r7, 0x04(%r11)
        lhz     %r8, 0x06(%r11)
        lhz     %r9, 0x08(%r11)
        lhz     %r10, 0x0A(%r11)
        stw     %r31, 8(%r1)
        call    setVerticalRegs
        mr      %r3, %r30
        call    OSRestoreInterrupts
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        func    VIGetRetraceCount, 0x8035017C
        lwz     %r3, RETRACE_COUNT(%r13)
        blr

# hl into `out` with the entry loaded after the loop into `entry` (r5-r9 used)
        .macro  position_read out, entry
        lis     %r5, 0xCC00
        lhz     %r6, 0x202C(%r5)
        clrlwi  %r6, %r6, 21
1:      mr      %r7, %r6
        lhz     %r6, 0x202C(%r5)
        lhz     %r8, 0x202E(%r5)
        clrlwi  %r6, %r6, 21
        clrlwi  %r8, %r8, 21
        cmplw   %r6, %r7
        bne     1b
        lwz     \entry, CURR_TIMING(%r13)
        lhz     %r9, 0x1A(\entry)
        addi    %r8, %r8, -1
        divwu   %r8, %r8, %r9
        addi    %r6, %r6, -1
        slwi    %r6, %r6, 1
        add     \out, %r6, %r8
        .endm

        func    getCurrentFieldEvenOdd, 0x80350184
        position_read %r3, %r4
        lhz     %r0, 0x18(%r4)
        cmplw   %r3, %r0
        li      %r3, 1
        blt     2f
        li      %r3, 0
2:      blr

        func    VIGetNextField, 0x803501EC
        prologue 32
        stw     %r31, 28(%r1)
        call    OSDisableInterrupts
        mr      %r10, %r3
        position_read %r3, %r4
        lhz     %r0, 0x18(%r4)
        li      %r31, 1
        cmplw   %r3, %r0
        blt     2f
        li      %r31, 0
2:      mr      %r3, %r10
        call    OSRestoreInterrupts
        setr    %r4, HOR_VER
        lhz     %r3, 0x0A(%r4)
        clrlwi  %r3, %r3, 31
        xor     %r3, %r3, %r31
        xori    %r3, %r3, 1
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        func    VIGetCurrentLine, 0x80350294
        prologue 16
        stw     %r31, 12(%r1)
        stw     %r30, 8(%r1)
        lwz     %r31, CURR_TIMING(%r13)
        call    OSDisableInterrupts
        mr      %r10, %r3
        position_read %r30, %r4
        mr      %r3, %r10
        call    OSRestoreInterrupts
        lhz     %r0, 0x18(%r31)
        cmplw   %r30, %r0
        blt     2f
        subf    %r30, %r0, %r30
2:      srwi    %r3, %r30, 1
        lwz     %r0, 20(%r1)
        lwz     %r31, 12(%r1)
        lwz     %r30, 8(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr

        func    VIGetTvFormat, 0x8035032C
        prologue 16
        stw     %r31, 12(%r1)
        call    OSDisableInterrupts
        lwz     %r4, CURR_TV_MODE(%r13)
        cmplwi  %r4, 0
        beq     1f
        cmplwi  %r4, 3
        beq     1f
        cmplwi  %r4, 1
        beq     2f
        cmplwi  %r4, 4
        beq     2f
        cmplwi  %r4, 2
        beq     3f
        cmplwi  %r4, 5
        bne     4f
3:      mr      %r31, %r4
        b       4f
1:      li      %r31, 0
        b       4f
2:      li      %r31, 1
4:      call    OSRestoreInterrupts
        mr      %r3, %r31
        lwz     %r0, 20(%r1)
        lwz     %r31, 12(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr

        func    VIGetDTVStatus, 0x803503A8
        prologue 16
        stw     %r31, 12(%r1)
        call    OSDisableInterrupts
        lis     %r4, 0xCC00
        lhz     %r31, 0x206E(%r4)
        call    OSRestoreInterrupts
        clrlwi  %r3, %r31, 31
        lwz     %r0, 20(%r1)
        lwz     %r31, 12(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr
        .fill   4, 4, 0x4E800020
