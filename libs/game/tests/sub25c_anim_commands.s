# The animation and model commands from their steps: r3 GObj, r4 CommandState
# (kept in r30). Integer fields become floats through the 0x43300000 doubles
# at 0x80520000 (signed, unsigned); 0.003906 is at 0x80520010, 0.0 at
# 0x80520014. Gaps hold blr; the part-position command keeps its
# conversions out of line, past its own range (one word past the next entry,
# which a branch would enter as that function), so that its one call stays
# inside it.
        .include "sub25c_command_fields.inc"
        .macro  enter size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r30, \size - 8(%r1)
        mr      %r30, %r4
        .endm
        .macro  leave size
        lwz     %r30, \size - 8(%r1)
        lwz     %r0, \size + 4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm
        .macro  pad_to addr
        .fill   (\addr - 0x800726F4 - (. - ftAction_800726F4)) / 4, 4, 0x4E800020
        .org    \addr - 0x800726F4
        .endm
        .text
        .globl  ftAction_800726F4
ftAction_800726F4:
        enter   40
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        load
        sfieldw %r4, 7, 13
        sfieldw %r6, 21, 31
        xoris   %r6, %r6, 0x8000
        to_double 1
        fmr     %f1, %f0
        bl      ftAnim_800704F0
        load
        fieldw  %r6, 6, 6
        cmplwi  %r6, 0
        beq     1f
        sfieldw %r4, 14, 20
        sfieldw %r6, 21, 31
        xoris   %r6, %r6, 0x8000
        to_double 1
        fmr     %f1, %f0
        mr      %r3, %r31
        bl      ftAnim_800704F0
1:      step
        lwz     %r31, 28(%r1)
        leave   40
        pad_to  0x800727C8

        .globl  ftAction_800727C8
ftAction_800727C8:
        enter   32
        load
        sfieldw %r4, 6, 12
        sfieldw %r5, 13, 19
        fieldw  %r6, 20, 31
        to_double 0
        frsp    %f1, %f0
        bl      ftAnim_ApplyPartAnim
        step
        leave   32
        pad_to  0x8007283C

        .globl  ftAction_8007283C
ftAction_8007283C:
        enter   24
        load
        sfieldw %r4, 6, 12
        sfieldw %r5, 13, 19
        lis     %r7, 0x8052
        lfs     %f1, 0x14(%r7)
        bl      ftAnim_ApplyPartAnim
        step
        leave   24
        pad_to  0x80072A5C

        .globl  ftAction_80072A5C
ftAction_80072A5C:
        enter   32
        lwz     %r3, 0x2C(%r3)
        load
        fieldw  %r4, 6, 13
        fieldw  %r5, 14, 31
        bl      ftCo_800BFFD0
        step
        leave   32
        pad_to  0x80072ABC

        .globl  ftAction_80072ABC
ftAction_80072ABC:
        enter   24
        lwz     %r3, 0x2C(%r3)
        load
        fieldw  %r4, 6, 13
        bl      ftCo_800C0200
        step
        leave   24
        pad_to  0x80072B94

        .globl  ftAction_80072B94
ftAction_80072B94:
        enter   32
        lwz     %r5, 0x2C(%r3)
        lfs     %f1, 0x894(%r5)
        load
        sfieldw %r4, 6, 31
        bl      ftCo_8009E318
        step
        leave   32
        pad_to  0x80073008

        .globl  ftAction_80073008
ftAction_80073008:
        enter   56
        lis     %r7, 0x8052
        lfd     %f4, 8(%r7)
        lfs     %f5, 0x10(%r7)
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        load
        fieldw  %r6, 16, 31
        stw     %r6, 0x14(%r1)
        lfd     %f0, 0x10(%r1)
        fsub    %f0, %f0, %f4
        fmuls   %f2, %f5, %f0
        fieldw  %r6, 6, 15
        stw     %r6, 0x14(%r1)
        lfd     %f0, 0x10(%r1)
        fsub    %f0, %f0, %f4
        frsp    %f1, %f0
        step
        lwz     %r11, 0(%r12)
        fieldw  %r4, 0, 7
        step
        bl      ftCo_800DEE84
        leave   56
        pad_to  0x800730B8

        .globl  ftAction_800730B8
ftAction_800730B8:
        enter   32
        lwz     %r3, 0x2C(%r3)
        load
        fieldw  %r4, 6, 6
        fieldw  %r5, 7, 14
        bl      ftCo_800C8B60
        step
        leave   32
        pad_to  0x80073118

        .globl  ftAction_80073118
ftAction_80073118:
        enter   56
        b       .Lpart_fields
.Lpart_call:
        bl      ftCo_8009E714
        leave   56
        pad_to  0x80073210
# fmuls(0.003906, signed bits a-b of the loaded word) into \fd; f6 holds
# the signed magic double, f7 the scale, r1+0x10 the high word 0x43300000.
        .macro  conv fd, a, b
        sfieldw %r6, \a, \b
        xoris   %r6, %r6, 0x8000
        stw     %r6, 0x14(%r1)
        lfd     %f0, 0x10(%r1)
        fsub    %f0, %f0, %f6
        fmuls   \fd, %f7, %f0
        .endm
.Lpart_fields:
        lis     %r7, 0x8052
        lfd     %f6, 0(%r7)
        lfs     %f7, 0x10(%r7)
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        load
        fieldw  %r9, 24, 31
        step
        load
        conv    %f1, 0, 15
        conv    %f2, 16, 31
        step
        load
        conv    %f3, 0, 15
        conv    %f4, 16, 31
        step
        load
        sfieldw %r5, 0, 15
        conv    %f5, 16, 31
        step
        mr      %r4, %r9
        b       .Lpart_call
