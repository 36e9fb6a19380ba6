# The island-end searches at their guest addresses: r31 the fighter, r30 the
# mode, r29 the island, r28 the frames to terminal velocity; f31 those frames
# as a single, f30 and f29 the end point, f28 the predicted height, f27 the
# aim x, f26 and f25 the aim point's offsets from the fighter. The constants
# lie in a pool below r2 that the test fills.
        .globl  ftCo_800A3908
        .globl  ftCo_800A4038
        .globl  ftCo_800A49B4
        .text
        .set    K_EPS, -0x9E0           # f32 1e-5
        .set    K_FIVE_S, -0x9DC        # f32 5.0
        .set    K_ZERO, -0x9D8          # f64 0.0
        .set    K_HALF, -0x9D0          # f64 0.5
        .set    K_THREE, -0x9C8         # f64 3.0
        .set    K_FIVE_D, -0x9C0        # f64 5.0
        .set    K_BIAS, -0x9B8          # f64 2^52 + 2^31

        # f1 := the guest's inline root of f1; through the frame slot when
        # slot is given and f1 is above zero
        .macro  root slot=-1
        lfd     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     9f
        frsqrte %f2, %f1
        lfd     %f3, K_HALF(%r2)
        lfd     %f4, K_THREE(%r2)
        .rept   3
        fmul    %f5, %f2, %f2
        fmul    %f6, %f3, %f2
        fnmsub  %f5, %f1, %f5, %f4
        fmul    %f2, %f6, %f5
        .endr
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
        .if     \slot >= 0
        stfs    %f1, \slot(%r1)
        lfs     %f1, \slot(%r1)
        .endif
9:
        .endm

        .macro  to_single reg, freg, temp
        xoris   %r0, \reg, 0x8000
        stw     %r0, \temp+4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \temp(%r1)
        lfd     \freg, \temp(%r1)
        lfd     %f0, K_BIAS(%r2)
        fsubs   \freg, \freg, %f0
        .endm

        .macro  truncate reg, freg, temp
        fctiwz  %f0, \freg
        stfd    %f0, \temp(%r1)
        lwz     \reg, \temp+4(%r1)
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

        .macro  probe x, y, hit, line, word, vec, fail
        li      %r0, -1
        stw     %r0, \line(%r1)
        li      %r0, 0
        stw     %r0, 8(%r1)
        fmr     %f1, \x
        lfs     %f0, K_FIVE_S(%r2)
        fadds   %f2, %f0, \y
        fsubs   %f4, \y, %f0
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
        lwz     %r3, \line(%r1)
        bl      ftCo_800A1B38
        cmpwi   %r3, 0
        bne     \fail
        .endm

        .macro  store_target x, y
        lwz     %r0, 0x1AE8(%r31)
        cmplwi  %r0, 0
        bne     8f
        stfs    \x, 0x1ADC(%r31)
        stfs    \y, 0x1AE0(%r31)
        lfs     %f0, K_FIVE_S(%r2)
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

        # One twin: right selects the islands left of the fighter by their
        # right ends.
        .macro  twin frame, buf, end, right
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\frame(%r1)
        stfd    %f31, \frame-8(%r1)
        stfd    %f30, \frame-16(%r1)
        stfd    %f29, \frame-24(%r1)
        stfd    %f28, \frame-32(%r1)
        stfd    %f27, \frame-40(%r1)
        stfd    %f26, \frame-48(%r1)
        stfd    %f25, \frame-56(%r1)
        stmw    %r28, \frame-72(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lfs     %f1, 0x16C(%r31)
        fabs    %f0, %f1
        lfs     %f2, K_EPS(%r2)
        fcmpo   %cr0, %f0, %f2
        bge     1f
        li      %r28, 1000
        b       2f
1:      lfs     %f2, 0x170(%r31)
        fneg    %f2, %f2
        lfs     %f3, 0xCC(%r31)
        fsubs   %f2, %f2, %f3
        fneg    %f2, %f2
        fdivs   %f2, %f2, %f1
        truncate %r28, %f2, \frame-88
2:      to_single %r28, %f31, \frame-80
        lis     %r3, mpIsland_80458E88@ha
        lwz     %r29, mpIsland_80458E88@l(%r3)
10:     cmplwi  %r29, 0
        beq     20f
        lwz     %r0, \end(%r29)
        stw     %r0, \buf(%r1)
        lwz     %r0, \end+4(%r29)
        stw     %r0, \buf+4(%r1)
        lwz     %r0, \end+8(%r29)
        stw     %r0, \buf+8(%r1)
        lfs     %f30, \buf(%r1)
        lfs     %f29, \buf+4(%r1)
        margin  %f30, %f29, 19f
        lhz     %r3, 4(%r29)
        bl      grPelvorn_801E2E50
        cmpwi   %r3, 0
        bne     19f
        lfs     %f1, 0xB0(%r31)
        .if     \right
        fsubs   %f2, %f1, %f30
        .else
        fsubs   %f2, %f30, %f1
        .endif
        lfd     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f2, %f0
        ble     19f
        lfs     %f0, 0x17C(%r31)
        fdivs   %f1, %f2, %f0
        truncate %r4, %f1, \frame-88
        to_single %r4, %f7, \frame-80
        cmpwi   %r28, 1
        bge     3f
        lfs     %f1, 0xCC(%r31)
        lfs     %f2, 0xB4(%r31)
        fmadds  %f28, %f1, %f7, %f2
        b       5f
3:      cmpw    %r4, %r28
        bge     4f
        fmr     %f1, %f7
        root    0x74
        lfs     %f2, 0x16C(%r31)
        fmuls   %f2, %f2, %f1
        lfs     %f3, 0xCC(%r31)
        fmuls   %f3, %f3, %f7
        lfd     %f4, K_HALF(%r2)
        fnmsub  %f2, %f4, %f2, %f3
        lfs     %f3, 0xB4(%r31)
        fadd    %f2, %f3, %f2
        frsp    %f28, %f2
        b       5f
4:      subf    %r0, %r28, %r4
        to_single %r0, %f8, \frame-80
        lfs     %f0, 0x170(%r31)
        fmuls   %f8, %f0, %f8
        fmr     %f1, %f31
        root    0x70
        lfs     %f2, 0x16C(%r31)
        fmuls   %f2, %f2, %f1
        lfs     %f3, 0xCC(%r31)
        fmuls   %f3, %f3, %f31
        lfd     %f4, K_HALF(%r2)
        fnmsub  %f2, %f4, %f2, %f3
        fsub    %f2, %f2, %f8
        lfs     %f3, 0xB4(%r31)
        fadd    %f2, %f3, %f2
        frsp    %f28, %f2
5:      lfd     %f0, K_FIVE_D(%r2)
        .if     \right
        fsub    %f27, %f30, %f0
        .else
        fadd    %f27, %f0, %f30
        .endif
        frsp    %f27, %f27
        cmpwi   %r30, 0
        beq     6f
        lfs     %f0, 0x1FE0(%r31)
        fadds   %f0, %f28, %f0
        fcmpo   %cr0, %f29, %f0
        bgt     19f
        probe   %f27, %f29, 0x50, 0x68, 0x6C, 0x5C, 19f
        margin  %f27, %f29, 19f
        store_target %f27, %f29
        mr      %r3, %r31
        bl      ftCo_800A49B4
        li      %r3, 1
        b       21f
6:      lfs     %f0, 0xB0(%r31)
        fsubs   %f26, %f27, %f0
        lfs     %f0, 0xB4(%r31)
        fsubs   %f25, %f29, %f0
        probe   %f27, %f29, 0x30, 0x48, 0x4C, 0x3C, 19f
        margin  %f27, %f29, 19f
        fmuls   %f0, %f25, %f25
        fmadds  %f1, %f26, %f26, %f0
        root    0x2C
        lfs     %f0, 0x1AE4(%r31)
        fcmpo   %cr0, %f0, %f1
        ble     19f
        store_target %f27, %f29
        mr      %r3, %r31
        bl      ftCo_800A49B4
19:     lwz     %r29, 0(%r29)
        b       10b
20:     li      %r3, 0
21:     lmw     %r28, \frame-72(%r1)
        lfd     %f31, \frame-8(%r1)
        lfd     %f30, \frame-16(%r1)
        lfd     %f29, \frame-24(%r1)
        lfd     %f28, \frame-32(%r1)
        lfd     %f27, \frame-40(%r1)
        lfd     %f26, \frame-48(%r1)
        lfd     %f25, \frame-56(%r1)
        lwz     %r0, \frame+4(%r1)
        mtlr    %r0
        addi    %r1, %r1, \frame
        blr
        .endm

ftCo_800A3908:
        twin    0x148, 0x84, 0x14, 1

        .org    0x730
ftCo_800A4038:
        twin    0x138, 0x78, 0x08, 0

        .org    0x10AC
ftCo_800A49B4:
        stwu    %r1, -0x10(%r1)
        lfs     %f1, 0xB0(%r3)
        lfs     %f0, 0x1ADC(%r3)
        fsubs   %f2, %f1, %f0
        lfs     %f1, 0xB4(%r3)
        lfs     %f0, 0x1AE0(%r3)
        fsubs   %f3, %f1, %f0
        fmuls   %f0, %f3, %f3
        fmadds  %f1, %f2, %f2, %f0
        root
        stfs    %f1, 0x1AE4(%r3)
        addi    %r1, %r1, 0x10
        blr
