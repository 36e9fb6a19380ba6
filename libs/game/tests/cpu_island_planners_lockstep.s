# The island planners at their guest addresses: r31 the fighter, r30 the
# output, r29 the island, r28 the point or direction, r27 the own island;
# f31 the best squared distance, f30 and f29 the point examined. The
# constants lie in a pool below r2 that the test fills.
        .globl  ftCo_800A6700
        .globl  ftCo_800A6A98
        .globl  ftCo_800A6D2C
        .globl  ftCo_800A6FC4
        .text
        .set    K_MINUS1, -0x9E0        # f64 -1.0
        .set    K_ZERO, -0x9D8          # f64 0.0
        .set    K_FIVE_D, -0x9D0        # f64 5.0
        .set    K_TEN_D, -0x9C8         # f64 10.0
        .set    K_HALF_S, -0x9C0        # f32 0.5
        .set    K_FIVE_S, -0x9BC        # f32 5.0
        .set    K_TWENTY_S, -0x9B8      # f32 20.0
        .set    K_ZERO_S, -0x9B4        # f32 0.0
        .set    K_QUARTER, -0x9B0       # f32 pi/4

        .macro  prologue frame, fregs, gprs
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\frame(%r1)
        .irp    n, 31, 30, 29, 28, 27, 26
        .if     31 - \n < \fregs
        stfd    %f\n, \frame - 8 * (32 - \n)(%r1)
        .endif
        .endr
        stmw    %r\gprs, \frame - 8 * \fregs - 4 * (32 - \gprs)(%r1)
        lfd     %f31, K_MINUS1(%r2)
        .endm

        .macro  epilogue frame, fregs, gprs
        lfd     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f31, %f0
        li      %r3, 0
        blt     1f
        li      %r3, 1
1:      lmw     %r\gprs, \frame - 8 * \fregs - 4 * (32 - \gprs)(%r1)
        .irp    n, 31, 30, 29, 28, 27, 26
        .if     31 - \n < \fregs
        lfd     %f\n, \frame - 8 * (32 - \n)(%r1)
        .endif
        .endr
        lwz     %r0, \frame + 4(%r1)
        mtlr    %r0
        addi    %r1, %r1, \frame
        blr
        .endm

        .macro  first_island
        lis     %r3, mpIsland_80458E88@ha
        lwz     %r29, mpIsland_80458E88@l(%r3)
        .endm

        .macro  copy12 to, from
        lwz     %r0, \from(%r29)
        stw     %r0, \to(%r1)
        lwz     %r0, \from+4(%r29)
        stw     %r0, \to+4(%r1)
        lwz     %r0, \from+8(%r29)
        stw     %r0, \to+8(%r1)
        .endm

        .macro  margin x, y, fail
        bl      Stage_GetBlastZoneLeftOffset
        lfs     %f0, 0x1FFC(%r31)
        fadds   %f0, %f0, %f1
        fcmpo   %cr0, \x, %f0
        blt     \fail
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 0x1FFC(%r31)
        fsubs   %f0, %f1, %f0
        fcmpo   %cr0, \x, %f0
        bgt     \fail
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, 0x2000(%r31)
        fadds   %f0, %f0, %f1
        fcmpo   %cr0, \y, %f0
        blt     \fail
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x2000(%r31)
        fsubs   %f0, %f1, %f0
        fcmpo   %cr0, \y, %f0
        bgt     \fail
        .endm

        .macro  line_test fn, line, fail
        lwz     %r3, \line(%r1)
        bl      \fn
        cmpwi   %r3, 0
        bne     \fail
        .endm

        # The floor probe at x from f2 down to f4 with the four stage tests.
        .macro  probe x, hit, line, word, vec, fail
        li      %r0, -1
        stw     %r0, \line(%r1)
        li      %r0, 0
        stw     %r0, 8(%r1)
        fmr     %f1, \x
        fmr     %f3, \x
        lfd     %f5, K_ZERO(%r2)
        addi    %r3, %r1, \hit
        addi    %r4, %r1, \line
        addi    %r5, %r1, \word
        addi    %r6, %r1, \vec
        li      %r7, -1
        li      %r8, -1
        li      %r9, -1
        li      %r10, 0
        bl      mpCheckFloor
        cmpwi   %r3, 0
        beq     \fail
        line_test grTremlow_801EF844, \line, \fail
        line_test grBramwick1_801FCAAC, \line, \fail
        line_test grPelvorn_801E2D90, \line, \fail
        line_test grDrennic_80206D10, \line, \fail
        .endm

        # f2, f4: the y values 5 above and below f29, in double then rounded.
        .macro  end_probe_span span
        lfd     %f0, \span(%r2)
        fadd    %f2, %f29, %f0
        frsp    %f2, %f2
        fsub    %f4, %f29, %f0
        frsp    %f4, %f4
        .endm

        # f30, f29 := the middle of the ends copied at left and right.
        .macro  middle left, right
        lfs     %f0, \right(%r1)
        lfs     %f1, \left(%r1)
        fadds   %f0, %f0, %f1
        lfs     %f1, K_HALF_S(%r2)
        fmuls   %f30, %f1, %f0
        lfs     %f0, \right+4(%r1)
        lfs     %f2, \left+4(%r1)
        fadds   %f0, %f0, %f2
        fmuls   %f29, %f1, %f0
        .endm

        # f1 := the single squared distance of (f30, f29) from the fighter.
        .macro  square_distance
        lfs     %f0, 0xB0(%r31)
        fsubs   %f2, %f30, %f0
        lfs     %f0, 0xB4(%r31)
        fsubs   %f3, %f29, %f0
        fmuls   %f2, %f2, %f2
        fmuls   %f3, %f3, %f3
        fadds   %f1, %f2, %f3
        .endm

        # (f30, f29, 0) into the output when best < 0 or best > f1.
        .macro  take_nearer skip, first=1
        .if     \first
        lfd     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f31, %f0
        blt     7f
        .endif
        fcmpo   %cr0, %f31, %f1
        ble     \skip
7:      stfs    %f30, 0(%r30)
        stfs    %f29, 4(%r30)
        lfs     %f0, K_ZERO_S(%r2)
        stfs    %f0, 8(%r30)
        fmr     %f31, %f1
        .endm

        # --- the farthest safe end from the point at r28
        .macro  far_end copy, inset_op
        lfs     %f0, \copy(%r1)
        lfd     %f1, K_FIVE_D(%r2)
        \inset_op %f30, %f0, %f1
        frsp    %f30, %f30
        lfs     %f29, \copy+4(%r1)
        end_probe_span K_FIVE_D
        probe   %f30, 40, 24, 20, 28, 8f
        margin  %f30, %f29, 8f
        lfs     %f0, 0(%r28)
        fsubs   %f2, %f30, %f0
        lfs     %f0, 4(%r28)
        fsubs   %f3, %f29, %f0
        fmuls   %f0, %f3, %f3
        fmadds  %f1, %f2, %f2, %f0
        fcmpo   %cr0, %f1, %f31
        ble     8f
        stfs    %f30, 0(%r30)
        stfs    %f29, 4(%r30)
        lfs     %f0, \copy+8(%r1)
        stfs    %f0, 8(%r30)
        fmr     %f31, %f1
8:
        .endm

ftCo_800A6700:
        prologue 160, 3, 27
        mr      %r31, %r3
        mr      %r28, %r4
        mr      %r30, %r5
        first_island
10:     cmplwi  %r29, 0
        beq     20f
        mr      %r3, %r29
        bl      ftCo_800A2718
        cmpwi   %r3, 0
        bne     19f
        copy12  52, 0x08
        far_end 52, fadd
        copy12  64, 0x14
        far_end 64, fsub
19:     lwz     %r29, 0(%r29)
        b       10b
20:     epilogue 160, 3, 27

        # --- the nearest platform above
        .org    0x398
ftCo_800A6A98:
        prologue 184, 3, 27
        mr      %r31, %r3
        mr      %r30, %r4
        first_island
10:     cmplwi  %r29, 0
        beq     20f
        mr      %r3, %r29
        bl      ftCo_800A2718
        cmpwi   %r3, 0
        bne     19f
        copy12  48, 0x08
        copy12  60, 0x14
        middle  48, 60
        lfs     %f0, K_FIVE_S(%r2)
        fadds   %f2, %f0, %f29
        lfs     %f0, K_TWENTY_S(%r2)
        fsubs   %f4, %f29, %f0
        probe   %f30, 36, 20, 16, 24, 19f
        lwz     %r3, 20(%r1)
        cmpwi   %r3, -1
        beq     19f
        bl      mpLineGetFlags
        andi.   %r0, %r3, 0x100
        beq     19f
        lfs     %f30, 36(%r1)
        lfs     %f29, 40(%r1)
        lfs     %f0, 0xB4(%r31)
        lfs     %f1, 0x1FF0(%r31)
        fadds   %f0, %f0, %f1
        fcmpo   %cr0, %f0, %f29
        bgt     19f
        margin  %f30, %f29, 19f
        square_distance
        take_nearer 19f
19:     lwz     %r29, 0(%r29)
        b       10b
20:     epilogue 184, 3, 27

        # --- the nearest other island below
        .org    0x62C
ftCo_800A6D2C:
        prologue 184, 3, 27
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r3, 0x83C(%r31)
        bl      mpIsland_8005AB54
        mr      %r27, %r3
        first_island
10:     cmplwi  %r29, 0
        beq     20f
        mr      %r3, %r29
        bl      ftCo_800A2718
        cmplw   %r29, %r27
        beq     19f
        cmpwi   %r3, 0
        bne     19f
        copy12  52, 0x08
        copy12  64, 0x14
        bl      TUL_Randf
        middle  52, 64
        lfs     %f0, K_FIVE_S(%r2)
        fadds   %f2, %f0, %f29
        lfs     %f0, K_TWENTY_S(%r2)
        fsubs   %f4, %f29, %f0
        probe   %f30, 40, 24, 20, 28, 19f
        lfs     %f30, 40(%r1)
        lfs     %f29, 44(%r1)
        lfs     %f0, 0xB4(%r31)
        lfs     %f1, 0x1FE0(%r31)
        fsubs   %f0, %f0, %f1
        fcmpo   %cr0, %f29, %f0
        cror    2, 1, 2
        beq     19f
        margin  %f30, %f29, 19f
        square_distance
        take_nearer 19f
19:     lwz     %r29, 0(%r29)
        b       10b
20:     epilogue 184, 3, 27

        # --- the nearest island point in the direction at r28
        .org    0x8C4
        # the hit within 45 degrees of the direction, else to fail
        .macro  angle fail
        lfs     %f0, 72(%r1)
        lfs     %f1, 0xB0(%r31)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 40(%r1)
        lfs     %f0, 76(%r1)
        lfs     %f1, 0xB4(%r31)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 44(%r1)
        lfs     %f0, K_ZERO_S(%r2)
        stfs    %f0, 48(%r1)
        addi    %r3, %r1, 40
        bl      lbVector_Normalize
        mr      %r3, %r28
        addi    %r4, %r1, 40
        bl      lbVector_Angle
        lfs     %f0, K_QUARTER(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     \fail
        .endm
        # the hit as a candidate, inside the margins and nearer
        .macro  hit_candidate first
        lfs     %f28, 72(%r1)
        lfs     %f27, 76(%r1)
        lfs     %f0, 0xB0(%r31)
        fsubs   %f2, %f28, %f0
        lfs     %f0, 0xB4(%r31)
        fsubs   %f3, %f27, %f0
        fmuls   %f2, %f2, %f2
        fmuls   %f3, %f3, %f3
        fadds   %f26, %f2, %f3
        margin  %f28, %f27, 6f
        .if     \first
        lfd     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f31, %f0
        blt     5f
        .endif
        fcmpo   %cr0, %f31, %f26
        ble     6f
5:      stfs    %f28, 0(%r30)
        stfs    %f27, 4(%r30)
        lfs     %f0, K_ZERO_S(%r2)
        stfs    %f0, 8(%r30)
        fmr     %f31, %f26
6:
        .endm
ftCo_800A6FC4:
        prologue 264, 6, 26
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r28, %r5
        lwz     %r3, 0x83C(%r31)
        bl      mpIsland_8005AB54
        mr      %r27, %r3
        mr      %r3, %r28
        bl      lbVector_Normalize
        first_island
10:     cmplwi  %r29, 0
        beq     20f
        cmplw   %r29, %r27
        beq     19f
        copy12  96, 0x14
        copy12  84, 0x08
        bl      TUL_Randf
        middle  84, 96
        end_probe_span K_TEN_D
        probe   %f30, 72, 56, 52, 60, 19f
        lwz     %r3, 56(%r1)
        bl      grGildwater_80201988
        cmpwi   %r3, 0
        bne     19f
        angle   19f
        hit_candidate 1
        lfs     %f0, 84(%r1)
        lfd     %f1, K_FIVE_D(%r2)
        fadd    %f30, %f0, %f1
        frsp    %f30, %f30
        lfs     %f29, 88(%r1)
        end_probe_span K_TEN_D
        probe   %f30, 72, 56, 52, 60, 19f
        angle   19f
        hit_candidate 0
        lfs     %f0, 96(%r1)
        lfd     %f1, K_FIVE_D(%r2)
        fsub    %f30, %f0, %f1
        frsp    %f30, %f30
        lfs     %f29, 100(%r1)
        end_probe_span K_TEN_D
        probe   %f30, 72, 56, 52, 60, 19f
        angle   19f
        hit_candidate 0
19:     lwz     %r29, 0(%r29)
        b       10b
20:     epilogue 264, 6, 26
