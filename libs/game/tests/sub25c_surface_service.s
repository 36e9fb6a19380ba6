# Stand-ins of the two surface services (ids 60, 61, out of line since each is
# longer than the space between them): each stores the words
# at 0x80513300 (sound), 0x80513304 (flag), 0x80513308 (effect) to its r4, r5
# and r6 (0xDEADBEEF: that output left alone) and answers r3 from its slot.
        .include "sub25c_standin.inc"
        .macro  report slot, reg
        lwz     %r0, 0x3300 + \slot(%r11)
        xoris   %r12, %r0, 0xDEAD
        cmplwi  %r12, 0xBEEF
        beq     1f
        stw     %r0, 0(\reg)
1:
        .endm
        .macro  service id
        lis     %r11, 0x8051
        report  0, %r4
        report  4, %r5
        report  8, %r6
        standin \id, 4
        .endm
        .text
base:
        b       .Lservice60
        .org    0x80084C38 - 0x80084BFC
        b       .Lservice61
        .org    0x100
.Lservice60:
        service 60
.Lservice61:
        service 61
