# The hammer's start, entry tail, entries, tests, clock, animation step, turn, counters, landing
# and drop at their guest addresses, written from their steps.
        .globl  ftCo_800C4E94
        .globl  ftCo_800C4ED8
        .globl  ftCo_800C4F64
        .globl  ftCo_HammerWait_Anim
        .globl  ftCo_800C511C
        .globl  ftCo_800C52F4
        .globl  ftCo_800C53E4
        .globl  ftCo_800C548C
        .globl  ftCo_800C54C4
        .globl  ftCo_800C5614
        .globl  ftCo_800C57B4
        .globl  ftCo_HammerTurn_Anim
        .globl  ftCo_HammerKneeBend_Anim
        .globl  ftCo_800C5DDC
        .globl  ftCo_HammerFall_IASA
        .globl  ftCo_HammerLanding_Enter
        .globl  ftCo_HammerLanding_Anim
        .text
        .set    BASE, 0x800C4E94
        .include "ft_transform_guest.inc"

        # r29 = the flags and f1 = the start frame of the next hammer state,
        # for the fighter in r31
        .macro  next_flags_and_frame
        mr      %r3, %r31
        bl      ftCo_800C54C4
        mr      %r29, %r3
        mr      %r3, %r31
        bl      ftCo_800C548C
        .endm

        # the change to hammer state \id at rate 1.0, blend 0.0, with the
        # GObj in r30 and the flags and frame of next_flags_and_frame
        .macro  change_to id
        mr      %r3, %r30
        li      %r4, \id
        mr      %r5, %r29
        li      %r6, 0
        lfs     %f2, one(%r2)
        lfs     %f3, zero(%r2)
        bl      Fighter_ChangeMotionState
        .endm

        # the tests of a hammer state: cr0 lt when s32 r0 is below 307,
        # else the compare with 314
        .macro  hammer_state_test out
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 307
        blt     \out
        cmpwi   %r0, 314
        bge     \out
        .endm

        # the per-frame animation step of every hammer state
        .macro  anim_step
        enter_saving 24, 2
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2338(%r31)
        cmplwi  %r0, 0
        beq     1f
        bl      ftColl_8007AFF8
        b       9f
1:      lfs     %f1, 0x894(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     9f
        lfs     %f1, 0x894(%r31)
        lfs     %f0, 0x89C(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     9f
        mr      %r3, %r30
        bl      ft_800892A0
        mr      %r3, %r30
        bl      ft_80089824
        lwz     %r3, 0x1974(%r31)
        mr      %r4, %r30
        bl      it_8027B070
9:      leave_saving 24, 2
        .endm

        # a counter at \off tested (at most 0.0: \next), then lowered by 1.0
        .macro  count_down off, next
        enter_saving 24, 2
        mr      %r30, %r3
        bl      ftCo_800C4F64
        lwz     %r31, 0x2C(%r30)
        lfs     %f1, \off(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        mr      %r3, %r30
        bl      \next
1:      lfs     %f1, \off(%r31)
        lfs     %f0, one(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, \off(%r31)
        leave_saving 24, 2
        .endm

        # the hammer drop; \result sets r3
        .macro  drop result
        enter_saving 40, 2
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x233C(%r31)
        cmpwi   %r0, 0
        beq     8f
        lwz     %r0, 0x668(%r31)
        rlwinm. %r0, %r0, 0, 23, 23
        beq     8f
        lwz     %r0, 0x65C(%r31)
        cmpwi   %r0, 0
        bge     8f
        lbz     %r0, 0x683(%r31)
        lwz     %r4, cd(%r13)
        lwz     %r4, 0x1C(%r4)
        cmpw    %r4, %r0
        bgt     8f
        lfs     %f0, zero(%r2)
        stfs    %f0, 28(%r1)
        stfs    %f0, 24(%r1)
        stfs    %f0, 20(%r1)
        lwz     %r3, 0x1974(%r31)
        addi    %r4, %r1, 20
        lfs     %f1, one(%r2)
        bl      Item_8026ABD8
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
        mr      %r3, %r31
        bl      ftCo_800C544C
        lbz     %r3, 0xC(%r31)
        lbz     %r0, 0x221F(%r31)
        rlwinm  %r4, %r0, 29, 31, 31
        bl      pl_8003FDF4
        .if     \result
        li      %r3, 1
        b       9f
        .endif
8:
        .if     \result
        li      %r3, 0
        .endif
9:      leave_saving 40, 2
        .endm

start:
ftCo_800C4E94:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftCo_800C5408
        mr      %r3, %r31
        bl      ftCo_800C5588
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 0
        bl      ftCommon_8007EBAC
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x800C4ED8
ftCo_800C4ED8:
        enter_saving 32, 3
        mr      %r29, %r3
        lwz     %r30, 0x2C(%r3)
        mr      %r3, %r30
        bl      ftCo_800C54C4
        mr      %r31, %r3
        mr      %r3, %r30
        bl      ftCo_800C548C
        mr      %r3, %r29
        lfs     %f2, -0x6C88(%r2)
        lfs     %f3, -0x6C84(%r2)
        li      %r4, 307
        mr      %r5, %r31
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftCo_800C5408
        mr      %r3, %r30
        bl      ftCo_800C5588
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        bl      ftCommon_8007EBAC
        leave_saving 32, 3

        pad_to  0x800C4F64
ftCo_800C4F64:
        anim_step

        pad_to  0x800C4FEC
ftCo_HammerWait_Anim:
        anim_step

        pad_to  0x800C511C
ftCo_800C511C:
        enter_saving 32, 3
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 92
        beq     9f
        lwz     %r0, 0x2330(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r3, 0x2330(%r31)
        subi    %r3, %r3, 1
        stw     %r3, 0x2330(%r31)
1:      lwz     %r0, 0x2334(%r31)
        cmpwi   %r0, 0
        beq     2f
        mr      %r3, %r31
        bl      ftCo_800C53E4
        cmpwi   %r3, 0
        beq     2f
        lwz     %r3, 0x2334(%r31)
        subi    %r3, %r3, 1
        stw     %r3, 0x2334(%r31)
        lwz     %r0, 0x2334(%r31)
        cmpwi   %r0, 0
        bne     2f
        li      %r0, 1
        stw     %r0, 0x2338(%r31)
        lwz     %r3, 0x1974(%r31)
        bl      it_80293E34
        mr      %r3, %r31
        li      %r4, 1
        bl      ftCommon_8007ECD4
2:      lwz     %r0, 0x2330(%r31)
        cmpwi   %r0, 0
        bne     3f
        lwz     %r3, 0x1974(%r31)
        bl      Item_8026A8EC
        mr      %r3, %r31
        bl      ft_80088110
        mr      %r3, %r31
        bl      ftCo_800C0694
        mr      %r29, %r3
        mr      %r3, %r31
        bl      ftCo_800C53E4
        cmpwi   %r3, 0
        beq     4f
        mr      %r3, %r30
        bl      ftCommon_8007D92C
4:      cmpwi   %r29, 106
        bne     3f
        mr      %r3, %r31
        li      %r4, 106
        bl      ftCo_800C0200
3:      lwz     %r0, 0x233C(%r31)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r3, 0x233C(%r31)
        subi    %r3, %r3, 1
        stw     %r3, 0x233C(%r31)
9:      leave_saving 32, 3

        pad_to  0x800C52F4
ftCo_800C52F4:
        enter_saving 40, 3
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, cd(%r13)
        lwz     %r0, 0x6AC(%r4)
        stw     %r0, 0x2330(%r31)
        lwz     %r3, 0x1974(%r31)
        bl      it_80293DCC
        stw     %r3, 0x2334(%r31)
        li      %r0, 0
        stw     %r0, 0x2338(%r31)
        stw     %r0, 0x233C(%r31)
        lwz     %r0, 0x2334(%r31)
        cmpwi   %r0, 0
        beq     1f
        lbz     %r3, 0xC(%r31)
        lbz     %r0, 0x221F(%r31)
        rlwinm  %r4, %r0, 29, 31, 31
        bl      pl_800403C0
1:      mr      %r3, %r31
        bl      ft_800880AC
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     2f
        mr      %r3, %r30
        bl      ftCo_800C5D34
        b       9f
2:
        next_flags_and_frame
        change_to 307
        mr      %r3, %r31
        bl      ftCo_800C5408
        mr      %r3, %r31
        bl      ftCo_800C5588
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 0
        bl      ftCommon_8007EBAC
9:      leave_saving 40, 3

        pad_to  0x800C53E4
ftCo_800C53E4:
        lwz     %r0, 0x10(%r3)
        li      %r3, 0
        cmpwi   %r0, 307
        bltlr
        cmpwi   %r0, 314
        bgelr
        li      %r3, 1
        blr

        pad_to  0x800C548C
ftCo_800C548C:
        hammer_state_test 1f
        lfs     %f1, 0x894(%r3)
        blr
1:      lfs     %f1, zero(%r2)
        blr

        pad_to  0x800C54C4
ftCo_800C54C4:
        hammer_state_test 1f
        lis     %r3, 0x8
        ori     %r3, %r3, 0x5898
        blr
1:      li      %r3, 0
        blr

        pad_to  0x800C5614
ftCo_800C5614:
        enter_saving 32, 3
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, one(%r2)
        lfs     %f2, 0x38(%r31)
        fcmpu   %cr0, %f2, %f1
        beq     2f
        lwz     %r3, -0x517C(%r13)
        lfs     %f3, 0xC(%r3)
        bl      ftCo_CalcYScaledKnockback
2:      stfs    %f1, 0x2360(%r31)
        lfs     %f0, 0xEC(%r31)
        stfs    %f0, 0x2340(%r31)
        next_flags_and_frame
        change_to 308
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r31
        bl      ftCo_800C4E94
        leave_saving 32, 3

        pad_to  0x800C57B4
ftCo_800C57B4:
        enter_saving 40, 3
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        next_flags_and_frame
        fmr     %f3, %f1
        lwz     %r4, cd(%r13)
        lwz     %r0, 0x6B0(%r4)
        to_single %f2, 16
        mr      %r3, %r30
        li      %r4, 309
        mr      %r5, %r29
        lfs     %f1, zero(%r2)
        bl      ftCo_Turn_Enter
        mr      %r3, %r31
        bl      ftCo_800C4E94
        leave_saving 40, 3

        pad_to  0x800C5848
ftCo_HammerTurn_Anim:
        enter   56
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        stw     %r28, 40(%r1)
        stfd    %f31, 32(%r1)
        mr      %r30, %r3
        bl      ftCo_800C4F64
        lwz     %r31, 0x2C(%r30)
        lfs     %f1, 0x2350(%r31)
        lfs     %f0, zero(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     9f
        mr      %r3, %r31
        li      %r4, 1
        bl      ftParts_GetBoneIndex
        mr      %r29, %r3
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        add     %r4, %r4, %r0
        lwz     %r28, 4(%r4)
        lfs     %f1, 0x2350(%r31)
        lfs     %f0, one(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x2350(%r31)
        lbz     %r0, 0x2222(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        bne     8f
        lwz     %r4, cd(%r13)
        lwz     %r0, 0x6B0(%r4)
        to_single %f1, 16
        lfs     %f0, 0x2350(%r31)
        fsubs   %f2, %f1, %f0
        lwz     %r4, cd(%r13)
        lwz     %r0, 0x6B0(%r4)
        to_single %f1, 24
        fdivs   %f2, %f2, %f1
        lfd     %f0, pi(%r2)
        fmul    %f0, %f0, %f2
        frsp    %f31, %f0
        mr      %r3, %r31
        mr      %r4, %r29
        fmr     %f1, %f31
        bl      ftPartSetRotY
        cmplwi  %r28, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3C68
        li      %r4, 660
        addi    %r5, %r3, 8
        bl      __assert
1:      lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     2f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3C68
        li      %r4, 661
        lis     %r5, 0x803C
        addi    %r5, %r5, 0x6CD0
        bl      __assert
2:      stfs    %f31, 0x20(%r28)
        cmplwi  %r28, 0
        beq     8f
        lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     8f
        lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 8, 8
        bne     3f
        lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     8f
3:      mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
8:      lfs     %f1, 0x2350(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        mr      %r3, %r30
        bl      ftCo_800C4ED8
9:      lfd     %f31, 32(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        lwz     %r28, 40(%r1)
        leave   56

        pad_to  0x800C5C10
ftCo_HammerKneeBend_Anim:
        count_down 0x2348, ftCo_800C5A98

        pad_to  0x800C5DDC
ftCo_800C5DDC:
        drop    1

        pad_to  0x800C5E94
ftCo_HammerFall_IASA:
        drop    0

        pad_to  0x800C5F88
ftCo_HammerLanding_Enter:
        enter_saving 40, 3
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, cd(%r13)
        lwz     %r0, 0x6B4(%r4)
        to_single %f1, 16
        stfs    %f1, 0x2344(%r31)
        next_flags_and_frame
        mr      %r3, %r30
        li      %r4, 313
        li      %r5, 1
        mr      %r6, %r29
        lfs     %f2, one(%r2)
        bl      ftCo_Landing_Enter
        mr      %r3, %r31
        bl      ftCo_800C4E94
        leave_saving 40, 3

        pad_to  0x800C6020
ftCo_HammerLanding_Anim:
        count_down 0x2344, ftCo_800C4ED8
        pad_to  0x800C6084
