# The camera procs of four cut-scenes, written from their steps: advance the
# camera, compare the animation's current frame with each cue frame (the
# animation read again for each comparison), then the end test, which ends
# the rumble and the scene when the current frame equals the end frame.
        .text
        # The cue frames, singles in small data, from r2; the test puts them.
        .set    K537, -0x100
        .set    K559, -0xFC
        .set    K580, -0xF8
        .set    K75, -0xF4
        .set    K160, -0xF0
        .set    K120, -0xEC
        .set    K100, -0xE8
        .macro  enter
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 40(%r3)
        mr      %r3, %r31
        bl      TUL_CObjAnim
        .endm
        .macro  compare value           # cr0 = the frame against value
        lwz     %r3, 132(%r31)
        lfs     %f1, 4(%r3)
        lfs     %f0, \value(%r2)
        fcmpu   %cr0, %f1, %f0
        .endm
        .macro  cue kind
        li      %r3, \kind
        li      %r4, 0
        bl      vi_8031C9B4
        .endm
        .macro  end_test
        lwz     %r3, 132(%r31)
        lfs     %f1, 4(%r3)
        lwz     %r3, 132(%r31)
        lfs     %f0, 12(%r3)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        bl      lb_800145F4
        bl      gm_801A4B60
1:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr
        .endm

# Each proc keeps its calls inside its own guest extent; the cue frame
# comparisons, which call nothing, stand apart below and branch back.

# vi0402: no cue of its own.
        .org    0x8031D80C - 0x8031D80C
        enter
        end_test

# vi0601: cue 35 at 537, 559 or 580, once.
        .org    0x8031EB38 - 0x8031D80C
        enter
        b       frames_0601
cue_0601:
        cue     35
end_0601:
        end_test

# vi0801: cue 12 at 75 or 160, and independently cue 16 at 120.
        .org    0x8031EFE4 - 0x8031D80C
        enter
        b       frames_0801
cue12_0801:
        cue     12
        b       frame120_0801
cue16_0801:
        cue     16
end_0801:
        end_test

# vi1202: cue 14 at 100.
        .org    0x80321294 - 0x8031D80C
        enter
        b       frames_1202
cue_1202:
        cue     14
end_1202:
        end_test

        .org    0x80321400 - 0x8031D80C
frames_0601:
        compare K537
        beq     cue_0601
        compare K559
        beq     cue_0601
        compare K580
        beq     cue_0601
        b       end_0601
frames_0801:
        compare K75
        beq     cue12_0801
        compare K160
        beq     cue12_0801
frame120_0801:
        compare K120
        beq     cue16_0801
        b       end_0801
frames_1202:
        compare K100
        beq     cue_1202
        b       end_1202
