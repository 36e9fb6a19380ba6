# efAsync_LoadSync and efAsync_QueueProcessDeferred written from their
# steps at their guest addresses; the second's actions are reached through
# the nine-word jump table the tests put at 0x803C04E8 (entry k: kind k).
# r13 = _SDA_BASE_.

        .macro  gap_to addr
        .rept   ((\addr) - 0x8006737C - (. - efAsync_LoadSync)) / 4
        blr
        .endr
        .endm

        .text
# r3 = the effect file id.
        .globl  efAsync_LoadSync
efAsync_LoadSync:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        mulli   %r4, %r3, 12
        lis     %r3, 0x803C
        addi    %r0, %r3, 0x025C
        add     %r31, %r0, %r4          # the id's entry of efAsync_DatEntries
        cmpwi   %r30, 50
        bge     .Lload_out
        cmpwi   %r30, 0
        blt     .Lload_out
        lwz     %r4, 0(%r31)            # file name
        cmplwi  %r4, 0
        beq     .Lload_out
        lwz     %r0, 8(%r31)            # loaded
        cmplwi  %r0, 0
        bne     .Lload_out
        lwz     %r6, 4(%r31)            # symbol name
        addi    %r5, %r1, 12
        li      %r3, 0
        li      %r7, 0
        crclr   6
        bl      lbArchive_80017040
        lwz     %r6, 12(%r1)
        lwz     %r4, 0(%r6)
        lwz     %r5, 4(%r6)
        or.     %r0, %r4, %r5
        beq     .Lloaded
        cmpwi   %cr1, %r3, 0
        mr      %r3, %r30
        li      %r6, 0
        li      %r7, 0
        beq     %cr1, .Lfresh
        bl      psInitDataBankLoad
        b       .Lloaded
.Lfresh:
        bl      psInitDataBank
.Lloaded:
        lwz     %r3, 12(%r1)
        addi    %r0, %r3, 8
        stw     %r0, 8(%r31)
.Lload_out:
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .macro  position offset, slot
        mr      %r3, %r5
        .ifeq   \offset
        li      %r4, 0
        .else
        addi    %r4, %r30, \offset
        .endif
        addi    %r5, %r1, \slot
        bl      lb_8000B1CC
        .endm

        .macro  spawn_at slot
        mr      %r3, %r31
        mr      %r4, %r29
        addi    %r5, %r1, \slot
        .endm

        .macro  spawn
        crclr   6
        bl      efSync_Spawn
        b       .Lfree
        .endm

# r3 = the owner, r4 = the entry.
        gap_to  0x8006744C
        .globl  efAsync_QueueProcessDeferred
efAsync_QueueProcessDeferred:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stw     %r31, 100(%r1)
        stw     %r30, 96(%r1)
        mr      %r30, %r4
        stw     %r29, 92(%r1)
        mr      %r29, %r3
        lbz     %r4, 4(%r30)            # kind
        lwz     %r31, 8(%r30)           # effect id
        lwz     %r5, 12(%r30)           # target
        cmplwi  %r4, 8
        bgt     .Lbad_kind
        lis     %r3, 0x803C
        addi    %r3, %r3, 0x04E8
        slwi    %r0, %r4, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr
        .globl  efAsync_deferred_kind0
efAsync_deferred_kind0:
        mr      %r3, %r31
        mr      %r4, %r29
        spawn
        .globl  efAsync_deferred_kind1
efAsync_deferred_kind1:
        position 0, 76
        spawn_at 76
        spawn
        .globl  efAsync_deferred_kind2
efAsync_deferred_kind2:
        position 16, 64
        spawn_at 64
        spawn
        .globl  efAsync_deferred_kind3
efAsync_deferred_kind3:
        mr      %r3, %r31
        mr      %r4, %r29
        addi    %r6, %r30, 16
        spawn
        .globl  efAsync_deferred_kind4
efAsync_deferred_kind4:
        position 0, 52
        spawn_at 52
        addi    %r6, %r30, 16
        spawn
        .globl  efAsync_deferred_kind5
efAsync_deferred_kind5:
        position 16, 40
        spawn_at 40
        addi    %r6, %r30, 28
        spawn
        .globl  efAsync_deferred_kind6
efAsync_deferred_kind6:
        position 16, 28
        spawn_at 28
        addi    %r6, %r30, 28
        addi    %r7, %r30, 32
        spawn
        .globl  efAsync_deferred_kind8
efAsync_deferred_kind8:
        position 16, 16
        mr      %r3, %r31
        addi    %r4, %r1, 16
        bl      Camera_RequestQuake
        b       .Lfree
.Lbad_kind:
        crclr   6
        lis     %r3, 0x803C
        addi    %r3, %r3, 0x04C0
        bl      OSReport
        lis     %r3, 0x803C
        addi    %r3, %r3, 0x04DC
        li      %r4, 124
        addi    %r5, %r13, -31912
        bl      __assert
.Lfree:
        lis     %r3, 0x8046
        addi    %r3, %r3, -0x7060       # efAsync_AllocData
        mr      %r4, %r30
        bl      TUL_ObjFree
        lwz     %r0, 108(%r1)
        lwz     %r31, 100(%r1)
        lwz     %r30, 96(%r1)
        lwz     %r29, 92(%r1)
        addi    %r1, %r1, 104
        mtlr    %r0
        blr
