# The CPU player's damage-fall control, written from its steps: the gate,
# the goal near the target, the landing check of the higher levels, the
# reaction to an opponent close below and the drift by the predicted height.
        .text
        .set    ZERO, 0x804D87D8 - 0x804DF9E0
        .set    BOUND, 0x804D8828 - 0x804DF9E0
        .set    HALF, 0x804D8830 - 0x804DF9E0
        .set    NOMOTION, 0x804D8838 - 0x804DF9E0
        .set    MARGIN, 0x804D8840 - 0x804DF9E0
        .set    GOALR, 0x804D8848 - 0x804DF9E0
        .set    DISC, 0x804D886C - 0x804DF9E0
        .set    BANDHI, 0x804D8870 - 0x804DF9E0
        .set    BANDLO, 0x804D8874 - 0x804DF9E0
        .set    THREE, 0x804D88C0 - 0x804DF9E0
        .set    DEPTH, 0x804D88D0 - 0x804DF9E0
        .macro  push cmd
        mr      %r3, %r31
        li      %r4, \cmd
        bl      ftCo_800B463C
        .endm
        .macro  push2 cmd, value
        mr      %r3, %r31
        li      %r4, \cmd
        li      %r5, \value
        bl      ftCo_800B46B8
        .endm
        .macro  giveback
        lwz     %r0, 0x1AA4(%r31)
        stw     %r0, 0x1AA0(%r31)
        .endm
        # \out = the root of \x through the slot, or \x when it is not above ZERO;
        # f9 to f13 scratch (the frame saves no float register).
        .macro  droot x, slot, out
        lfs     %f11, ZERO(%r2)
        fcmpo   %cr0, \x, %f11
        fmr     \out, \x
        ble     .Lr\@
        frsqrte %f12, \x
        lfd     %f13, HALF(%r2)
        lfd     %f11, THREE(%r2)
        .rept   3
        fmul    %f9, %f12, %f12
        fmul    %f10, %f13, %f12
        fnmsub  %f9, \x, %f9, %f11
        fmul    %f12, %f10, %f9
        .endr
        fmul    %f9, \x, %f12
        frsp    %f9, %f9
        stfs    %f9, \slot(%r1)
        lfs     \out, \slot(%r1)
.Lr\@:
        .endm
        # Branch to \away unless \x lies strictly inside the band.
        .macro  band x, away
        lfs     %f9, BANDHI(%r2)
        fcmpo   %cr0, \x, %f9
        bge     \away
        lfs     %f9, BANDLO(%r2)
        fcmpo   %cr0, \x, %f9
        ble     \away
        .endm
        .macro  stage_test fn
        lwz     %r3, 100(%r1)
        bl      \fn
        cmpwi   %r3, 0
        bne     .Lopp
        .endm
        .globl  ftCo_800ABBA8
ftCo_800ABBA8:                          # 0x800ABBA8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -160(%r1)
        stmw    %r27, 140(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x1A98(%r31)
        lwz     %r29, 0x1ACC(%r31)
        cmpwi   %r30, 5
        blt     .Lgiveup
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 38
        beq     .Lgate
.Lgiveup:
        giveback
        push2   0x80, 0
        push    0x0A
        push    0x7F
        b       .Lend
.Lgate: cmpwi   %r29, 0
        beq     .Lland
        mr      %r3, %r31
        addi    %r4, %r29, 0xB0
        addi    %r5, %r1, 80
        bl      ftCo_800A6700
        cmpwi   %r3, 0
        beq     .Lland
        lwz     %r0, 0x1AE8(%r31)
        lfs     %f0, 80(%r1)
        lfs     %f1, 84(%r1)
        cmpwi   %r0, 0
        bne     .Lland
        stfs    %f0, 0x1ADC(%r31)
        stfs    %f1, 0x1AE0(%r31)
        lfs     %f0, GOALR(%r2)
        stfs    %f0, 0x1AC0(%r31)
        lis     %r3, 0x804A
        lwz     %r0, -0x18B0(%r3)
        slwi    %r0, %r0, 2
        lis     %r4, 0x803C
        addi    %r4, %r4, 0x6594
        lwzx    %r4, %r4, %r0
        mr      %r3, %r31
        bl      ftCo_800A1CC4
.Lland: lwz     %r0, 0x1A98(%r31)
        cmpwi   %r0, 8
        blt     .Lopp
        lfs     %f1, 0xB0(%r31)
        lfs     %f2, 0xB4(%r31)
        li      %r0, -1
        stw     %r0, 100(%r1)
        li      %r0, 0
        stw     %r0, 8(%r1)
        lfd     %f0, DEPTH(%r2)
        fsub    %f4, %f2, %f0
        frsp    %f4, %f4
        fmr     %f3, %f1
        lfs     %f5, ZERO(%r2)
        addi    %r3, %r1, 116
        addi    %r4, %r1, 100
        addi    %r5, %r1, 96
        addi    %r6, %r1, 104
        li      %r7, -1
        li      %r8, -1
        li      %r9, -1
        li      %r10, 0
        bl      mpCheckFloor
        cmpwi   %r3, 0
        beq     .Lopp
        stage_test grTremlow_801EF844
        stage_test grBramwick1_801FCAAC
        stage_test grPelvorn_801E2D90
        stage_test grDrennic_80206D10
        lfs     %f0, 0x16C(%r31)
        fneg    %f6, %f0                # a
        lfs     %f0, 0x6F8(%r31)
        lfs     %f1, 0x7A0(%r31)
        fadds   %f1, %f0, %f1           # b
        lfs     %f0, 120(%r1)
        fsubs   %f7, %f0, %f1           # d
        lfs     %f8, 0xCC(%r31)         # vy
        band    %f6, .Lquad
        band    %f8, 1f
        li      %r28, 100
        b       .Ln
1:      fdivs   %f0, %f7, %f8
        fctiwz  %f0, %f0
        stfd    %f0, 128(%r1)
        lwz     %r28, 132(%r1)
        b       .Ln
.Lquad: lfs     %f0, DISC(%r2)
        fmuls   %f0, %f0, %f6
        fmuls   %f1, %f8, %f8
        fmadds  %f0, %f0, %f7, %f1      # q
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     2f
        fneg    %f0, %f0
2:      droot   %f0, 64, %f2
        fneg    %f0, %f2
        fsubs   %f0, %f0, %f8
        fdivs   %f0, %f0, %f6
        fctiwz  %f0, %f0
        stfd    %f0, 128(%r1)
        lwz     %r28, 132(%r1)
.Ln:    cmpwi   %r28, 10
        bge     .Lopp
        push2   0x81, 0
        push2   0x90, 0x7F
        push    9
        push    0x7F
        b       .Lend
.Lopp:  mr      %r3, %r31
        bl      ftCo_800A4BEC
        mr.     %r27, %r3
        bne     1f
        giveback
        push    0x7F
        b       .Lend
1:      lfs     %f0, 0xB4(%r27)
        lfs     %f1, 0xB4(%r31)
        fcmpo   %cr0, %f0, %f1
        bge     .Ldrift
        fsubs   %f0, %f0, %f1
        lfs     %f2, ZERO(%r2)
        fcmpo   %cr0, %f0, %f2
        bge     2f
        fneg    %f0, %f0
2:      lfs     %f3, 0x1FF0(%r27)
        lfs     %f4, 0x1FF0(%r31)
        fadds   %f3, %f3, %f4
        fcmpo   %cr0, %f0, %f3
        bge     .Ldrift
        lfs     %f0, 0xB0(%r27)
        lfs     %f1, 0xB0(%r31)
        fsubs   %f0, %f0, %f1
        fcmpo   %cr0, %f0, %f2
        bge     3f
        fneg    %f0, %f0
3:      lfs     %f3, 0x1FEC(%r27)
        lfs     %f4, 0x1FEC(%r31)
        fadds   %f3, %f3, %f4
        lfd     %f4, MARGIN(%r2)
        fadd    %f3, %f4, %f3
        fcmpo   %cr0, %f0, %f3
        bge     .Ldrift
        lwz     %r0, 0x10(%r27)
        cmpwi   %r0, 56
        beq     4f
        cmpwi   %r0, 63
        bne     .Ldrift
4:      push    0x0A
        push2   0x8E, 1
        push    9
        push2   0x8E, 1
        push2   0x80, 0
        push2   0x81, 0
        push    0x0A
        push2   0x8E, 0x32
        push2   0x81, 0x81
        push2   0x8E, 1
        push2   0x81, 0
        push    0x7F
        b       .Lend
.Ldrift:
        lfs     %f3, 0xB4(%r31)         # y
        lfs     %f4, 0xCC(%r31)         # vy
        lfs     %f5, 0x16C(%r31)        # g
        lfs     %f6, 0x170(%r31)        # vmax
        lfs     %f0, 0xC8(%r31)         # vx
        lfs     %f1, 0x1ADC(%r31)
        lfs     %f2, 0xB0(%r31)
        fsubs   %f1, %f1, %f2           # e
        band    %f0, 5f
        lfs     %f7, NOMOTION(%r2)
        b       6f
5:      fdivs   %f7, %f1, %f0           # tx
6:      band    %f5, 7f
        lfs     %f8, NOMOTION(%r2)
        b       8f
7:      fneg    %f0, %f6
        fsubs   %f0, %f0, %f4
        fneg    %f0, %f0
        fdivs   %f8, %f0, %f5           # ta
8:      lfs     %f2, ZERO(%r2)
        fcmpo   %cr0, %f8, %f2
        cror    2, 0, 2
        bne     9f
        fmadds  %f1, %f4, %f7, %f3      # P
        b       .Lpush
9:      fcmpo   %cr0, %f7, %f8
        bge     .Lthird
        droot   %f7, 56, %f2
        lfd     %f13, HALF(%r2)
        fmuls   %f0, %f5, %f2
        fmuls   %f1, %f4, %f7
        fnmsub  %f0, %f13, %f0, %f1
        fadd    %f0, %f3, %f0
        frsp    %f1, %f0                # P
        b       .Lpush
.Lthird:
        droot   %f8, 52, %f2
        lfd     %f13, HALF(%r2)
        fmuls   %f0, %f5, %f2
        fmuls   %f1, %f4, %f8
        fnmsub  %f0, %f13, %f0, %f1
        fsubs   %f1, %f7, %f8
        fmuls   %f1, %f1, %f6
        fsub    %f0, %f0, %f1
        fadd    %f0, %f3, %f0
        frsp    %f1, %f0                # P
.Lpush: lfd     %f0, BOUND(%r2)
        fcmpo   %cr0, %f7, %f0
        blt     .Lfull
        lfs     %f0, 0x1AE0(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     .Lneutral
.Lfull: push2   0x90, 0x7F
        b       .Ltail
.Lneutral:
        push2   0x80, 0
.Ltail: push2   0x81, 0
        push    0x7F
.Lend:  lmw     %r27, 140(%r1)
        lwz     %r0, 164(%r1)
        addi    %r1, %r1, 160
        mtlr    %r0
        blr
