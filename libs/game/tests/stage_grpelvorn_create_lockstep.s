# The stage's map-object creator at its guest address: the report of a
# failed creation, the record's two cleared words and drawing set-up, and the
# table entry's words: the callback word copied, the start callback called
# through a register with its low two bits cleared, the process installed.
        .text
        .globl  grPelvorn_801DD534
grPelvorn_801DD534:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r29, %r3
        bl      Ground_GetStageGObj
        mr.     %r30, %r3
        bne     .Lmade
        crclr   6
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x1F3C
        lis     %r4, 0x803E
        addi    %r4, %r4, 0x1F60
        li      %r5, 618
        mr      %r6, %r29
        bl      OSReport
        li      %r3, 0
        b       .Lout
.Lmade:
        lwz     %r31, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 8(%r31)
        stw     %r0, 12(%r31)
        mr      %r3, %r30
        lis     %r4, 0x801C
        addi    %r4, %r4, 0x5DB0
        li      %r5, 3
        li      %r6, 0
        bl      GObj_SetupGXLink
        mulli   %r0, %r29, 20
        lis     %r4, 0x803E
        addi    %r4, %r4, 0x1D8C
        add     %r29, %r4, %r0
        lwz     %r0, 12(%r29)
        cmplwi  %r0, 0
        beq     .Lstart
        stw     %r0, 0x1C(%r31)
.Lstart:
        lwz     %r12, 0(%r29)
        cmplwi  %r12, 0
        beq     .Lprocess
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r30
        bctrl
.Lprocess:
        lwz     %r4, 8(%r29)
        cmplwi  %r4, 0
        beq     .Ldone
        mr      %r3, %r30
        li      %r5, 4
        bl      TUL_GObj_SetupProc
.Ldone:
        mr      %r3, %r30
.Lout:
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
