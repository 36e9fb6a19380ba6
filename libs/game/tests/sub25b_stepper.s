# The action-script stepper: r3 the fighter's GObj.
        .text
        .globl  ftAction_8007349C
ftAction_8007349C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0x894(%r31)
        lfs     %f0, 0x898(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x3E8(%r31)
        lwz     %r0, 0x3EC(%r31)
        cmplwi  %r0, 0
        beq     .Lexit
        lis     %r30, consts@ha
        addi    %r30, %r30, consts@l
        lfs     %f1, 0x3E4(%r31)
        lfd     %f0, 0(%r30)
        fcmpu   %cr0, %f1, %f0
        beq     .Lloop
        lfs     %f0, 0x89C(%r31)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x3E4(%r31)
.Lloop:
        lwz     %r0, 0x3EC(%r31)
        cmplwi  %r0, 0
        beq     .Lexit
        lfs     %f1, 0x3E4(%r31)
        lfd     %f0, 0(%r30)
        fcmpu   %cr0, %f1, %f0
        beq     .Lmax
        lfs     %f1, 0x3E4(%r31)
        lfs     %f0, 8(%r30)
        fcmpo   %cr0, %f1, %f0
        bgt     .Lexit
        b       .Lrun
.Lmax:
        lfs     %f1, 0x3E8(%r31)
        lfs     %f0, 0x89C(%r31)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        beq     .Lexit
        lfs     %f0, 0x3E8(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x3E4(%r31)
.Lrun:
        lwz     %r3, 0x3EC(%r31)
        lbz     %r29, 0(%r3)
        srwi    %r29, %r29, 2
        addi    %r3, %r31, 0x3E4
        mr      %r4, %r29
        bl      Command_Execute
        cmpwi   %r3, 0
        bne     .Lafter
        lwz     %r3, 0x3EC(%r31)
        lis     %r4, 0x803C
        addi    %r4, %r4, 0x866
        lbzx    %r0, %r4, %r29
        slwi    %r0, %r0, 2
        add     %r0, %r3, %r0
        stw     %r0, 0x3EC(%r31)
.Lafter:
        lfs     %f1, 0x3E4(%r31)
        lfd     %f0, 0(%r30)
        fcmpu   %cr0, %f1, %f0
        bne     .Lloop
.Lexit:
        lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
        .balign 8
consts: .double 3.4028234663852886e38
        .float  0.0
        .fill   4, 4, 0x4E800020
