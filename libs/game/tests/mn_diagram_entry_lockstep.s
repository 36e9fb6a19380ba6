# The records grid's entry, at its guest address, written from its steps:
# the menu state, the archive's 26 section pairs as a variable list in
# r4..r10 and the frame (four words parked in the frame on the way), the
# sorts, the screen and the input process; r14..r31 by a store-multiple.
        .globl  mnDiagram_Init
        .text
        .set    BASE, 0x802437E8
        .include "sub24d_guest.inc"

start:
mnDiagram_Init:
        enter   296
        stmw    %r14, 224(%r1)
        clrlwi. %r29, %r3, 24
        stb     %r4, 200(%r1)
        lis     %r5, 0x804A
        lbz     %r0, 0x04F0(%r5)
        stb     %r0, 0x04F1(%r5)
        li      %r0, 30
        stb     %r0, 0x04F0(%r5)
        li      %r0, 0
        stb     %r0, 0x0500(%r5)
        sth     %r0, 0x04F2(%r5)
        beq     1f
        lis     %r31, 0x803EE7C8@ha
        addi    %r31, %r31, 0x803EE7C8@l
        lis     %r30, 0x804A07E4@ha
        addi    %r30, %r30, 0x804A07E4@l
        addi    %r0, %r31, 0x54
        stw     %r0, 8(%r1)
        addi    %r0, %r30, 0x30
        stw     %r0, 12(%r1)
        addi    %r0, %r31, 0x78
        stw     %r0, 16(%r1)
        addi    %r0, %r30, 0x20
        stw     %r0, 20(%r1)
        addi    %r0, %r31, 0x94
        stw     %r0, 24(%r1)
        addi    %r0, %r30, 0x24
        stw     %r0, 28(%r1)
        addi    %r0, %r31, 0xAC
        stw     %r0, 32(%r1)
        addi    %r0, %r30, 0x28
        stw     %r0, 36(%r1)
        addi    %r0, %r31, 0xC8
        stw     %r0, 40(%r1)
        addi    %r0, %r30, 0x2C
        stw     %r0, 44(%r1)
        addi    %r0, %r31, 0xE8
        stw     %r0, 48(%r1)
        addi    %r0, %r30, 0x10
        stw     %r0, 52(%r1)
        addi    %r0, %r31, 0x10C
        stw     %r0, 56(%r1)
        addi    %r0, %r30, 0x14
        stw     %r0, 60(%r1)
        addi    %r0, %r31, 0x124
        stw     %r0, 64(%r1)
        addi    %r0, %r30, 0x18
        stw     %r0, 68(%r1)
        addi    %r0, %r31, 0x140
        stw     %r0, 72(%r1)
        addi    %r0, %r30, 0x1C
        stw     %r0, 76(%r1)
        addi    %r0, %r31, 0x160
        stw     %r0, 80(%r1)
        addi    %r0, %r30, 0x0
        stw     %r0, 84(%r1)
        addi    %r0, %r31, 0x180
        stw     %r0, 88(%r1)
        addi    %r0, %r30, 0x4
        stw     %r0, 92(%r1)
        addi    %r0, %r31, 0x198
        stw     %r0, 96(%r1)
        addi    %r0, %r30, 0x8
        stw     %r0, 100(%r1)
        addi    %r0, %r31, 0x1B4
        stw     %r0, 104(%r1)
        addi    %r0, %r30, 0xC
        stw     %r0, 108(%r1)
        addi    %r0, %r31, 0x1D4
        stw     %r0, 204(%r1)
        stw     %r0, 112(%r1)
        addi    %r0, %r30, 0x50
        stw     %r0, 208(%r1)
        stw     %r0, 116(%r1)
        addi    %r0, %r31, 0x1F8
        stw     %r0, 212(%r1)
        stw     %r0, 120(%r1)
        addi    %r0, %r30, 0x54
        stw     %r0, 124(%r1)
        addi    %r0, %r31, 0x210
        stw     %r0, 216(%r1)
        stw     %r0, 128(%r1)
        addi    %r0, %r30, 0x58
        stw     %r0, 132(%r1)
        addi    %r0, %r31, 0x22C
        stw     %r0, 136(%r1)
        addi    %r0, %r30, 0x5C
        stw     %r0, 140(%r1)
        addi    %r0, %r31, 0x24C
        stw     %r0, 144(%r1)
        addi    %r0, %r30, 0x60
        stw     %r0, 148(%r1)
        addi    %r0, %r31, 0x270
        stw     %r0, 152(%r1)
        addi    %r0, %r30, 0x64
        stw     %r0, 156(%r1)
        addi    %r0, %r31, 0x288
        stw     %r0, 160(%r1)
        addi    %r0, %r30, 0x68
        stw     %r0, 164(%r1)
        addi    %r0, %r31, 0x2A4
        stw     %r0, 168(%r1)
        addi    %r0, %r30, 0x6C
        stw     %r0, 172(%r1)
        addi    %r0, %r31, 0x2C4
        stw     %r0, 176(%r1)
        addi    %r0, %r30, 0x70
        stw     %r0, 180(%r1)
        addi    %r0, %r31, 0x2E8
        stw     %r0, 184(%r1)
        li      %r0, 0
        stw     %r0, 188(%r1)
        lwz     %r3, -19176(%r13)
        addi    %r4, %r30, 0x40
        addi    %r5, %r31, 0x0
        addi    %r6, %r30, 0x44
        addi    %r7, %r31, 0x18
        addi    %r8, %r30, 0x48
        addi    %r9, %r31, 0x34
        addi    %r10, %r30, 0x4C
        crclr   6
        bl      lbArchive_LoadSections
1:      bl      mnDiagram_SortFightersByKOs
        bl      mnDiagram_SortNamesByKOs
        lbz     %r3, 200(%r1)
        bl      mnDiagram_CreateScreen
        li      %r3, 0
        li      %r4, 1
        li      %r5, 128
        bl      GObj_Create
        lis     %r4, mnDiagram_InputProc@ha
        addi    %r4, %r4, mnDiagram_InputProc@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lwz     %r0, -15972(%r13)
        lbz     %r4, 13(%r3)
        rlwinm  %r0, %r0, 4, 26, 27
        rlwinm  %r4, %r4, 0, 28, 25
        or      %r0, %r4, %r0
        stb     %r0, 13(%r3)
        lmw     %r14, 224(%r1)
        leave   296
