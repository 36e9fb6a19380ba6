# The turn of a particle's velocity by an angle in a random direction, as
# the guest does it: the two axis angles of the old direction, its length by
# the inline square root, a random angle around it, and the new velocity
# rotated back into place. r3 particle, f1 angle.
        .text

# f = |f| through the stack word at SLOT: stored, sign cleared, read back.
        .macro  abs_in_slot f, slot
        stfs    \f, \slot(%r1)
        lwz     %r0, \slot(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, \slot(%r1)
        lfs     \f, \slot(%r1)
        .endm

# f1 = the axis angle of (y, x): +-pi/2 by the sign of y when |x| is below
# the smallest normal single, else atan2f(y, x). FY, FX hold y and x; FM |x|.
        .macro  axis_angle fy, fx, fm
        lfs     %f0, 0(%r30)            # 2^-126
        fcmpo   %cr0, \fm, %f0
        bge     1f
        lfs     %f1, 4(%r30)            # pi/2
        lfs     %f0, 8(%r30)            # 0.0
        fcmpo   %cr0, \fy, %f0
        cror    2, 1, 2
        beq     2f
        fneg    %f1, %f1
        b       2f
1:      fmr     %f1, \fy
        fmr     %f2, \fx
        bl      atan2f
2:
        .endm

        .globl  tul_80398F8C
tul_80398F8C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -128(%r1)
        stw     %r31, 124(%r1)
        stw     %r30, 120(%r1)
        mr      %r31, %r3
        lis     %r30, .Lconstants@ha
        addi    %r30, %r30, .Lconstants@l
        stfd    %f1, 72(%r1)            # a
        lfs     %f3, 0x2C(%r31)
        stfd    %f3, 48(%r1)            # vx
        lfs     %f4, 0x30(%r31)
        stfd    %f4, 56(%r1)            # vy
        lfs     %f5, 0x34(%r31)
        stfd    %f5, 64(%r1)            # vz
        fmr     %f6, %f5
        abs_in_slot %f6, 40
        axis_angle %f4, %f5, %f6        # alpha
        frsp    %f1, %f1
        stfd    %f1, 80(%r1)
        bl      sinf
        stfd    %f1, 88(%r1)            # sin alpha
        lfd     %f1, 80(%r1)
        bl      cosf
        stfd    %f1, 96(%r1)            # cos alpha
        lfd     %f5, 64(%r1)
        lfd     %f4, 56(%r1)
        lfd     %f7, 88(%r1)
        fmuls   %f6, %f5, %f1
        fmadds  %f6, %f4, %f7, %f6      # t
        stfd    %f6, 104(%r1)
        fmr     %f7, %f6
        abs_in_slot %f7, 36
        lfd     %f3, 48(%r1)
        axis_angle %f3, %f6, %f7        # beta
        frsp    %f1, %f1
        stfd    %f1, 80(%r1)
        bl      sinf
        stfd    %f1, 16(%r1)            # sin beta
        lfd     %f1, 80(%r1)
        bl      cosf
        stfd    %f1, 24(%r1)            # cos beta
        lfd     %f3, 48(%r1)
        lfd     %f4, 56(%r1)
        lfd     %f5, 64(%r1)
        fmuls   %f8, %f4, %f4
        fmadds  %f8, %f3, %f3, %f8
        fmadds  %f8, %f5, %f5, %f8      # squared length
        lfs     %f0, 8(%r30)
        fcmpu   %cr0, %f8, %f0
        ble     3f
        frsqrte %f2, %f8
        lfd     %f9, 16(%r30)           # 0.5
        lfd     %f10, 24(%r30)          # 3.0
        .rept   3
        fmul    %f11, %f9, %f2
        fmul    %f12, %f2, %f2
        fnmsub  %f12, %f8, %f12, %f10
        fmul    %f2, %f11, %f12
        .endr
        fmul    %f8, %f8, %f2
        frsp    %f8, %f8
3:      stfd    %f8, 8(%r1)             # len
        bl      TUL_Randf
        lfd     %f2, 32(%r30)           # pi
        fmul    %f1, %f2, %f1
        lfd     %f2, 40(%r30)           # 2.0
        fmul    %f1, %f2, %f1
        frsp    %f1, %f1
        stfd    %f1, 32(%r1)            # theta
        lfd     %f1, 72(%r1)
        frsp    %f1, %f1
        bl      sinf
        lfd     %f8, 8(%r1)
        fmuls   %f1, %f8, %f1
        stfd    %f1, 40(%r1)            # p
        lfd     %f1, 32(%r1)
        bl      cosf
        lfd     %f2, 40(%r1)
        fmuls   %f1, %f2, %f1
        stfd    %f1, 104(%r1)           # x'
        lfd     %f1, 32(%r1)
        bl      sinf
        lfd     %f2, 40(%r1)
        fmuls   %f1, %f2, %f1
        stfd    %f1, 112(%r1)           # y'
        lfd     %f1, 72(%r1)
        frsp    %f1, %f1
        bl      cosf
        lfd     %f8, 8(%r1)
        fmuls   %f13, %f8, %f1          # z'
        lfd     %f3, 104(%r1)           # x'
        lfd     %f4, 112(%r1)           # y'
        lfd     %f5, 16(%r1)            # sin beta
        lfd     %f6, 24(%r1)            # cos beta
        lfd     %f7, 88(%r1)            # sin alpha
        lfd     %f8, 96(%r1)            # cos alpha
        fmuls   %f9, %f13, %f5
        fmadds  %f9, %f3, %f6, %f9
        stfs    %f9, 0x2C(%r31)
        fneg    %f10, %f3
        fmuls   %f9, %f4, %f8
        fmuls   %f11, %f10, %f7
        fmadds  %f9, %f5, %f11, %f9
        fmuls   %f11, %f13, %f7
        fmadds  %f9, %f6, %f11, %f9
        stfs    %f9, 0x30(%r31)
        fmuls   %f9, %f4, %f7
        fmuls   %f11, %f10, %f8
        fmsubs  %f9, %f5, %f11, %f9
        fmuls   %f11, %f13, %f8
        fmadds  %f9, %f6, %f11, %f9
        stfs    %f9, 0x34(%r31)
        lwz     %r0, 132(%r1)
        lwz     %r31, 124(%r1)
        lwz     %r30, 120(%r1)
        mtlr    %r0
        addi    %r1, %r1, 128
        blr
        .balign 8
.Lconstants:
        .long   0x00800000              # 2^-126
        .long   0x3FC90FDB              # pi/2
        .long   0                       # 0.0
        .long   0
        .double 0.5
        .double 3.0
        .double 3.141592653589793
        .double 2.0
