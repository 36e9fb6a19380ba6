# The colour-script runner and the handlers its lockstep tests reach (end,
# wait, set colour B, fade colour B, set colour A, fade colour A), written
# from their steps at their real addresses; gaps are filled with blr (sub14c_color.ld).

        .set    BASE, 0x80013BB0
        .set    TABLE, 0x803BA248

        .globl  lb_80013BB0, lb_80013BB8, lb_80013D68, lb_80013E3C, lb_80014014, lb_800140F8, lb_80014258


# r0 = byte/word in r0 as a single in \f, through the 8-byte slot at \off(r1)
# (r4 = 0x43300000, f2 = 2^52).
        .macro  to_single f, off
        stw     %r4, \off(%r1)
        stw     %r0, \off+4(%r1)
        lfd     \f, \off(%r1)
        fsubs   \f, \f, %f2
        .endm

        .macro  magic
        lis     %r4, 0x4330
        lis     %r6, pool@ha
        addi    %r6, %r6, pool@l
        lfd     %f2, 0(%r6)
        .endm

        .section .text.s13BB0, "ax"
lb_80013BB0:
        li      %r3, 1
        blr

        .section .text.s13BB8, "ax"
lb_80013BB8:
        lwz     %r4, 0(%r3)
        lwz     %r5, 8(%r3)
        lwz     %r0, 0(%r5)
        clrlwi  %r0, %r0, 6
        add     %r0, %r4, %r0
        stw     %r0, 0(%r3)
        addi    %r0, %r5, 4
        stw     %r0, 8(%r3)
        li      %r3, 0
        blr

        .section .text.s13C18, "ax"
        blr
        .balign 8
pool:
        .long   0x43300000, 0           # 2^52
        .float  0.5
        .float  0.0

# Set a colour: advance, bytes from the colour word, values from the bytes,
# zero steps from channel 3 down, advance (r3 record).
        .macro  set_colour bytes, values, steps
        lwz     %r5, 8(%r3)
        addi    %r5, %r5, 4
        stw     %r5, 8(%r3)
        .irp    i, 0, 1, 2, 3
        lwz     %r5, 8(%r3)
        lbz     %r0, \i(%r5)
        stb     %r0, \bytes+\i(%r3)
        .endr
        magic
        stw     %r4, 8(%r1)
        .irp    i, 0, 1, 2, 3
        lbz     %r0, \bytes+\i(%r3)
        stw     %r0, 12(%r1)
        lfd     %f0, 8(%r1)
        fsubs   %f0, %f0, %f2
        stfs    %f0, \values+4*\i(%r3)
        .endr
        lfs     %f0, 12(%r6)
        .irp    i, 3, 2, 1, 0
        stfs    %f0, \steps+4*\i(%r3)
        .endr
        lwz     %r5, 8(%r3)
        addi    %r5, %r5, 4
        stw     %r5, 8(%r3)
        .endm

        .macro  fade bytes, steps
        stwu    %r1, -88(%r1)
        lwz     %r5, 8(%r3)
        addi    %r0, %r5, 4
        stw     %r0, 8(%r3)
        lwz     %r0, 0(%r5)
        clrlwi  %r0, %r0, 6
        magic
        to_single %f4, 16
        lfs     %f3, 8(%r6)
        .irp    i, 0, 1, 2, 3
        lwz     %r5, 8(%r3)
        lbz     %r0, \i(%r5)
        to_single %f0, 24
        fadds   %f1, %f3, %f0
        lbz     %r0, \bytes+\i(%r3)
        to_single %f0, 32
        fsubs   %f1, %f1, %f0
        fdivs   %f1, %f1, %f4
        stfs    %f1, \steps+4*\i(%r3)
        .endr
        lwz     %r5, 8(%r3)
        addi    %r5, %r5, 4
        stw     %r5, 8(%r3)
        li      %r3, 0
        addi    %r1, %r1, 88
        blr
        .endm

        .section .text.s13D68, "ax"
lb_80013D68:
        stwu    %r1, -48(%r1)
        set_colour 0x50, 0x54, 0x64
        li      %r3, 0
        addi    %r1, %r1, 48
        blr

        .section .text.s13E3C, "ax"
lb_80013E3C:
        fade    0x50, 0x64

        .section .text.s14014, "ax"
lb_80014014:
        stwu    %r1, -48(%r1)
        lbz     %r0, 0x7C(%r3)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x7C(%r3)
        set_colour 0x2C, 0x30, 0x40
        li      %r3, 0
        addi    %r1, %r1, 48
        blr

        .section .text.s140F8, "ax"
lb_800140F8:
        fade    0x2C, 0x40

# One colour's update: values += steps, then each value truncated through
# its 8-byte slot into the byte.
        .macro  update bytes, values, steps, slot, dir
        .irp    i, 0, 1, 2, 3
        lfs     %f1, \values+4*\i(%r31)
        lfs     %f0, \steps+4*\i(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, \values+4*\i(%r31)
        .endr
        .irp    i, 0, 1, 2, 3
        lfs     %f0, \values+4*\i(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, \slot+\dir*8*\i(%r1)
        lwz     %r0, \slot+4+\dir*8*\i(%r1)
        stb     %r0, \bytes+\i(%r31)
        .endr
        .endm

        .section .text.s14258, "ax"
lb_80014258:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stmw    %r27, 60(%r1)
        mr      %r31, %r4
        mr      %r27, %r3
        mr      %r28, %r5
        lwz     %r0, 8(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r3, 0(%r31)
        cmpwi   %r3, 0
        beq     1f
        addi    %r3, %r3, -1
        stw     %r3, 0(%r31)
1:      lis     %r30, TABLE@ha
        addi    %r30, %r30, TABLE@l
        b       .Lcheck
.Lloop:
        lwz     %r3, 8(%r31)
        lbz     %r0, 0(%r3)
        srwi    %r29, %r0, 2
        mr      %r3, %r31
        mr      %r4, %r29
        bl      Command_Execute
        cmpwi   %r3, 0
        bne     .Lcheck
        cmplwi  %r29, 21
        bge     .Lcallback
        slwi    %r0, %r29, 2
        add     %r3, %r30, %r0
        lwz     %r12, -40(%r3)
        mtctr   %r12
        mr      %r3, %r31
        bctrl
        cmpwi   %r3, 0
        beq     .Lcheck
        li      %r3, 1
        b       .Lexit
.Lcallback:
        mtctr   %r28
        mr      %r3, %r27
        mr      %r4, %r31
        mr      %r5, %r29
        bctrl
.Lcheck:
        lwz     %r0, 8(%r31)
        cmpwi   %r0, 0
        beq     .Lcolours
        lwz     %r0, 0(%r31)
        cmpwi   %r0, 0
        beq     .Lloop
.Lcolours:
        lbz     %r0, 0x7C(%r31)
        andi.   %r0, %r0, 0x80
        beq     2f
        update  0x2C, 0x30, 0x40, 48, -1
2:      lbz     %r0, 0x7C(%r31)
        andi.   %r0, %r0, 0x40
        beq     3f
        update  0x50, 0x54, 0x64, 24, 1
3:      li      %r3, 0
        lwz     %r4, 4(%r31)
        cmpwi   %r4, 0
        beq     .Lexit
        addi    %r4, %r4, -1
        stw     %r4, 4(%r31)
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 0
        bne     .Lexit
        li      %r3, 1
.Lexit:
        lmw     %r27, 60(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr

