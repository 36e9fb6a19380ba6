# The CPU player's core step, written from its steps at its guest address:
# the goal checked by a floor probe and against the blast zones shrunk by
# the margins (else moved to the floor under an airborne fighter or to the
# fighter), its distance by the inline square root, the countdown and the
# watched word, the periodic random bit, the level chance (testing r31 as
# the caller left it), then the situation rows in their order.

        .set    A, -29088               # 0x804D8840 f64
        .set    Z, -29192               # 0x804D87D8 f32
        .set    B, -29096               # 0x804D8838 f32
        .set    H, -29104               # 0x804D8830 f64
        .set    T, -28960               # 0x804D88C0 f64
        .set    BIAS, -29152            # 0x804D8800 f64
        .set    P, -28884               # 0x804D890C f32

# The floor probe from (f1, f2) to (f3, f4); r3 = 0 when no floor counts.
        .macro  probe
        li      %r0, -1
        stw     %r0, 0x54(%r1)
        stw     %r28, 8(%r1)
        lfs     %f5, Z(%r2)
        addi    %r3, %r1, 0x3C
        addi    %r4, %r1, 0x54
        addi    %r5, %r1, 0x58
        addi    %r6, %r1, 0x48
        li      %r7, -1
        li      %r8, -1
        li      %r9, -1
        li      %r10, 0
        bl      mpCheckFloor
        cmpwi   %r3, 0
        beq     1f
        lwz     %r3, 0x54(%r1)
        bl      ftCo_800A1B38
        cntlzw  %r3, %r3
        srwi    %r3, %r3, 5
1:
        .endm

        .macro  newton
        fmul    %f4, %f0, %f0
        fmul    %f5, %f2, %f0
        fnmsub  %f4, %f1, %f4, %f3
        fmul    %f0, %f5, %f4
        .endm

        .macro  enter mode
        mr      %r3, %r29
        bl      ftCo_800B4A78
        li      %r0, \mode
        stw     %r0, 0x1AA0(%r29)
        b       keep
        .endm
        .macro  take mode
        li      %r0, \mode
        stw     %r0, 0x1AA0(%r29)
        b       keep
        .endm
        .macro  test fn
        mr      %r3, %r29
        bl      \fn
        cmpwi   %r3, 0
        .endm
        .macro  mode_is m
        lwz     %r0, 0x1AA0(%r29)
        cmpwi   %r0, \m
        beq     keep
        .endm

        .globl  ftCo_800ADE48
ftCo_800ADE48:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x90(%r1)
        stfd    %f31, 0x88(%r1)
        stfd    %f30, 0x80(%r1)
        stmw    %r27, 0x6C(%r1)
        mr      %r29, %r3
        addi    %r30, %r3, 0x1A88
        li      %r28, 0
        lfd     %f2, A(%r2)
        lfs     %f0, 0x1AE0(%r29)
        lfs     %f1, 0x1ADC(%r29)
        fadd    %f4, %f2, %f0
        fsub    %f5, %f0, %f2
        frsp    %f2, %f4
        frsp    %f4, %f5
        fmr     %f3, %f1
        probe
        cmpwi   %r3, 0
        beq     replace
        lfs     %f31, 0x1AE0(%r29)
        lfs     %f30, 0x1ADC(%r29)
        bl      Stage_GetBlastZoneLeftOffset
        lfs     %f0, 0x1FFC(%r29)
        fadds   %f0, %f0, %f1
        fcmpo   %cr0, %f0, %f30
        bgt     replace
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 0x1FFC(%r29)
        fsubs   %f0, %f1, %f0
        fcmpo   %cr0, %f0, %f30
        blt     replace
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, 0x2000(%r29)
        fadds   %f0, %f0, %f1
        fcmpo   %cr0, %f0, %f31
        bgt     replace
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x2000(%r29)
        fsubs   %f0, %f1, %f0
        fcmpo   %cr0, %f0, %f31
        blt     replace
        b       distance
replace:
        lbz     %r0, 0x1B82(%r29)
        andi.   %r0, %r0, 0xDF
        stb     %r0, 0x1B82(%r29)
        li      %r28, 0
        lwz     %r0, 0xE0(%r29)
        cmpwi   %r0, 1
        bne     to_fighter
        lfs     %f1, 0xB0(%r29)
        lfs     %f2, 0xB4(%r29)
        lfs     %f0, B(%r2)
        fsubs   %f4, %f2, %f0
        fmr     %f3, %f1
        probe
        cmpwi   %r3, 0
        beq     to_fighter
        lfs     %f0, 0x3C(%r1)
        stfs    %f0, 0x1ADC(%r29)
        lfs     %f0, 0x40(%r1)
        stfs    %f0, 0x1AE0(%r29)
        b       distance
to_fighter:
        lfs     %f0, 0xB0(%r29)
        stfs    %f0, 0x1ADC(%r29)
        lfs     %f0, 0xB4(%r29)
        stfs    %f0, 0x1AE0(%r29)
distance:
        lfs     %f1, 0xB4(%r29)
        lfs     %f0, 0x1AE0(%r29)
        lfs     %f2, 0xB0(%r29)
        lfs     %f3, 0x1ADC(%r29)
        fsubs   %f0, %f1, %f0
        fsubs   %f2, %f2, %f3
        fmuls   %f0, %f0, %f0
        fmadds  %f1, %f2, %f2, %f0
        lfs     %f0, Z(%r2)
        fcmpo   %cr0, %f1, %f0
        bc      4, 1, 1f
        frsqrte %f0, %f1
        lfd     %f2, H(%r2)
        lfd     %f3, T(%r2)
        newton
        newton
        newton
        fmul    %f0, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, 0x20(%r1)
        lfs     %f1, 0x20(%r1)
1:      stfs    %f1, 0x1AE4(%r29)
        lwz     %r3, 0x1B10(%r29)
        cmpwi   %r3, 0
        ble     2f
        addi    %r0, %r3, -1
        stw     %r0, 0x1B10(%r29)
2:      lwz     %r3, 0(%r29)
        bl      gm_8016C75C
        lwz     %r0, 0x1B14(%r29)
        cmpw    %r3, %r0
        beq     3f
        li      %r0, 300
        stw     %r0, 0x1B10(%r29)
        lwz     %r3, 0(%r29)
        bl      gm_8016C75C
        stw     %r3, 0x1B14(%r29)
3:      lwz     %r0, 0x1A94(%r29)
        lwz     %r3, 0x1B04(%r29)
        li      %r4, 400
        cmpwi   %r0, 14
        bne     4f
        li      %r4, 120
4:      divw    %r0, %r3, %r4
        mullw   %r0, %r0, %r4
        subf.   %r0, %r0, %r3
        bne     5f
        bl      TUL_Randf
        lfd     %f0, H(%r2)
        fcmpo   %cr0, %f1, %f0
        lbz     %r0, 0x1B80(%r29)
        bc      4, 1, 6f
        ori     %r0, %r0, 0x04
        b       7f
6:      andi.   %r0, %r0, 0xFB
7:      stb     %r0, 0x1B80(%r29)
5:      lbz     %r0, 0x221B(%r29)
        andi.   %r0, %r0, 0x04
        bne     8f
        li      %r0, 0
        stw     %r0, 0x1B1C(%r29)
8:      mode_is 18
        lwz     %r0, 4(%r29)
        cmpwi   %r0, 31
        beq     rows
        lwz     %r0, 0x1A94(%r29)
        cmpwi   %r0, 15
        beq     rows
        cmpwi   %r0, 0
        beq     rows
        lbz     %r0, 0x221A(%r29)
        andi.   %r0, %r0, 0x10
        beq     rows
        lbz     %r0, 0x1B81(%r29)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0x1B81(%r29)
        bl      TUL_Randf
        lwz     %r3, 0x1A98(%r29)
        lfd     %f2, BIAS(%r2)
        lfs     %f3, P(%r2)
        xoris   %r3, %r3, 0x8000
        stw     %r3, 0x64(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x60(%r1)
        lfd     %f0, 0x60(%r1)
        fsubs   %f0, %f0, %f2
        fmuls   %f0, %f3, %f0
        lbz     %r0, 0x1B82(%r29)
        fcmpo   %cr0, %f0, %f1
        bc      4, 1, 9f
        ori     %r0, %r0, 0x40
        b       10f
9:      andi.   %r0, %r0, 0xBF
10:     stb     %r0, 0x1B82(%r29)
        cmpwi   %r31, 0
        bne     e18
rows:
        lwz     %r27, 0x1AA0(%r29)
        lwz     %r28, 0x10(%r29)
        cmpwi   %r27, 17
        beq     keep
        cmpwi   %r28, 293
        beq     e17
        cmpwi   %r28, 340
        beq     e17
        cmpwi   %r27, 19
        beq     keep
        cmpwi   %r28, 305
        beq     e19
        cmpwi   %r28, 306
        beq     e19
        cmpwi   %r27, 5
        beq     keep
        cmpwi   %r28, 183
        beq     e5
        cmpwi   %r28, 184
        beq     e5
        cmpwi   %r28, 191
        beq     e5
        cmpwi   %r28, 192
        beq     e5
        cmpwi   %r27, 6
        beq     keep
        cmpwi   %r28, 252
        beq     e6
        cmpwi   %r28, 253
        beq     e6
        cmpwi   %r27, 9
        beq     keep
        test    ftCo_IsGrabbing
        bne     e9
        mode_is 4
        test    ftCo_800A2C80
        bne     e4
        lwz     %r27, 0x1AA0(%r29)
        cmpwi   %r27, 15
        beq     keep
        lwz     %r0, 0x1A98(%r29)
        cmpwi   %r0, 5
        blt     11f
        lwz     %r0, 0x10(%r29)
        cmpwi   %r0, 38
        beq     e15
11:     cmpwi   %r27, 16
        beq     keep
        lwz     %r0, 0x10(%r29)
        cmpwi   %r0, 224
        beq     e16
        cmpwi   %r0, 227
        beq     e16
        cmpwi   %r0, 266
        blt     12f
        cmpwi   %r0, 270
        ble     e16
12:     cmpwi   %r27, 7
        bne     13f
        mr      %r3, %r29
        bl      ftCo_800BB9B4
        b       keep
13:     test    ftCo_800A5ACC
        beq     14f
        mr      %r3, %r29
        bl      ftCo_800BB9B4
        lbz     %r0, 0x1B80(%r29)
        andi.   %r0, %r0, 0x60
        bne     e7
14:     mode_is 3
        test    ftCo_800B9CBC
        bne     e3
        mode_is 2
        test    ftCo_800B8A9C
        bne     e2
        mode_is 8
        mr      %r3, %r29
        bl      ftCo_800B732C
        lbz     %r0, 0x1B80(%r29)
        rlwimi  %r0, %r3, 3, 27, 28
        stb     %r0, 0x1B80(%r29)
        cmpwi   %r3, 0
        bne     t8
        mode_is 13
        test    ftCo_800A3710
        bne     t13
        mode_is 14
        lwz     %r3, 0x1974(%r29)
        cmplwi  %r3, 0
        beq     15f
        lwz     %r0, 0x1A94(%r29)
        lwz     %r3, 0x2C(%r3)
        cmpwi   %r0, 29
        beq     t14
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 34
        beq     t14
        bgt     16f
        cmpwi   %r0, 7
        bge     17f
        cmpwi   %r0, 0
        bge     t14
        b       17f
16:     cmpwi   %r0, 42
        beq     t14
17:     bl      ftCo_800A5980
        cmpwi   %r3, 0
        bne     t14
15:     mode_is 10
        lwz     %r0, 0x1AA8(%r29)
        cmpwi   %r0, 0
        beq     answer_0
        lfs     %f1, Z(%r2)
        test    ftCo_800A3554
        beq     answer_0
        lwz     %r0, 0x1AA8(%r29)
        stw     %r0, 0x1AA0(%r29)
        b       keep
e18:    enter   18
e17:    enter   17
e19:    enter   19
e5:     enter   5
e6:     enter   6
e9:     enter   9
e4:     enter   4
e15:    enter   15
e16:    enter   16
e7:     enter   7
e3:     enter   3
e2:     enter   2
t8:     take    8
t13:    take    13
t14:    take    14
answer_0:
        li      %r3, 0
        b       leave
keep:
        li      %r3, 1
leave:
        lmw     %r27, 0x6C(%r1)
        lwz     %r0, 0x94(%r1)
        lfd     %f31, 0x88(%r1)
        lfd     %f30, 0x80(%r1)
        addi    %r1, %r1, 0x90
        mtlr    %r0
        blr
