# Brisko's yo-yo timeline at its guest address, written from its steps with
# the two event sounds made by one call whose sound number is chosen
# before it. Callees are host stand-ins; the constants lie in the small
# data where the tests put them.
        .globl  ftBk_AttackHi4_YoyoThink_IsRemove
        .text
        .set    BASE, 0x80115784
        .include "ft_brisko_yoyo_guest.inc"

ftBk_AttackHi4_YoyoThink_IsRemove:
        prologue 56
        stmw    %r27, 36(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
1:      lwz     %r4, 0x10(%r31)
        li      %r29, 60
        subi    %r4, %r4, 342
        cmplwi  %r4, 2
        bgt     2f
        li      %r29, 49
2:      lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 2
        ble     3f
        cmpw    %r0, %r29
        ble     4f
3:      cmpwi   %r0, 2
        bne     8f
        mr      %r3, %r30
        bl      ftBk_AttackHi4_YoyoCreateItem
        lwz     %r0, 0x222C(%r31)
        cmplwi  %r0, 0
        bne     8f
        mr      %r3, %r30
        bl      ft_8008A2BC
        li      %r3, 1
        b       9f
4:      lwz     %r28, 0x222C(%r31)
        yoyo_attrs %r27, %r28
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 1
        bne     5f
        li      %r0, 0
        stw     %r0, 0x2204(%r31)
        mr      %r3, %r28
        lfs     %f1, K1(%r2)
        bl      it_802BE5D8
        lfs     %f0, 0x18(%r27)
        stfs    %f0, 0x223C(%r31)
5:      lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 2
        bne     6f
        li      %r0, 0
        stw     %r0, 0x2204(%r31)
        mr      %r3, %r28
        lfs     %f1, K0(%r2)
        bl      it_802BE5D8
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x223C(%r31)
        mr      %r3, %r31
        sound   3, 0x34B0
6:      lwz     %r4, 0x10(%r31)
        subi    %r4, %r4, 342
        cmplwi  %r4, 2
        bgt     61f
        lwz     %r5, 0x40(%r27)
        lwz     %r6, 0x44(%r27)
        b       62f
61:     lwz     %r5, 0x48(%r27)
        lwz     %r6, 0x4C(%r27)
62:     lwz     %r0, 0x2340(%r31)
        cmpw    %r0, %r5
        bne     63f
        lis     %r4, 0x803B
        addi    %r4, %r4, 0x75B0
        copy3   %r1, 0x14, %r4, 0
        mr      %r3, %r28
        addi    %r4, %r1, 0x14
        bl      it_802C0010
        lwz     %r4, 0x10(%r31)
        subi    %r4, %r4, 342
        cmplwi  %r4, 2
        lis     %r4, 3
        ori     %r4, %r4, 0x34AD
        bgt     64f
        addi    %r4, %r4, 6
64:     mr      %r3, %r31
        li      %r5, 127
        li      %r6, 64
        bl      ft_80088510
        b       7f
63:     cmpw    %r0, %r6
        bne     7f
        mr      %r3, %r28
        bl      it_802BFEC4
7:      lwz     %r0, 0x2340(%r31)
        cmpw    %r0, %r29
        bne     8f
        lwz     %r3, 0x222C(%r31)
        bl      it_802BE958
8:      li      %r3, 0
9:      lmw     %r27, 36(%r1)
        epilogue 56

