# The ledge units (hang, climb and letting go, ledge attack, roll and jump)
# at their guest addresses, written from their steps.
        .text
        .set    BASE, 0x8009A804
        .include "sub24d_guest.inc"
        .include "ft_attack_guest.inc"

        # f0 = the s32 at ftCommonData+0x488 as a single, through the stack;
        # r4 = ftCommonData
        .macro  percent_threshold
        common  %r4
        lwz     %r0, 0x488(%r4)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 12(%r1)
        lis     %r5, 0x4330
        stw     %r5, 8(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f1, K_BIAS(%r2)
        fsubs   %f0, %f0, %f1
        .endm

        # r4 = \slow, or \quick below the threshold percent (r30 Fighter)
        .macro  pick_variant slow, quick
        percent_threshold
        lfs     %f1, 0x1830(%r30)
        fcmpo   %cr0, %f1, %f0
        li      %r4, \slow
        bge     51f
        li      %r4, \quick
51:
        .endm

        # a ledge option's entry: the variant, the animation, the ledge bits
        .macro  ledge_enter slow, quick, both_bits
        open    32
        pick_variant \slow, \quick
        mr      %r3, %r31
        change_to_r4
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        mr      %r3, %r30
        li      %r4, 32
        bl      ftCommon_8007E2F4
        set_bit %r30, 0x221D, 0x01
        .if     \both_bits
        set_bit %r30, 0x221D, 0x04
        .endif
        mr      %r3, %r31
        bl      ftCo_CliffCatch_Phys
        close   32
        .endm

        # CliffJump2's first steps (r31 gobj, r30 Fighter)
        .macro  jump2_steps
        lwz     %r0, 0x10(%r30)
        cmpwi   %r0, 262
        li      %r4, 263
        beq     52f
        li      %r4, 261
52:     mr      %r3, %r31
        change_to_r4
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        li      %r0, 0
        stw     %r0, 0x2340(%r30)
        .endm

start:
        .globl  ftCo_8009A804
ftCo_8009A804:
        open    32
        change  253, 0x8000
        mr      %r3, %r30
        li      %r4, 511
        bl      ftCommon_8007E2F4
        set_bit %r30, 0x221D, 0x01
        li      %r0, 0
        stw     %r0, 0x2348(%r30)
        percent_threshold
        lfs     %f1, 0x1830(%r30)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lfs     %f0, 0x48C(%r4)
        b       2f
1:      lfs     %f0, 0x490(%r4)
2:      stfs    %f0, 0x2344(%r30)
        mr      %r3, %r31
        lwz     %r4, 0x49C(%r4)
        bl      ftColl_8007B760
        mr      %r3, %r30
        li      %r4, 511
        bl      ftCommon_8007E2F4
        close   32

        pad_to  0x8009A8D8
        .globl  ftCo_CliffWait_Anim
ftCo_CliffWait_Anim:
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x2344(%r4)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        blelr
        lfs     %f0, K_ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x2344(%r4)
        blr

        pad_to  0x8009A8FC
        .globl  ftCo_CliffWait_IASA
ftCo_CliffWait_IASA:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      x_ftCo_8009AE38
        cmpwi   %r3, 0
        bne     1f
        test    x_ftCo_8009AFD4, 1f
        test    x_ftCo_8009B170, 1f
        test    x_ftCo_8009AA0C, 1f
        mr      %r3, %r31
        bl      ftCo_8009A9AC
1:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x8009A96C
        call_only ftCo_CliffCatch_Phys
        pad_to  0x8009A98C
        call_only ftCo_CliffCatch_Coll

        pad_to  0x8009A9AC
        .globl  ftCo_8009A9AC
ftCo_8009A9AC:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x2344(%r4)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        common  %r5
        lwz     %r0, 0x498(%r5)
        stw     %r0, 0x2064(%r4)
        set_bit %r4, 0x2227, 0x40
        bl      ftCo_80090780
        li      %r3, 1
        b       2f
1:      li      %r3, 0
2:      leave   8

        # climbing or letting go by the sticks
        pad_to  0x8009AA0C
        .globl  ftCo_8009AA0C
ftCo_8009AA0C:
        open    24
        lfs     %f3, K_ZERO(%r2)
        lfs     %f1, 0x620(%r30)
        fabs_guest %f1, %f3
        common  %r4
        lfs     %f0, 0x494(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        beq     1f
        lfs     %f1, 0x624(%r30)
        fabs_guest %f1, %f3
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     2f
1:      mr      %r3, %r30
        bl      ftCo_GetLStickAngle
        frsp    %f2, %f1
        lfs     %f1, 0x620(%r30)
        mr      %r3, %r31
        li      %r4, 1
        bl      ftCo_8009AAFC
        b       9f
2:      mr      %r3, %r30
        bl      x_ftCo_800DF79C
        cmpwi   %r3, 0
        beq     3f
        mr      %r3, %r30
        bl      ftCo_GetCStickAngle
        frsp    %f2, %f1
        lfs     %f1, 0x638(%r30)
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCo_8009AAFC
        b       9f
3:      li      %r0, 1
        stw     %r0, 0x2348(%r30)
        li      %r3, 0
9:      close   24

        pad_to  0x8009AAFC
        .globl  ftCo_8009AAFC
ftCo_8009AAFC:
        enter   8
        lwz     %r5, 0x2C(%r3)
        common  %r6
        lfs     %f0, 0x20(%r6)
        fcmpo   %cr0, %f2, %f0
        bgt     1f
        fneg    %f3, %f0
        fcmpo   %cr0, %f2, %f3
        ble     2f
        lfs     %f0, 0x2C(%r5)
        fmuls   %f0, %f1, %f0
        lfs     %f3, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f3
        cror    2, 1, 2
        bne     2f
1:      cmpwi   %r4, 0
        beq     8f
        lwz     %r0, 0x2348(%r5)
        cmpwi   %r0, 0
        beq     8f
        bl      ftCo_8009AB9C
        li      %r3, 1
        b       9f
2:      lwz     %r0, 0x2348(%r5)
        cmpwi   %r0, 0
        beq     8f
        lwz     %r0, 0x498(%r6)
        stw     %r0, 0x2064(%r5)
        bl      ftCo_Fall_Enter
        li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      leave   8

        pad_to  0x8009AB9C
        .globl  ftCo_8009AB9C
ftCo_8009AB9C:
        ledge_enter 254, 255, 1

        pad_to  0x8009AC68
        .globl  ftCo_CliffClimb_Anim
ftCo_CliffClimb_Anim:
        anim_end ftCommon_8007D92C
        pad_to  0x8009ACA4
        blr

        pad_to  0x8009ACA8
        .globl  ftCo_CliffClimb_Phys
ftCo_CliffClimb_Phys:
        open    40
        lwz     %r0, 0xE0(%r30)
        cmpwi   %r0, 1
        beq     1f
        mr      %r3, %r31
        bl      ft_80084FA8
        b       climb_phys_tail
1:      lwz     %r3, 0x2340(%r30)
        bl      mpLib_80054ED8
        cmpwi   %r3, 0
        bne     2f
        mr      %r3, %r31
        bl      ftCo_Fall_Enter
        b       climb_phys_tail
2:      lfs     %f1, 0x2C(%r30)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        lwz     %r3, 0x2340(%r30)
        addi    %r4, %r1, 20
        ble     3f
        bl      mpLib_80053ECC_Floor
        b       4f
3:      bl      mpLib_80053DA4_Floor
4:      lfs     %f1, 0x694(%r30)
        lfs     %f2, 0x2C(%r30)
        lfs     %f3, 20(%r1)
        fmadds  %f0, %f1, %f2, %f3
        stfs    %f0, 0xB0(%r30)
        lfs     %f1, 24(%r1)
        lfs     %f2, 0x690(%r30)
        fadds   %f0, %f1, %f2
        stfs    %f0, 0xB4(%r30)
        lwz     %r0, 0xE0(%r30)
        cmpwi   %r0, 1
        bne     climb_phys_tail
        lfs     %f0, K_ZERO(%r2)
        lfs     %f1, 0x694(%r30)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     climb_phys_tail
        lfs     %f1, 0x690(%r30)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     climb_phys_tail
        lwz     %r0, 0x2340(%r30)
        stw     %r0, 0x83C(%r30)
        mr      %r3, %r30
        bl      ftCommon_8007D7FC
        b       climb_phys_tail

        pad_to  0x8009ADA4
        .globl  ftCo_CliffClimb_Coll
ftCo_CliffClimb_Coll:
        open    32
        lwz     %r0, 0xE0(%r30)
        cmpwi   %r0, 1
        bne     2f
        mr      %r3, %r31
        bl      ft_800821DC
        cmpwi   %r3, 0
        mr      %r3, %r31
        beq     1f
        bl      ftCo_8009AE14
        b       9f
1:      bl      ftCo_8009EF68
        b       9f
2:      mr      %r3, %r31
        bl      ft_80084104
9:      close   32

        # the ledge attack
        pad_to  0x8009AE14
        .globl  ftCo_8009AE14
ftCo_8009AE14:
        enter   8
        lwz     %r3, 0x2C(%r3)
        bl      ftCommon_8007D7FC
        leave   8

        # a ledge option's test: \bits of the new presses, else \cstick
        .macro  ledge_option mask_op, mask, cstick, entry
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x668(%r4)
        \mask_op %r0, %r0, \mask
        bne     1f
        mr      %r3, %r4
        bl      \cstick
        cmpwi   %r3, 0
        beq     2f
1:      mr      %r3, %r31
        bl      \entry
        li      %r3, 1
        b       3f
2:      li      %r3, 0
3:      lwz     %r31, 20(%r1)
        leave   24
        .endm

        pad_to  0x8009AE38
        .globl  ftCo_8009AE38
ftCo_8009AE38:
        ledge_option andi., 0x300, x_ftCo_800DF6F8, ftCo_8009AEA4
        pad_to  0x8009AEA4
        .globl  ftCo_8009AEA4
ftCo_8009AEA4:
        ledge_enter 256, 257, 1
        pad_to  0x8009AF70
        call_only x_ftCo_CliffClimb_Anim
        pad_to  0x8009AF90
        blr
        pad_to  0x8009AF94
        call_only x_ftCo_CliffClimb_Phys
        pad_to  0x8009AFB4
        call_only x_ftCo_CliffClimb_Coll
        pad_to  0x8009AFD4
        .globl  ftCo_8009AFD4
ftCo_8009AFD4:
        ledge_option andis., 0x8000, x_ftCo_800DF72C, x_ftCo_8009B040

        # the ledge roll
        pad_to  0x8009B040
        .globl  ftCo_8009B040
ftCo_8009B040:
        ledge_enter 258, 259, 1
        pad_to  0x8009B10C
        call_only x_ftCo_CliffClimb_Anim
        pad_to  0x8009B12C
        blr
        pad_to  0x8009B130
        call_only x_ftCo_CliffClimb_Phys
        pad_to  0x8009B150
        call_only x_ftCo_CliffClimb_Coll

        # the ledge jump
        pad_to  0x8009B170
        .globl  ftCo_8009B170
ftCo_8009B170:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        bl      ftCo_Jump_GetInput
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      ftCo_8009B1B8
        li      %r3, 1
        b       2f
1:      li      %r3, 0
2:      lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x8009B1B8
        .globl  ftCo_8009B1B8
ftCo_8009B1B8:
        ledge_enter 260, 262, 0
        pad_to  0x8009B278
        anim_end ftCo_8009B2F8
        pad_to  0x8009B2B4
        blr
        pad_to  0x8009B2B8
        call_only ftCo_CliffCatch_Phys
        pad_to  0x8009B2D8
        call_only x_ftCo_CliffClimb_Coll

        pad_to  0x8009B2F8
        .globl  ftCo_8009B2F8
ftCo_8009B2F8:
        open    32
        jump2_steps
        lfs     %f1, 0x2C(%r30)
        lfs     %f2, 0x1B8(%r30)
        lfs     %f3, 0x80(%r30)
        fmadds  %f0, %f1, %f2, %f3
        stfs    %f0, 0x80(%r30)
        lfs     %f0, 0x1BC(%r30)
        stfs    %f0, 0x84(%r30)
        close   32

        pad_to  0x8009B390
        .globl  ftCo_8009B390
ftCo_8009B390:
        open    48
        stfd    %f31, 32(%r1)
        fmr     %f31, %f1
        jump2_steps
        lfs     %f0, 0x1BC(%r30)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x84(%r30)
        lfd     %f31, 32(%r1)
        close   48

        pad_to  0x8009B424
        anim_end ftCo_Fall_Enter
        pad_to  0x8009B460
        blr
        pad_to  0x8009B464
        .globl  ftCo_CliffJump2_Phys
ftCo_CliffJump2_Phys:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x2340(%r4)
        cmpwi   %r0, 0
        beq     1f
        bl      ft_80084DB0
        b       2f
1:      li      %r0, 1
        stw     %r0, 0x2340(%r4)
2:      leave   8

        pad_to  0x8009B4A0
        enter   8
        lis     %r4, 0x8009
        ori     %r4, %r4, 0x6CC8
        lis     %r5, 0x8008
        ori     %r5, %r5, 0x2B1C
        bl      ft_800835B0
        leave   8
        pad_to  0x8009B4D0
        # the climb's physics tail, out of line (no calls), off the next
        # function's first word
        blr
climb_phys_tail:
        close   40
