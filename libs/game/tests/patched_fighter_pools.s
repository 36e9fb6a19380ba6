# The fighter pools' set-up as the guest has it, written from its steps;
# the recording code writes li r4, 0x2600 over the record size.
        .text
        .macro  pool header, size
        lis     %r3, \header@ha
        addi    %r3, %r3, \header@l
        li      %r4, \size
        li      %r5, 4
        bl      TUL_ObjAllocInit
        .endm
        .globl  Fighter_800679B0
Fighter_800679B0:                       # 0x800679B0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        li      %r4, 0x23EC             # 0x800679BC: the patch site
        stw     %r31, 12(%r1)
        stw     %r30, 8(%r1)
        lis     %r3, 0x80458FD0@ha
        addi    %r3, %r3, 0x80458FD0@l
        li      %r5, 4
        bl      TUL_ObjAllocInit
        pool    0x80458FFC, 0x424
        bl      ft_800852B0
        bl      Fighter_LoadCommonData
        bl      ft_8008549C
        bl      ftCo_8009F4A4
        bl      ftCo_800C8064
        bl      ftCo_800C8F6C
        pool    0x80459028, 0x8C0
        pool    0x80459054, 0x1F0
        pool    0x80459080, 0x80
        li      %r0, 1
        stw     %r0, -0x51A8(%r13)
        li      %r31, 0
        lis     %r30, 0x803C10D0@ha
        addi    %r30, %r30, 0x803C10D0@l
1:      lwz     %r12, 0(%r30)
        cmplwi  %r12, 0
        beq     2f
        mtlr    %r12
        blrl
2:      addi    %r31, %r31, 1
        addi    %r30, %r30, 4
        cmplwi  %r31, 33
        blt     1b
        lwz     %r0, 20(%r1)
        lwz     %r31, 12(%r1)
        lwz     %r30, 8(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr
