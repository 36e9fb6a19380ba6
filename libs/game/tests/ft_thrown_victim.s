# The thrown victim's functions at their guest addresses, written from their
# steps: the entry, the follow callback, the per-frame work with its stop
# frame and break-out, the state callbacks, the camera, the exit callback,
# the release into knockback, the throw hit, and the stop and resume.
        .globl  ftCo_800DE3FC
        .globl  ftCo_800DE508
        .globl  ftCo_800DE5A4
        .globl  ftCo_ThrownF_Anim
        .globl  ftCo_ThrownB_Anim
        .globl  ftCo_ThrownHi_Anim
        .globl  ftCo_ThrownHi_Cam
        .globl  ftCo_ThrownLw_Anim
        .globl  fn_800DE798
        .globl  ftCo_800DE7C0
        .globl  ftCo_800DE854
        .globl  ftCo_800DE920
        .globl  ftCo_800DE974
        .text
        .set    BASE, 0x800DE3FC
        .include "sub24d_guest.inc"
        .include "ft_held_guest.inc"

        # an Anim callback of the thrown states and its three empty callbacks
        .macro  thrown_callbacks
        forward ftCo_800DE5A4
        blr
        blr
        blr
        .endm

start:
ftCo_800DE3FC:
        enter   64
        stfd    %f31, 56(%r1)
        stmw    %r28, 40(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        fmr     %f31, %f1
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x1A58(%r31)
        lwz     %r28, 0x2C(%r3)
        mr      %r3, %r28
        mr      %r4, %r31
        bl      ftCo_800DB368
        lfs     %f0, 0x2C(%r28)
        stfs    %f0, 0x2C(%r31)
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        mr      %r3, %r30
        mr      %r4, %r29
        li      %r5, 0
        lfs     %f1, zero(%r2)
        frsp    %f2, %f31
        fmr     %f3, %f1
        lwz     %r6, 0x1A58(%r31)
        bl      Fighter_ChangeMotionState
        lwz     %r0, 4(%r28)
        cmpwi   %r0, 14
        bne     1f
        mr      %r3, %r30
        li      %r4, 2
        bl      ftColl_8007B62C
1:      lwz     %r0, 4(%r28)
        cmpwi   %r29, 239
        beq     2f
        cmpwi   %r29, 240
        bne     3f
2:      cmpwi   %r0, 4
        beq     4f
3:      lbz     %r3, 0xC(%r28)
        lbz     %r0, 0x221F(%r28)
        rlwinm  %r4, %r0, 29, 31, 31
        lfs     %f1, 0x1A4C(%r31)
        bl      pl_80040614
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x1A4C(%r31)
4:      lis     %r3, ftCo_800DE508@ha
        addi    %r3, %r3, ftCo_800DE508@l
        stw     %r3, 0x21B0(%r31)
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        mr      %r3, %r30
        bl      ftCommon_8007E358
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lwz     %r0, 68(%r1)
        lfd     %f31, 56(%r1)
        lmw     %r28, 40(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        pad_to  0x800DE508
ftCo_800DE508:
        place_at_grip

        pad_to  0x800DE5A4
ftCo_800DE5A4:
        open2   24
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        beq     2f
        lfs     %f1, 0x2344(%r31)
        lfs     %f0, zero(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     3f
        lfs     %f0, 0x894(%r31)
        fcmpu   %cr0, %f1, %f0
        bne     3f
        mr      %r3, %r30
        lfs     %f1, zero(%r2)
        bl      ftAnim_SetAnimRate
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x2344(%r31)
2:      mr      %r3, %r30
        bl      ftCommon_8007E3EC
3:      lfs     %f1, 0x1A4C(%r31)
        lfs     %f0, zero(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     9f
        lwz     %r3, cd(%r13)
        lfs     %f0, 0x3A4(%r3)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x1A4C(%r31)
        lfs     %f1, 0x3C8(%r3)
        mr      %r3, %r31
        bl      ftCommon_GrabMash
        lfs     %f1, 0x1A4C(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        lbz     %r0, 0x234C(%r31)
        cmplwi  %r0, 0
        beq     4f
        mr      %r3, %r30
        bl      fn_800DC070
        b       9f
4:      mr      %r3, %r30
        bl      fn_800DC044
        cmpwi   %r3, 0
        beq     5f
        mr      %r3, %r30
        bl      fn_800DC070
        b       9f
5:      mr      %r3, %r30
        bl      ftCo_CaptureCut_Enter
9:      close2  24

        pad_to  0x800DE69C
ftCo_ThrownF_Anim:
        thrown_callbacks
ftCo_ThrownB_Anim:
        thrown_callbacks
ftCo_ThrownHi_Anim:
        thrown_callbacks

ftCo_ThrownHi_Cam:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0x1A58(%r4)
        lwz     %r4, 0x2C(%r4)
        lwz     %r0, 4(%r4)
        cmpwi   %r0, 4
        bne     1f
        lwz     %r0, 0x10(%r4)
        cmpwi   %r0, 221
        bne     1f
        bl      ftCamera_800762F4
        b       2f
1:      bl      ftCamera_UpdateCameraBox
2:      leave   8

        pad_to  0x800DE76C
ftCo_ThrownLw_Anim:
        thrown_callbacks

fn_800DE798:
        enter   8
        lwz     %r3, 0x2C(%r3)
        lwz     %r4, 0x234C(%r3)
        bl      ftColl_8007B8CC
        leave   8

        pad_to  0x800DE7C0
ftCo_800DE7C0:
        open2   32
        cmplwi  %r4, 0
        beq     1f
        lis     %r3, fn_800DE798@ha
        addi    %r3, %r3, fn_800DE798@l
        stw     %r3, 0x21EC(%r31)
        stw     %r4, 0x234C(%r31)
1:      lwz     %r0, 0x1848(%r31)
        cmpwi   %r0, 91
        blt     2f
        lwz     %r0, 0x1848(%r31)
        cmpwi   %r0, 269
        bgt     2f
        lfs     %f0, 0x1844(%r31)
        fneg    %f1, %f0
        b       3f
2:      lfs     %f1, zero(%r2)
3:      li      %r4, -1
        cmpwi   %r5, 0
        beq     4f
        li      %r4, 90
4:      mr      %r3, %r30
        bl      ftCo_8008DCE0
        mr      %r3, %r31
        bl      ftCo_8008E5A4
        close2  32

        pad_to  0x800DE854
ftCo_800DE854:
        enter   56
        stmw    %r29, 44(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x1A58(%r31)
        lwz     %r30, 0x2C(%r29)
        part_joint %r3, %r31, 2
        point_at 20
        pending_hit %r31, %r30, 20
        mr      %r3, %r31
        lfs     %f1, 0xF38(%r30)
        bl      Fighter_UnkTakeDamage_8006CC30
        mr      %r3, %r29
        lwz     %r4, 0(%r31)
        lfs     %f1, 0xF38(%r30)
        bl      ftColl_8007891C
        lmw     %r29, 44(%r1)
        leave   56

        pad_to  0x800DE920
ftCo_800DE920:
        open1   32
        li      %r0, 1
        stw     %r0, 0x2340(%r31)
        lfs     %f0, 0x894(%r31)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lfs     %f1, zero(%r2)
        bl      ftAnim_SetAnimRate
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x2344(%r31)
        b       2f
1:      stfs    %f1, 0x2344(%r31)
2:      close1  32

        pad_to  0x800DE974
ftCo_800DE974:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2340(%r4)
        lfs     %f1, one(%r2)
        bl      ftAnim_SetAnimRate
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x800DE9B8
