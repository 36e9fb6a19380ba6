# The two Apply functions, the growth finish with its damage lengthening,
# the two start entries with their scale factors, the size-change guards,
# the fall choice, the grab release, the blend step and the screw's aerial
# jumps at their guest addresses, written from their steps.
        .globl  Fighter_GrowthMushroomApply
        .globl  Fighter_ShrinkMushroomApply
        .globl  fn_800D290C
        .globl  ftCo_800D15D0
        .globl  ftCo_800D170C
        .globl  ftCo_800D1FFC
        .globl  ftCo_800D27C4
        .globl  fn_800D2818
        .globl  fn_800D2890
        .globl  fn_800D2A3C
        .globl  ftCo_ItemScrew_Enter
        .globl  ft_800D2E7C
        .text
        .set    BASE, 0x800D14E4
        .include "ft_transform_guest.inc"

        # a start entry: state \state, the factor at \near when the normal
        # scale passes the test \skip branches around (else \far), \sound
        # and the finish at 0x800D0000 + \finish
        .macro  start_enter state, skip, near, far, sound, finish
        enter_saving 40, 3
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x10(%r31)
        bl      fn_800D290C
        mr      %r3, %r30
        li      %r4, \state
        li      %r5, 0x90
        li      %r6, 0
        lfs     %f1, zero(%r2)
        lfs     %f2, one(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      fn_800D2B30
        mr      %r3, %r30
        mr      %r4, %r29
        bl      fn_800D2890
        lfs     %f0, 0x34(%r31)
        lfs     %f1, one(%r2)
        fcmpo   %cr0, %f0, %f1
        \skip   1f
        lwz     %r4, cd(%r13)
        lfs     %f0, \near(%r4)
        b       2f
1:      lwz     %r4, cd(%r13)
        lfs     %f0, \far(%r4)
2:      lfs     %f1, 0x38(%r31)
        fmuls   %f2, %f1, %f0
        mr      %r3, %r30
        li      %r4, 0
        bl      fn_800D299C
        mr      %r3, %r31
        bl      \sound
        mr      %r3, %r31
        li      %r4, 12
        li      %r5, 0
        bl      ftCommon_8007EBAC
        lis     %r3, 0x800D
        addi    %r3, %r3, \finish
        stw     %r3, 0x2344(%r31)
        stw     %r3, 0x21DC(%r31)
        leave_saving 40, 3
        .endm

        # an Apply: \same and \opposite are the rlwinm bits of the sizes;
        # the opposite unit's end entries and this unit's start entries
        .macro  apply same, opposite, end_air, end_ground, start_air, start_ground
        enter_saving 24, 2
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      ftCo_800D27C4
        cmpwi   %r3, 0
        bne     1f
        li      %r3, 0
        b       9f
1:      lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 314
        blt     2f
        cmpwi   %r0, 321
        bgt     2f
        lwz     %r12, 0x2344(%r31)
        rlwinm  %r12, %r12, 0, 0, 29
        mtlr    %r12
        mr      %r3, %r30
        blrl
2:      lbz     %r0, 0x2220(%r31)
        rlwinm. %r0, %r0, 0, \same, \same
        beq     3f
        lwz     %r4, cd(%r13)
        lwz     %r0, 0x688(%r4)
        stw     %r0, 0x2008(%r31)
        li      %r3, 0
        b       9f
3:      lbz     %r0, 0x2220(%r31)
        rlwinm. %r0, %r0, 0, \opposite, \opposite
        beq     5f
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        mr      %r3, %r30
        li      %r4, 1
        beq     4f
        bl      \end_air
        b       8f
4:      bl      \end_ground
        b       8f
5:      lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        mr      %r3, %r30
        beq     6f
        bl      \start_air
        b       8f
6:      bl      \start_ground
8:      li      %r3, 1
9:      leave_saving 24, 2
        .endm

start:
Fighter_GrowthMushroomApply:
        apply   29, 30, ftCo_800D2600, ftCo_800D2490, ftCo_800D18CC, ftCo_800D170C

        pad_to  0x800D15D0
ftCo_800D15D0:
        enter_saving 40, 2
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      fn_800D2BF8
        lbz     %r0, 0x2220(%r31)
        ori     %r0, %r0, 0x04
        stb     %r0, 0x2220(%r31)
        lwz     %r4, cd(%r13)
        lwz     %r0, 0x688(%r4)
        stw     %r0, 0x2008(%r31)
        lfs     %f1, 0x1830(%r31)
        lwz     %r4, cd(%r13)
        lwz     %r0, 0x68C(%r4)
        to_single %f2, 16
        fcmpo   %cr0, %f1, %f2
        ble     1f
        fsubs   %f3, %f1, %f2
        lwz     %r4, cd(%r13)
        lwz     %r0, 0x690(%r4)
        to_single %f1, 24
        fcmpo   %cr0, %f3, %f1
        cror    2, 1, 2
        bne     2f
        fmr     %f3, %f1
2:      lwz     %r0, 0x2008(%r31)
        to_single %f1, 16
        fadds   %f1, %f1, %f3
        fctiwz  %f0, %f1
        stfd    %f0, 24(%r1)
        lwz     %r0, 28(%r1)
        stw     %r0, 0x2008(%r31)
1:      mr      %r3, %r30
        lfs     %f1, 0x2350(%r31)
        bl      ftCo_800D2770
        mr      %r3, %r30
        bl      ftCommon_8007E2FC
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     3f
        lwz     %r12, 0x2340(%r31)
        rlwinm  %r12, %r12, 0, 0, 29
        mtlr    %r12
        mr      %r3, %r30
        blrl
        b       4f
3:      mr      %r3, %r30
        bl      ft_8008A324
4:      leave_saving 40, 2

        pad_to  0x800D170C
ftCo_800D170C:
        start_enter 314, ble, 0x67C, 0x678, fn_800D2AD8, 0x15D0

        pad_to  0x800D1E80
Fighter_ShrinkMushroomApply:
        apply   30, 29, ftCo_800D1D10, ftCo_800D1BA0, ftCo_800D21BC, ftCo_800D1FFC

        pad_to  0x800D1FFC
ftCo_800D1FFC:
        start_enter 318, bge, 0x684, 0x680, fn_800D2B04, 0x1F6C

        pad_to  0x800D27C4
ftCo_800D27C4:
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 325
        bne     1f
        li      %r3, 0
        blr
1:      lbz     %r0, 0x2071(%r3)
        rlwinm  %r0, %r0, 28, 28, 31
        cmpwi   %r0, 12
        beq     2f
        cmpwi   %r0, 13
        beq     2f
        li      %r3, 1
        blr
2:      li      %r3, 0
        blr

        pad_to  0x800D2818
fn_800D2818:
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 325
        beq     0f
        cmpwi   %r0, 314
        blt     1f
        cmpwi   %r0, 321
        bgt     1f
0:      li      %r3, 0
        blr
1:      lbz     %r0, 0x2071(%r3)
        rlwinm  %r4, %r0, 28, 28, 31
        cmpwi   %r4, 0
        beq     2f
        cmpwi   %r4, 5
        beq     2f
        rlwinm  %r3, %r0, 29, 31, 31
        blr
2:      li      %r3, 1
        blr

        pad_to  0x800D2890
fn_800D2890:
        lwz     %r5, 0x2C(%r3)
        lwz     %r0, 0x4(%r5)
        cmpwi   %r4, 32
        beq     1f
        cmpwi   %r4, 35
        beq     2f
        cmpwi   %r4, 146
        beq     2f
        cmpwi   %r4, 370
        bne     3f
        cmpwi   %r0, 9
        bne     3f
2:      lis     %r3, 0x8009
        addi    %r3, %r3, 0x68C8
        b       4f
1:      lis     %r3, 0x800D
        addi    %r3, %r3, -0x3258
        b       4f
3:      lis     %r3, 0x800D
        addi    %r3, %r3, -0x38D0
4:      stw     %r3, 0x2340(%r5)
        blr

        pad_to  0x800D290C
fn_800D290C:
        enter_saving 32, 3
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ftCommon_8007DB58
        mr      %r3, %r30
        bl      ftCo_8009750C
        lwz     %r29, 0x1A58(%r31)
        cmplwi  %r29, 0
        beq     9f
        lbz     %r0, 0x221B(%r31)
        rlwinm. %r0, %r0, 0, 29, 29
        beq     1f
        mr      %r3, %r29
        bl      ftCo_CaptureCut_Enter
        b       2f
1:      mr      %r3, %r30
        bl      ftCo_CaptureCut_Enter
        mr      %r3, %r29
        li      %r4, 0
        bl      ftCo_800DA698
2:      mr      %r3, %r29
        bl      ftCommon_8007DB58
9:      leave_saving 32, 3

        pad_to  0x800D2A3C
fn_800D2A3C:
        enter_saving 40, 2
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x2184(%r31)
        bl      TUL_JObjAnim
        lwz     %r0, 0x2184(%r31)
        cmplwi  %r0, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3CD8
        li      %r4, 875
        addi    %r5, %r3, 8
        bl      __assert
1:      lwz     %r3, 0x2184(%r31)
        lfs     %f0, 0x2C(%r3)
        lfs     %f2, 0x234C(%r31)
        lfs     %f1, 0x2350(%r31)
        fsubs   %f1, %f1, %f2
        fmadds  %f1, %f0, %f1, %f2
        mr      %r3, %r30
        bl      ftLib_SetScale
        lwz     %r3, 0x2184(%r31)
        lwz     %r3, 0x7C(%r3)
        bl      TUL_AObjGetFlags
        rlwinm. %r0, %r3, 0, 1, 1
        bne     2f
        li      %r3, 1
        b       3f
2:      li      %r3, 0
3:      leave_saving 40, 2

        pad_to  0x800D2D50
ftCo_ItemScrew_Enter:
        enter_saving 24, 2
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        mr      %r3, %r30
        li      %r4, 154
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, zero(%r2)
        lfs     %f2, one(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        lwz     %r5, cd(%r13)
        lfs     %f1, 0x800(%r5)
        mr      %r3, %r30
        li      %r4, 0
        bl      ftCo_800CB110
        lbz     %r0, 0x2227(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2227(%r31)
        leave_saving 24, 2

        pad_to  0x800D2E7C
ft_800D2E7C:
        enter   40
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r5, cd(%r13)
        lfs     %f0, 0(%r29)
        lfs     %f1, 0x800(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0(%r29)
        lfs     %f0, 4(%r29)
        lwz     %r5, cd(%r13)
        lfs     %f1, 0x800(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 4(%r29)
        lwz     %r3, 0x2C(%r30)
        bl      ftCommon_8007D5D4
        mr      %r3, %r30
        li      %r4, 155
        mr      %r5, %r29
        li      %r6, 1
        bl      ftCo_800CBAC4
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        leave   40
        pad_to  0x800D2EF8
