# The CPU player's airborne recovery decision, written from its steps: the
# jump while one is left, the drift away from a ceiling or towards the goal,
# and the drift by the predicted arrival height with its inline roots.
        .text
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
        # f9 = root of \x (> 0), through the frame slot at \slot; volatile
        # registers only, as the function keeps no float across a call.
        .macro  root x, slot
        lfd     %f4, 24(%r9)            # 0.5
        lfd     %f5, 32(%r9)            # 3.0
        frsqrte %f0, \x
        .rept   3
        fmul    %f1, %f0, %f0
        fmul    %f2, %f4, %f0
        fnmsub  %f1, \x, %f1, %f5
        fmul    %f0, %f2, %f1
        .endr
        fmul    %f1, \x, %f0
        frsp    %f1, %f1
        stfs    %f1, \slot(%r1)
        lfs     %f9, \slot(%r1)
        .endm
        .globl  ftCo_800A9904
ftCo_800A9904:                          # 0x800A9904
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stw     %r31, 116(%r1)
        mr      %r31, %r3
        bl      ftCo_800A3498
        cmpwi   %r3, 0
        beq     .Ldrift
        lwz     %r3, 0x168(%r31)
        lbz     %r0, 0x1968(%r31)
        cmpw    %r3, %r0
        ble     .Lspecial
        push2   0x8F, 0x7F
        push    7
        push2   0x8E, 1
        push    8
        push    0x7F
        b       .Lend
.Lspecial:
        mr      %r3, %r31
        bl      ftCo_800A96B8
        b       .Lend
.Ldrift:
        lbz     %r0, 0x1B82(%r31)
        rlwinm. %r0, %r0, 0, 29, 29
        bne     .Lpredict
        lfs     %f1, 0xB0(%r31)
        lfs     %f2, 0xB4(%r31)
        lfs     %f3, 0x1ADC(%r31)
        lfs     %f4, 0x1AE0(%r31)
        addi    %r3, %r1, 0x4C
        addi    %r4, %r1, 0x3C
        addi    %r5, %r1, 0x38
        addi    %r6, %r1, 0x40
        li      %r7, -1
        li      %r8, -1
        bl      mpCheckCeiling
        cmpwi   %r3, 0
        beq     1f
        push2   0x90, 0x81
        b       2f
1:      push2   0x90, 0x7F
2:      push2   0x81, 0
        push    0x7F
        b       .Lend
.Lpredict:
        lis     %r9, .Lk@ha
        addi    %r9, %r9, .Lk@l
        lfs     %f0, 0x1ADC(%r31)
        lfs     %f1, 0xB0(%r31)
        fsubs   %f5, %f0, %f1           # dx
        lfs     %f2, 0xC8(%r31)
        fabs    %f2, %f2
        lfs     %f6, 0(%r9)             # 1e-5
        fcmpo   %cr0, %f6, %f2
        ble     1f
        lfs     %f7, 4(%r9)             # t = 1000
        b       2f
1:      lfs     %f2, 0xC8(%r31)
        fdivs   %f7, %f5, %f2           # t
2:      lfs     %f8, 0x16C(%r31)        # g
        lfs     %f12, 0x170(%r31)       # m
        lfs     %f13, 0xCC(%r31)        # vy
        lfs     %f10, 8(%r9)            # 0.0
        fabs    %f9, %f8
        fcmpo   %cr0, %f6, %f9
        ble     3f
        lfs     %f11, 4(%r9)            # s = 1000
        fcmpo   %cr0, %f11, %f7
        bgt     .Lshort
        b       .Lroot
3:      fneg    %f0, %f12
        fsubs   %f0, %f0, %f13
        fneg    %f0, %f0
        fdivs   %f11, %f0, %f8          # s
        fcmpo   %cr0, %f10, %f11
        cror    2, 1, 2
        beq     .Llinear
        fcmpo   %cr0, %f11, %f7
        bgt     .Lshort
        fcmpo   %cr0, %f11, %f10
        fmr     %f9, %f11               # q = s
        ble     .Llong
.Lroot: root    %f11, 0x2C
.Llong: fsubs   %f0, %f7, %f11
        fmuls   %f0, %f12, %f0          # A = m (t - s)
        fmuls   %f1, %f8, %f9           # B = g q
        fmuls   %f2, %f13, %f11         # C = vy s
        lfd     %f3, 24(%r9)            # 0.5
        fnmsub  %f1, %f3, %f1, %f2      # C - 0.5 B
        fsub    %f1, %f1, %f0
        lfs     %f4, 0xB4(%r31)         # y
        fadd    %f1, %f4, %f1
        frsp    %f6, %f1                # Y
        b       .Lstrength
.Lshort:
        fmr     %f9, %f7                # q = t
        fcmpo   %cr0, %f7, %f10
        ble     1f
        root    %f7, 0x30
1:      fmuls   %f1, %f8, %f9
        fmuls   %f2, %f13, %f7
        lfd     %f3, 24(%r9)            # 0.5
        fnmsub  %f1, %f3, %f1, %f2
        lfs     %f4, 0xB4(%r31)         # y
        fadd    %f1, %f4, %f1
        frsp    %f6, %f1                # Y
        b       .Lstrength
.Llinear:
        lfs     %f4, 0xB4(%r31)         # y
        fmadds  %f6, %f13, %f7, %f4     # Y
.Lstrength:
        lwz     %r3, 0x1A98(%r31)
        addi    %r3, %r3, 1
        xoris   %r3, %r3, 0x8000
        stw     %r3, 0x64(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x60(%r1)
        lfd     %f0, 0x60(%r1)
        lfd     %f1, 40(%r9)
        fsubs   %f0, %f0, %f1           # L + 1
        lfs     %f1, 12(%r9)            # 4.7
        lfs     %f2, 16(%r9)            # 80
        fmadds  %f0, %f1, %f0, %f2
        fctiwz  %f0, %f0
        stfd    %f0, 0x68(%r1)
        lwz     %r10, 0x6C(%r1)
        fcmpo   %cr0, %f10, %f7
        bgt     .Lfull
        lfs     %f0, 0x1AE0(%r31)
        fcmpo   %cr0, %f0, %f6
        ble     .Lneutral
.Lfull: mr      %r3, %r31
        li      %r4, 0x90
        mr      %r5, %r10
        bl      ftCo_800B46B8
        b       .Ltail
.Lneutral:
        push2   0x80, 0
.Ltail: push2   0x81, 0
        push    0x7F
.Lend:  lwz     %r0, 124(%r1)
        lwz     %r31, 116(%r1)
        addi    %r1, %r1, 120
        mtlr    %r0
        blr
        .balign 8
.Lk:    .long   0x3727C5AC              # 1e-5
        .long   0x447A0000              # 1000
        .long   0                       # 0
        .long   0x40966667              # 4.7
        .long   0x42A00000              # 80
        .long   0
        .double 0.5
        .double 3.0
        .long   0x43300000, 0x80000000
