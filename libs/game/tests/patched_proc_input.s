# The fighter's input proc as the guest has it, written from its steps with
# the three patch sites at their guest offsets, and the three playback codes
# that its sites branch to: the frame restore, the pre-frame event and the
# raw-stick snapping.
        .text
        .set    FT_COMMON, -0x514C      # p_ftCommonData (r13)
        .set    DB_LEVEL, -0x6C98       # DbLevel (r13)
        .set    ZERO, -0x778C           # 0.0 (r2)
        .set    ONE, -0x7790            # 1.0 (r2)
        .set    CONVERT, -0x7780        # 2^52 + 2^31 (r2)
        .set    CLOSING_AT, 0xA88       # the closing steps end at the epilogue

        # A tilt or press counter: one more, and 254 at most.
        .macro  advance field
        lbz     %r3, \field(%r31)
        addi    %r0, %r3, 1
        stb     %r0, \field(%r31)
        lbz     %r0, \field(%r31)
        cmplwi  %r0, 254
        ble     1f
        li      %r0, 254
        stb     %r0, \field(%r31)
1:
        .endm
        # A button counter: one more below 255.
        .macro  count field
        lbz     %r4, \field(%r31)
        cmplwi  %r4, 255
        bge     1f
        addi    %r4, %r4, 1
        stb     %r4, \field(%r31)
1:
        .endm
        .macro  copy_single to, from
        lfs     %f0, \from(%r31)
        stfs    %f0, \to(%r31)
        .endm
        .macro  copy_word to, from
        lwz     %r0, \from(%r31)
        stw     %r0, \to(%r31)
        .endm
        # The dead zone of one stick field: zero at or below it, by size.
        .macro  dead_zone field, zone
        lfs     %f1, \field(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      lfs     %f0, \zone(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     2f
        lfs     %f0, ZERO(%r2)
        stfs    %f0, \field(%r31)
2:
        .endm
        # One stick axis: since-tilt advanced, then new tilt, held or neutral.
        .macro  axis value, prev, threshold, a, b, c, since, side, side_mask, plus_side
        advance \since
        lwz     %r3, FT_COMMON(%r13)
        lfs     %f1, \value(%r31)
        lfs     %f0, \threshold(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     3f
        lfs     %f1, \prev(%r31)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     4f
        advance \a
        advance \b
        advance \c
        b       9f
4:      li      %r0, 0
        stb     %r0, \since(%r31)
        stb     %r0, \b(%r31)
        stb     %r0, \a(%r31)
        lbz     %r0, \side(%r31)
        .if \plus_side
        ori     %r0, %r0, \side_mask
        .else
        andi.   %r0, %r0, 0xFF ^ \side_mask
        .endif
        stb     %r0, \side(%r31)
        b       9f
3:      lfs     %f1, \value(%r31)
        fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     5f
        lfs     %f1, \prev(%r31)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     6f
        advance \a
        advance \b
        advance \c
        b       9f
6:      li      %r0, 0
        stb     %r0, \since(%r31)
        stb     %r0, \b(%r31)
        stb     %r0, \a(%r31)
        lbz     %r0, \side(%r31)
        .if \plus_side
        andi.   %r0, %r0, 0xFF ^ \side_mask
        .else
        ori     %r0, %r0, \side_mask
        .endif
        stb     %r0, \side(%r31)
        b       9f
5:      li      %r0, 254
        stb     %r0, \c(%r31)
        stb     %r0, \b(%r31)
        stb     %r0, \a(%r31)
9:
        .endm
        # A button counter of buttons_pressed (r3): zeroed by its bits, with
        # the interval kept where there is one.
        .macro  press bits, field, interval=0
        .if \bits >> 16
        andis.  %r0, %r3, \bits >> 16
        .else
        andi.   %r0, %r3, \bits
        .endif
        beq     7f
        .if \interval
        lbz     %r0, \field(%r31)
        stb     %r0, \interval(%r31)
        .endif
        li      %r0, 0
        stb     %r0, \field(%r31)
        b       8f
7:      count   \field
8:
        .endm

        .globl  Fighter_procInput
Fighter_procInput:                      # 0x8006AD10
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stfd    %f31, 0x70(%r1)
        stw     %r31, 0x6C(%r1)
        stw     %r30, 0x68(%r1)
        stw     %r29, 0x64(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x221F(%r31)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     epilogue
        lbz     %r0, 0x2224(%r31)
        rlwinm. %r0, %r0, 0, 26, 26
        bne     end_of_frame
        lbz     %r0, 0x221D(%r31)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     1f
        copy_single 0x628, 0x630
        copy_single 0x62C, 0x634
        copy_single 0x640, 0x648
        copy_single 0x644, 0x64C
        copy_single 0x654, 0x658
        copy_word 0x660, 0x664
        lbz     %r0, 0x221D(%r31)
        ori     %r0, %r0, 0x10
        stb     %r0, 0x221D(%r31)
        b       2f
1:      copy_single 0x628, 0x620
        copy_single 0x62C, 0x624
        copy_single 0x640, 0x638
        copy_single 0x644, 0x63C
        copy_single 0x654, 0x650
        copy_word 0x660, 0x65C
2:      mr      %r3, %r31
        bl      ftCo_IsCpuControlled
        cmpwi   %r3, 0
        beq     human
        mr      %r3, %r31
        bl      ftCo_GetCpuLStickX
        stfs    %f1, 0x620(%r31)
        mr      %r3, %r31
        bl      ftCo_GetCpuLStickY
        stfs    %f1, 0x624(%r31)
        lwz     %r0, DB_LEVEL(%r13)
        cmpwi   %r0, 3
        bge     3f
        bl      gm_IsCurrently1PMode_inline
        cmpwi   %r3, 0
        beq     4f
3:      lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x638(%r31)
        stfs    %f0, 0x63C(%r31)
        b       5f
4:      mr      %r3, %r31
        bl      ftCo_GetCpuCStickX
        stfs    %f1, 0x638(%r31)
        mr      %r3, %r31
        bl      ftCo_GetCpuCStickY
        stfs    %f1, 0x63C(%r31)
5:      mr      %r3, %r31
        bl      ftCo_GetCpuLTrigger
        fmr     %f31, %f1
        mr      %r3, %r31
        bl      ftCo_GetCpuRTrigger
        fcmpo   %cr0, %f31, %f1
        ble     6f
        fmr     %f1, %f31
6:      stfs    %f1, 0x650(%r31)
        b       dead_zones
human:  lis     %r29, 0x804C
        addi    %r29, %r29, 0x21CC
        lbz     %r0, 0x618(%r31)
        mulli   %r0, %r0, 68
        add     %r3, %r29, %r0
        lfs     %f0, 0x20(%r3)
        stfs    %f0, 0x620(%r31)
        lbz     %r0, 0x618(%r31)
        mulli   %r0, %r0, 68
        add     %r3, %r29, %r0
        lfs     %f0, 0x24(%r3)
        stfs    %f0, 0x624(%r31)
        lwz     %r0, DB_LEVEL(%r13)
        cmpwi   %r0, 3
        bge     7f
        bl      gm_IsCurrently1PMode_inline
        cmpwi   %r3, 0
        beq     8f
7:      lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x638(%r31)
        stfs    %f0, 0x63C(%r31)
        b       9f
8:      lbz     %r0, 0x618(%r31)
        mulli   %r0, %r0, 68
        add     %r3, %r29, %r0
        lfs     %f0, 0x28(%r3)
        stfs    %f0, 0x638(%r31)
        lfs     %f0, 0x2C(%r3)
        stfs    %f0, 0x63C(%r31)
9:      lbz     %r0, 0x618(%r31)
        mulli   %r0, %r0, 68
        add     %r3, %r29, %r0
        lfs     %f0, 0x30(%r3)
        lfs     %f1, 0x34(%r3)
        fcmpo   %cr0, %f0, %f1
        bgt     1f
        fmr     %f0, %f1
1:      stfs    %f0, 0x650(%r31)
dead_zones:
        lwz     %r3, FT_COMMON(%r13)
        dead_zone 0x620, 0x00
        dead_zone 0x624, 0x04
        dead_zone 0x638, 0x00
        dead_zone 0x63C, 0x04
        lfs     %f1, 0x650(%r31)
        lfs     %f0, 0x10(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x650(%r31)
1:      mr      %r3, %r31
        bl      ftCo_IsCpuControlled
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r31
        bl      ftCo_GetCpuButtons
        stw     %r3, 0x65C(%r31)
        b       3f
2:      lis     %r3, 0x804C
        addi    %r3, %r3, 0x21CC
        lbz     %r0, 0x618(%r31)
        mulli   %r0, %r0, 68
        lwzx    %r0, %r3, %r0
        stw     %r0, 0x65C(%r31)
3:      bl      gm_8016B0FC
        cmpwi   %r3, 0
        beq     5f
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x650(%r31)
        mr      %r3, %r31
        bl      ftCo_IsCpuControlled
        cmpwi   %r3, 0
        beq     4f
        lwz     %r0, 0x65C(%r31)
        andi.   %r0, %r0, 0xD00
        stw     %r0, 0x65C(%r31)
        b       site0
4:      lwz     %r0, 0x65C(%r31)
        andi.   %r0, %r0, 0x100
        stw     %r0, 0x65C(%r31)
        b       site0
5:      lwz     %r3, 0x65C(%r31)
        andi.   %r0, %r3, 0x60
        beq     6f
        oris    %r0, %r3, 0x8000
        stw     %r0, 0x65C(%r31)
        lfs     %f0, ONE(%r2)
        stfs    %f0, 0x650(%r31)
        b       7f
6:      lfs     %f1, 0x650(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        beq     7f
        oris    %r0, %r3, 0x8000
        stw     %r0, 0x65C(%r31)
7:      li      %r3, 0
        bl      gm_GetDbPauseFlag
        cmpwi   %r3, 0
        bne     site0
        lwz     %r3, 0x65C(%r31)
        andi.   %r0, %r3, 0x10
        beq     site0
        oris    %r0, %r3, 0x8000
        ori     %r0, %r0, 0x100
        stw     %r0, 0x65C(%r31)
        lwz     %r3, FT_COMMON(%r13)
        lwz     %r0, 0x14(%r3)
        stw     %r0, 0x650(%r31)
        b       site0
        .org    0x3CC
site0:  lbz     %r0, 0x2219(%r31)       # 0x8006B0DC: patch site 0
site1:  lwz     %r3, 0x65C(%r31)        # 0x8006B0E0: patch site 1
        lwz     %r4, 0x660(%r31)
        andc    %r5, %r3, %r4
        andc    %r6, %r4, %r3
        rlwinm. %r0, %r0, 0, 29, 29
        beq     1f
        lwz     %r7, 0x668(%r31)
        or      %r5, %r5, %r7
        lwz     %r7, 0x66C(%r31)
        or      %r6, %r6, %r7
1:      stw     %r5, 0x668(%r31)
        stw     %r6, 0x66C(%r31)
        axis    0x620, 0x628, 0x08, 0x670, 0x673, 0x679, 0x676, 0x2228, 0x01, 1
        axis    0x624, 0x62C, 0x0C, 0x671, 0x674, 0x67A, 0x677, 0x2229, 0x80, 0
        lwz     %r3, FT_COMMON(%r13)
        lfs     %f1, 0x628(%r31)
        lfs     %f2, 0x62C(%r31)
        lfs     %f3, 0x620(%r31)
        lfs     %f4, 0x624(%r31)
        lfs     %f5, ZERO(%r2)
        fmr     %f6, %f5
        lfs     %f7, 0x08(%r3)
        bl      lb_8000D148
        cmpwi   %r3, 0
        beq     site2
        li      %r0, 0
        stb     %r0, 0x67A(%r31)
        stb     %r0, 0x679(%r31)
        b       site2
        .org    0x750
site2:  lbz     %r3, 0x678(%r31)        # 0x8006B460: patch site 2
        addi    %r0, %r3, 1
        stb     %r0, 0x678(%r31)
        lbz     %r0, 0x678(%r31)
        cmplwi  %r0, 254
        ble     1f
        li      %r0, 254
        stb     %r0, 0x678(%r31)
1:      lwz     %r3, FT_COMMON(%r13)
        lfs     %f1, 0x650(%r31)
        lfs     %f0, 0x18(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     3f
        lfs     %f1, 0x654(%r31)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     2f
        advance 0x672
        advance 0x675
        advance 0x67B
        b       4f
2:      li      %r0, 0
        stb     %r0, 0x67B(%r31)
        stb     %r0, 0x678(%r31)
        stb     %r0, 0x675(%r31)
        stb     %r0, 0x672(%r31)
        b       4f
3:      li      %r0, 254
        stb     %r0, 0x67B(%r31)
        stb     %r0, 0x675(%r31)
        stb     %r0, 0x672(%r31)
4:      lwz     %r3, 0x668(%r31)
        press   0x100, 0x67C, 0x683
        press   0x200, 0x67D
        press   0xC00, 0x67E
        press   0x08, 0x681
        press   0x04, 0x682
        press   0x80000000, 0x67F
        press   0x60, 0x680, 0x684
end_of_frame:
        lbz     %r0, 0x221D(%r31)
        rlwinm. %r0, %r0, 0, 28, 28
        bne     reset
        lbz     %r0, 0x2224(%r31)
        rlwinm. %r0, %r0, 0, 26, 26
        bne     reset
        li      %r3, 2
        bl      gm_GetDbPauseFlag
        cmpwi   %r3, 0
        beq     closing
reset:  copy_single 0x630, 0x620
        copy_single 0x634, 0x624
        copy_single 0x648, 0x638
        copy_single 0x64C, 0x63C
        copy_single 0x658, 0x650
        copy_word 0x664, 0x65C
        lbz     %r0, 0x221D(%r31)
        andi.   %r0, %r0, 0xEF
        stb     %r0, 0x221D(%r31)
        lwz     %r3, 0x2C(%r30)
        lfs     %f0, ZERO(%r2)
        .irp    at, 0x62C, 0x628, 0x624, 0x620, 0x644, 0x640, 0x63C, 0x638, 0x654, 0x650
        stfs    %f0, \at(%r3)
        .endr
        li      %r0, 0
        .irp    at, 0x660, 0x66C, 0x668, 0x65C
        stw     %r0, \at(%r3)
        .endr
        li      %r0, 254
        .irp    at, 0x672, 0x671, 0x670, 0x675, 0x674, 0x673, 0x678, 0x677, 0x676, 0x67B, 0x67A, 0x679
        stb     %r0, \at(%r3)
        .endr
        li      %r0, 255
        .irp    at, 0x68B, 0x68A, 0x689, 0x688, 0x687, 0x686, 0x685, 0x684, 0x683, 0x680, 0x67F, 0x682, 0x681, 0x67E, 0x67D, 0x67C
        stb     %r0, \at(%r3)
        .endr
        b       closing
        .org    CLOSING_AT
closing:
        lbz     %r0, 0x2219(%r31)
        rlwinm. %r0, %r0, 0, 29, 29
        bne     epilogue
        lwz     %r0, 0x1980(%r31)
        cmplwi  %r0, 0
        beq     1f
        lwz     %r3, FT_COMMON(%r13)
        lwz     %r0, 0x6FC(%r3)
        lis     %r3, 0x4330
        xoris   %r0, %r0, 0x8000
        stw     %r3, 0x58(%r1)
        stw     %r0, 0x5C(%r1)
        lfd     %f0, 0x58(%r1)
        lfd     %f1, CONVERT(%r2)
        fsubs   %f1, %f0, %f1
        mr      %r3, %r31
        bl      ftCommon_8007FFD8
1:      mr      %r3, %r30
        bl      ftCo_800DF0D0
        mr      %r3, %r30
        bl      ftCommon_8008031C
        mr      %r3, %r30
        bl      Fighter_UnkIncrementCounters_8006ABEC
        lwz     %r12, 0x219C(%r31)
        cmplwi  %r12, 0
        beq     epilogue
        mtlr    %r12
        mr      %r3, %r30
        blrl
        .org    0xAFC
epilogue:                               # 0x8006B80C
        lwz     %r0, 0x7C(%r1)
        lfd     %f31, 0x70(%r1)
        lwz     %r31, 0x6C(%r1)
        lwz     %r30, 0x68(%r1)
        lwz     %r29, 0x64(%r1)
        addi    %r1, %r1, 120
        mtlr    %r0
        blr

        # The playback codes, copied where a test places them. Each ends in
        # the word its loader turns into the branch back.
        .macro  at offset
        .ifne   . - code_start - \offset
        .error  "a block of the code is not at its offset"
        .endif
        .endm
        .macro  call_abs target
        lis     %r12, \target@h
        ori     %r12, %r12, \target@l
        mtctr   %r12
        bctrl
        .endm

        # The frame restore: the recorded inputs and raw stick bytes, under
        # the full-restore flag the seed, position, facing, action state and
        # percent, and on a match's first frame the fighter's set-up.
        .globl  frame_restore
frame_restore:
        .set    code_start, frame_restore
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE0(%r1)
        stmw    %r20, 0xB0(%r1)
        lbz     %r29, 0xC(%r31)
        mr      %r3, %r29
        call_abs 0x80031724             # Player_GetPtrForSlot
        at 0x28
        mr      %r28, %r3
        lwz     %r25, -0x5040(%r13)
        lwz     %r27, 0(%r25)
        mr      %r3, %r31
        call_abs 0x800055F8             # the follower test
        at 0x48
        mr      %r20, %r3
        cmpwi   %r20, 0
        beq     1f
        lbz     %r3, 0x72F(%r25)
        cmpwi   %r3, 0
        beq     9f
1:      at 0x60
        mr      %r3, %r29
        mulli   %r3, %r3, 0x68
        add     %r26, %r27, %r3
        mulli   %r3, %r20, 0x34
        add     %r26, %r26, %r3
        addi    %r26, %r26, 7
        lwz     %r3, 0x04(%r26)
        stw     %r3, 0x620(%r31)
        lwz     %r3, 0x08(%r26)
        stw     %r3, 0x624(%r31)
        lwz     %r3, 0x0C(%r26)
        stw     %r3, 0x638(%r31)
        lwz     %r3, 0x10(%r26)
        stw     %r3, 0x63C(%r31)
        lwz     %r3, 0x14(%r26)
        stw     %r3, 0x650(%r31)
        lwz     %r3, 0x18(%r26)
        stw     %r3, 0x65C(%r31)
        lbz     %r3, 0x72F(%r25)
        cmpwi   %r3, 0
        beq     2f
        at 0xB4
        lwz     %r3, 0(%r26)
        lis     %r4, 0x804D
        stw     %r3, 0x5F90(%r4)        # seed
        lwz     %r3, 0x1C(%r26)
        stw     %r3, 0xB0(%r31)
        lwz     %r3, 0x20(%r26)
        stw     %r3, 0xB4(%r31)
        lwz     %r3, 0x24(%r26)
        stw     %r3, 0x2C(%r31)
        lwz     %r3, 0x28(%r26)
        stw     %r3, 0x10(%r31)
2:      at 0xE0
        lis     %r3, 0x804C
        ori     %r3, %r3, 0x1F79
        lbz     %r3, 0(%r3)
        addi    %r3, %r3, -1
        lbz     %r4, 0x618(%r31)
        mulli   %r4, %r4, 12
        cmpwi   %r3, 0
        bge     3f
        addi    %r3, %r3, 5
3:      at 0x104
        mulli   %r3, %r3, 0x30
        lis     %r5, 0x8047
        addi    %r5, %r5, -0x4EF8       # the raw pad queue
        add     %r5, %r5, %r3
        add     %r5, %r5, %r4
        lbz     %r3, 0x2C(%r26)
        stb     %r3, 2(%r5)
        lbz     %r3, 0x2D(%r26)
        stb     %r3, 3(%r5)
        lbz     %r3, 0x32(%r26)
        stb     %r3, 4(%r5)
        lbz     %r3, 0x33(%r26)
        stb     %r3, 5(%r5)
        lbz     %r3, 0x72F(%r25)
        cmpwi   %r3, 0
        beq     4f
        at 0x144
        lwz     %r3, 0x2E(%r26)
        cmpwi   %r3, -1
        beq     4f
        stw     %r3, 0x40(%r1)
        lfs     %f1, 0x40(%r1)
        lfs     %f2, 0x1830(%r31)
        fsubs   %f1, %f1, %f2
        lfs     %f2, -0x6B00(%r2)
        fcmpu   %cr0, %f1, %f2
        beq     4f
        at 0x16C
        mr      %r3, %r31
        lfs     %f1, 0x40(%r1)
        lfs     %f2, 0x1830(%r31)
        fsubs   %f1, %f1, %f2
        call_abs 0x8006CC7C             # Fighter_TakeDamage_8006CC7C
4:      at 0x18C
        lwz     %r3, -0x49AC(%r13)
        cmpwi   %r3, -123
        bne     9f
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, ZERO(%r2)
        call_abs 0x8007592C             # ftPartSetRotX
        at 0x1B4
        lwz     %r3, 0xB0(%r31)
        stw     %r3, 0x6F4(%r31)
        stw     %r3, 0x70C(%r31)
        lwz     %r3, 0xB4(%r31)
        stw     %r3, 0x6F8(%r31)
        stw     %r3, 0x710(%r31)
        lwz     %r3, 0xB8(%r31)
        stw     %r3, 0x6FC(%r31)
        stw     %r3, 0x714(%r31)
        lfs     %f1, 0xB4(%r31)
        stfs    %f1, 0x2344(%r31)
        lwz     %r3, -0x51F4(%r13)
        stw     %r3, 0x728(%r31)
        mr      %r3, %r29
        lbz     %r4, 0x221F(%r31)
        rlwinm  %r4, %r4, 29, 31, 31
        addi    %r5, %r31, 0xB0
        call_abs 0x80032828             # Player_80032828
        at 0x208
        mr      %r3, %r30
        call_abs 0x800761C8             # ftCamera_UpdateCameraBox
        at 0x21C
        lwz     %r3, 0x890(%r31)
        lfs     %f1, 0x40(%r3)
        stfs    %f1, 0x2C(%r3)
        lfs     %f1, 0x44(%r3)
        stfs    %f1, 0x30(%r3)
        call_abs 0x8002F3AC             # Camera_8002F3AC
9:      at 0x240
        lmw     %r20, 0xB0(%r1)
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
        lbz     %r0, 0x2219(%r31)
        .long   0                       # the branch back
        at 0x258

        # The pre-frame event of a recorded scene.
        .globl  pre_frame
pre_frame:
        .set    code_start, pre_frame
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE0(%r1)
        stmw    %r20, 0xB0(%r1)
        call_abs 0x80005604             # the recorded-scene test
        at 0x20
        cmpwi   %r3, 0
        beq     9f
        lbz     %r20, 0xC(%r31)
        lwz     %r21, -0x49B4(%r13)
        lwz     %r21, 0(%r21)
        lwz     %r22, -0x49B0(%r13)
        add     %r21, %r21, %r22
        li      %r3, 0x37
        stb     %r3, 0(%r21)
        lwz     %r3, -0x49AC(%r13)
        stw     %r3, 1(%r21)
        stb     %r20, 5(%r21)
        mr      %r3, %r31
        call_abs 0x800055F8             # the follower test
        at 0x64
        stb     %r3, 6(%r21)
        lis     %r3, 0x804D
        lwz     %r3, 0x5F90(%r3)        # seed
        stw     %r3, 7(%r21)
        lwz     %r3, 0x10(%r31)
        sth     %r3, 0xB(%r21)
        lwz     %r3, 0xB0(%r31)
        stw     %r3, 0x0D(%r21)
        lwz     %r3, 0xB4(%r31)
        stw     %r3, 0x11(%r21)
        lwz     %r3, 0x2C(%r31)
        stw     %r3, 0x15(%r21)
        lwz     %r3, 0x620(%r31)
        stw     %r3, 0x19(%r21)
        lwz     %r3, 0x624(%r31)
        stw     %r3, 0x1D(%r21)
        lwz     %r3, 0x638(%r31)
        stw     %r3, 0x21(%r21)
        lwz     %r3, 0x63C(%r31)
        stw     %r3, 0x25(%r21)
        lwz     %r3, 0x650(%r31)
        stw     %r3, 0x29(%r21)
        lwz     %r3, 0x65C(%r31)
        stw     %r3, 0x2D(%r21)
        at 0xC4
        mulli   %r3, %r20, 0x44
        lis     %r4, 0x804C
        addi    %r4, %r4, 0x1FAC        # the master pad status
        add     %r4, %r4, %r3
        lhz     %r3, 2(%r4)
        sth     %r3, 0x31(%r21)
        lwz     %r3, 0x30(%r4)
        stw     %r3, 0x33(%r21)
        lwz     %r3, 0x34(%r4)
        stw     %r3, 0x37(%r21)
        at 0xEC
        lis     %r3, 0x804C
        ori     %r3, %r3, 0x1F79
        lbz     %r3, 0(%r3)
        addi    %r3, %r3, -1
        mulli   %r4, %r20, 12
        lis     %r5, 0x8047
        cmpwi   %r3, 0
        bge     1f
        addi    %r3, %r3, 5
1:      at 0x110
        mulli   %r3, %r3, 0x30
        addi    %r5, %r5, -0x4EF8       # the raw pad queue
        add     %r5, %r5, %r3
        add     %r5, %r5, %r4
        lbz     %r3, 2(%r5)
        stb     %r3, 0x3B(%r21)
        lbz     %r3, 3(%r5)
        stb     %r3, 0x40(%r21)
        lbz     %r3, 4(%r5)
        stb     %r3, 0x41(%r21)
        lbz     %r3, 5(%r5)
        stb     %r3, 0x42(%r21)
        lwz     %r3, 0x1830(%r31)
        stw     %r3, 0x3C(%r21)
        lwz     %r3, -0x49B0(%r13)
        addi    %r3, %r3, 0x43
        stw     %r3, -0x49B0(%r13)
9:      at 0x154
        lmw     %r20, 0xB0(%r1)
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
        lbz     %r0, 0x2219(%r31)
        lwz     %r3, 0x65C(%r31)
        .long   0                       # the branch back
        at 0x170

        # The raw-stick history, the cardinal snap and the flick counter.
        .globl  stick_snap
stick_snap:
        .set    code_start, stick_snap
        bl      start
        .globl  stick_history
stick_history:                          # per port: four samples, index, counter, two spare
        .long   0x0102FEFD, 0x05FB0000, 0x03000000
        .long   0, 0, 0x00000000
        .long   0x10F020E0, 0x30D040C0, 0x01FE0000
        .long   0, 0, 0
        .globl  stick_limits
stick_limits:
        .float  0.5                     # the processed y above which no count runs
        .float  0.5                     # subtracted after scaling
        .float  80.0                    # the scale of the processed stick
        at 0x40
snap:   addi    %r9, %r3, 79
        clrlwi  %r9, %r9, 24
        cmplwi  %r9, 158
        ble     1f
        addi    %r9, %r4, 6
        clrlwi  %r9, %r9, 24
        cmplwi  %r9, 12
        bgtlr
        li      %r9, 0
        stw     %r9, 4(%r5)
        rlwinm  %r3, %r3, 0, 0, 0
        xoris   %r3, %r3, 0x3F80
        stw     %r3, 0(%r5)
        blr
1:      at 0x78
        addi    %r9, %r4, 79
        clrlwi  %r9, %r9, 24
        cmplwi  %r9, 158
        blelr
        addi    %r9, %r3, 6
        clrlwi  %r9, %r9, 24
        cmplwi  %r9, 12
        bgtlr
        li      %r9, 0
        stw     %r9, 0(%r5)
        rlwinm  %r4, %r4, 0, 0, 0
        xoris   %r4, %r4, 0x3F80
        stw     %r4, 4(%r5)
        blr
start:  at 0xB0
        stwu    %r1, -0x40(%r1)
        stmw    %r25, 0x24(%r1)
        stw     %r28, 0x14(%r1)
        mflr    %r28
        lis     %r9, 0x800A
        ori     %r9, %r9, 0x2040        # ftCo_IsCpuControlled
        mtctr   %r9
        mr      %r3, %r31
        bctrl
        cmpwi   %r3, 0
        bne     9f
        at 0xDC
        lbz     %r25, 0x618(%r31)
        lis     %r9, 0x804C
        lbz     %r26, 0x1F79(%r9)
        lwz     %r27, 0x1F80(%r9)
        mulli   %r8, %r25, 12
        addi    %r26, %r26, -1
        cmpwi   %r26, 0
        bge     1f
        li      %r26, 4
1:      at 0x100
        mulli   %r7, %r26, 0x30
        add     %r7, %r27, %r7
        add     %r7, %r7, %r8
        lwz     %r9, 0(%r7)
        stw     %r9, 8(%r1)
        lwz     %r10, 4(%r7)
        stw     %r10, 0xC(%r1)
        lwz     %r10, 8(%r7)
        stw     %r10, 0x10(%r1)
        mulli   %r29, %r25, 12
        add     %r29, %r29, %r28
        addi    %r8, %r29, 8
        lbz     %r30, 0(%r8)
        addi    %r30, %r30, 1
        clrlwi  %r30, %r30, 30
        stb     %r30, 0(%r8)
        slwi    %r8, %r30, 1
        add     %r8, %r8, %r29
        sth     %r9, 0(%r8)
        nop
        nop
        nop
        at 0x158
        lwz     %r9, 4(%r31)
        cmpwi   %r9, 0x13
        bne     1f
        lwz     %r9, 0x10(%r31)
        cmpwi   %r9, 0x15D
        beq     2f
1:      at 0x170
        lbz     %r3, 0xA(%r1)
        extsb   %r3, %r3
        lbz     %r4, 0xB(%r1)
        extsb   %r4, %r4
        addi    %r5, %r31, 0x620
        bl      snap
        lbz     %r3, 0xC(%r1)
        extsb   %r3, %r3
        lbz     %r4, 0xD(%r1)
        extsb   %r4, %r4
        addi    %r5, %r31, 0x638
        bl      snap
2:      at 0x1A0
        li      %r10, 0
        lfs     %f12, 0x624(%r31)
        lfs     %f11, 0x30(%r28)
        fcmpu   %cr0, %f12, %f11
        bgt     8f
        fabs    %f12, %f12
        lfs     %f0, 0x620(%r31)
        fabs    %f0, %f0
        lfs     %f11, 0x38(%r28)
        lfs     %f10, 0x34(%r28)
        fmsubs  %f12, %f12, %f11, %f10
        fmsubs  %f0, %f0, %f11, %f10
        fctiwz  %f0, %f0
        fctiwz  %f12, %f12
        addi    %r9, %r1, 0x18
        stfiwx  %f0, 0, %r9
        addi    %r9, %r1, 0x1C
        stfiwx  %f12, 0, %r9
        lwz     %r7, 0x18(%r1)
        lwz     %r9, 0x1C(%r1)
        addi    %r7, %r7, 2
        addi    %r9, %r9, 2
        mullw   %r7, %r7, %r7
        mullw   %r9, %r9, %r9
        add     %r7, %r7, %r9
        cmpwi   %r7, 6400
        ble     8f
        at 0x20C
        lbz     %r9, 9(%r29)
        cmpwi   %r9, 0
        beq     3f
        addi    %r10, %r9, 1
        b       8f
3:      at 0x220
        lbz     %r9, 0x671(%r31)
        cmplwi  %r9, 1
        bgt     8f
        slwi    %r7, %r30, 1
        add     %r7, %r7, %r29
        lbz     %r7, 1(%r7)
        extsb   %r7, %r7
        addi    %r9, %r30, -2
        clrlwi  %r9, %r9, 30
        slwi    %r9, %r9, 1
        add     %r9, %r9, %r29
        lbz     %r9, 1(%r9)
        extsb   %r9, %r9
        subf    %r7, %r9, %r7
        mullw   %r7, %r7, %r7
        cmpwi   %r7, 1936
        li      %r10, 1
        nop
        bgt     8f
        li      %r10, 0
8:      at 0x270
        addi    %r9, %r29, 9
        stb     %r10, 0(%r9)
9:      at 0x278
        lbz     %r3, 0x678(%r31)
        lwz     %r28, 0x14(%r1)
        lwz     %r25, 0x24(%r1)
        lwz     %r26, 0x28(%r1)
        lwz     %r27, 0x2C(%r1)
        lwz     %r29, 0x34(%r1)
        lwz     %r30, 0x38(%r1)
        addi    %r1, %r1, 0x40
        nop
        .long   0                       # the branch back
        at 0x2A0
