# The held, escape-jump and pummelled victim's functions at their guest
# addresses, written from their steps: the capture set-up and its inline
# copies, the start of the hold, the mash step, the struggle and the grab
# break, the jump request and the stick test, the Hi/Lw switches; the escape
# jump's entry and callbacks; the pummelled states' entries, callbacks and
# switches.
        .globl  fn_800DB5D8
        .globl  fn_800DB6C8
        .globl  fn_800DB790
        .globl  fn_800DB8A4
        .globl  ftCo_CaptureWaitHi_Anim
        .globl  ftCo_CaptureWaitHi_IASA
        .globl  ftCo_CaptureWaitHi_Phys
        .globl  ftCo_CaptureWaitHi_Coll
        .globl  fn_800DBAC4
        .globl  fn_800DBAE4
        .globl  fn_800DBBF8
        .globl  ftCo_CaptureWaitLw_Anim
        .globl  ftCo_CaptureWaitLw_IASA
        .globl  ftCo_CaptureWaitLw_Phys
        .globl  ftCo_CaptureWaitLw_Coll
        .globl  fn_800DBED4
        .globl  fn_800DC014
        .globl  fn_800DC044
        .globl  fn_800DC070
        .globl  ftCo_CaptureJump_Anim
        .globl  ftCo_CaptureJump_IASA
        .globl  ftCo_CaptureJump_Phys
        .globl  ftCo_CaptureJump_Coll
        .globl  ftCo_800DC284
        .globl  ftCo_CaptureDamageHi_Anim
        .globl  ftCo_CaptureDamageHi_Phys
        .globl  ftCo_CaptureDamageHi_Coll
        .globl  fn_800DC384
        .globl  ftCo_800DC3A4
        .globl  fn_800DC404
        .globl  ftCo_CaptureDamageLw_Anim
        .globl  ftCo_CaptureDamageLw_Phys
        .globl  ftCo_CaptureDamageLw_Coll
        .globl  fn_800DC624
        .text
        .set    BASE, 0x800DB5D8
        .include "sub24d_guest.inc"
        .include "ft_held_guest.inc"
        # the held unit's float constant 0.0
        .set    unit_zero, 0x804D90D0 - 0x804DF9E0
        .set    one_double, -0x69D0

        # the capture set-up with the descriptor at r1+\d; r30 the gobj, r31
        # the victim; r29 and f31 free
        .macro  setup d
        lwz     %r3, 0x1A58(%r31)
        lwz     %r29, 0x2C(%r3)
        lwz     %r0, 4(%r29)
        cmpwi   %r0, 14
        bne     130f
        lbz     %r0, 0x221E(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x221E(%r31)
        lis     %r3, ftCo_800DB464@ha
        addi    %r3, %r3, ftCo_800DB464@l
        stw     %r3, 0x21B0(%r31)
        mr      %r3, %r30
        li      %r4, 2
        bl      ftColl_8007B0C0
        mr      %r3, %r31
        li      %r4, 2
        bl      ftParts_GetBoneIndex
        stw     %r3, \d(%r1)
        li      %r0, 1
        stw     %r0, \d + 4(%r1)
        li      %r0, 0
        stw     %r0, \d + 8(%r1)
        lfs     %f0, unit_zero(%r2)
        stfs    %f0, \d + 20(%r1)
        stfs    %f0, \d + 16(%r1)
        stfs    %f0, \d + 12(%r1)
        stfs    %f0, \d + 32(%r1)
        stfs    %f0, \d + 28(%r1)
        stfs    %f0, \d + 24(%r1)
        mr      %r3, %r31
        bl      ftCommon_GetModelScale
        fmr     %f31, %f1
        mr      %r3, %r29
        bl      ftUv_Init_8012BAC0
        fdivs   %f0, %f1, %f31
        stfs    %f0, \d + 36(%r1)
        mr      %r3, %r31
        addi    %r4, %r31, 0x11A0
        addi    %r5, %r1, \d
        bl      ftColl_HurtboxInit
130:    mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        .endm

        # the frames of the set-up's functions: f31 and r29 to r31 saved
        .macro  open_setup size
        enter   \size
        stfd    %f31, \size - 8(%r1)
        stmw    %r29, \size - 20(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  close_setup size
        lwz     %r0, \size + 4(%r1)
        lfd     %f31, \size - 8(%r1)
        lmw     %r29, \size - 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        # the state in r4 from frame 0.0 with no flags; r3 the gobj
        .macro  enter_state
        li      %r5, 0
        lfs     %f1, unit_zero(%r2)
        lfs     %f2, one(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        # the grab timer's decay and the mash; r31 the victim
        .macro  mash_step
        lfs     %f1, 0x2340(%r31)
        lfd     %f0, one_double(%r2)
        fadd    %f0, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, 0x2340(%r31)
        lwz     %r3, cd(%r13)
        lfs     %f2, 0x1A4C(%r31)
        lfs     %f0, 0x3A4(%r3)
        lfs     %f1, 0x3A8(%r3)
        fsubs   %f0, %f2, %f0
        stfs    %f0, 0x1A4C(%r31)
        mr      %r3, %r31
        bl      ftCommon_GrabMash
        stw     %r3, 0x2348(%r31)
        .endm

        # a switch to \state at the frame reached, the set-up, the pull; r3
        # and r30 the gobj, r31 the victim
        .macro  switch_steps state
        li      %r4, \state
        lfs     %f1, 0x894(%r31)
        change_from_f1 0x4000
        mr      %r3, %r30
        bl      fn_800DB5D8
        mr      %r3, %r30
        lwz     %r4, 0x1A58(%r31)
        bl      fn_800DAA40
        .endm

        # the switch to the airborne state \state after the ground is lost,
        # with its collision callback \coll; r30 the gobj, r31 the victim,
        # r28 and r29 free; \situation 1 makes the victim airborne first
        .macro  switch_up state, coll, situation, file, jexpr, vexpr
        .if     \situation
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        mr      %r3, %r31
        bl      ftCommon_UnlockECB
        .endif
        mr      %r3, %r30
        switch_steps \state
        test_bound %r31
        bne     140f
        mr      %r3, %r30
        lis     %r4, \coll@ha
        addi    %r4, %r4, \coll@l
        bl      ft_80083C00
140:    lwz     %r29, 0x28(%r30)
        addi    %r28, %r31, 0xB0
        translate %r29, %r28, \file, \jexpr, \vexpr
        .endm

        .macro  open4 size
        open2   \size
        stw     %r29, \size - 12(%r1)
        stw     %r28, \size - 16(%r1)
        .endm

        .macro  close4 size
        lwz     %r29, \size - 12(%r1)
        lwz     %r28, \size - 16(%r1)
        close2  \size
        .endm

        # a pummelled state entered from frame 0.0, its struggle timer reset
        .macro  hurt_entry state
        open2   24
        li      %r4, \state
        enter_state
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x2344(%r31)
        mr      %r3, %r30
        bl      fn_800DB5D8
        close2  24
        .endm

        # a pummelled state's Anim: the mash step, then \back at the end
        .macro  hurt_anim back
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      fn_800DB8A4
        mr      %r3, %r31
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     160f
        mr      %r3, %r31
        bl      \back
160:    lwz     %r31, 20(%r1)
        leave   24
        .endm

start:
fn_800DB5D8:
        open_setup 88
        setup   24
        close_setup 88

        pad_to  0x800DB6C8
fn_800DB6C8:
        open2   40
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 223
        bne     1f
        bl      fn_800DB790
        b       2f
1:      bl      fn_800DBAE4
2:      lwz     %r3, 0x1A58(%r31)
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 4(%r4)
        cmpwi   %r0, 14
        beq     14f
        cmpwi   %r0, 13
        beq     13f
        cmpwi   %r0, 6
        beq     6f
        cmpwi   %r0, 20
        bne     9f
6:      lwz     %r3, 0x2238(%r4)
        cmpwi   %r3, 0
        beq     9f
        bl      it_802A7840
        b       9f
13:     lwz     %r3, 0x223C(%r4)
        cmpwi   %r3, 0
        beq     9f
        bl      it_802BAA94
        b       9f
14:     mr      %r3, %r4
        mr      %r4, %r31
        bl      ftCo_800DB368
9:      mr      %r3, %r31
        li      %r4, 3
        li      %r5, 0
        bl      ftCommon_8007EBAC
        close2  40

        pad_to  0x800DB790
fn_800DB790:
        open_setup 88
        li      %r4, 224
        enter_state
        setup   24
        close_setup 88

        pad_to  0x800DB8A4
fn_800DB8A4:
        open1   24
        mash_step
        close1  24

        pad_to  0x800DB908
ftCo_CaptureWaitHi_Anim:
        open2   32
        mash_step
        lfs     %f1, 0x1A4C(%r31)
        lfs     %f0, unit_zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     3f
        lwz     %r3, 0x1A58(%r31)
        li      %r4, 0
        bl      ftCo_800DA698
        lbz     %r0, 0x234C(%r31)
        cmplwi  %r0, 0
        bne     1f
        mr      %r3, %r30
        bl      fn_800DC044
        cmpwi   %r3, 0
        beq     2f
1:      mr      %r3, %r30
        bl      fn_800DC070
        b       9f
2:      mr      %r3, %r30
        bl      ftCo_CaptureCut_Enter
        b       9f
3:      lfs     %f1, 0x2344(%r31)
        lfs     %f2, unit_zero(%r2)
        fcmpu   %cr0, %f1, %f2
        beq     4f
        lfs     %f0, one(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x2344(%r31)
        fcmpo   %cr0, %f0, %f2
        cror    2, 0, 2
        bne     4f
        lwz     %r0, 0x2348(%r31)
        cmpwi   %r0, 0
        bne     4f
        mr      %r3, %r30
        lfs     %f1, one(%r2)
        bl      ftAnim_SetAnimRate
        lfs     %f0, unit_zero(%r2)
        stfs    %f0, 0x2344(%r31)
4:      lfs     %f1, 0x2344(%r31)
        lfs     %f0, unit_zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        lwz     %r0, 0x2348(%r31)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r3, cd(%r13)
        lfs     %f0, 0x3B0(%r3)
        stfs    %f0, 0x2344(%r31)
        lfs     %f1, 0x3B4(%r3)
        mr      %r3, %r30
        bl      ftAnim_SetAnimRate
9:      close2  32

        pad_to  0x800DBA4C
ftCo_CaptureWaitHi_IASA:
        forward fn_800DC014

        pad_to  0x800DBA6C
ftCo_CaptureWaitHi_Phys:
        forward fn_800DAD18

        pad_to  0x800DBA8C
ftCo_CaptureWaitHi_Coll:
        coll_unless_bound ft_80083C00, fn_800DBAC4

        pad_to  0x800DBAC4
fn_800DBAC4:
        forward fn_800DBBF8

        pad_to  0x800DBAE4
fn_800DBAE4:
        open_setup 88
        li      %r4, 227
        enter_state
        setup   24
        close_setup 88

        pad_to  0x800DBBF8
fn_800DBBF8:
        open_setup 104
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        mr      %r3, %r30
        li      %r4, 227
        lfs     %f1, 0x894(%r31)
        change_from_f1 0x4000
        setup   28
        mr      %r3, %r30
        lwz     %r4, 0x1A58(%r31)
        bl      fn_800DAA40
        close_setup 104

        pad_to  0x800DBD10
ftCo_CaptureWaitLw_Anim:
        forward ftCo_CaptureWaitHi_Anim

        pad_to  0x800DBD30
ftCo_CaptureWaitLw_IASA:
        forward fn_800DC014

        pad_to  0x800DBD50
ftCo_CaptureWaitLw_Phys:
        open4   40
        bl      fn_800DAD18
        cmpwi   %r3, 1
        bne     9f
        switch_up 224, fn_800DBAC4, 1, 0x804D3D38, 0x804D3D40, 0x803C70B0
9:      close4  40

        pad_to  0x800DBE9C
ftCo_CaptureWaitLw_Coll:
        coll_unless_bound ft_8008403C, fn_800DBED4

        pad_to  0x800DBED4
fn_800DBED4:
        open4   40
        switch_up 224, fn_800DBAC4, 1, 0x804D3D38, 0x804D3D40, 0x803C70B0
        close4  40

        pad_to  0x800DC014
fn_800DC014:
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, cd(%r13)
        lfs     %f1, 0x2340(%r4)
        lfs     %f0, 0x3AC(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lwz     %r0, 0x668(%r4)
        andi.   %r0, %r0, 0x0C00
        beq     1f
        li      %r0, 1
        stb     %r0, 0x234C(%r4)
1:      blr

        pad_to  0x800DC044
fn_800DC044:
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, cd(%r13)
        lfs     %f1, 0x624(%r4)
        lfs     %f0, 0x70(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        mfcr    %r0
        rlwinm  %r3, %r0, 3, 31, 31
        blr

        pad_to  0x800DC070
fn_800DC070:
        open2   32
        stw     %r29, 20(%r1)
        lwz     %r29, 0x1A58(%r31)
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        lwz     %r3, cd(%r13)
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        lfs     %f1, 0x374(%r3)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x378(%r3)
        stfs    %f0, 0x84(%r31)
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x2340(%r31)
        mr      %r3, %r29
        mr      %r4, %r30
        bl      ftCo_800DC920
        mr      %r3, %r30
        li      %r4, 230
        enter_state
        lwz     %r29, 20(%r1)
        close2  32

        pad_to  0x800DC110
ftCo_CaptureJump_Anim:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x2340(%r4)
        lfs     %f0, one(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x2340(%r4)
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCo_Fall_Enter
9:      lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x800DC160
ftCo_CaptureJump_IASA:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, cd(%r13)
        lfs     %f1, 0x2340(%r4)
        lfs     %f0, 0x3B8(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     9f
        .irp    check, ftCo_SpecialAir_CheckInput, ftCo_80095328, ftCo_800D7100, ftCo_800C3B10, ftCo_80099A58, ftCo_AttackAir_CheckItemThrowInput, ftCo_800D705C
        mr      %r3, %r31
        .ifc    \check, ftCo_80095328
        li      %r4, 0
        .endif
        bl      \check
        cmpwi   %r3, 0
        bne     9f
        .endr
        mr      %r3, %r31
        bl      ftCo_800CB870
9:      lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x800DC224
ftCo_CaptureJump_Phys:
        open1   32
        mr      %r3, %r31
        lfs     %f1, 0x16C(%r31)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_Drift
        close1  32

        pad_to  0x800DC264
ftCo_CaptureJump_Coll:
        forward ftCo_AirCatchHit_Coll

        pad_to  0x800DC284
ftCo_800DC284:
        hurt_entry 225

        pad_to  0x800DC2E4
ftCo_CaptureDamageHi_Anim:
        hurt_anim fn_800DB790

        pad_to  0x800DC328
ftCo_CaptureDamageHi_IASA:
        blr
ftCo_CaptureDamageHi_Phys:
        forward fn_800DAD18

        pad_to  0x800DC34C
ftCo_CaptureDamageHi_Coll:
        coll_unless_bound ft_80083C00, fn_800DC384

        pad_to  0x800DC384
fn_800DC384:
        forward fn_800DC404

        pad_to  0x800DC3A4
ftCo_800DC3A4:
        hurt_entry 228

        pad_to  0x800DC404
fn_800DC404:
        open2   24
        switch_steps 228
        close2  24

        pad_to  0x800DC468
ftCo_CaptureDamageLw_Anim:
        hurt_anim fn_800DBAE4

        pad_to  0x800DC4AC
ftCo_CaptureDamageLw_IASA:
        blr
ftCo_CaptureDamageLw_Phys:
        open4   40
        bl      fn_800DAD18
        cmpwi   %r3, 1
        bne     9f
        switch_up 225, fn_800DC384, 0, 0x804D3D48, 0x804D3D50, 0x803C70C0
9:      close4  40

        pad_to  0x800DC5EC
ftCo_CaptureDamageLw_Coll:
        coll_unless_bound ft_8008403C, fn_800DC624

        pad_to  0x800DC624
fn_800DC624:
        open4   40
        switch_up 225, fn_800DC384, 0, 0x804D3D48, 0x804D3D50, 0x803C70C0
        close4  40
        pad_to  0x800DC750
