# The victim's copy of a hit's statistics record at its guest address,
# written from its steps.
        .text
        .globl  fn_80037F00
fn_80037F00:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r27, 52(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        mr      %r27, %r7
        li      %r0, 0
        stw     %r0, 40(%r1)
        stw     %r0, 44(%r1)
        lbz     %r0, 0x221C(%r30)
        rlwinm. %r0, %r0, 0, 30, 30
        beq     1f
        lfs     %f0, 0x18E0(%r30)
        stfd    %f0, 40(%r1)
1:      addi    %r3, %r30, 0x18D8
        cmplwi  %r29, 0
        beq     2f
        lwz     %r0, 0(%r29)
        stw     %r0, 0(%r3)
        lwz     %r0, 4(%r29)
        stw     %r0, 4(%r3)
        lwz     %r0, 8(%r29)
        stw     %r0, 8(%r3)
        lwz     %r0, 12(%r29)
        stw     %r0, 12(%r3)
        lwz     %r0, 16(%r29)
        stw     %r0, 16(%r3)
        b       3f
2:      li      %r0, 0
        stw     %r0, 0(%r3)
        stw     %r0, 4(%r3)
        stw     %r0, 8(%r3)
        li      %r0, 6
        stw     %r0, 12(%r3)
        li      %r0, 0
        stb     %r0, 16(%r3)
        lbz     %r0, 17(%r3)
        andi.   %r0, %r0, 0x07
        stb     %r0, 17(%r3)
3:      lfs     %f0, 0x1830(%r30)
        fctiwz  %f0, %f0
        stfd    %f0, 32(%r1)
        lwz     %r0, 36(%r1)
        stw     %r0, 0x18DC(%r30)
        lbz     %r0, 0x18E9(%r30)
        rlwimi  %r0, %r28, 7, 24, 24
        stb     %r0, 0x18E9(%r30)
        lbz     %r3, 0x0C(%r30)
        bl      ifMagnify_802FB6E8
        cmpwi   %r3, 0
        beq     4f
        lbz     %r0, 0x18E9(%r30)
        ori     %r0, %r0, 0x40
        stb     %r0, 0x18E9(%r30)
4:      lwz     %r0, 0x10(%r30)
        cmplwi  %r0, 253
        bne     5f
        lbz     %r0, 0x18E9(%r30)
        ori     %r0, %r0, 0x20
        stb     %r0, 0x18E9(%r30)
5:      lwz     %r0, 0x18C4(%r30)
        cmplw   %r27, %r0
        beq     6f
        lbz     %r0, 0x18E8(%r30)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     6f
        bl      pl_80038914
        lfs     %f1, 20(%r3)
        lfd     %f0, 40(%r1)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     6f
        lbz     %r0, 0x18E9(%r30)
        ori     %r0, %r0, 0x10
        stb     %r0, 0x18E9(%r30)
6:      cmplwi  %r31, 0
        beq     9f
        lwz     %r3, 0(%r31)
        lbz     %r4, 0x18D7(%r30)
        bl      ft_80089914
        cmpwi   %r3, 0
        beq     8f
        lwz     %r0, 0x1A58(%r30)
        cmplwi  %r0, 0
        beq     7f
        lwz     %r3, 0(%r31)
        cmplw   %r0, %r3
        beq     8f
7:      lbz     %r0, 0x18E9(%r30)
        ori     %r0, %r0, 0x08
        stb     %r0, 0x18E9(%r30)
8:      lbz     %r0, 16(%r29)
        ori     %r0, %r0, 0x01
        stb     %r0, 16(%r29)
9:      lmw     %r27, 52(%r1)
        lwz     %r0, 76(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
