# The ordinary trophy viewer's per-frame proc at its guest address, written
# from its blocks; each call sits where its return address says, the space
# up to it filled with nops.
        .text
        .globl  _Toy_80309404
_Toy_80309404:

        .set    FN, 0x80309404
        .set    VIEWER, -18488          # _Toy_sbss_804D6E68
        .set    TOGGLE, -18504          # _Toy_sbss_804D6E58
        .set    TOP, -18464             # _Toy_sbss_804D6E80 .. E8C
        .set    BOTTOM, -18460
        .set    RIGHT, -18456
        .set    LEFT, -18452
        .set    DIST_STEP, -18448
        .set    PITCH_STEP, -18444
        .set    LIGHTS, -18380          # Toy_sbss_804D6ED4
        .set    SCENE, -18376           # Toy_sbss_804D6ED8
        .set    IDS, -18372             # Toy_sbss_804D6EDC
        .set    RING, -18368            # Toy_sbss_804D6EE0
        .set    RUNNING, -15976         # TUL_GObj_CurrentInvokedProc
        .set    BIAS, -7440
        .set    Z, -7432
        .set    T, -7428
        .set    ON, -7424
        .set    HOME, -7404
        .set    STEP_T, -7392
        .set    U, -7364
        .set    STEPS, -7308
        .set    L, -7240
        .set    V, -7236
        .set    SPIN_IDLE, -7232
        .set    SPIN_STEP, -7228
        .set    TURN_LOW, -7224
        .set    PERIOD, -7220
        .set    IDLE_LIMIT, -7216
        .set    HEIGHT, -7212
        .set    PAN_BACK, -7208
        .set    PAN, -7204
        .set    ZOOM, -7200
        .set    ZOOM_X, -7196
        .set    DMIN, -7192
        .set    DMAX, -7188
        .set    ORBIT, -7184
        .set    TILT_MIN, -7180
        .set    TILT_MAX, -7176
        .set    BIAS_U, -7168

        .macro  call target, lr
        .if     ((\lr) - 4 - FN - (. - _Toy_80309404)) > 0
        .rept   ((\lr) - 4 - FN - (. - _Toy_80309404)) / 4
        nop
        .endr
        .endif
        .if     (. - _Toy_80309404) != ((\lr) - 4 - FN)
        .error  "call site misplaced: \lr"
        .endif
        bl      \target
        .endm

# A four-port button poll from its port-0 block: word \w into r\reg, the
# hits' calls returning to \s + 0x28, 0x4C, 0x70 and the test \s + 0x94.
        .macro  poll s, w, reg
        lis     %r3, 0x804C
        li      %r4, 0
        addi    %r3, %r3, 0x20BC
        mr      %r0, %r3
        lwz     %r\reg, \w(%r3)
        cmplwi  %r\reg, 0
        beq     .Lm1\@
        li      %r3, 0
        call    gm_801677E8, \s + 0x28
        b       .Lm4\@
.Lm1\@:      li      %r4, 68
        add     %r3, %r0, %r4
        lwz     %r\reg, \w(%r3)
        cmplwi  %r\reg, 0
        beq     .Lm2\@
        li      %r3, 1
        call    gm_801677E8, \s + 0x4C
        b       .Lm4\@
.Lm2\@:      li      %r4, 136
        add     %r3, %r0, %r4
        lwz     %r\reg, \w(%r3)
        cmplwi  %r\reg, 0
        beq     .Lm3\@
        li      %r3, 2
        call    gm_801677E8, \s + 0x70
        b       .Lm4\@
.Lm3\@:      li      %r4, 204
        add     %r3, %r0, %r4
        lwz     %r\reg, \w(%r3)
        cmplwi  %r\reg, 0
        beq     .Lm4\@
        li      %r3, 3
        call    gm_801677E8, \s + 0x94
.Lm4\@:
        .endm

# The store choice's count: D (sign-extended) into r\d.
        .macro  count a, d
        call    gm_IsCurrently1PMode, \a + 4
        cmpwi   %r3, 0
        bne     .Lm1\@
        call    gm_GetCurrentGameMode, \a + 0x10
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     .Lm2\@
.Lm1\@:      lha     %r\d, 1004(%r31)
        b       .Lm3\@
.Lm2\@:      call    gmMainLib_GetTrophyCount, \a + 0x28
        lha     %r\d, 0(%r3)
.Lm3\@:
        .endm

# The same with the call of gm_IsCurrently1PMode already made.
        .macro  count_rest a, d
        cmpwi   %r3, 0
        bne     .Lm1\@
        call    gm_GetCurrentGameMode, \a + 0x10
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     .Lm2\@
.Lm1\@:      lha     %r\d, 1004(%r31)
        b       .Lm3\@
.Lm2\@:      call    gmMainLib_GetTrophyCount, \a + 0x28
        lha     %r\d, 0(%r3)
.Lm3\@:
        .endm

# The state halfwords' address into r3, the first call already made.
        .macro  states_rest a
        cmpwi   %r3, 0
        bne     .Lm1\@
        call    gm_GetCurrentGameMode, \a + 0x10
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     .Lm2\@
.Lm1\@:      addi    %r3, %r31, 414
        b       .Lm3\@
.Lm2\@:      call    gmMainLib_GetTrophyFlags, \a + 0x28
.Lm3\@:
        .endm

# One port step of a stick group: the value into f\v, its magnitude into
# f\m, the reference into f\z; a hit ends the group at \end, after a call
# of gm_801677E8 returning to \lr when \lr is not 0.
        .macro  stick_port p, axis, v, m, z, end, lr
        .if     \p == 0
        lis     %r3, 0x804C
        addi    %r3, %r3, 0x20BC
        li      %r4, 0
        .else
        addi    %r3, %r3, 68
        li      %r4, 68 * \p
        .endif
        lfs     %f\v, \axis(%r3)
        lfs     %f\z, Z(%r2)
        .if     \p == 0
        lfs     %f0, T(%r2)
        .endif
        fcmpu   %cr0, %f\v, %f\z
        bge     .Lm1\@
        fneg    %f\m, %f\v
        b       .Lm2\@
.Lm1\@:      fmr     %f\m, %f\v
.Lm2\@:      fcmpu   %cr0, %f\m, %f0
        .if     \lr == 0
        bgt     \end
        .else
        ble     .Lm3\@
        li      %r3, \p
        call    gm_801677E8, \lr
        .if     \p < 3
        b       \end
        .endif
.Lm3\@:
        .endif
        .endm

# The dead zone of the field \d.
        .macro  dead_zone d, zero_reg
        lfs     %f4, \d(%r27)
        lfs     %f0, L(%r2)
        fcmpu   %cr0, %f4, %f0
        ble     .Lm1\@
        lfs     %f0, U(%r2)
        fcmpu   %cr0, %f4, %f0
        bge     .Lm1\@
        .if     \zero_reg == 0
        lfs     %f0, Z(%r2)
        .endif
        stfs    %f\zero_reg, \d(%r27)
        b       .Lm4\@
.Lm1\@:      lfs     %f0, Z(%r2)
        fcmpu   %cr0, %f4, %f0
        ble     .Lm2\@
        li      %r0, 1
        b       .Lm3\@
.Lm2\@:      li      %r0, -1
.Lm3\@:      xoris   %r0, %r0, 0x8000
        stw     %r0, 532(%r1)
        lfd     %f2, BIAS(%r2)
        lfs     %f3, U(%r2)
        lis     %r0, 0x4330
        stw     %r0, 528(%r1)
        lfs     %f0, V(%r2)
        lfd     %f1, 528(%r1)
        fsubs   %f1, %f1, %f2
        fnmsubs %f1, %f3, %f1, %f4
        fdivs   %f0, %f1, %f0
        stfs    %f0, \d(%r27)
.Lm4\@:
        .endm

# The prologue and the eye's distance.
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -616(%r1)
        stfd    %f31, 608(%r1)
        addi    %r4, %r1, 444
        stfd    %f30, 600(%r1)
        stfd    %f29, 592(%r1)
        stfd    %f28, 584(%r1)
        stfd    %f27, 576(%r1)
        stmw    %r22, 536(%r1)
        mr      %r25, %r3
        lfs     %f30, Z(%r2)
        lwz     %r29, 40(%r3)
        lis     %r3, 0x804A
        fmr     %f29, %f30
        addi    %r31, %r3, 0x26B8
        fmr     %f28, %f30
        lwz     %r28, SCENE(%r13)
        mr      %r3, %r29
        lwz     %r27, VIEWER(%r13)
        addi    %r26, %r31, 1008
        lwz     %r30, LIGHTS(%r13)
        call    TUL_CObjGetEyePosition, 0x80309460
        addi    %r3, %r1, 444
        li      %r4, 0
        call    _Toy_80309338, 0x8030946C

# The sticks: main x (no port change), main y, second x, second y.
        fmr     %f31, %f1
        stick_port 0, 32, 1, 3, 2, g1_end, 0
        stick_port 1, 32, 1, 3, 2, g1_end, 0
        stick_port 2, 32, 1, 3, 2, g1_end, 0
        stick_port 3, 32, 1, 3, 2, g1_end, 0
g1_end:
        stfs    %f1, 48(%r27)
        stick_port 0, 36, 27, 2, 1, g2_end, 0x80309574
        stick_port 1, 36, 27, 2, 1, g2_end, 0x803095AC
        stick_port 2, 36, 27, 2, 1, g2_end, 0x803095E4
        stick_port 3, 36, 27, 2, 1, g2_end, 0x8030961C
g2_end:
        stfs    %f27, 52(%r27)
        lfs     %f0, Z(%r2)
        stfs    %f0, 84(%r27)
        stfs    %f0, 80(%r27)
        # Z from f30, set in the prologue: a hit's call may leave anything in f1.
        dead_zone 48, 30
        dead_zone 52, 0
        stick_port 0, 40, 27, 2, 1, g3_end, 0x8030974C
        stick_port 1, 40, 27, 2, 1, g3_end, 0x80309784
        stick_port 2, 40, 27, 2, 1, g3_end, 0x803097BC
        stick_port 3, 40, 27, 2, 1, g3_end, 0x803097F4
g3_end:
        stfs    %f27, 64(%r27)
        stick_port 0, 44, 27, 2, 1, g4_end, 0x8030983C
        stick_port 1, 44, 27, 2, 1, g4_end, 0x80309874
        stick_port 2, 44, 27, 2, 1, g4_end, 0x803098AC
        stick_port 3, 44, 27, 2, 1, g4_end, 0x803098E4
g4_end:
        stfs    %f27, 68(%r27)
        dead_zone 64, 0
        dead_zone 68, 0

# The hold-off.
        lbz     %r3, 96(%r27)
        extsb.  %r0, %r3
        beq     exit_command
        addi    %r0, %r3, -1
        stb     %r0, 96(%r27)
        lfs     %f1, Z(%r2)
        fmr     %f2, %f1
        call    _Toy_8030715C, 0x803099E8
        b       epilogue

# The exit command.
exit_command:
        call    mn_8022F218, 0x803099F0
        cmpwi   %r3, 0
        beq     dispatch
        li      %r3, 0
        call    lbAudioAx_80024030, 0x80309A00
        lwz     %r3, RUNNING(%r13)
        call    TUL_GObjProc_RemoveProc, 0x80309A08
        li      %r3, 1
        call    Toy_80310660, 0x80309A10
        mr      %r3, %r25
        call    TUL_GObj_80390CD4, 0x80309A18
        call    mn_8022F268, 0x80309A1C
        li      %r0, 1
        stb     %r0, 408(%r31)
        b       epilogue

dispatch:
        lbz     %r0, 97(%r27)
        extsb   %r0, %r0
        cmpwi   %r0, 2
        beq     free_view
        bgt     above_two
        cmpwi   %r0, 0
        beq     browsing
        bgt     transition
        b       gate
above_two:
        cmpwi   %r0, 4
        blt     transition
        b       gate

# Browsing.
browsing:
        poll    0x80309A58, 8, 24
        rlwinm. %r0, %r24, 0, 22, 22
        beq     1f
        li      %r3, 0
        call    lbAudioAx_80024030, 0x80309AFC
        li      %r3, 1
        call    Toy_80310660, 0x80309B04
        mr      %r3, %r25
        call    TUL_GObj_80390CD4, 0x80309B0C
        call    tyList_803147C4, 0x80309B10
        b       epilogue
1:      call    gm_IsCurrently1PMode, 0x80309B18
        cmpwi   %r3, 0
        bne     1f
        call    gm_GetCurrentGameMode, 0x80309B24
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     2f
1:      lhz     %r0, 1004(%r31)
        b       3f
2:      call    gmMainLib_GetTrophyCount, 0x80309B3C
        lhz     %r0, 0(%r3)
3:      cmplwi  %r0, 0
        beq     epilogue
        lfs     %f1, 64(%r27)
        lfs     %f0, 68(%r27)
        fadds   %f1, %f1, %f0
        lfs     %f0, Z(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     idle_reset
        poll    0x80309B60, 8, 24
        andi.   %r0, %r24, 0x000F
        beq     idle_count
idle_reset:
        li      %r0, 0
        stw     %r0, 88(%r27)
        b       one_trophy
idle_count:
        lwz     %r3, 88(%r27)
        lis     %r0, 0x4330
        xoris   %r3, %r3, 0x8000
        stw     %r3, 532(%r1)
        stw     %r0, 528(%r1)
        lfd     %f2, BIAS(%r2)
        lfd     %f1, 528(%r1)
        fsubs   %f1, %f1, %f2
        lfs     %f0, SPIN_IDLE(%r2)
        fcmpu   %cr0, %f1, %f0
        ble     4f
        lfs     %f1, 36(%r27)
        lfs     %f0, SPIN_STEP(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 36(%r27)
        lfs     %f1, 36(%r27)
        lfs     %f0, ON(%r2)
        fcmpu   %cr0, %f1, %f0
        ble     1f
        stfs    %f0, 36(%r27)
1:      lfs     %f1, 28(%r27)
        lfs     %f0, 36(%r27)
        fadds   %f0, %f1, %f0
        stfs    %f0, 28(%r27)
        lfs     %f1, 28(%r27)
        lfs     %f0, TURN_LOW(%r2)
        fcmpu   %cr0, %f1, %f0
        bge     2f
        lfs     %f0, PERIOD(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 28(%r27)
2:      lfs     %f1, 28(%r27)
        lfs     %f0, PERIOD(%r2)
        fcmpu   %cr0, %f1, %f0
        ble     3f
        fsubs   %f0, %f1, %f0
        stfs    %f0, 28(%r27)
3:      lfs     %f0, 28(%r27)
        stfs    %f0, 24(%r30)
4:      lwz     %r3, 88(%r27)
        addi    %r0, %r3, 1
        stw     %r0, 88(%r27)
one_trophy:
        call    gm_IsCurrently1PMode, 0x80309CB4
        cmpwi   %r3, 0
        bne     1f
        call    gm_GetCurrentGameMode, 0x80309CC0
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     2f
1:      lhz     %r0, 1004(%r31)
        b       3f
2:      call    gmMainLib_GetTrophyCount, 0x80309CD8
        lhz     %r0, 0(%r3)
3:      cmplwi  %r0, 1
        bne     4f
        lfs     %f1, 48(%r27)
        lfs     %f0, 52(%r27)
        fadds   %f1, %f1, %f0
        lfs     %f0, Z(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     4f
        stfs    %f0, 52(%r27)
        stfs    %f0, 48(%r27)
4:      poll    0x80309D04, 8, 24
        andi.   %r0, %r24, 0x0D00
        beq     browse_on
        li      %r3, 1
        call    lbAudioAx_80024030, 0x80309DA8
        mr      %r3, %r29
        call    TUL_CObjGetTop, 0x80309DB0
        stfs    %f1, TOP(%r13)
        mr      %r3, %r29
        call    TUL_CObjGetBottom, 0x80309DBC
        stfs    %f1, BOTTOM(%r13)
        mr      %r3, %r29
        call    TUL_CObjGetRight, 0x80309DC8
        stfs    %f1, RIGHT(%r13)
        mr      %r3, %r29
        call    TUL_CObjGetLeft, 0x80309DD4
        stfs    %f1, LEFT(%r13)
        lis     %r4, 0x0048
        li      %r5, 0
        stw     %r5, 92(%r27)
        li      %r0, 1
        lwz     %r3, 0(%r27)
        stw     %r5, 36(%r3)
        stw     %r4, 32(%r3)
        lwz     %r3, 4(%r27)
        stw     %r5, 36(%r3)
        stw     %r5, 32(%r3)
        lwz     %r3, 12(%r27)
        stw     %r5, 36(%r3)
        stw     %r5, 32(%r3)
        stb     %r0, 97(%r27)
        lfs     %f1, Z(%r2)
        fmr     %f2, %f1
        call    _Toy_8030715C, 0x80309E1C
        b       epilogue
browse_on:
        lfs     %f28, ON(%r2)
        b       gate
transition:
        mr      %r3, %r29
        call    _Toy_80308F04, 0x80309E30
        lfs     %f28, Z(%r2)
        b       gate

# Free viewing: the display toggle.
free_view:
        poll    0x80309E38, 8, 24
        rlwinm. %r0, %r24, 0, 23, 23
        beq     home_poll
        lwz     %r3, TOGGLE(%r13)
        xori    %r0, %r3, 1
        stw     %r0, TOGGLE(%r13)
        lwz     %r0, TOGGLE(%r13)
        cmplwi  %r0, 0
        li      %r0, 9
        bne     1f
        li      %r0, 8
1:      lwz     %r3, SCENE(%r13)
        lwz     %r3, 12(%r3)
        lwz     %r3, 40(%r3)
        b       3f
2:      stw     %r0, 64(%r3)
        lwz     %r3, 4(%r3)
3:      cmplwi  %r3, 0
        bne     2b

# B or the idle limit: the way home.
home_poll:
        poll    0x80309F38, 8, 24
        rlwinm. %r0, %r24, 0, 22, 22
        bne     home
        lwz     %r3, 92(%r27)
        lis     %r0, 0x4330
        xoris   %r3, %r3, 0x8000
        stw     %r3, 532(%r1)
        stw     %r0, 528(%r1)
        lfd     %f2, BIAS(%r2)
        lfd     %f1, 528(%r1)
        fsubs   %f1, %f1, %f2
        lfs     %f0, IDLE_LIMIT(%r2)
        fcmpu   %cr0, %f1, %f0
        ble     idle_poll
home:
        li      %r3, 0
        call    lbAudioAx_80024030, 0x8030A008
        mr      %r3, %r29
        call    TUL_CObjGetTop, 0x8030A010
        stfs    %f1, TOP(%r13)
        mr      %r3, %r29
        call    TUL_CObjGetBottom, 0x8030A01C
        stfs    %f1, BOTTOM(%r13)
        mr      %r3, %r29
        call    TUL_CObjGetRight, 0x8030A028
        stfs    %f1, RIGHT(%r13)
        mr      %r3, %r29
        call    TUL_CObjGetLeft, 0x8030A034
        stfs    %f1, LEFT(%r13)
        lis     %r5, 0x5048
        li      %r4, 0
        lwz     %r3, 0(%r27)
        lis     %r0, 0x8000
        stw     %r4, 36(%r3)
        stw     %r5, 32(%r3)
        lwz     %r3, 4(%r27)
        stw     %r4, 36(%r3)
        stw     %r0, 32(%r3)
        lis     %r0, 0x4000
        lwz     %r3, 12(%r27)
        stw     %r4, 36(%r3)
        stw     %r0, 32(%r3)
        li      %r0, 9
        lwz     %r3, SCENE(%r13)
        lwz     %r3, 12(%r3)
        lwz     %r3, 40(%r3)
        b       2f
1:      stw     %r0, 64(%r3)
        lwz     %r3, 4(%r3)
2:      cmplwi  %r3, 0
        bne     1b
        li      %r0, 0
        stw     %r0, 92(%r27)
        lis     %r5, _Toy_803B88E0@ha
        addi    %r5, %r5, _Toy_803B88E0@l
        lwz     %r0, 0(%r5)
        stw     %r0, 488(%r1)
        lwz     %r0, 4(%r5)
        stw     %r0, 492(%r1)
        lwz     %r0, 8(%r5)
        stw     %r0, 496(%r1)
        addi    %r5, %r5, 12
        lwz     %r0, 0(%r5)
        stw     %r0, 476(%r1)
        lwz     %r0, 4(%r5)
        stw     %r0, 480(%r1)
        lwz     %r0, 8(%r5)
        stw     %r0, 484(%r1)
        mr      %r3, %r29
        addi    %r4, %r1, 500
        call    TUL_CObjGetEyePosition, 0x8030A0E4
        lfs     %f0, HEIGHT(%r2)
        stfs    %f0, 492(%r1)
        mr      %r3, %r29
        addi    %r4, %r1, 476
        call    TUL_CObjGetInterest, 0x8030A0F8
        lfs     %f2, STEPS(%r2)
        lfs     %f1, 488(%r1)
        lfs     %f0, 476(%r1)
        fsubs   %f0, %f1, %f0
        fdivs   %f0, %f0, %f2
        stfs    %f0, 0(%r31)
        lfs     %f1, 492(%r1)
        lfs     %f0, 480(%r1)
        fsubs   %f0, %f1, %f0
        fdivs   %f0, %f0, %f2
        stfs    %f0, 4(%r31)
        lfs     %f1, 496(%r1)
        lfs     %f0, 484(%r1)
        fsubs   %f0, %f1, %f0
        fdivs   %f0, %f0, %f2
        stfs    %f0, 8(%r31)
        lfs     %f1, 32(%r27)
        lfs     %f0, HOME(%r2)
        fsubs   %f0, %f1, %f0
        fdivs   %f0, %f0, %f2
        stfs    %f0, DIST_STEP(%r13)
        lfs     %f0, 24(%r27)
        fdivs   %f0, %f0, %f2
        stfs    %f0, PITCH_STEP(%r13)
        li      %r0, 3
        stb     %r0, 97(%r27)

# The idle timer.
idle_poll:
        poll    0x8030A160, 8, 24
        stw     %r24, 532(%r1)
        lis     %r0, 0x4330
        stw     %r0, 528(%r1)
        lfs     %f1, 48(%r27)
        lfs     %f0, 52(%r27)
        fadds   %f0, %f1, %f0
        lfs     %f1, 64(%r27)
        fadds   %f0, %f1, %f0
        lfs     %f1, 68(%r27)
        fadds   %f0, %f1, %f0
        lfd     %f2, 528(%r1)
        lfd     %f1, BIAS_U(%r2)
        fsubs   %f1, %f2, %f1
        fadds   %f0, %f0, %f1
        lfs     %f1, Z(%r2)
        fcmpu   %cr0, %f0, %f1
        bne     1f
        lwz     %r3, 92(%r27)
        addi    %r0, %r3, 1
        stw     %r0, 92(%r27)
        b       2f
1:      li      %r0, 0
        stw     %r0, 92(%r27)
2:

# The d-pad pans.
        .macro  pan s, bit, rate, field
        poll    \s, 0, 24
        andi.   %r0, %r24, \bit
        beq     .Lm1\@
        lfs     %f1, HOME(%r2)
        lfs     %f0, \rate(%r2)
        fdivs   %f1, %f31, %f1
        fmuls   %f0, %f0, %f1
        stfs    %f0, \field(%r27)
.Lm1\@:
        .endm
        pan     0x8030A250, 1, PAN_BACK, 80
        pan     0x8030A300, 2, PAN, 80
        pan     0x8030A3B0, 8, PAN, 84
        pan     0x8030A460, 4, PAN_BACK, 84

# With A held the main stick pans: \below 1 for the negative side.
        .macro  stick_pan s, stick, field, below
        poll    \s, 0, 24
        andi.   %r0, %r24, 0x0100
        beq     .Lm1\@
        lfs     %f1, \stick(%r27)
        lfs     %f0, Z(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     .Lm1\@
        fcmpu   %cr0, %f1, %f0
        .if     \below
        bge     .Lm1\@
        .else
        ble     .Lm1\@
        .endif
        lfs     %f0, PAN(%r2)
        lfs     %f2, HOME(%r2)
        fmuls   %f0, %f0, %f1
        fdivs   %f1, %f31, %f2
        fmuls   %f0, %f0, %f1
        stfs    %f0, \field(%r27)
.Lm1\@:
        .endm
        stick_pan 0x8030A510, 48, 80, 1
        stick_pan 0x8030A5DC, 48, 80, 0
        stick_pan 0x8030A6A8, 52, 84, 0
        stick_pan 0x8030A774, 52, 84, 1

# The moving flag and the pan marker.
        lfs     %f1, 80(%r27)
        lfs     %f0, Z(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lfs     %f1, 84(%r27)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        poll    0x8030A85C, 0, 24
        andi.   %r0, %r24, 0x0100
        beq     2f
1:      li      %r3, 0
        call    _Toy_803102C4, 0x8030A900
        b       3f
2:      li      %r3, 1
        call    _Toy_803102C4, 0x8030A90C
3:      lfs     %f1, 80(%r27)
        lfs     %f0, Z(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     4f
        lfs     %f1, 84(%r27)
        fcmpu   %cr0, %f1, %f0
        beq     5f
4:      lfs     %f29, ON(%r2)
5:

# The zoom and the limits.
        lfs     %f0, Z(%r2)
        fcmpu   %cr0, %f29, %f0
        bne     zoom_done
        poll    0x8030A938, 0, 24
        andi.   %r0, %r24, 0x0800
        beq     1f
        lfs     %f1, ZOOM(%r2)
        lfs     %f0, 32(%r27)
        fnmsubs %f0, %f1, %f31, %f0
        stfs    %f0, 32(%r27)
        lfs     %f30, ON(%r2)
        b       limits
1:      poll    0x8030A9EC, 0, 24
        andi.   %r0, %r24, 0x0400
        beq     2f
        lfs     %f1, ZOOM_X(%r2)
        lfs     %f0, 32(%r27)
        fnmsubs %f0, %f1, %f31, %f0
        stfs    %f0, 32(%r27)
        lfs     %f30, ON(%r2)
        b       limits
2:      lfs     %f1, 52(%r27)
        lfs     %f0, Z(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     limits
        lfs     %f0, ZOOM(%r2)
        lfs     %f2, 32(%r27)
        fmuls   %f0, %f0, %f1
        fnmsubs %f0, %f31, %f0, %f2
        stfs    %f0, 32(%r27)
        lfs     %f30, ON(%r2)
limits:
        lfs     %f1, 32(%r27)
        lfs     %f0, DMIN(%r2)
        fcmpu   %cr0, %f1, %f0
        bge     1f
        stfs    %f0, 32(%r27)
1:      lfs     %f1, 32(%r27)
        lfs     %f0, DMAX(%r2)
        fcmpu   %cr0, %f1, %f0
        ble     zoom_done
        stfs    %f0, 32(%r27)
zoom_done:
        lfs     %f28, ON(%r2)

# The gate.
gate:
        lfs     %f0, Z(%r2)
        fcmpu   %cr0, %f28, %f0
        beq     frame_end

# The orbit.
        lfs     %f2, ORBIT(%r2)
        lfs     %f1, 64(%r27)
        lfs     %f0, 28(%r27)
        fnmsubs %f0, %f2, %f1, %f0
        stfs    %f0, 28(%r27)
        lfs     %f1, 68(%r27)
        lfs     %f0, 24(%r27)
        fnmsubs %f0, %f2, %f1, %f0
        stfs    %f0, 24(%r27)
        lfs     %f1, 24(%r27)
        lfs     %f0, TILT_MIN(%r2)
        fcmpu   %cr0, %f1, %f0
        bge     1f
        stfs    %f0, 24(%r27)
1:      lfs     %f1, 24(%r27)
        lfs     %f0, TILT_MAX(%r2)
        fcmpu   %cr0, %f1, %f0
        ble     2f
        stfs    %f0, 24(%r27)
2:      lfs     %f1, 28(%r27)
        lfs     %f0, TURN_LOW(%r2)
        fcmpu   %cr0, %f1, %f0
        bge     3f
        lfs     %f0, PERIOD(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 28(%r27)
3:      lfs     %f1, 28(%r27)
        lfs     %f0, PERIOD(%r2)
        fcmpu   %cr0, %f1, %f0
        ble     4f
        fsubs   %f0, %f1, %f0
        stfs    %f0, 28(%r27)
4:      lfs     %f0, 28(%r27)
        stfs    %f0, 24(%r30)
        lfs     %f0, 24(%r27)
        stfs    %f0, 20(%r30)
        lfs     %f2, 64(%r27)
        lfs     %f1, 68(%r27)
        lfs     %f0, Z(%r2)
        fadds   %f1, %f2, %f1
        fcmpu   %cr0, %f1, %f0
        beq     5f
        stfs    %f0, 36(%r27)
5:      lfs     %f0, Z(%r2)
        fcmpu   %cr0, %f29, %f0
        bne     light_poll
        fcmpu   %cr0, %f30, %f0
        bne     light_poll

# The switch decision.
        count   0x8030ABC0, 0
        cmpwi   %r0, 1
        ble     light_poll
        lfs     %f1, 48(%r27)
        lfs     %f0, Z(%r2)
        fcmpu   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      lfs     %f0, STEP_T(%r2)
        fcmpu   %cr0, %f1, %f0
        bgt     direction
        poll    0x8030AC14, 8, 24
        andi.   %r0, %r24, 0x0060
        beq     light_poll
direction:
        lfs     %f1, 48(%r27)
        lfs     %f0, Z(%r2)
        lwz     %r25, RING(%r13)
        fcmpu   %cr0, %f1, %f0
        blt     previous
        poll    0x8030ACC4, 8, 24
        andi.   %r0, %r24, 0x0441
        beq     positive

# The previous trophy.
previous:
        li      %r3, 2
        call    lbAudioAx_80024030, 0x8030AD68
        lha     %r3, 340(%r25)
        addi    %r0, %r3, -1
        sth     %r0, 340(%r25)
        lha     %r0, 340(%r25)
        cmpwi   %r0, 0
        bge     1f
        count   0x8030AD80, 3
        addi    %r0, %r3, -1
        sth     %r0, 340(%r25)
1:      count   0x8030ADB4, 0
        cmpwi   %r0, 3
        ble     prev_small
        lha     %r3, 340(%r25)
        addic.  %r0, %r3, -1
        bge     prev_inner
        count   0x8030ADF4, 4
        lwz     %r6, 312(%r25)
        lha     %r0, 340(%r25)
        add     %r0, %r4, %r0
        lwz     %r5, IDS(%r13)
        slwi    %r0, %r0, 1
        add     %r5, %r5, %r0
        lha     %r22, -2(%r5)
        lwz     %r23, 0(%r6)
        mr      %r3, %r22
        call    Toy_8030813C, 0x8030AE48

# A node reloaded with the file record in r3.
        .macro  reload node, id, slot, release_lr, load_lr, next
        mr      %r24, %r3
        lwz     %r0, 20(%r\node)
        cmplwi  %r0, 0
        beq     .Lm1\@
        mr      %r3, %r0
        call    lbArchive_80016EFC, \release_lr
        li      %r0, 0
        stw     %r0, 20(%r\node)
.Lm1\@:      addi    %r3, %r24, 4
        stw     %r3, 8(%r\node)
        addi    %r0, %r24, 36
        stw     %r0, 12(%r\node)
        sth     %r\id, 16(%r\node)
        lwz     %r3, 8(%r\node)
        addi    %r4, %r1, \slot
        lwz     %r5, 12(%r\node)
        li      %r6, 0
        crclr   6
        call    lbArchive_LoadSymbols, \load_lr
        stw     %r3, 20(%r\node)
        .ifnb   \next
        b       \next
        .endif
        .endm
        reload  23, 22, 312, 0x8030AE60, 0x8030AE94, prev_release
prev_inner:
        lwz     %r4, IDS(%r13)
        slwi    %r0, %r3, 1
        add     %r4, %r4, %r0
        lwz     %r5, 312(%r25)
        lha     %r23, -2(%r4)
        lwz     %r22, 0(%r5)
        mr      %r3, %r23
        call    Toy_8030813C, 0x8030AEBC
        reload  22, 23, 308, 0x8030AED4, 0x8030AF08
prev_release:
        lwz     %r3, 316(%r25)
        lwz     %r3, 20(%r3)
        cmplwi  %r3, 0
        beq     1f
        call    lbArchive_80016EFC, 0x8030AF20
        li      %r0, 0
        lwz     %r3, 316(%r25)
        stw     %r0, 20(%r3)
1:      lwz     %r3, 320(%r25)
        lwz     %r0, 0(%r3)
        stw     %r0, 320(%r25)
        lwz     %r3, 312(%r25)
        lwz     %r0, 0(%r3)
        stw     %r0, 312(%r25)
        lwz     %r3, 316(%r25)
        lwz     %r0, 0(%r3)
        stw     %r0, 316(%r25)
        b       show
prev_small:
        lwz     %r3, 320(%r25)
        lwz     %r0, 0(%r3)
        stw     %r0, 320(%r25)
        b       show

positive:
        lfs     %f1, 48(%r27)
        lfs     %f0, Z(%r2)
        fcmpu   %cr0, %f1, %f0
        bgt     next
        poll    0x8030AF74, 8, 22
        andi.   %r0, %r22, 0x0822
        beq     show

# The next trophy.
next:
        li      %r3, 2
        call    lbAudioAx_80024030, 0x8030B018
        lha     %r3, 340(%r25)
        addi    %r0, %r3, 1
        sth     %r0, 340(%r25)
        count   0x8030B024, 3
        lha     %r0, 340(%r25)
        cmpw    %r0, %r3
        blt     1f
        li      %r0, 0
        sth     %r0, 340(%r25)
1:      count   0x8030B064, 0
        cmpwi   %r0, 3
        ble     next_small
        count   0x8030B098, 3
        lha     %r5, 340(%r25)
        addi    %r0, %r5, 1
        cmpw    %r0, %r3
        blt     next_inner
        count   0x8030B0D4, 4
        lha     %r5, 340(%r25)
        subf    %r0, %r4, %r5
        lwz     %r3, IDS(%r13)
        slwi    %r0, %r0, 1
        add     %r3, %r3, %r0
        lwz     %r4, 316(%r25)
        lha     %r23, 2(%r3)
        lwz     %r22, 4(%r4)
        mr      %r3, %r23
        call    Toy_8030813C, 0x8030B128
        reload  22, 23, 300, 0x8030B140, 0x8030B174, next_release
next_inner:
        lwz     %r3, IDS(%r13)
        slwi    %r0, %r5, 1
        add     %r3, %r3, %r0
        lwz     %r4, 316(%r25)
        lha     %r23, 2(%r3)
        lwz     %r22, 4(%r4)
        mr      %r3, %r23
        call    Toy_8030813C, 0x8030B19C
        reload  22, 23, 296, 0x8030B1B4, 0x8030B1E8
next_release:
        lwz     %r3, 312(%r25)
        lwz     %r3, 20(%r3)
        cmplwi  %r3, 0
        beq     1f
        call    lbArchive_80016EFC, 0x8030B200
        li      %r0, 0
        lwz     %r3, 312(%r25)
        stw     %r0, 20(%r3)
1:      lwz     %r3, 320(%r25)
        lwz     %r0, 4(%r3)
        stw     %r0, 320(%r25)
        lwz     %r3, 312(%r25)
        lwz     %r0, 4(%r3)
        stw     %r0, 312(%r25)
        lwz     %r3, 316(%r25)
        lwz     %r0, 4(%r3)
        stw     %r0, 316(%r25)
        b       show
next_small:
        lwz     %r3, 320(%r25)
        lwz     %r0, 4(%r3)
        stw     %r0, 320(%r25)

# The current trophy shown.
show:
        li      %r3, 0
        call    _Toy_80307828, 0x8030B248
        lfs     %f1, Z(%r2)
        fmr     %f2, %f1
        call    _Toy_8030715C, 0x8030B254
        li      %r0, 2398
        stw     %r0, 88(%r27)
        lwz     %r3, 320(%r25)
        call    Toy_803087F4, 0x8030B264
        lha     %r0, 340(%r25)
        lwz     %r3, IDS(%r13)
        slwi    %r0, %r0, 1
        lhax    %r22, %r3, %r0
        call    gm_IsCurrently1PMode, 0x8030B278
        states_rest 0x8030B274
        slwi    %r0, %r22, 1
        lhzx    %r0, %r3, %r0
        rlwinm. %r0, %r0, 0, 16, 16
        beq     1f
        lha     %r0, 340(%r25)
        lwz     %r3, IDS(%r13)
        slwi    %r0, %r0, 1
        lhax    %r22, %r3, %r0
        call    gm_IsCurrently1PMode, 0x8030B2C0
        states_rest 0x8030B2BC
        slwi    %r0, %r22, 1
        add     %r3, %r3, %r0
        lhz     %r0, 0(%r3)
        xori    %r0, %r0, 0x8000
        sth     %r0, 0(%r3)
1:      lwz     %r3, 320(%r25)
        lha     %r3, 16(%r3)
        call    _Toy_803084A0, 0x8030B304
        lwz     %r4, 320(%r25)
        lwz     %r3, 48(%r28)
        lha     %r4, 16(%r4)
        call    Toy_803083D8, 0x8030B314
        li      %r0, 20
        stb     %r0, 96(%r27)

# Start and Z.
light_poll:
        poll    0x8030B31C, 8, 22
        rlwinm. %r0, %r22, 0, 19, 19
        beq     1f
        li      %r3, 2
        call    lbAudioAx_80024030, 0x8030B3C0
        li      %r4, 0
        stw     %r4, 88(%r27)
        lwz     %r3, 16(%r30)
        addi    %r0, %r3, 1
        stw     %r0, 16(%r30)
        lwz     %r0, 16(%r30)
        cmpwi   %r0, 6
        bne     2f
        stw     %r4, 16(%r30)
2:      lwz     %r3, 16(%r30)
        call    Toy_80306D70, 0x8030B3EC
        lwz     %r3, 16(%r30)
        call    _Toy_803075E8, 0x8030B3F4
1:      poll    0x8030B3F4, 8, 22
        rlwinm. %r0, %r22, 0, 27, 27
        beq     3f
        li      %r3, 0
        call    _Toy_80307828, 0x8030B498
        lwz     %r22, LIGHTS(%r13)
        li      %r25, 0
        stw     %r25, 16(%r22)
        lwz     %r3, 16(%r22)
        call    Toy_80306D70, 0x8030B4AC
        lwz     %r3, 16(%r22)
        call    _Toy_803075E8, 0x8030B4B4
        li      %r0, 2
        stb     %r0, 17(%r26)
        stb     %r0, 16(%r26)
        stb     %r25, 15(%r26)
        stb     %r25, 14(%r26)
        li      %r3, 2
        li      %r4, 0
        call    _Toy_80307F64, 0x8030B4D4
3:      mr      %r3, %r29
        call    _Toy_80308DC8, 0x8030B4DC

# The frame end and the epilogue.
frame_end:
        lfs     %f1, 80(%r27)
        lfs     %f2, 84(%r27)
        call    _Toy_8030715C, 0x8030B4E8
        lfs     %f0, 48(%r27)
        stfs    %f0, 56(%r27)
        lfs     %f0, 52(%r27)
        stfs    %f0, 60(%r27)
        lfs     %f0, 64(%r27)
        stfs    %f0, 72(%r27)
        lfs     %f0, 68(%r27)
        stfs    %f0, 76(%r27)
epilogue:
        lmw     %r22, 536(%r1)
        lwz     %r0, 620(%r1)
        lfd     %f31, 608(%r1)
        lfd     %f30, 600(%r1)
        lfd     %f29, 592(%r1)
        lfd     %f28, 584(%r1)
        lfd     %f27, 576(%r1)
        addi    %r1, %r1, 616
        mtlr    %r0
        blr
