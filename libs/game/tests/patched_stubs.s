# The injected code of the playback codes that place routines in low memory,
# written from their steps: each code as many words as its code lines give,
# its last word the branch back, which the tests write once they know the
# site.
        .text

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
        .macro  call target
        lis     %r12, \target@h
        ori     %r12, %r12, \target@l
        mtctr   %r12
        bctrl
        .endm
        # Pads a code to its word count, the last word left for the branch back.
        .macro  code_end start, words
        .org    \start + 4 * (\words - 1)
        .long   0
        .endm

        # Common/EXITransferBuffer/EXITransferBuffer: 88 words.
        .globl  exi_transfer_buffer
exi_transfer_buffer:
        open_frame
        mr      %r30, %r3
        mr      %r29, %r4
        mr      %r31, %r5
        call    0x80347364              # OSDisableInterrupts
        mr      %r28, %r3
        cmpwi   %r31, 0
        beq     2f
        li      %r3, 0
1:      dcbf    %r30, %r3
        addi    %r3, %r3, 0x20
        cmpw    %r3, %r29
        blt     1b
        sync
        isync
2:      li      %r3, 1
        li      %r4, 0
        call    0x803464C0              # EXIAttach
        li      %r3, 1
        call    0x80346D80              # EXILock
        li      %r3, 1
        li      %r4, 0
        li      %r5, 5
        call    0x80346688              # EXISelect
        li      %r3, 1
        mr      %r4, %r30
        mr      %r5, %r29
        mr      %r6, %r31
        li      %r7, 0
        call    0x80345E60              # EXIDma
        li      %r3, 1
        call    0x80345F4C              # EXISync
        li      %r3, 1
        call    0x803467B4              # EXIDeselect
        li      %r3, 1
        call    0x80346E74              # EXIUnlock
        li      %r3, 1
        call    0x803465CC              # EXIDetach
        cmpwi   %r31, 0
        bne     4f
        li      %r3, 0
3:      dcbi    %r30, %r3
        addi    %r3, %r3, 0x20
        cmpw    %r3, %r29
        blt     3b
        sync
        isync
4:      mr      %r3, %r28
        call    0x8034738C              # OSRestoreInterrupts
        close_frame
        blr
        code_end exi_transfer_buffer, 88

        # Common/GetIsFollower: 30 words.
        .globl  get_is_follower
get_is_follower:
        open_frame
        mr      %r30, %r3
        li      %r31, 0
        lbz     %r3, 0x221F(%r30)
        rlwinm. %r0, %r3, 29, 31, 31
        beq     1f
        lbz     %r3, 0xC(%r30)
        call    0x80032330              # Player_GetPlayerCharacter
        lis     %r4, 0x803B
        ori     %r4, %r4, 0xCDE0        # ftMapping_list
        mulli   %r0, %r3, 3
        add     %r3, %r4, %r0
        lbz     %r0, 2(%r3)
        cmpwi   %r0, 0
        bne     1f
        li      %r31, 1
1:      mr      %r3, %r31
        close_frame
        blr
        code_end get_is_follower, 30

        # Common/Patch/ProcessCodeList: 66 words.
        .globl  process_code_list
process_code_list:
        open_frame
        mr      %r29, %r3
        mr      %r26, %r3
        mr      %r30, %r4
        nop
1:      lwz     %r3, 0(%r29)            # +0x20
        rlwinm  %r3, %r3, 8, 24, 30
        li      %r27, 8
        li      %r25, 0
        cmpwi   %r3, 0xC0
        beq     10f
        cmpwi   %r3, 0xC2
        beq     11f
        cmpwi   %r3, 0x04
        beq     12f
        cmpwi   %r3, 0x06
        beq     13f
        cmpwi   %r3, 0x08
        beq     14f
        lwz     %r3, 0(%r29)
        rlwinm  %r3, %r3, 4, 4, 31
        cmpwi   %r3, 0xF
        bne     20f
        lwz     %r3, 4(%r29)
        cmpwi   %r3, 0
        beq     30f
        b       20f
10:     lwz     %r3, 4(%r29)
        slwi    %r3, %r3, 3
        addi    %r27, %r3, 8
        b       20f
11:     lwz     %r3, 4(%r29)
        slwi    %r3, %r3, 3
        addi    %r27, %r3, 8
        li      %r25, 4
        b       20f
12:     li      %r25, 4
        b       20f
13:     lwz     %r3, 4(%r29)
        addi    %r0, %r3, 7
        rlwinm  %r27, %r0, 0, 0, 28
        addi    %r27, %r27, 8
        mr      %r25, %r3
        b       20f
14:     li      %r27, 16
20:     cmpwi   %r30, 0
        beq     21f
        lwz     %r3, 0(%r29)
        srwi    %r3, %r3, 24
        clrrwi  %r3, %r3, 1
        mr      %r4, %r29
        mr      %r5, %r25
        mtctr   %r30
        bctrl                           # returns to +0xE4
21:     add     %r29, %r29, %r27
        b       1b
30:     subf    %r3, %r26, %r29
        close_frame
        blr
        code_end process_code_list, 66

        # Recording/ShouldRecord: 22 words.
        .globl  should_record
should_record:
        lis     %r3, 0x8048
        lwz     %r3, -0x62D0(%r3)
        rlwinm  %r3, %r3, 8, 16, 31
        cmpwi   %r3, 0x202
        beq     1f
        cmpwi   %r3, 0x302
        beq     1f
        cmpwi   %r3, 0x208
        beq     1f
        cmpwi   %r3, 0x10F
        beq     1f
        cmpwi   %r3, 0x120
        beq     1f
        cmpwi   %r3, 0x10E
        beq     1f
        li      %r3, 0
        blr
1:      li      %r3, 1
        blr
        code_end should_record, 22

        # Common/CompatibilityHooks/GetFighterNum: 4 words.
        .globl  get_fighter_num
get_fighter_num:
        li      %r3, 0x21
        blr
        code_end get_fighter_num, 4

        # Common/CompatibilityHooks/GetSSMIndex: 14 words.
        .globl  get_ssm_index
get_ssm_index:
        cmpwi   %r3, 1
        bne     1f
        lis     %r3, 0x803B
        ori     %r3, %r3, 0xB6B0
        mulli   %r4, %r4, 3
        lbzx    %r3, %r3, %r4
        blr
1:      lis     %r3, 0x803B
        ori     %r3, %r3, 0xB3C0
        mulli   %r4, %r4, 16
        lbzx    %r3, %r3, %r4
        blr
        code_end get_ssm_index, 14

        # Common/CompatibilityHooks/RequestSSMLoad: 10 words.
        .globl  request_ssm_load
request_ssm_load:
        cmpwi   %r3, 0x37
        beq     1f
        lis     %r12, 0x8043
        ori     %r12, %r12, 0x37C4
        li      %r4, 1
        mulli   %r3, %r3, 4
        stwx    %r4, %r12, %r3
1:      blr
        code_end request_ssm_load, 10
