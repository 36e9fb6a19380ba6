# Stand-ins for the snapshot listing's callees, each at its guest address
# (the linker places the sections): the disc identity, a fixed node block,
# status records and results from tables the test fills, and the C
# library's strncmp and decimal strtoul (0xFFFFFFFF on overflow).

        .section .text.disc, "ax"
        .globl  DVDGetCurrentDiskID
DVDGetCurrentDiskID:
        lis     %r3, 0x8069
        blr

        .section .text.heap, "ax"
        .globl  TUL_Free, TUL_MemAlloc
TUL_Free:
        blr
        .org    0x34
TUL_MemAlloc:
        lis     %r3, 0x8071
        blr

# r3 slot, r4 entry, r5 record: the record at 0x80680000 + 108 r4 and the
# result word at 0x8067F000 + 4 r4.
        .section .text.stat, "ax"
        .globl  CARDGetStatus
CARDGetStatus:
        lis     %r6, 0x8068
        mulli   %r7, %r4, 108
        add     %r6, %r6, %r7
        addi    %r6, %r6, -4
        addi    %r9, %r5, -4
        li      %r8, 27
        mtctr   %r8
1:      lwzu    %r0, 4(%r6)
        stwu    %r0, 4(%r9)
        bdnz    1b
        lis     %r6, 0x8067
        ori     %r6, %r6, 0xF000
        slwi    %r7, %r4, 2
        lwzx    %r3, %r6, %r7
        blr

        .section .text.strtoul, "ax"
        .globl  strtoul
strtoul:
        li      %r6, 0
        li      %r8, 0
        li      %r10, 10
1:      lbz     %r0, 0(%r3)
        addi    %r0, %r0, -48
        cmplwi  %r0, 9
        bgt     2f
        mulhwu  %r7, %r6, %r10
        mullw   %r6, %r6, %r10
        addc    %r6, %r6, %r0
        addze   %r7, %r7
        or      %r8, %r8, %r7
        addi    %r3, %r3, 1
        b       1b
2:      mr      %r3, %r6
        cmpwi   %r8, 0
        beqlr
        li      %r3, -1
        blr

        .section .text.strncmp, "ax"
        .globl  strncmp
strncmp:
        cmpwi   %r5, 0
        beq     9f
1:      lbz     %r6, 0(%r3)
        lbz     %r7, 0(%r4)
        subf.   %r0, %r7, %r6
        bne     8f
        cmpwi   %r6, 0
        beq     9f
        addi    %r3, %r3, 1
        addi    %r4, %r4, 1
        addic.  %r5, %r5, -1
        bne     1b
9:      li      %r3, 0
        blr
8:      mr      %r3, %r0
        blr
