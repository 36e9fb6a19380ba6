# The frame tests of the copier and trophy cut-scenes, written from their
# steps at their guest addresses: the four camera procs (advance the camera,
# compare the animation's current frame with each cue frame, then with the
# end frame), the first version's fog counter and the two model procs that
# act at one model frame. Every comparison is an exact one of singles.
        .text
        .set    SDA, 0x804DB6A0
        # The cue frames and other singles, from r2; the test puts them.
        .set    K60, -0x200
        .set    K70, -0x1FC
        .set    K85, -0x1F8
        .set    K98, -0x1F4
        .set    K108, -0x1F0
        .set    K123, -0x1EC
        .set    K30, -0x1E8
        .set    K100, -0x1E4
        .set    K120, -0x1E0
        .set    K130, -0x1DC
        .set    K190, -0x1D8
        .set    K251, -0x1D4
        .set    K0, -0x1D0
        .set    K1, -0x1CC

        .macro  enter frame=24
        stwu    %r1, -\frame(%r1)
        mflr    %r0
        stw     %r0, \frame+4(%r1)
        stw     %r31, \frame-4(%r1)
        .endm
        .macro  leave frame=24
        lwz     %r0, \frame+4(%r1)
        lwz     %r31, \frame-4(%r1)
        mtlr    %r0
        addi    %r1, %r1, \frame
        blr
        .endm
        .macro  frame_is value          # cr0 = the state's frame (r31) against value
        lfs     %f1, 4(%r31)
        lfs     %f0, \value(%r2)
        fcmpu   %cr0, %f1, %f0
        .endm
        .macro  sound id
        lis     %r3, \id@ha
        addi    %r3, %r3, \id@l
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        .endm
        .macro  end_test                # the state's frame against its end frame
        lfs     %f1, 4(%r31)
        lfs     %f0, 12(%r31)
        fcmpu   %cr0, %f1, %f0
        bne     9f
        bl      lb_800145F4
        bl      gm_801A4B60
9:
        .endm

# vi0501's camera proc: rumble and a sound at 85, 60 or 70, then the one of
# the three; a sound at 123, 98 or 108; the end.
        .org    0x8031DD14 - 0x8031DD14
        enter
        lwz     %r31, 40(%r3)
        mr      %r3, %r31
        bl      TUL_CObjAnim
        lwz     %r31, 132(%r31)         # the camera's own animation state
        frame_is K85
        beq     1f
        frame_is K60
        beq     1f
        frame_is K70
        bne     2f
1:      li      %r3, 12
        li      %r4, 0
        bl      vi_8031C9B4
        sound   140025
        frame_is K60
        bne     3f
        li      %r3, 115
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
3:      frame_is K70
        bne     4f
        li      %r3, 116
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
4:      frame_is K85
        bne     2f
        li      %r3, 115
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
2:      frame_is K123
        beq     5f
        frame_is K98
        beq     5f
        frame_is K108
        bne     6f
5:      sound   140040
6:      end_test
        leave

# vi0502's camera proc: frames of the eye position's animation state.
        .org    0x8031E3BC - 0x8031DD14
        enter
        lwz     %r31, 40(%r3)
        mr      %r3, %r31
        bl      TUL_CObjAnim
        lwz     %r3, 36(%r31)
        lwz     %r31, 24(%r3)
        frame_is K30
        bne     1f
        li      %r3, 14
        li      %r4, 0
        bl      vi_8031C9B4
        sound   430009
1:      end_test
        leave

# vi1201's first version, model proc: at frame 120 an effect at joint 1 and
# a sound.
        .org    0x8031FAA8 - 0x8031DD14
        enter   48
        stw     %r30, 40(%r1)
        mr      %r31, %r3
        lwz     %r3, 40(%r31)
        bl      TUL_JObjAnimAll
        lwz     %r3, 40(%r31)
        bl      mn_8022F298
        lfs     %f0, K120(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     2f
        lwz     %r3, 40(%r31)
        addi    %r4, %r1, 16
        li      %r5, 1
        li      %r6, -1
        bl      lb_80011E24
        lwz     %r30, 16(%r1)
        cmplwi  %r30, 0
        bne     1f
        lis     %r3, 0x804D5B10@ha
        addi    %r3, %r3, 0x804D5B10@l
        li      %r4, 979
        lis     %r5, 0x804D5B18@ha
        addi    %r5, %r5, 0x804D5B18@l
        bl      __assert
1:      lwz     %r3, 56(%r30)
        lwz     %r0, 60(%r30)
        stw     %r3, 28(%r1)
        stw     %r0, 32(%r1)
        lwz     %r0, 64(%r30)
        stw     %r0, 36(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 24(%r1)
        lfs     %f0, K1(%r2)
        stfs    %f0, 20(%r1)
        li      %r3, 1067
        mr      %r4, %r31
        addi    %r5, %r1, 28
        addi    %r6, %r1, 24
        addi    %r7, %r1, 20
        lis     %r8, 0x00FF
        ori     %r8, %r8, 0xFFFF
        lis     %r9, 0x0080
        ori     %r9, %r9, 0x8080
        crclr   6
        bl      efSync_Spawn
        li      %r3, 97
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
2:      lwz     %r30, 40(%r1)
        leave   48

# vi1201's first version, camera proc: rumble at 120, the fighter at 100.
        .org    0x8031FC30 - 0x8031DD14
        enter
        lwz     %r31, 40(%r3)
        mr      %r3, %r31
        bl      TUL_CObjAnim
        lwz     %r31, 132(%r31)
        frame_is K120
        bne     1f
        li      %r3, 13
        li      %r4, 0
        bl      vi_8031C9B4
1:      frame_is K100
        bne     2f
        lbz     %r3, (0x804D6FFC - SDA)(%r13)
        lbz     %r4, (0x804D6FFD - SDA)(%r13)
        bl      un_8031F9D8
2:      end_test
        leave

# vi1201's first version, fog proc: a hundred runs, then the fog goes.
        .org    0x8031FCBC - 0x8031DD14
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        lwz     %r4, (0x804D6FF8 - SDA)(%r13)
        cmpwi   %r4, 100
        bge     1f
        addi    %r0, %r4, 1
        stw     %r0, (0x804D6FF8 - SDA)(%r13)
        b       2f
1:      bl      TUL_GObjFree
2:      lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

# vi1201's second version, model 0's proc: the second act at frame 251.
        .org    0x8032074C - 0x8031DD14
        enter   48
        mr      %r31, %r3
        lwz     %r3, 40(%r31)
        bl      TUL_JObjAnimAll
        lwz     %r3, 40(%r31)
        bl      mn_8022F298
        lfs     %f0, K251(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     2f
        lwz     %r3, (0x804D7030 - SDA)(%r13)
        cmplwi  %r3, 0
        beq     1f
        bl      TUL_GObjFree
        li      %r0, 0
        stw     %r0, (0x804D7030 - SDA)(%r13)
1:      lwz     %r3, (0x804D7034 - SDA)(%r13)
        cmplwi  %r3, 0
        beq     3f
        bl      TUL_GObjFree
        li      %r0, 0
        stw     %r0, (0x804D7034 - SDA)(%r13)
3:      bl      un_803205F4
2:      leave   48

# vi1201's second version, camera proc: rumble at 130 or 190, long at 251.
        .org    0x80320984 - 0x8031DD14
        enter
        lwz     %r31, 40(%r3)
        mr      %r3, %r31
        bl      TUL_CObjAnim
        lwz     %r31, 132(%r31)
        frame_is K130
        beq     1f
        frame_is K190
        bne     2f
1:      li      %r3, 13
        li      %r4, 0
        bl      vi_8031C9B4
2:      frame_is K251
        bne     3f
        li      %r3, 1
        li      %r4, 219
        bl      vi_8031C9B4
3:      end_test
        leave
