# The developer trophy viewer's per-frame proc at its guest address, written
# from its steps, every block at its own address (the gaps nop-filled) so
# that every call returns where the guest's does.
        .globl  _Toy_8030B530
        .text

        .set    BASE, 0x8030B530
        .set    SDA, 0x804DB6A0
        .set    SDA2, 0x804DF9E0
        .set    F, _Toy_8030B530 - BASE

        .set    ZERO, 0x804DDCD8 - SDA2
        .set    THRESHOLD, 0x804DDCDC - SDA2
        .set    MOVE_UP, 0x804DDCE0 - SDA2
        .set    TURN_RATE, 0x804DDCEC - SDA2
        .set    DZ_HIGH, 0x804DDD1C - SDA2
        .set    DZ_LOW, 0x804DDD98 - SDA2
        .set    DZ_DIV, 0x804DDD9C - SDA2
        .set    STEP_UP, 0x804DDDA4 - SDA2
        .set    YAW_LOW, 0x804DDDA8 - SDA2
        .set    YAW_PERIOD, 0x804DDDAC - SDA2
        .set    ORBIT_RATE, 0x804DDDBC - SDA2
        .set    ZOOM_RATE, 0x804DDDC0 - SDA2
        .set    ZOOM_MIN, 0x804DDDC8 - SDA2
        .set    ZOOM_MAX, 0x804DDDCC - SDA2
        .set    ANGLE_RATE, 0x804DDDD0 - SDA2
        .set    PITCH_MIN, 0x804DDDD4 - SDA2
        .set    PITCH_MAX, 0x804DDDD8 - SDA2
        .set    EXTENT_STEP, 0x804DDDE8 - SDA2
        .set    STEP_DOWN, 0x804DDDEC - SDA2
        .set    TURN_SCALE, 0x804DDDF0 - SDA2
        .set    MOVE_DOWN, 0x804DDDF4 - SDA2
        .set    FLAT_LIMIT, 0x804DDDF8 - SDA2
        .set    LOW_THRESHOLD, 0x804DDDFC - SDA2
        .set    BIAS, 0x804DDCD0 - SDA2

        .set    VIEWER, 0x804D6E68 - SDA
        .set    SCENE, 0x804D6ED8 - SDA
        .set    LIGHTS, 0x804D6ED4 - SDA
        .set    RING, 0x804D6EE0 - SDA
        .set    IDS, 0x804D6EDC - SDA
        .set    SELECTOR, 0x804D6E60 - SDA
        .set    ASSERT_FILE, 0x804D5A64 - SDA
        .set    ASSERT_TEXT, 0x804D5A6C - SDA

# Pads with nops up to guest address a; stops the build when the code
# before has run past it.
        .macro  at a
        .if (\a - BASE) < (. - _Toy_8030B530)
        .error  "block overflow"
        .endif
        .rept   ((\a - BASE) - (. - _Toy_8030B530)) / 4
        nop
        .endr
        .endm
# A call that returns to guest address ret.
        .macro  call f, ret
        at      (\ret - 4)
        bl      \f
        .endm
        .macro  lk fr, k
        lfs     \fr, \k(%r2)
        .endm

        .macro  assert_call line, ret
        addi    %r3, %r13, ASSERT_FILE
        li      %r4, \line
        addi    %r5, %r13, ASSERT_TEXT
        call    __assert, \ret
        .endm
        .macro  jcheck j, line, u
        cmplwi  \j, 0
        bne     F+\u
        assert_call \line, \u
        .endm
        .macro  jmark j, u, a
        at      \u+\a
        cmplwi  \j, 0
        beq     F+\u+\a+0x48
        at      \u+\a+8
        bne     F+\u+\a+0x1C
        at      \u+\a+0xC
        assert_call 564, \u+\a+0x1C
        at      \u+\a+0x1C
        lwz     %r4, 20(\j)
        li      %r3, 0
        rlwinm. %r0, %r4, 0, 8, 8
        bne     F+\u+\a+0x38
        at      \u+\a+0x2C
        rlwinm. %r0, %r4, 0, 25, 25
        beq     F+\u+\a+0x38
        at      \u+\a+0x34
        li      %r3, 1
        at      \u+\a+0x38
        cmpwi   %r3, 0
        bne     F+\u+\a+0x48
        at      \u+\a+0x40
        mr      %r3, \j
        call    TUL_JObjSetMtxDirtySub, \u+\a+0x48
        .endm
        .macro  jstepk j, fld, k, u
        at      \u
        lfs     %f1, \fld(\j)
        lk      %f0, \k
        fadds   %f0, %f1, %f0
        stfs    %f0, \fld(\j)
        lwz     %r0, 20(\j)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     F+\u+0x64
        jmark   \j, \u, 0x1C
        .endm
        .macro  jstepr j, fld, d, u
        at      \u
        lfs     %f0, \fld(\j)
        fadds   %f0, %f0, \d
        stfs    %f0, \fld(\j)
        lwz     %r0, 20(\j)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     F+\u+0x60
        jmark   \j, \u, 0x18
        .endm
        .macro  jreport j, fld, k, chk, line
        at      \chk
        cmplwi  \j, 0
        bne     F+\chk+0x18
        assert_call \line, \chk+0x18
        lfs     %f1, \fld(\j)
        li      %r4, \k
        lha     %r3, 12(%r24)
        call    _Toy_803062EC, \chk+0x28
        .endm

# The button poll of word w from its port-0 block (where the caller is);
# its test block at p1 + 0x68 follows.
        .macro  bport w, p1, p
        at      \p1+0x24*(\p-1)
        li      %r4, 68*\p
        add     %r3, %r0, %r4
        lwz     %r21, \w(%r3)
        cmplwi  %r21, 0
        .if \p < 3
        beq     F+\p1+0x24*\p
        .else
        beq     F+\p1+0x68
        .endif
        at      \p1+0x24*(\p-1)+0x18
        li      %r3, \p
        bl      gm_801677E8
        .if \p < 3
        b       F+\p1+0x68
        .endif
        .endm
        .macro  bpoll w, p1, r4set=0
        .if \r4set == 0
        li      %r4, 0
        .endif
        lis     %r3, 0x804C
        addi    %r0, %r3, 0x20BC
        add     %r3, %r0, %r4
        lwz     %r21, \w(%r3)
        cmplwi  %r21, 0
        beq     F+\p1
        at      \p1-0xC
        li      %r3, 0
        bl      gm_801677E8
        b       F+\p1+0x68
        bport   \w, \p1, 1
        bport   \w, \p1, 2
        bport   \w, \p1, 3
        at      \p1+0x68
        .endm

# The stick polls: port 0's block ends with the compare of the value with
# the zero (the caller's); the other ports follow.
        .macro  sport axis, res, l, p, cont, calls
        at      \l
        li      %r4, 68*\p
        add     %r3, %r0, %r4
        lfs     \res, \axis(%r3)
        fcmpo   %cr0, \res, %f1
        sabs    \res, \l+0x18, \cont, \p, \calls
        .endm
        .macro  sabs res, neg, cont, p, calls
        bge     F+\neg+8
        at      \neg
        fneg    %f2, \res
        b       F+\neg+0xC
        at      \neg+8
        fmr     %f2, \res
        at      \neg+0xC
        fcmpo   %cr0, %f2, %f0
        .if \calls
        .if \p < 3
        ble     F+\neg+0x20
        .else
        ble     F+\cont
        .endif
        at      \neg+0x14
        li      %r3, \p
        bl      gm_801677E8
        .if \p < 3
        b       F+\cont
        .endif
        .else
        .if \p < 3
        bgt     F+\cont
        .endif
        .endif
        .endm
        .macro  spoll axis, res, p1, cont
        li      %r3, 0
        lk      %f1, ZERO
        li      %r4, 0
        lk      %f0, THRESHOLD
        lis     %r0, 0x804C
        ori     %r0, %r0, 0x20BC
        add     %r3, %r0, %r4
        lfs     \res, \axis(%r3)
        fcmpo   %cr0, \res, %f1
        sabs    \res, \p1-0x20, \cont, 0, 1
        sport   \axis, \res, \p1, 1, \cont, 1
        sport   \axis, \res, \p1+0x38, 2, \cont, 1
        sport   \axis, \res, \p1+0x70, 3, \cont, 1
        .endm

        .macro  deadzone x, y, a
        at      \a
        lk      %f0, DZ_LOW
        fcmpo   %cr0, \x, %f0
        ble     F+\a+0x20
        lk      %f0, DZ_HIGH
        fcmpo   %cr0, \x, %f0
        bge     F+\a+0x20
        lk      \y, ZERO
        b       F+\a+0x64
        lk      %f0, ZERO
        fcmpo   %cr0, \x, %f0
        ble     F+\a+0x34
        li      %r0, 1
        b       F+\a+0x38
        li      %r0, -1
        xoris   %r0, %r0, 0x8000
        lfd     %f2, BIAS(%r2)
        stw     %r0, 604(%r1)
        lis     %r0, 0x4330
        lk      %f3, DZ_HIGH
        stw     %r0, 600(%r1)
        lk      %f0, DZ_DIV
        lfd     %f1, 600(%r1)
        fsubs   %f1, %f1, %f2
        fnmsubs %f1, %f3, %f1, \x
        fdivs   \y, %f1, %f0
        .endm

# |value| through the frame word s, against the edits' threshold.
        .macro  magnitude v, s, fail
        stfs    \v, \s(%r1)
        lk      %f0, DZ_DIV
        lwz     %r0, \s(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, \s(%r1)
        lfs     %f1, \s(%r1)
        fcmpo   %cr0, %f1, %f0
        ble     F+\fail
        .endm
        .macro  holdoff
        li      %r0, 8
        stb     %r0, 96(%r27)
        .endm

# The trophy count of the store choice into rx, from its call at x.
        .macro  count x, rx
        call    gm_IsCurrently1PMode, \x+4
        cmpwi   %r3, 0
        bne     F+\x+0x1C
        call    gm_GetCurrentGameMode, \x+0x10
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     F+\x+0x24
        lha     \rx, 1004(%r30)
        b       F+\x+0x2C
        call    gmMainLib_GetTrophyCount, \x+0x28
        lha     \rx, 0(%r3)
        at      \x+0x2C
        .endm
# A ring node r21 reloaded with trophy r24, its file record's check at t.
        .macro  reload t, slot, next
        mr      %r3, %r24
        call    Toy_8030813C, \t
        lwz     %r0, 20(%r21)
        mr      %r23, %r3
        cmplwi  %r0, 0
        beq     F+\t+0x20
        mr      %r3, %r0
        call    lbArchive_80016EFC, \t+0x18
        li      %r0, 0
        stw     %r0, 20(%r21)
        at      \t+0x20
        addi    %r0, %r23, 4
        crclr   6
        stw     %r0, 8(%r21)
        addi    %r0, %r23, 36
        addi    %r4, %r1, \slot
        stw     %r0, 12(%r21)
        li      %r6, 0
        sth     %r24, 16(%r21)
        lwz     %r3, 8(%r21)
        lwz     %r5, 12(%r21)
        call    lbArchive_LoadSymbols, \t+0x4C
        stw     %r3, 20(%r21)
        .if \next != \t+0x50
        b       F+\next
        .endif
        .endm
        .macro  follow fld, link
        lwz     %r3, \fld(%r22)
        lwz     %r0, \link(%r3)
        stw     %r0, \fld(%r22)
        .endm

_Toy_8030B530:
        mflr    %r0
        lis     %r4, 0x804A
        stw     %r0, 4(%r1)
        stwu    %r1, -696(%r1)
        stfd    %f31, 688(%r1)
        stfd    %f30, 680(%r1)
        stfd    %f29, 672(%r1)
        stfd    %f28, 664(%r1)
        stfd    %f27, 656(%r1)
        stmw    %r21, 612(%r1)
        addi    %r30, %r4, 9912
        mr      %r31, %r3
        lis     %r3, 0x8040
        subi    %r29, %r3, 8936
        addi    %r24, %r4, 10920
        lwz     %r0, 0(%r24)
        lwz     %r27, VIEWER(%r13)
        cmplwi  %r0, 0
        lwz     %r26, SCENE(%r13)
        lwz     %r28, 40(%r31)
        lwz     %r25, LIGHTS(%r13)
        beq     F+0x8030E0E8

        at      0x8030B588
        li      %r3, 0
        lwz     %r5, 0(%r24)
        li      %r4, 0
        lk      %f1, ZERO
        lwz     %r5, 40(%r5)
        lk      %f0, THRESHOLD
        lis     %r0, 0x804C
        ori     %r0, %r0, 0x20BC
        lwz     %r5, 16(%r5)
        add     %r3, %r0, %r4
        lfs     %f27, 32(%r3)
        mr      %r23, %r5
        lwz     %r22, 8(%r5)
        fcmpo   %cr0, %f27, %f1
        sabs    %f27, 0x8030B5C4, 0x8030B658, 0, 0
        sport   32, %f27, 0x8030B5D8, 1, 0x8030B658, 0
        sport   32, %f27, 0x8030B604, 2, 0x8030B658, 0
        sport   32, %f27, 0x8030B630, 3, 0x8030B658, 0

        at      0x8030B658
        spoll   36, %f31, 0x8030B6A0, 0x8030B744
        deadzone %f27, %f30, 0x8030B744
        deadzone %f31, %f29, 0x8030B7A8
        at      0x8030B80C
        spoll   40, %f27, 0x8030B854, 0x8030B8F8
        at      0x8030B8F8
        spoll   44, %f31, 0x8030B940, 0x8030B9E4
        deadzone %f27, %f28, 0x8030B9E4
        deadzone %f31, %f31, 0x8030BA48

        at      0x8030BAAC
        lbz     %r3, 96(%r27)
        extsb.  %r0, %r3
        beq     F+0x8030BAC4
        addi    %r0, %r3, -1
        stb     %r0, 96(%r27)
        b       F+0x8030E0E8

        at      0x8030BAC4
        bpoll   8, 0x8030BAF0
        rlwinm. %r0, %r21, 0, 27, 27
        beq     F+0x8030BB8C
        li      %r3, 0
        call    lbAudioAx_80024030, 0x8030BB68
        lbz     %r0, 97(%r27)
        extsb.  %r0, %r0
        bne     F+0x8030BB8C
        li      %r3, 1
        call    Toy_80310660, 0x8030BB7C
        mr      %r3, %r31
        call    TUL_GObj_80390CD4, 0x8030BB84
        call    tyList_803147C4, 0x8030BB88
        b       F+0x8030E0E8
        at      0x8030BB8C
        lbz     %r0, 97(%r27)
        extsb   %r0, %r0
        cmpwi   %r0, 1
        bne     F+0x8030BBA8
        mr      %r3, %r28
        call    _Toy_80308F04, 0x8030BBA4
        b       F+0x8030E0E8
        cmpwi   %r0, 3
        bne     F+0x8030BBBC
        mr      %r3, %r28
        call    _Toy_80308F04, 0x8030BBB8
        b       F+0x8030E0E8

        at      0x8030BBBC
        bpoll   8, 0x8030BBE8
        rlwinm. %r0, %r21, 0, 21, 21
        beq     F+0x8030BDD8
        mr      %r3, %r28
        call    TUL_CObjGetTop, 0x8030BC60
        stfs    %f1, (0x804D6E80 - SDA)(%r13)
        mr      %r3, %r28
        call    TUL_CObjGetBottom, 0x8030BC6C
        stfs    %f1, (0x804D6E84 - SDA)(%r13)
        mr      %r3, %r28
        call    TUL_CObjGetRight, 0x8030BC78
        stfs    %f1, (0x804D6E88 - SDA)(%r13)
        mr      %r3, %r28
        call    TUL_CObjGetLeft, 0x8030BC84
        li      %r3, 0
        stfs    %f1, (0x804D6E8C - SDA)(%r13)
        bpoll   8, 0x8030BCB4
        crclr   6
        mr      %r4, %r21
        addi    %r3, %r29, 2144
        call    OSReport, 0x8030BD2C
        li      %r31, 0
        stw     %r31, 92(%r27)
        lbz     %r3, 97(%r27)
        extsb.  %r0, %r3
        bne     F+0x8030BD78
        lwz     %r3, 0(%r27)
        lis     %r4, 0x0048
        li      %r0, 1
        stw     %r31, 36(%r3)
        stw     %r4, 32(%r3)
        lwz     %r3, 4(%r27)
        stw     %r31, 36(%r3)
        stw     %r31, 32(%r3)
        lwz     %r3, 12(%r27)
        stw     %r31, 36(%r3)
        stw     %r31, 32(%r3)
        stb     %r0, 97(%r27)
        stw     %r31, 92(%r27)
        b       F+0x8030E0E8
        at      0x8030BD78
        extsb   %r0, %r3
        cmpwi   %r0, 2
        bne     F+0x8030BDD8
        stw     %r31, 92(%r27)
        li      %r3, 0
        call    _Toy_80307828, 0x8030BD90
        lwz     %r3, 0(%r27)
        lis     %r4, 0x5048
        lis     %r6, 0x8000
        stw     %r31, 36(%r3)
        lis     %r5, 0x4000
        li      %r0, 3
        stw     %r4, 32(%r3)
        li      %r3, 0
        lwz     %r4, 4(%r27)
        stw     %r31, 36(%r4)
        stw     %r6, 32(%r4)
        lwz     %r4, 12(%r27)
        stw     %r31, 36(%r4)
        stw     %r5, 32(%r4)
        stw     %r31, 92(%r27)
        stb     %r0, 97(%r27)
        call    lbAudioAx_80024030, 0x8030BDD4
        b       F+0x8030E0E8

# X held: turn and zoom.
        at      0x8030BDD8
        bpoll   0, 0x8030BE04
        rlwinm. %r0, %r21, 0, 21, 21
        beq     F+0x8030C0D4
        bpoll   0, 0x8030BEA0
        andi.   %r0, %r21, 2
        beq     F+0x8030BF1C
        lk      %f30, STEP_UP
        holdoff
        at      0x8030BF1C
        bpoll   0, 0x8030BF48
        andi.   %r0, %r21, 1
        beq     F+0x8030BFC4
        lk      %f30, STEP_DOWN
        holdoff
        at      0x8030BFC4
        jcheck  %r22, 1041, 0x8030BFDC
        lk      %f1, TURN_RATE
        lfs     %f0, 32(%r22)
        fmadds  %f0, %f1, %f30, %f0
        stfs    %f0, 32(%r22)
        lwz     %r0, 20(%r22)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     F+0x8030C040
        jmark   %r22, 0x8030BFDC, 0x1C
        jcheck  %r22, 730, 0x8030C058
        lfs     %f1, 32(%r22)
        li      %r4, 5
        lk      %f0, TURN_SCALE
        lha     %r3, 12(%r24)
        fmuls   %f1, %f0, %f1
        call    _Toy_803062EC, 0x8030C070
        lk      %f0, ZERO
        fcmpo   %cr0, %f29, %f0
        bge     F+0x8030C084
        fneg    %f1, %f29
        b       F+0x8030C088
        fmr     %f1, %f29
        lk      %f0, DZ_DIV
        fcmpo   %cr0, %f1, %f0
        ble     F+0x8030D808
        lk      %f0, ZOOM_RATE
        lfs     %f1, 32(%r27)
        fmuls   %f0, %f0, %f29
        fnmsubs %f0, %f1, %f0, %f1
        stfs    %f0, 32(%r27)
        lfs     %f1, 32(%r27)
        lk      %f0, ZOOM_MIN
        fcmpo   %cr0, %f1, %f0
        bge     F+0x8030C0BC
        stfs    %f0, 32(%r27)
        lfs     %f1, 32(%r27)
        lk      %f0, ZOOM_MAX
        fcmpo   %cr0, %f1, %f0
        ble     F+0x8030D808
        stfs    %f0, 32(%r27)
        b       F+0x8030D808

# A held: the move direction and the moves.
        at      0x8030C0D4
        bpoll   0, 0x8030C100
        rlwinm. %r0, %r21, 0, 23, 23
        beq     F+0x8030C77C
        bpoll   0, 0x8030C19C
        andi.   %r0, %r21, 2
        beq     F+0x8030C218
        lk      %f30, MOVE_UP
        holdoff
        at      0x8030C218
        bpoll   0, 0x8030C244
        andi.   %r0, %r21, 1
        beq     F+0x8030C2C0
        lk      %f30, MOVE_DOWN
        holdoff
        at      0x8030C2C0
        bpoll   0, 0x8030C2EC
        andi.   %r0, %r21, 8
        beq     F+0x8030C368
        lk      %f29, MOVE_UP
        holdoff
        at      0x8030C368
        bpoll   0, 0x8030C394
        andi.   %r0, %r21, 4
        beq     F+0x8030C410
        lk      %f29, MOVE_DOWN
        holdoff
        at      0x8030C410
        fmr     %f1, %f29
        fmr     %f2, %f30
        call    lb_8000D008, 0x8030C41C
        lfs     %f2, 24(%r27)
        fmr     %f27, %f1
        lk      %f0, FLAT_LIMIT
        fcmpo   %cr0, %f2, %f0
        bge     F+0x8030C5D8
        magnitude %f30, 480, 0x8030C500
        fmr     %f1, %f27
        call    cosf, 0x8030C458
        lk      %f0, STEP_UP
        cmplwi  %r22, 0
        fmuls   %f30, %f0, %f1
        bne     F+0x8030C478
        assert_call 1102, 0x8030C478
        jstepr  %r22, 56, %f30, 0x8030C478
        jreport %r22, 56, 0, 0x8030C4D8, 993
        magnitude %f29, 476, 0x8030D808
        fmr     %f1, %f27
        call    sinf, 0x8030C528
        fneg    %f0, %f1
        lk      %f1, STEP_UP
        fmuls   %f27, %f1, %f0
        cmplwi  %r22, 0
        bne     F+0x8030C54C
        assert_call 1126, 0x8030C54C
        jstepr  %r22, 64, %f27, 0x8030C54C
        jreport %r22, 64, 2, 0x8030C5AC, 1019
        b       F+0x8030D808
        at      0x8030C5D8
        magnitude %f30, 472, 0x8030C6A8
        fmr     %f1, %f27
        call    cosf, 0x8030C600
        lk      %f0, STEP_UP
        cmplwi  %r22, 0
        fmuls   %f30, %f0, %f1
        bne     F+0x8030C620
        assert_call 1102, 0x8030C620
        jstepr  %r22, 56, %f30, 0x8030C620
        jreport %r22, 56, 0, 0x8030C680, 993
        magnitude %f29, 468, 0x8030D808
        fmr     %f1, %f27
        call    sinf, 0x8030C6D0
        lk      %f0, STEP_UP
        cmplwi  %r22, 0
        fmuls   %f27, %f0, %f1
        bne     F+0x8030C6F0
        assert_call 1114, 0x8030C6F0
        jstepr  %r22, 60, %f27, 0x8030C6F0
        jreport %r22, 60, 1, 0x8030C750, 1006
        b       F+0x8030D808

# B held: the scale steps.
        at      0x8030C77C
        bpoll   0, 0x8030C7A8
        andi.   %r0, %r21, 0x200
        beq     F+0x8030D4C8
        lk      %f0, DZ_DIV
        fcmpo   %cr0, %f29, %f0
        bgt     F+0x8030C8C0
        bpoll   0, 0x8030C850
        andi.   %r0, %r21, 8
        beq     F+0x8030CB04
        jcheck  %r22, 1065, 0x8030C8D8
        jstepk  %r22, 44, STEP_UP, 0x8030C8D8
        jcheck  %r22, 1077, 0x8030C954
        jstepk  %r22, 48, STEP_UP, 0x8030C954
        jcheck  %r22, 1089, 0x8030C9D0
        jstepk  %r22, 52, STEP_UP, 0x8030C9D0
        jreport %r22, 44, 3, 0x8030CA34, 875
        bpoll   0, 0x8030CA88
        andi.   %r0, %r21, 8
        beq     F+0x8030D808
        holdoff
        b       F+0x8030D808
        at      0x8030CB04
        lk      %f0, LOW_THRESHOLD
        fcmpo   %cr0, %f29, %f0
        blt     F+0x8030CBAC
        bpoll   0, 0x8030CB3C
        andi.   %r0, %r21, 4
        beq     F+0x8030CDF0
        jcheck  %r22, 1065, 0x8030CBC4
        jstepk  %r22, 44, STEP_DOWN, 0x8030CBC4
        jcheck  %r22, 1077, 0x8030CC40
        jstepk  %r22, 48, STEP_DOWN, 0x8030CC40
        jcheck  %r22, 1089, 0x8030CCBC
        jstepk  %r22, 52, STEP_DOWN, 0x8030CCBC
        jreport %r22, 44, 3, 0x8030CD20, 875
        bpoll   0, 0x8030CD74
        andi.   %r0, %r21, 4
        beq     F+0x8030D808
        holdoff
        b       F+0x8030D808
        at      0x8030CDF0
        lk      %f0, DZ_DIV
        fcmpo   %cr0, %f30, %f0
        bgt     F+0x8030CE98
        bpoll   0, 0x8030CE28
        andi.   %r0, %r21, 2
        beq     F+0x8030D15C
        jcheck  %r23, 1065, 0x8030CEB0
        jstepk  %r23, 44, STEP_UP, 0x8030CEB0
        jcheck  %r23, 1089, 0x8030CF2C
        jstepk  %r23, 52, STEP_UP, 0x8030CF2C
        lwz     %r31, 8(%r22)
        jcheck  %r31, 1065, 0x8030CFAC
        jstepk  %r31, 44, STEP_UP, 0x8030CFAC
        jcheck  %r31, 1089, 0x8030D028
        jstepk  %r31, 52, STEP_UP, 0x8030D028
        jreport %r31, 44, 4, 0x8030D08C, 875
        bpoll   0, 0x8030D0E0
        andi.   %r0, %r21, 2
        beq     F+0x8030D808
        holdoff
        b       F+0x8030D808
        at      0x8030D15C
        lk      %f0, LOW_THRESHOLD
        fcmpo   %cr0, %f30, %f0
        blt     F+0x8030D204
        bpoll   0, 0x8030D194
        andi.   %r0, %r21, 1
        beq     F+0x8030D808
        jcheck  %r23, 1065, 0x8030D21C
        jstepk  %r23, 44, STEP_DOWN, 0x8030D21C
        jcheck  %r23, 1089, 0x8030D298
        jstepk  %r23, 52, STEP_DOWN, 0x8030D298
        lwz     %r31, 8(%r22)
        jcheck  %r31, 1065, 0x8030D318
        jstepk  %r31, 44, STEP_DOWN, 0x8030D318
        jcheck  %r31, 1089, 0x8030D394
        jstepk  %r31, 52, STEP_DOWN, 0x8030D394
        jreport %r31, 44, 4, 0x8030D3F8, 875
        bpoll   0, 0x8030D44C
        andi.   %r0, %r21, 1
        beq     F+0x8030D808
        holdoff
        b       F+0x8030D808

# Neither: the orbit angles from the main stick.
        at      0x8030D4C8
        lbz     %r0, 97(%r27)
        extsb.  %r0, %r0
        bne     F+0x8030D780
        bpoll   0, 0x8030D500
        cmplwi  %r21, 8
        beq     F+0x8030D744
        bpoll   0, 0x8030D59C
        cmplwi  %r21, 4
        beq     F+0x8030D744
        bpoll   0, 0x8030D638
        cmplwi  %r21, 1
        beq     F+0x8030D744
        bpoll   0, 0x8030D6D4
        cmplwi  %r21, 2
        bne     F+0x8030D780
        lwz     %r0, SELECTOR(%r13)
        cmpwi   %r0, 1
        beq     F+0x8030D774
        bge     F+0x8030D760
        cmpwi   %r0, 0
        bge     F+0x8030D76C
        b       F+0x8030D780
        cmpwi   %r0, 3
        bge     F+0x8030D780
        b       F+0x8030D77C
        bl      lbLang_IsSavedLanguageJP
        b       F+0x8030D780
        bl      lbLang_IsSavedLanguageJP
        b       F+0x8030D780
        bl      lbLang_IsSavedLanguageJP
        at      0x8030D780
        lk      %f1, ANGLE_RATE
        lfs     %f0, 28(%r27)
        fnmsubs %f0, %f1, %f30, %f0
        stfs    %f0, 28(%r27)
        lfs     %f0, 24(%r27)
        fnmsubs %f0, %f1, %f29, %f0
        stfs    %f0, 24(%r27)
        lfs     %f1, 24(%r27)
        lk      %f0, PITCH_MIN
        fcmpo   %cr0, %f1, %f0
        bge     F+0x8030D7B0
        stfs    %f0, 24(%r27)
        lfs     %f1, 24(%r27)
        lk      %f0, PITCH_MAX
        fcmpo   %cr0, %f1, %f0
        ble     F+0x8030D7C4
        stfs    %f0, 24(%r27)
        lfs     %f1, 28(%r27)
        lk      %f0, YAW_LOW
        fcmpo   %cr0, %f1, %f0
        bge     F+0x8030D7E0
        lk      %f0, YAW_PERIOD
        fadds   %f0, %f1, %f0
        stfs    %f0, 28(%r27)
        lfs     %f1, 28(%r27)
        lk      %f0, YAW_PERIOD
        fcmpo   %cr0, %f1, %f0
        ble     F+0x8030D7F8
        fsubs   %f0, %f1, %f0
        stfs    %f0, 28(%r27)
        lfs     %f0, 28(%r27)
        stfs    %f0, 24(%r25)
        lfs     %f0, 24(%r27)
        stfs    %f0, 20(%r25)

# The frame tail: the orbit inputs, Start's light sets, the view joints.
        at      0x8030D808
        li      %r3, 0
        lk      %f0, ORBIT_RATE
        mulli   %r4, %r3, 68
        fmuls   %f27, %f0, %f28
        fmuls   %f28, %f0, %f31
        bpoll   8, 0x8030D840, 1
        andi.   %r0, %r21, 0x1000
        beq     F+0x8030D8E4
        li      %r4, 0
        stw     %r4, 88(%r27)
        lwz     %r3, 16(%r25)
        addi    %r0, %r3, 1
        stw     %r0, 16(%r25)
        lwz     %r0, 16(%r25)
        cmpwi   %r0, 6
        bne     F+0x8030D8D4
        stw     %r4, 16(%r25)
        lwz     %r3, 16(%r25)
        call    Toy_80306D70, 0x8030D8DC
        lwz     %r3, 16(%r25)
        call    _Toy_803075E8, 0x8030D8E4
        mr      %r3, %r28
        call    _Toy_80308DC8, 0x8030D8EC

# L or R: a step through the trophy ring.
        bpoll   8, 0x8030D918
        andi.   %r0, %r21, 0x60
        beq     F+0x8030DE9C
        li      %r3, 0
        lwz     %r22, RING(%r13)
        bpoll   8, 0x8030D9B8
        andi.   %r0, %r21, 0x441
        beq     F+0x8030DC2C
        li      %r3, 2
        call    lbAudioAx_80024030, 0x8030DA30
        lha     %r3, 340(%r22)
        subi    %r0, %r3, 1
        sth     %r0, 340(%r22)
        lha     %r0, 340(%r22)
        cmpwi   %r0, 0
        bge     F+0x8030DA7C
        count   0x8030DA48, %r3
        subi    %r0, %r3, 1
        sth     %r0, 340(%r22)
        count   0x8030DA7C, %r0
        cmpwi   %r0, 3
        ble     F+0x8030DC1C
        lha     %r3, 340(%r22)
        subic.  %r0, %r3, 1
        bge     F+0x8030DB64
        count   0x8030DABC, %r4
        lha     %r0, 340(%r22)
        lwz     %r3, 312(%r22)
        add     %r4, %r4, %r0
        lwz     %r5, IDS(%r13)
        subi    %r0, %r4, 1
        lwz     %r21, 0(%r3)
        slwi    %r0, %r0, 1
        lhax    %r24, %r5, %r0
        reload  0x8030DB10, 400, 0x8030DBD4
        at      0x8030DB64
        lwz     %r4, IDS(%r13)
        slwi    %r0, %r3, 1
        lwz     %r3, 312(%r22)
        add     %r4, %r4, %r0
        lha     %r24, -2(%r4)
        lwz     %r21, 0(%r3)
        reload  0x8030DB84, 396, 0x8030DBD4
        at      0x8030DBD4
        lwz     %r3, 316(%r22)
        lwz     %r3, 20(%r3)
        cmplwi  %r3, 0
        beq     F+0x8030DBF4
        call    lbArchive_80016EFC, 0x8030DBE8
        lwz     %r3, 316(%r22)
        li      %r0, 0
        stw     %r0, 20(%r3)
        follow  320, 0
        follow  312, 0
        follow  316, 0
        b       F+0x8030DE5C
        follow  320, 0
        b       F+0x8030DE5C
        at      0x8030DC2C
        li      %r3, 2
        call    lbAudioAx_80024030, 0x8030DC34
        lha     %r3, 340(%r22)
        addi    %r0, %r3, 1
        sth     %r0, 340(%r22)
        count   0x8030DC40, %r3
        lha     %r0, 340(%r22)
        cmpw    %r0, %r3
        blt     F+0x8030DC80
        li      %r0, 0
        sth     %r0, 340(%r22)
        count   0x8030DC80, %r0
        cmpwi   %r0, 3
        ble     F+0x8030DE50
        count   0x8030DCB4, %r3
        lha     %r5, 340(%r22)
        addi    %r0, %r5, 1
        cmpw    %r0, %r3
        blt     F+0x8030DD98
        count   0x8030DCF0, %r4
        lha     %r0, 340(%r22)
        lwz     %r3, 316(%r22)
        subf    %r0, %r4, %r0
        lwz     %r4, IDS(%r13)
        slwi    %r0, %r0, 1
        lwz     %r21, 4(%r3)
        add     %r3, %r4, %r0
        lha     %r24, 2(%r3)
        reload  0x8030DD44, 392, 0x8030DE08
        at      0x8030DD98
        lwz     %r4, IDS(%r13)
        slwi    %r0, %r5, 1
        lwz     %r3, 316(%r22)
        add     %r4, %r4, %r0
        lha     %r24, 2(%r4)
        lwz     %r21, 4(%r3)
        reload  0x8030DDB8, 388, 0x8030DE08
        at      0x8030DE08
        lwz     %r3, 312(%r22)
        lwz     %r3, 20(%r3)
        cmplwi  %r3, 0
        beq     F+0x8030DE28
        call    lbArchive_80016EFC, 0x8030DE1C
        lwz     %r3, 312(%r22)
        li      %r0, 0
        stw     %r0, 20(%r3)
        follow  320, 4
        follow  312, 4
        follow  316, 4
        b       F+0x8030DE5C
        follow  320, 4
        at      0x8030DE5C
        li      %r3, 0
        call    _Toy_80307828, 0x8030DE64
        lk      %f1, ZERO
        fmr     %f2, %f1
        call    _Toy_8030715C, 0x8030DE70
        li      %r0, 2398
        stw     %r0, 88(%r27)
        lwz     %r3, 320(%r22)
        call    Toy_803087F4, 0x8030DE80
        lwz     %r3, 320(%r22)
        lha     %r3, 16(%r3)
        call    _Toy_803084A0, 0x8030DE8C
        lwz     %r4, 320(%r22)
        lwz     %r3, 48(%r26)
        lha     %r4, 16(%r4)
        call    Toy_803083D8, 0x8030DE9C

# Start's view reset and the second controller's view volume nudge.
        bpoll   8, 0x8030DEC8
        andi.   %r0, %r21, 0x1000
        beq     F+0x8030DF40
        li      %r3, 0
        call    _Toy_80307828, 0x8030DF40
        mr      %r3, %r28
        call    TUL_CObjGetTop, 0x8030DF48
        fmr     %f29, %f1
        mr      %r3, %r28
        call    TUL_CObjGetBottom, 0x8030DF54
        fmr     %f30, %f1
        mr      %r3, %r28
        call    TUL_CObjGetRight, 0x8030DF60
        fmr     %f31, %f1
        mr      %r3, %r28
        call    TUL_CObjGetLeft, 0x8030DF6C
        lis     %r3, 0x804C
        fmr     %f4, %f1
        addi    %r3, %r3, 0x20BC
        lwz     %r0, 0x4C(%r3)
        andi.   %r0, %r0, 0x1000
        beq     F+0x8030DFA0
        fmr     %f2, %f30
        fmr     %f1, %f29
        addi    %r3, %r29, 2160
        crset   6
        fmr     %f3, %f31
        call    OSReport, 0x8030DF9C
        b       F+0x8030E0E8
        lwz     %r3, 68(%r3)
        andi.   %r0, %r3, 8
        beq     F+0x8030DFE8
        lk      %f0, EXTENT_STEP
        mr      %r3, %r28
        fadds   %f29, %f29, %f0
        fadds   %f30, %f30, %f0
        fmr     %f1, %f29
        call    TUL_CObjSetTop, 0x8030DFC4
        fmr     %f1, %f30
        mr      %r3, %r28
        call    TUL_CObjSetBottom, 0x8030DFD0
        fmr     %f2, %f30
        fmr     %f1, %f29
        addi    %r3, %r29, 2208
        crset   6
        call    OSReport, 0x8030DFE4
        b       F+0x8030E0E8
        andi.   %r0, %r3, 4
        beq     F+0x8030E02C
        lk      %f0, EXTENT_STEP
        mr      %r3, %r28
        fsubs   %f29, %f29, %f0
        fsubs   %f30, %f30, %f0
        fmr     %f1, %f29
        call    TUL_CObjSetTop, 0x8030E008
        fmr     %f1, %f30
        mr      %r3, %r28
        call    TUL_CObjSetBottom, 0x8030E014
        fmr     %f2, %f30
        fmr     %f1, %f29
        addi    %r3, %r29, 2208
        crset   6
        call    OSReport, 0x8030E028
        b       F+0x8030E0E8
        andi.   %r0, %r3, 1
        beq     F+0x8030E084
        mr      %r3, %r28
        call    TUL_CObjGetRight, 0x8030E03C
        fmr     %f27, %f1
        mr      %r3, %r28
        call    TUL_CObjGetLeft, 0x8030E048
        lk      %f0, EXTENT_STEP
        mr      %r3, %r28
        fsubs   %f27, %f27, %f0
        fsubs   %f28, %f1, %f0
        fmr     %f1, %f27
        call    TUL_CObjSetRight, 0x8030E060
        fmr     %f1, %f28
        mr      %r3, %r28
        call    TUL_CObjSetLeft, 0x8030E06C
        fmr     %f1, %f27
        fmr     %f2, %f28
        addi    %r3, %r29, 2232
        crset   6
        call    OSReport, 0x8030E080
        b       F+0x8030E0E8
        andi.   %r0, %r3, 2
        beq     F+0x8030E0DC
        mr      %r3, %r28
        call    TUL_CObjGetRight, 0x8030E094
        fmr     %f27, %f1
        mr      %r3, %r28
        call    TUL_CObjGetLeft, 0x8030E0A0
        lk      %f0, EXTENT_STEP
        mr      %r3, %r28
        fadds   %f27, %f27, %f0
        fadds   %f28, %f1, %f0
        fmr     %f1, %f27
        call    TUL_CObjSetRight, 0x8030E0B8
        fmr     %f1, %f28
        mr      %r3, %r28
        call    TUL_CObjSetLeft, 0x8030E0C4
        fmr     %f1, %f27
        fmr     %f2, %f28
        addi    %r3, %r29, 2232
        crset   6
        call    OSReport, 0x8030E0D8
        b       F+0x8030E0E8
        fmr     %f1, %f27
        fmr     %f2, %f28
        call    _Toy_8030715C, 0x8030E0E8

        lmw     %r21, 612(%r1)
        lwz     %r0, 700(%r1)
        lfd     %f31, 688(%r1)
        lfd     %f30, 680(%r1)
        lfd     %f29, 672(%r1)
        lfd     %f28, 664(%r1)
        lfd     %f27, 656(%r1)
        addi    %r1, %r1, 696
        mtlr    %r0
        blr
        at      0x8030E110
