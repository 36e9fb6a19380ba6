# CaptureCut and the grab release at their guest addresses, written from
# their steps: the entry, the state's callbacks with the block-form
# collision step, the release with its floor and free placements, the
# release with the second fighter's root joint, and the release hit.
        .globl  ftCo_CaptureCut_Enter
        .globl  ftCo_CaptureCut_Anim
        .globl  ftCo_CaptureCut_Phys
        .globl  ftCo_CaptureCut_Coll
        .globl  fn_800DC8D8
        .globl  fn_800DC8FC
        .globl  ftCo_800DC920
        .globl  ftCo_800DCE34
        .globl  ftCo_800DCFD4
        .text
        .set    BASE, 0x800DC750
        .set    file, 0x804D3D58
        .set    jexpr, 0x804D3D60
        .set    vexpr, 0x803C70D0
        .set    addend, 0x804D90F0 - 0x804DF9E0
        .set    factor, 0x804D90F8 - 0x804DF9E0
        .include "sub24d_guest.inc"
        .include "ft_held_guest.inc"

        # clears holds_partner, then hold_variant, of the fighter in \fp
        .macro  clear_hold_bits fp
        lbz     %r0, 0x221B(\fp)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 0x221B(\fp)
        lbz     %r0, 0x221B(\fp)
        rlwinm  %r0, %r0, 0, 0, 30
        stb     %r0, 0x221B(\fp)
        .endm

        .macro  clear_bound fp
        lbz     %r0, 0x2226(\fp)
        rlwinm  %r0, %r0, 0, 27, 25
        stb     %r0, 0x2226(\fp)
        .endm

start:
ftCo_CaptureCut_Enter:
        open2   24
        lwz     %r3, 0x1A58(%r31)
        mr      %r4, %r30
        bl      ftCo_800DC920
        lwz     %r0, 0xE0(%r31)
        lwz     %r3, cd(%r13)
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        lfs     %f1, 0x370(%r3)
        fmuls   %f0, %f0, %f1
        cmpwi   %r0, 0
        beq     1f
        stfs    %f0, 0x80(%r31)
        b       2f
1:      stfs    %f0, 0xEC(%r31)
2:      mr      %r3, %r30
        li      %r4, 229
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, zero(%r2)
        lfs     %f2, one(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        close2  24

        pad_to  0x800DC7F0
ftCo_CaptureCut_Anim:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      ftCommon_8007D92C
1:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x800DC82C
ftCo_CaptureCut_IASA:
        blr

ftCo_CaptureCut_Phys:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0xE0(%r3)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r31
        bl      ft_80084DB0
        b       9f
1:      lwz     %r4, cd(%r13)
        lfs     %f1, 0x36C(%r4)
        lfs     %f0, 0x128(%r3)
        fmuls   %f1, %f1, %f0
        bl      ftCommon_CalcGroundAccel_Deaccel
        mr      %r3, %r31
        bl      ftCommon_SetSelfMovementFromGroundedMovement
9:      lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x800DC890
ftCo_CaptureCut_Coll:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 0
        beq     1f
        lis     %r4, fn_800DC8FC@ha
        addi    %r4, %r4, fn_800DC8FC@l
        bl      ft_80083910
        b       2f
1:      lis     %r4, fn_800DC8D8@ha
        addi    %r4, %r4, fn_800DC8D8@l
        bl      ft_800841B8
2:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

fn_800DC8D8:
        enter   8
        lwz     %r3, 0x2C(%r3)
        bl      ftCommon_8007D5D4
        leave   8

fn_800DC8FC:
        enter   8
        lwz     %r3, 0x2C(%r3)
        bl      ftCommon_8007D7FC
        leave   8

ftCo_800DC920:
        enter   104
        stmw    %r28, 88(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        bl      Fighter_UnkSetFlag_8006CFBC
        mr      %r3, %r30
        bl      Fighter_UnkSetFlag_8006CFBC
        lwz     %r3, 0x2C(%r31)
        lwz     %r4, 0x2C(%r30)
        lbz     %r0, 0x221B(%r3)
        rlwinm. %r0, %r0, 0, 31, 31
        beq     1f
        mr      %r30, %r3
        mr      %r31, %r4
        b       2f
1:      mr      %r31, %r3
        mr      %r30, %r4
2:      li      %r0, 0
        stw     %r0, 0x1A5C(%r31)
        stw     %r0, 0x1A58(%r31)
        clear_hold_bits %r31
        test_bound %r30
        beq     12f
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 4
        bne     3f
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 356
        beq     4f
        cmpwi   %r0, 374
        bne     3f
4:      lwz     %r3, 0(%r30)
        bl      Fighter_UpdateModelScale
        clear_bound %r30
        copy3   %r1, 0x4C, %r30, 0xB0
        b       6f
3:      part_joint %r29, %r30, 2
        mr      %r3, %r29
        point_at 0x4C
        lfs     %f0, 0x1A78(%r30)
        lfs     %f1, 0x38(%r30)
        fmuls   %f0, %f0, %f1
        lfs     %f2, 0x2C(%r30)
        lfs     %f3, 0x4C(%r1)
        fmadds  %f0, %f2, %f0, %f3
        stfs    %f0, 0x4C(%r1)
        lfs     %f0, 0x1A74(%r30)
        lfs     %f1, 0x38(%r30)
        lfs     %f2, 0x50(%r1)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0x50(%r1)
        lfs     %f0, addend(%r2)
        stfs    %f0, 0x54(%r1)
        mr      %r3, %r29
        bl      lb_8000C390
        clear_bound %r30
        addi    %r28, %r30, 0x2174
        translate %r29, %r28, file, jexpr, vexpr
6:      li      %r28, 0
        lwz     %r3, 0x83C(%r31)
        bl      mpLib_80054ED8
        cmpwi   %r3, 0
        beq     8f
        addi    %r3, %r1, 0x4C
        li      %r4, -1
        li      %r5, -1
        bl      mpLib_8005199C_Floor
        cmpwi   %r3, -1
        beq     8f
        mr      %r29, %r3
        lwz     %r4, 0x83C(%r31)
        bl      mpLinesConnected
        cmpwi   %r3, 0
        beq     8f
        stw     %r29, 0x83C(%r30)
        mr      %r3, %r29
        addi    %r4, %r1, 0x4C
        addi    %r5, %r1, 0x48
        li      %r6, 0
        li      %r7, 0
        bl      mpLib_8004DD90_Floor
        lwz     %r3, cd(%r13)
        lfs     %f1, 0x48(%r1)
        lfs     %f0, 0x3BC(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     8f
        lfs     %f0, 0x4C(%r1)
        stfs    %f0, 0xB0(%r30)
        lfs     %f0, 0x50(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xB4(%r30)
        lfs     %f0, 0x54(%r1)
        stfs    %f0, 0xB8(%r30)
        addi    %r3, %r30, 0x6F0
        addi    %r4, %r30, 0xB0
        bl      mpColl_80043680
        li      %r28, 1
8:      cmpwi   %r28, 0
        bne     12f
        addi    %r29, %r30, 0x6F0
        lwz     %r3, 0(%r30)
        lwz     %r28, 0x28(%r3)
        lfs     %f1, addend(%r2)
        lfs     %f0, 0xB0(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x3C(%r1)
        lfs     %f0, 0x798(%r31)
        lfs     %f2, 0x7A0(%r31)
        fadds   %f0, %f0, %f2
        lfs     %f2, factor(%r2)
        fmuls   %f0, %f2, %f0
        lfs     %f2, 0xB4(%r31)
        fadds   %f0, %f2, %f0
        stfs    %f0, 0x40(%r1)
        lfs     %f0, 0xB8(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x44(%r1)
        copy3   %r29, 0x1C, %r1, 0x3C
        mr      %r3, %r29
        bl      mpColl_80043670
        copy3   %r29, 0x4, %r1, 0x4C
        translate %r28, %r1, file, jexpr, vexpr, 0, 0x4C
        lwz     %r0, 0xE0(%r30)
        cmpwi   %r0, 0
        bne     1f
        mr      %r3, %r29
        bl      mpColl_80048654
        b       2f
1:      mr      %r3, %r30
        bl      ftCommon_UnlockECB
        mr      %r3, %r29
        bl      mpColl_800477E0
2:      cmpwi   %r3, 0
        beq     3f
        lwz     %r0, 0xE0(%r30)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r30
        bl      ftCommon_8007D7FC
1:      copy3   %r30, 0xB0, %r29, 0x4
        b       11f
3:      lwz     %r0, 0xE0(%r30)
        cmpwi   %r0, 1
        beq     1f
        mr      %r3, %r30
        bl      ftCommon_8007D5D4
1:      copy3   %r30, 0xB0, %r1, 0x4C
11:     addi    %r29, %r30, 0xB0
        translate %r28, %r29, file, jexpr, vexpr
12:     li      %r0, 0
        stw     %r0, 0x1A5C(%r30)
        stw     %r0, 0x1A58(%r30)
        clear_hold_bits %r30
        lmw     %r28, 88(%r1)
        leave   104

        pad_to  0x800DCE34
ftCo_800DCE34:
        enter   48
        stmw    %r29, 36(%r1)
        mr      %r31, %r4
        bl      ftCo_800DC920
        lwz     %r30, 0x28(%r31)
        lwz     %r29, 0x2C(%r31)
        addi    %r29, %r29, 0xB0
        translate %r30, %r29, file, jexpr, vexpr
        lmw     %r29, 36(%r1)
        leave   48

        pad_to  0x800DCFD4
ftCo_800DCFD4:
        enter   56
        stmw    %r29, 44(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x1A58(%r31)
        lwz     %r29, 0x2C(%r3)
        lwz     %r0, 0x1988(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r30
        li      %r4, 0
        bl      ftColl_8007B62C
1:      mr      %r3, %r31
        bl      ftCommon_8007D5D4
        lwz     %r3, 0x1A58(%r31)
        mr      %r4, %r30
        lfs     %f1, 0xF38(%r29)
        bl      ftColl_8007891C
        part_joint %r3, %r31, 2
        point_at 0x18
        pending_hit %r31, %r29, 0x18
        lwz     %r3, 0x1A58(%r31)
        mr      %r4, %r30
        addi    %r5, %r31, 0x1844
        bl      ftColl_80078710
        mr      %r3, %r31
        lfs     %f1, 0xF38(%r29)
        bl      Fighter_UnkTakeDamage_8006CC30
        mr      %r3, %r31
        bl      ftCo_Damage_CalcKnockback
        mr      %r3, %r30
        lfs     %f1, zero(%r2)
        bl      ftCo_8008E908
        lmw     %r29, 44(%r1)
        leave   56
        pad_to  0x800DD100
