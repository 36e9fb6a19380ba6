# The three playback codes of the match start, written from their steps:
# the game-info restore (322 words, at 0x8016E748), the game-start message
# with its two per-frame writers (562 words, at 0x8016E74C) and the home-run
# contest's callback (10 words, at 0x8016E8C8). Each is copied where a test
# places it and ends in the word its loader turns into the branch back; the
# code is position independent (its calls are absolute, through r12 and
# CTR). Where the steps leave room before an entry that stands at a fixed
# offset, filler words that no path reaches keep the entry in place.
        .text
        .set    db_Setup, 0x802254B8
        .set    memcpy, 0x800031F4
        .set    exi_transfer, 0x800055F0
        .set    process_code_list, 0x800055FC
        .set    should_record, 0x80005604
        .set    online_block, 0x80005610
        .set    memzero, 0x8000C160
        .set    lbLang_GetSavedLanguage, 0x8000ADF4
        .set    GetPersistentNameData, 0x8015CC9C
        .set    gm_GetNumCostumesForCKind, 0x80169238
        .set    gm_80181998, 0x80181998
        .set    GetNameText, 0x8023754C
        .set    CreateNameAtIndex, 0x80237A04
        .set    TRK_flush_cache, 0x80328F50
        .set    VIWaitForRetrace, 0x8034F314
        .set    TUL_Free, 0x8037F1B0
        .set    TUL_MemAlloc, 0x8037F1E4
        .set    TUL_GObj_SetupProc, 0x8038FD54
        .set    GObj_Create, 0x803901F0

        .set    PLAYBACK, -0x5040       # 0x804D6660 (r13): the playback state
        .set    RECORDING, -0x49B4      # 0x804D6CEC (r13): the recording state
        .set    CURSOR, -0x49B0         # 0x804D6CF0 (r13): the frame buffer's length
        .set    FRAME, -0x49AC          # 0x804D6CF4 (r13): the frame index
        .set    FRAME_BUFFER, 0x794     # the frame buffer's size
        .set    SEED, -0x5710           # 0x804D5F90 (r13): seed
        .set    PLINK_HEAD, -0x3E74     # 0x804D782C (r13)
        .set    SETTINGS_1, -0xDD4      # 0x804DEC0C (r2), one byte a player
        .set    SETTINGS_2, -0xDD0      # 0x804DEC10 (r2), one byte a player
        .set    START_BYTE_1, -0xDCC    # 0x804DEC14 (r2)
        .set    START_BYTE_2, -0xDC8    # 0x804DEC18 (r2)
        .set    START_BYTE_3, -0xDC4    # 0x804DEC1C (r2)
        .set    NO_NAME_TAG, 120

        # A check that the next word is at `offset` from the code's start.
        .macro  at offset
        .ifne   . - code_start - \offset
        .error  "a word of the code is not at its offset"
        .endif
        .endm
        # Filler words, where no path reaches them, up to `offset`.
        .macro  pad_to offset
        .fill   (\offset - (. - code_start)) / 4, 4, 0x60000000
        at      \offset
        .endm
        # An absolute call: LR is the next word's address.
        .macro  call target
        lis     %r12, \target@h
        ori     %r12, %r12, \target@l
        mtctr   %r12
        bctrl
        .endm
        # The frame every part of the codes opens: LR at the caller's
        # r1 + 4, r20 to r31 saved.
        .macro  open_frame
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE0(%r1)
        stmw    %r20, 0xB0(%r1)
        .endm
        .macro  close_frame
        lmw     %r20, 0xB0(%r1)
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
        .endm

# The game-info restore. Registers: r28 the playback state, r30 the
# transfer buffer, r29 the code-list buffer, r31 the start record (the
# function's own).
        .globl  restore_game_info
restore_game_info:
        .set    code_start, restore_game_info
        call    db_Setup                # the replaced instruction
        at      0x10
        open_frame
        li      %r3, 0x7AC
        call    TUL_MemAlloc
        mr      %r28, %r3
        stw     %r28, PLAYBACK(%r13)
        li      %r4, 0x7AC
        call    memzero
        li      %r3, 0x221
        call    TUL_MemAlloc
        mr      %r30, %r3
        stw     %r30, 0(%r28)
        li      %r3, 0x40
        call    TUL_MemAlloc
        stw     %r3, 4(%r28)
        # The game-info request, again after every retrace until the
        # device is ready.
request:
        at      0x84
        li      %r3, 0x75
        stb     %r3, 0(%r30)
        addi    %r3, %r28, 0x1C         # the frame sound log
        stw     %r3, 1(%r30)
        li      %r3, 0x713              # its size
        stw     %r3, 5(%r30)
        li      %r3, 0
        stw     %r3, 9(%r30)
        mr      %r3, %r30
        li      %r4, 13
        li      %r5, 1
        call    exi_transfer
        mr      %r3, %r30
        li      %r4, 0x221
        li      %r5, 0
        call    exi_transfer
        lbz     %r3, 0(%r30)
        cmpwi   %r3, 1
        beq     ready
        call    VIWaitForRetrace
        at      0xF8
        b       request
        pad_to  0x108
ready:  lwz     %r3, 1(%r30)
        lis     %r4, 0x804D
        stw     %r3, 0x5F90(%r4)        # seed
        mr      %r3, %r31
        addi    %r4, %r30, 5
        li      %r5, 0x138
        call    memcpy
        addi    %r3, %r31, 0x40         # the recorded start callbacks
        li      %r4, 0x1C
        call    memzero
        # Two setting bytes a player.
        li      %r20, 0
1:      slwi    %r3, %r20, 3
        add     %r3, %r3, %r30
        add     %r4, %r2, %r20
        lwz     %r5, 0x13D(%r3)
        stb     %r5, SETTINGS_1(%r4)
        lwz     %r5, 0x141(%r3)
        stb     %r5, SETTINGS_2(%r4)
        addi    %r20, %r20, 1
        cmpwi   %r20, 4
        blt     1b
        # The recorded name tags of the human players that have one.
        li      %r20, 0
tag:    mulli   %r21, %r20, 0x24
        add     %r21, %r21, %r31
        addi    %r21, %r21, 0x60        # the player's entry
        lbz     %r3, 1(%r21)
        cmpwi   %r3, 0
        bne     next_tag
        lbz     %r3, 0xA(%r21)
        cmpwi   %r3, NO_NAME_TAG
        beq     next_tag
        call    CreateNameAtIndex
        lbz     %r3, 0xA(%r21)
        call    GetPersistentNameData
        addi    %r22, %r3, 0x198        # the record's name text
        slwi    %r23, %r20, 4
        add     %r23, %r23, %r30
        addi    %r23, %r23, 0x15D       # the recorded tag
        lbz     %r3, 0(%r23)
        cmpwi   %r3, 0
        bne     1f
        li      %r3, NO_NAME_TAG
        stb     %r3, 0xA(%r21)
        b       next_tag
        # The name record ends 12 bytes after its text: the tag's last four
        # bytes would fall into the next record, so they are not copied.
1:      mr      %r3, %r22
        mr      %r4, %r23
        li      %r5, 12
        call    memcpy
next_tag:
        addi    %r20, %r20, 1
        cmpwi   %r20, 4
        blt     tag
        lbz     %r3, 0x19D(%r30)
        stb     %r3, START_BYTE_1(%r2)
        lbz     %r3, 0x19E(%r30)
        stb     %r3, START_BYTE_2(%r2)
        lbz     %r3, 0x19F(%r30)
        stb     %r3, START_BYTE_3(%r2)
        lbz     %r3, 0x1A0(%r30)
        stb     %r3, 0x72F(%r28)
        addi    %r3, %r28, 0x730        # the display names
        addi    %r4, %r30, 0x1A1
        li      %r5, 0x7C
        call    memcpy
        # The replay's code list, applied with a backup of what it writes
        # over.
        lwz     %r3, 0x21D(%r30)
        call    TUL_MemAlloc
        mr      %r29, %r3
        stw     %r29, 8(%r28)
        subi    %r3, %r29, 8
        lis     %r4, 0x8000
        stw     %r3, 0x5600(%r4)        # the code list's header
        li      %r3, 0x8A
        stb     %r3, 0(%r29)
        mr      %r3, %r29
        li      %r4, 1
        li      %r5, 1
        call    exi_transfer
        mr      %r3, %r29
        lwz     %r4, 0x21D(%r30)
        li      %r5, 0
        call    exi_transfer
        li      %r3, 4
        stw     %r3, 0xC(%r28)
        mr      %r3, %r29
        at      0x2C0
        bl      size_counter_address
        mflr    %r4
        call    process_code_list
        lwz     %r3, 0xC(%r28)
        call    TUL_MemAlloc
        stw     %r3, 0x10(%r28)
        stw     %r3, 0x14(%r28)
        mr      %r3, %r29
        at      0x2F8
        bl      applier_address
        mflr    %r4
        call    process_code_list
        b       main_tail
size_counter_address:
        at      0x314
        blrl
        # The size counter: 8 bytes of backup record and the bytes a code
        # writes.
        at      0x318
        cmpwi   %r5, 0
        beq     1f
        lwz     %r6, PLAYBACK(%r13)
        lwz     %r3, 0xC(%r6)
        addi    %r3, %r3, 8
        add     %r3, %r3, %r5
        stw     %r3, 0xC(%r6)
1:      blr
applier_address:
        at      0x338
        blrl
        # The applier: one code's target saved to the backup list, then the
        # code written. r30 the code, r27 its length, r29 its target, r28 the
        # playback state, r26 the backup cursor, r25 the data written.
        at      0x33C
        cmpwi   %r5, 0
        bne     1f
        blr
1:      open_frame
        mr      %r30, %r4
        mr      %r27, %r5
        lwz     %r29, 0(%r30)
        rlwinm  %r29, %r29, 0, 7, 31
        oris    %r29, %r29, 0x8000
        lwz     %r28, PLAYBACK(%r13)
        lwz     %r26, 0x14(%r28)
        addi    %r25, %r30, 4           # a word write and any other type
        cmpwi   %r3, 6
        bne     2f
        addi    %r25, %r30, 8           # a string write's bytes
        b       record
2:      cmpwi   %r3, 0xC2
        bne     record
        # An insert: a branch from the target to its first word, and its
        # last word a branch back behind the target.
        addi    %r3, %r30, 8
        subf    %r3, %r29, %r3
        rlwinm  %r3, %r3, 0, 6, 29
        oris    %r3, %r3, 0x4800
        stw     %r3, 0x18(%r28)
        addi    %r25, %r28, 0x18
        lwz     %r3, 4(%r30)
        slwi    %r3, %r3, 3
        add     %r3, %r3, %r30
        addi    %r4, %r29, 4
        subf    %r4, %r3, %r4
        rlwinm  %r4, %r4, 0, 6, 29
        oris    %r4, %r4, 0x4800
        subi    %r4, %r4, 4
        stw     %r4, 4(%r3)
record: stw     %r29, 0(%r26)
        stw     %r27, 4(%r26)
        addi    %r3, %r26, 8
        mr      %r4, %r29
        mr      %r5, %r27
        call    memcpy
        add     %r3, %r26, %r27
        addi    %r3, %r3, 8
        stw     %r3, 0x14(%r28)
        mr      %r3, %r29
        mr      %r4, %r25
        mr      %r5, %r27
        call    memcpy
        mr      %r3, %r29
        mr      %r4, %r27
        call    TRK_flush_cache
        close_frame
        blr
        pad_to  0x44C
main_tail:
        lwz     %r3, 0x14(%r28)
        li      %r4, 0
        stw     %r4, 0(%r3)             # the backup list's end
        mr      %r3, %r29
        lwz     %r4, 0x21D(%r30)
        call    TRK_flush_cache
        li      %r3, 4
        li      %r4, 7
        li      %r5, 0
        call    GObj_Create
        at      0x48C
        bl      seed_proc_address
        mflr    %r4
        li      %r5, 0
        call    TUL_GObj_SetupProc
        b       main_end
seed_proc_address:
        at      0x4AC
        blrl
        # The per-frame seed: the fetched frame's, when it has one.
        at      0x4B0
        open_frame
        lwz     %r3, PLAYBACK(%r13)
        lwz     %r3, 0(%r3)
        lbz     %r4, 2(%r3)
        cmpwi   %r4, 0
        beq     1f
        lwz     %r5, 3(%r3)
        lis     %r4, 0x804D
        stw     %r5, 0x5F90(%r4)        # seed
1:      close_frame
        blr
main_end:
        close_frame
        at      0x504
        .long   0                       # the branch back

# The game-start message. Registers: r30 the frame buffer, r29 the code
# list's length, r23 the online block, r31 the start record.
        # One entry of the payload-size message: a command and its size.
        .macro  payload at, command, size
        li      %r3, \command
        stb     %r3, \at(%r30)
        li      %r3, \size
        sth     %r3, (\at + 1)(%r30)
        .endm
        # One of the three per-player blocks of the online block: copied for
        # a human player, zero for the others.
        .macro  player_blocks size, from, to
        li      %r20, 0
.Lblock\@:
        mulli   %r21, %r20, 0x24
        add     %r21, %r21, %r31
        addi    %r21, %r21, 0x60
        mulli   %r22, %r20, \size
        add     %r22, %r22, %r30
        addi    %r22, %r22, \to
        lbz     %r3, 1(%r21)
        cmpwi   %r3, 0
        bne     .Lzero\@
        mr      %r3, %r22
        mulli   %r4, %r20, \size
        add     %r4, %r4, %r23
        addi    %r4, %r4, \from
        li      %r5, \size
        call    memcpy
        b       .Lnext\@
.Lzero\@:
        mr      %r3, %r22
        li      %r4, \size
        call    memzero
.Lnext\@:
        addi    %r20, %r20, 1
        cmpwi   %r20, 4
        blt     .Lblock\@
        .endm

        .globl  send_game_info
send_game_info:
        .set    code_start, send_game_info
        open_frame
        call    should_record
        cmpwi   %r3, 0
        beq     finish
        li      %r3, 5
        call    TUL_MemAlloc
        stw     %r3, RECORDING(%r13)
        li      %r4, 5
        call    memzero
        li      %r3, 0x794
        call    TUL_MemAlloc
        mr      %r30, %r3
        lwz     %r4, RECORDING(%r13)
        stw     %r30, 0(%r4)
        li      %r3, 0
        stw     %r3, CURSOR(%r13)
        li      %r3, -124
        stw     %r3, FRAME(%r13)
        lis     %r3, 0x8000
        lwz     %r3, 0x5600(%r3)
        addi    %r3, %r3, 8
        li      %r4, 0
        call    process_code_list
        mr      %r29, %r3               # the code list's length
        li      %r3, 0x35
        stb     %r3, 0(%r30)
        li      %r3, 0x25
        stb     %r3, 1(%r30)
        payload 0x02, 0x36, 0x2F8
        payload 0x05, 0x37, 0x42
        payload 0x08, 0x38, 0x54
        payload 0x0B, 0x39, 6
        payload 0x0E, 0x3A, 0xC
        payload 0x11, 0x3B, 0x2C
        payload 0x14, 0x3C, 8
        li      %r3, 0x3D
        stb     %r3, 0x17(%r30)
        sth     %r29, 0x18(%r30)
        payload 0x1A, 0x10, 0x204
        payload 0x1D, 0x3F, 9
        payload 0x20, 0x40, 5
        payload 0x23, 0x41, 8
        li      %r3, 0x36
        stb     %r3, 0x26(%r30)
        lis     %r3, 0x0313             # the format 3.19.0
        stw     %r3, 0x27(%r30)
        addi    %r3, %r30, 0x2B
        mr      %r4, %r31
        li      %r5, 0x138
        call    memcpy
        addi    %r3, %r30, 0x6B
        li      %r4, 0x1C
        call    memzero
        # A human player's kind 0x12 held with button 0x100 is sent as 0x13.
        li      %r20, 0
1:      mulli   %r21, %r20, 0x24
        add     %r21, %r21, %r30
        addi    %r21, %r21, 0x8B
        lbz     %r3, 1(%r21)
        cmpwi   %r3, 0
        bne     2f
        lbz     %r3, 0(%r21)
        cmpwi   %r3, 0x12
        bne     2f
        mulli   %r4, %r20, 0x44
        lis     %r3, 0x804C
        addi    %r3, %r3, 0x20BC        # TUL_PadCopyStatus
        lwzx    %r3, %r3, %r4
        andi.   %r3, %r3, 0x100
        beq     2f
        li      %r3, 0x13
        stb     %r3, 0(%r21)
2:      addi    %r20, %r20, 1
        cmpwi   %r20, 4
        blt     1b
        # A human player's costume above the kind's count is sent as 0.
        li      %r20, 0
1:      mulli   %r21, %r20, 0x24
        add     %r21, %r21, %r30
        addi    %r21, %r21, 0x8B
        lbz     %r3, 1(%r21)
        cmpwi   %r3, 0
        bne     2f
        lbz     %r3, 0(%r21)
        call    gm_GetNumCostumesForCKind
        lbz     %r4, 3(%r21)
        cmpw    %r4, %r3
        ble     2f
        li      %r3, 0
        stb     %r3, 3(%r21)
2:      addi    %r20, %r20, 1
        cmpwi   %r20, 4
        blt     1b
        lis     %r3, 0x804D
        lwz     %r3, 0x5F90(%r3)        # seed
        stw     %r3, 0x163(%r30)
        # Both setting words of every player: 1.
        li      %r20, 0
        li      %r4, 1
1:      slwi    %r3, %r20, 3
        add     %r3, %r3, %r30
        stw     %r4, 0x167(%r3)
        stw     %r4, 0x16B(%r3)
        addi    %r20, %r20, 1
        cmpwi   %r20, 4
        blt     1b
        # The name tags of the live record's human players.
        li      %r20, 0
1:      mulli   %r21, %r20, 0x24
        add     %r21, %r21, %r31
        addi    %r21, %r21, 0x60
        slwi    %r22, %r20, 4
        add     %r22, %r22, %r30
        addi    %r22, %r22, 0x187
        lbz     %r3, 1(%r21)
        cmpwi   %r3, 0
        bne     2f
        lbz     %r3, 0xA(%r21)
        cmpwi   %r3, NO_NAME_TAG
        beq     2f
        call    GetNameText
        mr      %r4, %r3
        mr      %r3, %r22
        li      %r5, 16
        call    memcpy
        b       3f
2:      mr      %r3, %r22
        li      %r4, 16
        call    memzero
3:      addi    %r20, %r20, 1
        cmpwi   %r20, 4
        blt     1b
        lbz     %r3, START_BYTE_1(%r2)
        stb     %r3, 0x1C7(%r30)
        # The stage setting: 0 while the stage's call is the game's own,
        # else the byte 8 into the code its branch leads to.
        lis     %r3, 0x801D
        lwz     %r3, 0x457C(%r3)
        lis     %r4, 0x4BFB
        ori     %r4, %r4, 0x3EA1
        cmpw    %r3, %r4
        li      %r5, 0
        beq     1f
        rlwinm  %r4, %r3, 0, 6, 29
        slwi    %r4, %r4, 6
        srawi   %r4, %r4, 6
        lis     %r5, 0x801D
        ori     %r5, %r5, 0x457C
        add     %r5, %r5, %r4
        lbz     %r5, 8(%r5)
1:      stb     %r5, 0x1C8(%r30)
        # The scene: minor scene and major mode.
        lis     %r3, 0x8048
        lwz     %r3, -0x62D0(%r3)       # state_machine
        rlwinm  %r4, %r3, 8, 16, 23
        rlwinm  %r5, %r3, 8, 24, 31
        or      %r4, %r4, %r5
        sth     %r4, 0x1C9(%r30)
        cmpwi   %r4, 0x208
        bne     1f
        li      %r3, 0
        call    online_block
        mr      %r23, %r3
        player_blocks 31, 0x2E, 0x1CB
        player_blocks 10, 0xC9, 0x247
        player_blocks 29, 0xF1, 0x26F
        b       2f
1:      li      %r23, 0
        addi    %r3, %r30, 0x1CB
        li      %r4, 0x118
        call    memzero
2:      call    lbLang_GetSavedLanguage
        stb     %r3, 0x2E3(%r30)
        cmpwi   %r23, 0
        beq     1f
        addi    %r3, %r30, 0x2E4
        addi    %r4, %r23, 0x38E
        li      %r5, 51
        call    memcpy
        lis     %r3, 0x803E
        lwz     %r3, -0x52C0(%r3)       # mode 7's scene table
        lwz     %r3, 0x88(%r3)
        lhz     %r4, 1(%r3)
        stw     %r4, 0x317(%r30)
        lbz     %r4, 6(%r3)
        stw     %r4, 0x31B(%r30)
        mr      %r3, %r23
        call    TUL_Free
        b       2f
        .fill   15, 4, 0x60000000       # filler, up to the writers' fixed entries
1:      addi    %r3, %r30, 0x2E4
        li      %r4, 0x3B
        call    memzero
2:      mr      %r3, %r30
        li      %r4, 0x31F
        li      %r5, 1
        call    exi_transfer
        # The code list in split messages of 512 bytes.
        li      %r3, 0x205
        call    TUL_MemAlloc
        mr      %r28, %r3
        lis     %r3, 0x8000
        lwz     %r27, 0x5600(%r3)
        addi    %r27, %r27, 8
        li      %r3, 0x10
        stb     %r3, 0(%r28)
        li      %r3, 0x3D
        stb     %r3, 0x203(%r28)
        li      %r3, 0x200
        sth     %r3, 0x201(%r28)
        li      %r3, 0
        stb     %r3, 0x204(%r28)
        li      %r26, 0
1:      subf    %r3, %r26, %r29
        cmpwi   %r3, 0x200
        bgt     2f
        sth     %r3, 0x201(%r28)
        li      %r3, 1
        stb     %r3, 0x204(%r28)
2:      addi    %r3, %r28, 1
        add     %r4, %r27, %r26
        lhz     %r5, 0x201(%r28)
        call    memcpy
        mr      %r3, %r28
        li      %r4, 0x205
        li      %r5, 1
        call    exi_transfer
        addi    %r26, %r26, 0x200
        cmpw    %r26, %r29
        blt     1b
        mr      %r3, %r28
        call    TUL_Free
        li      %r3, 4
        li      %r4, 7
        li      %r5, 0
        call    GObj_Create
        at      0x6BC
        bl      frame_start_address
        mflr    %r4
        li      %r5, 0
        call    TUL_GObj_SetupProc
        b       item_proc_setup
frame_start_address:
        at      0x6DC
        blrl
        # The frame-start writer. No write may go past the frame buffer's
        # end (0x794 bytes), which only the flush empties: a message that
        # does not fit is left out, the cursor as it was (read once, kept
        # in r5).
        at      0x6E0
        open_frame
        lwz     %r3, RECORDING(%r13)
        lwz     %r3, 0(%r3)
        lwz     %r5, CURSOR(%r13)
        cmpwi   %r5, FRAME_BUFFER - 13
        bgt     1f
        add     %r3, %r3, %r5
        li      %r4, 0x3A
        stb     %r4, 0(%r3)
        lwz     %r4, FRAME(%r13)
        stw     %r4, 1(%r3)
        lwz     %r4, SEED(%r13)
        stw     %r4, 5(%r3)
        lis     %r4, 0x8048
        lwz     %r4, -0x62A0(%r4)       # the scene's frame counter
        stw     %r4, 9(%r3)
        addi    %r5, %r5, 13
        stw     %r5, CURSOR(%r13)
1:      close_frame
        at      0x744
        blr
item_proc_setup:
        at      0x748
        li      %r3, 4
        li      %r4, 7
        li      %r5, 0
        call    GObj_Create
        at      0x764
        bl      item_address
        mflr    %r4
        li      %r5, 15
        call    TUL_GObj_SetupProc
        b       finish
item_address:
        at      0x784
        blrl
        # The item writer: one message an item, fifteen at most, and no
        # more than the frame buffer holds (the walk ends at the first that
        # does not fit). r30 the message, r29 the count, r28 the item
        # entity, r27 its item, r25 the cursor (read once).
        .macro  field load, from, store, to
        \load   %r3, \from(%r27)
        \store  %r3, \to(%r30)
        .endm
        at      0x788
        open_frame
        lwz     %r3, RECORDING(%r13)
        lwz     %r3, 0(%r3)
        lwz     %r25, CURSOR(%r13)
        add     %r30, %r3, %r25
        li      %r29, 0
        lwz     %r3, PLINK_HEAD(%r13)   # TUL_GObjPLinkHead
        lwz     %r28, 0x24(%r3)         # process link 9: the items
1:      cmpwi   %r28, 0
        beq     4f
        addi    %r29, %r29, 1
        cmpwi   %r29, 15
        bgt     4f
        cmpwi   %r25, FRAME_BUFFER - 45
        bgt     4f
        lwz     %r27, 0x2C(%r28)
        li      %r3, 0x3B
        stb     %r3, 0(%r30)
        lwz     %r3, FRAME(%r13)
        stw     %r3, 1(%r30)
        field   lwz, 0x10, sth, 0x05
        field   lwz, 0x24, stb, 0x07
        field   lwz, 0x2C, stw, 0x08
        field   lwz, 0x40, stw, 0x0C
        field   lwz, 0x44, stw, 0x10
        field   lwz, 0x4C, stw, 0x14
        field   lwz, 0x50, stw, 0x18
        field   lwz, 0xC9C, sth, 0x1C
        field   lwz, 0xD44, stw, 0x1E
        field   lwz, 0x1C, stw, 0x22
        field   lbz, 0xDD7, stb, 0x26
        field   lbz, 0xDDB, stb, 0x27
        field   lbz, 0xDEB, stb, 0x28
        field   lbz, 0xDEF, stb, 0x29
        lwz     %r4, 0x518(%r27)        # the owner
        cmpwi   %r4, 0
        beq     2f
        lwz     %r4, 0x2C(%r4)
        cmpwi   %r4, 0
        beq     2f
        lbz     %r3, 0xC(%r4)           # the fighter's slot
        b       3f
2:      li      %r3, 0xFF
3:      stb     %r3, 0x2A(%r30)
        field   lhz, 0xDA8, sth, 0x2B
        addi    %r25, %r25, 45
        stw     %r25, CURSOR(%r13)
        addi    %r30, %r30, 45
        lwz     %r28, 8(%r28)
        b       1b
4:      close_frame
        at      0x8A8
        blr
finish:
        at      0x8AC
        close_frame
        lis     %r3, 0x8017             # the replaced instruction
        nop
        at      0x8C4
        .long   0                       # the branch back

# The home-run contest's callback on its stage, else the start record's.
        .globl  home_run
home_run:
        .set    code_start, home_run
        lis     %r12, 0x8046
        ori     %r12, %r12, 0xDB77      # the rules copy's stage, low byte
        lbz     %r12, 0(%r12)
        cmpwi   %r12, 0x54
        bne     1f
        lis     %r12, gm_80181998@h
        ori     %r12, %r12, gm_80181998@l
        b       2f
1:      lwz     %r12, 0x44(%r31)        # the replaced instruction
2:      at      0x24
        .long   0                       # the branch back
