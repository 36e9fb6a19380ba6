# TUL_AudioSFXStartParam as the guest has it, written from its steps (r23 =
# the sound id, r24 to r27 the other arguments, r29 the voice), with its
# cmpwi r26, 0 at 0x8038D0B0 and its store of the instance counter at
# 0x8038D224 where Playback/Core/Sounds/PreventDuplicateSounds and
# AssignSoundInstanceId branch to their codes; and those codes, 82 and 46
# words, written from their steps in the form of the playback codes.
        .set    BASE, 0x8038CFF4
        .text
        .globl  TUL_AudioSFXStartParam
TUL_AudioSFXStartParam:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r22, 32(%r1)
        mr      %r23, %r3
        mr      %r24, %r4
        mr      %r25, %r5
        mr      %r26, %r6
        mr      %r27, %r7
        # bank = id / 10000, index = id - bank * 10000
        lis     %r0, 0x68DB
        ori     %r0, %r0, 0x8BAD
        mulhw   %r3, %r0, %r23
        srawi   %r3, %r3, 12
        srwi    %r0, %r3, 31
        add     %r28, %r3, %r0
        mulli   %r0, %r28, 10000
        subf    %r29, %r0, %r23
        lwz     %r3, -0x3EF0(%r13)      # the banks
        cmpw    %r3, %r28
        ble     refuse
        lwz     %r4, -0x3EEC(%r13)      # the first sounds
        slwi    %r0, %r28, 2
        lwzx    %r5, %r4, %r0
        add     %r30, %r5, %r29
        lwz     %r0, -0x3EE8(%r13)      # the sounds
        cmpw    %r30, %r0
        bge     refuse
        addi    %r0, %r3, -1
        cmpw    %r28, %r0
        bge     1f
        slwi    %r0, %r28, 2
        add     %r5, %r4, %r0
        lwz     %r5, 4(%r5)
        cmpw    %r30, %r5
        bge     refuse
1:      b       site1
refuse: li      %r3, -1
        b       exit
        .org    0x8038D0B0 - BASE
site1:  cmpwi   %r26, 0                 # 0x8038D0B0
        blt     refuse
        cmpwi   %r26, 255
        bgt     refuse
        cmpwi   %r27, 0
        blt     refuse
        cmpwi   %r27, 16
        bgt     refuse
        lwz     %r0, -0x3ED4(%r13)      # the blocked groups
        li      %r3, 1
        slw     %r3, %r3, %r27
        and.    %r0, %r0, %r3
        bne     refuse
        lwz     %r0, -0x3F10(%r13)      # the free list
        cmpwi   %r0, 0
        beq     refuse
        bl      OSDisableInterrupts
        mr      %r22, %r3
        lwz     %r29, -0x3F10(%r13)
        mr      %r3, %r29
        addi    %r4, %r13, -0x3F10
        bl      AXDriverUnlink
        mr      %r3, %r22
        bl      OSRestoreInterrupts
        li      %r0, -1
        stw     %r0, 16(%r29)
        stw     %r0, 48(%r29)
        li      %r0, 0
        stw     %r0, 8(%r29)
        sth     %r23, 22(%r29)
        lwz     %r3, -0x3EE4(%r13)      # a word per sound
        slwi    %r0, %r30, 2
        lwzx    %r0, %r3, %r0
        stw     %r0, 44(%r29)
        li      %r0, 255
        stb     %r0, 26(%r29)
        stb     %r24, 27(%r29)
        li      %r0, 128
        stb     %r0, 28(%r29)
        stb     %r25, 29(%r29)
        li      %r0, 0
        sth     %r0, 32(%r29)
        sth     %r0, 34(%r29)
        lis     %r3, 0x804C5A20@ha
        addi    %r3, %r3, 0x804C5A20@l
        lbzx    %r0, %r3, %r27
        stb     %r0, 36(%r29)
        addi    %r4, %r27, 16
        lbzx    %r0, %r3, %r4
        stb     %r0, 37(%r29)
        li      %r0, 255
        stb     %r0, 38(%r29)
        stb     %r0, 39(%r29)
        li      %r0, 5
        stb     %r0, 25(%r29)
        stb     %r26, 24(%r29)
        stb     %r27, 41(%r29)
        lwz     %r0, 8(%r29)
        oris    %r0, %r0, 3
        stw     %r0, 8(%r29)
        lwz     %r0, -0x3F18(%r13)      # vidhigh
        lis     %r3, 0x200
        cmplw   %r0, %r3
        blt     1f
        lis     %r3, 0x80408314@ha
        addi    %r3, %r3, 0x80408314@l
        crclr   6
        bl      OSReport
        lis     %r3, 0x80408140@ha
        addi    %r3, %r3, 0x80408140@l
        li      %r4, 746
        addi    %r5, %r13, 0x804D6040 - 0x804DB6A0
        bl      __assert
1:      lis     %r3, 0x804C45A0@ha
        addi    %r3, %r3, 0x804C45A0@l
        subf    %r3, %r3, %r29
        li      %r4, 52
        divwu   %r3, %r3, %r4
        lwz     %r0, -0x3F18(%r13)
        slwi    %r0, %r0, 7
        or      %r0, %r0, %r3
        stw     %r0, 12(%r29)
        lwz     %r3, -0x3F18(%r13)
        addi    %r0, %r3, 1
        b       site2
        .org    0x8038D224 - BASE
site2:  stw     %r0, -0x3F18(%r13)      # 0x8038D224
        bl      OSDisableInterrupts
        mr      %r22, %r3
        lwz     %r0, 8(%r29)
        rlwinm  %r0, %r0, 0, 2, 31
        oris    %r0, %r0, 0x4000
        stw     %r0, 8(%r29)
        lwz     %r3, -0x3F0C(%r13)      # the playing list
        cmplw   %r3, %r29
        bne     1f
        lis     %r3, 0x80408140@ha
        addi    %r3, %r3, 0x80408140@l
        li      %r4, 122
        lis     %r5, 0x80408168@ha
        addi    %r5, %r5, 0x80408168@l
        bl      __assert
1:      li      %r0, 0
        stw     %r0, 0(%r29)
        lwz     %r3, -0x3F0C(%r13)
        cmplwi  %r3, 0
        beq     1f
        stw     %r29, 0(%r3)
1:      stw     %r3, 4(%r29)
        stw     %r29, -0x3F0C(%r13)
        lwz     %r3, -0x3ED0(%r13)      # the playing voices
        addi    %r3, %r3, 1
        stw     %r3, -0x3ED0(%r13)
        mr      %r3, %r22
        bl      OSRestoreInterrupts
        lwz     %r3, 12(%r29)
        b       exit
        .org    0x8038D2A0 - BASE
exit:   lmw     %r22, 32(%r1)           # 0x8038D2A0
        lwz     %r0, 76(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr

# The scene test and the 540000 test of both codes.
        .macro  playback_scene skip
        lis     %r3, 0x8048
        lwz     %r3, -0x62D0(%r3)
        rlwinm  %r3, %r3, 8, 16, 31
        cmpwi   %r3, 0x10E
        bne     \skip
        lis     %r3, 0x0008
        ori     %r3, %r3, 0x3D60
        cmpw    %r23, %r3
        beq     \skip
        .endm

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

# The slot of the frame running into r22: r26 the frame, r25 the latest
# logged frame, r24 the ring index; r30 the log.
        .macro  frame_slot
        lis     %r3, 0x8048
        lwz     %r26, -0x62A0(%r3)
        lwz     %r25, 0x70F(%r30)
        lbz     %r24, 0(%r30)
        cmpw    %r26, %r25
        bgt     1f
        subf    %r3, %r26, %r25
        addi    %r3, %r3, 1
        subf    %r24, %r3, %r24
        cmpwi   %r24, 0
        bge     1f
        addi    %r24, %r24, 7
1:      mulli   %r3, %r24, 0x102
        add     %r22, %r30, %r3
        addi    %r22, %r22, 1
        .endm

        .org    0x400
        .globl  prevent_duplicate_sounds
prevent_duplicate_sounds:
        playback_scene 9f               # +0x00
        open_frame                      # +0x24
        lwz     %r31, -0x5040(%r13)     # +0x34
        addi    %r30, %r31, 0x1C
        li      %r29, 0
        li      %r28, 0
        mr      %r27, %r23
        frame_slot                      # +0x48
        lis     %r3, 0x8048             # +0x84: a frame run again: the earlier pass
        lwz     %r26, -0x62A0(%r3)
        cmpw    %r26, %r25
        bgt     3f
        lbz     %r21, 0x81(%r22)
        addi    %r3, %r22, 0x82
        li      %r20, 0
2:      cmpw    %r20, %r21
        bge     3f
        lwz     %r4, 0(%r3)
        cmpw    %r4, %r27
        bne     4f
        lwz     %r28, 4(%r3)
        li      %r29, 1
        b       3f
4:      addi    %r3, %r3, 8
        addi    %r20, %r20, 1
        b       2b
3:      lbz     %r3, 0(%r22)            # +0xCC: logged in this pass
        cmpwi   %r3, 16
        bge     5f
        mulli   %r4, %r3, 8
        add     %r4, %r22, %r4
        stw     %r27, 1(%r4)
        stw     %r28, 5(%r4)
        addi    %r3, %r3, 1
        stb     %r3, 0(%r22)
        b       5f
        .org    prevent_duplicate_sounds + 0x104
5:      cmpwi   %r29, 1                 # +0x104: found: its instance, no sound
        bne     6f
        mr      %r3, %r28
        close_frame
        lis     %r12, 0x8038D2A0@h
        ori     %r12, %r12, 0x8038D2A0@l
        mtctr   %r12
        bctr
6:      close_frame                     # +0x130
9:      cmpwi   %r26, 0                 # +0x140: the replaced instruction
        .long   0                       # +0x144: the branch back

        .org    0x600
        .globl  assign_sound_instance_id
assign_sound_instance_id:
        stw     %r0, -0x3F18(%r13)      # +0x00: the replaced instruction
        playback_scene 9f               # +0x04
        open_frame                      # +0x28
        lwz     %r31, -0x5040(%r13)
        addi    %r30, %r31, 0x1C
        frame_slot                      # +0x40
        lbz     %r3, 0(%r22)            # +0x7C: the instance of the last entry
        addi    %r3, %r3, -1
        mulli   %r3, %r3, 8
        add     %r4, %r22, %r3
        lwz     %r5, 12(%r29)
        stw     %r5, 5(%r4)
        b       8f
        .org    assign_sound_instance_id + 0xA4
8:      close_frame                     # +0xA4
9:      .long   0                       # +0xB4: the branch back
