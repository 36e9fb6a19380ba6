# Stand-ins of the per-frame hook's lockstep test: the slot look-ups keep
# their arguments in guest memory and answer fixed addresses per slot.
        .text
        .globl  Player_GetEntityAtIndex
Player_GetEntityAtIndex:
        lis     %r12, 0x8048
        stw     %r3, 0x1050(%r12)
        stw     %r4, 0x1054(%r12)
        lis     %r3, 0x8049
        add     %r3, %r3, %r4
        blr
        .fill   (0x80036324 - 0x8003418C - (. - Player_GetEntityAtIndex)) / 4, 4, 0x4E800020
        .globl  Player_GetStaleMoveTableIndexPtr2
Player_GetStaleMoveTableIndexPtr2:
        lis     %r12, 0x8048
        stw     %r3, 0x1058(%r12)
        slwi    %r3, %r3, 13
        addis   %r3, %r3, 0x8050
        blr
