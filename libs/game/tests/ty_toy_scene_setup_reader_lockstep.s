# The trophy scene's set-up at its guest address, written from its steps:
# the trophy table and the id list, the scene archive and the sprite archive
# with its three sprites loaded once, the viewer and the light record
# cleared and built, the display objects marked, and, with trophies owned,
# the ring, the model, the first-unlock mark by the store choice, the texts
# and the marker object; then the camera reset, the orbit and the lights.
# pad_to fills with nops up to the offset of the next call.
        .macro pad_to off
        .fill ((\off) - (. - Toy_80310324)) / 4, 4, 0x60000000
        .org \off
        .endm
        .globl  Toy_80310324
        .text
Toy_80310324:
        mflr %r0
        lis %r4, 0x8040
        stw %r0, 4(%r1)
        lis %r3, 0x804A
        stwu %r1, -72(%r1)
        stfd %f31, 64(%r1)
        stmw %r26, 40(%r1)
        subi %r29, %r4, 0x22E8
        addi %r31, %r3, 0x26B8
        lwz %r30, -18376(%r13)
        bl _Toy_8030663C
        lbz %r3, 0x195(%r31)
        extsb %r3, %r3
        lbz %r4, 0x196(%r31)
        extsb %r4, %r4
        bl Toy_803067BC
        lwz %r0, 80(%r30)
        cmplwi %r0, 0
        bne scene_archive_there
        bl lbLang_IsSavedLanguageJP
        cmpwi %r3, 0
        beq scene_archive_other
        addi %r3, %r29, 0x5E8
        b scene_archive_load
scene_archive_other:
        addi %r3, %r29, 0x5F8
scene_archive_load:
        lwz %r5, 0x188(%r29)
        addi %r4, %r1, 36
        li %r6, 0
        crclr 6
        bl lbArchive_LoadSymbols
        stw %r3, 80(%r30)
scene_archive_there:
        lwz %r3, -18488(%r13)
        li %r4, 100
        bl memzero
        bl _Toy_8030FA50
        lwz %r3, -18380(%r13)
        li %r4, 228
        bl memzero
        li %r3, 0
        bl Toy_80306D70
        bl _Toy_80307018
        mr %r26, %r30
        lwz %r0, 84(%r26)
        cmplwi %r0, 0
        bne sprites_there
        addi %r3, %r29, 0x640
        lwz %r5, 0x320(%r29)
        addi %r4, %r1, 24
        lwz %r7, 0x324(%r29)
        addi %r6, %r1, 28
        lwz %r9, 0x328(%r29)
        addi %r8, %r1, 32
        li %r10, 0
        crclr 6
        bl lbArchive_LoadSymbols
        stw %r3, 84(%r26)
        li %r3, 4
        li %r4, 5
        li %r5, 0
        bl GObj_Create
        stw %r3, 8(%r26)
        lis %r4, 0x803A
        addi %r4, %r4, 0x49E0
        li %r5, 50
        li %r6, 0
        pad_to 0x108
        bl GObj_SetupGXLink
        li %r28, 0
        lfs %f31, -7408(%r2)
        addi %r27, %r1, 24
        li %r29, 1
sprite_loop:
        lwz %r3, 8(%r26)
        lwz %r4, 0(%r27)
        li %r5, 0
        li %r6, 0
        li %r7, 0x80
        li %r8, 0
        pad_to 0x13C
        bl TUL_SObjLib_803A477C
        stfs %f31, 28(%r3)
        addi %r28, %r28, 1
        cmpwi %r28, 3
        stfs %f31, 32(%r3)
        addi %r27, %r27, 4
        stw %r29, 64(%r3)
        blt sprite_loop
sprites_there:
        pad_to 0x15C
        li %r3, 0
        bl _Toy_803075E8
        li %r3, 0
        bl Toy_80307470
        bl _Toy_803078E4
        li %r0, 9
        lwz %r3, 12(%r30)
        lwz %r3, 40(%r3)
        b mark_test
mark_loop:
        stw %r0, 64(%r3)
        lwz %r3, 4(%r3)
mark_test:
        cmplwi %r3, 0
        bne mark_loop
        pad_to 0x194
        bl gm_IsCurrently1PMode
        cmpwi %r3, 0
        bne count_working
        bl gm_GetCurrentGameMode
        rlwinm %r0, %r3, 0, 24, 31
        cmplwi %r0, 12
        bne count_saved
count_working:
        lha %r0, 0x3EC(%r31)
        b count_test
count_saved:
        bl gmMainLib_GetTrophyCount
        lha %r0, 0(%r3)
count_test:
        cmpwi %r0, 0
        beq camera
        addi %r3, %r31, 0x3F0
        li %r4, 20
        bl memzero
        lwz %r3, -18368(%r13)
        li %r4, 0
        bl _Toy_8030FE48
        lwz %r3, -18368(%r13)
        lwz %r3, 320(%r3)
        bl Toy_803087F4
        lwz %r7, -18368(%r13)
        lha %r0, 340(%r7)
        lwz %r8, -18372(%r13)
        slwi %r0, %r0, 1
        lhax %r28, %r8, %r0
        bl gm_IsCurrently1PMode
        cmpwi %r3, 0
        bne flags_working
        bl gm_GetCurrentGameMode
        rlwinm %r0, %r3, 0, 24, 31
        cmplwi %r0, 12
        bne flags_saved
flags_working:
        addi %r3, %r31, 0x19E
        b flags_test
flags_saved:
        bl gmMainLib_GetTrophyFlags
flags_test:
        slwi %r0, %r28, 1
        lhzx %r0, %r3, %r0
        rlwinm. %r0, %r0, 0, 16, 16
        beq texts
        pad_to 0x24C
        bl gm_IsCurrently1PMode
        cmpwi %r3, 0
        bne again_working
        bl gm_GetCurrentGameMode
        rlwinm %r0, %r3, 0, 24, 31
        cmplwi %r0, 12
        bne again_saved
again_working:
        addi %r3, %r31, 0x19E
        b again_clear
again_saved:
        bl gmMainLib_GetTrophyFlags
again_clear:
        slwi %r4, %r28, 1
        add %r4, %r3, %r4
        lhz %r0, 0(%r4)
        xori %r0, %r0, 0x8000
        sth %r0, 0(%r4)
texts:
        lwz %r3, -18368(%r13)
        lwz %r3, 320(%r3)
        lha %r3, 16(%r3)
        bl _Toy_803084A0
        lwz %r3, -18368(%r13)
        lwz %r4, 320(%r3)
        lha %r4, 16(%r4)
        lwz %r3, 48(%r30)
        bl Toy_803083D8
        lwz %r28, -18484(%r13)
        li %r3, 6
        li %r4, 7
        li %r5, 0
        bl GObj_Create
        stw %r3, 0(%r28)
        lis %r4, 0x8031
        addi %r4, %r4, 0x2050
        li %r5, 57
        li %r6, 0
        pad_to 0x2D8
        bl GObj_SetupGXLink
        li %r0, 1
        stb %r0, 4(%r28)
camera:
        li %r3, 0
        bl _Toy_80307828
        lwz %r7, -18488(%r13)
        li %r0, 2398
        stw %r0, 88(%r7)
        lfs %f1, -7432(%r2)
        lfs %f2, -7432(%r2)
        bl _Toy_8030715C
        lwz %r26, -18380(%r13)
        li %r0, 0
        stw %r0, 16(%r26)
        lwz %r3, 16(%r26)
        bl Toy_80306D70
        lwz %r3, 16(%r26)
        bl _Toy_803075E8
        bl TUL_PadRenewStatus
        lmw %r26, 40(%r1)
        lwz %r0, 76(%r1)
        lfd %f31, 64(%r1)
        addi %r1, %r1, 72
        mtlr %r0
        blr
