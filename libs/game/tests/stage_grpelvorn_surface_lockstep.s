# Two of the stage's queries at their guest addresses: the surface test above
# a joint, with the slanted edge of the mother ship's joint 8 from three
# fresh stage scales, and the camera's lower bound from the excursion offset.
# The single constants come from a pool the test writes below r2.
        .set    K106, -0x60
        .set    K107, -0x60 + 4
        .set    KM35, -0x60 + 8
        .set    K5, -0x60 + 12
        .set    KLOWEST, -0x60 + 16

        .text
        .globl  grPelvorn_801E2EEC
grPelvorn_801E2EEC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stfd    %f31, 32(%r1)
        mr      %r31, %r3
        mr      %r30, %r5
        mr      %r3, %r5
        li      %r4, 0
        addi    %r5, %r1, 20
        bl      lb_8000B1CC
        li      %r3, 3
        bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     .Lplain
        lwz     %r3, 0x2C(%r3)
        cmplwi  %r3, 0
        beq     .Lplain
        lwz     %r0, 0x12C(%r3)
        cmplw   %r0, %r30
        bne     .Lplain
        bl      Ground_801C0498
        lfs     %f0, K106(%r2)
        fmuls   %f31, %f0, %f1
        bl      Ground_801C0498
        lfs     %f0, K107(%r2)
        fmuls   %f1, %f0, %f1
        fdivs   %f31, %f1, %f31
        lfs     %f2, 4(%r31)
        lfs     %f0, 24(%r1)
        fsubs   %f2, %f2, %f0
        lfs     %f0, 20(%r1)
        fmadds  %f31, %f2, %f31, %f0
        bl      Ground_801C0498
        lfs     %f0, K107(%r2)
        fnmsubs %f31, %f0, %f1, %f31
        lfs     %f0, 0(%r31)
        fcmpo   %cr0, %f0, %f31
        ble     .Lplain
        li      %r3, 0
        b       .Lout
.Lplain:
        lfs     %f0, 4(%r31)
        lfs     %f1, 24(%r1)
        fcmpo   %cr0, %f0, %f1
        li      %r3, 0
        ble     .Lout
        li      %r3, 1
.Lout:
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lfd     %f31, 32(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        .org    0x801E2FCC - 0x801E2EEC
        .globl  grPelvorn_801E2FCC
grPelvorn_801E2FCC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        stw     %r31, 12(%r1)
        li      %r3, 3
        bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     .Lnone
        lwz     %r31, 0x2C(%r3)
        cmplwi  %r31, 0
        beq     .Lnone
        bl      Ground_801C0498
        lfs     %f0, KM35(%r2)
        lfs     %f2, 0xD0(%r31)
        fmsubs  %f1, %f0, %f1, %f2
        lfs     %f0, K5(%r2)
        fadds   %f1, %f0, %f1
        b       .Ldone
.Lnone:
        lfs     %f1, KLOWEST(%r2)
.Ldone:
        lwz     %r0, 20(%r1)
        lwz     %r31, 12(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr
