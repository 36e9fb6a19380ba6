# The parts table's look-ups written from their steps at their guest
# addresses: the bone index of a common part, the remap between kinds and the
# extra-part bit.
        .text
        .globl  ftParts_GetBoneIndex
ftParts_GetBoneIndex:
        lwz     %r0, 4(%r3)
        lwz     %r5, -0x515C(%r13)      # ftPartsTable
        slwi    %r0, %r0, 2
        lwzx    %r5, %r5, %r0
        lwz     %r5, 4(%r5)
        lbzx    %r3, %r5, %r4
        blr

        .org    0x1C
        .globl  ftPartsRemap
ftPartsRemap:
        lwz     %r6, -0x515C(%r13)
        slwi    %r4, %r4, 2
        lwzx    %r7, %r6, %r4
        lwz     %r0, 8(%r7)
        cmplw   %r5, %r0
        bge     9f
        lwz     %r7, 0(%r7)
        lbzx    %r0, %r7, %r5
        cmplwi  %r0, 0xFF
        beq     9f
        slwi    %r3, %r3, 2
        lwzx    %r3, %r6, %r3
        lwz     %r3, 4(%r3)
        lbzx    %r3, %r3, %r0
        blr
9:      li      %r3, 0xFF
        blr

        .org    0x60
        .globl  ftParts_8007506C
ftParts_8007506C:
        lwz     %r5, -0x5160(%r13)
        slwi    %r0, %r3, 2
        lwzx    %r5, %r5, %r0
        cmpwi   %r5, 0
        beq     3f
        lwz     %r6, 4(%r5)
        cmpwi   %r6, 0
        beq     3f
        lwz     %r7, 0(%r5)
        blt     3f
        li      %r8, 0
1:      lbz     %r0, 0(%r7)
        cmplw   %r0, %r4
        bne     2f
        li      %r3, 1
        slw     %r3, %r3, %r8
        blr
2:      addi    %r7, %r7, 4
        addi    %r8, %r8, 1
        cmpw    %r8, %r6
        blt     1b
3:      li      %r3, 0
        blr
