# The CPU player's walk to a goal on its own island, written from its steps:
# the flick in two action states, the turn when the goal is behind, the
# released stick within the goal radius, the ramp whose limit grows with the
# distance near the goal, and the far ramp or snap.
        .text
        .set    COMMON, 0x804D6554 - 0x804DB6A0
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
        # \out = the s32 in \reg as a single.
        .macro  to_single reg, out
        xoris   %r0, \reg, 0x8000
        stw     %r0, 0x44(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x40(%r1)
        lfd     \out, 0x40(%r1)
        lfd     %f13, 24(%r9)
        fsubs   \out, \out, %f13
        .endm
        .globl  ftCo_800AA42C
ftCo_800AA42C:                          # 0x800AA42C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stw     %r31, 84(%r1)
        mr      %r31, %r3
        addi    %r4, %r1, 0x24
        addi    %r5, %r1, 0x20
        bl      ftCo_800AA320
        lis     %r9, .Lk@ha
        addi    %r9, %r9, .Lk@l
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 245
        beq     1f
        cmpwi   %r0, 246
        bne     2f
1:      push2   0x81, 0
        push2   0x80, 0
        push2   0x8E, 1
        push2   0x91, 0x7F
        push2   0x8E, 1
        push2   0x80, 0
        push    0x7F
        b       .Lend
2:      lfs     %f0, 0x2C(%r31)
        lfs     %f1, 0x1ADC(%r31)
        lfs     %f2, 0xB0(%r31)
        fsubs   %f1, %f1, %f2
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0(%r9)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        beq     .Lahead
        push2   0x80, 0
        push2   0x81, 0
        push2   0x8E, 1
        push2   0x91, 0xB0
        push2   0x8E, 1
        push2   0x81, 0
        push2   0x8E, 10
        push2   0x80, 0
        push    0x7F
        b       .Lend
.Lahead:
        lfs     %f0, 0x1ADC(%r31)
        lfs     %f1, 0xB0(%r31)
        fsubs   %f2, %f0, %f1
        lfs     %f0, 0x1AE0(%r31)
        lfs     %f1, 0xB4(%r31)
        fsubs   %f3, %f0, %f1
        fmuls   %f3, %f3, %f3
        fmadds  %f4, %f2, %f2, %f3
        fmr     %f5, %f4
        lfs     %f0, 0(%r9)
        fcmpo   %cr0, %f4, %f0
        ble     3f
        frsqrte %f6, %f4
        lfd     %f10, 8(%r9)            # 0.5
        lfd     %f11, 16(%r9)           # 3.0
        .rept   3
        fmul    %f7, %f6, %f6
        fmul    %f8, %f10, %f6
        fnmsub  %f7, %f4, %f7, %f11
        fmul    %f6, %f8, %f7
        .endr
        fmul    %f5, %f4, %f6
        frsp    %f5, %f5                # D
3:      lfs     %f6, 0x1AC0(%r31)       # r0
        lfs     %f7, 0x1AC4(%r31)       # r1
        fsubs   %f0, %f5, %f6
        fcmpo   %cr0, %f0, %f7
        ble     .Lnear
        push2   0x81, 0
        lbz     %r0, 0x1B80(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     5f
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 20
        beq     4f
        cmpwi   %r0, 21
        beq     4f
        cmpwi   %r0, 19
        bne     6f
4:      push2   0x90, 0x7F
        b       .Lendpush
6:      push2   0x90, 0
        push2   0x8E, 2
        push2   0x90, 0x7F
        b       .Lendpush
5:      mr      %r3, %r31
        li      %r4, 0xC1
        lbz     %r5, 0x27(%r1)
        lbz     %r6, 0x23(%r1)
        bl      ftCo_800B4778
        b       .Lendpush
.Lnear: fcmpo   %cr0, %f5, %f6
        ble     .Lreached
        stfs    %f5, 0x30(%r1)
        stfs    %f6, 0x34(%r1)
        push2   0x81, 0
        lfs     %f5, 0x30(%r1)
        lfs     %f6, 0x34(%r1)
        lwz     %r3, 0x20(%r1)
        to_single %r3, %f8              # L
        lfs     %f7, 0x1AC4(%r31)
        fcmpo   %cr0, %f5, %f7
        ble     7f
        fctiwz  %f0, %f8
        stfd    %f0, 0x48(%r1)
        lwz     %r6, 0x4C(%r1)
        b       9f
7:      lwz     %r4, COMMON(%r13)
        lfs     %f9, 0(%r4)
        lfs     %f10, 4(%r9)            # 127
        fmuls   %f9, %f10, %f9          # m
        fsubs   %f0, %f5, %f6
        fsubs   %f1, %f7, %f6
        fdivs   %f2, %f0, %f1           # t
        fcmpo   %cr0, %f8, %f9
        fmr     %f11, %f9
        bge     8f
        fmr     %f11, %f8
8:      lfs     %f12, 32(%r9)           # 80
        fcmpo   %cr0, %f12, %f11
        ble     10f
        fmr     %f11, %f12
10:     fsubs   %f0, %f8, %f11
        fmadds  %f0, %f2, %f0, %f11
        fctiwz  %f0, %f0
        stfd    %f0, 0x48(%r1)
        lwz     %r6, 0x4C(%r1)
        to_single %r6, %f1
        fcmpo   %cr0, %f1, %f8
        ble     9f
        lwz     %r6, 0x20(%r1)
9:      mr      %r3, %r31
        li      %r4, 0xC1
        lbz     %r5, 0x27(%r1)
        clrlwi  %r6, %r6, 24
        bl      ftCo_800B4778
        b       .Lendpush
.Lreached:
        push2   0x80, 0
        push2   0x81, 0
.Lendpush:
        push    0x7F
.Lend:  lwz     %r0, 92(%r1)
        lwz     %r31, 84(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr
        .balign 8
.Lk:    .long   0                       # 0.0
        .long   0x42FE0000              # 127
        .double 0.5
        .double 3.0
        .long   0x43300000, 0x80000000
        .long   0x42A00000              # 80
