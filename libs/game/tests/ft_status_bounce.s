# The flying fighter's wall and ceiling bounce at their guest addresses,
# written from their steps. The tests place 0.0, +1.0, -1.0 (singles) and
# 0.5, 3.0 (doubles) at the r2 offsets below.
        .globl  ftCo_800C15F4
        .globl  ftCo_800C1718
        .globl  ftCo_800C17CC
        .globl  ftCo_800C18A8
        .globl  ftCo_FlyReflect_Anim
        .globl  ftCo_FlyReflect_Coll
        .text
        .set    BASE, 0x800C15F4
        .set    cd, -0x514C
        .set    zero, 0x1018
        .set    one, 0x1028
        .set    minus_one, 0x102C
        .set    half, 0x1030
        .set    three, 0x1038
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"

        # the ceiling test and bounce with its offset vector at \vec(r1);
        # r3 = 1 when it bounced; r31 the fighter, r30 the gobj
        .macro  ceiling vec
        lwz     %r3, cd(%r13)
        lfs     %f1, 0x90(%r31)
        lfs     %f0, 0x1B0(%r3)
        fcmpo   %cr0, %f1, %f0
        ble     108f
        lwz     %r0, 0x824(%r31)
        rlwinm. %r0, %r0, 0, 17, 17
        beq     108f
        lbz     %r0, 0x2359(%r31)
        cmplwi  %r0, 3
        beq     108f
        lfs     %f0, zero(%r2)
        stfs    %f0, \vec(%r1)
        lfs     %f1, 0x798(%r31)
        stfs    %f1, \vec + 4(%r1)
        stfs    %f0, \vec + 8(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, \vec
        bl      ftPv_SpecialN_800F1F1C
        mr      %r3, %r30
        li      %r4, 248
        addi    %r5, %r31, 0x880
        addi    %r6, %r1, \vec
        bl      ftCo_800C18A8
        li      %r0, 3
        stb     %r0, 0x2359(%r31)
        li      %r3, 1
        b       109f
108:    li      %r3, 0
109:
        .endm

start:
ftCo_800C15F4:
        enter   56
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        stw     %r28, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, cd(%r13)
        lfs     %f1, 0x8C(%r31)
        lfs     %f0, 0x1B0(%r3)
        fneg    %f2, %f0
        fcmpo   %cr0, %f1, %f2
        bge     1f
        lwz     %r0, 0x824(%r31)
        rlwinm. %r0, %r0, 0, 20, 20
        beq     1f
        lbz     %r0, 0x2359(%r31)
        cmplwi  %r0, 1
        beq     1f
        lfs     %f0, 0x7AC(%r31)
        lfs     %f1, 0x7B0(%r31)
        li      %r29, 1
        addi    %r28, %r31, 0x86C
        b       2f
1:      lwz     %r3, cd(%r13)
        lfs     %f1, 0x8C(%r31)
        lfs     %f0, 0x1B0(%r3)
        fcmpo   %cr0, %f1, %f0
        ble     8f
        lwz     %r0, 0x824(%r31)
        rlwinm. %r0, %r0, 0, 26, 26
        beq     8f
        lbz     %r0, 0x2359(%r31)
        cmplwi  %r0, 2
        beq     8f
        lfs     %f0, 0x7A4(%r31)
        lfs     %f1, 0x7A8(%r31)
        li      %r29, 2
        addi    %r28, %r31, 0x858
2:      stfs    %f0, 0x18(%r1)
        stfs    %f1, 0x1C(%r1)
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x20(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x18
        bl      ftPv_SpecialN_800F1F1C
        mr      %r3, %r30
        li      %r4, 247
        mr      %r5, %r28
        addi    %r6, %r1, 0x18
        bl      ftCo_800C18A8
        stb     %r29, 0x2359(%r31)
        li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        lwz     %r28, 40(%r1)
        leave   56

        pad_to  0x800C1718
ftCo_800C1718:
        open    48
        ceiling 0x14
        close   48

        pad_to  0x800C17CC
ftCo_800C17CC:
        open    64
        mr      %r3, %r30
        bl      ftCo_800C15F4
        cmpwi   %r3, 0
        beq     1f
        li      %r3, 1
        b       9f
1:      ceiling 0x24
9:      close   64

        pad_to  0x800C18A8
ftCo_800C18A8:
        enter   104
        stfd    %f31, 96(%r1)
        stw     %r31, 92(%r1)
        stw     %r30, 88(%r1)
        stw     %r29, 84(%r1)
        stw     %r28, 80(%r1)
        stw     %r27, 76(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        mr      %r28, %r5
        mr      %r27, %r6
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0xB0(%r31)
        lfs     %f0, 0(%r27)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x2C(%r1)
        lfs     %f1, 0xB4(%r31)
        lfs     %f0, 4(%r27)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x30(%r1)
        lfs     %f1, 0xB8(%r31)
        lfs     %f0, 8(%r27)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x34(%r1)
        lfs     %f0, 0(%r28)
        fneg    %f1, %f0
        lfs     %f2, 4(%r28)
        bl      atan2f
        stfs    %f1, 0x28(%r1)
        mr      %r3, %r30
        addi    %r4, %r31, 0x60C
        li      %r5, 5
        li      %r6, 1030
        li      %r7, 0
        addi    %r8, %r1, 0x2C
        addi    %r9, %r1, 0x28
        crclr   6
        bl      efAsync_Spawn
        li      %r3, 2
        addi    %r4, %r1, 0x2C
        bl      Camera_RequestQuake
        lwz     %r0, 0x80(%r31)
        stw     %r0, 0x38(%r1)
        lwz     %r0, 0x84(%r31)
        stw     %r0, 0x3C(%r1)
        lwz     %r0, 0x88(%r31)
        stw     %r0, 0x40(%r1)
        addi    %r3, %r1, 0x38
        addi    %r4, %r31, 0x8C
        bl      lbVector_Add_xy
        addi    %r3, %r1, 0x38
        mr      %r4, %r28
        bl      lbVector_Mirror
        lwz     %r3, cd(%r13)
        lfs     %f0, 0x1BC(%r3)
        lfs     %f2, 0x38(%r1)
        fmuls   %f2, %f2, %f0
        stfs    %f2, 0x38(%r1)
        lfs     %f1, 0x3C(%r1)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x3C(%r1)
        lwz     %r0, 0x38(%r1)
        stw     %r0, 0x8C(%r31)
        lwz     %r0, 0x3C(%r1)
        stw     %r0, 0x90(%r31)
        lwz     %r0, 0x40(%r1)
        stw     %r0, 0x94(%r31)
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x88(%r31)
        stfs    %f0, 0x84(%r31)
        stfs    %f0, 0x80(%r31)
        fcmpo   %cr0, %f2, %f0
        lfs     %f0, one(%r2)
        bge     1f
        lfs     %f0, minus_one(%r2)
1:      stfs    %f0, 0x2C(%r31)
        mr      %r3, %r30
        mr      %r4, %r29
        lis     %r5, 0x1002
        addi    %r5, %r5, -0x7FC0
        lfs     %f1, zero(%r2)
        lfs     %f2, one(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        cmpwi   %r29, 247
        bne     3f
        lfs     %f1, 0xB0(%r31)
        lfs     %f0, 0(%r27)
        fadds   %f2, %f1, %f0
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        lfs     %f1, 0x694(%r31)
        fnmsubs %f0, %f1, %f0, %f2
        stfs    %f0, 0xB0(%r31)
        mr      %r3, %r30
        bl      ft_80081F2C
        b       4f
3:      lfs     %f1, 0xB4(%r31)
        lfs     %f0, 4(%r27)
        fadds   %f1, %f1, %f0
        lfs     %f0, 0x690(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xB4(%r31)
        mr      %r3, %r30
        bl      ft_80082084
4:      lwz     %r3, cd(%r13)
        lfs     %f0, 0x1C0(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 0x20(%r1)
        lwz     %r0, 0x24(%r1)
        stb     %r0, 0x2358(%r31)
        mr      %r3, %r31
        li      %r4, 7
        li      %r5, 0
        bl      ftCommon_8007EBAC
        lwz     %r3, cd(%r13)
        lwz     %r4, 0x1B8(%r3)
        mr      %r3, %r30
        bl      ftColl_8007B760
        lfs     %f1, 0x80(%r31)
        lfs     %f0, 0x8C(%r31)
        fadds   %f2, %f1, %f0
        lfs     %f1, 0x84(%r31)
        lfs     %f0, 0x90(%r31)
        fadds   %f1, %f1, %f0
        fmuls   %f1, %f1, %f1
        fmadds  %f31, %f2, %f2, %f1
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f31, %f0
        ble     5f
        frsqrte %f1, %f31
        lfd     %f4, half(%r2)
        lfd     %f3, three(%r2)
        li      %r0, 3
        mtctr   %r0
2:      fmul    %f2, %f1, %f1
        fmul    %f0, %f4, %f1
        fnmsub  %f2, %f31, %f2, %f3
        fmul    %f1, %f0, %f2
        bdnz    2b
        fmul    %f0, %f31, %f1
        frsp    %f31, %f0
5:      lfs     %f0, 0x198(%r31)
        fmuls   %f1, %f31, %f0
        mr      %r3, %r31
        lis     %r4, 0x803C
        addi    %r4, %r4, 0x5700
        bl      ftCo_80097630
        lwz     %r0, 108(%r1)
        lfd     %f31, 96(%r1)
        lwz     %r31, 92(%r1)
        lwz     %r30, 88(%r1)
        lwz     %r29, 84(%r1)
        lwz     %r28, 80(%r1)
        lwz     %r27, 76(%r1)
        mtlr    %r0
        addi    %r1, %r1, 104
        blr

        pad_to  0x800C1B2C
ftCo_FlyReflect_Anim:
        enter   8
        lwz     %r12, 0x2C(%r3)
        lbz     %r11, 0x2358(%r12)
        cmplwi  %r11, 0
        beq     1f
        subi    %r11, %r11, 1
        stb     %r11, 0x2358(%r12)
1:      bl      ftCo_DamageFly_Anim
        leave   8

        pad_to  0x800C1BA4
ftCo_FlyReflect_Coll:
        open    72
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 247
        bne     5f
        mr      %r3, %r30
        bl      ft_80081F2C
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r30
        bl      ftCo_80090184
        b       9f
1:      mr      %r3, %r30
        bl      ftCo_800C23A0
        cmpwi   %r3, 0
        bne     9f
        ceiling 0x28
        cmpwi   %r3, 0
        bne     9f
        lbz     %r0, 0x2358(%r31)
        cmplwi  %r0, 0
        bne     9f
        mr      %r3, %r30
        bl      ftCo_800C1D38
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      ftCo_800C15F4
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      ftCo_800C1718
        b       9f
5:      mr      %r3, %r30
        bl      ft_80082084
        cmpwi   %r3, 0
        beq     6f
        mr      %r3, %r30
        bl      ftCo_80090184
        b       9f
6:      mr      %r3, %r30
        bl      ftCo_800C1D38
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      ftCo_800C15F4
9:      close   72
