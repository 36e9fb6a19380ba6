# The trophy pedestal's owned-trophy count, written from its blocks at their
# guest addresses: ids 0 to 292, the region and owned tests, the class
# converted toward zero through the frame and left out when it is 8, 0 or 1
# (an unsigned compare). Its callees are stand-ins of the test.
        .text
        .globl  _tyFigupon_80314B54

_tyFigupon_80314B54:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        li      %r31, 0
        stw     %r30, 16(%r1)
        li      %r30, 0
b70:    mr      %r3, %r31
        bl      Toy_80304CC8
        cmpwi   %r3, 0
        beq     bbc
        mr      %r3, %r31
        bl      Toy_803048C0
        cmpwi   %r3, 0
        beq     bbc
        mr      %r3, %r31
        li      %r4, 6
        bl      Toy_803060BC
        fctiwz  %f0, %f1
        stfd    %f0, 8(%r1)
        lwz     %r0, 12(%r1)
        cmpwi   %r0, 8
        beq     bbc
        cmplwi  %r0, 1
        ble     bbc
        addi    %r30, %r30, 1
bbc:    addi    %r31, %r31, 1
        cmpwi   %r31, 293
        blt     b70
        mr      %r3, %r30
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
