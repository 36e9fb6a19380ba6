# The pull of a particle's velocity toward a joint, as the guest does it:
# joint and radius checks, the matrix refresh, the squared distance against
# the squared radius, then k / d2 times the offset added to each component.
# r3 particle, r4 joint, f1 strength, f2 radius; r3 = 1 inside the radius.
        .text
        .globl  tul_803991D8
tul_803991D8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        stfd    %f1, 16(%r1)
        stfd    %f2, 24(%r1)
        cmpwi   %r30, 0
        beq     .Lnone
        li      %r0, 0
        stw     %r0, 8(%r1)
        lfs     %f0, 8(%r1)             # 0.0
        fcmpo   %cr0, %f2, %f0
        blt     .Lnone
        lwz     %r0, 0x14(%r30)
        andis.  %r5, %r0, 0x0080
        bne     .Lfresh
        andi.   %r5, %r0, 0x40
        beq     .Lfresh
        mr      %r3, %r30
        bl      TUL_JObjSetupMatrixSub
.Lfresh:
        lfs     %f3, 0x50(%r30)
        lfs     %f4, 0x40(%r31)
        fsubs   %f3, %f3, %f4           # dx
        lfs     %f4, 0x60(%r30)
        lfs     %f5, 0x44(%r31)
        fsubs   %f4, %f4, %f5           # dy
        lfs     %f5, 0x70(%r30)
        lfs     %f6, 0x48(%r31)
        fsubs   %f5, %f5, %f6           # dz
        fmuls   %f6, %f4, %f4
        fmadds  %f6, %f3, %f3, %f6
        fmadds  %f6, %f5, %f5, %f6      # d2
        lfd     %f2, 24(%r1)
        fmuls   %f7, %f2, %f2           # r2
        fcmpo   %cr0, %f6, %f7
        cror    2, 0, 2
        bne     .Lpull
        li      %r3, 1
        b       .Lout
.Lpull:
        lfs     %f0, 8(%r1)
        fcmpu   %cr0, %f6, %f0
        beq     .Lnone
        lfd     %f1, 16(%r1)
        fdivs   %f8, %f1, %f6           # k / d2
        lfs     %f9, 0x2C(%r31)
        fmadds  %f9, %f8, %f3, %f9
        stfs    %f9, 0x2C(%r31)
        lfs     %f9, 0x30(%r31)
        fmadds  %f9, %f8, %f4, %f9
        stfs    %f9, 0x30(%r31)
        lfs     %f9, 0x34(%r31)
        fmadds  %f9, %f8, %f5, %f9
        stfs    %f9, 0x34(%r31)
.Lnone:
        li      %r3, 0
.Lout:
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
