# The jungle stage's bridge late set-up, capture-object on-init, contact push
# and fighter capture callback at their guest addresses, written from their
# steps: the fused timers and conversions, the two random ranges with a site
# per order of the bounds, the contact's segment and its fused push, the
# capture distance and its strict test. The built-in constants lie in a
# table behind the capture callback; callees are linked by address.

        .set    BASE, 0x801D542C
        .set    PARAM, 0x804D6980
        .set    SEG, 0x803E188C

        .globl  fn_801D542C, grMobrath_801D55D8, fn_801D7700, fn_801D8134

        # yakumono_param through r13
        .macro  param reg
        lwz     \reg, (PARAM - 0x804DB6A0)(%r13)
        .endm
        .macro  konst dst, name
        lis     %r11, \name@ha
        lfs     \dst, \name@l(%r11)
        .endm
        # the frame with r\first to r31 saved
        .macro  prologue size, first
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stmw    \first, (\size - 4 * (32 - \first))(%r1)
        .endm
        .macro  epilogue size, first
        lwz     %r0, (\size + 4)(%r1)
        lmw     \first, (\size - 4 * (32 - \first))(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        # r3 = the value between a (\a) and b (\b), signed
        .macro  range a, b
        cmpw    \a, \b
        bge     1f
        subf    %r3, \a, \b
        mr      %r28, \a
        bl      TUL_Randi
        add     %r3, %r28, %r3
        b       3f
1:      cmpw    \b, \a
        bge     2f
        subf    %r3, \b, \a
        mr      %r28, \b
        bl      TUL_Randi
        add     %r3, %r28, %r3
        b       3f
2:      mr      %r3, \b
3:
        .endm

# ---------------------------------------------------------------- late set-up
fn_801D542C:
        prologue 32, 31
        lwz     %r31, 0x2C(%r3)
        li      %r3, 4
        mr      %r4, %r31
        lis     %r5, fn_801D7700@ha
        addi    %r5, %r5, fn_801D7700@l
        bl      mpJointSetCb1
        bl      TUL_Randf
        param   %r3
        lfs     %f2, 0x00(%r3)
        lfs     %f3, 0x04(%r3)
        fsubs   %f3, %f3, %f2
        fmadds  %f1, %f3, %f1, %f2
        fctiwz  %f0, %f1
        stfd    %f0, 8(%r1)
        lwz     %r0, 12(%r1)
        sth     %r0, 0xE4(%r31)
        epilogue 32, 31

# ---------------------------------------------------------------- capture on-init
        .org    0x801D55D8 - BASE
grMobrath_801D55D8:
        prologue 80, 28
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r4, 0x14(%r31)
        li      %r5, 0
        bl      grAnime_801C8138
        mr      %r3, %r29
        bl      grMaterial_801C94D8
        konst   %f1, k_one
        konst   %f0, k_zero
        stfs    %f1, 0xE4(%r31)
        stfs    %f1, 0xE8(%r31)
        stfs    %f0, 0xD4(%r31)
        stfs    %f0, 0xD8(%r31)
        li      %r0, 0
        sth     %r0, 0xC4(%r31)
        sth     %r0, 0xC6(%r31)
        li      %r0, 2
        sth     %r0, 0xC8(%r31)
        li      %r0, 0
        stw     %r0, 0xD0(%r31)
        stfs    %f0, 0xDC(%r31)
        stfs    %f0, 0xE0(%r31)
        param   %r3
        lfs     %f0, 0x60(%r3)
        stfs    %f0, 0xE8(%r31)
        lfs     %f0, 0x30(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 0x20(%r1)
        lwz     %r4, 0x24(%r1)
        lfs     %f0, 0x2C(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 0x28(%r1)
        lwz     %r5, 0x2C(%r1)
        range   %r5, %r4
        sth     %r3, 0xCC(%r31)
        param   %r3
        lwz     %r4, 0x68(%r3)
        lwz     %r5, 0x64(%r3)
        range   %r5, %r4
        sth     %r3, 0xCE(%r31)
        mr      %r3, %r30
        li      %r4, 1
        bl      Ground_801C3FA4
        li      %r4, 0
        addi    %r5, %r1, 0x14
        bl      lb_8000B1CC
        mr      %r3, %r30
        addi    %r4, %r1, 0x14
        lfs     %f1, 0xD8(%r31)
        bl      Ground_801C4D70
        epilogue 80, 28

# ---------------------------------------------------------------- contact push
        .org    0x801D7700 - BASE
fn_801D7700:
        prologue 80, 31
        lbz     %r0, 0x34(%r5)
        rlwinm  %r0, %r0, 29, 28, 31
        cmpwi   %r0, 1
        beq     10f
        cmpwi   %r0, 3
        bne     19f
10:     cmpwi   %r7, 1
        bne     19f
        mr      %r31, %r5
        li      %r3, 29
        addi    %r4, %r1, 0x2C
        addi    %r5, %r1, 0x28
        bl      mpVtxGetPos
        li      %r3, 26
        addi    %r4, %r1, 0x24
        addi    %r5, %r1, 0x20
        bl      mpVtxGetPos
        lfs     %f1, 0x24(%r1)
        lfs     %f2, 0x2C(%r1)
        fsubs   %f3, %f1, %f2
        konst   %f4, k_fifteen
        fdivs   %f3, %f3, %f4
        lfs     %f5, 0x04(%r31)
        fsubs   %f5, %f5, %f2
        fdivs   %f5, %f5, %f3
        fctiwz  %f0, %f5
        stfd    %f0, 0x18(%r1)
        lwz     %r3, 0x1C(%r1)
        cmpwi   %r3, 0
        bge     11f
        li      %r3, 0
11:     cmpwi   %r3, 14
        ble     12f
        li      %r3, 14
12:     mulli   %r3, %r3, 24
        lis     %r4, SEG@ha
        addi    %r4, %r4, SEG@l
        add     %r4, %r4, %r3
        param   %r5
        lfs     %f1, 0xA4(%r5)
        konst   %f2, k_rad
        lfs     %f3, 0x10(%r4)
        fmadds  %f3, %f2, %f1, %f3
        stfs    %f3, 0x10(%r4)
19:     epilogue 80, 31

# ---------------------------------------------------------------- capture callback
        .org    0x801D8134 - BASE
fn_801D8134:
        prologue 80, 29
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r29, %r4
        lha     %r0, 0xC6(%r31)
        cmpwi   %r0, 0
        beq     20f
        li      %r3, 0
        b       29f
20:     addi    %r3, %r1, 0x28
        addi    %r4, %r1, 0x18
        bl      Ground_801C4DA0
        mr      %r3, %r29
        addi    %r4, %r1, 0x1C
        bl      ftLib_GetPos
        lfs     %f1, 0x30(%r1)
        lfs     %f2, 0x24(%r1)
        fsubs   %f3, %f1, %f2
        fmuls   %f3, %f3, %f3
        lfs     %f1, 0x28(%r1)
        lfs     %f2, 0x1C(%r1)
        fsubs   %f5, %f1, %f2
        fmuls   %f5, %f5, %f5
        lfs     %f1, 0x2C(%r1)
        lfs     %f2, 0x20(%r1)
        fsubs   %f7, %f1, %f2
        fmuls   %f7, %f7, %f7
        fadds   %f5, %f5, %f7
        fadds   %f3, %f3, %f5
        param   %r3
        lfs     %f1, 0x28(%r3)
        fmuls   %f1, %f1, %f1
        fcmpo   %cr0, %f3, %f1
        blt     21f
        li      %r3, 0
        b       29f
21:     bl      TUL_Randf
        param   %r3
        lfs     %f2, 0x20(%r3)
        lfs     %f3, 0x24(%r3)
        fsubs   %f3, %f3, %f2
        fmadds  %f1, %f3, %f1, %f2
        fctiwz  %f0, %f1
        stfd    %f0, 0x08(%r1)
        lwz     %r0, 0x0C(%r1)
        sth     %r0, 0xCA(%r31)
        stw     %r29, 0xD0(%r31)
        li      %r0, 1
        sth     %r0, 0xC6(%r31)
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 297
        bl      Ground_801C5440
        mr      %r3, %r30
        param   %r4
        lwz     %r4, 0x84(%r4)
        li      %r5, 0
        bl      grMaterial_801C9604
        li      %r3, 1029
        mr      %r4, %r30
        addi    %r5, %r1, 0x1C
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r29
        li      %r4, 13
        li      %r5, 30
        bl      ftLib_StartRumble
        li      %r3, 1
29:     epilogue 80, 29

# ---------------------------------------------------------------- constants
        .org    0x801D8300 - BASE
k_one:  .float  1.0
k_zero: .float  0.0
k_fifteen: .float 15.0
k_rad:  .long   0x3C8EFA35
