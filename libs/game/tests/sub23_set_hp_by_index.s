# The damage store of one entity at its guest address, block for block as
# its steps give them: the two signed slot comparisons, the report and the
# assert at their return addresses, and the halfword store through the index
# byte of the position.
        .globl  Player_SetHPByIndex
        .globl  sub23_set_hp_store
        .include "sub23_slot_check.inc"
        .text
Player_SetHPByIndex:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r31, %r5
        mr      %r30, %r4
        mr.     %r29, %r3
        blt     report                  # 0x8003443C
        cmpwi   %r29, 6                 # 0x80034440
        blt     store
report: report_bad_slot %r29    # 0x80034448, the assert's block at +0x14
store:  mulli   %r4, %r29, 3728         # 0x80034470
        lis     %r3, 0x8045
        addi    %r3, %r3, 0x3080
        add     %r5, %r3, %r4
        add     %r3, %r5, %r30
        lbz     %r0, 0x0C(%r3)
        extsh   %r4, %r31
        slwi    %r0, %r0, 1
        add     %r3, %r5, %r0
sub23_set_hp_store:
        sth     %r4, 0x60(%r3)
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
        .if     store - Player_SetHPByIndex - 0x58
        .error  "the store block is not at 0x80034470"
        .endif
