# The three knockback functions at their guest addresses, written from their
# steps: one formula, the multipliers and the weight taken from arguments,
# from the slot and match callees, or 1.0. The pool constants are read at
# r2 - 0x76F4 (1.0), - 0x76E8 (signed bias), - 0x76D8 (unsigned bias) and
# - 0x76CC (growth scale); ftCommonData through r13 - 0x514C.
        .text

# Unsigned word \src to single \dst through the stack slot at \off.
        .macro  u2f dst, src, off
        lis     %r0, 0x4330
        stw     %r0, \off(%r1)
        stw     \src, \off+4(%r1)
        lfd     \dst, \off(%r1)
        lfd     %f13, -0x76D8(%r2)
        fsubs   \dst, \dst, %f13
        .endm

# The formula: r3 victim, r4 capsule, r5 damage, r6 ftCommonData, f4 weight,
# f1/f2/f3 the multipliers; the result in f1.
        .macro  knockback
        lfs     %f0, 0xF4(%r6)
        fmuls   %f5, %f4, %f0
        lfs     %f6, 0xF8(%r6)
        fmuls   %f7, %f5, %f6
        lfs     %f0, -0x76F4(%r2)
        fadds   %f8, %f0, %f5
        fdivs   %f7, %f7, %f8
        fsubs   %f9, %f6, %f7
        lwz     %r7, 0x28(%r4)
        cmplwi  %r7, 0
        beq     1f
        u2f     %f10, %r7, 0x10
        lfs     %f12, 0x118(%r6)
        fmuls   %f10, %f12, %f10
        lfs     %f11, 0x114(%r6)
        fmuls   %f10, %f11, %f10
        lfs     %f11, 0x110(%r6)
        fmadds  %f10, %f12, %f11, %f10
        b       5f
1:      lbz     %r0, 0x2225(%r3)
        andi.   %r0, %r0, 0x01
        beq     3f
        lbz     %r0, 0x2224(%r3)
        andi.   %r0, %r0, 0x20
        beq     2f
        lwz     %r7, 0x6D8(%r6)
        b       4f
2:      lwz     %r7, 0x6D4(%r6)
        b       4f
3:      lfs     %f0, 0x1830(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 0x18(%r1)
        lwz     %r7, 0x1C(%r1)
4:      xoris   %r7, %r7, 0x8000
        lis     %r0, 0x4330
        stw     %r0, 0x20(%r1)
        stw     %r7, 0x24(%r1)
        lfd     %f10, 0x20(%r1)
        lfd     %f13, -0x76E8(%r2)
        fsubs   %f10, %f10, %f13
        lfs     %f11, 0x1838(%r3)
        fadds   %f10, %f10, %f11
        u2f     %f11, %r5, 0x28
        fmuls   %f11, %f11, %f10
        lfs     %f12, 0x114(%r6)
        fmuls   %f11, %f12, %f11
        lfs     %f12, 0x110(%r6)
        fmadds  %f10, %f12, %f10, %f11
5:      fmuls   %f10, %f9, %f10
        lfs     %f11, 0x11C(%r6)
        lfs     %f12, 0x120(%r6)
        fmadds  %f10, %f11, %f10, %f12
        lwz     %r7, 0x24(%r4)
        u2f     %f11, %r7, 0x30
        lfs     %f12, -0x76CC(%r2)
        fmuls   %f11, %f12, %f11
        lwz     %r7, 0x2C(%r4)
        u2f     %f12, %r7, 0x38
        fmadds  %f10, %f11, %f10, %f12
        fmuls   %f10, %f1, %f10
        fmuls   %f10, %f2, %f10
        fmuls   %f10, %f3, %f10
        lfs     %f0, 0x108(%r6)
        fcmpo   %cr0, %f10, %f0
        cror    2, 1, 2
        bne     6f
        lfs     %f1, 0x108(%r6)
        b       7f
6:      fmr     %f1, %f10
7:
        .endm

        .globl  ftColl_80079AB0
ftColl_80079AB0:
        stwu    %r1, -80(%r1)
        lwz     %r6, -0x514C(%r13)
        knockback
        addi    %r1, %r1, 80
        blr

        .fill   (0x80079C70 - 0x80079AB0 - (. - ftColl_80079AB0)) / 4, 4, 0x4E800020
        .globl  ftColl_80079C70
ftColl_80079C70:
        stwu    %r1, -112(%r1)
        mflr    %r0
        stw     %r0, 116(%r1)
        stw     %r31, 0x6C(%r1)
        stw     %r30, 0x68(%r1)
        stw     %r29, 0x64(%r1)
        stw     %r28, 0x60(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        lbz     %r3, 0xC(%r31)
        bl      Player_GetDefenseRatio
        stfs    %f1, 0x50(%r1)
        lbz     %r3, 0xC(%r30)
        bl      Player_GetAttackRatio
        stfs    %f1, 0x54(%r1)
        bl      gm_8016B248
        lfs     %f2, 0x54(%r1)
        lfs     %f3, 0x50(%r1)
        mr      %r3, %r31
        mr      %r4, %r29
        mr      %r5, %r28
        lfs     %f4, 0x198(%r3)
        lwz     %r6, -0x514C(%r13)
        knockback
        lwz     %r28, 0x60(%r1)
        lwz     %r29, 0x64(%r1)
        lwz     %r30, 0x68(%r1)
        lwz     %r31, 0x6C(%r1)
        lwz     %r0, 116(%r1)
        mtlr    %r0
        addi    %r1, %r1, 112
        blr

        .fill   (0x80079EA8 - 0x80079AB0 - (. - ftColl_80079AB0)) / 4, 4, 0x4E800020
        .globl  ftColl_80079EA8
ftColl_80079EA8:
        stwu    %r1, -72(%r1)
        lwz     %r6, -0x514C(%r13)
        lfs     %f4, 0x198(%r3)
        lfs     %f1, -0x76F4(%r2)
        fmr     %f2, %f1
        fmr     %f3, %f1
        knockback
        addi    %r1, %r1, 72
        blr
