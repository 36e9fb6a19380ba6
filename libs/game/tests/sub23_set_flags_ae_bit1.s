# Bit 1 of the slot's third flag byte at its guest address, block for block
# as its steps give them; r3 keeps the slot on the normal path.
        .globl  Player_SetFlagsAEBit1
        .globl  sub23_flags_ae_insert
        .include "sub23_slot_check.inc"
        .text
Player_SetFlagsAEBit1:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r4
        stw     %r30, 24(%r1)
        mr.     %r30, %r3
        blt     report                  # 0x80035F04
        cmpwi   %r30, 6                 # 0x80035F08
        blt     store
report: report_bad_slot %r30    # 0x80035F10, the assert's block at +0x14
store:  mulli   %r5, %r30, 3728         # 0x80035F38
        lis     %r4, 0x8045
        addi    %r4, %r4, 0x3080
        add     %r4, %r4, %r5
        lbz     %r0, 0xAE(%r4)
sub23_flags_ae_insert:
        rlwimi  %r0, %r31, 6, 25, 25
        stb     %r0, 0xAE(%r4)
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
        .if     store - Player_SetFlagsAEBit1 - 0x50
        .error  "the store block is not at 0x80035F38"
        .endif
