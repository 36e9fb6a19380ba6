# The target point from a fighter, the island end beside a fighter and the
# live fighter of a player slot at their guest addresses: r31 the CPU
# player, r30 the other fighter (or the output, or the slot), r29 an island
# or object. The constants lie in a pool below r2 that the test fills.
        .globl  ftCo_800A4768
        .globl  ftCo_800A5294
        .globl  ftCo_800A75DC
        .text
        .set    K_MINUS1, -0x9E0        # f64 -1.0
        .set    K_ZERO, -0x9D8          # f64 0.0
        .set    K_FIVE_D, -0x9D0        # f64 5.0
        .set    K_FIVE_S, -0x9C8        # f32 5.0
        .set    K_TEN_S, -0x9C4         # f32 10.0
        .set    K_THOUSAND_S, -0x9C0    # f32 1000.0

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

        # --- the island end beside the fighter at r31, into r30
        .macro  beside_margin fail
        lfs     %f29, 0x0C(%r1)
        lfs     %f28, 0x10(%r1)
        margin  %f29, %f28, \fail
        .endm
        # the end 5 inside (op) with y f30 into the output when best < 0 or
        # best > f1
        .macro  beside_take op, skip
        lfd     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f31, %f0
        blt     7f
        fcmpo   %cr0, %f31, %f1
        ble     \skip
7:      lfs     %f0, 0x0C(%r1)
        lfd     %f4, K_FIVE_D(%r2)
        \op    %f0, %f0, %f4
        frsp    %f0, %f0
        stfs    %f0, 0(%r30)
        stfs    %f30, 4(%r30)
        lfs     %f0, 0x14(%r1)
        stfs    %f0, 8(%r30)
        fmr     %f31, %f1
        .endm
        .macro  beside_distance
        lfs     %f0, 0xB0(%r31)
        lfs     %f1, 0x0C(%r1)
        fsubs   %f2, %f0, %f1
        .endm
        .macro  beside_square
        lfs     %f0, 0xB4(%r31)
        lfs     %f1, 0x10(%r1)
        fsubs   %f3, %f0, %f1
        fmuls   %f0, %f3, %f3
        fmadds  %f1, %f2, %f2, %f0
        .endm

ftCo_800A4768:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x60(%r1)
        stfd    %f31, 0x58(%r1)
        stfd    %f30, 0x50(%r1)
        stfd    %f29, 0x48(%r1)
        stfd    %f28, 0x40(%r1)
        stmw    %r29, 0x30(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lfd     %f31, K_MINUS1(%r2)
        lis     %r3, mpIsland_80458E88@ha
        lwz     %r29, mpIsland_80458E88@l(%r3)
10:     cmplwi  %r29, 0
        beq     20f
        copy12  0x0C, 0x14
        lfs     %f30, 0x10(%r1)
        beside_margin 1f
        beside_distance
        lfd     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f2, %f0
        ble     1f
        beside_square
        beside_take fsub, 1f
1:      beside_margin 19f
        copy12  0x0C, 0x08
        beside_distance
        lfd     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f2, %f0
        bge     19f
        lfs     %f30, 0x10(%r1)
        beside_square
        beside_take fadd, 19f
19:     lwz     %r29, 0(%r29)
        b       10b
20:     li      %r3, 0
        lmw     %r29, 0x30(%r1)
        lfd     %f31, 0x58(%r1)
        lfd     %f30, 0x50(%r1)
        lfd     %f29, 0x48(%r1)
        lfd     %f28, 0x40(%r1)
        lwz     %r0, 0x64(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x60
        blr

        # --- the live fighter of the slot in r30
        .org    0xB2C
ftCo_800A5294:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x48(%r1)
        stfd    %f31, 0x40(%r1)
        stfd    %f30, 0x38(%r1)
        stmw    %r28, 0x28(%r1)
        mr.     %r31, %r3
        beq     20f
        mr      %r30, %r4
        lis     %r3, TUL_GObjPLinkHead@ha
        lwz     %r3, TUL_GObjPLinkHead@l(%r3)
        lwz     %r29, 0x20(%r3)
10:     cmplwi  %r29, 0
        beq     20f
        lwz     %r0, 0(%r31)
        cmplw   %r29, %r0
        beq     19f
        lwz     %r28, 0x2C(%r29)
        lfs     %f30, 0xB4(%r28)
        lfs     %f31, 0xB0(%r28)
        margin  %f31, %f30, 19f
        lbz     %r0, 0x221F(%r28)
        andi.   %r0, %r0, 0x10
        bne     19f
        lbz     %r0, 0x2224(%r28)
        andi.   %r0, %r0, 0x20
        bne     19f
        lwz     %r3, 0(%r28)
        bl      ftCo_800A0F00
        cmpwi   %r3, 0
        bne     19f
        lwz     %r3, 0(%r28)
        bl      ftLib_IsDead
        cmpwi   %r3, 0
        bne     19f
        lbz     %r0, 0xC(%r28)
        cmplw   %r30, %r0
        bne     19f
        mr      %r3, %r28
        b       21f
19:     lwz     %r29, 8(%r29)
        b       10b
20:     li      %r3, 0
21:     lmw     %r28, 0x28(%r1)
        lfd     %f31, 0x40(%r1)
        lfd     %f30, 0x38(%r1)
        lwz     %r0, 0x4C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x48
        blr

        # --- the target point from the fighter in r30
        .org    0x2E74
        # (f1, f2) the target point with the radius, unless a waypoint
        .macro  set
        lwz     %r0, 0x1AE8(%r31)
        cmplwi  %r0, 0
        bne     8f
        stfs    %f1, 0x1ADC(%r31)
        stfs    %f2, 0x1AE0(%r31)
        lfs     %f0, 0x1FF4(%r31)
        lfs     %f3, 0x1FEC(%r30)
        fadds   %f0, %f0, %f3
        stfs    %f0, 0x1AC0(%r31)
        lis     %r3, stage_info@ha
        addi    %r3, %r3, stage_info@l
        lwz     %r0, 0x88(%r3)
        slwi    %r0, %r0, 2
        lis     %r3, ftCo_803C6594@ha
        addi    %r3, %r3, ftCo_803C6594@l
        lwzx    %r4, %r3, %r0
        mr      %r3, %r31
        bl      ftCo_800A1CC4
8:
        .endm
        .macro  inset_end end, op
        lfs     %f0, \end(%r29)
        lfd     %f1, K_FIVE_D(%r2)
        \op    %f1, %f0, %f1
        frsp    %f1, %f1
        lfs     %f2, \end+4(%r29)
        set
        .endm
        .macro  near_end end, fail
        lfs     %f0, \end(%r29)
        lfs     %f1, 0x1ADC(%r31)
        fsubs   %f0, %f0, %f1
        fabs    %f0, %f0
        lfs     %f1, K_FIVE_S(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     \fail
        .endm
ftCo_800A75DC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stmw    %r29, 108(%r1)
        mr      %r31, %r3
        mr.     %r30, %r4
        beq     30f
        lwz     %r0, 0xE0(%r30)
        cmplwi  %r0, 1
        bne     10f
        lfs     %f0, 0xB4(%r30)
        lfs     %f1, K_TEN_S(%r2)
        fadds   %f2, %f1, %f0
        lfs     %f1, K_THOUSAND_S(%r2)
        fsubs   %f4, %f0, %f1
        lfs     %f6, 0xB0(%r30)
        probe   %f6, 72, 56, 52, 60, 5f
        lwz     %r3, 56(%r1)
        bl      mpIsland_8005AB54
        mr      %r29, %r3
        bl      ftCo_800A2718
        cmpwi   %r3, 0
        bne     30f
        lfs     %f1, 72(%r1)
        lfs     %f2, 76(%r1)
        set
        cmplwi  %r29, 0
        beq     30f
        near_end 0x14, 3f
        inset_end 0x14, fsub
        b       30f
3:      near_end 0x08, 30f
        inset_end 0x08, fadd
        b       30f
5:      mr      %r3, %r30
        addi    %r4, %r1, 16
        bl      ftCo_800A4768
        lfs     %f1, 16(%r1)
        lfs     %f2, 20(%r1)
        set
        b       30f
10:     lwz     %r3, 0x83C(%r30)
        bl      mpIsland_8005AB54
        bl      ftCo_800A2718
        cmpwi   %r3, 0
        bne     30f
        lfs     %f1, 0xB0(%r30)
        lfs     %f2, 0xB4(%r30)
        set
        lwz     %r0, 0xE0(%r31)
        cmplwi  %r0, 1
        beq     6f
        lwz     %r0, 0xE0(%r30)
        cmplwi  %r0, 1
        beq     6f
        lwz     %r3, 0x83C(%r31)
        bl      mpIsland_8005AB54
        mr.     %r29, %r3
        beq     6f
        lwz     %r3, 0x83C(%r30)
        bl      mpIsland_8005AB54
        cmplw   %r29, %r3
        beq     30f
6:      lwz     %r3, 0x83C(%r30)
        bl      mpIsland_8005AB54
        mr.     %r29, %r3
        beq     30f
        lfs     %f0, 0x1AE0(%r31)
        lfs     %f1, 0xB4(%r31)
        fsubs   %f0, %f0, %f1
        lfd     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     30f
        lfs     %f0, 0x1ADC(%r31)
        lfs     %f1, 0xB0(%r31)
        fsubs   %f0, %f0, %f1
        lfd     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     7f
        lfs     %f0, 0xB0(%r31)
        lfs     %f1, 0x08(%r29)
        fcmpo   %cr0, %f0, %f1
        bge     30f
        inset_end 0x08, fadd
        b       30f
7:      lfs     %f0, 0xB0(%r31)
        lfs     %f1, 0x14(%r29)
        fcmpo   %cr0, %f0, %f1
        ble     30f
        inset_end 0x14, fsub
30:     lmw     %r29, 108(%r1)
        lwz     %r0, 124(%r1)
        mtlr    %r0
        addi    %r1, %r1, 120
        blr
