# The throw unit at its guest addresses, written from its steps: the grab
# breaks, the throw input check, the victim state and rate, the entry, the
# landings, the floor filter, the per-frame step, the Anim, Phys and
# block-form Coll callbacks, the camera, the release of the thrown fighter
# and the common hit on oneself.
        .text
        .set    BASE, 0x800DD100
        .include "ft_grab_guest.inc"

start:
ftCo_800DD100:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r31, 0x1A58(%r4)
        cmplwi  %r31, 0
        beq     9f
        lbz     %r0, 0x221B(%r4)
        andi.   %r0, %r0, 0x04
        beq     1f
        mr      %r4, %r31
        bl      ftCo_800DC920
        b       2f
1:      mr      %r4, %r3
        mr      %r3, %r31
        bl      ftCo_800DC920
2:      mr      %r3, %r31
        bl      ftCommon_8007D92C
9:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x800DD168
ftCo_800DD168:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r31, 0x1A58(%r4)
        cmplwi  %r31, 0
        beq     9f
        lbz     %r0, 0x221B(%r4)
        andi.   %r0, %r0, 0x04
        beq     1f
        mr      %r3, %r31
        bl      ftCo_800DCFD4
        mr      %r3, %r30
        mr      %r4, %r31
        bl      ftCo_800DC920
        b       9f
1:      mr      %r3, %r31
        mr      %r4, %r30
        bl      ftCo_800DC920
        mr      %r3, %r31
        bl      ftCommon_8007D92C
9:      lwz     %r30, 16(%r1)
        lwz     %r31, 20(%r1)
        leave   24

        # r29 = 219 when fmuls(f0, facing) > 0, else 220
        .macro  horizontal_throw
        lfs     %f1, 0x2C(%r30)
        fmuls   %f0, %f0, %f1
        lfs     %f1, ZERO(%r2)
        fcmpu   %cr0, %f0, %f1
        li      %r29, 220
        ble     6f
        li      %r29, 219
        b       6f
        .endm

        pad_to  0x800DD1E4
ftCo_800DD1E4:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, CD(%r13)
        lfs     %f1, 0x98(%r3)
        lfs     %f0, 0x628(%r30)
        fcmpu   %cr0, %f1, %f0
        ble     1f
        lfs     %f0, 0x620(%r30)
        fcmpu   %cr0, %f1, %f0
        cror    2, 0, 2
        beq     3f
1:      fneg    %f2, %f1
        lfs     %f0, 0x628(%r30)
        fcmpu   %cr0, %f0, %f2
        ble     4f
        lfs     %f0, 0x620(%r30)
        fcmpu   %cr0, %f2, %f0
        cror    2, 1, 2
        bne     4f
3:      lfs     %f0, 0x620(%r30)
        horizontal_throw
4:      mr      %r3, %r30
        bl      ftCo_800DF7F4
        cmpwi   %r3, 0
        beq     5f
        lfs     %f0, 0x638(%r30)
        horizontal_throw
5:      lwz     %r3, CD(%r13)
        lfs     %f1, 0xAC(%r3)
        lfs     %f0, 0x62C(%r30)
        fcmpu   %cr0, %f1, %f0
        ble     51f
        lfs     %f0, 0x624(%r30)
        fcmpu   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     51f
        li      %r29, 221
        b       6f
51:     mr      %r3, %r30
        bl      ftCo_800DF844
        cmpwi   %r3, 0
        beq     52f
        li      %r29, 221
        b       6f
52:     lwz     %r3, CD(%r13)
        lfs     %f1, 0xB0(%r3)
        lfs     %f0, 0x62C(%r30)
        fcmpu   %cr0, %f1, %f0
        bge     53f
        bun     53f
        lfs     %f0, 0x624(%r30)
        fcmpu   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     53f
        li      %r29, 222
        b       6f
53:     mr      %r3, %r30
        bl      ftCo_800DF878
        cmpwi   %r3, 0
        beq     54f
        li      %r29, 222
        b       6f
54:     lwz     %r29, 0x10(%r30)
6:      lwz     %r0, 0x10(%r30)
        cmpw    %r29, %r0
        bne     7f
        li      %r3, 0
        b       9f
7:      mr      %r3, %r31
        mr      %r4, %r29
        bl      ftCo_800DD4B0
        li      %r3, 1
9:      lwz     %r29, 20(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x800DD398
ftCo_800DD398:
        enter   88
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        stw     %r29, 76(%r1)
        stw     %r28, 72(%r1)
        stfd    %f31, 64(%r1)
        mr      %r31, %r3
        mr      %r29, %r4
        mr      %r28, %r5
        fmr     %f31, %f1
        lwz     %r30, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2200(%r30)
        stw     %r0, 0x2210(%r30)
        stw     %r0, 0x2344(%r30)
        stw     %r0, 0x2348(%r30)
        mr      %r3, %r31
        mr      %r4, %r29
        li      %r5, 0
        lfs     %f1, ZERO(%r2)
        fmr     %f2, %f31
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        mr      %r3, %r30
        li      %r4, 511
        bl      ftCommon_8007E2F4
        lwz     %r3, 0x1A58(%r30)
        mr      %r4, %r28
        fmr     %f1, %f31
        bl      ftCo_800DE3FC
        lwz     %r0, 4(%r30)
        cmpwi   %r0, 13
        bne     1f
        mr      %r3, %r31
        mr      %r4, %r29
        fmr     %f1, %f31
        bl      ftKh_Init_CreateThrowGrappleBeam
        b       2f
1:      cmpwi   %r0, 4
        bne     2f
        cmpwi   %r29, 221
        bne     2f
        lwz     %r3, 0x1A58(%r30)
        lwz     %r3, 0x2C(%r3)
        set_bits %r3, 0x2219, 0x20
        set_bits %r30, 0x2219, 0x20
2:      mr      %r3, %r31
        lwz     %r4, CD(%r13)
        lwz     %r4, 0x348(%r4)
        bl      ftColl_8007B7A4
        lfd     %f31, 64(%r1)
        lwz     %r28, 72(%r1)
        lwz     %r29, 76(%r1)
        lwz     %r30, 80(%r1)
        lwz     %r31, 84(%r1)
        leave   88

        pad_to  0x800DD4B0
ftCo_800DD4B0:
        enter   8
        lwz     %r5, 0x2C(%r3)
        lwz     %r6, 0x1A58(%r5)
        lwz     %r6, 0x2C(%r6)
        lwz     %r7, 0x10C(%r5)
        lwz     %r7, 0(%r7)
        lbz     %r0, 0x180(%r7)
        addi    %r8, %r4, -219
        li      %r9, 1
        slw     %r9, %r9, %r8
        and.    %r0, %r0, %r9
        beq     1f
        lfs     %f1, ONE(%r2)
        b       2f
1:      lwz     %r7, 0x10C(%r6)
        lwz     %r7, 0(%r7)
        lfs     %f0, 0x88(%r7)
        lwz     %r8, CD(%r13)
        lfs     %f2, 0x37C(%r8)
        fmuls   %f0, %f0, %f2
        lfs     %f1, ONE(%r2)
        fdivs   %f1, %f1, %f0
2:      cmpwi   %r4, 222
        bne     3f
        li      %r8, 242
        lwz     %r0, 4(%r5)
        cmpwi   %r0, 31
        beq     21f
        cmpwi   %r0, 5
        bne     4f
21:     lwz     %r0, 4(%r6)
        cmpwi   %r0, 9
        beq     22f
        cmpwi   %r0, 19
        bne     4f
22:     li      %r8, 243
        b       4f
3:      addi    %r8, %r4, 20
4:      mr      %r5, %r8
        bl      ftCo_800DD398
        leave   8

        # calls the state's animation callback, its two low bits cleared
        .macro  state_animation
        lwz     %r12, 0x21A0(%r30)
        rlwinm. %r12, %r12, 0, 0, 29
        beq     81f
        mtctr   %r12
        mr      %r3, %r31
        bctrl
81:
        .endm

        # the throw resumed on the floor: flags, the victim's animation, the landing
        .macro  resume_landed
        li      %r0, 0
        stw     %r0, 0x2344(%r30)
        li      %r0, 1
        stw     %r0, 0x2348(%r30)
        lwz     %r3, 0x1A58(%r30)
        cmplwi  %r3, 0
        beq     82f
        bl      ftCo_800DE974
82:     mr      %r3, %r30
        bl      ftCommon_8007D7FC
        .endm

        pad_to  0x800DD568
fn_800DD568:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lfs     %f1, ONE(%r2)
        bl      ftAnim_SetAnimRate
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        state_animation
        resume_landed
        lwz     %r30, 16(%r1)
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x800DD5EC
fn_800DD5EC:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        b       2f
1:      mr      %r3, %r31
        bl      ftAnim_8006EBA4
2:      lwz     %r0, 0x2200(%r30)
        cmplwi  %r0, 0
        beq     1b
        state_animation
        mr      %r3, %r31
        lfs     %f1, ONE(%r2)
        bl      ftAnim_SetAnimRate
        resume_landed
        lwz     %r30, 16(%r1)
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x800DD684
fn_800DD684:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r30, 0x1A58(%r4)
        cmplwi  %r30, 0
        beq     1f
        mr      %r4, %r30
        bl      ftCo_800DC920
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
1:      mr      %r3, %r31
        bl      ftCo_Fall_Enter
        lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x800DD6E4
fn_800DD6E4:
        enter   8
        cmpwi   %r4, -1
        li      %r3, 0
        beq     9f
        mr      %r3, %r4
        bl      mpLineGetFlags
        rlwinm  %r3, %r3, 24, 31, 31
        xori    %r3, %r3, 1
9:      leave   8

        pad_to  0x800DD724
ftCo_800DD724:
        enter   56
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lbz     %r0, 0x2210(%r30)
        andi.   %r0, %r0, 0x08
        beq     1f
        clear_bits %r30, 0x2210, 0x08
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
1:      lbz     %r0, 0x2210(%r30)
        andi.   %r0, %r0, 0x10
        beq     2f
        clear_bits %r30, 0x2210, 0x10
        lwz     %r29, 0x1A58(%r30)
        mr      %r3, %r30
        li      %r4, 0
        bl      ftCommon_8007E2F4
        cmplwi  %r29, 0
        beq     2f
        lbz     %r3, 0xC(%r30)
        lbz     %r0, 0x221F(%r30)
        rlwinm  %r4, %r0, 29, 31, 31
        lwz     %r5, 0x2C(%r29)
        lfs     %f1, 0x1A4C(%r5)
        bl      pl_80040614
        mr      %r3, %r31
        mr      %r4, %r29
        bl      ftCo_800DE2A8
        lwz     %r0, 0x10(%r30)
        li      %r5, 0
        cmpwi   %r0, 222
        bne     11f
        li      %r5, 1
11:     mr      %r3, %r29
        mr      %r4, %r31
        bl      ftCo_800DE7C0
2:      lwz     %r0, 0x2200(%r30)
        cmplwi  %r0, 0
        beq     9f
        lwz     %r0, 0x2344(%r30)
        cmplwi  %r0, 0
        bne     9f
        li      %r0, 1
        stw     %r0, 0x2344(%r30)
        li      %r0, 0
        stw     %r0, 0x2200(%r30)
        lwz     %r3, 0x6A4(%r30)
        lwz     %r0, 0x6A8(%r30)
        stw     %r3, 0x234C(%r30)
        stw     %r0, 0x2350(%r30)
        lwz     %r0, 0x6AC(%r30)
        stw     %r0, 0x2354(%r30)
        mr      %r3, %r31
        lfs     %f1, ZERO(%r2)
        bl      ftAnim_SetAnimRate
        lwz     %r3, 0x1A58(%r30)
        cmplwi  %r3, 0
        beq     3f
        lfs     %f1, 0x894(%r30)
        bl      ftCo_800DE920
3:      lwz     %r0, 4(%r30)
        cmpwi   %r0, 4
        bne     9f
        lwz     %r0, 0x10(%r30)
        cmpwi   %r0, 221
        bne     9f
        clear_bits %r30, 0x2219, 0x20
        lwz     %r3, 0x1A58(%r30)
        cmplwi  %r3, 0
        beq     9f
        lwz     %r3, 0x2C(%r3)
        clear_bits %r3, 0x2219, 0x20
9:      lwz     %r29, 44(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r31, 52(%r1)
        leave   56

        .macro  throw_physics
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 1
        bne     2f
        lwz     %r0, 0x2344(%r4)
        cmplwi  %r0, 0
        beq     1f
        lfs     %f0, 0x2354(%r4)
        lfs     %f1, 0x2C(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r4)
        lfs     %f0, 0x2350(%r4)
        stfs    %f0, 0x84(%r4)
        b       9f
1:      bl      ft_80085134
        b       9f
2:      bl      ft_80085004
9:      leave   8
        .endm

        # the blocks of the throw collision, each at the offset noted
        .macro  throw_collision
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 1
        bne     .Lground\@
        lwz     %r0, 0x2344(%r4)          # +0x1C
        cmplwi  %r0, 0
        beq     .Lnot_frozen\@
        address %r4, 0x800DD568           # +0x28
        bl      ft_80083C00
        b       .Lout\@                   # +0x34
.Lnot_frozen\@:
        lwz     %r0, 0x2348(%r4)          # +0x38
        cmplwi  %r0, 0
        bne     .Llanded\@
        address %r4, 0x800DD6E4           # +0x44
        address %r5, 0x800DD5EC
        bl      ft_80083CE4
        b       .Lout\@                   # +0x58
.Llanded\@:
        bl      ft_80083B68               # +0x5C
        b       .Lout\@                   # +0x60
.Lground\@:
        address %r4, 0x800DD684           # +0x64
        bl      ft_800841B8
.Lout\@:
        lwz     %r0, 12(%r1)              # +0x70
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .endm

        pad_to  0x800DD8C4
ftCo_ThrowF_Anim:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        bl      ftSx_SpecialN_Shoot
        mr      %r3, %r31
        bl      ftCo_800DD724
        mr      %r3, %r31
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        lwz     %r3, 0x2C(%r31)
        lbz     %r0, 0x2222(%r3)
        andi.   %r0, %r0, 0x80
        mr      %r3, %r31
        beq     1f
        bl      ftCo_8009B56C
        b       9f
1:      bl      ftCommon_8007D92C
9:      lwz     %r31, 28(%r1)
        leave   32

        .macro  throw_animation
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftQn_Throw_Anim
        mr      %r3, %r31
        bl      ftCo_800DD724
        mr      %r3, %r31
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCommon_8007D92C
9:      lwz     %r31, 20(%r1)
        leave   24
        .endm

        pad_to  0x800DD930
ftCo_ThrowF_Phys:
        throw_physics
        pad_to  0x800DD990
ftCo_ThrowF_Coll:
        throw_collision
        pad_to  0x800DDA10
ftCo_ThrowB_Anim:
        throw_animation
        pad_to  0x800DDA60
ftCo_ThrowB_Phys:
        throw_physics
        pad_to  0x800DDAC0
ftCo_ThrowB_Coll:
        throw_collision
        pad_to  0x800DDB40
ftCo_ThrowHi_Anim:
        throw_animation
        pad_to  0x800DDB90
ftCo_ThrowHi_Phys:
        throw_physics
        pad_to  0x800DDBF0
ftCo_ThrowHi_Coll:
        throw_collision
        pad_to  0x800DDC70
ftCo_ThrowHi_Cam:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 4(%r4)
        cmpwi   %r0, 4
        bne     1f
        lwz     %r0, 0x10(%r4)
        cmpwi   %r0, 221
        bne     1f
        bl      ftCamera_800762F4
        b       9f
1:      bl      ftCamera_UpdateCameraBox
9:      leave   8
        pad_to  0x800DDCB4
ftCo_ThrowLw_Anim:
        throw_animation
        pad_to  0x800DDD04
ftCo_ThrowLw_Phys:
        throw_physics
        pad_to  0x800DDD64
ftCo_ThrowLw_Coll:
        throw_collision

        # the joint translation of \j from the Vec3 at r6, asserting both
        .macro  joint_translate j
        cmplwi  \j, 0
        bne     71f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3D68
        li      %r4, 916
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x3D70
        bl      __assert
71:     cmplwi  %r6, 0
        bne     72f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3D68
        li      %r4, 917
        lis     %r5, 0x803C
        addi    %r5, %r5, 0x70E0
        bl      __assert
72:     lwz     %r3, 0(%r6)
        lwz     %r0, 4(%r6)
        stw     %r3, 0x38(\j)
        stw     %r0, 0x3C(\j)
        lwz     %r0, 8(%r6)
        stw     %r0, 0x40(\j)
        cmplwi  \j, 0
        beq     73f
        lwz     %r0, 0x14(\j)
        andis.  %r0, %r0, 0x0200
        bne     73f
        lwz     %r0, 0x14(\j)
        andis.  %r0, %r0, 0x0080
        bne     74f
        lwz     %r0, 0x14(\j)
        andi.   %r0, %r0, 0x40
        bne     73f
74:     mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
73:
        .endm

        # copies the 12 bytes at \from to \to
        .macro  copy12 from, fo, to, tof
        lwz     %r3, \fo(\from)
        lwz     %r0, \fo + 4(\from)
        stw     %r3, \tof(\to)
        stw     %r0, \tof + 4(\to)
        lwz     %r0, \fo + 8(\from)
        stw     %r0, \tof + 8(\to)
        .endm

        # r3 = the joint at part \n of the fighter record \rec
        .macro  part_joint rec, n
        mr      %r3, \rec
        li      %r4, \n
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(\rec)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        .endm

        pad_to  0x800DDDE4
ftCo_800DDDE4:
        enter   144
        stfd    %f31, 136(%r1)
        stmw    %r24, 104(%r1)
        stfd    %f30, 96(%r1)
        mr      %r26, %r3
        mr      %r25, %r4
        mr      %r27, %r5
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2C(%r4)
        lbz     %r0, 0x221B(%r31)
        andi.   %r0, %r0, 0x01
        beq     1f
        mr      %r29, %r30
        mr      %r28, %r31
        b       2f
1:      mr      %r29, %r31
        mr      %r28, %r30
2:      li      %r0, 0
        stw     %r0, 0x1A5C(%r31)
        stw     %r0, 0x1A58(%r31)
        clear_bits %r31, 0x221B, 0x04
        clear_bits %r31, 0x221B, 0x01
        mr      %r3, %r26
        mr      %r4, %r25
        lfs     %f1, 0xE00(%r31)
        bl      ftColl_8007891C
        lwz     %r0, 0x1988(%r30)
        cmplwi  %r0, 0
        beq     3f
        mr      %r3, %r25
        li      %r4, 0
        bl      ftColl_8007B62C
3:      part_joint %r29, 52
        li      %r4, 0
        addi    %r5, %r1, 0x4C
        bl      lb_8000B1CC
        mr      %r3, %r25
        bl      ftColl_8007B868
        cmpwi   %r3, 0
        beq     4f
        lfs     %f0, ZERO(%r2)
        b       5f
4:      lfs     %f0, 0xE00(%r31)
5:      stfs    %f0, 0x48(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x48
        bl      ftColl_80076640
        lbz     %r3, 0xC(%r30)
        bl      Player_GetDefenseRatio
        fmr     %f31, %f1
        lbz     %r3, 0xC(%r31)
        bl      Player_GetAttackRatio
        fmr     %f30, %f1
        bl      gm_8016B248
        mr      %r3, %r30
        addi    %r4, %r31, 0xDF4
        lwz     %r5, 0xDFC(%r31)
        fmr     %f2, %f30
        fmr     %f3, %f31
        lwz     %r6, CD(%r13)
        lfs     %f4, 0x10C(%r6)
        bl      ftColl_80079AB0
        stfs    %f1, 0x1850(%r30)
        lwz     %r0, 0xE14(%r31)
        stw     %r0, 0x1848(%r30)
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x1844(%r30)
        li      %r0, 1
        stw     %r0, 0x184C(%r30)
        copy12  %r1, 0x4C, %r30, 0x1854
        lwz     %r0, 0xE24(%r31)
        stw     %r0, 0x1860(%r30)
        mr      %r3, %r26
        mr      %r4, %r25
        addi    %r5, %r30, 0x1844
        bl      ftColl_80078710
        lfs     %f0, 0xE00(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 0x58(%r1)
        lwz     %r4, 0x5C(%r1)
        mr      %r3, %r31
        bl      ftCommon_8007EE0C
        mr      %r3, %r30
        bl      ftCo_Damage_CalcKnockback
        mr      %r3, %r28
        bl      ftCommon_8007D5D4
        lbz     %r0, 0x2226(%r28)
        andi.   %r0, %r0, 0x20
        beq     8f
        part_joint %r28, 2
        mr      %r24, %r3
        bl      lb_8000C390
        clear_bits %r28, 0x2226, 0x20
        addi    %r6, %r28, 0x2174
        joint_translate %r24
        cmplwi  %r27, 0
        beq     6f
        lfs     %f0, 0x1A78(%r28)
        lfs     %f1, 0x38(%r28)
        fmuls   %f0, %f0, %f1
        lfs     %f2, 0x2C(%r28)
        lfs     %f3, 0x4C(%r1)
        fmadds  %f0, %f2, %f0, %f3
        stfs    %f0, 0x4C(%r1)
        lfs     %f0, 0x1A74(%r28)
        lfs     %f1, 0x38(%r28)
        lfs     %f3, 0x50(%r1)
        fmadds  %f0, %f0, %f1, %f3
        stfs    %f0, 0x50(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x54(%r1)
6:      lwz     %r3, 0(%r28)
        lwz     %r24, 0x28(%r3)
        lfs     %f0, ZERO(%r2)
        lfs     %f1, 0xB0(%r29)
        fadds   %f1, %f0, %f1
        lfs     %f2, 0x798(%r29)
        lfs     %f3, 0x7A0(%r29)
        fadds   %f2, %f2, %f3
        lfs     %f3, HALF(%r2)
        fmuls   %f2, %f3, %f2
        lfs     %f3, 0xB4(%r29)
        fadds   %f2, %f3, %f2
        lfs     %f3, 0xB8(%r29)
        fadds   %f3, %f0, %f3
        stfs    %f1, 0x3C(%r1)
        stfs    %f2, 0x40(%r1)
        stfs    %f3, 0x44(%r1)
        copy12  %r1, 0x3C, %r28, 0x70C
        addi    %r3, %r28, 0x6F0
        bl      mpColl_80043670
        copy12  %r1, 0x4C, %r28, 0x6F4
        addi    %r6, %r1, 0x4C
        joint_translate %r24
        mr      %r3, %r28
        bl      ftCommon_UnlockECB
        addi    %r3, %r28, 0x6F0
        bl      mpColl_800471F8
        copy12  %r28, 0x6F4, %r28, 0xB0
        addi    %r6, %r28, 0xB0
        joint_translate %r24
8:      li      %r0, 0
        stw     %r0, 0x1A5C(%r30)
        stw     %r0, 0x1A58(%r30)
        clear_bits %r30, 0x221B, 0x01
        lfd     %f30, 96(%r1)
        lmw     %r24, 104(%r1)
        lfd     %f31, 136(%r1)
        leave   144

        pad_to  0x800DE2A8
ftCo_800DE2A8:
        enter   8
        li      %r5, 1
        bl      ftCo_800DDDE4
        leave   8

        pad_to  0x800DE2CC
ftCo_800DE2CC:
        enter   8
        li      %r5, 0
        bl      ftCo_800DDDE4
        leave   8

        pad_to  0x800DE2F0
ftCo_800DE2F0:
        enter   368
        stw     %r31, 364(%r1)
        stw     %r30, 360(%r1)
        stfd    %f31, 344(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        addi    %r3, %r1, 0x20
        lwz     %r4, CD(%r13)
        addi    %r4, %r4, 0x380
        bl      lbColl_80008D30
        mr      %r3, %r31
        bl      ftColl_800788D4
        part_joint %r30, 52
        li      %r4, 0
        addi    %r5, %r1, 0x14
        bl      lb_8000B1CC
        lbz     %r3, 0xC(%r30)
        bl      Player_GetDefenseRatio
        fmr     %f31, %f1
        bl      gm_8016B248
        mr      %r3, %r30
        addi    %r4, %r1, 0x20
        lwz     %r5, 0x28(%r1)
        lfs     %f2, ONE(%r2)
        fmr     %f3, %f31
        lfs     %f4, 0x198(%r30)
        bl      ftColl_80079AB0
        stfs    %f1, 0x1850(%r30)
        lwz     %r0, 0x40(%r1)
        stw     %r0, 0x1848(%r30)
        lfs     %f0, 0x2C(%r30)
        stfs    %f0, 0x1844(%r30)
        li      %r0, 1
        stw     %r0, 0x184C(%r30)
        copy12  %r1, 0x14, %r30, 0x1854
        lwz     %r0, 0x50(%r1)
        stw     %r0, 0x1860(%r30)
        mr      %r3, %r30
        lfs     %f1, 0x2C(%r1)
        bl      Fighter_UnkTakeDamage_8006CC30
        mr      %r3, %r30
        bl      ftCo_Damage_CalcKnockback
        mr      %r3, %r31
        lfs     %f1, ZERO(%r2)
        bl      ftCo_8008E908
        lfd     %f31, 344(%r1)
        lwz     %r30, 360(%r1)
        lwz     %r31, 364(%r1)
        leave   368
