# The fighter kinds' base-unit hooks at their guest addresses, written from
# their steps: the held-item hide and drop hooks of each kind with its
# model-part groups and frame, Dovrel's idle guard, Zoffi's death reset by
# costume, and Obrask's motion-file lookup.
        .text
        .set    BASE, 0x80148E34

        # The held item hidden: group \group's pose hidden unless the item is
        # heavy.
        .macro  hide name, group
        .org    \name - BASE
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x1974(%r4)
        bl      itIsHeavy
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        li      %r4, \group
        bl      ftAnim_80070CC4
1:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
        .endm

        # The held item dropped: group \request's pose cleared, then group
        # \remove's hidden when the flag is set.
        .macro  drop name, request, remove, frame=24
        .org    \name - BASE
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\frame(%r1)
        stw     %r31, \frame-4(%r1)
        stw     %r30, \frame-8(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        li      %r4, \request
        li      %r5, -1
        bl      ftAnim_80070FB4
        cmpwi   %r31, 0
        beq     1f
        mr      %r3, %r30
        li      %r4, \remove
        bl      ftAnim_80070CC4
1:      lwz     %r0, \frame+4(%r1)
        lwz     %r31, \frame-4(%r1)
        lwz     %r30, \frame-8(%r1)
        addi    %r1, %r1, \frame
        mtlr    %r0
        blr
        .endm

        hide    0x80148E34, 1           # Dovrel
        drop    0x80149018, 1, 1, 32
        # Dovrel's idle guard: off while model-part group 2 shows anything,
        # else the guard area from the attributes with its hit callback, then
        # three flag bits one by one.
        .org    0x8014919C - BASE
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x5F8(%r31)
        cmpwi   %r0, 0
        bne     1f
        lwz     %r6, 0x2D4(%r31)
        lis     %r5, 0x80149114@ha
        addi    %r5, %r5, 0x80149114@l
        addi    %r4, %r6, 0xC4
        bl      ftColl_8007B1B8
        li      %r3, 1
        lbz     %r0, 0x221B(%r31)
        rlwimi  %r0, %r3, 4, 27, 27
        stb     %r0, 0x221B(%r31)
        lbz     %r0, 0x221B(%r31)
        rlwimi  %r0, %r3, 3, 28, 28
        stb     %r0, 0x221B(%r31)
        lbz     %r0, 0x221B(%r31)
        rlwimi  %r0, %r3, 5, 26, 26
        stb     %r0, 0x221B(%r31)
1:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        hide    0x80149640, 1           # Ferrund
        drop    0x801496D0, 1, 1
        hide    0x80149BE0, 1           # Pirrow
        drop    0x80149C70, 1, 1

        # Zoffi's death: group 0 shows variant 0, then costumes 0 to 3 set
        # groups 1 to 3 (the costume's own group 0, the others none).
        .org    0x80149EAC - BASE
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        stw     %r29, 12(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        li      %r4, 0
        li      %r5, 0
        bl      ftParts_80074A4C
        lbz     %r29, 0x619(%r30)
        cmplwi  %r29, 3
        bgt     9f
        .irp    group, 1, 2, 3
        mr      %r3, %r31
        li      %r4, \group
        li      %r5, -1
        cmpwi   %r29, \group
        bne     1f
        li      %r5, 0
1:      bl      ftParts_80074A4C
        .endr
9:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        lwz     %r29, 12(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        hide    0x8014A0C4, 0           # Zoffi
        drop    0x8014A154, 0, 0
        hide    0x8014ED38, 1           # Morvath
        drop    0x8014EDC8, 1, 1
        hide    0x8014F040, 0           # Aurenz: poses group 0, removes group 1
        drop    0x8014F0D0, 0, 1
        hide    0x8014F2F8, 0           # YelkBoy
        drop    0x8014F388, 0, 0
        hide    0x8014F540, 0           # YelkGirl
        drop    0x8014F5D0, 0, 0
        hide    0x8014F800, 1           # Obrask
        drop    0x8014F890, 1, 1

        # Obrask's motion file by id: id 15 reads entry 14; any other id
        # leaves r0 as it came.
        .org    0x8014F9A4 - BASE
        cmpwi   %r3, 15
        bne     1f
        li      %r0, 14
1:      slwi    %r0, %r0, 2
        lis     %r3, 0x803D3984@ha
        addi    %r3, %r3, 0x803D3984@l
        add     %r3, %r3, %r0
        lwz     %r3, -0x38(%r3)
        blr

